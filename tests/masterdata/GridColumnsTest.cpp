#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace {

class GridColumnsTest : public ZovekFixture {
protected:
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
};

// Whether a cell shows its text whole: the style keeps a margin on either side of the text and
// the grid line takes one pixel of the column.
bool shownWhole(const QTableView* grid, const QModelIndex& index) {
    const QString text = index.data().toString();
    QFont font = grid->font();
    if (const QVariant f = index.data(Qt::FontRole); f.isValid())
        font = f.value<QFont>();
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return QFontMetrics(font).horizontalAdvance(text) + 2 * margin + (grid->showGrid() ? 1 : 0) <=
           grid->columnWidth(index.column());
}

// Every list of these screens shows its codes, change times and numbers whole in the screen's
// own font, whatever width the column was declared with.
TEST_F(GridColumnsTest, CodesDatesAndTimesAreShownWhole) {
    const QString stamp = QStringLiteral("2026-12-14 15:20:45");
    exec("INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM, WORK_NO, TEL_NO, FAX_NO, POST_NO, CHN_DT, CHN_ID)"
         " VALUES ('CST0001', '한국상사', '123-45-67890', '02-1234-5678', '02-1234-5679', '04524', ?, 'OPERATOR01')",
         {stamp});
    exec("INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC, EPM_NO, TEL_NO, ZIP_NO, CHN_DT, CHN_ID)"
         " VALUES ('EPM00001', '본사', '123-45-67890', '02-1234-5678', '04524', ?, 'OPERATOR01')",
         {stamp});
    exec("INSERT INTO TF_PART (PART_CD, PART_NM, CHN_DT, CHN_ID) VALUES ('PART-0001', '시설팀', ?, 'OPERATOR01')",
         {stamp});
    const char* screens[] = {"TFRM4012_F", "TEPM_PS_F", "TFWK2022_F", "TCUST_CD_F"};
    for (const char* cls : screens) {
        SCOPED_TRACE(cls);
        QWidget* s = Screens::showOrCreate(QString::fromLatin1(cls));
        ASSERT_TRUE(s);
        // The query tab's list too, where the screen has one.
        if (auto* ok = s->findChild<QPushButton*>(QStringLiteral("btnOk2")))
            ok->click();
        QApplication::processEvents();
        int checked = 0;
        for (const QTableView* grid : s->findChildren<QTableView*>()) {
            const QAbstractItemModel* m = grid->model();
            for (int r = 0; m && r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex index = m->index(r, c);
                    const QString text = index.data().toString();
                    if (grid->isColumnHidden(c) || text.isEmpty() || text.size() > 20 || text.toLatin1() != text.toUtf8())
                        continue;
                    ++checked;
                    EXPECT_TRUE(shownWhole(grid, index)) << grid->objectName().toStdString() << " column " << c
                                                         << ": " << text.toStdString();
                }
        }
        EXPECT_GE(checked, 2); // the lookup lists a code and a telephone
        Screens::closeAll();
    }
}

} // namespace
