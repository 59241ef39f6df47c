/*
 * Puts up the score board window of a game and plays the game with the engine the screen owns.
 * createWindow builds and names the controls, attachWindow binds the members to them, and onLoad
 * fills in the opening figures, paints the board once and runs the engine's load step on the same
 * thread. While a step runs, the engine's hooks hand figures to setBoardBox, which keeps just the
 * latest text for a box. showBoard writes the kept texts before an end-of-game hook goes ahead and
 * again when the step returns.
 */
#include "simulation/GameScreen.h"

#include "platform/Interaction.h"
#include "shared/Module1.h"
#include "shared/ScreenNames.h"
#include "shared/ScreenWidgets.h"
#include "simulation/GameEnd.h"
#include "simulation/GameForms.h"
#include "simulation/PlayByPlayWriter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFont boardFont(double points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// The object name is the string attachWindow looks a control up by, so a name changed in
// createWindow has to change there too.
QLabel* boardLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(boardFont(9.75));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLineEdit* boardBox(QWidget* parent, const char* name, Qt::Alignment align)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    b->setAlignment(align);
    b->setFont(boardFont(24));
    return b;
}

// A box shows the new text alone, cursor at its end. Each write lays the
// text out again, so a box is written only when its text changes, and in one
// step.
void writeBox(QLineEdit* box, const QString& text)
{
    if (box && box->text() != text)
        box->setText(text);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// The engine is chosen once, by the flag, and its hooks are connected before a window exists.
// Until attachWindow has run the control members are null, so the hooks must cope with that.
GameScreen::GameScreen(const QString& name, bool allStar)
    : Form(name), allStar_(allStar), engine_(allStar ? makeAllStarEngine() : makeForm1Engine())
{
    connectEngine();
}

QWidget* GameScreen::createWindow()
{
    auto* w = new FormWindow(this);
    w->setWindowTitle(QStringLiteral("Karvellon Basketball"));
    w->setWindowFlags(w->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    auto* outer = new QVBoxLayout(w);

    auto* menuBar = new QMenuBar(w);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File"));
    QAction* nextGame = file->addAction(QStringLiteral("&Next Game"));
    nextGame->setObjectName(QStringLiteral("NextGame"));
    QAction* save = file->addAction(QStringLiteral("&Save Play By Play"));
    save->setObjectName(QStringLiteral("Save"));
    QAction* exitItem = file->addAction(QStringLiteral("E&xit"));
    exitItem->setObjectName(QStringLiteral("Exit"));
    outer->setMenuBar(menuBar);

    // Captions stand above their values in rows 0 to 3. Column 0 belongs to team 1, column 2 to
    // team 2, and the middle column holds what both share, the time and the quarter.
    auto* board = new QGridLayout;
    lblTeamAScore = boardLabel(w, "lblTeamAScore", QStringLiteral("Team A"));
    lblTeamBScore = boardLabel(w, "lblTeamBScore", QStringLiteral("Team B"));
    txtAScore = boardBox(w, "txtAScore", Qt::AlignRight);
    txtBScore = boardBox(w, "txtBScore", Qt::AlignRight);
    txtTime = boardBox(w, "txtTime", Qt::AlignCenter);
    txtAFouls = boardBox(w, "txtAFouls", Qt::AlignCenter);
    txtBFouls = boardBox(w, "txtBFouls", Qt::AlignCenter);
    txtQtr = boardBox(w, "txtQtr", Qt::AlignCenter);
    board->addWidget(lblTeamAScore, 0, 0);
    board->addWidget(boardLabel(w, "lblTime", QStringLiteral("Time")), 0, 1);
    board->addWidget(lblTeamBScore, 0, 2);
    board->addWidget(txtAScore, 1, 0);
    board->addWidget(txtTime, 1, 1);
    board->addWidget(txtBScore, 1, 2);
    board->addWidget(boardLabel(w, "lblAFouls", QStringLiteral("Fouls")), 2, 0);
    board->addWidget(boardLabel(w, "lblQtr", QStringLiteral("Quarter")), 2, 1);
    board->addWidget(boardLabel(w, "lblBFouls", QStringLiteral("Fouls")), 2, 2);
    board->addWidget(txtAFouls, 3, 0);
    board->addWidget(txtQtr, 3, 1);
    board->addWidget(txtBFouls, 3, 2);
    outer->addLayout(board);

    txt1 = new QPlainTextEdit(w);
    txt1->setObjectName(QStringLiteral("txt1"));
    txt1->setReadOnly(true);
    txt1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt1->setMinimumHeight(220);
    outer->addWidget(txt1, 1);

    cmdStart = button(w, "cmdStart", QStringLiteral("Start Game"));
    cmdPrint = button(w, "cmdPrint", QStringLiteral("Print Play by Play"));
    // Stays off until the engine switches it on through the setPrintEnabled hook.
    cmdPrint->setEnabled(false);
    cmdNew = button(w, "cmdNew", QStringLiteral("New Game"));
    cmdExit = button(w, "cmdExit", QStringLiteral("Exit"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdStart, cmdPrint, cmdNew, cmdExit})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connectControl<GameScreen>(w, cmdStart, &QPushButton::clicked, [](GameScreen& s) { s.cmdStart_Click(); });
    connectControl<GameScreen>(w, cmdPrint, &QPushButton::clicked, [](GameScreen& s) { s.cmdPrint_Click(); });
    connectControl<GameScreen>(w, cmdNew, &QPushButton::clicked, [](GameScreen& s) { s.cmdNew_Click(); });
    connectControl<GameScreen>(w, cmdExit, &QPushButton::clicked, [](GameScreen& s) { s.cmdExit_Click(); });
    connectControl<GameScreen>(w, nextGame, &QAction::triggered, [](GameScreen& s) { s.NextGame_Click(); });
    connectControl<GameScreen>(w, save, &QAction::triggered, [](GameScreen& s) { s.cmdPrint_Click(); });
    connectControl<GameScreen>(w, exitItem, &QAction::triggered, [](GameScreen& s) { s.cmdExit_Click(); });

    w->resize(640, 480);
    ScreenWidgets::centreOnScreen(w);
    return w;
}

void GameScreen::attachWindow(FormWindow* w)
{
    findControl(w, lblTeamAScore, "lblTeamAScore");
    findControl(w, lblTeamBScore, "lblTeamBScore");
    findControl(w, txtAScore, "txtAScore");
    findControl(w, txtBScore, "txtBScore");
    findControl(w, txtTime, "txtTime");
    findControl(w, txtAFouls, "txtAFouls");
    findControl(w, txtBFouls, "txtBFouls");
    findControl(w, txtQtr, "txtQtr");
    findControl(w, txt1, "txt1");
    findControl(w, cmdStart, "cmdStart");
    findControl(w, cmdPrint, "cmdPrint");
    findControl(w, cmdNew, "cmdNew");
    findControl(w, cmdExit, "cmdExit");
}

// Gives null for BoardBoxes, which is the count and not a box, and also for a box whose member is
// not bound yet; writeBox ignores both. A new box needs a case here and a place before BoardBoxes
// in the enum.
QLineEdit* GameScreen::boxOf(BoardBox box) const
{
    switch (box) {
    case Clock: return txtTime;
    case Period: return txtQtr;
    case ScoreA: return txtAScore;
    case ScoreB: return txtBScore;
    case FoulsA: return txtAFouls;
    case FoulsB: return txtBFouls;
    case BoardBoxes: break;
    }
    return nullptr;
}

// During a hold a later text replaces the earlier one: if the clock goes from 11:40 to 11:22 to
// 11:05 before the next showBoard, only 11:05 is ever laid out.
void GameScreen::setBoardBox(BoardBox box, const QString& text)
{
    if (boardHeld_)
        heldBoard_[box] = text;
    else
        writeBox(boxOf(box), text);
}

// Writes the boxes that have a text waiting and empties their places, so a second call with
// nothing new does nothing. It does not end the hold: figures that arrive afterwards are kept
// again.
void GameScreen::showBoard()
{
    for (int b = 0; b < BoardBoxes; ++b) {
        auto& held = heldBoard_[static_cast<std::size_t>(b)];
        if (held) {
            writeBox(boxOf(static_cast<BoardBox>(b)), *held);
            held.reset();
        }
    }
}

void GameScreen::connectEngine()
{
    GameEngine::ScreenHooks& h = engine_->hooks();
    h.setClock = [this](const QString& t) { setBoardBox(Clock, t); };
    h.setPeriod = [this](const QString& t) { setBoardBox(Period, t); };
    // Team 1 goes to the A box and any other index to the B box, here and for the fouls.
    h.setScore = [this](int team, int score) { setBoardBox(team == 1 ? ScoreA : ScoreB, QString::number(score)); };
    h.setFouls = [this](int team, int fouls) { setBoardBox(team == 1 ? FoulsA : FoulsB, QString::number(fouls)); };
    h.setPrintEnabled = [this](bool on) {
        if (cmdPrint)
            cmdPrint->setEnabled(on);
    };
    // FinishGame, cmdPrint and the Save item end the game through the same code.
    game_end::ConnectEndOfGame(*engine_);
    // The end of the game may stop for a message: the board shows the game's
    // last figures by then.
    for (std::function<void()>* step : {&h.choosePlayerOfTheGame, &h.saveGate})
        if (*step)
            *step = [this, end = std::move(*step)] {
                // The hook's earlier function was moved into end before the hook was overwritten,
                // so end() runs that function and not this wrapper again.
                showBoard();
                end();
            };
}

// Runs the whole game before it returns. The team names must be in Module1 by now, and the order
// matters: fill the boxes, show, paint, pause, then play.
void GameScreen::onLoad()
{
    cmdStart->setEnabled(true);
    lblTeamAScore->setText(Module1.TeamNameA);
    lblTeamBScore->setText(Module1.TeamNameB);
    // insert adds to what a box already holds, so these lines count on the empty boxes
    // createWindow makes; a box that already showed 0 would read 00.
    txtAFouls->insert(QStringLiteral("0"));
    txtAScore->insert(QStringLiteral("0"));
    txtBFouls->insert(QStringLiteral("0"));
    txtBScore->insert(QStringLiteral("0"));
    txtQtr->insert(QStringLiteral("1"));
    txtTime->insert(QStringLiteral("12:00"));
    UnloadOtherForms(name());
    Show();
    // The game runs on this thread without yielding to the window system, so
    // the board is painted here, once, or the operator sees none of it. Qt
    // paints only a window the window system has reported mapped, a report
    // that waits for the event loop; the window is mapped from the show above.
    if (QWidget* w = window()) {
        w->setAttribute(Qt::WA_Mapped);
        w->repaint();
    }
    // Form1 rests on the opening board before play starts, while an All-Star game starts at once.
    // The pause has to follow the repaint, as nothing is painted during it.
    if (!allStar_)
        platform::Sleep(1500);
    // Nothing can press "Start Game" while the game runs on this thread.
    cmdStart->setEnabled(false);
    playGuarded(&GameEngine::PlayLoadStep);
}

// Runs one engine step with the board held. A step that fails makes RunGuarded return false, and
// its error text is then shown to the operator.
void GameScreen::playGuarded(void (GameEngine::*step)())
{
    // Ties the hold to a scope, so it ends and the last figures are written even if an exception
    // leaves the step. The flag is not a counter: a hold started inside another would end both.
    struct HeldBoard {
        GameScreen& screen;
        explicit HeldBoard(GameScreen& s) : screen(s) { screen.boardHeld_ = true; }
        ~HeldBoard()
        {
            screen.boardHeld_ = false;
            screen.showBoard();
        }
    };
    QString error;
    bool played = false;
    {
        // The inner block ends the hold before the message below can open, so the boxes already
        // have the last figures when the operator reads the error.
        const HeldBoard held(*this);
        played = engine_->RunGuarded(step, error);
    }
    if (!played)
        platform::MsgBox(error);
}

// The game type is read from Module1 at the click, not when the screen loads, and is stored in the
// engine's state before StartGame runs.
void GameScreen::cmdStart_Click()
{
    cmdStart->setEnabled(false);
    engine_->state().CurrentGameType = Module1.GameType;
    playGuarded(&GameEngine::StartGame);
}

// Serves both the button and the Save item. The hook is the wrapped one, so waiting figures reach
// the board first; with no hook set, nothing happens.
void GameScreen::cmdPrint_Click()
{
    if (engine_->hooks().saveGate)
        engine_->hooks().saveGate();
}

void GameScreen::NextGame_Click() { engine_->ResetGame(); }

// The engine's state lasts as long as the screen object, so it is reset here before the start
// screen opens rather than left for the next game on this screen.
void GameScreen::cmdNew_Click()
{
    NextGame_Click();
    Form& start = Forms::get(ScreenName::frmStart);
    start.Load();
    start.Show();
}

void GameScreen::cmdExit_Click()
{
    Unload();
    EndProgram();
}

// Only the recipes are stored here; a screen and its engine are made when a recipe is run. The
// flag must fit the name, since it picks the engine and decides on the pause in onLoad.
void RegisterGameForms()
{
    Forms::registerForm(ScreenName::Form1, [] { return std::make_unique<GameScreen>(ScreenName::Form1, false); });
    Forms::registerForm(ScreenName::frmAllStar,
                        [] { return std::make_unique<GameScreen>(ScreenName::frmAllStar, true); });
}
