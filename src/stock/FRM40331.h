#pragma once
// The printout of the receipt and issue amounts: the title (its rule as wide as the title),
// period, department, item and totals lines, the movements and the sums of their amounts.
#include "common/output/ListOutput.h"

struct AmountReportTexts {
    QString from{}, to{}; // the print period as typed
    QString part{};
    QString item{}, itemName{}, itemSpec{}; // the item line shows only for a known item
    QString totals{};     // "합계: ..."
};

class TFRM40331_F {
public:
    explicit TFRM40331_F(const AmountReportTexts& texts);
    const ListSpec& spec() const { return m_spec; }
    // The rule under the title: 530 wide for a department's title, 600 for "전체".
    int ruleWidth() const { return m_rule; }
    Report::Document document(const QString& company, const QDateTime& printedAt) const;
    bool print(const QAbstractItemModel* rows, ListOutputMode mode, const QString& pdfPath = {}) const;

private:
    ListSpec m_spec;
    int m_rule = 530;
};
