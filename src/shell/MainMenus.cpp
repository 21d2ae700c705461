// The main window's menus, tool-button pages and tree menu, built from the action table, and
// what each action does.
#include "shell/UZOVEK.h"
#include "common/base/Screens.h"
#include "shell/ActionTable.h"
#include "shell/MainWindowHooks.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"
#include "platform/Shell.h"

#include <QAction>
#include <QActionEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace ActionTable;

namespace {

// A tool button that follows its action's enabled state and visibility but keeps its own caption
// (one action has a short caption on each of its buttons).
class ActionButton : public QToolButton {
public:
    // The action must not be null: sync() dereferences defaultAction(). setDefaultAction() copies
    // the action's text into the button, so sync() has to run after it to put the short caption
    // back.
    ActionButton(QAction* a, const QString& caption, QWidget* parent) : QToolButton(parent), m_caption(caption) {
        setDefaultAction(a);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setAutoRaise(true);
        sync();
    }

protected:
    // The base class answers a change of the default action by copying its text and state again,
    // which overwrites the caption. So it runs first and sync() repairs the caption and visibility
    // afterwards.
    void actionEvent(QActionEvent* e) override {
        QToolButton::actionEvent(e);
        if (e->type() == QEvent::ActionChanged && e->action() == defaultAction())
            sync();
    }

private:
    void sync() {
        setText(m_caption);
        setVisible(defaultAction()->isVisible());
    }
    QString m_caption;
};

struct HelpFile {
    const char* action;
    const char* file;
};
// An action id and its file name need not match, as EQM_HELP with EQ_HELP.hlp shows, so the name
// is looked up here and not built from the id.
constexpr HelpFile kHelpFiles[] = {
    {"ENG_HELP", "ENG_HELP.hlp"}, {"WOK_HELP", "WOK_HELP.hlp"}, {"CST_HELP", "CST_HELP.hlp"},
    {"RUM_HELP", "RUM_HELP.hlp"}, {"EQM_HELP", "EQ_HELP.hlp"},  {"EOP_HELP", "EOP_HELP.hlp"},
    {"DRW_HELP", "DRW_HELP.hlp"}, {"REP_HELP", "REP_HELP.hlp"}, {"Mot_Help", "MOT_HELP.hlp"},
    {"ECL_HELP", "ECL_HELP.hlp"}, {"ToolBtn58", "ENG_HELP.hlp"}, // the help buttons
};

// Exact, case-sensitive search. The empty result is the sign for "not a help action" that
// isAvailable() and perform() test for.
QString helpFileOf(const QString& id) {
    for (const HelpFile& h : kHelpFiles)
        if (id == QLatin1String(h.action))
            return QString::fromLatin1(h.file);
    return {};
}

// Actions whose work the main window does itself.
const QSet<QString>& ownHandlers() {
    // Each id listed here needs its own branch in perform(): isAvailable() reports these as usable
    // without asking for a registered handler.
    static const QSet<QString> s = {"FMS_CRTMAX", "FMS_CRTMIN", "MinTrea", "MinExit", "EXIT_MNU", "Btn_SMS"};
    return s;
}

} // namespace

// Has to run before buildPages(), whose buttons take their actions from m_actions.
void TZOVEK_F::buildActions() {
    // Top menus in their order; sub-menus appear where their first item does.
    for (const Menu& m : ActionTable::menus()) {
        if (*m.parent)
            continue;
        QMenu* menu = menuBar()->addMenu(QString::fromUtf16(m.caption));
        menu->setObjectName(QString::fromLatin1(m.id));
        m_menus.insert(menu->objectName(), menu);
    }
    // Finds a menu or creates it, its parent first. The lambda receives itself as "self" because
    // it cannot name itself while its type is still being deduced. The recursion ends at the top
    // menus, which are already in m_menus. An id missing from the menu table gives nullptr, which
    // the callers dereference, so each menu id used by an action or as a parent must be in that
    // table.
    auto ensureMenu = [this](const QString& id, auto&& self) -> QMenu* {
        if (QMenu* m = m_menus.value(id))
            return m;
        for (const Menu& def : ActionTable::menus()) {
            if (id != QLatin1String(def.id))
                continue;
            QMenu* parent = self(QString::fromLatin1(def.parent), self);
            QMenu* m = parent->addMenu(QString::fromUtf16(def.caption));
            m->setObjectName(id);
            m_menus.insert(id, m);
            return m;
        }
        return nullptr;
    };
    for (const Action& def : ActionTable::actions()) {
        const QString id = QString::fromLatin1(def.id);
        auto* a = new QAction(QString::fromUtf16(def.caption), this);
        a->setObjectName(id);
        a->setStatusTip(hint(id, a->text()));
        a->setToolTip(a->text().trimmed());
        if (*def.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
        if (def.flags & Hidden)
            a->setVisible(false);
        // The id is captured by value because the connection outlives this loop.
        connect(a, &QAction::triggered, this, [this, id] { onTriggered(id); });
        m_actions.insert(id, a);
        // The menu column decides the place: "-" puts the action straight on the menu bar, an id
        // puts it in that menu, and an empty text adds it to the window alone.
        const QString menuId = QString::fromLatin1(def.menu);
        if (menuId == QLatin1String("-"))
            menuBar()->addAction(a);
        else if (!menuId.isEmpty())
            ensureMenu(menuId, ensureMenu)->addAction(a);
        else
            addAction(a); // shortcuts of button-only actions
        // Every action gets an entry, since refreshAvailability() walks m_allowed and would pass
        // over an action without one. Login, rights and table checks change the value later
        // through setAllowed().
        m_allowed.insert(id, true);
    }
}

// Lays out the two button bars and the tab pages, then the buttons, then the status fields. The
// order matters: stretches and heights at the end depend on the rows being filled.
void TZOVEK_F::buildPages(QWidget* strip) {
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    auto* bars = new QWidget(strip);
    auto* barsLayout = new QVBoxLayout(bars);
    barsLayout->setContentsMargins(0, 0, 0, 0);
    barsLayout->setSpacing(0);
    // One map serves bars and pages: the key is either a bar constant or a tab index, and
    // Button::bar holds the same number. The bar constants must therefore differ from all tab
    // indexes, or a page would replace a bar's row.
    QHash<int, QHBoxLayout*> rows;
    for (int bar : {int(UpperBar), int(LowerBar)}) {
        auto* w = new QWidget(bars);
        rows.insert(bar, new QHBoxLayout(w));
        rows[bar]->setContentsMargins(0, 0, 0, 0);
        rows[bar]->setSpacing(0);
        barsLayout->addWidget(w);
    }
    stripLayout->addWidget(bars);

    PageControl1 = new QTabWidget(strip);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    // A page scrolls sideways on a narrow screen instead of squeezing its buttons into each other.
    QList<QScrollArea*> scrolled;
    for (const Page& p : pages()) {
        auto* page = new QScrollArea(PageControl1);
        page->setObjectName(QString::fromLatin1(p.name));
        page->setFrameShape(QFrame::NoFrame);
        // Lets the button row grow to the page's width; when the page is narrower than the row's
        // minimum, the area scrolls.
        page->setWidgetResizable(true);
        page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* buttons = new QWidget(page);
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(0);
        page->setWidget(buttons);
        scrolled << page;
        // addTab() returns the tab index, which becomes the row's key, so the order of the page
        // table decides which page a button lands on.
        rows.insert(PageControl1->addTab(page, QString::fromUtf16(p.caption)), row);
    }
    stripLayout->addWidget(PageControl1, 1);

    for (const Button& b : buttons()) {
        // A BottomBar button has no row. It becomes a child of the strip and is entered in
        // m_buttons, but no layout here places it.
        QHBoxLayout* row = b.bar == BottomBar ? nullptr : rows.value(b.bar);
        QWidget* parent = row ? row->parentWidget() : strip;
        // The button's action id must exist in the action table, because ActionButton cannot take
        // a null action.
        auto* btn = new ActionButton(m_actions.value(QString::fromLatin1(b.action)), QString::fromUtf16(b.caption), parent);
        btn->setObjectName(QString::fromLatin1(b.name));
        if (row)
            row->addWidget(btn);
        m_buttons.insert(btn->objectName(), btn);
    }
    // Status fields of the pages.
    auto field = [](const char* name, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    // Fixed tab indexes: this field belongs to the tenth page and the ones below to the twelfth.
    // The rows are used unchecked, so the page table needs at least twelve entries, and reordering
    // it moves these fields.
    QHBoxLayout* operatorRow = rows.value(9);
    False_Oh = field("False_Oh", operatorRow->parentWidget());
    False_Oh->setMaximumWidth(70);
    operatorRow->addWidget(False_Oh);
    QHBoxLayout* endRow = rows.value(11);
    QWidget* endPage = endRow->parentWidget();
    endRow->addWidget(new QLabel(QStringLiteral("  접속DB : "), endPage));
    Ed_Server = field("Ed_Server", endPage);
    endRow->addWidget(Ed_Server, 2);
    endRow->addWidget(new QLabel(QStringLiteral("문자전송 :"), endPage));
    Ed_SMS_LOAD = field("Ed_SMS_LOAD", endPage);
    endRow->addWidget(Ed_SMS_LOAD, 1);
    auto* ipLabel = new QLabel(QStringLiteral("공인IP : "), endPage);
    ipLabel->hide();
    endRow->addWidget(ipLabel);
    Ed_IPAddr = field("Ed_IPAddr", endPage);
    endRow->addWidget(Ed_IPAddr, 1);
    // Added after the last widget so that the spare width gathers at the right and the buttons
    // stay packed to the left.
    for (QHBoxLayout* row : rows)
        row->addStretch(1);
    // The buttons stay at the top; the room below is the scroll bar's when the page scrolls.
    for (QScrollArea* page : scrolled) {
        // Measured only now, when the row holds all its widgets. With a row 60 pixels high and a
        // scroll bar of 16, the row is capped at 60 and the page gets at least 76, so the bar does
        // not cover the buttons.
        const int height = page->widget()->sizeHint().height();
        page->widget()->setMaximumHeight(height);
        page->setMinimumHeight(height + page->horizontalScrollBar()->sizeHint().height());
    }
}

// Built once, at creation, leaving out the nodes of switched-off modules.
void TZOVEK_F::BuildTree() {
    // Clearing deletes the old nodes. The group map is local and starts empty, so no pointer to a
    // deleted node is reused.
    TreeView1->clear();
    QHash<QString, QTreeWidgetItem*> groups;
    QHash<QString, int> groupSwitch;
    for (const TreeGroup& g : treeGroups())
        groupSwitch.insert(QString::fromUtf16(g.path), g.treeSwitch);
    auto addLeaf = [&](const Action& def) {
        // The tree text is a path split at "|": the last part is the leaf, the parts before it are
        // groups. "A|B|C" uses the group keys "|A" and "|A|B" and the leaf "C". Keys hold the
        // whole path, so equal captions under different parents stay separate.
        const QStringList path = QString::fromUtf16(def.tree).split(QLatin1Char('|'));
        // Checked before any group is created, so a hidden leaf leaves no empty group behind. Only
        // the first path part is looked up as a group; one without an entry gives 0.
        if (moduleHidden(groupSwitch.value(path.first())) || moduleHidden(def.treeSwitch))
            return;
        QTreeWidgetItem* parent = nullptr;
        QString key;
        for (int i = 0; i < path.size() - 1; ++i) {
            key += QLatin1Char('|') + path[i];
            // A reference into the map, so the new node assigned below is stored for the next leaf
            // with the same path.
            QTreeWidgetItem*& g = groups[key];
            if (!g) {
                g = parent ? new QTreeWidgetItem(parent, {path[i]}) : new QTreeWidgetItem(TreeView1, {path[i]});
            }
            parent = g;
        }
        // The path needs at least one group: with a single part, parent is still null and the leaf
        // would belong to no tree.
        auto* leaf = new QTreeWidgetItem(parent, {path.last()});
        // This id is what a click and refreshTreeAvailability() read back; group nodes have none
        // and are skipped there.
        leaf->setData(0, Qt::UserRole, QString::fromLatin1(def.id));
    };
    for (const Action& def : ActionTable::actions())
        if (*def.tree && !(def.flags & TreeLast))
            addLeaf(def);
    // The second pass puts the TreeLast leaves behind the others of their group, since nodes
    // appear in the order they are added.
    for (const Action& def : ActionTable::actions())
        if (*def.tree && (def.flags & TreeLast))
            addLeaf(def);
    refreshTreeAvailability();
}

// Groups, greyed nodes and clicks on empty space do nothing. A TreeDirect node goes straight to
// perform() without asking the action's enabled state; the others trigger the action and so pass
// through onTriggered().
void TZOVEK_F::TreeView1MouseUp(QTreeWidgetItem* node) {
    if (!node || node->childCount() > 0 || node->isDisabled())
        return;
    const QString id = node->data(0, Qt::UserRole).toString();
    const Action* def = ActionTable::find(id);
    if (!def)
        return;
    if (def->flags & TreeDirect)
        perform(id);
    else if (QAction* a = action(id); a && a->isEnabled())
        a->trigger();
}

// The viewport is watched because it, not the tree widget, receives the mouse events, and itemAt()
// expects its coordinates. The event is passed on, so the tree still does its own selecting and
// expanding.
bool TZOVEK_F::eventFilter(QObject* watched, QEvent* event) {
    if (TreeView1 && watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonRelease)
        TreeView1MouseUp(TreeView1->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
    return QMainWindow::eventFilter(watched, event);
}

// Tells whether there is work behind an action, not whether the user may run it; setAllowed()
// combines the two. The tests follow the order of perform(), so a change in one needs the same
// change in the other. The answer can change when a screen or handler is registered later.
bool TZOVEK_F::isAvailable(const QString& id) {
    const Action* def = ActionTable::find(id);
    if (!def)
        return false;
    if (*def->screen)
        return Screens::isRegistered(QString::fromLatin1(def->screen));
    if (ownHandlers().contains(id) || !helpFileOf(id).isEmpty())
        return true;
    return bool(MainWindowHooks::actionHandler(id));
}

void TZOVEK_F::onTriggered(const QString& id) {
    if (QAction* a = action(id); a && a->isEnabled())
        perform(id);
}

// Runs the first kind of work that fits: screen, help file, own method, registered handler. It
// checks neither rights nor enabled state; onTriggered() does that for menu and button clicks. An
// unknown id does nothing.
void TZOVEK_F::perform(const QString& id) {
    const Action* def = ActionTable::find(id);
    if (!def)
        return;
    if (*def->screen) {
        QWidget* screen = Screens::showOrCreate(QString::fromLatin1(def->screen));
        // A negative page means the screen opens on whatever page it shows itself.
        if (screen && def->page >= 0) {
            // The approval items select the approval page of the opened screen.
            auto* pages = screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            // Object names are compared case-sensitively, so the second spelling needs its own
            // search.
            if (!pages)
                pages = screen->findChild<QTabWidget*>(QStringLiteral("PAGECONTROL1"));
            if (pages)
                pages->setCurrentIndex(def->page);
        }
        if (id == QLatin1String("Login_Fix"))
            if (QWidget* login = Screens::find(QStringLiteral("TPASS1Form")))
                login->setWindowTitle(QStringLiteral("운영자 정보를 입력하세요...!!!"));
        return;
    }
    if (!helpFileOf(id).isEmpty())
        return OpenHelp(id);
    if (id == QLatin1String("FMS_CRTMAX"))
        return MdiArea->tileSubWindows();
    if (id == QLatin1String("FMS_CRTMIN"))
        return MdiArea->cascadeSubWindows();
    if (id == QLatin1String("MinTrea"))
        return MinTreaClick();
    if (id == QLatin1String("MinExit"))
        return MinExitClick();
    if (id == QLatin1String("EXIT_MNU"))
        return EXIT_MNUClick();
    if (id == QLatin1String("Btn_SMS"))
        return Btn_SMSClick();
    // Without a registered handler the function is empty and the action does nothing.
    if (auto handler = MainWindowHooks::actionHandler(id))
        handler();
}

// Expects an id with an entry in kHelpFiles; perform() makes sure of that. The message names just
// the file, not its folder.
void TZOVEK_F::OpenHelp(const QString& id) {
    const QString file = helpFileOf(id);
    const QString path = SettingsFile::path(file);
    if (!QFile::exists(path)) {
        Dialogs::info(QStringLiteral("도움말 파일(%1)이 없습니다.").arg(file));
        return;
    }
    Shell::openDocument(path);
}

// The path is trimmed before the test, so a blank line counts as no program: the field is emptied
// and nothing is started.
void TZOVEK_F::Btn_SMSClick() {
    const QString program = SettingsFile::readLine(QStringLiteral("SMS_PATH.TXT")).trimmed();
    Ed_SMS_LOAD->setText(program);
    if (!program.isEmpty())
        Shell::startProgram(program);
}

void TZOVEK_F::Btn_FontClick() { perform(QStringLiteral("Btn_Font")); }

// These go to perform() directly, so they work even while the matching action is disabled; a
// caller that must respect rights has to check them itself.
void TZOVEK_F::RSU_ITEMClick() { perform(QStringLiteral("RSU_ITEM")); }
void TZOVEK_F::RSU_PRICEClick() { perform(QStringLiteral("RSU_PRICE")); }
void TZOVEK_F::RSU_INPUTClick() { perform(QStringLiteral("RSU_INPUT")); }
void TZOVEK_F::RSU_OUTPTClick() { perform(QStringLiteral("RSU_OUTPT")); }
void TZOVEK_F::Proper_QTYClick() { perform(QStringLiteral("Proper_QTY")); }
void TZOVEK_F::Rsu_ApprClick() { perform(QStringLiteral("Rsu_Appr")); }
