/* The settings every program of ours gives jemalloc, read by it as the program starts. */

/* retain:false: address space that a freed block held goes back to the system once its pages are given
   back, as with the C library's allocator, so a run under a limit on its address space (ulimit -v) meets
   the limit where it would without jemalloc: a text too long is told as such, not as memory running out.
   dirty_decay_ms:-1: freed pages are kept for the next blocks, not given back ten seconds later, so a
   project opened after another one reuses them instead of faulting in fresh pages (as the C library
   keeps its heap). */
const char* malloc_conf = "retain:false,dirty_decay_ms:-1";
