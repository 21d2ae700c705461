/*
 * Describes a search over TF_NETWORK as data, namely its table, columns, captions and size, and
 * hands it to LookupDialog, so there is no search code here.
 */
#include "shell/NetCodeLookup.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& lookupDecl() {
    // Static, so the reference passed to the base class stays valid for as long as a dialog may
    // use it.
    static const LookupDecl d{u"네트워크 부서(회사) 정보 검색 프로그램"_s,
                              u"TF_NETWORK"_s,
                              "COMP_NM",
                              "NET_CODE",
                              "NET_CODE",
                              {{u"네트워크코드"_s, "NET_CODE", 100},
                               {u"네트워크 부서(회사)"_s, "COMP_NM", 180},
                               {u"네트워크 경로"_s, "WIRNET", 250},
                               {u"네트워크 공유폴더"_s, "FOLDER_NM", 200}},
                              u"검색할 부서(회사)"_s,
                              u"※. 검색할 부서(회사)명을 입력후 검색 버튼을 눌러주세요."_s,
                              u"※. 검색된 부서(회사)를 선택한후 입력 버튼을 눌러주세요."_s,
                              u"네트워크 부서(회사) 정보"_s,
                              {760, 340}};
    return d;
}

const Screens::Registrar<TNET_CODE_F> registrar(Screens::WindowKind::StayOnTop, Screens::Closing::Hide);

// Windows and edits are named by plain strings the compiler cannot check; renaming one in the
// network screen means changing it here too.
const CallerSlots::Registrar callers(u"TNET_CODE_F"_s, {{0, u"TWirnet_F"_s, u"ED_NET_CODE"_s, {}},
                                                      {1, u"TWirnet_F"_s, u"Ed_QNET_CODE"_s, {}},
                                                      {2, u"TWirnet_F"_s, u"ED_PNET_CODE"_s, {}}});

} // namespace

TNET_CODE_F::TNET_CODE_F() : LookupDialog(lookupDecl()) {}
