#pragma once
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QString>

// The two national address books: lot-number postal codes (TF_POS_ZIP, searched by
// neighbourhood) and road-name addresses (TF_DORO_ZIP, searched by road). A book holds some
// 300,000 rows, so a search never reads the whole result: the list model fetches rows in pages
// as the grid scrolls, and the first screen is on view as soon as the first page arrives.
struct AddressBook {
    const char* table;        // fixed table name
    const char* searchColumn; // the column the typed text is matched against
    const char* zipColumn;    // postal code, also the list order
    const char* failureText;  // box shown when the list cannot be opened

    // " SELECT * FROM <table>  Where <column> Like ? ORDER BY <zip> "; the pattern is bound.
    QString searchSql() const;
    // The postal code of a list row.
    QString zipCode(const QSqlRecord& row) const;
    // The address written into the caller: the book's parts in order, each followed by a blank,
    // with the typed lot or building number in its place.
    QString composeAddress(const QSqlRecord& row, const QString& number) const;

    static const AddressBook& lotNumbers();
    static const AddressBook& roadNames();
};

// A list model over one book that runs the search on its own query and fetches the result in
// pages (QSqlQueryModel's incremental fetching: the first page on open, more as the view
// scrolls). Every statement goes through the data module.
class AddressSearchModel : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit AddressSearchModel(const AddressBook& book, QObject* parent = nullptr);

    // Runs the search for the trimmed text (empty lists the whole book). False when the list
    // could not be opened (the model is then empty); DM's lastError() holds the reason.
    bool search(const QString& text);
    const AddressBook& book() const { return m_book; }
    QString lastSql() const { return m_lastSql; }

private:
    const AddressBook& m_book;
    QString m_lastSql;
};
