/*
 * Declares the four uploaders of the materials store and registers their screens. Each public
 * function passes its texts and columns to member, which fills an UploaderDecl, adds the change
 * stamps if asked and counts the grid's columns. The result is kept in a function static, so it is
 * built at the first call and shared after that. Fields that member does not set keep the defaults
 * of UploaderDecl.
 */
#include "import/MaterialUploads.h"

#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace Upload {

namespace {
// The two stamps carry kinds of their own, ChangeTime and Operator, instead of Text, which sets
// them apart from columns that hold plain sheet values.
Column changeTime() {
    return {u"변경일시"_s, {}, u"CHN_DT"_s, Kind::ChangeTime, 0};
}
Column changeOperator() {
    return {u"변경자ID"_s, {}, u"CHN_ID"_s, Kind::Operator, 0};
}

// What the four members share: the stamps last, the grid as wide as the titles, the help bar.
UploaderDecl member(const char* caption, const char* header, const char* table, const char* query,
                    const char* button, QList<Column> columns, bool stamps, const char* folder,
                    const char* probe, Boxes boxes, bool helpBar) {
    // Many parameters in a row are plain character pointers, so two swapped arguments compile
    // without a word; keep the calls in the order of the signature.
    UploaderDecl u;
    // The caption and header hold Korean text and must be read as UTF-8. The names and the SQL are
    // plain ASCII, for which Latin-1 is enough.
    u.caption = QString::fromUtf8(caption);
    u.header = QString::fromUtf8(header);
    u.table = QString::fromLatin1(table);
    u.queryName = QString::fromLatin1(query);
    u.tableButton = QString::fromLatin1(button);
    u.columns = std::move(columns);
    if (stamps)
        u.columns << changeTime() << changeOperator();
    // Counted after the stamps are added, so they get grid columns too: the items have 11 columns
    // and 2 stamps and give 13, the stock has 2 and no stamps and gives 2.
    u.gridColumns = int(u.columns.size());
    u.folder = QString::fromLatin1(folder);
    u.probeSql = QString::fromLatin1(probe);
    u.boxes = std::move(boxes);
    u.helpBar = helpBar;
    return u;
}
} // namespace

const UploaderDecl& itemDecl() {
    // Prices are whole numbers here, while priceDecl keeps the same two column names with 2
    // decimals. This is also the one member whose folder is RumExcel.
    static const UploaderDecl d = member(
        " 자재 아이템 업데이트 등록 프로그램", "자재 아이템 업데이트 등록", "TF_RSU_ITEM", "QR_RsuItem",
        "Item_Table",
        {text("자재코드", "ITEM_CD"), text("품  명", "ITEM_NM"), text("규 격", "STD_GUE", "규  결"),
         text("모  델", "MODEL_NO"), text("단위", "UNIT"), typed("적정수량", "PP_QTY", Kind::Whole),
         typed("입고단가", "IN_PRICE", Kind::Whole), typed("출고단가", "OUT_PRICE", Kind::Whole),
         text("거래처코드", "CUST_CD"), text("사용", "EPM_YES"), text("제한", "PRC_CNT", "제한키")},
        true, "RumExcel", "SELECT * FROM TF_RSU_ITEM ORDER BY ITEM_CD ",
        {u"자재 이이템 테이블 생성도중 에러발생!!!"_s, u"자재 아이템 테이블이 없습니다.!!! 생성할까요? "_s,
         u"자재 아이템 테이블이 생성되었습니다.!!!"_s,
         u"자재 아이템 업데이트 자료의 저장이 완료되었습니다.!!! "_s},
        true);
    return d;
}

const UploaderDecl& priceDecl() {
    // A price belongs to an item and a supplier together, so ITEM_CD may repeat; the probe sorts
    // by it alone and leaves the suppliers of one item in no fixed order.
    static const UploaderDecl d =
        member(" 거래처 단가 업데이트 등록 프로그램", "자재 단가등록 업데이트 등록", "TF_PRICE", "QR_Price",
               "Price_Table",
               {text("자재코드", "ITEM_CD"), text("업체코드", "CUST_CD"),
                typed("입고단가", "IN_PRICE", Kind::Decimal, 2),
                typed("출고단가", "OUT_PRICE", Kind::Decimal, 2), text("제한키", "PRC_CNT")},
               true, "ZkExcel", "SELECT * FROM TF_PRICE ORDER BY ITEM_CD ",
               {u"자재 단가등록 테이블 생성도중 에러발생!!!"_s,
                u"자재 단가등록 테이블이 없습니다.!!! 생성할까요? "_s,
                u"자재 단가등록 테이블이 생성되었습니다.!!!"_s,
                u"자재 단가등록 업데이트 자료의 저장이 완료되었습니다.!!! "_s},
               true);
    return d;
}

// The date and the day's number are typed as the table keeps them; the money and quantities
// take whole numbers only.
const UploaderDecl& movementDecl() {
    // The amounts IN_AMT and OUT_AMT are columns of the sheet like the prices and quantities;
    // nothing here multiplies them out. With the 2 stamps the 14 columns make a grid of 16, and
    // this is the one member without the help bar.
    static const UploaderDecl d = member(
        " 자재 입/출고 업데이트 등록 프로그램", "자재 입/출고 업데이트 등록", "TF_INOUT", "QR_RsuInt",
        "Item_Table",
        {typed("입출고일자", "IOT_DATE", Kind::Date), typed("순번", "SEQ_NO", Kind::Whole),
         text("구분", "INOUT"), text("자재코드", "ITEM_CD"), text("업체코드", "CUST_CD"),
         text("입출고내역", "IOT_MEMO"), typed("입고단가", "IN_PRICE", Kind::Whole),
         typed("입고수량", "IN_QTY", Kind::Whole), typed("입고금액", "IN_AMT", Kind::Whole),
         typed("출고단가", "OUT_PRICE", Kind::Whole), typed("출고수량", "OUT_QTY", Kind::Whole),
         typed("출고금액", "OUT_AMT", Kind::Whole), text("년도", "IOT_YEAR"), text("월별", "IOT_MONTH")},
        true, "ZkExcel", "SELECT * FROM TF_INOUT ORDER BY ITEM_CD",
        {u"자재 입/출고 등록 테이블 생성도중 에러발생!!!"_s,
         u"자재 입/출고 ㅍ등록 테이블이 없습니다.!!! 생성할까요? "_s,
         u"자재 입/출고 등록 테이블이 생성되었습니다.!!!"_s,
         u"자재 전기이월 업데이트 자료의 저장이 완료되었습니다.!!! "_s},
        false);
    return d;
}

// The stock member stamps nothing: the table has no change columns.
const UploaderDecl& stockDecl() {
    // The false after the column list is what leaves out CHN_DT and CHN_ID; with true, the list
    // would name columns the table lacks.
    static const UploaderDecl d =
        member(" 자재 현재고등록 업데이트 등록 프로그램", "자재 현재고 업데이트 등록", "TF_STOCK", "QR_Stock",
               "Stock_Table", {text("자재코드", "ITEM_CD"), typed("현재고", "QTY", Kind::Whole)}, false,
               "ZkExcel", "SELECT * FROM TF_STOCK ORDER BY ITEM_CD ",
               {u"자재 현재고 테이블 생성도중 에러발생!!!"_s,
                u"자재 현재고 등록 테이블이 없습니다.!!! 생성할까요? "_s,
                u"자재 현재고 등록 테이블이 생성되었습니다.!!!"_s,
                u"자재 현재고 업데이트 자료의 저장이 완료되었습니다.!!! "_s},
               true);
    return d;
}

} // namespace Upload

// One registrar for each screen class, run by its constructor during static initialisation.
static const Screens::Registrar<TRsuItem_F> itemRegistrar;
static const Screens::Registrar<TPrice_F> priceRegistrar;
static const Screens::Registrar<TRsuInt_F> movementRegistrar;
static const Screens::Registrar<TStock_F> stockRegistrar;
