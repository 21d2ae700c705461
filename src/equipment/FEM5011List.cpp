// The "조회" and "인쇄" tabs of the inspection plans: the plans of a period, filtered by
// department and division, into the string grid and its Excel list or the list report.
#include "common/base/MaskEdit.h"
#include "equipment/FEM5011.h"
#include "equipment/PlanRows.h"
#include "equipment/ScreenBits.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"
#include "common/base/TypingLimit.h"
#include "core/LikeFilter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
// The first index is the tab, 0 for query and 1 for print; the second is the period's end, 0 for
// start and 1 for end. The same tab index runs through all the arrays here and the members filled
// from them.
const char* const PeriodNames[2][2] = {{"ME_QAS_DATE1", "ME_QAS_DATE2"}, {"ME_PAS_DATE1", "ME_PAS_DATE2"}};
const char* const DivisionNames[2] = {"CB_QINSP_DIV", "CB_PINSP_DIV"};
const char* const PartNames[2] = {"ST_QPART_NM", "St_PPART_NM"};
const char* const PartEdits[2] = {"ED_QPART_CD", "ED_PPART_CD"};
} // namespace

// The period above the department filter, the department's name beside its code and the
// division below it.
void TFEM5011_F::addFilters(int which) {
    // The panel's form already holds the department row. The rows below are placed around it by
    // position, so their order matters: the period goes in at 0, the department thereby moves to
    // 1, and the division goes in at 2.
    auto* form = qobject_cast<QFormLayout*>((which == 0 ? queryPanel() : printPanel())->layout());
    auto* period = new QHBoxLayout;
    for (int end = 0; end < 2; ++end) {
        m_period[which][end] = new MaskEdit(MaskEdit::Date);
        m_period[which][end]->setObjectName(QString::fromLatin1(PeriodNames[which][end]));
        period->addWidget(m_period[which][end]);
        if (end == 0)
            period->addWidget(new QLabel(u"~"_s));
    }
    form->insertRow(0, u"점검일자"_s, period);

    m_partName[which] = new QLabel;
    m_partName[which]->setObjectName(QString::fromLatin1(PartNames[which]));
    m_partName[which]->setMinimumWidth(90);
    // Row 1 is the department filter only because the period has just been inserted above it; its
    // field must be a QHBoxLayout for the name label to join it.
    qobject_cast<QHBoxLayout*>(form->itemAt(1, QFormLayout::FieldRole)->layout())
        ->addWidget(m_partName[which], 1);
    QLineEdit* part = edit(PartEdits[which]);
    TypingLimit::set(part, 30);
    ScreenBits::showNameOf(part, m_partName[which], ScreenBits::Master::Department);

    m_division[which] = new QComboBox;
    m_division[which]->setObjectName(QString::fromLatin1(DivisionNames[which]));
    // Any text can be typed as a filter, and NoInsert keeps typed text from becoming an item of
    // the list.
    m_division[which]->setEditable(true);
    m_division[which]->setInsertPolicy(QComboBox::NoInsert);
    TypingLimit::set(m_division[which]->lineEdit(), 20);
    Look::typeUpperCase(m_division[which]->lineEdit());
    form->insertRow(2, u"점검구분"_s, m_division[which]);
    // Only the query tab keeps a count label; listSpec copies its text into the Excel sheet.
    if (which == 0)
        m_queryCount = findChild<QLabel*>(u"Lb_JoKunSu"_s);
}

bool TFEM5011_F::checkFilters(int which) {
    if (m_period[which][0]->date().isValid() && m_period[which][1]->date().isValid())
        return true;
    Sound::beep();
    Dialogs::show(which == 0
                      ? u"작업점검 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s
                      : u"작업접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s);
    // The cursor goes to the start edit whichever end was wrong.
    m_period[which][0]->setFocus();
    return false;
}

// The period, and the department and division anywhere in their values; typed values are
// bound, so a quote searches for a quote.
void TFEM5011_F::conditions(int which, QStringList& where, QVariantList& binds) const {
    where << u"A.AS_DATE >= ?"_s << u"A.AS_DATE <= ?"_s;
    // The dates are bound in the order of their two placeholders and before the optional filters,
    // which are handed the same list. Both ends belong to the period.
    binds << m_period[which][0]->date() << m_period[which][1]->date();
    // A blank filter adds no condition. A typed "12" becomes the pattern "%12%" and so also finds
    // a code such as "A120".
    const QString part = edit(PartEdits[which])->text().trimmed();
    if (!part.isEmpty()) {
        where << LikeCondition(u"A.PART_CD"_s, u"%"_s + part + u"%"_s, &binds);
    }
    const QString division = m_division[which]->currentText().trimmed();
    if (!division.isEmpty()) {
        where << LikeCondition(u"A.INSP_DIV"_s, u"%"_s + division + u"%"_s, &binds);
    }
}

void TFEM5011_F::queryFilter(QStringList& where, QVariantList& binds) const {
    conditions(0, where, binds);
}

void TFEM5011_F::printFilter(QStringList& where, QVariantList& binds) const {
    conditions(1, where, binds);
}

// Counts the printed rows by state and keeps the lines in m_summary. The report takes them from
// there through listSpec, so its counts fit the rows only when this has run first.
void TFEM5011_F::printRowsOpened(const QSqlQueryModel* rows) {
    int done = 0;
    int pending = 0;
    const int state = rows->record().indexOf(u"TRANS_DIV"_s);
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString s = rows->index(r, state).data().toString();
        // Each comparison adds 1 or 0. A row in neither state counts in the total alone: ten rows
        // with six completed and three pending still give a total of ten.
        done += s == QString::fromUtf8(PlanRows::Done);
        pending += s == QString::fromUtf8(PlanRows::Pending);
    }
    m_summary = {u"전체합계"_s, u"접수건수 : %1 건"_s.arg(rows->rowCount()), u"처리건수 : %1 건"_s.arg(done),
                 u"미처리건수 : %1 건"_s.arg(pending)};
}

// Joins the texts as the edits show them, with the wording supplied by the caller: " ~ " for
// Excel, "부터 " and " 까지" for print.
QString TFEM5011_F::periodText(int which, const QString& between, const QString& after) const {
    return m_period[which][0]->maskText().trimmed() + between + m_period[which][1]->maskText().trimmed() +
           after;
}

ListSpec TFEM5011_F::listSpec(bool excel) const {
    ListSpec spec = RegistrationScreen::listSpec(excel);
    if (excel) {
        const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        // The sheet always carries the department and division captions; without a filter their
        // parentheses stay empty, whereas the report below leaves out a blank condition.
        spec.sheetTexts = {{2, 1, u"조회기간: "_s + periodText(0, u" ~ "_s, {})},
                           {2, 7, u"조회일자: "_s + today},
                           {3, 1, u"점검부서("_s + m_partName[0]->text() + u")"_s},
                           {3, 4, u"점검구분("_s + m_division[0]->currentText() + u")"_s},
                           {3, 7, u"조회건수: "_s + m_queryCount->text()}};
        spec.sheetMargins = {40, 70, 10, 28};
        spec.sheetZoom = 90;
        return spec;
    }
    spec.conditions = {u"점검일자: "_s + periodText(1, u"부터 "_s, u" 까지"_s)};
    // The test is on the looked-up name, not on the typed code: a code part without a name still
    // filters the rows but adds no line here.
    if (!m_partName[1]->text().trimmed().isEmpty())
        spec.conditions << u"점검부서: "_s + m_partName[1]->text();
    if (!m_division[1]->currentText().trimmed().isEmpty())
        spec.conditions << u"점검구분: "_s + m_division[1]->currentText();
    spec.summaryTexts = m_summary;
    return spec;
}
