// Giving the pages of freed blocks back to the system at the end of a large piece of work.
#pragma once

namespace lw {

// Hands the pages that freed blocks hold, and that no live block uses, back to the system when they
// outnumber the pages in use (under the C library's allocator: whatever it can trim). The allocator
// keeps such pages for the next blocks while work goes on, since faulting fresh pages in costs far more
// than reusing them; called where a large piece of work ends (a project opened or closed, a macro
// created), it keeps a large project's pages from staying resident once a smaller one or none is open,
// while the same work done again (the next open of a project of its size) keeps reusing them. It costs
// a pass over the pages it gives back, and later work faults in anew what it needs: never call it per
// edit or per redraw.
void GiveBackFreedMemory();

}  // namespace lw
