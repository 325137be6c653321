#pragma once

// "conversa.ini": the window's placement and the mind's profile.

#include <string>

#include "base/Colocacao.h"
#include "base/Tipos.h"
#include "conversa/Atendimento.h"
#include "conversa/ModeloConversa.h"

namespace zelu {

struct TConfigConversa {
  TColocacao colocacao;
  TPerfilConversa perfil;
};

// Reads the file with the defaults for every missing key, then moves a
// window that would sit off the work area back to its default place. The
// work area's right and bottom are exclusive (left + width, top + height).
TConfigConversa CarregarConfigConversa(const std::string& arquivo, const TRetangulo& areaUtil);

// The chat's placement rules on their own.
inline constexpr int32_t kLarguraConversa = 380, kAlturaConversa = 480;
TColocacao ColocacaoAlcancavel(TColocacao c, const TRetangulo& areaUtil);
int32_t EsquerdaPadrao(int32_t largura, const TRetangulo& areaUtil);
int32_t TopoPadrao(const TRetangulo& areaUtil);
// The profile's keys alone (section "mente").
TPerfilConversa LerPerfil(const TIni& ini);
void EscreverPerfil(TIni& ini, const TPerfilConversa& perfil);

// Writes the profile always and the placement only when given (a minimised
// or maximised window keeps the old one). False when the file could not be
// written.
bool SalvarConfigConversa(const std::string& arquivo, const TColocacao* colocacao, const TPerfilConversa& perfil);

// "a|b" <-> {"a", "b"}; empty parts are dropped.
TStringArray SepararLista(const std::string& texto);
std::string JuntarLista(const TStringArray& lista);

}  // namespace zelu
