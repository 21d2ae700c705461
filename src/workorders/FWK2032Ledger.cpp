// The work ledger of the processing screen: page "조회" lists the orders of a period with their
// counts and hours and fills the Excel form; page "전자결재/인쇄" holds the ledger's approval
// record and prints the ledger with its stamps.
#include "common/base/ListModel.h"
#include "common/base/InputText.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/Company.h"
#include "common/output/FillExcelTemplate.h"
#include "common/base/GridModel.h"
#include "common/base/ShownList.h"
#include "common/output/ListOutput.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/LikeFilter.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "workorders/FWK2032.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <memory>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

// The ledger's columns in the grid, the sheet and the report.
const QList<Shown>& ledgerColumns() {
    // The order here is a contract: HoursColumn, the column pairs in BTN_EXCELClick and the
    // thirteen widths given to NewShownList all count positions in this list. A column added or
    // moved here has to be carried into those places, and into the separate arrays of
    // BtnPRINT1Click.
    static const QList<Shown> c{{"ACCP_DATE", 94}, {"ACCP_DT", 94},  {"RPI_NM", 94},   {"ACCP_NM", 94},
                                {"USER_ID", 94},   {"ACCP_MEMO", 94}, {"PART_NM", 94}, {"EQJOB_TY", 94},
                                {"PROC_ID", 94},   {"PROC_MEMO", 94}, {"END_DT", 94},  {"REQ_DT", 94},
                                {"PROC_NM", 94}};
    return c;
}
// Zero-based place of REQ_DT in ledgerColumns: ACCP_DATE is 0, END_DT is 10, REQ_DT is 11.
constexpr int HoursColumn = 11;

// The joins are inner joins, so an order with an empty or unknown code in any of the four code
// columns drops out of the list. The text ends inside the WHERE clause, which lets ledgerStatement
// append its conditions with " AND ".
const QString& ledgerSelect() {
    static const QString s =
        u"SELECT A.*, B.RPI_NM, B.TEL_NO, C.PART_NM, C.TEL_NUM, D.EQJOB_TY, E.DLY_NM "
        "FROM TF_WK_INOUT A, TF_REPIPT B, TF_PART C, TF_EQUIP_JOB D, TF_DELBY E "
        "WHERE A.RPI_CODE = B.RPI_CODE AND A.PART_CD = C.PART_CD AND A.EQJOB_CD = D.EQJOB_CD "
        "AND A.DLY_CODE = E.DLY_CODE"_s;
    return s;
}

// The locale is fixed, so the PC's regional settings do not change the text: 1234.5 gives
// "1,234.50" everywhere.
QString hoursText(double hours) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(hours, 'f', 2);
}

QString partName(const QString& code) {
    return LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, code.trimmed()}}, u"PART_NM"_s);
}

// The search goes through the whole screen and yields nullptr for a name nobody carries. Callers
// use the result directly, so a control renamed in addConditions must be renamed in every field()
// call too.
QWidget* field(const QWidget* screen, const char* name) {
    return screen->findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

// The conditions of one page: the period, the department with its lookup and name, the
// category and the sort; the query page's (Q) or the approval page's print conditions (P).
static void addConditions(TFWK2032_F* screen, QFormLayout* form, bool print, QButtonGroup** sortItem,
                          QButtonGroup** sortType) {
    // Both pages live under one screen and are told apart by object name alone; that is why each
    // control gets its own name for the query and the print side.
    auto* from = named(new MaskEdit(MaskEdit::Date), print ? "ME_PACCP_DATE1" : "ME_QACCP_DATE1");
    auto* to = named(new MaskEdit(MaskEdit::Date), print ? "ME_PACCP_DATE2" : "ME_QACCP_DATE2");
    // Both ends start at today, so an untouched form asks for a single day.
    from->setMaskText(today());
    to->setMaskText(today());
    auto* dates = new QHBoxLayout;
    dates->addWidget(from);
    dates->addWidget(new QLabel(u"~"_s));
    dates->addWidget(to);
    form->addRow(u"접수일자"_s, dates);
    auto* code = lineEdit(print ? "ED_PPART_CD" : "ED_QPART_CD", 30);
    auto* lookup = toolButton(print ? "SP_PPART_CD" : "SP_QPART_CD", u"…"_s);
    QObject::connect(lookup, &QToolButton::clicked, screen,
                     print ? &TFWK2032_F::SP_PPART_CDClick : &TFWK2032_F::SP_QPART_CDClick);
    auto* name = named(new QLabel, print ? "ST_PPART_NM" : "ST_QPART_NM");
    name->setMinimumWidth(90);
    // textChanged also fires for text set by code, so the name follows a department that the
    // program puts into the box as well as a typed one. Each change runs a lookup.
    QObject::connect(code, &QLineEdit::textChanged, name, [name](const QString& t) { name->setText(partName(t)); });
    auto* row = new QHBoxLayout;
    row->addWidget(code);
    row->addWidget(lookup);
    row->addWidget(name, 1);
    form->addRow(u"처리코드"_s, row);
    form->addRow(u"접수구분"_s, comboBox(print ? "CB_PACCP_NM" : "CB_QACCP_NM", 20));
    // radioBox returns the button group and hands its frame back through this pointer. The second
    // call overwrites it, so the first frame has to be in the form before that call.
    QGroupBox* box = nullptr;
    *sortItem = radioBox(screen, print ? "RG_SORTPITEM" : "RG_SORTITEM", u"정렬항목"_s,
                         {u"접수일자"_s, u"처리코드"_s, u"접수구분"_s}, 3, &box);
    form->addRow(box);
    *sortType = radioBox(screen, print ? "RG_SORTPTYPE" : "RG_SORTTYPE", u"정렬방법"_s,
                         {u"오름차순"_s, u"내림차순"_s}, 2, &box);
    form->addRow(box);
}

// Builds the page from the top down; the row model comes first because the grid is created on it.
// Nothing is queried here: the list stays empty until btnOkClick.
QWidget* TFWK2032_F::buildQueryPage() {
    m_ledgerRows = named(new ListModel(this), "QR_WK_INOUT1");
    auto* page = named(new QWidget, "TabSheet2");
    auto* outer = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(titlePanel("Panel4", u"작업 접수/처리등록 조회"_s));
    m_hoursTotal = named(new QLabel, "LB_REQ_DT");
    m_hoursTotal->setStyleSheet(u"font-weight: bold"_s);
    bar->addWidget(m_hoursTotal);
    bar->addStretch();
    auto* ok = toolButton("btnOk", u"확인"_s);
    connect(ok, &QToolButton::clicked, this, &TFWK2032_F::btnOkClick);
    m_excel = toolButton("BTN_EXCEL", u"엑셀"_s);
    // Export stays off until btnOkClick has loaded at least one row; clearLedger and a released
    // list switch it off again.
    m_excel->setEnabled(false);
    connect(m_excel, &QToolButton::clicked, this, &TFWK2032_F::BTN_EXCELClick);
    auto* close = toolButton("btnClose2", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &TFWK2032_F::BtnCLOSE1Click);
    for (QToolButton* b : {ok, m_excel, close})
        bar->addWidget(b);
    outer->addLayout(bar);

    auto* filters = named(new QWidget, "Panel_Query");
    auto* form = new QFormLayout(filters);
    // Index 0 of m_sortItem and m_sortType belongs to the query page and index 1 to the approval
    // page; ledgerStatement picks by the same numbers.
    addConditions(this, form, false, &m_sortItem[0], &m_sortType[0]);
    auto* counts = new QHBoxLayout;
    counts->addWidget(named(new QLabel(u"처리구분 : "_s), "Label1"));
    m_sum = named(new QLabel, "LB_SUM");
    m_comp = named(new QLabel, "LB_Comp");
    m_unfi = named(new QLabel, "LB_Unfi");
    for (QLabel* l : {m_sum, m_comp, m_unfi})
        counts->addWidget(l);
    counts->addStretch();
    form->addRow(counts);

    m_ledgerGrid = NewShownList(u"StringGrid1"_s, m_ledgerRows, titles(ledgerColumns(), u"접수"_s), QList<int>(13, 94),
                                palette().color(QPalette::Button));
    QGroupBox* alignBox = ShownAlignmentChoice(m_ledgerGrid, &m_align);
    form->addRow(alignBox);
    // A ledger let go when the connection closed (a backup, a restore): its counts, hours and
    // export go with it.
    connect(m_ledgerGrid->list(), &ShownListModel::released, this, [this] {
        // The same resets as in clearLedger, but without touching the row model, whose list has
        // already been let go. A label added to one place belongs in the other.
        for (QLabel* l : {m_hoursTotal, m_sum, m_comp, m_unfi})
            l->clear();
        m_excel->setEnabled(false);
    });

    auto* body = new QHBoxLayout;
    body->addWidget(scrolled(filters), 1);
    body->addWidget(m_ledgerGrid, 3);
    outer->addLayout(body, 1);
    // Runs after addConditions because the fields become children of this panel through its
    // layout. The children are collected once, so an input added later would go without the
    // screen's event filter.
    for (QWidget* w : filters->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
    return page;
}

// Places the print conditions inside the approval page itself, so the record with its stamps and
// the print that carries them are handled together.
QWidget* TFWK2032_F::buildApprovalPage() {
    auto* page = named(new QWidget, "TabSheet3");
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    m_approval = new ApprovalPage(Approval::WorkLedger(), this, page);
    outer->addWidget(m_approval);

    auto* group = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    group->setToolTip(u" 코드나 유형을 입력하지않고 인쇄나 미리보기를 선택하면 전체자로가 인쇄됩니다."_s);
    auto* form = new QFormLayout(group);
    addConditions(this, form, true, &m_sortItem[1], &m_sortType[1]);
    auto* code = named(new QLineEdit, "ED_WK_Code");
    form->addRow(u"결재코드"_s, code);
    auto* buttons = printButtons(this, [this](bool preview) { BtnPRINT1Click(preview); },
                                 [this] { BtnSETUP1Click(); }, [this] { BtnCLOSE1Click(); });
    form->addRow(buttons);
    // A Qt widget holds one layout at a time, so conditions() has to be a widget without a layout
    // when this line runs.
    auto* v = new QVBoxLayout(m_approval->conditions());
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(scrolled(group));
    for (QWidget* w : group->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
    return page;
}

// Both department buttons open the same lookup; the number passed is the only difference between
// this call and the one in SP_PPART_CDClick.
void TFWK2032_F::SP_QPART_CDClick() {
    LookupDialog::open(u"TPART_CD_F"_s, 3);
}

void TFWK2032_F::SP_PPART_CDClick() {
    LookupDialog::open(u"TPART_CD_F"_s, 4);
}

// Builds the ledger query for either page, with the values in binds in the order of the question
// marks. With a department typed, no category, and the second sort item descending, the text is
// the select, the two date limits, the PART_CD condition and " ORDER BY A.PART_CD DESC". A period
// with an invalid date gets a message and the focus on its start, and leaves sql and binds as they
// were.
bool TFWK2032_F::ledgerStatement(bool print, QString* sql, QVariantList* binds) {
    auto* from = qobject_cast<MaskEdit*>(field(this, print ? "ME_PACCP_DATE1" : "ME_QACCP_DATE1"));
    auto* to = qobject_cast<MaskEdit*>(field(this, print ? "ME_PACCP_DATE2" : "ME_QACCP_DATE2"));
    const QDate start = from->date();
    const QDate end = to->date();
    if (!start.isValid() || !end.isValid()) {
        QApplication::beep();
        Dialogs::message(print ? u"작업 접수/처리 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s
                               : u"작업접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s,
                         u"알림"_s, Dialogs::Icon::Information);
        from->setFocus();
        return false;
    }
    *sql = ledgerSelect() + u" AND A.ACCP_DATE >= ? AND A.ACCP_DATE <= ?"_s;
    *binds = {start, end};
    // The department and the category match any value that contains them.
    const QString part = InputText::of(field(this, print ? "ED_PPART_CD" : "ED_QPART_CD"));
    // Empty inputs add no condition at all, so a blank form lists the whole period.
    const QString category = InputText::of(field(this, print ? "CB_PACCP_NM" : "CB_QACCP_NM"));
    if (!part.isEmpty()) {
        *sql += u" AND "_s + LikeCondition(u"A.PART_CD"_s, u"%"_s + part + u"%"_s, binds);
    }
    // Leaving the condition out differs from matching "%%": LIKE is not true for NULL, so orders
    // without an ACCP_NM appear only while the category is blank.
    if (!category.isEmpty()) {
        *sql += u" AND "_s + LikeCondition(u"A.ACCP_NM"_s, u"%"_s + category + u"%"_s, binds);
    }
    // The entries stand in the order of the radio buttons made in addConditions. The qBound below
    // keeps the index inside the array; with no button checked, checkedId is -1 and becomes 0.
    static const QString orders[3] = {u" ORDER BY A.ACCP_DATE, A.ACCP_SEQ"_s, u" ORDER BY A.PART_CD"_s,
                                      u" ORDER BY A.ACCP_NM"_s};
    const int tab = print ? 1 : 0;
    *sql += orders[qBound(0, m_sortItem[tab]->checkedId(), 2)] +
            (m_sortType[tab]->checkedId() == 1 ? u" DESC"_s : u" ASC"_s);
    return true;
}

// Empties the rows together with everything worked out from them, so that no count or total
// outlives its list.
void TFWK2032_F::clearLedger() {
    m_ledgerRows->clear();
    for (QLabel* l : {m_hoursTotal, m_sum, m_comp, m_unfi})
        l->clear();
    m_excel->setEnabled(false);
}

// Loads the ledger in a fixed order: check the period, copy the conditions to the print page,
// clear, query, show the rows, pick the approval record, count, save the stamps. A refused period
// returns before clearLedger, so the rows already listed stay.
void TFWK2032_F::btnOkClick() {
    m_hoursTotal->clear();
    QString sql;
    QVariantList binds;
    if (!ledgerStatement(false, &sql, &binds))
        return;
    // The query's conditions become the print's.
    ApprovalLoadFlag = 1;
    m_approval->ApprovalLoadFlag = 1;
    const QString from = InputText::of(field(this, "ME_QACCP_DATE1"));
    const QString to = InputText::of(field(this, "ME_QACCP_DATE2"));
    const QString part = InputText::of(field(this, "ED_QPART_CD"));
    const QString category = InputText::of(field(this, "CB_QACCP_NM"));
    // Ten characters are the length of a yyyy-MM-dd text. The period, department and category are
    // copied; the sort is not, so the print page keeps its own choice.
    InputText::set(field(this, "ME_PACCP_DATE1"), from.left(10));
    InputText::set(field(this, "ME_PACCP_DATE2"), to.left(10));
    InputText::set(field(this, "ED_PPART_CD"), part);
    InputText::set(field(this, "CB_PACCP_NM"), category);

    // Cleared before the query, so a failed or empty one leaves blank labels and a disabled
    // export; both outcomes take the same way out below.
    clearLedger();
    if (!OpenListModel(m_ledgerRows, sql, binds, titles(ledgerColumns(), u"접수"_s)) ||
        m_ledgerRows->rowCount() == 0) {
        // Nothing of another ledger stays: no stamps on the page, none in the files.
        m_approval->ClearApprovalImages();
        Sp_ImgSaveClick();
        return;
    }
    // The select begins with A.*, so a field's position depends on the table's own columns. The
    // positions are therefore looked up by name after the query has run.
    QList<ShownColumn> columns;
    for (const Shown& c : ledgerColumns())
        columns << ShownColumn{columnOf(m_ledgerRows, c.column), {}, {}};
    // Changes only the shown text; the model keeps the number, which the total below reads. A null
    // value converts to 0 and would read "0.00".
    columns[HoursColumn].text = [](const QVariant& v) { return hoursText(v.toDouble()); };
    ShownListModel* shown = m_ledgerGrid->list();
    shown->setColumns(columns);
    shown->setAlignmentChoice(m_align->checkedId());
    // The hours are totalled as the rows are read, the rest of a long ledger beside the window.
    const int hours = columns.at(HoursColumn).field;
    // Both callbacks share this total, and the walk may go on after btnOkClick has returned, when
    // a plain local variable would no longer exist. The label is written by the second callback,
    // not row by row.
    auto total = std::make_shared<double>(0);
    shown->walkRows([this, total, hours](int r) { *total += m_ledgerRows->index(r, hours).data().toDouble(); },
                    [this, total] { m_hoursTotal->setText(u"소요시간 : "_s + hoursText(*total) + u" 시간"_s); });

    // The ledger's approval record, when there is one; else no stamps.
    m_approval->setArvChoice(0);
    // The list is renewed before a row is selected in it, and the old stamps are cleared in
    // between, so a ledger without a record does not keep those of the previous one.
    m_approval->MakeApprovalCode(); // the list as it is now
    m_approval->ClearApprovalImages();
    // The record's code is made from the start day and the department text. The end day and the
    // category do not enter it, so ledgers that differ only in those share one record.
    m_approval->SelectApprovalListRow(
        Approval::MakeApprovalCode(Approval::WorkLedger(), from.left(10), part));

    // Called after clearLedger has blanked the count labels; if the count query fails they stay
    // blank while the list remains.
    showCounts(from, to, part, category);
    // Saved after the selection above, so that the files follow the stamps now on the page.
    Sp_ImgSaveClick();
    m_excel->setEnabled(true);
}

// The counts come from the orders alone: orders the list leaves out are counted too.
void TFWK2032_F::showCounts(const QString& from, const QString& to, const QString& part, const QString& category) {
    // An order in any other state, or with a NULL PROC_NM, adds to COUNT(*) alone. Five orders
    // with three completed and one pending give 3, 1 and 5. Without matching orders both sums are
    // NULL, which toInt turns into 0.
    QString sql = u"SELECT SUM(CASE WHEN PROC_NM = '완료' THEN 1 ELSE 0 END), "
                  "SUM(CASE WHEN PROC_NM = '미처리' THEN 1 ELSE 0 END), COUNT(*) "
                  "FROM TF_WK_INOUT WHERE ACCP_DATE BETWEEN ? AND ?"_s;
    // Reads the texts in exactly this format; btnOkClick gets here only after ledgerStatement has
    // accepted both dates.
    QVariantList binds{QDate::fromString(from, u"yyyy-MM-dd"_s), QDate::fromString(to, u"yyyy-MM-dd"_s)};
    if (!part.isEmpty()) {
        // The same containing match as in ledgerStatement, without the table alias. The two have
        // to change together, or the counts would answer another question than the list.
        sql += u" AND "_s + LikeCondition(u"PART_CD"_s, u"%"_s + part + u"%"_s, &binds);
    }
    if (!category.isEmpty()) {
        sql += u" AND "_s + LikeCondition(u"ACCP_NM"_s, u"%"_s + category + u"%"_s, &binds);
    }
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds) || !q.next())
        return;
    // The select returns completed, pending, total, in that order; the total is shown first, hence
    // index 2 here.
    m_sum->setText(u"접수건수 "_s + QString::number(q.value(2).toInt()) + u" 건"_s);
    m_comp->setText(u"완료 "_s + QString::number(q.value(0).toInt()) + u" 건"_s);
    m_unfi->setText(u"미처리 "_s + QString::number(q.value(1).toInt()) + u" 건"_s);
}

bool TFWK2032_F::Sp_ImgSaveClick() {
    return m_approval->Sp_ImgSaveClick();
}

// Describes the sheet in a FillDescription: headings, rows, then the finishing steps. The hours
// heading copies the label that the row walk fills at its end, which is why an unfinished walk
// cannot be exported.
void TFWK2032_F::BTN_EXCELClick() {
    // The form takes the ledger's hours: the ledger read whole first.
    if (!m_ledgerGrid->list()->settle())
        return;
    const QString from = InputText::of(field(this, "ME_QACCP_DATE1"));
    const QString to = InputText::of(field(this, "ME_QACCP_DATE2"));
    FillDescription d;
    d.owner = this;
    d.excelButton = m_excel;
    d.workFolder = u"Injang"_s;
    d.stem = u"작업접수처리대장"_s;
    ApprovalBlock approval;
    approval.titleCode = u"TIT-4"_s;
    approval.titleRow = 2;
    approval.firstCol = 12;
    d.approval = approval;
    // Each entry begins with its sheet row and column, counted from 1. The title takes year and
    // month from the start date, so a period running over several months is named after its first.
    d.headings = {
        {2, 1, from.left(4) + u"년도 "_s + from.mid(5, 2) + u"월 작업 접수/처리 대장"_s, 24},
        {4, 1, u"조회기간 : "_s + from + u" ~ "_s + to, 12},
        {4, 6, u"처리부서 : "_s + findChild<QLabel*>(u"ST_QPART_NM"_s)->text(), 12},
        {5, 1, u"접수구분 : "_s + InputText::of(field(this, "CB_QACCP_NM")), 12},
        {4, 13, u"조회일자 : "_s + today(), 12},
        {5, 6, u"처리구분 : ["_s + m_sum->text() + u"] ["_s + m_comp->text() + u"] ["_s + m_unfi->text() + u"]"_s, 12},
        {5, 13, m_hoursTotal->text(), 12}};
    d.grid = m_ledgerGrid->model();
    d.dataStartRow = 7;
    // A to I as the grid, J:K the note, L:N the end, O the hours, P the state.
    for (int c = 0; c <= 9; ++c)
        d.columns << QPair<int, int>{c, c + 1};
    // Pairs of grid column, from 0, and sheet column, from 1. Sheet columns 11, 13 and 14 get no
    // value because they are merged into their left neighbours below.
    d.columns << QPair<int, int>{10, 12} << QPair<int, int>{11, 15} << QPair<int, int>{12, 16};
    d.textColumns = {1, 4, 8, 10};
    d.kinds.insert(0, CellKind::Date); // the day received
    // Data begins on row 7, so the last row is the row count plus 6: three orders fill rows 7 to
    // 9.
    const int last = m_ledgerGrid->model()->rowCount() + 6;
    auto step = [](int row1, int col1, int row2, int col2) {
        Excel::TemplateFormat f;
        f.range = {row1, col1, row2, col2};
        return f;
    };
    // The note over J:K and the end over L:N, from the headings down.
    for (int n = 6; n <= last; ++n) {
        // One merge per row and block, so each order keeps its own cells; three orders plus the
        // heading row make eight merges. The values sit in columns 10 and 12, the left cells,
        // whose content survives a merge in Excel.
        for (const auto& [c1, c2] : {std::pair{10, 11}, std::pair{12, 14}}) {
            Excel::TemplateFormat merge = step(n, c1, n, c2);
            merge.merge = true;
            d.finishing << FinishStep{merge};
        }
    }
    d.finishing << FramedListFinishing(6, 16);
    FillExcelTemplate(d);
}

// Prints, previews or writes a PDF from the approval page's conditions. It returns false for a bad
// period, a failed query or an empty result. The rows go into the model behind the processed list
// of the input page; the select keeps the order's own columns, so loadOrder can still work from a
// row there.
bool TFWK2032_F::BtnPRINT1Click(bool preview, const QString& pdfPath) {
    QString sql;
    QVariantList binds;
    if (!ledgerStatement(true, &sql, &binds))
        return false;
    // The processed list shows the printed rows.
    if (!OpenListModel(m_processed, sql, binds, titles(ledgerColumns(), u"접수"_s)) || m_processed->rowCount() == 0)
        return false;
    ListSpec spec;
    spec.title = u"작업 접수/처리대장"_s;
    spec.landscape = true;
    spec.conditions << u"작업접수일자: "_s + InputText::of(field(this, "ME_PACCP_DATE1")) + u"부터 "_s +
                           InputText::of(field(this, "ME_PACCP_DATE2")) + u" 까지"_s;
    const QString department = findChild<QLabel*>(u"ST_PPART_NM"_s)->text().trimmed();
    if (!department.isEmpty())
        spec.conditions << u"처리부서: "_s + department;
    const QString category = InputText::of(field(this, "CB_PACCP_NM"));
    if (!category.isEmpty())
        spec.conditions << u"접수구분: "_s + category;
    // The three arrays are read by the same index: heading, field and width of one printed column.
    // A change to one needs the same change in the others, in the loop's limit and in the index
    // tests for alignment and number format.
    static const char* const heads[13] = {"접수일자", "접수시간", "접수부서", "접수구분", "담당자",
                                          "접수내용", "처리부서", "공종명",   "처리자",   "처리내용",
                                          "완료일시", "소요시간", "처리구분"};
    static const char* const detail[13] = {"ACCP_DATE", "ACCP_DT",  "RPI_NM",    "ACCP_NM", "USER_ID",
                                           "ACCP_MEMO", "PART_NM",  "EQJOB_TY",  "PROC_ID", "PROC_MEMO",
                                           "END_DT",    "REQ_DT",   "PROC_NM"};
    static const int widths[13] = {10, 5, 10, 8, 7, 22, 10, 9, 7, 22, 14, 7, 8};
    // Counted from the printed rows, unlike showCounts, so the totals agree with the lines above
    // them. A row in neither state is part of the row count only.
    int done = 0, pending = 0;
    double hours = 0;
    const int state = columnOf(m_processed, "PROC_NM");
    const int req = columnOf(m_processed, "REQ_DT");
    for (int r = 0; r < m_processed->rowCount(); ++r) {
        const QString s = m_processed->index(r, state).data().toString();
        done += s == QString::fromUtf8(Completed);
        pending += s == QString::fromUtf8(Pending);
        hours += m_processed->index(r, req).data().toDouble();
    }
    for (int c = 0; c < 13; ++c) {
        // The date, the time, the hours and the state are set to the right. Column 11, the hours,
        // also gets the number format, which writes 1234.5 as 1,234.50 just like hoursText in the
        // summary.
        const bool right = c == 0 || c == 1 || c == 11 || c == 12;
        spec.columns << ListColumn{QString::fromUtf8(heads[c]), columnOf(m_processed, detail[c]), widths[c],
                                   right ? Qt::AlignRight : Qt::AlignLeft, c == 11 ? u"#,##0.00"_s : QString()};
    }
    spec.summaryTexts = {u"전체합계"_s,
                         u"접수건수 : "_s + QString::number(m_processed->rowCount()) + u" 건"_s,
                         u"처리건수 : "_s + QString::number(done) + u" 건"_s,
                         u"미처리건수 : "_s + QString::number(pending) + u" 건"_s,
                         u"소요시간 : "_s + hoursText(hours) + u" 시간"_s};
    spec.pageNumberText = u"Page: %1/%2"_s;
    // A file path wins over the preview flag: with a path the result is a PDF even when preview is
    // true.
    const ListOutputMode mode =
        !pdfPath.isEmpty() ? ListOutputMode::Pdf : preview ? ListOutputMode::Preview : ListOutputMode::Print;
    Report::Document doc = ListReportDocument(spec, CompanyName(), QDateTime::currentDateTime());
    // Uses the same title code as the Excel form, so both outputs take their approval titles from
    // one entry. The box has to be in the document before layout is called on it.
    AddApprovalBox(doc, Approval::ReadTitles(u"TIT-4"_s), m_approval);
    return OutputReport(doc.layout(Report::ModelSource(m_processed)), mode, pdfPath);
}

void TFWK2032_F::BtnSETUP1Click() {
    QPrinter printer;
    Dialogs::printSetup(&printer);
}
