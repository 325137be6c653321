#pragma once

#include <map>
#include <string>

namespace zelu {

// A plain INI file in UTF-8: "[section]" lines and "key=value" lines. Reads
// never fail (missing file or key gives the default); writes are atomic.
class TIni {
 public:
  explicit TIni(std::string caminho);

  std::string LerTexto(const std::string& secao, const std::string& chave, const std::string& padrao) const;
  int LerInteiro(const std::string& secao, const std::string& chave, int padrao) const;
  bool LerBooleano(const std::string& secao, const std::string& chave, bool padrao) const;

  void EscreverTexto(const std::string& secao, const std::string& chave, const std::string& valor);
  void EscreverInteiro(const std::string& secao, const std::string& chave, int valor);
  void EscreverBooleano(const std::string& secao, const std::string& chave, bool valor);

  // Writes every section back; false when the file could not be written.
  bool Salvar() const;

  const std::string& Caminho() const { return FCaminho; }

 private:
  std::string FCaminho;
  // Section and key names compare without regard to ASCII case, like the
  // platform INI files the settings come from.
  struct MenorSemCaixa {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, std::map<std::string, std::string, MenorSemCaixa>, MenorSemCaixa> FSecoes;
};

}  // namespace zelu
