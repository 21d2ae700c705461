/*
 * Builds SQL from one table of energy kinds, sums the meter readings or the stored diaries with
 * it, and shows the results in a grid of line edits. A kind's position in that table is its number
 * in the CASE, in every Column and in the panel's edits. Kinds without data come out as "0", while
 * a refused query throws DbError. The panel keeps the exact sums beside the rounded texts, so that
 * sum() can give the unrounded figure as long as its edit still shows it.
 */
#include "diaries/EnergyPanel.h"
#include "core/DM.h"
#include "platform/NumberFormat.h"
#include "workorders/WorkOrderParts.h"
#include "common/base/TypingLimit.h"
#include "common/base/ShownFigure.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace Energy {

// The meter register names liquid oxygen "OGL" and diesel "OLE"; readings stored under either
// code count with the panel's own kinds.
const std::array<Kind, KindCount>& kinds() {
    // The order here is the numbering: "LQD" and "OGL" both sit in row 4, so both are summed into
    // index 4. A new kind also needs KindCount raised.
    static const std::array<Kind, KindCount> k{{
        {"GAS", {u"GAS"_s}, u" LNG   [㎥]"_s, "Gas"},
        {"ELC", {u"ELC"_s}, u" 전력   [kw]"_s, "Elc"},
        {"WATER", {u"WAT"_s}, u" 수도   [㎥]"_s, "Water"},
        {"MDE_WARM", {u"MDE"_s}, u"중온수 [㎥]"_s, "Mde_Warm"},
        {"LQD_OGN", {u"LQD"_s, u"OGL"_s}, u" 액산   [㎥]"_s, "Lqd_Ogn"},
        {"OIL", {u"OIL"_s, u"OLE"_s}, u" 경유   [㎘]"_s, "Oil"},
    }};
    return k;
}

namespace {

Column zeros() {
    Column c;
    c.fill(u"0"_s);
    return c;
}

// The kind of each reading code, as a CASE that the grouping shares, and the codes' list.
const QString& kindCase() {
    // Built once, on first use. The liquid oxygen part reads WHEN 'LQD' THEN 4 WHEN 'OGL' THEN 4.
    // The codes go in as plain literals, so a code must not contain a quote.
    static const QString s = [] {
        QString c = u"CASE BRAN_CD"_s;
        for (int i = 0; i < KindCount; ++i)
            for (const QString& code : kinds()[i].codes)
                c += u" WHEN '"_s + code + u"' THEN "_s + QString::number(i);
        return c + u" END"_s;
    }();
    return s;
}
const QString& kindCodes() {
    static const QString s = [] {
        QStringList all;
        for (const Kind& k : kinds())
            for (const QString& code : k.codes)
                all << u"'"_s + code + u"'"_s;
        return all.join(u","_s);
    }();
    return s;
}

// The column name is spliced into the statement and only the value is bound, so callers pass fixed
// names. Grouping by the CASE instead of BRAN_CD brings two codes of one kind into a single row;
// otherwise the second row would overwrite the first in the loop below.
Column grouped(const QString& where, const QVariant& value) {
    const QString sql = u"SELECT "_s + kindCase() + u", SUM(EPM_QTY) FROM TF_ENG_USE WHERE "_s + where +
                        u" = ? AND BRAN_CD IN ("_s + kindCodes() + u") GROUP BY "_s + kindCase();
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, {value}))
        throw DbError(DM->lastError());
    // A kind without readings gives no row at all, so the zeros must be in place first.
    Column out = zeros();
    while (q.next()) {
        const int kind = q.value(0).toInt();
        // A group whose quantities are all NULL has a NULL sum and keeps its "0".
        if (kind >= 0 && kind < KindCount && !q.value(1).isNull())
            out[kind] = q.value(1).toString();
    }
    return out;
}

Column diaryColumns(const QString& where, const QVariant& value) {
    QStringList sums;
    for (const Kind& k : kinds())
        sums << u"SUM("_s + QString::fromLatin1(k.diaryColumn) + u")"_s;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, u"SELECT "_s + sums.join(u", "_s) + u" FROM TF_BSE_DY WHERE "_s + where + u" = ?"_s, {value}))
        throw DbError(DM->lastError());
    Column out = zeros();
    // Sums without GROUP BY give one row even when no diary matches; they are NULL then, and the
    // zeros stay.
    if (q.next())
        for (int i = 0; i < KindCount; ++i)
            if (!q.value(i).isNull())
                out[i] = q.value(i).toString();
    return out;
}

QString yearMonth(const QDate& day) { return day.toString(u"yyyy-MM"_s); }

} // namespace

// The month is matched by its text, the days by date. For 2024-03-01 the previous day is
// 2024-02-29, which lies outside the month sum for "2024-03".
Figures readingSums(const QDate& day) {
    Figures f;
    f.day = grouped(u"MT_DATE"_s, day);
    f.previous = grouped(u"MT_DATE"_s, day.addDays(-1));
    f.month = grouped(u"ENG_YRMH"_s, yearMonth(day));
    return f;
}

Figures diarySums(const QDate& day) {
    Figures f;
    f.day = zeros();
    f.previous = diaryColumns(u"ACCP_DATE"_s, day.addDays(-1));
    f.month = diaryColumns(u"ENG_YRMH"_s, yearMonth(day));
    return f;
}

QString shown(const QString& decimalText) { return NumberFormat::format(u"#,###0"_s, decimalText); }

} // namespace Energy

EnergyPanel::EnergyPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(u"Panel_Energy"_s);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(2);
    const QString headers[4] = {u"     구분"_s, u"       전일"_s, u"     당일"_s, u"   월누계"_s};
    for (int c = 0; c < 4; ++c)
        g->addWidget(new QLabel(headers[c]), 0, c);
    for (int k = 0; k < Energy::KindCount; ++k) {
        const Energy::Kind& kind = Energy::kinds()[k];
        g->addWidget(new QLabel(kind.label), k + 1, 0);
        const QString stem = u"ED_"_s + QString::fromLatin1(kind.stem);
        // The order follows Which: ED_Gas1 is the previous day, ED_Gas the day, ED_Gas2 the month.
        const QString names[3] = {stem + u"1"_s, stem, stem + u"2"_s};
        for (int w = 0; w < 3; ++w) {
            auto* e = WorkOrder::named(new QLineEdit, names[w].toLatin1().constData());
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TypingLimit::set(e, 20);
            e->setMinimumSize(70, 22);
            e->setEnabled(w == Day);
            m_edits[w][k] = e;
            g->addWidget(e, k + 1, w + 1);
        }
    }
}

QList<QLineEdit*> EnergyPanel::edits() const {
    QList<QLineEdit*> out;
    for (const auto& column : m_edits)
        for (QLineEdit* e : column)
            out << e;
    return out;
}

void EnergyPanel::show(Which which, const Energy::Column& values) {
    // The exact texts are kept because the edits show whole numbers only.
    m_sums[which] = values;
    for (int k = 0; k < Energy::KindCount; ++k)
        m_edits[which][k]->setText(Energy::shown(values[k]));
}

QVariant EnergyPanel::sum(Which which, int kind) const {
    // With a sum of "1234.56" the edit shows "1,235", and "1234.56" is given back while that text
    // stands. Once the edit is cleared or changed the texts differ and the result is an empty
    // QVariant, as it is before the first show().
    if (which == Day || kind < 0 || kind >= Energy::KindCount || m_sums[which][kind].isEmpty() ||
        m_edits[which][kind]->text() != Energy::shown(m_sums[which][kind]))
        return {};
    return m_sums[which][kind];
}

// m_sums is left alone, since sum() gives nothing for the day column anyway.
void EnergyPanel::showStored(const Energy::Column& values) {
    for (int k = 0; k < Energy::KindCount; ++k)
        ShownFigure::show(m_edits[Day][k], values[k], u"#,##0.00"_s); // saved as stored unless retyped
}
