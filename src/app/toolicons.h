// The pictures of the main window's tool buttons, drawn in code.
#pragma once

#include <QIcon>

#include <string>

namespace lw {

// The picture of the tool button of that name ("NewDrawingButton", ...); an empty icon for any other.
QIcon ToolIcon(const std::string& buttonName);

}  // namespace lw
