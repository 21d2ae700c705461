#include "platform/CellEscapes.h"

#include <cstring>

namespace Excel {

namespace {

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The character of an escape starting at text[i] ("_x" four hex digits "_"), or -1.
template <class Unit>
int escapeAt(const Unit* text, size_t size, size_t i) {
    if (i + 7 > size || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_')
        return -1;
    int value = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        const int h = hexValue(char16_t(text[k]));
        if (h < 0)
            return -1;
        value = value * 16 + h;
    }
    return value;
}

} // namespace

bool unescapeCellText(QStringView text, QString* out) {
    const char16_t* p = text.utf16();
    const size_t n = size_t(text.size());
    // Most texts hold no underscore at all: found by the library's fast search.
    qsizetype at = text.indexOf(u'_');
    while (at >= 0 && escapeAt(p, n, size_t(at)) < 0)
        at = text.indexOf(u'_', at + 1);
    if (at < 0)
        return false;
    size_t i = size_t(at);
    QString decoded;
    decoded.reserve(qsizetype(n));
    decoded.append(QStringView(p, qsizetype(i)));
    while (i < n) {
        const int c = escapeAt(p, n, i);
        if (c >= 0) {
            decoded.append(QChar(char16_t(c)));
            i += 7;
        } else {
            decoded.append(QChar(p[i++]));
        }
    }
    *out = std::move(decoded);
    return true;
}

namespace {

// Bytes of UTF-8 that the rule escapes: a control byte XML cannot hold or a carriage return, the
// U+FFFE and U+FFFF (EF BF BE, EF BF BF) and an underscore that starts an escape. 0 when the byte
// at `i` starts nothing to escape, else the length of what it starts.
size_t escapedAt(const unsigned char* p, size_t n, size_t i, unsigned* code) {
    const unsigned char b = p[i];
    if (b < 0x20 && b != '\t' && b != '\n') {
        *code = b;
        return 1;
    }
    if (b == 0xEF && i + 2 < n && p[i + 1] == 0xBF && (p[i + 2] == 0xBE || p[i + 2] == 0xBF)) {
        *code = 0xFFFEu + (p[i + 2] - 0xBEu);
        return 3;
    }
    if (b == '_' && escapeAt(reinterpret_cast<const char*>(p), n, i) >= 0) {
        *code = '_';
        return 1;
    }
    return 0;
}

void appendEscape(std::string& out, unsigned code) {
    static const char hex[] = "0123456789ABCDEF";
    const char escape[] = {'_', 'x', hex[(code >> 12) & 15], hex[(code >> 8) & 15], hex[(code >> 4) & 15],
                           hex[code & 15], '_'};
    out.append(escape, sizeof escape);
}

} // namespace

const char* escapeCellText(const char* utf8, std::string& scratch) {
    return escapeCellText(utf8, std::strlen(utf8), scratch);
}

const char* escapeCellText(const char* utf8, size_t n, std::string& scratch) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    unsigned code = 0;
    size_t first = 0;
    // Most texts hold nothing to escape: one look at each byte.
    while (first < n && !escapedAt(p, n, first, &code))
        ++first;
    if (first == n)
        return utf8;
    scratch.assign(utf8, first);
    for (size_t i = first; i < n;) {
        if (const size_t length = escapedAt(p, n, i, &code)) {
            appendEscape(scratch, code);
            i += length;
        } else {
            scratch += utf8[i++];
        }
    }
    return scratch.c_str();
}

void escapeCellText(std::string& utf8) {
    std::string escaped;
    if (escapeCellText(utf8.c_str(), utf8.size(), escaped) != utf8.c_str())
        utf8.swap(escaped);
}

std::string escapedCellText(QStringView text) {
    const QByteArray bytes = text.toUtf8();
    std::string out(bytes.constData(), size_t(bytes.size()));
    escapeCellText(out);
    return out;
}

} // namespace Excel
