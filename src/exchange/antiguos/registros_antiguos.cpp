/*
 * Turns the raw fields of old records into model values. The three Poner overloads, for subject
 * names, resources and subject lines, each store one field, given its kind, its offset and its
 * width, so one switch serves every version's layout. Numbers that refer to something else are
 * checked against their range on the way and replaced by an empty value when they fall outside.
 * The remaining functions prepare an entry before it is read or settle what can only be decided
 * after the whole record.
 */
#include "exchange/antiguos/registros_antiguos.h"

#include <algorithm>
#include <cstdio>

#include "model/asignaclav.h"
#include "model/matriz_conex.h"

namespace medranto::antiguo {

namespace {

// The part of a field that lies at `desde` within a field of `ancho` bytes.
template <std::size_t N>
void Parte(Texto<N>& destino, const RegistroAntiguo& r, std::size_t o, std::size_t ancho, std::size_t desde,
           std::size_t largo) {
    // A part that starts beyond a short field is emptied, and one that runs over its end is cut,
    // so no byte of the next field is read.
    if (desde >= ancho) return destino.limpiar();
    r.Texto(destino, o + desde, std::min(largo, ancho - desde));
}

// A group's text area holds TURNO, NIVEL, CURSO, GRUPO and TUTOR in a row.
void AreaGrupo(TRecurso& x, const RegistroAntiguo& r, std::size_t o, std::size_t ancho) {
    Parte(x.TURNO, r, o, ancho, 0, 2);
    Parte(x.NIVEL, r, o, ancho, 2, 6);
    Parte(x.CURSO, r, o, ancho, 8, 4);
    Parte(x.GRUPO, r, o, ancho, 12, 2);
    // The full width as length means "the rest": of a 40-byte area TUTOR gets 40 - 14 = 26 bytes,
    // of an 81-byte one 67.
    Parte(x.TUTOR, r, o, ancho, 14, ancho);
}

// The same run of the file means department for a teacher, description for a group and building
// for a room.
Texto<81>& SegundoTexto(TRecurso& x, TipoRecurso tipo) {
    return tipo == TipoRecurso::Prof ? x.DEPART : tipo == TipoRecurso::Grup ? x.DESCRIP : x.EDIFICIO;
}

void Pref(TCodigoPref& pref, const RegistroAntiguo& r, std::size_t o, std::size_t ancho) {
    // Filling with zeros and copying at most size - 1 bytes keeps the last one at zero, whatever
    // the file holds.
    pref.fill(0);
    r.Bytes(pref, o, std::min(ancho, pref.size() - 1));
}

}  // namespace

void VaciarRecurso(TRecurso& x) {
    // Set aside because the reset below would wipe it; the entry keeps its grid from one load to
    // the next.
    const TRejilla rejilla = x.rejilla;
    x = {};
    x.rejilla = rejilla;
    x.BANDAH = 0;
}

int32_t IdRecursoArchivo(int32_t id) { return id >= 0 && id < MaxProfes ? id : IdVacio; }

// The limit is taken from the model at the moment of the call, so the timetable's dimensions must
// be set before. Anything outside becomes -1.
int16_t HoraTextoArchivo(int32_t hora) {
    return hora >= 0 && hora < M().mediasSemana() ? static_cast<int16_t>(hora) : int16_t{-1};
}

// A result other than 1 from AsignaClav still counts as success if TrabajosAsig is there.
bool ResolverClaves() {
    ClavesPendientes = 1;
    return AsignaClav() == 1 || M().TrabajosAsig != nullptr;
}

int16_t ConexionLeida(int32_t n) { return EsConexion(n) ? static_cast<int16_t>(n) : static_cast<int16_t>(IdVacio); }

// With class 'F' the number read as NCON is really a flexible connection: NCON 12 becomes NCONFLEX
// 12 and NCON is emptied. It overwrites NCONFLEX, so it must run after both numbers and the class
// have been read.
void AplicarClase(TAsignatura& a, char clase) {
    if (clase != 'F') return;
    a.NCONFLEX = a.NCON;
    a.NCON = IdVacio;
}

// The width matters only for texts. The numeric cases read a fixed size, four bytes for I32 and
// one for U8, so a layout must give them exactly that.
void Poner(TNomAsig& n, CampoNombre c, const RegistroAntiguo& r, std::size_t o, std::size_t ancho) {
    switch (c) {
        case CampoNombre::Id: n.id = r.I32(o); break;
        case CampoNombre::Nombre: r.Texto(n.NOMBRE, o, ancho); break;
        case CampoNombre::Abrev: r.Texto(n.ABREV, o, ancho); break;
        case CampoNombre::Abrev8: r.Texto(n.ABREV8, o, ancho); break;
        case CampoNombre::Pond: n.POND = r.U8(o); break;
        case CampoNombre::DeNivel: r.Texto(n.DENIVEL, o, ancho); break;
        case CampoNombre::DeCurso: r.Texto(n.DECURSO, o, ancho); break;
        case CampoNombre::ColorFondo: n.COLORFONDO = r.I32(o); break;
        case CampoNombre::EstiloFondo: n.ESTILOFOND = r.I32(o); break;
        case CampoNombre::ColorFuente: n.COLORFUENT = r.I32(o); break;
        case CampoNombre::Activ: n.ACTIV = r.I32(o); break;
        case CampoNombre::Nada: break;
    }
}

void Poner(TRecurso& x, TipoRecurso tipo, CampoRecurso c, const RegistroAntiguo& r, std::size_t o, std::size_t ancho) {
    switch (c) {
        case CampoRecurso::Id: x.id = r.I32(o); break;
        case CampoRecurso::N: x.N = r.I32(o); break;
        case CampoRecurso::N16: x.N = r.I16(o); break;
        case CampoRecurso::Area:
            if (tipo == TipoRecurso::Grup) AreaGrupo(x, r, o, ancho);
            else r.Texto(x.NOMBRE, o, ancho);
            break;
        case CampoRecurso::Abrev: r.Texto(x.ABREV, o, ancho); break;
        case CampoRecurso::Limite1: x.MAXHDIA = r.I32(o); break;
        case CampoRecurso::Limite2: x.MINHDIA = r.I32(o); break;
        // Two limits in one 16-bit number, the maximum in the low byte: 518 gives 518 % 256 = 6
        // and 518 / 256 = 2. The unsigned type keeps a high byte of 128 or more from turning both
        // negative.
        case CampoRecurso::Limites16: {
            const auto v = static_cast<uint16_t>(r.I16(o));
            x.MAXHDIA = v % 256;
            x.MINHDIA = v / 256;
            break;
        }
        case CampoRecurso::Texto2: r.Texto(SegundoTexto(x, tipo), o, ancho); break;
        case CampoRecurso::Pref: Pref(x.PREF, r, o, ancho); break;
        case CampoRecurso::Cuad: r.Bytes(x.CUAD, o, ancho); break;
        case CampoRecurso::BandaH: {
            const int32_t b = r.I32(o);
            // An unknown band falls back to 0, so BANDAH stays below NumBandas.
            x.BANDAH = b >= 0 && b < NumBandas ? b : 0;
            break;
        }
        case CampoRecurso::Email: r.Texto(x.EMAIL, o, ancho); break;
        case CampoRecurso::Nada: break;
    }
}

// The class goes to `clase` and not into the line, for AplicarClase to use once the record is
// complete.
void Poner(TAsignatura& a, char& clase, CampoLinea c, const RegistroAntiguo& r, std::size_t o, std::size_t ancho) {
    switch (c) {
        case CampoLinea::Id: a.id = r.I32(o); break;
        case CampoLinea::Asig: r.Texto(a.ASIG, o, ancho); break;
        case CampoLinea::Grup: r.Texto(a.GRUP, o, ancho); break;
        case CampoLinea::Prof: r.Texto(a.PROF, o, ancho); break;
        case CampoLinea::Aula0:
        case CampoLinea::Aula1:
        case CampoLinea::Aula2:
        case CampoLinea::Aula3:
        case CampoLinea::Aula4:
            // The index is the distance from Aula0, so the five room fields must stay consecutive
            // in CampoLinea: Aula3 fills AULA[3].
            r.Texto(a.AULA[static_cast<std::size_t>(c) - static_cast<std::size_t>(CampoLinea::Aula0)], o, ancho);
            break;
        case CampoLinea::Activ: r.Texto(a.ACTIV, o, ancho); break;
        case CampoLinea::Edificio: a.EDIFICIO = static_cast<char>(r.U8(o)); break;
        case CampoLinea::Horas1: {
            // Holds the longest case, "255" and its closing zero; the hours arrive as one byte but
            // are kept as text.
            char texto[4];
            std::snprintf(texto, sizeof texto, "%u", static_cast<unsigned>(r.U8(o)));
            a.NHORAS.asignar(texto);
            break;
        }
        case CampoLinea::NHoras: r.Texto(a.NHORAS, o, ancho); break;
        case CampoLinea::Sesi: r.Texto(a.SESI, o, ancho); break;
        case CampoLinea::Nalum: a.NALUM = r.I16(o); break;
        case CampoLinea::Tipo: a.TIPO = static_cast<char>(r.U8(o)); break;
        case CampoLinea::Ncon: a.NCON = ConexionLeida(r.I16(o)); break;
        case CampoLinea::NconFlex: a.NCONFLEX = ConexionLeida(r.I16(o)); break;
        case CampoLinea::Clase: clase = static_cast<char>(r.U8(o)); break;
        case CampoLinea::NivelCon: {
            const int16_t n = r.I16(o);
            // A level that cannot be a place within a connection is emptied.
            a.NIVELCON = n >= 0 && n < MaxMiembrosConex ? n : static_cast<int16_t>(IdVacio);
            break;
        }
        case CampoLinea::SesiCon: r.Texto(a.SESICON, o, ancho); break;
        case CampoLinea::Pref: Pref(a.PREF, r, o, ancho); break;
        case CampoLinea::CConcierto: r.Texto(a.CCONCIERTO, o, ancho); break;
        case CampoLinea::Nada: break;
    }
}

}  // namespace medranto::antiguo
