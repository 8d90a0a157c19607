// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The molecular gases' arithmetic on flat arrays of (x, y) pairs, two or four lanes at a time
// where the processor can: pair forces, the move with the walls, the pair list's check, and
// the gathering and summing of a row of pairs. Apart from the step because it speaks the
// processor's vector operations rather than the simulation's rules: all it must keep is that
// each lane rounds exactly as the plain operation of kinetics.h, so that the bits are the
// same on every processor and in the browser.
#pragma once

#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the processor may lack them, the widest operations are chosen when the program starts.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__AVX__)
#define MOLARIUM_AVX_FORCES 1
#include <immintrin.h>
#endif

#include "framework/kinetics.h"

namespace gas_kernels {

#if defined(MOLARIUM_AVX_FORCES)
// Whether the processor (and the system) can take four lanes at a time.
inline bool HasAvx() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
}

// The two pairs at slots u and w as one (x, y, x, y) vector.
__attribute__((target("avx"))) inline __m256d PairsAt(const double* d, std::size_t u,
                                                      std::size_t w) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(d + 2 * u)),
                              _mm_loadu_pd(d + 2 * w), 1);
}
__attribute__((target("avx"))) inline void StorePairs(double* f, std::size_t u, std::size_t w,
                                                      __m256d v) {
  _mm_storeu_pd(f + 2 * u, _mm256_castpd256_pd128(v));
  _mm_storeu_pd(f + 2 * w, _mm256_extractf128_pd(v, 1));
}

// The first pairs of SoftForces and SpringForces four at a time, where the divisions and roots
// that bound their speed take no longer than two at a time; returns how many were done. Lanes
// u, w, y, z: the offsets of u and y share one vector, those of w and z another.
template <class Slot>
__attribute__((target("avx"))) std::size_t SoftForcesAvx(Slot slot, std::size_t count,
                                                         const double* d, const double* e, double k,
                                                         double* f) {
  std::size_t a = 0;
  const __m256d nk = _mm256_set1_pd(-k);
  for (; a + 3 < count; a += 4) {
    const std::size_t u = slot(a);
    const std::size_t w = slot(a + 1);
    const std::size_t y = slot(a + 2);
    const std::size_t z = slot(a + 3);
    const __m256d ev = _mm256_set_pd(e[z], e[y], e[w], e[u]);
    const __m256d s = _mm256_sqrt_pd(ev);
    __m256d q = _mm256_mul_pd(ev, ev);
    q = _mm256_mul_pd(q, ev);
    q = _mm256_mul_pd(q, ev);
    q = _mm256_mul_pd(q, ev);
    q = _mm256_mul_pd(q, ev);
    q = _mm256_mul_pd(q, s);
    StorePairs(f, u, y,
               _mm256_div_pd(_mm256_mul_pd(nk, PairsAt(d, u, y)), _mm256_unpacklo_pd(q, q)));
    StorePairs(f, w, z,
               _mm256_div_pd(_mm256_mul_pd(nk, PairsAt(d, w, z)), _mm256_unpackhi_pd(q, q)));
  }
  return a;
}
template <class Slot>
__attribute__((target("avx"))) std::size_t SpringForcesAvx(Slot slot, std::size_t count,
                                                           const double* d, const double* e,
                                                           const double* l0, double S, double kb,
                                                           double* f) {
  std::size_t a = 0;
  const __m256d nkb = _mm256_set1_pd(-kb);
  const __m256d sv = _mm256_set1_pd(S);
  for (; a + 3 < count; a += 4) {
    const std::size_t u = slot(a);
    const std::size_t w = slot(a + 1);
    const std::size_t y = slot(a + 2);
    const std::size_t z = slot(a + 3);
    const __m256d ev = _mm256_set_pd(e[z], e[y], e[w], e[u]);
    const __m256d r = _mm256_sqrt_pd(_mm256_div_pd(ev, sv));
    const __m256d s = _mm256_sqrt_pd(ev);
    const __m256d pull =
        _mm256_mul_pd(nkb, _mm256_sub_pd(_mm256_set_pd(l0[z], l0[y], l0[w], l0[u]), r));
    StorePairs(f, u, y,
               _mm256_div_pd(_mm256_mul_pd(_mm256_unpacklo_pd(pull, pull), PairsAt(d, u, y)),
                             _mm256_unpacklo_pd(s, s)));
    StorePairs(f, w, z,
               _mm256_div_pd(_mm256_mul_pd(_mm256_unpackhi_pd(pull, pull), PairsAt(d, w, z)),
                             _mm256_unpackhi_pd(s, s)));
  }
  return a;
}
#endif

// The forces of the pairs at slots slot(0..count), from their offsets and floored e: the
// operations of kinetics::SoftForce and kinetics::SpringForce, two pairs at a time where the
// processor can (each lane rounds exactly as the single operation, so the bits are the same).
// Offsets d and forces f are (x, y) pairs; kb is the bond springs' strength.
template <class Slot>
void SoftForces(Slot slot, std::size_t count, const double* d, const double* e, double k,
                double* f) {
  std::size_t a = 0;
#if defined(MOLARIUM_AVX_FORCES)
  if (HasAvx()) a = SoftForcesAvx(slot, count, d, e, k, f);
#endif
#if defined(__SSE2__)
  const __m128d nk = _mm_set1_pd(-k);
  for (; a + 1 < count; a += 2) {
    const std::size_t u = slot(a);
    const std::size_t w = slot(a + 1);
    const __m128d ev = _mm_set_pd(e[w], e[u]);
    const __m128d s = _mm_sqrt_pd(ev);
    __m128d q = _mm_mul_pd(ev, ev);
    q = _mm_mul_pd(q, ev);
    q = _mm_mul_pd(q, ev);
    q = _mm_mul_pd(q, ev);
    q = _mm_mul_pd(q, ev);
    q = _mm_mul_pd(q, s);
    _mm_storeu_pd(f + 2 * u,
                  _mm_div_pd(_mm_mul_pd(nk, _mm_loadu_pd(d + 2 * u)), _mm_unpacklo_pd(q, q)));
    _mm_storeu_pd(f + 2 * w,
                  _mm_div_pd(_mm_mul_pd(nk, _mm_loadu_pd(d + 2 * w)), _mm_unpackhi_pd(q, q)));
  }
#endif
  for (; a < count; ++a) {
    const std::size_t u = slot(a);
    kinetics::SoftForce(d[2 * u], d[2 * u + 1], e[u], k, f[2 * u], f[2 * u + 1]);
  }
}
template <class Slot>
void SpringForces(Slot slot, std::size_t count, const double* d, const double* e, const double* l0,
                  double S, double kb, double* f) {
  std::size_t a = 0;
#if defined(MOLARIUM_AVX_FORCES)
  if (HasAvx()) a = SpringForcesAvx(slot, count, d, e, l0, S, kb, f);
#endif
#if defined(__SSE2__)
  const __m128d nkb = _mm_set1_pd(-kb);
  const __m128d sv = _mm_set1_pd(S);
  for (; a + 1 < count; a += 2) {
    const std::size_t u = slot(a);
    const std::size_t w = slot(a + 1);
    const __m128d ev = _mm_set_pd(e[w], e[u]);
    const __m128d r = _mm_sqrt_pd(_mm_div_pd(ev, sv));
    const __m128d s = _mm_sqrt_pd(ev);
    const __m128d pull = _mm_mul_pd(nkb, _mm_sub_pd(_mm_set_pd(l0[w], l0[u]), r));
    _mm_storeu_pd(f + 2 * u,
                  _mm_div_pd(_mm_mul_pd(_mm_unpacklo_pd(pull, pull), _mm_loadu_pd(d + 2 * u)),
                             _mm_unpacklo_pd(s, s)));
    _mm_storeu_pd(f + 2 * w,
                  _mm_div_pd(_mm_mul_pd(_mm_unpackhi_pd(pull, pull), _mm_loadu_pd(d + 2 * w)),
                             _mm_unpackhi_pd(s, s)));
  }
#endif
  for (; a < count; ++a) {
    const std::size_t u = slot(a);
    kinetics::SpringForce(d[2 * u], d[2 * u + 1], e[u], S, l0[u], kb, f[2 * u], f[2 * u + 1]);
  }
}

// Whether any of the n points ps has moved from its place in `from` by a squared distance of
// reachSq or more, or is not a number.
inline bool AnyMovedFrom(const double* ps, const double* from, std::size_t n, double reachSq) {
  bool moved = false;
#if defined(__SSE2__)
  const __m128d reach = _mm_set_sd(reachSq);
  __m128d far = _mm_setzero_pd();
  for (std::size_t i = 0; i < n; ++i) {
    const __m128d d = _mm_sub_pd(_mm_loadu_pd(ps + 2 * i), _mm_loadu_pd(from + 2 * i));
    const __m128d sq = _mm_mul_pd(d, d);
    far = _mm_or_pd(far, _mm_cmpnlt_sd(_mm_add_sd(sq, _mm_unpackhi_pd(sq, sq)), reach));
  }
  if ((_mm_movemask_pd(far) & 1) != 0) moved = true;
#else
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = ps[2 * i] - from[2 * i];
    const double dy = ps[2 * i + 1] - from[2 * i + 1];
    if (!(dx * dx + dy * dy < reachSq)) moved = true;
  }
#endif
  return moved;
}

// Writes the pairs of point i with the points listed[begin..end) to the slots from `hits` on:
// the offset (as a pair), e (held at the floor where the rule has one) and the other point;
// returns the next free slot. Each pair is written whether or not it is within the cutoff,
// and its slot is kept only when it is: no branch for the processor to guess wrong on.
inline std::size_t GatherRow(const double* ps, std::size_t i, const int* listed, std::size_t begin,
                             std::size_t end, kinetics::CPairRule p, double* hd, double* he,
                             int* hj, std::size_t hits) {
  const double cutoff = p.C;
  const double floorE = p.hasFloor ? p.F : 0.0;
  const bool floored = p.hasFloor;
#if defined(__SSE2__)
  const __m128d sv = _mm_set_sd(p.S);
  const __m128d pi = _mm_loadu_pd(ps + 2 * i);
  for (std::size_t k = begin; k < end; ++k) {
    const std::size_t j = static_cast<std::size_t>(listed[k]);
    const __m128d d = _mm_sub_pd(_mm_loadu_pd(ps + 2 * j), pi);
    const __m128d sq = _mm_mul_pd(d, d);
    const double e = _mm_cvtsd_f64(_mm_mul_sd(_mm_add_sd(sq, _mm_unpackhi_pd(sq, sq)), sv));
    _mm_storeu_pd(hd + 2 * hits, d);
#else
  const double S = p.S;
  const double xi = ps[2 * i];
  const double yi = ps[2 * i + 1];
  for (std::size_t k = begin; k < end; ++k) {
    const std::size_t j = static_cast<std::size_t>(listed[k]);
    const double dx = ps[2 * j] - xi;
    const double dy = ps[2 * j + 1] - yi;
    const double e = (dx * dx + dy * dy) * S;
    hd[2 * hits] = dx;
    hd[2 * hits + 1] = dy;
#endif
    const bool pass = floored ? e < cutoff : (e < cutoff && e != 0.0);
    hj[hits] = static_cast<int>(j);
    he[hits] = floored && e < floorE ? floorE : e;
    hits += pass;
  }
  return hits;
}

// Sets the acceleration of point i to the sum of its forces in the plain pair loop's order,
// each taken from the other point of its pair: the gathered pairs hf[hBegin..hEnd) with the
// points hj, then the pairs of its own molecule with the points ownAtom[tBegin..tEnd) whose
// forces of act. Set, not added to: no later point has reacted on i yet.
inline void SumRow(double* as, std::size_t i, const int* hj, const double* hf, std::size_t hBegin,
                   std::size_t hEnd, const int* ownAtom, const double* of,
                   const unsigned char* acts, std::size_t tBegin, std::size_t tEnd) {
#if defined(__SSE2__)
  __m128d ai = _mm_setzero_pd();
  for (std::size_t h = hBegin; h < hEnd; ++h) {
    const std::size_t j = static_cast<std::size_t>(hj[h]);
    const __m128d f = _mm_loadu_pd(hf + 2 * h);
    ai = _mm_add_pd(ai, f);
    _mm_storeu_pd(as + 2 * j, _mm_sub_pd(_mm_loadu_pd(as + 2 * j), f));
  }
  for (std::size_t t = tBegin; t < tEnd; ++t) {
    if (acts[t] == 0) continue;
    const std::size_t j = static_cast<std::size_t>(ownAtom[t]);
    const __m128d f = _mm_loadu_pd(of + 2 * t);
    ai = _mm_add_pd(ai, f);
    _mm_storeu_pd(as + 2 * j, _mm_sub_pd(_mm_loadu_pd(as + 2 * j), f));
  }
  _mm_storeu_pd(as + 2 * i, ai);
#else
  double axi = 0.0;
  double ayi = 0.0;
  const auto react = [&](std::size_t j, const double* f) {
    axi += f[0];
    ayi += f[1];
    as[2 * j] -= f[0];
    as[2 * j + 1] -= f[1];
  };
  for (std::size_t h = hBegin; h < hEnd; ++h) react(static_cast<std::size_t>(hj[h]), hf + 2 * h);
  for (std::size_t t = tBegin; t < tEnd; ++t) {
    if (acts[t] != 0) react(static_cast<std::size_t>(ownAtom[t]), of + 2 * t);
  }
  as[2 * i] = axi;
  as[2 * i + 1] = ayi;
#endif
}

// kinetics::MoveAll on the n points: the kinematic update, then the walls, each lane with the
// operations of kinetics::Move and kinetics::Walls.
inline void MoveAndTurnAtWalls(double* ps, double* vs, const double* as, std::size_t n, double dt) {
  const double half = 0.5 * dt;
#if defined(__SSE2__)
  const __m128d hv = _mm_set1_pd(half);
  const __m128d dtv = _mm_set1_pd(dt);
  const __m128d lo = _mm_set1_pd(kinetics::kWallLo);
  const __m128d hi = _mm_set1_pd(kinetics::kWallHi);
  const __m128d sign = _mm_set1_pd(-0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const __m128d a = _mm_loadu_pd(as + 2 * i);
    __m128d v = _mm_loadu_pd(vs + 2 * i);
    const __m128d x = _mm_add_pd(_mm_loadu_pd(ps + 2 * i),
                                 _mm_mul_pd(_mm_add_pd(_mm_mul_pd(_mm_mul_pd(hv, a), a), v), dtv));
    v = _mm_add_pd(v, _mm_mul_pd(dtv, a));
    const __m128d below = _mm_cmplt_pd(x, lo);  // turned to move in: |v|
    v = _mm_or_pd(_mm_and_pd(below, _mm_andnot_pd(sign, v)), _mm_andnot_pd(below, v));
    const __m128d above = _mm_cmpgt_pd(x, hi);  // turned to move in: -|v|
    v = _mm_or_pd(_mm_and_pd(above, _mm_or_pd(sign, v)), _mm_andnot_pd(above, v));
    _mm_storeu_pd(ps + 2 * i, x);
    _mm_storeu_pd(vs + 2 * i, v);
  }
#else
  for (std::size_t c = 0; c < 2 * n; ++c) {
    ps[c] += (half * as[c] * as[c] + vs[c]) * dt;
    vs[c] += dt * as[c];
    if (ps[c] < kinetics::kWallLo) vs[c] = std::fabs(vs[c]);
    if (ps[c] > kinetics::kWallHi) vs[c] = -std::fabs(vs[c]);
  }
#endif
}

}  // namespace gas_kernels
