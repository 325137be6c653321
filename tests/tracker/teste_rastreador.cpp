// The tracker as a real process on a private X desktop with openbox: windows
// made here at known places, a stand-in pet process, reports read from UDP.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <xcb/shape.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "Apoio.h"
#include "AreaX.h"

namespace zelu::teste {
namespace {

using namespace std::chrono_literals;

// One parsed report. The vector keeps the stacking order and the map gives quick access to a
// window's full line. A window that is not listed yields an empty string from De and ordem.size()
// from Posicao, so test presence with Tem before comparing positions.
struct TRelatorio {
  uint32_t numero = 0;
  bool mouse = false;
  std::vector<uint32_t> ordem;             // handles, as listed
  std::map<uint32_t, std::string> linhas;  // handle -> its "W" line
  bool Tem(xcb_window_t w) const { return linhas.count(w) != 0; }
  std::string De(xcb_window_t w) const {
    auto i = linhas.find(w);
    return i == linhas.end() ? "" : i->second;
  }
  size_t Posicao(xcb_window_t w) const { return size_t(std::find(ordem.begin(), ordem.end(), w) - ordem.begin()); }
};

// Reads the header, then one window per line. "PET 7 MOUSE" gives number 7 with mouse true, and
// "PET 7" gives the same number with mouse false. Text without the "PET " header gives nullopt.
std::optional<TRelatorio> Interpretar(const std::string& texto) {
  std::istringstream in(texto);
  std::string linha;
  if (!std::getline(in, linha) || linha.rfind("PET ", 0) != 0) return std::nullopt;
  TRelatorio r;
  std::istringstream cab(linha.substr(4));
  std::string mouse;
  cab >> r.numero >> mouse;
  r.mouse = mouse == "MOUSE";
  while (std::getline(in, linha)) {
    // The leading word is read but not checked, so every line after the header counts as a window.
    // Were a handle listed twice, ordem would hold both entries and linhas the later line.
    std::istringstream l(linha);
    std::string w;
    uint32_t h = 0;
    l >> w >> h;
    r.ordem.push_back(h);
    r.linhas[h] = linha;
  }
  return r;
}

// Builds the line a report should hold. The stretches bring their own leading space. For a
// comparison by prefix, pass " " to require that the last number ends there (otherwise 50 would
// match 502), or "" to compare the start alone.
std::string Linha(xcb_window_t w, int e, int t, int d, int b, const std::string& trechos) {
  std::ostringstream s;
  s << "W " << w << " " << e << " " << t << " " << d << " " << b << trechos;
  return s.str();
}

// The desktop is shared by the tests of one process (each ctest run of a
// test gets a process, and a desktop, of its own).
std::unique_ptr<TAreaX> gArea;

class Rastreador : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Created by the first test that needs it and kept for the rest, since starting a server and a
    // window manager is slow. Each test must therefore leave the desktop empty.
    if (!gArea) gArea = std::make_unique<TAreaX>();
  }

  void SetUp() override {
    FPet = std::make_unique<TProcessoFilho>(std::vector<std::string>{"/bin/sleep", "600"});
    FPorta = PortaLivre(true);
    // Bound before any tracker starts, so that report number 0 is not lost.
    FRelatorios = std::make_unique<TSocketUdp>(FPorta);
  }

  void TearDown() override {
    // Trackers end first, so none is still running while the windows go. The round trip at the end
    // makes sure the server has destroyed them before the next test begins.
    for (auto& r : FRastreadores) r->Terminar();
    for (xcb_window_t w : FJanelas) gArea->Destruir(w);
    gArea->Sincronizar();
  }

  TAreaX& Area() { return *gArea; }
  uint32_t PidPet() const { return uint32_t(FPet->Pid()); }

  // The reference stays valid when another tracker is added, because the vector holds pointers and
  // the processes themselves do not move.
  TProcessoFilho& Iniciar(uint32_t pid, uint16_t porta) {
    // The display points the tracker at the private desktop. The runtime folder, where its lock
    // file lives, belongs to this one test, so trackers of separate tests do not take over from
    // each other.
    FRastreadores.push_back(std::make_unique<TProcessoFilho>(
        std::vector<std::string>{RASTREADOR_BIN, "--rastreador", "--pid", std::to_string(pid), "--porta",
                                 std::to_string(porta)},
        std::vector<std::string>{"DISPLAY=" + gArea->Tela(), "XDG_RUNTIME_DIR=" + FExecucao.Caminho()}));
    return *FRastreadores.back();
  }
  TProcessoFilho& Iniciar() { return Iniciar(PidPet(), FPorta); }

  xcb_window_t Janela(int x, int y, int w, int h, TOpcoesJanela o = {}) {
    xcb_window_t j = gArea->Criar(x, y, w, h, o);
    // Noted for TearDown. A test that destroys the window itself must also take it out of
    // FJanelas.
    FJanelas.push_back(j);
    return j;
  }

  // The frame rectangle of a window created at (x, y) with a w x h client.
  std::array<int, 4> Quadro(xcb_window_t j, int x, int y, int w, int h) {
    // Works from the numbers asked for plus the frame's extents. With extents of 1 left, 1 right,
    // 20 top and 5 bottom, a 400 x 300 client at (100, 150) gives {100, 150, 502, 475}. The window
    // must be managed already, or the extents are zero.
    TExtensao m = gArea->Moldura(j);
    return {x, y, x + m.esquerda + w + m.direita, y + m.topo + h + m.base};
  }

  // Reads reports until one satisfies the condition.
  template <typename F>
  std::optional<TRelatorio> EsperarRelatorio(F condicao, std::chrono::milliseconds espera = 5s,
                                             TSocketUdp* de = nullptr) {
    // One deadline covers the whole search: each read gets only the time that is left, so a steady
    // stream of reports that do not match cannot prolong it.
    auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
      auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
      if (falta.count() <= 0) return std::nullopt;
      // Reads from the fixture's socket unless another is given, as the tests with a second port
      // do.
      auto m = (de ? de : FRelatorios.get())->EsperarPrefixo("PET ", falta);
      if (!m) return std::nullopt;
      auto r = Interpretar(*m);
      // Reports that do not satisfy the condition are consumed, so later calls see only newer
      // ones.
      if (r && condicao(*r)) return r;
    }
  }
  std::optional<TRelatorio> ProximoRelatorio(std::chrono::milliseconds espera = 3s) {
    // Takes the next report waiting in the socket, which may have been sent before the call. That
    // is why two calls in a row see consecutive numbers.
    return EsperarRelatorio([](const TRelatorio&) { return true; }, espera);
  }

  bool TemEstado(xcb_window_t j, xcb_atom_t a) {
    auto e = gArea->Estado(j);
    return std::find(e.begin(), e.end(), a) != e.end();
  }

  // Moves the pointer and clicks through a separate program, and waits for it to finish so that
  // the click has been sent before the caller looks for it. A failed ASSERT here leaves only this
  // helper, not the test.
  void Clicar(int x, int y) {
    TProcessoFilho xdotool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"},
                           {"DISPLAY=" + gArea->Tela()});
    ASSERT_EQ(xdotool.Esperar(10s), 0);
  }

  TPastaTemp FExecucao;
  std::unique_ptr<TProcessoFilho> FPet;
  uint16_t FPorta = 0;
  std::unique_ptr<TSocketUdp> FRelatorios;
  std::vector<std::unique_ptr<TProcessoFilho>> FRastreadores;
  std::vector<xcb_window_t> FJanelas;
};

TEST_F(Rastreador, LinhasETrechosDasJanelasDeCimaParaBaixo) {
  xcb_window_t a = Janela(100, 150, 400, 300, {.titulo = "de baixo"});
  xcb_window_t b = Janela(250, 100, 150, 200, {.titulo = "de cima"});  // newer: stacked above a
  auto qa = Quadro(a, 100, 150, 400, 300);
  auto qb = Quadro(b, 250, 100, 150, 200);
  // Frame sizes depend on the window manager's theme, so the overlap the test needs is checked and
  // not assumed.
  ASSERT_GT(qb[3], qa[1]) << "b must reach below a's top";
  Iniciar();

  auto r = EsperarRelatorio([&](const TRelatorio& r) { return r.Tem(a) && r.Tem(b); });
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->mouse);
  EXPECT_LT(r->Posicao(b), r->Posicao(a)) << "topmost first";
  // Expected text for a window whose left and right sides are both uncovered: a single stretch
  // each, from top to bottom.
  auto lados = [](int t, int b) {
    return " E:" + std::to_string(t) + ":" + std::to_string(b) + " D:" + std::to_string(t) + ":" + std::to_string(b);
  };
  // Nothing lies above b, so its top is one stretch. With side borders of 1 pixel b runs from 250
  // to 402 and a from 100 to 502, so b's top reads " 250:402" and a's, split around it, " 100:250
  // 402:502".
  EXPECT_EQ(r->linhas[b], Linha(b, qb[0], qb[1], qb[2], qb[3],
                                " " + std::to_string(qb[0]) + ":" + std::to_string(qb[2]) + lados(qb[1], qb[3])));
  // b sits over the middle of a's top edge and splits it in two.
  EXPECT_EQ(r->linhas[a],
            Linha(a, qa[0], qa[1], qa[2], qa[3],
                  " 100:250 " + std::to_string(qb[2]) + ":" + std::to_string(qa[2]) + lados(qa[1], qa[3])));

  // A move shows up in a later report, and the counter goes up by one.
  auto seguinte = ProximoRelatorio();
  ASSERT_TRUE(seguinte);
  EXPECT_EQ(seguinte->numero, r->numero + 1);
  // At 700 b is clear of a's right edge, so a's top must become a single stretch again. Mover
  // returns once b is in place, but the tracker may still lag, hence the wait for a matching
  // report.
  Area().Mover(b, 700, 100);
  auto qb2 = Quadro(b, 700, 100, 150, 200);
  auto movida = EsperarRelatorio(
      [&](const TRelatorio& r) { return r.De(b).rfind(Linha(b, qb2[0], qb2[1], qb2[2], qb2[3], ""), 0) == 0; });
  ASSERT_TRUE(movida);
  EXPECT_EQ(movida->linhas[a],
            Linha(a, qa[0], qa[1], qa[2], qa[3], " 100:" + std::to_string(qa[2]) + lados(qa[1], qa[3])));

  // So does a new size.
  Area().MudarTamanho(a, 250, 120);
  // The corner is the same as before because a resize keeps the frame's top-left, so only the
  // right and bottom edges change.
  auto qa2 = Quadro(a, 100, 150, 250, 120);
  EXPECT_TRUE(EsperarRelatorio(
      [&](const TRelatorio& r) { return r.De(a).rfind(Linha(a, qa2[0], qa2[1], qa2[2], qa2[3], " "), 0) == 0; }));
}

TEST_F(Rastreador, RelatorioComecaEmZeroESegueMesmoSemMudancas) {
  Janela(100, 100, 300, 200);
  Iniciar();
  auto primeiro = ProximoRelatorio();
  ASSERT_TRUE(primeiro);
  // The socket was open before the tracker started, so the first datagram read is the first one
  // sent.
  EXPECT_EQ(primeiro->numero, 0u);
  // Nothing changes from here on: the reports keep coming on their own.
  uint32_t anterior = primeiro->numero;
  for (int i = 0; i < 4; ++i) {
    // Each number must follow the one before, which shows that no report is skipped while the
    // desktop is idle.
    auto r = ProximoRelatorio(1500ms);
    ASSERT_TRUE(r) << "report " << i + 1 << " after the first";
    EXPECT_EQ(r->numero, anterior + 1);
    anterior = r->numero;
  }
}

TEST_F(Rastreador, MinimizadaOutraMesaSemTituloPequenaEFerramentasFicamDeFora) {
  xcb_window_t minimizada = Janela(50, 50, 300, 200, {.titulo = "minimizada"});
  xcb_window_t outraMesa = Janela(400, 50, 300, 200, {.titulo = "outra mesa"});
  xcb_window_t semTitulo = Janela(50, 350, 300, 200, {.titulo = ""});
  // Undecorated, so that no frame adds to the size. This one is too narrow and the next too low,
  // each failing in one dimension only.
  xcb_window_t pequena = Janela(400, 350, 70, 100, {.titulo = "estreita", .semMoldura = true});
  xcb_window_t baixa = Janela(500, 350, 200, 35, {.titulo = "baixa", .semMoldura = true});
  xcb_window_t ferramenta = Janela(750, 50, 300, 200, {.titulo = "ferramenta", .barraDeTarefas = false});
  xcb_window_t painel = Janela(750, 350, 300, 60, {.titulo = "painel", .tipo = Area().Ewmh()._NET_WM_WINDOW_TYPE_DOCK});
  xcb_window_t menu =
      Janela(750, 500, 300, 200, {.titulo = "menu", .tipo = Area().Ewmh()._NET_WM_WINDOW_TYPE_POPUP_MENU});
  xcb_window_t dialogo =
      Janela(50, 600, 300, 150, {.titulo = "diálogo", .tipo = Area().Ewmh()._NET_WM_WINDOW_TYPE_DIALOG});
  Iniciar();

  // Waits for the windows that do belong in the report, then checks the absent ones in that same
  // report. A report taken too early could lack them for the wrong reason.
  auto antes =
      EsperarRelatorio([&](const TRelatorio& r) { return r.Tem(minimizada) && r.Tem(outraMesa) && r.Tem(dialogo); });
  ASSERT_TRUE(antes) << "both are tracked while shown";
  for (xcb_window_t w : {semTitulo, pequena, baixa, ferramenta, painel, menu}) EXPECT_FALSE(antes->Tem(w)) << w;

  Area().Minimizar(minimizada);
  Area().MudarDeMesa(outraMesa, 1);
  // Both were listed before, so their absence now can only come from the two changes above.
  auto depois = EsperarRelatorio([&](const TRelatorio& r) { return !r.Tem(minimizada) && !r.Tem(outraMesa); });
  ASSERT_TRUE(depois);
  EXPECT_TRUE(depois->Tem(dialogo));
  // Shows that the window left the report by being minimised, and not because the request went
  // astray.
  EXPECT_TRUE(TemEstado(minimizada, Area().Ewmh()._NET_WM_STATE_HIDDEN)) << "the window manager did minimise it";
}

TEST_F(Rastreador, MudancasNasPropriedadesChegamAoRelatorio) {
  // What the tracker remembers of a window must follow the window.
  xcb_connection_t* c = Area().Conexao();
  auto& e = Area().Ewmh();
  xcb_window_t titulo = Janela(50, 50, 300, 200, {.titulo = "com título"});
  xcb_window_t barra = Janela(400, 50, 300, 200, {.titulo = "na barra"});
  xcb_window_t entrada = Janela(50, 350, 300, 200, {.titulo = "entrada"});
  xcb_window_t sombra = Janela(400, 350, 300, 200, {.titulo = "sombra", .semMoldura = true});
  Iniciar();
  auto antes = EsperarRelatorio(
      [&](const TRelatorio& r) { return r.Tem(titulo) && r.Tem(barra) && r.Tem(entrada) && r.Tem(sombra); });
  ASSERT_TRUE(antes);
  auto qs = Quadro(sombra, 400, 350, 300, 200);

  // Both names have to go, the EWMH one and the older ICCCM one, or the window would still have a
  // title.
  xcb_delete_property(c, titulo, e._NET_WM_NAME);
  xcb_delete_property(c, titulo, XCB_ATOM_WM_NAME);
  // The window is already mapped, so the state is changed by asking the window manager and not by
  // writing the property.
  xcb_ewmh_request_change_wm_state(&e, 0, barra, XCB_EWMH_WM_STATE_ADD, e._NET_WM_STATE_SKIP_TASKBAR, 0,
                                   XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
  // Setting zero rectangles empties the input region: the window stays visible but no click can
  // reach it.
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, entrada, 0, 0, 0, nullptr);
  // A client-side decorated window: its visible part is inside the shadow.
  xcb_intern_atom_reply_t* gtk = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 18, "_GTK_FRAME_EXTENTS"), nullptr);
  ASSERT_TRUE(gtk);
  // Left, right, top, bottom, in that order.
  uint32_t extensao[4] = {10, 20, 5, 15};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, sombra, gtk->atom, XCB_ATOM_CARDINAL, 32, 4, extensao);
  free(gtk);
  xcb_flush(c);

  // Left and top move inwards by adding, right and bottom by subtracting. If the window has no
  // frame its bounds are 400, 350, 700, 550, and they shrink to 410, 355, 680, 535.
  std::string encolhida = Linha(sombra, qs[0] + 10, qs[1] + 5, qs[2] - 20, qs[3] - 15, "");
  // All four changes must show in one and the same report, so none may be undone by another.
  auto depois = EsperarRelatorio([&](const TRelatorio& r) {
    return !r.Tem(titulo) && !r.Tem(barra) && !r.Tem(entrada) && r.De(sombra).rfind(encolhida + " ", 0) == 0;
  });
  EXPECT_TRUE(depois);

  const char nome[] = "de novo";
  // The length leaves out the terminating zero, which is not part of the property.
  xcb_ewmh_set_wm_name(&e, titulo, sizeof nome - 1, nome);
  // A mask of none removes the input shape, and the region goes back to the whole window.
  xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, entrada, 0, 0, XCB_PIXMAP_NONE);
  xcb_flush(c);
  // The bar window must still be missing, as its state was never reverted.
  EXPECT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.Tem(titulo) && r.Tem(entrada) && !r.Tem(barra); }));
}

TEST_F(Rastreador, RestauradaOuDeVoltaAMesaAtualVoltaAoRelatorio) {
  xcb_window_t a = Janela(100, 100, 300, 200, {.titulo = "minimizada"});
  xcb_window_t b = Janela(500, 100, 300, 200, {.titulo = "na outra mesa"});
  auto qa = Quadro(a, 100, 100, 300, 200);
  auto qb = Quadro(b, 500, 100, 300, 200);
  // Moved away before the tracker starts, so b is a window that the tracker first meets while it
  // is not shown and must still pick up later.
  Area().MudarDeMesa(b, 1);
  Iniciar();
  ASSERT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.Tem(a) && !r.Tem(b); }));

  Area().Minimizar(a);
  ASSERT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return !r.Tem(a); }));
  // The window manager may animate the way back: the last place counts.
  Area().Restaurar(a);
  std::string emCasa = Linha(a, qa[0], qa[1], qa[2], qa[3], " ");
  // Compares the full bounds, so reports sent midway through an animation are passed over until
  // the window is back in place.
  ASSERT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.De(a).rfind(emCasa, 0) == 0; }));

  // The windows of the workspace switched to are mapped again by the window
  // manager; those of the one left behind are not shown.
  Area().MudarMesaAtual(1);
  std::string outra = Linha(b, qb[0], qb[1], qb[2], qb[3], " ");
  // Requires both halves of the switch at once: b listed at its old place and a gone.
  ASSERT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.De(b).rfind(outra, 0) == 0 && !r.Tem(a); }));
  Area().MudarMesaAtual(0);
  EXPECT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.Tem(a) && !r.Tem(b); }));
}

TEST_F(Rastreador, JanelaRetiradaEMostradaDeNovoSegueAMolduraNova) {
  // Withdrawn and mapped again, the window gets a new frame: its old one, and
  // whatever was known of where it sat, must not be trusted any more.
  xcb_window_t a = Janela(100, 100, 300, 200, {.titulo = "vai e volta"});
  xcb_window_t fica = Janela(700, 100, 300, 200, {.titulo = "fica"});
  Iniciar();
  ASSERT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.Tem(a) && r.Tem(fica); }));
  // Kept to prove further down that the window really did get another frame.
  xcb_window_t molduraAntiga = Area().Pai(a);

  // Returns only once the window is under the root again, so the frame is gone before Mostrar asks
  // for a new one.
  Area().Retirar(a);
  ASSERT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return !r.Tem(a); }));
  Area().Mostrar(a, 300, 350);
  // If the old frame were reused, the rest of the test would not exercise the case it is for.
  EXPECT_NE(Area().Pai(a), molduraAntiga);
  auto q = Quadro(a, 300, 350, 300, 200);
  EXPECT_TRUE(EsperarRelatorio(
      [&](const TRelatorio& r) { return r.De(a).rfind(Linha(a, q[0], q[1], q[2], q[3], " "), 0) == 0; }));
  // A second move shows that the tracker follows the new frame, and not just that it read the
  // place once when the window was mapped.
  Area().Mover(a, 150, 250);
  q = Quadro(a, 150, 250, 300, 200);
  EXPECT_TRUE(EsperarRelatorio(
      [&](const TRelatorio& r) { return r.De(a).rfind(Linha(a, q[0], q[1], q[2], q[3], " "), 0) == 0; }));

  // Destroyed while tracked: gone from the next reports, the others stay.
  Area().Destruir(a);
  // Already destroyed, so TearDown must not destroy the id again.
  std::erase(FJanelas, a);
  EXPECT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return !r.Tem(a) && r.Tem(fica); }));
}

TEST_F(Rastreador, MolduraMovidaOuEscondidaSemAvisarAJanelaChegaAoRelatorio) {
  // Only the frame changes and the client itself hears nothing, as under a
  // window manager that sends no notices of its own.
  xcb_connection_t* c = Area().Conexao();
  xcb_window_t a = Janela(100, 100, 300, 200, {.titulo = "na moldura"});
  auto q = Quadro(a, 100, 100, 300, 200);
  Iniciar();
  ASSERT_TRUE(EsperarRelatorio(
      [&](const TRelatorio& r) { return r.De(a).rfind(Linha(a, q[0], q[1], q[2], q[3], " "), 0) == 0; }));
  xcb_window_t moldura = Area().Pai(a);
  // Only rules out a failed query.
  ASSERT_NE(moldura, XCB_WINDOW_NONE);
  // Moved straight, not through the window manager.
  uint32_t sobrepoe = 1;
  // Without this flag the server would hand the move to the window manager, which redirects
  // requests on children of the root, and the frame might not end up where the test puts it.
  xcb_change_window_attributes(c, moldura, XCB_CW_OVERRIDE_REDIRECT, &sobrepoe);
  // A frame that started at (100, 100) goes to (350, 220).
  uint32_t lugar[] = {uint32_t(q[0] + 250), uint32_t(q[1] + 120)};
  xcb_configure_window(c, moldura, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, lugar);
  xcb_flush(c);
  std::string movida = Linha(a, q[0] + 250, q[1] + 120, q[2] + 250, q[3] + 120, " ");
  EXPECT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.De(a).rfind(movida, 0) == 0; }));

  // One level deeper, as under window managers that wrap their frames: the
  // frame goes into a window of its own, which is then moved.
  xcb_window_t involucro = xcb_generate_id(c);
  xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  // Covers the desktop from (0, 0), so positions inside it equal positions on the root until it is
  // moved. It has the override flag as well, so the window manager does not try to manage it.
  xcb_create_window(c, XCB_COPY_FROM_PARENT, involucro, tela->root, 0, 0, 1280, 800, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    tela->root_visual, XCB_CW_OVERRIDE_REDIRECT, &sobrepoe);
  xcb_map_window(c, involucro);
  // Put back at the place it had, so the change of parent by itself does not shift the window.
  xcb_reparent_window(c, moldura, involucro, int16_t(q[0] + 250), int16_t(q[1] + 120));
  uint32_t deslocado[] = {30, 40};
  xcb_configure_window(c, involucro, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, deslocado);
  xcb_flush(c);
  // The offsets add up: 250 + 30 = 280 across and 120 + 40 = 160 down, which takes a frame that
  // began at (100, 100) to (380, 260).
  std::string funda = Linha(a, q[0] + 280, q[1] + 160, q[2] + 280, q[3] + 160, " ");
  EXPECT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.De(a).rfind(funda, 0) == 0; }));
  // The wrapper's position is absolute, so (60, 80) replaces (30, 40) and the totals become 310
  // and 200. The repeat shows that the wrapper is still followed after its first move.
  deslocado[0] = 60;
  deslocado[1] = 80;
  xcb_configure_window(c, involucro, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, deslocado);
  xcb_flush(c);
  funda = Linha(a, q[0] + 310, q[1] + 200, q[2] + 310, q[3] + 200, " ");
  EXPECT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.De(a).rfind(funda, 0) == 0; }));

  // Hidden by the frame, now below a child of the root.
  xcb_unmap_window(c, moldura);
  xcb_flush(c);
  EXPECT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return !r.Tem(a); }));
  // Destroying a window destroys everything below it, here the frame and the client.
  xcb_destroy_window(c, involucro);
  std::erase(FJanelas, a);  // went with it
}

TEST_F(Rastreador, JanelaDoPetFicaDeForaESaiDaBarraDeTarefas) {
  xcb_window_t pet = Janela(200, 200, 200, 150, {.titulo = "pet", .pid = PidPet()});
  xcb_window_t outra = Janela(500, 200, 300, 200, {.titulo = "outra", .pid = uint32_t(getpid())});
  // Checked beforehand, so that finding the state later proves that the tracker put it there.
  ASSERT_FALSE(TemEstado(pet, Area().Ewmh()._NET_WM_STATE_SKIP_TASKBAR));
  Iniciar();

  // Waiting for the other window makes sure the report was taken with windows in it before the
  // pet's absence is judged.
  auto r = EsperarRelatorio([&](const TRelatorio& r) { return r.Tem(outra); });
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Tem(pet));
  // The state may change after the report was sent, so it is polled. The other window, looked at
  // last, must not have been touched.
  EXPECT_TRUE(EsperarAte([&] { return TemEstado(pet, Area().Ewmh()._NET_WM_STATE_SKIP_TASKBAR); }, 5s));
  EXPECT_TRUE(TemEstado(pet, Area().Ewmh()._NET_WM_STATE_SKIP_PAGER));
  EXPECT_FALSE(TemEstado(outra, Area().Ewmh()._NET_WM_STATE_SKIP_TASKBAR));
}

TEST_F(Rastreador, MouseDeixaOsCliquesPassaremEDepoisOsTomaDeVolta) {
  xcb_window_t baixo = Janela(300, 300, 400, 300, {.titulo = "embaixo"});
  // Created after the other window and lying within it, so it starts on top and takes the clicks
  // at the shared point.
  xcb_window_t pet = Janela(350, 350, 200, 150, {.titulo = "pet", .pid = PidPet(), .semMoldura = true});
  Iniciar();
  ASSERT_TRUE(EsperarRelatorio([&](const TRelatorio& r) { return r.Tem(baixo); }));
  TSocketUdp petFala;
  const int cx = 450, cy = 425;  // inside the pet's window, over the other one

  Clicar(cx, cy);
  // The starting point: without it, a click that later reaches the lower window would prove
  // nothing.
  EXPECT_TRUE(Area().RecebeuClique(pet, 2s)) << "before: the pet's window takes the click";

  petFala.EnviarPara(uint16_t(FPorta + 1), "MOUSE " + std::to_string(pet) + " 1");
  // Waits until the input region is really empty, because the command is handled in another
  // process and a click sent too early would still hit the pet's window.
  ASSERT_TRUE(EsperarAte([&] { return Area().RetangulosDeEntrada(pet) == 0; }, 5s));
  Clicar(cx, cy);
  EXPECT_TRUE(Area().RecebeuClique(baixo, 2s)) << "the click goes through to the window below";

  petFala.EnviarPara(uint16_t(FPorta + 1), "MOUSE " + std::to_string(pet) + " 0");
  // More than 0 means the window has an input region again.
  ASSERT_TRUE(EsperarAte([&] { return Area().RetangulosDeEntrada(pet) > 0; }, 5s));
  Clicar(cx, cy);
  EXPECT_TRUE(Area().RecebeuClique(pet, 2s)) << "after: the pet's window takes clicks again";
}

TEST_F(Rastreador, MouseParaJanelaQueNaoEDoPetNadaMuda) {
  xcb_window_t alheia = Janela(100, 100, 300, 200, {.titulo = "de outro processo", .pid = uint32_t(getpid())});
  // Without _NET_WM_PID nothing ties this window to the pet.
  xcb_window_t semPid = Janela(450, 100, 300, 200, {.titulo = "sem pid"});
  xcb_window_t pet = Janela(100, 400, 300, 200, {.titulo = "pet", .pid = PidPet()});
  xcb_window_t filha = Area().CriarFilha(pet, 100, 50, PidPet());  // the pet's, but not top-level
  Iniciar();
  ASSERT_TRUE(ProximoRelatorio());
  TSocketUdp petFala;
  for (xcb_window_t w : {alheia, semPid, filha})
    petFala.EnviarPara(uint16_t(FPorta + 1), "MOUSE " + std::to_string(w) + " 1");
  // Datagrams are read in order: once the pet's own window has changed, the
  // ones before it have been dealt with.
  petFala.EnviarPara(uint16_t(FPorta + 1), "MOUSE " + std::to_string(pet) + " 1");
  ASSERT_TRUE(EsperarAte([&] { return Area().RetangulosDeEntrada(pet) == 0; }, 5s));
  ASSERT_TRUE(ProximoRelatorio()) << "and a few ticks have gone by";
  // A window that was never shaped reports one rectangle, so anything above 0 shows that the
  // command left it alone.
  for (xcb_window_t w : {alheia, semPid, filha}) EXPECT_GT(Area().RetangulosDeEntrada(w), 0u) << w;
}

TEST_F(Rastreador, UmSegundoRastreadorAssume) {
  Janela(100, 100, 300, 200);
  TProcessoFilho& primeiro = Iniciar();
  ASSERT_TRUE(ProximoRelatorio());
  // The second tracker gets a port of its own, so its reports cannot be confused with those still
  // queued from the first. Both use the same runtime folder, where the lock is.
  uint16_t porta2 = PortaLivre(true);
  TSocketUdp relatorios2(porta2);
  TProcessoFilho& segundo = Iniciar(PidPet(), porta2);
  EXPECT_EQ(primeiro.Esperar(5s), 0) << "the running tracker quits";
  // Requires mouse as well, so the second tracker must be listening for commands and not just
  // sending reports.
  EXPECT_TRUE(EsperarRelatorio([](const TRelatorio& r) { return r.mouse; }, 5s, &relatorios2));
  EXPECT_TRUE(segundo.Rodando());
}

TEST_F(Rastreador, TravaPresaPorOutroNaoImpedeDeRodar) {
  // A holder of the lock that never lets go: the new tracker waits for it,
  // then runs anyway.
  std::string trava = FExecucao / "Vopel.Rastreador.lock";
  int fd = open(trava.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // Taken without blocking, so the test fails at once if someone else holds the lock. It is held
  // until the descriptor is closed at the end.
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  Janela(100, 100, 300, 200);
  Iniciar();
  // Allows 10 seconds, not the usual 3, since the tracker first waits for the lock.
  EXPECT_TRUE(ProximoRelatorio(10s));
  close(fd);
}

TEST_F(Rastreador, TerminaQuandoOPetTermina) {
  TProcessoFilho& rastreador = Iniciar();
  ASSERT_TRUE(ProximoRelatorio());
  FPet->Terminar();
  // Exit code 0: the end of the pet is a normal way for the tracker to finish.
  EXPECT_EQ(rastreador.Esperar(5s), 0);
}

TEST_F(Rastreador, PortaDoMouseOcupadaSoTiraOMouseDoCabecalho) {
  // Takes the port where the tracker would listen for MOUSE commands.
  TSocketUdp ocupa(uint16_t(FPorta + 1));
  Janela(100, 100, 300, 200);
  Iniciar();
  auto r = ProximoRelatorio();
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->mouse);
  // Exactly the one window made here, which also relies on earlier tests having cleared the shared
  // desktop.
  EXPECT_EQ(r->ordem.size(), 1u);
}

TEST_F(Rastreador, NaUltimaPortaNaoHaPortaSeguinteParaOuvir) {
  std::unique_ptr<TSocketUdp> relatorios;
  try {
    // The port is fixed, so another program may hold it. The test is then skipped, because that
    // says nothing about the tracker.
    relatorios = std::make_unique<TSocketUdp>(65535);
  } catch (const std::exception&) {
    GTEST_SKIP() << "port 65535 is taken";
  }
  Janela(100, 100, 300, 200);
  Iniciar(PidPet(), 65535);
  auto r = EsperarRelatorio([](const TRelatorio&) { return true; }, 3s, relatorios.get());
  ASSERT_TRUE(r);
  // One more than 65535 does not fit in 16 bits and would wrap to 0, so the tracker has to report
  // without the mouse.
  EXPECT_FALSE(r->mouse) << "port 65535 + 1 does not exist";
}

TEST_F(Rastreador, SemPetQueSePossaAbrirNaoComeca) {
  pid_t morto;
  {
    // Gives a pid that did exist but whose process has ended and been waited for, a more realistic
    // case than an invented number.
    TProcessoFilho p({"/bin/true"});
    ASSERT_EQ(p.Esperar(5s), 0);
    morto = p.Pid();
  }
  for (uint32_t pid : {0u, uint32_t(morto)}) {
    SCOPED_TRACE(pid);
    TProcessoFilho& r = Iniciar(pid, FPorta);
    // Refusing to start still counts as a normal exit, with code 0.
    EXPECT_EQ(r.Esperar(5s), 0);
  }
  // Looked at after both runs, so one check covers the two pids.
  EXPECT_FALSE(FRelatorios->Receber(100ms)) << "nothing was sent";
}

}  // namespace
}  // namespace zelu::teste
