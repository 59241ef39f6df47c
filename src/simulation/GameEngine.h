#pragma once

#include "simulation/GameState.h"
#include "simulation/LineBuilder.h"
#include "simulation/PlayByPlayText.h"
#include "simulation/RatingText.h"

#include <QString>
#include <functional>

// The game engine that both game screens drive. It holds no widgets: the
// screens show what it reports through ScreenHooks and write the play-by-play
// through the writer they hand it. Form1 and frmAllStar differ only in the
// Variant below and the small switches that read it.
//
// The procedures keep the names the league's operators know from the
// play-by-play and the box score, and draw their random numbers in a fixed
// order, so that a scripted source gives a known game.
class GameEngine {
public:
    struct Variant {
        bool allStar = false;          // frmAllStar: 15-man line-ups, rotation of three slots, no crunch time
        int lineupSlots = 10;          // slots that play: 10 on Form1, 15 on frmAllStar
    };
    static Variant form1Variant() { return Variant{false, 10}; }
    static Variant allStarVariant() { return Variant{true, 15}; }

    // What the screen shows while the game runs, and the end-of-game steps
    // that live outside the engine; every hook may be empty.
    struct ScreenHooks {
        std::function<void(const QString&)> setClock;      // txtTime
        std::function<void(const QString&)> setPeriod;     // txtQtr
        std::function<void(int team, int score)> setScore; // txtAScore / txtBScore
        std::function<void(int team, int fouls)> setFouls; // txtAFouls / txtBFouls
        std::function<void(bool)> setPrintEnabled;         // cmdPrint
        // FinishGame runs these before the reset: the player of the game
        // (Form1 only) and the save gate (the Click of cmdPrint).
        std::function<void()> choosePlayerOfTheGame;
        std::function<void()> saveGate;
    };

    using Writer = std::function<void(const QString& line)>;

    GameEngine(Variant variant, Writer writer);

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }
    const Variant& variant() const { return variant_; }
    bool allStar() const { return variant_.allStar; }
    ScreenHooks& hooks() { return hooks_; }
    void setWriter(Writer writer) { writer_ = std::move(writer); }
    // Lines go straight into the text instead of to the writer while one is
    // set (the play-by-play kept in memory); nullptr hands them to the writer.
    void setText(PlayByPlayText* text) { text_ = text; }

    // One play-by-play line, joined from its parts (texts, literals, whole
    // numbers) in a buffer the engine reuses, or right in the text.
    void WritePlayByPlay(const QString& text)
    {
        if (text_)
            text_->write(text);
        else
            writer_(text);
    }
    template <typename... Parts>
    void WritePlayByPlay(const Parts&... parts)
    {
        if (text_) {
            QChar* begin = text_->lineSpace(linebuilder::room(parts...));
            text_->endLine(linebuilder::writeParts(begin, parts...));
            return;
        }
        assignLine(line_, parts...);
        writer_(line_);
    }

    // TeamNameA for team 1, TeamNameB for team 2.
    static const QString& teamName(int team);
    static int otherTeam(int team) { return team == 1 ? 2 : 1; }

    // The game part of the screen's load step: from the start of the game
    // through the introductions, the first clock update, the jump ball, the
    // possessions, the box score and FinishGame. Errors pass through.
    void PlayLoadStep();
    // PlayLoadStep for the screen: an error ends the game, runs the reset and
    // returns false with the text for the operator's OK box. Nothing of an
    // aborted game reaches the database, since FinishGame is not reached.
    bool PlayWholeGame(QString& error);
    // Any step of a game run the same way (the screen's "Start Game").
    bool RunGuarded(void (GameEngine::*step)(), QString& error);

    // Driver (one game from the jump ball to the final horn and the box score).
    void StartGame();
    void PlayGame();
    void WriteBoxScore();
    void FinishGame();

    // Introductions.
    void AnnounceLineups();

    // Clock, periods, overtime; ends with the rotation check.
    void UpdateClock();
    void OvertimeJumpBall();

    // Possession length.
    void SetPossessionLength();

    // Ball handler, turnovers and steals.
    void ChooseShooterAndCheckTurnover();
    void FindDefender(int team, int slot);

    // The shot and everything it leads to.
    void DecideThreePointAttempt(int slot);
    void ResolveShot();
    bool CheckFoul();
    bool CheckLastTwoMinuteBonus();
    void ShootFreeThrows();
    void AttemptFreeThrow();
    bool CheckBlock();
    void ResolveMissAndRebound();
    void CheckAssist(int team, int scorerSlot);
    void UpdatePlusMinus(int team, int points);
    // Form1: the injury test of the shooter at the end of every shot.
    void CheckInjury();

    // Rotation and substitutions.
    void ManageRotation();
    void ReturnStartersForCrunchTime(); // Form1 only
    void SortPositions();
    bool FindSubstitute(int team, int slot, int& substituteSlot);
    void SubstitutePlayer(int team, int slot, int substituteSlot, int mayPlayFlag);

    // The reset after every game (the "Next Game" menu item).
    void ResetGame();

private:
    // What a game reads before it sets it; cleared at the start of each game.
    void ClearCarriedState();
    bool RotationStepDue(bool lateOk);
    void ManageRotationForm1();
    void ManageRotationAllStar();
    void ExchangeSlots(int team, int slot, int other);
    void RotatePosition(int team, int slot);
    void WriteCheckIn(int team, int inSlot, int outSlot);
    void clearMarks();
    // SubbedFlag "Y": the man in the slot took part in a substitution in this pass.
    void markSubbed(int team, int slot);

    // The ratings of the play as their texts read, and what the game type
    // means for the play, each kept with the text it came from (see
    // ratings::KeptReading): read on every possession, they change only
    // when a slot takes another man or a game another type.
    template <typename T>
    using KeptTable = ratings::KeptReading<T>[GameState::Teams][GameState::Slots];
    struct KeptRatings {
        KeptTable<int> shotShare;       // ShotShare, leading whole number
        KeptTable<double> ballHandling; // BallHandlingRating, decimal
        KeptTable<double> twoPoint;     // ShotRating, the make percentage of a two
        KeptTable<double> threePoint;   // ThreePointRating, the make percentage of a three
        KeptTable<double> twoPointFoul; // ShotRating up to its "%", for the and-one
        KeptTable<double> threePointFoul;
        KeptTable<int> freeThrow;       // FreeThrowRating, leading whole number
        KeptTable<int> rebound;         // ReboundRating, leading whole number
        // The readings move with their texts when two slots exchange their men.
        void exchange(int team, int a, int b);
    };
    struct GameTypeRules {
        bool playoff = false;       // Playoffs and Consolation: a bigger home edge
        bool sparesPlayers = false; // nobody gets hurt
        double injuryChance = 0;    // per shot, in per cent
    };
    static GameTypeRules classifyGameType(const QString& gameType);
    const GameTypeRules& gameTypeRules() { return gameType_.get(s_.CurrentGameType, classifyGameType); }

    // The possession-length thresholds at the roll's precision for one tempo
    // sum, plain and after an offensive rebound; worked out again only when
    // the tempo sum is another than last time.
    struct PossessionThresholds {
        int tempoSum = -1;
        float plain[7] = {};
        float afterRebound[7] = {};
    };

    // What the rotation knows while a game is played (from the jump ball to
    // the final horn), when only the engine moves men and marks them: it runs
    // after every possession, but a re-sort, a clearing of the marks or a
    // look at the stages that would change nothing can be told apart from
    // one that would. Outside a game (a step run on its own) nothing is kept.
    struct RotationMemo {
        bool inGame = false;
        unsigned exchanges = 0; // ExchangeSlots so far in the game
        // No man on the court can reach his next stage before the men on the
        // court (who all play the same seconds) have played quietMargin more
        // seconds than quietFrom, the seconds of the visitors' slot 0 then.
        bool quiet = false;
        bool quietLateOk = false;
        unsigned quietExchanges = 0;
        int quietFrom = 0;
        double quietMargin = 0;
        // A re-sort moved nobody, and nobody has moved since.
        bool sorted = false;
        unsigned sortedExchanges = 0;
        // Every mark is "N" but those of the slots in marked.
        bool marksKnown = false;
        std::uint16_t marked[GameState::Teams] = {};
    };

    Variant variant_;
    Writer writer_;
    ScreenHooks hooks_;
    GameState s_;
    QString line_;
    PlayByPlayText* text_ = nullptr;
    KeptRatings kept_;
    RotationMemo rotation_;
    PossessionThresholds possession_;
    ratings::KeptReading<GameTypeRules> gameType_;
};
