#pragma once
// Icons drawn once per process and shared by every window. The style caches an icon's scaled pixmaps
// under the icon's own key, so an icon drawn anew for each window left its cached pixmaps and their
// keys behind every window opened and closed.

#include <QIcon>
#include <QString>
#include <functional>

namespace korva::toolkit {

// The icon known by `key`, drawn by `draw` the first time it is asked for.
QIcon sharedIcon(const QString& key, const std::function<QIcon()>& draw);
// Lets every shared icon go: the module's shut-down calls it while the application object still
// exists (an icon must not outlive it), and before the library is unloaded.
void releaseSharedIcons();

}  // namespace korva::toolkit
