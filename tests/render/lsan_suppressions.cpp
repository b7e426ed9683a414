// Mesa (llvmpipe, its LLVM and the EGL loader) keeps allocations it never frees; those are not
// ours. Only stacks that pass through these libraries are suppressed.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgallium\n"
         "leak:swrast_dri\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa\n"
         "leak:libglapi\n"
         "leak:libdrm\n";
}
