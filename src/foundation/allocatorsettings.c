/* The settings every program of ours gives jemalloc, read by it as the program starts. */

/* Address space that a freed block held goes back to the system at once, as with the C library's
   allocator: a run under a limit on its address space (ulimit -v) meets the limit where it would without
   jemalloc, so a text too long is told as such and not as memory running out. */
const char* malloc_conf = "retain:false";
