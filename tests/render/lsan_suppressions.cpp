// Mesa's llvmpipe (its LLVM JIT and driver, built without frame pointers) keeps allocations it
// never frees, and their stacks cannot be unwound to a module name that a suppression could
// match. So leak checking is off in this binary only; AddressSanitizer's other checks and
// UndefinedBehaviorSanitizer stay on, and the engine tests keep leak checking for the nodes'
// own code, which they run headless.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
