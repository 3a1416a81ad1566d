/*
 * Sounds the system beep, or adds to the innermost live counter instead; counters nest because
 * each saves the one it replaced.
 */
#include "platform/toolkit/beep.h"

#include <QApplication>

namespace korva::toolkit {
namespace {
ScopedBeepCounter* activeCounter = nullptr;
}

void beep() {
  if (activeCounter) {
    ++activeCounter->count_;
    return;
  }
  if (QCoreApplication::instance()) QApplication::beep();
}

ScopedBeepCounter::ScopedBeepCounter() : previous_(activeCounter) {
  activeCounter = this;
}

ScopedBeepCounter::~ScopedBeepCounter() {
  activeCounter = previous_;
}

}  // namespace korva::toolkit
