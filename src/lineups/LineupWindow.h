#pragma once

#include "lineups/LineupGrid.h"

#include <QString>
#include <vector>

class Form;
class FormWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace lineups {

// The controls of a line-up screen. Each grid column is a control array; a
// control's objectName is the array's name, "_" and the row: "PlayerA_3",
// "PlrPos_0", "lblFtg_14". Headings, the boxes below the grid and the
// buttons carry their own names (lblPlayer, txtTeamName, cmdNext, ...).
class LineupControls {
public:
    // Builds the window of the screen; nameColumn is PlayerA or PlayerB.
    FormWindow* build(Form* form, const QString& nameColumn, const QString& caption, int rows);
    // The controls of a window that build made.
    static const LineupControls& of(FormWindow* window);

    // Shows the grid's content in the controls (without running their
    // change handling).
    void render(const LineupGrid& grid);
    void renderPosition(const LineupGrid& grid, int row);
    // The controls that render writes the grid's texts into, the team name box aside.
    std::vector<QWidget*> gridControls() const;
    // Takes what the operator can edit back into the grid.
    void readBack(LineupGrid& grid) const;

    std::vector<QLineEdit*> names; // PlayerA / PlayerB
    std::vector<QComboBox*> PlrPos;
    std::vector<QComboBox*> NumShots;
    std::vector<QComboBox*> cmbSub;
    std::vector<QComboBox*> cmbDMatch; // rows 0-4
    std::vector<QLabel*> lblFtg;
    std::vector<QLabel*> FGPct;
    std::vector<QLabel*> FG3;
    std::vector<QLabel*> FT;
    std::vector<QLabel*> cmbDef;
    std::vector<QLabel*> cmbRebound;
    std::vector<QLabel*> TOPct;
    QLineEdit* txtTeamName = nullptr;
    QLabel* lblNumMin = nullptr;
    QLabel* lblSub1 = nullptr;
    QLabel* lblSub2 = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdExit = nullptr;
};

} // namespace lineups
