#pragma once

#include <QString>

namespace korva::files {

// Why the system refused to create or write a file (an errno value), in Portuguese words a user can
// act on ("a pasta não existe", "não há espaço livre no disco"); the system's own text for others.
QString FileErrorReason(int systemError);

}  // namespace korva::files
