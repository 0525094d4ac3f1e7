/*
 * Resolves the names typed into the edit record to ids and scans the session table for a match,
 * which then becomes the record's session. LeerNombresSesion supplies the ids, Busqueda tests one
 * session against them and against the typed duration and type, and BuscarSesionPorNombres walks
 * the table with that test. The record behind FichaSesion() is the shared state: its texts are
 * read, and SesionFicha and MensajePosicion are written. SiguienteSesionIgual and
 * SaltarBloqueConexion start from a session index instead of typed names.
 */
#include "editing/busqueda_nombres.h"

#include <algorithm>
#include <cstdio>

#include "editing/ficha_sesion.h"
#include "model/anillos.h"
#include "model/codigos.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

int Error(const std::string& texto) {
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
    return 1;
}

bool EsReal(int32_t id) { return id >= 0 && id < IdIndeterminado; }

// A typed resource: IdVacio when the text is empty, false when it names nothing.
bool LeerRecurso(TipoRecurso tipo, const char* texto, int32_t& id) {
    id = IdVacio;
    if (texto[0] == 0) return true;
    id = BuscarRecursoPorAbrev(tipo, texto, -1);
    // Empty text has already returned above, so IdVacio here can only mean that the lookup failed.
    return id != IdVacio;
}

// The chosen teacher of an undetermined one is a candidate of its plan line.
bool CandidatoDelPlan(const TSesion& q) {
    // Without a usable plan line there is no candidate list to check, so the session is accepted;
    // the range test also guards the index into AsigProfs.
    if (!EsSesionReal(q) || q.lineaPlan < 0 || q.lineaPlan >= MaxAsigProf) return true;
    const auto& profs = M().AsigProfs[q.lineaPlan].profs;
    return std::find(profs.begin(), profs.end(), q.profElegido) != profs.end();
}

bool CoincideProf(const TSesion& q, int32_t prof) {
    if (prof == IdVacio) return true;
    return q.prof == IdIndeterminado ? CandidatoDelPlan(q) : q.prof == prof;
}

// An undetermined room is matched through the first room text of the subject line, compared as a
// wildcard with the typed text. EsSesionReal comes first because asignatura is used as an index.
bool CoincideAula(const TSesion& q, int32_t aula) {
    if (aula == IdVacio) return true;
    if (q.aula != IdIndeterminado) return q.aula == aula;
    return !EsSesionReal(q) ||
           CompararComodin(M().Asignaturas[q.asignatura].AULA[0].str(), FichaSesion().TextoAula.str(), false);
}

struct Busqueda {
    TNombresSesion n;
    int largo;
    bool coincide(const TSesion& q, bool admitirColocada) const {
        const TFichaSesion& f = FichaSesion();
        if (q.nomAsig != n.nomAsig || (n.grupo != IdVacio && q.grupo != n.grupo)) return false;
        if (!CoincideProf(q, n.prof) || !CoincideAula(q, n.aula)) return false;
        // The typed duration counts only for sessions that are not separada and whose parte is 0
        // or less. With a PasoMedias() of 2, a session of 3 parts matches a largo of 6.
        if (!q.separada && !f.TextoDuracion.vacio() && q.parte <= 0 && q.numPartes * PasoMedias() != largo)
            return false;
        if (!f.TextoTipo.vacio() && q.tipo != f.TextoTipo[0]) return false;
        return admitirColocada || !q.colocada();
    }
};

// The chosen room of the found session's ring members taught by the typed teacher.
void ElegirAulaTecleada(int s, const TNombresSesion& n) {
    auto& ses = M().Sesiones;
    if (ses[s].aula != IdIndeterminado || ses[s].colocada()) return;
    // An empty text or a wildcard pattern is not a concrete room, so it resets the earlier choice
    // to IdVacio.
    const int32_t aula = EsReal(n.aula) ? n.aula : IdVacio;
    RecorrerAnillo(s, [&](int x) {
        if (ses[x].prof == n.prof && ses[x].aula == IdIndeterminado) ses[x].aulaElegida = aula;
        return true;
    });
}

int SinSesion() {
    TFichaSesion& f = FichaSesion();
    f.MensajePosicion.asignar(Traducir("SSesDesc", "Sesi\xF3n desconocida").c_str());
    f.SesionFicha = -1;
    return -1;
}

}  // namespace

// Stops at the first text that fails, so the ids after it are not set and may be used only when
// the result is 0.
int LeerNombresSesion(TNombresSesion& n) {
    const TFichaSesion& f = FichaSesion();
    if (f.TextoAsig.vacio()) return Error(Traducir("SEscriAsig", "Se debe escribir un nombre de asignatura."));
    n.nomAsig = BuscarNomAsigPorAbrev(f.TextoAsig.str(), -1);
    if (n.nomAsig == IdVacio) return Error(Traducir("SAsigDesc", "Asignatura desconocida."));
    if (!LeerRecurso(TipoRecurso::Grup, f.TextoGrup.str(), n.grupo)) return Error("Grupo desconocido.");
    if (!LeerRecurso(TipoRecurso::Prof, f.TextoProf.str(), n.prof))
        return Error(Traducir("SProfDesc", "Profesor desconocido."));
    if (!LeerRecurso(TipoRecurso::Aula, f.TextoAula.str(), n.aula))
        return Error(Traducir("SAulaDesc", "Aula desconocida."));
    return 0;
}

int BuscarSesionPorNombres(int inicio) {
    Busqueda b{};
    if (LeerNombresSesion(b.n) != 0) return FichaSesion().SesionFicha = -1;
    b.largo = ObtenerDuracionSesion(FichaSesion().TextoDuracion.str(), 0);
    inicio = std::max(inicio, 0);
    const int total = UltimaSesionValida() + 1;
    const auto& ses = M().Sesiones;
    // With inicio 0 the first pass accepts unplaced sessions only and the second accepts placed
    // ones too; with a larger inicio both passes accept either. An inicio of 5 in a table of 8
    // visits 5, 6, 7, 0 to 4. An empty table skips the loop, so the modulo never divides by zero.
    for (int pasada = 0; pasada < 2; ++pasada)
        for (int i = inicio; i < inicio + total; ++i) {
            const int c = i % total;
            if (!b.coincide(ses[c], inicio > 0 || pasada == 1)) continue;
            FichaSesion().SesionFicha = c;
            ElegirAulaTecleada(c, b.n);
            return c;
        }
    SinSesion();
    MostrarMensaje(Traducir("SSesNoExiste", "Esta sesi\xF3n no existe en los datos").c_str(), TituloAtencion.data(),
                   MsgAviso);
    return -1;
}

int SiguienteSesionIgual(int a) {
    // A negative index comes back unchanged and leaves the record untouched, unlike an invalid
    // one, which clears its session.
    if (a < 0) return a;
    if (!SesionValida(a)) return SinSesion();
    const auto& ses = M().Sesiones;
    const TSesion& r = ses[a];
    const int32_t prof = r.prof == IdIndeterminado ? r.profElegido : r.prof;
    const int total = UltimaSesionValida() + 1;
    // The upper bound includes a + total, which wraps to a itself: for a = 2 and 4 sessions the
    // order is 3, 0, 1, 2.
    for (int i = a + 1; i <= a + total; ++i) {
        const int c = i % total;
        const TSesion& q = ses[c];
        if (q.nomAsig != r.nomAsig || (r.grupo != IdVacio && q.grupo != r.grupo) || q.parte != 0) continue;
        if (EsReal(prof) && q.prof == IdIndeterminado && q.profElegido != prof) continue;
        TFichaSesion& f = FichaSesion();
        f.SesionFicha = c;
        char texto[TamBufMensaje];
        // Days are shown from 1: with 12 half-slots a day, hora 26 gives day 3. The text is built
        // for unplaced sessions too but not used for them.
        std::snprintf(texto, sizeof texto, "Dia: %d, Hora: %1.1f", q.hora / MediasPorDia() + 1, HoraDeCelda(q.hora));
        f.MensajePosicion.asignar(q.colocada() ? texto : Traducir("SSinColocar", "Sin colocar").c_str());
        return c;
    }
    return SinSesion();
}

// Walks towards index 0 and returns the first index outside the block, which is -1 when the block
// reaches the start. If 9, 8 and 7 share connection and slot, s = 9 gives 6.
int SaltarBloqueConexion(int s) {
    if (s < 0) return s;
    if (!SesionValida(s)) return UltimaSesionValida();
    const TModelo& m = M();
    const auto linea = [&](int x) -> const TAsignatura* { return ObtenerAsig(m.Sesiones[x].asignatura); };
    int i = s - 1;
    const TAsignatura* propia = linea(s);
    if (!propia || propia->NCON == IdVacio) return i;
    const int hora = m.Sesiones[s].hora;
    // The i >= 0 test must stay first, since linea(i) indexes the session table.
    while (i >= 0 && linea(i) && linea(i)->NCON == propia->NCON &&
           m.Sesiones[i].hora == hora)
        --i;
    return i;
}

}  // namespace medranto
