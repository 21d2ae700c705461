// A start on a database that cannot be opened says so once, in Korean: which file, what is wrong
// with it in the user's words and what to do; the engine's words are in the log, the file is left
// exactly as it was, and the start goes no further.
#include "MainWindowFixture.h"

#include "core/EngineFailure.h"
#include "core/FbSession.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <functional>
#include <ibase.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

const char kOpen[] = "open O_RDWR";
QByteArray g_file; // the file named by the injected status

using DamagedDatabaseStart = MainWindowFixture;

TEST_F(DamagedDatabaseStart, OneKoreanBoxNamesTheFileAndNothingIsOverwritten) {
    const QString file = Paths::databaseFile();
    const QByteArray pristine = contents(file);
    ASSERT_GT(pristine.size(), 8192);
    QByteArray noise(65536, '\0');
    QRandomGenerator random(65);
    for (char& c : noise)
        c = char(random.bounded(256));
    const QString restore = u"\nZOVEKBAK 폴더의 백업으로 복원하거나 관리자에게 문의하세요. 파일은 그대로 두었습니다."_s;

    struct Case {
        const char* what;
        std::function<void()> make;
        QString box; // %1: the file
        QString logged;
    };
    const Case cases[] = {
        {"a file cut short", [&] { overwrite(file, pristine.left(pristine.size() / 2)); },
         u"데이터베이스 파일(%1)이 손상되어 데이터베이스를 열지 못했습니다."_s + restore, u"less than expected"_s},
        {"random bytes", [&] { overwrite(file, noise); },
         u"파일(%1)은 이 프로그램의 데이터베이스가 아니거나 손상되어 데이터베이스를 열지 못했습니다."_s + restore,
         u"not a valid database"_s},
        {"an empty file", [&] { overwrite(file, {}); },
         u"데이터베이스 파일(%1)이 손상되어 데이터베이스를 열지 못했습니다."_s + restore, u"less than expected"_s},
        // The tests run with every right to the folder, so the engine's refusal to open the file
        // for writing is made as it reports it.
        {"a folder that cannot be written",
         [&] {
             overwrite(file, pristine);
             g_file = file.toLocal8Bit();
             FbSession::injectFailure({isc_arg_gds, isc_io_error, isc_arg_string, ISC_STATUS(kOpen), isc_arg_string,
                                       ISC_STATUS(g_file.constData()), isc_arg_gds, isc_io_open_err, isc_arg_unix,
                                       EACCES},
                                      true);
         },
         u"데이터베이스 파일(%1)이나 그 폴더에 쓸 권한이 없어 데이터베이스를 열지 못했습니다.\n"
         "관리자에게 쓰기 권한을 요청하세요. 파일은 그대로 두었습니다."_s,
         u"Permission denied"_s},
        {"a password the client library refuses",
         [&] {
             overwrite(file, pristine);
             AppSettings::setValue(AppSettings::DbPassword, u"quiet"_s + QChar(0) + u"lamp"_s);
         },
         u"설정 파일(zovek.conf)의 데이터베이스 비밀번호(또는 사용자 이름)를 읽을 수 없어 데이터베이스(%1)에 연결하지 못했습니다.\n"
         "관리자에게 설정을 확인해 달라고 하세요."_s,
         u"clumplet"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const QByteArray before = contents(file);
        QFile::remove(SupportLog::path());
        dialogs().clear();
        openMainWindow();
        TestSupport::processEvents();
        const QList<Dialogs::Box> boxes = dialogs().messages();
        ASSERT_EQ(boxes.size(), 1) << dialogs().texts().join(u"\n---\n"_s).toStdString();
        EXPECT_EQ(boxes[0].caption, u"오류"_s);
        EXPECT_EQ(boxes[0].text, c.box.arg(DM->connectionTarget())) << boxes[0].text.toStdString();
        EXPECT_FALSE(EngineFailure::carriesEngineWords(boxes[0].text));
        EXPECT_TRUE(contents(SupportLog::path()).contains(c.logged.toUtf8())) << contents(SupportLog::path()).constData();
        EXPECT_EQ(contents(file), before);
        // The start ends there: the window runs none of its later steps on the database.
        EXPECT_TRUE(m_window->startRefused());
        Screens::closeAll();
        m_window.reset();
        FbSession::injectFailure({});
        DM->disconnect();
        AppSettings::setValue(AppSettings::DbPassword, QString::fromLatin1(AppSettings::DbPassword.defaultValue));
    }
}

} // namespace
