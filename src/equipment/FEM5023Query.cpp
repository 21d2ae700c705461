// The materials query tab of the detail log: the stored material lines of a period, filtered by
// item and department, and their Excel list.
#include "common/base/GridModel.h"
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "equipment/FEM5023.h"
#include "equipment/ScreenBits.h"
#include "platform/Dialogs.h"
#include "core/LikeFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The fields, ListTitles and the widths in BTN_EXCEL2Click run in parallel: position i describes
// the same column in each. A field that is added or moved has to change in all three together.
const QStringList ListFields = {u"AS_DATE"_s, u"ITEM_SEQ"_s, u"ITEM_CD"_s, u"ITEM_NM"_s, u"STD_GUE"_s,
                                u"UNIT"_s,    u"QTY"_s,      u"USEBRE"_s,  u"CHN_DT"_s,  u"CHN_ID"_s};
const QStringList ListTitles = {u"AS일자"_s, u"순번"_s, u"자재코드"_s, u"품명"_s,     u"규격"_s,
                                u"단위"_s,   u"수량"_s, u"사용내역"_s, u"작성일시"_s, u"작성자ID"_s};
const QString QueryTitle = u"자재사용내역 조회"_s;

// An item or department code with its name beside it and its lookup button.
QLineEdit* codeWithName(QHBoxLayout* row, const char* name, const char* column, const QString& caption,
                        const char* button, const char* label, QLabel** nameLabel, QToolButton** lookup) {
    row->addWidget(new QLabel(caption));
    QLineEdit* e = ScreenBits::columnEdit(name, u"TF_ASDET_ITM"_s, column, true);
    row->addWidget(e);
    *lookup = ScreenBits::lookupButton(button);
    // The button goes back through an out pointer and is left unconnected here, because the item
    // and the department open different dialogs.
    row->addWidget(*lookup);
    *nameLabel = new QLabel;
    (*nameLabel)->setObjectName(QString::fromLatin1(label));
    (*nameLabel)->setMinimumWidth(120);
    row->addWidget(*nameLabel);
    return e;
}

} // namespace

// m_itemList has to exist before this runs, since the grid takes it as its model and its reset
// signal is connected here. The page is returned without a parent, so the caller has to place it.
QWidget* TFEM5023_F::buildQueryTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(ScreenBits::titlePanel(QueryTitle));
    bar->addStretch();
    QPushButton* ok = ScreenBits::barButton("btnOk", u"확인"_s);
    connect(ok, &QPushButton::clicked, this, &TFEM5023_F::btnOkClick);
    m_excel2 = ScreenBits::barButton("BTN_EXCEL2", u"엑셀"_s);
    m_excel2->setEnabled(false);
    // The lambda drops the bool that clicked carries, as the slot takes an optional QString
    // pointer instead.
    connect(m_excel2, &QPushButton::clicked, this, [this] { BTN_EXCEL2Click(); });
    QPushButton* close = ScreenBits::barButton("btnClose2", u"종료"_s);
    connect(close, &QPushButton::clicked, this, &TFEM5023_F::BtnCLOSEClick);
    bar->addWidget(ok);
    bar->addWidget(m_excel2);
    bar->addWidget(close);
    v->addLayout(bar);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"AS일자"_s));
    for (int i = 0; i < 2; ++i) {
        m_qDate[i] = new MaskEdit(MaskEdit::Date);
        m_qDate[i]->setObjectName(i == 0 ? u"ME_QAS_DATE1"_s : u"ME_QAS_DATE2"_s);
        // Both ends start at today, so a search without typing covers a single day.
        m_qDate[i]->setDate(QDate::currentDate());
        filters->addWidget(m_qDate[i]);
        if (i == 0)
            filters->addWidget(new QLabel(u"~"_s));
    }
    QLabel* itemName = nullptr;
    QToolButton* itemLookup = nullptr;
    QToolButton* partLookup = nullptr;
    m_qItem = codeWithName(filters, "ED_QITEM_CD", "ITEM_CD", u"자재코드"_s, "SP_ITEM_CD", "Lb_QITEM_NM", &itemName,
                           &itemLookup);
    // Runs on each change of the text, half-typed codes included; a blank code clears the name
    // without a lookup. The label is the context object, so the connection ends when the label
    // does.
    connect(m_qItem, &QLineEdit::textChanged, itemName, [this, itemName] {
        const QString code = m_qItem->text().trimmed();
        itemName->setText(code.isEmpty() ? QString()
                                         : LookupValue(u"TF_RSU_ITEM"_s, 1, {{SqlText, u"ITEM_CD"_s, code}},
                                                       u"ITEM_NM"_s));
    });
    // The department's label is kept in a member, unlike the item's, because BTN_EXCEL2Click
    // prints the name in the sheet's head.
    m_qPart = codeWithName(filters, "ED_QPART_CD", "PART_CD", u"부서코드"_s, "SP_QPart_Cd", "Lb_QPART_NM",
                           &m_qPartName, &partLookup);
    ScreenBits::showNameOf(m_qPart, m_qPartName, ScreenBits::Master::Department);
    connect(itemLookup, &QToolButton::clicked, this, [] { LookupDialog::open(u"TITEM_CD_F"_s, 19); });
    connect(partLookup, &QToolButton::clicked, this, [] { LookupDialog::open(u"TPART_CD_F"_s, 16); });
    filters->addStretch();
    v->addLayout(filters);

    auto* sorts = new QHBoxLayout;
    QGroupBox* box = nullptr;
    // btnOkClick uses the checked id as the index into its ORDER BY texts, so the captions and
    // those texts have to stay in the same order.
    m_qSortItem = RadioChoice(u"RG_SORTITEM"_s, u"정렬항목"_s, {u"AS일자"_s, u"자재코드"_s, u"부서코드"_s}, &box);
    sorts->addWidget(box);
    m_qSortType = RadioChoice(u"RG_SORTTYPE"_s, u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    sorts->addWidget(box);
    sorts->addStretch();
    v->addLayout(sorts);

    auto* grid = new QTableView;
    grid->setObjectName(u"DBGrid3"_s);
    grid->setModel(m_itemList);
    // 6 is the position of QTY in ListFields and has to follow it when the list is reordered.
    Look::setupGrid(grid, {6});
    connect(m_itemList, &QAbstractItemModel::modelReset, grid, [this, grid] {
        // Only the listed columns show, in the list's order, whatever the statement selected.
        const int columns = m_itemList->columnCount();
        for (int c = 0; c < columns; ++c) {
            // The comparison is case-sensitive: a name the database reports in another case than
            // ListFields gives -1, and its column is hidden.
            const int at = ListFields.indexOf(m_itemList->record().fieldName(c));
            grid->setColumnHidden(c, at < 0);
            if (at >= 0)
                m_itemList->setHeaderData(c, Qt::Horizontal, ListTitles.at(at));
        }
    });
    v->addWidget(grid, 1);
    return page;
}

// Builds one statement from the filters, with typed values kept in a list beside it, and loads the
// result into m_itemList; the model's reset then titles the grid.
void TFEM5023_F::btnOkClick() {
    const QDate from = m_qDate[0]->date();
    const QDate to = m_qDate[1]->date();
    // Tests each date by itself. A start later than the end passes and matches no rows.
    if (!from.isValid() || !to.isValid()) {
        QApplication::beep();
        Dialogs::message(u"자재사용낵역 AS일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s, u"알림"_s,
                         Dialogs::Icon::Information);
        m_qDate[0]->setFocus();
        return;
    }
    // The period as text (the stored dates are "yyyy-mm-dd" texts).
    QString sql = u"SELECT "_s + ListFields.join(u", "_s) + u" FROM TF_ASDET_ITM WHERE AS_DATE >= ? AND AS_DATE <= ?"_s;
    // Month and day are padded with zeros, so comparing texts gives the order of the days:
    // "2024-02-09" comes before "2024-02-10". The two dates come first because their placeholders
    // do.
    QVariantList binds{from.toString(u"yyyy-MM-dd"_s), to.toString(u"yyyy-MM-dd"_s)};
    // A blank field adds no condition. Otherwise the text is wrapped on both sides, so 12 becomes
    // the pattern %12%; with both fields filled, both conditions have to hold.
    for (auto [edit, column] : {std::pair{m_qItem, "ITEM_CD"}, std::pair{m_qPart, "PART_CD"}}) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty())
            continue;
        sql += u" AND "_s + LikeCondition(QString::fromLatin1(column), u"%"_s + text + u"%"_s, &binds);
    }
    const char* const orders[3] = {" ORDER BY AS_DATE, ASDET_CD, ITEM_SEQ", " ORDER BY ITEM_CD", " ORDER BY PART_CD"};
    // With no button checked the id is -1, which qBound raises to 0, the date order.
    sql += QString::fromLatin1(orders[qBound(0, m_qSortItem->checkedId(), 2)]);
    sql += m_qSortType->checkedId() == 1 ? u" DESC"_s : u" ASC"_s;
    // The button follows the latest search: a false result switches off an export that an earlier
    // search had enabled.
    m_excel2->setEnabled(OpenListModel(m_itemList, sql, binds, {}));
}

void TFEM5023_F::BTN_EXCEL2Click(QString* written) {
    // Without columns no statement has been opened yet, so there is nothing to export.
    if (m_itemList->columnCount() == 0)
        return;
    ListSpec s;
    s.title = QueryTitle;
    s.sheetTitle = QueryTitle + u" LIST"_s;
    s.sheetTexts = {{2, 1, u"조회기간 : "_s + m_qDate[0]->maskText() + u" ~ "_s + m_qDate[1]->maskText(), 12},
                    {3, 1, u"처리부서 : "_s + m_qPartName->text(), 12},
                    {2, 7, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 12}};
    s.landscape = true;
    // One width for each entry of ListFields; the loop below runs over that list, so the array
    // must not be shorter. The 0 at position 1 belongs to ITEM_SEQ.
    const double widths[10] = {10, 0, 10, 24, 22, 6, 6, 22, 16, 8};
    for (int i = 0; i < ListFields.size(); ++i) {
        ListColumn c;
        c.title = ListTitles.at(i);
        // The column is found by name, so the export does not depend on the order in which the
        // statement selects.
        c.modelColumn = m_itemList->record().indexOf(ListFields.at(i));
        // The 0 of ITEM_SEQ becomes 1 here and 0.01 for the sheet, while ITEM_NM keeps 24 in both.
        c.width = qMax(1, int(widths[i]));
        c.sheetWidth = widths[i] > 0 ? widths[i] : 0.01; // the sequence column is hidden
        if (ListFields.at(i) == u"QTY"_s)
            c.format = u"#,##0"_s;
        if (ListFields.at(i) == u"AS_DATE"_s)
            c.kind = CellKind::Date; // kept as its "yyyy-mm-dd" text
        s.columns << c;
    }
    // Found by the object name set in buildQueryTab; the two names have to match, as the pointer
    // is used at once.
    auto* grid = findChild<QTableView*>(u"DBGrid3"_s);
    grid->setEnabled(false);
    ExportListToExcel(s, m_itemList, written);
    grid->setEnabled(true);
    // Switched off whatever the export returned; the next successful search enables it again.
    m_excel2->setEnabled(false);
}
