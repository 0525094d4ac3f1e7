/*
 * Moves everything stored by slot to a week with other numbers of days and hours, and derives room
 * ids and required options from the subject lines. Slots are decoded with the model's current
 * dimensions, which Redimensiona leaves unchanged, so it must run before the new ones are stored.
 * Sessions that would not fit can be counted and then removed beforehand with the same arguments;
 * one still placed outside ends with hour -1.
 */
#include "model/estructura_horario.h"

#include <algorithm>

#include "model/colocacion.h"
#include "model/modelo.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

constexpr std::array<TipoRecurso, 3> kTipos{TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula};

int LineasEnUso() { return std::clamp(M().NumAsig, 0, MaxAsig); }
int RecursosEnUso(TipoRecurso t) { return std::clamp(M().numRecursos(t), 0, MaxProfes); }

bool ConCondiciones(const TCodigoPref& pref) { return pref[0] != 0; }

int SalasDe(const TAsignatura& a) {
    return static_cast<int>(std::count_if(a.AULA.begin(), a.AULA.end(), [](const auto& t) { return !t.vacio(); }));
}

// Day and half-slot of a slot in a day of `medias` half-slots.
struct Posicion {
    int dia, media;
};
Posicion PosicionDe(int hora, int medias) { return {hora / medias, hora % medias}; }

bool Fuera(Posicion p, int dias, int horas) { return p.dia >= dias || p.media >= 2 * horas; }

// The new slot of a slot of the current structure, -1 beyond the new one.
int NuevaHora(int hora, int dias, int horas) {
    const Posicion p = PosicionDe(hora, M().mediasDia());
    return Fuera(p, dias, horas) ? -1 : p.dia * 2 * horas + p.media;
}

// Copies `datos` (one value per half-slot of the current structure) into the
// new structure, `vacio` where the old one had nothing.
template <typename T>
void Relayar(T* datos, int dias, int horas, T vacio) {
    const TModelo& m = M();
    std::array<T, NumMediasHoras> copia;
    // Old and new layouts share the same array, so reading from a copy keeps a longer day from
    // overwriting cells not yet moved.
    std::copy_n(datos, NumMediasHoras, copia.begin());
    for (int d = 0; d < dias; ++d)
        for (int h = 0; h < 2 * horas; ++h)
            datos[d * 2 * horas + h] = d < m.nDias && h < m.mediasDia() ? copia[d * m.mediasDia() + h] : vacio;
}

bool FueraDeEstructura(const TSesion& s, int dias, int horas) {
    return s.asignatura != IdVacio && s.colocada() && Fuera(PosicionDe(s.hora, M().mediasDia()), dias, horas);
}

// An inclusive index, so loops run with <= and -1 makes them do nothing.
int UltimaSesionAcotada() { return std::clamp(M().UltimaSesion, -1, MaxSesiones - 1); }

}  // namespace

// False when a zero is followed by a value of 1 or more: {3, 2, 0, 0, 0, 0} passes and {3, 0, 1,
// 0, 0, 0} does not. All zeros pass.
bool CortesAcumulados(const std::array<int32_t, 6>& cortes) {
    for (std::size_t i = 0; i + 1 < cortes.size(); ++i)
        if (cortes[i] == 0 && std::any_of(cortes.begin() + static_cast<long>(i) + 1, cortes.end(), [](int32_t c) { return c >= 1; }))
            return false;
    return true;
}

OpcionesExigidas ReasignarAulasYOpciones() {
    TModelo& m = M();
    OpcionesExigidas o;
    for (int i = 0; i < LineasEnUso(); ++i) {
        TAsignatura& a = m.Asignaturas[i];
        if (a.id == IdVacio) continue;
        const int salas = SalasDe(a);
        // Must precede the aulaIndet test below: two or more rooms make the line undetermined, so
        // alternative rooms raise both options.
        a.IdAula = salas >= 2 ? IdIndeterminado : BuscarRecursoPorAbrev(TipoRecurso::Aula, a.AULA[0].str(), -1);
        o.aulasAlter |= salas >= 2;
        o.aulaIndet |= a.IdAula == IdIndeterminado;
        o.profIndet |= a.IdProf == IdIndeterminado;
        o.conexFlex |= a.NCONFLEX < IdIndeterminado;
        o.macros |= ConCondiciones(a.PREF);
    }
    for (TipoRecurso t : kTipos)
        for (int i = 0; i < RecursosEnUso(t); ++i) {
            const TRecurso& r = m.recursos(t)[i];
            o.macros |= r.id != IdVacio && ConCondiciones(r.PREF);
        }
    return o;
}

int SesionesFueraDeEstructura(int dias, int horas) {
    int n = 0;
    for (int s = 0; s <= UltimaSesionAcotada(); ++s) n += FueraDeEstructura(M().Sesiones[s], dias, horas) ? 1 : 0;
    return n;
}

void QuitarSesionesFueraDeEstructura(int dias, int horas) {
    for (int s = 0; s <= UltimaSesionAcotada(); ++s)
        if (FueraDeEstructura(M().Sesiones[s], dias, horas)) QuitarAnillo(s);
}

void Redimensiona(int dias, int horas) {
    // Dimensions out of range leave the model untouched.
    if (dias < 1 || dias > MaxDias || horas < 1 || horas > MaxHoras) return;
    TModelo& m = M();
    for (TipoRecurso t : kTipos)
        for (int i = 0; i < RecursosEnUso(t); ++i) {
            TRecurso& r = m.recursos(t)[i];
            if (r.id == IdVacio) continue;
            Relayar(r.CUAD.data(), dias, horas, '.');
            for (int c = 0; c < r.rejilla.capas; ++c) Relayar(&r.rejilla.celda(c, 0), dias, horas, CeldaLibre);
        }
    // A subject line's own map marks days and periods as the resources' do.
    for (int i = 0; i < LineasEnUso(); ++i)
        if (m.Asignaturas[i].id != IdVacio) Relayar(m.Asignaturas[i].CUAD.data(), dias, horas, '.');
    for (TTextoCelda& t : m.TextosCelda)
        if (t.hora >= 0) t.hora = static_cast<int16_t>(NuevaHora(t.hora, dias, horas));
    for (int s = 0; s <= UltimaSesionAcotada(); ++s) {
        TSesion& ses = m.Sesiones[s];
        if (ses.asignatura != IdVacio && ses.colocada()) ses.hora = NuevaHora(ses.hora, dias, horas);
    }
}

}  // namespace medranto
