#pragma once

#include <QSpinBox>

namespace zelu::lembretes {

// A spin that shows its value with two digits, as a clock does ("07", "05").
class TGiroDoisDigitos : public QSpinBox {
  Q_OBJECT
 public:
  using QSpinBox::QSpinBox;

 protected:
  QString textFromValue(int valor) const override;
};

}  // namespace zelu::lembretes
