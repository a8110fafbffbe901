// Giving the pages of freed blocks back to the system at the end of a large piece of work.
#pragma once

namespace lw {

// Hands every page that freed blocks hold, and that no live block uses, back to the system, whichever
// allocator the program links. The allocator keeps such pages for the next blocks while work goes on
// (faulting fresh pages in costs far more than reusing them); called where a large piece of work ends (a
// project opened or closed, a macro created), it keeps what that work left behind from staying resident
// until the program ends. It costs a pass over those pages, and the next work faults in what it needs
// anew: never call it per edit or per redraw.
void GiveBackFreedMemory();

}  // namespace lw
