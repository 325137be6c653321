#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <nlohmann/json.hpp>
#include <set>

#include <chrono>
#include <fstream>

#include "Apoio.h"
#include "Catalogo.h"
#include "Controles.h"
#include "PetSubstituto.h"
#include "core/base/Ini.h"
#include "platform/Recursos.h"
#include "views/loja/TLinha.h"
#include "views/loja/TLojaView.h"

using namespace zelu;
using namespace std::chrono_literals;
using json = nlohmann::ordered_json;

namespace {

class TLojaTeste : public TLojaView {
 public:
  TLojaTeste(const TOpcoesJanela& o, const std::string& pasta, const std::string& filtro = {})
      : TLojaView(o, QString::fromStdString(pasta), filtro) {}
  using TLojaView::CartaoDoItem;
  using TLojaView::FLinhas;
  int64_t agora = 1000;
  int64_t Agora() const override { return agora; }

  template <typename T>
  T* Filho(const char* nome) {
    return teste::Filho<T>(this, nome);
  }
  int Indice(const std::string& id) const {
    const auto& itens = Modelo().Itens();
    for (size_t i = 0; i < itens.size(); ++i)
      if (itens[i].id == id) return static_cast<int>(i);
    ADD_FAILURE() << id;
    return 0;
  }
  // The item's card, scrolled into view (the list builds only what shows).
  loja::TLinha* Cartao(const std::string& id) {
    loja::TLinha* c = CartaoDoItem(static_cast<size_t>(Indice(id)));
    if (!c) ADD_FAILURE() << id << " não está na página";
    return c;
  }
  std::vector<std::string> Visiveis() {
    std::vector<std::string> r;
    for (size_t i : Mostrados()) r.push_back(Modelo().Itens()[i].id);
    return r;
  }
};

// The substitute pet's state: the real catalogue of 33 items in shop order.
json EstadoDoPet() {
  pet::TPetSubstituto p({0, 0});
  return json::parse(p.DocumentoEstado());
}

// A window on free ports with a socket of the test as its pet.
class LojaView : public ::testing::Test {
 protected:
  void SetUp() override {
    janela = std::make_unique<TLojaTeste>(Opcoes(), pasta.Caminho());
    v = janela.get();
    ASSERT_EQ(pet.Receber(2s), "OI");
    v->resize(650, 740);
    v->show();
    estado = EstadoDoPet();
    // Through the link, as the pet sends it.
    pet.EnviarPara(porta, "ESTADO " + estado.dump());
    for (int i = 0; i < 100 && !v->Modelo().TemEstado(); ++i) {
      QTest::qWait(5);
      v->tmTiqueTimer();
    }
    ASSERT_EQ(v->Mostrados().size(), 33u);
  }
  TOpcoesJanela Opcoes() const { return {0, porta, pet.Porta()}; }
  // What the window sent, or nothing within a moment.
  std::optional<std::string> Enviado() const { return pet.Receber(500ms); }
  void Tique() {
    QTest::qWait(20);
    v->tmTiqueTimer();
  }

  teste::TPastaTemp pasta;
  teste::TSocketUdp pet;
  uint16_t porta = teste::PortaLivre();
  std::unique_ptr<TLojaTeste> janela;
  TLojaTeste* v = nullptr;
  json estado;
};

}  // namespace

TEST_F(LojaView, CompraEnviaNaOrdemDaListaEEsvaziaOCarrinho) {
  v->Cartao("pizza")->btMais->click();
  v->Cartao("banana")->btMais->click();
  v->Cartao("banana")->btMais->click();
  v->Cartao("agua")->btMais->click();  // free: stays out
  EXPECT_EQ(v->Filho<QPushButton>("chCarrinho")->text(), "Carrinho (3)");
  EXPECT_EQ(v->Filho<QLabel>("lbResumo")->text(), "Carrinho: 3 itens  ·  $ 35");
  v->Filho<QPushButton>("chCarrinho")->click();
  EXPECT_EQ(v->Visiveis(), (std::vector<std::string>{"banana", "pizza"}));
  v->Filho<QPushButton>("btComprar")->click();
  EXPECT_EQ(Enviado(), "COMPRAR banana:2,pizza:1");
  EXPECT_EQ(v->Modelo().Contagem(), 0);
  EXPECT_EQ(v->Filho<QPushButton>("chCarrinho")->text(), "Carrinho");
  EXPECT_EQ(v->Filho<QLabel>("lbStatus")->text(), "Pedido enviado! Ela vai pedir pelo celular.");
  EXPECT_TRUE(v->Visiveis().empty());
  EXPECT_FALSE(v->Filho<QLabel>("lbVazio")->isHidden());
  EXPECT_EQ(v->Filho<QLabel>("lbVazio")->text(), "O carrinho está vazio. Escolha na aba Loja!");
  // The notice gives way to "under way" after 4 seconds.
  v->agora += 3999;
  v->TiqueDoAviso();
  EXPECT_EQ(v->Filho<QLabel>("lbStatus")->text(), "Pedido enviado! Ela vai pedir pelo celular.");
  v->agora += 1;
  v->TiqueDoAviso();
  EXPECT_EQ(v->Filho<QLabel>("lbStatus")->text(), "Ela está pedindo pelo celular...");
}

TEST_F(LojaView, GeladeiraPedeParaComerBeberETomar) {
  v->Filho<QPushButton>("chGeladeira")->click();
  // Stock of the substitute pet at start: bananas, an apple, free water, orange juice, the blue injection.
  EXPECT_EQ(v->Visiveis(), (std::vector<std::string>{"banana", "maca", "agua", "suco_laranja", "injecao_azul"}));
  EXPECT_TRUE(v->Filho<QPushButton>("btComprar")->isHidden());
  EXPECT_TRUE(v->Filho<QPushButton>("btLimpar")->isHidden());
  struct {
    const char* id;
    const char* botao;
    const char* datagrama;
    const char* aviso;
  } casos[] = {
      {"banana", "Comer", "COMER banana", "Pedido: comer banana."},
      {"agua", "Beber", "COMER agua", "Pedido: beber água."},
      {"injecao_azul", "Tomar", "TOMAR injecao_azul", "Pedido: tomar injeção azul."},
  };
  for (const auto& c : casos) {
    loja::TLinha* k = v->Cartao(c.id);
    EXPECT_TRUE(k->btMais->isHidden());
    EXPECT_FALSE(k->btAcao->isHidden());
    EXPECT_EQ(k->btAcao->text(), c.botao);
    k->btAcao->click();
    EXPECT_EQ(Enviado(), c.datagrama);
    EXPECT_EQ(v->Filho<QLabel>("lbStatus")->text(), c.aviso);
  }
  EXPECT_EQ(v->Cartao("agua")->lbPreco->text(), "x ∞");
  EXPECT_EQ(v->Cartao("banana")->lbPreco->text(), "x 2");
}

// Every text of a card in the window's font, not the program's default one
// (the list's style sheet would hand that to them).
TEST_F(LojaView, CartaoUsaAFonteDaJanela) {
  const QStringList familias = v->font().families();
  for (auto* w : v->Cartao("pizza")->findChildren<QWidget*>())
    EXPECT_EQ(w->font().families(), familias) << w->metaObject()->className();
}

TEST_F(LojaView, SobraAcompanhaOTextoDoDinheiro) {
  v->Cartao("banana")->btMais->click();
  QLabel* dinheiro = v->Filho<QLabel>("lbDinheiro");
  QLabel* sobra = v->Filho<QLabel>("lbSobra");
  int antes = 0;
  for (int valor : {5, 5000, 5000000}) {
    estado["dinheiro"] = valor;
    v->ReceberEstado(estado.dump());
    ASSERT_FALSE(sobra->isHidden());
    EXPECT_EQ(sobra->x(), dinheiro->geometry().right() + 1 + 14) << valor;
    EXPECT_GT(sobra->x(), antes) << valor;
    antes = sobra->x();
  }
  EXPECT_EQ(sobra->text(), "→  $ 4.999.995 depois da compra");
}

TEST_F(LojaView, BarrasColadasNaDireitaEQuebrando) {
  QLabel* barras = v->Filho<QLabel>("lbBarras");
  QWidget* topo = v->Filho<QWidget>("pnTopo");
  EXPECT_TRUE(barras->wordWrap());
  for (int largura : {650, 900, 640}) {
    v->resize(largura, 600);
    QApplication::processEvents();
    EXPECT_EQ(barras->geometry().right() + 1, topo->width() - 16) << largura;
    EXPECT_EQ(barras->width(), 314) << largura;
  }
  // Big money and a cart: the line gets narrower instead of covering the
  // money, and wraps, still glued to the right.
  estado["dinheiro"] = 1234567890;
  v->ReceberEstado(estado.dump());
  v->Cartao("pizza")->btMais->click();
  QLabel* sobra = v->Filho<QLabel>("lbSobra");
  EXPECT_GT(barras->x(), sobra->geometry().right());
  EXPECT_LT(barras->width(), 314);
  EXPECT_EQ(barras->geometry().right() + 1, topo->width() - 16);
  EXPECT_GT(barras->heightForWidth(barras->width()), barras->fontMetrics().height() * 3 / 2);
  EXPECT_LE(barras->heightForWidth(barras->width()), barras->height());
}

TEST_F(LojaView, NaoEstreitaAlemDasAbas) {
  v->resize(300, 200);
  QApplication::processEvents();
  QWidget* ultima = v->Filho<QPushButton>("chCategoria4");
  EXPECT_LE(ultima->geometry().right(), v->width());
  // The bottom texts end before the buttons, whole in a tooltip when cut.
  v->Cartao("pizza")->btMais->click();
  estado["dinheiro"] = 1;
  v->ReceberEstado(estado.dump());
  QLabel* status = v->Filho<QLabel>("lbStatus");
  EXPECT_LT(status->geometry().right(), v->Filho<QWidget>("pnBotoes")->x());
}

TEST_F(LojaView, SoComprarEmNegrito) {
  EXPECT_TRUE(v->Filho<QPushButton>("btComprar")->font().bold());
  EXPECT_FALSE(v->Filho<QPushButton>("btLimpar")->font().bold());
}

TEST_F(LojaView, FiguraQueFaltaDeixaOCartaoSemFigura) {
  json e = estado;
  e["itens"].push_back(
      {{"id", "nao_existe"}, {"nome", "<b>Mistério</b>"}, {"grupo", "comida"}, {"preco", 3}, {"qtd", 0}});
  v->ReceberEstado(e.dump());
  ASSERT_EQ(v->Mostrados().size(), 34u);
  EXPECT_FALSE(v->Cartao("banana")->imFigura->pixmap().isNull());
  loja::TLinha* sem = v->Cartao("nao_existe");
  EXPECT_TRUE(sem->imFigura->pixmap().isNull());
  sem->btMais->click();
  EXPECT_EQ(sem->lbQtd->text(), "1");
  // Names are shown as they are, never as markup.
  EXPECT_EQ(sem->lbNome->text(), "<b>Mistério</b>");
  EXPECT_EQ(sem->lbNome->textFormat(), Qt::PlainText);
}

TEST_F(LojaView, MesmosIdsGuardamOsCartoes) {
  auto antes = v->FLinhas;
  v->Cartao("pizza")->btMais->click();
  estado["dinheiro"] = 999;
  v->ReceberEstado(estado.dump());
  EXPECT_EQ(v->FLinhas, antes);
  EXPECT_EQ(v->Cartao("pizza")->lbQtd->text(), "1");
  estado["itens"].erase(0);
  v->ReceberEstado(estado.dump());
  EXPECT_EQ(v->Mostrados().size(), 32u);
  EXPECT_EQ(v->FLinhas, antes);  // the same cards show the new list
  EXPECT_EQ(v->Modelo().Contagem(), 0);
  EXPECT_EQ(v->Filho<QLabel>("lbDinheiro")->text(), "$ 999");
}

// A long list: the window builds only the cards in view and hands them to
// other items as the list scrolls and as states change ids; every card in
// view must show its own item, in list order, and the view must be covered.
TEST_F(LojaView, CartoesReusadosMostramCadaUmOSeuItem) {
  const auto lista = [](int total, int desde) {
    json itens = json::array();
    for (int i = 0; i < total; ++i) {
      const int n = i + desde;
      // Every fifth item has a real icon, so a picture left behind shows.
      itens.push_back({{"id", n % 5 == 0 ? std::string("pizza") : std::string("x").append(std::to_string(n))},
                       {"nome", "Item " + std::to_string(n)},
                       {"grupo", "comida"},
                       {"preco", n},
                       {"qtd", 0}});
    }
    return itens;
  };
  QScrollBar* barra = v->Filho<QScrollArea>("sbLista")->verticalScrollBar();
  QWidget* vista = v->Filho<QScrollArea>("sbLista")->viewport();
  const auto conferir = [&](const std::string& quando) {
    QApplication::processEvents();
    const auto& mostrados = v->Mostrados();
    std::set<size_t> cobertos;
    for (loja::TLinha* c : v->FLinhas) {
      if (c->isHidden()) continue;
      ASSERT_GE(c->Indice(), 0) << quando;
      const auto& item = v->Modelo().Itens()[static_cast<size_t>(c->Indice())];
      const auto pos = std::find(mostrados.begin(), mostrados.end(), static_cast<size_t>(c->Indice()));
      ASSERT_NE(pos, mostrados.end()) << quando;
      EXPECT_EQ(c->y(), (pos - mostrados.begin()) * 68) << quando << " " << item.id;
      EXPECT_EQ(c->lbNome->text().toStdString(), item.nome) << quando;
      EXPECT_EQ(c->lbPreco->text().toStdString(), "$ " + std::to_string(item.preco)) << quando;
      EXPECT_EQ(c->imFigura->pixmap().isNull(), item.id != "pizza") << quando << " " << item.id;
      EXPECT_TRUE(cobertos.insert(static_cast<size_t>(pos - mostrados.begin())).second) << quando;
    }
    // Every slot that meets the visible part has its card.
    for (int y = barra->value(); y < barra->value() + vista->height(); y += 68)
      EXPECT_TRUE(cobertos.count(static_cast<size_t>(y / 68))) << quando << " y " << y;
  };
  json e = estado;
  e["itens"] = lista(300, 0);
  v->ReceberEstado(e.dump());
  conferir("primeiro");
  barra->setValue(100 * 68 + 30);
  conferir("rolado");
  const size_t feitos = v->FLinhas.size();
  EXPECT_LT(feitos, 30u);      // the visible ones, not 300
  e["itens"] = lista(300, 1);  // every id moved by one
  v->ReceberEstado(e.dump());
  conferir("ids mudaram");
  e["itens"] = lista(301, 1);  // one more at the end
  e["itens"][150]["id"] = "pizza";
  v->ReceberEstado(e.dump());
  conferir("um a mais");
  e["itens"].erase(5);  // one fewer above the view
  v->ReceberEstado(e.dump());
  conferir("um a menos");
  barra->setValue(barra->maximum());
  conferir("fim");
  barra->setValue(0);
  conferir("topo");
  EXPECT_EQ(v->FLinhas.size(), feitos);
  // Quantities only: the cards keep their items and show the new note.
  e["itens"][0]["qtd"] = 3;
  v->ReceberEstado(e.dump());
  EXPECT_EQ(v->Cartao(e["itens"][0]["id"])->lbNota->text(), "na geladeira: 3");
}

TEST_F(LojaView, RodaDoMouseRolaAMetadeDoDelta) {
  v->resize(650, 400);
  QApplication::processEvents();
  QScrollBar* barra = v->Filho<QScrollArea>("sbLista")->verticalScrollBar();
  ASSERT_GT(barra->maximum(), 200);
  struct {
    int inicio, delta, esperado;
  } casos[] = {{0, -120, 60}, {100, 121, 40}, {100, -1, 100}, {100, -3, 101}, {0, 240, 0}};
  // Over the list, and over the rest of the window (where a real wheel event
  // climbs from the child under the mouse).
  for (QWidget* alvo :
       {v->Filho<QScrollArea>("sbLista")->viewport(), static_cast<QWidget*>(barra), static_cast<QWidget*>(v)}) {
    for (const auto& c : casos) {
      barra->setValue(c.inicio);
      QPointF ponto(2, 2);
      QWheelEvent roda(ponto, alvo->mapToGlobal(ponto), {}, {0, c.delta}, Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
      QApplication::sendEvent(alvo, &roda);
      EXPECT_EQ(barra->value(), c.esperado) << c.inicio << " " << c.delta;
      EXPECT_TRUE(roda.isAccepted());
    }
  }
}

TEST_F(LojaView, FiltroDeBebidas) {
  v->Filho<QPushButton>("chGeladeira")->click();
  v->AplicarFiltro("bebida");
  std::vector<std::string> bebidas;
  const pet::TCatalogo catalogo;
  for (const auto& i : catalogo.Itens())
    if (i.grupo == "bebida") bebidas.push_back(i.id);
  EXPECT_EQ(v->Visiveis(), bebidas);
  EXPECT_TRUE(v->Filho<QPushButton>("chCategoria2")->font().bold() ||
              v->Filho<QPushButton>("chCategoria2")->styleSheet().contains("bold"));
}

TEST_F(LojaView, NadaSaiSemClique) {
  // The "+" of a free item and "Comprar" with an empty cart send nothing.
  v->Cartao("agua")->btMais->click();
  v->Filho<QPushButton>("btComprar")->click();
  EXPECT_FALSE(Enviado());
}

TEST_F(LojaView, MostrarComPaginaFiltraETrazParaFrente) {
  v->showMinimized();
  QApplication::processEvents();
  pet.EnviarPara(porta, "MOSTRAR");
  Tique();
  EXPECT_FALSE(v->isMinimized());
  EXPECT_EQ(v->Modelo().Categoria(), 0);  // alone it only raises
  v->Filho<QPushButton>("chGeladeira")->click();
  pet.EnviarPara(porta, "MOSTRAR bebida");
  Tique();
  EXPECT_EQ(v->Modelo().Pagina(), loja::TPagina::Loja);
  EXPECT_EQ(v->Modelo().Categoria(), 2);
  for (const auto& id : v->Visiveis())
    EXPECT_EQ(v->Modelo().Itens()[static_cast<size_t>(v->Indice(id))].grupo, "bebida");
  // Junk after the word, or a lower-case state, changes nothing.
  pet.EnviarPara(porta, "MOSTRAR comidas");
  pet.EnviarPara(porta, "estado {\"dinheiro\": 5}");
  Tique();
  EXPECT_EQ(v->Modelo().Categoria(), 2);
  EXPECT_EQ(v->Modelo().Dinheiro(), 120);
}

TEST_F(LojaView, GeladeiraFicaGuardadaEmLojaIni) {
  v->Filho<QPushButton>("chGeladeira")->click();
  v->close();
  TIni ini(pasta / "loja.ini");
  EXPECT_TRUE(ini.LerBooleano("janela", "geladeira", false));
  EXPECT_EQ(ini.LerInteiro("janela", "largura", 0), v->width());
  janela.reset();
  TLojaTeste outra(Opcoes(), pasta.Caminho());
  EXPECT_EQ(outra.Modelo().Pagina(), loja::TPagina::Geladeira);
  EXPECT_TRUE(outra.findChild<QPushButton*>("chGeladeira")->styleSheet().contains("bold"));
  // "--filtro" opens the shop on its category.
  TLojaTeste filtrada({0, teste::PortaLivre(), pet.Porta()}, pasta.Caminho(), "remedio");
  EXPECT_EQ(filtrada.Modelo().Pagina(), loja::TPagina::Loja);
  EXPECT_EQ(filtrada.Modelo().Categoria(), 3);
}

TEST(LojaViewSemPet, EsperaEAvisaQuandoAPortaEstaOcupada) {
  teste::TPastaTemp pasta;
  teste::TSocketUdp ocupada;
  teste::TSocketUdp pet;
  TLojaTeste v({0, ocupada.Porta(), pet.Porta()}, pasta.Caminho());
  v.show();
  QApplication::processEvents();
  EXPECT_FALSE(pet.Receber(200ms));  // no "OI" without a socket
  EXPECT_EQ(v.windowTitle(), "Loja e geladeira (esperando o pet...)");
  EXPECT_EQ(v.Filho<QLabel>("lbVazio")->text(), "Esperando o pet...");
  EXPECT_FALSE(v.Filho<QPushButton>("btComprar")->isEnabled());
  EXPECT_TRUE(v.Filho<QLabel>("lbStatus")->text().contains(QString::number(ocupada.Porta())));
}

TEST(Icones, CadaItemTemUmaFiguraPropria) {
  std::set<QByteArray> vistas;
  const pet::TCatalogo catalogo;
  for (const auto& item : catalogo.Itens()) {
    auto png = Recurso(QString::fromStdString("ico_" + item.id));
    ASSERT_TRUE(png) << item.id;
    QImage img = QImage::fromData(*png, "PNG");
    ASSERT_FALSE(img.isNull()) << item.id;
    EXPECT_EQ(img.size(), QSize(104, 104)) << item.id;
    // Drawn: a good part is opaque and the corners stay see-through.
    int opacos = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) opacos += qAlpha(img.pixel(x, y)) > 128;
    EXPECT_GT(opacos, img.width() * img.height() / 6) << item.id;
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << item.id;
    EXPECT_TRUE(vistas.insert(*png).second) << item.id << " repete outra figura";
  }
  EXPECT_EQ(vistas.size(), 33u);
}
