// zelu-mente: talk to the pet's mind from a terminal.
//
// Reads one phrase per line on standard input and prints one JSON object per
// phrase with the whole answer. "PRONTO <json>" lines go to ResponderFeito;
// "ESTADO <json>" and "CATALOGO <json>" lines replace the pet's documents, as
// the pet's own messages would, and print nothing.

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "core/base/Arquivo.h"
#include "core/base/Texto.h"
#include "core/contrato/Mensagens.h"
#include "core/documentos/Documento.h"
#include "core/mente/ZeluMente.h"

using namespace zelu;

namespace {

void Uso() {
  std::cerr << "uso: zelu-mente [--estado ARQ] [--catalogo ARQ] [--dados PASTA] [--semente N]\n"
               "                [--agora \"aaaa-mm-dd hh:mm\"] [--classificar]\n"
               "                [--intencoes ARQ] [--respostas ARQ]\n"
               "Lê uma frase por linha e escreve um objeto JSON por frase.\n"
               "Linhas \"PRONTO {...}\" vão para o fim de pedido; \"ESTADO {...}\" e\n"
               "\"CATALOGO {...}\" trocam os documentos do pet; \"RELOGIO aaaa-mm-dd hh:mm[:ss]\"\n"
               "acerta o relógio da conversa dali em diante.\n";
}

// "aaaa-mm-dd hh:mm", seconds optional.
bool LerAgora(const std::string& texto, TDataHora& d) {
  int ano, mes, dia, hora, minuto, segundo = 0;
  char resto;
  // The count tells the forms apart: "2024-05-01 09:30" reads 5 fields and leaves the seconds at
  // 0, and "2024-05-01 09:30:15" reads 6. The last %c catches a character after the seconds, which
  // makes 7 and is refused.
  const int lidos =
      std::sscanf(texto.c_str(), "%d-%d-%d %d:%d:%d%c", &ano, &mes, &dia, &hora, &minuto, &segundo, &resto);
  if (lidos != 5 && lidos != 6) return false;
  if (mes < 1 || mes > 12 || dia < 1 || dia > 31 || hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 ||
      segundo > 59)
    return false;
  // Written only once every check has passed, so a bad time leaves the caller's clock as it was.
  d = CriarDataHora(ano, mes, dia, hora, minuto, segundo);
  return true;
}

// Four decimals are plenty for a confidence and keep the output readable.
double Arredondada(float c) { return std::round(static_cast<double>(c) * 10000.0) / 10000.0; }

// No indent keeps each object on a single line, as the output format needs. Accented letters are
// written as they are, and invalid UTF-8 is replaced where dump would otherwise throw.
std::string Json(const TJson& j) { return j.dump(-1, ' ', false, TJson::error_handler_t::replace); }

TJson JsonDaResposta(const TResposta& r) {
  TJson j = TJson::object();
  j["texto"] = r.texto;
  j["acao"] = r.acao;
  j["item"] = r.item;
  j["pose"] = r.pose;
  j["janela"] = r.janela;
  j["fechar"] = r.fechar;
  j["comando"] = r.comando;
  j["nota"] = r.nota;
  j["limpar"] = r.limpar;
  j["intencao"] = r.intencao;
  j["confianca"] = Arredondada(r.confianca);
  TJson fila = TJson::array();
  for (const TPedidoFila& p : r.fila) fila.push_back(TJson{{"acao", p.acao}, {"item", p.item}});
  j["fila"] = std::move(fila);
  j["opcao"] = r.opcao;
  j["aprendizado"] = r.aprendizado;
  return j;
}

TJson JsonDaClassificacao(const TClassificacao& c) {
  TJson j = TJson::object();
  j["intencao"] = c.intencao;
  j["detalhe"] = c.detalhe;
  j["confianca"] = Arredondada(c.confianca);
  j["segunda"] = c.segunda;
  j["confianca_segunda"] = Arredondada(c.confiancaSegunda);
  j["bruta"] = c.bruta;
  return j;
}

bool LerTexto(const std::string& caminho, std::string& texto) {
  // On failure texto keeps its old value and the caller picks the exit status.
  auto t = LerArquivo(caminho);
  if (!t) {
    std::cerr << "zelu-mente: não consegui ler " << caminho << "\n";
    return false;
  }
  texto = std::move(*t);
  return true;
}

// The installed texts when this copy is installed, else the source folder's.
std::string PastaDosTextos() {
  std::error_code e;
  // Where the link can't be read, e is set and the source folder is used. The same happens when
  // intencoes.txt is not beside the installed copy; respostas.txt is not looked for here.
  const auto eu = std::filesystem::read_symlink("/proc/self/exe", e);
  if (!e) {
    const auto instalados = eu.parent_path() / ZELU_TEXTOS_INSTALADOS;
    if (std::filesystem::is_regular_file(instalados / "intencoes.txt", e))
      return instalados.lexically_normal().string();
  }
  return std::string(ZELU_FONTE_DIR) + "/resources";
}

// A new folder of our own under the system's temporary folder; empty when
// none could be made. create_directory fails on a name already taken, so two
// runs never share one.
std::string PastaTemporaria() {
  std::error_code e;
  const auto base = std::filesystem::temp_directory_path(e);
  std::random_device aleatorio;
  // A directory already there gives false without an error, so the next number is tried. A real
  // error, such as a folder that can't be written, sets e and ends the loop at once.
  for (int i = 0; i < 100 && !e; ++i) {
    const auto p = base / ("zelu-mente-" + std::to_string(aleatorio()));
    if (std::filesystem::create_directory(p, e)) return p.string();
  }
  return {};
}

// The payload, with or without the message word in front.
std::string_view SemPrefixo(std::string_view texto, std::string_view prefixo) {
  // The result is a view into texto, which must outlive it. "RELOGIO 2024-05-01 09:30" without
  // "RELOGIO " gives "2024-05-01 09:30"; a text shorter than the prefix can't match and comes back
  // whole.
  return texto.substr(0, prefixo.size()) == prefixo ? texto.substr(prefixo.size()) : texto;
}

}  // namespace

int main(int argc, char** argv) {
  std::string arqEstado, arqCatalogo, pasta, arqIntencoes, arqRespostas;
  const std::string textos = PastaDosTextos();
  arqIntencoes = textos + "/intencoes.txt";
  arqRespostas = textos + "/respostas.txt";
  bool classificar = false, temSemente = false, temAgora = false;
  uint32_t semente = 0;
  // Shared with the mind's clock so a "RELOGIO" line moves the conversation's time.
  auto agora = std::make_shared<TDataHora>();

  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the value and moves i past it, so it is not read as an option
    // itself. False means the command line ended, and the callers then print the usage and return
    // 2.
    auto valor = [&](std::string& destino) {
      if (i + 1 >= argc) return false;
      destino = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--classificar") {
      classificar = true;
    } else if (a == "--estado") {
      if (!valor(arqEstado)) return Uso(), 2;
    } else if (a == "--catalogo") {
      if (!valor(arqCatalogo)) return Uso(), 2;
    } else if (a == "--dados") {
      if (!valor(pasta)) return Uso(), 2;
    } else if (a == "--intencoes") {
      if (!valor(arqIntencoes)) return Uso(), 2;
    } else if (a == "--respostas") {
      if (!valor(arqRespostas)) return Uso(), 2;
    } else if (a == "--semente") {
      if (!valor(v)) return Uso(), 2;
      char* fim = nullptr;
      const unsigned long long n = std::strtoull(v.c_str(), &fim, 10);
      // strtoull gives 0 for an empty text, stops quietly at the first non-digit and wraps a
      // negative number round, so each case is tested here. The largest seed is 4294967295; "12x"
      // leaves fim on the x and is refused.
      if (v.empty() || *fim != '\0' || v[0] == '-' || n > 0xFFFFFFFFull) return Uso(), 2;
      semente = static_cast<uint32_t>(n);
      temSemente = true;
    } else if (a == "--agora") {
      if (!valor(v) || !LerAgora(v, *agora)) return Uso(), 2;
      temAgora = true;
    } else if (a == "--ajuda" || a == "--help" || a == "-h") {
      Uso();
      return 0;
    } else {
      Uso();
      return 2;
    }
  }

  std::string intencoes, respostas;
  // Both texts are needed to build the mind, so this stops before any folder is made.
  if (!LerTexto(arqIntencoes, intencoes) || !LerTexto(arqRespostas, respostas)) return 1;

  // Without --dados the mind works in a fresh folder that goes away at the end.
  std::string temporaria;
  if (pasta.empty()) {
    std::string modelo = PastaTemporaria();
    if (modelo.empty()) {
      std::cerr << "zelu-mente: não consegui criar uma pasta temporária\n";
      return 1;
    }
    // temporaria is filled only here, and that is what marks the folder for removal at the end;
    // one given with --dados is kept.
    temporaria = pasta = modelo;
  } else {
    std::error_code erro;
    std::filesystem::create_directories(pasta, erro);
  }

  int saida = 0;
  {
    // The surrounding block destroys the mind before its folder is removed.
    TMente mente(intencoes, respostas, pasta);
    if (temSemente) mente.DefinirSemente(semente);
    // The function holds its own share of agora and reads it at every call, so a later write to
    // *agora changes the time it gives.
    if (temAgora) mente.DefinirRelogio([agora] { return *agora; });

    std::string texto;
    if (!arqEstado.empty()) {
      // An unreadable file sets the status to 1 and skips the phrases, but still runs on to the
      // cleanup below. Content that is not a JSON object only gets a warning.
      if (!LerTexto(arqEstado, texto))
        saida = 1;
      else if (!mente.AtualizarEstado(SemPrefixo(texto, msg::ESTADO_)))
        std::cerr << "zelu-mente: " << arqEstado << " não é um objeto JSON; ignorado\n";
    }
    if (!arqCatalogo.empty()) {
      if (!LerTexto(arqCatalogo, texto))
        saida = 1;
      else if (!mente.AtualizarCatalogo(SemPrefixo(texto, msg::CATALOGO_)))
        std::cerr << "zelu-mente: " << arqCatalogo << " não é um objeto JSON; ignorado\n";
    }

    if (saida == 0) {
      mente.Preparar();
      // Kept in the data folder, so with --dados the log lasts from one run to the next.
      const std::string log = pasta + "/aprender.txt";
      std::string linha;
      while (std::getline(std::cin, linha)) {
        // getline removes only the line feed; a CRLF line would otherwise pass its carriage return
        // on to the mind.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        const std::string_view l = linha;
        if (ComecaCom(l, msg::ESTADO_)) {
          mente.AtualizarEstado(SemPrefixo(l, msg::ESTADO_));
          continue;
        }
        if (ComecaCom(l, msg::CATALOGO_)) {
          mente.AtualizarCatalogo(SemPrefixo(l, msg::CATALOGO_));
          continue;
        }
        if (ComecaCom(l, "RELOGIO ")) {
          // A valid time is written straight into the shared value. The clock function is
          // installed just once, by the first such line when --agora was not given; until then the
          // mind uses its own clock.
          if (!LerAgora(std::string(SemPrefixo(l, "RELOGIO ")), *agora))
            std::cerr << "zelu-mente: relógio inválido: " << linha << "\n";
          else if (!temAgora) {
            mente.DefinirRelogio([agora] { return *agora; });
            temAgora = true;
          }
          continue;
        }
        // Stands after the document and clock lines, so those still work with --classificar, but
        // before PRONTO, which in this mode is classified like a phrase.
        if (classificar) {
          // endl flushes after each answer, so a program on the other end of a pipe gets it before
          // sending the next phrase.
          std::cout << Json(JsonDaClassificacao(mente.Classificar(linha))) << std::endl;
          continue;
        }
        if (ComecaCom(l, msg::PRONTO_)) {
          std::cout << Json(JsonDaResposta(mente.ResponderFeito(SemPrefixo(l, msg::PRONTO_)))) << std::endl;
          continue;
        }
        // A phrase not understood is logged first. If that didn't fail and something was learnt,
        // the text before the first tab of aprendizado is taken out of the log: "bom dia\tx"
        // removes "bom dia", and without a tab the whole text is used.
        const TResposta r = mente.Responder(linha);
        // The same log of phrases not understood that the chat keeps.
        if ((r.intencao == "nao_entendi" || r.intencao == "duvida") &&
            !RegistrarNaoEntendida(log, LinhaNaoEntendida(linha, r.opcao, r.confianca)))
          std::cerr << "zelu-mente: não foi possível gravar " << log << "\n";
        else if (!r.aprendizado.empty())
          RetirarNaoEntendida(log, r.aprendizado.substr(0, r.aprendizado.find('\t')));
        std::cout << Json(JsonDaResposta(r)) << std::endl;
      }
    }
  }

  if (!temporaria.empty()) {
    std::error_code erro;
    // A failed removal is ignored and doesn't change the exit status.
    std::filesystem::remove_all(temporaria, erro);
  }
  return saida;
}
