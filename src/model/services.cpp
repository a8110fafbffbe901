// The services of the layers above the model, installed by the application.
#include "model/runtimeservices.h"
#include "model/writerservices.h"

namespace lw {

MacroWriterServices* theMacroWriter = nullptr;
RuntimeServices* theRuntime = nullptr;

}  // namespace lw
