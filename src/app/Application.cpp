#include "app/Application.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "platform/Settings.h"
#include "selection/FrmStart.h"

#ifdef KARVELLON_HAVE_DEMO
#include "DemoLeague.h"
#endif
#ifdef KARVELLON_HAVE_LINEUPS
#include "lineups/LineupForms.h"
#endif
#ifdef KARVELLON_HAVE_SIMULATION
#include "simulation/GameForms.h"
#endif

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace app {

void RegisterForms()
{
    Forms::registerForm(QString::fromLatin1(FrmStart::Name), [] { return std::make_unique<FrmStart>(); });
#ifdef KARVELLON_HAVE_LINEUPS
    RegisterLineupForms();
#endif
#ifdef KARVELLON_HAVE_SIMULATION
    RegisterGameForms();
#endif
}

void EnsureDemoDatabase()
{
    if (!platform::Settings::connection().useEmbeddedDemo())
        return;
    const QString path = platform::Settings::demoDatabasePath();
    if (QFileInfo::exists(path))
        return;
#ifdef KARVELLON_HAVE_DEMO
    QDir().mkpath(QFileInfo(path).absolutePath());
    demo::MakeDemoDatabaseFile(path);
#else
    throw platform::RuntimeError(platform::err::FileError, QStringLiteral("No league database is set and no demo league is built in."));
#endif
}

int Run(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("karvellon"));
    QApplication::setApplicationVersion(QStringLiteral(KARVELLON_VERSION_TEXT));
    platform::setMessageHandler([](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Karvellon Basketball"), text, QMessageBox::Ok);
        box.exec();
    });
    RegisterForms();
    try {
        EnsureDemoDatabase();
        Forms::get(QString::fromLatin1(FrmStart::Name)).Show();
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(QStringLiteral("The program cannot start: error ") + platform::numberText(e.number())
                         + QStringLiteral(" - ") + e.description());
        return 1;
    }
    const int code = QApplication::exec();
    Forms::releaseAll();
    return code;
}

} // namespace app
