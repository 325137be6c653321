// The real tracker (ZeluPet.exe --rastreador) on a Windows desktop, here
// wine's on a private Xvfb with openbox. The windows are the test's own; the
// pet is notepad, a program of the system that keeps one window open.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "Apoio.h"

using namespace std::chrono_literals;

namespace zelu::teste {
namespace {

// One window line, split: resto is everything after the four bounds, with its leading space, so
// comparisons against it must begin with a space too.
struct TLinhaW {
  uint32_t handle = 0;
  RECT r{};
  std::string resto;
};

// "W <handle> l t r b ..." lines of one report.
std::vector<TLinhaW> LinhasW(const std::string& relatorio) {
  // Keeps the order of the report, which the stacking test relies on.
  std::vector<TLinhaW> r;
  std::istringstream in(relatorio);
  std::string linha;
  while (std::getline(in, linha)) {
    // Skips the "PET" header and anything else that is not a window line.
    if (linha.rfind("W ", 0) != 0) continue;
    std::istringstream l(linha.substr(2));
    TLinhaW w;
    l >> w.handle >> w.r.left >> w.r.top >> w.r.right >> w.r.bottom;
    std::getline(l, w.resto);
    r.push_back(w);
  }
  return r;
}

void Bombear() {
  MSG m;
  // A null window takes messages for any window of the calling thread, and PeekMessageW returns at
  // once when there are none, so this never blocks.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

// Top-level windows of this process: their messages are pumped while the
// test waits, as a program's would be.
HWND NovaJanela(const wchar_t* titulo, int x, int y, int l, int a, DWORD ex = 0, DWORD estilo = WS_OVERLAPPEDWINDOW) {
  // Static, so the class is registered on the first call only. A second registration under the
  // same name would fail.
  static const ATOM classe = [] {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"ZeluTesteRastreador";
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    return RegisterClassW(&c);
  }();
  (void)classe;
  HWND w = CreateWindowExW(ex, L"ZeluTesteRastreador", titulo, estilo, x, y, l, a, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  // Shown without being activated, so a new window does not take the focus from another.
  ShowWindow(w, SW_SHOWNOACTIVATE);
  UpdateWindow(w);
  Bombear();
  return w;
}

// Window handles carry only 32 significant bits even in 64-bit programs, so the cut loses nothing
// and the result can be compared with the number in the report.
uint32_t Num(HWND w) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(w)); }

// Finds the first top-level window of the process that is visible and has no owner, which leaves
// out its hidden helper windows and its dialogs. Returns null if there is none yet.
HWND JanelaDoProcesso(DWORD pid) {
  struct TBusca {
    DWORD pid;
    HWND achada = nullptr;
  } b{pid};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* b = reinterpret_cast<TBusca*>(p);
        DWORD dono = 0;
        GetWindowThreadProcessId(w, &dono);
        // TRUE goes on to the next window, while FALSE below ends the enumeration with the match
        // kept in b.
        if (dono != b->pid || !IsWindowVisible(w) || GetWindow(w, GW_OWNER)) return TRUE;
        b->achada = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&b));
  return b.achada;
}

class Rastreador : public ::testing::Test {
 protected:
  void SetUp() override {
    // A process may take a while to show its window, so it is looked for every 50 ms for up to 20
    // seconds.
    FPet = std::make_unique<TProcessoFilho>(std::vector<std::string>{"C:\\windows\\notepad.exe"});
    // Notepad's window, once it is up.
    for (auto fim = std::chrono::steady_clock::now() + 20s; !FJanelaPet && std::chrono::steady_clock::now() < fim;) {
      std::this_thread::sleep_for(50ms);
      FJanelaPet = JanelaDoProcesso(static_cast<DWORD>(FPet->Pid()));
    }
    ASSERT_TRUE(FJanelaPet) << "notepad has no window";
    // Reports arrive on FPorta, and the tests send their MOUSE commands to the port after it. The
    // socket is opened before any tracker starts.
    FPorta = PortaLivre(true);
    FPetSocket = std::make_unique<TSocketUdp>(FPorta);
  }

  // The pid is a parameter so that a test can also name a process that cannot be opened.
  std::unique_ptr<TProcessoFilho> Iniciar(uint32_t pid) {
    return std::make_unique<TProcessoFilho>(std::vector<std::string>{
        Binario("ZeluPet"), "--rastreador", "--pid", std::to_string(pid), "--porta", std::to_string(FPorta)});
  }

  // The next report, windows pumped meanwhile; empty on time-out.
  std::string Relatorio(std::chrono::milliseconds espera = 10s) {
    // Waits in slices of 50 ms so that this thread's windows get their messages in between.
    // Datagrams that do not begin with "PET " are dropped.
    for (auto fim = std::chrono::steady_clock::now() + espera; std::chrono::steady_clock::now() < fim;) {
      Bombear();
      if (auto m = FPetSocket->Receber(50ms); m && m->rfind("PET ", 0) == 0) return *m;
    }
    return {};
  }

  // A report taken after the desktop has settled (wine maps windows a little
  // after they are created).
  std::string RelatorioAssentado() {
    // After the pause one report is thrown away, since it may describe the desktop as it was
    // before, and the following one is returned.
    std::this_thread::sleep_for(300ms);
    Bombear();
    Relatorio();
    return Relatorio();
  }

  std::unique_ptr<TProcessoFilho> FPet;
  HWND FJanelaPet = nullptr;
  uint16_t FPorta = 0;
  std::unique_ptr<TSocketUdp> FPetSocket;
};

TEST_F(Rastreador, LinhasETrechosDasJanelasDeCimaParaBaixo) {
  HWND baixo = NovaJanela(L"Embaixo", 100, 100, 600, 400);
  HWND cima = NovaJanela(L"Em cima", 300, 50, 200, 200);
  // Raises the window without moving, resizing or activating it, so the stacking order does not
  // depend on the order of creation.
  SetWindowPos(cima, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  auto rastreador = Iniciar(static_cast<uint32_t>(FPet->Pid()));
  const std::string r = RelatorioAssentado();
  ASSERT_FALSE(r.empty());
  EXPECT_NE(r.find(" MOUSE\n"), std::string::npos) << r;
  auto linhas = LinhasW(r);
  // Returns a pointer into linhas, so linhas must not change while it is in use. Null means the
  // window is not in the report.
  auto achar = [&](HWND w) -> const TLinhaW* {
    for (const auto& l : linhas)
      if (l.handle == Num(w)) return &l;
    return nullptr;
  };
  const TLinhaW* c = achar(cima);
  const TLinhaW* b = achar(baixo);
  ASSERT_TRUE(c && b) << r;
  // Both pointers are into the same vector, so their offsets are the positions in the report.
  EXPECT_LT(c - linhas.data(), b - linhas.data()) << "topmost first\n" << r;
  // The bounds are the window's own (frame included).
  RECT rc;
  GetWindowRect(cima, &rc);
  EXPECT_EQ(c->r.left, rc.left);
  EXPECT_EQ(c->r.top, rc.top);
  EXPECT_EQ(c->r.right, rc.right);
  EXPECT_EQ(c->r.bottom, rc.bottom);
  // The upper window's top runs across the lower one's top edge and cuts it in two.
  RECT rb;
  GetWindowRect(baixo, &rb);
  std::ostringstream esperado;
  // With the sizes asked for, the lower window spans 100 to 700 and the upper one 300 to 500,
  // which gives " 100:300 500:700 E:". The real bounds are read back in case they differ.
  esperado << " " << rb.left << ":" << rc.left << " " << rc.right << ":" << rb.right << " E:";
  EXPECT_EQ(b->resto.rfind(esperado.str(), 0), 0u) << b->resto;
  // The pet's window is never in the report.
  EXPECT_EQ(achar(FJanelaPet), nullptr) << r;
  DestroyWindow(cima);
  DestroyWindow(baixo);
}

TEST_F(Rastreador, MinimizadaOutraMesaSemTituloPequenaEFerramentasFicamDeFora) {
  HWND normal = NovaJanela(L"Normal", 50, 50, 300, 200);
  HWND minimizada = NovaJanela(L"Minimizada", 60, 60, 300, 200);
  ShowWindow(minimizada, SW_MINIMIZE);
  HWND semTitulo = NovaJanela(L"", 70, 70, 300, 200);
  // Framed windows have a minimum size; bare ones can be as small as asked.
  HWND estreita = NovaJanela(L"Estreita", 80, 80, 79, 200, 0, WS_POPUP);
  // One pixel short in height, as the one before is in width (79). The next, at exactly 80 by 40,
  // must be listed, which pins both limits.
  HWND baixa = NovaJanela(L"Baixa", 85, 85, 200, 39, 0, WS_POPUP);
  HWND justa = NovaJanela(L"Justa", 400, 400, 80, 40, 0, WS_POPUP);
  HWND ferramenta = NovaJanela(L"Ferramenta", 90, 90, 300, 200, WS_EX_TOOLWINDOW);
  HWND transparente = NovaJanela(L"Transparente", 95, 95, 300, 200, WS_EX_LAYERED | WS_EX_TRANSPARENT);
  // Fully opaque, so the window is plainly visible and can only be left out for its click-through
  // style.
  SetLayeredWindowAttributes(transparente, 0, 255, LWA_ALPHA);
  auto rastreador = Iniciar(static_cast<uint32_t>(FPet->Pid()));
  const std::string r = RelatorioAssentado();
  ASSERT_FALSE(r.empty());
  std::vector<uint32_t> vistas;
  for (const auto& l : LinhasW(r)) vistas.push_back(l.handle);
  auto tem = [&](HWND w) { return std::find(vistas.begin(), vistas.end(), Num(w)) != vistas.end(); };
  EXPECT_TRUE(tem(normal)) << r;
  EXPECT_TRUE(tem(justa)) << r;
  for (HWND w : {minimizada, semTitulo, estreita, baixa, ferramenta, transparente})
    EXPECT_FALSE(tem(w)) << Num(w) << "\n" << r;
  for (HWND w : {normal, minimizada, semTitulo, estreita, baixa, justa, ferramenta, transparente}) DestroyWindow(w);
}

TEST_F(Rastreador, JanelaDoPetFicaDeForaESaiDaBarraDeTarefas) {
  auto rastreador = Iniciar(static_cast<uint32_t>(FPet->Pid()));
  ASSERT_FALSE(Relatorio().empty());
  // The style is read right after the first report, so the tracker must have changed it by then.
  const LONG ex = GetWindowLongW(FJanelaPet, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(ex & WS_EX_APPWINDOW);
}

TEST_F(Rastreador, MouseDeixaOsCliquesPassaremEDepoisOsTomaDeVolta) {
  auto rastreador = Iniciar(static_cast<uint32_t>(FPet->Pid()));
  ASSERT_FALSE(Relatorio().empty());
  // Expects the layered style in both cases and compares only the transparent one, which is the
  // style that lets clicks through. It polls because the command is handled in another process.
  auto esperarEstilo = [&](bool transparente) {
    for (auto fim = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < fim;) {
      const LONG ex = GetWindowLongW(FJanelaPet, GWL_EXSTYLE);
      if ((ex & WS_EX_LAYERED) && bool(ex & WS_EX_TRANSPARENT) == transparente) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  };
  // The command is the window's number, then 1 to let clicks through or 0 to take them again.
  FPetSocket->EnviarPara(FPorta + 1, "MOUSE " + std::to_string(Num(FJanelaPet)) + " 1");
  EXPECT_TRUE(esperarEstilo(true));
  FPetSocket->EnviarPara(FPorta + 1, "MOUSE " + std::to_string(Num(FJanelaPet)) + " 0");
  EXPECT_TRUE(esperarEstilo(false));
}

TEST_F(Rastreador, MouseParaJanelaQueNaoEDoPetNadaMuda) {
  HWND minha = NovaJanela(L"Minha", 50, 50, 300, 200);
  auto rastreador = Iniciar(static_cast<uint32_t>(FPet->Pid()));
  ASSERT_FALSE(Relatorio().empty());
  FPetSocket->EnviarPara(FPorta + 1, "MOUSE " + std::to_string(Num(minha)) + " 1");
  // Nothing signals that a command was ignored, so two more reports are read to give the tracker
  // time to handle it.
  Relatorio();
  Relatorio();
  EXPECT_FALSE(GetWindowLongW(minha, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT));
  DestroyWindow(minha);
}

TEST_F(Rastreador, UmSegundoRastreadorAssume) {
  auto primeiro = Iniciar(static_cast<uint32_t>(FPet->Pid()));
  ASSERT_FALSE(Relatorio().empty());
  auto segundo = Iniciar(static_cast<uint32_t>(FPet->Pid()));
  // The first tracker must leave by itself with code 0 while the second stays up and keeps the
  // reports coming on the same port.
  EXPECT_EQ(primeiro->Esperar(5s), 0);
  EXPECT_TRUE(segundo->Rodando());
  EXPECT_FALSE(Relatorio().empty());
}

TEST_F(Rastreador, TerminaQuandoOPetTermina) {
  auto rastreador = Iniciar(static_cast<uint32_t>(FPet->Pid()));
  ASSERT_FALSE(Relatorio().empty());
  // Ending the pet is the only signal given: the tracker has to notice it and exit with 0.
  FPet->Terminar();
  EXPECT_EQ(rastreador->Esperar(5s), 0);
}

TEST_F(Rastreador, SemPetQueSePossaAbrirNaoComeca) {
  // Neither pid belongs to a process that can be opened. The tracker must exit with 0 both times,
  // and the check after the loop shows that neither run sent anything.
  for (uint32_t pid : {0u, 0x7FFFFFF0u}) {
    auto rastreador = Iniciar(pid);
    EXPECT_EQ(rastreador->Esperar(10s), 0) << pid;
  }
  EXPECT_TRUE(FPetSocket->Receber(300ms) == std::nullopt);
}

}  // namespace
}  // namespace zelu::teste
