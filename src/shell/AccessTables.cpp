/*
 * Holds the access rules as fixed tables, with two small lookups over them. Each table is built on
 * its first call and handed out as const, so a pointer to one of its rows stays good until the
 * program ends.
 */
#include "shell/AccessTables.h"

namespace AccessTables {

const std::vector<Right>& rights() {
    // The numbers run from 1 to 18 and then jump to 24, so a row's position does not give its
    // number. Right 16 enables a menu, not an action.
    static const std::vector<Right> r = {
        {1, u"데이터 백업", {"Databak"}, {}},
        {2, u"데이터 복원", {"DataRec"}, {}},
        {3, u"백업시간 설정", {"Bak_Time"}, {}},
        {4, u"로그인 권한설정", {"Login_Fix"}, {}},
        {5, u"사용자 정보", {"EPM_PS"}, {}},
        {6, u"공사내역 등록", {"CST_MNGMT"}, {}},
        {7, u"기성결재관리", {"CST_APRO"}, {}},
        {8, u"에너지검침정보", {"ENG_LOCA"}, {}},
        {9, u"작업공종정보", {"WOK_JOB"}, {}},
        {10, u"자재발주", {"RSU_ORDER"}, {}},
        {11, u"설비공종정보", {"EQJOB_IFMT"}, {}},
        {12, u"설비제원정보", {"STD_IQTY"}, {}},
        {13, u"설치제원정보", {"Eop_Loca"}, {}},
        {14, u"장비위치정보", {"DRW_CODE"}, {}},
        {15, u"장비제원정보", {"DRW_STD"}, {}},
        {16, u"데이타 테이블 활성", {}, {"Dbs_Ation"}},
        {17, u"장비가동시간업데이트", {"OperUp"}, {}},
        {18, u"전력사용량업데이트", {"EneryUp"}, {}},
        {24, u"메뉴제어", {"ToolBtn92"}, {}},
    };
    return r;
}

const std::vector<Grade>& grades() {
    // Grade 4 adds nothing but keeps its row, so that grade("4") still finds one.
    static const std::vector<Grade> g = {
        {"1", {"ToolBtn99"}, {"WOK_REOPRT"}, {"Login_Fix1"}},
        {"2", {"ToolBtn99"}, {}, {}},
        {"3", {"ToolBtn99"}, {}, {}},
        {"4", {}, {}, {}},
        {"5", {"ToolBtn99"}, {}, {}},
    };
    return g;
}

const std::vector<Switch>& switches() {
    // The page counts from 0 in ActionTable::pages(): switch 3 hides page 2.
    static const std::vector<Switch> s = {
        {1, {"ENG_MNU", "Eng_Ation"}, {"ENG_HELP"}, 0, false},
        {2, {"WOK_MNU", "Wok_Ation"}, {"WOK_HELP"}, 1, false},
        {3, {"CST_MNU", "Cst_Ation"}, {"CST_HELP"}, 2, false},
        {4, {"RUN_MNU", "Run_Ation"}, {"RUM_HELP"}, 3, false},
        {5, {"EQM_MNU", "Eqm_Ation"}, {"EQM_HELP"}, 4, false},
        {6, {"Eop_Mnu", "Eop_Ation"}, {"EOP_HELP"}, 5, false},
        {7, {"DRW_MNU", "Drw_Ation"}, {"DRW_HELP"}, 6, false},
        {8, {}, {}, -1, true},
        {9, {}, {"SQL_Cad_QUERY_EXE", "SQL_INOUT_QUERY_EXE"}, -1, false},
        {10, {}, {"BseItem_Table", "Atta_Table"}, -1, false},
        {11, {}, {"BES_FILE", "ASDET_FILE", "REP_HELP"}, -1, false},
        {12, {}, {"Rsu_Appr", "BarCd_Table"}, -1, false},
        {13, {}, {"Motice_OnOff", "ToolBtn99", "Mot_Help"}, -1, false},
        {14, {}, {"Detailed_Log"}, -1, false},
        {15, {}, {"JonBtn", "Btn_SMS"}, -1, false},
    };
    return s;
}

const QStringList& lockedMenus() {
    static const QStringList m = {"Dbs_Ation", "ENG_MNU", "WOK_MNU", "CST_MNU", "RUN_MNU", "EQM_MNU",
                                  "Eop_Mnu", "DRW_MNU", "WOK_REOPRT", "DES_MNU", "OPT_MNU"};
    return m;
}

// Collected from rights() in its order, so a right added there is read too.
QList<int> rightNumbers() {
    QList<int> n;
    for (const Right& r : rights())
        n << r.number;
    return n;
}

// Compares the whole text: an empty or unknown grade gives nullptr, which the caller must check
// for.
const Grade* grade(const QString& g) {
    for (const Grade& x : grades())
        if (x.grade == g)
            return &x;
    return nullptr;
}

} // namespace AccessTables
