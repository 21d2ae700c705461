#pragma once
// A national road-name book for the benchmarks: 17 provinces, districts, towns and some 6,000
// roads with numbered side streets; row i is always the same, so a workbook and a filled table
// can hold the same rows.
#include "core/DM.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Row i: 우편번호, 시도, 구군, 읍면, 도로명, 동, 리.
inline QStringList RoadRow(int i) {
    static const char* sido[] = {"서울특별시", "부산광역시", "대구광역시", "인천광역시", "광주광역시", "대전광역시",
                                 "울산광역시", "세종특별자치시", "경기도", "강원도", "충청북도", "충청남도",
                                 "전라북도", "전라남도", "경상북도", "경상남도", "제주특별자치도"};
    static const char* roots[] = {"중앙", "세종", "태평", "충무", "을지", "퇴계", "한강", "남부순환", "동일",
                                  "도봉", "시흥", "경인", "부평", "해운대", "구덕", "금강", "백제", "무등",
                                  "팔달", "수성", "달구벌", "봉은사", "테헤란", "올림픽", "강남", "서초",
                                  "반포", "사평", "양재", "가락"};
    const int road = i % 6000;
    return {QStringLiteral("%1").arg(10000 + (i / 5) % 90000, 5, 10, QLatin1Char('0')),
            QString::fromUtf8(sido[road % 17]),
            QStringLiteral("%1구").arg(road % 25),
            road % 7 == 0 ? QStringLiteral("%1읍").arg(road % 11) : QString(),
            QStringLiteral("%1%2로%3길").arg(QString::fromUtf8(roots[road % 30])).arg(road / 30).arg(i / 6000),
            QStringLiteral("%1동").arg(road % 40),
            road % 9 == 0 ? QStringLiteral("%1리").arg(road % 13) : QString()};
}

// Fills TF_DORO_ZIP with rows 0 .. count-1 in one transaction unless it holds them already.
inline bool FillRoadBook(TDM& dm, int count) {
    QSqlQuery n = dm.newQuery();
    if (dm.OpenQuery(n, QStringLiteral("SELECT COUNT(*) FROM TF_DORO_ZIP")) && n.next() && n.value(0).toInt() >= count)
        return true;
    dm.ExecQuery(QStringLiteral("DELETE FROM TF_DORO_ZIP"));
    Transaction t;
    QSqlQuery ins = dm.newQuery();
    ins.prepare(QStringLiteral("INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, GUGUN, UBMYN, DORO, DONG, RI) VALUES (?,?,?,?,?,?,?)"));
    for (int i = 0; i < count; ++i) {
        for (const QString& v : RoadRow(i))
            ins.addBindValue(v);
        if (!ins.exec())
            return false;
    }
    return t.commit();
}
