// The one display facade of the process.
#include "model/display.h"

namespace lw {

LWDisplay* theDisplay = nullptr;

}  // namespace lw
