// The diary's links: the day's work orders, the material lines kept apart from the work
// orders' lines, the item finder and a refused line.
#include "DiaryTesting.h"
#include "masterdata/Finders.h"

#include <QApplication>
#include <QButtonGroup>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using DiaryLinks = DiaryFixture;

const QDate Day(2024, 3, 5);

// The lines of one document: "number:code" in number order.
QStringList lines(const QDate& day, int seq, const QString& kind) {
    QSqlQuery q = DM->newQuery();
    EXPECT_TRUE(DM->OpenQuery(q, u"SELECT RES_SEQ, RES_CODE FROM TF_RESEPM WHERE ACCP_DATE = ? AND ACCP_SEQ = ? "
                                  "AND RES_KIND = ? ORDER BY RES_SEQ"_s,
                              {day, seq, kind}));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u":"_s + q.value(1).toString();
    return out;
}

TEST_F(DiaryLinks, WorkOrdersOfTheDayByDepartmentCategoryAndState) {
    addOrder(Day, 1, u"PART-1"_s, u"민원접수"_s, u"완료"_s, u"A"_s);
    addOrder(Day, 2, u"PART-2"_s, u"민원접수"_s, u"완료"_s, u"B"_s);
    addOrder(Day, 3, u"PART-1"_s, u"작업지시"_s, u"완료"_s, u"C"_s);
    addOrder(Day, 4, u"PART-1"_s, u"민원접수"_s, u"미처리"_s, u"D"_s);
    addOrder(Day.addDays(1), 1, u"PART-1"_s, u"민원접수"_s, u"완료"_s, u"E"_s);
    struct Case {
        QString date, part, category, state;
        int sortType;
        QStringList memos;
    };
    const QList<Case> cases{
        {u"2024-03-05"_s, {}, {}, {}, 0, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}},
        {u"2024-03-05"_s, u"PART-1"_s, {}, {}, 1, {u"D"_s, u"C"_s, u"A"_s}},
        {u"2024-03-05"_s, u"PART-1"_s, u"민원접수"_s, {}, 0, {u"A"_s, u"D"_s}},
        {u"2024-03-05"_s, u"PART-1"_s, u"민원접수"_s, u"완료"_s, 0, {u"A"_s}},
        {u"2024-03"_s, u"PART-1"_s, u"민원접수"_s, u"완료"_s, 0, {u"A"_s, u"E"_s}}, // every date
    };
    open();
    for (const Case& c : cases) {
        date()->setMaskText(c.date);
        w("ED_PART_CD")->setText(c.part);
        w<QComboBox>("CB_ACCP_NM")->setEditText(c.category);
        w<QComboBox>("CB_PROC_NM")->setEditText(c.state);
        ScreenTesting::setRadio(s, u"Rg_SortType"_s, c.sortType);
        s->BtnOkClick();
        EXPECT_EQ(ScreenTesting::column(s->orders(), 1), c.memos) << c.part.toStdString() << c.category.toStdString();
        EXPECT_EQ(w<QLabel>("Lb_DnKunSu")->text(), Look::CountText(c.memos.size()));
        EXPECT_TRUE(w<QWidget>("Panel6")->isHidden());
        EXPECT_TRUE(w<QWidget>("LEK_EXCEL")->findChildren<QRadioButton*>().at(0)->isChecked()); // "링크사용On"
    }
    s->BtnNoClick();
    EXPECT_EQ(s->orders()->rowCount(), 0);
    EXPECT_FALSE(w<QWidget>("Panel6")->isHidden());
    EXPECT_EQ(w<QLabel>("Lb_DnKunSu")->text(), QString());
}

TEST_F(DiaryLinks, TheDiaryKeepsItsOwnLinesApartFromTheWorkOrders) {
    // A work order and a diary of the same date and number, each with its lines.
    addOrder(Day, 1, u"PART-1"_s, u"민원접수"_s, u"완료"_s, u"A"_s);
    addOrder(Day, 2, u"PART-1"_s, u"민원접수"_s, u"완료"_s, u"B"_s);
    addLine(Day, 1, 1, u"W"_s, u"W-A"_s);
    addLine(Day, 1, 2, u"W"_s, u"W-B"_s);
    addLine(Day, 2, 1, u"W"_s, u"W-C"_s);
    addLine(Day, 3, 1, u"W"_s, u"W-X"_s, u"PART-2"_s); // another department's: never gathered
    addDiary(Day, 1, u"PART-1"_s, u"점검"_s);
    addLine(Day, 1, 1, u"D"_s, u"D-A"_s);
    open();

    // Loaded for a change, the diary shows its own lines; its save leaves the orders' alone.
    s->spAPPENDClick(2);
    date()->setMaskText(u"2024-03-05"_s);
    load(1);
    EXPECT_EQ(lineColumn(1), QStringList{u"D-A"_s});
    s->materials()->setCell(1, 1, u"D-B"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(lines(Day, 1, u"D"_s), (QStringList{u"1:D-A"_s, u"2:D-B"_s}));
    EXPECT_EQ(lines(Day, 1, u"W"_s), (QStringList{u"1:W-A"_s, u"2:W-B"_s}));

    // A new diary links the department's work-order lines of the day, two of them numbered 1;
    // its save numbers them 1..n and keeps all three.
    s->spAPPENDClick(1);
    date()->setMaskText(u"2024-03-05"_s);
    fillNew(1, u"2024-03-05"_s);
    s->BtnOkClick();
    EXPECT_EQ(lineColumn(1), (QStringList{u"W-A"_s, u"W-B"_s, u"W-C"_s}));
    EXPECT_EQ(lineColumn(0), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    s->BtnSAVEClick();
    EXPECT_EQ(lines(Day, 2, u"D"_s), (QStringList{u"1:W-A"_s, u"2:W-B"_s, u"3:W-C"_s}));
    EXPECT_EQ(lines(Day, 2, u"W"_s), QStringList{u"1:W-C"_s});

    // Deleting diary 1 removes its own lines only.
    s->spAPPENDClick(3);
    load(1);
    s->BtnSAVEClick();
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_BSE_DY WHERE ACCP_SEQ = 1"_s), 0);
    EXPECT_EQ(lines(Day, 1, u"D"_s), QStringList{});
    EXPECT_EQ(lines(Day, 1, u"W"_s), (QStringList{u"1:W-A"_s, u"2:W-B"_s}));
}

TEST_F(DiaryLinks, ARefusedLineLeavesTheDiaryAndItsLinesAsTheyWere) {
    exec(u"CREATE EXCEPTION LINE_REFUSED 'line refused for the test'"_s);
    exec(u"CREATE TRIGGER REFUSE_BAD FOR TF_RESEPM BEFORE INSERT AS BEGIN "
         "IF (NEW.RES_CODE = 'BAD') THEN EXCEPTION LINE_REFUSED; END"_s);
    addDiary(Day, 1, u"PART-1"_s, u"점검"_s);
    addLine(Day, 1, 1, u"D"_s, u"D-A"_s);
    open();
    for (int mode : {2, 3}) {
        s->spAPPENDClick(mode);
        date()->setMaskText(u"2024-03-05"_s);
        load(1);
        w("ED_TLOTS")->setText(u"눈"_s);
        s->materials()->setCell(1, 1, u"OK"_s);
        s->materials()->setCell(2, 1, u"BAD"_s);
        if (mode == 3) // a delete refused by the database: the line is gone before the row
            exec(u"ALTER TRIGGER REFUSE_BAD BEFORE DELETE AS BEGIN IF (OLD.RES_CODE = 'D-A') THEN EXCEPTION LINE_REFUSED; END"_s);
        dialogs().clear();
        s->BtnSAVEClick();
        ASSERT_FALSE(dialogs().texts().isEmpty()) << mode;
        EXPECT_TRUE(lastText().startsWith(u"업무일지 TABLE 저장도중 Error 발생"_s)) << lastText().toStdString();
        if (mode == 2) {
            EXPECT_TRUE(lastText().contains(u"3번째 줄의 자재를 저장하지 못하여"_s)) << lastText().toStdString();
        }
        EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_BSE_DY WHERE TLOTS = '맑음'"_s), 1) << mode;
        EXPECT_EQ(lines(Day, 1, u"D"_s), QStringList{u"1:D-A"_s}) << mode;
        EXPECT_EQ(w("ED_TLOTS")->text(), u"눈"_s) << mode; // the inputs stay
    }
}

TEST_F(DiaryLinks, TheFinderFillsItemsFromTheCurrentLineAndEnterAddsALine) {
    for (const char* code : {"I-1", "I-2", "I-3"})
        exec(u"INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD) VALUES (?, ?, '규격', 'EA', 'CST0001')"_s,
             {QString::fromLatin1(code), QString::fromLatin1(code) + u" 품목"_s});
    open();
    fillNew(1, u"2024-03-05"_s);
    LineGrid* g = s->materials();
    g->setCurrentCell(0, 1);
    QTimer::singleShot(0, [] {
        auto* finder = qobject_cast<TCALLUForm1*>(QApplication::activeModalWidget());
        ASSERT_NE(finder, nullptr);
        EXPECT_EQ(finder->windowTitle(), u"아이템 검색"_s);
        for (int row : {0, 2})
            finder->DBGrid1->selectionModel()->select(finder->QR_ALLT->index(row, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        finder->bb_CloseClick();
    });
    s->Mn001Click();
    EXPECT_EQ(lineColumn(1), (QStringList{u"I-1"_s, u"I-3"_s}));
    EXPECT_EQ(lineColumn(2), (QStringList{u"I-1 품목"_s, u"I-3 품목"_s}));
    EXPECT_EQ(lineColumn(4), (QStringList{u"EA"_s, u"EA"_s}));
    EXPECT_EQ(lineColumn(0), (QStringList{u"1"_s, u"2"_s}));
    // Enter in the last column of the last line adds a line and goes to its code.
    g->setCurrentCell(1, 7);
    g->enterKey();
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 1);
    g->setCurrentCell(0, 7);
    g->enterKey();
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentRow(), 1);
}

} // namespace

// A line's quantity is read as typed, as the after-service log reads its own: no fraction, no
// exponent, no other digits than 0-9, nothing wider than the column; a text longer than its
// column is refused too. The box names the line and the column before any question, and
// nothing is written.
TEST_F(DiaryLinks, ALineThatCannotBeWrittenIsNamedBeforeAnythingIsWritten) {
    open();
    const QString longName = QString(51, u'가');
    const struct {
        int column;
        QString typed, text, caption;
    } cases[] = {
        {5, u"1.5"_s, u"2번째 줄의 수량은 정수로 입력하시요..."_s, u"수량 점검"_s},
        {5, u"1e400"_s, u"2번째 줄의 수량은 정수로 입력하시요..."_s, u"수량 점검"_s},
        {5, u"１２"_s, u"2번째 줄의 수량은 정수로 입력하시요..."_s, u"수량 점검"_s},
        {5, u"١٢"_s, u"2번째 줄의 수량은 정수로 입력하시요..."_s, u"수량 점검"_s},
        {5, u"두개"_s, u"2번째 줄의 수량은 정수로 입력하시요..."_s, u"수량 점검"_s},
        {5, u"1234567"_s, u"2번째 줄의 수량은 6자리 이내의 정수로 입력하시요..."_s, u"수량 점검"_s},
        {5, u"-1,234,567"_s, u"2번째 줄의 수량은 6자리 이내의 정수로 입력하시요..."_s, u"수량 점검"_s},
        {1, u"ITEM-1234567890123456"_s, u"2번째 줄의 자재코드는 20자 이내로 입력하시요..."_s, u"입력 점검"_s},
        {2, longName, u"2번째 줄의 품명은 50자 이내로 입력하시요..."_s, u"입력 점검"_s},
        {7, QString(51, u'x'), u"2번째 줄의 비고는 50자 이내로 입력하시요..."_s, u"입력 점검"_s},
    };
    for (const auto& c : cases) {
        s->BtnINITClick();
        fillNew(1, u"2024-03-05"_s);
        LineGrid* g = s->materials();
        g->setRowCount(2);
        for (int r : {0, 1}) {
            g->setCell(r, 0, QString::number(r + 1));
            g->setCell(r, 1, u"ITEM-"_s + QString::number(r + 1));
            g->setCell(r, 5, u"3"_s);
        }
        g->setCell(1, c.column, c.typed);
        dialogs().clear();
        s->BtnSAVEClick();
        ASSERT_EQ(dialogs().messages().size(), 1) << c.typed.toStdString() << dialogs().texts().join(u"|"_s).toStdString();
        EXPECT_EQ(dialogs().messages().first().text, c.text) << c.typed.toStdString();
        EXPECT_EQ(dialogs().messages().first().caption, c.caption) << c.typed.toStdString();
        EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_BSE_DY"_s), 0) << c.typed.toStdString();
        EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_RESEPM"_s), 0) << c.typed.toStdString();
        EXPECT_EQ(g->cell(1, c.column), c.typed); // what was typed stays, for correcting
    }
    // Whole quantities, grouped or not, are stored as typed.
    s->materials()->setCell(1, 7, {});
    s->materials()->setCell(1, 5, u"12,345"_s);
    s->materials()->setCell(0, 5, u"-2"_s);
    dialogs().clear();
    s->BtnSAVEClick();
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_BSE_DY"_s), 1) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_RESEPM WHERE RES_SEQ = 1 AND RES_QTY = -2"_s), 1);
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_RESEPM WHERE RES_SEQ = 2 AND RES_QTY = 12345"_s), 1);
}
