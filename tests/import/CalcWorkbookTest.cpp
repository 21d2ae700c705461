// Workbooks as LibreOffice Calc writes them (tests/import/fixtures: the .fods each was made from,
// its .xlsx and .xls, and a .csv of what Calc shows in every cell), and as script libraries write
// them (scripted.py): each member stores exactly what Calc shows, from either format.
#include "UploadFixture.h"
#include "core/DM.h"
#include "import/AddressUploads.h"
#include "import/EquipmentUploads.h"
#include "import/MaterialUploads.h"
#include "import/ScheduledUploadDecl.h"
#include "import/ScheduledUploader.h"
#include "platform/SettingsFile.h"
#include "platform/StrictReading.h"

#include <QFile>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The rows of a .csv as Calc writes it: commas, quotes doubled, line breaks inside quotes.
QList<QStringList> readCsv(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += c, ++i;
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !row.isEmpty())
        rows << (row << cell);
    return rows;
}

// A number as a plain decimal text, for comparing a stored value with a shown one.
QString plain(const QString& text, int decimals, bool round) {
    return Strict::readNumber(text.isEmpty() ? u"0"_s : text, {20, decimals, round}).text;
}

struct Member {
    QString fixture;
    QString screen;          // class name
    QList<int> key = {0};    // grid columns that find a stored row
    QList<int> derived = {}; // grid columns the screen fills itself
};

class CalcWorkbook : public UploadFixture {
protected:
    // Imports and saves the workbook, then compares every stored row with what Calc shows.
    void expectStoredAsShown(const Member& m, const QString& file) {
        SCOPED_TRACE(file.toStdString());
        auto* s = qobject_cast<UploaderScreen*>(Screens::showOrCreate(m.screen));
        ASSERT_TRUE(s);
        const Upload::UploaderDecl& decl = s->decl();
        exec(u"DELETE FROM "_s + decl.table);
        if (auto* scheduled = qobject_cast<ScheduledUploader*>(s)) {
            scheduled->manual->setChecked(true);
            dialogs().fileAnswers.enqueue(fixture(file));
            dialogs().answers.enqueue(Dialogs::Ok);
            dialogs().answers.enqueue(Dialogs::Yes);
            dialogs().answers.enqueue(Dialogs::Ok);
            scheduled->BtnExcelClick();
        } else {
            ASSERT_TRUE(s->ImportSheetToGrid(fixture(file))) << dialogs().texts().join(u'|').toStdString();
            ASSERT_TRUE(s->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
        }
        const QList<QStringList> shown = readCsv(fixture(m.fixture + u".csv"_s));
        ASSERT_GT(shown.size(), 1);
        EXPECT_EQ(rowCount(u"SELECT * FROM "_s + decl.table), shown.size() - 1)
            << dialogs().texts().join(u'|').toStdString();
        for (int r = 1; r < shown.size(); ++r) {
            const QStringList& cells = shown.at(r);
            QStringList where;
            QVariantList binds;
            for (int k : m.key) {
                const Upload::Column& col = decl.columns.at(k);
                where << col.field + u" = ?"_s;
                if (col.kind == Upload::Kind::Date)
                    binds << Strict::readDate(cells.value(k), nullptr, Strict::DateForm::Sheet);
                else
                    binds << cells.value(k);
            }
            QStringList fields;
            QList<int> compared;
            for (int c = 0; c < decl.columns.size(); ++c) {
                const Upload::Column& col = decl.columns.at(c);
                if (col.field.isEmpty() || m.derived.contains(c) || col.kind == Upload::Kind::ChangeTime ||
                    col.kind == Upload::Kind::Operator)
                    continue;
                fields << col.field;
                compared << c;
            }
            QSqlQuery q = DM->newQuery();
            ASSERT_TRUE(DM->OpenQuery(q, u"SELECT "_s + fields.join(u", "_s) + u" FROM "_s + decl.table +
                                             u" WHERE "_s + where.join(u" AND "_s),
                                      binds));
            ASSERT_TRUE(q.next()) << "sheet row " << r + 1;
            for (int i = 0; i < compared.size(); ++i) {
                const int c = compared.at(i);
                const Upload::Column& col = decl.columns.at(c);
                const QString want = cells.value(c).trimmed();
                const QVariant got = q.value(i);
                SCOPED_TRACE(u"row %1 %2"_s.arg(r + 1).arg(col.field).toStdString());
                switch (col.kind) {
                case Upload::Kind::Whole:
                    EXPECT_EQ(plain(got.toString(), 6, true), plain(want, 0, false));
                    break;
                case Upload::Kind::Decimal:
                    EXPECT_EQ(plain(got.toString(), 6, true), plain(want, col.scale, true));
                    break;
                case Upload::Kind::Date:
                    EXPECT_EQ(got.toDate(), Strict::readDate(want, nullptr, Strict::DateForm::Sheet));
                    break;
                default:
                    // Texts as Calc shows them, an empty one as the empty text, never NULL.
                    EXPECT_FALSE(got.isNull());
                    EXPECT_EQ(got.toString(), want);
                }
            }
        }
        Screens::closeAll();
    }
};

TEST_F(CalcWorkbook, EveryMemberStoresWhatCalcShowsFromBothFormats) {
    SettingsFile::writeLine(ScheduledUploads::operatingHours().dailyFile(), u"23:50:00"_s);
    SettingsFile::writeLine(ScheduledUploads::energy().dailyFile(), u"23:50:00"_s);
    const QList<Member> members{
        {u"items"_s, u"TRsuItem_F"_s},
        {u"prices"_s, u"TPrice_F"_s},
        {u"movements"_s, u"TRsuInt_F"_s},
        {u"stock"_s, u"TStock_F"_s},
        {u"equipment"_s, u"TEqmStd_F"_s},
        {u"history"_s, u"TEquip_Up_F"_s},
        {u"workorders"_s, u"TWork_Up_F"_s},
        {u"postcodes"_s, u"TPosZip_F"_s},
        {u"roadnames"_s, u"TDoroMnu_F"_s},
        // The energy screen numbers the rows and derives the department, the date parts and the
        // kind; the operating-hours screen also writes its own time.
        {u"energy"_s, u"TEneryUp_F"_s, {0, 2}, {1, 3, 11, 12, 13, 14, 16}},
        {u"hours"_s, u"THroper_F"_s, {0, 2}, {1, 7, 8, 9, 10, 11, 12}},
        // Numbers in text columns through their number formats, truth values, empty cells.
        {u"kinds"_s, u"TRsuItem_F"_s},
        {u"kinds-1904"_s, u"THroper_F"_s, {0, 2}, {1, 7, 8, 9, 10, 11, 12}},
    };
    for (const Member& m : members)
        for (const QString& ext : {u".xlsx"_s, u".xls"_s})
            expectStoredAsShown(m, m.fixture + ext);
    ScheduledUploads::destroyAll();
}

// Workbooks script libraries wrote (python3-openpyxl .xlsx, python3-xlwt .xls; scripted.py made
// them): numbers in text columns through fraction and exponent formats; and formulas, once a
// spreadsheet program has computed and saved them, as their results (an empty text as itself).
TEST_F(CalcWorkbook, ScriptWrittenWorkbooksStoreWhatCalcShows) {
    for (const Member& m : {Member{u"numberformats"_s, u"TRsuItem_F"_s}, Member{u"formulas-saved"_s, u"TRsuItem_F"_s}})
        for (const QString& ext : {u".xlsx"_s, u".xls"_s})
            expectStoredAsShown(m, m.fixture + ext);
}

// Every item appears in one of the item register's two lists: an empty 사용 cell is stored as the
// empty text, which the list of items in use takes.
TEST_F(CalcWorkbook, AnItemWithAnEmptyUseCellIsListedAsInUse) {
    for (const QString& file : {u"items.xlsx"_s, u"items.xls"_s}) {
        exec(u"DELETE FROM TF_RSU_ITEM"_s);
        auto* s = open<TRsuItem_F>();
        ASSERT_TRUE(s->ImportSheetToGrid(fixture(file)));
        ASSERT_TRUE(s->SaveGridRows());
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM WHERE EPM_YES <> 'N'"_s), 2) << file.toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM WHERE EPM_YES = 'N'"_s), 1) << file.toStdString();
        Screens::closeAll();
    }
}

// An item without a supplier is stored as the item register stores it: with the empty code.
TEST_F(CalcWorkbook, AnItemWithoutASupplierIsStoredAsTheItemRegisterStoresIt) {
    for (const QString& file : {u"items-required-empty.xlsx"_s, u"items-required-empty.xls"_s}) {
        exec(u"DELETE FROM TF_RSU_ITEM"_s);
        dialogs().clear();
        auto* s = open<TRsuItem_F>();
        ASSERT_TRUE(s->ImportSheetToGrid(fixture(file)));
        EXPECT_TRUE(s->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(scalar(u"SELECT CUST_CD FROM TF_RSU_ITEM WHERE ITEM_CD = 'E-2'"_s), QVariant(u""_s))
            << file.toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 2) << file.toStdString();
        Screens::closeAll();
    }
}

} // namespace
