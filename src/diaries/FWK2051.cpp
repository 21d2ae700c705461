// The work diary's entry page: modes, the one change handler of its fields, the day's number
// and list, loading a diary from the list, clearing and the energy panel.
#include "diaries/FWK2051.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/GridModel.h"
#include "common/base/InputText.h"
#include "common/lines/LineGrid.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/base/Weekday.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "core/TableCatalog.h"
#include "diaries/DiaryParts.h"
#include "platform/Dialogs.h"
#include "workorders/WorkOrderParts.h"
#include "platform/NumberFormat.h"

#include <QAbstractButton>
#include <QPrinter>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

const Screens::Registrar<TFWK2051_F> registrar;

const QString ModeFirst = u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s;


} // namespace

// The pages are built first because connectInputs() walks their widgets. The handlers are already
// connected when ClearInputs() runs, so its closing call brings the save button and its hint to
// the state of no mode.
TFWK2051_F::TFWK2051_F() {
    setWindowTitle(u"업무일지 괸리 프로그램"_s);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    paintBack(this, Look::ScreenBack);
    QWidget* entry = buildEntryPage();
    m_pages = Diary::screenPages(this, {{entry, u"입력"_s}, {buildApprovalPage(), u"전자결재/인쇄"_s}}, &m_timer,
                                 [this] { Timer1Timer(); });
    connectInputs();

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    // 0 means no mode is chosen: BtnSAVEClick() does nothing and the event filter refuses typing.
    // 1 adds, 2 changes and 3 deletes.
    EditMode = 0;
    // diaryValues() writes this text to CHN_ID, and the time set by Timer1Timer() to CHN_DT.
    m_stId->setText(Session::operatorId());
    Timer1Timer();
    ClearInputs();
    findChild<QLineEdit*>(u"ED_PIPART_CD"_s)->clear();
    m_charge->setFocus();
}

TFWK2051_F::~TFWK2051_F() = default;

// Every entry field runs the change handler, typed or set by code, and refuses typing before a
// mode is chosen (the date excepted: a day is listed in any mode).
void TFWK2051_F::connectInputs() {
    QList<QWidget*> inputs{m_date, m_week, m_weather, m_charge, m_part, m_category, m_state};
    // memo() finds only QPlainTextEdit controls, so text fields with another kind of control are
    // skipped here; those that need the handler stand in the list above.
    for (const Diary::TextField& f : Diary::textFields())
        if (auto* m = memo(f.control))
            inputs << m;
    for (QLineEdit* e : m_energy->edits())
        inputs << e;
    // Each widget is captured in its own connection and handed on, which is how the one handler
    // knows the field that changed.
    for (QWidget* w : std::as_const(inputs)) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, [this, e] { ME_ACCP_DATEChange(e); });
        else if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::currentTextChanged, this, [this, c] { ME_ACCP_DATEChange(c); });
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            connect(m, &QPlainTextEdit::textChanged, this, [this, m] { ME_ACCP_DATEChange(m); });
        w->installEventFilter(this);
        // In an editable combo box the focus and the keys go to its inner line edit, so the filter
        // has to sit there too. lineEdit() is null for a combo that is not editable, so the combos
        // in this list must be editable.
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->lineEdit()->installEventFilter(this);
        if (!qobject_cast<QPlainTextEdit*>(w))
            keepRounded(w, 10);
        else
            Look::paintFocus(w, false);
    }
    connect(m_lines, &LineGrid::keyRefused, this, [this] {
        Dialogs::message(ModeFirst, u"알림"_s, Dialogs::Icon::Information);
        m_date->setFocus();
    });
    connect(m_lines, &QTableWidget::cellClicked, this, [this] {
        if (EditMode != 1 && EditMode != 2)
            return;
        // Column 1 holds the item code, the same column by which readLines() decides whether a
        // line is saved.
        const bool codeColumn = m_lines->currentColumn() == 1;
        m_finder->setText(u"아이템 선택하기"_s);
        m_finder->setEnabled(codeColumn);
    });
    Look::applyInputHabits(this);
}

// The field is looked up by object name at each call, so the control names in Diary::textFields()
// must match the widgets' names.
QString TFWK2051_F::text(const char* control) const {
    return InputText::of(findChild<QWidget*>(QString::fromLatin1(control)));
}

QPlainTextEdit* TFWK2051_F::memo(const char* name) const {
    return findChild<QPlainTextEdit*>(QString::fromLatin1(name));
}

// The approval page is prepared at every showing, the diary list is filled only at the first.
void TFWK2051_F::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_approval->PreparePage();
    m_listedCode = m_approval->fieldText(u"ED_BSE_Code"_s);
    if (m_shown)
        return;
    // Set before the list is opened, so a failure is reported once and not tried again at the next
    // showing.
    m_shown = true;
    // FormShow: every stored diary.
    if (!OpenAllDayRows(m_diaries, Diary::dayList()))
        Dialogs::message(u"업무일지 테이블 생성도중 에러발생!!!"_s, u"오류"_s, Dialogs::Icon::Information);
}

// ---- modes --------------------------------------------------------------------------------

bool TFWK2051_F::listSourceTables(bool* diaries, bool* readings) {
    *diaries = *readings = false;
    // False means that the source could not be read. A missing table is no failure: the result is
    // true and its flag stays false, which callers must check themselves.
    QStringList names;
    QString error;
    const QString source = TableCatalog::diarySource();
    if (!TableCatalog::tableNames(source, &names, &error)) {
        Dialogs::message(u"업무일지 자료 데이터베이스 ["_s + source +
                             u"]를 열 수 없습니다.\n업무일지와 에너지 사용량을 가져올 수 없습니다.\n\n"_s + error,
                         u"오류"_s, Dialogs::Icon::Warning);
        return false;
    }
    *diaries = names.contains(u"TF_BSE_DY"_s);
    *readings = names.contains(u"TF_ENG_USE"_s);
    return true;
}

// Shared by the mode buttons, which pass 1 to 3, and by the reload button, which keeps the present
// mode. The mode indexes m_mode only for a mode button, so a reload with mode 0 is harmless.
void TFWK2051_F::prepare(int mode, bool modeButton) {
    if (modeButton) {
        EditMode = static_cast<quint8>(mode);
        m_mode[mode - 1]->setChecked(true);
        if (mode == 1)
            m_lines->cutToOneRow();
    }
    updateSaveState();
    bool diaries = false;
    bool readings = false;
    if (!listSourceTables(&diaries, &readings) || !diaries)
        return;
    // Button 0 stands for the stored diaries as the source of the sums, button 1 for the meter
    // readings. Without readings the inputs are left as they are.
    if (!readings) {
        m_source->button(0)->setChecked(true);
        return;
    }
    m_source->button(1)->setChecked(true);
    m_excel->setEnabled(true);
    ClearInputs();
    LoadNextSeqNo();
    if (m_date->isBlank())
        m_date->setMaskText(today()); // lists the day
    showWeekday();
    // No field is named, so only the save state and the approval code are brought up to date.
    ME_ACCP_DATEChange(nullptr);
    m_date->setFocus();
}

void TFWK2051_F::spAPPENDClick(int mode) { prepare(mode, true); }

void TFWK2051_F::AdvToolButton2Click() { prepare(EditMode, false); }

// ---- the change handler -------------------------------------------------------------------

// "저장" waits for a mode, the date and the weather; while it is grey it says which.
void TFWK2051_F::updateSaveState() {
    QString waiting;
    if (EditMode == 0)
        waiting = u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s;
    else if (m_date->isBlank())
        waiting = u"작성일자를 입력하면 저장할 수 있습니다."_s;
    else if (m_weather->text().trimmed().isEmpty())
        waiting = u"날씨를 입력하면 저장할 수 있습니다."_s;
    m_save->setEnabled(waiting.isEmpty());
    m_save->setToolTip(waiting);
    m_saveHint->setText(waiting);
}

void TFWK2051_F::ME_ACCP_DATEChange(QObject* changed) {
    // ClearInputs() raises m_quiet while it empties the fields, so that its many changes do not
    // each run lookups and reload the list.
    if (m_quiet > 0)
        return;
    updateSaveState();
    approvalCodeChanged();
    if (changed == m_date) {
        const QString t = m_date->maskText().trimmed();
        // A full date such as 2024-03-15 has ten characters; until then no number is looked up.
        if (t.size() == 10) {
            // A complete text that is no day gets the box, never a database error.
            if (!m_date->date().isValid()) {
                // The weekday of the earlier date must not stand beside a refused one.
                m_week->clear();
                m_date->refuseWrongDate(Diary::dayList().dateMessage);
                return;
            }
            // The day put in place of a refused date keeps what was typed with it.
            if (m_date->startsNewDay())
                ClearInputs();
            LoadNextSeqNo();
        }
        showWeekday();
    } else if (changed == m_part) {
        const QString code = m_part->text().trimmed();
        // An empty code clears the name without asking the database.
        m_partName->setText(code.isEmpty() ? QString()
                                           : LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, code}}, u"PART_NM"_s));
    } else if (changed == m_week) {
        // Runs for a weekday typed by hand as well as for one set by showWeekday().
        QPalette pal = m_week->palette();
        pal.setColor(QPalette::Text, WeekdayColour(m_week->text()));
        m_week->setPalette(pal);
    }
}

void TFWK2051_F::showWeekday() {
    const QDate day = m_date->date();
    // An incomplete or wrong date leaves the weekday untouched, so one typed by hand is kept.
    if (m_date->maskText().trimmed().size() == 10 && day.isValid())
        m_week->setText(WeekdayName(day));
}

void TFWK2051_F::LoadNextSeqNo() {
    // The leading :: is needed because this method hides the free function of the same name.
    if (!::LoadNextSeqNo(m_diaries, Diary::dayList(), m_date, m_seq))
        return;
    m_diaryGrid->setCurrentIndex({});
}

// ---- loading and clearing -----------------------------------------------------------------

void TFWK2051_F::DBGrid2DblClick() {
    const QModelIndex current = m_diaryGrid->currentIndex();
    // The record is copied before anything is cleared, because loading it can refill the list it
    // comes from.
    const QSqlRecord row = current.isValid() ? m_diaries->record(current.row()) : QSqlRecord();
    setLinked(false);
    Loading = true;
    ClearInputs();
    if ((EditMode != 2 && EditMode != 3) || row.isEmpty())
        return;
    loadRow(row);
}

void TFWK2051_F::loadRow(const QSqlRecord& row) {
    // The row's own day first (the list may hold every day): the save addresses what is shown.
    const QDate day = row.value(u"ACCP_DATE"_s).toDate();
    const int seq = row.value(u"ACCP_SEQ"_s).toInt();
    // Setting the date runs the change handler, which lists that day and loads its next number,
    // and may clear the inputs. So the number and the fields are filled in only after this.
    if (m_date->date() != day)
        m_date->setDate(day);
    // The list may have been refilled by the new date, so the row is found again by its number
    // instead of its old position.
    for (int r = 0; r < m_diaries->rowCount(); ++r)
        if (m_diaries->record(r).value(u"ACCP_SEQ"_s).toInt() == seq)
            m_diaryGrid->setCurrentIndex(m_diaries->index(r, 0));
    Loading = true;
    m_seq->setText(QString::number(seq));
    for (const Diary::TextField& f : Diary::textFields())
        InputText::set(findChild<QWidget*>(QString::fromLatin1(f.control)), row.value(QString::fromLatin1(f.column)).toString());
    Energy::Column stored;
    for (int k = 0; k < Energy::KindCount; ++k)
        stored[k] = NumberFormat::plain(row.value(QString::fromLatin1(Energy::kinds()[k].diaryColumn)));
    m_energy->showStored(stored);
    const char* const copied[3] = {"TMR_PRG_MT", "IDCT_MT", "SUA_MT"};
    // The table takes ownership of the item; ClearInputs() takes it out again and deletes it.
    for (int i = 0; i < 3; ++i)
        m_copies[i]->setItem(0, 0, new QTableWidgetItem(row.value(QString::fromLatin1(copied[i])).toString()));
    // Set late, since ClearInputs(), which the date change above can run, resets both.
    m_loadedDay = day;
    m_loadedSeq = seq;
    // A diary that has an approval record is changed, never deleted, from here.
    if (alignApproval(row) && EditMode == 3) {
        // Saving now updates the row instead of deleting it; m_mode[1] is the button of mode 2.
        EditMode = 2;
        m_mode[1]->setChecked(true);
    }
    Loading = false;

    RESOKClick();
    m_state->setCurrentText(QString::fromUtf8(WorkOrder::Completed));
    // Text in any one of the three memos counts as typed items. Then button 1 is chosen in both
    // link groups below, and the work orders do not overwrite the memos.
    const bool typedItems = !(text("MO_WKCNT").isEmpty() && text("MO_PSCNT").isEmpty() && text("MO_PESULT").isEmpty());
    if (!typedItems)
        BtnOkClick(); // the work items are the day's work orders
    // Without a usable date or source the link buttons keep their state.
    if (!Btn_EnergyClick())
        return;
    m_linkExcel->button(typedItems ? 1 : 0)->setChecked(true);
    m_printLink->button(typedItems ? 1 : 0)->setChecked(true);
    m_excel->setEnabled(true);
}

void TFWK2051_F::ClearInputs() {
    // A counter, not a flag, so that a nested call cannot switch the handler back on too early.
    ++m_quiet;
    for (QLineEdit* e : m_entry->findChildren<QLineEdit*>()) {
        if (auto* m = qobject_cast<MaskEdit*>(e); m && m->kind() == MaskEdit::Date)
            continue; // the dates keep their day
        e->clear();
    }
    for (QComboBox* c : m_entry->findChildren<QComboBox*>()) {
        // Dropping the choice and emptying the edit text are separate steps, as an editable combo
        // can hold text that is not in its list.
        c->setCurrentIndex(-1);
        c->setEditText({});
    }
    for (QPlainTextEdit* m : m_entry->findChildren<QPlainTextEdit*>())
        m->clear();
    // Cleared by hand, because the quiet handler does not follow the emptied department code.
    m_partName->clear();
    m_lines->clearCells();
    // takeItem() hands the item over to the caller, so it is deleted here; an empty cell gives
    // null, which delete accepts.
    for (QTableWidget* g : std::as_const(m_copies))
        delete g->takeItem(0, 0);
    m_loadedDay = {};
    m_loadedSeq = 0;
    --m_quiet;
    // One call makes up for all the changes held back above. Passing the weekday and not the date
    // matters: the date's branch would load the number again and could come back into this method.
    ME_ACCP_DATEChange(m_week);
}

void TFWK2051_F::BtnINITClick() {
    ClearInputs();
    // The date survives the clearing. With a full one the day is listed again and its next number
    // loaded; otherwise the list is just reopened.
    if (m_date->maskText().trimmed().size() == 10)
        LoadNextSeqNo();
    else
        ReopenListModel(m_diaries);
    // The weekday was emptied with the other line edits and is derived again from the kept date.
    showWeekday();
    m_lines->cutToOneRow();
    m_date->setFocus();
}

void TFWK2051_F::BtnCLOSEClick() { Screens::closeScreen(this); }

void TFWK2051_F::SP_PART_CDClick() { LookupDialog::open(u"TPART_CD_F"_s, 5); }

void TFWK2051_F::SP_ACCP_ATEClick() { LookupDialog::open(u"TBSEDY_DATE_F"_s, 0); }

void TFWK2051_F::Timer1Timer() { m_stDt->setText(Session::changeTime()); }

// ---- the energy panel ---------------------------------------------------------------------

bool TFWK2051_F::Btn_EnergyClick() {
    // False means no full or valid date, or a source that could not be read; the sums shown before
    // then stay.
    const QString t = m_date->maskText().trimmed();
    if (t.size() != 10)
        return false;
    const QDate day = m_date->date();
    if (!day.isValid()) {
        Dialogs::message(u"작성 일자가 잘못 되었습니다.!!!"_s, u"알림"_s, Dialogs::Icon::Information);
        m_date->setFocus();
        return false;
    }
    bool diaries = false;
    bool readings = false;
    if (!listSourceTables(&diaries, &readings))
        return false;
    // A source without a diary table is no failure: nothing is shown, but loadRow() goes on.
    if (!diaries)
        return true;
    m_previousDay->setDate(day.addDays(-1));
    // The first seven characters are year and month: 2024-03-15 gives 2024-03.
    m_month->setText(t.left(7));
    // The day column of the diary source is this diary's own figures, typed or stored: the
    // other diaries of the date are theirs.
    const Energy::Figures f = readings ? Energy::readingSums(day) : Energy::diarySums(day);
    m_source->button(readings ? 1 : 0)->setChecked(true);
    m_energy->show(EnergyPanel::Previous, f.previous);
    // Only the readings have figures for the day, and these replace what loadRow() showed. From
    // the stored diaries the column is all "0", and showing it would wipe the typed or stored
    // figures.
    if (readings)
        m_energy->show(EnergyPanel::Day, f.day);
    m_energy->show(EnergyPanel::Month, f.month);
    return true;
}

// ---- habits -------------------------------------------------------------------------------

bool TFWK2051_F::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress)
        m_approval->ApprovalLoadFlag = 1;
    if (event->type() == QEvent::FocusIn) {
        // Loading ends at the latest when the user enters a field or presses a key in one.
        Loading = false;
        // Today is filled in only once a mode is chosen, and never over a date already begun.
        if (watched == m_date && EditMode != 0 && m_date->isBlank())
            m_date->fillBlank(today());
        if (qobject_cast<QPlainTextEdit*>(w))
            Look::paintFocus(w, true);
    } else if (event->type() == QEvent::FocusOut) {
        if (qobject_cast<QPlainTextEdit*>(w))
            Look::paintFocus(w, false);
    } else if (event->type() == QEvent::KeyPress) {
        Loading = false;
        // The date stays open to typing in any mode. Returning true below swallows the key, so the
        // field never receives it.
        if (EditMode == 0 && watched != m_date && Diary::isTypedKey(static_cast<QKeyEvent*>(event))) {
            Dialogs::message(ModeFirst, u"알림"_s, Dialogs::Icon::Information);
            m_date->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
