/*
 * Builds the hourly comparison screen and runs its query. The constructor adds the target inputs
 * to the query tab, hands HourAdvice a set of callbacks into the screen and starts it last.
 * btnOk4Click is the one path for the button, the advice callbacks and the print rerun: it
 * prepares, reads the sums, may put a typed target in place of the earlier day, then fills grid,
 * chart and print copy. The grid is shared state, since cellWhole reads its displayed text back
 * for the advice.
 */
#include "metering/HourGraph.h"
#include "common/cause/CausePrints.h"
#include "common/statistics/StatGrid.h"
#include "platform/NumberFormat.h"
#include "platform/StrictReading.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace StatParts;

// The base is initialised first and reads its part of decl before the rest is moved into m_hour.
// The body must therefore read m_hour or m_decl, not the moved-from decl.
HourGraph::HourGraph(HourGraphDecl decl) : PeriodGraph(decl.graph), m_hour(std::move(decl)) {
    const QueryPage q = queryTab();

    auto* target = named(new QGroupBox(u"절감목표 설정"_s), "Pastyear");
    auto* radios = new QHBoxLayout(target);
    radios->setContentsMargins(4, 0, 4, 0);
    m_pastYear = new QButtonGroup(this);
    for (const QString& item : {u"저장DB"_s, u"절감목표"_s}) {
        auto* r = new QRadioButton(item);
        radios->addWidget(r);
        // The size is taken before the button joins the group, so the ids are 0 for the stored
        // readings and 1 for the target; btnOk4Click tests for 1.
        m_pastYear->addButton(r, int(m_pastYear->buttons().size()));
    }
    m_pastYear->button(0)->setChecked(true);
    m_target = named(new QLineEdit, "Edit1");
    m_target->setMaximumWidth(90);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(target);
    targetRow->addWidget(new QLabel(u"절감목표"_s));
    targetRow->addWidget(m_target);
    targetRow->addStretch();
    q.form->addLayout(targetRow, 2, 0, 1, 2);

    HourAdvice::Hooks hooks;
    hooks.query = [this] { btnOk4Click(); };
    hooks.cell = [this](int col, int row) { return cellWhole(col, row); };
    hooks.dayText = [this] { return period2Text(); };
    hooks.nameText = [this] { return nameText(); };
    hooks.roll = [this](const QDate& date) {
        setDays(date);
        btnOk4Click();
    };
    m_advice = new HourAdvice(m_hour.advice, hooks, this);
    q.form->addWidget(m_advice->settings(), 3, 0, 1, 2);
    placeGrid(q, 4);
    m_excel = graphButtons(q.top, this);
    finishPages(q.page);
    setUpGraph();
    setDays(AlarmClock::now().date());
    // Started last because the callbacks use the grid, the day edits and the Excel button, which
    // the lines above set up.
    m_advice->start();
}

HourGraph::~HourGraph() = default;

void HourGraph::setDays(const QDate& date) {
    // QDate::addYears keeps the day where it can and takes 29 February to the 28th.
    m_period1->setMaskText(date.addYears(-1).toString(u"yyyy-MM-dd"_s));
    m_period2->setMaskText(date.toString(u"yyyy-MM-dd"_s));
}

std::optional<qint64> HourGraph::cellWhole(int col, int row) const {
    // At most 18 digits, so the value fits a qint64 (up to about 9.2e18). An empty cell or one
    // with other characters gives no value rather than 0.
    static const QRegularExpression whole(u"^-?\\d{1,18}$"_s);
    const QString text = m_grid->cell(col, row);
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

HourGraph::Outcome HourGraph::btnOk4Click() {
    if (const std::optional<Outcome> stop = prepare())
        return *stop;
    m_advice->followSwitch();
    YearSums sums;
    if (!readSums(&sums))
        return Outcome::Failed;
    // readSums has already filled the earlier day's sums; with the target chosen they are replaced
    // in memory only.
    if (m_pastYear->checkedId() == 1) {
        // The target as typed, grouping commas allowed.
        const Strict::Number target = Strict::readNumber(m_target->text(), {15, 0});
        const bool ok = target.ok();
        const qint64 t = target.whole();
        if (!ok) {
            // The current day stands; the comparison and the difference stay empty.
            m_graph->fillGrid(sums);
            // Blanks one column beyond the points as well: 24 hours make columns 1 to 25. The
            // early return also skips the chart, the Excel button and the print copy.
            for (int col = 1; col <= m_graph->points() + 1; ++col)
                for (int row : {1, 3})
                    m_grid->setCell(col, row, {});
            Dialogs::message(u"절감목표를 정수로 입력후 작업하시요..."_s, u"오류"_s,
                             Dialogs::Icon::Information);
            m_target->setFocus();
            return Outcome::BadInput;
        }
        // Each hour takes the target's 24th part, rounded as shown (halves away from zero).
        const qint64 hourly = NumberFormat::format(u"###0"_s, double(t) / 24.0).toLongLong();
        sums.previous = QList<qint64>(m_graph->points(), hourly);
        // The total is the typed target, not the sum of the rounded shares: 100 gives 4 an hour,
        // which adds up to 96, and the total stays 100.
        sums.previousTotal = t;
    }
    m_graph->fillGrid(sums);
    drawChart();
    m_excel->setEnabled(true);
    copyToPrint();
    return Outcome::Filled;
}

// ---- print ---------------------------------------------------------------------------------

bool HourGraph::rerun() {
    // A day not typed still prints (without the period); only a target that is no number stops.
    return btnOk4Click() != Outcome::BadInput;
}

// Adds the period only when both print days are entered. The two placeholders and the two bound
// values must stay in the same order.
void HourGraph::printConditions(QString* where, QVariantList* binds) const {
    if (!entered(m_pperiod1) || !entered(m_pperiod2))
        return;
    *where += u" AND A.MT_DATE >= ? AND A.MT_DATE <= ?"_s;
    *binds << m_pperiod1->maskText().trimmed() << m_pperiod2->maskText().trimmed();
}

void HourGraph::reportExtras(YearGraphReport* r) const {
    if (entered(m_pperiod1))
        r->conditions << u"검침일자지 : "_s + m_pperiod1->maskText() + u"년도 부터 "_s +
                             m_pperiod2->maskText() + u"년도 까지"_s;
    const QString name = printName().trimmed();
    r->conditions << (name.isEmpty() ? u"인쇄조건 : 전체"_s : m_decl.side->nameCaption + u" : "_s + name);
}

// ---- Excel ---------------------------------------------------------------------------------

FillDescription HourGraph::excelFill() const {
    FillDescription d = PeriodGraph::excelFill();
    // Row 2, column 7 is cell G2. A side without the flag keeps the base's form unchanged.
    if (m_hour.excelNameCell) {
        const QString name = nameText().trimmed();
        // "젼체" as the organisation's forms have always read.
        d.headings << CauseFormCell(
            2, 7, name.isEmpty() ? u"검색조건 : 젼체"_s : m_decl.side->nameCaption + u" : "_s + name,
            u"굴림"_s, 14, QColor(0, 0, 255));
    }
    return d;
}

void HourGraph::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    RoundCorners(
        this, {u"Panel7"_s, u"Panel4"_s, u"Panel3"_s, u"Panel5"_s, u"Panel6"_s, u"Panel20"_s, u"GroupBox1"_s},
        {m_decl.period1, m_decl.period2, m_decl.nameCombo, QString::fromLatin1(m_hour.advice.minuteEdit),
         u"Edit1"_s, u"CB_WMP"_s, m_decl.pperiod1, m_decl.pperiod2, u"CB_PENG_NM"_s});
}
