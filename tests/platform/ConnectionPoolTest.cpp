#include "platform/Database.h"
#include "platform/Errors.h"
#include "shared/Module1.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;
using testing_support::runStatements;
using testing_support::sqliteConnectionString;

namespace {

// A small league file. Whether an open took a pooled connection shows in a
// temporary table: it lives on one database connection only.
class ConnectionPool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Connection::emptyPool();
        ResetModule1();
        path = dir.path() + QStringLiteral("/league.sqlite");
        writeLeague(path, QStringLiteral("Owls"));
        Module1.ConnectionString = sqliteConnectionString(path);
    }

    void TearDown() override
    {
        ReleaseDbConnection();
        Connection::emptyPool();
    }

    static void writeLeague(const QString& file, const QString& teamName)
    {
        runStatements(file, {
            QStringLiteral("CREATE TABLE Teams (TeamID INTEGER, TeamName VARCHAR(30))"),
            QStringLiteral("INSERT INTO Teams VALUES (7, '") + teamName + QStringLiteral("')"),
        });
    }

    static QString run(Connection& c, const QString& sql)
    {
        RecordSet rs;
        rs.open(sql, &c);
        return rs.fieldCount() > 0 && !rs.eof() ? rs.field(0).text() : QString();
    }

    static void openLeague(Connection& c)
    {
        c.setConnectionString(Module1.ConnectionString);
        c.open();
    }

    // Opens a connection on the league and marks its database connection.
    static void openMarked(Connection& c)
    {
        openLeague(c);
        run(c, QStringLiteral("CREATE TEMP TABLE Marker (x INTEGER)"));
    }

    static bool marked(Connection& c)
    {
        return run(c, QStringLiteral("Select count(*) from sqlite_temp_master where name = 'Marker'")) == QStringLiteral("1");
    }

    // A second open of the league: whether it took the marked connection.
    static bool reopenedMarked()
    {
        Connection again;
        openLeague(again);
        return marked(again);
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(ConnectionPool, AClosedConnectionIsTakenAgainByTheNextOpenOfTheSameString)
{
    Connection c;
    openMarked(c);
    run(c, QStringLiteral("Select * from Teams where TeamID = 7"));
    c.close();
    // The object itself is closed as before.
    EXPECT_FALSE(c.isOpen());
    try {
        run(c, QStringLiteral("Select * from Teams"));
        ADD_FAILURE() << "a closed connection ran a statement";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::ConnectionClosed);
    }
    EXPECT_EQ(Connection::pooledConnections(), 1);

    // Another connection string (here: the same file under another name)
    // does not take it.
    Connection other;
    other.setConnectionString(sqliteConnectionString(dir.path() + QStringLiteral("/./league.sqlite")));
    other.open();
    EXPECT_FALSE(marked(other));
    other.close();

    EXPECT_TRUE(reopenedMarked());

    // The program's own procedures: a connection closed or released goes
    // back; emptying the pool closes them all.
    OpenDbConnection();
    EXPECT_TRUE(marked(*DbConnection()));
    CloseDbConnection();
    OpenDbConnection();
    EXPECT_TRUE(marked(*DbConnection()));
    ReleaseDbConnection();
    EXPECT_TRUE(reopenedMarked());
    Connection::emptyPool();
    EXPECT_EQ(Connection::pooledConnections(), 0);
    EXPECT_FALSE(reopenedMarked());
}

// A pooled connection still holds the file it opened: once another file is
// moved into the path (a fresh copy of the league) it would read the old one.
TEST_F(ConnectionPool, AFileReplacedAtThePathGetsAFreshConnection)
{
    Connection c;
    openMarked(c);
    c.close();

    const QString replacement = dir.path() + QStringLiteral("/new.sqlite");
    writeLeague(replacement, QStringLiteral("Bears"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(replacement, path));

    Connection again;
    openLeague(again);
    EXPECT_FALSE(marked(again));
    EXPECT_EQ(run(again, QStringLiteral("Select TeamName from Teams")), QStringLiteral("Bears"));
}

// Opened while writable, the file is then made read-only: a fresh connection
// would fail to write, so the pooled one must not be taken.
TEST_F(ConnectionPool, AFileNoLongerWritableGetsAFreshConnectionThatCannotWrite)
{
    Connection c;
    openMarked(c);
    c.close();
    {
        const testing_support::ReadOnlyFile readOnly(path);
        Connection again;
        openLeague(again);
        EXPECT_FALSE(marked(again));
        EXPECT_THROW(run(again, QStringLiteral("UPDATE Teams SET TeamName = 'Hawks'")), RuntimeError);
    }
    // Writable again: the read-only connection is not taken either.
    Connection writer;
    openLeague(writer);
    run(writer, QStringLiteral("UPDATE Teams SET TeamName = 'Hawks'"));
    EXPECT_EQ(run(writer, QStringLiteral("Select TeamName from Teams")), QStringLiteral("Hawks"));
}

TEST_F(ConnectionPool, ClosingInsideATransactionRollsBackBeforeTheConnectionGoesBack)
{
    {
        Connection c;
        openMarked(c);
        c.beginTransaction();
        run(c, QStringLiteral("INSERT INTO Teams VALUES (8, 'Larks')"));
        c.close();
        EXPECT_FALSE(c.inTransaction());
    }
    {
        Connection c;
        openLeague(c);
        EXPECT_TRUE(marked(c));
        EXPECT_EQ(run(c, QStringLiteral("Select count(*) from Teams")), QStringLiteral("1"));
        // A transaction begun by a statement of its own is not the
        // connection's to roll back: such a connection is closed, not pooled.
        run(c, QStringLiteral("BEGIN"));
        run(c, QStringLiteral("INSERT INTO Teams VALUES (9, 'Kites')"));
    }
    EXPECT_EQ(Connection::pooledConnections(), 0);
    Connection c;
    openLeague(c);
    EXPECT_FALSE(marked(c));
    EXPECT_EQ(run(c, QStringLiteral("Select count(*) from Teams")), QStringLiteral("1"));
}

TEST_F(ConnectionPool, ALostConnectionIsNeverPooled)
{
    Connection c;
    openMarked(c);
    {
        const StatementFault lost(1, QString(), StatementFault::Kind::ConnectionLost);
        try {
            run(c, QStringLiteral("Select * from Teams"));
            ADD_FAILURE() << "a lost connection ran a statement";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::ConnectionClosed);
        }
    }
    EXPECT_FALSE(c.isOpen());
    c.close();
    EXPECT_EQ(Connection::pooledConnections(), 0);
    EXPECT_FALSE(reopenedMarked());
}

// A league file renamed away while the program runs (a pooled connection
// still holds it) is reported missing at the next open, never made anew.
TEST_F(ConnectionPool, ALeagueFileRenamedAwayIsReportedMissingAndNeverMadeAnew)
{
    Connection c;
    openMarked(c);
    c.close();
    const QString away = dir.path() + QStringLiteral("/away.sqlite");
    ASSERT_TRUE(QFile::rename(path, away));
    try {
        OpenDbConnection();
        ADD_FAILURE() << "a missing league file was opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::FileError);
        EXPECT_EQ(e.description(), QStringLiteral("The league database file is missing: ") + path);
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("away.sqlite")});

    ASSERT_TRUE(QFile::rename(away, path));
    OpenDbConnection();
    EXPECT_EQ(run(*DbConnection(), QStringLiteral("Select TeamName from Teams")), QStringLiteral("Owls"));
}

// The pool serves the main thread only: another thread opening the same
// league gets a connection of its own and leaves the pooled one there.
TEST_F(ConnectionPool, AnotherThreadNeverTakesAPooledConnection)
{
    Connection c;
    openMarked(c);
    c.close();
    ASSERT_EQ(Connection::pooledConnections(), 1);
    bool otherMarked = true;
    std::thread other([&otherMarked] {
        Connection there;
        openLeague(there);
        otherMarked = marked(there);
    });
    other.join();
    EXPECT_FALSE(otherMarked);
    EXPECT_EQ(Connection::pooledConnections(), 1);
    EXPECT_TRUE(reopenedMarked());
}
