/*
 * Compares two figures of one month, as a rule last year's and this year's, and stores the user's
 * cause and measure for the change as one record. An AnalysisTable describes each kind of
 * analysis: its table and columns, its captions, its limits and how its record code is built. The
 * functions work from that description and put their SQL together from its column names.
 * FillMonthCompareGrid takes the figures from a year grid, GridFigure reads them back from the
 * comparison, and SaveAnalysisRecord adds, changes or deletes the record under a code such as
 * MakeAnalysisCode or ComparisonCode gives.
 */
#include "common/cause/CauseAnalysis.h"
#include "common/base/ExportCell.h"
#include "common/base/FigureLimit.h"
#include "common/base/ModeKeys.h"

#include "core/DM.h"
#include "core/FailureText.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/StrictReading.h"
#include "platform/WholeCharacters.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVariant>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace CauseAnalysis {

namespace {

// Fills the fields the kinds of analysis have in common; what is not passed here keeps the
// struct's default until a caller sets it. The title is copied rather than moved because the check
// caption is built from it afterwards.
AnalysisTable make(QString table, QString code, QStringList desc, QString year1, QString year2,
                   QString month, QString prev, QString cur, QString prevAmt, QString curAmt, QString cause,
                   QString measure, QString letter, QList<TailPart> tail, QString title, QString noun) {
    AnalysisTable t;
    t.table = std::move(table);
    t.codeColumn = std::move(code);
    t.descColumns = std::move(desc);
    t.year1Column = std::move(year1);
    t.year2Column = std::move(year2);
    t.monthColumn = std::move(month);
    t.prevColumn = std::move(prev);
    t.curColumn = std::move(cur);
    t.prevAmtColumn = std::move(prevAmt);
    t.curAmtColumn = std::move(curAmt);
    t.causeColumn = std::move(cause);
    t.measureColumn = std::move(measure);
    t.letter = std::move(letter);
    t.tail = std::move(tail);
    t.figureTitle = title;
    t.figureNoun = std::move(noun);
    t.checkCaption = title + u" 기록 확인"_s;
    return t;
}

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

// A month as typed: 1 to 12, with or without its leading zero.
bool isMonth(const QString& s) {
    static const QRegularExpression month(u"^(0?[1-9]|1[0-2])$"_s);
    return month.match(s.trimmed()).hasMatch();
}

// The box of a failed statement: its own line, and beneath it why, in Korean (the code stored
// already, a row another workstation holds, the disk, the connection).
void failedBox(const QString& line) {
    const QString reason = FailureText();
    Dialogs::message(reason.isEmpty() ? line : line + u"\n"_s + reason, u"오류"_s, Dialogs::Icon::Information);
}

QString cell(const QAbstractItemModel* model, int row, int column) {
    if (!model || row >= model->rowCount() || column >= model->columnCount())
        return {};
    return model->index(row, column).data().toString();
}

// A cell's text; a figure shown rounded with the value it stands for, which the exports write.
void setCell(QTableWidget* grid, int row, int column, const QString& text, const QVariant& stored = {}) {
    auto* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
    // A cell that held a stored value has it overwritten even when none is given. Otherwise
    // clearing or refilling the text would leave the former amount behind for the exports.
    if (stored.isValid() || item->data(StoredValueRole).isValid())
        item->setData(StoredValueRole, stored);
    if (row == 0 || column == 0)
        item->setBackground(QBrush(Qt::lightGray)); // the fixed row and column
    else
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Reads what NumericText leaves as a double, 0 when it does not parse, and rounds to the nearest
// whole number, halves away from zero: 2.5 becomes 3.
qint64 figure(const QString& text) { return std::llround(NumericText(text.trimmed()).toDouble()); }

void rowCaptions(QTableWidget* grid, const AnalysisTable& t, const QString& month) {
    setCell(grid, 1, 0, t.prevRow.arg(month));
    setCell(grid, 2, 0, t.curRow.arg(month));
    setCell(grid, 3, 0, t.changeRow.arg(month));
}

// Empties rows 1 to 3 right of the captions, stored values included, and creates the cells that do
// not exist yet, so later code finds an item in each of them.
void clearFigures(QTableWidget* grid) {
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column < grid->columnCount(); ++column)
            setCell(grid, row, column, {});
}

} // namespace

// The tail {0, 6, -1} takes the first tail source from its 6th position to its end: years 2023 and
// 2024, month "05" and source "ABCDE12" give the code "K23240512".
const AnalysisTable& WorkCounts() {
    static const AnalysisTable t = make(u"TF_WOK_ALY"_s, u"WKALY_CD"_s, {u"ACCP_NM"_s, u"PART_CD"_s},
                                        u"WOK_YEAR1"_s, u"WOK_YEAR2"_s, u"WOK_MONTH"_s, u"WOK_PREMT"_s,
                                        u"WOK_PERMT"_s, {}, {}, u"WKIRA_CUS"_s, u"WKIRA_CTS"_s, u"K"_s,
                                        {{0, 6, -1}}, u"작업건수"_s, u"설비 작업건수"_s);
    return t;
}

const AnalysisTable& EnergyUsage() {
    static const AnalysisTable t = make(u"TF_ENG_ALY"_s, u"ALY_CODE"_s, {u"ENG_NM"_s, u"PART_CD"_s},
                                        u"ENG_YEAR1"_s, u"ENG_YEAR2"_s, u"ENG_MONTH"_s, u"PRE_QTY"_s,
                                        u"PER_QTY"_s, u"PRE_AMT"_s, u"PER_AMT"_s, u"IRA_CUS"_s, u"IRA_CTS"_s,
                                        u"G"_s, {{0, 1, 2}}, u"사용량"_s, u"에너지 사용량"_s);
    // The table handed out is this adjusted copy; the one above merely feeds it. Both are built
    // once, at the first call, so the returned reference stays good for the whole run.
    static const AnalysisTable grid = [] {
        AnalysisTable g = t;
        g.remarkTitle = u"금 액"_s;
        g.widths = {110, 70, 90};
        g.recordNoun = u"사용량"_s;
        g.checkCaption = u"사용량 기록 확인"_s;
        // SaveAnalysisRecord refuses figures of 10 to this power and above, so 999,999,999,999 is
        // the largest that is stored.
        g.figureDigits = 12;
        return g;
    }();
    return grid;
}

const AnalysisTable& OperatingHours() {
    // With an empty tail the code is the letter, the two years and the month, so a pair of years
    // has one record per month whatever the name in EOP_NM.
    static const AnalysisTable t = make(u"TF_EOP_ALY"_s, u"ALY_CODE"_s, {u"EOP_NM"_s}, u"EOP_YEAR1"_s,
                                        u"EOP_YEAR2"_s, u"EOP_MONTH"_s, u"PRE_QTY"_s, u"PER_QTY"_s, {}, {},
                                        u"IRA_CUS"_s, u"IRA_CTS"_s, u"G"_s, {}, u"실 적"_s, u"장비 가동시간"_s);
    static const AnalysisTable grid = [] {
        AnalysisTable g = t;
        g.recordNoun = u"가동시간"_s;
        g.checkCaption = u"가동시간 기록 확인"_s;
        g.figureDigits = 12;
        g.firstTitle = u"구  분"_s;
        // Without a remark title the grid gets two columns, which is why two widths follow.
        g.remarkTitle.clear();
        g.widths = {152, 120};
        g.changeRow = u"전년대비(%1)월 증감율"_s;
        return g;
    }();
    return grid;
}

// The issue amount of the month is the first figure, the receipt amount the second.
const AnalysisTable& MaterialAmounts() {
    static const AnalysisTable t = [] {
        AnalysisTable a = make(u"TF_RSU_ALY"_s, u"RSALY_CD"_s, {u"ITEM_CD"_s, u"CUST_CD"_s, u"PART_NM"_s},
                               u"RSU_YEAR1"_s, u"RSU_YEAR2"_s, u"RSU_MONTH"_s, u"RSU_PREMT"_s, u"RSU_PERMT"_s, {}, {},
                               u"RSIRA_CUS"_s, u"RSIRA_CTS"_s, u"K"_s, {{0, 6, -1}}, u"입/출고금액"_s,
                               u"입/출고금액"_s);
        a.widths = {140, 80, 50};
        // Since the rows hold issues and receipts, the rate in row 3 sets one against the other:
        // issues of 200 and receipts of 250 give "25.0 %". The %1 takes the month.
        a.prevRow = u"출고금액(%1)월 실적"_s;
        a.curRow = u"입고금액(%1)월 실적"_s;
        a.noRecord = u"%1월 시작년도 자재 입/출고 금액 기록이 없습니다."_s;
        a.checkCaption = u"입/출고 금액 기록 확인"_s;
        return a;
    }();
    return t;
}

const AnalysisTable& ServiceCounts() {
    static const AnalysisTable t = make(u"TF_EQM_ALY"_s, u"EQALY_CD"_s, {u"FEQ_NM"_s, u"PART_CD"_s},
                                        u"EQM_YEAR1"_s, u"EQM_YEAR2"_s, u"EQM_MONTH"_s, u"EQM_PREMT"_s,
                                        u"EQM_PERMT"_s, u"AS_PAMT"_s, u"AS_AMT"_s, u"EQIRA_CUS"_s, u"EQIRA_CTS"_s,
                                        u"E"_s, {{0, 6, -1}}, u"AS건수"_s, u"장비 AS건수"_s);
    static const AnalysisTable grid = [] {
        AnalysisTable g = t;
        g.remarkTitle = u"금 액"_s;
        g.checkCaption = u"As건수 기록 확인"_s;
        return g;
    }();
    return grid;
}

const AnalysisTable& Constructions() {
    // The tail keeps two positions of each number, so different works can share a code:
    // contractors "CST00123" and "CST00124" both give "12". The own tail set below tells them
    // apart, and its presence makes the load, save and delete paths compare the filters as well.
    static const AnalysisTable t = make(u"TF_CONS_ALY"_s, u"CNSALY_CD"_s, {u"CST_CODE"_s, u"CUST_CD"_s},
                                        u"CONS_YEAR1"_s, u"CONS_YEAR2"_s, u"CONS_MONTH"_s, u"CONS_PREMT"_s,
                                        u"CONS_PERMT"_s, u"CONS_PAMT"_s, u"CONS_AMT"_s, u"CNSIRA_CUS"_s,
                                        u"CNSIRA_CTS"_s, u"S"_s, {{0, 6, 2}, {1, 5, 2}}, u"공사건수"_s,
                                        u"공사건수"_s);
    static const AnalysisTable grid = [] {
        AnalysisTable g = t;
        g.remarkTitle = u"금 액"_s;
        g.widths = {120, 70, 105}; // a work amount of thirteen digits in full
        g.checkCaption = u"As건수 기록 확인"_s;
        // A contractor "CST" + number and a work "CST-" + number: their whole numbers.
        g.ownTail = {{0, 4, -1}, {1, 5, -1}};
        return g;
    }();
    return grid;
}

// Counts positions as a two-byte code page does: a Hangul syllable takes two, a plain letter or
// digit one.
int AnsiLength(const QString& text) { return WholeCharacters::twoBytePositions(text); }

// Takes `count` positions from the 1-based position `from`, or all the rest when `count` is
// negative, and never splits a character. In "가1나2" the characters start at positions 1, 3, 4 and
// 6; from 2 for 3 positions gives "1", because "가" begins too early and "나" ends too late. A start
// past the end gives an empty string.
QString AnsiMid(const QString& text, int from, int count) {
    // Worked out in 64 bits, so a large `from` and `count` cannot overflow an int.
    const qint64 last = count < 0 ? std::numeric_limits<qint64>::max() : qint64(from) + count - 1;
    qint64 pos = 1;
    qsizetype start = -1, end = 0;
    WholeCharacters::Walk walk(text);
    for (qsizetype at = 0, next = walk.next(); next >= 0 && pos <= last; at = next, next = walk.next()) {
        const qint64 width = WholeCharacters::twoBytePositions(QStringView(text).sliced(at, next - at));
        // Both ends of the character must lie in the range. One that straddles the start is
        // skipped and the walk goes on, as nothing has been taken yet.
        if (pos >= from && pos + width - 1 <= last) {
            if (start < 0)
                start = at;
            end = next;
        } else if (start >= 0) {
            break; // a character cut at the end is left out, and so is everything after it
        }
        pos += width;
    }
    return start < 0 ? QString() : text.sliced(start, end - start);
}

// Builds the letter, the last two digits of each four-digit year, the month as it is written, then
// the tail parts in their order. A tail source that is not given adds nothing, so the call without
// sources yields the bare head of the code.
QString MakeAnalysisCode(const AnalysisTable& t, const QString& year1, const QString& year2, const QString& month,
                         const QStringList& tailSources) {
    QString code = t.letter + AnsiMid(year1, 3, 2) + AnsiMid(year2, 3, 2) + AnsiMid(month, 1, 2);
    for (const TailPart& part : t.tail)
        code += AnsiMid(tailSources.value(part.source), part.from, part.count);
    return code;
}

// Gives the code a comparison is stored under. The short code is used while it is free or its
// record has these same filters; if it belongs to another comparison, the head is followed by the
// whole numbers joined by "-", such as "S232405" + "00123-0045". The answer depends on what the
// table holds at the time of the call.
QString ComparisonCode(const AnalysisTable& t, const QString& year1, const QString& year2, const QString& month,
                       const QStringList& tailSources, const QStringList& desc) {
    const QString code = MakeAnalysisCode(t, year1, year2, month, tailSources);
    if (t.ownTail.isEmpty())
        return code;
    AnalysisRecord stored;
    // The load must come first: SameFilters has something to compare only when a record was found.
    if (!LoadAnalysisRecord(t, code, &stored) || SameFilters(stored, desc))
        return code;
    QStringList parts;
    for (const TailPart& part : t.ownTail)
        parts << AnsiMid(tailSources.value(part.source), part.from, part.count);
    return MakeAnalysisCode(t, year1, year2, month) + parts.join(u'-');
}

// Compares as many filters as the record holds, with the ends trimmed; a filter missing from
// `desc` counts as empty. A record that was never loaded has no filters and would match anything,
// so callers check the load first.
bool SameFilters(const AnalysisRecord& record, const QStringList& desc) {
    for (int i = 0; i < record.desc.size(); ++i)
        if (record.desc[i].trimmed() != desc.value(i).trimmed())
            return false;
    return true;
}

// Reads the record of a code. The target is emptied first, so after a false return it holds no
// values of an earlier record. False stands for an empty code, a failed query and a code without a
// row alike.
bool LoadAnalysisRecord(const AnalysisTable& t, const QString& code, AnalysisRecord* record) {
    *record = AnalysisRecord{};
    const QString key = code.trimmed();
    if (key.isEmpty())
        return false;
    QSqlQuery q = DM->newQuery();
    const QString sql = u"SELECT * FROM "_s + t.table + u" WHERE "_s + t.codeColumn + u" = ?"_s;
    if (!DM->OpenQuery(q, sql, {key}) || !q.next())
        return false;
    const auto text = [&q](const QString& column) { return q.value(column).toString().trimmed(); };
    // A kind of analysis without amount columns has empty names there, and its amounts read as 0.
    // Other values are rounded to whole numbers, as the grid's figures are.
    const auto number = [&q](const QString& column) {
        return column.isEmpty() ? 0 : std::llround(q.value(column).toString().toDouble());
    };
    record->code = text(t.codeColumn);
    for (const QString& column : t.descColumns)
        record->desc << text(column);
    record->year1 = text(t.year1Column);
    record->year2 = text(t.year2Column);
    record->month = text(t.monthColumn);
    record->prev = number(t.prevColumn);
    record->cur = number(t.curColumn);
    record->prevAmt = number(t.prevAmtColumn);
    record->curAmt = number(t.curAmtColumn);
    // Memos keep their line breaks; only the ends are trimmed.
    record->cause = text(t.causeColumn);
    record->measure = text(t.measureColumn);
    return true;
}

// Lays out the comparison: a caption row and three rows for the previous figure, the current one
// and the change, with a third column only when the table has a remark title.
void InitMonthCompareGrid(QTableWidget* grid, const AnalysisTable& t) {
    const int columns = t.remarkTitle.isEmpty() ? 2 : 3;
    grid->setColumnCount(columns);
    grid->setRowCount(4);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Comes after the counts are set, because it runs up to the grid's column count.
    clearFigures(grid);
    setCell(grid, 0, 0, t.firstTitle);
    setCell(grid, 0, 1, t.figureTitle);
    if (columns == 3)
        setCell(grid, 0, 2, t.remarkTitle);
    // A blank stands in the captions until FillMonthCompareGrid puts the month there.
    rowCaptions(grid, t, u" "_s);
    for (int column = 0; column < columns; ++column)
        grid->setColumnWidth(column, t.widths.value(column, 80));
    grid->setCurrentCell(0, 0);
}

QString PanelCaption(const AnalysisTable& t, const QString& month) {
    return u"["_s + month + u"월] "_s + t.figureNoun + u" 증감 원인분석"_s;
}

// The change against the previous figure, to one decimal: 120 to 90 gives "-25.0 %". With a
// previous figure of 0 there is no rate, and the text is empty.
QString ChangeRateText(qint64 prev, qint64 cur) {
    if (prev == 0)
        return {};
    const double rate = double(cur - prev) / double(prev) * 100.0;
    return NumberFormat::format(u"#,##0.0"_s, rate) + u" %"_s;
}

QString AmountText(double price, qint64 figure) {
    return NumberFormat::format(u"#,##0"_s, price * double(figure));
}

// Fills the comparison for one month and tells how far it got. The grid is cleared and recaptioned
// first, so an early return never leaves the figures of another month. A unit price, when given,
// decides the third column; the amount grid is used only without one.
CompareResult FillMonthCompareGrid(QTableWidget* grid, const AnalysisTable& t, const QString& month,
                                   const QAbstractItemModel* yearGrid, const std::optional<QString>& unitPrice,
                                   const QAbstractItemModel* amountGrid) {
    clearFigures(grid);
    rowCaptions(grid, t, month);

    bool ok = false;
    const int m = month.trimmed().toInt(&ok);
    if (!ok) {
        Dialogs::warning(u"월을 숫자(1~12)로 입력하세요."_s, u"월 점검"_s);
        return CompareResult::BadMonth;
    }
    // A number outside the year gets no box here; the result alone tells the caller.
    if (m < 1 || m > 12)
        return CompareResult::OutOfRange;

    // The month is the column number in the year grid: May is read from column 5, the previous
    // figure in row 1 and the current one in row 2.
    const qint64 prev = figure(cell(yearGrid, 1, m));
    const qint64 cur = figure(cell(yearGrid, 2, m));
    setCell(grid, 1, 1, QString::number(prev));
    setCell(grid, 2, 1, QString::number(cur));
    double price = 0;
    if (unitPrice) {
        // A plain decimal: a thousands separator or a letter is refused.
        static const QRegularExpression plain(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"_s);
        const QString text = unitPrice->trimmed();
        if (!plain.match(text).hasMatch()) {
            Dialogs::warning(u"단가를 숫자로 입력하세요."_s, u"단가 점검"_s);
            return CompareResult::BadPrice;
        }
        price = text.toDouble();
    }
    // There is nothing to divide by, so the rate and the amounts stay empty, while both figures
    // remain in the grid.
    if (prev == 0) {
        const QString text = t.noRecord.isEmpty()
                                 ? u"전년도 "_s + QString::number(m) + u"월 "_s +
                                       (t.recordNoun.isEmpty() ? t.figureNoun : t.recordNoun) + u" 기록이 없습니다."_s
                                 : t.noRecord.arg(m);
        Dialogs::message(text, t.checkCaption, Dialogs::Icon::Information);
        return CompareResult::NoPrevious;
    }
    setCell(grid, 3, 1, ChangeRateText(prev, cur));
    if (unitPrice && grid->columnCount() > 2) {
        // Each amount is shown rounded but stored as computed: a price of 100.4 for 2 units shows
        // "201" and keeps 200.8 for the exports. Row 3 prices the difference of the figures.
        setCell(grid, 1, 2, AmountText(price, prev), price * double(prev));
        setCell(grid, 2, 2, AmountText(price, cur), price * double(cur));
        setCell(grid, 3, 2, AmountText(price, cur - prev), price * double(cur - prev));
        for (int row = 1; row <= 3; ++row)
            grid->item(row, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (amountGrid && grid->columnCount() > 2) {
        // Rows 1 to 3 are taken from the same rows of the amount grid, in the month's column. An
        // empty cell shows as 0, and the exact value stored behind each amount goes along with it.
        for (int row = 1; row <= 3; ++row) {
            const QString amount = NumericText(cell(amountGrid, row, m).trimmed());
            setCell(grid, row, 2, NumberFormat::format(u"#,##0"_s, amount.isEmpty() ? u"0"_s : amount),
                    amountGrid->index(row, m).data(StoredValueRole));
        }
    }
    return CompareResult::Compared;
}

// Reads a figure back from the text shown; a cell without an item is read as empty text.
qint64 GridFigure(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return figure(item ? item->text() : QString());
}

// Adds (mode 1), changes (mode 2) or deletes (mode 3) one record. The checks run first and the
// first that fails ends the call, having told the user, before anything is written. A delete skips
// the checks on figures, memos and month, but still needs both years.
SaveResult SaveAnalysisRecord(const AnalysisTable& t, int mode, const AnalysisRecord& values) {
    // Without a mode nothing would be stored: the memos typed stay for "추가" or "수정".
    if (mode < 1 || mode > 3) {
        Dialogs::message(u"먼저 추가,수정버튼중 하나를 선택하세요!"_s, u"알림"_s, Dialogs::Icon::Information);
        return SaveResult::NoMode;
    }
    if (isBlank(values.year1)) {
        Dialogs::message(u"전년도를 지정후 작업하시요..."_s, u"전년도 점검"_s);
        return SaveResult::MissingYear1;
    }
    if (isBlank(values.year2)) {
        Dialogs::message(u"당년도를 지정후 작업하시요..."_s, u"당년도 점검"_s);
        return SaveResult::MissingYear2;
    }
    const QString code = values.code.trimmed();
    const QString cause = values.cause.trimmed();
    const QString measure = values.measure.trimmed();
    // A digit count of 0 means this kind of analysis has no such limit. With 12, a figure of
    // 1,000,000,000,000 is refused, and a negative one by its absolute value.
    if (mode != 3 && t.figureDigits > 0) {
        const double limit = std::pow(10.0, t.figureDigits);
        if (double(std::abs(values.prev)) >= limit || double(std::abs(values.cur)) >= limit) {
            Dialogs::warning((t.recordNoun.isEmpty() ? t.figureNoun : t.recordNoun) + u"이 너무 커서 저장할 수 없습니다."_s,
                             u"저장확인"_s);
            return SaveResult::TooLong;
        }
    }
    // An amount summed past what its column keeps is refused before anything is written.
    if (mode != 3 && !t.prevAmtColumn.isEmpty()) {
        const std::pair<qint64, QString> amounts[] = {{values.prevAmt, t.prevAmtColumn},
                                                      {values.curAmt, t.curAmtColumn}};
        for (const auto& [amount, column] : amounts)
            if (!FigureLimit::fits(t.table, column, amount)) {
                Dialogs::warning(FigureLimit::tooLarge(column == t.prevAmtColumn ? u"전년금액"_s : u"당년금액"_s,
                                                       t.table, column),
                                 u"저장확인"_s);
                return SaveResult::TooLong;
            }
    }
    // Counted as the old bytes, per character; and no more code points than the columns hold.
    const auto tooLong = [&t](const QString& text, const QString& column) {
        // A column width of 0 sets no limit of its own; the byte limit then stands alone.
        const int width = Schema::columnWidth(t.table, column);
        return AnsiLength(text) > MemoBytes || (width > 0 && Strict::characters(text) > width);
    };
    if (mode != 3 && (tooLong(cause, t.causeColumn) || tooLong(measure, t.measureColumn))) {
        Dialogs::warning(u"증감원인과 대책은 각각 500바이트(한글 250자)까지 입력할 수 있습니다."_s, u"저장확인"_s);
        return SaveResult::TooLong;
    }
    // The month goes into the analysis code: nothing but a month is stored.
    if (mode != 3 && !isMonth(values.month)) {
        Dialogs::message(u"월을 1에서 12 사이로 지정후 작업하시요..."_s, u"월 점검"_s);
        return SaveResult::BadMonth;
    }

    if (mode == 3) {
        // A code without a record is said so, asked nothing, and leaves the inputs as they are.
        const auto nothingThere = [] {
            NoRowBox(u"분석정보 테이블에 "_s, u"삭제"_s, u"분석코드를 확인후 작업하세요..."_s);
            return SaveResult::NotFound;
        };
        AnalysisRecord stored;
        // Where comparisons can share a code, a record found under it may be another's; it is
        // treated as absent, so the delete cannot remove it.
        if (!LoadAnalysisRecord(t, code, &stored) ||
            (!t.ownTail.isEmpty() && !SameFilters(stored, values.desc)))
            return nothingThere();
        if (!Dialogs::askYesNo(u"정말로 삭제 하시겠습니까?"_s, u"삭제확인"_s))
            return SaveResult::Cancelled;
        QSqlQuery q = DM->newQuery();
        if (!DM->ExecQuery(q, u"DELETE FROM "_s + t.table + u" WHERE "_s + t.codeColumn + u" = ?"_s,
                           {code})) {
            failedBox(u"분석정보 테이블 삭제도중 ERROR 발생!!!"_s);
            return SaveResult::Failed;
        }
        // The statement succeeds even when it matches no row, so the affected count is what shows
        // that the record was still there.
        if (q.numRowsAffected() == 0)
            return nothingThere(); // gone meanwhile, from another station
        return SaveResult::Saved;
    }

    // Columns and binds are built side by side and must keep one order, since the placeholders are
    // matched by position. The code is left out of both: the insert puts it in front, the update
    // needs it at the end.
    QStringList columns = t.descColumns;
    columns << t.year1Column << t.year2Column << t.monthColumn << t.prevColumn << t.curColumn;
    QVariantList binds;
    for (int i = 0; i < t.descColumns.size(); ++i)
        binds << values.desc.value(i).trimmed();
    binds << values.year1.trimmed() << values.year2.trimmed() << values.month.trimmed() << values.prev
          << values.cur;
    // Tables without amount columns get neither the names nor the values, which keeps the two
    // lists the same length.
    if (!t.prevAmtColumn.isEmpty()) {
        columns << t.prevAmtColumn << t.curAmtColumn;
        binds << values.prevAmt << values.curAmt;
    }
    columns << t.causeColumn << t.measureColumn;
    binds << cause << measure;

    if (mode == 1) {
        // One placeholder for the code and one for each further column: two columns give "VALUES
        // (?,?,?)".
        const QString sql = u"INSERT INTO "_s + t.table + u" ("_s + t.codeColumn + u","_s + columns.join(u',') +
                            u") VALUES (?"_s + u",?"_s.repeated(columns.size()) + u")"_s;
        binds.prepend(code);
        if (code.isEmpty()) {
            Dialogs::message(u"분석정보 테이블 추가도중 ERROR 발생!!!"_s, u"오류"_s, Dialogs::Icon::Information);
            return SaveResult::Failed;
        }
        if (!DM->ExecQuery(DM->qryExec, sql, binds)) {
            failedBox(u"분석정보 테이블 추가도중 ERROR 발생!!!"_s);
            return SaveResult::Failed;
        }
        return SaveResult::Saved;
    }

    // An update of a code without a row would change nothing; it is reported, not passed as saved.
    // Where two comparisons may share a code, a record of other filters is not this one's.
    Transaction tx;
    bool exists = false;
    // Without an own tail the code alone identifies the record, so counting its rows is enough;
    // otherwise the record is loaded to compare its filters.
    if (t.ownTail.isEmpty()) {
        QSqlQuery q = DM->newQuery();
        exists = DM->OpenQuery(q, u"SELECT COUNT(*) FROM "_s + t.table + u" WHERE "_s + t.codeColumn + u" = ?"_s,
                               {code}) &&
                 q.next() && q.value(0).toInt() > 0;
    } else {
        AnalysisRecord stored;
        exists = LoadAnalysisRecord(t, code, &stored) && SameFilters(stored, values.desc);
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + u" = ?"_s;
    // The WHERE placeholder follows those of SET, so the code is bound last.
    binds << code;
    if (!exists) {
        Dialogs::message(u"분석정보 테이블 수정도중 ERROR 발생!!!"_s, u"오류"_s, Dialogs::Icon::Information);
        return SaveResult::Failed;
    }
    // A failed update goes straight to the error box without a commit, and a failed commit is
    // reported in the same way.
    if (!DM->ExecQuery(DM->qryExec,
                       u"UPDATE "_s + t.table + u" SET "_s + sets.join(u',') + u" WHERE "_s + t.codeColumn + u" = ?"_s,
                       binds) ||
        !tx.commit()) {
        failedBox(u"분석정보 테이블 수정도중 ERROR 발생!!!"_s);
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

} // namespace CauseAnalysis
