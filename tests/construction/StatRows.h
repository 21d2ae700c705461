#pragma once
#include "ConstructionRows.h"

#include <QDate>

using namespace Qt::StringLiterals;

// Works of two years for the construction statistics: two contractors and a work whose
// contractor is missing, two named work types, a type outside MNG-1..18 and a work without one.
class ConstructionStatsFixture : public ConstructionFixture {
protected:
    void SetUp() override {
        ConstructionFixture::SetUp();
        addContractors();
        addType(QStringLiteral("MNG-3"), QStringLiteral("전기"));
        addType(QStringLiteral("MNG-5"), QStringLiteral("설비"));
        //    code     name        contractor  type       start         amount
        work(u"CST-1"_s, u"조명공사"_s, u"C1"_s, u"MNG-3"_s, u"2010-03-15"_s, u"100"_s);
        work(u"CST-2"_s, u"배관공사"_s, u"C2"_s, u"MNG-25"_s, u"2010-03-20"_s, u"200"_s);
        work(u"CST-3"_s, u"조명공사"_s, u"C9"_s, u"MNG-3"_s, u"2010-03-25"_s, u"300"_s);
        work(u"CST-4"_s, u"도장공사"_s, u"C1"_s, u"MNG-5"_s, u"2010-05-02"_s, u"400"_s);
        work(u"CST-5"_s, u"방수공사"_s, u"C2"_s, {}, u"2011-03-01"_s, u"3000000000"_s);
        work(u"CST-6"_s, u"도장공사"_s, u"C2"_s, u"MNG-5"_s, u"2011-07-07"_s, u"600"_s);
    }
    // A work with its start date, year and month as the register keeps them.
    void work(const QString& code, const QString& name, const QString& cust, const QString& type,
              const QString& start, const QString& amount) {
        exec(QStringLiteral(
                 "INSERT INTO TF_CST_MNGMT (CST_CODE, CST_NM, CUST_CD, MNG_CODE, IN_DATE, RS_AMT, CST_YEAR, "
                 "CST_MONTH) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {code, name, cust, type.isEmpty() ? QVariant() : QVariant(type), start, amount, start.left(4),
              start.mid(5, 2)});
    }
};
