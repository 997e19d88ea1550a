/* Exports one data table and calls its one import only when r is 0. */
__declspec(dllexport) int Linkage[4] = {19, 0, 0, 0};
__declspec(dllimport) int __stdcall Beep(unsigned, unsigned);
int __stdcall DllMainCRTStartup(void* h, unsigned r, void* p) { (void)h; (void)p; return r ? 1 : Beep(1, 1); }
