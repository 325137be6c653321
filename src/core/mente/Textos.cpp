/*
 * Turns the pet's plain-text phrase and response files into structures, and holds the fixed name
 * lists those files are written against. LerSecoes cuts a whole text into named sections of
 * trimmed lines, and AcharSecao finds one again by index. A single response line then goes through
 * AnalisarLinha, which splits off the condition, breaks it into comparisons and collects the brace
 * tags from what remains. Parsing never reports an error: malformed input comes back as empty
 * fields or false flags, which the caller has to look at. The parsing functions keep no state
 * between calls, while the lists are constants built at program start.
 */
#include "core/mente/Textos.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "core/base/Texto.h"
#include "core/base/Unicode.h"

namespace zelu {

namespace {

// Decimal reading in the C locale; "" or junk gives nullopt-like false.
bool LerNumero(std::string_view s, double& valor) {
  // Cleared first because from_chars leaves its output untouched when nothing parses, so each
  // early or failed return still hands back 0.
  valor = 0;
  if (s.empty()) return false;
  const char* ini = s.data();
  const char* fim = s.data() + s.size();
  // from_chars accepts a leading minus but not a plus, so "+25" needs the sign skipped to read as
  // 25. A lone "+" leaves an empty range, which from_chars rejects.
  if (*ini == '+') ++ini;
  auto [p, ec] = std::from_chars(ini, fim, valor);
  // Success requires the whole text to be consumed. For "25%" from_chars stops at the "%" with 25
  // already stored, so valor is put back to 0 before returning false. A number too large for a
  // double fails through ec.
  if (ec != std::errc() || p != fim) {
    valor = 0;
    return false;
  }
  return true;
}

}  // namespace

// Walks the text line by line with atual holding the index of the open section, -1 until the first
// header is met. An empty text gives an empty list.
TSecoes LerSecoes(std::string_view texto) {
  TSecoes secoes;
  int atual = -1;
  size_t pos = 0;
  // pos steps past each newline, so it ends at size() + 1 after the last line, and the bound stops
  // substr from being called with a start beyond the end, which would throw. A text ending in a
  // newline gets one extra pass over an empty line, which is skipped.
  while (pos <= texto.size()) {
    size_t fim = texto.find('\n', pos);
    if (fim == std::string_view::npos) fim = texto.size();
    // Trimming comes before every test below, so indented headers and comments are recognised, and
    // the carriage return of a Windows line ending doesn't hide the closing "]".
    std::string_view linha = Aparar(texto.substr(pos, fim - pos));
    pos = fim + 1;
    // Checked ahead of the header test, so "#[oi]" is a comment and opens nothing.
    if (linha.empty() || linha.front() == '#') continue;
    // Both brackets must be the outermost characters of the line: "[oi] extra" is stored as
    // ordinary content. Only the line was trimmed, not the inside of the brackets, so "[ oi ]"
    // names a section with spaces around it, which a lookup for "oi" won't find.
    if (linha.size() >= 2 && linha.front() == '[' && linha.back() == ']') {
      std::string nome = MinusculasAscii(linha.substr(1, linha.size() - 2));
      // Looking the name up first is what merges repeated sections: headers oi, tchau, oi set
      // atual to 0, 1, 0. An index is kept instead of a pointer because push_back may move the
      // sections in memory.
      atual = AcharSecao(secoes, nome);
      if (atual < 0) {
        secoes.push_back({nome, {}});
        atual = static_cast<int>(secoes.size()) - 1;
      }
      continue;
    }
    // With atual still -1 there is no section to receive the line, so it is dropped instead of
    // indexing out of range.
    if (atual >= 0) secoes[atual].linhas.emplace_back(linha);
  }
  return secoes;
}

// Linear search that returns the first match. LerSecoes stores names in lower case, so nome must
// already be lower case to be found. The -1 must be checked before the result is used as an index.
int AcharSecao(const TSecoes& secoes, std::string_view nome) {
  for (size_t i = 0; i < secoes.size(); ++i)
    if (secoes[i].nome == nome) return static_cast<int>(i);
  return -1;
}

// Doesn't trim the line itself: with a space before the "?" the line would count as unconditional.
// AnalisarLinha trims before calling for this reason.
TLinhaDividida DividirLinha(std::string_view linha) {
  TLinhaDividida r;
  if (!linha.empty() && linha.front() == '?') {
    r.condicional = true;
    std::string_view resto = linha.substr(1);
    // Only the first colon separates, so later ones stay in the text: "?saude < 25: ai
    // {pose:Tossir}" gives the condition "saude < 25" and the text "ai {pose:Tossir}". It also
    // means a condition can't contain a colon itself.
    size_t dois = resto.find(':');
    if (dois == std::string_view::npos) {
      r.condicao = Aparado(resto);
    } else {
      r.condicao = Aparado(resto.substr(0, dois));
      r.texto = Aparado(resto.substr(dois + 1));
    }
  } else {
    r.texto = std::string(linha);
  }
  return r;
}

// Finds one operator, then takes the left side as the name and the right side as the number. If no
// operator is present the result keeps its defaults, with valida false and even the name left
// empty.
TParteCondicao AnalisarParte(std::string_view parte) {
  TParteCondicao r;
  parte = Aparar(parte);
  // Two-character operators must stay ahead of the one-character ones. If "<" were tried first,
  // "comida <= 25" would split there and leave "= 25" on the right, which doesn't read as a
  // number.
  static const char* const operadores[] = {"<=", ">=", "<>", "<", ">", "="};
  for (const char* op : operadores) {
    // The list order decides, not the position in the text: the first operator of the list found
    // anywhere in the part wins, at its leftmost occurrence.
    size_t onde = parte.find(op);
    if (onde == std::string_view::npos) continue;
    r.operador = op;
    // Lower-casing lets a writer use "Comida" and still match the lower-case entries of
    // NomesDeCondicao. The name isn't checked against that list here.
    r.nome = MinusculasUnicode(Aparar(parte.substr(0, onde)));
    // The right side starts after the operator's own length, so r.operador has to be set before
    // this line. For "comida < 25" onde is 7, the name is "comida" and the text from 8 on trims to
    // "25".
    r.numeroLido = LerNumero(Aparar(parte.substr(onde + r.operador.size())), r.numero);
    // Set whether or not the number was read: valida speaks only for the operator, so a part like
    // "sede < pouca" is valid with numeroLido false and numero 0.
    r.valida = true;
    break;
  }
  return r;
}

// Always returns at least one part. An empty condition gives a single part with valida false, not
// an empty list.
std::vector<TParteCondicao> AnalisarCondicao(std::string_view condicao) {
  std::vector<TParteCondicao> partes;
  size_t pos = 0;
  while (true) {
    // The separator is a lower-case "e" with a space on each side, so the letter inside words such
    // as "sede" doesn't split. In "comida < 25 e sede < 30" it is found at 11, pos becomes 14 and
    // the last part is "sede < 30".
    size_t onde = condicao.find(" e ", pos);
    if (onde == std::string_view::npos) {
      partes.push_back(AnalisarParte(condicao.substr(pos)));
      break;
    }
    partes.push_back(AnalisarParte(condicao.substr(pos, onde - pos)));
    // 3 is the length of " e ".
    pos = onde + 3;
  }
  return partes;
}

// Classifies by prefix, and whatever matches neither prefix becomes a marker, so every tag gets a
// type. Names aren't checked against the lists here, so an unknown pose, action or marker is
// returned like a known one.
TEtiqueta LerEtiqueta(std::string_view conteudo) {
  TEtiqueta e;
  e.bruto = std::string(conteudo);
  // The prefix must match exactly from the first character: "{ pose:Tossir}" or "{Pose:Tossir}"
  // falls through to the marker branch. substr shortens the count when the tag has fewer
  // characters, so short tags are fine.
  if (conteudo.substr(0, 5) == "pose:") {
    e.tipo = TEtiqueta::TTipo::Pose;
    e.pose = Aparado(conteudo.substr(5));
  } else if (conteudo.substr(0, 8) == "oferece:") {
    e.tipo = TEtiqueta::TTipo::Oferta;
    std::string resto = Aparado(conteudo.substr(8));
    // Splits once, so a detail may contain further colons. "oferece:comprar:suco" gives acao
    // "comprar" and detalhe "suco", while "oferece:dormir" leaves detalhe empty.
    size_t dois = resto.find(':');
    if (dois == std::string::npos) {
      e.acao = resto;
    } else {
      e.acao = Aparado(std::string_view(resto).substr(0, dois));
      e.detalhe = Aparado(std::string_view(resto).substr(dois + 1));
    }
  } else {
    e.tipo = TEtiqueta::TTipo::Marcador;
    // Scans backwards from the end, so the name is the longest run of a-z and "_" that closes the
    // tag, and everything before it is the prefix: "R$ preco" gives the prefix "R$ " and the name
    // "preco". A tag ending in any other character, such as a digit, a capital or a space, gets an
    // empty name and lands wholly in the prefix.
    size_t ini = conteudo.size();
    while (ini > 0 && ((conteudo[ini - 1] >= 'a' && conteudo[ini - 1] <= 'z') || conteudo[ini - 1] == '_')) --ini;
    e.nome = std::string(conteudo.substr(ini));
    e.prefixo = std::string(conteudo.substr(0, ini));
  }
  return e;
}

// Collects the tags from left to right. A "}" without an earlier "{" is ignored, and a second "{"
// inside an open tag is part of its content, since the search resumes only after the closing
// brace.
std::vector<TEtiqueta> LerEtiquetas(std::string_view texto) {
  std::vector<TEtiqueta> etiquetas;
  size_t pos = 0;
  while ((pos = texto.find('{', pos)) != std::string_view::npos) {
    size_t fim = texto.find('}', pos + 1);
    // For "Oi {nome}!" pos is 3 and fim is 8, so four characters are taken from index 4. If the
    // "{" is the last character, the start equals the text's size, which substr accepts, and the
    // tag is empty.
    std::string_view conteudo =
        fim == std::string_view::npos ? texto.substr(pos + 1) : texto.substr(pos + 1, fim - pos - 1);
    etiquetas.push_back(LerEtiqueta(conteudo));
    // An unclosed tag already took the rest of the text. Going on would compute npos + 1, which
    // wraps to 0, and the search would start over from the beginning without end.
    if (fim == std::string_view::npos) break;
    pos = fim + 1;
  }
  return etiquetas;
}

// Order matters: the line is trimmed so that a "?" is seen, split, and only then are the two
// halves parsed separately.
TLinhaResposta AnalisarLinha(std::string_view linha) {
  TLinhaResposta r;
  TLinhaDividida d = DividirLinha(Aparar(linha));
  r.condicional = d.condicional;
  r.condicao = d.condicao;
  // The test is needed because AnalisarCondicao returns one invalid part for an empty text.
  // Without it an unconditional line would look like one whose condition can't hold. A line
  // starting with "?:" does get that invalid part.
  if (d.condicional) r.partes = AnalisarCondicao(d.condicao);
  r.texto = d.texto;
  // Tags are read from the text alone, so braces written inside a condition aren't collected.
  r.etiquetas = LerEtiquetas(r.texto);
  return r;
}

// Without an "=" the whole trimmed line goes into intencao, so callers must test valida before
// relying on it.
TSignificado LerSignificado(std::string_view linha) {
  TSignificado s;
  // The first "=" splits, so the words may contain more of them. valida says only that an "=" was
  // there, as either side can still be empty.
  size_t igual = linha.find('=');
  if (igual == std::string_view::npos) {
    s.intencao = Aparado(linha);
    return s;
  }
  s.intencao = Aparado(linha.substr(0, igual));
  s.palavras = Aparado(linha.substr(igual + 1));
  s.valida = true;
  return s;
}

// Exact, case-sensitive comparison by linear search, so the name must be passed in the form the
// list uses.
bool EstaEm(const TStringArray& lista, std::string_view nome) {
  return std::find(lista.begin(), lista.end(), nome) != lista.end();
}

// The lists are const at namespace scope, which would make them private to this file if the
// included header didn't declare them extern. They are filled at run time during start-up, so
// initialisers of globals in another source file can't count on them being ready. The entries are
// lower case because AnalisarParte lower-cases the names it reads.
const TStringArray NomesDeCondicao = {"saude",          "banho",       "energia",   "humor",      "comida",  "sede",
                                      "banheiro",       "experiencia", "dinheiro",  "hora",       "morta",   "trabalha",
                                      "dormindo",       "menor",       "temnome",   "temusuario", "ocupada", "jasabia",
                                      "temaniversario", "gostos",      "naogostos", "natal"};

// Entries may use only a-z and "_", the characters LerEtiqueta gathers into a marker name; with a
// digit or a capital an entry could never match. As the whole run is taken, "amanha_semana" is
// never mistaken for "semana" with a prefix.
const TStringArray NomesDeMarcador = {"saude",         "banho",         "energia",
                                      "humor",         "comida",        "sede",
                                      "banheiro",      "experiencia",   "dinheiro",
                                      "hora",          "fazendo",       "roupa",
                                      "nome",          "usuario",       "item",
                                      "um_item",       "o_item",        "preco",
                                      "falta",         "lista",         "pedido",
                                      "motivo",        "tempo",         "lembrete",
                                      "opcao",         "aprendida",     "resposta",
                                      "gosto",         "gostos",        "naogostos",
                                      "menor",         "geladeira",     "remedios",
                                      "data",          "semana",        "amanha",
                                      "amanha_semana", "ano",           "mes",
                                      "natal",         "natal_semana",  "delembrete",
                                      "anonovo",       "depois_amanha", "depois_amanha_semana",
                                      "dia_pedido",    "aniversario",   "aniversario_falta",
                                      "ontem",         "ontem_semana"};

// Unlike the other lists this one has capitals. LerEtiqueta keeps the pose name as written, so a
// tag must use the same case to be found with EstaEm.
const TStringArray NomesDePose = {"Pose_V", "Pose_V_Um",      "Pose_V_Olhos",  "Pose_Piscadela",
                                  "Pose_X", "Pose_Bailarina", "Pose_Descanso", "Tossir"};

// Each action here also has its wording in kPassos and opens NomesDeIntencao in the same order, so
// a new action touches those places too.
const TStringArray NomesDeAcao = {"dormir",   "acordar", "sentar",  "estudar", "trabalhar", "jogar",   "banho",
                                  "banheiro", "futebol", "relaxar", "esteira", "pula_pula", "barra",   "ioga",
                                  "comer",    "beber",   "comprar", "remedio", "roupa",     "renascer"};

// Position carries meaning here: an entry inserted, removed or moved shifts the index of each one
// after it, which breaks the match with a network trained on the previous order.
const TStringArray NomesDeIntencao = {"dormir",
                                      "acordar",
                                      "sentar",
                                      "estudar",
                                      "trabalhar",
                                      "jogar",
                                      "banho",
                                      "banheiro",
                                      "futebol",
                                      "relaxar",
                                      "esteira",
                                      "pula_pula",
                                      "barra",
                                      "ioga",
                                      "comer",
                                      "beber",
                                      "comprar",
                                      "remedio",
                                      "roupa",
                                      "renascer",
                                      "abrir_barras",
                                      "fechar_barras",
                                      "abrir_lembretes",
                                      "abrir_contas",
                                      "abrir_loja",
                                      "abrir_pedidos",
                                      "p_como_esta",
                                      "p_fome",
                                      "p_sede",
                                      "p_sono",
                                      "p_banho",
                                      "p_banheiro",
                                      "p_humor",
                                      "p_saude",
                                      "p_dinheiro",
                                      "p_experiencia",
                                      "p_geladeira",
                                      "p_fazendo",
                                      "p_roupa",
                                      "p_hora",
                                      "p_nome",
                                      "p_quem",
                                      "p_idade",
                                      "p_gosta",
                                      "p_ajuda",
                                      "p_meu_nome",
                                      "meu_nome",
                                      "dar_nome",
                                      "oi",
                                      "tchau",
                                      "bom_dia",
                                      "boa_tarde",
                                      "boa_noite",
                                      "obrigado",
                                      "elogio",
                                      "carinho",
                                      "insulto",
                                      "desculpa",
                                      "piada",
                                      "riso",
                                      "sim",
                                      "nao",
                                      "usuario_triste",
                                      "usuario_cansado",
                                      "usuario_feliz",
                                      "tedio",
                                      "e_voce",
                                      "e_agora",
                                      "repetir",
                                      "por_que",
                                      "p_meu_gosto",
                                      "usuario_fome",
                                      "usuario_sede",
                                      "usuario_trabalhando",
                                      "usuario_estudando",
                                      "usuario_comendo",
                                      "usuario_aniversario",
                                      "cantar",
                                      "dancar",
                                      "fazer_pose",
                                      "p_pensando",
                                      "p_sonho",
                                      "p_gosta_de_mim",
                                      "conselho",
                                      "motivacao",
                                      "esquecer",
                                      "corrigir",
                                      "p_ensinar",
                                      "usuario_saudade",
                                      "papo_futebol",
                                      "usuario_conquista",
                                      "usuario_doente",
                                      "clima",
                                      "usuario_bravo",
                                      "usuario_medo",
                                      "p_amigos",
                                      "usuario_ja_volto"};

// Names must be lower case, because LerSecoes lower-cases headers and AcharSecao compares exactly.
// Apart from "acordar", each entry of NomesDeAcao has its own "feito_" section here next to the
// plain "feito".
const TStringArray SecoesDeResposta = {"criar_timer",
                                       "criar_lembrete",
                                       "lembrete_quando",
                                       "desligar",
                                       "desligar_agora",
                                       "desligar_sim",
                                       "desligar_sim_agora",
                                       "desligar_cancela",
                                       "sair",
                                       "sair_agora",
                                       "sem_dinheiro",
                                       "sem_dinheiro_varios",
                                       "bloqueada",
                                       "ja_comprada",
                                       "sem_item",
                                       "sem_remedio",
                                       "nao_trabalha_estudar",
                                       "nao_trabalha_cuidar",
                                       "renascer_viva",
                                       "fantasma_remedio",
                                       "fantasma_pedido",
                                       "comprar_qual",
                                       "sem_nenhum_remedio",
                                       "roupa_qual",
                                       "sem_comida",
                                       "sem_bebida",
                                       "p_data",
                                       "p_data_amanha",
                                       "p_ano",
                                       "p_mes",
                                       "p_natal",
                                       "usuario_saudade_alguem",
                                       "usuario_vai_dormir",
                                       "usuario_sem_sono",
                                       "alguem_doente",
                                       "festas",
                                       "p_preco",
                                       "p_ano_novo",
                                       "p_aniversario_usuario",
                                       "p_data_depois",
                                       "p_dia_semana",
                                       "calendario_sim",
                                       "calendario_nao",
                                       "aniversario_anotado",
                                       "dorme_bem",
                                       "comentario",
                                       "comentario_triste",
                                       "comentario_feliz",
                                       "comentario_plano",
                                       "usuario_sou",
                                       "filhotes",
                                       "jeito_dela",
                                       "gosta_sim",
                                       "gosta_nao",
                                       "gosta_talvez",
                                       "gosta_dela",
                                       "p_fez_hoje",
                                       "p_presente",
                                       "p_medo",
                                       "p_trabalho_dela",
                                       "p_favorito_fruta",
                                       "p_favorito_comida",
                                       "p_favorito_cor",
                                       "p_favorito_musica",
                                       "p_favorito_filme",
                                       "p_favorito_bebida",
                                       "p_favorito_animal",
                                       "p_favorito_esporte",
                                       "p_favorito_jogo",
                                       "nao_faz",
                                       "por_que_nao",
                                       "por_que_nao_faz",
                                       "p_dormiu",
                                       "boa_noite_oi",
                                       "sim_a_pergunta",
                                       "nao_a_pergunta",
                                       "anotei_fila",
                                       "feito",
                                       "pulado",
                                       "parou",
                                       "feito_dormir",
                                       "feito_banho",
                                       "feito_banheiro",
                                       "feito_futebol",
                                       "feito_relaxar",
                                       "feito_esteira",
                                       "feito_pula_pula",
                                       "feito_barra",
                                       "feito_ioga",
                                       "feito_estudar",
                                       "feito_trabalhar",
                                       "feito_jogar",
                                       "feito_comer",
                                       "feito_beber",
                                       "feito_remedio",
                                       "feito_sentar",
                                       "feito_comprar",
                                       "feito_roupa",
                                       "feito_renascer",
                                       "nao_entendi",
                                       "duvida",
                                       "duvida_nao",
                                       "pergunta_meu_nome",
                                       "pergunta_dar_nome",
                                       "abrir_varias",
                                       "fechar_janela",
                                       "limpar_conversa",
                                       "usuario_gosta",
                                       "usuario_nao_gosta",
                                       "por_que_nao_trabalha_estudar",
                                       "por_que_nao_trabalha_cuidar",
                                       "por_que_sem_dinheiro",
                                       "por_que_sem_item",
                                       "por_que_sem_remedio",
                                       "por_que_renascer_viva",
                                       "por_que_insulto",
                                       "por_que_morreu",
                                       "por_que_sono",
                                       "por_que_doente",
                                       "por_que_suja",
                                       "por_que_fome",
                                       "por_que_triste",
                                       "por_que_jogou",
                                       "por_que_trabalha",
                                       "por_que_estuda",
                                       "convite",
                                       "quer_algo",
                                       "comida_gostosa",
                                       "usuario_bem",
                                       "lembrete_quando_hora",
                                       "lembrete_corrigido",
                                       "qual_a_boa",
                                       "declaracao",
                                       "boa_sorte",
                                       "dia_ruim",
                                       "dia_bom",
                                       "plano_dele",
                                       "futebol_perdeu",
                                       "futebol_ganhou",
                                       "aprendi",
                                       "aprender_pergunta",
                                       "aprendi_nao",
                                       "aprendi_resposta",
                                       "esqueci",
                                       "esqueci_nada",
                                       "o_que_quis_dizer",
                                       "ja_fazendo",
                                       "sorte_recebida",
                                       "tem_item_sim",
                                       "tem_item_nao",
                                       "tem_item_atividade",
                                       "p_data_ontem",
                                       "corrigir_colado",
                                       "pode_comprar_sim",
                                       "pode_comprar_nao",
                                       "lembrete_confirmado",
                                       "preco_gratis",
                                       "comentario_chato",
                                       "comentario_vago",
                                       "provocacao",
                                       "p_time",
                                       "falta_pouco",
                                       "lembrete_quando_foi"};

// Must stay below SecoesDeResposta: globals in one source file are initialised in order of
// definition, and the lambda would otherwise read a list not yet built. It copies all the names
// but two, so a new response section lands here too unless it is excluded by name. One exception,
// "o_que_quis_dizer", holds "intent = words" pairs, not answers.
const TStringArray SecoesSemCondicao = [] {
  TStringArray r;
  for (const auto& s : SecoesDeResposta)
    if (s != "o_que_quis_dizer" && s != "ja_fazendo") r.push_back(s);
  return r;
}();

namespace {
// Maps an action name to the Portuguese verb phrase for it. Names are unique, so the order of the
// rows doesn't affect the lookup.
const std::pair<const char*, const char*> kPassos[] = {{"dormir", "dormir"},
                                                       {"acordar", "acordar"},
                                                       {"sentar", "sentar"},
                                                       {"estudar", "estudar"},
                                                       {"trabalhar", "trabalhar"},
                                                       {"jogar", "jogar videogame"},
                                                       {"banho", "tomar banho"},
                                                       {"banheiro", "ir ao banheiro"},
                                                       {"comer", "comer"},
                                                       {"beber", "beber"},
                                                       {"comprar", "comprar"},
                                                       {"remedio", "tomar remédio"},
                                                       {"roupa", "trocar de roupa"},
                                                       {"renascer", "renascer"},
                                                       {"ioga", "fazer ioga"},
                                                       {"futebol", "jogar futebol"},
                                                       {"barra", "fazer barra"},
                                                       {"relaxar", "relaxar no sofá"},
                                                       {"esteira", "andar na esteira"},
                                                       {"pula_pula", "pular no pula-pula"}};

}  // namespace

// Returns the first row whose name equals acao exactly, so "pula_pula" becomes "pular no
// pula-pula". The result is a new string that doesn't depend on the argument's lifetime.
std::string PalavrasDoPasso(std::string_view acao) {
  for (const auto& [nome, palavras] : kPassos)
    if (acao == nome) return palavras;
  return std::string(acao);
}

// The named cases exist where the general pattern would read badly: "uniforme" and "pijama" take
// "o" without "roupa de", and "diversao" needs its accents back. An unknown outfit is inserted as
// it is, so its name should read well after "de".
std::string DescreverRoupa(std::string_view roupa) {
  if (roupa == "uniforme") return "vestir o uniforme";
  if (roupa == "pijama") return "vestir o pijama";
  if (roupa == "diversao") return "vestir a roupa de diversão";
  if (roupa == "ioga") return "vestir a roupa de ioga";
  return "vestir a roupa de " + std::string(roupa);
}

}  // namespace zelu
