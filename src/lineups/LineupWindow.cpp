/*
 * Turns a LineupGrid into the widgets of a line-up window and takes the operator's edits back out
 * of them. build makes the window, fills the control arrays row by row and leaves a copy of them
 * in the window, from which of hands them out again. After that, render and renderPosition carry
 * data from grid to widgets and readBack carries it the other way. The arrays and pointers are
 * empty until build has run, so it comes first. Element r of an array belongs to grid row r, and
 * the grid passed in needs at least as many rows as were built.
 */
#include "lineups/LineupWindow.h"

#include "shared/Forms.h"
#include "shared/ScreenWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace lineups {

namespace {

QString arrayName(const QString& array, int row) { return array + QLatin1Char('_') + QString::number(row); }

using ScreenWidgets::makeLabel;

QComboBox* makeCombo(QWidget* parent, const QString& name, const QStringList& items, int width)
{
    QComboBox* box = ScreenWidgets::makeCombo(parent, name, items);
    box->setFixedWidth(width);
    return box;
}

// Both ends are included when the step reaches them: 0 to 50 by 5 with "%" gives eleven texts,
// "0%" to "50%". The step must be positive, or the loop does not end.
QStringList numbers(int from, int to, int step, const QString& suffix = {})
{
    QStringList list;
    for (int n = from; n <= to; n += step)
        list << QString::number(n) + suffix;
    return list;
}

// Works in both directions, so a label marked for an earlier roster goes back to plain black when
// its new player is not tired. Font and palette are copied and changed in one property each, which
// leaves the label's other settings alone.
void setEmphasis(QWidget* w, bool boldRed)
{
    const QColor colour = boldRed ? QColor(255, 0, 0) : QColor(0, 0, 0);
    if (w->font().bold() == boldRed && w->palette().color(QPalette::WindowText) == colour)
        return;
    QFont font = w->font();
    font.setBold(boldRed);
    w->setFont(font);
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, colour);
    w->setPalette(palette);
}

// Only what changes is written: a load shows the design grid and then the
// roster over a window just put back to its design.
template <typename Control>
void setText(Control* control, const QString& text)
{
    // For a QLineEdit this also spares the cursor position and undo history, which setText resets
    // even when the text is the same.
    if (control->text() != text)
        control->setText(text);
}

// The window keeps its controls for every later instance of its screen.
class LineupFormWindow final : public FormWindow {
public:
    using FormWindow::FormWindow;
    LineupControls controls;
};

} // namespace

// The window must not be null; one of another type makes the reference cast throw std::bad_cast.
// The returned reference is valid only as long as the window lives.
const LineupControls& LineupControls::of(FormWindow* window)
{
    return dynamic_cast<LineupFormWindow&>(*window).controls;
}

// Call this on an object whose arrays are still empty: controls are appended, so index and row
// agree only when counting starts at zero.
FormWindow* LineupControls::build(Form* form, const QString& nameColumn, const QString& caption, int rows)
{
    auto* w = new LineupFormWindow(form);
    w->setWindowTitle(caption);
    auto* grid = new QGridLayout(w);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    const QStringList headings = {QStringLiteral("Player Name"), QStringLiteral("Pos"), QStringLiteral("Shot Att"),
                                  QStringLiteral("Sub Out"), QStringLiteral("DMatch"), QStringLiteral("Ftg"),
                                  QStringLiteral("FG%"), QStringLiteral("3PT%"), QStringLiteral("FT%"),
                                  QStringLiteral("Def"), QStringLiteral("Reb"), QStringLiteral("TO")};
    // Parallel to headings: the same order and length, since one loop indexes both. The column
    // numbers used for the rows below follow this order too, from 0 for the name to 11 for
    // turnovers.
    const QStringList headingNames = {QStringLiteral("lblPlayer"), QStringLiteral("lblPos"), QStringLiteral("lblSAtt"),
                                      QStringLiteral("Label1"), QStringLiteral("lblDMatch"), QStringLiteral("lblFatigue"),
                                      QStringLiteral("lblSPct"), QStringLiteral("lbl3Pt"), QStringLiteral("lblFT"),
                                      QStringLiteral("lblDef"), QStringLiteral("lblRebounds"), QStringLiteral("lblTO")};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(makeLabel(w, headingNames[c], headings[c]), 0, c);

    const QStringList positions = {QStringLiteral("PG"),  QStringLiteral("SG"),  QStringLiteral("SF"),
                                   QStringLiteral("PF"),  QStringLiteral("C"),   QStringLiteral("bPG"),
                                   QStringLiteral("bSG"), QStringLiteral("bSF"), QStringLiteral("bPF"),
                                   QStringLiteral("bC"),  QStringLiteral("IL"),  QStringLiteral("n/a")};
    // Takes the first five positions, so the starters' labels must stay at the front of that list.
    const QStringList matchups = positions.mid(0, 5);
    // Layout row 0 holds the headings, so player row r sits in layout row r + 1. The minimum width
    // keeps a column open while its texts are short or empty.
    auto addLabel = [&](std::vector<QLabel*>& array, const char* arrayName_, int r, int column) {
        QLabel* l = makeLabel(w, arrayName(QString::fromLatin1(arrayName_), r));
        l->setMinimumWidth(40);
        array.push_back(l);
        grid->addWidget(l, r + 1, column);
    };
    for (int r = 0; r < rows; ++r) {
        auto* name = new QLineEdit(w);
        name->setObjectName(arrayName(nameColumn, r));
        name->setMinimumWidth(180);
        names.push_back(name);
        grid->addWidget(name, r + 1, 0);
        PlrPos.push_back(makeCombo(w, arrayName(QStringLiteral("PlrPos"), r), positions, 70));
        grid->addWidget(PlrPos.back(), r + 1, 1);
        NumShots.push_back(makeCombo(w, arrayName(QStringLiteral("NumShots"), r), numbers(0, 50, 5, QStringLiteral("%")), 70));
        grid->addWidget(NumShots.back(), r + 1, 2);
        cmbSub.push_back(makeCombo(w, arrayName(QStringLiteral("cmbSub"), r), numbers(0, 48, 1), 60));
        grid->addWidget(cmbSub.back(), r + 1, 3);
        // Only starters have a match-up box, so this array is shorter than the others; render and
        // readBack test its size before indexing it.
        if (r < 5) {
            cmbDMatch.push_back(makeCombo(w, arrayName(QStringLiteral("cmbDMatch"), r), matchups, 60));
            grid->addWidget(cmbDMatch.back(), r + 1, 4);
        }
        addLabel(lblFtg, "lblFtg", r, 5);
        addLabel(FGPct, "FGPct", r, 6);
        addLabel(FG3, "FG3", r, 7);
        addLabel(FT, "FT", r, 8);
        addLabel(cmbDef, "cmbDef", r, 9);
        addLabel(cmbRebound, "cmbRebound", r, 10);
        addLabel(TOPct, "TOPct", r, 11);
    }

    // The design text is the design caption, so the caption always follows the box.
    txtTeamName = new QLineEdit(caption, w);
    txtTeamName->setObjectName(QStringLiteral("txtTeamName"));
    // These three labels must exist before the loop below, which copies their pointers into its
    // tuples.
    lblNumMin = makeLabel(w, QStringLiteral("lblNumMin"));
    lblSub1 = makeLabel(w, QStringLiteral("lblSub1"));
    lblSub2 = makeLabel(w, QStringLiteral("lblSub2"));
    cmdNext = new QPushButton(QStringLiteral("Next -->"), w);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), w);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto* below = new QHBoxLayout;
    below->addWidget(makeLabel(w, QStringLiteral("lblTeamName"), QStringLiteral("Team Name")));
    below->addWidget(txtTeamName);
    // Each heading with its value, the pairs apart from each other.
    for (auto [objectName, heading, value] : {std::tuple{"lblMin", "TotMin", lblNumMin}, std::tuple{"lblSub1a", "SubOut?", lblSub1},
                                        std::tuple{"lblSub2a", "Sub#", lblSub2}}) {
        below->addSpacing(16);
        below->addWidget(makeLabel(w, QString::fromLatin1(objectName), QString::fromLatin1(heading)));
        below->addSpacing(4);
        value->setMinimumWidth(24);
        below->addWidget(value);
    }
    // The stretch takes up the spare width and pushes the two buttons to the right end.
    below->addStretch();
    below->addWidget(cmdExit);
    below->addWidget(cmdNext);
    // Lands just under the last player: with 15 rows, those fill layout rows 1 to 15 and this line
    // takes row 16, across all twelve columns.
    grid->addLayout(below, rows + 1, 0, 1, static_cast<int>(headings.size()));

    // The size is settled before centring, which depends on it.
    w->adjustSize();
    ScreenWidgets::centreOnScreen(w);
    // Copies pointers, not widgets, so both objects refer to the same controls. It has to come
    // after the last assignment above, or the window's copy would keep a null pointer.
    w->controls = *this;
    return w;
}

// Serves a single changed row as well as the full render. A row outside the grid or the built
// controls throws std::out_of_range.
void LineupControls::renderPosition(const LineupGrid& grid, int row)
{
    const GridRow& g = grid.rows.at(static_cast<std::size_t>(row));
    QComboBox* box = PlrPos.at(static_cast<std::size_t>(row));
    ScreenWidgets::showText(box, g.pos);
    const QColor colour = g.posRed ? QColor(255, 0, 0) : QColor(0, 0, 0);
    if (box->palette().color(QPalette::Text) != colour) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, colour);
        box->setPalette(palette);
    }
    // A position change can hold or release "Next -->", so the button is refreshed together with
    // the row.
    cmdNext->setEnabled(grid.nextEnabled);
}

// The number of built rows sets the count, not the grid: extra grid rows are not shown, and a
// shorter grid throws from at() after the earlier rows have been written.
void LineupControls::render(const LineupGrid& grid)
{
    for (std::size_t r = 0; r < names.size(); ++r) {
        const GridRow& g = grid.rows.at(r);
        setText(names[r], g.name);
        renderPosition(grid, static_cast<int>(r));
        ScreenWidgets::showText(NumShots[r], g.shots);
        ScreenWidgets::showText(cmbSub[r], g.minutes);
        if (r < cmbDMatch.size())
            ScreenWidgets::showText(cmbDMatch[r], g.matchup);
        setText(lblFtg[r], g.fatigue);
        setEmphasis(lblFtg[r], g.fatigueMarked);
        setText(FGPct[r], g.fgPct);
        setText(FG3[r], g.fg3);
        setText(FT[r], g.ft);
        setText(cmbDef[r], g.def);
        setText(cmbRebound[r], g.rebound);
        setText(TOPct[r], g.toPct);
    }
    setText(txtTeamName, grid.teamName);
    setText(lblNumMin, grid.numMin);
    setText(lblSub1, grid.sub1);
    setText(lblSub2, grid.sub2);
    setEmphasis(lblSub1, grid.subHighlighted);
    setEmphasis(lblSub2, grid.subHighlighted);
    cmdNext->setEnabled(grid.nextEnabled);
}

// Lists the controls array by array, not row by row. With 15 rows that makes 173: eleven arrays of
// 15, five match-up boxes and three labels.
std::vector<QWidget*> LineupControls::gridControls() const
{
    std::vector<QWidget*> all;
    const auto add = [&all](const auto& array) { all.insert(all.end(), array.begin(), array.end()); };
    add(names);
    add(PlrPos);
    add(NumShots);
    add(cmbSub);
    add(cmbDMatch);
    add(lblFtg);
    add(FGPct);
    add(FG3);
    add(FT);
    add(cmbDef);
    add(cmbRebound);
    add(TOPct);
    all.insert(all.end(), {lblNumMin, lblSub1, lblSub2});
    return all;
}

// Overwrites only the fields read here; ratings, fatigue, marks and the minutes total keep what
// the grid held, as does the match-up text of rows without a box. Texts are taken over unchecked,
// so an empty name arrives as an empty string.
void LineupControls::readBack(LineupGrid& grid) const
{
    for (std::size_t r = 0; r < names.size(); ++r) {
        GridRow& g = grid.rows.at(r);
        g.name = names[r]->text();
        g.pos = PlrPos[r]->currentText();
        g.shots = NumShots[r]->currentText();
        g.minutes = cmbSub[r]->currentText();
        if (r < cmbDMatch.size())
            g.matchup = cmbDMatch[r]->currentText();
    }
    grid.teamName = txtTeamName->text();
}

} // namespace lineups
