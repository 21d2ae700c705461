/*
 * Builds the screens that import workbooks on a schedule, registers their two classes with the
 * screen opener and creates the configured ones hidden when the main window is shown. The
 * constructor adds a schedule panel, menus, a tray icon and a one-second timer to the frame's
 * widgets. Times and folder go from one-line settings files into the edits, and settings() passes
 * on what the edits hold. A hidden uploader stays in hiddenOnes() until the opener's factory takes
 * it, so instance() looks in both places. The button handlers share m_busy, so that none starts
 * while another is under way.
 */
#include "import/ScheduledUploader.h"

#include "common/base/KeepRounded.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/alarms/WindowTray.h"
#include "platform/Dialogs.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsNotifier.h"
#include "shell/MainWindowHooks.h"
#include "shell/TimeMaskEdit.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Holds an empty function until setClock() installs one, and now() falls back to the system time
// as long as it is empty. Installing an empty Clock therefore brings the system time back.
ScheduledUploader::Clock& scheduleClock() {
    static ScheduledUploader::Clock c;
    return c;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    return b;
}

// The radio is made without a parent: adding it to the layout gives it to the box that layout
// belongs to. The group only makes its buttons exclude each other.
QRadioButton* radio(const QString& name, const QString& text, QButtonGroup* group, QLayout* into) {
    auto* r = new QRadioButton(text);
    r->setObjectName(name);
    group->addButton(r);
    into->addWidget(r);
    return r;
}

// A scheduled uploader is created hidden as the program starts once its folder and one of its
// times are set, so that its schedule runs without being opened first.
bool configured(const ScheduledUploadDecl& d) {
    // A folder line of blanks alone counts as not set, as does an empty one.
    if (SettingsFile::readLine(d.folderFile()).trimmed().isEmpty())
        return false;
    // One readable time is enough. The daily file is read as hours, minutes and seconds, the
    // hourly file as minutes and seconds only.
    return TimeMaskEdit::parse(SettingsFile::readLine(d.dailyFile()), TimeMaskEdit::HoursMinutesSeconds).isValid() ||
           TimeMaskEdit::parse(SettingsFile::readLine(d.hourlyFile()), TimeMaskEdit::MinutesSeconds).isValid();
}

// The uploaders created hidden as the program starts, until the screen opener takes them over
// at their first opening.
QHash<QString, QPointer<QWidget>>& hiddenOnes() {
    // The QPointer turns null when its widget is deleted elsewhere, so an entry left behind cannot
    // dangle.
    static QHash<QString, QPointer<QWidget>> kept;
    return kept;
}

template <class T> void registerScheduled() {
    const QString className = QString::fromLatin1(T::staticMetaObject.className());
    Screens::registerScreen(
        className,
        [className]() -> QWidget* {
            // take() removes the entry, so a kept widget is handed over once. With no entry, or a
            // widget deleted meanwhile, a new one is made.
            const QPointer<QWidget> kept = hiddenOnes().take(className);
            return kept ? kept.data() : new T();
        },
        Screens::WindowKind::StayOnTop, Screens::Closing::Hide);
}

// Runs while the program's static objects are initialised, so both classes are registered without
// any call from elsewhere. The hook then runs createConfigured() on showing the main window.
const bool registered = [] {
    registerScheduled<THroper_F>();
    registerScheduled<TEneryUp_F>();
    MainWindowHooks::onShow().push_back(&ScheduledUploads::createConfigured);
    return true;
}();

} // namespace

void ScheduledUploads::createConfigured() {
    for (const ScheduledUploadDecl* d : all()) {
        // The hook can run again at a later show, so an uploader that exists already, open or
        // hidden, is not made twice.
        if (!configured(*d) || instance(d->className))
            continue;
        QWidget* w = Screens::create(d->className);
        if (!w)
            continue;
        // Qt hides a visible widget when its window flags change, so both are set here, ahead of
        // the first show.
        w->setWindowFlag(Qt::Window, true);
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        hiddenOnes().insert(d->className, w);
    }
}

// An open screen goes before a hidden one. The cast gives nullptr for a missing widget as well as
// for one of another class.
ScheduledUploader* ScheduledUploads::instance(const QString& className) {
    QWidget* open = Screens::find(className);
    return qobject_cast<ScheduledUploader*>(open ? open : hiddenOnes().value(className).data());
}

// Deleting the nullptr of an uploader that was never created does nothing. The clear() then drops
// the entries whose pointers the deletions have emptied.
void ScheduledUploads::destroyAll() {
    for (const ScheduledUploadDecl* d : all())
        delete instance(d->className);
    hiddenOnes().clear();
}

void ScheduledUploader::setClock(Clock c) { scheduleClock() = std::move(c); }
QDateTime ScheduledUploader::now() { return scheduleClock() ? scheduleClock()() : QDateTime::currentDateTime(); }

// The order of the steps matters: the title panel gets its name before buildSchedulePanel() looks
// it up by that name, the edits exist before FormCreate() fills them, and the timer starts last,
// when everything a tick may touch is in place. Only a reference to the declaration is kept, so it
// must outlive the screen.
ScheduledUploader::ScheduledUploader(const ScheduledUploadDecl& decl)
    : UploaderScreen(decl.frame), m_sdecl(decl), m_scheduler(decl.marks) {
    // Closing only hides: the clock keeps running until the program ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (QWidget* title = findChild<QWidget*>(u"Panel4"_s))
        title->setObjectName(decl.titlePanel);
    for (int c = 0; c < decl.widths.size(); ++c)
        grid()->setColumnWidth(c, decl.widths.at(c));
    grid()->setStyleSheet(u"QTableView { background: #FFFFB3; }"_s);
    buildSchedulePanel();
    buildMenus();
    takeOverButtons();
    m_tray = new WindowTray(this, u"Popupmenu1"_s,
                            {{u"프로그램 열기"_s, u"Hr_Setup"_s, [this] { ShowClick(); }},
                             {u"프로그램 닫기"_s, u"Hr_Close"_s, [this] { HideClick(); }}},
                            [this] { ShowClick(); });
    // When one of the time files is announced as changed, only the matching edit is read again;
    // the grid and the folder stay as they are.
    SettingsNotifier::listen(this, decl.dailyFile(), [this] { BakOpenClick(); });
    SettingsNotifier::listen(this, decl.hourlyFile(), [this] { GrpOpenClick(); });
    FormCreate();
    setWindowState(Qt::WindowMaximized);
    m_clock = new QTimer(this);
    m_clock->setObjectName(u"ScheduleTick"_s);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &ScheduledUploader::ScheduleTick);
    m_clock->start();
}

ScheduledUploader::~ScheduledUploader() = default;

void ScheduledUploader::buildSchedulePanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(u"Panel2"_s);
    auto* rows = new QVBoxLayout(panel);
    auto* times = new QHBoxLayout;
    auto* place = new QHBoxLayout;
    rows->addLayout(times);
    rows->addLayout(place);
    auto label = [panel](const QString& text, QHBoxLayout* row) { row->addWidget(new QLabel(text, panel)); };

    ME_NowTime = new MaskEdit(MaskEdit::TimeSec, panel);
    ME_NowTime->setObjectName(u"ME_NowTime"_s);
    ME_NowTime->setReadOnly(true);
    ME_NowTime->setStatusTip(u"현재 시스템 시간입니다."_s);
    dailyTime = new TimeMaskEdit(TimeMaskEdit::HoursMinutesSeconds, panel);
    dailyTime->setObjectName(m_sdecl.dailyEdit());
    dailyTime->setStatusTip(u"매일 한번 업로드하는 시간입니다. (시:분:초)"_s);
    hourlyTime = new TimeMaskEdit(TimeMaskEdit::MinutesSeconds, panel);
    hourlyTime->setObjectName(m_sdecl.hourlyEdit());
    hourlyTime->setStatusTip(u"매시간 업로드하는 분과 초입니다. (분:초)"_s);
    folder = new QLineEdit(panel);
    folder->setObjectName(m_sdecl.folderEdit());
    folder->setStatusTip(u"업로드할 엑셀 파일이 들어오는 폴더입니다."_s);
    for (QWidget* w : {static_cast<QWidget*>(ME_NowTime), static_cast<QWidget*>(dailyTime),
                       static_cast<QWidget*>(hourlyTime), static_cast<QWidget*>(folder)})
        Look::keepRounded(w, 10);

    label(u"시스템시간"_s, times);
    times->addWidget(ME_NowTime);
    label(m_sdecl.dailyLabel, times);
    times->addWidget(dailyTime);
    QPushButton* dailyDialog = pushButton(panel, m_sdecl.dailyDialogButton(), m_sdecl.dialogButtonText,
                                          u"일별 업로드 시간을 설정합니다."_s);
    times->addWidget(dailyDialog);
    label(u"시간별[분]"_s, times);
    times->addWidget(hourlyTime);
    QPushButton* hourlyDialog = pushButton(panel, m_sdecl.hourlyDialogButton(), m_sdecl.dialogButtonText,
                                           u"시간별 업로드 분과 초를 설정합니다."_s);
    times->addWidget(hourlyDialog);
    times->addStretch(1);
    label(u"폴더지정"_s, place);
    place->addWidget(folder, 1);
    QPushButton* folderSave =
        pushButton(panel, m_sdecl.folderButton(), u"폴더저장"_s, u"업로드 폴더를 저장합니다."_s);
    place->addWidget(folderSave);

    // The two selections: a titled box of two radios each.
    auto choice = [panel](const QString& name, const QString& title, const QString& first, const QString& second,
                          QRadioButton** a, QRadioButton** b) {
        // The layout and the button group belong to the box and go with it. The radios are named
        // after it: Auto_Mnu gives Auto_Mnu_1 for the first choice and Auto_Mnu_2 for the second.
        auto* box = new QGroupBox(title, panel);
        box->setObjectName(name);
        auto* row = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        *a = radio(name + u"_1"_s, first, group, row);
        *b = radio(name + u"_2"_s, second, group, row);
        return box;
    };
    QGroupBox* autoBox = choice(u"Auto_Mnu"_s, u"업데이트 선택"_s, u"자동"_s, u"수동"_s, &automatic, &manual);
    QGroupBox* periodBox = choice(u"Dytm_Mnu"_s, u"시간/일별 선택"_s, u"시간별"_s, u"일별"_s, &hourly, &daily);
    // A new screen starts with automatic and hourly chosen. Neither choice is read from a settings
    // file.
    automatic->setChecked(true);
    hourly->setChecked(true);
    place->addWidget(autoBox);
    place->addWidget(periodBox);

    // The reload buttons are pressed by the time dialogs, never by the user.
    for (const auto& [name, handler] : {std::pair{m_sdecl.dailyReload(), &ScheduledUploader::BakOpenClick},
                                        std::pair{m_sdecl.hourlyReload(), &ScheduledUploader::GrpOpenClick}}) {
        QPushButton* b = pushButton(panel, name, {}, {});
        b->hide();
        connect(b, &QPushButton::clicked, this, handler);
    }
    connect(dailyDialog, &QPushButton::clicked, this, [this] { Screens::showOrCreate(m_sdecl.dailyDialog()); });
    connect(hourlyDialog, &QPushButton::clicked, this, [this] { Screens::showOrCreate(m_sdecl.hourlyDialog()); });
    connect(folderSave, &QPushButton::clicked, this, &ScheduledUploader::FolderSaveClick);
    Look::keepRounded(panel, 20);
    if (QWidget* title = findChild<QWidget*>(m_sdecl.titlePanel))
        Look::keepRounded(title, 10);
    // The cast is unchecked, so the frame's top layout has to be a QVBoxLayout. Index 1 puts the
    // panel right below the layout's first item.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, panel);

    // Without this status bar m_hint stays null, and event() leaves the status tips to the frame.
    if (auto* bar = findChild<QStatusBar*>(u"SB_MESSAGE"_s)) {
        m_hint = new QLabel(bar);
        m_hint->setObjectName(u"SB_Hint"_s);
        bar->addWidget(m_hint, 1);
    }
}

void ScheduledUploader::buildMenus() {
    auto* bar = new QMenuBar(this);
    QMenu* menu = bar->addMenu(u"메뉴"_s);
    menu->setObjectName(u"MainMenu1"_s);
    menu->addAction(u"트레이로 숨기기"_s, this, &ScheduledUploader::TrayClick)->setObjectName(u"Hr_Trea"_s);
    // This entry and the next both just hide the window; the timer and the schedule go on.
    menu->addAction(u"프로그램로드 취소"_s, this, &ScheduledUploader::HideClick)->setObjectName(u"Hr_Exit"_s);
    menu->addAction(u"종료"_s, this, &ScheduledUploader::HideClick)->setObjectName(u"N4"_s);
    layout()->setMenuBar(bar);
}

// The frame's 엑셀, 저장 and 삭제 run through this screen's handlers, which know the schedule.
void ScheduledUploader::takeOverButtons() {
    const struct {
        QString name;
        void (ScheduledUploader::*handler)();
    } takes[] = {{u"BtnExcel"_s, &ScheduledUploader::BtnExcelClick},
                 {m_sdecl.frame.saveButton, &ScheduledUploader::BtnSAVEClick},
                 {u"BtnDll"_s, &ScheduledUploader::BtnDllClick}};
    for (const auto& t : takes) {
        auto* b = findChild<QToolButton*>(t.name);
        if (!b)
            continue;
        // Cuts every connection from this button's click to this screen, including the frame's
        // own. Otherwise one click would run the frame's handler and then the one connected below.
        disconnect(b, &QToolButton::clicked, this, nullptr);
        connect(b, &QToolButton::clicked, this, t.handler);
    }
    if (auto* del = findChild<QToolButton*>(u"BtnDll"_s)) {
        auto* init = new QToolButton(del->parentWidget());
        init->setObjectName(u"BtnINIT"_s);
        init->setText(u"초기화"_s);
        init->setToolTip(u" 스트링그리드의 자료를 지웁니다."_s);
        init->setMinimumSize(del->minimumSize());
        if (auto* row = qobject_cast<QHBoxLayout*>(del->parentWidget()->layout()))
            row->insertWidget(row->indexOf(del) + 1, init);
        connect(init, &QToolButton::clicked, this, &ScheduledUploader::BtnINITClick);
    }
    // Runs after BtnINIT is made, so that the new button's hint reaches the status bar too.
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setStatusTip(b->toolTip());
}

// Also runs after the folder is saved, so it empties the grid and puts the files' times back over
// times typed but not saved.
void ScheduledUploader::FormCreate() {
    STRINGGRID_INIT();
    folder->setText(SettingsFile::readLine(m_sdecl.folderFile()));
    BakOpenClick();
    GrpOpenClick();
}

void ScheduledUploader::BakOpenClick() { dailyTime->setStoredText(SettingsFile::readLine(m_sdecl.dailyFile())); }

void ScheduledUploader::GrpOpenClick() { hourlyTime->setStoredText(SettingsFile::readLine(m_sdecl.hourlyFile())); }

void ScheduledUploader::FolderSaveClick() {
    if (busy())
        return;
    // If writing fails, the message names the file's path, and the grid and the edits keep what
    // they hold.
    if (!SettingsFile::writeLine(m_sdecl.folderFile(), folder->text().trimmed())) {
        Dialogs::error(u"설정 파일을 저장하지 못했습니다.\n"_s + SettingsFile::path(m_sdecl.folderFile()));
        return;
    }
    FormCreate();
}

void ScheduledUploader::BtnINITClick() {
    if (!busy())
        STRINGGRID_INIT();
}

void ScheduledUploader::BtnSAVEClick() {
    if (busy())
        return;
    // Set for the whole save, so that busy() turns away the other handlers if a message box lets
    // events through meanwhile.
    m_busy = true;
    SaveGridRows();
    m_busy = false;
}

void ScheduledUploader::BtnDllClick() {
    if (busy())
        return;
    m_busy = true;
    // The frame does the deleting; this override only puts the busy mark around it.
    UploaderScreen::BtnDllClick();
    m_busy = false;
}

// Reads the edits and not the files, so a time or folder typed but not yet saved already counts.
UploadSettings ScheduledUploader::settings() const {
    UploadSettings s;
    s.dailyTime = dailyTime->maskText();
    s.hourlyTime = hourlyTime->maskText();
    s.period = daily->isChecked() ? UploadPeriod::Daily : UploadPeriod::Hourly;
    s.folder = folder->text();
    s.names = m_sdecl.names;
    return s;
}

// Hands on m_run, which tells the shared rule whether the reading time comes from the schedule or
// the workbook.
void ScheduledUploader::deriveRow(int row, QStringList& cells) {
    ScheduledUploads::deriveRow(m_sdecl, m_run, row, cells);
}

void ScheduledUploader::TrayClick() { m_tray->hideToTray(); }

void ScheduledUploader::HideClick() { hide(); }

// A window that is visible and not minimized is left alone, neither raised nor activated.
void ScheduledUploader::ShowClick() {
    if (!isVisible() || isMinimized()) {
        showMaximized();
        raise();
        activateWindow();
    }
}

// Accepting is enough to hide, because the constructor cleared WA_DeleteOnClose. The frame's own
// closeEvent is not called.
void ScheduledUploader::closeEvent(QCloseEvent* e) {
    // Every way of closing only hides the window; nothing is asked and nothing stops.
    e->accept();
}

void ScheduledUploader::showEvent(QShowEvent* e) {
    UploaderScreen::showEvent(e);
    // Shows the time at once instead of waiting up to a second for the next tick.
    ME_NowTime->setMaskText(UploadClockText(now().time()));
    // The frame probes the table at the first show; every later show probes it again.
    if (m_shownBefore && !e->spontaneous())
        FormShow();
    // Set after the test above, so the first show does not probe twice. Spontaneous shows, such as
    // restoring a minimized window, come from the window system and do not probe.
    m_shownBefore = true;
}

// Status tips of child widgets travel up to this window. Returning true stops them here, and an
// empty tip clears the label.
bool ScheduledUploader::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip && m_hint) {
        m_hint->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return UploaderScreen::event(e);
}
