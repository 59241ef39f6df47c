#pragma once

#include <QString>
#include <QStringView>

// How the game reads the ratings that the line-ups hold as text ("47",
// "47.5", "38%", "100"). A text that holds no number raises Type mismatch, a
// whole number beyond 16 bits Overflow, so a bad roster row ends the game with
// a message instead of playing on with a made-up value.
namespace ratings {

// The whole number the text starts with, its fraction dropped: "20%" 20,
// "5" 5, "100" 100, "39.5%" 39, "7.6" 7. Leading blanks are skipped.
int leadingWhole(QStringView text);

// The text as a decimal number, blanks around it allowed (platform::toDouble,
// with a quick path for plain digits since the engine reads ratings on every
// possession).
double decimal(QStringView text);

// A decimal number with an optional percent sign: the number before the first
// "%" when there is one ("45%" 45, "39.5%" 39.5), else the whole text.
double percentDecimal(QStringView text);

} // namespace ratings
