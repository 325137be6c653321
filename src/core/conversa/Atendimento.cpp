/*
 * Copies the profile between the mind and a plain struct, and reads from an answer whether it was
 * understood and which phrase it taught.
 */
#include "core/conversa/Atendimento.h"

namespace zelu {

TPerfilConversa PerfilDe(const TMente& mente) {
  return {mente.Nome(), mente.Usuario(), mente.Gostos(), mente.NaoGostos()};
}

void AplicarPerfil(const TPerfilConversa& perfil, TMente& mente) {
  mente.DefinirNome(perfil.nome);
  mente.DefinirUsuario(perfil.usuario);
  mente.DefinirGostos(perfil.gostos, perfil.naoGostos);
}

bool NaoEntendeu(const TResposta& r) { return r.intencao == "nao_entendi" || r.intencao == "duvida"; }

// Without a tab, find gives npos and the whole text is returned.
std::string FraseAprendida(const std::string& aprendizado) { return aprendizado.substr(0, aprendizado.find('\t')); }

}  // namespace zelu
