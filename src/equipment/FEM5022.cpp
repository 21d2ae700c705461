// The A/S results screen: its controls, the two day lists, taking a row and the alarm's hooks.
#include "common/base/ListModel.h"
#include "equipment/FEM5022.h"
#include "equipment/HistoryCard.h"
#include "common/alarms/AlarmClock.h"
#include "common/base/InputText.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/alarms/PendingAlarm.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "equipment/PlanRows.h"
#include "equipment/ScreenBits.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "common/base/TypingLimit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using ScreenBits::Master;

namespace {

const QString Table = u"TF_EQM_CAD"_s;

// The prefixes must match the aliases in the statement that PlanRows::dayList prepares: A for the
// plan row, B for the equipment and C for the department. The list of completed rows also uses D
// for the work type.
const QList<Reg::GridColumn>& pendingColumns() {
    static const QList<Reg::GridColumn> c{
        {u"점검일자"_s, "A.AS_DATE", 90},    {u"순번"_s, "A.AS_SEQ", 45},
        {u"점검시간"_s, "A.INSP_TIME", 70},  {u"점검구분"_s, "A.INSP_DIV", 80},
        {u"작성자"_s, "A.DRAF_NM", 70},      {u"점검부서"_s, "C.PART_NM", 100},
        {u"점검주기"_s, "A.CHK", 70},        {u"장비명"_s, "B.FEQ_NM", 120},
        {u"점검내용"_s, "A.INSP_MEMO", 200}, {u"처리구분"_s, "A.TRANS_DIV", 70},
        {u"변경일시"_s, "A.CHN_DT", 140},    {u"변경자ID"_s, "A.CHN_ID", 70}};
    return c;
}

// The first column is INSP_DATE, the date of the result, where the pending list shows the plan's
// AS_DATE.
const QList<Reg::GridColumn>& completedColumns() {
    static const QList<Reg::GridColumn> c{
        {u"AS일자"_s, "A.INSP_DATE", 90}, {u"순번"_s, "A.AS_SEQ", 45},     {u"장비코드"_s, "A.FEQ_CODE", 80},
        {u"기기명"_s, "B.FEQ_NM", 120},   {u"장비분류"_s, "B.FEQ_DV", 90}, {u"부서명"_s, "C.PART_NM", 100},
        {u"공급장소"_s, "B.SPL_LC", 100}, {u"AS내역"_s, "A.AS_MEMO", 200}, {u"공종명"_s, "D.JOB_TY", 90},
        {u"A/S금액"_s, "A.AS_AMT", 90},   {u"비고"_s, "A.ETC_USE", 100},   {u"변경일시"_s, "A.CHN_DT", 140},
        {u"변경자ID"_s, "A.CHN_ID", 70}};
    return c;
}

// One text for both day lists and for LoadDayRows, so a wrong date reads the same wherever it is
// noticed.
const QString DateBox = u"AS일자가 잘못입력 되었습니다."_s;

// Built at first use and kept. The two day declarations differ only in their columns; the state
// that separates pending from completed rows is given by reloadLists at each opening.
const DayListDecl& pendingDay() {
    static const DayListDecl d = PlanRows::dayList(pendingColumns(), DateBox);
    return d;
}
const DayListDecl& completedDay() {
    static const DayListDecl d = PlanRows::dayList(completedColumns(), DateBox);
    return d;
}

// The designated initialisers must follow the member order of PendingAlarmDecl. CB_INSP_DIV is the
// alarm's own choice of division, apart from the plan's input ED_INSP_DIV.
const PendingAlarmDecl& alarmDecl() {
    static const PendingAlarmDecl d{
        .categoryCombo = "CB_INSP_DIV",
        .categoryColumn = "INSP_DIV",
        .dateColumn = "AS_DATE",
        .firstLine = u"  장비 점검계획 및 설정된 항목의 작업시간입니다.!!! "_s,
        .categoryHint =
            u" 점검관리 구분을 설정하는 작업을 수행합니다. 창이 닫이고 창을 새로 로드하면 기본설으로 "
            "돌아갑니다.  "_s,
        .choosePeriod = false,
        .startSound = u"WMP1"_s};
    return d;
}

// The columns a taken row fills, and the input each goes to.
struct Taken {
    const char* column;
    const char* input;
};
// Applied by take to rows of both lists. PART_CD, JOB_CODE and TRANS_NM are in neither grid, so
// the day lists must select them besides the displayed columns. The amount is missing because take
// formats it separately, and the remark because it is not taken over.
const Taken TakenInputs[] = {{"AS_SEQ", "Ed_AS_SEQ"},
                             {"INSP_DATE", "ME_INSP_DATE"},
                             {"INSP_TIME", "ME_INSP_TIME"},
                             {"INSP_DIV", "ED_INSP_DIV"},
                             {"DRAF_NM", "ED_DRAF_NM"},
                             {"PART_CD", "ED_PART_CD"},
                             {"CHK", "ED_CHK"},
                             {"FEQ_CODE", "ED_FEQ_CODE"},
                             {"INSP_MEMO", "ED_INSP_MEMO"},
                             {"JOB_CODE", "ED_JOB_CODE"},
                             {"TRANS_NM", "ED_TRANS_NM"},
                             {"AS_MEMO", "CB_AS_MEMO"},
                             {"TRANS_DIV", "CB_TRANS_DIV"}};

const Screens::Registrar<TFEM5022_F> registrar;
// Links each use of the equipment lookup to the edit it serves; entry 0 is the one
// SP_FEQ_CODEClick opens. Screen and edits are given by name, so renaming one means changing it
// here as well.
const CallerSlots::Registrar equipmentCaller(u"TSTD_CODE_F"_s,
                                             {{0, u"TFEM5022_F"_s, u"ED_FEQ_CODE"_s, u"BTN_NEXT"_s},
                                              {1, u"TFEM5022_F"_s, u"ED_QFEQ_CODE"_s, {}},
                                              {2, u"TFEM5022_F"_s, u"ED_PFEQ_CODE"_s, {}}});
const CallerSlots::Registrar workTypeCaller(u"TJOB_CODE_F"_s, {{0, u"TFEM5022_F"_s, u"ED_JOB_CODE"_s, {}}});
// The target is the plan date edit, so a day put there runs ME_AS_DATEChange like a typed one.
const CallerSlots::Registrar pendingCaller(u"TDLYSCHAS_F"_s, {{0, u"TFEM5022_F"_s, u"ME_AS_DATE"_s, {}}});

// Today as the alarm's clock reads it.
QString today() {
    // The result has ten characters, the length ME_AS_DATEChange waits for before it loads a day.
    return AlarmClock::now().date().toString(u"yyyy-MM-dd"_s);
}

} // namespace

// The order of the steps matters. The models come before the tab whose grids show them, the
// pending grid before the alarm that receives it, and the signal connections before today's date
// is filled in, since that change loads the first lists.
TFEM5022_F::TFEM5022_F() {
    setWindowTitle(u"장비 이력 카 - 드 A/S 등록 프로그램"_s);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::ScreenBack);
    setPalette(pal);

    m_pending = new ListModel(this);
    m_pending->setObjectName(u"QR_EQM_CAD3"_s);
    m_completed = new ListModel(this);
    m_completed->setObjectName(u"QR_EQM_CAD"_s);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->setTabPosition(QTabWidget::South);
    // Creates the date edits, the save button and both grids, so nothing above this line may use
    // those members.
    m_pages->addTab(buildInputTab(), u"등록"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);

    // The alarm keeps the clock, the change time and the night's day roll.
    m_alarm = new PendingAlarm(alarmDecl(),
                               {m_pendingGrid, [this] { return m_shownDay.toString(u"yyyy-MM-dd"_s); },
                                [this] { reloadLists(); }, [this](const QDate& day) { rollTo(day); }},
                               this);
    // The row was left empty under this name by buildInputTab. It can be found from here because
    // the page already belongs to the tab widget, a child of this screen.
    findChild<QHBoxLayout*>(u"AlarmRow"_s)->insertWidget(0, m_alarm->settings());

    // Takes the line edits existing at this moment, including the mask edits and those inside
    // editable combos. Edits created later are not connected, so the loop must stay ahead of the
    // history card.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, &TFEM5022_F::updateSave);
    connect(m_date, &QLineEdit::textChanged, this, &TFEM5022_F::ME_AS_DATEChange);
    // The history card's tabs (their edits take no part in the registration's save).
    m_card = new HistoryCard(this);
    m_pages->addTab(m_card->queryPage(), u"조회"_s);
    m_pages->addTab(m_card->printPage(), u"인쇄"_s);
    Look::applyInputHabits(this);

    // FormCreate: the day's lists of today, the operator, the watched divisions.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_asDate->setMaskText(today());
    // The change runs ME_AS_DATEChange, which opens both lists for today.
    m_date->setMaskText(today());
    m_operator->setText(Session::operatorId());
    // Offers the divisions that occur in stored plans, read once while the screen is being built.
    ScreenBits::fillItems(u" SELECT DISTINCT INSP_DIV FROM TF_EQM_CAD"_s, {m_alarm->categoryCombo()});
    m_date->setFocus();
}

TFEM5022_F::~TFEM5022_F() = default;

// Needs both models to exist, because the grids and the count labels are tied to them here.
QWidget* TFEM5022_F::buildInputTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(ScreenBits::titlePanel(u"장비 이력카드 A/S 등록"_s));
    auto* alarmRow = new QHBoxLayout;
    alarmRow->setObjectName(u"AlarmRow"_s);
    bar->addLayout(alarmRow);
    bar->addStretch();
    struct Button {
        const char* name;
        QString text;
        void (TFEM5022_F::*handler)();
    };
    const Button buttons[] = {{"BTN_DLYSCH", u"미처리"_s, &TFEM5022_F::BTN_DLYSCHClick},
                              {"SGEDIT_IN", u"상세일지"_s, &TFEM5022_F::SGEDIT_INClick},
                              {"BtnSAVE", u"저장"_s, &TFEM5022_F::BtnSAVEClick},
                              {"BtnINIT", u"업데이트"_s, &TFEM5022_F::BtnINITClick},
                              {"Btn_CLOSE1", u"종료"_s, &TFEM5022_F::Btn_CLOSE1Click}};
    for (const Button& b : buttons) {
        QPushButton* button = ScreenBits::barButton(b.name, b.text);
        connect(button, &QPushButton::clicked, this, b.handler);
        bar->addWidget(button);
        // This comparison is what sets m_save, used right after the loop and in updateSave, so the
        // name must stay equal to the one in the table above.
        if (qstrcmp(b.name, "BtnSAVE") == 0)
            m_save = button;
    }
    // Stays off until updateSave finds both a plan date and an equipment code.
    m_save->setEnabled(false);
    outer->addLayout(bar);
    outer->addWidget(buildInputs());

    m_pendingGrid = new QTableView;
    m_pendingGrid->setObjectName(u"DBGrid1"_s);
    m_pendingGrid->setModel(m_pending);
    Look::setupGrid(m_pendingGrid);
    PlanRows::setupGrid(m_pendingGrid, m_pending, pendingColumns(), {u"A.AS_SEQ"_s, u"A.CHK"_s});
    connect(m_pendingGrid, &QTableView::doubleClicked, this, &TFEM5022_F::DBGrid1DblClick);
    m_completedGrid = new QTableView;
    m_completedGrid->setObjectName(u"DBGrid2"_s);
    m_completedGrid->setModel(m_completed);
    Look::setupGrid(m_completedGrid);
    PlanRows::setupGrid(m_completedGrid, m_completed, completedColumns());
    connect(m_completedGrid, &QTableView::doubleClicked, this, &TFEM5022_F::DBGrid2DblClick);

    struct List {
        QString caption, countTitle;
        const char* countName;
        QSqlQueryModel* rows;
        QTableView* grid;
    };
    // Each list gets a heading with its count and then its grid. Both grids have stretch 1 and so
    // share the height left under the inputs.
    for (const List& l :
         {List{u"작업 대상"_s, u"대기건수:"_s, "Lb_DnKunSu", m_pending, m_pendingGrid},
          List{u"작업 처리결과"_s, u"처리건수:"_s, "Lb_JoKunSu", m_completed, m_completedGrid}}) {
        auto* head = new QHBoxLayout;
        auto* caption = new QLabel(l.caption);
        caption->setStyleSheet(u"font-weight: bold; background: #A6CAF0; padding: 2px 8px"_s);
        head->addWidget(caption, 1);
        head->addWidget(new QLabel(l.countTitle));
        head->addWidget(ScreenBits::countLabel(l.countName, l.rows));
        outer->addLayout(head);
        outer->addWidget(l.grid, 1);
    }
    return page;
}

// "접수내용" (the plan, as the plan screen wrote it) and "처리내용" (the result).
QWidget* TFEM5022_F::buildInputs() {
    auto* band = new QWidget;
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    // Each edit made through this helper joins m_cleared and is emptied by ClearInputs. The date
    // and time masks are created without it and therefore keep their contents.
    auto edit = [this](const char* name, const char* column, bool upper = true) {
        QLineEdit* e = ScreenBits::columnEdit(name, Table, column, upper);
        m_cleared << e;
        return e;
    };
    // Returns a plain QWidget, so callers that need the real type cast it back. The names matter
    // beyond display: take, updateSave and the caller slots find the inputs by them.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // The lookup button may be null, as for the department, which has none here. The name label
    // takes the spare width.
    auto withName = [](QWidget* input, QWidget* lookup, QLabel* name) {
        auto* h = new QHBoxLayout;
        h->addWidget(input);
        if (lookup)
            h->addWidget(lookup);
        name->setMinimumWidth(90);
        h->addWidget(name, 1);
        return h;
    };

    auto* plan = new QGroupBox(u"접수내용"_s);
    auto* planForm = new QFormLayout(plan);
    m_date = qobject_cast<MaskEdit*>(named(new MaskEdit(MaskEdit::Date), "ME_AS_DATE"));
    QLineEdit* seq = edit("Ed_AS_SEQ", "AS_SEQ");
    // The number comes with a taken row and is not typed; m_takenSeq holds it separately for the
    // save.
    seq->setReadOnly(true);
    auto* time = named(new MaskEdit(MaskEdit::Time), "ME_INSP_TIME");
    auto* partName = qobject_cast<QLabel*>(named(new QLabel, "St_PART_NM"));
    auto* equipmentName = qobject_cast<QLabel*>(named(new QLabel, "St_FEQ_NM"));
    QLineEdit* part = edit("ED_PART_CD", "PART_CD");
    QLineEdit* equipment = edit("ED_FEQ_CODE", "FEQ_CODE");
    QToolButton* equipmentLookup = ScreenBits::lookupButton("SP_FEQ_CODE");
    connect(equipmentLookup, &QToolButton::clicked, this, &TFEM5022_F::SP_FEQ_CODEClick);
    QPushButton* next = ScreenBits::barButton("BTN_NEXT", u"커셔이동"_s);
    connect(next, &QPushButton::clicked, this, &TFEM5022_F::BTN_NEXTClick);
    QHBoxLayout* equipmentRow = withName(equipment, equipmentLookup, equipmentName);
    equipmentRow->addWidget(next);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(new QLabel(u"순번"_s));
    dateRow->addWidget(seq);
    planForm->addRow(u"점검일자"_s, dateRow);
    planForm->addRow(u"점검시간"_s, time);
    planForm->addRow(u"점검구분"_s, edit("ED_INSP_DIV", "INSP_DIV"));
    planForm->addRow(u"작성자"_s, edit("ED_DRAF_NM", "DRAF_NM"));
    planForm->addRow(u"점검내용"_s, edit("ED_INSP_MEMO", "INSP_MEMO"));
    planForm->addRow(u"부서코드"_s, withName(part, nullptr, partName));
    planForm->addRow(u"장비코드"_s, equipmentRow);
    QLineEdit* cycle = edit("ED_CHK", "CHK");
    cycle->setReadOnly(true); // shown only
    planForm->addRow(u"점검주기"_s, cycle);
    ScreenBits::showNameOf(part, partName, Master::Department);
    ScreenBits::showNameOf(equipment, equipmentName, Master::Equipment);

    auto* result = new QGroupBox(u"처리내용"_s);
    auto* resultForm = new QFormLayout(result);
    m_asDate = qobject_cast<MaskEdit*>(named(new MaskEdit(MaskEdit::Date), "ME_INSP_DATE"));
    m_state = qobject_cast<QComboBox*>(named(new QComboBox, "CB_TRANS_DIV"));
    m_content = qobject_cast<QComboBox*>(named(new QComboBox, "CB_AS_MEMO"));
    for (QComboBox* c : {m_state, m_content}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // The state may have 20 characters and the result text 200.
        TypingLimit::set(c->lineEdit(), c == m_state ? 20 : 200);
    }
    m_state->addItems({QString::fromUtf8(PlanRows::Done), QString::fromUtf8(PlanRows::Pending)});
    // Adding items to an empty combo selects the first one, here the completed state. Going back
    // to -1 makes the screen start with no state chosen.
    m_state->setCurrentIndex(-1);
    QLineEdit* workType = edit("ED_JOB_CODE", "JOB_CODE");
    m_workType = qobject_cast<QLabel*>(named(new QLabel, "Lb_JOB_TY"));
    QToolButton* workLookup = ScreenBits::lookupButton("Sp_JOB_CODE");
    connect(workLookup, &QToolButton::clicked, this, &TFEM5022_F::Sp_JOB_CODEClick);
    QLineEdit* amount = edit("ED_AS_AMT", "AS_AMT");
    TypingLimit::set(amount, 20);
    QLineEdit* remark = edit("ED_ETC_USE", "ETC_USE", false);
    TypingLimit::set(remark, 20);
    resultForm->addRow(u"A/S일자"_s, m_asDate);
    resultForm->addRow(u"처리자"_s, edit("ED_TRANS_NM", "TRANS_NM"));
    resultForm->addRow(u"처리구분"_s, m_state);
    resultForm->addRow(u"A/S내역"_s, m_content);
    resultForm->addRow(u"공종코드"_s, withName(workType, workLookup, m_workType));
    resultForm->addRow(u"A/S금액"_s, amount);
    resultForm->addRow(u"비  고"_s, remark);
    ScreenBits::showNameOf(workType, m_workType, Master::WorkType);

    // Keeps the operator's ID without showing it. No layout takes this label, so the band is given
    // as its parent to own it.
    m_operator = qobject_cast<QLabel*>(named(new QLabel(band), "ST_CHN_ID"));
    m_operator->hide();
    for (QGroupBox* g : {plan, result}) {
        g->setAutoFillBackground(true);
        QPalette pal = g->palette();
        pal.setColor(QPalette::Window, Look::PanelBack);
        g->setPalette(pal);
        row->addWidget(g, 1);
    }
    return band;
}

void TFEM5022_F::updateSave() {
    // Runs on each text change of the connected edits. It asks only whether a date text and an
    // equipment code are present; whether the date is a real day is decided in LoadDayRows.
    m_save->setEnabled(!m_date->maskText().trimmed().isEmpty() &&
                       !InputText::of(findChild<QLineEdit*>(u"ED_FEQ_CODE"_s)).isEmpty());
}

// The inputs of a taken row empty; the dates (and the alarm's choices) stay.
void TFEM5022_F::ClearInputs() {
    for (QLineEdit* e : std::as_const(m_cleared))
        e->clear();
    // Both calls are needed: the index drops a chosen item, and clearEditText removes typed text
    // that matches no item.
    for (QComboBox* c : {m_state, m_content}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    m_workType->clear();
    // The key of the taken row goes together with its inputs, so what is typed next is not tied to
    // the former row.
    m_takenDay = {};
    m_takenSeq = 0;
    // Still null while the constructor is building the tabs; afterwards the history card is
    // emptied along with the inputs.
    if (m_card)
        m_card->clear();
}

void TFEM5022_F::ME_AS_DATEChange() {
    // Each keystroke arrives here. "2024-05-1" has nine characters and is ignored; "2024-05-12"
    // has ten and goes on.
    if (m_date->maskText().trimmed().size() != 10)
        return;
    // A day chosen by hand starts the inputs over; the night's roll keeps a result being typed, and
    // so does the day put in place of a refused date (a date that is no day gets its box).
    if (!m_rolling && m_date->startsNewDay())
        ClearInputs();
    // Comes after any clearing. A text of full length that is no day, such as "2024-02-30", also
    // gets here and is refused in LoadDayRows.
    LoadDayRows();
}

void TFEM5022_F::LoadDayRows() {
    const QDate day = m_date->date();
    if (!day.isValid()) {
        // Returns before m_shownDay changes, so both lists keep the last good day while the date
        // is put right.
        m_date->refuseWrongDate(DateBox, QString());
        return;
    }
    // From here on this day, not the edit's text, is what reloadLists opens and what the alarm is
    // told.
    m_shownDay = day;
    reloadLists();
}

// The lists of the day last loaded, whatever the date edit holds meanwhile.
void TFEM5022_F::reloadLists() {
    // Before the first day has been loaded there is nothing to reopen.
    if (!m_shownDay.isValid())
        return;
    // Both lists are opened together because a row whose state changes from pending to completed
    // leaves one and appears in the other.
    PlanRows::openDay(m_pending, pendingDay(), m_shownDay, QString::fromUtf8(PlanRows::Pending));
    PlanRows::openDay(m_completed, completedDay(), m_shownDay, QString::fromUtf8(PlanRows::Done));
}

void TFEM5022_F::rollTo(const QDate& day) {
    // The flag is up only during setDate, whose change signal runs ME_AS_DATEChange before the
    // call returns. The new day's lists are loaded there without clearing the inputs, and the
    // taken row's key stays, so a result begun before midnight still belongs to the earlier day's
    // row.
    m_rolling = true;
    m_date->setDate(day);
    m_rolling = false;
}

void TFEM5022_F::DBGrid1DblClick() {
    // The grid shows the model directly, with no sorting proxy between, so the grid's row number
    // is also the record's number.
    const QModelIndex cur = m_pendingGrid->currentIndex();
    if (cur.isValid())
        take(m_pending->record(cur.row()), false);
}

void TFEM5022_F::DBGrid2DblClick() {
    const QModelIndex cur = m_completedGrid->currentIndex();
    // Passing true makes take fill in the stored amount too and put the cursor in the plan date
    // instead of the A/S date.
    if (cur.isValid())
        take(m_completed->record(cur.row()), true);
}

// A row into the inputs; its own date and number are kept, so the save updates this row
// whatever the date edit shows by then. The remark stays as typed.
void TFEM5022_F::take(const QSqlRecord& row, bool completed) {
    // A NULL column reads as an empty string, so it does not leave the value of the row taken
    // before. Filling the equipment code also runs updateSave through its change signal.
    for (const Taken& t : TakenInputs)
        InputText::set(findChild<QWidget*>(QString::fromLatin1(t.input)),
                                 row.value(QString::fromLatin1(t.column)).toString());
    // A pending row does not touch the amount: whatever stands in the edit stays there.
    if (completed)
        findChild<QLineEdit*>(u"ED_AS_AMT"_s)
            ->setText(NumberFormat::format(u"#,###0.00"_s, row.value(u"AS_AMT"_s)));
    m_takenDay = row.value(u"AS_DATE"_s).toDate();
    // Date and number are needed together, because numbers start again for each date: number 3 of
    // one day and number 3 of the next are different rows.
    m_takenSeq = row.value(u"AS_SEQ"_s).toInt();
    (completed ? static_cast<QWidget*>(m_date) : m_asDate)->setFocus();
}

void TFEM5022_F::SP_FEQ_CODEClick() {
    LookupDialog::open(u"TSTD_CODE_F"_s, 0);
}

void TFEM5022_F::Sp_JOB_CODEClick() {
    LookupDialog::open(u"TJOB_CODE_F"_s, 0);
}

void TFEM5022_F::BTN_DLYSCHClick() {
    LookupDialog::open(u"TDLYSCHAS_F"_s, 0);
}

void TFEM5022_F::BTN_NEXTClick() {
    // The code in the plan group is used on the completed list, not on the pending one.
    PlanRows::moveToEquipment(m_completedGrid, findChild<QLineEdit*>(u"ED_FEQ_CODE"_s)->text());
}

void TFEM5022_F::BtnINITClick() {
    // Clearing also drops the taken row's key, but m_shownDay is untouched, so the refresh that
    // follows still concerns the day on display.
    ClearInputs();
    m_alarm->refresh();
}

void TFEM5022_F::Btn_CLOSE1Click() {
    Screens::closeScreen(this);
}
