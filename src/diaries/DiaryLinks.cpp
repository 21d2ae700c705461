// The diary's links: the day's work orders of its department (the work items), and the material
// lines (the diary's own, or the department's work-order lines of the day), the item finder and
// the numbering of the lines.
#include "common/base/GridModel.h"
#include "common/lines/LineGrid.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "diaries/DiaryParts.h"
#include "diaries/FWK2051.h"
#include "materials/MaterialLines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;

// The typed memos and the work-order grid take turns on the screen, and the Excel choice follows:
// button 0 when linked, button 1 for the typed items. excelDescription reads that id, so the form
// is filled from whichever of the two is visible.
void TFWK2051_F::setLinked(bool linked) {
    m_memoPanel->setVisible(!linked);
    m_orderGrid->setVisible(linked);
    m_linkExcel->button(linked ? 0 : 1)->setChecked(true);
}

// Builds the statement piece by piece; every "?" is added together with its value, so the order of
// binds must stay that of the placeholders.
void TFWK2051_F::BtnOkClick() {
    setLinked(true);
    QString sql = Diary::orderListSelect();
    QVariantList binds;
    // A complete date must be a day; an incomplete one links every date.
    if (m_date->maskText().trimmed().size() == 10) {
        const QDate day = m_date->date();
        if (!day.isValid()) {
            Dialogs::message(Diary::dayList().dateMessage, u"알림"_s, Dialogs::Icon::Information);
            m_date->setFocus();
            return;
        }
        sql += u" AND A.ACCP_DATE = ?"_s;
        binds << day;
    }
    // Empty inputs add no condition. The column names are fixed here and joined into the text,
    // while the typed values are only bound. The match is exact, unlike the print's, which looks
    // for the value anywhere in the column.
    const QList<QPair<QString, QString>> filters{{u"A.PART_CD"_s, m_part->text().trimmed()},
                                                 {u"A.ACCP_NM"_s, m_category->currentText().trimmed()},
                                                 {u"A.PROC_NM"_s, m_state->currentText().trimmed()}};
    for (const auto& [column, value] : filters) {
        if (value.isEmpty())
            continue;
        sql += u" AND "_s + column + u" = ?"_s;
        binds << value;
    }
    // With no button checked the group's id is -1, which qBound turns into 0, the order by date.
    static const QString orders[3] = {u" ORDER BY A.ACCP_DATE,A.ACCP_SEQ "_s, u" ORDER BY A.ACCP_NM,A.ACCP_SEQ "_s,
                                      u" ORDER BY A.PART_CD,A.ACCP_SEQ "_s};
    sql += orders[qBound(0, m_sortItem->checkedId(), 2)] + (m_sortType->checkedId() == 1 ? u" DESC "_s : u" ASC "_s);
    // A failed list ends the method here, before the count and the material lines are renewed from
    // it.
    if (!OpenListModel(m_orders, sql, binds, Diary::orderListTitles()))
        throw DbError(DM->lastError());
    m_orderCount->setText(Look::CountText(m_orders->rowCount()));
    RESOKClick();
}

void TFWK2051_F::BtnNoClick() {
    m_orders->clear();
    m_orderCount->clear();
    setLinked(false);
}

// The lines of the loaded diary when it has any; otherwise the work-order lines of the day of
// the diary's department (never another diary's lines).
void TFWK2051_F::RESOKClick() {
    // Mode 0 means that no mode is chosen yet, and the lines are then left as they are.
    if (EditMode == 0)
        return;
    const QDate day = m_date->date();
    if (!day.isValid()) {
        Dialogs::message(u"접수일자가 잘못입력 되었습니다."_s, u"알림"_s, Dialogs::Icon::Information);
        return;
    }
    // Emptied before the queries, so a failed query or a day without lines leaves no earlier lines
    // on the screen.
    m_lines->clearCells();
    const QString select = u"SELECT A.RES_SEQ, A.RES_CODE, A.RES_NM, A.RES_SPEC, A.UNIT, A.RES_QTY, A.RES_EPM, "
                           "A.ETC_USE FROM TF_RESEPM A, TF_PART B WHERE A.PART_CD = B.PART_CD AND A.ACCP_DATE = ?"_s;
    QSqlQuery q = DM->newQuery();
    bool listed = false;
    // The diary's own lines are asked for only while the screen still shows the day it was loaded
    // with. Once the date is changed, m_loadedDay differs and the work-order lines of the new day
    // are taken instead.
    if (m_loadedSeq > 0 && m_loadedDay == day) {
        if (!DM->OpenQuery(q, select + u" AND A.ACCP_SEQ = ? AND A.RES_KIND = ? ORDER BY A.RES_SEQ"_s,
                           {day, m_loadedSeq, Diary::lineKind()}))
            return;
        // This next() already stands on the first row, which is why the filling loop below is a
        // do-while; a plain while would skip that row.
        listed = q.next();
    }
    if (!listed) {
        QString sql = select + u" AND A.RES_KIND = ?"_s;
        QVariantList binds{day, QString::fromLatin1(Schema::MaterialLineOfWorkOrder)};
        if (!m_part->text().trimmed().isEmpty()) {
            sql += u" AND A.PART_CD = ?"_s;
            binds << m_part->text().trimmed();
        }
        if (!DM->OpenQuery(q, sql + u" ORDER BY A.ACCP_SEQ, A.RES_SEQ"_s, binds))
            return;
        listed = q.next();
    }
    if (!listed)
        return; // the grid keeps its rows, emptied
    int r = 0;
    do {
        // The select's eight columns are in the grid's order, 0 to 7, so the two must change
        // together. Column 5, RES_QTY, is left to setQuantity.
        for (int c = 0; c < 8; ++c)
            if (c != 5)
                m_lines->setCell(r, c, q.value(c).toString());
        m_lines->setQuantity(r, NumberFormat::plain(q.value(5)));
        ++r;
    } while (q.next());
    // Cuts the grid to the rows just read: three lines found leave three rows.
    m_lines->setRowCount(r);
}

// Picking items needs the new or change mode, 1 or 2. A finder closed without a choice gives an
// empty list, and the lines stay as they are.
void TFWK2051_F::Mn001Click() {
    if (EditMode != 1 && EditMode != 2)
        return;
    const QList<QSqlRecord> items = PickItems(u"코  드"_s, u"품  명"_s, 95, u"아이템 검색"_s);
    if (!items.isEmpty())
        m_lines->fillItems(items);
}

void TFWK2051_F::Sp_Bse_SeqClick() { m_lines->number(); }
