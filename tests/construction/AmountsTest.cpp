/*
 * Checks money arithmetic that takes typed text and gives back text for display, so reading,
 * rounding and comma grouping are tested together. The payment tests compare whole result sets,
 * and the rate test compares a text and an error code. Input that cannot be read shows up as empty
 * results rather than as a zero.
 */
#include "construction/Amounts.h"

#include <QList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Amounts::PaymentInputs;
using Amounts::PaymentResults;

namespace {

// The tax is a tenth of the first input, the total is that input plus the tax less the second
// input, the paid sum adds the other five, and the balance is the total less the paid sum. In the
// second payment 12,345,000 + 1,234,500 - 34,500 gives 13,545,000, and taking off 8,300,000 leaves
// 5,245,000.
TEST(PaymentAmountRules, EachStepReadsTheShownResultOfTheStepBefore) {
    struct Case {
        const char* what;
        PaymentInputs in;
        PaymentResults out;
    };
    // In the row of halves 10 + 1 - 0.5 = 10.5 shows as 11 and the paid 0.5 as 1, so the balance
    // is 11 - 1 = 10. An unreadable deduction empties only the total and the balance, since the
    // tax and the paid sum do not depend on it.
    const QList<Case> cases = {
        {"work amount and deduction",
         {u"12,345,000"_s, u"34500"_s, {}, {}, {}, {}, {}},
         {u"1,234,500"_s, u"13,545,000"_s, u"0"_s, u"13,545,000"_s}},
        {"second payment",
         {u"12345000"_s, u"34,500"_s, u"5,000,000"_s, u"2000000"_s, u"1,000,000"_s, u"0"_s, u"300000"_s},
         {u"1,234,500"_s, u"13,545,000"_s, u"8,300,000"_s, u"5,245,000"_s}},
        // 1.5 shows as 2, and the total adds the tax as shown: 15 + 2.
        {"half of the tax", {u"15"_s, {}, {}, {}, {}, {}, {}}, {u"2"_s, u"17"_s, u"0"_s, u"17"_s}},
        {"tax below a half", {u"14"_s, {}, {}, {}, {}, {}, {}}, {u"1"_s, u"15"_s, u"0"_s, u"15"_s}},
        // Halves of the typed amounts at steps b, c and d go away from zero too.
        {"halves at every step",
         {u"10"_s, u"0.5"_s, u"0.5"_s, u"0"_s, {}, {}, {}},
         {u"1"_s, u"11"_s, u"1"_s, u"10"_s}},
        {"negative halves", {u"-15"_s, {}, {}, {}, {}, {}, {}}, {u"-2"_s, u"-17"_s, u"0"_s, u"-17"_s}},
        {"empty edits count as 0", {{}, {}, {}, {}, {}, {}, {}}, {u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"overpaid work",
         {u"1,000"_s, {}, u"900"_s, u"300"_s, {}, {}, {}},
         {u"100"_s, u"1,100"_s, u"1,200"_s, u"-100"_s}},
        // The tax of 100,000,000 won no longer fitted the old tax column; it is shown whole.
        {"tax of a large work",
         {u"999,999,995"_s, {}, {}, {}, {}, {}, {}},
         {u"100,000,000"_s, u"1,099,999,995"_s, u"0"_s, u"1,099,999,995"_s}},
        {"amounts beyond 64 bits",
         {u"99999999999999999999"_s, {}, {}, {}, {}, {}, {}},
         {u"10,000,000,000,000,000,000"_s, u"109,999,999,999,999,999,999"_s, u"0"_s,
          u"109,999,999,999,999,999,999"_s}},
        // A text that is no number leaves its results, and what follows from them, empty.
        {"two decimal points in the deduction",
         {u"1000"_s, u"1.2.3"_s, u"5"_s, {}, {}, {}, {}},
         {u"100"_s, {}, u"5"_s, {}}},
        {"two decimal points in a payment",
         {u"1000"_s, {}, {}, u"1..0"_s, {}, {}, {}},
         {u"100"_s, u"1,100"_s, {}, {}}},
        // Letters are no part of a number: the amount is not read, never cleaned into 1000.
        {"letters in the work amount",
         {u"1,000원"_s, {}, {}, {}, {}, {}, {}},
         {{}, {}, u"0"_s, {}}},
        {"commas that group nothing",
         {u"1,00"_s, {}, {}, {}, {}, {}, {}},
         {{}, {}, u"0"_s, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Amounts::paymentRules(c.in), c.out) << c.what;
}

// Only the work amount is fed back in its grouped form; the commas must not change what is read.
TEST(PaymentAmountRules, ShownResultsReadBackGiveTheSameResults) {
    const PaymentInputs in{u"12345005"_s, u"3"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    const PaymentResults once = Amounts::paymentRules(in);
    PaymentInputs again = in;
    again.rsAmt = u"12,345,005"_s;
    EXPECT_EQ(Amounts::paymentRules(again), once);
    EXPECT_EQ(once.adiTax, u"1,234,501"_s); // 1,234,500.5
}

// The rate is amount / price * 100, rounded once: 26.9 of 200 is 13.45 and gives 13, where
// rounding to 13.5 first would give 14. It is not capped at 100, as 100 of 3 gives 3333.
TEST(ProgressRate, WholePercentWithHalvesAwayFromZero) {
    struct Case {
        QString price, amount, rate;
        Amounts::RateError error;
    };
    const QList<Case> cases = {
        {u"2000000"_s, u"500000"_s, u"25"_s, Amounts::RateError::None},
        {u"1000000"_s, u"333333"_s, u"33"_s, Amounts::RateError::None},
        {u"200"_s, u"27"_s, u"14"_s, Amounts::RateError::None},       // 13.5
        {u"200"_s, u"26.9"_s, u"13"_s, Amounts::RateError::None},     // 13.45
        {u"2,000,000"_s, u"1,500,000"_s, u"75"_s, Amounts::RateError::None},
        {u"200"_s, u"-27"_s, u"-14"_s, Amounts::RateError::None},
        {u"3"_s, u"100"_s, u"3333"_s, Amounts::RateError::None},
        {u"0"_s, u"500"_s, {}, Amounts::RateError::ZeroPrice},
        {u"0,000"_s, u"500"_s, {}, Amounts::RateError::ZeroPrice},
        {u"1.2.3"_s, u"500"_s, {}, Amounts::RateError::NotNumber},
        {u"1000"_s, u"5..0"_s, {}, Amounts::RateError::NotNumber},
    };
    for (const Case& c : cases) {
        // Starts at None for every row, so an error of the row before cannot carry over.
        Amounts::RateError error = Amounts::RateError::None;
        EXPECT_EQ(Amounts::progressRate(c.price, c.amount, &error), c.rate) << c.price.toStdString();
        EXPECT_EQ(error, c.error) << c.price.toStdString();
    }
}

} // namespace
