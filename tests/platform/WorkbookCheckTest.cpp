// A workbook written here is trusted once it has been read back: a cut or emptied part, rows that
// stop short, a full disk or a folder that cannot be written leave no file and a Korean cause.
#include "platform/Excel.h"
#include "platform/ExcelRows.h"
#include "platform/WorkbookCheck.h"
#include "platform/XlsxPackage.h"
#include "support/SmallDisk.h"
#include "support/XlsxParts.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Files may grow to `bytes` at most while it lives (SIGXFSZ ignored, so a write past the limit
// fails instead of ending the program): any user may lower the limit of the own process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
    bool m_set = false;
};

// A sheet of `rows` rows under a title row, alike enough that the packed file stays small while
// the sheet's own part (kept whole in a temporary file until the close) is large.
bool writeStream(const QString& path, int rows, QString* error) {
    Excel::Sheet head(u"Sheet1"_s);
    head.set(1, 1, u"제목"_s);
    Excel::Style framed;
    framed.left = framed.right = Excel::Border::Thin;
    const Excel::StyleId id = head.addStyle(framed);
    Excel::SheetStream out(path, head);
    for (int r = 2; r <= rows + 1; ++r) {
        out.setText(r, 1, u"같은 내용의 행"_s, id);
        out.set(r, 2, 1500.5, id);
    }
    return out.close(error);
}

bool writeRows(const QString& path, int rows, QString* error) {
    Excel::RowWriter out(path, u"Sheet1"_s);
    out.addRow({u"제목"_s});
    for (int r = 2; r <= rows + 1; ++r)
        out.addRow({u"같은 내용의 행"_s, 1500.5});
    return out.close(error);
}

bool writeBook(const QString& path, int rows, QString* error) {
    Excel::Workbook book;
    Excel::Sheet& sh = book.addSheet(u"Sheet1"_s);
    sh.set(1, 1, u"제목"_s);
    for (int r = 2; r <= rows + 1; ++r) {
        sh.set(r, 1, u"같은 내용의 행"_s);
        sh.set(r, 2, 1500.5);
    }
    return book.save(path, error);
}

// The worksheet part of a sheet of `rows` rows streamed to `path`; empty when it was not written.
QByteArray streamedSheet(const QString& path, int rows) {
    return writeStream(path, rows, nullptr) ? XlsxParts::partOf(path, u"xl/worksheets/sheet1.xml"_s) : QByteArray();
}

// A copy of `good` at `path` with one part's bytes changed; false when it could not be made.
bool changedCopy(const QString& good, const QString& path, const QString& part, const QByteArray& bytes) {
    QFile::remove(path);
    if (!QFile::copy(good, path))
        return false;
    XlsxPackage pkg;
    if (!pkg.open(path, true))
        return false;
    pkg.write(part, bytes);
    return pkg.commit();
}

// Where a part is stored in a package: its directory entry, its local header and its packed data.
struct StoredPart {
    qsizetype central = -1, local = -1, data = -1, packed = 0;
    bool descriptor = false; // its checksum and sizes follow the data as well
};

quint32 le(const QByteArray& b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

void setLe(QByteArray& b, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i, v >>= 8)
        b[at + i] = char(v & 0xff);
}

StoredPart storedPart(const QByteArray& zip, const QByteArray& name) {
    StoredPart p;
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (zip.mid(at + 46, le(zip, at + 28, 2)) != name)
            continue;
        p.central = at;
        p.local = le(zip, at + 42, 4);
        p.packed = le(zip, at + 20, 4);
        p.data = p.local + 30 + le(zip, p.local + 26, 2) + le(zip, p.local + 28, 2);
        p.descriptor = le(zip, p.local + 6, 2) & 0x8;
        break;
    }
    return p;
}

} // namespace

class WorkbookCheckTest : public NoDatabaseFixture {};

// The library reports success although the sheet's temporary part was cut at the file-size limit
// (the packed file itself stays under it): the workbook is refused and removed, and the box names
// the limit, with room enough on the disk.
TEST_F(WorkbookCheckTest, AWorkbookCutShortIsRefusedAndRemoved) {
    const struct {
        const char* what;
        bool (*write)(const QString&, int, QString*);
    } writers[] = {{"streamed row by row", writeStream}, {"copied row by row", writeRows}, {"kept in memory", writeBook}};
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        const QString path = QDir(programDir()).filePath(u"cut.xlsx"_s);
        QString error;
        bool written = true;
        {
            const FileSizeLimit limit(96 * 1024);
            ASSERT_TRUE(limit.set());
            written = w.write(path, 6000, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(error.startsWith(u"파일 크기 제한을 넘어 엑셀 파일을 저장하지 못했습니다"_s)) << error.toStdString();
        EXPECT_FALSE(Excel::takeWriteWords().isEmpty());

        // Without the limit the same workbook is written and passes its own check.
        ASSERT_TRUE(w.write(path, 6000, &error)) << error.toStdString();
        QString words;
        EXPECT_TRUE(Excel::checkPackage(path, w.write == writeRows ? 0 : 6001, &words)) << words.toStdString();
    }
}

// A package whose parts were damaged after the writing fails the check with the part named.
TEST_F(WorkbookCheckTest, DamagedPartsAreFound) {
    const QString good = QDir(programDir()).filePath(u"good.xlsx"_s);
    const QByteArray sheet = streamedSheet(good, 200);
    const QString sheetPart = u"xl/worksheets/sheet1.xml"_s;
    ASSERT_TRUE(sheet.endsWith("</worksheet>"));
    const qsizetype lastRow = sheet.lastIndexOf("<row ");
    const qsizetype rowsEnd = sheet.indexOf("</sheetData>");
    const struct {
        const char* what;
        QString part;
        QByteArray bytes;
    } cases[] = {
        {"the sheet cut short", sheetPart, sheet.left(sheet.size() / 2)},
        {"an empty sheet part", sheetPart, QByteArray()},
        {"the last row gone", sheetPart, sheet.left(lastRow) + sheet.mid(rowsEnd)},
        {"the styles cut short", u"xl/styles.xml"_s, QByteArray("<?xml version=\"1.0\"?><styleSheet><fonts>")},
        // What a conforming XML reader refuses, whole as the part otherwise is.
        {"a character reference XML forbids", sheetPart,
         sheet.left(lastRow) + "<row r=\"201\"><c r=\"A201\" t=\"inlineStr\"><is><t>a&#11;b</t></is></c></row>" +
             sheet.mid(rowsEnd)},
        {"a control character as it stands", sheetPart,
         sheet.left(lastRow) + "<row r=\"201\"><c r=\"A201\" t=\"inlineStr\"><is><t>a\x01b</t></is></c></row>" +
             sheet.mid(rowsEnd)},
        {"a tag left open", sheetPart, sheet.left(rowsEnd) + "<row r=\"202\">" + sheet.mid(rowsEnd)},
        {"a prefix bound nowhere", u"xl/workbook.xml"_s,
         QByteArray("<workbook><x:sheets/></workbook>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(programDir()).filePath(u"damaged.xlsx"_s);
        ASSERT_TRUE(changedCopy(good, path, c.part, c.bytes));
        QString words;
        EXPECT_FALSE(Excel::checkPackage(path, 201, &words));
        EXPECT_TRUE(words.startsWith(c.part)) << words.toStdString();
    }
    QString words;
    EXPECT_TRUE(Excel::checkPackage(good, 201, &words)) << words.toStdString();
}

// The packed bytes of a part are checked as they inflate: a changed byte, a stream whose end was
// lost, or a checksum or size in the package's records that is not the part's refuses the package
// with the part named.
TEST_F(WorkbookCheckTest, DamagedStoredBytesAreFound) {
    const QString good = QDir(programDir()).filePath(u"good.xlsx"_s);
    ASSERT_TRUE(writeStream(good, 2000, nullptr));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray zip = in.readAll();
    in.close();
    const QString sheetPart = u"xl/worksheets/sheet1.xml"_s;
    const StoredPart p = storedPart(zip, sheetPart.toUtf8());
    ASSERT_GT(p.data, 0);
    ASSERT_GT(p.packed, 64);
    ASSERT_EQ(le(zip, p.local + 8, 2), 8u); // deflated
    // The checksum or the size, at each place the package records it.
    const auto recorded = [&](int central, int local, int afterData, quint32 change) {
        return [=](QByteArray& b) {
            setLe(b, p.central + central, le(b, p.central + central, 4) + change);
            if (!p.descriptor || le(b, p.local + local, 4) != 0)
                setLe(b, p.local + local, le(b, p.local + local, 4) + change);
            if (p.descriptor) {
                const qsizetype d = p.data + p.packed + (le(b, p.data + p.packed, 4) == 0x08074b50 ? 4 : 0);
                setLe(b, d + afterData, le(b, d + afterData, 4) + change);
            }
        };
    };
    const struct {
        const char* what;
        std::function<void(QByteArray&)> change;
    } cases[] = {
        {"a packed byte in the middle changed",
         [&](QByteArray& b) { b[p.data + p.packed / 2] = char(b[p.data + p.packed / 2] ^ 0x5a); }},
        {"the stream's end lost in its last byte",
         [&](QByteArray& b) { b[p.data + p.packed - 1] = char(b[p.data + p.packed - 1] ^ 0x01); }},
        {"a checksum that is not the part's", recorded(16, 14, 0, 0x1)},
        {"a size larger than the part", recorded(24, 22, 8, 1)},
        {"a size smaller than the part", recorded(24, 22, 8, 0xffffffffu)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = zip;
        c.change(bytes);
        const QString path = QDir(programDir()).filePath(u"damaged.xlsx"_s);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();
        QString words;
        EXPECT_FALSE(Excel::checkPackage(path, 2001, &words));
        EXPECT_TRUE(words.startsWith(sheetPart) ||
                    words.startsWith(u"the written package cannot be opened"_s))
            << words.toStdString();
    }
    QString words;
    EXPECT_TRUE(Excel::checkPackage(good, 2001, &words)) << words.toStdString();
}

// A package's worksheets read while it is written are judged as read only where the package, once
// written, records those very bytes: a sheet changed after its writing is read again.
TEST_F(WorkbookCheckTest, SheetsReadWhileWrittenAreTakenOnlyAsStored) {
    constexpr int Rows = 6000;
    const QString goodPath = QDir(programDir()).filePath(u"good.xlsx"_s);
    const QByteArray sheet = streamedSheet(goodPath, Rows);
    const QString sheetPart = u"xl/worksheets/sheet1.xml"_s;
    const qsizetype middle = sheet.indexOf("<row r=\"" + QByteArray::number(Rows / 2) + "\"");
    ASSERT_GT(middle, 0);
    const QString badPath = QDir(programDir()).filePath(u"bad.xlsx"_s);
    ASSERT_TRUE(changedCopy(goodPath, badPath, sheetPart,
                            sheet.left(middle) + "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a\x01b</t></is></c></row>" +
                                sheet.mid(middle)));
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray good = bytesOf(goodPath), bad = bytesOf(badPath);
    ASSERT_FALSE(good.isEmpty());
    ASSERT_FALSE(bad.isEmpty());
    // Written as a library writes, `piece` bytes at a time into the file made empty.
    const auto writeInto = [](const QString& path, const QByteArray& bytes, qsizetype piece) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        bool whole = fd >= 0;
        for (qsizetype at = 0; whole && at < bytes.size(); at += piece) {
            const qsizetype n = std::min<qsizetype>(piece, bytes.size() - at);
            whole = ::write(fd, bytes.constData() + at, size_t(n)) == n;
        }
        return fd >= 0 && ::close(fd) == 0 && whole;
    };
    const struct {
        const char* what;
        QByteArray written, after; // `after` (when not empty) replaces the file once it is written
        qsizetype piece;
        int aheadRow; // the last row the reading ahead expects
        bool whole;
    } cases[] = {
        {"a whole package", good, {}, 4096, Rows + 1, true},
        // The reader's reads then end anywhere, at the end of a part's stream too.
        {"a whole package written a few bytes at a time", good, {}, 7, Rows + 1, true},
        {"a wrong row far down", bad, {}, 4096, Rows + 1, false},
        // What was read ahead is what is judged: there, rows that were to reach further.
        {"rows read ahead that stop short", good, {}, 4096, Rows + 100, false},
        {"changed after its writing to a whole one", bad, good, 4096, Rows + 1, true},
        {"changed after its writing to a wrong one", good, bad, 4096, Rows + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(programDir()).filePath(u"ahead.xlsx"_s);
        Excel::SheetsAhead ahead(path, c.aheadRow);
        ASSERT_TRUE(writeInto(path, c.written, c.piece));
        ahead.written();
        EXPECT_NE(ahead.sheet(sheetPart), nullptr);
        if (!c.after.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(c.after), c.after.size());
        }
        QString words;
        EXPECT_EQ(Excel::checkPackage(path, Rows + 1, &words, &ahead), c.whole) << words.toStdString();
        if (!c.whole) {
            EXPECT_TRUE(words.startsWith(sheetPart)) << words.toStdString();
        }
    }
}

// A long sheet's rows are read in pieces beside each other: what is wrong in a row far down, or
// across the place where two pieces meet, is found as in a sheet read in one, and what is right
// there (a prefix bound at the sheet's top) passes.
TEST_F(WorkbookCheckTest, ALongSheetIsReadInPiecesAsStrictlyAsInOne) {
    constexpr int Rows = 30000;
    const QString good = QDir(programDir()).filePath(u"long.xlsx"_s);
    const QByteArray sheet = streamedSheet(good, Rows);
    const QString sheetPart = u"xl/worksheets/sheet1.xml"_s;
    ASSERT_GT(sheet.size(), 3 * 1024 * 1024);
    ASSERT_TRUE(sheet.contains("xmlns:r=\""));
    // Rows far apart down the sheet, each the place of its row's tag.
    const auto rowAt = [&](int r) { return sheet.indexOf("<row r=\"" + QByteArray::number(r) + "\""); };
    const qsizetype middle = rowAt(Rows / 2), later = rowAt(Rows / 2 + 9000), end = sheet.indexOf("</sheetData>");
    ASSERT_GT(middle, 0);
    ASSERT_GT(later, middle);
    const QByteArray rowEnd = "</row>";
    const auto longRow = [](const QByteArray& tail) {
        return "<row r=\"1\"><c r=\"D1\" t=\"inlineStr\"><is><t>" + QByteArray(300 * 1024, 'x') + tail +
               "</t></is></c></row>";
    };
    const qsizetype middleEnd = sheet.indexOf(rowEnd, middle);
    const struct {
        const char* what;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"as written", sheet, true},
        {"a prefix bound at the top used far down", sheet.left(middle) + "<row r=\"1\" r:id=\"x\"/>" + sheet.mid(middle),
         true},
        {"a control character far down", sheet.left(middleEnd) + "<c r=\"C1\" t=\"inlineStr\"><is><t>a\x01b</t></is></c>" +
                                            sheet.mid(middleEnd),
         false},
        // A row longer than a piece: the piece holding it ends only at the row after it.
        {"a row longer than a piece far down", sheet.left(middle) + longRow("") + sheet.mid(middle), true},
        {"a control character at the end of a long row far down",
         sheet.left(middle) + longRow("a\x01b") + sheet.mid(middle), false},
        {"a row left open far down", sheet.left(middleEnd) + sheet.mid(middleEnd + rowEnd.size()), false},
        {"a prefix bound nowhere far down", sheet.left(middle) + "<x:row r=\"1\"/>" + sheet.mid(middle), false},
        // Many rows inside a comment that holds what a comment may not: the rows' tags in it are
        // no place to cut at.
        {"a comment across thousands of rows", sheet.left(middle) + "<!-- -- " + sheet.mid(middle, later - middle) +
                                                  " -->" + sheet.mid(later),
         false},
        {"the rows ending in a tag left open", sheet.left(end) + "<row r=\"30002\">" + sheet.mid(end), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(programDir()).filePath(u"changed.xlsx"_s);
        ASSERT_TRUE(changedCopy(good, path, sheetPart, c.bytes));
        QString words;
        EXPECT_EQ(Excel::checkPackage(path, Rows + 1, &words), c.whole) << words.toStdString();
        if (!c.whole) {
            EXPECT_TRUE(words.startsWith(sheetPart)) << words.toStdString();
        }
        // Found by the reader of the piece that holds it, not by one reading the sheet in one.
        if (c.bytes.contains("a\x01b")) {
            EXPECT_TRUE(words.contains(u"of the rows from byte"_s)) << words.toStdString();
        }
    }
}

// A template filled into a folder on a full disk, or where a file holds the folder's name: no
// copy under the target's name, filled or not, and the cause in Korean.
TEST_F(WorkbookCheckTest, ATemplateFillThatCannotBeWrittenLeavesNoCopy) {
    const QString tpl = QDir(programDir()).filePath(u"form.xlsx"_s);
    Excel::Workbook form;
    form.addSheet(u"양식"_s).set(1, 1, u"양식"_s);
    ASSERT_TRUE(form.save(tpl));
    Excel::TemplateFill fill;
    fill.cells << Excel::TemplateCell{2, 1, u"내용"_s, false, {}};

    const QString folder = QDir(programDir()).filePath(u"out"_s);
    {
        SmallDisk disk(folder);
        if (disk.available()) {
            ASSERT_TRUE(disk.fill());
            QString error;
            EXPECT_FALSE(Excel::fillTemplate(tpl, folder + u"/filled.xlsx"_s, fill, &error));
            EXPECT_EQ(disk.files(), QStringList());
            EXPECT_TRUE(error.startsWith(u"디스크 공간이 부족하여"_s)) << error.toStdString();
        }
    }
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(Excel::fillTemplate(tpl, folder + u"/filled.xlsx"_s, fill, &error));
    EXPECT_TRUE(error.contains(u"같은 이름의 파일이 있어"_s)) << error.toStdString();
}

namespace {

// Files of this process open in `folder` (also ones removed while open).
int openFilesIn(const QString& folder) {
    int n = 0;
    for (const QFileInfo& fd : QDir(u"/proc/self/fd"_s).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().startsWith(folder + u'/'))
            ++n;
    return n;
}

} // namespace

// A workbook refused on a full disk gives the disk's room back with the refusal: the library's
// temporary file of the sheet's rows, removed while open, is closed too, so a small workbook that
// fits the disk is written right after.
TEST_F(WorkbookCheckTest, ARefusedWorkbookGivesItsDiskSpaceBack) {
    const QString folder = QDir(programDir()).filePath(u"small"_s);
    const struct {
        const char* what;
        bool (*write)(const QString&, int, QString*);
    } writers[] = {{"streamed row by row", writeStream}, {"copied row by row", writeRows}};
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        const SmallDisk disk(folder, "320k");
        if (!disk.available())
            GTEST_SKIP() << "this user may not mount a small disk";
        QString error;
        EXPECT_FALSE(w.write(folder + u"/big.xlsx"_s, 30000, &error));
        EXPECT_TRUE(error.startsWith(u"디스크 공간이 부족하여 엑셀 파일을 저장하지 못했습니다"_s)) << error.toStdString();
        EXPECT_EQ(disk.files(), QStringList());
        EXPECT_EQ(openFilesIn(folder), 0);
        EXPECT_TRUE(w.write(folder + u"/small.xlsx"_s, 179, &error)) << error.toStdString();
        EXPECT_EQ(disk.files(), QStringList{u"small.xlsx"_s});
    }
}
