#include "generation/candidatos.h"

#include <algorithm>

#include "generation/datos_listos.h"
#include "generation/puertos_motor.h"
#include "generation/sesion_motor.h"
#include "model/codigos.h"

namespace medranto {

namespace {

constexpr char kConsiderada = ' ';  // a cell already considered

struct Orden {
    int sesion;
    TListaCandidatos& lista;
    TCuadrante mapa;
    int n = 0;
    int medias = MediasPorDia();
    int alcance = Alcance(sesion);  // half-slots the ring's members reach from its start

    // The half-slots from the ring's start to the end of its farthest real member.
    static int Alcance(int sesion) {
        const auto& ses = M().Sesiones;
        const int u = PasoMedias();
        int alcance = 0;
        RecorrerAnillo(sesion, [&](int x) {
            const TSesion& s = ses[x];
            if (EsLinea(s.asignatura))
                alcance = std::max(alcance, s.bloque == IdVacio ? s.duracion : u * (s.numPartes + s.desplazamiento));
            return true;
        });
        return alcance;
    }

    // Every real member of the ring fits in the day from half-slot h.
    bool cabeEnDia(int h) const { return h + alcance <= medias; }

    void probar(int dia, int h, char clase) {
        char& c = mapa[dia * medias + h];
        if (c != clase) return;
        if (cabeEnDia(h) && n < static_cast<int>(lista.size())) lista[n++] = dia * medias + h;
        c = kConsiderada;
    }

    void dia(int d, int paso) {
        for (int h = 0; h < medias; h += paso) probar(d, h, 'o');
        int r = AzarMotor(medias);
        if (r % 2 == 1) --r;
        for (int h = r; h < r + medias; h += paso) probar(d, h % medias, '.');
        for (int h = 0; h < medias; h += paso) probar(d, h, 'a');
        // From the last start that keeps the step, so whole hours are tried
        // on the hour when half hours are in use.
        for (int h = medias - paso; h >= 0; h -= paso) probar(d, h, 'd');
        for (int h = 0; h < medias; h += paso) probar(d, h, 'p');
        for (int h = 0; h < medias; h += paso) probar(d, h, 'x');
    }
};

int PrimerDia(int sesion) {
    const TSesion& s = M().Sesiones[sesion];
    const TTrabajoAsig* t = ObtenerTrabajoAsig(s.asignatura);
    const int semana = t ? t->SesionesSemana : 0, dias = M().nDias;
    if ((dias == 3 && semana == 2) || (dias == 5 && semana == 3) || (dias == 7 && semana == 4)) return 0;
    return DiaMenosCargado(sesion);
}

// The merged map of the line: levels, then marks of the line and of its
// group, teacher and room (and of every line of its connection).
void MapaCandidatos(int asignatura, TCuadrante& mapa) {
    mapa.fill('.');
    CombinarCuadAsig(asignatura, mapa, 0);
    CombinarCuadAsig(asignatura, mapa, 1);
}

int PasoCandidatos(const TSesion& s) {
    const TModelo& m = M();
    if (!m.usarMediasHoras) return 2;
    return m.ponerEnterasEnMedias || LargoTramo(s) % 2 == 1 ? 1 : 2;
}

}  // namespace

int DiaMenosCargado(int sesion) {
    if (!SesionValida(sesion)) return 0;
    const TModelo& m = M();
    const int32_t prof = ProfEfectivo(m.Sesiones[sesion]);
    if (prof == IdVacio) return 0;
    const TRejilla& rejilla = m.Profes[prof].rejilla;
    const int medias = MediasPorDia();
    int mejor = 0, menor = medias;
    for (int d = 0; d < std::clamp(m.nDias, 0, MaxDias); ++d) {
        int ocupadas = 0;
        for (int h = 0; h < medias; ++h) ocupadas += rejilla.celda(0, d * medias + h) != CeldaLibre ? 1 : 0;
        if (ocupadas < menor) {
            menor = ocupadas;
            mejor = d;
        }
    }
    return mejor;
}

void OrdenarCandidatos(int sesion, TListaCandidatos& lista) {
    lista.fill(-1);
    if (!SesionValida(sesion) || !EsLinea(M().Sesiones[sesion].asignatura)) return;
    const TSesion& s = M().Sesiones[sesion];
    Orden o{sesion, lista, {}};
    if (const TCuadrante* listo = MapaListo(ClaseMapa::Candidatos, s.asignatura, MapaCandidatos)) o.mapa = *listo;
    else MapaCandidatos(s.asignatura, o.mapa);
    const int dias = std::clamp(M().nDias, 1, MaxDias), primero = PrimerDia(sesion), paso = PasoCandidatos(s);
    for (int i = 0; i < dias; ++i) o.dia((primero + 2 * i) % dias, paso);
    if (dias % 2 == 0)
        for (int i = 0; i < dias; ++i) o.dia((primero + 1 + 2 * i) % dias, paso);
}

}  // namespace medranto
