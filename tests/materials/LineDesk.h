#pragma once
// The material-usage and barcode receiving screens driven as a user with a keyboard-wedge
// scanner does: codes and quantities typed into the line grid, each ended with Enter.
#include "MaterialRows.h"
#include "common/lines/LineGrid.h"
#include "common/base/MaskEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class LineFixture : public MaterialsFixture {
protected:
    // The cell editor the grid has open, if any.
    static QLineEdit* editor(LineGrid* g) {
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    static QWidget* target(LineGrid* g) {
        QLineEdit* e = editor(g);
        return e ? static_cast<QWidget*>(e) : static_cast<QWidget*>(g);
    }
    // Types the text into the current cell and ends it with Enter, as the scanner does.
    static void scan(LineGrid* g, const QString& text) {
        for (QChar c : text)
            QTest::keyClick(target(g), c.toLatin1());
        QTest::keyClick(target(g), Qt::Key_Return);
    }
    static void enter(LineGrid* g) { QTest::keyClick(target(g), Qt::Key_Return); }
    static QStringList column(const LineGrid* g, int col) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->cell(r, col);
        return out;
    }
    static QPair<int, int> cursor(const LineGrid* g) { return {g->currentRow(), g->currentColumn()}; }
};
