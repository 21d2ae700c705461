// The query and print tabs of the document stores: the stored files of all codes, filtered by
// department and code, listed, exported to a workbook and printed.
#include "common/output/PrinterSetup.h"
#include "masterdata/DocStoreScreen.h"
#include "platform/FetchAll.h"

#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/base/ShownList.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/LikeFilter.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// RadioChoice hands the frame back through box and the group as its result. The frame goes into
// the layout, which sees to its parent, while the caller keeps the group to read checkedId()
// later.
QButtonGroup* radioGroup(QWidget*, QLayout* into, const QString& objectName, const QString& title,
                         const QStringList& items) {
    QGroupBox* box = nullptr;
    QButtonGroup* group = RadioChoice(objectName, title, items, &box);
    into->addWidget(box);
    return group;
}

// The button is made without a parent and gets one when its layout is installed on a page.
// autoDefault is switched off because a QDialog would otherwise let Enter in an edit press one of
// these buttons. The object name must be plain Latin-1 text.
QPushButton* pushButton(QLayout* into, const char* objectName, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(objectName));
    b->setAutoDefault(false);
    into->addWidget(b);
    return b;
}

} // namespace

// Builds the tab from top to bottom: filter edits, sort choice and buttons, count and alignment,
// then the grid. It only creates and connects; no query runs until btnOkClick. The page has no
// parent here and gets one from addTab in the constructor.
QWidget* DocStoreScreen::buildQueryTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* title = new QLabel(m_p.queryTitle);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    // Code and department stay open for typing on this tab, since listSql takes wildcards from
    // both edits.
    v->addWidget(buildEditRow(Query, false, false));

    auto* row = new QHBoxLayout;
    const QStringList sortItems{m_p.sortMasterItem, m_p.sortCodeItem};
    const QStringList sortTypes{u"오름차순"_s, u"내림차순"_s};
    // The sort arrays have two places, not three: 0 belongs to the query tab and 1 to the print
    // tab. listSql maps the tab number the same way, so both must change together.
    m_sortItem[0] = radioGroup(this, row, u"Rg_SortItem"_s, u"정렬항목"_s, sortItems);
    m_sortType[0] = radioGroup(this, row, u"Rg_SortType"_s, u"정렬방법"_s, sortTypes);
    row->addStretch();
    connect(pushButton(row, "btnOk", u"확인"_s), &QPushButton::clicked, this, &DocStoreScreen::btnOkClick);
    m_excel = pushButton(row, "Btn_Excel", u"엑셀"_s);
    // Export is off until btnOkClick has found at least one row, and Btn_ExcelClick switches it
    // off again after each export.
    m_excel->setEnabled(false);
    // A lambda is needed because clicked passes a bool, which does not fit the QString* parameter,
    // and a member pointer would not carry the default argument.
    connect(m_excel, &QPushButton::clicked, this, [this] { Btn_ExcelClick(); });
    connect(pushButton(row, "btnClose", u"종료"_s), &QPushButton::clicked, this, &QWidget::close);
    v->addLayout(row);
    // The count and the cell alignment on a row of their own, so the store fits an 800-pixel screen.
    auto* shown = new QHBoxLayout;
    shown->addWidget(new QLabel(u"조회건수:"_s));
    m_count = new QLabel;
    m_count->setObjectName(u"Lb_JoKunSu"_s);
    shown->addWidget(m_count);
    shown->addStretch();
    shown->addWidget(new QLabel(u"셀정열 :"_s));
    m_align = new QButtonGroup(this);
    const char* alignNames[3] = {"RB1_Left", "RB1_Center", "RB1_Right"};
    const QString alignTexts[3] = {u"오른쪽"_s, u"중앙"_s, u"왼쪽"_s};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(alignTexts[i]);
        r->setObjectName(QLatin1String(alignNames[i]));
        m_align->addButton(r, i);
        shown->addWidget(r);
    }
    m_align->button(1)->setChecked(true);
    connect(m_align, &QButtonGroup::idClicked, this, [this] { alignQueryGrid(); });
    v->addLayout(shown);

    // Two models are stacked: m_queryRows holds the raw rows of listSql, and the ShownListModel in
    // front of it picks and heads the five visible columns. Code that wants the raw columns must
    // ask m_queryRows, not the grid's model.
    m_queryRows = new ListModel(this);
    m_queryGrid = new ShownListView;
    m_queryGrid->setObjectName(u"StringGrid2"_s);
    auto* list = new ShownListModel(m_queryRows,
                                    {m_p.dateLabel, m_p.masterNameTitle, m_p.queryCodeTitle, u"파일명"_s, u"작성자ID"_s},
                                    m_queryGrid);
    // Each query lists afresh: a query that finds nothing leaves no lines.
    list->setLeastRows(0, false);
    // Columns here are positions in listSql's SELECT: 0 date, 1 department name, 2 document code,
    // 3 file name, 4 operator, 5 department code. A profile with queryListsMasterCode therefore
    // shows 5 in the third place, the others 2. Reordering the SELECT breaks this mapping and the
    // report's.
    const int third = m_p.queryListsMasterCode ? 5 : 2;
    list->setColumns({{0}, {1}, {third}, {3}, {4}});
    m_queryGrid->setModel(list);
    const int widths[5] = {90, 130, 90, 230, 80};
    for (int c = 0; c < 5; ++c)
        m_queryGrid->setColumnWidth(c, widths[c]);
    m_queryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_queryGrid->verticalHeader()->hide();
    Look::setupGrid(m_queryGrid);
    v->addWidget(m_queryGrid, 1);
    return page;
}

// Sets up the filter and sort for printing; the rows themselves are not shown here but fetched by
// BtnPRINTClick. The group box is remembered in m_printGroup so that resizeEvent can centre it.
QWidget* DocStoreScreen::buildPrintTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* group = new QGroupBox(u"인쇄 조건 설정"_s);
    group->setObjectName(u"GroupBox1"_s);
    m_printGroup = group;
    auto* g = new QVBoxLayout(group);
    auto* title = new QLabel(m_p.printTitle);
    title->setAlignment(Qt::AlignCenter);
    g->addWidget(title);
    // Both edits are read-only, so the print filter is filled by the date and the lookups and not
    // by typing.
    g->addWidget(buildEditRow(Print, true, true));
    auto* sorts = new QHBoxLayout;
    const QStringList sortItems{m_p.sortMasterItem, m_p.sortCodeItem};
    m_sortItem[1] = radioGroup(this, sorts, u"SORT_PITEM"_s, u"정렬항목"_s, sortItems);
    m_sortType[1] = radioGroup(this, sorts, u"SORT_PTYPE"_s, u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s});
    g->addLayout(sorts);
    auto* buttons = new QHBoxLayout;
    connect(pushButton(buttons, "BtnPRINT", u"인쇄"_s), &QPushButton::clicked, this, [this] { BtnPRINTClick(); });
    connect(pushButton(buttons, "BtnPREVIEW", u"미리보기"_s), &QPushButton::clicked, this,
            [this] { BtnPRINTClick(ListOutputMode::Preview); });
    connect(pushButton(buttons, "BtnSETUP", u"셋업"_s), &QPushButton::clicked, this, &DocStoreScreen::BtnSETUPClick);
    connect(pushButton(buttons, "BtnCLOSE1", u"종료"_s), &QPushButton::clicked, this, &QWidget::close);
    g->addLayout(buttons);
    v->addWidget(group);
    v->addStretch(1);
    return page;
}

// Builds one statement for the grid, the workbook and the report. Table and column names cannot be
// bound, so they pass through CheckIdentifier before being joined in. The join drops a stored file
// whose department is missing from the master table. The tab's date is not a filter of its own: it
// narrows the list through the document code that updateCode writes into the code edit.
QString DocStoreScreen::listSql(int tab, QVariantList* binds) const {
    const QString code = CheckIdentifier(m_p.codeColumn);
    const QString master = CheckIdentifier(m_p.masterColumn);
    QString sql = u"SELECT A.IN_DATE, B."_s + CheckIdentifier(m_p.masterNameColumn) + u", A."_s + code +
                  u", A.ITEM_FILE_NAME, A.IN_USER, A."_s + master + u" FROM "_s + CheckIdentifier(m_p.table) + u" A, "_s +
                  CheckIdentifier(m_p.masterTable) + u" B WHERE A."_s + master + u" = B."_s + master;
    // The filters match as typed: "%" and "_" typed by the user are wildcards, any other text
    // must match exactly. The values are bound, never part of the statement.
    const QString masterText = m_master[tab]->text().trimmed();
    const QString codeText = m_code[tab]->text().trimmed();
    // An empty edit adds no condition, so with both edits empty every joined row is listed. The
    // department condition comes before the code condition in the text, and the binds are handed
    // over in that same order.
    if (!masterText.isEmpty()) {
        sql += u" AND "_s + LikeCondition(u"A."_s + master, masterText, binds);
    }
    if (!codeText.isEmpty()) {
        sql += u" AND "_s + LikeCondition(u"A."_s + code, codeText, binds);
    }
    // Id 1 is the second radio button: the code as sort item, DESC as direction. Any other id,
    // also the -1 of a group with nothing checked, gives the department and ASC. With the template
    // store, ids 1 and 1 end the statement in "ORDER BY A.ECL_CODE DESC".
    const int s = tab == Query ? 0 : 1;
    sql += u" ORDER BY A."_s + (m_sortItem[s]->checkedId() == 1 ? code : master) +
           (m_sortType[s]->checkedId() == 1 ? u" DESC"_s : u" ASC"_s);
    return sql;
}

// Counts the whole table first, without the filters, and returns quietly if that query fails or
// finds nothing. After that a failed list query throws DbError, while a filter that matches
// nothing just leaves the grid and the count empty.
void DocStoreScreen::btnOkClick() {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, u"SELECT COUNT(*) FROM "_s + CheckIdentifier(m_p.table)) || !q.next() ||
        q.value(0).toInt() == 0)
        return; // nothing stored at all: the grid and the count stay as they were
    QVariantList binds;
    const QString sql = listSql(Query, &binds);
    // Cleared before the query, so a failed or empty result never stands beside the count of an
    // earlier one.
    m_count->clear();
    if (!OpenListModel(m_queryRows, sql, binds, {}))
        throw DbError(DM->lastError());
    if (m_queryRows->rowCount() == 0)
        return;
    alignQueryGrid();
    m_count->setText(Look::CountText(m_queryRows->rowCount()));
    m_excel->setEnabled(true);
}

void DocStoreScreen::alignQueryGrid() {
    // "왼쪽" puts the text on the right, "오른쪽" on the left, as the store always showed it.
    m_queryGrid->list()->setAlignmentChoice(2 - m_align->checkedId(), false);
}

// Describes the same five columns for two outputs. The workbook reads the grid's model and the
// report reads the raw rows of listSql, so modelColumn means a shown column in the first case and
// a SELECT column in the second.
ListSpec DocStoreScreen::querySpec(bool excel) const {
    ListSpec s;
    s.title = m_p.reportTitle;
    s.summaryCount = true;
    if (excel) {
        s.grid = ListGrid::String;
        s.sheetTitle = m_p.queryTitle.trimmed();
        s.headerRow = 5;
        const QString d = m_date[Query]->maskText();
        // The date is cut by position out of text shaped yyyy-MM-dd: "2024-03-05" gives "2024",
        // "03" and "05", and so "2024년 03월 05일".
        s.sheetTexts = {{2, 1, m_p.queryTitle, 28},
                        {3, 1, d.mid(0, 4) + u"년 "_s + d.mid(5, 2) + u"월 "_s + d.mid(8, 2) + u"일"_s, 12},
                        {3, 4, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 12},
                        {4, 1, m_p.sheetMasterPrefix + m_masterName[Query]->text(), 12},
                        {4, 4, u"조회건수 : "_s + m_count->text(), 12}};
        s.sheetMargins = {50, 70, 50, 28};
        const QString titles[5] = {m_p.dateLabel, m_p.masterNameTitle, m_p.queryCodeTitle, u"파일명"_s,
                                   u"작성자ID"_s};
        const double widths[5] = {10, 15, 10, 34, 10};
        for (int c = 0; c < 5; ++c) {
            ListColumn col;
            col.title = titles[c];
            // The grid's model already shows the chosen third column, so c counts straight through
            // and the sheet follows the grid, department code included.
            col.modelColumn = c;
            col.width = int(widths[c]);
            col.sheetWidth = widths[c];
            // The entry's day is a date; the names, codes, file names and operators texts.
            col.kind = c == 0 ? CellKind::Date : CellKind::Text;
            s.columns << col;
        }
        return s;
    }
    // The report: date, department, operator, code, file name.
    const QString master = m_master[Print]->text().trimmed();
    // A condition line is printed only for a filter that has text, so an unfiltered report carries
    // none.
    if (!master.isEmpty())
        s.conditions << m_p.conditionCodePrefix + master;
    if (!m_masterName[Print]->text().isEmpty())
        s.conditions << m_p.conditionNamePrefix + m_masterName[Print]->text();
    const QString titles[5] = {m_p.reportDateTitle, m_p.masterNameTitle, m_p.reportCodeTitle, u"파일명"_s,
                               u"작성자ID"_s};
    const int chars[5] = {10, 14, 10, 34, 10};
    // Each entry of reportOrder is used three times: as index into titles and chars and as SELECT
    // column. It must lie in 0 to 4; an entry 3 gives "파일명", 34 characters wide, from
    // ITEM_FILE_NAME.
    for (int column : m_p.reportOrder) {
        ListColumn c;
        c.title = titles[column];
        c.modelColumn = column;
        c.width = chars[column];
        s.columns << c;
    }
    return s;
}

void DocStoreScreen::Btn_ExcelClick(QString* written) {
    ExportListToExcel(querySpec(true), m_queryGrid->model(), written);
    m_excel->setEnabled(false); // a new query is needed before the next export
}

// Queries afresh with the print tab's own filter and sort, whatever the query tab shows. False
// means a failed query, no rows, or that PrintListReport returned false; no exception is thrown
// here for a failed query, unlike in btnOkClick.
bool DocStoreScreen::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    QVariantList binds;
    const QString sql = listSql(Print, &binds);
    QSqlQueryModel rows;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return false;
    // A QSqlQueryModel may fetch its rows in portions, so they are all read before rowCount() is
    // trusted and the report runs. The model is local and lives until PrintListReport has
    // returned.
    rows.setQuery(std::move(q));
    FetchAllRows(&rows);
    if (rows.rowCount() == 0)
        return false; // nothing to print, nothing said
    return PrintListReport(querySpec(false), &rows, mode, pdfPath);
}

void DocStoreScreen::BtnSETUPClick() {
    PrinterSetup(m_printer);
}
