// Exports the one function that the client in dependente.cpp imports.
extern "C" __declspec(dllexport) int dependencia_ausente(void) { return 1; }
