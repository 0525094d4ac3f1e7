/*
 * Turns the text keys of the subject lines into record ids and rebuilds what depends on them, when
 * ClavesPendientes says something changed. The order of the steps matters: the ids come first,
 * then the work record of each line, which reads them, then the connection members, the weekly
 * counts, which need both, the matrices and last the band tables. The previous connection table is
 * copied aside before it is emptied and stays at hand until the matrices are built. The flag is
 * cleared at the very end, so a run that stops halfway is repeated by the next call.
 */
#include "model/asignaclav.h"

#include <algorithm>
#include <cstdio>
#include <array>
#include <new>
#include <string_view>
#include <unordered_map>

#include "model/codigos.h"
#include "model/puerto_estado.h"
#include "model/horas_banda.h"
#include "model/matriz_conex.h"
#include "model/memoria.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

// Starts set, so the first call of AsignaClav does a full build.
uint8_t ClavesPendientes = 1;

namespace {

TTrabajoAsig& Trabajo(int linea) { return (*M().TrabajosAsig)[linea]; }

int NumLineas() { return std::clamp(M().NumAsig, 0, MaxAsig); }

// Hourglass and status text for the length of one rebuild.
class Ocupado {
public:
    Ocupado() {
        // Traducir leaves its text in BufMensaje, which the next call shows.
        Traducir("STrabajando", " - Trabajando . . .");
        MostrarEstado(0, BufMensaje.data());
        CursorOcupado(true);
    }
    // Runs on each way out of AsignaClav, so the early returns need no cleanup of their own.
    ~Ocupado() {
        MostrarEstado(0, "");
        CursorOcupado(false);
    }
    Ocupado(const Ocupado&) = delete;
    Ocupado& operator=(const Ocupado&) = delete;
};

int NumAulasLlenas(const TAsignatura& a) {
    int n = 0;
    for (const auto& aula : a.AULA) n += aula.vacio() ? 0 : 1;
    return n;
}

// The abbreviations of the subject names and of every kind of resource,
// each to the id of the first record that bears it, read once for a
// rebuild: a line is resolved by lookups instead of walks of the tables.
// An abbreviation no record bears is looked for as before, which also
// answers a wildcard.
class Abreviaturas {
public:
    Abreviaturas() {
        TModelo& m = M();
        Indexar(nombres_, m.NomAsigs, std::min(m.NumNomAsig, MaxNomAsig));
        for (TipoRecurso t : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
            Indexar(recursos_[Posicion(t)], m.recursos(t), std::min(m.numRecursos(t), 1000));
    }
    // A line keeps the record it names while that record still bears the
    // line's text: of two records with one abbreviation (a fault the
    // checks list) neither takes the other's lines.
    int32_t Nombre(const char* abrev, int32_t actual) const {
        const TModelo& m = M();
        if (LoLleva(m.NomAsigs, std::min(m.NumNomAsig, MaxNomAsig), actual, abrev)) return actual;
        const auto it = nombres_.find(abrev);
        return it != nombres_.end() ? it->second : BuscarNomAsigPorAbrev(abrev, -1);
    }
    int32_t Recurso(TipoRecurso tipo, const char* abrev, int32_t actual) const {
        if (LoLleva(M().recursos(tipo), std::min(M().numRecursos(tipo), 1000), actual, abrev)) return actual;
        const auto& indice = recursos_[Posicion(tipo)];
        const auto it = indice.find(abrev);
        return it != indice.end() ? it->second : BuscarRecursoPorAbrev(tipo, abrev, -1);
    }

private:
    using Indice = std::unordered_map<std::string_view, int32_t>;
    static std::size_t Posicion(TipoRecurso t) { return static_cast<std::size_t>(t); }
    template <class Tabla>
    static bool LoLleva(const Tabla& tabla, int n, int32_t id, const char* abrev) {
        // Ids serve as table indexes, so the range is tested before the record is read; a negative
        // or out-of-range id fails here and the text is looked up instead.
        return id >= 0 && id < n && tabla[id].id == id && tabla[id].ABREV == abrev;
    }
    template <class Tabla>
    static void Indexar(Indice& indice, const Tabla& tabla, int n) {
        indice.reserve(static_cast<std::size_t>(std::max(n, 0)));
        // try_emplace keeps the first record of a repeated abbreviation. The keys are views, not
        // copies, so the tables' texts must stay unchanged while the index lives.
        for (int i = 0; i < n; ++i)
            if (tabla[i].ABREV.str()[0]) indice.try_emplace(tabla[i].ABREV.str(), tabla[i].id);
    }
    Indice nombres_;
    std::array<Indice, 3> recursos_;  // by TipoRecurso
};

// Refreshes the four ids of a line in place, passing each old id on so that a record still bearing
// the text is kept. Two or more rooms give IdIndeterminado, as no single room can stand for the
// line. The `usar` marks are raised here but not lowered.
void ResolverLinea(TAsignatura& a, const Abreviaturas& abrev) {
    TModelo& m = M();
    a.IdNomAsig = a.ASIG.vacio() ? IdVacio : abrev.Nombre(a.ASIG.str(), a.IdNomAsig);
    a.IdGrupo = a.GRUP.vacio() ? IdVacio : abrev.Recurso(TipoRecurso::Grup, a.GRUP.str(), a.IdGrupo);
    a.IdProf = a.PROF.vacio() ? IdVacio : abrev.Recurso(TipoRecurso::Prof, a.PROF.str(), a.IdProf);
    const int aulas = NumAulasLlenas(a);
    a.IdAula = aulas >= 2 ? IdIndeterminado : abrev.Recurso(TipoRecurso::Aula, a.AULA[0].str(), a.IdAula);
    if (aulas >= 2) m.usarAulasAlter = 1;
    if (a.IdAula == IdIndeterminado) m.usarAulaIndet = 1;
    if (a.IdProf == IdIndeterminado) m.usarProfIndet = 1;
    if (a.NCONFLEX < IdIndeterminado) m.usarConexFlex = 1;
}

// Band 0 is the fallback throughout: bands not in use, a group's band out of range, or a group id
// that is neither a record nor empty. A real group decides by its own band; the line's BANDAH
// counts just for a line without a group.
int BandaDeLinea(const TAsignatura& a) {
    const TModelo& m = M();
    if (!m.usarBandas) return 0;
    if (a.IdGrupo >= 0 && a.IdGrupo < MaxGrupos) {
        const int32_t banda = m.Grupos[a.IdGrupo].BANDAH;
        return banda >= 0 && banda < NumBandas ? banda : 0;
    }
    if (a.IdGrupo == IdVacio && (a.BANDAH == 0 || a.BANDAH == 1)) return a.BANDAH;
    return 0;
}

// Index of the first AsigProfs entry with the line's subject name and its group's NIVEL and CURSO,
// or IdVacio. It applies to lines whose teacher text begins with '*' and whose group is a real
// record.
int32_t LineaDelPlan(const TAsignatura& a) {
    const TModelo& m = M();
    if (a.PROF[0] != '*' || a.IdGrupo < 0 || a.IdGrupo >= MaxGrupos) return IdVacio;
    const TRecurso& g = m.Grupos[a.IdGrupo];
    for (int c = 0; c < m.NumAsigProf && c < MaxAsigProf; ++c) {
        const TAsigProf& p = m.AsigProfs[c];
        if (p.nomAsig == a.IdNomAsig && p.NIVEL == g.NIVEL && p.CURSO == g.CURSO) return c;
    }
    return IdVacio;
}

// Pattern elements into `destino`: at most 14, then the end mark.
template <std::size_t N>
int LeerPatron(const Texto<N>& patron, std::array<uint8_t, MaxElementosPatron>& destino) {
    // The end mark is not written here: the caller zeroes `destino` first, or elements of an
    // earlier, longer pattern would remain behind the new ones.
    int n = 0;
    for (; n < MaxElementosPatron - 1; ++n) {
        const uint8_t e = static_cast<uint8_t>(ObtenerDuracionSesion(patron.str(), n));
        if (e == 0) break;
        destino[n] = e;
    }
    return n;
}

// Counts the connected sessions and the blocks they form; a bracketed run is one block. The
// elements 2 ( 1 1 ) 3 give three blocks: the 2, the bracket and the 3, while the 1s inside add
// none. Both counters are only incremented, so they must be zero on entry.
void LeerPatronConex(const TAsignatura& a, TTrabajoAsig& t) {
    const int n = LeerPatron(a.SESICON, t.PatronConex);
    bool enGrupo = false;
    for (int k = 0; k < n; ++k) {
        const uint8_t e = t.PatronConex[k];
        if (EsLongitudPatron(e)) ++t.NumSesionesConex;
        if (e == '(' && !enGrupo) {
            enGrupo = true;
            ++t.BloquesConex;
        } else if (e == ')' && enGrupo) {
            enGrupo = false;
        } else if (!enGrupo && e >= 1 && e <= 19) {
            ++t.BloquesConex;
        }
    }
}

// Needs the ids of the line already resolved, as the band and the plan line are found through
// them. Orden is not touched here.
void LlenarTrabajo(int linea) {
    const TAsignatura& a = M().Asignaturas[linea];
    TTrabajoAsig& t = Trabajo(linea);
    t.NumSesiones = t.NumSesionesConex = t.SesionesSemana = t.BloquesConex = 0;
    t.Duraciones.fill(0);
    t.PatronConex.fill(0);
    t.ColocadaEnConex = 0;
    t.Banda = static_cast<uint8_t>(BandaDeLinea(a));
    t.LineaPlan = LineaDelPlan(a);
    t.NumSesiones = LeerPatron(a.SESI, t.Duraciones);
    LeerPatronConex(a, t);
}

void CopiarConexiones() {
    TModelo& m = M();
    for (int j = 0; j < MaxConex; ++j) {
        const TConexion& c = m.Conexiones[j];
        TConexion& copia = m.CopiaConexiones[j];
        copia = TConexion{};
        copia.ColorFondo = c.ColorFondo;
        copia.EstiloFondo = c.EstiloFondo;
        copia.ColorFuente = c.ColorFuente;
        copia.Flex = c.Flex;
        copia.NFil = c.NFil;
        copia.NCol = c.NCol;
        if (c.NFil <= 0 || c.NCol <= 0 || c.Matriz.empty()) continue;
        // One row more than NFil, and the copy gets a further cell: 3 rows by 4 columns give 16
        // cells and a vector of 17. A shorter source leaves the rest at default values.
        const std::size_t celdas = static_cast<std::size_t>(c.NFil + 1) * c.NCol;
        copia.Matriz.assign(celdas + 1, TCeldaConex{});
        std::copy_n(c.Matriz.begin(), std::min(celdas, c.Matriz.size()), copia.Matriz.begin());
    }
}

void VaciarConexiones(std::array<TConexion, MaxConex>& tabla) {
    for (TConexion& c : tabla) {
        c.NFil = c.NCol = c.Flex = 0;
        c.Miembros = {};
        c.Matriz = {};
    }
}

void AvisarDemasiadosMiembros(int n) {
    Traducir("SDemasAsigConect", "Demasiadas asignaturas conectadas (mas de 200) en conexi\xF3n %d");
    std::snprintf(BufFormato.data(), BufFormato.size(), BufMensaje.data(), n);
    MostrarMensaje(BufFormato.data(), TituloAtencion.data(), MsgError);
}

// Member counts in three passes; false (reported) when a connection reaches 200.
bool ContarMiembros() {
    const TModelo& m = M();
    NumMiembrosConex.fill(0);
    // A line with both kinds of connection counts in each. The passes differ in the lines they
    // take, not in the totals, so their order decides which connection is reported first; && stops
    // after that one message. The count fails on reaching the limit, so a connection holds one
    // member fewer than MaxMiembrosConex.
    const auto pasada = [&](auto conexionDe) {
        for (int i = 0; i < NumLineas(); ++i) {
            const int n = conexionDe(m.Asignaturas[i]);
            if (!EsConexion(n)) continue;
            if (++NumMiembrosConex[n] >= MaxMiembrosConex) {
                AvisarDemasiadosMiembros(n);
                return false;
            }
        }
        return true;
    };
    return pasada([](const TAsignatura& a) { return EsConexion(a.NCONFLEX) ? 0 : a.NCON; }) &&
           pasada([](const TAsignatura& a) { return a.NCONFLEX; }) &&
           pasada([](const TAsignatura& a) { return EsConexion(a.NCONFLEX) ? a.NCON : 0; });
}

void Anadir(int n, int linea, int32_t flex) {
    TConexion& c = M().Conexiones[n];
    const int k = NumMiembrosConex[n];
    // NumMiembrosConex serves as the insertion place; the last slot is never filled, so the list
    // keeps its closing -1.
    if (k + 1 >= static_cast<int>(c.Miembros.size())) return;
    c.Miembros[k] = linea;
    ++NumMiembrosConex[n];
    c.Flex = flex;
}

void LlenarMiembros() {
    TModelo& m = M();
    // The counts size the lists, with a slot for the end mark: 3 members get 4 entries. They are
    // then zeroed and grow back as Anadir fills the lists in line order.
    for (int n = 0; n < MaxConex; ++n)
        if (NumMiembrosConex[n] > 0) m.Conexiones[n].Miembros.assign(NumMiembrosConex[n] + 1, -1);
    NumMiembrosConex.fill(0);
    for (int i = 0; i < NumLineas(); ++i) {
        const TAsignatura& a = m.Asignaturas[i];
        if (EsConexion(a.NCON)) Anadir(a.NCON, i, 0);
        // A connection that had Flex 2 keeps it, any other gets 1. The value comes from the copy,
        // since the table itself has been emptied.
        if (EsConexion(a.NCONFLEX)) Anadir(a.NCONFLEX, i, m.CopiaConexiones[a.NCONFLEX].Flex == 2 ? 2 : 1);
    }
}

int64_t ClaveAsigGrupo(const TAsignatura& a) {
    // Name id in the upper 32 bits, group id in the lower. Without the unsigned cast a negative
    // group would extend its sign over the name.
    return (static_cast<int64_t>(a.IdNomAsig) << 32) | static_cast<uint32_t>(a.IdGrupo);
}

// Sessions in the week of one subject name for one group; the sessions that
// members of one connection share count once.
void ContarSesionesSemana() {
    const TModelo& m = M();
    std::unordered_map<int64_t, int32_t> suma;
    for (int i = 0; i < NumLineas(); ++i) suma[ClaveAsigGrupo(m.Asignaturas[i])] += Trabajo(i).NumSesiones;
    for (int i = 0; i < NumLineas(); ++i)
        if (m.Asignaturas[i].IdGrupo != IdVacio) Trabajo(i).SesionesSemana = suma[ClaveAsigGrupo(m.Asignaturas[i])];
    for (int i = 0; i < NumLineas(); ++i) {
        const TAsignatura& a = m.Asignaturas[i];
        if (!EsConexion(a.NCON)) continue;
        // For a connected line the plain sum is replaced by the largest connected count among the
        // members with its name and group, plus what each has outside. Two such lines with 3
        // sessions, 2 of them connected, give 2 + 1 + 1 = 4 instead of 6.
        int32_t mayor = 0, resto = 0;
        for (int32_t j : m.Conexiones[a.NCON].Miembros) {
            if (j < 0) break;
            const TAsignatura& b = m.Asignaturas[j];
            if (b.IdNomAsig != a.IdNomAsig || b.IdGrupo != a.IdGrupo) continue;
            mayor = std::max(mayor, Trabajo(j).NumSesionesConex);
            resto += Trabajo(j).NumSesiones - Trabajo(j).NumSesionesConex;
        }
        Trabajo(i).SesionesSemana = mayor + resto;
    }
}

// Matrices and block numbers of every connection; false after a reported
// allocation failure.
bool ConstruirMatrices() {
    for (int j = 0; j < MaxConex; ++j) {
        ConstruirMatrizConex(j);
        // A failed allocation shows here as the work records being gone; going on would use them.
        if (!M().TrabajosAsig) return false;
    }
    for (int j = 0; j < MaxConex; ++j) NumerarBloquesConex(j);
    return true;
}

bool ReservarTrabajos() {
    try {
        AsegurarTrabajoAsig();
    } catch (const std::bad_alloc&) {
        MemoriaInsuficiente("EN ASIGNACLAV 1");
        LiberarTrabajoAsig();
        return false;
    }
    return true;
}

// Previous table copied aside, members counted and listed; false after a
// reported failure (the connection table is then as before when the count
// failed).
bool RehacerMiembros() {
    try {
        CopiarConexiones();
        if (!ContarMiembros()) {
            BorrarTrabajoAsig();
            return false;
        }
        // The old table goes only once the count has passed; LlenarMiembros then reads the earlier
        // Flex from the copy.
        VaciarConexiones(M().Conexiones);
        LlenarMiembros();
    } catch (const std::bad_alloc&) {
        MemoriaInsuficiente("EN ASIGNACLAV 2");
        LiberarTrabajoAsig();
        return false;
    }
    return true;
}

}  // namespace

int AsignaClav() {
    if (!ClavesPendientes) return 1;
    Ocupado ocupado;
    TModelo& m = M();
    if (!ReservarTrabajos()) return 0;
    {
        // The block ends the life of the indexes as soon as the lines are resolved.
        const Abreviaturas abrev;
        for (int i = 0; i < NumLineas(); ++i) ResolverLinea(m.Asignaturas[i], abrev);
    }
    for (int i = 0; i < NumLineas(); ++i) LlenarTrabajo(i);
    if (!RehacerMiembros()) return 0;
    ContarSesionesSemana();
    if (!ConstruirMatrices()) return 0;
    VaciarConexiones(m.CopiaConexiones);
    const int horasErroneas = NormalizarHorasBanda();
    MarcarBandasEnUso();
    ConstruirSolapeBandas();
    // Tested after the band tables are complete, so they are built even with wrong hours; the flag
    // stays set and the next call starts over.
    if (horasErroneas) return 0;
    ClavesPendientes = 0;
    return 1;
}

}  // namespace medranto
