#include "platform/NumberFormat.h"

#include <QVariant>
#include <gtest/gtest.h>

// Qt writes a double in its shortest form ("2e+05") or with six digits ("1.23457e+07"); a number
// that reaches an input, a label or a cell is written whole.
TEST(PlainNumber, WritesEveryDigitWithoutExponent) {
    const std::pair<double, const char*> cases[] = {
        {100000, "100000"},           {200000, "200000"},           {1000000, "1000000"},
        {15000000, "15000000"},       {12345678.9, "12345678.9"},   {99999999.99, "99999999.99"},
        {1234567.5, "1234567.5"},     {12.34, "12.34"},             {0.25, "0.25"},
        {0.0001, "0.0001"},           {-2.5, "-2.5"},               {0, "0"},
        {-0.0, "0"},                  {1e15, "1000000000000000"},   {1e20, "100000000000000000000"},
        {0.1 + 0.2, "0.3"},           {1.0 / 3, "0.333333333333333"}, {12345678901234.5, "12345678901234.5"},
        {9999999999999.99, "9999999999999.99"}, {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"}, {-42, "-42"}, {1e15 + 2, "1000000000000000"},
    };
    for (auto [value, expected] : cases) {
        EXPECT_EQ(NumberFormat::plain(value), expected) << value;
        EXPECT_EQ(NumberFormat::plain(QVariant(value)), expected) << value;
    }
}

// What the Firebird driver hands over for a scaled NUMERIC: the shortest text of a double, with
// an exponent for round figures and the binary rest of some decimals.
TEST(PlainNumber, ReadsTheDriversTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"1e+05", "100000"},
        {"2e+05", "200000"},
        {"1.5e+07", "15000000"},
        {"1.23457e+07", "12345700"},
        {"1e-04", "0.0001"},
        {"0.35000000000000003", "0.35"},
        {"99999999.99000001", "99999999.99"},
        {"286419753.09000003", "286419753.09"},
        {"-0.8300000000000001", "-0.83"},
        {"12345678901234567890", "12345678901234567890"}, // whole digits stay exact
        {"-0", "0"},
        {"-3", "-3"},
    };
    for (auto [text, expected] : cases) {
        EXPECT_EQ(NumberFormat::plain(QString::fromLatin1(text)), expected) << text;
        EXPECT_EQ(NumberFormat::plain(QVariant(QString::fromLatin1(text))), expected) << text;
    }
}

// Texts that are no number the driver writes pass unchanged: codes keep their zeros.
TEST(PlainNumber, LeavesOtherTextsAlone) {
    for (const char* text : {"00123", "1,000", "+5", "abc", "", " ", "1e5x", "E5", "1E5", "1e5", "12E+03", "1.50",
                             " 12.5", "-", ".5", "5.", "0x10", "１２", "1e+"})
        EXPECT_EQ(NumberFormat::plain(QString::fromUtf8(text)), QString::fromUtf8(text)) << text;
    EXPECT_EQ(NumberFormat::plain(QVariant()), "");
    EXPECT_EQ(NumberFormat::plain(QVariant(QString())), "");
}

TEST(PlainNumber, WholeNumbersOfEveryWidth) {
    EXPECT_EQ(NumberFormat::plain(QVariant(int(200000))), "200000");
    EXPECT_EQ(NumberFormat::plain(QVariant(qlonglong(9007199254740993LL))), "9007199254740993");
    EXPECT_EQ(NumberFormat::plain(QVariant(short(-7))), "-7");
    EXPECT_EQ(NumberFormat::plain(QVariant(float(0.25f))), "0.25");
}
