/*
 * Builds a statistics screen from a WorkCountDecl: work counts of a period, one row per group, one
 * column per pivot code, with totals. The OK button turns the inputs into one SQL statement, reads
 * its rows into a StatPivot and fills the grid from that. It also keeps the period, filter texts
 * and grouping of that query in the saved StatFilter and the row keys in m_rowKeys. A click on a
 * count builds its detail list from these kept values, not from the inputs, which may have changed
 * since. The filter widgets stand in m_filterInputs in the order of m_decl.filters, and much of
 * the code pairs the two by index.
 */
#include "workstats/WorkCountScreen.h"
#include "workstats/StatScreenParts.h"
#include "common/base/MaskEdit.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "common/statistics/ShowValuesWindow.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

QString count(const StatAmount& a) { return NumberFormat::format(u"#,##0"_s, a.whole()); }

// The combo boxes are editable, so this is the typed text even when it matches no item. A widget
// of another kind gives an empty text, which the callers take as "no condition".
QString inputText(const QWidget* w) {
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText().trimmed();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().trimmed();
    return {};
}

} // namespace

// Grouping by a single column without a master table: the same column groups the counts, labels
// and orders the rows, and selects the detail rows of a clicked group. X is the alias statement()
// gives the grouped subquery, and K its key column.
WorkGrouping WorkGrouping::byColumn(const QString& item, const QString& column, const QString& source,
                                    const QString& suffix) {
    WorkGrouping g;
    g.item = item;
    g.labelSuffix = suffix;
    g.key = column;
    g.labels = {u"X.K"_s};
    g.order = u"X.K"_s;
    g.drillKey = column;
    g.drillSource = source;
    return g;
}

// The initial state "완료" is only declared here; the constructor writes it into the combo box after
// emptying the inputs.
QList<CountFilter> WorkCountDecl::WorkOrderFilters() {
    CountFilter category;
    category.label = u"접수구분"_s;
    category.name = "CB_ACCP_NM";
    category.column = u"A.ACCP_NM"_s;
    category.items = Categories();
    CountFilter state;
    state.label = u"처리구분"_s;
    state.name = "CB_PROC_NM";
    state.column = u"A.PROC_NM"_s;
    state.items = States();
    state.initial = u"완료"_s;
    return {category, state};
}

// The pages come first, because everything after them works on the grid, buttons and inputs that
// buildQueryTab creates.
WorkCountScreen::WorkCountScreen(WorkCountDecl decl)
    : m_decl(std::move(decl)), m_columns(m_decl.columns) {
    // The page "인쇄" holds no controls.
    m_pages = screenPages(this, m_decl.className, m_decl.caption,
                          {{buildQueryTab(), u"조회"_s}, {named(new QWidget, "TabSheet2"), u"인쇄"_s}});
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    initGrid(m_columns.titles());
    // Must come before the loop below, or it would wipe the initial filter texts again.
    ClearInputs(this);
    for (int i = 0; i < m_decl.filters.size(); ++i) {
        // Null for a code edit, so an items statement or initial text takes effect on combo boxes
        // only. The initial text follows fillCategories, which leaves nothing chosen.
        auto* c = qobject_cast<QComboBox*>(m_filterInputs[i]);
        if (c && !m_decl.filters[i].itemsStatement.isEmpty())
            fillCategories({c}, m_decl.filters[i].itemsStatement);
        if (c && !m_decl.filters[i].initial.isEmpty())
            c->setEditText(m_decl.filters[i].initial);
    }
    m_from->setFocus();
}

WorkCountScreen::~WorkCountScreen() = default;

QWidget* WorkCountScreen::buildQueryTab() {
    const QueryPage q = queryPage("Panel2");
    QGridLayout* form = q.form;
    m_from = dateEdit(m_decl.fromName);
    m_to = dateEdit(m_decl.toName);
    form->addWidget(new QLabel(m_decl.dateLabel), 0, 0);
    form->addLayout(rangeRow(m_from, m_to), 0, 1, 1, 3);
    // Combo boxes two to a row; a code with its lookup and name takes a row of its own.
    int row = 1, col = 0;
    // col is 0 or 2 while a row has room. Three combo boxes land at (1,0), (1,2) and (2,0), each
    // label followed by its box, and row then moves to 3 for the grid's sort radios.
    for (const CountFilter& f : m_decl.filters) {
        if (f.lookupClass.isEmpty()) {
            QComboBox* c = combo(f.name, f.items, f.upperCase);
            m_filterInputs << c;
            form->addWidget(new QLabel(f.label), row, col);
            form->addWidget(c, row, col + 1);
            col += 2;
            if (col == 4) {
                col = 0;
                ++row;
            }
            continue;
        }
        // A half-filled combo row is closed first, since the code row starts at column 0 and would
        // overlap it.
        if (col > 0) {
            col = 0;
            ++row;
        }
        QLineEdit* code = codeEdit(f.name);
        auto* name = named(new QLabel, f.nameLabel);
        auto* lookup = button(f.lookupButton, u"…"_s, {});
        lookup->setMinimumSize(28, 24);
        const QString lookupClass = f.lookupClass;
        const int slot = f.slot;
        connect(lookup, &QToolButton::clicked, this, [lookupClass, slot] { LookupDialog::open(lookupClass, slot); });
        // textChanged also fires when the program sets the text, so a code written in by the
        // lookup dialog updates the name just as typing does.
        connect(code, &QLineEdit::textChanged, this, [this, code] { codeChanged(code); });
        m_filterInputs << code;
        form->addWidget(new QLabel(f.label), row, 0);
        form->addLayout(codeRow(code, lookup, name), row++, 1, 1, 3);
    }
    if (col > 0)
        ++row;
    const QString sortHint = u" 정렬하고져하는 항목을 마우스커셔로 클릭하면 선택된 항목으로 정렬됩니다."_s;
    // The radio ids are the item indexes, so the checked id of m_sortItem serves directly as an
    // index into m_decl.groupings. The items must therefore keep the order of the groupings.
    QStringList items;
    for (const WorkGrouping& g : m_decl.groupings)
        items << g.item;
    QGroupBox* box = nullptr;
    m_sortItem = radioBox(this, "RG_SORTITEM", u"정렬항목"_s, items, &box);
    box->setToolTip(sortHint);
    form->addWidget(box, 0, 4, row + 1, 1);
    m_sortType = radioBox(this, "RG_SORTTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    box->setToolTip(sortHint);
    form->addWidget(box, 0, 5, row + 1, 1);
    m_grid = statGrid(form, row, 4);
    if (!m_decl.gridHint.isEmpty())
        m_grid->setToolTip(m_decl.gridHint);
    q.top->addWidget(titlePanel("Panel20", m_decl.title), 1);

    auto* buttons = panel("Panel19");
    auto* b = new QVBoxLayout(buttons);
    auto* ok = button(m_decl.okButton, u"확인"_s, u" 조건을 입력하고  버튼을 누르면 선택된 자료가 화면에 표시됩니다."_s,
                      this, &WorkCountScreen::btnOkClick);
    m_excel = button("Btn_Excel", u"엑셀"_s, u" 엑셀 버튼을 선택하면 조회된 자료가 엑셀로 전환됩니다."_s, this,
                     &WorkCountScreen::Btn_ExcelClick);
    auto* close = button(m_decl.closeButton, u"종료"_s, u" 작업을 마치고 메인메뉴로 복귀합니다."_s, this,
                         &WorkCountScreen::BtnCLOSEClick);
    for (QToolButton* t : {ok, m_excel, close})
        b->addWidget(t);
    q.top->addWidget(buttons);

    connect(m_grid, &StatGrid::mouseDown, this, &WorkCountScreen::StringGrid1MouseDown);
    q.outer->addWidget(m_grid, 1);
    return q.page;
}

// Lays out the empty grid: label columns, one column per pivot code, then the total; row 0 holds
// the titles, row 1 the sums, and groups start at row 2. With 2 labels and 3 codes the counts are
// in columns 2 to 4 and the total in column 5.
void WorkCountScreen::initGrid(const QStringList& titles) {
    const int labels = int(m_decl.labelTitles.size());
    const int n = m_columns.size();
    m_grid->setColumnCount(labels + n + 1);
    m_grid->setRowCount(2);
    m_grid->clearCells(1, 0);
    for (int c = 0; c < labels; ++c) {
        m_grid->setCell(c, 0, m_decl.labelTitles[c]);
        m_grid->setColumnWidth(c, m_decl.labelWidths.value(c, 100));
    }
    for (int i = 0; i < n; ++i) {
        m_grid->setCell(labels + i, 0, titles.value(i));
        m_grid->setColumnWidth(labels + i, m_decl.countWidth);
    }
    m_grid->setCell(labels + n, 0, u"합계"_s);
    m_grid->setColumnWidth(labels + n, m_decl.totalWidth);
    m_grid->setCell(0, 1, u"합계"_s);
    m_grid->setRedRows({1});
    m_grid->setRedColumns({labels + n});
}

StatFilter& WorkCountScreen::saved() const { return StatFilters::of(m_decl.className); }

// The position of the edit in m_filterInputs gives its declaration, which names the table, key and
// label for the lookup. An edit not yet in the list gives -1 and is ignored.
void WorkCountScreen::codeChanged(QLineEdit* code) {
    const int i = int(m_filterInputs.indexOf(code));
    if (i < 0)
        return;
    const CountFilter& f = m_decl.filters[i];
    if (auto* name = findChild<QLabel*>(QString::fromLatin1(f.nameLabel)))
        name->setText(LookupValue(f.nameTable, 1, {{SqlText, f.nameKey, code->text().trimmed()}}, f.nameColumn));
}

// Appends one condition and one bind value together for each filter that is filled in, so the
// question marks and values stay in step. The typed text goes in only as a bind value; the column
// name comes from the declaration.
void WorkCountScreen::conditions(QStringList* where, QVariantList* binds) const {
    for (int i = 0; i < m_decl.filters.size(); ++i) {
        const QString text = inputText(m_filterInputs[i]);
        if (text.isEmpty())
            continue;
        *where << m_decl.filters[i].column + u" = ?"_s;
        *binds << text;
    }
}

// With textDates the texts pass through unchecked and the result is true. Otherwise both must be
// real dates: "2024-02-30" gives an invalid QDate, and so false.
bool WorkCountScreen::dates(const QString& from, const QString& to, QVariant* fromValue, QVariant* toValue) const {
    if (m_decl.textDates) {
        *fromValue = from;
        *toValue = to;
        return true;
    }
    const QDate f = QDate::fromString(from, u"yyyy-MM-dd"_s), t = QDate::fromString(to, u"yyyy-MM-dd"_s);
    *fromValue = f;
    *toValue = t;
    return f.isValid() && t.isValid();
}

bool WorkCountScreen::statement(QString* sql, QVariantList* binds) {
    QVariant from, to;
    // On failure the focus goes to the first of the two edits without a valid date. Neither the
    // grid nor the saved filter has been touched yet, so the earlier result stays usable.
    if (!dates(m_from->maskText().trimmed(), m_to->maskText().trimmed(), &from, &to)) {
        Dialogs::message(m_decl.dateMessage, m_decl.dateCaption, Dialogs::Icon::Information);
        (m_from->date().isValid() ? m_to : m_from)->setFocus();
        return false;
    }
    const WorkGrouping& g = m_decl.groupings.value(m_sortItem->checkedId());
    // Rows of one group come together whatever column orders them: the other key columns follow
    // the order's.
    QString keys = g.key + u" K"_s, grouped = g.key, tieBreak;
    // The loop runs only when there are further keys. With two of them and the order X.K1, keys
    // becomes "... K, ... K1, ... K2" and tieBreak ", X.K, X.K2", so the ordering column is not
    // listed twice.
    for (int i = 0; i <= g.moreKeys.size() && !g.moreKeys.isEmpty(); ++i) {
        const QString alias = i == 0 ? u"X.K"_s : u"X.K"_s + QString::number(i);
        if (i > 0) {
            keys += u", "_s + g.moreKeys[i - 1] + u" K"_s + QString::number(i);
            grouped += u", "_s + g.moreKeys[i - 1];
        }
        if (alias != g.order)
            tieBreak += u", "_s + alias;
    }
    // The inner query gives one row per group and pivot code. Its two date placeholders precede
    // those of the filters, so binds starts with the dates and conditions() appends the rest.
    QString inner = u"SELECT "_s + keys + u", "_s + m_columns.pivot + u" P, "_s + m_columns.aggregate() +
                    u" N FROM "_s + (g.source.isEmpty() ? m_decl.source : g.source) + u" WHERE "_s +
                    m_decl.dateColumn + u" BETWEEN ? AND ?"_s;
    *binds = {from, to};
    QStringList where;
    conditions(&where, binds);
    for (const QString& w : where)
        inner += u" AND "_s + w;
    inner += u" GROUP BY "_s + grouped + u", "_s + m_columns.pivot;
    const QString direction = m_sortType->checkedId() == 1 ? u" DESC"_s : u" ASC"_s;
    // readCounts takes the columns of this form by position: the labels first, then P and N. A
    // grouping therefore needs as many labels as m_decl.labelTitles has entries.
    if (g.masterTable.isEmpty()) {
        *sql = u"SELECT "_s + g.labels.join(u", "_s) + u", X.P, X.N FROM ("_s + inner + u") X ORDER BY "_s + g.order +
               direction + tieBreak;
        return true;
    }
    // The counts are grouped first, then the master's rows (R = 0) are sorted in among them, each
    // before the counts of its key: a department master is small, and reading it whole costs less
    // than a lookup for every grouped row. (K, R, P, N, the labels but the key, which K holds.)
    QString masterLabels, noLabels;
    // Here the labels are plain column names of the master table, not X expressions. For the
    // labels CODE and NAME with master key CODE, the master half selects M.NAME and the count half
    // NULL in the same place, which keeps both halves of the UNION ALL equally wide. The sort
    // direction applies to K only; R always ascends, so a master row precedes its counts in
    // descending order too.
    for (const QString& label : g.labels) {
        if (label == g.masterKey)
            continue;
        masterLabels += u", M."_s + CheckIdentifier(label);
        noLabels += u", NULL"_s;
    }
    *sql = u"SELECT X.K, 1 R, X.P, X.N"_s + noLabels + u" FROM ("_s + inner + u") X UNION ALL SELECT M."_s +
           CheckIdentifier(g.masterKey) + u", 0, NULL, NULL"_s + masterLabels + u" FROM "_s +
           CheckIdentifier(g.masterTable) + u" M ORDER BY 1"_s + direction + u", 2"_s;
    return true;
}

namespace {

// The database compares texts as if padded with blanks: "A" and "A " are one key to it.
QStringView unpadded(const QString& text) {
    // Only trailing blanks go, and a text of blanks alone becomes empty. The result is a view into
    // the given string, which must outlive it; the temporaries passed in readCounts last until
    // their comparison is done.
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return QStringView(text).first(n);
}

} // namespace

// Turns the rows of statement() into pivot entries. Without a master table each row carries its
// own labels; with one, a row with R = 0 supplies the labels for the count rows that follow it.
void WorkCountScreen::readCounts(QSqlQuery& q, const WorkGrouping& g, StatPivot* pivot) const {
    const int labels = int(m_decl.labelTitles.size());
    if (g.masterTable.isEmpty()) {
        while (q.next()) {
            QVariantList key;
            QStringList texts;
            for (int c = 0; c < labels; ++c) {
                key << q.value(c);
                texts << q.value(c).toString();
            }
            pivot->add(key, texts, q.value(labels), q.value(labels + 1));
        }
        return;
    }
    // Where each label is on a master row: the key in K, the others from column 4 on.
    QList<int> labelAt;
    // For the labels NAME and CODE with master key CODE this gives 4 and 0: NAME is the first
    // column after K, R, P and N, while CODE is K itself.
    for (int c = 0, next = 4; c < labels; ++c)
        labelAt << (g.labels.value(c) == g.masterKey ? 0 : next++);
    // Collects the counts whose key is NULL or has no master row. They share one empty key and
    // blank labels, and so are kept apart from the named groups until the end.
    StatPivot unnamed(m_columns);
    const QVariantList noKey(labels);
    const QStringList noTexts(labels);
    QString masterKey; // of the last master row, while its counts follow
    bool named = false;
    QVariantList key;
    QStringList texts;
    while (q.next()) {
        const QVariant k = q.value(0);
        // A master row only sets the current key and texts and adds nothing to the pivot, so a
        // master entry without counts gets no grid row.
        if (q.value(1).toInt() == 0) {
            masterKey = k.toString();
            named = true;
            key.clear();
            texts.clear();
            for (int c = 0; c < labels; ++c) {
                key << q.value(labelAt[c]);
                texts << key.back().toString();
            }
            continue;
        }
        // Comparing with the latest master row is enough, because the sort places each one
        // directly before its counts. A NULL key is tested separately, since toString() would make
        // it equal to a blank master key.
        if (named && !k.isNull() && unpadded(k.toString()) == unpadded(masterKey))
            pivot->add(key, texts, q.value(2), q.value(3));
        else
            unnamed.add(noKey, noTexts, q.value(2), q.value(3));
    }
    // Where the database sorts a missing label: first in ascending order.
    pivot->place(std::move(unnamed), m_sortType->checkedId() != 1);
}

void WorkCountScreen::btnOkClick() {
    QString sql;
    QVariantList binds;
    if (!statement(&sql, &binds))
        return;
    // The saved period is emptied before the query runs. If the statement is refused or finds
    // nothing, it stays empty, and StringGrid1MouseDown then ignores clicks on the cleared grid.
    StatFilter& f = saved();
    f.from.clear();
    f.to.clear();
    m_rowKeys.clear();
    initGrid(m_columns.titles());
    if (m_decl.emptyDisablesExcel)
        m_excel->setEnabled(false);

    // Read once, in order: the driver need not keep a copy of every row.
    QSqlQuery q = DM->newQuery();
    q.setForwardOnly(true);
    if (!DM->OpenQuery(q, sql, binds))
        return; // a refused statement shows as an empty table
    const int labels = int(m_decl.labelTitles.size());
    StatPivot pivot(m_columns);
    readCounts(q, m_decl.groupings.value(m_sortItem->checkedId()), &pivot);
    if (pivot.rows().isEmpty())
        return;

    const int n = m_columns.size();
    // Two rows more than groups, for the titles and the sums.
    m_grid->setRowCount(int(pivot.rows().size()) + 2);
    // Has to be a named object: it lives until the function returns and so spans all the cell
    // writes below, where a temporary would end on this line.
    const StatGrid::Filling filling(m_grid);
    int r = 2;
    const QString suffix = m_decl.groupings.value(m_sortItem->checkedId()).labelSuffix;
    for (const StatRow& row : pivot.rows()) {
        // The suffix goes on the first label only, and not when its key is NULL: with the suffix
        // "월" a key 3 shows as "3월", while a group without a key stays blank.
        for (int c = 0; c < labels; ++c)
            m_grid->setCell(c, r, row.labels.value(c) + (c == 0 && !row.key.value(0).isNull() ? suffix : QString()));
        for (int i = 0; i < n; ++i)
            m_grid->setCell(labels + i, r, count(row.values[i]));
        m_grid->setCell(labels + n, r, count(row.total));
        // Keeps the keys in grid order, so grid row r belongs to m_rowKeys[r - 2].
        m_rowKeys << row.key;
        ++r;
    }
    f.from = m_from->maskText().trimmed();
    f.to = m_to->maskText().trimmed();
    // The drill-down lists by the conditions of the counts on show.
    f.extra.clear();
    // Empty texts are stored too, so that entry i still belongs to filter i when the drill-down
    // reads them back.
    for (QWidget* input : m_filterInputs)
        f.extra << inputText(input);
    // The radio may be switched without a new query, so the grouping that produced the rows on
    // show is remembered.
    f.grouping = m_sortItem->checkedId();
    const StatRow totals = pivot.totals();
    for (int i = 0; i < n; ++i)
        m_grid->setCell(labels + i, 1, count(totals.values[i]));
    m_grid->setCell(labels + n, 1, count(totals.total));
    m_excel->setEnabled(true);
}

// Lists the work behind the clicked count. With one label and three codes, a click at column 2,
// row 4 takes m_rowKeys[2] and codes[1]. A click in the sum row adds no key condition and one in
// the total column no pivot condition, so the cell where both meet lists the whole filtered
// period.
void WorkCountScreen::StringGrid1MouseDown() {
    const int c = m_grid->currentColumn(), r = m_grid->currentRow();
    const int labels = int(m_decl.labelTitles.size());
    if (c < labels || r < 1)
        return;
    const StatFilter& f = saved();
    QVariant from, to;
    if (f.from.isEmpty() || !dates(f.from, f.to, &from, &to))
        return; // no query has filled the grid
    // The clicked count's own conditions: its period, filters, row and work type.
    const WorkGrouping& g = m_decl.groupings.value(f.grouping);
    DrillDown d;
    d.source = g.drillSource;
    d.note = m_decl.drillNote;
    if (r >= 2) {
        if (r - 2 >= m_rowKeys.size())
            return;
        // The key holds the row's label values in column order: the first goes with drillKey, the
        // later ones with moreDrillKeys. The labels of a grouping must follow that same order.
        const QVariantList& key = m_rowKeys[r - 2];
        d.whereKey(g.drillKey, key.value(0));
        for (int i = 0; i < g.moreDrillKeys.size(); ++i)
            d.whereKey(g.moreDrillKeys[i], key.value(i + 1));
    }
    d.where(m_decl.dateColumn + u" BETWEEN ? AND ?"_s, {from, to});
    for (int i = 0; i < m_decl.filters.size(); ++i)
        if (const QString text = f.extra.value(i).toString(); !text.isEmpty())
            d.where(m_decl.filters[i].column + u" = ?"_s, {text});
    if (c < labels + m_columns.size())
        d.where(m_columns.pivot + u" = ?"_s, {m_columns.codes[c - labels]});
    ShowDrillDown(d, c, r, m_grid->cell(c, r), m_decl.drillHeading);
}

StatExcelSpec WorkCountScreen::excelSpec() const {
    StatExcelSpec spec = m_decl.excel;
    spec.title = m_decl.title;
    spec.from = m_from->maskText();
    spec.to = m_to->maskText();
    bool named = false;
    for (const CountFilter& cf : m_decl.filters) {
        if (cf.excelColumn <= 0)
            continue;
        // Set even if the name label turns out blank: one filter with an Excel column of its own
        // is enough to turn off the fallback below.
        named = true;
        const auto* name = findChild<QLabel*>(QString::fromLatin1(cf.nameLabel));
        if (name && !name->text().trimmed().isEmpty())
            spec.conditions << qMakePair(cf.excelColumn, cf.excelTitle + name->text());
    }
    // Else row 3 names the first of the first two filters given: "접수구분(...)", "기기명(...)".
    for (int i = 0; !named && i < 2 && i < m_decl.filters.size(); ++i)
        if (const QString text = inputText(m_filterInputs[i]); !text.isEmpty()) {
            spec.conditions << qMakePair(1, m_decl.filters[i].label + u"("_s + text + u")"_s);
            break;
        }
    // Grid columns count from 0, so the number of label columns is also the index of the first
    // count column.
    spec.firstNumberColumn = int(m_decl.labelTitles.size());
    return spec;
}

void WorkCountScreen::Btn_ExcelClick() {
    // A failed export leaves the button enabled, so it can be tried again.
    if (ExportStatGridToExcel(*m_grid, excelSpec()))
        m_excel->setEnabled(false); // the next copy needs a new query
}

void WorkCountScreen::BtnCLOSEClick() { Screens::closeScreen(this); }

// Every show event puts today into both dates, over whatever was typed. The saved period is left
// alone, so clicks on an earlier result still use the dates of its query.
void WorkCountScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    m_from->setMaskText(today);
    m_to->setMaskText(today);
}

// The edits and combo boxes are passed by object name, which comes from the declaration, so the
// list is put together here instead of being fixed like the panels.
void WorkCountScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    QStringList inputs{QString::fromLatin1(m_decl.fromName), QString::fromLatin1(m_decl.toName)};
    for (const CountFilter& f : m_decl.filters)
        inputs << QString::fromLatin1(f.name);
    RoundCorners(this, {u"Panel2"_s, u"Panel20"_s, u"Panel19"_s}, inputs);
}
