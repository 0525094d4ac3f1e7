/*
 * Builds the list report of one data table entirely in the constructor. The table's fields are
 * ordered and filtered by the functions of listas_columnas, each remaining one becomes a printed
 * column, and RecorrerTabla then fills the detail elements row by row. The font has to be set
 * before any column is measured, because the widths come from it.
 */
#include "printing/listas.h"

#include <algorithm>

#include "platform/db/tabla.h"

namespace medranto {

namespace {

struct TituloLista {
    const char* clave;
    const char* defecto;
};

TituloLista TituloDe(TablaListada t) {
    switch (t) {
        case TablaListada::Incidencias: return {"SListaInciden", "Lista de incidencias"};
        case TablaListada::Errores: return {"SListaErrores", "Errores"};
        case TablaListada::NomAsg: return {"SListaNomAsig", "Lista de nombres de asignaturas"};
        case TablaListada::Asig: return {"SListaAsig", "Lista de asignaturas"};
        case TablaListada::Prof: return {"SListaProf", "Lista de profesores"};
        case TablaListada::Grup: return {"SListaGrup", "Lista de grupos"};
        case TablaListada::Aula: return {"SListaAulas", "Lista de aulas"};
        case TablaListada::AsigProf: return {"SListaAsigProf", "Lista de asignaturas de profesores"};
    }
    return {"", ""};
}

// Each title starts as the bare field name and holds only until a grid's column list supplies
// another.
std::vector<CampoListado> CamposDe(const Tabla& t) {
    std::vector<CampoListado> r;
    for (const ColumnaTabla& c : t.Columnas()) r.push_back({c.nombre, c.nombre, AnchoPorTipo(c.tipo)});
    return r;
}

}  // namespace

// These lists mainly set order, since later steps still change them: PREF is dropped by
// ColumnasListado for all three tables, and ABREV prints 12 characters wide instead of 4. Other
// tables get an empty list, which leaves the fields in their own order.
std::vector<CampoListado> ColumnasFicticias(TablaListada tipo) {
    switch (tipo) {
        case TablaListada::Prof:
            return {{"ABREV", "Abrev.", 4}, {"NOMBRE", "Nombre", 40}, {"MAXHDIA", "MaxHDia", 10},
                    {"MINHDIA", "MinHDia", 10}, {"PREF", "Preferencias", 80}};
        case TablaListada::Grup:
            return {{"ABREV", "Abrev", 4},      {"TURNO", "Turno", 4},     {"NIVEL", "Nivel", 5},
                    {"CURSO", "Curso", 4},      {"GRUPO", "Grupo", 4},     {"MAXALUM", "MaxAlum", 10},
                    {"PREF", "Preferencias", 80}};
        case TablaListada::Aula:
            return {{"ABREV", "Abrev.", 4}, {"NOMBRE", "Nombre", 40}, {"MAXALUM", "MaxAlum", 10},
                    {"PREF", "Preferencias", 80}};
        default: return {};
    }
}

// The table is borrowed in the initialiser list, so it is open and its row is remembered before
// the body reads its columns and walks its rows.
TFormListas::TFormListas(QWidget* duenio, TablaListada tipo, Tabla& tabla,
                         const std::vector<CampoListado>& columnasRejilla, bool usarAulasAlter, bool usarBandas)
    : MarcoLista(duenio, {}), tabla_(tabla, true) {
    Logo();
    PreparacionImpresion();
    FuenteInforme();
    Centro();
    const TituloLista titulo = TituloDe(tipo);
    Titulo(titulo.clave, titulo.defecto);
    std::vector<Enlace> enlaces;
    const auto campos = ColumnasListado(tipo, AplicarColumnas(CamposDe(tabla), columnasRejilla), usarAulasAlter,
                                        usarBandas);
    // Each column as wide as the grid gives it, its title, and its widest
    // text: a long name is printed whole.
    std::vector<std::string> nombres;
    for (const CampoListado& c : campos) nombres.push_back(c.nombre);
    // Measuring the texts moves the table to its end; the row is put back only when tabla_ is
    // destroyed.
    const std::vector<int> anchosDatos = AnchosDatos(tabla, nombres, fuente);
    for (std::size_t i = 0; i < campos.size(); ++i) {
        const QString rotulo = QString::fromStdString(campos[i].titulo);
        // The widest of three pixel widths wins. With AnchoCaracter 10, a 40-character field asks
        // for 40 * 8 = 320; if its title needs 60 and its widest text is 340, the column gets 344.
        const int ancho = std::max({campos[i].ancho * (AnchoCaracter - 2), AnchoTitulo(rotulo), anchosDatos[i] + 4});
        Columna col = AnadirColumna(ancho, rotulo);
        enlaces.push_back({&col.detalle, campos[i].nombre});
    }
    RecorrerTabla(tabla, std::move(enlaces));
}

}  // namespace medranto
