// A backup over the backup of another database sets the old one aside under a dated name; a site
// that changes its database now and then keeps only the newest few of those, is told in the
// backup's box which one went, and a disk too full for the next backup names what they take.
#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "platform/Localisation.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "shell/DatabaseBackup.h"
#include "support/DatabaseStates.h"
#include "support/SmallDisk.h"
#include "support/ZovekFixture.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

class SetAsideBackups : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        Shell::install(std::make_unique<Shell::DesktopShell>()); // the engine's own check runs
    }
    // The database in use becomes another one: the same tables, a creation stamp of its own.
    void changeDatabase(quint32 seed) {
        ASSERT_TRUE(DM->disconnect());
        const QString db = Paths::databaseFile();
        ASSERT_TRUE(QFile::remove(db));
        ASSERT_TRUE(QFile::copy(pristineDatabase(), db));
        ASSERT_TRUE(restamp(db, seed));
        QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

TEST_F(SetAsideBackups, SixChangesOfDatabaseKeepTheNewestFewAndTellWhichWent) {
    const QString bak = DatabaseBackup::backupFile();
    constexpr int kKept = DatabaseCopies::KeptDatedCopies;
    // A backup disk with room for the backup, the copies kept beside it and the copy being written,
    // and not one more: without the bound the fifth change would find it full.
    const qint64 copy = QFileInfo(Paths::databaseFile()).size();
    const qint64 room = (kKept + 2) * copy + (qint64(5) << 19);
    std::optional<SmallDisk> disk;
    disk.emplace(Paths::backupDir(), (QByteArray::number(room / 1024) + 'k').constData());
    if (!disk->available())
        disk.reset(); // not a root user: the bound is still seen, the full disk not
    ASSERT_LT(room, (kKept + 3) * copy + (qint64(1) << 20));

    ASSERT_TRUE(DatabaseBackup::backup()) << dialogs().texts().join(u'|').toStdString();
    QStringList everSetAside;
    for (quint32 change = 1; change <= 6; ++change) {
        SCOPED_TRACE(change);
        changeDatabase(change);
        const QStringList going = DatabaseCopies::dated(bak).mid(kKept - 1);
        dialogs().clear();
        ASSERT_TRUE(DatabaseBackup::backup()) << dialogs().texts().join(u'|').toStdString();
        const QList<Dialogs::Box> boxes = dialogs().messages();
        ASSERT_EQ(boxes.size(), going.isEmpty() ? 1 : 2) << dialogs().texts().join(u'|').toStdString();
        const QString asked = boxes[0].text;
        EXPECT_TRUE(asked.startsWith(
            u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스의 백업입니다:\n"_s + bak))
            << asked.toStdString();
        const QStringList dated = DatabaseCopies::dated(bak);
        ASSERT_EQ(dated.size(), std::min<int>(int(change), kKept)) << dated.join(u", "_s).toStdString();
        // The one set aside now is the newest, named in the question.
        EXPECT_TRUE(asked.contains(dated[0])) << asked.toStdString();
        EXPECT_FALSE(everSetAside.contains(dated[0]));
        everSetAside.prepend(dated[0]);
        EXPECT_EQ(dated, everSetAside.mid(0, kKept));
        if (going.isEmpty()) {
            EXPECT_FALSE(asked.contains(u"지웁니다"_s)) << asked.toStdString();
            continue;
        }
        // The question says which will go, and the box after the backup which went.
        EXPECT_TRUE(
            asked.contains(u"다른 데이터베이스의 백업은 최근 %1개까지 보관합니다. 백업을 마치면 가장 오래된 "
                           u"다음 파일을 지웁니다:\n"_s.arg(kKept) +
                           going.join(u'\n')))
            << asked.toStdString();
        EXPECT_EQ(boxes[1].caption, u"데이터백업"_s);
        EXPECT_EQ(boxes[1].text,
                  u"데이터베이스를 백업하였습니다:\n"_s + bak +
                      u"\n\n다른 데이터베이스의 백업은 최근 %1개까지 보관하므로 가장 오래된 다음 파일을 "
                      u"지웠습니다:\n"_s.arg(kKept) +
                      going.join(u'\n'));
        for (const QString& f : going)
            EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    }

    if (!disk)
        return;
    // The next backup finds no room: the box names the copies kept and what they take.
    ASSERT_TRUE(disk->fill());
    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(dialogs().messages().size(), 1);
    const QString box = dialogs().messages()[0].text;
    const QStringList dated = DatabaseCopies::dated(bak);
    qint64 taken = 0;
    for (const QString& f : dated)
        taken += QFileInfo(f).size();
    EXPECT_TRUE(box.contains(u"디스크 공간이 부족합니다 ("_s + Paths::backupDir() +
                             u")\n디스크의 공간을 확보한 후 다시 실행하세요."_s))
        << box.toStdString();
    EXPECT_TRUE(box.contains(
        u"백업 폴더에 보관된 다른 데이터베이스의 백업 %1개가 모두 %2를 차지합니다:\n"_s.arg(kKept).arg(
            Localisation::sizeText(taken)) +
        dated.join(u'\n')))
        << box.toStdString();
}

} // namespace
