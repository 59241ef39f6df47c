/*
 * Translates between numeric position codes, row numbers and the labels on the screen. The starter
 * names are held once, and backup labels are formed from them with a leading "b", so both
 * directions share one spelling. Codes arrive as doubles and must match a whole number exactly;
 * 2.5 matches none.
 */
#include "lineups/PositionLabels.h"

#include <array>

namespace lineups {

namespace {
const std::array<QString, 5> starters = {QStringLiteral("PG"), QStringLiteral("SG"), QStringLiteral("SF"),
                                         QStringLiteral("PF"), QStringLiteral("C")};
}

QString RowOwnLabel(int row)
{
    if (row >= 0 && row < 5)
        return starters[static_cast<std::size_t>(row)];
    // Row 7 takes starter 2 and becomes "bSF".
    if (row >= 5 && row < 10)
        return QLatin1Char('b') + starters[static_cast<std::size_t>(row - 5)];
    return {};
}

// A known code decides the label whatever the row: 7 gives "bSG" even on row 12. The row matters
// only for the fallback.
QString LeaguePositionLabel(std::optional<double> code, int row)
{
    if (code) {
        for (int c = 1; c <= 10; ++c)
            if (*code == c)
                return RowOwnLabel(c - 1);
        if (*code == 99)
            return QStringLiteral("IL");
    }
    return row >= 10 ? QStringLiteral("n/a") : Unknown;
}

QString SquadPositionLabel(std::optional<double> code)
{
    if (code)
        for (int c = 1; c <= 15; ++c)
            if (*code == c)
                return RowOwnLabel(c <= 10 ? c - 1 : c - 6);
    return {};
}

QString MatchupLabel(double code)
{
    for (int c = 1; c <= 5; ++c)
        if (code == c)
            return starters[static_cast<std::size_t>(c - 1)];
    return {};
}

std::optional<int> MatchupSlotFromText(const QString& text)
{
    for (std::size_t s = 0; s < starters.size(); ++s)
        if (text == starters[s])
            return static_cast<int>(s);
    return std::nullopt;
}

} // namespace lineups
