/*
 * Draws one stretch of a display row, 8 or 16 pixels per pass, by nearest neighbour or bilinear
 * mixing. Each row function turns the row's constants and per-x tables into signed word indices
 * from the bottom source row, fetches the words one by one or in pairs, and stores finished pixels
 * at out + x. None of them checks bounds, so the caller must pass a range whose source pixels all
 * exist, including the right and upper neighbours for bilinear. Only whole blocks are drawn; the
 * returned x is the first pixel left for the caller. Each function names its own instruction set,
 * so the processor must be known to have it before the call.
 */
#include "equipment/DrawingResampleAvx2.h"

#if defined(ZOVEK_RESAMPLE_AVX2)
#include <immintrin.h>

namespace DrawingResample::Avx2 {

// Draws pixels x up to but not including last. With x = 3 and last = 20 it writes 3 to 18 and
// returns 19; with fewer than 8 pixels to go it writes nothing and returns x unchanged.
__attribute__((target("avx2"))) int nearest(const NearestRow& r, quint32* out, int x, int last) {
    const __m256 bs = _mm256_set1_ps(r.bs);
    const __m256 bc = _mm256_set1_ps(r.bc);
    const __m256i scx = _mm256_set1_epi32(r.scx);
    const __m256i scy = _mm256_set1_epi32(r.scy);
    const __m256i step = _mm256_set1_epi32(r.stepWords);
    const quint32* in = r.bottom;
    const quintptr base = reinterpret_cast<quintptr>(in);
    for (; x + 8 <= last; x += 8) {
        const __m256 a = _mm256_loadu_ps(r.ac + x);
        const __m256 b = _mm256_loadu_ps(r.as + x);
        // The conversion rounds by the current mode, by default to nearest with ties to even, so
        // 2.5 gives 2 and 3.5 gives 4. The offset is rounded before the whole-number centre is
        // added, and adding first in float could round differently.
        const __m256i sx = _mm256_add_epi32(scx, _mm256_cvtps_epi32(_mm256_sub_ps(a, bs)));
        const __m256i sy = _mm256_add_epi32(scy, _mm256_cvtps_epi32(_mm256_add_ps(b, bc)));
        // The word index is signed, as a negative step puts higher rows at lower addresses: with
        // step -100, pixel (3, 2) is word -197. Index and product must fit in 32 bits.
        const __m256i at = _mm256_add_epi32(sx, _mm256_mullo_epi32(sy, step));
        const __m128i lo = _mm256_castsi256_si128(at);
        const __m128i hi = _mm256_extracti128_si256(at, 1);
        // Each 64-bit half carries two indices, the even pixel in the low 32 bits and the odd one
        // in the high 32. The casts to qint32 below restore the sign of each before it is used.
        const qint64 i0 = _mm_cvtsi128_si64(lo);
        const qint64 i1 = _mm_extract_epi64(lo, 1);
        const qint64 i2 = _mm_cvtsi128_si64(hi);
        const qint64 i3 = _mm_extract_epi64(hi, 1);
        // A prefetch never faults, so its address is worked out as a plain number.
        _mm_prefetch(reinterpret_cast<const char*>(base + (qint64(qint32(i0)) + r.aheadWords) * 4),
                     _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(base + (qint64(qint32(i2)) + r.aheadWords) * 4),
                     _MM_HINT_T0);
        const __m256i words = _mm256_setr_epi32(
            int(in[qint32(i0)]), int(in[qint32(i0 >> 32)]), int(in[qint32(i1)]), int(in[qint32(i1 >> 32)]),
            int(in[qint32(i2)]), int(in[qint32(i2 >> 32)]), int(in[qint32(i3)]), int(in[qint32(i3 >> 32)]));
        // The streaming store needs out + x on a 32-byte boundary. Steps of 8 words keep that
        // alignment, so it is enough that the starting x has it.
        if (r.stream)
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + x), words);
        else
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), words);
    }
    return x;
}

// The two words at a and the two at b.
namespace {

// Each side is a single 8-byte load without alignment needs, so a[1] and b[1] must be readable
// even when their weight is 0.
__attribute__((target("avx2"))) inline __m128i both(const quint32* a, const quint32* b) {
    const __m128d lo = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)));
    return _mm_castpd_si128(_mm_loadh_pd(lo, reinterpret_cast<const double*>(b)));
}

// The low eight bytes as eight floats.
__attribute__((target("avx2"))) inline __m256 floats(__m128i bytes) {
    // The bytes are widened without sign, so 200 becomes 200.0 and not -56.0.
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes));
}

// Sixteen bytes as sixteen floats.
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline __m512 floats16(__m128i bytes) {
    return _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(bytes));
}

} // namespace

// Works out the source position of 8 pixels, then mixes them two at a time, all four bytes of a
// pixel side by side, and packs the results back into words. It draws and returns x by the same
// block rule as nearest.
__attribute__((target("avx2"))) int bilinear(const BilinearRow& r, quint32* out, int x, int last) {
    const __m256 dys = _mm256_set1_ps(r.dys);
    const __m256 dyc = _mm256_set1_ps(r.dyc);
    const __m256 inv = _mm256_set1_ps(r.inv);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 zero = _mm256_setzero_ps();
    const __m256i scx = _mm256_set1_epi32(r.scx);
    const __m256i scy = _mm256_set1_epi32(r.scy);
    const __m256i step = _mm256_set1_epi32(r.stepWords);
    // Two pixels' (x, y) and (x + 1, y) words to (x, y) of both, then (x + 1, y) of both.
    const __m128i split = _mm_setr_epi8(0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15);
    // Entry k repeats the weights of pixels 2k and 2k + 1 four times each, once per byte of the
    // pixel.
    const __m256i pair[4] = {
        _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1), _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3),
        _mm256_setr_epi32(4, 4, 4, 4, 5, 5, 5, 5), _mm256_setr_epi32(6, 6, 6, 6, 7, 7, 7, 7)};
    // Undoes the order left by packing: output 1 takes packed word 4, which is pixel 1, and output
    // 2 takes packed word 1, which is pixel 2.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    // The fourth byte is mixed along with the colours, so it has to be cleared before the store.
    const __m256i low3 = _mm256_set1_epi32(0x00FFFFFF);
    const quint32* in = r.bottom;
    const quintptr base = reinterpret_cast<quintptr>(in);
    const qsizetype up = r.stepWords;
    for (; x + 8 <= last; x += 8) {
        const __m256 u = _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(r.dxc + x), dys), inv);
        const __m256 v = _mm256_mul_ps(_mm256_add_ps(_mm256_loadu_ps(r.dxs + x), dyc), inv);
        // Cut toward zero, minus 1 below zero (the compare's all-ones is -1).
        const __m256i ix =
            _mm256_add_epi32(_mm256_cvttps_epi32(u), _mm256_castps_si256(_mm256_cmp_ps(u, zero, _CMP_LT_OQ)));
        // For -0.25 this gives -1 and a fraction of 0.75. An exact -2.0 gives -3 with fraction
        // 1.0: the full weight falls on the neighbour at -2, so the value is right, but the pixel
        // at -3 is still read.
        const __m256i iy =
            _mm256_add_epi32(_mm256_cvttps_epi32(v), _mm256_castps_si256(_mm256_cmp_ps(v, zero, _CMP_LT_OQ)));
        const __m256 fx = _mm256_sub_ps(u, _mm256_cvtepi32_ps(ix));
        const __m256 fy = _mm256_sub_ps(v, _mm256_cvtepi32_ps(iy));
        const __m256 gx = _mm256_sub_ps(one, fx);
        const __m256 gy = _mm256_sub_ps(one, fy);
        // The first digit stands for the step in x, the second for the step in y. Fractions 0.25
        // and 0.5 give w00 = w01 = 0.375 and w10 = w11 = 0.125, which add up to 1.
        const __m256 w00 = _mm256_mul_ps(gx, gy);
        const __m256 w01 = _mm256_mul_ps(gx, fy);
        const __m256 w10 = _mm256_mul_ps(fx, gy);
        const __m256 w11 = _mm256_mul_ps(fx, fy);
        const __m256i at =
            _mm256_add_epi32(_mm256_add_epi32(scx, ix), _mm256_mullo_epi32(_mm256_add_epi32(scy, iy), step));
        // Pixels 2k and 2k + 1: the two halves of the k-th 64-bit lane of the indices.
        const __m128i lo = _mm256_castsi256_si128(at);
        const __m128i hi = _mm256_extracti128_si256(at, 1);
        const qint64 two[4] = {_mm_cvtsi128_si64(lo), _mm_extract_epi64(lo, 1), _mm_cvtsi128_si64(hi),
                               _mm_extract_epi64(hi, 1)};
        _mm_prefetch(reinterpret_cast<const char*>(base + (qint64(qint32(two[0])) + r.aheadWords) * 4),
                     _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(base + (qint64(qint32(two[2])) + r.aheadWords) * 4),
                     _MM_HINT_T0);
        // Mixes pixels 2k and 2k + 1 into eight rounded integers. The lambda is a function of its
        // own and so states its target itself.
        auto mix = [&](int k) __attribute__((target("avx2"))) {
            const quint32* a = in + qint32(two[k]);
            const quint32* b = in + qint32(two[k] >> 32);
            const __m128i lower = _mm_shuffle_epi8(both(a, b), split);
            const __m128i upper = _mm_shuffle_epi8(both(a + up, b + up), split);
            // After the shuffle the low 8 bytes belong to column x and the high 8 to column x + 1,
            // hence the shifts by 8 below. Float sums depend on the order of adding, so the order
            // w00, w01, w10, w11 has to match the other paths for the pictures to stay equal.
            __m256 sum = _mm256_mul_ps(floats(lower), _mm256_permutevar8x32_ps(w00, pair[k]));
            sum = _mm256_add_ps(sum, _mm256_mul_ps(floats(upper), _mm256_permutevar8x32_ps(w01, pair[k])));
            sum = _mm256_add_ps(
                sum, _mm256_mul_ps(floats(_mm_srli_si128(lower, 8)), _mm256_permutevar8x32_ps(w10, pair[k])));
            sum = _mm256_add_ps(
                sum, _mm256_mul_ps(floats(_mm_srli_si128(upper, 8)), _mm256_permutevar8x32_ps(w11, pair[k])));
            return _mm256_cvtps_epi32(sum);
        };
        const __m256i mixed[4] = {mix(0), mix(1), mix(2), mix(3)};
        // Sums are never negative: saturating to 0..255 is the cut at 255. Packing leaves the
        // pixels in the order 0 2 4 6 1 3 5 7.
        const __m256i packed = _mm256_packus_epi16(_mm256_packs_epi32(mixed[0], mixed[1]),
                                                   _mm256_packs_epi32(mixed[2], mixed[3]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_and_si256(_mm256_permutevar8x32_epi32(packed, order), low3));
    }
    return x;
}

// The same arithmetic as bilinear, on 16 pixels a pass and four per mixing step. Up to 15 pixels
// can remain; since the row type is the same, bilinear can carry on from the returned x. With x =
// 0 and last = 30 this returns 16, and bilinear from there returns 24.
__attribute__((target("avx512f,avx512bw,avx512vl"))) int bilinear16(const BilinearRow& r, quint32* out, int x,
                                                                    int last) {
    const __m512 dys = _mm512_set1_ps(r.dys);
    const __m512 dyc = _mm512_set1_ps(r.dyc);
    const __m512 inv = _mm512_set1_ps(r.inv);
    const __m512 one = _mm512_set1_ps(1.0f);
    const __m512 zero = _mm512_setzero_ps();
    const __m512i oneInt = _mm512_set1_epi32(1);
    const __m512i scx = _mm512_set1_epi32(r.scx);
    const __m512i scy = _mm512_set1_epi32(r.scy);
    const __m512i step = _mm512_set1_epi32(r.stepWords);
    // Two pixels' (x, y) and (x + 1, y) words to (x, y) of both, then (x + 1, y) of both.
    const __m128i split = _mm_setr_epi8(0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15);
    // The weights of pixels 4k to 4k + 3, each over its four lanes.
    const __m512i quad[4] = {
        _mm512_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3),
        _mm512_setr_epi32(4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7),
        _mm512_setr_epi32(8, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11),
        _mm512_setr_epi32(12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 15)};
    // Packing leaves pixel 4k + j in the j-th 128-bit lane, k-th word.
    const __m512i order = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    const __m512i low3 = _mm512_set1_epi32(0x00FFFFFF);
    const quint32* in = r.bottom;
    const quintptr base = reinterpret_cast<quintptr>(in);
    const qsizetype up = r.stepWords;
    // The aligned store below needs the 64-byte boundary.
    alignas(64) qint32 at[16];
    for (; x + 16 <= last; x += 16) {
        const __m512 u = _mm512_mul_ps(_mm512_sub_ps(_mm512_loadu_ps(r.dxc + x), dys), inv);
        const __m512 v = _mm512_mul_ps(_mm512_add_ps(_mm512_loadu_ps(r.dxs + x), dyc), inv);
        // Cut toward zero, minus 1 below zero.
        __m512i ix = _mm512_cvttps_epi32(u);
        // Only lanes below zero lose 1; the others pass through unchanged from the first argument.
        ix = _mm512_mask_sub_epi32(ix, _mm512_cmp_ps_mask(u, zero, _CMP_LT_OQ), ix, oneInt);
        __m512i iy = _mm512_cvttps_epi32(v);
        iy = _mm512_mask_sub_epi32(iy, _mm512_cmp_ps_mask(v, zero, _CMP_LT_OQ), iy, oneInt);
        const __m512 fx = _mm512_sub_ps(u, _mm512_cvtepi32_ps(ix));
        const __m512 fy = _mm512_sub_ps(v, _mm512_cvtepi32_ps(iy));
        const __m512 gx = _mm512_sub_ps(one, fx);
        const __m512 gy = _mm512_sub_ps(one, fy);
        const __m512 w00 = _mm512_mul_ps(gx, gy);
        const __m512 w01 = _mm512_mul_ps(gx, fy);
        const __m512 w10 = _mm512_mul_ps(fx, gy);
        const __m512 w11 = _mm512_mul_ps(fx, fy);
        _mm512_store_si512(at, _mm512_add_epi32(_mm512_add_epi32(scx, ix),
                                                _mm512_mullo_epi32(_mm512_add_epi32(scy, iy), step)));
        // One prefetch for every fourth pixel, the same spacing as in bilinear.
        for (int k = 0; k < 16; k += 4)
            _mm_prefetch(reinterpret_cast<const char*>(base + (qint64(at[k]) + r.aheadWords) * 4),
                         _MM_HINT_T0);
        __m512i mixed[4];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const quint32* a = in + at[4 * k];
            const quint32* b = in + at[4 * k + 1];
            const quint32* c = in + at[4 * k + 2];
            const quint32* d = in + at[4 * k + 3];
            const __m128i lowerAb = _mm_shuffle_epi8(both(a, b), split);
            const __m128i lowerCd = _mm_shuffle_epi8(both(c, d), split);
            const __m128i upperAb = _mm_shuffle_epi8(both(a + up, b + up), split);
            const __m128i upperCd = _mm_shuffle_epi8(both(c + up, d + up), split);
            // Joining the low halves gives column x of all four pixels, and joining the high
            // halves gives column x + 1. This permute takes its index first, whereas the 256-bit
            // one in bilinear takes it last.
            __m512 sum = _mm512_mul_ps(floats16(_mm_unpacklo_epi64(lowerAb, lowerCd)),
                                       _mm512_permutexvar_ps(quad[k], w00));
            sum = _mm512_add_ps(sum, _mm512_mul_ps(floats16(_mm_unpacklo_epi64(upperAb, upperCd)),
                                                   _mm512_permutexvar_ps(quad[k], w01)));
            sum = _mm512_add_ps(sum, _mm512_mul_ps(floats16(_mm_unpackhi_epi64(lowerAb, lowerCd)),
                                                   _mm512_permutexvar_ps(quad[k], w10)));
            sum = _mm512_add_ps(sum, _mm512_mul_ps(floats16(_mm_unpackhi_epi64(upperAb, upperCd)),
                                                   _mm512_permutexvar_ps(quad[k], w11)));
            mixed[k] = _mm512_cvtps_epi32(sum);
        }
        // Sums are never negative: saturating to 0..255 is the cut at 255.
        const __m512i packed = _mm512_packus_epi16(_mm512_packs_epi32(mixed[0], mixed[1]),
                                                   _mm512_packs_epi32(mixed[2], mixed[3]));
        _mm512_storeu_si512(out + x, _mm512_and_si512(_mm512_permutexvar_epi32(order, packed), low3));
    }
    return x;
}

} // namespace DrawingResample::Avx2

#endif
