#include "metering/DayGraph.h"
#include "common/cause/CausePrints.h"
#include "common/registration/LookupDialog.h"
#include "common/output/ScreenPrint.h"
#include "common/statistics/StatGrid.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "core/LikeFilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

QToolButton* lookupButton(const char* name) {
    auto* b = button(name, u"…"_s);
    b->setMinimumSize(28, 24);
    return b;
}

} // namespace

DayGraph::DayGraph(DayGraphDecl decl) : PeriodGraph(decl.graph), m_day(std::move(decl)) {
    const QueryPage q = queryTab();
    int row = 2;
    if (m_decl.side->departments) {
        m_part = codeEdit("ED_PART_CD");
        m_partName = named(new QLabel, "LB_PART_NM");
        QToolButton* lookup = lookupButton("SP_PART_CD");
        connect(lookup, &QToolButton::clicked, this, &DayGraph::SP_PART_CDClick);
        connect(m_part, &QLineEdit::textChanged, this, [this] { departmentChanged(m_part, m_partName); });
        q.form->addWidget(new QLabel(u"부서코드"_s), row, 0);
        q.form->addLayout(codeRow(m_part, lookup, m_partName), row++, 1);
    }
    placeGrid(q, row);
    if (m_day.rate) {
        // The rate under the title.
        auto* rate = new QHBoxLayout;
        rate->addStretch();
        rate->addWidget(named(new QLabel(u"증감율비율 :"_s), "St_Indet"));
        m_percent = named(new QLabel, "ST_Percent");
        m_percent->setMinimumWidth(90);
        rate->addWidget(m_percent);
        rate->addStretch();
        q.outer->insertLayout(1, rate);
    }
    m_excel = graphButtons(q.top, this);
    finishPages(q.page, [this](QGridLayout* form, int at) {
        if (!m_decl.side->departments)
            return;
        m_ppart = codeEdit("ED_PPART_CD");
        m_ppartName = named(new QLabel, "LB_PPART_NM");
        QToolButton* lookup = lookupButton("SP_PPART_CD");
        connect(lookup, &QToolButton::clicked, this, &DayGraph::SP_PPART_CDClick);
        connect(m_ppart, &QLineEdit::textChanged, this, [this] { departmentChanged(m_ppart, m_ppartName); });
        form->addWidget(new QLabel(u"부서코드"_s), at, 0);
        form->addLayout(codeRow(m_ppart, lookup, m_ppartName), at, 1);
    });
    setUpGraph();
    for (QLabel* l : {m_partName, m_ppartName, m_percent})
        if (l)
            l->clear();
}

DayGraph::~DayGraph() = default;

void DayGraph::SP_PART_CDClick() {
    LookupDialog::open(u"TPART_CD_F"_s, 28);
}

void DayGraph::SP_PPART_CDClick() {
    LookupDialog::open(u"TPART_CD_F"_s, 48);
}

void DayGraph::Btn_FilePrtClick() {
    SaveScreenImage(this, m_day.plainPictureDialog ? ScreenImageNaming::Plain : ScreenImageNaming::Standard);
}

void DayGraph::departmentChanged(QLineEdit* edit, QLabel* label) {
    label->setText(
        LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, edit->text().trimmed()}}, u"PART_NM"_s));
}

DayGraph::Outcome DayGraph::btnOk4Click() {
    if (const std::optional<Outcome> stop = prepare())
        return *stop;
    YearSums sums;
    if (!readSums(&sums))
        return Outcome::Failed; // the value cells empty, the chart and the rate as they were
    m_graph->fillGrid(sums);
    drawChart();
    const Outcome outcome = m_day.rate ? showRate() : Outcome::Filled;
    if (outcome != Outcome::Filled) {
        // The page shows these months without their rate: the print tab no longer holds what
        // the page shows, and is emptied (see GraphScreen).
        if (!m_printRerun)
            clearPrint();
        return outcome;
    }
    m_excel->setEnabled(true);
    copyToPrint();
    return Outcome::Filled;
}

QString DayGraph::rateText(qint64 previous, qint64 current) {
    return NumberFormat::format(u"#,##0.0"_s, double(current - previous) / double(previous) * 100.0) +
           u" %"_s;
}

DayGraph::Outcome DayGraph::showRate() {
    m_percent->clear();
    // The first month decides; months 0 and 13 to 99 have no rate.
    bool ok = false;
    const int month = period1Text().mid(5, 2).trimmed().toInt(&ok);
    if (!ok) {
        Dialogs::message(u"전년도 년/월의 월을 숫자로 입력하세요."_s, u"오류"_s, Dialogs::Icon::Information);
        m_period1->setFocus();
        return Outcome::BadInput;
    }
    if (month < 1 || month > 12)
        return Outcome::Filled;
    const int total = m_graph->points() + 1;
    const qint64 previous = m_graph->cellWhole(total, 1), current = m_graph->cellWhole(total, 2);
    if (previous == 0) {
        Dialogs::message(u"전년도 "_s + QString::number(month) + u"월 사용량 기록이 없습니다."_s,
                         u"사용량 기록 확인"_s, Dialogs::Icon::Information);
        return Outcome::NoPrevious;
    }
    m_percent->setText(rateText(previous, current));
    return Outcome::Filled;
}

void DayGraph::copyToPrint() {
    PeriodGraph::copyToPrint();
    if (m_ppart) {
        m_ppart->setText(m_part->text());
        m_ppartName->setText(m_partName->text());
    }
}

void DayGraph::clearPrint() {
    PeriodGraph::clearPrint();
    if (m_ppart)
        m_ppart->clear();
}

void DayGraph::copyFromPrint() {
    PeriodGraph::copyFromPrint();
    if (m_part)
        m_part->setText(m_ppart->text());
}

// ---- print ---------------------------------------------------------------------------------

bool DayGraph::rerun() {
    // A month not typed or no number ends the print with its box.
    const Outcome o = btnOk4Click();
    return o != Outcome::Refused && o != Outcome::BadInput && o != Outcome::NoReadings;
}

void DayGraph::printConditions(QString* where, QVariantList* binds) const {
    // The printed period: the two year-months as one range of the readings' year-month.
    const QString a = m_pperiod1->maskText().trimmed(), b = m_pperiod2->maskText().trimmed();
    *where += u" AND A."_s + m_decl.side->column("YRMH") + u" BETWEEN ? AND ?"_s;
    *binds << std::min(a, b) << std::max(a, b);
    if (const QString part = m_ppart ? m_ppart->text().trimmed() : QString(); !part.isEmpty()) {
        *where += u" AND "_s + LikeCondition(u"A.PART_CD"_s, u"%"_s + part + u"%"_s, binds);
    }
}

void DayGraph::reportExtras(YearGraphReport* r) const {
    r->conditions << u"검침년월 : "_s + m_pperiod1->maskText() + u"년도 부터 "_s + m_pperiod2->maskText() +
                         u"년도 까지"_s;
    const QString name = printName().trimmed();
    const QString partName = m_ppartName ? m_ppartName->text().trimmed() : QString();
    QStringList line;
    if (!name.isEmpty())
        line << m_decl.side->nameCaption + u" : "_s + name;
    if (!partName.isEmpty())
        line << u"부서명 : "_s + partName;
    if (line.isEmpty())
        line << u"인쇄조건 : 전체"_s;
    r->conditions << line.join(u"    "_s);
    // The totals and the rate as whole numbers with thousands grouped; 0 prints nothing.
    const int total = m_graph->points() + 1;
    const auto figure = [](const QString& text) {
        return NumberFormat::format(u"#,##"_s, NumericText(text));
    };
    const QColor blue(0, 0, 255), red(255, 0, 0);
    r->figures = {{u"전년합계 : "_s + figure(m_grid->cell(total, 1)), blue},
                  {u"당년합계 : "_s + figure(m_grid->cell(total, 2)), blue},
                  {u"전년대비 : "_s + figure(m_grid->cell(total, 3)), blue},
                  {u"증감비율 : "_s + figure(m_percent ? m_percent->text() : QString()) + u"%"_s, red}};
}

// ---- Excel ---------------------------------------------------------------------------------

FillDescription DayGraph::excelFill() const {
    FillDescription d = PeriodGraph::excelFill();
    if (!m_day.rate)
        return d;
    const QColor blue(0, 0, 255), red(255, 0, 0);
    const QString name = nameText(), partName = m_partName->text();
    const bool named = !name.trimmed().isEmpty(), department = !partName.trimmed().isEmpty();
    d.headings << CauseFormCell(3, 1, named ? u"에너지명: "_s + name : QString(), u"굴림"_s, 14, blue);
    d.headings << CauseFormCell(3, 7, department ? u"부서명: "_s + partName : QString(), u"굴림"_s, 14, blue);
    if (!named && !department)
        d.headings << CauseFormCell(3, 1, u"인쇄조건 : 전체"_s, u"굴림"_s, 14, blue);
    d.headings << CauseFormCell(3, 14, u"증감비율: "_s + m_percent->text(), u"굴림"_s, 14, red);
    return d;
}

void DayGraph::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    RoundCorners(
        this, {u"Panel7"_s, u"Panel4"_s, u"Panel3"_s, u"Panel5"_s, u"Panel6"_s, u"Panel20"_s, u"GroupBox1"_s},
        {m_decl.period1, m_decl.period2, m_decl.nameCombo, u"ED_PART_CD"_s, m_decl.pperiod1, m_decl.pperiod2,
         u"CB_PENG_NM"_s, u"ED_PPART_CD"_s});
}
