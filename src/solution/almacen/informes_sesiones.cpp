/*
 * Chooses the sessions for the lists of the current solution and supplies the writing path that
 * report tables share. RellenarInformeSesiones finds the table and hands RellenarTablaInforme a
 * writer; that function empties the table, runs the writer on the closed table and opens it again.
 * Inside the writer, SesionesDeInforme selects through EntraEnInforme, and AnadirFilaInforme turns
 * each session into named fields for FilasInforme to insert. RellenandoInforme is global and stays
 * set for the whole fill, so that row-change handlers can tell a fill from a user's move.
 */
#include "solution/almacen/informes_sesiones.h"

#include <array>
#include <cstdio>
#include <utility>

#include "app/modulo.h"
#include "editing/clase_celda.h"
#include "model/anillos.h"
#include "model/cargas.h"
#include "model/guarda.h"
#include "model/traduccion.h"

namespace medranto {

bool RellenandoInforme = false;

namespace {

// Indexed by the numeric value of Informe, so the order must follow the enum; "libres" is the key
// of Reasignadas.
constexpr std::array<const char*, NumInformes> kClaves = {
    "sincolocar", "colocadas", "fijas", "marcadas", "libres", "noprohib", "nopref", "noalter",
    "infoprof",   "profdisp",  "aulasdisp"};

// Identifiers from IdIndeterminado upwards are marks and not entries, so they are refused even
// where the capacity would admit them.
bool Real(int32_t id, int capacidad) { return id >= 0 && id < IdIndeterminado && id < capacidad; }

// The abbreviation of entry `id` of a kind, or of `alternativa` when `id` is
// not a real entry; empty when neither is.
std::string Abrev(TipoRecurso tipo, int32_t id, int32_t alternativa = IdVacio) {
    const auto& r = M().recursos(tipo);
    const int capacidad = static_cast<int>(r.size());
    if (Real(id, capacidad)) return r[static_cast<std::size_t>(id)].ABREV.str();
    if (Real(alternativa, capacidad)) return r[static_cast<std::size_t>(alternativa)].ABREV.str();
    return {};
}

std::string Numero(int16_t n) { return n == IdVacio ? std::string() : std::to_string(n); }

std::string UnaDecimal(double v) {
    std::array<char, 32> b{};
    std::snprintf(b.data(), b.size(), "%1.1f", v);
    return b.data();
}

bool EnClases(int clase, std::initializer_list<int> clases) {
    for (int c : clases)
        if (c == clase) return true;
    return false;
}

int ClaseDeSuHora(int s, char minima = 'p') {
    const TSesion& q = M().Sesiones[static_cast<std::size_t>(s)];
    // Asks about the slot where the block starts, not the session's own: at slot 14 with an offset
    // of 2 and a step of 2, the class is that of slot 10. `minima` is passed on and can change the
    // class returned, which CondicionProhibida relies on.
    return ClaseCeldaSesion(s, q.hora - q.desplazamiento * PasoMedias(), minima);
}

bool EsCondicion(int clase) { return EnClases(clase, {CondicionGrupo, CondicionProf, CondicionAula, CondicionAsig}); }

// A placed session whose place breaks a condition of its group, teacher,
// room or subject line goes with the prohibitions when an entry of a
// prohibition fails there (the search never places it so), else with the
// unwanted cells: a failed condition is never left out of both lists.
bool CondicionProhibida(int s) { return EsCondicion(ClaseDeSuHora(s, 'x')); }

bool EnProhibidas(int s) {
    const int c = ClaseDeSuHora(s);
    // The second query with 'x' is made only for a failed condition; EnNoDeseadas negates the same
    // query, so such a session goes to exactly one of the two lists.
    return EnClases(c, {ProhibidaGrupo, ProhibidaProf, ProhibidaAula, ProhibidaAsig}) ||
           (EsCondicion(c) && CondicionProhibida(s));
}

bool EnNoDeseadas(int s) {
    const int c = ClaseDeSuHora(s);
    return EnClases(c, {NoDeseadaGrupo, NoDeseadaProf, NoDeseadaAula, NoDeseadaAsig}) ||
           (EsCondicion(c) && !CondicionProhibida(s));
}

bool IncumpleAlternancia(int s) {
    const TSesion& q = M().Sesiones[static_cast<std::size_t>(s)];
    const TTrabajoAsig* t = ObtenerTrabajoAsig(q.asignatura);
    const int semana = t ? t->SesionesSemana : 0;
    // Only subjects with 2 to nDias - 2 weekly sessions are checked: with five days, those with 2
    // or 3. A subject without a work record counts as 0 and is not listed.
    return semana >= 2 && semana <= M().nDias - 2 && ComprobarAlternancia(s, q.hora, 2) <= 0;
}

// The result is an inclusive last index, so it is held below MaxSesiones.
int UltimaSesionLeida() { return std::min(M().UltimaSesion, MaxSesiones - 1); }

}  // namespace

const char* ClaveInforme(Informe i) {
    const auto k = static_cast<std::size_t>(i);
    // Ninguno lies just past the last key and gives the empty text.
    return k < kClaves.size() ? kClaves[k] : "";
}

Informe InformeDeClave(std::string_view clave) {
    for (std::size_t k = 0; k < kClaves.size(); ++k)
        if (clave == kClaves[k]) return static_cast<Informe>(k);
    return Informe::Ninguno;
}

// Holds only while the session lists come first in the enum.
bool EsListaSesiones(Informe i) { return static_cast<int>(i) < NumInformesSesiones; }

Tabla* TablaInforme(TDataMod& dm, Informe i) {
    switch (i) {
        case Informe::NoColocadas: return &dm.TablaSinColocar;
        case Informe::Colocadas: return &dm.TablaColocadas;
        case Informe::Fijas: return &dm.TablaFijas;
        case Informe::Marcadas: return &dm.TablaMarcadas;
        case Informe::Reasignadas: return &dm.TablaReasig;
        case Informe::NoProhib: return &dm.TablaNoProhib;
        case Informe::NoPrefer: return &dm.TablaNoPref;
        case Informe::NoAlter: return &dm.TablaNoAlter;
        case Informe::InfoProf: return &dm.TablaInfoProf;
        case Informe::ProfDisp: return &dm.TablaProfDisp;
        case Informe::AulasDisp: return &dm.TablaAulasDisp;
        case Informe::Ninguno: break;
    }
    return nullptr;
}

bool EntraEnInforme(Informe i, int s) {
    const TSesion& q = M().Sesiones[static_cast<std::size_t>(s)];
    const bool puesta = q.colocada();
    switch (i) {
        case Informe::NoColocadas: return !puesta;
        case Informe::Colocadas: return puesta;
        case Informe::Fijas: return puesta && q.fija();
        case Informe::Marcadas: return puesta && q.marcada();
        case Informe::Reasignadas:
            // One reassigned entry is enough, and the session need not be placed.
            return q.profReasig < IdIndeterminado || q.grupoReasig < IdIndeterminado || q.aulaReasig < IdIndeterminado;
        // `puesta` is tested first here and in the next two cases, because their checks work from
        // the session's slot, which an unplaced session does not have.
        case Informe::NoProhib: return puesta && EnProhibidas(s);
        case Informe::NoPrefer: return puesta && EnNoDeseadas(s);
        case Informe::NoAlter: return puesta && IncumpleAlternancia(s);
        default: return false;
    }
}

std::vector<int> SesionesDeInforme(Informe i) {
    const TModelo& m = M();
    const int ultima = UltimaSesionLeida();
    // Lines that have the first part of a block: their later parts are not listed.
    std::vector<bool> conPrimera(MaxAsig + 5, false);
    // A pass of its own, because a later part may have a lower index than the first part that
    // hides it.
    for (int s = 0; s <= ultima; ++s) {
        const TSesion& q = m.Sesiones[static_cast<std::size_t>(s)];
        if (q.parte == 0 && q.asignatura >= 0 && q.asignatura < static_cast<int>(conPrimera.size()))
            conPrimera[static_cast<std::size_t>(q.asignatura)] = true;
    }
    std::vector<int> r;
    for (int s = 0; s <= ultima; ++s) {
        const TSesion& q = m.Sesiones[static_cast<std::size_t>(s)];
        if (q.asignatura == IdVacio || q.asignatura < 0 || q.asignatura >= MaxAsig) continue;
        // Of a block with parts 0, 1 and 2 only part 0 can be listed. If the line has no part 0,
        // each remaining part is considered by itself.
        if (q.parte > 0 && conPrimera[static_cast<std::size_t>(q.asignatura)]) continue;
        if (EntraEnInforme(i, s)) r.push_back(s);
    }
    return r;
}

std::string DuracionInforme(const TSesion& s) {
    const int paso = PasoMedias();
    const int largo = static_cast<int8_t>(s.duracion);
    // A duration longer than one step is taken as the whole length; otherwise it is worked out
    // from the parts still to come, this one included. With step 2, a duration of 6 gives "3.0",
    // and so does part 0 of 3 with a duration of 2; part 1 gives "2.0".
    const int medias = largo > paso ? largo : (s.numPartes - s.parte) * paso;
    return medias > 0 ? UnaDecimal(medias / 2.0) : std::string();
}

std::string DiaHoraInforme(int32_t hora) {
    if (hora == SinColocar) return ".......";
    const int medias = std::max(2 * M().nHoras, 1);
    // With 6 periods a day has 12 half-slots: slot 17 is day 1, remainder 5, and (5 + 2) / 2 shows
    // as 3.5, the second half of period 3. The lower bound on `medias` avoids dividing by zero.
    return NombreDia(hora / medias) + " (" + UnaDecimal((hora % medias + 2) / 2.0) + ")";
}

void AnadirFilaInforme(FilasInforme& filas, int s, int n) {
    const TModelo& m = M();
    const TSesion& q = m.Sesiones[static_cast<std::size_t>(s)];
    const TAsignatura* a = ObtenerAsig(q.asignatura);
    FilaInforme campos = {{"NUM", Valor::Entero(n + 1)}, {"POSICION", Valor::Entero(s)}};
    // Without a valid subject name both fields are left out of the row, not written empty, so such
    // rows use a different insert statement.
    if (q.nomAsig >= 0 && q.nomAsig < MaxNomAsig) {
        const TNomAsig& na = m.NomAsigs[static_cast<std::size_t>(q.nomAsig)];
        campos.emplace_back("ASIG", TextoAnsi(na.ABREV.str()));
        campos.emplace_back("ASIGL", TextoAnsi(na.ABREV8.str()));
    }
    // Teacher and room fall back on the chosen one when the session's own is not a real entry; the
    // group and the reassigned entries have no fallback. A missing subject line gives empty texts.
    const std::pair<const char*, std::string> textos[] = {
        {"PROF", Abrev(TipoRecurso::Prof, q.prof, q.profElegido)},
        {"PROFR", Abrev(TipoRecurso::Prof, q.profReasig)},
        {"GRUP", Abrev(TipoRecurso::Grup, q.grupo)},
        {"GRUPR", Abrev(TipoRecurso::Grup, q.grupoReasig)},
        {"AULA", Abrev(TipoRecurso::Aula, q.aula, q.aulaElegida)},
        {"AULAR", Abrev(TipoRecurso::Aula, q.aulaReasig)},
        {"SESION", DuracionInforme(q)},
        {"TIPO", q.tipo ? std::string(1, q.tipo) : std::string()},
        {"CON", a ? Numero(a->NCON) : std::string()},
        {"CONFLEX", a ? Numero(a->NCONFLEX) : std::string()},
        {"NIVELCON", a ? Numero(a->NIVELCON) : std::string()},
        {"DIAHORA", DiaHoraInforme(q.hora)},
    };
    for (const auto& [campo, texto] : textos) campos.emplace_back(campo, TextoAnsi(texto));
    filas.Insertar(campos);
}

void FilasInforme::Insertar(const FilaInforme& fila) {
    // Names, marks and values grow in the same loop, so the nth mark always receives the value of
    // the nth name.
    std::string nombres, marcas;
    std::vector<Valor> valores;
    for (const auto& [campo, valor] : fila) {
        nombres += (nombres.empty() ? "\"" : ", \"") + campo + "\"";
        marcas += marcas.empty() ? "?" : ", ?";
        valores.push_back(valor);
    }
    const std::string sql = "INSERT INTO \"" + tabla_ + "\" (" + nombres + ") VALUES (" + marcas + ")";
    // The statement text is the key: the same fields in another order count as another insert and
    // are prepared separately.
    auto it = inserciones_.find(sql);
    if (it == inserciones_.end()) it = inserciones_.emplace(sql, Sentencia(bd_.conexion().db(), sql)).first;
    Sentencia& insercion = it->second;
    insercion.VincularTodos(valores);
    while (insercion.Paso()) {
    }
    // Needed before the cached statement can be bound again for the next row.
    insercion.Reiniciar();
    // The insert goes straight to the connection, so the database object has to be told here that
    // the table changed.
    bd_.MarcarCambio(tabla_);
}

int RellenarTablaInforme(TDataMod& dm, Tabla& t, const std::function<int(FilasInforme&)>& escribir) {
    // Declared before `activar`, and so destroyed after it: the controls come back while the flag
    // is still set, also when the fill ends by an exception.
    ConservarValor rellenando(RellenandoInforme, true);
    t.DesactivarControles();
    AlSalir activar([&t] { t.ActivarControles(); });
    t.Abrir();
    dm.VaciarTabla(t);
    t.FijarCamposIndice("NUM");
    t.Cerrar();
    int filas = 0;
    {
        // This scope must end before the table is reopened. `escritas` is declared second and
        // destroyed first, so its prepared statements are gone when the bulk scope closes.
        BaseDatos::AmbitoMasivo masivo(t.base());
        FilasInforme escritas(t.base(), t.NombreTabla());
        filas = escribir(escritas);
    }
    t.Abrir();
    return filas;
}

int RellenarInformeSesiones(TDataMod& dm, Informe i) {
    Tabla* t = TablaInforme(dm, i);
    // The computed reports have a table too but no session list, so they return 0 here with their
    // rows untouched.
    if (!t || !EsListaSesiones(i)) return 0;
    return RellenarTablaInforme(dm, *t, [i](FilasInforme& escritas) {
        const std::vector<int> sesiones = SesionesDeInforme(i);
        // Numbering follows the place in the list and not the session index, so NUM runs from 1
        // without holes; POSICION keeps the index.
        for (std::size_t n = 0; n < sesiones.size(); ++n) AnadirFilaInforme(escritas, sesiones[n], static_cast<int>(n));
        return static_cast<int>(sesiones.size());
    });
}

}  // namespace medranto
