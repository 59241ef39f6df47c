#pragma once

#include "DemoPlan.h"
#include "platform/Database.h"

namespace demo {

// Inserts every row of the plan, table by table, through the record set:
// numbers written as plain digits, texts as bound parameters.
void WritePlan(const DemoPlan& plan, platform::Connection& connection);

} // namespace demo
