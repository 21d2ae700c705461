/*
 * Checks how numbers become text under display patterns, how texts are read as numbers, and how
 * values are reduced to whole numbers. Two rounding rules live side by side: patterns round halves
 * away from zero, while toWhole rounds them to the even neighbour. Fixed tables pin the edge
 * cases, and seeded random values compare the short path for plain patterns with Qt's digits and
 * with the general path.
 */
#include "platform/NumberFormat.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

TEST(NumberFormat, FormatsPicturesAndRoundsHalvesAwayFromZero) {
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    } cases[] = {
        {"#,##0", 1234567.5, "1,234,568"},
        {"#,##0", -2.5, "-3"},
        {"#,##0", 0, "0"},
        {"#,##0", -0.4, "0"},
        {"###0", 12345.5, "12346"},
        {"#,##", 0, ""},
        {"#,##", 1234, "1,234"},
        {"0.00", 2.005, "2.01"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1, "1.00"},
        {"#,##0.0 %", 0.12345, "12.3 %"},
        {"#,##0.0 %", 0.00049, "0.0 %"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 3, "3"},
        {"#,##0;(#,##0);-", -1234, "(1,234)"},
        {"#,##0;(#,##0);-", 0, "-"},
        {"\"₩\"#,##0", 1000, "₩1,000"},
        {"#,##0", 1e15, "1,000,000,000,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::format(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
}

// Exact inputs must not pass through a double. 9007199254740993 is 2^53 + 1, which a double cannot
// hold, and the twenty-digit text exceeds a 64-bit signed integer as well. A text that is no
// number comes back unchanged, and an invalid variant gives an empty text.
TEST(NumberFormat, FormatsDecimalTextsAndVariants) {
    EXPECT_EQ(NumberFormat::format("#,##0", QString("1234.50")), "1,235");
    EXPECT_EQ(NumberFormat::format("0.00", QString("-0.005")), "-0.01");
    EXPECT_EQ(NumberFormat::format("#,##0", QString("1.5e3")), "1,500");
    EXPECT_EQ(NumberFormat::format("#,##0", QString("abc")), "abc");
    EXPECT_EQ(NumberFormat::format("#,##0", QVariant(qlonglong(9007199254740993LL))), "9,007,199,254,740,993");
    EXPECT_EQ(NumberFormat::format("#,##0", QVariant()), "");
    EXPECT_EQ(NumberFormat::format("#,##0", QVariant(QString("12345678901234567890.5"))), "12,345,678,901,234,567,891");
}

// The same half goes different ways here and in format: 2.5 becomes 2 and 3.5 becomes 4, while
// 2.5001 is no tie and becomes 3. Unreadable text yields 0, so only the ok flag tells it from a
// real zero.
TEST(NumberFormat, WholeNumbersRoundHalvesToEven) {
    const std::pair<double, qint64> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2},
                                               {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {1e12 + 0.5, 1000000000000}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(NumberFormat::toWhole(value), expected) << value;
    bool ok = false;
    EXPECT_EQ(NumberFormat::toWhole(QString("12.5"), &ok), 12);
    EXPECT_TRUE(ok);
    EXPECT_EQ(NumberFormat::toWhole(QString("x"), &ok), 0);
    EXPECT_FALSE(ok);
}

// Plain patterns and plain decimal texts take a shorter road: it must give Qt's own shortest
// digits and correctly rounded reading, as the general one does, over values of every size.
TEST(NumberFormat, PlainPatternsAndTextsMatchQtsDigitsAndReading) {
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(51);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-12, 19);
    // Thirty optional places leave room for small values: seventeen digits starting at 1e-12 end
    // at the 28th decimal.
    const QString allDigits = QStringLiteral("0.") + QString(30, u'#');
    for (int i = 0; i < 20000; ++i) {
        const double m = mantissa(random);
        double v = m * std::pow(10.0, exponent(random));
        if (i % 7 == 0)
            v = std::round(v * 100) / 100; // amounts with cents
        const QString shortest = QString::number(v, 'f', QLocale::FloatingPointShortest);
        // Rounding a tiny negative amount to cents gives -0.0, which Qt writes as "-0" and format
        // writes as "0".
        ASSERT_EQ(NumberFormat::format(allDigits, v), shortest == u"-0" ? u"0"_qs : shortest) << v;
        double read = 0;
        ASSERT_TRUE(NumberFormat::parse(shortest, &read));
        ASSERT_EQ(read, shortest.toDouble()) << shortest.toStdString();
    }
    // Rounding against the general road (an empty quoted text sends a pattern there).
    const char* patterns[] = {"#,##0", "0.00", "0.#", "#,##0.000", "0", "#,##", "0000.0#", "#,##0 원", "0.0000000000"};
    std::uniform_int_distribution<int> digits(0, 6);
    for (int i = 0; i < 20000; ++i) {
        const double m = mantissa(random);
        // The two powers of ten are drawn separately and the final 0.5 produces many ties. For
        // example, 31 / 1 * 0.5 is 15.5, a tie for patterns without decimals.
        const double v = std::round(m * std::pow(10.0, digits(random))) / std::pow(10.0, digits(random)) * 0.5;
        for (const char* pattern : patterns) {
            const QString plain = QString::fromUtf8(pattern);
            ASSERT_EQ(NumberFormat::format(plain, v), NumberFormat::format(plain + u"\"\""_qs, v)) << pattern << " " << v;
        }
    }
    // Texts off the plain road keep the general reading.
    const std::pair<const char*, bool> texts[] = {{"+5", true}, {" 7 ", true},  {"1e3", true}, {".5", true},
                                                  {"5.", true}, {"-", false},   {"1.2.3", false}, {"12a", false},
                                                  {"", false},  {"0012.50", true}};
    for (auto [text, number] : texts) {
        double read = -1;
        EXPECT_EQ(NumberFormat::parse(QString::fromLatin1(text), &read), number) << text;
        if (number) {
            EXPECT_EQ(read, QString::fromLatin1(text).trimmed().toDouble()) << text;
        }
    }
    // Fixed answers guard against a mistake that both paths share: a negative value that rounds to
    // zero drops its sign, 999999.5 carries into a new digit group, and 12 is padded to four
    // places.
    EXPECT_EQ(NumberFormat::format("0.00 원", -0.004), u"0.00 원"_qs);
    EXPECT_EQ(NumberFormat::format("#,##0", 999999.5), "1,000,000");
    EXPECT_EQ(NumberFormat::format("0000", 12), "0012");
}
