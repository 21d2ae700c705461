// Saving a diary: the checks, the questions, then the diary row and its own material lines in
// one transaction.
#include "common/base/FigureLimit.h"
#include "common/base/CodeInputs.h"
#include "common/base/GridModel.h"
#include "common/base/ShownFigure.h"
#include "common/base/InputText.h"
#include "common/lines/LineGrid.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "diaries/DiaryParts.h"
#include "diaries/FWK2051.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Sound.h"
#include "platform/StrictReading.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A day's use of one energy kind as typed, at most ten digits before the point, taken to the
// two decimals its column keeps (halves away from zero); blank is 0.
Strict::Number energyFigure(const QString& typed) {
    return Strict::readNumber(typed.trimmed().isEmpty() ? u"0"_s : typed, {10, 2, true});
}

const QString SaveFailed = u"업무일지 TABLE 저장도중 Error 발생"_s;

bool refuse(const QString& text, const QString& caption, QWidget* focus) {
    Dialogs::message(text, caption, Dialogs::Icon::Information);
    if (focus)
        focus->setFocus();
    return false;
}

// A material line as the save writes it.
struct Line {
    int row;
    QVariantList values; // RES_CODE, RES_NM, RES_SPEC, UNIT, RES_QTY, RES_EPM, ETC_USE
};

// The lines with an item code, read as the after-service log reads its own: each text within
// its column, the quantity a whole number. The first line that cannot be written is named in
// *refused (with its caption), and no line is given.
QList<Line> readLines(const LineGrid& grid, LineReading* refused) {
    const QList<LineTextColumn>& texts = Diary::materialTexts();
    QList<Line> lines;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (grid.cell(r, 1).trimmed().isEmpty())
            continue;
        const LineReading read = ReadGridLine(grid, r, texts, u"TF_RESEPM"_s, u"RES_QTY"_s);
        if (!read.ok()) {
            *refused = read;
            return {};
        }
        const QStringList& t = read.texts;
        lines << Line{r, {t[0], t[1], t[2], t[3], read.quantity, t[4], t[5]}};
    }
    return lines;
}

} // namespace

bool TFWK2051_F::checkSave(QDate* day, int* seq) {
    *day = m_date->date();
    if (!day->isValid()) {
        m_date->clearRefused();
        return refuse(u"작성일자를 정확하게 지정후 작업하세요..."_s, u"작성일자 점검"_s, m_date);
    }
    const struct {
        QLineEdit* edit;
        QString text, caption;
    } required[] = {{m_week, u"요일을 지정후 작업하시요..."_s, u"요일기록 점검"_s},
                    {m_weather, u"날씨 지정후 작업하시요..."_s, u"날씨기록 점검"_s},
                    {m_charge, u"담당자 지정후 작업하시요..."_s, u"담당자 기록 점검"_s},
                    {m_part, u"처리부서 코드 지정후 지정후 작업하시요..."_s, u"처리부서 코드 점검"_s}};
    for (const auto& r : required)
        if (r.edit->text().trimmed().isEmpty())
            return refuse(r.text, r.caption, r.edit);
    bool whole = false;
    *seq = m_seq->text().trimmed().toInt(&whole);
    if (EditMode != 1 && m_seq->text().trimmed().isEmpty())
        return refuse(u"화면 오른쪽에서 자료를 가져온후 작업하세요..."_s, u"순번 점검"_s, m_diaryGrid);
    if (!whole || *seq <= 0)
        return refuse(u"순번을 확인후 작업하세요..."_s, u"순번 점검"_s, m_date);
    if (!textsFit())
        return false;
    for (int k = 0; k < Energy::KindCount; ++k) {
        QLineEdit* e = m_energy->edit(EnergyPanel::Day, k);
        const Strict::Number figure = energyFigure(ShownFigure::text(e));
        if (figure.fault == Strict::Fault::TooLarge) {
            const Energy::Kind& kind = Energy::kinds()[size_t(k)];
            const QString name = kind.label.section(u'[', 0, 0).simplified() + u" 사용량"_s;
            return refuse(FigureLimit::tooLarge(name, u"TF_BSE_DY"_s, QString::fromLatin1(kind.diaryColumn)),
                          u"알림"_s, e);
        }
        if (!figure.ok())
            return refuse(u"에너지 사용량을 숫자로 바르게 입력하세요..."_s, u"알림"_s, e);
    }
    if (!CheckGridRows(m_lines->model(), {0}, {1}))
        return false;
    LineReading refused;
    if (EditMode != 3)
        readLines(*m_lines, &refused);
    if (!refused.ok())
        return refuse(refused.refusal, refused.caption, m_lines);
    return true;
}

// A text longer than its column is refused before anything is written, its input kept.
bool TFWK2051_F::textsFit() {
    for (const Diary::TextField& f : Diary::textFields()) {
        const int width = Schema::columnWidth(u"TF_BSE_DY"_s, QString::fromLatin1(f.column));
        auto* input = findChild<QWidget*>(QString::fromLatin1(f.control));
        if (width <= 0 || Strict::characters(InputText::of(input)) <= width)
            continue;
        const QString topic = ObjectParticle(f.label) == u"을"_s ? u"은 "_s : u"는 "_s;
        return refuse(f.label + topic + QString::number(width) + u"자까지 입력할수 있습니다..."_s, u"알림"_s, input);
    }
    return true;
}

bool TFWK2051_F::saveQuestions() {
    if (EditMode == 3)
        return Dialogs::askYesNo(u" 잠간!!! 삭제하면 복구가 불가능합나다. \n 그래도 삭제 하사겠습니까? "_s, u"삭제확인"_s) &&
               Dialogs::askYesNo(u"정말 삭제 하시겠습니까?"_s, u"삭제확인"_s);
    return Dialogs::askYesNo(u"데이타를 저장 하시겠습니까?"_s, u"저장확인"_s);
}

QVariantList TFWK2051_F::diaryValues(const QDate& day) const {
    QVariantList values;
    for (const Diary::TextField& f : Diary::textFields())
        values << text(f.control);
    for (int k = 0; k < Energy::KindCount; ++k)
        values << energyFigure(ShownFigure::text(m_energy->edit(EnergyPanel::Day, k))).text;
    const QString date = day.toString(u"yyyy-MM-dd"_s);
    values << date.left(4) << date.left(7) << date.mid(5, 2) << date.mid(8, 2) << m_stDt->text() << m_stId->text();
    return values;
}

// The diary row and its own lines together: all or nothing.
bool TFWK2051_F::writeDiary(const QDate& day, int seq) {
    QStringList columns;
    for (const Diary::TextField& f : Diary::textFields())
        columns << QString::fromLatin1(f.column);
    for (const Energy::Kind& k : Energy::kinds())
        columns << QString::fromLatin1(k.diaryColumn);
    columns << u"ENG_YEAR"_s << u"ENG_YRMH"_s << u"ENG_MONTH"_s << u"ENG_DAY"_s << u"CHN_DT"_s << u"CHN_ID"_s;
    const QVariantList key{day, seq};
    LineReading refused;
    const QList<Line> lines = readLines(*m_lines, &refused); // checked before the questions

    // One try in its own transaction: what went wrong, if anything.
    enum class Outcome { Saved, DiaryRefused, Gone, LineRefused, Failed };
    int failedRow = -1;
    auto run = [&]() {
        Transaction tx;
        if (!tx.active())
            return Outcome::Failed;
        QSqlQuery q = DM->newQuery();
        bool ok = true;
        switch (EditMode) {
        case 1:
            ok = DM->ExecQuery(q, u"INSERT INTO TF_BSE_DY (ACCP_DATE, ACCP_SEQ, "_s + columns.join(u", "_s) +
                                      u") VALUES (?, ?"_s + u", ?"_s.repeated(columns.size()) + u")"_s,
                               key + diaryValues(day));
            break;
        case 2:
            ok = DM->ExecQuery(q, u"UPDATE TF_BSE_DY SET "_s + columns.join(u" = ?, "_s) +
                                      u" = ? WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s,
                               diaryValues(day) + key);
            break;
        default:
            ok = DM->ExecQuery(q, u"DELETE FROM TF_BSE_DY WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s, key);
            break;
        }
        if (!ok)
            return Outcome::DiaryRefused;
        if (EditMode != 1 && q.numRowsAffected() == 0)
            return Outcome::Gone;
        // The diary's own lines are replaced whole; a work order's lines of the same number stay.
        if (!DM->ExecQuery(q, u"DELETE FROM TF_RESEPM WHERE ACCP_DATE = ? AND ACCP_SEQ = ? AND RES_KIND = ?"_s,
                           key + QVariantList{Diary::lineKind()}))
            return Outcome::Failed;
        if (EditMode != 3) {
            const QString insert = u"INSERT INTO TF_RESEPM (ACCP_DATE, ACCP_SEQ, RES_KIND, RES_SEQ, RES_CODE, RES_NM, "
                                   "RES_SPEC, UNIT, RES_QTY, RES_EPM, ETC_USE, PART_CD, EQJOB_CD) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
            for (int i = 0; i < lines.size(); ++i) {
                const QVariantList values = key + QVariantList{Diary::lineKind(), i + 1} + lines.at(i).values +
                                            QVariantList{m_part->text().trimmed(), u"0"_s};
                if (!DM->ExecQuery(q, insert, values)) {
                    failedRow = lines.at(i).row;
                    return Outcome::LineRefused;
                }
            }
        }
        return tx.commit() ? Outcome::Saved : Outcome::Failed;
    };
    const Outcome outcome = run();
    const QString error = DM->lastError();
    auto failed = [&error](const QString& why) {
        Dialogs::message(SaveFailed + u"\n"_s + why + u"\n\n"_s + error, u"저장중 오류"_s, Dialogs::Icon::Warning);
        return false;
    };
    switch (outcome) {
    case Outcome::Saved:
        return true;
    case Outcome::Gone:
        return refuse(u"업무일지 "_s + day.toString(u"yyyy-MM-dd"_s) + u" 순번 "_s + QString::number(seq) +
                          u"번이 없습니다. 다른 PC에서 삭제되었는지 확인후 작업하세요..."_s,
                      u"저장중 오류"_s, m_date);
    case Outcome::LineRefused:
        return failed(QString::number(failedRow + 1) + u"번째 줄의 자재를 저장하지 못하여 아무것도 저장하지 않았습니다."_s);
    case Outcome::DiaryRefused:
        if (EditMode == 1) {
            // Another station stored this number meanwhile: a fresh one, the inputs kept.
            QSqlQuery taken = DM->newQuery();
            if (DM->OpenQuery(taken, u"SELECT 1 FROM TF_BSE_DY WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s, key) &&
                taken.next()) {
                m_seq->setText(QString::number(NextSeqNo(Diary::dayList(), day)));
                return refuse(u"순번 "_s + QString::number(seq) + u"번은 그 사이 다른 PC에서 먼저 저장하였습니다.\n"_s +
                                  u"다음 순번 "_s + m_seq->text() + u"번으로 다시 저장하세요..."_s,
                              u"저장중 오류"_s, m_date);
            }
        }
        break;
    case Outcome::Failed:
        break;
    }
    return failed(u"아무것도 저장하지 않았습니다."_s);
}

void TFWK2051_F::BtnSAVEClick() {
    const SaveInProgress saving;
    if (EditMode == 0)
        return;
    // A code holding a character that shows nothing would look like another code.
    if (EditMode != 3 && CodeInputs::refuseInvisibleIn(this))
        return;
    QDate day;
    int seq = 0;
    if (!checkSave(&day, &seq) || !saveQuestions())
        return;
    Sound::beep();
    if (!writeDiary(day, seq))
        return;
    ClearInputs();
    m_orders->clear();
    m_orderCount->clear();
    LoadNextSeqNo();
    showWeekday(); // the next diary of the day is added without typing the date again
    m_date->setFocus();
    m_excel->setEnabled(true);
    m_lines->cutToOneRow();
}
