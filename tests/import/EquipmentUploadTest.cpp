/*
 * Takes small workbooks through the upload screens TEqmStd_F, TEquip_Up_F and TWork_Up_F and
 * compares what reaches their tables with what the sheets held. A workbook is written by book,
 * read into the screen's grid by ImportSheetToGrid and stored by SaveGridRows, after which plain
 * SQL reads the table back. One test follows sheets that are accepted, the other follows faulty
 * ones that must leave the row count unchanged. Both go through .xlsx and .xls, and they close the
 * screens between steps so that the next sheet starts on a newly opened one.
 */
#include "UploadFixture.h"
#include "import/EquipmentUploads.h"

using namespace Qt::StringLiterals;

namespace {

class EquipmentUpload : public UploadFixture {};

// Each member's sheet read back from the table in both formats: stamps written whatever the
// sheet held, apostrophes and Korean text kept, separators cleaned, amounts rounded as their
// columns hold them, codes stored as the sheet has them.
TEST_F(EquipmentUpload, EachMemberStoresItsSheet) {
    for (const QString& suffix : {u".xlsx"_s, u".xls"_s}) {
        SCOPED_TRACE(suffix.toStdString());
        // The second format saves the same keys as the first, so rows left from the .xlsx round
        // would make the .xls round fail as duplicates. The queries below without a WHERE also
        // count on finding one row.
        for (const char* table : {"TF_EQM_STD", "TF_EQM_CAD", "TF_WK_INOUT"})
            exec(u"DELETE FROM "_s + QString::fromLatin1(table));

        auto* master = open<TEqmStd_F>();
        ASSERT_TRUE(master->ImportSheetToGrid(book(
            u"std"_s + suffix,
            {{u"EQ-1"_s, u"펌프 'A'"_s, u"펌프류"_s, u"PART-1"_s, u"기계실"_s, u"M-77"_s, u"대한기계"_s, u"지하1층"_s,
              2010, u"원심"_s, u"1,200"_s, u"sheet time"_s, u"sheet op"_s, u"양정 30m"_s}},
            {u"장비코드"_s, u"title row is never read"_s})));
        // Titles are numbered from 0, so this is the tenth. The sheet's title row had two cells,
        // so the text can't have come from it: the grid has titles of its own.
        EXPECT_EQ(master->rows()->title(9), u"형  식"_s);
        ASSERT_TRUE(master->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
        // A null operand makes the whole || chain null, so one comparison also proves that none of
        // these columns is null. The sheet's "1,200" comes back as 1200, and OPER1 stands where
        // the sheet said "sheet op". FEQ_STD is filled from the cell after the two stamp cells,
        // which shows that ignoring them does not shift the columns.
        EXPECT_EQ(scalar(u"SELECT FEQ_NM || '|' || FEQ_QTY || '|' || ESBH_YR || '|' || CHN_ID || '|' || FEQ_STD"
                         " FROM TF_EQM_STD WHERE FEQ_CODE = 'EQ-1'"_s)
                      .toString(),
                  u"펌프 'A'|1200|2010|OPER1|양정 30m"_s);
        // A stamp such as 2024-03-01 09:30:00 has 19 characters, while the sheet's own "sheet
        // time" has 10, so the length tells which was stored without knowing the time of the save.
        EXPECT_EQ(scalar(u"SELECT CHN_DT FROM TF_EQM_STD"_s).toString().size(), 19);
        Screens::closeAll();

        auto* card = open<TEquip_Up_F>();
        EXPECT_EQ(card->rows()->title(12), u"AS내용"_s);
        // The first row gives its date as a date cell and its number as a number; the second gives
        // both as text and stops after eleven cells. Both forms must be accepted, and the short
        // row must not be refused for its missing optional cells.
        ASSERT_TRUE(card->ImportSheetToGrid(book(
            u"cad"_s + suffix,
            {{QDate(2010, 3, 5), 1, u"2010-03-06"_s, u"10:00"_s, u"정기"_s, u"홍길동"_s, u"베어링 '소음'"_s, u"PART-1"_s,
              u"EQ-1"_s, u"김철수"_s, u"J1"_s, u"완료"_s, u"교체"_s, u"1,200.456"_s, u"2010"_s, u"03"_s, 2.6, u"비고"_s,
              u"x"_s, u"y"_s, u"월간"_s},
             {u"2010-03-05"_s, u"2"_s, none, none, none, none, u"누수"_s, u"PART-2"_s, u"EQ-1"_s, none, u"J2"_s}})));
        ASSERT_TRUE(card->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
        // 1,200.456 loses its separator and is rounded to two places, 1200.46. The 2.6 becomes 3
        // in ASQTY, unlike the quantity of TEqmStd_F, where a fraction is refused (the 1.5 in the
        // next test). The month stays the text 03, with its leading zero.
        EXPECT_EQ(scalar(u"SELECT INSP_MEMO || '|' || CAST(AS_AMT AS VARCHAR(20)) || '|' || ASQTY || '|' || AS_MONTH || '|' ||"
                         " CHK || '|' || CHN_ID FROM TF_EQM_CAD WHERE AS_SEQ = 1"_s)
                      .toString(),
                  u"베어링 '소음'|1200.46|3|03|월간|OPER1"_s);
        // Blank optional cells are stored as empty texts, as every text cell is.
        EXPECT_EQ(scalar(u"SELECT '[' || DRAF_NM || '][' || INSP_DIV || ']' FROM TF_EQM_CAD WHERE AS_SEQ = 2"_s).toString(),
                  u"[][]"_s);
        Screens::closeAll();

        auto* orders = open<TWork_Up_F>();
        EXPECT_EQ(orders->rows()->title(8), u"공종코두"_s);
        ASSERT_TRUE(orders->ImportSheetToGrid(book(
            u"wk"_s + suffix,
            {{QDate(2024, 3, 1), 1, u"09:30"_s, u"RPI-1"_s, u"전화"_s, u"담당"_s, u"조명 교체"_s, u"PART-1"_s, u"EJ-1"_s,
              u"처리자"_s, u"교체함"_s, u"DLY-0"_s, u"2024-03-01 12:00"_s, 2.5, u"완료"_s, u"x"_s, u"y"_s, u"2024"_s,
              u"03"_s, u"01"_s, u"월간"_s}})));
        ASSERT_TRUE(orders->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
        // FEQ_CODE is expected to be null although the sheet's row is filled to its last cell, and
        // without COALESCE that null would blank the whole joined text. 2.5 reads back as 2.50
        // because the column keeps two decimals.
        EXPECT_EQ(scalar(u"SELECT ACCP_MEMO || '|' || CAST(REQ_DT AS VARCHAR(10)) || '|' || ACCP_DAY || '|' || CHN_ID ||"
                         " '|' || COALESCE(FEQ_CODE, 'null') FROM TF_WK_INOUT"_s)
                      .toString(),
                  u"조명 교체|2.50|01|OPER1|null"_s);
        Screens::closeAll();
    }
}

// One faulty sheet: the screen that loads it, the table whose row count must not change, and the
// rows below the title row. Messages number these rows from 1, so the second entry of rows is 2번째
// 줄.
struct Refusal {
    QString screen;
    QString table;
    SheetFiles::Rows rows;
    QString box; // a part of the one box's text
};

// A sheet with one fault is refused whole with one box naming the row and the column's title.
TEST_F(EquipmentUpload, ASheetWithAFaultIsRefusedWhole) {
    // Gives the last case a code that is already stored. Its cells are all valid, so the refusal
    // comes from the database at the second row, and the valid EQ-1 before it must not stay
    // behind.
    exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, PART_CD) VALUES ('EQ-9', '보일러', 'PART-1')"_s);
    const QList<Refusal> cases{
        {u"TWork_Up_F"_s, u"TF_WK_INOUT"_s,
         {{u"2024-03-01"_s, 1, none, u"R"_s}, {u"2024-03-01"_s, none, none, u"R"_s}},
         u"2번째 줄의 순번 항목이 잘못 입력되었습니다."_s},
        {u"TEqmStd_F"_s, u"TF_EQM_STD"_s,
         {{u"EQ-1"_s, u"펌프"_s, none, u"P"_s, none, none, none, none, none, none, 1.5}},
         u"1번째 줄의 수량 항목이 잘못 입력되었습니다. (소수는 넣을 수 없습니다"_s},
        {u"TEquip_Up_F"_s, u"TF_EQM_CAD"_s,
         {{u"2010-02-30"_s, 1, none, none, none, none, u"점검"_s, u"P"_s, u"EQ-1"_s, none, u"J"_s}},
         u"1번째 줄의 점검일자 항목이 잘못 입력되었습니다. (날짜가 아닙니다"_s},
        // An empty date is refused as empty; an empty code is the empty text the code columns
        // take (the department below).
        {u"TEquip_Up_F"_s, u"TF_EQM_CAD"_s,
         {{none, 1, none, none, none, none, u"점검"_s, none, u"EQ-1"_s, none, u"J"_s}},
         u"1번째 줄의 점검일자 항목이 잘못 입력되었습니다. (빈 칸입니다)"_s},
        {u"TEquip_Up_F"_s, u"TF_EQM_CAD"_s,
         {{u"-2010-03-05"_s, 1, none, none, none, none, u"점검"_s, u"P"_s, u"EQ-1"_s, none, u"J"_s}},
         u"(연도는 0001년부터 9999년까지 넣을 수 있습니다: -2010-03-05)"_s},
        {u"TEqmStd_F"_s, u"TF_EQM_STD"_s,
         {{u"EQ-1"_s, u"이름이 스무 자를 넘는 아주 긴 장비의 이름입니다"_s, none, u"P"_s}},
         u"1번째 줄의 기기명 항목이 잘못 입력되었습니다. (20자까지"_s},
        {u"TEquip_Up_F"_s, u"TF_EQM_CAD"_s,
         {{u"2010-03-05"_s, 1, none, none, none, none, u"점검"_s, u"P"_s, u"EQ-1"_s, none, u"J"_s},
          {u"2010-03-05"_s, 1, none, none, none, none, u"다른 점검"_s, u"P"_s, u"EQ-1"_s, none, u"J"_s}},
         u"2번째 줄의 점검일자 항목이 잘못 입력되었습니다. (1번째 줄과 키가 같습니다)"_s},
        {u"TEqmStd_F"_s, u"TF_EQM_STD"_s,
         {{u"EQ-1"_s, u"펌프"_s, none, u"P"_s}, {u"EQ-9"_s, u"보일러"_s, none, u"P"_s}},
         u"2번째 줄을 저장하지 못해 아무것도 저장하지 않았습니다."_s},
    };
    for (const QString& suffix : {u".xlsx"_s, u".xls"_s}) {
        int n = 0;
        for (const Refusal& c : cases) {
            SCOPED_TRACE((c.screen + suffix).toStdString());
            // Counted afresh for each case, as TF_EQM_STD already holds EQ-9 and zero would be the
            // wrong thing to expect.
            const int before = rowCount(u"SELECT * FROM "_s + c.table);
            auto* s = qobject_cast<UploaderScreen*>(Screens::showOrCreate(c.screen));
            ASSERT_NE(s, nullptr);
            // Loading must succeed even with a bad cell, since the values are judged when the grid
            // is saved. The suffix in the file name keeps case1.xlsx and case1.xls apart when n
            // starts again.
            ASSERT_TRUE(s->ImportSheetToGrid(book(u"case%1%2"_s.arg(++n).arg(suffix), c.rows)));
            // Leaves just the boxes of the save in the list, so that texts.at(0) is its question
            // and texts.at(1) the refusal.
            dialogs().clear();
            EXPECT_FALSE(s->SaveGridRows());
            const QStringList texts = dialogs().texts();
            ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts.at(1).contains(c.box)) << texts.at(1).toStdString();
            EXPECT_EQ(rowCount(u"SELECT * FROM "_s + c.table), before);
            Screens::closeAll();
        }
    }
}

} // namespace
