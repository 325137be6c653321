#pragma once

// Requests from outside to end the program: SIGTERM and SIGINT here (a
// Windows backend: the console's close events). Once held, they no longer end
// the process on the spot, and no library's own handler sees them: a loop
// waits on them and closes the tool its normal way. A process that has not
// ended shortly after a request is ended all the same.

namespace zelu {

// How long a tool has to close its own way after a request (ms). A tool
// closes in tens of ms; the margin is for a machine so busy that a tool in the
// middle of a TLS handshake is not scheduled for a while (and stays inside the
// 5 s Windows gives a console program after its close event).
inline constexpr int kPrazoDoFim = 3000;

// First thing in main, before any thread starts (threads inherit what this
// sets up). Harmless when called again.
void ReterPedidosDeFim();
// Becomes readable at the first request and stays so, for poll or a socket
// notifier (a backend without such descriptors hands out one end of a local
// socket pair); -1 when requests are not held.
int DescritorDoPedidoDeFim();
// An end has been requested.
bool FimPedido();
// In a child process, between fork and exec (QProcess's child modifier): the
// ordinary handling of the signals back, so the program it runs can be ended
// as usual. Nothing to do where children do not inherit it.
void DevolverSinaisAoFilho();

}  // namespace zelu
