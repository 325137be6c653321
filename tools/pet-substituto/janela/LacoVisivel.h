#pragma once

namespace zelu::pet {

class TLaco;

// Returned when a port is taken: another pet runs.
inline constexpr int kPortaOcupada = 101;

// Binds the ports and runs the pet with her window on the desktop: the
// window toolkit's event loop drives the same steps as the headless loop.
// Returns the exit status, or kPortaOcupada.
int RodarComJanela(TLaco& laco);

}  // namespace zelu::pet
