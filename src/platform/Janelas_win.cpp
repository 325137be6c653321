// Finding and raising windows on Windows, and the dark title bar.
#include <dwmapi.h>

#include <QWidget>

#include "platform/ApoioWin.h"
#include "platform/Janelas.h"

namespace zelu {

namespace {

void PorNaFrente(HWND w) {
  if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
  // Foreground is granted to the process the user last used; attaching to
  // that thread's input lets this one hand it on.
  const DWORD frente = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const DWORD eu = GetCurrentThreadId();
  const bool ligado = frente && frente != eu && AttachThreadInput(eu, frente, TRUE);
  BringWindowToTop(w);
  SetForegroundWindow(w);
  if (ligado) AttachThreadInput(eu, frente, FALSE);
}

}  // namespace

void TrazerParaFrente(QWidget* janela) {
  if (!janela) return;
  if (janela->isHidden()) janela->show();
  if (janela->isMinimized()) janela->setWindowState((janela->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  janela->raise();
  janela->activateWindow();
  PorNaFrente(reinterpret_cast<HWND>(janela->winId()));
}

bool TrazerJanelaPorTitulo(const QString& titulo) {
  struct TBusca {
    std::wstring titulo;
    HWND achada = nullptr;
  } busca{titulo.toStdWString()};
  // The caption must match exactly, letter case included.
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* b = reinterpret_cast<TBusca*>(p);
        const int n = GetWindowTextLengthW(w);
        if (n != static_cast<int>(b->titulo.size())) return TRUE;
        std::wstring t(static_cast<size_t>(n) + 1, L'\0');
        t.resize(static_cast<size_t>(GetWindowTextW(w, t.data(), n + 1)));
        if (t != b->titulo) return TRUE;
        b->achada = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&busca));
  if (!busca.achada) return false;
  PorNaFrente(busca.achada);
  return true;
}

void PedirTituloEscuro(QWidget* janela) {
  if (!janela) return;
  const BOOL escuro = TRUE;
  // Attribute 20: immersive dark mode (Windows 10 20H1 and later); older
  // systems refuse it and keep their light title bar.
  DwmSetWindowAttribute(reinterpret_cast<HWND>(janela->winId()), 20, &escuro, sizeof escuro);
}

}  // namespace zelu
