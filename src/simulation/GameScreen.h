#pragma once

#include "shared/Forms.h"
#include "simulation/GameEngine.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A game screen: Form1 for league, Olympic and scrimmage games, frmAllStar for
// All-Star and Rookie games. The screen only shows the score board; its load
// step hands the whole game to the engine it owns. The engine, and with it the
// game's variables, lives as long as the screen object, not its window.
class GameScreen final : public Form {
    Q_OBJECT
public:
    GameScreen(const QString& name, bool allStar);

    GameEngine& engine() { return *engine_; }

    QLabel* lblTeamAScore = nullptr;
    QLabel* lblTeamBScore = nullptr;
    QLineEdit* txtAScore = nullptr;
    QLineEdit* txtBScore = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtAFouls = nullptr;
    QLineEdit* txtBFouls = nullptr;
    QLineEdit* txtQtr = nullptr;
    QPlainTextEdit* txt1 = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdStart_Click();
    void cmdPrint_Click();
    void cmdNew_Click();
    void cmdExit_Click();
    void NextGame_Click();

protected:
    QWidget* createWindow() override;
    void attachWindow(FormWindow* window) override;
    void onLoad() override;

private:
    enum BoardBox { Clock, Period, ScoreA, ScoreB, FoulsA, FoulsB, BoardBoxes };

    void connectEngine();
    void playGuarded(void (GameEngine::*step)());
    QLineEdit* boxOf(BoardBox box) const;
    void setBoardBox(BoardBox box, const QString& text);
    void showBoard();

    bool allStar_;
    std::unique_ptr<GameEngine> engine_;
    // While a game runs on this thread nothing paints the board, so each box
    // keeps only its latest text until the operator can see it again: at a
    // message of the game's end and when the game's step returns.
    bool boardHeld_ = false;
    std::array<std::optional<QString>, BoardBoxes> heldBoard_;
};
