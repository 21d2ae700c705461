#include "construction/Amounts.h"
#include "platform/StrictReading.h"

#include <optional>

namespace Amounts {

namespace {

using Wide = __int128;
// Amounts are held in units of 10^-8 won: more places than any amount column keeps.
constexpr int Places = 8;
constexpr Wide Scale = 100'000'000;
// Digits before the point that are still held exactly, far beyond what an edit takes.
constexpr int MaxWholeDigits = 24;

std::optional<Wide> parse(const QString& text) {
    // The text as it stands, the grouping commas a shown amount has allowed; blank is 0.
    const Strict::Number n =
        Strict::readNumber(text.trimmed().isEmpty() ? QStringLiteral("0") : text, {MaxWholeDigits, 64});
    if (!n.ok())
        return std::nullopt;
    const QString& cleaned = n.text;
    const bool negative = cleaned.startsWith(QLatin1Char('-'));
    const QString digits = negative ? cleaned.mid(1) : cleaned;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > MaxWholeDigits)
        return std::nullopt;
    // Places past the eighth are taken to the eighth, halves away from zero.
    const bool roundUp = fraction.size() > Places && fraction.at(Places) >= QLatin1Char('5');
    fraction = fraction.left(Places).leftJustified(Places, QLatin1Char('0'));
    Wide v = 0;
    for (const QChar c : whole + fraction)
        v = v * 10 + (c.unicode() - '0');
    if (roundUp)
        ++v;
    return negative ? -v : v;
}

// numerator / denominator to a whole number, halves away from zero (denominator > 0).
Wide roundWhole(Wide numerator, Wide denominator) {
    const bool negative = numerator < 0;
    const Wide n = negative ? -numerator : numerator;
    Wide q = n / denominator;
    if ((n % denominator) * 2 >= denominator)
        ++q;
    return negative ? -q : q;
}

QString digitsOf(Wide whole, bool grouped) {
    const bool negative = whole < 0;
    Wide n = negative ? -whole : whole;
    QString out;
    int count = 0;
    do {
        if (grouped && count > 0 && count % 3 == 0)
            out.prepend(QLatin1Char(','));
        out.prepend(QLatin1Char(char('0' + int(n % 10))));
        n /= 10;
        ++count;
    } while (n > 0);
    return negative ? QLatin1Char('-') + out : out;
}

// "#,##0" of an amount in units.
QString shown(Wide units) { return digitsOf(roundWhole(units, Scale), true); }

} // namespace

bool isAmount(const QString& text) { return parse(text).has_value(); }

PaymentResults paymentRules(const PaymentInputs& in) {
    PaymentResults out;
    const auto rs = parse(in.rsAmt);
    // a: the tax, 10 % of the work amount.
    if (rs)
        out.adiTax = digitsOf(roundWhole(*rs, Scale * 10), true);
    // b: the work's total with the tax as shown.
    const auto tax = out.adiTax.isEmpty() ? std::nullopt : parse(out.adiTax);
    const auto dec = parse(in.decAmt);
    if (rs && tax && dec)
        out.totAmt = shown(*rs + *tax - *dec);
    // c: everything paid up to and with this payment.
    Wide paid = 0;
    bool paidOk = true;
    for (const QString* t : {&in.cayAmt, &in.casAmt, &in.pryAmt, &in.othAmt, &in.taxAmt}) {
        const auto v = parse(*t);
        paidOk = paidOk && v.has_value();
        if (v)
            paid += *v;
    }
    if (paidOk)
        out.totalAmt = shown(paid);
    // d: what remains, from the two totals as shown.
    if (!out.totAmt.isEmpty() && !out.totalAmt.isEmpty())
        out.yetAmt = shown(*parse(out.totAmt) - *parse(out.totalAmt));
    return out;
}

QString progressRate(const QString& price, const QString& amount, RateError* error) {
    const auto p = parse(price);
    const auto a = parse(amount);
    if (!p || !a) {
        *error = RateError::NotNumber;
        return {};
    }
    if (*p == 0) {
        *error = RateError::ZeroPrice;
        return {};
    }
    *error = RateError::None;
    // The scale cancels out of the quotient.
    const Wide num = *a * 100;
    return digitsOf(*p < 0 ? roundWhole(-num, -*p) : roundWhole(num, *p), false);
}

} // namespace Amounts
