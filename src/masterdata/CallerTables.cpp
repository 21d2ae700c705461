/*
 * Tells each lookup dialog where its result goes: a slot number leads to a screen and to the edit,
 * or the two edits, to be filled there. A calling screen selects the slot, and the lookup finds
 * the entry by that number, as AddressLookup::deliverRow() does for the address tables. Slot
 * numbers are therefore a contract between caller and table, and each table numbers its slots
 * independently. The lists are built on first use and returned by reference, so dialogs may hold
 * on to them.
 */
#include "masterdata/CallerTables.h"

namespace CallerTables {

// Department lookup: no slot presses a button; slots 6 and 12 fill the same edit.
const QList<CallerEntry>& departments() {
    // The numbers run from 0 to 48 without a gap, but not grouped by screen: TFWK2046_F has 37, 38
    // and 47. Give a new edit the next free number; renumbering would send existing callers'
    // results to other edits.
    static const QList<CallerEntry> t = {
        {0, "TFWK2022_F", "ED_QPART_CD"},
        {1, "TFWK2022_F", "ED_PPART_CD"},
        {2, "TFWK2032_F", "ED_PART_CD"},
        {3, "TFWK2032_F", "ED_QPART_CD"},
        {4, "TFWK2032_F", "ED_PPART_CD"},
        {5, "TFWK2051_F", "ED_PART_CD"},
        {6, "TSGEDIT_F", "ED_QPART_CD"},
        {7, "TFWK2051_F", "ED_PIPART_CD"},
        {8, "TFRM4041_F", "ED_PART_CD"},
        {9, "TFRM4041_F", "ED_QPART_CD"},
        {10, "TFRM4041_F", "ED_PPART_CD"},
        {11, "TFEM5021_F", "ED_PART_CD"},
        {12, "TSGEDIT_F", "ED_QPART_CD"},
        {13, "TFEM5011_F", "ED_PART_CD"},
        {14, "TFEM5011_F", "ED_QPART_CD"},
        {15, "TFEM5011_F", "ED_PPART_CD"},
        {16, "TFEM5023_F", "ED_QPART_CD"},
        {17, "TSGEDIT_F", "ED_PPART_CD"},
        {18, "TBSEFILE_F", "ED_PART_CD"},
        {19, "TFEG1011_F", "ED_PART_CD"},
        {20, "TFEG1011_F", "ED_QPART_CD"},
        {21, "TFEG1011_F", "ED_PPART_CD"},
        {22, "TFEG1021_F", "ED_PART_CD"},
        {23, "TFEG1021_F", "ED_QPART_CD"},
        {24, "TFEG1021_F", "ED_PPART_CD"},
        {25, "TFEG1031_F", "ED_PART_CD"},
        {26, "TFEG1032_F", "ED_PART_CD"},
        {27, "TFEG1032_F", "ED_PPART_CD"},
        {28, "TFEG1033_F", "ED_PART_CD"},
        {29, "TFEG1034_F", "ED_PART_CD"},
        {30, "TECLFILE_F", "ED_PART_CD"},
        {31, "TECLFILE_F", "ED_QPART_CD"},
        {32, "TECLFILE_F", "ED_PPART_CD"},
        {33, "TBSEFILE_F", "ED_QPART_CD"},
        {34, "TBSEFILE_F", "ED_PPART_CD"},
        {35, "TFEM5035_F", "ED_PART_CD"},
        {36, "TFEM5035_F", "ED_PPART_CD"},
        {37, "TFWK2046_F", "ED_PART_CD"},
        {38, "TFWK2046_F", "ED_PPART_CD"},
        {39, "TFEG1032_F", "ED_RPART_CD"},
        {40, "TFEM5033_F", "ED_PART_CD"},
        {41, "TFEM5033_F", "ED_PPART_CD"},
        {42, "TFEM5035_F", "ED_RPART_CD"},
        {43, "TFWK2043_F", "ED_PART_CD"},
        {44, "TFWK2043_F", "ED_PPART_CD"},
        {45, "TFWK2045_F", "ED_PART_CD"},
        {46, "TFWK2045_F", "ED_PPART_CD"},
        {47, "TFWK2046_F", "ED_RPART_CD"},
        {48, "TFEG1033_F", "ED_PPART_CD"},
    };
    return t;
}
// Short-code lookup: the stock screens' item-code filters.
const QList<CallerEntry>& shortCodes() {
    // Slots 10 to 13 alternate between two screens: TFRM4037_F has 10 and 12, TFRM4038_F has 11
    // and 13. The spelling also varies, "Ed_Item_CD" beside "ED_ITEM_CD", and must match the
    // edit's object name exactly, as Qt compares object names with case.
    static const QList<CallerEntry> t = {
        {0, "TFRM4031_F", "ED_ITEM_CD"},
        {1, "TFRM4031_F", "ED_PITEM_CD"},
        {2, "TFRM4032_F", "Ed_Item_CD"},
        {3, "TFRM4032_F", "ED_PITEM_CD"},
        {4, "TFRM4033_F", "Ed_Item_CD"},
        {5, "TFRM4033_F", "ED_PITEM_CD"},
        {6, "TFRM4034_F", "ED_ITEM_CD"},
        {7, "TFRM4036_F", "ED_ITEM_CD"},
        {8, "TFRM4036_F", "ED_PITEM_CD"},
        {9, "TFRM4036_F", "ED_RITEM_CD"},
        {10, "TFRM4037_F", "ED_ITEM_CD"},
        {11, "TFRM4038_F", "ED_ITEM_CD"},
        {12, "TFRM4037_F", "ED_PITEM_CD"},
        {13, "TFRM4038_F", "ED_PITEM_CD"},
    };
    return t;
}
// Title lookup: the title register's own code edits.
const QList<CallerEntry>& titles() {
    // All three slots lead to one screen, so the slot alone decides which of its code edits
    // receives the result.
    static const QList<CallerEntry> t = {
        {0, "TTITLE_MNU_F", "ED_TITLE_CD"},
        {1, "TTITLE_MNU_F", "ED_QTITLE_CD"},
        {2, "TTITLE_MNU_F", "ED_PTITLE_CD"},
    };
    return t;
}
// Supplier lookup.
const QList<CallerEntry>& suppliers() {
    // The same number means something else in another table: slot 2 is a supplier edit of
    // TFRM4021_F here and a department edit of TFWK2032_F in departments(). A screen's slots may
    // lie apart, as with TF5025_FILE at 21, 25 and 26.
    static const QList<CallerEntry> t = {
        {0, "TFRM4013_F", "ED_QCUST_CD"},
        {1, "TFRM4013_F", "ED_PCUST_CD"},
        {2, "TFRM4021_F", "Ed_Cust_cd"},
        {3, "TFRM4021_F", "Ed_QCust_cd"},
        {4, "TFRM4021_F", "ED_PCUST_CD"},
        {5, "TFRM4022_F", "Ed_Cust_cd"},
        {6, "TFRM4022_F", "Ed_QCust_cd"},
        {7, "TFRM4022_F", "ED_PCUST_CD"},
        {8, "TFRM4012_F", "Ed_QCust_cd"},
        {9, "TFRM4012_F", "ED_PCUST_CD"},
        {10, "TFRM4041_F", "ED_CUST_CD"},
        {11, "TFRM4042_F", "ED_CUST_CD"},
        {12, "TFRM4042_F", "ED_QCUST_CD"},
        {13, "TFRM4042_F", "ED_PCUST_CD"},
        {14, "TFCT3012_F", "ED_CUST_CD"},
        {15, "TFCT3012_F", "ED_QCUST_CD"},
        {16, "TFCT3012_F", "ED_PCUST_CD"},
        {17, "TFCT3021_F", "ED_QCUST_CD"},
        {18, "TFCT3021_F", "ED_PCUST_CD"},
        {19, "TFCT3022_F", "ED_QCUST_CD"},
        {20, "TFCT3022_F", "ED_PCUST_CD"},
        {21, "TF5025_FILE", "ED_CUST_CD"},
        {22, "TRSUIPT_F", "ED_CUST_CD"},
        {23, "TRSUIPT_F", "ED_QCUST_CD"},
        {24, "TRSUIPT_F", "ED_PCUST_CD"},
        {25, "TF5025_FILE", "ED_QCUST_CD"},
        {26, "TF5025_FILE", "ED_PCUST_CD"},
        {27, "TFRM4034_F", "ED_CUST_CD"},
        {28, "TFRM4036_F", "Ed_CUST_CD"},
        {29, "TFRM4036_F", "Ed_PCUST_CD"},
        {30, "TFRM4036_F", "ED_RCUST_CD"},
        {31, "TFRM4037_F", "Ed_CUST_CD"},
        {32, "TFRM4038_F", "Ed_CUST_CD"},
        {33, "TFCT3101_F", "ED_QCUST_CD"},
        {34, "TFCT3102_F", "ED_CUST_CD"},
        {35, "TFCT3102_F", "ED_PCUST_CD"},
        {36, "TFCT3102_F", "ED_RCUST_CD"},
        {37, "TFRM4037_F", "ED_PCUST_CD"},
        {38, "TFRM4038_F", "ED_PCUST_CD"},
        {39, "TFRM4011_F", "ED_CUST_CD"},
        {40, "TFRM4011_F", "ED_QCUST_CD"},
        {41, "TFRM4011_F", "ED_PCUST_CD"},
    };
    return t;
}
// Address lookups: the lot-number book has no slot 2, the road-name book no slot 3.
const QList<AddressCaller>& lotAddresses() {
    // Each entry names the postal code edit first and the address edit second; swapped names would
    // put the values into the wrong edits. With slot 2 deliverRow() finds no entry and returns
    // false.
    static const QList<AddressCaller> t = {
        {0, "TFRM4012_F", "ED_POST_NO", "ED_LO_ADDR"},
        {1, "TEPM_PS_F", "ED_ZIP_NO", "ED_EPM_ADD"},
        {3, "TLOGINFIX_F", "ED_ZIP_NO", "ED_ADDR"},
    };
    return t;
}
// Names the same three screens and edits as lotAddresses(), but TLOGINFIX_F is slot 2 here and
// slot 3 there. A caller offering both books must set the slot for the one it opens.
const QList<AddressCaller>& roadAddresses() {
    // Example: slot 2 writes the postal code to ED_ZIP_NO and the address to ED_ADDR of
    // TLOGINFIX_F. An edit name that the screen lacks is skipped without a message, while the
    // other edit is still filled.
    static const QList<AddressCaller> t = {
        {0, "TFRM4012_F", "ED_POST_NO", "ED_LO_ADDR"},
        {1, "TEPM_PS_F", "ED_ZIP_NO", "ED_EPM_ADD"},
        {2, "TLOGINFIX_F", "ED_ZIP_NO", "ED_ADDR"},
    };
    return t;
}
} // namespace CallerTables
