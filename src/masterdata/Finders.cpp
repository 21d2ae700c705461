#include "masterdata/Finders.h"
#include "common/Screens.h"
#include "core/DM.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

FinderDialog::FinderDialog(const Spec& spec, QWidget* parent) : QDialog(parent), m_spec(spec) {
    setWindowTitle(spec.designCaption);
    resize(640, 480);

    Panel4 = new QLabel(QStringLiteral("찾을형명"), this);
    Panel4->setObjectName("Panel4");
    Panel3 = new QLabel(QStringLiteral("찾을코드"), this);
    Panel3->setObjectName("Panel3");
    ed_dsc = new QLineEdit(this);
    ed_dsc->setObjectName("ed_dsc");
    ed_code = new QLineEdit(this);
    ed_code->setObjectName("ed_code");
    bb_Ok = new QPushButton(QStringLiteral("검색"), this);
    bb_Ok->setObjectName("bb_Ok");
    bb_Close = new QPushButton(QStringLiteral("종료"), this);
    bb_Close->setObjectName("bb_Close");
    Lb_DnKunSu = new QLabel(this);
    Lb_DnKunSu->setObjectName("Lb_DnKunSu");
    for (QPushButton* b : {bb_Ok, bb_Close})
        b->setAutoDefault(false);

    QR_ALLT = new QSqlQueryModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(QR_ALLT);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);

    auto* top = new QWidget(this);
    top->setObjectName("Panel2");
    top->setMinimumHeight(80);
    auto* grid = new QGridLayout(top);
    grid->addWidget(Panel4, 0, 0);
    grid->addWidget(ed_dsc, 0, 1);
    grid->addWidget(bb_Ok, 0, 2);
    grid->addWidget(Panel3, 1, 0);
    grid->addWidget(ed_code, 1, 1);
    grid->addWidget(bb_Close, 1, 2);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("등록건수:"), top));
    count->addWidget(Lb_DnKunSu);
    grid->addLayout(count, 0, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(DBGrid1, 1);

    // Typed search texts are upper case, as the masters store their codes and names.
    for (QLineEdit* e : {ed_dsc, ed_code}) {
        connect(e, &QLineEdit::textChanged, this, [this, e](const QString& t) {
            const QString up = t.toUpper();
            if (up != t) {
                const int pos = e->cursorPosition();
                e->setText(up);
                e->setCursorPosition(pos);
                return;
            }
            bb_OkClick();
        });
    }
    connect(bb_Ok, &QPushButton::clicked, this, &FinderDialog::bb_OkClick);
    connect(bb_Close, &QPushButton::clicked, this, &FinderDialog::bb_CloseClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &FinderDialog::DBGrid1DblClick);
    connect(QR_ALLT, &QAbstractItemModel::modelReset, this, &FinderDialog::updateCount);
}

void FinderDialog::setMultiSelect(bool on) {
    DBGrid1->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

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
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : rows)
        out << QR_ALLT->record(i.row());
    return out;
}

QString FinderDialog::searchColumn(const QString& field, bool codeField) const {
    const QString up = field.trimmed().toUpper();
    if (m_spec.columns.contains(up))
        return up;
    return QLatin1String(codeField ? m_spec.defaultCodeField : m_spec.defaultNameField);
}

bool FinderDialog::openList(const QString& sql, const QVariantList& binds) {
    m_lastSql = sql;
    m_lastBinds = binds;
    QSqlQuery query = DM->newQuery();
    if (!DM->OpenQuery(query, sql, binds)) {
        QR_ALLT->clear();
        throw DbError(DM->lastError());
    }
    QR_ALLT->setQuery(std::move(query));
    // The count line shows the whole list, so a finder reads its table to the end.
    while (QR_ALLT->canFetchMore())
        QR_ALLT->fetchMore();
    for (int c = 0; c < QR_ALLT->columnCount(); ++c) {
        const int at = m_spec.gridFields.indexOf(QR_ALLT->record().fieldName(c));
        DBGrid1->setColumnHidden(c, at < 0);
        if (at >= 0)
            QR_ALLT->setHeaderData(c, Qt::Horizontal, m_spec.gridTitles.at(at));
    }
    updateCount();
    return true;
}

void FinderDialog::updateCount() {
    Lb_DnKunSu->setText(QStringLiteral(" 총 [%1] 건.").arg(QR_ALLT->rowCount()));
}

void FinderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!FindCaption.isEmpty())
        setWindowTitle(FindCaption);
    FindSql = QStringLiteral(" SELECT * FROM %1 ").arg(QLatin1String(m_spec.table));
    openList(FindSql, {});
    if (QR_ALLT->rowCount() > 0)
        ed_dsc->setFocus();
}

void FinderDialog::bb_OkClick() {
    const QString base = QStringLiteral(" SELECT * FROM %1 ").arg(QLatin1String(m_spec.table));
    FindSql = base;
    const QString name = ed_dsc->text().trimmed();
    const QString code = ed_code->text().trimmed();
    QStringList conds;
    QVariantList binds;
    if (!name.isEmpty()) {
        conds << QStringLiteral(" %1 Like ?").arg(searchColumn(FindNameField, false));
        binds << QStringLiteral("%") + name + QStringLiteral("%");
    }
    if (!code.isEmpty()) {
        conds << QStringLiteral(" %1 Like ?").arg(searchColumn(FindCodeField, true));
        binds << QStringLiteral("%") + code + QStringLiteral("%");
    }
    if (conds.isEmpty()) {
        openList(base, {});
        return;
    }
    openList(base + QStringLiteral("\n Where ") + conds.join(QStringLiteral(" AND")), binds);
    ed_dsc->setFocus();
}

void FinderDialog::bb_CloseClick() {
    if (selectedCount() > 0)
        accept();
    else
        reject();
}

void FinderDialog::DBGrid1DblClick() { accept(); }

namespace {
const FinderDialog::Spec& supplierSpec() {
    static const FinderDialog::Spec spec{
        "TF_CUSTOM",
        {"CUST_CD", "CUST_NM", "WORK_NO", "CHIEF_NM", "WK_TYPE", "WK_CLASS", "TEL_NO", "FAX_NO", "POST_NO", "LO_ADDR"},
        "CUST_NM",
        "CUST_CD",
        {QStringLiteral("거래처코드"), QStringLiteral("상호"), QStringLiteral("대표자(이사)")},
        {"CUST_CD", "CUST_NM", "CHIEF_NM"},
        QStringLiteral("거래처 정보 찾기")};
    return spec;
}
const FinderDialog::Spec& itemSpec() {
    static const FinderDialog::Spec spec{
        "TF_RSU_ITEM",
        {"ITEM_CD", "ITEM_NM", "STD_GUE", "MODEL_NO", "UNIT", "CUST_CD"},
        "ITEM_NM",
        "ITEM_CD",
        {QStringLiteral("자재코드"), QStringLiteral("품  명"), QStringLiteral("규  격")},
        {"ITEM_CD", "ITEM_NM", "STD_GUE"},
        QStringLiteral("자재 아이템 찾기")};
    return spec;
}
} // namespace

TCALLUForm::TCALLUForm(QWidget* parent) : FinderDialog(supplierSpec(), parent) { setObjectName("CALLUForm"); }
TCALLUForm1::TCALLUForm1(QWidget* parent) : FinderDialog(itemSpec(), parent) { setObjectName("CALLUForm1"); }

static const Screens::Registrar<TCALLUForm> registrarSuppliers(Screens::WindowKind::Modal);
static const Screens::Registrar<TCALLUForm1> registrarItems(Screens::WindowKind::Modal);
