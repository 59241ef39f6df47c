#include "selection/FrmStart.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "selection/GameSelection.h"
#include "shared/Module1.h"
#include "shared/ScreenNames.h"
#include "shared/ScreenWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Brings a box's list to the given items, the box's text staying as it is:
// only the part that differs is replaced (after a game the game list has
// lost one item).
void showList(QComboBox* box, const QStringList& items)
{
    const QSignalBlocker block(box);
    const QString text = box->currentText();
    const qsizetype count = box->count();
    const qsizetype wanted = items.size();
    qsizetype same = 0;
    while (same < count && same < wanted && box->itemText(static_cast<int>(same)) == items[same])
        ++same;
    qsizetype sameAtEnd = 0;
    while (sameAtEnd < count - same && sameAtEnd < wanted - same
           && box->itemText(static_cast<int>(count - 1 - sameAtEnd)) == items[wanted - 1 - sameAtEnd])
        ++sameAtEnd;
    if (count - same - sameAtEnd > 0)
        box->model()->removeRows(static_cast<int>(same), static_cast<int>(count - same - sameAtEnd));
    if (wanted - same - sameAtEnd > 0)
        box->insertItems(static_cast<int>(same), items.mid(same, wanted - same - sameAtEnd));
    // The item of the box's text is the current one; a text that is none of
    // the items leaves the first one current, as when the items are added to
    // an emptied list one by one.
    const int found = static_cast<int>(items.indexOf(text));
    const int current = found >= 0 ? found : (items.isEmpty() ? -1 : 0);
    if (box->currentIndex() != current)
        box->setCurrentIndex(current);
    if (box->currentText() != text)
        box->setEditText(text);
}

// What the operator did to a box's text beyond the text itself.
bool touched(const QComboBox* box)
{
    const QLineEdit* edit = box->lineEdit();
    return edit->isUndoAvailable() || edit->isRedoAvailable() || edit->hasSelectedText()
        || edit->cursorPosition() != edit->text().size();
}

QComboBox* makeCombo(QWidget* parent, const char* name)
{
    QComboBox* box = ScreenWidgets::makeCombo(parent, QString::fromLatin1(name));
    box->setMinimumWidth(220);
    return box;
}

// A box that only shows its text: nothing can be typed into it, and it takes
// neither the focus nor a click, so its list never opens.
QComboBox* makeShownOnlyCombo(QWidget* parent, const char* name)
{
    QComboBox* box = makeCombo(parent, name);
    box->lineEdit()->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->lineEdit()->setFocusPolicy(Qt::NoFocus);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption)
{
    return ScreenWidgets::makeLabel(parent, QString::fromLatin1(name), caption);
}

} // namespace

FrmStart::FrmStart() : Form(ScreenName::frmStart) {}

QWidget* FrmStart::createWindow()
{
    auto* w = new FormWindow(this);
    w->setWindowTitle(QStringLiteral("Teams"));
    auto* grid = new QGridLayout(w);

    auto* league = makeCombo(w, "cmbLeague");
    auto* season = makeCombo(w, "cmbSeason");

    int row = 0;
    grid->addWidget(makeLabel(w, "lblLeague", QStringLiteral("League")), row, 0);
    grid->addWidget(league, row++, 1);
    grid->addWidget(makeLabel(w, "lblSeason", QStringLiteral("Season/Game")), row, 0);
    grid->addWidget(season, row++, 1);
    grid->addWidget(makeLabel(w, "lblGmType", QStringLiteral("Game Type")), row, 0);
    grid->addWidget(makeShownOnlyCombo(w, "cmbGmType"), row++, 1);
    grid->addWidget(makeLabel(w, "lblTeam2", QStringLiteral("Visiting Team")), row, 0);
    grid->addWidget(makeCombo(w, "cmbTeam1"), row++, 1);
    grid->addWidget(makeLabel(w, "lblTeam1", QStringLiteral("Home Team")), row, 0);
    grid->addWidget(makeCombo(w, "cmbTeam2"), row++, 1);
    grid->addWidget(makeLabel(w, "lblGame", QStringLiteral("Game Date")), row, 0);
    grid->addWidget(makeLabel(w, "lblGameDate", QStringLiteral("---")), row++, 1);

    auto* exit = new QPushButton(QStringLiteral("Exit"), w);
    exit->setObjectName(QStringLiteral("cmdExit"));
    auto* next = new QPushButton(QStringLiteral("Next -->"), w);
    next->setObjectName(QStringLiteral("cmdNext"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exit);
    buttons->addStretch();
    buttons->addWidget(next);
    grid->addLayout(buttons, row++, 0, 1, 2);
    grid->addWidget(makeLabel(w, "lblVersion", QStringLiteral("Version")), row++, 0, 1, 2);

    // Change runs for typing; Click for a choice from the list.
    connectControl<FrmStart>(w, league->lineEdit(), &QLineEdit::textEdited, [](FrmStart& s) { s.LeagueLoad(); });
    connectControl<FrmStart>(w, league, &QComboBox::activated, [](FrmStart& s) { s.LeagueLoad(); });
    connectControl<FrmStart>(w, season->lineEdit(), &QLineEdit::textEdited, [](FrmStart& s) { s.GameSelection(); });
    connectControl<FrmStart>(w, season, &QComboBox::activated, [](FrmStart& s) { s.GameSelection(); });
    connectControl<FrmStart>(w, next, &QPushButton::clicked, [](FrmStart& s) { s.cmdNext_Click(); });
    connectControl<FrmStart>(w, exit, &QPushButton::clicked, [](FrmStart& s) { s.cmdExit_Click(); });

    w->setFixedSize(w->sizeHint());
    ScreenWidgets::centreOnScreen(w);
    return w;
}

void FrmStart::attachWindow(FormWindow* w)
{
    findControl(w, cmbLeague, "cmbLeague");
    findControl(w, cmbSeason, "cmbSeason");
    findControl(w, cmbGmType, "cmbGmType");
    findControl(w, cmbTeam1, "cmbTeam1");
    findControl(w, cmbTeam2, "cmbTeam2");
    findControl(w, lblGameDate, "lblGameDate");
    findControl(w, lblVersion, "lblVersion");
    findControl(w, cmdNext, "cmdNext");
    findControl(w, cmdExit, "cmdExit");
    // Every load fills the lists (see onLoad).
    w->design().leaveListToLoad({cmbLeague, cmbTeam1, cmbTeam2, cmbSeason});
    // The boxes' texts too, which the load writes once (see TextsShownAtEnd).
    w->design().leaveTextToLoad({cmbLeague, cmbTeam1, cmbTeam2, cmbSeason, cmbGmType});
}

void FrmStart::onLoad()
{
    const TextsShownAtEnd texts{*this};
    // The lists and texts as built: empty. The load fills them.
    for (QComboBox* box : {cmbLeague, cmbTeam1, cmbTeam2, cmbSeason, cmbGmType})
        setBoxText(box, QString());
    lists_ = StartLists{};
    LoadStep();
}

FrmStart::TextsShownAtEnd::TextsShownAtEnd(FrmStart& s) : screen(s) { ++screen.textSteps_; }

FrmStart::TextsShownAtEnd::~TextsShownAtEnd()
{
    if (--screen.textSteps_ == 0)
        screen.showTexts();
}

FrmStart::PendingText* FrmStart::pendingText(QComboBox* box)
{
    for (PendingText& p : pendingTexts_)
        if (p.box == box)
            return &p;
    return nullptr;
}

QString FrmStart::boxText(QComboBox* box)
{
    if (const PendingText* p = pendingText(box))
        return p->text;
    return box->currentText();
}

// A box's text changes without touching its list, and without running the
// box's change handling. Setting the text lays the box out again; a box that
// shows the text already, untouched since, is left alone.
void FrmStart::setBoxText(QComboBox* box, const QString& text)
{
    PendingText* p = pendingText(box);
    if (!p) {
        pendingTexts_.push_back(PendingText{box, box->currentText(), false});
        p = &pendingTexts_.back();
    }
    const QLineEdit* edit = box->lineEdit();
    if (p->text != text || (!p->written && (edit->isUndoAvailable() || edit->isRedoAvailable()))) {
        p->text = text;
        p->written = true;
    }
    if (textSteps_ == 0)
        showTexts();
}

// An emptied list leaves no text behind: the box shows nothing that the
// screen could be mistaken to have selected.
void FrmStart::clearBox(QComboBox* box, QStringList& items)
{
    items.clear();
    setBoxText(box, QString());
}

void FrmStart::showTexts()
{
    // A box written in the step shows its last text alone, cursor at its end.
    auto pending = std::move(pendingTexts_);
    pendingTexts_.clear();
    for (const PendingText& p : pending) {
        if (!p.written)
            continue;
        const QSignalBlocker block(p.box);
        if (p.box->currentText() == p.text && touched(p.box))
            p.box->setEditText(p.text);
        ScreenWidgets::showText(p.box, p.text);
    }
}

void FrmStart::showLists(bool league)
{
    if (league)
        showList(cmbLeague, lists_.league);
    showList(cmbTeam1, lists_.team1);
    showList(cmbTeam2, lists_.team2);
    showList(cmbSeason, lists_.season);
}

FrmStart::ListsShownAtEnd::~ListsShownAtEnd() { screen.showLists(league); }

void FrmStart::onUnload()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void FrmStart::LoadStep()
{
    const TextsShownAtEnd texts{*this};
    const ListsShownAtEnd shown{*this, true};
    // Nothing of the game selected before stays selected: a load that
    // fails leaves no game to play.
    clearSelection();
    // A failure is tried once more, from the connection settings on.
    for (int pass = 0;; ++pass) {
        try {
            if (pass == 0)
                UnloadOtherForms(name());
            SetConnectionString();
            lblVersion->setText(QStringLiteral("Version ") + QString::number(KARVELLON_VERSION_MAJOR) + QLatin1Char('.')
                                + QString::number(KARVELLON_VERSION_MINOR) + QLatin1Char('.')
                                + QString::number(KARVELLON_VERSION_PATCH));
            OpenDbConnection();
            connectionFailed_ = false;
            adoPrimaryRS = std::make_unique<platform::RecordSet>();
            adoPrimaryRS->open(QStringLiteral("Select * from Leagues"), DbConnection());
            FillLeagueList();
            return;
        } catch (const platform::RuntimeError&) {
            if (pass == 1)
                throw;
        }
    }
}

void FrmStart::FillLeagueList()
{
    adoPrimaryRS->moveFirst();
    setBoxText(cmbLeague, adoPrimaryRS->field(QStringLiteral("LeagueName")).text());
    LeagueLoad();
    adoPrimaryRS->moveFirst();
    while (!adoPrimaryRS->eof()) {
        lists_.league << adoPrimaryRS->field(QStringLiteral("LeagueName")).text();
        adoPrimaryRS->moveNext();
    }
}

void FrmStart::LeagueLoad()
{
    const TextsShownAtEnd texts{*this};
    Module1.LeagueID = selection::LeagueIdFromName(boxText(cmbLeague));
    // The league list is the load step's.
    const ListsShownAtEnd shown{*this, false};
    try {
        clearBox(cmbTeam1, lists_.team1);
        clearBox(cmbTeam2, lists_.team2);
        clearBox(cmbSeason, lists_.season);
        // Until a game of this league is found, there is nothing to play.
        clearSelection();
        openConnection();
        rs2 = std::make_unique<platform::RecordSet>();
        rs2->open(QStringLiteral("Select * from Teams where Teams.LeagueID = ") + platform::numberText(Module1.LeagueID)
                      + QStringLiteral(" ORDER BY TeamName"),
                  DbConnection());
        rs2->moveFirst();
        while (!rs2->eof()) {
            const QString city = rs2->field(QStringLiteral("CityName")).text().trimmed();
            const QString team = rs2->field(QStringLiteral("TeamName")).text();
            lists_.team1 << city + QLatin1Char(' ') + team.trimmed();
            lists_.team2 << city + QLatin1Char(' ') + team;
            rs2->moveNext();
        }
        rs2->moveFirst();
        const QString firstTeam = rs2->field(QStringLiteral("CityName")).text().trimmed() + QLatin1Char(' ')
            + rs2->field(QStringLiteral("TeamName")).text();
        setBoxText(cmbTeam1, firstTeam);
        setBoxText(cmbTeam2, firstTeam);

        platform::RecordSet games;
        games.open(QStringLiteral("Select * from Schedule where LeagueID = ")
                       + platform::numberText(rs2->field(QStringLiteral("LeagueID")).toInt32())
                       + QStringLiteral(" AND HomeTeamScore = 0 ORDER BY GameDate, GameID"),
                   DbConnection());
        games.moveFirst();
        while (!games.eof()) {
            lists_.season << selection::GameItemText(games[QStringLiteral("Season")].toInt32(),
                                                     games[QStringLiteral("GameID")].toInt32());
            games.moveNext();
        }
        games.moveFirst();
        setBoxText(cmbSeason, selection::GameItemText(games[QStringLiteral("Season")].toInt32(),
                                                           games[QStringLiteral("GameID")].toInt32()));
        GameSelection();
        if (gameSelected_)
            setGameDateCaption(platform::dateText(games[QStringLiteral("GameDate")].toDateTime()));
    } catch (const platform::RuntimeError& e) {
        // A league without teams or without an unplayed game: nothing is
        // reported here; the boxes show no game, and "Next -->" refuses while
        // none is selected.
        clearSelection();
        noteFailure(e);
    }
}

void FrmStart::GameSelection()
{
    const TextsShownAtEnd texts{*this};
    std::uint8_t season = 0;
    std::int32_t game = 0;
    if (!selection::ParseGameItem(boxText(cmbSeason), season, game)) {
        clearSelection();
        return;
    }
    try {
        openConnection();
        platform::RecordSet rs;
        // The numbers are bound, so the lookup stays prepared from game to game.
        rs.open(QStringLiteral("Select * from Schedule Where Season = ? AND GameID = ? AND HomeTeamScore = 0"),
                DbConnection(), {int(season), int(game)});
        rs.moveFirst();
        const std::int16_t home = rs[QStringLiteral("HomeTeamID")].toInt16();
        const std::int16_t visiting = rs[QStringLiteral("VisitingTeamID")].toInt16();
        const QString date = platform::dateText(rs[QStringLiteral("GameDate")].toDateTime());
        const QString type = rs[QStringLiteral("GameType")].text().trimmed();

        auto teamText = [&rs](std::int16_t id) {
            rs.open(QStringLiteral("Select * from Teams where TeamID = ") + platform::numberText(id), DbConnection());
            rs.moveFirst();
            return rs[QStringLiteral("CityName")].text().trimmed() + QLatin1Char(' ') + rs[QStringLiteral("TeamName")].text();
        };
        const QString visitingText = teamText(visiting);
        const QString homeText = teamText(home);
        rs.close();

        Module1.SeasonID = season;
        Module1.GameID = game;
        Module1.HomeTeamID = home;
        Module1.VisitingTeamID = visiting;
        setGameDateCaption(date);
        setBoxText(cmbGmType, type);
        setBoxText(cmbTeam1, visitingText);
        setBoxText(cmbTeam2, homeText);
        gameSelected_ = true;
    } catch (const platform::RuntimeError& e) {
        clearSelection();
        noteFailure(e);
    }
}

void FrmStart::clearSelection()
{
    gameSelected_ = false;
    Module1.SeasonID = 0;
    Module1.GameID = 0;
    Module1.HomeTeamID = 0;
    Module1.VisitingTeamID = 0;
    // The team boxes show the selected game's teams; with no game they show none.
    // The game box keeps what the operator is typing.
    setBoxText(cmbTeam1, QString());
    setBoxText(cmbTeam2, QString());
    setBoxText(cmbGmType, QString());
    setGameDateCaption(QStringLiteral("---"));
}

// The start screen's steps read through the program's connection, which
// another screen may have closed or released since the load step opened it.
// After a step failed, the next one opens it afresh: a connection whose
// server went away still counts itself open.
void FrmStart::openConnection()
{
    if (connectionFailed_ || !DbConnection() || !DbConnection()->isOpen())
        OpenDbConnection();
    connectionFailed_ = false;
}

// A statement that found no row says nothing of the connection; any other
// failure may have been its loss.
void FrmStart::noteFailure(const platform::RuntimeError& e)
{
    if (e.number() != platform::err::NoCurrentRow)
        connectionFailed_ = true;
}

void FrmStart::setGameDateCaption(const QString& caption)
{
    lblGameDate->setText(caption);
    // Black only for today's date itself: a date with a time of day is a
    // different moment and stays red, as the league has always seen it.
    // A load sets the same caption several times; its date is read once a day.
    const QDate currentDate = QDate::currentDate();
    if (caption != dateColour_.caption || currentDate != dateColour_.day) {
        dateColour_.caption = caption;
        dateColour_.day = currentDate;
        dateColour_.today = platform::dateTimeFromText(caption) == QDateTime(currentDate, QTime(0, 0));
    }
    const QString sheet = dateColour_.today ? QStringLiteral("color: rgb(0, 0, 0);") : QStringLiteral("color: rgb(255, 0, 0);");
    // Setting a style sheet polishes the label again, even the same one.
    if (lblGameDate->styleSheet() != sheet)
        lblGameDate->setStyleSheet(sheet);
}

void FrmStart::cmdNext_Click()
{
    if (!gameSelected_) {
        platform::MsgBox(QStringLiteral("No unplayed game is selected. Choose a league and one of its unplayed games."));
        ReturnToStart();
        return;
    }
    if (cmbTeam1->currentText() == cmbTeam2->currentText()) {
        platform::MsgBox(QStringLiteral("You cannot play your own team!"));
        ReturnToStart();
        return;
    }
    try {
        Module1.TeamNameA = cmbTeam1->currentText();
        Module1.TeamNameB = cmbTeam2->currentText();
        Module1.TeamIDB = Module1.HomeTeamID;
        Module1.TeamIDA = Module1.VisitingTeamID;
        openConnection();
        platform::RecordSet rs;
        rs.open(QStringLiteral("Select * from Schedule where GameID=?"), DbConnection(), {int(Module1.GameID)});
        rs.moveFirst();
        Module1.GameType = rs[QStringLiteral("GameType")].text();
        rs.close();
        selection::ReadTeamSettings(1, Module1.TeamIDA, Module1.GameType);
        selection::ReadTeamSettings(2, Module1.TeamIDB, Module1.GameType);
        Module1.TempoSum = platform::toByte(static_cast<double>(Module1.Tempo[1]) + Module1.Tempo[2]);
        CloseDbConnection();
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(QStringLiteral("The game's teams and coaching settings could not be read: ") + platform::failureText(e));
        ReturnToStart();
        return;
    }
    Module1.PbpFileOpened = false;
    // News of a line-up load whose game was never played belongs to no other game.
    Module1.SidelineReport.clear();
    Hide();
    try {
        Form& lineup = Forms::get(selection::VisitingLineupScreenFor(Module1.GameType));
        lineup.Load();
        if (lineup.isOpen())
            lineup.Show();
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(QStringLiteral("The game could not be played: ") + platform::failureText(e));
    } catch (const std::exception& e) {
        platform::MsgBox(QStringLiteral("The game could not be played: ") + QString::fromLocal8Bit(e.what()));
    }
    FinishGameChain();
}

void FrmStart::cmdExit_Click()
{
    Unload();
    Forms::release(name());
    EndProgram();
}

void FrmStart::ReturnToStart()
{
    adoPrimaryRS.reset();
    rs2.reset();
    ReleaseDbConnection();
    try {
        if (isOpen()) {
            clearBox(cmbLeague, lists_.league);
            LoadStep();
        } else {
            Load();
        }
        GameSelection();
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(QStringLiteral("The league database could not be read: ") + platform::failureText(e));
    }
    Show();
}
