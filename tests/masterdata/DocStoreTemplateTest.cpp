/*
 * Checks that an Excel template chosen in the store is filled into a copy, and that closing the
 * store instead stops the fill. A workbook is first stored through the screen's own save button.
 * The picker holds the test inside FillPickedTemplate until it closes, so whenPickerShows must
 * queue its action before that call.
 */
#include "DocStoreSupport.h"

#include "common/base/Screens.h"
#include "common/output/TemplatePicker.h"
#include "platform/Excel.h"
#include "platform/Paths.h"

#include <QTimer>

using namespace Qt::StringLiterals;

class DocStoreTemplateTest : public DocStoreFixture {
protected:
    // A stored .xlsx template with its own title cell, under E2612123.
    void storeTemplate() {
        Excel::Workbook book;
        // This title lies outside the cells that the test fills, so finding it in the result shows
        // that the stored workbook was the base.
        book.addSheet(u"양식"_s).set(1, 1, u"작업 대장"_s);
        const QString path = QDir(programDir()).filePath("src/대장.xlsx");
        ASSERT_TRUE(book.save(path));
        TECLFILE_F s;
        setDay(s, "2026-12-12", "PART-3");
        storeThroughDialog(s, path);
        ASSERT_EQ(rowCount("SELECT * FROM TF_ECL_ITM_FILE"), 1);
    }

    // While the picker is shown: either open its first template or close it.
    static void whenPickerShows(bool open) {
        // The zero timer fires once an event loop runs, which is the picker's own. By then this
        // function has returned, so the flag is captured by value.
        QTimer::singleShot(0, [open] {
            auto* store = qobject_cast<TECLFILE_F*>(Screens::find("TECLFILE_F"));
            ASSERT_NE(store, nullptr);
            ASSERT_TRUE(store->isModal() || store->isVisible());
            if (!open) {
                store->close();
                return;
            }
            // The button opens the current row, so one must be chosen first; column 2 holds the
            // file name.
            store->fileList()->setCurrentCell(0, 2);
            QTest::mouseClick(store->findChild<QPushButton*>("Btn_Execution"), Qt::LeftButton);
        });
    }
};

TEST_F(DocStoreTemplateTest, PickedTemplateIsFilled) {
    storeTemplate();
    Excel::TemplateFill fill;
    for (const auto& [row, col, value] : {std::tuple{3, 1, QVariant(u"전기실 점검"_s)}, std::tuple{4, 2, QVariant(42)}}) {
        Excel::TemplateCell cell;
        cell.row = row;
        cell.col = col;
        cell.value = value;
        fill.cells << cell;
    }
    whenPickerShows(true);
    QString written;
    ASSERT_TRUE(TemplatePicker::FillPickedTemplate(nullptr, u"대장"_s, fill, &written));
    EXPECT_EQ(Screens::find("TECLFILE_F"), nullptr);

    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(written, &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"작업 대장"_s); // the template's own cell
    EXPECT_EQ(sheet.text(3, 1), u"전기실 점검"_s);
    // The number 42 went in as a number and is read back as text.
    EXPECT_EQ(sheet.text(4, 2), u"42"_s);
    // The filled copy is opened, never the stored template itself.
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].target, written);
    EXPECT_TRUE(QFileInfo::exists(Paths::templateDir() + u"/E2612123/대장.xlsx"_s));
}

TEST_F(DocStoreTemplateTest, ClosingThePickerStopsTheFill) {
    storeTemplate();
    // Storing the template has already asked its question; without this the last check on boxes
    // would find it.
    dialogs().clear();
    whenPickerShows(false);
    QString written;
    EXPECT_FALSE(TemplatePicker::FillPickedTemplate(nullptr, u"대장"_s, {}, &written));
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(shell().calls.isEmpty());
    EXPECT_TRUE(dialogs().texts().isEmpty());
    // Giving up must end the picking state as well, not just a completed fill.
    EXPECT_FALSE(TemplatePicker::picking());
}
