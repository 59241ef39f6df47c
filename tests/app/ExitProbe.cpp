// karvellon_exit_probe STEP...: the program as its own main() runs it
// (app::Run, then the static teardown of a real process), with an operator
// made of a timer. The timer starts with the application object, closes every
// message box with its OK button and, one after the other, presses the
// buttons the steps name, each once its screen is shown:
//
//   SCREEN/BUTTON   e.g. frmStart/cmdNext, frmTeamA/cmdExit
//   Form1/Exit      the game screen's Exit through its global instance, as
//                   its File menu's "Exit" does (its window is closed between games)
//
// It writes what an operator would see to stdout, one line each:
//   "leagues <n>"     the start screen's league list, the first time it shows
//   "message <text>"  each message box
// The exit status is the program's.

#include "app/Application.h"
#include "selection/FrmStart.h"
#include "shared/Forms.h"
#include "shared/ScreenNames.h"
#include "simulation/GameScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

QStringList steps;
bool leaguesShown = false;
bool busy = false;

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QPushButton* button(const QString& screen, const QString& name)
{
    Form* form = Forms::existing(screen);
    if (!form || !form->isVisible())
        return nullptr;
    return form->window()->findChild<QPushButton*>(name);
}

void act()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        say(QStringLiteral("message ") + box->text());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        return;
    }
    // A press runs the whole chain of a game; boxes it shows are closed above.
    if (busy || QApplication::activeModalWidget())
        return;
    if (!leaguesShown && Forms::existing(ScreenName::frmStart) && Forms::existing(ScreenName::frmStart)->isVisible()) {
        leaguesShown = true;
        say(QStringLiteral("leagues ") + QString::number(Forms::as<FrmStart>(ScreenName::frmStart).cmbLeague->count()));
    }
    if (steps.isEmpty())
        return;
    const QString screen = steps.front().section(QLatin1Char('/'), 0, 0);
    const QString control = steps.front().section(QLatin1Char('/'), 1);
    std::function<void()> press;
    if (screen == ScreenName::Form1 && control == QLatin1String("Exit"))
        press = [] { Forms::as<GameScreen>(ScreenName::Form1).cmdExit_Click(); };
    else if (QPointer<QPushButton> b = button(screen, control))
        press = [b] {
            if (b)
                QTest::mouseClick(b, Qt::LeftButton);
        };
    if (!press)
        return;
    steps.removeFirst();
    busy = true;
    // Pressed from the event loop, not from inside the timer: a timer does not
    // fire again while its own handler runs, and the boxes shown during the
    // press must be closed by it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [press] {
            press();
            busy = false;
        },
        Qt::QueuedConnection);
}

// Runs inside the application object's constructor, before app::Run goes on.
void startOperator()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] { act(); });
    timer->start(20);
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        steps << QString::fromLocal8Bit(argv[i]);
    qAddPreRoutine(startOperator);
    // The program takes no arguments: the steps are the probe's own.
    int programArgc = 1;
    char* programArgv[] = {argv[0], nullptr};
    return app::Run(programArgc, programArgv);
}
