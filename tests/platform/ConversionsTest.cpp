/*
 * Checks the conversions between numbers, text and dates against fixed examples: rounding, range
 * errors, strict and lenient parsing, and the text made from numbers and dates. The tests stand
 * alone, but the locale test changes a process-wide setting and has to put it back.
 */
#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace platform;

TEST(Conversions, WholeNumbersRoundHalvesToEven)
{
    // -0.5 may come back as negative zero, which compares equal to 0.
    const struct { double in; double out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {59.9, 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
    // integerPart goes down, not towards zero, so -1.5 gives -2.
    EXPECT_EQ(integerPart(-1.5), -2);
    EXPECT_EQ(integerPart(1.99), 1);
}

TEST(Conversions, RangeChecksThrowOverflow)
{
    EXPECT_EQ(toByte(255.4), 255);
    EXPECT_EQ(toInt16(-32768.0), -32768);
    // The range applies to the rounded value: 255.4 above becomes 255 and fits, 255.5 becomes the
    // even 256 and does not, and -0.6 becomes -1.
    for (double bad : {255.5, -0.6, 256.0}) {
        try {
            toByte(bad);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
    }
    EXPECT_THROW(toInt16(32767.5), RuntimeError);
    EXPECT_THROW(toInt32(3e9), RuntimeError);
}

TEST(Conversions, TextToNumber)
{
    EXPECT_EQ(toDouble(QStringLiteral(" 59.9 ")), 59.9);
    EXPECT_EQ(toInt16(QStringLiteral("240")), 240);
    EXPECT_EQ(toByte(QStringLiteral("16.5")), 16);
    for (const char* bad : {"", "20%", "abc", "1,5", "--1"}) {
        try {
            toDouble(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::TypeMismatch) << bad;
        }
    }
    EXPECT_EQ(leadingNumber(QStringLiteral("20%")), 20);
    EXPECT_EQ(leadingNumber(QStringLiteral(" 7.5 x")), 7.5);
    EXPECT_EQ(leadingNumber(QStringLiteral("x7")), 0);
}

TEST(Conversions, NumbersAsTextIgnoreTheLocale)
{
    // German writes a decimal comma, so text that followed the default locale would fail the cases
    // below.
    QLocale::setDefault(QLocale(QLocale::German));
    // As a double, 0.1 + 0.2 is slightly above 0.3; 15 significant digits hide that and show 1/3
    // as fifteen threes.
    const struct { double in; const char* out; } cases[] = {
        {59.9, "59.9"}, {100, "100"}, {0.1 + 0.2, "0.3"}, {-4, "-4"}, {1.0 / 3, "0.333333333333333"},
        {0, "0"}, {123456.75, "123456.75"}, {0.00012, "0.00012"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doubleText(c.in), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(numberText(-12), QStringLiteral("-12"));
    EXPECT_EQ(fixedText(46.666, 1), QStringLiteral("46.7"));
    QLocale::setDefault(QLocale::c());
}

TEST(Conversions, DateTextAddsTheTimeOnlyWhenNotMidnight)
{
    const QDateTime midnight(QDate(2026, 12, 20), QTime(0, 0));
    const QDateTime evening(QDate(2026, 12, 20), QTime(19, 30));
    const QString a = dateText(midnight);
    const QString b = dateText(evening);
    EXPECT_TRUE(b.startsWith(a + QLatin1Char(' '))) << a.toStdString() << " / " << b.toStdString();
    EXPECT_EQ(dateFromText(a), midnight.date());
    EXPECT_EQ(dateFromText(b), evening.date());
    EXPECT_FALSE(dateFromText(QStringLiteral("---")).isValid());
}
