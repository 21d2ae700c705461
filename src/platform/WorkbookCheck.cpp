#include "platform/WorkbookCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <zip.h>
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
// the number of its last row element (found from each piece's end backwards, so a long sheet
// costs little more than its inflation).
class PartScan {
public:
    PartScan(bool worksheet, int lastRow) : m_worksheet(worksheet), m_expected(lastRow) {}

    void add(const char* data, size_t size) {
        if (m_head.size() < 4096) {
            m_head.append(data, std::min(size, 4096 - m_head.size()));
            if (m_root.empty())
                findRoot();
        }
        if (m_worksheet)
            findLastRow(data, size);
        constexpr size_t keep = 64;
        if (size >= keep) {
            m_tail.assign(data + size - keep, keep);
        } else {
            m_tail.append(data, size);
            if (m_tail.size() > keep)
                m_tail.erase(0, m_tail.size() - keep);
        }
    }

    // Empty when whole, else what is wrong.
    QString verdict(const QString& part) {
        if (m_root.empty())
            return QStringLiteral("%1: no root element").arg(part);
        std::string_view tail(m_tail);
        while (!tail.empty() && std::strchr(" \t\r\n", tail.back()))
            tail.remove_suffix(1);
        const std::string close = "</" + m_root + ">";
        const bool selfClosed = m_selfClosed && tail.ends_with("/>");
        if (!selfClosed && !tail.ends_with(close))
            return QStringLiteral("%1: cut short (no closing %2)").arg(part, QString::fromStdString(close));
        if (m_worksheet) {
            finishRow();
            if (m_lastRow < m_expected)
                return QStringLiteral("%1: rows end at %2 of %3").arg(part).arg(m_lastRow).arg(m_expected);
        }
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

    // The last row element's opening of the part so far is in `m_row` (from "<row r=\"" on,
    // at most a few bytes past its number): a later piece's own replaces it, or completes it.
    void findLastRow(const char* data, size_t size) {
        static constexpr std::string_view Open = "<row r=\"";
        // An opening split between the previous piece and this one.
        std::string seam = m_edge + std::string(data, std::min<size_t>(size, 32));
        std::string_view piece(data, size);
        const size_t at = piece.rfind(Open);
        if (at != std::string_view::npos) {
            m_row.assign(piece.substr(at, std::min<size_t>(size - at, 32)));
        } else if (const size_t s = seam.rfind(Open); s != std::string::npos && s < m_edge.size()) {
            m_row = seam.substr(s, 32);
        } else if (!m_row.empty() && m_row.size() < 32) {
            m_row.append(data, std::min(size, 32 - m_row.size()));
        }
        m_edge.assign(piece.substr(size > 16 ? size - 16 : 0));
    }
    void finishRow() {
        if (m_row.size() > 8)
            m_lastRow = std::strtol(m_row.c_str() + 8, nullptr, 10);
    }

    const bool m_worksheet;
    const long m_expected;
    std::string m_head, m_root, m_tail, m_row, m_edge;
    bool m_selfClosed = false;
    long m_lastRow = 0;
};

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

} // namespace

QByteArray scratchDirFor(const QString& target) { return QFile::encodeName(folderOf(target)); }

bool checkPackage(const QString& path, int lastRow, QString* words) {
    const QByteArray name = QFile::encodeName(path);
    int code = 0;
    zip_t* z = zip_open(name.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *words = QStringLiteral("the written package cannot be opened: ") + QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    const auto refuse = [&](const QString& why) {
        *words = why;
        zip_discard(z);
        return false;
    };
    if (zip_name_locate(z, "[Content_Types].xml", 0) < 0 || zip_name_locate(z, "xl/workbook.xml", 0) < 0)
        return refuse(QStringLiteral("the written package lacks its content types or workbook part"));
    // Every part inflated to its end, which checks its size and checksum.
    std::vector<char> buffer(256 * 1024);
    const zip_int64_t entries = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const QString part = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        if (part.endsWith(u'/'))
            continue;
        const bool xml = isXmlPart(part);
        const bool rows = lastRow > 0 && isWorksheet(part);
        PartScan scan(rows, rows ? lastRow : 0);
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f)
            return refuse(part + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z)));
        zip_int64_t got = 0;
        while ((got = zip_fread(f, buffer.data(), buffer.size())) > 0)
            if (xml)
                scan.add(buffer.data(), size_t(got));
        const QString failed = got < 0 ? QString::fromUtf8(zip_file_strerror(f)) : QString();
        zip_fclose(f);
        if (got < 0)
            return refuse(part + QStringLiteral(": ") + failed);
        if (xml)
            if (const QString wrong = scan.verdict(part); !wrong.isEmpty())
                return refuse(wrong);
    }
    zip_discard(z);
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
