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

const char* escapeCellText(const char* utf8, std::string& scratch) {
    const size_t n = std::strlen(utf8);
    const char* first = static_cast<const char*>(std::memchr(utf8, '_', n));
    while (first && escapeAt(utf8, n, size_t(first - utf8)) < 0)
        first = static_cast<const char*>(std::memchr(first + 1, '_', n - size_t(first + 1 - utf8)));
    if (!first)
        return utf8;
    scratch.assign(utf8, size_t(first - utf8));
    for (size_t i = size_t(first - utf8); i < n; ++i) {
        if (escapeAt(utf8, n, i) >= 0)
            scratch += "_x005F_";
        else
            scratch += utf8[i];
    }
    return scratch.c_str();
}

void escapeCellText(std::string& utf8) {
    std::string escaped;
    if (escapeCellText(utf8.c_str(), escaped) != utf8.c_str())
        utf8.swap(escaped);
}

} // namespace Excel
