// What the main window lets the user reach: the lock until a login, the operator's rights, the
// module switches and the table-creation items.
#include "shell/UZOVEK.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "core/SqlScript.h"
#include "platform/Dialogs.h"
#include "shell/AccessTables.h"
#include "shell/AdminLogin.h"
#include "shell/ActionTable.h"
#include "shell/ModuleSwitches.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QLabel>

using ActionTable::Action;

void TZOVEK_F::setAllowed(const QString& id, bool allowed) {
    m_allowed.insert(id, allowed);
    if (QAction* a = action(id))
        a->setEnabled(allowed && isAvailable(id));
}

// A screen registered or a handler set after the window was built becomes usable at once, in
// the menus and in the tree.
void TZOVEK_F::refreshAvailability() {
    for (auto it = m_allowed.cbegin(); it != m_allowed.cend(); ++it)
        if (QAction* a = action(it.key()))
            a->setEnabled(it.value() && isAvailable(it.key()));
    refreshTreeAvailability();
}

// A tree node of a screen not built yet is greyed like its menu item.
void TZOVEK_F::refreshTreeAvailability() {
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        const QString id = (*it)->data(0, Qt::UserRole).toString();
        if (id.isEmpty())
            continue;
        const bool off = !isAvailable(id);
        if ((*it)->isDisabled() != off)
            (*it)->setDisabled(off);
    }
}

static void setMenuEnabled(QMenu* m, bool on) {
    if (m)
        m->menuAction()->setEnabled(on);
}

void TZOVEK_F::LockUntilLogin() {
    Session::clearCurrentOperator();
    for (const Action& def : ActionTable::actions()) {
        const QString id = QString::fromLatin1(def.id);
        if (def.flags & ActionTable::NeverByLogin)
            setAllowed(id, false);
        else if (!(def.flags & ActionTable::Creator))
            setAllowed(id, def.flags & ActionTable::BeforeLogin);
    }
    for (const QString& m : AccessTables::lockedMenus())
        setMenuEnabled(menu(m), false);
    // The settings administrator's login shows the submenu until the window is shown again,
    // whatever operator logs in meanwhile.
    if (QMenu* startSet = menu(QStringLiteral("Start_Set")))
        startSet->menuAction()->setVisible(AdminLogin::granted(AdminLogin::Kind::Setup));
    TreeView1->setEnabled(false);
    Login_Fix1->setEnabled(false);
    St_Login_OK->setText(QStringLiteral("운영자 정보를 입력 하세요."));
}

void TZOVEK_F::ApplyRights() {
    const Session::Operator op = Session::currentOperator();
    LockUntilLogin();
    const AccessTables::Grade* grade = AccessTables::grade(op.grade);
    if (op.isEmpty() || !grade)
        return;
    Session::setCurrentOperator(op);

    QSet<QString> gradeOnly;
    for (const AccessTables::Grade& g : AccessTables::grades())
        for (const QString& a : g.actions)
            gradeOnly.insert(a);
    for (const Action& def : ActionTable::actions()) {
        const QString id = QString::fromLatin1(def.id);
        if (!(def.flags & (ActionTable::Creator | ActionTable::NeverByLogin)))
            setAllowed(id, !gradeOnly.contains(id) || grade->actions.contains(id));
    }
    for (const QString& m : AccessTables::lockedMenus())
        setMenuEnabled(menu(m), true);
    for (const AccessTables::Grade& g : AccessTables::grades())
        for (const QString& m : g.menus)
            setMenuEnabled(menu(m), grade->menus.contains(m));
    for (const AccessTables::Right& r : AccessTables::rights()) {
        const bool granted = op.hasRight(r.number);
        for (const QString& a : r.actions)
            setAllowed(a, granted && m_allowed.value(a));
        for (const QString& m : r.menus)
            setMenuEnabled(menu(m), granted);
    }
    // Table creators that an administrator login allowed stay allowed for this operator too.
    for (const AdminLogin::Kind kind : {AdminLogin::Kind::Database, AdminLogin::Kind::LogoText})
        if (AdminLogin::granted(kind))
            AllowItems(AdminLogin::tableCreatorItems(kind), true);
    TreeView1->setEnabled(true);
    Login_Fix1->setEnabled(grade->buttons.contains(QStringLiteral("Login_Fix1")) && op.hasRight(4));
    St_Login_OK->setText(op.id + QStringLiteral("님 [%1]등급 로그인").arg(op.grade));
}

void TZOVEK_F::ApplyModuleSwitches() {
    std::array<bool, ModuleSwitches::Count> offs{};
    try {
        offs = ModuleSwitches::loadOff();
    } catch (const DbError& e) {
        // A database that cannot be opened was told at the start; a program that is ending
        // refuses statements for that reason alone.
        if (!DM->openFailed() && !DM->shuttingDown())
            Dialogs::info(e.message());
        return;
    }
    m_switchedOff.clear();
    for (const AccessTables::Switch& s : AccessTables::switches()) {
        const bool off = offs[static_cast<size_t>(s.number - 1)];
        if (off)
            m_switchedOff.insert(s.number);
        for (const QString& m : s.menus)
            if (QMenu* mm = menu(m))
                mm->menuAction()->setVisible(!off);
        for (const QString& id : s.actions) {
            const Action* def = ActionTable::find(id);
            if (QAction* a = action(id); a && def && !(def->flags & ActionTable::Hidden))
                a->setVisible(!off);
        }
        if (s.page >= 0)
            PageControl1->setTabVisible(s.page, !off);
        if (s.treePanel)
            pnl1->setVisible(!off);
    }
}

// Each table-creation item is usable while its table is missing; "전체 테이블 생성" only while
// none of them exists (four tables added later are left out of that test).
void TZOVEK_F::UpdateCreatorItems() {
    const QStringList existing = DM->tableNames();
    static const QStringList notCounted = {"TF_WOK_ALY", "TF_BSE_ITM_FILE", "TF_RSUIPT", "TF_EQM_ALY"};
    bool anyExists = false;
    for (const Action& def : ActionTable::actions()) {
        if (!(def.flags & ActionTable::Creator) || !*def.table)
            continue;
        const QString table = QString::fromLatin1(def.table).toUpper();
        const bool exists = existing.contains(table);
        setAllowed(QString::fromLatin1(def.id), !exists && !(def.flags & ActionTable::NeverByLogin));
        if (exists && !notCounted.contains(table))
            anyExists = true;
    }
    setAllowed(QStringLiteral("All_Table"), !anyExists);
}

void TZOVEK_F::AllowItems(const QStringList& ids, bool allowed) {
    for (const QString& id : ids)
        if (action(id))
            setAllowed(id, allowed);
}

void TZOVEK_F::Table_vitClick() {
    for (const Schema::CreatorItem& c : Schema::creatorItems())
        setAllowed(c.item, !c.masterItem && c.item != QLatin1String("Epm_Table"));
    for (const ScriptItem& s : scriptItems())
        setAllowed(s.item, true);
}
