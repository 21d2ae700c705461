#pragma once
#include <QString>
#include <QVariant>

// A sum of figures kept as their digits add up, never as the nearest binary fractions: totals of
// amounts and quantities, printed or shown, are the database's SUM to the last digit. Kept in
// millionths of 128 bits, so a sum of any number of the largest figures the columns hold
// (9,999,999,999,999 and more) stays exact.
class ExactSum {
public:
    ExactSum() = default;
    // A figure as the database or a list hands it over: a whole number of any width, a decimal's
    // digits ("12345678.91", "-0.5"), the driver's text of a double ("1e+05") or a double (its
    // fifteen significant digits). A null value, or a text that is no number ("1,000", a name),
    // is 0, with *ok false for the text.
    static ExactSum of(const QVariant& value, bool* ok = nullptr);
    static ExactSum of(qint64 whole);

    ExactSum& operator+=(const ExactSum& other) {
        m_micros += other.m_micros;
        return *this;
    }
    ExactSum& operator-=(const ExactSum& other) {
        m_micros -= other.m_micros;
        return *this;
    }
    friend ExactSum operator-(ExactSum a, const ExactSum& b) { return a -= b; }
    friend bool operator==(const ExactSum& a, const ExactSum& b) { return a.m_micros == b.m_micros; }
    // Adds a figure rounded to a whole number first (halves to the even neighbour), as the screens
    // add amounts shown as whole numbers; false (nothing added) for a text that is no number.
    bool addWhole(const QVariant& value);

    bool isZero() const { return m_micros == 0; }
    // The sum's digits with six decimals: "12.500000", "-3.000000".
    QString text() const;
    // Whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4); a sum past 64 bits (no
    // table's figures reach it) stops at their largest.
    qint64 whole() const;
    // The sum in a display format ("#,##0", "#,##0.00"), written from its digits.
    QString format(const QString& pattern) const;

private:
    __int128 m_micros = 0; // millionths
};
