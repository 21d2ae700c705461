#include "masterdata/AddressBook.h"
#include "core/DM.h"
#include "core/LikeFilter.h"
#include "core/Schema.h"

#include <QSqlQuery>
#include <QVariant>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// A first page of the list; the key order pays off only when it finds that many matches early.
constexpr int ListPage = 256;
// The sample: the first rows in storage order. A text that 10 % of them contain is common all
// over; below that, a book sorted by region may still hold only a few rows with it, so the
// containing-search indexes count its candidates (up to a bound) before the plan is chosen.
constexpr int SampleRows = 2000;
constexpr int VeryCommonPercent = 10;
constexpr int CommonPercent = 1;
constexpr int CandidateBound = 2000;

// Rows read and rows containing the text, of the first rows of a select.
struct Count {
    int rows = 0;
    int matches = 0;
};
std::optional<Count> countMatches(const QString& column, const QString& like, const QString& from,
                                  const QVariantList& fromBinds) {
    QVariantList binds;
    const QString condition = LikeCondition(column, like, &binds);
    binds += fromBinds;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q,
                       u"SELECT COUNT(*), SUM(IIF("_s + condition + u", 1, 0)) FROM (SELECT FIRST "_s + from + u')',
                       binds) ||
        !q.next())
        return std::nullopt;
    return Count{q.value(0).toInt(), q.value(1).toInt()};
}
} // namespace

AddressBook::Plan AddressBook::plan(const QString& text) const {
    if (text.isEmpty())
        return Plan::KeyOrder;
    const QString column = QLatin1String(searchColumn);
    const QString like = u"%"_s + text + u'%';
    const auto sample =
        countMatches(column, like, u"%1 "_s.arg(SampleRows) + column + u" FROM "_s + QLatin1String(table), {});
    if (!sample || sample->rows == 0 || sample->matches * 100 >= VeryCommonPercent * sample->rows)
        return Plan::KeyOrder;
    if (const auto candidates = Schema::containingCandidates(QLatin1String(table), column, text)) {
        const auto probe = countMatches(column, like,
                                        u"%1 "_s.arg(CandidateBound) + column + u" FROM "_s +
                                            QLatin1String(table) + u" WHERE "_s + candidates->condition,
                                        candidates->binds);
        if (probe && probe->rows < CandidateBound)
            return Plan::Candidates;
        // More candidates than the bound: when few of them hold the text, they are long rows
        // without it (the book is read whole); otherwise the text fills a page in key order, the
        // candidates sparing the rows that cannot hold it (the count above all, which would read
        // the whole book).
        if (!probe)
            return Plan::KeyOrder;
        return probe->matches < ListPage ? Plan::Scan : Plan::CandidatesInKeyOrder;
    }
    return sample->matches * 100 >= CommonPercent * sample->rows ? Plan::KeyOrder : Plan::Scan;
}

LookupSearch AddressBook::search(const QStringList& columns, const QString& text, Plan plan) const {
    const QString column = QLatin1String(searchColumn);
    LookupSearch s;
    // The search column is required (never null), so a blank text names every row: without a
    // condition the list's count of the whole book compares nothing per row.
    s.sql = u"SELECT "_s + columns.join(u',') + u" FROM "_s + QLatin1String(table) + u" WHERE "_s +
            (text.isEmpty() ? u"1 = 1"_s : LikeCondition(column, u"%"_s + text + u'%', &s.binds));
    const bool inKeyOrder = plan == Plan::KeyOrder || plan == Plan::CandidatesInKeyOrder;
    const auto candidates = plan == Plan::Candidates || plan == Plan::CandidatesInKeyOrder
                                ? Schema::containingCandidates(QLatin1String(table), column, text)
                                : std::nullopt;
    if (candidates) {
        s.sql += u" AND "_s + candidates->condition;
        s.binds += candidates->binds;
    }
    // "|| ''" keeps the engine from walking the key index for the order: these plans read their
    // rows another way and sort the few that match.
    s.sql += u" ORDER BY "_s + (inKeyOrder ? QString::fromLatin1(keyOrder)
                                                       : QLatin1String(zipColumn) + u" || '', "_s + column);
    return s;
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
    static const AddressBook book{"TF_POS_ZIP", "DONG", "ZIPCODE", "ZIPCODE, DONG"};
    return book;
}

const AddressBook& AddressBook::roadNames() {
    static const AddressBook book{"TF_DORO_ZIP", "DORO", "ZIP_CODE", "ZIP_CODE, DORO"};
    return book;
}
