// Reading the exchange databases that school-management programs leave for
// an import. Their content comes from outside and is checked before any of
// it is used: a missing table or column, a number that is not one, a value
// out of its range, a text longer than the field it goes into or holding a
// character the program's code page lacks, or more rows than the program
// holds, each ends the import with a message that names the table, the row
// and the column. Names of tables and columns are compared without regard to
// letter case; rows are read in the order in which they were written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/sqlite.h"

namespace medranto {

// The fault found in an exchange database: its text (UTF-8) is the message.
class ErrorIntercambio : public ErrorBaseDatos {
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

// Opens the exchange database at `ruta` and hands it to `leer`. A fault
// SQLite finds in the file (one that is no database, a damaged page) ends
// the import with a message that names the file.
[[noreturn]] void ArchivoIlegible(const std::string& ruta, const ErrorBaseDatos& e);
template <class Leer>
auto LeerIntercambio(const std::string& ruta, bool soloLectura, Leer&& leer) {
    try {
        Conexion c(ruta, soloLectura);
        return leer(c);
    } catch (const ErrorIntercambio&) {
        throw;
    } catch (const ErrorBaseDatos& e) {
        ArchivoIlegible(ruta, e);
    }
}

// Width in characters of a text column of the working database's schema
// ("TEXT(n)"); a very large width for the other columns.
std::size_t AnchoColumna(const char* tabla, const char* columna);

// One table of an exchange database, read whole into memory.
class TablaIntercambio {
public:
    // Reads table `nombre` in stored order (or ordered by column `orden`).
    // Throws ErrorIntercambio when the table or one of `requeridas` is
    // missing, or when it holds more than `maxFilas` rows.
    TablaIntercambio(Conexion& c, const char* nombre, const std::vector<const char*>& requeridas, int maxFilas,
                     const char* orden = nullptr);

    const std::string& Nombre() const { return nombre_; }
    int Filas() const { return static_cast<int>(filas_.size()); }
    bool Tiene(const char* columna) const { return Indice(columna) >= 0; }
    // The raw value; null for a column the table lacks.
    const Valor& Dato(int fila, const char* columna) const;

    // The value as 8-bit text (numbers in decimal, null empty), at most
    // `ancho` characters.
    std::string Texto(int fila, const char* columna, std::size_t ancho) const;
    // A whole number between `minimo` and `maximo`; an empty value is 0
    // (when 0 is in range). Text must read as a whole number.
    int64_t Entero(int fila, const char* columna, int64_t minimo, int64_t maximo) const;
    // A real number between `minimo` and `maximo`; an empty value is 0.
    double Real(int fila, const char* columna, double minimo, double maximo) const;

    // The fault message for a value of this table (UTF-8).
    [[noreturn]] void Fallo(int fila, const char* columna, const std::string& motivo) const;

private:
    int Indice(const char* columna) const;

    std::string nombre_;
    std::vector<std::string> columnas_;
    std::vector<std::vector<Valor>> filas_;
};

// Throws ErrorIntercambio when `filas` exceed the model's `capacidad` for
// the rows of `tabla`.
void ComprobarCapacidad(const TablaIntercambio& tabla, int filas, int capacidad);

}  // namespace medranto
