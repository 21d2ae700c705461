// The processing screen: its pages, the "입력" page's lists and fields, the set-up, the day's
// lists, the refresh and the openers. The change handler, loading an order and the save are in
// FWK2032Input.cpp.
#include "common/base/ListModel.h"
#include "workorders/FWK2032.h"
#include "common/base/Look.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/GridModel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/alarms/PendingAlarm.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/Schema.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

// Constructed at program start without being called from anywhere here; it makes the screen known
// to Screens, which opens screens by class name.
const Screens::Registrar<TFWK2032_F> registrar;

// Takes a field's width from the schema of TF_WK_INOUT, so inputs built with it follow the column
// and need no number of their own here.
int widthOf(const char* column) {
    return Schema::columnWidth(u"TF_WK_INOUT"_s, QString::fromLatin1(column));
}

// Used twice, for the day's statement (pendingList) and for the grid (dayGrid). Widths are applied
// by position, so both must come from this one list: entry 0, ACCP_DATE, gives column 0 its 90
// pixels.
const QList<Shown>& pendingColumns() {
    static const QList<Shown> c{{"ACCP_DATE", 90}, {"ACCP_SEQ", 45}, {"ACCP_DT", 70}, {"RPI_NM", 110},
                                {"CHK", 70, true}, {"ACCP_NM", 80},  {"USER_ID", 70}, {"ACCP_MEMO", 260},
                                {"PROC_NM", 70},   {"CHN_DT", 150},  {"CHN_ID", 80}};
    return c;
}

// Shared by processedList and the lower grid in the same way; a column added here reaches the
// statement and the grid together.
const QList<Shown>& processedColumns() {
    static const QList<Shown> c{{"PART_NM", 90}, {"EQJOB_TY", 80}, {"PROC_ID", 70}, {"PROC_MEMO", 240},
                                {"END_DT", 130}, {"REQ_DT", 70},   {"PROC_NM", 70}, {"CHN_DT", 150},
                                {"CHN_ID", 80},  {"DLY_NM", 90}};
    return c;
}

// Built once from the columns above. Its date message also serves loadDay when the day typed is no
// date, whichever list was to be filled.
const DayListDecl& pendingList() {
    static const DayListDecl d = dayList(pendingColumns(), u"접수"_s);
    return d;
}

const DayListDecl& processedList() {
    static const DayListDecl d = dayList(processedColumns(), u"접수"_s);
    return d;
}

const PendingAlarmDecl& alarmDecl() {
    static const PendingAlarmDecl d{.categoryCombo = "CB_ACCP_NM",
                                    .categoryColumn = "ACCP_NM",
                                    .dateColumn = "ACCP_DATE",
                                    .firstLine = u"  예방 점검계획 및 설정된 항목의 작업시간입니다.!!! "_s};
    return d;
}

// A day list with its columns' widths.
QTableView* dayGrid(const char* name, QSqlQueryModel* rows, const QList<Shown>& shown) {
    auto* grid = named(new QTableView, name);
    setupDayGrid(grid, rows, shown);
    // The widths are set after each reset, because a query model has no columns before its first
    // statement and a reset can rebuild the header's sections. The lambda holds its own copy of
    // the column list, and with the grid as context the connection ends when the grid is
    // destroyed.
    QObject::connect(rows, &QAbstractItemModel::modelReset, grid, [grid, shown] {
        for (int c = 0; c < shown.size(); ++c)
            grid->setColumnWidth(c, shown.at(c).width);
    });
    return grid;
}

// The frame and the minimum width keep the place of the name visible while no name is shown.
QLabel* nameLabel(const char* name) {
    auto* l = named(new QLabel, name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

// The order matters: the models come first because the pages' grids take them, and the inputs are
// connected once the pages exist. Only then is today's date set, since it is the date's change
// signal that loads the lists.
TFWK2032_F::TFWK2032_F() {
    setWindowTitle(u"작업 접수/처리등록 프로그램"_s);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    paintBack(this, Look::ScreenBack);

    m_pending = named(new ListModel(this), "QR_WK_INOUT3");
    m_processed = named(new ListModel(this), "QR_WK_INOUT");
    m_pages = named(new QTabWidget(this), "PageControl1");
    m_pages->setTabPosition(QTabWidget::South);
    // The entry page has to stay at index 0: connectInputs and ClearInputs take it as widget(0),
    // and loadDay tests for current index 0 to tell it from the other pages.
    m_pages->addTab(buildInputPage(), u"입력"_s);
    m_pages->addTab(buildQueryPage(), u"조회"_s);
    m_pages->addTab(buildApprovalPage(), u"전자결재/인쇄"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);
    connectInputs();

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    // Chosen before the day is loaded, because loadDay fills both lists only while the entry page
    // is current.
    m_pages->setCurrentIndex(0);
    spAPPENDClick(2); // always update; today's lists
    m_operator->setText(Session::operatorId());
    ClearInputs();
    ++m_quiet; // filling the lists changes no input
    fillLists();
    --m_quiet;
    // spAPPENDClick has put the focus on the day; the work starts at the first processing field,
    // so the focus moves on.
    m_part->setFocus();
}

// The member pointers own nothing: the models and the tab widget are children of this screen, and
// Qt deletes them with it.
TFWK2032_F::~TFWK2032_F() = default;

// Builds the page from top to bottom and creates the alarm on the way. The two boxes in the middle
// create the input members that connectInputs and ClearInputs use later.
QWidget* TFWK2032_F::buildInputPage() {
    auto* page = named(new QWidget, "TabSheet1");
    auto* outer = new QVBoxLayout(page);

    m_pendingGrid = dayGrid("DBGrid1", m_pending, pendingColumns());
    connect(m_pendingGrid, &QTableView::doubleClicked, this, &TFWK2032_F::DBGrid1DblClick);

    // The bar: the alarm's settings, the pending count and the buttons.
    auto* top = named(new QFrame, "Panel1");
    auto* bar = new QHBoxLayout(top);
    auto* title = named(new QLabel(u"작업 대상"_s), "Panel3");
    title->setStyleSheet(
        u"font-size: 16px; font-weight: bold; color: yellow; background: navy; padding: 4px 10px"_s);
    bar->addWidget(title);
    // The callbacks read m_date when they are called, not now: receptionBox creates it further
    // down, so none of them may run before this page is complete.
    m_alarm = new PendingAlarm(alarmDecl(),
                               {m_pendingGrid, [this] { return m_date->maskText().trimmed(); },
                                // The lists are read again around what is being typed: an
                                // order being edited, or an entry typed before any order is
                                // loaded, stays as it is.
                                [this] { reopenLists(); },
                                [this](const QDate& day) {
                                    // setDate emits its change signal before it returns, so the
                                    // flag needs to be up only around this one call. It tells the
                                    // handler that the program moved the day and that the order in
                                    // the fields is to stay.
                                    m_keepOrder = true;
                                    m_date->setDate(day);
                                    m_keepOrder = false;
                                }},
                               this);
    bar->addWidget(m_alarm->settings());
    bar->addStretch();
    m_pendingCount = named(new QLabel, "Lb_DnKunSu");
    bar->addWidget(m_pendingCount);
    m_save = toolButton("BtnSAVE", u"저장"_s);
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, &TFWK2032_F::BtnSAVEClick);
    auto* init = toolButton("BtnINIT", u"업데이트"_s);
    init->setToolTip(u" 입력창에 수록 되어있는 자료를 지우는 작업을 수행합니다. "_s);
    connect(init, &QToolButton::clicked, this, &TFWK2032_F::BtnINITClick);
    auto* close = toolButton("BtnCLOSE1", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &TFWK2032_F::BtnCLOSE1Click);
    for (QToolButton* b : {m_save, init, close})
        bar->addWidget(b);
    keepRounded(top, 10);
    outer->addWidget(top);

    // Tied to the model's reset and not to a caller, so the count follows whether loadDay or
    // reopenLists has read the rows.
    connect(m_pending, &QAbstractItemModel::modelReset, this,
            [this] { m_pendingCount->setText(Look::CountText(m_pending->rowCount())); });
    // Stretch 3 here against 2 for the processed list: of 500 pixels shared by the two, the
    // pending list gets about 300 and the other 200.
    outer->addWidget(m_pendingGrid, 3);

    auto* fields = new QHBoxLayout;
    fields->addWidget(receptionBox(), 5);
    fields->addWidget(processingBox(), 6);
    outer->addLayout(fields);

    auto* resultBar = new QHBoxLayout;
    auto* results = new QLabel(u"작업 처리결과"_s);
    results->setStyleSheet(u"font-weight: bold"_s);
    resultBar->addWidget(results);
    resultBar->addStretch();
    m_processedCount = named(new QLabel, "Lb_JoKunSu");
    resultBar->addWidget(m_processedCount);
    outer->addLayout(resultBar);
    m_processedGrid = dayGrid("DBGrid2", m_processed, processedColumns());
    // Only the pending list marks its current row in red.
    m_processedGrid->setStyleSheet({});
    connect(m_processedGrid, &QTableView::doubleClicked, this, &TFWK2032_F::DBGrid2DblClick);
    connect(m_processed, &QAbstractItemModel::modelReset, this,
            [this] { m_processedCount->setText(Look::CountText(m_processed->rowCount())); });
    outer->addWidget(m_processedGrid, 2);

    return page;
}

// "접수내용": the reception columns of the loaded order, shown only; the day is chosen here.
QWidget* TFWK2032_F::receptionBox() {
    auto* box = panel("Panel9");
    auto* grid = new QGridLayout(box);
    auto* heading = new QLabel(u"접수내용"_s);
    heading->setStyleSheet(u"font-weight: bold"_s);
    m_date = named(new MaskEdit(MaskEdit::Date), "ME_ACCP_DATE");
    m_seq = lineEdit("ED_ACCP_SEQ", 10);
    m_seq->setEnabled(false);
    Look::keepReadable(m_seq);
    m_acceptTime = named(new MaskEdit(MaskEdit::Time), "ME_ACCP_DT");
    m_rpi = lineEdit("ED_RPI_CODE", widthOf("RPI_CODE"));
    m_rpiName = nameLabel("ST_RPI_NM");
    // This field and the next three are kept in no member. Other methods can reach them only
    // through the widget tree, as ClearInputs does, or by object name, so the names must not
    // change.
    auto* category = lineEdit("ED_ACCP_NM", widthOf("ACCP_NM"), false);
    auto* cycle = lineEdit("ED_CHK", widthOf("CHK"), false);
    auto* user = lineEdit("ED_USER_ID", widthOf("USER_ID"), false);
    auto* memo = lineEdit("ED_ACCP_MEMO", widthOf("ACCP_MEMO"), false);
    // Read-only stops typing but not setText, so loading an order can still fill these fields, and
    // m_rpi still emits the change signal that connectInputs listens to. The casts give the list
    // one common pointer type.
    for (QLineEdit* e : {static_cast<QLineEdit*>(m_acceptTime), m_rpi, category, cycle, user, memo})
        e->setReadOnly(true);
    auto* search = toolButton("BTN_DLYSCH", u"미처리"_s);
    search->setToolTip(u" 미처리된 작업을 검색합니다. "_s);
    connect(search, &QToolButton::clicked, this, &TFWK2032_F::BTN_DLYSCHClick);
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(m_date, 2);
    dayRow->addWidget(m_seq, 1);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_rpi, 1);
    codeRow->addWidget(m_rpiName, 2);
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(search, 0, 3, Qt::AlignRight);
    grid->addWidget(new QLabel(u"접수일자"_s), 1, 0);
    grid->addLayout(dayRow, 1, 1);
    grid->addWidget(new QLabel(u"접수시간"_s), 1, 2);
    grid->addWidget(m_acceptTime, 1, 3);
    grid->addWidget(new QLabel(u"접수코드"_s), 2, 0);
    grid->addLayout(codeRow, 2, 1);
    grid->addWidget(new QLabel(u"접수구분"_s), 2, 2);
    grid->addWidget(category, 2, 3);
    grid->addWidget(new QLabel(u"점검주기"_s), 3, 0);
    grid->addWidget(cycle, 3, 1);
    grid->addWidget(new QLabel(u"담당자"_s), 3, 2);
    grid->addWidget(user, 3, 3);
    grid->addWidget(new QLabel(u"접수내용"_s), 4, 0);
    grid->addWidget(memo, 4, 1, 1, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    return box;
}

// "처리내용": what this screen writes.
QWidget* TFWK2032_F::processingBox() {
    auto* box = panel("Panel12");
    auto* grid = new QGridLayout(box);
    auto* heading = new QLabel(u"처리내용"_s);
    heading->setStyleSheet(u"font-weight: bold"_s);
    m_part = lineEdit("ED_PART_CD", widthOf("PART_CD"));
    m_partName = nameLabel("ST_PART_NM");
    auto* partLookup = toolButton("SP_PART_CD", u"…"_s);
    connect(partLookup, &QToolButton::clicked, this, &TFWK2032_F::SP_PART_CDClick);
    m_eqjob = lineEdit("ED_EQJOB_CD", widthOf("EQJOB_CD"));
    m_eqjobName = nameLabel("ST_EQJOB_TY");
    auto* eqjobLookup = toolButton("SP_EQJOB_CD", u"…"_s);
    connect(eqjobLookup, &QToolButton::clicked, this, &TFWK2032_F::SP_EQJOB_CDClick);
    for (QToolButton* b : {partLookup, eqjobLookup})
        b->setMinimumSize(30, 26);
    // A whole code stays readable at the first window size.
    for (QLineEdit* e : {m_part, m_eqjob})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(u"EQJOB-000"_s) + 16);
    m_procId = lineEdit("ED_PROC_ID", widthOf("PROC_ID"), false);
    m_memo = comboBox("CB_PROC_MEMO", widthOf("PROC_MEMO"), {}, false);
    m_dly = lineEdit("ED_DLY_CODE", widthOf("DLY_CODE"));
    m_dly->setMaximumWidth(80);
    // The grey base sets the reason code apart from the fields to be typed: as the help text below
    // says, it is filled in when a reason is chosen from the note's list.
    QPalette grey = m_dly->palette();
    grey.setColor(QPalette::Base, Qt::lightGray);
    m_dly->setPalette(grey);
    m_endDate = named(new MaskEdit(MaskEdit::Date), "ME_END_DT1");
    m_endTime = named(new MaskEdit(MaskEdit::Time), "ME_END_DT2");
    m_hours = lineEdit("ED_REQ_DT", 10);
    m_kyng = lineEdit("Ed_Kyng", 10);
    // Disabled because they only show results; keepReadable is applied since a disabled field
    // would otherwise be drawn faded.
    for (QLineEdit* e : {m_hours, m_kyng}) {
        e->setEnabled(false);
        Look::keepReadable(e);
    }
    m_state = named(new QComboBox, "CB_PROC_NM");
    m_state->addItems({QString::fromUtf8(Completed), QString::fromUtf8(Pending)});
    // Adding items to an empty combo box selects the first one, here the completed state. Index -1
    // leaves the state open until it is chosen or loaded.
    m_state->setCurrentIndex(-1);
    m_usage = toolButton("SGEDIT_IN", u"자재사용내역"_s);
    connect(m_usage, &QToolButton::clicked, this, &TFWK2032_F::SGEDIT_INClick);
    // A hidden holder for the operator's ID, which the constructor fills. It is in no layout, so
    // it gets its parent here; being a label, it is also left alone by ClearInputs, which empties
    // line edits and the three name labels.
    m_operator = named(new QLabel(box), "ST_CHN_ID");
    m_operator->hide();
    // lineEdit() is null for a combo box that cannot be edited, so the note must stay editable or
    // this loop would dereference null.
    for (QLineEdit* e : {m_procId, m_memo->lineEdit()})
        e->setInputMethodHints(Qt::ImhNone); // Hangul

    // Lines widgets up with stretch 2 for a label and 1 for anything else: a code, its button and
    // its name get 1, 1 and 2. The layout has no parent until addLayout takes it over.
    auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets)
            h->addWidget(w, qobject_cast<QLabel*>(w) ? 2 : 1);
        return h;
    };
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(m_usage, 0, 3, Qt::AlignRight);
    grid->addWidget(new QLabel(u"처리코드"_s), 1, 0);
    grid->addLayout(row({m_part, partLookup, m_partName}), 1, 1);
    grid->addWidget(new QLabel(u"공종코드"_s), 1, 2);
    grid->addLayout(row({m_eqjob, eqjobLookup, m_eqjobName}), 1, 3);
    grid->addWidget(new QLabel(u"처리자"_s), 2, 0);
    grid->addWidget(m_procId, 2, 1);
    grid->addWidget(new QLabel(u"처리구분"_s), 2, 2);
    grid->addWidget(m_state, 2, 3);
    grid->addWidget(new QLabel(u"처리내용"_s), 3, 0);
    auto* memoRow = new QHBoxLayout;
    memoRow->addWidget(m_memo, 1);
    memoRow->addWidget(m_dly);
    grid->addLayout(memoRow, 3, 1, 1, 3);
    grid->addWidget(new QLabel(u"완료일시"_s), 4, 0);
    grid->addLayout(row({m_endDate, m_endTime}), 4, 1);
    grid->addWidget(new QLabel(u"소요시간"_s), 4, 2);
    grid->addLayout(row({m_hours, m_kyng}), 4, 3);
    auto* help = new QLabel(
        u" 미처리 발생시 처리내용  입력 창 우축 ▼를 마우스 로 클릭 하고 미처리 내용 을 선택하면 "
        "미처리코드  가 자동으로부여됨 \n 완료시간을 입력하면 처리구분은  자동으로 완료 처리됩니다."_s);
    help->setWordWrap(true);
    help->setStyleSheet(u"color: navy; font-size: 11px"_s);
    grid->addWidget(help, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

// Every input of the page runs the shared change handler, typed or set by code.
void TFWK2032_F::connectInputs() {
    // Each lambda passes on its own widget, which is how the one handler can tell the inputs
    // apart. Fields left out, such as the reception time, the hours and the reason code, do not
    // trigger it when they are filled.
    for (QLineEdit* e : {static_cast<QLineEdit*>(m_date), m_rpi, m_part, m_eqjob, m_procId,
                         static_cast<QLineEdit*>(m_endDate), static_cast<QLineEdit*>(m_endTime)})
        connect(e, &QLineEdit::textChanged, this, [this, e] { ME_ACCP_DATEChange(e); });
    for (QComboBox* c : {m_memo, m_state, m_alarm->categoryCombo(), m_alarm->soundCombo()})
        connect(c, &QComboBox::currentTextChanged, this, [this, c] { ME_ACCP_DATEChange(c); });
    QWidget* page = m_pages->widget(0);
    // The line edit inside an editable combo box is skipped: Qt makes the combo box its focus
    // proxy, so focus and keys already arrive at the combo box, which is watched itself.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(w) ||
            (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()))) {
            w->installEventFilter(this);
            keepRounded(w, 10);
        }
    }
    Look::applyInputHabits(this);
}

// The alarm's categories from the work orders, the note's reasons from their master; each list
// from its own source, whether or not there are work orders yet. The completed orders' reason
// "0" is not a reason to choose.
void TFWK2032_F::fillLists() {
    // The combo boxes of the other two pages are found by object name, so those pages must be
    // built first; after a renaming findChild would return null without any compile error.
    fillCombos(u"SELECT DISTINCT ACCP_NM FROM TF_WK_INOUT WHERE ACCP_NM IS NOT NULL AND ACCP_NM <> ''"_s,
               {m_alarm->categoryCombo(), findChild<QComboBox*>(u"CB_QACCP_NM"_s),
                findChild<QComboBox*>(u"CB_PACCP_NM"_s)});
    fillCombos(u"SELECT DISTINCT DLY_NM FROM TF_DELBY WHERE DLY_CODE <> '0'"_s, {m_memo});
}

// Empties the order's fields and forgets which order was loaded. The handler is held back by
// m_quiet meanwhile; as a counter it also works inside a caller that has raised it already.
void TFWK2032_F::ClearInputs() {
    ++m_quiet;
    QWidget* page = m_pages->widget(0);
    for (QLineEdit* e : page->findChildren<QLineEdit*>()) {
        // The skipped combo boxes include the alarm's category and sound, which therefore survive
        // a clearing; only the note and the state are reset below.
        if (e == m_date || e == m_endDate || qobject_cast<QComboBox*>(e->parentWidget()))
            continue; // the day and the end date stay; combo boxes below
        e->clear();
    }
    for (QLabel* l : {m_rpiName, m_partName, m_eqjobName})
        l->clear();
    // The note can be a listed reason or free text, so both the selection and the edit text are
    // reset.
    m_memo->setCurrentIndex(-1);
    m_memo->setEditText({});
    m_state->setCurrentIndex(-1);
    // Has to follow the loop above, which emptied this field too; "0" is the code that stands for
    // no open reason.
    m_dly->setText(u"0"_s);
    // A null day and number 0 mean that no order is loaded, so a save has no earlier order left to
    // address.
    m_loadedDay = {};
    m_loadedSeq = 0;
    --m_quiet;
    // One run for the whole clearing, in place of one per field; the null pointer says that no
    // single input changed.
    ME_ACCP_DATEChange(nullptr);
}

// Clearing comes before the date check, so a wrong date still empties the fields, while the lists
// keep the rows they had. ClearInputs leaves the day itself alone, so it can be read afterwards.
void TFWK2032_F::loadDay(bool keepOrder) {
    if (!keepOrder)
        ClearInputs();
    const QDate day = m_date->date();
    if (!day.isValid()) {
        m_date->refuseWrongDate(pendingList().dateMessage);
        return;
    }
    if (m_pages->currentIndex() == 0) {
        openDay(m_pending, pendingList(), day, QString::fromUtf8(Pending));
        openDay(m_processed, processedList(), day, QString::fromUtf8(Completed));
    } else {
        // No state is passed, so orders in any state are listed; the pending list is not touched
        // here.
        openDay(m_processed, processedList(), day);
    }
}

// Repeats the statements the lists last ran, so it neither reads the day field nor clears an
// input. That makes it fit for a refresh while someone is typing, where loadDay without keepOrder
// would wipe the entry.
void TFWK2032_F::reopenLists() {
    ReopenListModel(m_processed);
    ReopenListModel(m_pending);
    m_date->setEnabled(true);
}

void TFWK2032_F::BtnINITClick() {
    ClearInputs();
    reopenLists();
    // Runs last so that the alarm judges the rows just read and not the earlier ones.
    m_alarm->check();
}

void TFWK2032_F::BtnCLOSE1Click() {
    Screens::closeScreen(this);
}

void TFWK2032_F::SP_PART_CDClick() {
    LookupDialog::open(u"TPART_CD_F"_s, 2);
}

void TFWK2032_F::SP_EQJOB_CDClick() {
    // This class name is also the lookupClass in workTypeTexts; the two have to change together.
    LookupDialog::open(u"TEQJOB_CD_F"_s, 2);
}

void TFWK2032_F::BTN_DLYSCHClick() {
    Screens::showOrCreate(u"TDLYSCH_F"_s);
}

void TFWK2032_F::SGEDIT_INClick() {
    const QString usage = QString::fromLatin1(UsageClass);
    // The button is disabled when the usage screen is absent, but this method is also part of the
    // WorkOrderSource interface and can be called without the button, so it checks for itself.
    if (!Screens::isRegistered(usage))
        return;
    Screens::showOrCreate(QString::fromLatin1(ScreenClass)); // this screen forward
    // Shown second so that the usage screen ends up in front of this one.
    Screens::showOrCreate(usage);
}

// Department, work type and note are read from the fields as they stand, so they may hold edits
// not saved yet. With no order loaded the number is empty and the day is the one shown.
LoadedWorkOrder TFWK2032_F::loadedOrder() const {
    return {receptionDay(), m_seq->text().trimmed(), m_part->text().trimmed(), m_eqjob->text().trimmed(),
            m_memo->currentText().trimmed()};
}

void TFWK2032_F::spAPPENDClick(int mode) {
    EditMode = static_cast<quint8>(mode);
    ClearInputs();
    // Only a blank day is set to today; a day already chosen stays.
    if (m_date->isBlank())
        m_date->setMaskText(today()); // loads the day
    m_date->setFocus();
}

// This and the next three handlers hold no state and just forward to PendingAlarm, so a change to
// the timing or the ringing belongs there.
void TFWK2032_F::Timer1Timer() {
    m_alarm->tick();
}
void TFWK2032_F::Timer2Timer() {
    m_alarm->check();
}
void TFWK2032_F::Timer3Timer() {
    m_alarm->refresh();
}
void TFWK2032_F::CB_ArmTimeChange() {
    m_alarm->periodChosen();
}

// Qt sends this at each showing, also on the return from a minimised window, so PreparePage is
// called repeatedly during the screen's life.
void TFWK2032_F::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The material-usage screen belongs to a module that may not be built in.
    m_usage->setEnabled(Screens::isRegistered(QString::fromLatin1(UsageClass)));
    m_approval->PreparePage();
}

// Watches the entry page's inputs, where connectInputs installed it. The first focus or key press
// sets both load flags to 1, here and on the approval page, so the two stay equal at this point.
bool TFWK2032_F::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress) {
        ApprovalLoadFlag = 1;
        m_approval->ApprovalLoadFlag = 1;
        // A day left blank is filled with today as soon as the field is entered, but only after
        // spAPPENDClick has set a mode.
        if (event->type() == QEvent::FocusIn && watched == m_date && EditMode != 0 && m_date->isBlank())
            m_date->fillBlank(today());
    }
    // The base returns false, so the event still reaches the widget: this filter only observes and
    // never swallows a key.
    return QWidget::eventFilter(watched, event);
}
