/*
 * Supplies the table, column, control and label names of the work-type list, from which
 * WorkCodeScreen is constructed. The texts sit in a function-local static, so they exist from the
 * first call on and the reference handed out stays valid while the screens use it. A
 * namespace-level object registers the screen at program start.
 */
#include "workorders/FWK2023.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

const WorkCodeTexts& workTypeTexts() {
    // Designated initialisers must follow the order in which WorkCodeTexts declares its members,
    // so a new entry goes in at its declared place and not at the end.
    static const WorkCodeTexts t{
        .caption = u"작업 공종 정보 등록 프로그램"_s,
        .table = u"TF_EQUIP_JOB"_s,
        .prefix = u"EQJOB-"_s,
        .codeColumn = "EQJOB_CD",
        .nameColumn = "EQJOB_TY",
        .codeEdit = "ED_EQJOB_CD",
        .nameEdit = "ED_EQJOB_TY",
        .codeLength = 0,
        .queryCode = "Ed_QEQJOB_CD",
        .queryName = "ED_QEQJOB_TY",
        .queryButton = "Sp_QEQJOB_CD",
        .printCode = "ED_PEQJOB_CD",
        .printName = "ED_PEQJOB_TY",
        .printButton = "Sp_PEQJOB_CD",
        .codeLabel = u"공종코드"_s,
        .nameLabel = u"공종명"_s,
        .queryNameLabel = u"공종명"_s,
        .printNameSort = u"공조명"_s,
        .gridCode = u"공종코드"_s,
        .gridName = u"공종명"_s,
        .checkCode = u"작업 공종코드"_s,
        .checkName = u"작업 공종명"_s,
        .stem = u"공종"_s,
        .tableLabel = u"공정정보"_s,
        .modeLabels = {},
        .listLabel = {},
        .rowCap = {20, u"작업 공종 코드수가 19개로 입력이제한되어 있습니다"_s, u"입력 작업 공종코드수 확인"_s},
        .reportTitle = u"작업 공종정보 등록 LIST"_s,
        .excelNote = u"작업 공종명"_s,
        .sheetColumn = 4,
        .sheetWidth = 30,
        .lookupClass = u"TEQJOB_CD_F"_s,
        .listName = u"QR_EQ_JOB"_s,
        .noteMark = "StaticText3",
        .noteName = "StaticText2",
        .note = u"공종코드는 19개 공종으로 제한되여 있으며 수정은 허용하나 추가할 수 없음."_s};
    return t;
}

namespace {
const Screens::Registrar<TFWK2023_F> registrar;
} // namespace

TFWK2023_F::TFWK2023_F() : WorkCodeScreen(workTypeTexts()) {}
