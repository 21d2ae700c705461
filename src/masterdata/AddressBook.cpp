#include "masterdata/AddressBook.h"
#include "core/DM.h"

#include <QSqlQuery>

QString AddressBook::searchSql() const {
    return QStringLiteral(" SELECT * FROM %1  Where %2 Like ? ORDER BY %3 ")
        .arg(QLatin1String(table), QLatin1String(searchColumn), QLatin1String(zipColumn));
}

QString AddressBook::zipCode(const QSqlRecord& row) const {
    return row.value(QLatin1String(zipColumn)).toString();
}

QString AddressBook::composeAddress(const QSqlRecord& row, const QString& number) const {
    auto v = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    const QString sep = QStringLiteral(" ");
    if (this == &roadNames())
        return v("SIDO") + sep + v("GUGUN") + sep + v("UBMYN") + sep + v("DORO") + sep + number + sep + "(" +
               v("DONG") + ")" + sep + v("RI") + sep;
    return v("SIDO") + sep + v("GUGUN") + sep + v("UBMYN") + sep + v("DONG") + sep + v("RI") + sep + number + sep;
}

const AddressBook& AddressBook::lotNumbers() {
    static const AddressBook book{"TF_POS_ZIP", "DONG", "ZIPCODE", "우편번호 주소 정보 테이블 생성도중 에러발생!!!"};
    return book;
}

const AddressBook& AddressBook::roadNames() {
    static const AddressBook book{"TF_DORO_ZIP", "DORO", "ZIP_CODE", "도로명 주소 정보 테이블 생성도중 에러발생!!!"};
    return book;
}

AddressSearchModel::AddressSearchModel(const AddressBook& book, QObject* parent)
    : QSqlQueryModel(parent), m_book(book) {}

bool AddressSearchModel::search(const QString& text) {
    m_lastSql = m_book.searchSql();
    QSqlQuery query = DM->newQuery();
    if (!DM->OpenQuery(query, m_lastSql, {QStringLiteral("%") + text.trimmed() + QStringLiteral("%")})) {
        clear();
        return false;
    }
    // The model takes the open cursor as it is and reads only its first page now.
    setQuery(std::move(query));
    return true;
}
