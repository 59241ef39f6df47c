/*
 * Runs the same record set, transaction and fault checks once for each backend the test support
 * lists, so that callers need not care which server is behind a Connection. The fixture opens conn
 * on the league of the backend under test. Tests that change rows take a fresh league and a
 * connection of their own instead, which keeps their changes away from the tests that only read.
 * Where servers word things differently, the checks ask for an error number or for any description
 * at all, not for exact text.
 */
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/Errors.h"

#include "support/Backends.h"

using namespace platform;

namespace {

class RecordSetOnBackend : public testing_support::BackendTest {
protected:
    void SetUp() override
    {
        // A skip in the base class returns only from the base SetUp, so it has to be asked for
        // here before the league is opened.
        BackendTest::SetUp();
        if (!IsSkipped())
            league().open(conn);
    }
    Connection conn;
};

} // namespace

TEST_P(RecordSetOnBackend, JoinsAreReadByNameWhateverCaseTheServerReturns)
{
    RecordSet rs;
    // TeamID occurs in all three tables, but the join conditions make the values equal, so it does
    // not matter which one the name finds. Ordering by PlayerCurrPos puts position 1 in the first
    // row.
    rs.open(QStringLiteral("Select * from Players p, Teams t, Owners o where p.TeamID=t.TeamID and p.TeamID=o.TeamID and "
                           "p.TeamID = 5 ORDER BY PlayerCurrPos, PlayerID"),
            &conn);
    rs.moveFirst();
    // The padding of the stored name must survive on each backend.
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
    // Without such a row the checks below would have nothing to read, so the test stops here.
    ASSERT_FALSE(rs.eof()) << "the demo league has players without a college";
    rs.moveFirst();
    EXPECT_TRUE(rs[QStringLiteral("College")].isNull());
    EXPECT_THROW((void)rs[QStringLiteral("College")].text(), RuntimeError);

    // No team has this number, though it still fits in 16 bits.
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
        // The wording belongs to the server, so only its presence is checked.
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
    // The subquery picks the player with the lowest number, so exactly one row takes the new name.
    rs.open(QStringLiteral("Update Players set PlayerName = ? where PlayerID = (Select min(PlayerID) from Players)"), &c, {hostile});
    rs.open(QStringLiteral("Select count(*) as n from Players where PlayerName = ?"), &c, {hostile});
    rs.moveFirst();
    // The count searches with the same bound value, so 1 shows that the text was stored whole.
    EXPECT_EQ(rs[QStringLiteral("n")].toInt32(), 1);
    rs.open(QStringLiteral("Select count(*) as n from Players"), &c);
    rs.moveFirst();
    // Had the text run as SQL, its DELETE would have emptied the table.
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
    const int leagues = rs[QStringLiteral("n")].toInt32();
    // The same SQL runs with two names in turn, and each run must give the id of its own name.
    for (const auto& [name, id] : {std::pair{"Continental League", 1}, std::pair{"Semi-Pro League", 2}}) {
        rs.open(byName, &c, {QString::fromLatin1(name)});
        rs.moveFirst();
        EXPECT_EQ(rs[QStringLiteral("LeagueID")].toInt16(), id);
    }
    rs.open(QStringLiteral("INSERT INTO Leagues VALUES (55, 'Added')"), &c);
    // The same count ran before the insert; it must now give one more and not repeat its earlier
    // result.
    rs.open(count, &c);
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("n")].toInt32(), leagues + 1);
    // League 55 exists by now, so the insert is refused. The record set and the connection must
    // still work for the select that follows.
    EXPECT_THROW(rs.open(QStringLiteral("INSERT INTO Leagues VALUES (55, 'Twice')"), &c), RuntimeError);
    rs.open(byName, &c, {QStringLiteral("Added")});
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("LeagueID")].toInt16(), 55);
}

TEST_P(RecordSetOnBackend, ATransactionKeepsAllOrNothing)
{
    auto db = freshLeague();
    const QString count = QStringLiteral("Select count(*) as n from Leagues");
    // Counts through db and not through c, to see what the database holds apart from the
    // connection under test. An empty result would give an empty string.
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
    // The refused second begin must leave the first transaction open, since the insert below is
    // committed with it.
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
        // The count goes up only for statements that match: the select of all leagues does not,
        // the first count is number one, and the count on Teams is number two and is struck. Case
        // and leading spaces are ignored in the match.
        StatementFault fault(2, QStringLiteral("select count"));
        rs.open(QStringLiteral("Select * from Leagues"), &conn);
        rs.open(QStringLiteral("Select count(*) as n from Leagues"), &conn);
        EXPECT_FALSE(fault.struck());
        try {
            rs.open(QStringLiteral("  SELECT COUNT(*) as n from Teams"), &conn);
            ADD_FAILURE() << "the second matching statement ran";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::StatementRefused);
            // The description ends with the refused statement, without its leading spaces.
            EXPECT_TRUE(e.description().endsWith(QStringLiteral("SELECT COUNT(*) as n from Teams")));
        }
        EXPECT_TRUE(fault.struck());
        rs.open(QStringLiteral("Select count(*) as n from Teams"), &conn); // it strikes once
    }
    {
        // With an empty pattern the very next statement matches, whatever it is. This kind of
        // fault also closes the connection, so it comes last in the test.
        StatementFault lost(1, {}, StatementFault::Kind::ConnectionLost);
        EXPECT_THROW(rs.open(QStringLiteral("Select * from Leagues"), &conn), RuntimeError);
        EXPECT_FALSE(conn.isOpen());
    }
}

// The backend's name becomes part of each test's name, so a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Backends, RecordSetOnBackend, ::testing::ValuesIn(testing_support::AllBackends()),
                         testing_support::BackendName);
