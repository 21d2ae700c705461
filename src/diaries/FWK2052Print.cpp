// The weekly report's print (one A4 page of the first selected report: the title with its
// conditions, week line and approval box, the periods, the five areas as the page body and the
// footer) and its Excel form filled into a stored template.
#include "common/approval/ApprovalPage.h"
#include "common/output/PrinterSetup.h"
#include "common/base/Company.h"
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"
#include "common/output/OneRecord.h"
#include "diaries/FWK2052.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPrinter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Turns one report record into a printed page or a filled Excel form. Printing first runs
// openQuery with the print group's filters, then printLayout draws the first row of m_queryList;
// the Excel form takes the grid's current row and runs no query. Both read fields by column name
// through the same small helpers, so period and area texts come from the same columns in either
// output. A missing record gives empty texts in the layout, while both button handlers stop before
// any output.
QString period(const QSqlRecord& r, const char* prefix, const QString& tail) {
    const QString p = QString::fromLatin1(prefix);
    // The prefix picks the period's four columns, AU for results and PA for plans. With 1, 5, 1
    // and 9 in them the text reads "1월 5일~ 1월 9" followed by the tail, which therefore has to
    // begin with the day sign.
    return r.value(p + u"_MT_ST"_s).toString() + u"월 "_s + r.value(p + u"_DAY_ST"_s).toString() + u"일~ "_s +
           r.value(p + u"_MT_END"_s).toString() + u"월 "_s + r.value(p + u"_DAY_END"_s).toString() + tail;
}

// The selection's first report alone: the form holds one report.
class OneRow : public Report::DataSource {
public:
    explicit OneRow(QSqlRecord row) : m_row(std::move(row)) {}
    // An empty record counts as no rows, so the layout gets no detail line from it.
    int rowCount() const override { return m_row.isEmpty() ? 0 : 1; }
    QVariant value(int, const QString& field) const override { return m_row.value(field); }

private:
    QSqlRecord m_row;
};

QString value(const QSqlRecord& r, const char* column) { return r.value(QString::fromLatin1(column)).toString(); }

} // namespace

// Runs no query itself: it draws what m_queryList holds at the moment, so openQuery must come
// first for the page to match the print group. With no rows, r is an empty record and its values
// come out blank.
Report::Layout TFWK2052_F::printLayout() const {
    using namespace Report;
    const QSqlRecord r = m_queryList->rowCount() > 0 ? m_queryList->record(0) : QSqlRecord();
    Document doc;
    doc.title = u"주간업무 인쇄 프로그램"_s;
    const qreal W = doc.contentWidth();
    Band& title = doc.addBand(BandKind::Title, 34);
    Item& heading = title.label(QRectF(0, 0, W - 110, 10), u"주간 업무보고서"_s, Qt::AlignCenter);
    heading.font.setPointSize(18);
    heading.font.setBold(true);
    title.line(QPointF(20, 11), QPointF(W - 130, 11), 0.5);
    const QString code = edit("ED_PBES_CD")->text();
    const QString year = edit("ED_PDRIUP_YR")->text();
    // Code and year here are the conditions typed in the print group, not fields of the record,
    // and an empty one is left off the page. The week line further down comes from the record
    // itself.
    title.label(QRectF(0, 14, 70, 5), u"업무코드 : "_s + code).enabled = !code.trimmed().isEmpty();
    title.label(QRectF(0, 19, 70, 5), u"작성년도 : "_s + year + u"년도"_s).enabled = !year.trimmed().isEmpty();
    title.label(QRectF(0, 24, 70, 5),
                u"인쇄일자 "_s + QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s));
    title.label(QRectF(0, 29, 80, 5), value(r, "DRIUP_YR") + u"년 ("_s + value(r, "DRIUP_MT") + u")월 "_s +
                                         value(r, "WEEK_NO") + u"째주"_s);
    AddApprovalBox(doc, Approval::ReadTitles(u"TIT-3"_s), m_approval);

    Band& head = doc.addBand(BandKind::ColumnHeader, 8);
    constexpr qreal area = 22, progress = 11;
    // What the area column leaves is halved between results and plans. With W at 190, half is 84,
    // and in the facilities row the progress strip takes 11 of it, leaving 73 for the results.
    const qreal half = (W - area) / 2;
    head.box(QRectF(0, 0, W, 8));
    head.label(QRectF(0, 0, area, 8), u"구분"_s, Qt::AlignCenter);
    head.label(QRectF(area, 0, half, 8), u"업무실적 "_s + period(r, "AU", u"일 까지 "_s), Qt::AlignCenter);
    head.label(QRectF(area + half, 0, half, 8), u"업무계획 "_s + period(r, "PA", u"일 까지 "_s), Qt::AlignCenter);
    doc.addBand(BandKind::Detail, 0.1);

    // The five areas fill the page below the header at fixed places, in the form's proportions.
    const qreal top = doc.margins.top() + 34 + 8;
    const qreal bottom = doc.paperSize().height() - doc.margins.bottom() - 8;
    const qreal shares[5] = {241, 185, 145, 146, 105};
    const char* const names[5] = {"설     비", "수 명 업 무", "보  안", "미  화", "조  경"};
    // The spellings BES and BSE both occur and must stay as they are: QSqlRecord gives an empty
    // value for an unknown name, so a mistyped column would print as a blank cell without an
    // error.
    const char* const columns[5][2] = {{"MG_BSE_AU", "MG_BSE_PA"}, {"ELEC_AU", "ELEC_PA"},
                                       {"MTA_BES_AU", "MTA_BSE_PA"}, {"CLN_BES_AU", "CLN_BES_PA"},
                                       {"SPC_MT_AU", "SPC_MT_PA"}};
    const qreal x0 = doc.margins.left();
    qreal y = top;
    Items body = doc.body();
    auto wrapped = [&body](const QRectF& rect, const QString& text, Qt::Alignment align) {
        body.label(rect, text, align).wordWrap = true;
    };
    for (int a = 0; a < 5; ++a) {
        // Each area gets its share of the height, 241 of 981 being about a quarter for facilities.
        // y moves down by the same h, so the boxes join without gaps.
        const qreal h = (bottom - top) * shares[a] / 981;
        body.box(QRectF(x0, y, W, h));
        body.box(QRectF(x0, y, area, h));
        wrapped(QRectF(x0, y, area, h), QString::fromUtf8(names[a]), Qt::AlignCenter);
        const qreal results = a == 0 ? half - progress : half;
        wrapped(QRectF(x0 + area + 1, y + 1, results - 2, h - 2), value(r, columns[a][0]), Qt::AlignLeft | Qt::AlignTop);
        if (a == 0) {
            body.box(QRectF(x0 + area + results, y, progress, h));
            wrapped(QRectF(x0 + area + results + 0.5, y + 1, progress - 1, h - 2), value(r, "MGAU_BSE_CK"),
                    Qt::AlignHCenter | Qt::AlignTop);
        }
        body.box(QRectF(x0 + area + half, y, half, h));
        wrapped(QRectF(x0 + area + half + 1, y + 1, half - 2, h - 2), value(r, columns[a][1]),
                Qt::AlignLeft | Qt::AlignTop);
        y += h;
    }

    Band& footer = doc.addBand(BandKind::PageFooter, 6);
    footer.label(QRectF(0, 0, W / 2, 6), CompanyName());
    footer.pageNumber(QRectF(W / 2, 0, W / 2, 6), u"Page: %1/%2"_s);
    return doc.layout(OneRow(r));
}

// The query must run before printLayout, which reads its result. A failed query or an empty list
// returns false before anything is sent out; otherwise the result is that of OutputReport.
bool TFWK2052_F::BtnPRINTClick(bool preview) {
    if (!openQuery(edit("ED_PBES_CD")->text().trimmed(), edit("ED_PDRIUP_YR")->text().trimmed(),
                   m_printSortItem->checkedId(), m_printSortType->checkedId()) ||
        m_queryList->rowCount() == 0)
        return false;
    return OutputReport(printLayout(), preview ? ListOutputMode::Preview : ListOutputMode::Print);
}

void TFWK2052_F::BtnSETUPClick() {
    PrinterSetup(m_printer);
}

bool TFWK2052_F::Btn_ExcelClick() {
    const QSqlRecord r = CurrentOrFirstRecord(m_queryGrid, m_queryList);
    if (r.isEmpty())
        return false;
    FillDescription d;
    d.owner = this;
    d.excelButton = m_queryExcel;
    d.workFolder = u"Injang"_s;
    d.stem = u"주간업무보고"_s;
    ApprovalBlock approval;
    approval.titleCode = u"TIT-3"_s;
    approval.titleRow = 1;
    approval.firstCol = 4;
    d.approval = approval;
    Excel::Font bold;
    bold.name = u"굴림"_s;
    bold.size = 12;
    bold.bold = true;
    Excel::Font plain;
    plain.name = u"굴림"_s;
    plain.size = 10;
    // Copied from plain after its name and size are set, so the progress text differs from the
    // other memos in colour alone.
    Excel::Font red = plain;
    red.color = Qt::red;
    const QDate today = QDate::currentDate();
    // The leading pair places each text: 7 to 11 run through the five areas in the print's order,
    // and the second number is 2 for results, 3 for progress and 4 for plans. The period's tail
    // has no closing space here, and the replace sets a space before the tilde, so "5일~ 1월"
    // becomes "5일 ~ 1월".
    d.headings = {{4, 1,
                   value(r, "DRIUP_YR") + u"년 ("_s + value(r, "DRIUP_MT") + u")월 "_s + value(r, "WEEK_NO") +
                       u"째주    조회일자 : "_s + today.toString(u"yyyy년 MM월 dd일"_s),
                   12, bold},
                  {6, 2, period(r, "AU", u"일 까지"_s).replace(u"일~ "_s, u"일 ~ "_s), 12, bold},
                  {6, 4, period(r, "PA", u"일 까지"_s).replace(u"일~ "_s, u"일 ~ "_s), 12, bold},
                  {7, 2, value(r, "MG_BSE_AU"), 10, plain, true},
                  {7, 3, value(r, "MGAU_BSE_CK"), 10, red, true},
                  {7, 4, value(r, "MG_BSE_PA"), 10, plain, true},
                  {8, 2, value(r, "ELEC_AU"), 10, plain, true},
                  {8, 4, value(r, "ELEC_PA"), 10, plain, true},
                  {9, 2, value(r, "MTA_BES_AU"), 10, plain, true},
                  {9, 4, value(r, "MTA_BSE_PA"), 10, plain, true},
                  {10, 2, value(r, "CLN_BES_AU"), 10, plain, true},
                  {10, 4, value(r, "CLN_BES_PA"), 10, plain, true},
                  {11, 2, value(r, "SPC_MT_AU"), 10, plain, true},
                  {11, 4, value(r, "SPC_MT_PA"), 10, plain, true}};
    d.removeCarriageReturns = true;
    // The result is kept because the grid goes back to its first row whether or not the filling
    // worked; the next export then takes that row unless another is chosen.
    const bool filled = FillExcelTemplate(d);
    if (m_queryList->rowCount() > 0)
        m_queryGrid->setCurrentIndex(m_queryList->index(0, 0));
    return filled;
}
