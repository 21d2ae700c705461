/*
 * Writes one material movement, receipt or issue, to TF_INOUT together with its effect on stock.
 * SaveMovement runs an Attempt under the retry helper; each Attempt owns one transaction and
 * collects its outcome in m_result, which its steps fill through fail(). A MovementKind supplies
 * the column names and stock direction, so the same statements serve both kinds. The day list
 * declarations and the exact amount calculation used by the screen also live here.
 */
#include "materials/MovementSave.h"
#include "core/Conflicts.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"
#include "platform/StrictReading.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The column order must match the MovementColumn enum, because the screen reads the cells by those
// positions. Here the quantity comes before the price, unlike in the statements of Attempt.
QString dayListSelect(const MovementKind& k) {
    return u"SELECT A.IOT_DATE, A.SEQ_NO, A.INOUT, A.ITEM_CD, C.ITEM_NM, C.STD_GUE, A.CUST_CD, B.CUST_NM, "
           "A.IOT_MEMO, C.UNIT, A.%1, A.%2, A.%3, A.CHN_DT, A.CHN_ID "
           "FROM TF_INOUT A LEFT OUTER JOIN TF_CUSTOM B ON A.CUST_CD = B.CUST_CD "
           "LEFT OUTER JOIN TF_RSU_ITEM C ON A.ITEM_CD = C.ITEM_CD"_s.arg(QLatin1String(k.qtyColumn),
                                                                       QLatin1String(k.priceColumn),
                                                                       QLatin1String(k.amtColumn));
}

DayListDecl dayList(const MovementKind& k, const QString& word, const QString& dateTitle) {
    DayListDecl d;
    d.table = u"TF_INOUT"_s;
    d.dateColumn = u"IOT_DATE"_s;
    d.seqColumn = u"SEQ_NO"_s;
    d.select = dayListSelect(k);
    // One title for each selected column, in the order of dayListSelect; a column added to one
    // must be added to the other and to MovementColumn.
    d.titles = {dateTitle,        u"순번"_s,        u"구분"_s,        u"자재코드"_s,   u"품 명"_s,
                u"규  격"_s,      u"거래처#"_s,     u"거레처"_s,      word + u"내역"_s, u"단위"_s,
                word + u"수량"_s, word + u"단가"_s, word + u"금액"_s, u"변경일시"_s,   u"변경자ID"_s};
    d.dateMessage = word + u"일자가 잘못입력 되었습니다."_s;
    d.selectHasWhere = false;
    return d;
}

// Two values of a column the same, numbers compared as numbers ("5" and "5.00").
bool sameValue(const QString& a, const QString& b) {
    // Blank texts skip the numeric comparison, so a blank and "0" count as different, while two
    // blanks are the same.
    double x = 0, y = 0;
    if (NumberFormat::parse(NumericText(a), &x) && NumberFormat::parse(NumericText(b), &y) &&
        !a.trimmed().isEmpty() && !b.trimmed().isEmpty())
        return x == y;
    return a.trimmed() == b.trimmed();
}

// Date and number are left out because readStored copies them from the fetched row. The change
// stamps take part, so a row saved again elsewhere with a new stamp differs even if its figures
// are the same.
bool sameRow(const MovementRow& stored, const MovementRow& fetched) {
    return stored.inout.trimmed() == fetched.inout.trimmed() && stored.custCd.trimmed() == fetched.custCd.trimmed() &&
           stored.itemCd.trimmed() == fetched.itemCd.trimmed() && stored.memo.trimmed() == fetched.memo.trimmed() &&
           sameValue(stored.price, fetched.price) && sameValue(stored.qty, fetched.qty) &&
           sameValue(stored.amt, fetched.amt) && stored.chnDt.trimmed() == fetched.chnDt.trimmed() &&
           stored.chnId.trimmed() == fetched.chnId.trimmed();
}

// One try of the save inside its own transaction; the caller tries again on a transient refusal.
class Attempt {
public:
    Attempt(const MovementKind& kind, const MovementRequest& request) : k(kind), r(request) {}

    MovementResult run() {
        Transaction tx;
        if (!tx.active())
            return fail(MovementFailure::Statement, DM->lastError());
        MovementRow stored;
        // Update and delete start from the locked stored row, whose item and quantity moveStock
        // later reverses. An add leaves stored empty and takes its number inside the transaction
        // instead.
        if (r.mode != 1) {
            if (!readStored(&stored))
                return m_result;
            m_result.seq = stored.seq;
        } else {
            // NextSeqNo reports trouble by throwing; turning it into a Statement failure lets
            // SaveMovement judge whether to try again.
            try {
                m_result.seq = int(NextSeqNo(MovementDayList(k), r.values.date));
            } catch (const DbError& e) {
                return fail(MovementFailure::Statement, e.message());
            }
        }
        // Must run before moveStock, which would already have changed the quantity it compares
        // with.
        if (k.stockCheck && !stockSuffices())
            return m_result;
        if (!moveStock(stored))
            return m_result;
        if (!writeRow())
            return m_result;
        // Only here does the work become permanent; every earlier return leaves with the
        // transaction uncommitted.
        if (!tx.commit())
            return fail(MovementFailure::Statement, DM->lastError());
        return m_result;
    }

private:
    // Records the outcome in m_result. The bool steps ignore the returned copy and return false,
    // after which run() hands back m_result.
    MovementResult fail(MovementFailure f, const QString& error) {
        m_result.failure = f;
        m_result.error = error;
        return m_result;
    }

    // The fetched row as it is stored now, locked until the save ends; false after fail() when
    // it is gone or differs from what was fetched.
    bool readStored(MovementRow* stored) {
        const MovementRow& f = r.fetched;
        QSqlQuery q = DM->newQuery();
        const QString sql = u"SELECT INOUT, CUST_CD, ITEM_CD, IOT_MEMO, %1, %2, %3, CHN_DT, CHN_ID FROM TF_INOUT "
                            "WHERE IOT_DATE = ? AND SEQ_NO = ? AND ITEM_CD = ? WITH LOCK"_s
                                .arg(QLatin1String(k.priceColumn), QLatin1String(k.qtyColumn), QLatin1String(k.amtColumn));
        // The item code is part of the search, so a row whose item was changed meanwhile is not
        // found and ends as RowChanged.
        if (!DM->OpenQuery(q, sql, {f.date, f.seq, f.itemCd})) {
            fail(MovementFailure::Statement, DM->lastError());
            return false;
        }
        // Tells a database error apart from a row that no longer exists, since fetchLocked returns
        // false for both.
        bool failed = false;
        if (!DM->fetchLocked(q, &failed)) {
            if (failed)
                fail(MovementFailure::Statement, DM->lastError());
            else
                fail(MovementFailure::RowChanged, {});
            return false;
        }
        *stored = {f.date,
                   f.seq,
                   q.value(0).toString(),
                   q.value(1).toString(),
                   q.value(2).toString(),
                   q.value(3).toString(),
                   NumberFormat::plain(q.value(4)),
                   NumberFormat::plain(q.value(5)),
                   NumberFormat::plain(q.value(6)),
                   q.value(7).toString(),
                   q.value(8).toString()};
        if (!sameRow(*stored, f)) {
            fail(MovementFailure::RowChanged, {});
            return false;
        }
        return true;
    }

    bool stockSuffices() {
        QString stock, error;
        if (!LockedStockQuantity(r.values.itemCd, &stock, &error)) {
            fail(MovementFailure::Statement, error);
            return false;
        }
        // Both start at 0, the figure used if a text sets no value. With 10 in stock, taking 10
        // passes and 11 ends as StockShort.
        double have = 0, take = 0;
        NumberFormat::parse(stock, &have);
        NumberFormat::parse(NumericText(r.values.qty), &take);
        if (take > have) {
            fail(MovementFailure::StockShort, {});
            return false;
        }
        return true;
    }

    // Builds the stock entries for the mode and posts them in one call. Without entries, as for an
    // add with postStock off, stock stays untouched and run() still writes the row.
    bool moveStock(const MovementRow& stored) {
        QList<StockEntry> entries;
        switch (r.mode) {
        case 1:
            if (r.postStock)
                entries = {{StockPost, r.values.itemCd, r.values.qty}};
            break;
        case 2:
            // The old entry uses the stored item and quantity, the new one the typed values, so a
            // changed item is handled too: 5 of A becoming 3 of B reverses 5 on A and posts 3 on
            // B.
            entries = {{StockReverse, stored.itemCd, stored.qty}, {StockPost, r.values.itemCd, r.values.qty}};
            break;
        default:
            entries = {{StockReverse, stored.itemCd, stored.qty}};
            break;
        }
        QString error;
        if (!entries.isEmpty() && !PostStockMovement(k.direction, entries, &error)) {
            fail(MovementFailure::Stock, error);
            return false;
        }
        return true;
    }

    // Column names cannot be bound as parameters, so they are put into the text from the kind's
    // constants; all values are bound by position, and each list must follow the order of its
    // question marks.
    bool writeRow() {
        const MovementRow& v = r.values;
        const QString date = v.date.toString(u"yyyy-MM-dd"_s);
        const QString price = QLatin1String(k.priceColumn), qty = QLatin1String(k.qtyColumn),
                      amt = QLatin1String(k.amtColumn);
        QString sql;
        QVariantList binds;
        switch (r.mode) {
        case 1:
            sql = u"INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IOT_MEMO, %1, %2, %3, IOT_YEAR, "
                  "IOT_MONTH, CHN_DT, CHN_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(price, qty, amt);
            // Year and month are cut from the ISO date text, so 2024-03-07 gives "2024" and "03",
            // with the leading zero kept.
            binds = {v.date, m_result.seq, k.inout, v.custCd, v.itemCd, v.memo, v.price,
                     v.qty, v.amt, date.left(4), date.mid(5, 2), v.chnDt, v.chnId};
            break;
        case 2:
            sql = u"UPDATE TF_INOUT SET INOUT = ?, CUST_CD = ?, ITEM_CD = ?, IOT_MEMO = ?, %1 = ?, %2 = ?, %3 = ?, "
                  "IOT_YEAR = ?, IOT_MONTH = ?, CHN_DT = ?, CHN_ID = ? WHERE IOT_DATE = ? AND SEQ_NO = ? AND ITEM_CD = ?"_s
                      .arg(price, qty, amt);
            // The row is found by its fetched key because ITEM_CD itself may be changing. IOT_DATE
            // and SEQ_NO are not rewritten.
            binds = {k.inout, v.custCd, v.itemCd, v.memo, v.price, v.qty, v.amt,
                     date.left(4), date.mid(5, 2), v.chnDt, v.chnId, r.fetched.date, r.fetched.seq, r.fetched.itemCd};
            break;
        default:
            sql = u"DELETE FROM TF_INOUT WHERE IOT_DATE = ? AND SEQ_NO = ? AND ITEM_CD = ?"_s;
            binds = {r.fetched.date, r.fetched.seq, r.fetched.itemCd};
            break;
        }
        QSqlQuery q = DM->newQuery();
        if (!DM->ExecQuery(q, sql, binds)) {
            fail(MovementFailure::Statement, DM->lastError());
            return false;
        }
        return true;
    }

    // Held by reference: both arguments must outlive the Attempt, as they do within SaveMovement.
    const MovementKind& k;
    const MovementRequest& r;
    MovementResult m_result;
};

// StockShort and RowChanged are verdicts on the data, not collisions, so they are not tried again.
bool transient(const MovementResult& res) {
    return (res.failure == MovementFailure::Stock || res.failure == MovementFailure::Statement) &&
           Conflicts::IsLostRace(res.error);
}

} // namespace

const MovementKind& ReceiptMovement() {
    static const MovementKind k{u"입고"_s, StockReceipt, "IN_PRICE", "IN_QTY", "IN_AMT", false};
    return k;
}

const MovementKind& IssueMovement() {
    static const MovementKind k{u"출고"_s, StockIssue, "OUT_PRICE", "OUT_QTY", "OUT_AMT", true};
    return k;
}

// Both declarations are built once, on first use, and the returned reference stays valid
// afterwards. Any direction other than StockIssue gets the receipt list.
const DayListDecl& MovementDayList(const MovementKind& kind) {
    static const DayListDecl receipts = dayList(ReceiptMovement(), u"입고"_s, u"입고일지"_s);
    static const DayListDecl issues = dayList(IssueMovement(), u"출고"_s, u"출고일자"_s);
    return kind.direction == StockIssue ? issues : receipts;
}

MovementResult SaveMovement(const MovementKind& kind, const MovementRequest& request) {
    MovementResult res;
    // Each try builds a new Attempt, so the stored row, the number and the stock are read afresh
    // and no earlier failure lingers. The result goes into res first, because the second lambda
    // judges it from there.
    const int tries = Conflicts::Retry([&] { return (res = Attempt(kind, request).run()).ok(); },
                                       [&] { return transient(res); });
    res.attempts = tries;
    return res;
}

QString MovementAmount(const QString& price, const QString& quantity) {
    // In hundredths, so that the product is exact: a price of 9 digits and 2 decimals times a
    // quantity of 6 digits stays far inside 128 bits.
    // Each text as it stands (a blank one is 0); more than the two decimals the columns hold
    // computes nothing.
    auto cents = [](const QString& text, __int128* out) {
        // Turns a text into whole hundredths by joining the integer digits with the fraction
        // padded to two places: "12.5" becomes "12" and "50", hence 1250.
        const Strict::Number n = Strict::readNumber(text.trimmed().isEmpty() ? u"0"_s : text, {15, 2});
        if (!n.ok())
            return false;
        const QString& t = n.text;
        const bool negative = t.startsWith(u'-');
        const QString body = negative ? t.mid(1) : t;
        const qsizetype dot = body.indexOf(u'.');
        const QString whole = dot < 0 ? body : body.left(dot);
        const QString frac = (dot < 0 ? QString() : body.mid(dot + 1)).leftJustified(2, u'0');
        __int128 v = 0;
        for (QChar c : whole + frac)
            v = v * 10 + (c.unicode() - u'0');
        *out = negative ? -v : v;
        return true;
    };
    __int128 p = 0, q = 0;
    if (!cents(price, &p) || !cents(quantity, &q))
        return {};
    // The sign is taken off before rounding, since integer division cuts toward zero: -0.50 x 1 is
    // -5000, and adding 5000 directly would give 0 instead of -1.
    __int128 product = p * q; // in ten-thousandths
    const bool negative = product < 0;
    if (negative)
        product = -product;
    __int128 whole = (product + 5000) / 10000; // halves away from zero
    QString digits;
    // Runs at least once, so a zero amount gives "0" rather than an empty text.
    do {
        digits.prepend(QChar(u'0' + int(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    // 1234.56 x 3 is 123456 x 300 = 37036800, which rounds to 3704 and shows as "3,704". A small
    // negative such as -0.10 x 1 rounds to 0 and loses its minus sign.
    return NumberFormat::format(u"#,##0"_s, (negative && digits != u"0"_s ? u"-"_s : QString()) + digits);
}
