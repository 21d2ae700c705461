/*
 * Builds the uploader window from its declaration and runs what surrounds the import and save
 * work: clock, table probe, message boxes, closing and the progress panel. The constructor creates
 * the row model, then the controls that show it, then starts the timer; the first show queues
 * FormShow(), which looks for the table and postpones itself while the connection is busy. Long
 * work brackets itself with showProgress() and hideProgress() and calls step() in between, which
 * lets events run. m_running is what closeEvent() and BtnDllClick() consult during that time, so
 * it has to be set before events are pumped.
 */
#include "import/UploaderScreen.h"

#include "common/base/KeepRounded.h"
#include "common/base/Look.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "import/UploadModel.h"
#include "import/UploadRows.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// A function-local static is constructed on first use, so a module may set the hook even during
// static initialisation. One hook serves all uploader screens.
UploaderScreen::RecreateHook& hookOfDelete() {
    static UploaderScreen::RecreateHook hook;
    return hook;
}

// The button has no parent here; adding it to a layout installed on a widget gives it one, and
// with it an owner.
QToolButton* toolButton(const QString& name, const QString& text, const QString& hint) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setMinimumSize(70, 36);
    return b;
}
} // namespace

void UploaderScreen::setRecreateHook(RecreateHook hook) {
    hookOfDelete() = std::move(hook);
}

UploaderScreen::RecreateHook UploaderScreen::recreateHook() { return hookOfDelete(); }

// m_decl is kept as a reference, not a copy, so the declaration must outlive the screen.
UploaderScreen::UploaderScreen(const Upload::UploaderDecl& decl, QWidget* parent)
    : QWidget(parent), m_decl(decl) {
    // An accepted close destroys the object, so no pointer to the screen may be used afterwards.
    // The queued probes name the screen as their context and are dropped with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_decl.caption);
    // Must exist before buildControls(), which sets the model's alignment and hands it to the
    // grid.
    m_rows = new UploadModel(this);
    buildControls();
    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    connect(m_timer, &QTimer::timeout, this, &UploaderScreen::Timer1Timer);
    m_timer->start(1000);
    // The first tick comes after a second; this call fills the change time at once. It needs the
    // label made by buildControls().
    Timer1Timer();
    // The stock member stamps nothing and reads no operator file.
    const bool stamps = std::any_of(m_decl.columns.cbegin(), m_decl.columns.cend(),
                                    [](const Upload::Column& c) { return c.kind == Upload::Kind::Operator; });
    if (stamps)
        m_chnId->setText(Session::operatorId());
    STRINGGRID_INIT();
    m_count->clear();
    if (!m_decl.countLabel.isEmpty()) {
        m_count->hide();
        m_countLabel->hide();
    }
}

UploaderScreen::~UploaderScreen() = default;

void UploaderScreen::buildControls() {
    auto* top = new QFrame;
    top->setObjectName(u"Panel1"_s);
    top->setAutoFillBackground(true);
    top->setStyleSheet(u"#Panel1 { background: %1; }"_s.arg(Look::PanelBack.name()));
    Look::keepRounded(top, 10);
    auto* h = new QHBoxLayout(top);
    m_excel = toolButton(u"BtnExcel"_s, u"엑셀"_s,
                         u" 불러온 엑셀자료를 스트링그리드에 등록하는 작업을 수행합니다."_s);
    m_save = toolButton(m_decl.saveButton, u"저장"_s,
                        u" 스트링그리드에 있는자료를 데이타베이스 테이블에 저장하는 작업을 수행합니다."_s);
    m_delete = toolButton(u"BtnDll"_s, u"삭제"_s, m_decl.deleteHint);
    m_close = toolButton(u"BtnClose"_s, u"종료"_s, u" 작업을 종료하고 메인메뉴로 복귀 합니다."_s);
    connect(m_excel, &QToolButton::clicked, this, &UploaderScreen::Btn_ExcelClick);
    connect(m_save, &QToolButton::clicked, this, &UploaderScreen::SaveGridRows);
    connect(m_delete, &QToolButton::clicked, this, &UploaderScreen::BtnDllClick);
    connect(m_close, &QToolButton::clicked, this, &UploaderScreen::BtnCloseClick);
    h->addWidget(m_excel);
    h->addWidget(m_save);
    h->addWidget(m_delete);

    auto* header = new QFrame;
    header->setObjectName(u"Panel4"_s);
    auto* hh = new QHBoxLayout(header);
    auto* caption = new QLabel(m_decl.header);
    caption->setObjectName(u"Panel4Caption"_s);
    QFont f = caption->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    caption->setFont(f);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true); // two lines rather than cut in a narrow window
    hh->addWidget(caption, 1);
    // Never shown by this code, but still findable by its object name; a click on it ends in the
    // same handler as the visible delete button.
    m_tableButton = new QToolButton;
    m_tableButton->setObjectName(m_decl.tableButton);
    m_tableButton->hide();
    connect(m_tableButton, &QToolButton::clicked, this, &UploaderScreen::BtnDllClick);
    hh->addWidget(m_tableButton);
    m_chnDt = new QLabel;
    m_chnDt->setObjectName(u"ST_CHN_DT"_s);
    m_chnDt->hide();
    m_chnId = new QLabel;
    m_chnId->setObjectName(u"ST_CHN_ID"_s);
    m_chnId->hide();
    hh->addWidget(m_chnDt);
    hh->addWidget(m_chnId);
    h->addWidget(header, 1);

    h->addWidget(m_close);
    m_countLabel = new QLabel(m_decl.countLabel);
    m_countLabel->setObjectName(u"StaticText1"_s);
    if (m_decl.countLabel.isEmpty())
        m_countLabel->hide();
    h->addWidget(m_countLabel);
    m_count = new QLabel;
    m_count->setObjectName(u"St_Count"_s);
    h->addWidget(m_count);
    auto* alignLabel = new QLabel(u"셀정열:"_s);
    alignLabel->setObjectName(u"StaticText6"_s);
    h->addWidget(alignLabel);
    const struct {
        const char* name;
        const char* text;
        Qt::Alignment align;
    } radios[] = {{"RB1_Left", "왼쪽", Qt::AlignLeft},
                  {"RB1_Center", "중앙", Qt::AlignHCenter},
                  {"RB1_Right", "오른쪽", Qt::AlignRight}};
    // The buttons share one parent and so exclude each other. A change emits toggled twice, off
    // for the old button and on for the new one; the handler acts on the second.
    for (const auto& r : radios) {
        auto* b = new QRadioButton(QString::fromUtf8(r.text));
        b->setObjectName(QString::fromLatin1(r.name));
        b->setChecked(r.align == Qt::AlignHCenter);
        const Qt::Alignment a = r.align;
        connect(b, &QRadioButton::toggled, this, [this, a](bool on) {
            if (on)
                m_rows->setAlignment(a);
        });
        h->addWidget(b);
    }
    // The centre button was checked before its signal was connected, so the model has to be told
    // the starting alignment here.
    m_rows->setAlignment(Qt::AlignHCenter);

    m_grid = new QTableView;
    m_grid->setObjectName(u"StringGrid1"_s);
    m_grid->setModel(m_rows);
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setVisible(m_decl.fixedColumn);
    m_grid->horizontalHeader()->setDefaultSectionSize(100);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setStyleSheet(
        u"QTableView, QHeaderView { background: %1; } QHeaderView::section { background: %1; }"_s.arg(
            Look::GridTitle.name()));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(top);
    v->addWidget(m_grid, 1);
    if (m_decl.helpBar) {
        auto* bar = new QStatusBar;
        bar->setObjectName(u"SB_MESSAGE"_s);
        bar->addWidget(new QLabel(u"도움말 ☞"_s));
        v->addWidget(bar);
    }

    // The progress panel over the grid.
    auto* wait = new QFrame(this);
    wait->setObjectName(u"Panel8"_s);
    wait->setFrameShape(QFrame::Box);
    wait->setAutoFillBackground(true);
    auto* wv = new QVBoxLayout(wait);
    m_contProc = new QProgressBar;
    m_contProc->setObjectName(u"ContProc"_s);
    m_contProc->setRange(0, 0); // turning while the sheet is read
    m_contGrop = new QProgressBar;
    m_contGrop->setObjectName(u"ContGrop"_s);
    m_contGrop->setRange(0, 0);
    m_memo1 = new QLabel;
    m_memo1->setObjectName(u"Memo1"_s);
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(u"Gauge1"_s);
    m_memo2 = new QLabel;
    m_memo2->setObjectName(u"Memo2"_s);
    m_memo2->setAlignment(Qt::AlignCenter);
    wv->addWidget(m_contProc);
    wv->addWidget(m_contGrop);
    wv->addWidget(m_memo1);
    wv->addWidget(m_gauge);
    wv->addWidget(m_memo2);
    wait->resize(360, 170);
    wait->hide();
    m_wait = wait;
}

void UploaderScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_wait->move((width() - m_wait->width()) / 2, (height() - m_wait->height()) / 2);
}

void UploaderScreen::Timer1Timer() {
    m_chnDt->setText(Session::changeTime());
}

// The hidden label is the store for this value: it holds what the last timer tick wrote, not the
// time of the call.
QString UploaderScreen::changeTime() const {
    return m_chnDt->text();
}
// Empty unless the declaration has a column of the Operator kind, since the constructor fills the
// label in that case alone.
QString UploaderScreen::operatorId() const {
    return m_chnId->text();
}

// With 8 titles and a model already 12 columns wide, the reset keeps 12; with 12 titles and 8
// columns it widens to 12.
void UploaderScreen::STRINGGRID_INIT() {
    const QStringList titles = m_decl.gridTitles();
    // The column count an import set stays until the next import.
    m_rows->reset(titles, qMax(int(titles.size()), m_rows->columnCount()));
}

// When unattended, a question offering Yes is answered Yes and any other box Ok, so the caller
// goes on as if the user had agreed. Only the latest text is kept.
int UploaderScreen::message(const QString& text, const QString& caption, int icon, int buttons) {
    if (m_unattended) {
        m_lastMessage = text;
        return buttons & Dialogs::Yes ? Dialogs::Yes : Dialogs::Ok;
    }
    return Dialogs::message(text, caption, Dialogs::Icon(icon), buttons);
}

// True means "not known to be missing": it is also returned while the probe is still waiting and
// when the read failed for another reason.
bool UploaderScreen::FormShow() {
    // A save holding the connection (삭제 or 저장 pressed right after the screen opened, another
    // screen's save, a schedule's) is waited for: the probe runs on a tick after it has ended.
    if (DM->busy()) {
        // m_probeWaiting keeps repeated calls from queuing a second tick. If a direct call
        // completes the probe in the meantime, m_probePending is false by the time the tick fires,
        // and the tick does nothing.
        if (!m_probeWaiting) {
            m_probePending = m_probeWaiting = true;
            QTimer::singleShot(100, this, [this] {
                m_probeWaiting = false;
                if (m_probePending)
                    FormShow();
            });
        }
        return true;
    }
    m_probePending = false;
    // The probe reads one row: whether the table is there is all it asks.
    if (DM->OpenQuery(m_decl.probeSql + u" ROWS 1"_s) || DM->OpenQuery(m_decl.probeSql + u" ROWS 1"_s)) {
        DM->qryOpen.finish();
        return true;
    }
    // Only a table that is not there is reported as missing; a read that failed otherwise (the
    // connection lost) goes to the log.
    const QString why = DM->lastError();
    const QStringList tables = DM->tableNames();
    // An empty list says nothing about this table, so it counts as a failed read and not as a
    // missing table. The name is compared in upper case, the form in which the engine stores
    // unquoted names.
    if (tables.isEmpty() || tables.contains(m_decl.table.toUpper())) {
        qWarning("%s: the table could not be read: %s", qPrintable(m_decl.table), qPrintable(why));
        return true;
    }
    message(m_decl.boxes.probe, u"오류"_s, int(Dialogs::Icon::Information), Dialogs::Ok);
    return false;
}

// The probe may open a box, so it is queued to run after this event returns. m_probed limits it to
// the first show; hiding and showing the screen again does not repeat it.
void UploaderScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_probed) {
        m_probed = m_probePending = true;
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

// The running check comes first and holds for unattended screens too: accepting the close would
// delete the object under the work still using it. The confirmation is skipped when unattended.
void UploaderScreen::closeEvent(QCloseEvent* e) {
    if (m_running) {
        message(u"엑셀 자료를 읽거나 저장하는 중입니다. 끝난 다음에 닫으세요."_s, u"종료 상자"_s,
                int(Dialogs::Icon::Information), Dialogs::Ok);
        e->ignore();
        return;
    }
    if (!m_unattended &&
        !Dialogs::askOkCancel(u"종료 하시겠습니까?"_s, u"종료 상자"_s, Dialogs::Icon::Information)) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void UploaderScreen::BtnCloseClick() {
    Screens::closeScreen(this);
}

void UploaderScreen::BtnDllClick() {
    if (m_running)
        return;
    // Without a hook the click does nothing; calling an empty std::function would throw.
    if (hookOfDelete())
        hookOfDelete()(*this);
}

// Changes the cells in place; without a derive function they stay as imported. An override should
// keep derivesRows() in agreement, as that tells whether there is anything to derive.
void UploaderScreen::deriveRow(int row, QStringList& cells) {
    if (m_decl.derive)
        m_decl.derive(row, cells);
}

// Covers the buttons only. A close from the window frame still arrives and is refused in
// closeEvent() through m_running.
void UploaderScreen::setRunning(bool on) {
    m_running = on;
    for (QToolButton* b : {m_excel, m_save, m_delete, m_close, m_tableButton})
        b->setEnabled(!on);
}

void UploaderScreen::showProgress(Work work, qint64 maximum) {
    m_contProc->setVisible(work != Work::Save);
    m_contGrop->setVisible(work == Work::Save);
    // Indexed by the value of Work, so the order must follow Import, Save, Delete. A new kind of
    // work needs its text at the same position.
    static const QString lines[] = {
        u"  잠시만 기다리세요.!!! \n  지금 엑셀 데이터를 업로드하고 있습입니다."_s,
        u"  잠시만 기다리세요.!!! \n  지금 데이터를 저장하고 있습니다."_s,
        u"  잠시만 기다리세요.!!! \n  지금 삭제할 자료를 엑셀파일로 보관하고 있습니다."_s,
    };
    m_memo1->setText(lines[int(work)]);
    // Example: a maximum of 2,500,000 gives a scale of 3 and a bar ending at 833,333. Up to
    // 1,000,000 the scale is 1.
    m_gaugeScale = maximum > 1000000 ? (maximum + 999999) / 1000000 : 1; // the bar counts in ints
    // The end is at least 1, because a range of 0 to 0 would turn the gauge into a busy indicator.
    m_gauge->setRange(0, int(qMax<qint64>(1, maximum / m_gaugeScale)));
    m_gauge->setValue(0);
    m_memo2->clear();
    m_wait->move((width() - m_wait->width()) / 2, (height() - m_wait->height()) / 2);
    m_wait->raise();
    m_wait->show();
    m_paint.start();
    if (work == Work::Delete)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack, so hideProgress() must pop exactly what was pushed here. The flag
    // records whether there is one to pop.
    m_cursor = work == Work::Delete;
    EventPump::run();
}

void UploaderScreen::hideProgress() {
    m_wait->hide();
    if (m_cursor)
        QGuiApplication::restoreOverrideCursor();
    m_cursor = false;
}

// Calls less than 30 ms after the last repaint are dropped, so the final count may not show unless
// showDone() is called with it. showProgress() must have run first, since it starts m_paint.
void UploaderScreen::step(qint64 done) {
    if (m_paint.elapsed() < 30)
        return;
    m_paint.restart();
    showDone(done);
    EventPump::run();
}

void UploaderScreen::showDone(qint64 done) {
    // Uses the scale chosen in showProgress() and stops at the end of the bar if done runs past
    // the maximum. The text below shows the unscaled count.
    m_gauge->setValue(int(qMin<qint64>(done / m_gaugeScale, m_gauge->maximum())));
    m_memo2->setText(QString::number(done));
}
