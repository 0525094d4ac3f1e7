// Test tool: writes the input tables of the working database from the
// model, as the data-entry frame keeps them, so a timetable built in the
// model can be saved as a file.
#pragma once

#include <string>

#include "app/marco_datos_tablas.h"
#include "app/modulo.h"
#include "model/codigos.h"

namespace medranto {

// Input tables from the model: subject names, groups and rooms by plain
// rows, teachers, subject lines and plan lines by the program's writers.
inline void EscribirTablasEntrada(TDataMod& dm) {
    TModelo& m = M();
    BaseDatos& bd = dm.FDConnection;
    {
        BaseDatos::AmbitoMasivo masivo(bd);
        for (const char* t : {"NomAsg", "Grup", "Aula"}) bd.VaciarTabla(t);
        for (int i = 0; i < m.NumNomAsig; ++i) {
            const TNomAsig& n = m.NomAsigs[i];
            bd.Ejecutar("INSERT INTO NomAsg (ID,N,ABREV,NOMBRE,ABREV8,POND,ACTIV,DENIVEL,DECURSO,COLORFONDO,COLORFUENT,"
                        "ESTILOFOND) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                        {Valor::Entero(n.id), Valor::Entero(i + 1), TextoAnsi(n.ABREV.str()), TextoAnsi(n.NOMBRE.str()),
                         TextoAnsi(n.ABREV8.str()), Valor::Entero(n.POND), Valor::Entero(n.ACTIV),
                         TextoAnsi(n.DENIVEL.str()), TextoAnsi(n.DECURSO.str()),
                         TextoAnsi(std::to_string(n.COLORFONDO)), TextoAnsi(std::to_string(n.COLORFUENT)),
                         Valor::Real(n.ESTILOFOND)},
                        "NomAsg");
        }
        for (int i = 0; i < m.NumGrupos; ++i) {
            const TRecurso& g = m.Grupos[i];
            bd.Ejecutar("INSERT INTO Grup (ID,N,ABREV,TURNO,NIVEL,CURSO,GRUPO,TUTOR,MAXALUM,DESCRIP,BANDAH,PREF,CUAD) "
                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                        {Valor::Entero(g.id), Valor::Entero(g.N), TextoAnsi(g.ABREV.str()), TextoAnsi(g.TURNO.str()),
                         TextoAnsi(g.NIVEL.str()), TextoAnsi(g.CURSO.str()), TextoAnsi(g.GRUPO.str()),
                         TextoAnsi(g.TUTOR.str()), Valor::Entero(g.MAXALUM()), TextoAnsi(g.DESCRIP.str()),
                         TextoAnsi(std::to_string(g.BANDAH)), TextoAnsi(ConvertirPrefATexto(g.PREF)),
                         TextoAnsi(TextoCuad(g.CUAD))},
                        "Grup");
        }
        for (int i = 0; i < m.NumAulas; ++i) {
            const TRecurso& a = m.Aulas[i];
            bd.Ejecutar("INSERT INTO Aula (ID,N,ABREV,NOMBRE,EDIFICIO,MAXALUM,PREF,CUAD) VALUES (?,?,?,?,?,?,?,?)",
                        {Valor::Entero(a.id), Valor::Entero(a.N), TextoAnsi(a.ABREV.str()), TextoAnsi(a.NOMBRE.str()),
                         TextoAnsi(a.EDIFICIO.str()), Valor::Entero(a.MAXALUM()), TextoAnsi(ConvertirPrefATexto(a.PREF)),
                         TextoAnsi(TextoCuad(a.CUAD))},
                        "Aula");
        }
    }
    ModeloATablaProf(dm);
    ModeloATablaAsig(dm);
    ModeloATablaAsigProf(dm);
}

}  // namespace medranto
