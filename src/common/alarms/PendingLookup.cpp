/*
 * Shows pending rows in a lookup dialog and hands the chosen row's date to another screen. The
 * declaration in m_p supplies the SQL, the columns and the target, so one class serves several
 * searches. searchStatement builds the query from the typed text, listed adjusts count and columns
 * to the result, and deliverRow finds the target by class and object name.
 */
#include "common/alarms/PendingLookup.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "core/LikeFilter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

using namespace Qt::StringLiterals;

PendingLookup::PendingLookup(const PendingLookupDecl& decl, QWidget* parent)
    : LookupDialog(decl.lookup, parent, false), m_p(decl) {
    if (auto* bands = qobject_cast<Look::BandDelegate*>(grid()->itemDelegate()))
        bands->setCentred(m_p.centred);
    // "미처리 건수:" beside the search row.
    m_count = new QLabel;
    // listed() writes to this label without a null check, so it must exist before the first search
    // at the end of the constructor.
    m_count->setObjectName(u"Lb_DnKunSu"_s);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(u"미처리 건수:"_s));
    row->addWidget(m_count);
    if (auto* top = qobject_cast<QBoxLayout*>(topPanel()->layout()))
        top->addLayout(row);
    BTN_OKClick(); // every pending row
    searchEdit()->setFocus();
}

LookupSearch PendingLookup::searchStatement(const QString& text) {
    LookupSearch s{m_p.select, {}};
    if (!text.isEmpty()) {
        // The declared select must already hold a WHERE clause, since the filter is appended with
        // AND.
        s.sql += u" AND "_s + LikeCondition(QString::fromLatin1(m_p.filterColumn), u"%"_s + text + u"%"_s, &s.binds);
    }
    s.sql += u" ORDER BY "_s + m_p.order;
    return s;
}

void PendingLookup::listed() {
    m_count->setText(QString::number(list()->rowCount()) + u"건"_s);
    for (int c = 0; c < list()->columnCount(); ++c)
        grid()->setColumnHidden(c, c >= m_p.lookup.columns.size());
}

bool PendingLookup::deliverRow(int row) {
    // An empty list hands nothing over; a closed screen receives nothing.
    if (row < 0 || CallerSlot != 0)
        return true;
    const int column = list()->record().indexOf(QString::fromLatin1(m_p.dateColumn));
    auto* screen = Screens::find(m_p.caller);
    auto* date = screen ? screen->findChild<MaskEdit*>(m_p.callerDate) : nullptr;
    // A closed target screen, a missing edit or an unknown date column skips the handover, yet the
    // result is still true.
    if (date && column >= 0)
        date->setMaskText(list()->index(row, column).data().toDate().toString(u"yyyy-MM-dd"_s));
    return true;
}
