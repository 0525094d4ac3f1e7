// Fixture of the search's evaluation tests: a week of 5 days x 6 periods,
// resources and subject lines whose maps are free ('.'), sessions laid out as
// the session table lays them out, and the work arrays and move lists reset.
#pragma once

#include "comun/generacion_prueba.h"
#include "comun/rejillas_prueba.h"
#include "generation/combinaciones.h"
#include "generation/evaluacion_posicion.h"
#include "model/anillos.h"
#include "model/cargas.h"
#include "model/colocacion.h"
#include "model/trabajo_busqueda.h"

namespace medranto {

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

    int Hueco(int s, int posicion, int preferencias = 0) {
        lista.fill(-1);
        return EvaluarHueco(s, posicion, lista, preferencias);
    }
    int Posicion(int s, int posicion) { return EvaluarPosicion(s, posicion, 0, 0, 0, 0, lista); }

    TListaDesplazar lista;
    IncidenciasEnMemoria incidencias;
};

}  // namespace medranto
