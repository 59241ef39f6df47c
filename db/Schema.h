#pragma once

#include "platform/Database.h"

#include <QDateTime>
#include <QStringList>

// The league database's tables, written once for SQLite, PostgreSQL and SQL
// Server. Only a few column types differ between them; they are settled in
// Schema.cpp and nowhere else.
namespace demo {

// CREATE statements for every table, in creation order.
QStringList SchemaStatements(platform::Dialect dialect);

// Creates every table on an open connection to an empty database.
void CreateSchema(platform::Connection& connection);

// A date-time as a quoted literal that the backend reads the same whatever
// its language and date-order settings.
QString DateTimeLiteral(platform::Dialect dialect, const QDateTime& when);

// The dialect named on a command line: "sqlite", "postgresql", "sqlserver".
platform::Dialect DialectFromName(const QString& name);

} // namespace demo
