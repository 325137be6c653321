#pragma once

#include <string>
#include <string_view>

namespace zelu::pet {

// One readable line about a datagram: documents are summed up ("ESTADO $ 120
// · estudando · ..."), the tracker's report by its counts, anything else
// shown as it came (escaped and cut).
std::string ResumoMensagem(std::string_view mensagem);

// "22:04:31.250" of the local clock, for the start of each log line.
std::string CarimboDeHora();

}  // namespace zelu::pet
