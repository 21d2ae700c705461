/*
 * Describes the equipment tables as data and appends them to the caller's list. Two codes tie the
 * rows together: FEQ_CODE leads from the register TF_EQM_STD to the history card and the detailed
 * log, and ASDET_CD leads from the detailed log to its item lines and its pair of images. The
 * definitions state keys and indexes but no references between tables, so the code that saves or
 * deletes has to keep related rows in step.
 */
#include "core/TableDefs.h"

// Equipment register, after-service history and logs, equipment locations and drawings.

namespace TableDefs {

void addEquipmentTables(QList<TableDef>& out) {
    // The name and PART_CD stay outside the key, so equipment can be renamed or moved to another
    // department without touching the rows that hold its FEQ_CODE.
    out << TableDef{"TF_EQM_STD",
                    QList<ColumnDef>{Text("FEQ_CODE", 20, Required), Text("FEQ_NM", 20, Required), Text("FEQ_DV", 20),
                                     Text("PART_CD", 20, Required), Text("SPL_LC", 20), Text("MAK_NO", 20),
                                     Text("MET_COMP", 20), Text("ESBH_LC", 20), Text("ESBH_YR", 20),
                                     Text("FEQ_FROM", 20), Int("FEQ_QTY")}
                        + Audit() + QList<ColumnDef>{Text("FEQ_STD", 500)},
                    {"FEQ_CODE"}};

    // Who and when are listed by hand in place of Audit(). With the code as the whole key, a code
    // has one picture, and a new picture has to replace the row rather than join it.
    out << TableDef{"TF_EQSTD_IMG",
                    {Text("EQIMG_CD", 20, Required), Text("EQIMG_NM", 20, Required), Bytes("EQIMG", 5000),
                     Text("IN_USER", 20), Text("IN_DATE", 20)},
                    {"EQIMG_CD"}};

    // ETC_USE comes before the Audit() columns here but after them in TF_INSP_DIV, so an insert
    // should name its columns instead of relying on one order.
    out << TableDef{"TF_JOB_TY",
                    QList<ColumnDef>{Text("JOB_CODE", 20, Required), Text("JOB_TY", 20, Required), Text("ETC_USE", 40)}
                        + Audit(),
                    {"JOB_CODE"}};

    // INSP_DIV on the history card is 20 wide, enough for either INSP_CD (10) or INSP_NM (20).
    out << TableDef{"TF_INSP_DIV",
                    QList<ColumnDef>{Text("INSP_CD", 10, Required), Text("INSP_NM", 20, Required), Text("DIV_MEMO", 20)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 40)},
                    {"INSP_CD"}};

    // A history-card row is the date and number the screens update and delete it by; the
    // inspection text is edited there and so is no part of the key.
    out << TableDef{"TF_EQM_CAD",
                    QList<ColumnDef>{Day("AS_DATE", Required), Int("AS_SEQ", Required), Text("INSP_DATE", 20),
                                     Text("INSP_TIME", 20), Text("INSP_DIV", 20), Text("DRAF_NM", 20),
                                     Text("INSP_MEMO", 200, Required), Text("PART_CD", 20, Required),
                                     Text("FEQ_CODE", 20, Required), Text("TRANS_NM", 20),
                                     Text("JOB_CODE", 20, Required), Text("TRANS_DIV", 20), Text("AS_MEMO", 200),
                                     Num("AS_AMT", 13, 2), Text("AS_YEAR", 20), Text("AS_MONTH", 20),
                                     Num("ASQTY", 4, 0), Text("ETC_USE", 40)}
                        + Audit() + QList<ColumnDef>{Text("CHK", 10)},
                    {"AS_DATE", "AS_SEQ"},
                    // The two-year statistics read the rows of a text year; the per-equipment ones
                    // the rows of a code.
                    {IndexDef{"IX_EQM_CAD_YEAR", "(AS_YEAR)"}, IndexDef{"IX_EQM_CAD_FEQ", "(FEQ_CODE)"}}};

    // The detailed log is updated (date and number included) and deleted by its code.
    out << TableDef{"TF_ASDET_DB",
                    QList<ColumnDef>{Text("ASDET_CD", 20, Required), Text("AS_DATE", 20, Required),
                                     Int("AS_SEQ", Required), Text("FEQ_CODE", 20), Text("PART_CD", 20),
                                     Text("AS_MEMO", 200), Num("AS_AMT", 13, 2), Text("DETWK", 500),
                                     Text("PECMATE", 500)}
                        + Audit(),
                    {"ASDET_CD"}};

    // Lines are numbered by ITEM_SEQ within a code and date, while AS_SEQ is optional and outside
    // the key. The date of a log can be edited, so the same change must reach its lines, or a
    // search by code and new date misses them.
    out << TableDef{"TF_ASDET_ITM",
                    QList<ColumnDef>{Text("ASDET_CD", 20, Required), Text("AS_DATE", 20, Required), Int("AS_SEQ"),
                                     Int("ITEM_SEQ", Required), Text("ITEM_CD", 20), Text("ITEM_NM", 150),
                                     Text("STD_GUE", 110), Text("UNIT", 20), Num("QTY", 7, 0), Text("USEBRE", 200)}
                        + Audit() + QList<ColumnDef>{Text("PART_CD", 20, Required)},
                    {"ASDET_CD", "AS_DATE", "ITEM_SEQ"}};

    // There is no line number in this key, so a log's code, date and number have one row that
    // holds both images. Neither image is required, so the row can be saved with one and completed
    // later.
    out << TableDef{"TF_ASDET_ARV",
                    QList<ColumnDef>{Text("ASDET_CD", 20, Required), Text("AS_DATE", 20, Required),
                                     Int("AS_SEQ", Required), Bytes("DEFWK_IMG", 364), Bytes("AFTWK_IMG", 364),
                                     Text("DEF", 2), Text("AFT", 2)}
                        + Audit(),
                    {"ASDET_CD", "AS_DATE", "AS_SEQ"}};

    // Despite its name this table has no byte column; the drawing bytes are in TF_DWING_IMG.
    out << TableDef{"TF_DRW_IMG",
                    QList<ColumnDef>{Text("EQM_CODE", 20, Required), Text("EQM_NM", 20, Required), Text("EQM_DV", 20),
                                     Text("ESBH_LC", 50), Int("SPL_QTY")}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)},
                    {"EQM_CODE"}};

    // Shares column names with TF_EQM_STD, but SPL_LC, MET_COMP, ESBH_LC and FEQ_FROM are 50 wide
    // here and 20 there. A location of 30 characters fits this table and not the register, so
    // check lengths before copying a row across.
    out << TableDef{"TF_DRW_STD",
                    QList<ColumnDef>{Text("FEQ_CODE", 20, Required), Text("FEQ_NM", 20, Required), Text("FEQ_DV", 20),
                                     Text("SPL_LC", 50), Text("MAK_NO", 20), Text("MET_COMP", 50),
                                     Text("ESBH_LC", 50), Text("ESBH_YR", 20), Text("FEQ_FROM", 50), Int("FEQ_QTY")}
                        + Audit(),
                    {"FEQ_CODE"}};

    out << TableDef{"TF_DWING_IMG",
                    {Text("DWIMG_CD", 20, Required), Text("DWIMG_NM", 20, Required), Bytes("DWIMG", 5000),
                     Text("IN_USER", 20), Text("IN_DATE", 20)},
                    {"DWIMG_CD"}};
}

} // namespace TableDefs
