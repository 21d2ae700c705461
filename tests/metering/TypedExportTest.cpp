// Every export of the metering screens, in one table: the written workbook read back cell by
// cell with its types. Figures are numbers and dates are dates, whatever their size ("700" and
// "1,235,667" of one column alike), codes and names stay texts, and a sum over a figure column
// is the total the screen shows.
#include "MeterRows.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "metering/FEG1021.h"
#include "metering/PointTables.h"
#include "platform/Excel.h"
#include "platform/Shell.h"
#include "support/ScreenTesting.h"
#include "support/TemplateStoreStandIn.h"
#include "support/XlsxLook.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLabel>
#include <QRegularExpression>
#include <functional>
#include <pugixml.hpp>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using TestSupport::FilledBook;
using TestSupport::TypedCell;
using TestSupport::figureIn;
using TestSupport::looksTyped;

namespace {

class TypedExports : public MeterFixture {
protected:
    void SetUp() override {
        MeterFixture::SetUp();
        ASSERT_TRUE(TestSupport::standInFormTemplate(programDir()));
        //      day                   seq code           time          today    usage
        reading(QDate(2026, 1, 5), 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"1235667"_s);
        reading(QDate(2026, 1, 5), 2, u"ELCB001"_s, u"10:00"_s, u"0"_s, u"700"_s, u"B"_s);
        reading(QDate(2026, 2, 6), 1, u"GASA0011"_s, u"09:00"_s, u"0"_s, u"12"_s);
        hours(QDate(2026, 1, 5), 1, u"AHU-1"_s, u"09:00"_s, u"1500"_s);
        hours(QDate(2026, 1, 5), 2, u"AHU-10"_s, u"10:00"_s, u"7"_s);
    }
    void TearDown() override {
        TestSupport::storedTemplate().clear();
        Screens::closeAll();
        MeterFixture::TearDown();
    }
    static void dates(QWidget* s, const char* from, const char* to) {
        child<MaskEdit>(s, QString::fromLatin1(from))->setMaskText(u"2026-01-01"_s);
        child<MaskEdit>(s, QString::fromLatin1(to))->setMaskText(u"2026-12-31"_s);
    }
};

} // namespace

TEST_F(TypedExports, EveryExportOfTheScreensWritesTypedCellsThatSumToTheScreensTotal) {
    struct Case {
        QString screen;
        std::function<void(QWidget*)> query;
        QString excelButton;
        int firstRow, lastRow; // the exported rows
        QList<std::tuple<QString, QString, QString>> cells; // cell, type, value
        QString sumColumn;     // figures of the listed rows ...
        int sumFirst, sumLast;
        std::function<double(QWidget*)> total; // ... add up to the screen's total
    };
    auto pointTable = [](QWidget* s) {
        dates(s, "ME_MT_DATE1", "ME_MT_DATE2");
        click(s, u"btnOk"_s);
    };
    auto gridTotal = [](QWidget* s) {
        const StatGrid* g = s->findChild<StatGrid*>();
        return figureIn(g->cell(g->columnCount() - 1, 1));
    };
    const QList<Case> cases{
        {u"TFEG1021_F"_s,
         [](QWidget* s) {
             dates(s, "ME_QMT_DATE1", "ME_QMT_DATE2");
             click(s, u"btnOk"_s);
         },
         u"BTN_Excel"_s, 5, 7,
         {{u"A5"_s, u"date"_s, u"2026-01-05"_s},
          {u"C5"_s, u"text"_s, u"ELCB001"_s},
          {u"I5"_s, u"number"_s, u"700"_s},
          {u"I6"_s, u"number"_s, u"1235667"_s},
          {u"A7"_s, u"date"_s, u"2026-02-06"_s}},
         u"I"_s, 5, 7,
         [](QWidget* s) { return figureIn(child<QLabel>(s, u"ST_EPM_QTY_TOTAL"_s)->text()); }},
        {u"TFEG1031_F"_s, pointTable, u"Btn_Excel"_s, 5, 8,
         {{u"A5"_s, u"text"_s, u"합계"_s},
          {u"A6"_s, u"text"_s, u"ELCB001"_s},
          {u"D6"_s, u"number"_s, u"700"_s},
          {u"D7"_s, u"number"_s, u"1235667"_s},
          {u"E8"_s, u"number"_s, u"12"_s},
          {u"P5"_s, u"number"_s, u"1236379"_s}},
         u"P"_s, 6, 8, gridTotal},
        {u"TEOP1036_F"_s, pointTable, u"Btn_Excel"_s, 5, 7,
         {{u"A6"_s, u"text"_s, u"AHU-1"_s}, {u"M6"_s, u"number"_s, u"1500"_s}, {u"AB5"_s, u"number"_s, u"1507"_s}},
         u"AB"_s, 6, 7, gridTotal},
        // The daily form: two days share a cell, the odd last day and the total stand alone.
        {u"TFEG1034_F"_s, pointTable, u"Btn_Excel"_s, 5, 8,
         {{u"A6"_s, u"text"_s, u"ELCB001"_s}, {u"H6"_s, u"text"_s, u"700\n0"_s}, {u"T7"_s, u"number"_s, u"1235667"_s}},
         u"T"_s, 6, 8, gridTotal},
    };
    for (const Case& c : cases) {
        const std::string what = c.screen.toStdString();
        QWidget* s = Screens::showOrCreate(c.screen);
        ASSERT_NE(s, nullptr) << what;
        c.query(s);
        const qsizetype before = shell().calls.size();
        click(s, c.excelButton);
        ASSERT_GT(shell().calls.size(), before) << what << dialogs().texts().join(u'|').toStdString();
        const FilledBook book(shell().calls.last().target);
        for (const auto& [cell, type, value] : c.cells) {
            const TypedCell t = book.typed(cell);
            EXPECT_EQ(QStringList({t.type, t.value}), QStringList({type, value})) << what << " " << cell.toStdString();
        }
        // No figure and no date of the rows is left a text.
        for (int r = c.firstRow; r <= c.lastRow; ++r)
            for (int col = 1; col <= 40; ++col) {
                const TypedCell t = book.typed(Excel::cellName(r, col));
                EXPECT_FALSE(t.type == u"text"_s && looksTyped(t.value))
                    << what << " " << Excel::cellName(r, col).toStdString() << " " << t.value.toStdString();
                if (t.type == u"number"_s) {
                    EXPECT_TRUE(t.format == u"#,##0"_s || t.format == u"0"_s)
                        << what << " " << Excel::cellName(r, col).toStdString() << " " << t.format.toStdString();
                }
            }
        double sum = 0;
        for (const TypedCell& t : book.column(c.sumColumn, c.sumFirst, c.sumLast)) {
            EXPECT_EQ(t.type, u"number"_s) << what;
            sum += t.number;
        }
        EXPECT_EQ(sum, c.total(s)) << what;
        EXPECT_GT(sum, 0) << what;
        Screens::closeAll();
    }
}

// The same workbook as a spreadsheet program reads it: Calc takes the figures as numbers (shown
// grouped as on the screen) and their sum is the total row's.
TEST_F(TypedExports, CalcReadsTheFiguresAsNumbers) {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QWidget* s = Screens::showOrCreate(u"TFEG1031_F"_s);
    dates(s, "ME_MT_DATE1", "ME_MT_DATE2");
    click(s, u"btnOk"_s);
    click(s, u"Btn_Excel"_s);
    ASSERT_FALSE(shell().calls.isEmpty());
    const QString written = shell().calls.last().target;
    const QString out = programDir() + u"/calc"_s;
    ASSERT_EQ(Shell::DesktopShell().startAndWait(soffice,
                                                 {u"-env:UserInstallation=file://"_s + programDir() + u"/lo"_s,
                                                  u"--headless"_s, u"--convert-to"_s, u"fods"_s, u"--outdir"_s, out,
                                                  written},
                                                 programDir()),
              0);
    QFile flat(out + u"/"_s + QFileInfo(written).completeBaseName() + u".fods"_s);
    ASSERT_TRUE(flat.open(QIODevice::ReadOnly));
    const QByteArray bytes = flat.readAll();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
    // The first sheet's cells as (type, value, shown text) by row and column, repeats spread.
    QMap<std::pair<int, int>, QStringList> cells;
    const pugi::xml_node table = doc.select_node("//table:table").node();
    int row = 0;
    // Rows in order, the print title rows (held apart in a header group) among them.
    for (const pugi::xpath_node& at : table.select_nodes(".//table:table-row")) {
        const pugi::xml_node r = at.node();
        const int rows = std::max(1, r.attribute("table:number-rows-repeated").as_int(1));
        if (rows > 100)
            break;
        for (int k = 0; k < rows; ++k) {
            ++row;
            int col = 0;
            for (pugi::xml_node c : r.children()) {
                const int repeat = std::max(1, c.attribute("table:number-columns-repeated").as_int(1));
                for (int j = 0; j < std::min(repeat, 64); ++j)
                    cells[{row, ++col}] = {QString::fromUtf8(c.attribute("office:value-type").value()),
                                           QString::fromUtf8(c.attribute("office:value").value()),
                                           QString::fromUtf8(c.child("text:p").text().get())};
            }
        }
    }
    // P: the total column; rows 6 to 8 the points, row 5 their total.
    EXPECT_EQ(cells.value({7, 4}), (QStringList{u"float"_s, u"1235667"_s, u"1,235,667"_s}));
    EXPECT_EQ(cells.value({6, 4}), (QStringList{u"float"_s, u"700"_s, u"700"_s}));
    EXPECT_EQ(cells.value({6, 1}).value(0), u"string"_s);
    double sum = 0;
    for (int r = 6; r <= 8; ++r) {
        EXPECT_EQ(cells.value({r, 16}).value(0), u"float"_s) << r;
        sum += cells.value({r, 16}).value(1).toDouble();
    }
    EXPECT_EQ(sum, cells.value({5, 16}).value(1).toDouble());
    EXPECT_EQ(sum, 1236379);
}
