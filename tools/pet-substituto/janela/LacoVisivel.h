#pragma once

namespace zelu::pet {

class TLaco;

// Runs the pet with her window on the desktop: the window toolkit's event
// loop drives the same steps as the headless loop. Returns the exit status.
int RodarComJanela(TLaco& laco);

}  // namespace zelu::pet
