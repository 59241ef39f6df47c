#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// Number and text conversions with the rules the whole program shares:
// conversions to whole numbers take the nearest value with halves to the even
// neighbour, "integer part" rounds down, numbers are written as plain digits
// with "." as the decimal point whatever the locale.
namespace platform {

// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// Checked conversions; a value outside the target range throws Overflow.
std::int16_t toInt16(double value);
std::uint8_t toByte(double value);
std::int32_t toInt32(double value);

// Text to number. Leading and trailing blanks are allowed; anything else that
// is not a number throws TypeMismatch.
double toDouble(const QString& text);
std::int16_t toInt16(const QString& text);
std::uint8_t toByte(const QString& text);
std::int32_t toInt32(const QString& text);

// The number at the start of a text, 0 when there is none ("20%" -> 20,
// " 7 x" -> 7, "abc" -> 0). Never throws.
double leadingNumber(const QString& text);

// Integer part, rounding down (-1.5 -> -2).
double integerPart(double value);

// Plain decimal digits with a leading minus sign when negative.
QString numberText(long long value);

// The shortest form of a double with at most 15 significant digits,
// "." as decimal point, no exponent for ordinary magnitudes (59.9 -> "59.9",
// 100 -> "100", 0.1 + 0.2 -> "0.3").
QString doubleText(double value);

// Fixed number of decimals, "." as decimal point (used by percentage lines).
QString fixedText(double value, int decimals);

// A date in the system's short date format, followed by the time of day when
// that is not midnight.
QString dateText(const QDateTime& when);

// The date that dateText produced, read back; an invalid date when the text
// is not one.
QDate dateFromText(const QString& text);
// The same with its time of day (midnight when the text has none).
QDateTime dateTimeFromText(const QString& text);

} // namespace platform
