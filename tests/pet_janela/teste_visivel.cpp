// Her window for real: a private X desktop with openbox, the substitute pet
// with --visivel, the real tracker it starts, windows made here at known
// places and a mouse driven by xdotool.

#include "Apoio.h"
#include "AreaX.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zelu::teste {
namespace {

using namespace std::chrono_literals;

constexpr int kLado = 128;         // her window is a square; her feet touch its bottom
constexpr int kFundoDaArea = 800;  // the private desktop has no panels: the work area is the screen

class PetVisivel : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tools other than the tracker are only noted: a click on her "opens"
    // the chat without a chat window coming up.
    FFerramentas = FPasta / "ferramentas.txt";
    FPrograma = FPasta / "ZeluPet";
    std::ofstream(FPrograma) << "#!/bin/sh\n"
                                "[ \"$1\" = --rastreador ] && exec \""
                             << Binario("ZeluPet")
                             << "\" \"$@\"\n"
                                "echo \"$@\" >> \""
                             << FFerramentas
                             << "\"\n"
                                "pid=0; ant=\"\"\n"
                                "for a in \"$@\"; do [ \"$ant\" = --pid ] && pid=$a; ant=$a; done\n"
                                "while kill -0 \"$pid\" 2>/dev/null; do sleep 0.1; done\n";
    chmod(FPrograma.c_str(), 0755);
    FRegistro = FPasta / "pet.log";
    FConsole = FPasta / "console";
    mkfifo(FConsole.c_str(), 0600);
    mkdir((FPasta / "run").c_str(), 0700);
  }

  void TearDown() override {
    if (FEscrita >= 0) close(FEscrita);
    if (FPet) FPet->Terminar();
  }

  void Iniciar() {
    uint16_t base = 0;
    for (int i = 0; i < 50 && !base; ++i) {
      uint16_t b = PortaLivre();
      if (b > 65535 - 12) continue;
      try {
        std::vector<std::unique_ptr<TSocketUdp>> presos;
        for (int d = 0; d <= 12; ++d) presos.push_back(std::make_unique<TSocketUdp>(uint16_t(b + d)));
        base = b;
      } catch (const std::exception&) {
      }
    }
    ASSERT_NE(base, 0);
    FPet = std::make_unique<TProcessoFilho>(
        std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\" \"$@\" <\"$CONSOLE\" >\"$REGISTRO\" 2>&1",
                                 Binario("pet-substituto"), "--visivel", "--base", std::to_string(base), "--zelupet",
                                 FPrograma},
        std::vector<std::string>{"DISPLAY=" + Area().Tela(), "XDG_RUNTIME_DIR=" + FPasta / "run",
                                 "APPDATA=" + FPasta.Caminho(), "CONSOLE=" + FConsole, "REGISTRO=" + FRegistro});
    FEscrita = open(FConsole.c_str(), O_WRONLY);  // waits for the pet to open its end
    ASSERT_GE(FEscrita, 0);
    ASSERT_TRUE(EsperarAte([&] { return (FEla = JanelaDoPet()) != 0; }, 20s)) << Registro();
  }

  void Console(const std::string& linha) {
    std::string l = linha + "\n";
    ASSERT_EQ(write(FEscrita, l.data(), l.size()), ssize_t(l.size()));
  }

  std::string Registro() const {
    std::ifstream f(FRegistro);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  int Vezes(const std::string& trecho) const {
    std::string r = Registro();
    int n = 0;
    for (size_t p = r.find(trecho); p != std::string::npos; p = r.find(trecho, p + 1)) ++n;
    return n;
  }

  // Her window: the managed client of the pet's process.
  xcb_window_t JanelaDoPet() {
    xcb_connection_t* c = Area().Conexao();
    xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_ewmh_get_windows_reply_t lista;
    if (!xcb_ewmh_get_client_list_reply(&Area().Ewmh(), xcb_ewmh_get_client_list(&Area().Ewmh(), 0), &lista, nullptr))
      return 0;
    xcb_window_t achada = 0;
    for (uint32_t i = 0; i < lista.windows_len; ++i) {
      uint32_t pid = 0;
      if (xcb_ewmh_get_wm_pid_reply(&Area().Ewmh(), xcb_ewmh_get_wm_pid(&Area().Ewmh(), lista.windows[i]), &pid,
                                    nullptr) &&
          pid == uint32_t(FPet->Pid()))
        achada = lista.windows[i];
    }
    xcb_ewmh_get_windows_reply_wipe(&lista);
    (void)raiz;
    return achada;
  }

  // Her feet: the middle of her window's bottom edge, on the root.
  std::pair<int, int> Pes() {
    xcb_connection_t* c = Area().Conexao();
    xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* r = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, FEla, raiz, 0, 0), nullptr);
    if (!r) return {-1, -1};
    std::pair<int, int> p{r->dst_x + kLado / 2, r->dst_y + kLado};
    std::free(r);
    return p;
  }

  // She stands with her feet on row y (stays there for a moment).
  bool PousaEm(int y, std::chrono::milliseconds espera = 10s) {
    return EsperarAte(
        [&] {
          if (Pes().second != y) return false;
          std::this_thread::sleep_for(300ms);
          return Pes().second == y;
        },
        espera);
  }

  void Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/bin/xdotool");
    TProcessoFilho x(args, {"DISPLAY=" + Area().Tela()});
    ASSERT_EQ(x.Esperar(10s), 0);
  }
  // A click on her head, wherever she walked to.
  void ClicarNela() {
    auto [x, y] = Pes();
    Xdotool({"mousemove", std::to_string(x), std::to_string(y - 70), "click", "1"});
  }

  static TAreaX& Area() {
    static TAreaX area;
    return area;
  }

  TPastaTemp FPasta;
  std::string FPrograma, FFerramentas, FRegistro, FConsole;
  std::unique_ptr<TProcessoFilho> FPet;
  int FEscrita = -1;
  xcb_window_t FEla = 0;
};

// B is a big window behind, its top above where she starts (the middle of
// the screen, her height below the top); A sits on it, its top below her.
TEST_F(PetVisivel, PousaNoTopoDaJanelaECaiQuandoElaSai) {
  xcb_window_t b = Area().Criar(200, 60, 800, 700, {.titulo = "B"});
  xcb_window_t a = Area().Criar(300, 400, 700, 200, {.titulo = "A"});
  Iniciar();
  EXPECT_TRUE(PousaEm(400)) << "feet on A's top edge; now at " << Pes().second << "\n" << Registro();
  auto estado = Area().Estado(FEla);
  auto tem = [&](xcb_atom_t a) { return std::find(estado.begin(), estado.end(), a) != estado.end(); };
  EXPECT_TRUE(tem(Area().Ewmh()._NET_WM_STATE_ABOVE)) << "on top of the other windows";
  EXPECT_TRUE(tem(Area().Ewmh()._NET_WM_STATE_SKIP_TASKBAR));
  EXPECT_TRUE(tem(Area().Ewmh()._NET_WM_STATE_SKIP_PAGER));

  Console("janelas");
  EXPECT_TRUE(EsperarAte([&] { return Vezes(" W " + std::to_string(a) + " ") > 0; }, 5s)) << Registro();
  EXPECT_GT(Vezes(" W " + std::to_string(b) + " "), 0);
  EXPECT_EQ(Vezes(" W " + std::to_string(FEla) + " "), 0) << "her own window is never in the report";

  Area().Mover(a, 1050, 650);  // away from under her (she walks on 300..1000)
  EXPECT_TRUE(PousaEm(kFundoDaArea)) << "at the bottom of the work area; now at " << Pes().second;
  Area().Destruir(a);
  Area().Destruir(b);
}

TEST_F(PetVisivel, CliqueAbreAConversaEMouseUmDeixaPassar) {
  xcb_window_t b = Area().Criar(200, 60, 800, 700, {.titulo = "B"});
  xcb_window_t a = Area().Criar(300, 400, 700, 200, {.titulo = "A"});
  Iniciar();
  ASSERT_TRUE(PousaEm(400)) << Registro();
  Console("ficar");  // a still target for the mouse
  ASSERT_TRUE(EsperarAte([&] { return Vezes("ficar parada") == 1; }, 5s));
  Area().RecebeuClique(b, 100ms);  // nothing from before counts

  ClicarNela();
  EXPECT_TRUE(EsperarAte([&] { return Vezes("clicaram nela") == 1; }, 5s)) << Registro();
  EXPECT_TRUE(EsperarAte(
      [&] {
        std::ifstream f(FFerramentas);
        std::string l;
        return std::getline(f, l) && l.rfind("--conversa ", 0) == 0;
      },
      5s))
      << "the chat is opened";
  EXPECT_FALSE(Area().RecebeuClique(b, 300ms));

  Console("mouse 1");
  ASSERT_TRUE(EsperarAte([&] { return Area().RetangulosDeEntrada(FEla) == 0; }, 5s)) << Registro();
  ClicarNela();
  EXPECT_TRUE(Area().RecebeuClique(b, 3s)) << "the click goes through her to the window behind";

  Console("mouse 0");
  ASSERT_TRUE(EsperarAte([&] { return Area().RetangulosDeEntrada(FEla) > 0; }, 5s));
  ClicarNela();
  EXPECT_TRUE(EsperarAte([&] { return Vezes("clicaram nela") == 2; }, 5s)) << "she takes clicks again";
  Area().Destruir(a);
  Area().Destruir(b);
}

TEST_F(PetVisivel, ArrastarPegaESoltarDeixaCair) {
  xcb_window_t a = Area().Criar(300, 400, 700, 200, {.titulo = "A"});
  Iniciar();
  ASSERT_TRUE(PousaEm(400)) << Registro();
  Console("ficar");
  ASSERT_TRUE(EsperarAte([&] { return Vezes("ficar parada") == 1; }, 5s));
  auto [x, y] = Pes();
  Xdotool({"mousemove", std::to_string(x), std::to_string(y - 70), "mousedown", "1"});
  for (int i = 1; i <= 10; ++i)
    Xdotool({"mousemove", std::to_string(x + (1150 - x) * i / 10), std::to_string(y - 70 - 10 * i)});
  EXPECT_TRUE(EsperarAte([&] { return Pes().first > 1100; }, 5s)) << "she follows the mouse";
  EXPECT_LT(Pes().second, 400) << "held up in the air";
  Xdotool({"mouseup", "1"});
  EXPECT_TRUE(PousaEm(kFundoDaArea)) << "let go beside A: falls to the floor; now at " << Pes().second;
  EXPECT_EQ(Vezes("clicaram nela"), 0) << "a drag is no click";
  Area().Destruir(a);
}

}  // namespace
}  // namespace zelu::teste
