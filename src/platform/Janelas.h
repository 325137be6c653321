#pragma once

#include <QString>

class QWidget;

namespace zelu {

// On "MOSTRAR": show if hidden, restore if minimised, raise and activate
// (on X11 also through _NET_ACTIVE_WINDOW, so the window manager obeys).
void TrazerParaFrente(QWidget* janela);

// Finds a top-level window of any process whose caption is exactly `titulo`
// (_NET_CLIENT_LIST + _NET_WM_NAME), restores it when minimised and makes it
// the active window. False when none was found or there is no X display.
bool TrazerJanelaPorTitulo(const QString& titulo);

// Asks the window manager for a dark title bar (_GTK_THEME_VARIANT=dark).
void PedirTituloEscuro(QWidget* janela);

}  // namespace zelu
