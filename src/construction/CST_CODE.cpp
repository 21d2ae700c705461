#include "construction/CST_CODE.h"
#include "common/base/Screens.h"
#include "construction/Works.h"
#include "core/LikeFilter.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& lookupDecl() {
    // The base's own search (run as the dialog is made) lists the works by name; the dialog's
    // search widens it to the contractor's name.
    static const LookupDecl d{u"공사명 검색 프로그램"_s,
                              Works::joinFrom(),
                              "A.CST_NM",
                              "A.CST_CODE",
                              "A.CST_CODE",
                              {{u"공사코드"_s, "A.CST_CODE", 80},
                               {u"공사업체명"_s, "B.CUST_NM", 150},
                               {u"공사명"_s, "A.CST_NM", 200},
                               {u"시작일자"_s, "A.IN_DATE", 90},
                               {u"종료일자"_s, "A.OUT_DATE", 90}},
                              u"검색할 공사명"_s,
                              u"※. 검색할 공사명을 입력후 검색 버튼을 눌러주세요."_s,
                              u"※. 검색된 공사명을 선택한후 입력 버튼을 눌러주세요."_s,
                              u"공사코드 정보"_s,
                              {680, 330}};
    return d;
}

const Screens::Registrar<TCST_CODE_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Every screen that points at a work, by slot; a screen takes part by being open under its
// class name with an edit of that name. Slot 7 has no caller and writes nothing.
const CallerSlots::Registrar callers(u"TCST_CODE_F"_s,
                                     {{0, u"TFCT3012_F"_s, u"ED_QCST_CODE"_s, {}},
                                      {1, u"TFCT3012_F"_s, u"ED_PCST_CODE"_s, {}},
                                      {2, u"TFCT3021_F"_s, u"ED_CST_CODE"_s, {}},
                                      {3, u"TFCT3021_F"_s, u"ED_QCST_CODE"_s, {}},
                                      {4, u"TFCT3021_F"_s, u"ED_PCST_CODE"_s, {}},
                                      {5, u"TFCT3022_F"_s, u"ED_CST_CODE"_s, u"BTN_NEXT"_s},
                                      {6, u"TFCT3022_F"_s, u"ED_QCST_CODE"_s, {}},
                                      {8, u"TFCT3101_F"_s, u"ED_QCST_CODE"_s, {}},
                                      {9, u"TFCT3102_F"_s, u"ED_CST_CODE"_s, {}},
                                      {10, u"TFCT3102_F"_s, u"ED_PCST_CODE"_s, {}},
                                      {11, u"TFCT3102_F"_s, u"ED_RCST_CODE"_s, {}}});

} // namespace

TCST_CODE_F::TCST_CODE_F() : LookupDialog(lookupDecl()) {
    if (auto* exit = findChild<QPushButton*>(u"BitBtn1"_s))
        exit->setObjectName(u"BTN_EXIT"_s);
    BTN_OKClick();
}

// The work's name or its contractor's name contains the text.
LookupSearch TCST_CODE_F::searchStatement(const QString& text) {
    const QString like = u"%"_s + text + u"%"_s;
    LookupSearch s;
    s.sql = u"SELECT "_s + listColumns().join(u',') + u" FROM "_s + Works::joinFrom() + u" WHERE ("_s +
            LikeCondition(u"B.CUST_NM"_s, like, &s.binds) + u" OR "_s + LikeCondition(u"A.CST_NM"_s, like, &s.binds) +
            u") ORDER BY A.CST_CODE"_s;
    return s;
}
