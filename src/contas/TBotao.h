#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "contas/TListaImagens.h"

namespace zelu {

// The flat blue push button of the bills windows (unit libBotao): paints its
// own colours for rest, hover, press, focus and disabled, shows TextoAguarde
// while its handler runs and ignores a click that comes less than
// IntervaloClique ms after the end of the previous one.
class TBotao : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor CorNormal READ CorNormal WRITE SetCorNormal)
  Q_PROPERTY(QColor CorHover READ CorHover WRITE SetCorHover)
  Q_PROPERTY(QColor CorClick READ CorClick WRITE SetCorClick)
  Q_PROPERTY(QColor CorFocus READ CorFocus WRITE SetCorFocus)
  Q_PROPERTY(QColor CorBordaFoco READ CorBordaFoco WRITE SetCorBordaFoco)
  Q_PROPERTY(QColor CorDisabled READ CorDisabled WRITE SetCorDisabled)
  Q_PROPERTY(QColor FontCorNormal READ FontCorNormal WRITE SetFontCorNormal)
  Q_PROPERTY(QColor FontCorHover READ FontCorHover WRITE SetFontCorHover)
  Q_PROPERTY(QColor FontCorClick READ FontCorClick WRITE SetFontCorClick)
  Q_PROPERTY(QColor FontCorFocus READ FontCorFocus WRITE SetFontCorFocus)
  Q_PROPERTY(QColor FontCorDisabled READ FontCorDisabled WRITE SetFontCorDisabled)
  Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
  Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
  Q_PROPERTY(int IntervaloClique READ IntervaloClique WRITE SetIntervaloClique)
  Q_PROPERTY(QString TextoAguarde READ TextoAguarde WRITE SetTextoAguarde)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  explicit TBotao(QWidget* pai = nullptr);
  TBotao(const QString& caption, QWidget* pai = nullptr);
  ~TBotao() override;

  QColor CorNormal() const { return FCorNormal; }
  QColor CorHover() const { return FCorHover; }
  QColor CorClick() const { return FCorClick; }
  QColor CorFocus() const { return FCorFocus; }
  QColor CorBordaFoco() const { return FCorBordaFoco; }
  QColor CorDisabled() const { return FCorDisabled; }
  QColor FontCorNormal() const { return FFontCorNormal; }
  QColor FontCorHover() const { return FFontCorHover; }
  QColor FontCorClick() const { return FFontCorClick; }
  QColor FontCorFocus() const { return FFontCorFocus; }
  QColor FontCorDisabled() const { return FFontCorDisabled; }
  void SetCorNormal(const QColor& c);
  void SetCorHover(const QColor& c) {
    FCorHover = c;
    update();
  }
  void SetCorClick(const QColor& c) {
    FCorClick = c;
    update();
  }
  void SetCorFocus(const QColor& c) {
    FCorFocus = c;
    update();
  }
  void SetCorBordaFoco(const QColor& c) {
    FCorBordaFoco = c;
    update();
  }
  void SetCorDisabled(const QColor& c) {
    FCorDisabled = c;
    update();
  }
  void SetFontCorNormal(const QColor& c);
  void SetFontCorHover(const QColor& c) {
    FFontCorHover = c;
    update();
  }
  void SetFontCorClick(const QColor& c) {
    FFontCorClick = c;
    update();
  }
  void SetFontCorFocus(const QColor& c) {
    FFontCorFocus = c;
    update();
  }
  void SetFontCorDisabled(const QColor& c) {
    FFontCorDisabled = c;
    update();
  }

  TListaImagens* Images() const { return FImages; }
  void SetImages(TListaImagens* lista) {
    FImages = lista;
    update();
  }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i) {
    FImageIndex = i;
    update();
  }
  int Spacing() const { return FSpacing; }
  void SetSpacing(int s) {
    FSpacing = s;
    update();
  }
  int IntervaloClique() const { return FIntervaloClique; }
  void SetIntervaloClique(int ms) { FIntervaloClique = ms; }
  QString TextoAguarde() const { return FTextoAguarde; }
  void SetTextoAguarde(const QString& t) {
    FTextoAguarde = t;
    update();
  }
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& c) {
    FCaption = c;
    update();
  }

  // Runs the handler as a click does, with the busy and double-click rules.
  // It does not look at Enabled: handlers test it themselves.
  void Click();

  bool Ocupado() const { return FOcupado; }
  // The text the button shows now (TextoAguarde while busy).
  QString TextoVisivel() const;

  QSize sizeHint() const override { return QSize(120, 34); }

  // Milliseconds of a monotonic clock; tests replace it. Empty restores it.
  static void DefinirRelogio(std::function<int64_t()> relogio);

 signals:
  void clicked();  // OnClick

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void changeEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  void Cores(const QColor& fundo, const QColor& fonte);
  void RestaurarCursor();

  QColor FCorNormal{25, 118, 210}, FCorHover{66, 165, 245}, FCorClick{13, 71, 161}, FCorFocus{25, 118, 210},
      FCorBordaFoco{144, 202, 249}, FCorDisabled{192, 192, 192};
  QColor FFontCorNormal{Qt::white}, FFontCorHover{Qt::white}, FFontCorClick{0, 0, 128}, FFontCorFocus{Qt::white},
      FFontCorDisabled{128, 128, 128};
  QPointer<TListaImagens> FImages;
  int FImageIndex = -1;
  int FSpacing = 4;
  int FIntervaloClique = 700;
  QString FTextoAguarde;
  QString FCaption;

  QColor FFundo, FFonte;  // the colours the last mouse or focus event set
  bool FHover = false;
  bool FOcupado = false;
  bool FPressionado = false;
  bool FDestruindo = false;
  int64_t FUltimoClique = 0;
  bool FCursorPosto = false;  // our hourglass is on the override stack
  QMetaObject::Connection FOcioso;
};

}  // namespace zelu
