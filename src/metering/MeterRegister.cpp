/*
 * Runs the register screen of meter points or equipment on top of RegistrationScreen, driven by
 * one RegisterSide. MeterRegisterDecl turns the side into the base's declaration, and the
 * constructor then adds the name lists and, where the side has departments, the department inputs.
 * registerColumns fixes the list's column order; the grids, the printed report and the Excel sheet
 * find their columns in it by name. Tabs are numbered 0 for input, 1 for query and 2 for print
 * throughout, and the filter methods read the widgets of the tab they are given.
 */
#include "metering/MeterRegister.h"
#include "common/base/GridModel.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "metering/MeterWidgets.h"
#include "platform/Dialogs.h"
#include "common/base/TypingLimit.h"
#include "core/LikeFilter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using Metering::Latin;

namespace {

// A list column: its column in the register's list and how a grid shows it.
struct Shown {
    // The key by which the grids and reports find a column, so it must be spelled alike in both
    // column lists.
    QString column;
    QString title;
    // The grid's width; the reports and declarations divide it by 8 or 10 for their own units.
    int width;
};

// The list's columns in the register grid's order; a department's code closes the list (the
// query grid shows it, the register grid its name).
QList<Shown> registerColumns(const RegisterSide& r) {
    const Metering::Side& s = r.side;
    // The position here is the column's logical index in the grids and its index in the reports.
    // With departments the order is code, name, place, department name, change time, changer,
    // remark, department code, numbered 0 to 7; without them it runs from 0 to 5.
    QList<Shown> out{
        {s.code(), s.codeCaption, 100}, {s.name(), r.nameTitle, 120}, {u"MTR_LOC"_s, s.placeCaption, 180}};
    if (s.departments)
        out << Shown{u"PART_NM"_s, u"부서명"_s, 150};
    out << Shown{u"CHN_DT"_s, u"변경일시"_s, 180} << Shown{u"CHN_ID"_s, u"변경자ID"_s, 100}
        << Shown{u"ETC_USE"_s, u"비고"_s, 150};
    if (s.departments)
        out << Shown{u"PART_CD"_s, u"부서코드"_s, 100};
    return out;
}

QList<Shown> queryColumns(const RegisterSide& r) {
    const Metering::Side& s = r.side;
    // A second order over the same columns. Each entry must also stand in registerColumns under
    // the same condition, because arrangeGrids and listSpec use its index there without checking
    // for -1.
    QList<Shown> out{{s.code(), s.codeCaption, 100}, {s.name(), r.nameTitle, 120}};
    if (s.departments)
        out << Shown{u"PART_CD"_s, u"부서코드"_s, 100};
    out << Shown{u"MTR_LOC"_s, s.placeCaption, 250} << Shown{u"CHN_DT"_s, u"변경일시"_s, 180}
        << Shown{u"CHN_ID"_s, u"변경자ID"_s, 100} << Shown{u"ETC_USE"_s, u"비고"_s, r.queryRemarkWidth};
    return out;
}

int indexOf(const QList<Shown>& cols, const QString& column) {
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).column == column)
            return i;
    // Only the column hiding in arrangeGrids treats -1 as an answer; the other callers need the
    // column to be present.
    return -1;
}

QString trimmedText(const QLineEdit* e) {
    // A side without departments has no department edits, and a null edit counts as an empty
    // filter.
    return e ? e->text().trimmed() : QString();
}

const QString DepartmentCheck = u"부서코드 점검"_s;

} // namespace

RegistrationDecl MeterRegisterDecl(const RegisterSide& r) {
    const Metering::Side& s = r.side;
    RegistrationDecl d;
    d.caption = r.caption;
    d.table = s.master;
    d.tableLabel = r.tableLabel;
    // The inner join brings in the department's name and drops points whose code TF_PART lacks.
    // checkInputs keeps such codes from being registered.
    if (s.departments)
        d.listFrom =
            u"(SELECT A.*, B.PART_NM FROM "_s + s.master + u" A, TF_PART B WHERE A.PART_CD = B.PART_CD) L"_s;
    const int text = Reg::Upper | Reg::Korean;
    // The order matters: the constructor and addDepartment reach these fields by index, 0 for the
    // code, 1 for the name and 2 for the department.
    d.fields = {
        {Latin(s.objectName("ED_%1_CODE")), Latin(s.code()), s.codeCaption, 20, Reg::Upper, s.codeCaption},
        {Latin(s.objectName("ED_%1_NM")), Latin(s.name()), s.nameCaption, 40, text, s.nameCaption}};
    // Must stay third, since addDepartment puts the lookup button and the name label into field
    // row 2.
    if (s.departments)
        d.fields << Reg::Field{"ED_PART_CD", "PART_CD", u"부서코드"_s, 20, Reg::Upper, {}};
    d.fields << Reg::Field{"ED_MTR_LOC", "MTR_LOC", s.placeCaption, 40, text, {}}
             << Reg::Field{"ED_ETC_USE", "ETC_USE", u"비고"_s, 50, text, {}};
    for (int i = 0; i < 3; ++i)
        d.titles[i] = r.titles[i];
    d.tabCaptions[0] = u"입력"_s;
    // The last value is a whole-number division: a width of 180 gives 22.
    for (const Shown& c : registerColumns(r))
        d.grid << Reg::GridColumn{c.title, Latin(c.column), c.width, c.width / 8};
    d.query = {
        Latin(s.objectName("ED_Q%1_CODE")), "", Latin(s.objectName("SP_Q%1_CODE")), r.callerSlots[1], {}, {}};
    d.print = {Latin(s.objectName("ED_P%1_CODE")), "", Latin(s.objectName("SP_P%1_CODE")), r.callerSlots[2],
               s.codeCaption + u" : "_s,           {}};
    d.printLike = r.printLike;
    d.sort = {{s.codeCaption, Latin(s.code())}, {s.nameCaption, Latin(s.name())}};
    if (s.departments)
        d.sort << Reg::SortField{u"부서코드"_s, "PART_CD"};
    d.lookupClass = s.lookupClass;
    d.listName = s.objectName("QR_%1_LOCA");
    d.queryName = s.objectName("QR_%1_LOCA1");
    d.names.save = "Btn_SAVE";
    d.names.close = "Btn_CLOSE1";
    d.names.ok = "BTN_OK";
    d.names.print = "BtnPRINT";
    d.names.preview = "BtnPREVIEW";
    d.proposeOnShow = false;
    d.excelOnce = true;
    d.givenConditionsOnly = true;
    d.queryRowToRegister = true;
    return d;
}

ListSpec MeterRegisterReport(const RegisterSide& r, const QStringList& conditions) {
    const Metering::Side& s = r.side;
    const QList<Shown> cols = registerColumns(r);
    ListSpec spec;
    spec.title = r.reportTitle;
    spec.conditions = conditions;
    const QList<QPair<QString, QString>> printed{{r.reportCodeTitle, s.code()},  {s.nameCaption, s.name()},
                                                 {s.placeCaption, u"MTR_LOC"_s}, {u"변경일시"_s, u"CHN_DT"_s},
                                                 {u"변경자ID"_s, u"CHN_ID"_s},   {u"비  고"_s, u"ETC_USE"_s}};
    // Columns are looked up by name because their index depends on the side: the change time is 4
    // with departments and 3 without. All six exist on both sides, so the index is not -1 here. A
    // width of 120 becomes 12.
    for (const auto& [title, column] : printed) {
        const int at = indexOf(cols, column);
        spec.columns << ListColumn{title, at, cols.at(at).width / 10, Qt::AlignLeft, {}, 0};
    }
    return spec;
}

QList<CallerSlots::Slot> MeterRegisterCallers(const RegisterSide& r) {
    const QString screen = QString::fromLatin1(r.screenClass);
    // In tab order, to match callerSlots. A negative slot means that the tab has no lookup and
    // gets no row.
    const char* const edits[3] = {"ED_%1_CODE", "ED_Q%1_CODE", "ED_P%1_CODE"};
    QList<CallerSlots::Slot> out;
    for (int i = 0; i < 3; ++i)
        if (r.callerSlots[i] >= 0)
            out << CallerSlots::Slot{r.callerSlots[i], screen, r.side.objectName(edits[i]), {}};
    return out;
}

// The base is built from the parameter because m_side is not yet initialised at that point.
MeterRegister::MeterRegister(const RegisterSide& side)
    : RegistrationScreen(MeterRegisterDecl(side)), m_side(side) {
    const Metering::Side& s = m_side.side;
    // The code scheme, under the inputs.
    if (auto* form = qobject_cast<QFormLayout*>(registerPanel()->layout()))
        for (const QString& line : m_side.schemeLines)
            form->addRow(new QLabel(line));
    // A side with a negative first slot gets no lookup button beside the code.
    if (m_side.callerSlots[0] >= 0) {
        auto* look = new QToolButton;
        look->setObjectName(s.objectName("SP_%1_CODE"));
        look->setText(u"…"_s);
        look->setToolTip(u" 코드를  모를때 마우스 커셔를 위치하고 클릭하면 검색창이 화면에 표시됩니다."_s);
        connect(look, &QToolButton::clicked, this, &MeterRegister::SP_CODEClick);
        fieldRow(0)->addWidget(look);
    }
    // The name list comes before the department on each filter tab: it is inserted as form row 1
    // and the department as row 2, giving code, name, department.
    for (int tab = 0; tab < 3; ++tab) {
        if (tab > 0)
            addNameList(tab);
        if (s.departments)
            addDepartment(tab);
    }
    // Filter codes upper-case their letters as the register's code does.
    for (const char* name : {decl().query.codeEdit, decl().print.codeEdit})
        if (QLineEdit* e = edit(name))
            Look::typeUpperCase(e);
    // Called after the loop, when the inputs added there already exist.
    Look::applyInputHabits(this);
    fillNameLists();
    arrangeGrids();
    // Index 1 is the name field and 0 the code field, as declared in MeterRegisterDecl.
    edit(m_side.focusName ? 1 : 0)->setFocus();
}

// The name filter of the query (1) or print (2) tab: a combo box listing the registered names.
void MeterRegister::addNameList(int tab) {
    auto* names = new QComboBox;
    names->setObjectName(m_side.side.objectName(tab == 1 ? "CB_Q%1_NM" : "CB_P%1_NM"));
    // Editable so that part of a name can be typed; NoInsert keeps the typed text from being added
    // to the list.
    names->setEditable(true);
    names->setInsertPolicy(QComboBox::NoInsert);
    TypingLimit::set(names->lineEdit(), 40);
    Look::typeUpperCase(names->lineEdit());
    QWidget* panel = tab == 1 ? queryPanel() : printPanel();
    if (auto* form = qobject_cast<QFormLayout*>(panel->layout()))
        form->insertRow(1, m_side.side.nameCaption, names);
    // The array has no place for the input tab: query is 0 and print is 1.
    m_names[tab - 1] = names;
}

// The department code with its lookup button and name on each tab (energy side).
void MeterRegister::addDepartment(int tab) {
    static const char* const edits[3] = {"ED_PART_CD", "ED_QPART_CD", "ED_PPART_CD"};
    static const char* const buttons[3] = {"SP_PART_CD", "Sp_QPART_CD", "AdvToolButton1"};
    static const char* const names[3] = {"St_PART_NM", "ST_QPART_NM", "ST_PPART_NM"};
    // The input tab reuses the edit the base made from the field declaration; the other tabs get a
    // new one, which needs its own name, length limit and upper-casing.
    QLineEdit* code = tab == 0 ? edit("ED_PART_CD") : new QLineEdit;
    if (tab > 0) {
        code->setObjectName(QString::fromLatin1(edits[tab]));
        TypingLimit::set(code, 20);
        Look::typeUpperCase(code);
    }
    auto* look = new QToolButton;
    look->setObjectName(QString::fromLatin1(buttons[tab]));
    look->setText(u"…"_s);
    connect(look, &QToolButton::clicked, this, [this, tab] { DepartmentLookupClick(tab); });
    auto* name = new QLabel;
    name->setObjectName(QString::fromLatin1(names[tab]));
    // Looks the name up at each change of the text, so the label follows the code however it is
    // filled in. The reports print this label. With the label as context, the connection ends when
    // the label is destroyed.
    connect(code, &QLineEdit::textChanged, name, [name](const QString& text) {
        name->setText(LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, text.trimmed()}}, u"PART_NM"_s));
    });
    m_departments[tab] = code;
    m_departmentNames[tab] = name;
    if (tab == 0) {
        fieldRow(2)->addWidget(look);
        fieldRow(2)->addWidget(name, 1);
        // The input row already exists in the form, so no new row is added.
        return;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(code);
    row->addWidget(look);
    row->addWidget(name, 1);
    if (auto* form = qobject_cast<QFormLayout*>((tab == 1 ? queryPanel() : printPanel())->layout()))
        form->insertRow(2, u"부서코드"_s, row);
}

// The registered names, each once (letter case ignored), in the order the rows come.
void MeterRegister::fillNameLists() {
    const Metering::Side& s = m_side.side;
    // With departments the names come from the joined list, so a point whose department is unknown
    // is not offered.
    const QString from = decl().listFrom.isEmpty() ? s.master : decl().listFrom;
    Metering::fillNameLists(u"SELECT "_s + s.name() + u" FROM "_s + from, {m_names[0], m_names[1]});
}

// The register grid shows the list's columns but the department's code; the query grid puts
// that code after the name and leaves out the department's name.
void MeterRegister::arrangeGrids() {
    const QList<Shown> all = registerColumns(m_side);
    const QList<Shown> query = queryColumns(m_side);
    auto* entryGrid = findChild<QTableView*>(u"DBGrid1"_s);
    auto* queryGrid = findChild<QTableView*>(u"DBGrid2"_s);
    // Captures by value because it is called again by the signals below, long after this method's
    // local variables are gone.
    auto arrange = [all, query, entryGrid, queryGrid] {
        for (int c = 0; c < all.size(); ++c) {
            entryGrid->setColumnHidden(c, all.at(c).column == u"PART_CD"_s);
            // The department's name is the one column the query list lacks, so it is hidden here.
            queryGrid->setColumnHidden(c, indexOf(query, all.at(c).column) < 0);
        }
        QHeaderView* header = queryGrid->horizontalHeader();
        for (int v = 0; v < query.size(); ++v) {
            const int logical = indexOf(all, query.at(v).column);
            // Works from left to right, so positions before v are already settled. moveSection
            // takes visual positions, hence the conversion. With departments, the department code
            // moves from 7 to 2 and pushes the place to 3; the final logical order is 0, 1, 7, 2,
            // 4, 5, 6, with the hidden 3 last.
            header->moveSection(header->visualIndex(logical), v);
            queryGrid->setColumnWidth(logical, query.at(v).width);
        }
    };
    arrange();
    // The headers forget their arrangement whenever a list is opened again.
    connect(registerList(), &QAbstractItemModel::modelReset, this, arrange);
    // Each reset rearranges both grids. Repeating it changes nothing, because it starts from the
    // current visual positions.
    connect(queryList(), &QAbstractItemModel::modelReset, this, arrange);
}

void MeterRegister::SP_CODEClick() {
    LookupDialog::open(m_side.side.lookupClass, m_side.callerSlots[0]);
}

void MeterRegister::DepartmentLookupClick(int which) {
    // The index is the tab, so the chosen code goes to the slot of the tab whose button was
    // clicked.
    LookupDialog::open(u"TPART_CD_F"_s, RegisterDepartmentSlots[which]);
}

// The department of a meter point must be a department the lists can join to: a code that
// TF_PART lacks would store a point that no list of the screen shows.
bool MeterRegister::checkInputs() {
    // Must come first: the code below uses the department edit, which exists only on a side with
    // departments.
    if (!m_side.side.departments)
        return true;
    QLineEdit* code = m_departments[0];
    // Shows the message, returns the focus to the code and gives false, so a check can return its
    // result directly.
    auto refuse = [code](const QString& text) {
        Dialogs::message(text, DepartmentCheck, Dialogs::Icon::Information);
        code->setFocus();
        return false;
    };
    const QString department = code->text().trimmed();
    if (department.isEmpty())
        return refuse(u"부서코드를 지정후 작업하시요..."_s);
    // An empty code is refused in every mode, but the search in TF_PART is skipped when EditMode
    // is 3.
    if (EditMode != 3 && !RecordExists(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, department}}, u"PART_NM"_s))
        return refuse(u"등록되지 않은 부서코드입니다. 부서코드를 확인후 작업하시요..."_s);
    return true;
}

QString MeterRegister::nameFilter(int tab) const {
    // Valid for tabs 1 and 2 only; 0 would index before the array.
    const QComboBox* c = m_names[tab - 1];
    return c ? c->currentText().trimmed() : QString();
}

QString MeterRegister::departmentFilter(int tab) const {
    return trimmedText(m_departments[tab]);
}

QLabel* MeterRegister::departmentName(int tab) const {
    // Set only on a side with departments, which listSpec tests before using the label.
    return m_departmentNames[tab];
}

// The code (through the base), the name and the department of a filter tab.
void MeterRegister::filterPieces(int tab, bool like, QStringList& where, QVariantList& binds) const {
    // Code, name and department are added in this order. Each condition with a placeholder must
    // add its value at the same step, or later values would bind to the wrong condition.
    filterConditions(tab == 1 ? decl().query : decl().print, like, where, binds);
    const QString name = nameFilter(tab);
    if (!name.isEmpty()) {
        if (like) {
            where << LikeCondition(m_side.side.name(), u"%"_s + name + u"%"_s, &binds);
        } else {
            where << m_side.side.name() + u" = ?"_s;
            binds << name;
        }
    }
    const QString department = departmentFilter(tab);
    // The department matches by part even when like is false: "1" finds both "10" and "21".
    if (m_side.side.departments && !department.isEmpty()) {
        where << LikeCondition(u"PART_CD"_s, u"%"_s + department + u"%"_s, &binds);
    }
}

// "확인" lists nothing new while no point has a known department.
void MeterRegister::queryScope(QStringList& where, QVariantList& /*binds*/) const {
    if (m_side.side.departments)
        where << u"PART_CD IN (SELECT P.PART_CD FROM TF_PART P)"_s;
}

void MeterRegister::queryFilter(QStringList& where, QVariantList& binds) const {
    filterPieces(1, true, where, binds);
}

void MeterRegister::printFilter(QStringList& where, QVariantList& binds) const {
    // The side decides whether printing matches a name by part or exactly; the query tab matches
    // by part.
    filterPieces(2, m_side.printLike, where, binds);
}

ListSpec MeterRegister::listSpec(bool excel) const {
    const Metering::Side& s = m_side.side;
    if (!excel) {
        // The given conditions, as typed; the department by its name.
        QStringList conditions = RegistrationScreen::listSpec(false).conditions;
        // The base supplies its own conditions; the name and department are added here because
        // their inputs belong to this class. A filter of blanks alone adds no line.
        if (!nameFilter(2).isEmpty())
            conditions << s.nameCaption + u" : "_s + m_names[1]->currentText();
        if (s.departments && !departmentFilter(2).isEmpty())
            conditions << u"부서명 : "_s + departmentName(2)->text();
        return m_side.report(conditions);
    }
    // The query grid as it shows, with the filters of the name and the department above it.
    const QList<Shown> all = registerColumns(m_side);
    ListSpec spec;
    spec.title = m_side.titles[1] + (m_side.sheetListSuffix ? u" LIST"_s : QString());
    for (const Shown& c : queryColumns(m_side)) {
        // The index refers to the list's order, not to the order seen in the grid. The width is
        // divided as a whole number: 250 gives 31.
        ListColumn col{c.title, indexOf(all, c.column), c.width / 8, Qt::AlignLeft, {}, 0};
        for (const auto& [sheetColumn, width] : m_side.sheetWidths)
            if (sheetColumn == spec.columns.size() + 1)
                col.sheetWidth = width;
        spec.columns << col;
    }
    // Written even without a filter; the brackets are then empty.
    spec.sheetCondition =
        s.nameCaption + u"("_s + (m_names[0] ? m_names[0]->currentText() : QString()) + u")"_s;
    if (s.departments)
        spec.sheetTexts << ListSheetText{3, 3, u"부서명("_s + departmentName(1)->text() + u")"_s, 14};
    return spec;
}
