#include "equipment/FEM5012.h"
#include "common/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const EquipCodeTexts& texts() {
    static const EquipCodeTexts t{
        u"장비 이력카드 공종 정보 등록 프로그램"_s,
        u"TF_JOB_TY"_s,
        u"공정정보"_s,
        {u"JOB-"_s, 0, 0},
        {"ED_JOB_CODE", "JOB_CODE", u"공종코드"_s, 7, Reg::Upper, u"공종코드"_s},
        {"ED_JOB_TY", "JOB_TY", u"공종명"_s, 30, Reg::Korean, u"공종명"_s},
        {},
        {"Ed_ETC_USE", "ETC_USE", u"비  고"_s, 0, Reg::Korean, {}},
        {u"장비 공종 정보 등록 "_s, u"장비 공종정보 조회"_s, u"장비 공종정보 인쇄"_s},
        {"Ed_QJOB_CODE", "ED_QJOB_TY", "Sp_QJOB_CODE", 1, {}, {}},
        {"ED_PJOB_CODE", "ED_PJOB_TY", "Sp_PJOB_CODE", 2, {}, {}},
        true,
        u"공조명"_s,
        u"공종 정보 등록 LIST"_s,
        u"공종명"_s,
        32,
        {TFEM5012_F::MaxWorkTypes - 1, u"공종 코드수가 12개로 입력이제한되어 있습니다"_s, u"입력 공종코드수 확인"_s},
        u"TJOB_CODE_F"_s,
        u"QR_JOB_TY"_s,
        {.ok = "btnOk", .queryClose = "btn_Close2"},
        u"공종코드는 13개 공종으로 제한되여 있으며 수정은 허용하나 추가할 수 없음."_s,
    };
    return t;
}

const Screens::Registrar<TFEM5012_F> registrar;

} // namespace

TFEM5012_F::TFEM5012_F() : EquipCodeScreen(texts()) {}
