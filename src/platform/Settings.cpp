/*
 * Reads the program's settings from one INI file and fills in defaults for several absent keys.
 * Each call opens the file anew through path(), so a path given to setPath applies from the next
 * call on. Connection settings come back as one struct, with the password filled in only after the
 * file's permissions are checked. Writing goes through setValue, which refuses password keys.
 */
#include "platform/Settings.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

QString& overridePath()
{
    static QString p;
    return p;
}

QString configDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/karvellon");
}

QString documentsDir() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

// Lets a file name be appended directly: "/a/b" becomes "/a/b/". An empty folder stays empty,
// since a lone slash would mean the root.
QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString Settings::path()
{
    // An empty override means the default, so setPath with an empty string returns to the file in
    // the config directory.
    return overridePath().isEmpty() ? configDir() + QStringLiteral("/karvellon.ini") : overridePath();
}

void Settings::setPath(const QString& iniPath) { overridePath() = iniPath; }

ConnectionSettings Settings::connection()
{
    QSettings ini(path(), QSettings::IniFormat);
    ConnectionSettings c;
    ini.beginGroup(QStringLiteral("Database"));
    // The struct's own initial values serve as defaults, so a missing Provider key leaves
    // c.provider as it was constructed.
    c.provider = ini.value(QStringLiteral("Provider"), c.provider).toString();
    c.server = ini.value(QStringLiteral("Server")).toString();
    c.port = ini.value(QStringLiteral("Port"), c.port).toInt();
    c.database = ini.value(QStringLiteral("Database")).toString();
    c.login = ini.value(QStringLiteral("Login")).toString();
    c.odbcDriver = ini.value(QStringLiteral("OdbcDriver"), c.odbcDriver).toString();
    if (ini.contains(QStringLiteral("Password"))) {
        const QFileDevice::Permissions p = QFile::permissions(path());
        // Any one of these bits is enough to refuse: mode 640 sets ReadGroup and throws, 600
        // passes. A file without a Password key skips the check.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
        if (p & others)
            throw RuntimeError(err::FileError,
                               QStringLiteral("The settings file %1 holds the database password but other users can read it. "
                                              "Make it readable by its owner only (chmod 600) and start again.")
                                   .arg(QDir::toNativeSeparators(path())));
        c.password = ini.value(QStringLiteral("Password")).toString();
    }
    ini.endGroup();
    return c;
}

QString Settings::playByPlayFolder()
{
    QSettings ini(path(), QSettings::IniFormat);
    return withSlash(ini.value(QStringLiteral("PlayByPlay/PlayByPlayFolder"),
                               documentsDir() + QStringLiteral("/Karvellon/playbyplay/"))
                         .toString());
}

QString Settings::allStarPlayByPlayFolder()
{
    QSettings ini(path(), QSettings::IniFormat);
    return withSlash(ini.value(QStringLiteral("PlayByPlay/AllStarPlayByPlayFolder"),
                               documentsDir() + QStringLiteral("/Karvellon/allstar/playbyplay/"))
                         .toString());
}

QString Settings::demoDatabasePath()
{
    QSettings ini(path(), QSettings::IniFormat);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/karvellon");
    return ini.value(QStringLiteral("Database/DemoFile"), data + QStringLiteral("/demo-league.sqlite")).toString();
}

void Settings::setValue(const QString& key, const QString& value)
{
    // Matches the end of the key in any letter case, so "Database/password" is refused before a
    // folder or file is touched.
    if (key.endsWith(QStringLiteral("Password"), Qt::CaseInsensitive))
        throw RuntimeError(err::FileError, QStringLiteral("The password is not written by the program."));
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QSettings ini(path(), QSettings::IniFormat);
    ini.setValue(key, value);
}

} // namespace platform
