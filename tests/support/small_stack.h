#pragma once
// Running a piece of a test on a thread with a small stack, as a host's worker thread may have:
// 1 MB. Under AddressSanitizer every frame carries red zones and nothing is optimised, so frames are
// several times larger and the same depth needs more stack.

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <functional>

namespace korva::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kSmallStack = 8 << 20;
#else
inline constexpr std::size_t kSmallStack = 1 << 20;
#endif

// Runs `work` on a thread whose stack is `bytes` large and waits for it.
inline void onSmallStack(const std::function<void()>& work, std::size_t bytes = kSmallStack) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  auto trampoline = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, trampoline, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

}  // namespace korva::test
