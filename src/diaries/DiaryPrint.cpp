// The diary's print: one day on an A4 page. The title with the department, date, weekday,
// weather, person and the approval box; the day's work orders as rows under the work boxes (or
// the typed work items in the boxes); the remarks, plan, energy table, ten material lines and
// instructions drawn at their fixed places on every page; the company and "Page: n/N" below.
#include "common/approval/ApprovalPage.h"
#include "common/base/Company.h"
#include "common/base/GridModel.h"
#include "common/lines/LineGrid.h"
#include "common/output/ListOutput.h"
#include "common/base/MaskEdit.h"
#include "common/base/Weekday.h"
#include "common/output/OneRecord.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "diaries/DiaryParts.h"
#include "diaries/FWK2051.h"
#include "platform/Dialogs.h"
#include "core/LikeFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

const QColor SkyBlue(166, 202, 240);
constexpr int MaterialRows = 10;

QFont bold(int points) {
    QFont f;
    f.setPointSize(points);
    f.setBold(true);
    return f;
}

QFont plain(int points) {
    QFont f;
    f.setPointSize(points);
    return f;
}

// Returns the new item so that a caller can go on setting it up, as the title does with the
// weekday's colour.
Report::Item& textAt(Report::Items to, qreal x, qreal y, qreal w, qreal h, const QString& t, const QFont& font,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    Report::Item& it = to.label(QRectF(x, y, w, h), t, align);
    it.font = font;
    return it;
}

// A sky-blue framed bar with its captions.
void bar(Report::Items to, const QRectF& rect, const QList<QPair<qreal, QString>>& captions) {
    to.box(rect, SkyBlue);
    for (const auto& [x, caption] : captions)
        textAt(to, x, rect.top(), rect.right() - x, rect.height(), caption, bold(12));
}

} // namespace

// Gives the title its weather and person. After a diary print's listPrintRows the model holds the
// rows of the print conditions, no longer those the entry page had listed.
QSqlRecord TFWK2051_F::printedDiary() const {
    return CurrentOrFirstRecord(m_diaryGrid, m_diaries);
}

// Fills the model the report will run over: m_orders for kind 0, m_diaries for kind 1. These are
// the entry page's own list models, so a print replaces the rows shown there. False means a failed
// query, which is reported, or an empty list, which is not.
bool TFWK2051_F::listPrintRows(int kind) {
    const QString date = m_approval->fieldText(u"ME_PIACCP_DATE"_s).trimmed();
    QString sql = kind == 0 ? Diary::orderListSelect() : Diary::dayList().select;
    QVariantList binds;
    // A full yyyy-MM-dd text has ten characters; anything shorter would leave the day open, but
    // BtnPRINT1Click has already turned back an invalid date.
    if (date.size() == 10) {
        sql += u" AND A.ACCP_DATE = ?"_s;
        binds << QDate::fromString(date, u"yyyy-MM-dd"_s);
    }
    const QList<QPair<QString, QString>> likes{
        {u"A.PART_CD"_s, m_approval->fieldText(u"ED_PIPART_CD"_s).trimmed()},
        {u"A.ACCP_NM"_s, m_approval->fieldText(u"CB_PIACCP_NM"_s).trimmed()}};
    // The value is wrapped in "%", so part of a code is enough: 10 finds 10 and also 110.
    // LikeCondition gets the binds after the date has been added, which keeps them in the order of
    // the placeholders.
    for (const auto& [column, value] : likes) {
        if (value.isEmpty())
            continue;
        sql += u" AND "_s + LikeCondition(column, u"%"_s + value + u"%"_s, &binds);
    }
    static const QString orders[3] = {u" ORDER BY A.ACCP_DATE,A.ACCP_SEQ"_s, u" ORDER BY A.PART_CD"_s,
                                      u" ORDER BY A.ACCP_NM"_s};
    const int item = m_sortItem->checkedId();
    if (item >= 0 && item < 3)
        sql += orders[item] + (m_sortType->checkedId() == 1 ? u" DESC "_s : u" ASC "_s);
    QSqlQueryModel* list = kind == 0 ? m_orders : m_diaries;
    const QStringList titles = kind == 0 ? Diary::orderListTitles() : Diary::dayList().titles;
    if (!OpenListModel(list, sql, binds, titles)) {
        Dialogs::error(FailureText());
        return false;
    }
    // The count label belongs to the work-order list, so a diary print leaves it alone.
    if (kind == 0)
        m_orderCount->setText(Look::CountText(m_orders->rowCount()));
    return list->rowCount() > 0;
}

// Checks the date, fills the list, then lays out the report, in that order, because printLayout
// reads the models that listPrintRows has just filled. Preview and print share the whole path and
// differ only in the output mode.
bool TFWK2051_F::BtnPRINT1Click(bool preview) {
    auto* date = findChild<MaskEdit*>(u"ME_PIACCP_DATE"_s);
    if (!date->date().isValid()) {
        QApplication::beep();
        Dialogs::show(u"작업 접수/처리 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s);
        date->setFocus();
        return false;
    }
    const int kind = m_printLink->checkedId();
    // The id is tested first, so with no button checked (-1) the lists are not touched.
    if ((kind != 0 && kind != 1) || !listPrintRows(kind))
        return false;
    return OutputReport(printLayout(), preview ? ListOutputMode::Preview : ListOutputMode::Print);
}

// Two sets of coordinates meet here. Items of a band count from the margins, x running from 0 to
// W; items of the body count from the edge of the sheet, x running from about 9.5 to 200. The work
// boxes start at 65.1 because the top margin 20, the title 39.7 and the column header 5.3 add up
// to 65.0. Changing a margin or the height of one of these bands therefore means moving the body's
// figures too.
Report::Layout TFWK2051_F::printLayout() const {
    using namespace Report;
    const bool orders = m_printLink->checkedId() == 0;
    Document doc;
    doc.title = u"업무일지 인쇄 프로그램"_s;
    doc.margins = QMarginsF(10, 20, 10, 5);
    const qreal W = doc.contentWidth();

    // The title, once on the first page.
    Band& title = doc.addBand(BandKind::Title, 39.7);
    Items head{title.items};
    // An empty name, as when no department is typed, prints as the word for all departments.
    const QString part = findChild<QLabel*>(u"Lb_PIPART_NM"_s)->text().trimmed();
    textAt(head, 2.9, 9.0, 26.2, 9, part.isEmpty() ? u"전체"_s : part, bold(22));
    textAt(head, 29.1, 9.0, 74, 9, u"일일 업무일지"_s, bold(22));
    title.line(QPointF(24.0, 17.2), QPointF(103.1, 17.2), 0.8);
    const QString printDate = m_approval->fieldText(u"ME_PIACCP_DATE"_s);
    // The weekday is worked out from the print date, not read from the diary's WEEK column, so it
    // agrees with the date printed beside it.
    const QString weekday = WeekdayName(QDate::fromString(printDate.trimmed(), u"yyyy-MM-dd"_s));
    const QSqlRecord diary = printedDiary();
    constexpr qreal y = 26.5, h = 5.5;
    textAt(head, 1.6, y, 48.7, h, u"작성일자: "_s + printDate, bold(12));
    textAt(head, 50.3, y, 1.6, h, u"("_s, bold(12));
    textAt(head, 51.9, y, 4.7, h, weekday, bold(12), Qt::AlignCenter).color = WeekdayColour(weekday);
    textAt(head, 56.6, y, 2.1, h, u")"_s, bold(12));
    textAt(head, 58.7, y, 12.7, h, u"요일"_s, bold(12));
    textAt(head, 71.4, y, 27.6, h, u"날씨 : "_s + diary.value(u"TLOTS"_s).toString(), bold(12));
    textAt(head, 99.0, y, 44.1, h, u"담당자 : "_s + diary.value(u"CHARGE"_s).toString(), bold(12));
    textAt(head, 143.1, y, 20.4, h, u"인쇄일자"_s, bold(12));
    textAt(head, 163.5, y, W - 163.5, h, QDate::currentDate().toString(u"yyyy-MM-dd"_s), bold(12));
    // The bar ends at 32.3 + 7.4 = 39.7, exactly the height of the title band, so it touches the
    // column header below.
    bar(head, QRectF(0, 32.3, 190.0, 7.4), {{48.2, u"금일 작업내역"_s}, {147.6, u"특이사항"_s}});
    title.line(QPointF(0, 39.7), QPointF(W, 39.7));
    ApprovalBoxPlace box;
    // The figures must stay inside the content width: the last column ends at 173.0 + 15.9 = 188.9
    // of 190. The picture of 14.3 is smaller than its square of 15.9, which keeps the frame
    // visible around a stamp.
    box.left = 103.7;
    box.top = 1.0;
    box.labelWidth = 6.6;
    box.labelHeight = 22.0;
    box.columns = {110.1, 125.7, 141.3, 156.6, 173.0};
    box.cellWidth = box.square = 15.9;
    box.titleHeight = 6.3;
    box.picture = 14.3;
    QList<QImage> stamps;
    // The position in the list is the approver's slot, so every slot adds an entry to keep the
    // stamps in step with the titles.
    for (int s = 0; s < Approval::SlotCount; ++s)
        stamps << m_approval->stampImage(s);
    AddApprovalBox(title, box, Approval::ReadTitles(u"TIT-2"_s), stamps);

    Band& columns = doc.addBand(BandKind::ColumnHeader, 5.3);
    const QList<QPair<qreal, QString>> captions{{21.2, u"작업내용"_s}, {82.0, u"처리내용"_s}, {124.4, u"결과"_s}};
    for (const auto& [x, caption] : captions)
        textAt(Items{columns.items}, x, 0, 30, 5.3, caption, bold(12));

    // One row per work order (an empty row per diary in the memo print).
    Band& detail = doc.addBand(BandKind::Detail, 4.2);
    // Each row draws only its upper rule; the summary band below closes the last one.
    detail.line(QPointF(0, 0), QPointF(W, 0));
    // These three columns come from orderListSelect. The diary select has none of them, which is
    // why its rows stay empty and the typed items appear in the boxes instead.
    detail.field(QRectF(2.1, 0, 62.5, 4.2), u"ACCP_MEMO"_s).font = plain(9);
    detail.field(QRectF(65.1, 0, 55.3, 4.2), u"PROC_MEMO"_s).font = plain(9);
    detail.field(QRectF(120.9, 0, 14.7, 4.2), u"PROC_NM"_s, {}, Qt::AlignCenter).font = plain(9);
    doc.addBand(BandKind::Summary, 0.3).line(QPointF(0, 0), QPointF(W, 0));

    Band& footer = doc.addBand(BandKind::PageFooter, 5.3);
    footer.line(QPointF(0, 0), QPointF(W, 0));
    textAt(Items{footer.items}, 1.6, 0, 140, 5.3, CompanyName(), bold(10));
    footer.pageNumber(QRectF(150.3, 0, W - 150.3, 5.3), u"Page: %1/%2"_s, Qt::AlignLeft | Qt::AlignVCenter).font =
        bold(10);

    // The page body, at its places on every page.
    Items body = doc.body();
    // All six are upright lines: the outer edges at 9.5 and 200, the remarks' edge at 145.5, the
    // work columns' edges at 73.8 and 132.3, and at 109.5 the border between plan and energy
    // table.
    const QList<QLineF> rules{{9.5, 52.4, 9.5, 194.2},    {200.0, 52.9, 200.0, 194.7}, {145.5, 52.4, 145.5, 150.6},
                              {73.8, 59.3, 73.8, 150.6},  {132.3, 59.3, 132.3, 150.6}, {109.5, 150.3, 109.5, 194.2}};
    for (const QLineF& r : rules)
        body.line(r.p1(), r.p2());
    // The remarks, like the plan, instructions, energy figures and material lines, are read from
    // the entry page's inputs and not from the listed rows, so the page prints what those inputs
    // hold at the moment.
    body.framedText(QRectF(145.3, 59.5, 54.5, 90.5), memo("MO_SUA_MT")->toPlainText()).font = plain(9);
    // The work boxes: frames over the rows of the work orders, or the typed items.
    const QRectF work[3] = {{9.5, 65.1, 64.3, 84.7}, {73.6, 65.1, 58.7, 84.7}, {131.8, 65.1, 13.8, 84.7}};
    const char* const items[3] = {"MO_WKCNT", "MO_PSCNT", "MO_PESULT"};
    // With work orders only the frames are drawn, since the detail rows supply the text. Otherwise
    // each box holds its memo, the narrow result box centred.
    for (int i = 0; i < 3; ++i) {
        if (orders)
            body.box(work[i]);
        else
            body.framedText(work[i], memo(items[i])->toPlainText(), 0.8,
                            i == 2 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop)
                .font = plain(9);
    }
    bar(body, QRectF(10.1, 150.3, 190.2, 7.4), {{45.0, u"명일 예정사항"_s}, {132.8, u"일일 에너지 사용량"_s}});
    body.framedText(QRectF(9.5, 157.7, 99.7, 35.7), memo("MO_TMR_PRG_MT")->toPlainText()).font = plain(9);

    // The energy table: a header row, then a row per kind with the three figures.
    const qreal ex[4] = {109.5, 130.2, 152.9, 175.7};
    // Seven tops, one for the header and one for each of the six kinds; energyBottom closes the
    // last. A further kind needs a new entry here and in kinds.
    const qreal ey[7] = {157.7, 163.8, 169.3, 174.4, 179.4, 184.4, 189.4};
    constexpr qreal energyBottom = 194.5;
    body.box(QRectF(ex[0], ey[0], 200.0 - ex[0], ey[1] - ey[0]), SkyBlue);
    const QString heads[4] = {u"구분"_s, u"전일"_s, u"당일"_s, u"월누계"_s};
    for (int c = 0; c < 4; ++c)
        textAt(body, ex[c], ey[0], (c < 3 ? ex[c + 1] : 200.0) - ex[c], ey[1] - ey[0], heads[c], bold(10), Qt::AlignCenter);
    const QString kinds[Energy::KindCount] = {u"가스   [㎥]"_s, u"전력   [kw]"_s, u"수도   [㎥]"_s,
                                              u"중온수 [㎥]"_s, u"액산   [㎥]"_s, u"경유   [㎘]"_s};
    // Right-aligned in a width of 20.1, each figure ends short of its column's right edge: 131.2 +
    // 20.1 = 151.3 against the line at 152.9.
    const qreal valueX[3] = {131.2, 154.5, 177.8};
    for (int k = 0; k < Energy::KindCount; ++k) {
        const qreal top = ey[k + 1];
        // The first kind runs from 163.8 to 169.3. For the last, k = 5, ey[7] would lie past the
        // array, so energyBottom is taken and the row runs from 189.4 to 194.5.
        const qreal bottom = k + 2 < 7 ? ey[k + 2] : energyBottom;
        body.line(QPointF(ex[0], top), QPointF(200.0, top));
        body.box(QRectF(ex[0], top, ex[1] - ex[0], bottom - top), SkyBlue);
        textAt(body, ex[0] + 0.5, top, ex[1] - ex[0] - 0.5, bottom - top, kinds[k], bold(9));
        const EnergyPanel::Which which[3] = {EnergyPanel::Previous, EnergyPanel::Day, EnergyPanel::Month};
        for (int c = 0; c < 3; ++c)
            textAt(body, valueX[c], top, 20.1, bottom - top, m_energy->edit(which[c], k)->text(), bold(8),
                 Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c = 1; c < 4; ++c)
        body.line(QPointF(ex[c], ey[0]), QPointF(ex[c], energyBottom));
    body.box(QRectF(ex[0], ey[0], 200.0 - ex[0], energyBottom - ey[0]));

    // The material lines: a header and ten rows.
    bar(body, QRectF(9.8, 194.7, 190.2, 7.4), {{96.8, u"소모자재"_s}});
    body.box(QRectF(9.8, 201.6, 190.2, 256.6 - 201.6));
    body.line(QPointF(9.8, 208.2), QPointF(200.0, 208.2));
    const qreal mx[6] = {11.1, 46.6, 93.1, 122.8, 135.5, 165.1};
    const QString mheads[6] = {u"자재코드"_s, u"품  명"_s, u"규  격"_s, u"단위"_s, u"수량"_s, u"사용내역"_s};
    for (int c = 0; c < 6; ++c)
        textAt(body, mx[c], 201.6, c < 5 ? mx[c + 1] - mx[c] : 200.0 - mx[c], 6.6, mheads[c], bold(10));
    for (qreal x : {29.1, 72.8, 121.2, 132.0, 147.1})
        body.line(QPointF(x, 201.6), QPointF(x, 256.6));
    // Cells have their own positions, apart from the captions' in mx, and each ends 0.2 before the
    // next line: 30.2 + 42.4 = 72.6 against 72.8. Moving a line means changing cx and cw with it.
    const qreal cx[6] = {10.6, 30.2, 74.6, 122.2, 134.9, 148.2};
    const qreal cw[6] = {18.3, 42.4, 46.4, 9.6, 12.0, 51.6};
    // Spreads the rows evenly from 208.5 to 251.4: 42.9 / 9 is about 4.77 a row. The tenth ends at
    // 251.4 + 5.3 = 256.7, level with the bottom of the box.
    constexpr qreal step = (251.4 - 208.5) / (MaterialRows - 1);
    // Lines past the tenth are not printed, and fewer lines leave the rest of the box blank. The c
    // + 1 skips the grid's column 0, the line number.
    for (int n = 0; n < MaterialRows && n < m_lines->rowCount(); ++n)
        for (int c = 0; c < 6; ++c)
            textAt(body, cx[c], 208.5 + n * step, cw[c], 5.3, m_lines->cell(n, c + 1), plain(8),
                 c == 3 || c == 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);

    bar(body, QRectF(9.8, 256.1, 190.2, 7.9), {{99.0, u"지시사항"_s}});
    // Ends at 264.1 + 22.0 = 286.1, just above the footer, which starts at 297 - 5 - 5.3 = 286.7
    // on an A4 sheet.
    body.framedText(QRectF(9.5, 264.1, 190.0, 22.0), memo("MO_IDCT_MT")->toPlainText()).font = plain(9);

    // The choice of model must match the one listPrintRows made; both follow from the checked id
    // of m_printLink.
    return doc.layout(ModelSource(orders ? m_orders : m_diaries));
}
