// Small button pictures drawn in code, shared by the windows that show them.
#pragma once

#include <QIcon>

namespace lw {

// A small cross: the delete buttons' glyph.
QIcon DeleteIcon();

}  // namespace lw
