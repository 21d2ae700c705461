/*
 * Turns the print tab's conditions into a list description and prints stock rows with it. The
 * constructor settles title, condition lines, columns, groups and totals once; print() only passes
 * them on with the caller's rows, which must have the StockColumn layout.
 */
#include "stock/FRM40311.h"
#include "platform/NumberFormat.h"
#include "stock/FRM4031.h"

using namespace Qt::StringLiterals;

TFRM40311_F::TFRM40311_F(const StockReportConditions& c) {
    // The condition labels, set in the order of the old form so that the later ones win.
    QRLabel20 = c.part;
    QStringList lines;
    if (!c.code.isEmpty())
        lines << u"코  드 : "_s + c.code;
    if (!c.name.isEmpty())
        lines << u"품  명 : "_s + c.name;
    if (!c.part.isEmpty()) {
        QRLabel20 = u"현재고"_s;
        lines << u"부서/실별 : "_s + c.part;
    }
    // Replaces the department's label too: a department without code and name still prints as the
    // whole stock.
    if (c.code.isEmpty() && c.name.isEmpty())
        QRLabel20 = u" 전  체"_s;
    // Stands last because discontinued items name the title whatever else is set.
    if (c.discontinued) {
        lines << u"단  품"_s;
        QRLabel20 = u" 유  휴"_s;
    }
    if (!c.price.isEmpty())
        lines << u"단가검색 : "_s + NumberFormat::format(u"#,##0"_s, c.price) + u"원 이상"_s;

    // The labels start with a blank, which trimmed() removes; the blanks between their syllables
    // stay.
    m_spec.title = u"자재 재고 마스타 LIST   "_s + QRLabel20.trimmed();
    m_spec.conditions = lines;
    m_spec.landscape = true;
    // Each column names its model column, so the paper order is free: safety stock is printed
    // after the amount although it comes before the quantity in the model.
    const auto column = [](const QString& title, int from, int chars, Qt::Alignment align = Qt::AlignLeft,
                           const QString& format = {}) { return ListColumn{title, from, chars, align, format, 0}; };
    const QString money = u"#,##0"_s;
    m_spec.columns = {column(u"자재코드"_s, StItem, 11),
                      column(u"품    명"_s, StName, 24),
                      column(u"규    격"_s, StSpec, 20),
                      column(u"단위"_s, StUnit, 5, Qt::AlignHCenter),
                      column(u"단  가"_s, StPrice, 10, Qt::AlignRight, money),
                      column(u"재고수량"_s, StQty, 9, Qt::AlignRight, money),
                      column(u"재고금액"_s, StAmount, 12, Qt::AlignRight, money),
                      column(u"안전재고"_s, StProper, 9, Qt::AlignRight, money),
                      column(u"사용"_s, StUse, 4, Qt::AlignHCenter),
                      column(u"비고"_s, StRemark, 7, Qt::AlignHCenter)};
    // Must be the column StockStatement sorted by; only then do equal values stand together and
    // form one group each.
    m_spec.groupColumn = c.sortItem == 1 ? StName : StItem;
    m_spec.groupFooter = c.groupFooter;
    m_spec.totals = {{}, {}, StAmount};
    m_spec.summaryTitle = u"전체합계"_s;
}

bool TFRM40311_F::print(const QAbstractItemModel* rows, ListOutputMode mode, const QString& pdfPath) const {
    return PrintListReport(m_spec, rows, mode, pdfPath);
}
