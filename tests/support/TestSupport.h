#pragma once

#include "platform/Interaction.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class QWidget;

namespace testing_support {

// Points the settings, the play-by-play folders and the demo league's file
// into a temporary folder for the lifetime of the object, so no test touches
// the user's real settings or files.
class TempSettings {
public:
    TempSettings();
    ~TempSettings();
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    QString dir() const { return dir_.path(); }
    QString iniPath() const { return dir_.path() + QStringLiteral("/karvellon.ini"); }
    QString demoPath() const { return dir_.path() + QStringLiteral("/demo.sqlite"); }
    QString pbpFolder() const { return dir_.path() + QStringLiteral("/pbp/"); }
    QString allStarPbpFolder() const { return dir_.path() + QStringLiteral("/allstar-pbp/"); }

    // Writes one INI value directly (the program itself never writes passwords).
    void setRaw(const QString& key, const QString& value);

private:
    QTemporaryDir dir_;
};

// The connection string of an SQLite file, as SetConnectionString builds it.
QString sqliteConnectionString(const QString& path);

// Runs the given statements on a fresh SQLite file (test fixtures), made
// empty first where there is none: the program opens only files that are there.
void runStatements(const QString& path, const QStringList& statements);
// Makes an empty file where there is none.
void createEmptyFile(const QString& path);

// Makes a file read-only for the lifetime of the object: immutable where the
// file system allows it (so that even the superuser cannot write it), else
// by its permissions.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

private:
    QString path_;
    int fd_ = -1;
    int flags_ = 0;
    bool immutable_ = false;
};

// Makes every test of the program start with the screens it started with:
// after each test its screens and windows are released and the screens
// registered before it are put back (test programs' main).
void RestoreScreensAfterEachTest();

// Everything the operator can see or reach of a window, one line per control
// in creation order: texts, list items and the chosen one, enabled and shown
// states, fonts, colours, focus, menu items, the window's caption and place.
// Two loads that show the same thing give the same picture.
QString windowPicture(const QWidget* window);

} // namespace testing_support
