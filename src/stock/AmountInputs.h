#pragma once
// What the material amount graphs share below their screens: the condition inputs of a tab
// (years, month, item and supplier codes with their names, the department of the code's
// prefix), the statements over the movements and the texts of their sheets and reports.
#include "common/output/FillExcelTemplate.h"
#include "common/statistics/YearCompareGraph.h"

#include <QList>
#include <QString>
#include <QStringList>

class MaskEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QToolButton;

// Object names of one tab's inputs and the caller slots of its lookups. A tab without a month
// leaves month null; a month without lookup leaves monthLookup null.
struct AmountInputNames {
    const char* year1;
    const char* year2;
    const char* month;
    const char* monthLookup;
    const char* item;
    const char* itemName;
    const char* itemLookup;
    const char* shortLookup;
    const char* cust;
    const char* custName;
    const char* custLookup;
    const char* part;
    int itemSlot, shortSlot, custSlot;
    int monthSlot = 0; // of the analysis lookup
};

struct AmountInputs {
    MaskEdit* year1 = nullptr;
    MaskEdit* year2 = nullptr;
    QLineEdit* month = nullptr;
    QToolButton* monthLookup = nullptr;
    QLineEdit* item = nullptr;
    QLabel* itemName = nullptr;
    QLineEdit* cust = nullptr;
    QLabel* custName = nullptr;
    QLineEdit* part = nullptr;
    QHBoxLayout* partRow = nullptr; // the department and what the screen adds beside it

    // The texts as typed (a blank year edit gives its blanks) and trimmed.
    QString typedYear1() const;
    QString typedYear2() const;
    QString firstYear() const { return typedYear1().trimmed(); }
    QString lastYear() const { return typedYear2().trimmed(); }
    QString monthText() const;
    QString itemCode() const;
    QString custCode() const;
    QString partName() const;
    // The item and supplier conditions of the sums: each code contained anywhere.
    QList<YearFilter> filters() const;
    // Empties the inputs and the name labels.
    void clear() const;
};

// Lays one tab's inputs into `form` from `row` on, under the year caption ("입고년도"). Typing
// an item code shows its department (by the code's first three characters) and its name, a
// supplier code its name; the lookup buttons open the item, short-code, supplier and analysis
// lookups with their slots.
AmountInputs AddAmountInputs(QGridLayout* form, int row, const QString& yearCaption, const AmountInputNames& n);
// One tab's texts into another's, as typed: years, month (where both have one), item code,
// supplier code, then the department (the code's own look-up runs first).
void CopyAmountInputs(const AmountInputs& from, const AmountInputs& to);
// Empties a tab's years, month, item, supplier and department.
void ClearAmountInputs(const AmountInputs& inputs);

// The movements whose supplier and item are registered: a graph needs at least one.
QString MovementPresence();
// Whether a movement of the print's conditions exists: the years when both are given, the month,
// item and supplier contained anywhere.
bool PrintedMovementsExist(const AmountInputs& in);

// The receipt and issue amounts of the years y1 to y2 (compared as texts, both included), per
// month, read in one scan: previous = the issues, current = the receipts. A movement counts
// only by its year and month texts. False when the database refuses the statement.
bool RangeAmountSums(const QString& y1, const QString& y2, const QList<YearFilter>& filters, YearSums* out);

// The sheet's title block: A1 the title (20), A2 the period (14), K2 the date (14), row 3 the
// conditions or "검색조건 : 전체" (11), all in 굴림, blue and bold.
QList<HeadingCell> AmountHeadings(const QString& title, const QString& period, const AmountInputs& in);
// The condition labels of a graph report: "<yearLabel>y1년도 부터 y2 년도 까지" when the first
// year is given, "<monthLabel>m월" when there is a month, "자재코드: ", "업체명: ", "부서명: ",
// or "인쇄조건 : 전체" without item code, supplier name and department.
QStringList AmountConditions(const QString& yearLabel, const QString& monthLabel, const AmountInputs& in);
