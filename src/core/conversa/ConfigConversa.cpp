#include "conversa/ConfigConversa.h"

#include "base/Ini.h"

namespace zelu {

int32_t EsquerdaPadrao(int32_t largura, const TRetangulo& a) { return a.direita - largura - 12; }
int32_t TopoPadrao(const TRetangulo& a) { return a.topo + 236; }

TColocacao ColocacaoAlcancavel(TColocacao c, const TRetangulo& a) {
  if (c.esquerda > a.direita - 80 || c.esquerda + c.largura < a.esquerda + 80) c.esquerda = EsquerdaPadrao(c.largura, a);
  if (c.topo > a.base - 60 || c.topo < a.topo) c.topo = TopoPadrao(a);
  return c;
}

TConfigConversa CarregarConfigConversa(const std::string& arquivo, const TRetangulo& area) {
  TIni ini(arquivo);
  TConfigConversa c;
  c.colocacao.largura = ini.LerInteiro("janela", "largura", 380);
  c.colocacao.altura = ini.LerInteiro("janela", "altura", 480);
  c.colocacao.esquerda = ini.LerInteiro("janela", "esquerda", EsquerdaPadrao(c.colocacao.largura, area));
  c.colocacao.topo = ini.LerInteiro("janela", "topo", TopoPadrao(area));
  c.colocacao = ColocacaoAlcancavel(c.colocacao, area);
  c.perfil.nome = ini.LerTexto("mente", "nome", "");
  c.perfil.usuario = ini.LerTexto("mente", "usuario", "");
  c.perfil.gostos = SepararLista(ini.LerTexto("mente", "gostos", ""));
  c.perfil.naoGostos = SepararLista(ini.LerTexto("mente", "naogostos", ""));
  return c;
}

bool SalvarConfigConversa(const std::string& arquivo, const TColocacao* colocacao, const TPerfilConversa& perfil) {
  TIni ini(arquivo);
  if (colocacao) {
    ini.EscreverInteiro("janela", "largura", colocacao->largura);
    ini.EscreverInteiro("janela", "altura", colocacao->altura);
    ini.EscreverInteiro("janela", "esquerda", colocacao->esquerda);
    ini.EscreverInteiro("janela", "topo", colocacao->topo);
  }
  ini.EscreverTexto("mente", "nome", perfil.nome);
  ini.EscreverTexto("mente", "usuario", perfil.usuario);
  ini.EscreverTexto("mente", "gostos", JuntarLista(perfil.gostos));
  ini.EscreverTexto("mente", "naogostos", JuntarLista(perfil.naoGostos));
  return ini.Salvar();
}

TStringArray SepararLista(const std::string& texto) {
  TStringArray r;
  size_t i = 0;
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
