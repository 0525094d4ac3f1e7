/*
 * Prints one of the session reports from its table. The constructor borrows the table that belongs
 * to the report kind, writes the shared header, measures the data in one pass and lays out the
 * columns from a fixed list of titles, fields and least widths. Each detail element is linked to
 * its field, and the driver over the table fills the elements row by row.
 */
#include "printing/listasd.h"

#include <algorithm>

#include "app/modulo.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/grid/editores_campo.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

struct TituloInforme {
    const char* clave;
    const char* defecto;
};

TituloInforme TituloDe(Informe i) {
    switch (i) {
        case Informe::NoColocadas: return {"SSesSinColoc", "Sesiones sin colocar"};
        case Informe::Colocadas: return {"SSesColocadas", "Sesiones colocadas"};
        case Informe::Reasignadas: return {"SSesReasig", "Sesiones reasignadas"};
        case Informe::Marcadas: return {"SSesMarcadas", "Sesiones marcadas"};
        case Informe::Fijas: return {"SSesFijadas", "Sesiones fijadas"};
        case Informe::NoPrefer: return {"SSesNoPref", "Sesiones que no cumplen preferencias"};
        case Informe::NoProhib: return {"SSesNoProhib", "Sesiones que no cumplen prohibiciones"};
        case Informe::NoAlter: return {"SSesNoAlter", "Sesiones que no cumplen alternancia"};
        // Other kinds have no title here: empty key, empty default.
        default: return {"", ""};
    }
}

// A title of translated parts and literal pieces (no key), joined.
struct Pieza {
    const char* clave;
    const char* texto;
};

// A column: its title, its field, and the narrowest it prints in pixels.
struct ColumnaSesiones {
    std::vector<Pieza> piezas;
    const char* campo;
    int ancho;
};

// The three titles of reassigned resources stand on two lines.
const Pieza kReasig[] = {{nullptr, "\n"}, {"SReasig", "Reasig"}};

std::vector<ColumnaSesiones> Columnas() {
    // Puts "Reasig" on a second title line; the line break is a piece without key, so it is not
    // sent to translation.
    auto reasig = [](Pieza p) { return std::vector<Pieza>{p, kReasig[0], kReasig[1]}; };
    return {
        {{{"SNum", "N\xBA"}}, "NUM", 41},
        {{{"SAsig", "Asig."}}, "ASIG", 55},
        {{{"SProf", "Prof."}}, "PROF", 55},
        {reasig({"SProf", "Prof."}), "PROFR", 55},
        {{{"SGrup", "Grup."}}, "GRUP", 55},
        {reasig({"SGrup", "Grup."}), "GRUPR", 55},
        {{{"SAula", "Aula"}}, "AULA", 55},
        {reasig({"SAula", "Aula"}), "AULAR", 55},
        {{{"SSesiones", "Sesiones"}}, "SESION", 41},
        {{{"STipo", "Tipo"}}, "TIPO", 41},
        {{{"SConexion", "Conexi\xF3n"}}, "CON", 41},
        {{{"SCon", "Con"}, {"SFlex", "Flex"}}, "CONFLEX", 41},
        {{{"SNivel", "Nivel"}}, "NIVELCON", 28},
        {{{"SDia", "Dia"}, {nullptr, " ("}, {"SHora", "Hora"}, {nullptr, ")"}}, "DIAHORA", 71},
    };
}

QString Unir(const std::vector<Pieza>& piezas) {
    std::string r;
    // A null key marks literal text such as the brackets: untranslated, the last column's pieces
    // join to "Dia (Hora)".
    for (const Pieza& p : piezas) r += p.clave ? Traducir(p.clave, p.texto) : std::string(p.texto);
    return QDesdeAnsi(r);
}

}  // namespace

// DataMod and the table that TablaInforme returns are dereferenced straight away, so both must
// exist before the list is built.
TFormListasd::TFormListasd(QWidget* duenio, Informe informe)
    : MarcoLista(duenio, {114, {0, 0, 51, 55}}), tabla_(*TablaInforme(*DataMod, informe), false) {
    Logo();
    PreparacionImpresion();
    FuenteInforme();
    Centro();
    const TituloInforme titulo = TituloDe(informe);
    Titulo(titulo.clave, titulo.defecto);
    BandaDetalle.alto = 20;
    const QFont datos = FuenteArial(9);
    // Every column as wide as its title and its widest text: nothing printed is cut.
    const std::vector<ColumnaSesiones> columnas = Columnas();
    std::vector<std::string> campos;
    for (const ColumnaSesiones& c : columnas) campos.push_back(c.campo);
    // Measured in the font the data prints in, not the report font; the result runs parallel to
    // `columnas`.
    const std::vector<int> anchosDatos = AnchosDatos(tabla_.tabla(), campos, datos);
    std::vector<Enlace> enlaces;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const QString rotulo = Unir(columnas[i].piezas);
        // The widest of three wins: a least width of 55, a title needing 48 and data 62 wide give
        // a column of 66.
        const int ancho = std::max({columnas[i].ancho, AnchoTitulo(rotulo), anchosDatos[i] + 4});
        // A title has one line more than it has line breaks, so 2 for a reassigned resource.
        Columna col = AnadirColumna(ancho, rotulo, static_cast<int>(rotulo.count(QLatin1Char('\n'))) + 1);
        col.detalle.fuente = datos;
        enlaces.push_back({&col.detalle, columnas[i].campo});
    }
    RecorrerTabla(tabla_.tabla(), std::move(enlaces));
}

}  // namespace medranto
