/*
 * Runs one team's line-up screen, with all that differs between the screens taken from setup_.
 * Loading fills grid_ through the setup's loader; a valid line-up is stored and handed straight to
 * the next screen, any other is shown for the operator to correct. From then on grid_ and the
 * controls are kept in step by hand: position changes go into the grid at once, the rest is read
 * back on Next.
 */
#include "lineups/FrmLineup.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"
#include "shared/ScreenNames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace lineups {

// The base class is initialised before setup_, so setup.name is read while setup is still whole
// and only then moved from.
FrmLineup::FrmLineup(LineupScreenSetup setup) : Form(setup.name), setup_(std::move(setup)) {}

QString& FrmLineup::teamName() const { return setup_.team == 1 ? Module1.TeamNameA : Module1.TeamNameB; }

QWidget* FrmLineup::createWindow()
{
    LineupControls controls;
    FormWindow* w = controls.build(this, setup_.nameColumn, setup_.caption, setup_.rows);
    for (int r = 0; r < setup_.rows; ++r)
        connectControl<FrmLineup>(w, controls.PlrPos[static_cast<std::size_t>(r)], &QComboBox::editTextChanged,
                                  [r](FrmLineup& s) { s.PlrPos_Change(r); });
    connect(controls.txtTeamName, &QLineEdit::textChanged, w, &QWidget::setWindowTitle);
    connectControl<FrmLineup>(w, controls.cmdNext, &QPushButton::clicked, [](FrmLineup& s) { s.cmdNext_Click(); });
    connectControl<FrmLineup>(w, controls.cmdExit, &QPushButton::clicked, [](FrmLineup& s) { s.cmdExit_Click(); });
    return w;
}

void FrmLineup::attachWindow(FormWindow* w)
{
    controls_ = LineupControls::of(w);
    // Every load shows its grid in these; the team name box stays with the
    // design, so that the caption follows it on every load.
    w->design().leaveTextToLoad(controls_.gridControls());
}

LineupGrid FrmLineup::designGrid() const
{
    LineupGrid grid = DesignGrid(setup_.rows, setup_.namePrefix, teamName());
    grid.sub1 = Module1.RosterUpdate[setup_.team];
    grid.sub2 = platform::numberText(Module1.RosterUpdateValue[setup_.team]);
    grid.subHighlighted = grid.sub1 == QStringLiteral("Y");
    return grid;
}

void FrmLineup::onLoad()
{
    vars_ = ScreenVariables{};
    // The window is hidden while it loads, and a valid line-up is handed on
    // without showing it: the grid reaches the controls only when the
    // window is shown.
    grid_ = designGrid();
    // Makes the next showGrid render again; left true from an earlier load, it would keep the old
    // roster in the controls.
    gridShown_ = false;
    UnloadOtherForms(name());

    if (!LoadRoster())
        return;
    // The minutes of all rows must add up to 240: 15 players with 16 minutes each just reach it,
    // while one of them at 15 gives 239 and stops here.
    if (vars_.TotMin == 240 && vars_.LineupOk) {
        if (!setup_.visiting)
            Hide();
        StoreLineup();
        ShowNextForm();
        return;
    }
    platform::MsgBox(vars_.TotMin != 240 ? setup_.minutesInvalidMessage() : QStringLiteral("Lineup is invalid."));
    setAwaitingOperator(true);
    Show();
}

void FrmLineup::beforeShow() { showGrid(); }

void FrmLineup::showGrid()
{
    // Once rendered, the controls may hold edits not yet in grid_, and a second rendering would
    // overwrite them.
    if (gridShown_)
        return;
    controls_.render(grid_);
    gridShown_ = true;
}

bool FrmLineup::LoadRoster()
{
    bool loaded = false;
    try {
        loaded = setup_.loadRoster(setup_, vars_, grid_);
    } catch (...) {
        // A load that breaks off leaves the screen's design grid.
        grid_ = designGrid();
        throw;
    }
    if (!loaded) {
        Hide();
        Forms::get(ScreenName::frmStart).Show();
    }
    return loaded;
}

// Unlike storeEdited this reports no check result; onLoad has tested the minutes and LineupOk
// before calling it.
void FrmLineup::StoreLineup() { setup_.storeLoaded(setup_.team, grid_); }

void FrmLineup::ShowNextForm()
{
    if (setup_.visiting) {
        try {
            platform::Sleep(1000);
            Hide();
            Form& next = Forms::get(setup_.nextScreen);
            next.Load();
            // Load may already have carried the next screen through its own hand-over, so it is
            // shown only if it is still open.
            if (next.isOpen())
                next.Show();
        } catch (const platform::RuntimeError& e) {
            reportHandOverFailure(e);
        }
        return;
    }
    CloseDbConnection();
    // setup_ and Unload are still used below, so this object has to outlive its release here.
    Forms::release(name());
    try {
        Forms::get(setup_.nextScreen).Show();
    } catch (const platform::RuntimeError& e) {
        reportHandOverFailure(e);
        Unload();
    }
}

void FrmLineup::reportHandOverFailure(const platform::RuntimeError& e)
{
    platform::MsgBox(QStringLiteral("The game could not be played: ") + platform::failureText(e));
}

void FrmLineup::PlrPos_Change(int row)
{
    grid_.rows.at(static_cast<std::size_t>(row)).pos = controls_.PlrPos.at(static_cast<std::size_t>(row))->currentText();
    PositionChanged(grid_, row);
    controls_.renderPosition(grid_, row);
}

void FrmLineup::cmdNext_Click()
{
    // Must come before readBack: if the grid had never been rendered, stale control contents would
    // replace the loaded roster.
    showGrid();
    controls_.readBack(grid_);
    const NextCheck check = setup_.storeEdited(setup_.team, grid_);
    if (check.result != NextCheck::Stored) {
        if (check.result == NextCheck::MissingName)
            controls_.names.at(static_cast<std::size_t>(check.row))->setFocus();
        else if (check.result == NextCheck::BadMinutes)
            controls_.cmbSub.at(static_cast<std::size_t>(check.row))->setFocus();
        else if (window())
            window()->setFocus();
        return;
    }
    setAwaitingOperator(false);
    if (setup_.visiting) {
        try {
            CloseDbConnection();
            Hide();
            Forms::get(setup_.nextScreen).Show();
        } catch (const platform::RuntimeError& e) {
            reportHandOverFailure(e);
        }
    } else {
        ShowNextForm();
    }
    // Reached by both teams' screens, also after a hand-over failure that was caught and reported;
    // only a rejected line-up returns earlier.
    FinishGameChain();
}

void FrmLineup::cmdExit_Click()
{
    Unload();
    const QString start = ScreenName::frmStart;
    // The lookup may give null, in which case there is no start screen to unload.
    if (Form* s = Forms::existing(start))
        s->Unload();
    Forms::release(start);
    Forms::release(name());
    EndProgram();
}

} // namespace lineups
