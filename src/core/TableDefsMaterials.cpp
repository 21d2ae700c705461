#include "core/TableDefs.h"

// The materials store: items, prices, movements, stock, requests, orders, photos, barcode lines.

namespace TableDefs {

void addMaterialsTables(QList<TableDef>& out) {
    // Screens and the stock table know an item by its code alone.
    out << TableDef{"TF_RSU_ITEM",
                    QList<ColumnDef>{Text("ITEM_CD", 20, Required), Text("ITEM_NM", 40, Required),
                                     Text("STD_GUE", 40), Text("MODEL_NO", 40), Text("UNIT", 20), Num("PP_QTY", 7, 2),
                                     Num("IN_PRICE", 10, 2), Num("OUT_PRICE", 10, 2), Text("CUST_CD", 20, Required),
                                     Text("EPM_YES", 1), Text("PRC_CNT", 1)}
                        + Audit(),
                    {"ITEM_CD"}};

    out << TableDef{"TF_PRICE",
                    QList<ColumnDef>{Text("ITEM_CD", 20, Required), Text("CUST_CD", 20, Required),
                                     Num("IN_PRICE", 10, 2), Num("OUT_PRICE", 10, 2), Text("PRC_CNT", 1)}
                        + Audit(),
                    {"ITEM_CD", "CUST_CD"}};

    // Item and supplier codes as wide as in their masters, so every registered item can move.
    // One number per movement of a date, receipts and issues alike: two workstations saving at
    // once cannot both take it, and an upload cannot repeat a date and number.
    out << TableDef{"TF_INOUT",
                    QList<ColumnDef>{Day("IOT_DATE", Required), Int("SEQ_NO", Required), Text("INOUT", 10),
                                     Text("CUST_CD", 20, Required), Text("ITEM_CD", 20, Required),
                                     Text("IOT_MEMO", 50), Num("IN_PRICE", 10, 2), Num("IN_QTY", 7, 2),
                                     Num("IN_AMT", 13, 0), Num("OUT_PRICE", 10, 2), Num("OUT_QTY", 7, 2),
                                     Num("OUT_AMT", 13, 0), Text("IOT_YEAR", 4), Text("IOT_MONTH", 2)}
                        + Audit(),
                    {"IOT_DATE", "SEQ_NO", "ITEM_CD"},
                    {IndexDef{"TF_INOUT_DATE_SEQ", "(IOT_DATE, SEQ_NO)", true},
                     // The amount graphs read the movements of a range of years.
                     IndexDef{"TF_INOUT_YEAR_MONTH", "(IOT_YEAR, IOT_MONTH)", false},
                     // The month sums of a range of years read each month's rows of the range.
                     IndexDef{"TF_INOUT_MONTH_YEAR", "(IOT_MONTH, IOT_YEAR)", false},
                     // The ledger reads an item's movements after its period.
                     IndexDef{"TF_INOUT_ITEM_DATE", "(ITEM_CD, IOT_DATE)", false}}};

    out << TableDef{"TF_INPUT",
                    QList<ColumnDef>{Day("IN_DATE", Required), Int("SEQ_NO", Required), Text("ITEM_CD", 20, Required),
                                     Text("CUST_CD", 20, Required), Text("IN_MEMO", 50), Num("IN_PRICE", 10, 2),
                                     Num("IN_QTY", 7, 2), Num("IN_AMT", 13, 0)}
                        + Audit(),
                    {"IN_DATE", "SEQ_NO"}};

    out << TableDef{"TF_OUTPT",
                    QList<ColumnDef>{Day("OUT_DATE", Required), Int("SEQ_NO", Required), Text("ITEM_CD", 20, Required),
                                     Text("CUST_CD", 20, Required), Text("OUT_MEMO", 40), Num("OUT_PRICE", 10, 2),
                                     Num("OUT_QTY", 7, 2), Num("OUT_AMT", 13, 0)}
                        + Audit(),
                    {"OUT_DATE", "SEQ_NO"}};

    out << TableDef{"TF_STOCK", {Text("ITEM_CD", 20, Required), Num("QTY", 7, 2)}, {"ITEM_CD"}};

    out << TableDef{"TF_APPL",
                    QList<ColumnDef>{Day("APL_DATE", Required), Int("SEQ_NO", Required), Text("APPL_MT", 2),
                                     Text("PART_CD", 20, Required), Text("CUST_CD", 20, Required),
                                     Text("ITEM_CD", 20, Required), Num("APL_PRICE", 10, 2), Num("APPL_QTY", 7, 2),
                                     Num("APPL_AMT", 13, 0), Text("APL_MEMO", 100)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)},
                    {"APL_DATE", "SEQ_NO"}};

    // The lines of a date are numbered once, whatever their order numbers: two workstations
    // adding lines to one date cannot both take a number.
    out << TableDef{"TF_ORDER",
                    QList<ColumnDef>{Text("ODR_NO", 20, Required), Int("SEQ_NO", Required), Day("ODR_DATE", Required),
                                     Text("DELI_DT", 20), Text("CUST_CD", 20, Required), Text("ITEM_CD", 20, Required),
                                     Num("ODR_PRICE", 10, 2), Num("ODR_QTY", 7, 2), Text("ODR_MEMO", 100),
                                     Num("ODR_AMT", 13, 0)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)},
                    {"ODR_NO", "ODR_DATE", "SEQ_NO"},
                    {IndexDef{"TF_ORDER_DATE_SEQ", "(ODR_DATE, SEQ_NO)", true}}};

    // One photo per item, found by the item code; the name copy is as wide as the item's name.
    out << TableDef{"TF_ITEM_IMG",
                    {Text("ITMIMG_CD", 20, Required), Text("ITMIMG_NM", 40, Required), Bytes("ITMIMG", 5000),
                     Text("IN_USER", 20), Text("IN_DATE", 20)},
                    {"ITMIMG_CD"}};

    out << TableDef{"TF_RSUIPT",
                    {Text("RSU_DATE", 20, Required), Int("RSU_SEQ"), Int("ITEM_SEQ", Required),
                     Text("ITEM_CD", 20, Required), Text("CUST_CD", 20, Required), Text("ITEM_NM", 40, Required),
                     Text("STD_GUE", 40), Text("MODEL_NO", 40), Text("UNIT", 20), Num("QTY", 7, 2)},
                    {"RSU_DATE", "ITEM_SEQ"}};
}

} // namespace TableDefs
