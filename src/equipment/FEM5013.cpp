#include "equipment/FEM5013.h"
#include "common/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const EquipCodeTexts& texts() {
    static const EquipCodeTexts t{
        u"점검구분 정보 등록 프로그램"_s,
        u"TF_INSP_DIV"_s,
        u"점검구분 정보"_s,
        {u"INSP"_s, 1, 3},
        {"ED_INSP_CD", "INSP_CD", u"구분코드"_s, 7, Reg::Upper, u"점검구분코드"_s},
        {"ED_INSP_NM", "INSP_NM", u"구분명"_s, 30, Reg::Korean, u"점검구분명"_s},
        {"ED_DIV_MEMO", "DIV_MEMO", u"구분설명"_s, 13, Reg::Korean, {}},
        {"ED_ETC_USE", "ETC_USE", u"비고"_s, 13, Reg::Korean, {}},
        {u"점검구분 정보등록 "_s, u"점검구분 정보 조회"_s, u"점검구분 정보 인쇄"_s},
        {"ED_QINSP_CD", "Ed_QINSP_NM", "Sp_QINSP_CD", 0, {}, {}},
        {"ED_PINSP_CD", "ED_PINSP_NM", "Sp_PINSP_CD", 1, {}, {}},
        false,
        u"구분명"_s,
        u"점검구분 정보 등록 LIST"_s,
        u"점검구분명"_s,
        18,
        {TFEM5013_F::MaxDivisions - 1, u"접수주분 코드수가 11개로 입력이제한되어 있습니다"_s,
         u"입력 처리부서코드수 확인"_s},
        u"TINSP_CD_F"_s,
        u"QR_INSP_DIV"_s,
        {},
        {},
    };
    return t;
}

const Screens::Registrar<TFEM5013_F> registrar;

} // namespace

TFEM5013_F::TFEM5013_F() : EquipCodeScreen(texts()) {}
