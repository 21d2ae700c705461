#pragma once
// The printout of the current stock: the rows of the print tab with a subtotal after each group
// of the sort column when asked, the whole total at the end.
#include "common/output/ListOutput.h"

#include <QString>

struct StockReportConditions {
    QString part;      // the department of the code's prefix
    QString code, name;
    QString price;     // the typed price text
    bool discontinued = false;
    int sortItem = 0;  // 0 code, 1 name: the groups
    bool groupFooter = false;
};

class TFRM40311_F {
public:
    explicit TFRM40311_F(const StockReportConditions& c);
    const ListSpec& spec() const { return m_spec; }
    // The big condition label beside the title and the condition lines, as the report shows them.
    QString QRLabel20;
    // False when the rows are empty (nothing printed) or printing failed.
    bool print(const QAbstractItemModel* rows, ListOutputMode mode, const QString& pdfPath = {}) const;

private:
    ListSpec m_spec;
};
