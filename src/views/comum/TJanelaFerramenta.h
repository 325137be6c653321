#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Colocacao.h"
#include "core/contrato/Ferramentas.h"
#include "core/linha/Opcoes.h"
#include "kit/Construtores.h"
#include "kit/Tema.h"
#include "platform/LinkPet.h"

class QThread;
class QTimer;

namespace zelu {

class TIni;
class TProcessoPet;

// What every tool window that talks to the pet needs: the pet link ("OI" at
// start, the tick that tests the pet and drains the datagrams), "MOSTRAR",
// closing when the pet's process ends, Escape, the placement file, the dark
// look, and background jobs.
//
// A window derives from it, registers its handlers on Despacho(), builds its
// widgets and calls Iniciar() last in its constructor.
class TJanelaFerramenta : public QWidget {
  Q_OBJECT
 public:
  TJanelaFerramenta(const TFerramenta& ferramenta, const TOpcoesJanela& opcoes, const QString& pasta,
                    QWidget* pai = nullptr);
  ~TJanelaFerramenta() override;

  // The window's row in the table of tools.
  const TFerramenta& DadosDaFerramenta() const { return FFerramenta; }
  const TCores& Cores() const { return FCoresBase; }
  // Pixels per 96-dpi unit of the window's screen, and a size in them.
  const TEscala& Escala() const { return FEscala; }
  int S(double v) const { return FEscala(v); }
  bool LinkAberto() const { return FLink.Aberto(); }
  // What the window says while it has no link; empty while linked.
  const QString& AvisoDoLink() const { return FAvisoDoLink; }

  // The tick's work, also called by tests: tests the pet's process, closes the
  // window when it has ended, otherwise hands every waiting datagram on.
  // The timer then calls DepoisDoTique() while the window goes on.
  void tmTiqueTimer();

 protected:
  // Placement, link, "OI", the tick. Last call of the derived constructor.
  void Iniciar();
  // Handlers for the pet's messages; "MOSTRAR" is the base's own.
  TDespacho& Despacho() { return FDespacho; }
  // The shop's "MOSTRAR" also names a page (first seven characters compared);
  // set before Iniciar().
  void DefinirMostrarComPagina(bool comPagina) { FMostrarComPagina = comPagina; }
  bool Enviar(std::string_view mensagem) const { return FLink.Enviar(mensagem); }
  const std::string& Pasta() const { return FPasta; }
  // A file in the data folder; empty without a folder.
  std::string Arquivo(std::string_view nome) const;

  // "MOSTRAR": shows, restores, raises and focuses FocoAoMostrar().
  virtual void Mostrar(std::string_view pagina);
  virtual QWidget* FocoAoMostrar() { return nullptr; }
  // The window shows `texto` where its status is (called when the link failed).
  virtual void AvisarSemLink(const QString& texto) { (void)texto; }
  // A window's own work at every tick, after the datagrams were handled.
  virtual void DepoisDoTique() {}

  // Size and corner when the file has none, for a window `largura` wide (the
  // width from the file; 0 asks for the default width).
  virtual TColocacao ColocacaoPadrao(const TRetangulo& area, int32_t largura) const;
  // A place read from the file, pulled back onto the work area.
  virtual TColocacao Alcancavel(const TColocacao& lida, const TRetangulo& area) const;
  // The window's own keys in its placement file; written at every save,
  // whatever the window's state (a key kept only in the normal state checks
  // windowState() itself).
  virtual void LerConfiguracao(const TIni& ini) { (void)ini; }
  virtual void EscreverConfiguracao(TIni& ini) { (void)ini; }
  // Writes the placement (in the normal state only) and the window's keys,
  // atomically. False, and a log line, when the file could not be written.
  bool SalvarConfiguracao();
  // The work area of the screen the window is on.
  TRetangulo AreaUtil() const;

  // Runs `trabalho` on a worker thread; `pronto(ok)` runs on the window's
  // thread afterwards (ok false when the job threw, which is logged), or not
  // at all when the window is gone by then. With `esperarAoFechar` the window
  // waits for the job when it is destroyed (for jobs that read shared tables).
  QThread* EmSegundoPlano(std::function<void()> trabalho, std::function<void(bool ok)> pronto,
                          bool esperarAoFechar = false);
  // From here on no job hands a result back, and the link and the tick stop;
  // waits for the jobs that asked for it. A derived destructor calls it
  // first, before its own members go (the base's destructor calls it too).
  void EncerrarTrabalhos();

  void closeEvent(QCloseEvent* e) override;  // saves the placement
  void showEvent(QShowEvent* e) override;    // the frame is checked once known

  // The tick's timer; a window's own work goes in DepoisDoTique(), not on it.
  QTimer* tmTique = nullptr;

 private:
  struct TSinalFecho;

  void Tique();

  void CarregarColocacao();
  // Once the window manager has framed the window: the client where it was
  // asked for and the frame pulled onto the work area.
  void ConferirMoldura();

  const TFerramenta& FFerramenta;
  TOpcoesJanela FOpcoes;
  std::string FPasta;
  TCores FCoresBase;
  TEscala FEscala;
  TLinkPet FLink;
  TDespacho FDespacho;
  std::unique_ptr<TProcessoPet> FProcesso;
  bool FMostrarComPagina = false;
  QString FAvisoDoLink;
  std::shared_ptr<TSinalFecho> FSinal;
  std::vector<QPointer<QThread>> FEsperar;
  TColocacao FPedida;      // the client's place asked for at start
  int FConferencias = -1;  // checks of the frame left; -1 before the first show
  QTimer* FConferir = nullptr;
};

}  // namespace zelu
