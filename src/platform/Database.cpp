#include "platform/Database.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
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
// every game, so the last sixteen stay, enough for all of them. A statement
// is kept only once it has run to its end, with the number of values it ran
// with: Qt's driver keeps a statement's bound values from run to run, so a
// run with fewer would silently take the last run's for the rest.
class StatementCache {
public:
    static constexpr std::size_t KeptSelects = 1024;
    static constexpr std::size_t KeptActions = 16;

    struct Entry {
        QString text;
        std::unique_ptr<QSqlQuery> query;
        int values = -1; // the number of values it ran with; -1: not run yet
        // SQLite selects: the names of its columns, which stay as long as
        // the select is kept (a changed schema drops it).
        QVector<QString> names;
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
        std::list<Entry>& list = listOf(sql);
        if (list.size() >= (&list == &selects_ ? KeptSelects : KeptActions)) {
            index_.remove(list.back().text);
            list.pop_back();
        }
        list.push_front(Entry{sql, std::make_unique<QSqlQuery>(db), -1, {}});
        list.front().query->setForwardOnly(true);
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

    void clearSelects()
    {
        for (const Entry& e : selects_)
            index_.remove(e.text);
        selects_.clear();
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
        schemaProbe.reset();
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
    // SQLite: the select that holds the file's read lock while a select
    // runs, and how often SQLite had prepared it again when it last ran.
    std::unique_ptr<QSqlQuery> schemaProbe;
    int schemaReprepares = 0;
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
    if (!onMainThread())
        return nullptr;
    auto* idle = idleSessions();
    if (!idle)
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
        // The league's file is opened only when it is there: SQLite would
        // otherwise create an empty one at a path whose file went away, and
        // the next start would find a league file without a league.
        if (parts.database == QLatin1String(":memory:")) {
            db.setDatabaseName(parts.database);
        } else {
            db.setDatabaseName(QStringLiteral("file://")
                               + QString::fromLatin1(QFile::encodeName(QFileInfo(parts.database).absoluteFilePath())
                                                         .toPercentEncoding("/"))
                               + QStringLiteral("?mode=rw"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        }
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
    if (!db.open()) {
        if (dialect == Dialect::SQLite && !QFileInfo::exists(parts.database))
            throw RuntimeError(err::FileError, QStringLiteral("The league database file is missing: ")
                                                   + QDir::toNativeSeparators(QFileInfo(parts.database).absoluteFilePath()));
        throw driverError(db.lastError(), parts.password);
    }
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
        // (not one moved in meanwhile).
        if (before && fileState(session->path, session->folder) == before)
            session->opened = before;
    }
    session->dialect = dialect_ = dialect;
    session_ = std::move(session);
}

QSqlQuery* Connection::kept(const QString& sql, int values, QVector<QString>& names)
{
    StatementCache::Entry* entry = session_->statements.find(sql);
    if (!entry || entry->values != values)
        return nullptr;
    names = entry->names;
    return entry->query.get();
}

QSqlQuery& Connection::fresh(const QString& sql)
{
    session_->statements.remove(sql);
    return *session_->statements.add(sql, session_->db).query;
}

void Connection::ran(const QString& sql, int values, const QVector<QString>& names)
{
    if (StatementCache::Entry* entry = session_->statements.find(sql)) {
        entry->values = values;
        if (dialect_ == Dialect::SQLite)
            entry->names = names;
    }
}

void Connection::forget(const QString& sql) { session_->statements.remove(sql); }

void Connection::holdSchema()
{
    // SQLite prepares a statement again, when it runs, if its tables changed
    // since it was prepared, and Qt's driver sizes a select's first row
    // before that: a select whose columns changed under it would be read
    // into a row of the old size. So each select runs while this probe,
    // itself a select of the schema, holds the file's read lock: the schema
    // cannot change until the select has run, and the probe, which SQLite
    // prepares again whenever the schema changed, tells whether the kept
    // selects were prepared on another schema. Then they are prepared afresh.
    Session& session = *session_;
    if (!session.schemaProbe) {
        session.schemaProbe = std::make_unique<QSqlQuery>(session.db);
        session.schemaProbe->setForwardOnly(true);
        session.schemaReprepares = 0;
        if (!session.schemaProbe->prepare(QStringLiteral("SELECT max(rowid) FROM sqlite_master"))) {
            const QSqlError e = session.schemaProbe->lastError();
            session.schemaProbe.reset();
            throw driverError(e, QString());
        }
    }
    QSqlQuery& probe = *session.schemaProbe;
    if (!probe.exec()) {
        const QSqlError e = probe.lastError();
        probe.finish();
        throw driverError(e, QString());
    }
    const QVariant handle = probe.result()->handle();
    sqlite3_stmt* stmt = qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0 ? *static_cast<sqlite3_stmt* const*>(handle.constData())
                                                                           : nullptr;
    const int reprepares = stmt ? sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) : -1;
    if (reprepares != session.schemaReprepares || reprepares < 0) {
        session.statements.clearSelects();
        session.schemaReprepares = reprepares;
    }
}

void Connection::releaseSchema()
{
    if (session_ && session_->schemaProbe)
        session_->schemaProbe->finish();
}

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

namespace {

// Runs the statement; a fresh one is prepared first. SQLite takes a
// statement without parameters as it is: preparing it through Qt's
// placeholder handling would first scan its text twice.
bool execute(QSqlQuery& q, bool fresh, const QString& sql, const QVariantList& params, Dialect dialect)
{
    if (fresh) {
        if (params.isEmpty() && dialect == Dialect::SQLite)
            return q.exec(sql);
        if (!q.prepare(sql))
            return false;
    }
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    return q.exec();
}

// A server refuses a kept select whose tables changed so that it would give
// other columns ("cached plan must not change result type").
bool resultTypeChanged(const QSqlError& e)
{
    return e.nativeErrorCode().startsWith(QLatin1String("0A000"))
        || e.databaseText().contains(QLatin1String("cached plan must not change result type"), Qt::CaseInsensitive);
}

} // namespace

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
    const bool select = StatementCache::isSelect(sql);
    const Dialect dialect = connection->dialect();
    struct SchemaHold {
        Connection* held = nullptr;
        ~SchemaHold()
        {
            if (held)
                held->releaseSchema();
        }
    } hold;
    if (select && dialect == Dialect::SQLite) {
        connection->holdSchema();
        hold.held = connection;
    }
    // The error of a statement that failed, which is then no longer kept.
    // The password is looked up only to keep it out of the error's text.
    const auto failure = [connection, &sql](QSqlQuery& q) {
        const RuntimeError e = driverError(q.lastError(), parseConnectionString(connection->connectionString()).password);
        q.finish();
        connection->forget(sql);
        return e;
    };
    QVector<QString> names;
    QSqlQuery* q = connection->kept(sql, static_cast<int>(params.size()), names);
    const bool wasKept = q != nullptr;
    if (!q)
        q = &connection->fresh(sql);
    if (!execute(*q, !wasKept, sql, params, dialect)) {
        // A failed statement is never run a second time: a failure that
        // ended a transaction must not be followed by a run outside it, and
        // a busy file would keep the operator waiting twice. The one
        // exception is a kept select the server refuses because its tables
        // changed: outside a transaction it is prepared afresh.
        const bool again = wasKept && select && !connection->inTransaction() && resultTypeChanged(q->lastError());
        const RuntimeError e = failure(*q);
        if (!again)
            throw e;
        names.clear();
        q = &connection->fresh(sql);
        if (!execute(*q, true, sql, params, dialect))
            throw failure(*q);
    }
    if (!take(*q, names)) {
        const RuntimeError e = failure(*q);
        close();
        throw e;
    }
    connection->ran(sql, static_cast<int>(params.size()), names_);
    row_ = 0;
    open_ = true;
}

bool RecordSet::take(QSqlQuery& q, const QVector<QString>& names)
{
    rowsAffected_ = q.isSelect() ? 0 : q.numRowsAffected();
    const QSqlRecord rec = q.record();
    if (!names.isEmpty() && names.size() == rec.count()) {
        names_ = names;
    } else {
        names_.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            names_.push_back(rec.fieldName(i));
    }
    if (q.isSelect()) {
        while (q.next()) {
            QVector<QVariant> row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row.push_back(q.value(i));
            rows_.push_back(std::move(row));
        }
        if (q.lastError().isValid())
            return false;
    }
    q.finish();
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
