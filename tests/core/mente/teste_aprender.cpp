// Learning: taught answers, phrase lessons, the learned file, the training key
// and the network cache, and the log of phrases not understood.
#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include "Apoio.h"
#include "Fixture.h"

namespace zelu::teste {
namespace {

namespace fs = std::filesystem;

using Aprender = TMenteFixture;

// A missing file gives a marker instead of an empty text, so a comparison can tell it from an
// empty file.
std::string Conteudo(const std::string& caminho) {
  auto t = LerArquivo(caminho);
  return t ? *t : std::string("<sem arquivo>");
}

TEST_F(Aprender, EnsinoNaFrase) {
  struct Caso {
    const char* frase;
    bool ensina;
    const char* x;
    const char* y;
  };
  const Caso casos[] = {
      {"Quando eu disser bom dia, responde oi, flor!", true, "bom dia", "oi, flor!"},
      {"se eu falar 'tchau' diga 'até mais'", true, "tchau", "até mais"},
      {"quando eu disser oi responde olá", true, "oi", "olá"},
      {"QUANDO EU TE DISSER “Bom Dia”, Você Responde “Olá!”", true, "Bom Dia", "Olá!"},
      {"quando eu disser ... responde olá", false, "...", "olá"},  // X has no words
      {"quando eu disser, responde olá", false, "", ""},           // no prefix: each ends with a blank
      {"quando eu disser oi, responde ", false, "", ""},           // nothing after the separator
      {"eu disse oi, responde olá", false, "", ""},
  };
  for (const Caso& c : casos) {
    std::string x, y;
    EXPECT_EQ(mente->EnsinoNaFrase(c.frase, x, y), c.ensina) << c.frase;
    // On false the two outputs are not pinned, so the texts in those rows of the table are not
    // compared.
    if (c.ensina) {
      EXPECT_EQ(x, c.x) << c.frase;
      EXPECT_EQ(y, c.y) << c.frase;
    }
  }
}

// Quotes, blanks, commas and colons are peeled off both ends in any mix until something else
// appears. The "!" stays, because it belongs to what she says.
TEST(LimparAspas, TiraAspasEPontuacaoDasPontas) {
  const std::pair<const char*, const char*> casos[] = {
      {"“bom dia”", "bom dia"}, {" ': \"oi\", ", "oi"}, {"'a' , '", "a"}, {"oi!", "oi!"}, {",,,", ""}, {"", ""}};
  for (const auto& [t, r] : casos) EXPECT_EQ(TMente::LimparAspas(t), r) << t;
}

// The same phrase is taught both as a phrase lesson and as an answer, and the answer wins. It is
// stored raw: the confirmation shows the braces as typed, and just when she answers does {,
// usuario} become ", Ana" and the pose move to its own field.
TEST_F(Aprender, RespostaEnsinadaVemAntesDeTudo) {
  const uint32_t chave = mente->ChaveDeTreino();
  mente->AprenderFrase("bom dia", "oi");
  TResposta r = Diz("quando eu disser bom dia, responde Bom dia{, usuario}! {pose:Pose_V}");
  EXPECT_EQ(r.intencao, "aprendi_resposta");
  EXPECT_EQ(r.texto, "Quando você disser \"bom dia\", eu digo \"Bom dia{, usuario}! {pose:Pose_V}\".");
  mente->DefinirUsuario("Ana");
  // The taught phrase is found in spite of the capitals and the "!!".
  r = Diz("BOM DIA!!");
  EXPECT_EQ(r.intencao, "resposta_ensinada");
  EXPECT_EQ(r.texto, "Bom dia, Ana!");
  EXPECT_EQ(r.pose, "Pose_V");
  EXPECT_NE(mente->ChaveDeTreino(), chave);  // the phrase lesson changed it, the answer did not
  const uint32_t depois = mente->ChaveDeTreino();
  mente->AprenderResposta("tchau", "até");
  EXPECT_EQ(mente->ChaveDeTreino(), depois);

  // A new answer for the same phrase replaces the old one.
  Diz("se eu disser Bom dia responde Eita");
  EXPECT_EQ(Diz("bom dia").texto, "Eita");
  // The replaced answer moves to the end of the list. The phrase lesson for the same words stays:
  // an answer replaces an answer, not a lesson of the other kind.
  EXPECT_EQ(mente->Aprendidas(), (TStringArray{"oi\tbom dia", "=\ttchau\taté", "=\tBom dia\tEita"}));
}

// Case, outer blanks and punctuation do not make a phrase new, so the second lesson takes the
// place of the first, keeping the newer spelling. Forgetting then removes from the end of the
// list, newest first.
TEST_F(Aprender, LicaoNovaSubstituiEEsquecerTiraAMaisNova) {
  mente->AprenderFrase("vai pra naninha", "dormir");
  mente->AprenderResposta("oi sumida", "Oi!");
  mente->AprenderFrase("  Vai pra NANINHA!  ", "sentar");
  ASSERT_EQ(mente->Aprendidas(), (TStringArray{"=\toi sumida\tOi!", "sentar\tVai pra NANINHA!"}));
  EXPECT_EQ(mente->Frases().size(), static_cast<size_t>(mente->FrasesDeFabrica()) + 1);
  EXPECT_EQ(mente->Frases().back().texto, "Vai pra NANINHA!");
  EXPECT_EQ(mente->Intencoes()[mente->Frases().back().intencao], "sentar");
  // The network is still the fixture's and knows nothing of this phrase; the answer comes from the
  // exact match with the lesson.
  EXPECT_EQ(mente->Classificar("vai pra naninha").intencao, "sentar");

  // Makes the network read the next phrases as a request to forget.
  Rede("esquecer", 0.9f);
  TResposta r = Diz("esquece o que eu te ensinei");
  EXPECT_EQ(r.texto, "Esqueci \"Vai pra NANINHA!\".");
  EXPECT_EQ(mente->Frases().size(), static_cast<size_t>(mente->FrasesDeFabrica()));
  EXPECT_NE(mente->Classificar("vai pra naninha").intencao, "sentar");
  r = Diz("esquece o que eu te ensinei");
  EXPECT_EQ(r.texto, "Esqueci \"oi sumida\".");
  r = Diz("esquece o que eu te ensinei");
  EXPECT_EQ(r.texto, "Não tenho nada para esquecer.");

  // The list is empty by now, so both positions are out of range and give an empty text. The line
  // after them shows that a phrase without words is not learned.
  EXPECT_EQ(mente->EsquecerLinha(0), "");
  EXPECT_EQ(mente->EsquecerLinha(-1), "");
  EXPECT_EQ(mente->ConfirmarAprendida(" ... ", "dormir"), "");
  EXPECT_TRUE(mente->Aprendidas().empty());
}

// Positions follow the order of learning. An intent these texts do not have is shown by its raw
// name in brackets, and a position past the end gives an empty text.
TEST_F(Aprender, DescreverAprendida) {
  mente->CarregarAprendidas("");
  mente->AprenderFrase("vai pra naninha", "dormir");
  mente->AprenderResposta("oi sumida", "Oi!");
  mente->AprenderFrase("dança", "dancar");  // not an intent of these texts
  EXPECT_EQ(mente->DescreverAprendida(0), "\"vai pra naninha\"  →  você quer que eu vá dormir");
  EXPECT_EQ(mente->DescreverAprendida(1), "\"oi sumida\"  →  ela responde: Oi!");
  EXPECT_EQ(mente->DescreverAprendida(2), "\"dança\"  →  você quer [dancar]");
  EXPECT_EQ(mente->DescreverAprendida(3), "");
  // The unknown intent stays a lesson but trains nothing and matches nothing.
  EXPECT_EQ(mente->Frases().size(), static_cast<size_t>(mente->FrasesDeFabrica()) + 1);
  EXPECT_NE(mente->Classificar("dança").intencao, "dancar");
}

// The inner scope destroys the first model, so the second can know the lessons just from the file.
TEST(AprenderArquivo, ArquivoSobreviveAoReinicio) {
  TPastaTemp pasta;
  const std::string intencoes = LerFixture("intencoes_teste.txt"), respostas = LerFixture("respostas_teste.txt");
  {
    TMente mente(intencoes, respostas, pasta.Caminho());
    mente.AprenderFrase("vai pra naninha", "dormir");
    mente.AprenderResposta("oi sumida", "Oi!");
  }
  // The whole file is compared, header and CRLF line ends included.
  EXPECT_EQ(Conteudo(pasta / "aprendidas.txt"),
            "# O que ela aprendeu na conversa (o ZeluPet grava; \"Aprendeu\", na conversa, mostra e esquece).\r\n"
            "# intenção<TAB>frase, ou =<TAB>frase<TAB>resposta. O editor da conversa leva para a versão de fábrica.\r\n"
            "dormir\tvai pra naninha\r\n"
            "=\toi sumida\tOi!\r\n");

  TMente depois(intencoes, respostas, pasta.Caminho());
  ASSERT_EQ(depois.Aprendidas().size(), 2u);
  // Works before any training, because a learned phrase is matched exactly.
  EXPECT_EQ(depois.Classificar("vai pra naninha").intencao, "dormir");
  EXPECT_EQ(depois.Responder("oi sumida").texto, "Oi!");
}

// Lessons that could not be read are never replaced by what is learned next.
TEST(AprenderArquivo, ArquivoIlegivelNaoEhSobrescrito) {
  TPastaTemp pasta;
  const std::string arq = pasta / "aprendidas.txt";
  const std::string licoes = "dormir\tvai pra naninha\r\n=\toi sumida\tOi!\r\n";
  ASSERT_TRUE(EscreverArquivoAtomico(arq, licoes));
  // Fails for the lessons file alone, so the model sees a file that exists but cannot be read.
  // Other paths are opened directly with a stream.
  DefinirLeitorArquivo([&](const std::string& caminho) -> std::optional<std::string> {
    if (caminho == arq) return std::nullopt;  // an I/O error, say
    std::ifstream f(caminho, std::ios::binary);
    if (!f) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(f), {});
  });
  TMente mente(LerFixture("intencoes_teste.txt"), LerFixture("respostas_teste.txt"), pasta.Caminho());
  // Must come before the end of the test, since the lambda holds arq by reference, and before the
  // last check, which reads the same file and would get nothing.
  DefinirLeitorArquivo(nullptr);
  EXPECT_TRUE(mente.Aprendidas().empty());
  mente.AprenderResposta("tchau", "Até!");
  mente.AprenderFrase("vai pra caminha", "dormir");
  // The two new lessons did not reach the disk: the old bytes are intact, though the model
  // believes it has no lessons.
  EXPECT_EQ(LerArquivo(arq), licoes);
}

// Loading copes with a BOM, bare LF ends, blank lines and lines without a tab. A "#" marks a
// comment just at the very start of a line, so the one after a blank is kept as a lesson.
TEST(AprenderArquivo, ArquivoEditadoAMao) {
  TPastaTemp pasta;
  ASSERT_TRUE(EscreverArquivoAtomico(pasta / "aprendidas.txt",
                                     "\xEF\xBB\xBF# meu comentário\n"
                                     "dormir\tvai pra naninha\n"
                                     "linha sem tab\n"
                                     "   \n"
                                     " # não é comentário\tmas fica\n"
                                     "SENTAR\tvai pra naninha\textra\n"
                                     "=\toi\tOlá\n"
                                     "=\toi\t\n"
                                     "voar\talto\n"));
  TMente mente(LerFixture("intencoes_teste.txt"), LerFixture("respostas_teste.txt"), pasta.Caminho());
  EXPECT_EQ(mente.Aprendidas(),
            (TStringArray{"dormir\tvai pra naninha", " # não é comentário\tmas fica", "SENTAR\tvai pra naninha\textra",
                          "=\toi\tOlá", "=\toi\t", "voar\talto"}));
  // Both lines train; the later one decides the exact match.
  EXPECT_EQ(mente.Frases().size(), static_cast<size_t>(mente.FrasesDeFabrica()) + 2);
  // Unlike AprenderFrase, loading does not remove the older lesson for the same phrase. "SENTAR"
  // still finds its intent despite the capitals, and the extra column is ignored.
  EXPECT_EQ(mente.Classificar("vai pra naninha").intencao, "sentar");
  EXPECT_EQ(mente.Responder("vai pra naninha").texto, "Sentei.");
  // An empty answer removes what earlier lines taught.
  FixarRede(mente, {{"oi", 0.9f}});
  // The last "=" line for "oi" has no answer, which cancels the "Olá" above it; the network's
  // intent shows through instead of a taught answer.
  EXPECT_EQ(mente.Responder("oi").intencao, "oi");

  // Saving writes the fixed header and the lessons only.
  mente.AprenderResposta("tchau", "Até!");
  // Read while the model is alive, so the file was written when the lesson was learned. Lines with
  // an unknown intent survive the rewrite, and the hand-written comment does not.
  const std::string salvo = Conteudo(pasta / "aprendidas.txt");
  EXPECT_EQ(salvo.find("meu comentário"), std::string::npos);
  EXPECT_NE(salvo.find("\r\nvoar\talto\r\n=\ttchau\tAté!\r\n"), std::string::npos);
}

// Follows the network through its life: trained once and saved, loaded by the next model, made
// stale by a phrase lesson, trained again from a snapshot and loaded after a restart. The key
// decides whether the saved network still fits the phrases.
TEST(AprenderArquivo, RedeEmCacheEChaveDeTreino) {
  TPastaTemp pasta;
  const std::string intencoes = LerFixture("intencoes_teste.txt"), respostas = LerFixture("respostas_teste.txt");
  const std::string rede = pasta / "rede.bin";
  TClassificacao antes;
  {
    TMente mente(intencoes, respostas, pasta.Caminho());
    // The constructor does not train or load the network; Preparar does.
    EXPECT_FALSE(mente.Treinada());
    mente.Preparar();
    EXPECT_TRUE(mente.Treinada());
    EXPECT_FALSE(mente.PrecisaTreinar());
    antes = mente.Classificar("ta com sono?");
  }
  ASSERT_TRUE(fs::exists(rede));
  const auto escrito = fs::last_write_time(rede);

  TMente mente(intencoes, respostas, pasta.Caminho());
  mente.Preparar();  // loads: the file is not written again
  EXPECT_TRUE(mente.Treinada());
  // An unchanged write time shows that the network was loaded, since training would have saved the
  // file again.
  EXPECT_EQ(fs::last_write_time(rede), escrito);
  const TClassificacao carregada = mente.Classificar("ta com sono?");
  EXPECT_EQ(carregada.bruta, antes.bruta);
  // Exact equality on purpose: the weights must come back from the file without loss.
  EXPECT_EQ(carregada.confianca, antes.confianca);

  // An answer lesson needs no training; a phrase lesson does.
  const uint32_t chave = mente.ChaveDeTreino();
  mente.AprenderResposta("oi sumida", "Oi!");
  EXPECT_FALSE(mente.PrecisaTreinar());
  EXPECT_EQ(mente.ChaveDeTreino(), chave);
  mente.AprenderFrase("vai pra naninha", "dormir");
  EXPECT_TRUE(mente.PrecisaTreinar());
  EXPECT_NE(mente.ChaveDeTreino(), chave);

  // A lesson stored while the snapshot trains keeps the flag up after adoption.
  std::unique_ptr<TTreinoRede> treino = mente.NovoTreino();
  EXPECT_EQ(treino->FChave, mente.ChaveDeTreino());
  EXPECT_EQ(treino->FAmostras.size(), mente.Frases().size());
  treino->Executar();
  mente.AprenderFrase("bora nanar", "dormir");
  mente.AdotarRede(*treino);
  // Adopting takes the network out of the task. The task's key is older than the lesson just
  // learned, so the model uses the new network and still asks for training.
  EXPECT_FALSE(treino->FRedeNova);
  EXPECT_TRUE(mente.PrecisaTreinar());

  treino = mente.NovoTreino();
  treino->Executar();
  mente.AdotarRede(*treino);
  EXPECT_FALSE(mente.PrecisaTreinar());

  // A restart loads the network saved with the new key.
  TMente outra(intencoes, respostas, pasta.Caminho());
  // Taken after the lessons above, so it is the time of the network saved by the last adoption.
  const auto salvo = fs::last_write_time(rede);
  outra.Preparar();
  EXPECT_EQ(fs::last_write_time(rede), salvo);
  EXPECT_FALSE(outra.PrecisaTreinar());

  // Forgetting a phrase lesson changes the key again; forgetting an answer does not.
  const uint32_t comLicoes = outra.ChaveDeTreino();
  outra.EsquecerLinha(0);  // the answer lesson
  EXPECT_EQ(outra.ChaveDeTreino(), comLicoes);
  EXPECT_FALSE(outra.PrecisaTreinar());
  // The phrase lesson: removing the answer moved the lines after it up, so the next one is at 0
  // again.
  outra.EsquecerLinha(0);
  EXPECT_NE(outra.ChaveDeTreino(), comLicoes);
  EXPECT_TRUE(outra.PrecisaTreinar());
}

// The key covers which intent a phrase belongs to, not just the phrases: c moves "dois" from x to
// y, and d swaps the two labels over the same phrases.
TEST(AprenderArquivo, ChaveDependeDeFrasesERotulos) {
  const TMente a("[x]\num\ndois\n[y]\ntres\n", "");
  const TMente b("[x]\num\ndois\n[y]\ntres\n", "");
  const TMente c("[x]\num\n[y]\ndois\ntres\n", "");
  const TMente d("[y]\num\ndois\n[x]\ntres\n", "");
  EXPECT_EQ(a.ChaveDeTreino(), b.ChaveDeTreino());
  EXPECT_NE(a.ChaveDeTreino(), c.ChaveDeTreino());
  EXPECT_NE(a.ChaveDeTreino(), d.ChaveDeTreino());
}

// A record is "?", the phrase, the guessed intent and the confidence in percent, split by tabs. A
// tab inside the phrase becomes a blank, or the columns would shift.
TEST(NaoEntendidas, LinhasDoRegistro) {
  EXPECT_EQ(LinhaNaoEntendida("blublu", "oi", 0.625f), "?\tblublu\toi\t62");
  EXPECT_EQ(LinhaNaoEntendida("a\tb", "", 0.0f), "?\ta b\t\t0");

  TStringArray linhas;
  EXPECT_TRUE(AcrescentarNaoEntendida(linhas, "?\tOi\toi\t30"));
  // Repeats are found without regard to case but over the whole line, so the same phrase with 31
  // instead of 30 is a new record.
  EXPECT_FALSE(AcrescentarNaoEntendida(linhas, "?\toi\tOI\t30"));
  EXPECT_TRUE(AcrescentarNaoEntendida(linhas, "?\toi\toi\t31"));
  // With the two above, 402 records go in and 300 stay. The oldest leave first, so the list starts
  // at "frase 100".
  for (int i = 0; i < 400; ++i) AcrescentarNaoEntendida(linhas, "?\tfrase " + std::to_string(i) + "\t\t10");
  ASSERT_EQ(linhas.size(), 300u);
  EXPECT_EQ(linhas.back(), "?\tfrase 399\t\t10");
  EXPECT_EQ(linhas.front(), "?\tfrase 100\t\t10");

  EXPECT_TRUE(RetirarNaoEntendidaDe(linhas, "frase 200"));
  EXPECT_EQ(linhas.size(), 299u);
  EXPECT_FALSE(RetirarNaoEntendidaDe(linhas, "FRASE 201"));  // exact match only
}

TEST(NaoEntendidas, ArquivoDoRegistro) {
  TPastaTemp pasta;
  const std::string log = pasta / "aprender.txt";
  // Removing from a log that does not exist must not create it.
  RetirarNaoEntendida(log, "nada");
  EXPECT_FALSE(fs::exists(log));
  RegistrarNaoEntendida(log, LinhaNaoEntendida("blublu", "oi", 0.3f));
  // Differs from the line before just in case, so it adds nothing.
  RegistrarNaoEntendida(log, LinhaNaoEntendida("BLUBLU", "oi", 0.3f));
  RegistrarNaoEntendida(log, LinhaNaoEntendida("vai pra naninha", "dormir", 0.5f));
  EXPECT_EQ(Conteudo(log), "?\tblublu\toi\t30\r\n?\tvai pra naninha\tdormir\t50\r\n");
  RetirarNaoEntendida(log, "vai pra naninha");
  EXPECT_EQ(Conteudo(log), "?\tblublu\toi\t30\r\n");
}

}  // namespace
}  // namespace zelu::teste

namespace zelu::teste {
namespace {

// The file is split by lines and tabs, so a raw tab or line break in a lesson would cut it in two
// on the next load. Each such character becomes one blank, which is why CR LF leaves two.
TEST(AprenderArquivo, TabOuQuebraNaFraseNaoQuebraALinha) {
  TPastaTemp pasta;
  {
    TMente mente(LerFixture("intencoes_teste.txt"), LerFixture("respostas_teste.txt"), pasta.Caminho());
    mente.AprenderResposta("oi\tsumida", "linha um\r\nlinha dois");
    mente.AprenderFrase("vai\tnanar", "dormir");
  }
  TMente depois(LerFixture("intencoes_teste.txt"), LerFixture("respostas_teste.txt"), pasta.Caminho());
  EXPECT_EQ(depois.Aprendidas(), (TStringArray{"=\toi sumida\tlinha um  linha dois", "dormir\tvai nanar"}));
  // The stored text keeps both blanks; she says it with one.
  EXPECT_EQ(depois.Responder("oi sumida").texto, "linha um linha dois");
}

}  // namespace

// A closing chat stops the training: nothing half-trained is adopted or cached.
TEST(AprenderArquivo, TreinoParadoNaoAdotaNemGravaARede) {
  TPastaTemp pasta;
  TMente mente(LerFixture("intencoes_teste.txt"), LerFixture("respostas_teste.txt"), pasta.Caminho());
  // Taken before the stop, to show that the stop reaches tasks already handed out.
  auto retreino = mente.NovoTreino();
  mente.PararTreino();
  mente.Preparar();
  EXPECT_FALSE(mente.Treinada());
  EXPECT_FALSE(fs::exists(pasta / "rede.bin"));
  // A snapshot taken before the stop stops too.
  retreino->Treinar();
  // A stopped training leaves no network behind, and adopting the empty task must change nothing.
  EXPECT_EQ(retreino->FRedeNova, nullptr);
  mente.AdotarRede(*retreino);
  EXPECT_FALSE(mente.Treinada());
}

// Only the newest lessons are trained; the rest stay in the file and still
// match when typed exactly.
TEST(AprenderArquivo, LicoesAlemDoLimiteFicamNoArquivoForaDoTreino) {
  // One run at the limit, where nothing is left out, and one just past it, where fora is 1.
  for (int32_t n : {kMaxAprendidasNoTreino, kMaxAprendidasNoTreino + 1}) {
    TPastaTemp pasta;
    std::string texto;
    for (int32_t i = 0; i < n; ++i) texto += "dormir\tfrase numero " + std::to_string(i) + "\r\n";
    texto += "=\toi sumida\tOi!\r\n";  // answer lessons are not trained and do not count
    ASSERT_TRUE(EscreverArquivoAtomico(pasta / "aprendidas.txt", texto));
    TMente mente(LerFixture("intencoes_teste.txt"), LerFixture("respostas_teste.txt"), pasta.Caminho());
    const int32_t fora = n - kMaxAprendidasNoTreino;
    EXPECT_EQ(mente.AprendidasForaDoTreino(), fora) << n;
    // The answer lesson adds the one; nothing was dropped from the list itself.
    EXPECT_EQ(mente.Aprendidas().size(), static_cast<size_t>(n + 1));
    ASSERT_EQ(mente.Frases().size(), static_cast<size_t>(mente.FrasesDeFabrica() + kMaxAprendidasNoTreino));
    // The oldest is the one left out, the newest is trained.
    EXPECT_EQ(mente.Frases()[static_cast<size_t>(mente.FrasesDeFabrica())].texto,
              "frase numero " + std::to_string(fora));
    EXPECT_EQ(mente.Frases().back().texto, "frase numero " + std::to_string(n - 1));
    // In the second run this phrase is outside the training, and no network was trained here, so
    // just the exact match can find it.
    EXPECT_EQ(mente.Classificar("frase numero 0").intencao, "dormir");
  }
}

}  // namespace zelu::teste
