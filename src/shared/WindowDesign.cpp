/*
 * Records how a window and its controls look once built and later writes back whatever differs.
 * capture fills one Control per widget and one Action per action, and hooks the combo boxes'
 * models so that a changed list raises a flag. The leave...ToLoad methods then mark controls whose
 * text or list restore is to skip, so they work only after capture. restore compares before most
 * writes, which keeps a reload of a large grid cheap.
 */
#include "shared/WindowDesign.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QWidget>
#include <optional>

namespace {

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    items.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

bool sameItems(const QComboBox* box, const QStringList& items)
{
    if (box->count() != items.size())
        return false;
    for (int i = 0; i < items.size(); ++i)
        if (box->itemText(i) != items[i])
            return false;
    return true;
}

// What the operator did to the box beyond its text: undo, selection, cursor.
bool touched(const QLineEdit* edit)
{
    // Any one of these is enough: with the text "12" and the cursor at 1 instead of 2, the edit
    // counts as touched.
    return edit->isUndoAvailable() || edit->isRedoAvailable() || edit->hasSelectedText()
        || edit->cursorPosition() != edit->text().size();
}

void restoreLineEdit(QLineEdit* edit, const WindowDesign::Control& c)
{
    if (c.textByLoad) {
        // Setting the same text again keeps what is shown but clears the undo history and the
        // selection and moves the cursor to the end.
        if (touched(edit))
            edit->setText(edit->text());
    } else if (edit->text() != c.text || touched(edit)) {
        edit->setText(c.text);
    }
}

} // namespace

// Widgets that were not captured, such as a combo box's own line edit, are passed over silently. A
// mark stays through later restores, until the next capture rebuilds the list.
template <typename Mark>
void WindowDesign::markControls(const std::vector<QWidget*>& controls, Mark mark)
{
    // A screen marks its whole grid each time an instance takes up the window.
    const QSet<const QWidget*> wanted(controls.begin(), controls.end());
    for (Control& c : controls_)
        if (wanted.contains(c.widget.data()))
            mark(c);
}

void WindowDesign::leaveTextToLoad(const std::vector<QWidget*>& controls)
{
    markControls(controls, [](Control& c) { c.textByLoad = true; });
}

void WindowDesign::leaveListToLoad(const std::vector<QWidget*>& controls)
{
    markControls(controls, [](Control& c) { c.listByLoad = true; });
}

WindowDesign::Control WindowDesign::captureControl(QWidget* w)
{
    Control c;
    c.widget = w;
    // This attribute is set only when the control itself was disabled. isEnabled would also be
    // false under a disabled parent, and restoring that would disable the control for good.
    c.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
    // isHidden is the control's own state, so a child of a window not yet shown does not count as
    // hidden.
    c.hidden = w->isHidden();
    c.font = w->font();
    c.palette = w->palette();
    c.styleSheet = w->styleSheet();
    if (auto* label = qobject_cast<QLabel*>(w))
        c.text = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        c.text = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        c.text = button->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        c.text = plain->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        c.text = rich->toPlainText();
    else if (auto* box = qobject_cast<QComboBox*>(w)) {
        c.items = itemsOf(box);
        c.currentIndex = box->currentIndex();
        c.text = box->currentText();
        // Kept so that restore can tell when the box has been given another model, whose changes
        // watchList does not see.
        c.listModel = box->model();
    }
    return c;
}

void WindowDesign::watchList(std::size_t control)
{
    QAbstractItemModel* model = controls_[control].listModel;
    if (!model)
        return;
    // Holds an index rather than a pointer, because the vector's storage can move. The size check
    // covers a later capture that finds fewer controls.
    const auto changed = [this, control] {
        if (control < controls_.size())
            controls_[control].listChanged = true;
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, window_, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, window_, changed);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, window_, changed);
    QObject::connect(model, &QAbstractItemModel::dataChanged, window_, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, window_, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, window_, changed);
}

void WindowDesign::capture(QWidget* window)
{
    window_ = window;
    title_ = window->windowTitle();
    pos_ = window->pos();
    size_ = window->size();
    controls_.clear();
    actions_.clear();
    // The window goes through the same path as its controls, so its own font, palette, style sheet
    // and enabled state are restored too.
    controls_.push_back(captureControl(window));
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A combo box's own line edit and list follow the box.
        if (qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        controls_.push_back(captureControl(w));
    }
    for (std::size_t i = 0; i < controls_.size(); ++i)
        watchList(i);
    for (QAction* a : window->findChildren<QAction*>())
        actions_.push_back(Action{a, a->isEnabled(), a->isVisible(), a->isChecked(), a->text()});
}

void WindowDesign::restoreControl(Control& c)
{
    QWidget* w = c.widget;
    // The control was deleted after the capture.
    if (!w)
        return;
    // Most controls show what they were built with; signals are blocked only
    // around a control that is written.
    std::optional<QSignalBlocker> block;
    const auto write = [&block, w] {
        if (!block)
            block.emplace(w);
    };
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (!c.textByLoad && label->text() != c.text) {
            write();
            label->setText(c.text);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Also clears the undo history, the selection and the cursor left by the last game.
        write();
        restoreLineEdit(edit, c);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text() != c.text) {
            write();
            button->setText(c.text);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        // An empty document still counts one character, its closing paragraph mark. The write is
        // skipped only when the editor is empty now and was empty when built.
        if (plain->document()->characterCount() > 1 || !c.text.isEmpty()) {
            write();
            plain->setPlainText(c.text);
        }
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        write();
        rich->setPlainText(c.text);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        write();
        if (!c.listByLoad) {
            // The item by item comparison runs only if the model reported a change or was
            // replaced, so an untouched list costs two cheap checks.
            if ((c.listChanged || box->model() != c.listModel) && !sameItems(box, c.items)) {
                box->clear();
                box->addItems(c.items);
            }
            // Cleared after the refill, because the block on the box does not silence its model,
            // and clearing and adding items raise the flag again.
            c.listChanged = false;
            // Has to follow the refill, which moves the current item.
            if (box->currentIndex() != c.currentIndex)
                box->setCurrentIndex(c.currentIndex);
        }
        // Comes after the index, since choosing an item also writes its text into the line edit,
        // while the captured text may match no item. The line edit is a separate object and needs
        // its own signal block.
        if (box->isEditable()) {
            const QSignalBlocker blockEdit(box->lineEdit());
            restoreLineEdit(box->lineEdit(), c);
        }
    }
    // The attribute means disabled, so equal values mean a mismatch: disabled now (true) and
    // enabled when built (true) leads to a write.
    if (w->testAttribute(Qt::WA_ForceDisabled) == c.enabled) {
        write();
        w->setEnabled(c.enabled);
    }
    // The window itself is shown or hidden by its screen.
    if (!w->isWindow() && w->isHidden() != c.hidden) {
        write();
        w->setHidden(c.hidden);
    }
    // Precedes the font and palette checks, because a style sheet can change both.
    if (w->styleSheet() != c.styleSheet) {
        write();
        w->setStyleSheet(c.styleSheet);
    }
    // The resolve mask tells which font attributes were set on the control and which are
    // inherited. Two fonts can compare equal and still react differently to a change in the
    // parent's font.
    if (w->font() != c.font || w->font().resolveMask() != c.font.resolveMask()) {
        write();
        w->setFont(c.font);
    }
    const QPalette& palette = w->palette();
    // isCopyOf is a quick test for shared data that spares most controls the full colour
    // comparison.
    if (!palette.isCopyOf(c.palette) && (palette != c.palette || palette.resolveMask() != c.palette.resolveMask())) {
        write();
        w->setPalette(c.palette);
    }
}

void WindowDesign::restore()
{
    if (!window_)
        return;
    // Focus left in a control by the last load is not where a first load starts.
    if (QWidget* focused = window_->focusWidget())
        focused->clearFocus();
    for (Control& c : controls_)
        restoreControl(c);
    for (const Action& a : actions_) {
        if (!a.action)
            continue;
        const QSignalBlocker block(a.action.data());
        a.action->setEnabled(a.enabled);
        a.action->setVisible(a.visible);
        a.action->setChecked(a.checked);
        a.action->setText(a.text);
    }
    if (window_->windowTitle() != title_)
        window_->setWindowTitle(title_);
    if (window_->size() != size_)
        window_->resize(size_);
    if (window_->pos() != pos_)
        window_->move(pos_);
}
