// The tabs "조회" and "인쇄" of the reading entry: the readings of a period with their filters
// and sort, the total, the Excel list and the printed report.
#include "common/base/Company.h"
#include "common/output/PrinterSetup.h"
#include "common/base/GridModel.h"
#include "common/base/ShownList.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "metering/MeterWidgets.h"
#include "metering/ReadingEntry.h"
#include "platform/ExactSum.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Sound.h"
#include "common/base/TypingLimit.h"
#include "core/LikeFilter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
using Metering::named;
using Metering::toolButton;

namespace {

// The readings joined to their meter (and department): a reading without them is never listed.
QString listSelect(const Metering::Side& s) {
    // The text ends inside its WHERE clause, so listStatement can go straight on with " AND ...".
    // Its filters depend on the aliases given here: A for the readings, B for the meter master,
    // and C for TF_PART, which is joined only for a side with departments.
    return u"SELECT A.*, B."_s + s.name() + u", B.MTR_LOC"_s +
           (s.departments ? u", C.PART_NM"_s : QString()) + u" FROM "_s + s.readings + u" A, "_s + s.master +
           u" B"_s + (s.departments ? u", TF_PART C"_s : QString()) + u" WHERE A."_s + s.code() + u" = B."_s +
           s.code() + (s.departments ? u" AND A.PART_CD = C.PART_CD"_s : QString());
}

QString today() {
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

} // namespace

// The position in this list is also the grid column and the export column, so the three change and
// remark columns stay behind the side's own. The first text of an entry must be a field of the
// list statement, because showList finds the data by that name.
QList<EntryColumn> ReadingQueryColumns(const EntrySide& e) {
    return e.queryColumns + QList<EntryColumn>{{"CHN_DT", u"변경일시"_s, 180},
                                               {"CHN_ID", u"변경자ID"_s, 73},
                                               {"ETC_USE", u"비고"_s, 150}};
}

// Builds both tabs, and the object names differ by Q (query) or P (print). listStatement,
// fillNameLists, excelSpec and printList find the inputs again by exactly these names, so a
// changed name here has to change there too.
QWidget* ReadingEntry::buildListTab(bool print) {
    // Index into m_sortItem and m_sortType: 0 for the query tab, 1 for the print tab.
    const int tab = print ? 1 : 0;
    const QString title = m_s.what + u" "_s + m_s.amount + (print ? u" 등록인쇄 "_s : u" 등록조회"_s);
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    auto* titleLabel = named(new QLabel(title), print ? u"Panel13"_s : u"Panel11"_s);
    titleLabel->setStyleSheet(
        u"font-size: 24px; font-weight: bold; color: yellow; background: navy; padding: 4px"_s);
    bar->addWidget(titleLabel, 1);
    outer->addLayout(bar);

    // The cast gives both branches one pointer type; QGroupBox* and QFrame* have no common type
    // that ?: would choose by itself.
    QWidget* filters = print ? static_cast<QWidget*>(new QGroupBox(u"인쇄 조건 설정"_s)) : new QFrame;
    filters->setObjectName(print ? u"GroupBox1"_s : u"Panel8"_s);
    // A child widget does not paint its palette's Window colour by itself; without this the colour
    // set below would not show.
    filters->setAutoFillBackground(true);
    QPalette pal = filters->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    filters->setPalette(pal);
    if (print)
        filters->setToolTip(
            u" 코드나 유형을 입력하지않고 인쇄나 미리보기를 선택하면 전체자로가 인쇄됩니다."_s);
    auto* form = new QFormLayout(filters);
    const char* letter = print ? "P" : "Q";
    // Puts the tab's letter into a pattern: "ME_%1MT_DATE1" becomes "ME_QMT_DATE1" on the query
    // tab and "ME_PMT_DATE1" on the print tab.
    auto name = [letter](const char* pattern) {
        return QString::fromLatin1(pattern).arg(QString::fromLatin1(letter));
    };

    auto* dates = new QHBoxLayout;
    dates->addWidget(named(new MaskEdit(MaskEdit::Date), name("ME_%1MT_DATE1")));
    dates->addWidget(new QLabel(u"~"_s));
    dates->addWidget(named(new MaskEdit(MaskEdit::Date), name("ME_%1MT_DATE2")));
    form->addRow(m_s.dateCaption, dates);

    const QString findHint = u" 코드를  모를때 마우스 커셔를 위치하고 클릭하면 검색창이 화면에 표시됩니다."_s;
    auto* codeRow = new QHBoxLayout;
    // In names made by m_s.objectName the %1 belongs to the side, so the tab's letter is written
    // out in two patterns instead of going through name().
    auto* code = named(new QLineEdit, m_s.objectName(print ? "ED_P%1_CODE" : "ED_Q%1_CODE"));
    TypingLimit::set(code, 20);
    Look::typeUpperCase(code);
    // The lookup is told its tab as 1 (query) or 2 (print), one more than the index used for the
    // sort groups.
    auto* look = toolButton(m_s.objectName(print ? "SP_P%1_CODE" : "SP_Q%1_CODE"), u"…"_s, findHint,
                            [this, tab] { SP_CODEClick(tab + 1); });
    look->setMinimumSize(30, 30);
    codeRow->addWidget(code);
    codeRow->addWidget(look);
    // Holds the place of the chosen meter; on the query tab excelSpec copies its text into the
    // sheet.
    codeRow->addWidget(named(new QLabel, name("LB_%1MTR_LOC")), 1);
    form->addRow(m_s.codeCaption, codeRow);

    auto* names = named(new QComboBox, m_s.objectName(print ? "CB_P%1_NM" : "CB_Q%1_NM"));
    names->setEditable(true);
    // What is typed here is a filter. Without NoInsert, pressing Enter would add the typed text to
    // the list of meter names.
    names->setInsertPolicy(QComboBox::NoInsert);
    TypingLimit::set(names->lineEdit(), 40);
    Look::typeUpperCase(names->lineEdit());
    form->addRow(m_s.nameCaption, names);

    // The department widgets exist only for a side with departments. Code that looks them up must
    // test the same flag first, as findChild gives null on the other sides.
    if (m_s.departments) {
        auto* partRow = new QHBoxLayout;
        auto* part = named(new QLineEdit, name("ED_%1PART_CD"));
        TypingLimit::set(part, 20);
        Look::typeUpperCase(part);
        auto* partLook = toolButton(print ? u"AdvToolButton1"_s : u"Sp_QPART_CD"_s, u"…"_s, findHint,
                                    [this, tab] { SP_PART_CDClick(tab + 1); });
        partLook->setMinimumSize(30, 30);
        partRow->addWidget(part);
        partRow->addWidget(partLook);
        partRow->addWidget(named(new QLabel, name("LB_%1PART_NM")), 1);
        form->addRow(u"부서코드"_s, partRow);
    }

    // Same order as m_e.sorts, because listStatement uses the checked button's id as an index into
    // that list.
    QStringList sortItems;
    for (const EntrySort& s : m_e.sorts)
        sortItems << s.caption;
    // Receives the group box of each radioBox call in turn, so the first box must be added to the
    // form before the second call replaces the pointer.
    QGroupBox* box = nullptr;
    m_sortItem[tab] = Metering::radioBox(this, print ? u"RG_SORTPITEM"_s : u"Rg_SortItem"_s, u"정렬항목"_s, sortItems,
                               print ? int(sortItems.size()) : 1, &box);
    form->addRow(box);
    // The second choice, id 1, is the descending one; listStatement tests for that number.
    m_sortType[tab] = Metering::radioBox(this, print ? u"RG_SORTPTYPE"_s : u"Rg_SortType"_s, u"정렬방법"_s,
                               {u"오름차순"_s, u"내림차순"_s}, print ? 2 : 1, &box);
    form->addRow(box);

    if (print) {
        // The button strip under the conditions; the box stays centred on the tab.
        auto* strip = named(new QFrame, u"Panel12"_s);
        auto* row = new QHBoxLayout(strip);
        // Print and preview share one handler and therefore the same conditions and statement; the
        // flag merely selects the output mode.
        row->addWidget(toolButton(u"BtnPRINT"_s, u"인쇄"_s, u" 조건이 설정된 자료를 A4용지에 인쇄됩니다."_s,
                                  [this] { BtnPRINTClick(false); }));
        row->addWidget(toolButton(u"BtnPREVIEW"_s, u"미리보기"_s,
                                  u" 인쇄전 자료를 보면서 인쇄 하실수 있습니다."_s,
                                  [this] { BtnPRINTClick(true); }));
        row->addWidget(toolButton(u"BtnSETUP"_s, u"셋업"_s,
                                  u" 프린터를 인쇄 조건에 맞도록 셋업 하실수 있습니다."_s,
                                  [this] { BtnSETUPClick(); }));
        row->addWidget(toolButton(u"BtnCLOSE3"_s, u"종료"_s, u"작업을 종료하고 메인메뉴로 복귀합니다."_s,
                                  [this] { BtnCLOSE1Click(); }));
        form->addRow(strip);
        // The print tab is complete here. The Excel button, the total, the alignment group and the
        // grid below are created by the query tab's call alone.
        outer->addLayout(Metering::centred(filters), 1);
        return page;
    }

    // Created ahead of the confirm button but added to the bar after it; the order of the
    // addWidget calls decides the order on screen.
    m_excel =
        toolButton(u"BTN_Excel"_s, u"엑셀"_s, u" 엑셀 버튼을 선택하면 조회된 자료가 엑셀로 전환됩니다."_s,
                   [this] { BTN_ExcelClick(); });
    bar->addWidget(toolButton(u"btnOk"_s, u"확인"_s,
                              u" 조건을 입력하고  버튼을 누르면 선택된 자료가 화면에 표시됩니다."_s,
                              [this] { btnOkClick(); }));
    bar->addWidget(m_excel);
    bar->addWidget(toolButton(u"btnClose2"_s, u"종료"_s, u" 작업을 마치고 메인메뉴로 복귀합니다."_s,
                              [this] { BtnCLOSE1Click(); }));

    // "셀정열": each caption names the side its texts go to.
    auto* alignBox = new QGroupBox(u"셀정열 :"_s);
    auto* alignRow = new QHBoxLayout(alignBox);
    // The ids 0, 1 and 2 stand for left, centre and right and are handed to the list unchanged as
    // its alignment choice.
    m_align = new QButtonGroup(this);
    const char* const alignNames[3] = {"RB1_Left", "RB1_Center", "RB1_Right"};
    const QString alignTexts[3] = {u"왼쪽"_s, u"중앙"_s, u"오른쪽"_s};
    for (int i = 0; i < 3; ++i) {
        auto* r = named(new QRadioButton(alignTexts[i]), QString::fromLatin1(alignNames[i]));
        m_align->addButton(r, i);
        alignRow->addWidget(r);
    }
    m_align->button(1)->setChecked(true);
    // The grid does not exist yet at this point. The lambda reaches it through the member when a
    // button is clicked, by which time it has been created below.
    connect(m_align, &QButtonGroup::idClicked, this, [this](int id) { m_stringGrid->list()->setAlignmentChoice(id); });
    form->addRow(alignBox);
    m_total = named(new QLabel, u"ST_EPM_QTY_TOTAL"_s);
    form->addRow(m_total);

    // STRINGGRID_INIT1: the titles and widths, the rows below them empty.
    m_queryColumns = ReadingQueryColumns(m_e);
    // Both lists follow m_queryColumns, so grid column c is entry c there; showList and excelSpec
    // count on that.
    QStringList titles;
    QList<int> widths;
    for (const EntryColumn& c : m_queryColumns) {
        titles << c.title;
        widths << c.width;
    }
    m_stringGrid = NewShownList(u"StringGrid1"_s, m_queryRows, titles, widths, palette().color(QPalette::Button));
    // Together with SelectItems this lets the user mark a connected block of cells instead of
    // whole rows.
    m_stringGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_stringGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A list let go when the connection closed (a backup, a restore) leaves no total or export of
    // the rows it had: "확인" reads it again.
    connect(m_stringGrid->list(), &ShownListModel::released, this, [this] {
        m_total->clear();
        m_excel->setEnabled(false);
    });

    auto* body = new QHBoxLayout;
    body->addWidget(filters);
    // The stretch of 1 gives the spare width to the grid while the filters keep theirs.
    body->addWidget(m_stringGrid, 1);
    outer->addLayout(body, 1);
    return page;
}

// The names of the meters that have at least one listed reading, each once.
void ReadingEntry::fillNameLists() {
    // findChild sees only descendants of this widget, so both tabs must already be placed in it
    // when this runs.
    const QList<QComboBox*> combos{findChild<QComboBox*>(m_s.objectName("CB_Q%1_NM")),
                                   findChild<QComboBox*>(m_s.objectName("CB_P%1_NM"))};
    // EXISTS gives a meter once however many readings it has, where a join would repeat it. With
    // departments the inner query also asks for the TF_PART row, the same condition as in
    // listSelect, so a name whose readings the list would leave out is not offered.
    Metering::fillNameLists(
        u"SELECT B."_s + m_s.name() + u" FROM "_s + m_s.master + u" B WHERE EXISTS (SELECT 1 FROM "_s +
            m_s.readings + u" A"_s + (m_s.departments ? u", TF_PART C"_s : QString()) + u" WHERE A."_s +
            m_s.code() + u" = B."_s + m_s.code() +
            (m_s.departments ? u" AND A.PART_CD = C.PART_CD"_s : QString()) + u") ORDER BY B."_s + m_s.code(),
        combos);
}

// The list of the query (print false) or print tab's period, filters and sort; false after the
// date box when the period names no days.
bool ReadingEntry::listStatement(bool print, QString* sql, QVariantList* binds) {
    const char* letter = print ? "P" : "Q";
    auto name = [letter](const char* pattern) {
        return QString::fromLatin1(pattern).arg(QString::fromLatin1(letter));
    };
    auto* from = findChild<MaskEdit*>(name("ME_%1MT_DATE1"));
    auto* to = findChild<MaskEdit*>(name("ME_%1MT_DATE2"));
    // On this path sql and binds stay untouched. The focus goes to the first date whichever of the
    // two was refused.
    if (!from->date().isValid() || !to->date().isValid()) {
        Sound::beep();
        // The print tab builds its wording from the first two characters of the date caption: a
        // caption "검침일자" would give "검침 일자" after the side's name.
        Dialogs::show(Metering::badPeriodText(
            print ? m_s.what + u" "_s + m_s.dateCaption.left(2) + u" 일자"_s : m_s.dateCaption));
        from->setFocus();
        return false;
    }
    *sql = listSelect(m_s) + u" AND A.MT_DATE >= ? AND A.MT_DATE <= ?"_s;
    *binds = {from->date(), to->date()};
    // Adds a condition and its value together, so the question marks and binds keep the same
    // order: the two dates, then code, name and department. An empty filter adds nothing, because
    // LIKE '%%' would still drop rows whose column is null. A typed "12" becomes the pattern
    // "%12%".
    auto like = [&](const QString& value, const QString& column) {
        if (value.isEmpty())
            return;
        *sql += u" AND "_s + LikeCondition(column, u"%"_s + value + u"%"_s, binds);
    };
    like(text(m_s.objectName(print ? "ED_P%1_CODE" : "ED_Q%1_CODE")), u"A."_s + m_s.code());
    like(text(m_s.objectName(print ? "CB_P%1_NM" : "CB_Q%1_NM")), u"B."_s + m_s.name());
    if (m_s.departments)
        like(text(name("ED_%1PART_CD")), u"A.PART_CD"_s);
    const int tab = print ? 1 : 0;
    // checkedId() is -1 when no button is checked; the clamp turns that into 0, and with three
    // sorts an id of 5 into 2. The side must have at least one sort. The direction word follows
    // the whole order text, so where that text names several columns it governs the last one.
    const EntrySort& sort = m_e.sorts.at(qBound(0, m_sortItem[tab]->checkedId(), int(m_e.sorts.size()) - 1));
    *sql += u" ORDER BY "_s + QString::fromLatin1(print ? sort.printOrder : sort.queryOrder) +
            (m_sortType[tab]->checkedId() == 1 ? u" DESC"_s : u" ASC"_s);
    return true;
}

// "확인": one statement; the grid's rows, their total and "엑셀" follow what it found.
void ReadingEntry::btnOkClick() {
    // A refused period leaves the previous rows, total and Excel button as they were; a failing
    // statement is thrown as DbError with the database's message.
    QString sql;
    QVariantList binds;
    if (!listStatement(false, &sql, &binds))
        return;
    if (!OpenListModel(m_queryRows, sql, binds, {}))
        throw DbError(DM->lastError());
    showList();
    // Serves only as a test for whether there are rows, since a long list may still be reading at
    // this point.
    const int n = m_queryRows->rowCount();
    // The new total appears when the last row has been walked; until then the old one must not
    // stand beside the new rows.
    m_total->clear();
    if (n > 0) {
        // The amounts are totalled as the rows are read, the rest of a long list beside the window.
        const int amount = m_queryRows->record().indexOf(QString::fromLatin1(Metering::AmountColumn));
        // Shared by the two callbacks below. They can run after this function has returned, so a
        // local sum captured by reference would be gone.
        auto total = std::make_shared<ExactSum>();
        m_stringGrid->list()->walkRows(
            [this, total, amount](int r) { total->addWhole(m_queryRows->index(r, amount).data()); },
            [this, total] {
                m_total->setText(u"합계 "_s + m_s.amount + u" : "_s + total->format(u"#,##0"_s) + u" "_s +
                                 m_s.totalUnit);
            });
    }
    // A period without readings has nothing to export.
    m_excel->setEnabled(n > 0);
}

// The rows as the grid shows them: dates as "yyyy-mm-dd", quantities as "#,##0", each cell
// keeping the value it stands for, which the export writes; no rows leave the grid's rows in
// place, emptied.
void ReadingEntry::showList() {
    // Fields are found by name because A.* puts them in the table's order, not the grid's. Number
    // columns get "#,##0"; the rest have no format.
    const QSqlRecord rec = m_queryRows->record();
    QList<ShownColumn> columns;
    for (const EntryColumn& col : m_queryColumns)
        columns << ShownColumn{rec.indexOf(QString::fromLatin1(col.column)), col.number ? u"#,##0"_s : QString(), {}};
    ShownListModel* shown = m_stringGrid->list();
    shown->setColumns(columns);
    // The buttons report clicks only, so the choice already standing when a query runs is passed
    // on here.
    shown->setAlignmentChoice(m_align->checkedId());
}

// Describes the sheet from m_queryColumns and the side's sheet settings. The period, name and
// place are read from the inputs at the moment of the call and the total from its label, which is
// why BTN_ExcelClick settles the list first.
ListSpec ReadingEntry::excelSpec() const {
    const EntrySide::Sheet& sheet = m_e.sheet;
    ListSpec spec;
    spec.title =
        m_s.what + u" "_s + m_s.amount + u" 등록조회"_s + (sheet.listSuffix ? u" LIST"_s : QString());
    spec.grid = ListGrid::String;
    spec.landscape = true;
    spec.headerHeight = sheet.headerHeight;
    for (int c = 0; c < m_queryColumns.size(); ++c) {
        const EntryColumn& col = m_queryColumns.at(c);
        // The source column is c, the grid's column, because the export is given the grid's model
        // and not the query's. The grid width is divided by 8 without remainder: 180 gives 22 and
        // 73 gives 9. The closing 0 stays as sheetWidth unless the loop below finds a width.
        ListColumn out{col.title, c, col.width / 8, Qt::AlignLeft, {}, 0};
        if (col.number) {
            out.format = u"#,##0"_s;
            out.kind = CellKind::Number;
        }
        // The side's widths number the sheet columns from 1: an entry for column 3 applies at c =
        // 2. If a column is entered twice, the later width wins.
        for (const auto& [sheetColumn, width] : sheet.widths)
            if (sheetColumn == c + 1)
                out.sheetWidth = width;
        spec.columns << out;
    }
    const QString period = u"조회기간: "_s + text(u"ME_QMT_DATE1"_s) + u" ~ "_s + text(u"ME_QMT_DATE2"_s);
    spec.sheetTexts = {{2, 1, period, sheet.textSize},
                       {2, sheet.secondColumn, u"조회일자: "_s + today(), sheet.textSize},
                       {3, sheet.secondColumn, m_total->text(), sheet.textSize}};
    const QString name = text(m_s.objectName("CB_Q%1_NM"));
    // With departments both texts are written even when nothing was chosen, leaving empty brackets
    // behind the caption. Without departments there is one text or none.
    if (m_s.departments) {
        spec.sheetTexts << ListSheetText{3, 1, m_s.nameCaption + u"("_s + name + u")"_s, 14}
                        << ListSheetText{3, 4,
                                         u"부서명("_s + findChild<QLabel*>(u"LB_QPART_NM"_s)->text() + u")"_s,
                                         14};
    } else {
        // The place of the chosen code, else the typed name, else nothing.
        const QString place = findChild<QLabel*>(u"LB_QMTR_LOC"_s)->text();
        if (!place.trimmed().isEmpty())
            spec.sheetTexts << ListSheetText{3, 1, m_s.placeCaption + u"("_s + place + u")"_s, 14};
        else if (!name.isEmpty())
            spec.sheetTexts << ListSheetText{3, 1, m_s.nameCaption + u"("_s + name + u")"_s, 14};
    }
    spec.sheetMargins = sheet.margins;
    spec.sheetZoom = sheet.zoom;
    return spec;
}

// If settle() gives false nothing is exported and the button stays enabled, so the user can press
// it again.
void ReadingEntry::BTN_ExcelClick() {
    // Pressed while the list still reads: its last rows and its total first, so that the sheet's
    // rows and total are of one moment.
    if (!m_stringGrid->list()->settle())
        return;
    ExportListToExcel(excelSpec(), m_stringGrid->model());
    m_excel->setEnabled(false); // until the next query that finds rows
}

// Runs its own statement from the print tab's conditions into m_printRows; the rows and total of
// the query tab are not affected. False means a refused period, a list that could not be opened,
// no rows, or a false from the side's print function.
bool ReadingEntry::printList(ListOutputMode mode, const QString& pdfPath) {
    QString sql;
    QVariantList binds;
    if (!listStatement(true, &sql, &binds))
        return false;
    if (!OpenListToWalk(m_printRows, sql, binds) || m_printRows->rowCount() == 0)
        return false; // nothing to print, silently
    // These lines go onto the report. The period is always among them; code, name and department
    // are added only when not blank, and the department appears by the name in its label, not by
    // its code.
    QStringList conditions{m_s.dateCaption + u": "_s + text(u"ME_PMT_DATE1"_s) + u"부터 "_s +
                           text(u"ME_PMT_DATE2"_s) + u" 까지"_s};
    const QString code = line(m_s.objectName("ED_P%1_CODE"))->text();
    if (!code.trimmed().isEmpty())
        conditions << m_s.codeCaption + u": "_s + code;
    const QString name = findChild<QComboBox*>(m_s.objectName("CB_P%1_NM"))->currentText();
    if (!name.trimmed().isEmpty())
        conditions << m_s.nameCaption + u": "_s + name;
    if (m_s.departments) {
        const QString department = findChild<QLabel*>(u"LB_PPART_NM"_s)->text();
        if (!department.trimmed().isEmpty())
            conditions << u"부서명: "_s + department;
    }
    return m_e.print(m_printRows, conditions, mode, pdfPath);
}

// The result of printList is not needed here: a refused period has already shown its box, and an
// empty list is meant to pass silently.
void ReadingEntry::BtnPRINTClick(bool preview) {
    printList(preview ? ListOutputMode::Preview : ListOutputMode::Print);
}

void ReadingEntry::BtnSETUPClick() {
    PrinterSetup(m_printer);
}

// ---- the report ---------------------------------------------------------------------------

Report::Document ReadingReport(const EntrySide& e, const QSqlQueryModel* rows, const QStringList& conditions,
                               const QString& company, const QDateTime& printedAt) {
    // Only describes the report. The query model is asked for its field positions here; the row
    // values are read later, when PrintReadingReport lays the document out. Company and print time
    // come in as arguments, so this function does not look them up itself.
    const Metering::Side& s = e.side;
    ListSpec spec;
    spec.title = s.what + u" "_s + s.amount + u" 현황"_s;
    spec.conditions = conditions;
    // The side's unit text is printed as the last of the condition lines.
    spec.conditions << s.unitText;
    spec.landscape = true;
    const QSqlRecord rec = rows->record();
    // A place gives a title, a field and a left edge in millimetres. A column's width is taken
    // from the next left edge, so the side's own columns must come in rising order and stay left
    // of 181.2.
    const QList<ReportPlace> places = e.report.columns + QList<ReportPlace>{{u"변경일시"_s, "CHN_DT", 181.2},
                                                                            {u"변경자ID"_s, "CHN_ID", 215.9},
                                                                            {u"비고"_s, "ETC_USE", 239.2}};
    // Needed just for the width of a landscape page: the last column has no right neighbour and
    // runs to that edge. The real document can be made only after the widths are known.
    Report::Document probe;
    probe.orientation = QPageLayout::Landscape;
    const double width = probe.contentWidth();
    int amountColumn = 0;
    for (int i = 0; i < places.size(); ++i) {
        const ReportPlace& p = places.at(i);
        // The change time starts at 181.2 and the next column at 215.9, which makes it 34.7 mm
        // wide. The first column is measured from 0 whatever its own left edge, so that the
        // columns fill the page from its margin.
        const double end = i + 1 < places.size() ? places.at(i + 1).left : width;
        const int column = rec.indexOf(QString::fromLatin1(p.column));
        // Remembers the field position of the amount for the sum below. qstrcmp compares the text;
        // == would compare the two pointers.
        if (qstrcmp(p.column, Metering::AmountColumn) == 0)
            amountColumn = column;
        // Widths in tenths of millimetres keep the columns where the form places them.
        spec.columns << ListColumn{p.title, column, int((end - (i == 0 ? 0 : p.left)) * 10), p.align, {}, 0};
    }
    Report::Document doc = ListReportDocument(spec, company, printedAt);
    // The page comes from the general list layout; just its summary band is emptied and drawn
    // anew, the other bands stay as they are.
    for (Report::Band& band : doc.bands) {
        if (band.kind != Report::BandKind::Summary)
            continue;
        // "전체합계" and the sum of the amounts under their column.
        band.items.clear();
        // The two rules at 0.5 and 7.5 frame the texts, which reach from 1.5 to 7 within the 8 mm
        // of the band.
        band.height = 8;
        band.line(QPointF(0, 0.5), QPointF(doc.contentWidth(), 0.5), 0.5);
        band.line(QPointF(0, 7.5), QPointF(doc.contentWidth(), 7.5), 0.5);
        band.label(QRectF(1.6, 1.5, 40, 5.5), u"전체합계"_s);
        band.label(QRectF(e.report.totalCaptionLeft, 1.5, 30, 5.5), s.amount + u"합계"_s);
        // totalRight is the right edge: a value of 150 gives a box from 110 to 150 with the figure
        // against its right side. The field is addressed by the amount's column number written as
        // text. Taken by reference so that the aggregate below is set on the band's own item and
        // not on a copy.
        Report::Item& sum =
            band.field(QRectF(e.report.totalRight - 40, 1.5, 40, 5.5), QString::number(amountColumn),
                       u"#,##0.00"_s, Qt::AlignRight | Qt::AlignVCenter);
        sum.aggregate = Report::Aggregate::Sum;
    }
    return doc;
}

bool PrintReadingReport(const EntrySide& e, const QSqlQueryModel* rows, const QStringList& conditions,
                        ListOutputMode mode, const QString& pdfPath) {
    // Tested before the document is built, so a null model is not dereferenced and an empty list
    // produces no output.
    if (!rows || rows->rowCount() == 0)
        return false;
    const Report::Document doc =
        ReadingReport(e, rows, conditions, CompanyName(), QDateTime::currentDateTime());
    // The row values are read through ModelSource during this layout, so the model must keep its
    // rows until then.
    return OutputReport(doc.layout(Report::ModelSource(rows)), mode, pdfPath);
}
