// Every uploader's number column reads a cell as it stands: a number cell as its number, a text
// cell strictly. What is no number, or more than the column holds, refuses the sheet with the
// box that names row and column, and nothing is written; a good value is stored exactly.
#include "UploadFixture.h"
#include "import/EquipmentUploads.h"
#include "import/MaterialUploads.h"
#include "import/ScheduledUploadDecl.h"
#include "import/ScheduledUploader.h"
#include "platform/SettingsFile.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct NumberColumn {
    QString screen;
    QString table;
    QVariantList row; // a good row; `column` is replaced
    int column;
    QString field;
    QString title;
    bool scheduled = false;
};

class UploadNumbers : public UploadFixture {
protected:
    // Imports one row with `value` in the column and saves it; the boxes shown.
    QStringList save(const NumberColumn& c, const QVariant& value, const QString& file) {
        QVariantList row = c.row;
        while (row.size() <= c.column)
            row << QVariant();
        row[c.column] = value;
        const QString path = book(file, {row});
        dialogs().clear();
        auto* s = qobject_cast<UploaderScreen*>(Screens::showOrCreate(c.screen));
        EXPECT_TRUE(s);
        if (!s)
            return {};
        if (auto* scheduled = qobject_cast<ScheduledUploader*>(s)) {
            scheduled->manual->setChecked(true);
            dialogs().fileAnswers.enqueue(path);
            dialogs().answers.enqueue(Dialogs::Ok);
            dialogs().answers.enqueue(Dialogs::Yes);
            dialogs().answers.enqueue(Dialogs::Ok);
            scheduled->BtnExcelClick();
        } else {
            EXPECT_TRUE(s->ImportSheetToGrid(path));
            s->SaveGridRows();
        }
        const QStringList texts = dialogs().texts();
        dialogs().answers.clear();
        Screens::closeAll();
        return texts;
    }
};

// One number column of every uploader, with a good row around it.
const QList<NumberColumn> kColumns{
    {u"TRsuItem_F"_s, u"TF_RSU_ITEM"_s, {u"E-1"_s, u"전선"_s, none, none, u"M"_s, 1, 2, 3, u"C1"_s}, 5,
     u"PP_QTY"_s, u"적정수량"_s},
    {u"TPrice_F"_s, u"TF_PRICE"_s, {u"E-1"_s, u"C1"_s, 1, 2}, 2, u"IN_PRICE"_s, u"입고단가"_s},
    {u"TRsuInt_F"_s, u"TF_INOUT"_s, {u"2024-03-01"_s, 1, u"입고"_s, u"E-1"_s, u"C1"_s, none, 100, 2, 200}, 7,
     u"IN_QTY"_s, u"입고수량"_s},
    {u"TStock_F"_s, u"TF_STOCK"_s, {u"E-1"_s, 1}, 1, u"QTY"_s, u"현재고"_s},
    {u"TEqmStd_F"_s, u"TF_EQM_STD"_s, {u"EQ-1"_s, u"펌프"_s, none, u"P"_s}, 10, u"FEQ_QTY"_s, u"수량"_s},
    {u"TEquip_Up_F"_s, u"TF_EQM_CAD"_s,
     {u"2024-03-01"_s, 1, none, none, none, none, u"점검"_s, u"P"_s, u"EQ-1"_s, none, u"J"_s}, 13, u"AS_AMT"_s,
     u"AS금액"_s},
    {u"TWork_Up_F"_s, u"TF_WK_INOUT"_s,
     {u"2024-03-01"_s, 1, u"09:00"_s, u"R"_s, none, none, none, u"P"_s, u"J"_s, none, none, u"0"_s}, 13,
     u"REQ_DT"_s, u"소요시간"_s},
    {u"TEneryUp_F"_s, u"TF_ENG_USE"_s,
     {u"2024-03-01"_s, 1, u"ELCA001"_s, u"P"_s, 10, 20, 10, none, none, none, none, none, none, none, none,
      u"13:00"_s},
     5, u"TOD_QTY"_s, u"금일지침"_s, true},
    {u"THroper_F"_s, u"TF_EOP_USE"_s, {u"2024-03-01"_s, 1, u"AHU-001"_s, 1}, 3, u"EPM_QTY"_s, u"가동시간"_s, true},
};

// Each uploader and workbook kind is a test of its own, so that the table spreads over the
// processors instead of running as one long test.
struct NumberCase {
    int column; // in kColumns
    const char* ext;
};

std::vector<NumberCase> numberCases() {
    std::vector<NumberCase> out;
    for (int c = 0; c < kColumns.size(); ++c)
        for (const char* ext : {".xlsx", ".xls"})
            out.push_back({c, ext});
    return out;
}

class UploadNumberColumns : public UploadNumbers, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(UploadNumberColumns, RefusesWhatIsNoNumberAndStoresWhatIs) {
    SettingsFile::writeLine(ScheduledUploads::operatingHours().dailyFile(), u"23:50:00"_s);
    SettingsFile::writeLine(ScheduledUploads::energy().dailyFile(), u"23:50:00"_s);
    const NumberColumn& c = kColumns.at(GetParam().column);
    const QString ext = QString::fromLatin1(GetParam().ext);
    // Cells that are no number the column holds: letters, units, wrong grouping, exponents,
    // not-a-number, other digits, and numbers past the column's digits.
    const QVariantList hostile{u"abc"_s,   u"N/A"_s,    u"12개"_s,  u"1,5"_s,    u"1e+15"_s, u"1E309"_s,
                               u"NaN"_s,   u"１２"_s,   u"1-2"_s,   1e15,        1.23e29,    u"123456789012345678901234567890"_s};
    int n = 0;
    for (const QVariant& bad : hostile) {
        SCOPED_TRACE((bad.toString() + ext).toStdString());
        const QStringList texts = save(c, bad, u"bad%1%2"_s.arg(++n).arg(ext));
        EXPECT_TRUE(texts.join(u'|').contains(u"1번째 줄의 "_s + c.title.trimmed())) << texts.join(u'|').toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM "_s + c.table), 0);
    }
    // A grouped text and a number cell are stored as the numbers they are.
    for (const QVariant& good : {QVariant(u" 1,250 "_s), QVariant(1250)}) {
        const QStringList texts = save(c, good, u"good%1%2"_s.arg(++n).arg(ext));
        EXPECT_EQ(scalar(u"SELECT %1 FROM %2"_s.arg(c.field, c.table)).toDouble(), 1250)
            << texts.join(u'|').toStdString();
        exec(u"DELETE FROM "_s + c.table);
    }
    ScheduledUploads::destroyAll();
}

INSTANTIATE_TEST_SUITE_P(EveryUploader, UploadNumberColumns, ::testing::ValuesIn(numberCases()),
                         [](const ::testing::TestParamInfo<NumberCase>& i) {
                             return kColumns.at(i.param.column).screen.toStdString() + "_" + (i.param.ext + 1);
                         });

// A whole-number column of the table takes the whole range an INTEGER holds, ten digits included,
// and refuses what lies past it with the row's box.
TEST_F(UploadNumbers, IntegerColumnsTakeTheirWholeRange) {
    const NumberColumn seq{u"TRsuInt_F"_s, u"TF_INOUT"_s,
                           {u"2024-03-01"_s, 1, u"입고"_s, u"E-1"_s, u"C1"_s, none, 100, 2, 200}, 1, u"SEQ_NO"_s, {}};
    int n = 0;
    for (const QString& ext : {u".xlsx"_s, u".xls"_s}) {
        SCOPED_TRACE(ext.toStdString());
        for (const QVariant& good : {QVariant(u"2,147,483,647"_s), QVariant(2147483647.0), QVariant(u"-2147483648"_s)}) {
            SCOPED_TRACE(good.toString().toStdString());
            const QStringList texts = save(seq, good, u"int%1%2"_s.arg(++n).arg(ext));
            EXPECT_EQ(scalar(u"SELECT SEQ_NO FROM TF_INOUT"_s).toLongLong(),
                      good.toString().remove(u',').toLongLong())
                << texts.join(u'|').toStdString();
            exec(u"DELETE FROM TF_INOUT"_s);
        }
        for (const QVariant& bad : {QVariant(u"2147483648"_s), QVariant(2147483648.0), QVariant(u"-2,147,483,649"_s)}) {
            SCOPED_TRACE(bad.toString().toStdString());
            const QStringList texts = save(seq, bad, u"int%1%2"_s.arg(++n).arg(ext));
            EXPECT_TRUE(texts.join(u'|').contains(u"2,147,483,647까지"_s)) << texts.join(u'|').toStdString();
            EXPECT_EQ(rowCount(u"SELECT * FROM TF_INOUT"_s), 0);
        }
    }
}

} // namespace
