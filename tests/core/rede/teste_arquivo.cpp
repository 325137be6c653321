/*
 * Checks how a network's weights are saved to and loaded from a cache file, and that training can
 * be stopped. Salvar writes a header with a key and the layer sizes, followed by the four weight
 * blocks; Carregar must get the same key and a network of the same shape. The tests damage a good
 * file in different ways and expect the load to be refused with the network unchanged. Failed
 * saves must neither throw nor leave anything behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Apoio.h"
#include "core/base/Arquivo.h"
#include "core/rede/ZeluRede.h"

namespace zelu {
namespace {

using teste::TPastaTemp;

// Puts the word together from the low byte up, so the file is read as little-endian on any host.
// Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and overwrite
// the higher ones.
uint32_t Palavra(const std::string& dados, size_t deslocamento) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(dados[deslocamento + i])) << (8 * i);
  return v;
}

float Real(const std::string& dados, size_t deslocamento) {
  uint32_t v = Palavra(dados, deslocamento);
  float f;
  // Copies the bit pattern; assigning v to f would convert the integer's value instead.
  std::memcpy(&f, &v, 4);
  return f;
}

TRede Treinada(int32_t n) {
  TRede rede(n);
  // The remainders keep the labels within 0..n-1 when there are fewer outputs than examples: with
  // n = 2 they are 0, 1, 0.
  rede.Treinar({Tracos("oi"), Tracos("tchau"), Tracos("vai dormir")}, {0, 1 % n, 2 % n}, 2);
  return rede;
}

TEST(ArquivoRede, FormatoDoArquivo) {
  TPastaTemp pasta;
  TRede rede = Treinada(97);
  rede.Salvar(pasta / "rede.bin", 0xA1B2C3D4u);
  auto dados = LerArquivo(pasta / "rede.bin");
  ASSERT_TRUE(dados);
  // A header of 20 bytes, then 8192 * 128 input weights ending at 4194324, 128 hidden biases
  // ending at 4194836, 128 * 97 output weights ending at 4244500 and 97 output biases, at 4 bytes
  // each. Changing a layer size moves the offsets checked below.
  ASSERT_EQ(dados->size(), 4244888u);
  EXPECT_EQ(TRede::TamanhoArquivo(97), 4244888);
  EXPECT_EQ(dados->substr(0, 4), "ULEZ");
  EXPECT_EQ(Palavra(*dados, 4), 0xA1B2C3D4u);
  EXPECT_EQ(Palavra(*dados, 8), 8192u);
  EXPECT_EQ(Palavra(*dados, 12), 128u);
  EXPECT_EQ(Palavra(*dados, 16), 97u);
  EXPECT_EQ(Real(*dados, 20), rede.PesosEntrada[0]);
  EXPECT_EQ(Real(*dados, 20 + 4 * 1048575), rede.PesosEntrada[1048575]);
  EXPECT_EQ(Real(*dados, 4194324), rede.ViesOculto[0]);
  EXPECT_EQ(Real(*dados, 4194836), rede.PesosSaida[0]);
  EXPECT_EQ(Real(*dados, 4194836 + 4 * (128 * 97 - 1)), rede.PesosSaida.back());
  EXPECT_EQ(Real(*dados, 4244888 - 4 * 97), rede.ViesSaida[0]);
  EXPECT_EQ(Real(*dados, 4244888 - 4), rede.ViesSaida[96]);
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.Caminho()), std::filesystem::directory_iterator()),
            1);
}

TEST(ArquivoRede, CarregarDevolveOsMesmosPesos) {
  TPastaTemp pasta;
  TRede rede = Treinada(5);
  rede.Salvar(pasta / "rede.bin", 7);
  TRede lida(5);
  lida.Semente = 99;
  ASSERT_TRUE(lida.Carregar(pasta / "rede.bin", 7));
  EXPECT_EQ(lida.PesosEntrada, rede.PesosEntrada);
  EXPECT_EQ(lida.ViesOculto, rede.ViesOculto);
  EXPECT_EQ(lida.PesosSaida, rede.PesosSaida);
  EXPECT_EQ(lida.ViesSaida, rede.ViesSaida);
  EXPECT_EQ(lida.Semente, 99u);  // the generator state is not stored

  // Saving again replaces the file whole.
  TRede outra = Treinada(5);
  // Two networks trained alike can hold the same weights, so this value marks which of the two
  // files was loaded.
  outra.ViesSaida[0] = 42.0f;
  outra.Salvar(pasta / "rede.bin", 7);
  ASSERT_TRUE(lida.Carregar(pasta / "rede.bin", 7));
  EXPECT_EQ(lida.ViesSaida[0], 42.0f);
}

TEST(ArquivoRede, CarregarRecusaArquivoDeOutraRede) {
  TPastaTemp pasta;
  const std::string arquivo = pasta / "rede.bin";
  Treinada(5).Salvar(arquivo, 1234);
  const std::string original = *LerArquivo(arquivo);

  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // next Carregar. Binary mode keeps newline bytes in the weights from being translated.
  auto gravar = [&](const std::string& conteudo) {
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << conteudo;
  };
  // Replaces one header word and keeps the length, so a check of the file size alone would let
  // these cases through.
  auto comCampo = [&](size_t deslocamento, uint32_t v) {
    std::string s = original;
    for (int i = 0; i < 4; ++i) s[deslocamento + i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  struct TCaso {
    const char* nome;
    std::string conteudo;
  };
  const TCaso casos[] = {
      {"um byte a menos", original.substr(0, original.size() - 1)},
      {"um byte a mais", original + "x"},
      {"vazio", ""},
      {"outra magica", comCampo(0, 0x5A454C56)},
      {"outros baldes", comCampo(8, 4096)},
      {"outras ocultas", comCampo(12, 64)},
      {"outras saidas", comCampo(16, 6)},
  };
  // The comparison below relies on every new network of the same size starting with the same
  // weights.
  TRede fresca(5);
  for (const TCaso& c : casos) {
    gravar(c.conteudo);
    TRede rede(5);
    EXPECT_FALSE(rede.Carregar(arquivo, 1234)) << c.nome;
    // A refused file leaves the network as it was.
    EXPECT_EQ(rede.PesosEntrada, fresca.PesosEntrada) << c.nome;
    EXPECT_EQ(rede.PesosSaida, fresca.PesosSaida) << c.nome;
  }

  gravar(original);
  TRede rede(5);
  EXPECT_FALSE(rede.Carregar(arquivo, 1235)) << "outra chave";
  TRede maior(6);
  EXPECT_FALSE(maior.Carregar(arquivo, 1234)) << "outro numero de intencoes";
  EXPECT_FALSE(rede.Carregar(pasta / "nao_existe.bin", 1234));
  EXPECT_FALSE(rede.Carregar(pasta.Caminho(), 1234)) << "uma pasta";
  // The same object that has just refused several files still loads a good one.
  EXPECT_TRUE(rede.Carregar(arquivo, 1234));
}

TEST(ArquivoRede, SalvarEmPastaInexistenteNaoDeixaNada) {
  TPastaTemp pasta;
  TRede rede(3);
  const std::string arquivo = pasta / "falta/rede.bin";
  // Salvar does not create missing folders, and a failed save is not reported by an exception.
  EXPECT_NO_THROW(rede.Salvar(arquivo, 1));
  EXPECT_FALSE(std::filesystem::exists(arquivo));
  EXPECT_FALSE(std::filesystem::exists(pasta / "falta"));
  EXPECT_TRUE(std::filesystem::is_empty(pasta.Caminho()));
}

TEST(ArquivoRede, SalvarQueFalhaNaoDeixaTemporario) {
  TPastaTemp pasta;
  // A folder in the way: the rename fails and the half-made file goes away.
  const std::string arquivo = pasta / "rede.bin";
  // A folder that is not empty cannot be replaced by renaming a file over it, so the save fails at
  // its last step, after the temporary file has been written.
  std::filesystem::create_directories(arquivo + "/dentro");
  TRede rede(3);
  EXPECT_NO_THROW(rede.Salvar(arquivo, 1));
  EXPECT_TRUE(std::filesystem::is_directory(arquivo + "/dentro"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.Caminho()), std::filesystem::directory_iterator()),
            1);
}

}  // namespace
// A cache with a good header but a weight that is not a finite number (in
// each block of the file) is refused and leaves the network as it was.
TEST(ArquivoRede, PesoNaoFinitoRecusaOCacheInteiro) {
  TPastaTemp pasta;
  const TRede rede = Treinada(5);
  ASSERT_TRUE(rede.Salvar(pasta / "rede.bin", 7));
  const std::string bom = *LerArquivo(pasta / "rede.bin");
  const size_t ultimo = bom.size() - 4;
  struct TCaso {
    size_t onde;
    uint32_t bits;
  };
  // The offsets are the starts of the first three blocks and the last word of the file, so each
  // block holds a bad value once. The last two cases share an offset, which shows that it is the
  // value and not the place that causes the refusal.
  const TCaso casos[] = {
      {20, 0x7FC00000u},       // quiet NaN, first input weight
      {4194324, 0x7F800000u},  // +inf, hidden bias
      {4194836, 0xFF800000u},  // -inf, output weight
      {ultimo, 0x7F800001u},   // signalling NaN, last output bias
      {ultimo, 0x7F7FFFFFu},   // the largest finite float: accepted
  };
  for (const auto& c : casos) {
    std::string dados = bom;
    for (int i = 0; i < 4; ++i) dados[c.onde + i] = static_cast<char>((c.bits >> (8 * i)) & 0xFF);
    ASSERT_TRUE(EscreverArquivoAtomico(pasta / "rede.bin", dados));
    TRede lida(5);
    const float antes = lida.PesosEntrada[0];
    const bool finito = c.bits == 0x7F7FFFFFu;
    EXPECT_EQ(lida.Carregar(pasta / "rede.bin", 7), finito) << c.onde;
    if (!finito) {
      // Input weights come first in the file, so with a bad value at the very end a loader that
      // stored them while reading would already have replaced this one. The whole file has to be
      // checked before the network is touched.
      EXPECT_EQ(lida.PesosEntrada[0], antes) << "left half-loaded";
    }
  }
}

#ifndef _WIN32  // no FIFOs in a Windows folder
// Opening a FIFO for reading normally blocks until a writer appears, and none does here. If
// Carregar opened it that way, the test would hang instead of failing.
TEST(ArquivoRede, FifoNoLugarDoCacheNaoTrava) {
  TPastaTemp pasta;
  const std::string fifo = pasta / "rede.bin";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TRede rede(5);
  EXPECT_FALSE(rede.Carregar(fifo, 7));
}
#endif

// Training stops when asked, and says so; unasked it runs to the end.
TEST(TreinoRede, PararInterrompeEDizQueNaoTerminou) {
  std::atomic<bool> parar{false};
  TRede rede(3);
  EXPECT_TRUE(rede.Treinar({Tracos("oi"), Tracos("tchau")}, {0, 1}, 2, &parar));
  // The flag is already set when training starts, so the result does not depend on timing or on a
  // second thread.
  parar = true;
  TRede outra(3);
  EXPECT_FALSE(outra.Treinar({Tracos("oi"), Tracos("tchau")}, {0, 1}, 2, &parar));
}

}  // namespace zelu
