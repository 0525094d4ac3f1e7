/*
 * Converts between stored font traits and QFont, starting from a base font for what the traits
 * omit.
 */
#include "platform/ui/fuente_qt.h"

#include "platform/ui/texto_qt.h"

namespace medranto {

QFont FuenteQtDeRasgos(const RasgosFuente& r, const QFont& base) {
    QFont f = base;
    if (!r.Nombre.empty()) f.setFamily(QDesdeAnsi(r.Nombre));
    if (r.Tamano > 0) f.setPointSize(r.Tamano);
    f.setBold(r.Negrita);
    f.setItalic(r.Cursiva);
    f.setUnderline(r.Subrayado);
    f.setStrikeOut(r.Tachado);
    return f;
}

// pointSize() is -1 for a font sized in pixels, so Tamano then holds -1.
RasgosFuente RasgosDeFuenteQt(const QFont& f) {
    return {AnsiDesdeQ(f.family()), f.pointSize(), f.bold(), f.italic(), f.underline(), f.strikeOut()};
}

}  // namespace medranto
