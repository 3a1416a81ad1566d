#pragma once
// The icons of the module's tool bars, drawn in code (no image files to ship).

#include <QIcon>

namespace korva::toolkit {

enum class IconKind { Preview, Print, Exit, FirstPage, PreviousPage, NextPage, LastPage };

QIcon drawIcon(IconKind kind, int size = 16);

}  // namespace korva::toolkit
