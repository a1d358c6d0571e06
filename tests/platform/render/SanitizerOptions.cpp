// This program opens OpenGL windows, and Mesa's software rasteriser brings
// LLVM with it. In sanitizer builds the leak checker's tracking of dynamic
// thread-local blocks misreads LLVM's block and crashes at exit. The blocks
// are still found through each thread's own table, so turning the tracking
// off hides nothing. (No effect in builds without sanitizers.)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
