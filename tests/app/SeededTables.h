#pragma once
// Rows in every table of the schema, as the sweeps over every screen seed them, and the period
// inputs that find them.
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/Schema.h"

#include <QDate>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace SeededTables {

using namespace Qt::StringLiterals;

// The text a text column of the seeded rows holds, by what its name says it is: a date, a
// month, a time or a figure kept as text, else a code with a leading zero (a flag of one
// character "Y"). Columns of one name hold one value in every table, so the screens' joins meet.
inline QString seededText(const ColumnDef& col, int n) {
    const QString name = col.name.toUpper();
    const QDate day(2026, 3, 4 + n);
    auto fits = [&](const QString& v) { return v.size() <= col.width ? v : QString(); };
    static const QRegularExpression figure(u"(QTY|AMT|PRICE|CNT|COST)"_s);
    if (col.width == 1)
        return u"Y"_s;
    if (name.contains(u"YRMH"_s) || name.endsWith(u"_YM"_s))
        return fits(day.toString(u"yyyy-MM"_s));
    if (name.contains(u"YEAR"_s) || name.endsWith(u"_YY"_s))
        return fits(u"2026"_s);
    if (name.contains(u"MONTH"_s))
        return fits(u"03"_s);
    if (name.contains(u"TIME"_s))
        return fits(u"09:00"_s);
    if (name.contains(u"DATE"_s) || name.endsWith(u"_DT"_s) || name.endsWith(u"_DAY"_s)) {
        if (name == u"CHN_DT"_s)
            return day.toString(u"yyyy-MM-dd"_s) + u" 09:30:15"_s; // the change time every save writes
        if (name.endsWith(u"_DT"_s))
            return fits(u"09:30"_s);
        if (col.width >= 10)
            return day.toString(u"yyyy-MM-dd"_s);
        if (name.endsWith(u"_DAY"_s))
            return fits(day.toString(u"dd"_s));
        return fits(day.toString(u"yyyyMMdd"_s));
    }
    if (figure.match(name).hasMatch() && col.width >= 4)
        return n == 1 ? u"1234"_s : u"56"_s;
    return (u"0"_s + QString::number(n)).left(col.width);
}

// The value of a number column (NUMERIC or INTEGER) in seeded row n (from 1); column k of its
// table, counted from 0.
using SeededNumber = std::function<QVariant(const ColumnDef& col, int n, int k)>;

// Figures of different size (one of them grouped on the screen).
inline QVariant twoSizes(const ColumnDef& col, int n, int) {
    if (col.type == ColumnType::Integer)
        return n == 1 ? 1234 : 56;
    if (col.width > 0 && col.width - col.scale < 7)
        return n == 1 ? 1234 : 7;
    return n == 1 ? 1234567 : 700;
}

// Round and fractional figures as a double's shortest text would write them wrong ("3e+05",
// "0.9500000000000001"), each where its column holds it; row n of column k takes them in turn,
// shifted by the column, so that the figures of one row differ. An INTEGER column (keys, sequence
// numbers, counts) takes the row's number.
inline const QStringList& roundAndFractional() {
    static const QStringList m{u"300000"_s, u"2000000"_s, u"50000000"_s, u"1000000"_s, u"0.95"_s,
                               u"0.35"_s,   u"7.5"_s,     u"300000.5"_s, u"0.001"_s,   u"99999999.99"_s};
    return m;
}
inline QVariant magnitudes(const ColumnDef& col, int n, int k) {
    if (col.type == ColumnType::Integer)
        return n;
    QStringList fit;
    for (const QString& m : roundAndFractional()) {
        const QString whole = m.section(u'.', 0, 0), frac = m.section(u'.', 1);
        if (int(whole.size()) <= col.width - col.scale && int(frac.size()) <= col.scale)
            fit << m;
    }
    return fit.isEmpty() ? QVariant(n) : QVariant(fit.at((n - 1 + k) % fit.size()));
}

// A figure written wrong: an exponent ("3e+05"), or the binary neighbour of a short decimal
// ("0.9500000000000001", "0.35000000000000003") instead of the decimal itself.
inline bool wrongFigure(const QString& text) {
    static const QRegularExpression exponent(u"[0-9][eE][+-]?[0-9]"_s);
    static const QRegularExpression binary(u"[0-9]\\.[0-9]*(0{6,}[1-9]|9{6,}[0-9])"_s);
    return exponent.match(text).hasMatch() || binary.match(text).hasMatch();
}

// `rows` rows in every table (two by default): the numbers `number` gives, days of March 2026
// from the 5th and codes with leading zeros. A row a table refuses (a fixed row's key) is left out.
inline void seedEveryTable(int rows = 2, const SeededNumber& number = twoSizes) {
    for (const TableDef* def : Schema::tables())
        for (int n = 1; n <= rows; ++n) {
            QStringList columns;
            QVariantList binds;
            for (int k = 0; k < def->columns.size(); ++k) {
                const ColumnDef& col = def->columns.at(k);
                QVariant v;
                switch (col.type) {
                case ColumnType::Varchar: v = seededText(col, n); break;
                case ColumnType::Integer:
                case ColumnType::Numeric: v = number(col, n, k); break;
                case ColumnType::Date: v = QDate(2026, 3, 4 + n); break;
                default: continue;
                }
                columns << col.name;
                binds << v;
            }
            DM->ExecQuery(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(def->name, columns.join(u", "_s),
                                                                    QStringList(columns.size(), u"?"_s).join(u", "_s)),
                          binds);
        }
}

// The seeded rows of a table once more, with the columns named set to the SQL given (another
// month: the daily graph compares its first month with its second and wants a record of both).
inline void seedAgain(const QString& table, const QMap<QString, QString>& set) {
    const TableDef* def = Schema::table(table);
    ASSERT_NE(def, nullptr) << table.toStdString();
    QStringList columns, values;
    for (const ColumnDef& col : def->columns) {
        columns << col.name;
        values << set.value(col.name, col.name);
    }
    DM->ExecQuery(u"INSERT INTO %1 (%2) SELECT %3 FROM %1"_s.arg(table, columns.join(u", "_s), values.join(u", "_s)));
}

// A period that holds the seeded days, in every date input of the page: "from" inputs the start
// of the year, "to" inputs the end of the month, a day alone the first seeded day.
inline void fillPeriod(const QWidget* page) {
    for (MaskEdit* m : page->findChildren<MaskEdit*>()) {
        if (!m->isEnabled() || m->isReadOnly())
            continue;
        const QString name = m->objectName().toUpper();
        const bool from = name.endsWith(u'1') || name.contains(u"FROM"_s) || name.contains(u"FR"_s) ||
                          name.contains(u"START"_s) || name.contains(u"STR"_s);
        // A day alone (no pair of inputs): the first seeded day.
        const bool single = !from && !name.endsWith(u'2') && !name.contains(u"TO"_s) && !name.contains(u"END"_s);
        switch (m->kind()) {
        case MaskEdit::Date: m->setMaskText(from ? u"2026-01-01"_s : single ? u"2026-03-05"_s : u"2026-03-31"_s); break;
        case MaskEdit::DateTime: m->setMaskText(from ? u"2026-01-01 00:00"_s : u"2026-03-31 23:59"_s); break;
        case MaskEdit::Year: m->setMaskText(u"2026"_s); break;
        case MaskEdit::YearMonth: m->setMaskText(from ? u"2026-01"_s : u"2026-03"_s); break;
        default: break;
        }
    }
    // The month of the comparison screens is a plain input beside its lookup button.
    for (QLineEdit* e : page->findChildren<QLineEdit*>()) {
        if (qobject_cast<MaskEdit*>(e) || !e->isEnabled() || e->isReadOnly() || !e->text().isEmpty())
            continue;
        const QString name = e->objectName().toUpper();
        if (name.endsWith(u"MONTH"_s))
            e->setText(u"03"_s);
        else if (name.endsWith(u"_UNIT"_s)) // the energy's unit price
            e->setText(u"120"_s);
    }
}

} // namespace SeededTables
