// The "조회" and "인쇄" tabs of reception and inspection plans: filters, sort, the Excel list
// and the list report.
#include "EntryTesting.h"
#include "common/output/ListOutput.h"
#include "platform/Excel.h"
#include "platform/XlsxPackage.h"
#include "support/ScreenTesting.h"

#include <QDir>
#include <QRegularExpression>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

const QDate Mar4(2026, 3, 4);
const QDate Mar5(2026, 3, 5);

// Orders of two days: 3-04 #1 and #2, 3-05 #1 to #3; one of 3-05 is complete, one of 3-04
// waits for a reason no master holds and so is listed nowhere.
class EntryLists : public EntryScreen {
protected:
    void SetUp() override {
        EntryScreen::SetUp();
        order(Mar4, 1, u"RPI-1"_s, u"MECH"_s, u"민원접수"_s);
        order(Mar4, 2, u"RPI-2"_s, u"MECH-2"_s, u"작업지시"_s, u"DLY-9"_s);
        order(Mar5, 1, u"RPI-2"_s, u"ELEC"_s, u"작업지시"_s);
        order(Mar5, 2, u"RPI-1"_s, u"MECH"_s, u"민원접수"_s, u"0"_s, u"완료"_s);
        order(Mar5, 3, u"RPI-2"_s, u"MECH-2"_s, u"점검관리"_s);
        open();
        for (const char* name : {"ME_QACCP_DATE1", "ME_PACCP_DATE1"})
            mask(name)->setMaskText(u"2026-03-01"_s);
        for (const char* name : {"ME_QACCP_DATE2", "ME_PACCP_DATE2"})
            mask(name)->setMaskText(u"2026-03-31"_s);
    }
    void order(const QDate& day, int seq, const QString& rpi, const QString& equipment, const QString& category,
               const QString& dly = u"DLY-0"_s, const QString& state = u"미처리"_s) {
        addOrder(day, seq, rpi, dly, state);
        exec(u"UPDATE TF_WK_INOUT SET FEQ_CODE = ?, CHK = ?, ACCP_NM = ?, ACCP_MEMO = ? "
             "WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s,
             {equipment, u"주기"_s + QString::number(seq), category,
              u"내용"_s + QString::number(day.day()) + u"-"_s + QString::number(seq), day, seq});
    }
    // "day-seq" of the query grid's filled rows.
    QStringList gridRows() {
        const QAbstractItemModel* g = w<QTableView>("StringGrid1")->model();
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            if (const QString day = g->index(r, 0).data().toString(); !day.isEmpty())
                out << day.right(2) + u"-"_s + g->index(r, 1).data().toString();
        return out;
    }
};

TEST_P(EntryLists, QueryFiltersAndBothSortDirections) {
    struct Case {
        const char* what;
        QString equipment, department, category;
        int sortItem = 0, sortType = 0;
        QStringList rows;
    };
    QList<Case> cases{
        {"the period, by date", {}, {}, {}, 0, 0, {u"04-1"_s, u"05-1"_s, u"05-2"_s, u"05-3"_s}},
        // Descending by date keeps the days in order, the numbers within a day go down.
        {"descending by date", {}, {}, {}, 0, 1, {u"04-1"_s, u"05-3"_s, u"05-2"_s, u"05-1"_s}},
        {"department anywhere", {}, u"RPI-"_s, {}, 0, 0, {u"04-1"_s, u"05-1"_s, u"05-2"_s, u"05-3"_s}},
        {"department and category", {}, u"2"_s, u"작업"_s, 0, 0, {u"05-1"_s}},
        {"a quote is a value", {}, u"O'NEIL"_s, {}, 0, 0, {}},
    };
    if (c().equipment)
        cases << Case{"equipment matches exactly", u"MECH"_s, {}, {}, 0, 0, {u"04-1"_s, u"05-2"_s}};
    for (const Case& k : cases) {
        if (c().equipment)
            combo("CB_QFEQ_CODE")->setEditText(k.equipment);
        w("ED_QRPI_CODE")->setText(k.department);
        combo("CB_QACCP_NM")->setEditText(k.category);
        setRadio(s, u"RG_SORTITEM"_s, k.sortItem);
        setRadio(s, u"RG_SORTTYPE"_s, k.sortType);
        click(s, u"btnOk"_s);
        EXPECT_EQ(gridRows(), k.rows) << k.what;
        EXPECT_EQ(w<QLabel>("Lb_JoKunSu")->text(), Look::CountText(k.rows.size())) << k.what;
    }
    EXPECT_TRUE(dialogs().messages().isEmpty());

    // By the department code, both ways (the department's name is in the grid).
    const QAbstractItemModel* grid = w<QTableView>("StringGrid1")->model();
    int nameAt = 0;
    while (grid->headerData(nameAt, Qt::Horizontal).toString() != c().word + u"부서"_s)
        ++nameAt;
    w("ED_QRPI_CODE")->clear();
    combo("CB_QACCP_NM")->setEditText({});
    if (c().equipment)
        combo("CB_QFEQ_CODE")->setEditText({});
    setRadio(s, u"RG_SORTITEM"_s, c().codeSort);
    for (int type : {0, 1}) {
        setRadio(s, u"RG_SORTTYPE"_s, type);
        click(s, u"btnOk"_s);
        QStringList names;
        for (int r = 0; r < grid->rowCount(); ++r)
            names << grid->index(r, nameAt).data().toString();
        const QStringList one{u"시설팀"_s, u"시설팀"_s}, two{u"관리팀"_s, u"관리팀"_s};
        EXPECT_EQ(names, type == 0 ? one + two : two + one) << type;
    }
    // The grid shows the screen's own columns: the extra input's column fifth or third.
    const int extraAt = c().equipment ? 2 : 4;
    EXPECT_EQ(grid->headerData(extraAt, Qt::Horizontal).toString(), c().equipment ? u"장비코드"_s : u"점검주기"_s);
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), c().word + u"일자"_s);
}

// Filters typed past their column (the department code takes 30 keys for a 20-character column,
// the category's "%" around it pass the column too): the list holds what matches, no box.
TEST_P(EntryLists, FiltersTypedPastTheirColumnListWhatMatches) {
    struct Case {
        const char* what;
        const char* edit;
        QString typed;
        QStringList rows;
    };
    const QList<Case> cases{
        {"a department code no row holds", "ED_QRPI_CODE", u"RPI-1"_s + QString(25, u'X'), {}},
        {"a department pattern with wildcards", "ED_QRPI_CODE", u"R"_s + QString(28, u'%') + u"1"_s,
         {u"04-1"_s, u"05-2"_s}},
        {"a category filling its edit", "CB_QACCP_NM", u"작업지시"_s.repeated(5), {}},
        {"a category pattern filling its edit", "CB_QACCP_NM", QString(18, u'%') + u"지시"_s, {u"05-1"_s}},
    };
    for (const Case& k : cases) {
        if (qstrcmp(k.edit, "CB_QACCP_NM") == 0 && c().refuseQueryCategory)
            continue; // this screen's query category takes no typing
        SCOPED_TRACE(k.what);
        w("ED_QRPI_CODE")->clear();
        combo("CB_QACCP_NM")->setEditText({});
        QLineEdit* e = qstrcmp(k.edit, "CB_QACCP_NM") == 0 ? combo(k.edit)->lineEdit() : w(k.edit);
        e->setFocus();
        typeText(e, k.typed);
        EXPECT_EQ(e->text(), k.typed); // within the typing limit
        dialogs().clear();
        click(s, u"btnOk"_s);
        EXPECT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
        EXPECT_EQ(gridRows(), k.rows);
        EXPECT_EQ(w<QLabel>("Lb_JoKunSu")->text(), Look::CountText(k.rows.size()));
    }
}

TEST_P(EntryLists, EmptyQueryKeepsTheGridRowsEmptiedAndBadDatesAreRefused) {
    click(s, u"btnOk"_s);
    const QAbstractItemModel* grid = w<QTableView>("StringGrid1")->model();
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_TRUE(w<QToolButton>("Btn_Excel")->isEnabled());
    combo("CB_QACCP_NM")->setEditText(u"없는구분"_s);
    click(s, u"btnOk"_s);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_TRUE(gridRows().isEmpty());
    EXPECT_FALSE(w<QToolButton>("Btn_Excel")->isEnabled()); // nothing new to export

    // A date that is no day: the query tab names the screen's work, the print tab the reception's.
    mask("ME_QACCP_DATE2")->setMaskText(u"2026-13-01"_s);
    click(s, u"btnOk"_s);
    mask("ME_PACCP_DATE1")->setMaskText(u"2026-02-30"_s);
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, programDir() + u"/x.pdf"_s));
    EXPECT_EQ(dialogs().texts(),
              (QStringList{u"작업"_s + c().word + u" 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s,
                           u"작업접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s}));
    EXPECT_EQ(w<QLabel>("Lb_JoKunSu")->text(), u" 총 [0] 건."_s);
}

TEST_P(EntryLists, ExcelListReadBack) {
    w("ED_QRPI_CODE")->setText(u"RPI-2"_s);
    combo("CB_QACCP_NM")->setEditText(u"작업"_s);
    click(s, u"btnOk"_s);
    click(s, u"Btn_Excel"_s);
    EXPECT_FALSE(w<QToolButton>("Btn_Excel")->isEnabled());
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << dialogs().texts().join(u"|"_s).toStdString();
    const QString path = programDir() + u"/ZkExcel/"_s + files.first();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(path, &sheet));
    EXPECT_EQ(sheet.text(1, 1), c().excelTitle);
    for (const auto& [row, col, text] : c().sheetCells)
        EXPECT_EQ(sheet.text(row, col), text) << row << "," << col;
    EXPECT_EQ(sheet.text(4, 1), c().word + u"일자"_s);
    EXPECT_EQ(sheet.text(4, 12), u"변경자ID"_s);
    EXPECT_EQ(sheet.text(5, 1), u"2026-03-05"_s);
    EXPECT_EQ(sheet.text(5, 2), u"1"_s);
    EXPECT_EQ(sheet.text(5, 9), u"내용5-1"_s);
    EXPECT_EQ(sheet.text(5, c().equipment ? 3 : 5), c().equipment ? u"ELEC"_s : u"주기1"_s);
    EXPECT_EQ(sheet.text(6, 1), QString());

    // The page as the file holds it: landscape, the zoom, and the fixed column widths.
    XlsxPackage package;
    ASSERT_TRUE(package.open(path, false));
    const QString xml = QString::fromUtf8(package.read(u"xl/worksheets/sheet1.xml"_s));
    const auto setup = QRegularExpression(u"<pageSetup[^>]*>"_s).match(xml).captured();
    EXPECT_TRUE(setup.contains(u"orientation=\"landscape\""_s)) << setup.toStdString();
    EXPECT_TRUE(setup.contains(u"scale=\"%1\""_s.arg(c().zoom))) << setup.toStdString();
    for (const auto& [col, width] : c().widths) {
        const auto m = QRegularExpression(u"<col min=\"%1\" max=\"%1\" width=\"([0-9.]+)\""_s.arg(col)).match(xml);
        ASSERT_TRUE(m.hasMatch()) << col;
        EXPECT_NEAR(m.captured(1).toDouble(), width, 0.75) << col; // the file adds Excel's cell padding
    }
}

TEST_P(EntryLists, ReportCountsTheStatesAndPrintsOnlyTheGivenConditions) {
    const QString pdf = programDir() + u"/list.pdf"_s;
    w("ED_PRPI_CODE")->setText(u"RPI-"_s); // no department of that code: no label, still a filter
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(s->dayRows()->rowCount(), 4); // the day list holds the printed selection
    const QString text = pdfWords(pdf);
    for (const QString& word : {c().reportTitle, c().printDateLabel + u"2026-03-01부터2026-03-31까지"_s, u"전체합계"_s,
                                u"접수건수:4건"_s, u"처리건수:1건"_s, u"미처리건수:3건"_s, u"내용4-1"_s, u"내용5-3"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString();
    for (const QString& absent : {c().word + u"부서:"_s, c().word + u"구분:"_s, u"장비코드:"_s, u"내용4-2"_s})
        EXPECT_FALSE(text.contains(absent)) << absent.toStdString();
    // The inspection list has no state column; the counts stay.
    EXPECT_EQ(text.contains(u"처리구분"_s), c().equipment);
    EXPECT_EQ(text.contains(u"주기3"_s), !c().equipment);

    if (c().equipment)
        combo("CB_PFEQ_CODE")->setEditText(u"ELEC"_s);
    w("ED_PRPI_CODE")->setText(u"RPI-2"_s);
    combo("CB_PACCP_NM")->setEditText(u"작업"_s);
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    const QString one = pdfWords(pdf);
    QStringList given{c().word + u"부서:관리팀"_s, c().word + u"구분:작업"_s, u"접수건수:1건"_s, u"처리건수:0건"_s,
                      u"내용5-1"_s};
    if (c().equipment)
        given << u"장비코드:ELEC"_s;
    for (const QString& word : given)
        EXPECT_TRUE(one.contains(word)) << word.toStdString();

    // Nothing to print: no report, no box.
    combo("CB_PACCP_NM")->setEditText(u"없는구분"_s);
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, pdf));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, EntryLists, ::testing::ValuesIn(entryCases()),
                         [](const ::testing::TestParamInfo<EntryCase>& p) { return p.param.screen.toStdString(); });

} // namespace
