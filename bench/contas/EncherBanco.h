#pragma once

#include <QDate>

namespace zelu::bench {

// Prepares the bills database of the current APPDATA and fills it with
// `total` bills, `porDia` a day from `primeiro` on, every fifth with a detail.
void EncherContas(int total, const QDate& primeiro, int porDia);

}  // namespace zelu::bench
