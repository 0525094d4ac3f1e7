// A stored font (`TFuente`) as a Qt font and back. The stored colour has
// no Qt font counterpart: it is kept by whoever converts back.
#pragma once

#include <QFont>
#include <optional>

#include "app/fuente.h"

namespace medranto {

// `base` with the name, size and style of `fuente`; an empty name or a size
// of zero keeps the base's.
QFont FuenteQt(const TFuente& fuente, const QFont& base);
// The name, size and style of `f` (10 points when it has no size in
// points), with the colour `color`.
TFuente FuenteDeQt(const QFont& f, int32_t color);

// A layout's font slot as a Qt font (the default font while it has none),
// and its stored colour (black while it has none).
QFont FuenteGuardada(const std::optional<TFuente>& f);
int32_t ColorGuardado(const std::optional<TFuente>& f);

}  // namespace medranto
