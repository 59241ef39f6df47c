#pragma once

#include "Schema.h"
#include "platform/Database.h"

#include <QString>

// The demo league: three leagues ("Continental League", "Semi-Pro League",
// "Interleague", so LeagueID 1, 2 and 9 all occur) with their clubs, owners,
// players, schedule of every game type, all-star, rookie, Olympic and
// scrimmage rosters. The same rows come out every time.
namespace demo {

// Inserts the demo league into a database whose tables CreateSchema made.
// All rows go in one transaction; on failure nothing is left half-written.
void FillDemoLeague(platform::Connection& connection);

// Creates the SQLite file at the path (and its folder) holding the schema and
// the demo league, replacing a file that is there. The file appears only
// once it is complete. Throws platform::RuntimeError when it cannot.
void MakeDemoDatabaseFile(const QString& sqlitePath);

// The program's first start: creates the file as above when there is none,
// and keeps a league that another copy of the program put there first (also
// one that appears while this one is being built). A file that is there is
// never replaced; an empty one throws platform::RuntimeError.
void EnsureDemoDatabaseFile(const QString& sqlitePath);

// The connection string of an SQLite file, in the form the program uses.
QString SqliteConnectionString(const QString& path);

} // namespace demo
