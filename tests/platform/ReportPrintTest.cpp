// What the print dialog and the page set-up ask for reaches the paper: the page range, copies and
// order, and the sheet (paper, orientation, margins), from the preview and from a print of its
// own. The printer is a PDF file, read back with poppler's tools.
#include "platform/Dialogs.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "support/PrintedPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Report;

namespace {

class PrintedRows : public DataSource {
public:
    PrintedRows(int n, QString amount = u"1"_s) : m_n(n), m_amount(std::move(amount)) {}
    int rowCount() const override { return m_n; }
    QVariant value(int row, const QString& field) const override {
        return field == u"AMT"_s ? QVariant(m_amount) : QVariant(u"줄 %1"_s.arg(row + 1));
    }

private:
    int m_n;
    QString m_amount;
};

// A landscape list: a title, a line per row, a summed column, "PAGE = n" at the foot of each page.
Document listReport(const QString& sumFormat = u"#,##0.00"_s) {
    Document doc;
    doc.title = u"사용량 LIST"_s;
    doc.orientation = QPageLayout::Landscape;
    const qreal w = doc.contentWidth();
    doc.addBand(BandKind::Title, 14).label({0, 0, w, 12}, u"제목줄"_s, Qt::AlignLeft | Qt::AlignTop);
    doc.addBand(BandKind::Detail, 6).field({0, 0, w, 6}, u"LINE"_s);
    doc.bands.last().field({w - 60, 0, 60, 6}, u"AMT"_s, {}, Qt::AlignRight | Qt::AlignVCenter);
    Item& sum = doc.addBand(BandKind::Summary, 8).field({0, 0, w, 8}, u"AMT"_s, sumFormat, Qt::AlignRight);
    sum.aggregate = Aggregate::Sum;
    doc.addBand(BandKind::PageFooter, 8).pageNumber({0, 0, w, 8}, u"PAGE = %1"_s, Qt::AlignLeft);
    return doc;
}

class ReportPrint : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PrintedPdf::toolsInstalled())
            GTEST_SKIP() << "poppler's tools are not installed";
        printing = PrintedPdf::install(m_folder.path());
    }
    void TearDown() override { Dialogs::install(nullptr); }

    QTemporaryDir m_folder;
    PrintedPdf::Dialogs* printing = nullptr;
};

} // namespace

// The print dialog's range, copies (collated or not) and order decide the sheets, from a laid-out
// report and from one laid out a page at a time alike; a range past the report's end prints the
// pages it has, one wholly past it prints nothing.
TEST_F(ReportPrint, TheDialogsRangeCopiesAndOrderAreWhatIsPrinted) {
    const Document doc = listReport();
    const PrintedRows rows(150);
    const Layout whole = doc.layout(rows);
    const int n = int(whole.pages.size());
    ASSERT_GE(n, 5);
    struct Case {
        int from, to; // 0: every page
        int copies;
        bool collate, lastFirst;
        QList<int> pages;
    };
    const Case cases[] = {
        {2, 3, 1, true, false, {2, 3}},
        {2, 3, 2, false, false, {2, 2, 3, 3}},
        {2, 3, 2, true, false, {2, 3, 2, 3}},
        {2, 3, 1, true, true, {3, 2}},
        {n - 1, n + 40, 1, true, false, {n - 1, n}},
        {0, 0, 1, true, false, {}}, // filled below: every page
        {n + 1, n + 5, 1, true, false, {}},
    };
    for (bool laidOut : {true, false}) {
        for (Case c : cases) {
            if (c.from == 0)
                for (int p = 1; p <= n; ++p)
                    c.pages << p;
            SCOPED_TRACE(testing::Message() << (laidOut ? "laid out " : "page by page ") << c.from << "-" << c.to
                                            << " x" << c.copies << (c.collate ? " collated" : "")
                                            << (c.lastFirst ? " last first" : ""));
            printing->choose = [&c](QPrinter& p) {
                if (c.from > 0) {
                    p.setPrintRange(QPrinter::PageRange);
                    p.setFromTo(c.from, c.to);
                }
                p.setCopyCount(c.copies);
                p.setCollateCopies(c.collate);
                p.setPageOrder(c.lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
            };
            QString error;
            bool cancelled = false;
            const bool ok = laidOut ? Report::print(whole, &error, &cancelled)
                                    : Report::print(doc, rows, &error, &cancelled);
            const QString pdf = printing->printed.last();
            if (c.pages.isEmpty()) {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(cancelled) << "nothing to print is no failure";
                EXPECT_FALSE(QFileInfo::exists(pdf)) << "no file is left";
                continue;
            }
            ASSERT_TRUE(ok) << error.toStdString();
            EXPECT_EQ(PrintedPdf::pageCount(pdf), c.pages.size());
            EXPECT_EQ(PrintedPdf::pageNumbers(pdf), c.pages);
            EXPECT_EQ(PrintedPdf::pageSize(pdf), u"842 x 595"_s) << "the report's own landscape A4";
        }
    }
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).filter(u".print"_s), QStringList())
        << "no file of a print under way is left beside the printed ones";
}

// 페이지 설정 opens with the report's own sheet (landscape, its 10 mm margins); portrait with a
// 30 mm top margin lays the preview out again (the landscape columns shrunk to the portrait
// width, more lines to a page), is kept for the next set-up, and reaches the PDF's media box and
// the place of the first line on it.
TEST_F(ReportPrint, APageSetUpReachesThePreviewAndThePaper) {
    const Document doc = listReport();
    const PrintedRows rows(150);
    PreviewDialog dialog(pagesOf(doc, rows));
    const int landscapePages = dialog.pageCount();
    const QPageLayout portrait(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 30, 10, 10),
                               QPageLayout::Millimeter);
    printing->setUp = [&](QPrinter& p) { p.setPageLayout(portrait); };
    dialog.pageSetup();
    ASSERT_EQ(printing->opened.size(), 1);
    const QPageLayout opened = printing->opened.first();
    EXPECT_EQ(opened.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(opened.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(opened.margins(QPageLayout::Millimeter).toMargins(), QMargins(10, 10, 10, 10));

    EXPECT_TRUE(dialog.sheet().isEquivalentTo(portrait));
    const Layout fitted = doc.fittedTo(portrait).layout(rows);
    EXPECT_EQ(dialog.pageCount(), fitted.pages.size());
    EXPECT_LT(dialog.pageCount(), landscapePages) << "a page of the shrunk report holds more lines";
    // The title stands 30 mm below the top of the portrait sheet, whatever the scale.
    const QSizeF paper = fitted.paperSize;
    EXPECT_NEAR(paper.width() / paper.height(), 210.0 / 297.0, 1e-6);
    const QList<Placed> title = dialog.shownPage().find(u"제목줄"_s);
    ASSERT_EQ(title.size(), 1);
    EXPECT_NEAR(title.first().item.rect.top() / paper.height() * 297, 30, 0.01);
    EXPECT_NEAR(title.first().item.rect.left() / paper.width() * 210, 10, 0.01);

    // The next set-up opens with the sheet chosen; the print keeps it.
    printing->setUp = {};
    dialog.pageSetup();
    EXPECT_TRUE(printing->opened.last().isEquivalentTo(portrait));
    ASSERT_TRUE(dialog.printPages());
    const QString pdf = printing->printed.last();
    EXPECT_EQ(PrintedPdf::pageSize(pdf), u"595 x 842"_s);
    EXPECT_EQ(PrintedPdf::pageCount(pdf), fitted.pages.size());
    EXPECT_NEAR(PrintedPdf::firstWordTop(pdf), 30 / 25.4 * 72, 3) << "the first line 30 mm below the top";

    // A print dialog that turns the paper back to landscape lays the preview out again for it.
    printing->choose = [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); };
    ASSERT_TRUE(dialog.printPages());
    EXPECT_EQ(PrintedPdf::pageSize(printing->printed.last()), u"842 x 595"_s);
    EXPECT_EQ(dialog.sheet().orientation(), QPageLayout::Landscape);
}

// The preview's print of the current page prints the page it shows.
TEST_F(ReportPrint, ThePreviewPrintsThePageItShowsAsTheCurrentPage) {
    const Document doc = listReport();
    const PrintedRows rows(150);
    PreviewDialog dialog(pagesOf(doc, rows));
    dialog.showPage(2);
    printing->choose = [](QPrinter& p) { p.setPrintRange(QPrinter::CurrentPage); };
    ASSERT_TRUE(dialog.printPages());
    EXPECT_EQ(PrintedPdf::pageNumbers(printing->printed.last()), QList<int>{3});
}

// Pages laid out already (a form of fixed places) move to the new margins and shrink as a whole
// to the new sheet: portrait with a 30 mm top margin puts the landscape form's first line there.
TEST_F(ReportPrint, APageSetUpMovesAFormLaidOutAlready) {
    const Layout form = listReport().layout(PrintedRows(3));
    PreviewDialog dialog(pagesOf(form));
    printing->setUp = [](QPrinter& p) {
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 30, 10, 10),
                                    QPageLayout::Millimeter));
    };
    dialog.pageSetup();
    ASSERT_TRUE(dialog.printPages());
    const QString pdf = printing->printed.last();
    EXPECT_EQ(PrintedPdf::pageSize(pdf), u"595 x 842"_s);
    EXPECT_EQ(PrintedPdf::pageCount(pdf), 1);
    EXPECT_NEAR(PrintedPdf::firstWordTop(pdf), 30 / 25.4 * 72, 3);
}

// Printed totals are the figures' digits added: 10,000 lines of 12,345,678.91 and 1,000 of
// 9,999,999,999,999.99 (past what a double holds to the cent).
TEST(ReportSums, TotalsAreTheDigitsAdded) {
    const struct {
        int rows;
        QString amount, format, total;
    } cases[] = {
        {10000, u"12345678.91"_s, u"#,##0.00"_s, u"123,456,789,100.00"_s},
        {1000, u"9999999999999.99"_s, u"#,##0.00"_s, u"9,999,999,999,999,990.00"_s},
        {901, u"9999999999999"_s, u"#,##0"_s, u"9,009,999,999,999,099"_s}, // a double gives ...100
        {3, u"0.5"_s, u"#,##0"_s, u"2"_s}, // 1.5: a displayed half rounds away from zero
    };
    for (const auto& c : cases) {
        const Layout l = listReport(c.format).layout(PrintedRows(c.rows, c.amount));
        QStringList summary;
        for (const Placed& p : l.pages.last().items)
            if (p.band == BandKind::Summary)
                summary << p.item.text;
        EXPECT_EQ(summary, QStringList{c.total});
    }
}
