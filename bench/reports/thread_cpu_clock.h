#pragma once
// The CPU time of the calling thread as a clock: the machine runs other programs, whose load would
// blur a ratio of wall-clock times. A report runs on one thread, so its CPU time is its work.

#include <time.h>

#include <chrono>
#include <cstdint>

struct ThreadCpuClock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<ThreadCpuClock, duration>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec));
  }
};
