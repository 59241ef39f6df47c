#pragma once

#include "platform/Database.h"
#include "platform/Errors.h"
#include "shared/Forms.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

// The start screen: league and unplayed game, the hand-off to the line-up
// screens, and the screen the program comes back to after every game.
class FrmStart final : public Form {
    Q_OBJECT
public:
    FrmStart();

    // Controls by their own names (tests find them by objectName too).
    QComboBox* cmbLeague = nullptr;
    QComboBox* cmbSeason = nullptr;
    QComboBox* cmbGmType = nullptr;
    QComboBox* cmbTeam1 = nullptr;
    QComboBox* cmbTeam2 = nullptr;
    QLabel* lblGameDate = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdExit = nullptr;

    // Event handlers.
    void cmdNext_Click();
    void cmdExit_Click();
    void LeagueLoad();
    void GameSelection();

    // Rebuilds and shows the start screen with the first league's earliest
    // unplayed game; every path of "Next -->" ends here.
    void ReturnToStart() override;

    // True when the last game selection found an unplayed game to play.
    bool hasGame() const { return gameSelected_; }

protected:
    QWidget* createWindow() override;
    void attachWindow(FormWindow* window) override;
    void onLoad() override;
    void onUnload() override;

private:
    void LoadStep();
    void FillLeagueList();
    void setGameDateCaption(const QString& caption);
    void clearSelection();
    void openConnection();
    void noteFailure(const platform::RuntimeError& e);
    void showLists(bool league);

    // What the lists of the boxes hold; a step that fills them writes them
    // into the boxes when it ends, however it ends.
    struct StartLists {
        QStringList league;
        QStringList team1;
        QStringList team2;
        QStringList season;
    };
    struct ListsShownAtEnd {
        FrmStart& screen;
        bool league;
        ~ListsShownAtEnd();
    };
    StartLists lists_;

    // The boxes' texts within a step: each box is written once, when the
    // outermost step ends, with what the step's writes left in it. Nothing is
    // shown or read by the operator while a step runs.
    struct PendingText {
        QComboBox* box = nullptr;
        QString text;
        bool written = false; // the step replaced the box's text at least once
    };
    struct TextsShownAtEnd {
        FrmStart& screen;
        explicit TextsShownAtEnd(FrmStart& s);
        ~TextsShownAtEnd();
        TextsShownAtEnd(const TextsShownAtEnd&) = delete;
        TextsShownAtEnd& operator=(const TextsShownAtEnd&) = delete;
    };
    int textSteps_ = 0;
    std::vector<PendingText> pendingTexts_;
    PendingText* pendingText(QComboBox* box);
    QString boxText(QComboBox* box);
    void setBoxText(QComboBox* box, const QString& text);
    void clearBox(QComboBox* box, QStringList& items);
    void showTexts();

    std::unique_ptr<platform::RecordSet> adoPrimaryRS;
    std::unique_ptr<platform::RecordSet> rs2;
    bool gameSelected_ = false;
    bool connectionFailed_ = false; // a statement of the last league load or game selection failed
    // The colour last worked out for a caption, and the day it was worked out on.
    struct DateColour {
        QString caption;
        QDate day;
        bool today = false;
    } dateColour_;
};
