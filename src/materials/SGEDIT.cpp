/*
 * Records the materials used on a work order as lines of TF_RESEPM, found by reception date, order
 * number and the kind "W". Each showing copies the order from the work-order source into the
 * header edits, and their change signals do the rest: names are looked up, the save button is set
 * and, in an edit mode, a complete date loads the stored lines. The shared line screen saves and
 * deletes through the scope, values and statements given here, and posting turns a line into an
 * issue.
 */
#include "materials/SGEDIT.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/WorkOrderHandOver.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "workstats/StatScreenParts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QPrinter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

// The work-order lines of the table; the diary's lines share it under the kind "D".
const QString WorkLines = u"W"_s;

// Columns count from 0, which puts 수량 at 5 and 사용내역 at 6; lineValues and posting read the cells by
// these positions. Kept static because screenDecl stores its address.
const LineScreenDecl& usageDecl() {
    static const LineScreenDecl d = [] {
        LineScreenDecl l;
        l.grid.columns = {{u"순번"_s, 40, false},     {u"자재코드"_s, 100, true}, {u"품명"_s, 160, false},
                          {u"규격"_s, 160, false},    {u"단위"_s, 50, false},     {u"수량"_s, 60, true},
                          {u"사용내역"_s, 150, true}, {u"처리"_s, 40, true}};
        l.grid.quantityColumn = 5;
        l.grid.numbering = LineNumbering::Sequential;
        // Three scope columns identify an order's lines, and RES_SEQ numbers them within it.
        // PART_CD and EQJOB_CD are header values repeated on each line, which lets LoadDayRows
        // restore the header from a line.
        l.table = {u"TF_RESEPM"_s,
                   {u"ACCP_DATE"_s, u"ACCP_SEQ"_s, u"RES_KIND"_s},
                   u"RES_SEQ"_s,
                   {u"RES_CODE"_s, u"RES_NM"_s, u"RES_SPEC"_s, u"UNIT"_s, u"RES_QTY"_s, u"RES_EPM"_s, u"PART_CD"_s,
                    u"EQJOB_CD"_s, u"ETC_USE"_s}};
        l.lineFields = {u"RES_SEQ"_s, u"RES_CODE"_s, u"RES_NM"_s, u"RES_SPEC"_s,
                        u"UNIT"_s,    u"RES_QTY"_s,  u"RES_EPM"_s, u"ETC_USE"_s};
        l.dateCheckText = u"접수일자를 정확하게 지정후 작업하세요..."_s;
        l.postTitle = u"자재출고설정"_s;
        l.postChoices = {u"출고취소"_s, u"출고정리"_s, u"삭제정리"_s};
        l.postLabels = {QString(), u" 출고"_s, u" 삭제"_s};
        l.postQuestion = u" 선택된 소모 자재를 출고정리 하시겠습니까?\n 출고정리 예(Y) 출고취소 아니오(N) 버튼 선택"_s;
        l.postCaption = u"출고 정리확인"_s;
        l.removeQuestion = u" 선택된 출고 자재를 삭재정리 하시겠습니까?\n 삭제정리 예(Y) 삭제취소 아니오(N) 버튼 선택"_s;
        l.menuCaption = u"아이템 선택하기"_s;
        l.finderCodeLabel = u"코  드"_s;
        l.finderNameLabel = u"품  명"_s;
        l.codeTable = u"TF_RSU_ITEM"_s;
        l.codeKey = u"ITEM_CD"_s;
        l.codeLabel = u"자재코드"_s;
        return l;
    }();
    return d;
}

// The two tabs list their sort choices in different orders: the second is 창고코드 on the query tab
// but 자재코드 on the print tab. Code that turns a checked button into a sort column must therefore
// know which tab it serves.
const MaterialLineDecl& screenDecl() {
    static const MaterialLineDecl d{
        &usageDecl(),
        u"자재사용내역 등록 프로그램"_s,
        u"자재사용내역 등록"_s,
        {u"추가"_s, u"확인"_s, u"삭제"_s},
        {"TabSheet2",
         u"자재 사용내역 조회"_s,
         {"ME_QACCP_DATE1", "ME_QACCP_DATE2"},
         u"접수일자"_s,
         {{"ED_QRES_CODE", "SP_RES_CODE", "Lb_QRES_NM", u"자재코드"_s},
          {"ED_QPART_CD", "SP_QPart_Cd", "Lb_QPART_NM", u"처리부서"_s}},
         "RG_SORTITEM",
         {u"접수일자"_s, u"창고코드"_s, u"자재코드"_s, u"부서코드"_s},
         "RG_SORTTYPE"},
        {"TabSheet3",
         u"자재 사용내역 인쇄"_s,
         {"ME_PACCP_DATE1", "ME_PACCP_DATE2"},
         u"접수일자"_s,
         {{"ED_PRES_CODE", "SP_PRES_CODE", "Lb_PRES_NM", u"자재코드"_s},
          {"ED_PPART_CD", "SP_PPART_CD", "Lb_PPART_NM", u"처리부서"_s}},
         "RG_SORTPITEM",
         {u"접수일자"_s, u"자재코드"_s, u"창고코드"_s, u"부서코드"_s},
         "RG_SORTPTYPE"},
        {{u"TITEM_CD_F"_s, 18}, {u"TPART_CD_F"_s, 12}},
        {{u"TITEM_CD_F"_s, 21}, {u"TPART_CD_F"_s, 17}},
        {u"접수일자"_s, u"순번"_s, u"자재코드"_s, u"품명"_s, u"규격"_s, u"단위"_s, u"수량"_s, u"사용내역"_s, u"비고"_s},
        "QR_RESEPM1",
        u"예방정비 접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s};
    return d;
}

// Closing only hides this window, so the same object is shown again with whatever it still holds.
// That is why closeEvent empties the list and showEvent fills the header anew.
const Screens::Registrar<TSGEDIT_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

} // namespace

TSGEDIT_F::TSGEDIT_F() : MaterialLineScreen(screenDecl()) {
    m_listGrid = new QTableView;
    m_listGrid->setObjectName(u"DBGrid1"_s);
    m_listGrid->setModel(m_list);
    Look::setupGrid(m_listGrid, {6});
    m_query.outer->addWidget(m_listGrid, 1);
    setPages(buildHeader());
    m_keyInputs = {m_date, m_seq, m_part, m_eqjob, m_usage};
    m_keyFocus = m_seq;
    for (QWidget* w : std::as_const(m_keyInputs))
        w->installEventFilter(this);
    m_status = new QStatusBar;
    m_status->setObjectName(u"SB_MESSAGE"_s);
    m_status->addWidget(new QLabel(u"도움말 ☞"_s));
    layout()->addWidget(m_status);
    // Runs after all the controls are built, since it gives those without a status tip their tool
    // tip's text; event shows these tips in the bar made above.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->statusTip().isEmpty())
            w->setStatusTip(w->toolTip());

    // Every header and filter edit runs the change handling, typed or set by code.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this, e] { ME_ACCP_DATEChange(e); });

    // FormCreate.
    resize(1000, 640);
    m_pages->setCurrentIndex(0);
    EditMode = 0;
    ClearInputs();
    m_clearing = true;
    for (QLineEdit* e : {m_seq, m_part, m_eqjob, m_usage})
        e->clear();
    m_clearing = false;
    m_date->setFocus();
}

TSGEDIT_F::~TSGEDIT_F() = default;

QWidget* TSGEDIT_F::buildHeader() {
    auto* header = panel("Panel2");
    auto* form = new QGridLayout(header);
    m_date = StatParts::dateEdit("ME_ACCP_DATE");
    m_seq = codeEdit("ED_ACCP_SEQ", 10);
    m_part = codeEdit("ED_PART_CD", 20);
    m_eqjob = codeEdit("ED_EQJOB_CD", 20);
    m_usage = named(new QLineEdit, "ED_RES_EPM");
    // Read-only for the user alone; showEvent and LoadDayRows still fill it with setText.
    m_usage->setReadOnly(true);
    m_partName = named(new QLabel, "ST_PART_NM");
    m_eqjobName = named(new QLabel, "LB_EQJOB_TY");
    const auto pair = [](QWidget* code, QWidget* name) {
        auto* row = new QHBoxLayout;
        row->addWidget(code);
        row->addWidget(name, 1);
        return row;
    };
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(button("Sp_ACCP_DATE", u"…"_s, u"작성일자 검색"_s, this, &TSGEDIT_F::Sp_ACCP_DATEClick));
    dateRow->addWidget(new QLabel(u"순번"_s));
    dateRow->addWidget(m_seq);
    dateRow->addStretch();
    const QList<QPair<QString, QLayout*>> rows{
        {u"접수일자"_s, dateRow},
        {u"처리코드"_s, pair(m_part, m_partName)},
        {u"공종코드"_s, pair(m_eqjob, m_eqjobName)}};
    for (int r = 0; r < rows.size(); ++r) {
        form->addWidget(new QLabel(rows[r].first), r, 0);
        form->addLayout(rows[r].second, r, 1);
    }
    form->addWidget(new QLabel(u"사용내역"_s), 3, 0);
    form->addWidget(m_usage, 3, 1);
    QGroupBox* box = nullptr;
    m_ssk = radioBox(this, "RG_SSK", u"확인"_s, {u"순번"_s, u"전체"_s}, &box);
    form->addWidget(box, 0, 2, 4, 1);
    return header;
}

// Needs an edit mode, a date text and a work type. The change handler calls it, and so does
// LoadDayRows after clearing edits with the handler muted.
void TSGEDIT_F::updateSave() {
    saveButton()->setEnabled(EditMode != 0 && !m_date->maskText().trimmed().isEmpty() &&
                             !m_eqjob->text().trimmed().isEmpty());
}

// Only the date loads lines. A change of ED_ACCP_SEQ or ED_RES_EPM merely refreshes the save
// button, as neither matches a branch below, so code that sets both number and date must set the
// number first.
void TSGEDIT_F::ME_ACCP_DATEChange(QObject* sender) {
    if (m_clearing)
        return;
    updateSave();
    const auto name = [](const QString& table, const QString& key, const QLineEdit* code, const QString& field) {
        return LookupValue(table, 1, {{SqlText, key, code->text().trimmed()}}, field);
    };
    if (sender == m_date) {
        if (m_date->maskText().trimmed().size() == 10) {
            // A date that is no day is refused; the day put in its place keeps the typed lines.
            if (m_date->startsNewDay())
                ClearInputs();
            LoadDayRows();
        }
    } else if (sender == m_part) {
        m_partName->setText(name(u"TF_PART"_s, u"PART_CD"_s, m_part, u"PART_NM"_s));
    } else if (sender == m_eqjob) {
        m_eqjobName->setText(name(u"TF_EQUIP_JOB"_s, u"EQJOB_CD"_s, m_eqjob, u"EQJOB_TY"_s));
    } else {
        for (const PeriodTab* t : {&m_query, &m_print}) {
            if (sender == t->codes.at(0))
                t->names.at(0)->setText(name(u"TF_RESEPM"_s, u"RES_CODE"_s, t->codes.at(0), u"RES_NM"_s));
            else if (sender == t->codes.at(1))
                t->names.at(1)->setText(name(u"TF_PART"_s, u"PART_CD"_s, t->codes.at(1), u"PART_NM"_s));
        }
    }
}

// Shows the stored lines of the date, for the header's number or, with 전체 checked, for all its
// orders. Without an edit mode it does nothing, so filling the header then loads no lines.
void TSGEDIT_F::LoadDayRows() {
    if (EditMode == 0)
        return;
    const QDate day = m_date->date();
    if (!day.isValid()) {
        m_date->refuseWrongDate(u"접수일자가 잘못입력 되었습니다."_s, QString());
        return;
    }
    const bool all = m_ssk->checkedId() == 1;
    QString sql = u"SELECT * FROM TF_RESEPM WHERE ACCP_DATE = ? AND RES_KIND = ?"_s;
    QVariantList binds{day, WorkLines};
    // Lines of several orders have no common header, so its edits are emptied. The handler is
    // muted meanwhile, hence the explicit updateSave, which turns saving off because the work type
    // is now blank.
    if (all) {
        m_clearing = true;
        for (QLineEdit* e : {m_seq, m_part, m_eqjob, m_usage})
            e->clear();
        m_clearing = false;
        updateSave();
    } else {
        sql += u" AND ACCP_SEQ = ?"_s;
        binds << WholeOr(m_seq->text(), -1);
    }
    sql += u" ORDER BY ACCP_DATE, ACCP_SEQ, RES_SEQ"_s;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return;
    const QList<QSqlRecord> lines = showLines(q);
    if (!lines.isEmpty() && !all) {
        // The header shows the owner's values as its last line holds them.
        const QSqlRecord& last = lines.last();
        // These three run the change handler, which looks up the names and sets the save button
        // again. None of them is the date, so the lines are not loaded a second time.
        m_usage->setText(last.value(u"RES_EPM"_s).toString());
        m_part->setText(last.value(u"PART_CD"_s).toString());
        m_eqjob->setText(last.value(u"EQJOB_CD"_s).toString());
    }
}

// In the order of the declared scope columns; loadOwnerLines and deleteStatement bind the list as
// it stands, so their conditions must keep that order. A missing number becomes -1.
QVariantList TSGEDIT_F::lineScope() const {
    return {m_date->date(), WholeOr(m_seq->text(), -1), WorkLines};
}

QVariantList TSGEDIT_F::lineValues(int row) const {
    const LineGrid* g = grid();
    return {g->cell(row, 1).trimmed(), g->cell(row, 2).trimmed(), g->cell(row, 3).trimmed(),
            g->cell(row, 4).trimmed(), g->quantity(row),          g->cell(row, 6).trimmed(),
            m_part->text().trimmed(),  m_eqjob->text().trimmed(), g->cell(row, 7).trimmed()};
}

QString TSGEDIT_F::ownerNumberText() const { return m_seq->text(); }

// RES_KIND is needed in the condition because the diary keeps its lines in the same table: without
// it, a diary line with the same date and numbers would be deleted too.
QString TSGEDIT_F::deleteStatement(QVariantList* binds, int row) const {
    *binds = lineScope() << WholeOr(grid()->cell(row, 0), -1);
    return u"DELETE FROM TF_RESEPM WHERE ACCP_DATE = ? AND ACCP_SEQ = ? AND RES_KIND = ? AND RES_SEQ = ?"_s;
}

// Reads one order's lines whatever the mode and, unlike LoadDayRows, leaves the header as it is.
// True means that lines were found.
bool TSGEDIT_F::loadOwnerLines() {
    grid()->clearCells();
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, u"SELECT * FROM TF_RESEPM WHERE ACCP_DATE = ? AND ACCP_SEQ = ? AND RES_KIND = ? "
                          "ORDER BY RES_SEQ"_s,
                       lineScope()))
        return false;
    return !showLines(q).isEmpty();
}

// Hands one line to the issue form by control name. The header has no supplier, so a fixed code is
// passed, and the memo is the line's own 사용내역 text.
MovementPosting TSGEDIT_F::posting(int row) const {
    const LineGrid* g = grid();
    return {u"TFRM4022_F"_s,
            false,
            {{u"ME_OUT_DATE"_s, m_date->maskText()}, {u"Ed_Cust_cd"_s, u"CUST-1"_s}, {u"ED_ITEM_Cd"_s, g->cell(row, 1)}},
            {{u"ED_OUT_QTY"_s, g->quantity(row)},
             {u"ED_OUT_MEMO"_s, g->cell(row, 6)},
             {u"ST_CHN_DT"_s, changeTime()->text()},
             {u"ST_CHN_ID"_s, changeOperator()->text()}}};
}

void TSGEDIT_F::bringBack() {
    if (WorkOrderSource* source = WorkOrderSource::open())
        source->SGEDIT_INClick();
    else
        Screens::showOrCreate(u"TSGEDIT_F"_s);
}

void TSGEDIT_F::showEvent(QShowEvent* e) {
    LineScreen::showEvent(e);
    // Each showing takes the processing screen's work order afresh, as if typed.
    if (const WorkOrderSource* source = WorkOrderSource::open()) {
        // The order of the calls counts. The number goes in before the date, because a complete
        // date loads lines by that number. The department, work type and note follow, because the
        // date's handler may clear inputs or fill these edits from stored lines, and the order's
        // own values are to stand last.
        const LoadedWorkOrder o = source->loadedOrder();
        m_seq->setText(o.seq);
        m_date->setMaskText(o.date);
        m_part->setText(o.partCode);
        m_eqjob->setText(o.workType);
        m_usage->setText(o.note);
    }
}

// The hidden window lives on, so the query rows are dropped here and the next showing starts with
// an empty list.
void TSGEDIT_F::closeEvent(QCloseEvent* e) {
    m_list->clear();
    LineScreen::closeEvent(e);
}

void TSGEDIT_F::BtnCLOSE1Click() {
    grid()->cutToOneRow();
    close();
}

// Qt sends a status tip as the pointer enters a control and an empty one as it leaves, so
// showMessage both shows and removes the hint.
bool TSGEDIT_F::event(QEvent* e) {
    // The hints of the screen's controls show in its own status bar.
    if (e->type() == QEvent::StatusTip && m_status) {
        m_status->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
        // Reported as handled, so the tip is not passed on to a parent window.
        return true;
    }
    return LineScreen::event(e);
}

void TSGEDIT_F::Sp_ACCP_DATEClick() { LookupDialog::open(u"TACCP_DATE_F"_s, 0); }
