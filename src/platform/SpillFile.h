#pragma once
#include <QString>
#include <QtGlobal>

#include <cstddef>

// A private scratch file for data a program has read and must be able to read again but need not
// keep in memory. It is made in the temp folder readable and writable by its owner only and is
// unlinked right after it is opened, so it goes when it is closed or the program ends, killed or
// not, and no other program can open it by name. Writes go on at its end; reads take any part back.
class SpillFile {
public:
    // `folder` empty: the system's temp folder.
    explicit SpillFile(const QString& folder = {});
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // Appends the bytes and says where they begin; -1 when they could not all be written (a full
    // or unwritable folder). The file's end then stays where it was, so what it held is still whole.
    qint64 append(const void* data, std::size_t size);
    // Reads `size` bytes written at `at`; false when they could not all be read.
    bool read(qint64 at, void* data, std::size_t size) const;
    qint64 size() const { return m_end; }

private:
    bool open();

    QString m_folder;
    int m_fd = -1;
    bool m_failed = false; // the file could not be made: no second try for each write
    qint64 m_end = 0;
};
