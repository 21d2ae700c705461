#pragma once
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class WindowTray;
namespace ActionTable { struct Action; }

// The program's MDI frame: menus, tool-button pages and the tree menu (all built from the action
// table), the login panel, the tray icon and the one-second clock. Locked until an operator logs in.
class TZOVEK_F : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window runs its start-up steps (client mode, public address, connection,
    // module switches, tree). The window becomes the one instance().
    explicit TZOVEK_F(QWidget* parent = nullptr);
    // The program's start builds the widgets first, while the engine attaches the database beside
    // it, and runs the start-up steps once the database is known to be usable.
    enum class Steps { Now, Later };
    explicit TZOVEK_F(Steps steps, QWidget* parent = nullptr);
    // The start-up steps (client mode, public address, connection, module switches, tree).
    void FormCreate();
    ~TZOVEK_F() override;
    static TZOVEK_F* instance();
    // True when the creation found no database it can use and said so: the program ends without
    // showing the window.
    bool startRefused() const { return m_startRefused; }

    // The shared server folder (line 4 of WIRNET.TXT), read at every show.
    QString NetFolder;

    QLineEdit* False_Oh = nullptr;
    QLineEdit* Ed_IPAddr = nullptr;
    QLineEdit* Ed_Server = nullptr;
    QLineEdit* Ed_SMS_LOAD = nullptr;
    QLabel* St_Login_OK = nullptr;
    QLabel* Sys_Time = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QWidget* pnl1 = nullptr;
    QPushButton* OnOffBtn = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* Login = nullptr;
    QPushButton* Login_Fix1 = nullptr;
    QMdiArea* MdiArea = nullptr;
    WindowTray* Tray = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr; // Tray's icon
    QTimer* Timer1 = nullptr;

    QAction* action(const QString& id) const { return m_actions.value(id); }
    QMenu* menu(const QString& id) const { return m_menus.value(id); }
    // Every tool button of an action (a page's and a short bar's), by object name.
    QToolButton* toolButton(const QString& name) const { return m_buttons.value(name); }
    // True while the module switch leaves its items out (number 1 to 15).
    bool moduleHidden(int switchNumber) const { return m_switchedOff.contains(switchNumber); }
    // Whether the action's screen or handler exists in this build.
    static bool isAvailable(const QString& actionId);

    // Performs a tree node as a release of a mouse button over it does.
    void TreeView1MouseUp(QTreeWidgetItem* node);
    // Runs an action's work directly (the tree's direct nodes, the openers others call by name).
    void perform(const QString& actionId);

public slots:
    // Re-reads the first row of TF_FMSMNU and shows or hides menus, pages, items and buttons.
    void ApplyModuleSwitches();
    // Applies the logged-in operator's grade and rights, starting from the locked state.
    void ApplyRights();
    // Locks menus, tool buttons and tree until the next login.
    void LockUntilLogin();
    // Enables each table-creation item while its table is missing (run again after a creator).
    void UpdateCreatorItems();
    // "데이타 테이블 활성": every creator but the master tables' (and the scripts) becomes usable,
    // so that an existing table can be made anew.
    void Table_vitClick();
    // Allows or forbids actions by id for the administrator logins, so that the window keeps
    // them so (it re-applies every action's state each second); other ids are skipped.
    void AllowItems(const QStringList& ids, bool allowed);
    void Sp_False_OhClick();
    void LookupPublicIp();
    void LoginClick();
    void EXIT_MNUClick();
    void MinTreaClick();
    void MinExitClick();
    void Setup1Click();
    void Exit1Click();
    void BitBtn2MouseDown();
    void OnOffBtnMouseDown();
    void Btn_SMSClick();
    void Btn_FontClick();
    // The one-second clock: runs the second-tick hooks with the clock's time.
    void Timer1Timer();
    // Openers that other screens call by name.
    void RSU_ITEMClick();
    void RSU_PRICEClick();
    void RSU_INPUTClick();
    void RSU_OUTPTClick();
    void Proper_QTYClick();
    void Rsu_ApprClick();

    // The show steps (FormShow) run once the window is on the screen rather than before it is
    // mapped, so that their boxes (the program's name at the first start) come over a drawn
    // window. The program sets it; a window shown without it runs them at once.
    void showStepsOnceShown(bool on) { m_showStepsOnceShown = on; }
    // Calls `then` once the shown window is drawn on the screen (at once when it has no window
    // of its own yet).
    void whenDrawn(std::function<void()> then);
    // The width the child windows' area will have with the window maximised on its screen: the
    // screen's room beside the tree's panel and its switch.
    int expectedAreaWidth() const;

signals:
    // The closing question was answered with OK; the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void buildActions();
    void buildPages(QWidget* strip);
    void BuildTree();
    void FormShow();
    void ReadTitle();
    void ShowFirstOperatorDialog();
    void OpenHelp(const QString& actionId);
    void setAllowed(const QString& actionId, bool allowed);
    void refreshAvailability();
    void refreshTreeAvailability();
    void onTriggered(const QString& actionId);

    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QToolButton*> m_buttons;
    QHash<QString, bool> m_allowed;
    QSet<int> m_switchedOff;
    bool m_showStepsOnceShown = false;
    bool m_startRefused = false;
};
