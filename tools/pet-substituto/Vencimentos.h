#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelu::pet {

// A bill from the bills tool's due-date file.
struct TContaAVencer {
  int64_t id = 0;
  std::string descr;
  double total = 0;
  std::string vencimento;  // "yyyy-mm-dd"
  int64_t dias = 0;        // from today to the due date
};

// The bills of the file due from `hoje` (days since 1970) up to `janela`
// days later, in the file's order. A file that is not a JSON object, or
// elements without a valid due date, give nothing.
std::vector<TContaAVencer> ContasAVencer(std::string_view conteudo, int64_t hoje, int janela = 7);

// "R$ 1.234,50"
std::string TextoReais(double valor);
// "CONTA DE LUZ vence hoje (R$ 123,45)"
std::string DescreverConta(const TContaAVencer& c);

}  // namespace zelu::pet
