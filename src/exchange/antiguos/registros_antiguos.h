// The fields that the records of old files share across their versions:
// subject names, groups/teachers/rooms and subject lines, each layout
// given as runs of fields (see `TramoRegistro`) whose widths add up to its size.
#pragma once

#include "exchange/antiguos/lectura_antigua.h"
#include "model/modelo.h"

namespace medranto::antiguo {

enum class CampoNombre { Id, Nombre, Abrev, Abrev8, Pond, DeNivel, DeCurso, ColorFondo, EstiloFondo, ColorFuente, Activ, Nada };
enum class CampoRecurso { Id, N, N16, Area, Abrev, Limite1, Limite2, Limites16, Texto2, Pref, Cuad, BandaH, Email, Nada };
enum class CampoLinea {
    Id, Asig, Grup, Prof, Aula0, Aula1, Aula2, Aula3, Aula4, Activ, Edificio, Horas1, NHoras, Sesi, Nalum, Tipo,
    Ncon, NconFlex, Clase, NivelCon, SesiCon, Pref, CConcierto, Nada
};

// One field of a record into the model's record. `ancho` is the field's
// width in the file; texts are cut to the model's field, which is never
// narrower than the file's.
void Poner(TNomAsig& n, CampoNombre c, const RegistroAntiguo& r, std::size_t o, std::size_t ancho);
void Poner(TRecurso& x, TipoRecurso tipo, CampoRecurso c, const RegistroAntiguo& r, std::size_t o, std::size_t ancho);
// The kind byte of a subject line goes to `clase` (the model keeps it only
// through its effect on the connection numbers).
void Poner(TAsignatura& a, char& clase, CampoLinea c, const RegistroAntiguo& r, std::size_t o, std::size_t ancho);

// Reads one record of `tramos` through `poner`: its bytes, or nullptr when
// the file ends before it.
template <typename Campo, std::size_t N, typename F>
const uint8_t* LeerRegistro(LectorAntiguo& l, const std::array<TramoRegistro<Campo>, N>& tramos, F&& poner) {
    const uint8_t* p = l.Registro(TamanoDisposicion(tramos));
    if (p) RecorrerDisposicion(tramos, RegistroAntiguo{p}, poner);
    return p;
}

// The fields of one record of layout `tramos` put into a subject name, a
// resource of kind `tipo` or a subject line (whose kind byte goes to
// `clase`): the record's bytes, or nullptr when the file ends before it.
template <std::size_t N>
const uint8_t* LeerCampos(LectorAntiguo& l, const std::array<TramoRegistro<CampoNombre>, N>& tramos, TNomAsig& n) {
    return LeerRegistro(l, tramos, [&](CampoNombre c, const RegistroAntiguo& r, std::size_t o, std::size_t w) {
        Poner(n, c, r, o, w);
    });
}
template <std::size_t N>
const uint8_t* LeerCampos(LectorAntiguo& l, const std::array<TramoRegistro<CampoRecurso>, N>& tramos, TipoRecurso tipo,
                          TRecurso& x) {
    return LeerRegistro(l, tramos, [&](CampoRecurso c, const RegistroAntiguo& r, std::size_t o, std::size_t w) {
        Poner(x, tipo, c, r, o, w);
    });
}
template <std::size_t N>
const uint8_t* LeerCampos(LectorAntiguo& l, const std::array<TramoRegistro<CampoLinea>, N>& tramos, TAsignatura& a,
                          char& clase) {
    return LeerRegistro(l, tramos, [&](CampoLinea c, const RegistroAntiguo& r, std::size_t o, std::size_t w) {
        Poner(a, clase, c, r, o, w);
    });
}

// A resource emptied before its record is read: it keeps its grid, band 0.
void VaciarRecurso(TRecurso& x);
// A subject line read over an empty one, no kind byte yet, every slot of
// its availability open; false when the file ends before it.
template <std::size_t N>
bool LeerLineaAsig(LectorAntiguo& l, const std::array<TramoRegistro<CampoLinea>, N>& tramos, TAsignatura& a,
                   char& clase) {
    a = {};
    clase = 0;
    if (!LeerCampos(l, tramos, a, clase)) return false;
    a.CUAD.fill('.');
    return true;
}

// A teacher, group or room id of a file: 0 to 999, else IdVacio.
int32_t IdRecursoArchivo(int32_t id);
// The half-slot of a free cell text: within the week, else -1 (not shown).
int16_t HoraTextoArchivo(int32_t hora);
// Key resolution of the data just read. Its other faults (bell hours out
// of order) are reported by it and left for its next run; false only
// when it had no memory (reported).
bool ResolverClaves();
// A connection number of a file: 1 to 999, else IdVacio.
int16_t ConexionLeida(int32_t n);
// The kind byte 'F' marks a flexible connection: NCONFLEX := NCON, NCON := IdVacio.
void AplicarClase(TAsignatura& a, char clase);

}  // namespace medranto::antiguo
