// Old timetable files: fixed-length records after a text header "QUILDA-V"
// with a version letter ('2' to 'G': input data only, their solution in a
// companion file; from 'H': the whole timetable and its comments). They are
// read into the model, never written; the input tables of the working
// database are then written from the model, so the data frame shows them.
#pragma once

#include <string>

#include "app/abrir_horario.h"

namespace medranto {

class TDataMod;
class LectorAntiguo;

// The reader the open road of the shell calls for a file that begins with
// "QUILDA" (installed as the port `LectorArchivoAntiguo`); it works on the
// data module `DataMod`.
class LectorArchivosAntiguos : public LectorArchivoAntiguo {
public:
    // Reads the timetable's own settings file, empties the model and fills
    // it from `ruta` (UTF-8). 1 loaded (VersionArchivo holds the file's
    // token; `HaySolucion` tells whether it carried a solution); 0 after its
    // message ("Imposible abrir archivo.", "Archivo incompatible.", "Este
    // archivo no cabe en la memoria.", or a lack of memory).
    int LeerArchivoAntiguo(const std::string& ruta) override;
};

// Shared by the readers of the two generations of the format.
namespace antiguo {

// The version letter above which the file carries its whole timetable.
constexpr char UltimaLetraSinSolucion = 'G';

// Versions '2' to 'G': the header after the token and the input data. 1
// loaded (without solution), 0 after the message.
int LeerHastaG(TDataMod& dm, LectorAntiguo& l, const std::string& token, const std::string& ruta);
// Versions from 'H': the header after the token, the input data, then the
// rest (connections, solution, free texts, comments). 1 loaded, 0 after
// the message.
int LeerDesdeH(TDataMod& dm, LectorAntiguo& l, const std::string& token, const std::string& ruta);
// The rest of a file from 'H', after its input data: false after its
// message (a file that ends inside it, a lack of memory). A file that ends
// right before its comment block takes its comments from the ".QOM" file.
bool LeerRestoH(LectorAntiguo& l, char letra, const std::string& ruta);

// The comments companion ".QOM" beside `ruta` (its name in any case), when it exists.
void LeerComentariosQom(const std::string& ruta);

// Groups', teachers' and rooms' time maps keep within the week only the
// codes a map may hold (rooms also their capacity digits); past the week
// they are '.'.
void FiltrarCuadrantes();

// Messages of the readers (error icon, title "Atención").
void AvisoImposibleAbrir();
void AvisoIncompatible();
void AvisoNoCabe();

// After the input data: departments (table Depart), room ids of the
// subject lines and the switches the data need, plan and department lines.
void RevisarDatos(TDataMod& dm);
// At the end: the working database's input tables written from the model,
// the free-text catalogue, the marks of a loaded timetable (with or without
// solution) and the data folder.
void TerminarCarga(TDataMod& dm, const std::string& ruta, bool conSolucion);

}  // namespace antiguo

}  // namespace medranto
