/*
 * Runs a Python HTTPS server as a child process and feeds it files for download tests. The
 * constructor prepares a temporary folder, starts the server and waits for its port, which
 * Configuracao then needs for the address. Files are written under the root folder while it runs,
 * and its request log is read back from the same folder.
 */
#include "ServidorTeste.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zelu::teste {

std::string Sha1(const std::string& conteudo) {
  return QCryptographicHash::hash(QByteArrayView(conteudo.data(), static_cast<qsizetype>(conteudo.size())),
                                  QCryptographicHash::Sha1)
      .toHex()
      .toStdString();
}

TServidorHttps::TServidorHttps() {
  FRaiz = FPasta / "raiz";
  std::filesystem::create_directories(FRaiz);
  FCert = FPasta / "cert.pem";
  const std::string chave = FPasta / "chave.pem";
  const std::string porta = FPasta / "porta";
  // A Linux program also under wine (Apoio.h: ProgramaLinux, NomeLinux).
  FProcesso = std::make_unique<TProcessoFilho>(std::vector<std::string>{
      ProgramaLinux(ZELU_PYTHON), ZELU_FONTE_DIR "/tests/apoio/servidor_https.py", NomeLinux(FRaiz), NomeLinux(FCert),
      NomeLinux(chave), kUsuario, kSenha, NomeLinux(porta), ZELU_OPENSSL});
  // The server announces itself by writing its port to a file. A failed read leaves FPorta at 0,
  // so this retries for about 20 s.
  for (int i = 0; i < 400 && FPorta == 0; ++i) {
    std::ifstream in(porta);
    if (!(in >> FPorta)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (FPorta == 0) throw std::runtime_error("o servidor de teste não abriu");
}

// FProcesso is the last member and so destroyed first: the server ends before its folder is
// removed.
TServidorHttps::~TServidorHttps() = default;

TConfiguracao TServidorHttps::Configuracao() const {
  TConfiguracao c;
  c.servidor = Origem();
  c.usuario = kUsuario;
  c.senha = kSenha;
  c.certificados = FCert;
  return c;
}

void TServidorHttps::Escrever(const std::string& rota, const std::string& conteudo) {
  // The leading slash is dropped, since joining an absolute path would replace FRaiz.
  const std::filesystem::path p = std::filesystem::path(FRaiz) / rota.substr(1);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << conteudo;
}

void TServidorHttps::Publicar(const std::string& rota, const std::string& conteudo, bool comHash) {
  Escrever(rota, conteudo);
  // The hash route uses only the file name: "/a/b.zip" is answered at "/api/download/hash/b.zip".
  if (comHash)
    Escrever("/api/download/hash/" + rota.substr(rota.rfind('/') + 1), "{\"hash\": \"" + Sha1(conteudo) + "\"}");
}

std::string TServidorHttps::Pedidos() const {
  std::ifstream in(FPasta / "pedidos.log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace zelu::teste
