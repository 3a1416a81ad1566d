#pragma once

namespace korva::apps {

// Keeps Qt's chatter about the headless platform off the user's terminal (the offscreen plugin's
// "does not support raise()" and similar notes, the runtime-folder warning); every other Qt
// warning still goes to standard error.
void QuietPlatformMessages();

}  // namespace korva::apps
