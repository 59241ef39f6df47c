#include "platform/Database.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <list>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString& odbcDriverName()
{
    static QString name = QStringLiteral("FreeTDS");
    return name;
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("karvellon-%1").arg(counter.fetchAndAddRelaxed(1));
}

// An ODBC attribute value, in braces (closing brace doubled) only where it
// needs them: some drivers (PostgreSQL's) take braces around a plain value as
// part of it.
QString odbcValue(const QString& v)
{
    static const QRegularExpression plain(QStringLiteral("^[^;{}=\\s]([^;{}=]*[^;{}=\\s])?$"));
    if (v.isEmpty() || plain.match(v).hasMatch())
        return v;
    QString escaped = v;
    escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

// Keeps the password out of every message the program shows.
QString scrub(QString text, const QString& secret)
{
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("********"));
    return text;
}

RuntimeError driverError(const QSqlError& e, const QString& secret)
{
    bool ok = false;
    int number = e.nativeErrorCode().toInt(&ok);
    if (!ok) {
        // ODBC codes come as "SQLSTATE;native" or as a bare SQLSTATE.
        const QStringList parts = e.nativeErrorCode().split(QLatin1Char(';'));
        number = parts.size() > 1 ? parts.last().toInt(&ok) : 0;
        if (!ok)
            number = -1;
    }
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (!e.driverText().isEmpty() && !text.contains(e.driverText()))
        text = e.driverText() + QStringLiteral(": ") + text;
    return RuntimeError(number, scrub(text.trimmed(), secret));
}

} // namespace

ConnectionParts parseConnectionString(const QString& text)
{
    ConnectionParts parts;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = item.left(eq).trimmed().toLower();
        const QString value = item.mid(eq + 1);
        if (key == QLatin1String("provider"))
            parts.provider = value.trimmed();
        else if (key == QLatin1String("server")) {
            const int comma = value.lastIndexOf(QLatin1Char(','));
            parts.host = (comma < 0 ? value : value.left(comma)).trimmed();
            parts.port = comma < 0 ? 0 : value.mid(comma + 1).trimmed().toInt();
        } else if (key == QLatin1String("database"))
            parts.database = value;
        else if (key == QLatin1String("user id"))
            parts.login = value;
        else if (key == QLatin1String("password"))
            parts.password = value;
    }
    return parts;
}

namespace {

// The statements kept prepared on one database connection, the most recently
// used first. Selects are kept by the thousand: the same reads come back game
// after game (a club's roster, the league's lists, a team's row, each with
// its id in its text). An action statement with figures in its text seldom
// comes back; the write-back's take theirs as bound values and come back
// every game, so the last sixteen stay, enough for all of them.
class StatementCache {
public:
    static constexpr std::size_t KeptSelects = 1024;
    static constexpr std::size_t KeptActions = 16;

    struct FinalizeStatement {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };

    struct Entry {
        QString text;
        std::unique_ptr<QSqlQuery> query;
        bool prepared = false;
        // An SQLite select read straight from the library (see RecordSet).
        std::unique_ptr<sqlite3_stmt, FinalizeStatement> direct;
    };

    static bool isSelect(const QString& sql)
    {
        return QStringView(sql).trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
    }

    // The kept statement for the text, moved to the front, or nullptr.
    Entry* find(const QString& sql)
    {
        const auto it = index_.constFind(sql);
        if (it == index_.constEnd())
            return nullptr;
        std::list<Entry>& list = listOf(sql);
        list.splice(list.begin(), list, *it);
        return &list.front();
    }

    // A new, not yet prepared statement at the front, making room for it.
    Entry& add(const QString& sql, QSqlDatabase& db)
    {
        Entry& entry = addDirect(sql);
        entry.query = std::make_unique<QSqlQuery>(db);
        entry.query->setForwardOnly(true);
        return entry;
    }

    // A new entry at the front with neither statement made yet.
    Entry& addDirect(const QString& sql)
    {
        std::list<Entry>& list = listOf(sql);
        if (list.size() >= (&list == &selects_ ? KeptSelects : KeptActions)) {
            index_.remove(list.back().text);
            list.pop_back();
        }
        list.push_front(Entry{sql, nullptr, false, nullptr});
        index_.insert(sql, list.begin());
        return list.front();
    }

    void remove(const QString& sql)
    {
        const auto it = index_.constFind(sql);
        if (it == index_.constEnd())
            return;
        listOf(sql).erase(*it);
        index_.erase(it);
    }

    void clear()
    {
        index_.clear();
        selects_.clear();
        actions_.clear();
    }

private:
    std::list<Entry>& listOf(const QString& sql) { return isSelect(sql) ? selects_ : actions_; }

    std::list<Entry> selects_;
    std::list<Entry> actions_;
    QHash<QString, std::list<Entry>::iterator> index_;
};

// What an SQLite file was when its connection opened it: which file (a file
// moved or copied into its place is another one) and whether it and its
// folder could be written.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    bool writable = false;
    bool folderWritable = false;

    bool operator==(const FileState&) const = default;
};

std::optional<FileState> fileState(const QByteArray& path, const QByteArray& folder)
{
    struct stat st{};
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileState{st.st_dev, st.st_ino, ::access(path.constData(), W_OK) == 0, ::access(folder.constData(), W_OK) == 0};
}

// The SQLite handle under a Qt connection, or nullptr.
sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

// At most this many connections wait in the pool; the longest waiting goes
// first when another comes.
constexpr std::size_t PooledConnections = 4;

// The pool serves the program's main thread alone: a Qt connection may only
// be used by the thread that made it, and other threads (the building of the
// demo league in tests) open and close their own.
bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

// One open database connection with its statements; it outlives the
// Connection objects that use it while it waits in the pool.
class Connection::Session {
public:
    explicit Session(QString text) : connectionString(std::move(text)), name(nextConnectionName()) {}
    ~Session()
    {
        statements.clear();
        if (db.isValid() && db.isOpen())
            db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Whether another open may take it: open, outside any transaction, on
    // the same file as writable as it was.
    bool mayBeTakenAgain() const
    {
        if (!opened || !db.isOpen())
            return false;
        sqlite3* handle = sqliteHandle(db);
        if (!handle || sqlite3_get_autocommit(handle) == 0)
            return false;
        return fileState(path, folder) == opened;
    }

    const QString connectionString;
    const QString name;
    QSqlDatabase db;
    Dialect dialect = Dialect::Other;
    StatementCache statements;
    // SQLite files only: the file as it was opened. None: never pooled.
    std::optional<FileState> opened;
    QByteArray path;
    QByteArray folder;
};

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::setOdbcDriver(const QString& driverName)
{
    if (!driverName.isEmpty())
        odbcDriverName() = driverName;
}

QString Connection::odbcDriver() { return odbcDriverName(); }

std::vector<std::unique_ptr<Connection::Session>>*& Connection::idleSessions()
{
    // Not a static object: the pool is emptied while the drivers still live.
    static std::vector<std::unique_ptr<Session>>* idle = nullptr;
    return idle;
}

void Connection::putBack(std::unique_ptr<Session> session)
{
    if (!onMainThread() || !session->mayBeTakenAgain())
        return; // closed as it goes
    auto*& idle = idleSessions();
    if (!idle)
        idle = new std::vector<std::unique_ptr<Session>>;
    if (idle->size() >= PooledConnections)
        idle->erase(idle->begin());
    idle->push_back(std::move(session));
}

std::unique_ptr<Connection::Session> Connection::takeBack(const QString& connectionString)
{
    auto* idle = idleSessions();
    if (!idle || !onMainThread())
        return nullptr;
    for (auto it = idle->end(); it != idle->begin();) {
        --it;
        if ((*it)->connectionString != connectionString)
            continue;
        std::unique_ptr<Session> session = std::move(*it);
        it = idle->erase(it);
        if (session->mayBeTakenAgain())
            return session;
        // Another file now, or no longer as writable: a fresh connection
        // sees the file as it is.
    }
    return nullptr;
}

void Connection::emptyPool()
{
    auto*& idle = idleSessions();
    delete idle;
    idle = nullptr;
}

int Connection::pooledConnections() { return idleSessions() ? static_cast<int>(idleSessions()->size()) : 0; }

void Connection::open()
{
    close();
    if (std::unique_ptr<Session> pooled = takeBack(connectionString_)) {
        session_ = std::move(pooled);
        dialect_ = session_->dialect;
        return;
    }
    auto session = std::make_unique<Session>(connectionString_);
    QSqlDatabase& db = session->db;
    const ConnectionParts parts = parseConnectionString(connectionString_);
    const QString provider = parts.provider.toLower();
    Dialect dialect = Dialect::Other;
    if (provider == QLatin1String("sqlite")) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), session->name);
        db.setDatabaseName(parts.database);
        dialect = Dialect::SQLite;
    } else if (provider == QLatin1String("sqloledb") || provider == QLatin1String("odbc")) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), session->name);
        QString dsn = QStringLiteral("DRIVER=") + odbcValue(odbcDriverName()) + QLatin1Char(';')
            + QStringLiteral("SERVER=") + odbcValue(parts.host) + QLatin1Char(';')
            + QStringLiteral("PORT=") + QString::number(parts.port > 0 ? parts.port : 1433) + QLatin1Char(';')
            + QStringLiteral("DATABASE=") + odbcValue(parts.database) + QLatin1Char(';')
            + QStringLiteral("UID=") + odbcValue(parts.login) + QLatin1Char(';')
            + QStringLiteral("PWD=") + odbcValue(parts.password) + QLatin1Char(';');
        if (odbcDriverName().contains(QStringLiteral("TDS"), Qt::CaseInsensitive))
            dsn += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
        db.setDatabaseName(dsn);
    } else {
        throw RuntimeError(3706, QStringLiteral("Provider cannot be found. It may not be properly installed: ") + parts.provider);
    }
    dialect_ = dialect;
    if (!db.isValid())
        throw RuntimeError(3706, QStringLiteral("The database driver for ") + parts.provider + QStringLiteral(" is not installed."));
    if (dialect == Dialect::SQLite && parts.database.isEmpty())
        throw RuntimeError(3709, QStringLiteral("No database file is set."));
    std::optional<FileState> before;
    if (dialect == Dialect::SQLite) {
        session->path = QFile::encodeName(parts.database);
        session->folder = QFile::encodeName(QFileInfo(parts.database).absolutePath());
        before = fileState(session->path, session->folder);
    }
    if (!db.open())
        throw driverError(db.lastError(), parts.password);
    if (dialect != Dialect::SQLite) {
        switch (db.driver()->dbmsType()) {
        case QSqlDriver::MSSqlServer: dialect = Dialect::SqlServer; break;
        case QSqlDriver::PostgreSQL: dialect = Dialect::PostgreSQL; break;
        default: dialect = Dialect::Other; break;
        }
    }
    if (dialect == Dialect::SQLite) {
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Pooled only when the file it opened is surely the one at the path
        // (not one the open created, nor one moved in meanwhile).
        if (before && fileState(session->path, session->folder) == before)
            session->opened = before;
    }
    session->dialect = dialect_ = dialect;
    session_ = std::move(session);
}

QSqlQuery& Connection::statement(const QString& sql, bool& prepared)
{
    if (StatementCache::Entry* kept = session_->statements.find(sql); kept && kept->prepared && kept->query) {
        prepared = true;
        return *kept->query;
    }
    session_->statements.remove(sql);
    prepared = false;
    return *session_->statements.add(sql, session_->db).query;
}

sqlite3_stmt* Connection::directStatement(const QString& sql, bool select)
{
    if (dialect_ != Dialect::SQLite || StatementCache::isSelect(sql) != select)
        return nullptr;
    if (StatementCache::Entry* kept = session_->statements.find(sql); kept && kept->direct)
        return kept->direct.get();
    sqlite3* handle = sqliteHandle(session_->db);
    if (!handle)
        return nullptr;
    sqlite3_stmt* stmt = nullptr;
    const void* tail = nullptr;
    const int res = sqlite3_prepare16_v2(handle, sql.constData(), static_cast<int>((sql.size() + 1) * sizeof(QChar)),
                                         &stmt, &tail);
    std::unique_ptr<sqlite3_stmt, StatementCache::FinalizeStatement> made(stmt);
    if (res != SQLITE_OK || !made || (sqlite3_column_count(stmt) > 0) != select
        || (tail && !QStringView(static_cast<const QChar*>(tail)).trimmed().isEmpty()))
        return nullptr; // Qt's own path runs it and words any error
    session_->statements.remove(sql);
    StatementCache::Entry& entry = session_->statements.addDirect(sql);
    entry.direct = std::move(made);
    return stmt;
}

void Connection::keep(const QString& sql)
{
    if (StatementCache::Entry* kept = session_->statements.find(sql))
        kept->prepared = true;
}

void Connection::forget(const QString& sql) { session_->statements.remove(sql); }

void Connection::close()
{
    if (inTransaction_)
        rollbackTransaction();
    if (session_)
        putBack(std::move(session_));
}

void Connection::lose()
{
    inTransaction_ = false;
    session_.reset();
}

QSqlDatabase& Connection::database() { return session_ ? session_->db : none_; }

void Connection::beginTransaction()
{
    if (!isOpen())
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (inTransaction_)
        throw RuntimeError(err::StatementRefused, QStringLiteral("A transaction is already open on this connection."));
    if (!session_->db.transaction())
        throw driverError(session_->db.lastError(), parseConnectionString(connectionString_).password);
    inTransaction_ = true;
}

void Connection::commitTransaction()
{
    if (!inTransaction_)
        throw RuntimeError(err::StatementRefused, QStringLiteral("No transaction is open on this connection."));
    if (!isOpen()) {
        inTransaction_ = false;
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    }
    if (!session_->db.commit()) {
        // The transaction is still open: the caller rolls it back.
        throw driverError(session_->db.lastError(), parseConnectionString(connectionString_).password);
    }
    inTransaction_ = false;
}

void Connection::rollbackTransaction()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    if (isOpen())
        session_->db.rollback();
}

bool Connection::isOpen() const { return session_ && session_->db.isValid() && session_->db.isOpen(); }

QString Field::text() const
{
    if (isNull())
        throw err::invalidUseOfNull();
    switch (value_.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return doubleText(value_.toDouble());
    case QMetaType::Bool:
        return value_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return dateText(toDateTime());
    default:
        return value_.toString();
    }
}

double Field::toDouble() const
{
    if (isNull())
        throw err::invalidUseOfNull();
    switch (value_.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return value_.toDouble();
    case QMetaType::Bool:
        return value_.toBool() ? -1.0 : 0.0;
    default:
        return platform::toDouble(value_.toString());
    }
}

std::int16_t Field::toInt16() const { return platform::toInt16(toDouble()); }
std::uint8_t Field::toByte() const { return platform::toByte(toDouble()); }
std::int32_t Field::toInt32() const { return platform::toInt32(toDouble()); }

QDateTime Field::toDateTime() const
{
    if (isNull())
        throw err::invalidUseOfNull();
    if (value_.typeId() == QMetaType::QDateTime)
        return value_.toDateTime();
    if (value_.typeId() == QMetaType::QDate)
        return QDateTime(value_.toDate(), QTime(0, 0));
    const QString s = value_.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        throw err::typeMismatch();
    return dt;
}

namespace {
StatementFault* activeFault = nullptr;
} // namespace

StatementFault::StatementFault(int nth, QString startingWith, Kind kind)
    : left_(nth), startingWith_(std::move(startingWith)), kind_(kind)
{
    activeFault = this;
}

StatementFault::~StatementFault()
{
    if (activeFault == this)
        activeFault = nullptr;
}

bool StatementFault::strikes(const QString& sql)
{
    if (left_ <= 0 || !sql.trimmed().startsWith(startingWith_, Qt::CaseInsensitive))
        return false;
    return --left_ == 0;
}

void RecordSet::open(const QString& sql, Connection* connection, const QVariantList& params)
{
    close();
    if (activeFault && activeFault->strikes(sql)) {
        if (activeFault->kind_ == StatementFault::Kind::Refused)
            throw RuntimeError(err::StatementRefused, QStringLiteral("The statement was refused by the database: ") + sql);
        if (connection)
            connection->lose();
    }
    if (!connection || !connection->isOpen())
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (readDirect(sql, connection, params) || runDirect(sql, connection, params))
        return;
    bool prepared = false;
    QSqlQuery& q = connection->statement(sql, prepared);
    // The password is looked up only to keep it out of an error's text.
    const auto failed = [&q, connection] {
        const RuntimeError e = driverError(q.lastError(), parseConnectionString(connection->connectionString()).password);
        q.finish();
        return e;
    };
    // SQLite takes a statement without parameters as it is: preparing it
    // through Qt's placeholder handling would first scan its text twice.
    const bool direct = !prepared && params.isEmpty() && connection->dialect() == Dialect::SQLite;
    if (direct) {
        if (!q.exec(sql)) {
            const RuntimeError e = failed();
            connection->forget(sql);
            throw e;
        }
        connection->keep(sql);
    } else {
        if (!prepared) {
            if (!q.prepare(sql)) {
                const RuntimeError e = failed();
                connection->forget(sql);
                throw e;
            }
            connection->keep(sql);
        }
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        if (!q.exec())
            throw failed();
    }
    rowsAffected_ = q.isSelect() ? 0 : q.numRowsAffected();
    const QSqlRecord rec = q.record();
    names_.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        names_.push_back(rec.fieldName(i));
    if (q.isSelect()) {
        while (q.next()) {
            QVector<QVariant> row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row.push_back(q.value(i));
            rows_.push_back(std::move(row));
        }
        if (q.lastError().isValid())
            throw failed();
    }
    q.finish();
    row_ = 0;
    open_ = true;
}

namespace {

// Binds the values as Qt's SQLite driver binds them: whole numbers as
// integers, doubles as reals, a null text or an invalid value as NULL, text
// as text. False, with nothing left bound, for any other kind of value,
// which Qt's own path then binds.
bool bindDirect(sqlite3_stmt* stmt, const QVariantList& params)
{
    if (params.size() != sqlite3_bind_parameter_count(stmt))
        return false;
    sqlite3_clear_bindings(stmt);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int res = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::LongLong:
            res = v.isNull() ? sqlite3_bind_null(stmt, i + 1) : sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            break;
        case QMetaType::Double: res = sqlite3_bind_double(stmt, i + 1, v.toDouble()); break;
        case QMetaType::QString: {
            const QString text = v.toString();
            res = text.isNull() ? sqlite3_bind_null(stmt, i + 1)
                                : sqlite3_bind_text16(stmt, i + 1, text.constData(),
                                                      static_cast<int>(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::UnknownType: res = sqlite3_bind_null(stmt, i + 1); break;
        default: res = SQLITE_MISMATCH; break;
        }
        if (res != SQLITE_OK) {
            sqlite3_clear_bindings(stmt);
            return false;
        }
    }
    return true;
}

} // namespace

bool RecordSet::readDirect(const QString& sql, Connection* connection, const QVariantList& params)
{
    // An SQLite select is read straight from the library, row by row into the
    // same values Qt's driver gives, without the field descriptions Qt builds
    // at every run. Anything unusual (a failed step, a busy file, a value of
    // a kind not bound here) goes the ordinary way, which words the error as
    // always; a select changes nothing, so running it again is harmless.
    sqlite3_stmt* stmt = connection->directStatement(sql, true);
    if (!stmt)
        return false;
    if (!bindDirect(stmt, params))
        return false;
    const int columns = sqlite3_column_count(stmt);
    QVector<QVector<QVariant>> rows;
    int res = SQLITE_ROW;
    while ((res = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVector<QVariant> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_BLOB:
                row.push_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                         sqlite3_column_bytes(stmt, i)));
                break;
            case SQLITE_INTEGER: row.push_back(QVariant(qlonglong(sqlite3_column_int64(stmt, i)))); break;
            case SQLITE_FLOAT: row.push_back(QVariant(sqlite3_column_double(stmt, i))); break;
            case SQLITE_NULL: row.push_back(QVariant(QMetaType::fromType<QString>())); break;
            default:
                row.push_back(QString(static_cast<const QChar*>(sqlite3_column_text16(stmt, i)),
                                      sqlite3_column_bytes16(stmt, i) / static_cast<int>(sizeof(QChar))));
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    if (res != SQLITE_DONE || sqlite3_column_count(stmt) != columns) {
        sqlite3_reset(stmt);
        connection->forget(sql);
        return false;
    }
    names_.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names_.push_back(QString(static_cast<const QChar*>(sqlite3_column_name16(stmt, i))).remove(QLatin1Char('"')));
    sqlite3_reset(stmt);
    rows_ = std::move(rows);
    rowsAffected_ = 0;
    row_ = 0;
    open_ = true;
    return true;
}

bool RecordSet::runDirect(const QString& sql, Connection* connection, const QVariantList& params)
{
    // An SQLite action statement with bound values (the write-back's, run
    // every game) is bound and run straight in the library: Qt's binding
    // costs more than the statement. A value of a kind not bound here leaves
    // the statement to Qt's path. A failure is reported as Qt's driver words
    // it, and the statement is not run a second time: a locked file would
    // keep the operator waiting twice, and a failure that ended the
    // transaction must not be followed by a run outside it.
    if (params.isEmpty())
        return false;
    sqlite3_stmt* stmt = connection->directStatement(sql, false);
    if (!stmt)
        return false;
    if (!bindDirect(stmt, params))
        return false;
    sqlite3* handle = sqlite3_db_handle(stmt);
    int res = sqlite3_step(stmt);
    if (res == SQLITE_ERROR)
        res = sqlite3_reset(stmt); // the specific code, as Qt's driver reads it
    const QString failure = res == SQLITE_DONE ? QString() : QString(static_cast<const QChar*>(sqlite3_errmsg16(handle)));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (res != SQLITE_DONE) {
        connection->forget(sql);
        throw driverError(QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"), failure,
                                    QSqlError::ConnectionError, QString::number(res)),
                          parseConnectionString(connection->connectionString()).password);
    }
    rowsAffected_ = sqlite3_changes(handle);
    row_ = 0;
    open_ = true;
    return true;
}

void RecordSet::close()
{
    open_ = false;
    names_.clear();
    found_.clear();
    rows_.clear();
    row_ = 0;
    rowsAffected_ = 0;
}

void RecordSet::moveFirst()
{
    if (!open_)
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (rows_.isEmpty())
        throw err::noCurrentRow();
    row_ = 0;
}

void RecordSet::moveNext()
{
    if (!open_)
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (row_ >= rows_.size())
        throw err::noCurrentRow();
    ++row_;
}

int RecordSet::indexOf(const QString& name) const
{
    // A roster is read row after row by the same names: each is looked up
    // among the columns once.
    if (const auto known = found_.constFind(name); known != found_.constEnd())
        return *known;
    int index = -1;
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    found_.insert(name, index);
    return index;
}

Field RecordSet::field(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw RuntimeError(err::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ") + name);
    return field(i);
}

Field RecordSet::field(int index) const
{
    if (!open_)
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (index < 0 || index >= names_.size())
        throw RuntimeError(err::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    if (row_ < 0 || row_ >= rows_.size())
        throw err::noCurrentRow();
    return Field(rows_[row_][index], names_[index]);
}

} // namespace platform
