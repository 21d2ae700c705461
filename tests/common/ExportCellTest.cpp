/*
 * Checks how ExportCell turns one value, a column kind and an optional number format into a typed
 * sheet cell and its display format. One table drives a single loop that compares the value, its
 * type and the format. Values that do not fit their kind come back as text without a format, and
 * empty ones as an invalid QVariant.
 */
#include "common/base/ExportCell.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A value in a column of a kind: the cell a sheet gets and the format it shows it in. What the
// column cannot read stays the text as shown; nothing is cleaned into another value.
TEST(ExportCellTest, EachKindReadsTheShownValueAndKeepsWhatItCannotRead) {
    // An empty format asks for one derived from the value; a given one is kept.
    struct Case {
        QVariant value;
        CellKind kind;
        QString format;
        QVariant cell;
        QString cellFormat;
    };
    // The derived format repeats the shown form: "-1,234.50" has a separator and two decimals,
    // hence "#,##0.00", while "700" gives "0". Leading zeros and misplaced separators keep a text
    // from being a number, as do impossible dates such as "2024-02-30". Kind Auto goes by the
    // value's own type, so the text "1234" stays text but the integer 42 becomes a double.
    const QList<Case> cases{
        {u"1,235,667"_s, CellKind::Number, {}, 1235667.0, u"#,##0"_s},
        {u"700"_s, CellKind::Number, u"#,##0"_s, 700.0, u"#,##0"_s},
        {u"700"_s, CellKind::Number, {}, 700.0, u"0"_s},
        {u"-1,234.50"_s, CellKind::Number, {}, -1234.5, u"#,##0.00"_s},
        {u" 0.5 "_s, CellKind::Number, {}, 0.5, u"0.0"_s},
        {u"1234.50"_s, CellKind::Number, {}, 1234.5, u"0.00"_s},
        {1234.5, CellKind::Number, u"#,##0"_s, 1234.5, u"#,##0"_s},
        {u"00123"_s, CellKind::Number, {}, u"00123"_s, {}},
        {u"1,23"_s, CellKind::Number, {}, u"1,23"_s, {}},
        {u"1e3"_s, CellKind::Number, {}, u"1e3"_s, {}},
        // A double's shortest text and a double that writes itself so: the figure, in its digits.
        {u"3e+05"_s, CellKind::Number, {}, 300000.0, u"0"_s},
        {u"2e+06"_s, CellKind::Number, {}, 2000000.0, u"0"_s},
        {u"5e+07"_s, CellKind::Number, {}, 50000000.0, u"0"_s},
        {u"0.35000000000000003"_s, CellKind::Number, {}, 0.35, u"0.00"_s},
        {300000.0, CellKind::Number, {}, 300000.0, u"0"_s},
        {0.1 + 0.25, CellKind::Auto, {}, 0.1 + 0.25, u"0.00"_s},
        {u"-"_s, CellKind::Number, {}, u"-"_s, {}},
        {u""_s, CellKind::Number, {}, QVariant(), {}},
        {u"2024-03-01"_s, CellKind::Date, {}, QDate(2024, 3, 1), u"yyyy-mm-dd"_s},
        {u"2024-02-30"_s, CellKind::Date, {}, u"2024-02-30"_s, {}},
        {u"2024-03-01 09:30"_s, CellKind::Date, {}, QDateTime(QDate(2024, 3, 1), QTime(9, 30)), u"yyyy-mm-dd hh:mm"_s},
        {u"2024-03-01 09:30:15"_s, CellKind::Date, {}, QDateTime(QDate(2024, 3, 1), QTime(9, 30, 15)),
         u"yyyy-mm-dd hh:mm:ss"_s},
        {u"    -  -  "_s, CellKind::Date, {}, QVariant(), {}},
        {QDate(2024, 3, 1), CellKind::Auto, {}, QDate(2024, 3, 1), u"yyyy-mm-dd"_s},
        {u"09:30"_s, CellKind::Time, {}, QTime(9, 30), u"hh:mm"_s},
        {u"25:00"_s, CellKind::Time, {}, u"25:00"_s, {}},
        {u"00123"_s, CellKind::Text, {}, u"00123"_s, {}},
        {u"1234"_s, CellKind::Text, {}, u"1234"_s, {}},
        {QDate(2024, 3, 1), CellKind::Text, {}, u"2024-03-01"_s, {}},
        {u"1234"_s, CellKind::Auto, {}, u"1234"_s, {}},
        {qlonglong(42), CellKind::Auto, {}, 42.0, u"0"_s},
        {QVariant(), CellKind::Number, {}, QVariant(), {}},
    };
    for (const Case& c : cases) {
        const ExportedCell cell = ExportCell(c.value, c.kind, c.format);
        EXPECT_EQ(cell.value, c.cell) << c.value.toString().toStdString() << " kind " << int(c.kind);
        // QVariant compares numbers across types, so an integer 42 would equal 42.0; only the type
        // check proves that the cell holds a double.
        EXPECT_EQ(cell.value.typeId(), c.cell.typeId()) << c.value.toString().toStdString();
        EXPECT_EQ(cell.numberFormat, c.cellFormat) << c.value.toString().toStdString();
    }
}
