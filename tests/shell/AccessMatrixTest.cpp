// What the main window lets an operator reach, as a table of grade × rights flags × module
// switches: each case logs in one operator, then another, then changes the switches on the switch
// screen, and after each step every item must be exactly as the rights, the grade and the switches
// give. The expectations are written out here from the rules, not read from the window's tables.
#include "MainWindowFixture.h"

#include "common/base/Session.h"
#include "shell/ActionTable.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A right: the menu items, tool buttons and menus that an "N" in its flag column disables.
struct RightRow {
    int flag;
    QStringList items;
    QStringList buttons;
    QStringList menus;
};
const QList<RightRow> kRights = {
    {1, {"Databak"}, {"ToolBtn76"}, {}},
    {2, {"DataRec"}, {"ToolBtn77"}, {}},
    {3, {"Bak_Time"}, {"ToolBtn78"}, {}},
    {4, {"Login_Fix"}, {"ToolBtn5", "ToolBtn57"}, {}},
    {5, {"EPM_PS"}, {"ToolBtn4", "ToolBtn56"}, {}},
    {6, {"CST_MNGMT"}, {"ToolBtn28"}, {}},
    {7, {"CST_APRO"}, {"ToolBtn29"}, {}},
    {8, {"ENG_LOCA"}, {"ToolBtn13"}, {}},
    {9, {"WOK_JOB"}, {"ToolBtn18"}, {}},
    {10, {"RSU_ORDER"}, {"ToolBtn38"}, {}},
    {11, {"EQJOB_IFMT"}, {"ToolBtn39"}, {}},
    {12, {"STD_IQTY"}, {"ToolBtn40"}, {}},
    {13, {"Eop_Loca"}, {"ToolBtn67"}, {}},
    {14, {"DRW_CODE"}, {"ToolBtn45"}, {}},
    {15, {"DRW_STD"}, {"ToolBtn46"}, {}},
    {16, {}, {}, {"Dbs_Ation"}},
    {17, {"OperUp"}, {"ToolBtn80"}, {}},
    // The tool button is the menu item: a grade-1 operator denied this right loses both.
    {18, {"EneryUp"}, {"ToolBtn81"}, {}},
    {24, {}, {"ToolBtn92"}, {}},
};

// Enabled by every accepted login whatever the flags say.
const QStringList kLoginMenus = {"ENG_MNU", "WOK_MNU", "CST_MNU", "RUN_MNU", "EQM_MNU",
                                 "Eop_Mnu", "DRW_MNU", "DES_MNU", "OPT_MNU"};
const QStringList kLoginItems = {"FMS_CRTMAX", "FMS_CRTMIN", "MinTrea", "MinExit"};
QSet<QString> loginButtons() {
    QSet<QString> b = {"ToolBtn1", "ToolBtn2", "ToolBtn3", "ToolBtn6", "ToolBtn63", "ToolBtn64", "ToolBtn66",
                       "ToolBtn9", "ToolBtn10", "ToolBtn60", "ToolBtn61", "Btn_Font", "Btn_SMS"};
    const std::pair<int, int> ranges[] = {{14, 17}, {19, 27}, {30, 37}, {41, 44}, {47, 55},
                                          {68, 75}, {82, 85}, {93, 98}, {100, 115}};
    for (auto [from, to] : ranges)
        for (int n = from; n <= to; ++n)
            b << QStringLiteral("ToolBtn%1").arg(n);
    return b;
}
// Usable before any login (and so after every one).
const QSet<QString> kOpenButtons = {"ToolBtn7",  "ToolBtn8",  "ToolBtn9",  "ToolBtn10", "ToolBtn11",
                                    "ToolBtn12", "ToolBtn58", "ToolBtn59", "ToolBtn60", "ToolBtn61",
                                    "ToolBtn62", "ToolBtn65", "ToolBtn98"};
// Locked at every show and enabled by no operator login.
const QStringList kNeverItems = {"Epm_Table", "SQL_Cad_QUERY_EXE", "SQL_INOUT_QUERY_EXE"};

// A module switch: what an "N" in its column hides.
struct SwitchRow {
    int number;
    QStringList menus;
    QStringList items;
    QStringList buttons;
    const char* page; // its tool-button page, or ""
    bool treePanel;
};
const QList<SwitchRow> kSwitches = {
    {1, {"ENG_MNU", "Eng_Ation"}, {"ENG_HELP"}, {}, "TabSheet1", false},
    {2, {"WOK_MNU", "Wok_Ation"}, {"WOK_HELP"}, {}, "TabSheet2", false},
    {3, {"CST_MNU", "Cst_Ation"}, {"CST_HELP"}, {}, "TabSheet3", false},
    {4, {"RUN_MNU", "Run_Ation"}, {"RUM_HELP"}, {}, "TabSheet4", false},
    {5, {"EQM_MNU", "Eqm_Ation"}, {"EQM_HELP"}, {}, "TabSheet5", false},
    {6, {"Eop_Mnu", "Eop_Ation"}, {"EOP_HELP"}, {}, "TabSheet6", false},
    {7, {"DRW_MNU", "Drw_Ation"}, {"DRW_HELP"}, {}, "TabSheet7", false},
    {8, {}, {}, {}, "", true},
    {9, {}, {"SQL_Cad_QUERY_EXE", "SQL_INOUT_QUERY_EXE"}, {}, "", false},
    {10, {}, {"BseItem_Table", "Atta_Table"}, {}, "", false},
    {11, {}, {"BES_FILE", "ASDET_FILE", "REP_HELP"}, {"ToolBtn63", "ToolBtn64"}, "", false},
    {12, {}, {"Rsu_Appr", "BarCd_Table"}, {"ToolBtn97"}, "", false},
    {13, {}, {"Mot_Help", "Motice_OnOff"}, {"ToolBtn98", "ToolBtn99"}, "", false},
    {14, {}, {"Detailed_Log"}, {"ToolBtn100"}, "", false},
    {15, {}, {"JonBtn"}, {"Btn_SMS"}, "", false},
};

struct Operator {
    const char* id;
    const char* grade;
    QSet<int> denied;
};

struct AccessCase {
    const char* name;
    Operator first;
    Operator second;
    QSet<int> offBefore;
    QSet<int> offAfter; // saved on the switch screen
};
void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.name; }

QSet<int> allRightsBut(const QSet<int>& granted) {
    QSet<int> denied;
    for (const RightRow& r : kRights)
        if (!granted.contains(r.flag))
            denied << r.flag;
    return denied;
}

const AccessCase kCases[] = {
    {"ChiefThenNightShift", {"boss", "1", {}}, {"night", "4", {1, 18, 24}}, {}, {1, 8, 13}},
    {"ClerkThenChiefWithoutTables",
     {"clerk", "5", allRightsBut({8, 9})},
     {"chief", "1", {4, 16, 18}},
     {2, 11, 15},
     {}},
    {"ManagerThenDeputy", {"mgr", "2", {5, 16}}, {"deputy", "3", {}}, {3, 4, 5, 6, 7}, {9, 10, 12, 14}},
    {"OperatorsThenEverySwitchOff",
     {"ops", "4", {}},
     {"user", "5", {2, 3, 17}},
     {13},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"UnknownGradeLocksAgain", {"dept", "3", {1, 2, 3}}, {"odd", "6", {}}, {8, 12}, {8}},
};

class AccessMatrixTest : public MainWindowFixture, public ::testing::WithParamInterface<AccessCase> {
protected:
    // Every item as the operator's grade and flags and the switches give. An item a switch hides
    // is also unusable (a hidden action is disabled); shown again, it is as the rights say.
    void expectAccess(const Operator& op, const QSet<int>& off) {
        TZOVEK_F* w = m_window.get();
        const bool in = QStringList{"1", "2", "3", "4", "5"}.contains(op.grade);
        const bool chief = QString(op.grade) == "1";
        auto granted = [&](int flag) { return in && !op.denied.contains(flag); };
        QSet<QString> hidden;
        for (const SwitchRow& s : kSwitches)
            if (off.contains(s.number))
                hidden += QSet<QString>(s.menus.begin(), s.menus.end()) + QSet<QString>(s.items.begin(), s.items.end()) +
                          QSet<QString>(s.buttons.begin(), s.buttons.end());
        for (const ActionTable::Button& b : ActionTable::buttons())
            if (ActionTable::find(b.action)->flags & ActionTable::Hidden)
                hidden << b.name; // the price button, hidden whatever the switches say
        auto item = [&](const QString& id, bool want) { EXPECT_EQ(enabled(id), want && !hidden.contains(id)) << id.toStdString(); };
        auto menu = [&](const QString& id, bool want) {
            EXPECT_EQ(menuEnabled(id), want && !hidden.contains(id)) << id.toStdString();
        };
        QSet<QString> buttonsChecked;
        auto button = [&](const QString& name, bool want) {
            EXPECT_EQ(buttonEnabled(name), want && !hidden.contains(name)) << name.toStdString();
            buttonsChecked << name;
        };

        for (const RightRow& r : kRights) {
            for (const QString& id : r.items)
                item(id, granted(r.flag));
            for (const QString& b : r.buttons)
                button(b, granted(r.flag));
            for (const QString& m : r.menus)
                menu(m, granted(r.flag));
        }
        button("ToolBtn99", in && QString(op.grade) != "4");
        menu("WOK_REOPRT", chief);
        EXPECT_EQ(w->Login_Fix1->isEnabled(), chief && granted(4));
        for (const QString& m : kLoginMenus)
            menu(m, in);
        for (const QString& id : kLoginItems)
            item(id, in || id.startsWith("FMS_"));
        EXPECT_EQ(w->TreeView1->isEnabled(), in);
        for (const QString& b : loginButtons() | kOpenButtons)
            if (!buttonsChecked.contains(b))
                button(b, in || kOpenButtons.contains(b));
        for (const QString& id : kNeverItems)
            item(id, false);
        EXPECT_FALSE(menuShown("Start_Set"));
        // Every table exists here, so no creator item and not "전체 테이블 생성" is offered.
        item("All_Table", false);
        item("Part_Table", false);
        for (const ActionTable::Button& b : ActionTable::buttons())
            EXPECT_TRUE(buttonsChecked.contains(b.name)) << b.name << " has no expectation";

        QSet<QString> named;
        for (const SwitchRow& s : kSwitches) {
            const bool shown = !off.contains(s.number);
            EXPECT_EQ(w->moduleHidden(s.number), !shown) << s.number;
            for (const QString& m : s.menus)
                EXPECT_EQ(menuShown(m), shown) << m.toStdString();
            for (const QString& id : s.items)
                EXPECT_EQ(actionShown(id), shown) << id.toStdString();
            for (const QString& b : s.buttons)
                EXPECT_EQ(buttonShown(b), shown) << b.toStdString();
            if (*s.page) {
                const int tab = w->PageControl1->indexOf(w->findChild<QWidget*>(s.page));
                EXPECT_EQ(w->PageControl1->isTabVisible(tab), shown) << s.page;
            }
            if (s.treePanel) {
                EXPECT_EQ(!w->pnl1->isHidden(), shown);
            }
            named += QSet<QString>(s.menus.begin(), s.menus.end()) + QSet<QString>(s.items.begin(), s.items.end()) +
                     QSet<QString>(s.buttons.begin(), s.buttons.end());
        }
        // Nothing that no switch names is hidden by them (the help buttons stay with the energy
        // module's help item hidden; the approval items stay with their modules hidden).
        for (const ActionTable::Action& a : ActionTable::actions()) {
            if (!named.contains(a.id) && !(a.flags & ActionTable::Hidden)) {
                EXPECT_TRUE(actionShown(a.id)) << a.id;
            }
        }
        for (const ActionTable::Button& b : ActionTable::buttons()) {
            const ActionTable::Action* a = ActionTable::find(b.action);
            if (!named.contains(b.name) && a && !(a->flags & ActionTable::Hidden)) {
                EXPECT_TRUE(buttonShown(b.name)) << b.name;
            }
        }
        for (const ActionTable::Menu& m : ActionTable::menus()) {
            if (!named.contains(m.id) && QString(m.id) != "Start_Set") {
                EXPECT_TRUE(menuShown(m.id)) << m.id;
            }
        }
    }
};

} // namespace

TEST_P(AccessMatrixTest, GradeRightsAndSwitches) {
    const AccessCase& c = GetParam();
    addOperator(c.first.id, "pw1", c.first.grade, c.first.denied);
    addOperator(c.second.id, "pw2", c.second.grade, c.second.denied);
    writeSwitches(c.offBefore);
    TZOVEK_F* w = openMainWindow();
    // The tree is built once, without the top nodes of the modules switched off then.
    const char* modules[] = {"에너지관리", "설비작업관리", "공사관리", "자재관리", "장비AS이력관리", "가동시간관리", "도면관리"};
    auto topNodes = [w] {
        QSet<QString> names;
        for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i)
            names << w->TreeView1->topLevelItem(i)->text(0);
        return names;
    };
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(topNodes().contains(modules[n - 1]), !c.offBefore.contains(n)) << modules[n - 1];
    const QSet<QString> treeAtStart = topNodes();

    {
        SCOPED_TRACE("first login");
        login(c.first.id, "pw1");
        expectAccess(c.first, c.offBefore);
    }
    {
        SCOPED_TRACE("second login");
        login(c.second.id, "pw2");
        EXPECT_EQ(Session::operatorId(), c.second.id);
        expectAccess(c.second, c.offBefore);
    }
    {
        SCOPED_TRACE("switches saved on the switch screen");
        saveSwitchesOnScreen(c.offAfter);
        EXPECT_EQ(scalar("select MNU1 from TF_FMSMNU where MNU_CD = 'MNU001'").toString(),
                  c.offAfter.contains(1) ? "N" : "Y");
        expectAccess(c.second, c.offAfter);
        w->Timer1Timer(); // the clock's tick keeps every state
        expectAccess(c.second, c.offAfter);
        EXPECT_EQ(topNodes(), treeAtStart); // until the next start
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AccessMatrixTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AccessCase>& p) {
                             return std::string(p.param.name);
                         });

using DatabaseAdminTest = MainWindowFixture;

// "전체 테이블 생성" is offered only on a database without its tables, or after the database
// administrator's login; the login's items stay enabled across the window's clock ticks.
TEST_F(DatabaseAdminTest, AllTablesNeedsTheDatabaseLogin) {
    addOperator("boss", "pw1", "1");
    TZOVEK_F* w = openMainWindow();
    login("boss", "pw1");
    ASSERT_TRUE(menuEnabled("Dbs_Ation"));
    EXPECT_FALSE(enabled("All_Table"));
    EXPECT_FALSE(enabled("Title_Table"));

    w->action("Database_Log")->trigger();
    auto* d = qobject_cast<AdminLogin::AdminLoginDialog*>(Screens::find("TDATABASE_F"));
    ASSERT_TRUE(d);
    QTest::keyClicks(d->Edit1, "maplecow");
    QTest::keyClicks(d->Edit2, "qtw375912");
    QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    ASSERT_TRUE(AdminLogin::granted(AdminLogin::Kind::Database));
    w->Timer1Timer();
    EXPECT_TRUE(enabled("All_Table"));
    EXPECT_TRUE(enabled("Title_Table"));
    EXPECT_FALSE(enabled("Mtr_Table")); // not the login's: its table exists

    // The run asks for every table; answered No, nothing is dropped.
    exec("insert into TF_PART (PART_CD, PART_NM) values ('P-1', 'x')");
    dialogs().clear();
    for (int i = 0; i < 59; ++i)
        dialogs().answers.enqueue(Dialogs::No);
    w->action("All_Table")->trigger();
    int asked = 0;
    for (const Dialogs::Box& b : dialogs().messages())
        asked += b.caption == "삭제확인";
    EXPECT_EQ(asked, 59);
    EXPECT_EQ(rowCount("select * from TF_PART where PART_CD = 'P-1'"), 1);

    // Showing the window again spends the pass.
    w->hide();
    w->show();
    EXPECT_FALSE(AdminLogin::granted(AdminLogin::Kind::Database));
    EXPECT_FALSE(enabled("All_Table"));
}
