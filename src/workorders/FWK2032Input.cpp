// The processing screen's "입력" page at work: the shared change handler (the save button, the
// elapsed time, the names of the codes, the state rules), loading an order from a list, and the
// save of the loaded order.
#include "common/base/CodeInputs.h"
#include "common/base/InputText.h"
#include "common/base/MaskEdit.h"
#include "common/alarms/PendingAlarm.h"
#include "common/base/TypedInput.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"
#include "workorders/FWK2032.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

// The columns the save writes, and the reception columns a loaded order only shows.
const QList<Binding>& written() {
    static const QList<Binding> b{{"PART_CD", "ED_PART_CD"},   {"EQJOB_CD", "ED_EQJOB_CD"},
                                  {"PROC_ID", "ED_PROC_ID"},   {"PROC_MEMO", "CB_PROC_MEMO"},
                                  {"DLY_CODE", "ED_DLY_CODE"}, {"REQ_DT", "ED_REQ_DT"},
                                  {"PROC_NM", "CB_PROC_NM"}};
    return b;
}

const QList<Binding>& loaded() {
    static const QList<Binding> b = QList<Binding>{{"ACCP_DT", "ME_ACCP_DT"}, {"RPI_CODE", "ED_RPI_CODE"},
                                                   {"ACCP_NM", "ED_ACCP_NM"}, {"CHK", "ED_CHK"},
                                                   {"USER_ID", "ED_USER_ID"}, {"ACCP_MEMO", "ED_ACCP_MEMO"}} +
                                    written();
    return b;
}

// The blank texts of the end date and time (trimmed mask texts).
const QString BlankDate = u"-  -"_s;
const QString BlankTime = u":"_s;

QDate dayOf(const QString& text) {
    return Strict::readDate(text);
}
QTime timeOf(const QString& text) {
    return Strict::readTime(text);
}

// REQ_DT is NUMERIC(6,2).

const QString NoEndTime = u"완료일시가 잘못입력 되었습니다. 완료일자와 완료시간을 확인 후 작업하시요..."_s;

} // namespace

QString TFWK2032_F::text(const char* control) const {
    return InputText::of(findChild<QWidget*>(QString::fromLatin1(control)));
}

QString TFWK2032_F::receptionDay() const {
    return m_loadedSeq > 0 ? m_loadedDay.toString(u"yyyy-MM-dd"_s) : m_date->maskText().trimmed();
}

void TFWK2032_F::ME_ACCP_DATEChange(QObject* changed) {
    if (m_quiet)
        return;
    ++m_quiet; // what the handler sets itself runs no second handler
    m_save->setEnabled(EditMode != 0 && !m_date->maskText().trimmed().isEmpty() &&
                       !m_procId->text().trimmed().isEmpty());
    const Elapsed elapsed = showElapsed();
    if (elapsed == Elapsed::NoTime && (changed == m_endDate || changed == m_endTime))
        Dialogs::message(NoEndTime, u" 완료시간 점검"_s, Dialogs::Icon::Information);
    if (changed == m_date) {
        // A date that is no day is refused (its box) and the day put in its place keeps what was
        // typed with it; the night's roll keeps whatever is being typed.
        if (m_date->maskText().trimmed().size() == 10)
            loadDay(m_keepOrder || !m_date->startsNewDay());
    } else if (changed) {
        lookUpName(changed);
    }
    // An end that is no time leaves the state as it was.
    if (elapsed != Elapsed::NoTime)
        applyStateRules();
    --m_quiet;
}

TFWK2032_F::Elapsed TFWK2032_F::showElapsed() {
    const QString day = receptionDay();
    const QString at = m_acceptTime->maskText().trimmed();
    const QString endDay = m_endDate->maskText().trimmed();
    const QString endAt = m_endTime->maskText().trimmed();
    if (day.size() != 10 || at.size() != 5 || endDay.size() != 10 || endAt.size() != 5)
        return Elapsed::NotFilled;
    if (!dayOf(day).isValid() || !timeOf(at).isValid() || !dayOf(endDay).isValid() ||
        !timeOf(endAt).isValid())
        return Elapsed::NoTime;
    // Wall-clock times: no daylight saving shifts the difference.
    const QDateTime start(dayOf(day), timeOf(at), Qt::UTC);
    const QDateTime end(dayOf(endDay), timeOf(endAt), Qt::UTC);
    const qint64 seconds = start.secsTo(end);
    const qint64 ofDay = std::llabs(seconds) % 86400; // whole days are not shown
    m_kyng->setText(QString::asprintf("%02d:%02d", int(ofDay / 3600), int(ofDay % 3600 / 60)));
    m_hours->setText(QString::asprintf("%5.2f", double(seconds) / 3600.0));
    return Elapsed::Shown;
}

// A reason (a code of five or more characters) keeps the order pending and takes its end time;
// a full end time completes it.
void TFWK2032_F::applyStateRules() {
    if (m_dly->text().trimmed().size() >= 5)
        m_endTime->clear();
    const bool completed = m_endTime->maskText().trimmed().size() == 5;
    m_state->setCurrentText(QString::fromUtf8(completed ? Completed : Pending));
    if (completed) {
        m_dly->setText(u"0"_s);
    } else {
        m_hours->clear();
        m_kyng->clear(); // the same elapsed time in hours and minutes
    }
}

void TFWK2032_F::lookUpName(QObject* changed) {
    auto name = [](const char* table, const char* key, const QString& value, const char* column) {
        return LookupValue(QString::fromLatin1(table), 1,
                           {{SqlText, QString::fromLatin1(key), value.trimmed()}},
                           QString::fromLatin1(column));
    };
    if (changed == m_rpi) {
        m_rpiName->setText(departmentValue(m_rpi->text()));
    } else if (changed == m_part) {
        m_partName->setText(name("TF_PART", "PART_CD", m_part->text(), "PART_NM"));
    } else if (changed == m_eqjob) {
        m_eqjobName->setText(name("TF_EQUIP_JOB", "EQJOB_CD", m_eqjob->text(), "EQJOB_TY"));
        if (m_eqjobName->text().isEmpty())
            return;
        // A code handed over by the lookup is whole; a typed one once no longer code begins with it.
        const QString code = m_eqjob->text().trimmed();
        QSqlQuery q = DM->newQuery();
        const bool longer =
            m_eqjob->isModified() && // typed, not handed over
            DM->OpenQuery(q,
                          u"SELECT FIRST 1 1 FROM TF_EQUIP_JOB WHERE EQJOB_CD STARTING WITH ? "
                          "AND EQJOB_CD <> ?"_s,
                          {code, code}) &&
            q.next();
        if (!longer)
            m_procId->setFocus();
    } else if (changed == m_memo) {
        // The reason follows the note: a reason's name gives its code, any other note none.
        m_dly->setText(name("TF_DELBY", "DLY_NM", m_memo->currentText(), "DLY_CODE"));
    }
}

void TFWK2032_F::DBGrid1DblClick() {
    loadOrder(m_pendingGrid, m_pending, true);
}

void TFWK2032_F::DBGrid2DblClick() {
    loadOrder(m_processedGrid, m_processed, false);
}

// Copies the list row into the fields with the names of its codes from the row's joined columns:
// no statement runs. A pending order's end date defaults to its reception day.
void TFWK2032_F::loadOrder(QTableView* grid, QSqlQueryModel* rows, bool pending) {
    const int row = grid->currentIndex().row();
    if (row < 0)
        return;
    const QSqlRecord record = rows->record(row);
    const QDate day = record.value(u"ACCP_DATE"_s).toDate();
    ++m_quiet;
    m_seq->setText(record.value(u"ACCP_SEQ"_s).toString());
    loadRow(this, record, loaded());
    const QString end = record.value(u"END_DT"_s).toString();
    m_endDate->setMaskText(pending ? day.toString(u"yyyy-MM-dd"_s) : end.mid(0, 10));
    m_endTime->setMaskText(end.mid(11, 5));
    m_rpiName->setText(record.value(u"RPI_NM"_s).toString());
    m_partName->setText(record.value(u"PART_NM"_s).toString());
    m_eqjobName->setText(record.value(u"EQJOB_TY"_s).toString());
    m_loadedDay = day;
    m_loadedSeq = record.value(u"ACCP_SEQ"_s).toInt();
    --m_quiet;
    ME_ACCP_DATEChange(nullptr); // the elapsed time and the state rules on the loaded reason
    m_part->setFocus();
}

// The checks before a save, each with its box; the first that fails moves the focus.
bool TFWK2032_F::checkSave() {
    auto refuse = [](const QString& message, const QString& caption, QWidget* focus) {
        Dialogs::message(message, caption, Dialogs::Icon::Information);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (m_part->text().trimmed().isEmpty())
        return refuse(u"처리부서 코드를 지정후 작업하시요..."_s, u"부서 코드 점검"_s, m_part);
    if (m_eqjob->text().trimmed().isEmpty())
        return refuse(u"공종 코드를 지정후 작업하시요..."_s, u"부서 코드 점검"_s, m_eqjob);
    if (m_dly->text().trimmed().isEmpty())
        return refuse(u"처리내용우측 ▼표를 마우스로 열고 미처리 \r\n 내용을 지정후 작업하시요..."_s,
                      u"미처리내용 점검"_s, m_dly);
    // The reception time may stay blank, but one typed in part is no time.
    QString acceptedAt;
    if (!TypedInput::time(m_acceptTime, u"접수시간"_s, &acceptedAt, true, BlankTime))
        return false;
    const QString endDay = m_endDate->maskText().trimmed();
    const QString endAt = m_endTime->maskText().trimmed();
    // A date or time typed in part, or one that is no day or time, is refused before it is stored.
    if ((endDay != BlankDate && !dayOf(endDay).isValid()) || (endAt != BlankTime && !timeOf(endAt).isValid()))
        return refuse(NoEndTime, u" 완료시간 점검"_s, m_endTime);
    // Compared as texts: an empty end time (":") sorts after the digits, so a pending order ends
    // on its reception day without a time.
    if (!(endDay + u' ' + endAt > receptionDay() + u' ' + m_acceptTime->maskText().trimmed()))
        return refuse(
            u" 완료시간은 접수시간보다 같거나 작을 수 없습니다. \r\n 접수시간 확인 후 작업하시요..."_s,
            u" 완료시간 점검"_s, m_endTime);
    if (m_loadedSeq <= 0)
        return refuse(u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, u"관리번호 점검"_s, nullptr);
    // The elapsed hours the screen computed, as REQ_DT (NUMERIC(6,2)) holds them.
    const QString hours = m_hours->text().trimmed();
    if (!hours.isEmpty() && !Strict::readNumber(hours, Strict::columnRule(6, 2)).ok())
        return refuse(
            u"소요시간이 9999.99시간을 넘어 저장할 수 없습니다. \r\n 접수시간과 완료일시를 확인 후 작업하시요..."_s,
            u"소요시간 점검"_s, m_endDate);
    return true;
}

// One update of the loaded order under its own date and number: the processing columns as
// entered, the change time and operator, and the date parts of its own date.
void TFWK2032_F::BtnSAVEClick() {
    // A code holding a character that shows nothing would look like another code.
    if (CodeInputs::refuseInvisibleIn(this))
        return;
    if (!checkSave())
        return;
    const QString date = m_loadedDay.toString(u"yyyy-MM-dd"_s);
    QStringList columns = boundColumns(written());
    QVariantList values = boundValues(this, written(), false);
    columns << u"END_DT"_s << u"CHN_DT"_s << u"CHN_ID"_s << u"ACCP_YEAR"_s << u"ACCP_MONTH"_s
            << u"ACCP_DAY"_s;
    values << m_endDate->maskText().trimmed() + u' ' + m_endTime->maskText().trimmed()
           << m_alarm->changeTime() << m_operator->text() << date.mid(0, 4) << date.mid(5, 2)
           << date.mid(8, 2);
    QSqlQuery q = DM->newQuery();
    const QString sql = u"UPDATE TF_WK_INOUT SET "_s + columns.join(u" = ?, "_s) +
                        u" = ? WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s;
    if (!DM->ExecQuery(q, sql, values + QVariantList{m_loadedDay, m_loadedSeq})) {
        saveFailedBox(u"처리"_s, DM->lastError());
        return;
    }
    // Deleted meanwhile on another PC: said, and what was entered stays.
    if (q.numRowsAffected() == 0) {
        orderGoneBox(u"처리"_s);
        return;
    }
    loadDay(); // clears the inputs; a completed order moves to the processed list
    m_date->setFocus();
}
