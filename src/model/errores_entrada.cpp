/*
 * Checks the model's input tables and turns each fault found into a row of the error table. A
 * check that numbers its records does so first, because the line checkers read those numbers to
 * place their faults. It then writes a header and walks the records. Rows pass through
 * AnotarError, which raises the shared flags and uses the same numbering backwards to remember
 * which record a line meant. Renumbering a table or writing a row without a line discards that
 * backward map, so it is rebuilt at the next fault.
 */
#include "model/errores_entrada.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "model/comprobar_linea_asig.h"
#include "model/destino_errores.h"
#include "model/horas_banda.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

int ErroresEncontrados = 0;
int ErroresEnAsig = 0;
int SoloAvisos = 0;
std::array<int32_t, MaxNomAsig> FilaNomAsig{};
std::array<int32_t, MaxGrupos> FilaGrup{};
std::array<int32_t, MaxProfes> FilaProf{};
std::array<int32_t, MaxAulas> FilaAula{};
std::array<int32_t, MaxAsigProf> FilaAsigProf{};

namespace {

// One-based position of each subject line, 0 for none; LineaDeAsig falls back on it when no work
// record holds a positive Orden.
std::array<int32_t, MaxAsig> gFilaAsig{};

// Records behind the fault rows written, by (TABLA, LINEA).
std::map<std::pair<std::string, int>, int32_t> gRegistrosFaltas;

// Lines of one table back to records, rebuilt when a numbering changed.
struct LineasARegistros {
    std::string tabla;
    unsigned numeracion = 0;
    std::vector<int32_t> registros;  // by line
};
// Starts at 1 while the empty map carries 0, so the first lookup cannot mistake that map for a
// current one.
unsigned gNumeracion = 1;  // raised by every numbering of rows
LineasARegistros gInversa;

const char* const kTablaMarcos = "MARCOSHORARIOS";

// Subject names.
void ComprobarLineaNomAsig(int i) {
    TNomAsig& a = M().NomAsigs[i];
    if (a.id == IdVacio) return;
    // LINEA counts from 0 and the message from 1: a stored position of 3 gives LINEA 2 and the
    // text "3".
    const int linea = FilaNomAsig[i] - 1;
    RecortarDerecha(a.ABREV.data());
    RecortarDerecha(a.NOMBRE.data());
    if (a.ABREV.vacio()) AnotarMensaje("NOMASG", linea, 0, "SErrSinNomAsig", "Sin abreviatura en l\xEDnea n\xBA %d", linea + 1);
    if (BuscarNomAsigPorAbrev(a.ABREV.str(), i) != IdVacio)
        AnotarMensaje("NOMASG", linea, 0, "SErrAbrevRep", "Abreviatura repetida en n\xBA %d", linea + 1);
    if (a.POND > 5 || a.POND < 1)
        AnotarMensaje("NOMASG", linea, 2, "SErrPond", "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA %d (entre 1 y 5)", linea + 1);
}

// Concert types: LINEA is the record's index.
void ComprobarLineaConcierto(int i, int total) {
    auto& conciertos = M().Conciertos;
    TConcierto& c = conciertos[i];
    if (c.id == IdVacio) return;
    RecortarDerecha(c.CODCONC.data());
    RecortarDerecha(c.DESCONC.data());
    if (c.CODCONC.vacio()) AnotarMensaje("CONCIERTO", i, 0, "SErrSinNomAsig", "Sin abreviatura en l\xEDnea n\xBA %d", i + 1);
    // The return leaves one row per record however many others share its code; the other records
    // get theirs when the caller reaches them.
    for (int j = 0; j < total; ++j) {
        if (j != i && conciertos[j].CODCONC == c.CODCONC) {
            AnotarMensaje("CONCIERTO", i, 0, "SErrAbrevRep", "Abreviatura repetida en n\xBA %d", i + 1);
            return;
        }
    }
}

// Teachers, groups and rooms.
struct ClaseRecurso {
    const char* nombre;
    TipoRecurso tipo;
    TablaEntrada tabla;
    const char* clave;
    const char* defecto;
    const char* tablaErrores;
    std::array<int32_t, 1000>* filas;
};

const ClaseRecurso kClases[] = {
    {"GRUP", TipoRecurso::Grup, TablaEntrada::Grup, "SErrGrup", "EN GRUPOS:", "GRUPOS", &FilaGrup},
    {"PROF", TipoRecurso::Prof, TablaEntrada::Prof, "SErrProf", "EN PROFESORES:", "PROFES", &FilaProf},
    {"AULA", TipoRecurso::Aula, TablaEntrada::Aula, "SErrAula", "EN AULAS:", "AULAS", &FilaAula},
};

// Matches in any case; a null kind becomes an empty text, which equals no name and gives null. The
// cast to unsigned char is needed because std::toupper is undefined for negative values.
const ClaseRecurso* BuscarClase(const char* tipo) {
    std::string mayus = tipo ? tipo : "";
    for (char& ch : mayus) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const ClaseRecurso& c : kClases)
        if (mayus == c.nombre) return &c;
    return nullptr;
}

// An empty abbreviation is not a repeat, since ComprobarRecurso already reports it as missing;
// free records are passed over.
bool AbrevRepetida(TipoRecurso tipo, int i, int total) {
    const auto& recursos = M().recursos(tipo);
    const TRecurso& r = recursos[i];
    if (r.ABREV.vacio()) return false;
    for (int j = 0; j < total; ++j)
        if (j != i && recursos[j].id != IdVacio && recursos[j].ABREV == r.ABREV) return true;
    return false;
}

bool CodigoValido(char c, TipoRecurso tipo) {
    // Zero is excluded first because std::strchr also finds the terminator, which would make an
    // empty cell valid.
    if (c != 0 && std::strchr(".pxzoad", c)) return true;
    return tipo == TipoRecurso::Aula && c >= '0' && c <= '9';
}

// The "*" row of the undetermined teacher or room comes first in the
// table; the room table holds it with alternative rooms too.
int DesplazamientoLinea(TipoRecurso tipo) {
    const TModelo& m = M();
    if (tipo == TipoRecurso::Prof && m.usarProfIndet) return 1;
    if (tipo == TipoRecurso::Aula && (m.usarAulaIndet || m.usarAulasAlter)) return 1;
    return 0;
}

void ComprobarRecurso(const ClaseRecurso& clase, int i, int total) {
    TRecurso& r = M().recursos(clase.tipo)[i];
    if (r.id == IdVacio) return;
    // With the "*" row present, the first teacher has position 1 and LINEA 1 - 1 + 1 = 1, shown as
    // number 2.
    const int linea = (*clase.filas)[i] - 1 + DesplazamientoLinea(clase.tipo);
    auto fila = [&](const char* clave, const char* defecto) {
        AnotarMensaje(clase.tablaErrores, linea, -1, clave, defecto, linea + 1);
    };
    RecortarDerecha(r.ABREV.data());
    if (r.ABREV.vacio()) fila("SErrSinAbrev", "N\xBA %d sin abreviatura");
    if (clase.tipo == TipoRecurso::Grup) {
        if (r.NIVEL.vacio()) fila("SErrGrupSinNivel", "Grupo n\xBA %d sin nivel");
        if (r.CURSO.vacio()) fila("SErrGrupSinCurso", "Grupo n\xBA %d sin curso");
        if (r.GRUPO.vacio()) fila("SErrGrupSinGrupo", "Grupo n\xBA %d sin grupo");
    }
    // "*" counts as repeated even when no other record has it, because that abbreviation belongs
    // to the undetermined row.
    if (r.ABREV == "*") fila("SErrAbrevRep", "Abreviatura repetida en n\xBA %d");
    if (AbrevRepetida(clase.tipo, i, total)) fila("SErrAbrevRep", "Abreviatura repetida en n\xBA %d");
    const int celdas = std::clamp(M().mediasSemana(), 0, NumMediasHoras);
    for (int k = 0; k < celdas; ++k) {
        if (CodigoValido(r.CUAD[k], clase.tipo)) continue;
        fila("SErrCaracIncorr", "Caracter incorrecto en el cuadro horario N\xBA %d");
        // The bad cell is reported and then made '.', so a later check does not report it again.
        // Each bad cell writes its own row.
        r.CUAD[k] = '.';
    }
}

int NumAsigEnUso() {
    const auto& lineas = M().Asignaturas;
    for (int i = MaxAsig - 1; i >= 0; --i)
        if (lineas[i].id != IdVacio) return i + 1;
    return 0;
}

void NumerarAsig(int total) {
    TModelo& m = M();
    ++gNumeracion;
    comprobacion::NumerarFilas(comprobacion::IdsEnOrden(TablaEntrada::Asig), gFilaAsig, total,
                               [&](int i) { return m.Asignaturas[i].id == IdVacio; });
    // LineaDeAsig prefers Orden to gFilaAsig, so the new positions must be copied there before any
    // line is checked.
    if (!m.TrabajosAsig) return;
    for (int i = 0; i < MaxAsig; ++i)
        if (gFilaAsig[i] != 0) (*m.TrabajosAsig)[i].Orden = gFilaAsig[i];
}

// The comparison is strict, so periods may touch: after one starting at 480 and lasting 50, a
// start at 530 is accepted and one at 525 overlaps.
bool EmpiezaAntes(const THoraBanda& despues, const THoraBanda& antes) {
    return despues.MinutoInicio < antes.MinutoInicio + antes.MinutosDuracion;
}

void ComprobarBanda(int banda) {
    const TModelo& m = M();
    // A band has two entries per hour; without half hours only every second one is compared. With
    // 6 hours that makes 12 entries and five comparisons, and r = 4 names periods 4 / 2 + 1 = 3
    // and 4.
    const int paso = m.usarMediasHoras ? 1 : 2;
    const int filas = 2 * std::clamp(m.nHoras, 1, MaxHoras);
    const TBandaHoras& horas = HorasBanda[banda];
    for (int r = 0; r < filas - paso; r += paso) {
        if (!EmpiezaAntes(horas[r + paso], horas[r])) continue;
        AnotarMensaje(kTablaMarcos, -1, -1, "SErr1Marco", "Superposici\xF3n de hora %d con hora %d en marco %d",
                      r / paso + 1, r / paso + 2, banda);
        // Band rows have no line number, so AnotarError does not raise this flag and it is set
        // here.
        ErroresEncontrados = 1;
    }
}


// Line of record i of a table as its check numbers it; -1 for none.
int LineaDeRegistro(const std::string& tabla, int i) {
    // Positions count from 1, so 0 or an index past the array means the record has no line.
    auto desde = [i](const auto& filas, int desplazamiento) {
        return i < static_cast<int>(filas.size()) && filas[i] > 0 ? filas[i] - 1 + desplazamiento : -1;
    };
    if (tabla == "NOMASG") return desde(FilaNomAsig, 0);
    if (tabla == "ASIGPROF") return desde(FilaAsigProf, 0);
    if (tabla == "ASIG") return i < MaxAsig && M().Asignaturas[i].id != IdVacio ? comprobacion::LineaDeAsig(i) : -1;
    if (tabla == "CONCIERTO") return i < MaxConciertos ? i : -1;
    for (const ClaseRecurso& c : kClases)
        if (tabla == c.tablaErrores) return desde(*c.filas, DesplazamientoLinea(c.tipo));
    return -1;
}

int CapacidadDe(const std::string& tabla) {
    if (tabla == "NOMASG") return MaxNomAsig;
    if (tabla == "ASIG") return MaxAsig;
    if (tabla == "ASIGPROF") return MaxAsigProf;
    if (tabla == "CONCIERTO") return MaxConciertos;
    // Covers the three resource tables. An unknown name also lands here, but LineaDeRegistro gives
    // -1 for all its records and the map stays empty.
    return 1000;
}

int32_t RegistroDeLinea(const std::string& tabla, int linea) {
    if (gInversa.tabla != tabla || gInversa.numeracion != gNumeracion) {
        gInversa = {tabla, gNumeracion, {}};
        const int capacidad = CapacidadDe(tabla);
        for (int i = 0; i < capacidad; ++i) {
            const int l = LineaDeRegistro(tabla, i);
            // Twice the capacity leaves room for the "*" row's shift and still bounds the map's
            // size, whatever Orden holds.
            if (l < 0 || l >= 2 * capacidad) continue;
            if (l >= static_cast<int>(gInversa.registros.size())) gInversa.registros.resize(l + 1, -1);
            // When two records claim the same line, the one with the lower index keeps it.
            if (gInversa.registros[l] < 0) gInversa.registros[l] = i;
        }
    }
    const auto& r = gInversa.registros;
    return linea >= 0 && linea < static_cast<int>(r.size()) ? r[linea] : -1;
}

}  // namespace


namespace comprobacion {

bool Activas() { return Puerto<PuertoComprobaciones>::Actual().Activas(); }

// The constructor and destructor pair the two calls, so the mark also ends on the early returns of
// ComprobarRecursos.
Marca::Marca() {
    Puerto<PuertoComprobaciones>::Actual().Comprobando(true);
}
Marca::~Marca() {
    Puerto<PuertoComprobaciones>::Actual().Comprobando(false);
}

std::optional<std::vector<int32_t>> IdsEnOrden(TablaEntrada tabla) {
    return Puerto<PuertoComprobaciones>::Actual().IdsEnOrden(tabla);
}

// With ids {2, 0}, four records in use and record 3 free, record 2 takes 1, record 0 takes 2, the
// unlisted record 1 takes 3 and record 3 stays 0. Ids outside the array use up no number.
void NumerarFilas(const std::optional<std::vector<int32_t>>& ids, std::span<int32_t> filas, int enUso,
                  const std::function<bool(int)>& libre) {
    std::fill(filas.begin(), filas.end(), 0);
    ++gNumeracion;
    const int capacidad = static_cast<int>(filas.size());
    int32_t siguiente = 0;
    if (ids)
        for (int32_t id : *ids)
            if (id >= 0 && id < capacidad) filas[id] = ++siguiente;
    for (int i = 0; i < std::min(enUso, capacidad); ++i)
        if (filas[i] == 0 && !libre(i)) filas[i] = ++siguiente;
}

void Cabecera(const char* clave, const char* defecto, const char* tabla, const char* sufijo) {
    char fila[TamBufMensaje];
    Traducir(clave, defecto, fila, sizeof fila);
    // The limit leaves one byte for the terminator; a suffix that does not fit is cut.
    std::strncat(fila, sufijo, sizeof fila - std::strlen(fila) - 1);
    // Line -1 keeps the header from raising ErroresEncontrados and makes AnotarError drop the old
    // line map.
    AnotarError(fila, tabla, -1, -1);
}

void AnotarTexto(const char* tabla, int linea, int item, const char* clave, const char* defecto) {
    char fila[TamBufMensaje];
    Traducir(clave, defecto, fila, sizeof fila);
    AnotarError(fila, tabla, linea, item);
}

const TRecurso* GrupoPorAbrev(const char* abrev) {
    const int32_t g = BuscarRecursoPorAbrev(TipoRecurso::Grup, abrev, -1);
    // The stored count is also limited by the array size, so a returned pointer always lies inside
    // the array.
    if (g < 0 || g >= std::min(M().NumGrupos, MaxGrupos)) return nullptr;
    return &M().Grupos[g];
}

int BuscarLineaPlan(const char* asig, const TRecurso& grupo) {
    const TModelo& m = M();
    for (int c = 0; c < std::clamp(m.NumAsigProf, 0, MaxAsigProf); ++c) {
        const TAsigProf& p = m.AsigProfs[c];
        if (p.id != IdVacio && p.ASIG == asig && p.NIVEL == grupo.NIVEL && p.CURSO == grupo.CURSO) return c;
    }
    return -1;
}

// A positive Orden wins over gFilaAsig. With neither, or with an index out of range, the result is
// 0 - 1 = -1, which AnotarError handles as a row without a line.
int LineaDeAsig(int i) {
    const TTrabajoAsig* t = ObtenerTrabajoAsig(i);
    if (t && t->Orden > 0) return t->Orden - 1;
    return (i >= 0 && i < MaxAsig ? gFilaAsig[i] : 0) - 1;
}

}  // namespace comprobacion

// The single way by which the checks here write rows. The record is looked up at once, while the
// numbering that produced the line still holds.
void AnotarError(const char* texto, const char* tabla, int linea, int item) {
    texto = texto ? texto : "";
    tabla = tabla ? tabla : "";
    AnotarFilaError(tabla, linea, item, texto);
    if (linea < 0) ++gNumeracion;  // a check starts: its lines may be numbered afresh
    if (linea >= 0) {
        ErroresEncontrados = 1;
        SoloAvisos = 0;
        const int32_t registro = RegistroDeLinea(tabla, linea);
        if (registro >= 0) gRegistrosFaltas[{tabla, linea}] = registro;
    }
    if (std::strcmp(tabla, "ASIG") == 0) {
        // The header of this table passes through here too, so the text is compared with the
        // translated header and only a different one counts as a fault.
        Traducir("SErrAsig", "EN ASIGNATURAS");
        if (std::strcmp(texto, BufMensaje.data()) != 0) ErroresEnAsig = 1;
    }
}

int32_t RegistroDeFalta(const std::string& tabla, int linea) {
    const auto it = gRegistrosFaltas.find({tabla, linea});
    // Searching with find keeps a miss from adding an empty entry to the map.
    return it == gRegistrosFaltas.end() ? -1 : it->second;
}

void GuardarRegistroDeFalta(const std::string& tabla, int linea, int32_t registro) {
    gRegistrosFaltas[{tabla, linea}] = registro;
}

void OlvidarFaltas() { gRegistrosFaltas.clear(); }

void AnotarMensaje(const char* tabla, int linea, int item, const char* clave, const char* defecto, int a, int b,
                   int c) {
    // Two buffers are needed because std::snprintf must not write over the format it is reading.
    char formato[TamBufMensaje];
    char fila[TamBufMensaje];
    Traducir(clave, defecto, formato, sizeof formato);
    std::snprintf(fila, sizeof fila, formato, a, b, c);
    AnotarError(fila, tabla, linea, item);
}

void ComprobarNomAsig() {
    if (!comprobacion::Activas()) return;
    comprobacion::Marca marca;
    TModelo& m = M();
    const int total = std::clamp(m.NumNomAsig, 0, MaxNomAsig);
    // Must come before the walk, since ComprobarLineaNomAsig takes each LINEA from FilaNomAsig.
    comprobacion::NumerarFilas(comprobacion::IdsEnOrden(TablaEntrada::NomAsg), FilaNomAsig, total,
                               [&](int i) { return m.NomAsigs[i].id == IdVacio; });
    comprobacion::Cabecera("SErrNomAsig", "EN NOMBRES DE ASIGNATURAS", "NOMASG");
    for (int i = 0; i < total; ++i) ComprobarLineaNomAsig(i);
}

void ComprobarConciertos() {
    if (!comprobacion::Activas()) return;
    comprobacion::Marca marca;
    const int total = std::clamp(M().NumConciertos, 0, MaxConciertos);
    comprobacion::Cabecera("SErrConcierto", "EN TIPOS DE CONCIERTO", "CONCIERTO");
    for (int i = 0; i < total; ++i) ComprobarLineaConcierto(i, total);
}

void ComprobarAsig() {
    if (!comprobacion::Activas()) return;
    comprobacion::Marca marca;
    TModelo& m = M();
    const int total = NumAsigEnUso();
    NumerarAsig(total);
    // Cleared before the walk so that the frame is told only about the faults of this check.
    ErroresEnAsig = 0;
    comprobacion::Cabecera("SErrAsig", "EN ASIGNATURAS", "ASIG");
    // The stored count is replaced by the extent actually in use before the lines are checked.
    m.NumAsig = total;
    for (int i = 0; i < total; ++i) ComprobarLineaAsig(i);
    Puerto<PuertoComprobaciones>::Actual().FiltroTrasComprobarAsig(ErroresEnAsig != 0);
}

int ComprobarRecursos(const char* tipo, int indice) {
    if (!comprobacion::Activas()) return 0;
    comprobacion::Marca marca;
    const ClaseRecurso* clase = BuscarClase(tipo);
    if (!clase) return 1;
    TModelo& m = M();
    const int total = std::clamp(m.numRecursos(clase->tipo), 0, 1000);
    const auto& recursos = m.recursos(clase->tipo);
    auto libre = [&](int i) { return recursos[i].id == IdVacio; };
    const auto ids = comprobacion::IdsEnOrden(clase->tabla);
    // An open table is empty when it lists no ids; otherwise the model decides, and a total of 0
    // also counts as empty. Neither case writes a header.
    if (ids ? ids->empty() : std::all_of(recursos.begin(), recursos.begin() + total,
                                         [](const TRecurso& r) { return r.id == IdVacio; }))
        return 0;
    // All records are numbered even when only one is checked, so its fault carries the same line
    // as in a full check.
    comprobacion::NumerarFilas(ids, *clase->filas, total, libre);
    comprobacion::Cabecera(clase->clave, clase->defecto, clase->tablaErrores, " ");
    ErroresEncontrados = 0;
    // An index other than -1 that lies outside the records checks nothing and returns 0.
    if (indice == -1) {
        for (int i = 0; i < total; ++i) ComprobarRecurso(*clase, i, total);
    } else if (indice >= 0 && indice < total) {
        ComprobarRecurso(*clase, indice, total);
    }
    return ErroresEncontrados ? 1 : 0;
}

void ComprobarMarcosHorarios() {
    if (!comprobacion::Activas()) return;
    const TModelo& m = M();
    comprobacion::Cabecera("SErrMarcos", "EN MARCOS HORARIOS", "");
    ErroresEncontrados = 0;
    // Equal starts are accepted. As in ComprobarBanda, the row has no line, so the flag is raised
    // by hand.
    if (m.usarBandas && HorasBanda[1][0].MinutoInicio < HorasBanda[0][0].MinutoInicio) {
        comprobacion::AnotarTexto(kTablaMarcos, -1, -1, "SErr2Marco",
                    "La primera hora del marco 1 empieza antes que la primera hora del marco 0");
        ErroresEncontrados = 1;
    }
    for (int b = 0; b < NumBandas; ++b)
        if (m.BandasEnUso[b] && (b == 0 || m.usarBandas)) ComprobarBanda(b);
}

}  // namespace medranto
