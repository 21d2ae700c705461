/*
 * Turns JPEG bytes into a QImage and back through libjpeg, and reads a picture's size and density
 * from its header alone. Each call builds its own Decoder or Encoder, so calls share no state. The
 * object lives in a caller of the code that may fail or, in readInfo(), beside its setjmp. A
 * libjpeg error or one of the limits here puts a message in the ErrorManager and longjmps to that
 * setjmp, which returns false; the destructor then releases the library's memory.
 */
#include "platform/Jpeg.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace Jpeg {

namespace {

// libjpeg reports fatal errors through error_exit; we jump back out of the library.
struct ErrorManager {
    // Must stay the first member: errorExit() gets the address of pub from cinfo->err and casts it
    // to the whole ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool ours = false; // the message is one of our limits, already in Korean
};

// libjpeg does not expect error_exit to return, so this jumps. The function that called setjmp on
// err->jump must still be running, which is why each entry into the library sets its own jump
// point first.
void errorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// The library's default prints warnings to stderr. A warning alone does not end a decode; only
// error_exit does.
void silentOutput(j_common_ptr) {}

// Stops a decode that would take too long: more scans than any real picture has (a damaged
// progressive file may repeat its scans without end) or more time than a picture may take.
struct Progress {
    // First member for the same reason as ErrorManager::pub: checkProgress() casts its address
    // back to Progress.
    jpeg_progress_mgr pub {};
    QElapsedTimer clock;
    char why[JMSG_LENGTH_MAX] = {};
};

// Called by libjpeg from inside its own loops, so a long decode is stopped midway by the same jump
// a library error takes.
void checkProgress(j_common_ptr cinfo) {
    auto* p = reinterpret_cast<Progress*>(cinfo->progress);
    const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    const char* why = nullptr;
    // is_decompressor is tested first because d is a valid view of cinfo only for a decoder.
    if (cinfo->is_decompressor && d->input_scan_number > MaxScans)
        why = "JPEG 파일의 스캔이 너무 많습니다.";
    else if (p->clock.isValid() && p->clock.elapsed() > MaxDecodeMs)
        why = "JPEG 파일을 푸는 데 시간이 너무 걸립니다.";
    if (!why)
        return;
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "%s", why);
    // Tells decode() that the message can be shown as it is.
    err->ours = true;
    std::longjmp(err->jump, 1);
}

// Decoder state kept outside the setjmp frame so that a jump leaves nothing half-owned.
struct Decoder {
    // Zeroed, so that the destructor may run even when jpeg_create_decompress() never did:
    // jpeg_destroy_decompress() skips a null memory manager.
    jpeg_decompress_struct cinfo {};
    ErrorManager err {};
    Progress progress;
    // Kept here rather than on the stack of the decoding frame: a jump out skips no destructor.
    QImage image;
    std::vector<unsigned char> cmykRow;
    Decoder() {
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = errorExit;
        err.pub.output_message = silentOutput;
        err.message[0] = 0;
    }
    ~Decoder() { jpeg_destroy_decompress(&cinfo); }
};

struct Encoder {
    jpeg_compress_struct cinfo {};
    ErrorManager err {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Encoder() {
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = errorExit;
        err.pub.output_message = silentOutput;
        err.message[0] = 0;
    }
    ~Encoder() {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

// Gives 0 when the header has no absolute unit (unit 0 states only an aspect ratio). Unit 2 is
// dots per centimetre: 118 becomes 299.72 dpi.
double densityToDpi(int unit, int value) {
    if (unit == 1)
        return value;
    if (unit == 2)
        return value * 2.54;
    return 0;
}

// Reads the header; call inside the setjmp frame.
void readHeader(Decoder& d, const QByteArray& data) {
    // Comes before the other settings: creating clears the struct except for err, and would wipe a
    // progress pointer set earlier.
    jpeg_create_decompress(&d.cinfo);
    // The library's working memory is bounded too (the coefficients of a progressive picture).
    d.cinfo.mem->max_memory_to_use = MaxWorkingBytes;
    d.progress.pub.progress_monitor = checkProgress;
    d.progress.clock.start();
    d.cinfo.progress = &d.progress.pub;
    jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.cinfo, TRUE);
}

// A picture larger than the limits is refused from its header, before anything is allocated.
void refuseHuge(Decoder& d) {
    // 64-bit, so that w * h cannot overflow before it is compared.
    const qint64 w = d.cinfo.image_width, h = d.cinfo.image_height;
    if (w <= MaxSide && h <= MaxSide && w * h <= MaxPixels)
        return;
    std::snprintf(d.err.message, sizeof d.err.message, "JPEG 그림이 너무 큽니다 (%lld × %lld 화소).",
                  static_cast<long long>(w), static_cast<long long>(h));
    d.err.ours = true;
    std::longjmp(d.err.jump, 1);
}

// Fills out only on success. The output settings stand between readHeader(), which sets the
// library's defaults, and jpeg_start_decompress(), which fixes them.
bool decodeInto(Decoder& d, const QByteArray& data, const DecodeOptions& options, QImage& out) {
    if (setjmp(d.err.jump))
        return false;
    readHeader(d, data);
    refuseHuge(d);

    // libjpeg turns YCCK into CMYK but neither into RGB, so for both the last step to RGB is done
    // by hand below.
    const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    if (options.greyscale)
        d.cinfo.out_color_space = JCS_GRAYSCALE;
    else if (cmyk)
        d.cinfo.out_color_space = JCS_CMYK;
    else if (d.cinfo.jpeg_color_space != JCS_GRAYSCALE)
        d.cinfo.out_color_space = JCS_RGB;
    // Any other value, such as 3, means full size. The output size is rounded up: 1001 pixels at 4
    // give 251, hence output_width below rather than image_width.
    int denom = options.scaleDenom;
    if (denom != 2 && denom != 4 && denom != 8)
        denom = 1;
    d.cinfo.scale_num = 1;
    d.cinfo.scale_denom = static_cast<unsigned>(denom);
    if (options.speed == Speed::Fast) {
        d.cinfo.dct_method = JDCT_IFAST;
        d.cinfo.do_fancy_upsampling = FALSE;
        d.cinfo.do_block_smoothing = FALSE;
    } else {
        d.cinfo.dct_method = JDCT_ISLOW;
    }
    jpeg_start_decompress(&d.cinfo);

    const int w = static_cast<int>(d.cinfo.output_width);
    const int h = static_cast<int>(d.cinfo.output_height);
    const int comps = d.cinfo.output_components;
    d.image = QImage(w, h, comps == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    QImage& image = d.image;
    if (image.isNull())
        return false;
    std::vector<unsigned char>& cmykRow = d.cmykRow;
    cmykRow.resize(cmyk && comps == 4 ? size_t(w) * 4 : 0);
    // Files with an Adobe marker are taken to store CMYK inverted, 255 meaning no ink; the others
    // are flipped to that form first.
    const bool adobeInverted = d.cinfo.saw_Adobe_marker;
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        uchar* line = image.scanLine(static_cast<int>(d.cinfo.output_scanline));
        if (comps == 4) {
            JSAMPROW row = cmykRow.data();
            jpeg_read_scanlines(&d.cinfo, &row, 1);
            for (int x = 0; x < w; ++x) {
                int c = cmykRow[x * 4], m = cmykRow[x * 4 + 1], y = cmykRow[x * 4 + 2], k = cmykRow[x * 4 + 3];
                if (!adobeInverted) {
                    c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
                }
                // With inverted values, colour times black is the light left: c = 200 and k = 128
                // give 200 * 128 / 255 = 100.
                line[x * 3] = static_cast<uchar>(c * k / 255);
                line[x * 3 + 1] = static_cast<uchar>(m * k / 255);
                line[x * 3 + 2] = static_cast<uchar>(y * k / 255);
            }
        } else {
            JSAMPROW row = line;
            jpeg_read_scanlines(&d.cinfo, &row, 1);
        }
    }
    jpeg_finish_decompress(&d.cinfo);
    const double xDpi = densityToDpi(d.cinfo.density_unit, d.cinfo.X_density);
    const double yDpi = densityToDpi(d.cinfo.density_unit, d.cinfo.Y_density);
    // QImage wants dots per metre: 300 dpi becomes 11811. Without both densities the image keeps
    // Qt's default.
    if (xDpi > 0 && yDpi > 0) {
        image.setDotsPerMeterX(qRound(xDpi / 0.0254));
        image.setDotsPerMeterY(qRound(yDpi / 0.0254));
    }
    out = image;
    return true;
}

// Expects source already in Grayscale8 or RGB888 to match options.greyscale, as encode() prepares
// it, since rows go to the library unconverted.
bool encodeInto(Encoder& e, const QImage& source, const EncodeOptions& options) {
    if (setjmp(e.err.jump))
        return false;
    jpeg_create_compress(&e.cinfo);
    jpeg_mem_dest(&e.cinfo, &e.buffer, &e.size);
    e.cinfo.image_width = static_cast<JDIMENSION>(source.width());
    e.cinfo.image_height = static_cast<JDIMENSION>(source.height());
    e.cinfo.input_components = options.greyscale ? 1 : 3;
    e.cinfo.in_color_space = options.greyscale ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space set, and resets the other parameters, so quality, progression and
    // density follow it.
    jpeg_set_defaults(&e.cinfo);
    jpeg_set_quality(&e.cinfo, qBound(1, options.quality, 100), TRUE);
    if (options.progressive)
        jpeg_simple_progression(&e.cinfo);
    e.cinfo.density_unit = 1;
    // The header field has 16 bits: 70000 is stored as 65535, and 0 or less as 1.
    e.cinfo.X_density = static_cast<UINT16>(qBound(1, options.dotsPerInch, 65535));
    e.cinfo.Y_density = e.cinfo.X_density;
    jpeg_start_compress(&e.cinfo, TRUE);
    while (e.cinfo.next_scanline < e.cinfo.image_height) {
        JSAMPROW row = const_cast<uchar*>(source.constScanLine(static_cast<int>(e.cinfo.next_scanline)));
        jpeg_write_scanlines(&e.cinfo, &row, 1);
    }
    // Writes out what is still buffered and sets e.buffer and e.size to the finished file.
    jpeg_finish_compress(&e.cinfo);
    return true;
}

} // namespace

bool looksLikeJpeg(const QByteArray& data) {
    return data.size() > 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

// On failure error gets a Korean sentence, while words gets libjpeg's own text, only when the
// failure was not one of the limits here. Either pointer may be null.
QImage decode(const QByteArray& data, const DecodeOptions& options, QString* error, QString* words) {
    if (!looksLikeJpeg(data)) {
        if (error)
            *error = QStringLiteral("JPEG 파일이 아닙니다.");
        return {};
    }
    Decoder d;
    QImage image;
    if (!decodeInto(d, data, options, image)) {
        if (error)
            *error = d.err.ours ? QString::fromUtf8(d.err.message)
                                : QStringLiteral("JPEG 그림을 읽을 수 없습니다. 손상되었거나 잘린 파일입니다.");
        if (words && !d.err.ours)
            *words = QString::fromUtf8(d.err.message);
        return {};
    }
    return image;
}

QImage decodeFile(const QString& path, const DecodeOptions& options, QString* error) {
    const QFileInfo info(path);
    // Only a plain file of bounded size is read: a pipe or device would never end.
    if (!info.isFile() || info.size() > MaxFileBytes) {
        if (error)
            *error = info.isFile() ? QStringLiteral("JPEG 파일이 너무 큽니다.") : QStringLiteral("그림 파일이 없습니다.");
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("그림 파일을 열 수 없습니다.");
        return {};
    }
    // The read is bounded again, in case the file has grown since its size was checked.
    return decode(f.read(MaxFileBytes), options, error);
}

// Decodes no pixels and does not apply refuseHuge(), so sizes beyond the decoding limits are
// reported too. With a null info it only tells whether the header can be read.
bool readInfo(const QByteArray& data, Info* info) {
    if (!looksLikeJpeg(data))
        return false;
    Decoder d;
    if (setjmp(d.err.jump))
        return false;
    readHeader(d, data);
    if (info) {
        info->width = static_cast<int>(d.cinfo.image_width);
        info->height = static_cast<int>(d.cinfo.image_height);
        info->components = d.cinfo.num_components;
        info->xDpi = densityToDpi(d.cinfo.density_unit, d.cinfo.X_density);
        info->yDpi = densityToDpi(d.cinfo.density_unit, d.cinfo.Y_density);
    }
    return true;
}

QByteArray encode(const QImage& image, const EncodeOptions& options) {
    if (image.isNull())
        return {};
    QImage source;
    // JPEG has no alpha, so transparent parts are laid on white before any conversion to grey.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB888);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        p.end();
        source = flat;
    } else {
        source = image.convertToFormat(QImage::Format_RGB888);
    }
    if (options.greyscale)
        source = source.convertToFormat(QImage::Format_Grayscale8);
    Encoder e;
    if (!encodeInto(e, source, options))
        return {};
    // Copies the bytes, because the Encoder frees its buffer on return.
    return QByteArray(reinterpret_cast<const char*>(e.buffer), static_cast<qsizetype>(e.size));
}

bool encodeFile(const QImage& image, const QString& path, const EncodeOptions& options) {
    // Encoded before the file is opened, so a failed encode leaves an existing file untouched.
    const QByteArray bytes = encode(image, options);
    if (bytes.isEmpty())
        return false;
    QFile f(path);
    // flush() is part of the result because write() may only have filled QFile's buffer.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace Jpeg
