#include "TextoContas.h"

#include "base/Unicode.h"

namespace zelu {

std::string PadronizarTexto(std::string_view texto, bool maiusculas, int tamanho) {
  std::string r;
  for (char c : Aparar(texto)) {
    const bool branco = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (branco) {
      if (!r.empty() && r.back() != ' ') r += ' ';
    } else {
      r += c;
    }
  }
  if (maiusculas) r = MaiusculasUnicode(r);
  if (tamanho > 0) {
    int n = 0;
    for (size_t i = 0; i < r.size(); ++i) {
      if ((static_cast<unsigned char>(r[i]) & 0xC0) != 0x80 && n++ == tamanho) {
        r.resize(i);
        break;
      }
    }
  }
  return std::string(Aparar(r));
}

}  // namespace zelu

#include <QString>

#include "platform/Caixas.h"

namespace zelu {

void AvisoContas(const std::string& titulo, const std::string& texto) {
  MostrarCaixa(TIconeCaixa::Aviso, QString::fromStdString(titulo), QString::fromStdString(texto));
}

}  // namespace zelu
