#include "import/UploadRows.h"

#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "import/UploadModel.h"
#include "platform/NumberFormat.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Upload {

namespace {

struct Target {
    int gridColumn;
    const Column* column;
    const ColumnDef* def;
};

// Digits before the point that a NUMERIC column holds; INTEGER columns take 9.
int wholeDigits(const ColumnDef* def) {
    if (!def)
        return 15;
    if (def->type == ColumnType::Integer)
        return 9;
    if (def->type == ColumnType::Numeric && def->width > 0)
        return def->width - def->scale;
    return 15;
}

int digitsBeforePoint(const QString& cleaned) {
    QString s = cleaned;
    s.remove(u'-');
    const int point = int(s.indexOf(u'.'));
    QString whole = point < 0 ? s : s.left(point);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    return whole == u"0"_s ? 0 : int(whole.size());
}

// One cell as its column binds it; an empty detail and a valid value when it is good.
QVariant convert(const Target& t, const QString& raw, QString* detail) {
    const QString text = raw.trimmed();
    switch (t.column->kind) {
    case Kind::Whole: {
        const QString cleaned = NumericText(text);
        static const QRegularExpression whole(u"^-?\\d+(\\.0*)?$"_s);
        if (!whole.match(cleaned).hasMatch()) {
            *detail = IsDecimalText(cleaned) ? u"소수는 넣을 수 없습니다: %1"_s.arg(text)
                                             : u"숫자가 아닙니다: %1"_s.arg(text);
            return {};
        }
        if (digitsBeforePoint(cleaned) > wholeDigits(t.def)) {
            *detail = u"자릿수가 너무 많습니다: %1"_s.arg(text);
            return {};
        }
        return QVariant(cleaned.section(u'.', 0, 0).toLongLong());
    }
    case Kind::Decimal: {
        const QString cleaned = NumericText(text);
        if (!IsDecimalText(cleaned)) {
            *detail = u"숫자가 아닙니다: %1"_s.arg(text);
            return {};
        }
        const QString rounded = NumberFormat::format(
            t.column->scale > 0 ? u"0."_s + QString(t.column->scale, u'0') : u"0"_s, cleaned);
        if (digitsBeforePoint(rounded) > wholeDigits(t.def)) {
            *detail = u"자릿수가 너무 많습니다: %1"_s.arg(text);
            return {};
        }
        return QVariant(rounded);
    }
    case Kind::Date: {
        if (text.isEmpty())
            return QVariant(QMetaType(QMetaType::QDate));
        const QDate d = parseDay(text);
        if (!d.isValid()) {
            *detail = u"날짜가 아닙니다: %1"_s.arg(text);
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
    return QVariant(text);
}

} // namespace

QDate parseDay(const QString& text) {
    const QString day = text.trimmed().section(u' ', 0, 0);
    for (const QString& f :
         {u"yyyy-MM-dd"_s, u"yyyy/MM/dd"_s, u"yyyy.MM.dd"_s, u"yyyyMMdd"_s, u"yyyy-M-d"_s}) {
        const QDate d = QDate::fromString(day, f);
        if (d.isValid())
            return d;
    }
    return {};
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
    QList<Target> targets;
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
        const bool keyFilled = !rows.cell(r, 0).trimmed().isEmpty();
        const bool requiredFilled = !rows.cell(r, 1).trimmed().isEmpty();
        if (decl.checkRows && keyFilled && !requiredFilled)
            fault(gridRow, 1, {});
        if (!keyFilled || !requiredFilled)
            continue; // a row without its first two cells is not written
        QVariantList values;
        values.reserve(targets.size());
        bool good = true;
        for (const Target& t : targets) {
            QString detail;
            QVariant v = convert(t, rows.cell(r, t.gridColumn), &detail);
            if (!detail.isEmpty()) {
                fault(gridRow, t.gridColumn, detail);
                good = false;
            } else if (v.isNull() && t.def && t.def->notNull) {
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
        if (good) {
            out->values << values;
            out->gridRows << gridRow;
        }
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
