/*
 * Lists the A/S history of registered equipment for a period, totals its amounts and exports the
 * list to Excel. A search checks the dates, turns the fields into Conditions, has statement()
 * write the SQL and its values, then fills the grid, the total and the print tab's fields. The
 * export reads the grid and the fields rather than the database, so it depends on a search having
 * filled them; its button stays off until one finds rows.
 */
#include "equipment/FEM5034.h"
#include "workstats/StatScreenParts.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "core/DM.h"
#include "platform/ExactSum.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

const Screens::Registrar<TFEM5034_F> registrar;

// Headings, Widths and the select list in statement() run in parallel: heading c titles the value
// q.value(c). A new column goes into all three at the same position, and ColAmount and ColWritten
// move with it.
const QStringList Headings{u"AS일자"_s, u"기기명"_s,   u"장비분류"_s, u"설치장소"_s, u"공종명"_s,
                           u"AS내역"_s, u"AS금액"_s,   u"작성일시"_s, u"작성자ID"_s, u"비고"_s};
const QList<int> Widths{100, 150, 100, 150, 80, 200, 100, 160, 80, 150};
enum { ColAmount = 6, ColWritten = 7 };

} // namespace

// Writes the SELECT and appends its values to binds in the order of the placeholders; the list is
// not cleared, so the caller passes an empty one. The inner joins leave out rows whose equipment
// or work type is not registered. WHERE 1 = 1 lets each condition begin with AND.
QString TFEM5034_F::statement(const Conditions& c, QVariantList* binds) {
    QString sql = u"SELECT A.AS_DATE, B.FEQ_NM, B.FEQ_DV, B.ESBH_LC, C.JOB_TY, A.AS_MEMO, A.AS_AMT, A.CHN_DT, "
                  u"A.CHN_ID, A.ETC_USE FROM TF_EQM_CAD A JOIN TF_EQM_STD B ON A.FEQ_CODE = B.FEQ_CODE "
                  u"JOIN TF_JOB_TY C ON A.JOB_CODE = C.JOB_CODE WHERE 1 = 1"_s;
    // The period counts only when both ends are given; with one of them null, no date condition is
    // added at all.
    if (!c.from.isNull() && !c.to.isNull()) {
        sql += u" AND A.AS_DATE >= ? AND A.AS_DATE <= ?"_s;
        *binds << c.from << c.to;
    }
    // Column names come from this fixed list and the entered values are bound. An empty value adds
    // nothing, so three empty ones leave the period as the only limit.
    for (const auto& [column, value] :
         {std::pair{u"B.FEQ_NM"_s, c.name}, {u"B.FEQ_DV"_s, c.kind}, {u"C.JOB_TY"_s, c.job}})
        if (!value.isEmpty()) {
            sql += u" AND "_s + column + u" = ?"_s;
            *binds << value;
        }
    // The positions match the sort buttons of buildQueryTab. An id outside the list, such as -1
    // for no button checked, falls back to the date; item 1 with type 1 gives ORDER BY B.FEQ_NM
    // DESC.
    static const QStringList orders{u"A.AS_DATE"_s, u"B.FEQ_NM"_s, u"B.FEQ_DV"_s, u"C.JOB_TY"_s};
    return sql + u" ORDER BY "_s + orders.value(c.sortItem, orders[0]) + (c.sortType == 1 ? u" DESC"_s : u" ASC"_s);
}

TFEM5034_F::TFEM5034_F() {
    // The tabs are built first, because the lines below use the widgets they create.
    m_pages = screenPages(this, u"TFEM5034_F"_s, u"장비 AS이력 조회 프로그램"_s,
                          {{buildQueryTab(), u"조회"_s}, {buildPrintTab(), u"인쇄"_s}});
    Look::applyInputHabits(this);

    // Creation.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    m_total->clear();
    ClearInputs(this);
    // The names, classes and work types that A/S rows have.
    fillCategories({m_name, m_pname}, u"SELECT B.FEQ_NM FROM TF_EQM_STD B WHERE EXISTS (SELECT 1 FROM TF_EQM_CAD A "
                                      u"JOIN TF_JOB_TY C ON A.JOB_CODE = C.JOB_CODE WHERE A.FEQ_CODE = B.FEQ_CODE)"_s);
    // The EXISTS repeats the joins of statement(), so a class is offered only when some row could
    // be listed under it. The same choices go to the query tab and the print tab.
    fillCategories({m_kind, m_pkind}, u"SELECT B.FEQ_DV FROM TF_EQM_STD B WHERE EXISTS (SELECT 1 FROM TF_EQM_CAD A "
                                      u"JOIN TF_JOB_TY C ON A.JOB_CODE = C.JOB_CODE WHERE A.FEQ_CODE = B.FEQ_CODE)"_s);
    fillCategories({m_job, m_pjob}, u"SELECT C.JOB_TY FROM TF_JOB_TY C WHERE EXISTS (SELECT 1 FROM TF_EQM_CAD A "
                                    u"JOIN TF_EQM_STD B ON A.FEQ_CODE = B.FEQ_CODE WHERE A.JOB_CODE = C.JOB_CODE)"_s);
    m_from->setFocus();
}

TFEM5034_F::~TFEM5034_F() = default;

QWidget* TFEM5034_F::buildQueryTab() {
    const QueryPage q = queryPage("Panel2");
    QGridLayout* form = q.form;
    m_from = dateEdit("ME_AS_DATE1");
    m_to = dateEdit("ME_AS_DATE2");
    m_name = combo("Ed_QFEQ_NM", {}, false);
    m_kind = combo("ED_QFEQ_DV", {}, false);
    m_job = combo("ED_QJOB_TY", {}, false);
    form->addWidget(new QLabel(u"AS일자"_s), 0, 0);
    form->addLayout(rangeRow(m_from, m_to), 0, 1, 1, 3);
    form->addWidget(new QLabel(u"기기명"_s), 1, 0);
    form->addWidget(m_name, 1, 1);
    form->addWidget(new QLabel(u"장비분류"_s), 1, 2);
    form->addWidget(m_kind, 1, 3);
    form->addWidget(new QLabel(u"공종명"_s), 2, 0);
    form->addWidget(m_job, 2, 1);
    QGroupBox* box = nullptr;
    // The captions stand in the order of the sort columns in statement(), which takes the checked
    // id as its index.
    m_sortItem = radioBox(this, "SORT_QITEM", u"정렬항목"_s, {u"AS일자"_s, u"기기명"_s, u"장비분류"_s, u"공종명"_s}, &box);
    form->addWidget(box, 0, 4, 4, 1);
    // Id 1, the second caption, is what statement() reads as descending.
    m_sortType = radioBox(this, "SORT_QTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    form->addWidget(box, 0, 5, 4, 1);
    m_grid = statGrid(form, 3, 4);
    q.top->addWidget(titlePanel("Panel3", u"장비 AS이력 조회"_s), 1);

    auto* buttons = panel("Panel19");
    auto* b = new QVBoxLayout(buttons);
    b->addWidget(button("btnOk2", u"확인"_s, u" 조건을 입력하고  버튼을 누르면 선택된 자료가 화면에 표시됩니다."_s, this,
                        &TFEM5034_F::btnOk2Click));
    m_excel = button("Btn_Excel", u"엑셀"_s, u" 엑셀 버튼을 선택하면 조회된 자료가 엑셀로 전환됩니다."_s, this,
                     &TFEM5034_F::Btn_ExcelClick);
    b->addWidget(m_excel);
    b->addWidget(button("BtnCLOSE4", u"종료"_s, u" 작업을 마치고 메인메뉴로 복귀합니다."_s, this,
                        &TFEM5034_F::BtnCloseClick));
    q.top->addWidget(buttons);

    // The amount of the rows on show.
    auto* amount = panel("Panel4");
    auto* a = new QHBoxLayout(amount);
    a->addWidget(button("BtnAS_AMT", u"AS금액"_s));
    m_total = named(new QLabel, "SP_AS_AMT");
    m_total->setMinimumWidth(160);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    a->addWidget(m_total);
    a->addStretch();
    q.outer->addWidget(amount);

    m_grid->setColumnCount(int(Headings.size()));
    // Row 0 holds the headings, and row 1 shows the 합계 label until a search writes its first
    // result there. setCell takes the column before the row.
    m_grid->setRowCount(2);
    for (int c = 0; c < Headings.size(); ++c)
        m_grid->setCell(c, 0, Headings[c]);
    m_grid->setWidths(Widths);
    m_grid->setCell(0, 1, u"합계"_s);
    q.outer->addWidget(m_grid, 1);
    return q.page;
}

// Beeps, explains and returns to the start date when either date is invalid. The order of the two
// is not tested; a start after the end finds no rows.
bool TFEM5034_F::queryDatesValid() {
    const QDate from = m_from->date(), to = m_to->date();
    if (from.isValid() && to.isValid())
        return true;
    QApplication::beep();
    Dialogs::message(u"장비 AS일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s);
    m_from->setFocus();
    return false;
}

void TFEM5034_F::btnOk2Click() {
    if (!queryDatesValid())
        return;
    // The values are matched to the members of Conditions by position, so their order has to
    // follow that struct. Trimming makes a combo holding only blanks count as empty.
    Conditions c{m_from->date(), m_to->date(), m_name->currentText().trimmed(), m_kind->currentText().trimmed(),
                 m_job->currentText().trimmed(), m_sortItem->checkedId(), m_sortType->checkedId()};
    QVariantList binds;
    const QString sql = statement(c, &binds);
    // Cleared before the statement runs, so the previous rows are gone even when the query fails.
    m_grid->clearCells(1, 0);
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return;
    QList<QStringList> rows;
    QVariantList amounts; // as stored, for the export
    ExactSum total; // each amount rounded to a whole number, halves to the even one
    while (q.next()) {
        QStringList cells;
        for (int c2 = 0; c2 < int(Headings.size()); ++c2) {
            const QVariant v = q.value(c2);
            // A value that converts to no date shows as an empty cell, because an invalid QDate
            // formats to empty text.
            if (c2 == 0)
                cells << v.toDate().toString(u"yyyy-MM-dd"_s);
            else if (c2 == ColAmount)
                cells << NumberFormat::format(u"#,##0"_s, v);
            else
                cells << v.toString();
        }
        // Adds the stored value, not the formatted cell, whose thousands separators are there for
        // reading.
        total.addWhole(q.value(ColAmount));
        amounts << q.value(ColAmount);
        rows << cells;
    }
    if (rows.isEmpty())
        return; // the grid keeps its rows, emptied; the total and "엑셀" as they were
    // One row more than the results, for the headings: three results make four rows and fill rows
    // 1 to 3.
    m_grid->setRowCount(int(rows.size()) + 1);
    // The amount cell gets its stored value along with the formatted text; the other cells pass an
    // empty QVariant.
    for (int r = 0; r < rows.size(); ++r)
        for (int c2 = 0; c2 < rows[r].size(); ++c2)
            m_grid->setCell(c2, r + 1, rows[r][c2], c2 == ColAmount ? amounts.at(r) : QVariant());
    m_total->setText(total.format(u"#,##0"_s) + u" 원"_s);
    m_excel->setEnabled(true);
    // The print tab takes the conditions over, all but the end date.
    m_pfrom->setMaskText(m_from->maskText());
    // Set as text rather than by index, so a typed name that is not in the list carries over too.
    m_pname->setEditText(m_name->currentText());
    m_pkind->setEditText(m_kind->currentText());
    m_pjob->setEditText(m_job->currentText());
}

// Describes the sheet from the grid's headings and the fields as they stand at the call. The rows
// themselves are passed separately by Btn_ExcelClick.
ListSpec TFEM5034_F::excelSpec() const {
    ListSpec s;
    s.title = u"장비 AS이력 현황"_s;
    s.grid = ListGrid::String;
    s.mediumFrame = true;
    s.landscape = true;
    // Leaves room for the title block that finishSheet writes above it; another line in that block
    // would move this row down.
    s.headerRow = 6;
    s.headerHeight = 20;
    s.sheetMargins = QMarginsF(35, 70, 30, 28);
    s.sheetZoom = 85;
    // The keys are positions in Headings: equipment name, place, memo and remark. The other
    // columns get 0 from the lookup's default.
    const QMap<int, double> fixed{{1, 20}, {3, 20}, {5, 28}, {9, 15}};
    for (int c = 0; c < Headings.size(); ++c) {
        ListColumn col;
        col.title = m_grid->cell(c, 0);
        col.modelColumn = c;
        col.sheetWidth = fixed.value(c, 0);
        // The dates (the day and when it was written) and the amount are what they are; the
        // rest are the texts shown.
        col.kind = c == 0 || c == ColWritten ? CellKind::Date : c == ColAmount ? CellKind::Number : CellKind::Text;
        if (c == ColAmount)
            col.format = u"#,##0"_s;
        s.columns << col;
    }
    // The title block stands in rows 2 to 5.
    const QString from = m_from->maskText(), to = m_to->maskText();
    const QString name = m_name->currentText(), kind = m_kind->currentText(), job = m_job->currentText();
    const QString total = m_total->text();
    // Captures copies, because the function runs during the export, after excelSpec has returned
    // and its locals are gone.
    s.finishSheet = [from, to, name, kind, job, total](Excel::Sheet& sh) {
        // Empties the top left cell, as the title is written in row 2 below. Sheet cells take the
        // row first, the reverse of the grid's setCell.
        sh.cell(1, 1) = Excel::Cell{};
        auto put = [&sh](int row, int col, const QString& text, double size) {
            Excel::Cell& cell = sh.cell(row, col);
            cell.value = text;
            cell.style.font.name = u"굴림체"_s;
            cell.style.font.size = size;
            cell.style.font.bold = true;
            cell.style.font.color = Excel::fromExcelColor(16711680);
        };
        put(2, 1, u"장비 AS이력 현황"_s, 24);
        put(3, 1, u"조회기간: "_s + from + u" ~ "_s + to, 12);
        put(3, 7, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 12);
        put(4, 1, u"기기명 : "_s + name, 12);
        put(4, 4, u"장비분류 : "_s + kind, 12);
        put(4, 6, u"공종명 : "_s + job, 12);
        put(5, 1, u"AS금액 : "_s + total, 11);
    };
    return s;
}

void TFEM5034_F::Btn_ExcelClick() {
    // The model belongs to this function and lasts until the export returns. The button goes off
    // only after a successful export, so a failed one can be repeated without searching again.
    const std::unique_ptr<QStandardItemModel> rows = m_grid->body(false);
    if (ExportListToExcel(excelSpec(), rows.get()))
        m_excel->setEnabled(false);
}

// Runs at each show, not just once like the constructor, so dates typed before the screen was
// hidden are replaced by today on both tabs.
void TFEM5034_F::showEvent(QShowEvent* e) {
    GraphScreen::showEvent(e);
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    for (MaskEdit* m : {m_from, m_to, m_pfrom, m_pto})
        m->setMaskText(today);
}

void TFEM5034_F::resizeEvent(QResizeEvent* e) {
    GraphScreen::resizeEvent(e);
    // The lists hold object names given when the tabs were built, so a renamed widget has to be
    // renamed here as well.
    RoundCorners(this, {u"Panel2"_s, u"Panel3"_s, u"Panel19"_s, u"GroupBox1"_s},
                 {u"ME_AS_DATE1"_s, u"ME_AS_DATE2"_s, u"Ed_QFEQ_NM"_s, u"ED_QFEQ_DV"_s, u"ED_QJOB_TY"_s,
                  u"ME_AS_PDATE1"_s, u"ME_AS_PDATE2"_s, u"ED_PFEQ_NM"_s, u"ED_PFEQ_DV"_s, u"ED_PJOB_TY"_s});
}
