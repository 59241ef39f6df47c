/*
 * Turns finished games into per-team averages, percentages and shares. PossessionCounter follows a
 * game line by line and needs startGame before each new one. When the game ends, GameTotals::add
 * combines the final GameState with that counter and the shot-roll sums, keeping only running
 * totals. Division by the number of games waits until print, which changes nothing and so can be
 * called between games. Teams are indexed 1 and 2 throughout, with 2 the home side.
 */
#include "GameFigures.h"

#include <QLatin1StringView>

namespace bench {

namespace {

int teamSum(const GameState::PlayerTable& table, int team)
{
    int sum = 0;
    for (int slot = 0; slot < GameState::Slots; ++slot)
        sum += table[team][slot];
    return sum;
}

// A zero whole gives 0, so printing before any game, or with no attempts of a kind, shows zeros
// instead of dividing by zero.
double share(double part, double whole) { return whole > 0 ? part / whole : 0; }

void line(std::FILE* out, const char* name, double value) { std::fprintf(out, "%s %.2f\n", name, value); }
void shareLine(std::FILE* out, const char* name, double value) { std::fprintf(out, "%s %.3f\n", name, value); }

// Each team's points are its baskets and free throws, and the plus-minus
// sums cancel: a game where either fails is an engine fault.
bool pointsAddUp(const GameState& s)
{
    int plusMinus = 0;
    for (int t = 1; t <= 2; ++t) {
        // For example, 30 twos, 10 threes and 15 free throws must match a score of 60 + 30 + 15 =
        // 105.
        const int points = 2 * teamSum(s.TwoPointMade, t) + 3 * teamSum(s.ThreePointMade, t) + teamSum(s.FreeThrowsMade, t);
        if (points != s.Score[t])
            return false;
        // Summed across both teams and tested after the loop, because one team's sum alone need
        // not be zero.
        plusMinus += teamSum(s.PlusMinus, t);
    }
    return plusMinus == 0;
}

// A player who stayed on past six fouls, which the save gate refuses.
bool overSixFouls(const GameState& s)
{
    // Stops at the first such player, so a game counts once however many there are; exactly six
    // fouls is accepted.
    for (int t = 1; t <= 2; ++t)
        for (int slot = 0; slot < GameState::Slots; ++slot)
            if (s.PersonalFouls[t][slot] > 6)
                return true;
    return false;
}

// Both floors are needed: 72 to 75 passes the team minimum but fails the combined one with 147.
bool belowScoreMinimum(const GameState& s) { return s.Score[1] < 70 || s.Score[2] < 70 || s.Score[1] + s.Score[2] < 150; }

} // namespace

bool InsideScoreBounds(const GameState& s, int leagueId)
{
    if (leagueId != 1 && leagueId != 2)
        return true;
    if (belowScoreMinimum(s))
        return false;
    // Period is read as the number of overtimes once InOvertime is set. Two overtimes raise the
    // limits to 138 + 24 = 162 for a team and 260 + 44 = 304 together; the minimums do not move.
    const int overtimes = s.InOvertime ? s.Period : 0;
    const int a = s.Score[1], b = s.Score[2];
    return a <= 138 + 12 * overtimes && b <= 138 + 12 * overtimes && a + b <= 260 + 22 * overtimes;
}

void PossessionCounter::startGame()
{
    *this = PossessionCounter{};
}

void PossessionCounter::line(const QString& text, int offense)
{
    if (!started_) {
        if (!text.endsWith(QLatin1StringView(" wins the jump ball.")))
            return;
        // The jump ball line itself goes on to the test below, so it opens the first possession.
        started_ = true;
    }
    // No team has index 0, the starting value of offense_, so the first counted line always
    // registers as a change. Lines with offence 1, 1, 2, 2, 1 give team 1 two possessions and team
    // 2 one.
    if (offense != offense_) {
        offense_ = offense;
        ++possessions[offense];
    }
    if (text.endsWith(QLatin1StringView("Shot Clock Violation.")))
        ++shotClockViolations[offense];
}

// The entries must stay in the order of the Box enum, since add fills box_ by position and print
// reads it by enum name. A new column needs a place in both.
const GameState::PlayerTable GameState::* const GameTotals::BoxColumns[BoxCount] = {
    &GameState::TwoPointAttempts,  &GameState::TwoPointMade,       &GameState::ThreePointAttempts, &GameState::ThreePointMade,
    &GameState::FreeThrowAttempts, &GameState::FreeThrowsMade,     &GameState::OffensiveRebounds,  &GameState::DefensiveRebounds,
    &GameState::Assists,           &GameState::Turnovers,          &GameState::Steals,             &GameState::Blocks,
    &GameState::PersonalFouls,
};

void GameTotals::add(const GameState& s, const PossessionCounter& counter, double rollSum, int rollCount, int leagueId)
{
    ++games_;
    for (int t = 1; t <= 2; ++t) {
        points_ += s.Score[t];
        possessions_ += counter.possessions[t];
        shotClockViolations_ += counter.shotClockViolations[t];
        for (int c = 0; c < BoxCount; ++c)
            box_[c] += teamSum(s.*BoxColumns[c], t);
    }
    if (s.InOvertime)
        ++overtimes_;
    // The minimum is tested only for games outside the bounds, so leagues without bounds never
    // count as below. Games above are not stored; print gets them by subtraction.
    if (InsideScoreBounds(s, leagueId))
        ++insideBounds_;
    else if (belowScoreMinimum(s))
        ++belowBounds_;
    // Each game weighs the same however many rolls it had: means of 40 over 100 rolls and 60 over
    // 200 average to 50, not 53.3. A game without rolls adds 0 and misses the 45 to 55 range.
    const double rollMean = rollCount > 0 ? rollSum / rollCount : 0;
    rollMeanSum_ += rollMean;
    if (rollMean >= 45 && rollMean <= 55)
        ++rollGatePassed_;
    if (!pointsAddUp(s))
        ++pointsFaults_;
    if (overSixFouls(s))
        ++overSixFouls_;
    homePoints_ += s.Score[2];
    if (s.Score[2] > s.Score[1])
        ++homeWins_;
}

void GameTotals::print(std::FILE* out) const
{
    const double* b = box_;
    // Each game supplies two team performances, so per-team figures divide by twice the games.
    const double teamGames = 2.0 * games_;
    const auto perTeam = [&](double sum) { return share(sum, teamGames); };
    const auto percent = [](double made, double attempts) { return 100 * share(made, attempts); };
    const double fieldGoalAttempts = b[TwoA] + b[ThreeA];

    std::fprintf(out, "games %d\n", games_);
    line(out, "points_per_team", perTeam(points_));
    line(out, "possessions_per_team", perTeam(possessions_));
    line(out, "two_point_attempts", perTeam(b[TwoA]));
    line(out, "two_point_pct", percent(b[TwoM], b[TwoA]));
    line(out, "three_point_attempts", perTeam(b[ThreeA]));
    line(out, "three_point_pct", percent(b[ThreeM], b[ThreeA]));
    line(out, "free_throw_attempts", perTeam(b[FtA]));
    line(out, "free_throw_pct", percent(b[FtM], b[FtA]));
    line(out, "offensive_rebounds", perTeam(b[OffReb]));
    line(out, "defensive_rebounds", perTeam(b[DefReb]));
    line(out, "assists", perTeam(b[Ast]));
    line(out, "turnovers", perTeam(b[Tov]));
    line(out, "steals", perTeam(b[Stl]));
    line(out, "blocks", perTeam(b[Blk]));
    line(out, "personal_fouls", perTeam(b[Pf]));
    shareLine(out, "overtime_share", share(overtimes_, games_));
    line(out, "mean_shot_roll", share(rollMeanSum_, games_));
    shareLine(out, "score_bounds_share", share(insideBounds_, games_));
    // Supporting figures.
    line(out, "field_goal_pct", percent(b[TwoM] + b[ThreeM], fieldGoalAttempts));
    line(out, "shot_clock_violations", perTeam(shotClockViolations_));
    // A box-score estimate to set beside the counted possessions. Shot clock violations are added
    // separately because Turnovers does not hold them, and 0.44 is the customary weight for free
    // throws, as not every attempt ends a possession. With 85 shots, 11 offensive rebounds, 14
    // turnovers, 1 violation and 25 free throws it gives 85 - 11 + 14 + 1 + 11 = 100.
    line(out, "possessions_estimate",
         perTeam(fieldGoalAttempts - b[OffReb] + b[Tov] + shotClockViolations_ + 0.44 * b[FtA]));
    shareLine(out, "below_bounds_share", share(belowBounds_, games_));
    shareLine(out, "above_bounds_share", share(games_ - insideBounds_ - belowBounds_, games_));
    shareLine(out, "roll_gate_share", share(rollGatePassed_, games_));
    line(out, "home_points", share(homePoints_, games_));
    shareLine(out, "home_win_share", share(homeWins_, games_));
    // Aborted games are not part of games_, so they affect none of the averages or shares above.
    std::fprintf(out, "aborted_games %d\n", aborted_);
    shareLine(out, "over_six_fouls_share", share(overSixFouls_, games_));
    std::fprintf(out, "points_not_adding_up %d\n", pointsFaults_);
}

} // namespace bench
