// Thin RAII layer over the SQLite 3 C API: values, prepared statements and
// connections opened with the session settings every database of the
// program uses.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace medranto {

// Any failure reported by SQLite or by the dataset layer (a missing column,
// a table that does not exist, a dataset not in edit mode).
class ErrorBaseDatos : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One column value as SQLite stores it. Text is UTF-8; blobs are raw bytes.
struct Valor {
    enum class Tipo { Nulo, Entero, Real, Texto, Blob };
    Tipo tipo = Tipo::Nulo;
    int64_t entero = 0;
    double real = 0;
    std::string datos;

    static Valor Nulo() { return {}; }
    static Valor Entero(int64_t v) { Valor r; r.tipo = Tipo::Entero; r.entero = v; return r; }
    static Valor Real(double v) { Valor r; r.tipo = Tipo::Real; r.real = v; return r; }
    static Valor Texto(std::string_view utf8) { Valor r; r.tipo = Tipo::Texto; r.datos = utf8; return r; }
    static Valor Blob(std::string_view bytes) { Valor r; r.tipo = Tipo::Blob; r.datos = bytes; return r; }

    bool nulo() const { return tipo == Tipo::Nulo; }
    bool numerico() const { return tipo == Tipo::Entero || tipo == Tipo::Real; }
    int64_t ComoEntero() const;       // text read as a leading decimal number, null 0
    double ComoReal() const;
    std::string ComoTextoUtf8() const;  // numbers in decimal, null empty
    bool operator==(const Valor& o) const;
};

// Order of two values as SQLite sorts them: null, numbers, text, blobs;
// text by bytes, or ignoring ASCII case when `sinMayusculas`.
int CompararValores(const Valor& a, const Valor& b, bool sinMayusculas = false);

// The affinity SQLite gives a column of a declared type: "INT" anywhere
// makes it integer, then "CHAR", "CLOB" or "TEXT" text, "BLOB" or no type
// blob, "REAL", "FLOA" or "DOUB" real, anything else numeric.
enum class Afinidad { Entero, Texto, Blob, Real, Numerica };
Afinidad AfinidadDe(std::string_view tipoDeclarado);

// The value converted as a column of the declared type would store it
// (integer, real or text affinity).
Valor AplicarAfinidad(const Valor& v, std::string_view tipoDeclarado);

// A prepared statement, reset and finalised by its owner.
class Sentencia {
public:
    Sentencia() = default;
    Sentencia(sqlite3* db, std::string_view sql);
    ~Sentencia();
    Sentencia(Sentencia&& o) noexcept;
    Sentencia& operator=(Sentencia&& o) noexcept;
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    bool preparada() const { return stmt_ != nullptr; }
    void Vincular(int indice, const Valor& v);  // 1-based
    void Vincular(const char* nombre, const Valor& v);
    void VincularTodos(const std::vector<Valor>& valores);
    bool Paso();  // true while a row is available
    void Reiniciar();
    int Columnas() const;
    Valor Columna(int i) const;
    int64_t Entero(int i) const;
    std::string Texto(int i) const;
    std::string NombreColumna(int i) const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// One open database file: read-write, created when missing, shared cache,
// serialised so a worker thread may use it beside the interface thread.
// Every open sets cache_size 10000, locking_mode exclusive, synchronous off,
// journal_mode delete and foreign_keys on.
class Conexion {
public:
    // Read-only: the file must exist and is never written nor created.
    explicit Conexion(const std::string& ruta, bool soloLectura = false);
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    sqlite3* db() const { return db_; }
    void Ejecutar(std::string_view sql, const std::vector<Valor>& parametros = {});
    // First column of the first row, null when there is none.
    Valor Consultar(std::string_view sql, const std::vector<Valor>& parametros = {});

private:
    sqlite3* db_ = nullptr;
};

// An SQL identifier in double quotes (names of tables and columns).
std::string Identificador(std::string_view nombre);

[[noreturn]] void LanzarErrorSqlite(sqlite3* db, std::string_view contexto);

}  // namespace medranto
