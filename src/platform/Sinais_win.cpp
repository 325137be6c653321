// End requests on Windows: the console's Ctrl+C, Ctrl+Break and close events.
// The notice is a loopback UDP socket that a datagram makes readable for
// good, so the event loop's socket notifier and a poll see it as on Linux.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ApoioWin.h"
#include "platform/Sinais.h"

namespace zelu {
namespace {

std::atomic<int> gAviso{-1};  // the reading end, never read
std::atomic<int> gSinal{0};   // the first request's event, plus one
SOCKET gEscritor = INVALID_SOCKET;

BOOL WINAPI AoEventoDoConsole(DWORD evento) {
  switch (evento) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: break;
    default: return FALSE;
  }
  int nenhum = 0;
  if (gSinal.compare_exchange_strong(nenhum, static_cast<int>(evento) + 1)) {
    const char um = 1;
    send(gEscritor, &um, 1, 0);
  }
  // The tool had its chance to close as usual; whatever hangs ends here.
  std::this_thread::sleep_for(std::chrono::milliseconds(kPrazoDoFim));
  // The status a console program ended by Ctrl+C has.
  ExitProcess(0xC000013A);
}

}  // namespace

void ReterPedidosDeFim() {
  if (gAviso >= 0) return;
  SOCKET leitor, escritor;
  u_long naoBloqueia = 1;
  if (!win::ParDeAviso(leitor, escritor)) return;  // a request then keeps its default effect
  if (ioctlsocket(leitor, FIONBIO, &naoBloqueia) != 0) {
    closesocket(leitor);
    closesocket(escritor);
    return;
  }
  gEscritor = escritor;
  gAviso = static_cast<int>(leitor);
  SetConsoleCtrlHandler(AoEventoDoConsole, TRUE);
}

int DescritorDoPedidoDeFim() { return gAviso; }

bool FimPedido() { return gSinal != 0; }

// Children do not inherit a console handler.
void DevolverSinaisAoFilho() {}

}  // namespace zelu
