/* A valid DLL by the client's name with only part of its functions. */
extern "C" __declspec(dllexport) int isc_attach_database(void) { return 0; }
extern "C" __declspec(dllexport) int isc_detach_database(void) { return 0; }
