/*
 * Hands out one process-wide generator, built on first use.
 */
#include "platform/rand.h"

CRand& CRand::Global() {
  static CRand generator;
  return generator;
}
