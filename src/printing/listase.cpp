/*
 * Prints the per-resource reports, one line per row of the report's table. Ordinary columns are
 * sized by their titles and texts, while day-and-period columns are set by ColumnaPeriodo at a
 * narrow fixed step. Both sorts advance the same running position and append to the same list of
 * links, so they are made in the order they print. RecorrerTabla takes that list at the end.
 */
#include "printing/listase.h"

#include <algorithm>

#include "app/estado_programa.h"
#include "app/modulo.h"
#include "model/codificacion.h"
#include "printing/listas_columnas.h"
#include "solution/informes_soluc.h"

namespace medranto {

namespace {

constexpr int kPasoPeriodo = 8;  // pixels between two day-and-period columns

struct TituloInforme {
    const char* clave;
    const char* defecto;
};

TituloInforme TituloDe(Informe i) {
    if (i == Informe::ProfDisp) return {"SProfDisp", "Disponibilidad de horas de profesores"};
    if (i == Informe::AulasDisp) return {"SAulasDisp", "Disponibilidad de horas de aulas"};
    // Any kind but the two availability ones gets this title.
    return {"SInfoProf", "Informe de horarios de profesores"};
}

std::vector<CampoListado> CamposDe(Informe i) {
    std::vector<CampoListado> r;
    for (const ColumnaRejilla& c : ColumnasDeInforme(i)) r.push_back({c.campo, c.titulo.toStdString(), c.anchoCaracteres});
    return r;
}

std::vector<std::string> NombresDeDias() {
    std::vector<std::string> r;
    for (const auto& d : NombresDias) r.push_back(Utf8DesdeAnsi(d.str()));
    return r;
}

QFont ConTamano(QFont f, int puntos) {
    f.setPointSize(puntos);
    return f;
}

}  // namespace

TFormListasE::TFormListasE(QWidget* duenio, Informe informe)
    : MarcoLista(duenio, {100, {0, 0, 63, 72}}), tabla_(*TablaInforme(*DataMod, informe), true) {
    const bool disponibilidad = informe != Informe::InfoProf;
    Logo();
    PreparacionImpresion();
    if (disponibilidad) BandaDetalle.lineaAbajo = true;
    FuenteInforme();
    // Only the font is replaced; AltoTexto and AnchoCaracter keep the values FuenteInforme gave
    // them.
    if (disponibilidad) fuente = FuenteArial(8);
    Centro();
    const TituloInforme titulo = TituloDe(informe);
    Titulo(titulo.clave, titulo.defecto);
    const std::vector<ColumnaRecursos> columnas =
        ColumnasRecursos(disponibilidad, CamposDe(informe), M().nDias, M().nHoras, NombresDeDias());
    std::vector<std::string> campos;
    for (const ColumnaRecursos& c : columnas)
        if (!c.periodo) campos.push_back(c.campo.nombre);
    const std::vector<int> anchosDatos = AnchosDatos(tabla_.tabla(), campos, fuente);
    // Index into anchosDatos, which has no entry for the period columns, so it advances just for
    // the other ones.
    std::size_t k = 0;
    std::vector<Enlace> enlaces;
    for (const ColumnaRecursos& c : columnas) {
        if (c.periodo) {
            ColumnaPeriodo(c.campo, c.primerPeriodo, enlaces);
            continue;
        }
        // As wide as its title and its widest text: no name is cut, no title runs into the next.
        const QString rotulo = QString::fromStdString(c.campo.titulo);
        const int ancho = std::max({c.campo.ancho * AnchoCaracter, AnchoTitulo(rotulo), anchosDatos[k++] + 4});
        Columna col = AnadirColumna(ancho, rotulo);
        enlaces.push_back({&col.detalle, c.campo.nombre});
    }
    RecorrerTabla(tabla_.tabla(), std::move(enlaces));
}

// A day-and-period column: the period number in size 4 at the foot of the
// header (the day's name over it on the first period of a day), "D" in
// size 6 on the lines.
void TFormListasE::ColumnaPeriodo(const CampoListado& campo, bool primerPeriodo, std::vector<Enlace>& enlaces) {
    const QFont pequena = ConTamano(fuente, 4);
    const int h2 = MedirTexto(pequena, QStringLiteral("O")).height();
    // Both boxes end 2 pixels above the band's foot: in a band 100 high with h2 at 7, the two-line
    // box starts at 84 and the one-line box at 91. They are wider than the 8-pixel step, so the
    // day's name can run on over the periods that follow.
    const QRect caja = primerPeriodo ? QRect(x, PieCabecera(2 * h2), 100, 2 * h2) : QRect(x, PieCabecera(h2), 10, h2);
    BandaTitulo.Texto(caja, QString::fromStdString(campo.titulo), pequena);
    Elemento& d = BandaDetalle.Texto(QRect(x, 2, campo.ancho * AnchoCaracter, AltoTexto + 1), QString(), ConTamano(fuente, 6));
    enlaces.push_back({&d, campo.nombre});
    x += kPasoPeriodo;
}

}  // namespace medranto
