#pragma once

#include <QChar>
#include <QLatin1StringView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Single-byte characters widened to UTF-16. Most lines are mostly literal
// text, so it goes 16, 8 or 4 characters a step; the last step overlaps the
// one before it instead of reading past the end of the text.
inline void widen(QChar* out, const char* in, std::size_t n)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto sixteen = [zero](QChar* to, const char* from) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(bytes, zero));
    };
    const auto eight = [zero](QChar* to, const char* from) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
    };
    const auto four = [zero](QChar* to, const char* from) {
        int word;
        std::memcpy(&word, from, sizeof word);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero));
    };
    if (n >= 16) {
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16)
            sixteen(out + i, in + i);
        if (i < n)
            sixteen(out + n - 16, in + n - 16);
        return;
    }
    if (n >= 8) {
        eight(out, in);
        eight(out + n - 8, in + n - 8);
        return;
    }
    if (n >= 4) {
        four(out, in);
        four(out + n - 4, in + n - 4);
        return;
    }
#endif
    for (std::size_t i = 0; i < n; ++i)
        out[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(in[i])));
}

template <std::size_t N>
inline void writePart(QChar*& out, const char (&literal)[N])
{
    widen(out, literal, N - 1);
    out += N - 1;
}

// Copies UTF-16 characters. Names and labels are short, so up to 32 of them
// go in two or four overlapping moves instead of a library call.
inline void copyChars(QChar* out, const QChar* in, std::size_t n)
{
#if defined(__SSE2__)
    const auto load = [](const QChar* from) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)); };
    const auto store = [](QChar* to, __m128i chars) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chars); };
    if (n >= 8 && n <= 16) {
        const __m128i head = load(in);
        const __m128i tail = load(in + n - 8);
        store(out, head);
        store(out + n - 8, tail);
        return;
    }
    if (n > 16 && n <= 32) {
        const __m128i a = load(in);
        const __m128i b = load(in + 8);
        const __m128i c = load(in + n - 16);
        const __m128i d = load(in + n - 8);
        store(out, a);
        store(out + 8, b);
        store(out + n - 16, c);
        store(out + n - 8, d);
        return;
    }
    if (n >= 4 && n < 8) {
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, in, sizeof head);
        std::memcpy(&tail, in + n - 4, sizeof tail);
        std::memcpy(static_cast<void*>(out), &head, sizeof head);
        std::memcpy(static_cast<void*>(out + n - 4), &tail, sizeof tail);
        return;
    }
#endif
    if (n != 0)
        std::memcpy(static_cast<void*>(out), in, n * sizeof(QChar));
}

inline void writePart(QChar*& out, const QString& text)
{
    copyChars(out, text.constData(), static_cast<std::size_t>(text.size()));
    out += text.size();
}
inline void writePart(QChar*& out, QLatin1StringView text)
{
    widen(out, text.data(), static_cast<std::size_t>(text.size()));
    out += text.size();
}
inline void writePart(QChar*& out, QChar c) { *out++ = c; }

template <WholeNumber Int>
inline void writePart(QChar*& out, Int value)
{
    const bool negative = value < 0;
    // Scores, clock parts and counts: up to three digits without the loop.
    if (!negative && value < 1000) {
        const auto v = static_cast<unsigned>(value);
        if (v >= 100)
            *out++ = QChar(static_cast<char16_t>(u'0' + v / 100));
        if (v >= 10)
            *out++ = QChar(static_cast<char16_t>(u'0' + v / 10 % 10));
        *out++ = QChar(static_cast<char16_t>(u'0' + v % 10));
        return;
    }
    char digits[20];
    int n = 0;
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

namespace linebuilder {

// The most characters the parts can take.
template <typename... Parts>
constexpr qsizetype room(const Parts&... parts)
{
    return (qsizetype(0) + ... + partSize(parts));
}

// Writes the parts one after the other from out on; returns the end.
template <typename... Parts>
QChar* writeParts(QChar* out, const Parts&... parts)
{
    (writePart(out, parts), ...);
    return out;
}

} // namespace linebuilder

// Replaces the text of line with its parts joined.
template <typename... Parts>
void assignLine(QString& line, const Parts&... parts)
{
    using namespace linebuilder;
    const qsizetype room = linebuilder::room(parts...);
    // A line of its own with the room is written in place past its end and
    // then cut to length: resize leaves the characters within the capacity
    // as they are, so one resize per line does.
    if (!line.isDetached() || line.size() + line.data_ptr().freeSpaceAtEnd() < room)
        line.resize(room);
    QChar* const begin = line.data();
    const qsizetype length = writeParts(begin, parts...) - begin;
    // Cutting a line of its own within its capacity is what resize does then:
    // the new size and the closing null, here without a call.
    auto& d = line.data_ptr();
    if (d.allocatedCapacity() != 0) {
        d.size = length;
        d.data()[length] = u'\0';
    } else {
        line.resize(length);
    }
}
