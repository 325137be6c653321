#include "mente/ZeluMente.h"

#include <algorithm>

#include "base/Unicode.h"
#include "comandos/ZeluComandos.h"
#include "comandos/ZeluTempo.h"
#include "mente/Comum.h"

namespace zelu {

using namespace mente;

namespace {

TStringArray DividirEmBrancos(std::string_view s) {
  TStringArray r;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t fim = s.find(' ', pos);
    if (fim == std::string_view::npos) fim = s.size();
    if (fim > pos) r.emplace_back(s.substr(pos, fim - pos));
    pos = fim + 1;
  }
  return r;
}

std::vector<TStringArray> Prefixos(std::initializer_list<const char*> frases) {
  std::vector<TStringArray> r;
  for (const char* f : frases) r.push_back(DividirEmBrancos(f));
  return r;
}

}  // namespace

const std::vector<TStringArray> PrefixosNomeDoPet =
    Prefixos({"SEU NOME VAI SER", "SEU NOME AGORA E", "SEU NOME SERA", "SEU NOME E", "VOU TE CHAMAR DE",
              "TE CHAMO DE", "VOCE VAI SE CHAMAR", "QUERO TE CHAMAR DE", "A PARTIR DE AGORA VOCE E"});

const std::vector<TStringArray> PrefixosNomeDoUsuario =
    Prefixos({"MEU NOME E", "EU ME CHAMO", "ME CHAMO", "PODE ME CHAMAR DE", "ME CHAMA DE", "EU SOU"});

namespace {

const TStringArray kNaoSaoNome = {"SEU", "SUA", "TEU", "TUA", "UM", "UMA", "MUITO", "MUITA",
                                  "TAO", "BEM", "MAL", "DE", "DA", "DO", "NAO", "SO",
                                  "FELIZ", "TRISTE", "CANSADO", "CANSADA", "LEGAL", "SEMPRE",
                                  "TAMBEM", "MESMO", "ASSIM", "MEIO", "BEM", "QUEM"};

const std::vector<TStringArray> kNaoGosto =
    Prefixos({"EU NAO GOSTO DE", "NAO GOSTO DE", "EU ODEIO", "ODEIO", "EU DETESTO", "DETESTO"});

const std::vector<TStringArray> kGosto =
    Prefixos({"EU GOSTO MUITO DE", "EU GOSTO DE", "GOSTO MUITO DE", "GOSTO DE", "EU AMO", "EU ADORO", "ADORO",
              "AMO", "MINHA COMIDA FAVORITA E", "MINHA COMIDA PREFERIDA E", "MINHA COR FAVORITA E",
              "MINHA BEBIDA FAVORITA E", "MEU JOGO FAVORITO E", "MINHA MUSICA FAVORITA E",
              "MEU FILME FAVORITO E"});

const TStringArray kArtigos = {"O", "A", "OS", "AS", "UM", "UMA"};
const TStringArray kFimDoGosto = {"E", "MAS", "PORQUE", "QUE", "POIS", "MUITO", "DEMAIS", "TAMBEM"};
const TStringArray kCancelaGosto = {"VOCE", "TE", "TU", "CONTIGO", "ELA", "SUA", "SEU"};

struct TAcaoPergunta {
  const char* acao;
  const char* pergunta;
};
const TAcaoPergunta kAcoes[] = {
    {"dormir", "p_sono"},        {"acordar", "p_sono"},      {"sentar", "p_fazendo"},
    {"estudar", "p_experiencia"}, {"trabalhar", "p_dinheiro"}, {"jogar", "p_humor"},
    {"banho", "p_banho"},        {"banheiro", "p_banheiro"}, {"comer", "p_fome"},
    {"beber", "p_sede"},         {"comprar", "p_dinheiro"},  {"remedio", "p_saude"},
    {"roupa", "p_roupa"},        {"renascer", "p_saude"},    {"ioga", "p_fazendo"},
    {"futebol", "p_fazendo"},    {"barra", "p_fazendo"},     {"relaxar", "p_fazendo"},
    {"esteira", "p_fazendo"},    {"pula_pula", "p_fazendo"}};

const TStringArray kAssuntosDeTempo = {"criar_timer", "criar_lembrete", "lembrete_quando", "desligar",
                                       "desligar_sim", "desligar_cancela", "sair"};

const TStringArray kNuncaLembrados = {"",       "sim", "nao",     "duvida", "duvida_nao", "nao_entendi",
                                      "por_que", "e_voce", "e_agora", "repetir", "corrigir"};

const std::pair<const char*, const char*> kEVoce[] = {
    {"usuario_triste", "p_humor"},      {"usuario_feliz", "p_humor"},
    {"tedio", "p_humor"},               {"motivacao", "p_humor"},
    {"usuario_cansado", "p_sono"},      {"usuario_fome", "p_fome"},
    {"usuario_sede", "p_sede"},         {"usuario_trabalhando", "p_fazendo"},
    {"usuario_estudando", "p_experiencia"}, {"usuario_comendo", "p_fome"},
    {"meu_nome", "p_nome"},             {"p_meu_nome", "p_nome"},
    {"usuario_saudade", "p_amigos"},    {"usuario_gosta", "p_gosta"},
    {"usuario_nao_gosta", "p_gosta"},   {"p_meu_gosto", "p_gosta"},
    {"usuario_aniversario", "p_idade"}, {"oi", "p_como_esta"},
    {"bom_dia", "p_como_esta"},         {"boa_tarde", "p_como_esta"},
    {"boa_noite", "p_como_esta"},       {"carinho", "p_gosta_de_mim"},
    {"usuario_doente", "p_saude"},      {"usuario_bravo", "p_humor"},
    {"usuario_medo", "p_humor"},        {"usuario_conquista", "p_experiencia"}};

const char* PerguntaDaAcao(std::string_view acao) {
  for (const auto& a : kAcoes)
    if (acao == a.acao) return a.pergunta;
  return nullptr;
}

// The words of a phrase as typed, for names and tastes, with their canonical forms.
struct TPalavrasDigitadas {
  TStringArray digitadas;
  TStringArray canonicas;
};

TPalavrasDigitadas PalavrasDigitadas(std::string_view frase) {
  TPalavrasDigitadas p;
  std::string atual;
  auto fechar = [&] {
    if (atual.empty()) return;
    p.canonicas.push_back(Normalizar(atual));
    p.digitadas.push_back(std::move(atual));
    atual.clear();
  };
  for (char ch : frase) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128)
      atual += ch;
    else
      fechar();
  }
  fechar();
  return p;
}

bool TerminaEmPergunta(std::string_view frase) {
  std::string_view t = Aparar(frase);
  return !t.empty() && t.back() == '?';
}

// Start of a prefix's match at position s, at least one word after it.
bool CasaPrefixo(const TStringArray& canonicas, const TStringArray& prefixo, size_t s) {
  for (size_t j = 0; j < prefixo.size(); ++j)
    if (canonicas[s + j] != prefixo[j]) return false;
  return true;
}

}  // namespace

TMente::TMente(std::string_view intencoes, std::string_view respostas, const std::string& pastaDados)
    : FRelogio(RelogioDoSistema()) {
  FSorte = static_cast<uint32_t>(static_cast<int64_t>(SegundosLocais(AgoraLocal()))) | 1u;

  for (TSecao& s : LerSecoes(intencoes)) {
    const int32_t k = static_cast<int32_t>(FIntencoes.size());
    FIntencoes.push_back(s.nome);
    for (std::string& l : s.linhas) FFrases.push_back({std::move(l), k});
  }
  FFrasesDeFabrica = static_cast<int32_t>(FFrases.size());

  for (TSecao& s : LerSecoes(respostas)) {
    TLinhasSecao linhas;
    linhas.reserve(s.linhas.size());
    for (const std::string& l : s.linhas) {
      TLinhaDividida d = DividirLinha(l);
      linhas.push_back({std::move(d.condicao), std::move(d.texto)});
    }
    if (s.nome == "o_que_quis_dizer") {
      for (const std::string& l : s.linhas) {
        TSignificado sig = LerSignificado(l);
        if (sig.valida && !sig.intencao.empty()) FSignificados.emplace(MinusculasAscii(sig.intencao), sig.palavras);
      }
    }
    FRespostas.emplace(s.nome, std::move(linhas));
  }

  FRede = std::make_unique<TRede>(static_cast<int32_t>(FIntencoes.size()));

  if (!pastaDados.empty()) {
    FArquivoRede = pastaDados + "/rede.bin";
    CarregarAprendidas(pastaDados + "/aprendidas.txt");
  }
}

void TMente::DefinirRelogio(TRelogio relogio) { FRelogio = relogio ? std::move(relogio) : RelogioDoSistema(); }

void TMente::DefinirGostos(TStringArray gostos, TStringArray naoGostos) {
  FGostos = std::move(gostos);
  FNaoGostos = std::move(naoGostos);
}

std::string TMente::Significado(const std::string& intencao) const {
  auto it = FSignificados.find(MinusculasAscii(intencao));
  return it == FSignificados.end() ? std::string() : it->second;
}

int TMente::IndiceDaIntencao(std::string_view nome) const {
  for (size_t i = 0; i < FIntencoes.size(); ++i)
    if (IguaisSemCaixa(FIntencoes[i], nome)) return static_cast<int>(i);
  return -1;
}

bool TMente::AtualizarEstado(std::string_view json) { return FEstado.Ler(json); }
bool TMente::AtualizarCatalogo(std::string_view json) { return FCatalogo.Ler(json); }

std::string TMente::TextoEmRascunho(const std::string& secao) {
  TResposta rascunho;
  return ResponderAssunto(secao, rascunho);
}

TClassificacao TMente::Classificar(std::string_view frase) {
  TClassificacao c;

  auto aprendida = FFrasesAprendidas.find(Normalizar(frase));
  if (aprendida != FFrasesAprendidas.end()) {
    c.intencao = aprendida->second;
    c.confianca = 1;
    return c;
  }
  if (LimpezaPedida(frase)) {
    c.intencao = "limpar_conversa";
    c.confianca = 1;
    return c;
  }
  TPedidoTempo pt;
  if (LerPedidoTempo(frase, pt, FRelogio())) {
    c.intencao = pt.acao;
    c.confianca = 1;
    if (pt.acao != "abrir_lembretes") c.detalhe = PedidoTempoParaTexto(pt);
    return c;
  }
  std::string janelas, acaoJanela;
  if (JanelaPedida(frase, janelas, acaoJanela) && !acaoJanela.empty()) {
    c.intencao = acaoJanela;
    c.confianca = 1;
    c.detalhe = janelas;
    return c;
  }
  std::string acao, detalhe;
  if (AcaoPedida(frase, acao, detalhe) && !acao.empty()) {
    c.intencao = acao;
    c.confianca = 1;
    c.detalhe = detalhe;
    return c;
  }

  // The network.
  float melhor = 0, segunda = 0;
  int32_t indiceSegunda = -1;
  const int32_t indice = FIntencoes.empty() ? -1 : FRede->Prever(Tracos(frase), melhor, segunda, indiceSegunda);
  if (indice < 0 || indice >= static_cast<int32_t>(FIntencoes.size())) {
    c.intencao = "nao_entendi";
    return c;
  }
  c.intencao = FIntencoes[indice];
  c.confianca = melhor;
  if (indiceSegunda >= 0 && indiceSegunda < static_cast<int32_t>(FIntencoes.size())) {
    c.segunda = FIntencoes[indiceSegunda];
    c.confiancaSegunda = segunda;
  }
  c.bruta = c.intencao;
  if (c.confianca < 0.4f) {
    c.intencao = "nao_entendi";
  } else if ((ComecaCom(c.intencao, "abrir_") || c.intencao == "fechar_barras") && TemNegacao(frase)) {
    c.intencao = "nao_entendi";
  }

  // An action said as a question is a question about the pet.
  if (c.confianca < 1) {
    const bool pedido = EhPedido(frase);
    if (!pedido) {
      if (const char* p = PerguntaDaAcao(c.bruta)) c.bruta = p;
      if (const char* p = PerguntaDaAcao(c.intencao)) c.intencao = p;
    }
  }
  return c;
}

bool TMente::ResponderPerguntas(std::string_view frase, TResposta& r) {
  if (EhPedido(frase)) return false;
  const TStringArray partes = DividirPedidos(frase);
  if (partes.size() < 2) return false;
  TStringArray assuntos;
  for (const std::string& parte : partes) {
    std::string pergunta = parte;
    if (pergunta.find('?') == std::string::npos) pergunta += "?";
    TClassificacao c = Classificar(pergunta);
    if (ComecaCom(c.intencao, "p_") && c.confianca >= 0.6f && !EstaEm(assuntos, c.intencao))
      assuntos.push_back(c.intencao);
  }
  if (assuntos.size() < 2) return false;
  for (const std::string& assunto : assuntos) {
    TResposta rascunho;
    std::string texto = ResponderAssunto(assunto, rascunho);
    r.texto = Aparado(r.texto + " " + texto);
    if (!rascunho.pose.empty()) r.pose = rascunho.pose;
  }
  r.intencao = "perguntas";
  r.confianca = 1;
  Lembrar(assuntos.back(), "", std::string(frase));
  return true;
}

void TMente::Lembrar(const std::string& assunto, const std::string& item, const std::string& frase) {
  FAssuntoAnterior = FAssuntoDaVez;
  if (EstaEm(kNuncaLembrados, assunto)) return;
  FUltimoAssunto = assunto;
  FUltimoItem = item;
  FUltimaFrase = frase;
  if (ComecaCom(assunto, "p_")) FUltimaPergunta = assunto;
}

std::string TMente::AssuntoDeSeguimento(const std::string& intencao) const {
  if (intencao == "e_voce") {
    for (const auto& [ultimo, pergunta] : kEVoce)
      if (FUltimoAssunto == ultimo) return pergunta;
    return {};
  }
  if (intencao == "e_agora") return FUltimaPergunta;
  if (intencao == "repetir") return FUltimoAssunto;
  if (intencao == "por_que") {
    if (!FAssuntoAnterior.empty() && TemSecao("por_que_" + FAssuntoAnterior)) return "por_que_" + FAssuntoAnterior;
    if (ComecaCom(FAssuntoAnterior, "p_")) return FAssuntoAnterior;
    return {};
  }
  return {};
}

bool TMente::RestoAposNao(std::string_view frase, std::string& resto) const {
  resto.clear();
  const TStringArray palavras = Separar(frase);
  if (palavras.size() < 2 || palavras[0] != "NAO") return false;
  std::string_view t = Aparar(frase);
  size_t i = 0;
  auto fimDePalavra = [](char c) { return c == ' ' || c == '!' || c == ',' || c == '.' || c == ':' || c == ';'; };
  auto separador = [](char c) {
    return c == ' ' || c == '!' || c == ',' || c == '-' || c == '.' || c == ':' || c == ';';
  };
  while (i < t.size() && !fimDePalavra(t[i])) ++i;
  while (i < t.size() && separador(t[i])) ++i;
  resto = Aparado(t.substr(i));
  return !Normalizar(resto).empty();
}

std::string TMente::NomeNaFrase(std::string_view frase, const std::vector<TStringArray>& prefixos) const {
  if (TerminaEmPergunta(frase)) return {};
  const TPalavrasDigitadas p = PalavrasDigitadas(frase);
  const size_t n = p.canonicas.size();
  for (const TStringArray& prefixo : prefixos) {
    if (prefixo.empty()) continue;
    for (size_t s = 0; s + prefixo.size() < n; ++s) {
      if (!CasaPrefixo(p.canonicas, prefixo, s)) continue;
      size_t k = s + prefixo.size();
      if (k < n && (p.canonicas[k] == "O" || p.canonicas[k] == "A")) ++k;
      if (k >= n || EstaEm(kNaoSaoNome, p.canonicas[k])) continue;
      std::string nome = Capitalizar(p.digitadas[k]);
      if (k + 1 < n && p.canonicas[k + 1].size() >= 3 && p.canonicas[k + 1] != "MAS")
        nome += " " + Capitalizar(p.digitadas[k + 1]);
      return nome;
    }
  }
  return {};
}

bool TMente::GostoNaFrase(std::string_view frase, std::string& gosto, bool& gosta) const {
  gosto.clear();
  gosta = false;
  if (TerminaEmPergunta(frase)) return false;
  const TPalavrasDigitadas p = PalavrasDigitadas(frase);
  const size_t n = p.canonicas.size();
  for (int tabela = 0; tabela < 2; ++tabela) {
    for (const TStringArray& prefixo : tabela == 0 ? kNaoGosto : kGosto) {
      for (size_t s = 0; s + prefixo.size() < n; ++s) {
        if (!CasaPrefixo(p.canonicas, prefixo, s)) continue;
        gosta = tabela == 1;
        size_t k = s + prefixo.size();
        while (k < n && EstaEm(kArtigos, p.canonicas[k])) ++k;
        if (k >= n) return false;
        const size_t ultimo = std::min(k + 2, n - 1);
        std::string texto;
        for (size_t i = k; i <= ultimo; ++i) {
          if (EstaEm(kFimDoGosto, p.canonicas[i])) break;
          if (EstaEm(kCancelaGosto, p.canonicas[i])) return false;
          if (!texto.empty()) texto += " ";
          texto += MinusculasUnicode(p.digitadas[i]);
        }
        if (texto.empty()) return false;
        gosto = std::move(texto);
        return true;
      }
    }
  }
  return false;
}

TResposta TMente::Responder(std::string_view frase) {
  // 1. The pending dialogue lives one turn: take it and clear it.
  TResposta r;
  const std::string ofertaAcao = std::move(FOfertaAcao), ofertaItem = std::move(FOfertaItem);
  const std::string fraseDuvida = std::move(FFraseDuvida);
  const bool emDuvida = FEmDuvida;
  std::string naoEntendida = std::move(FNaoEntendida);
  const std::string perguntaPendente = std::move(FPerguntaPendente);
  FOfertaAcao.clear();
  FOfertaItem.clear();
  FFraseDuvida.clear();
  FEmDuvida = false;
  FNaoEntendida.clear();
  FPerguntaPendente.clear();
  FAssuntoDaVez.clear();
  std::string prefixo, sufixo;
  const std::string textoFrase(frase);

  // 2.
  if (Aparar(frase).empty()) return r;

  // 3. "não, ..." corrects what was pending and answers the rest.
  std::string resto;
  if (FProfundidade < kMaxCorrecoes && (!perguntaPendente.empty() || emDuvida || !naoEntendida.empty()) &&
      RestoAposNao(frase, resto)) {
    if (!perguntaPendente.empty()) {
      FAprendida = perguntaPendente.substr(0, perguntaPendente.find('\t'));
      prefixo = TextoEmRascunho("aprendi_nao");
    } else if (emDuvida) {
      FNaoEntendida = fraseDuvida;
    } else {
      FNaoEntendida = naoEntendida;
    }
    // "não, não, não, ..." strips one "não" per level; a pasted wall of them stops
    // at kMaxCorrecoes levels instead of exhausting the stack.
    struct TNivel {
      int& n;
      explicit TNivel(int& p) : n(++p) {}
      ~TNivel() { --n; }
    } nivel(FProfundidade);
    TResposta rr = Responder(resto);
    rr.texto = Aparado(prefixo + " " + rr.texto);
    return rr;
  }

  // 4. "quando eu disser X, responde Y"
  std::string x, y;
  if (EnsinoNaFrase(frase, x, y)) {
    AprenderResposta(x, y);
    FAprendida = x;
    FRespostaAprendida = y;
    r.intencao = "aprendi_resposta";
    r.confianca = 1;
    r.texto = ResponderAssunto("aprendi_resposta", r);
    return r;
  }

  // 5. A taught answer.
  const std::string canonica = Normalizar(frase);
  auto ensinada = FRespostasEnsinadas.find(canonica);
  if (ensinada != FRespostasEnsinadas.end()) {
    r.intencao = "resposta_ensinada";
    r.confianca = 1;
    r.texto = Renderizar(ensinada->second, r);
    return r;
  }

  // 6, 7. Names.
  std::string nome = NomeNaFrase(frase, PrefixosNomeDoPet);
  if (!nome.empty()) {
    FNome = nome;
    r.intencao = "dar_nome";
    r.confianca = 1;
    r.texto = ResponderAssunto("dar_nome", r);
    Lembrar("dar_nome", "", textoFrase);
    return r;
  }
  nome = NomeNaFrase(frase, PrefixosNomeDoUsuario);
  if (!nome.empty()) {
    FUsuario = nome;
    r.intencao = "meu_nome";
    r.confianca = 1;
    r.texto = ResponderAssunto("meu_nome", r);
    Lembrar("meu_nome", "", textoFrase);
    return r;
  }

  // 8. Tastes.
  std::string gosto;
  bool gosta = false;
  if (GostoNaFrase(frase, gosto, gosta)) {
    TStringArray& lista = gosta ? FGostos : FNaoGostos;
    TStringArray& outra = gosta ? FNaoGostos : FGostos;
    auto igual = [&](const std::string& s) { return IguaisSemCaixa(s, gosto); };
    FGosto = gosto;
    FJaSabia = std::any_of(lista.begin(), lista.end(), igual);
    if (!FJaSabia) lista.push_back(gosto);
    outra.erase(std::remove_if(outra.begin(), outra.end(), igual), outra.end());
    while (lista.size() > 20) lista.erase(lista.begin());
    const std::string assunto = gosta ? "usuario_gosta" : "usuario_nao_gosta";
    r.intencao = assunto;
    r.confianca = 1;
    r.texto = ResponderAssunto(assunto, r);
    Lembrar(assunto, "", textoFrase);
    return r;
  }

  // 9. A reminder that waited for its time.
  const std::string lembretePendente = std::move(FLembretePendente);
  FLembretePendente.clear();
  if (!lembretePendente.empty()) {
    std::string pedido = "me lembra " + textoFrase;
    if (lembretePendente.size() > 1) pedido += " de " + lembretePendente.substr(1);
    TPedidoTempo pt;
    if (LerPedidoTempo(pedido, pt, FRelogio()) && pt.acao == "criar_lembrete") {
      r.intencao = "criar_lembrete";
      r.confianca = 1;
      ResponderTempo("criar_lembrete", PedidoTempoParaTexto(pt), r);
      Lembrar("criar_lembrete", r.item, textoFrase);
      return r;
    }
  }

  // 10, 11.
  if (ResponderFila(frase, r)) return r;
  if (ResponderPerguntas(frase, r)) return r;

  // 12.
  TClassificacao cl = Classificar(frase);
  std::string intencao = cl.intencao;
  std::string detalhe = cl.detalhe;
  float c = cl.confianca;
  std::string bruta = cl.bruta;
  std::string fraseLembrar = textoFrase;
  std::string assuntoForcado;

  // 13. A long "sim ..." or "não ..." is not a plain yes or no.
  if ((intencao == "sim" || intencao == "nao") && ofertaAcao.empty() && c < 1 && Separar(frase).size() > 3) {
    intencao = "nao_entendi";
    bruta = cl.segunda;
    c = cl.confiancaSegunda;
  }

  // 14. The answer to "Posso guardar isso?".
  if (!perguntaPendente.empty() && (intencao == "sim" || intencao == "nao")) {
    const size_t tab = perguntaPendente.find('\t');
    const std::string fraseP = perguntaPendente.substr(0, tab);
    const std::string intencaoP = tab == std::string::npos ? std::string() : perguntaPendente.substr(tab + 1);
    r.confianca = c;
    if (intencao == "sim") {
      r.intencao = "aprendi";
      r.aprendizado = perguntaPendente;
      r.texto = ConfirmarAprendida(fraseP, intencaoP);
    } else {
      FAprendida = fraseP;
      r.intencao = "aprendi_nao";
      r.texto = ResponderAssunto("aprendi_nao", r);
    }
    return r;
  }

  // 15. Forgetting the newest lesson.
  if (intencao == "esquecer") {
    r.intencao = intencao;
    r.confianca = c;
    if (FAprendidas.empty()) {
      r.texto = ResponderAssunto("esqueci_nada", r);
    } else {
      FAprendida = EsquecerLinha(static_cast<int>(FAprendidas.size()) - 1);
      r.texto = ResponderAssunto("esqueci", r);
    }
    return r;
  }

  // 16.
  if (emDuvida && intencao != "sim" && intencao != "nao" && naoEntendida.empty()) naoEntendida = fraseDuvida;

  // 17. Two-turn dialogues.
  if (intencao == "sim" && !ofertaAcao.empty()) {
    intencao = ofertaAcao;
    detalhe = ofertaItem;
    if (!fraseDuvida.empty()) fraseLembrar = fraseDuvida;
    if (emDuvida) {
      r.aprendizado = fraseDuvida + "\t" + ofertaAcao;
      prefixo = ConfirmarAprendida(fraseDuvida, ofertaAcao);
    }
  } else if (intencao == "nao" && !ofertaAcao.empty()) {
    if (emDuvida) {
      intencao = "duvida_nao";
      FNaoEntendida = fraseDuvida;
    }
  } else if (intencao == "corrigir") {
    FAprendida = FFraseRespondida.empty() ? std::string("isso") : FFraseRespondida;
    FNaoEntendida = FFraseRespondida;
    assuntoForcado = "corrigir";
  } else if (!naoEntendida.empty() && c >= 0.8f && !Significado(intencao).empty() &&
             canonica != Normalizar(naoEntendida)) {
    FAprendida = naoEntendida;
    FOpcao = Significado(intencao);
    sufixo = TextoEmRascunho("aprender_pergunta");
    FPerguntaPendente = naoEntendida + "\t" + intencao;
  } else if ((intencao == "nao_entendi" && c >= 0.2f && !Significado(bruta).empty()) ||
             (intencao != "nao_entendi" && c < 0.55f && !Significado(intencao).empty())) {
    if (intencao != "nao_entendi") bruta = intencao;
    FOpcao = Significado(bruta);
    FOfertaAcao = bruta;
    FOfertaItem = detalhe;
    FFraseDuvida = textoFrase;
    FEmDuvida = true;
    r.intencao = "duvida";
    r.opcao = bruta;
    r.confianca = c;
    r.texto = ResponderAssunto("duvida", r);
    return r;
  }

  // 18. The answer.
  if (intencao == "meu_nome") intencao = "pergunta_meu_nome";
  else if (intencao == "dar_nome") intencao = "pergunta_dar_nome";

  if (intencao == "por_que") {
    assuntoForcado = AssuntoDeSeguimento("por_que");
  } else if (intencao == "e_voce" || intencao == "e_agora" || intencao == "repetir") {
    const std::string s = AssuntoDeSeguimento(intencao);
    if (!s.empty()) {
      if (intencao == "repetir") {
        detalhe = FUltimoItem;
        fraseLembrar = FUltimaFrase;
      }
      intencao = s;
    }
  }

  r.intencao = intencao;
  r.confianca = c;

  if (!assuntoForcado.empty()) {
    r.texto = ResponderAssunto(assuntoForcado, r);
  } else if (PerguntaDaAcao(intencao)) {
    ResponderAcao(intencao, detalhe, fraseLembrar, r);
  } else if (EstaEm(kAssuntosDeTempo, intencao)) {
    ResponderTempo(intencao, detalhe, r);
  } else {
    r.texto = ResponderAssunto(intencao, r);
    if (r.texto.empty()) {
      r.texto = ResponderAssunto("nao_entendi", r);
      r.intencao = "nao_entendi";
    }
  }

  // Windows. "fechar_janela" closes the windows it names, as "fechar_barras" does.
  const bool fechaBarras = r.intencao == "fechar_barras";
  const bool fechaJanela = r.intencao == "fechar_janela";
  if (ComecaCom(r.intencao, "abrir_") || fechaBarras || fechaJanela) {
    r.fechar = fechaBarras || fechaJanela;
    if (fechaBarras) r.janela = "barras";
    else if (!detalhe.empty()) r.janela = detalhe;
    else if (!r.fechar) r.janela = r.intencao.substr(6);
    if (r.janela == "varias") r.janela.clear();
  }

  r.limpar = r.intencao == "limpar_conversa";

  if (r.intencao == "nao_entendi") {
    r.opcao = bruta;
    FNaoEntendida = textoFrase;
  }

  if (!prefixo.empty()) r.texto = Aparado(prefixo + " " + r.texto);
  if (!sufixo.empty()) {
    r.texto = Aparado(r.texto + " " + sufixo);
    FOfertaAcao.clear();
    FOfertaItem.clear();
  }

  if (intencao != "corrigir") FFraseRespondida = textoFrase;
  Lembrar(intencao, r.item, fraseLembrar);
  return r;
}

}  // namespace zelu
