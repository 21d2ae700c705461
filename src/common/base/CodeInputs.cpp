/*
 * Picks out the edits of a form that take a key and refuses text in them that holds invisible
 * characters. refuseInvisibleIn searches a widget tree and refuseInvisibleAmong a given list; both
 * narrow it down with isKeyInput and pass the rest to refuseFirst, which stops at the first
 * offending edit. An edit counts as a key input when declareKey has marked it or its object name
 * holds a key column of the schema. True from any of the refusing functions means that the message
 * was shown and the edit has the focus request.
 */
#include "common/base/CodeInputs.h"
#include "common/base/GridModel.h"
#include "core/Schema.h"
#include "platform/Dialogs.h"
#include "platform/WholeCharacters.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>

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
    {"DLY_CODE", "미처리코드"},
};

} // namespace

bool hasInvisible(const QString& text) { return WholeCharacters::firstInvisible(text) >= 0; }

QString labelOf(const QString& column) {
    // Case is ignored because the column may come from an object name, whose spelling columnOf
    // keeps.
    for (const Master& m : Masters)
        if (column.compare(QLatin1String(m.column), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(m.label);
    return {};
}

bool refuseInvisible(QLineEdit* edit, const QString& label) {
    if (!edit || !hasInvisible(edit->text()))
        return false;
    // simplified() turns tabs and line breaks into spaces first, so removing the spaces leaves a
    // one-line name: "거래처 코드" becomes "거래처코드".
    const QString name = label.simplified().remove(u' ');
    Dialogs::message(name + u"에 보이지 않는 문자가 들어 있습니다.\n"_s + name + ObjectParticle(name) +
                         u" 확인후 다시 입력하세요..."_s,
                     name + u" 점검"_s, Dialogs::Icon::Information);
    // The user cannot see which character is wrong, so the whole text is selected and the next
    // typing replaces all of it.
    edit->setFocus();
    edit->selectAll();
    return true;
}

bool isKeyColumn(const QString& column) {
    // Built from the schema on the first call and kept, so tables added later would not be
    // noticed.
    static const QSet<QString> keys = [] {
        QSet<QString> out;
        for (const TableDef* t : Schema::tables())
            for (const ColumnDef& c : t->columns) {
                const QString name = c.name.toUpper();
                // The set holds bare column names: a text column that is part of the primary key
                // in one table counts as a key in every other table too.
                if (c.type == ColumnType::Varchar &&
                    (t->primaryKey.contains(c.name, Qt::CaseInsensitive) || name.endsWith(u"_CD"_s) ||
                     name.endsWith(u"_CODE"_s)))
                    out.insert(name);
            }
        return out;
    }();
    return keys.contains(column.toUpper());
}

namespace {

const char* const KeyLabel = "zovekKeyLabel";

// The column an edit is named after ("ED_BES_CD", "ME_ASDET_CD", "Ed_FEQ_CODE"); empty for
// another name.
QString columnOf(const QLineEdit* e) {
    static const QRegularExpression named(u"^(?:ED|ME)_(.+)$"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = named.match(e->objectName());
    return m.hasMatch() ? m.captured(1) : QString();
}

QString cleanCaption(QString text) {
    text.remove(u'&');
    text = text.simplified();
    // A loop, since several colons may follow each other: "코드 : :" loses one colon and the space
    // before it on each pass and ends as "코드".
    while (text.endsWith(u':') || text.endsWith(u'：'))
        text = text.chopped(1).trimmed();
    return text;
}

QString labelText(QLayoutItem* item) {
    const auto* l = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return l ? cleanCaption(l->text()) : QString();
}

// The layout below `layout` that holds `target` (a widget or a layout) itself, with its index.
QLayout* holderOf(QLayout* layout, const QObject* target, int* index) {
    // Depth first through nested layouts only; the layout inside a child widget is not entered,
    // because a widget's item has no layout of its own.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == target || item->layout() == target) {
            *index = i;
            return layout;
        }
        if (QLayout* sub = item->layout())
            if (QLayout* found = holderOf(sub, target, index))
                return found;
    }
    return nullptr;
}

// The label beside the item at `index` of `layout`: its form row's label, the nearest label
// before it on its grid row or its line.
QString labelBeside(QLayout* layout, int index) {
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getItemPosition(index, &row, &role);
        // An item spanning the whole form row has no label beside it and gives an empty text.
        return role == QFormLayout::FieldRole ? labelText(form->itemAt(row, QFormLayout::LabelRole)) : QString();
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // Empty cells and cells without a label give an empty text, so the walk goes on to the
        // left past them.
        for (int c = column - 1; c >= 0; --c)
            if (const QString t = labelText(grid->itemAtPosition(row, c)); !t.isEmpty())
                return t;
        return {};
    }
    if (qobject_cast<QBoxLayout*>(layout))
        for (int i = index - 1; i >= 0; --i)
            if (const QString t = labelText(layout->itemAt(i)); !t.isEmpty())
                return t;
    return {};
}

} // namespace

QString captionOf(const QWidget* input) {
    if (!input || !input->parentWidget())
        return {};
    // A label tied to the input as its buddy wins over any label that merely stands near it.
    for (const QLabel* l : input->window()->findChildren<QLabel*>())
        if (l->buddy() == input)
            return cleanCaption(l->text());
    QLayout* top = input->parentWidget()->layout();
    const QObject* target = input;
    // Each pass looks for the holder of the layout found before. With an edit and a button in a
    // box that is a form's field, the first pass finds no label in the box and the second finds
    // the form row's. Once the target is the top layout itself, nothing holds it and the loop
    // ends.
    while (top) {
        int index = -1;
        QLayout* layout = holderOf(top, target, &index);
        if (!layout)
            break;
        if (const QString t = labelBeside(layout, index); !t.isEmpty())
            return t;
        target = layout; // the line the input stands on may be a row of a form or a grid
    }
    return {};
}

// An empty label still marks the edit as a key, since isKeyInput asks only whether the property
// exists; refuseFirst then finds a name elsewhere.
void declareKey(QLineEdit* edit, const QString& label) { edit->setProperty(KeyLabel, QVariant(label)); }

bool isKeyInput(const QLineEdit* e) {
    // A masked edit takes digits only; a password is no key shown.
    if (!e || e->isReadOnly() || !e->isEnabled() || e->echoMode() != QLineEdit::Normal || !e->inputMask().isEmpty())
        return false;
    return e->property(KeyLabel).isValid() || isKeyColumn(columnOf(e));
}

QList<QLineEdit*> keyInputs(const QWidget* root) {
    QList<QLineEdit*> out;
    if (root)
        for (QLineEdit* e : root->findChildren<QLineEdit*>())
            if (isKeyInput(e))
                out << e;
    return out;
}

namespace {

bool refuseFirst(const QList<QLineEdit*>& inputs) {
    for (QLineEdit* e : inputs) {
        if (!hasInvisible(e->text()))
            continue;
        // The name is sought from the most specific source to the least: the declared label, the
        // master's label, the caption on screen, and at last the plain word for a code.
        QString label = e->property(KeyLabel).toString();
        if (label.isEmpty())
            label = labelOf(columnOf(e));
        if (label.isEmpty())
            label = captionOf(e);
        if (label.isEmpty())
            label = u"코드"_s;
        return refuseInvisible(e, label);
    }
    return false;
}

} // namespace

bool refuseInvisibleIn(const QWidget* root) { return refuseFirst(keyInputs(root)); }

bool refuseInvisibleAmong(const QList<QWidget*>& inputs) {
    QList<QLineEdit*> keys;
    // A null entry or a widget that is no line edit casts to null, which isKeyInput turns down.
    for (QWidget* w : inputs)
        if (auto* e = qobject_cast<QLineEdit*>(w); isKeyInput(e))
            keys << e;
    return refuseFirst(keys);
}

} // namespace CodeInputs
