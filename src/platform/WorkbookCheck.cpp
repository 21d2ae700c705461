#include "platform/WorkbookCheck.h"
#include "platform/XlsxPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Excel {

namespace {

thread_local QString t_words;

// Below this much free room a disk that just refused a workbook is taken as full: the library's
// temporary parts, many times the finished file, are freed again by the time the cause is asked.
constexpr qint64 NearlyFullBytes = 64LL * 1024 * 1024;

bool isXmlPart(const QString& part) {
    return part.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
           part.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive) ||
           part.endsWith(QLatin1String(".vml"), Qt::CaseInsensitive);
}

bool isWorksheet(const QString& part) {
    return part.startsWith(QLatin1String("xl/worksheets/")) && !part.contains(QLatin1String("/_rels/")) &&
           part.endsWith(QLatin1String(".xml"));
}

// What the reading of one XML part found: its root element, its last bytes, and for a worksheet
// the number of its last row element.
class PartScan {
public:
    PartScan(bool worksheet, int lastRow) : m_worksheet(worksheet), m_expected(lastRow) {}

    void add(const char* data, qint64 size) {
        if (m_head.size() < 4096) {
            m_head.append(data, size_t(std::min<qint64>(size, 4096 - qint64(m_head.size()))));
            if (m_root.empty())
                findRoot();
        }
        if (m_worksheet) {
            // A row element may begin in the bytes kept from the piece before.
            m_carry.append(data, size_t(size));
            scanRows();
        }
        const size_t keep = 64;
        if (size_t(size) >= keep)
            m_tail.assign(data + size - keep, keep);
        else {
            m_tail.append(data, size_t(size));
            if (m_tail.size() > keep)
                m_tail.erase(0, m_tail.size() - keep);
        }
    }

    // Empty when whole, else what is wrong.
    QString verdict(const QString& part) const {
        if (m_root.empty())
            return QStringLiteral("%1: no root element").arg(part);
        std::string_view tail(m_tail);
        while (!tail.empty() && std::strchr(" \t\r\n", tail.back()))
            tail.remove_suffix(1);
        const std::string close = "</" + m_root + ">";
        const bool selfClosed = m_selfClosed && tail.ends_with("/>");
        if (!selfClosed && !tail.ends_with(close))
            return QStringLiteral("%1: cut short (no closing %2)").arg(part, QString::fromStdString(close));
        if (m_worksheet && m_lastRow < m_expected)
            return QStringLiteral("%1: rows end at %2 of %3").arg(part).arg(m_lastRow).arg(m_expected);
        return {};
    }

private:
    void findRoot() {
        size_t at = 0;
        while ((at = m_head.find('<', at)) != std::string::npos) {
            if (at + 1 < m_head.size() && (m_head[at + 1] == '?' || m_head[at + 1] == '!')) {
                ++at;
                continue;
            }
            size_t end = at + 1;
            while (end < m_head.size() && !std::strchr(" \t\r\n/>", m_head[end]))
                ++end;
            if (end >= m_head.size())
                return; // the name runs on into the next piece
            m_root = m_head.substr(at + 1, end - at - 1);
            const size_t gt = m_head.find('>', end);
            m_selfClosed = gt != std::string::npos && gt > 0 && m_head[gt - 1] == '/';
            return;
        }
    }

    void scanRows() {
        std::string_view text(m_carry);
        size_t done = 0;
        for (;;) {
            const void* hit = memmem(text.data() + done, text.size() - done, "<row r=\"", 8);
            if (!hit)
                break;
            const size_t at = size_t(static_cast<const char*>(hit) - text.data());
            const size_t to = text.find('"', at + 8);
            if (to == std::string_view::npos) {
                done = at;
                m_carry.erase(0, done);
                return;
            }
            m_lastRow = std::strtol(std::string(text.substr(at + 8, to - at - 8)).c_str(), nullptr, 10);
            done = to;
        }
        // Keep only what could still begin a row element.
        const size_t keep = std::min<size_t>(text.size() - done, 16);
        m_carry.erase(0, m_carry.size() - keep);
    }

    const bool m_worksheet;
    const long m_expected;
    std::string m_head, m_root, m_tail, m_carry;
    bool m_selfClosed = false;
    long m_lastRow = 0;
};

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

} // namespace

QByteArray scratchDirFor(const QString& target) { return QFile::encodeName(folderOf(target)); }

bool checkPackage(const QString& path, int lastRow, QString* words) {
    XlsxPackage pkg;
    QString error;
    if (!pkg.open(path, false, &error)) {
        *words = QStringLiteral("the written package cannot be opened: ") + error;
        return false;
    }
    const QStringList parts = pkg.parts();
    if (!parts.contains(QLatin1String("[Content_Types].xml")) || !parts.contains(QLatin1String("xl/workbook.xml"))) {
        *words = QStringLiteral("the written package lacks its content types or workbook part");
        return false;
    }
    constexpr qint64 Unbounded = std::numeric_limits<qint64>::max() / 2; // our own file
    for (const QString& part : parts) {
        if (part.endsWith(u'/'))
            continue;
        const bool xml = isXmlPart(part);
        const bool rows = lastRow > 0 && isWorksheet(part);
        PartScan scan(rows, rows ? lastRow : 0);
        const bool read = pkg.readChunks(part, Unbounded, [&](const char* data, qint64 size) {
            if (xml)
                scan.add(data, size);
            return true;
        });
        if (!read) {
            *words = part + QStringLiteral(": ") + pkg.error();
            return false;
        }
        if (xml) {
            const QString wrong = scan.verdict(part);
            if (!wrong.isEmpty()) {
                *words = wrong;
                return false;
            }
        }
    }
    return true;
}

QString writeFailureText(const QString& path, int err) {
    const QString folder = QDir::toNativeSeparators(folderOf(path));
    const QFileInfo dir(folderOf(path));
    if (dir.exists() && !dir.isDir())
        return QStringLiteral("엑셀 파일을 저장할 폴더(%1) 자리에 같은 이름의 파일이 있어 저장하지 못했습니다.\n"
                              "그 파일을 옮기거나 지운 후 다시 실행하세요.")
            .arg(folder);
    const QByteArray name = QFile::encodeName(dir.absoluteFilePath());
    struct statvfs fs {};
    const bool known = ::statvfs(name.constData(), &fs) == 0;
    if (!dir.exists() || ::access(name.constData(), W_OK | X_OK) != 0 || (known && (fs.f_flag & ST_RDONLY)) ||
        err == EACCES || err == EPERM || err == EROFS)
        return QStringLiteral("엑셀 파일을 저장할 폴더(%1)에 쓸 수 없어 저장하지 못했습니다.\n"
                              "폴더가 있는지, 쓰기 권한이 있는지 확인하세요.")
            .arg(folder);
    const qint64 room = known ? qint64(fs.f_bavail) * qint64(fs.f_frsize) : -1;
    if (err == ENOSPC || err == EDQUOT || (room >= 0 && room < NearlyFullBytes) ||
        (known && fs.f_files > 0 && fs.f_favail == 0))
        return QStringLiteral("디스크 공간이 부족하여 엑셀 파일을 저장하지 못했습니다.\n저장할 폴더: %1\n"
                              "디스크의 공간을 확보한 후 다시 실행하세요.")
            .arg(folder);
    if (err == EFBIG)
        return QStringLiteral("파일 크기 제한을 넘어 엑셀 파일을 저장하지 못했습니다.\n저장할 폴더: %1").arg(folder);
    return QStringLiteral("엑셀 파일을 저장하지 못했습니다. 저장한 파일을 다시 읽어 보니 온전하지 않아 지웠습니다.\n"
                          "저장할 폴더: %1\n디스크의 상태를 확인하세요.")
        .arg(folder);
}

bool refuseWrite(const QString& path, int err, const QString& words, QString* error) {
    QFile::remove(path);
    t_words = words;
    if (err != 0)
        t_words += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(err)));
    if (error)
        *error = writeFailureText(path, err);
    return false;
}

QString takeWriteWords() { return std::exchange(t_words, QString()); }

} // namespace Excel
