// The connections of the timetable: for every row of the connections table
// a heading ("Conexión" or "Conexión flexible" and its number) with the
// column titles, and the subject lines that belong to it. Each column is
// as wide as its title and its widest text; a layout wider than the sheet
// is drawn smaller.
#pragma once

#include <string>

#include "platform/db/tabla.h"
#include "printing/listas_marco.h"

namespace medranto {

class TFormConexPrint : public MarcoLista {
public:
    explicit TFormConexPrint(QWidget* duenio);

private:
    Tabla Table1;     // Conex, in its own order
    Tabla Table2;     // Asig keyed on NCON
    Tabla Table2Flex; // Asig keyed on NCONFLEX
    Banda QRSubDetail1;
};

// The connection number as the subject lines hold it in NCON and NCONFLEX ("001").
std::string ClaveConexion(int n);
// Whether connection `n` of the model is flexible; false for a number out
// of the model's range.
bool ConexionFlexible(int n);

}  // namespace medranto
