/*
 * Describes a search of TF_ACCP_NM by ACCP_NM and registers the window together with the two
 * TFWK2012_F edits that can receive the code, caller slot 0 and slot 1. The searching itself is
 * left to LookupDialog; the texts, columns and starting place are set here.
 */
#include "workorders/ACPNM_CD.h"
#include "common/base/Screens.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& lookupDecl() {
    static const LookupDecl d{u"설비 접수구분명 검색 프로그램"_s,
                              u"TF_ACCP_NM"_s,
                              "ACCP_NM",
                              "ACPNM_CD",
                              "ACPNM_CD",
                              {{u"접수구분코드"_s, "ACPNM_CD", 100},
                               {u"접수구분명"_s, "ACCP_NM", 180},
                               {u"접수구분설명"_s, "NM_MEMO", 170}},
                              u"검색할 접수구분명"_s,
                              u"※. 검색할 접수구분명을 입력후 검색 버튼을 눌러주세요."_s,
                              u"※. 검색된 접수구분명을 선택한후 입력 버튼을 눌러주세요."_s,
                              u"접수구분 정보"_s,
                              {510, 290}};
    return d;
}

const Screens::Registrar<TACPNM_CD_F> registrar(Screens::WindowKind::StayOnTop, Screens::Closing::Hide);

// The register's own filter and print-condition codes.
const CallerSlots::Registrar callers(u"TACPNM_CD_F"_s, {{0, u"TFWK2012_F"_s, u"ED_QACPNM_CD"_s, {}},
                                                        {1, u"TFWK2012_F"_s, u"ED_PACPNM_CD"_s, {}}});

} // namespace

TACPNM_CD_F::TACPNM_CD_F() : LookupDialog(lookupDecl()) {
    // With 1920 x 1040 available from the origin and a 510 x 290 dialog, the centres are (959,
    // 519) and (254, 144), so it moves to (705, 375).
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}
