/*
 * Reads a league database and writes it out as plain text. DumpLeague selects the listed tables
 * one after another, each sorted by its key, and passes the open record set to Rows. Rows walks
 * from the current row to the end and formats each field with valueText, so the record set is left
 * at its end and has to be repositioned before it is read again.
 */
#include "LeagueDump.h"

#include "platform/Conversions.h"

#include <QDateTime>

namespace testing_support {

namespace {

QString valueText(const platform::Field& f)
{
    if (f.isNull())
        return QStringLiteral("NULL");
    const QVariant& v = f.value();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // A count one backend returns as Int and another as Double gives the same text this way.
        // Whole numbers are exact up to 2^53.
        return platform::doubleText(v.toDouble());
    default:
        return v.toString();
    }
}

} // namespace

QStringList Rows(platform::RecordSet& rs)
{
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        // Backends differ in the case of returned column names, hence the lower case.
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << rs.fieldName(i).toLower() + QLatin1Char('=') + valueText(rs.field(i));
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QMap<QString, QStringList> DumpLeague(platform::Connection& connection)
{
    static const char* const Tables[][2] = {
        {"Leagues", "LeagueID"},
        {"Teams", "TeamID"},
        {"Owners", "OwnerID"},
        {"Coaches", "TeamID"},
        {"Schedule", "GameID"},
        {"Players", "PlayerID"},
        {"allstars", "SeasonID, ConfID, playerid"},
        {"rookies", "SeasonID, ConfID, playerid"},
        {"OlympicRoster", "TeamID, playerid"},
        {"scrimmagelineups", "GameID, teamid, playerid"},
        {"BoxScores", "GameID, TeamID, PlayerID"},
    };
    QMap<QString, QStringList> dump;
    for (const auto& [table, key] : Tables) {
        platform::RecordSet rs;
        rs.open(QStringLiteral("Select * from %1 ORDER BY %2").arg(QLatin1String(table), QLatin1String(key)), &connection);
        dump[QString::fromLatin1(table)] = Rows(rs);
    }
    return dump;
}

} // namespace testing_support
