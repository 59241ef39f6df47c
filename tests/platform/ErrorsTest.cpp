#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

using platform::RuntimeError;

struct BusyCase {
    int number;
    const char* description;
    bool busy;
};

class DatabaseBusy : public ::testing::TestWithParam<BusyCase> {};

TEST_P(DatabaseBusy, OnlyErrorsThatSaySoForCertain)
{
    const BusyCase& c = GetParam();
    EXPECT_EQ(platform::isDatabaseBusy(RuntimeError(c.number, QString::fromLatin1(c.description))), c.busy)
        << c.number << " " << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DatabaseBusy,
    ::testing::Values(
        // SQLite: busy, locked, and their extended forms (recovery, snapshot,
        // time-out; shared cache, virtual table).
        BusyCase{5, "Unable to fetch row: database is locked", true},
        BusyCase{6, "Unable to execute statement: database table is locked", true},
        BusyCase{261, "database is locked", true}, BusyCase{517, "database is locked", true},
        BusyCase{773, "database is locked", true}, BusyCase{262, "database table is locked: Players", true},
        BusyCase{518, "database schema is locked: main", true},
        // The same numbers from another driver (the PostgreSQL ODBC driver's
        // own "invalid column number" is 5) and SQLite's other faults.
        BusyCase{5, "Invalid column number in DescribeCol.", false}, BusyCase{6, "Overflow", false},
        BusyCase{8, "attempt to write a readonly database", false}, BusyCase{10, "disk I/O error", false},
        BusyCase{1, "no such table: Schedule", false}, BusyCase{21, "bad parameter or other API misuse", false},
        // SQL Server's lock time-out; its deadlock and PostgreSQL's lock
        // time-out (the ODBC driver's general error 1) are not told apart.
        BusyCase{1222, "Lock request time out period exceeded.", true},
        BusyCase{1205, "Transaction (Process ID 52) was deadlocked on lock resources", false},
        BusyCase{1, "QODBC: Unable to execute statement: ERROR: canceling statement due to lock timeout;", false},
        BusyCase{3704, "Operation is not allowed when the object is closed.", false},
        BusyCase{3219, "The statement was refused by the database: Update Schedule", false},
        BusyCase{-1, "database is locked", false}));

} // namespace
