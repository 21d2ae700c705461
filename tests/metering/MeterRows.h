/*
 * Fills the test database with fixed departments, meter points and equipment, and gives tests
 * helpers that add dated rows for them. SetUp inserts these masters after the base set-up;
 * reading() and hours() then derive the year, month, day and branch columns from the date and the
 * code, so those columns agree with the row's key.
 */
#pragma once
#include "support/ZovekFixture.h"

#include <QDate>
#include <QString>

// Two departments, three meter points (one of an unknown department) and two logged pieces of
// equipment, with the company record the reports print.
class MeterFixture : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        // DM may be null after the base set-up, and then there is nothing to insert into.
        if (DM)
            addMasters();
    }
    void addMasters() {
        using namespace Qt::StringLiterals;
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('A', '시설팀')"_s);
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('B', '관리팀')"_s);
        exec(u"INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC) VALUES ('1', '한빛병원')"_s);
        meter(u"GASA001"_s, u"본관 가스"_s, u"A"_s, u"기계실"_s);
        // GASA0011 begins with GASA001, as AHU-10 does with AHU-1 below, so a match by prefix
        // finds two codes where equality finds one.
        meter(u"GASA0011"_s, u"별관 가스"_s, u"A"_s, u"별관"_s);
        meter(u"ELCB001"_s, u"본관 전력"_s, u"B"_s, u"전기실"_s);
        meter(u"WATX001"_s, u"옛 수도"_s, u"X"_s, u"옥상"_s); // its department is gone
        exec(
            u"INSERT INTO TF_EOP_LOCA (EOP_CODE, EOP_NM, MTR_LOC) VALUES ('AHU-1', '공조기 1호', '지하1층')"_s);
        exec(
            u"INSERT INTO TF_EOP_LOCA (EOP_CODE, EOP_NM, MTR_LOC) VALUES ('AHU-10', '공조기 10호', '옥상')"_s);
    }
    void meter(const QString& code, const QString& name, const QString& part, const QString& place) {
        exec(QStringLiteral(
                 "INSERT INTO TF_ENG_LOCA (ENG_CODE, ENG_NM, PART_CD, MTR_LOC) VALUES (?, ?, ?, ?)"),
             {code, name, part, place});
    }
    // A reading as the entry screen or the scheduled upload writes it.
    void reading(const QDate& day, int seq, const QString& code, const QString& time, const QString& today,
                 const QString& usage = QStringLiteral("0"), const QString& part = QStringLiteral("A")) {
        // 2024-05-10 is cut into 2024, 2024-05, 05 and 10, so months and days keep their leading
        // zero. The department is not looked up from the code: a reading of ELCB001, a point of
        // department B, carries A unless the caller passes B.
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
        exec(QStringLiteral(
                 "INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, PVSD_QTY, TOD_QTY, EPM_QTY, "
                 "OPS_PRE, ENG_YEAR, ENG_YRMH, ENG_MONTH, ENG_DAY, ENG_TIME, BRAN_CD) "
                 "VALUES (?, ?, ?, ?, 0, ?, ?, 0.95, ?, ?, ?, ?, ?, ?)"),
             {day, seq, code, part, today, usage, d.left(4), d.left(7), d.mid(5, 2), d.mid(8, 2), time,
              code.left(3)});
    }
    void hours(const QDate& day, int seq, const QString& code, const QString& time, const QString& amount) {
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
        exec(QStringLiteral(
                 "INSERT INTO TF_EOP_USE (MT_DATE, SEQ_NO, EOP_CODE, EPM_QTY, EOP_YEAR, EOP_YRMH, EOP_MONTH, "
                 "EOP_DAY, EOP_TIME, BRAN_CD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {day, seq, code, amount, d.left(4), d.left(7), d.mid(5, 2), d.mid(8, 2), time, code.left(3)});
    }
};
