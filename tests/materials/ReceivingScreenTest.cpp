#include "LineDesk.h"
#include "core/DM.h"
#include "materials/RSUIPT.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class Receiving : public LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        for (const QString& code : {u"A"_s, u"B"_s, u"C"_s})
            addItem(code);
        s = Screens::showOrCreate<TRSUIPT_F>();
        ASSERT_NE(s, nullptr);
        g = s->grid();
    }
    void addLine(int seq, const QString& cust = u"CST0001"_s) {
        exec(u"INSERT INTO TF_RSUIPT (RSU_DATE, RSU_SEQ, ITEM_SEQ, ITEM_CD, CUST_CD, ITEM_NM, UNIT, QTY) "
             "VALUES ('2026-03-05', 1, ?, 'A', ?, '품목 A', 'EA', 2)"_s,
             {seq, cust});
    }
    QStringList stored() {
        QStringList out;
        QSqlQuery q = DM->newQuery();
        DM->OpenQuery(q, u"SELECT ITEM_SEQ, RSU_SEQ, ITEM_CD, QTY FROM TF_RSUIPT WHERE RSU_DATE = '2026-03-05' "
                         "ORDER BY ITEM_SEQ"_s);
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               QString::number(q.value(3).toDouble())}
                       .join(u':');
        return out;
    }
    void header() {
        child<MaskEdit>(s, u"ME_RSU_DATE"_s)->setMaskText(u"2026-03-05"_s);
        ed(s, u"ED_CUST_CD"_s)->setText(u"CST0001"_s);
    }
    TRSUIPT_F* s = nullptr;
    LineGrid* g = nullptr;
};

TEST_F(Receiving, ScansContinueAfterTheDaysHighestNumber) {
    for (int n = 1; n <= 5; ++n)
        addLine(n, n % 2 ? u"CST0001"_s : u"CUST-1"_s);
    header();
    EXPECT_EQ(ed(s, u"ED_RSU_SEQ"_s)->text(), u"6"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_CUST_NM"_s)->text(), u"대한상사"_s);
    s->spAPPENDClick(1);
    EXPECT_EQ(ed(s, u"ED_RSU_SEQ"_s)->text(), u"6"_s);
    // The supplier's lines of the day are shown; new scans continue after the day's highest.
    EXPECT_EQ(column(g, 0), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    g->setCurrentCell(2, 6);
    enter(g);
    EXPECT_EQ(cursor(g), qMakePair(3, 1));
    for (const QString& code : {u"A"_s, u"B"_s, u"C"_s}) {
        scan(g, code);
        EXPECT_EQ(cursor(g).second, 6) << code.toStdString(); // the quantity waits
        scan(g, u"4"_s);
        EXPECT_EQ(cursor(g).second, 1); // a new row, ready for the next scan
    }
    EXPECT_EQ(column(g, 0).mid(3), (QStringList{u"6"_s, u"7"_s, u"8"_s, QString()}));
    EXPECT_EQ(g->cell(3, 2), u"품목 A"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(stored().mid(5), (QStringList{u"6:6:A:4"_s, u"7:6:B:4"_s, u"8:6:C:4"_s}));
    EXPECT_EQ(stored().size(), 8);
    EXPECT_EQ(ed(s, u"ED_RSU_SEQ"_s)->text(), u"9"_s);
}

// A scanned code that no item holds gets no number, which the save would pass over without a word:
// it names the line and why before asking anything, writes nothing, and the lines stay.
TEST_F(Receiving, ALineOfAnUnregisteredItemIsNamedAndNothingIsStored) {
    header();
    s->spAPPENDClick(1);
    g->setCurrentCell(0, 1);
    scan(g, u"A"_s);
    scan(g, u"4"_s);
    scan(g, u"Z-9"_s);
    dialogs().clear();
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(dialogs().texts(), QStringList{u"2번째 줄의 자재코드 [Z-9]: 등록되지 않은 자재코드입니다.\n"
                                             u"아무것도 저장하지 않았습니다. 자재코드를 확인후 작업하세요..."_s});
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(column(g, 1).mid(0, 2), (QStringList{u"A"_s, u"Z-9"_s}));
    EXPECT_EQ(cursor(g), qMakePair(1, 1));
}

TEST_F(Receiving, UpdateDeleteAndTheSupplierCutTheGrid) {
    addLine(1);
    addLine(2);
    header();
    s->spAPPENDClick(2);
    g->setCurrentCell(0, 6);
    scan(g, u"9"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    // Both lines take the batch number proposed (3); only the quantity typed changed.
    EXPECT_EQ(stored(), (QStringList{u"1:3:A:9"_s, u"2:3:A:2"_s}));

    s->spAPPENDClick(2);
    g->setCurrentCell(1, 1);
    s->spAPPENDClick(3);
    EXPECT_EQ(stored(), (QStringList{u"1:3:A:9"_s}));
    EXPECT_EQ(column(g, 0), QStringList{u"1"_s});
    // "저장" in that mode writes nothing and says where a line is deleted; the lines stay.
    dialogs().clear();
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(dialogs().texts(),
              QStringList{
                  u"삭제는 삭제할 줄을 선택하고 [삭제] 버튼을 누르면 처리됩니다. 저장할 자료가 없습니다."_s});
    EXPECT_EQ(column(g, 0), QStringList{u"1"_s});
    // A line that was never stored deletes nothing, and that is said after the question.
    g->setRowCount(2);
    g->setCurrentCell(1, 1);
    dialogs().clear();
    s->spAPPENDClick(3);
    EXPECT_EQ(dialogs().texts(),
              (QStringList{u"정말로 삭제 하시겠습니까?"_s,
                           u"선택한 줄에 삭제할 자료가 없습니다. 저장된 줄을 선택후 작업하세요..."_s}));
    EXPECT_EQ(stored(), (QStringList{u"1:3:A:9"_s}));

    s->spAPPENDClick(1);
    ASSERT_GT(g->rowCount(), 0);
    g->setRowCount(3);
    ed(s, u"ED_CUST_CD"_s)->setText(u"CUST-1"_s);
    EXPECT_EQ(g->rowCount(), 1);

    // "초기화" numbers its row from the proposal.
    s->BtnINITClick();
    EXPECT_EQ(column(g, 0), QStringList{u"2"_s});
    // Closing asks; Cancel keeps the screen.
    dialogs().answers.enqueue(Dialogs::Cancel);
    s->BtnCLOSE1Click();
    EXPECT_EQ(Screens::find(u"TRSUIPT_F"_s), s);
    EXPECT_EQ(dialogs().texts().last(), u"종료 하시겠습니까?"_s);
}

} // namespace
