// Adding rooms or teachers in bulk: a scratch table of the work database
// holds the existing rows and the rows being added (typed one by one or
// generated as numbered blocks); confirming writes the scratch rows into
// the input table (an abbreviation already there updates that row, any
// other row is appended with a free model id). The model is not written:
// the data frame reloads it from the table afterwards.
#pragma once

#include <string>

#include "editors/almacen/ids_nuevos.h"
#include "model/modelo.h"

namespace medranto {

class Tabla;
class TDataMod;

// A numbered block: texts are 8-bit.
struct BloqueAltas {
    int numero = 5;
    std::string abrev;    // abbreviation prefix
    std::string nombre;   // name prefix
    std::string edificio; // rooms: building
    int maxAlum = 40;     // rooms: pupils per room
};

struct ResultadoAltas {
    int escritas = 0;      // rows appended or updated
    int sinEscribir = 0;   // rows left out at capacity
};

class AltasRecursos {
public:
    // Opens the scratch table of teachers (`TipoRecurso::Prof`) or rooms
    // (any other kind) and fills it with the existing rows, up to the
    // capacity; a table whose only row has no name loses that row first.
    AltasRecursos(TDataMod& dm, TipoRecurso tipo);
    ~AltasRecursos();
    AltasRecursos(const AltasRecursos&) = delete;
    AltasRecursos& operator=(const AltasRecursos&) = delete;

    Tabla& Temporal() const { return temporal_; }
    bool Profesores() const { return tipo_ == TipoRecurso::Prof; }

    // Teachers: the department of the block. Before every post of a
    // scratch row it is looked up in table Depart and appended when absent.
    void FijarDepartamento(std::string ansi) { depart_ = std::move(ansi); }
    const std::string& Departamento() const { return depart_; }

    // Appends a numbered block: prefix and "%02d" of a counter from 1 that
    // skips the abbreviations of the table, then those of the scratch rows.
    void AnadirBloque(const BloqueAltas& b);

    // Writes the scratch rows into the input table.
    ResultadoAltas Confirmar();

private:
    void Copiar(Tabla& desde, Tabla& hacia, bool alConfirmar) const;
    void AsegurarDepartamento();
    int Capacidad() const;
    int FilasPrincipales() const;

    TDataMod& dm_;
    TipoRecurso tipo_;
    Tabla& principal_;
    Tabla& temporal_;
    std::string depart_;
    IdsNuevos ids_;
};

// The block's text "prefix" + "%02d" of n.
std::string AbrevBloque(const std::string& prefijo, int n);

}  // namespace medranto
