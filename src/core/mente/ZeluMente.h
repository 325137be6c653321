#pragma once

// The pet's conversational mind: gets each phrase the user types and gives back
// what the pet says and what the pet program must do. Owns the intent network,
// both texts, the learned lessons and the short memory of the conversation.
//
// Single-threaded: the chat's main thread calls everything, except Preparar
// (once, on a worker, before the first phrase) and TTreinoRede::Executar (on a
// worker, over a snapshot that shares nothing with the mind).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/Tipos.h"
#include "core/documentos/Documento.h"
#include "core/documentos/Relogio.h"
#include "core/mente/Textos.h"
#include "core/rede/Vocabulario.h"
#include "core/rede/ZeluRede.h"

namespace zelu {

// One queued request ("FILA").
struct TPedidoFila {
  std::string acao;
  std::string item;
};

// The answer to one phrase.
struct TResposta {
  std::string texto;              // what the pet says; empty: nothing to show
  std::string acao;               // action to start now ("ACAO")
  std::string item;               // its detail, or the text form of a timed request
  std::string pose;               // pose to strike ("POSE")
  std::string janela;             // window names, separated by blanks
  bool fechar = false;            // close `janela` instead of opening it
  std::string comando;            // ready-made message for the pet
  std::string nota;               // the note the chat shows for `comando`
  bool limpar = false;            // clear the chat before showing `texto`
  std::string intencao;           // intent or subject answered
  float confianca = 0;            // 0 to 1 (1 for rule results)
  std::vector<TPedidoFila> fila;  // requests to append to the queue ("FILA")
  std::string opcao;              // the network's guess (doubts, the not-understood log)
  std::string aprendizado;        // "phrase\tintent" when a phrase was learned this turn
};

// The values an answer speaks of ({item}, {preco}, ...): filled by the step
// that answers and handed to the texts it renders.
struct TContextoResposta {
  std::string item;    // the thing asked for, as she says it
  std::string preco;   // its price
  std::string falta;   // the money still missing for it
  std::string lista;   // the queued steps, said in a row
  std::string pedido;  // a finished request, as she says it
  std::string motivo;  // why it stopped
  bool semArtigo = false;  // an activity ("futebol", "ioga"): said without an article
};

// The network's confidence thresholds.
// Below this the network's guess is not taken: "nao_entendi" (and a queue
// step is not an action).
inline constexpr float kConfiancaMinima = 0.4f;
// From this on, a clear phrase after one not understood makes the pet ask
// whether the first meant the same ("Posso guardar isso?").
inline constexpr float kConfiancaParaAprender = 0.8f;
// A phrase not understood still offers the network's raw guess as a doubt
// ("você quer ...?") from this on.
inline constexpr float kConfiancaPalpite = 0.2f;
// Below this an understood intent is asked back as a doubt first.
inline constexpr float kConfiancaSemDuvida = 0.55f;
// A phrase in another language is understood only from this on.
inline constexpr float kConfiancaOutraLingua = 0.9f;
// A phrase longer than this (a paste) is not read by the network.
inline constexpr size_t kMaxPalavrasParaEntender = 40;
// Beyond this many different words the network's reading is not taken (rules
// still are).
inline constexpr size_t kMaxPalavrasParaAdivinhar = 25;
// The learning question is only asked when the clearer phrase comes within
// this many seconds of the one not understood.
inline constexpr double kSegundosParaAprender = 120;
// After this long without a phrase, the next one opens a new talk ("boa noite"
// is then a hello in the evening).
inline constexpr double kSegundosParaNovaConversa = 30 * 60;
// A phrase kept as a lesson, or quoted back, is a short one: at most this many
// words and bytes (a paste is never offered nor learned).
inline constexpr size_t kMaxPalavrasParaAprender = 10;
inline constexpr size_t kMaxBytesParaCitar = 60;

// What Classificar found for one phrase.
struct TClassificacao {
  std::string intencao;
  std::string detalhe;
  float confianca = 0;
  std::string segunda;  // runner-up of the network, or empty
  float confiancaSegunda = 0;
  std::string bruta;  // the network's own result, before the rules on it
};

// One training phrase and its intent index.
struct TFrase {
  std::string texto;
  int32_t intencao = 0;
};

// A training snapshot: copied from the mind on the main thread, trained on a
// worker, adopted back on the main thread. Touches nothing of the mind.
class TTreinoRede {
 public:
  std::vector<TTracos> FAmostras;
  std::vector<int32_t> FRotulos;
  int32_t FSaidas = 0;
  uint32_t FChave = 0;
  std::unique_ptr<TRede> FRedeNova;
  // Raised by the mind's PararTreino: the training ends early and leaves no network.
  std::shared_ptr<const std::atomic<bool>> FParar;

  // Creates FRedeNova and trains it on the snapshot (25 epochs).
  void Treinar();
  // The worker's entry point.
  void Executar() { Treinar(); }
};

// The number of passes over the phrases in every training.
inline constexpr int32_t kEpocasDeTreino = 25;
// Learned phrases trained at most (the newest); older ones stay in the file
// and still match when typed exactly, but the network does not learn them:
// a million lessons would take minutes before the first answer.
inline constexpr int32_t kMaxAprendidasNoTreino = 20000;

class TMente {
 public:
  // Builds the mind from the training and response texts. With a data folder,
  // the network file is "<pasta>/rede.bin" and the lessons are loaded from
  // "<pasta>/aprendidas.txt"; without one, nothing is read or written.
  TMente(std::string_view intencoes, std::string_view respostas, const std::string& pastaDados = {});

  TMente(const TMente&) = delete;
  TMente& operator=(const TMente&) = delete;

  // The generator starts from the clock; tools and tests fix it.
  void DefinirSemente(uint32_t semente) { FSorte = semente; }
  uint32_t Semente() const { return FSorte; }
  // Where "now" comes from (the local clock by default).
  void DefinirRelogio(TRelogio relogio);
  TDataHora Agora() const { return FRelogio(); }

  // ---- Conversation ----
  TResposta Responder(std::string_view frase);
  TClassificacao Classificar(std::string_view frase);
  // The network's reading of a phrase: its words with typos read as the known
  // word meant (names and step words kept), then Prever on their features.
  int32_t PreverFrase(std::string_view frase, float& melhor, float& segunda, int32_t& indiceSegunda) const;
  TStringArray PalavrasParaPrever(std::string_view frase) const;
  // A word of the training phrases, or two of them typed together.
  bool ConhecePalavra(const std::string& palavra) const;
  // A phrase the pet may keep as a lesson: short, with letters, in Portuguese
  // (most words known), and no insult.
  bool Aprendivel(std::string_view frase) const;
  // Mostly another language (English words, few of hers).
  bool OutraLingua(std::string_view frase) const;
  // A step that only calls her ("dorminhoca", her name): address, not a request.
  bool SoChamaPorEla(std::string_view passo) const;
  // Whether a phrase not understood may have meant `intencao`, said again as
  // `agora`: the network had it among its two guesses, or they share a word.
  bool Plausivel(std::string_view antiga, std::string_view agora, const std::string& intencao) const;
  bool ResponderPerguntas(std::string_view frase, TResposta& r);
  // The text after "ESTADO " / "CATALOGO "; kept only when it is a JSON object.
  bool AtualizarEstado(std::string_view json);
  bool AtualizarCatalogo(std::string_view json);

  void Lembrar(const std::string& assunto, const std::string& item, const std::string& frase);
  std::string AssuntoDeSeguimento(const std::string& intencao) const;
  // "e amanhã?", "e o chocolate?", "e sono?": a short follow-up on the subject
  // just answered (calendar, price, her state), or empty.
  TClassificacao Continuacao(std::string_view frase) const;
  // "não, ..." with something after it: true and the rest.
  bool RestoAposNao(std::string_view frase, std::string& resto) const;
  // The name given after one of the prefixes (each the canonical words of a phrase), or empty.
  std::string NomeNaFrase(std::string_view frase, const std::vector<TStringArray>& prefixos) const;
  // A taste told ("eu gosto de pizza"): true with the taste and whether it is liked.
  bool GostoNaFrase(std::string_view frase, std::string& gosto, bool& gosta) const;

  // ---- Texts ----
  // Without a context the texts see the values of the last request, which a
  // "por quê?" or a price question may speak of.
  std::string ResponderAssunto(const std::string& nome, TResposta& r) {
    return ResponderAssunto(nome, r, FUltimoContexto);
  }
  std::string ResponderAssunto(const std::string& nome, TResposta& r, const TContextoResposta& c);
  std::string Renderizar(std::string_view linha, TResposta& r) { return Renderizar(linha, r, FUltimoContexto); }
  std::string Renderizar(std::string_view linha, TResposta& r, const TContextoResposta& c);
  bool CondicaoVale(std::string_view condicao) const;
  std::string Valor(std::string_view nome) const { return Valor(nome, FUltimoContexto); }
  std::string Valor(std::string_view nome, const TContextoResposta& c) const;
  double Numero(std::string_view nome) const;
  uint32_t Sortear(uint32_t n);
  bool TemSecao(const std::string& nome) const { return FRespostas.count(nome) > 0; }

  // ---- Requests ----
  // Keeps a request's item, price and missing money for the follow-ups.
  void LembrarContexto(const TContextoResposta& c);
  void ResponderAcao(const std::string& acao, const std::string& item, std::string_view frase, TResposta& r);
  bool ResponderFila(std::string_view frase, TResposta& r);
  TStringArray DividirPedidos(std::string_view frase) const;
  TPedidoFila ClassificarPasso(std::string_view passo);
  std::string DescreverPasso(const std::string& acao, const std::string& item) const;
  bool TemDepois(std::string_view frase) const;
  void ResponderTempo(const std::string& assunto, const std::string& textoPedido, TResposta& r);
  // The pet's comment when a queued request ends (the text after "PRONTO ").
  TResposta ResponderFeito(std::string_view json);

  // Catalog helpers; "none" is an empty optional.
  std::optional<TItemCatalogo> AcharItem(std::string_view frase, const TStringArray& tipos, bool soComPreco) const;
  std::optional<TItemCatalogo> AcharRemedio(std::string_view frase) const;
  std::optional<TItemCatalogo> MelhorDoEstoque(const TStringArray& tipos, std::string_view campo) const;
  std::optional<TItemCatalogo> AtividadePorAcao(std::string_view acao) const;
  std::optional<TItemCatalogo> ItemPorId(std::string_view id) const;
  // "quer mais uma banana?": the food or drink of the catalog offered to her.
  std::optional<TItemCatalogo> ItemOferecido(std::string_view frase) const;
  TClassificacao OutroItemDoPedido(std::string_view frase) const;
  // "vc gosta de música?": the section that answers whether she likes it
  // ("gosta_sim", "gosta_nao", "gosta_talvez", "gosta_dela" for her own things) and the thing
  // as typed; empty when no such question.
  std::string GostoDelaPerguntado(std::string_view frase, std::string& coisa) const;
  int32_t Estoque(std::string_view id) const;
  static std::string NomeDoItem(const TItemCatalogo& o);
  static std::string TextoPreco(int64_t n);

  // ---- Learning ----
  void CarregarAprendidas(const std::string& caminho);
  // Writes every lesson; false when the file could not be written (the
  // lessons stay in memory and the next save writes them all again).
  bool SalvarAprendidas();
  // Retries a save that failed; true when nothing is left unwritten.
  bool SalvarPendentes();
  bool AprendidasPendentes() const { return FAprendidasPendentes; }
  void RefazerAprendidas();
  void AprenderFrase(std::string_view frase, const std::string& intencao);
  void AprenderResposta(std::string_view frase, std::string_view resposta);
  std::string EsquecerLinha(int indice);
  std::string DescreverAprendida(int indice) const;
  std::string ConfirmarAprendida(std::string_view frase, const std::string& intencao);
  bool EnsinoNaFrase(std::string_view frase, std::string& x, std::string& y) const;
  static std::string LimparAspas(std::string_view t);

  uint32_t ChaveDeTreino() const;
  // A snapshot of the current training data; the caller owns it.
  std::unique_ptr<TTreinoRede> NovoTreino() const;
  // Makes the snapshot's network the one in use (the snapshot gives it up) and
  // saves it to the network file.
  void AdotarRede(TTreinoRede& treino);
  // Loads the network file, or trains a network and adopts it.
  void Preparar();
  // Ends every running and later training early (the window is closing).
  // Safe from any thread.
  void PararTreino() { FParar->store(true); }
  // Learned phrases left out of training by kMaxAprendidasNoTreino.
  int32_t AprendidasForaDoTreino() const { return FForaDoTreino; }

  // ---- State the chat window reads or keeps ----
  const std::string& Nome() const { return FNome; }
  void DefinirNome(std::string nome) { FNome = std::move(nome); }
  const std::string& Usuario() const { return FUsuario; }
  void DefinirUsuario(std::string usuario) { FUsuario = std::move(usuario); }
  const TStringArray& Gostos() const { return FGostos; }
  const TStringArray& NaoGostos() const { return FNaoGostos; }
  void DefinirGostos(TStringArray gostos, TStringArray naoGostos);

  const TStringArray& Aprendidas() const { return FAprendidas; }
  const std::string& ArquivoAprendidas() const { return FArquivoAprendidas; }
  const std::string& ArquivoRede() const { return FArquivoRede; }
  void DefinirArquivoRede(std::string arquivo) { FArquivoRede = std::move(arquivo); }
  bool PrecisaTreinar() const { return FPrecisaTreinar; }
  bool Treinada() const { return FTreinada; }

  const TStringArray& Intencoes() const { return FIntencoes; }
  const std::vector<TFrase>& Frases() const { return FFrases; }
  int32_t FrasesDeFabrica() const { return FFrasesDeFabrica; }
  const TRede& Rede() const { return *FRede; }
  // The words for an intent in "o_que_quis_dizer", or empty.
  std::string Significado(const std::string& intencao) const;
  const TDocumento& Estado() const { return FEstado; }
  const TDocumento& Catalogo() const { return FCatalogo; }
  // Pending dialogue state, for the tests and the terminal tool.
  const std::string& OfertaAcao() const { return FOfertaAcao; }
  const std::string& OfertaItem() const { return FOfertaItem; }
  const std::string& PerguntaPendente() const { return FPerguntaPendente; }
  const std::string& NaoEntendida() const { return FNaoEntendida; }
  bool EmDuvida() const { return FEmDuvida; }

  // Lesson lines: the answer line "=\tX\tY" and the phrase line "intent\tphrase".
  static TStringArray PartesDaLinha(std::string_view linha);

 private:
  // The steps of Responder, in their order; each true when it gave the answer.
  struct TTurno;
  TResposta ResponderFrase(std::string_view frase);
  TTurno TomarDialogoPendente(std::string_view frase);
  bool CorrigirComNao(TTurno& t, TResposta& r);
  bool AprenderRespostaEnsinada(TTurno& t, TResposta& r);
  bool ResponderComoEnsinado(TTurno& t, TResposta& r);
  bool GuardarNomes(TTurno& t, TResposta& r);
  bool GuardarGosto(TTurno& t, TResposta& r);
  bool GuardarAniversario(TTurno& t, TResposta& r);
  bool CompletarLembrete(TTurno& t, TResposta& r);
  bool CorrigirHoraDoLembrete(TTurno& t, TResposta& r);
  void ClassificarTurno(TTurno& t);
  bool ResponderPerguntaDeAprender(TTurno& t, TResposta& r);
  bool EsquecerUltimaLicao(TTurno& t, TResposta& r);
  bool SeguirDialogo(TTurno& t, TResposta& r);
  bool ComentarioVago(const TTurno& t) const;
  void ResponderIntencao(TTurno& t, TResposta& r);

  struct TLinhaSecao {
    std::string condicao;  // empty for a plain line
    std::string texto;
  };
  using TLinhasSecao = std::vector<TLinhaSecao>;

  int IndiceDaIntencao(std::string_view nome) const;
  std::string ListaDeGostos(const TStringArray& lista) const;
  std::string ListaDoEstoque(std::string_view lista) const;
  std::string TextoEmRascunho(const std::string& secao);

  void RefazerVocabulario();
  // Words she writes with accents ("remédio"), to give back the accents of a
  // word she echoes from the user ("remedio").
  void AnotarAcentos(std::string_view linha, bool dela);
  std::string ComAcentos(std::string_view texto) const;
  std::unordered_map<std::string, std::string> FAcentos;  // plain lower-case form -> accented form
  std::set<std::string> FSemAcento;                       // plain forms she writes as they are

  std::unique_ptr<TRede> FRede;
  TVocabulario FVocabulario;  // words of FFrases, for the typo step
  TStringArray FIntencoes;
  std::vector<TFrase> FFrases;
  std::unordered_map<std::string, TLinhasSecao> FRespostas;
  std::unordered_map<std::string, int> FUltimaLinha;
  TDocumento FEstado;
  TDocumento FCatalogo;
  std::string FOfertaAcao, FOfertaItem;
  std::string FNome, FUsuario;
  // The values of the last request, its queue and its end, kept for the
  // follow-ups that explain them ("por quê?" after "sem_dinheiro").
  TContextoResposta FUltimoContexto;
  uint32_t FSorte = 1;
  bool FTreinada = false;
  std::string FArquivoRede;
  std::string FFraseDuvida;
  bool FEmDuvida = false;
  std::string FTempo, FLembrete;
  std::string FLembretePendente;
  std::map<std::string, std::string> FSignificados;
  std::string FOpcao;
  std::string FUltimoAssunto, FUltimoItem, FUltimaFrase, FUltimaPergunta;
  std::string FAssuntoAnterior, FAssuntoDaVez;
  TStringArray FGostos, FNaoGostos;
  std::string FGosto;
  bool FJaSabia = false;
  int FDiaPedido = 0;                            // days from today of "e no sábado?"
  int FAniversarioDia = 0, FAniversarioMes = 0;  // the user's birthday, once told
  TStringArray FAprendidas;
  std::string FArquivoAprendidas;
  bool FAprendidasIlegivel = false;   // the file exists but could not be read
  bool FAprendidasPendentes = false;  // lessons in memory not yet in the file
  std::unordered_map<std::string, std::string> FFrasesAprendidas;
  std::unordered_map<std::string, std::string> FRespostasEnsinadas;
  int32_t FFrasesDeFabrica = 0;
  std::string FNaoEntendida;
  std::string FPerguntaPendente;
  std::string FAprendida, FRespostaAprendida;
  bool FPrecisaTreinar = false;
  int32_t FForaDoTreino = 0;
  std::shared_ptr<std::atomic<bool>> FParar = std::make_shared<std::atomic<bool>>(false);
  std::string FFraseRespondida;
  std::string FTextoAnterior;           // her last answer, for a yes or no to her own question
  double FQuandoFraseAnterior = -1e18;  // local seconds of the previous phrase
  TRelogio FRelogio;
  int FProfundidade = 0;  // nested corrections in this turn
  static constexpr int kMaxCorrecoes = 8;
};

// The pet-name and user-name prefixes of NomeNaFrase, in canonical words.
extern const std::vector<TStringArray> PrefixosNomeDoPet;
extern const std::vector<TStringArray> PrefixosNomeDoUsuario;

// ---- The log of phrases not understood ("aprender.txt") ----

// "?\tphrase\tguess\tpercent" for one answer.
std::string LinhaNaoEntendida(std::string_view frase, std::string_view opcao, float confianca);
// Appends the line unless an equal one (ignoring case) is there; keeps the newest 300.
// False when nothing changed.
bool AcrescentarNaoEntendida(TStringArray& linhas, const std::string& linha);
// Drops every line for that phrase (exact match). False when nothing changed.
bool RetirarNaoEntendidaDe(TStringArray& linhas, std::string_view frase);
// The same on the file itself; false when the file could not be read or
// written (an unreadable log is never replaced).
bool RegistrarNaoEntendida(const std::string& arquivo, const std::string& linha);
bool RetirarNaoEntendida(const std::string& arquivo, std::string_view frase);

inline constexpr int kMaxNaoEntendidas = 300;

}  // namespace zelu
