#pragma once

#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemModel;
class QAction;
class QWidget;

// What a window and its controls show when they have just been built: their
// texts, lists, enabled states, fonts and colours, the window's place and size.
// A screen's window is built once per program run; every later load puts it
// back to exactly this, so the operator sees what a first load shows and
// nothing of the previous game or team.
class WindowDesign {
public:
    // One control as built.
    struct Control {
        QPointer<QWidget> widget;
        bool enabled = true;
        bool hidden = false;
        QFont font;
        QPalette palette;
        QString styleSheet;
        QString text;       // label, line edit, button, plain text, combo box's edit text
        QStringList items;  // combo box
        int currentIndex = -1;
        bool textByLoad = false;
        // A combo box's list as built; its items are compared again only
        // once its model has reported a change.
        QPointer<QAbstractItemModel> listModel;
        bool listChanged = false;
        bool listByLoad = false;
    };
    void capture(QWidget* window);
    // Without running any control's change handling.
    void restore();
    // Controls whose text every load of the screen writes: restoring leaves
    // their text to the load (the window is hidden until the load is over).
    void leaveTextToLoad(const std::vector<QWidget*>& controls);
    // Combo boxes whose list (and with it the chosen item) every load of the
    // screen writes.
    void leaveListToLoad(const std::vector<QWidget*>& controls);

private:
    struct Action {
        QPointer<QAction> action;
        bool enabled = true;
        bool visible = true;
        bool checked = false;
        QString text;
    };

    // Each captured control among the given ones.
    template <typename Mark>
    void markControls(const std::vector<QWidget*>& controls, Mark mark);
    static Control captureControl(QWidget* w);
    void watchList(std::size_t control);
    static void restoreControl(Control& c);

    QPointer<QWidget> window_;
    QString title_;
    QPoint pos_;
    QSize size_;
    std::vector<Control> controls_;
    std::vector<Action> actions_;
};
