#include "DemoPlan.h"
#include "DemoRandom.h"

#include <cmath>

namespace demo {

namespace {

QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// One player's line in a played game.
struct Line {
    const PlayerRow* player;
    int slot;
    int seconds, fga, fgm, fg3a, fg3m, fta, ftm, reb, oreb, to, ast, fouls, blk, stl;

    int value() const { return 2 * fgm + 3 * fg3m + ftm + reb + oreb + ast + blk + stl - to; }
};

int attemptsFor(int made, double percent) { return std::max(made, static_cast<int>(std::lround(made * 100.0 / percent))); }

class Schedule {
public:
    Schedule(DemoPlan& plan, DemoRandom& random) : plan_(plan), random_(random) {}

    GameRow& add(int league, int season, const QDateTime& when, const char* type, int home, int visitor)
    {
        int& next = nextId_[league == 1 ? 0 : league == 2 ? 1 : 2];
        GameRow g{next++, league, season, when, QString::fromLatin1(type), home, visitor, 0, 0, {}, {}, std::nullopt};
        plan_.games.push_back(g);
        return plan_.games.back();
    }

    void round(int league, int season, const QDateTime& when, std::initializer_list<std::pair<int, int>> pairs, bool played)
    {
        for (const auto& [home, visitor] : pairs) {
            GameRow& g = add(league, season, when, "Season", home, visitor);
            if (played)
                play(g, true);
        }
    }

    // A finished game: scores by quarter and, for league games, the box
    // score rows, the player of the game and both teams' records.
    void play(GameRow& g, bool withBoxScore)
    {
        g.HomeTeamScore = random_.between(92, 114);
        g.VisitingTeamScore = random_.between(86, 110);
        if (g.HomeTeamScore == g.VisitingTeamScore)
            g.HomeTeamScore += 3;
        splitQuarters(g.HomeTeamScore, g.HomeQuarters);
        splitQuarters(g.VisitingTeamScore, g.VisitingQuarters);
        if (!withBoxScore)
            return;
        const QVector<Line> home = lines(g.HomeTeamID, g.HomeTeamScore);
        const QVector<Line> visitors = lines(g.VisitingTeamID, g.VisitingTeamScore);
        addBoxScores(g, g.VisitingTeamID, visitors, home, g.VisitingTeamScore - g.HomeTeamScore);
        addBoxScores(g, g.HomeTeamID, home, visitors, g.HomeTeamScore - g.VisitingTeamScore);
        const Line* best = nullptr;
        for (const QVector<Line>* team : {&visitors, &home})
            for (const Line& l : *team)
                if (!best || l.value() > best->value())
                    best = &l;
        g.pogID = best->player->PlayerID;
        const bool homeWon = g.HomeTeamScore > g.VisitingTeamScore;
        record(g.HomeTeamID, homeWon);
        record(g.VisitingTeamID, !homeWon);
    }

private:
    void splitQuarters(int score, std::array<int, 4>& quarters)
    {
        int left = score;
        for (int q = 0; q < 3; ++q) {
            quarters[q] = score / 4 + random_.between(-4, 4);
            left -= quarters[q];
        }
        quarters[3] = left;
    }

    // The team's points shared out by shot share and minutes, then broken
    // into threes, twos and free throws; the rest of the line by position.
    QVector<Line> lines(int teamId, int score)
    {
        const QVector<const PlayerRow*> rotation = plan_.roster(teamId).mid(0, 10);
        double total = 0;
        for (const PlayerRow* p : rotation)
            total += p->PlayerShotAttempts * p->MinToPlay;
        QVector<int> points;
        int given = 0;
        for (const PlayerRow* p : rotation) {
            points << static_cast<int>(score * p->PlayerShotAttempts * p->MinToPlay / total);
            given += points.back();
        }
        for (int k = 0; given < score; k = (k + 1) % 10, ++given)
            ++points[k];
        QVector<Line> out;
        for (int k = 0; k < rotation.size(); ++k) {
            const PlayerRow& p = *rotation[k];
            const int pts = points[k];
            const int minutes = p.MinToPlay;
            Line l{&p, k, minutes * 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            l.fg3m = std::min(pts / 3, pts * p.Shot3Attempts / 250);
            const int rest = pts - 3 * l.fg3m;
            l.ftm = rest / 5 + ((rest - rest / 5) % 2);
            l.fgm = (rest - l.ftm) / 2;
            l.fga = l.fgm == 0 ? random_.between(0, 2) : attemptsFor(l.fgm, p.PlayerShotRating);
            l.fg3a = l.fg3m == 0 ? (p.Shot3Attempts >= 20 ? random_.between(0, 2) : 0) : attemptsFor(l.fg3m, p.Player3Rating);
            l.fta = l.ftm == 0 ? 2 * random_.between(0, 1) : attemptsFor(l.ftm, p.PlayerFTRating);
            l.reb = static_cast<int>(p.PlayerReboundRating * minutes / 220) + random_.between(0, 2);
            l.oreb = l.reb / 3;
            l.to = static_cast<int>(std::lround(p.PlayerBallHandlingRating * minutes / 170)) + random_.between(0, 1);
            l.ast = (p.position == 0 ? minutes / 5 : minutes / 14) + random_.between(0, 2);
            l.fouls = random_.between(0, 4);
            l.blk = p.position >= 3 ? minutes / 14 : random_.between(0, 1);
            l.stl = p.position <= 1 ? minutes / 14 : random_.between(0, 1);
            out << l;
        }
        return out;
    }

    void addBoxScores(const GameRow& g, int teamId, const QVector<Line>& own, const QVector<Line>& opponents, int margin)
    {
        static const char* const Labels[] = {"PG", "SG", "SF", "PF", "C", "bPG", "bSG", "bSF", "bPF", "bC"};
        for (const Line& l : own) {
            const Line& guarded = opponents[l.slot];  // the man in the same slot
            plan_.boxScores.push_back(BoxScoreRow{
                g.GameID, teamId, l.player->PlayerID, l.seconds, QString::fromLatin1(Labels[l.slot]), l.fga, l.fgm,
                l.fg3a, l.fg3m, l.fta, l.ftm, l.reb, l.oreb, l.to, l.ast, l.fouls, l.blk, l.stl, QStringLiteral("S"),
                g.Season, l.slot % 5, g.LeagueID, guarded.fga, guarded.fgm, guarded.fg3a, guarded.fg3m,
                l.slot < 5 ? 1 : 0, static_cast<int>(std::lround(margin * l.seconds / 2880.0))});
        }
    }

    void record(int teamId, bool won)
    {
        TeamRow& t = plan_.team(teamId);
        (won ? t.TeamSeasonWins : t.TeamSeasonLosses) += 1;
        (won ? t.TeamCareerWins : t.TeamCareerLosses) += 1;
        for (OwnerRow& o : plan_.owners)
            if (o.TeamID == teamId)
                (won ? o.OwnerCareerWins : o.OwnerCareerLosses) += 1;
    }

    DemoPlan& plan_;
    DemoRandom& random_;
    int nextId_[3] = {1001, 2001, 9001};
};

ScrimmageRow savedAsOwn(const PlayerRow& p, int gameId)
{
    return ScrimmageRow{p.PlayerID, p.TeamID, gameId, p.PlayerCurrPos, p.DefensiveMatchup, p.MinToPlay,
                        p.PlayerShotAttempts, p.Shot3Attempts};
}

// The line-up saved for a scrimmage: the point guards change places, and a
// few values are left out so that the player's own stand in. Every player of
// the club has a saved row, so the order does not depend on where a backend
// sorts missing positions.
void saveScrimmageLineup(DemoPlan& plan, int teamId, int gameId)
{
    const QVector<const PlayerRow*> r = plan.roster(teamId);
    for (const PlayerRow* p : r) {
        ScrimmageRow s = savedAsOwn(*p, gameId);
        if (p->PlayerCurrPos == 1 || p->PlayerCurrPos == 6) {
            const PlayerRow& other = *r[p->PlayerCurrPos == 1 ? 5 : 0];
            s.PlayerCurrPos = other.PlayerCurrPos;
            s.MinToPlay = other.MinToPlay;
        } else if (p->PlayerCurrPos == 3) {
            s.MinToPlay.reset();
            s.ShotAttempts.reset();
        } else if (p->PlayerCurrPos == 5) {
            s.DefensiveMatchup.reset();
            s.Shot3Attempts.reset();
        }
        plan.scrimmageLineups.push_back(s);
    }
}

// A saved line-up that differs from the club's own plan in every row: each
// starter gives two minutes to his backup.
void saveCompleteScrimmageLineup(DemoPlan& plan, int teamId, int gameId)
{
    for (const PlayerRow* p : plan.roster(teamId)) {
        ScrimmageRow s = savedAsOwn(*p, gameId);
        if (p->PlayerCurrPos >= 1 && p->PlayerCurrPos <= 5)
            s.MinToPlay = p->MinToPlay - 2;
        else if (p->PlayerCurrPos >= 6 && p->PlayerCurrPos <= 10)
            s.MinToPlay = p->MinToPlay + 2;
        plan.scrimmageLineups.push_back(s);
    }
}

// A line-up saved for part of the club only: the small forwards change
// places, a few values are left out, and the backup center and the reserves
// have no saved row. Read in saved order first, the saved nine fill the
// first nine slots and the backup center the tenth; a server that put the
// players without a saved row first would start the reserves.
void savePartialScrimmageLineup(DemoPlan& plan, int teamId, int gameId)
{
    const QVector<const PlayerRow*> r = plan.roster(teamId);
    for (const PlayerRow* p : r) {
        if (p->PlayerCurrPos < 1 || p->PlayerCurrPos > 9)
            continue;
        ScrimmageRow s = savedAsOwn(*p, gameId);
        if (p->PlayerCurrPos == 3 || p->PlayerCurrPos == 8) {
            const PlayerRow& other = *r[p->PlayerCurrPos == 3 ? 7 : 2];
            s.PlayerCurrPos = other.PlayerCurrPos;
            s.MinToPlay = other.MinToPlay;
        } else if (p->PlayerCurrPos == 4) {
            s.MinToPlay.reset();
            s.DefensiveMatchup.reset();
            s.ShotAttempts.reset();
        } else if (p->PlayerCurrPos == 2) {
            s.Shot3Attempts.reset();
        }
        plan.scrimmageLineups.push_back(s);
    }
}

} // namespace

void AddGames(DemoPlan& plan, DemoRandom& random)
{
    Schedule s(plan, random);

    // Continental League, season 7. The first round is played; the earliest
    // unplayed games are the league games of 4 November, one of the second
    // round having been moved to later in the month.
    constexpr int l1 = 1, s1 = 7;
    s.round(l1, s1, at(2025, 11, 1, 19, 30), {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, true);
    s.add(l1, s1, at(2025, 11, 21, 19, 30), "Season", 2, 3);
    s.round(l1, s1, at(2025, 11, 4, 19, 30), {{4, 5}, {6, 7}, {8, 1}}, false);
    GameRow& pastScrimmage = s.add(l1, s1, at(2025, 10, 25, 11, 0), "Scrimmage", 3, 4);
    s.play(pastScrimmage, false);
    for (const PlayerRow* p : plan.roster(3))
        plan.scrimmageLineups.push_back(savedAsOwn(*p, pastScrimmage.GameID));
    s.round(l1, s1, at(2025, 11, 8, 0, 0), {{1, 3}, {2, 4}, {5, 7}, {6, 8}}, false);
    s.round(l1, s1, at(2025, 11, 12, 19, 30), {{4, 1}, {3, 2}, {8, 5}, {7, 6}}, false);
    s.add(l1, s1, at(2025, 11, 15, 14, 0), "Exhibition", 6, 1);
    s.add(l1, s1, at(2025, 11, 16, 19, 0), "All-Star", 5, 2);
    saveScrimmageLineup(plan, 4, s.add(l1, s1, at(2025, 11, 18, 10, 0), "Scrimmage", 4, 3).GameID);
    s.add(l1, s1, at(2025, 12, 20, 18, 0), "Chicago", 7, 3);
    s.add(l1, s1, at(2025, 12, 21, 18, 0), "Phoenix", 2, 8);
    s.add(l1, s1, at(2025, 12, 22, 18, 0), "Portsmouth", 4, 6);
    s.add(l1, s1, at(2026, 2, 14, 18, 0), "Rookie", 62, 61);
    s.add(l1, s1, at(2026, 2, 15, 20, 0), "All-Star Game", 34, 33);
    s.add(l1, s1, at(2026, 4, 20, 19, 30), "Playoffs", 1, 8);
    s.add(l1, s1, at(2026, 4, 22, 19, 30), "Consolation", 3, 6);
    // A scrimmage with a complete saved line-up (the visitors) and a partial
    // one (at home).
    const int scrimmage = s.add(l1, s1, at(2025, 11, 26, 10, 0), "Scrimmage", 7, 8).GameID;
    saveCompleteScrimmageLineup(plan, 8, scrimmage);
    savePartialScrimmageLineup(plan, 7, scrimmage);

    // Semi-Pro League, season 4.
    constexpr int l2 = 2, s2 = 4;
    s.round(l2, s2, at(2025, 11, 2, 19, 0), {{101, 102}, {103, 104}, {105, 106}}, true);
    s.round(l2, s2, at(2025, 11, 9, 19, 0), {{102, 103}, {104, 105}, {106, 101}}, false);
    s.round(l2, s2, at(2025, 11, 16, 0, 0), {{101, 103}, {104, 102}, {106, 105}}, false);
    s.add(l2, s2, at(2025, 11, 20, 19, 0), "Exhibition", 105, 101);
    s.add(l2, s2, at(2026, 2, 8, 19, 0), "All-Star Game", 134, 133);
    s.add(l2, s2, at(2026, 4, 18, 19, 0), "Playoffs", 104, 101);

    // Interleague, season 2: its own clubs, a meeting of the other two
    // leagues' clubs, a tournament and the Olympic games.
    constexpr int l9 = 9, s9 = 2;
    s.round(l9, s9, at(2026, 1, 3, 19, 0), {{201, 203}, {202, 204}}, true);
    s.round(l9, s9, at(2026, 1, 10, 19, 0), {{202, 201}, {204, 203}}, false);
    s.add(l9, s9, at(2026, 1, 5, 19, 30), "Exhibition", 1, 101);
    s.add(l9, s9, at(2026, 3, 10, 15, 0), "Tourney", 201, 202);
    s.add(l9, s9, at(2026, 3, 10, 18, 0), "Tourney", 203, 204);
    s.add(l9, s9, at(2026, 7, 30, 20, 0), "Olympics", 72, 71);
    s.add(l9, s9, at(2026, 7, 31, 20, 0), "Olympics", 74, 73);
}

} // namespace demo
