#pragma once
#include "common/statistics/StatGrid.h"
#include "materials/MaterialRows.h"

#include <QStringList>

// Movements of several years for the amount graphs: (year, month, item, supplier, receipt,
// issue), with rows outside the range and rows without year or month.
class AmountFixture : public MaterialsFixture {
protected:
    void SetUp() override {
        MaterialsFixture::SetUp();
        using namespace Qt::StringLiterals;
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM, ETC_USE) VALUES ('PART-2', '기계', 'MEC')"_s);
        addItem(u"ELC001"_s);
        addItem(u"MEC001"_s);
        move(u"2023"_s, u"01"_s, u"ELC001"_s, u"CST0001"_s, 1000, 0);
        move(u"2023"_s, u"01"_s, u"ELC001"_s, u"CST0001"_s, 0, 400);
        move(u"2023"_s, u"02"_s, u"ELC001"_s, u"CST0001"_s, 100, 300); // both amounts count
        move(u"2024"_s, u"03"_s, u"MEC001"_s, u"CST0001"_s, 2500, 0);
        move(u"2024"_s, u"03"_s, u"MEC001"_s, u"CUST-1"_s, 0, 1000);
        move(u"2024"_s, u"12"_s, u"ELC001"_s, u"CUST-1"_s, 1234567, 0);
        move(u"2022"_s, u"05"_s, u"ELC001"_s, u"CST0001"_s, 777, 0);
        move(u"2025"_s, u"01"_s, u"ELC001"_s, u"CST0001"_s, 0, 888);
        move({}, u"02"_s, u"ELC001"_s, u"CST0001"_s, 5000, 5000);
        move(u"2023"_s, {}, u"ELC001"_s, u"CST0001"_s, 6000, 6000);
    }
    void move(const QString& year, const QString& month, const QString& item, const QString& cust, qint64 in,
              qint64 out) {
        using namespace Qt::StringLiterals;
        exec(u"INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IN_AMT, OUT_AMT, IOT_YEAR, IOT_MONTH) "
             u"VALUES ('2020-01-01', ?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {++m_seq, in ? u"입고"_s : u"출고"_s, cust, item, in, out, year.isEmpty() ? QVariant() : QVariant(year),
              month.isEmpty() ? QVariant() : QVariant(month)});
    }

private:
    int m_seq = 0;
};

namespace AmountTesting {

// The texts of grid row r.
inline QStringList row(const StatGrid* g, int r) {
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c)
        out << g->cell(c, r);
    return out;
}

// A row caption, twelve months (the given ones, the rest "0") and the total.
inline QStringList months(const QString& caption, const QList<std::pair<int, QString>>& set, const QString& total) {
    QStringList out(12, QStringLiteral("0"));
    for (const auto& [m, v] : set)
        out[m - 1] = v;
    return QStringList{caption} + out + QStringList{total};
}

} // namespace AmountTesting
