/*
 * Creates the master tables that a test database lacks and leaves the ones it has untouched. One
 * table of name and statement pairs drives it: the names present are read once, then a CREATE
 * TABLE runs for a name not among them. Calling it again is harmless to existing rows, but a table
 * with older columns is not altered.
 */
#pragma once
#include "core/DM.h"

#include <QString>

// The tables of the shared masters, created when the schema of the test database does not yet
// have them (columns as the schema defines them).
namespace MasterTables {

// Works on the connection behind DM, which must be open before the call.
inline void ensure() {
    // The first string is the name looked up, the second the statement run when it is absent; both
    // must name the same table. The primary keys join the code with the name or street, so a code
    // alone is not unique: PART-1 could stand twice in TF_PART under two names.
    static const char* defs[][2] = {
        {"TF_PART", "CREATE TABLE TF_PART (PART_CD VARCHAR(20) NOT NULL, PART_NM VARCHAR(20) NOT NULL,"
                    " TEL_NUM VARCHAR(20), CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), ETC_USE VARCHAR(40),"
                    " PRIMARY KEY (PART_CD, PART_NM))"},
        {"TF_TITLE", "CREATE TABLE TF_TITLE (TITLE_CD VARCHAR(20) NOT NULL, TITLE_NM VARCHAR(50) NOT NULL,"
                     " TIT1 VARCHAR(10), TIT2 VARCHAR(10), TIT3 VARCHAR(10), TIT4 VARCHAR(10), TIT5 VARCHAR(10),"
                     " TIT6 VARCHAR(10), TIT7 VARCHAR(10), ETC_USE VARCHAR(40), CHN_DT VARCHAR(20),"
                     " CHN_ID VARCHAR(20), PRIMARY KEY (TITLE_CD, TITLE_NM))"},
        {"TF_CUSTOM", "CREATE TABLE TF_CUSTOM (CUST_CD VARCHAR(20) NOT NULL, CUST_NM VARCHAR(40) NOT NULL,"
                      " WORK_NO VARCHAR(20), CHIEF_NM VARCHAR(20), WK_TYPE VARCHAR(20), WK_CLASS VARCHAR(40),"
                      " TEL_NO VARCHAR(20), FAX_NO VARCHAR(20), POST_NO VARCHAR(10), LO_ADDR VARCHAR(200),"
                      " CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), PRIMARY KEY (CUST_CD, CUST_NM))"},
        {"TF_EPM_PS", "CREATE TABLE TF_EPM_PS (EPM_CD VARCHAR(20) NOT NULL, EPM_PRC VARCHAR(40) NOT NULL,"
                      " EPM_NO VARCHAR(20), EPM_NM VARCHAR(20), BUDIN VARCHAR(50), ITEM VARCHAR(50),"
                      " TEL_NO VARCHAR(20), FAX_NO VARCHAR(20), ZIP_NO VARCHAR(20), HP_NO VARCHAR(20),"
                      " EPM_ADD VARCHAR(100), COPYRI VARCHAR(100), CHN_DT VARCHAR(20), CHN_ID VARCHAR(20),"
                      " PRIMARY KEY (EPM_CD, EPM_PRC))"},
        {"TF_POS_ZIP", "CREATE TABLE TF_POS_ZIP (ZIPCODE VARCHAR(7) NOT NULL, SIDO VARCHAR(20), GUGUN VARCHAR(20),"
                       " UBMYN VARCHAR(20), DONG VARCHAR(50) NOT NULL, RI VARCHAR(20), CHN_DT VARCHAR(20),"
                       " CHN_ID VARCHAR(20), ETC_USE VARCHAR(50), PRIMARY KEY (ZIPCODE, DONG))"},
        {"TF_DORO_ZIP", "CREATE TABLE TF_DORO_ZIP (ZIP_CODE VARCHAR(7) NOT NULL, SIDO VARCHAR(20), GUGUN VARCHAR(20),"
                        " UBMYN VARCHAR(20), DORO VARCHAR(50) NOT NULL, DONG VARCHAR(50), RI VARCHAR(20),"
                        " CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), ETC_USE VARCHAR(50), PRIMARY KEY (ZIP_CODE, DORO))"},
        {"TF_RSU_ITEM", "CREATE TABLE TF_RSU_ITEM (ITEM_CD VARCHAR(20) NOT NULL, ITEM_NM VARCHAR(40) NOT NULL,"
                        " STD_GUE VARCHAR(40), MODEL_NO VARCHAR(40), UNIT VARCHAR(20), PP_QTY NUMERIC(7,2),"
                        " IN_PRICE NUMERIC(10,2), OUT_PRICE NUMERIC(10,2), CUST_CD VARCHAR(20) NOT NULL,"
                        " EPM_YES VARCHAR(1), PRC_CNT VARCHAR(1), CHN_DT VARCHAR(20), CHN_ID VARCHAR(20),"
                        " PRIMARY KEY (ITEM_CD, ITEM_NM, CUST_CD))"},
    };
    // Read before the loop, so it does not show tables created below; a name listed twice in defs
    // would be created twice.
    const QStringList have = DM->tableNames();
    // The comparison is case-sensitive, so names in defs must be in capitals, as the database
    // reports unquoted names.
    for (const auto& d : defs)
        if (!have.contains(QLatin1String(d[0])))
            DM->ExecQuery(QString::fromLatin1(d[1]));
}

} // namespace MasterTables
