// Subject colours, the fills and the layout of laid-out pages, for the
// tests of the printed timetables.
#pragma once

#include <QColor>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "model/modelo.h"
#include "platform/report/informe.h"

namespace medranto {

// How many boxes of the page are filled with the colour.
inline int RellenosDeColor(const PaginaColocada& pagina, const QColor& color) {
    return static_cast<int>(std::count_if(pagina.begin(), pagina.end(), [&](const ElementoColocado& e) {
        return e.fondo.style() != Qt::NoBrush && e.fondo.color() == color;
    }));
}

// Every element laid out on the pages: kind, box and text. The date and
// time of printing read as one fixed text, so that two layouts made a
// second apart compare equal.
inline QStringList Disposicion(const std::vector<PaginaColocada>& paginas) {
    QStringList r;
    for (const PaginaColocada& p : paginas)
        for (const ElementoColocado& e : p) {
            const bool fecha = QLocale().toDateTime(e.texto, QLocale::ShortFormat).isValid();
            r << QStringLiteral("%1 %2,%3 %4x%5 %6")
                     .arg(static_cast<int>(e.tipo))
                     .arg(e.caja.left())
                     .arg(e.caja.top())
                     .arg(e.caja.width())
                     .arg(e.caja.height())
                     .arg(fecha ? QStringLiteral("<fecha>") : e.texto);
        }
    return r;
}

// Gives every subject name the same background and text colours (stored
// values) and a solid style while it lives; the old ones come back after.
class ColoresDeAsignaturas {
public:
    ColoresDeAsignaturas(int32_t fondo, int32_t letra) {
        TModelo& m = M();
        for (int i = 0; i < m.NumNomAsig; ++i) {
            TNomAsig& n = m.NomAsigs[static_cast<std::size_t>(i)];
            antes_.push_back({n.COLORFONDO, n.ESTILOFOND, n.COLORFUENT});
            n.COLORFONDO = fondo;
            n.ESTILOFOND = 0;
            n.COLORFUENT = letra;
        }
    }
    ~ColoresDeAsignaturas() {
        for (std::size_t i = 0; i < antes_.size(); ++i) {
            TNomAsig& n = M().NomAsigs[i];
            n.COLORFONDO = antes_[i][0];
            n.ESTILOFOND = antes_[i][1];
            n.COLORFUENT = antes_[i][2];
        }
    }
    ColoresDeAsignaturas(const ColoresDeAsignaturas&) = delete;
    ColoresDeAsignaturas& operator=(const ColoresDeAsignaturas&) = delete;

private:
    std::vector<std::array<int32_t, 3>> antes_;
};

}  // namespace medranto
