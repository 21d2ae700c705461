// The A/S results screen's save, and the detailed log it opens for the taken job.
#include "common/base/CodeInputs.h"
#include "common/base/InputText.h"
#include "common/base/MaskEdit.h"
#include "common/alarms/PendingAlarm.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "equipment/FEM5022.h"
#include "equipment/PlanRows.h"
#include "equipment/ScreenBits.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTime>

using namespace Qt::StringLiterals;
using ScreenBits::Master;

namespace {

bool refuse(const QString& text, const QString& caption, QWidget* focus = nullptr) {
    Dialogs::message(text, caption, Dialogs::Icon::Information);
    if (focus)
        focus->setFocus();
    return false;
}

const QString NoRowTaken = u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s;
const QString NoRowCaption = u"관리번호 점검"_s;

// The result columns the save writes, and the input each comes from.
struct Written {
    const char* column;
    const char* input;
};
const Written WrittenInputs[] = {
    {"INSP_DATE", "ME_INSP_DATE"}, {"INSP_TIME", "ME_INSP_TIME"}, {"INSP_DIV", "ED_INSP_DIV"},
    {"DRAF_NM", "ED_DRAF_NM"},     {"INSP_MEMO", "ED_INSP_MEMO"}, {"PART_CD", "ED_PART_CD"},
    {"FEQ_CODE", "ED_FEQ_CODE"},   {"TRANS_NM", "ED_TRANS_NM"},   {"JOB_CODE", "ED_JOB_CODE"},
    {"TRANS_DIV", "CB_TRANS_DIV"}, {"AS_MEMO", "CB_AS_MEMO"},     {"ETC_USE", "ED_ETC_USE"}};

} // namespace

// The checks before a save, each with its box; gives the amount to write.
bool TFEM5022_F::checkSave(QString* amount) {
    auto input = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    auto* equipment = qobject_cast<QLineEdit*>(input("ED_FEQ_CODE"));
    auto* part = qobject_cast<QLineEdit*>(input("ED_PART_CD"));
    auto* workType = qobject_cast<QLineEdit*>(input("ED_JOB_CODE"));
    auto* time = qobject_cast<MaskEdit*>(input("ME_INSP_TIME"));
    if (!m_date->date().isValid()) {
        m_date->clearRefused();
        return refuse(u"AS 일자를 정확하게 지정후 작업하세요..."_s, u"A/S일자 점검"_s, m_date);
    }
    if (equipment->text().trimmed().isEmpty())
        return refuse(u"장비 코드를 지정후 작업하시요..."_s, u"장비 코드 점검"_s, equipment);
    if (part->text().trimmed().isEmpty())
        return refuse(u"부서 코드를 지정후 작업하시요..."_s, u"부서 코드 점검"_s, part);
    if (m_takenSeq <= 0)
        return refuse(NoRowTaken, NoRowCaption);
    // The A/S date and time are kept as typed: blank, or a real day and time.
    if (!m_asDate->isBlank() && !m_asDate->date().isValid())
        return refuse(u"A/S일자를 정확하게 지정후 작업하세요..."_s, u"A/S일자 점검"_s, m_asDate);
    if (!time->isBlank() && !Strict::readTime(time->maskText()).isValid())
        return refuse(u"점검시간을 지정후 작업하시요..."_s, u"점검시간 점검"_s, time);
    if (!ScreenBits::readAmount(qobject_cast<QLineEdit*>(input("ED_AS_AMT")), amount))
        return false;
    // A row whose equipment, department or work type no master holds is listed nowhere.
    return ScreenBits::knownCode(equipment, Master::Equipment) &&
           ScreenBits::knownCode(part, Master::Department) &&
           ScreenBits::knownCode(workType, Master::WorkType);
}

void TFEM5022_F::BtnSAVEClick() {
    // A code holding a character that shows nothing would look like another code.
    if (CodeInputs::refuseInvisibleIn(this))
        return;
    QString amount;
    if (!checkSave(&amount))
        return;
    QStringList sets;
    QVariantList binds;
    for (const Written& w : WrittenInputs) {
        sets << QString::fromLatin1(w.column) + u" = ?"_s;
        binds << InputText::of(findChild<QWidget*>(QString::fromLatin1(w.input)));
    }
    // The year and month of the plan's own date, for the statistics.
    const QString day = m_takenDay.toString(u"yyyy-MM-dd"_s);
    sets << u"AS_AMT = ?"_s << u"AS_YEAR = ?"_s << u"AS_MONTH = ?"_s << u"ASQTY = 1"_s << u"CHN_DT = ?"_s
         << u"CHN_ID = ?"_s;
    binds << amount << day.left(4) << day.mid(5, 2) << m_alarm->changeTime() << m_operator->text()
          << m_takenDay << m_takenSeq;
    QSqlQuery q = DM->newQuery();
    if (!DM->ExecQuery(
            q, u"UPDATE TF_EQM_CAD SET "_s + sets.join(u", "_s) + u" WHERE AS_DATE = ? AND AS_SEQ = ?"_s,
            binds)) {
        refuse(u"장비이력카드 TABLE 저장도중 REEOR 발생"_s, u"저장중 오류"_s);
        return;
    }
    // The taken row went meanwhile (deleted at another station): nothing was saved, the inputs stay.
    if (q.numRowsAffected() == 0) {
        refuse(u"장비이력카드에 저장할 자료가 없습니다. 다른 PC에서 삭제되었는지 확인후 작업하세요..."_s,
               u"저장중 오류"_s);
        return;
    }
    ClearInputs();
    LoadDayRows();
    m_date->setFocus();
}

// The detailed log of the taken job, under the code "E" + the A/S date as yymmdd + the number.
void TFEM5022_F::SGEDIT_INClick() {
    const QString seq = findChild<QLineEdit*>(u"Ed_AS_SEQ"_s)->text().trimmed();
    if (seq.isEmpty()) {
        refuse(NoRowTaken, NoRowCaption);
        return;
    }
    const QDate asDay = m_asDate->date();
    if (!asDay.isValid()) {
        refuse(u"A/S일자를 정확하게 지정후 작업하세요..."_s, u"A/S일자 점검"_s, m_asDate);
        return;
    }
    QWidget* log = Screens::showOrCreate(u"TFEM5023_F"_s);
    if (!log)
        return;
    auto put = [log](const char* name, const QString& text) {
        InputText::set(log->findChild<QWidget*>(QString::fromLatin1(name)), text);
    };
    auto here = [this](const char* name) {
        return InputText::of(findChild<QWidget*>(QString::fromLatin1(name)));
    };
    put("ME_ASDET_CD", u"E"_s + asDay.toString(u"yyMMdd"_s) + seq);
    put("ME_AS_DATE", asDay.toString(u"yyyy-MM-dd"_s));
    put("Ed_AS_SEQ", seq);
    put("ED_FEQ_CODE", here("ED_FEQ_CODE"));
    put("ED_PART_CD", here("ED_PART_CD"));
    put("ED_AS_AMT", here("ED_AS_AMT"));
    put("ED_AS_MEMO", here("CB_AS_MEMO"));
}
