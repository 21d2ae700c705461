/*
 * Builds and runs the entry tab on which the readings of one day are added, changed or deleted,
 * for whichever side the EntrySide describes. The user picks a mode, the date loads the day's rows
 * and proposes a sequence number, the code fetches the meter's name and previous reading, and
 * today's reading yields the usage. All inputs report through textChanged, so code that fills them
 * first holds a Writing object, which sets EditOrigin to 3 and keeps the handlers from querying
 * the database. Inputs that a side lacks stay null pointers and are tested before use. Many
 * widgets are found again by object name, so the names given while building are part of the logic.
 */
#include "common/base/ListModel.h"
#include "metering/ReadingEntry.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/base/ShownFigure.h"
#include "common/base/TypedInput.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "metering/MeterWidgets.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "common/base/TypingLimit.h"
#include "core/Schema.h"
#include "platform/StrictReading.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Metering::named;
using Metering::toolButton;

namespace {

// The limit and upper-case typing apply to each field made here. Only the input method hint
// differs: Latin is preferred unless the field is meant for Korean text.
QLineEdit* lineEdit(const QString& name, int maxLength, bool korean = false) {
    auto* e = named(new QLineEdit, name);
    TypingLimit::set(e, maxLength);
    Look::typeUpperCase(e);
    e->setInputMethodHints(korean ? Qt::ImhNone : Qt::ImhPreferLatin);
    return e;
}

// A reading of at most two decimals ("1500.5") in hundredths (150050).
qint64 hundredths(const QString& plain) {
    // The sign is set aside first so that it covers the fraction too: "-0.5" becomes 50 and then
    // -50, whereas the whole part "-0" alone would lose it.
    const bool negative = plain.startsWith(u'-');
    const QString body = negative ? plain.mid(1) : plain;
    // The fraction is padded on the right, so ".5" counts as 50 and a missing one as 00. Padding
    // does not cut, which is why callers may pass two decimals at most.
    const qint64 v = body.section(u'.', 0, 0).toLongLong() * 100 +
                     body.section(u'.', 1, 1).leftJustified(2, u'0').toLongLong();
    return negative ? -v : v;
}

// The day grid's quantities show "#,##0.00".
class DayDelegate : public Look::BandDelegate {
public:
    DayDelegate(QList<int> decimals, QObject* parent)
        : Look::BandDelegate({}, parent), m_decimals(std::move(decimals)) {}
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        Look::BandDelegate::initStyleOption(option, index);
        // Columns outside the list keep the text and alignment the base class gave them.
        if (!m_decimals.contains(index.column()))
            return;
        option->text = NumberFormat::format(u"#,##0.00"_s, index.data());
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    QList<int> m_decimals;
};

const QString ModeBox = u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s;

} // namespace

// Puts the day list's select together from the side's column list, so the grid's columns and
// titles keep the same order as dayColumns.
DayListDecl ReadingDayList(const EntrySide& e) {
    const Metering::Side& s = e.side;
    QStringList columns;
    QStringList titles;
    for (const EntryColumn& c : e.dayColumns) {
        columns << QString::fromLatin1(c.column);
        titles << c.title;
    }
    // These key columns come after the titled ones and have no title. The grid hides them, but a
    // double click reads them from the row.
    columns << u"A.SEQ_NO"_s;
    if (s.departments)
        columns << u"A.PART_CD"_s;
    // The tables are joined by equality in WHERE, so a reading whose meter, or department where
    // the side has them, is not registered drops out of the list.
    QString select = u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + s.readings + u" A, "_s + s.master +
                     u" B"_s + (s.departments ? u", TF_PART C"_s : QString()) + u" WHERE A."_s + s.code() +
                     u" = B."_s + s.code() + (s.departments ? u" AND A.PART_CD = C.PART_CD"_s : QString());
    // Meter readings sort by time within a meter, the other side by sequence number.
    const QString order = s.meterReadings ? u"MT_DATE, "_s + s.code() + u", "_s + s.time()
                                          : u"MT_DATE, "_s + s.code() + u", SEQ_NO"_s;
    return {s.readings, u"MT_DATE"_s, u"SEQ_NO"_s, select, titles, e.dateMessage, order};
}

QList<CallerSlots::Slot> ReadingEntryCallers(const EntrySide& e) {
    const QString screen = QString::fromLatin1(e.screenClass);
    // The slots stand in tab order: entry, query, print. Only the entry slot also names a button,
    // BTN_NEXT.
    return {{e.callerSlots[0], screen, e.side.objectName("ED_%1_CODE"), u"BTN_NEXT"_s},
            {e.callerSlots[1], screen, e.side.objectName("ED_Q%1_CODE"), {}},
            {e.callerSlots[2], screen, e.side.objectName("ED_P%1_CODE"), {}}};
}

// Builds the tabs first, then connects the inputs, then sets the starting state. The connecting
// loop finds inputs with findChildren, so a line edit created after it would get neither change
// handling nor the event filter.
ReadingEntry::ReadingEntry(const EntrySide& side)
    : m_e(side), m_s(side.side), m_dayDecl(ReadingDayList(side)) {
    setWindowTitle(m_s.what + u" "_s + m_s.amount + u" 등록 프로그램"_s);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::ScreenBack);
    setPalette(pal);

    m_queryRows = named(new ListModel(this), m_s.objectName("QR_%1_USE2"));
    m_printRows = new ListModel(this);
    m_pages = named(new QTabWidget(this), u"PageControl1"_s);
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(buildEntryTab(), u"입력"_s);
    m_pages->addTab(buildListTab(false), u"조회"_s);
    m_pages->addTab(buildListTab(true), u"인쇄"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);

    m_timer = named(new QTimer(this), u"Timer1"_s);
    connect(m_timer, &QTimer::timeout, this, &ReadingEntry::Timer1Timer);
    m_timer->start(1000);

    // Change handling: typed or set by code, every input runs it.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // The code and today's reading have handlers of their own. The previous day and the
        // sequence number are disabled fields that only the screen writes, so they get none.
        // Everything else shares ME_MT_DATEChange, which tells the inputs apart by pointer or
        // name.
        if (e == m_code)
            connect(e, &QLineEdit::textChanged, this, &ReadingEntry::ED_CODEChange);
        else if (e == m_today)
            connect(e, &QLineEdit::textChanged, this, &ReadingEntry::Btn_TotalClick);
        else if (e != m_prevDay && e != m_seq)
            connect(e, &QLineEdit::textChanged, this, [this, e] { ME_MT_DATEChange(e); });
        e->installEventFilter(this);
    }
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    EditMode = 0;
    for (const char* name : {"ME_QMT_DATE1", "ME_QMT_DATE2", "ME_PMT_DATE1", "ME_PMT_DATE2"})
        findChild<MaskEdit*>(QString::fromLatin1(name))->setDate(QDate::currentDate());
    m_stId->setText(Session::operatorId());
    // Called once by hand so that the change time is filled before the timer's first tick a second
    // later.
    Timer1Timer();
    // Leaves the mask edits alone, so the period dates set just above survive, and so does the
    // operator id, whose label is not among those cleared.
    ClearInputs();
    fillNameLists();
    m_code->setFocus();
}

// Defaulted here, where QPrinter is a complete type, as the unique_ptr member needs in order to
// delete it.
ReadingEntry::~ReadingEntry() = default;

// Creates the widgets of the entry tab and stores the pointers the handlers use. m_part exists
// only on a side with departments; m_prev, m_today and m_prevDay only on one with meter readings.
QWidget* ReadingEntry::buildEntryTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    auto* title = named(new QLabel(m_s.what + u" "_s + m_s.amount + u" 등록"_s), u"Panel3"_s);
    title->setStyleSheet(
        u"font-size: 24px; font-weight: bold; color: yellow; background: navy; padding: 4px"_s);
    bar->addWidget(title);
    const char* const modeNames[3] = {"spAPPEND", "spUPDATE", "spDELETE"};
    const QString modeTexts[3] = {u"추가"_s, u"수정"_s, u"삭제"_s};
    const QString modeHints[3] = {u" 신규로 추가된 자료를 등록하는 작업을 수행합니다."_s,
                                  u" 잘못 입력되거나 변경된 자료를 수정하는 작업을 수행합니다."_s,
                                  u" 정보가 없는 자료를 삭제하는 작업을 수행합니다."_s};
    for (int i = 0; i < 3; ++i) {
        m_mode[i] = toolButton(QString::fromLatin1(modeNames[i]), modeTexts[i], modeHints[i]);
        m_mode[i]->setCheckable(true);
        m_mode[i]->setAutoExclusive(true);
        // The buttons count from 0 but the modes from 1, since EditMode 0 means that none is
        // chosen.
        connect(m_mode[i], &QToolButton::clicked, this, [this, i] { spAPPENDClick(i + 1); });
        bar->addWidget(m_mode[i]);
    }
    bar->addStretch();
    m_save = toolButton(u"BtnSAVE"_s, u"저장"_s, u" 입력된 자료를 저장하는 작업을 수행합니다."_s);
    // Stays off until updateSave finds both a mode and a code.
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, &ReadingEntry::BtnSAVEClick);
    auto* init =
        toolButton(u"BtnINIT"_s, u"초기화"_s, u" 입력창에 수록 되어있는 자료를 지우는 작업을 수행합니다. "_s);
    connect(init, &QToolButton::clicked, this, &ReadingEntry::BtnINITClick);
    auto* close = toolButton(u"BtnCLOSE1"_s, u"종료"_s, u"작업을 종료하고 메인메뉴로 복귀 합니다."_s);
    connect(close, &QToolButton::clicked, this, &ReadingEntry::BtnCLOSE1Click);
    for (QToolButton* b : {m_save, init, close})
        bar->addWidget(b);
    outer->addLayout(bar);

    auto* panel = named(new QFrame, u"Panel5"_s);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    panel->setPalette(pal);
    auto* grid = new QGridLayout(panel);
    int row = 0;
    auto caption = [grid](const QString& text, int r, int c) { grid->addWidget(new QLabel(text), r, c); };

    m_date = named(new MaskEdit(MaskEdit::Date), u"ME_MT_DATE"_s);
    m_time = named(new MaskEdit(MaskEdit::Time), m_s.objectName("ED_%1_TIME"));
    m_seq = lineEdit(u"ED_SEQ_NO"_s, 10);
    m_seq->setEnabled(false);
    m_seq->setMaximumWidth(100);
    caption(m_s.dateCaption, row, 0);
    grid->addWidget(m_date, row, 1);
    caption(u"검침시간"_s, row, 2);
    grid->addWidget(m_time, row, 3);
    // The last widget of each line advances row, so an optional block that is skipped leaves no
    // gap in the grid.
    grid->addWidget(m_seq, row++, 4);

    m_code = lineEdit(m_s.objectName("ED_%1_CODE"), 20);
    const QString findHint = u" 코드를  모를때 마우스 커셔를 위치하고 클릭하면 검색창이 화면에 표시됩니다."_s;
    auto* look = toolButton(m_s.objectName("SP_%1_CODE"), u"…"_s, findHint);
    look->setMinimumSize(30, 30);
    connect(look, &QToolButton::clicked, this, [this] { SP_CODEClick(0); });
    auto* next =
        toolButton(u"BTN_NEXT"_s, u"커셔이동"_s,
                   u" 코드를 입력하고 버튼을 선택하면 코드가 입력된 데이테로 마우스 켜셔가 이동됩니다."_s);
    connect(next, &QToolButton::clicked, this, &ReadingEntry::BTN_NEXTClick);
    m_name = named(new QLabel, m_s.objectName("LB_%1_NM"));
    m_place = named(new QLabel, u"LB_MTR_LOC"_s);
    auto* names = new QVBoxLayout;
    names->addWidget(m_name);
    names->addWidget(m_place);
    caption(m_s.codeCaption, row, 0);
    grid->addWidget(m_code, row, 1);
    grid->addWidget(look, row, 2);
    grid->addWidget(next, row, 3);
    grid->addLayout(names, row++, 4);

    if (m_s.departments) {
        m_part = lineEdit(u"ED_PART_CD"_s, 20);
        auto* partLook = toolButton(u"SP_PART_CD"_s, u"…"_s, findHint);
        partLook->setMinimumSize(30, 30);
        connect(partLook, &QToolButton::clicked, this, [this] { SP_PART_CDClick(0); });
        m_partName = named(new QLabel, u"LB_PART_NM"_s);
        caption(u"부서코드"_s, row, 0);
        grid->addWidget(m_part, row, 1);
        grid->addWidget(partLook, row, 2);
        grid->addWidget(m_partName, row++, 3, 1, 2);
    }
    if (m_s.meterReadings) {
        m_prev = lineEdit(u"ED_PVSD_QTY"_s, 16);
        m_prev->setEnabled(false);
        m_today = lineEdit(u"ED_TOD_QTY"_s, 16);
        caption(u"전일지침"_s, row, 0);
        grid->addWidget(m_prev, row, 1);
        caption(u"금일지침"_s, row, 2);
        grid->addWidget(m_today, row++, 3);
    }
    m_amount = lineEdit(u"ED_EPM_QTY"_s, 16);
    caption(m_s.amount, row, 0);
    grid->addWidget(m_amount, row, 1);
    if (m_s.meterReadings) {
        auto* total = toolButton(u"Btn_Total"_s, u"계산▼"_s,
                                 u" 사용량이 자동으로 표시가 않될때 버튼을누르면 사용량이 계산 됩니다. "_s);
        connect(total, &QToolButton::clicked, this, &ReadingEntry::Btn_TotalClick);
        auto* previous = toolButton(
            u"Btn_PVSD"_s, u"전일▼"_s,
            u" 전일지침이 자동으로 표시가 않될때 버튼을 누르면  전일  검침 데이터가 화면에 출력 됩니다."_s);
        connect(previous, &QToolButton::clicked, this, &ReadingEntry::Btn_PVSDClick);
        grid->addWidget(total, row, 2);
        grid->addWidget(previous, row, 3);
        // Never shown: it only holds the day before the entry date for the previous-reading query.
        // It is in no layout, so the panel is passed as its parent.
        m_prevDay = named(new MaskEdit(MaskEdit::Date, panel), u"ME_PVSD_DT"_s);
        m_prevDay->setEnabled(false);
        m_prevDay->hide();
    }
    ++row;
    m_remark = lineEdit(u"ED_ETC_USE"_s, 50, true);
    caption(u"증감원인"_s, row, 0);
    grid->addWidget(m_remark, row, 1, 1, 2);
    grid->addWidget(new QLabel(m_s.unitText), row, 3, 1, 2);
    grid->setColumnStretch(5, 1);
    m_stDt = named(new QLabel(panel), u"ST_CHN_DT"_s);
    m_stId = named(new QLabel(panel), u"ST_CHN_ID"_s);
    for (QLabel* l : {m_stDt, m_stId})
        l->hide();
    outer->addWidget(panel);

    m_day = named(new DayRows(this), m_s.objectName("QR_%1_USE"));
    m_grid = named(new QTableView, u"DBGrid1"_s);
    m_grid->setModel(m_day);
    Look::setupGrid(m_grid);
    // Quantity columns are recognised by the end of their name, so "A.TOD_QTY" gets two decimals
    // while "A.SEQ_NO" does not.
    QList<int> decimals;
    for (int c = 0; c < m_e.dayColumns.size(); ++c)
        if (QByteArray(m_e.dayColumns.at(c).column).endsWith("_QTY"))
            decimals << c;
    m_grid->setItemDelegate(new DayDelegate(decimals, m_grid));
    m_grid->setStyleSheet(u"QTableView { selection-background-color: red; }"_s);
    connect(m_grid, &QTableView::doubleClicked, this, &ReadingEntry::DBGrid1DblClick);
    auto layoutColumns = [this] {
        for (int c = 0; c < m_day->columnCount(); ++c) {
            // Columns past the declared ones are the keys added by ReadingDayList. They stay in
            // the model for the double click but are hidden, and the size test below keeps at()
            // within range.
            m_grid->setColumnHidden(c, c >= m_e.dayColumns.size());
            if (c < m_e.dayColumns.size())
                m_grid->setColumnWidth(c, m_e.dayColumns.at(c).width);
        }
    };
    // Widths and hiding are applied again after each model reset. The connection comes before
    // setTitles so that a reset raised there is handled as well.
    connect(m_day, &QAbstractItemModel::modelReset, this, layoutColumns);
    m_day->setTitles(m_dayDecl.titles);
    outer->addWidget(m_grid, 1);

    // The inputs that take no typing before a mode is chosen.
    m_guarded = {m_code, m_amount, m_remark, m_time};
    // Fields this side does not have are null and must not enter the list.
    for (QLineEdit* e : {m_prev, m_today, m_part})
        if (e)
            m_guarded << e;
    if (m_e.dateGuarded)
        m_guarded << m_date;
    return page;
}

QLineEdit* ReadingEntry::line(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

QString ReadingEntry::text(const QString& name) const {
    // Combo boxes are tried first, then line edits. A name that matches neither gives an empty
    // string, so callers cannot tell a missing field from a blank one.
    if (auto* c = findChild<QComboBox*>(name))
        return c->currentText().trimmed();
    const QLineEdit* e = line(name);
    return e ? e->text().trimmed() : QString();
}

// Empties the inputs of all tabs, not just the entry tab, but keeps the contents of mask edits, so
// date and time remain. EditMode is unchanged.
void ReadingEntry::ClearInputs() {
    Writing writing(this);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<MaskEdit*>(e))
            e->clear();
    // Index -1 means no selection, which is not the same as the first item.
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setCurrentIndex(-1);
    for (const QString& name :
         {m_s.objectName("LB_%1_NM"), u"LB_MTR_LOC"_s, u"LB_PART_NM"_s, u"LB_QMTR_LOC"_s, u"LB_PMTR_LOC"_s,
          u"LB_QPART_NM"_s, u"LB_PPART_NM"_s, u"ST_EPM_QTY_TOTAL"_s})
        if (auto* l = findChild<QLabel*>(name))
            l->clear();
    for (QLineEdit* e : {m_prev, m_today, m_amount})
        if (e)
            e->setText(u"0"_s);
    // Forgets the row a double click loaded, so that a later update or delete cannot reach a row
    // no longer on screen.
    m_loaded = {};
    updateSave();
}

bool ReadingEntry::LoadNextSeqNo() {
    // A full date has ten characters, as in "2024-03-01". While it is still being typed, nothing
    // is loaded, cleared or reported.
    if (m_date->maskText().trimmed().size() != 10)
        return false;
    const QDate day = m_date->date();
    if (!day.isValid()) {
        // One box per wrong date; the day shows nothing and no number is proposed.
        m_day->clear();
        m_seq->clear();
        m_date->refuseWrongDate(m_e.dateMessage);
        return false;
    }
    // The rows and the next number come from the same load, so the number proposed belongs to the
    // rows shown. A failed query is thrown as DbError and leaves the number field as it was.
    if (!m_day->load(m_dayDecl, day))
        throw DbError(DM->lastError());
    m_seq->setText(QString::number(m_day->nextSeq()));
    return true;
}

// Expects 1, 2 or 3, because mode - 1 indexes the buttons. Checking the button here keeps it in
// step when the method is called from code rather than by a click.
void ReadingEntry::spAPPENDClick(int mode) {
    EditMode = static_cast<quint8>(mode);
    m_mode[mode - 1]->setChecked(true);
    // Has to come before the day is loaded, since it also empties the sequence number that loading
    // fills in.
    ClearInputs();
    if (m_date->isBlank())
        m_date->setDate(QDate::currentDate()); // loads the day
    else
        LoadNextSeqNo();
    m_date->setFocus();
}

// Spaces alone do not count as a code.
void ReadingEntry::updateSave() {
    m_save->setEnabled(EditMode != 0 && !m_code->text().trimmed().isEmpty());
}

void ReadingEntry::ME_MT_DATEChange(QObject* changed) {
    // Done before the origin test, so the save button follows values written by the screen as well
    // as typed ones.
    updateSave();
    if (EditOrigin == 3)
        return;
    // Gives one field of the row whose key equals the trimmed input, for use as a label text.
    auto lookup = [](const QString& table, const char* key, const QString& value, const char* field) {
        return LookupValue(table, 1, {{SqlText, QString::fromLatin1(key), value.trimmed()}},
                           QString::fromLatin1(field));
    };
    const QString name = changed->objectName();
    if (changed == m_date) {
        if (m_date->maskText().trimmed().size() != 10)
            return;
        // The hidden day follows the date, so 2024-03-01 gives 2024-02-29. A wrong date empties
        // it, and fetchMeter then asks for no previous reading.
        if (m_prevDay) {
            const QDate day = m_date->date();
            m_prevDay->setDate(day.isValid() ? day.addDays(-1) : QDate());
        }
        // A date that is no day is refused; the day put in its place keeps what was typed.
        if (m_date->startsNewDay())
            ClearInputs();
        // Comes after the clearing above, which would otherwise wipe the number just proposed.
        LoadNextSeqNo();
    } else if (changed == m_part || name == u"ED_QPART_CD"_s || name == u"ED_PPART_CD"_s) {
        // The three department inputs differ only in the label that shows the name. On a side
        // without departments m_part is null and never equals the sender.
        const char* label = changed == m_part          ? "LB_PART_NM"
                            : name == u"ED_QPART_CD"_s ? "LB_QPART_NM"
                                                       : "LB_PPART_NM";
        findChild<QLabel*>(QString::fromLatin1(label))
            ->setText(lookup(u"TF_PART"_s, "PART_CD", qobject_cast<QLineEdit*>(changed)->text(), "PART_NM"));
    } else if (name == m_s.objectName("ED_Q%1_CODE") || name == m_s.objectName("ED_P%1_CODE")) {
        // The query and print tabs show the meter's place beside the code, not its name.
        const QString label = name.startsWith(u"ED_Q"_s) ? u"LB_QMTR_LOC"_s : u"LB_PMTR_LOC"_s;
        findChild<QLabel*>(label)->setText(lookup(m_s.master, Metering::Latin(m_s.code()),
                                                  qobject_cast<QLineEdit*>(changed)->text(), "MTR_LOC"));
    }
}

// One statement for the meter: its name and place and its own reading of the previous day, the
// latest by time. The reading's department is the user's: the meter's own is not put over it.
void ReadingEntry::fetchMeter(bool labels, bool previous) {
    // Callers choose the parts: labels fills name and place, previous fills the previous reading.
    // Whatever was not asked for keeps its content.
    const QString code = m_code->text().trimmed();
    const QDate before = m_prevDay ? m_prevDay->date() : QDate();
    // The previous reading is dropped from the request when the side has no meter readings or the
    // day before is not known.
    previous = previous && m_s.meterReadings && before.isValid();
    Writing writing(this);
    // A code longer than its column names no meter: it is looked up as none.
    if (code.isEmpty() || Strict::characters(code) > Schema::columnWidth(m_s.master, m_s.code())) {
        if (labels) {
            m_name->clear();
            m_place->clear();
        }
        if (previous)
            m_prev->clear();
        return;
    }
    // The select list grows only when the previous reading is wanted, so value(2) exists only in
    // that case.
    QString sql = u"SELECT B."_s + m_s.name() + u", B.MTR_LOC"_s;
    QVariantList binds;
    if (previous) {
        sql += u", (SELECT FIRST 1 U.TOD_QTY FROM "_s + m_s.readings + u" U WHERE U."_s + m_s.code() +
               u" = ? AND U.MT_DATE = ? ORDER BY U."_s + m_s.time() + u" DESC)"_s;
        // Placeholders are bound in the order they appear in the text: code and day for the
        // subselect first, then the code again for the join.
        binds << code << before;
    }
    // RDB$DATABASE is Firebird's one-row system table. Joining the register to it from the left
    // returns one row even for an unknown code, with name and place null, so no row at all can be
    // treated as an error.
    sql += u" FROM RDB$DATABASE LEFT JOIN "_s + m_s.master + u" B ON B."_s + m_s.code() + u" = ?"_s;
    binds << code;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds) || !q.next())
        throw DbError(DM->lastError());
    const bool known = !q.value(0).isNull();
    if (labels) {
        m_name->setText(q.value(0).toString());
        m_place->setText(q.value(1).toString());
    }
    if (previous) {
        const QVariant reading = q.value(2);
        ShownFigure::show(m_prev, reading);
    }
    // The hours follow once the code names an equipment.
    if (labels && known && !m_s.meterReadings)
        m_amount->setFocus();
}

void ReadingEntry::ED_CODEChange() {
    updateSave();
    if (EditOrigin == 3)
        return;
    // Without a mode only the labels are fetched; the previous reading matters only to an entry in
    // progress.
    fetchMeter(true, EditMode != 0);
}

// Fetches the previous reading again on request and leaves the meter's name and place as they are.
// An incomplete date is ignored, while a complete but wrong one brings up the message.
void ReadingEntry::Btn_PVSDClick() {
    if (!m_prevDay || m_date->maskText().trimmed().size() != 10)
        return;
    const QDate day = m_date->date();
    if (!day.isValid()) {
        Dialogs::message(m_e.dateMessage, u"알림"_s, Dialogs::Icon::Information);
        m_date->setFocus();
        return;
    }
    m_prevDay->setDate(day.addDays(-1));
    fetchMeter(false, true);
}

void ReadingEntry::Btn_TotalClick() {
    // A side without meter readings has no such field, and its amount is typed directly.
    if (!m_today)
        return;
    // Setting the amount below raises its change handler; with the origin at 3 that handler goes
    // no further than updateSave.
    Writing writing(this);
    const QString today = m_today->text().trimmed();
    const QString previous = m_prev->text().trimmed();
    // Both readings as they stand, grouping commas allowed, and their difference in exact
    // hundredths: the usage follows the whole reading whenever it can be read. A text that is no
    // reading yet (still being typed) computes nothing, and the save refuses it.
    const Strict::NumberRule rule = TypedInput::columnRule(m_s.readings, u"TOD_QTY"_s);
    const Strict::Number t = Strict::readNumber(today, rule), p = Strict::readNumber(previous, rule);
    if (t.ok() && p.ok()) {
        // Whole hundredths avoid binary rounding: 1500.5 less 1498.25 is 150050 - 149825 = 225,
        // shown as 2.25.
        const qint64 usage = hundredths(t.text) - hundredths(p.text);
        const qint64 size = usage < 0 ? -usage : usage;
        // The sign is written separately because integer division would lose it: -5 hundredths
        // gives size 5, whole part 0 and fraction "05", hence "-0.05".
        const QString plain = (usage < 0 ? u"-"_s : QString()) + QString::number(size / 100) + u'.' +
                              QString::number(size % 100).rightJustified(2, u'0');
        m_amount->setText(NumberFormat::format(u"#,##0.00"_s, plain));
    }
    // A previous reading shown as exactly "0" sets the usage to 0 instead of today's whole
    // reading. This comes last so that it overrides the difference computed above.
    if (previous == u"0"_s)
        m_amount->setText(u"0"_s);
}

void ReadingEntry::DBGrid1DblClick() {
    // Rows are taken over only for update and delete; in add mode the inputs belong to a new
    // reading.
    if (EditMode != 2 && EditMode != 3)
        return;
    const int row = m_grid->currentIndex().row();
    if (row < 0 || row >= m_day->rowCount())
        return;
    auto value = [this, row](const QString& column) { return m_day->value(row, column); };
    // With the origin at 3, setting the code does not fetch the meter, so name, place and previous
    // reading all come from the stored row.
    Writing writing(this);
    m_seq->setText(value(u"SEQ_NO"_s).toString());
    const QString time = value(m_s.time()).toString();
    m_time->setMaskText(time);
    m_code->setText(value(m_s.code()).toString());
    m_name->setText(value(m_s.name()).toString());
    m_place->setText(value(u"MTR_LOC"_s).toString());
    if (m_part) {
        m_part->setText(value(u"PART_CD"_s).toString());
        m_partName->setText(value(u"PART_NM"_s).toString());
    }
    if (m_s.meterReadings) {
        ShownFigure::show(m_prev, value(u"PVSD_QTY"_s));
        ShownFigure::show(m_today, value(u"TOD_QTY"_s));
    }
    // Must follow m_today. Btn_TotalClick does not look at EditOrigin, so setting today's reading
    // recomputes the usage, and the stored amount then has to replace that result.
    ShownFigure::show(m_amount, value(QString::fromLatin1(Metering::AmountColumn)));
    m_remark->setText(value(u"ETC_USE"_s).toString());
    // Remembers the row's identity as loaded, apart from the inputs, which the user may still
    // change. The time is kept both as stored and as the edit displays it, since the mask may show
    // it differently.
    m_loaded = {value(u"MT_DATE"_s).toDate(), value(m_s.code()).toString(), time, m_time->maskText(),
                value(u"SEQ_NO"_s).toInt()};
    updateSave();
    m_date->setFocus();
}

// Selects the first row of the day whose code equals the input exactly and explains the double
// click. Without a match the last row is selected, and an empty day does nothing.
void ReadingEntry::BTN_NEXTClick() {
    const int n = m_day->rowCount();
    if (n == 0)
        return;
    for (int r = 0; r < n; ++r) {
        if (m_day->value(r, m_s.code()).toString() == m_code->text()) {
            m_grid->selectRow(r);
            Dialogs::message(u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s,
                             u"알림"_s, Dialogs::Icon::Information);
            return;
        }
    }
    m_grid->selectRow(n - 1);
}

// The mode and the date stay. Clearing also empties the sequence number, so the day is loaded
// again afterwards to propose one.
void ReadingEntry::BtnINITClick() {
    ClearInputs();
    LoadNextSeqNo();
    m_date->setFocus();
}

void ReadingEntry::BtnCLOSE1Click() {
    Screens::closeScreen(this);
}

void ReadingEntry::Timer1Timer() {
    m_stDt->setText(Session::changeTime());
}

// The tab number, 0 to 2, picks the caller slot, which decides the input that receives the chosen
// code.
void ReadingEntry::SP_CODEClick(int tab) {
    LookupDialog::open(m_s.lookupClass, m_e.callerSlots[tab]);
}

void ReadingEntry::SP_PART_CDClick(int tab) {
    LookupDialog::open(u"TPART_CD_F"_s, EntryDepartmentSlots[tab]);
}

bool ReadingEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Focus or a key press marks the user as the source again, so the changes that follow may
        // query the database.
        EditOrigin = 1;
        // A blank date gets today's on focus, but only once a mode is chosen.
        if (watched == m_date && EditMode != 0 && m_date->isBlank())
            m_date->fillBlank(QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    } else if (event->type() == QEvent::KeyPress) {
        EditOrigin = 1;
        const auto* k = static_cast<QKeyEvent*>(event);
        // Enter and Tab carry text in their key events, yet they move between fields, so they must
        // not count as typing. Arrow keys carry none and are left out by the first test.
        const bool typed = !k->text().isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter &&
                           k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
        // Returning true swallows the key, so a guarded field stays unchanged until a mode is
        // chosen. Other events go on to the base class.
        if (EditMode == 0 && typed && m_guarded.contains(static_cast<QWidget*>(watched))) {
            Dialogs::message(ModeBox, u"알림"_s, Dialogs::Icon::Information);
            m_date->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ReadingEntry::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The line edit inside an editable combo box is skipped because the combo box is rounded
    // itself. Inputs on hidden tabs are passed over too.
    for (QWidget* w : m_pages->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && w->isVisible() &&
            !qobject_cast<QComboBox*>(w->parentWidget()))
            Look::RoundControlCorners(w, 10);
    // Frames are looked up by name, and a name that finds nothing is skipped.
    for (const char* name : {"Panel5", "Panel8", "Panel11", "Panel15", "GroupBox1"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            Look::RoundControlCorners(w, 20);
}
