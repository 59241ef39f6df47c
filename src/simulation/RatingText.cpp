#include "simulation/RatingText.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <cstdint>

namespace ratings {

int detail::leadingWholeText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype first = i;
    long value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c - u'0');
        // 32768 must pass here because the sign is applied later: "-32768" is valid, while "32768"
        // fails the check below. Stopping at once also keeps a long run of digits from overflowing
        // value.
        if (value > 32768)
            throw platform::err::overflow();
    }
    // No digit after the blanks and the sign, as in "-" or "%".
    if (i == first)
        throw platform::err::typeMismatch();
    if (negative)
        value = -value;
    if (value > 32767)
        throw platform::err::overflow();
    return static_cast<int>(value);
}

double detail::decimalText(QStringView text)
{
    // Digits with at most one decimal point: at most 15 significant digits and
    // a power of ten up to 1e22 are exact in a double, so one division gives
    // the correctly rounded value, the same that the full conversion gives.
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i] == QLatin1Char(' '))
        ++i;
    while (end > i && text[end - 1] == QLatin1Char(' '))
        --end;
    std::uint64_t mantissa = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    bool digits = false;
    for (; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
            // Leading zeros do not count: "0.05" has one significant digit and two decimals, so it
            // becomes 5 / 100.
            if (mantissa != 0 || c != u'0')
                ++significant;
            mantissa = mantissa * 10 + (c - u'0');
            if (point)
                ++decimals;
            // Checked after the digit is added, so mantissa holds at most sixteen significant
            // digits, well within 64 bits.
            if (significant > 15 || decimals > 22)
                return platform::toDouble(text.toString());
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return platform::toDouble(text.toString());
        }
    }
    if (!digits)
        return platform::toDouble(text.toString());
    return static_cast<double>(mantissa) / powersOfTen[decimals];
}

double percentDecimal(QStringView text)
{
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    // Whatever follows the sign is ignored; a text that starts with "%" is read as an empty one.
    return decimal(percent < 0 ? text : text.left(percent));
}

} // namespace ratings
