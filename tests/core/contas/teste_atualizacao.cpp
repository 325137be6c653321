/*
 * Checks the two decisions around an update check: whether to ask the server at all, and what to
 * do with its answer. Both are called with plain values and return a TDecisaoAtualizar, so the
 * tables run with no server or window. The automatic flag separates the daily check, which stays
 * quiet unless there is a new version, from one the user asked for, which reports errors and
 * results.
 */
#include <gtest/gtest.h>

#include "core/contas/Atualizacao.h"

using namespace zelu;

namespace {

TEST(Atualizacao, AntesDaConsulta) {
  const struct {
    const char* instalada;
    bool automatico, conferidoHoje;
    TPassoAtualizar passo;
    bool consultar;
  } casos[] = {
      {"", false, false, TPassoAtualizar::Avisar, false},  // not from the installer: says so
      {"", true, false, TPassoAtualizar::Nada, false},     // ... but the daily check stays silent
      {"2026.12.21.0200", true, true, TPassoAtualizar::Nada, false},
      {"2026.12.21.0200", true, false, TPassoAtualizar::Nada, true},
      {"2026.12.21.0200", false, true, TPassoAtualizar::Nada, true},  // asked by the user: always asks
  };
  for (const auto& c : casos) {
    const TDecisaoAtualizar d = DecidirAntesDaConsulta(c.instalada, c.automatico, c.conferidoHoje, "ZeluPet");
    EXPECT_EQ(d.passo, c.passo) << c.instalada << " " << c.automatico << c.conferidoHoje;
    EXPECT_EQ(d.consultar, c.consultar) << c.instalada << " " << c.automatico << c.conferidoHoje;
  }
  EXPECT_NE(DecidirAntesDaConsulta("", false, false, "ZeluPet.exe").texto.find("ao lado do ZeluPet.exe)"),
            std::string::npos);
}

TEST(Atualizacao, DepoisDaConsulta) {
  // The answers sit one minute either side of this version: 0159 is older, 0200 equal and 0201
  // newer.
  const std::string instalada = "2026.12.21.0200";
  const struct {
    TRespostaVersao r;
    bool automatico;
    TPassoAtualizar passo;
    bool grava;
    const char* trecho;  // in the text or the datagram
  } casos[] = {
      {{"", "", false, true}, false, TPassoAtualizar::Nada, false, ""},
      {{"", "", true, false}, false, TPassoAtualizar::Erro, false, "resposta inválida do servidor"},
      {{"", "", true, false}, true, TPassoAtualizar::Nada, false, ""},
      {{"", "Tempo esgotado", false, false}, false, TPassoAtualizar::Erro, false, "publicada).\n\nTempo esgotado"},
      {{"2026.12.21.0200", "", false, false}, false, TPassoAtualizar::Avisar, true, "mais nova (21/12/2026 02:00)"},
      {{"2026.12.21.0159", "", false, false}, true, TPassoAtualizar::Nada, true, ""},
      {{"2026.12.21.0201", "", false, false}, true, TPassoAtualizar::AvisarPet, true, "NOVA 2026.12.21.0201"},
      {{"2026.12.21.0201", "", false, false},
       false,
       TPassoAtualizar::Perguntar,
       true,
       "Tem uma versão nova: 21/12/2026 02:01 (a sua é de 21/12/2026 02:00)."},
  };
  // The check is recorded only when a version came back, even an older one; after an error or an
  // invalid answer it is not, so the daily check isn't used up.
  for (const auto& c : casos) {
    const TDecisaoAtualizar d = DecidirDepoisDaConsulta(instalada, c.automatico, c.r);
    const std::string onde = c.r.versao + "/" + std::to_string(c.automatico);
    EXPECT_EQ(d.passo, c.passo) << onde;
    EXPECT_EQ(d.gravarConferencia, c.grava) << onde;
    // Text and datagram are joined so that one fragment can match either. An empty fragment is
    // found in any string, so those rows check only the step and the recording.
    EXPECT_NE((d.texto + d.datagrama).find(c.trecho), std::string::npos) << onde << ": " << d.texto << d.datagrama;
    // The datagram must stay on one line, though the text shown to the user may hold line breaks,
    // as in the "Tempo esgotado" row.
    EXPECT_EQ(d.datagrama.find('\n'), std::string::npos) << onde;
  }
}

}  // namespace
