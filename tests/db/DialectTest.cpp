// Where the backends read the same statements differently. The program's
// statements are written for the league's SQL Server; SQLite sorts NULLs as
// SQL Server does, PostgreSQL does not.

#include "LeagueDump.h"
#include "support/Backends.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"

namespace {

using platform::RecordSet;

class Dialect : public testing_support::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped())
            return;
        db = freshLeague();
        db->open(conn);
    }

    RecordSet& query(const QString& sql, const QVariantList& params = {})
    {
        rs.open(sql, &conn, params);
        return rs;
    }

    std::unique_ptr<testing_support::DemoLeagueDb> db;
    platform::Connection conn;
    RecordSet rs;
};

// Read "ORDER BY s.PlayerCurrPos, p.PlayerCurrPos", a scrimmage line-up
// would depend on the server: a player without a saved row has no saved
// position, and SQL Server (and SQLite) put him first, PostgreSQL last. With
// the reserves' saved rows gone, the first ten rows are then the reserves and
// part of the rotation on SQL Server, so their minutes no longer total 240;
// on PostgreSQL they are the saved rotation. This is why the scrimmage
// screens order by an explicit "no saved position" term instead.
TEST_P(Dialect, ScrimmagePlayersWithoutASavedRowComeFirstOnlyWhereNullsSortFirst)
{
    query(QStringLiteral("Select * from Schedule where GameType = ? AND HomeTeamScore = 0"), {QStringLiteral("Scrimmage")});
    const QString game = rs["GameID"].text();
    const QString club = rs["HomeTeamID"].text();
    db->run({QStringLiteral("DELETE FROM scrimmagelineups WHERE GameID = ") + game + QStringLiteral(" AND teamid = ") + club
             + QStringLiteral(" AND PlayerCurrPos > 10")});

    query(QStringLiteral("Select p.PlayerID, p.PlayerCurrPos as pCurrPos, s.PlayerCurrPos as sCurrPos, p.MinToPlay as pMin, "
                         "s.MinToPlay as sMin from players p left join scrimmagelineups s on (p.playerid=s.playerid"
                         " AND s.teamid = p.teamid And GameID = ")
          + game + QStringLiteral(") WHERE p.teamid = ") + club + QStringLiteral(" ORDER BY s.PlayerCurrPos, p.PlayerCurrPos"));
    const int withoutSavedRow = rs.recordCount() - 10;
    ASSERT_GE(withoutSavedRow, 2);
    int minutes = 0;
    for (int r = 0; r < 10; ++r, rs.moveNext())
        minutes += rs["sMin"].isNull() ? rs["pMin"].toInt32() : rs["sMin"].toInt32();
    rs.moveFirst();
    if (db->nullsSortFirst()) {
        EXPECT_TRUE(rs["sCurrPos"].isNull());
        EXPECT_EQ(rs["pCurrPos"].toInt32(), 11);
        EXPECT_LT(minutes, 240);
    } else {
        EXPECT_EQ(rs["sCurrPos"].toInt32(), 1);
        EXPECT_EQ(minutes, 240);
    }
}

// "TO" is reserved everywhere: the season averages name it quoted.
TEST_P(Dialect, SeasonAveragesNameTheTurnoverColumnQuotedAndKeepFractions)
{
    query(QStringLiteral("Select * from BoxScores Where GType In ('S','P') ORDER BY PlayerID"));
    const QString player = rs["PlayerID"].text();
    db->run({QStringLiteral("INSERT INTO BoxScores (GameID, TeamID, PlayerID, Seconds, Position, FGM, FG3m, FTM, ORebounds, Reb, "
                            "Assist, Blocks, Steals, \"TO\", GType) Select 999999, TeamID, PlayerID, 60, 'PG', FGM + 1, FG3m, FTM, "
                            "ORebounds, Reb, Assist, Blocks, Steals, \"TO\", GType from BoxScores where PlayerID = ")
             + player});
    query(QStringLiteral("Select count(FGM),avg(FGM),avg(FG3m),avg(FTM),avg(ORebounds),avg(Reb),avg(Assist),avg(Blocks),avg(Steals),avg(\"TO\") "
                         "FROM BoxScores Where GType In ('S','P') AND PlayerID=")
          + player);
    ASSERT_EQ(rs.fieldCount(), 10);
    EXPECT_EQ(rs.field(0).toInt32(), 2);
    // Two games whose made baskets differ by one: the average ends in .5 here.
    // SQL Server averages SMALLINT columns as whole numbers and drops the .5.
    const double average = rs.field(1).toDouble();
    EXPECT_DOUBLE_EQ(average - platform::integerPart(average), 0.5);

    EXPECT_THROW(query(QStringLiteral("Select avg(TO) FROM BoxScores")), platform::RuntimeError);
}

// The post-game update writes health and fatigue with their decimals into
// the statement text; the columns keep them.
TEST_P(Dialect, HealthAndFatigueKeepTheDecimalsWrittenIntoTheStatement)
{
    query(QStringLiteral("Update Players set Health=76.13, Fatigue = 89.2 WHERE PlayerID = 1"));
    query(QStringLiteral("Update Players set Health=10, Fatigue = -3.5 WHERE PlayerID = 2"));
    query(QStringLiteral("Select * from Players where PlayerID <= 2 ORDER BY PlayerID"));
    EXPECT_EQ(rs["Health"].text(), QStringLiteral("76.13"));
    EXPECT_EQ(rs["Fatigue"].text(), QStringLiteral("89.2"));
    rs.moveNext();
    EXPECT_EQ(rs["Health"].text(), QStringLiteral("10"));
    EXPECT_EQ(rs["Fatigue"].text(), QStringLiteral("-3.5"));
}

INSTANTIATE_TEST_SUITE_P(Backends, Dialect, ::testing::ValuesIn(testing_support::AllBackends()), testing_support::BackendName);

} // namespace
