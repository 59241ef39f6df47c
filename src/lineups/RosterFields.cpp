/*
 * Turns database fields into grid cells and Module1 entries, and resets a team's slots. Null
 * fields are caught before conversion where they have a meaning of their own: no code, no college
 * or no jersey number.
 */
#include "lineups/RosterFields.h"

#include "platform/Conversions.h"
#include "shared/Module1.h"

namespace lineups {

// Each text goes into the shared table and the grid row in one chained assignment, so the two
// agree. The defensive rating is read twice because the table holds it as a number and the grid as
// text.
void ReadRatings(const platform::RecordSet& rs, int team, int r, GridRow& row)
{
    auto& m = Module1;
    const auto text = [&](const char* column) { return rs[QString::fromLatin1(column)].text(); };
    row.fgPct = m.ShotRating[team][r] = text("PlayerShotRating");
    row.fg3 = m.ThreePointRating[team][r] = text("Player3Rating");
    row.ft = m.FreeThrowRating[team][r] = text("PlayerFTRating");
    row.def = text("PlayerDefensiveRating");
    m.DefensiveRating[team][r] = rs[QStringLiteral("PlayerDefensiveRating")].toDouble();
    row.rebound = m.ReboundRating[team][r] = text("PlayerReboundRating");
    row.toPct = m.BallHandlingRating[team][r] = text("PlayerBallHandlingRating");
}

// Keeps a null field apart from a stored 0, which an ordinary number could not do.
std::optional<double> CodeOf(const platform::Field& f)
{
    if (f.isNull())
        return std::nullopt;
    return f.toDouble();
}

QString CollegeText(const platform::Field& f)
{
    if (f.isNull())
        return {};
    const QString college = f.text().trimmed();
    // The comparison is exact after trimming: " n/a " becomes empty, while "N/A" is kept as a
    // name.
    return college == QStringLiteral("n/a") ? QString() : college;
}

std::int16_t JerseyNumberOf(const platform::Field& f)
{
    // -1 stands for no number, so 0 remains a real jersey number. The negated comparison also
    // turns away a value that is not a number.
    if (f.isNull() || !(f.toDouble() > -1))
        return -1;
    return f.toInt16();
}

QString RosterErrorText(int players, const QString& teamName, const platform::RuntimeError& e)
{
    return QStringLiteral("Error getting ") + platform::numberText(players) + QStringLiteral(" players for ") + teamName
        + QStringLiteral(" - ") + platform::numberText(e.number()) + QLatin1Char(' ') + e.description();
}

// Resets one team and leaves the other alone. Jersey numbers go to -1 because 0 is a valid one,
// and the shot share becomes the text "0" because that table holds text. The rotation size is
// cleared along with the minutes it is counted from.
void ClearTeamSlots(int team)
{
    auto& m = Module1;
    for (int s = 0; s < Module1State::Slots; ++s) {
        m.PlayerID[team][s] = 0;
        m.PlayerName[team][s].clear();
        m.PlayerPos[team][s].clear();
        m.MinToPlay[team][s] = 0;
        m.ShotShare[team][s] = QStringLiteral("0");
        m.Shot3Attempts[team][s] = 0;
        m.ShotRating[team][s].clear();
        m.ThreePointRating[team][s].clear();
        m.FreeThrowRating[team][s].clear();
        m.ReboundRating[team][s].clear();
        m.BallHandlingRating[team][s].clear();
        m.DefensiveRating[team][s] = 0;
        m.MatchupSlot[team][s] = 0;
        m.Fatigue[team][s] = 0;
        m.Health[team][s] = 0;
        m.PlayerHeight[team][s] = 0;
        m.College[team][s].clear();
        m.JerseyNumber[team][s] = -1;
    }
    m.RotationSize[team] = 0;
}

} // namespace lineups
