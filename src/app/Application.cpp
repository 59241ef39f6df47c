/*
 * Brings the program up and takes it down again. Run creates the Qt application, installs the
 * message box, registers the screens by name, has the demo database prepared when the settings
 * call for it, and shows the start screen before it enters the event loop. A
 * platform::RuntimeError on the way there is reported and ends the program with exit code 1.
 */
#include "app/Application.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "platform/Settings.h"
#include "selection/FrmStart.h"

#include "DemoLeague.h"
#include "lineups/LineupForms.h"
#include "shared/Forms.h"
#include "shared/Module1.h"
#include "simulation/GameForms.h"
#include "shared/ScreenNames.h"

#include <QApplication>
#include <QMessageBox>

namespace app {

void RegisterForms()
{
    Forms::registerForm(ScreenName::frmStart, [] { return std::make_unique<FrmStart>(); });
    RegisterLineupForms();
    RegisterGameForms();
}

void EnsureDemoDatabase()
{
    if (!platform::Settings::connection().useEmbeddedDemo())
        return;
    demo::EnsureDemoDatabaseFile(platform::Settings::demoDatabasePath());
}

namespace {
// The screens and the connections (the pooled ones too) go while the application object and the SQL
// drivers still live, on every way out of Run.
struct ReleaseAtExit {
    ~ReleaseAtExit()
    {
        Forms::releaseAll();
        ReleaseDbConnection();
        platform::Connection::emptyPool();
    }
};
} // namespace

int Run(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Declared after application on purpose: C++ destroys locals in reverse order, so this
    // clean-up runs before the QApplication goes, on the early return as well as after exec.
    const ReleaseAtExit releaseAtExit;
    QApplication::setApplicationName(QStringLiteral("karvellon"));
    QApplication::setApplicationVersion(QStringLiteral(KARVELLON_VERSION_TEXT));
    // Set before the try block, because the catch below reports through MsgBox.
    platform::setMessageHandler([](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Karvellon Basketball"), text, QMessageBox::Ok);
        box.exec();
    });
    RegisterForms();
    try {
        EnsureDemoDatabase();
        Forms::get(ScreenName::frmStart).Show();
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(QStringLiteral("The program cannot start: error ") + platform::numberText(e.number())
                         + QStringLiteral(" - ") + e.description());
        return 1;
    }
    return QApplication::exec();
}

} // namespace app
