#pragma once

#include <QString>

// The program's settings: the league database connection and the two
// play-by-play folders, kept in an INI file at the user's standard
// configuration place. Tests point the file elsewhere with setPath().
//
// The password is only ever read into memory to build the connection string;
// it is never shown, logged or written back. A settings file that holds a
// password must not be readable by other users, or it is refused.
namespace platform {

struct ConnectionSettings {
    QString provider = QStringLiteral("sqloledb");
    QString server;
    int port = 1433;
    QString database;
    QString login;
    QString password;
    QString odbcDriver = QStringLiteral("FreeTDS");

    // No league server is set: the program plays on the embedded demo league.
    bool useEmbeddedDemo() const { return server.isEmpty(); }
};

class Settings {
public:
    // The INI file in use. Defaults to <config>/karvellon/karvellon.ini.
    static QString path();
    static void setPath(const QString& iniPath); // empty restores the default

    // Throws RuntimeError when the file holds a password and others can read it.
    static ConnectionSettings connection();

    static QString playByPlayFolder();
    static QString allStarPlayByPlayFolder();

    // The embedded demo league's file, created on first start.
    static QString demoDatabasePath();

    // Writes a setting (never the password); used by tests and set-up tools.
    static void setValue(const QString& key, const QString& value);
};

} // namespace platform
