#pragma once

#include "platform/Interaction.h"
#include "platform/Random.h"
#include "shared/Module1.h"
#include "simulation/GameEngine.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

// A game engine on two line-ups filled straight into Module1, with the draws
// scripted and the play-by-play lines kept in memory.
//
// After SetUp: Module1 holds two ten-man league line-ups (slots 0-4 starters
// "PG".."C" with 34 planned minutes, 5-9 backups "bPG".."bC" with 14, so 240
// each and RotationSize 10), plain ratings (shot "47", three "35", free throw
// "75", rebound by position, ball handling "12", defence 50, fatigue and
// health 100), MatchupSlot = slot mod 5, heights 74-82 inches by position,
// jersey numbers 10 + slot (visitors) and 30 + slot (home), names "V0".."V9"
// and "H0".."H9", team names "Visitors" and "Homers", tempo 2 and TempoSum 4,
// GameType "Season". engine() is a Form1 engine; the random source is an
// empty ScriptedRandom, so any draw a test did not script fails loudly.
// useAllStar() refills both teams with fifteen-man line-ups (16 minutes each,
// RotationSize 15, slots s+5 and s+10 "b" + position) and makes engine() the
// frmAllStar variant. letLineupPlay() sets MayPlay as a game's start does.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModule1();
        Module1.TeamNameA = QStringLiteral("Visitors");
        Module1.TeamNameB = QStringLiteral("Homers");
        Module1.GameType = QStringLiteral("Season");
        Module1.SeasonID = 12;
        Module1.GameID = 345;
        for (int t = 1; t <= 2; ++t) {
            Module1.Tempo[t] = 2;
            fillTeam(t, 10);
        }
        Module1.TempoSum = 4;
        platform::setRandomSource(&scripted);
        makeEngine(GameEngine::form1Variant());
    }

    void TearDown() override
    {
        platform::setRandomSource(nullptr);
        engine_.reset();
        ResetModule1();
    }

    static QString positionLabel(int slot)
    {
        static const char* const labels[] = {"PG", "SG", "SF", "PF", "C"};
        return QString::fromLatin1(labels[slot % 5]);
    }

    // One player with the fixture's plain ratings.
    static void fillPlayer(int team, int slot, int minutes)
    {
        auto& m = Module1;
        const int pos = slot % 5;
        m.PlayerID[team][slot] = static_cast<std::int16_t>(team * 100 + slot + 1);
        m.PlayerName[team][slot] = QString::fromLatin1(team == 1 ? "V" : "H") + QString::number(slot);
        m.PlayerPos[team][slot] = (slot < 5 ? QString() : QStringLiteral("b")) + positionLabel(slot);
        m.MinToPlay[team][slot] = static_cast<std::uint8_t>(minutes);
        m.ShotShare[team][slot] = slot < 5 ? QStringLiteral("20") : QStringLiteral("16");
        m.Shot3Attempts[team][slot] = static_cast<std::uint8_t>(pos < 3 ? 30 : 8);
        m.ShotRating[team][slot] = QStringLiteral("47");
        m.ThreePointRating[team][slot] = QStringLiteral("35");
        m.FreeThrowRating[team][slot] = QStringLiteral("75");
        m.ReboundRating[team][slot] = QString::number(6 + 3 * pos);
        m.BallHandlingRating[team][slot] = QStringLiteral("12");
        m.DefensiveRating[team][slot] = 50;
        m.MatchupSlot[team][slot] = static_cast<std::uint8_t>(pos);
        m.Fatigue[team][slot] = 100;
        m.Health[team][slot] = 100;
        m.PlayerHeight[team][slot] = static_cast<std::int16_t>(74 + 2 * pos);
        m.College[team][slot] = QStringLiteral("Karvellon State");
        m.JerseyNumber[team][slot] = static_cast<std::int16_t>((team == 1 ? 10 : 30) + slot);
        m.RotationStage[team][slot] = 0;
        m.SubbedFlag[team][slot] = QStringLiteral("N");
    }

    // A whole line-up: ten men (34/14 minutes) or fifteen (16 minutes each).
    static void fillTeam(int team, int players)
    {
        for (int slot = 0; slot < players; ++slot)
            fillPlayer(team, slot, players == 15 ? 16 : (slot < 5 ? 34 : 14));
        Module1.RotationSize[team] = static_cast<std::uint8_t>(players);
    }

    // MayPlay -1 for the line-up's slots, as StartGame sets it.
    void letLineupPlay()
    {
        for (int t = 1; t <= 2; ++t)
            for (int slot = 0; slot < engine_->variant().lineupSlots; ++slot)
                st().MayPlay[t][slot] = -1;
    }

    void useAllStar()
    {
        Module1.GameType = QStringLiteral("All-Star Game");
        for (int t = 1; t <= 2; ++t)
            fillTeam(t, 15);
        makeEngine(GameEngine::allStarVariant());
    }

    // Replaces the scripted draws (and their counters).
    void script(std::vector<double> draws)
    {
        scripted = platform::ScriptedRandom(std::move(draws));
        platform::setRandomSource(&scripted);
    }

    // Real draws from a fixed seed instead of a script.
    void seed(std::uint64_t value)
    {
        seeded = std::make_unique<platform::TimerRandom>(value);
        platform::setRandomSource(seeded.get());
    }

    void makeEngine(GameEngine::Variant variant)
    {
        engine_ = std::make_unique<GameEngine>(variant, [this](const QString& line) { lines.push_back(line); });
    }

    GameEngine& engine() { return *engine_; }
    GameState& st() { return engine_->state(); }

    // The lines written since the last call, and forget them.
    std::vector<QString> takeLines()
    {
        std::vector<QString> taken;
        taken.swap(lines);
        return taken;
    }

    std::vector<QString> lines;
    platform::ScriptedRandom scripted;
    std::unique_ptr<platform::TimerRandom> seeded;
    platform::InteractionRecorder interactions;

private:
    std::unique_ptr<GameEngine> engine_;
};
