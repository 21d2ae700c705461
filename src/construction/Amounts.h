#pragma once
// The construction screens' arithmetic on amounts typed or shown in edits: every operand is the
// edit's text read as it stands (the grouping commas a shown amount has allowed, an empty edit is
// 0) and computed exactly in decimal; every result is shown as "#,##0" (whole won, halves away from zero).
#include <QString>

namespace Amounts {

// The payment amounts as their edits hold them.
struct PaymentInputs {
    QString rsAmt;  // 공사금액: the work's completed amount
    QString decAmt; // 공제금액
    QString cayAmt; // 전회누계
    QString casAmt; // 현금결재
    QString pryAmt; // 어음결재
    QString othAmt; // 기타결재
    QString taxAmt; // 세액
};

// The computed edits; a result whose operands are not all numbers is empty.
struct PaymentResults {
    QString adiTax;   // 부가세 = 공사금액 x 0.1
    QString totAmt;   // 공사합계 = 공사금액 + 부가세 - 공제금액
    QString totalAmt; // 결재누계 = 전회누계 + 현금 + 어음 + 기타 + 세액
    QString yetAmt;   // 미결재액 = 공사합계 - 결재누계
    bool operator==(const PaymentResults&) const = default;
};

// The four rules in their order, each step reading the shown result of the step before (the
// total uses the tax as shown, the unpaid amount the two totals as shown).
PaymentResults paymentRules(const PaymentInputs& in);

// The progress rate 비율: amount / price x 100 shown as "###0". Empty with *error set when a
// text is no number or the price is zero.
enum class RateError { None, NotNumber, ZeroPrice };
QString progressRate(const QString& price, const QString& amount, RateError* error);

// True when the text is a number as it stands (grouping commas allowed; two decimal points are not).
bool isAmount(const QString& text);

} // namespace Amounts
