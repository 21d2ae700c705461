#include "common/base/CodeInputs.h"
#include "common/base/GridModel.h"
#include "platform/Dialogs.h"
#include "platform/WholeCharacters.h"

#include <QLineEdit>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace CodeInputs {

namespace {

struct Master {
    const char* column;
    const char* label;
};
// The masters' codes that other rows refer to.
constexpr Master Masters[] = {
    {"RPI_CODE", "접수부서코드"}, {"CUST_CD", "거래처코드"}, {"PART_CD", "부서코드"},
    {"FEQ_CODE", "장비코드"},     {"ITEM_CD", "자재코드"},   {"EPM_CD", "업체코드"},
};

} // namespace

bool hasInvisible(const QString& text) { return WholeCharacters::firstInvisible(text) >= 0; }

QString labelOf(const QString& column) {
    for (const Master& m : Masters)
        if (column.compare(QLatin1String(m.column), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(m.label);
    return {};
}

bool refuseInvisible(QLineEdit* edit, const QString& label) {
    if (!edit || !hasInvisible(edit->text()))
        return false;
    const QString name = label.simplified().remove(u' ');
    Dialogs::message(name + u"에 보이지 않는 문자가 들어 있습니다.\n"_s + name + ObjectParticle(name) +
                         u" 확인후 다시 입력하세요..."_s,
                     name + u" 점검"_s, Dialogs::Icon::Information);
    edit->setFocus();
    edit->selectAll();
    return true;
}

bool refuseInvisibleIn(const QWidget* root) {
    static const QRegularExpression named(u"^ED_(.+)$"_s, QRegularExpression::CaseInsensitiveOption);
    if (!root)
        return false;
    for (QLineEdit* e : root->findChildren<QLineEdit*>()) {
        const QRegularExpressionMatch m = named.match(e->objectName());
        if (!m.hasMatch() || e->isReadOnly() || !e->isEnabled())
            continue;
        const QString label = labelOf(m.captured(1));
        if (!label.isEmpty() && refuseInvisible(e, label))
            return true;
    }
    return false;
}

} // namespace CodeInputs
