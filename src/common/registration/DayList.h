#pragma once
// The day sequence and the day list of a date-keyed transaction table (work orders, diaries,
// readings, receipts ...): rows keyed on a date and the day's sequence number, listed with the
// names of the masters they refer to.
#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QLineEdit;
class QSqlQueryModel;
class MaskEdit;

struct DayListDecl {
    QString table;      // "TF_WK_INOUT": from code only
    QString dateColumn; // "ACCP_DATE"
    QString seqColumn;  // "ACCP_SEQ"
    // The list's select over the table aliased A and its masters, with the joins in its WHERE;
    // the day condition, the screen's filter and the order by date and sequence are added.
    QString select;
    QStringList titles;  // of the list's first columns, the grid shows these
    QString dateMessage; // the box of a date that is no day: "접수일자가 잘못입력 되었습니다."
    QString order = {};  // DayRows' order: columns of the select's result, ascending; empty = date, sequence
    bool selectHasWhere = true; // false: select ends with its joins, the day condition starts the WHERE
};

// The day's next sequence number: the highest of the day plus 1, 1 for an empty day. Without a
// filter it ranges over every row of the day, listed or not, so it never proposes a number that
// is taken; a filter (on the table aliased A, " AND A.INOUT = ?") counts only its rows.
// Throws DbError when the database refuses.
qint64 NextSeqNo(const DayListDecl& decl, const QDate& day, const QString& filter = {},
                 const QVariantList& filterBinds = {});

// Opens the rows of one day into the list, with the screen's further condition.
// False (list empty) when the database refuses.
bool OpenDayRows(QSqlQueryModel* list, const DayListDecl& decl, const QDate& day, const QString& filter = {},
                 const QVariantList& filterBinds = {});

// The rows of every day with the screen's condition, in date and sequence order; with wholeList
// false only the first page is read and the rest as the grid scrolls (a long history).
bool OpenAllDayRows(QSqlQueryModel* list, const DayListDecl& decl, const QString& filter = {},
                    const QVariantList& filterBinds = {}, bool wholeList = true);

// When the date edit holds all ten characters: the day's rows into the list and the next number
// into the sequence edit (a QLineEdit or a label), both with the screen's condition (the list's
// select must then include the sequence column; the number is the highest listed + 1). A complete
// text that is no day shows the date box and changes nothing. False when nothing was loaded (the
// caller then does nothing more).
bool LoadNextSeqNo(QSqlQueryModel* list, const DayListDecl& decl, const MaskEdit* date, QWidget* seq,
                   const QString& filter = {}, const QVariantList& filterBinds = {});

// The rows of the day the text names into the list; a text that is no day shows the date box
// and leaves the list as it was.
bool LoadDayRows(QSqlQueryModel* list, const DayListDecl& decl, const QString& dateText, const QString& filter = {},
                 const QVariantList& filterBinds = {});

// The work orders of a day (TF_WK_INOUT) with their reception department, processing
// department, work type and unprocessed reason; an order is listed while all four have rows.
const DayListDecl& WorkOrderDayList();

// A day's list read together with the day's next number in one statement, for screens that load
// their day at every completed date and after every save. The list holds the rows the decl's
// select lists (those whose masters exist), in the decl's order; the next number ranges over
// every row of the day, listed or not. Read-only.
class DayRows : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the day. False when the database refused (DM's lastError() holds why): the list is
    // then empty and the next number 1.
    bool load(const DayListDecl& decl, const QDate& day);
    void clear();
    // The titles the list shows before its first day is read.
    void setTitles(const QStringList& titles);
    qint64 nextSeq() const { return m_next; }
    // A listed row's value by its column name; invalid for an unknown name.
    QVariant value(int row, const QString& column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_columns;
    QStringList m_titles;
    QList<QVariantList> m_rows;
    qint64 m_next = 1;
};
