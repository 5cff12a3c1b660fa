#pragma once

// Marks a benchmark's timed loop for callgrind: run under
//   valgrind --tool=callgrind --collect-atstart=no <bench> --benchmark_filter=<one case>
//     --benchmark_min_time=0.000001
// and the instructions counted are those of the loop's one iteration. Without valgrind's header,
// or outside valgrind, the marks do nothing.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TD_TOGGLE_INSTRUCTION_COUNT() CALLGRIND_TOGGLE_COLLECT
#else
#define TD_TOGGLE_INSTRUCTION_COUNT() ((void)0)
#endif

// Counts instructions while it lives.
struct TdInstructionCount {
    TdInstructionCount() { TD_TOGGLE_INSTRUCTION_COUNT(); }
    ~TdInstructionCount() { TD_TOGGLE_INSTRUCTION_COUNT(); }
    TdInstructionCount(const TdInstructionCount &) = delete;
    TdInstructionCount &operator=(const TdInstructionCount &) = delete;
};
