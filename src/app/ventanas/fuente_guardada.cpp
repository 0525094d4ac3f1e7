#include "app/ventanas/fuente_guardada.h"

#include "platform/ui/fuente_qt.h"

namespace medranto {

QFont FuenteQt(const TFuente& fuente, const QFont& base) {
    return FuenteQtDeRasgos({fuente.Nombre.str(), fuente.Tamano, (fuente.Estilo & EstiloNegrita) != 0,
                             (fuente.Estilo & EstiloCursiva) != 0, (fuente.Estilo & EstiloSubrayado) != 0,
                             (fuente.Estilo & EstiloTachado) != 0},
                            base);
}

TFuente FuenteDeQt(const QFont& f, int32_t color) {
    const RasgosFuente r = RasgosDeFuenteQt(f);
    TFuente t;
    t.Color = color;
    t.Nombre.asignar(r.Nombre.c_str());
    t.Tamano = r.Tamano > 0 ? r.Tamano : 10;
    t.Estilo = static_cast<uint8_t>((r.Negrita ? EstiloNegrita : 0) | (r.Cursiva ? EstiloCursiva : 0) |
                                    (r.Subrayado ? EstiloSubrayado : 0) | (r.Tachado ? EstiloTachado : 0));
    return t;
}

QFont FuenteGuardada(const std::optional<TFuente>& f) { return FuenteQt(f ? *f : FuentePorDefecto(), QFont()); }

int32_t ColorGuardado(const std::optional<TFuente>& f) { return f ? f->Color : 0; }

}  // namespace medranto
