// The detailed A/S log: a code loads its log in one select, the modes' saves by the code, the
// refused inputs, the log lookup and the attachment store opened for the log.
#include "EquipTesting.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "equipment/AsFiles.h"
#include "equipment/FEM5023.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Stands in for the attachment store: notes what it was opened with.
class FakeStore : public QDialog {
    Q_OBJECT
public:
    FakeStore() {
        auto* v = new QVBoxLayout(this);
        for (const char* name : {"ME_IN_DATE", "ME_ASDET_CD"}) {
            auto* e = new QLineEdit;
            e->setObjectName(QString::fromLatin1(name));
            v->addWidget(e);
        }
    }
    int exec() override {
        opened << findChild<QLineEdit*>(u"ME_IN_DATE"_s)->text() + u'|' + findChild<QLineEdit*>(u"ME_ASDET_CD"_s)->text();
        return QDialog::Accepted;
    }
    static inline QStringList opened;
};

class DetailLog : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        addEquipment(u"EQ-1"_s, u"냉각탑"_s);
        addEquipment(u"EQ-2"_s, u"보일러"_s);
        addLog(u"E2403067"_s, u"2024-03-06"_s, 7, u"EQ-1"_s, u"벨트 교체"_s);
        addLog(u"E2403068"_s, u"2024-03-06"_s, 8, u"EQ-2"_s, u"버너 청소"_s);
        s = open<TFEM5023_F>();
    }
    void addLog(const QString& code, const QString& date, int seq, const QString& equipment, const QString& memo) {
        exec(u"INSERT INTO TF_ASDET_DB (ASDET_CD, AS_DATE, AS_SEQ, FEQ_CODE, PART_CD, AS_MEMO, AS_AMT, DETWK, PECMATE) "
             "VALUES (?, ?, ?, ?, 'P1', ?, 1500, '작업', '특이')"_s,
             {code, date, seq, equipment, memo});
    }
    QLineEdit* e(const char* name) { return child<QLineEdit>(s, QString::fromLatin1(name)); }
    MaskEdit* date() { return child<MaskEdit>(s, u"ME_AS_DATE"_s); }
    void fillNew() {
        e("ME_ASDET_CD")->setText(u"E2403069"_s);
        date()->setMaskText(u"2024-03-06"_s);
        e("Ed_AS_SEQ")->setText(u"9"_s);
        e("ED_FEQ_CODE")->setText(u"EQ-2"_s);
        e("ED_PART_CD")->setText(u"P1"_s);
        e("ED_AS_AMT")->setText(u"12,500"_s);
        e("ED_AS_MEMO")->setText(u"패킹 교체"_s);
        s->workMemo()->setPlainText(u"패킹 2개 교체\n누수 확인"_s);
        s->remarkMemo()->setPlainText(u"다음 달 재점검"_s);
    }
    TFEM5023_F* s = nullptr;
};

// A code loads its log, names and photos included, in at most four statements; every mode the same way.
TEST_F(DetailLog, ACodeLoadsItsLog) {
    struct Case {
        int mode;
        QString code;
        QString memo, work; // what the inputs hold after
        bool save;
    };
    const QList<Case> cases = {
        {0, u"E2403067"_s, u"벨트 교체"_s, {}, false},     // no mode: the job's fields only
        {2, u"E2403068"_s, u"버너 청소"_s, u"작업"_s, true},
        {2, u"E240306"_s, {}, {}, false},                  // a part of a code names no log
        {3, u"E2403067"_s, u"벨트 교체"_s, u"작업"_s, true},
    };
    for (const Case& c : cases) {
        s->spAPPENDClick(c.mode == 0 ? 1 : c.mode);
        if (c.mode == 0)
            s->EditMode = 0;
        s->ClearInputs();
        const quint64 before = DM->statementCount();
        e("ME_ASDET_CD")->setText(c.code);
        // The log with its names, and its photos.
        EXPECT_LE(DM->statementCount() - before, 4u) << c.code.toStdString();
        EXPECT_EQ(e("ED_AS_MEMO")->text(), c.memo) << c.code.toStdString();
        EXPECT_EQ(s->workMemo()->toPlainText(), c.work) << c.code.toStdString();
        EXPECT_EQ(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled(), c.save) << c.code.toStdString();
        if (!c.memo.isEmpty()) {
            EXPECT_EQ(date()->maskText(), u"2024-03-06"_s);
            EXPECT_EQ(child<QLabel>(s, u"St_PART_NM"_s)->text(), u"시설팀"_s);
        }
    }
}

TEST_F(DetailLog, AddUpdateAndDeleteByTheCode) {
    fillNew();
    s->spAPPENDClick(1);
    EXPECT_EQ(column(s->logList()), (QStringList{})); // no log of the 9th job yet
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(scalar(u"SELECT AS_DATE || '|' || AS_SEQ || '|' || FEQ_CODE || '|' || PART_CD || '|' || AS_MEMO || '|' || "
                     "AS_AMT || '|' || DETWK || '|' || PECMATE || '|' || CHN_ID FROM TF_ASDET_DB WHERE ASDET_CD = 'E2403069'"_s)
                  .toString(),
              u"2024-03-06|9|EQ-2|P1|패킹 교체|12500.00|패킹 2개 교체\n누수 확인|다음 달 재점검|OPER1"_s);
    // The inputs start over and the list shows the saved log.
    EXPECT_EQ(e("ME_ASDET_CD")->text(), QString());
    EXPECT_EQ(column(s->logList()), QStringList{u"E2403069"_s});

    // Taken from the list, the log's date and number list it again under "수정".
    s->logGrid()->selectRow(0);
    s->DBGrid1DblClick();
    EXPECT_EQ(e("ED_AS_MEMO")->text(), u"패킹 교체"_s);
    EXPECT_EQ(s->workMemo()->toPlainText(), u"패킹 2개 교체\n누수 확인"_s);
    s->spAPPENDClick(2);
    EXPECT_EQ(column(s->logList()), QStringList{u"E2403069"_s});
    EXPECT_EQ(e("ED_AS_MEMO")->text(), u"패킹 교체"_s);
    EXPECT_TRUE(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled());
    s->remarkMemo()->setPlainText(u"완료"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar(u"SELECT PECMATE FROM TF_ASDET_DB WHERE ASDET_CD = 'E2403069'"_s).toString(), u"완료"_s);

    s->spAPPENDClick(3);
    e("ME_ASDET_CD")->setText(u"E2403069"_s);
    dialogs().answers.enqueue(Dialogs::Yes);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().messages().last().text, u"정말로 삭제 하시겠습니까?"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_DB"_s), 2);
}

// Each refused save shows its box and writes nothing; what was typed stays.
TEST_F(DetailLog, BadInputsAreRefusedAndKept) {
    struct Case {
        const char* what;
        const char* edit;
        QString typed;
        QString text, caption;
    };
    const QList<Case> cases = {
        {"no code", "ME_ASDET_CD", {}, u"일지코드를 지정후 작업하시요..."_s, u"업무코드 점검"_s},
        {"an impossible date", "ME_AS_DATE", u"2024-02-30"_s, u"AS일자를 지정후 작업하시요..."_s, u"년도 점검"_s},
        {"a blank date", "ME_AS_DATE", {}, u"AS일자를 지정후 작업하시요..."_s, u"년도 점검"_s},
        {"a number of two points", "Ed_AS_SEQ", u"1..2"_s, u"순번은 정수로 입력하시요..."_s, u"순번 점검"_s},
        {"an amount of two points", "ED_AS_AMT", u"1..2"_s, u"A/S금액을 숫자로 입력하세요...\n(숫자가 아닙니다)"_s,
         u"A/S금액 점검"_s},
        {"an amount with its unit", "ED_AS_AMT", u"1,200원"_s, u"A/S금액을 숫자로 입력하세요...\n(숫자가 아닙니다)"_s,
         u"A/S금액 점검"_s},
        // A stored code typed while adding loads its log; added again, it is refused by the database,
        // and the box says why.
        {"a taken code", "ME_ASDET_CD", u"E2403067"_s, u"AS상세일지정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[E2403067]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s,
         u"오류"_s},
    };
    for (const Case& c : cases) {
        s->spAPPENDClick(1);
        fillNew();
        if (QByteArrayView(c.edit) == "ME_AS_DATE")
            date()->setMaskText(c.typed);
        else
            e(c.edit)->setText(c.typed);
        dialogs().clear();
        s->BtnSAVEClick();
        ASSERT_EQ(dialogs().messages().size(), 1) << c.what;
        EXPECT_EQ(dialogs().messages()[0].text, c.text) << c.what;
        EXPECT_EQ(dialogs().messages()[0].caption, c.caption) << c.what;
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_DB"_s), 2) << c.what;
        EXPECT_EQ(e("ED_AS_MEMO")->text(), QByteArrayView(c.edit) == "ME_ASDET_CD" && !c.typed.isEmpty()
                                               ? u"벨트 교체"_s
                                               : u"패킹 교체"_s)
            << c.what;
    }
}

// The log's number is an INTEGER column: its whole range is taken as typed, ten digits
// included; a number past it gets the number's box and nothing is written.
TEST_F(DetailLog, TheNumberTakesTheWholeRangeOfItsColumn) {
    struct Case {
        QString typed;
        bool stored;
    };
    const QList<Case> cases{{u"2147483647"_s, true}, {u"1000000000"_s, true}, {u"2147483648"_s, false},
                            {u"9999999999"_s, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        exec(u"DELETE FROM TF_ASDET_DB WHERE ASDET_CD = 'E2403069'"_s);
        s->spAPPENDClick(1);
        fillNew();
        e("Ed_AS_SEQ")->clear();
        e("Ed_AS_SEQ")->setFocus();
        QTest::keyClicks(e("Ed_AS_SEQ"), c.typed);
        EXPECT_EQ(e("Ed_AS_SEQ")->text(), c.typed);
        dialogs().clear();
        s->BtnSAVEClick();
        if (c.stored) {
            EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
            EXPECT_EQ(scalar(u"SELECT AS_SEQ FROM TF_ASDET_DB WHERE ASDET_CD = 'E2403069'"_s).toString(), c.typed);
        } else {
            EXPECT_EQ(dialogs().texts(), QStringList{u"순번은 정수로 입력하시요..."_s});
            EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_DB WHERE ASDET_CD = 'E2403069'"_s), 0);
            EXPECT_EQ(e("Ed_AS_SEQ")->text(), c.typed);
        }
    }
}

TEST_F(DetailLog, QuotesAreStoredAsTyped) {
    s->spAPPENDClick(1);
    fillNew();
    e("ME_ASDET_CD")->setText(u"E'1"_s);
    e("ED_AS_MEMO")->setText(u"O'Neil"_s);
    s->workMemo()->setPlainText(u"'작업'"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(scalar(u"SELECT AS_MEMO || '|' || DETWK FROM TF_ASDET_DB WHERE ASDET_CD = 'E''1'"_s).toString(),
              u"O'Neil|'작업'"_s);
}

TEST_F(DetailLog, TheLookupWritesTheCode) {
    s->spAPPENDClick(2);
    click(s, u"SP_ASDET_CD"_s);
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TDETAL_CD_F"_s));
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(column(lookup->list()), (QStringList{u"E2403067"_s, u"E2403068"_s}));
    lookup->searchEdit()->setText(u"보일"_s);
    EXPECT_EQ(column(lookup->list()), QStringList{u"E2403068"_s});
    click(lookup, u"BTN_INSERT"_s);
    EXPECT_EQ(e("ME_ASDET_CD")->text(), u"E2403068"_s);
    EXPECT_EQ(e("ED_AS_MEMO")->text(), u"버너 청소"_s);
    EXPECT_EQ(child<QLabel>(s, u"St_FEQ_NM"_s)->text(), u"보일러"_s);
}

TEST_F(DetailLog, TheAttachmentStoreOpensForTheLog) {
    Screens::registerScreen(u"TF5025_FILE"_s, [] { return new FakeStore; }, Screens::WindowKind::Modal);
    FakeStore::opened.clear();
    click(s, u"SGEDIT_IN"_s); // no code: nothing
    EXPECT_TRUE(FakeStore::opened.isEmpty());
    e("ME_ASDET_CD")->setText(u"E2403067"_s);
    click(s, u"SGEDIT_IN"_s);
    EXPECT_EQ(FakeStore::opened, QStringList{u"2024-03-06|E2403067"_s});
    // The module switch "첨부파일" off hides the button.
    Screens::closeAll();
    exec(u"UPDATE TF_FMSMNU SET MNU10 = 'N'"_s);
    s = open<TFEM5023_F>();
    EXPECT_FALSE(child<QPushButton>(s, u"SGEDIT_IN"_s)->isVisibleTo(s));
    Screens::registerScreen<TF5025_FILE>(Screens::WindowKind::StayOnTop, Screens::Closing::Hide); // the real one again
}

} // namespace

#include "DetailLogTest.moc"
