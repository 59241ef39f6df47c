#pragma once

#include "platform/Database.h"

#include <QMap>
#include <QStringList>

namespace testing_support {

// Every table of the league as text, one line per row in key order, the
// values written the same way whatever the backend returned (numbers in
// their shortest form, date-times as "yyyy-MM-dd HH:mm:ss", NULL as NULL).
QMap<QString, QStringList> DumpLeague(platform::Connection& connection);

// The rows of a select, each as "column=value|column=value...".
QStringList Rows(platform::RecordSet& rs);

} // namespace testing_support
