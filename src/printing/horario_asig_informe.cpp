#include "printing/horario_asig_informe.h"

#include <QFontMetrics>
#include <algorithm>
#include <memory>

#include "app/estado_programa.h"
#include "model/modelo.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"
#include "printing/horario_asig.h"

namespace medranto {

namespace {

constexpr int kAltoLinea = 10;
constexpr int kDiasMinimos = 5;
constexpr int kIzquierdaDias = 78;
constexpr int kDerechaDias = 1043;  // right edge of the last day column
constexpr int kSeparacion = 2;

// A frame on the detail band.
void Marco(Banda& b, const QRect& caja) {
    Elemento e;
    e.tipo = TipoElemento::Rectangulo;
    e.caja = caja;
    b.Anadir(std::move(e));
}

// The rows are as tall as the fullest cell: ten pixels a line, or what
// its lines take in the cells' font when that is more, and never lower
// than the period number when there is a line at all.
int AltoFilas(int lineas, const QFont& letraDia, const QFont& letraHora) {
    if (lineas <= 0) return 0;
    const QFontMetrics dia(letraDia), hora(letraHora);
    return std::max({kAltoLinea * lineas, (lineas - 1) * dia.lineSpacing() + dia.height(), hora.height()});
}

CabeceraLista Cabecera() {
    CabeceraLista c;
    c.alto = 75;
    c.logo = {0, 0, 65, 73};
    c.fecha = {620, 2};
    c.producto = {900, 1};
    return c;
}

}  // namespace

// Five day columns, or one per day of a longer week, all in one landscape
// page width.
TFormHorarioPorAsig::TFormHorarioPorAsig(TFormSelecAsig& dialogo, Tabla& tabla) : MarcoLista(&dialogo, Cabecera()) {
    QR.hoja.orientacion = informe::Orientacion::Horizontal;
    QR.titulo = QStringLiteral("Listado");
    Logo();
    Centro();
    LabelTitulo.texto = QDesdeAnsi(RotulosImpresos[RotuloHorario].str()) + QStringLiteral(" - ") + dialogo.TextoTitulo;

    const int dias = std::clamp(M().nDias, kDiasMinimos, DiasHorarioAsig);
    const int paso = (kDerechaDias - kIzquierdaDias + kSeparacion) / dias;
    const QFont letraDia = FuenteEnPixeles(FuenteArial(6)), letraHora = FuenteEnPixeles(FuenteArial(8));
    const int alto = AltoFilas(dialogo.MaxLineas, letraDia, letraHora);
    BandaDetalle.alto = alto + 1;
    Marco(BandaDetalle, QRect(kSeparacion, 0, 72 + 2, alto + 1));
    QRDBTextHora = &BandaDetalle.Texto({kSeparacion, 0, 72, alto}, {}, letraHora);
    for (int d = 0; d < dias; ++d) {
        const int izquierda = kIzquierdaDias + d * paso;
        BandaTitulo.Texto({izquierda + 1, PieCabecera(16), paso - kSeparacion, 16},
                          QDesdeAnsi(NombresDias[static_cast<std::size_t>(d)].str()), FuenteArial(8, true));
        Marco(BandaDetalle, QRect(izquierda - kSeparacion, 0, paso, alto + 1));
        QRDBTextDias.push_back(&BandaDetalle.Texto({izquierda, 0, paso - kSeparacion, alto}, {}, letraDia));
    }

    auto primera = std::make_shared<bool>(true);
    QR.AntesDeImprimir = [primera] { *primera = true; };
    QR.Siguiente = [this, &tabla, primera]() -> Banda* {
        if (*primera) {
            *primera = false;
            tabla.Abrir();
            tabla.Primero();
        } else {
            tabla.Siguiente();
        }
        if (tabla.Eof() || tabla.NumeroRegistros() == 0) return nullptr;
        QRDBTextHora->texto = QString::number(tabla.Campo("Hora").ComoEntero());
        for (std::size_t d = 0; d < QRDBTextDias.size(); ++d)
            QRDBTextDias[d]->texto = QDesdeAnsi(tabla.Campo("Dia" + std::to_string(d + 1)).ComoTexto())
                                         .remove(QLatin1Char('\r'));
        return &BandaDetalle;
    };
}

}  // namespace medranto
