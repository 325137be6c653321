#include "JanelaPet.h"

#include <windows.h>

namespace zelu::pet {

// Off the taskbar: a tool window has no button there.
void TJanelaPet::ForaDaBarra() {
  HWND h = reinterpret_cast<HWND>(winId());
  const LONG_PTR ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
  SetWindowLongPtrW(h, GWL_EXSTYLE, (ex | WS_EX_TOOLWINDOW) & ~LONG_PTR(WS_EX_APPWINDOW));
}

}  // namespace zelu::pet
