/*
 * Tests the two search dialogs, one for items and one for suppliers, by typing, clicking and
 * closing them as a user would. The fixture fills both tables with a few known rows, and its
 * helpers build an item finder, read back the listed codes and click a row. Most tests show a
 * finder first, since focus, row positions and the caller's caption depend on it. The results are
 * read from the list model, the count label, the dialog result and the selected records.
 */
#include "Typing.h"
#include "masterdata/Finders.h"
#include "support/ZovekFixture.h"

#include "common/base/Look.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

class FinderTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        // The rows overlap on purpose: two names contain 볼트, two codes start with XY and two sizes
        // are M10, so each filter has something to keep and something to drop.
        const char* items[][3] = {{"ABC001", "볼트", "M10"}, {"ABC002", "너트", "M10"}, {"XYZ003", "볼트 세트", "M12"},
                                  {"XYB004", "와셔", "M8"}};
        for (const auto& r : items)
            exec("INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, CUST_CD) VALUES (?,?,?,'CST0001')",
                 {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])});
        exec("INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM, CHIEF_NM) VALUES ('CST0001', '한국상사', '김대표')");
        exec("INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM, CHIEF_NM) VALUES ('CST0002', '대한기계', '이대표')");
    }

    // The item finder as a caller prepares it.
    std::unique_ptr<FinderDialog> itemFinder(const QString& nameField, const QString& codeField) {
        // FindSql names a different table and would return no row, so a filled list shows that the
        // finder uses its own statement. The caller's fields are set before show(), which is when
        // the caption reaches the window title.
        auto f = std::make_unique<TCALLUForm1>();
        f->FindCaption = QStringLiteral("자재 아이템 검색");
        f->FindSql = QStringLiteral("SELECT ITEM_CD FROM TF_CUSTOM WHERE 1=0");
        f->FindNameField = nameField;
        f->FindCodeField = codeField;
        f->setMultiSelect(true);
        f->show();
        return f;
    }

    // Reads the first column in the order of the list, so a comparison checks the sorting along
    // with the filter.
    static QStringList codes(const FinderDialog& f) {
        QStringList out;
        for (int r = 0; r < f.QR_ALLT->rowCount(); ++r)
            out << f.QR_ALLT->record(r).value(0).toString();
        return out;
    }

    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // view itself. The finder must already be shown for the row to have a place.
    static void clickRow(FinderDialog& f, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QRect r = f.DBGrid1->visualRect(f.QR_ALLT->index(row, 0));
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, mods, r.center());
    }
};

// Typing into the two boxes narrows the list; the caller's field names are matched against
// the table's own columns, and a column the table lacks searches the item code.
TEST_F(FinderTest, TypedNameAndCodeNarrowTheList) {
    // Matching ignores case, for field names as well as for text, and looks inside the value. Both
    // boxes must match: 볼트 leaves ABC001 and XYZ003, and "y" in the code then leaves XYZ003.
    // ERP_CODE is no column of the table, so "B0" is sought in the item code and finds XYB004.
    // With std_gue, "m1" finds M10 twice and M12, but not M8.
    struct Case {
        const char* nameField;
        const char* codeField;
        const char* name;
        const char* code;
        QStringList expected;
    } cases[] = {
        {"ITEM_NM", "Item_CD", "", "", {"ABC001", "ABC002", "XYZ003", "XYB004"}},
        {"ITEM_NM", "Item_CD", "볼트", "", {"ABC001", "XYZ003"}},
        {"ITEM_NM", "ITEM_CD", "", "Y", {"XYZ003", "XYB004"}},
        {"ITEM_NM", "ITEM_CD", "볼트", "y", {"XYZ003"}},
        {"ITEM_NM", "ERP_CODE", "", "B0", {"XYB004"}},
        {"ITEM_NM", "std_gue", "", "m1", {"ABC001", "ABC002", "XYZ003"}},
        {"ITEM_NM", "ITEM_CD", "O'", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto f = itemFinder(c.nameField, c.codeField);
        typeText(f->ed_code, QString::fromUtf8(c.code));
        typeText(f->ed_dsc, QString::fromUtf8(c.name));
        EXPECT_EQ(codes(*f), c.expected);
        EXPECT_EQ(f->Lb_DnKunSu->text(), QStringLiteral(" 총 [%1] 건.").arg(c.expected.size()));
        EXPECT_FALSE(f->lastSql().contains(QStringLiteral("'"))) << "typed text is bound";
    }
    // Clearing both boxes lists every row again; the caller's statement is never run.
    auto f = itemFinder("ITEM_NM", "ITEM_CD");
    typeText(f->ed_dsc, QStringLiteral("너"));
    f->ed_dsc->clear();
    EXPECT_EQ(codes(*f).size(), 4);
    // The finder has replaced the caller's statement in the field itself with its own base
    // statement.
    EXPECT_EQ(f->FindSql.trimmed(), QStringLiteral("SELECT * FROM TF_RSU_ITEM"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("자재 아이템 검색"));
    EXPECT_EQ(f->QR_ALLT->headerData(0, Qt::Horizontal).toString(), QStringLiteral("자재코드"));
}

// The finders' look: captions, labels, the fixed grid columns banded by their place, white boxes
// that turn yellow, Enter to the next control; Escape does not end the finder.
TEST_F(FinderTest, LookOfBothFinders) {
    // Each case holds a function that makes the dialog, so a finder is created only in its own
    // round and the unique_ptr deletes it before the next.
    struct Case {
        std::function<FinderDialog*()> make;
        const char* designCaption;
        QStringList titles;
        QList<int> widths;
    } cases[] = {
        {[] { return new TCALLUForm; },
         "거래처 정보 찾기",
         {"거래처코드", "상호", "대표자(이사)"},
         {100, 240, 140}},
        {[] { return new TCALLUForm1; },
         "자재 아이템 찾기",
         {"자재코드", "품  명", "규  격"},
         {100, 240, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designCaption);
        std::unique_ptr<FinderDialog> f(c.make());
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.designCaption));
        EXPECT_EQ(f->Panel4->text(), QStringLiteral("찾을형명"));
        EXPECT_EQ(f->Panel3->text(), QStringLiteral("찾을코드"));
        EXPECT_EQ(f->bb_Ok->text(), QStringLiteral("검색"));
        EXPECT_EQ(f->bb_Close->text(), QStringLiteral("종료"));
        EXPECT_TRUE(f->Panel1->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly));
        EXPECT_EQ(f->Panel1->height(), 80);
        EXPECT_TRUE(f->ed_code->inputMethodHints() & Qt::ImhLatinOnly);
        f->FindCaption = QStringLiteral("검색");
        f->show();
        // hasFocus() is true only inside the active window, so the finder is made active before
        // the focus is checked.
        QApplication::setActiveWindow(f.get());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("검색"));
        EXPECT_TRUE(f->ed_dsc->hasFocus());

        QHeaderView* header = f->DBGrid1->horizontalHeader();
        QStringList titles;
        QList<int> widths;
        // The loop walks the columns as they stand on screen and translates each place to its
        // model column. Titles and widths are read by model column, but the band colour is
        // expected by place.
        for (int v = 0; v < header->count(); ++v) {
            const int col = header->logicalIndex(v);
            if (f->DBGrid1->isColumnHidden(col))
                continue;
            titles << f->QR_ALLT->headerData(col, Qt::Horizontal).toString();
            widths << f->DBGrid1->columnWidth(col);
            QStyleOptionViewItem opt;
            opt.initFrom(f->DBGrid1);
            opt.widget = f->DBGrid1;
            // Asks the delegate for its style option directly, so the colour is checked without
            // painting the grid.
            static_cast<Look::BandDelegate*>(f->DBGrid1->itemDelegate())
                ->initStyleOption(&opt, f->QR_ALLT->index(0, col));
            EXPECT_EQ(opt.backgroundBrush.color(), Look::band(v)) << v;
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(widths, c.widths);

        const QColor white = QApplication::palette().color(QPalette::Base);
        EXPECT_EQ(f->ed_code->palette().color(QPalette::Base), white);
        EXPECT_EQ(f->ed_dsc->palette().color(QPalette::Base), Look::Focused);
        // The yellow follows the focus: Return moves it to the code box, and the name box must
        // turn white again.
        QTest::keyClick(f->ed_dsc, Qt::Key_Return);
        EXPECT_TRUE(f->ed_code->hasFocus());
        EXPECT_EQ(f->ed_dsc->palette().color(QPalette::Base), white);
        QTest::keyClick(f->ed_code, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
    }
}

// Typing a code keeps the focus in the code box; "검색" then makes the name box active. An
// empty table lists nothing and says nothing.
TEST_F(FinderTest, FocusFollowsTheUserAndAnEmptyTableStaysQuiet) {
    auto f = itemFinder("ITEM_NM", "ITEM_CD");
    QApplication::setActiveWindow(f.get());
    f->ed_code->setFocus();
    // Typed in lower case; the box turns the code into capitals.
    QTest::keyClicks(f->ed_code, "xyz");
    EXPECT_EQ(f->ed_code->text(), "XYZ");
    EXPECT_TRUE(f->ed_code->hasFocus());
    EXPECT_EQ(codes(*f), (QStringList{"XYZ003"}));
    f->bb_Ok->click();
    EXPECT_TRUE(f->ed_dsc->hasFocus());

    // The supplier table is emptied before its finder opens. The search text would have matched
    // 한국상사 from the fixture, so the count of 0 comes from the empty table.
    exec("DELETE FROM TF_CUSTOM");
    TCALLUForm s;
    s.show();
    typeText(s.ed_dsc, QStringLiteral("한국"));
    EXPECT_EQ(s.QR_ALLT->rowCount(), 0);
    EXPECT_EQ(s.Lb_DnKunSu->text(), QStringLiteral(" 총 [0] 건."));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// "종료" returns OK only with selected rows, which come back in list order; a double-click
// returns OK with its row.
TEST_F(FinderTest, ClosingReturnsTheSelectedRowsInListOrder) {
    auto f = itemFinder("ITEM_NM", "ITEM_CD");
    f->bb_Close->click();
    EXPECT_EQ(f->result(), QDialog::Rejected);

    f = itemFinder("ITEM_NM", "ITEM_CD");
    // Row 2 is clicked before row 0, with Ctrl keeping the first selection. The records must still
    // come back as ABC001, then XYZ003, by place in the list and not by order of clicking.
    clickRow(*f, 2);
    clickRow(*f, 0, Qt::ControlModifier);
    f->bb_Close->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const QList<QSqlRecord> rows = f->selectedRecords();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toString(), "ABC001");
    EXPECT_EQ(rows[1].value(0).toString(), "XYZ003");
    EXPECT_EQ(rows[1].value(2).toString(), "M12"); // fields by position: 2 STD_GUE

    // The supplier finder run modally, double-clicking its second row.
    TCALLUForm s;
    s.FindCaption = QStringLiteral("거래처 검색");
    s.FindNameField = QStringLiteral("CUST_NM");
    s.FindCodeField = QStringLiteral("CUST_CD");
    s.setMultiSelect(true);
    // exec() blocks until the dialog closes, so the clicks are queued beforehand and run inside
    // its event loop. Without a double-click that ends the dialog, exec() would not return.
    QTimer::singleShot(0, &s, [&s] {
        const QRect r = s.DBGrid1->visualRect(s.QR_ALLT->index(1, 0));
        QTest::mouseClick(s.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(s.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    });
    EXPECT_EQ(s.exec(), QDialog::Accepted);
    ASSERT_EQ(s.selectedRecords().size(), 1);
    EXPECT_EQ(s.selectedRecords()[0].value(1).toString(), QStringLiteral("대한기계"));
    EXPECT_EQ(s.selectedRecords()[0].value(3).toString(), QStringLiteral("이대표"));
}

} // namespace
