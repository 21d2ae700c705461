// Every kind of cell a sheet holds, read as the spreadsheet shows it, from workbooks Calc wrote
// (.xlsx and .xls) and from .xls workbooks holding Excel's own truth-value and error records
// (tests/import/fixtures: cellkinds.py and convert.sh made them; the .csv beside each .fods is
// what Calc shows).
#include "UploadFixture.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "import/MaterialUploads.h"
#include "import/ScheduledUploadDecl.h"
#include "import/ScheduledUploader.h"
#include "platform/Excel.h"
#include "platform/SettingsFile.h"
#include "platform/SheetRows.h"

#include <QDate>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

class CellKinds : public UploadFixture {
protected:
    // Imports and saves a workbook through the item member; the boxes of the save.
    bool importItems(const QString& file) {
        Screens::closeAll();
        exec(u"DELETE FROM TF_RSU_ITEM"_s);
        dialogs().clear();
        auto* s = open<TRsuItem_F>();
        if (!s->ImportSheetToGrid(fixture(file)))
            return false;
        answer({Dialogs::Yes, Dialogs::Ok});
        return s->SaveGridRows();
    }
    QVariant item(const QString& code, const QString& field) {
        return scalar(u"SELECT "_s + field + u" FROM TF_RSU_ITEM WHERE ITEM_CD = ?"_s, {code});
    }
};

// A cell is stored as the sheet shows it: a number in a text column through its number format,
// a truth value as its word; an empty cell the item register leaves optional as that screen
// stores the empty input (an empty text, 0 for an amount).
TEST_F(CellKinds, EveryStoredKindFromEveryFormat) {
    const struct {
        const char* kind;
        QString code, field;
        QVariant stored;
    } cases[] = {
        {"00000 in a text column", u"00123"_s, u"ITEM_NM"_s, u"전선"_s},
        {"00000 in a text column", u"03000"_s, u"ITEM_NM"_s, u"차단기"_s},
        {"0.00 in a text column", u"00123"_s, u"STD_GUE"_s, u"2.50"_s},
        {"0.00 in a text column", u"03000"_s, u"STD_GUE"_s, u"7.00"_s},
        {"General in a text column", u"00123"_s, u"MODEL_NO"_s, u"1234.5"_s},
        {"General in a text column", u"03000"_s, u"MODEL_NO"_s, u"0.25"_s},
        {"truth value in a text column", u"00123"_s, u"UNIT"_s, u"TRUE"_s},
        {"truth value in a text column", u"03000"_s, u"UNIT"_s, u"FALSE"_s},
        {"#,##0 in a number column", u"00123"_s, u"IN_PRICE"_s, 1500},
        {"empty 규격", u"E-3"_s, u"STD_GUE"_s, u""_s},
        {"empty 모델", u"E-3"_s, u"MODEL_NO"_s, u""_s},
        {"empty 단위", u"E-3"_s, u"UNIT"_s, u""_s},
        {"empty 적정수량", u"E-3"_s, u"PP_QTY"_s, 0},
        {"empty 입고단가", u"E-3"_s, u"IN_PRICE"_s, 0},
        {"empty 출고단가", u"E-3"_s, u"OUT_PRICE"_s, 0},
        {"empty 거래처코드", u"E-3"_s, u"CUST_CD"_s, u""_s},
        {"empty 사용", u"E-3"_s, u"EPM_YES"_s, u""_s},
        {"empty 제한", u"E-3"_s, u"PRC_CNT"_s, u""_s},
    };
    for (const QString& file : {u"kinds.xlsx"_s, u"kinds.xls"_s, u"kinds-excel.xls"_s}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(importItems(file)) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 3);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.kind);
            const QVariant got = item(c.code, c.field);
            ASSERT_TRUE(got.isValid()) << c.code.toStdString();
            EXPECT_FALSE(got.isNull()) << c.field.toStdString();
            if (c.stored.typeId() == QMetaType::Int)
                EXPECT_EQ(got.toDouble(), c.stored.toDouble()) << c.field.toStdString();
            else
                EXPECT_EQ(got.toString(), c.stored.toString()) << c.field.toStdString();
        }
    }
}

// The sheet check names each refused cell with its row and column and writes nothing: an error
// value wherever it stands, a truth value in a number column, a row with values and no key (also
// the second row of a key merged down over two rows).
TEST_F(CellKinds, EveryRefusedKindFromEveryFormat) {
    const struct {
        const char* kind;
        QString line;
        bool calcOnly; // rows only the workbooks Calc wrote hold
    } cases[] = {
        {"error in a number column", u"1번째 줄의 입고단가 항목이 잘못 입력되었습니다. (오류 값입니다: #DIV/0!)"_s, false},
        {"error in a text column", u"2번째 줄의 규 격 항목이 잘못 입력되었습니다. (오류 값입니다: #N/A)"_s, false},
        {"truth value in a number column", u"3번째 줄의 적정수량 항목이 잘못 입력되었습니다."_s, false},
        {"values without a key", u"4번째 줄의 자재코드 항목이 잘못 입력되었습니다. (빈 칸입니다)"_s, true},
        {"key merged down", u"6번째 줄의 자재코드 항목이 잘못 입력되었습니다. (빈 칸입니다)"_s, true},
    };
    for (const QString& file : {u"kinds-refused.xlsx"_s, u"kinds-refused.xls"_s, u"kinds-excel-refused.xls"_s}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(importItems(file));
        const QString box = dialogs().texts().join(u'|');
        for (const auto& c : cases) {
            if (c.calcOnly && file.startsWith(u"kinds-excel"_s))
                continue;
            EXPECT_TRUE(box.contains(c.line)) << c.kind << ": " << box.toStdString();
        }
        EXPECT_TRUE(box.contains(u"저장하지 않았습니다."_s)) << box.toStdString();
        EXPECT_FALSE(box.contains(u"5번째 줄"_s)) << "the merged key's first row is good: " << box.toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 0);
    }

    // The readings: an error where the import writes its own sequence number is no fault, one
    // in the usage is.
    auto* s = qobject_cast<UploaderScreen*>(Screens::showOrCreate(u"TEneryUp_F"_s));
    ASSERT_TRUE(s);
    dialogs().clear();
    EXPECT_FALSE(load(s, fixture(u"kinds-excel-readings-refused.xls"_s)));
    const QString box = dialogs().texts().join(u'|');
    EXPECT_TRUE(box.contains(u"1번째 줄의 사용량   항목이 잘못 입력되었습니다. (오류 값입니다: #DIV/0!)"_s))
        << box.toStdString();
    EXPECT_FALSE(box.contains(u"순번"_s)) << box.toStdString();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ENG_USE"_s), 0);
    ScheduledUploads::destroyAll();
}

// Formulas a script library wrote without their results (python3-openpyxl, python3-xlwt;
// scripted.py) are never read as empty cells: each is named with its row and column, the box says
// how to have the results stored, and nothing is written. The row without formulas is no fault.
TEST_F(CellKinds, FormulasWithoutAStoredResultAreRefused) {
    for (const QString& file : {u"formulas.xlsx"_s, u"formulas.xls"_s}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(importItems(file));
        const auto* s = Screens::find<TRsuItem_F>();
        ASSERT_TRUE(s);
        const QString box = dialogs().texts().join(u'|');
        const struct {
            int row, column;
        } refused[] = {{1, 0}, {2, 1}, {2, 5}, {2, 6}, {3, 3}};
        for (const auto& r : refused) {
            const QString line = u"%1번째 줄의 %2 항목이 잘못 입력되었습니다. (수식의 결과가 저장되어 있지 않습니다)"_s.arg(
                r.row).arg(s->rows()->title(r.column));
            EXPECT_TRUE(box.contains(line)) << line.toStdString() << " / " << box.toStdString();
        }
        EXPECT_TRUE(box.contains(u"스프레드시트 프로그램에서 파일을 한 번 열어 저장"_s)) << box.toStdString();
        EXPECT_TRUE(box.contains(u"저장하지 않았습니다."_s)) << box.toStdString();
        EXPECT_FALSE(box.contains(u"4번째 줄"_s)) << box.toStdString();
        EXPECT_FALSE(box.contains(u"빈 칸입니다"_s)) << box.toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 0);
    }
}

// Both readers tell a formula without a result from an empty cell: the whole-sheet reader refuses
// the sheet naming the first one, the row reader marks each; once a spreadsheet program saved the
// file, the results are read and nothing is marked (an empty text result stays empty).
TEST(ScriptWrittenFormulas, ReadersNameOrMarkEachFormulaWithoutAResult) {
    for (const QString& ext : {u".xlsx"_s, u".xls"_s}) {
        SCOPED_TRACE(ext.toStdString());
        QString error;
        EXPECT_FALSE(Excel::readSheet(fixture(u"formulas"_s + ext), nullptr, &error));
        EXPECT_TRUE(error.contains(u"2행 A열 셀은 수식의 결과가 저장되어 있지 않습니다"_s)) << error.toStdString();
        QStringList marked;
        const auto marks = [&marked](int row, const Excel::RowCells& cells) {
            for (qsizetype i = 0; i < cells.size(); ++i)
                if (cells.isUncomputed(i))
                    marked << Excel::cellName(row, int(i) + 1);
            return true;
        };
        ASSERT_TRUE(Excel::readSheetCells(fixture(u"formulas"_s + ext), marks, &error)) << error.toStdString();
        EXPECT_EQ(marked, (QStringList{u"A2"_s, u"B3"_s, u"F3"_s, u"G3"_s, u"D4"_s}));

        marked.clear();
        Excel::SheetData saved;
        ASSERT_TRUE(Excel::readSheet(fixture(u"formulas-saved"_s + ext), &saved, &error)) << error.toStdString();
        EXPECT_EQ(saved.text(2, 1), u"G-2"_s);
        EXPECT_EQ(saved.text(3, 2), u"AB"_s);
        EXPECT_EQ(saved.text(3, 6), u"10"_s);
        EXPECT_EQ(saved.text(3, 7), u"1000"_s);
        EXPECT_EQ(saved.text(4, 4), u""_s);
        ASSERT_TRUE(Excel::readSheetCells(fixture(u"formulas-saved"_s + ext), marks, &error));
        EXPECT_TRUE(marked.isEmpty()) << marked.join(u' ').toStdString();
    }
}

// One member's required cells and the column, if any, whose empty cell skips the row (as the
// address books' 시도).
struct MemberCells {
    QString screen;
    QMap<int, QVariant> required; // grid column: the value the row holds there
    int skipped = -1;
};

const MemberCells kMembers[] = {
    {u"TRsuItem_F"_s, {{0, u"I-1"_s}, {1, u"전선"_s}}},
    {u"TPrice_F"_s, {{0, u"I-1"_s}, {1, u"C-1"_s}}},
    {u"TRsuInt_F"_s, {{0, u"2024-03-05"_s}, {1, 1}, {3, u"I-1"_s}}},
    {u"TStock_F"_s, {{0, u"I-1"_s}, {1, 5}}},
    {u"TEqmStd_F"_s, {{0, u"EQ-1"_s}, {1, u"펌프"_s}}},
    {u"TEquip_Up_F"_s, {{0, u"2024-03-05"_s}, {1, 1}}},
    {u"TWork_Up_F"_s, {{0, u"2024-03-05"_s}, {1, 1}}},
    {u"TPosZip_F"_s, {{0, u"03000"_s}, {1, u"서울"_s}, {4, u"미아동"_s}}, 1},
    {u"TDoroMnu_F"_s, {{0, u"03000"_s}, {1, u"서울"_s}, {4, u"세종대로"_s}}, 1},
    {u"TEneryUp_F"_s, {{0, u"2024-03-05"_s}, {2, u"STM-1"_s}, {15, u"09:00"_s}}},
    {u"THroper_F"_s, {{0, u"2024-03-05"_s}, {2, u"AHU-1"_s}}},
};

// Each member is a test of its own, so that ctest spreads them over the processors.
class EmptyCells : public CellKinds, public ::testing::WithParamInterface<int> {};

// In every member, a row holding only the cells its entry screen requires is stored, each other
// cell as that screen stores an empty input (the empty text, 0 for an amount, no date); each
// required cell left empty is named as empty with its row and column.
TEST_P(EmptyCells, OfEveryMember) {
    SettingsFile::writeLine(ScheduledUploads::operatingHours().dailyFile(), u"23:50:00"_s);
    const MemberCells& m = kMembers[GetParam()];
    int n = 0;
    for (const QString& ext : {u".xlsx"_s, u".xls"_s}) {
        SCOPED_TRACE((m.screen + ext).toStdString());
        auto* s = qobject_cast<UploaderScreen*>(Screens::showOrCreate(m.screen));
        ASSERT_TRUE(s);
        const Upload::UploaderDecl& decl = s->decl();
        const TableDef* def = Schema::table(decl.table);
        ASSERT_TRUE(def);
        const int columns = int(decl.sheetTitles().size());
        // The row of the required cells; with one left empty, after a whole row of another key.
        const auto sheet = [&](int leftEmpty) {
            QVariantList row(columns), other(columns);
            for (auto it = m.required.cbegin(); it != m.required.cend(); ++it) {
                other[it.key()] = it.value();
                if (it.key() != leftEmpty)
                    row[it.key()] = it.value();
            }
            const QString key = other.at(0).toString();
            other[0] = key.startsWith(u"2024-"_s) ? u"2024-03-06"_s : key + u'9';
            return book(u"empty%1%2"_s.arg(++n).arg(ext), leftEmpty < 0 ? SheetFiles::Rows{row}
                                                                         : SheetFiles::Rows{other, row});
        };

        exec(u"DELETE FROM "_s + decl.table);
        dialogs().clear();
        ASSERT_TRUE(load(s, sheet(-1))) << dialogs().texts().join(u'|').toStdString();
        ASSERT_EQ(rowCount(u"SELECT * FROM "_s + decl.table), 1) << dialogs().texts().join(u'|').toStdString();
        for (int c = 0; c < columns; ++c) {
            const Upload::Column& col = decl.columns.at(c);
            if (m.required.contains(c) || col.field.isEmpty() || col.kind == Upload::Kind::ChangeTime ||
                col.kind == Upload::Kind::Operator || decl.derivedColumns.contains(c))
                continue;
            const QVariant got = scalar(u"SELECT "_s + col.field + u" FROM "_s + decl.table);
            const ColumnDef* type = def->column(col.field);
            ASSERT_TRUE(type) << col.field.toStdString();
            SCOPED_TRACE(col.field.toStdString());
            if (type->type == ColumnType::Varchar)
                EXPECT_EQ(got, QVariant(u""_s));
            else if (type->type == ColumnType::Date)
                EXPECT_TRUE(got.isNull());
            else
                EXPECT_EQ(got.toDouble(), 0.0) << got.toString().toStdString();
        }

        for (auto it = m.required.cbegin(); it != m.required.cend(); ++it) {
            SCOPED_TRACE(it.key());
            exec(u"DELETE FROM "_s + decl.table);
            dialogs().clear();
            const bool saved = load(s, sheet(it.key()));
            const QString box = dialogs().texts().join(u'|');
            if (it.key() == m.skipped) {
                EXPECT_TRUE(saved) << box.toStdString();
                EXPECT_EQ(rowCount(u"SELECT * FROM "_s + decl.table), 1);
                continue;
            }
            EXPECT_FALSE(saved);
            const QString line = u"2번째 줄의 %1 항목이 잘못 입력되었습니다. (빈 칸입니다)"_s.arg(
                s->rows()->title(it.key()));
            EXPECT_TRUE(box.contains(line)) << line.toStdString() << " / " << box.toStdString();
            EXPECT_EQ(rowCount(u"SELECT * FROM "_s + decl.table), 0);
        }
        Screens::closeAll();
    }
    ScheduledUploads::destroyAll();
}

INSTANTIATE_TEST_SUITE_P(CellKinds, EmptyCells, ::testing::Range(0, int(std::size(kMembers))),
                         [](const ::testing::TestParamInfo<int>& i) { return kMembers[i.param].screen.toStdString(); });

// A workbook of the 1904 date system keeps its days, in both formats.
TEST_F(CellKinds, DatesOfThe1904SystemKeepTheirDays) {
    SettingsFile::writeLine(ScheduledUploads::operatingHours().dailyFile(), u"23:50:00"_s);
    for (const QString& file : {u"kinds-1904.xlsx"_s, u"kinds-1904.xls"_s}) {
        SCOPED_TRACE(file.toStdString());
        exec(u"DELETE FROM TF_EOP_USE"_s);
        auto* s = qobject_cast<ScheduledUploader*>(Screens::showOrCreate(u"THroper_F"_s));
        ASSERT_TRUE(s);
        s->manual->setChecked(true);
        dialogs().fileAnswers.enqueue(fixture(file));
        answer({Dialogs::Ok, Dialogs::Yes, Dialogs::Ok});
        s->BtnExcelClick();
        EXPECT_EQ(scalar(u"SELECT MT_DATE FROM TF_EOP_USE WHERE EOP_CODE = 'AHU-001'"_s).toDate(), QDate(2024, 3, 1))
            << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(scalar(u"SELECT MT_DATE FROM TF_EOP_USE WHERE EOP_CODE = 'AHU-002'"_s).toDate(), QDate(1904, 1, 2));
    }
    ScheduledUploads::destroyAll();
}

} // namespace
