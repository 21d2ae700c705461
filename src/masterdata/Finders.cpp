/*
 * Runs a modal search window over one master table: it lists the whole table, narrows the list as
 * a name or code is typed, and gives the caller the selected rows. A search goes through openBase
 * and then openList, so the full table is read before the narrowed statement replaces it. openList
 * fills the QR_ALLT model, and arrangeColumns then shows the columns the Spec names. The caller's
 * public texts must be set before the dialog is shown, because showEvent and search read them. The
 * two concrete finders differ only in their Spec and object name.
 */
#include "masterdata/Finders.h"
#include "common/base/Look.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "platform/FetchAll.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Bands the finder's grid by the place a column has in it (the table's other fields are hidden).
class FinderBands : public Look::BandDelegate {
public:
    using Look::BandDelegate::BandDelegate;
    // The base class fills the option first, then the brush is replaced by one chosen from the
    // visual position. In the supplier finder CHIEF_NM is field 3 but stands at place 2, so it
    // gets band 2.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        Look::BandDelegate::initStyleOption(option, index);
        if (const auto* view = qobject_cast<const QTableView*>(option->widget))
            option->backgroundBrush = Look::band(view->horizontalHeader()->visualIndex(index.column()));
    }
};

QLabel* labelPanel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

// m_spec is kept as a reference, so the Spec must outlive the dialog; those passed below are
// static.
FinderDialog::FinderDialog(const Spec& spec, QWidget* parent) : QDialog(parent), m_spec(spec) {
    setWindowTitle(spec.designCaption);
    resize(640, 480);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setFixedHeight(80);
    Panel4 = labelPanel(u"찾을형명"_s, Panel1);
    Panel4->setObjectName(u"Panel4"_s);
    Panel3 = labelPanel(u"찾을코드"_s, Panel1);
    Panel3->setObjectName(u"Panel3"_s);
    ed_dsc = new QLineEdit(Panel1);
    ed_dsc->setObjectName(u"ed_dsc"_s);
    ed_code = new QLineEdit(Panel1);
    ed_code->setObjectName(u"ed_code"_s);
    ed_code->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferUppercase);
    Look::typeUpperCase(ed_dsc);
    Look::typeUpperCase(ed_code);
    bb_Ok = new QPushButton(u"검색"_s, Panel1);
    bb_Ok->setObjectName(u"bb_Ok"_s);
    bb_Close = new QPushButton(u"종료"_s, Panel1);
    bb_Close->setObjectName(u"bb_Close"_s);
    // Enter moves to the next control; it never presses a button.
    for (QPushButton* b : {bb_Ok, bb_Close})
        b->setAutoDefault(false);
    Lb_DnKunSu = new QLabel(Panel1);
    Lb_DnKunSu->setObjectName(u"Lb_DnKunSu"_s);

    auto* grid = new QGridLayout(Panel1);
    grid->addWidget(Panel4, 0, 0);
    grid->addWidget(ed_dsc, 0, 1);
    grid->addWidget(bb_Ok, 0, 2);
    grid->addWidget(Panel3, 1, 0);
    grid->addWidget(ed_code, 1, 1);
    grid->addWidget(bb_Close, 1, 2);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(u"등록건수:"_s, Panel1));
    count->addWidget(Lb_DnKunSu);
    grid->addLayout(count, 0, 3);
    grid->setColumnStretch(1, 1);

    QR_ALLT = new QSqlQueryModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(QR_ALLT);
    Look::setupGrid(DBGrid1);
    // These are positions in the schema's column list, while the model's columns come from SELECT
    // *. They match only while the database table has its columns in the schema's order. A table
    // the schema does not know leaves the list empty.
    QList<int> numbers;
    if (const TableDef* t = Schema::table(QLatin1String(m_spec.table)))
        for (int c = 0; c < t->columns.size(); ++c)
            if (t->columns.at(c).type == ColumnType::Numeric)
                numbers << c;
    DBGrid1->setItemDelegate(new FinderBands(numbers, DBGrid1));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    // A box that changes searches again and keeps the focus, so a code can be typed through.
    for (QLineEdit* e : {ed_dsc, ed_code})
        connect(e, &QLineEdit::textChanged, this, [this] { search(); });
    connect(bb_Ok, &QPushButton::clicked, this, &FinderDialog::bb_OkClick);
    connect(bb_Close, &QPushButton::clicked, this, &FinderDialog::bb_CloseClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &FinderDialog::DBGrid1DblClick);
    // A new query resets the model and later fetches insert rows, so the count has to follow both
    // signals.
    connect(QR_ALLT, &QAbstractItemModel::modelReset, this, &FinderDialog::updateCount);
    connect(QR_ALLT, &QAbstractItemModel::rowsInserted, this, &FinderDialog::updateCount);
    // The boxes are white when left, not sky blue.
    Look::applyInputHabits(this, QApplication::palette().color(QPalette::Base));
    updateCount();
}

// The view's selection mode is the only record of this setting; selectedCount and selectedRecords
// read it back.
void FinderDialog::setMultiSelect(bool on) {
    DBGrid1->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// In single-selection mode the result is 0 even with a row highlighted, so bb_CloseClick then
// rejects the dialog.
int FinderDialog::selectedCount() const {
    if (DBGrid1->selectionMode() != QAbstractItemView::ExtendedSelection)
        return 0;
    return DBGrid1->selectionModel()->selectedRows().size();
}

QList<QSqlRecord> FinderDialog::selectedRecords() const {
    QList<QSqlRecord> out;
    if (DBGrid1->selectionMode() != QAbstractItemView::ExtendedSelection)
        return out;
    QModelIndexList rows = DBGrid1->selectionModel()->selectedRows();
    // selectedRows promises no row order, so rows picked as 7, 2, 5 are sorted to 2, 5, 7.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : rows)
        out << QR_ALLT->record(i.row());
    return out;
}

// The result goes into the SQL text, so it comes from the schema or the Spec and never from the
// caller's string itself. For suppliers an unknown field name gives CUST_CD when codeField is
// true, else CUST_NM.
QString FinderDialog::searchColumn(const QString& field, bool codeField) const {
    const TableDef* t = Schema::table(QLatin1String(m_spec.table));
    if (const ColumnDef* c = t ? t->column(field) : nullptr)
        return c->name;
    return QLatin1String(codeField ? m_spec.defaultCodeField : m_spec.defaultNameField);
}

// The statement and its values are stored before the run, so lastSql and lastBinds also describe a
// failed one. A failure clears the model, so no rows of an earlier search remain on show.
bool FinderDialog::openList(const QString& sql, const QVariantList& binds) {
    m_lastSql = sql;
    m_lastBinds = binds;
    QSqlQuery query = DM->newQuery();
    if (!DM->OpenQuery(query, sql, binds)) {
        QR_ALLT->clear();
        return false;
    }
    QR_ALLT->setQuery(std::move(query));
    // The count line shows the whole list, so a finder reads its table to the end.
    FetchAllRows(QR_ALLT);
    arrangeColumns();
    return true;
}

void FinderDialog::arrangeColumns() {
    QHeaderView* header = DBGrid1->horizontalHeader();
    const QSqlRecord fields = QR_ALLT->record();
    for (int c = 0; c < fields.count(); ++c)
        DBGrid1->setColumnHidden(c, true);
    for (int at = 0; at < m_spec.grid.size(); ++at) {
        const Reg::GridColumn& g = m_spec.grid.at(at);
        const int c = fields.indexOf(QLatin1String(g.column));
        if (c < 0)
            continue;
        DBGrid1->setColumnHidden(c, false);
        // moveSection works on visual positions, so the field number is translated first. For
        // suppliers CHIEF_NM, field 3, moves to place 2 ahead of the hidden WORK_NO. Only the view
        // changes: the model keeps the table's field order, which selectedRecords passes on.
        header->moveSection(header->visualIndex(c), at);
        QR_ALLT->setHeaderData(c, Qt::Horizontal, g.title);
        DBGrid1->setColumnWidth(c, g.width);
    }
}

void FinderDialog::updateCount() {
    Lb_DnKunSu->setText(Look::CountText(QR_ALLT->rowCount()));
}

bool FinderDialog::openBase() {
    // FindSql is written anew on each call, and search appends its Where clause to it.
    FindSql = u" SELECT * FROM "_s + QLatin1String(m_spec.table) + u' ';
    return openList(FindSql, {}) && QR_ALLT->rowCount() > 0;
}

// The title and list are set here and not in the constructor, because the caller fills in
// FindCaption after construction. The name box gets the focus only if the table has rows.
void FinderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setWindowTitle(FindCaption);
    if (openBase())
        ed_dsc->setFocus();
}

// Runs on each change of either box. With the default supplier columns, name PIPE and code A1 give
// "CUST_NM Like ? AND CUST_CD Like ?" with %PIPE% and %A1% bound. If both boxes are blank, the
// full list just opened stays and the result is false.
bool FinderDialog::search() {
    // An empty table, or one that cannot be opened, leaves the list as it is, without a word.
    if (!openBase())
        return false;
    const QString name = ed_dsc->text().trimmed();
    const QString code = ed_code->text().trimmed();
    if (name.isEmpty() && code.isEmpty())
        return false;
    QStringList conds;
    QVariantList binds;
    if (!name.isEmpty()) {
        conds << u" %1 Like ?"_s.arg(searchColumn(FindNameField, false));
        binds << u"%"_s + name + u'%';
    }
    if (!code.isEmpty()) {
        conds << u" %1 Like ?"_s.arg(searchColumn(FindCodeField, true));
        binds << u"%"_s + code + u'%';
    }
    // A failure here is thrown as DbError, whereas a failed base list just ends the search. The
    // typed texts travel as bound values, so a quote in them cannot break the statement.
    if (!openList(FindSql + u"\n Where "_s + conds.join(u" AND"_s), binds))
        throw DbError(DM->lastError());
    return true;
}

void FinderDialog::bb_OkClick() {
    if (search())
        ed_dsc->setFocus();
}

void FinderDialog::bb_CloseClick() {
    if (selectedCount() > 0)
        accept();
    else
        reject();
}

// This accepts in both selection modes, but selectedRecords stays empty in single selection, so
// such a caller must take the row from DBGrid1.
void FinderDialog::DBGrid1DblClick() { accept(); }

void FinderDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Look::RoundControlCorners(Panel1, 20);
    Look::RoundControlCorners(ed_dsc, 10);
    Look::RoundControlCorners(ed_code, 10);
}

void FinderDialog::keyPressEvent(QKeyEvent* event) {
    // Only "종료", a double-click and the close box end the finder.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

namespace {
// The values index the specs array below, so both must keep the same order.
enum Finder { Suppliers, Items };
const FinderDialog::Spec& spec(Finder finder) {
    static const FinderDialog::Spec specs[] = {
        {"TF_CUSTOM",
         "CUST_NM",
         "CUST_CD",
         {{u"거래처코드"_s, "CUST_CD", 100},
          {u"상호"_s, "CUST_NM", 240},
          {u"대표자(이사)"_s, "CHIEF_NM", 140}},
         u"거래처 정보 찾기"_s},
        {"TF_RSU_ITEM",
         "ITEM_NM",
         "ITEM_CD",
         {{u"자재코드"_s, "ITEM_CD", 100}, {u"품  명"_s, "ITEM_NM", 240}, {u"규  격"_s, "STD_GUE", 180}},
         u"자재 아이템 찾기"_s},
    };
    return specs[finder];
}
} // namespace

TCALLUForm::TCALLUForm(QWidget* parent) : FinderDialog(spec(Suppliers), parent) {
    setObjectName(u"CALLUForm"_s);
}
TCALLUForm1::TCALLUForm1(QWidget* parent) : FinderDialog(spec(Items), parent) {
    setObjectName(u"CALLUForm1"_s);
}

static const Screens::Registrar<TCALLUForm> registrarSuppliers(Screens::WindowKind::Modal);
static const Screens::Registrar<TCALLUForm1> registrarItems(Screens::WindowKind::Modal);
