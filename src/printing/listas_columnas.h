// The columns of the list reports, without windows: the column list of a
// data grid applied to a table's fields (order, display width, title), the
// fields each listing leaves out, and the widths and titles it prints.
// Titles are UTF-8; widths are in characters.
#pragma once

#include <string>
#include <vector>

namespace medranto {

// A field of a table with its display width and title.
struct CampoListado {
    std::string nombre;
    std::string titulo;
    int ancho = 10;
};

// The display width a field has before any grid gives it one: the length
// of a "TEXT(n)" field, 10 for any other.
int AnchoPorTipo(const std::string& tipoDeclarado);

// A grid's column list applied to the fields: the listed ones first, in the
// list's order, with its widths and titles; the others after them in their
// own order. A listed name the table lacks is skipped.
std::vector<CampoListado> AplicarColumnas(const std::vector<CampoListado>& campos,
                                          const std::vector<CampoListado>& lista);

// The tables the data listing prints.
enum class TablaListada { Incidencias, Errores, NomAsg, Asig, Prof, Grup, Aula, AsigProf };

// A title with its first "~" taken out, the two parts run together.
std::string SinSaltoDeTitulo(const std::string& titulo);

// The columns of the data listing: the fields it prints, in order, with the
// width in characters and the title it gives them. The alternative rooms of
// the subject lines and the band of the teachers and groups print as the
// timetable's switches show them in the data frame.
std::vector<CampoListado> ColumnasListado(TablaListada tabla, const std::vector<CampoListado>& campos,
                                          bool usarAulasAlter, bool usarBandas);

// The per-resource reports of the solution frame: the teachers'
// information (three identifying fields, then counts) and the free periods
// of teachers or rooms (three identifying fields, then one field per day
// and period, titled "L~1" .. "D~20").
struct ColumnaRecursos {
    CampoListado campo;  // its printed title and width in characters
    bool periodo = false;          // a day-and-period column
    bool primerPeriodo = false;    // the first period of a day
};
std::vector<ColumnaRecursos> ColumnasRecursos(bool disponibilidad, const std::vector<CampoListado>& campos,
                                              int nDias, int nHoras, const std::vector<std::string>& nombresDias);

}  // namespace medranto
