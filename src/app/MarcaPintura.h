#pragma once

namespace zelu {

// With ZELU_MARCA_PINTURA=FILE in the environment, the first paint of any
// widget (the first time the window is drawn) appends "pintura <CLOCK_MONOTONIC ns>" to FILE (the
// start-up benchmark reads it). Without it nothing is installed. Call after
// the application object exists.
void InstalarMarcaPintura();

}  // namespace zelu
