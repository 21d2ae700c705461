/*
 * Declares the registration screen of the construction work types: one RegistrationDecl names the
 * table, inputs, list columns, query and print conditions, report and row limit, and the
 * RegistrationScreen base receives it whole. The declaration is built once, in a function-local
 * static, and handed on by reference. The class itself only adds two notes under the inputs.
 * MaxTypes enters the declaration twice, in the code rule and in the row cap, so both follow one
 * constant.
 */
#include "construction/FCT3011.h"
#include "common/base/Screens.h"

#include <QFormLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl built = [] {
        RegistrationDecl d;
        d.caption = u"작업 공종 정보 등록 프로그램"_s;
        d.table = u"TF_CSTMNG_TY"_s;
        d.tableLabel = u"공정정보"_s;
        d.listLabel = u"공종정보"_s;
        d.code = {u"MNG-"_s, 1, 0, TFCT3011_F::MaxTypes};
        d.fields = {{"ED_MNG_CODE", "MNG_CODE", u"공종코드"_s, 20, Reg::Upper, u"공사 공종코드"_s},
                    {"ED_MNG_NM", "MNG_NM", u"공종명"_s, 30, Reg::Korean, u"공사 공종명"_s},
                    {"ED_ETC_USE", "ETC_USE", u"비  고"_s, 40, Reg::Tall, {}}};
        d.titles[0] = u"공종 정보 등록 "_s;
        d.titles[1] = u"공종 정보 조회"_s;
        d.titles[2] = u"공종 정보 인쇄"_s;
        d.grid = {{u"공종코드"_s, "MNG_CODE", 90, 10},
                  {u"공종명"_s, "MNG_NM", 180, 20},
                  {u"변경일시"_s, "CHN_DT", 160, 19},
                  {u"변경자ID"_s, "CHN_ID", 90, 10},
                  {u"비  고"_s, "ETC_USE", 220, 30, false, 30}};
        d.query = {"Ed_QMNG_CODE", "ED_QMNG_NM", "Sp_QMNG_CODE", 0, {}, {}};
        d.print = {"ED_PMNG_CODE", "ED_PMNG_NM", "Sp_PMNG_CODE", 1, u"공종코드 : "_s, u"공종명 : "_s};
        d.sort = {{u"공종코드"_s, "MNG_CODE"}, {u"공종명"_s, "MNG_NM"}};
        d.printSort = {{u"공종코드"_s, "MNG_CODE"}, {u"공조명"_s, "MNG_NM"}};
        d.printLike = true;
        d.lookupClass = u"TCSTMNG_CD_F"_s;
        // The report copies titles[1], so the titles have to be filled before this statement;
        // moved above them it would carry an empty text.
        d.report = {u"공사 공종정보 등록 LIST"_s,
                    {{u"공종코드"_s, "MNG_CODE", 14},
                     {u"공종명"_s, "MNG_NM", 24},
                     {u"변경일시"_s, "CHN_DT", 22, Qt::AlignHCenter},
                     {u"변경자ID"_s, "CHN_ID", 14, Qt::AlignHCenter},
                     {u"비  고"_s, "ETC_USE", 26}},
                    false,
                    d.titles[1],
                    u"작업 공종명"_s};
        d.givenConditionsOnly = true;
        d.excelOnce = true;
        // An add stops at the eighteenth type; changes and deletes go on.
        d.rowCap = {TFCT3011_F::MaxTypes - 1, u"공사 공종 코드수가 18개로 입력이제한되어 있습니다"_s,
                    u"입력 작업 공종코드수 확인"_s, true};
        d.listName = u"QR_CSTMNG_TY"_s;
        d.queryName = u"QR_CSTMNG_TY1"_s;
        return d;
    }();
    return built;
}

// Constructed during static initialisation, so no call in this code has to announce the screen.
const Screens::Registrar<TFCT3011_F> registrar;

} // namespace

TFCT3011_F::TFCT3011_F() : RegistrationScreen(screenDecl()) {
    // A panel laid out by something other than a QFormLayout gives null here, and the screen then
    // opens without the notes instead of failing.
    if (auto* form = qobject_cast<QFormLayout*>(registerPanel()->layout())) {
        for (const QString& note : {u"※. 공종코드는 18개 공종으로 제한되여 있으며 수정은 허용되나 추가할 수 없습니다."_s,
                                    u"※. 공종명은 공사 설비 명으로 분류 되었습니다."_s}) {
            auto* label = new QLabel(note);
            label->setWordWrap(true);
            form->addRow(label);
        }
    }
}
