/*
 * Ties a screen's inputs to one stored cause-analysis record. Changes in the connected inputs run
 * MakeAnalysisCode(), which writes the code edit; the edit's textChanged runs
 * LoadAnalysisRecord(), which fills m_record. The loaded texts do not reach the memos at that
 * point: compare() copies them there once it has filled the comparison grid. Saving goes the other
 * way, gathering inputs, grid figures and memos into a record and letting EditMode decide what
 * SaveAnalysisRecord() does with it.
 */
#include "common/cause/CauseAnalysisPanel.h"
#include "common/base/CodeInputs.h"
#include "common/cause/CausePrints.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/base/Memo.h"
#include "common/statistics/StatGrid.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"
#include "common/statistics/YearCompareGraph.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace CauseAnalysis;

namespace {

const QColor MemoBack(255, 255, 217);

// A memo of MemoBytes old bytes (a Korean character two), as the save counts it, and no more code
// points than its column holds.
Memo* memo(const char* name, const AnalysisTable& t, const QString& column) {
    auto* m = new Memo;
    m->setObjectName(QString::fromLatin1(name));
    m->setBound({MemoBytes, WholeCharacters::Count::TwoBytePositions, Schema::columnWidth(t.table, column)});
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setMinimumHeight(36); // a small window shrinks the memos, not the comparison above them
    QPalette p = m->palette();
    p.setColor(QPalette::Base, MemoBack);
    m->setPalette(p);
    return m;
}

QLabel* heading(const QString& text) {
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void focus(QWidget* w) {
    if (w)
        w->setFocus();
}

} // namespace

// MaskEdit is tried first so that its maskText(), blanks included, is what gets read. A null
// pointer or another kind of widget fails every cast and reads as empty text, so an input the
// screen leaves unset acts like an empty one.
QString InputText(const QWidget* input) {
    if (auto* mask = qobject_cast<const MaskEdit*>(input))
        return mask->maskText();
    if (auto* edit = qobject_cast<const QLineEdit*>(input))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(input))
        return combo->currentText();
    if (auto* label = qobject_cast<const QLabel*>(input))
        return label->text();
    return {};
}

// decl.table must point to a table that outlives the panel: table() dereferences it without a
// check, already here in the constructor.
CauseAnalysisPanel::CauseAnalysisPanel(CausePanelDecl decl, QWidget* parent) : QFrame(parent), m_decl(std::move(decl)) {
    setObjectName(u"Panel9"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);

    m_caption = new QLabel(m_decl.caption);
    m_caption->setObjectName(u"Panel11"_s);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    QPalette p = m_caption->palette();
    p.setColor(QPalette::Window, Look::hotLight());
    p.setColor(QPalette::WindowText, Look::TitleText);
    m_caption->setPalette(p);
    QFont f = m_caption->font();
    f.setBold(true);
    m_caption->setFont(f);
    m_caption->setMinimumHeight(26);
    v->addWidget(m_caption);

    auto* buttons = new QHBoxLayout;
    const QList<std::pair<const char*, QString>> modes{
        {"sp_APP", u"추가"_s}, {"sp_UP", u"수정"_s}, {"SP_DL", u"삭제"_s}};
    // A button's position in the list fixes its mode: index 0 gives mode 1 (insert), 1 gives 2
    // (update), 2 gives 3 (delete). Reordering the list would change what the buttons store.
    for (int i = 0; i < modes.size(); ++i) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(modes[i].first));
        b->setText(modes[i].second);
        b->setMinimumWidth(70);
        connect(b, &QToolButton::clicked, this, [this, i] { sp_APPClick(i + 1); });
        buttons->addWidget(b);
    }
    auto* save = new QToolButton;
    save->setObjectName(u"BtnSAVE"_s);
    save->setText(u"저장"_s);
    save->setMinimumWidth(70);
    connect(save, &QToolButton::clicked, this, [this] { BtnSAVEClick(); });
    buttons->addWidget(save);
    buttons->addStretch();
    v->addLayout(buttons);

    m_grid = new StatGrid;
    m_grid->setObjectName(u"Stringgrid2"_s);
    // The grid must have its rows before the fixed height is taken from rowHeight(0) below. The
    // height holds four rows, the heading and three figures; with both scroll bars off, a further
    // row could not be reached.
    resetGrid();
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setFixedHeight(4 * m_grid->rowHeight(0) + 4);
    v->addWidget(m_grid);

    m_cause = memo("MO_IRA_CUS", table(), table().causeColumn);
    m_measure = memo("MO_IRA_CTS", table(), table().measureColumn);
    v->addWidget(heading(u"<<증감원인>>"_s));
    v->addWidget(m_cause, 1);
    v->addWidget(heading(u"<<대    책>>"_s));
    v->addWidget(m_measure, 1);
    auto* note = new QLabel(m_decl.note);
    note->setObjectName(u"StaticText10"_s);
    note->setWordWrap(true);
    v->addWidget(note);

    // The code edit stands among the screen's inputs; the screen places it.
    m_code = new QLineEdit;
    m_code->setObjectName(m_decl.codeEditName);
    m_code->setEnabled(m_decl.codeTypeable);
    // Runs for typed text and for codes set by MakeAnalysisCode() alike, so both ways load the
    // record through the same slot.
    connect(m_code, &QLineEdit::textChanged, this, &CauseAnalysisPanel::LoadAnalysisRecord);
}

// Connects only line edits and combo boxes; other widgets in rebuildOn are passed over. Each call
// adds connections and removes none, so repeating it with the same widgets would rebuild the code
// twice per change. No code is built here: that waits for the first change or a direct call of
// MakeAnalysisCode().
void CauseAnalysisPanel::setInputs(CausePanelInputs inputs) {
    m_inputs = std::move(inputs);
    for (QWidget* w : m_inputs.rebuildOn) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, &CauseAnalysisPanel::MakeAnalysisCode);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::currentTextChanged, this, &CauseAnalysisPanel::MakeAnalysisCode);
    }
}

QStringList CauseAnalysisPanel::descTexts() const {
    QStringList out;
    for (const QWidget* w : m_inputs.desc)
        out << InputText(w);
    return out;
}

void CauseAnalysisPanel::MakeAnalysisCode() {
    QStringList tail;
    // The order matters: each TailPart picks its text by its index in this list.
    for (const QWidget* w : m_inputs.tail)
        tail << InputText(w);
    const QString code = CauseAnalysis::ComparisonCode(table(), InputText(m_inputs.year1), InputText(m_inputs.year2),
                                                       InputText(m_inputs.month), tail, descTexts());
    // setText() emits textChanged only when the text differs, so an unchanged code would keep the
    // record loaded for the earlier filters. Tables with an own tail therefore reload here, and
    // the setText() below then does nothing.
    if (code == m_code->text() && !table().ownTail.isEmpty())
        LoadAnalysisRecord(); // the same code may now belong to other filters
    m_code->setText(code);
}

// Fills m_record only; the memos stay as they are until compare(). Where codes can be shared, a
// record stored for other filters is dropped, so that its cause and countermeasure do not appear
// under this comparison.
void CauseAnalysisPanel::LoadAnalysisRecord() {
    if (CauseAnalysis::LoadAnalysisRecord(table(), m_code->text(), &m_record) && !table().ownTail.isEmpty() &&
        !CauseAnalysis::SameFilters(m_record, descTexts()))
        m_record = {};
}

CompareResult CauseAnalysisPanel::compare(const QString& month, const QAbstractItemModel* yearGrid,
                                          const std::optional<QString>& unitPrice,
                                          const QAbstractItemModel* amountGrid) {
    m_caption->setText(m_decl.captionOf ? m_decl.captionOf(month) : PanelCaption(table(), month));
    const CompareResult result = FillMonthCompareGrid(m_grid, table(), month, yearGrid, unitPrice, amountGrid);
    // With these two results the memos are overwritten from m_record, which empties them when no
    // record was found and replaces unsaved typing. With the other results, or without a code,
    // they keep their text.
    if ((result == CompareResult::Compared || result == CompareResult::OutOfRange) &&
        !m_code->text().trimmed().isEmpty()) {
        m_cause->setPlainText(m_record.cause);
        m_measure->setPlainText(m_record.measure);
    }
    m_grid->viewport()->update();
    return result;
}

// Only remembers the mode and moves the focus; the database is not touched until the save button
// is pressed.
void CauseAnalysisPanel::sp_APPClick(int mode) {
    EditMode = mode;
    focus(m_inputs.year1);
}

SaveResult CauseAnalysisPanel::BtnSAVEClick() {
    // The codes the record describes (a department, a supplier) must be the codes they look like,
    // and so must a new record's own code; a stored one is still found to be changed.
    QList<QWidget*> codes = m_inputs.desc;
    if (EditMode == 1)
        codes.prepend(m_code);
    // A delete skips this check, so a stored record with such a code can still be removed. Mode 0
    // skips it too and gets its message from SaveAnalysisRecord().
    if ((EditMode == 1 || EditMode == 2) && CodeInputs::refuseInvisibleAmong(codes))
        return SaveResult::Refused;
    AnalysisRecord values;
    values.code = m_code->text();
    values.desc = descTexts();
    values.year1 = InputText(m_inputs.year1);
    values.year2 = InputText(m_inputs.year2);
    values.month = InputText(m_inputs.month);
    // The figures are taken from the cells, so they are those the latest compare() left there; an
    // empty cell counts as 0.
    values.prev = GridFigure(m_grid, 1);
    values.cur = GridFigure(m_grid, 2);
    // Amounts are read only if the table has columns for them and the grid has a third column;
    // otherwise both stay 0.
    if (!table().prevAmtColumn.isEmpty() && m_grid->columnCount() > 2) {
        values.prevAmt = GridFigure(m_grid, 1, 2);
        values.curAmt = GridFigure(m_grid, 2, 2);
    }
    values.cause = m_cause->toPlainText();
    values.measure = m_measure->toPlainText();

    const SaveResult result = SaveAnalysisRecord(table(), EditMode, values);
    switch (result) {
    case SaveResult::Saved:
        // Clearing the inputs may trigger MakeAnalysisCode() and so change the code and m_record,
        // but that path leaves the memos alone, hence the separate clearMemos().
        if (m_inputs.clearInputs)
            m_inputs.clearInputs();
        clearMemos();
        focus(m_inputs.year1);
        break;
    case SaveResult::MissingYear1:
        focus(m_inputs.year1);
        break;
    case SaveResult::MissingYear2:
        focus(m_inputs.year2);
        break;
    case SaveResult::BadMonth:
        focus(m_inputs.month);
        break;
    default:
        break; // everything typed stays for another try
    }
    return result;
}

// Takes the memos as they stand on screen, unsaved typing included, whereas excelCells() takes the
// stored texts from m_record. A given heading replaces row 0 only; rows 1 to 3 come from the grid.
YearGraphCause CauseAnalysisPanel::printBlock(const QStringList& heading) const {
    YearGraphCause c;
    c.caption = m_caption->text();
    for (int row = 0; row <= 3; ++row)
        c.table << (row == 0 && !heading.isEmpty()
                        ? heading
                        : QStringList{m_grid->cell(0, row), m_grid->cell(1, row), m_grid->cell(2, row)});
    c.cause = m_cause->toPlainText();
    c.measure = m_measure->toPlainText();
    return c;
}

void CauseAnalysisPanel::resetGrid() { InitMonthCompareGrid(m_grid, table()); }

// m_record is left as it is, so a later compare() with the same code fills the memos again.
void CauseAnalysisPanel::clearMemos() {
    m_cause->clear();
    m_measure->clear();
}

QList<HeadingCell> CauseAnalysisPanel::excelCells(const QString& unit) const {
    return CauseFormCompareCells(m_grid, m_record, unit);
}
