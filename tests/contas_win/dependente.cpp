/* A client that needs a DLL the engine folder lacks. */
extern "C" __declspec(dllimport) int dependencia_ausente(void);
extern "C" __declspec(dllexport) int isc_attach_database(void) { return dependencia_ausente(); }
