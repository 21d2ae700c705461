#include "equipment/DrawingResample.h"
#include "equipment/DrawingResampleAvx2.h"

#include <QColor>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <latch>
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

// A display larger than this is written past the caches (streaming stores, as a large memcpy
// does): nothing reads it while it is drawn, and the caches keep the source instead.
constexpr qint64 StreamBytes = qint64(16) << 20;

bool streams(const Rows& dst) {
    return qint64(dst.width) * dst.height * 4 > StreamBytes;
}

// Blackens words [from, to) of a display row; streamed, the whole aligned groups go past the caches
// too, so the corners left black cost no reads of the display.
inline void blacken(quint32* row, int from, int to, bool stream) {
#if defined(__SSE2__)
    if (stream) {
        for (; from < to && (reinterpret_cast<quintptr>(row + from) & 15) != 0; ++from)
            row[from] = 0;
        const __m128i zero = _mm_setzero_si128();
        for (; from + 4 <= to; from += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(row + from), zero);
    }
#endif
    if (from < to)
        std::memset(row + from, 0, size_t(to - from) * 4);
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

// A display this large is drawn in bands of rows on a few threads at once; a smaller one costs
// less on one thread than waking the others.
constexpr qint64 BandPixels = qint64(1) << 20;

// The threads that draw besides the caller: one fewer than the cores, up to seven, kept waiting
// between drawings. A turned picture waits on scattered reads of the source, so it gains from
// every core a plain copy cannot use.
int helperCount() {
    static const int n = std::clamp(QThread::idealThreadCount(), 1, 8) - 1;
    return n;
}
QThreadPool& helpers() {
    static QThreadPool pool;
    static const bool ready = [] {
        pool.setMaxThreadCount(std::max(1, helperCount()));
        pool.setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(ready);
    return pool;
}

// Runs band(y0, y1) over the rows [0, height) in bands of `rows` (the last one shorter), on the
// calling thread and, for a large display, on the helper threads too. Every pixel is worked out
// from the view alone, so which thread draws a band changes nothing in the picture.
template <class Band> void inBands(const Rows& dst, int rows, Band band) {
    const int count = (dst.height + rows - 1) / rows;
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++)
            band(i * rows, std::min(dst.height, (i + 1) * rows));
#if defined(__SSE2__)
        _mm_sfence(); // streamed rows are done before the picture is handed on
#endif
    };
    const int others = qint64(dst.width) * dst.height < BandPixels ? 0 : std::min(count - 1, helperCount());
    if (others <= 0) {
        work();
        return;
    }
    std::latch done(others);
    for (int i = 0; i < others; ++i)
        helpers().start([&] {
            work();
            done.count_down();
        });
    work();
    done.wait();
}

// Visits rows [y0, y1) of the display in tiles, row segment by row segment: a turned picture is
// then read from a few source rows at a time instead of across the whole source for every
// display row.
template <int TileWidth, int TileHeight, class RowSegment>
void tiled(int width, int y0, int y1, RowSegment segment) {
    for (int ty = y0; ty < y1; ty += TileHeight)
        for (int tx = 0; tx < width; tx += TileWidth)
            for (int y = ty; y < std::min(y1, ty + TileHeight); ++y)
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
    inBands(dst, 128, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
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
    });
}

// Beyond this a coordinate is far outside any bitmap (and cutting it to int would overflow).
constexpr float Far = 1.0e9f;

inline float bounded(float f) {
    return std::clamp(f, -Far, Far);
}

// u cut toward zero, minus 1 when u is negative (so -1 gives -2 and a fraction of 1).
inline int below(float u) {
    return int(u) - (u < 0.0f ? 1 : 0);
}

// The first of [0, n) where a predicate that turns from false to true along the row holds; n
// when it never does.
template <class Pred> int firstWhere(int n, Pred pred) {
    int lo = 0;
    int hi = n;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The columns [first, last) of a row where a source coordinate lies in [lo, hi]. Along a display
// row each coordinate only rises or only falls (every step of its formula keeps the order), so
// the columns form one run, found by bisection once per row.
struct Span {
    int first = 0;
    int last = 0;
    Span operator&(const Span& o) const { return {std::max(first, o.first), std::min(last, o.last)}; }
    bool empty() const { return first >= last; }
};
template <class Coord> Span within(int n, Coord coord, bool rising, qint64 lo, qint64 hi) {
    if (rising)
        return {firstWhere(n, [&](int x) { return coord(x) >= lo; }),
                firstWhere(n, [&](int x) { return coord(x) > hi; })};
    return {firstWhere(n, [&](int x) { return coord(x) <= hi; }),
            firstWhere(n, [&](int x) { return coord(x) < lo; })};
}

#if defined(__SSE2__)
// Source columns and rows of four display pixels at once: the same single-precision steps and
// the same round-to-even as one at a time.
inline void roundFour(const float* a, const float* b, __m128 sub, __m128 add, __m128i scx, __m128i scy,
                      int* sx, int* sy) {
    const __m128 u = _mm_sub_ps(_mm_loadu_ps(a), sub);
    const __m128 v = _mm_add_ps(_mm_loadu_ps(b), add);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sx), _mm_add_epi32(scx, _mm_cvtps_epi32(u)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sy), _mm_add_epi32(scy, _mm_cvtps_epi32(v)));
}
#endif

// Whether the AVX2 paths are wanted; they run only where the processor has AVX2.
bool wantAvx2 = true;

bool avx2Present() {
#if defined(ZOVEK_RESAMPLE_AVX2)
    static const bool present = __builtin_cpu_supports("avx2");
    return present;
#else
    return false;
#endif
}

// Whether the bilinear drawing's AVX-512 path is wanted; it runs only beside the AVX2 paths, where
// the processor has AVX-512 (F, BW and VL).
bool wantAvx512 = true;

bool avx512Present() {
#if defined(ZOVEK_RESAMPLE_AVX2)
    static const bool present = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                __builtin_cpu_supports("avx512vl");
    return present;
#else
    return false;
#endif
}

// Whether the AVX2 paths run on this source: they index its words with ints, so the whole source
// must lie within an int's reach of its bottom row.
bool wide(const Rows& src) {
    return wantAvx2 && avx2Present() && src.step % 4 == 0 &&
           qint64(src.height) * std::abs(qint64(src.step)) < qint64(std::numeric_limits<int>::max());
}

#if defined(ZOVEK_RESAMPLE_AVX2)
// How far from where a display row reads the source the rows a few further down read it, in
// words: the turned paths fetch those lines ahead, since a turned row reads a new line of the
// source every pixel or two, which the processor's own prefetching does not foresee.
qint64 aheadOffset(float inv, float s, float c, qsizetype step) {
    constexpr int Ahead = 6; // display rows
    return qint64(std::lround(-Ahead * inv * s)) + qint64(std::lround(Ahead * inv * c)) * (step / 4);
}
#endif

void nearest(const Rows& src, const Rows& dst, const View& view, float inv, float s, float c) {
    if (s == 0.0f && c == 1.0f) {
        unturned(src, dst, view, inv);
        return;
    }
    const int scx = src.width / 2;
    const int scy = src.height / 2;
    // a = dx * inv depends on x alone, so its products with c and s are the same for every row.
    std::vector<float> ac(size_t(dst.width) + 4);
    std::vector<float> as(size_t(dst.width) + 4);
    for (int x = 0; x < dst.width; ++x) {
        const float a = float(x - view.cx) * inv;
        ac[size_t(x)] = a * c;
        as[size_t(x)] = a * s;
    }
    std::vector<Span> spans(size_t(dst.height));
    auto spanRows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const float b = float(y - view.cy) * inv;
            const float bs = b * s;
            const float bc = b * c;
            auto sx = [&](int x) { return qint64(scx) + roundEven(bounded(ac[size_t(x)] - bs)); };
            auto sy = [&](int x) { return qint64(scy) + roundEven(bounded(as[size_t(x)] + bc)); };
            spans[size_t(y)] = within(dst.width, sx, c > 0.0f, 0, src.width - 1) &
                               within(dst.width, sy, s > 0.0f, 0, src.height - 1);
        }
    };
    const uchar* bottom = src.bottom;
    const qsizetype step = src.step;
#if defined(ZOVEK_RESAMPLE_AVX2)
    const bool avx2 = wide(src);
    const qint64 aheadWords = aheadOffset(inv, s, c, step);
#endif
    const bool stream = streams(dst);
    // Wide tiles: long runs of eight-pixel steps, and the lines fetched ahead still cached when read.
    constexpr int TileHeight = 128;
    inBands(dst, TileHeight, [&](int y0, int y1) {
        spanRows(y0, y1);
        tiled<256, TileHeight>(dst.width, y0, y1, [&](int y, int x0, int x1) {
            const Span span = spans[size_t(y)] & Span{x0, x1};
            quint32* out = dst.row(y);
            if (span.empty()) {
                blacken(out, x0, x1, stream);
                return;
            }
            blacken(out, x0, span.first, stream);
            blacken(out, span.last, x1, stream);
            const float b = float(y - view.cy) * inv;
            const float bs = b * s;
            const float bc = b * c;
            auto word = [&](int px, int py) {
                return *reinterpret_cast<const quint32*>(bottom + py * step + qsizetype(px) * 4);
            };
            auto one = [&](int x) {
                out[x] = word(scx + roundEven(ac[size_t(x)] - bs), scy + roundEven(as[size_t(x)] + bc));
            };
            int x = span.first;
            // Streamed words go out in whole aligned groups.
            for (; stream && x < span.last && (reinterpret_cast<quintptr>(out + x) & 31) != 0; ++x)
                one(x);
#if defined(ZOVEK_RESAMPLE_AVX2)
            if (avx2) {
                const Avx2::NearestRow row{.ac = ac.data(),
                                           .as = as.data(),
                                           .bs = bs,
                                           .bc = bc,
                                           .aheadWords = aheadWords,
                                           .scx = scx,
                                           .scy = scy,
                                           .bottom = reinterpret_cast<const quint32*>(bottom),
                                           .stepWords = int(step / 4),
                                           .stream = stream};
                x = Avx2::nearest(row, out, x, span.last);
            }
#endif
#if defined(__SSE2__)
            const __m128 vbs = _mm_set1_ps(bs);
            const __m128 vbc = _mm_set1_ps(bc);
            const __m128i vscx = _mm_set1_epi32(scx);
            const __m128i vscy = _mm_set1_epi32(scy);
            alignas(16) int sx[4];
            alignas(16) int sy[4];
            for (; x + 4 <= span.last; x += 4) {
                roundFour(&ac[size_t(x)], &as[size_t(x)], vbs, vbc, vscx, vscy, sx, sy);
                const __m128i words = _mm_setr_epi32(int(word(sx[0], sy[0])), int(word(sx[1], sy[1])),
                                                     int(word(sx[2], sy[2])), int(word(sx[3], sy[3])));
                if (stream)
                    _mm_stream_si128(reinterpret_cast<__m128i*>(out + x), words);
                else
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), words);
            }
#endif
            for (; x < span.last; ++x)
                one(x);
        });
    });
}

// One display pixel from the planes, with the neighbours at the source's edges and at the
// display's leftmost column and bottom row left out.
inline quint32 bilinearPixel(const uchar* const p[3], const Shifts& shifts, int ws, int hs, int x, int y,
                             float u, float v) {
    const int scx = ws / 2;
    const int scy = hs / 2;
    if (!(std::fabs(u) < Far) || !(std::fabs(v) < Far))
        return 0;
    const int ix = below(u);
    const int iy = below(v);
    const float fx = u - float(ix);
    const float fy = v - float(iy);
    const int sx = scx + ix;
    const int sy = scy + iy;
    if (!inside(sx, ws) || !inside(sy, hs))
        return 0;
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
    return word;
}

#if defined(__SSE2__)
// The four bytes of a word as four floats.
inline __m128 bytesOf(__m128i words, int half) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi8(words, zero);
    return _mm_cvtepi32_ps(half == 0 ? _mm_unpacklo_epi16(wide, zero) : _mm_unpackhi_epi16(wide, zero));
}
#endif

// Reads the planes at the edges; inside, where all four neighbours take part, the source words
// themselves, each colour byte mixed in its own lane (the same products and sums in the same
// order as plane by plane, so the same result whatever the byte order).
void bilinear(const Rows& src, const Planes& planes, const Shifts& shifts, const Rows& dst, const View& view,
              float inv, float s, float c) {
    const int ws = planes.width;
    const int hs = planes.height;
    const int scx = ws / 2;
    const int scy = hs / 2;
    std::vector<float> dxc(size_t(dst.width) + 4);
    std::vector<float> dxs(size_t(dst.width) + 4);
    for (int x = 0; x < dst.width; ++x) {
        const float dx = float(x - view.cx);
        dxc[size_t(x)] = dx * c;
        dxs[size_t(x)] = dx * s;
    }
    const uchar* p[3] = {planes.plane[0].data(), planes.plane[1].data(), planes.plane[2].data()};
    // Per row: where the pixel is inside the source at all, and the part of that where all four
    // neighbours take part.
    std::vector<Span> inner(size_t(dst.height));
    std::vector<Span> outer(size_t(dst.height));
    auto spanRows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const float dy = float(y - view.cy);
            const float dys = dy * s;
            const float dyc = dy * c;
            auto sx = [&](int x) { return qint64(scx) + below(bounded((dxc[size_t(x)] - dys) * inv)); };
            auto sy = [&](int x) { return qint64(scy) + below(bounded((dxs[size_t(x)] + dyc) * inv)); };
            const Span inX = within(dst.width, sx, c > 0.0f, 0, ws - 1);
            const Span inY = within(dst.width, sy, s > 0.0f, 0, hs - 1);
            outer[size_t(y)] = inX & inY;
            if (y != 0 && ws > 1 && hs > 1)
                inner[size_t(y)] = outer[size_t(y)] & within(dst.width, sx, c > 0.0f, 0, ws - 2) &
                                   within(dst.width, sy, s > 0.0f, 0, hs - 2) & Span{1, dst.width};
        }
    };
    const uchar* bottom = src.bottom;
    const qsizetype step = src.step;
#if defined(ZOVEK_RESAMPLE_AVX2)
    const bool avx2 = wide(src);
    const bool avx512 = avx2 && wantAvx512 && avx512Present();
    const qint64 aheadWords = aheadOffset(inv, s, c, step);
#endif
    // Tiles as wide as nearest's, for long runs of whole vector steps; lower bands than its, so
    // that a display of a screen's size still gives every thread several.
    constexpr int TileHeight = 32;
    inBands(dst, TileHeight, [&](int y0, int y1) {
        spanRows(y0, y1);
        tiled<256, TileHeight>(dst.width, y0, y1, [&](int y, int x0, int x1) {
            const float dy = float(y - view.cy);
            const float dys = dy * s;
            const float dyc = dy * c;
            quint32* out = dst.row(y);
            const Span o = outer[size_t(y)] & Span{x0, x1};
            Span in = inner[size_t(y)] & o;
            if (in.empty())
                in = {o.last, o.last};
            if (o.empty()) {
                std::memset(out + x0, 0, size_t(x1 - x0) * 4);
                return;
            }
            std::memset(out + x0, 0, size_t(o.first - x0) * 4);
            std::memset(out + o.last, 0, size_t(x1 - o.last) * 4);
            auto edge = [&](int x) {
                out[x] = bilinearPixel(p, shifts, ws, hs, x, y, (dxc[size_t(x)] - dys) * inv,
                                       (dxs[size_t(x)] + dyc) * inv);
            };
            for (int x = o.first; x < in.first; ++x)
                edge(x);
            for (int x = in.last; x < o.last; ++x)
                edge(x);
            int x = in.first;
#if defined(ZOVEK_RESAMPLE_AVX2)
            if (avx2) {
                const Avx2::BilinearRow row{.dxc = dxc.data(),
                                            .dxs = dxs.data(),
                                            .dys = dys,
                                            .dyc = dyc,
                                            .inv = inv,
                                            .aheadWords = aheadWords,
                                            .scx = scx,
                                            .scy = scy,
                                            .bottom = reinterpret_cast<const quint32*>(bottom),
                                            .stepWords = int(step / 4)};
                if (avx512)
                    x = Avx2::bilinear16(row, out, x, in.last);
                x = Avx2::bilinear(row, out, x, in.last);
            }
#endif
#if defined(__SSE2__)
            const __m128 vdys = _mm_set1_ps(dys);
            const __m128 vdyc = _mm_set1_ps(dyc);
            const __m128 vinv = _mm_set1_ps(inv);
            const __m128 one = _mm_set1_ps(1.0f);
            const __m128i vscx = _mm_set1_epi32(scx);
            const __m128i vscy = _mm_set1_epi32(scy);
            const __m128i low3 = _mm_set1_epi32(0x00FFFFFF);
            alignas(16) int sx[4];
            alignas(16) int sy[4];
            alignas(16) float w[4][4];
            for (; x + 4 <= in.last; x += 4) {
                const __m128 u = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&dxc[size_t(x)]), vdys), vinv);
                const __m128 v = _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(&dxs[size_t(x)]), vdyc), vinv);
                // Cut toward zero, minus 1 below zero (the compare's all-ones is -1).
                const __m128i ix =
                    _mm_add_epi32(_mm_cvttps_epi32(u), _mm_castps_si128(_mm_cmplt_ps(u, _mm_setzero_ps())));
                const __m128i iy =
                    _mm_add_epi32(_mm_cvttps_epi32(v), _mm_castps_si128(_mm_cmplt_ps(v, _mm_setzero_ps())));
                const __m128 fx = _mm_sub_ps(u, _mm_cvtepi32_ps(ix));
                const __m128 fy = _mm_sub_ps(v, _mm_cvtepi32_ps(iy));
                const __m128 gx = _mm_sub_ps(one, fx);
                const __m128 gy = _mm_sub_ps(one, fy);
                _mm_store_ps(w[0], _mm_mul_ps(gx, gy));
                _mm_store_ps(w[1], _mm_mul_ps(gx, fy));
                _mm_store_ps(w[2], _mm_mul_ps(fx, gy));
                _mm_store_ps(w[3], _mm_mul_ps(fx, fy));
                _mm_store_si128(reinterpret_cast<__m128i*>(sx), _mm_add_epi32(vscx, ix));
                _mm_store_si128(reinterpret_cast<__m128i*>(sy), _mm_add_epi32(vscy, iy));
                __m128i mixed[4];
                for (int i = 0; i < 4; ++i) {
                    const uchar* at = bottom + sy[i] * step + qsizetype(sx[i]) * 4;
                    // (sx, sy) and (sx + 1, sy); (sx, sy + 1) and (sx + 1, sy + 1).
                    const __m128i lower = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
                    const __m128i upper = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + step));
                    __m128 sum = _mm_mul_ps(bytesOf(lower, 0), _mm_set1_ps(w[0][i]));
                    sum = _mm_add_ps(sum, _mm_mul_ps(bytesOf(upper, 0), _mm_set1_ps(w[1][i])));
                    sum = _mm_add_ps(sum, _mm_mul_ps(bytesOf(lower, 1), _mm_set1_ps(w[2][i])));
                    sum = _mm_add_ps(sum, _mm_mul_ps(bytesOf(upper, 1), _mm_set1_ps(w[3][i])));
                    mixed[i] = _mm_cvtps_epi32(sum);
                }
                // Sums are never negative: saturating to 0..255 is the cut at 255.
                const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(mixed[0], mixed[1]),
                                                        _mm_packs_epi32(mixed[2], mixed[3]));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_and_si128(packed, low3));
            }
#endif
            for (; x < in.last; ++x)
                edge(x);
        });
    });
}

} // namespace

bool UseAvx2(bool wanted) {
    wantAvx2 = wanted;
    return wanted && avx2Present();
}

bool UseAvx512(bool wanted) {
    wantAvx512 = wanted;
    return wanted && wantAvx2 && avx2Present() && avx512Present();
}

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
        bilinear(source, planes, shifts, display, view, inv, s, c);
}

} // namespace DrawingResample
