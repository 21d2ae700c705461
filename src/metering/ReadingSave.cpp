// The save of the reading entry: its checks, the one statement of each mode and the boxes of
// what the database would not take.
#include "common/base/CodeInputs.h"
#include "common/base/GridModel.h"
#include "common/base/MaskEdit.h"
#include "common/base/Session.h"
#include "common/base/TypedInput.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "metering/ReadingEntry.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

QString castType(const QString& table, const QString& column) {
    const TableDef* t = Schema::table(table);
    const ColumnDef* c = t ? t->column(column) : nullptr;
    if (!c)
        throw DbError(u"저장할 수 없는 항목입니다: "_s + column);
    switch (c->type) {
    case ColumnType::Integer:
        return u"INTEGER"_s;
    case ColumnType::Numeric:
        return u"NUMERIC(%1,%2)"_s.arg(c->width).arg(c->scale);
    case ColumnType::Date:
        return u"DATE"_s;
    default:
        return u"VARCHAR(%1)"_s.arg(c->width);
    }
}

} // namespace

// The checks before a save, each with its box; gives the day, the number and the quantities.
bool ReadingEntry::checkSave(QDate* day, qint32* seq, QVariantList* amounts) {
    auto refuse = [](const QString& text, const QString& caption, QWidget* focus) {
        Dialogs::message(text, caption, Dialogs::Icon::Information);
        if (focus)
            focus->setFocus();
        return false;
    };
    *day = m_date->date();
    const QString dateWord = m_s.dateCaption.left(2);
    if (!day->isValid()) {
        m_date->clearRefused();
        return refuse(dateWord + u" 일자를 정확하게 지정후 작업하세요..."_s, m_s.dateCaption + u" 점검"_s,
                      m_date);
    }
    if (m_code->text().trimmed().isEmpty())
        return refuse(m_s.what + u" 코드를 지정후 작업하시요..."_s, m_s.what + u" 코드 점검"_s, m_code);
    if (m_part && m_part->text().trimmed().isEmpty())
        return refuse(u"부서코드를 지정후 작업하시요..."_s, u"부서코드 점검"_s, m_part);
    bool ok = true;
    if (EditMode == 1) {
        *seq = m_seq->text().trimmed().toInt(&ok);
        if (!ok || *seq <= 0) {
            LoadNextSeqNo();
            *seq = m_seq->text().toInt(&ok);
        }
    } else {
        // An update or delete reaches the row a double click loaded, and only that row.
        if (m_loaded.seq <= 0 || m_loaded.day != *day)
            return refuse(u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, u"관리번호 점검"_s, m_grid);
        *seq = m_loaded.seq;
    }
    // A time typed in part is no time; a blank one is stored as the Part's ":" (a loaded time
    // left as it was goes back as stored).
    QString time;
    if (!(EditMode == 2 && m_loaded.timeMask == m_time->maskText()) &&
        !TypedInput::time(m_time, u"검침시간"_s, &time, true))
        return false;
    // Each quantity as it stands (grouping commas allowed), as its column holds it; blank is 0.
    amounts->clear();
    struct Quantity {
        QLineEdit* edit;
        QString caption;
        const char* column;
    };
    const QList<Quantity> quantities =
        m_s.meterReadings ? QList<Quantity>{{m_prev, u"전일지침"_s, "PVSD_QTY"},
                                            {m_today, u"금일지침"_s, "TOD_QTY"},
                                            {m_amount, m_s.amount, Metering::AmountColumn}}
                          : QList<Quantity>{{m_amount, m_s.amount, Metering::AmountColumn}};
    for (const Quantity& q : quantities) {
        QString value;
        if (!TypedInput::number(q.edit, q.caption,
                                TypedInput::columnRule(m_s.readings, QString::fromLatin1(q.column)), &value))
            return false;
        *amounts << value;
    }
    if (EditMode == 3 && !Dialogs::askYesNo(u"정말 삭제 하시겠습니까?"_s, u"삭제확인"_s))
        return false;
    return true;
}

void ReadingEntry::BtnSAVEClick() {
    if (EditMode == 0)
        return;
    // A code holding a character that shows nothing would look like another code.
    if (EditMode != 3 && CodeInputs::refuseInvisibleIn(this))
        return;
    QDate day;
    qint32 seq = 0;
    QVariantList amounts;
    if (!checkSave(&day, &seq, &amounts) || !runSave(day, seq, amounts))
        return;
    ClearInputs();
    LoadNextSeqNo();
    m_date->setFocus();
}

// One statement: an insert takes its meter (and department) from their masters, so a code
// that has no master row writes nothing; an update or delete addresses the loaded row.
bool ReadingEntry::runSave(const QDate& day, qint32 seq, const QVariantList& amounts) {
    const QString date = day.toString(u"yyyy-MM-dd"_s);
    const QString code = m_code->text().trimmed();
    const QString part = m_part ? m_part->text().trimmed() : QString();
    // A loaded time left as it was is written back as stored.
    QString time = m_time->maskText().trimmed();
    if (EditMode == 2 && m_loaded.timeMask == m_time->maskText())
        time = m_loaded.time;
    const QString stamp = Session::changeTime();
    m_stDt->setText(stamp);

    QStringList columns;
    QVariantList values;
    if (m_s.meterReadings)
        columns << u"PVSD_QTY"_s << u"TOD_QTY"_s;
    columns << QString::fromLatin1(Metering::AmountColumn);
    values = amounts;
    columns << u"CHN_DT"_s << u"CHN_ID"_s << u"ETC_USE"_s << m_s.column("YEAR") << m_s.column("YRMH")
            << m_s.column("MONTH") << m_s.column("DAY") << m_s.time() << u"BRAN_CD"_s;
    values << stamp << m_stId->text() << m_remark->text().trimmed() << date.left(4) << date.left(7)
           << date.mid(5, 2) << date.mid(8, 2) << time << code.left(3).trimmed();

    const QString table = m_s.readings;
    const QString key =
        u" WHERE MT_DATE = ? AND "_s + m_s.code() + u" = ? AND "_s + m_s.time() + u" = ? AND SEQ_NO = ?"_s;
    const QVariantList loaded{m_loaded.day, m_loaded.code, m_loaded.time, m_loaded.seq};
    QString sql;
    QVariantList binds;
    if (EditMode == 1) {
        QStringList picks{u"CAST(? AS DATE)"_s, u"CAST(? AS INTEGER)"_s, u"B."_s + m_s.code()};
        QStringList targets{u"MT_DATE"_s, u"SEQ_NO"_s, m_s.code()};
        if (m_part) {
            picks << u"C.PART_CD"_s;
            targets << u"PART_CD"_s;
        }
        for (const QString& c : columns)
            picks << u"CAST(? AS "_s + castType(table, c) + u")"_s;
        sql = u"INSERT INTO "_s + table + u" ("_s + (targets + columns).join(u", "_s) + u") SELECT "_s +
              picks.join(u", "_s) + u" FROM "_s + m_s.master + u" B"_s +
              (m_part ? u", TF_PART C"_s : QString()) + u" WHERE B."_s + m_s.code() + u" = ?"_s +
              (m_part ? u" AND C.PART_CD = ?"_s : QString());
        binds = QVariantList{day, seq} + values;
        binds << code;
        if (m_part)
            binds << part;
    } else if (EditMode == 2) {
        QStringList sets{m_s.code() + u" = ?"_s};
        QVariantList setValues{code};
        if (m_part) {
            sets << u"PART_CD = ?"_s;
            setValues << part;
        }
        for (const QString& c : columns)
            sets << c + u" = ?"_s;
        sql = u"UPDATE "_s + table + u" SET "_s + sets.join(u", "_s) + key +
              u" AND EXISTS (SELECT 1 FROM "_s + m_s.master + u" WHERE "_s + m_s.code() + u" = ?)"_s +
              (m_part ? u" AND EXISTS (SELECT 1 FROM TF_PART WHERE PART_CD = ?)"_s : QString());
        binds = setValues + values + loaded;
        binds << code;
        if (m_part)
            binds << part;
    } else {
        sql = u"DELETE FROM "_s + table + key;
        binds = loaded;
    }
    QSqlQuery q = DM->newQuery();
    if (!DM->ExecQuery(q, sql, binds)) {
        Dialogs::message(m_s.what + u" TABLE 저장도중 REEOR 발생"_s, u"저장중 오류"_s,
                         Dialogs::Icon::Information);
        return false;
    }
    if (q.numRowsAffected() == 0) {
        explainRefusal();
        return false;
    }
    return true;
}

// Nothing was written: a master row is missing, or the loaded row is gone meanwhile.
void ReadingEntry::explainRefusal() {
    const QString code = m_code->text().trimmed();
    if (EditMode != 3 && !RecordExists(m_s.master, 1, {{SqlText, m_s.code(), code}}, m_s.name())) {
        Dialogs::message(m_s.what + u" 코드("_s + code +
                             u")가 등록되어 있지 않습니다. 코드를 확인후 작업하시요..."_s,
                         m_s.what + u" 코드 점검"_s, Dialogs::Icon::Information);
        m_code->setFocus();
        return;
    }
    if (EditMode != 3 && m_part &&
        !RecordExists(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, m_part->text().trimmed()}}, u"PART_NM"_s)) {
        Dialogs::message(u"부서코드("_s + m_part->text().trimmed() +
                             u")가 등록되어 있지 않습니다. 부서코드를 확인후 작업하시요..."_s,
                         u"부서코드 점검"_s, Dialogs::Icon::Information);
        m_part->setFocus();
        return;
    }
    Dialogs::message(
        m_s.what + u" 자료가 없어 저장하지 못했습니다. 화면 아래쪽에서 자료를 다시 가져온후 작업하세요..."_s,
        u"저장중 오류"_s, Dialogs::Icon::Information);
}
