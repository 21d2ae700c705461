#pragma once
#include "MeterRows.h"
#include "common/alarms/AlarmClock.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "support/ScreenTesting.h"

#include <QComboBox>

// Readings of one day and the same day a year earlier, at full hours and at other minutes, and of
// three months for the daily graphs; operating hours of the two air handlers on both days.
class PeriodFixture : public MeterFixture {
protected:
    void SetUp() override {
        MeterFixture::SetUp();
        using namespace Qt::StringLiterals;
        const QDate cur(2024, 5, 10), prev(2023, 5, 10);
        //        day   seq code          time         today  usage
        reading(cur, 1, u"GASA001"_s, u"13:00"_s, u"0"_s, u"10.25"_s);
        reading(cur, 2, u"ELCB001"_s, u"13:00"_s, u"0"_s, u"4.5"_s, u"B"_s);
        reading(cur, 3, u"GASA001"_s, u"13:30"_s, u"0"_s, u"100"_s); // no hour
        reading(cur, 4, u"GASA001"_s, u"9:00"_s, u"0"_s, u"50"_s);   // no hour
        reading(cur, 5, u"GASA0011"_s, u"09:00"_s, u"0"_s, u"12.5"_s);
        reading(cur, 6, u"ELCB001"_s, u"10:00"_s, u"0"_s, u"13.5"_s, u"B"_s);
        reading(prev, 1, u"GASA001"_s, u"13:00"_s, u"0"_s, u"7"_s);
        reading(prev, 2, u"ELCB001"_s, u"10:00"_s, u"0"_s, u"20"_s, u"B"_s);
        hours(cur, 1, u"AHU-1"_s, u"06:00"_s, u"0.5"_s);
        hours(cur, 2, u"AHU-10"_s, u"06:00"_s, u"1"_s);
        hours(prev, 1, u"AHU-1"_s, u"06:00"_s, u"3"_s);
        // The months: March of two years and the 29 days of February 2024.
        reading({2023, 3, 1}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"1000"_s);
        reading({2023, 3, 2}, 1, u"ELCB001"_s, u"09:00"_s, u"0"_s, u"10.5"_s, u"B"_s);
        reading({2023, 3, 3}, 1, u"ELCB001"_s, u"09:00"_s, u"0"_s, u"11.5"_s, u"B"_s);
        reading({2024, 3, 1}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"1250"_s);
        reading({2024, 3, 31}, 1, u"ELCB001"_s, u"09:00"_s, u"0"_s, u"7"_s, u"B"_s);
        reading({2024, 2, 29}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"3"_s);
        hours({2023, 3, 1}, 1, u"AHU-1"_s, u"09:00"_s, u"800"_s);
        hours({2024, 3, 1}, 1, u"AHU-1"_s, u"09:00"_s, u"600"_s);
    }
    void TearDown() override {
        Screens::closeAll();
        AlarmClock::setClock({});
        MeterFixture::TearDown();
    }
    static QStringList row(const StatGrid* g, int r, int from = 0, int to = -1) {
        QStringList out;
        for (int c = from; c <= (to < 0 ? g->columnCount() - 1 : to); ++c)
            out << g->cell(c, r);
        return out;
    }
    // The two periods and the name of a graph tab.
    static void periods(const QWidget* s, const QString& first, const QString& second, const QString& name,
                        const QString& edit1, const QString& edit2, const QString& combo) {
        using namespace ScreenTesting;
        child<MaskEdit>(s, edit1)->setMaskText(first);
        child<MaskEdit>(s, edit2)->setMaskText(second);
        child<QComboBox>(s, combo)->setEditText(name);
    }
};
