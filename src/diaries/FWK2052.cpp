// The weekly work report's pages "입력" and "조회": modes, the one change handler of the inputs
// (the code cut into year, month and week, the report found by the code typed so far), the save
// and the query.
#include "common/base/ListModel.h"
#include "common/base/CodeInputs.h"
#include "diaries/DiaryParts.h"
#include "diaries/FWK2052.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/GridModel.h"
#include "common/base/InputText.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"
#include "workorders/WorkOrderParts.h"
#include "core/LikeFilter.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

// Runs the entry and query pages of the weekly report around a single code field. The inputs feed
// ED_BES_CDChange, which sets the save button, finds the row for the code, loads it and cuts year,
// month and week out of the code. The two input tables in Weekly drive connecting, loading and
// writing, so screen and database stay in step. While code fills or clears the inputs, m_quiet is
// above 0 and the handler returns at once. A mode has to be chosen before a save, and a successful
// save clears the inputs and reloads the list.
const Screens::Registrar<TFWK2052_F> registrar;

const QString ModeFirst = u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s;
const QString Table = u"TF_DTSE_RP"_s;
const QString OrderedList = u" SELECT * FROM TF_DTSE_RP ORDER BY BES_CD"_s;


} // namespace

namespace Weekly {

// Each entry joins a control name, a column and a title; connecting, loading, the INSERT and the
// UPDATE loop over it. A new entry needs a control of that name and a column in the table, and its
// position also sets its place among the list titles.
const QList<Input>& periodInputs() {
    static const QList<Input> l{{"ED_AU_MT_ST", "AU_MT_ST", u"실적월시작"_s},   {"ED_AU_DAY_ST", "AU_DAY_ST", u"실적일시작"_s},
                                {"ED_AU_MT_END", "AU_MT_END", u"실적월끝"_s},    {"ED_AU_DAY_END", "AU_DAY_END", u"실적일끝"_s},
                                {"ED_PA_MT_ST", "PA_MT_ST", u"계획월시작"_s},    {"ED_PA_DAY_ST", "PA_DAY_ST", u"계획일시작"_s},
                                {"ED_PA_MT_END", "PA_MT_END", u"계획월끝"_s},    {"ED_PA_DAY_END", "PA_DAY_END", u"계획일끝"_s}};
    return l;
}

const QList<Input>& memoInputs() {
    static const QList<Input> l{{"MO_MG_BSE_AU", "MG_BSE_AU", u"설비실적"_s},     {"MO_MGAU_BSE_CK", "MGAU_BSE_CK", u"작업진도"_s},
                                {"MO_MG_BSE_PA", "MG_BSE_PA", u"설비계획"_s},     {"MO_ELEC_AU", "ELEC_AU", u"수명실적"_s},
                                {"MO_ELEC_PA", "ELEC_PA", u"수명계획"_s},         {"MO_MTA_BES_AU", "MTA_BES_AU", u"보안실적"_s},
                                {"MO_MTA_BSE_PA", "MTA_BSE_PA", u"보안계획"_s},   {"MO_CLN_BES_AU", "CLN_BES_AU", u"미화실적"_s},
                                {"MO_CLN_BES_PA", "CLN_BES_PA", u"미화계획"_s},   {"MO_SPC_MT_AU", "SPC_MT_AU", u"특기실적"_s},
                                {"MO_SPC_MT_PA", "SPC_MT_PA", u"특기계획"_s}};
    return l;
}

const QStringList& gridTitles() {
    // The titles carry no column names, so their order has to follow the columns that SELECT *
    // returns: 4 fixed, 8 periods, 11 memos and 2 change stamps, 25 in all. Two memos get another
    // heading here than in messages.
    static const QStringList t = [] {
        QStringList l{u"업무코드"_s, u"작성년도"_s, u"작성월"_s, u"주차"_s};
        for (const Input& i : periodInputs())
            l << i.title;
        for (const Input& i : memoInputs())
            l << (QString::fromLatin1(i.column) == u"MGAU_BSE_CK"_s ? u"체크"_s
                  : QString::fromLatin1(i.column) == u"CLN_BES_PA"_s ? u"미회계획"_s
                                                                      : i.title);
        l << u"변경일시"_s << u"변경자ID"_s;
        return l;
    }();
    return t;
}

} // namespace Weekly

TFWK2052_F::TFWK2052_F() {
    setWindowTitle(u"주간업무 등록 프로그램"_s);
    setMinimumSize(800, 500);
    paintBack(this, Look::ScreenBack);
    m_reports = named(new ListModel(this), "QR_DTSE_RP");
    m_queryList = named(new ListModel(this), "QR_DTSE_RP1");
    QWidget* entry = buildEntryPage();
    QWidget* query = buildQueryPage();
    m_pages = Diary::screenPages(this,
                                 {{entry, u"입력"_s}, {query, u"조회"_s}, {buildApprovalPage(), u"전자결재/인쇄"_s}},
                                 &m_timer, [this] { Timer1Timer(); });
    // Comes after screenPages, because the inputs are looked up by name below this widget and have
    // to be part of it by then.
    connectInputs();

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    EditMode = 0;
    m_stId->setText(Session::operatorId());
    Timer1Timer();
    ClearInputs();
    m_code->setFocus();
}

TFWK2052_F::~TFWK2052_F() = default;

QLineEdit* TFWK2052_F::edit(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

QString TFWK2052_F::text(const char* control) const {
    return InputText::of(findChild<QWidget*>(QString::fromLatin1(control))).trimmed();
}

// The code, the periods, the memos, the query filters and the print fields run the one change
// handler, typed or set by code; the code and the periods refuse typing before a mode is chosen.
void TFWK2052_F::connectInputs() {
    QList<QLineEdit*> edits{m_code, m_queryCode, m_queryYear, edit("ED_PBES_CD"), edit("ED_PDRIUP_YR"),
                            edit("ED_PDRIUP_MT")};
    for (const Weekly::Input& i : Weekly::periodInputs())
        edits << edit(i.control);
    for (QLineEdit* e : std::as_const(edits)) {
        connect(e, &QLineEdit::textChanged, this, [this, e] { ED_BES_CDChange(e); });
        keepRounded(e, 10);
    }
    m_code->installEventFilter(this);
    for (const Weekly::Input& i : Weekly::periodInputs())
        edit(i.control)->installEventFilter(this);
    for (const Weekly::Input& i : Weekly::memoInputs()) {
        auto* m = findChild<QPlainTextEdit*>(QString::fromLatin1(i.control));
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] { ED_BES_CDChange(m); });
        m->installEventFilter(this);
        Look::paintFocus(m, false);
    }
    Look::applyInputHabits(this);
}

void TFWK2052_F::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_approval->PreparePage();
    // A list that is already open is kept, so coming back to the screen doesn't run the query
    // again; PreparePage runs on every show.
    if (m_reports->query().isActive())
        return;
    // FormShow: every report in code order.
    if (!openList(true))
        Dialogs::message(u"주간업무 보고 테이블 생성도중 에러발생!!!"_s, u"오류"_s, Dialogs::Icon::Information);
}

bool TFWK2052_F::openList(bool ordered) {
    return OpenListModel(m_reports, ordered ? OrderedList : u" SELECT * FROM TF_DTSE_RP "_s, {}, Weekly::gridTitles());
}

// ---- modes and typing ---------------------------------------------------------------------

void TFWK2052_F::spAPPENDClick(int mode) {
    // Modes run from 1 to 3 and the buttons from 0 to 2, so mode 2, a change, checks m_mode[1].
    // The inputs are cleared only when the list can't be read; otherwise they stay.
    EditMode = static_cast<quint8>(mode);
    m_mode[mode - 1]->setChecked(true);
    if (!openList(false))
        ClearInputs();
    m_code->setFocus();
}

void TFWK2052_F::ED_BES_CDChange(QObject* changed) {
    if (m_quiet > 0)
        return;
    const QString code = m_code->text().trimmed();
    // Adding needs a code and a year. Changing and deleting need a stored report, so the table is
    // asked, but only when the code itself changed and not on each key in a memo.
    if (EditMode == 0)
        m_save->setEnabled(false);
    else if (EditMode == 1)
        m_save->setEnabled(!code.isEmpty() && !edit("ED_DRIUP_YR")->text().trimmed().isEmpty());
    else if (changed == m_code)
        m_save->setEnabled(RecordExists(Table, 1, {{SqlText, u"BES_CD"_s, code}}, u"BES_CD"_s));
    // LocateRow moves the grid by the code, and loadCurrentRow then reads the row the grid stands
    // on, so the two must keep this order. Without a mode the inputs aren't filled.
    if (changed == m_code) {
        if (!code.isEmpty())
            LocateRow(m_grid, 0, code);
        if (EditMode != 0)
            loadCurrentRow();
        m_approval->ApprovalLoadFlag = 1;
    }
    // The year, month and week are always cut from the code by position.
    const QString typed = m_code->text();
    // The cut fields are filled quietly. A code of 12345678 gives 1234, 56 and 78; a shorter one
    // such as 12345 gives 1234, 5 and nothing, as mid returns an empty text past the end.
    ++m_quiet;
    edit("ED_DRIUP_YR")->setText(typed.mid(0, 4));
    edit("ED_DRIUP_MT")->setText(typed.mid(4, 2));
    edit("ED_WEEK_NO")->setText(typed.mid(6, 2));
    --m_quiet;
    // This setText runs the handler again with the year field as changed; that call doesn't come
    // back here, so the nesting ends after one step.
    if (changed == m_queryCode)
        m_queryYear->setText(m_queryCode->text().left(4));
}

// The list's current row into the inputs (the row the code typed so far found).
void TFWK2052_F::loadCurrentRow() {
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const QSqlRecord row = m_reports->record(current.row());
    // Without the quiet counter each field set here would run the change handler again. The code
    // isn't loaded, since the user may still be typing it.
    ++m_quiet;
    for (const Weekly::Input& i : Weekly::periodInputs())
        InputText::set(edit(i.control), row.value(QString::fromLatin1(i.column)).toString());
    for (const Weekly::Input& i : Weekly::memoInputs())
        InputText::set(findChild<QWidget*>(QString::fromLatin1(i.control)), row.value(QString::fromLatin1(i.column)).toString());
    --m_quiet;
}

void TFWK2052_F::DBGrid1DblClick() {
    // The inputs are emptied first, even without a mode, which also makes the setText below a real
    // change when the same report is clicked twice. Setting the code does the loading: it fires
    // the change handler, which finds the row and fills the periods and memos.
    ClearInputs();
    const QModelIndex current = m_grid->currentIndex();
    if (EditMode == 0 || !current.isValid())
        return;
    const QString code = m_reports->record(current.row()).value(u"BES_CD"_s).toString();
    m_code->setText(code);
    m_code->setFocus();
    alignApproval(code);
}

void TFWK2052_F::ClearInputs() {
    ++m_quiet;
    for (QLineEdit* e : m_entry->findChildren<QLineEdit*>())
        e->clear();
    for (QPlainTextEdit* m : m_entry->findChildren<QPlainTextEdit*>())
        m->clear();
    for (const char* name : {"ED_DTSE_CD", "ED_PBES_CD", "ED_PDRIUP_YR", "ED_PDRIUP_MT", "ED_PWEEK_NO"})
        edit(name)->clear();
    --m_quiet;
    ED_BES_CDChange(nullptr);
}

void TFWK2052_F::BtnINITClick() {
    ClearInputs();
    m_code->setFocus();
}

void TFWK2052_F::BtnCLOSEClick() { Screens::closeScreen(this); }

void TFWK2052_F::SP_BES_CDClick() { LookupDialog::open(u"TBES_CD_F"_s, 0); }

void TFWK2052_F::Sp_QBES_CDClick() { LookupDialog::open(u"TBES_CD_F"_s, 1); }

void TFWK2052_F::Sp_PBES_CDClick() { LookupDialog::open(u"TBES_CD_F"_s, 2); }

void TFWK2052_F::Timer1Timer() { m_stDt->setText(Session::changeTime()); }

// ---- the save -----------------------------------------------------------------------------

// A memo longer than its column is refused before anything is written, its text kept.
bool TFWK2052_F::textsFit() {
    for (const Weekly::Input& i : Weekly::memoInputs()) {
        const int width = Schema::columnWidth(Table, QString::fromLatin1(i.column));
        auto* input = findChild<QWidget*>(QString::fromLatin1(i.control));
        // A width of 0 or less sets no limit. The trimmed text is measured, the same form that
        // writeReport stores.
        if (width <= 0 || Strict::characters(InputText::of(input).trimmed()) <= width)
            continue;
        // The topic particle depends on the last syllable: 설비실적 ends in a consonant and takes 은,
        // 작업진도 ends in a vowel and takes 는. ObjectParticle answers 을 in the first case.
        const QString topic = ObjectParticle(i.title) == u"을"_s ? u"은 "_s : u"는 "_s;
        Dialogs::message(i.title + topic + QString::number(width) + u"자까지 입력할수 있습니다..."_s, u"알림"_s,
                         Dialogs::Icon::Information);
        input->setFocus();
        return false;
    }
    return true;
}

void TFWK2052_F::BtnSAVEClick() {
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        Dialogs::message(u"업무코드를 지정후 작업하시요..."_s, u"업무코드 점검"_s, Dialogs::Icon::Information);
        m_code->setFocus();
        return;
    }
    if (edit("ED_DRIUP_YR")->text().trimmed().isEmpty()) {
        Dialogs::message(u"년도를 지정후 작업하시요..."_s, u"년도 점검"_s, Dialogs::Icon::Information);
        edit("ED_DRIUP_YR")->setFocus();
        return;
    }
    // The tests stop at the first one that refuses. A delete skips the check for invisible
    // characters, so they don't block removing a report; the length check runs in all three modes.
    if (EditMode == 0 || (EditMode != 3 && CodeInputs::refuseInvisibleIn(this)) || !textsFit())
        return;
    if (EditMode == 3 && !Dialogs::askYesNo(u"정말로 삭제 하시겠습니까?"_s, u"삭제확인"_s))
        return;
    SaveInProgress saving;
    if (!writeReport(code)) {
        // The typed report stays on the screen to be corrected.
        const QString word = EditMode == 1 ? u"추가"_s : EditMode == 2 ? u"수정"_s : u"삭제"_s;
        Dialogs::message(u"주간업무계획 테이블 "_s + word + u"도중 ERROR 발생!!!\n"_s + FailureText(), u"오류"_s,
                         Dialogs::Icon::Information);
        return;
    }
    ClearInputs();
    openList(true);
    m_code->setFocus();
}

// One statement for an add or a change; a delete takes the report's approval row with it, both
// or neither.
bool TFWK2052_F::writeReport(const QString& code) {
    QSqlQuery q = DM->newQuery();
    if (EditMode == 3) {
        // A failed first delete skips the second and the commit. The commit's result counts too,
        // so true means that it went through as well.
        Transaction tx;
        return DM->ExecQuery(q, u"DELETE FROM TF_DTSE_RP WHERE BES_CD = ?"_s, {code}) &&
               DM->ExecQuery(q, u"DELETE FROM TF_DTSE_ARV WHERE BES_CD = ?"_s, {code}) && tx.commit();
    }
    // Columns and values are two lists filled side by side; each append to one needs its partner
    // at the same place in the other.
    QStringList columns{u"DRIUP_YR"_s, u"DRIUP_MT"_s, u"WEEK_NO"_s};
    QVariantList values{text("ED_DRIUP_YR"), text("ED_DRIUP_MT"), text("ED_WEEK_NO")};
    for (const Weekly::Input& i : Weekly::periodInputs()) {
        columns << QString::fromLatin1(i.column);
        values << text(i.control);
    }
    for (const Weekly::Input& i : Weekly::memoInputs()) {
        columns << QString::fromLatin1(i.column);
        values << text(i.control);
    }
    columns << u"CHN_DT"_s << u"CHN_ID"_s;
    values << m_stDt->text().trimmed() << m_stId->text().trimmed();
    if (EditMode == 1) {
        // The code isn't in columns, hence one mark more: 3 cut fields, 8 periods, 11 memos and 2
        // stamps make 24 columns, and with the code 25 marks.
        QStringList marks(columns.size() + 1, u"?"_s);
        return DM->ExecQuery(q, u"INSERT INTO TF_DTSE_RP (BES_CD, "_s + columns.join(u", "_s) + u") VALUES ("_s +
                                    marks.join(u", "_s) + u")"_s,
                             QVariantList{code} + values);
    }
    // join puts its separator between names only, so the last column gets its mark from the text
    // that follows. The code is bound last here but first in the INSERT. It only selects the row,
    // so a change never renames a report.
    return DM->ExecQuery(q, u"UPDATE TF_DTSE_RP SET "_s + columns.join(u" = ?, "_s) + u" = ? WHERE BES_CD = ?"_s,
                         values + QVariantList{code});
}

// ---- the query ----------------------------------------------------------------------------

void TFWK2052_F::btnOkClick() {
    if (!openQuery(m_queryCode->text().trimmed(), m_queryYear->text().trimmed(), m_sortItem->checkedId(),
                   m_sortType->checkedId()))
        return;
    if (m_queryList->rowCount() > 0)
        alignApproval(m_queryList->record(0).value(u"BES_CD"_s).toString());
}

bool TFWK2052_F::openQuery(const QString& code, const QString& year, int sortItem, int sortType) {
    QString sql = u"Select * From TF_DTSE_RP "_s;
    QVariantList binds;
    // Each filter is optional. LikeCondition is handed the bind list, so the calls have to run in
    // the order of the conditions in the statement.
    if (!code.isEmpty() || !year.isEmpty())
        sql += u" Where "_s;
    if (!code.isEmpty()) {
        sql += u" "_s + LikeCondition(u"BES_CD"_s, u"%"_s + code + u"%"_s, &binds);
    }
    if (!code.isEmpty() && !year.isEmpty())
        sql += u" and "_s;
    if (!year.isEmpty()) {
        sql += u" "_s + LikeCondition(u"DRIUP_YR"_s, u"%"_s + year + u"%"_s, &binds);
    }
    // Only id 1 picks the year or the descending order; any other, also the -1 of a group with
    // nothing checked, falls back to the code and ascending.
    sql += sortItem == 1 ? u" ORDER BY DRIUP_YR "_s : u" ORDER BY BES_CD "_s;
    sql += sortType == 1 ? u" Desc "_s : u" Asc "_s;
    m_querySql = sql;
    if (!OpenListModel(m_queryList, sql, binds, Weekly::gridTitles())) {
        m_queryExcel->setEnabled(false);
        Dialogs::message(u"주간업무 보고 테이블 생성도중 에러발생!!!\n"_s + FailureText(), u"오류"_s,
                         Dialogs::Icon::Information);
        return false;
    }
    if (m_queryList->rowCount() > 0)
        m_queryGrid->setCurrentIndex(m_queryList->index(0, 0));
    // An empty result counts as success too and leaves the Excel button enabled.
    m_queryExcel->setEnabled(true);
    return true;
}

// ---- habits -------------------------------------------------------------------------------

bool TFWK2052_F::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn && qobject_cast<QPlainTextEdit*>(w))
        Look::paintFocus(w, true);
    else if (event->type() == QEvent::FocusOut && qobject_cast<QPlainTextEdit*>(w))
        Look::paintFocus(w, false);
    else if (event->type() == QEvent::KeyPress && EditMode == 0 && qobject_cast<QLineEdit*>(w) &&
             Diary::isTypedKey(static_cast<QKeyEvent*>(event))) {
        // Returning true swallows the key, so nothing is typed. Only line edits get here: the
        // memos also have this filter, but for painting their focus.
        Dialogs::message(ModeFirst, u"알림"_s, Dialogs::Icon::Information);
        m_code->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
