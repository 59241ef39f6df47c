#include "DemoLeague.h"

#include "DemoPlan.h"
#include "DemoWriter.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryFile>
#include <cstdio>

namespace demo {

namespace {

platform::RuntimeError fileError(const QString& what, const QString& path)
{
    return platform::RuntimeError(platform::err::FileError, what + QStringLiteral(": ") + QDir::toNativeSeparators(path));
}

} // namespace

void FillDemoLeague(platform::Connection& connection)
{
    const DemoPlan plan = BuildDemoPlan();
    QSqlDatabase& db = connection.database();
    const bool inTransaction = db.transaction();
    try {
        WritePlan(plan, connection);
    } catch (...) {
        if (inTransaction)
            db.rollback();
        throw;
    }
    if (inTransaction && !db.commit())
        throw platform::RuntimeError(-1, QStringLiteral("The demo league could not be saved: ") + db.lastError().text());
}

QString SqliteConnectionString(const QString& path)
{
    return QStringLiteral("PROVIDER=sqlite;Server=,1433;Database=") + path + QStringLiteral(";User Id=;Password=;");
}

namespace {

enum class Existing { Replace, Keep };

// Builds the league in a file of its own beside the target and moves it into
// place when complete, so a start sees either no league file or a whole one.
// Two starts that race each build their own file; with Existing::Keep the one
// that comes second keeps the league the first put there, and no file that
// is there is ever replaced.
void makeDemoFile(const QString& sqlitePath, Existing existing)
{
    const QFileInfo target(sqlitePath);
    if (sqlitePath.isEmpty() || target.isDir())
        throw fileError(QStringLiteral("Not a file name for the demo league"), sqlitePath);
    if (!QDir().mkpath(target.absolutePath()))
        throw fileError(QStringLiteral("Cannot create the folder of the demo league"), target.absolutePath());

    QTemporaryFile partFile(target.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
    partFile.setAutoRemove(false);
    if (!partFile.open())
        throw fileError(QStringLiteral("Cannot create a file beside the demo league"), sqlitePath);
    const QString part = partFile.fileName();
    partFile.close();
    try {
        platform::Connection connection;
        connection.setConnectionString(SqliteConnectionString(part));
        connection.open();
        CreateSchema(connection);
        FillDemoLeague(connection);
        connection.close();
    } catch (const platform::RuntimeError& e) {
        QFile::remove(part);
        throw platform::RuntimeError(e.number(), QStringLiteral("The demo league could not be created at ")
                                                     + QDir::toNativeSeparators(sqlitePath) + QStringLiteral(": ")
                                                     + e.description());
    }

    // QFile::rename never replaces a file that is there; std::rename does, in one step.
    bool moved = false;
    if (existing == Existing::Keep) {
        moved = QFile::rename(part, target.absoluteFilePath());
        if (!moved && QFileInfo::exists(target.absoluteFilePath())) {
            QFile::remove(part);
            return;
        }
    } else {
        moved = std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) == 0;
    }
    if (!moved) {
        QFile::remove(part);
        throw fileError(QStringLiteral("Cannot move the demo league into place"), sqlitePath);
    }
}

} // namespace

void MakeDemoDatabaseFile(const QString& sqlitePath) { makeDemoFile(sqlitePath, Existing::Replace); }

void EnsureDemoDatabaseFile(const QString& sqlitePath)
{
    const QFileInfo file(sqlitePath);
    if (!file.exists()) {
        makeDemoFile(sqlitePath, Existing::Keep);
        return;
    }
    // The program never leaves an empty file behind: one that is there was
    // left by something else, maybe in place of a league, and is no first
    // start to build a league over.
    if (file.isFile() && file.size() == 0)
        throw fileError(QStringLiteral("The league database file is empty"), file.absoluteFilePath());
}

} // namespace demo
