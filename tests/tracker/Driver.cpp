// The tracker mode as a program of its own, the way the application's main
// runs it for "--rastreador".
#include "tracker/Rastreador.h"

int main(int argc, char** argv) { return ModoRastreador(zelu::ArgumentosDe(argc, argv)); }
