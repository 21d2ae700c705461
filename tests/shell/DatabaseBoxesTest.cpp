// The program-wide error box, which every handler's unhandled database refusal reaches, shows the
// Korean sentence of the refusal and never the engine's words; a fault of the program itself is
// told in Korean too, its own words in the log.
#include "core/DM.h"
#include "core/EngineFailure.h"
#include "core/FbSession.h"
#include "core/SupportLog.h"
#include "shell/ZovekApplication.h"
#include "support/ZovekFixture.h"

#include <QFile>
#include <QSqlQuery>

#include <cerrno>
#include <functional>
#include <ibase.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A log that cannot be opened reads as empty, so the search for the logged words fails the test.
QByteArray logBytes() {
    QFile f(SupportLog::path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Turns a failed statement into a thrown DbError, the form in which showUncaught receives it. A
// statement that succeeds returns quietly, and the loop then reports that nothing was refused.
void refused(const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q = DM->newQuery();
    if (!DM->ExecQuery(q, sql, binds))
        throw DbError(DM->lastError());
}

void unread(const QString& sql) {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql))
        throw DbError(DM->lastError());
}

// The injected status holds the addresses of these texts as numbers, so they need static storage
// to stay valid until the status is read.
const char kWrite[] = "write";
const char kFile[] = "/srv/zovek/Data/ZOVEK.FDB";

using DatabaseBoxes = ZovekFixture;

TEST_F(DatabaseBoxes, TheProgramWideBoxSpeaksKoreanOnly) {
    // The row P-100 is the duplicate for the first case, and NM takes 10 characters, one fewer
    // than the 11-character name in the second.
    exec(u"create table T_BOX (CD VARCHAR(10) NOT NULL PRIMARY KEY, NM VARCHAR(10))"_s);
    exec(u"insert into T_BOX (CD, NM) values ('P-100', 'a')"_s);
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString box;
        QByteArray logged;
    };
    const Case cases[] = {
        {"a key stored meanwhile", [] { refused(u"insert into T_BOX (CD, NM) values (?, 'b')"_s, {u"P-100"_s}); },
         u"같은 코드[P-100]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s, "PRIMARY or UNIQUE KEY"},
        {"a text too long", [] { refused(u"update T_BOX set NM = ? where CD = 'P-100'"_s, {u"열한글자가넘는이름이다"_s}); },
         u"입력한 글자가 저장할 수 있는 길이(10자)보다 길어 저장하지 않았습니다."_s, "string right truncation"},
        {"a lost connection",
         [] {
             FbSession::injectFailure({isc_arg_gds, isc_lost_db_connection});
             unread(u"select CD from T_BOX"_s);
         },
         u"데이터베이스와의 연결이 끊어져 자료를 읽지 못했습니다.\n네트워크와 서버를 확인한 뒤 프로그램을 다시 시작하세요."_s,
         "onnection lost"},
        {"a full disk",
         [] {
             // The operation and file name are the string arguments of the I/O error; ENOSPC after
             // them is what makes this a full disk.
             FbSession::injectFailure({isc_arg_gds, isc_io_error, isc_arg_string, ISC_STATUS(kWrite), isc_arg_string,
                                       ISC_STATUS(kFile), isc_arg_unix, ENOSPC});
             refused(u"delete from T_BOX"_s);
         },
         u"데이터베이스가 있는 디스크에 빈 공간이 없어 삭제하지 않았습니다.\n디스크를 정리하거나 관리자에게 문의하세요."_s,
         "I/O error"},
        {"a fault of the program", [] { throw std::out_of_range("vector::_M_range_check: __n (which is 5) >= this->size()"); },
         u"프로그램 내부 오류가 발생하여 하던 일을 멈추었습니다.\n"
         "자세한 내용은 프로그램 폴더의 Log 파일에 남겼으니 관리자에게 문의하세요."_s,
         "_M_range_check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Log and boxes start empty for each case, so words left by an earlier one cannot satisfy
        // its checks.
        QFile::remove(SupportLog::path());
        dialogs().clear();
        try {
            c.fail();
            ADD_FAILURE() << "nothing was refused";
        } catch (...) {
            // The current exception exists only inside the handler; catching everything lets
            // DbError and std::out_of_range take the same path.
            ZovekApplication::showUncaught(std::current_exception());
        }
        const QList<Dialogs::Box> boxes = dialogs().messages();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].caption, u"알림"_s);
        EXPECT_EQ(boxes[0].text, c.box) << boxes[0].text.toStdString();
        // The search is case-sensitive, which is why "onnection lost" leaves out its first letter.
        EXPECT_TRUE(logBytes().contains(c.logged)) << logBytes().constData();
    }
    // Withdraws the injected status so that it is not left for later database work.
    FbSession::injectFailure({});
}

} // namespace
