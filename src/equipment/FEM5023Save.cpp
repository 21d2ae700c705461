// The detailed A/S log's save, and its attachment store.
#include "common/base/CodeInputs.h"
#include "common/base/InputText.h"
#include "common/base/MaskEdit.h"
#include "common/base/ModeKeys.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "core/SqlRoutines.h"
#include "equipment/FEM5023.h"
#include "equipment/ScreenBits.h"
#include "masterdata/DocStoreScreen.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const char* const ModeWords[3] = {"추가", "수정", "삭제"};

bool refuse(const QString& text, const QString& caption, QWidget* focus) {
    Dialogs::message(text, caption, Dialogs::Icon::Information);
    focus->setFocus();
    return false;
}

} // namespace

// The checks before a save, each with its box; gives the number and the amount to write.
bool TFEM5023_F::checkSave(int* seq, QString* amount) {
    if (m_code->text().trimmed().isEmpty())
        return refuse(u"일지코드를 지정후 작업하시요..."_s, u"업무코드 점검"_s, m_code);
    // A log is kept under a real day.
    if (!m_date->date().isValid())
        return refuse(u"AS일자를 지정후 작업하시요..."_s, u"년도 점검"_s, m_date);
    const QString typed = m_seq->text().trimmed();
    const Strict::Number n = Strict::readNumber(typed.isEmpty() ? u"0"_s : typed, Strict::integerRule());
    if (!n.ok())
        return refuse(u"순번은 정수로 입력하시요..."_s, u"순번 점검"_s, m_seq);
    *seq = int(n.whole());
    if (!ScreenBits::readAmount(m_amount, amount))
        return false;
    for (auto [memo, name] : {std::pair{m_work, u"작업내용"_s}, std::pair{m_remark, u"특이사항"_s}})
        if (Strict::characters(memo->toPlainText().trimmed()) > MemoLength)
            return refuse(name + u"은 500자 이내로 입력하시요..."_s, name + u" 점검"_s, memo);
    return true;
}

void TFEM5023_F::BtnSAVEClick() {
    if (EditMode == 0)
        return;
    // A code holding a character that shows nothing would look like another code.
    if (EditMode != 3 && CodeInputs::refuseInvisibleIn(this))
        return;
    int seq = 0;
    QString amount;
    if (!checkSave(&seq, &amount))
        return;
    const QString code = m_code->text().trimmed();
    const QVariantList values{m_date->maskText().trimmed(),
                              seq,
                              m_equipment->text().trimmed(),
                              m_part->text().trimmed(),
                              m_memo->text().trimmed(),
                              amount,
                              m_work->toPlainText().trimmed(),
                              m_remark->toPlainText().trimmed(),
                              m_stamp->text(),
                              m_operator->text()};
    QString sql;
    QVariantList binds;
    switch (EditMode) {
    case 1:
        sql =
            u"INSERT INTO TF_ASDET_DB (ASDET_CD, AS_DATE, AS_SEQ, FEQ_CODE, PART_CD, AS_MEMO, AS_AMT, DETWK, "
            "PECMATE, CHN_DT, CHN_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        binds = QVariantList{code} + values;
        break;
    case 2:
        sql = u"UPDATE TF_ASDET_DB SET AS_DATE = ?, AS_SEQ = ?, FEQ_CODE = ?, PART_CD = ?, AS_MEMO = ?, "
              u"AS_AMT = ?, "
              "DETWK = ?, PECMATE = ?, CHN_DT = ?, CHN_ID = ? WHERE ASDET_CD = ?"_s;
        binds = values + QVariantList{code};
        break;
    default:
        if (!Dialogs::askYesNo(u"정말로 삭제 하시겠습니까?"_s, u"삭제확인"_s))
            return;
        // Only the log goes: its materials, photos and attachments stay for a log of the same code.
        sql = u"DELETE FROM TF_ASDET_DB WHERE ASDET_CD = ?"_s;
        binds = {code};
        break;
    }
    const QString mode = QString::fromUtf8(ModeWords[EditMode - 1]);
    QSqlQuery q = DM->newQuery();
    // A failed save keeps what was typed, so it can be corrected and saved again.
    if (!DM->ExecQuery(q, sql, binds)) {
        // Why, in Korean, beneath the box's own line (the code stored already, the connection).
        const QString reason = FailureText();
        Dialogs::message(u"AS상세일지정보 테이블 "_s + mode + u"도중 ERROR 발생!!!"_s +
                             (reason.isEmpty() ? QString() : u"\n"_s + reason),
                         u"오류"_s, Dialogs::Icon::Information);
        return;
    }
    if (EditMode != 1 && q.numRowsAffected() == 0) {
        NoRowBox(u"AS상세일지정보 테이블에 "_s, mode);
        return;
    }
    ClearInputs();
    openList();
    m_code->setFocus();
}

// The log's attachment store, opened over this screen for the log's code and date.
void TFEM5023_F::SGEDIT_INClick() {
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    std::unique_ptr<QWidget> store(Screens::create(u"TF5025_FILE"_s));
    if (!store)
        return;
    InputText::set(store->findChild<QWidget*>(u"ME_IN_DATE"_s), m_date->maskText().trimmed());
    InputText::set(store->findChild<QWidget*>(u"ME_ASDET_CD"_s), code);
    if (auto* files = qobject_cast<DocStoreScreen*>(store.get()))
        files->ListStoredFiles();
    if (auto* dialog = qobject_cast<QDialog*>(store.get()))
        dialog->exec();
}
