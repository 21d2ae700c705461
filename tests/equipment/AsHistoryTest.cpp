/*
 * Tests the list of A/S jobs on TFEM5034_F with its total amount, its Excel export and its PDF
 * print. The screen has two sets of conditions: those of the query tab, which btnOk2 reads, and
 * those of the print tab, which the query fills in and a test may then change. The print finds its
 * rows by its own conditions but repeats the amount of the last query, so btnOk2 has to be pressed
 * before printing.
 */
#include "AsStatsRows.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "equipment/FEM5034.h"
#include "platform/Excel.h"
#include "support/XlsxLook.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace StatTesting;

namespace {

class AsHistory : public AsStatsFixture {
protected:
    TFEM5034_F* screen(const QString& from, const QString& to) {
        auto* s = open<TFEM5034_F>();
        child<MaskEdit>(s, u"ME_AS_DATE1"_s)->setMaskText(from);
        child<MaskEdit>(s, u"ME_AS_DATE2"_s)->setMaskText(to);
        return s;
    }
    // prefix picks the tab: Q for the query, P for the print. The name box is spelled Ed_ on one
    // tab and ED_ on the other, so its name is written out in full, while the other two are put
    // together, for example ED_PJOB_TY.
    static void filters(const QWidget* s, const QString& name, const QString& kind, const QString& job,
                        const char* prefix = "Q") {
        const QString p = QString::fromLatin1(prefix);
        child<QComboBox>(s, (p == u"Q"_s ? u"Ed_QFEQ_NM"_s : u"ED_PFEQ_NM"_s))->setEditText(name);
        child<QComboBox>(s, u"ED_"_s + p + u"FEQ_DV"_s)->setEditText(kind);
        child<QComboBox>(s, u"ED_"_s + p + u"JOB_TY"_s)->setEditText(job);
    }
    // Column c of every grid row from row 1.
    static QStringList column(const StatGrid* g, int c) {
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r)
            out << g->cell(c, r);
        return out;
    }
};

TEST_F(AsHistory, RowsOfEveryStateWithTheirTotal) {
    auto* s = screen(u"2024-01-01"_s, u"2024-12-31"_s);
    StatGrid* g = s->grid();
    EXPECT_EQ(row(g, 0), (QStringList{u"AS일자"_s, u"기기명"_s, u"장비분류"_s, u"설치장소"_s, u"공종명"_s, u"AS내역"_s,
                                      u"AS금액"_s, u"작성일시"_s, u"작성자ID"_s, u"비고"_s}));
    EXPECT_EQ(g->cell(0, 1), u"합계"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());
    EXPECT_EQ(child<QComboBox>(s, u"ED_QJOB_TY"_s)->count(), 5);
    EXPECT_EQ(child<QComboBox>(s, u"ED_PFEQ_NM"_s)->count(), 4);

    // dates and names are the expected grid columns 0 and 1. item sorts by date (0) or by name
    // (1), and type 1 turns the order round.
    struct Case {
        QString name, kind, job;
        int item, type;
        QStringList dates, names;
        QString total;
    };
    // In the first case 냉각탑 brings 16,000, 보일러 2,500 and the other jobs 2,000, which makes 20,500.
    // Rounding after the addition would give 20,501, since 15000.50 + 2500.50 is 17501.
    const QList<Case> cases{
        // Pending rows too. Amounts are summed whole, each rounded with halves to the even number
        // (15000.50 -> 15000, 2500.50 -> 2500).
        {{}, {}, {}, 0, 0,
         {u"2024-03-01"_s, u"2024-03-02"_s, u"2024-03-03"_s, u"2024-03-04"_s, u"2024-05-11"_s, u"2024-06-01"_s,
          u"2024-12-20"_s},
         {u"냉각탑"_s, u"냉각탑"_s, u"냉동기"_s, u"냉동기"_s, u"펌프"_s, u"보일러"_s, u"냉각탑"_s}, u"20,500 원"_s},
        {u"냉각탑"_s, {}, {}, 0, 1, {u"2024-12-20"_s, u"2024-03-02"_s, u"2024-03-01"_s},
         {u"냉각탑"_s, u"냉각탑"_s, u"냉각탑"_s}, u"16,000 원"_s},
        {{}, u"열원"_s, {}, 0, 0, {u"2024-06-01"_s}, {u"보일러"_s}, u"2,500 원"_s},
        {{}, {}, u"기계"_s, 1, 1, {u"2024-03-04"_s, u"2024-03-01"_s, u"2024-03-02"_s},
         {u"냉동기"_s, u"냉각탑"_s, u"냉각탑"_s}, u"16,000 원"_s},
    };
    for (const Case& c : cases) {
        filters(s, c.name, c.kind, c.job);
        setRadio(s, u"SORT_QITEM"_s, c.item);
        setRadio(s, u"SORT_QTYPE"_s, c.type);
        const quint64 before = DM->statementCount();
        click(s, u"btnOk2"_s);
        // One statement serves both the rows and the total, so the total costs no query of its
        // own.
        EXPECT_EQ(DM->statementCount() - before, 1u);
        // The sort column in order; rows that tie on it come in the database's order.
        const int sorted = c.item == 1 ? 1 : 0;
        EXPECT_EQ(column(g, sorted), sorted == 0 ? c.dates : c.names) << c.name.toStdString() << c.kind.toStdString();
        // The column that was not sorted on is compared in sorted copies. In the last case two 냉각탑
        // rows tie on the name, so 2024-03-01 and 2024-03-02 may come either way round.
        QStringList other = column(g, 1 - sorted), expected = sorted == 0 ? c.names : c.dates;
        other.sort();
        expected.sort();
        EXPECT_EQ(other, expected);
        EXPECT_EQ(s->total()->text(), c.total);
        EXPECT_TRUE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());
    }
    // A row in full: the amount shown rounds its half away from zero.
    filters(s, {}, {}, {});
    setRadio(s, u"SORT_QITEM"_s, 0);
    setRadio(s, u"SORT_QTYPE"_s, 0);
    click(s, u"btnOk2"_s);
    EXPECT_EQ(row(g, 1), (QStringList{u"2024-03-01"_s, u"냉각탑"_s, u"공조"_s, {}, u"기계"_s, u"벨트 교체"_s,
                                      u"15,001"_s, u"2024-03-01 10:00"_s, u"OPER1"_s, {}}));
    // The print tab takes the conditions over, all but the end date.
    EXPECT_EQ(child<MaskEdit>(s, u"ME_AS_PDATE1"_s)->maskText(), u"2024-01-01"_s);
    // The query ended on 2024-12-31, but the print's end date stays at the current day.
    EXPECT_EQ(child<MaskEdit>(s, u"ME_AS_PDATE2"_s)->maskText(), QDate::currentDate().toString(u"yyyy-MM-dd"_s));

    // No row (a quote searched as typed, an end before the start): the rows emptied, the total
    // and the Excel button as they were.
    const int shownRows = g->rowCount();
    // The grid held its titles and seven jobs, so the row count stays at 8 and column 1 reads as
    // seven blanks. The reversed period raises no box; it simply finds nothing.
    for (const auto& [name, from, to] : {std::tuple{u"O'BRIEN"_s, u"2024-01-01"_s, u"2024-12-31"_s},
                                         std::tuple{QString(), u"2024-12-31"_s, u"2024-01-01"_s}}) {
        filters(s, name, {}, {});
        child<MaskEdit>(s, u"ME_AS_DATE1"_s)->setMaskText(from);
        child<MaskEdit>(s, u"ME_AS_DATE2"_s)->setMaskText(to);
        click(s, u"btnOk2"_s);
        EXPECT_EQ(g->rowCount(), shownRows);
        EXPECT_EQ(column(g, 1), QStringList(shownRows - 1));
        EXPECT_EQ(s->total()->text(), u"20,500 원"_s);
        EXPECT_TRUE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());
    }
    EXPECT_TRUE(dialogs().messages().isEmpty());

    // A date that is no day: the box, nothing run.
    child<MaskEdit>(s, u"ME_AS_DATE1"_s)->setMaskText(u"2024-02-30"_s);
    const quint64 before = DM->statementCount();
    click(s, u"btnOk2"_s);
    EXPECT_EQ(DM->statementCount(), before);
    EXPECT_EQ(dialogs().texts(), QStringList{u"장비 AS일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s});
}

TEST_F(AsHistory, ExcelListWithItsHeadingsInRowSix) {
    auto* s = screen(u"2024-01-01"_s, u"2024-12-31"_s);
    // 공조 matches five of the seven jobs. They fill sheet rows 7 to 11 below the headings, which is
    // why row 12 is checked for being empty, and their amounts make 16,000 + 2,000 = 18,000.
    filters(s, {}, u"공조"_s, {});
    click(s, u"btnOk2"_s);
    click(s, u"Btn_Excel"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());
    Excel::SheetData sheet;
    ASSERT_EQ(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(sheet.text(1, 1), QString());
    EXPECT_EQ(sheet.text(2, 1), u"장비 AS이력 현황"_s);
    EXPECT_EQ(sheet.text(3, 1), u"조회기간: 2024-01-01 ~ 2024-12-31"_s);
    EXPECT_EQ(sheet.text(3, 7), u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(sheet.text(4, 1), u"기기명 : "_s);
    EXPECT_EQ(sheet.text(4, 4), u"장비분류 : 공조"_s);
    EXPECT_EQ(sheet.text(5, 1), u"AS금액 : 18,000 원"_s);
    EXPECT_EQ(sheet.text(6, 1), u"AS일자"_s);
    EXPECT_EQ(sheet.text(6, 10), u"비고"_s);
    EXPECT_EQ(sheet.text(7, 1), u"2024-03-01"_s);
    // The date and the amount typed, the amount as stored (15000.5) in the grid's "#,##0", which
    // shows it as the grid does (15,001).
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList({u"*.xlsx"_s}, QDir::Files, QDir::Name);
    // The saved file is opened a second time to see how its cells are typed. The folder list is
    // sorted by name, and the last name in it is taken.
    const TestSupport::FilledBook typed(programDir() + u"/ZkExcel/"_s + files.last());
    const TestSupport::TypedCell amount = typed.typed(u"G7"_s);
    EXPECT_EQ(QStringList({amount.type, amount.value, amount.format}), (QStringList{u"number"_s, u"15000.5"_s, u"#,##0"_s}));
    EXPECT_EQ(typed.typed(u"A7"_s).type, u"date"_s);
    EXPECT_EQ(typed.typed(u"B10"_s).type, u"text"_s);
    EXPECT_EQ(sheet.text(10, 2), u"냉동기"_s);
    EXPECT_EQ(sheet.text(11, 1), u"2024-12-20"_s);
    EXPECT_EQ(sheet.text(12, 1), QString());

    // Built in memory with a fixed date to reach the widths, the page setup and the borders.
    const Excel::Workbook book = ListWorkbook(s->excelSpec(), s->grid()->body(false).get(), QDate(2024, 5, 1));
    const Excel::Sheet& sh = book.sheets()[0];
    EXPECT_EQ(sh.columnWidth(2), 20);
    EXPECT_EQ(sh.columnWidth(6), 28);
    EXPECT_EQ(sh.columnWidth(10), 15);
    EXPECT_EQ(sh.page.firstTitleRow, 6);
    EXPECT_EQ(sh.page.zoom, 85);
    EXPECT_TRUE(sh.page.landscape);
    EXPECT_DOUBLE_EQ(sh.page.left, 35);
    EXPECT_EQ(sh.find(6, 1)->style.left, Excel::Border::Medium);
}

TEST_F(AsHistory, PrintWithThePrintTabsConditions) {
    auto* s = screen(u"2024-01-01"_s, u"2024-12-31"_s);
    // The query has to run before the print: it fills the print tab's conditions and sets the
    // amount that the print repeats in its heading.
    click(s, u"btnOk2"_s);
    const QString pdf = QDir(programDir()).filePath(u"history.pdf"_s);
    // Set after the query, which leaves this date at the current day. Ending in June drops the job
    // of 2024-12-20 from the print.
    child<MaskEdit>(s, u"ME_AS_PDATE2"_s)->setMaskText(u"2024-06-30"_s);
    filters(s, {}, {}, {}, "P");
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    QString text = pdfWords(pdf);
    // The text is compared without blanks, so the expected words run together. The two amounts
    // come from different sums: the heading repeats the query's 20,500, while the total line adds
    // unrounded amounts, 15000.50 + 2500.50 + 3000 = 20,501.
    for (const QString& word : {u"장비AS이력현황"_s, u"AS일자:2024-01-01부터2024-06-30까지"_s, u"AS금액:20,500원"_s,
                                u"작서자ID"_s, u"필터교체"_s, u"보일러"_s, u"합계금액"_s, u"20,501"_s,
                                u"PAGE=1"_s, u"(주)한국시설관리"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"2024-12-20"_s));

    // Blank print dates print every date without a date line; the amount stays the query's.
    for (const char* name : {"ME_AS_PDATE1", "ME_AS_PDATE2"})
        child<MaskEdit>(s, QString::fromLatin1(name))->setMaskText({});
    filters(s, u"냉각탑"_s, {}, {}, "P");
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    // 2023-03-05 lies before the query's period, so finding it shows that the print fetches its
    // own rows instead of taking those in the grid.
    for (const QString& word : {u"2023-03-05"_s, u"2024-12-20"_s, u"기기명:냉각탑"_s, u"AS금액:20,500원"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"AS일자:"_s));
    EXPECT_FALSE(text.contains(u"냉동기"_s));

    // A print date that is no day gets its box; no row prints nothing and says nothing.
    struct Case {
        QString to, name, box;
    };
    // Both cases return false and write no file. An empty box stands for no message at all.
    const QList<Case> cases{{u"2024-02-30"_s, {}, u"장비 AS 일자가 잘못되었습니다."_s}, {u"2024-12-31"_s, u"없는 장비"_s, {}}};
    for (const Case& c : cases) {
        // The prints above wrote to this same path, so the old file has to go first or the check
        // below would find it.
        QFile::remove(pdf);
        // The start date was blanked above and is put back, so that the end date alone decides the
        // first case.
        child<MaskEdit>(s, u"ME_AS_PDATE1"_s)->setMaskText(u"2024-01-01"_s);
        child<MaskEdit>(s, u"ME_AS_PDATE2"_s)->setMaskText(c.to);
        filters(s, c.name, {}, {}, "P");
        dialogs().clear();
        EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
        EXPECT_EQ(dialogs().texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

} // namespace
