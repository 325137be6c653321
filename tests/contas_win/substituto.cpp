/* A stand-in for the engine's client, for the tests: it has every function
   Qt's Firebird driver imports (the rest come from substituto_resto.cpp, made
   by the build), and every attach or creation fails with a text of its own,
   so a test sees the driver reach this very DLL. */
#include <cstdint>
#include <cstring>

typedef intptr_t ISC_STATUS;

extern "C" __declspec(dllexport) ISC_STATUS
    isc_attach_database(ISC_STATUS* st, short n, const char* nome, void* db, short m, const char* dpb) {
  (void)n, (void)nome, (void)db, (void)m, (void)dpb;
  st[0] = 1;
  st[1] = 335544344; /* isc_io_error */
  st[2] = 0;
  return st[1];
}

// Creation fails the same way (no engine behind it).
extern "C" __declspec(dllexport) ISC_STATUS
    isc_create_database(ISC_STATUS* st, short n, const char* nome, void* db, short m, const char* dpb, short tipo) {
  (void)tipo;
  return isc_attach_database(st, n, nome, db, m, dpb);
}

extern "C" __declspec(dllexport) int32_t fb_interpret(char* buf, unsigned int tam, const ISC_STATUS** vetor) {
  static const ISC_STATUS fim[3] = {0, 0, 0};
  static const char texto[] = "cliente substituto dos testes: sem motor";
  if (!vetor || !*vetor || (*vetor)[0] == 0 || (*vetor)[1] == 0 || tam < sizeof texto) return 0;
  memcpy(buf, texto, sizeof texto);
  *vetor = fim;
  return (int32_t)(sizeof texto - 1);
}

extern "C" __declspec(dllexport) int32_t isc_sqlcode(const ISC_STATUS* st) {
  (void)st;
  return -902;
}
