#pragma once
// Reading back the statistics screens: grid rows, the drill-down window of a pressed cell, the
// workbook an export wrote.
#include "common/registration/LookupDialog.h"
#include "common/statistics/StatGrid.h"
#include "platform/Excel.h"
#include "support/ScreenTesting.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace StatTesting {

// The texts of grid row r, columns from..to.
inline QStringList row(const StatGrid* g, int r, int from = 0, int to = -1) {
    QStringList out;
    for (int c = from; c <= (to < 0 ? g->columnCount() - 1 : to); ++c)
        out << g->cell(c, r);
    return out;
}

// Presses a cell with the mouse and returns the text of the values window it opened (closing
// it), or an empty text when none opened.
inline QString press(StatGrid* g, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    QString shown;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            shown = w->findChild<QPlainTextEdit*>()->toPlainText();
            w->close();
        }
    });
    const QModelIndex at = g->model()->index(row, col);
    g->scrollTo(at);
    QTest::mouseClick(g->viewport(), button, {}, g->visualRect(at).center());
    TestSupport::processEvents();
    return opened ? shown : QString();
}

// Reads the newest workbook of ZkExcel/ (their names end in the time they were written); the
// number of workbooks there.
inline int readNewestWorkbook(const QString& programDir, Excel::SheetData* sheet) {
    const QDir dir(programDir + QStringLiteral("/ZkExcel"));
    const QStringList files = dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    if (files.isEmpty() || !Excel::readSheet(dir.filePath(files.last()), sheet))
        return 0;
    return int(files.size());
}

// A button that opens a lookup with its slot, and the edits the lookup's "입력" then writes.
struct SlotWrite {
    const char* button;
    int slot;
    QList<std::pair<QString, QString>> edits;
};
// Presses each button, searches `search` and takes the first row: the slot and its edits.
inline void expectSlotWrites(const QWidget* screen, LookupDialog* lookup, const QString& search,
                             const QList<SlotWrite>& cases) {
    for (const SlotWrite& c : cases) {
        ScreenTesting::click(screen, QString::fromLatin1(c.button));
        EXPECT_EQ(lookup->CallerSlot, c.slot);
        lookup->searchEdit()->setText(search);
        lookup->BTN_INSERTClick();
        for (const auto& [name, value] : c.edits)
            EXPECT_EQ(ScreenTesting::ed(screen, name)->text(), value) << name.toStdString();
    }
}

} // namespace StatTesting
