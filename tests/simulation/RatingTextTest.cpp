#include "platform/Errors.h"
#include "simulation/RatingText.h"

#include <gtest/gtest.h>

#include <QString>
#include <utility>

namespace {

struct WholeCase {
    const char* text;
    int expected;
};

class LeadingWhole : public ::testing::TestWithParam<WholeCase> {};

TEST_P(LeadingWhole, ReadsTheWholeNumberAtTheStart)
{
    EXPECT_EQ(ratings::leadingWhole(QString::fromLatin1(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ratings, LeadingWhole,
                         ::testing::Values(WholeCase{"20%", 20}, WholeCase{"5", 5}, WholeCase{"100", 100},
                                           WholeCase{"100%", 100}, WholeCase{"39.5%", 39}, WholeCase{"7.6", 7},
                                           WholeCase{"5%", 5}, WholeCase{"00", 0}, WholeCase{" 78", 78},
                                           WholeCase{"-35", -35}));

struct DecimalCase {
    const char* text;
    double expected;
};

class Decimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(Decimal, ReadsThePlainNumber)
{
    EXPECT_EQ(ratings::decimal(QString::fromLatin1(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ratings, Decimal,
                         ::testing::Values(DecimalCase{"12", 12}, DecimalCase{"47.5", 47.5}, DecimalCase{"0.1", 0.1},
                                           DecimalCase{"11.14", 11.14}, DecimalCase{" 45 ", 45}, DecimalCase{".5", 0.5},
                                           DecimalCase{"1e1", 10}, DecimalCase{"+3", 3},
                                           DecimalCase{"12.345678901234567", 12.345678901234567}));

TEST(RatingText, PercentDecimalStopsAtThePercentSign)
{
    EXPECT_EQ(ratings::percentDecimal(QStringLiteral("45%")), 45);
    EXPECT_EQ(ratings::percentDecimal(QStringLiteral("39.5%")), 39.5);
    EXPECT_EQ(ratings::percentDecimal(QStringLiteral("38")), 38);
}

// A rating that holds no number is a type mismatch, one too big for 16 bits an
// overflow: either ends the game cleanly.
TEST(RatingText, UnreadableTextRaisesARuntimeError)
{
    for (const char* text : {"", "abc", "%", "-", "x5"}) {
        SCOPED_TRACE(text);
        try {
            ratings::leadingWhole(QString::fromLatin1(text));
            FAIL() << "no error";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::err::TypeMismatch);
        }
    }
    for (const char* text : {"", "abc", "4 5", "12%", "1.2.3"}) {
        SCOPED_TRACE(text);
        try {
            ratings::decimal(QString::fromLatin1(text));
            FAIL() << "no error";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::err::TypeMismatch);
        }
    }
    try {
        ratings::leadingWhole(QStringLiteral("40000"));
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::Overflow);
    }
}

// A kept reading reads a text once while it is the very text it read; any
// other text, or the same one changed in place, is read again, and a text
// that does not read keeps nothing.
TEST(KeptReading, ReadsAgainOnlyForAnotherText)
{
    int reads = 0;
    const auto read = [&](const QString& text) {
        ++reads;
        return ratings::leadingWhole(text);
    };
    ratings::KeptReading<int> kept;
    QString text = QStringLiteral("47");
    EXPECT_EQ(kept.get(text, read), 47);
    EXPECT_EQ(kept.get(text, read), 47);
    EXPECT_EQ(reads, 1);

    text[0] = QLatin1Char('5'); // in place: the text no longer shares the kept characters
    EXPECT_EQ(kept.get(text, read), 57);
    EXPECT_EQ(kept.get(QString::fromLatin1("57"), read), 57); // equal, but another copy
    EXPECT_EQ(reads, 3);

    const QString bad = QStringLiteral("n/a");
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(kept.get(bad, read), platform::RuntimeError);
    EXPECT_EQ(reads, 5);

    // Two slots that exchange their men exchange their readings.
    ratings::KeptReading<int> other;
    const QString twenty = QStringLiteral("20");
    EXPECT_EQ(other.get(twenty, read), 20);
    kept.swap(other);
    const int before = reads;
    EXPECT_EQ(kept.get(twenty, read), 20);
    EXPECT_EQ(reads, before);
}

// The quick paths for short plain texts read exactly what the full readings
// read, errors included.
TEST(RatingText, QuickPathsMatchTheFullReadings)
{
    const auto outcome = [](auto read, const QString& text) -> std::pair<double, int> {
        try {
            return {static_cast<double>(read(QStringView(text))), 0};
        } catch (const platform::RuntimeError& e) {
            return {0, e.number()};
        }
    };
    for (const char* text : {"100", " 7", "-35", "39.5%", "abc", "", "0", "5", "00", "07", "20%", "5%", "7.6", "99",
                             "999", "1000", "32767", "32768", "5 ", "12.3", "47.5", "48.25", ".5", "5.", ".", "1.2.",
                             "12%", "+3", "1e1", "4 5", "9.99", "0.1", "123.4"}) {
        SCOPED_TRACE(text);
        const QString t = QString::fromLatin1(text);
        EXPECT_EQ(outcome(ratings::leadingWhole, t), outcome(ratings::detail::leadingWholeText, t));
        EXPECT_EQ(outcome(ratings::decimal, t), outcome(ratings::detail::decimalText, t));
    }
}

} // namespace
