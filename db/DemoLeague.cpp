#include "DemoLeague.h"

#include "DemoPlan.h"
#include "DemoWriter.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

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

void MakeDemoDatabaseFile(const QString& sqlitePath)
{
    const QFileInfo target(sqlitePath);
    if (sqlitePath.isEmpty() || target.isDir())
        throw fileError(QStringLiteral("Not a file name for the demo league"), sqlitePath);
    if (!QDir().mkpath(target.absolutePath()))
        throw fileError(QStringLiteral("Cannot create the folder of the demo league"), target.absolutePath());

    // Built beside the target and moved into place when complete, so the
    // program never finds a half-made league at the path.
    const QString part = target.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(part);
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
    if (target.exists() && !QFile::remove(target.absoluteFilePath())) {
        QFile::remove(part);
        throw fileError(QStringLiteral("Cannot replace the demo league"), sqlitePath);
    }
    if (!QFile::rename(part, target.absoluteFilePath())) {
        QFile::remove(part);
        throw fileError(QStringLiteral("Cannot move the demo league into place"), sqlitePath);
    }
}

} // namespace demo
