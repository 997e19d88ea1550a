// The library entry point of every module: it only reports success. All set-up happens in the
// gauge callbacks.
#if defined(_WIN32)
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
