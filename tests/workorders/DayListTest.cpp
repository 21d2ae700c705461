/*
 * Runs the functions behind the shared day list against a database of work orders: finding a day's
 * next number, loading the day named by a masked date while proposing that number, and loading a
 * day under a further condition. The tests write orders with addOrder, make the call, then read
 * back the list model, the number edit and the boxes shown. Column 1 of the model holds the order
 * number. A refused load has to leave model and edit as the last good load left them.
 */
#include "common/registration/DayList.h"
#include "common/base/MaskEdit.h"
#include "WorkOrderRows.h"

#include <QLineEdit>
#include <QSqlQueryModel>

using namespace Qt::StringLiterals;

namespace {

const QDate Day(2026, 3, 5);

class DayListTest : public WorkOrderFixture {
protected:
    const DayListDecl& decl = WorkOrderDayList();
    QSqlQueryModel list;
    MaskEdit date;
    QLineEdit seq;
    QStringList seqs() const {
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r)
            out << list.index(r, 1).data().toString();
        return out;
    }
};

TEST_F(DayListTest, NextNumberIsTheDaysHighestPlusOne) {
    struct Case {
        const char* what;
        QList<int> rows;
        QString dly;
        qint64 next;
    };
    const QList<Case> cases{
        {"empty day", {}, u"DLY-0"_s, 1},
        {"numbers 1-6 deleted", {7}, u"DLY-0"_s, 8},
        {"gaps", {1, 3, 4}, u"DLY-0"_s, 5},
        // Rows the list does not show still hold their numbers.
        {"unlisted rows", {1, 2}, u"DLY-9"_s, 3},
    };
    for (const Case& c : cases) {
        // The cases share one table, so earlier rows must go first: a 7 left behind would make the
        // gaps case give 8, not 5.
        exec(u"DELETE FROM TF_WK_INOUT"_s);
        for (int s : c.rows)
            addOrder(Day, s, u"RPI-1"_s, c.dly);
        addOrder(Day.addDays(1), 40); // another day does not count
        EXPECT_EQ(NextSeqNo(decl, Day), c.next) << c.what;
    }
}

TEST_F(DayListTest, LoadNextSeqNoListsTheDayAndProposes) {
    addOrder(Day, 2);
    addOrder(Day, 1);
    addOrder(Day, 3, u"RPI-1"_s, u"DLY-9"_s); // no master row: not listed, but numbered
    addOrder(Day.addDays(1), 1);
    date.setMaskText(u"2026-03-05"_s);
    ASSERT_TRUE(LoadNextSeqNo(&list, decl, &date, &seq));
    EXPECT_EQ(seqs(), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(seq.text(), u"4"_s);
    EXPECT_EQ(list.headerData(4, Qt::Horizontal).toString(), u"접수부서"_s);
    EXPECT_EQ(list.index(0, 6).data().toString(), u"1234"_s); // the department's telephone
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST_F(DayListTest, IncompleteOrImpossibleDateLoadsNothing) {
    addOrder(Day, 1);
    date.setMaskText(u"2026-03-05"_s);
    ASSERT_TRUE(LoadNextSeqNo(&list, decl, &date, &seq));
    // A date cut short is still being typed, so the load fails without a box.
    date.setMaskText(u"2026-03-0"_s);
    EXPECT_FALSE(LoadNextSeqNo(&list, decl, &date, &seq));
    EXPECT_TRUE(dialogs().messages().isEmpty());
    // Month 13 gets the date box instead of a database error.
    date.setMaskText(u"2026-13-05"_s);
    EXPECT_FALSE(LoadNextSeqNo(&list, decl, &date, &seq));
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"접수일자가 잘못입력 되었습니다."_s);
    // The good load found order 1 and proposed 2; neither failure may touch that.
    EXPECT_EQ(seq.text(), u"2"_s);
    EXPECT_EQ(seqs(), QStringList{u"1"_s});
}

TEST_F(DayListTest, LoadDayRowsTakesTheScreensFilter) {
    addOrder(Day, 1);
    addOrder(Day, 2, u"RPI-1"_s, u"0"_s, u"완료"_s);
    addOrder(Day, 3);
    // The condition's value travels apart from its SQL text, for the placeholder. Order 2, being
    // 완료, drops out.
    ASSERT_TRUE(LoadDayRows(&list, decl, u"2026-03-05"_s, u" AND A.PROC_NM = ?"_s, {u"미처리"_s}));
    EXPECT_EQ(seqs(), (QStringList{u"1"_s, u"3"_s}));
    // February 30 is refused with one box, and the filtered rows stay.
    EXPECT_FALSE(LoadDayRows(&list, decl, u"2026-02-30"_s));
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(seqs(), (QStringList{u"1"_s, u"3"_s}));
}

} // namespace
