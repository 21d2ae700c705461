#include "platform/Dialogs.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Report;

namespace {

// Rows of (group, amount, memo) made up as asked for, counting the reads of the amounts (what
// laying out a page reads; counting the pages reads the groups only).
class Rows : public DataSource {
public:
    explicit Rows(int n, int groupEvery = 40) : m_n(n), m_every(groupEvery) {}
    int rowCount() const override { return m_n; }
    QVariant value(int row, const QString& field) const override {
        if (field == u"GRP"_s)
            return QString(QChar(u'A' + row / m_every % 26));
        if (field == u"AMT"_s) {
            ++amountReads;
            return 1000 + row;
        }
        return u"메모 %1"_s.arg(row);
    }
    mutable int amountReads = 0;

private:
    int m_n, m_every;
};

// A title, column headers, groups with sums, two detail bands, a count and "page of pages".
Document groupedReport(bool twoDetails) {
    Document doc;
    doc.title = u"자재 입고 LIST"_s;
    doc.addBand(BandKind::Title, 20).label({0, 0, 100, 10}, u"제목"_s);
    doc.addBand(BandKind::ColumnHeader, 8).label({0, 0, 50, 8}, u"금액"_s);
    doc.addBand(BandKind::GroupHeader, 7).groupField = u"GRP"_s;
    doc.bands.last().field({0, 0, 50, 6}, u"GRP"_s);
    doc.addBand(BandKind::Detail, 6).field({0, 0, 50, 6}, u"AMT"_s, u"#,##0"_s);
    if (twoDetails)
        doc.addBand(BandKind::Detail, 5).field({0, 0, 80, 5}, u"MEMO"_s);
    Band& gf = doc.addBand(BandKind::GroupFooter, 9);
    gf.groupField = u"GRP"_s;
    gf.field({0, 0, 50, 6}, u"AMT"_s, u"#,##0"_s).aggregate = Aggregate::Sum;
    doc.addBand(BandKind::Summary, 6).field({0, 0, 50, 6}, {}).aggregate = Aggregate::Count;
    doc.addBand(BandKind::PageFooter, 8).pageNumber({100, 0, 90, 8}, u"%1/%2"_s);
    return doc;
}

void expectSamePage(const Page& got, const Page& want, int index) {
    EXPECT_EQ(got.texts(), want.texts()) << "page " << index;
    ASSERT_EQ(got.items.size(), want.items.size()) << "page " << index;
    for (int i = 0; i < got.items.size(); ++i) {
        EXPECT_EQ(got.items[i].item.rect, want.items[i].item.rect) << index << "," << i;
        EXPECT_EQ(got.items[i].band, want.items[i].band) << index << "," << i;
    }
}

} // namespace

// A page laid out on its own, from where the count found it begins (in any order: backwards
// here), is the page of the whole layout: breaks between a group's footer and the next header,
// between two detail bands of one row, the sums and "page of pages" included.
TEST(ReportPreview, EachPageOnItsOwnIsThePageOfTheWholeLayout) {
    const struct {
        int rows, groupEvery;
        bool twoDetails;
    } cases[] = {{250, 40, false}, {37, 5, true}, {400, 7, true}, {1, 1, false}};
    for (const auto& c : cases) {
        const Document doc = groupedReport(c.twoDetails);
        const Rows rows(c.rows, c.groupEvery);
        const Layout whole = doc.layout(rows);
        const Pager pager(doc, rows);
        ASSERT_EQ(pager.pageCount(), whole.pages.size()) << c.rows;
        for (int i = pager.pageCount() - 1; i >= 0; --i)
            expectSamePage(pager.page(i), whole.pages[i], i);
        EXPECT_TRUE(pager.page(pager.pageCount()).items.isEmpty());
    }
}

class ReportPreviewDialog : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<Dialogs::ScriptedDialogs>();
        dialogs = scripted.get();
        Dialogs::install(std::move(scripted));
    }
    void TearDown() override { Dialogs::install(nullptr); }

    static QAction* action(QWidget* dialog, const char* name) {
        return dialog->findChild<QAction*>(QString::fromLatin1(name));
    }
    static void press(QWidget* dialog, const char* name) {
        auto* bar = dialog->findChild<QToolBar*>(u"PreviewTools"_s);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action(dialog, name)));
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    Dialogs::ScriptedDialogs* dialogs = nullptr;
};

// The preview turns pages by its tool bar, its page box and the keys, and shows the very pages
// of the whole layout, the last one included.
TEST_F(ReportPreviewDialog, TurnsToEveryPageAndTheLastShowsTheLayoutsLast) {
    const Document doc = groupedReport(true);
    const Rows rows(300, 30);
    const Layout whole = doc.layout(rows);
    ASSERT_GE(whole.pages.size(), 10);
    PreviewDialog dialog(pagesOf(doc, rows));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.pageCount(), whole.pages.size());
    expectSamePage(dialog.shownPage(), whole.pages[0], 0);
    EXPECT_FALSE(action(&dialog, "PreviousPage")->isEnabled());

    QTest::keyClick(&dialog, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(dialog.currentPage(), whole.pages.size() - 1);
    expectSamePage(dialog.shownPage(), whole.pages.last(), int(whole.pages.size()) - 1);
    EXPECT_FALSE(action(&dialog, "NextPage")->isEnabled());
    EXPECT_TRUE(dialog.shownPage().find(u"%1/%1"_s.arg(whole.pages.size())).size() == 1);

    press(&dialog, "PreviousPage");
    EXPECT_EQ(dialog.currentPage(), whole.pages.size() - 2);
    press(&dialog, "FirstPage");
    EXPECT_EQ(dialog.currentPage(), 0);
    press(&dialog, "NextPage");
    QTest::keyClick(&dialog, Qt::Key_PageDown);
    EXPECT_EQ(dialog.currentPage(), 2);
    expectSamePage(dialog.shownPage(), whole.pages[2], 2);

    auto* box = dialog.findChild<QSpinBox*>(u"PageNumber"_s);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, u"5"_s);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(dialog.currentPage(), 4);
    expectSamePage(dialog.shownPage(), whole.pages[4], 4);

    // Zoom and fit change the sheet's size, not the page.
    auto* sheet = dialog.findChild<QLabel*>(u"PreviewSheet"_s);
    const QSize fitted = sheet->size();
    EXPECT_LE(fitted.height(), dialog.findChild<QWidget*>(u"PreviewArea"_s)->height());
    press(&dialog, "ZoomIn");
    EXPECT_GT(sheet->width(), fitted.width());
    press(&dialog, "FitWidth");
    press(&dialog, "FitPage");
    EXPECT_EQ(sheet->size(), fitted);
    EXPECT_EQ(dialog.currentPage(), 4);

    press(&dialog, "PageSetup");
    ASSERT_FALSE(dialogs->records.isEmpty());
    EXPECT_EQ(dialogs->records.last().kind, u"pagesetup"_s);
    press(&dialog, "ClosePreview");
    EXPECT_FALSE(dialog.isVisible());
}

// Paging through a long list holds a few laid-out pages and reads the rows of the pages shown
// only: opening it and turning to its last page lays out two pages, not the list.
TEST_F(ReportPreviewDialog, HoldsAFewPagesHoweverLongTheList) {
    const Document doc = groupedReport(false);
    const Rows rows(20000, 50);
    PreviewDialog dialog(pagesOf(doc, rows));
    ASSERT_GT(dialog.pageCount(), 400);
    const int opened = rows.amountReads;
    EXPECT_LT(opened, 100) << "the first page reads its rows only";
    dialog.showPage(dialog.pageCount() - 1);
    EXPECT_LT(rows.amountReads - opened, 100 + 50) << "the last page: its rows and its group's sum";
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&dialog, Qt::Key_PageUp);
    EXPECT_EQ(dialog.currentPage(), dialog.pageCount() - 41);
    EXPECT_LE(dialog.heldPages(), 4);
}

// The page keys turn pages wherever the focus is in the preview, as a user's keys go to the
// widget that has it: the page box, which has it when the preview opens (a spin box that would
// step by ten), and the page's area after a click on the page (which would scroll).
TEST_F(ReportPreviewDialog, PageKeysTurnPagesWhereverTheFocusIs) {
    const Document doc = groupedReport(true);
    const Rows rows(300, 30);
    PreviewDialog dialog(pagesOf(doc, rows));
    const int last = dialog.pageCount() - 1;
    ASSERT_GE(last, 12);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* box = dialog.findChild<QSpinBox*>(u"PageNumber"_s);
    const auto focused = [] { return QApplication::focusWidget(); };
    ASSERT_TRUE(focused() && (focused() == box || box->isAncestorOf(focused())));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } keys[] = {{Qt::Key_PageDown, Qt::NoModifier, 1}, {Qt::Key_PageDown, Qt::NoModifier, 2},
                {Qt::Key_PageUp, Qt::NoModifier, 1},   {Qt::Key_End, Qt::ControlModifier, last},
                {Qt::Key_PageUp, Qt::NoModifier, last - 1}, {Qt::Key_Home, Qt::ControlModifier, 0}};
    const auto turn = [&](const char* where) {
        for (const auto& k : keys) {
            QTest::keyClick(focused(), k.key, k.modifiers);
            EXPECT_EQ(dialog.currentPage(), k.page) << where << " key " << k.key;
            EXPECT_EQ(box->value(), k.page + 1) << where;
        }
    };
    turn("page box");
    auto* area = dialog.findChild<QScrollArea*>(u"PreviewArea"_s);
    QTest::mouseClick(area->viewport(), Qt::LeftButton);
    ASSERT_EQ(focused(), area);
    turn("page area");
}
