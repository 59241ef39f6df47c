#include "shared/ScreenWidgets.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QWidget>

namespace ScreenWidgets {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QComboBox* makeCombo(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // Editable through its own line edit: setEditable() would also build the
    // drop-down list's window (ten widgets) at once, where the box builds it
    // when the list is first opened. The grids hold hundreds of these boxes,
    // and the window system walks every widget at each window activation.
    auto* edit = new QLineEdit(box);
    edit->setPalette(box->palette());
    box->setLineEdit(edit);
    // The line edit comes with an inline completer, which would show more
    // than the operator typed while the box's steps run on what was typed.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Typing an item's text makes it the current one, as a load does.
    QObject::connect(edit, &QLineEdit::textEdited, box, [box](const QString& text) { followText(box, text); });
    return box;
}

void followText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 || index == box->currentIndex())
        return;
    const QSignalBlocker block(box);
    // A line edit that shows the item's text already keeps its cursor,
    // selection and undo history.
    box->setCurrentIndex(index);
}

void showText(QComboBox* box, const QString& text)
{
    const QSignalBlocker block(box);
    followText(box, text);
    if (box->currentText() != text)
        box->setEditText(text);
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace ScreenWidgets
