#pragma once
#include "support/ZovekFixture.h"

#include <QDate>
#include <QString>

// Work orders and the four masters every work-order list joins (a new database holds the
// placeholder department, work type and reasons).
class WorkOrderFixture : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        using namespace Qt::StringLiterals;
        exec(u"INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES ('RPI-1', '시설팀', '1234')"_s);
        exec(u"INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES ('RPI-2', '관리팀', '5678')"_s);
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-1', '전기')"_s);
        exec(u"INSERT INTO TF_EQUIP_JOB (EQJOB_CD, EQJOB_TY) VALUES ('EQJOB-1', '전기')"_s);
    }
    // A pending order of the day with the placeholder codes (dly: its reason code).
    void addOrder(const QDate& day, int seq, const QString& rpi = QStringLiteral("RPI-1"),
                  const QString& dly = QStringLiteral("DLY-0"), const QString& state = QStringLiteral("미처리")) {
        exec(QStringLiteral("INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, DLY_CODE, "
                            "PROC_NM, ACCP_DT) VALUES (?, ?, ?, 'PART-0', 'EQJOB-0', ?, ?, '09:00')"),
             {day, seq, rpi, dly, state});
    }
};
