// Saving a construction log (the checks, then one statement in a transaction) and the query page.
#include "common/base/CodeInputs.h"
#include "common/approval/ApprovalPage.h"
#include "common/registration/DayList.h"
#include "common/base/GridModel.h"
#include "common/base/MaskEdit.h"
#include "common/base/StoredRichText.h"
#include "construction/FCT3022.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "core/Schema.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"
#include "platform/FetchAll.h"
#include "platform/Sound.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Shows the message and then sets the focus, if a widget is given. It returns false in every case,
// so a check can end with "return refuse(...)".
bool refuse(const QString& text, const QString& caption, QWidget* focus) {
    Dialogs::message(text, caption, Dialogs::Icon::Information);
    if (focus)
        focus->setFocus();
    return false;
}

} // namespace

// Reads year-month-day strictly and returns an invalid date for anything else. "2024-3-5" is
// accepted, since month and day may have one digit; "24-03-05" fails on the year's length and
// "2024-03-" on the empty day. "2024-02-30" passes the loop, but QDate makes it invalid, so
// callers need only test isValid().
QDate ConstructionLog::typedDate(const QString& text) {
    const QStringList parts = text.trimmed().split(u'-');
    if (parts.size() != 3 || parts[0].trimmed().size() != 4)
        return {};
    int v[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const QString p = parts[i].trimmed();
        v[i] = p.toInt(&ok);
        if (!ok || p.isEmpty() || p.size() > (i == 0 ? 4 : 2))
            return {};
    }
    return QDate(v[0], v[1], v[2]);
}

// Runs before a new log, a change and a delete alike, and stops at the first refusal. The outputs
// may already be written when it returns false, so they count only after true.
bool TFCT3022_F::checkSave(QDate* day, int* seq) {
    *day = ConstructionLog::typedDate(m_date->maskText());
    if (!day->isValid()) {
        m_date->clearRefused();
        return refuse(u"작성 일자를 정확하게 지정후 작업하세요..."_s, u"작성일자 형삭 점검"_s, m_date);
    }
    if (m_week->text().trimmed().isEmpty())
        return refuse(u"요일 지정후 작업하시요..."_s, u"요일 점검"_s, m_week);
    if (m_cust->text().trimmed().isEmpty())
        return refuse(u"업체 코드 지정후 작업하시요..."_s, u"업체 코드 점검"_s, m_code);
    const QString seqText = m_seq->text().trimmed();
    // For a change or a delete an empty number means that no log was fetched from the list. For a
    // new log the empty text goes on to the next check, where toInt() fails on it.
    if (EditMode != 1 && seqText.isEmpty())
        return refuse(u"화면 오른쪽에서 자료를 가져온후 작업하세요..."_s, u"순번 점검"_s, m_grid);
    bool whole = false;
    *seq = seqText.toInt(&whole);
    // Refuses text that is not a whole number, such as "1a", as well as zero and negative numbers.
    if (!whole || *seq <= 0)
        return refuse(u"순번을 확인후 작업하세요..."_s, u"순번 점검"_s, m_date);
    return textsFit();
}

// A weather or author longer than its column is refused before anything is written.
bool TFCT3022_F::textsFit() {
    // The work code is checked along with the weather and the author. The texts are trimmed before
    // counting because writeLog() stores them trimmed.
    const struct {
        QLineEdit* edit;
        const char* column;
        QString label;
    } texts[] = {{m_weather, "DIARY", u"날씨"_s},
                 {m_author, "DAW_NM", u"작성자"_s},
                 {m_code, "CST_CODE", u"공사코드"_s}};
    for (const auto& t : texts) {
        const int width = Schema::columnWidth(u"TF_CST_DIALY"_s, QString::fromLatin1(t.column));
        // A width of zero or less sets no limit. With a width of 20, a text of 20 characters
        // passes and one of 21 is refused.
        if (width <= 0 || Strict::characters(t.edit->text().trimmed()) <= width)
            continue;
        // The particle in the message follows the label's last sound: where the object particle is
        // 을 the topic particle is 은, otherwise 는. "날씨" ends in a vowel and gets 는.
        const QString topic = ObjectParticle(t.label) == u"을"_s ? u"은 "_s : u"는 "_s;
        return refuse(t.label + topic + QString::number(width) + u"자까지 입력할수 있습니다..."_s, u"알림"_s,
                      t.edit);
    }
    return true;
}

// One statement in its own transaction; a change or delete that finds no log says so.
bool TFCT3022_F::writeLog(const QDate& day, int seq) {
    // Columns and values pair by position, so a column added here needs its value at the same
    // place below. The key is kept apart because INSERT binds it first and UPDATE last.
    QStringList columns{u"WEEK"_s, u"DIARY"_s, u"CST_CODE"_s, u"CUST_CD"_s, u"DAW_NM"_s};
    QVariantList values{m_week->text().trimmed(), m_weather->text().trimmed(), m_code->text().trimmed(),
                        m_cust->text().trimmed(), m_author->text().trimmed()};
    // The editors in m_sections must stand in the order of ConstructionLog::sections(), since the
    // index alone links a text to its column.
    for (int i = 0; i < m_sections.size(); ++i) {
        columns << QString::fromLatin1(ConstructionLog::sections()[i].column);
        values << StoredRichText::of(m_sections[i]);
    }
    columns << u"CHN_DT"_s << u"CHN_ID"_s;
    values << m_stDt->text().trimmed() << m_stId->text().trimmed();
    const QVariantList key{day, seq};

    enum class Outcome { Saved, Refused, Gone };
    // The result is returned instead of being shown here, so the transaction object is gone before
    // a message waits for the user.
    auto run = [&] {
        Transaction tx;
        if (!tx.active())
            return Outcome::Refused;
        QSqlQuery q = DM->newQuery();
        bool ok = false;
        // The INSERT has two marks for the key and one for each column, matching key + values. In
        // the UPDATE the join puts " = ?" between the names and the text after it adds the last
        // one: A and B give "A = ?, B = ?".
        if (EditMode == 1)
            ok = DM->ExecQuery(q,
                               u"INSERT INTO TF_CST_DIALY (CST_DATE, CST_SEQ, "_s + columns.join(u", "_s) +
                                   u") VALUES (?, ?"_s + u", ?"_s.repeated(columns.size()) + u")"_s,
                               key + values);
        else if (EditMode == 2)
            ok = DM->ExecQuery(q,
                               u"UPDATE TF_CST_DIALY SET "_s + columns.join(u" = ?, "_s) +
                                   u" = ? WHERE CST_DATE = ? AND CST_SEQ = ?"_s,
                               values + key);
        else
            ok = DM->ExecQuery(q, u"DELETE FROM TF_CST_DIALY WHERE CST_DATE = ? AND CST_SEQ = ?"_s, key);
        if (!ok)
            return Outcome::Refused;
        // A change or delete that matches no row succeeds as a statement, so the affected rows
        // have to be counted. This returns before the commit.
        if (EditMode != 1 && q.numRowsAffected() == 0)
            return Outcome::Gone;
        // A commit that fails counts as a refused save, not as a saved log.
        return tx.commit() ? Outcome::Saved : Outcome::Refused;
    };
    const Outcome outcome = run();
    if (outcome == Outcome::Saved)
        return true;
    if (outcome == Outcome::Gone)
        return refuse(u"공사 작업일지 "_s + day.toString(u"yyyy-MM-dd"_s) + u" 순번 "_s +
                          QString::number(seq) + u"번이 없습니다. 목록에서 자료를 가져온후 작업하세요..."_s,
                      u"오류확인"_s, m_date);
    const QString text = EditMode == 1 ? u"공사 작업일지 DB 테이터 추가 저장중 오류발생...!!!"_s
                         : EditMode == 2 ? u"공사 작업일지 DB 테이터 업데이트 저장중 오류발생...!!!"_s
                                         : u"공사 작업일지 DB 테이터 삭제중 오류발생...!!!"_s;
    Dialogs::message(text + u"\n\n"_s + FailureText(), u"오류확인"_s, Dialogs::Icon::Information);
    return false;
}

// Checks, asks, writes and only then clears, in that order. EditMode decides the statement: 0 does
// nothing, 1 inserts, 2 updates, and 3 deletes after a question.
void TFCT3022_F::BtnSAVEClick() {
    const SaveInProgress saving;
    if (EditMode == 0)
        return;
    // A code holding a character that shows nothing would look like another code.
    if (EditMode != 3 && CodeInputs::refuseInvisibleIn(this))
        return;
    QDate day;
    int seq = 0;
    if (!checkSave(&day, &seq))
        return;
    // Asked after the checks, so the question comes up only for a complete date and number.
    if (EditMode == 3 && !Dialogs::askYesNo(u"정말 삭제 하시겠습니까?"_s, u"삭제확인"_s))
        return;
    if (!writeLog(day, seq))
        return; // the inputs stay as typed
    ClearInputs();
    // The day's logs again, with the next free number.
    proposeSeq();
    m_date->setFocus();
}

// ---- the query ----------------------------------------------------------------------------

bool TFCT3022_F::openQuery(const QString& dateText, const QString& code, const QString& cust,
                           const QString& name, int sortItem, int sortType) {
    // Serves both the query page and the print. The joins are inner ones, so a log whose work or
    // contractor has no row in its table is not listed.
    QString sql = u"SELECT "_s + ConstructionLog::listColumns() +
                  u" FROM TF_CST_DIALY A, TF_CST_MNGMT B, TF_CUSTOM C WHERE A.CST_CODE = B.CST_CODE AND "
                  "A.CUST_CD = C.CUST_CD"_s;
    QVariantList binds;
    const QDate day = ConstructionLog::typedDate(dateText);
    // An invalid date leaves the date condition out and would list all days; btnOkClick() and
    // BtnPRINT1Click() refuse such a date before calling.
    if (day.isValid()) {
        sql += u" AND A.CST_DATE = ?"_s;
        binds << day;
    }
    const struct {
        QString text;
        const char* column;
    } filters[] = {{code, "A.CST_CODE"}, {cust, "A.CUST_CD"}, {name, "B.CST_NM"}};
    // Blank filters add nothing. The others match anywhere in the column: "12" becomes "%12%" and
    // finds "A123".
    for (const auto& f : filters) {
        if (f.text.trimmed().isEmpty())
            continue;
        // Bound as a long text: a filter longer than its column finds nothing instead of failing.
        sql += u" AND "_s + QString::fromLatin1(f.column) + u" LIKE CAST(? AS VARCHAR(8000))"_s;
        binds << u"%"_s + f.text.trimmed() + u"%"_s;
    }
    // The direction applies to every column of the order.
    static const QStringList orders[] = {
        {u"A.CST_DATE"_s, u"A.CST_SEQ"_s}, {u"A.CST_CODE"_s}, {u"A.CUST_CD"_s}, {u"B.CST_NM"_s}};
    const QString direction = sortType == 1 ? u" DESC"_s : u" ASC"_s;
    // Item 0 with type 1 gives "A.CST_DATE DESC, A.CST_SEQ DESC". With no button checked
    // checkedId() is -1, which the clamp turns into item 0 and the line above into ascending. The
    // column names come from the fixed table, so no typed text enters the order.
    sql += u" ORDER BY "_s + orders[std::clamp(sortItem, 0, 3)].join(direction + u", "_s) + direction;
    // These tie-breakers stay ascending even when the chosen column is descending. Item 0 already
    // orders by both columns.
    if (sortItem > 0)
        sql += u", A.CST_DATE, A.CST_SEQ"_s; // logs of one work, contractor or name by date and number
    m_querySql = sql;
    if (!OpenListModel(m_queryList, sql, binds, ConstructionLog::listTitles())) {
        Dialogs::message(u"공사 작업일지 테이블 생성도중 에러발생!!!\n\n"_s + FailureText(), u"오류"_s,
                         Dialogs::Icon::Warning);
        return false;
    }
    // A QSqlQueryModel can load its rows in portions, and rowCount() counts only those loaded. The
    // print takes its number of pages from that count, so all rows are fetched first.
    FetchAllRows(m_queryList);
    hideListColumns();
    if (m_queryList->rowCount() > 0)
        m_queryGrid->setCurrentIndex(m_queryGrid->model()->index(0, 0));
    // True means that the query ran, even with no rows; callers test rowCount() themselves.
    return true;
}

void TFCT3022_F::btnOkClick() {
    const QDate day = ConstructionLog::typedDate(m_queryDate->maskText());
    if (!day.isValid()) {
        Sound::beep();
        Dialogs::show(u"작성일자가 잘못 되었습니다. 작성 일자를 정확히 입력 하십시요."_s);
        m_queryDate->setFocus();
        return;
    }
    // The print conditions take the query's.
    m_printDate->setDate(day);
    // Carried over before the query runs, so the print conditions change even if nothing is found.
    // The work code is not carried over, and the print keeps its own sort choice.
    m_printCust->setText(m_queryCust->text());
    m_printName->setEditText(m_queryName->currentText());
    if (!openQuery(m_queryDate->maskText(), m_queryCode->text(), m_queryCust->text(),
                   m_queryName->currentText(), m_sortItem->checkedId(), m_sortType->checkedId()) ||
        m_queryList->rowCount() == 0)
        return;
    // Reached only with at least one log listed, so the Excel button is enabled when there is a
    // record to fill.
    queryHit();
    m_excel->setEnabled(true);
}
