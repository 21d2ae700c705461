#include "common/ShowValuesWindow.h"
#include "common/StatGrid.h"
#include "common/YearCompareGraph.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

TEST(StatAmountTest, ExactSumsRoundHalvesToTheEvenNeighbour) {
    struct Case {
        QStringList parts;
        qint64 whole;
    } cases[] = {
        {{u"0.5"_s}, 0},  {{u"1.5"_s}, 2},  {{u"2.5"_s}, 2},   {{u"-2.5"_s}, -2},
        {{u"0.25"_s, u"0.25"_s}, 0},       // 0.5
        {{u"0.1"_s, u"0.2"_s, u"2.2"_s}, 2}, // 2.5 exactly, not a binary fraction above it
        {{u"1.25"_s, u"2.25"_s}, 4},         // 3.5
        {{u"abc"_s}, 0},
    };
    for (const Case& c : cases) {
        StatAmount sum;
        for (const QString& p : c.parts)
            sum += StatAmount::of(p);
        EXPECT_EQ(sum.whole(), c.whole) << c.parts.join(u'+').toStdString();
    }
    EXPECT_EQ(StatAmount::of(QVariant(qlonglong(7))).whole(), 7);
    EXPECT_TRUE(StatAmount::of(QVariant()).isZero());
}

class StatWidgets : public NoDatabaseFixture {};

TEST_F(StatWidgets, ValuesWindowShowsTheTextWithItsOkButton) {
    QString shown;
    QSize client;
    QString caption, button;
    int panelHeight = 0, buttonWidth = 0;
    bool isDefault = false, scrollBar = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        caption = w->windowTitle();
        client = w->size();
        auto* memo = w->findChild<QPlainTextEdit*>();
        shown = memo->toPlainText();
        scrollBar = memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn &&
                    memo->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        auto* ok = w->findChild<QPushButton*>();
        button = ok->text();
        buttonWidth = ok->width();
        isDefault = ok->isDefault();
        panelHeight = ok->parentWidget()->height();
        ok->click();
    });
    ShowValuesWindow(u"첫째 줄\r\n둘째 줄\r\n"_s);
    EXPECT_EQ(caption, u"Values"_s);
    EXPECT_EQ(client, QSize(400, 350));
    EXPECT_EQ(shown, u"첫째 줄\n둘째 줄\n"_s);
    EXPECT_TRUE(scrollBar);
    EXPECT_EQ(button, u"&OK"_s);
    EXPECT_EQ(buttonWidth, 75);
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(panelHeight, 37);
}

TEST_F(StatWidgets, AlignmentRadiosNameTheOppositeSide) {
    StatGrid grid;
    QWidget box;
    QButtonGroup* radios = StatGrid::alignmentRadios(&box, {&grid});
    struct Case {
        const char* name;
        QString caption;
        int x; // of a 20-pixel text in the cell from 100 to 150
    } cases[] = {{"RB1_Left", u"오른쪽"_s, 102}, {"RB1_Center", u"중앙"_s, 115}, {"RB1_Right", u"왼쪽"_s, 128}};
    EXPECT_EQ(grid.alignment(), 1);
    for (const Case& c : cases) {
        auto* r = box.findChild<QRadioButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->text(), c.caption);
        r->click();
        EXPECT_EQ(StatGrid::textX(QRect(100, 0, 50, 20), 20, grid.alignment()), c.x) << c.name;
        EXPECT_EQ(radios->checkedButton(), r);
    }
}

TEST_F(StatWidgets, ReportChartMarksEachPointWithItsShare) {
    YearGraphReport r;
    r.chartTitle = u"2023~2024 년도 공종별 작업건수 그래프"_s;
    r.pointLabels = {u"전기"_s, u"기계"_s};
    r.previous = {1, 3};
    r.current = {2, 2};
    const ChartData c = YearGraphChart(r);
    EXPECT_EQ(c.typeOf(0), ChartData::Bar);
    EXPECT_EQ(c.typeOf(1), ChartData::Line);
    EXPECT_EQ(c.seriesColors.value(0), QColor(Qt::red));
    EXPECT_EQ(c.seriesColors.value(1), QColor(Qt::blue));
    EXPECT_EQ(c.marks, ChartData::PercentMarks);
    EXPECT_EQ(c.titleFont->pointSize(), 16);
    EXPECT_EQ(c.titleColor, QColor(Qt::blue));
    EXPECT_EQ(c.values, (QList<QList<double>>{{1, 3}, {2, 2}}));
    // Drawn with its marks, the chart differs from the same chart without them.
    ChartData plain = c;
    plain.marks = ChartData::NoMarks;
    EXPECT_NE(c.toImage(QSize(400, 300)), plain.toImage(QSize(400, 300)));
}
