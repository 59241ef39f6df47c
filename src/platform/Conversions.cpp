#include "platform/Conversions.h"

#include "platform/Errors.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        throw err::overflow();
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

namespace {

template <typename T>
T checkedWhole(double value)
{
    const double r = roundHalfEven(value);
    // The range is tested after rounding and before the cast, which is undefined for a value that
    // does not fit. For a byte, 255.4 becomes 255 and passes, while 255.5 becomes 256 and
    // overflows.
    if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<T>::max()))
        throw err::overflow();
    return static_cast<T>(r);
}

} // namespace

std::int16_t toInt16(double value) { return checkedWhole<std::int16_t>(value); }
std::uint8_t toByte(double value) { return checkedWhole<std::uint8_t>(value); }
std::int32_t toInt32(double value) { return checkedWhole<std::int32_t>(value); }

double toDouble(const QString& text)
{
    // Admits forms such as "5." and ".5" but no group separators, hexadecimal or words such as
    // "inf".
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        throw err::typeMismatch();
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed().remove(QLatin1Char('+')), &ok);
    // Text such as "1e999" fits the pattern but no double, and so also ends as TypeMismatch.
    if (!ok || !std::isfinite(v))
        throw err::typeMismatch();
    return v;
}

std::int16_t toInt16(const QString& text) { return toInt16(toDouble(text)); }
std::uint8_t toByte(const QString& text) { return toByte(toDouble(text)); }
std::int32_t toInt32(const QString& text) { return toInt32(toDouble(text)); }

double leadingNumber(const QString& text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = lead.match(text);
    if (!m.hasMatch())
        return 0.0;
    return QLocale::c().toDouble(m.captured(1).remove(QLatin1Char('+')));
}

double integerPart(double value) { return std::floor(value); }

QString numberText(long long value) { return QString::number(value); }

QString doubleText(double value)
{
    // Catches negative zero too, which would otherwise be written as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN") : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    // Shortest text of at most 15 significant digits that reads back as the
    // value rounded to 15 digits. The character conversions ignore the C
    // locale, which the application object sets from the environment: a
    // decimal comma must never reach a statement.
    const auto write = [value](char* out, int digits) {
        return std::to_chars(out, out + 63, value, std::chars_format::general, digits).ptr;
    };
    const auto read = [](const char* from, const char* to) {
        double v = 0;
        std::from_chars(from, to, v);
        return v;
    };
    char check[64];
    const double rounded = read(check, write(check, 15));
    char buf[64];
    char* end = buf;
    // Tries one digit more each time until the text reads back as the rounded value: 59.9 gives
    // "6e+01", "60", then "59.9". Fifteen digits match by construction, so the loop ends with a
    // usable text.
    for (int digits = 1; digits <= 15; ++digits) {
        end = write(buf, digits);
        if (read(buf, end) == rounded)
            break;
    }
    *end = '\0';
    QString text = QString::fromLatin1(buf);
    if (text.contains(QLatin1Char('e'))) {
        // Write ordinary magnitudes without an exponent.
        const double a = std::fabs(value);
        if (a >= 1e-5 && a < 1e15) {
            const int sig = static_cast<int>(text.section(QLatin1Char('e'), 0, 0).remove(QLatin1Char('.')).remove(QLatin1Char('-')).size());
            const int exp10 = static_cast<int>(std::floor(std::log10(a)));
            // Keeps just the decimals the found digits need. 100 arrives as "1e+02": one digit,
            // exponent 2, so 0 decimals and "100". 0.000012 arrives as "1.2e-05": two digits,
            // exponent -5, so 6 decimals.
            const int decimals = std::max(0, sig - 1 - exp10);
            text = QString::number(value, 'f', decimals);
        }
    }
    return text;
}

QString fixedText(double value, int decimals) { return QString::number(value, 'f', decimals); }

namespace {

QString fullYearShortDateFormat()
{
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A four-digit year keeps the century when the text is read back. Without the test, an
    // existing "yyyy" would be doubled.
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

QString timeOfDayFormat()
{
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    // Drops the time zone mark, since a plain time of day has no zone to write or read.
    f.remove(QLatin1Char('t'));
    return f.trimmed();
}

} // namespace

QString dateText(const QDateTime& when)
{
    const QLocale loc = QLocale::system();
    QString text = loc.toString(when.date(), fullYearShortDateFormat());
    if (when.time().isValid() && when.time() != QTime(0, 0))
        text += QLatin1Char(' ') + loc.toString(when.time(), timeOfDayFormat());
    return text;
}

QDateTime dateTimeFromText(const QString& text)
{
    const QLocale loc = QLocale::system();
    const QString dateFormat = fullYearShortDateFormat();
    // The date alone is tried first, as dateText leaves midnight out; text with a time fails here
    // and goes on to the combined format.
    const QDate d = loc.toDate(text.trimmed(), dateFormat);
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    return loc.toDateTime(text.trimmed(), dateFormat + QLatin1Char(' ') + timeOfDayFormat());
}

QDate dateFromText(const QString& text) { return dateTimeFromText(text).date(); }

} // namespace platform
