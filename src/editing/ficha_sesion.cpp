/*
 * Fills the single edit record from a session or a free cell text and describes it in two forms,
 * one for the status line and one for the information panel. Each selection updates the record
 * first and then builds both descriptions from it, which Mostrar publishes together. The file also
 * finds the free text of a timetable cell and reserves entries in the table of those texts.
 */
#include "editing/ficha_sesion.h"

#include <algorithm>
#include <cstdio>

#include "editing/textos_edicion.h"
#include "model/anillos.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

// Written only by Mostrar, so it stays in step with the status line.
std::string gDescripcionPanel;

// The assigned resource when real, else the chosen one when real.
const char* AbrevAsignadaOElegida(TipoRecurso tipo, int32_t asignado, int32_t elegido) {
    if (asignado < IdIndeterminado) return AbrevRecurso(tipo, asignado);
    return elegido < IdIndeterminado ? AbrevRecurso(tipo, elegido) : "";
}

std::string Reasignado(TipoRecurso tipo, int32_t id) {
    return id < IdIndeterminado ? "(" + std::string(AbrevRecurso(tipo, id)) + ")" : std::string();
}

// Whole hours of a length in half-slots, and 0xBD for the half hour.
std::string TextoDuracion(int medias) {
    // Three half-slots give "1" followed by the half sign; a single one gives "0" and the half
    // sign.
    std::string texto = std::to_string(medias / 2);
    if (medias % 2) texto += '\xBD';
    return texto;
}

std::string Palabra(const char* clave, const char* defecto) { return Traducir(clave, defecto); }

void Mostrar(const std::string& estado, const std::string& panel) {
    gDescripcionPanel = panel;
    MostrarEstado(2, estado.c_str());
}

// The caller must have checked that s is a real session, because `asignatura` is used as an index
// for the room pattern without a further test.
void CargarSesion(TFichaSesion& f, int s) {
    const TModelo& m = M();
    const TSesion& q = m.Sesiones[s];
    f.SesionFicha = s;
    f.TextoAsig.asignar(q.nomAsig >= 0 && q.nomAsig < MaxNomAsig ? m.NomAsigs[q.nomAsig].ABREV.str() : "");
    f.TextoProf.asignar(AbrevAsignadaOElegida(TipoRecurso::Prof, q.prof, q.profElegido));
    f.TextoProfIndet.asignar(q.prof == IdIndeterminado ? "*" : "");
    f.TextoGrup.asignar(q.grupo < IdIndeterminado ? AbrevRecurso(TipoRecurso::Grup, q.grupo) : "");
    f.TextoAula.asignar(AbrevAsignadaOElegida(TipoRecurso::Aula, q.aula, q.aulaElegida));
    f.TextoAulaIndet.asignar(q.aula == IdIndeterminado ? m.Asignaturas[q.asignatura].AULA[0].str() : "");
    // The length covers all parts of the session, whichever part s is: 3 parts of one half-slot
    // each show as one and a half hours.
    f.TextoDuracion.asignar(TextoDuracion(q.numPartes * PasoMedias()).c_str());
    const char tipo[2] = {q.tipo, 0};
    f.TextoTipo.asignar(tipo);
    f.PosicionFicha = q.hora;
    f.MensajePosicion.asignar(q.colocada() ? TextoPosicion(q.hora).c_str()
                                           : Palabra("SSinColocar", "Sin colocar").c_str());
}

void DescribirFichaSesion(const TFichaSesion& f) {
    // An empty subject text marks a record without a session; returning here keeps a stale or
    // negative SesionFicha from being used as an index.
    if (f.TextoAsig.vacio()) return Mostrar("", "");
    const TSesion& q = M().Sesiones[f.SesionFicha];
    // A reassigned resource follows the assigned one in brackets without a space, as in
    // "ABC(DEF)", and adds nothing when there is none.
    const std::string grup = Reasignado(TipoRecurso::Grup, q.grupoReasig);
    const std::string prof = Reasignado(TipoRecurso::Prof, q.profReasig);
    const std::string aula = Reasignado(TipoRecurso::Aula, q.aulaReasig);
    const std::string estado = Palabra("SAsig", "Asig") + ": " + f.TextoAsig.str() + "  " + Palabra("SGrup", "Grup") +
                               ": " + f.TextoGrup.str() + grup + "  " + Palabra("SProf", "Prof") + ": " +
                               f.TextoProf.str() + prof + "  " + Palabra("SAula", "Aula") + ": " + f.TextoAula.str() +
                               aula + "  " + Palabra("SSes", "Ses") + ": " + f.TextoDuracion.str() + "  " +
                               Palabra("STipo", "Tipo") + ": " + f.TextoTipo.str() + " (" +
                               f.MensajePosicion.str() + ")";
    const std::string panel = std::string(f.TextoAsig.str()) + " " + f.TextoGrup.str() + grup + " " +
                              f.TextoProf.str() + prof + " " + f.TextoAula.str() + aula + "  " +
                              f.TextoDuracion.str() + "  " + f.TextoTipo.str() + "  \n" + f.MensajePosicion.str();
    Mostrar(estado, panel);
}

}  // namespace

// Built on the first call and returned by reference, so a change by one caller is seen by all the
// others.
TFichaSesion& FichaSesion() {
    static TFichaSesion ficha;
    return ficha;
}

double HoraDeCelda(int hora) { return (hora % MediasPorDia() + 2) / 2.0; }

// If a day had 12 half-slots, slot 17 would be day 17 / 12 + 1 = 2 and hour (5 + 2) / 2 = 3.5.
std::string TextoPosicion(int hora) {
    char texto[TamBufMensaje];
    // The literal is split after \xED because the "a" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    std::snprintf(texto, sizeof texto, "%s: %d, %s: %1.1f", Palabra("SDia", "D\xED" "a").c_str(),
                  hora / MediasPorDia() + 1, Palabra("SHora", "Hora").c_str(), HoraDeCelda(hora));
    return texto;
}

void SeleccionarSesion(int s) {
    TFichaSesion& f = FichaSesion();
    // For an index without a real session SesionFicha keeps its earlier value; the emptied subject
    // text is what tells DescribirFichaSesion to show nothing.
    if (!SesionValida(s) || !EsSesionReal(M().Sesiones[s])) {
        for (auto* t : {&f.TextoAsig, &f.TextoGrup, &f.TextoProf, &f.TextoAula, &f.TextoDuracion, &f.TextoTipo})
            t->limpiar();
        f.MensajePosicion.limpiar();
        f.PosicionFicha = -1;
    } else {
        CargarSesion(f, s);
    }
    // Reset on both paths, so the record never keeps a free text beside a newly selected session.
    f.TextoFicha = TTextoCelda{};
    DescribirFichaSesion(f);
}

void SeleccionarTextoLibre(int t) {
    TFichaSesion& f = FichaSesion();
    if (t < 0 || t >= MaxTextosCelda) {
        f.PosicionFicha = -1;
        f.MensajePosicion.limpiar();
        return Mostrar("", "");
    }
    const TTextoCelda& texto = M().TextosCelda[t];
    // The session index is dropped because the record now stands for a text, not a session.
    f.SesionFicha = -1;
    f.TextoFicha = texto;
    f.PosicionFicha = texto.hora;
    f.MensajePosicion.asignar(texto.hora >= 0 ? TextoPosicion(texto.hora).c_str() : "");
    // An entry without a slot is still copied into the record, but its description is left blank.
    if (f.PosicionFicha < 0) return Mostrar("", "");
    const char* grup = AbrevRecurso(TipoRecurso::Grup, texto.grupo);
    const char* prof = AbrevRecurso(TipoRecurso::Prof, texto.prof);
    const char* aula = AbrevRecurso(TipoRecurso::Aula, texto.aula);
    const std::string linea = texto.textos[0].str();
    const std::string estado = Palabra("SGrup", "Grup") + ": " + grup + "  " + Palabra("SProf", "Prof") + ": " +
                               prof + "  " + Palabra("SAula", "Aula") + ": " + aula + "  " +
                               Palabra("STexto", "Texto") + ": " + linea + "  (" + f.MensajePosicion.str() + ")";
    const std::string panel =
        std::string(grup) + " " + prof + " " + aula + " " + linea + " \n" + f.MensajePosicion.str();
    Mostrar(estado, panel);
}

void VaciarFichaSesion() {
    FichaSesion() = TFichaSesion{};
    Mostrar("", "");
}

const std::string& DescripcionPanelFicha() { return gDescripcionPanel; }

int TextoLibreEnCelda(int dia, int media, TipoRecurso tipo, int r) {
    if (r < 0 || r >= MaxProfes) return -1;
    const TModelo& m = M();
    // Day and half-slot count from 0, the reverse of TextoPosicion: with 12 half-slots a day, day
    // 1 and half-slot 5 give slot 17.
    const int hora = dia * MediasPorDia() + media;
    // Texts name their owner by id, so the position r in the resource table is translated before
    // the search.
    const int32_t id = M().recursos(tipo)[r].id;
    for (int t = 0; t < MaxTextosCelda; ++t) {
        const TTextoCelda& x = m.TextosCelda[t];
        const int32_t dueno = tipo == TipoRecurso::Prof ? x.prof : tipo == TipoRecurso::Grup ? x.grupo : x.aula;
        if (x.hora == hora && dueno == id) return t;
    }
    return -1;
}

// The count of texts covers the entry handed out: the save writes the
// texts below it.
int ReservarTextoLibre() {
    TModelo& m = M();
    for (int t = 0; t < MaxTextosCelda; ++t) {
        TTextoCelda& x = m.TextosCelda[t];
        bool vacio = true;
        for (const auto& l : x.textos) vacio &= l.vacio();
        // An entry is in use only with both a slot and at least one line that is not empty. One
        // that has a slot but five empty lines is handed out again.
        if (x.hora != -1 && !vacio) continue;
        x = TTextoCelda{};
        // The count only grows: entry 4 raises a count of 2 to 5, while entry 1 leaves a count of
        // 5 alone.
        m.NumTextosCelda = std::max(m.NumTextosCelda, t + 1);
        return t;
    }
    return -1;
}

}  // namespace medranto
