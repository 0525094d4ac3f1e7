// The structure of the timetable seen from the teachers, the groups or the
// rooms: a page per entity with its abbreviation and name, and under it the
// subject lines it teaches (has, hosts: a room only those whose first room
// it is) with their subject names, groups, teachers, rooms, hours, session
// patterns and connections. Each column is as wide as its title and its
// widest text, the heading's name as its widest name; a layout wider than
// the sheet is drawn smaller.
#pragma once

#include "model/modelo.h"
#include "platform/db/tabla.h"
#include "printing/listas_marco.h"

namespace medranto {

class TFormEstructPr : public MarcoLista {
public:
    // `orden`: the index fields of the data frame's table of that entity,
    // so entities print in the order the user sorted them.
    TFormEstructPr(QWidget* duenio, TipoRecurso tipo, const std::string& orden);

private:
    Tabla Table1;  // the entities
    Tabla Table2;  // their subject lines, keyed on the entity's field
    Tabla Table3;  // the subject names, keyed on ABREV
    Banda QRSubDetail1;
};

}  // namespace medranto
