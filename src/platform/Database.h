#pragma once

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>
#include <cstdint>
#include <memory>

// The one place that knows which database it talks to. A Connection is opened
// from a connection string ("PROVIDER=...;Server=host,port;Database=...;
// User Id=...;Password=...;") and picks the Qt driver from it: SQLite for the
// embedded demo league, ODBC for the league's server. A RecordSet runs any
// statement text, select or action alike, and keeps the rows on the client so
// they can be walked again from the first.
namespace platform {

enum class Dialect { SQLite, SqlServer, PostgreSQL, Other };

struct ConnectionParts {
    QString provider;
    QString host;
    int port = 0;
    QString database;
    QString login;
    QString password;
};

// Reads the text that SetConnectionString builds. Unknown keys are ignored.
ConnectionParts parseConnectionString(const QString& text);

// Connections are pooled, as the platform the league's program was written
// for pooled them: a connection that the program closes (or drops while it
// is open) waits, still open and with its prepared statements, for the next
// open with the same connection string, which takes it again instead of
// opening the database afresh. Only SQLite files are pooled, and a pooled
// connection is taken again only while the file at its path is still the one
// it opened and as writable as it was then; otherwise it is closed and a
// fresh one opened. Server connections (ODBC) are never pooled: one that has
// waited may have lost its server, and would fail the next statement where a
// fresh one would not. Only the program's main thread pools its connections.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Client-side cursors are the only kind this layer has; kept so that the
    // opening steps read as they always have.
    void setClientSideCursors() {}
    void setConnectionString(const QString& text) { connectionString_ = text; }
    const QString& connectionString() const { return connectionString_; }

    // Opens the connection; throws RuntimeError with the driver's number and
    // text (never the password) when it cannot.
    void open();
    // Ends this object's open state (statements are then refused) and hands
    // the database connection back to the pool, where it may be kept.
    void close();
    bool isOpen() const;
    Dialect dialect() const { return dialect_; }

    // One transaction at a time. begin and commit throw RuntimeError with the
    // driver's number and text when the database refuses; rollback never
    // throws (after a lost connection there is nothing left to undo). Closing
    // a connection inside a transaction rolls it back.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return inTransaction_; }

    QSqlDatabase& database();

    // The ODBC driver that "sqloledb" connections use (FreeTDS unless set).
    static void setOdbcDriver(const QString& driverName);
    static QString odbcDriver();

    // Closes every pooled connection: at program end, while the SQL drivers
    // still live, and in tests that need the database without them.
    static void emptyPool();
    static int pooledConnections();

private:
    friend class RecordSet;
    class Session;

    // The statement kept prepared for the text, when it last ran with as
    // many values as it is given now, and the names of its columns where
    // they are kept too; otherwise nullptr, and the statement is prepared
    // afresh, so the driver checks its values as it checks a new statement's.
    QSqlQuery* kept(const QString& sql, int values, QVector<QString>& names);
    // A new statement for the text in place of any kept one; it is kept once
    // it has run to its end (ran).
    QSqlQuery& fresh(const QString& sql);
    void ran(const QString& sql, int values, const QVector<QString>& names);
    void forget(const QString& sql);
    // SQLite: holds the file's read lock, and so its schema, until release;
    // drops the kept selects when the schema changed since the last hold.
    // Throws RuntimeError when the file cannot be read.
    void holdSchema();
    void releaseSchema();
    // Closed for good, never pooled: the database connection was lost.
    void lose();

    // The pool of connections waiting to be taken again.
    static void putBack(std::unique_ptr<Session> session);
    static std::unique_ptr<Session> takeBack(const QString& connectionString);
    static std::vector<std::unique_ptr<Session>>*& idleSessions();

    QString connectionString_;
    std::unique_ptr<Session> session_;
    QSqlDatabase none_; // what database() gives while closed
    Dialect dialect_ = Dialect::Other;
    bool inTransaction_ = false;
};

// Test seam: makes one statement of those run while the object lives fail,
// as a database fault would at that moment. The nth statement counted from
// the object's creation (1 = the next one) among those whose text starts
// with the given words (case-insensitive; empty: every statement) fails with
// err::StatementRefused, or, for ConnectionLost, finds its connection closed.
class StatementFault {
public:
    enum class Kind { Refused, ConnectionLost };
    explicit StatementFault(int nth, QString startingWith = {}, Kind kind = Kind::Refused);
    ~StatementFault();
    StatementFault(const StatementFault&) = delete;
    StatementFault& operator=(const StatementFault&) = delete;

    // Whether the fault has struck.
    bool struck() const { return left_ == 0; }

private:
    friend class RecordSet;
    // Counts a statement; true when this one is to fail.
    bool strikes(const QString& sql);

    int left_;
    QString startingWith_;
    Kind kind_;
};

class RecordSet;

// One value of the current row.
class Field {
public:
    Field(QVariant value, QString name) : value_(std::move(value)), name_(std::move(name)) {}

    bool isNull() const { return value_.isNull() || !value_.isValid(); }
    const QVariant& value() const { return value_; }
    const QString& name() const { return name_; }

    // Text of the value (numbers as plain digits, doubles in their shortest
    // form). NULL throws "Invalid use of Null".
    QString text() const;
    double toDouble() const;        // NULL: Invalid use of Null; not a number: Type mismatch
    std::int16_t toInt16() const;   // halves to even; out of range: Overflow
    std::uint8_t toByte() const;
    std::int32_t toInt32() const;
    // Dates stored as date-times or as ISO text. NULL: Invalid use of Null;
    // not a date: Type mismatch.
    QDateTime toDateTime() const;

private:
    QVariant value_;
    QString name_;
};

class RecordSet {
public:
    RecordSet() = default;

    // Runs the statement on the connection. '?' placeholders take params in
    // order, as bound values. Throws RuntimeError when the statement fails.
    void open(const QString& sql, Connection* connection, const QVariantList& params = {});
    void close();
    bool isOpen() const { return open_; }

    bool eof() const { return !open_ || row_ >= rows_.size(); }
    bool bof() const { return !open_ || row_ < 0 || rows_.isEmpty(); }
    void moveFirst();   // throws NoCurrentRow on an empty result
    void moveNext();    // throws NoCurrentRow when already past the end
    int recordCount() const { return static_cast<int>(rows_.size()); }
    int rowsAffected() const { return rowsAffected_; }

    int fieldCount() const { return static_cast<int>(names_.size()); }
    QString fieldName(int index) const { return names_.value(index); }
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }

    // By name, case-insensitively; in a join the first column of that name.
    // Throws ItemNotFound for an unknown name and NoCurrentRow off the rows.
    Field field(const QString& name) const;
    Field field(int index) const;
    Field operator[](const QString& name) const { return field(name); }

private:
    int indexOf(const QString& name) const;
    // Reads the names (unless known) and rows of the statement that has
    // just run; false when a row cannot be read.
    bool take(QSqlQuery& q, const QVector<QString>& names);

    bool open_ = false;
    QVector<QString> names_;
    mutable QHash<QString, int> found_; // column index by the name asked for
    QVector<QVector<QVariant>> rows_;
    qsizetype row_ = 0;
    int rowsAffected_ = 0;
};

} // namespace platform
