#pragma once
// The system's default beep, with a seam so tests can count beeps instead of hearing them.

namespace korva::toolkit {

void beep();

// Test seam: counts the beeps while alive; no sound is made.
class ScopedBeepCounter {
 public:
  ScopedBeepCounter();
  ~ScopedBeepCounter();
  ScopedBeepCounter(const ScopedBeepCounter&) = delete;
  ScopedBeepCounter& operator=(const ScopedBeepCounter&) = delete;

  int count() const { return count_; }
  void reset() { count_ = 0; }

 private:
  friend void beep();

  int count_ = 0;
  ScopedBeepCounter* previous_;
};

}  // namespace korva::toolkit
