#include "ServidorTeste.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zelu::teste {

void CriarCertificado(const std::string& cert, const std::string& chave) {
  // Through sh only to keep openssl's key-generation dots out of the test log.
  TProcessoFilho p({"/bin/sh", "-c",
                    "exec \"$0\" req -x509 -newkey rsa:2048 -nodes -keyout \"$1\" -out \"$2\" -days 2 "
                    "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null",
                    ZELU_OPENSSL, chave, cert});
  auto r = p.Esperar(std::chrono::seconds(30));
  if (!r || *r != 0) throw std::runtime_error("openssl req falhou");
}

std::string Sha1(const std::string& conteudo) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(conteudo.data(), conteudo.size(), md, &n, EVP_sha1(), nullptr);
  static const char* h = "0123456789abcdef";
  std::string s;
  for (unsigned i = 0; i < n; ++i) {
    s += h[md[i] >> 4];
    s += h[md[i] & 15];
  }
  return s;
}

TServidorHttps::TServidorHttps() {
  FRaiz = FPasta / "raiz";
  std::filesystem::create_directories(FRaiz);
  FCert = FPasta / "cert.pem";
  const std::string chave = FPasta / "chave.pem";
  CriarCertificado(FCert, chave);
  const std::string porta = FPasta / "porta";
  FProcesso = std::make_unique<TProcessoFilho>(std::vector<std::string>{
      ZELU_PYTHON, ZELU_FONTE_DIR "/tests/apoio/servidor_https.py", FRaiz, FCert, chave, kUsuario, kSenha, porta});
  for (int i = 0; i < 200 && FPorta == 0; ++i) {
    std::ifstream in(porta);
    if (!(in >> FPorta)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (FPorta == 0) throw std::runtime_error("o servidor de teste não abriu");
}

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
  const std::filesystem::path p = std::filesystem::path(FRaiz) / rota.substr(1);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << conteudo;
}

void TServidorHttps::Publicar(const std::string& rota, const std::string& conteudo, bool comHash) {
  Escrever(rota, conteudo);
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
