/*
 * Gives tests throwaway demo leagues on SQLite or PostgreSQL. Each DemoLeagueDb makes its own
 * database, either by copying a file generated once per process or by having the server copy its
 * demo database, and then keeps the connection string that open(), run() and rows() use.
 * BackendTest keeps one such league per backend until the suite ends. The PostgreSQL settings come
 * from the environment and are read again on each use, so they must stay the same while a league
 * lives.
 */
#include "support/Backends.h"

#include "db/LeagueDump.h"

#include "DemoLeague.h"
#include "ServerTarget.h"
#include "platform/Errors.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

namespace testing_support {

namespace {

struct ServerTarget {
    QString connection;  // without the password
    QString password;
    QString driver;
};

// Both the connection and the password file must be set, and the file is read only after that
// check. The reason is written only on failure, and callers that don't need it may pass null.
std::optional<ServerTarget> postgresTarget(QString* why)
{
    const QString connection = qEnvironmentVariable("KARVELLON_TEST_PG_CONNECTION");
    const QString passwordFile = qEnvironmentVariable("KARVELLON_TEST_PG_PASSWORD_FILE");
    if (connection.isEmpty() || passwordFile.isEmpty()) {
        if (why)
            *why = QStringLiteral("no PostgreSQL test server: KARVELLON_TEST_PG_CONNECTION and "
                                  "KARVELLON_TEST_PG_PASSWORD_FILE are not set (scripts/with-postgres.sh sets them)");
        return std::nullopt;
    }
    QString driver = qEnvironmentVariable("KARVELLON_TEST_PG_ODBC_DRIVER");
    if (driver.isEmpty())
        driver = QStringLiteral("PostgreSQL Unicode");
    return ServerTarget{connection, demo::ReadPasswordFile(passwordFile), driver};
}

// Swaps the value of the Database item and keeps the others in order:
// "Server=h,5432;Database=demo;User Id=u;" with "postgres" gives
// "Server=h,5432;Database=postgres;User Id=u;". The item must already be present, as none is
// added.
QString withDatabase(const QString& connection, const QString& database)
{
    QStringList items;
    for (const QString& item : connection.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        items << (item.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("Database=") + database
                      : item);
    return items.join(QLatin1Char(';')) + QLatin1Char(';');
}

// Relaxed ordering is enough, because callers need only distinct numbers (0, 1, 2...) and no other
// data is published through the counter.
int nextNumber()
{
    static QAtomicInt counter;
    return counter.fetchAndAddRelaxed(1);
}

QTemporaryDir& scratchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The demo league is generated once per test program and copied for each use.
const QString& generatedLeague()
{
    // The static initialiser runs the generator once, even with several threads calling; if it
    // throws, the next call tries again.
    static const QString path = [] {
        const QString p = scratchDir().path() + QStringLiteral("/generated.sqlite");
        demo::MakeDemoDatabaseFile(p);
        return p;
    }();
    return path;
}

// Statements about databases themselves run on the server's own
// "postgres" database, never on the demo database that is being copied.
void onServer(const ServerTarget& target, const QString& statement)
{
    platform::Connection::setOdbcDriver(target.driver);
    platform::Connection c;
    // PostgreSQL refuses to copy a template that has other sessions, or to drop the database a
    // session is using, so the connection must be to neither.
    c.setConnectionString(demo::WithPassword(withDatabase(target.connection, QStringLiteral("postgres")), target.password));
    c.open();
    platform::RecordSet rs;
    rs.open(statement, &c);
}

} // namespace

std::vector<Backend> AllBackends() { return {Backend::SQLite, Backend::PostgreSQL}; }

std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

bool BackendAvailable(Backend backend, QString* why)
{
    return backend == Backend::SQLite || postgresTarget(why).has_value();
}

DemoLeagueDb::DemoLeagueDb(Backend backend) : backend_(backend)
{
    if (backend == Backend::SQLite) {
        name_ = scratchDir().path() + QStringLiteral("/league-%1.sqlite").arg(nextNumber());
        // QFile::copy never overwrites, so a name already taken ends here as an error too.
        if (!QFile::copy(generatedLeague(), name_))
            throw platform::RuntimeError(platform::err::FileError, QStringLiteral("cannot copy the demo league to ") + name_);
        // QFile::copy carries over the source's permissions; setting them here makes the copy
        // writable whatever the source had.
        QFile::setPermissions(name_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        connectionString_ = demo::SqliteConnectionString(name_);
        return;
    }
    QString why;
    const std::optional<ServerTarget> target = postgresTarget(&why);
    if (!target)
        throw platform::RuntimeError(-1, why);
    const QString demoDatabase = platform::parseConnectionString(target->connection).database;
    // The process id keeps test programs running side by side on one server apart, and the number
    // separates leagues within one, as in karv_t_4711_0. Lower case, digits and underscores let
    // the name stand unquoted in SQL.
    name_ = QStringLiteral("karv_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(nextNumber());
    onServer(*target, QStringLiteral("CREATE DATABASE ") + name_ + QStringLiteral(" TEMPLATE ") + demoDatabase);
    connectionString_ = demo::WithPassword(withDatabase(target->connection, name_), target->password);
    odbcDriver_ = target->driver;
}

// FORCE ends sessions still connected to the database, which would otherwise make the drop fail.
// The RuntimeError is swallowed because an exception leaving a destructor terminates the program.
DemoLeagueDb::~DemoLeagueDb()
{
    if (backend_ == Backend::SQLite) {
        QFile::remove(name_);
        return;
    }
    try {
        if (const std::optional<ServerTarget> target = postgresTarget(nullptr))
            onServer(*target, QStringLiteral("DROP DATABASE IF EXISTS ") + name_ + QStringLiteral(" WITH (FORCE)"));
    } catch (const platform::RuntimeError&) {
        // The server's folder goes when the run ends; a database left over
        // here does no harm.
    }
}

void DemoLeagueDb::open(platform::Connection& connection) const
{
    // The driver is set through a static function rather than on this connection, so it is set
    // again before each PostgreSQL open. SQLite leagues have an empty name and leave the setting
    // alone.
    if (!odbcDriver_.isEmpty())
        platform::Connection::setOdbcDriver(odbcDriver_);
    connection.setConnectionString(connectionString_);
    connection.open();
}

void DemoLeagueDb::run(const QStringList& statements) const
{
    platform::Connection c;
    open(c);
    for (const QString& s : statements) {
        platform::RecordSet rs;
        rs.open(s, &c);
    }
}

QStringList DemoLeagueDb::rows(const QString& select) const
{
    platform::Connection c;
    open(c);
    platform::RecordSet rs;
    rs.open(select, &c);
    return Rows(rs);
}

void DemoLeagueDb::writeSettings(const QString& iniPath) const
{
    const platform::ConnectionParts parts = platform::parseConnectionString(connectionString_);
    {
        // The inner block matters: QSettings writes its pending values when destroyed, so the file
        // is complete before its permissions change.
        QSettings ini(iniPath, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Database"));
        if (backend_ == Backend::SQLite) {
            ini.setValue(QStringLiteral("Server"), QString());
            ini.setValue(QStringLiteral("DemoFile"), name_);
        } else {
            ini.setValue(QStringLiteral("Provider"), parts.provider);
            ini.setValue(QStringLiteral("Server"), parts.host);
            ini.setValue(QStringLiteral("Port"), parts.port);
            ini.setValue(QStringLiteral("Database"), parts.database);
            ini.setValue(QStringLiteral("Login"), parts.login);
            ini.setValue(QStringLiteral("Password"), parts.password);
            ini.setValue(QStringLiteral("OdbcDriver"), odbcDriver_);
        }
        ini.endGroup();
    }
    // For PostgreSQL the file now holds the password in plain text, hence access for the owner
    // only.
    QFile::setPermissions(iniPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::map<Backend, std::unique_ptr<DemoLeagueDb>>& BackendTest::shared()
{
    static std::map<Backend, std::unique_ptr<DemoLeagueDb>> leagues;
    return leagues;
}

// GTEST_SKIP returns from this function only, so a derived SetUp that calls it must check
// IsSkipped() before using league().
void BackendTest::SetUp()
{
    QString why;
    if (!BackendAvailable(GetParam(), &why))
        GTEST_SKIP() << why.toStdString();
}

// Drops the leagues before the next suite starts, so changes don't carry over. A suite that
// defines its own TearDownTestSuite hides this one and must call it.
void BackendTest::TearDownTestSuite() { shared().clear(); }

DemoLeagueDb& BackendTest::league()
{
    // The lookup inserts a null entry when there is none. If creating the league throws, the entry
    // stays null and the next test tries again.
    std::unique_ptr<DemoLeagueDb>& l = shared()[GetParam()];
    if (!l)
        l = std::make_unique<DemoLeagueDb>(GetParam());
    return *l;
}

} // namespace testing_support
