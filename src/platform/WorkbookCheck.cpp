#include "platform/WorkbookCheck.h"
#include "platform/HandOff.h"
#include "platform/SystemCause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#include <expat.h>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zip.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// Where the rows of a long worksheet may be read in pieces: the first row's tag found by the
// reader itself, so that its place is markup and not text, with what is bound around it.
struct FirstRow {
    bool wanted = true;
    bool utf8 = true;      // no other encoding is declared
    bool doctype = false;  // a document type is declared (entities of its own)
    int declsSinceTag = 0; // namespaces declared by the tag being read
    bool ownDecls = false; // the first row's tag declares namespaces itself
    long long at = -1;     // the byte where the first row's tag begins, once found
    // The namespaces in scope, in the order they were bound (a prefix bound again later wins);
    // an empty prefix is the default namespace.
    std::vector<std::pair<std::string, std::string>> bound;
};

// One XML part read as a conforming XML reader reads it (the parser spreadsheet programs and
// script libraries read workbooks with): a character or reference XML 1.0 forbids, a tag left
// open, an unbound prefix or a part cut short refuses it. For a worksheet it finds the number of
// its last row as well. The part is parsed as it inflates; nothing of it is held. With `lookout`,
// it stops at the first row's tag and says where that is.
class PartScan {
public:
    explicit PartScan(bool worksheet, FirstRow* lookout = nullptr)
        : m_parser(XML_ParserCreateNS(nullptr, '\x01')), m_lookout(lookout) {
        XML_SetUserData(m_parser, this);
        if (worksheet)
            XML_SetStartElementHandler(m_parser, &PartScan::started);
        if (lookout) {
            XML_SetEndElementHandler(m_parser, &PartScan::ended);
            XML_SetXmlDeclHandler(m_parser, &PartScan::declared);
            XML_SetStartDoctypeDeclHandler(m_parser, &PartScan::doctype);
            XML_SetNamespaceDeclHandler(m_parser, &PartScan::bind, &PartScan::unbind);
        }
    }
    ~PartScan() { XML_ParserFree(m_parser); }
    PartScan(const PartScan&) = delete;
    PartScan& operator=(const PartScan&) = delete;

    void add(const char* data, size_t size) {
        if (m_failed.isEmpty() && !m_stopped && XML_Parse(m_parser, data, int(size), XML_FALSE) != XML_STATUS_OK &&
            !m_stopped)
            refused();
    }
    void add(std::string_view text) { add(text.data(), text.size()); }
    // The part ends here.
    void finish() {
        if (m_failed.isEmpty() && !m_stopped && XML_Parse(m_parser, nullptr, 0, XML_TRUE) != XML_STATUS_OK)
            refused();
    }
    const QString& failure() const { return m_failed; }
    long lastRow() const { return m_lastRow; }

    // Empty when whole, else what is wrong.
    QString verdict(const QString& part) {
        finish();
        return m_failed.isEmpty() ? QString() : part + QStringLiteral(": ") + m_failed;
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
        auto* scan = static_cast<PartScan*>(self);
        const size_t length = std::strlen(name);
        const bool row = (length >= 4 && std::strcmp(name + length - 4, "\x01row") == 0) || std::strcmp(name, "row") == 0;
        if (row) {
            for (const XML_Char** a = attributes; a[0]; a += 2)
                if (std::strcmp(a[0], "r") == 0)
                    scan->m_lastRow = std::max(scan->m_lastRow, std::strtol(a[1], nullptr, 10));
            if (FirstRow* look = scan->m_lookout; look && look->wanted && look->at < 0) {
                look->at = XML_GetCurrentByteIndex(scan->m_parser);
                look->ownDecls = look->declsSinceTag > 0;
                scan->m_stopped = true;
                XML_StopParser(scan->m_parser, XML_FALSE);
            }
        }
        if (scan->m_lookout)
            scan->m_lookout->declsSinceTag = 0;
    }
    static void XMLCALL ended(void* self, const XML_Char*) { static_cast<PartScan*>(self)->m_lookout->declsSinceTag = 0; }
    static void XMLCALL declared(void* self, const XML_Char*, const XML_Char* encoding, int) {
        if (encoding && QByteArray(encoding).compare("UTF-8", Qt::CaseInsensitive) != 0)
            static_cast<PartScan*>(self)->m_lookout->utf8 = false;
    }
    static void XMLCALL doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<PartScan*>(self)->m_lookout->doctype = true;
    }
    static void XMLCALL bind(void* self, const XML_Char* prefix, const XML_Char* uri) {
        FirstRow* look = static_cast<PartScan*>(self)->m_lookout;
        look->bound.emplace_back(prefix ? prefix : "", uri ? uri : "");
        ++look->declsSinceTag;
    }
    static void XMLCALL unbind(void* self, const XML_Char* prefix) {
        auto& bound = static_cast<PartScan*>(self)->m_lookout->bound;
        const std::string_view name = prefix ? prefix : "";
        for (auto it = bound.end(); it != bound.begin();)
            if ((--it)->first == name) {
                bound.erase(it);
                break;
            }
    }

    XML_Parser m_parser;
    FirstRow* const m_lookout;
    bool m_stopped = false;
    long m_lastRow = 0;
    QString m_failed;
};

// A worksheet read back as PartScan reads it, its rows on helper threads when it is long: from the
// first row's tag on, the part is cut before a row's tag every 64 KB or so and each
// piece is read on its own, as the content of an element that binds what is bound where the rows
// begin. A piece read whole so leaves the reader where it began, so the part is well-formed when
// every piece is and the part without them is (the part's start to the first row, and from the
// last cut to its end, read here in one). A part cut elsewhere than between rows (a row's tag in a
// comment) is refused, never taken for whole.
class SheetScan {
public:
    explicit SheetScan(int lastRow)
        : m_expected(lastRow), m_first(std::make_unique<PartScan>(true, &m_look)), m_read(m_first.get()) {}
    ~SheetScan() { endPieces(); }
    SheetScan(const SheetScan&) = delete;
    SheetScan& operator=(const SheetScan&) = delete;

    void add(const char* data, size_t size) {
        switch (m_stage) {
        case Stage::Looking:
            m_held.append(data, size);
            m_read->add(data, size);
            if (m_look.at >= 0)
                split();
            else if (m_held.size() > HeldAtMost || !m_read->failure().isEmpty())
                readOnInOne();
            break;
        case Stage::InOne:
            m_read->add(data, size);
            break;
        case Stage::Pieces:
            // A piece found wrong already refuses the part: the rest is not kept.
            if (m_pieces->failed.load())
                break;
            m_pending.append(data, size);
            handPieces();
            break;
        }
    }

    // Empty when whole, else what is wrong.
    QString verdict(const QString& part) {
        if (m_stage == Stage::Pieces && !m_pieces->failed.load())
            m_read->add(std::string_view(m_pending).substr(m_from));
        m_read->finish();
        long last = m_read->lastRow();
        QString wrong = m_read->failure();
        if (m_pieces) {
            endPieces();
            last = std::max(last, m_pieces->lastRow);
            // The piece found wrong first in the part.
            if (!m_pieces->failure.isEmpty())
                wrong = m_pieces->failure;
        }
        if (!wrong.isEmpty())
            return part + QStringLiteral(": ") + wrong;
        if (last < m_expected)
            return QStringLiteral("%1: rows end at %2 of %3").arg(part).arg(last).arg(m_expected);
        return {};
    }

private:
    // A piece is cut at the first row's tag after this many bytes: small pieces keep what is on
    // its way between the threads small, and leave no large blocks behind in each thread's heap.
    // The bytes before the first row are held at most HeldAtMost to find it.
    static constexpr size_t PieceBytes = 64 * 1024;
    static constexpr size_t HeldAtMost = 4 * 1024 * 1024;
    // Without a row's tag in this many bytes the rest is read on in one.
    static constexpr size_t PendingAtMost = 16 * 1024 * 1024;
    // A piece goes to its reader this many bytes at a time.
    static constexpr size_t SliceBytes = 64 * 1024;

    enum class Stage { Looking, InOne, Pieces };
    struct Piece {
        long long from = 0; // its first byte in the part
        std::string bytes;
    };
    struct Pieces {
        explicit Pieces(size_t threads) : count(threads), queue(2 * threads) {}
        const size_t count;
        HandOff<Piece> queue;
        std::vector<std::thread> readers;
        std::string open; // the content's element, binding what is bound where the rows begin
        std::atomic<bool> failed{false};
        std::mutex mutex;
        long long failedFrom = std::numeric_limits<long long>::max();
        QString failure;
        long lastRow = 0;
    };

    // Whether the part holds a row's tag at `at`: "<row" and a character that may follow a name.
    static bool rowTagAt(std::string_view bytes, size_t at) {
        if (bytes.size() < at + 5 || bytes.compare(at, 4, "<row") != 0)
            return false;
        const char next = bytes[at + 4];
        return next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '>' || next == '/';
    }

    // The first row's tag is found: the rows go to readers of their own from there, unless
    // something around them would read differently on its own.
    void split() {
        const size_t at = size_t(m_look.at);
        if (!m_look.utf8 || m_look.doctype || m_look.ownDecls || !rowTagAt(m_held, at)) {
            readOnInOne();
            return;
        }
        const unsigned cores = std::thread::hardware_concurrency();
        m_pieces = std::make_unique<Pieces>(std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 8));
        m_pieces->open = "<piece";
        for (size_t i = 0; i < m_look.bound.size(); ++i) {
            const auto& [prefix, uri] = m_look.bound[i];
            bool later = false;
            for (size_t j = i + 1; j < m_look.bound.size() && !later; ++j)
                later = m_look.bound[j].first == prefix;
            if (later)
                continue;
            m_pieces->open += prefix.empty() ? " xmlns=\"" : " xmlns:" + prefix + "=\"";
            for (const char c : uri)
                m_pieces->open += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '"' ? "&quot;" : std::string(1, c);
            m_pieces->open += '"';
        }
        m_pieces->open += '>';
        try {
            for (size_t i = 0; i < m_pieces->count; ++i)
                m_pieces->readers.emplace_back([p = m_pieces.get()] { readPieces(*p); });
        } catch (const std::system_error&) {
            // No thread to be had now: as many as started, or none and the part is read in one.
        }
        if (m_pieces->readers.empty()) {
            m_pieces.reset();
            readOnInOne();
            return;
        }
        m_main = std::make_unique<PartScan>(true);
        m_main->add(std::string_view(m_held).substr(0, at));
        m_read = m_main.get();
        m_pending = m_held.substr(at);
        m_pendingFrom = (long long)at;
        m_held = std::string();
        m_first.reset();
        m_stage = Stage::Pieces;
        handPieces();
    }

    // The first row's tag was not found, or the part cannot be cut: it is read in one, from its
    // start when the reader looking for that tag stopped there.
    void readOnInOne() {
        if (m_look.at >= 0) {
            m_main = std::make_unique<PartScan>(true);
            m_main->add(m_held);
            m_read = m_main.get();
            m_first.reset();
        }
        m_look.wanted = false;
        m_held = std::string();
        m_stage = Stage::InOne;
    }

    // Hands over every piece of the rows held that has a row's tag after it.
    void handPieces() {
        while (m_pending.size() - m_from >= 2 * PieceBytes && !m_pieces->failed.load()) {
            size_t cut = std::string::npos;
            for (size_t at = std::max(m_from + PieceBytes, m_searched); at + 5 <= m_pending.size(); ++at) {
                at = m_pending.find("<row", at);
                if (at == std::string::npos)
                    break;
                if (rowTagAt(m_pending, at)) {
                    cut = at;
                    break;
                }
            }
            if (cut == std::string::npos) {
                m_searched = m_pending.size() >= 4 ? m_pending.size() - 4 : 0;
                if (m_pending.size() - m_from > PendingAtMost) {
                    // No row ends in sight: the rest is read in one after what is held.
                    m_read->add(std::string_view(m_pending).substr(m_from));
                    m_pending.clear();
                    m_from = 0;
                    m_searched = 0;
                    m_stage = Stage::InOne;
                }
                return;
            }
            Piece piece{m_pendingFrom + (long long)m_from, m_pending.substr(m_from, cut - m_from)};
            m_from = cut;
            m_searched = cut;
            if (!m_pieces->queue.put(std::move(piece)))
                return;
            if (m_from > 4 * PieceBytes) {
                m_pending.erase(0, m_from);
                m_pendingFrom += (long long)m_from;
                m_searched -= m_from;
                m_from = 0;
            }
        }
    }

    static void readPieces(Pieces& p) {
        Piece piece;
        while (p.queue.take(&piece) == HandOff<Piece>::Take::Piece) {
            if (p.failed.load())
                continue;
            PartScan scan(true);
            scan.add(p.open);
            // In slices: the reader copies what it is given into a buffer of its own, which would
            // otherwise be as large as the piece, on every helper thread.
            for (size_t at = 0; at < piece.bytes.size(); at += SliceBytes)
                scan.add(std::string_view(piece.bytes).substr(at, SliceBytes));
            scan.add("</piece>");
            scan.finish();
            const std::lock_guard lock(p.mutex);
            p.lastRow = std::max(p.lastRow, scan.lastRow());
            if (!scan.failure().isEmpty() && piece.from < p.failedFrom) {
                p.failedFrom = piece.from;
                p.failure = scan.failure() + QStringLiteral(" of the rows from byte %1").arg(piece.from);
                p.failed = true;
            }
        }
    }

    void endPieces() {
        if (!m_pieces || m_pieces->readers.empty())
            return;
        m_pieces->queue.finish();
        for (std::thread& t : m_pieces->readers)
            t.join();
        m_pieces->readers.clear();
    }

    const long m_expected;
    Stage m_stage = Stage::Looking;
    FirstRow m_look;
    std::unique_ptr<PartScan> m_first, m_main;
    PartScan* m_read; // what reads the part beside the pieces
    std::string m_held;    // the part up to the first row, while it is looked for
    std::string m_pending; // the rows not handed over yet, from m_from
    long long m_pendingFrom = 0;
    size_t m_from = 0, m_searched = 0;
    std::unique_ptr<Pieces> m_pieces;
};

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// A deflated part's stream, inflated as it comes, with the zip checksum of what comes out.
void startInflating(inflate_state& s) {
    isal_inflate_init(&s);
    s.crc_flag = ISAL_GZIP_NO_HDR;
}

enum class Inflated { Damaged, More, Finished };
// Inflates what `s` was given, handing what comes out to `sink`, which answers false to stop (the
// part outgrows its size): Finished at the stream's end, More while it waits for more of the
// stream (a call that moved nothing waits too), Damaged otherwise.
template <typename Sink> Inflated inflateGiven(inflate_state& s, std::vector<char>& out, Sink&& sink) {
    for (;;) {
        const uint32_t before = s.avail_in;
        s.next_out = reinterpret_cast<uint8_t*>(out.data());
        s.avail_out = uint32_t(out.size());
        if (isal_inflate(&s) < 0)
            return Inflated::Damaged;
        const size_t made = out.size() - s.avail_out;
        if (made > 0 && !sink(out.data(), made))
            return Inflated::Damaged;
        if (s.block_state == ISAL_BLOCK_FINISH)
            return Inflated::Finished;
        if ((s.avail_in == 0 && s.avail_out > 0) || (made == 0 && s.avail_in == before))
            return Inflated::More;
    }
}

// Reads the parts of a package, each to its end, with every check a part read whole allows: the
// stream ends where the part's stored data does, at the size and checksum its directory entry
// gives. A deflated part is read as it is stored and inflated here, several times the pace of the
// archive library's own inflating, which takes a stream without its end, or a size other than
// the one recorded, for whole. Any other part is read through the library.
class PartReader {
public:
    PartReader() : m_in(64 * 1024), m_out(256 * 1024), m_state(std::make_unique<inflate_state>()) {}

    // Hands the part's bytes to `sink` in pieces as they come. Empty when the part was read whole,
    // otherwise what was wrong with it.
    template <typename Sink> QString read(zip_t* z, zip_uint64_t index, Sink&& sink) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, index, 0, &st) != 0)
            return QString::fromUtf8(zip_strerror(z));
        constexpr zip_uint64_t Needed = ZIP_STAT_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
        const bool deflated =
            (st.valid & Needed) == Needed && st.comp_method == ZIP_CM_DEFLATE &&
            (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE);
        zip_file_t* f = zip_fopen_index(z, index, deflated ? ZIP_FL_COMPRESSED : 0);
        if (!f)
            return QString::fromUtf8(zip_strerror(z));
        const QString wrong = deflated ? inflated(f, st, sink) : asRead(f, st, sink);
        zip_fclose(f);
        return wrong;
    }

    // Whether the part's stored bytes are `packed` bytes with the checksum `packedCrc`, deflated,
    // inflating to `size` bytes with the checksum `crc`, as its directory entry records.
    bool sameStored(zip_t* z, zip_uint64_t index, zip_uint64_t packed, uint32_t packedCrc, zip_uint64_t size,
                    uint32_t crc) {
        zip_stat_t st;
        zip_stat_init(&st);
        constexpr zip_uint64_t Needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
        if (zip_stat_index(z, index, 0, &st) != 0 || (st.valid & Needed) != Needed ||
            st.comp_method != ZIP_CM_DEFLATE || st.comp_size != packed || st.size != size || st.crc != crc)
            return false;
        zip_file_t* f = zip_fopen_index(z, index, ZIP_FL_COMPRESSED);
        if (!f)
            return false;
        zip_uint64_t read = 0;
        uint32_t sum = 0;
        zip_int64_t got = 0;
        while ((got = zip_fread(f, m_out.data(), m_out.size())) > 0) {
            sum = crc32_gzip_refl(sum, reinterpret_cast<const unsigned char*>(m_out.data()), uint64_t(got));
            read += zip_uint64_t(got);
        }
        zip_fclose(f);
        return got == 0 && read == packed && sum == packedCrc;
    }

private:
    template <typename Sink> QString asRead(zip_file_t* f, const zip_stat_t& st, Sink& sink) {
        zip_int64_t got = 0;
        zip_uint64_t made = 0;
        while ((got = zip_fread(f, m_out.data(), m_out.size())) > 0) {
            made += zip_uint64_t(got);
            sink(m_out.data(), size_t(got));
        }
        if (got < 0)
            return QString::fromUtf8(zip_file_strerror(f));
        return (st.valid & ZIP_STAT_SIZE) && made != st.size ? sizeWrong(made, st.size) : QString();
    }

    template <typename Sink> QString inflated(zip_file_t* f, const zip_stat_t& st, Sink& sink) {
        inflate_state& s = *m_state;
        startInflating(s);
        zip_uint64_t made = 0;
        const auto take = [&](const char* bytes, size_t size) {
            made += size;
            if (made > st.size)
                return false;
            sink(bytes, size);
            return true;
        };
        bool finished = false;
        zip_int64_t got = 0;
        while (!finished && (got = zip_fread(f, m_in.data(), m_in.size())) > 0) {
            s.next_in = m_in.data();
            s.avail_in = uint32_t(got);
            const Inflated step = inflateGiven(s, m_out, take);
            if (step == Inflated::Damaged)
                return QStringLiteral("the stored data is damaged");
            finished = step == Inflated::Finished;
        }
        if (got < 0)
            return QString::fromUtf8(zip_file_strerror(f));
        if (!finished)
            return QStringLiteral("the stored data ends before its stream does");
        if (made != st.size)
            return sizeWrong(made, st.size);
        if (s.crc != st.crc)
            return QStringLiteral("checksum error");
        return {};
    }

    static QString sizeWrong(zip_uint64_t made, zip_uint64_t recorded) {
        return QStringLiteral("%1 bytes where the package records %2").arg(made).arg(recorded);
    }

    std::vector<uint8_t> m_in;
    std::vector<char> m_out;
    std::unique_ptr<inflate_state> m_state;
};

} // namespace

struct SheetsAhead::Sheet {
    QString part;
    zip_uint64_t packed = 0; // its stored bytes
    uint32_t packedCrc = 0;  // their checksum
    zip_uint64_t size = 0;   // inflated
    uint32_t crc = 0;
    QString wrong; // empty when whole
};

// Follows the file from its first byte, one local entry after the other, on a thread of its own:
// each entry's stream is inflated to its end as its bytes come (which is where the next entry
// begins), a worksheet's read as PartScan reads it. It stops at the package's directory, or at
// anything it does not expect (an entry not deflated, or whose sizes follow its data), where the
// read after the close takes over.
struct SheetsAhead::Reader {
    Reader(int file, int watch, int wake, int lastRow) : fd(file), notify(watch), woken(wake), expected(lastRow) {}
    ~Reader() {
        stop = true;
        wake();
        if (thread.joinable())
            thread.join();
        ::close(fd);
        ::close(notify);
        ::close(woken);
    }

    void wake() {
        const uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(woken, &one, sizeof one);
    }

    // Waits until the file holds `end` bytes: false when it never will (the writing is over, or
    // the reading is stopped).
    bool await(long long end) {
        for (;;) {
            if (stop.load())
                return false;
            const bool over = done.load();
            struct stat st {};
            if (::fstat(fd, &st) != 0)
                return false;
            if (st.st_size >= end)
                return true;
            if (over)
                return false;
            // Woken by a write to the file, or by the end of the writing; the time limit only
            // guards against a wake-up missed.
            pollfd p[2] = {{notify, POLLIN, 0}, {woken, POLLIN, 0}};
            ::poll(p, 2, 250);
            char events[4096];
            while (::read(notify, events, sizeof events) > 0) {
            }
        }
    }

    // `size` bytes at `at`, once they are written.
    bool readAt(long long at, unsigned char* to, size_t size) {
        if (!await(at + (long long)size))
            return false;
        size_t got = 0;
        while (got < size) {
            const ssize_t n = ::pread(fd, to + got, size - got, off_t(at + (long long)got));
            if (n <= 0)
                return false;
            got += size_t(n);
        }
        return true;
    }

    static uint32_t le(const unsigned char* b, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | b[i];
        return v;
    }

    void run() {
        std::vector<unsigned char> in(64 * 1024);
        std::vector<char> out(256 * 1024);
        auto state = std::make_unique<inflate_state>();
        long long at = 0;
        for (;;) {
            unsigned char head[30];
            if (!readAt(at, head, sizeof head) || le(head, 4) != 0x04034b50)
                return;
            const uint32_t flags = le(head + 6, 2), method = le(head + 8, 2);
            const uint32_t nameLength = le(head + 26, 2), extraLength = le(head + 28, 2);
            // Encrypted, sizes after the data or not deflated: left to the read after the close.
            if ((flags & 0x9) || method != ZIP_CM_DEFLATE)
                return;
            std::string name(nameLength, '\0');
            if (!readAt(at + 30, reinterpret_cast<unsigned char*>(name.data()), nameLength))
                return;
            const QString part = QString::fromUtf8(name);
            std::optional<SheetScan> scan;
            if (isWorksheet(part))
                scan.emplace(expected > 0 ? expected : 0);
            Sheet sheet;
            sheet.part = part;
            inflate_state& s = *state;
            startInflating(s);
            const long long data = at + 30 + nameLength + extraLength; // its first stored byte
            long long next = data;                                      // the next one to inflate
            bool finished = false;
            while (!finished) {
                if (!await(next + 1))
                    return;
                struct stat st {};
                if (::fstat(fd, &st) != 0)
                    return;
                const size_t take = size_t(std::min<long long>(st.st_size - next, (long long)in.size()));
                if (!readAt(next, in.data(), take))
                    return;
                s.next_in = in.data();
                s.avail_in = uint32_t(take);
                const Inflated step = inflateGiven(s, out, [&](const char* bytes, size_t size) {
                    sheet.size += size;
                    if (scan)
                        scan->add(bytes, size);
                    return true;
                });
                if (step == Inflated::Damaged)
                    return;
                finished = step == Inflated::Finished;
                if (!finished && s.avail_in != 0)
                    return; // given bytes the stream could not take: not expected
                next += (long long)(take - s.avail_in);
                if (stop.load())
                    return;
            }
            // The inflater reads ahead into a store of bits: the whole bytes left in it at the
            // stream's end are past the end, and begin the next entry.
            const long long end = next - s.read_in_length / 8;
            if (end < data)
                return;
            sheet.packed = zip_uint64_t(end - data);
            // A worksheet's stored bytes' checksum, read again now that their end is known.
            for (long long from = data; scan && from < end;) {
                const size_t n = size_t(std::min<long long>(end - from, (long long)in.size()));
                if (!readAt(from, in.data(), n))
                    return;
                sheet.packedCrc = crc32_gzip_refl(sheet.packedCrc, in.data(), n);
                from += (long long)n;
            }
            sheet.crc = s.crc;
            if (scan) {
                sheet.wrong = scan->verdict(part);
                const std::lock_guard lock(mutex);
                sheets.push_back(std::move(sheet));
            }
            at = end;
        }
    }

    const int fd, notify, woken;
    const int expected;
    std::atomic<bool> stop{false}, done{false};
    std::thread thread;
    std::mutex mutex;
    std::vector<Sheet> sheets;
};

SheetsAhead::SheetsAhead(const QString& path, int lastRow) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const int notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const int woken = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (notify < 0 || woken < 0 || ::inotify_add_watch(notify, name.constData(), IN_MODIFY | IN_CLOSE_WRITE) < 0) {
        ::close(fd);
        if (notify >= 0)
            ::close(notify);
        if (woken >= 0)
            ::close(woken);
        return;
    }
    auto reader = std::make_unique<Reader>(fd, notify, woken, lastRow);
    try {
        reader->thread = std::thread([r = reader.get()] { r->run(); });
    } catch (const std::system_error&) {
        return; // no thread to be had now: the package is read after the close
    }
    m_reader = std::move(reader);
}

SheetsAhead::~SheetsAhead() = default;

void SheetsAhead::written() {
    if (!m_reader || !m_reader->thread.joinable())
        return;
    m_reader->done = true;
    m_reader->wake();
    m_reader->thread.join();
}

const SheetsAhead::Sheet* SheetsAhead::sheet(const QString& part) const {
    if (!m_reader || m_reader->thread.joinable())
        return nullptr;
    for (const Sheet& s : m_reader->sheets)
        if (s.part == part)
            return &s;
    return nullptr;
}

QByteArray scratchDirFor(const QString& target) { return QFile::encodeName(folderOf(target)); }

bool checkPackage(const QString& path, int lastRow, QString* words, const SheetsAhead* ahead) {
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
    PartReader reader;
    const zip_int64_t entries = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const QString part = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        if (part.endsWith(u'/'))
            continue;
        const bool xml = isXmlPart(part);
        const bool sheet = xml && isWorksheet(part);
        // Read while it was written, as the directory records it: its verdict stands.
        if (const SheetsAhead::Sheet* read = sheet && ahead ? ahead->sheet(part) : nullptr;
            read && reader.sameStored(z, zip_uint64_t(i), read->packed, read->packedCrc, read->size, read->crc)) {
            if (!read->wrong.isEmpty())
                return refuse(read->wrong);
            continue;
        }
        std::optional<PartScan> scan;
        std::optional<SheetScan> sheetScan;
        if (sheet)
            sheetScan.emplace(lastRow > 0 ? lastRow : 0);
        else if (xml)
            scan.emplace(false);
        const QString failed = reader.read(z, zip_uint64_t(i), [&](const char* bytes, size_t size) {
            if (sheetScan)
                sheetScan->add(bytes, size);
            else if (scan)
                scan->add(bytes, size);
        });
        if (!failed.isEmpty())
            return refuse(part + QStringLiteral(": ") + failed);
        const QString wrong = sheetScan ? sheetScan->verdict(part) : scan ? scan->verdict(part) : QString();
        if (!wrong.isEmpty())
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
