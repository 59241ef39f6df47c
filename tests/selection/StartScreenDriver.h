#pragma once

#include "selection/FrmStart.h"
#include "shared/ScreenNames.h"

#include <QComboBox>
#include <gtest/gtest.h>

// Drives the start screen the way the operator does.
namespace start_screen {

// The program-wide start screen, shown (its load step runs on first show).
inline FrmStart& show()
{
    auto& s = Forms::as<FrmStart>(ScreenName::frmStart);
    s.Show();
    return s;
}

// A click on a list item: the box takes the item's text and runs its Click handling.
inline void choose(QComboBox* box, const QString& item)
{
    const int i = box->findText(item);
    ASSERT_GE(i, 0) << item.toStdString();
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
}

} // namespace start_screen
