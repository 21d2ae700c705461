#include "equipment/DrawingResample.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DrawingResample {

namespace {

// Nearest whole number, halves to the even one. Values beyond the int range give a number no
// bitmap reaches.
inline int roundEven(float f) {
#if defined(__SSE2__)
    return _mm_cvtss_si32(_mm_set_ss(f)); // the default rounding mode: to nearest, ties to even
#else
    if (!(std::fabs(f) < 1.0e9f))
        return std::numeric_limits<int>::min() / 2;
    return int(std::nearbyint(f));
#endif
}

// Whether 0 <= v < n.
inline bool inside(int v, int n) {
    return unsigned(v) < unsigned(n);
}

} // namespace

Rows RowsOf(QImage& image) {
    Rows r;
    r.width = image.width();
    r.height = image.height();
    if (r.height == 0)
        return r;
    r.bottom = image.scanLine(r.height - 1);
    r.step = -qsizetype(image.bytesPerLine());
    return r;
}

bool ProbePixelOrder() {
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setPixelColor(0, 0, QColor(255, 0, 0));
    quint32 word = 0;
    std::memcpy(&word, probe.constBits(), sizeof word);
    return word == 255;
}

Shifts ShiftsFor(bool probe) {
    return probe ? Shifts{0, 8, 16} : Shifts{16, 8, 0};
}

Planes SplitColourPlanes(const Rows& source, const Shifts& shifts) {
    Planes p;
    p.width = source.width;
    p.height = source.height;
    const size_t n = size_t(source.width) * size_t(source.height);
    for (auto& plane : p.plane)
        plane.resize(n);
    size_t i = 0;
    for (int y = 0; y < source.height; ++y) {
        const quint32* row = source.row(y);
        for (int x = 0; x < source.width; ++x, ++i) {
            const quint32 w = row[x];
            for (int k = 0; k < 3; ++k)
                p.plane[k][i] = uchar((w >> shifts[k]) & 255u);
        }
    }
    return p;
}

float ScaleOf(int position) {
    return float(double(position) / 100.0);
}

float AngleOf(int position) {
    return float(double(position) * M_PI / 180.0);
}

namespace {

// Visits the display in tiles, row segment by row segment: a turned picture is then read from a
// few source rows at a time instead of across the whole source for every display row.
template <class RowSegment> void tiled(int width, int height, RowSegment segment) {
    constexpr int TileWidth = 64;
    constexpr int TileHeight = 32;
    for (int ty = 0; ty < height; ty += TileHeight)
        for (int tx = 0; tx < width; tx += TileWidth)
            for (int y = ty; y < std::min(height, ty + TileHeight); ++y)
                segment(y, tx, std::min(width, tx + TileWidth));
}

// Unturned (sine 0, cosine 1): u is a and v is b exactly, so a display row is one source row
// read through a table of columns, which at an unchanged scale is a plain copy.
void unturned(const Rows& src, const Rows& dst, const View& view, float inv) {
    const int scx = src.width / 2;
    const int scy = src.height / 2;
    std::vector<int> column(size_t(dst.width));
    int first = dst.width; // the columns that fall inside the source: [first, last)
    int last = 0;
    for (int x = 0; x < dst.width; ++x) {
        column[size_t(x)] = scx + roundEven(float(x - view.cx) * inv);
        if (inside(column[size_t(x)], src.width)) {
            first = std::min(first, x);
            last = x + 1;
        }
    }
    bool straight = first < last;
    for (int x = first + 1; x < last && straight; ++x)
        straight = column[size_t(x)] == column[size_t(x) - 1] + 1;
    for (int y = 0; y < dst.height; ++y) {
        quint32* out = dst.row(y);
        const int sy = scy + roundEven(float(y - view.cy) * inv);
        if (!inside(sy, src.height) || first >= last) {
            std::memset(out, 0, size_t(dst.width) * 4);
            continue;
        }
        const quint32* in = src.row(sy);
        std::memset(out, 0, size_t(first) * 4);
        if (straight)
            std::memcpy(out + first, in + column[size_t(first)], size_t(last - first) * 4);
        else
            for (int x = first; x < last; ++x)
                out[x] = in[column[size_t(x)]];
        std::memset(out + last, 0, size_t(dst.width - last) * 4);
    }
}

void nearest(const Rows& src, const Rows& dst, const View& view, float inv, float s, float c) {
    if (s == 0.0f && c == 1.0f) {
        unturned(src, dst, view, inv);
        return;
    }
    const int scx = src.width / 2;
    const int scy = src.height / 2;
    // a = dx * inv depends on x alone, so its products with c and s are the same for every row.
    std::vector<float> ac(size_t(dst.width));
    std::vector<float> as(size_t(dst.width));
    for (int x = 0; x < dst.width; ++x) {
        const float a = float(x - view.cx) * inv;
        ac[size_t(x)] = a * c;
        as[size_t(x)] = a * s;
    }
    tiled(dst.width, dst.height, [&](int y, int x0, int x1) {
        const float b = float(y - view.cy) * inv;
        const float bs = b * s;
        const float bc = b * c;
        quint32* out = dst.row(y);
        for (int x = x0; x < x1; ++x) {
            const float u = ac[size_t(x)] - bs;
            const float v = as[size_t(x)] + bc;
            const int sx = scx + roundEven(u);
            const int sy = scy + roundEven(v);
            out[x] = inside(sx, src.width) && inside(sy, src.height) ? src.row(sy)[sx] : 0u;
        }
    });
}

// Reads the planes only; the source words are not needed.
void bilinear(const Planes& planes, const Shifts& shifts, const Rows& dst, const View& view, float inv,
              float s, float c) {
    const int ws = planes.width;
    const int hs = planes.height;
    const int scx = ws / 2;
    const int scy = hs / 2;
    std::vector<float> dxc(size_t(dst.width));
    std::vector<float> dxs(size_t(dst.width));
    for (int x = 0; x < dst.width; ++x) {
        const float dx = float(x - view.cx);
        dxc[size_t(x)] = dx * c;
        dxs[size_t(x)] = dx * s;
    }
    const uchar* p[3] = {planes.plane[0].data(), planes.plane[1].data(), planes.plane[2].data()};
    // Beyond this a coordinate is far outside any bitmap (and cutting it to int would overflow).
    constexpr float Far = 1.0e9f;
    tiled(dst.width, dst.height, [&](int y, int x0, int x1) {
        const float dy = float(y - view.cy);
        const float dys = dy * s;
        const float dyc = dy * c;
        quint32* out = dst.row(y);
        for (int x = x0; x < x1; ++x) {
            const float u = (dxc[size_t(x)] - dys) * inv;
            const float v = (dxs[size_t(x)] + dyc) * inv;
            out[x] = 0;
            if (!(std::fabs(u) < Far) || !(std::fabs(v) < Far))
                continue;
            int ix = int(u);
            if (u < 0.0f)
                ix -= 1;
            int iy = int(v);
            if (v < 0.0f)
                iy -= 1;
            const float fx = u - float(ix);
            const float fy = v - float(iy);
            const int sx = scx + ix;
            const int sy = scy + iy;
            if (!inside(sx, ws) || !inside(sy, hs))
                continue;
            const float w00 = (1.0f - fx) * (1.0f - fy);
            const float w01 = (1.0f - fx) * fy;
            const float w10 = fx * (1.0f - fy);
            const float w11 = fx * fy;
            const bool right = x != 0 && sx != ws - 1;
            const bool up = y != 0 && sy != hs - 1;
            const size_t i00 = size_t(sx) + size_t(sy) * size_t(ws);
            const size_t i01 = i00 + size_t(ws);
            quint32 word = 0;
            for (int k = 0; k < 3; ++k) {
                const uchar* pk = p[k];
                float sum = float(pk[i00]) * w00;
                if (up)
                    sum += float(pk[i01]) * w01;
                if (right)
                    sum += float(pk[i00 + 1]) * w10;
                if (right && up)
                    sum += float(pk[i01 + 1]) * w11;
                const int ck = std::min(255, roundEven(sum));
                word |= quint32(ck) << shifts[k];
            }
            out[x] = word;
        }
    });
}

} // namespace

void DrawMap(const Rows& source, const Planes& planes, const Shifts& shifts, const Rows& display,
             const View& view) {
    // Every pixel is written, black where nothing of the source falls, so the display is not
    // cleared beforehand.
    if (source.width <= 0 || source.height <= 0 ||
        (view.interpolation == Interpolation::Bilinear &&
         (planes.width != source.width || planes.height != source.height))) {
        for (int y = 0; y < display.height; ++y)
            std::memset(display.row(y), 0, size_t(display.width) * 4);
        return;
    }
    const float inv = 1.0f / view.scale;
    const float s = float(std::sin(double(view.angle)));
    const float c = float(std::cos(double(view.angle)));
    if (view.interpolation == Interpolation::Nearest)
        nearest(source, display, view, inv, s, c);
    else
        bilinear(planes, shifts, display, view, inv, s, c);
}

} // namespace DrawingResample
