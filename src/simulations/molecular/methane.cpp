/*
 * Methane: the shared molecular gas set up for methane, with id 120.
 */
#include "simulations/molecular/methane.h"

CProg_Methane::CProg_Methane() : CMolecularGas(Gas::Methane) {}

int CProg_Methane::GetId() const {
  return 120;
}

std::string CProg_Methane::GetTitle() const {
  return "Methane";
}
