/*
 * Searches the stored groups of one document store by master name and hands the chosen one back to
 * the store's screen. The query, its captions and the store to fill all come from the profile. The
 * search runs once on construction and again on each text change or button press. The dialog holds
 * no pointer to the store; it looks the screen up by class name only when a group is inserted.
 */
#include "common/base/ListModel.h"
#include "masterdata/DocDateLookup.h"

#include "common/base/GridModel.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "masterdata/DocStoreScreen.h"
#include "platform/Dialogs.h"
#include "core/LikeFilter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DocDateLookup::DocDateLookup(const DocStoreProfile& profile, QWidget* parent) : QDialog(parent), m_p(profile) {
    setWindowTitle(m_p.dateLookupCaption);
    resize(510, 290);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"※. 검색할 부서명을 입력후 검색 버튼을 눌러주세요."_s));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(m_p.searchLabel));
    m_search = new QLineEdit;
    m_search->setObjectName(u"Ed_FRRC"_s);
    row->addWidget(m_search, 1);
    auto button = [&](const char* objectName, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(objectName));
        // In a dialog, Enter would otherwise press an auto-default button, which could close the
        // window or insert a row while the user is still typing.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    connect(button("BTN_OK", u"검색"_s), &QPushButton::clicked, this, &DocDateLookup::BTN_OKClick);
    connect(button("BitBtn1", u"종료"_s), &QPushButton::clicked, this, &QWidget::close);
    connect(button("BTN_INSERT", u"입력"_s), &QPushButton::clicked, this, &DocDateLookup::BTN_INSERTClick);
    v->addLayout(row);
    m_model = new ListModel(this);
    m_grid = new QTableView;
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setModel(m_model);
    Look::setupGrid(m_grid);
    v->addWidget(m_grid, 1);
    v->addWidget(new QLabel(u"※. 검색된 부서명을 선택한후 입력 버튼을 눌러주세요."_s));
    connect(m_search, &QLineEdit::textChanged, this, &DocDateLookup::BTN_OKClick);
    Look::applyInputHabits(this);
    // Fills the list at once; with the search edit still blank the pattern is "%%".
    BTN_OKClick();
}

// Returns null when the class name yields no DocDateLookup. The slot is set on every call, because
// a window already open may still carry the slot of another tab.
DocDateLookup* DocDateLookup::open(const QString& dialogClass, int slot) {
    auto* d = qobject_cast<DocDateLookup*>(Screens::showOrCreate(dialogClass));
    if (d)
        d->CallerSlot = slot;
    return d;
}

void DocDateLookup::BTN_OKClick() {
    const QString code = CheckIdentifier(m_p.codeColumn);
    const QString master = CheckIdentifier(m_p.masterColumn);
    const QString masterName = CheckIdentifier(m_p.masterNameColumn);
    // DISTINCT folds the files of one group into a single row. The join leaves out groups whose
    // master row no longer exists. Column order matters: BTN_INSERTClick reads 0 (date), 1 (master
    // code) and 3 (document code) by position.
    SearchSql = u"SELECT DISTINCT A.IN_DATE, A."_s + master + u", B."_s + masterName + u", A."_s + code + u" FROM "_s +
                CheckIdentifier(m_p.table) + u" A, "_s + CheckIdentifier(m_p.masterTable) + u" B WHERE A."_s + master +
                u" = B."_s + master + u" AND "_s;
    QVariantList binds;
    SearchSql += LikeCondition(u"B."_s + masterName, u"%"_s + m_search->text().trimmed() + u"%"_s, &binds) +
                 u" ORDER BY A.IN_DATE"_s;
    if (!OpenListModel(m_model, SearchSql, binds,
                       {u"작성일자"_s, m_p.masterCodeTitle, m_p.masterNameTitle, m_p.codeLabel})) {
        Dialogs::message(m_p.dateLookupFailure, u"오류"_s, Dialogs::Icon::Information);
        return;
    }
    // Selects the first hit so that the insert button works without a click in the grid.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void DocDateLookup::BTN_INSERTClick() {
    // Without a current row the first one is taken; on an empty list the row check below then
    // fails, nothing is written and the dialog just closes.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    auto* store = qobject_cast<DocStoreScreen*>(Screens::find(m_p.className));
    // A closed store receives nothing.
    if (store && row < m_model->rowCount() && CallerSlot >= 0 && CallerSlot < 3) {
        store->dateEdit(CallerSlot)->setMaskText(m_model->index(row, 0).data().toString());
        store->masterEdit(CallerSlot)->setText(m_model->index(row, 1).data().toString());
        store->codeEdit(CallerSlot)->setText(m_model->index(row, 3).data().toString());
    }
    close();
}
