/*
 * Runs a private X desktop for the tests and handles windows on it over one XCB connection. The
 * constructor starts the server script, waits for the display name it writes to a file, connects
 * and looks up the atoms that later calls need. Windows then go through Criar, which sets their
 * properties before Mostrar maps them and polls until the window manager has taken them over.
 * Requests meant for the window manager are sent as client messages to the root and flushed, and
 * where a result matters it is polled with EsperarAte. The destructor closes the connection before
 * it ends the server.
 */
#include "AreaX.h"

#include <xcb/shape.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace zelu::teste {

namespace {

using namespace std::chrono_literals;

// Owns one XCB reply, which the library allocates with malloc and the caller must free. A null
// reply is fine, since free accepts null. Use it only as a local and never copy it: both copies
// would free the same pointer.
template <typename T>
struct TLivre {
  T* p;
  ~TLivre() { std::free(p); }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// The 0 argument (only_if_exists) makes the server create the atom if nobody has used the name
// yet, so XCB_ATOM_NONE comes back only when the request itself fails.
xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
  TLivre<xcb_intern_atom_reply_t> r{
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(nome)), nome), nullptr)};
  return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads a property of 32-bit items, whatever they stand for: cardinals, atoms or window ids. A
// missing property has format 0 and gives an empty vector, as does a failed request. At most 4096
// items are read, and a longer list is cut there.
std::vector<uint32_t> Cardinais(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atomo, xcb_atom_t tipo) {
  TLivre<xcb_get_property_reply_t> r{
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, atomo, tipo, 0, 4096), nullptr)};
  std::vector<uint32_t> v;
  if (!r || r->format != 32) return v;
  auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r.p));
  // The length is in bytes, so 16 bytes make 4 items.
  v.assign(d, d + xcb_get_property_value_length(r.p) / 4);
  return v;
}

}  // namespace

TAreaX::TAreaX() {
  std::string arquivo = FPasta / "tela";
  FServidor = std::make_unique<TProcessoFilho>(
      std::vector<std::string>{"/bin/bash", std::string(ZELU_FONTE_DIR) + "/tests/tracker/x-privado.sh", arquivo});
  // Polls the file until its first line holds a display name, and stops early if the server
  // process has ended, so that a failed start does not cost the full 30 seconds.
  bool pronta = EsperarAte(
      [&] {
        std::ifstream f(arquivo);
        return (std::getline(f, FTela) && !FTela.empty()) || !FServidor->Rodando();
      },
      30s);
  // The wait also succeeds when the process has died, so only a non-empty name counts as a start.
  pronta = pronta && !FTela.empty();
  if (!pronta) throw std::runtime_error("the private X desktop did not start");
  // xcb_connect returns an object even when it fails, so the error has to be asked for separately.
  FConexao = xcb_connect(FTela.c_str(), nullptr);
  if (xcb_connection_has_error(FConexao)) throw std::runtime_error("cannot connect to " + FTela);
  FRaiz = xcb_setup_roots_iterator(xcb_get_setup(FConexao)).data->root;
  // Interns the whole set of EWMH atoms at once. From here on FEwmh also carries the connection
  // that the xcb_ewmh calls use.
  if (!xcb_ewmh_init_atoms_replies(&FEwmh, xcb_ewmh_init_atoms(FConexao, &FEwmh), nullptr))
    throw std::runtime_error("EWMH atoms");
  FMotif = Atomo(FConexao, "_MOTIF_WM_HINTS");
  FWmChangeState = Atomo(FConexao, "WM_CHANGE_STATE");
}

TAreaX::~TAreaX() {
  if (FConexao) {
    // The atom data goes first, then the connection, and the server last, so that the disconnect
    // still has a live server at the other end.
    xcb_ewmh_connection_wipe(&FEwmh);
    xcb_disconnect(FConexao);
  }
  if (FServidor) FServidor->Terminar();
}

// Forces a round trip: the server answers requests of a connection in order, so once this reply is
// here everything sent before it has been processed.
void TAreaX::Sincronizar() { std::free(xcb_get_input_focus_reply(FConexao, xcb_get_input_focus(FConexao), nullptr)); }

xcb_window_t TAreaX::Criar(int x, int y, int w, int h, const TOpcoesJanela& o) {
  xcb_connection_t* c = FConexao;
  xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_window_t janela = xcb_generate_id(c);
  // The values must follow the order of the mask bits, lowest first: back pixel, then event mask.
  uint32_t valores[] = {tela->white_pixel, XCB_EVENT_MASK_BUTTON_PRESS};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, janela, FRaiz, int16_t(x), int16_t(y), uint16_t(w), uint16_t(h), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, tela->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, valores);
  // An empty title leaves both name properties unset, which is how the tests get an untitled
  // window.
  if (!o.titulo.empty()) {
    xcb_ewmh_set_wm_name(&FEwmh, janela, uint32_t(o.titulo.size()), o.titulo.c_str());
    xcb_icccm_set_wm_name(c, janela, XCB_ATOM_STRING, 8, uint32_t(o.titulo.size()), o.titulo.c_str());
  }
  if (o.pid) xcb_ewmh_set_wm_pid(&FEwmh, janela, o.pid);
  xcb_size_hints_t dicas{};
  // The 1 marks position and size as chosen by the user, and north-west gravity makes (x, y) refer
  // to the frame's corner and not the client's.
  xcb_icccm_size_hints_set_position(&dicas, 1, x, y);
  xcb_icccm_size_hints_set_size(&dicas, 1, w, h);
  xcb_icccm_size_hints_set_win_gravity(&dicas, XCB_GRAVITY_NORTH_WEST);
  xcb_icccm_set_wm_normal_hints(c, janela, &dicas);
  if (o.semMoldura) {
    uint32_t motif[5] = {2, 0, 0, 0, 0};  // flags: decorations given; decorations: none
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, janela, FMotif, FMotif, 32, 5, motif);
  }
  // A client may write this state itself only while the window is unmapped. Once it is managed,
  // changes have to be asked of the window manager.
  if (!o.barraDeTarefas) {
    xcb_atom_t estado = FEwmh._NET_WM_STATE_SKIP_TASKBAR;
    xcb_ewmh_set_wm_state(&FEwmh, janela, 1, &estado);
  }
  if (o.tipo != XCB_ATOM_NONE) {
    xcb_atom_t tipo = o.tipo;
    xcb_ewmh_set_wm_window_type(&FEwmh, janela, 1, &tipo);
  }
  // Comes last so that the window manager finds all the properties in place when it first sees the
  // window.
  Mostrar(janela, x, y);
  return janela;
}

void TAreaX::Mostrar(xcb_window_t janela, int x, int y) {
  // A map request that reaches openbox while it is still starting up can be
  // dropped; asking again is harmless.
  bool gerenciada = false;
  // The unmap makes each try a fresh map request, because mapping a window that is already mapped
  // does nothing. Five tries of 2 seconds give the window manager up to 10 seconds.
  for (int tentativa = 0; tentativa < 5 && !gerenciada; ++tentativa) {
    xcb_unmap_window(FConexao, janela);
    xcb_map_window(FConexao, janela);
    xcb_flush(FConexao);
    gerenciada = EsperarGerenciada(janela, 2s);
  }
  if (!gerenciada) throw std::runtime_error("the window manager did not take the window");
  // Placement policies differ; put the frame exactly where asked.
  Mover(janela, x, y);
}

void TAreaX::Retirar(xcb_window_t janela) {
  xcb_unmap_window(FConexao, janela);
  // The synthetic notice the ICCCM asks for, in case the real one is missed.
  xcb_unmap_notify_event_t ev{};
  ev.response_type = XCB_UNMAP_NOTIFY;
  ev.event = FRaiz;
  ev.window = janela;
  // Goes to the root with the substructure masks, which is where a window manager listens.
  xcb_send_event(FConexao, 0, FRaiz, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(FConexao);
  // Both conditions are needed: off the client list, and back under the root, so that a later
  // Mostrar starts without the old frame.
  if (!EsperarAte([&] { return !Listada(janela) && Pai(janela) == FRaiz; }, 5s))
    throw std::runtime_error("the window manager did not let the window go");
}

// The direct parent only: the frame for a managed window, the root for a withdrawn one.
xcb_window_t TAreaX::Pai(xcb_window_t janela) {
  TLivre<xcb_query_tree_reply_t> r{xcb_query_tree_reply(FConexao, xcb_query_tree(FConexao, janela), nullptr)};
  return r ? r->parent : xcb_window_t(XCB_WINDOW_NONE);
}

bool TAreaX::Listada(xcb_window_t janela) {
  auto lista = Cardinais(FConexao, FRaiz, FEwmh._NET_CLIENT_LIST, XCB_ATOM_WINDOW);
  return std::find(lista.begin(), lista.end(), janela) != lista.end();
}

xcb_window_t TAreaX::CriarFilha(xcb_window_t pai, int w, int h, uint32_t pid) {
  xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(FConexao)).data;
  xcb_window_t janela = xcb_generate_id(FConexao);
  uint32_t valores[] = {tela->black_pixel};
  xcb_create_window(FConexao, XCB_COPY_FROM_PARENT, janela, pai, 10, 10, uint16_t(w), uint16_t(h), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, tela->root_visual, XCB_CW_BACK_PIXEL, valores);
  xcb_ewmh_set_wm_pid(&FEwmh, janela, pid);
  xcb_map_window(FConexao, janela);
  // The tracker has its own connection, so the child must exist on the server before its id is
  // handed to anyone else.
  Sincronizar();
  return janela;
}

// Managed means three things here: viewable (the window and all its ancestors are mapped), present
// in the root's client list, and given its four frame extents, which Mover and Moldura depend on.
bool TAreaX::EsperarGerenciada(xcb_window_t janela, std::chrono::milliseconds espera) {
  return EsperarAte(
      [&] {
        TLivre<xcb_get_window_attributes_reply_t> a{
            xcb_get_window_attributes_reply(FConexao, xcb_get_window_attributes(FConexao, janela), nullptr)};
        if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE) return false;
        return Listada(janela) && Cardinais(FConexao, janela, FEwmh._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL).size() == 4;
      },
      espera);
}

void TAreaX::Mover(xcb_window_t janela, int x, int y, bool esperar) {
  // The current size only fills the message. The flags name X and Y alone, so width and height
  // stay as they are. A window that no longer exists ends the call quietly.
  TLivre<xcb_get_geometry_reply_t> g{xcb_get_geometry_reply(FConexao, xcb_get_geometry(FConexao, janela), nullptr)};
  if (!g) return;
  uint32_t flags = XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y;
  xcb_ewmh_request_moveresize_window(&FEwmh, 0, janela, XCB_GRAVITY_NORTH_WEST, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                     xcb_ewmh_moveresize_window_opt_flags_t(flags), uint32_t(x), uint32_t(y), g->width,
                                     g->height);
  xcb_flush(FConexao);
  if (!esperar) return;
  TExtensao m = Moldura(janela);
  EsperarAte(
      [&] {
        TLivre<xcb_translate_coordinates_reply_t> t{xcb_translate_coordinates_reply(
            FConexao, xcb_translate_coordinates(FConexao, janela, FRaiz, 0, 0), nullptr)};
        // Takes the client's origin on the root and subtracts the frame. With extents of 1 left
        // and 20 top, a frame asked for at (100, 150) has arrived when the client is at (101,
        // 170). After 5 seconds the call returns either way.
        return t && t->dst_x - m.esquerda == x && t->dst_y - m.topo == y;
      },
      5s);
}

// The zeros for x and y are ignored because the flags name only width and height. Nothing is
// awaited, so callers must poll for the new size.
void TAreaX::MudarTamanho(xcb_window_t janela, int w, int h) {
  uint32_t flags = XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT;
  xcb_ewmh_request_moveresize_window(&FEwmh, 0, janela, XCB_GRAVITY_NORTH_WEST, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                     xcb_ewmh_moveresize_window_opt_flags_t(flags), 0, 0, uint32_t(w), uint32_t(h));
  xcb_flush(FConexao);
}

void TAreaX::Destruir(xcb_window_t janela) {
  xcb_destroy_window(FConexao, janela);
  xcb_flush(FConexao);
}

// The ICCCM way to iconify: a WM_CHANGE_STATE message about the window, sent to the root. It
// returns before the window manager has acted.
void TAreaX::Minimizar(xcb_window_t janela) {
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = janela;
  ev.type = FWmChangeState;
  ev.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
  xcb_send_event(FConexao, 0, FRaiz, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(FConexao);
}

void TAreaX::Restaurar(xcb_window_t janela) {
  xcb_ewmh_request_change_active_window(&FEwmh, 0, janela, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                        XCB_WINDOW_NONE);
  xcb_flush(FConexao);
}

void TAreaX::MudarMesaAtual(uint32_t mesa) {
  xcb_ewmh_request_change_current_desktop(&FEwmh, 0, mesa, XCB_CURRENT_TIME);
  xcb_flush(FConexao);
}

void TAreaX::MudarDeMesa(xcb_window_t janela, uint32_t mesa) {
  xcb_ewmh_request_change_wm_desktop(&FEwmh, 0, janela, mesa, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
  xcb_flush(FConexao);
}

TExtensao TAreaX::Moldura(xcb_window_t janela) {
  auto v = Cardinais(FConexao, janela, FEwmh._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL);
  if (v.size() != 4) return {};
  // The property lists left, right, top, bottom, the same order as the fields of TExtensao.
  // Without it the extents are all zero.
  return {int32_t(v[0]), int32_t(v[1]), int32_t(v[2]), int32_t(v[3])};
}

std::vector<xcb_atom_t> TAreaX::Estado(xcb_window_t janela) {
  return Cardinais(FConexao, janela, FEwmh._NET_WM_STATE, XCB_ATOM_ATOM);
}

size_t TAreaX::RetangulosDeEntrada(xcb_window_t janela) {
  TLivre<xcb_shape_get_rectangles_reply_t> r{xcb_shape_get_rectangles_reply(
      FConexao, xcb_shape_get_rectangles(FConexao, janela, XCB_SHAPE_SK_INPUT), nullptr)};
  // A window with no input shape of its own still reports one rectangle, so 0 means an emptied
  // region or a window that could not be asked.
  return r ? r->rectangles_len : 0;
}

bool TAreaX::RecebeuClique(xcb_window_t janela, std::chrono::milliseconds espera) {
  return EsperarAte(
      [&] {
        bool achou = false;
        // Empties the whole queue even after a match, so that leftovers cannot satisfy a later
        // call. Events for other windows are dropped too, so a click must be looked for on the
        // window expected to get it.
        while (xcb_generic_event_t* ev = xcb_poll_for_event(FConexao)) {
          // The top bit only tells that an event came through SendEvent, so it is masked off
          // before the comparison.
          if ((ev->response_type & 0x7F) == XCB_BUTTON_PRESS &&
              reinterpret_cast<xcb_button_press_event_t*>(ev)->event == janela)
            achou = true;
          std::free(ev);
        }
        return achou;
      },
      espera);
}

}  // namespace zelu::teste
