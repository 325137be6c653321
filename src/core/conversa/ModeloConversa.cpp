/*
 * Keeps the chat's entries and computes their rectangles from sizes the caller's measuring
 * function supplies, and builds the texts shown around them. Adding an entry leaves its rectangle
 * unset until Diagramar stacks all entries from top to bottom. Each measure is cached beside its
 * entry, so a new layout at the same width only moves rectangles.
 */
#include "core/conversa/ModeloConversa.h"

#include <cmath>
#include <utility>

#include "core/base/Texto.h"
#include "core/contrato/Ferramentas.h"
#include "core/mente/Textos.h"

namespace zelu {

void TModeloConversa::AdicionarMensagem(bool dePet, bool ehNota, std::string texto) {
  FMensagens.push_back(TEntradaChat{dePet, ehNota, std::move(texto), {}});
  // FMedidas runs parallel to FMensagens: Diagramar uses one index for both, so they must grow and
  // clear together.
  FMedidas.emplace_back();
}

// For a width of 380: 356 * 0.8 = 284.8, rounded to 285, less 24 gives 261.
int32_t TModeloConversa::LarguraDoBalao(int32_t largura) {
  // Round halves to even, like the platform the sizes were designed on.
  return static_cast<int32_t>(std::nearbyint((largura - 24) * 0.8)) - 24;
}

bool TModeloConversa::Diagramar(int32_t largura, const TMedidorTexto& medir) {
  if (largura < 50) return false;
  FLarguraFeita = largura;
  const int32_t balao = LarguraDoBalao(largura);
  int32_t y = 12;
  for (size_t i = 0; i < FMensagens.size(); ++i) {
    TEntradaChat& e = FMensagens[i];
    TMedida& medida = FMedidas[i];
    const int32_t caixa = e.ehNota ? largura - 24 : balao;
    // Only a new box width measures again: going from 380 to 400, notes go from 356 to 376 and
    // bubbles from 261 to 277.
    if (medida.caixa != caixa) {
      // An empty text would measure as nothing and the bubble would collapse.
      medida.tamanho = medir(e.texto.empty() ? std::string(" ") : e.texto, caixa, e.ehNota);
      medida.caixa = caixa;
    }
    const TTamanhoTexto& t = medida.tamanho;
    // Bubbles add 24 to the text's width and 16 to its height. At width 380 and y = 12, a text of
    // 100 by 20 spans 12 to 136 for the pet and 244 to 368 for the user, both ending at 48, so the
    // next entry starts at 56.
    if (e.ehNota)
      e.retangulo = {12, y, largura - 12, y + t.altura};
    else if (e.dePet)
      e.retangulo = {12, y, t.largura + 36, y + t.altura + 16};
    else
      e.retangulo = {largura - t.largura - 36, y, largura - 12, y + t.altura + 16};
    y = e.retangulo.base + 8;
  }
  // The last gap of 8 plus these 4 leave 12 below the last entry, equal to the margin above the
  // first.
  FAltura = y + 4;
  return true;
}

std::string Saudacao(const std::string& usuario) {
  std::string s = "Oi";
  if (!usuario.empty()) s += ", " + usuario;
  s += "! Pode conversar comigo: pergunta como eu estou, se tô com fome... ou me pede pra dormir, ";
  s += "comer, jogar, tomar banho! Se eu não entender, me explica de outro jeito que eu aprendo.";
  return s;
}

std::string TituloConversa(const std::string& nomeDoPet) {
  return nomeDoPet.empty() ? std::string(Ferramenta(TModo::Conversa).legenda) : "Conversar com " + nomeDoPet;
}

namespace {

struct TDescricao {
  const char* acao;
  const char* texto;
};

constexpr TDescricao kJanelas[] = {
    {"barras", "barras de status"}, {"lembretes", "lembretes e timer"},
    {"contas", "contas a pagar"},   {"loja", "loja e geladeira"},
    {"pedidos", "pedidos"},
};

}  // namespace

std::string DescreverAcao(const std::string& acao, const std::string& item) {
  std::string s = PalavrasDoPasso(acao);
  if (item.empty()) return s;
  // A clothing item is shown exactly as received, so its underscores stay.
  if (acao == "roupa") return s + " (" + item + ")";
  // Catalog ids are words joined by "_": read them as words.
  std::string detalhe = item;
  for (char& c : detalhe)
    if (c == '_') c = ' ';
  return s + " " + detalhe;
}

std::string DescreverJanelas(std::string_view nomes) {
  std::string s;
  // Walking the table instead of the names fixes the order and shows a repeated name once: "loja
  // barras" gives "barras de status, loja e geladeira". Names outside the table add nothing.
  for (const auto& j : kJanelas) {
    if (!TemPalavra(nomes, j.acao)) continue;
    if (!s.empty()) s += ", ";
    s += j.texto;
  }
  return s;
}

std::string NotaFila(size_t quantos) {
  if (quantos == 0) return {};
  if (quantos == 1) return "anotado na fila";
  return std::to_string(quantos) + " anotados na fila";
}

}  // namespace zelu
