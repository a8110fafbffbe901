/* The settings every program of ours gives jemalloc, read by it as the program starts. */

/* retain:false: address space that a freed block held goes back to the system once its pages are given
   back, as with the C library's allocator, so a run under a limit on its address space (ulimit -v) meets
   the limit where it would without jemalloc: a text too long is told as such, not as memory running out.
   dirty_decay_ms:-1: freed pages are kept for the next blocks and never given back by time. Here a fault
   on a fresh page costs far more than reusing a freed one: giving pages back as they age (the default's
   ten seconds, or even ten minutes for all but blocks of 8 MB and more, which that default gives back at
   once) made opening 16x the large project after another 1.3 to 1.6 times as slow and macro generation
   at 4x up to 1.3 times, and giving them back at once 2.6 and 6 times. Pages go back instead where a large
   piece of work ends and the freed ones outnumber those in use (GiveBackFreedMemory).
   lg_extent_max_active_fit:30: a freed run of pages of any length may be cut for a smaller block (the
   default cuts none more than 64 times the block's size). Kept for ever, the large runs that a file's
   text, a macro's text or a growing table left behind were otherwise reused only by blocks as large,
   and every open of a large project faulted fresh pages beside them: opening 16x the large project again
   and again peaked at 615 MB to 1.2 GB, where it now peaks at about 390 MB (285 MB when every freed page
   goes back at once), and it is faster, since the runs are reused instead of faulted in. */
const char* malloc_conf = "retain:false,dirty_decay_ms:-1,lg_extent_max_active_fit:30";
