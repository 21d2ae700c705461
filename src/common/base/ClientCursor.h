#pragma once
#include "common/base/PackedRows.h"

#include <vector>

class QSqlQuery;

// The rest of a list's select read on through the client library itself, on the statement the
// driver prepared and ran (its cursor, its transaction): each row is fetched into buffers of its
// own and packed from there as the list keeps it, where the driver would build a value of every
// cell, keep it, and hand a copy of it over to be packed. Each value reads back from the list as
// the driver gives it (type, null, every digit): a text is decoded as the driver decodes it, a
// figure keeps the engine's digits, numbers, dates and stamps are made as the driver makes them.
// A statement with a column of any other kind (a blob, an array, a boolean), or read at other
// than high precision, is not taken (ready() is false) and is read through the driver.
class ClientCursor {
public:
    // The query's statement, of `columns` columns, executed and read forward.
    ClientCursor(const QSqlQuery& query, int columns);
    ClientCursor(const ClientCursor&) = delete;
    ClientCursor& operator=(const ClientCursor&) = delete;

    bool ready() const { return m_ready; }

    enum Fetched { GotRow, Ended, Failed };
    // Fetches the next row and packs its cells into `row` (after what it holds).
    Fetched next(PackedRows::NewRow& row);

private:
    bool m_ready = false;
    unsigned int m_stmt = 0;      // the statement's handle in the client library
    std::vector<char> m_area;     // the output descriptor (XSQLDA)
    std::vector<char> m_buffers;  // the columns' buffers, at 8-byte bounds
    std::vector<short> m_nulls;   // the columns' null indicators
    std::vector<int> m_nullTypes; // the type of the driver's null of each column
};
