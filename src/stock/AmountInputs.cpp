/*
 * Creates the year, month, item, customer and department inputs of an amount tab and turns their
 * contents into SQL conditions, sheet headings and report lines. AddAmountInputs() returns a set
 * of widget pointers that the other functions work on; a tab may lack the month, so that pointer
 * is tested before use. Typing an item or customer code looks up its name at once, and the item
 * also drives the department. RangeAmountSums() reads the twelve monthly receipt and issue totals
 * for a range of years, narrowed by filters such as those built here.
 */
#include "stock/AmountInputs.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/StatGrid.h"
#include "common/base/StockRules.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "workstats/StatScreenParts.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace StatParts;

// The years and the month may be absent from a tab and then read as empty text. The item, customer
// and department have no such test and must exist.
QString AmountInputs::typedYear1() const { return year1 ? year1->maskText() : QString(); }
QString AmountInputs::typedYear2() const { return year2 ? year2->maskText() : QString(); }
QString AmountInputs::monthText() const { return month ? month->text() : QString(); }
QString AmountInputs::itemCode() const { return item->text().trimmed(); }
QString AmountInputs::custCode() const { return cust->text().trimmed(); }
QString AmountInputs::partName() const { return part->text().trimmed(); }

namespace {

// A text contained anywhere in the column; the pattern is wider than the column, so it is bound
// as a text of its own length rather than the column's.
YearFilter contains(const QString& column, const QString& text) {
    // The typed text is bound and not written into the statement: 12 becomes the pattern %12%,
    // which also finds A12B.
    return {column + u" LIKE CAST(? AS VARCHAR(60))"_s, {u"%"_s + text + u"%"_s}};
}

} // namespace

// Empty codes add no condition, so two empty inputs mean all movements. The conditions use the
// alias A, so a statement taking them has to name TF_INOUT that way.
QList<YearFilter> AmountInputs::filters() const {
    QList<YearFilter> out;
    if (!itemCode().isEmpty())
        out << contains(u"A.ITEM_CD"_s, itemCode());
    if (!custCode().isEmpty())
        out << contains(u"A.CUST_CD"_s, custCode());
    return out;
}

// Clearing the item and customer fires their textChanged handlers, which may write to the
// department and the name labels. Those are therefore cleared after the codes.
void AmountInputs::clear() const {
    for (QLineEdit* e : {static_cast<QLineEdit*>(year1), static_cast<QLineEdit*>(year2), month, item, cust, part})
        if (e)
            e->clear();
    itemName->clear();
    custName->clear();
}

namespace {

// The button is also the context of the connection, so the connection ends with it. The dialog
// name and slot are captured by value because the parameters are gone by the time of a click.
QToolButton* lookupButton(const char* name, const QString& text, const QString& dialog, int slot) {
    QToolButton* b = button(name, text);
    b->setMinimumSize(text.size() > 1 ? 44 : 28, 24);
    QObject::connect(b, &QToolButton::clicked, b, [dialog, slot] { LookupDialog::open(dialog, slot); });
    return b;
}

QString nameOf(const QString& table, const QString& key, const QString& code, const QString& column) {
    return LookupValue(table, 1, {{SqlText, key, code.trimmed()}}, column);
}

} // namespace

// Takes four grid rows starting at the given one: years with month, item, customer, department.
// The caller can place its own rows from row + 4 on.
AmountInputs AddAmountInputs(QGridLayout* form, int row, const QString& yearCaption, const AmountInputNames& n) {
    AmountInputs in;
    in.year1 = yearEdit(n.year1, u" 시작년도를 입력 하세요."_s);
    in.year2 = yearEdit(n.year2, u" 종료년도를 입력 하세요."_s);
    // The month stands beside the years, so that the inputs leave the graph its height.
    auto* years = new QHBoxLayout;
    years->addWidget(in.year1);
    years->addWidget(new QLabel(u"~"_s));
    years->addWidget(in.year2);
    if (n.month) {
        in.month = codeEdit(n.month, 20);
        in.month->setMaximumWidth(50);
        years->addSpacing(8);
        // The month's caption is made from the year's by replacing its last two characters: 입고년도
        // loses 년도 and becomes 입고월.
        years->addWidget(new QLabel(yearCaption.left(yearCaption.size() - 2) + u"월"_s));
        years->addWidget(in.month);
        if (n.monthLookup) {
            in.monthLookup = lookupButton(n.monthLookup, u"…"_s, u"TRSALY_CD_F"_s, n.monthSlot);
            years->addWidget(in.monthLookup);
        }
    }
    years->addStretch();
    form->addWidget(new QLabel(yearCaption), row, 0);
    form->addLayout(years, row++, 1);
    in.item = codeEdit(n.item, 20);
    in.itemName = named(new QLabel, n.itemName);
    auto* items = new QHBoxLayout;
    items->addWidget(in.item);
    items->addWidget(lookupButton(n.itemLookup, u"…"_s, u"TITEM_CD_F"_s, n.itemSlot));
    items->addWidget(lookupButton(n.shortLookup, u"단축"_s, u"TSHORT_CD_F"_s, n.shortSlot));
    items->addWidget(in.itemName, 1);
    form->addWidget(new QLabel(u"자재코드"_s), row, 0);
    form->addLayout(items, row++, 1);
    in.cust = codeEdit(n.cust, 20);
    in.custName = named(new QLabel, n.custName);
    form->addWidget(new QLabel(u"업체코드"_s), row, 0);
    form->addLayout(codeRow(in.cust, lookupButton(n.custLookup, u"…"_s, u"TCUST_CD_F"_s, n.custSlot), in.custName),
                    row++, 1);
    in.part = named(new QLineEdit, n.part);
    // The department cannot be typed; it is filled from the item code or copied from another tab.
    in.part->setEnabled(false);
    in.part->setMaximumWidth(160);
    in.partRow = new QHBoxLayout;
    in.partRow->addWidget(in.part);
    in.partRow->addStretch();
    form->addWidget(new QLabel(u"부서명"_s), row, 0);
    form->addLayout(in.partRow, row, 1);

    // The set of pointers is captured by value, since the local one ends with this function.
    // textChanged also fires for text set by the program, so a code put in by CopyAmountInputs()
    // gets its name and department as a typed one does.
    QObject::connect(in.item, &QLineEdit::textChanged, in.item, [in] {
        SelectPartByItemPrefix(in.part, in.item->text());
        in.itemName->setText(nameOf(u"TF_RSU_ITEM"_s, u"ITEM_CD"_s, in.item->text(), u"ITEM_NM"_s));
    });
    QObject::connect(in.cust, &QLineEdit::textChanged, in.cust, [in] {
        in.custName->setText(nameOf(u"TF_CUSTOM"_s, u"CUST_CD"_s, in.cust->text(), u"CUST_NM"_s));
    });
    return in;
}

void ClearAmountInputs(const AmountInputs& inputs) {
    for (QLineEdit* e : {static_cast<QLineEdit*>(inputs.year1), static_cast<QLineEdit*>(inputs.year2),
                         inputs.month, inputs.item, inputs.cust, inputs.part})
        if (e)
            e->clear();
}

// The department is copied last because setting the item code runs the handler that selects a
// department; the source's own text then has the final word.
void CopyAmountInputs(const AmountInputs& from, const AmountInputs& to) {
    to.year1->setMaskText(from.year1->maskText());
    to.year2->setMaskText(from.year2->maskText());
    if (from.month && to.month)
        to.month->setText(from.month->text());
    to.item->setText(from.item->text());
    to.cust->setText(from.cust->text());
    to.part->setText(from.part->text());
}

// These are inner joins: a movement counts only when both its customer and its item have a master
// row.
QString MovementPresence() {
    return u"TF_INOUT A JOIN TF_CUSTOM B ON A.CUST_CD = B.CUST_CD JOIN TF_RSU_ITEM C ON A.ITEM_CD = C.ITEM_CD"_s;
}

bool PrintedMovementsExist(const AmountInputs& in) {
    QString where;
    QVariantList binds;
    // The range is applied only when both years are given; with one of them missing the years do
    // not limit the search.
    if (!in.firstYear().isEmpty() && !in.lastYear().isEmpty()) {
        where += u" AND A.IOT_YEAR >= ? AND A.IOT_YEAR <= ?"_s;
        binds << in.firstYear() << in.lastYear();
    }
    QList<YearFilter> filters = in.filters();
    // The month is matched as contained text, so a typed 3 finds the stored 03.
    if (!in.monthText().trimmed().isEmpty())
        filters.prepend(contains(u"A.IOT_MONTH"_s, in.monthText().trimmed()));
    for (const YearFilter& f : filters) {
        where += u" AND "_s + f.sql;
        binds << f.binds;
    }
    // The constant condition lets the others start with AND, and the statement stays valid when
    // there are none. Conditions and binds were appended in step, as the placeholders are
    // positional.
    return YearCompareGraph::exists(MovementPresence() + u" WHERE 1 = 1"_s + where, binds);
}

namespace {

// One row per month: the month fixes the first segment of the month-first index and the years
// bound its second, so each month reads only its own rows of the range and sums them without a
// comparison per row. The plan is named because the year-first index, whose statistics may
// never have been computed, would otherwise be taken for the year range alone.
QString monthSumsSql(const QList<YearFilter>& filters, bool planned, QVariantList* binds, const QString& y1,
                     const QString& y2) {
    QString tail;
    for (const YearFilter& f : filters)
        tail += u" AND "_s + f.sql;
    QStringList months;
    // Each of the twelve parts binds its month as two digits, then both years, then the filter
    // values, in the order of its placeholders. With an item and a customer filter that makes 5
    // values a month and 60 in all.
    for (int m = 1; m <= 12; ++m) {
        months << u"SELECT %1, SUM(A.IN_AMT), SUM(A.OUT_AMT) FROM TF_INOUT A WHERE A.IOT_MONTH = ? AND "
                  "A.IOT_YEAR >= ? AND A.IOT_YEAR <= ?"_s.arg(m) +
                      tail + (planned ? u" PLAN (A INDEX (TF_INOUT_MONTH_YEAR))"_s : QString());
        *binds << u"%1"_s.arg(m, 2, 10, QChar(u'0')) << y1 << y2;
        for (const YearFilter& f : filters)
            *binds << f.binds;
    }
    return months.join(u" UNION ALL "_s);
}

} // namespace

// Returns false without touching the result when the query fails or its rows are not as expected,
// so a caller never receives a partly filled set.
bool RangeAmountSums(const QString& y1, const QString& y2, const QList<YearFilter>& filters, YearSums* out) {
    QSqlQuery q = DM->newQuery();
    QVariantList binds;
    bool read = DM->OpenQuery(q, monthSumsSql(filters, true, &binds, y1, y2), binds);
    if (!read) {
        // A database whose month-first index could not be made still gets its sums.
        binds.clear();
        // The binds had to be emptied before this second attempt because monthSumsSql() appends to
        // the list; otherwise there would be twice as many values as placeholders.
        read = DM->OpenQuery(q, monthSumsSql(filters, false, &binds, y1, y2), binds);
    }
    if (!read)
        return false;
    QList<qint64> receipts(12), issues(12);
    int rows = 0;
    for (; q.next(); ++rows) {
        // The month number in the first column decides the place, 1 going to index 0 and 12 to
        // index 11, so the order in which the united parts arrive does not matter. The range test
        // keeps the write inside the lists.
        const int m = q.value(0).toInt() - 1;
        if (m < 0 || m >= 12)
            return false;
        receipts[m] = StatAmount::of(q.value(1)).whole();
        issues[m] = StatAmount::of(q.value(2)).whole();
    }
    // A sum without grouping gives one row even when nothing matches, so a complete answer has
    // exactly twelve. Fewer means that reading broke off.
    if (rows != 12)
        return false;
    *out = YearSums{};
    // The two rows of the year comparison are reused here for receipts and issues: current holds
    // the receipts and previous the issues of the same range, not two different years.
    out->current = receipts;
    out->previous = issues;
    for (int m = 0; m < 12; ++m) {
        out->currentTotal += receipts[m];
        out->previousTotal += issues[m];
    }
    return true;
}

// Title, period and date take sheet rows 1 and 2, and the conditions row 3. The cleared cells are
// written too, so that an unused condition leaves empty text in its place.
QList<HeadingCell> AmountHeadings(const QString& title, const QString& period, const AmountInputs& in) {
    auto cell = [](int row, int col, const QString& text, double size) {
        Excel::Font f;
        f.name = u"굴림"_s;
        f.size = size;
        f.color = QColor(0, 0, 255);
        f.bold = true;
        return HeadingCell(row, col, text, size, f, true);
    };
    auto cleared = [](int row, int col) {
        HeadingCell h(row, col, {});
        h.plain = true;
        return h;
    };
    QList<HeadingCell> out{cell(1, 1, title, 20), cell(2, 1, u"조회기긴: "_s + period, 14),
                           cell(2, 11, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 14)};
    const QList<std::tuple<int, QString, QString>> conditions{{1, u"자재코드 : "_s, in.itemCode()},
                                                              {4, u"품명 : "_s, in.itemName->text().trimmed()},
                                                              {7, u"업체명 : "_s, in.custName->text().trimmed()},
                                                              {10, u"부서명 : "_s, in.partName()}};
    // Known before the cells are built because column 1 serves two purposes. With only a customer
    // set, column 7 gets its name and 1, 4 and 10 are cleared; with nothing set, column 1 takes
    // the text for all and is left out of the clearing, so it is not listed twice.
    bool any = false;
    for (const auto& [col, label, text] : conditions)
        any = any || !text.isEmpty();
    for (const auto& [col, label, text] : conditions)
        if (!text.isEmpty())
            out << cell(3, col, label + text, 11);
        else if (any || col != 1)
            out << cleared(3, col);
    if (!any)
        out << cell(3, 1, u"검색조건 : 전체"_s, 11);
    return out;
}

// Gives one line for each condition that is set. The customer is judged by the name found and not
// by the code typed.
QStringList AmountConditions(const QString& yearLabel, const QString& monthLabel, const AmountInputs& in) {
    QStringList out;
    if (!in.firstYear().isEmpty())
        out << yearLabel + in.firstYear() + u"년도 부터 "_s + in.lastYear() + u" 년도 까지"_s;
    if (in.month && !in.monthText().trimmed().isEmpty())
        out << monthLabel + in.monthText().trimmed() + u"월"_s;
    const QString custName = in.custName->text().trimmed();
    if (!in.itemCode().isEmpty())
        out << u"자재코드: "_s + in.itemCode();
    if (!custName.isEmpty())
        out << u"업체명: "_s + custName;
    if (!in.partName().isEmpty())
        out << u"부서명: "_s + in.partName();
    // Years and month do not count here: a range of 2023 to 2024 alone prints its year line and
    // then the line for all.
    if (in.itemCode().isEmpty() && custName.isEmpty() && in.partName().isEmpty())
        out << u"인쇄조건 : 전체"_s;
    return out;
}
