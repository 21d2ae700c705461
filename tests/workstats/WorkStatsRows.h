/*
 * Provides the seeded database that the work statistics tests run against, and makes the grid
 * helpers press, row and expectSlotWrites available under one namespace. SetUp writes the master
 * rows first and then the orders through order(), and the tests' expected figures are worked out
 * by hand from these rows. Changing or adding an order therefore changes expectations in both test
 * sources.
 */
#pragma once
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "platform/Excel.h"
#include "support/StatTesting.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>

// Two departments and three named work types (a new database holds the placeholder department,
// work type and reasons); orders of two years, among them one of the reception's placeholder
// type, one whose department has no master row and one after the ranges the tests query.
class WorkStatsFixture : public ZovekFixture {
protected:
    // The base set-up has to come first, because the inserts run on what it prepares.
    void SetUp() override {
        ZovekFixture::SetUp();
        using namespace Qt::StringLiterals;
        exec(u"INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES ('RPI-1', '시설팀', '111')"_s);
        exec(u"INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES ('RPI-2', '관리팀', '222')"_s);
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-1', '전기실')"_s);
        for (const auto& [code, name] : {std::pair{u"EQJOB-1"_s, u"전기"_s},
                                         {u"EQJOB-2"_s, u"기계"_s}, {u"EQJOB-3"_s, u"영선"_s}})
            exec(u"INSERT INTO TF_EQUIP_JOB (EQJOB_CD, EQJOB_TY) VALUES (?, ?)"_s, {code, name});

        // An invalid QVariant stands for a missing note, processor or hours value. The order of
        // 2024-01-20 passes an empty string as processor instead, which gives the tests both kinds
        // of blank.
        const QVariant none;
        //     day                seq rpi        type          category       state       note          processor part          hours
        order({2023, 3, 10}, 1, u"RPI-1"_s, u"EQJOB-1"_s, u"민원접수"_s, u"완료"_s, u"조명 교체"_s, u"P1"_s, u"PART-1"_s, u"1.5"_s);
        // 1.5 and 2.5 hours are both halves, and both round to 2 when ties go to the even
        // neighbour; rounding ties up would give 3 here.
        order({2023, 12, 20}, 1, u"RPI-2"_s, u"EQJOB-2"_s, u"작업지시"_s, u"완료"_s, u"배관 누수"_s, u"P2"_s, u"PART-1"_s, u"2.5"_s);
        order({2024, 1, 5}, 1, u"RPI-1"_s, u"EQJOB-1"_s, u"민원접수"_s, u"완료"_s, u"조명 교체"_s, u"P1"_s, u"PART-1"_s, u"0.5"_s);
        order({2024, 1, 5}, 2, u"RPI-1"_s, u"EQJOB-1"_s, u"점검관리"_s, u"미처리"_s, none, none, u"PART-0"_s, none);
        order({2024, 1, 20}, 1, u"RPI-2"_s, u"EQJOB-0"_s, u"민원접수"_s, u"미처리"_s, u"신규 접수"_s, u""_s, u"PART-0"_s, none);
        order({2024, 2, 1}, 1, u"RPI-9"_s, u"EQJOB-2"_s, u"작업지시"_s, u"완료"_s, u"외부 요청"_s, u"P2"_s, u"PART-1"_s, u"1.0"_s);
        order({2024, 12, 31}, 1, u"RPI-2"_s, u"EQJOB-3"_s, u"작업지시"_s, u"완료"_s, u"도색"_s, u"P1"_s, u"PART-1"_s, u"2.0"_s);
        order({2025, 1, 2}, 1, u"RPI-1"_s, u"EQJOB-1"_s, u"민원접수"_s, u"완료"_s, u"범위 밖"_s, u"P1"_s, u"PART-1"_s, u"3"_s);
    }
    // Screens are closed before the base class takes down what they work on.
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
    // Inserts one order. The delay code is derived from the state, "0" for a completed order and
    // "DLY-0" otherwise, so callers cannot pass a mismatched pair.
    void order(const QDate& day, int seq, const QString& rpi, const QString& type, const QString& category,
               const QString& state, const QVariant& note, const QVariant& processor, const QString& part,
               const QVariant& hours) {
        using namespace Qt::StringLiterals;
        // Fixed-width text, so year, month and day can be cut out by position: "2024-01-05" gives
        // "2024", "01" and "05", with leading zeros kept.
        const QString d = day.toString(u"yyyy-MM-dd"_s);
        // Values are bound by position: the fourteen entries must stay in the order of the column
        // list.
        exec(u"INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, EQJOB_CD, ACCP_NM, PROC_NM, ACCP_MEMO, "
             u"PROC_ID, PART_CD, REQ_DT, DLY_CODE, ACCP_YEAR, ACCP_MONTH, ACCP_DAY) "
             u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {day, seq, rpi, type, category, state, note, processor, part, hours,
              state == u"완료"_s ? u"0"_s : u"DLY-0"_s, d.left(4), d.mid(5, 2), d.mid(8, 2)});
    }
};

namespace WorkStatsTesting {
using StatTesting::press;
using StatTesting::row;
using StatTesting::expectSlotWrites;
} // namespace WorkStatsTesting
