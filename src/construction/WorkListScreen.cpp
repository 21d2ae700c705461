/*
 * Extends the common registration screen for lists of construction works with a contractor filter
 * on the query and print tabs, a money total of the listed rows and subtotals in the printed list.
 * A WorkListDecl supplies what differs between such lists, such as column counts, captions and
 * titles. For a query, queryScope empties the total, queryFilter adds the contractor, queryCount
 * asks for the sum along with the count, and queryOpened writes it. Index 0 for the query tab and
 * 1 for the print tab runs through filter names, name labels and lookup slots. listSpec builds the
 * Excel and paper output from the same labels and edits.
 */
#include "construction/WorkListScreen.h"
#include "common/base/ListModel.h"
#include "common/registration/LookupDialog.h"
#include "construction/Works.h"
#include "core/DM.h"
#include "core/LikeFilter.h"
#include "core/SqlRoutines.h"
#include "common/base/TypingLimit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The contractor filter of the query (0) and print (1) tab.
struct ContractorFilter {
    const char* edit;
    const char* button;
    const char* label;
};
// addContractorFilter gives the widgets these object names, and afterChange and contractorFilter
// find the edits again through the same entries.
const ContractorFilter Contractors[2] = {{"ED_QCUST_CD", "Sp_QCUST_CD", "LB_QCUST_NM"},
                                         {"ED_PCUST_CD", "Sp_PCUST_CD", "LB_PCUST_NM"}};

QToolButton* lookupButton(const char* name) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(u"…"_s);
    b->setMinimumSize(24, 24);
    return b;
}

QLabel* nameLabel(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(120);
    return l;
}

// Columns past the first n stay out of sight, also after the list is opened again.
void showFirstColumns(QTableView* grid, int n) {
    if (!grid || n <= 0)
        return;
    auto hide = [grid, n] {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            grid->setColumnHidden(c, c >= n);
    };
    hide();
    // Tied to the model the grid has now, so one set later would not be followed. Naming the grid
    // as context ends the connection when the grid goes.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, hide);
}

} // namespace

WorkListScreen::WorkListScreen(const WorkListDecl& decl, QWidget* parent)
    : RegistrationScreen(decl.reg, parent), m_work(decl) {
    addContractorFilter(0);
    addContractorFilter(1);

    m_total = nameLabel(m_work.totalLabel);
    m_total->setStyleSheet(u"color: yellow; font-weight: bold"_s);
    QHBoxLayout* bar = barRow(1);
    // Counts back over the bar's last four items: with six in the bar the total goes in at index
    // 2. Adding a button behind it changes the 4.
    bar->insertWidget(bar->count() - 4, m_total); // before the stretch and the buttons

    // The print tab starts sorted by contractor; choosing a sort item offers the subtotals.
    m_group = new QCheckBox(u"정렬항목 업체별 합계 삽입"_s);
    m_group->setObjectName(u"CK_GROUP"_s);
    m_group->hide();
    filterForm(1)->insertRow(filterForm(1)->rowCount() - 1, m_group);
    if (auto* items = findChild<QGroupBox*>(u"RG_SORTPITEM"_s)) {
        const QList<QAbstractButton*> radios = items->findChildren<QAbstractButton*>();
        // setChecked does not emit clicked, so this starting choice leaves m_group unchecked; a
        // click on a sort item is what checks it.
        if (radios.size() > 1)
            radios.at(1)->setChecked(true);
        for (QAbstractButton* r : radios)
            connect(r, &QAbstractButton::clicked, this, &WorkListScreen::RG_SORTPITEMClick);
    }
    showFirstColumns(registerGrid(), m_work.registerColumns);
    showFirstColumns(queryGrid(), m_work.queryColumns);
    Look::applyInputHabits(this);
}

void WorkListScreen::addContractorFilter(int which) {
    const ContractorFilter& f = Contractors[which];
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(f.edit));
    TypingLimit::set(e, columnWidth(u"CUST_CD"_s) > 0 ? columnWidth(u"CUST_CD"_s) : 20);
    Look::typeUpperCase(e);
    QToolButton* b = lookupButton(f.button);
    connect(b, &QToolButton::clicked, this, which == 0 ? &WorkListScreen::Sp_QCUST_CDClick : &WorkListScreen::Sp_PCUST_CDClick);
    m_custNames[which] = nameLabel(f.label);
    m_custNames[which]->setMinimumWidth(60);
    auto* row = new QHBoxLayout;
    row->addWidget(e, 1);
    row->addWidget(b);
    row->addWidget(m_custNames[which], 1);
    filterForm(which)->insertRow(1, u"거래처#"_s, row);
    // textChanged also fires for text set by code, such as the contractor that afterChange fills
    // in from a work, so EditChange runs then too.
    connect(e, &QLineEdit::textChanged, this, [this, e] { EditChange(e); });
}

QLabel* WorkListScreen::addNameLabel(int field, const char* name) {
    QLabel* l = nameLabel(name);
    l->setMinimumWidth(60);
    fieldRow(field)->setStretch(0, 1);
    fieldRow(field)->addWidget(l, 1);
    return l;
}

void WorkListScreen::addLookupButton(int field, const char* name, const QString& dialogClass, int slot) {
    QToolButton* b = lookupButton(name);
    connect(b, &QToolButton::clicked, this, [dialogClass, slot] { LookupDialog::open(dialogClass, slot); });
    fieldRow(field)->addWidget(b);
}

void WorkListScreen::Sp_QCUST_CDClick() { LookupDialog::open(u"TCUST_CD_F"_s, m_work.contractorSlots[0]); }
void WorkListScreen::Sp_PCUST_CDClick() { LookupDialog::open(u"TCUST_CD_F"_s, m_work.contractorSlots[1]); }

void WorkListScreen::RG_SORTPITEMClick() {
    m_group->setEnabled(true);
    m_group->setChecked(true);
}

QString WorkListScreen::contractorName(const QString& code) {
    if (code.trimmed().isEmpty())
        return {};
    return LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, code.trimmed()}}, u"CUST_NM"_s);
}

void WorkListScreen::ClearInputs() {
    RegistrationScreen::ClearInputs();
    // Goes by the LB_ prefix, so captions without such a name keep their text; a new label for
    // looked-up text needs the prefix to be emptied here.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(u"LB_"_s))
            l->clear();
}

void WorkListScreen::afterChange(QLineEdit* e) {
    const QString name = e->objectName();
    const Reg::FilterPair* pairs[2] = {&decl().query, &decl().print};
    for (int which = 0; which < 2; ++which) {
        if (name == QLatin1String(Contractors[which].edit)) {
            m_custNames[which]->setText(contractorName(e->text()));
        } else if (name == QLatin1String(pairs[which]->codeEdit)) {
            // A work's code fills its contractor and its name beside it.
            const Works::Work w = Works::find(e->text());
            // The tabs stay apart: a work code in one fills only that tab's contractor and name,
            // replacing what was typed there.
            edit(Contractors[which].edit)->setText(w.custCd);
            edit(pairs[which]->nameEdit)->setText(w.name);
        }
    }
}

// The total restarts with every "확인", also when the table turns out empty.
void WorkListScreen::queryScope(QStringList&, QVariantList&) const { m_total->clear(); }

// The contractor filter of a tab matches as the code and name filters do.
void WorkListScreen::contractorFilter(int which, QStringList& where, QVariantList& binds) const {
    // An empty edit adds neither condition nor bind. Otherwise C01 becomes %C01% and matches
    // anywhere in the code.
    const QString cust = edit(Contractors[which].edit)->text().trimmed();
    if (!cust.isEmpty()) {
        where << LikeCondition(decl().listAlias + u".CUST_CD"_s, u"%"_s + cust + u"%"_s, &binds);
    }
}

void WorkListScreen::queryFilter(QStringList& where, QVariantList& binds) const {
    RegistrationScreen::queryFilter(where, binds);
    contractorFilter(0, where, binds);
}

void WorkListScreen::printFilter(QStringList& where, QVariantList& binds) const {
    RegistrationScreen::printFilter(where, binds);
    contractorFilter(1, where, binds);
}

// The total of the listed rows, added up by the database over the same conditions, so a long
// list is not read whole for it: with the list's count, in the snapshot its rows are read in, or
// (a list of one page) alone.
QString WorkListScreen::totalSelect(const QString& columns, const QStringList& where) const {
    // totalFrom, when given, replaces the list's own FROM and has to offer the same alias, since
    // the contractor condition is written with it. Without conditions the WHERE is left out.
    return u"SELECT "_s + columns + u" FROM "_s + (m_work.totalFrom.isEmpty() ? listFrom() : m_work.totalFrom) +
           (where.isEmpty() ? QString() : u" WHERE "_s + where.join(u" AND "_s));
}

QString WorkListScreen::queryCount(const QStringList& where, int* totals) const {
    *totals = 1;
    // One sum follows the count; the 1 set above announces it, and queryOpened takes the list's
    // totals only at that size.
    return totalSelect(u"COUNT(*), "_s + m_work.totalSql, where);
}

void WorkListScreen::queryOpened(const QStringList& where, const QVariantList& binds) {
    qint64 sum = 0;
    const auto* list = qobject_cast<const ListModel*>(queryList());
    // The sum that came with the count is used when there is one; otherwise it is asked for here
    // with the same conditions and binds. A sum over no rows is NULL, which toLongLong turns into
    // 0. A refused statement throws before the label is written, so it stays as queryScope cleared
    // it.
    if (list && list->totals().size() == 1) {
        sum = list->totals().front();
    } else {
        QSqlQuery q = DM->newQuery();
        if (!DM->OpenQuery(q, totalSelect(m_work.totalSql, where), binds))
            throw DbError(DM->lastError());
        sum = q.next() ? q.value(0).toLongLong() : 0;
    }
    m_total->setText(m_work.totalCaption + Works::groupedWhole(sum) + u"원"_s);
}

void WorkListScreen::fillNameLists() {
    const QStringList names = Works::names();
    for (const Reg::FilterPair* p : {&decl().query, &decl().print}) {
        auto* combo = findChild<QComboBox*>(QString::fromLatin1(p->nameEdit));
        if (!combo)
            continue;
        // Refilling would lose the user's text: clear empties it and addItems selects the first
        // name. So it is kept here and put back last, because setCurrentIndex(-1) empties the edit
        // as well.
        const QString typed = combo->currentText();
        combo->clear();
        combo->addItems(names);
        combo->setCurrentIndex(-1);
        combo->setEditText(typed);
    }
}

void WorkListScreen::showEvent(QShowEvent* e) {
    RegistrationScreen::showEvent(e);
    fillNameLists();
}

// The position among the radios indexes m_work.groupColumns in listSpec, so that array needs an
// entry for every sort item. Without the box, or with nothing checked, the result is 0.
int WorkListScreen::printSortItem() const {
    const auto* items = findChild<QGroupBox*>(u"RG_SORTPITEM"_s);
    const QList<QAbstractButton*> radios = items ? items->findChildren<QAbstractButton*>() : QList<QAbstractButton*>();
    for (int i = 0; i < radios.size(); ++i)
        if (radios.at(i)->isChecked())
            return i;
    return 0;
}

ListSpec WorkListScreen::listSpec(bool excel) const {
    ListSpec spec = RegistrationScreen::listSpec(excel);
    if (excel) {
        const QString name = edit(decl().query.nameEdit)->text();
        // Without a work name the sheet is titled 전체, otherwise by the name; the contractor goes
        // on the condition line below.
        spec.sheetTitle = (name.isEmpty() ? u" 전체"_s : name) + m_work.sheetTitle;
        spec.sheetCondition = u"거래처명("_s + m_custNames[0]->text() + u")"_s;
        spec.sheetConditionSize = m_work.sheetConditionSize;
        spec.sheetTexts << ListSheetText{3, m_work.sheetTotalColumn, m_total->text(), m_work.sheetConditionSize};
        // The listed columns, each as the field's own text.
        spec.columns = spec.columns.mid(0, m_work.queryColumns);
        for (ListColumn& c : spec.columns)
            c.format.clear();
        spec.landscape = true;
        return spec;
    }
    const QString contractor = m_custNames[1]->text();
    spec.title = (contractor.isEmpty() ? u"전체 "_s : QString()) + m_work.reportTitle;
    // The base's conditions are dropped and written anew, with the contractor's name between the
    // work's code and name. given and labels run in parallel, so an entry added to one needs its
    // partner in the other; blank ones print no line.
    spec.conditions.clear();
    const QString given[3] = {edit(decl().print.codeEdit)->text(), contractor, edit(decl().print.nameEdit)->text()};
    const QString labels[3] = {decl().print.codeLabel, m_work.contractorCondition, decl().print.nameLabel};
    for (int i = 0; i < 3; ++i)
        if (!given[i].trimmed().isEmpty())
            spec.conditions << labels[i] + given[i];
    spec.totals = m_work.totals;
    spec.groupColumn = m_work.groupColumns[printSortItem()];
    spec.groupFooter = m_group->isChecked();
    spec.groupTitle = u"업체별합계"_s;
    spec.summaryTitle = u"전체합계"_s;
    spec.landscape = true;
    return spec;
}
