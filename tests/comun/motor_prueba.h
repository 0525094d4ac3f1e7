// Fixture of the search's evaluation tests: a week of 5 days x 6 periods,
// resources and subject lines whose maps are free ('.'), sessions laid out as
// the session table lays them out, and the work arrays and move lists reset.
#pragma once

#include <initializer_list>
#include <vector>

#include "comun/generacion_prueba.h"
#include "comun/rejillas_prueba.h"
#include "generation/combinaciones.h"
#include "generation/evaluacion_posicion.h"
#include "model/anillos.h"
#include "model/cargas.h"
#include "model/colocacion.h"
#include "model/trabajo_busqueda.h"

namespace medranto {

// Grids and session table as they stand, to compare byte for byte (but for
// the two spare fields in which the search keeps a displaced ring's chosen
// teacher and room).
struct Instantanea {
    std::vector<int32_t> profes, grupos, aulas;
    std::vector<TSesion> sesiones;
    Instantanea() {
        const TModelo& m = M();
        profes.assign(m.celdasProfes.begin(), m.celdasProfes.end());
        grupos.assign(m.celdasGrupos.begin(), m.celdasGrupos.end());
        aulas.assign(m.celdasAulas.begin(), m.celdasAulas.end());
        sesiones.assign(m.Sesiones.begin(), m.Sesiones.begin() + m.UltimaSesion + 1);
        for (TSesion& s : sesiones) s.profElegidoGuardado = s.aulaElegidaGuardada = IdVacio;
    }
    bool operator==(const Instantanea&) const = default;
};

class PruebaMotor : public PruebaGeneracion {
protected:
    void SetUp() override {
        PruebaGeneracion::SetUp();
        ReiniciarTrabajoBusqueda();
        CalcularIntervalosDia();
        LimpiaCambios(0);
        NivelMinimoActual = 0;
        Puerto<PuertoIncidencias>::Instalar(&incidencias);
        lista.fill(-1);
    }
    void TearDown() override {
        M().Corte.fill(0);
        CalcularIntervalosDia();
        PruebaGeneracion::TearDown();
    }

    TRecurso& Recurso(TipoRecurso tipo, int i, const char* abrev) {
        TRecurso& r = CrearRecurso(tipo, i, abrev);
        r.CUAD.fill('.');
        return r;
    }
    TRecurso& Prof(int i, const char* abrev = "P") {
        TRecurso& r = Recurso(TipoRecurso::Prof, i, abrev);
        r.MAXHDIA = 6;
        return r;
    }
    TRecurso& Grupo(int i, const char* abrev = "G") { return Recurso(TipoRecurso::Grup, i, abrev); }
    TRecurso& Aula(int i, const char* abrev = "A") { return Recurso(TipoRecurso::Aula, i, abrev); }

    // Line i with subject name i (the last name for lines past the names'
    // capacity), abbreviation `asig`.
    TAsignatura& Linea(int i, int32_t grupo, int32_t prof, int32_t aula, const char* asig = "MAT") {
        TAsignatura& a = CrearLinea(i, grupo, prof, aula);
        a.CUAD.fill('.');
        const int nombre = std::min(i, MaxNomAsig - 1);
        a.IdNomAsig = nombre;
        TNomAsig& n = M().NomAsigs[nombre];
        n.id = nombre;
        n.ABREV.asignar(asig);
        M().NumNomAsig = std::max(M().NumNomAsig, nombre + 1);
        return a;
    }

    // A one-hour session of the line (one part of 2 half-slots without half hours).
    int Sesion(int linea, int largo = 2) { return CrearSesion(linea, largo); }
    int Colocada(int linea, int hora, int largo = 2) {
        const int s = Sesion(linea, largo);
        PonerAnillo(s, hora);
        return s;
    }

    // A map free only at the given periods (two half-slots each).
    static void Libres(TCuadrante& cuad, std::initializer_list<int> horas) {
        cuad.fill('z');
        for (int h : horas) cuad[h] = cuad[h + 1] = '.';
    }

    // Lines 0 to 4 of group 0, each with its own teacher, laid out so that a
    // displaced ring fails twice in one branch: A goes to slot 0 or to
    // `otraDeA` (24, on Wednesday; 8 is on Monday too). At 0 it displaces B,
    // whose three other slots all displace the three-hour C; C can go nowhere
    // else (its one other stretch for its teacher is held by a fixed ring).
    // At the other slot A displaces E, whose first slot (2) displaces C as
    // well and whose second (the next period) holds D when `segundaDeE`,
    // which has a free slot eight periods later; without it E has no second
    // slot. The lines' maps oblige A to 0 and E to 2, so each is tried first
    // whatever the random start of the day, and where two slots displace as
    // many rings the search keeps that order.
    struct RamaConFallos {
        int a, b, c, e, d = -1;
    };
    RamaConFallos FallosEnUnaRama(bool segundaDeE, int otraDeA = 24) {
        Grupo(0);
        for (int p = 0; p <= 5; ++p) Prof(p);
        for (int l = 0; l <= 5; ++l) Linea(l, 0, l, IdVacio);
        M().Asignaturas[0].CUAD[0] = M().Asignaturas[0].CUAD[1] = 'o';
        M().Asignaturas[4].CUAD[2] = M().Asignaturas[4].CUAD[3] = 'o';
        Libres(M().Profes[0].CUAD, {0, otraDeA});
        Libres(M().Profes[1].CUAD, {0, 2, 4, 6});
        Libres(M().Profes[2].CUAD, {2, 4, 6, 12, 14, 16});
        Libres(M().Profes[3].CUAD, {12, 14, 16});
        Libres(M().Profes[4].CUAD, segundaDeE ? std::initializer_list<int>{2, otraDeA, otraDeA + 2}
                                              : std::initializer_list<int>{2, otraDeA});
        RamaConFallos r{};
        r.b = Colocada(1, 0);
        r.c = Colocada(2, 2, 6);
        M().Sesiones[Colocada(3, 12, 6)].flags = SesionFija;
        r.e = Colocada(4, otraDeA);
        Libres(M().Profes[5].CUAD, {otraDeA + 2, otraDeA + 16});
        if (segundaDeE) r.d = Colocada(5, otraDeA + 2);
        r.a = Sesion(0);
        return r;
    }

    int Hueco(int s, int posicion, int preferencias = 0) {
        lista.fill(-1);
        return EvaluarHueco(s, posicion, lista, preferencias);
    }
    int Posicion(int s, int posicion) { return EvaluarPosicion(s, posicion, 0, 0, 0, 0, lista); }

    TListaDesplazar lista;
    IncidenciasEnMemoria incidencias;
};

}  // namespace medranto
