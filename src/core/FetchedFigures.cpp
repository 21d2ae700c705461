#include "core/FetchedFigures.h"
#include "platform/ExcelRows.h"

#include <algorithm>
#include <cstring>

namespace FetchedFigures {

namespace {

// Room for any 64-bit figure at any scale: 19 digits, a sign, a point and a leading zero.
constexpr short kTextLength = 32;
constexpr short kNoCharacterSet = 0;

bool scaledNumber(const XSQLVAR& v) {
    const int type = v.sqltype & ~1;
    return v.sqlscale < 0 && (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64);
}

// A column this file turned into text: a text never has a negative scale of its own.
bool figureText(const XSQLVAR& v) { return (v.sqltype & ~1) == SQL_VARYING && v.sqlscale < 0; }

int described(const XSQLDA* da) { return da ? std::min<int>(da->sqld, da->sqln) : 0; }

} // namespace

void describeAsText(XSQLDA* out) {
    for (int i = 0; i < described(out); ++i) {
        XSQLVAR& v = out->sqlvar[i];
        if (!scaledNumber(v))
            continue;
        v.sqltype = short(SQL_VARYING | (v.sqltype & 1));
        v.sqllen = kTextLength;
        v.sqlsubtype = kNoCharacterSet;
        // The negative scale stays: it marks the column, and the driver reports it as the
        // field's decimals.
    }
}

Filling::Filling(const XSQLDA* out) : m_out(const_cast<XSQLDA*>(out)) {}

Filling::~Filling() {
    if (!m_filled)
        return;
    for (int i = 0; i < described(m_out); ++i) {
        XSQLVAR& v = m_out->sqlvar[i];
        if (!figureText(v) || !v.sqldata || (v.sqlind && *v.sqlind < 0))
            continue;
        short length = 0;
        std::memcpy(&length, v.sqldata, sizeof length);
        if (length < 0 || length > v.sqllen)
            continue;
        length = short(trimInPlace(v.sqldata + sizeof length, length, v.sqllen));
        std::memcpy(v.sqldata, &length, sizeof length);
    }
}

int trimInPlace(char* text, int length, int room) {
    // Blanks around (none from the engine; kept apart all the same).
    int from = 0;
    while (from < length && text[from] == ' ')
        ++from;
    while (length > from && text[length - 1] == ' ')
        --length;
    if (from > 0) {
        std::memmove(text, text + from, size_t(length - from));
        length -= from;
    }
    const char* point = static_cast<const char*>(std::memchr(text, '.', size_t(length)));
    if (!point)
        return length;
    const int at = int(point - text);
    while (length > at + 1 && text[length - 1] == '0')
        --length;
    if (length == at + 1)
        length = at;
    const int first = length > 0 && text[0] == '-' ? 1 : 0;
    if (at == first && length < room) { // "-.5": a zero before the point
        std::memmove(text + first + 1, text + first, size_t(length - first));
        text[first] = '0';
        ++length;
    }
    if (length == 2 && text[0] == '-' && text[1] == '0') { // "-0.00"
        text[0] = '0';
        return 1;
    }
    return length;
}

QByteArray trimmed(const QByteArray& engineText) {
    QByteArray t = engineText;
    t.reserve(t.size() + 1);
    t.resize(t.size() + 1);
    t.resize(trimInPlace(t.data(), int(engineText.size()), int(engineText.size()) + 1));
    return t;
}

bool IsFigureField(const QSqlField& field) {
    return Excel::isNumberType(field.metaType().id()) ||
           (field.metaType().id() == QMetaType::QString && field.precision() > 0);
}

QMetaType FieldType(const QSqlField& field) {
    return field.metaType().id() == QMetaType::QString && IsFigureField(field) ? QMetaType::fromType<double>()
                                                                              : field.metaType();
}

} // namespace FetchedFigures
