/*
 * Changes the session table on orders from the panel: it joins split blocks, writes typed
 * reassignments into rings and edits free cell texts. Rings and blocks are first gathered as plain
 * indices, because later steps take them out of the grids or relink them. The reassigning helpers
 * run in a fixed order, teacher, group, room, and the room step relies on the teacher already
 * written. ReponerReasignada wraps them in one undo step: snapshot, removal, new values, placing,
 * and the snapshot written back on a refusal.
 */
#include "editing/ordenes_panel.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "editing/deshacer.h"
#include "editing/ficha_sesion.h"
#include "editing/textos_edicion.h"
#include "generation/combinaciones.h"
#include "generation/medidas_solucion.h"
#include "model/anillos.h"
#include "model/colocacion.h"
#include "model/mensajes.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

bool Real(int32_t id) { return id >= 0 && id < IdIndeterminado; }

std::vector<int> Anillo(int s) {
    std::vector<int> miembros;
    RecorrerAnillo(s, [&](int x) {
        miembros.push_back(x);
        return true;
    });
    return miembros;
}

// The parts of the block of session b, in table order.
std::vector<int> Bloque(int b) {
    const TSesion& ref = M().Sesiones[b];
    std::vector<int> bloque;
    for (int m = 0; m <= UltimaSesionValida(); ++m) {
        const TSesion& q = M().Sesiones[m];
        if (q.ncon != ref.ncon || q.bloque != ref.bloque) continue;
        // Outside a connection the same block number can occur under another subject, so the
        // subject line must match as well.
        if (q.ncon == IdVacio && q.asignatura != ref.asignatura) continue;
        bloque.push_back(m);
    }
    return bloque;
}

// Each part must start PasoMedias() after the one before, on the same day. With a step of 2 and 12
// half-slots a day, 4, 6, 8 passes and 4, 8 fails; 10, 12 keeps the step but crosses into the next
// day, so it fails too. An unplaced part (negative hora) also fails.
bool Contiguo(const std::vector<int>& bloque) {
    const int paso = PasoMedias();
    int esperada = -1;
    for (int b : bloque) {
        const int hora = M().Sesiones[b].hora;
        if (hora < 0) return false;
        if (esperada >= 0 && (hora != esperada + paso || hora / MediasPorDia() != esperada / MediasPorDia()))
            return false;
        esperada = hora;
    }
    return true;
}

// The members of the ring of s that take a new reassignment: the block of
// s, or s alone for a single-period session.
std::vector<int> MiembrosDelBloque(int s, const std::vector<int>& anillo) {
    const TSesion& ref = M().Sesiones[s];
    if (ref.bloque == IdVacio) return {s};
    std::vector<int> miembros;
    for (int m : anillo)
        if (M().Sesiones[m].asignatura != IdVacio && M().Sesiones[m].bloque == ref.bloque) miembros.push_back(m);
    return miembros;
}

const char* AbrevAsig(const TSesion& q) {
    return q.nomAsig >= 0 && q.nomAsig < MaxNomAsig ? M().NomAsigs[q.nomAsig].ABREV.str() : "";
}

std::string GrupoDeMiembro(const TSesion& q) {
    if (Real(q.grupoReasig)) return AbrevRecurso(TipoRecurso::Grup, q.grupoReasig);
    return Real(q.grupo) ? AbrevRecurso(TipoRecurso::Grup, q.grupo) : "----";
}

std::string ProfDeMiembro(const TSesion& q) {
    if (Real(q.profReasig)) return AbrevRecurso(TipoRecurso::Prof, q.profReasig);
    if (q.prof == IdIndeterminado && Real(q.profElegido)) return AbrevRecurso(TipoRecurso::Prof, q.profElegido);
    return Real(q.prof) ? AbrevRecurso(TipoRecurso::Prof, q.prof) : "----";
}

bool Confirmar(const std::string& pregunta) {
    return MostrarMensaje(pregunta.c_str(), Traducir("SAdvertencia", "Advertencia").c_str(), MsgSiNo) ==
           IdSi;
}

// The shown abbreviation of a resource: the assigned one, else the chosen one.
std::string Mostrado(TipoRecurso tipo, int32_t asignado, int32_t elegido) {
    if (Real(asignado)) return AbrevRecurso(tipo, asignado);
    return Real(elegido) ? AbrevRecurso(tipo, elegido) : "";
}

int32_t Buscar(TipoRecurso tipo, const std::string& abrev) {
    return abrev.empty() ? IdVacio : BuscarRecursoPorAbrev(tipo, abrev.c_str(), -1);
}

bool ReasignarProf(int s, const std::vector<int>& anillo, const std::string& texto) {
    TSesion& S = M().Sesiones[s];
    S.profReasig = IdVacio;
    if (texto == Mostrado(TipoRecurso::Prof, S.prof, S.profElegido)) return true;
    // An empty text gets this far when s shows a teacher; t is then IdVacio, nothing is asked and
    // the block's reassignments are emptied below.
    const int32_t t = Buscar(TipoRecurso::Prof, texto);
    for (int m : anillo) {
        const TSesion& q = M().Sesiones[m];
        if (t == IdVacio || m == s || q.asignatura >= MaxAsig || q.profReasig == t) continue;
        if ((q.prof == t || q.profElegido == t) &&
            !Confirmar(FormatoTraducido("SProfReasig",
                                        "El profesor reasignado tiene %s del grupo %s en esa misma sesi\xF3n.\\n "
                                        "\xBF" "Efectuar el cambio?.",
                                        AbrevAsig(q), GrupoDeMiembro(q).c_str())))
            return false;
    }
    // Written only after every question got a yes, so a no leaves the other parts of the block as
    // they were.
    for (int m : MiembrosDelBloque(s, anillo)) M().Sesiones[m].profReasig = t;
    M().SolucionModificada = 1;
    return true;
}

bool ReasignarGrup(int s, const std::vector<int>& anillo, const std::string& texto) {
    TSesion& S = M().Sesiones[s];
    S.grupoReasig = IdVacio;
    if (texto == (Real(S.grupo) ? AbrevRecurso(TipoRecurso::Grup, S.grupo) : "")) return true;
    const int32_t g = Buscar(TipoRecurso::Grup, texto);
    for (int m : anillo) {
        const TSesion& q = M().Sesiones[m];
        if (g == IdVacio || m == s || q.grupoReasig == g || q.grupo != g) continue;
        if (!Confirmar(FormatoTraducido("SGrupReasig",
                                        "El grupo reasignado tiene %s del profesor %s en esa misma sesi\xF3n.\\n "
                                        "\xBF" "Efectuar el cambio?.",
                                        AbrevAsig(q), ProfDeMiembro(q).c_str())))
            return false;
    }
    for (int m : MiembrosDelBloque(s, anillo)) M().Sesiones[m].grupoReasig = g;
    M().SolucionModificada = 1;
    return true;
}

bool ReasignarAula(int s, const std::vector<int>& anillo, const std::string& texto) {
    TSesion& S = M().Sesiones[s];
    S.aulaReasig = IdVacio;
    if (texto.empty() || texto == Mostrado(TipoRecurso::Aula, S.aula, S.aulaElegida)) return true;
    const int32_t r = Buscar(TipoRecurso::Aula, texto);
    if (r == IdVacio) return true;
    for (int m : anillo) {
        const TSesion& q = M().Sesiones[m];
        // Members in another column of the connection do not count as a clash, even when they use
        // room r.
        if (m == s || q.aulaReasig == r || q.columnaConex != S.columnaConex || (q.aula != r && q.aulaElegida != r))
            continue;
        if (!Confirmar(FormatoTraducido("SAulaReasig",
                                        "El aula reasignada tiene %s del profesor %s grupo %s en esa misma "
                                        "sesi\xF3n.\\n \xBF" "Efectuar el cambio?.",
                                        AbrevAsig(q), ProfDeMiembro(q).c_str(), GrupoDeMiembro(q).c_str())))
            return false;
    }
    // Read after ReasignarProf has run, so a teacher typed in the same order already decides which
    // members follow.
    const int32_t e = ProfEfectivo(S);
    for (int m : anillo) {
        TSesion& q = M().Sesiones[m];
        if (q.asignatura == IdVacio || (q.nconflex != IdVacio && q.columnaConex != S.columnaConex)) continue;
        const bool bloque = S.bloque == IdVacio ? m == s : q.bloque == S.bloque;
        // The room also follows the teacher beyond the block. If s has teacher 7 and block 1, a
        // member with teacher 7 in block 2 takes r, while one with teacher 9 in block 2 does not.
        // The test on e keeps members without a teacher from matching each other.
        if ((e != IdVacio && ProfEfectivo(q) == e) || bloque) q.aulaReasig = r;
    }
    M().SolucionModificada = 1;
    return true;
}

// The fields of a ring member that a reassignment writes, and those that
// its placing writes besides the slot (chosen teacher and room, flags).
struct Reasignados {
    int m;
    int32_t prof, grup, aula;
    uint8_t banda;
    int32_t profElegido, aulaElegida;
    uint8_t flags;
};

Reasignados DeMiembro(int m) {
    const TSesion& q = M().Sesiones[m];
    return {m, q.profReasig, q.grupoReasig, q.aulaReasig, q.banda, q.profElegido, q.aulaElegida, q.flags};
}

// Every field that differs from what a member had, for the undo step.
void AnotarReasignaciones(const std::vector<Reasignados>& antes, int vista) {
    for (const Reasignados& a : antes) {
        const Reasignados d = DeMiembro(a.m);
        // The chosen teacher and room and the flags are not recorded here; the snapshot keeps them
        // only for the way back after a refusal.
        const std::pair<CampoDeshacer, std::pair<int32_t, int32_t>> campos[] = {
            {CampoDeshacer::ProfReasig, {a.prof, d.prof}},
            {CampoDeshacer::GrupoReasig, {a.grup, d.grup}},
            {CampoDeshacer::AulaReasig, {a.aula, d.aula}},
            {CampoDeshacer::Banda, {a.banda, d.banda}},
        };
        for (const auto& [campo, valores] : campos)
            if (valores.first != valores.second) AnotarReasignacion(vista, {a.m, campo, valores.first, valores.second});
    }
}

}  // namespace

bool AgregarSesion(int s) {
    if (!SesionValida(s)) return false;
    const std::vector<int> bloque = Bloque(s);
    if (!Contiguo(bloque)) {
        MostrarMensaje(Traducir("SNoAgregar", "No se puede agregar porque las sesiones no son contiguas").c_str(),
                       Traducir("SAdvertencia", "Advertencia").c_str(), MsgAviso);
        return false;
    }
    const int inicio = M().Sesiones[bloque.front()].hora;
    // Split parts are renumbered in table order: three of them get parte 0, 1, 2 and j ends at 3,
    // the count written to numPartes.
    int16_t j = 0;
    for (int b : bloque) {
        TSesion& q = M().Sesiones[b];
        if (q.separada) {
            q.separada = 0;
            q.parte = j++;
        }
    }
    // All parts leave the grids while still linked as they were placed; the links change only
    // afterwards.
    for (int b : bloque) QuitarAnillo(b);
    for (std::size_t k = 0; k < bloque.size(); ++k) {
        TSesion& q = M().Sesiones[bloque[k]];
        // Each part links to the one before and the first to the last, which closes the ring:
        // parts 10, 11, 12 link 10 to 12, 11 to 10 and 12 to 11.
        q.siguiente = k == 0 ? bloque.back() : bloque[k - 1];
        q.numPartes = j;
    }
    M().SolucionModificada = 1;
    VaciarRegistroDeshacer();  // the recorded steps name the parts as rings of their own
    PonerAnillo(bloque.front(), inicio);
    return true;
}

bool AplicarReasignacion(int s, const ReasignacionTecleada& r) {
    if (!SesionValida(s)) return false;
    const std::vector<int> anillo = Anillo(s);
    TSesion& S = M().Sesiones[s];
    if (r.banda != S.banda) {
        const int16_t bloque = S.bloque;
        // The band reaches every ring member with a subject and the same block number. If that
        // number is IdVacio, all members with IdVacio there take it, whereas a teacher or group
        // reassignment then stays on s alone.
        for (int m : anillo)
            if (M().Sesiones[m].asignatura != IdVacio && M().Sesiones[m].bloque == bloque)
                M().Sesiones[m].banda = static_cast<uint8_t>(r.banda);
    }
    return ReasignarProf(s, anillo, r.prof) && ReasignarGrup(s, anillo, r.grup) && ReasignarAula(s, anillo, r.aula);
}

int ReponerReasignada(int s, const ReasignacionTecleada& r, int dia, int media, const DestinoEdicion& destino) {
    if (!SesionValida(s) || !M().Sesiones[s].colocada()) return -1;
    EmpezarPaso();
    TomarSesionesAlEmpezar();
    std::vector<Reasignados> antes;
    // Starts as an upper bound so that the minimum finds the first placed part: members at 5, 7
    // and 9 give 5. Since s is placed, at least one member counts.
    int primera = NumMediasHoras;
    for (int m : Anillo(s)) {
        antes.push_back(DeMiembro(m));
        if (M().Sesiones[m].colocada()) primera = std::min(primera, M().Sesiones[m].hora);
    }
    // The ring leaves while its members still carry the teacher, group and room it was placed
    // under; the new ones are written after.
    QuitarAnilloContando(s);
    AplicarReasignacion(s, r);
    AnotarReasignaciones(antes, destino.vista);
    EvaluarSolucion();
    LimpiaCambios(1);
    // The ring leaves its first slot: undo puts it back there.
    AnadirCambio(BuscarUltimaDeAnillo(s), -1, primera);
    TFichaSesion& ficha = FichaSesion();
    ficha.SesionFicha = s;
    ficha.TextoFicha = TTextoCelda{};
    const int hora = InicioDeBloque(s, dia * MediasPorDia() + media);
    // The reassignments stay recorded only in a step the placing closed.
    const int respuesta = PonerSesionEditada(hora / MediasPorDia(), hora % MediasPorDia(), destino);
    if (respuesta != PuertoCambiosManual::CambiosRechazados) return respuesta;
    for (const Reasignados& g : antes) {
        TSesion& q = M().Sesiones[g.m];
        q.profReasig = g.prof;
        q.grupoReasig = g.grup;
        q.aulaReasig = g.aula;
        q.banda = g.banda;
        q.profElegido = g.profElegido;
        q.aulaElegida = g.aulaElegida;
        q.flags = g.flags;
    }
    // Comes after the fields are back, so the ring returns under its old resources; the check
    // avoids placing it a second time.
    if (!M().Sesiones[s].colocada()) PonerAnilloContando(s, primera);
    return respuesta;
}

void QuitarSesionMostrada(int s, int vista) {
    if (!SesionValida(s)) return;
    const TSesion& q = M().Sesiones[s];
    const int antes = q.colocada() ? InicioDeBloque(s, q.hora) : -1;
    EmpezarPaso();
    QuitarAnilloContando(s);
    SeleccionarSesion(s);
    AnotarMovimiento(vista, {s, -1, antes, -1});
    CerrarPaso();
}

int LargoLineaTexto(int linea) { return linea == 4 ? 24 : 25; }

void EscribirLineaTexto(TTextoCelda& t, int linea, const char* texto) {
    if (linea < 0 || linea > 4) return;
    auto& campo = t.textos[static_cast<std::size_t>(linea)];
    // Byte 25 of the fifth line is the band, not text; it is saved because asignar may write over
    // it, and put back below.
    const char banda = campo.data()[25];
    campo.asignar(texto, static_cast<std::size_t>(LargoLineaTexto(linea)));
    if (linea == 4) campo.data()[25] = banda;
}

void TeclearLineaTexto(int linea, const std::string& texto) {
    TTextoCelda* t = ObtenerTextoCelda(M().Edicion.TextoMostrado);
    if (!t || linea < 0 || linea > 4) return;
    const std::string antes = t->textos[static_cast<std::size_t>(linea)].str();
    EscribirLineaTexto(*t, linea, texto.c_str());
    // The comparison is made after clipping: a 26th character typed into a full 25-character line
    // leaves the text the same and does not mark the solution. A text with a negative hora lies in
    // no cell, so it does not count either.
    if (t->hora >= 0 && antes != t->textos[static_cast<std::size_t>(linea)].str()) M().SolucionModificada = 1;
}

void GuardarLineasTexto(const std::array<std::string, 5>& lineas) {
    TMarcasEdicion& e = M().Edicion;
    for (int i = 0; i < 5; ++i) {
        const std::string& linea = lineas[static_cast<std::size_t>(i)];
        if (linea.empty()) continue;
        // Looked up on each pass because a differing line sets TextoCopiado to -1. The comparison
        // must precede the write: if the shown and the copied text are the same entry, writing
        // first would hide the difference.
        const TTextoCelda* copiado = ObtenerTextoCelda(e.TextoCopiado);
        if (copiado && linea != copiado->textos[static_cast<std::size_t>(i)].str()) e.TextoCopiado = -1;
        TeclearLineaTexto(i, linea);
    }
}

int QuitarTextoDeCelda(int dia, int media, TipoRecurso tipo, int r) {
    const int t = TextoLibreEnCelda(dia, media, tipo, r);
    // Overwriting the entry with a default one frees it; the returned index still tells the caller
    // which entry it was.
    if (TTextoCelda* texto = ObtenerTextoCelda(t)) *texto = TTextoCelda{};
    return t;
}

}  // namespace medranto
