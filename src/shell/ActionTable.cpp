/*
 * Supplies the menus, actions, tool-button pages, buttons and tree groups as tables tied together
 * by text ids and page positions. The action list is the one that depends on other data: its
 * creators and script runners come from the schema and script lists, the rest from a written list,
 * and the two are joined on the first call of actions(). find() then indexes the joined list by
 * id. Each table is built once and handed out as const, so pointers to its rows stay good until
 * the program ends.
 */
#include "shell/ActionTable.h"
#include "core/Schema.h"
#include "core/SqlScript.h"

#include <QHash>
#include <deque>

namespace ActionTable {

// Columns of an action: id, menu, caption, screen, tree path, tree switch, page, shortcut, flags, table.
#define A(id, menu, caption, screen, tree, sw) {id, menu, caption, screen, tree, sw, -1, "", NoFlag, ""}
// As A, with flags given. Both fill the fields by position, so a field added to Action or moved in
// it has to be followed in all four macros and in the two rows databaseMenuActions() writes by
// hand.
#define AF(id, menu, caption, screen, tree, sw, flags) {id, menu, caption, screen, tree, sw, -1, "", flags, ""}
// An approval shares its screen with an ordinary action and differs from it by the page:
// ARV_WK_INOUT opens TFWK2032_F with page 2, while WOK_OUT names the same screen with page -1. A
// screen name therefore does not tell which action is meant; only the id does.
#define APPROVAL(id, caption, screen, tree, sw, page) {id, "DES_MNU", caption, screen, tree, sw, page, "", NoFlag, ""}
// Help items name no screen and carry BeforeLogin. The tree switch is a switch number of
// AccessTables::switches(), which lists the same item as hidden by it: RUM_HELP has 4 here and
// stands in the row of switch 4 there. The numbers start at 1, so the 0 of ECL_HELP matches no
// switch.
#define HELP(id, caption, tree, sw, key) {id, "Help_Mnu", caption, "", tree, sw, -1, key, BeforeLogin, ""}

// The second field is the parent's id, empty for a top menu, and each parent stands before its
// children, so the tree can be built in one pass. Under Dbs_Ation the captions serve as keys too:
// databaseMenuActions() compares them with the schema's group names, so changing one here alone
// sends that group's items to Dbs_Ation itself.
const std::vector<Menu>& menus() {
    static const std::vector<Menu> m = {
        {"Dbs_Ation", "", u"데이타베이스 관리"},
        {"Eng_Ation", "Dbs_Ation", u"에너지관리"},
        {"Wok_Ation", "Dbs_Ation", u"설비작업관리"},
        {"Cst_Ation", "Dbs_Ation", u"공사관리"},
        {"Run_Ation", "Dbs_Ation", u"자재관리"},
        {"Eqm_Ation", "Dbs_Ation", u"장비이력괸리"},
        {"Eop_Ation", "Dbs_Ation", u"가동시간관리"},
        {"Drw_Ation", "Dbs_Ation", u"도면관리"},
        {"Rept_Ation", "Dbs_Ation", u"보고서관리"},
        {"Comm_Ation", "Dbs_Ation", u"공통관리"},
        {"ENG_MNU", "", u"에너지관리"},
        {"ENG_IQTY", "ENG_MNU", u"에너지자료조회"},
        {"WOK_MNU", "", u"설비작업관리"},
        {"WOK_IFMT", "WOK_MNU", u"자료 정보등록"},
        {"WOK_IQTY", "WOK_MNU", u"설비자료조회"},
        {"CST_MNU", "", u"공사관리"},
        {"Cons_Mnu", "CST_MNU", u"자료조회"},
        {"RUN_MNU", "", u"자재관리"},
        {"RSU_IFMT", "RUN_MNU", u"자료 정보등록"},
        {"RSU_INOUT", "RUN_MNU", u"입/출고 등록관리"},
        {"RSU_STOCK", "RUN_MNU", u"재고조회"},
        {"RSU_SUPPLY", "RUN_MNU", u"자재수급 등록관리"},
        {"EQM_MNU", "", u"장비A/S이력관리"},
        {"Cad_Mnu", "EQM_MNU", u"장비자료정보등록"},
        {"EQ_CONTR", "EQM_MNU", u"장비자료관리"},
        {"EQ_IQTY", "EQM_MNU", u"장비자료조회"},
        {"Eop_Mnu", "", u"가동시간관리"},
        {"EO_IQTY", "Eop_Mnu", u"가동시간 자료조회"},
        {"DRW_MNU", "", u"도면관리"},
        {"DRW_IFMT", "DRW_MNU", u"도면 정보등록"},
        {"WOK_REOPRT", "", u"보고서관리"},
        {"DES_MNU", "", u"결재관리"},
        {"OPT_MNU", "", u"운영자"},
        {"SYT_MNU", "", u"시스템"},
        {"Help_Mnu", "SYT_MNU", u"도움말"},
        {"Start_Set", "SYT_MNU", u"기초작업셋팅 등록"},
    };
    return m;
}

// The database menu's items come from the schema: one creator per table, the script runners
// after the creators of their group.
static std::vector<Action> databaseMenuActions() {
    // The actions are given bare pointers into these strings, so the strings must outlive this
    // function, hence static. A deque leaves its elements where they are when one is added at the
    // end. A vector would move them as it grows, and a short u16string keeps its characters inside
    // itself, so the pointers already handed out would go stale.
    static std::deque<QByteArray> names;
    static std::deque<std::u16string> texts;
    // Ids and table names pass through Latin-1, which find() undoes with fromLatin1(). Korean text
    // would be lost on this way, so captions go through text() as UTF-16.
    auto name = [](const QString& t) { return names.emplace_back(t.toLatin1()).constData(); };
    auto text = [](const QString& t) { return texts.emplace_back(t.toStdU16String()).c_str(); };
    // Finds the sub-menu by its caption, since the schema knows a group only by name. The parent
    // is checked as well because captions repeat: "에너지관리" is the caption of both Eng_Ation and
    // ENG_MNU, and the creators belong under the first. A group with no sub-menu of its own falls
    // back to Dbs_Ation, so its items are not lost.
    auto groupMenu = [](const QString& group) -> const char* {
        for (const Menu& m : menus())
            if (QLatin1String(m.parent) == QLatin1String("Dbs_Ation") && QString::fromUtf16(m.caption) == group)
                return m.id;
        return "Dbs_Ation";
    };
    std::vector<Action> v;
    const QList<ScriptItem>& scripts = scriptItems();
    const QList<Schema::CreatorItem>& items = Schema::creatorItems();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Schema::CreatorItem& c = items[i];
        unsigned flags = Creator;
        // An invisible creator is flagged, not left out, so find() still returns it.
        if (!c.visible)
            flags |= Hidden;
        // The one creator that gets the flag the script runners below carry.
        if (c.item == QLatin1String("Epm_Table"))
            flags |= NeverByLogin;
        // A creator has no screen, tree path or shortcut; what it works on is the table named in
        // the last field.
        v.push_back({name(c.item), groupMenu(c.group), text(c.caption), "", u"", 0, -1, "", flags, name(c.table)});
        // True on the last creator of a run with the same group, found by looking one item ahead;
        // the size is tested first, so the last item does not read past the end. With groups X, X,
        // Y it is false, true, true: the scripts of X follow the second item and those of Y the
        // third. This needs each group's creators to stand together. A group split into two runs
        // would get its scripts twice, and the scripts of a group without creators are not added
        // at all.
        const bool groupEnds = i + 1 == items.size() || items[i + 1].group != c.group;
        // The scripts keep their own order within the group. They have no table and no Creator
        // flag, which tells them from the creators beside them.
        for (const ScriptItem& sc : scripts)
            if (groupEnds && sc.group == c.group)
                v.push_back({name(sc.item), groupMenu(sc.group), text(sc.caption), "", u"", 0, -1, "", NeverByLogin, ""});
    }
    return v;
}

// Puts the schema's items before the written ones. The order inside each part is kept, so moving a
// row below changes its place in the list that actions() returns.
static std::vector<Action> buildActions() {
    std::vector<Action> v = databaseMenuActions();
    // The second field is the id of a menu in menus(), except for EXIT_MNU with "-" and the
    // button-only actions with an empty text. In a tree path "|" parts the levels, while "/" is
    // plain text, as in "입/출고등록관리"; an empty path gives no place in the tree. A tree switch of 0
    // means no switch of the action's own: ENG_LOCA has 0 and lies under "에너지관리", whose switch 1
    // stands in treeGroups(), while Rsu_Appr has 12 besides the 4 of its group.
    const std::vector<Action> rest = {
        AF("All_Table", "Dbs_Ation", u"전체 테이블 생성", "", u"", 0, Creator),
        A("Table_vit", "Dbs_Ation", u"데이타 테이블 활성", "", u"", 0),
        A("Database_Log", "Dbs_Ation", u"DB 관리자 로그인", "TDATABASE_F", u"", 0),

        A("ENG_LOCA", "ENG_MNU", u"검침 정보등록", "TFEG1011_F", u"에너지관리|검침정보등록", 0),
        A("ENG_USE", "ENG_MNU", u"사용량 등록 관리", "TFEG1021_F", u"에너지관리|사용량등록관리", 0),
        A("ENG_USE_IQTY", "ENG_IQTY", u"검침 장소별 월 사용량 조회", "TFEG1031_F", u"에너지관리|에너지자료조회|검침장소별월사용량", 0),
        A("ENG_DAY", "ENG_IQTY", u"검침 장소별 일 사용량 조회", "TFEG1034_F", u"에너지관리|에너지자료조회|검침장소별일사용량", 0),
        A("Eng_Time", "ENG_IQTY", u"검침장소별 시간별사용량 조회", "TFEG1036_F", u"에너지관리|에너지자료조회|시간별사용량", 0),
        A("JOB_GROP", "ENG_IQTY", u"월별 사용량 그래프 조회", "TFEG1032_F", u"에너지관리|에너지자료조회|월별사용량그래프", 0),
        A("Day_GROP", "ENG_IQTY", u"일별 사용량 그래프 조회", "TFEG1033_F", u"에너지관리|에너지자료조회|일별사용량그래프", 0),
        A("Tm_Eng_Grp", "ENG_IQTY", u"실시간 에너지 사용량그래프 조회", "TFEG1035_F", u"에너지관리|에너지자료조회|시간별사용량그래프", 0),

        A("WOK_JOB", "WOK_IFMT", u"공종 정보등록", "TFWK2023_F", u"설비작업관리|설비자료정보등록|작업공종정보", 0),
        A("WOK_DELBY", "WOK_IFMT", u"미처리 정보등록", "TFWK2024_F", u"설비작업관리|설비자료정보등록|미처리정보", 0),
        A("ACCP_MN", "WOK_IFMT", u"접수구분 정보등록", "TFWK2012_F", u"설비작업관리|설비자료정보등록|접수구분정보등록", 0),
        A("WOK_CHECK", "WOK_MNU", u"설비점검계획 등록", "TFWK2011_F", u"설비작업관리|설비점검계획", 0),
        A("WOK_IN", "WOK_MNU", u"작업 접수 등록", "TFWK2031_F", u"설비작업관리|작업접수등록", 0),
        A("WOK_OUT", "WOK_MNU", u"작업처리 등록관리", "TFWK2032_F", u"설비작업관리|작업처리등록관리", 0),
        A("DAY_IQTY", "WOK_IQTY", u"접수부서 작업건수 조회", "TFWK2041_F", u"설비작업관리|설비자료조회|접수부서작업건수", 0),
        A("MT_IQTY", "WOK_IQTY", u"공종별 월 작업건수 조회", "TFWK2042_F", u"설비작업관리|설비자료조회|공종별월작업건수", 0),
        A("ID_IQTY", "WOK_IQTY", u"처리지별 작업건수 조회", "TFWK2044_F", u"설비작업관리|설비자료조회|처리자별작업건수", 0),
        A("WOK_GROP", "WOK_IQTY", u"공종별 작업건수 그래프 조회", "TFWK2043_F", u"설비작업관리|설비자료조회|공종별작업건수그래프", 0),
        A("REQ_GROP", "WOK_IQTY", u"공종별 소요시간 그래프 조회", "TFWK2045_F", u"설비작업관리|설비자료조회|공종별소요시간그래프", 0),
        A("MT_GROP", "WOK_IQTY", u"월별 작업건수 그래프", "TFWK2046_F", u"설비작업관리|설비자료조회|월별작업건수그래프", 0),

        A("MNG_IFM", "CST_MNU", u"공종정보등록", "TFCT3011_F", u"공사관리|공종정보등록", 0),
        A("CST_MNGMT", "CST_MNU", u"공사 내역 등록", "TFCT3012_F", u"공사관리|공사내역등록", 0),
        A("CST_APRO", "CST_MNU", u"기성 결재 등록관리", "TFCT3021_F", u"공사관리|기성결재등록관리", 0),
        A("CST_DIALY", "CST_MNU", u"공사 작업일지 등록 관리", "TFCT3022_F", u"공사관리|작업일지등록관리", 0),
        A("Cons_Case", "Cons_Mnu", u"공종별 월 공사건수 조회", "TFCT3101_F", u"공사관리|자료조회|공종별월공사건수조회", 0),
        A("CONS_Grp", "Cons_Mnu", u"월별 공사건수 그래프 조회  ", "TFCT3102_F", u"공사관리|자료조회|월별공사건수그래프조회", 0),

        A("RSU_ITEM", "RSU_IFMT", u"자재 아이템 등록", "TFRM4011_F", u"자재관리|자료정보등록|자재아이템", 0),
        AF("RSU_PRICE", "RSU_IFMT", u"거래처별 단가등록", "TFRM4013_F", u"", 0, Hidden),
        A("RSU_INPUT", "RSU_INOUT", u"자재 입고 등록관리", "TFRM4021_F", u"자재관리|입/출고등록관리|자재입고", 0),
        A("RSU_OUTPT", "RSU_INOUT", u"자재 출고 등록관리", "TFRM4022_F", u"자재관리|입/출고등록관리|자재출고", 0),
        A("STOCK_IQTY", "RSU_STOCK", u"현재고 조회", "TFRM4031_F", u"자재관리|재고조회|현재고", 0),
        A("INOUT_IQTY", "RSU_STOCK", u"입/출고 수량조회", "TFRM4032_F", u"자재관리|재고조회|입/출고내역(수량)", 0),
        A("INOUT1_IQTY", "RSU_STOCK", u"입/출고 금액조회", "TFRM4033_F", u"자재관리|재고조회|입/출고내역(금액)", 0),
        A("Proper_QTY", "RSU_STOCK", u"자재 적정수령적용 조회", "TFRM4034_F", u"자재관리|재고조회|적정수량", 0),
        A("INOUT_GRP", "RSU_STOCK", u"월별 입/출고 금액  그래프", "TFRM4036_F", u"자재관리|재고조회|입출고금액그래프", 0),
        A("RsuIn_Grp", "RSU_STOCK", u"월별 입고금액 그래프", "TFRM4037_F", u"자재관리|재고조회|입고금액그래프", 0),
        A("RsuOut_Grp", "RSU_STOCK", u"월별 출고금액 그래프", "TFRM4038_F", u"자재관리|재고조회|출고금액그래프", 0),
        A("RSU_APPL", "RSU_SUPPLY", u"자재신청 등록관리", "TFRM4041_F", u"자재관리|자재수급등록관리|자재신청", 0),
        A("RSU_ORDER", "RSU_SUPPLY", u"자재발주 등록관리", "TFRM4042_F", u"자재관리|자재수급등록관리|자재발주", 0),
        A("Rsu_Appr", "RUN_MNU", u"바코드 자재 입고관리", "TRSUIPT_F", u"자재관리|바코드자재입고", 12),

        A("EQJOB_IFMT", "Cad_Mnu", u"공종정보 등록", "TFEM5012_F", u"장비AS이력관리|장비자료정보등록|장비공종정보", 0),
        A("STD_IQTY", "Cad_Mnu", u"장비 제원 등록", "TFEM5021_F", u"장비AS이력관리|장비자료정보등록|장비제원정보", 0),
        A("INSP_DIV", "Cad_Mnu", u"점검구분 정보등록", "TFEM5013_F", u"장비AS이력관리|장비자료정보등록|점검구분정보등록", 0),
        A("Insp_Reg", "EQ_CONTR", u"장비 점검계획 등록", "TFEM5011_F", u"장비AS이력관리|장비자료관리|장비점검계획", 0),
        A("EQM_CAD", "EQ_CONTR", u"장비 이력카드 등록관리", "TFEM5022_F", u"장비AS이력관리|장비자료관리|장비자료등록관리", 0),
        A("EQM_IQTY", "EQ_IQTY", u"장비별 A/S건수 조회", "TFEM5031_F", u"장비AS이력관리|장비자료조회|장비별AS건수", 0),
        A("EQ_DAY_IQTY", "EQ_IQTY", u"공종별 월 A/S건수 조회", "TFEM5032_F", u"장비AS이력관리|장비자료조회|공종별월AS건수", 0),
        A("EQ_JOB_GROP", "EQ_IQTY", u"공종별 A/S건수 그래프조회", "TFEM5033_F", u"장비AS이력관리|장비자료조회|공종별AS건수그래프", 0),
        A("History", "EQ_IQTY", u"장비 A/S이력 조회", "TFEM5034_F", u"장비AS이력관리|장비자료조회|장비AS이력조회", 0),
        A("MT_ASGROP", "EQ_IQTY", u"월별 장바 AS건수 그래프", "TFEM5035_F", u"장비AS이력관리|장비자료조회|월별AS건수그래프", 0),

        A("Eop_Loca", "Eop_Mnu", u"제원정보등록", "TEOP1011_F", u"가동시간관리|제원정보등록", 0),
        A("Eop_Use", "Eop_Mnu", u"장비가동시간등록", "TEOP1021_F", u"가동시간관리|가동시간등록", 0),
        A("Eop_Use_Ioty", "EO_IQTY", u"설치장소별 월 가동시간 조회", "TEOP1031_F", u"가동시간관리|가동시간자료조회|설치장소별월가동시간", 0),
        A("Eop_Day_Ioty", "EO_IQTY", u"설치장소별 일 가동시간 조회", "TEOP1034_F", u"가동시간관리|가동시간자료조회|설치장소별일가동시간", 0),
        A("Eop_Time", "EO_IQTY", u"설치장소별 시간별 가동시간 조회", "TEOP1036_F", u"가동시간관리|가동시간자료조회|시간별가동시간", 0),
        A("Jop_Grop", "EO_IQTY", u"월별 가동시간 그래프 조회", "TEOP1032_F", u"가동시간관리|가동시간자료조회|월별가동시간그래프", 0),
        A("Day1_Grop", "EO_IQTY", u"일별 가동시간 그래프 조회", "TEOP1033_F", u"가동시간관리|가동시간자료조회|일별가동시간그래프", 0),
        A("Time_Grp", "EO_IQTY", u"실시간 가동시간 그래프 조회", "TEOP1035_F", u"가동시간관리|가동시간자료조회|시간별가동시간그래프", 0),

        A("DRW_CODE", "DRW_IFMT", u"장비위치 정보등록", "TFDW6011_F", u"도면관리|도면정보등록|장비위치정보", 0),
        A("DRW_STD", "DRW_IFMT", u"장비도면 제원 정보등록", "TFDW6012_F", u"도면관리|도면정보등록|장비도면제원", 0),
        A("DRW_LAY_OUT", "DRW_MNU", u"장비 도면 등록관리", "TFDW6021_F", u"도면관리|장비도면등록관리", 0),

        A("BSE_DY", "WOK_REOPRT", u"업무일지관리", "TFWK2051_F", u"보고서관리|업무일지", 0),
        A("DTSE_RP", "WOK_REOPRT", u"주간업무보고 ", "TFWK2052_F", u"보고서관리|주간업무보고", 0),
        A("BES_FILE", "WOK_REOPRT", u"일지파일 저장", "TBSEFILE_F", u"보고서관리|일지파일저장", 11),
        A("ASDET_FILE", "WOK_REOPRT", u"첨부파일 로드", "TF5025_FILE", u"보고서관리|첨부파일로드", 11),
        A("Detailed_Log", "WOK_REOPRT", u"상세일지 로드", "TFEM5023_F", u"보고서관리|상세일지로드", 14),

        APPROVAL("ARV_BSE_DY", u"업무일지 결재", "TFWK2051_F", u"결재관리|업무일지결재", 0, 1),
        APPROVAL("ARV_DTSE_RP", u"주간 업무보고 결재", "TFWK2052_F", u"결재관리|주간업무보고결재", 0, 2),
        APPROVAL("ARV_WK_INOUT", u"작업 접수/처리 대장", "TFWK2032_F", u"결재관리|작업접수/처리대장", 2, 2),
        APPROVAL("ARV_INOUT", u"자재 입/출고 대장", "TFRM4032_F", u"결재관리|자재입/출고대장", 4, 1),
        APPROVAL("ARV_APPL", u"자재 신청서", "TFRM4041_F", u"결재관리|자재신청서결재", 4, 2),
        APPROVAL("ARV_Constr", u"공사일지결재", "TFCT3022_F", u"결재관리|공사일지결재", 0, 2),
        A("TITLE_REG", "DES_MNU", u"직함정보등록", "TTITLE_MNU_F", u"결재관리|직함정보등록", 0),

        AF("CUSTOM", "OPT_MNU", u"거래처 정보등록", "TFRM4012_F", u"운영자|거래처정보등록", 0, TreeDirect),
        AF("REPIPT", "OPT_MNU", u"접수부서 정보등록", "TFWK2021_F", u"운영자|접수부서정보등록", 2, TreeDirect),
        AF("PART", "OPT_MNU", u"처리부서 정보등록", "TFWK2022_F", u"운영자|처리부서정보등록", 0, TreeDirect),
        A("EPM_PS", "OPT_MNU", u"사용자 정보등록", "TEPM_PS_F", u"운영자|사용자정보등록", 0),
        A("Post_Reg", "OPT_MNU", u"우편번호 등록", "TPosZip_F", u"", 0),
        A("Addr_Reg", "OPT_MNU", u"도로명주소 등록", "TDoroMnu_F", u"", 0),
        A("ECLFORMNG", "OPT_MNU", u"엑셀양식관리", "TECLFILE_F", u"운영자|엑셀양식관리", 0),
        A("Client_Oh", "OPT_MNU", u"서버 클라이언드 설정", "TCLIENT_SRV_F", u"", 0),
        A("JonBtn", "OPT_MNU", u"문자전송 프로그램 경로설정", "TSMS_PATH_F", u"", 0),
        A("Login_Fix", "OPT_MNU", u"로그인권한설정", "TLOGINFIX_F", u"운영자|로그인권한설정", 0),
        A("Wir_Set", "OPT_MNU", u"네트워크 경로설정", "TLOGINS_F", u"운영자|네트워크경로설정", 0),

        HELP("ENG_HELP", u"에너지관리 도움말", u"시스템|도움말|에너지관리도움말", 1, "F1"),
        HELP("WOK_HELP", u"설비작업관리 도움말", u"시스템|도움말|작업관리도움말", 2, "F2"),
        HELP("CST_HELP", u"공사관리 도움말", u"시스템|도움말|공사관리도움말", 3, "F3"),
        HELP("RUM_HELP", u"자재관리 도움말", u"시스템|도움말|자재관리도움말", 4, "F4"),
        HELP("EQM_HELP", u"장비이력관리 도움말", u"시스템|도움말|설비이력관리도움말", 5, "F5"),
        HELP("EOP_HELP", u"가동시간관리 도움말", u"시스템|도움말|가동시간관리도움말", 6, "F6"),
        HELP("DRW_HELP", u"도면관리 도움말", u"시스템|도움말|도면관리도움말", 7, "F7"),
        HELP("REP_HELP", u"보고서관리 도움말", u"시스템|도움말|보고서관리도움말", 11, "F8"),
        HELP("Mot_Help", u"공지사항", u"시스템|도움말|공지사항 도움말", 13, "F9"),
        HELP("ECL_HELP", u"엑셀양식저장/로드", u"시스템|도움말|엑셀양식저장/로드", 0, "F10"),
        AF("FMS_PROG", "SYT_MNU", u"프로그램 정보", "TAboutBox", u"시스템|프로그램정보", 0, TreeDirect | BeforeLogin),
        AF("FMS_CRTMAX", "SYT_MNU", u"화면확대", "", u"시스템|화면확대", 0, TreeDirect | BeforeLogin),
        AF("FMS_CRTMIN", "SYT_MNU", u"화면축소", "", u"시스템|화면축소", 0, TreeDirect | BeforeLogin),
        AF("FMS_CAR", "SYT_MNU", u"달력보기", "TCarForm", u"시스템|달력", 0, TreeDirect | BeforeLogin),
        A("MinTrea", "SYT_MNU", u"트레이에숨기기", "", u"시스템|트레이에숨기기", 0),
        A("MinExit", "SYT_MNU", u"메인폼로드취소", "", u"시스템|메인폼로드취소", 0),
        A("Databak", "SYT_MNU", u"데이터백업", "", u"시스템|데이터백업", 0),
        A("DataRec", "SYT_MNU", u"데이타복원", "", u"시스템|데이터복원", 0),
        A("Bak_Time", "SYT_MNU", u"백업시간설정", "TBakTime_F", u"시스템|백업시간설정", 0),
        AF("Motice_OnOff", "SYT_MNU", u"공지사항 On/Off", "TMoticeMenu_F", u"시스템|공지사항On/Off", 13, TreeLast | BeforeLogin),
        AF("MngPass", "SYT_MNU", u"셋팅관리자 로그인", "TSett_Pass_F", u"", 0, BeforeLogin),
        AF("Mng_ChPass", "SYT_MNU", u"셋팅관리자 로그인 변경", "TChPass_F", u"", 0, BeforeLogin),
        A("Item_Reg", "Start_Set", u"자재 아이템 등록", "TRsuItem_F", u"", 0),
        AF("Cost_Reg", "Start_Set", u"거래처단가 등록", "TPrice_F", u"", 0, Hidden),
        A("Tran_Reg", "Start_Set", u"자재 입/출고 등록", "TRsuInt_F", u"", 0),
        A("Stock_Reg", "Start_Set", u"자재 현재고 등록", "TStock_F", u"", 0),
        A("OperUp", "Start_Set", u"장비가동시간업데이트", "THroper_F", u"시스템|가동시간업데이트", 0),
        A("EneryUp", "Start_Set", u"에너지사용량업데이트", "TEneryUp_F", u"시스템|에너지사용량업데이트", 0),
        A("Equip_Reg", "Start_Set", u"장비 제원정보 등록", "TEqmStd_F", u"", 0),
        A("Equip_Up_Reg", "Start_Set", u"장비이력 정보등록", "TEquip_Up_F", u"", 0),
        A("Work_UP", "Start_Set", u"작업 접수/처리 업데이트", "TWork_Up_F", u"", 0),

        AF("EXIT_MNU", "-", u"종료", "", u"작업종료|종료", 0, BeforeLogin),

        // Buttons without a menu item.
        // The help buttons open the first help file but are not the energy module's item: they stay
        // when its switch hides that item.
        AF("ToolBtn58", "", u"도움말", "", u"", 0, BeforeLogin),
        A("ToolBtn92", "", u"메뉴제어", "TMNUPASS_F", u"", 0),
        A("ToolBtn99", "", u"공지로드", "", u"", 0),
        A("Btn_Font", "", u"폰트", "TFontPass_F", u"", 0),
        A("Btn_SMS", "", u"문자메세제", "", u"", 0),
    };
    // Copying the rows is enough: their texts are literals, which live as long as the program,
    // unlike the schema's strings, which needed a store of their own.
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

#undef A
#undef AF
#undef APPROVAL
#undef HELP

// The first call reads the schema and the script list, and what they hold at that moment is what
// stays: a later change in them is not picked up. The vector must not be altered after that, since
// find() keeps pointers to its elements.
const std::vector<Action>& actions() {
    static const std::vector<Action> v = buildActions();
    return v;
}

// A page is known by its position here, counted from 0, not by the number in its name:
// "TabSheet11" is page 7 and "TabSheet9" is page 10. The second field of buttons() and the page of
// AccessTables::switches() both count this way, so a page put in anywhere but at the end shifts
// those numbers and they must be changed with it.
const std::vector<Page>& pages() {
    static const std::vector<Page> p = {
        {"TabSheet1", u"에너지관리"},   {"TabSheet2", u"설비작업관리"}, {"TabSheet3", u"공사관리"},
        {"TabSheet4", u"자재관리"},     {"TabSheet5", u"장비AS이력관리"}, {"TabSheet6", u"가동시간관리"},
        {"TabSheet7", u"도면관리"},     {"TabSheet11", u"보고서관리"},  {"TabSheet8", u"결재관리"},
        {"tab8", u"운영자"},            {"TabSheet9", u"시스템"},       {"TabSheet10", u"작업종료"},
    };
    return p;
}

// The fields are the button's id, its page, its caption and the id of the action it stands for.
// UpperBar, LowerBar and BottomBar take the place of a page number for buttons outside the pages.
// Several buttons may share an action: CUSTOM has ToolBtn53 on page 9 and ToolBtn1 on the upper
// bar, so enabling or hiding an action has to reach each of its buttons. A few, such as ToolBtn92,
// have the same id as their action.
const std::vector<Button>& buttons() {
    static const std::vector<Button> b = {
        {"ToolBtn13", 0, u"검침정보", "ENG_LOCA"},       {"ToolBtn14", 0, u"사용량", "ENG_USE"},
        {"ToolBtn15", 0, u"월사용량", "ENG_USE_IQTY"},   {"ToolBtn66", 0, u"일사용량", "ENG_DAY"},
        {"ToolBtn84", 0, u"시간사용량", "Eng_Time"},     {"ToolBtn16", 0, u"월그래프", "JOB_GROP"},
        {"ToolBtn17", 0, u"일그래프", "Day_GROP"},       {"ToolBtn82", 0, u"시간그래프", "Tm_Eng_Grp"},

        {"ToolBtn18", 1, u"공종", "WOK_JOB"},            {"ToolBtn19", 1, u"미처리", "WOK_DELBY"},
        {"ToolBtn106", 1, u"접수구분", "ACCP_MN"},       {"ToolBtn20", 1, u"점검계획", "WOK_CHECK"},
        {"ToolBtn21", 1, u"접수등록", "WOK_IN"},         {"ToolBtn22", 1, u"작업처리", "WOK_OUT"},
        {"ToolBtn23", 1, u"접수부서", "DAY_IQTY"},       {"ToolBtn24", 1, u"월별건수", "MT_IQTY"},
        {"ToolBtn75", 1, u"처리자건수", "ID_IQTY"},      {"ToolBtn25", 1, u"공종그래프", "WOK_GROP"},
        {"ToolBtn96", 1, u"시간그래프", "REQ_GROP"},     {"ToolBtn103", 1, u"월별그래프", "MT_GROP"},

        {"ToolBtn111", 2, u"공종", "MNG_IFM"},           {"ToolBtn28", 2, u"내역등록", "CST_MNGMT"},
        {"ToolBtn29", 2, u"기성결재", "CST_APRO"},       {"ToolBtn30", 2, u"작업일지", "CST_DIALY"},
        {"ToolBtn112", 2, u"공종건수", "Cons_Case"},     {"ToolBtn113", 2, u"월그래프", "CONS_Grp"},

        {"ToolBtn31", 3, u"아이템", "RSU_ITEM"},         {"ToolBtn32", 3, u"단갸등록", "RSU_PRICE"},
        {"ToolBtn33", 3, u"입고", "RSU_INPUT"},          {"ToolBtn34", 3, u"출고", "RSU_OUTPT"},
        {"ToolBtn35", 3, u"현재고", "STOCK_IQTY"},       {"ToolBtn105", 3, u"적정수량", "Proper_QTY"},
        {"ToolBtn36", 3, u"입출고수량", "INOUT_IQTY"},   {"ToolBtn93", 3, u"입출고금액", "INOUT1_IQTY"},
        {"ToolBtn108", 3, u"입출고그래프", "INOUT_GRP"}, {"ToolBtn109", 3, u"입고그래프", "RsuIn_Grp"},
        {"ToolBtn110", 3, u"출고그래프", "RsuOut_Grp"},  {"ToolBtn37", 3, u"신청", "RSU_APPL"},
        {"ToolBtn38", 3, u"발주", "RSU_ORDER"},          {"ToolBtn97", 3, u"바코드", "Rsu_Appr"},

        {"ToolBtn39", 4, u"공종", "EQJOB_IFMT"},         {"ToolBtn40", 4, u"제원", "STD_IQTY"},
        {"ToolBtn107", 4, u"점검구분", "INSP_DIV"},      {"ToolBtn94", 4, u"점검계획", "Insp_Reg"},
        {"ToolBtn41", 4, u"이력카드", "EQM_CAD"},        {"ToolBtn42", 4, u"장비별건수", "EQM_IQTY"},
        {"ToolBtn43", 4, u"월별건수", "EQ_DAY_IQTY"},    {"ToolBtn44", 4, u"공종그래프", "EQ_JOB_GROP"},
        {"ToolBtn95", 4, u"AS이력", "History"},          {"ToolBtn102", 4, u"월별그래프", "MT_ASGROP"},

        {"ToolBtn67", 5, u"제원", "Eop_Loca"},           {"ToolBtn68", 5, u"시간등록", "Eop_Use"},
        {"ToolBtn69", 5, u"월가동시간", "Eop_Use_Ioty"}, {"ToolBtn70", 5, u"일가동시간", "Eop_Day_Ioty"},
        {"ToolBtn85", 5, u"시간가동시간", "Eop_Time"},   {"ToolBtn71", 5, u"월그래프", "Jop_Grop"},
        {"ToolBtn72", 5, u"일별그래프", "Day1_Grop"},    {"ToolBtn83", 5, u"시간그래프", "Time_Grp"},

        {"ToolBtn45", 6, u"정보", "DRW_CODE"},           {"ToolBtn46", 6, u"제원", "DRW_STD"},
        {"ToolBtn47", 6, u"도면", "DRW_LAY_OUT"},

        {"ToolBtn26", 7, u"업무일지", "BSE_DY"},         {"ToolBtn27", 7, u"주간업무", "DTSE_RP"},
        {"ToolBtn63", 7, u"일지파일", "BES_FILE"},       {"ToolBtn64", 7, u"첨부파일", "ASDET_FILE"},
        {"ToolBtn100", 7, u"상세일지", "Detailed_Log"},

        {"ToolBtn48", 8, u"업무일지", "ARV_BSE_DY"},     {"ToolBtn49", 8, u"주간업무", "ARV_DTSE_RP"},
        {"ToolBtn50", 8, u"작업처리", "ARV_WK_INOUT"},   {"ToolBtn51", 8, u"입출고수량", "ARV_INOUT"},
        {"ToolBtn52", 8, u"신청", "ARV_APPL"},           {"ToolBtn114", 8, u"공사일지", "ARV_Constr"},
        {"ToolBtn115", 8, u"직함정보", "TITLE_REG"},

        {"ToolBtn53", 9, u"업체", "CUSTOM"},             {"ToolBtn54", 9, u"접수부서", "REPIPT"},
        {"ToolBtn55", 9, u"처리부서", "PART"},           {"ToolBtn56", 9, u"사용자", "EPM_PS"},
        {"ToolBtn101", 9, u"엑셀양식", "ECLFORMNG"},     {"ToolBtn57", 9, u"권한", "Login_Fix"},
        {"ToolBtn104", 9, u"네트워크", "Wir_Set"},

        {"ToolBtn58", 10, u"도움말", "ToolBtn58"},       {"ToolBtn59", 10, u"정보", "FMS_PROG"},
        {"ToolBtn60", 10, u"확대", "FMS_CRTMAX"},        {"ToolBtn61", 10, u"축소", "FMS_CRTMIN"},
        {"ToolBtn62", 10, u"달력", "FMS_CAR"},           {"ToolBtn73", 10, u"트레이", "MinTrea"},
        {"ToolBtn74", 10, u"폼취소", "MinExit"},         {"ToolBtn76", 10, u"백업", "Databak"},
        {"ToolBtn77", 10, u"복원", "DataRec"},           {"ToolBtn78", 10, u"백업설정", "Bak_Time"},
        {"ToolBtn80", 10, u"가동시간업글", "OperUp"},    {"ToolBtn81", 10, u"사용량업글", "EneryUp"},
        {"Btn_Font", 10, u"폰트", "Btn_Font"},           {"ToolBtn92", 10, u"메뉴제어", "ToolBtn92"},
        {"ToolBtn98", 10, u"공지설정", "Motice_OnOff"},  {"ToolBtn99", 10, u"공지로드", "ToolBtn99"},

        {"ToolBtn65", 11, u"종료", "EXIT_MNU"},

        {"ToolBtn1", UpperBar, u"업체", "CUSTOM"},       {"ToolBtn2", UpperBar, u"접수", "REPIPT"},
        {"ToolBtn3", UpperBar, u"부서", "PART"},         {"ToolBtn4", UpperBar, u"사용자", "EPM_PS"},
        {"ToolBtn5", UpperBar, u"권한", "Login_Fix"},    {"ToolBtn6", UpperBar, u"경로", "Wir_Set"},
        {"ToolBtn7", LowerBar, u"도움말", "ToolBtn58"},  {"ToolBtn8", LowerBar, u"정보", "FMS_PROG"},
        {"ToolBtn9", LowerBar, u"확대", "FMS_CRTMAX"},   {"ToolBtn10", LowerBar, u"축소", "FMS_CRTMIN"},
        {"ToolBtn11", LowerBar, u"달력", "FMS_CAR"},     {"ToolBtn12", LowerBar, u"종료", "EXIT_MNU"},

        {"Btn_SMS", BottomBar, u"문자메세제", "Btn_SMS"},
    };
    return b;
}

// Pairs the first part of a tree path with the module switch that governs it, numbered as in
// AccessTables::switches(). The text has to equal that first part exactly: group 5 is "장비AS이력관리"
// as in the paths, not "장비A/S이력관리" as in the caption of EQM_MNU. Roots missing here, such as
// "운영자", have no switch as a whole; their actions carry their own number where they need one.
const std::vector<TreeGroup>& treeGroups() {
    static const std::vector<TreeGroup> g = {
        {u"에너지관리", 1},     {u"설비작업관리", 2}, {u"공사관리", 3},   {u"자재관리", 4},
        {u"장비AS이력관리", 5}, {u"가동시간관리", 6}, {u"도면관리", 7},
    };
    return g;
}

// Looks an action up by its exact id, upper and lower case included. An unknown id gives nullptr,
// and so does the id of a menu that is not also an action, because menus() is not indexed; callers
// must check before use.
const Action* find(const QString& id) {
    // Built on the first call, which also builds actions() if nothing has asked for it yet. The
    // hash stores addresses of that vector's elements, not copies. Should two actions share an id,
    // insert() replaces the earlier one, so the later row is found: a written row would win over
    // one from the schema.
    static const QHash<QString, const Action*> index = [] {
        QHash<QString, const Action*> h;
        for (const Action& a : actions())
            h.insert(QString::fromLatin1(a.id), &a);
        return h;
    }();
    return index.value(id);
}

// Makes the hint sentence for an action or button. Two ids have a fixed sentence and ignore the
// caption; the others get the caption put into a common one.
QString hint(const QString& id, const QString& caption) {
    if (id == QLatin1String("Databak"))
        return QStringLiteral(" 데이터를 백업 하는작업을 수행합니다.");
    if (id == QLatin1String("ToolBtn92"))
        return QStringLiteral(" 프로그램 사용 용도에 따라 메뉴를 On/Off 하는 작업을 수행 합니다.");
    // Some captions end in spaces, which trimmed() removes so that they do not double the space
    // before the next word: "주간업무보고 " becomes " 주간업무보고 작업을 수행합니다." The leading space is meant to
    // be there, as in both fixed sentences.
    return QStringLiteral(" ") + caption.trimmed() + QStringLiteral(" 작업을 수행합니다.");
}

} // namespace ActionTable
