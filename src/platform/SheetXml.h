#pragma once
// The XML of a workbook part read as it is inflated, for the readers of the long parts (a
// worksheet, the shared strings): a scanner of UTF-8 markup that hands its sink each element's
// start and end and the characters between, holding no more than one tag and one piece of
// text. It checks what the readers rely on (tags close in order, entities and characters that
// exist, the document ends); a part it does not take (another encoding, a document type) is
// read by the Qt stream reader through the same sink.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>

#include <cstring>

class XlsxPackage;

namespace Excel::detail {

// Byte searches and comparisons made for every tag of a sheet, inline (the library's go through
// a call each).
inline qsizetype findByte(QByteArrayView v, char c, qsizetype from = 0) {
    if (from >= v.size())
        return -1;
    const void* at = std::memchr(v.data() + from, c, size_t(v.size() - from));
    return at ? static_cast<const char*>(at) - v.data() : -1;
}
inline bool sameBytes(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
}
// A tag's name against a literal: named(name, "row").
template <size_t N>
inline bool named(QByteArrayView name, const char (&literal)[N]) {
    return name.size() == qsizetype(N - 1) && std::memcmp(name.data(), literal, N - 1) == 0;
}

// A start tag's attributes.
class XmlTag {
public:
    virtual ~XmlTag() = default;
    // The value of the attribute with this local name, entities replaced; null when missing.
    virtual QString value(QLatin1StringView name) const = 0;
    // The value as written, when the tag can give it so (no entity in it): true with the bytes
    // (a null view when missing), valid until the next tag; false when value() must be asked.
    virtual bool raw(QLatin1StringView, QByteArrayView*) const { return false; }
};

// What a reader does with a part's events; each returns false to end the read there (a clean
// stop, or a fault the sink keeps).
class XmlSink {
public:
    virtual ~XmlSink() = default;
    // Names are local names (without a prefix), in ASCII as the parts write them.
    virtual bool start(QByteArrayView name, const XmlTag& tag) = 0;
    virtual bool end(QByteArrayView name) = 0;
    // Characters of the element open now; a text may come in several pieces.
    virtual bool text(QStringView piece) = 0;
    // The text open now runs past `maxText` characters: the rest of it is not handed over.
    virtual bool cut() = 0;
    // Whether text now is wanted (text between other elements is only checked).
    virtual bool wantsText() const = 0;
};

// Reads `part` of the package (at most `maxBytes` inflated) into the sink. A text longer than
// `maxText` characters is cut (see XmlSink::cut). False with a Korean reason in *error for a
// damaged or unreadable part; *stopped tells a stop by the sink (then true, unless it failed).
// `inflated` hears of the bytes inflated so far and the part's size, after each piece.
bool readPartXml(const XlsxPackage& pkg, const QString& part, qint64 maxBytes, qsizetype maxText, XmlSink& sink,
                 const std::function<void(qint64, qint64)>& inflated, QString* error, bool* stopped);

} // namespace Excel::detail
