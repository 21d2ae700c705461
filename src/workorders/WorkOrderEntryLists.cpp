// The "조회" and "인쇄" tabs of the work-order entry screens: a period's orders with optional
// department, category and equipment filters, listed into a string grid with its Excel list or
// printed as the list report.
#include "common/base/GridModel.h"
#include "common/base/ShownList.h"
#include "common/output/PrinterSetup.h"
#include "common/base/InputText.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/LikeFilter.h"
#include "platform/Dialogs.h"
#include "workorders/WorkOrderEntry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

// Compares the trimmed state text of the rows, so padding from the database does not spoil a
// match. A state that is neither Pending nor Completed is counted by neither call. The count runs
// over rowCount(), so the model has to hold the whole result before the report is built.
int countState(const QSqlQueryModel* rows, const char* state) {
    const int column = columnOf(rows, "PROC_NM");
    int n = 0;
    for (int r = 0; r < rows->rowCount(); ++r)
        n += rows->index(r, column).data().toString().trimmed() == QString::fromUtf8(state);
    return n;
}

} // namespace

// Resolves each report column by name, because the statement puts the screen's shown columns first
// and their order need not be that of the report. The pending figure is counted and not derived
// from the other two: 10 rows with 6 "완료" and 3 "미처리" give 10, 6 and 3, the tenth having some
// other state.
ListSpec WorkOrderReport::spec(const QSqlQueryModel* rows, const QStringList& conditions) const {
    ListSpec s;
    s.title = title;
    s.conditions = conditions;
    s.landscape = true;
    for (const Column& c : columns)
        s.columns << ListColumn{columnTitle(c.column, word), columnOf(rows, c.column), c.chars, Qt::AlignLeft, {}, 0};
    // Builds one summary text, for example "접수건수 : 12 건" from the label and 12.
    const auto counted = [](const QString& label, int n) { return label + u" "_s + QString::number(n) + u" 건"_s; };
    s.summaryTexts = {u"전체합계"_s, counted(u"접수건수 :"_s, rows->rowCount()),
                      counted(u"처리건수 :"_s, countState(rows, Completed)),
                      counted(u"미처리건수 :"_s, countState(rows, Pending))};
    return s;
}

bool WorkOrderReport::print(const QSqlQueryModel* rows, const QStringList& conditions, ListOutputMode mode,
                            const QString& pdfPath) const {
    return PrintListReport(spec(rows, conditions), rows, mode, pdfPath);
}

// The query and print tabs: the period, the department, category and (reception) equipment
// filters and the sort; the query lists into a string grid, the print into the list report.
QWidget* WorkOrderEntry::buildFilterTab(bool print) {
    const QString& word = m_decl.word;
    // Index 0 is the query tab and 1 the print tab. listStatement reads m_sortItem and m_sortType
    // with the same numbering.
    const int tab = print ? 1 : 0;
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    auto* title = titlePanel(print ? "Panel6" : "Panel4", m_decl.title + (print ? u" 인쇄"_s : u" 조회"_s));
    keepRounded(title, print ? 10 : 20);
    bar->addWidget(title);
    bar->addStretch();
    outer->addLayout(bar);

    auto* filters = print ? static_cast<QWidget*>(new QGroupBox(u"인쇄 조건 설정"_s)) : new QWidget;
    filters->setObjectName(print ? u"GroupBox1"_s : u"Panel_Query"_s);
    if (print)
        keepRounded(filters, 20);
    auto* form = new QFormLayout(filters);
    // The two tabs give their controls different object names because listStatement finds them by
    // name from the whole screen. A name changed here must be changed there, and in excelSpec or
    // printList where they read it too.
    auto* from = named(new MaskEdit(MaskEdit::Date), print ? "ME_PACCP_DATE1" : "ME_QACCP_DATE1");
    auto* to = named(new MaskEdit(MaskEdit::Date), print ? "ME_PACCP_DATE2" : "ME_QACCP_DATE2");
    for (MaskEdit* d : {from, to})
        d->setMinimumWidth(100);
    filters->setMinimumWidth(330);
    auto* dates = new QHBoxLayout;
    dates->addWidget(from);
    dates->addWidget(new QLabel(u"~"_s));
    dates->addWidget(to);
    form->addRow(word + u"일자"_s, dates);
    auto* code = lineEdit(print ? "ED_PRPI_CODE" : "ED_QRPI_CODE", 30);
    auto* lookup = toolButton(print ? "SB_PRPI_CODE" : "SB_QRPI_CD", u"…"_s);
    lookup->setMinimumSize(30, 30);
    connect(lookup, &QToolButton::clicked, this, print ? &WorkOrderEntry::SB_PRPI_CODEClick : &WorkOrderEntry::SB_QRPI_CDClick);
    auto* name = named(new QLabel, print ? "St_PRPI_NM" : "ST_QRPI_NM");
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code);
    codeRow->addWidget(lookup);
    codeRow->addWidget(name, 1);
    form->addRow(word + u"코드"_s, codeRow);
    form->addRow(word + u"구분"_s, comboBox(print ? "CB_PACCP_NM" : "CB_QACCP_NM", 20, m_decl.categories));
    // This combo box exists only on screens whose declaration has equipment, so code that reads it
    // has to test the same flag, as listStatement and printList do.
    if (m_decl.equipment)
        form->addRow(u"장비코드"_s, comboBox(print ? "CB_PFEQ_CODE" : "CB_QFEQ_CODE", 20));
    // The captions are taken from sortItems in its order, which makes a radio button's id the
    // index of its sort entry. listStatement relies on that to turn the checked id back into
    // columns.
    QStringList sortCaptions;
    for (const auto& s : sortItems())
        sortCaptions << s.first;
    QGroupBox* box = nullptr;
    m_sortItem[tab] = radioBox(this, print ? "RG_SORTITEM1" : "RG_SORTITEM", u"정렬항목"_s, sortCaptions, print ? 2 : 1, &box);
    form->addRow(box);
    m_sortType[tab] = radioBox(this, print ? "RG_SORTTYPE1" : "RG_SORTTYPE", u"정렬방법"_s,
                               {u"오름차순"_s, u"내림차순"_s}, print ? 2 : 1, &box);
    form->addRow(box);

    // The print tab ends inside this block. What follows is made for the query tab alone, so
    // m_excel, m_align, m_queryCount and m_stringGrid are set once and not overwritten by the
    // second tab.
    if (print) {
        auto* buttons = printButtons(this, [this](bool preview) { BtnPRINT1Click(preview); },
                                     [this] { BtnSETUP1Click(); }, [this] { BtnCLOSE1Click(); });
        form->addRow(buttons);
        // The conditions box stays centred in the tab.
        auto* centre = new QHBoxLayout;
        centre->addStretch();
        centre->addWidget(filters);
        centre->addStretch();
        outer->addStretch();
        outer->addLayout(centre);
        outer->addStretch();
        return page;
    }

    auto* ok = toolButton("btnOk", u"확인"_s);
    connect(ok, &QToolButton::clicked, this, &WorkOrderEntry::btnOkClick);
    m_excel = toolButton("Btn_Excel", u"엑셀"_s);
    // There is nothing to export before the first query. btnOkClick enables the button when rows
    // came back.
    m_excel->setEnabled(false);
    connect(m_excel, &QToolButton::clicked, this, &WorkOrderEntry::Btn_ExcelClick);
    auto* close = toolButton("BtnCLOSE2", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &WorkOrderEntry::BtnCLOSE1Click);
    for (QToolButton* b : {ok, m_excel, close})
        bar->addWidget(b);

    // "셀정열": the captions name the side opposite to where the text goes.
    auto* alignBox = new QGroupBox(u"셀정열:"_s);
    auto* alignRow = new QHBoxLayout(alignBox);
    m_align = new QButtonGroup(this);
    const char* const alignNames[3] = {"RB1_Left", "RB1_Center", "RB1_Right"};
    const QString alignTexts[3] = {u"오른쪽"_s, u"중앙"_s, u"왼쪽"_s};
    // The index is both the button id and the value handed to setAlignmentChoice, so the order
    // left, centre, right of the object names matters and must not follow the captions.
    for (int i = 0; i < 3; ++i) {
        auto* r = named(new QRadioButton(alignTexts[i]), alignNames[i]);
        m_align->addButton(r, i);
        alignRow->addWidget(r);
    }
    // Checking a button in code does not emit idClicked, so this starting choice reaches the list
    // only when btnOkClick passes checkedId().
    m_align->button(1)->setChecked(true);
    connect(m_align, &QButtonGroup::idClicked, this, [this](int id) { m_stringGrid->list()->setAlignmentChoice(id); });
    form->addRow(alignBox);
    m_queryCount = named(new QLabel, "Lb_JoKunSu");
    form->addRow(u"조회건수:"_s, m_queryCount);

    const QList<Shown>& columns = m_decl.columns;
    // The widths and m_dayList.titles run in the order of m_decl.columns, so entry i of each
    // belongs to the same grid column.
    QList<int> widths;
    for (const Shown& c : columns)
        widths << c.width;
    m_stringGrid = NewShownList(u"StringGrid1"_s, m_queryRows, m_dayList.titles, widths,
                                palette().color(QPalette::Button));

    auto* body = new QHBoxLayout;
    body->addWidget(filters, 1);
    body->addWidget(m_stringGrid, 3);
    outer->addLayout(body, 1);
    return page;
}

// Pairs a caption with the text placed after ORDER BY. The position is the radio button id: with
// equipment the entries are date 0, equipment 1, code 2, category 3; without it the code moves up
// to 1 and the category to 2. The second part goes into the statement unbound, so it must stay
// constant text with the alias A.
QList<QPair<QString, QString>> WorkOrderEntry::sortItems() const {
    const QString& word = m_decl.word;
    QList<QPair<QString, QString>> items{{word + u"일자"_s, u"A.ACCP_DATE, A.ACCP_SEQ"_s}};
    if (m_decl.equipment)
        items.append({u"장비코드"_s, u"A.FEQ_CODE"_s});
    items << QPair<QString, QString>{word + u"코드"_s, u"A.RPI_CODE"_s} << QPair<QString, QString>{word + u"구분"_s, u"A.ACCP_NM"_s};
    return items;
}

// Each tab opens the same lookup with its own slot, 1 here and 2 on the print tab, which keeps the
// two department filters apart.
void WorkOrderEntry::SB_QRPI_CDClick() { LookupDialog::open(u"TRPI_CODE_F"_s, m_decl.lookupSlots[1]); }

void WorkOrderEntry::SB_PRPI_CODEClick() { LookupDialog::open(u"TRPI_CODE_F"_s, m_decl.lookupSlots[2]); }

// Builds the statement and its values for either tab. The conditions are appended with AND because
// m_dayList.select already ends inside a WHERE clause. The placeholders are positional, so the
// order of the values must follow that of the text: start, end, then equipment, department and
// category as far as they are filled in. On false, neither output has been written.
bool WorkOrderEntry::listStatement(bool print, QString* sql, QVariantList* binds) {
    auto input = [this, print](const char* query, const char* printed) {
        return findChild<QWidget*>(QString::fromLatin1(print ? printed : query));
    };
    auto* from = qobject_cast<MaskEdit*>(input("ME_QACCP_DATE1", "ME_PACCP_DATE1"));
    auto* to = qobject_cast<MaskEdit*>(input("ME_QACCP_DATE2", "ME_PACCP_DATE2"));
    const QDate start = from->date();
    const QDate end = to->date();
    // Only dates that are no day are refused. A start later than the end passes, and the two
    // conditions then match no row.
    if (!start.isValid() || !end.isValid()) {
        // The print tab keeps the reception's words.
        QApplication::beep();
        Dialogs::message(u"작업"_s + (print ? u"접수"_s : m_decl.word) +
                             u" 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s,
                         u"알림"_s, Dialogs::Icon::Information);
        from->setFocus();
        return false;
    }
    *sql = m_dayList.select + u" AND A.ACCP_DATE >= ? AND A.ACCP_DATE <= ?"_s;
    *binds = {start, end};
    // The equipment code matches as typed; the department and category anywhere in the value.
    const QString equipment = m_decl.equipment ? InputText::of(input("CB_QFEQ_CODE", "CB_PFEQ_CODE")) : QString();
    // An empty filter adds no condition at all. A department typed as 12 becomes the pattern %12%,
    // which also finds codes such as A120.
    const QString department = InputText::of(input("ED_QRPI_CODE", "ED_PRPI_CODE"));
    const QString category = InputText::of(input("CB_QACCP_NM", "CB_PACCP_NM"));
    if (!equipment.isEmpty()) {
        *sql += u" AND "_s + LikeCondition(u"A.FEQ_CODE"_s, equipment, binds);
    }
    if (!department.isEmpty()) {
        *sql += u" AND "_s + LikeCondition(u"A.RPI_CODE"_s, u"%"_s + department + u"%"_s, binds);
    }
    if (!category.isEmpty()) {
        *sql += u" AND "_s + LikeCondition(u"A.ACCP_NM"_s, u"%"_s + category + u"%"_s, binds);
    }
    // The direction applies to the last sort key: by date, the days stay in order and the
    // numbers within a day follow the choice.
    const int tab = print ? 1 : 0;
    const QList<QPair<QString, QString>> sort = sortItems();
    // checkedId() is -1 when no button is checked; the bound turns that into 0, the date order.
    // With four entries the highest index is 3.
    const int item = qBound(0, m_sortItem[tab]->checkedId(), int(sort.size()) - 1);
    *sql += u" ORDER BY "_s + sort.at(item).second + (m_sortType[tab]->checkedId() == 1 ? u" DESC"_s : u" ASC"_s);
    return true;
}

void WorkOrderEntry::btnOkClick() {
    QString sql;
    QVariantList binds;
    if (!listStatement(false, &sql, &binds))
        return;
    if (!OpenListModel(m_queryRows, sql, binds, m_dayList.titles))
        return; // the grid stays emptied, the count as it was
    // The count is written only after the query succeeded, and excelSpec later copies this label
    // into the sheet.
    m_queryCount->setText(Look::CountText(m_queryRows->rowCount()));
    // The positions are looked up after the model is opened, since columnOf reads the record of
    // the current result.
    QList<ShownColumn> columns;
    for (const Shown& c : m_decl.columns)
        columns << ShownColumn{columnOf(m_queryRows, c.column), {}, {}};
    ShownListModel* shown = m_stringGrid->list();
    shown->setColumns(columns);
    shown->setAlignmentChoice(m_align->checkedId());
    // No rows: the grid keeps its rows, emptied, and there is nothing new to export.
    m_excel->setEnabled(m_queryRows->rowCount() > 0);
}

// Describes the sheet for the string grid's model. Its columns are numbered by display position,
// so c is used directly, while the printed report looks its columns up by name in the query
// result.
ListSpec WorkOrderEntry::excelSpec() const {
    ListSpec spec;
    spec.title = m_decl.title + u" 조회 LIST"_s;
    spec.grid = ListGrid::String;
    spec.mediumFrame = true;
    spec.landscape = true;
    const QList<Shown>& columns = m_decl.columns;
    for (int c = 0; c < columns.size(); ++c) {
        // The width stays 0 when the sheet page names none for this column; if it names the column
        // twice, the last entry counts.
        double width = 0;
        for (const auto& w : m_decl.sheetPage.widths)
            if (w.first == c)
                width = w.second;
        // The character count comes from the pixel width by whole division: 100 pixels give 12.
        spec.columns << ListColumn{m_dayList.titles.at(c), c, columns.at(c).width / 8, Qt::AlignLeft, {}, width};
    }
    // The texts are read from the controls at the moment of export, while the count is the one
    // left by the last successful query.
    for (const WorkOrderEntryDecl::SheetCell& cell : m_decl.sheetCells) {
        QString shown;
        switch (cell.shows) {
        case WorkOrderEntryDecl::Cell::Period:
            shown = text("ME_QACCP_DATE1") + u" ~ "_s + text("ME_QACCP_DATE2");
            break;
        case WorkOrderEntryDecl::Cell::Equipment:
            shown = text("CB_QFEQ_CODE");
            break;
        case WorkOrderEntryDecl::Cell::Today:
            shown = today();
            break;
        case WorkOrderEntryDecl::Cell::Department:
            shown = findChild<QLabel*>(u"ST_QRPI_NM"_s)->text();
            break;
        case WorkOrderEntryDecl::Cell::Category:
            shown = text("CB_QACCP_NM");
            break;
        case WorkOrderEntryDecl::Cell::Count:
            shown = m_queryCount->text();
            break;
        }
        spec.sheetTexts << ListSheetText{cell.row, cell.col, cell.before + shown + cell.after, 14};
    }
    spec.sheetMargins = m_decl.sheetPage.margins;
    spec.sheetZoom = m_decl.sheetPage.zoom;
    return spec;
}

void WorkOrderEntry::Btn_ExcelClick() {
    ExportListToExcel(excelSpec(), m_stringGrid->model());
    m_excel->setEnabled(false); // until the next query with rows
}

// Returns false alike for a wrong date, a refused query and an empty result, and prints nothing in
// those cases. Otherwise the result is that of the report.
bool WorkOrderEntry::printList(ListOutputMode mode, const QString& pdfPath) {
    QString sql;
    QVariantList binds;
    if (!listStatement(true, &sql, &binds))
        return false;
    // The day list shows the printed selection; a row of another day is not loaded from it.
    if (!OpenListModel(m_rows, sql, binds, m_dayList.titles) || m_rows->rowCount() == 0)
        return false;
    const QString& word = m_decl.word;
    QStringList conditions;
    if (m_decl.equipment && !text("CB_PFEQ_CODE").isEmpty())
        conditions << u"장비코드: "_s + text("CB_PFEQ_CODE");
    conditions << m_decl.report->dateLabel + text("ME_PACCP_DATE1") + u"부터 "_s + text("ME_PACCP_DATE2") + u" 까지"_s;
    // This condition follows the name label and not the code, so a code typed while the label is
    // empty narrows the rows without adding a line to the heading.
    const QString department = findChild<QLabel*>(u"St_PRPI_NM"_s)->text();
    if (!department.isEmpty())
        conditions << word + u"부서: "_s + department;
    if (!text("CB_PACCP_NM").isEmpty())
        conditions << word + u"구분: "_s + text("CB_PACCP_NM");
    return m_decl.report->print(m_rows, conditions, mode, pdfPath);
}

// The result is dropped here: when the selection has no rows, the click ends without a printout or
// a message from this method.
void WorkOrderEntry::BtnPRINT1Click(bool preview) {
    printList(preview ? ListOutputMode::Preview : ListOutputMode::Print);
}

void WorkOrderEntry::BtnSETUP1Click() {
    PrinterSetup(m_printer);
}
