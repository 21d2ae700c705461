/*
 * Holds one fixed table of menu items, each tying an object name to the database table it creates,
 * its menu texts and three flags, and answers lookups into it. Both lookups walk the same list
 * that creatorItems() builds on its first call, and hand out pointers to its entries instead of
 * copies. The run order for creating all tables is a second, hand-kept list of the same object
 * names. Nothing here touches a database or changes after it is built, so the functions can be
 * called in any order. A new item needs an entry in both lists.
 */
#include "core/Schema.h"

// The table-creation items of the database menu, as data.

using namespace Qt::StringLiterals;

namespace Schema {

// The rows are filled by position, so the ten values must stay in the field order of CreatorItem:
// swapping two of the adjacent stems or flags still compiles. Item names and table names are
// unique and serve as keys; captions are not, as Std_Table and Drw_Table share one and differ by
// group. The three stems are separate texts because some rows word them differently, as Mtr_Table
// does for its failure stem. WOKALY_Table, BarCd_Table, EQM_ALY_Table and BseItem_Table do not
// gate the all-tables command, and Price_TAble alone is hidden from the menu.
const QList<CreatorItem>& creatorItems() {
    // item, group, caption, table, stem, question stem, failure stem, master item, gates "all tables", visible
    static const QList<CreatorItem> items{
        {u"Mtr_Table"_s, u"에너지관리"_s, u"검침정보 테이블 생성"_s, u"TF_ENG_LOCA"_s, u"검침정보정보 등록 "_s, u"검침정보정보 등록 "_s, u"검침정보 등록 "_s, false, true, true},
        {u"Ams_Table"_s, u"에너지관리"_s, u"사용량 테이블 생성"_s, u"TF_ENG_USE"_s, u"사용량 정보등록 "_s, u"사용량 정보등록 "_s, u"사용량 정보등록 "_s, false, true, true},
        {u"Aly_Table"_s, u"에너지관리"_s, u"사용량 분석  테이블 생성"_s, u"TF_ENG_ALY"_s, u"에너지 사용량 분석 "_s, u"에너지 사용량 분석 "_s, u"에너지 사용량 분석 "_s, false, true, true},
        {u"Eqjob_Table"_s, u"설비작업관리"_s, u"작업공종 테이블 생성"_s, u"TF_EQUIP_JOB"_s, u"작업 공종정보 등록 "_s, u"작업 공종정보 등록 "_s, u"작업 공종정보 등록 "_s, true, true, true},
        {u"Delby_Table"_s, u"설비작업관리"_s, u"미처리 테이블 생성"_s, u"TF_DELBY"_s, u"미처리 정보등록 "_s, u"미처리 정보등록 "_s, u"미처리 정보등록 "_s, true, true, true},
        {u"Inout_Table"_s, u"설비작업관리"_s, u"작업 접수/처리 테이블 생성"_s, u"TF_WK_INOUT"_s, u"작업 접수/처리 정보등록 "_s, u"작업 접수/처리 정보등록 "_s, u"작업 접수/처리 정보등록 "_s, false, true, true},
        {u"Rsu_Table"_s, u"설비작업관리"_s, u"자재 사용내역 테이블 생성"_s, u"TF_RESEPM"_s, u"자재사용내역 정보등록 "_s, u"자재사용내역 정보등록 "_s, u"자재사용내역 정보등록 "_s, false, true, true},
        {u"WOKALY_Table"_s, u"설비작업관리"_s, u"월별 작업건수 분석 테이블 생성"_s, u"TF_WOK_ALY"_s, u"설비 월별 작업건수 분석 "_s, u"설비 월별 작업건수 분석 "_s, u"설비 월별 작업건수 분석 "_s, false, false, true},
        {u"InotArv_Table"_s, u"설비작업관리"_s, u"작업 접수/처리 결재 테이블 생성"_s, u"TF_WK_ARV"_s, u"작업 접수/처리 결재정보 등록 "_s, u"작업 접수/처리 결재정보 등록 "_s, u"작업 접수/처리 결재정보 등록 "_s, false, true, true},
        {u"ACPNM_Table"_s, u"설비작업관리"_s, u"접수구분 정보 테이블 생성"_s, u"TF_ACCP_NM"_s, u"접수구분 정보등록 "_s, u"접수구분 정보등록 "_s, u"접수구분 정보등록 "_s, true, true, true},
        {u"Mng_Table"_s, u"공사관리"_s, u"공종정보 테이블 생성"_s, u"TF_CSTMNG_TY"_s, u"공종정보 등록 "_s, u"공종정보 등록 "_s, u"공종정보 등록 "_s, true, true, true},
        {u"Cst_Table"_s, u"공사관리"_s, u"공사내역 테이블 생성"_s, u"TF_CST_MNGMT"_s, u"공사내역 정보등록 "_s, u"공사내역 정보등록 "_s, u"공사내역 정보등록 "_s, false, true, true},
        {u"Appr_Table"_s, u"공사관리"_s, u"기성결재 테이블 생성"_s, u"TF_RES_APPR"_s, u"기성 결재내역 정보등록 "_s, u"기성 결재내역 정보등록 "_s, u"기성 결재내역 정보등록 "_s, false, true, true},
        {u"Dialy_Table"_s, u"공사관리"_s, u"공사일지 테이블 생성"_s, u"TF_CST_DIALY"_s, u"공사 작업일보 정보 등록 "_s, u"공사 작업일보 정보 등록 "_s, u"공사 작업일보 정보 등록 "_s, false, true, true},
        {u"CstArv_Table"_s, u"공사관리"_s, u"작업일지 결재 테이블 생성"_s, u"TF_CONS_ARV"_s, u"공사 작업일지 결재정보 등록 "_s, u"공사 작업일지 결재정보 등록 "_s, u"공사 작업일지 결재정보 등록 "_s, false, true, true},
        {u"Cons_Table"_s, u"공사관리"_s, u"원인분석 테이블 생성"_s, u"TF_CONS_ALY"_s, u"업체별 월 공사건수 원인분석 정보등록 "_s, u"업체별 월 공사건수 원인분석 정보등록 "_s, u"업체별 월 공사건수 원인분석 정보등록 "_s, false, true, true},
        {u"Item_Table"_s, u"자재관리"_s, u"자재 아이템 테이블 생성"_s, u"TF_RSU_ITEM"_s, u"자재 아이템 정보등록 "_s, u"자재 아이템 정보등록 "_s, u"자재 아이템 정보등록 "_s, false, true, true},
        {u"Price_TAble"_s, u"자재관리"_s, u"거래처 단가 테이블 생성"_s, u"TF_PRICE"_s, u"거래처 단가정보 등록 "_s, u"거래처 단가정보 등록 "_s, u"거래처 단가정보 등록 "_s, false, true, false},
        {u"Iot_Table"_s, u"자재관리"_s, u"자재입출고 테이블 생성"_s, u"TF_INOUT"_s, u"자재입고/출고 정보등록 "_s, u"자재입고/출고 정보등록 "_s, u"자재입고/출고 정보등록 "_s, false, true, true},
        {u"Input_Table"_s, u"자재관리"_s, u"자재입고 테이블 생성"_s, u"TF_INPUT"_s, u"자재입고 정보등록 "_s, u"자재입고 정보등록 "_s, u"자재입고 정보등록 "_s, false, true, true},
        {u"Outpt_Table"_s, u"자재관리"_s, u"자재출고 테이블 생성"_s, u"TF_OUTPT"_s, u"자재출고 정보등록 "_s, u"자재출고 정보등록 "_s, u"자재출고 정보등록 "_s, false, true, true},
        {u"Stock_Table"_s, u"자재관리"_s, u"현재고 테이블 생성"_s, u"TF_STOCK"_s, u"현재고 정보조회 "_s, u"현재고 정보조회 "_s, u"현재고 정보조회 "_s, false, true, true},
        {u"Appl_Table"_s, u"자재관리"_s, u"자재신청 테이블 생성"_s, u"TF_APPL"_s, u"자재신청 정보등록 "_s, u"자재신청 정보등록 "_s, u"자재신청 정보등록 "_s, false, true, true},
        {u"Order_Table"_s, u"자재관리"_s, u"자재발주 테이블 생성"_s, u"TF_ORDER"_s, u"자재발주 정보등록 "_s, u"자재발주 정보등록 "_s, u"자재발주 정보등록 "_s, false, true, true},
        {u"InoutArv_Table"_s, u"자재관리"_s, u"자재 입/출고 결재 테이블 생성"_s, u"TF_INOUT_ARV"_s, u"자재 입/출고 결재정보 등록 "_s, u"자재 입/출고 결재정보 등록 "_s, u"자재 입/출고 결재정보 등록 "_s, false, true, true},
        {u"ApplArv_Table"_s, u"자재관리"_s, u"자재신청 결재 테이블 생성"_s, u"TF_APPL_ARV"_s, u"자재신청 결재정보 등록 "_s, u"자재신청 결재정보 등록 "_s, u"자재신청 결재정보 등록 "_s, false, true, true},
        {u"ItemImg_Table"_s, u"자재관리"_s, u"아이템 이미지 테이블 생성"_s, u"TF_ITEM_IMG"_s, u"자재 아이템 이미지 저장 "_s, u"자재 아이템 이미지 저장 "_s, u"자재 아이템 이미지 저장 "_s, false, true, true},
        {u"Rsaly_Table"_s, u"자재관리"_s, u"월별 입/출고금액 원인분석 테이블"_s, u"TF_RSU_ALY"_s, u"자재 월별 입/출고금액 원인분석 "_s, u"자재 월별 입/출고금액 원인분석 "_s, u"자재 월별 입/출고금액 원인분석 "_s, false, true, true},
        {u"BarCd_Table"_s, u"자재관리"_s, u"바코드 자재입고 테이블 생성"_s, u"TF_RSUIPT"_s, u"바코드 자재 입고정보 등록 "_s, u"바코드 자재 입고정보 등록 "_s, u"바코드 자재 입고정보 등록 "_s, false, false, true},
        {u"Job_Table"_s, u"장비이력괸리"_s, u"설비공종 테이블 생성"_s, u"TF_JOB_TY"_s, u"설비 공종정보 등록 "_s, u"설비 공종정보 등록 "_s, u"설비 공종정보 등록 "_s, true, true, true},
        {u"Std_Table"_s, u"장비이력괸리"_s, u"장비제원 테이블 생성"_s, u"TF_EQM_STD"_s, u"장비 제원정보 등록 "_s, u"장비 제원정보 등록 "_s, u"장비 제원정보 등록 "_s, false, true, true},
        {u"Cad_Table"_s, u"장비이력괸리"_s, u"장비 이력카드 테이블 생성"_s, u"TF_EQM_CAD"_s, u"장비 이력카드 정보 등록 "_s, u"장비 이력카드 정보 등록 "_s, u"장비 이력카드  정보 등록 "_s, false, true, true},
        {u"Det_Table"_s, u"장비이력괸리"_s, u"상세일지  테이블 생성"_s, u"TF_ASDET_DB"_s, u"장비 이력카드 상세일지 "_s, u"장비 이력카드 상세일지 "_s, u"장비 이력카드 상세일지 "_s, false, true, true},
        {u"Par_Table"_s, u"장비이력괸리"_s, u"자재사용내역 테이블 생성"_s, u"TF_ASDET_ITM"_s, u"장비 이력카드 자재사용 내역 "_s, u"장비 이력카드 자재사용 내역 "_s, u"장비 이력카드 자재사용 내역 "_s, false, true, true},
        {u"EQM_ALY_Table"_s, u"장비이력괸리"_s, u"월별 AS건수 분석 테이블 생성"_s, u"TF_EQM_ALY"_s, u"장비 월별 AS건수 분석 "_s, u"장비 월별 AS건수 분석 "_s, u"장비 월별 AS건수 분석 "_s, false, false, true},
        {u"Pho_Table"_s, u"장비이력괸리"_s, u"사진저장 테이블생성"_s, u"TF_ASDET_ARV"_s, u"장비 이력카드 사진저장 "_s, u"장비 이력카드 사진저장 "_s, u"장비 이력카드 사진저장 "_s, false, true, true},
        {u"StdImg_Table"_s, u"장비이력괸리"_s, u"장비 이미지 테이블 생성"_s, u"TF_EQSTD_IMG"_s, u"장비 이미지 저장 "_s, u"장비 이미지 저장 "_s, u"장비 이미지 저장 "_s, false, true, true},
        {u"INSP_Table"_s, u"장비이력괸리"_s, u"점검구분 정보 테이블 생성"_s, u"TF_INSP_DIV"_s, u"점검구분 정보등록 "_s, u"점검구분 정보등록 "_s, u"점검구분 정보등록 "_s, true, true, true},
        {u"Loca_Table"_s, u"가동시간관리"_s, u"제원정보 테이블 생성"_s, u"TF_EOP_LOCA"_s, u"장비 제원정보 등록 "_s, u"장비 제원정보 등록 "_s, u"장비 제원정보 등록 "_s, false, true, true},
        {u"Use_Table"_s, u"가동시간관리"_s, u"가동시간등록 테이블 생성"_s, u"TF_EOP_USE"_s, u"장비 가동시간 정보등록 "_s, u"장비 가동시간 정보 등록 "_s, u"장비 가동시간 정보등록 "_s, false, true, true},
        {u"Aly1_Table"_s, u"가동시간관리"_s, u"가동시간 분석 테이비블 생성"_s, u"TF_EOP_ALY"_s, u"장비 가동시간 분석 "_s, u"장비 가동시간 분석 "_s, u"장비 가동시간 분석 "_s, false, true, true},
        {u"Place_Table"_s, u"도면관리"_s, u"장비위치 테이블 생성"_s, u"TF_DRW_IMG"_s, u"장비위치 정보등록 "_s, u"장비위치 정보등록 "_s, u"장비위치 정보등록 "_s, false, true, true},
        {u"Drw_Table"_s, u"도면관리"_s, u"장비제원 테이블 생성"_s, u"TF_DRW_STD"_s, u"장비도면 제원정보 등록 "_s, u"공장비도면 제원정보 등록 "_s, u"장비도면 제원정보 등록 "_s, false, true, true},
        {u"DWIMG_Table"_s, u"도면관리"_s, u"도면 이미지 테이블 생성"_s, u"TF_DWING_IMG"_s, u"도면 이미지 저장 "_s, u"도면 이미지 저장 "_s, u"도면 이미지 저장 "_s, false, true, true},
        {u"Bse_Table"_s, u"보고서관리"_s, u"업무일지 테이블 생성"_s, u"TF_BSE_DY"_s, u"업무일지 정보 등록 "_s, u"업무일지 정보 등록 "_s, u"업무일지 정보 등록 "_s, false, true, true},
        {u"BseArv_Table"_s, u"보고서관리"_s, u"업무일지 결재 테이블 생성"_s, u"TF_BSE_ARV"_s, u"업무일지 결재정보 등록 "_s, u"업무일지 결재정보 등록 "_s, u"업무일지 결재정보 등록 "_s, false, true, true},
        {u"Dtse_Table"_s, u"보고서관리"_s, u"주간업무보고 테이블 생성"_s, u"TF_DTSE_RP"_s, u"주간업무보고 정보등록 "_s, u"주간업무보고 정보등록 "_s, u"주간업무보고 정보등록 "_s, false, true, true},
        {u"DtseArv_Table"_s, u"보고서관리"_s, u"주간업무보고 결재 테이블 생성"_s, u"TF_DTSE_ARV"_s, u"주간업무보고 결재정보 등록 "_s, u"주간업무보고 결재정보 등록 "_s, u"주간업무보고 결재정보 등록 "_s, false, true, true},
        {u"BseItem_Table"_s, u"보고서관리"_s, u"일지파일 테이블 생성"_s, u"TF_BSE_ITM_FILE"_s, u"일지파일 저장 "_s, u"일지파일 저장 "_s, u"일지파일 저장 "_s, false, false, true},
        {u"Atta_Table"_s, u"보고서관리"_s, u"첨부파일 테이블 생성"_s, u"TF_ASDET_ITM_FILE"_s, u"첨부파일 저장 "_s, u"첨부파일 저장 "_s, u"첨부파일 저장 "_s, false, true, true},
        {u"Rpi_Table"_s, u"공통관리"_s, u"접수부서 테이블 생성"_s, u"TF_REPIPT"_s, u"접수부서 정보등록 "_s, u"접수부서 정보등록 "_s, u"접수부서 정보등록 "_s, false, true, true},
        {u"Part_Table"_s, u"공통관리"_s, u"처리부서 테이블 생성"_s, u"TF_PART"_s, u"처리부서 정보등록 "_s, u"처리부서 정보등록 "_s, u"처리부서 정보등록 "_s, true, true, true},
        {u"Cust_Table"_s, u"공통관리"_s, u"거래처 테이블 생성"_s, u"TF_CUSTOM"_s, u"거래처 정보등록 "_s, u"거래처 정보등록 "_s, u"거래처 정보등록 "_s, false, true, true},
        {u"Epm_Table"_s, u"공통관리"_s, u"사용자 테이블 생성"_s, u"TF_EPM_PS"_s, u"사용자 정보등록 "_s, u"사용자 정보등록 "_s, u"사용자 정보 등록 "_s, true, true, true},
        {u"Pos_Table"_s, u"공통관리"_s, u"우편번호 테이블 생성"_s, u"TF_POS_ZIP"_s, u"우편번호 정보등록 "_s, u"우편번호 정보등록 "_s, u"우편번호 정보 등록 "_s, true, true, true},
        {u"Doro_Table"_s, u"공통관리"_s, u"도로명주소 테이블생성"_s, u"TF_DORO_ZIP"_s, u"도로명 주소 정보등록 "_s, u"도로명 주소 정보등록 "_s, u"도로명 주소 정보 등록 "_s, true, true, true},
        {u"Log_Table"_s, u"공통관리"_s, u"로그인정보 테이블 생성"_s, u"TF_LOGINFIX"_s, u"로그인 정보등록 "_s, u"로그인  정보등록 "_s, u"로그인 정보 등록 "_s, true, true, true},
        {u"EclItem_Table"_s, u"공통관리"_s, u"엑셀파일 테이블 생성"_s, u"TF_ECL_ITM_FILE"_s, u"엑셀파일 저장 "_s, u"엑셀파일 저장 "_s, u"엑셀파일 저장 "_s, true, true, true},
        {u"Title_Table"_s, u"공통관리"_s, u"직함 등록 테이블 생성"_s, u"TF_TITLE"_s, u"전자결재 직함정보 등록 "_s, u"전자결재 직함정보 등록 "_s, u"전자결재 직함정보 등록 "_s, true, true, true},
    };
    // The list is a function-local static, built once on first use and kept until the program
    // ends. That is what lets this return a reference and lets the lookups below return addresses
    // of its elements; with a plain local list both would dangle as soon as the call returned.
    return items;
}

// Finds an entry by object name with an exact, case-sensitive comparison and no trimming.
// "Price_TAble" is found, while "Price_Table" gives nullptr, so a name must be spelled as it is in
// the list. The pointer belongs to the static list: callers must not delete it, and it may be kept
// for as long as the program runs.
const CreatorItem* creatorItem(const QString& item) {
    // The loop variable has to be a reference, because its address is returned. Taken by value it
    // would be a copy that dies with the loop, and the caller would hold a dangling pointer. A
    // linear walk is enough for 59 entries.
    for (const CreatorItem& c : creatorItems())
        if (c.item == item)
            return &c;
    // An unknown or empty name ends here, as no entry has an empty item name; callers must test
    // for nullptr before they read a field.
    return nullptr;
}

// Goes from a database table back to the menu item that creates it, for instance to reach its
// stems when only the table name is known. It is more lenient than creatorItem(): " tf_stock " is
// trimmed and compared without regard to case, so it finds the entry Stock_Table. The result has
// the same lifetime as that of creatorItem().
const CreatorItem* creatorItemForTable(const QString& table) {
    // Only the argument is trimmed, so table names in the list must be written without outer
    // blanks or they would never match. The first match wins, which is unambiguous as long as no
    // two items name the same table.
    for (const CreatorItem& c : creatorItems())
        if (c.table.compare(table.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    // Not necessarily an error: a table may exist in the schema without a menu item. A blank
    // argument also ends here, since every entry names a table.
    return nullptr;
}

// Gives the object names in running order, to be resolved one by one with creatorItem(). It holds
// the same 59 names as the menu list, including the hidden Price_TAble and the four items that do
// not gate the command. Nothing checks the two lists against each other: an item added to the menu
// list alone would not be named here, and a misspelled name here would resolve to nullptr.
QStringList allTablesOrder() {
    // The order departs from the menu in three places, so it cannot be derived by walking
    // creatorItems(): InotArv_Table comes before WOKALY_Table, Cons_Table before CstArv_Table, and
    // EQM_ALY_Table follows Aly1_Table instead of Par_Table. Each call builds a new list, which
    // the caller may change freely.
    return {u"Mtr_Table"_s,      u"Ams_Table"_s,      u"Aly_Table"_s,     u"Eqjob_Table"_s,    u"Delby_Table"_s,
            u"Inout_Table"_s,    u"Rsu_Table"_s,      u"InotArv_Table"_s, u"WOKALY_Table"_s,   u"ACPNM_Table"_s,
            u"Mng_Table"_s,      u"Cst_Table"_s,      u"Appr_Table"_s,    u"Dialy_Table"_s,    u"Cons_Table"_s,
            u"CstArv_Table"_s,   u"Item_Table"_s,     u"Price_TAble"_s,   u"Iot_Table"_s,      u"Input_Table"_s,
            u"Outpt_Table"_s,    u"Stock_Table"_s,    u"Appl_Table"_s,    u"Order_Table"_s,    u"InoutArv_Table"_s,
            u"ApplArv_Table"_s,  u"ItemImg_Table"_s,  u"Rsaly_Table"_s,   u"BarCd_Table"_s,    u"Job_Table"_s,
            u"Std_Table"_s,      u"Cad_Table"_s,      u"Det_Table"_s,     u"Par_Table"_s,      u"Pho_Table"_s,
            u"StdImg_Table"_s,   u"INSP_Table"_s,     u"Loca_Table"_s,    u"Use_Table"_s,      u"Aly1_Table"_s,
            u"EQM_ALY_Table"_s,  u"Place_Table"_s,    u"Drw_Table"_s,     u"DWIMG_Table"_s,    u"Bse_Table"_s,
            u"BseArv_Table"_s,   u"Dtse_Table"_s,     u"DtseArv_Table"_s, u"BseItem_Table"_s,  u"Atta_Table"_s,
            u"Rpi_Table"_s,      u"Part_Table"_s,     u"Cust_Table"_s,    u"Epm_Table"_s,      u"Pos_Table"_s,
            u"Doro_Table"_s,     u"Log_Table"_s,      u"EclItem_Table"_s, u"Title_Table"_s};
}

} // namespace Schema
