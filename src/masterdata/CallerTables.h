#pragma once
#include <QList>

// Which edit of which caller screen each lookup of the shared masters fills, by caller slot.
// The callers are reached by class name and their edits by object name, so a screen built
// later takes part simply by being registered under its class name with edits of these names.
struct CallerEntry {
    int slot;
    const char* screen; // class name of the caller
    const char* edit;   // object name of the edit filled
    const char* button = nullptr; // object name of a button then pressed, if any
};

namespace CallerTables {
const QList<CallerEntry>& departments();   // TPART_CD_F: PART_CD
const QList<CallerEntry>& shortCodes();    // TSHORT_CD_F: ETC_USE of the department
const QList<CallerEntry>& titles();        // TTITLE_CD_F: TITLE_CD
const QList<CallerEntry>& suppliers();     // TCUST_CD_F: CUST_CD
} // namespace CallerTables

// The address lookups fill two edits of their caller: the postal code and the address.
struct AddressCaller {
    int slot;
    const char* screen;
    const char* zipEdit;
    const char* addressEdit;
};

namespace CallerTables {
const QList<AddressCaller>& lotAddresses();  // TZIPCODE_F
const QList<AddressCaller>& roadAddresses(); // TDOROCODE_F
} // namespace CallerTables
