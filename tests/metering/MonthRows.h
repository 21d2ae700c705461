#pragma once
#include "MeterRows.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "platform/Excel.h"
#include "support/ScreenTesting.h"

#include <QComboBox>
#include <QDir>

// Readings of four years: March of each (the gas point of department A, and the power point of
// department B in 2022), fractions in May and June 2023, none in April before 2024; operating
// hours of the two air handlers in March 2023 and 2024.
class MonthFixture : public MeterFixture {
protected:
    void SetUp() override {
        MeterFixture::SetUp();
        using namespace Qt::StringLiterals;
        //        day            seq code        time       today  usage        part
        reading({2021, 3, 1}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"100"_s, u"A"_s);
        reading({2022, 3, 1}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"200.5"_s, u"A"_s);
        reading({2022, 3, 2}, 1, u"ELCB001"_s, u"09:00"_s, u"0"_s, u"50"_s, u"B"_s);
        reading({2023, 3, 1}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"1000"_s, u"A"_s);
        reading({2023, 5, 1}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"0.5"_s, u"A"_s);
        reading({2023, 6, 1}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"1.25"_s, u"A"_s);
        reading({2023, 6, 2}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"0.25"_s, u"A"_s);
        reading({2024, 3, 1}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"1100"_s, u"A"_s);
        reading({2024, 4, 1}, 1, u"GASA001"_s, u"09:00"_s, u"0"_s, u"70"_s, u"A"_s);
        reading({2024, 1, 5}, 1, u"ELCB001"_s, u"09:00"_s, u"0"_s, u"30"_s, u"B"_s);
        hours({2023, 3, 1}, 1, u"AHU-1"_s, u"09:00"_s, u"800"_s);
        hours({2024, 3, 1}, 1, u"AHU-1"_s, u"09:00"_s, u"600"_s);
        hours({2024, 3, 2}, 1, u"AHU-10"_s, u"09:00"_s, u"100"_s);
    }
    void TearDown() override {
        Screens::closeAll();
        MeterFixture::TearDown();
    }
public:
    // The graph tab's inputs of a side ("ENG", "EOP").
    static void inputs(const QWidget* s, const QString& stem, const QString& y1, const QString& y2,
                       const QString& month, const QString& name = {}) {
        using namespace ScreenTesting;
        child<MaskEdit>(s, QStringLiteral("ME_%1_YEAR1").arg(stem))->setMaskText(y1);
        child<MaskEdit>(s, QStringLiteral("ME_%1_YEAR2").arg(stem))->setMaskText(y2);
        ed(s, QStringLiteral("ED_%1_MONTH").arg(stem))->setText(month);
        child<QComboBox>(s, QStringLiteral("CB_%1_NM").arg(stem))->setEditText(name);
    }
protected:
    static QStringList row(const StatGrid* g, int r, int from = 0, int to = -1) {
        QStringList out;
        for (int c = from; c <= (to < 0 ? g->columnCount() - 1 : to); ++c)
            out << g->cell(c, r);
        return out;
    }
};
