// The slant of a hatched fill, read from the pixels of a picture, for the
// tests of the brush styles.
#pragma once

#include <QColor>
#include <QImage>

namespace medranto {

// +1 when the pixels of `color` form lines rising to the right, -1 when
// they form lines falling to the right, 0 when neither clearly.
inline int Inclinacion(const QImage& imagen, const QColor& color) {
    const auto es = [&](int x, int y) { return imagen.pixelColor(x, y) == color; };
    long sube = 0, baja = 0;
    for (int y = 1; y + 1 < imagen.height(); ++y)
        for (int x = 0; x + 1 < imagen.width(); ++x) {
            if (!es(x, y)) continue;
            sube += es(x + 1, y - 1);
            baja += es(x + 1, y + 1);
        }
    return sube > 2 * baja + 10 ? 1 : baja > 2 * sube + 10 ? -1 : 0;
}

}  // namespace medranto
