// The entry of ZeluPet-rede.so (contas/Rede.h).
#include "contas/Rede.h"

extern "C" __attribute__((visibility("default"))) const zelu::TRede* ZeluPetRede() { return &zelu::RedeLigada(); }
