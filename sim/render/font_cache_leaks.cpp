// Fontconfig, under Cairo, keeps its font caches for the life of the process and never frees
// them; the leak checker is told so, so that it still reports our own leaks.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COCKPIT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define COCKPIT_ASAN 1
#endif

#if COCKPIT_ASAN
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libcairo.so\nleak:libpixman\n";
}
#endif
