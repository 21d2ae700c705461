#include "core/TableDefs.h"

// Shared masters, address books, and the settings tables of the main window.
//
// Masters are keyed on their code alone: the screens update and delete a row by its code, so a
// second row under the same code would be changed or removed together with the first, and the
// name, which the operator edits, stays out of the key.

namespace TableDefs {

void addSharedMasters(QList<TableDef>& out) {
    out << TableDef{"TF_PART",
                    QList<ColumnDef>{Text("PART_CD", 20, Required), Text("PART_NM", 20, Required),
                                     Text("TEL_NUM", 20)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 40)},
                    {"PART_CD"}};

    out << TableDef{"TF_REPIPT",
                    QList<ColumnDef>{Text("RPI_CODE", 20, Required), Text("RPI_NM", 20, Required),
                                     Text("TEL_NO", 20)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 40)},
                    {"RPI_CODE"}};

    out << TableDef{"TF_CUSTOM",
                    QList<ColumnDef>{Text("CUST_CD", 20, Required), Text("CUST_NM", 40, Required),
                                     Text("WORK_NO", 20), Text("CHIEF_NM", 20), Text("WK_TYPE", 20),
                                     Text("WK_CLASS", 40), Text("TEL_NO", 20), Text("FAX_NO", 20),
                                     Text("POST_NO", 10), Text("LO_ADDR", 200)}
                        + Audit(),
                    {"CUST_CD"}};

    out << TableDef{"TF_EPM_PS",
                    QList<ColumnDef>{Text("EPM_CD", 20, Required), Text("EPM_PRC", 40, Required),
                                     Text("EPM_NO", 20), Text("EPM_NM", 20), Text("BUDIN", 50),
                                     Text("ITEM", 50), Text("TEL_NO", 20), Text("FAX_NO", 20),
                                     Text("ZIP_NO", 20), Text("HP_NO", 20), Text("EPM_ADD", 100),
                                     Text("COPYRI", 100)}
                        + Audit(),
                    {"EPM_CD"}};

    out << TableDef{"TF_TITLE",
                    QList<ColumnDef>{Text("TITLE_CD", 20, Required), Text("TITLE_NM", 50, Required),
                                     Text("TIT1", 10), Text("TIT2", 10), Text("TIT3", 10), Text("TIT4", 10),
                                     Text("TIT5", 10), Text("TIT6", 10), Text("TIT7", 10), Text("ETC_USE", 40)}
                        + Audit(),
                    {"TITLE_CD"}};

    // Operators: the ID is the identity; the password column holds a salted hash.
    QList<ColumnDef> login{Text("USE_ID", 10, Required), Text("USE_PASS", 100, Required), Text("USE_NO", 2, Required),
                           Text("USE_NM", 10),           Text("DWE_NO1", 6),             Text("DWE_NO2", 7),
                           Text("ZIP_NO", 7),            Text("ADDR", 100)};
    for (int i = 1; i <= 24; ++i)
        login << ColumnDef{QStringLiteral("YES_CHK%1").arg(i), ColumnType::Varchar, 1, 0, false, QString()};
    out << TableDef{"TF_LOGINFIX", login + Audit(), {"USE_ID"}};

    out << TableDef{"TF_POS_ZIP",
                    QList<ColumnDef>{Text("ZIPCODE", 7, Required), Text("SIDO", 20), Text("GUGUN", 20),
                                     Text("UBMYN", 20), Text("DONG", 50, Required), Text("RI", 20)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)},
                    {"ZIPCODE", "DONG"}};

    out << TableDef{"TF_DORO_ZIP",
                    QList<ColumnDef>{Text("ZIP_CODE", 7, Required), Text("SIDO", 20), Text("GUGUN", 20),
                                     Text("UBMYN", 20), Text("DORO", 50, Required), Text("DONG", 50),
                                     Text("RI", 20)}
                        + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)},
                    {"ZIP_CODE", "DORO"}};
    // The road-name lookup searches a national book of some 300,000 rows as the user types.
    AddContainingSearch(out.last(), "DORO", 10);

    // The one notice, "MOT001", with its switch and daily time window.
    out << TableDef{"TF_MOTICE",
                    {Text("MOTICE_CD", 20, Required), Bytes("MOTICE_NM"), Text("ONOFF", 10), Text("SAT_TIME", 10),
                     Text("END_TIME", 10)},
                    {"MOTICE_CD"}};

    // Module switches: the first row counts; each switch holds one letter.
    QList<ColumnDef> menu{Text("MNU_CD", 20, Required), Text("MNU_NM", 40)};
    for (int i = 1; i <= 15; ++i)
        menu << ColumnDef{QStringLiteral("MNU%1").arg(i), ColumnType::Varchar, 1, 0, false, QString()};
    out << TableDef{"TF_FMSMNU", menu + Audit() + QList<ColumnDef>{Text("ETC_USE", 50)}, {"MNU_CD"}};

    // Network database paths and shared folders of the connected departments.
    out << TableDef{"TF_NETWORK",
                    QList<ColumnDef>{Text("NET_CODE", 20, Required), Text("COMP_NM", 50), Text("WIRNET", 255),
                                     Text("FOLDER_NM", 255), Text("EPM_YES", 1)}
                        + Audit(),
                    {"NET_CODE"}};

    // The company seal printed on purchase orders.
    out << TableDef{"TF_OFFSL_IMG",
                    {Text("OFFSL_CD", 20, Required), Text("OFFSL_NM", 20, Required), Bytes("OFFSL_IMG"),
                     Text("IN_USER", 20), Text("IN_DATE", 20)},
                    {"OFFSL_CD"}};
}

} // namespace TableDefs
