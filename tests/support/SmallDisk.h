#pragma once
// A small file system of its own at a folder, for writes that must meet a full disk: a tmpfs
// mounted there (only a root user may mount one; available() says whether it is there), filled to
// its last byte by fill(), taken away again with the object.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, const char* size = "256k") : m_folder(folder) {
        QDir().mkpath(folder);
        const QByteArray path = QFile::encodeName(folder);
        const QByteArray options = QByteArray("size=") + size;
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                                                options.constData()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted) {
            const QByteArray path = QFile::encodeName(m_folder);
            ::umount2(path.constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return m_mounted; }

    // Makes the disk refuse every write from now on, as a disk mounted read-only does.
    bool makeReadOnly() const {
        const QByteArray path = QFile::encodeName(m_folder);
        return m_mounted && ::mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Fills the disk with one file until a write meets ENOSPC; true when the disk is full.
    bool fill() const {
        const QByteArray path = QFile::encodeName(m_folder + QStringLiteral("/.filler"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        static const char block[4096] = {};
        int err = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block, sizeof block);
            if (n < 0) {
                err = errno;
                break;
            }
            if (n < ssize_t(sizeof block)) {
                // A short write: the next one tells why.
                continue;
            }
        }
        ::close(fd);
        return err == ENOSPC;
    }

    // The files the disk holds besides the filler.
    QStringList files() const {
        QStringList all = QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        all.removeAll(QStringLiteral(".filler"));
        return all;
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

// A folder that refuses writes for the object's life: on a full small disk of its own (`fullDisk`;
// skipped() when this user may not mount one), or with a file holding its name.
class UnwritableFolder {
public:
    UnwritableFolder(const QString& folder, bool fullDisk) {
        if (fullDisk) {
            m_disk = std::make_unique<SmallDisk>(folder);
            m_ready = m_disk->available() && m_disk->fill();
            return;
        }
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        m_ready = blocker.open(QIODevice::WriteOnly);
    }
    bool skipped() const { return m_disk && !m_disk->available(); }
    bool ready() const { return m_ready; }
    // The full disk's files besides its filler; none for a file in the folder's place.
    QStringList files() const { return m_disk ? m_disk->files() : QStringList(); }

private:
    std::unique_ptr<SmallDisk> m_disk;
    bool m_ready = false;
};

// Runs `check(fullDisk, blocked)` with `folder` refusing writes each way: on a full small disk
// (only where this user may mount one) and with a file holding its name.
template <class Check> void ForEachUnwritableFolder(const QString& folder, Check check) {
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "a file for the folder");
        const UnwritableFolder blocked(folder, fullDisk);
        if (blocked.skipped())
            continue; // not a root user: the file case still runs
        ASSERT_TRUE(blocked.ready());
        check(fullDisk, blocked);
    }
}
