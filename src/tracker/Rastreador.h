#pragma once

#include "core/linha/Opcoes.h"

// The "--rastreador" mode: reports the visible edges of the desktop's windows
// to the pet until the pet's process ends or a newer tracker takes over.
// Returns the process exit status.
int ModoRastreador(const zelu::TArgumentos& args);
