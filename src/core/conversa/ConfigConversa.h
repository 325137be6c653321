#pragma once

// "conversa.ini": the chat's placement rules and the mind's profile.

#include <string>

#include "core/base/Colocacao.h"
#include "core/base/Tipos.h"
#include "core/conversa/Atendimento.h"
#include "core/conversa/ModeloConversa.h"

namespace zelu {

// The chat's placement: its default for a window that wide (0: 380), and a
// place pulled back onto the work area.
inline constexpr int32_t kLarguraConversa = 380, kAlturaConversa = 480;
TColocacao ColocacaoPadraoConversa(const TRetangulo& areaUtil, int32_t largura);
TColocacao ColocacaoAlcancavel(TColocacao c, const TRetangulo& areaUtil);
int32_t EsquerdaPadrao(int32_t largura, const TRetangulo& areaUtil);
int32_t TopoPadrao(const TRetangulo& areaUtil);
// The profile's keys alone (section "mente").
TPerfilConversa LerPerfil(const TIni& ini);
void EscreverPerfil(TIni& ini, const TPerfilConversa& perfil);

// "a|b" <-> {"a", "b"}; empty parts are dropped.
TStringArray SepararLista(const std::string& texto);
std::string JuntarLista(const TStringArray& lista);

}  // namespace zelu
