#pragma once

#include <QString>
#include <QStringView>
#include <utility>

// How the game reads the ratings that the line-ups hold as text ("47",
// "47.5", "38%", "100"). A text that holds no number raises Type mismatch, a
// whole number beyond 16 bits Overflow, so a bad roster row ends the game with
// a message instead of playing on with a made-up value.
namespace ratings {

// The full readings, for any text; the functions below call them for what
// their quick paths leave.
namespace detail {
int leadingWholeText(QStringView text);
double decimalText(QStringView text);
} // namespace detail

// The whole number the text starts with, its fraction dropped: "20%" 20,
// "5" 5, "100" 100, "39.5%" 39, "7.6" 7. Leading blanks are skipped.
inline int leadingWhole(QStringView text)
{
    // One to three digits at the start, the usual rating, without a call.
    const qsizetype n = text.size();
    if (n > 0) {
        const char16_t* c = text.utf16();
        const unsigned first = c[0] - u'0';
        if (first <= 9) {
            const unsigned second = n > 1 ? c[1] - u'0' : 10;
            if (second > 9)
                return static_cast<int>(first);
            const unsigned third = n > 2 ? c[2] - u'0' : 10;
            if (third > 9)
                return static_cast<int>(10 * first + second);
            const unsigned fourth = n > 3 ? c[3] - u'0' : 10;
            if (fourth > 9)
                return static_cast<int>(100 * first + 10 * second + third);
        }
    }
    return detail::leadingWholeText(text);
}

// The text as a decimal number, blanks around it allowed (platform::toDouble,
// with a quick path for plain digits since the engine reads ratings on every
// possession).
inline double decimal(QStringView text)
{
    // Up to four digits with at most one decimal point ("47", "12.3") give the
    // same one division as the full reading, without a call.
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3};
    const qsizetype n = text.size();
    if (n > 0 && n <= 4) {
        const char16_t* c = text.utf16();
        unsigned mantissa = 0;
        int decimals = 0;
        bool point = false;
        bool digits = false;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const unsigned digit = c[i] - u'0';
            if (digit <= 9) {
                mantissa = 10 * mantissa + digit;
                digits = true;
                decimals += point ? 1 : 0;
            } else if (c[i] == u'.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        if (i == n && digits)
            return static_cast<double>(mantissa) / powersOfTen[decimals];
    }
    return detail::decimalText(text);
}

// A decimal number with an optional percent sign: the number before the first
// "%" when there is one ("45%" 45, "39.5%" 39.5), else the whole text.
double percentDecimal(QStringView text);

// What one text reads as, kept with that very text. The engine reads the same
// few ratings of the men on the court on every possession; while a slot still
// holds the text that was read (the same characters in the same place, held
// here so that nobody can change them in place), the reading is the kept one.
// Any other text is read afresh; a text that does not read keeps nothing, so
// it raises its error at every read, as a reading of the text itself does.
template <typename T>
class KeptReading {
public:
    template <typename Read>
    const T& get(const QString& text, Read read)
    {
        if (kept_ && text.size() == text_.size() && text.data_ptr().data() == text_.data_ptr().data())
            return value_;
        value_ = read(text);
        text_ = text;
        kept_ = true;
        return value_;
    }

    void swap(KeptReading& other) noexcept
    {
        text_.swap(other.text_);
        std::swap(kept_, other.kept_);
        std::swap(value_, other.value_);
    }

private:
    QString text_; // shares the characters of the text that was read
    bool kept_ = false;
    T value_{};
};

} // namespace ratings
