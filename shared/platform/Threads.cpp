// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Where the programs' worker threads run.
#include "RuntimeServices.h"

#include <sched.h>

namespace runtime {

int currentProcessor() { return ::sched_getcpu(); }

void keepOffProcessor(int processor) {
  if (processor < 0 || processor >= CPU_SETSIZE) return;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  if (!CPU_ISSET(processor, &allowed) || CPU_COUNT(&allowed) < 2) return;
  CPU_CLR(processor, &allowed);
  // A thread that stays where it is merely runs a little later: nothing to report.
  (void)::sched_setaffinity(0, sizeof allowed, &allowed);
}

}  // namespace runtime
