/*
 * Builds and runs the SQL of lists kept per day, where a row is found by a date and a running
 * number within that date. A declaration supplies the table, columns, select and titles; the
 * functions add the date condition, the caller's filter and the order, and OpenListModel fills the
 * model. The two Load functions start from date text and go on only with a valid QDate. Column and
 * table names pass through CheckIdentifier into the statement while values travel as binds, so the
 * binds must follow the order of the question marks.
 */
#include "common/DayList.h"
#include "common/GridModel.h"
#include "common/MaskEdit.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// Anything that is not a full calendar date, such as blank text or 2024-02-30, gives an invalid
// QDate, which the callers test before they build a statement.
QDate dayOf(const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")); }

void dateBox(const DayListDecl& decl) {
    Dialogs::message(decl.dateMessage, QStringLiteral("알림"), Dialogs::Icon::Information);
}

} // namespace

// The twelve titles name the first twelve selected columns in order; the later columns keep their
// database names as headers. The joins are inner, so a row whose RPI_CODE, PART_CD, EQJOB_CD or
// DLY_CODE has no match is left out.
const DayListDecl& WorkOrderDayList() {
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
    // A failure throws, because falling through to 1 could propose a number the day already uses.
    if (!DM->OpenQuery(q, sql, QVariantList{day} + filterBinds))
        throw DbError(DM->lastError());
    // MAX over no rows still returns one row, holding NULL, so an empty day starts at 1. With a
    // highest number of 7 the result is 8; gaps below it are not reused.
    return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() + 1 : 1;
}

bool OpenDayRows(QSqlQueryModel* list, const DayListDecl& decl, const QDate& day, const QString& filter,
                 const QVariantList& filterBinds) {
    const QString date = QStringLiteral("A.") + CheckIdentifier(decl.dateColumn);
    // The filter lands behind the date condition, so it has to bring its own leading " AND ".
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
    // mid(5) cuts the five characters of " AND ", so " AND A.X = ?" becomes " WHERE A.X = ?". An
    // empty filter stays empty and lists all days.
    if (!decl.selectHasWhere && where.startsWith(QStringLiteral(" AND ")))
        where = QStringLiteral(" WHERE ") + where.mid(5);
    const QString sql = decl.select + where + QStringLiteral(" ORDER BY A.") + CheckIdentifier(decl.dateColumn) +
                        QStringLiteral(", A.") + CheckIdentifier(decl.seqColumn);
    return OpenListModel(list, sql, filterBinds, decl.titles, wholeList);
}

bool LoadNextSeqNo(QSqlQueryModel* list, const DayListDecl& decl, const MaskEdit* date, QWidget* seq,
                   const QString& filter, const QVariantList& filterBinds) {
    const QString text = date->maskText().trimmed();
    // Shorter text is a date still being typed, so it ends quietly; only a full ten characters can
    // reach the message box.
    if (text.size() != 10)
        return false;
    const QDate day = dayOf(text);
    if (!day.isValid()) {
        dateBox(decl);
        return false;
    }
    qint64 next = 1;
    if (filter.isEmpty()) {
        next = NextSeqNo(decl, day);
        if (!OpenDayRows(list, decl, day))
            throw DbError(DM->lastError());
    } else {
        // The list holds exactly the rows the number ranges over: no second statement.
        if (!OpenDayRows(list, decl, day, filter, filterBinds))
            throw DbError(DM->lastError());
        // The column is looked up by name because the declaration's select decides its position.
        // Rows numbered 3 and 5 give 6, and an empty list leaves 1; the scan relies on OpenDayRows
        // having read the whole list.
        const int seqColumn = list->record().indexOf(decl.seqColumn);
        for (int r = 0; r < list->rowCount(); ++r)
            next = std::max(next, list->index(r, seqColumn).data().toLongLong() + 1);
    }
    if (auto* e = qobject_cast<QLineEdit*>(seq))
        e->setText(QString::number(next));
    else if (auto* l = qobject_cast<QLabel*>(seq))
        l->setText(QString::number(next));
    return true;
}

bool LoadDayRows(QSqlQueryModel* list, const DayListDecl& decl, const QString& dateText, const QString& filter,
                 const QVariantList& filterBinds) {
    // Unlike LoadNextSeqNo, incomplete text also brings the box here, and a failed statement comes
    // back as false instead of an exception.
    const QDate day = dayOf(dateText);
    if (!day.isValid()) {
        dateBox(decl);
        return false;
    }
    return OpenDayRows(list, decl, day, filter, filterBinds);
}
