#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

class QPainter;

namespace zelu {

// The icons of the bills buttons, all of one size; a button holding a list
// loses it when the list is destroyed.
class TListaImagens : public QObject {
 public:
  explicit TListaImagens(QSize tamanho, QObject* pai = nullptr) : QObject(pai), FTamanho(tamanho) {}

  int Adicionar(const QPixmap& imagem);  // scaled to the list's size; its index
  int Count() const { return static_cast<int>(FImagens.size()); }
  QSize Tamanho() const { return FTamanho; }
  void Desenhar(QPainter& p, int x, int y, int indice, bool habilitado) const;

 private:
  QSize FTamanho;
  QList<QPixmap> FImagens;
};

}  // namespace zelu
