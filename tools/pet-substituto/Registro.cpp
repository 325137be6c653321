#include "Registro.h"

#include "Texto.h"
#include "contrato/Mensagens.h"
#include "documentos/Documento.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace zelu::pet {
namespace {

std::string Numero(double v) { return std::to_string(std::lround(v)); }

std::string ResumoPedido(const TJson& p) {
  std::string r = "#";
  r += std::to_string(zelu::LerInteiro(p, "id"));
  r += ' ';
  r += LerTexto(p, "texto");
  return r;
}

}  // namespace

std::string ResumoMensagem(std::string_view m) {
  auto prefixo = [&](std::string_view p) { return m.substr(0, p.size()) == p; };
  TDocumento d;
  if (prefixo(msg::ESTADO_) && d.Ler(m.substr(std::string_view(msg::ESTADO_).size()))) {
    std::string r = "ESTADO $ " + Numero(d.Numero("dinheiro")) + " · " + d.Texto("fazendo");
    for (const char* b : {"saude", "comida", "sede", "energia", "experiencia"})
      r += std::string(" · ") + b + " " + Numero(d.Numero(std::string("barras.") + b));
    if (d.Booleano("comprando")) r += " · comprando";
    if (d.Booleano("morta")) r += " · fantasminha";
    if (!d.Texto("desejo").empty()) r += " · quer " + d.Texto("desejo");
    return r;
  }
  if (prefixo(msg::CATALOGO_) && d.Ler(m.substr(std::string_view(msg::CATALOGO_).size()))) {
    auto n = [&](const char* l) { return std::to_string(d.Lista(l) ? d.Lista(l)->size() : 0); };
    return msg::CATALOGO_ + n("alimentos") + " alimentos, " + n("remedios") + " remédios, " + n("atividades") +
           " atividades";
  }
  if (prefixo(msg::LISTA_) && d.Ler(m.substr(std::string_view(msg::LISTA_).size()))) {
    if (d.Lista("itens")) {  // the reminders list
      std::string r = msg::LISTA_ + std::to_string(d.Lista("itens")->size()) + " lembretes/timers";
      if (const TJson* t = d.Lista("tocando"); t && !t->empty()) r += " · tocando " + std::to_string(t->size());
      return r;
    }
    std::string r = "LISTA agora: ";
    r += d.Objeto("atual") ? ResumoPedido(*d.Objeto("atual")) : d.Texto("fazendo");
    r += " · fila " + std::to_string(d.Lista("fila") ? d.Lista("fila")->size() : 0);
    r += " · feitos " + std::to_string(d.Lista("feitos") ? d.Lista("feitos")->size() : 0);
    return r;
  }
  if (prefixo(msg::PET_)) {
    size_t fim = m.find('\n');
    int janelas = 0, trechos = 0;
    for (size_t i = fim; i != std::string_view::npos && i + 1 < m.size(); i = m.find('\n', i + 1)) {
      if (m.substr(i + 1, 2) != "W ") continue;
      ++janelas;
      size_t j = m.find('\n', i + 1);
      std::string_view linha = m.substr(i + 1, j == std::string_view::npos ? std::string_view::npos : j - i - 1);
      int campos = 0;
      for (size_t k = 0; k < linha.size(); ++k)
        if (linha[k] == ' ') ++campos;
      trechos += campos > 5 ? campos - 5 : 0;
    }
    return ParaRegistro(m.substr(0, fim), 40) + " · " + std::to_string(janelas) + " janelas, " +
           std::to_string(trechos) + " trechos";
  }
  return ParaRegistro(m);
}

std::string CarimboDeHora() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm t{};
  localtime_r(&ts.tv_sec, &t);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03ld", t.tm_hour, t.tm_min, t.tm_sec, ts.tv_nsec / 1000000);
  return buf;
}

}  // namespace zelu::pet
