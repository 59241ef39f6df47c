// The program as a process: started on a fresh home, ended through its Exit
// buttons by karvellon_exit_probe, which runs it as main() does. The exit
// status is the program's own, and the process's error output holds no
// report of the sanitizers (in the sanitizer build, whose probe this is).

#include "DemoLeague.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What one process left behind. The defaults stand for a failed run, so a result that finish has
// not filled in cannot pass expectCleanEnd.
struct ProgramRun {
    int status = -1;
    bool crashed = true;
    QStringList lines; // what the operator saw
    QString errors;
};

// A home with nothing of the program in it yet.
class FreshHome {
public:
    FreshHome()
    {
        QDir().mkpath(runtimeDir());
        // The XDG rules want a runtime folder that only its owner can use, and mkpath alone leaves
        // the mode to the umask.
        QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString path() const { return dir_.path(); }
    QString runtimeDir() const { return dir_.path() + QStringLiteral("/run"); }
    // Must stay in step with XDG_DATA_HOME in start: tests put a league here before the program
    // runs, and it would not find one at a different path.
    QString demoLeague() const { return dir_.path() + QStringLiteral("/.local/share/karvellon/demo-league.sqlite"); }

    // Returns with the process still running. The caller owns it and must pass it to finish, which
    // deletes it; keeping the two apart lets a test run two copies together.
    QProcess* start(const QStringList& steps) const
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(path());
        p->start(QStringLiteral(KARVELLON_EXIT_PROBE), steps);
        return p;
    }

    static ProgramRun finish(QProcess* p)
    {
        ProgramRun r;
        // Only a guard against a program that never ends.
        if (!p->waitForFinished(180000))
            p->kill();
        // Reaps a process that was just killed, so that its status can be read. For one that has
        // already ended it returns at once.
        p->waitForFinished();
        // On Unix a killed process counts as a crash exit, so running into the time limit fails
        // expectCleanEnd too.
        r.crashed = p->exitStatus() != QProcess::NormalExit;
        r.status = p->exitCode();
        // The probe ends each line with a newline; without SkipEmptyParts the last one would add
        // an empty entry.
        r.lines = QString::fromLocal8Bit(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        r.errors = QString::fromLocal8Bit(p->readAllStandardError());
        delete p;
        return r;
    }

    ProgramRun run(const QStringList& steps) const { return finish(start(steps)); }

private:
    QTemporaryDir dir_;
};

// The output is searched as well as the status, because the undefined behaviour sanitizer by
// default reports an error and lets the program go on to end with status 0.
void expectCleanEnd(const ProgramRun& r, int status)
{
    EXPECT_FALSE(r.crashed) << r.errors.toStdString();
    EXPECT_EQ(r.status, status) << r.errors.toStdString();
    for (const char* report : {"Sanitizer", "runtime error:", "ERROR:"})
        EXPECT_FALSE(r.errors.contains(QLatin1String(report))) << r.errors.toStdString();
}

const QString WholeLeague = QStringLiteral("leagues 3");

} // namespace

TEST(ProgramExit, EveryExitEndsTheProgramWithStatusZero)
{
    const struct { const char* what; QStringList steps; } cases[] = {
        {"the start screen's Exit", {QStringLiteral("frmStart/cmdExit")}},
        {"the start screen's Exit after a game", {QStringLiteral("frmStart/cmdNext"), QStringLiteral("frmStart/cmdExit")}},
        {"the game screen's Exit after a game", {QStringLiteral("frmStart/cmdNext"), QStringLiteral("Form1/Exit")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new home for each case, so a game played in one cannot change the league the next one
        // opens on.
        const FreshHome home;
        const ProgramRun r = home.run(c.steps);
        expectCleanEnd(r, 0);
        // The game's own messages, if its draws call for any, are not this test's concern.
        ASSERT_FALSE(r.lines.isEmpty());
        EXPECT_EQ(r.lines.front(), WholeLeague);
    }
}

TEST(ProgramExit, TheExitOfALineupScreenLeftForEditingEndsTheProgram)
{
    const FreshHome home;
    demo::MakeDemoDatabaseFile(home.demoLeague());
    // The visiting club of the first game offered plans 230 minutes.
    testing_support::runStatements(home.demoLeague(), {QStringLiteral(
        "UPDATE Players SET MinToPlay = MinToPlay - 10 WHERE PlayerCurrPos = 1 AND TeamID = "
        "(SELECT VisitingTeamID FROM Schedule WHERE GameID = 1006)")});
    // The 230 minutes bring up a message and leave frmTeamA open, where the second step finds its
    // Exit.
    const ProgramRun r = home.run({QStringLiteral("frmStart/cmdNext"), QStringLiteral("frmTeamA/cmdExit")});
    expectCleanEnd(r, 0);
    EXPECT_EQ(r.lines, (QStringList{WholeLeague, QStringLiteral("message Number of Minutes is invalid.")}));
}

TEST(ProgramExit, AStartThatCannotReadTheLeagueSaysSoAndEndsWithStatusOne)
{
    const FreshHome home;
    QDir().mkpath(QFileInfo(home.demoLeague()).absolutePath());
    QFile broken(home.demoLeague());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a league database, but not empty either");
    broken.close();
    const ProgramRun r = home.run({});
    expectCleanEnd(r, 1);
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_TRUE(r.lines[0].startsWith(QStringLiteral("message The program cannot start: error "))) << r.lines[0].toStdString();
    // The file is kept as it was, never replaced by a demo league.
    QFile kept(home.demoLeague());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a league database, but not empty either"));
}

TEST(ProgramExit, TwoCopiesStartedTogetherOnAFreshHomeBothOpenOnAWholeLeague)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const FreshHome home;
        QProcess* first = home.start({QStringLiteral("frmStart/cmdExit")});
        QProcess* second = home.start({QStringLiteral("frmStart/cmdExit")});
        // Both copies are started before either is waited for, so that their first starts can
        // overlap.
        for (const ProgramRun& r : {FreshHome::finish(first), FreshHome::finish(second)}) {
            expectCleanEnd(r, 0);
            EXPECT_EQ(r.lines, QStringList{WholeLeague});
        }
    }
}

// An empty file where the league belongs is no first start: the program
// says so and leaves the file as it is.
TEST(ProgramExit, AnEmptyLeagueFileIsReportedAndLeftAsItIs)
{
    const FreshHome home;
    QDir().mkpath(QFileInfo(home.demoLeague()).absolutePath());
    QFile empty(home.demoLeague());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const ProgramRun r = home.run({QStringLiteral("frmStart/cmdExit")});
    expectCleanEnd(r, 1);
    EXPECT_EQ(r.lines, QStringList{QStringLiteral("message The program cannot start: error 75 - The league database file is empty: ")
                                   + home.demoLeague()});
    EXPECT_EQ(QFileInfo(home.demoLeague()).size(), 0);
}
