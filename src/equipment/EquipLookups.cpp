/*
 * Declares six lookups by name and connects them with their windows and with the edits they fill.
 * declOf keeps one declaration per Which value, and each dialog's constructor picks its own. The
 * static registrars announce the window classes and the caller slots, where a slot number under a
 * lookup's class name leads to a form and the edit that takes the chosen code. Numbers count per
 * lookup, so 0 occurs under several.
 */
#include "equipment/EquipLookups.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

// The values index decls in declOf, so both must keep the same order: RatedData is 4 and picks the
// fifth entry, on TF_DRW_STD. A new value needs an entry at its own place.
enum Which { Equipment, WorkTypes, Divisions, Locations, RatedData, DetailLogs };

// The drawing module's lookups list code, name, place and class of their own tables.
LookupDecl drawingLookup(const QString& caption, const QString& table, const char* code, const char* name,
                         const char* cls, const QString& label) {
    // NameLookup takes the name column before the code column, the reverse of this helper's own
    // parameters. All are plain strings, so a mix-up would compile and hand the name to the caller
    // instead of the code. ESBH_LC is fixed here because both drawing tables are listed with it.
    return NameLookup(caption, table, name, code,
                      {{u"장비코드"_s, code, 100}, {u"기기명"_s, name, 140}, {u"설치장소"_s, "ESBH_LC", 140},
                       {u"장비분류"_s, cls, 110}},
                      u"기기명"_s, label, {560, 290});
}

// The table is built when the first lookup is constructed and lives until the program ends, so the
// returned reference stays valid.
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
        drawingLookup(u"장비정보 검색 프로그램"_s, u"TF_DRW_IMG"_s, "EQM_CODE", "EQM_NM", "EQM_DV", u"장비위치정보"_s),
        drawingLookup(u"장비 도면 제원 정보 검색 프로그램"_s, u"TF_DRW_STD"_s, "FEQ_CODE", "FEQ_NM", "FEQ_DV",
                      u"장비도면 제원정보"_s),
        NameLookup(u"장비명 검색 프로그램"_s,
                   u"TF_ASDET_DB A INNER JOIN TF_EQM_STD B ON A.FEQ_CODE = B.FEQ_CODE "
                   "INNER JOIN TF_PART C ON A.PART_CD = C.PART_CD"_s,
                   "B.FEQ_NM", "A.ASDET_CD",
                   {{u"일지코드"_s, "A.ASDET_CD", 90},
                    {u"AS일자"_s, "A.AS_DATE", 80},
                    {u"순번"_s, "A.AS_SEQ", 40},
                    {u"장비코드"_s, "A.FEQ_CODE", 80},
                    {u"장비명"_s, "B.FEQ_NM", 120},
                    {u"처리코드"_s, "A.PART_CD", 70},
                    {u"AS금액"_s, "A.AS_AMT", 80},
                    {u"처리내역"_s, "A.AS_MEMO", 160}},
                   u"장비명"_s, u"AS상세일지정보"_s, {640, 320}),
    };
    // The index is not checked; which must be one of the enum's values.
    return decls[which];
}

// Hidden, not freed, when closed: the next opening shows the last search again.
const Screens::Registrar<TSTD_CODE_F> r1(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TJOB_CODE_F> r2(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TINSP_CD_F> r3(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TEQM_CODE_F> r4(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TFEQ_CODE_F> r5(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TDETAL_CD_F> r6(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// The callers of this module's own screens; the A/S screens add theirs with them.
const CallerSlots::Registrar s1(u"TSTD_CODE_F"_s, {{3, u"TFEM5021_F"_s, u"ED_QFEQ_CODE"_s, {}},
                                                    {4, u"TFEM5021_F"_s, u"ED_PFEQ_CODE"_s, {}},
                                                    {5, u"TFEM5021_F"_s, u"ED_FEQ_CODE"_s, {}}});
// Class, form and edit are named by text, so the compiler does not notice when one of them is
// renamed elsewhere.
const CallerSlots::Registrar s2(u"TJOB_CODE_F"_s, {{1, u"TFEM5012_F"_s, u"Ed_QJOB_CODE"_s, {}},
                                                    {2, u"TFEM5012_F"_s, u"ED_PJOB_CODE"_s, {}}});
const CallerSlots::Registrar s3(u"TINSP_CD_F"_s, {{0, u"TFEM5013_F"_s, u"ED_QINSP_CD"_s, {}},
                                                   {1, u"TFEM5013_F"_s, u"ED_PINSP_CD"_s, {}}});
// Two forms use this lookup, and both have an ED_EQM_CODE. The form name keeps slot 0, for
// TFDW6011_F, apart from slot 6, for TFDW6021_F.
const CallerSlots::Registrar s4(u"TEQM_CODE_F"_s, {{0, u"TFDW6011_F"_s, u"ED_EQM_CODE"_s, {}},
                                                    {1, u"TFDW6011_F"_s, u"ED_QEQM_CODE"_s, {}},
                                                    {2, u"TFDW6011_F"_s, u"ED_PEQM_CODE"_s, {}},
                                                    {6, u"TFDW6021_F"_s, u"ED_EQM_CODE"_s, {}}});
// All three slots lead to the same form, so the slot number alone decides which edit receives
// FEQ_CODE.
const CallerSlots::Registrar s5(u"TFEQ_CODE_F"_s, {{0, u"TFDW6012_F"_s, u"ED_FEQ_CODE"_s, {}},
                                                    {1, u"TFDW6012_F"_s, u"ED_QFEQ_CODE"_s, {}},
                                                    {2, u"TFDW6012_F"_s, u"ED_PFEQ_CODE"_s, {}}});
const CallerSlots::Registrar s6(u"TDETAL_CD_F"_s, {{0, u"TFEM5023_F"_s, u"ME_ASDET_CD"_s, {}}});

} // namespace

TSTD_CODE_F::TSTD_CODE_F() : LookupDialog(declOf(Equipment)) {}
TJOB_CODE_F::TJOB_CODE_F() : LookupDialog(declOf(WorkTypes)) {}
TEQM_CODE_F::TEQM_CODE_F() : LookupDialog(declOf(Locations)) {}
TFEQ_CODE_F::TFEQ_CODE_F() : LookupDialog(declOf(RatedData)) {}
// The one lookup here that stays above other windows. The flag is set before the window is shown,
// as a later change would hide it.
TINSP_CD_F::TINSP_CD_F() : LookupDialog(declOf(Divisions)) { setWindowFlag(Qt::WindowStaysOnTopHint); }
// Its declaration reads a join. INNER JOIN leaves out logs whose equipment or department row is
// missing, and the prefixes A and B are needed because FEQ_CODE and PART_CD each occur in two of
// the joined tables.
TDETAL_CD_F::TDETAL_CD_F() : LookupDialog(declOf(DetailLogs)) {}
