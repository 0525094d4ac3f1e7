/*
 * Builds the printed list of connections as a master and detail report. The constructor opens the
 * tables, measures the columns over the subject lines, places titles and texts on two bands, and
 * hands over callbacks that fill them. For each connection row the first callback writes the
 * heading, picks the subject table by whether the connection is flexible, and narrows it to that
 * connection's key.
 */
#include "printing/conexpr.h"

#include <algorithm>
#include <cstdio>

#include "app/modulo.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/grid/editores_campo.h"
#include "platform/ui/texto_qt.h"
#include "printing/columnas_fijas.h"

namespace medranto {

namespace {

// Keep the entries in order from left to right, as each column's room is measured up to the next
// entry. The last title starts at 640 and is 76 wide, which gives the 716 of kAnchoDiseno.
const DefColumnaFija kColumnas[] = {
    {{3, 35, 30, 16}, {"SNum", "N\xBA"}, {}, "N", 1, 32},
    {{38, 35, 29, 16}, {"SAsig", "Asig"}, {}, "ASIG", 38, 85},
    {{122, 35, 29, 16}, {"SGrup", "Grup"}, {}, "GRUP", 122, 85},
    {{204, 35, 29, 16}, {"SProf", "Prof"}, {}, "PROF", 207, 85},
    {{293, 35, 29, 16}, {"SAula", "Aula"}, {}, "AULA0", 292, 85},
    {{378, 35, 29, 16}, {nullptr, "NALUM"}, {}, "NALUM", 377, 29},
    {{407, 35, 22, 16}, {nullptr, "N\xBAH"}, {}, "NHORAS", 408, 22},
    {{430, 35, 76, 16}, {"SSesiones", "Sesiones"}, {}, "SESI", 432, 77},
    {{507, 35, 8, 16}, {nullptr, "TIPO"}, {}, "TIPO", 504, 14},
    {{518, 35, 28, 16}, {"SCon", "Con"}, {}, "NCON", 517, 33},
    {{549, 35, 41, 16}, {"SCon", "Con"}, {"SFlex", "Flex"}, "NCONFLEX", 550, 33},
    {{593, 35, 41, 16}, {"SNiv", "Niv"}, {"SCon", "Con"}, "NIVELCON", 593, 33},
    {{640, 35, 76, 16}, {"SSesiones", "Sesiones"}, {"SCon", "Con"}, "SESICON", 638, 76},
};

// The right edge of the last column before any widens.
constexpr int kAnchoDiseno = 716;

// The heading of a connection, before its number.
QString Encabezado(bool flexible) {
    return flexible ? TextoTraducido("SConexionFlex", "Conexi\xF3n flexible") + QStringLiteral(" n\u00BA:")
                    : TextoTraducido("SConexion", "Conexi\xF3n") + QStringLiteral(" n\u00BA:");
}

// The heading as wide as the longer of its two texts, the number after it.
void EnsancharEncabezado(Elemento& encabezado, Elemento& numero) {
    const int ancho = std::max(MedirTexto(encabezado.fuente, Encabezado(false)).width(),
                               MedirTexto(encabezado.fuente, Encabezado(true)).width());
    Ensanchar(encabezado, ancho, numero);
}

}  // namespace

std::string ClaveConexion(int n) {
    char b[16];
    // 7 gives "007"; a number of four digits or more is written whole.
    std::snprintf(b, sizeof b, "%03d", n);
    return b;
}

// The range is tested before indexing, because the number comes from a table field.
bool ConexionFlexible(int n) { return n >= 0 && n < MaxConex && M().Conexiones[static_cast<std::size_t>(n)].Flex != 0; }

TFormConexPrint::TFormConexPrint(QWidget* duenio)
    : MarcoLista(duenio, {76, {0, 0, 65, 73}, {87, 3}, {86, 29}, {341, 3}, {-1, 0}, {606, 4}}),
      Table1(DataMod->FDConnection, "Conex"),
      Table2(DataMod->FDConnection, "Asig", "NCON"),
      Table2Flex(DataMod->FDConnection, "Asig", "NCONFLEX") {
    PreparacionImpresion();
    Titulo("SConexiones", "Conexi\xF3nes");
    fuente = FuenteArial(8);
    QFont grande = FuenteArial(8, true);
    grande.setPixelSize(12);
    BandaDetalle.alto = 55;
    BandaDetalle.lineaAbajo = true;
    Elemento& encabezado = BandaDetalle.Texto({6, 11, 140, 16}, {}, grande);
    Elemento& numero = BandaDetalle.Texto({148, 11, 60, 16}, {}, FuenteArial(8, true));
    QRSubDetail1.alto = 25;
    Logo();
    Table1.Abrir();
    Table2.Abrir();
    Table2Flex.Abrir();
    // Sized once for both headings, so the number stays in one place from connection to
    // connection.
    EnsancharEncabezado(encabezado, numero);
    int derecha = kAnchoDiseno;
    const auto texto = [this](const std::string& campo) { return TextoCampo(Table2, campo); };
    // Measured before FijarRango narrows Table2, so the widths cover the lines of every connection
    // and stay the same throughout the list.
    const std::vector<ColumnaFija> columnas = ColumnasFijas(kColumnas, Table2, fuente, texto, derecha);
    // Captured by copy below, since the callback runs after this local vector is gone.
    std::vector<Enlace> enlaces;
    for (const TextoDeCampo& l : PonerColumnasFijas(kColumnas, columnas, BandaDetalle, QRSubDetail1, fuente))
        enlaces.push_back({l.elemento, l.campo});
    // Both bands share one scale, or the titles would drift off their texts. A layout of 716 on a
    // column 680 wide is drawn at about 0.95; a narrower layout is not enlarged.
    BandaDetalle.escala = QRSubDetail1.escala = std::min(1.0, QR.hoja.AnchoColumna() / static_cast<double>(derecha));
    RecorrerMaestroDetalle(
        Table1, BandaDetalle,
        [this, &encabezado, &numero]() -> Tabla& {
            const int n = Table1.Campo("ABREV").ComoEntero();
            const bool flexible = ConexionFlexible(n);
            encabezado.texto = Encabezado(flexible);
            numero.texto = TextoCampo(Table1, "ABREV");
            Tabla& detalle = flexible ? Table2Flex : Table2;
            const Valor clave = TextoAnsi(ClaveConexion(n));
            // The same key at both ends keeps the lines equal to it.
            detalle.FijarRango({clave}, {clave});
            return detalle;
        },
        QRSubDetail1, [enlaces](Tabla& asig) { Llenar(asig, enlaces); });
    // The hook in place is copied and called after Centro(); assigning the new one without it
    // would lose it.
    auto recorrer = QR.AntesDeImprimir;
    QR.AntesDeImprimir = [this, recorrer] {
        Centro();
        recorrer();
    };
}

}  // namespace medranto
