/*
 * Turns the price and quantity edits into the texts to be stored and derives the amount from those
 * texts, not from what the edits display. Each figure is checked against the rule of its own
 * column, and the amount is checked as well, since two valid figures can multiply to more than its
 * column holds. The output is filled step by step, so it is complete only when the result is true.
 */
#include "materials/LineFigures.h"
#include "common/base/ShownFigure.h"
#include "common/base/TypedInput.h"
#include "materials/MovementSave.h"
#include "platform/Dialogs.h"
#include "common/base/TypingLimit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

bool ReadLineFigures(QLineEdit* price, QLineEdit* qty, const QString& qtyCaption, const LineColumns& columns,
                     LineFigures* out, bool blankStaysEmpty, const QLineEdit* amount) {
    const auto read = [&](QLineEdit* edit, const QString& caption, Strict::NumberRule rule, QString* value) {
        if (blankStaysEmpty && edit->text().trimmed().isEmpty()) {
            value->clear();
            return true;
        }
        rule.negative = edit == qty; // a negative quantity is allowed, a negative price is not
        return TypedInput::number(edit, caption, rule, value);
    };
    // The quantity is read first and a failure stops there, so two bad fields bring up one box,
    // for the quantity.
    if (!read(qty, qtyCaption, TypedInput::columnRule(columns.table, columns.qty), &out->qty) ||
        !read(price, u"단가"_s, TypedInput::columnRule(columns.table, columns.price), &out->price))
        return false;
    const Strict::NumberRule amountRule = TypedInput::columnRule(columns.table, columns.amount);
    // An untouched line is saved as it is stored, its amount too.
    const bool untouched = amount && ShownFigure::untouched(amount) && ShownFigure::untouched(price) &&
                           ShownFigure::untouched(qty);
    // Blank figures count as 0 here only: price 1500 with an empty quantity gives amount 0 while
    // the quantity itself stays empty. Touching just one of the three edits is enough to have the
    // amount computed anew.
    const Strict::Number computed = Strict::readNumber(
        untouched ? ShownFigure::text(amount)
                  : MovementAmount(out->price.isEmpty() ? u"0"_s : out->price, out->qty.isEmpty() ? u"0"_s : out->qty),
        amountRule);
    if (!computed.ok()) {
        Dialogs::message(u"금액이 너무 커서 저장할 수 없습니다. 단가와 수량을 확인하세요...\n("_s +
                             Strict::faultText(computed.fault, amountRule) + u')',
                         u"금액 점검"_s, Dialogs::Icon::Information);
        price->setFocus();
        return false;
    }
    out->amount = computed.text;
    return true;
}

// Takes "1,250.5" but neither a minus sign nor a third decimal as in "1.234". The number of digits
// is not limited here; ReadLineFigures applies the column's rule later.
void SetPriceKeys(QLineEdit* price) {
    TypingLimit::addValidator(price, new QRegularExpressionValidator(
        QRegularExpression(u"[0-9,]*(\\.[0-9]{0,2})?"_s), price));
}
