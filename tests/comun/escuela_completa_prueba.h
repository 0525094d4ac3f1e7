// Test tool: the school of `CentroEscolar` with rows in every input table
// (teachers of two departments, a plan line, a department line, a concert
// type, a saved generation configuration) and some sessions placed, saved as
// a timetable file through the program's save.
#pragma once

#include <string>

#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "comun/centro_prueba.h"
#include "comun/horas_prueba.h"
#include "comun/tablas_entrada_prueba.h"
#include "model/colocacion.h"

namespace medranto {

inline void LineasDePlanYDepartamento() {
    TModelo& m = M();
    TAsigProf& p = m.AsigProfs[0];
    p.id = 0;
    p.ASIG.asignar(m.NomAsigs[0].ABREV);
    p.NIVEL.asignar("ESO");
    p.CURSO.asignar("1");
    p.PR[0].asignar("P0");
    p.NGR[0] = 2;
    m.NumAsigProf = 1;
    TAsigDepart& d = m.AsigDeparts[0];
    d.id = 0;
    d.DEPART.asignar("CIENCIAS");
    d.ASIG.asignar(m.NomAsigs[1].ABREV);
    d.NIVEL.asignar("ESO");
    d.CURSO.asignar("1");
    d.NHORAS.asignar("4");
    d.SESI.asignar("22");
    d.NGRUPOS = 2;
    d.THORAS = 8;
    d.GRUPOS.asignar("G0 G1");
    d.PR[0].asignar("P1");
    d.NGR[0] = 2;
    d.GR[0].asignar("G0");
    m.NumAsigDepart = 1;
    TConcierto& c = m.Conciertos[0];
    c.id = 0;
    c.CODCONC.asignar("C1");
    c.DESCONC.asignar("Concierto de ma\xF1" "ana");
    m.NumConciertos = 1;
}

// Builds the school in the model, writes its input tables into the working
// database of `dm` and saves it at `ruta`; false when the save failed.
inline bool GuardarEscuelaCompleta(TDataMod& dm, const std::string& ruta) {
    VaciarModelo();
    BorrarSolucion(1);
    ConstruirCentro(CentroEscolar());
    BandasPorDefecto();
    HorasDeClaseValidas();
    TModelo& m = M();
    for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
        for (int i = 0; i < m.numRecursos(tipo); ++i) m.recursos(tipo)[i].N = i + 1;  // their rows' numbers
    for (int p = 0; p < m.NumProfes; ++p) m.Profes[p].DEPART.asignar(p % 2 ? "LETRAS" : "CIENCIAS");
    m.NomAsigs[0].NOMBRE.asignar("Matem\xE1ticas");
    LineasDePlanYDepartamento();
    for (int s : {0, 1, 2}) PonerAnillo(s, 2 * s * m.mediasDia());
    EscribirTablasEntrada(dm);
    dm.FDConnection.Ejecutar("INSERT INTO ConfGen (N, DESCRIP, TIPOGEN, HUECOS, PROHIB) VALUES (1, 'Prueba', 1, 40, 7)");
    Horario().ArchivoActual = ruta;
    return SalvarHorario(dm, ruta) == 1;
}

}  // namespace medranto
