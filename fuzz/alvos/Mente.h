#pragma once

// One mind for every run of a target: building it reads the shipped texts.
#include <memory>
#include <string>

#include "core/base/Arquivo.h"
#include "core/mente/ZeluMente.h"

inline zelu::TMente& MenteDoFuzz() {
  static std::unique_ptr<zelu::TMente> mente = [] {
    const std::string raiz = ZELU_FONTE_DIR "/resources/";
    return std::make_unique<zelu::TMente>(zelu::LerArquivo(raiz + "intencoes.txt").value_or(""),
                                          zelu::LerArquivo(raiz + "respostas.txt").value_or(""));
  }();
  return *mente;
}
