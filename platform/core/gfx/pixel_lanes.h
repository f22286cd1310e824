// 128 bits of pixel lanes: four 32-bit pixels, eight 16-bit or sixteen 8-bit
// lanes, lane 0 the lowest. The drawing routines are written once against
// these operations; where SSE2 exists each is its one instruction, elsewhere
// (or with FRIMBEL_PLAIN_PIXELS) plain C++ gives the very same bits. Pixels
// go in and out as 32-bit words by value, so the lanes do not depend on the
// machine's byte order.
//
// Wide is twice that: eight pixels, each operation done on both 128-bit
// halves alike (so a routine written against Lanes gives the same bits on
// Wide, half by half). Where the unit is built for AVX2 each is its one
// instruction; elsewhere it is two Lanes.
//
// A unit may define FRIMBEL_LANES_PLAIN before it includes this to have the
// plain lanes whatever the machine. Each way of building the lanes has a
// namespace of its own, so units built differently never share an inline
// routine.
#pragma once

#include <cstdint>

#if defined(__SSE2__) && !defined(FRIMBEL_PLAIN_PIXELS) && !defined(FRIMBEL_LANES_PLAIN)
#define FRIMBEL_SSE2_PIXELS 1
#include <emmintrin.h>
#if defined(__AVX2__)
#define FRIMBEL_AVX2_PIXELS 1
#include <immintrin.h>
#endif
#endif

#if defined(FRIMBEL_AVX2_PIXELS)
#define FRIMBEL_LANES_FORM avx2
#elif defined(FRIMBEL_SSE2_PIXELS)
#define FRIMBEL_LANES_FORM sse2
#else
#define FRIMBEL_LANES_FORM plain
#endif

namespace px {
inline namespace FRIMBEL_LANES_FORM {

#ifdef FRIMBEL_SSE2_PIXELS

using Lanes = __m128i;

inline Lanes zero() {
    return _mm_setzero_si128();
}
// Pixel w in lane 0, the others 0.
inline Lanes word(uint32_t w) {
    return _mm_cvtsi32_si128(static_cast<int>(w));
}
inline Lanes words(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    return _mm_set_epi32(static_cast<int>(w3), static_cast<int>(w2), static_cast<int>(w1),
                         static_cast<int>(w0));
}
inline uint32_t lowWord(Lanes v) {
    return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}
inline Lanes load4(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// p[0] and p[1] in lanes 0 and 1.
inline Lanes loadPair(const uint32_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}
inline void store4(uint32_t* p, Lanes v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
// Eight 16-bit lanes, lane 0 first.
inline Lanes set16(uint16_t l0, uint16_t l1, uint16_t l2, uint16_t l3, uint16_t l4, uint16_t l5,
                   uint16_t l6, uint16_t l7) {
    return _mm_set_epi16(static_cast<short>(l7), static_cast<short>(l6), static_cast<short>(l5),
                         static_cast<short>(l4), static_cast<short>(l3), static_cast<short>(l2),
                         static_cast<short>(l1), static_cast<short>(l0));
}
inline Lanes splat16(uint16_t v) {
    return _mm_set1_epi16(static_cast<short>(v));
}
inline Lanes splat32(uint32_t v) {
    return _mm_set1_epi32(static_cast<int>(v));
}
// The low (high) eight bytes widened to 16-bit lanes.
inline Lanes widenLow(Lanes v) {
    return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}
inline Lanes widenHigh(Lanes v) {
    return _mm_unpackhi_epi8(v, _mm_setzero_si128());
}
// The low 64 bits of a, then those of b.
inline Lanes lowHalves(Lanes a, Lanes b) {
    return _mm_unpacklo_epi64(a, b);
}
// Pixels a0, b0, a1, b1.
inline Lanes interleave(Lanes a, Lanes b) {
    return _mm_unpacklo_epi32(a, b);
}
// 16-bit lanes to bytes, saturated to 0..255: a's lanes low, b's high.
inline Lanes pack(Lanes a, Lanes b) {
    return _mm_packus_epi16(a, b);
}
inline Lanes add16(Lanes a, Lanes b) {
    return _mm_add_epi16(a, b);
}
inline Lanes sub16(Lanes a, Lanes b) {
    return _mm_sub_epi16(a, b);
}
inline Lanes mulLow16(Lanes a, Lanes b) {
    return _mm_mullo_epi16(a, b);
}
// The high half of the signed 32-bit product.
inline Lanes mulHighSigned16(Lanes a, Lanes b) {
    return _mm_mulhi_epi16(a, b);
}
template <int N> inline Lanes shiftRight16(Lanes v) {
    return _mm_srli_epi16(v, N);
}
template <int N> inline Lanes shiftRight32(Lanes v) {
    return _mm_srli_epi32(v, N);
}
// All ones in the 16-bit lanes whose top bit is set, else 0.
inline Lanes signMask16(Lanes v) {
    return _mm_srai_epi16(v, 15);
}
inline Lanes add32(Lanes a, Lanes b) {
    return _mm_add_epi32(a, b);
}
template <int N> inline Lanes shiftLeft32(Lanes v) {
    return _mm_slli_epi32(v, N);
}
// Pixel K in all four lanes.
template <int K> inline Lanes spread32(Lanes v) {
    return _mm_shuffle_epi32(v, K * 0x55);
}
// The whole register shifted down by 8 bytes.
inline Lanes upperHalf(Lanes v) {
    return _mm_srli_si128(v, 8);
}
inline Lanes bitAnd(Lanes a, Lanes b) {
    return _mm_and_si128(a, b);
}
inline Lanes bitOr(Lanes a, Lanes b) {
    return _mm_or_si128(a, b);
}
inline Lanes bitXor(Lanes a, Lanes b) {
    return _mm_xor_si128(a, b);
}
// ~a & b.
inline Lanes andNot(Lanes a, Lanes b) {
    return _mm_andnot_si128(a, b);
}
inline Lanes addSaturated8(Lanes a, Lanes b) {
    return _mm_adds_epu8(a, b);
}
// All ones in the 32-bit lanes where a equals b.
inline Lanes equal32(Lanes a, Lanes b) {
    return _mm_cmpeq_epi32(a, b);
}
// Bit i from the top bit of byte i.
inline int byteMask(Lanes v) {
    return _mm_movemask_epi8(v);
}
// Lane 3 of each four 16-bit lanes into all four of them.
inline Lanes spreadLane3(Lanes v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff);
}
template <int N> inline uint32_t lane16(Lanes v) {
    return static_cast<uint32_t>(_mm_extract_epi16(v, N));
}
// The 16-bit lanes 0-3 of a and b alternated: a0, b0, a1, b1, ... a3, b3.
inline Lanes interleave16(Lanes a, Lanes b) {
    return _mm_unpacklo_epi16(a, b);
}
// Signed 16-bit lanes multiplied, each two neighbouring products summed into
// one 32-bit lane.
inline Lanes mulAddPairs16(Lanes a, Lanes b) {
    return _mm_madd_epi16(a, b);
}
// Signed 32-bit lanes to 16 bits, saturated: a's four lanes low, b's high.
inline Lanes pack32(Lanes a, Lanes b) {
    return _mm_packs_epi32(a, b);
}

#else

struct Lanes {
    uint16_t h[8];
};

namespace detail {
inline uint8_t byteAt(const Lanes& v, int i) {
    return static_cast<uint8_t>(i % 2 == 0 ? v.h[i / 2] & 0xff : v.h[i / 2] >> 8);
}
inline void setByte(Lanes& v, int i, uint8_t b) {
    uint16_t& h = v.h[i / 2];
    h = static_cast<uint16_t>(i % 2 == 0 ? (h & 0xff00) | b : (h & 0x00ff) | (b << 8));
}
inline uint32_t wordAt(const Lanes& v, int i) {
    return uint32_t{v.h[2 * i]} | uint32_t{v.h[2 * i + 1]} << 16;
}
inline void setWord(Lanes& v, int i, uint32_t w) {
    v.h[2 * i] = static_cast<uint16_t>(w);
    v.h[2 * i + 1] = static_cast<uint16_t>(w >> 16);
}
template <typename F> inline Lanes each16(const Lanes& a, const Lanes& b, F f) {
    Lanes out;
    for (int i = 0; i < 8; ++i)
        out.h[i] = static_cast<uint16_t>(f(a.h[i], b.h[i]));
    return out;
}
} // namespace detail

inline Lanes zero() {
    return Lanes{};
}
inline Lanes words(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    Lanes v;
    detail::setWord(v, 0, w0);
    detail::setWord(v, 1, w1);
    detail::setWord(v, 2, w2);
    detail::setWord(v, 3, w3);
    return v;
}
inline Lanes word(uint32_t w) {
    return words(w, 0, 0, 0);
}
inline uint32_t lowWord(Lanes v) {
    return detail::wordAt(v, 0);
}
inline Lanes load4(const uint32_t* p) {
    return words(p[0], p[1], p[2], p[3]);
}
inline Lanes loadPair(const uint32_t* p) {
    return words(p[0], p[1], 0, 0);
}
inline void store4(uint32_t* p, Lanes v) {
    for (int i = 0; i < 4; ++i)
        p[i] = detail::wordAt(v, i);
}
inline Lanes set16(uint16_t l0, uint16_t l1, uint16_t l2, uint16_t l3, uint16_t l4, uint16_t l5,
                   uint16_t l6, uint16_t l7) {
    return Lanes{{l0, l1, l2, l3, l4, l5, l6, l7}};
}
inline Lanes splat16(uint16_t v) {
    return set16(v, v, v, v, v, v, v, v);
}
inline Lanes splat32(uint32_t v) {
    return words(v, v, v, v);
}
inline Lanes widenLow(Lanes v) {
    Lanes out;
    for (int i = 0; i < 8; ++i)
        out.h[i] = detail::byteAt(v, i);
    return out;
}
inline Lanes widenHigh(Lanes v) {
    Lanes out;
    for (int i = 0; i < 8; ++i)
        out.h[i] = detail::byteAt(v, 8 + i);
    return out;
}
inline Lanes lowHalves(Lanes a, Lanes b) {
    return Lanes{{a.h[0], a.h[1], a.h[2], a.h[3], b.h[0], b.h[1], b.h[2], b.h[3]}};
}
inline Lanes interleave(Lanes a, Lanes b) {
    return words(detail::wordAt(a, 0), detail::wordAt(b, 0), detail::wordAt(a, 1),
                 detail::wordAt(b, 1));
}
inline Lanes pack(Lanes a, Lanes b) {
    Lanes out;
    for (int i = 0; i < 16; ++i) {
        const int s = static_cast<int16_t>(i < 8 ? a.h[i] : b.h[i - 8]);
        detail::setByte(out, i, static_cast<uint8_t>(s < 0 ? 0 : s > 255 ? 255 : s));
    }
    return out;
}
inline Lanes add16(Lanes a, Lanes b) {
    return detail::each16(a, b, [](uint32_t x, uint32_t y) { return x + y; });
}
inline Lanes sub16(Lanes a, Lanes b) {
    return detail::each16(a, b, [](uint32_t x, uint32_t y) { return x - y; });
}
inline Lanes mulLow16(Lanes a, Lanes b) {
    return detail::each16(a, b, [](uint32_t x, uint32_t y) { return x * y; });
}
inline Lanes mulHighSigned16(Lanes a, Lanes b) {
    return detail::each16(a, b, [](uint16_t x, uint16_t y) {
        const int32_t product = int32_t{static_cast<int16_t>(x)} * static_cast<int16_t>(y);
        return static_cast<uint32_t>(product) >> 16;
    });
}
template <int N> inline Lanes shiftRight16(Lanes v) {
    return detail::each16(v, v, [](uint32_t x, uint32_t) { return x >> N; });
}
inline Lanes signMask16(Lanes v) {
    return detail::each16(v, v, [](uint32_t x, uint32_t) { return (x & 0x8000) ? 0xffffu : 0u; });
}
inline Lanes add32(Lanes a, Lanes b) {
    Lanes out;
    for (int i = 0; i < 4; ++i)
        detail::setWord(out, i, detail::wordAt(a, i) + detail::wordAt(b, i));
    return out;
}
template <int N> inline Lanes shiftLeft32(Lanes v) {
    Lanes out;
    for (int i = 0; i < 4; ++i)
        detail::setWord(out, i, detail::wordAt(v, i) << N);
    return out;
}
template <int K> inline Lanes spread32(Lanes v) {
    return splat32(detail::wordAt(v, K));
}
template <int N> inline Lanes shiftRight32(Lanes v) {
    Lanes out;
    for (int i = 0; i < 4; ++i)
        detail::setWord(out, i, detail::wordAt(v, i) >> N);
    return out;
}
inline Lanes upperHalf(Lanes v) {
    return Lanes{{v.h[4], v.h[5], v.h[6], v.h[7], 0, 0, 0, 0}};
}
inline Lanes bitAnd(Lanes a, Lanes b) {
    return detail::each16(a, b, [](uint32_t x, uint32_t y) { return x & y; });
}
inline Lanes bitOr(Lanes a, Lanes b) {
    return detail::each16(a, b, [](uint32_t x, uint32_t y) { return x | y; });
}
inline Lanes bitXor(Lanes a, Lanes b) {
    return detail::each16(a, b, [](uint32_t x, uint32_t y) { return x ^ y; });
}
inline Lanes andNot(Lanes a, Lanes b) {
    return detail::each16(a, b, [](uint32_t x, uint32_t y) { return ~x & y; });
}
inline Lanes addSaturated8(Lanes a, Lanes b) {
    Lanes out;
    for (int i = 0; i < 16; ++i) {
        const int s = detail::byteAt(a, i) + detail::byteAt(b, i);
        detail::setByte(out, i, static_cast<uint8_t>(s > 255 ? 255 : s));
    }
    return out;
}
inline Lanes equal32(Lanes a, Lanes b) {
    Lanes out;
    for (int i = 0; i < 4; ++i)
        detail::setWord(out, i, detail::wordAt(a, i) == detail::wordAt(b, i) ? ~0u : 0u);
    return out;
}
inline int byteMask(Lanes v) {
    int mask = 0;
    for (int i = 0; i < 16; ++i)
        mask |= (detail::byteAt(v, i) >> 7) << i;
    return mask;
}
inline Lanes spreadLane3(Lanes v) {
    return Lanes{{v.h[3], v.h[3], v.h[3], v.h[3], v.h[7], v.h[7], v.h[7], v.h[7]}};
}
template <int N> inline uint32_t lane16(Lanes v) {
    return v.h[N];
}
inline Lanes interleave16(Lanes a, Lanes b) {
    return Lanes{{a.h[0], b.h[0], a.h[1], b.h[1], a.h[2], b.h[2], a.h[3], b.h[3]}};
}
inline Lanes mulAddPairs16(Lanes a, Lanes b) {
    Lanes out;
    for (int i = 0; i < 4; ++i) {
        const auto product = [&](int k) {
            return int64_t{static_cast<int16_t>(a.h[k])} * static_cast<int16_t>(b.h[k]);
        };
        detail::setWord(out, i, static_cast<uint32_t>(product(2 * i) + product(2 * i + 1)));
    }
    return out;
}
inline Lanes pack32(Lanes a, Lanes b) {
    Lanes out;
    for (int i = 0; i < 8; ++i) {
        const auto s = static_cast<int32_t>(detail::wordAt(i < 4 ? a : b, i % 4));
        out.h[i] = static_cast<uint16_t>(s < -32768 ? -32768 : s > 32767 ? 32767 : s);
    }
    return out;
}

#endif

// Whether all four pixels have alpha 0.
inline bool allClear(Lanes v) {
    return byteMask(equal32(shiftRight32<24>(v), zero())) == 0xffff;
}

// ---- Wide: eight pixels, every operation on both halves.

#ifdef FRIMBEL_AVX2_PIXELS

using Wide = __m256i;

inline Wide wide(Lanes low, Lanes high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}
inline Lanes lowHalf(Wide v) {
    return _mm256_castsi256_si128(v);
}
inline Lanes highHalf(Wide v) {
    return _mm256_extracti128_si256(v, 1);
}
// The same 128 bits in both halves.
template <class L> inline L repeat(Lanes v);
template <> inline Lanes repeat<Lanes>(Lanes v) {
    return v;
}
template <> inline Wide repeat<Wide>(Lanes v) {
    return _mm256_broadcastsi128_si256(v);
}
inline Wide load8(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
inline void store8(uint32_t* p, Wide v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
inline Wide widenLow(Wide v) {
    return _mm256_unpacklo_epi8(v, _mm256_setzero_si256());
}
inline Wide widenHigh(Wide v) {
    return _mm256_unpackhi_epi8(v, _mm256_setzero_si256());
}
inline Wide lowHalves(Wide a, Wide b) {
    return _mm256_unpacklo_epi64(a, b);
}
inline Wide interleave(Wide a, Wide b) {
    return _mm256_unpacklo_epi32(a, b);
}
inline Wide pack(Wide a, Wide b) {
    return _mm256_packus_epi16(a, b);
}
inline Wide add16(Wide a, Wide b) {
    return _mm256_add_epi16(a, b);
}
inline Wide sub16(Wide a, Wide b) {
    return _mm256_sub_epi16(a, b);
}
inline Wide mulLow16(Wide a, Wide b) {
    return _mm256_mullo_epi16(a, b);
}
inline Wide mulHighSigned16(Wide a, Wide b) {
    return _mm256_mulhi_epi16(a, b);
}
template <int N> inline Wide shiftRight16(Wide v) {
    return _mm256_srli_epi16(v, N);
}
template <int N> inline Wide shiftRight32(Wide v) {
    return _mm256_srli_epi32(v, N);
}
inline Wide signMask16(Wide v) {
    return _mm256_srai_epi16(v, 15);
}
inline Wide add32(Wide a, Wide b) {
    return _mm256_add_epi32(a, b);
}
template <int N> inline Wide shiftLeft32(Wide v) {
    return _mm256_slli_epi32(v, N);
}
// Pixel K of each half in all four lanes of that half.
template <int K> inline Wide spread32(Wide v) {
    return _mm256_shuffle_epi32(v, K * 0x55);
}
inline Wide upperHalf(Wide v) {
    return _mm256_srli_si256(v, 8);
}
inline Wide bitAnd(Wide a, Wide b) {
    return _mm256_and_si256(a, b);
}
inline Wide bitOr(Wide a, Wide b) {
    return _mm256_or_si256(a, b);
}
inline Wide bitXor(Wide a, Wide b) {
    return _mm256_xor_si256(a, b);
}
inline Wide andNot(Wide a, Wide b) {
    return _mm256_andnot_si256(a, b);
}
inline Wide addSaturated8(Wide a, Wide b) {
    return _mm256_adds_epu8(a, b);
}
inline Wide equal32(Wide a, Wide b) {
    return _mm256_cmpeq_epi32(a, b);
}
inline Wide spreadLane3(Wide v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xff), 0xff);
}
// Whether all eight pixels have alpha 0.
inline bool allClear(Wide v) {
    const Wide alpha = _mm256_srli_epi32(v, 24);
    return _mm256_testz_si256(alpha, alpha) != 0;
}

#else

struct Wide {
    Lanes low, high;
};

inline Wide wide(Lanes low, Lanes high) {
    return Wide{low, high};
}
inline Lanes lowHalf(Wide v) {
    return v.low;
}
inline Lanes highHalf(Wide v) {
    return v.high;
}
template <class L> inline L repeat(Lanes v);
template <> inline Lanes repeat<Lanes>(Lanes v) {
    return v;
}
template <> inline Wide repeat<Wide>(Lanes v) {
    return Wide{v, v};
}
inline Wide load8(const uint32_t* p) {
    return Wide{load4(p), load4(p + 4)};
}
inline void store8(uint32_t* p, Wide v) {
    store4(p, v.low);
    store4(p + 4, v.high);
}

namespace detail {
template <Lanes (*F)(Lanes)> inline Wide halves(Wide v) {
    return Wide{F(v.low), F(v.high)};
}
template <Lanes (*F)(Lanes, Lanes)> inline Wide halves(Wide a, Wide b) {
    return Wide{F(a.low, b.low), F(a.high, b.high)};
}
} // namespace detail

inline Wide widenLow(Wide v) {
    return detail::halves<widenLow>(v);
}
inline Wide widenHigh(Wide v) {
    return detail::halves<widenHigh>(v);
}
inline Wide lowHalves(Wide a, Wide b) {
    return detail::halves<lowHalves>(a, b);
}
inline Wide interleave(Wide a, Wide b) {
    return detail::halves<interleave>(a, b);
}
inline Wide pack(Wide a, Wide b) {
    return detail::halves<pack>(a, b);
}
inline Wide add16(Wide a, Wide b) {
    return detail::halves<add16>(a, b);
}
inline Wide sub16(Wide a, Wide b) {
    return detail::halves<sub16>(a, b);
}
inline Wide mulLow16(Wide a, Wide b) {
    return detail::halves<mulLow16>(a, b);
}
inline Wide mulHighSigned16(Wide a, Wide b) {
    return detail::halves<mulHighSigned16>(a, b);
}
template <int N> inline Wide shiftRight16(Wide v) {
    return detail::halves<shiftRight16<N>>(v);
}
template <int N> inline Wide shiftRight32(Wide v) {
    return detail::halves<shiftRight32<N>>(v);
}
inline Wide signMask16(Wide v) {
    return detail::halves<signMask16>(v);
}
inline Wide add32(Wide a, Wide b) {
    return detail::halves<add32>(a, b);
}
template <int N> inline Wide shiftLeft32(Wide v) {
    return detail::halves<shiftLeft32<N>>(v);
}
template <int K> inline Wide spread32(Wide v) {
    return detail::halves<spread32<K>>(v);
}
inline Wide upperHalf(Wide v) {
    return detail::halves<upperHalf>(v);
}
inline Wide bitAnd(Wide a, Wide b) {
    return detail::halves<bitAnd>(a, b);
}
inline Wide bitOr(Wide a, Wide b) {
    return detail::halves<bitOr>(a, b);
}
inline Wide bitXor(Wide a, Wide b) {
    return detail::halves<bitXor>(a, b);
}
inline Wide andNot(Wide a, Wide b) {
    return detail::halves<andNot>(a, b);
}
inline Wide addSaturated8(Wide a, Wide b) {
    return detail::halves<addSaturated8>(a, b);
}
inline Wide equal32(Wide a, Wide b) {
    return detail::halves<equal32>(a, b);
}
inline Wide spreadLane3(Wide v) {
    return detail::halves<spreadLane3>(v);
}
inline bool allClear(Wide v) {
    return allClear(v.low) && allClear(v.high);
}

#endif

} // namespace FRIMBEL_LANES_FORM
} // namespace px
