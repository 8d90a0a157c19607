// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/atoms_and_nuclei/particle_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/rand.h"

CAtom& CParticleList::Add(int kind) {
  const std::size_t at = static_cast<std::size_t>(count_);
  if (at < items_.size()) {
    *items_[at] = CAtom(kind);
  } else {
    items_.push_back(std::make_unique<CAtom>(kind));
  }
  ++count_;
  return *items_[at];
}

void CParticleList::Remove(int i) {
  if (i < 0 || i >= count_) {
    throw std::out_of_range("CParticleList::Remove: index " + std::to_string(i) + " outside 0.." +
                            std::to_string(count_ - 1));
  }
  // The removed record moves to the front of the spares; the order of the rest is kept.
  const auto first = items_.begin() + i;
  std::rotate(first, first + 1, items_.begin() + count_);
  --count_;
}

void CParticleList::ReserveSpare(int spare) {
  const std::size_t wanted = static_cast<std::size_t>(count_) + static_cast<std::size_t>(spare);
  if (items_.size() >= wanted) return;
  items_.reserve(wanted);
  while (items_.size() < wanted) items_.push_back(NewRecord());
}

std::unique_ptr<CAtom> CParticleList::NewRecord() {
  // The particle that takes the record draws its own random velocity when it is created, so
  // the generator is put back to where it was.
  const CRand saved = CRand::Global();
  auto record = std::make_unique<CAtom>(0);
  CRand::Global() = saved;
  return record;
}

void CParticleList::MoveAndDropLeavers() {
  int i = 0;
  while (i < count_) {
    CAtom& a = (*this)[i];
    a.x += a.vx;
    a.y += a.vy;
    if (a.x < 0 || a.y < 0 || a.x > 1 || a.y > 1) {
      Remove(i);
      continue;
    }
    ++i;
  }
}
