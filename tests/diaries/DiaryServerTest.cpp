// Two workstations on one Firebird server add a diary for the same date: the second to save
// learns that its number was taken, gets the next one with a box, and nothing is lost.
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "diaries/FWK2051.h"
#include "support/ServerFixture.h"

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

class DiaryServer : public ServerFixture {
protected:
    DiaryServer() : ServerFixture(u"diary"_s) {}
};

TEST_F(DiaryServer, ANumberTakenMeanwhileGetsTheNextOne) {
    exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-1', '시설팀')"_s);
    auto* s = Screens::showOrCreate<TFWK2051_F>();
    ASSERT_NE(s, nullptr);
    s->spAPPENDClick(1);
    s->findChild<MaskEdit*>(u"ME_ACCP_DATE"_s)->setMaskText(u"2024-05-02"_s);
    auto* seq = s->findChild<QLineEdit*>(u"ED_ACCP_SEQ"_s);
    ASSERT_EQ(seq->text(), u"1"_s);
    s->findChild<QLineEdit*>(u"ED_TLOTS"_s)->setText(u"맑음"_s);
    s->findChild<QLineEdit*>(u"ED_CHARGE"_s)->setText(u"홍길동"_s);
    s->findChild<QLineEdit*>(u"ED_PART_CD"_s)->setText(u"PART-1"_s);

    // The other station stores number 1 of the day first.
    QSqlQuery q(other());
    ASSERT_TRUE(q.exec(u"INSERT INTO TF_BSE_DY (ACCP_DATE, ACCP_SEQ, TLOTS, CHARGE, PART_CD) "
                       "VALUES ('2024-05-02', 1, '비', '김', 'PART-1')"_s))
        << q.lastError().text().toStdString();

    s->BtnSAVEClick();
    ASSERT_FALSE(dialogs().texts().isEmpty());
    EXPECT_TRUE(dialogs().texts().last().contains(u"다음 순번 2번"_s)) << dialogs().texts().last().toStdString();
    EXPECT_EQ(seq->text(), u"2"_s);
    EXPECT_EQ(s->findChild<QLineEdit*>(u"ED_CHARGE"_s)->text(), u"홍길동"_s);

    dialogs().clear();
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().texts(), QStringList{u"데이타를 저장 하시겠습니까?"_s});
    EXPECT_EQ(scalar(u"SELECT CHARGE FROM TF_BSE_DY WHERE ACCP_SEQ = 1"_s).toString(), u"김"_s);
    EXPECT_EQ(scalar(u"SELECT CHARGE FROM TF_BSE_DY WHERE ACCP_SEQ = 2"_s).toString(), u"홍길동"_s);
}

} // namespace
