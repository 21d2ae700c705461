// The construction log's print (one A4 page per listed log: the heading with the conditions, the
// weekday and the weather, the approval box, the thirteen sections at fixed places and the
// footer with "Page: n/N") and its Excel form filled into a stored template.
#include "common/approval/ApprovalPage.h"
#include "common/output/PrinterSetup.h"
#include "common/base/Company.h"
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"
#include "common/base/MaskEdit.h"
#include "common/base/StoredRichText.h"
#include "common/base/Weekday.h"
#include "common/output/OneRecord.h"
#include "construction/FCT3022.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// One log: the form holds the heading and sections of one log.
class OneRow : public Report::DataSource {
public:
    // The record is taken by value and moved in, so the row stays readable whatever happens to the
    // model it came from.
    explicit OneRow(QSqlRecord row) : m_row(std::move(row)) {}
    // A record without fields counts as no row. A record with fields is the one row, even if all
    // its values are null.
    int rowCount() const override { return m_row.isEmpty() ? 0 : 1; }
    QVariant value(int, const QString& field) const override { return m_row.value(field); }

private:
    QSqlRecord m_row;
};

const QColor SkyBlue{135, 206, 235};

// 5 March 2024 gives "작성일자 : 2024년03월05일"; month and day have two digits. An invalid date leaves
// only the prefix.
QString dayHeading(const QDate& day) {
    return u"작성일자 : "_s + day.toString(u"yyyy년MM월dd일"_s);
}

// The conditions the heading prints, each left out when blank.
struct Conditions {
    QString custName, workName, author;
};

// Builds the document of one log. The heading goes into the title band and the company name into
// the footer band, while the thirteen sections are page items with fixed rectangles, so a long
// text in one block cannot push the others down.
Report::Document logPage(const QSqlRecord& r, const Conditions& c, const QStringList& titles,
                         const ApprovalPage* approval) {
    using namespace Report;
    Document doc;
    doc.title = u"공사 작업일지 인쇄 프로그램"_s;
    // Set before any item is made: the page items below copy this font at the moment they are
    // created.
    doc.font.setBold(true);
    const qreal W = doc.contentWidth();
    constexpr qreal titleHeight = 40;
    Band& title = doc.addBand(BandKind::Title, titleHeight);
    // The heading is centred in the width less 100. The rule under it runs from 10 to W - 110,
    // which is 10 in from both ends of that box.
    Item& heading = title.label(QRectF(0, 0, W - 100, 11), u"공사 작업일지"_s, Qt::AlignCenter);
    heading.font.setPointSize(22);
    title.line(QPointF(10, 12), QPointF(W - 110, 12), 0.5);
    // The label is made even for a blank text and then disabled, so its prefix is not printed
    // alone and the other conditions keep their heights. A text of spaces counts as blank.
    auto condition = [&](qreal y, const QString& prefix, const QString& text) {
        Item& l = title.label(QRectF(0, y, 90, 6), prefix + text);
        l.font.setPointSize(12);
        l.enabled = !text.trimmed().isEmpty();
    };
    condition(14, u"공사업체 : "_s, c.custName);
    condition(20, u"  공사명 : "_s, c.workName);
    condition(26, u"  작성자 : "_s, c.author);
    const QDate day = r.value(u"CST_DATE"_s).toDate();
    const QString week = WeekdayName(day);
    // The date line is put together from labels side by side because a label has one colour and
    // only the weekday name needs its own. Each x is the previous x plus its width: 0 + 55 = 55, +
    // 4 = 59, + 6 = 65, + 12 = 77. A changed width means moving all labels after it.
    auto line = [&](qreal x, qreal w, const QString& text, const QColor& colour = Qt::black) {
        Item& l = title.label(QRectF(x, 32, w, 6), text);
        l.font.setPointSize(12);
        l.color = colour;
    };
    line(0, 55, dayHeading(day));
    line(55, 4, u"("_s);
    line(59, 6, week, WeekdayColour(week));
    line(65, 12, u")요일"_s);
    line(77, 60, u"   날씨 : "_s + r.value(u"DIARY"_s).toString());
    AddApprovalBox(doc, titles, approval);
    doc.addBand(BandKind::Detail, 0.1);

    // The sections at their fixed places below the heading.
    const qreal x0 = doc.margins.left();
    // Page items are measured from the corner of the paper, not from a band, so the margin and the
    // title band's height are added here. The last 2 is the gap below the heading.
    const qreal top = doc.margins.top() + titleHeight + 2;
    constexpr qreal footer = 8, head = 7;
    const qreal bottom = doc.paperSize().height() - doc.margins.bottom() - footer - 1;
    const qreal half = W / 2;
    // The shares add up to 1, so the three rows of blocks fill the space down to the footer
    // exactly: a height of 200 gives 84, 60 and 56.
    const qreal rows[3] = {(bottom - top) * 0.42, (bottom - top) * 0.30, (bottom - top) * 0.28};
    auto page = [&doc](ItemKind kind, const QRectF& rect, const QString& text,
                       Qt::Alignment align = Qt::AlignCenter, const QColor& fill = {}) {
        Item it;
        it.kind = kind;
        it.rect = rect;
        it.text = text;
        it.align = align;
        it.fill = fill;
        it.font = doc.font;
        // Only labels get the 12 point size; the rich texts keep the document font's own size.
        if (kind == ItemKind::Label)
            it.font.setPointSize(12);
        doc.pageItems << it;
    };
    auto column = [&](const char* field) {
        return StoredRichText::html(r.value(QString::fromLatin1(field)).toByteArray());
    };
    // A block: its head, column heads when it has several columns, and the columns' rich texts.
    auto block = [&](qreal x, qreal y, qreal w, qreal h, const QString& name, const QStringList& heads,
                     const QList<const char*>& fields) {
        page(ItemKind::Box, QRectF(x, y, w, head), {}, {}, SkyBlue);
        page(ItemKind::Label, QRectF(x, y, w, head), name);
        qreal bodyTop = y + head;
        // The width is shared by the number of fields, so a block needs at least one. The column
        // heads use the same width, so heads must be empty or have one entry per field.
        const qreal cw = w / fields.size();
        if (!heads.isEmpty()) {
            for (int i = 0; i < heads.size(); ++i) {
                page(ItemKind::Box, QRectF(x + cw * i, bodyTop, cw, head), {}, {}, SkyBlue);
                page(ItemKind::Label, QRectF(x + cw * i, bodyTop, cw, head), heads.at(i));
            }
            // With column heads the texts start two head heights down (y + 14), without them one
            // (y + 7).
            bodyTop += head;
        }
        for (int i = 0; i < fields.size(); ++i) {
            // The height is what remains down to y + h, so each block ends on its row's lower edge
            // whether it has column heads or not. The text below is inset by 1 on all four sides
            // to stay clear of the frame.
            page(ItemKind::Box, QRectF(x + cw * i, bodyTop, cw, y + h - bodyTop), {});
            page(ItemKind::RichText, QRectF(x + cw * i + 1, bodyTop + 1, cw - 2, y + h - bodyTop - 2),
                 column(fields.at(i)), Qt::AlignLeft | Qt::AlignTop);
        }
    };
    qreal y = top;
    block(x0, y, half, rows[0], u"금일 작업실적"_s, {}, {"TO_RET"});
    block(x0 + half, y, half, rows[0], u"명일 작업계획"_s, {}, {"TR_PLAN"});
    y += rows[0];
    // Heads and columns pair by position, so u"설계량" stands over DES_QTY. Reordering one list needs
    // the same change in the other.
    block(x0, y, half, rows[1], u"관급 자재 수급사항"_s, {u"재료명"_s, u"설계량"_s, u"인수량"_s, u"진량"_s},
          {"MTAL_NM", "DES_QTY", "APT_QTY", "RMD_QTY"});
    block(x0 + half, y, half, rows[1], u"특이사항"_s, {}, {"SUA_MT"});
    y += rows[1];
    block(x0, y, half, rows[2], u"출력사항"_s, {u"직종"_s, u"인원"_s, u"누계"_s},
          {"OUT_KIND", "OUT_PSN", "OUT_TOT"});
    block(x0 + half, y, half, rows[2], u"장비 투입현황"_s, {u"장비명"_s, u"규격"_s, u"용량"_s},
          {"EQ_NM", "SPEC_NM", "EQ_CPT"});

    Band& foot = doc.addBand(BandKind::PageFooter, footer);
    foot.line(QPointF(0, 0), QPointF(W, 0), 0.3);
    // printLayout() looks for the first label of the footer band and sets the page number to the
    // right of it. This label must therefore stay the first one, and its width of half the page
    // leaves the other half for the number.
    Item& company = foot.label(QRectF(0, 1, W / 2, footer - 1), CompanyName());
    company.font.setPointSize(12);
    return doc;
}

} // namespace

// Lays out each listed log as a document of its own and joins the pages, then adds the page
// numbers in a second pass. The heading's conditions come from the print inputs, not from the
// records, so they are the same on every page. An empty list gives a layout without pages.
Report::Layout TFCT3022_F::printLayout() const {
    using namespace Report;
    const Conditions c{m_printCustName->text(), m_printName->currentText(), m_printAuthor->text()};
    const QStringList titles = Approval::ReadTitles(u"TIT-1"_s);
    Layout all;
    all.title = u"공사 작업일지 인쇄 프로그램"_s;
    for (int r = 0; r < m_queryList->rowCount(); ++r) {
        const Layout one =
            logPage(m_queryList->record(r), c, titles, m_approval).layout(OneRow(m_queryList->record(r)));
        all.paperSize = one.paperSize;
        all.margins = one.margins;
        all.pages += one.pages;
    }
    // The page count is known once every page is laid out: "Page: n/N" beside the company name.
    const int count = int(all.pages.size());
    for (int p = 0; p < count; ++p) {
        Page& page = all.pages[p];
        for (const Placed& placed : std::as_const(page.items)) {
            if (placed.band != BandKind::PageFooter || placed.item.kind != ItemKind::Label)
                continue;
            // A copy of the company label, so the number takes over its font, height and place;
            // only the text, the left edge and the alignment change.
            Placed number = placed;
            number.item.text = u"Page: %1/%2"_s.arg(p + 1).arg(count);
            // moveLeft() keeps the width, so the number fills the half of the footer beside the
            // company name.
            number.item.rect.moveLeft(placed.item.rect.right());
            number.item.align = Qt::AlignRight | Qt::AlignVCenter;
            page.items << number;
            // The append above may move the list's storage and leave the loop's iterators and
            // "placed" dangling, so the loop must end here. It also keeps the page to one number.
            break;
        }
    }
    return all;
}

// Runs the query again with the print conditions, which refills m_queryList, and then prints what
// it lists. No code filter is passed. openQuery() reports its own failure; an empty result ends
// here without a message.
bool TFCT3022_F::BtnPRINT1Click(bool preview) {
    const QDate day = ConstructionLog::typedDate(m_printDate->maskText());
    if (!day.isValid()) {
        Sound::beep();
        Dialogs::show(u"작성 일자가 잘못 되었습니다. 작성 일자를 정확히 입력 하십시요."_s);
        m_printDate->setFocus();
        return false;
    }
    // The print's order is the print conditions' own.
    if (!openQuery(m_printDate->maskText(), {}, m_printCust->text(), m_printName->currentText(),
                   m_printSortItem->checkedId(), m_printSortType->checkedId()) ||
        m_queryList->rowCount() == 0)
        return false;
    return OutputReport(printLayout(), preview ? ListOutputMode::Preview : ListOutputMode::Print);
}

void TFCT3022_F::BtnSETUP1Click() {
    PrinterSetup(m_printer);
}

// Fills the form for one log only, the current one or else the first, where the print takes the
// whole list.
bool TFCT3022_F::Btn_ExcelClick() {
    const QSqlRecord r = CurrentOrFirstRecord(m_queryGrid, m_queryList);
    if (r.isEmpty())
        return false;
    const QDate day = r.value(u"CST_DATE"_s).toDate();
    const QString week = WeekdayName(day);
    FillDescription d;
    d.owner = this;
    d.excelButton = m_excel;
    d.workFolder = u"Injang"_s;
    d.stem = u"공사작업일지"_s;
    ApprovalBlock approval;
    approval.titleCode = u"TIT-1"_s;
    approval.titleRow = 1;
    approval.firstCol = 6; // F1..J1, the stamps at F2..J2
    d.approval = approval;
    Excel::Font bold;
    bold.name = u"굴림"_s;
    bold.size = 12;
    bold.bold = true;
    Excel::Font weekday = bold;
    // The colour covers the whole cell, brackets and "요일" included; on the print only the day's
    // name has it.
    weekday.color = WeekdayColour(week);
    Excel::Font plain;
    plain.name = u"굴림"_s;
    plain.size = 10;
    auto text = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toString(); };
    // The cells take the sections as plain text, while logPage() prints the same stored bytes as
    // HTML.
    auto section = [&r](const char* column) {
        return StoredRichText::plainText(r.value(QString::fromLatin1(column)).toByteArray());
    };
    // Each entry starts with row and column. The contractor, work and author come from the record
    // here, not from the typed print conditions.
    d.headings = {{3, 2, text("CUST_NM"), 12, bold, true},
                  {4, 2, text("CST_NM"), 12, bold, true},
                  {5, 2, text("DAW_NM"), 12, bold, true},
                  {6, 1, u"작성일자 : "_s + day.toString(u"yyyy년MM월dd일"_s), 12, bold, true},
                  {6, 4, u"["_s + week + u"]요일"_s, 12, weekday, true},
                  {6, 5, u"날씨["_s + text("DIARY") + u"]"_s, 12, bold, true}};
    // Row and column count from 1, so {8, 1} is A8 and {27, 6} is F27. They must agree with the
    // layout of the stored template.
    const struct {
        int row, col;
        const char* column;
    } cells[] = {{8, 1, "TO_RET"},   {8, 6, "TR_PLAN"},  {27, 6, "SUA_MT"},  {28, 1, "MTAL_NM"},
                 {28, 3, "DES_QTY"}, {28, 4, "APT_QTY"}, {28, 5, "RMD_QTY"}, {42, 1, "OUT_KIND"},
                 {42, 3, "OUT_PSN"}, {42, 4, "OUT_TOT"}, {42, 5, "EQ_NM"},   {42, 7, "SPEC_NM"},
                 {42, 10, "EQ_CPT"}};
    for (const auto& c : cells)
        d.headings << HeadingCell(c.row, c.col, section(c.column), 10, plain, true);
    d.removeCarriageReturns = true;
    const bool filled = FillExcelTemplate(d);
    // Whether or not the form was filled, the selection goes back to the first row, so the next
    // click without a new choice takes the first log.
    if (m_queryList->rowCount() > 0)
        m_queryGrid->setCurrentIndex(m_queryGrid->model()->index(0, 0));
    return filled;
}
