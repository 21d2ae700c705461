// The query page of the supply screens and the sheet both print: the lines of a date, with the
// conditions of the query page or of the print conditions.
#include "common/base/Company.h"
#include "common/base/GridModel.h"
#include "common/base/ShownList.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "materials/SupplyScreen.h"
#include "platform/ExactSum.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

// Builds the SELECT from the fields of the chosen page. Without a valid day it beeps, shows that
// page's message, puts the cursor back into the date and returns false with sql and binds
// untouched.
bool SupplyScreen::listStatement(bool print, QString* sql, QVariantList* binds) {
    const QList<SupplyField>& fields = print ? m_d.print : m_d.query;
    // The first declared field is the date; the loop below therefore starts at 1.
    auto* dateEdit = w<MaskEdit>(fields.first().name);
    const QDate day = dateEdit->date();
    if (!day.isValid()) {
        QApplication::beep();
        Dialogs::show(print ? m_d.printDateRefusal : m_d.queryDateRefusal);
        dateEdit->setFocus();
        return false;
    }
    *sql = lineSelect() + u" AND A."_s + m_d.table->dateColumn + u" = ?"_s;
    *binds = {day};
    // The other conditions match any value that contains them.
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const SupplyField& f = fields.at(i);
        const QString value = text(f.name).trimmed();
        // A field declared without a column does not restrict the list, nor does one left blank. A
        // month "03" adds one LIKE and binds "%03%", keeping the marks and the values in step.
        if (f.column.isEmpty() || value.isEmpty())
            continue;
        // The pattern is wider than a short column (the month's two characters).
        *sql += u" AND A."_s + f.column + u" LIKE CAST(? AS VARCHAR(100))"_s;
        *binds << u"%"_s + value + u"%"_s;
    }
    // checkedId() is -1 while nothing is chosen, and qMax turns that into the first sort order.
    // The entries of m_d.sortOrders must bring their own ORDER BY and end where ASC or DESC can
    // follow, since nothing else is added here.
    const int tab = print ? 1 : 0;
    *sql += m_d.sortOrders.value(qMax(0, m_sortItem[tab]->checkedId())) +
            (m_sortType[tab]->checkedId() == 1 ? u" DESC "_s : u" ASC "_s);
    return true;
}

// A list that opens without rows still enables "엑셀"; a failed one disables it. The count is
// written in both cases from what the model then holds.
bool SupplyScreen::openQueryList(const QString& sql, const QVariantList& binds) {
    const bool opened = OpenListModel(m_queryRows, sql, binds, {});
    m_excel->setEnabled(opened);
    m_queryCount->setText(Look::CountText(m_queryRows->rowCount()));
    return opened;
}

void SupplyScreen::addSheetFrame(FillDescription& d, int headingRow, int lastColumn) {
    d.finishing << FramedListFinishing(headingRow, lastColumn);
}

// Nine titles in the order in which btnOk1Click sets the columns; the memo title and the word
// before "금액" vary with the screen.
QStringList SupplyScreen::sheetTitles() const {
    return {u"자재코드"_s, u"품명"_s, u"규격"_s, u"모델"_s, u"단위"_s, u"단가"_s, u"수량"_s, m_d.memoTitle,
            m_d.word + u"금액"_s};
}

void SupplyScreen::btnOk1Click() {
    // Cleared before the checks, so that a refused date or a failed query does not leave the
    // previous total standing.
    m_querySum->clear();
    QString sql;
    QVariantList binds;
    if (!listStatement(false, &sql, &binds))
        return;
    const bool opened = openQueryList(sql, binds);
    // A failed query and an empty one are reported alike through queried(false). A refused date
    // has already returned above and does not reach queried.
    if (!opened || m_queryRows->rowCount() == 0) {
        queried(false);
        return;
    }
    const QSqlRecord rec = m_queryRows->record();
    // Columns are found by name, so the order of the fields in lineSelect is free, but the names
    // must be there: indexOf gives -1 for an unknown one.
    const auto field = [&rec](const QString& name) { return rec.indexOf(name); };
    const QString figure = u"#,##0"_s;
    ShownListModel* shown = m_stringGrid->list();
    shown->setColumns({{field(u"ITEM_CD"_s)}, {field(u"ITEM_NM"_s)}, {field(u"STD_GUE"_s)}, {field(u"MODEL_NO"_s)},
                       {field(u"UNIT"_s)}, {field(m_d.priceColumn), figure}, {field(m_d.qtyColumn), figure},
                       {field(m_d.memoColumn)}, {field(m_d.amtColumn), figure}});
    shown->setAlignmentChoice(qMax(0, m_align->checkedId()));
    const int amount = field(m_d.amtColumn);
    // Both functions given to walkRows share this sum: the first adds the amount of a row, the
    // second writes the total once the walk is done. The shared pointer keeps it alive for as long
    // as either function exists, even after this method has returned.
    auto sum = std::make_shared<ExactSum>();
    shown->walkRows([this, sum, amount](int r) { sum->addWhole(m_queryRows->index(r, amount).data()); },
                    [this, sum] { m_querySum->setText(u"합계금액 : "_s + sum->format(u"#,##0"_s) + u" 원"_s); });
    queried(true);
}

// The sheet of the listed lines: the title, its columns, the count and the amount's sum.
Report::Document SupplyScreen::sheetDocument(const QAbstractItemModel* rows, const QString& title,
                                             const QString& pageText) const {
    // rows has to be a QSqlQueryModel, since the column positions below are looked up by name in
    // its record.
    const auto* model = qobject_cast<const QSqlQueryModel*>(rows);
    const QSqlRecord rec = model->record();
    ListSpec spec;
    spec.title = title;
    spec.landscape = true;
    spec.pageNumberText = pageText;
    const QStringList heads{u"자재코드"_s, u"품  명"_s, u"규  격"_s, u"모  델"_s, u"단위"_s, u"단  가"_s, u"수량"_s,
                            m_d.word + u"내용"_s, m_d.word + u"금액"_s};
    const QStringList fields{u"ITEM_CD"_s,    u"ITEM_NM"_s,    u"STD_GUE"_s,   u"MODEL_NO"_s, u"UNIT"_s,
                             m_d.priceColumn, m_d.qtyColumn,   m_d.memoColumn, m_d.amtColumn};
    // Headings, field names and widths run in parallel, one entry per column, and the loop below
    // counts to the same nine.
    static const int widths[9] = {12, 22, 20, 16, 6, 10, 8, 22, 12};
    for (int c = 0; c < 9; ++c) {
        // Columns 5, 6 and 8 are price, quantity and amount: right-aligned with thousands
        // separators, so 12500 prints as 12,500. Code and unit, 0 and 4, are centred and the texts
        // stay left.
        const bool number = c == 5 || c == 6 || c == 8;
        spec.columns << ListColumn{heads.at(c), rec.indexOf(fields.at(c)), widths[c],
                                   number ? Qt::AlignRight : (c == 0 || c == 4 ? Qt::AlignHCenter : Qt::AlignLeft),
                                   number ? u"#,##0"_s : QString()};
    }
    // The total is added up from rows itself and not taken from m_querySum, so it fits the lines
    // on the sheet whichever model was passed in.
    ExactSum sum;
    for (int r = 0; r < rows->rowCount(); ++r)
        sum.addWhole(rows->index(r, rec.indexOf(m_d.amtColumn)).data());
    spec.summaryTexts = {u"합계금액"_s,
                         m_d.word + u"건수: "_s + NumberFormat::format(u"#,##0"_s, rows->rowCount()) + u" 건."_s,
                         m_d.word + u"금액: "_s + sum.format(u"#,##0"_s) + u" 원"_s};
    return ListReportDocument(spec, CompanyName(), QDateTime::currentDateTime());
}
