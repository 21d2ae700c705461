/*
 * Recognises Windows metafiles by their leading bytes and turns them into SVG text with libwmf or
 * libemf2svg. Both converters first refuse oversized data, then hand the library a private copy,
 * and report failure as false with a message in *error. The EMF path tests the signature itself
 * before converting, while the WMF path leaves judging the header to the library.
 */
#include "equipment/Metafile.h"

#include <QtEndian>
#include <cstdlib>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

using namespace Qt::StringLiterals;

namespace Metafile {

namespace {

const QString NotDrawable = u"메타파일 그림을 읽을 수 없습니다."_s;

bool tooLarge(const QByteArray& data, QString* error) {
    // A file of exactly 8,388,608 bytes still passes; one byte more is refused.
    if (data.size() <= MaxBytes)
        return false;
    *error = u"파일이 너무 큽니다 (%1 바이트)."_s.arg(data.size());
    return true;
}

} // namespace

bool looksLikeWmf(const QByteArray& data) {
    // A plain header is 9 words of 2 bytes, so 18 bytes cover each read below.
    if (data.size() < 18)
        return false;
    // The placeable header's key, or a plain header: type 1 or 2, header size 9 words.
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    if (qFromLittleEndian<quint32>(p) == 0x9AC6CDD7u)
        return true;
    const quint16 type = qFromLittleEndian<quint16>(p);
    return (type == 1 || type == 2) && qFromLittleEndian<quint16>(p + 2) == 9 &&
           (qFromLittleEndian<quint16>(p + 4) == 0x0100 || qFromLittleEndian<quint16>(p + 4) == 0x0300);
}

bool looksLikeEmf(const QByteArray& data) {
    // EMR_HEADER, then the " EMF" signature at offset 40.
    return data.size() >= 88 && qFromLittleEndian<quint32>(data.constData()) == 1 &&
           data.mid(40, 4) == " EMF";
}

bool wmfToSvg(const QByteArray& data, QByteArray* svg, QString* error) {
    if (tooLarge(data, error))
        return false;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        *error = NotDrawable;
        return false;
    }
    // The library reads from this copy only; it is freed when the api is.
    QByteArray copy = data;
    // From here each step runs only if the ones before it succeeded, and a failure still falls
    // through to the single destroy call at the end.
    bool ok =
        wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) == wmf_E_None;
    wmfD_Rect box{};
    ok = ok && wmf_scan(api, 0, &box) == wmf_E_None;
    unsigned int width = 0;
    unsigned int height = 0;
    ok = ok && wmf_display_size(api, &width, &height, 72, 72) == wmf_E_None && width > 0 && height > 0;
    if (ok) {
        // The SVG device takes its box, size and output stream from this data, so they must be set
        // before the playback starts.
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->bbox = box;
        device->width = width;
        device->height = height;
        device->out = wmf_stream_create(api, nullptr);
        ok = device->out && wmf_play(api, 0, &box) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        // Closing the stream hands over the text it gathered, so this is done even when playing
        // failed.
        if (device->out)
            wmf_stream_destroy(api, device->out, &text, &length);
        if (ok && text && length > 0)
            *svg = QByteArray(text, qsizetype(length));
        else
            ok = false;
    }
    wmf_api_destroy(api);
    if (!ok)
        *error = NotDrawable;
    return ok;
}

bool emfToSvg(const QByteArray& data, QByteArray* svg, QString* error) {
    if (tooLarge(data, error))
        return false;
    if (!looksLikeEmf(data)) {
        *error = NotDrawable;
        return false;
    }
    generatorOptions options{};
    char space[] = "";
    options.nameSpace = space;
    options.svgDelimiter = true;
    options.emfplus = true;
    QByteArray copy = data;
    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &length, &options);
    if (ok && out && length > 0)
        *svg = QByteArray(out, qsizetype(length));
    // The library allocates the text with malloc; freeing null after a failure is harmless.
    std::free(out);
    if (!ok || svg->isEmpty()) {
        *error = NotDrawable;
        return false;
    }
    return true;
}

} // namespace Metafile
