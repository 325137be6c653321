/*
 * Computes the chat window's default place and moves the profile between its struct and the ini.
 * LerPerfil and EscreverPerfil must keep the same keys, and the two lists travel as one '|'
 * separated text each.
 */
#include "core/conversa/ConfigConversa.h"

#include "core/base/Ini.h"

namespace zelu {

// With the work area's right edge at 1920 and a width of 380, the left is 1920 - 380 - 12 = 1528.
int32_t EsquerdaPadrao(int32_t largura, const TRetangulo& a) { return a.direita - largura - 12; }
int32_t TopoPadrao(const TRetangulo& a) { return a.topo + 236; }

TColocacao ColocacaoPadraoConversa(const TRetangulo& a, int32_t largura) {
  const int32_t l = largura > 0 ? largura : kLarguraConversa;
  return {l, kAlturaConversa, EsquerdaPadrao(l, a), TopoPadrao(a)};
}

TColocacao ColocacaoAlcancavel(TColocacao c, const TRetangulo& a) {
  // The four-argument overload does the work; this one adds the chat's default corner for the
  // window's own width.
  return zelu::ColocacaoAlcancavel(c, a, EsquerdaPadrao(c.largura, a), TopoPadrao(a));
}

TPerfilConversa LerPerfil(const TIni& ini) {
  TPerfilConversa p;
  p.nome = ini.LerTexto("mente", "nome", "");
  p.usuario = ini.LerTexto("mente", "usuario", "");
  p.gostos = SepararLista(ini.LerTexto("mente", "gostos", ""));
  p.naoGostos = SepararLista(ini.LerTexto("mente", "naogostos", ""));
  return p;
}

void EscreverPerfil(TIni& ini, const TPerfilConversa& perfil) {
  ini.EscreverTexto("mente", "nome", perfil.nome);
  ini.EscreverTexto("mente", "usuario", perfil.usuario);
  ini.EscreverTexto("mente", "gostos", JuntarLista(perfil.gostos));
  ini.EscreverTexto("mente", "naogostos", JuntarLista(perfil.naoGostos));
}

TStringArray SepararLista(const std::string& texto) {
  TStringArray r;
  size_t i = 0;
  // "a||b" yields "a" at i = 0, nothing at i = 2 and "b" at i = 3; i then becomes 5, past the size
  // of 4, and the loop ends.
  while (i <= texto.size()) {
    size_t fim = texto.find('|', i);
    if (fim == std::string::npos) fim = texto.size();
    if (fim > i) r.push_back(texto.substr(i, fim - i));
    i = fim + 1;
  }
  return r;
}

std::string JuntarLista(const TStringArray& lista) {
  std::string s;
  for (size_t i = 0; i < lista.size(); ++i) {
    if (i) s += '|';
    s += lista[i];
  }
  return s;
}

}  // namespace zelu
