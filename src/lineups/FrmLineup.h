#pragma once

#include "lineups/LineupGrid.h"
#include "lineups/LineupStore.h"
#include "lineups/LineupWindow.h"
#include "platform/Errors.h"
#include "shared/Forms.h"

#include <QString>
#include <functional>

namespace lineups {

// What sets one line-up screen apart from its twin and from the other pairs.
struct LineupScreenSetup {
    QString name;        // frmTeamA
    int team = 1;        // 1 visiting, 2 home
    QString nameColumn;  // PlayerA
    QChar namePrefix;    // design names "APlayer 1", ...
    QString caption;     // "Team A"
    int rows = 15;
    bool visiting = true;
    QString nextScreen;  // frmTeamB, Form1, frmAllStar
    // The pair's roster loading: false when its error path ran.
    std::function<bool(const LineupScreenSetup&, ScreenVariables&, LineupGrid&)> loadRoster;
    std::function<void(int team, const LineupGrid&)> storeLoaded = StoreLineup;
    std::function<NextCheck(int team, const LineupGrid&)> storeEdited = [](int t, const LineupGrid& grid) {
        return StoreEditedLineup(t, grid);
    };
    // The message of a loaded line-up whose minutes do not total 240.
    std::function<QString()> minutesInvalidMessage = [] { return QStringLiteral("Number of Minutes is invalid."); };
};

// A line-up screen: loads its team's roster when it is loaded, hands a valid
// line-up on without ever being shown, and otherwise shows itself for the
// operator's edits until "Next -->".
class FrmLineup final : public Form {
    Q_OBJECT
public:
    explicit FrmLineup(LineupScreenSetup setup);

    const LineupScreenSetup& setup() const { return setup_; }
    const ScreenVariables& variables() const { return vars_; }
    const LineupGrid& grid() const { return grid_; }
    LineupControls& controls() { return controls_; }

    void cmdNext_Click();
    void cmdExit_Click();
    void PlrPos_Change(int row);

protected:
    QWidget* createWindow() override;
    void attachWindow(FormWindow* window) override;
    void onLoad() override;
    void beforeShow() override;

private:
    // What the screen shows before its roster is loaded.
    LineupGrid designGrid() const;
    bool LoadRoster();
    // Writes the grid into the controls, unless they show it already.
    void showGrid();
    void StoreLineup();
    void ShowNextForm();
    // A failure in the chain after this screen: the operator is told, and the
    // chain ends (the start screen comes back).
    void reportHandOverFailure(const platform::RuntimeError& e);

    QString& teamName() const;

    LineupScreenSetup setup_;
    ScreenVariables vars_;
    LineupGrid grid_;
    LineupControls controls_;
    // The controls show grid_ (a screen that hands its line-up on unseen
    // never writes them).
    bool gridShown_ = false;
};

} // namespace lineups
