/*
 * Keeps the items scanned from a delivery as lines of TF_RSUIPT under one receiving date, with the
 * supplier stored on each line. Two declarations tell the shared line screen which tables, columns
 * and texts to use; the class adds the header, the statements and the query list. A completed date
 * runs the change handler, which loads the next line number into ED_RSU_SEQ, and the grid takes
 * its proposed number from there. A mode button, a save and a reset load that number again.
 */
#include "materials/RSUIPT.h"
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/base/ShownList.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "workstats/StatScreenParts.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

// Built once and kept, because screenDecl stores its address. Grid columns count from 0, and
// lineFields, lineValues and posting all rely on this order, so moving a column means changing
// them too.
const LineScreenDecl& receivingDecl() {
    static const LineScreenDecl d = [] {
        LineScreenDecl l;
        l.grid.columns = {{u"순번"_s, 50, false},   {u"자재코드"_s, 100, true}, {u"품 명"_s, 240, false},
                          {u"규 격"_s, 220, false}, {u"모 델"_s, 200, false},   {u"단위"_s, 50, false},
                          {u"수량"_s, 100, true},   {u"처리"_s, 50, true}};
        l.grid.quantityColumn = 6;
        l.grid.itemFields = {u"ITEM_NM"_s, u"STD_GUE"_s, u"MODEL_NO"_s, u"UNIT"_s};
        l.grid.scanGoesToQuantity = true;
        l.grid.pointSize = 11;
        // The numbers follow ED_RSU_SEQ through the proposal set in the constructor, since they
        // run on over the whole date, whoever the supplier is.
        l.grid.numbering = LineNumbering::FromProposal;
        // Table, scope column, number column, then the value columns. lineScope and lineValues
        // return bare values in this same order; only the position ties a value to its column.
        l.table = {u"TF_RSUIPT"_s,
                   {u"RSU_DATE"_s},
                   u"ITEM_SEQ"_s,
                   {u"RSU_SEQ"_s, u"ITEM_CD"_s, u"CUST_CD"_s, u"ITEM_NM"_s, u"STD_GUE"_s, u"MODEL_NO"_s, u"UNIT"_s,
                    u"QTY"_s}};
        // One entry for each grid column; the empty last one belongs to 처리, for which the table
        // above names no column.
        l.lineFields = {u"ITEM_SEQ"_s, u"ITEM_CD"_s, u"ITEM_NM"_s, u"STD_GUE"_s, u"MODEL_NO"_s, u"UNIT"_s, u"QTY"_s, {}};
        l.dateCheckText = u"입고일자를 정확하게 지정후 작업하세요..."_s;
        l.postTitle = u"자재입고설정"_s;
        l.postChoices = {u"입고취소"_s, u"입고정리"_s, u"삭제정리"_s};
        l.postLabels = {QString(), u" 입고"_s, u" 삭제"_s};
        l.postQuestion = u" 선택된 입고 자재를 입고정리 하시겠습니까?\n 입고정리 예(Y) 입고취소 아니오(N) 버튼 선택"_s;
        l.postCaption = u"입고정리확인"_s;
        l.removeQuestion = u" 선택된 입고 자재를 삭재정리 하시겠습니까?\n 삭제정리 예(Y) 삭제취소 아니오(N) 버튼 선택"_s;
        l.menuCaption = u"자재 아이템 선택하기"_s;
        l.finderCodeLabel = u"ERP코드"_s;
        l.finderNameLabel = u"품   명"_s;
        l.finderTopHeight = 95;
        l.codeTable = u"TF_RSU_ITEM"_s;
        l.codeKey = u"ITEM_CD"_s;
        l.codeLabel = u"자재코드"_s;
        return l;
    }();
    return d;
}

const MaterialLineDecl& screenDecl() {
    static const MaterialLineDecl d{
        &receivingDecl(),
        u"바코드 자재입고 등록관리  프로그램"_s,
        u"바코드 자재입고 등록"_s,
        {u"추가"_s, u"수정"_s, u"삭제"_s},
        {"TabSheet2",
         u"       자재입고 조회"_s,
         {"ME_QRSU_DATE1", "ME_QRSU_DATE2"},
         u"입고일자"_s,
         {{"ED_QCUST_CD", "SP_QCUST_CD", "LB_QCUST_NM", u"업체코드"_s}},
         "RG_SORTITEM",
         {u"입고일자"_s, u"업체코드"_s},
         "RG_SORTTYPE"},
        {"TabSheet3",
         u"자재입고 인쇄"_s,
         {"ME_PRSU_DATE1", "ME_PRSU_DATE2"},
         u"입고일자"_s,
         {{"ED_PCUST_CD", "SP_PCUST_CD", "LB_PCUST_NM", u"업체코드"_s}},
         "RG_SORTPITEM",
         {u"입고일자"_s, u"업체코드"_s},
         "RG_SORTPTYPE"},
        {{u"TCUST_CD_F"_s, 23}},
        {{u"TCUST_CD_F"_s, 24}},
        {u"입고일지"_s, u"순번"_s, u"업체명"_s, u"자재코드"_s, u"품 명"_s, u"규 격"_s, u"모 델"_s, u"단위"_s,
         u"입고수량"_s},
        "QR_RSUIPT1",
        u"자재 입고일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s};
    return d;
}

const Screens::Registrar<TRSUIPT_F> registrar;

// Positions in listTitles and in the select of listStatement alike. A column added to one needs
// the same place in the other and here, or the quantity format and the date kind land on the wrong
// column.
enum { LDate, LSeq, LCustName, LCode, LName, LSpec, LModel, LUnit, LQty };

} // namespace

// The order matters: the header must exist before the key inputs, event filters and connections
// refer to its edits, and the connections come before today's date is set, so that setting it
// already runs the change handling.
TRSUIPT_F::TRSUIPT_F() : MaterialLineScreen(screenDecl()) {
    // The query page lists into a list of its own, so that a printout's list leaves it as it is.
    m_queryList = new ListModel(this);
    m_listGrid = NewShownList(u"StringGrid2"_s, m_queryList, m_md.listTitles, {100, 40, 200, 90, 240, 220, 200, 50, 100},
                              Look::ScreenBack);
    QList<ShownColumn> columns;
    for (int c = LDate; c <= LQty; ++c)
        columns << ShownColumn{c, {}, {}};
    columns[LQty].text = [](const QVariant& v) { return Look::formatThousands(v); };
    m_listGrid->list()->setColumns(columns);
    m_query.outer->addWidget(m_listGrid, 1);
    auto* countRow = new QHBoxLayout;
    m_listCount = named(new QLabel, "Lb_JoKunSu");
    countRow->addWidget(new QLabel(u"조회건수:"_s));
    countRow->addWidget(m_listCount);
    countRow->addStretch();
    m_query.outer->addLayout(countRow);
    setPages(buildHeader());
    m_keyInputs = {m_cust};
    m_keyFocus = m_date;
    for (QWidget* w : {static_cast<QWidget*>(m_cust), static_cast<QWidget*>(m_date)})
        w->installEventFilter(this);
    grid()->proposal = [this] { return m_seq->text(); };
    // ED_RSU_SEQ is left out because LoadNextSeqNo writes it: its change would run the handler,
    // which cuts the grid to one row, whenever the number is renewed.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e != m_seq)
            connect(e, &QLineEdit::textChanged, this, [this, e] { ME_RSU_DATEChange(e); });
    }

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    EditMode = 0;
    m_date->setMaskText(TodayText());
    m_date->setFocus();
    ClearInputs();
    // Mutes the change handler; otherwise emptying the supplier would cut the grid and look up a
    // blank code.
    m_clearing = true;
    m_cust->clear();
    m_custName->clear();
    m_clearing = false;
}

TRSUIPT_F::~TRSUIPT_F() = default;

QWidget* TRSUIPT_F::buildHeader() {
    auto* header = panel("Panel2");
    auto* form = new QGridLayout(header);
    m_date = StatParts::dateEdit("ME_RSU_DATE");
    m_seq = codeEdit("ED_RSU_SEQ", 10);
    m_cust = codeEdit("ED_CUST_CD", 20);
    m_custName = named(new QLabel, "LB_CUST_NM");
    m_dayCount = named(new QLabel, "Lb_DnKunSu");
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(button("Sp_RSU_DATE", u"…"_s, u"입고일자 검색"_s, this, &TRSUIPT_F::Sp_RSU_DATEClick));
    dateRow->addWidget(new QLabel(u"순번"_s));
    dateRow->addWidget(m_seq);
    dateRow->addWidget(new QLabel(u"입고건수:"_s));
    dateRow->addWidget(m_dayCount);
    dateRow->addStretch();
    form->addWidget(new QLabel(u"입고일자"_s), 0, 0);
    form->addLayout(dateRow, 0, 1);
    form->addWidget(new QLabel(u"업체코드"_s), 1, 0);
    auto* supplier = button("SP_CUST_CD", u"…"_s, u"업체 검색"_s, this, [] { LookupDialog::open(u"TCUST_CD_F"_s, 22); });
    form->addLayout(codeRow(m_cust, supplier, m_custName), 1, 1);
    return header;
}

// Blanks the day count too, so a caller that wants it shown runs LoadNextSeqNo afterwards, as the
// date change does.
void TRSUIPT_F::ClearInputs() {
    MaterialLineScreen::ClearInputs();
    for (QLabel* l : m_query.names + m_print.names + QList<QLabel*>{m_dayCount, m_listCount})
        l->clear();
}

void TRSUIPT_F::ME_RSU_DATEChange(QObject* sender) {
    if (m_clearing)
        return;
    saveButton()->setEnabled(EditMode != 0 && !m_date->maskText().trimmed().isEmpty());
    grid()->cutToOneRow();
    // Ten characters make a complete yyyy-mm-dd; a shorter text is a date still being typed and
    // starts no query.
    if (sender == m_date && m_date->maskText().trimmed().size() == 10) {
        // A date that is no day is refused; the day put in its place keeps the scanned lines.
        if (m_date->startsNewDay())
            ClearInputs();
        LoadNextSeqNo();
    }
    const auto supplier = [](const QLineEdit* code) {
        return LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, code->text().trimmed()}}, u"CUST_NM"_s);
    };
    if (sender == m_cust)
        m_custName->setText(supplier(m_cust));
    else if (sender == m_query.codes.at(0))
        m_query.names.at(0)->setText(supplier(m_query.codes.at(0)));
    else if (sender == m_print.codes.at(0))
        m_print.names.at(0)->setText(supplier(m_print.codes.at(0)));
}

void TRSUIPT_F::LoadNextSeqNo() {
    const QString day = m_date->maskText().trimmed();
    if (day.size() != 10)
        return;
    if (!m_date->date().isValid()) {
        m_date->refuseWrongDate(u"입고일자가 잘못입력 되었습니다."_s, QString());
        return;
    }
    // The next number counts the lines of every supplier of the date.
    QSqlQuery q = DM->newQuery();
    // One statement fetches both figures, hence the day bound twice. MAX gives a row even for a
    // date without lines, holding NULL. The count joins items and suppliers, so a line whose code
    // is missing from either table is not counted.
    if (!DM->OpenQuery(q, u"SELECT MAX(ITEM_SEQ), (SELECT COUNT(*) FROM TF_RSUIPT A, TF_RSU_ITEM B, TF_CUSTOM C "
                          "WHERE A.ITEM_CD = B.ITEM_CD AND A.CUST_CD = C.CUST_CD AND A.RSU_DATE = ?) "
                          "FROM TF_RSUIPT WHERE RSU_DATE = ?"_s,
                       {day, day}) ||
        !q.next())
        return;
    m_seq->setText(q.value(0).isNull() ? u"1"_s : QString::number(q.value(0).toLongLong() + 1));
    m_dayCount->setText(Look::CountText(q.value(1).toLongLong()));
}

QVariantList TRSUIPT_F::lineScope() const { return {m_date->maskText().trimmed()}; }

QVariantList TRSUIPT_F::lineValues(int row) const {
    const LineGrid* g = grid();
    return {WholeOr(m_seq->text(), 0),  g->cell(row, 1).trimmed(), m_cust->text().trimmed(),
            g->cell(row, 2).trimmed(), g->cell(row, 3).trimmed(), g->cell(row, 4).trimmed(),
            g->cell(row, 5).trimmed(), g->quantity(row)};
}

QString TRSUIPT_F::ownerNumberText() const { return m_seq->text(); }

// The supplier is no part of the condition, because a number stands for one line over the whole
// date. A row without a number binds -1, which matches no line numbered from 1 up.
QString TRSUIPT_F::deleteStatement(QVariantList* binds, int row) const {
    *binds = lineScope() << WholeOr(grid()->cell(row, 0), -1);
    return u"DELETE FROM TF_RSUIPT WHERE RSU_DATE = ? AND ITEM_SEQ = ?"_s;
}

// Narrower than lineScope: only this supplier's lines of the date, so the numbers can show gaps,
// such as 1, 2, 5 when 3 and 4 are another supplier's. The grid is emptied first, so a failed
// query leaves no old lines.
bool TRSUIPT_F::loadOwnerLines() {
    grid()->clearCells();
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, u"SELECT * FROM TF_RSUIPT WHERE RSU_DATE = ? AND CUST_CD = ? ORDER BY ITEM_SEQ"_s,
                       {m_date->maskText().trimmed(), m_cust->text().trimmed()}))
        return false;
    return !showLines(q).isEmpty();
}

void TRSUIPT_F::afterInit() {
    LoadNextSeqNo();
    // The remaining row takes the proposed number, so that a line scanned into it is new.
    grid()->setCell(0, 0, m_seq->text());
}

// Hands one line to the receipt form as pairs of control name and value. The names must match that
// form's controls; ME_IN_DATE, ED_In_QTY and ED_IN_MEMO are the ones the movement declaration
// lists for a receipt.
MovementPosting TRSUIPT_F::posting(int row) const {
    const LineGrid* g = grid();
    return {u"TFRM4021_F"_s,
            false,
            {{u"ME_IN_DATE"_s, m_date->maskText()}, {u"Ed_Cust_cd"_s, m_cust->text()}, {u"ED_ITEM_Cd"_s, g->cell(row, 1)}},
            {{u"ED_In_QTY"_s, g->quantity(row)},
             {u"ED_IN_MEMO"_s, u"발주입고"_s},
             {u"ST_CHN_DT"_s, changeTime()->text()},
             {u"ST_CHN_ID"_s, changeOperator()->text()}}};
}

void TRSUIPT_F::bringBack() { Screens::showOrCreate(u"TRSUIPT_F"_s); }

void TRSUIPT_F::closeEvent(QCloseEvent* e) {
    if (!Dialogs::askOkCancel(u"종료 하시겠습니까?"_s, u"종료 상자"_s)) {
        e->ignore();
        return;
    }
    LineScreen::closeEvent(e);
}

void TRSUIPT_F::Sp_RSU_DATEClick() { LookupDialog::open(u"TRSU_DATE_F"_s, 0); }

// Builds the select for whichever tab is given, from its period, supplier and sort choices. A
// refused period returns false before sql and binds are touched. The days are compared as text,
// which works because yyyy-mm-dd sorts in date order; both ends are included.
bool TRSUIPT_F::listStatement(const PeriodTab& tab, QString* sql, QVariantList* binds) const {
    if (!CheckPeriod(tab, m_md.periodMessage))
        return false;
    *sql = u"SELECT A.RSU_DATE, A.ITEM_SEQ, C.CUST_NM, A.ITEM_CD, A.ITEM_NM, A.STD_GUE, A.MODEL_NO, A.UNIT, A.QTY "
           "FROM TF_RSUIPT A, TF_RSU_ITEM B, TF_CUSTOM C WHERE A.ITEM_CD = B.ITEM_CD AND A.CUST_CD = C.CUST_CD "
           "AND A.RSU_DATE >= ? AND A.RSU_DATE <= ?"_s;
    *binds = {tab.from->maskText().trimmed(), tab.to->maskText().trimmed()};
    // Stands after the period's binds and before the ORDER BY, since it extends both the WHERE
    // conditions and the bound values.
    AddCodeFilters(tab, {u"A.CUST_CD"_s}, sql, binds);
    *sql += tab.sortItem->checkedId() == 1 ? u" ORDER BY A.CUST_CD"_s : u" ORDER BY A.RSU_DATE, A.ITEM_SEQ"_s;
    *sql += tab.sortType->checkedId() == 1 ? u" DESC"_s : u" ASC"_s;
    return true;
}

void TRSUIPT_F::btnOkClick() {
    // Emptied before the check, so that a refused period or a failed select leaves no older rows
    // standing as the answer.
    m_queryList->clear();
    QString sql;
    QVariantList binds;
    if (!listStatement(m_query, &sql, &binds) || !OpenListModel(m_queryList, sql, binds, m_md.listTitles))
        return;
    m_listCount->setText(Look::CountText(m_queryList->rowCount()));
    if (m_queryList->rowCount() > 0)
        m_excel->setEnabled(true);
}

void TRSUIPT_F::BTN_EXCELClick() {
    ListSpec spec;
    spec.title = u"       자재입고 조회 LIST"_s;
    spec.grid = ListGrid::String;
    spec.landscape = true;
    spec.sheetZoom = 92;
    spec.columns = PeriodListColumns(m_md.listTitles, {}, LQty, u"#,##0"_s, {0, 6, 20, 0, 26, 24, 20, 6, 0});
    spec.columns[LDate].kind = CellKind::Date; // the receipt day is kept as its "yyyy-mm-dd" text
    spec.sheetTexts = {{2, 1, u"조회기간 : "_s + m_query.from->maskText() + u" ~ "_s + m_query.to->maskText(), 12},
                       {3, 1, u"업체명 : "_s + m_query.names.at(0)->text(), 12},
                       {3, 7, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 12}};
    ExportListToExcel(spec, m_queryList);
    m_excel->setEnabled(false);
}

ListSpec TRSUIPT_F::reportSpec() const {
    ListSpec spec;
    spec.title = u"바코드 자재 입고  List"_s;
    spec.landscape = true;
    // An empty date mask still holds its dashes, and trimming the outer blanks leaves the text
    // compared here. The period line is then left off the report.
    if (m_print.from->maskText().trimmed() != u"-  -"_s)
        spec.conditions << u"입고일자 : "_s + m_print.from->maskText() + u"부터 "_s + m_print.to->maskText() + u" 까지"_s;
    if (!m_print.names.at(0)->text().isEmpty())
        spec.conditions << u"  업체명 : "_s + m_print.names.at(0)->text();
    spec.columns = PeriodListColumns(m_md.listTitles, {10, 4, 16, 10, 20, 16, 14, 5, 8}, LQty, u"#,###0"_s);
    spec.columns.first().title = u"입고일자"_s;
    spec.summaryCount = true;
    spec.summaryCountLabel = u"전체합계   합계건수 :"_s;
    return spec;
}
