/*
 * Reads a league team's players into the line-up grid and the Module1 tables, and judges whether
 * the line-up can be played as it stands. LoadLeagueRoster takes the team-wide values from the
 * first row, then lets RosterReader go over the rows twice: firstPass fills the grid, sums TotMin
 * and may clear LineupOk, and secondPass fills the remaining player slots. firstPass also sets
 * SlotIndex, which bounds secondPass, so their order is fixed. Tired players are replaced last,
 * once grid and slots are filled.
 */
#include "lineups/LeagueRoster.h"

#include "lineups/PositionLabels.h"
#include "lineups/RosterFields.h"
#include "lineups/TiredPlayers.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"

#include <optional>

namespace lineups {

namespace {

constexpr int GridRowsRead = 15;

// Runs one step; once the roster is past its first row, a failing step is
// skipped and the slot keeps what it held for that field.
template <typename Step>
void attempt(bool ignoreErrors, Step&& step)
{
    if (!ignoreErrors) {
        step();
        return;
    }
    try {
        step();
    } catch (const platform::RuntimeError&) {
    }
}

// A match-up code 1-5 names the opposing slot 0-4; any other code would point
// at a bench slot or past the tables.
std::optional<std::uint8_t> matchupSlot(double code)
{
    // Code 1 gives slot 0 and code 5 slot 4, while 0 or 6 gives nothing. The test comes before
    // toByte, so code - 1 is never negative there.
    if (code < 1 || code > 5)
        return std::nullopt;
    return platform::toByte(code - 1);
}

class RosterReader {
public:
    RosterReader(const LeagueRoster& roster, ScreenVariables& vars, LineupGrid& grid, platform::RecordSet& rs)
        : t_(roster.team), vars_(vars), grid_(grid), rs_(rs)
    {
    }

    // Reads a row before testing for the end, so it needs at least one player. SlotIndex becomes
    // the index of the last row: 12 players end the loop at r = 11. With 15 players it is 14, but
    // with more the loop runs out and leaves 15, which lets secondPass take a sixteenth player who
    // has no grid row.
    void firstPass()
    {
        for (int r = 0; r < GridRowsRead; ++r) {
            readGridRow(r);
            rs_.moveNext();
            if (rs_.eof()) {
                vars_.SlotIndex = static_cast<std::int16_t>(r);
                return;
            }
        }
        vars_.SlotIndex = GridRowsRead;
    }

    void secondPass()
    {
        rs_.moveFirst();
        for (int r = 0; r <= vars_.SlotIndex; ++r) {
            // An error in the first row reaches LoadLeagueRoster and fails the whole load. From
            // the second row on, a field that cannot be read is skipped by itself and the others
            // are still filled.
            const bool ignore = r > 0;
            fillSlot(r, ignore);
            bool atEnd = false;
            attempt(true, [&] {
                rs_.moveNext();
                atEnd = rs_.eof();
            });
            // If moveNext itself fails, atEnd stays false and the loop goes on, with SlotIndex as
            // its limit.
            if (atEnd)
                return;
        }
    }

private:
    QString text(const char* column) const { return rs_[QString::fromLatin1(column)].text(); }

    void readGridRow(int r)
    {
        auto& m = Module1;
        GridRow& row = grid_.rows.at(static_cast<std::size_t>(r));
        const std::optional<double> code = CodeOf(rs_[QStringLiteral("PlayerCurrPos")]);
        // The first ten rows must hold positions 1 to 10 without a gap or duplicate. With codes 1,
        // 2, 2 the third row (r = 2) expects 3 and clears the flag. A missing code clears it too.
        if (r < 10 && !(code && *code == r + 1))
            vars_.LineupOk = false;

        row.name = text("PlayerName");
        const platform::Field fatigue = rs_[QStringLiteral("Fatigue")];
        row.fatigue = fatigue.text();
        // SubThreshold has to be set before this pass; LoadLeagueRoster takes it from the first
        // row.
        if (MarkedTired(code, fatigue.toDouble(), vars_.SubThreshold)) {
            row.fatigueMarked = true;
            platform::MsgBox(QStringLiteral("AutoSub Routine"));
        }
        ReadRatings(rs_, t_, r, row);
        row.minutes = text("MinToPlay");
        m.College[t_][r] = CollegeText(rs_[QStringLiteral("College")]);
        m.JerseyNumber[t_][r] = JerseyNumberOf(rs_[QStringLiteral("JerseyNumber")]);
        if (r < 5)
            readMatchup(r, row);

        vars_.TotMin = platform::toInt16(static_cast<double>(vars_.TotMin) + platform::toInt16(row.minutes));

        row.pos = LeaguePositionLabel(code, r);
        // Unlike the position test above, this applies to all grid rows, those from the eleventh
        // on included.
        if (row.pos == Unknown)
            vars_.LineupOk = false;
        PositionChanged(grid_, r);
    }

    void readMatchup(int r, GridRow& row)
    {
        const double code = rs_[QStringLiteral("DefensiveMatchup")].toDouble();
        const QString label = MatchupLabel(code);
        if (!label.isEmpty())
            row.matchup = label;
        // Code 4 in row 1 puts slot 3 into slots 1 and 6, so the substitute five places on takes
        // over the starter's opponent. A code outside 1 to 5 writes neither slot and makes the
        // line-up invalid.
        if (const auto slot = matchupSlot(code)) {
            Module1.MatchupSlot[t_][r] = *slot;
            Module1.MatchupSlot[t_][r + 5] = *slot;
        } else {
            vars_.LineupOk = false;
        }
    }

    void fillSlot(int r, bool ignore)
    {
        auto& m = Module1;
        // False for a player beyond the grid's rows, who still gets his table slot but no shots
        // text in the grid and no minutes.
        const bool gridRow = r < static_cast<int>(grid_.rows.size());
        attempt(ignore, [&] { m.PlayerID[t_][r] = rs_[QStringLiteral("PlayerID")].toInt16(); });
        attempt(ignore, [&] { m.PlayerName[t_][r] = text("PlayerName"); });
        attempt(ignore, [&] {
            const QString shots = text("PlayerShotAttempts");
            if (gridRow)
                grid_.rows[static_cast<std::size_t>(r)].shots = shots;
            m.ShotShare[t_][r] = shots;
        });
        attempt(ignore, [&] { m.Fatigue[t_][r] = rs_[QStringLiteral("Fatigue")].toDouble(); });
        attempt(ignore, [&] { m.Health[t_][r] = rs_[QStringLiteral("Health")].toDouble(); });
        attempt(ignore, [&] { m.Shot3Attempts[t_][r] = rs_[QStringLiteral("Shot3Attempts")].toByte(); });
        attempt(ignore, [&] { m.PlayerHeight[t_][r] = rs_[QStringLiteral("PlayerHeight")].toInt16(); });
        // The minutes come from the grid text of the first pass, not from the record set.
        if (gridRow)
            attempt(ignore, [&] { m.MinToPlay[t_][r] = platform::toByte(grid_.rows[static_cast<std::size_t>(r)].minutes); });
        if (r < 5)
            attempt(ignore, [&] {
                if (const auto slot = matchupSlot(rs_[QStringLiteral("DefensiveMatchup")].toDouble())) {
                    m.MatchupSlot[t_][r] = *slot;
                    m.MatchupSlot[t_][r + 5] = m.MatchupSlot[t_][r];
                }
            });
    }

    int t_;
    ScreenVariables& vars_;
    LineupGrid& grid_;
    platform::RecordSet& rs_;
};

} // namespace

// Teams and Owners are joined in so that each player row also carries the team-wide columns
// LoadLeagueRoster reads. PlayerID settles the order between players with the same position, which
// keeps their slots the same from load to load.
QString LeagueRosterQuery(std::int16_t teamId)
{
    return QStringLiteral("Select * from Players p, Teams t, Owners o where p.TeamID=t.TeamID and p.TeamID=o.TeamID"
                          " and p.TeamID = ")
        + platform::numberText(teamId) + QStringLiteral(" ORDER BY PlayerCurrPos, PlayerID");
}

bool LoadLeagueRoster(const LeagueRoster& roster, ScreenVariables& vars, LineupGrid& grid)
{
    OpenDbConnection();
    platform::RecordSet rs;
    rs.open(LeagueRosterQuery(roster.teamId), DbConnection());

    RosterReader reader(roster, vars, grid, rs);
    try {
        rs.moveFirst();
        // Both values are the same in every row of the team, so reading them once from the first
        // row is enough, and it must happen before firstPass compares fatigue with the threshold.
        vars.SubThreshold = rs[QStringLiteral("RosterUpdateValue")].toInt16();
        vars.TeamCityName = rs[QStringLiteral("CityName")].text().trimmed();
        reader.firstPass();
        reader.secondPass();
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(RosterErrorText(10, roster.teamName, e));
        return false;
    }
    // A runtime error during the replacement is dropped and the load still counts as successful.
    attempt(true, [&] { ReplaceTiredPlayers(roster.team, vars, grid, roster.starterSentenceEndsLine); });
    // Written after the replacement step, so the grid shows TotMin as that step leaves it.
    grid.numMin = platform::numberText(vars.TotMin);
    return true;
}

} // namespace lineups
