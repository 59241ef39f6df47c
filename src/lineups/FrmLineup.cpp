#include "lineups/FrmLineup.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "selection/FrmStart.h"
#include "shared/Module1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace lineups {

FrmLineup::FrmLineup(LineupScreenSpec spec) : Form(spec.name), spec_(std::move(spec)) {}

QString& FrmLineup::teamName() const { return spec_.team == 1 ? Module1.TeamNameA : Module1.TeamNameB; }

QWidget* FrmLineup::createWindow()
{
    controls_ = LineupControls{};
    QWidget* w = controls_.build(this, spec_.nameColumn, spec_.caption, spec_.rows);
    for (int r = 0; r < spec_.rows; ++r)
        connect(controls_.PlrPos[static_cast<std::size_t>(r)], &QComboBox::editTextChanged, this, [this, r] { PlrPos_Change(r); });
    connect(controls_.txtTeamName, &QLineEdit::textChanged, w, &QWidget::setWindowTitle);
    connect(controls_.cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(controls_.cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    return w;
}

void FrmLineup::onLoad()
{
    vars_ = ScreenVariables{};
    grid_ = DesignGrid(spec_.rows, spec_.namePrefix, teamName());
    grid_.sub1 = Module1.RosterUpdate[spec_.team];
    grid_.sub2 = platform::numberText(Module1.RosterUpdateValue[spec_.team]);
    grid_.subHighlighted = grid_.sub1 == QStringLiteral("Y");
    controls_.render(grid_);
    UnloadOtherForms(name());

    if (!LoadRoster())
        return;
    if (vars_.TotMin == 240 && vars_.LineupOk) {
        if (!spec_.visiting)
            Hide();
        StoreLineup();
        ShowNextForm();
        return;
    }
    platform::MsgBox(vars_.TotMin != 240 ? QStringLiteral("Number of Minutes is invalid.") : QStringLiteral("Lineup is invalid."));
    setAwaitingOperator(true);
    Show();
}

bool FrmLineup::LoadRoster()
{
    const bool loaded = spec_.loadRoster(spec_, vars_, grid_);
    controls_.render(grid_);
    if (!loaded) {
        Hide();
        Forms::get(QString::fromLatin1(FrmStart::Name)).Show();
    }
    return loaded;
}

void FrmLineup::StoreLineup() { spec_.storeLoaded(spec_.team, grid_); }

void FrmLineup::ShowNextForm()
{
    if (spec_.visiting) {
        try {
            platform::Sleep(1000);
            Hide();
            Form& next = Forms::get(spec_.nextScreen);
            next.Load();
            if (next.isOpen())
                next.Show();
        } catch (const platform::RuntimeError& e) {
            reportHandOverFailure(e);
        }
        return;
    }
    CloseDbConnection();
    Forms::release(name());
    try {
        Forms::get(spec_.nextScreen).Show();
    } catch (const platform::RuntimeError& e) {
        reportHandOverFailure(e);
        Unload();
    }
}

void FrmLineup::reportHandOverFailure(const platform::RuntimeError& e)
{
    platform::MsgBox(QStringLiteral("The game could not be played: ") + e.description() + QStringLiteral(" (error ")
                     + platform::numberText(e.number()) + QLatin1Char(')'));
}

void FrmLineup::PlrPos_Change(int row)
{
    grid_.rows.at(static_cast<std::size_t>(row)).pos = controls_.PlrPos.at(static_cast<std::size_t>(row))->currentText();
    PositionChanged(grid_, row);
    controls_.renderPosition(grid_, row);
}

void FrmLineup::cmdNext_Click()
{
    controls_.readBack(grid_);
    const NextCheck check = spec_.storeEdited(spec_.team, grid_);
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
    if (spec_.visiting) {
        try {
            CloseDbConnection();
            Hide();
            Forms::get(spec_.nextScreen).Show();
        } catch (const platform::RuntimeError& e) {
            reportHandOverFailure(e);
        }
    } else {
        ShowNextForm();
    }
    FinishGameChain();
}

void FrmLineup::cmdExit_Click()
{
    Unload();
    const QString start = QString::fromLatin1(FrmStart::Name);
    if (Form* s = Forms::existing(start))
        s->Unload();
    Forms::release(start);
    Forms::release(name());
    EndProgram();
}

} // namespace lineups
