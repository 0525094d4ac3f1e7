#include "platform/ui/fuente_qt.h"

#include "platform/ui/texto_qt.h"

namespace medranto {

QFont FuenteQt(const TFuente& fuente, const QFont& base) {
    QFont f = base;
    if (!fuente.Nombre.vacio()) f.setFamily(QDesdeAnsi(fuente.Nombre.str()));
    if (fuente.Tamano > 0) f.setPointSize(fuente.Tamano);
    f.setBold(fuente.Estilo & EstiloNegrita);
    f.setItalic(fuente.Estilo & EstiloCursiva);
    f.setUnderline(fuente.Estilo & EstiloSubrayado);
    f.setStrikeOut(fuente.Estilo & EstiloTachado);
    return f;
}

TFuente FuenteDeQt(const QFont& f, int32_t color) {
    TFuente r;
    r.Color = color;
    r.Nombre.asignar(AnsiDesdeQ(f.family()).c_str());
    r.Tamano = f.pointSize() > 0 ? f.pointSize() : 10;
    r.Estilo = static_cast<uint8_t>((f.bold() ? EstiloNegrita : 0) | (f.italic() ? EstiloCursiva : 0) |
                                    (f.underline() ? EstiloSubrayado : 0) | (f.strikeOut() ? EstiloTachado : 0));
    return r;
}

QFont FuenteGuardada(const std::optional<TFuente>& f) { return FuenteQt(f ? *f : FuentePorDefecto(), QFont()); }

int32_t ColorGuardado(const std::optional<TFuente>& f) { return f ? f->Color : 0; }

}  // namespace medranto
