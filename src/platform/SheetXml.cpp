// Reading a workbook part's XML piece by piece as it is inflated (see SheetXml.h).
#include "platform/SheetXml.h"
#include "platform/XlsxPackage.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cstring>
#include <string>
#include <vector>

namespace Excel::detail {

namespace {

// The longest tag, comment or markup a part may hold: more than any attribute a reader keeps.
constexpr qsizetype MaxMarkupBytes = 1024 * 1024;

QString damaged(const QString& part, const QString& what) {
    return QStringLiteral("엑셀 파일이 손상되었습니다: ") + part + QStringLiteral(" (") + what + u')';
}

// The character an entity reference names (without '&' and ';'); 0 when it names none.
char32_t entity(QByteArrayView name) {
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    if (name.size() < 2 || name.size() > 10 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x';
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        return 0;
    char32_t c = 0;
    for (char d : digits) {
        int v = -1;
        if (d >= '0' && d <= '9')
            v = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            v = d - 'A' + 10;
        if (v < 0)
            return 0;
        c = c * (hex ? 16 : 10) + char32_t(v);
        if (c > 0x10FFFF)
            return 0;
    }
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    return allowed ? c : 0;
}

void appendChar(QString* out, char32_t c) {
    if (c < 0x10000) {
        out->append(QChar(char16_t(c)));
    } else {
        out->append(QChar::highSurrogate(c));
        out->append(QChar::lowSurrogate(c));
    }
}

// Bytes with their entity references replaced; false for a reference that names no character.
bool unescape(QByteArrayView raw, QString* out) {
    out->clear();
    qsizetype from = 0;
    for (;;) {
        const qsizetype amp = raw.indexOf('&', from);
        if (amp < 0) {
            out->append(QString::fromUtf8(raw.sliced(from)));
            return true;
        }
        out->append(QString::fromUtf8(raw.sliced(from, amp - from)));
        const qsizetype semi = raw.indexOf(';', amp);
        const char32_t c = semi < 0 ? 0 : entity(raw.sliced(amp + 1, semi - amp - 1));
        if (!c)
            return false;
        appendChar(out, c);
        from = semi + 1;
    }
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

QByteArrayView localName(QByteArrayView name) {
    for (qsizetype i = name.size() - 1; i >= 0; --i)
        if (name[i] == ':')
            return name.sliced(i + 1);
    return name;
}

// A start tag of the scanner: its attributes as written.
class ScannedTag : public XmlTag {
public:
    struct Attr {
        QByteArrayView name, raw;
    };
    std::vector<Attr> attrs;

    bool raw(QLatin1StringView name, QByteArrayView* out) const override {
        *out = {};
        for (const Attr& a : attrs) {
            if (!sameBytes(localName(a.name), QByteArrayView(name.data(), name.size())))
                continue;
            if (findByte(a.raw, '&') >= 0)
                return false;
            // Never null when present, so that an empty value is told from a missing one.
            *out = a.raw.isNull() ? QByteArrayView("", 0) : a.raw;
            return true;
        }
        return true;
    }
    QString value(QLatin1StringView name) const override {
        for (const Attr& a : attrs) {
            if (localName(a.name) != QByteArrayView(name.data(), name.size()))
                continue;
            if (!a.raw.contains('&'))
                return QString::fromUtf8(a.raw);
            QString out;
            unescape(a.raw, &out); // checked when the tag was read
            return out;
        }
        return {};
    }
};

// A worksheet nests a few levels; a part nesting thousands only spends memory.
constexpr size_t MaxDepth = 256;
QString DeepNesting() {
    return QStringLiteral("태그가 너무 깊게 중첩되었습니다");
}

class Scanner {
public:
    Scanner(XmlSink& sink, qsizetype maxText, const QString& part)
        : m_sink(sink), m_maxText(maxText), m_part(part) {}

    // Takes the next bytes; false when the read ends here (a fault, a stop or an unsupported part).
    bool feed(const char* d, qint64 n) {
        m_buf.append(d, n);
        const bool going = scan();
        m_buf.remove(0, m_at);
        m_at = 0;
        if (going && m_buf.size() > MaxMarkupBytes)
            return fault(QStringLiteral("태그가 너무 깁니다"));
        return going;
    }
    // At the end of the part: whether it ended where its document does.
    bool complete() const { return m_rootDone && m_buf.trimmed().isEmpty(); }

    QString failure;
    bool stopped = false;
    bool unsupported = false; // read by the stream reader instead

private:
    bool fault(const QString& what) {
        failure = damaged(m_part, what);
        return false;
    }
    bool stop() {
        stopped = true;
        return false;
    }

    bool scan() {
        const char* b = m_buf.constData();
        const qsizetype n = m_buf.size();
        if (!m_begun) {
            if (n < 4)
                return true;
            m_begun = true;
            if ((uchar(b[0]) == 0xFE && uchar(b[1]) == 0xFF) || (uchar(b[0]) == 0xFF && uchar(b[1]) == 0xFE) ||
                b[0] == 0 || b[1] == 0) {
                unsupported = true;
                return false;
            }
            if (uchar(b[0]) == 0xEF && uchar(b[1]) == 0xBB && uchar(b[2]) == 0xBF)
                m_at = 3;
        }
        while (m_at < n) {
            if (b[m_at] != '<') {
                if (!textRun(b, n))
                    return false;
                continue;
            }
            // Markup: wait for the whole of it.
            const qsizetype p = m_at;
            if (n - p < 2)
                return true;
            if (b[p + 1] == '/') {
                const qsizetype gt = findByte(QByteArrayView(b + p, n - p), '>');
                if (gt < 0)
                    return true;
                if (!endTag(QByteArrayView(b + p + 2, gt - 2)))
                    return false;
                m_at = p + gt + 1;
            } else if (b[p + 1] == '?') {
                const qsizetype end = QByteArrayView(b + p, n - p).indexOf("?>");
                if (end < 0)
                    return true;
                if (!instruction(QByteArrayView(b + p + 2, end - 2)))
                    return false;
                m_at = p + end + 2;
            } else if (b[p + 1] == '!') {
                if (n - p < 9)
                    return true;
                if (std::memcmp(b + p, "<!--", 4) == 0) {
                    const qsizetype end = QByteArrayView(b + p + 4, n - p - 4).indexOf("-->");
                    if (end < 0)
                        return true;
                    m_at = p + 4 + end + 3;
                } else if (std::memcmp(b + p, "<![CDATA[", 9) == 0) {
                    if (m_depth == 0)
                        return fault(QStringLiteral("요소 밖의 문자"));
                    const qsizetype end = QByteArrayView(b + p + 9, n - p - 9).indexOf("]]>");
                    if (end < 0)
                        return true;
                    if (!textBytes(QByteArrayView(b + p + 9, end)))
                        return false;
                    m_at = p + 9 + end + 3;
                } else if (!m_rootSeen) {
                    unsupported = true; // a document type
                    return false;
                } else {
                    return fault(QStringLiteral("알 수 없는 선언"));
                }
            } else {
                const qsizetype gt = tagEnd(b, p, n);
                if (gt == -2)
                    return fault(QStringLiteral("태그 안의 '<'"));
                if (gt < 0)
                    return true;
                if (!startTag(QByteArrayView(b + p + 1, gt - p - 1)))
                    return false;
                m_at = gt + 1;
            }
        }
        return true;
    }

    // The '>' ending the start tag at p (quotes respected); -1 when it is not there yet, -2 for
    // a '<' inside it.
    static qsizetype tagEnd(const char* b, qsizetype p, qsizetype n) {
        char quote = 0;
        for (qsizetype i = p + 1; i < n; ++i) {
            const char c = b[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
                else if (c == '<')
                    return -2;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i;
            } else if (c == '<') {
                return -2;
            }
        }
        return -1;
    }

    bool instruction(QByteArrayView body) {
        if (!body.startsWith("xml") || (body.size() > 3 && !isSpace(body[3])))
            return true;
        // The declaration: another encoding than UTF-8 is read by the stream reader.
        const qsizetype at = body.indexOf("encoding");
        if (at < 0)
            return true;
        const QByteArray rest = body.sliced(at + 8).toByteArray().toLower();
        if (!rest.contains("utf-8") && !rest.contains("utf8")) {
            unsupported = !m_rootSeen;
            return m_rootSeen ? fault(QStringLiteral("인코딩")) : false;
        }
        return true;
    }

    bool startTag(QByteArrayView body) {
        bool empty = false;
        if (body.endsWith('/')) {
            empty = true;
            body.chop(1);
        }
        qsizetype i = 0;
        while (i < body.size() && !isSpace(body[i]))
            ++i;
        const QByteArrayView name = body.first(i);
        if (name.isEmpty() || !nameStart(name[0]))
            return fault(QStringLiteral("요소 이름"));
        if (m_rootDone)
            return fault(QStringLiteral("문서 끝 뒤의 요소"));
        m_tag.attrs.clear();
        while (i < body.size()) {
            while (i < body.size() && isSpace(body[i]))
                ++i;
            if (i == body.size())
                break;
            const qsizetype nameAt = i;
            while (i < body.size() && body[i] != '=' && !isSpace(body[i]))
                ++i;
            const QByteArrayView attr = body.sliced(nameAt, i - nameAt);
            while (i < body.size() && isSpace(body[i]))
                ++i;
            if (attr.isEmpty() || i == body.size() || body[i] != '=')
                return fault(QStringLiteral("속성"));
            ++i;
            while (i < body.size() && isSpace(body[i]))
                ++i;
            if (i == body.size() || (body[i] != '"' && body[i] != '\''))
                return fault(QStringLiteral("속성 값"));
            const char quote = body[i++];
            const qsizetype close = findByte(body, quote, i);
            if (close < 0)
                return fault(QStringLiteral("속성 값"));
            const QByteArrayView raw = body.sliced(i, close - i);
            if (findByte(raw, '&') >= 0 && !unescape(raw, &m_scratch))
                return fault(QStringLiteral("엔터티"));
            m_tag.attrs.push_back({attr, raw});
            i = close + 1;
            if (i < body.size() && !isSpace(body[i]))
                return fault(QStringLiteral("속성"));
        }
        if (m_stack.size() >= MaxDepth)
            return fault(DeepNesting());
        m_rootSeen = true;
        m_stack.emplace_back(name.data(), size_t(name.size()));
        ++m_depth;
        endText();
        const QByteArrayView local = localName(name);
        if (!m_sink.start(local, m_tag))
            return stop();
        return empty ? closeElement(local) : true;
    }

    bool endTag(QByteArrayView body) {
        while (!body.isEmpty() && isSpace(body.back()))
            body.chop(1);
        if (m_stack.empty() || !sameBytes(QByteArrayView(m_stack.back().data(), qsizetype(m_stack.back().size())), body))
            return fault(QStringLiteral("닫는 태그가 맞지 않습니다"));
        endText();
        return closeElement(localName(body));
    }

    bool closeElement(QByteArrayView local) {
        m_stack.pop_back();
        --m_depth;
        if (m_depth == 0)
            m_rootDone = true;
        return m_sink.end(local) || stop();
    }

    static bool nameStart(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || uchar(c) >= 0x80;
    }

    // Markup ends a text: no character runs across it.
    void endText() {
        m_textChars = 0;
        m_cutting = false;
        if (m_decoderUsed) // most texts are ASCII and never reach the decoder
            m_decoder.resetState();
        m_decoderUsed = false;
        m_openSequence = false;
    }

    // Text from m_at up to the next '<' (or as far as is whole now).
    bool textRun(const char* b, qsizetype n) {
        const void* lt = std::memchr(b + m_at, '<', size_t(n - m_at));
        qsizetype end = lt ? static_cast<const char*>(lt) - b : n;
        if (!lt) {
            // An entity reference may be cut by the end of the piece: keep it for the next.
            const qsizetype amp = QByteArrayView(b + m_at, end - m_at).lastIndexOf('&');
            if (amp >= 0 && QByteArrayView(b + m_at + amp, end - m_at - amp).indexOf(';') < 0) {
                if (end - m_at - amp > 12)
                    return fault(QStringLiteral("엔터티"));
                end = m_at + amp;
            }
        }
        const QByteArrayView run(b + m_at, end - m_at);
        m_at = end;
        if (m_depth == 0) {
            for (char c : run)
                if (!isSpace(c))
                    return fault(QStringLiteral("요소 밖의 문자"));
            return true;
        }
        if (!m_sink.wantsText() || m_cutting)
            return true;
        qsizetype from = 0;
        for (;;) {
            const qsizetype amp = findByte(run, '&', from);
            if (!textBytes(run.sliced(from, (amp < 0 ? run.size() : amp) - from)))
                return false;
            if (amp < 0)
                return true;
            const qsizetype semi = run.indexOf(';', amp);
            const char32_t c = semi < 0 ? 0 : entity(run.sliced(amp + 1, semi - amp - 1));
            if (!c)
                return fault(QStringLiteral("엔터티"));
            m_scratch.clear();
            appendChar(&m_scratch, c);
            if (!handOver(m_scratch))
                return false;
            from = semi + 1;
        }
    }

    bool textBytes(QByteArrayView bytes) {
        if (bytes.isEmpty() || !m_sink.wantsText() || m_cutting)
            return true;
        // Into a buffer kept from text to text: a sheet has a text in nearly every cell. Most are
        // ASCII (numbers, shared-string indexes): widened at once, unless a character the last
        // piece began is still open in the decoder.
        const qsizetype n = bytes.size();
        qsizetype ascii = 0;
        if (!m_openSequence)
            while (ascii < n && uchar(bytes[ascii]) < 0x80)
                ++ascii;
        if (ascii == n) {
            m_scratch.resize(n);
            char16_t* out = reinterpret_cast<char16_t*>(m_scratch.data());
            for (qsizetype i = 0; i < n; ++i)
                out[i] = char16_t(uchar(bytes[i]));
            return handOver(m_scratch);
        }
        m_scratch.resize(m_decoder.requiredSpace(n));
        QChar* const begin = m_scratch.data();
        m_decoderUsed = true;
        const QChar* const end = m_decoder.appendToBuffer(begin, bytes);
        m_scratch.resize(end - begin);
        if (m_decoder.hasError())
            return fault(QStringLiteral("UTF-8이 아닌 문자"));
        m_openSequence = endsInsideCharacter(bytes);
        return handOver(m_scratch);
    }

    // Whether UTF-8 bytes end before their last character is complete.
    static bool endsInsideCharacter(QByteArrayView bytes) {
        qsizetype i = bytes.size();
        int continuation = 0;
        while (i > 0 && continuation < 3 && (uchar(bytes[i - 1]) & 0xC0) == 0x80) {
            --i;
            ++continuation;
        }
        if (i == 0)
            return continuation > 0;
        const uchar lead = uchar(bytes[i - 1]);
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return continuation + 1 < length;
    }

    bool handOver(QStringView piece) {
        if (m_textChars + piece.size() > m_maxText) {
            const qsizetype keep = m_maxText - m_textChars;
            m_cutting = true;
            if ((keep > 0 && !m_sink.text(piece.first(keep))) || !m_sink.cut())
                return stop();
            return true;
        }
        m_textChars += piece.size();
        return m_sink.text(piece) || stop();
    }

    XmlSink& m_sink;
    const qsizetype m_maxText;
    const QString m_part;
    QByteArray m_buf;
    qsizetype m_at = 0;
    bool m_begun = false, m_rootSeen = false, m_rootDone = false, m_cutting = false;
    int m_depth = 0;
    qsizetype m_textChars = 0;
    std::vector<std::string> m_stack;
    ScannedTag m_tag;
    QString m_scratch;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    bool m_openSequence = false; // the decoder holds the start of a character
    bool m_decoderUsed = false;  // since the last reset
};

// The stream reader's attributes as a tag.
class StreamTag : public XmlTag {
public:
    explicit StreamTag(const QXmlStreamReader& xml) : m_attrs(xml.attributes()) {}
    QString value(QLatin1StringView name) const override {
        return m_attrs.hasAttribute(name) ? m_attrs.value(name).toString() : QString();
    }

private:
    QXmlStreamAttributes m_attrs;
};

// Stands for the part of a text that was cut off (see TextCap).
constexpr char CutMark[] = "<?cut?>";

// QXmlStreamReader holds a whole text in memory until it ends, so a cell of a million characters
// would be held whole before anything could refuse it. The bytes pass through this first: a run
// of text longer than MaxRunBytes is cut there (at a character boundary, outside an entity) and
// the processing instruction CutMark stands for the rest; a tag that long marks a damaged part.
class TextCap {
public:
    // The longest run of text or tag the parser is handed: more than any text of `maxText`
    // characters can take as written (ten bytes to a character at the most, as in "&#1114111;").
    explicit TextCap(qsizetype maxText) : MaxRunBytes(10LL * (maxText + 1)) {}

    // Appends the bytes as the parser is to read them; false when a tag runs too long.
    bool feed(const char* d, qint64 n, QByteArray* out) {
        qint64 i = 0;
        while (i < n) {
            if (m_inTag) {
                const void* gt = std::memchr(d + i, '>', size_t(n - i));
                const qint64 end = gt ? static_cast<const char*>(gt) - d + 1 : n;
                m_run += end - i;
                if (m_run > MaxRunBytes)
                    return false;
                out->append(d + i, end - i);
                if (gt) {
                    m_inTag = false;
                    m_run = 0;
                    m_inEntity = false;
                }
                i = end;
                continue;
            }
            const void* lt = std::memchr(d + i, '<', size_t(n - i));
            const qint64 end = lt ? static_cast<const char*>(lt) - d : n;
            if (!m_cutting && !keepText(d, i, end, out))
                return false;
            if (lt) {
                m_inTag = true;
                m_cutting = false;
                m_run = 0;
            }
            i = end;
        }
        return true;
    }

private:
    // Keeps text bytes [i, end) up to the cap; past it, cuts at the next safe place.
    bool keepText(const char* d, qint64 i, qint64 end, QByteArray* out) {
        const qint64 whole = std::min(end - i, std::max<qint64>(0, MaxRunBytes - m_run));
        noteEntity(d + i, whole);
        out->append(d + i, whole);
        m_run += whole;
        for (qint64 p = i + whole; p < end; ++p) {
            const uchar c = uchar(d[p]);
            if (!m_inEntity && (c & 0xC0) != 0x80) {
                out->append(CutMark);
                m_cutting = true;
                return true;
            }
            if (c == '&')
                m_inEntity = true;
            else if (c == ';')
                m_inEntity = false;
            out->append(char(c));
            if (++m_run > MaxRunBytes + 64)
                return false; // an entity that never ends
        }
        return true;
    }
    // Whether the bytes leave an entity reference open: the last '&' or ';' tells.
    void noteEntity(const char* s, qint64 n) {
        for (qint64 k = n - 1; k >= 0; --k) {
            if (s[k] == ';') {
                m_inEntity = false;
                return;
            }
            if (s[k] == '&') {
                m_inEntity = true;
                return;
            }
        }
    }

    const qint64 MaxRunBytes;
    bool m_inTag = false;
    bool m_cutting = false;
    bool m_inEntity = false;
    qint64 m_run = 0;
};

// The part through the Qt stream reader, for what the scanner does not take: the bytes pass
// through TextCap first, whose mark the sink hears as a cut.
bool readPartStream(const XlsxPackage& pkg, const QString& part, qint64 maxBytes, qsizetype maxText, XmlSink& sink,
                    const std::function<void(qint64, qint64)>& inflated, QString* error, bool* stopped) {
    QXmlStreamReader xml;
    qint64 size = 0, done = 0;
    size_t depth = 0;
    QString failure;
    TextCap cap(maxText);
    const bool read = pkg.readChunks(
        part, maxBytes,
        [&](const char* data, qint64 n) {
            QByteArray bytes;
            bytes.reserve(n + 16);
            if (!cap.feed(data, n, &bytes)) {
                failure = damaged(part, QStringLiteral("태그가 너무 깁니다"));
                return false;
            }
            xml.addData(bytes);
            done += n;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.hasError()) {
                    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                        break;
                    // The parser's own (English) words name no cause a user can act on.
                    failure = damaged(part, QStringLiteral("XML 형식이 맞지 않습니다, %1행").arg(xml.lineNumber()));
                    return false;
                }
                bool going = true;
                if (xml.isProcessingInstruction() && xml.processingInstructionTarget() == u"cut")
                    going = sink.cut();
                else if (xml.isStartElement()) {
                    if (++depth > MaxDepth) {
                        failure = damaged(part, DeepNesting());
                        return false;
                    }
                    going = sink.start(xml.name().toLatin1(), StreamTag(xml));
                } else if (xml.isEndElement()) {
                    --depth;
                    going = sink.end(xml.name().toLatin1());
                }
                else if (xml.isCharacters() && sink.wantsText())
                    going = sink.text(xml.text());
                if (!going) {
                    *stopped = true;
                    return false;
                }
            }
            if (inflated)
                inflated(done, size);
            return true;
        },
        &size);
    if (!failure.isEmpty()) {
        *error = failure;
        return false;
    }
    if (*stopped)
        return true;
    if (!read) {
        *error = pkg.error();
        return false;
    }
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
        *error = QStringLiteral("엑셀 파일이 손상되었습니다: ") + part + QStringLiteral("이(가) 중간에 끊겼습니다");
        return false;
    }
    return true;
}

} // namespace

bool readPartXml(const XlsxPackage& pkg, const QString& part, qint64 maxBytes, qsizetype maxText, XmlSink& sink,
                 const std::function<void(qint64, qint64)>& inflated, QString* error, bool* stopped) {
    *stopped = false;
    Scanner scanner(sink, maxText, part);
    qint64 size = 0, done = 0;
    const bool read = pkg.readChunks(
        part, maxBytes,
        [&](const char* data, qint64 n) {
            done += n;
            if (!scanner.feed(data, n))
                return false;
            if (inflated)
                inflated(done, size);
            return true;
        },
        &size);
    if (scanner.unsupported)
        return readPartStream(pkg, part, maxBytes, maxText, sink, inflated, error, stopped);
    if (!scanner.failure.isEmpty()) {
        *error = scanner.failure;
        return false;
    }
    if (scanner.stopped) {
        *stopped = true;
        return true;
    }
    if (!read) {
        *error = pkg.error();
        return false;
    }
    if (!scanner.complete()) {
        *error = QStringLiteral("엑셀 파일이 손상되었습니다: ") + part + QStringLiteral("이(가) 중간에 끊겼습니다");
        return false;
    }
    return true;
}

} // namespace Excel::detail
