// Subject lines from the departments' needs: the checks of the active
// department lines of one department, and their expansion into one subject
// line per group and teacher (and, for lines of candidate teachers, plan
// entries). Faults are rows of table "DEPART"; nothing is created while any
// line has one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/modelo.h"

namespace medranto {

// The groups in use of that level and course named by a list of group
// letters separated by commas ("A,B"), in list order; a letter no group
// of the level and course has names nothing.
std::vector<int32_t> LeerListaGrupos(const char* nivel, const char* curso, const char* lista);

struct ResultadoDepart {
    bool errores = false;
    int creadas = 0;     // new subject lines put into the model
    int sinSitio = 0;    // subject lines and plan entries left out: the model was full
};

// Checks the active lines of department `depart` that name a subject (a
// line whose subject is empty, "." or "-" is left aside) and, without
// faults, creates their subject lines and plan entries in the model. `fila` gives
// the line number (N) of a department line's record.
ResultadoDepart CrearAsignaturasDeDepart(const std::string& depart, const std::function<int(int id)>& fila);

// Folds subject lines into department lines, one per subject, level,
// course and session pattern: a new line (inactive) or one more group
// letter and teacher of an existing one. With `depart` empty the lines of
// the teachers of department `filtro` are rebuilt into their teachers'
// departments; else the subject lines `seleccion` go to `depart`. The
// result counts the letters and teachers a full text or a full list of
// ten teachers could not take, and the lines left out when every record
// is in use.
int AsigADepart(const std::string& depart, const std::string& filtro, const std::vector<int32_t>& seleccion);

}  // namespace medranto
