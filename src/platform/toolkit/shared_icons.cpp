#include "platform/toolkit/shared_icons.h"

#include <QCoreApplication>
#include <QHash>
#include <memory>

namespace korva::toolkit {

namespace {

// Where icons left at process exit stay, still reachable, until the process ends.
QHash<QString, QIcon>* leftAtExit = nullptr;

// The module's shut-down releases the icons. Past it, at process exit, a host may have destroyed its
// application object already: the icons are then left to the process's end rather than destroyed
// without it.
struct Icons {
  std::unique_ptr<QHash<QString, QIcon>> byKey;
  ~Icons() {
    if (!QCoreApplication::instance()) leftAtExit = byKey.release();
  }
};

Icons& icons() {
  static Icons held;
  return held;
}

}  // namespace

QIcon sharedIcon(const QString& key, const std::function<QIcon()>& draw) {
  auto& cache = icons().byKey;
  if (!cache) cache = std::make_unique<QHash<QString, QIcon>>();
  auto it = cache->constFind(key);
  if (it == cache->constEnd()) it = cache->insert(key, draw());
  return *it;
}

void releaseSharedIcons() {
  icons().byKey.reset();
}

}  // namespace korva::toolkit
