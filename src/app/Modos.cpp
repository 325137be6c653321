#include "app/Modos.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Caixas.h"
#include "platform/Instancia.h"
#include "platform/Janelas.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#ifdef ZELU_TEM_RASTREADOR
#include "tracker/ModoRastreador.h"
#endif
#ifdef ZELU_TEM_CONVERSA
#include "views/conversa/TConversaView.h"
#endif

namespace zelu {
namespace {

// Qt gets only the program name: the pet's options are ours, and nothing on
// the command line should be taken as a toolkit option.
int gArgc = 1;
char gNome[] = "ZeluPet";
char* gArgv[] = {gNome, nullptr};

// Scripts and tests set ZELU_CAIXA_AUTOMATICA so a message box is printed and
// answered instead of waiting for a click.
void PrepararCaixas() {
  if (!std::getenv("ZELU_CAIXA_AUTOMATICA")) return;
  DefinirGanchoCaixa([](TIconeCaixa, const QString& titulo, const QString& texto) {
    std::printf("caixa: %s: %s\n", titulo.toUtf8().constData(), texto.toUtf8().constData());
    std::fflush(stdout);
    return true;
  });
}

std::unique_ptr<QApplication> CriarAplicacao(const char* titulo) {
  auto app = std::make_unique<QApplication>(gArgc, gArgv);
  app->setApplicationName(QString::fromUtf8(titulo));
  PrepararCaixas();
  return app;
}

int AindaNaoDisponivel(TModo modo) {
  std::fprintf(stderr, "ZeluPet: o modo %s ainda não está disponível nesta versão.\n", ChaveDoModo(modo));
  return 2;
}

struct TJanelaModo {
  TModo modo;
  const char* trava;
  const char* titulo;
};

// The four windows that exit silently on a second start; the pet raises the
// running one with "MOSTRAR".
int ModoJanelaSimples(const TJanelaModo& m) {
  auto trava = TInstanciaUnica::Tomar(m.trava);
  if (!trava) return 0;
  auto app = CriarAplicacao(m.titulo);
  CriarPastas(PastaDados());  // a failure shows up later as soft file errors
  return AindaNaoDisponivel(m.modo);
}

// The lock of a mode whose second start raises the running window (found by
// its exact caption) instead of exiting silently; nullptr after raising it.
std::unique_ptr<TInstanciaUnica> TomarOuTrazer(const char* nomeTrava, const char* titulo) {
  auto trava = TInstanciaUnica::Tomar(nomeTrava);
  if (!trava) {
    QGuiApplication app(gArgc, gArgv);
    TrazerJanelaPorTitulo(QString::fromUtf8(titulo));
  }
  return trava;
}

}  // namespace

int ModoRastreadorEntrada(const TArgumentos& args) {
#ifdef ZELU_TEM_RASTREADOR
  return ModoRastreador(args);
#else
  (void)args;
  return AindaNaoDisponivel(TModo::Rastreador);
#endif
}

int ModoContas(const TArgumentos&) {
  auto trava = TomarOuTrazer("Vopel.ContasPagar", "Contas à Pagar - Vopel");
  if (!trava) return 0;
  auto app = CriarAplicacao("Contas à Pagar");
  const std::string pasta = PastaContas();
  if (!CriarPastas(pasta)) {
    // Unlike the other modes, the bills tool cannot work without its folder.
    MostrarCaixa(TIconeCaixa::Erro, QStringLiteral("Contas à Pagar"),
                 QStringLiteral("Não foi possível preparar o banco de dados.\r\rNão foi possível criar a pasta %1!")
                     .arg(QString::fromStdString(pasta)));
    return 1;
  }
  return AindaNaoDisponivel(TModo::Contas);
}

int ModoConversa(const TArgumentos& args) {
#ifdef ZELU_TEM_CONVERSA
  auto trava = TInstanciaUnica::Tomar("Vopel.Conversa");
  if (!trava) return 0;
  auto app = CriarAplicacao("Conversar com ela");
  const std::string pasta = PastaDados();
  CriarPastas(pasta);
  TConversaView janela(LerOpcoesJanela(args, msg::kPortaConversa, msg::kPortaPetConversa), QString::fromStdString(pasta));
  janela.show();
  return app->exec();
#else
  (void)args;
  return ModoJanelaSimples({TModo::Conversa, "Vopel.Conversa", "Conversar com ela"});
#endif
}

int ModoPedidos(const TArgumentos&) { return ModoJanelaSimples({TModo::Pedidos, "Vopel.Pedidos", "Interações"}); }

int ModoLembretes(const TArgumentos&) {
  return ModoJanelaSimples({TModo::Lembretes, "Vopel.Lembretes", "Lembretes"});
}

int ModoLoja(const TArgumentos&) { return ModoJanelaSimples({TModo::Loja, "Vopel.Loja", "Loja e geladeira"}); }

int ModoAtualizar(const TArgumentos&) {
  auto trava = TInstanciaUnica::Tomar("Vopel.Atualizar");
  if (!trava) return 0;
  auto app = CriarAplicacao("Atualizar o Vopel");
  CriarPastas(PastaAtualizar());
  return AindaNaoDisponivel(TModo::Atualizar);
}

int ModoApoie(const TArgumentos&) {
  auto trava = TomarOuTrazer("Vopel.Apoie", "Apoie o Vopel");
  if (!trava) return 0;
  auto app = CriarAplicacao("Apoie o Vopel");
  return AindaNaoDisponivel(TModo::Apoie);
}

int SemModo(const TArgumentos&) {
  auto app = CriarAplicacao("Vopel");
  MostrarCaixa(TIconeCaixa::Informacao, QStringLiteral("Vopel"),
               QStringLiteral("Este programa é aberto pelo Vopel (o Vopel.exe)."));
  return 0;
}

}  // namespace zelu
