#include "import/UploadRows.h"

#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "import/UploadModel.h"
#include "platform/StrictReading.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Upload {

namespace {

// What a number column takes: the digits its table column holds and the decimals the member
// writes (a whole-number member column refuses a fraction; a decimal one is rounded to its format).
Strict::NumberRule numberRule(const Target& t, bool decimal) {
    Strict::NumberRule rule;
    rule.wholeDigits = 15;
    if (t.def && t.def->type == ColumnType::Integer)
        rule.wholeDigits = 9;
    else if (t.def && t.def->type == ColumnType::Numeric && t.def->width > 0)
        rule.wholeDigits = t.def->width - t.def->scale;
    const bool declared = t.column->kind == Kind::Decimal;
    rule.decimals = !decimal ? 0 : declared ? t.column->scale : t.def->scale;
    rule.round = declared;
    return rule;
}

QString refusal(Strict::Fault fault, const Strict::NumberRule& rule, const QString& text) {
    return Strict::faultText(fault, rule) + u": "_s + text;
}

// One cell as its column binds it; an empty detail and a valid value when it is good. A number
// is read as the cell stands (a number cell comes as its plain digits); an empty number cell is
// 0, an empty date NULL and an empty text the empty text the statements always wrote.
QVariant convert(const Target& t, QStringView raw, QString* detail) {
    const QString text = raw.trimmed().toString();
    Kind kind = t.column->kind;
    // A text column of the sheet that fills a number or date column of the table is read as one.
    if (kind == Kind::Text && t.def && t.def->type == ColumnType::Date)
        kind = Kind::Date;
    else if (kind == Kind::Text && t.def && (t.def->type == ColumnType::Integer || t.def->type == ColumnType::Numeric))
        kind = t.def->scale > 0 ? Kind::Decimal : Kind::Whole;
    switch (kind) {
    case Kind::Whole:
    case Kind::Decimal: {
        const bool decimal = kind == Kind::Decimal;
        const Strict::NumberRule rule = numberRule(t, decimal);
        if (text.isEmpty())
            return t.column->kind == Kind::Text ? QVariant(QMetaType(QMetaType::QString))
                                                : (decimal ? QVariant(u"0"_s) : QVariant(qlonglong(0)));
        const Strict::Number n = Strict::readNumber(text, rule);
        if (!n.ok()) {
            *detail = refusal(n.fault, rule, text);
            return {};
        }
        return decimal ? QVariant(n.text) : QVariant(n.whole());
    }
    case Kind::Date: {
        if (text.isEmpty())
            return QVariant(QMetaType(QMetaType::QDate));
        Strict::Fault fault = Strict::Fault::None;
        const QDate d = Strict::readDate(text, &fault, Strict::DateForm::Sheet);
        if (!d.isValid()) {
            *detail = refusal(fault, {}, text);
            return {};
        }
        return QVariant(d);
    }
    case Kind::Text:
    case Kind::ChangeTime:
    case Kind::Operator:
        break;
    }
    if (t.def && t.def->type == ColumnType::Varchar && t.def->width > 0 && text.size() > t.def->width) {
        *detail = u"%1자까지 넣을 수 있습니다 (%2자)"_s.arg(t.def->width).arg(text.size());
        return {};
    }
    return QVariant(text.isEmpty() ? u""_s : text);
}

// Whether a converted value leaves a column that must be filled empty.
bool blank(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

QDate parseDay(const QString& text) {
    return Strict::readDate(text, nullptr, Strict::DateForm::Sheet);
}

QString insertSql(const QString& table, const QStringList& fields) {
    QStringList marks;
    for (int i = 0; i < fields.size(); ++i)
        marks << u"?"_s;
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(CheckIdentifier(table), fields.join(u", "_s),
                                                    marks.join(u", "_s));
}

bool prepareRows(const UploaderDecl& decl, const UploadModel& rows, Prepared* out, QList<Fault>* faults,
                 int* faultCount, int keep, const std::function<void(int row)>& progress) {
    *out = {};
    faults->clear();
    *faultCount = 0;
    const TableDef* table = Schema::table(decl.table);
    QList<Target>& targets = out->targets;
    for (int c = 0; c < decl.columns.size(); ++c) {
        const Column& col = decl.columns.at(c);
        if (col.field.isEmpty())
            continue;
        targets << Target{c, &col, table ? table->column(col.field) : nullptr};
        out->fields << CheckIdentifier(col.field);
    }
    const auto fault = [&](int row, int column, const QString& detail) {
        if (faults->size() < keep)
            *faults << Fault{row, column, detail};
        ++*faultCount;
    };
    // The keys a table refuses twice, as positions in the written values.
    QList<QList<int>> keys;
    if (table) {
        QList<QStringList> keyColumns{table->primaryKey};
        static const QRegularExpression list(u"^\\(([A-Z0-9_, ]+)\\)$"_s);
        for (const IndexDef& index : table->indexes) {
            const auto m = list.match(index.key.trimmed().toUpper());
            if (index.unique && m.hasMatch())
                keyColumns << m.captured(1).remove(u' ').split(u',');
        }
        for (const QStringList& names : keyColumns) {
            QList<int> positions;
            for (const QString& n : names)
                if (const int at = int(out->fields.indexOf(n.toUpper())); at >= 0)
                    positions << at;
            if (!names.isEmpty() && positions.size() == names.size())
                keys << positions;
        }
    }
    QList<QHash<QString, int>> seen(keys.size());
    QList<QStringList> seenOrder(keys.size()); // to free the keys a piece at a time

    for (int r = 0; r < rows.dataRows(); ++r) {
        const int gridRow = r + 1;
        if (progress)
            progress(gridRow);
        const bool keyFilled = !rows.cellView(r, 0).trimmed().isEmpty();
        const bool requiredFilled = !rows.cellView(r, 1).trimmed().isEmpty();
        if (decl.checkRows && keyFilled && !requiredFilled)
            fault(gridRow, 1, {});
        if (!keyFilled || !requiredFilled)
            continue; // a row without its first two cells is not written
        QVariantList values;
        values.reserve(targets.size());
        bool good = true;
        for (const Target& t : targets) {
            QString detail;
            QVariant v = convert(t, rows.cellView(r, t.gridColumn), &detail);
            if (!detail.isEmpty()) {
                fault(gridRow, t.gridColumn, detail);
                good = false;
            } else if (t.def && t.def->notNull && blank(v)) {
                fault(gridRow, t.gridColumn, {});
                good = false;
            }
            values << v;
        }
        if (!good)
            continue;
        for (int k = 0; k < keys.size(); ++k) {
            QString key;
            for (int at : keys.at(k))
                key += values.at(at).toString() + QChar(0x1F);
            const int first = seen[k].value(key, 0);
            if (first == 0) {
                seen[k].insert(key, gridRow);
                seenOrder[k] << key;
            } else {
                fault(gridRow, targets.at(keys.at(k).constFirst()).gridColumn,
                      u"%1번째 줄과 키가 같습니다"_s.arg(first));
                good = false;
                break;
            }
        }
        if (good)
            out->gridRows << gridRow;
    }
    // The keys of a few hundred thousand rows take a while to free: a piece at a time, the
    // window painting between the pieces.
    for (int k = 0; k < keys.size(); ++k) {
        QStringList& order = seenOrder[k];
        while (!order.isEmpty()) {
            const qsizetype from = qMax<qsizetype>(0, order.size() - 20000);
            for (qsizetype i = from; i < order.size(); ++i)
                seen[k].remove(order.at(i));
            order.resize(from);
            if (progress)
                progress(rows.dataRows());
        }
    }
    return *faultCount == 0;
}

QVariantList Prepared::values(const UploadModel& rows, qsizetype i) const {
    const int r = gridRows.at(i) - 1;
    QVariantList out;
    out.reserve(targets.size());
    QString detail;
    for (const Target& t : targets)
        out << convert(t, rows.cellView(r, t.gridColumn), &detail);
    return out;
}

QString faultText(const UploadModel& rows, const QList<Fault>& faults, int faultCount) {
    QStringList lines;
    for (const Fault& f : faults) {
        QString line = QString::number(f.row) + u"번째 줄의 "_s + rows.title(f.column) +
                       u" 항목이 잘못 입력되었습니다."_s;
        if (!f.detail.isEmpty())
            line += u" (%1)"_s.arg(f.detail);
        lines << line;
    }
    if (faultCount > faults.size())
        lines << u"외 %1건의 잘못이 더 있습니다."_s.arg(faultCount - faults.size());
    lines << u"저장하지 않았습니다."_s;
    return lines.join(u'\n');
}

} // namespace Upload
