#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// An error as the screens report it: a number and a description. Database
// errors carry the driver's native number; conversion errors carry the
// classic run-time numbers below so that messages read the same everywhere.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

namespace err {
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int NoCurrentRow = 3021;
inline constexpr int ItemNotFound = 3265;
inline constexpr int ConnectionClosed = 3704;
inline constexpr int FileError = 75;
inline constexpr int StatementRefused = 3219;

inline RuntimeError overflow() { return RuntimeError(Overflow, QStringLiteral("Overflow")); }
inline RuntimeError typeMismatch() { return RuntimeError(TypeMismatch, QStringLiteral("Type mismatch")); }
inline RuntimeError invalidUseOfNull() { return RuntimeError(InvalidUseOfNull, QStringLiteral("Invalid use of Null")); }
inline RuntimeError noCurrentRow()
{
    return RuntimeError(NoCurrentRow, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                                     "Requested operation requires a current record."));
}
} // namespace err

// Whether a statement failed only because another connection holds the
// database (or the rows it needs) locked, after waiting in vain for it; any
// further statement would then wait as long again. Told apart only where the
// error says so for certain: SQLite's busy and locked codes (5 and 6, also in
// their extended forms), whose text always says "locked" (the number alone
// would not do: 6 is also Overflow above), and SQL Server's lock time-out
// (1222). PostgreSQL's lock time-out reaches the program only as the ODBC
// driver's general error with the server's translatable text, so it is not
// recognised here.
inline bool isDatabaseBusy(const RuntimeError& e)
{
    constexpr int SqliteBusy = 5, SqliteLocked = 6, SqlServerLockTimeout = 1222;
    const int n = e.number();
    if (n == SqlServerLockTimeout)
        return true;
    const bool sqliteCode = n > 0 && n < 0x10000 && ((n & 0xFF) == SqliteBusy || (n & 0xFF) == SqliteLocked);
    return sqliteCode && e.description().contains(QLatin1String("locked"), Qt::CaseInsensitive);
}

// "<description> (error <number>)", as the screens report a failure.
inline QString failureText(const RuntimeError& e)
{
    return e.description() + QStringLiteral(" (error ") + QString::number(e.number()) + QLatin1Char(')');
}

} // namespace platform
