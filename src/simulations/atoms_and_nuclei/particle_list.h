// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CParticleList: an owning, ordered array of particles that a simulation keeps apart from
// `atoms` (alpha particles, neutrons, radiation), so they can never be picked or labelled.
// Removing a particle keeps its record for the next one that is added, so a simulation that
// fires and loses particles in its Step allocates only while it holds more of them than ever
// before; Reserve makes records ahead of time.
#pragma once

#include <memory>
#include <vector>

#include "framework/atom.h"

class CParticleList {
 public:
  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  // The i-th particle in order; i must be within 0..Count()-1.
  CAtom& operator[](int i) { return *items_[static_cast<std::size_t>(i)]; }
  const CAtom& operator[](int i) const { return *items_[static_cast<std::size_t>(i)]; }

  // Appends a particle as a new CAtom(kind) would be (two random draws for its velocity, at
  // (0, 0)) and returns it.
  CAtom& Add(int kind);
  // Removes the i-th particle; later ones move down one place. An index out of range throws
  // std::out_of_range.
  void Remove(int i);
  // Removes every particle.
  void Clear() { count_ = 0; }
  // Moves every particle by its velocity and removes, in order, those that have left the
  // unit box.
  void MoveAndDropLeavers();
  // Makes sure that at least `spare` more particles can be added without allocating.
  void ReserveSpare(int spare);

  // A record made ahead of time for a particle that will be created later (by assigning it a
  // fresh CAtom); making it uses up no random numbers.
  static std::unique_ptr<CAtom> NewRecord();

 private:
  // Live particles first, in order, then the spare records.
  std::vector<std::unique_ptr<CAtom>> items_;
  int count_ = 0;
};
