/*
 * Runs the same Connection and RecordSet checks on each database backend the test support offers,
 * to show that callers see the same results and errors whatever the server. Tests that only read
 * share the league the fixture opens on conn; tests that write take a copy from freshLeague and
 * open a connection of their own on it. Such a copy can also be read and changed through db rather
 * than through the connection under test, which shows what was really committed and lets a table
 * change behind a kept statement. StatementFault provokes failures on demand.
 */
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/Errors.h"

#include "db/LeagueDump.h"
#include "support/Backends.h"

using namespace platform;

namespace {

// conn is for reading only: league() is not made for a single test, so a test that changes rows
// should use freshLeague instead.
class RecordSetOnBackend : public testing_support::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip in the base SetUp only returns from that function, so control still comes back
        // here; without the check the fixture would try to open a backend that is not to be used.
        if (!IsSkipped())
            league().open(conn);
    }
    Connection conn;
};

} // namespace

TEST_P(RecordSetOnBackend, JoinsAreReadByNameWhateverCaseTheServerReturns)
{
    RecordSet rs;
    // All three tables have a TeamID, and the join makes them equal, so the lookup of "teamid"
    // below gives 5 whichever of them it finds.
    rs.open(QStringLiteral("Select * from Players p, Teams t, Owners o where p.TeamID=t.TeamID and p.TeamID=o.TeamID and "
                           "p.TeamID = 5 ORDER BY PlayerCurrPos, PlayerID"),
            &conn);
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("TeamName")].text(), QStringLiteral("Gulls  "));
    EXPECT_EQ(rs[QStringLiteral("teamid")].toInt16(), 5);
    EXPECT_EQ(rs[QStringLiteral("PlayerCurrPos")].toInt16(), 1);
    EXPECT_FALSE(rs[QStringLiteral("PlayerName")].text().isEmpty());
    EXPECT_GE(rs.recordCount(), 12);
    // Ratings are numbers the screens keep as text, with "." whatever the server.
    const double rating = platform::toDouble(rs[QStringLiteral("PlayerShotRating")].text());
    EXPECT_TRUE(rating > 0 && rating < 100) << rating;
    EXPECT_GT(rs[QStringLiteral("Fatigue")].toDouble(), 0.0);
}

TEST_P(RecordSetOnBackend, NullsAndErrorsAreTheSameOnEveryBackend)
{
    RecordSet rs;
    rs.open(QStringLiteral("Select College from Players where College IS NULL"), &conn);
    // Fatal, because without a row the moveFirst below would throw an error that says nothing
    // about the missing demo data.
    ASSERT_FALSE(rs.eof()) << "the demo league has players without a college";
    rs.moveFirst();
    EXPECT_TRUE(rs[QStringLiteral("College")].isNull());
    EXPECT_THROW((void)rs[QStringLiteral("College")].text(), RuntimeError);

    // No team has this number, so the select succeeds with no rows and the error has to come from
    // moveFirst.
    rs.open(QStringLiteral("Select * from Players where TeamID = 32000"), &conn);
    try {
        rs.moveFirst();
        ADD_FAILURE() << "an empty result had a first row";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::NoCurrentRow);
    }
    try {
        rs.open(QStringLiteral("Select * from NoSuchTable"), &conn);
        ADD_FAILURE() << "a missing table was not reported";
    } catch (const RuntimeError& e) {
        // Each server words a missing table in its own way, so only the presence of a description
        // is checked.
        EXPECT_FALSE(e.description().isEmpty());
    }
}

TEST_P(RecordSetOnBackend, TextGoesAsABoundParameter)
{
    auto db = freshLeague();
    Connection c;
    db->open(c);
    const QString hostile = QStringLiteral("Bob'); DELETE FROM Players; --");
    RecordSet rs;
    // min(PlayerID) picks exactly one existing player without the test having to know a number.
    rs.open(QStringLiteral("Update Players set PlayerName = ? where PlayerID = (Select min(PlayerID) from Players)"), &c, {hostile});
    rs.open(QStringLiteral("Select count(*) as n from Players where PlayerName = ?"), &c, {hostile});
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("n")].toInt32(), 1);
    rs.open(QStringLiteral("Select count(*) as n from Players"), &c);
    rs.moveFirst();
    // The players are still there, so the DELETE inside the name was stored as text and did not
    // run.
    EXPECT_GT(rs[QStringLiteral("n")].toInt32(), 100);
}

TEST_P(RecordSetOnBackend, AStatementRunAgainTakesItsNewValuesAndSeesChanges)
{
    auto db = freshLeague();
    Connection c;
    db->open(c);
    RecordSet rs;
    const QString byName = QStringLiteral("Select LeagueID from Leagues where LeagueName = ?");
    const QString count = QStringLiteral("Select count(*) as n from Leagues");
    rs.open(count, &c);
    rs.moveFirst();
    // The starting number is read instead of written down, so the test does not depend on how many
    // leagues the demo data holds.
    const int leagues = rs[QStringLiteral("n")].toInt32();
    for (const auto& [name, id] : {std::pair{"Continental League", 1}, std::pair{"Semi-Pro League", 2}}) {
        rs.open(byName, &c, {QString::fromLatin1(name)});
        rs.moveFirst();
        EXPECT_EQ(rs[QStringLiteral("LeagueID")].toInt16(), id);
    }
    rs.open(QStringLiteral("INSERT INTO Leagues VALUES (55, 'Added')"), &c);
    rs.open(count, &c);
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("n")].toInt32(), leagues + 1);
    // League 55 is already there, so the second insert is refused; rs is then used again for the
    // next select.
    EXPECT_THROW(rs.open(QStringLiteral("INSERT INTO Leagues VALUES (55, 'Twice')"), &c), RuntimeError);
    rs.open(byName, &c, {QStringLiteral("Added")});
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("LeagueID")].toInt16(), 55);
}

TEST_P(RecordSetOnBackend, ATransactionKeepsAllOrNothing)
{
    auto db = freshLeague();
    const QString count = QStringLiteral("Select count(*) as n from Leagues");
    // Counts through db and not through c, so a row that c has inserted shows only once it is
    // committed.
    const auto leagues = [&] { return db->rows(count).value(0); };
    const QString before = leagues();
    Connection c;
    db->open(c);
    RecordSet rs;

    c.beginTransaction();
    rs.open(QStringLiteral("INSERT INTO Leagues VALUES (77, 'Rolled Back')"), &c);
    c.rollbackTransaction();
    EXPECT_EQ(leagues(), before);

    c.beginTransaction();
    // The refused second begin must leave the first transaction as it was: the insert below still
    // belongs to it and is committed.
    EXPECT_THROW(c.beginTransaction(), RuntimeError); // one at a time
    rs.open(QStringLiteral("INSERT INTO Leagues VALUES (78, 'Kept')"), &c);
    c.commitTransaction();
    EXPECT_NE(leagues(), before);

    // Closing inside a transaction keeps nothing of it.
    const QString kept = leagues();
    c.beginTransaction();
    rs.open(QStringLiteral("INSERT INTO Leagues VALUES (79, 'Closed')"), &c);
    c.close();
    EXPECT_FALSE(c.inTransaction());
    c.rollbackTransaction(); // nothing left to undo, and no error
    EXPECT_EQ(leagues(), kept);
}

TEST_P(RecordSetOnBackend, TheStatementFaultStrikesTheNthMatchingStatementOnly)
{
    RecordSet rs;
    {
        // Only statements that begin with the given words count, whatever their case or leading
        // blanks. "Select * from Leagues" is passed over, the first count is number 1, and "
        // SELECT COUNT(*)" is number 2 and is refused.
        StatementFault fault(2, QStringLiteral("select count"));
        rs.open(QStringLiteral("Select * from Leagues"), &conn);
        rs.open(QStringLiteral("Select count(*) as n from Leagues"), &conn);
        EXPECT_FALSE(fault.struck());
        try {
            rs.open(QStringLiteral("  SELECT COUNT(*) as n from Teams"), &conn);
            ADD_FAILURE() << "the second matching statement ran";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::StatementRefused);
            EXPECT_TRUE(e.description().endsWith(QStringLiteral("SELECT COUNT(*) as n from Teams")));
        }
        EXPECT_TRUE(fault.struck());
        rs.open(QStringLiteral("Select count(*) as n from Teams"), &conn); // it strikes once
    }
    {
        // With no words given, the very next statement matches. This kind of fault also leaves
        // conn closed, which is why it comes last in the test.
        StatementFault lost(1, {}, StatementFault::Kind::ConnectionLost);
        EXPECT_THROW(rs.open(QStringLiteral("Select * from Leagues"), &conn), RuntimeError);
        EXPECT_FALSE(conn.isOpen());
    }
}

namespace {

// Returns the error's description, or an empty string if the statement ran, so the caller must
// check for empty before it compares two results.
QString failureOf(const QString& sql, Connection& c, const QVariantList& values)
{
    RecordSet rs;
    try {
        rs.open(sql, &c, values);
    } catch (const RuntimeError& e) {
        return e.description();
    }
    return {};
}

} // namespace

// Qt's driver keeps a statement's bound values from one run to the next: a
// kept statement given fewer values must be refused as a fresh one is, not
// run with the last run's values for the rest.
TEST_P(RecordSetOnBackend, AKeptStatementRunsOnlyWithAsManyValuesAsItHasMarks)
{
    auto db = freshLeague();
    db->run({QStringLiteral("INSERT INTO Leagues VALUES (61, 'Sixty-one')"),
             QStringLiteral("INSERT INTO Leagues VALUES (62, 'Sixty-two')")});
    Connection c;
    db->open(c);
    const QString rename = QStringLiteral("UPDATE Leagues SET LeagueName = ? WHERE LeagueID = ?");
    const QString byId = QStringLiteral("Select LeagueName from Leagues where LeagueID = ? and LeagueID > ?");
    RecordSet rs;
    // A full run first, so that the statement can be kept and the driver holds "First" and 61 as
    // its last values; the select below leaves 61 and 0 in the same way.
    rs.open(rename, &c, {QStringLiteral("First"), 61});
    EXPECT_EQ(rs.rowsAffected(), 1);
    rs.open(byId, &c, {61, 0});
    ASSERT_EQ(rs.recordCount(), 1);

    // A fresh statement (the same text with another spacing) shows what the
    // driver makes of too few or too many values.
    const QString freshRename = QStringLiteral("UPDATE Leagues  SET LeagueName = ? WHERE LeagueID = ?");
    const QString freshById = QStringLiteral("Select LeagueName from Leagues  where LeagueID = ? and LeagueID > ?");
    // Each case would go through unnoticed if old values filled the gaps: "Second" with the old 61
    // would rename league 61, no value at all would write "First" to it again, and 62 with the old
    // 0 would find league 62.
    const struct {
        const char* what;
        QString kept;
        QString fresh;
        QVariantList values;
    } cases[] = {
        {"update, one value short", rename, freshRename, {QStringLiteral("Second")}},
        {"update, no value", rename, freshRename, {}},
        {"select, one value short", byId, freshById, {62}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A new connection for each case, so its statement has no earlier run to take values from.
        Connection other;
        db->open(other);
        const QString fresh = failureOf(k.fresh, other, k.values);
        // Without this check, two runs that both went through would compare as equal empty
        // strings.
        EXPECT_FALSE(fresh.isEmpty()) << "a fresh statement ran with too few values";
        EXPECT_EQ(failureOf(k.kept, c, k.values), fresh);
    }
    // Nothing was renamed by the refused runs, and the kept statements run
    // again with their new values.
    EXPECT_EQ(db->rows(QStringLiteral("Select LeagueID, LeagueName from Leagues where LeagueID > 60 ORDER BY LeagueID")),
              (QStringList{QStringLiteral("leagueid=61|leaguename=First"), QStringLiteral("leagueid=62|leaguename=Sixty-two")}));
    rs.open(rename, &c, {QStringLiteral("Third"), 62});
    EXPECT_EQ(rs.rowsAffected(), 1);
    // League 62 satisfies "LeagueID = 62 and LeagueID > 61", so one row comes back, with the name
    // just written.
    rs.open(byId, &c, {62, 61});
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("LeagueName")].text(), QStringLiteral("Third"));
    EXPECT_EQ(db->rows(QStringLiteral("Select LeagueName from Leagues where LeagueID = 61")),
              QStringList{QStringLiteral("leaguename=First")});
}

// A select kept prepared while its table is changed by another connection
// (or by its own) reads the table as it is now.
TEST_P(RecordSetOnBackend, AKeptSelectWhoseColumnsChangedReadsTheTableAsItIsNow)
{
    auto db = freshLeague();
    db->run({QStringLiteral("CREATE TABLE Notes (NoteID INTEGER, Body VARCHAR(20))"),
             QStringLiteral("INSERT INTO Notes VALUES (1, 'one')")});
    Connection c;
    db->open(c);
    const QString all = QStringLiteral("Select * from Notes");
    const QString bound = QStringLiteral("Select * from Notes where NoteID = ?");
    // Each call uses a new RecordSet, so whatever is carried from one run to the next is held by
    // the connection c.
    const auto read = [&c](const QString& sql, const QVariantList& values = {}) {
        RecordSet rs;
        rs.open(sql, &c, values);
        return testing_support::Rows(rs);
    };
    // These first runs give c the chance to keep both selects while the table still has two
    // columns.
    EXPECT_EQ(read(all), QStringList{QStringLiteral("noteid=1|body=one")});
    EXPECT_EQ(read(bound, {1}), QStringList{QStringLiteral("noteid=1|body=one")});

    // The change comes from outside c, which therefore gets no notice of it through its own
    // statements.
    db->run({QStringLiteral("ALTER TABLE Notes ADD COLUMN Extra INTEGER"), QStringLiteral("UPDATE Notes SET Extra = 7")});
    EXPECT_EQ(read(all), QStringList{QStringLiteral("noteid=1|body=one|extra=7")});
    EXPECT_EQ(read(bound, {1}), QStringList{QStringLiteral("noteid=1|body=one|extra=7")});

    db->run({QStringLiteral("DROP TABLE Notes"), QStringLiteral("CREATE TABLE Notes (Title VARCHAR(20))"),
             QStringLiteral("INSERT INTO Notes VALUES ('only')")});
    // Only the select without a condition can run here, since the new table has no NoteID column
    // until c adds one below.
    EXPECT_EQ(read(all), QStringList{QStringLiteral("title=only")});

    RecordSet own;
    own.open(QStringLiteral("ALTER TABLE Notes ADD COLUMN NoteID INTEGER"), &c);
    own.open(QStringLiteral("UPDATE Notes SET NoteID = 1"), &c);
    EXPECT_EQ(read(all), QStringList{QStringLiteral("title=only|noteid=1")});
    // This select was first run against a table that has since been dropped and made again with
    // its columns in another order; it must follow the new one.
    EXPECT_EQ(read(bound, {1}), QStringList{QStringLiteral("title=only|noteid=1")});

    // Inside a transaction nothing runs a second time. A server refuses the
    // kept select and ends the transaction, so its failure goes up; SQLite
    // shows the change before the select runs, which then reads it.
    db->run({QStringLiteral("ALTER TABLE Notes ADD COLUMN Late INTEGER")});
    const QStringList late{QStringLiteral("title=only|noteid=1|late=NULL")};
    c.beginTransaction();
    if (GetParam() == testing_support::Backend::SQLite)
        EXPECT_EQ(read(all), late);
    else
        EXPECT_THROW(read(all), RuntimeError);
    // Ends the transaction on both paths; on a server the failed select has spoiled it, and
    // further reads need it gone.
    c.rollbackTransaction();
    // Outside a transaction the same select must work on each backend, also where it was refused a
    // moment ago.
    EXPECT_EQ(read(all), late);
}

// Runs each test above once for each entry of AllBackends; GetParam gives a test its backend, and
// BackendName supplies the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, RecordSetOnBackend, ::testing::ValuesIn(testing_support::AllBackends()),
                         testing_support::BackendName);
