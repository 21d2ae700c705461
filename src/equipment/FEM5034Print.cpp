// The print tab of the A/S history inquiry and its printed list.
#include "equipment/FEM5034.h"
#include "workstats/StatScreenParts.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

// The edits, combos and sort groups made here stay in the m_p members. BtnPRINTClick turns them
// into Conditions and reportSpec into the heading lines of the print. They are separate from the
// query tab's, so a print need not show the same rows as the grid.
QWidget* TFEM5034_F::buildPrintTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel20", u"장비 AS이력 인쇄"_s));
    auto* form = new QGridLayout;
    m_pfrom = dateEdit("ME_AS_PDATE1");
    m_pto = dateEdit("ME_AS_PDATE2");
    const QString hint = u" 날자를 입력하지않고 인쇄나 미리보기를 선택하면 전체자료가 인쇄됩니다."_s;
    m_pfrom->setToolTip(hint);
    m_pto->setToolTip(hint);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_pfrom);
    dates->addWidget(new QLabel(u"부터"_s));
    dates->addWidget(m_pto);
    dates->addWidget(new QLabel(u"까지"_s));
    dates->addStretch();
    form->addWidget(new QLabel(u"AS일지"_s), 0, 0);
    form->addLayout(dates, 0, 1);
    m_pname = combo("ED_PFEQ_NM", {}, false);
    m_pkind = combo("ED_PFEQ_DV", {}, false);
    m_pjob = combo("ED_PJOB_TY", {}, false);
    const QList<std::pair<QString, QComboBox*>> lists{
        {u"기기명"_s, m_pname}, {u"장비분류"_s, m_pkind}, {u"공종분류"_s, m_pjob}};
    // List index i goes to grid row i + 1, under the dates in row 0: the first combo lands in row
    // 1, the third in row 3.
    for (int i = 0; i < lists.size(); ++i) {
        form->addWidget(new QLabel(lists[i].first), i + 1, 0);
        form->addWidget(lists[i].second, i + 1, 1);
    }
    const QList<QButtonGroup*> sorts =
        sortBoxes(this, form, 4,
                  {{"SORT_PITEM", u"정렬항목"_s, {u"AS일자"_s, u"기기명"_s, u"장비분류"_s, u"공종명"_s}},
                   {"SORT_PTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}}});
    // The groups are taken by position, so the order of the two descriptions above matters: the
    // sort item first, the direction second.
    m_psortItem = sorts[0];
    m_psortType = sorts[1];
    v->addLayout(form);
    v->addWidget(note("StaticText22", u"[참고] 횝게금액을 제목줄에 보이게 하려면 먼제 조회를                  설정 하시면 "
                                      u"인쇄로 링크 됩니다."_s));
    v->addWidget(StatParts::printButtons({"Panel14", "BtnPRINT", "BtnPREVIEW", "BtnSETUP", "BtnCLOSE1"}, this,
                                         [this](ListOutputMode mode) { BtnPRINTClick(mode); },
                                         [this] { BtnSetupClick(); }, [this] { BtnCloseClick(); }));
    return printPage("TabSheet2", "Panel8", box);
}

// Reads the print tab's widgets and the total label as they stand at the call, which is why
// BtnPRINTClick asks for it only once its rows are ready.
ListSpec TFEM5034_F::reportSpec() const {
    ListSpec s;
    s.title = u"장비 AS이력 현황"_s;
    s.landscape = true;
    const QString name = m_pname->currentText(), kind = m_pkind->currentText(), job = m_pjob->currentText();
    // An untouched date mask still holds its separators, "-  -" after trimming, so that text and
    // not an empty one stands for no date.
    if (m_pfrom->maskText().trimmed() != u"-  -"_s)
        s.conditions << u"AS일자: "_s + m_pfrom->maskText() + u"부터 "_s + m_pto->maskText() + u" 까지"_s;
    for (const auto& [title, text] : {std::pair{u"기 기 명 : "_s, name}, {u"장비분류: "_s, kind}, {u"공 종 명: "_s, job}})
        if (!text.trimmed().isEmpty())
            s.conditions << title + text;
    // The amount is the last query's, whatever the print's conditions.
    s.conditions << u"AS금액 : "_s + m_total->text();
    // Model columns as the statement gives them.
    auto column = [&s](const QString& title, int modelColumn, int width) {
        ListColumn c;
        c.title = title;
        c.modelColumn = modelColumn;
        c.width = width;
        s.columns << c;
    };
    // The numbers are those of the model BtnPRINTClick fills, not positions on paper. Model column
    // 2, FEQ_DV, is not printed, so they jump from 1 to 3.
    column(u"AS일자"_s, 0, 10);
    column(u"장비명"_s, 1, 14);
    column(u"설치장소"_s, 3, 14);
    column(u"공종명"_s, 4, 10);
    column(u"작업내용"_s, 5, 28);
    column(u"AS금액"_s, 6, 10);
    // back() is the amount column just added; these two lines must stay directly behind it.
    s.columns.back().align = Qt::AlignRight;
    s.columns.back().format = u"#,##0"_s;
    column(u"작성일시"_s, 7, 16);
    column(u"작서자ID"_s, 8, 8);
    column(u"비고"_s, 9, 12);
    s.summaryTitle = u"합계금액"_s;
    // 6 is the amount's model column; with FEQ_DV left out, the same amount is the printed column
    // at index 5.
    s.totals.sumColumn = 6;
    s.totals.sumUnder = 5;
    return s;
}

// Runs a query of its own and copies the result into a local model for PrintListReport; the grid
// is not touched. False also covers a refused date and a failed query.
bool TFEM5034_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    if (!queryDatesValid())
        return false;
    Conditions c;
    const QString from = m_pfrom->maskText().trimmed(), to = m_pto->maskText().trimmed();
    // Only when both texts have ten characters, the length of 2024-01-31, is there a range to
    // check and set. Otherwise from and to stay null, which stands for every date.
    if (from.size() == 10 && to.size() == 10) {
        // Either date that is no day is refused: a range cut off at one end would print rows
        // the conditions above them do not name.
        for (MaskEdit* e : {m_pfrom, m_pto})
            if (!e->date().isValid()) {
                Dialogs::message(u"장비 AS 일자가 잘못되었습니다."_s);
                e->setFocus();
                return false;
            }
        c.from = m_pfrom->date();
        c.to = m_pto->date();
    }
    c.name = m_pname->currentText().trimmed();
    c.kind = m_pkind->currentText().trimmed();
    c.job = m_pjob->currentText().trimmed();
    c.sortItem = m_psortItem->checkedId();
    c.sortType = m_psortType->checkedId();
    QVariantList binds;
    const QString sql = statement(c, &binds);
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return false;
    QStandardItemModel rows(0, 10);
    // The report finds its fields by these names before their numbers.
    rows.setHorizontalHeaderLabels({u"AS_DATE"_s, u"FEQ_NM"_s, u"FEQ_DV"_s, u"ESBH_LC"_s, u"JOB_TY"_s, u"AS_MEMO"_s,
                                    u"AS_AMT"_s, u"CHN_DT"_s, u"CHN_ID"_s, u"ETC_USE"_s});
    while (q.next()) {
        QList<QStandardItem*> items;
        for (int i = 0; i < 10; ++i) {
            // Column 0 becomes text such as 2024-03-05; a null date gives an empty text, because
            // an invalid QDate formats to nothing. A null amount becomes 0.
            auto* item = new QStandardItem;
            // The amount as a number, so that it is formatted and summed.
            item->setData(i == 0   ? QVariant(q.value(0).toDate().toString(u"yyyy-MM-dd"_s))
                          : i == 6 ? QVariant(q.value(6).toDouble())
                                   : q.value(i),
                          Qt::DisplayRole);
            items << item;
        }
        // The model takes ownership of the items, so they are freed together with it.
        rows.appendRow(items);
    }
    if (rows.rowCount() == 0)
        return false; // nothing to print, and no box
    // The model is a local, so the print may not hold on to the pointer after this call returns.
    return PrintListReport(reportSpec(), &rows, mode, pdfPath);
}
