#pragma once
// The viewer's formulas written out pixel by pixel, visiting the display as they are written
// (x outer, y inner): the reference the resampler is held to, bit for bit. Whatever includes it
// is built with -ffp-contract=off, so both round each operation the same way.
#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace ResampleReference {

// Row 0 is the bottom row.
inline quint32 wordAt(const QImage& im, int x, int y) {
    return reinterpret_cast<const quint32*>(im.constScanLine(im.height() - 1 - y))[x];
}
inline void setWord(QImage& im, int x, int y, quint32 w) {
    reinterpret_cast<quint32*>(im.scanLine(im.height() - 1 - y))[x] = w;
}

// Each pixel holds its x and y: red and green the low bytes, blue the high bits, and a fourth
// byte of 0xA5 that only nearest copies.
inline QImage codedPicture(int w, int h) {
    QImage im(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            setWord(im, x, y,
                    0xA5000000u | quint32(x & 255) << 16 | quint32(y & 255) << 8 |
                        (quint32((x >> 8) | (y >> 8) << 4) & 255u));
    return im;
}

struct RefView {
    int scale = 100; // bar positions
    int angle = 0;
    bool bilinear = false;
    int cx = 300;
    int cy = 200;
};

// The formulas as written, pixel by pixel.
inline QImage reference(const QImage& src, const RefView& v, int wd = 600, int hd = 400) {
    QImage out(wd, hd, QImage::Format_RGB32);
    std::memset(out.bits(), 0, size_t(out.sizeInBytes())); // every byte 0, the fourth included
    const int ws = src.width();
    const int hs = src.height();
    const int scx = ws / 2;
    const int scy = hs / 2;
    const float scale = float(v.scale / 100.0);
    const float angle = float(v.angle * M_PI / 180.0);
    const float inv = 1.0f / scale;
    const float s = float(std::sin(double(angle)));
    const float c = float(std::cos(double(angle)));
    // A pure red 32-bit pixel reads 255 only when red is the low byte.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setPixelColor(0, 0, QColor(255, 0, 0));
    const bool low = *reinterpret_cast<const quint32*>(probe.constBits()) == 255;
    const int sh[3] = {low ? 0 : 16, 8, low ? 16 : 0};
    auto plane = [&](int k, int x, int y) { return float((wordAt(src, x, y) >> sh[k]) & 255u); };
    for (int x = 0; x < wd; ++x) {
        for (int y = 0; y < hd; ++y) {
            const int dx = x - v.cx;
            const int dy = y - v.cy;
            if (!v.bilinear) {
                const float a = float(dx) * inv;
                const float b = float(dy) * inv;
                const float u = a * c - b * s;
                const float w = a * s + b * c;
                const int sx = scx + int(std::nearbyint(u));
                const int sy = scy + int(std::nearbyint(w));
                if (sx >= 0 && sx < ws && sy >= 0 && sy < hs)
                    setWord(out, x, y, wordAt(src, sx, sy));
                continue;
            }
            const float u = (float(dx) * c - float(dy) * s) * inv;
            const float w = (float(dx) * s + float(dy) * c) * inv;
            int ix = int(std::trunc(u));
            if (u < 0)
                ix -= 1;
            int iy = int(std::trunc(w));
            if (w < 0)
                iy -= 1;
            const float fx = u - float(ix);
            const float fy = w - float(iy);
            const int sx = scx + ix;
            const int sy = scy + iy;
            if (!(sx >= 0 && sx < ws && sy >= 0 && sy < hs))
                continue;
            const bool right = x != 0 && sx != ws - 1;
            const bool up = y != 0 && sy != hs - 1;
            quint32 word = 0;
            for (int k = 0; k < 3; ++k) {
                float sum = 0.0f;
                sum += plane(k, sx, sy) * ((1 - fx) * (1 - fy));
                if (up)
                    sum += plane(k, sx, sy + 1) * ((1 - fx) * fy);
                if (right)
                    sum += plane(k, sx + 1, sy) * (fx * (1 - fy));
                if (right && up)
                    sum += plane(k, sx + 1, sy + 1) * (fx * fy);
                word |= quint32(std::min(255, int(std::nearbyint(sum)))) << sh[k];
            }
            setWord(out, x, y, word);
        }
    }
    return out;
}

} // namespace ResampleReference
