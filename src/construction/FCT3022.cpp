// The construction log's entry page: modes, the one change handler of the inputs, the day's
// number and list, loading a log, clearing, the section font buttons and the lookups.
#include "common/base/ListModel.h"
#include "construction/FCT3022.h"
#include "common/approval/ApprovalPage.h"
#include "common/registration/DayList.h"
#include "common/base/InputText.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/ModeKeys.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/base/StoredRichText.h"
#include "common/base/Weekday.h"
#include "construction/Works.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "workorders/WorkOrderParts.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

const Screens::Registrar<TFCT3022_F> registrar;

} // namespace

namespace ConstructionLog {

// The order is shared: entry i describes m_sections[i] when a log is loaded, the list's columns
// and titles both run through it, and the font buttons 1 to 3 address its first three entries.
const QList<Section>& sections() {
    static const QList<Section> s{
        {"MO_TO_RET", "TO_RET", u"금일실적"_s}, {"MO_TR_PLAN", "TR_PLAN", u"명일계획"_s},
        {"MO_SUA_MT", "SUA_MT", u"특이사항"_s}, {"MO_MTAL_NM", "MTAL_NM", u"재료명"_s},
        {"MO_DES_QTY", "DES_QTY", u"설계량"_s}, {"MO_APT_QTY", "APT_QTY", u"인수량"_s},
        {"MO_RMD_QTY", "RMD_QTY", u"잔량"_s},   {"MO_OUT_KIND", "OUT_KIND", u"직종"_s},
        {"MO_OUT_PSN", "OUT_PSN", u"인원"_s},   {"MO_OUT_TOT", "OUT_TOT", u"누계"_s},
        {"MO_EQ_NM", "EQ_NM", u"장비명"_s},     {"MO_SPEC_NM", "SPEC_NM", u"규격"_s},
        {"MO_EQ_CPT", "EQ_CPT", u"용량"_s}};
    return s;
}

// The columns need the aliases A for the log, B for the work and C for the contractor. Date and
// number must stay first, since DBGrid2DblClick reads them as columns 0 and 1.
QString listColumns() {
    QString c = u"A.CST_DATE, A.CST_SEQ, A.WEEK, A.DIARY, C.CUST_NM, B.CST_NM, A.DAW_NM"_s;
    for (const Section& s : sections())
        c += u", A."_s + QString::fromLatin1(s.column);
    return c + u", A.CHN_DT, A.CHN_ID, A.CST_CODE, A.CUST_CD"_s;
}

// Follows listColumns position by position: 7 titles, the 13 sections and 2 for the change, 22 in
// all. The two codes at the end of the columns have no title here.
const QStringList& listTitles() {
    static const QStringList t = [] {
        QStringList l{u"작성일자"_s, u"순번"_s, u"요일"_s, u"날씨"_s, u"업체명"_s, u"공사명"_s, u"작성자"_s};
        for (const Section& s : sections())
            l << s.title;
        return l << u"변경일시"_s << u"변경자ID"_s;
    }();
    return t;
}

// The logs of a day whose work and contractor exist; the day's next number ranges over every
// log of the day.
const DayListDecl& dayList() {
    static const DayListDecl d{
        u"TF_CST_DIALY"_s,
        u"CST_DATE"_s,
        u"CST_SEQ"_s,
        u"SELECT "_s + listColumns() +
            u" FROM TF_CST_DIALY A, TF_CST_MNGMT B, TF_CUSTOM C WHERE A.CST_CODE = B.CST_CODE "
            "AND A.CUST_CD = C.CUST_CD"_s,
        listTitles(),
        u"작성일자가 잘못입력 되었습니다."_s};
    return d;
}

} // namespace ConstructionLog

TFCT3022_F::TFCT3022_F() {
    setWindowTitle(u"공사 작업일지 등록 프로그램"_s);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    paintBack(this, Look::ScreenBack);
    m_entryList = named(new DayRows(this), "QR_CST_DIALY");
    m_entryList->setTitles(ConstructionLog::listTitles());
    m_queryList = named(new ListModel(this), "QR_CST_DIALY1");
    m_pages = named(new QTabWidget(this), "PageControl1");
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(buildEntryPage(), u"입력"_s);
    m_pages->addTab(buildQueryPage(), u"조회"_s);
    m_pages->addTab(buildApprovalPage(), u"전자결재인쇄"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);
    hideListColumns();
    m_timer = named(new QTimer(this), "Timer1");
    connect(m_timer, &QTimer::timeout, this, &TFCT3022_F::Timer1Timer);
    m_timer->start(1000);
    // Comes after the pages are built, because it connects their inputs, and before the first
    // values are set, so that these already run through the change handler.
    connectInputs();

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    EditMode = 0;
    m_queryDate->setMaskText(today());
    m_printDate->setMaskText(today());
    m_stId->setText(Session::operatorId());
    // Fills the time label at once; the timer's first tick comes only after a second.
    Timer1Timer();
    ClearInputs();
    fillNameLists();
    // The log starts from its date; the weekday follows from it.
    m_date->setFocus();
}

TFCT3022_F::~TFCT3022_F() = default;

void TFCT3022_F::fillNameLists() {
    for (QComboBox* c : {m_queryName, m_printName}) {
        // What the user has typed is kept over the refill. The blocker keeps the change handler
        // from running while the box is emptied and filled, and index -1 undoes the choice of the
        // first name that adding items makes.
        const QString kept = c->currentText();
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems(Works::names());
        c->setCurrentIndex(-1);
        c->setEditText(kept);
    }
}

// Every input of the entry and query pages and the approval page's work name and author run the
// one change handler, typed or set by code; the entry page's inputs refuse typing before a mode.
void TFCT3022_F::connectInputs() {
    QList<QWidget*> inputs{m_date,      m_seq,       m_week,      m_weather,   m_code,
                           m_cust,      m_name,      m_author,    m_queryDate, m_queryCust,
                           m_queryName, m_queryCode, m_printCust, m_printName, m_printAuthor};
    for (QTextEdit* e : std::as_const(m_sections))
        inputs << e;
    for (QWidget* w : std::as_const(inputs)) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, [this, e] { ME_CST_DATEChange(e); });
        else if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::currentTextChanged, this, [this, c] { ME_CST_DATEChange(c); });
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            connect(t, &QTextEdit::textChanged, this, [this, t] { ME_CST_DATEChange(t); });
        // The key filter goes only on inputs inside the entry page; the query and approval pages
        // can be used without choosing a mode.
        if (w->parentWidget() && m_entry->isAncestorOf(w))
            w->installEventFilter(this);
        if (qobject_cast<QTextEdit*>(w))
            Look::paintFocus(w, false);
        else
            keepRounded(w, 10);
    }
    // Typing the print date or contractor lets stamps rebuild the code again.
    for (QLineEdit* e : {static_cast<QLineEdit*>(m_printDate), m_printCust})
        connect(e, &QLineEdit::textEdited, this, [this] { m_approval->ApprovalPicked = false; });
    // Opening a record raises the flag that the two inputs above lower. They listen to textEdited,
    // which setText does not emit, so filling them by code leaves the flag raised.
    connect(m_approval, &ApprovalPage::recordOpened, this, [this] { m_approval->ApprovalPicked = true; });
    Look::applyInputHabits(this);
}

void TFCT3022_F::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow: the approval page's titles, cleared stamps and pending list.
    m_approval->PreparePage();
}

void TFCT3022_F::closeEvent(QCloseEvent* event) {
    // The flag does not outlive the window being closed, so a picked record has no effect on the
    // next use.
    m_approval->ApprovalPicked = false;
    QWidget::closeEvent(event);
}

// ---- the change handler -------------------------------------------------------------------

void TFCT3022_F::ME_CST_DATEChange(QObject* changed) {
    // m_quiet counts instead of being a plain flag, so a quiet stretch inside another one does not
    // end the outer one early.
    if (m_quiet > 0)
        return;
    // Saving needs a mode, a date and the weather; this is checked again on each change that is
    // not quiet, whichever input it came from.
    m_save->setEnabled(EditMode != 0 && !m_date->isBlank() && !m_weather->text().trimmed().isEmpty());
    // A date still being typed is shorter than ten characters and is left alone until it is
    // complete.
    if (changed == m_date && m_date->maskText().trimmed().size() == 10) {
        // A new day starts the log over; a date that is no day is refused (its box), and the day
        // put in its place keeps the sections typed with it.
        if (m_date->startsNewDay())
            ClearInputs();
        // Follows ClearInputs, which empties the number; the other order would lose the number
        // just proposed.
        proposeSeq();
    }
    // Runs for every sender, and so restores the weekday that ClearInputs has just emptied. A call
    // with nullptr matches no branch below and refreshes only the save button and the weekday.
    showWeekday();
    if (changed == m_code)
        showWork(m_code, m_cust, m_custName, m_name);
    else if (changed == m_queryCode)
        showWork(m_queryCode, m_queryCust, m_queryCustName, m_queryName);
    else if (changed == m_queryCust) {
        const QString code = m_queryCust->text().trimmed();
        m_queryCustName->setText(
            code.isEmpty() ? QString()
                           : LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, code}}, u"CUST_NM"_s));
    } else if (changed == m_printCust)
        printCustChanged();
}

void TFCT3022_F::showWeekday() {
    if (m_date->maskText().trimmed().size() != 10)
        return;
    const QDate day = m_date->date();
    if (!day.isValid())
        return;
    const QString name = WeekdayName(day);
    // The weekday is one of the inputs tied to the change handler, so setting it openly would run
    // the handler inside itself.
    ++m_quiet;
    m_week->setText(name);
    --m_quiet;
    QPalette pal = m_week->palette();
    pal.setColor(QPalette::Text, WeekdayColour(name));
    m_week->setPalette(pal);
}

// A work's contractor, the contractor's name and the work's name; nothing found, nothing shown.
void TFCT3022_F::showWork(QLineEdit* code, QLineEdit* cust, QLabel* custName, QComboBox* name) {
    const QString c = code->text().trimmed();
    const Works::Work work = c.isEmpty() ? Works::Work{} : Works::find(c);
    // On the query page this change runs the handler, which looks up the contractor's name by
    // itself; the next line then writes the name that came with the work.
    cust->setText(work.custCd);
    custName->setText(work.custNm);
    name->setEditText(work.name);
}

// The day's logs into the entry list and the day's next number.
void TFCT3022_F::proposeSeq() {
    const QString text = m_date->maskText().trimmed();
    if (text.size() != 10)
        return;
    const QDate day = m_date->date();
    if (!day.isValid()) {
        // A date that does not exist, such as February 30, must not leave the former day's logs on
        // show, so the list is emptied before the date is refused.
        m_entryList->clear();
        m_date->refuseWrongDate(ConstructionLog::dayList().dateMessage);
        return;
    }
    // If loading fails, the reason is shown and the number keeps its former text, since no next
    // number is known.
    if (!m_entryList->load(ConstructionLog::dayList(), day)) {
        Dialogs::message(u"공사 작업일지 테이블 생성도중 에러발생!!!\n\n"_s + FailureText(), u"오류"_s,
                         Dialogs::Icon::Warning);
        return;
    }
    // The number is an input too; it is set quietly because it follows from the date and has
    // nothing further to trigger.
    ++m_quiet;
    m_seq->setText(QString::number(m_entryList->nextSeq()));
    --m_quiet;
    hideListColumns();
}

// ---- modes, loading and clearing ----------------------------------------------------------

void TFCT3022_F::spAPPENDClick(int mode) {
    EditMode = static_cast<quint8>(mode);
    // The buttons are stored from 0 and the modes start at 1, so mode 1 checks button 0; a call
    // with mode 0 would reach before the first button.
    m_mode[mode - 1]->setChecked(true);
    // Clearing leaves the date as it is, so the next line can list the day that is already
    // entered.
    ClearInputs();
    proposeSeq();
    if (m_date->isBlank())
        m_date->setMaskText(today()); // lists the day
    ME_CST_DATEChange(nullptr);
    m_date->setFocus();
}

// A log of the query list is loaded on the entry page, through its day's list.
void TFCT3022_F::DBGrid2DblClick() {
    const QModelIndex q = m_queryGrid->currentIndex();
    if ((EditMode != 2 && EditMode != 3) || !q.isValid())
        return;
    // The date and number of the clicked log are taken from the query list before the entry page
    // is touched.
    const QDate day = m_queryList->index(q.row(), 0).data().toDate();
    const int seq = m_queryList->index(q.row(), 1).data().toInt();
    m_pages->setCurrentIndex(0);
    // Setting a different date signals a change, and the handler loads that day. The same date
    // would signal nothing, so the day is then loaded directly.
    if (m_date->date() != day)
        m_date->setDate(day);
    else
        proposeSeq();
    // The old selection is dropped before the search. If the log is no longer in the day's list,
    // DBGrid1DblClick finds no current row and loads nothing.
    m_grid->setCurrentIndex({});
    for (int r = 0; r < m_entryList->rowCount(); ++r)
        if (m_entryList->value(r, u"CST_SEQ"_s).toInt() == seq)
            m_grid->setCurrentIndex(m_grid->model()->index(r, 0));
    DBGrid1DblClick();
}

void TFCT3022_F::DBGrid1DblClick() {
    if (EditMode != 2 && EditMode != 3)
        return;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const int r = current.row();
    // Values are fetched by column name, so this does not depend on the order of the list's
    // columns.
    auto value = [this, r](const char* column) { return m_entryList->value(r, QString::fromLatin1(column)); };
    // The number, weekday, weather and author are set without running the handler for each; the
    // call near the end brings the page up to date in one go.
    ++m_quiet;
    m_seq->setText(value("CST_SEQ").toString());
    m_week->setText(value("WEEK").toString());
    m_weather->setText(value("DIARY").toString());
    m_author->setText(value("DAW_NM").toString());
    --m_quiet;
    // Set with the handler active, because showWork has to fill in the contractor and the work's
    // name.
    m_code->setText(value("CST_CODE").toString()); // its contractor and name
    ++m_quiet;
    // Comes after the work code on purpose: showWork has put the work's contractor here, and the
    // contractor stored in the log replaces it.
    m_cust->setText(value("CUST_CD").toString());
    for (int i = 0; i < m_sections.size(); ++i)
        StoredRichText::show(m_sections[i], value(ConstructionLog::sections()[i].column).toByteArray());
    --m_quiet;
    ME_CST_DATEChange(nullptr);
    m_date->setFocus();
}

// Empties the inputs of all three pages but none of the three dates. The number and weekday go
// too, so callers that stay on a day call proposeSeq afterwards.
void TFCT3022_F::ClearInputs() {
    ++m_quiet;
    for (QLineEdit* e : {m_seq, m_week, m_weather, m_code, m_cust, m_author, m_queryCust, m_queryCode,
                         m_printCust, m_printAuthor})
        e->clear();
    for (QComboBox* c : {m_name, m_queryName, m_printName}) {
        c->setCurrentIndex(-1);
        c->setEditText({});
    }
    for (QTextEdit* e : std::as_const(m_sections))
        e->clear();
    for (QLabel* l : {m_custName, m_queryCustName, m_printCustName})
        l->clear();
    --m_quiet;
    // One call after the quiet stretch replaces one for each input. If a caller is itself quiet,
    // the handler still returns at once.
    ME_CST_DATEChange(nullptr);
}

// The date stays, so the cleared page gets its day's list and next number again.
void TFCT3022_F::BtnINITClick() {
    ClearInputs();
    proposeSeq();
    m_date->setFocus();
}

void TFCT3022_F::BtnCLOSE1Click() {
    Screens::closeScreen(this);
}

// "커셔이동": the entry list to the first log of the typed work.
void TFCT3022_F::BTN_NEXTClick() {
    const QString code = m_code->text();
    // The search starts at the first row each time and compares the code exactly as typed;
    // pressing the button again finds the same log. No match leaves no row selected.
    for (int r = 0; r < m_entryList->rowCount(); ++r) {
        if (m_entryList->value(r, u"CST_CODE"_s).toString() != code)
            continue;
        m_grid->setCurrentIndex(m_grid->model()->index(r, 0));
        Dialogs::show(u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s);
        return;
    }
    m_grid->setCurrentIndex({});
}

// Buttons count from 1 and sections from 0, so button 2 works on section 1. Other numbers are
// ignored.
void TFCT3022_F::Btn_FontClick(int button) {
    if (button >= 1 && button <= 3)
        StoredRichText::chooseSelectionFont(m_sections[button - 1], true);
}

void TFCT3022_F::SP_CST_DATEClick() {
    LookupDialog::open(u"TCST_DATE_F"_s, 0);
}
void TFCT3022_F::SP_QCST_DATEEClick() {
    LookupDialog::open(u"TCST_DATE_F"_s, 1);
}
void TFCT3022_F::SP_PCST_DATEClick() {
    LookupDialog::open(u"TCST_DATE_F"_s, 2);
}
void TFCT3022_F::SP_CST_CODEClick() {
    LookupDialog::open(u"TCST_CODE_F"_s, 5);
}
void TFCT3022_F::SP_QCUST_CDClick() {
    LookupDialog::open(u"TCUST_CD_F"_s, 19);
}
void TFCT3022_F::SP_PCUST_CDClick() {
    LookupDialog::open(u"TCUST_CD_F"_s, 20);
}

void TFCT3022_F::Timer1Timer() {
    m_stDt->setText(Session::changeTime());
}

// ---- habits -------------------------------------------------------------------------------

bool TFCT3022_F::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // Entering a blank date in a chosen mode offers today; before a mode is chosen the date
        // stays empty.
        if (watched == m_date && EditMode != 0 && m_date->isBlank())
            m_date->fillBlank(today());
        if (qobject_cast<QTextEdit*>(w))
            Look::paintFocus(w, true);
    } else if (event->type() == QEvent::FocusOut) {
        if (qobject_cast<QTextEdit*>(w))
            Look::paintFocus(w, false);
    } else if (RefuseKeyBeforeMode(event, EditMode, m_date)) {
        // Returning true swallows the event, so the input never sees it. The focus events above
        // are not swallowed and go on, or the inputs would lose their normal focus handling.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
