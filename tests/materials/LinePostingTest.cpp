// Lines of the usage and barcode screens posted into the issue and receipt screens.
#include "LineDesk.h"
#include "common/lines/PostingDriver.h"
#include "core/DM.h"
#include "materials/MovementScreen.h"
#include "materials/RSUIPT.h"
#include "materials/SGEDIT.h"
#include "platform/Dialogs.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

const QDate Day(2026, 3, 5);

class Postings : public LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        addItem(u"A"_s);
        setStock(u"A"_s, u"10"_s);
    }
    // A usage or barcode screen with one line of item A, quantity 2.5 stored (shown "3").
    // `stored`: the usage line's note, or the barcode line's quantity, instead of the usual.
    LineScreen* screenWithLine(bool usage, const QString& stored = {}) {
        LineScreen* s = nullptr;
        if (usage) {
            exec(u"INSERT INTO TF_EQUIP_JOB (EQJOB_CD, EQJOB_TY) VALUES ('EQJOB-1', '전기작업')"_s);
            exec(u"INSERT INTO TF_RESEPM (ACCP_DATE, ACCP_SEQ, RES_SEQ, RES_CODE, RES_NM, UNIT, RES_QTY, RES_EPM, "
                 "PART_CD, EQJOB_CD) VALUES (?, 1, 1, 'A', '품목 A', 'EA', 3, ?, 'PART-1', 'EQJOB-1')"_s,
                 {Day, stored.isEmpty() ? u"배관 교체"_s : stored});
            s = Screens::showOrCreate<TSGEDIT_F>();
            ed(s, u"ED_ACCP_SEQ"_s)->setText(u"1"_s);
            child<MaskEdit>(s, u"ME_ACCP_DATE"_s)->setMaskText(u"2026-03-05"_s);
        } else {
            exec(u"INSERT INTO TF_RSUIPT (RSU_DATE, RSU_SEQ, ITEM_SEQ, ITEM_CD, CUST_CD, ITEM_NM, UNIT, QTY) "
                 "VALUES ('2026-03-05', 1, 1, 'A', 'CST0001', '품목 A', 'EA', ?)"_s,
                 {stored.isEmpty() ? u"2.5"_s : stored});
            s = Screens::showOrCreate<TRSUIPT_F>();
            child<MaskEdit>(s, u"ME_RSU_DATE"_s)->setMaskText(u"2026-03-05"_s);
            ed(s, u"ED_CUST_CD"_s)->setText(u"CST0001"_s);
        }
        s->spAPPENDClick(2);
        return s;
    }
    void choose(LineScreen* s, int choice) {
        child(s, u"Del_Exst"_s)->findChildren<QRadioButton*>().at(choice)->click();
    }
    QStringList moved() {
        QStringList out;
        QSqlQuery q = DM->newQuery();
        DM->OpenQuery(q, u"SELECT IOT_DATE, INOUT, CUST_CD, ITEM_CD, IOT_MEMO, COALESCE(IN_QTY, OUT_QTY) FROM TF_INOUT "
                         "ORDER BY SEQ_NO"_s);
        while (q.next())
            out << QStringList{q.value(0).toDate().toString(u"yyyy-MM-dd"_s), q.value(1).toString(),
                               q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                               QString::number(q.value(5).toDouble())}
                       .join(u'|');
        return out;
    }
};

TEST_F(Postings, ALinePostsAndRemovesThroughTheTargetsOwnSave) {
    struct Case {
        const char* what;
        bool usage;
        QString movement; // the one movement a posting writes
        QString stockAfter;
    };
    const QList<Case> cases{
        {"usage line as an issue", true, u"2026-03-05|출고|CUST-1|A|배관 교체|3"_s, u"7"_s},
        {"barcode line as a receipt", false, u"2026-03-05|입고|CST0001|A|발주입고|2.5"_s, u"12.5"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM TF_INOUT"_s);
        exec(u"DELETE FROM TF_RESEPM"_s);
        exec(u"DELETE FROM TF_RSUIPT"_s);
        exec(u"DELETE FROM TF_EQUIP_JOB"_s);
        setStock(u"A"_s, u"10"_s);
        Screens::closeAll();
        LineScreen* s = screenWithLine(c.usage);
        const QString target = c.usage ? u"TFRM4022_F"_s : u"TFRM4021_F"_s;

        // No: nothing but the cell's mark.
        choose(s, 1);
        dialogs().answers.enqueue(Dialogs::No);
        EXPECT_FALSE(s->StringGrid1MouseUp(0));
        EXPECT_EQ(s->grid()->cell(0, 7), u" [누름]"_s);
        EXPECT_TRUE(moved().isEmpty());

        // Yes: one movement of the line's own quantity, the stock moved, no target left.
        EXPECT_TRUE(s->StringGrid1MouseUp(0));
        EXPECT_EQ(moved(), QStringList{c.movement});
        EXPECT_EQ(stock(u"A"_s), c.stockAfter);
        EXPECT_EQ(Screens::find(target), nullptr);
        EXPECT_EQ(Screens::find(QString::fromLatin1(s->metaObject()->className())), s);

        // "삭제정리" removes exactly that movement and restores the stock.
        choose(s, 2);
        dialogs().clear();
        EXPECT_TRUE(s->StringGrid1MouseUp(0));
        EXPECT_TRUE(moved().isEmpty());
        EXPECT_EQ(stock(u"A"_s), u"10"_s);
        EXPECT_EQ(Screens::find(target), nullptr);

        // Nothing of that date and item to remove: nothing changes, and the box says so.
        dialogs().clear();
        EXPECT_FALSE(s->StringGrid1MouseUp(0));
        EXPECT_TRUE(dialogs().texts().contains(NothingToRemoveText));
        EXPECT_EQ(stock(u"A"_s), u"10"_s);
        EXPECT_EQ(Screens::find(target), nullptr);
    }
}

// A posting from the barcode screen inside the main window's MDI area opens and frees the receipt
// screen; the screens open keep their size (maximized stays maximized) and the barcode screen
// comes forward again, its quantity and processing columns in the window.
TEST_F(Postings, APostingKeepsEveryScreenMaximized) {
    QMdiArea area;
    area.resize(1280, 800);
    Screens::setMdiArea(&area);
    area.show();
    QWidget* items = Screens::showOrCreate(u"TFRM4011_F"_s); // another screen open behind
    LineScreen* s = screenWithLine(false);
    auto subOf = [](QWidget* screen) { return qobject_cast<QMdiSubWindow*>(screen->parentWidget()); };
    ASSERT_TRUE(subOf(s) && subOf(items));
    ASSERT_TRUE(subOf(s)->isMaximized());
    choose(s, 1);
    for (int posting = 0; posting < 2; ++posting) {
        SCOPED_TRACE(posting);
        ASSERT_TRUE(s->StringGrid1MouseUp(0)) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(area.activeSubWindow(), subOf(s));
        EXPECT_TRUE(subOf(s)->isMaximized());
        EXPECT_EQ(subOf(s)->size(), area.viewport()->size());
    }
    EXPECT_EQ(moved().size(), 2);
    // The screen behind comes forward maximized, and so does the barcode screen after it.
    area.setActiveSubWindow(subOf(items));
    EXPECT_TRUE(subOf(items)->isMaximized());
    Screens::showOrCreate(u"TRSUIPT_F"_s);
    EXPECT_TRUE(subOf(s)->isMaximized());
    // Its "종료" leaves the screen behind maximized.
    Screens::closeScreen(s);
    EXPECT_EQ(area.activeSubWindow(), subOf(items));
    EXPECT_TRUE(subOf(items)->isMaximized());
    Screens::closeAll();
    Screens::setMdiArea(nullptr);
}

// A line's quantity and note reach the movement whole: quantities the receipt's column holds are
// stored as they stand, and a note longer than the issue's memo is refused with a box, never cut.
TEST_F(Postings, QuantitiesAndNotesArePostedWholeOrRefused) {
    const QList<QString> quantities{u"1234.56"_s, u"12345.5"_s, u"99999.99"_s};
    for (const QString& qty : quantities) {
        SCOPED_TRACE(qty.toStdString());
        exec(u"DELETE FROM TF_INOUT"_s);
        exec(u"DELETE FROM TF_RSUIPT"_s);
        Screens::closeAll();
        LineScreen* s = screenWithLine(false, qty);
        choose(s, 1);
        dialogs().clear();
        ASSERT_TRUE(s->StringGrid1MouseUp(0)) << dialogs().texts().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(scalar(u"SELECT IN_QTY FROM TF_INOUT"_s).toDouble(), qty.toDouble());
    }

    struct Note {
        QString text;
        bool posted;
    };
    const QList<Note> notes{{QString(50, u'가'), true}, {QString(51, u'가'), false}, {QString(100, u'a'), false}};
    for (const Note& n : notes) {
        SCOPED_TRACE(n.text.size());
        exec(u"DELETE FROM TF_INOUT"_s);
        exec(u"DELETE FROM TF_RESEPM"_s);
        exec(u"DELETE FROM TF_EQUIP_JOB"_s);
        setStock(u"A"_s, u"10"_s);
        Screens::closeAll();
        LineScreen* s = screenWithLine(true, n.text);
        choose(s, 1);
        dialogs().clear();
        EXPECT_EQ(s->StringGrid1MouseUp(0), n.posted);
        if (n.posted) {
            EXPECT_EQ(moved(), QStringList{u"2026-03-05|출고|CUST-1|A|"_s + n.text + u"|3"_s});
        } else {
            EXPECT_TRUE(moved().isEmpty());
            EXPECT_TRUE(dialogs().texts().contains(u"출고내역은 50자까지 입력할수 있습니다..."_s))
                << dialogs().texts().join(u'|').toStdString();
            EXPECT_EQ(stock(u"A"_s), u"10"_s);
        }
    }
}

TEST_F(Postings, RefusalsAndTypedInputOfTheTarget) {
    LineScreen* s = screenWithLine(true);
    choose(s, 1);
    // An issue above the stock: the issue screen refuses and nothing is written.
    setStock(u"A"_s, u"1"_s);
    dialogs().clear();
    EXPECT_FALSE(s->StringGrid1MouseUp(0));
    EXPECT_TRUE(dialogs().texts().contains(IssueAboveStockText));
    EXPECT_TRUE(moved().isEmpty());
    EXPECT_EQ(Screens::find(u"TFRM4022_F"_s), nullptr);

    // The issue screen open with typed input: asked first; No leaves it as it is.
    setStock(u"A"_s, u"10"_s);
    auto* issues = qobject_cast<MovementScreen*>(Screens::showOrCreate(u"TFRM4022_F"_s));
    issues->spAPPENDClick(1);
    QTest::keyClicks(ed(issues, u"ED_OUT_MEMO"_s), u"x"_s);
    dialogs().answers.enqueue(Dialogs::Yes); // the posting question
    dialogs().answers.enqueue(Dialogs::No);  // wipe the typed input?
    EXPECT_FALSE(s->StringGrid1MouseUp(0));
    EXPECT_EQ(Screens::find(u"TFRM4022_F"_s), issues);
    EXPECT_EQ(ed(issues, u"ED_OUT_MEMO"_s)->text(), u"x"_s);
    EXPECT_TRUE(moved().isEmpty());
}

} // namespace
