/*
 * Exercises Connection and RecordSet on throwaway SQLite files. The fixture builds two small
 * tables in a temporary file through runStatements and then opens conn on that file; its tests
 * read, write and provoke failures through RecordSet::open. Several tests run one SQL text again
 * and again on conn, because a statement may be kept prepared there, and compare the outcome with
 * a first run or with a connection of its own. RunCounter listens to SQLite's own trace to see how
 * often a statement really starts. The tests at the end do without the fixture: they build and
 * parse the connection string and open files by name.
 */
#include "platform/Database.h"
#include "platform/Errors.h"
#include "shared/Module1.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace platform;
using testing_support::runStatements;
using testing_support::sqliteConnectionString;

namespace {

class SqliteRecordSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder for its file.
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + QStringLiteral("/t.sqlite");
        // The file has to exist before conn opens it, since an open refuses a missing file. The
        // rows hold the awkward values the tests ask about: trailing blanks in a name, a NULL
        // beside an empty College, and a fraction beside a whole number in Fatigue.
        runStatements(path, {
            QStringLiteral("CREATE TABLE Teams (TeamID INTEGER, CityName VARCHAR(30), TeamName VARCHAR(30), Rating DOUBLE PRECISION)"),
            QStringLiteral("CREATE TABLE Players (PlayerID INTEGER, TeamID INTEGER, PlayerName VARCHAR(30), College VARCHAR(30), Fatigue DOUBLE PRECISION)"),
            QStringLiteral("INSERT INTO Teams VALUES (7, 'Riverton', 'Owls  ', 51.5)"),
            QStringLiteral("INSERT INTO Players VALUES (70, 7, 'Ado Benn', NULL, 59.9)"),
            QStringLiteral("INSERT INTO Players VALUES (71, 7, 'Ilo Marr', '', 100)"),
        });
        conn.setConnectionString(sqliteConnectionString(path));
        conn.open();
    }

    // Members are destroyed in reverse order, so conn goes before dir, whose destructor deletes
    // the folder with the database file in it. Keep conn declared after dir.
    QTemporaryDir dir;
    QString path;
    Connection conn;
};

} // namespace

TEST_F(SqliteRecordSet, NamesAreCaseInsensitiveAndAJoinGivesTheFirstColumnOfAName)
{
    RecordSet rs;
    rs.open(QStringLiteral("Select * from Players p, Teams t where p.TeamID = t.TeamID ORDER BY PlayerID"), &conn);
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("playername")].text(), QStringLiteral("Ado Benn"));
    // The two trailing blanks must survive: text comes back as stored, not trimmed.
    EXPECT_EQ(rs[QStringLiteral("TEAMNAME")].text(), QStringLiteral("Owls  "));
    // Players.TeamID comes before Teams.TeamID in the join.
    EXPECT_EQ(rs.field(1).name(), QStringLiteral("TeamID"));
    EXPECT_EQ(rs[QStringLiteral("Fatigue")].text(), QStringLiteral("59.9"));
    EXPECT_EQ(rs[QStringLiteral("Rating")].toDouble(), 51.5);
    rs.moveNext();
    // The column is a floating-point one, so SQLite stores the inserted 100 as 100.0; its text
    // must still be "100", without a decimal part.
    EXPECT_EQ(rs[QStringLiteral("Fatigue")].text(), QStringLiteral("100"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // The rows stay on the client and can be walked again.
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("PlayerID")].toInt16(), 70);
    EXPECT_EQ(rs.recordCount(), 2);
}

// Player 70 has NULL for College and player 71 an empty string, so ordering by PlayerID puts the
// NULL row first.
TEST_F(SqliteRecordSet, NullIsToldApartFromZeroAndEmptyText)
{
    RecordSet rs;
    rs.open(QStringLiteral("Select College from Players ORDER BY PlayerID"), &conn);
    rs.moveFirst();
    EXPECT_TRUE(rs[QStringLiteral("College")].isNull());
    // A try block, unlike EXPECT_THROW, lets the test look at the error's number. ADD_FAILURE does
    // not throw, so the test goes on if the read wrongly succeeds.
    try {
        (void)rs[QStringLiteral("College")].text();
        ADD_FAILURE() << "NULL read as text";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidUseOfNull);
    }
    rs.moveNext();
    EXPECT_FALSE(rs[QStringLiteral("College")].isNull());
    // QString() equals an empty string in Qt, so this line alone would not tell NULL from ''; the
    // isNull check above it does.
    EXPECT_EQ(rs[QStringLiteral("College")].text(), QString());
}

TEST_F(SqliteRecordSet, ErrorsCarryANumberAndADescription)
{
    RecordSet rs;
    // A select that finds nothing opens without an error and is at its end at once; it is
    // moveFirst that throws.
    rs.open(QStringLiteral("Select * from Players where TeamID = 99"), &conn);
    EXPECT_TRUE(rs.eof());
    try {
        rs.moveFirst();
        ADD_FAILURE() << "moved to the first row of an empty result";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::NoCurrentRow);
        EXPECT_FALSE(e.description().isEmpty());
    }
    // The same RecordSet is opened again on the next line, so a failed open must leave it usable.
    EXPECT_THROW(rs.open(QStringLiteral("Select * from NoSuchTable"), &conn), RuntimeError);
    rs.open(QStringLiteral("Select * from Players"), &conn);
    rs.moveFirst();
    // The lookup by name itself throws, before a conversion such as text() is asked for.
    EXPECT_THROW((void)rs[QStringLiteral("NoSuchColumn")], RuntimeError);
}

TEST_F(SqliteRecordSet, ASelectKeptPreparedGivesWhatItGaveFresh)
{
    // The same names, values and value types on every run of a select, kept
    // or fresh, with or without bound values, whatever the column holds.
    runStatements(path, {
        QStringLiteral("CREATE TABLE Mixed (\"Quoted Name\" INTEGER, Amount REAL, Note TEXT, Raw BLOB, Loose)"),
        QStringLiteral("INSERT INTO Mixed VALUES (9000000000, 0.1, 'Zo\u00eb', x'00ff', 3)"),
        QStringLiteral("INSERT INTO Mixed VALUES (NULL, NULL, NULL, NULL, 'text')"),
        QStringLiteral("INSERT INTO Mixed VALUES (-1, 2.5e300, '', x'', 1.5)"),
    });
    // Seven columns: five stored ones and two computed ones, the last without an alias. The window
    // form of count and avg keeps all three rows, where a plain aggregate would fold them into
    // one.
    const QString select = QStringLiteral("Select \"Quoted Name\", Amount, Note, Raw, Loose, count(*) over () AS n, "
                                          "avg(Amount) over () from Mixed");
    // Flattens a result into strings, so that two runs compare in one step: first the name of the
    // first column, then "type value" for each field, row by row. A NULL shows its type too, so a
    // run that gave another type for it would differ.
    const auto read = [this, &select](const QString& where, const QVariantList& values) {
        RecordSet rs;
        rs.open(select + where, &conn, values);
        EXPECT_EQ(rs.rowsAffected(), 0);
        QStringList out{QStringList(rs.fieldCount() > 0 ? rs.fieldName(0) : QString())};
        // There is no moveFirst here: a freshly opened result already stands on its first row.
        for (; !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant& v = rs.field(i).value();
                out << QString::fromLatin1(v.metaType().name()) + QLatin1Char(' ') + (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
        return out;
    };
    const QStringList first = read(QStringLiteral(" ORDER BY rowid"), {});
    // One column name and then 3 rows of 7 fields make 22 entries. Row one takes indexes 1 to 7
    // and row two starts at 8, so first[8] is the NULL in the "Quoted Name" column.
    ASSERT_EQ(first.size(), 1 + 3 * 7);
    EXPECT_EQ(first[0], QStringLiteral("Quoted Name"));
    // 9000000000 does not fit in 32 bits, so the value has to come through as a 64-bit integer.
    EXPECT_EQ(first[1], QStringLiteral("qlonglong 9000000000"));
    EXPECT_EQ(first[3], QStringLiteral("QString Zo\u00eb"));
    EXPECT_EQ(first[8], QStringLiteral("QString NULL"));
    for (int pass = 0; pass < 2; ++pass) { // the second pass finds the statements kept prepared
        EXPECT_EQ(read(QStringLiteral(" ORDER BY rowid"), {}), first);
        // Both conditions hold for each row, so the bound select must give exactly what the
        // unbound one gave.
        EXPECT_EQ(read(QStringLiteral(" WHERE 1 = ? AND 'a' = ? ORDER BY rowid"), {1, QStringLiteral("a")}), first);
        // In SQLite a blob never equals a text value. Were the byte array bound as text, the
        // condition would fail for all rows and only the column name would be left in the list.
        EXPECT_EQ(read(QStringLiteral(" WHERE ? = x'01' ORDER BY rowid"), {QByteArray("\x01", 1)}), first);
    }
    // A select that cannot run fails with the driver's words.
    RecordSet rs;
    try {
        rs.open(QStringLiteral("Select NoSuchColumn from Mixed"), &conn);
        ADD_FAILURE() << "an unknown column was read";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("no such column"))) << e.description().toStdString();
    }
    // A failed open leaves the record set closed.
    EXPECT_FALSE(rs.isOpen());
}

TEST_F(SqliteRecordSet, AKeptStatementTakesEachRunsOwnValues)
{
    // Each value, NULLs among them, reaches a kept statement as it reaches a
    // fresh one on a connection of its own.
    const QVariantList values = {QVariant(7), QVariant(), QVariant(std::int16_t(-3)), QVariant(qlonglong(9000000000)),
                                 QVariant(QString()), QVariant(51.5), QVariant(QStringLiteral("Owls  ")),
                                 QVariant(QStringLiteral("")), QVariant(QByteArray("x"))};
    // The value read back might look right although it was stored as another type; typeof shows
    // whether SQLite received an integer, real, text, blob or null.
    const QString sql = QStringLiteral("Select ? AS v, typeof(?) AS t");
    for (const QVariant& value : values) {
        // The name is asked for only when the value is valid, because an invalid QVariant has no
        // type name, and adding a null pointer to a std::string is undefined.
        SCOPED_TRACE(value.toString().toStdString() + " " + (value.isValid() ? value.metaType().name() : "invalid"));
        Connection fresh;
        fresh.setConnectionString(sqliteConnectionString(path));
        fresh.open();
        RecordSet kept;
        RecordSet once;
        // conn runs the same text in each round of the loop, so from the second round on its
        // statement can be a kept one, while the connection named fresh is new in each round.
        kept.open(sql, &conn, {value, value});
        once.open(sql, &fresh, {value, value});
        kept.moveFirst();
        once.moveFirst();
        EXPECT_EQ(kept[QStringLiteral("t")].text(), once[QStringLiteral("t")].text());
        EXPECT_EQ(kept[QStringLiteral("v")].value(), once[QStringLiteral("v")].value());
        // Compared on its own because a null QString and an empty one count as equal, so the value
        // comparison above could miss a NULL that became ''.
        EXPECT_EQ(kept[QStringLiteral("v")].isNull(), once[QStringLiteral("v")].isNull());
    }
    RecordSet rs;
    // Going back to 70 after 71 shows up a statement that would hold on to the values or the row
    // of the run before.
    for (const int id : {70, 71, 70}) {
        rs.open(QStringLiteral("Select PlayerName from Players where PlayerID = ?"), &conn, {id});
        rs.moveFirst();
        EXPECT_EQ(rs[QStringLiteral("PlayerName")].text(), id == 70 ? QStringLiteral("Ado Benn") : QStringLiteral("Ilo Marr"));
    }
}

TEST_F(SqliteRecordSet, ABoundActionStatementCountsItsRowsAndAFailureChangesNothing)
{
    // NOT NULL and UNIQUE give an insert two different ways to fail as it runs: a missing number
    // and a repeated one.
    runStatements(path, {QStringLiteral("CREATE TABLE Marks (MarkID INTEGER NOT NULL UNIQUE, Note TEXT)")});
    const QString insert = QStringLiteral("INSERT INTO Marks VALUES (?, ?)");
    const QString rename = QStringLiteral("Update Marks set Note = ? WHERE MarkID > ?");
    RecordSet rs;
    rs.open(insert, &conn, {1, QStringLiteral("a")});
    EXPECT_EQ(rs.rowsAffected(), 1);
    rs.open(insert, &conn, {2, QStringLiteral("b")});
    EXPECT_EQ(rs.rowsAffected(), 1);
    // With marks 1 and 2 in the table, "MarkID > 0" changes both rows and "MarkID > 1" below only
    // the second, so a count carried over from the earlier run would show.
    rs.open(rename, &conn, {QStringLiteral("c"), 0});
    EXPECT_EQ(rs.rowsAffected(), 2);
    rs.open(rename, &conn, {QStringLiteral("d"), 1});
    EXPECT_EQ(rs.rowsAffected(), 1);

    // Gives "number description" for a failed run, so one string comparison covers both parts of
    // the error, and "no failure" for a run that went through.
    const auto failure = [](const QString& sql, Connection& c, const QVariantList& values) {
        RecordSet failed;
        try {
            failed.open(sql, &c, values);
        } catch (const RuntimeError& e) {
            EXPECT_FALSE(failed.isOpen());
            return QString::number(e.number()) + QLatin1Char(' ') + e.description();
        }
        return QStringLiteral("no failure");
    };
    // The kept statement fails in the words a fresh one gives, and after
    // its failure it fails the same way.
    Connection fresh;
    fresh.setConnectionString(sqliteConnectionString(path));
    fresh.open();
    const QString once = failure(insert, fresh, {1, QStringLiteral("again")});
    // Makes sure the sample really is the constraint's error; otherwise the comparisons below
    // could match on two runs that both succeeded.
    EXPECT_TRUE(once.contains(QStringLiteral("UNIQUE"))) << once.toStdString();
    EXPECT_EQ(failure(insert, conn, {1, QStringLiteral("again")}), once);
    EXPECT_EQ(failure(insert, conn, {2, QStringLiteral("again")}), failure(insert, fresh, {2, QStringLiteral("again")}));
    EXPECT_EQ(failure(insert, conn, {QVariant(), QStringLiteral("x")}), failure(insert, fresh, {QVariant(), QStringLiteral("x")}));
    // The failed runs changed nothing, and the statement runs again.
    rs.open(QStringLiteral("Select count(*) AS n from Marks"), &conn);
    rs.moveFirst();
    // Only the inserts of 1 and 2 count; the three refused ones on each connection left no row.
    EXPECT_EQ(rs[QStringLiteral("n")].text(), QStringLiteral("2"));
    rs.open(insert, &conn, {3, QStringLiteral("e")});
    EXPECT_EQ(rs.rowsAffected(), 1);
}

namespace {

// Counts how often statements whose text holds the given words start to run
// on an SQLite connection.
class RunCounter {
public:
    // The connection must already be open, since the handle comes from its driver, and it must
    // outlive the counter, whose destructor uses that handle again. SQLite keeps one trace
    // callback for a connection, so a second counter on the same one would replace the first.
    RunCounter(Connection& c, QString words) : words_(std::move(words))
    {
        const QVariant v = c.database().driver()->handle();
        // The variant stores the pointer itself, so constData points to a sqlite3* and is read
        // through once. The type name is checked first because the cast would accept another
        // driver's handle without complaint; handle_ then stays null and attached() says so.
        handle_ = qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(v.constData()) : nullptr;
        if (handle_)
            sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &RunCounter::traced, this);
    }
    ~RunCounter()
    {
        // SQLite holds a raw pointer to this object and would go on calling traced with it, so the
        // callback has to come off before the object is gone.
        if (handle_)
            sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
    }
    // A copy would have another address than the one registered with SQLite, and its destructor
    // would switch off the trace of the first.
    RunCounter(const RunCounter&) = delete;
    RunCounter& operator=(const RunCounter&) = delete;

    bool attached() const { return handle_ != nullptr; }
    int runs() const { return runs_; }

private:
    static int traced(unsigned, void* self, void* stmt, void*)
    {
        auto* counter = static_cast<RunCounter*>(self);
        // sqlite3_sql gives the text as it was prepared, with its ? marks, so the match does not
        // depend on the bound values.
        if (QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))).contains(counter->words_))
            ++counter->runs_;
        return 0;
    }

    QString words_;
    sqlite3* handle_ = nullptr;
    int runs_ = 0;
};

} // namespace

// A statement that fails as it runs is never run again, inside a transaction
// or outside: a failure that ended the transaction must not be followed by a
// run outside it, and a busy file would keep the operator waiting twice.
TEST_F(SqliteRecordSet, AStatementThatFailsAsItRunsIsNeverRunASecondTime)
{
    // The smallest 64-bit integer has no positive counterpart, as the largest is
    // 9223372036854775807. SQLite therefore prepares the statement without trouble and fails with
    // "integer overflow" only as it runs. The SQL texts below must contain these exact words, or
    // the counter would miss them.
    const QString overflow = QStringLiteral("abs(-9223372036854775808)");
    const struct {
        const char* what;
        QString sql;
        QVariantList values;
    } cases[] = {
        {"select", QStringLiteral("Select PlayerName, abs(-9223372036854775808) AS n from Players"), {}},
        {"select with a value", QStringLiteral("Select PlayerName, abs(-9223372036854775808) AS n from Players where PlayerID = ?"), {70}},
        {"update", QStringLiteral("Update Players set Fatigue = abs(-9223372036854775808) where PlayerID = 70"), {}},
        {"update with a value", QStringLiteral("Update Players set Fatigue = abs(-9223372036854775808) where PlayerID = ?"), {70}},
    };
    for (const bool inTransaction : {true, false}) {
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (inTransaction ? " in a transaction" : ""));
            if (inTransaction)
                conn.beginTransaction();
            // Made anew for each case, so the count starts at zero and the callback comes off at
            // the end of the round.
            RunCounter counter(conn, overflow);
            ASSERT_TRUE(counter.attached());
            for (int attempt = 1; attempt <= 2; ++attempt) { // the second attempt finds nothing kept
                RecordSet rs;
                try {
                    rs.open(k.sql, &conn, k.values);
                    ADD_FAILURE() << "the statement ran";
                } catch (const RuntimeError& e) {
                    EXPECT_TRUE(e.description().contains(QStringLiteral("integer overflow"))) << e.description().toStdString();
                }
                EXPECT_FALSE(rs.isOpen());
                // One start for each open: after the first attempt the count is 1, after the
                // second 2. A hidden retry inside open would already give 2 after the first.
                EXPECT_EQ(counter.runs(), attempt);
            }
            // The failure neither ends the transaction that was open nor leaves one behind where
            // there was none.
            EXPECT_EQ(conn.inTransaction(), inTransaction);
            // Also called in the rounds without a transaction, where it has nothing to undo and
            // must not throw.
            conn.rollbackTransaction();
        }
    }
    RecordSet rs;
    rs.open(QStringLiteral("Select Fatigue from Players where PlayerID = 70"), &conn);
    rs.moveFirst();
    // Still the value from SetUp: none of the failed updates reached the row.
    EXPECT_EQ(rs[QStringLiteral("Fatigue")].text(), QStringLiteral("59.9"));
}

TEST_F(SqliteRecordSet, TextValuesGoAsBoundParametersAndActionStatementsRunToo)
{
    RecordSet rs;
    // Pasted into the SQL, the quote would end the literal and the rest would run as a statement.
    // Bound as a value, it has to come back letter for letter.
    const QString hostile = QStringLiteral("O'Neil'); DROP TABLE Players; --");
    rs.open(QStringLiteral("Update Players set PlayerName = ? where PlayerID = 70"), &conn, {hostile});
    EXPECT_EQ(rs.rowsAffected(), 1);
    rs.open(QStringLiteral("Select PlayerName from Players where PlayerID = 70"), &conn);
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("PlayerName")].text(), hostile);
}

TEST(Connection, StringIsBuiltFromTheSettingsAndReadBack)
{
    testing_support::TempSettings settings;
    settings.setRaw(QStringLiteral("Database/Server"), QStringLiteral("league-db"));
    settings.setRaw(QStringLiteral("Database/Database"), QStringLiteral("Karvellon"));
    settings.setRaw(QStringLiteral("Database/Login"), QStringLiteral("operator"));
    settings.setRaw(QStringLiteral("Database/Password"), QStringLiteral("s3cret"));
    QFile::setPermissions(settings.iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SetConnectionString();
    // The settings name no port, yet the built string carries 1433 after the comma;
    // parseConnectionString splits "league-db,1433" into host and port again.
    EXPECT_EQ(Module1.ConnectionString,
              QStringLiteral("PROVIDER=sqloledb;Server=league-db,1433;Database=Karvellon;User Id=operator;Password=s3cret;"));
    const ConnectionParts parts = parseConnectionString(Module1.ConnectionString);
    EXPECT_EQ(parts.provider, QStringLiteral("sqloledb"));
    EXPECT_EQ(parts.host, QStringLiteral("league-db"));
    EXPECT_EQ(parts.port, 1433);
    EXPECT_EQ(parts.login, QStringLiteral("operator"));
    EXPECT_EQ(parts.password, QStringLiteral("s3cret"));
    // Module1 is shared by the whole test program, so the string is emptied for the tests that run
    // after this one.
    Module1.ConnectionString.clear();
}

TEST(Connection, FailureToOpenNeverShowsThePassword)
{
    Connection c;
    c.setConnectionString(QStringLiteral("PROVIDER=nosuch;Server=x,1433;Database=d;User Id=u;Password=hunter2;"));
    try {
        c.open();
        ADD_FAILURE() << "opened an unknown provider";
    } catch (const RuntimeError& e) {
        EXPECT_FALSE(e.description().contains(QStringLiteral("hunter2")));
    }
}

// The program opens a league file that is there and never makes one: at a
// missing file (or folder) the open says so and leaves nothing behind. Names
// that a file URI would read otherwise are opened as they are.
TEST(Connection, OpensOnlyALeagueFileThatIsThereWhateverItsName)
{
    QTemporaryDir dir;
    // In a file URI "#" would start a fragment, "?" a query, and "%41" would read as "A"; each
    // would lead to a file of another name. The third name lies in a folder that does not exist.
    for (const QString& name : {QStringLiteral("league.sqlite"), QStringLiteral("odd #1 ?x=%41&y 'Zo\u00eb'.sqlite"),
                                QStringLiteral("no folder/league.sqlite")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.path() + QLatin1Char('/') + name;
        Connection c;
        c.setConnectionString(sqliteConnectionString(path));
        try {
            c.open();
            ADD_FAILURE() << "a missing file was opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::FileError);
            EXPECT_EQ(e.description(), QStringLiteral("The league database file is missing: ") + path);
        }
        EXPECT_FALSE(c.isOpen());
        // SQLite by default creates a file it cannot find, so the refusal alone is not enough: the
        // path must still be empty afterwards.
        EXPECT_FALSE(QFileInfo::exists(path));
        // SQLite makes no folders, so the file for this name cannot be created and the second half
        // of the round does not apply.
        if (name.contains(QLatin1Char('/')))
            continue;
        runStatements(path, {QStringLiteral("CREATE TABLE Leagues (LeagueID INTEGER)"),
                             QStringLiteral("INSERT INTO Leagues VALUES (4)")});
        // The same Connection opens after its earlier failure, with the connection string it was
        // given before.
        c.open();
        RecordSet rs;
        rs.open(QStringLiteral("Select LeagueID from Leagues"), &c);
        rs.moveFirst();
        EXPECT_EQ(rs[QStringLiteral("LeagueID")].toInt16(), 4);
    }
    // Two of the three names were created, so exactly two entries remain; a third would be a file
    // under a misread name, a leftover, or the folder that should not have been made.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}
