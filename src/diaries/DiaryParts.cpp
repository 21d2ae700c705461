/*
 * Supplies the fixed declarations and small widget builders that the diary's entry, link, Excel
 * and print code have in common. The declarations tie together statements, column titles and
 * control names, so that loading, listing and printing agree on one order. The two select texts
 * end inside their WHERE clause, and callers append further conditions and the sorting. The
 * builders hand back their timer or layout through an out parameter, for the screen to go on with.
 */
#include "diaries/DiaryParts.h"
#include "core/Schema.h"
#include "workorders/WorkOrderParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Diary {

// The eleven titles belong to the first eleven columns, ACCP_SEQ to CHN_ID; the columns from
// PART_CD on carry no title and are there to be read by name. The join drops a diary whose PART_CD
// has no row in TF_PART.
const DayListDecl& dayList() {
    static const DayListDecl d{
        u"TF_BSE_DY"_s,
        u"ACCP_DATE"_s,
        u"ACCP_SEQ"_s,
        u"SELECT A.ACCP_SEQ, A.ACCP_DATE, B.PART_NM, A.WEEK, A.TLOTS, A.CHARGE, A.TMR_PRG_MT, A.IDCT_MT, A.SUA_MT, "
        "A.CHN_DT, A.CHN_ID, A.PART_CD, A.ACCP_NM, A.WOK_NO, A.WKCNT, A.PSCNT, A.PESULT, A.GAS, A.ELC, A.WATER, "
        "A.MDE_WARM, A.LQD_OGN, A.OIL, A.ENG_YRMH, B.TEL_NUM FROM TF_BSE_DY A, TF_PART B WHERE A.PART_CD = B.PART_CD"_s,
        {u"순번"_s, u"작성일자"_s, u"처리부서"_s, u"요일"_s, u"날씨"_s, u"담당자"_s, u"예정사항"_s, u"지시사항"_s,
         u"특이사항"_s, u"변경일시"_s, u"변경자ID"_s},
        u"작성일자가 잘못되었습니다."_s};
    return d;
}

// The control texts are the inputs' object names; the MO_ ones are also what the Excel and print
// code pass to memo().
const QList<TextField>& textFields() {
    static const QList<TextField> f{
        {"ED_WEEK", "WEEK", u"요일"_s},
        {"ED_TLOTS", "TLOTS", u"날씨"_s},
        {"ED_CHARGE", "CHARGE", u"담당자"_s},
        {"ED_PART_CD", "PART_CD", u"처리코드"_s},
        {"CB_ACCP_NM", "ACCP_NM", u"접수구분"_s},
        {"MO_WOK_NO", "WOK_NO", u"순번"_s},
        {"MO_WKCNT", "WKCNT", u"작업내용"_s},
        {"MO_PSCNT", "PSCNT", u"처리내용"_s},
        {"MO_PESULT", "PESULT", u"결과"_s},
        {"MO_TMR_PRG_MT", "TMR_PRG_MT", u"명일 예정사항"_s},
        {"MO_IDCT_MT", "IDCT_MT", u"지시사항"_s},
        {"MO_SUA_MT", "SUA_MT", u"특이사항"_s},
    };
    return f;
}

// Grid columns 0 and 5, the line's number and quantity, are missing on purpose, since they are not
// texts.
const QList<LineTextColumn>& materialTexts() {
    static const QList<LineTextColumn> texts{{1, u"RES_CODE"_s}, {2, u"RES_NM"_s}, {3, u"RES_SPEC"_s},
                                             {4, u"UNIT"_s},     {6, u"RES_EPM"_s}, {7, u"ETC_USE"_s}};
    return texts;
}

QString lineKind() { return QString::fromLatin1(Schema::MaterialLineOfDiary); }

// The first four columns must match orderListTitles one for one. A.* then repeats them, and a
// lookup by name finds the first of each pair.
QString orderListSelect() {
    return u"SELECT A.ACCP_SEQ, A.ACCP_MEMO, A.PROC_MEMO, A.PROC_NM, A.*, B.PART_NM, B.TEL_NUM "
           "FROM TF_WK_INOUT A, TF_PART B WHERE A.PART_CD = B.PART_CD"_s;
}

QStringList orderListTitles() { return {u"순번"_s, u"작업 내용"_s, u"처리내용"_s, u"결과"_s}; }

QTabWidget* screenPages(QWidget* screen, const QList<QPair<QWidget*, QString>>& pages, QTimer** timer,
                        const std::function<void()>& tick) {
    auto* tabs = new QTabWidget(screen);
    tabs->setObjectName(u"PageControl1"_s);
    tabs->setTabPosition(QTabWidget::South);
    for (const auto& [page, title] : pages)
        tabs->addTab(page, title);
    auto* v = new QVBoxLayout(screen);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(tabs);
    *timer = new QTimer(screen);
    (*timer)->setObjectName(u"Timer1"_s);
    // The screen is the connection's context, so tick is no longer called once the screen is
    // destroyed. The first tick comes one second after the start.
    QObject::connect(*timer, &QTimer::timeout, screen, tick);
    (*timer)->start(1000);
    return tabs;
}

} // namespace Diary

// Keys without text, such as the arrows and Shift, give false as well. Backspace does carry a text
// and counts as typed.
bool Diary::isTypedKey(const QKeyEvent* k) {
    return !k->text().isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && k->key() != Qt::Key_Tab &&
           k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Escape;
}

// The stretch follows the mode buttons, so whatever the caller appends to *bar lands at the right
// end. The frame is returned without a parent, and the caller has to place it.
QFrame* Diary::entryBar(QObject* owner, const QString& title, QToolButton* (&modes)[3],
                        const std::function<void(int mode)>& onMode, QHBoxLayout** bar) {
    auto* top = WorkOrder::named(new QFrame, "Panel1");
    *bar = new QHBoxLayout(top);
    (*bar)->setContentsMargins(6, 4, 6, 4);
    (*bar)->addWidget(WorkOrder::titlePanel("Panel3", title));
    WorkOrder::addModeButtons(owner, *bar, modes, onMode);
    (*bar)->addStretch();
    return top;
}
