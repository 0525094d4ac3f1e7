// Test helper: processor time of the calling thread, for timing checks that
// other work on the machine must not fail.
#pragma once

#include <time.h>

#include <cstdint>

namespace medranto {

inline std::int64_t NanosegundosDelHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace medranto
