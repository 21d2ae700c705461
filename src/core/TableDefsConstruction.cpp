/*
 * Appends table definitions to the caller's list; it only builds descriptions and runs no SQL
 * itself. A definition gives the table name, the columns in order and then the key columns. Tables
 * meet through repeated codes: CST_CODE is the key of TF_CST_MNGMT and comes back as a required
 * column in TF_RES_APPR and TF_CST_DIALY. A code therefore needs the same width wherever it is
 * repeated.
 */
#include "core/TableDefs.h"

// Construction management, the work diary, the weekly report and the three file stores.

namespace TableDefs {

namespace {

// The file stores share one layout: store code, line number, file, who stored it, when, owner code.
TableDef fileStore(const char* table, const char* codeColumn, const char* ownerColumn) {
    // The code column is both the first column and the first half of the key, so one code can hold
    // several files told apart by ITEM_SEQ. The owner column is not required and takes no part in
    // the key. fromLatin1 is needed because the name arrives as a pointer, while QStringLiteral
    // takes only a literal.
    return TableDef{table,
                    {Text(codeColumn, 20, Required), Int("ITEM_SEQ", Required), Text("ITEM_FILE_NAME", 100),
                     Bytes("ITEM_FILE_REAL", 5000), Text("IN_USER", 20), Text("IN_DATE", 20), Text(ownerColumn, 20)},
                    {QString::fromLatin1(codeColumn), QStringLiteral("ITEM_SEQ")}};
}

} // namespace

// The list is added to and never cleared, so a second call with the same list would define these
// tables twice.
void addConstructionAndReportTables(QList<TableDef>& out) {
    // The column list is written as QList<ColumnDef> because a bare braced list cannot stand
    // beside + when Audit() is joined to it.
    out << TableDef{"TF_CSTMNG_TY",
                    QList<ColumnDef>{Text("MNG_CODE", 20, Required), Text("MNG_NM", 20, Required)} + Audit()
                        + QList<ColumnDef>{Text("ETC_USE", 40)},
                    {"MNG_CODE"}};

    // MNG_CODE is as wide as the key of TF_CSTMNG_TY but optional, so a work can be stored before
    // it is classified.
    out << TableDef{"TF_CST_MNGMT",
                    QList<ColumnDef>{Text("CST_CODE", 20, Required), Text("CST_NM", 50, Required),
                                     Text("CUST_CD", 20, Required), Text("MNG_CODE", 20), Text("IN_DATE", 20),
                                     Text("OUT_DATE", 20), Num("CT_QTY", 5, 0), Text("CST_UT", 10),
                                     Num("CST_PRC", 13, 0), Num("RS_QTY", 5, 0), Num("RS_AMT", 13, 0),
                                     Num("CST_PT", 5, 2), Text("CST_YEAR", 4), Text("CST_MONTH", 2)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)},
                    {"CST_CODE"}};

    // The tax, the deduction and the tax paid are as wide as the work's total, so the tax of any
    // work amount fits.
    out << TableDef{"TF_RES_APPR",
                    QList<ColumnDef>{Text("CST_CODE", 20, Required), Int("APPR_NO", Required),
                                     Text("CST_NM", 50, Required), Text("CUST_CD", 20, Required),
                                     Text("CNT_DATE", 20), Text("IN_DATE", 20), Text("OUT_DATE", 20),
                                     Num("RS_AMT", 13, 2), Num("CAY_AMT", 13, 2), Num("ADI_TAX", 15, 2),
                                     Num("DEC_AMT", 15, 2), Num("TOT_AMT", 15, 2), Text("APPR_DATE", 20),
                                     Num("CAS_AMT", 13, 2), Num("PRY_AMT", 13, 2), Num("OTH_AMT", 13, 2),
                                     Num("TAX_AMT", 15, 2), Num("TOTAL_AMT", 15, 2), Num("YET_AMT", 13, 2)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)},
                    {"CST_CODE", "APPR_NO"}};

    // The number has to be unique only within its date: number 1 of 5 March and number 1 of 6
    // March are two rows. Material lines in TF_RESEPM repeat this pair under kind "D", so
    // renumbering a diary means renumbering its lines too.
    out << TableDef{"TF_CST_DIALY",
                    QList<ColumnDef>{Day("CST_DATE", Required), Int("CST_SEQ", Required), Text("WEEK", 6),
                                     Text("DIARY", 10), Text("CST_CODE", 20, Required), Text("CUST_CD", 20, Required),
                                     Text("DAW_NM", 20), Bytes("TO_RET", 30000), Bytes("TR_PLAN", 30000),
                                     Bytes("SUA_MT", 30000), Bytes("MTAL_NM", 10000), Bytes("DES_QTY", 10000),
                                     Bytes("APT_QTY", 10000), Bytes("RMD_QTY", 10000), Bytes("OUT_KIND", 10000),
                                     Bytes("OUT_PSN", 10000), Bytes("OUT_TOT", 10000), Bytes("EQ_NM", 10000),
                                     Bytes("SPEC_NM", 10000), Bytes("EQ_CPT", 10000)}
                        + Audit(),
                    {"CST_DATE", "CST_SEQ"}};

    // The day's energy figures are sums of meter usage and as wide as it.
    out << TableDef{"TF_BSE_DY",
                    QList<ColumnDef>{Day("ACCP_DATE", Required), Int("ACCP_SEQ", Required), Text("WEEK", 6),
                                     Text("TLOTS", 10), Text("CHARGE", 20), Text("PART_CD", 20), Text("ACCP_NM", 20),
                                     Text("WOK_NO", 10), Text("WKCNT", 400), Text("PSCNT", 400), Text("PESULT", 200),
                                     Text("TMR_PRG_MT", 400), Text("IDCT_MT", 400), Text("SUA_MT", 400),
                                     Num("GAS", 12, 2), Num("ELC", 12, 2), Num("WATER", 12, 2),
                                     Num("MDE_WARM", 12, 2), Num("LQD_OGN", 12, 2), Num("OIL", 12, 2),
                                     Text("ENG_YEAR", 4), Text("ENG_YRMH", 7), Text("ENG_MONTH", 2),
                                     Text("ENG_DAY", 2)}
                        + Audit(),
                    {"ACCP_DATE", "ACCP_SEQ"}};

    // Only BES_CD is the key, so year, month and week do not stop two reports for the same week
    // under different codes. The long texts add up to 8,900 characters (two of 1000, one of 500,
    // eight of 800), which counts towards Firebird's 64 KB row limit. Names mix BES and BSE, as in
    // MTA_BES_AU and MTA_BSE_PA, so copy the spelling exactly.
    out << TableDef{"TF_DTSE_RP",
                    QList<ColumnDef>{Text("BES_CD", 20, Required), Text("DRIUP_YR", 10, Required),
                                     Text("DRIUP_MT", 2), Text("WEEK_NO", 2), Text("AU_MT_ST", 2),
                                     Text("AU_DAY_ST", 2), Text("AU_MT_END", 2), Text("AU_DAY_END", 2),
                                     Text("PA_MT_ST", 2), Text("PA_DAY_ST", 2), Text("PA_MT_END", 2),
                                     Text("PA_DAY_END", 2), Text("MG_BSE_AU", 1000), Text("MGAU_BSE_CK", 500),
                                     Text("MG_BSE_PA", 1000), Text("ELEC_AU", 800), Text("ELEC_PA", 800),
                                     Text("MTA_BES_AU", 800), Text("MTA_BSE_PA", 800), Text("CLN_BES_AU", 800),
                                     Text("CLN_BES_PA", 800), Text("SPC_MT_AU", 800), Text("SPC_MT_PA", 800)}
                        + Audit(),
                    {"BES_CD"}};

    out << fileStore("TF_ECL_ITM_FILE", "ECL_CODE", "PART_CD");
    out << fileStore("TF_BSE_ITM_FILE", "BSE_CODE", "PART_CD");
    // The key leaves out the log's date, so files stay with their ASDET_CD when that date is
    // changed.
    out << fileStore("TF_ASDET_ITM_FILE", "ASDET_CD", "CUST_CD");
}

} // namespace TableDefs
