#include "shell/UZOVEK.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/alarms/WindowTray.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "platform/Dialogs.h"
#include "platform/FontConfig.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SettingsFile.h"
#include "shell/AdminLogin.h"
#include "shell/ClientMode.h"
#include "shell/FirstAdmin.h"
#include "shell/MainWindowHooks.h"
#include "shell/NoticeAlarmPanel.h"
#include "shell/ProgramIcon.h"
#include "shell/ZovekApplication.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStatusBar>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {
QPointer<TZOVEK_F>& theInstance() {
    static QPointer<TZOVEK_F> w;
    return w;
}

// A start-up step that fails shows its error and the next steps still run.
template <class F> void step(F&& f) {
    try {
        f();
    } catch (...) {
        ZovekApplication::showUncaught(std::current_exception());
    }
}

const QString kBuiltInTitle = QStringLiteral("ZOVEK 시설물 통합관리 시스템");
const QString kTitleKey = QStringLiteral("\\Software\\ZOVEK\\ProgramTitle");
const QString kTitleValue = QStringLiteral("ProgramTitle");
} // namespace

TZOVEK_F* TZOVEK_F::instance() { return theInstance(); }

namespace {

// Calls `then` once, when the window is drawn on the screen: right after its first exposure (the
// widgets paint as it is handled), or a second after it was shown at the latest, for a window
// that stays covered.
class WhenDrawn : public QObject {
public:
    WhenDrawn(QWindow* window, QObject* owner, std::function<void()> then)
        : QObject(owner), m_window(window), m_then(std::move(then)) {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Expose)
            QTimer::singleShot(0, this, [this] {
                if (m_window && m_window->isExposed())
                    fire();
            });
        return false;
    }

private:
    void fire() {
        if (!m_then)
            return;
        const std::function<void()> then = std::move(m_then);
        m_then = nullptr;
        if (m_window)
            m_window->removeEventFilter(this);
        deleteLater();
        then();
    }

    QPointer<QWindow> m_window;
    std::function<void()> m_then;
};

} // namespace

TZOVEK_F::TZOVEK_F(QWidget* parent) : TZOVEK_F(Steps::Now, parent) {}

TZOVEK_F::TZOVEK_F(Steps steps, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("ZOVEK_F"));
    theInstance() = this;
    // Screens ask whether the operator's rights reach an item of these menus (approval pages).
    Session::setActionCheck([](const QString& id) {
        const TZOVEK_F* w = instance();
        return !w || w->m_allowed.value(id, false);
    });
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(programIcon());
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(kBuiltInTitle);
    setMinimumSize(800, 500);
    buildUi();
    if (steps == Steps::Now)
        FormCreate();
}

TZOVEK_F::~TZOVEK_F() {
    Tray->removeIcon();
    if (theInstance() == this)
        theInstance() = nullptr;
}

void TZOVEK_F::buildUi() {
    buildActions();
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* strip = new QWidget(central);
    // The pages measure their captions: the fonts' configuration a start loads beside its first
    // steps is there first.
    FontConfig::waitLoaded();
    buildPages(strip);
    v->addWidget(strip);

    auto* body = new QHBoxLayout;
    pnl1 = new QWidget(central);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFixedWidth(200);
    auto* left = new QVBoxLayout(pnl1);
    left->setContentsMargins(2, 2, 2, 2);
    Login = new QPushButton(QStringLiteral("로그인"), pnl1);
    Login->setObjectName(QStringLiteral("Login"));
    Login_Fix1 = new QPushButton(QStringLiteral("권한등록"), pnl1);
    Login_Fix1->setObjectName(QStringLiteral("Login_Fix1"));
    St_Login_OK = new QLabel(pnl1);
    St_Login_OK->setObjectName(QStringLiteral("St_Login_OK"));
    St_Login_OK->setWordWrap(true);
    auto* loginRow = new QHBoxLayout;
    loginRow->addWidget(Login);
    loginRow->addWidget(Login_Fix1);
    left->addLayout(loginRow);
    left->addWidget(St_Login_OK);
    BitBtn2 = new QPushButton(QStringLiteral("트리메뉴 확장/축소"), pnl1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    left->addWidget(BitBtn2);
    TreeView1 = new QTreeWidget(pnl1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setStyleSheet(QStringLiteral("QTreeWidget { background: #ffffe0; }"));
    TreeView1->viewport()->installEventFilter(this);
    left->addWidget(TreeView1, 1);
    // The notice alarm's sound and period ("알람설정") under the tree.
    left->addWidget(new NoticeAlarmPanel(pnl1));
    body->addWidget(pnl1);
    OnOffBtn = new QPushButton(central);
    OnOffBtn->setObjectName(QStringLiteral("OnOffBtn"));
    OnOffBtn->setFixedWidth(14);
    body->addWidget(OnOffBtn, 0, Qt::AlignVCenter);
    MdiArea = new QMdiArea(central);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    // A screen keeps its least size in a smaller window and scrolls, so nothing is out of reach.
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    body->addWidget(MdiArea, 1);
    v->addLayout(body, 1);
    if (QToolButton* sms = toolButton(QStringLiteral("Btn_SMS"))) {
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(sms);
        bottom->addStretch(1);
        v->addLayout(bottom);
    }
    setCentralWidget(central);
    Screens::setMdiArea(MdiArea);

    auto* helpLabel = new QLabel(QStringLiteral("도움말 ☞"), this);
    statusBar()->setObjectName(QStringLiteral("SB_MESSAGE"));
    statusBar()->addWidget(helpLabel);
    Sys_Time = new QLabel(this);
    Sys_Time->setObjectName(QStringLiteral("Sys_Time"));
    statusBar()->addPermanentWidget(Sys_Time);

    Tray = new WindowTray(this, QStringLiteral("PopupMenu1"),
                          {{QStringLiteral("메인폼로드"), QStringLiteral("Setup1"), [this] { Setup1Click(); }},
                           {QStringLiteral("닫기"), QStringLiteral("Exit1"), [this] { Exit1Click(); }}},
                          [this] { Setup1Click(); });
    TrayIcon = Tray->icon();

    connect(Login, &QPushButton::clicked, this, &TZOVEK_F::LoginClick);
    connect(Login_Fix1, &QPushButton::clicked, this, [this] {
        if (QAction* a = action(QStringLiteral("Login_Fix")); a && a->isEnabled())
            a->trigger();
    });
    connect(BitBtn2, &QPushButton::pressed, this, &TZOVEK_F::BitBtn2MouseDown);
    connect(OnOffBtn, &QPushButton::pressed, this, &TZOVEK_F::OnOffBtnMouseDown);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TZOVEK_F::Timer1Timer);
}

void TZOVEK_F::FormCreate() {
    setWindowState(windowState() | Qt::WindowMaximized);
    step([this] { Sp_False_OhClick(); });
    step([this] { LookupPublicIp(); });
    OnOffBtn->setText(QStringLiteral("◀"));
    OnOffBtn->setToolTip(QStringLiteral("트리메뉴닫기"));
    OnOffBtn->setProperty("tag", 1);
    BitBtn2->setProperty("tag", 0);
    // The first statement of the run opens the connection, on the data source just re-pointed.
    // A database that cannot be used (damaged, another program's, shut down, not writable, a user
    // or password the settings cannot give) is told here once, in Korean, naming the file and
    // what to do; the start ends there, and the window is never shown on it.
    step([this] {
        if (DM->ensureConnected())
            return;
        m_startRefused = true;
        Dialogs::error(FailureText());
    });
    if (m_startRefused)
        return;
    PageControl1->setCurrentIndex(0);
    step([this] { ApplyModuleSwitches(); });
    step([] { Paths::ensureDir(Paths::dataDir()); });
    step([this] { BuildTree(); });
    LockUntilLogin();
    Timer1->start();
}

void TZOVEK_F::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    // The window is mapped only after this event: a box opened from here would stand over an
    // undrawn window until it is answered.
    if (m_showStepsOnceShown && windowHandle())
        new WhenDrawn(windowHandle(), this, [this] {
            if (isVisible())
                FormShow();
        });
    else
        FormShow();
}

int TZOVEK_F::expectedAreaWidth() const {
    const QScreen* s = screen();
    return s ? s->availableGeometry().width() - pnl1->width() - OnOffBtn->width() : 0;
}

void TZOVEK_F::whenDrawn(std::function<void()> then) {
    // An exposure already handled has drawn the window.
    if (windowHandle() && !windowHandle()->isExposed())
        new WhenDrawn(windowHandle(), this, std::move(then));
    else
        then();
}

// Runs at the first show and at every return from the tray; whatever step fails, the window
// ends up locked until a login.
void TZOVEK_F::FormShow() {
    // Nothing to show on: no usable database, or the program is ending (a signal came before the
    // window was drawn), when every step would fail for it.
    if (m_startRefused || (DM && DM->shuttingDown()))
        return;
    step([this] { Ed_Server->setText(Registry::value(QLatin1String(TDM::DsnKey), QStringLiteral("Dbname"))); });
    step([this] {
        const QStringList lines = SettingsFile::readLines(QStringLiteral("WIRNET.TXT"));
        NetFolder = lines.size() >= 4 ? lines.at(3).trimmed() : QString();
    });
    step([] { Screens::showOrCreate(QStringLiteral("TLOGOForm")); });
    for (const auto& hook : MainWindowHooks::onShow())
        step(hook);
    step([this] { ApplyModuleSwitches(); });
    step([this] { ReadTitle(); });
    step([this] { UpdateCreatorItems(); });
    // The administrator logins passed before are spent: their items were just disabled again.
    AdminLogin::revokeAll();
    LockUntilLogin();
    step([this] { ShowFirstOperatorDialog(); });
}

void TZOVEK_F::ReadTitle() {
    QString title = Registry::value(kTitleKey, kTitleValue);
    if (title.isEmpty()) {
        QString answer = kBuiltInTitle;
        if (!Dialogs::inputText(QStringLiteral("프로그램명"), QStringLiteral("프로그램 이름을 입력하시오..."), answer))
            answer = kBuiltInTitle;
        title = answer + QStringLiteral(" (ZOVEK)");
        Registry::setValue(kTitleKey, kTitleValue, title);
    }
    setWindowTitle(title);
    Tray->setToolTip(title);
}

// A new database has no operator: the first start asks for the administrator's ID and password.
void TZOVEK_F::ShowFirstOperatorDialog() { ShowRegistrationWhileNoOperator(); }

void TZOVEK_F::Sp_False_OhClick() { False_Oh->setText(ClientMode::readMode().toUpper()); }

void TZOVEK_F::LookupPublicIp() {
    Ed_IPAddr->setText(ClientMode::lookupPublicIp());
    if (ClientMode::switchDsnTarget(ClientMode::readMode(), Ed_IPAddr->text()) && DM && DM->isConnected())
        DM->disconnect();
}

// Before the first administrator is registered there is nobody to log in as: the registration
// comes instead.
void TZOVEK_F::LoginClick() {
    if (!RegistrationPending() || !ShowRegistrationWhileNoOperator())
        Screens::showOrCreate(QStringLiteral("TPASSForm"));
}

void TZOVEK_F::EXIT_MNUClick() { close(); }

void TZOVEK_F::closeEvent(QCloseEvent* event) {
    if (!Dialogs::askOkCancel(QStringLiteral("종료 하시겠습니까?"), QStringLiteral("종료 상자"), Dialogs::Icon::Information)) {
        event->ignore();
        return;
    }
    event->accept();
    Tray->removeIcon();
    Timer1->stop();
    emit closed();
}

void TZOVEK_F::MinTreaClick() { Tray->hideToTray(); }

void TZOVEK_F::MinExitClick() { hide(); }

void TZOVEK_F::Setup1Click() {
    if (!isVisible())
        showMaximized();
}

void TZOVEK_F::Exit1Click() { close(); }

void TZOVEK_F::BitBtn2MouseDown() {
    const bool expand = BitBtn2->property("tag").toInt() == 0;
    expand ? TreeView1->expandAll() : TreeView1->collapseAll();
    BitBtn2->setProperty("tag", expand ? 1 : 0);
}

void TZOVEK_F::OnOffBtnMouseDown() {
    const bool shown = OnOffBtn->property("tag").toInt() == 1;
    OnOffBtn->setText(shown ? QStringLiteral("▶") : QStringLiteral("◀"));
    OnOffBtn->setToolTip(shown ? QStringLiteral("트리메뉴열기") : QStringLiteral("트리메뉴닫기"));
    pnl1->setVisible(!shown);
    OnOffBtn->setProperty("tag", shown ? 0 : 1);
}

void TZOVEK_F::Timer1Timer() {
    if (DM && DM->shuttingDown())
        return; // the program is ending: no schedule starts anything any more
    const QDateTime now = MainWindowHooks::now();
    Sys_Time->setText(now.toString(QStringLiteral("hh:mm:ss")));
    refreshAvailability();
    for (const auto& hook : MainWindowHooks::onSecondTick())
        step([&] { hook(now); });
}
