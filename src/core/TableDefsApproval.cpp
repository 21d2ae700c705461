/*
 * Appends the approval and analysis tables to the schema list. The approval tables share one
 * layout, built by approvalTable() from a code column, a date column and the columns that differ;
 * the analysis tables are written out singly because their widths and columns vary. Here only
 * declarations are made, no SQL is run.
 */
#include "core/TableDefs.h"

// Approval records (five stamp stampSlots per document) and cause-analysis records (one month of a
// year-against-year comparison with its cause and countermeasure).

namespace TableDefs {

namespace {

// Document code and text date form the key; the describing columns follow; then the five
// stamp pictures, the reason a document was held or returned, and the five slot flags.
TableDef approvalTable(const char* table, const char* codeColumn, const char* dateColumn,
                       const QList<ColumnDef>& describing) {
    // Both key columns are NOT NULL, as a primary key demands.
    QList<ColumnDef> cols{Text(codeColumn, 20, Required), Text(dateColumn, 20, Required)};
    cols << describing;
    // Each prefix is used twice and ties a picture to its flag: "DI" gives DI_IMG in the first
    // loop and DI in the second.
    const char* stampSlots[] = {"DI", "EX", "AP", "US", "MA"};
    for (const char* slot : stampSlots)
        cols << ColumnDef{QString::fromLatin1(slot) + QStringLiteral("_IMG"), ColumnType::Blob, 50, 0, false, QString()};
    cols << Text("PDY_RS", 100);
    for (const char* slot : stampSlots)
        cols << Text(slot, 2);
    return TableDef{table, cols, {QString::fromLatin1(codeColumn), QString::fromLatin1(dateColumn)}};
}

} // namespace

void addApprovalAndAnalysisTables(QList<TableDef>& out) {
    // Two key columns, three describing ones, five pictures, the reason and five flags make 16
    // columns here; a table with two describing columns has 15.
    out << approvalTable("TF_WK_ARV", "WK_CODE", "IN_DATE",
                         {Text("OUT_DATE", 20), Text("PART_CD", 20, Required), Text("ACCP_NM", 20)});
    out << approvalTable("TF_INOUT_ARV", "INOUT_CD", "IN_DATE",
                         {Text("OUT_DATE", 20), Text("ITEM_CD", 20), Text("PART_NM", 20)});
    out << approvalTable("TF_APPL_ARV", "APPL_CD", "APL_DATE", {Text("APPL_MT", 2), Text("PART_CD", 20, Required)});
    out << approvalTable("TF_CONS_ARV", "CNS_CODE", "CST_DATE", {Text("CUST_CD", 20, Required), Text("CST_NM", 50)});
    out << approvalTable("TF_BSE_ARV", "BSE_CODE", "IN_DATE", {Text("PART_CD", 20, Required), Text("ACCP_NM", 20)});
    // The second key column is DRIUP_YR, while DRIUP_MT and WEEK_NO stay outside the key: one
    // DTSE_CD can have only one row for a given DRIUP_YR, whatever the month or week.
    out << approvalTable("TF_DTSE_ARV", "DTSE_CD", "DRIUP_YR",
                         {Text("BES_CD", 20), Text("DRIUP_MT", 20), Text("WEEK_NO", 20)});

    // From here on the key is the code alone. The years and the month are ordinary columns that
    // may be null, so the database itself does not stop two codes from covering the same
    // comparison.
    out << TableDef{"TF_WOK_ALY",
                    {Text("WKALY_CD", 20, Required), Text("ACCP_NM", 20), Text("PART_CD", 20), Text("WOK_YEAR1", 20),
                     Text("WOK_YEAR2", 20), Text("WOK_MONTH", 20), Num("WOK_PREMT", 7, 0), Num("WOK_PERMT", 7, 0),
                     Text("WKIRA_CUS", 500), Text("WKIRA_CTS", 500)},
                    {"WKALY_CD"}};

    // The meter point's and the equipment's names as wide as in their masters; a month of
    // usage as wide as the readings it sums.
    out << TableDef{"TF_ENG_ALY",
                    {Text("ALY_CODE", 20, Required), Text("ENG_YEAR1", 20), Text("ENG_YEAR2", 20),
                     Text("ENG_MONTH", 20), Text("ENG_NM", 40), Text("PART_CD", 20), Num("PRE_QTY", 12, 0),
                     Num("PER_QTY", 12, 0), Num("PRE_AMT", 15, 0), Num("PER_AMT", 15, 0), Text("IRA_CUS", 500),
                     Text("IRA_CTS", 500)},
                    {"ALY_CODE"}};

    // Has the quantity pair of TF_ENG_ALY but neither its amounts nor a PART_CD column.
    out << TableDef{"TF_EOP_ALY",
                    {Text("ALY_CODE", 20, Required), Text("EOP_NM", 40), Text("EOP_YEAR1", 20), Text("EOP_YEAR2", 20),
                     Text("EOP_MONTH", 20), Num("PRE_QTY", 12, 0), Num("PER_QTY", 12, 0), Text("IRA_CUS", 500),
                     Text("IRA_CTS", 500)},
                    {"ALY_CODE"}};

    out << TableDef{"TF_RSU_ALY",
                    {Text("RSALY_CD", 20, Required), Text("ITEM_CD", 20), Text("CUST_CD", 20), Text("PART_NM", 20),
                     Text("RSU_YEAR1", 20), Text("RSU_YEAR2", 20), Text("RSU_MONTH", 20), Num("RSU_PREMT", 13, 0),
                     Num("RSU_PERMT", 13, 0), Text("RSIRA_CUS", 500), Text("RSIRA_CTS", 500)},
                    {"RSALY_CD"}};

    // The amount pair stands after the two long texts, whereas TF_ENG_ALY has its amounts before
    // them; code that goes by column position must not treat the two alike.
    out << TableDef{"TF_EQM_ALY",
                    {Text("EQALY_CD", 20, Required), Text("FEQ_NM", 20), Text("PART_CD", 20), Text("EQM_YEAR1", 20),
                     Text("EQM_YEAR2", 20), Text("EQM_MONTH", 20), Num("EQM_PREMT", 7, 0), Num("EQM_PERMT", 7, 0),
                     Text("EQIRA_CUS", 500), Text("EQIRA_CTS", 500), Num("AS_PAMT", 13, 0), Num("AS_AMT", 13, 0)},
                    {"EQALY_CD"}};

    // CUST_CD is 50 wide here but 20 in TF_CONS_ARV, so a value that fits this table may be too
    // long for that one.
    out << TableDef{"TF_CONS_ALY",
                    {Text("CNSALY_CD", 20, Required), Text("CST_CODE", 50), Text("CUST_CD", 50),
                     Text("CONS_YEAR1", 20), Text("CONS_YEAR2", 20), Text("CONS_MONTH", 20), Num("CONS_PREMT", 7, 0),
                     Num("CONS_PERMT", 7, 0), Text("CNSIRA_CUS", 500), Text("CNSIRA_CTS", 500),
                     Num("CONS_PAMT", 13, 0), Num("CONS_AMT", 13, 0)},
                    {"CNSALY_CD"}};
}

} // namespace TableDefs
