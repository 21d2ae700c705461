// The "입력" tab of the work-order entry screens: modes, the date-driven day list, loading a
// row, the checks and the save.
#include "common/base/CodeInputs.h"
#include "common/base/ListModel.h"
#include "workorders/WorkOrderEntry.h"
#include "common/base/Look.h"
#include "common/base/TypedInput.h"
#include "common/base/ModeKeys.h"
#include "common/base/InputText.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {


// Taking the width from the schema ties an input's length to its column in TF_WK_INOUT, so a
// changed column needs no second change here.
int widthOf(const char* column) { return Schema::columnWidth(u"TF_WK_INOUT"_s, QString::fromLatin1(column)); }

// The order's columns the entry screens write besides the key and the screen's own input: the
// reception columns as typed, the processing columns as loaded (a new order starts unprocessed
// with the placeholder codes).
const QList<Binding>& sharedBindings() {
    // Order matters: bindings() inserts the screen's own input at index 3, between ACCP_NM and
    // USER_ID. The controls are named as text and looked up later, so a renamed control must be
    // renamed here too.
    static const QList<Binding> b{
        {"ACCP_DT", "ME_ACCP_DT"},
        {"RPI_CODE", "ED_RPI_CODE"},
        {"ACCP_NM", "CB_ACCP_NM"},
        {"USER_ID", "ED_USER_ID"},
        {"ACCP_MEMO", "ED_ACCP_MEMO"},
        {"PART_CD", "ED_PART_CD", "PART-0"},
        {"EQJOB_CD", "ED_EQJOB_CD", "EQJOB-0"},
        {"PROC_ID", "ED_PROC_ID"},
        {"PROC_MEMO", "CB_PROC_MEMO"},
        {"DLY_CODE", "ED_DLY_CODE", "DLY-0"},
        {"END_DT", "ME_END_DT"},
        {"REQ_DT", "ED_REQ_DT"},
        {"PROC_NM", "CB_PROC_NM", WorkOrder::Pending}};
    return b;
}

} // namespace

WorkOrderEntry::WorkOrderEntry(const WorkOrderEntryDecl& decl)
    : m_decl(decl), m_dayList(dayList(decl.columns, decl.word)) {
    setWindowTitle(m_decl.title + u" 프로그램"_s);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    paintBack(this, Look::ScreenBack);

    // The models exist before the tabs are built, because buildInputTab hands m_rows to the day
    // grid and connects to its reset signal.
    m_rows = named(new ListModel(this), "QR_WK_INOUT");
    m_queryRows = named(new ListModel(this), "QR_WK_INOUT1");
    m_pages = named(new QTabWidget(this), "PageControl1");
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(buildInputTab(), u"입력"_s);
    m_pages->addTab(buildFilterTab(false), u"조회"_s);
    m_pages->addTab(buildFilterTab(true), u"인쇄"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);

    m_timer = named(new QTimer(this), "Timer1");
    connect(m_timer, &QTimer::timeout, this, &WorkOrderEntry::Timer1Timer);
    m_timer->start(1000);
    // Has to follow the building of the three tabs, since it finds the inputs by searching the
    // children. From here on, values set by code run the change handler as well.
    connectInputs();

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    EditMode = 0;
    // The query and print periods both start as today to today. The ClearInputs call below leaves
    // them alone because it skips date edits.
    for (const char* name : {"ME_QACCP_DATE1", "ME_QACCP_DATE2", "ME_PACCP_DATE1", "ME_PACCP_DATE2"})
        findChild<MaskEdit*>(QString::fromLatin1(name))->setMaskText(today());
    m_stId->setText(Session::operatorId());
    // Called once by hand so that the change time is filled before the first tick, a second later.
    Timer1Timer();
    ClearInputs();
    fillLists();
    m_date->setFocus();
}

// Defined here, where QPrinter is a complete type, because the unique_ptr member needs that to
// delete it.
WorkOrderEntry::~WorkOrderEntry() = default;

// Ties the three slots to the department edits of the input, query and print tabs, in that order.
// It is static because Registrar calls it with a class name and a declaration, before a screen
// object is needed.
void WorkOrderEntry::addCallers(const QString& screen, const WorkOrderEntryDecl& decl) {
    CallerSlots::add(u"TRPI_CODE_F"_s, {{decl.lookupSlots[0], screen, u"ED_RPI_CODE"_s, u"BTN_NEXT"_s},
                                         {decl.lookupSlots[1], screen, u"ED_QRPI_CODE"_s, {}},
                                         {decl.lookupSlots[2], screen, u"ED_PRPI_CODE"_s, {}}});
}

QList<Binding> WorkOrderEntry::bindings() const {
    QList<Binding> b = sharedBindings();
    // The insertion works on a copy, so the shared static list stays as it is for the other
    // screens. Index 3 follows ACCP_DT, RPI_CODE and ACCP_NM.
    b.insert(3, m_decl.extra);
    return b;
}

QString WorkOrderEntry::text(const char* control) const {
    return InputText::of(findChild<QWidget*>(QString::fromLatin1(control)));
}

// Builds the tab without a parent; addTab in the constructor takes it over. The object names given
// here are more than labels: the bindings, the lookup slots and findChild reach the controls by
// them.
QWidget* WorkOrderEntry::buildInputTab() {
    const QString& word = m_decl.word;
    m_inputTab = new QWidget;
    auto* outer = new QVBoxLayout(m_inputTab);
    auto* top = named(new QFrame, "Panel1");
    auto* bar = new QHBoxLayout(top);
    bar->addWidget(titlePanel("Panel3", m_decl.title));
    addModeButtons(this, bar, m_mode, [this](int mode) { spAPPENDClick(mode); });
    bar->addStretch();
    m_save = toolButton("BtnSAVE", u"저장"_s);
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, &WorkOrderEntry::BtnSAVEClick);
    auto* init = toolButton("BtnINIT", u"초기화"_s);
    connect(init, &QToolButton::clicked, this, &WorkOrderEntry::BtnINITClick);
    auto* close = toolButton("BtnCLOSE1", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &WorkOrderEntry::BtnCLOSE1Click);
    for (QToolButton* b : {m_save, init, close})
        bar->addWidget(b);
    keepRounded(top, 10);
    outer->addWidget(top);

    QFrame* panel = WorkOrder::panel("Panel2");
    auto* form = new QFormLayout(panel);
    m_date = named(new MaskEdit(MaskEdit::Date), "ME_ACCP_DATE");
    m_seq = lineEdit("ED_ACCP_SEQ", 10);
    // The number is not typed: it comes from LoadNextSeqNo as a proposal or from a row that was
    // double-clicked.
    m_seq->setEnabled(false);
    m_time = named(new MaskEdit(MaskEdit::Time), "ME_ACCP_DT");
    m_rpi = lineEdit("ED_RPI_CODE", widthOf("RPI_CODE"));
    m_rpiName = named(new QLabel, "St_RPI_NM");
    auto* lookup = toolButton("SB_RPI_CODE", u"…"_s);
    lookup->setMinimumSize(30, 30);
    connect(lookup, &QToolButton::clicked, this, &WorkOrderEntry::SB_RPI_CODEClick);
    auto* next = toolButton("BTN_NEXT", u"커셔이동"_s);
    connect(next, &QToolButton::clicked, this, &WorkOrderEntry::BTN_NEXTClick);
    // The telephone follows from the department code in ME_ACCP_DATEChange and is not among the
    // shared bindings that a save writes.
    m_tel = lineEdit("ED_TEL_NO", Schema::columnWidth(u"TF_REPIPT"_s, u"TEL_NO"_s));
    m_tel->setEnabled(m_decl.telEditable);
    // The number and a shown-only telephone stay readable while they take no input.
    Look::keepReadable(m_seq);
    Look::keepReadable(m_tel);
    auto* category = comboBox("CB_ACCP_NM", widthOf("ACCP_NM"), m_decl.categories);
    auto* extra = comboBox(m_decl.extra.control, widthOf(m_decl.extra.column), m_decl.extraItems);
    extra->setToolTip(m_decl.extraHint);
    auto* user = lineEdit("ED_USER_ID", widthOf("USER_ID"));
    auto* memo = lineEdit("ED_ACCP_MEMO", widthOf("ACCP_MEMO"));
    for (QLineEdit* e : {user, memo, m_decl.korean ? extra->lineEdit() : nullptr})
        if (e)
            e->setInputMethodHints(Qt::ImhNone); // Hangul
    m_rpi->setMinimumWidth(90);
    panel->setMinimumWidth(330);
    auto* rpiRow = new QHBoxLayout;
    rpiRow->addWidget(m_rpi);
    rpiRow->addWidget(lookup);
    rpiRow->addWidget(m_rpiName, 1);
    rpiRow->addWidget(next);
    form->addRow(word + u"일자"_s, m_date);
    form->addRow(u"순번"_s, m_seq);
    form->addRow(word + u"시간"_s, m_time);
    form->addRow(word + u"코드"_s, rpiRow);
    form->addRow(u"전화/내선"_s, m_tel);
    form->addRow(word + u"구분"_s, category);
    form->addRow(columnTitle(m_decl.extra.column, word), extra);
    form->addRow(u"담당자"_s, user);
    form->addRow(word + u"내용"_s, memo);

    // The processing columns of a loaded row, carried through an update unchanged.
    const QList<QWidget*> hidden{lineEdit("ED_PART_CD", widthOf("PART_CD")),
                                 lineEdit("ED_EQJOB_CD", widthOf("EQJOB_CD")),
                                 lineEdit("ED_PROC_ID", widthOf("PROC_ID")),
                                 comboBox("CB_PROC_MEMO", widthOf("PROC_MEMO")),
                                 lineEdit("ED_DLY_CODE", widthOf("DLY_CODE")),
                                 named(new MaskEdit(MaskEdit::DateTime), "ME_END_DT"),
                                 lineEdit("ED_REQ_DT", 20),
                                 comboBox("CB_PROC_NM", widthOf("PROC_NM")),
                                 m_stDt = named(new QLabel, "ST_CHN_DT"),
                                 m_stId = named(new QLabel, "ST_CHN_ID")};
    // The widgets serve as storage for values. They need the panel as parent, or the bindings
    // could not find them by name and nothing would own them; disabled and hidden, they take no
    // input from the user.
    for (QWidget* w : hidden) {
        w->setParent(panel);
        w->setEnabled(false);
        w->hide();
    }

    m_grid = named(new QTableView, "DBGrid1");
    setupDayGrid(m_grid, m_rows, m_decl.columns);
    connect(m_grid, &QTableView::doubleClicked, this, &WorkOrderEntry::DBGrid1DblClick);
    // The count hangs on the model's reset, so a reload of the day's rows renews it without a call
    // from the code that asked for the reload.
    connect(m_rows, &QAbstractItemModel::modelReset, this, &WorkOrderEntry::DS_WK_INOUTDataChange);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(u"등록건수:"_s));
    m_count = named(new QLabel, "Lb_DnKunSu");
    countRow->addWidget(m_count, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addLayout(countRow);
    auto* body = new QHBoxLayout;
    body->addWidget(panel, 1);
    body->addLayout(right, 3);
    outer->addLayout(body, 1);
    return m_inputTab;
}

// Every input of the three tabs runs the change handler, typed or set by code; the inputs of
// the "입력" tab refuse typing before a mode is chosen.
void WorkOrderEntry::connectInputs() {
    // MaskEdit is a QLineEdit too, so the date and time edits are connected here along with the
    // plain ones.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget())) // a combo's edit reports as the combo
            connect(e, &QLineEdit::textChanged, this, [this, e] { ME_ACCP_DATEChange(e); });
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::currentTextChanged, this, [this, c] { ME_ACCP_DATEChange(c); });
    // Takes the widgets of the whole tab; the loop below picks out the edits and combos. The edit
    // inside a combo is found as well, so typing is caught whether the key reaches the combo or
    // its edit.
    QList<QWidget*> guarded = m_inputTab->findChildren<QWidget*>();
    if (m_decl.refuseQueryCategory) {
        auto* category = findChild<QComboBox*>(u"CB_QACCP_NM"_s);
        guarded << category << category->lineEdit();
    }
    for (QWidget* w : guarded)
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
    for (QWidget* w : m_pages->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget())) || qobject_cast<QComboBox*>(w))
            keepRounded(w, 10);
    Look::applyInputHabits(this);
}

// The equipment codes of the register, the reception categories of their master and the
// categories the work orders use, each list from its own source; a list whose source is empty
// keeps its built-in items.
void WorkOrderEntry::fillLists() {
    auto combo = [this](const char* name) { return findChild<QComboBox*>(QString::fromLatin1(name)); };
    // The condition keeps the equipment codes out of an extra input that holds something else,
    // such as the fixed items of extraItems.
    if (m_decl.equipment)
        fillCombos(u"SELECT FEQ_CODE FROM TF_EQM_STD"_s,
                   {combo(m_decl.extra.control), combo("CB_QFEQ_CODE"), combo("CB_PFEQ_CODE")});
    fillCombos(u"SELECT DISTINCT ACCP_NM FROM TF_ACCP_NM"_s, {combo("CB_ACCP_NM")});
    fillCombos(u"SELECT DISTINCT ACCP_NM FROM TF_WK_INOUT WHERE ACCP_NM IS NOT NULL AND ACCP_NM <> ''"_s,
               {combo("CB_QACCP_NM"), combo("CB_PACCP_NM")});
}

// Works on the three tabs at once, so the filters of the query and print tabs are emptied too,
// apart from their dates. The signals are not blocked: emptying ED_RPI_CODE runs the change
// handler, which disables the save button. The mode stays as it is.
void WorkOrderEntry::ClearInputs() {
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // The date edits keep their day.
        if (auto* m = qobject_cast<MaskEdit*>(e); m && m->kind() == MaskEdit::Date)
            continue;
        e->clear();
    }
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setCurrentIndex(-1);
        c->setEditText({});
    }
    for (const char* name : {"St_RPI_NM", "ST_QRPI_NM", "St_PRPI_NM", "Lb_DnKunSu", "Lb_JoKunSu"})
        findChild<QLabel*>(QString::fromLatin1(name))->clear();
    // Forgets the loaded order, so checkSave refuses an update or delete until another row is
    // double-clicked.
    m_loadedDay = {};
    m_loadedSeq = 0;
}

// The leading :: picks the free function; without it the name would mean this method, which takes
// no arguments.
bool WorkOrderEntry::LoadNextSeqNo() { return ::LoadNextSeqNo(m_rows, m_dayList, m_date, m_seq); }

// The mode must be 1, 2 or 3, as it indexes m_mode at mode - 1; 0 would reach before the array.
void WorkOrderEntry::spAPPENDClick(int mode) {
    // Set before the inputs are cleared, because the change handler that clearing sets off reads
    // EditMode.
    EditMode = static_cast<quint8>(mode);
    m_mode[mode - 1]->setChecked(true);
    ClearInputs();
    LoadNextSeqNo();
    if (m_date->isBlank())
        m_date->setMaskText(today()); // loads the day
    // Run by hand because a code edit that was already empty sends no signal when cleared; the
    // handler then settles the save button, department name and telephone for the new mode.
    ME_ACCP_DATEChange(m_rpi);
    m_date->setFocus();
}

void WorkOrderEntry::ME_ACCP_DATEChange(QObject* changed) {
    // Stands before the date branch and its return, so a change in any connected input settles the
    // button again. A code of blanks counts as no code.
    m_save->setEnabled(EditMode != 0 && !m_rpi->text().trimmed().isEmpty());
    if (changed == m_date) {
        // A whole date has ten characters, as in 2024-05-17. While nine or fewer are typed,
        // nothing is loaded and the other inputs stay.
        if (m_date->maskText().trimmed().size() == 10) {
            // A new day starts the entry over; a date that is no day is refused (its box), and
            // the day put in its place keeps what was typed with it.
            const bool newDay = m_date->startsNewDay();
            // ClearInputs calls this handler again for the other inputs it empties, but it skips
            // date edits, so this branch does not call itself.
            if (newDay)
                ClearInputs();
            // LoadNextSeqNo has just put the next free number into the sequence edit. Say order 4
            // was loaded and 9 is proposed: if the date still matches m_loadedDay, the edit goes
            // back to 4. The order's inputs were not cleared in this case, so number and contents
            // belong together.
            if (LoadNextSeqNo() && !newDay && m_loadedSeq > 0 && m_loadedDay == m_date->date())
                m_seq->setText(QString::number(m_loadedSeq)); // the loaded order, back on its day
        }
        return;
    }
    const QString name = changed->objectName();
    if (changed == m_rpi) {
        // This also runs when code sets the department, as a loaded row or a cleared screen does,
        // so name and telephone follow without being bound themselves. A telephone typed by hand
        // is replaced when the code changes.
        m_rpiName->setText(departmentValue(m_rpi->text()));
        m_tel->setText(departmentValue(m_rpi->text(), "TEL_NO"));
    } else if (name == u"ED_QRPI_CODE"_s || name == u"ED_PRPI_CODE"_s) {
        const char* label = name == u"ED_QRPI_CODE"_s ? "ST_QRPI_NM" : "St_PRPI_NM";
        findChild<QLabel*>(QString::fromLatin1(label))->setText(departmentValue(qobject_cast<QLineEdit*>(changed)->text()));
    }
}

// A double click loads a row in the update and delete modes; with no mode, or while adding, it
// leaves the inputs alone.
void WorkOrderEntry::DBGrid1DblClick() {
    if (EditMode != 2 && EditMode != 3)
        return;
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    // Only a row of the typed day is loaded (after a print the list can hold other days): the
    // update and delete address the typed day.
    const QSqlRecord record = m_rows->record(row);
    const QDate day = record.value(u"ACCP_DATE"_s).toDate();
    if (day != m_date->date()) {
        // Brings the list back to the typed day instead of loading the foreign row; the user then
        // double-clicks again in the right list.
        LoadNextSeqNo();
        return;
    }
    m_seq->setText(record.value(u"ACCP_SEQ"_s).toString());
    loadRow(this, record, bindings());
    // Day and number are remembered together, since a number identifies an order just within its
    // day. checkSave compares the day with the typed one and takes the number from here, not from
    // the edit.
    m_loadedDay = day;
    m_loadedSeq = m_seq->text().toInt();
    m_date->setFocus();
}

// The checks before a save, each with its box; gives the day and the sequence to write.
bool WorkOrderEntry::checkSave(QDate* day, int* seq) {
    const QString& word = m_decl.word;
    // Returns false in each case, so a failed check can show its box, move the focus and leave
    // checkSave in one statement.
    auto refuse = [](const QString& message, const QString& caption, QWidget* focus) {
        Dialogs::message(message, caption, Dialogs::Icon::Information);
        if (focus)
            focus->setFocus();
        return false;
    };
    *day = m_date->date();
    if (!day->isValid()) {
        m_date->clearRefused();
        return refuse(word + u" 일자를 정확하게 지정후 작업하세요..."_s, u"A/S일자 점검"_s, m_date);
    }
    // A partly typed or impossible time is no time either.
    if (!Strict::readTime(m_time->maskText()).isValid())
        return refuse(word + u"시간을 지정후 작업하시요..."_s, word + u"시간 점검"_s, m_time);
    if (m_rpi->text().trimmed().isEmpty())
        return refuse(word + u"부서 코드를 지정후 작업하시요..."_s, u"부서 코드 점검"_s, m_rpi);
    // An update or delete needs a row loaded from the day list: the proposed next number in the
    // sequence edit names no order.
    if (EditMode != 1 && (m_loadedSeq <= 0 || m_loadedDay != *day))
        return refuse(u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, u"관리번호 점검"_s, m_grid);
    QString hours;
    if (!TypedInput::number(findChild<QLineEdit*>(u"ED_REQ_DT"_s), u"소요시간"_s,
                            TypedInput::columnRule(u"TF_WK_INOUT"_s, u"REQ_DT"_s), &hours))
        return false;
    *seq = EditMode == 1 ? m_seq->text().toInt() : m_loadedSeq;
    // toInt gives 0 for an empty edit or one without a number, so the next number is asked for
    // here instead of writing an order 0.
    if (EditMode == 1 && *seq <= 0)
        *seq = int(NextSeqNo(m_dayList, *day));
    // Asked last, so the user confirms a deletion only after the checks above have passed. A "no"
    // ends the save like a failed check, with the inputs kept.
    if (EditMode == 3 && !Dialogs::askYesNo(u"정말 삭제 하시겠습니까?"_s, u"삭제확인"_s))
        return false;
    return true;
}

// Finds out whether a failed insert was due to its key. If the query itself fails or finds no such
// order, it returns false and the caller reports the insert's own error.
bool WorkOrderEntry::numberTaken(const QDate& day, int seq) {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, u"SELECT FIRST 1 1 FROM TF_WK_INOUT WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s, {day, seq}) ||
        !q.next())
        return false;
    // Another PC saved this number first: the next one is proposed and the inputs stay.
    LoadNextSeqNo();
    // The text names both numbers: seq is the one that was refused, while m_seq already holds the
    // proposal LoadNextSeqNo has just made. With 7 taken and 8 free, it says 7 was saved elsewhere
    // and offers 8.
    Dialogs::message(u"순번 "_s + QString::number(seq) + u"번은 그 사이 다른 PC에서 먼저 저장하였습니다.\n"_s +
                         u"다음 순번 "_s + m_seq->text() + u"번으로 다시 저장하세요..."_s,
                     u"저장중 오류"_s, Dialogs::Icon::Information);
    return true;
}

void WorkOrderEntry::BtnSAVEClick() {
    // The button is disabled without a mode, but the method is public and can be called directly;
    // with mode 0 the switch below would fall to its default, the delete.
    if (EditMode == 0)
        return;
    // A code holding a character that shows nothing would look like another code.
    if (EditMode != 3 && CodeInputs::refuseInvisibleIn(this))
        return;
    QDate day;
    int seq = 0;
    if (!checkSave(&day, &seq))
        return;
    const QString date = day.toString(u"yyyy-MM-dd"_s);
    const bool adding = EditMode == 1;
    // One list gives both the columns and the values, which keeps the two in the same order. The
    // statements match them by position alone.
    const QList<Binding> bound = bindings();
    QStringList columns = boundColumns(bound);
    QVariantList values = boundValues(this, bound, adding);
    // The five names here and the five values below must keep the same order. For 2024-05-17, mid
    // cuts out 2024, 05 and 17 for the year, month and day columns.
    columns << u"CHN_DT"_s << u"CHN_ID"_s << u"ACCP_YEAR"_s << u"ACCP_MONTH"_s << u"ACCP_DAY"_s;
    values << m_stDt->text() << m_stId->text() << date.mid(0, 4) << date.mid(5, 2) << date.mid(8, 2);
    QString sql;
    QVariantList binds;
    switch (EditMode) {
    case 1:
        // The first two markers are the key, and one more is repeated for each column: 19 columns
        // give 21 markers. The binds therefore start with the day and the number.
        sql = u"INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, "_s + columns.join(u", "_s) + u") VALUES (?, ?"_s +
              QString(u", ?"_s).repeated(columns.size()) + u")"_s;
        binds = QVariantList{day, seq} + values;
        break;
    case 2:
        // join puts " = ?, " between the names and the text after it completes the last one: A and
        // B become "A = ?, B = ? WHERE ...". The key's markers come last here, so its values
        // follow the others.
        sql = u"UPDATE TF_WK_INOUT SET "_s + columns.join(u" = ?, "_s) + u" = ? WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s;
        binds = values + QVariantList{day, seq};
        break;
    default:
        sql = u"DELETE FROM TF_WK_INOUT WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s;
        binds = {day, seq};
        break;
    }
    QSqlQuery q = DM->newQuery();
    if (!DM->ExecQuery(q, sql, binds)) {
        // Copied before numberTaken runs, because that call makes queries of its own through DM
        // and the insert's message could be replaced.
        const QString error = DM->lastError();
        // A taken number can only stop an insert. The user then stays in the filled form and can
        // save again under the new number.
        if (adding && numberTaken(day, seq))
            return;
        saveFailedBox(m_decl.word, error);
        return;
    }
    // The loaded order is gone (deleted meanwhile elsewhere): say so and keep what was typed.
    if (!adding && q.numRowsAffected() == 0) {
        orderGoneBox(m_decl.word);
        return;
    }
    // The date and the mode survive, so after an insert the next order of the same day can be
    // typed at once. The reload comes after the clearing, because ClearInputs also empties the
    // count label.
    ClearInputs();
    LoadNextSeqNo();
    m_date->setFocus();
}

// Starts the entry over within the chosen mode and day. A loaded order is forgotten too, so an
// update or delete needs another double click.
void WorkOrderEntry::BtnINITClick() {
    ClearInputs();
    LoadNextSeqNo();
    m_date->setFocus();
}

// Slot 0 is the one addCallers ties to ED_RPI_CODE and BTN_NEXT of this tab.
void WorkOrderEntry::SB_RPI_CODEClick() { LookupDialog::open(u"TRPI_CODE_F"_s, m_decl.lookupSlots[0]); }

// Selects the day's first row whose department code equals the typed text, compared exactly and
// without trimming. Nothing is loaded; that is left to the double click the message asks for.
void WorkOrderEntry::BTN_NEXTClick() {
    const int n = m_rows->rowCount();
    if (n == 0)
        return;
    const int code = columnOf(m_rows, "RPI_CODE");
    for (int r = 0; r < n; ++r) {
        if (m_rows->index(r, code).data().toString() == m_rpi->text()) {
            m_grid->selectRow(r);
            Dialogs::message(u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s, u"알림"_s,
                             Dialogs::Icon::Information);
            return;
        }
    }
    // Without a match the last row is selected and no message appears.
    m_grid->selectRow(n - 1);
}

void WorkOrderEntry::BtnCLOSE1Click() { Screens::closeScreen(this); }

// The save writes this label's text as CHN_DT, so an order carries the time of the latest tick and
// not one taken at the moment of the statement.
void WorkOrderEntry::Timer1Timer() { m_stDt->setText(Session::changeTime()); }

void WorkOrderEntry::DS_WK_INOUTDataChange() { m_count->setText(Look::CountText(m_rows->rowCount())); }

bool WorkOrderEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == m_date && EditMode != 0 && m_date->isBlank()) {
        // The event is not swallowed: it goes on to the base call below, so the date edit still
        // gets its focus, now with today filled in.
        m_date->fillBlank(today());
    } else if (event->type() == QEvent::KeyPress && EditMode == 0 && IsTypedKey(static_cast<QKeyEvent*>(event))) {
        // Typing before a mode is chosen. The query tab's category keeps the focus: the date
        // edit of a hidden tab cannot take it.
        Dialogs::message(ModeFirstText, u"알림"_s, Dialogs::Icon::Information);
        if (m_inputTab->isAncestorOf(static_cast<QWidget*>(watched)))
            m_date->setFocus();
        // Swallows the key, so the character never reaches the input. Keys that IsTypedKey does
        // not count as typing pass on even without a mode.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
