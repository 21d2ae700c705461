/*
 * Builds small controls ready styled or wired for a screen, and checks typed codes and amounts.
 * The code look-ups share one table of masters: tableOf turns a Master into its table and column
 * names, nameOf reads the name with them, and knownCode asks whether the code exists. The builders
 * return controls without a parent, so the caller has to place them in a layout or give them one.
 * A check that fails has already moved on to telling the user, so its caller only has to stop on
 * false.
 */
#include "equipment/ScreenBits.h"
#include "common/base/CodeInputs.h"
#include "common/base/KeepRounded.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"
#include "common/base/TypingLimit.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace ScreenBits {

namespace {

struct MasterTable {
    const char* table;
    const char* code;
    const char* name;
    const char* unknown; // the box of a code the master does not hold
    const char* caption;
};

const MasterTable& tableOf(Master m) {
    // The rows stand in the order of the Master enumerators, because the enumerator's value is the
    // index: Equipment is 1 and gets TF_EQM_STD. A new enumerator needs its row at the same
    // position.
    static const MasterTable tables[] = {
        {"TF_PART", "PART_CD", "PART_NM", "등록되지 않은 부서코드입니다. 부서코드를 확인후 작업하시요...",
         "부서코드 점검"},
        {"TF_EQM_STD", "FEQ_CODE", "FEQ_NM", "등록되지 않은 장비코드입니다. 장비코드를 확인후 작업하시요...",
         "장비코드 점검"},
        {"TF_JOB_TY", "JOB_CODE", "JOB_TY", "등록되지 않은 공종코드입니다. 공종코드를 확인후 작업하시요...",
         "공종코드 점검"}};
    return tables[int(m)];
}

// Keeps a control's corners rounded at whatever size it takes.
} // namespace

QLabel* titlePanel(const QString& text) {
    auto* title = new QLabel(text);
    title->setStyleSheet(
        u"font-size: 24px; font-weight: bold; color: yellow; background: navy; padding: 4px 12px"_s);
    return title;
}

QFrame* panel(const char* name, int radius) {
    auto* p = new QFrame;
    p->setObjectName(QString::fromLatin1(name));
    // A plain child widget does not fill its background by itself; without this the palette colour
    // set below would not show.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    p->setPalette(pal);
    Look::keepRounded(p, radius);
    return p;
}

QPushButton* barButton(const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(80, 34);
    return b;
}

QLineEdit* columnEdit(const char* name, const QString& table, const char* column, bool upper) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    // A width of zero or less sets no limit here.
    if (const int width = Schema::columnWidth(table, QString::fromLatin1(column)); width > 0)
        TypingLimit::set(e, width);
    if (upper)
        Look::typeUpperCase(e);
    return e;
}

bool readAmount(QLineEdit* edit, QString* cleaned) {
    // As typed, grouping commas allowed, as AS_AMT (NUMERIC(13,2)) holds it; blank is 0.
    const QString typed = edit->text().trimmed();
    const Strict::NumberRule rule = Strict::columnRule(13, 2);
    // The rule leaves 11 digits before the point and 2 after it. The result's text is handed out
    // before the check, so cleaned is written on failure too and counts only when the method
    // returns true.
    const Strict::Number n = Strict::readNumber(typed.isEmpty() ? QStringLiteral("0") : typed, rule);
    *cleaned = n.text;
    if (n.ok())
        return true;
    Dialogs::message(u"A/S금액을 숫자로 입력하세요...\n("_s + Strict::faultText(n.fault, rule) + u')',
                     u"A/S금액 점검"_s, Dialogs::Icon::Information);
    edit->setFocus();
    return false;
}

QToolButton* lookupButton(const char* name) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("…"));
    b->setMinimumSize(24, 24);
    return b;
}

QLabel* countLabel(const char* name, const QAbstractItemModel* list) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    // Only a model reset updates the text: rows inserted or removed singly do not, and the label
    // stays empty until the first reset. The label is the context object, so the connection ends
    // with it.
    QObject::connect(list, &QAbstractItemModel::modelReset, l,
                     [l, list] { l->setText(Look::CountText(list->rowCount())); });
    return l;
}

int fillItems(const QString& sql, const QList<QComboBox*>& combos) {
    QStringList values;
    QSqlQuery q = DM->newQuery();
    // A select that fails leaves the values empty, so the combos are still cleared and 0 is
    // returned. Rows "A ", "", "A", "B" give the items A and B, and 2.
    if (DM->OpenQuery(q, sql))
        while (q.next()) {
            const QString v = q.value(0).toString().trimmed();
            if (!v.isEmpty() && !values.contains(v))
                values << v;
        }
    for (QComboBox* c : combos) {
        c->clear();
        c->addItems(values);
        // Adding items to an emptied combo selects the first one; -1 takes that back, so no value
        // appears that the user did not choose.
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    return int(values.size());
}

QString nameOf(Master master, const QString& code) {
    const MasterTable& t = tableOf(master);
    const QString trimmed = code.trimmed();
    // A blank code gives an empty name without a query, which is how clearing the edit also clears
    // the label in showNameOf.
    if (trimmed.isEmpty())
        return {};
    return LookupValue(QString::fromLatin1(t.table), 1, {{SqlText, QString::fromLatin1(t.code), trimmed}},
                       QString::fromLatin1(t.name));
}

void showNameOf(QLineEdit* code, QLabel* name, Master master) {
    // The look-up runs at every change of the text, so also for each half-typed code. A text the
    // edit already holds when this is called shows no name until it changes.
    QObject::connect(code, &QLineEdit::textChanged, name,
                     [name, master](const QString& text) { name->setText(nameOf(master, text)); });
}

bool knownCode(QLineEdit* code, Master master) {
    // One that holds a character that shows nothing is told so, rather than as a code not held.
    if (CodeInputs::refuseInvisibleAmong({code}))
        return false;
    const MasterTable& t = tableOf(master);
    const QString trimmed = code->text().trimmed();
    // A blank code skips the query and falls through to the same message as an unknown one.
    if (!trimmed.isEmpty() &&
        RecordExists(QString::fromLatin1(t.table), 1, {{SqlText, QString::fromLatin1(t.code), trimmed}},
                     QString::fromLatin1(t.code)))
        return true;
    Dialogs::message(QString::fromUtf8(t.unknown), QString::fromUtf8(t.caption), Dialogs::Icon::Information);
    code->setFocus();
    return false;
}

} // namespace ScreenBits
