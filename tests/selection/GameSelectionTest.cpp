/*
 * Table-driven checks of the text rules behind the start screen: a league name to its id, a game
 * item's text to season and game numbers and back, and a game type to the first visiting line-up
 * screen. The functions are called directly, with no form, window or database, and the loops
 * stream the input text so that a failing row names itself.
 */
#include "selection/GameSelection.h"

#include <gtest/gtest.h>

using namespace selection;

TEST(GameSelection, LeagueIdComesFromTheExactName)
{
    // Case and trailing blanks count: "interleague" and "Semi-Pro League " fall to id 1, the same
    // id that an unknown or empty name gives.
    const struct { const char* name; int id; } cases[] = {
        {"Semi-Pro League", 2}, {"Interleague", 9}, {"interleague", 1}, {"Semi-Pro League ", 1}, {"Premier", 1}, {"", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeagueIdFromName(QString::fromLatin1(c.name)), c.id) << c.name;
}

TEST(GameSelection, GameItemsReadBackAndMalformedTextsAreRefused)
{
    const struct { const char* text; bool ok; int season; int game; } cases[] = {
        {"Season #7 Game #120", true, 7, 120},
        {"Season #12 Game #45", true, 12, 45},
        {"Season #12 Game #345", true, 12, 345},
        {"Season #12 Game #", false, 0, 0},
        {"Season #", false, 0, 0},
        {"Season #300 Game #1", false, 0, 0},  // no such season number
        {"Season #1 Game #1; DROP TABLE Schedule", false, 0, 0},
        {"Season # Game #4", false, 0, 0},
        {"", false, 0, 0},
        // Each piece is read as a number: blanks around its digits go.
        {"Season #4  Game #2010", true, 4, 2010},
        {"Season #7 Game #1006 ", true, 7, 1006},
        {"Season # 7 Game #  1006", true, 7, 1006},
        {"Season #7 Game #10 06", false, 0, 0},
        {"Season #7 Game #1006x", false, 0, 0},
        {"Season #7.5 Game #1", false, 0, 0},
        {"Season #7 Game #-1", false, 0, 0},
        {"Season #  Game #4", false, 0, 0},
        {"Season #7 Game #   ", false, 0, 0},
        {"Season 7 Game #1006", false, 0, 0},
        {"Season #7 Game 1006", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Refused rows expect zeros, so a parse that stored the season before failing on the game
        // is caught: "Season #7 Game #10 06" must leave 0, not 7. The season is a std::uint8_t, so
        // 300 has to be refused rather than wrap to 44.
        std::uint8_t season = 0;
        std::int32_t game = 0;
        EXPECT_EQ(ParseGameItem(QString::fromLatin1(c.text), season, game), c.ok) << c.text;
        EXPECT_EQ(season, c.season) << c.text;
        EXPECT_EQ(game, c.game) << c.text;
    }
    EXPECT_EQ(GameItemText(12, 345), QStringLiteral("Season #12 Game #345"));
}

TEST(GameSelection, GameTypeChoosesTheLineupScreensExactly)
{
    // A type outside the four special names goes to frmTeamA, near misses such as "Rookie " and
    // "olympics" included.
    const struct { const char* type; const char* screen; } cases[] = {
        {"All-Star Game", "frmAllStarTeamA"}, {"Rookie", "frmAllStarTeamA"},
        {"Olympics", "frmOlympicTeamA"}, {"Scrimmage", "frmOlympicTeamA"},
        {"Season", "frmTeamA"}, {"Playoffs", "frmTeamA"}, {"Consolation", "frmTeamA"}, {"Exhibition", "frmTeamA"},
        {"All-Star", "frmTeamA"}, {"Chicago", "frmTeamA"}, {"Phoenix", "frmTeamA"}, {"Portsmouth", "frmTeamA"},
        {"Tourney", "frmTeamA"}, {"Rookie ", "frmTeamA"}, {"olympics", "frmTeamA"}, {"Anything", "frmTeamA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisitingLineupScreenFor(QString::fromLatin1(c.type)), QString::fromLatin1(c.screen)) << c.type;
}
