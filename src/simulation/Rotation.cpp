#include "simulation/GameEngine.h"

#include "shared/Module1.h"

#include <algorithm>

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

// The position a label holds for the re-sort: "PG" or "bPG" the point guard,
// and so on; any other label (the centre's among them) none of the four.
enum PositionCode { PG, SG, SF, PF, OtherPosition };

int positionCode(const QString& label)
{
    const qsizetype n = label.size();
    if (n != 2 && !(n == 3 && label.front() == u'b'))
        return OtherPosition;
    const char16_t first = label[n - 2].unicode();
    const char16_t second = label[n - 1].unicode();
    if (first == u'P')
        return second == u'G' ? PG : second == u'F' ? PF : OtherPosition;
    if (first == u'S')
        return second == u'G' ? SG : second == u'F' ? SF : OtherPosition;
    return OtherPosition;
}

void clearMark(QString& flag)
{
    if (!isText(flag, 'N'))
        flag = QStringLiteral("N"); // a literal moves in without a call
}

} // namespace

void GameEngine::clearMarks()
{
    RotationMemo& r = rotation_;
    for (int team = 1; team <= 2; ++team) {
        auto& flags = Module1.SubbedFlag[team];
        if (r.marksKnown) {
            for (unsigned marked = r.marked[team]; marked != 0; marked &= marked - 1)
                clearMark(flags[__builtin_ctz(marked)]);
        } else {
            for (auto& flag : flags)
                clearMark(flag);
        }
        r.marked[team] = 0;
    }
    r.marksKnown = r.inGame;
}

void GameEngine::ManageRotation()
{
    if (variant_.allStar)
        ManageRotationAllStar();
    else
        ManageRotationForm1();
}

namespace {

constexpr double Form1Shares[8] = {0, 0.2, 0.45, 0.7, 0.95, 1.1, 1.3, 1.6};
constexpr double AllStarShares[8] = {0, 0.3, 0.6, 0.9, 1.2, 1.4, 1.5, 1.6};

// The share of his planned minutes past which the stage test of a slot can
// first pass, for a backup and for anyone else (-1 for a stage that never
// moves); until then the pass does nothing for the slot, not even count a
// hold. A backup's share is never the larger one.
struct StageShares {
    int backup;
    int other;
};

constexpr StageShares form1StageShares(int stage, bool lateOk)
{
    switch (stage) {
    case 0: return {1, 1};
    case 20: return {2, 2};
    case 45: return {3, 3};
    case 70: return lateOk ? StageShares{4, 5} : StageShares{-1, -1};
    case 95: return lateOk ? StageShares{5, 6} : StageShares{-1, -1};
    case 110: return lateOk ? StageShares{6, 6} : StageShares{-1, -1};
    case 130: return lateOk ? StageShares{7, 7} : StageShares{-1, -1};
    default: return {-1, -1};
    }
}

constexpr StageShares allStarStageShares(int stage, bool lateOk)
{
    switch (stage) {
    case 0: return {1, 1};
    case 20: return {2, 2};
    case 45: return {3, 3};
    case 70: return {4, 5};
    case 95: return lateOk ? StageShares{5, 7} : StageShares{-1, -1};
    case 120: return lateOk ? StageShares{6, 6} : StageShares{-1, -1};
    case 140: return lateOk ? StageShares{7, 7} : StageShares{-1, -1};
    default: return {-1, -1};
    }
}

// The shares of every stage a slot can hold, for each screen and either
// state of the late stages, worked out when the program is built: the look
// at the stages runs after every possession.
struct StageTable {
    StageShares stage[256];
};

constexpr StageTable stageTable(bool allStar, bool lateOk)
{
    StageTable table{};
    for (int stage = 0; stage < 256; ++stage)
        table.stage[stage] = allStar ? allStarStageShares(stage, lateOk) : form1StageShares(stage, lateOk);
    return table;
}

const StageShares* stageShares(bool allStar, bool lateOk)
{
    static constexpr StageTable tables[2][2] = {{stageTable(false, false), stageTable(false, true)},
                                                {stageTable(true, false), stageTable(true, true)}};
    return tables[allStar][lateOk].stage;
}

} // namespace

// Whether any on-court slot has played past the point where its stage test
// can pass. The pass runs after every clock update, but most of the time no
// slot is near its next step; then it would change nothing, and the re-sort
// and the clearing of the marks that follow an attempt are not reached.
//
// In a game, a look that finds nobody near his step also notes how many more
// seconds the men on the court can play before anyone can be: until then,
// with nobody moved, the answer stays no. (A point less the seconds played is
// exact in a double, so the margin tells the same as the test itself.)
bool GameEngine::RotationStepDue(bool lateOk)
{
    RotationMemo& r = rotation_;
    if (r.quiet && r.quietLateOk == lateOk && r.quietExchanges == r.exchanges
        && s_.SecondsPlayed[1][0] - r.quietFrom <= r.quietMargin)
        return false;
    r.quiet = false;

    const auto& m = Module1;
    const double* shares = variant_.allStar ? AllStarShares : Form1Shares;
    double margin = 1e9;
    for (int team = 1; team <= 2; ++team) {
        for (int slot = 0; slot < 5; ++slot) {
            const int stage = m.RotationStage[team][slot];
            const StageShares k = stageShares(variant_.allStar, lateOk)[stage];
            if (k.backup < 0)
                continue;
            const double seconds = s_.SecondsPlayed[team][slot];
            const int planned = m.MinToPlay[team][slot] * 60;
            const double backupPoint = planned * shares[k.backup];
            if (!(seconds > backupPoint)) {
                margin = std::min(margin, backupPoint - seconds);
                continue;
            }
            // Past a backup's point: the label decides only where the two differ.
            const double otherPoint = planned * shares[k.other];
            if (k.other == k.backup || isBackup(m.PlayerPos[team][slot]) || seconds > otherPoint)
                return true;
            margin = std::min(margin, otherPoint - seconds);
        }
    }
    if (r.inGame) {
        r.quiet = true;
        r.quietLateOk = lateOk;
        r.quietExchanges = r.exchanges;
        r.quietFrom = s_.SecondsPlayed[1][0];
        r.quietMargin = margin;
    }
    return false;
}

void GameEngine::ManageRotationForm1()
{
    const double* const f = Form1Shares;
    auto& m = Module1;
    bool attempted = false;
    // Stages 70 and up wait in overtime and in the last four minutes of the fourth quarter.
    const bool lateOk = !s_.InOvertime && !(s_.Period == 4 && s_.ClockMinutes <= 4);
    if (!RotationStepDue(lateOk))
        return;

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
            markSubbed(team, slot);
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
    const double* const f = AllStarShares;
    auto& m = Module1;
    bool attempted = false;
    const bool lateOk = !s_.InOvertime && !(s_.Period == 4 && s_.ClockMinutes < 4);
    if (!RotationStepDue(lateOk))
        return;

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
    // The labels move only with their men: a re-sort that moved nobody moves
    // nobody again until someone has moved.
    RotationMemo& memo = rotation_;
    if (memo.sorted && memo.sortedExchanges == memo.exchanges)
        return;
    bool tried = false;
    const auto& pos = Module1.PlayerPos;
    for (int team = 1; team <= 2; ++team) {
        // The labels' positions, read again after every exchange.
        int code[5];
        const auto readCodes = [&] {
            for (int s = 0; s < 5; ++s)
                code[s] = positionCode(pos[team][s]);
        };
        readCodes();
        for (int s = 0; s < 5; ++s) {
            int neighbour = -1;
            switch (code[s]) {
            case PG:
                if (s >= 1 && code[s - 1] != PG)
                    neighbour = s - 1;
                break;
            case SG:
                if (s >= 2 && code[s - 1] != SG)
                    neighbour = s - 1;
                else if (s == 0 && code[s + 1] != SG)
                    neighbour = s + 1;
                break;
            case SF:
                if (s >= 3 && code[s - 1] != SF)
                    neighbour = s - 1;
                else if (s <= 1 && code[s + 1] != SF)
                    neighbour = s + 1;
                break;
            case PF:
                if (s == 4 && code[s - 1] != PF)
                    neighbour = s - 1;
                else if (s <= 2 && code[s + 1] != PF)
                    neighbour = s + 1;
                break;
            default:
                break;
            }
            if (neighbour >= 0) {
                tried = true;
                SubstitutePlayer(team, s, neighbour, -1);
                readCodes();
            }
        }
    }
    if (memo.inGame && !tried) {
        memo.sorted = true;
        memo.sortedExchanges = memo.exchanges;
    }
}
