#pragma once

#include <QChar>
#include <QLatin1StringView>
#include <QString>
#include <cstddef>
#include <cstring>
#include <type_traits>

// Joins the parts of a play-by-play line (texts, ASCII literals, whole numbers
// in plain digits) into one text in a single pass: the line is sized for its
// parts, written in place and cut to length, so a reused line costs no
// allocation and no call per part.
namespace linebuilder {

// "#" + number + " " for a jersey number of 0 or more, nothing for one below 0.
struct JerseyPart {
    int number;
};

template <typename T>
concept WholeNumber = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

template <std::size_t N>
constexpr qsizetype partSize(const char (&)[N]) { return static_cast<qsizetype>(N - 1); }
inline qsizetype partSize(const QString& text) { return text.size(); }
inline qsizetype partSize(QLatin1StringView text) { return text.size(); }
inline qsizetype partSize(QChar) { return 1; }
template <WholeNumber Int>
constexpr qsizetype partSize(Int) { return 20; }
inline qsizetype partSize(JerseyPart) { return 22; }

template <std::size_t N>
inline void writePart(QChar*& out, const char (&literal)[N])
{
    for (std::size_t i = 0; i + 1 < N; ++i)
        *out++ = QChar(static_cast<char16_t>(static_cast<unsigned char>(literal[i])));
}
inline void writePart(QChar*& out, const QString& text)
{
    if (!text.isEmpty())
        std::memcpy(static_cast<void*>(out), text.constData(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    out += text.size();
}
inline void writePart(QChar*& out, QLatin1StringView text)
{
    for (char c : text)
        *out++ = QChar(static_cast<char16_t>(static_cast<unsigned char>(c)));
}
inline void writePart(QChar*& out, QChar c) { *out++ = c; }

template <WholeNumber Int>
inline void writePart(QChar*& out, Int value)
{
    char digits[20];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative)
        *out++ = QChar(u'-');
    while (n > 0)
        *out++ = QChar(static_cast<char16_t>(digits[--n]));
}

inline void writePart(QChar*& out, JerseyPart jersey)
{
    if (jersey.number < 0)
        return;
    *out++ = QChar(u'#');
    writePart(out, jersey.number);
    *out++ = QChar(u' ');
}

} // namespace linebuilder

// Replaces the text of line with its parts joined.
template <typename... Parts>
void assignLine(QString& line, const Parts&... parts)
{
    using namespace linebuilder;
    line.resize((qsizetype(0) + ... + partSize(parts)));
    QChar* const begin = line.data();
    QChar* out = begin;
    (writePart(out, parts), ...);
    line.resize(out - begin);
}
