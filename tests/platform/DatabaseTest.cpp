/*
 * Exercises RecordSet and Connection on a temporary SQLite file, then the building and parsing of
 * the connection string. The record set tests share a fixture that writes two small tables and
 * opens one connection on them. Several of them run a statement in two forms, one with an extra
 * blob parameter that sends it through Qt's driver, and require both forms to agree on values,
 * types, counts and errors. The connection string tests need no database: they work on temporary
 * settings and on a provider that does not exist.
 */
#include "platform/Database.h"
#include "platform/Errors.h"
#include "shared/Module1.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::runStatements;
using testing_support::sqliteConnectionString;

namespace {

// GoogleTest builds a new fixture object for each test, so each one has its own folder, file and
// connection, and changes made by one test do not reach the next.
class SqliteRecordSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + QStringLiteral("/t.sqlite");
        // The tests lean on these exact values: the trailing spaces in 'Owls  ', the NULL college
        // of player 70 against the empty one of player 71, and a whole number (100) beside a
        // fraction (59.9) in Fatigue.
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

    // Members are destroyed in reverse order, so conn goes before dir removes the folder that
    // holds its file.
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
    // Trailing spaces in the stored text are kept, not trimmed.
    EXPECT_EQ(rs[QStringLiteral("TEAMNAME")].text(), QStringLiteral("Owls  "));
    // Players.TeamID comes before Teams.TeamID in the join.
    EXPECT_EQ(rs.field(1).name(), QStringLiteral("TeamID"));
    EXPECT_EQ(rs[QStringLiteral("Fatigue")].text(), QStringLiteral("59.9"));
    EXPECT_EQ(rs[QStringLiteral("Rating")].toDouble(), 51.5);
    rs.moveNext();
    // A whole number in a floating-point column reads as "100", with no decimal part.
    EXPECT_EQ(rs[QStringLiteral("Fatigue")].text(), QStringLiteral("100"));
    // There are two rows, so this second step goes past the last one and sets eof.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // The rows stay on the client and can be walked again.
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("PlayerID")].toInt16(), 70);
    // The count covers the whole result and does not depend on the current row.
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(SqliteRecordSet, NullIsToldApartFromZeroAndEmptyText)
{
    RecordSet rs;
    rs.open(QStringLiteral("Select College from Players ORDER BY PlayerID"), &conn);
    rs.moveFirst();
    EXPECT_TRUE(rs[QStringLiteral("College")].isNull());
    // Reading NULL as text must throw instead of giving an empty string, or callers could not tell
    // player 70 from player 71.
    try {
        (void)rs[QStringLiteral("College")].text();
        ADD_FAILURE() << "NULL read as text";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidUseOfNull);
    }
    rs.moveNext();
    EXPECT_FALSE(rs[QStringLiteral("College")].isNull());
    EXPECT_EQ(rs[QStringLiteral("College")].text(), QString());
}

TEST_F(SqliteRecordSet, ErrorsCarryANumberAndADescription)
{
    RecordSet rs;
    rs.open(QStringLiteral("Select * from Players where TeamID = 99"), &conn);
    // A select that matches nothing opens normally and is at eof at once; the error comes only
    // from moving to a row that is not there.
    EXPECT_TRUE(rs.eof());
    try {
        rs.moveFirst();
        ADD_FAILURE() << "moved to the first row of an empty result";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::NoCurrentRow);
        EXPECT_FALSE(e.description().isEmpty());
    }
    // The same record set is opened again after this failure, so a failed open must leave it
    // usable.
    EXPECT_THROW(rs.open(QStringLiteral("Select * from NoSuchTable"), &conn), RuntimeError);
    rs.open(QStringLiteral("Select * from Players"), &conn);
    rs.moveFirst();
    // The lookup by name throws by itself, before any value is read.
    EXPECT_THROW((void)rs[QStringLiteral("NoSuchColumn")], RuntimeError);
}

TEST_F(SqliteRecordSet, ASelectReadStraightFromSqliteGivesWhatQtsDriverGives)
{
    // Selects are read straight from SQLite, with or without bound values; a
    // bound blob is left to Qt's driver, so the third read shows what Qt's
    // own path gives. All must give the same names, values and value types,
    // whatever the column holds.
    runStatements(path, {
        QStringLiteral("CREATE TABLE Mixed (\"Quoted Name\" INTEGER, Amount REAL, Note TEXT, Raw BLOB, Loose)"),
        QStringLiteral("INSERT INTO Mixed VALUES (9000000000, 0.1, 'Zo\u00eb', x'00ff', 3)"),
        QStringLiteral("INSERT INTO Mixed VALUES (NULL, NULL, NULL, NULL, 'text')"),
        QStringLiteral("INSERT INTO Mixed VALUES (-1, 2.5e300, '', x'', 1.5)"),
    });
    // The window functions run after the WHERE clause, so n is 3 on each row only if the added
    // conditions keep all rows. The last column has no alias, which also puts the name SQLite
    // makes up for it to the test. In the table, 9000000000 does not fit in 32 bits, and Loose has
    // no declared type and holds an integer, a text and a real in turn.
    const QString select = QStringLiteral("Select \"Quoted Name\", Amount, Note, Raw, Loose, count(*) over () AS n, "
                                          "avg(Amount) over () from Mixed");
    for (int pass = 0; pass < 2; ++pass) { // the second pass finds the statements kept prepared
        RecordSet qt;
        // The bound byte equals x'01', so the condition is true for each row and serves only to
        // bring in a blob.
        qt.open(select + QStringLiteral(" WHERE ? = x'01' ORDER BY rowid"), &conn, {QByteArray("\x01", 1)});
        ASSERT_EQ(qt.recordCount(), 3);
        EXPECT_EQ(qt.fieldName(0), QStringLiteral("Quoted Name"));
        RecordSet plain;
        RecordSet bound;
        plain.open(select + QStringLiteral(" ORDER BY rowid"), &conn);
        // Both conditions are true with these values, so this read returns the same three rows as
        // the others.
        bound.open(select + QStringLiteral(" WHERE 1 = ? AND 'a' = ? ORDER BY rowid"), &conn, {1, QStringLiteral("a")});
        for (RecordSet* read : {&plain, &bound}) {
            ASSERT_EQ(read->fieldCount(), qt.fieldCount());
            for (int i = 0; i < qt.fieldCount(); ++i)
                EXPECT_EQ(read->fieldName(i), qt.fieldName(i));
            ASSERT_EQ(read->recordCount(), 3);
            read->moveFirst();
            // Both results are walked in step. ORDER BY rowid gives them the same order, and the
            // count asserted above keeps the inner one from running out first.
            for (qt.moveFirst(); !qt.eof(); qt.moveNext(), read->moveNext()) {
                for (int i = 0; i < qt.fieldCount(); ++i) {
                    const QVariant& a = read->field(i).value();
                    const QVariant& b = qt.field(i).value();
                    // QVariant equality may convert between numeric types, so an integer could
                    // equal a double; the type is therefore compared on its own.
                    EXPECT_EQ(a.metaType(), b.metaType()) << i;
                    EXPECT_EQ(a.isNull(), b.isNull()) << i;
                    EXPECT_EQ(a, b) << i;
                }
            }
            // Returned rows do not count as affected rows.
            EXPECT_EQ(read->rowsAffected(), 0);
        }
    }
    // A select that cannot run still fails with the driver's words.
    RecordSet rs;
    try {
        rs.open(QStringLiteral("Select NoSuchColumn from Mixed"), &conn);
        ADD_FAILURE() << "an unknown column was read";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("no such column"))) << e.description().toStdString();
    }
    // The failed open must not leave the record set looking open.
    EXPECT_FALSE(rs.isOpen());
}

// typeof(?) tells which storage class SQLite received, so a number bound as text would show even
// if its value looked right. The last three values are different kinds of nothing: a null string,
// an empty string and an invalid variant.
TEST_F(SqliteRecordSet, EveryKindOfBoundValueSelectsWhatQtsDriverSelects)
{
    // Each value bound straight into SQLite must reach the statement as Qt's
    // driver binds it; the bound blob leaves the second read to Qt.
    const QVariantList values = {QVariant(7), QVariant(std::int16_t(-3)), QVariant(qlonglong(9000000000)),
                                 QVariant(51.5), QVariant(QStringLiteral("Owls  ")), QVariant(QString()),
                                 QVariant(QStringLiteral("")), QVariant()};
    for (const QVariant& value : values) {
        // An invalid variant has no type name to append, so a word takes its place.
        SCOPED_TRACE(value.toString().toStdString() + " " + (value.isValid() ? value.metaType().name() : "invalid"));
        RecordSet direct;
        RecordSet qt;
        direct.open(QStringLiteral("Select ? AS v, typeof(?) AS t"), &conn, {value, value});
        qt.open(QStringLiteral("Select ? AS v, typeof(?) AS t, ? AS b"), &conn, {value, value, QByteArray("x")});
        direct.moveFirst();
        qt.moveFirst();
        EXPECT_EQ(direct[QStringLiteral("t")].text(), qt[QStringLiteral("t")].text());
        EXPECT_EQ(direct[QStringLiteral("v")].value(), qt[QStringLiteral("v")].value());
        EXPECT_EQ(direct[QStringLiteral("v")].isNull(), qt[QStringLiteral("v")].isNull());
    }
    // The kept statement takes new values each time it runs.
    RecordSet rs;
    // Going back to 70 after 71 shows that no earlier value stays bound.
    for (const int id : {70, 71, 70}) {
        rs.open(QStringLiteral("Select PlayerName from Players where PlayerID = ?"), &conn, {id});
        rs.moveFirst();
        EXPECT_EQ(rs[QStringLiteral("PlayerName")].text(), id == 70 ? QStringLiteral("Ado Benn") : QStringLiteral("Ilo Marr"));
    }
}

// MarkID is both NOT NULL and UNIQUE, which gives two different constraint failures to compare
// further down.
TEST_F(SqliteRecordSet, ABoundActionStatementCountsAndFailsAsQtsDriverHasIt)
{
    // Bound action statements run straight in SQLite; a bound blob leaves
    // the statement to Qt's driver, which shows what the operator read before.
    runStatements(path, {QStringLiteral("CREATE TABLE Marks (MarkID INTEGER NOT NULL UNIQUE, Note TEXT, Raw BLOB)")});
    RecordSet direct;
    RecordSet qt;
    direct.open(QStringLiteral("INSERT INTO Marks VALUES (?, ?, NULL)"), &conn, {1, QStringLiteral("a")});
    qt.open(QStringLiteral("INSERT INTO Marks VALUES (?, ?, ?)"), &conn, {2, QStringLiteral("b"), QByteArray("x")});
    EXPECT_EQ(direct.rowsAffected(), 1);
    EXPECT_EQ(qt.rowsAffected(), 1);
    // MarkID > 0 matches rows 1 and 2. The same SQL with 1 then matches row 2 alone, so the count
    // must belong to the latest run and not to the one before.
    direct.open(QStringLiteral("Update Marks set Note = ? WHERE MarkID > ?"), &conn, {QStringLiteral("c"), 0});
    EXPECT_EQ(direct.rowsAffected(), 2);
    direct.open(QStringLiteral("Update Marks set Note = ? WHERE MarkID > ?"), &conn, {QStringLiteral("d"), 1});
    EXPECT_EQ(direct.rowsAffected(), 1);

    // Joins the error number and the description into one string, so a single comparison covers
    // both. It also checks that the failed record set is closed.
    const auto failure = [this](const QString& sql, const QVariantList& values) {
        RecordSet rs;
        try {
            rs.open(sql, &conn, values);
        } catch (const RuntimeError& e) {
            EXPECT_FALSE(rs.isOpen());
            return QString::number(e.number()) + QLatin1Char(' ') + e.description();
        }
        return QStringLiteral("no failure");
    };
    // MarkID 1 was inserted above, so both forms break the UNIQUE rule.
    const QString ours = failure(QStringLiteral("INSERT INTO Marks VALUES (?, ?, NULL)"), {1, QStringLiteral("again")});
    const QString qts = failure(QStringLiteral("INSERT INTO Marks VALUES (?, ?, ?)"), {1, QStringLiteral("again"), QByteArray("x")});
    EXPECT_TRUE(ours.contains(QStringLiteral("UNIQUE"))) << ours.toStdString();
    EXPECT_EQ(ours, qts);
    // The invalid variant is bound as NULL, which breaks the NOT NULL rule instead.
    EXPECT_EQ(failure(QStringLiteral("INSERT INTO Marks VALUES (?, ?, NULL)"), {QVariant(), QStringLiteral("x")}),
              failure(QStringLiteral("INSERT INTO Marks VALUES (?, ?, ?)"), {QVariant(), QStringLiteral("x"), QByteArray("x")}));
    // The failed statement changed nothing, and the kept one runs again.
    direct.open(QStringLiteral("Select count(*) AS n from Marks"), &conn);
    // Only MarkID 1 and 2 are there: none of the four failed inserts left a row.
    direct.moveFirst();
    EXPECT_EQ(direct[QStringLiteral("n")].text(), QStringLiteral("2"));
    // This is the same SQL text that has just failed twice; it must start afresh and accept new
    // values.
    direct.open(QStringLiteral("INSERT INTO Marks VALUES (?, ?, NULL)"), &conn, {3, QStringLiteral("e")});
    EXPECT_EQ(direct.rowsAffected(), 1);
}

TEST_F(SqliteRecordSet, TextValuesGoAsBoundParametersAndActionStatementsRunToo)
{
    RecordSet rs;
    // Pasted into the SQL, the quote would end the literal and the rest would run as statements.
    // As a bound value it must come back character for character.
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
    // Settings refuses a password from a file that others can read, so the permissions are
    // narrowed before the string is built.
    QFile::setPermissions(settings.iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SetConnectionString();
    // Provider and port were not set above; sqloledb and 1433 are the defaults.
    EXPECT_EQ(Module1.ConnectionString,
              QStringLiteral("PROVIDER=sqloledb;Server=league-db,1433;Database=Karvellon;User Id=operator;Password=s3cret;"));
    const ConnectionParts parts = parseConnectionString(Module1.ConnectionString);
    EXPECT_EQ(parts.provider, QStringLiteral("sqloledb"));
    // Server=league-db,1433 is split at the comma into host and port.
    EXPECT_EQ(parts.host, QStringLiteral("league-db"));
    EXPECT_EQ(parts.port, 1433);
    EXPECT_EQ(parts.login, QStringLiteral("operator"));
    EXPECT_EQ(parts.password, QStringLiteral("s3cret"));
    // Module1 outlives the test, so the string is cleared to keep these settings out of later
    // tests.
    Module1.ConnectionString.clear();
}

TEST(Connection, FailureToOpenNeverShowsThePassword)
{
    Connection c;
    // The unknown provider makes the open fail while a password is present in the string, which is
    // when a message quoting the string would show it.
    c.setConnectionString(QStringLiteral("PROVIDER=nosuch;Server=x,1433;Database=d;User Id=u;Password=hunter2;"));
    try {
        c.open();
        ADD_FAILURE() << "opened an unknown provider";
    } catch (const RuntimeError& e) {
        EXPECT_FALSE(e.description().contains(QStringLiteral("hunter2")));
    }
}
