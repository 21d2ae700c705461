#include "import/UploadRows.h"

#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "import/UploadModel.h"
#include "platform/StrictReading.h"

#include <QDate>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace Upload {

namespace {

// What a number column takes: the digits its table column holds and the decimals the member
// writes (a whole-number member column refuses a fraction; a decimal one is rounded to its format).
Strict::NumberRule numberRule(const Target& t, bool decimal) {
    Strict::NumberRule rule;
    rule.wholeDigits = 15;
    if (t.def && t.def->type == ColumnType::Integer)
        rule = Strict::integerRule();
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

// The kind a column's cells are read as: a text column of the sheet that fills a number or date
// column of the table is read as one.
Kind readKind(const Target& t) {
    const Kind kind = t.column->kind;
    if (kind == Kind::Text && t.def && t.def->type == ColumnType::Date)
        return Kind::Date;
    if (kind == Kind::Text && t.def && (t.def->type == ColumnType::Integer || t.def->type == ColumnType::Numeric))
        return t.def->scale > 0 ? Kind::Decimal : Kind::Whole;
    return kind;
}

bool readAsText(const Target& t) {
    const Kind kind = readKind(t);
    return kind == Kind::Text || kind == Kind::ChangeTime || kind == Kind::Operator;
}

// Why a text does not fit its column; empty when it does.
QString textFault(const Target& t, QStringView text) {
    if (t.def && t.def->type == ColumnType::Varchar && t.def->width > 0 && text.size() > t.def->width)
        return u"%1자까지 넣을 수 있습니다 (%2자)"_s.arg(t.def->width).arg(text.size());
    return {};
}

// One cell as its column binds it; an empty detail and a valid value when it is good. A number
// is read as the cell stands (a number cell comes as its plain digits); an empty number cell is
// 0, an empty date NULL and an empty text the empty text the statements always wrote.
QVariant convert(const Target& t, QStringView raw, QString* detail) {
    const QString text = raw.trimmed().toString();
    const Kind kind = readKind(t);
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
    *detail = textFault(t, text);
    if (!detail->isEmpty())
        return {};
    return QVariant(text.isEmpty() ? u""_s : text);
}

// Whether a converted value leaves a column that must be filled empty.
bool blank(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

const QString emptyCell = u"빈 칸입니다"_s;
const QString datedCell = u"숫자가 아닌 날짜·시간 서식의 값입니다: "_s;
const QString uncomputedCell = u"수식의 결과가 저장되어 있지 않습니다"_s;

} // namespace

namespace {

// Per grid column: whether its written kind is one of `kinds`.
QList<bool> columnsOf(const UploaderDecl& decl, std::initializer_list<Kind> kinds) {
    const TableDef* table = Schema::table(decl.table);
    QList<bool> out;
    for (const Column& col : decl.columns) {
        if (col.field.isEmpty()) {
            out << false;
            continue;
        }
        const Target t{int(out.size()), &col, table ? table->column(col.field) : nullptr};
        out << (std::find(kinds.begin(), kinds.end(), readKind(t)) != kinds.end());
    }
    return out;
}

} // namespace

QList<bool> shownColumns(const UploaderDecl& decl) {
    return columnsOf(decl, {Kind::Text});
}

QList<bool> numberColumns(const UploaderDecl& decl) {
    return columnsOf(decl, {Kind::Whole, Kind::Decimal});
}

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

namespace {

// The keys seen, each kept as the grid row that holds it beside 32 bits of its hash, in one table
// at most half full: a row costs 8 to 16 bytes instead of a text of its own. Rows whose hashes
// meet are told apart by their keys, made again from the grid.
class SeenKeys {
public:
    // The grid row before that holds the key of hash `h`, `same(row)` telling whether a row's key
    // is the one looked for; 0 when none, and then `gridRow` is kept for it.
    template <class Same>
    int findOrAdd(quint32 h, int gridRow, const Same& same) {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const quint64 slot = m_slots[i];
            if (slot == 0) {
                m_slots[i] = quint64(h) << 32 | quint32(gridRow);
                ++m_count;
                return 0;
            }
            if (quint32(slot >> 32) == h && same(int(quint32(slot))))
                return int(quint32(slot));
        }
    }

private:
    void grow() {
        std::vector<quint64> old = std::move(m_slots);
        m_slots.assign(qMax<size_t>(1024, old.size() * 2), 0);
        const size_t mask = m_slots.size() - 1;
        for (quint64 slot : old) {
            if (slot == 0)
                continue;
            size_t i = size_t(slot >> 32) & mask;
            while (m_slots[i] != 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<quint64> m_slots; // hash << 32 | grid row (from 1); 0 is free
    size_t m_count = 0;
};

// A hash of a key's pieces as its text would be hashed: each piece closed by U+001F.
class KeyHash {
public:
    void add(QStringView piece) {
        for (QChar c : piece)
            step(c.unicode());
        step(0x1F);
    }
    // Mixed, so that the low bits the table uses depend on every character.
    quint32 value() const {
        quint64 h = m_h;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return quint32(h);
    }

private:
    void step(char16_t u) { m_h = (m_h ^ u) * 0x100000001b3ULL; }
    quint64 m_h = 0xcbf29ce484222325ULL;
};

} // namespace

struct RowCheck::State {
    const UploaderDecl& decl;
    int keep;
    Prepared out;
    QList<Fault> faults;
    int faultCount = 0;
    // The keys a table refuses twice, as positions in the written values, and those seen so far.
    QList<QList<int>> keys;
    std::vector<SeenKeys> seen;
    QList<bool> asText; // per written column: read as a text
    QList<bool> mustFill; // per written column: an empty cell is refused (a key column, a date)
    QList<int> sheetValues; // grid columns whose cells make a row one with values
    QList<int> readValues;  // those whose values are written or decide whether a row is

    State(const UploaderDecl& d, int k) : decl(d), keep(k) {}
    void fault(int row, int column, const QString& detail) {
        if (faults.size() < keep)
            faults << Fault{row, column, detail};
        ++faultCount;
    }
    // Key k of a row of the grid as text, as its pieces are hashed; only for rows found good.
    QString keyText(int k, const TextRows& rows, qsizetype row) const {
        QString key;
        QString detail;
        for (int at : keys.at(k)) {
            const Target& t = out.targets.at(at);
            const QStringView raw = rows.cell(row, t.gridColumn);
            key += asText.at(at) ? raw.trimmed().toString() : convert(t, raw, &detail).toString();
            key += QChar(0x1F);
        }
        return key;
    }
};

RowCheck::RowCheck(const UploaderDecl& decl, int keep) : d(std::make_unique<State>(decl, keep)) {
    const TableDef* table = Schema::table(decl.table);
    QList<Target>& targets = d->out.targets;
    for (int c = 0; c < decl.columns.size(); ++c) {
        const Column& col = decl.columns.at(c);
        if (col.field.isEmpty())
            continue;
        targets << Target{c, &col, table ? table->column(col.field) : nullptr};
        d->out.fields << CheckIdentifier(col.field);
        d->asText << readAsText(targets.constLast());
        // The entry screens store an empty text where a column must hold a value (a supplier
        // code left empty); only a key column and a date column are refused empty.
        const ColumnDef* def = targets.constLast().def;
        d->mustFill << (def && def->notNull &&
                        (def->type != ColumnType::Varchar || table->primaryKey.contains(def->name, Qt::CaseInsensitive)));
    }
    for (int c = 0; c < decl.columns.size(); ++c) {
        const Column& col = decl.columns.at(c);
        if (col.sheetTitle.isEmpty())
            break;
        if (col.kind != Kind::ChangeTime && col.kind != Kind::Operator && !decl.derivedColumns.contains(c)) {
            d->sheetValues << c;
            if (!col.field.isEmpty() || c <= 1)
                d->readValues << c;
        }
    }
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
                if (const int at = int(d->out.fields.indexOf(n.toUpper())); at >= 0)
                    positions << at;
            if (!names.isEmpty() && positions.size() == names.size())
                d->keys << positions;
        }
    }
    d->seen.resize(size_t(d->keys.size()));
}

RowCheck::~RowCheck() = default;

void RowCheck::add(int gridRow, const UploadModel& rows) {
    add(gridRow, rows.textRows());
}

void RowCheck::add(int gridRow, const TextRows& rows) {
    State& s = *d;
    const qsizetype row = gridRow - 1;
    const auto cell = [&rows, row](int c) { return rows.cell(row, c); };
    // A formula the file keeps no result for is neither empty nor a value: the row is refused
    // (the program does not compute formulas).
    bool computed = true;
    for (int c : s.readValues)
        if (rows.isUncomputed(row, c)) {
            s.fault(gridRow, c, uncomputedCell);
            computed = false;
        }
    if (!computed)
        return;
    const bool keyFilled = !cell(0).trimmed().isEmpty();
    const bool requiredFilled = !cell(1).trimmed().isEmpty();
    // A blank row is passed over; a row with values and no key would be lost without a word
    // (a key merged down over several rows stands in its first row only).
    if (!keyFilled) {
        for (int c : s.sheetValues)
            if (!cell(c).trimmed().isEmpty()) {
                s.fault(gridRow, 0, emptyCell);
                break;
            }
        return;
    }
    if (s.decl.checkRows && !requiredFilled)
        s.fault(gridRow, 1, emptyCell);
    if (!requiredFilled)
        return; // a row without its first two cells is not written
    const QList<Target>& targets = s.out.targets;
    // Texts are checked in place; other cells are converted as the save converts them.
    QVarLengthArray<QStringView, 32> texts(targets.size());
    QVarLengthArray<QVariant, 32> values(targets.size());
    bool good = true;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const Target& t = targets.at(i);
        QString detail;
        bool empty = false;
        if (rows.isError(row, t.gridColumn) && t.column->kind != Kind::ChangeTime &&
            t.column->kind != Kind::Operator && !s.decl.derivedColumns.contains(t.gridColumn)) {
            s.fault(gridRow, t.gridColumn, u"오류 값입니다: "_s + cell(t.gridColumn).trimmed().toString());
            good = false;
            continue;
        }
        // A date or time where a number goes: quoted as the sheet shows it ("48:00:00").
        if (rows.isDated(row, t.gridColumn)) {
            s.fault(gridRow, t.gridColumn, datedCell + cell(t.gridColumn).trimmed().toString());
            good = false;
            continue;
        }
        if (s.asText.at(i)) {
            texts[i] = cell(t.gridColumn).trimmed();
            detail = textFault(t, texts[i]);
            empty = texts[i].isEmpty();
        } else {
            values[i] = convert(t, cell(t.gridColumn), &detail);
            empty = blank(values[i]);
        }
        if (!detail.isEmpty()) {
            s.fault(gridRow, t.gridColumn, detail);
            good = false;
        } else if (s.mustFill.at(i) && empty) {
            s.fault(gridRow, t.gridColumn, emptyCell);
            good = false;
        }
    }
    if (!good)
        return;
    for (int k = 0; k < s.keys.size(); ++k) {
        KeyHash hash;
        for (int at : s.keys.at(k)) {
            if (s.asText.at(at))
                hash.add(texts[at]);
            else
                hash.add(values[at].toString());
        }
        QString key; // made only when another row's hash is the same
        const int first = s.seen[size_t(k)].findOrAdd(hash.value(), gridRow, [&](int other) {
            if (key.isEmpty())
                key = s.keyText(k, rows, row);
            return s.keyText(k, rows, other - 1) == key;
        });
        if (first != 0) {
            s.fault(gridRow, targets.at(s.keys.at(k).constFirst()).gridColumn,
                    u"%1번째 줄과 키가 같습니다"_s.arg(first));
            return;
        }
    }
    s.out.gridRows << gridRow;
}

bool RowCheck::finish(Prepared* out, QList<Fault>* faults, int* faultCount) {
    State& s = *d;
    s.seen.clear();
    *out = std::move(s.out);
    *faults = std::move(s.faults);
    *faultCount = s.faultCount;
    s.out = {};
    s.faults.clear();
    s.faultCount = 0;
    return *faultCount == 0;
}

bool prepareRows(const UploaderDecl& decl, const UploadModel& rows, Prepared* out, QList<Fault>* faults,
                 int* faultCount, int keep) {
    RowCheck check(decl, keep);
    for (int r = 0; r < rows.dataRows(); ++r)
        check.add(r + 1, rows);
    return check.finish(out, faults, faultCount);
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
    for (const Fault& f : faults)
        if (f.detail == uncomputedCell) {
            lines << u"수식의 결과는 엑셀 등 스프레드시트 프로그램에서 파일을 한 번 열어 저장하면 함께 저장됩니다. "
                     u"저장한 뒤 다시 불러오세요."_s;
            break;
        }
    lines << u"저장하지 않았습니다."_s;
    return lines.join(u'\n');
}

} // namespace Upload
