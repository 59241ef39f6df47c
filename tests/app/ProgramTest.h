#pragma once

#include "app/Application.h"
#include "selection/FrmStart.h"
#include "selection/StartScreenDriver.h"

#include "platform/Random.h"
#include "shared/Module1.h"
#include "support/Backends.h"
#include "support/SequenceRandom.h"
#include "support/TestSupport.h"

#include <QFile>

// The whole program as the operator drives it, on a fresh demo league of the
// test's backend: the program's own screens, settings pointing at that
// league, play-by-play files in a temporary folder, messages and pauses
// recorded, the game's draws from a fixed sequence.
class ProgramTest : public testing_support::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped())
            return;
        ResetModule1();
        db = freshLeague();
        db->writeSettings(settings.iniPath());
        app::RegisterForms();
        platform::setRandomSource(&random);
    }

    void TearDown() override
    {
        platform::setRandomSource(nullptr);
        Forms::releaseAll();
        ResetModule1();
    }

    static FrmStart& start() { return start_screen::show(); }

    // The text of a play-by-play file, empty when there is none.
    static QString playByPlay(const QString& folder, const QString& name)
    {
        QFile f(folder + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    testing_support::TempSettings settings;
    std::unique_ptr<testing_support::DemoLeagueDb> db;
    platform::InteractionRecorder ui;
    // A fixed sequence of draws: a game plays the same every run, and the
    // save gate accepts it.
    testing_support::SequenceRandom random{7};
};
