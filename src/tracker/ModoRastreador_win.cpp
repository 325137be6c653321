// The desktop tracker on Windows: top-level windows from the system's
// enumeration, frame bounds and cloaking from the desktop window manager,
// window-event hooks out of context, and the pet's windows kept off the
// taskbar and made click-through on request. The rules of which windows
// count and the report itself are the core's, shared with the X11 tracker.
#include <dwmapi.h>
#include <shobjidl.h>
#include <windows.h>
#include <winsock2.h>

#include <memory>
#include <string>

#include "core/contrato/Ferramentas.h"
#include "core/contrato/Mensagens.h"
#include "core/rastreador/Filtro.h"
#include "core/rastreador/Relatorio.h"
#include "platform/ApoioWin.h"
#include "platform/Instancia.h"
#include "platform/LinkPet.h"
#include "platform/ProcessoPet.h"
#include "tracker/Rastreador.h"

namespace zelu {

namespace {

const TFerramenta& kRastreador = Ferramenta(TModo::Rastreador);
constexpr DWORD kEsperaTroca = 3000;  // ms a newer tracker waits for the old one
constexpr uint32_t kTiquesPorRelatorio = 15;
constexpr size_t kBufferMouse = 128;
constexpr DWORD kAtributoCamuflada = 14;  // DWMWA_CLOAKED
constexpr DWORD kAtributoMoldura = 9;     // DWMWA_EXTENDED_FRAME_BOUNDS

using TConsultaDwm = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

// Everything the callbacks (enumeration, hooks, timer) reach: they carry no
// context of their own. One tracker per process.
struct TEstado {
  TProcessoPet* pet = nullptr;
  TEmissorPet* emissor = nullptr;
  TLinkPet* ouvinte = nullptr;
  bool ouvindo = false;
  TConsultaDwm consulta = nullptr;
  ITaskbarList* barra = nullptr;
  uint32_t alvoMouse = 0;
  bool passarMouse = false;
  bool mudou = false;
  uint32_t tiques = 0;
  uint32_t relatorios = 0;
  DWORD pidProprio = 0;
  TJanelas janelas;
};
TEstado* gEstado = nullptr;

HWND Janela(uint32_t h) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(h)); }

void EsconderDaBarra(HWND w) {
  const LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
  if ((ex & WS_EX_TOOLWINDOW) && !(ex & WS_EX_APPWINDOW)) return;
  SetWindowLongW(w, GWL_EXSTYLE, (ex | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
  if (gEstado->barra) gEstado->barra->DeleteTab(w);
}

bool ClassePulada(HWND w) {
  wchar_t classe[65] = {};
  GetClassNameW(w, classe, 65);
  const std::wstring c = classe;
  return c == L"Progman" || c == L"WorkerW" || c == L"Shell_TrayWnd" || c == L"Shell_SecondaryTrayWnd";
}

BOOL CALLBACK ColetarJanela(HWND w, LPARAM) {
  TEstado& e = *gEstado;
  TDadosJanela d;
  d.visivel = IsWindowVisible(w);
  d.minimizada = IsIconic(w);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  d.pid = pid;
  d.temDono = GetWindow(w, GW_OWNER) != nullptr;
  const LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
  d.foraDaBarra = (ex & WS_EX_TOOLWINDOW) && !(ex & WS_EX_APPWINDOW);
  d.entradaVazia = ex & WS_EX_TRANSPARENT;
  d.temTitulo = GetWindowTextLengthW(w) > 0;
  d.tipoPulado = ClassePulada(w);
  RECT r{};
  bool temMoldura = false;
  if (e.consulta) {
    // On another virtual desktop, or hidden by the system: cloaked.
    DWORD camuflada = 0;
    if (e.consulta(w, kAtributoCamuflada, &camuflada, sizeof camuflada) == S_OK && camuflada != 0) d.outraMesa = true;
    // The visible frame, without the invisible resize borders.
    temMoldura = e.consulta(w, kAtributoMoldura, &r, sizeof r) == S_OK;
  }
  if (!temMoldura) GetWindowRect(w, &r);
  d.limites = {r.left, r.top, r.right, r.bottom};
  switch (FiltrarJanela(d, e.pet->Pid(), e.pidProprio)) {
    case TDecisaoJanela::Rastrear:
      e.janelas.push_back({static_cast<uint32_t>(reinterpret_cast<uintptr_t>(w)), d.limites});
      break;
    case TDecisaoJanela::EsconderDaBarra: EsconderDaBarra(w); break;
    case TDecisaoJanela::Pular: break;
  }
  return TRUE;
}

void EnviarRelatorio() {
  TEstado& e = *gEstado;
  e.janelas.clear();
  EnumWindows(ColetarJanela, 0);
  const std::string texto = TextoRelatorio(e.relatorios, e.ouvindo, e.janelas);
  ++e.relatorios;
  e.emissor->Enviar(texto);
}

// Only a top-level window of the pet is ever changed.
void AplicarMouse() {
  TEstado& e = *gEstado;
  HWND w = Janela(e.alvoMouse);
  if (e.alvoMouse == 0 || !IsWindow(w)) return;
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != e.pet->Pid()) return;
  const LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
  LONG novo = ex | WS_EX_LAYERED;
  novo = e.passarMouse ? (novo | WS_EX_TRANSPARENT) : (novo & ~WS_EX_TRANSPARENT);
  if (novo == ex) return;
  SetWindowLongW(w, GWL_EXSTYLE, novo);
  if (!(ex & WS_EX_LAYERED)) SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA);
}

void LerMouse() {
  TEstado& e = *gEstado;
  e.ouvinte->LerSocket(
      [&e](std::string_view m) {
        if (auto pedido = InterpretarMouse(m)) {
          e.alvoMouse = pedido->Janela;
          e.passarMouse = pedido->Passar;
          AplicarMouse();
        }
      },
      kBufferMouse);
}

void CALLBACK AoEventoDeJanela(HWINEVENTHOOK, DWORD, HWND w, LONG objeto, LONG filho, DWORD, DWORD) {
  if (objeto == OBJID_WINDOW && filho == CHILDID_SELF && w && GetAncestor(w, GA_ROOT) == w) gEstado->mudou = true;
}

void CALLBACK AoTique(HWND, UINT, UINT_PTR, DWORD) {
  TEstado& e = *gEstado;
  ++e.tiques;
  if (e.pet->Terminou()) {
    PostQuitMessage(0);
    return;
  }
  AplicarMouse();
  if (e.mudou || e.tiques % kTiquesPorRelatorio == 0) {
    e.mudou = false;
    EnviarRelatorio();
  }
}

// A routine the system may not have, looked up by name (through the generic
// function type, as the system's own headers say to).
template <typename TFuncao>
TFuncao Rotina(HMODULE modulo, const char* nome) {
  return modulo ? reinterpret_cast<TFuncao>(reinterpret_cast<void (*)()>(GetProcAddress(modulo, nome))) : nullptr;
}

void PedirPixelsFisicos() {
  using TDefinir = BOOL(WINAPI*)(HANDLE);
  auto definir = Rotina<TDefinir>(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext");
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
  if (definir) definir(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)));
}

TConsultaDwm ConsultaDwm() { return Rotina<TConsultaDwm>(LoadLibraryW(L"dwmapi.dll"), "DwmGetWindowAttribute"); }

}  // namespace

}  // namespace zelu

int ModoRastreador(const zelu::TArgumentos& args) {
  using namespace zelu;
  PedirPixelsFisicos();
  TEstado estado;
  estado.consulta = ConsultaDwm();
  const uint32_t pid = LerOpcaoPid(args, kOpcaoPid, 0);
  const uint16_t porta = LerOpcaoPorta(args, kOpcaoPorta, kRastreador.portaPet);
  if (pid == 0) return 0;
  TProcessoPet pet(pid);
  if (!pet.Aberto()) return 0;

  // The close event first, then the lock: a running tracker is told to quit
  // and given up to 3 s to let go; after that this one runs anyway.
  auto canal = TCanalFecho::Abrir(kEventoFechaRastreador);
  auto trava = TInstanciaUnica::Tomar(kRastreador.trava);
  if (!trava) {
    TCanalFecho::Sinalizar(kEventoFechaRastreador);
    trava = TInstanciaUnica::TomarEsperando(kRastreador.trava, kEsperaTroca);
    if (canal) canal->Sinalizado();  // the signal was for the old one
  }

  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  if (CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList,
                       reinterpret_cast<void**>(&estado.barra)) == S_OK &&
      estado.barra->HrInit() != S_OK) {
    estado.barra->Release();
    estado.barra = nullptr;
  }

  TEmissorPet emissor(porta);
  TLinkPet ouvinte;
  // At the top of the port range there is no port above the pet's.
  if (uint32_t(porta) + 1 <= 0xFFFF) estado.ouvindo = ouvinte.AbrirSocket(static_cast<uint16_t>(porta + 1), porta);
  WSAEVENT rede = WSA_INVALID_EVENT;
  if (estado.ouvindo) {
    rede = WSACreateEvent();
    WSAEventSelect(static_cast<SOCKET>(static_cast<unsigned>(ouvinte.Socket())), rede, FD_READ);
  }
  estado.pet = &pet;
  estado.emissor = &emissor;
  estado.ouvinte = &ouvinte;
  estado.pidProprio = GetCurrentProcessId();
  gEstado = &estado;

  const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
  HWINEVENTHOOK ganchoSistema =
      SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_MINIMIZEEND, nullptr, AoEventoDeJanela, 0, 0, flags);
  HWINEVENTHOOK ganchoObjetos =
      SetWinEventHook(EVENT_OBJECT_CREATE, 0x8018 /* EVENT_OBJECT_UNCLOAKED */, nullptr, AoEventoDeJanela, 0, 0, flags);
  const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(kRastreador.tiqueMs), AoTique);

  HANDLE esperas[2];
  DWORD n = 0;
  const DWORD iRede = rede != WSA_INVALID_EVENT ? n++ : MAXDWORD;
  if (iRede != MAXDWORD) esperas[iRede] = rede;
  HANDLE fecho = canal ? win::ComoHandle(canal->Descritor()) : nullptr;
  const DWORD iFecho = fecho ? n++ : MAXDWORD;
  if (iFecho != MAXDWORD) esperas[iFecho] = fecho;

  bool fim = false;
  while (!fim) {
    const DWORD r = MsgWaitForMultipleObjects(n, esperas, FALSE, INFINITE, QS_ALLINPUT);
    if (r == WAIT_OBJECT_0 + iRede) {
      WSAResetEvent(rede);
      LerMouse();
    } else if (r == WAIT_OBJECT_0 + iFecho) {
      PostQuitMessage(0);
    } else if (r == WAIT_FAILED) {
      break;
    }
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        fim = true;
        break;
      }
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }

  KillTimer(nullptr, timer);
  if (ganchoSistema) UnhookWinEvent(ganchoSistema);
  if (ganchoObjetos) UnhookWinEvent(ganchoObjetos);
  if (rede != WSA_INVALID_EVENT) WSACloseEvent(rede);
  gEstado = nullptr;
  if (estado.barra) estado.barra->Release();
  if (com) CoUninitialize();
  return 0;
}
