// Mesa's llvmpipe keeps allocations until the process ends, and its stacks cannot be matched by a
// suppression; leak checking is off in this GL binary only (the headless game tests keep it).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
