/* The settings every program of ours gives jemalloc, read by it as the program starts. */

/* retain:false: address space that a freed block held goes back to the system once its pages are given
   back, as with the C library's allocator, so a run under a limit on its address space (ulimit -v) meets
   the limit where it would without jemalloc: a text too long is told as such, not as memory running out.
   dirty_decay_ms:-1: freed pages are kept for the next blocks and never given back by age. A fault on a
   fresh page costs far more than reusing a freed one, and a large project's work frees pages early that
   it needs again later: given back as they aged (ten seconds, or ten minutes, under which jemalloc also
   gives back blocks of 8 MB and more at once, the file's text the next open reads into), opening 16x the
   large project after another took 1.1 to 1.9 times its time; given back at once, 3.5 to 5 times, and
   macro generation at 4x about 9 times. Pages go back instead where a large piece of work ends and the
   freed ones outnumber those in use (GiveBackFreedMemory).
   lg_extent_max_active_fit:30: a freed run of pages may be cut for a block of any size (by default only
   for blocks at least a 64th of its length). Kept for ever, the long runs that a file's text, a macro's
   text or a growing table left behind were otherwise reused only by blocks as large, and every open of
   a large project faulted fresh pages beside them: opening 16x the large project again and again peaked
   at 615 MB to 1.2 GB and now at about 385 MB (285 MB with every freed page given back at once), macro
   generation at 4x at 195 MB and now 105 MB (91 MB), and neither is slower, since the runs are reused. */
const char* malloc_conf = "retain:false,dirty_decay_ms:-1,lg_extent_max_active_fit:30";
