#include "platform/WorkbookCheck.h"
#include "platform/SystemCause.h"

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
#include <expat.h>
#include <zip.h>
#include <sys/resource.h>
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

// One XML part read as a conforming XML reader reads it (the parser spreadsheet programs and
// script libraries read workbooks with): a character or reference XML 1.0 forbids, a tag left
// open, an unbound prefix or a part cut short refuses it. For a worksheet it finds the number of
// its last row as well. The part is parsed as it inflates; nothing of it is held.
class PartScan {
public:
    PartScan(bool worksheet, int lastRow) : m_parser(XML_ParserCreateNS(nullptr, '\x01')), m_expected(lastRow) {
        XML_SetUserData(m_parser, this);
        if (worksheet)
            XML_SetStartElementHandler(m_parser, &PartScan::started);
    }
    ~PartScan() { XML_ParserFree(m_parser); }
    PartScan(const PartScan&) = delete;
    PartScan& operator=(const PartScan&) = delete;

    void add(const char* data, size_t size) {
        if (m_failed.isEmpty() && XML_Parse(m_parser, data, int(size), XML_FALSE) != XML_STATUS_OK)
            refused();
    }

    // Empty when whole, else what is wrong.
    QString verdict(const QString& part) {
        if (m_failed.isEmpty() && XML_Parse(m_parser, nullptr, 0, XML_TRUE) != XML_STATUS_OK)
            refused();
        if (!m_failed.isEmpty())
            return part + QStringLiteral(": ") + m_failed;
        if (m_lastRow < m_expected)
            return QStringLiteral("%1: rows end at %2 of %3").arg(part).arg(m_lastRow).arg(m_expected);
        return {};
    }

private:
    void refused() {
        m_failed = QStringLiteral("not well-formed XML (%1) at line %2, column %3")
                       .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser))))
                       .arg(XML_GetCurrentLineNumber(m_parser))
                       .arg(XML_GetCurrentColumnNumber(m_parser));
    }
    // A row element, with or without the sheet's namespace before it: its number.
    static void XMLCALL started(void* self, const XML_Char* name, const XML_Char** attributes) {
        const size_t length = std::strlen(name);
        if (!(length >= 4 && std::strcmp(name + length - 4, "\x01row") == 0) && std::strcmp(name, "row") != 0)
            return;
        for (const XML_Char** a = attributes; a[0]; a += 2)
            if (std::strcmp(a[0], "r") == 0) {
                auto* scan = static_cast<PartScan*>(self);
                scan->m_lastRow = std::max(scan->m_lastRow, std::strtol(a[1], nullptr, 10));
            }
    }

    XML_Parser m_parser;
    const long m_expected;
    long m_lastRow = 0;
    QString m_failed;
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
        PartScan scan(xml && isWorksheet(part), rows ? lastRow : 0);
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
    const auto withAdvice = [err](QString text) {
        if (const QString advice = SystemCause::advice(err); !advice.isEmpty())
            text += u'\n' + advice;
        return text;
    };
    // The error number names the cause wherever it is known: the folder's state is looked at only
    // where it is not, or where it says more (a folder that is not there). A part the library cut
    // short without a word (its own error number lost) under a file-size limit was cut by it.
    struct rlimit fileSize {};
    if (err == 0 && ::getrlimit(RLIMIT_FSIZE, &fileSize) == 0 && fileSize.rlim_cur != RLIM_INFINITY)
        err = EFBIG;
    if (err == EFBIG)
        return withAdvice(QStringLiteral("파일 크기 제한을 넘어 엑셀 파일을 저장하지 못했습니다.\n저장할 폴더: %1").arg(folder));
    if (err == ENOSPC || err == EDQUOT)
        return QStringLiteral("디스크 공간이 부족하여 엑셀 파일을 저장하지 못했습니다.\n저장할 폴더: %1\n"
                              "디스크의 공간을 확보한 후 다시 실행하세요.")
            .arg(folder);
    const QByteArray name = QFile::encodeName(dir.absoluteFilePath());
    struct statvfs fs {};
    const bool known = ::statvfs(name.constData(), &fs) == 0;
    if (!dir.exists() || ::access(name.constData(), W_OK | X_OK) != 0 || (known && (fs.f_flag & ST_RDONLY)) ||
        err == EACCES || err == EPERM || err == EROFS)
        return QStringLiteral("엑셀 파일을 저장할 폴더(%1)에 쓸 수 없어 저장하지 못했습니다.\n"
                              "폴더가 있는지, 쓰기 권한이 있는지 확인하세요.")
            .arg(folder);
    if (err != 0)
        return withAdvice(QStringLiteral("엑셀 파일을 저장하지 못했습니다: %1.\n저장할 폴더: %2")
                              .arg(SystemCause::text(err), folder));
    const qint64 room = known ? qint64(fs.f_bavail) * qint64(fs.f_frsize) : -1;
    if ((room >= 0 && room < NearlyFullBytes) || (known && fs.f_files > 0 && fs.f_favail == 0))
        return QStringLiteral("디스크 공간이 부족하여 엑셀 파일을 저장하지 못했습니다.\n저장할 폴더: %1\n"
                              "디스크의 공간을 확보한 후 다시 실행하세요.")
            .arg(folder);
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

void keepWriteWords(const QString& words) { t_words = words; }

} // namespace Excel
