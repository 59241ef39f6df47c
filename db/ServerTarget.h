#pragma once

#include <QString>

// A league database on a server, named without its password: the password
// comes from a file that only its owner may read, so it never shows on a
// command line or in an environment listing.
namespace demo {

// The first line of the file. Throws platform::RuntimeError when the file is
// missing or others may read it.
QString ReadPasswordFile(const QString& path);

// The connection text ("PROVIDER=...;Server=host,port;Database=...;User Id=...;")
// with "Password=" set; a password already in the text is replaced.
QString WithPassword(const QString& connectionString, const QString& password);

// True when the connection text carries a password of its own.
bool HasPassword(const QString& connectionString);

} // namespace demo
