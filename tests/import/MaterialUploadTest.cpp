/*
 * Loads workbooks through the material screens TRsuItem_F, TPrice_F, TRsuInt_F and TStock_F, saves
 * their grids and checks the tables, the message boxes and the rows left in the grid. Values pass
 * from book to ImportSheetToGrid and on to SaveGridRows, and SQL then shows how they were stored.
 * Some faults lie in the sheet itself, while others come from the database, through a code already
 * stored or a trigger made for the test. In each refusal the table must end with the number of
 * rows it had before the save.
 */
#include "UploadFixture.h"
#include "import/MaterialUploads.h"

using namespace Qt::StringLiterals;

namespace {

class MaterialUpload : public UploadFixture {};

TEST_F(MaterialUpload, ItemsAreReadAndSavedWithTheirStamps) {
    for (const QString& file : {u"items.xlsx"_s, u"items.xls"_s}) {
        // Both formats carry the codes E-1 and E-2, so the rows of the first round have to go
        // before the second can be saved.
        exec(u"DELETE FROM TF_RSU_ITEM"_s);
        auto* s = open<TRsuItem_F>();
        const QString path = book(file,
                                  {{u"E-1"_s, u"전선 '굵은'"_s, u"2.5SQ"_s, u"M1"_s, u"M"_s, 10, u"1,500"_s,
                                    2000, u"CST0001"_s, u"Y"_s, u"N"_s, u"sheet time"_s, u"sheet op"_s},
                                   {u"E-2"_s, u"차단기"_s, {}, {}, u"EA"_s, {}, 300, 400, u"CST0001"_s}},
                                  {u"자재코드"_s, u"title row is never read"_s});
        ASSERT_TRUE(s->ImportSheetToGrid(path)) << dialogs().texts().join(u'|').toStdString();
        // The title row is not counted as data.
        EXPECT_EQ(s->rows()->dataRows(), 2);
        // The sheet's second title was a different text, so the grid's titles do not come from the
        // workbook.
        EXPECT_EQ(s->rows()->title(1), u"품  명"_s);
        EXPECT_TRUE(s->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 2);
        EXPECT_EQ(scalar(u"SELECT ITEM_NM FROM TF_RSU_ITEM WHERE ITEM_CD = 'E-1'"_s).toString(),
                  u"전선 '굵은'"_s);
        // The cell was the text "1,500"; its thousands separator is dropped before it is stored as
        // a number.
        EXPECT_EQ(scalar(u"SELECT IN_PRICE FROM TF_RSU_ITEM WHERE ITEM_CD = 'E-1'"_s).toDouble(), 1500);
        EXPECT_EQ(scalar(u"SELECT PP_QTY FROM TF_RSU_ITEM WHERE ITEM_CD = 'E-2'"_s).toDouble(), 0);
        EXPECT_EQ(scalar(u"SELECT CHN_ID FROM TF_RSU_ITEM WHERE ITEM_CD = 'E-1'"_s).toString(), u"OPER1"_s);
        // The row of E-2 ends before the stamp cells, yet it is stamped like E-1, whose sheet did
        // fill them. 19 is the length of a full date and time such as 2024-03-01 09:30:00.
        EXPECT_EQ(scalar(u"SELECT CHN_DT FROM TF_RSU_ITEM WHERE ITEM_CD = 'E-2'"_s).toString().size(), 19);
        // A save that succeeds empties the grid; a refused one keeps its rows, as the next tests
        // check.
        EXPECT_EQ(s->rows()->dataRows(), 0);
        Screens::closeAll();
    }
}

} // namespace

namespace {

// One sheet that must be refused whole: the one box names the row and the column's title, and
// the table keeps exactly what it had.
struct MaterialRefusal {
    QString screen;
    QString table;
    // Data rows without the title row, numbered from 1 in the messages: the second entry here is
    // 2번째 줄.
    SheetFiles::Rows rows;
    QString box; // a part of the box's text
};

TEST_F(MaterialUpload, ASheetWithAFaultIsRefusedWholeWithOneBox) {
    // The last case runs into this code. It also makes the count for TF_STOCK start at 1, so a
    // refusal that emptied the table would show.
    exec(u"INSERT INTO TF_STOCK (ITEM_CD, QTY) VALUES ('S-9', 4)"_s);
    // Repeated keys are reported at the later row and name the earlier one. In the price case rows
    // 1 and 2 share E-1 but differ in customer, which is allowed; row 3 repeats both E-1 and
    // CST0001, so the box names row 3 and points to row 1. The overlong code has 22 characters
    // against a limit of 20.
    const QList<MaterialRefusal> cases{
        {u"TRsuItem_F"_s,
         u"TF_RSU_ITEM"_s,
         {{u"E-1"_s, u"전선"_s}, {u"E-2"_s, none, none, none, none, 1}},
         u"2번째 줄의 품  명 항목이 잘못 입력되었습니다."_s},
        {u"TRsuItem_F"_s,
         u"TF_RSU_ITEM"_s,
         {{u"E-1"_s, u"전선"_s, none, none, none, 12.5}},
         u"1번째 줄의 적정수량 항목이 잘못 입력되었습니다. (소수는 넣을 수 없습니다: 12.5)"_s},
        {u"TRsuItem_F"_s,
         u"TF_RSU_ITEM"_s,
         {{u"E-1"_s, u"전선"_s}, {u"E-12345678901234567890"_s, u"전선"_s}},
         u"2번째 줄의 자재코드 항목이 잘못 입력되었습니다. (20자까지"_s},
        {u"TRsuInt_F"_s,
         u"TF_INOUT"_s,
         {{u"2024-03-01"_s, 1, u"입고"_s, u"E-1"_s, u"CST0001"_s},
          {u"2024-13-01"_s, 2, u"입고"_s, u"E-1"_s, u"CST0001"_s}},
         u"2번째 줄의 입출고일자 항목이 잘못 입력되었습니다. (날짜가 아닙니다: 2024-13-01)"_s},
        // The date and number of a movement are its own, whatever the item.
        {u"TRsuInt_F"_s,
         u"TF_INOUT"_s,
         {{QDate(2024, 3, 1), 1, u"입고"_s, u"E-1"_s, u"CST0001"_s},
          {QDate(2024, 3, 1), 1, u"출고"_s, u"E-2"_s, u"CST0001"_s}},
         u"2번째 줄의 입출고일자 항목이 잘못 입력되었습니다. (1번째 줄과 키가 같습니다)"_s},
        {u"TPrice_F"_s,
         u"TF_PRICE"_s,
         {{u"E-1"_s, u"CST0001"_s, u"1.2.3"_s}},
         u"1번째 줄의 입고단가 항목이 잘못 입력되었습니다. (숫자가 아닙니다: 1.2.3)"_s},
        {u"TPrice_F"_s,
         u"TF_PRICE"_s,
         {{u"E-1"_s, u"CST0001"_s, 10}, {u"E-1"_s, u"CST0002"_s}, {u"E-1"_s, u"CST0001"_s}},
         u"3번째 줄의 자재코드 항목이 잘못 입력되었습니다. (1번째 줄과 키가 같습니다)"_s},
        {u"TStock_F"_s,
         u"TF_STOCK"_s,
         {{u"S-1"_s, 3}, {u"S-2"_s, 1}, {u"S-1"_s, 5}},
         u"3번째 줄의 자재코드 항목이 잘못 입력되었습니다. (1번째 줄과 키가 같습니다)"_s},
        // A code another workstation stored meanwhile: the engine's refusal, told in Korean.
        {u"TStock_F"_s,
         u"TF_STOCK"_s,
         {{u"S-1"_s, 3}, {u"S-9"_s, 1}},
         u"데이터를 DB 테이블에 저장중 에러발생...!!! \n2번째 줄을 저장하지 못해 아무것도 저장하지 않았습니다.\n\n"
         "같은 코드[S-9]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s},
    };
    for (const QString& suffix : {u".xlsx"_s, u".xls"_s}) {
        int n = 0;
        for (const MaterialRefusal& c : cases) {
            const int before = rowCount(u"SELECT * FROM %1"_s.arg(c.table));
            auto* s = qobject_cast<UploaderScreen*>(Screens::showOrCreate(c.screen));
            ASSERT_NE(s, nullptr);
            // The faulty sheet must still load, because its cells are checked by the save. A
            // failure here would mean the refusal came too early.
            ASSERT_TRUE(s->ImportSheetToGrid(book(u"case%1%2"_s.arg(++n).arg(suffix), c.rows)));
            dialogs().clear();
            EXPECT_FALSE(s->SaveGridRows());
            const QStringList texts = dialogs().texts();
            ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString(); // the question, then one box
            EXPECT_TRUE(texts.at(1).contains(c.box))
                << suffix.toStdString() << ": " << texts.at(1).toStdString();
            EXPECT_EQ(rowCount(u"SELECT * FROM %1"_s.arg(c.table)), before) << texts.at(1).toStdString();
            EXPECT_EQ(s->rows()->dataRows(), c.rows.size()); // the grid keeps its rows
            Screens::closeAll();
        }
    }
}

TEST_F(MaterialUpload, PricesTakeDecimalsAndMovementsLeaveTheStock) {
    // The stock the movements below must leave at 7, though one of them takes out 5 of the same
    // item.
    exec(u"INSERT INTO TF_STOCK (ITEM_CD, QTY) VALUES ('E-1', 7)"_s);
    auto* p = open<TPrice_F>();
    ASSERT_TRUE(p->ImportSheetToGrid(
        book(u"prices.xls"_s, {{u"E-1"_s, u"CST0001"_s, u"1,500.50"_s, 2000.125, u"Y"_s}})));
    ASSERT_TRUE(p->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(u"SELECT CAST(IN_PRICE AS VARCHAR(20)) FROM TF_PRICE"_s).toString(), u"1500.50"_s);
    // 2000.125 lies exactly halfway between two cents and is rounded up to 2000.13. Casting to
    // text compares the digits as stored; as a double, the 1500.50 above would lose its last zero.
    EXPECT_EQ(scalar(u"SELECT CAST(OUT_PRICE AS VARCHAR(20)) FROM TF_PRICE"_s).toString(), u"2000.13"_s);
    Screens::closeAll();

    auto* m = open<TRsuInt_F>();
    // The first row has a date cell and a numeric sequence, the second has both as text. The count
    // below finds the two under one date, so both forms end as the same stored date.
    ASSERT_TRUE(m->ImportSheetToGrid(
        book(u"moves.xlsx"_s, {{QDate(2024, 3, 2), 1, u"출고"_s, u"E-1"_s, u"CST0001"_s, u"이월"_s, 0, 0, 0,
                                100, 5, 500, u"2024"_s, u"03"_s},
                               {u"2024-03-02"_s, u"2"_s, u"반품"_s, u"E-1"_s, u"CST0001"_s}})));
    ASSERT_TRUE(m->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_INOUT WHERE IOT_DATE = '2024-03-02'"_s), 2);
    EXPECT_EQ(scalar(u"SELECT OUT_AMT FROM TF_INOUT WHERE SEQ_NO = 1"_s).toDouble(), 500);
    EXPECT_EQ(scalar(u"SELECT INOUT FROM TF_INOUT WHERE SEQ_NO = 2"_s).toString(), u"반품"_s);
    EXPECT_EQ(scalar(u"SELECT QTY FROM TF_STOCK WHERE ITEM_CD = 'E-1'"_s).toDouble(), 7);
}

TEST_F(MaterialUpload, ARowTheDatabaseRefusesLeavesTheTableAsItWas) {
    // A row from before the save, to show that undoing the refused rows does not take older ones
    // with them.
    exec(u"INSERT INTO TF_STOCK (ITEM_CD, QTY) VALUES ('OLD', 1)"_s);
    exec(u"CREATE EXCEPTION E_NO_LAST 'refused'"_s);
    // The trigger refuses S-3 alone, so S-1 and S-2 are acceptable and the failure comes at the
    // last row. No check of the cells could foresee it. The exception is created first because the
    // trigger's body refers to it by name.
    exec(
        u"CREATE TRIGGER T_NO_LAST FOR TF_STOCK BEFORE INSERT AS BEGIN IF (NEW.ITEM_CD = 'S-3') THEN EXCEPTION E_NO_LAST; END"_s);
    auto* s = open<TStock_F>();
    ASSERT_TRUE(
        s->ImportSheetToGrid(book(u"stock.xlsx"_s, {{u"S-1"_s, 1}, {u"S-2"_s, u"1,250"_s}, {u"S-3"_s, 3}})));
    EXPECT_FALSE(s->SaveGridRows());
    EXPECT_TRUE(dialogs().texts().last().contains(u"3번째 줄을 저장하지 못해"_s))
        << dialogs().texts().last().toStdString();
    // The one row is OLD: S-1 and S-2 were undone together with the refused S-3.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_STOCK"_s), 1);
    exec(u"DROP TRIGGER T_NO_LAST"_s);
    // Saves again without a new import, which works just because the refused save left the three
    // rows in the grid. With the trigger gone they are all accepted.
    ASSERT_TRUE(s->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(u"SELECT QTY FROM TF_STOCK WHERE ITEM_CD = 'S-2'"_s).toDouble(), 1250);
}

// Rows are written a few hundred at a time, laid out ahead of the writing: a row refused in a
// later run is named by its own number, and nothing of the runs before it is kept.
TEST_F(MaterialUpload, ARowRefusedInALaterRunIsNamedAndNothingIsKept) {
    exec(u"CREATE EXCEPTION E_NO_ROW 'refused'"_s);
    exec(u"CREATE TRIGGER T_NO_ROW FOR TF_STOCK BEFORE INSERT AS BEGIN IF (NEW.ITEM_CD = 'S-1300') THEN EXCEPTION "
         "E_NO_ROW; END"_s);
    QList<QVariantList> rows;
    // The code carries the row's own number, so the refused S-1300 must be reported as row 1300. A
    // number counted from the start of its run would be smaller, and the rows after it show that
    // the error is not taken for the end of the sheet.
    for (int i = 1; i <= 3000; ++i)
        rows << QVariantList{u"S-%1"_s.arg(i), i};
    auto* s = open<TStock_F>();
    ASSERT_TRUE(s->ImportSheetToGrid(book(u"stock.xlsx"_s, rows)));
    EXPECT_FALSE(s->SaveGridRows());
    EXPECT_TRUE(dialogs().texts().last().contains(u"1300번째 줄을 저장하지 못해"_s))
        << dialogs().texts().last().toStdString();
    // The table was empty before the save, so one row kept from an earlier run would show here.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_STOCK"_s), 0);
}

} // namespace
