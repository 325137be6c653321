/*
 * Holds icons fitted to one common size and draws them by index, greyed through QIcon when the
 * caller is disabled.
 */
#include "contas/TListaImagens.h"

#include <QIcon>
#include <QPainter>

namespace zelu {

int TListaImagens::Adicionar(const QPixmap& imagem) {
  // The aspect ratio is kept, so a 32x16 picture in a 16x16 list is stored as 16x8.
  FImagens.append(imagem.size() == FTamanho ? imagem
                                            : imagem.scaled(FTamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return Count() - 1;
}

void TListaImagens::Desenhar(QPainter& p, int x, int y, int indice, bool habilitado) const {
  if (indice < 0 || indice >= Count()) return;
  const QPixmap& img = FImagens[indice];
  p.drawPixmap(x, y, habilitado ? img : QIcon(img).pixmap(img.size(), QIcon::Disabled));
}

}  // namespace zelu
