#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG pictures through the libjpeg API: stamps, photos, the company seal and logos, stored as
// files or BLOBs and shown or printed as QImage.
namespace Jpeg {

enum class Speed {
    Quality, // accurate integer DCT, smooth upsampling
    Fast,    // fast integer DCT, no smoothing (previews and thumbnails)
};

struct DecodeOptions {
    int scaleDenom = 1;     // 1, 2, 4 or 8: decode at 1/n of the size (the decoder scales)
    bool greyscale = false; // decode into 8-bit grey
    Speed speed = Speed::Quality;
};

struct EncodeOptions {
    int quality = 90;       // 1..100
    bool greyscale = false; // write one grey component
    bool progressive = false;
    int dotsPerInch = 96;   // stored density
};

struct Info {
    int width = 0;
    int height = 0;
    int components = 0;     // 1 grey, 3 colour, 4 CMYK
    double xDpi = 0;        // 0 when the file gives no density
    double yDpi = 0;
};

// Pictures come from users: a decode stops with a message beyond these.
inline constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;
inline constexpr int MaxSide = 30000;
inline constexpr qint64 MaxPixels = 60LL * 1000 * 1000;
inline constexpr long MaxWorkingBytes = 512L * 1024 * 1024;
inline constexpr int MaxScans = 100;
inline constexpr qint64 MaxDecodeMs = 5000;

// Decodes a JPEG; a null image when it is no JPEG, is damaged or exceeds the limits above, with
// the reason in Korean in *error and, where the decoding library refused it, the library's own
// words (for a log, never a box) in *words.
// Colour pictures come back as Format_RGB888, greyscale ones as Format_Grayscale8.
QImage decode(const QByteArray& data, const DecodeOptions& options = {}, QString* error = nullptr,
              QString* words = nullptr);
QImage decodeFile(const QString& path, const DecodeOptions& options = {}, QString* error = nullptr);

// Reads size, components and density from the header only.
bool readInfo(const QByteArray& data, Info* info);

// Encodes an image (any format; transparency is laid on white). Empty when it fails.
QByteArray encode(const QImage& image, const EncodeOptions& options = {});
bool encodeFile(const QImage& image, const QString& path, const EncodeOptions& options = {});

// True when the bytes start like a JPEG.
bool looksLikeJpeg(const QByteArray& data);

} // namespace Jpeg
