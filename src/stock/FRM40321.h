#pragma once
// The printout of the receipt and issue ledger: its title with the period, the item and the
// department, the approval box with the ledger's titles and stamps, the rows, their count and
// "Page: n/N" on every page.
#include "common/output/ListOutput.h"

#include <QImage>
#include <QList>
#include <QStringList>

struct LedgerReportTexts {
    QString from, to; // the print period as typed
    QString item, part;
};

class TFRM40321_F {
public:
    TFRM40321_F(const LedgerReportTexts& texts, const QStringList& titles, const QList<QImage>& stamps);
    const ListSpec& spec() const { return m_spec; }
    Report::Document document(const QString& company, const QDateTime& printedAt) const;
    // Nothing is printed for no rows (false, no box).
    bool print(const QAbstractItemModel* rows, ListOutputMode mode, const QString& pdfPath = {}) const;

private:
    ListSpec m_spec;
    QStringList m_titles;
    QList<QImage> m_stamps;
};
