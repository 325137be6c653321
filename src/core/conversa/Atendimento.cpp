#include "conversa/Atendimento.h"

#include "contrato/Mensagens.h"

namespace zelu {

namespace {

void Nota(TAtendimento& a, std::string texto) {
  if (!texto.empty()) a.entradas.push_back(TEntradaChat{false, true, std::move(texto), {}});
}

std::string ComDetalhe(const char* palavra, const std::string& acao, const std::string& detalhe) {
  std::string m = std::string(palavra) + " " + acao;
  if (!detalhe.empty()) m += " " + detalhe;
  return m;
}

}  // namespace

TAtendimento Atendimento(const TResposta& r) {
  TAtendimento a;
  a.limpar = r.limpar;
  if (!r.texto.empty()) a.entradas.push_back(TEntradaChat{true, false, r.texto, {}});
  if (!r.acao.empty()) {
    a.mensagens.push_back(ComDetalhe(msg::ACAO, r.acao, r.item));
    Nota(a, "faz: " + DescreverAcao(r.acao, r.item));
  }
  for (const auto& p : r.fila) a.mensagens.push_back(ComDetalhe(msg::FILA, p.acao, p.item));
  Nota(a, NotaFila(r.fila.size()));
  if (!r.janela.empty()) {
    a.mensagens.push_back(std::string(r.fechar ? msg::FECHAR : msg::ABRIR) + " " + r.janela);
    Nota(a, (r.fechar ? "fecha: " : "abre: ") + DescreverJanelas(r.janela));
  }
  if (!r.comando.empty()) {
    a.mensagens.push_back(r.comando);
    Nota(a, r.nota);
  }
  if (!r.pose.empty()) a.mensagens.push_back(std::string(msg::POSE) + " " + r.pose);
  return a;
}

TPerfilConversa PerfilDe(const TMente& mente) {
  return {mente.Nome(), mente.Usuario(), mente.Gostos(), mente.NaoGostos()};
}

void AplicarPerfil(const TPerfilConversa& perfil, TMente& mente) {
  mente.DefinirNome(perfil.nome);
  mente.DefinirUsuario(perfil.usuario);
  mente.DefinirGostos(perfil.gostos, perfil.naoGostos);
}

bool NaoEntendeu(const TResposta& r) { return r.intencao == "nao_entendi" || r.intencao == "duvida"; }

std::string FraseAprendida(const std::string& aprendizado) { return aprendizado.substr(0, aprendizado.find('\t')); }

}  // namespace zelu
