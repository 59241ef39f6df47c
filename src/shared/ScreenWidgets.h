#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

// Small helpers the screens build their controls with; every control carries
// its own name as its objectName, so tests find it the way the code names it.
namespace ScreenWidgets {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption = {});

// An editable combo box that never adds what is typed to its list and never
// completes it: the box shows exactly what the operator typed.
QComboBox* makeCombo(QWidget* parent, const QString& name, const QStringList& items = {});

// Shows a text in a box without running the box's handlers. When the text is
// one of the box's items, that item becomes the current one, so the arrow
// keys and the drop-down list go on from it; otherwise the current item stays.
void showText(QComboBox* box, const QString& text);

// Makes the item whose text the box shows (if any) the current one, without
// running the box's handlers and leaving the text as it is.
void followText(QComboBox* box, const QString& text);

// Puts a window in the middle of the primary screen.
void centreOnScreen(QWidget* window);

} // namespace ScreenWidgets
