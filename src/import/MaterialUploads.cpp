#include "import/MaterialUploads.h"

#include "common/Screens.h"

using namespace Qt::StringLiterals;

namespace Upload {

namespace {
Column changeTime() { return {u"변경일시"_s, {}, u"CHN_DT"_s, Kind::ChangeTime, 0}; }
Column changeOperator() { return {u"변경자ID"_s, {}, u"CHN_ID"_s, Kind::Operator, 0}; }
} // namespace

const UploaderDecl& itemDecl() {
    static const UploaderDecl d = [] {
        UploaderDecl u;
        u.caption = u" 자재 아이템 업데이트 등록 프로그램"_s;
        u.header = u"자재 아이템 업데이트 등록"_s;
        u.table = u"TF_RSU_ITEM"_s;
        u.queryName = u"QR_RsuItem"_s;
        u.tableButton = u"Item_Table"_s;
        u.columns = {text("자재코드", "ITEM_CD"),
                     text("품  명", "ITEM_NM"),
                     text("규 격", "STD_GUE", "규  결"),
                     text("모  델", "MODEL_NO"),
                     text("단위", "UNIT"),
                     typed("적정수량", "PP_QTY", Kind::Whole),
                     typed("입고단가", "IN_PRICE", Kind::Whole),
                     typed("출고단가", "OUT_PRICE", Kind::Whole),
                     text("거래처코드", "CUST_CD"),
                     text("사용", "EPM_YES"),
                     text("제한", "PRC_CNT", "제한키"),
                     changeTime(),
                     changeOperator()};
        u.gridColumns = 13;
        u.folder = u"RumExcel"_s;
        u.probeSql = u"SELECT * FROM TF_RSU_ITEM ORDER BY ITEM_CD "_s;
        u.boxes = {u"자재 이이템 테이블 생성도중 에러발생!!!"_s, u"자재 아이템 테이블이 없습니다.!!! 생성할까요? "_s,
                   u"자재 아이템 테이블이 생성되었습니다.!!!"_s,
                   u"자재 아이템 업데이트 자료의 저장이 완료되었습니다.!!! "_s};
        u.helpBar = true;
        return u;
    }();
    return d;
}

const UploaderDecl& priceDecl() {
    static const UploaderDecl d = [] {
        UploaderDecl u;
        u.caption = u" 거래처 단가 업데이트 등록 프로그램"_s;
        u.header = u"자재 단가등록 업데이트 등록"_s;
        u.table = u"TF_PRICE"_s;
        u.queryName = u"QR_Price"_s;
        u.tableButton = u"Price_Table"_s;
        u.columns = {text("자재코드", "ITEM_CD"),
                     text("업체코드", "CUST_CD"),
                     typed("입고단가", "IN_PRICE", Kind::Decimal, 2),
                     typed("출고단가", "OUT_PRICE", Kind::Decimal, 2),
                     text("제한키", "PRC_CNT"),
                     changeTime(),
                     changeOperator()};
        u.gridColumns = 7;
        u.folder = u"ZkExcel"_s;
        u.probeSql = u"SELECT * FROM TF_PRICE ORDER BY ITEM_CD "_s;
        u.boxes = {u"자재 단가등록 테이블 생성도중 에러발생!!!"_s, u"자재 단가등록 테이블이 없습니다.!!! 생성할까요? "_s,
                   u"자재 단가등록 테이블이 생성되었습니다.!!!"_s,
                   u"자재 단가등록 업데이트 자료의 저장이 완료되었습니다.!!! "_s};
        u.helpBar = true;
        return u;
    }();
    return d;
}

const UploaderDecl& movementDecl() {
    static const UploaderDecl d = [] {
        UploaderDecl u;
        u.caption = u" 자재 입/출고 업데이트 등록 프로그램"_s;
        u.header = u"자재 입/출고 업데이트 등록"_s;
        u.table = u"TF_INOUT"_s;
        u.queryName = u"QR_RsuInt"_s;
        u.tableButton = u"Item_Table"_s;
        u.columns = {typed("입출고일자", "IOT_DATE", Kind::Date),
                     typed("순번", "SEQ_NO", Kind::Whole),
                     text("구분", "INOUT"),
                     text("자재코드", "ITEM_CD"),
                     text("업체코드", "CUST_CD"),
                     text("입출고내역", "IOT_MEMO"),
                     typed("입고단가", "IN_PRICE", Kind::Whole),
                     typed("입고수량", "IN_QTY", Kind::Whole),
                     typed("입고금액", "IN_AMT", Kind::Whole),
                     typed("출고단가", "OUT_PRICE", Kind::Whole),
                     typed("출고수량", "OUT_QTY", Kind::Whole),
                     typed("출고금액", "OUT_AMT", Kind::Whole),
                     text("년도", "IOT_YEAR"),
                     text("월별", "IOT_MONTH"),
                     changeTime(),
                     changeOperator()};
        u.gridColumns = 16;
        u.folder = u"ZkExcel"_s;
        u.probeSql = u"SELECT * FROM TF_INOUT ORDER BY ITEM_CD"_s;
        u.boxes = {u"자재 입/출고 등록 테이블 생성도중 에러발생!!!"_s,
                   u"자재 입/출고 ㅍ등록 테이블이 없습니다.!!! 생성할까요? "_s,
                   u"자재 입/출고 등록 테이블이 생성되었습니다.!!!"_s,
                   u"자재 전기이월 업데이트 자료의 저장이 완료되었습니다.!!! "_s};
        return u;
    }();
    return d;
}

const UploaderDecl& stockDecl() {
    static const UploaderDecl d = [] {
        UploaderDecl u;
        u.caption = u" 자재 현재고등록 업데이트 등록 프로그램"_s;
        u.header = u"자재 현재고 업데이트 등록"_s;
        u.table = u"TF_STOCK"_s;
        u.queryName = u"QR_Stock"_s;
        u.tableButton = u"Stock_Table"_s;
        u.columns = {text("자재코드", "ITEM_CD"), typed("현재고", "QTY", Kind::Whole)};
        u.gridColumns = 2;
        u.folder = u"ZkExcel"_s;
        u.probeSql = u"SELECT * FROM TF_STOCK ORDER BY ITEM_CD "_s;
        u.boxes = {u"자재 현재고 테이블 생성도중 에러발생!!!"_s, u"자재 현재고 등록 테이블이 없습니다.!!! 생성할까요? "_s,
                   u"자재 현재고 등록 테이블이 생성되었습니다.!!!"_s,
                   u"자재 현재고 업데이트 자료의 저장이 완료되었습니다.!!! "_s};
        u.helpBar = true;
        return u;
    }();
    return d;
}

} // namespace Upload

static const Screens::Registrar<TRsuItem_F> itemRegistrar;
static const Screens::Registrar<TPrice_F> priceRegistrar;
static const Screens::Registrar<TRsuInt_F> movementRegistrar;
static const Screens::Registrar<TStock_F> stockRegistrar;
