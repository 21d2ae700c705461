/*
 * Turns a value from a screen or a query into a spreadsheet cell: a typed value with the number
 * format it is shown in. ExportShownValue settles the format from what the screen shows and passes
 * the stored value, or else the shown one, to ExportCell, which picks one reader per kind. The
 * readers take typed values directly, parse texts strictly and hand a text they cannot read to
 * asText. A cell read as its kind has a non-empty numberFormat and a text has none;
 * ExportShownValue relies on that to tell whether the stored value could be used.
 */
#include "common/base/ExportCell.h"
#include "platform/ExcelRows.h"
#include "platform/NumberFormat.h"
#include "platform/StrictReading.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// The length of the time text decides: "15:00" has 5 characters and gets no seconds, "15:00:00"
// has 8 and gets them.
QString dateTimeFormat(int timeLength) {
    return timeLength > 5 ? u"yyyy-mm-dd hh:mm:ss"_s : u"yyyy-mm-dd hh:mm"_s;
}

ExportedCell asText(const QVariant& value) {
    if (value.isNull())
        return {};
    const QString text = value.typeId() == QMetaType::QDate ? value.toDate().toString(u"yyyy-MM-dd"_s) : value.toString();
    if (text.isEmpty())
        return {};
    return {text, {}};
}

// A shown number never starts with a zero before its other digits: "00123" is a code. The digits
// before the point (minus signs left out) are looked at in place.
bool startsWithZero(const QString& shown) {
    const QStringView t = QStringView(shown).trimmed();
    const qsizetype point = t.indexOf(u'.');
    qsizetype digits = 0;
    QChar first;
    for (QChar c : point < 0 ? t : t.first(point)) {
        if (c == u'-')
            continue;
        if (digits++ == 0)
            first = c;
    }
    // "0.5" has one digit before the point and stays a figure; "-007" has three, the first a zero,
    // and is a code.
    return digits > 1 && first == u'0';
}

// A figure's text is its digits (NumberFormat::plain): a double's shortest text ("3e+05",
// "0.35000000000000003") is no text a sheet may show or a format may be read from.
ExportedCell number(const QVariant& value, const QString& format) {
    if (Excel::isNumberType(value.typeId())) {
        const double d = value.toDouble();
        return {d, format.isEmpty() ? ShownNumberFormat(NumberFormat::plain(value)) : format};
    }
    const QString shown = NumberFormat::plain(value.toString());
    // Whole numbers of up to 15 digits are exact in a double, the type the cell will hold.
    Strict::NumberRule any;
    any.wholeDigits = 15;
    any.decimals = 15;
    const Strict::Number n = Strict::readNumber(shown, any);
    // The zero check is needed even after a good reading: "00123" would otherwise reach the sheet
    // as 123.
    if (!n.ok() || startsWithZero(shown))
        return asText(value);
    return {n.value(), format.isEmpty() ? ShownNumberFormat(shown.trimmed()) : format};
}

ExportedCell date(const QVariant& value, const QString& format) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return {value, format.isEmpty() ? u"yyyy-mm-dd"_s : format};
    case QMetaType::QDateTime:
        return {value, format.isEmpty() ? u"yyyy-mm-dd hh:mm:ss"_s : format};
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    Strict::Fault fault = Strict::Fault::None;
    // A blank at position 10 splits "2026-12-14 15:00" into its date and a time of 5 characters,
    // which gives a cell without seconds. A longer text without that blank goes to the plain date
    // reading below.
    if (text.size() > 10 && text.at(10) == u' ') {
        const QString time = text.mid(11).trimmed();
        const QDate day = Strict::readDate(text.left(10), &fault);
        // The time is read only after a good date: both readings report through the same fault, so
        // a second one could hide the first. An invalid QTime then sends the whole text to asText.
        const QTime at = fault == Strict::Fault::None ? Strict::readTime(time, &fault, time.size() > 5) : QTime();
        if (fault != Strict::Fault::None || !day.isValid() || !at.isValid())
            return asText(value);
        return {QDateTime(day, at), format.isEmpty() ? dateTimeFormat(int(time.size())) : format};
    }
    const QDate day = Strict::readDate(text, &fault);
    if (fault == Strict::Fault::Blank)
        return {}; // a blank date edit's literals
    if (fault != Strict::Fault::None || !day.isValid())
        return asText(value);
    return {day, format.isEmpty() ? u"yyyy-mm-dd"_s : format};
}

// A typed time is shown without seconds unless a format is given; a text keeps them when it is
// longer than "hh:mm".
ExportedCell time(const QVariant& value, const QString& format) {
    if (value.typeId() == QMetaType::QTime)
        return {value, format.isEmpty() ? u"hh:mm"_s : format};
    const QString text = value.toString().trimmed();
    Strict::Fault fault = Strict::Fault::None;
    const QTime at = Strict::readTime(text, &fault, text.size() > 5);
    if (fault == Strict::Fault::Blank)
        return {};
    if (fault != Strict::Fault::None || !at.isValid())
        return asText(value);
    return {at, format.isEmpty() ? (text.size() > 5 ? u"hh:mm:ss"_s : u"hh:mm"_s) : format};
}

} // namespace

CellKind KindOfType(QMetaType type) {
    const int id = type.id();
    if (Excel::isNumberType(id))
        return CellKind::Number;
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return CellKind::Date;
    if (id == QMetaType::QTime)
        return CellKind::Time;
    return CellKind::Auto;
}

QString ShownNumberFormat(const QString& shown, bool grouped) {
    const qsizetype point = shown.indexOf(u'.');
    int decimals = 0;
    // Counting stops at the first character that is no digit, so a unit after the figure adds no
    // decimals: "12.5 kg" gives "0.0".
    if (point >= 0)
        while (point + 1 + decimals < shown.size() && shown.at(point + 1 + decimals).isDigit())
            ++decimals;
    QString format = grouped || shown.contains(u',') ? u"#,##0"_s : u"0"_s;
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return format;
}

ExportedCell ExportCell(const QVariant& value, CellKind kind, const QString& format) {
    if (value.isNull() || !value.isValid())
        return {};
    // A string under Auto stays Auto here and ends as text, so "123" in an undeclared column does
    // not become a number.
    if (kind == CellKind::Auto)
        kind = KindOfType(value.metaType());
    switch (kind) {
    case CellKind::Number:
        return number(value, format);
    case CellKind::Date:
        return date(value, format);
    case CellKind::Time:
        return time(value, format);
    case CellKind::Auto:
    case CellKind::Text:
        break;
    }
    return asText(value);
}

// Example: shown "1,235" with 1234.5 stored in a number column gives the format "#,##0" and the
// value 1234.5, so the sheet looks like the screen but sums the exact figure.
ExportedCell ExportShownValue(const QVariant& shown, const QVariant& stored, CellKind kind, const QString& format,
                              bool grouped) {
    const QString text = shown.toString().trimmed();
    // A given format wins. Otherwise the result is empty for any kind but Number, and for a number
    // column whose shown text is no figure.
    const auto shownFormat = [&] {
        if (!format.isEmpty() || kind != CellKind::Number)
            return format;
        const ExportedCell asShown = ExportCell(text, CellKind::Number);
        return asShown.isNumber() ? ShownNumberFormat(text, grouped) : QString();
    };
    if (kind != CellKind::Text && stored.isValid() && !stored.isNull()) {
        // The format the screen shows the value in; a value shown as no figure stays as shown.
        const QString f = shownFormat();
        // In a number column without a given format, a cell shown as "-" or blank skips its stored
        // value, so a figure the screen hides does not turn up in the sheet.
        if (kind != CellKind::Number || !f.isEmpty()) {
            const ExportedCell cell = ExportCell(stored, kind, f);
            // No format means the stored value could only be taken as text; the shown value is
            // then read instead.
            if (!cell.numberFormat.isEmpty())
                return cell;
        }
    }
    return ExportCell(shown, kind, shownFormat());
}

ExportedCell ExportShownCell(const QModelIndex& index, CellKind kind, const QString& format, bool grouped) {
    return ExportShownValue(index.data(), index.data(StoredValueRole), kind, format, grouped);
}

CellKind KindOfField(const QString& name, QMetaType type) {
    const CellKind kind = KindOfType(type);
    // Only the part after the last point counts, so a field qualified by its table matches too. A
    // field whose type already gives a kind keeps that kind.
    if (kind == CellKind::Auto && name.section(u'.', -1).compare(u"CHN_DT"_s, Qt::CaseInsensitive) == 0)
        return CellKind::Date;
    return kind;
}

CellKind DeclaredKind(const QAbstractItemModel* model, int column) {
    if (!model)
        return CellKind::Auto;
    const QVariant kind = model->headerData(column, Qt::Horizontal, CellKindRole);
    return kind.isValid() ? CellKind(kind.toInt()) : CellKind::Auto;
}
