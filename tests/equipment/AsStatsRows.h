#pragma once
// The A/S rows the statistics and history tests count: four work types (JOB-4 has no name, JOB-0
// is the plans' placeholder), equipment of three classes, two departments, both states, repeated memos, a missing and an empty memo, two years and
// fractional amounts.
#include "EquipTesting.h"
#include "support/StatTesting.h"

#include <QRegularExpression>

class AsStatsFixture : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        addPart(QStringLiteral("PART-07"), QStringLiteral("전기팀"));
        for (const auto& [code, name] : {std::pair{"JOB-0", "미처리"}, {"JOB-1", "전기"}, {"JOB-2", "기계"},
                                         {"JOB-3", "배관"}, {"JOB-5", "도장"}})
            addWorkType(QString::fromLatin1(code), QString::fromUtf8(name));
        addEquipment(QStringLiteral("EQ-1"), QStringLiteral("냉각탑"), QStringLiteral("공조"));
        addEquipment(QStringLiteral("EQ-2"), QStringLiteral("냉동기"), QStringLiteral("공조"), QStringLiteral("PART-07"));
        addEquipment(QStringLiteral("EQ-3"), QStringLiteral("펌프"), QStringLiteral("위생"));
        addEquipment(QStringLiteral("EQ-4"), QStringLiteral("보일러"), QStringLiteral("열원"));
        const QVariant none;
        //  date          equipment job      state      memo          amount      department
        as("2023-03-05", "EQ-1", "JOB-2", "완료", QStringLiteral("벨트 교체"), "10000.50");
        as("2023-03-06", "EQ-2", "JOB-2", "완료", QStringLiteral("벨트 교체"), "20000", "PART-07");
        as("2023-03-07", "EQ-1", "JOB-0", "미처리", none, "0");
        as("2023-05-10", "EQ-3", "JOB-5", "완료", QStringLiteral("누수"), "5000");
        as("2024-03-01", "EQ-1", "JOB-2", "완료", QStringLiteral("벨트 교체"), "15000.50");
        as("2024-03-02", "EQ-1", "JOB-2", "완료", QStringLiteral("필터 교체"), "1000");
        as("2024-03-03", "EQ-2", "JOB-1", "완료", none, "2000", "PART-07");
        as("2024-03-04", "EQ-2", "JOB-2", "완료", QStringLiteral(""), "0", "PART-07");
        as("2024-05-11", "EQ-3", "JOB-5", "미처리", QStringLiteral("누수"), "0");
        as("2024-06-01", "EQ-4", "JOB-3", "완료", QStringLiteral("버너 청소"), "2500.50");
        as("2024-12-20", "EQ-1", "JOB-0", "미처리", none, "0");
    }
    void as(const char* date, const char* equipment, const char* job, const char* state, const QVariant& memo,
            const char* amount, const char* part = "P1") {
        const QString day = QString::fromLatin1(date);
        const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
        exec(QStringLiteral("INSERT INTO TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE, "
                            "TRANS_DIV, AS_MEMO, AS_AMT, AS_YEAR, AS_MONTH, ASQTY, CHN_DT, CHN_ID) "
                            "VALUES (?, (SELECT COALESCE(MAX(AS_SEQ), 0) + 1 FROM TF_EQM_CAD WHERE AS_DATE = ?), "
                            "'점검', ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 'OPER1')"),
             {d, d, QString::fromLatin1(part), QString::fromLatin1(equipment), QString::fromLatin1(job),
              QString::fromUtf8(state), memo, QString::fromLatin1(amount), day.left(4), day.mid(5, 2),
              day + QStringLiteral(" 10:00")});
    }
    // The sum of the "(n)" counts of a drill-down window's lines.
    static int lineSum(const QString& shown) {
        static const QRegularExpression count(QStringLiteral("\\((\\d+)\\)\\r?$"), QRegularExpression::MultilineOption);
        int sum = 0;
        for (auto it = count.globalMatch(shown); it.hasNext();)
            sum += it.next().captured(1).toInt();
        return sum;
    }
    // Twelve work-type cells (n -> count, the rest "0") and the total.
    static QStringList counts(const QList<std::pair<int, int>>& set, int total) {
        QStringList out(12, QStringLiteral("0"));
        for (const auto& [n, v] : set)
            out[n - 1] = QString::number(v);
        return out << QString::number(total);
    }
    // Every row from row 1 on, cells joined by "|".
    static QStringList rows(const StatGrid* g) {
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r)
            out << StatTesting::row(g, r).join(QLatin1Char('|'));
        return out;
    }
    static QString line(const QStringList& labels, const QStringList& cells) {
        return (labels + cells).join(QLatin1Char('|'));
    }
};
