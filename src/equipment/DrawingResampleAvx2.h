#pragma once
// The drawing's AVX2 steps, for processors that have AVX2, and one AVX-512 step (chosen at run
// time). Each gives the same words as the plain steps, pixel for pixel.
#include <QtGlobal>

#if defined(__x86_64__) && defined(__GNUC__)
#define ZOVEK_RESAMPLE_AVX2 1

namespace DrawingResample::Avx2 {

// One display row's inside span for nearest, eight pixels at a time: source word indices from the
// same single-precision steps and round-to-even as one at a time, then one plain load per pixel
// (faster than a gather on the processors measured). The source lines a few rows below will need
// are fetched ahead: a turned row reads a new line of the source every pixel or two, which the
// processor's own prefetching does not foresee.
struct NearestRow {
    const float* ac;
    const float* as;
    float bs, bc;      // this row's b * s and b * c
    qint64 aheadWords; // from a pixel's source word to about where the row fetched ahead reads
    int scx, scy;
    const quint32* bottom;
    int stepWords; // the row step in words: every index of the source fits an int
    bool stream;   // written past the caches; out + x is then 32-byte aligned
};
// Draws [x, last) eight at a time; answers where it stopped.
__attribute__((target("avx2"))) int nearest(const NearestRow& r, quint32* out, int x, int last);

// One display row's inner span for bilinear, eight pixels at a time and two to a register: each
// lane mixes one colour byte with the same products and sums, in the same order, as the planes.
struct BilinearRow {
    const float* dxc;
    const float* dxs;
    float dys, dyc, inv;
    qint64 aheadWords; // as for nearest
    int scx, scy;
    const quint32* bottom;
    int stepWords;
};
__attribute__((target("avx2"))) int bilinear(const BilinearRow& r, quint32* out, int x, int last);
// The same with AVX-512 (F, BW and VL), sixteen pixels at a time and four to a register: the same
// products and sums, in the same order.
__attribute__((target("avx512f,avx512bw,avx512vl"))) int bilinear16(const BilinearRow& r, quint32* out, int x,
                                                                    int last);

} // namespace DrawingResample::Avx2

#endif
