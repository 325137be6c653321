#include "tracker/DesktopX.h"

#include <unistd.h>
#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/rastreador/Filtro.h"

namespace zelu {

namespace {

// Frees an XCB reply when it goes out of scope.
struct TLiberar {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using TResposta = std::unique_ptr<T, TLiberar>;

template <typename T>
TResposta<T> Resposta(T* p) {
  return TResposta<T>(p);
}

// The first `n` 32-bit items of a property reply of format 32.
struct TValores {
  const uint32_t* dados = nullptr;
  uint32_t quantos = 0;
  bool Tem(uint32_t v) const { return std::find(dados, dados + quantos, v) != dados + quantos; }
};

TValores Valores(const xcb_get_property_reply_t* r) {
  TValores v;
  if (!r || r->format != 32 || r->type == XCB_ATOM_NONE) return v;
  v.dados = static_cast<const uint32_t*>(xcb_get_property_value(r));
  v.quantos = static_cast<uint32_t>(xcb_get_property_value_length(r)) / 4;
  return v;
}

bool TemTexto(const xcb_get_property_reply_t* r) {
  return r && r->type != XCB_ATOM_NONE && (xcb_get_property_value_length(r) > 0 || r->bytes_after > 0);
}

xcb_get_property_cookie_t Pedir(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atomo, xcb_atom_t tipo,
                                uint32_t quantos) {
  return xcb_get_property_unchecked(c, 0, w, atomo, tipo, 0, quantos);
}

TResposta<xcb_get_property_reply_t> Receber(xcb_connection_t* c, xcb_get_property_cookie_t k) {
  return Resposta(xcb_get_property_reply(c, k, nullptr));
}

// The requests about one window, all sent before any reply is waited for.
// Each group goes out only when what it reads is not known yet.
struct TConsulta {
  xcb_window_t janela;
  bool subir;
  xcb_query_tree_cookie_t arvore;
  bool pedirAtributos, pedirPosicao;
  xcb_get_window_attributes_cookie_t atributos;
  xcb_get_geometry_cookie_t geometria;
  xcb_translate_coordinates_cookie_t posicao;
  bool propriedades;
  xcb_get_property_cookie_t estado, tipo, pid, nome, nomeAntigo, mesa, moldura, molduraGtk, dono;
  bool temEntrada;
  xcb_shape_get_rectangles_cookie_t entrada;
};

// What we ask of a client, and of a window the client sits in: its moves,
// mappings and reparenting.
constexpr uint32_t kMascaraCliente = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
constexpr uint32_t kMascaraAncestral = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
// Deeper than any window manager nests its frames; a client below that is
// read afresh for every report instead of being remembered.
constexpr int kMaxAncestrais = 16;

}  // namespace

std::unique_ptr<TDesktopX> TDesktopX::Conectar() {
  int tela = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &tela);
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return nullptr;
  }
  std::unique_ptr<TDesktopX> d(new TDesktopX(c, tela));
  if (d->FRaiz == XCB_WINDOW_NONE) return nullptr;
  return d;
}

TDesktopX::TDesktopX(xcb_connection_t* conexao, int tela)
    : FConexao(conexao), FTela(tela), FPidProprio(static_cast<uint32_t>(getpid())) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(FConexao));
  for (int i = 0; i < tela && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) return;
  FRaiz = it.data->root;

  xcb_intern_atom_cookie_t* atomos = xcb_ewmh_init_atoms(FConexao, &FEwmh);
  static constexpr char kGtk[] = "_GTK_FRAME_EXTENTS";
  auto cGtk = xcb_intern_atom(FConexao, 0, sizeof kGtk - 1, kGtk);
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(FConexao, &xcb_shape_id);
  FTemShape = shape && shape->present;
  if (FTemShape) FEventoShape = shape->first_event;
  auto cVersao = FTemShape ? xcb_shape_query_version(FConexao) : xcb_shape_query_version_cookie_t{};
  if (!xcb_ewmh_init_atoms_replies(&FEwmh, atomos, nullptr)) {
    FEwmh.connection = nullptr;  // already cleaned up by the failed call
    FRaiz = XCB_WINDOW_NONE;
    return;
  }
  if (auto r = Resposta(xcb_intern_atom_reply(FConexao, cGtk, nullptr))) FGtkFrameExtents = r->atom;
  if (FTemShape) {
    // Input shapes came with version 1.1 of the extension.
    auto v = Resposta(xcb_shape_query_version_reply(FConexao, cVersao, nullptr));
    FTemShape = v && (v->major_version > 1 || (v->major_version == 1 && v->minor_version >= 1));
  }

  // Frames come and go, move and restack as children of the root; the
  // window manager's lists and the current workspace are root properties.
  uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(FConexao, FRaiz, XCB_CW_EVENT_MASK, &mascara);
  xcb_flush(FConexao);
}

TDesktopX::~TDesktopX() {
  if (FEwmh.connection) xcb_ewmh_connection_wipe(&FEwmh);
  xcb_disconnect(FConexao);
}

int TDesktopX::Descritor() const { return xcb_get_file_descriptor(FConexao); }

bool TDesktopX::Perdida() const { return xcb_connection_has_error(FConexao) != 0; }

void TDesktopX::Descarregar() { xcb_flush(FConexao); }

bool TDesktopX::AtomoRelevante(xcb_atom_t a) const {
  const xcb_ewmh_connection_t& e = FEwmh;
  return a == e._NET_CLIENT_LIST_STACKING || a == e._NET_CLIENT_LIST || a == e._NET_CURRENT_DESKTOP ||
         a == e._NET_WM_STATE || a == e._NET_WM_DESKTOP || a == e._NET_FRAME_EXTENTS || a == e._NET_WM_NAME ||
         a == e._NET_WM_WINDOW_TYPE || a == e._NET_WM_PID || a == XCB_ATOM_WM_NAME || a == XCB_ATOM_WM_TRANSIENT_FOR ||
         (FGtkFrameExtents != XCB_ATOM_NONE && a == FGtkFrameExtents);
}

bool TDesktopX::LerEventos() {
  bool mudou = false;
  while (xcb_generic_event_t* ev = xcb_poll_for_event(FConexao)) {
    uint8_t tipo = ev->response_type & 0x7F;
    switch (tipo) {
      case XCB_CONFIGURE_NOTIFY: {
        auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(ev);
        if (c->event == c->window) {  // about a client itself, not a child of the root
          auto p = FPropriedades.find(c->window);
          if (p != FPropriedades.end()) {
            p->second.largura = c->width;
            p->second.altura = c->height;
            p->second.borda = c->border_width;
          }
        }
        // The place is asked again rather than worked out from the event:
        // the window manager's synthetic notices give root coordinates, the
        // real ones coordinates in the parent.
        Invalidar(c->window, true, false, false);
        mudou = true;
        break;
      }
      case XCB_MAP_NOTIFY:
        Invalidar(reinterpret_cast<xcb_map_notify_event_t*>(ev)->window, false, true, false);
        mudou = true;
        break;
      case XCB_UNMAP_NOTIFY:
        Invalidar(reinterpret_cast<xcb_unmap_notify_event_t*>(ev)->window, false, true, false);
        mudou = true;
        break;
      case XCB_REPARENT_NOTIFY:
        Invalidar(reinterpret_cast<xcb_reparent_notify_event_t*>(ev)->window, true, true, true);
        mudou = true;
        break;
      case XCB_GRAVITY_NOTIFY:
        Invalidar(reinterpret_cast<xcb_gravity_notify_event_t*>(ev)->window, true, false, false);
        mudou = true;
        break;
      case XCB_CIRCULATE_NOTIFY: mudou = true; break;
      case XCB_DESTROY_NOTIFY: {
        xcb_window_t w = reinterpret_cast<xcb_destroy_notify_event_t*>(ev)->window;
        Invalidar(w, true, true, true);  // as an ancestor: its clients went elsewhere or with it
        FAssinadas.erase(w);
        FPropriedades.erase(w);
        EsquecerLugar(w);
        mudou = true;
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(ev);
        if (AtomoRelevante(p->atom)) {
          FPropriedades.erase(p->window);
          mudou = true;
        }
        break;
      }
      default:
        if (FTemShape && tipo == FEventoShape + XCB_SHAPE_NOTIFY) {
          FPropriedades.erase(reinterpret_cast<xcb_shape_notify_event_t*>(ev)->affected_window);
          mudou = true;
        }
        // Errors of requests about windows that vanished meanwhile land here.
        break;
    }
    std::free(ev);
  }
  return mudou;
}

void TDesktopX::Invalidar(xcb_window_t janela, bool posicao, bool atributos, bool cadeia) {
  auto marcar = [&](TLugar& l) {
    if (posicao) l.posicaoValida = false;
    if (atributos) l.atributosValidos = false;
    if (cadeia) l.cadeiaConhecida = false;
  };
  if (auto l = FLugares.find(janela); l != FLugares.end()) marcar(l->second);
  if (auto d = FClientesDe.find(janela); d != FClientesDe.end())
    for (xcb_window_t cliente : d->second)
      if (auto l = FLugares.find(cliente); l != FLugares.end()) marcar(l->second);
}

void TDesktopX::EsquecerCadeia(xcb_window_t cliente, TLugar& lugar) {
  for (xcb_window_t a : lugar.ancestrais) {
    auto d = FClientesDe.find(a);
    if (d == FClientesDe.end()) continue;
    std::erase(d->second, cliente);
    if (d->second.empty()) FClientesDe.erase(d);
  }
  lugar.ancestrais.clear();
  lugar.cadeiaConhecida = false;
}

void TDesktopX::EsquecerLugar(xcb_window_t cliente) {
  auto l = FLugares.find(cliente);
  if (l == FLugares.end()) return;
  EsquecerCadeia(cliente, l->second);
  FLugares.erase(l);
}

void TDesktopX::Assinar(const std::vector<xcb_window_t>& janelas) {
  // Moves inside the frame, title, state and input shape changes are only
  // seen on the client itself. Asked for before the first query of the
  // window, so no change after that query goes unnoticed.
  for (xcb_window_t w : janelas) {
    if (!FAssinadas.insert(w).second) continue;
    xcb_change_window_attributes(FConexao, w, XCB_CW_EVENT_MASK, &kMascaraCliente);
    if (FTemShape) xcb_shape_select_input(FConexao, w, 1);
  }
  // Windows that left the list without a destroy event reaching us.
  if (FAssinadas.size() > janelas.size() || FPropriedades.size() > janelas.size() || FLugares.size() > janelas.size()) {
    std::unordered_set<xcb_window_t> atuais(janelas.begin(), janelas.end());
    std::erase_if(FAssinadas, [&](xcb_window_t w) { return !atuais.count(w); });
    std::erase_if(FPropriedades, [&](const auto& p) { return !atuais.count(p.first); });
    for (auto l = FLugares.begin(); l != FLugares.end();) {
      if (atuais.count(l->first)) {
        ++l;
        continue;
      }
      EsquecerCadeia(l->first, l->second);
      l = FLugares.erase(l);
    }
  }
}

// The root's children (the frames, mostly) tell their moves, mappings and
// reparenting through the root: a walk up from a client stops at one of them
// without asking it anything. Any other ancestor has its events asked for
// before its own parent is, so a later reparenting of it is told to us.
bool TDesktopX::Subir(TSubida& s, xcb_window_t pai, int nivel, const std::vector<xcb_window_t>& filhosDaRaiz) {
  if (pai == FRaiz || pai == XCB_WINDOW_NONE) {
    s.lugar->cadeiaConhecida = true;
    return false;
  }
  if (nivel >= kMaxAncestrais) return false;
  s.lugar->ancestrais.push_back(pai);
  FClientesDe[pai].push_back(s.cliente);
  if (std::binary_search(filhosDaRaiz.begin(), filhosDaRaiz.end(), pai)) {
    s.lugar->cadeiaConhecida = true;
    return false;
  }
  // A client nested in another keeps the client's own selection.
  const uint32_t* mascara = FAssinadas.count(pai) ? &kMascaraCliente : &kMascaraAncestral;
  xcb_change_window_attributes(FConexao, pai, XCB_CW_EVENT_MASK, mascara);
  s.atual = pai;
  return true;
}

void TDesktopX::ContinuarSubidas(std::vector<TSubida> subidas, const std::vector<xcb_window_t>& filhosDaRaiz) {
  // One level per round trip for all of them at once.
  std::vector<xcb_query_tree_cookie_t> cookies;
  for (int nivel = 1; !subidas.empty(); ++nivel) {
    cookies.clear();
    for (const TSubida& s : subidas) cookies.push_back(xcb_query_tree_unchecked(FConexao, s.atual));
    size_t seguem = 0;
    for (size_t i = 0; i < subidas.size(); ++i) {
      TSubida s = subidas[i];
      auto arvore = Resposta(xcb_query_tree_reply(FConexao, cookies[i], nullptr));
      if (!arvore) continue;  // gone meanwhile: tried again next time
      if (Subir(s, arvore->parent, nivel, filhosDaRaiz)) subidas[seguem++] = s;
    }
    subidas.resize(seguem);
  }
}

void TDesktopX::ColetarJanelas(uint32_t pidPet, TJanelas& janelas) {
  janelas.clear();
  xcb_connection_t* c = FConexao;
  auto cPilha = xcb_ewmh_get_client_list_stacking(&FEwmh, FTela);
  auto cMesa = xcb_ewmh_get_current_desktop(&FEwmh, FTela);

  std::vector<xcb_window_t> lista;
  xcb_ewmh_get_windows_reply_t pilha;
  if (xcb_ewmh_get_client_list_stacking_reply(&FEwmh, cPilha, &pilha, nullptr)) {
    lista.assign(pilha.windows, pilha.windows + pilha.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&pilha);
  } else {
    // No EWMH window manager: the root's children are the clients, bottom first.
    if (auto arvore = Resposta(xcb_query_tree_reply(c, xcb_query_tree(c, FRaiz), nullptr))) {
      const xcb_window_t* filhos = xcb_query_tree_children(arvore.get());
      lista.assign(filhos, filhos + xcb_query_tree_children_length(arvore.get()));
    }
  }
  uint32_t mesaAtual = kTodasAsMesas;
  if (!xcb_ewmh_get_current_desktop_reply(&FEwmh, cMesa, &mesaAtual, nullptr)) mesaAtual = kTodasAsMesas;

  std::reverse(lista.begin(), lista.end());  // topmost first
  FClientes.clear();
  FClientes.insert(lista.begin(), lista.end());
  Assinar(lista);

  const xcb_ewmh_connection_t& e = FEwmh;
  std::vector<TConsulta> consultas(lista.size());
  bool pedirRaiz = true;
  xcb_query_tree_cookie_t cRaiz{};
  for (size_t i = 0; i < lista.size(); ++i) {
    xcb_window_t w = lista[i];
    TConsulta& q = consultas[i];
    q.janela = w;
    TLugar& l = FLugares[w];
    // Where the client sits is asked before anything else about it, so that
    // what follows is only remembered once its ancestors' events reach us.
    q.subir = !l.cadeiaConhecida;
    if (q.subir) {
      if (pedirRaiz) cRaiz = xcb_query_tree_unchecked(c, FRaiz);
      pedirRaiz = false;
      EsquecerCadeia(w, l);
      l.atributosValidos = l.posicaoValida = false;
      q.arvore = xcb_query_tree_unchecked(c, w);
    }
    q.pedirAtributos = !l.atributosValidos;
    q.pedirPosicao = !l.posicaoValida;
    if (q.pedirAtributos) q.atributos = xcb_get_window_attributes_unchecked(c, w);
    if (q.pedirPosicao) q.posicao = xcb_translate_coordinates_unchecked(c, w, FRaiz, 0, 0);
    q.propriedades = !FPropriedades.count(w);
    q.temEntrada = q.propriedades && FTemShape;
    if (!q.propriedades) continue;
    q.geometria = xcb_get_geometry_unchecked(c, w);
    q.estado = Pedir(c, w, e._NET_WM_STATE, XCB_ATOM_ATOM, 32);
    q.tipo = Pedir(c, w, e._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 16);
    q.pid = Pedir(c, w, e._NET_WM_PID, XCB_ATOM_CARDINAL, 1);
    // One word is enough to tell a title from none.
    q.nome = Pedir(c, w, e._NET_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 1);
    q.nomeAntigo = Pedir(c, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 1);
    q.mesa = Pedir(c, w, e._NET_WM_DESKTOP, XCB_ATOM_CARDINAL, 1);
    q.moldura = Pedir(c, w, e._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4);
    q.molduraGtk = Pedir(c, w, FGtkFrameExtents, XCB_ATOM_CARDINAL, 4);
    q.dono = Pedir(c, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1);
    if (q.temEntrada) q.entrada = xcb_shape_get_rectangles_unchecked(c, w, XCB_SHAPE_SK_INPUT);
  }

  // Every reply is collected, even of a window already skipped, so that
  // none is left waiting in the connection.
  std::vector<xcb_window_t> filhosDaRaiz;  // sorted
  std::vector<TSubida> subidas;            // past the first ancestor
  bool raizLida = false;
  for (TConsulta& q : consultas) {
    TLugar& l = FLugares[q.janela];
    bool existe = true;
    if (q.subir) {
      if (!raizLida) {
        raizLida = true;
        if (auto raiz = Resposta(xcb_query_tree_reply(c, cRaiz, nullptr))) {
          const xcb_window_t* filhos = xcb_query_tree_children(raiz.get());
          filhosDaRaiz.assign(filhos, filhos + xcb_query_tree_children_length(raiz.get()));
          std::sort(filhosDaRaiz.begin(), filhosDaRaiz.end());
        }
      }
      if (auto arvore = Resposta(xcb_query_tree_reply(c, q.arvore, nullptr))) {
        TSubida s{q.janela, q.janela, &l};
        if (Subir(s, arvore->parent, 0, filhosDaRaiz)) subidas.push_back(s);
      } else {
        existe = false;
      }
    }
    // Remembered only while the ancestors are known: otherwise a change to
    // one of them would not reach us.
    if (q.pedirAtributos) {
      if (auto atributos = Resposta(xcb_get_window_attributes_reply(c, q.atributos, nullptr))) {
        l.visivel = atributos->map_state == XCB_MAP_STATE_VIEWABLE;
        l.sobrepoe = atributos->override_redirect;
        l.atributosValidos = l.cadeiaConhecida;
      } else {
        existe = false;
      }
    }
    if (q.pedirPosicao) {
      if (auto posicao = Resposta(xcb_translate_coordinates_reply(c, q.posicao, nullptr))) {
        l.x = posicao->dst_x;
        l.y = posicao->dst_y;
        l.posicaoValida = l.cadeiaConhecida;
      } else {
        existe = false;
      }
    }
    if (q.propriedades) {
      auto geometria = Resposta(xcb_get_geometry_reply(c, q.geometria, nullptr));
      auto estado = Receber(c, q.estado);
      auto tipo = Receber(c, q.tipo);
      auto pid = Receber(c, q.pid);
      auto nome = Receber(c, q.nome);
      auto nomeAntigo = Receber(c, q.nomeAntigo);
      auto mesa = Receber(c, q.mesa);
      auto moldura = Receber(c, q.moldura);
      auto molduraGtk = Receber(c, q.molduraGtk);
      auto dono = Receber(c, q.dono);
      TResposta<xcb_shape_get_rectangles_reply_t> entrada;
      if (q.temEntrada) entrada = Resposta(xcb_shape_get_rectangles_reply(c, q.entrada, nullptr));
      if (existe && geometria) {  // a window gone meanwhile is not remembered
        TPropriedades& p = FPropriedades[q.janela];
        p.largura = geometria->width;
        p.altura = geometria->height;
        p.borda = geometria->border_width;
        TValores estados = Valores(estado.get());
        p.oculta = estados.Tem(e._NET_WM_STATE_HIDDEN);
        p.foraDaBarra = estados.Tem(e._NET_WM_STATE_SKIP_TASKBAR);
        TValores donos = Valores(dono.get());
        p.temDono = donos.quantos && donos.dados[0] != XCB_WINDOW_NONE;
        p.temTitulo = TemTexto(nome.get()) || TemTexto(nomeAntigo.get());
        p.entradaVazia = entrada && entrada->rectangles_len == 0;
        TValores pids = Valores(pid.get());
        p.pid = pids.quantos ? pids.dados[0] : 0;
        TValores mesas = Valores(mesa.get());
        p.temMesa = mesas.quantos > 0;
        p.mesa = p.temMesa ? mesas.dados[0] : 0;
        TValores m = Valores(moldura.get());
        if ((p.temMoldura = m.quantos == 4))
          for (int k = 0; k < 4; ++k) p.moldura[k] = int32_t(m.dados[k]);
        TValores g = Valores(molduraGtk.get());
        if ((p.temSombra = g.quantos == 4))
          for (int k = 0; k < 4; ++k) p.sombra[k] = int32_t(g.dados[k]);
        // The first type we know decides: the list is in order of preference.
        p.tipoPulado = false;
        TValores tipos = Valores(tipo.get());
        for (uint32_t k = 0; k < tipos.quantos; ++k) {
          xcb_atom_t t = tipos.dados[k];
          if (t == e._NET_WM_WINDOW_TYPE_NORMAL || t == e._NET_WM_WINDOW_TYPE_DIALOG) break;
          if (t == e._NET_WM_WINDOW_TYPE_DESKTOP || t == e._NET_WM_WINDOW_TYPE_DOCK ||
              t == e._NET_WM_WINDOW_TYPE_TOOLBAR || t == e._NET_WM_WINDOW_TYPE_MENU ||
              t == e._NET_WM_WINDOW_TYPE_UTILITY || t == e._NET_WM_WINDOW_TYPE_SPLASH ||
              t == e._NET_WM_WINDOW_TYPE_DROPDOWN_MENU || t == e._NET_WM_WINDOW_TYPE_POPUP_MENU ||
              t == e._NET_WM_WINDOW_TYPE_TOOLTIP || t == e._NET_WM_WINDOW_TYPE_NOTIFICATION ||
              t == e._NET_WM_WINDOW_TYPE_COMBO || t == e._NET_WM_WINDOW_TYPE_DND) {
            p.tipoPulado = true;
            break;
          }
        }
      }
    }
    if (!existe) continue;  // gone meanwhile
    auto achada = FPropriedades.find(q.janela);
    if (achada == FPropriedades.end()) continue;
    const TPropriedades& p = achada->second;

    // Override-redirect windows (menus, tooltips) only turn up when there is
    // no window manager to list the clients.
    TDadosJanela d;
    d.visivel = l.visivel;
    d.minimizada = p.oculta;
    d.sobrepoe = l.sobrepoe;
    d.pid = p.pid;
    d.temDono = p.temDono;
    d.foraDaBarra = p.foraDaBarra;
    d.entradaVazia = p.entradaVazia;
    d.temTitulo = p.temTitulo;
    d.tipoPulado = p.tipoPulado;
    d.outraMesa = EmOutraMesa(p.temMesa ? std::optional<uint32_t>(p.mesa) : std::nullopt, mesaAtual);
    std::optional<TMargens> moldura, sombra;
    if (p.temMoldura) moldura = TMargens{p.moldura[0], p.moldura[1], p.moldura[2], p.moldura[3]};
    if (p.temSombra) sombra = TMargens{p.sombra[0], p.sombra[1], p.sombra[2], p.sombra[3]};
    d.limites = LimitesDaJanela(l.x, l.y, p.largura, p.altura, p.borda, moldura, sombra);
    switch (FiltrarJanela(d, pidPet, FPidProprio)) {
      case TDecisaoJanela::Rastrear: janelas.push_back({q.janela, d.limites}); break;
      case TDecisaoJanela::EsconderDaBarra: EsconderDaBarra(q.janela); break;
      case TDecisaoJanela::Pular: break;
    }
  }
  // Clients nested deeper than a child of the root: read afresh above, and
  // remembered from the next report on.
  if (!subidas.empty()) ContinuarSubidas(std::move(subidas), filhosDaRaiz);
}

void TDesktopX::EsconderDaBarra(xcb_window_t janela) {
  xcb_ewmh_request_change_wm_state(&FEwmh, FTela, janela, XCB_EWMH_WM_STATE_ADD, FEwmh._NET_WM_STATE_SKIP_TASKBAR,
                                   FEwmh._NET_WM_STATE_SKIP_PAGER, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
}

void TDesktopX::AplicarMouse(uint32_t janela, bool passar, uint32_t pidPet) {
  if (janela == 0 || pidPet == 0 || !FTemShape) return;
  xcb_connection_t* c = FConexao;
  auto cPid = Pedir(c, janela, FEwmh._NET_WM_PID, XCB_ATOM_CARDINAL, 1);
  auto cArvore = xcb_query_tree_unchecked(c, janela);
  auto cEntrada = xcb_shape_get_rectangles_unchecked(c, janela, XCB_SHAPE_SK_INPUT);
  auto pid = Receber(c, cPid);
  auto arvore = Resposta(xcb_query_tree_reply(c, cArvore, nullptr));
  auto entrada = Resposta(xcb_shape_get_rectangles_reply(c, cEntrada, nullptr));
  if (!pid || !arvore || !entrada) return;  // no such window
  // Only the pet's own top-level windows: a managed client, or a child of
  // the root (an override-redirect window). Anything else named in a
  // datagram is left alone.
  TValores pids = Valores(pid.get());
  if (!pids.quantos || pids.dados[0] != pidPet) return;
  if (arvore->parent != FRaiz && !FClientes.count(janela)) return;

  bool vazia = entrada->rectangles_len == 0;
  if (passar && !vazia) {
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, janela, 0, 0, 0, nullptr);
  } else if (!passar && vazia) {
    // No mask: the input region goes back to the whole window.
    xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, janela, 0, 0, XCB_PIXMAP_NONE);
  }
  xcb_flush(c);
}

}  // namespace zelu
