#include "MainWindowFixture.h"

#include "common/base/Session.h"
#include "shell/ActionTable.h"
#include "shell/MainWindowHooks.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>

using MenusTest = MainWindowFixture;

namespace {
QList<QTreeWidgetItem*> allNodes(QTreeWidget* tree) {
    QList<QTreeWidgetItem*> out;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        out << n;
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return out;
}

QTreeWidgetItem* nodeByText(QTreeWidget* tree, const QString& text) {
    for (QTreeWidgetItem* n : allNodes(tree))
        if (n->text(0) == text)
            return n;
    return nullptr;
}

QString pathOf(QTreeWidgetItem* n) {
    QStringList p;
    for (; n; n = n->parent())
        p.prepend(n->text(0));
    return p.join(u'|');
}
} // namespace

// The tree, the menus and the buttons come from one action table: every leaf performs exactly one
// action, every action the table puts in the tree has its node there, and a button is its action.
TEST_F(MenusTest, TreeMenusAndButtonsAreOneSetOfActions) {
    TZOVEK_F* w = openMainWindow();
    const QList<QTreeWidgetItem*> nodes = allNodes(w->TreeView1);
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), 12);
    EXPECT_EQ(nodes.size(), 128); // every node of the list, groups included

    QHash<QString, QString> leafOf; // action -> tree path
    for (QTreeWidgetItem* n : nodes) {
        const QString id = n->data(0, Qt::UserRole).toString();
        if (n->childCount() > 0) {
            EXPECT_TRUE(id.isEmpty()) << pathOf(n).toStdString();
            continue;
        }
        ASSERT_TRUE(w->action(id)) << pathOf(n).toStdString();
        EXPECT_FALSE(leafOf.contains(id)) << id.toStdString() << " bound twice";
        leafOf.insert(id, pathOf(n));
    }
    for (const ActionTable::Action& a : ActionTable::actions()) {
        const QString id = QString::fromLatin1(a.id);
        if (*a.tree) {
            EXPECT_EQ(leafOf.value(id), QString::fromUtf16(a.tree)) << a.id;
        }
        if (QString(a.menu) == "-") {
            EXPECT_TRUE(w->menuBar()->actions().contains(w->action(id))) << a.id;
        } else if (*a.menu) {
            EXPECT_TRUE(w->menu(a.menu)->actions().contains(w->action(id))) << a.id;
        }
    }
    for (const ActionTable::Button& b : ActionTable::buttons()) {
        QToolButton* btn = w->toolButton(b.name);
        ASSERT_TRUE(btn) << b.name;
        EXPECT_EQ(btn->defaultAction(), w->action(b.action)) << b.name;
        EXPECT_EQ(btn->text(), QString::fromUtf16(b.caption)) << b.name;
    }
    // The tree's order is the table's, with "공지사항On/Off" last under "시스템".
    QTreeWidgetItem* system = nodeByText(w->TreeView1, "시스템");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->child(system->childCount() - 1)->text(0), "공지사항On/Off");
    // Buttons whose caption names a query open that query's screen.
    EXPECT_EQ(w->toolButton("ToolBtn15")->defaultAction()->objectName(), "ENG_USE_IQTY");
    EXPECT_EQ(w->toolButton("ToolBtn69")->defaultAction()->objectName(), "Eop_Use_Ioty");
    EXPECT_EQ(w->toolButton("ToolBtn70")->defaultAction()->objectName(), "Eop_Day_Ioty");
}

TEST_F(MenusTest, TreeNodesPerformTheirActionsOnlyWhileEnabled) {
    addOperator("lee", "pw", "3");
    TZOVEK_F* w = openMainWindow();
    login("lee", "pw");
    QTreeWidgetItem* receipt = nodeByText(w->TreeView1, "자재입고");
    ASSERT_TRUE(receipt);
    w->TreeView1->expandAll();
    QTest::mouseRelease(w->TreeView1->viewport(), Qt::RightButton, {}, w->TreeView1->visualItemRect(receipt).center());
    EXPECT_TRUE(Screens::find("TFRM4021_F"));

    // Through a disabled item nothing opens; the nodes that open their screen themselves still do.
    w->action("STOCK_IQTY")->setEnabled(false);
    w->TreeView1MouseUp(nodeByText(w->TreeView1, "현재고"));
    EXPECT_FALSE(Screens::find("TFRM4031_F"));
    w->action("CUSTOM")->setEnabled(false);
    w->TreeView1MouseUp(nodeByText(w->TreeView1, "거래처정보등록"));
    EXPECT_TRUE(Screens::find("TFRM4012_F"));
    w->TreeView1MouseUp(nodeByText(w->TreeView1, "설비자료조회")); // a group node does nothing
    w->TreeView1MouseUp(nullptr);

    // An approval item opens the screen on its approval page.
    Screens::registerScreen("TFWK2052_F", [] {
        auto* s = new QWidget;
        auto* pages = new QTabWidget(s);
        pages->setObjectName("PageControl1");
        for (int i = 0; i < 3; ++i)
            pages->addTab(new QWidget, QString::number(i));
        return s;
    });
    w->action("ARV_DTSE_RP")->trigger();
    ASSERT_TRUE(Screens::find("TFWK2052_F"));
    EXPECT_EQ(Screens::find("TFWK2052_F")->findChild<QTabWidget*>("PageControl1")->currentIndex(), 2);
}

TEST_F(MenusTest, ModuleSwitchesHideModulesAndTheTreeFollowsAtTheNextStart) {
    exec("insert into TF_FMSMNU (MNU_CD, MNU_NM, MNU1, MNU2, MNU8, MNU13, MNU15) values ('A', 'first', 'N', 'n', 'N', 'N', 'N')");
    TZOVEK_F* w = openMainWindow();
    EXPECT_TRUE(w->moduleHidden(1));
    EXPECT_FALSE(w->moduleHidden(2)); // only a capital N switches off
    EXPECT_FALSE(w->menu("ENG_MNU")->menuAction()->isVisible());
    EXPECT_FALSE(w->menu("Eng_Ation")->menuAction()->isVisible());
    EXPECT_FALSE(w->PageControl1->isTabVisible(0));
    EXPECT_FALSE(w->action("ENG_HELP")->isVisible());
    EXPECT_FALSE(w->pnl1->isVisible());
    EXPECT_FALSE(w->toolButton("ToolBtn99")->isVisible());
    EXPECT_FALSE(w->toolButton("ToolBtn98")->isVisible());
    EXPECT_FALSE(w->toolButton("Btn_SMS")->isVisible());
    EXPECT_FALSE(w->action("JonBtn")->isVisible());
    EXPECT_TRUE(w->menu("WOK_MNU")->menuAction()->isVisible());
    EXPECT_FALSE(nodeByText(w->TreeView1, "에너지관리"));
    EXPECT_FALSE(nodeByText(w->TreeView1, "에너지관리도움말"));
    EXPECT_FALSE(nodeByText(w->TreeView1, "공지사항On/Off"));
    EXPECT_TRUE(nodeByText(w->TreeView1, "작업접수/처리대장"));
    EXPECT_FALSE(w->toolButton("ToolBtn32")->isVisible()); // hidden whatever the switches say

    // The switch screen saves and asks the window to apply the switches again.
    exec("update TF_FMSMNU set MNU1 = 'Y', MNU8 = 'Y', MNU2 = 'N'");
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "ApplyModuleSwitches"));
    EXPECT_TRUE(w->menu("ENG_MNU")->menuAction()->isVisible());
    EXPECT_TRUE(w->PageControl1->isTabVisible(0));
    EXPECT_TRUE(w->pnl1->isVisible());
    EXPECT_FALSE(w->menu("WOK_MNU")->menuAction()->isVisible());
    EXPECT_FALSE(nodeByText(w->TreeView1, "에너지관리")); // the tree is built once, at creation
    EXPECT_TRUE(nodeByText(w->TreeView1, "작업접수/처리대장"));
    EXPECT_FALSE(w->action("RSU_PRICE")->isVisible());
}

TEST_F(MenusTest, TableCreationItemsFollowTheTablesThatExist) {
    TZOVEK_F* w = openMainWindow();
    for (const char* t : {"TF_PART", "TF_RSUIPT"})
        if (DM->tableExists(t))
            exec(QStringLiteral("drop table %1").arg(t));
    w->hide();
    w->show(); // every show looks at the tables again
    EXPECT_TRUE(enabled("Part_Table"));
    EXPECT_TRUE(enabled("BarCd_Table"));
    EXPECT_FALSE(enabled("Log_Table")); // TF_LOGINFIX exists
    EXPECT_FALSE(enabled("All_Table"));
    // The item runs the schema's creator (its question answered Yes) and is then disabled.
    w->action("Part_Table")->trigger();
    EXPECT_TRUE(DM->tableExists("TF_PART"));
    EXPECT_FALSE(enabled("Part_Table"));
    EXPECT_TRUE(enabled("BarCd_Table"));

    // "데이타 테이블 활성" opens the creators of existing tables again, but not the masters'.
    w->Table_vitClick();
    EXPECT_TRUE(enabled("Mtr_Table"));
    EXPECT_TRUE(enabled("SQL_Cad_QUERY_EXE"));
    EXPECT_FALSE(enabled("Part_Table"));
    EXPECT_FALSE(enabled("Log_Table"));
}

TEST_F(MenusTest, HelpSmsExpandAndPanelHandle) {
    TZOVEK_F* w = openMainWindow();
    dialogs().clear();
    w->action("ENG_HELP")->trigger();
    EXPECT_EQ(dialogs().texts(), QStringList{"도움말 파일(ENG_HELP.hlp)이 없습니다."});
    EXPECT_TRUE(shell().calls.isEmpty());
    QFile f(programDir() + "/EQ_HELP.hlp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(w->action("EQM_HELP")->shortcut(), QKeySequence(Qt::Key_F5));
    w->action("EQM_HELP")->trigger();
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].kind, "open");
    EXPECT_TRUE(shell().calls[0].target.endsWith("EQ_HELP.hlp"));

    shell().calls.clear();
    w->perform("Btn_SMS"); // no path file: nothing is started
    EXPECT_TRUE(shell().calls.isEmpty());
    QFile p(programDir() + "/SMS_PATH.TXT");
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("/opt/sms/send\n");
    p.close();
    w->perform("Btn_SMS");
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].kind, "start");
    EXPECT_EQ(shell().calls[0].target, "/opt/sms/send");
    EXPECT_EQ(w->Ed_SMS_LOAD->text(), "/opt/sms/send");

    QTest::mousePress(w->BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(nodeByText(w->TreeView1, "에너지자료조회")->isExpanded());
    QTest::mousePress(w->BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(nodeByText(w->TreeView1, "에너지자료조회")->isExpanded());
    QTest::mousePress(w->OnOffBtn, Qt::LeftButton);
    EXPECT_EQ(w->OnOffBtn->text(), "▶");
    EXPECT_FALSE(w->pnl1->isVisible());
    QTest::mousePress(w->OnOffBtn, Qt::LeftButton);
    EXPECT_TRUE(w->pnl1->isVisible());
}

// An action whose handler another part registers is usable only once it is registered.
TEST_F(MenusTest, ItemsOfUnbuiltScreensAreDisabledUntilRegistered) {
    addOperator("park", "pw", "2");
    TZOVEK_F* w = openMainWindow();
    login("park", "pw");
    EXPECT_TRUE(enabled("Client_Oh"));
    EXPECT_TRUE(TZOVEK_F::isAvailable("Client_Oh"));
    EXPECT_FALSE(TZOVEK_F::isAvailable("NoSuchAction"));
    MainWindowHooks::setActionHandler("ToolBtn99", {});
    w->Timer1Timer();
    EXPECT_FALSE(enabled("ToolBtn99"));
    bool ran = false;
    MainWindowHooks::setActionHandler("ToolBtn99", [&] { ran = true; });
    w->Timer1Timer();
    EXPECT_TRUE(enabled("ToolBtn99"));
    w->action("ToolBtn99")->trigger();
    EXPECT_TRUE(ran);
    MainWindowHooks::setActionHandler("ToolBtn99", [] {});
}

// A tree node is greyed like its menu item while nothing provides its screen or handler, and a
// click on it does nothing; once provided, the next tick enables it.
TEST_F(MenusTest, TreeNodesOfUnbuiltScreensAreDisabledUntilRegistered) {
    const auto kept = MainWindowHooks::actionHandler("Databak");
    MainWindowHooks::setActionHandler("Databak", {});
    addOperator("park", "pw", "2");
    TZOVEK_F* w = openMainWindow();
    login("park", "pw");
    QTreeWidgetItem* backup = nodeByText(w->TreeView1, "데이터백업");
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->isDisabled());
    EXPECT_FALSE(enabled("Databak"));
    EXPECT_FALSE(nodeByText(w->TreeView1, "거래처정보등록")->isDisabled());
    int ran = 0;
    MainWindowHooks::setActionHandler("Databak", [&] { ++ran; });
    w->TreeView1->expandAll();
    QTest::mouseRelease(w->TreeView1->viewport(), Qt::LeftButton, {}, w->TreeView1->visualItemRect(backup).center());
    EXPECT_EQ(ran, 0);
    w->Timer1Timer();
    EXPECT_FALSE(backup->isDisabled());
    QTest::mouseRelease(w->TreeView1->viewport(), Qt::LeftButton, {}, w->TreeView1->visualItemRect(backup).center());
    EXPECT_EQ(ran, 1);
    MainWindowHooks::setActionHandler("Databak", kept ? kept : [] {});
}

// On an 800-pixel screen the button pages keep every button as wide as its caption (the page
// scrolls sideways) instead of drawing the captions over each other.
TEST_F(MenusTest, NarrowWindowKeepsPageButtonsWhole) {
    TZOVEK_F* w = openMainWindow();
    w->showNormal();
    w->resize(800, 600);
    QApplication::processEvents();
    EXPECT_LE(w->width(), 800); // the window fits the screen
    for (int i = 0; i < w->PageControl1->count(); ++i) {
        w->PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        for (QToolButton* b : w->PageControl1->widget(i)->findChildren<QToolButton*>()) {
            if (b->isVisibleTo(w)) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            }
        }
    }
}
