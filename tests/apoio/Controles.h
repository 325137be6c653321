#pragma once

// Finding and clicking a window's controls by name, for widget tests.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QString>
#include <QTest>

namespace zelu::teste {

// The named child of a window; the test fails when there is none.
template <typename T = QWidget>
T* Filho(const QObject* janela, const char* nome) {
  T* w = janela->findChild<T*>(QLatin1String(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// A click on row r of a list, as the user makes it.
inline void ClicarLinha(QListWidget* lista, int r) {
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(r)).center());
}

}  // namespace zelu::teste
