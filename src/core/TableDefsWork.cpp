#include "core/TableDefs.h"

// Work orders with their classifying masters and material lines; energy readings and operating hours.

namespace TableDefs {

namespace {
// The readings are read by meter (its days), by year and by year-month besides by day (the key).
QList<IndexDef> readingIndexes(const char* stem) {
    const QString s = QString::fromLatin1(stem);
    return {{QStringLiteral("IX_%1_USE_CODE").arg(s), QStringLiteral("(%1_CODE, MT_DATE)").arg(s)},
            {QStringLiteral("IX_%1_USE_YEAR").arg(s), QStringLiteral("(%1_YEAR)").arg(s)},
            {QStringLiteral("IX_%1_USE_YRMH").arg(s), QStringLiteral("(%1_YRMH)").arg(s)}};
}
} // namespace

void addWorkOrderAndEnergyTables(QList<TableDef>& out) {
    out << TableDef{"TF_WK_INOUT",
                    QList<ColumnDef>{Day("ACCP_DATE", Required), Int("ACCP_SEQ", Required), Text("FEQ_CODE", 20),
                                     Text("ACCP_DT", 20), Text("RPI_CODE", 20, Required), Text("CHK", 10),
                                     Text("ACCP_NM", 20), Text("USER_ID", 20), Text("ACCP_MEMO", 100),
                                     Text("PART_CD", 20, Required), Text("EQJOB_CD", 20, Required),
                                     Text("PROC_ID", 20), Text("PROC_MEMO", 200), Text("DLY_CODE", 20, Required),
                                     Text("END_DT", 20), Num("REQ_DT", 6, 2), Text("PROC_NM", 20)}
                        + Audit()
                        + QList<ColumnDef>{Text("ACCP_YEAR", 4), Text("ACCP_MONTH", 2), Text("ACCP_DAY", 2)},
                    {"ACCP_DATE", "ACCP_SEQ"},
                    // The year-against-year graphs read the orders of two years by their text year.
                    {IndexDef{"IX_WK_INOUT_YEAR", "(ACCP_YEAR)"}}};

    out << TableDef{"TF_ACCP_NM",
                    QList<ColumnDef>{Text("ACPNM_CD", 10, Required), Text("ACCP_NM", 20, Required),
                                     Text("NM_MEMO", 20)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 40)},
                    {"ACPNM_CD"}};

    out << TableDef{"TF_EQUIP_JOB",
                    QList<ColumnDef>{Text("EQJOB_CD", 20, Required), Text("EQJOB_TY", 20, Required)} + Audit()
                        + QList<ColumnDef>{Text("ETC_USE", 40)},
                    {"EQJOB_CD"}};

    out << TableDef{"TF_DELBY",
                    QList<ColumnDef>{Text("DLY_CODE", 20, Required), Text("DLY_NM", 20, Required)} + Audit()
                        + QList<ColumnDef>{Text("ETC_USE", 40)},
                    {"DLY_CODE"}};

    // Material lines of work orders and of work diaries. Both documents number themselves by date
    // and sequence, so RES_KIND ("W" work order, "D" diary) keeps their lines apart; the code
    // columns are as wide as the masters they copy.
    out << TableDef{"TF_RESEPM",
                    {Day("ACCP_DATE", Required), Int("ACCP_SEQ", Required), Int("RES_SEQ", Required),
                     Text("RES_CODE", 20, Required), Text("RES_NM", 50, Required), Text("RES_SPEC", 50),
                     Text("UNIT", 20, Required), Num("RES_QTY", 6, 0), Text("RES_EPM", 100),
                     Text("PART_CD", 20, Required), Text("EQJOB_CD", 20, Required), Text("ETC_USE", 50),
                     ColumnDef{"RES_KIND", ColumnType::Varchar, 1, 0, Required, "'W'"}},
                    {"ACCP_DATE", "ACCP_SEQ", "RES_KIND", "RES_SEQ"}};

    out << TableDef{"TF_ENG_LOCA",
                    QList<ColumnDef>{Text("ENG_CODE", 20, Required), Text("ENG_NM", 40, Required),
                                     Text("PART_CD", 20), Text("MTR_LOC", 40)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)},
                    {"ENG_CODE"}};

    // Usage is as wide as the two readings it is the difference of.
    out << TableDef{"TF_ENG_USE",
                    QList<ColumnDef>{Day("MT_DATE", Required), Int("SEQ_NO", Required), Text("ENG_CODE", 20, Required),
                                     Text("PART_CD", 20, Required), Num("PVSD_QTY", 12, 2), Num("TOD_QTY", 12, 2),
                                     Num("EPM_QTY", 12, 2), Num("OPS_PRE", 7, 2)}
                        + Audit()
                        + QList<ColumnDef>{Text("ETC_USE", 50), Text("ENG_YEAR", 4), Text("ENG_YRMH", 7),
                                           Text("ENG_MONTH", 2), Text("ENG_DAY", 2), Text("ENG_TIME", 6, Required),
                                           Text("BRAN_CD", 10)},
                    {"MT_DATE", "ENG_CODE", "ENG_TIME"},
                    readingIndexes("ENG")};

    out << TableDef{"TF_EOP_LOCA",
                    QList<ColumnDef>{Text("EOP_CODE", 20, Required), Text("EOP_NM", 40, Required), Text("MTR_LOC", 40)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)},
                    {"EOP_CODE"}};

    out << TableDef{"TF_EOP_USE",
                    QList<ColumnDef>{Day("MT_DATE", Required), Int("SEQ_NO", Required), Text("EOP_CODE", 20, Required),
                                     Num("EPM_QTY", 10, 2)}
                        + Audit()
                        + QList<ColumnDef>{Text("ETC_USE", 50), Text("EOP_YEAR", 4), Text("EOP_YRMH", 7),
                                           Text("EOP_MONTH", 2), Text("EOP_DAY", 2), Text("EOP_TIME", 6, Required),
                                           Text("BRAN_CD", 10)},
                    {"MT_DATE", "EOP_CODE", "EOP_TIME"},
                    readingIndexes("EOP")};
}

} // namespace TableDefs
