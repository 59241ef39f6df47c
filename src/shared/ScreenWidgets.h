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

// An editable combo box that never adds what is typed to its list.
QComboBox* makeCombo(QWidget* parent, const QString& name, const QStringList& items = {});

// Puts a window in the middle of the primary screen.
void centreOnScreen(QWidget* window);

} // namespace ScreenWidgets
