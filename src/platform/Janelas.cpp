/*
 * Raises windows and asks for a dark title bar on Linux. The program's own widgets are raised
 * through Qt; windows of other processes are looked up and activated over a separate xcb
 * connection that lives for one call. Work on that connection waits for Pronta(), because the EWMH
 * atoms must be loaded first, and requests must reach the server before the destructor
 * disconnects.
 */
#include "platform/Janelas.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace zelu {
namespace {

bool NoX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A short-lived connection of our own: the window-lookup calls are rare, and
// this keeps them independent of the toolkit's connection.
class TConexaoX {
 public:
  TConexaoX() {
    FConexao = xcb_connect(nullptr, &FTela);
    if (xcb_connection_has_error(FConexao)) return;
    if (!xcb_ewmh_init_atoms_replies(&FEwmh, xcb_ewmh_init_atoms(FConexao, &FEwmh), nullptr)) return;
    FPronta = true;
  }
  ~TConexaoX() {
    // The EWMH data is there to wipe only after a full start, but xcb_disconnect is due even for a
    // connection that failed.
    if (FPronta) xcb_ewmh_connection_wipe(&FEwmh);
    xcb_disconnect(FConexao);
  }
  bool Pronta() const { return FPronta; }
  xcb_connection_t* C() const { return FConexao; }
  xcb_ewmh_connection_t* E() { return &FEwmh; }
  int Tela() const { return FTela; }

 private:
  xcb_connection_t* FConexao = nullptr;
  xcb_ewmh_connection_t FEwmh{};
  int FTela = 0;
  bool FPronta = false;
};

// Prefers the UTF-8 _NET_WM_NAME and falls back to WM_NAME, read as Latin-1. The length 1024
// counts 4-byte units, so up to 4096 bytes are fetched; a window with neither property gives an
// empty string.
QString TituloDe(TConexaoX& x, xcb_window_t w) {
  xcb_ewmh_get_utf8_strings_reply_t nome;
  if (xcb_ewmh_get_wm_name_reply(x.E(), xcb_ewmh_get_wm_name(x.E(), w), &nome, nullptr)) {
    QString t = QString::fromUtf8(nome.strings, static_cast<int>(nome.strings_len));
    xcb_ewmh_get_utf8_strings_reply_wipe(&nome);
    return t;
  }
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(x.C(), xcb_get_property(x.C(), 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 1024), nullptr);
  QString t;
  if (r) {
    t = QString::fromLatin1(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    free(r);
  }
  return t;
}

}  // namespace

void TrazerParaFrente(QWidget* janela) {
  if (!janela) return;
  if (janela->isHidden()) janela->show();
  // Clears just the minimised bit, so a maximised window comes back maximised.
  if (janela->isMinimized()) janela->setWindowState((janela->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  janela->raise();
  janela->activateWindow();  // on X11 Qt asks the window manager through _NET_ACTIVE_WINDOW
}

bool TrazerJanelaPorTitulo(const QString& titulo) {
  // DISPLAY decides here, not the Qt platform, as the lookup uses no Qt window.
  if (!qEnvironmentVariableIsSet("DISPLAY")) return false;
  TConexaoX x;
  if (!x.Pronta()) return false;
  xcb_ewmh_get_windows_reply_t lista;
  if (!xcb_ewmh_get_client_list_reply(x.E(), xcb_ewmh_get_client_list(x.E(), x.Tela()), &lista, nullptr)) return false;
  xcb_window_t achada = XCB_WINDOW_NONE;
  for (uint32_t i = 0; i < lista.windows_len && achada == XCB_WINDOW_NONE; ++i)
    if (TituloDe(x, lista.windows[i]) == titulo) achada = lista.windows[i];
  xcb_ewmh_get_windows_reply_wipe(&lista);
  if (achada == XCB_WINDOW_NONE) return false;
  // Restores a minimised window too: the window manager maps and raises it.
  xcb_map_window(x.C(), achada);
  // Source type OTHER presents this as a direct user action, as a pager's would be, not as an
  // application raising itself.
  xcb_ewmh_request_change_active_window(x.E(), x.Tela(), achada, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                        XCB_WINDOW_NONE);
  // A round trip before the connection closes: closing straight after the
  // flush left a minimised window minimised about half the time (openbox).
  free(xcb_get_input_focus_reply(x.C(), xcb_get_input_focus(x.C()), nullptr));
  return true;
}

void PedirTituloEscuro(QWidget* janela) {
  // Outside the xcb platform winId() is not an X window id.
  if (!janela || !NoX11()) return;
  TConexaoX x;
  if (!x.Pronta()) return;
  const char* nomeAtomo = "_GTK_THEME_VARIANT";
  xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(
      x.C(), xcb_intern_atom(x.C(), 0, static_cast<uint16_t>(std::strlen(nomeAtomo)), nomeAtomo), nullptr);
  if (!a) return;
  const char valor[] = "dark";
  // sizeof valor - 1 leaves out the terminator: the property holds four 8-bit units.
  xcb_change_property(x.C(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(janela->winId()), a->atom,
                      x.E()->UTF8_STRING, 8, sizeof valor - 1, valor);
  free(a);
  xcb_flush(x.C());
}

}  // namespace zelu
