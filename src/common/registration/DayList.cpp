/*
 * Builds and runs the statements for lists whose records are numbered within a day, from a
 * declaration naming table, columns, select and titles. The free functions fill a query model and
 * find the next number by a MAX query or from the loaded rows; DayRows keeps its own rows and gets
 * both from one statement. Table and column names pass CheckIdentifier and days are bound as
 * values. Filter text is joined as given, so its placeholders must match filterBinds in number and
 * order.
 */
#include "common/registration/DayList.h"
#include "common/base/GridModel.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QDate dayOf(const QString& text) { return Strict::readDate(text); }

void dateBox(const DayListDecl& decl) {
    Dialogs::message(decl.dateMessage, QStringLiteral("알림"), Dialogs::Icon::Information);
}

} // namespace

const DayListDecl& WorkOrderDayList() {
    // The twelve titles pair by position with the first twelve selected columns, so a column
    // inserted among those needs its title at the same place. The joins are inner ones: a record
    // whose code has no partner in a joined table is not listed, though a MAX over the main table
    // still counts it.
    static const DayListDecl d{
        u"TF_WK_INOUT"_s,
        u"ACCP_DATE"_s,
        u"ACCP_SEQ"_s,
        u"SELECT A.ACCP_DATE, A.ACCP_SEQ, A.FEQ_CODE, A.ACCP_DT, B.RPI_NM, A.ACCP_NM, B.TEL_NO, A.USER_ID, "
        "A.ACCP_MEMO, A.PROC_NM, A.CHN_DT, A.CHN_ID, A.RPI_CODE, A.PART_CD, A.EQJOB_CD, A.PROC_ID, A.PROC_MEMO, "
        "A.DLY_CODE, A.END_DT, A.REQ_DT, A.CHK, C.PART_NM, C.TEL_NUM, D.EQJOB_TY, E.DLY_NM "
        "FROM TF_WK_INOUT A, TF_REPIPT B, TF_PART C, TF_EQUIP_JOB D, TF_DELBY E "
        "WHERE A.RPI_CODE = B.RPI_CODE AND A.PART_CD = C.PART_CD AND A.EQJOB_CD = D.EQJOB_CD "
        "AND A.DLY_CODE = E.DLY_CODE"_s,
        {u"접수일자"_s, u"순번"_s, u"장비코드"_s, u"접수시간"_s, u"접수부서"_s, u"접수구분"_s, u"전화/내선"_s,
         u"담당자"_s, u"접수내용"_s, u"처리구분"_s, u"변경일시"_s, u"변경자ID"_s},
        u"접수일자가 잘못입력 되었습니다."_s};
    return d;
}

qint64 NextSeqNo(const DayListDecl& decl, const QDate& day, const QString& filter, const QVariantList& filterBinds) {
    QSqlQuery q = DM->newQuery();
    const QString sql = QStringLiteral("SELECT MAX(A.") + CheckIdentifier(decl.seqColumn) + QStringLiteral(") FROM ") +
                        CheckIdentifier(decl.table) + QStringLiteral(" A WHERE A.") + CheckIdentifier(decl.dateColumn) +
                        QStringLiteral(" = ?") + filter;
    // The day is bound first because its placeholder stands before those of the filter.
    if (!DM->OpenQuery(q, sql, QVariantList{day} + filterBinds))
        throw DbError(DM->lastError());
    // MAX over no rows gives one null row, hence number 1. Gaps are not refilled: 1, 2 and 5 give
    // 6.
    return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() + 1 : 1;
}

bool OpenDayRows(QSqlQueryModel* list, const DayListDecl& decl, const QDate& day, const QString& filter,
                 const QVariantList& filterBinds) {
    // The prefix requires the declared select to give its main table the alias A.
    const QString date = QStringLiteral("A.") + CheckIdentifier(decl.dateColumn);
    const QString sql = decl.select + (decl.selectHasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) +
                        date + QStringLiteral(" = ?") + filter + QStringLiteral(" ORDER BY ") + date +
                        QStringLiteral(", A.") + CheckIdentifier(decl.seqColumn);
    return OpenListModel(list, sql, QVariantList{day} + filterBinds, decl.titles);
}

bool OpenAllDayRows(QSqlQueryModel* list, const DayListDecl& decl, const QString& filter,
                    const QVariantList& filterBinds, bool wholeList) {
    // The filter starts with " AND ", as for a day; without a WHERE of the select's own it
    // becomes the WHERE.
    QString where = filter;
    // The five characters of " AND " are cut off: " AND A.CHK = ?" becomes " WHERE A.CHK = ?".
    if (!decl.selectHasWhere && where.startsWith(QStringLiteral(" AND ")))
        where = QStringLiteral(" WHERE ") + where.mid(5);
    const QString sql = decl.select + where + QStringLiteral(" ORDER BY A.") + CheckIdentifier(decl.dateColumn) +
                        QStringLiteral(", A.") + CheckIdentifier(decl.seqColumn);
    return OpenListModel(list, sql, filterBinds, decl.titles, wholeList);
}

bool LoadNextSeqNo(QSqlQueryModel* list, const DayListDecl& decl, const MaskEdit* date, QWidget* seq,
                   const QString& filter, const QVariantList& filterBinds) {
    const QString text = date->maskText().trimmed();
    // A date not typed to its full ten characters ends quietly; only a complete but impossible one
    // gets the message.
    if (text.size() != 10)
        return false;
    const QDate day = dayOf(text);
    if (!day.isValid()) {
        const_cast<MaskEdit*>(date)->refuseWrongDate(decl.dateMessage);
        return false;
    }
    qint64 next = 1;
    if (filter.isEmpty()) {
        next = NextSeqNo(decl, day);
        // A failed statement throws, so false from this function means that the date could not be
        // used.
        if (!OpenDayRows(list, decl, day))
            throw DbError(DM->lastError());
    } else {
        // The list holds exactly the rows the number ranges over: no second statement.
        if (!OpenDayRows(list, decl, day, filter, filterBinds))
            throw DbError(DM->lastError());
        const int seqColumn = list->record().indexOf(decl.seqColumn);
        // Listed numbers 1, 2 and 5 give 6; an empty list leaves 1.
        for (int r = 0; r < list->rowCount(); ++r)
            next = std::max(next, list->index(r, seqColumn).data().toLongLong() + 1);
    }
    // The number goes to an edit field or a label; with a null or other widget only the list is
    // filled, and the result is still true.
    if (auto* e = qobject_cast<QLineEdit*>(seq))
        e->setText(QString::number(next));
    else if (auto* l = qobject_cast<QLabel*>(seq))
        l->setText(QString::number(next));
    return true;
}

bool LoadDayRows(QSqlQueryModel* list, const DayListDecl& decl, const QString& dateText, const QString& filter,
                 const QVariantList& filterBinds) {
    const QDate day = dayOf(dateText);
    // Unlike LoadNextSeqNo, a partly typed date also brings the box here.
    if (!day.isValid()) {
        dateBox(decl);
        return false;
    }
    return OpenDayRows(list, decl, day, filter, filterBinds);
}

// Replaces columns, rows and next number in one model reset, begun only after the statement has
// run, so views never see a mixture. A failed statement leaves an empty list with number 1.
bool DayRows::load(const DayListDecl& decl, const QDate& day) {
    const QString table = CheckIdentifier(decl.table);
    const QString date = CheckIdentifier(decl.dateColumn);
    const QString seq = CheckIdentifier(decl.seqColumn);
    // The number's one-row aggregate, joined to the day's listed rows: an empty list still
    // gives the number, on a row whose listed columns are all null. The rows are put in order
    // here: the database sorts the joined rows at twice the cost of reading them.
    const QString sql = u"SELECT D.*, N.DAY_NEXT FROM (SELECT COALESCE(MAX("_s + seq + u"), 0) + 1 AS DAY_NEXT FROM "_s +
                        table + u" WHERE "_s + date + u" = ?) N LEFT JOIN ("_s + decl.select +
                        (decl.selectHasWhere ? u" AND A."_s : u" WHERE A."_s) + date +
                        u" = ?) D ON 1 = 1"_s;
    QSqlQuery q = DM->newQuery();
    // The day is bound twice, for the aggregate and for the listed rows. Records 1 to 3 come back
    // as three rows, each with DAY_NEXT 4; a day without records gives a single row with DAY_NEXT
    // 1.
    const bool ok = DM->OpenQuery(q, sql, {day, day});
    beginResetModel();
    m_columns.clear();
    m_rows.clear();
    m_next = 1;
    m_titles = decl.titles;
    if (ok) {
        const QSqlRecord rec = q.record();
        const int n = rec.count() - 1; // DAY_NEXT closes the row
        // Names are kept in upper case so that lookups do not depend on the case the driver
        // reports.
        for (int c = 0; c < n; ++c)
            m_columns << rec.fieldName(c).toUpper();
        const int dateAt = int(m_columns.indexOf(date.toUpper()));
        while (q.next()) {
            m_next = q.value(n).toLongLong();
            // A null date marks the row that only carries the number, which has been taken by now.
            // The declared select must therefore return the date column under its own name.
            if (q.value(dateAt).isNull())
                continue;
            QVariantList row;
            row.reserve(n);
            for (int c = 0; c < n; ++c)
                row << q.value(c);
            m_rows << row;
        }
        QList<int> keys;
        // A declared order is a comma-separated list of column names and replaces date and number
        // entirely.
        const QStringList order =
            decl.order.isEmpty() ? QStringList{date, seq} : decl.order.split(u',', Qt::SkipEmptyParts);
        for (const QString& column : order)
            keys << int(m_columns.indexOf(column.trimmed().toUpper()));
        // Keys are compared in turn, the next deciding only when the earlier ones tie: on equal
        // dates, numeric 2 comes before 10. A column that is not in the result has key -1 and
        // counts as a tie, and rows equal in every key keep the order in which they were read.
        std::stable_sort(m_rows.begin(), m_rows.end(), [&keys](const QVariantList& a, const QVariantList& b) {
            for (int k : keys) {
                const QPartialOrdering o = k < 0 ? QPartialOrdering::Equivalent
                                                 : QVariant::compare(a.at(k), b.at(k));
                if (o == QPartialOrdering::Less)
                    return true;
                if (o == QPartialOrdering::Greater)
                    return false;
            }
            return false;
        });
    }
    endResetModel();
    return ok;
}

// Columns and titles stay, so the headings remain over the emptied list.
void DayRows::clear() {
    beginResetModel();
    m_rows.clear();
    m_next = 1;
    endResetModel();
}

QVariant DayRows::value(int row, const QString& column) const {
    const int c = int(m_columns.indexOf(column.toUpper()));
    // An unknown column or a row outside the list gives a null value instead of an invalid access.
    return row >= 0 && row < m_rows.size() && c >= 0 ? m_rows.at(row).at(c) : QVariant();
}

int DayRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

void DayRows::setTitles(const QStringList& titles) {
    beginResetModel();
    m_titles = titles;
    endResetModel();
}

int DayRows::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // Before the first load the titles supply the column count, so an empty grid already shows its
    // headings.
    return int(m_columns.isEmpty() ? m_titles.size() : m_columns.size());
}

QVariant DayRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.value(index.row()).value(index.column());
}

QVariant DayRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Columns beyond the titles show their field name: with twelve titles, section 12 is the first
    // to do so.
    return section < m_titles.size() ? m_titles.at(section) : m_columns.value(section);
}
