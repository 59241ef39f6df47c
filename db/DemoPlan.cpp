/*
 * Builds the rows of the demo league in memory, from fixed club and squad tables and one generator
 * with a fixed seed. Clubs, owners and players come first; the all-star, rookie and Olympic squads
 * are then picked from those players, and AddGames adds the schedule and results last. The steps
 * share the plan and the sequence of draws, so moving a step or adding a draw changes what comes
 * after it. Several steps also find clubs, owners and players by index and so rely on the order in
 * which the rows were added.
 */
#include "DemoPlan.h"

#include "DemoNames.h"
#include "DemoRandom.h"

#include <QSet>
#include <algorithm>

namespace demo {

namespace {

struct ClubPlan {
    int id;
    int league;
    int conference;  // 0: none
    const char* city;
    const char* name;
};

// The clubs of the three leagues. "Gulls  " keeps the trailing blanks that
// old rows of a league database carry.
const ClubPlan Clubs[] = {
    {1, 1, 1, "Karvel City", "Comets"},        {2, 1, 1, "Ostmere", "Lanterns"},
    {3, 1, 1, "Brackenford", "Foxes"},         {4, 1, 1, "Duskwater", "Herons"},
    {5, 1, 2, "Harrowvale", "Gulls  "},        {6, 1, 2, "Quillstone", "Rams"},
    {7, 1, 2, "Marrowby", "Otters"},           {8, 1, 2, "Felden Bay", "Pilots"},
    {101, 2, 3, "Tarnwick", "Badgers"},        {102, 2, 3, "Ellismoor", "Kites"},
    {103, 2, 3, "Grennock", "Millers"},        {104, 2, 4, "Sablehurst", "Owls"},
    {105, 2, 4, "Corvane", "Rivermen"},        {106, 2, 4, "Plenmouth", "Stags"},
    {201, 9, 0, "Aldermere", "Voyagers"},      {202, 9, 0, "Kestrel Point", "Wardens"},
    {203, 9, 0, "Vintry Hollow", "Lynx"},      {204, 9, 0, "Drossel Harbor", "Tides"},
};

// Clubs with players worn down by the last games, so that the line-up
// screens have tired players to replace.
bool hasTiredPlayers(int teamId) { return teamId == 3 || teamId == 6 || teamId == 104 || teamId == 202; }

// Squads of the special events: All-Star Game ids map to conferences 1-4,
// rookie ids 61/62 to conferences 1 and 2, Olympic ids are squad codes.
struct SquadPlan {
    int id;
    int league;
    const char* city;
    const char* name;
};
const SquadPlan AllStarSquads[] = {{33, 1, "Eastern", "All-Stars"}, {34, 1, "Western", "All-Stars"},
                                   {133, 2, "Northern", "All-Stars"}, {134, 2, "Southern", "All-Stars"}};
const SquadPlan RookieSquads[] = {{61, 1, "Eastern", "Rookies"}, {62, 1, "Western", "Rookies"}};
const SquadPlan OlympicSquads[] = {{71, 9, "Valdoria", "National Team"}, {72, 9, "Mirethia", "National Team"},
                                   {73, 9, "Corvania", "National Team"}, {74, 9, "Estelland", "National Team"}};

// These are the seasons AddGames gives the games of leagues 1 and 2. Change them together, so that
// the squad rows carry the season of the games they are meant for.
constexpr int League1Season = 7;
constexpr int League2Season = 4;

// Typical values of each position, PG to C.
struct PositionBase {
    int height;
    int shot;
    int three;
    int freeThrow;
    int rebound;
    // A base of 115 varies by up to 10 either way in makePlayer and is then divided by 10, giving
    // 10.5 to 12.5 percent.
    int ballHandling;  // base turnover percent, in tenths
    int shot3Attempts;
    int shotShare;     // a line-up's five shares total 100
};
const PositionBase Base[5] = {
    {74, 45, 36, 82, 22, 115, 32, 22}, {77, 46, 38, 80, 27, 120, 38, 22}, {79, 47, 35, 76, 36, 125, 28, 21},
    {81, 49, 30, 72, 45, 135, 12, 19}, {84, 51, 22, 65, 52, 145, 4, 16},
};

enum class Tier { Starter, Backup, Reserve };

class RosterMaker {
public:
    RosterMaker(DemoPlan& plan, DemoRandom& random, DemoNames& names) : plan_(plan), random_(random), names_(names) {}

    // Appends one club's players in line-up order: five starters, their five backups, then two to
    // five reserves. The owner's row must be complete by now, because its threshold decides how
    // tired wearDown makes a player.
    void addClub(const ClubPlan& club, const OwnerRow& owner)
    {
        // At least 12 players means that two reserves exist; addOlympicRosters takes the first of
        // them by index.
        const int count = random_.between(12, 15);
        QVector<int> jerseys;
        for (int n = 0; n <= 55; ++n)
            jerseys << n;
        // The club's players follow one another from this index on, which is how wearDown finds
        // them again.
        const int first = static_cast<int>(plan_.players.size());
        // Drawn ahead of the players because a backup's minutes depend on his starter's.
        int starterMinutes[5];
        for (int& m : starterMinutes) {
            static const int Choices[] = {30, 32, 33, 34, 35, 36};
            m = Choices[random_.between(0, 5)];
        }
        for (int k = 0; k < count; ++k) {
            const Tier tier = k < 5 ? Tier::Starter : k < 10 ? Tier::Backup : Tier::Reserve;
            // The order in which reserves cover the positions: the eleventh man is a point guard,
            // the twelfth a center. One entry for each of the five possible reserves, so a squad
            // above 15 needs a longer list.
            static const int ReservePositions[] = {0, 4, 2, 1, 3};
            const int pos = tier == Tier::Reserve ? ReservePositions[k - 10] : k % 5;
            PlayerRow p = makePlayer(club.id, pos, tier, jerseys);
            p.PlayerCurrPos = k + 1;
            // Starter and backup share the 48 minutes of their position, 34 and 14 for example, so
            // the ten rotation players total 5 * 48 = 240 and reserves are planned for none.
            p.MinToPlay = tier == Tier::Starter ? starterMinutes[pos] : tier == Tier::Backup ? 48 - starterMinutes[pos] : 0;
            // Only the last man of a squad of 13 or more can be injured, which leaves two reserves
            // fit. His 99 sorts him behind everyone else, so the indexes of the other players in
            // roster() stay as they are.
            if (tier == Tier::Reserve && k == count - 1 && count >= 13 && random_.chance(50)) {
                p.PlayerCurrPos = 99;  // on the injured list
                p.Health = random_.between(45, 75);
            }
            plan_.players.push_back(p);
        }
        if (hasTiredPlayers(club.id))
            wearDown(first, owner.RosterUpdateValue);
    }

private:
    // Leaves PlayerCurrPos and MinToPlay at zero for addClub to fill in, and takes the player's
    // number out of jerseys.
    PlayerRow makePlayer(int teamId, int pos, Tier tier, QVector<int>& jerseys)
    {
        const PositionBase& b = Base[pos];
        const int bonus = tier == Tier::Starter ? 2 : tier == Tier::Backup ? 0 : -2;
        PlayerRow p{};
        // The id comes from the number of players so far, so each player must be appended before
        // the next is made, or two would share an id.
        p.PlayerID = static_cast<int>(plan_.players.size()) + 1;
        p.TeamID = teamId;
        p.PlayerName = names_.personName();
        p.position = pos;
        p.DefensiveMatchup = pos + 1;
        p.PlayerShotAttempts = tier == Tier::Reserve ? 20 : b.shotShare;
        p.Shot3Attempts = std::max(0, b.shot3Attempts + random_.between(-4, 4));
        // Drawn in tenths: a starting point guard gets 45 + 2 with up to 2.0 either way, 45.0 to
        // 49.0.
        p.PlayerShotRating = b.shot + bonus + random_.between(-20, 20) / 10.0;
        p.Player3Rating = b.three + bonus + random_.between(-3, 3);
        p.PlayerFTRating = b.freeThrow + random_.between(-6, 6);
        p.PlayerReboundRating = b.rebound + random_.between(-4, 4);
        p.PlayerBallHandlingRating = (b.ballHandling + random_.between(-10, 10)) / 10.0;
        p.PlayerDefensiveRating = 50 + bonus + random_.between(-30, 30) / 10.0;
        // Reserves sit rested: they are the ones who come in for tired players.
        p.Fatigue = tier == Tier::Reserve || random_.chance(70) ? 100.0 : random_.between(860, 995) / 10.0;
        p.Health = random_.chance(80) ? 100.0 : random_.between(900, 995) / 10.0;
        p.PlayerHeight = b.height + random_.between(-2, 2);
        const int j = random_.between(0, static_cast<int>(jerseys.size()) - 1);
        // About one player in twenty has no number stored. The number drawn for him is removed all
        // the same, and no two players of a club share one.
        if (!random_.chance(5))
            p.JerseyNumber = jerseys[j];
        jerseys.removeAt(j);
        p.College = names_.college();
        return p;
    }

    // One rotation player below 60, one just below the owner's threshold.
    void wearDown(int first, int threshold)
    {
        const int a = random_.between(0, 9);
        // An offset of 1 to 9, wrapped at 10, can never lead back to a, so two different players
        // are worn down: a = 7 with offset 5 gives 2.
        const int b = (a + random_.between(1, 9)) % 10;
        plan_.players[first + a].Fatigue = random_.between(520, 595) / 10.0;
        // With the threshold of 70 that makeOwner sets for these clubs, this gives 65.5 to 68.5:
        // below the threshold but still above 60. A threshold of 60 would put both players below
        // 60.
        plan_.players[first + b].Fatigue = threshold - random_.between(1, 4) - 0.5;
    }

    DemoPlan& plan_;
    DemoRandom& random_;
    DemoNames& names_;
};

// The career record stays at 0 here; addClubs fills it in for club owners. As with players, the id
// counts the rows so far, so the result must be appended before the next call.
OwnerRow makeOwner(DemoPlan& plan, DemoRandom& random, DemoNames& names, int teamId)
{
    OwnerRow o;
    o.OwnerID = static_cast<int>(plan.owners.size()) + 1;
    o.TeamID = teamId;
    o.OwnerName = names.personName();
    o.Tempo = random.chance(10) ? 0 : random.between(1, 3);  // a stored 0 is read as normal pace
    o.AheadPts = random.between(8, 15);
    o.Decrease3 = random.between(5, 20);
    o.BehindPts = random.between(3, 6);
    o.Increase3 = random.between(10, 25);
    o.RosterUpdate = random.chance(60) ? QStringLiteral("Y") : QStringLiteral("N");
    o.RosterUpdateValue = hasTiredPlayers(teamId) ? 70 : random.between(60, 68);
    return o;
}

void addClubs(DemoPlan& plan, DemoRandom& random, DemoNames& names)
{
    RosterMaker rosters(plan, random, names);
    for (const ClubPlan& c : Clubs) {
        TeamRow t{c.id, c.league, QString::fromLatin1(c.city), QString::fromLatin1(c.name)};
        t.TeamCareerWins = random.between(120, 420);
        t.TeamCareerLosses = random.between(120, 420);
        plan.teams.push_back(t);
        plan.owners.push_back(makeOwner(plan, random, names, c.id));
        // This reference holds only until owners grows again; addClub appends to players alone.
        OwnerRow& owner = plan.owners.back();
        // An owner starts with at least his club's wins and losses. AddGames later adds each
        // played result to both, so that stays true.
        owner.OwnerCareerWins = t.TeamCareerWins + random.between(0, 80);
        owner.OwnerCareerLosses = t.TeamCareerLosses + random.between(0, 80);
        rosters.addClub(c, owner);
    }
}

void addSquadTeams(DemoPlan& plan, DemoRandom& random, DemoNames& names)
{
    // The All-Star and rookie squads are played with their own owner's
    // settings (the league office); the Olympic squads with those of the
    // club owner who coaches them.
    const auto withOwner = [&](const SquadPlan& s) {
        plan.teams.push_back(TeamRow{s.id, s.league, QString::fromLatin1(s.city), QString::fromLatin1(s.name)});
        plan.owners.push_back(makeOwner(plan, random, names, s.id));
    };
    std::for_each(std::begin(AllStarSquads), std::end(AllStarSquads), withOwner);
    std::for_each(std::begin(RookieSquads), std::end(RookieSquads), withOwner);
    int q = 0;
    for (const SquadPlan& s : OlympicSquads) {
        plan.teams.push_back(TeamRow{s.id, s.league, QString::fromLatin1(s.city), QString::fromLatin1(s.name)});
        // Club owners were added first, in the order of Clubs, so indexes 0, 4, 8 and 12 are the
        // owners of clubs 1, 5, 101 and 105. The squad gets no owner row of its own, only this
        // link.
        plan.coaches.push_back(CoachRow{plan.owners[q * 4].OwnerID, s.id});
        ++q;
    }
}

// Lists clubs in table order and each club's players by line-up position, leaving out the injured.
// The pointers lead into plan.players and hold only while no player is added.
QVector<const PlayerRow*> conferencePlayers(const DemoPlan& plan, int conference, int position)
{
    QVector<const PlayerRow*> out;
    for (const ClubPlan& c : Clubs)
        if (c.conference == conference)
            for (const PlayerRow* p : plan.roster(c.id))
                if (p->position == position && p->PlayerCurrPos != 99)
                    out << p;
    return out;
}

// Turnovers count against a player, so their percent is subtracted. A point guard with exactly the
// base values scores 45 + 18 + 50 + 5.5 - 11.5 = 107. Scores are compared only within one
// position.
double allStarScore(const PlayerRow& p)
{
    return p.PlayerShotRating + p.Player3Rating / 2 + p.PlayerDefensiveRating + p.PlayerReboundRating / 4
        - p.PlayerBallHandlingRating;
}

// 15 per conference: the three best rotation players of each position, the
// best as the starter (CurrPos 1-5), then the two backups (6-10, 11-15).
void addAllStars(DemoPlan& plan, int season, int conference, QSet<int>& chosen)
{
    for (int pos = 0; pos < 5; ++pos) {
        QVector<const PlayerRow*> c = conferencePlayers(plan, conference, pos);
        // Two rotation players per club remain at each position, so even a conference of three
        // clubs offers six for the three places.
        c.erase(std::remove_if(c.begin(), c.end(), [](const PlayerRow* p) { return p->PlayerCurrPos > 10; }), c.end());
        // The sort is stable so that equal scores keep the order of the clubs and the choice is
        // the same on every run.
        std::stable_sort(c.begin(), c.end(), [](const PlayerRow* a, const PlayerRow* b) { return allStarScore(*a) > allStarScore(*b); });
        for (int i = 0; i < 3; ++i) {
            // For a small forward, pos 2, the three places are 3, 8 and 13.
            plan.allstars.push_back(SquadRow{c[i]->PlayerID, season, conference, pos + 1 + 5 * i});
            chosen.insert(c[i]->PlayerID);
        }
    }
}

// Rookies come off the end of the bench: reserves first, then backups,
// never an all-star.
void addRookies(DemoPlan& plan, int season, int conference, const QSet<int>& allStars)
{
    for (int pos = 0; pos < 5; ++pos) {
        QVector<const PlayerRow*> c = conferencePlayers(plan, conference, pos);
        // The set must already hold the picks of this conference. Three of the eight rotation
        // players at a position are gone by then, which leaves five and any reserves for the three
        // places below.
        c.erase(std::remove_if(c.begin(), c.end(),
                               [&](const PlayerRow* p) { return allStars.contains(p->PlayerID); }),
                c.end());
        // The highest line-up position comes first, so a man at 13 is taken before one at 8, and
        // the first one taken starts for the rookies.
        std::stable_sort(c.begin(), c.end(), [](const PlayerRow* a, const PlayerRow* b) { return a->PlayerCurrPos > b->PlayerCurrPos; });
        for (int i = 0; i < 3; ++i)
            plan.rookies.push_back(SquadRow{c[i]->PlayerID, season, conference, pos + 1 + 5 * i});
    }
}

// Each position of a national squad is a club's starter with his own
// backup, so the squad's planned minutes (the players' own) total 240;
// two reserves make up the numbers.
void addOlympicRosters(DemoPlan& plan)
{
    constexpr int clubCount = static_cast<int>(std::size(Clubs));
    int q = 0;
    for (const SquadPlan& s : OlympicSquads) {
        for (int pos = 0; pos < 5; ++pos) {
            // Each squad moves on five clubs and the fourth wraps round: it takes clubs 16 to 18
            // of the table, then the first two. Those give players of other positions than they
            // gave the first squad, so nobody is picked twice.
            const QVector<const PlayerRow*> r = plan.roster(Clubs[(q * 5 + pos) % clubCount].id);
            // Works because roster() puts the starter of a position at index pos and his backup
            // five places later.
            for (const PlayerRow* p : {r[pos], r[pos + 5]})
                plan.olympicRoster.push_back(
                    OlympicRow{p->PlayerID, s.id, p->PlayerCurrPos, pos + 1, Base[pos].shotShare, p->Shot3Attempts});
        }
        for (int extra = 0; extra < 2; ++extra) {
            // Index 10 is the first reserve, a point guard in every club. The offsets lead to
            // eight different clubs, two for each squad.
            const PlayerRow* p = plan.roster(Clubs[(q * 2 + 7 + extra) % clubCount].id)[10];
            plan.olympicRoster.push_back(OlympicRow{p->PlayerID, s.id, 11 + extra, p->position + 1, 20, p->Shot3Attempts});
        }
        ++q;
    }
}

} // namespace

// The id must belong to a team already in the plan, since the search result is used directly. The
// reference holds until teams grows.
TeamRow& DemoPlan::team(int teamId)
{
    return *std::find_if(teams.begin(), teams.end(), [&](const TeamRow& t) { return t.TeamID == teamId; });
}

// Returns pointers into players, not copies, so use them before another player is added. The
// injured man is included, at the end.
QVector<const PlayerRow*> DemoPlan::roster(int teamId) const
{
    QVector<const PlayerRow*> out;
    for (const PlayerRow& p : players)
        if (p.TeamID == teamId)
            out << &p;
    std::stable_sort(out.begin(), out.end(), [](const PlayerRow* a, const PlayerRow* b) { return a->PlayerCurrPos < b->PlayerCurrPos; });
    return out;
}

DemoPlan BuildDemoPlan()
{
    DemoPlan plan;
    // The fixed seed is what makes each run give the same league; another value would change
    // names, ratings and results together.
    DemoRandom random(0x4B617276656C6CULL);
    DemoNames names(random);
    plan.leagues = {{1, QStringLiteral("Continental League")},
                    {2, QStringLiteral("Semi-Pro League")},
                    {9, QStringLiteral("Interleague")}};
    addClubs(plan, random, names);
    addSquadTeams(plan, random, names);
    // Filled by the four calls below and read by addRookies, so the all-stars have to be chosen
    // first.
    QSet<int> allStars;
    addAllStars(plan, League1Season, 1, allStars);
    addAllStars(plan, League1Season, 2, allStars);
    addAllStars(plan, League2Season, 3, allStars);
    addAllStars(plan, League2Season, 4, allStars);
    addRookies(plan, League1Season, 1, allStars);
    addRookies(plan, League1Season, 2, allStars);
    addOlympicRosters(plan);
    // Comes last because the played games need finished rosters and add to the records of the
    // teams and owners.
    AddGames(plan, random);
    return plan;
}

} // namespace demo
