/*
 * Reads number and time edits and checks text lengths, returning true when the caller may go on. A
 * refusal shows a box, moves the focus to the input and returns false with *out unchanged, so a
 * screen can chain the checks and stop at the first failure. Column limits come from the schema.
 */
#include "common/base/TypedInput.h"
#include "common/base/GridModel.h"
#include "common/base/InputText.h"
#include "common/base/MaskEdit.h"
#include "common/base/ShownFigure.h"
#include "core/Schema.h"
#include "platform/Dialogs.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace TypedInput {

namespace {

bool refuse(QWidget* edit, const QString& caption, const QString& how, const QString& why) {
    // A caption spaced out on the screen, such as "수 량", is named without its spaces, and the
    // particle is chosen for that form.
    const QString name = QString(caption).remove(u' ');
    Dialogs::message(name + ObjectParticle(name) + how + (why.isEmpty() ? QString() : u"\n("_s + why + u')'),
                     name + u" 점검"_s, Dialogs::Icon::Information);
    edit->setFocus();
    return false;
}

} // namespace

Strict::NumberRule columnRule(const QString& table, const QString& column) {
    const TableDef* t = Schema::table(table);
    const ColumnDef* c = t ? t->column(column) : nullptr;
    if (c && c->type == ColumnType::Numeric && c->width > 0)
        return Strict::columnRule(c->width, c->scale);
    if (c && c->type == ColumnType::Integer)
        return Strict::integerRule();
    // Reached for a table or column the schema lacks, a NUMERIC without a width and other types.
    return {};
}

bool number(QLineEdit* edit, const QString& caption, const Strict::NumberRule& rule, QString* out,
            const QString& blank) {
    // A figure the program showed and the user left alone is read as it is stored.
    const QString text = ShownFigure::text(edit);
    // `blank` goes out as given, without being held against the rule.
    if (text.isEmpty() && !blank.isEmpty()) {
        *out = blank;
        return true;
    }
    const Strict::Number n = Strict::readNumber(text, rule);
    if (!n.ok())
        return refuse(edit, caption, u" 숫자로 정확하게 입력하세요..."_s, Strict::faultText(n.fault, rule));
    *out = n.text;
    return true;
}

bool time(MaskEdit* edit, const QString& caption, QString* out, bool blankAllowed, const QString& blank) {
    Strict::Fault fault = Strict::Fault::None;
    const QTime at = Strict::readTime(edit->maskText(), &fault, edit->kind() == MaskEdit::TimeSec);
    if (fault == Strict::Fault::Blank && blankAllowed) {
        *out = blank;
        return true;
    }
    // A blank edit is refused without a reason in brackets, since the sentence already says what
    // is wanted.
    if (!at.isValid())
        return refuse(edit, caption, u" 시:분(00:00)으로 정확하게 입력하세요..."_s,
                      fault == Strict::Fault::Blank ? QString() : Strict::faultText(fault));
    *out = at.toString(edit->kind() == MaskEdit::TimeSec ? u"hh:mm:ss"_s : u"hh:mm"_s);
    return true;
}

bool fits(QWidget* input, const QString& label, const QString& table, const QString& column) {
    const int width = Schema::columnWidth(table, column);
    // A column without a known width sets no limit.
    if (width <= 0 || Strict::characters(InputText::of(input)) <= width)
        return true;
    // The topic particle follows from the object particle, as both depend on the label's last
    // sound: "품명" takes 을 and so 은, "단가" takes 를 and so 는.
    const QString topic = ObjectParticle(label) == u"을"_s ? u"은 "_s : u"는 "_s;
    Dialogs::message(label + topic + QString::number(width) + u"자까지 입력할수 있습니다..."_s, u"알림"_s,
                     Dialogs::Icon::Information);
    input->setFocus();
    return false;
}

} // namespace TypedInput
