// Libraries that keep memory for the life of the process by design: fontconfig's caches under
// Cairo (as in every program that draws text) and, in the viewer, the desktop-bus connection SDL
// opens on X11. The leak checker is told so, so that it still reports our own leaks.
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
    return "leak:libfontconfig.so\nleak:libcairo.so\nleak:libpixman\nleak:libdbus-1.so\n"
           "leak:libSDL2\nleak:libX11.so\n";
}
#endif
