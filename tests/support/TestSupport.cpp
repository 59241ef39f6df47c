#include "support/TestSupport.h"

#include "platform/Database.h"
#include "platform/Settings.h"

#include <QSettings>
#include <QStringList>
#include <stdexcept>

namespace testing_support {

TempSettings::TempSettings()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    platform::Settings::setPath(iniPath());
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Database/DemoFile"), demoPath());
    ini.setValue(QStringLiteral("PlayByPlay/PlayByPlayFolder"), pbpFolder());
    ini.setValue(QStringLiteral("PlayByPlay/AllStarPlayByPlayFolder"), allStarPbpFolder());
}

TempSettings::~TempSettings() { platform::Settings::setPath(QString()); }

void TempSettings::setRaw(const QString& key, const QString& value)
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.setValue(key, value);
}

QString sqliteConnectionString(const QString& path)
{
    return QStringLiteral("PROVIDER=sqlite;Server=,1433;Database=") + path + QStringLiteral(";User Id=;Password=;");
}

void runStatements(const QString& path, const QStringList& statements)
{
    platform::Connection c;
    c.setConnectionString(sqliteConnectionString(path));
    c.open();
    for (const QString& s : statements) {
        platform::RecordSet rs;
        rs.open(s, &c);
    }
}

} // namespace testing_support
