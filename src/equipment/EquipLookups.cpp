#include "equipment/EquipLookups.h"
#include "common/Screens.h"

using namespace Qt::StringLiterals;

namespace {

enum Which { Equipment, WorkTypes, Divisions };

const LookupDecl& declOf(Which which) {
    static const LookupDecl decls[] = {
        NameLookup(u"장비정보 검색 프로그램"_s, u"TF_EQM_STD"_s, "FEQ_NM", "FEQ_CODE",
                   {{u"장비코드"_s, "FEQ_CODE", 100}, {u"기기명"_s, "FEQ_NM", 180}, {u"장비분류"_s, "FEQ_DV", 170}},
                   u"기기명"_s, u"장비 이력카드"_s),
        NameLookup(u"공종명 검색 프로그램"_s, u"TF_JOB_TY"_s, "JOB_TY", "JOB_CODE",
                   {{u"공종코드"_s, "JOB_CODE", 100}, {u"공종명"_s, "JOB_TY", 180}, {u"비고"_s, "ETC_USE", 170}},
                   u"공종명"_s, u"공정정보"_s),
        NameLookup(u"장비 검검구분명 검색 프로그램"_s, u"TF_INSP_DIV"_s, "INSP_NM", "INSP_CD",
                   {{u"점검구분코드"_s, "INSP_CD", 100},
                    {u"점검구분명"_s, "INSP_NM", 180},
                    {u"점검구분설명"_s, "DIV_MEMO", 170}},
                   u"점검구분명"_s, u"점검구분 정보"_s),
    };
    return decls[which];
}

// Hidden, not freed, when closed: the next opening shows the last search again.
const Screens::Registrar<TSTD_CODE_F> r1(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TJOB_CODE_F> r2(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TINSP_CD_F> r3(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// The callers of this module's own screens; the A/S screens add theirs with them.
const CallerSlots::Registrar s1(u"TSTD_CODE_F"_s, {{3, u"TFEM5021_F"_s, u"ED_QFEQ_CODE"_s, {}},
                                                    {4, u"TFEM5021_F"_s, u"ED_PFEQ_CODE"_s, {}},
                                                    {5, u"TFEM5021_F"_s, u"ED_FEQ_CODE"_s, {}}});
const CallerSlots::Registrar s2(u"TJOB_CODE_F"_s, {{1, u"TFEM5012_F"_s, u"Ed_QJOB_CODE"_s, {}},
                                                    {2, u"TFEM5012_F"_s, u"ED_PJOB_CODE"_s, {}}});
const CallerSlots::Registrar s3(u"TINSP_CD_F"_s, {{0, u"TFEM5013_F"_s, u"ED_QINSP_CD"_s, {}},
                                                   {1, u"TFEM5013_F"_s, u"ED_PINSP_CD"_s, {}}});

} // namespace

TSTD_CODE_F::TSTD_CODE_F() : LookupDialog(declOf(Equipment)) {}
TJOB_CODE_F::TJOB_CODE_F() : LookupDialog(declOf(WorkTypes)) {}
TINSP_CD_F::TINSP_CD_F() : LookupDialog(declOf(Divisions)) { setWindowFlag(Qt::WindowStaysOnTopHint); }
