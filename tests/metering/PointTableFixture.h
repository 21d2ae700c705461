/*
 * Fills three metering points with readings and operating hours, and gives the tests helpers to
 * drive a point table screen and read its grid back as text. The same amounts go to the energy and
 * the equipment side, so one list of expected rows can serve both. open() keeps the screen in s,
 * which range(), names(), excelEnabled() and table() then use, so it has to come first. TearDown()
 * closes the screens before the base TearDown() runs.
 */
#pragma once
#include "MeterRows.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "metering/PointTables.h"
#include "support/ScreenTesting.h"

#include <QComboBox>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Three points on both sides (two share a name) and their readings; the energy readings carry
// the department they were taken for.
class PointTables : public MeterFixture {
protected:
    // The halves make rounding visible: 2.5 shows as 2 and 3.5 as 4.
    void SetUp() override {
        MeterFixture::SetUp();
        point(u"P1"_s, u"본관"_s, u"기계실"_s);
        point(u"P2"_s, u"별관"_s, u"별관동"_s);
        point(u"P3"_s, u"본관"_s, u"보일러실"_s);
        put(u"P1"_s, QDate(2026, 1, 5), u"09:00"_s, u"2.5"_s);
        put(u"P1"_s, QDate(2026, 1, 5), u"09:30"_s, u"1"_s); // no hour of its own
        put(u"P1"_s, QDate(2025, 1, 20), u"10:00"_s, u"2"_s);
        put(u"P1"_s, QDate(2026, 2, 5), u"09:00"_s, u"3"_s, u"B"_s);
        put(u"P2"_s, QDate(2026, 1, 5), u"09:00"_s, u"2.5"_s);
        put(u"P3"_s, QDate(2026, 2, 28), u"23:00"_s, u"3.5"_s);
    }
    void TearDown() override {
        Screens::closeAll();
        MeterFixture::TearDown();
    }
    void point(const QString& code, const QString& name, const QString& place) {
        meter(code, name, u"A"_s, place);
        exec(u"INSERT INTO TF_EOP_LOCA (EOP_CODE, EOP_NM, MTR_LOC) VALUES (?, ?, ?)"_s, {code, name, place});
    }
    // The amount is stored as the reading's usage, with "0" as the reading itself, and again as
    // hours. The department goes with the reading alone.
    void put(const QString& code, const QDate& day, const QString& time, const QString& amount,
             const QString& part = u"A"_s) {
        ++m_seq;
        reading(day, m_seq, code, time, u"0"_s, amount, part);
        hours(day, m_seq, code, time, amount);
    }
    // A screen of another type gives null here. The check is an EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    Metering::PointTableScreen* open(const QString& screenClass) {
        s = qobject_cast<Metering::PointTableScreen*>(Screens::showOrCreate(screenClass));
        EXPECT_NE(s, nullptr) << screenClass.toStdString();
        return s;
    }
    void range(const QString& from, const QString& to) {
        ScreenTesting::child<MaskEdit>(s, u"ME_MT_DATE1"_s)->setMaskText(from);
        ScreenTesting::child<MaskEdit>(s, u"ME_MT_DATE2"_s)->setMaskText(to);
    }
    QComboBox* names() { return s->findChild<QComboBox*>(s->decl().side.side.objectName("CB_%1_NM")); }
    bool excelEnabled() { return ScreenTesting::child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled(); }
    // The rows under the titles: the row's texts, then each value that is not 0 under its
    // title; "(빈칸)" when a value cell is empty.
    QStringList table() {
        const StatGrid* g = s->grid();
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r) {
            // Cells are addressed by column, then row. The total row has no name or place, so
            // trimming leaves just "합계".
            QString line = QStringList{g->cell(0, r), g->cell(1, r), g->cell(2, r)}.join(u' ').trimmed();
            bool empty = false;
            for (int c = 3; c < g->columnCount(); ++c) {
                const QString v = g->cell(c, r);
                empty = empty || v.isEmpty();
                if (!v.isEmpty() && v != u"0"_s)
                    line += u' ' + g->cell(c, 0) + u'=' + v;
            }
            out << line + (empty ? u" (빈칸)"_s : QString());
        }
        return out;
    }
    Metering::PointTableScreen* s = nullptr;
    int m_seq = 0;
};

