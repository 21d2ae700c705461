#include "workstats/FWK2041.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {
const Screens::Registrar<TFWK2041_F> registrar;
}

WorkCountDecl TFWK2041_F::declaration() {
    WorkCountDecl d;
    d.className = u"TFWK2041_F"_s;
    d.caption = u"접수부서 작업건수 자료조회 프로그램"_s;
    d.title = u"접수부서 작업건수 자료조회"_s;
    d.okButton = "btnOk2";
    d.closeButton = "BtnCLOSE4";
    d.labelTitles = {u"접수코드"_s, u"접수부서"_s, u"전화/내선"_s};
    d.labelWidths = {70, 100, 80};
    d.countWidth = 42;
    d.totalWidth = 55;
    // Every row is a department. The sort items "접수구분" and "처리구분" name no column of a
    // row grouped by department, so they too order the rows by the department code.
    WorkGrouping departments;
    departments.key = u"A.RPI_CODE"_s;
    departments.labels = {u"RPI_CODE"_s, u"RPI_NM"_s, u"TEL_NO"_s};
    departments.masterTable = u"TF_REPIPT"_s;
    departments.masterKey = u"RPI_CODE"_s;
    departments.drillKey = u"B.RPI_CODE"_s;
    departments.drillSource = u"TF_WK_INOUT A LEFT OUTER JOIN TF_REPIPT B ON B.RPI_CODE = A.RPI_CODE"_s;
    for (const QString& item : {u"접수코드"_s, u"접수구분"_s, u"처리구분"_s}) {
        departments.item = item;
        d.groupings << departments;
    }
    d.drillHeading = u"DB정보[작업내용]"_s;
    d.excel.dateColumn = 8;
    d.excel.widths = {{1, 8}, {2, 12}, {3, 10}};
    d.excel.marginLeft = 33.6;
    d.excel.marginRight = 28;
    return d;
}

TFWK2041_F::TFWK2041_F() : WorkCountScreen(declaration()) {}
