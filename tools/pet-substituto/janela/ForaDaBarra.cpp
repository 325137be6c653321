#include "JanelaPet.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace zelu::pet {

// Off the taskbar and the pager, asked of the window manager as any client does.
void TJanelaPet::ForaDaBarra() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  xcb_ewmh_connection_t ewmh{};
  if (!xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(c, &ewmh), nullptr)) return;
  xcb_ewmh_request_change_wm_state(&ewmh, 0, xcb_window_t(winId()), XCB_EWMH_WM_STATE_ADD,
                                   ewmh._NET_WM_STATE_SKIP_TASKBAR, ewmh._NET_WM_STATE_SKIP_PAGER,
                                   XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
  xcb_flush(c);
  xcb_ewmh_connection_wipe(&ewmh);
}

}  // namespace zelu::pet
