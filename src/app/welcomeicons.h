// The start dialog's button pictures, drawn in code.
#pragma once

#include <QIcon>

namespace lw {

enum class WelcomeIcon { New, Last, Open, Tutorials, Manual, Cancel };

// The picture of a start-dialog button, 22 x 22 pixels on a transparent ground.
QIcon DrawWelcomeIcon(WelcomeIcon kind);

}  // namespace lw
