#include "simulation/GameEngine.h"

#include "shared/Module1.h"

namespace {

// Labels are short, and these run for every on-court slot after every possession.
bool isBackup(const QString& position)
{
    for (QChar c : position)
        if (c == u'b')
            return true;
    return false;
}

bool isText(const QString& text, char c) { return text.size() == 1 && text.front() == QLatin1Char(c); }

// A seek for a substitute, the stage the player gets and the one he keeps when refused.
struct Seek {
    bool wanted = false;
    std::uint8_t stage = 0;
    std::uint8_t fallback = 0;
};

Seek seek(int stage, int fallback) { return Seek{true, static_cast<std::uint8_t>(stage), static_cast<std::uint8_t>(fallback)}; }

// "PG" or "bPG" for the position "PG".
bool holdsPosition(const QString& label, QLatin1StringView position)
{
    const qsizetype extra = label.size() - position.size();
    if (extra != 0 && !(extra == 1 && label.front() == u'b'))
        return false;
    for (qsizetype i = 0; i < position.size(); ++i)
        if (label[extra + i] != QLatin1Char(position[i]))
            return false;
    return true;
}

void clearMarks()
{
    for (int team = 1; team <= 2; ++team)
        for (auto& flag : Module1.SubbedFlag[team])
            if (!isText(flag, 'N'))
                flag = QStringLiteral("N"); // a literal moves in without a call
}

} // namespace

void GameEngine::ManageRotation()
{
    if (variant_.allStar)
        ManageRotationAllStar();
    else
        ManageRotationForm1();
}

void GameEngine::ManageRotationForm1()
{
    static constexpr double f[8] = {0, 0.2, 0.45, 0.7, 0.95, 1.1, 1.3, 1.6};
    auto& m = Module1;
    bool attempted = false;
    // Stages 70 and up wait in overtime and in the last four minutes of the fourth quarter.
    const bool lateOk = !s_.InOvertime && !(s_.Period == 4 && s_.ClockMinutes <= 4);

    for (int team = 1; team <= 2; ++team) {
        for (int slot = 0; slot < 5; ++slot) {
            const int planned = m.MinToPlay[team][slot] * 60;
            const double seconds = s_.SecondsPlayed[team][slot];
            const auto passed = [&](int k) { return seconds > planned * f[k]; };
            const auto backup = [&] { return isBackup(m.PlayerPos[team][slot]); };
            std::uint8_t& stage = m.RotationStage[team][slot];
            std::uint8_t& hold = s_.RotationHoldCount[team][slot];
            const auto countHold = [&] {
                if (hold < 255)
                    ++hold;
            };

            Seek want;
            switch (stage) {
            case 0:
                if (passed(1)) {
                    if (s_.Period <= 1 || backup())
                        want = seek(20, 0);
                    else
                        stage = 20;
                }
                break;
            case 20:
            case 45: {
                const bool first = stage == 20;
                if (passed(first ? 2 : 3)) {
                    if (s_.Period <= (first ? 2 : 3)) {
                        // A backup stays on for up to nine of these checks.
                        const bool held = hold <= 8 && backup();
                        countHold();
                        if (!held)
                            want = first ? seek(45, 20) : seek(70, 45);
                    } else {
                        stage = first ? 45 : 70;
                    }
                }
                break;
            }
            case 70:
                if (passed(4) && lateOk) {
                    if (backup())
                        want = seek(95, 70);
                    else if (passed(5))
                        want = seek(110, 70);
                }
                break;
            case 95:
                if (passed(5) && lateOk) {
                    if (backup())
                        want = seek(110, 95);
                    else if (passed(6))
                        want = seek(130, 95);
                }
                break;
            case 110:
                if (passed(6) && lateOk)
                    want = seek(130, 110);
                break;
            case 130:
                if (passed(7) && lateOk)
                    want = seek(150, 130);
                break;
            default:
                break;
            }

            int substitute = 0;
            if (!want.wanted || !FindSubstitute(team, slot, substitute))
                continue;
            // Crunch time: the starters stay; the rest of the pass waits.
            if (((s_.Period == 4 && s_.ClockMinutes < 4) || s_.InOvertime) && !backup())
                return;
            stage = want.stage;
            SubstitutePlayer(team, slot, substitute, -1);
            if (!s_.SubMade)
                m.RotationStage[team][slot] = want.fallback;
            m.SubbedFlag[team][slot] = QStringLiteral("Y");
            attempted = true;
        }
    }

    if (attempted) {
        SortPositions();
        clearMarks();
    }
}

void GameEngine::ManageRotationAllStar()
{
    static constexpr double f[8] = {0, 0.3, 0.6, 0.9, 1.2, 1.4, 1.5, 1.6};
    auto& m = Module1;
    bool attempted = false;
    const bool lateOk = !s_.InOvertime && !(s_.Period == 4 && s_.ClockMinutes < 4);

    for (int team = 1; team <= 2; ++team) {
        for (int slot = 0; slot < 5; ++slot) {
            const int planned = m.MinToPlay[team][slot] * 60;
            const double seconds = s_.SecondsPlayed[team][slot];
            const auto passed = [&](int k) { return seconds > planned * f[k]; };
            const bool backup = isBackup(m.PlayerPos[team][slot]);
            std::uint8_t& stage = m.RotationStage[team][slot];

            int next = -1;
            switch (stage) {
            case 0: if (passed(1)) next = 20; break;
            case 20: if (passed(2)) next = 45; break;
            case 45: if (passed(3)) next = 70; break;
            case 70:
                if (passed(4))
                    next = backup ? 95 : (passed(5) ? 120 : -1);
                break;
            case 95:
                if (passed(5) && lateOk)
                    next = backup ? 120 : (passed(7) ? 150 : -1);
                break;
            case 120: if (passed(6) && lateOk) next = 140; break;
            case 140: if (passed(7) && lateOk) next = 0; break; // the cycle starts again
            default: break;
            }

            int substitute = 0;
            if (next < 0 || !FindSubstitute(team, slot, substitute))
                continue;
            stage = static_cast<std::uint8_t>(next);
            SubstitutePlayer(team, slot, substitute, -1);
            attempted = true;
        }
    }

    if (attempted) {
        SortPositions();
        clearMarks();
    }
}

void GameEngine::ReturnStartersForCrunchTime()
{
    for (int team = 1; team <= 2; ++team)
        for (int slot = 0; slot < 5; ++slot) {
            int substitute = 0;
            if (isBackup(Module1.PlayerPos[team][slot]) && FindSubstitute(team, slot, substitute))
                SubstitutePlayer(team, slot, substitute, -1);
        }
}

void GameEngine::SortPositions()
{
    static constexpr QLatin1StringView PG("PG"), SG("SG"), SF("SF"), PF("PF");
    const auto& pos = Module1.PlayerPos;
    for (int team = 1; team <= 2; ++team) {
        for (int s = 0; s < 5; ++s) {
            const QString& label = pos[team][s]; // not read after the exchange below
            int neighbour = -1;
            if (holdsPosition(label, PG)) {
                if (s >= 1 && !holdsPosition(pos[team][s - 1], PG))
                    neighbour = s - 1;
            } else if (holdsPosition(label, SG)) {
                if (s >= 2 && !holdsPosition(pos[team][s - 1], SG))
                    neighbour = s - 1;
                else if (s == 0 && !holdsPosition(pos[team][s + 1], SG))
                    neighbour = s + 1;
            } else if (holdsPosition(label, SF)) {
                if (s >= 3 && !holdsPosition(pos[team][s - 1], SF))
                    neighbour = s - 1;
                else if (s <= 1 && !holdsPosition(pos[team][s + 1], SF))
                    neighbour = s + 1;
            } else if (holdsPosition(label, PF)) {
                if (s == 4 && !holdsPosition(pos[team][s - 1], PF))
                    neighbour = s - 1;
                else if (s <= 2 && !holdsPosition(pos[team][s + 1], PF))
                    neighbour = s + 1;
            }
            if (neighbour >= 0)
                SubstitutePlayer(team, s, neighbour, -1);
        }
    }
}
