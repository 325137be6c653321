/*
 * Decides what the updater does around its version query and returns each decision as plain data,
 * with no network or window work here. DecidirAntesDaConsulta comes first and sets `consultar`
 * when the server should be asked; DecidirDepoisDaConsulta then turns the answer into a step. Both
 * start from a default decision, Nada with all flags false, so an early return means ending
 * silently.
 */
#include "core/contas/Atualizacao.h"

#include "core/contas/Versao.h"
#include "core/contrato/Mensagens.h"

namespace zelu {

TDecisaoAtualizar DecidirAntesDaConsulta(const std::string& instalada, bool automatico, bool conferidoHoje,
                                         const std::string& programa) {
  TDecisaoAtualizar d;
  if (instalada.empty()) {
    if (!automatico) {
      d.passo = TPassoAtualizar::Avisar;
      d.texto = "Este pet não veio do instalador (não tem o versao.ini ao lado do " + programa +
                "), então não se atualiza pelo servidor.\nInstale pelo Vopel-Setup para ele passar a se atualizar.";
    }
    return d;
  }
  // Only the automatic run honours the daily limit; a manual run asks again even if today's check
  // is done.
  if (automatico && conferidoHoje) return d;
  d.consultar = true;
  return d;
}

TDecisaoAtualizar DecidirDepoisDaConsulta(const std::string& instalada, bool automatico, const TRespostaVersao& r) {
  TDecisaoAtualizar d;
  // Tested before the empty version, so cancelling a manual run shows no error box.
  if (r.cancelado) return d;
  if (r.versao.empty()) {
    // The daily check is not recorded: tomorrow's start tries again.
    if (!automatico) {
      d.passo = TPassoAtualizar::Erro;
      d.texto = r.invalida ? "Não consegui ver a versão no servidor: resposta inválida do servidor."
                           : "Não consegui ver a versão no servidor (sem internet, ou nenhuma versão publicada)." +
                                 (r.erro.empty() ? std::string() : "\n\n" + r.erro);
    }
    return d;
  }
  // Set before the versions are compared, so the check counts whether or not an update is found.
  d.gravarConferencia = true;
  if (!VersaoMaisNova(r.versao, instalada)) {
    if (!automatico) {
      d.passo = TPassoAtualizar::Avisar;
      d.texto = "O Vopel já está na versão mais nova (" + TextoVersao(instalada) + ").";
    }
    return d;
  }
  if (automatico) {
    d.passo = TPassoAtualizar::AvisarPet;
    d.datagrama = std::string(msg::NOVA) + " " + r.versao;
    return d;
  }
  d.passo = TPassoAtualizar::Perguntar;
  d.texto = "Tem uma versão nova: " + TextoVersao(r.versao) + " (a sua é de " + TextoVersao(instalada) +
            ").\nEla fecha, atualiza e abre sozinha de novo.\n\nAtualizar agora?";
  return d;
}

}  // namespace zelu
