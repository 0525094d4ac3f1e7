/*
 * Decides whether the data may go on to the preparation and lists what speaks against it.
 * HacerComprobaciones clears the error list, runs the port's input checks, rebuilds the keys,
 * works out the loads and the usable hours of each line and then, if the user agrees, looks for
 * warnings. Those warnings compare the room left in the maps with the loads, so they depend on the
 * earlier steps having filled TrabajoBusqueda and ListaPrioridad. Rows that name a record are
 * counted, and one of them is enough for the result to be 0.
 */
#include "model/avisos_generacion.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

#include "model/anillos.h"
#include "model/apila.h"
#include "model/trabajo_busqueda.h"
#include "model/asignaclav.h"
#include "model/busqueda_conex.h"
#include "model/cargas.h"
#include "model/codigos.h"
#include "model/destino_errores.h"
#include "model/errores_entrada.h"
#include "model/matriz_conex.h"
#include "model/memoria.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/numerar.h"
#include "model/puerto_estado.h"
#include "model/tabla_horas.h"
#include "model/traduccion.h"

namespace medranto {

// False means there was nothing to renumber, which RenumerarLineas takes as success.
bool PuertoValidacion::RenumerarAsig(std::vector<int32_t>& /*filas*/) { return false; }

namespace {


int NumLineas() { return std::clamp(M().NumAsig, 0, MaxAsig); }
int Horas() { return std::clamp(M().nHoras, 1, MaxHoras); }
int Dias() { return std::clamp(M().nDias, 0, MaxDias); }
bool EsReal(int32_t id) { return id >= 0 && id < IdIndeterminado; }
// Map codes are compared by character order: '.' and 'p' come before 'x' and are usable, 'x' and
// what follows it are not.
bool Usable(char c) { return c < 'x'; }
// Row number of a record (its Orden or N); a record never numbered is
// taken at its index, so its warnings still name a row and stop the run.
int NumeroFila(int numero, int indice) { return numero > 0 ? numero : indice + 1; }

std::string ConSufijo(const char* clave, const char* defecto, const std::string& sufijo) {
    return Traducir(clave, defecto) + " " + sufijo;
}

// Rows of the error list; the rows that name a record are what stops the
// preparation. The record (its index, the ID of its table row) is kept for
// the jump to its row: a row's number may no longer be its place once the
// table is sorted, and the teachers and rooms list the "*" row first.
class Informe {
public:
    int conLinea = 0;
    // `linea` is the row number less one; -1 marks a heading or a general message, which is listed
    // but not counted.
    void Fila(const char* tabla, int linea, const std::string& texto, int32_t registro = -1) {
        AnotarFilaError(tabla, linea, -1, texto.c_str());
        RecordarRegistroDeFalta(tabla, linea, registro);
        if (linea >= 0) ++conLinea;
    }
};

// Merged map of a subject line (mode 0 over a fresh all-'.' map). Lines of
// one normal connection share one map, so it is built once per connection.
class MapasLineas {
public:
    // For a line outside a normal connection the result lives in `propio_` and the next map built
    // overwrites it, so it must be used before De is called again. Connection maps stay valid, as
    // an unordered_map does not move its elements when it grows.
    const TCuadrante& De(int linea) {
        const int ncon = M().Asignaturas[linea].NCON;
        if (!EsConexion(ncon)) return Construir(linea, propio_);
        auto it = conexiones_.find(ncon);
        if (it == conexiones_.end()) it = conexiones_.emplace(ncon, Construir(linea, propio_)).first;
        return it->second;
    }

private:
    TCuadrante propio_{};
    std::unordered_map<int, TCuadrante> conexiones_;
    static const TCuadrante& Construir(int linea, TCuadrante& mapa) {
        // The merge starts from a map that is free everywhere; without the fill, codes of the line
        // built before would remain.
        mapa.fill('.');
        CombinarCuadAsig(linea, mapa, 0);
        return mapa;
    }
};

bool LineaEnUso(int i) { return M().Asignaturas[i].id != IdVacio; }

// Tests the sizes without allocating: the vectors are indexed directly by line, record or
// connection number from here on.
bool ArraysReservados() {
    return static_cast<int>(ListaPrioridad.size()) >= NumLineas() && IndiceCargaGrupo.size() >= MaxGrupos &&
           IndiceCargaProf.size() >= MaxProfes && IndiceCargaAula.size() >= MaxAulas && PesoConex.size() >= MaxConex;
}

// Rows renumbered and the lines' Orden taken from them when the table is
// open; false when the rebuild of the keys failed.
bool RenumerarLineas(PuertoValidacion& puerto) {
    std::vector<int32_t> filas;
    if (!puerto.RenumerarAsig(filas)) return true;
    if (!AsignaClav()) return false;
    // Stops at the shorter of the two lists; a line without a work record or not in use is passed
    // over.
    for (int i = 0; i < NumLineas() && i < static_cast<int>(filas.size()); ++i)
        if (TTrabajoAsig* t = ObtenerTrabajoAsig(i); t && LineaEnUso(i)) t->Orden = filas[i];
    return true;
}

// What the warnings say of each kind of resource.
struct ClaseRecurso {
    TipoRecurso tipo;
    int claseCarga;  // kind of CalcularCarga
    const char* tabla;
    std::array<int32_t, 1000> TTrabajoBusqueda::*carga;
    std::vector<float>* indice;
    const char* claveHuecos;
    const char* textoHuecos;
    const char* claveMayor;
    const char* textoMayor;
};

const ClaseRecurso kClases[] = {
    {TipoRecurso::Grup, 1, "GRUPOS", &TTrabajoBusqueda::CargaGrupo, &IndiceCargaGrupo, "SHueHorGrup",
     "N\xBA de huecos menor que n\xBA de horas de clase en grupo: ", "SNHorClaMayorGrup",
     "N\xBA de h. de clase mayor que n\xBA de h. permit. en grupo "},
    {TipoRecurso::Prof, 2, "PROFES", &TTrabajoBusqueda::CargaProf, &IndiceCargaProf, "SHueHorProf",
     "N\xBA de huecos menor que n\xBA de horas de clase en prof: ", "SNHorClaMayorProf",
     "N\xBA de h. de clase mayor que n\xBA de h. permit. en prof. "},
    {TipoRecurso::Aula, 3, "AULAS", &TTrabajoBusqueda::CargaAula, &IndiceCargaAula, "SHueHorAula",
     "N\xBA de huecos menor que n\xBA de horas de clase en aula: ", "SNHorClaMayorAula",
     "N\xBA de h. de clase mayor que n\xBA de h. permit. en aula "},
};

// Records of the kind in use, by index.
template <class Visitar>
void RecorrerRecursos(TipoRecurso tipo, Visitar&& visitar) {
    TModelo& m = M();
    const int n = std::clamp(m.numRecursos(tipo), 0, static_cast<int>(m.recursos(tipo).size()));
    for (int i = 0; i < n; ++i)
        if (RecursoEnUso(tipo, i)) visitar(i, m.recursos(tipo)[i]);
}

void CalcularCargas() {
    for (const ClaseRecurso& k : kClases)
        RecorrerRecursos(k.tipo, [&](int i, const TRecurso&) { (TrabajoBusqueda().*k.carga)[i] = CalcularCarga(k.claseCarga, i); });
}

// Puts the list in line order, entry i for line i. AvisosLinea reads HorasUtiles by line number
// and relies on this.
void PrepararLista(MapasLineas& mapas) {
    for (int i = 0; i < NumLineas(); ++i) {
        ListaPrioridad[i].IndiceAsig = i;
        if (LineaEnUso(i)) ListaPrioridad[i].HorasUtiles = ContarHorasUtiles(mapas.De(i), nullptr);
    }
}

// ---- Warnings ----------------------------------------------------------

void AvisosHuecos(Informe& informe) {
    for (const ClaseRecurso& k : kClases)
        RecorrerRecursos(k.tipo, [&](int i, const TRecurso& r) {
            const int utiles = ContarHorasUtiles(r.CUAD, &r.PREF);
            const int carga = (TrabajoBusqueda().*k.carga)[i];
            // The ratio tells how full the resource is: a load of 20 over 25 usable gives 0.8.
            // With nothing usable the division is skipped and the old ratio stays.
            if (utiles > 0) (*k.indice)[i] = static_cast<float>(carga) / static_cast<float>(utiles);
            // A resource in use without usable hours gets a row even when its load is 0.
            if (utiles <= 0 || utiles < carga)
                informe.Fila(k.tabla, NumeroFila(r.N, i) - 1, ConSufijo(k.claveHuecos, k.textoHuecos, r.ABREV.str()), i);
        });
}

// A teacher with classes and a daily maximum of 0 hours (or none written)
// can take no session at all: the search refuses every position of theirs.
void AvisosMaximoDiario(Informe& informe) {
    RecorrerRecursos(TipoRecurso::Prof, [&](int i, const TRecurso& r) {
        if (r.MAXHDIA > 0 || TrabajoBusqueda().CargaProf[i] <= 0) return;
        // The literal is broken after \xED because the following "a" is a hexadecimal digit and
        // would be read as part of the escape.
        informe.Fila("PROFES", NumeroFila(r.N, i) - 1,
                     ConSufijo("SMaxHorasDiaCero",
                               "M\xE1" "ximo de horas de clase al d\xED" "a nulo: no se puede colocar ninguna sesi\xF3n del "
                               "prof.",
                               r.ABREV.str()),
                     i);
    });
}

int DiasLibres(const TCuadrante& mapa) {
    int libres = 0;
    for (int d = 0; d < Dias(); ++d) {
        const auto inicio = mapa.begin() + d * MediasPorDia();
        // One usable half hour is enough for a day to count. The caller compares the result with
        // the connection blocks of the line.
        libres += std::any_of(inicio, inicio + MediasPorDia(), Usable) ? 1 : 0;
    }
    return libres;
}

bool CabeSesion(const TCuadrante& mapa, int largo) {
    for (int d = 0; d < Dias(); ++d) {
        // The run starts again each day, so a session is never taken to cross midnight. For a
        // length of 3 a day of "..x..." counts 1, 2, 0, 1, 2, 3 and fits.
        int seguidas = 0;
        for (int h = 0; h < MediasPorDia(); ++h) {
            seguidas = Usable(mapa[d * MediasPorDia() + h]) ? seguidas + 1 : 0;
            if (seguidas >= largo) return true;
        }
    }
    return false;
}

int SesionMasLarga(int linea) {
    const auto& dur = (*M().TrabajosAsig)[linea].Duraciones;
    // Only as many pattern elements are looked at as there are days, at least one and at most the
    // whole array; the result is at least 1.
    const int n = std::clamp(Dias(), 1, MaxElementosPatron);
    return std::max<int>(1, *std::max_element(dur.begin(), dur.begin() + n));
}

// Position of the line among the members of its flexible connection's level
// (member-list order): from MaxMiembrosNivel on, the level had no room for it.
int PuestoEnNivel(int linea) {
    // Counts the members of the same NIVELCON listed before the line, so the first of a level gets
    // 0. NCONFLEX must be a valid connection, which the caller tests first.
    const TAsignatura& a = M().Asignaturas[linea];
    int puesto = 0;
    for (int32_t otro : M().Conexiones[a.NCONFLEX].Miembros) {
        if (otro < 0 || otro == linea) break;
        if (otro < MaxAsig && M().Asignaturas[otro].NIVELCON == a.NIVELCON) ++puesto;
    }
    return puesto;
}

// A line whose connection does not hold all its connected sessions keeps
// them as its own; the user is told why.
void AvisoFueraDeConexion(Informe& informe, int linea, int orden) {
    const TAsignatura& a = M().Asignaturas[linea];
    const int total = SesionesPatronConex(linea);
    // Nothing to tell when the line has no connected sessions or the matrix holds them all.
    // Otherwise one row is added: the full level is the more exact cause and returns before the
    // general text.
    if (total == 0 || SesionesEnConexion(linea) >= total) return;
    if (EsConexion(a.NCONFLEX) && PuestoEnNivel(linea) >= MaxMiembrosNivel) {
        informe.Fila("ASIG", orden - 1,
                     FormatoTraducido("SDemasAsigNivel",
                             "M\xE1s de 20 asignaturas en el nivel %d de la conexi\xF3n flexible %d. L\xEDnea n\xBA %d",
                             static_cast<int>(a.NIVELCON), static_cast<int>(a.NCONFLEX), orden),
                     linea);
        return;
    }
    const int c = EsConexion(a.NCONFLEX) ? a.NCONFLEX : a.NCON;
    informe.Fila("ASIG", orden - 1,
                 FormatoTraducido("SAsigFueraConex",
                         "La asig. n\xBA %d no cabe en la conexi\xF3n %d; sus sesiones se pondr\xE1n fuera de ella",
                         orden, c),
                 linea);
}

void AvisoMismaAula(Informe& informe, int linea, int orden) {
    const TAsignatura& a = M().Asignaturas[linea];
    if (!EsConexion(a.NCON) || !EsReal(a.IdAula) || !EsReal(a.IdProf)) return;
    for (int32_t j : M().Conexiones[a.NCON].Miembros) {
        // The member list runs in line order, so stopping at the line itself compares it with
        // earlier members alone. A clashing pair is therefore reported once, at its later line.
        if (j < 0 || j >= linea) break;
        const TAsignatura& b = M().Asignaturas[j];
        if (b.NCON != a.NCON || !EsReal(b.IdAula) || !EsReal(b.IdProf)) continue;
        if (b.IdAula == a.IdAula && b.IdProf != a.IdProf)
            informe.Fila("ASIG", orden - 1,
                         FormatoTraducido("SAsigMismaAulaDistProf",
                                 "Revise la conexi\xF3n n\xBA %d. Asigs.en conexi\xF3n tienen igual aula y distinto "
                                 "profesor. L\xEDnea n\xBA %d.",
                                 static_cast<int>(a.NCON), orden),
                         linea);
    }
}

void AvisosLinea(Informe& informe, MapasLineas& mapas, int i) {
    const TAsignatura& a = M().Asignaturas[i];
    const TTrabajoAsig& t = (*M().TrabajosAsig)[i];
    const TCuadrante& mapa = mapas.De(i);
    const int orden = NumeroFila(t.Orden, i), utiles = ListaPrioridad[i].HorasUtiles;
    const std::string numero = std::to_string(orden);
    // A line without a single usable hour is reported even if NHORAS asks for none.
    if (utiles < 1 || utiles < LeerMediasHoras(a.NHORAS.str()))
        informe.Fila("ASIG", orden - 1,
                     ConSufijo("SNumHueInsuf", "N\xBA de huecos insuficiente para asig. n\xBA ", numero), i);
    // Compares days with connection blocks, one day for each; types 'B' and 'G' are exempt.
    if (a.TIPO != 'B' && a.TIPO != 'G' && DiasLibres(mapa) < t.BloquesConex)
        informe.Fila("ASIG", orden - 1,
                     ConSufijo("SNumDiasInsuf", "N\xBA de dias libres insuf. para las sesiones de asig n\xBA ",
                               numero),
                     i);
    const int larga = SesionMasLarga(i);
    // Lengths are in half hours, so 3 is shown as 1.5. A length of 1 needs no search, as the test
    // of usable hours above already covers it.
    if (larga > 1 && !CabeSesion(mapa, larga)) {
        char horas[16];
        std::snprintf(horas, sizeof horas, "%1.1f", larga / 2.0);
        informe.Fila("ASIG", orden - 1,
                     FormatoTraducido("SNoCabeSes", "No cabe la sesi\xF3n de %s horas de la asig. n\xBA %d", horas, orden),
                     i);
    }
    AvisoMismaAula(informe, i, orden);
    AvisoFueraDeConexion(informe, i, orden);
}

// Periods (day-major) whose first half is usable for at least one line.
int MediasPermitidas(const TTablaHoras& tabla) {
    int permitidas = 0;
    // A period adds 2 because the loads it is compared with count half hours.
    for (int e = 0; e < Dias() * Horas(); ++e) permitidas += tabla[e][UtilPrimera] > 0 ? 2 : 0;
    return permitidas;
}

// The periods the group itself leaves free (its map and its macro) where
// fewer than three of its lines may go.
void AvisosPeriodosGrupo(Informe& informe, int indice, const TRecurso& g, const TTablaHoras& tabla) {
    const TCuadrante mapa = MapaConCodigo(g.CUAD, g.PREF);
    for (int d = 0; d < Dias(); ++d)
        for (int p = 0; p < Horas(); ++p) {
            // The table has one entry per period and the map one code per half hour, so the same
            // period is d * Horas() + p in one and the day's half hour 2 * p in the other.
            const auto& e = tabla[d * Horas() + p];
            // At least one line must be shut out of the period. A group with just one or two
            // lines, all of them admitted, would otherwise get a row for each of its free periods.
            if (!Usable(mapa[d * MediasPorDia() + 2 * p]) || e[UtilPrimera] >= 3 || e[InutilPrimera] < 1) continue;
            const std::string dia = NombreDia(d);
            informe.Fila("GRUPOS", NumeroFila(g.N, indice) - 1,
                         FormatoTraducido("SNAsigPermit",
                                 "N\xBA de asig. permitidas ['.' o 'p'] en grupo %s, dia %s a hora: %2.1f es %d",
                                 g.ABREV.str(), dia.c_str(), static_cast<double>(p + 1), e[UtilPrimera]),
                         indice);
        }
}

bool TablaConLineas(const TTablaHoras& tabla) {
    return std::any_of(tabla.begin(), tabla.end(),
                       [](const auto& e) { return std::any_of(e.begin(), e.end(), [](int32_t v) { return v > 0; }); });
}

void AvisosPeriodos(Informe& informe, const ClaseRecurso& k, TTablaHoras& tabla) {
    RecorrerRecursos(k.tipo, [&](int i, const TRecurso& r) {
        const char* abrev = r.ABREV.str();
        const bool grupo = k.tipo == TipoRecurso::Grup;
        // The filter names the record in the place of its own kind and leaves "*" in the others,
        // so the table covers the lines of that one record.
        CalcularTablaHoras("*", grupo ? abrev : "*", k.tipo == TipoRecurso::Prof ? abrev : "*",
                           k.tipo == TipoRecurso::Aula ? abrev : "*", 0, tabla);
        // A group is examined even when its table is empty; a teacher or room without lines is
        // left at this point.
        if (grupo) AvisosPeriodosGrupo(informe, i, r, tabla);
        else if (!TablaConLineas(tabla)) return;
        if (MediasPermitidas(tabla) < (TrabajoBusqueda().*k.carga)[i])
            informe.Fila(k.tabla, NumeroFila(r.N, i) - 1, ConSufijo(k.claveMayor, k.textoMayor, abrev), i);
    });
}

// The per-period warnings; false after a reported allocation failure.
bool AvisosTablas(Informe& informe) {
    static const char* const kLugares[] = {"EN PRUEBAS 1", "EN PRUEBAS 2", "EN PRUEBAS 3"};
    std::array<std::unique_ptr<TTablaHoras>, 3> tablas;
    // All three tables are obtained before the first is used, so a failed allocation ends the step
    // before it adds any row.
    for (int k = 0; k < 3; ++k) {
        try {
            tablas[k] = std::make_unique<TTablaHoras>();
        } catch (const std::bad_alloc&) {
            MemoriaInsuficiente(kLugares[k]);
            return false;
        }
    }
    // These warnings judge a period by its first half and count it as two, so they are passed
    // over, as a success, when half hours are in use.
    if (M().usarMediasHoras) return true;
    for (int k = 0; k < 3; ++k) AvisosPeriodos(informe, kClases[k], *tablas[k]);
    return true;
}

// Rows that name a record, or -1 when the preparation could not go on.
int Advertencias(PuertoValidacion& puerto, MapasLineas& mapas) {
    MostrarEstado(0, Traducir("STrabajando", " - Trabajando . . .").c_str());
    CursorOcupado(true);
    Informe informe;
    informe.Fila("", -1, Traducir("SADVERTENCIAS", "ADVERTENCIAS"));
    AvisosHuecos(informe);
    AvisosMaximoDiario(informe);
    // Comes before the line warnings because they name rows by Orden. The work records are tested
    // again, since a rebuild may have released them and AvisosLinea reads them directly.
    if (!RenumerarLineas(puerto) || !M().TrabajosAsig) return -1;
    for (int i = 0; i < NumLineas(); ++i)
        if (LineaEnUso(i)) AvisosLinea(informe, mapas, i);
    if (!AvisosTablas(informe)) return -1;
    return informe.conLinea;
}

bool Preguntar() {
    Traducir("SHacerComprob", " \xBF HACER COMPROBACIONES ? ");
    return MostrarMensaje(BufMensaje.data(), TituloAdvertencia.data(), MsgSiNo) == IdSi;
}

}  // namespace


// Returns 1 only when the input checks found no fault and no warning names a record. The 0 also
// covers an empty table, unprepared arrays, a failed rebuild or warnings that could not be
// completed.
int HacerComprobaciones() {
    PuertoValidacion& puerto = Puerto<PuertoValidacion>::Actual();
    TModelo& m = M();
    puerto.LimpiarErrores();
    SoloAvisos = 0;
    if (m.NumNomAsig < 1) {
        puerto.MarcarErrores(false);
        return 0;
    }
    Informe informe;
    informe.Fila("", -1, Traducir("SErrores", "ERRORES:"));
    if (NumLineas() == 0) {
        informe.Fila("", -1, Traducir("SNoHayAsig", "No hay asignaturas para colocar."));
        return 0;
    }
    if (!ArraysReservados() || !RenumerarLineas(puerto)) return 0;
    const bool fallos = puerto.ComprobarEntrada();
    // Set by hand so that AsignaClav rebuilds even when no change was recorded.
    ClavesPendientes = 1;
    if (!AsignaClav()) return 0;
    ClavesPendientes = 0;
    CalcularCargas();
    // Set once more after the loads, so the next AsignaClav, such as the one in RenumerarLineas,
    // does a full rebuild.
    ClavesPendientes = 1;
    // Made after the keys are resolved, because it keeps the map of each connection; the list and
    // the warnings share it.
    MapasLineas mapas;
    PrepararLista(mapas);
    for (int n = 1; n < MaxConex; ++n) PesoConex[n] = ContarMiembrosConex(n);
    int avisos = 0;
    if (m.PreguntarComprobaciones && Preguntar()) {
        avisos = Advertencias(puerto, mapas);
        if (avisos < 0) return 0;
    }
    const bool hay = fallos || avisos > 0;
    puerto.MarcarErrores(hay);
    // Tells a stop caused by warnings alone from one with real faults; both return 0.
    SoloAvisos = !fallos && avisos > 0;
    return hay ? 0 : 1;
}

}  // namespace medranto
