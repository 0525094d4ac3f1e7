// A database file of the program: its path, its connection (opened and
// closed on demand), statements with bound parameters, the change counters
// that keep the cursors on its tables current, and the bulk scope that
// wraps a whole-table pass in one transaction.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/sqlite.h"

namespace medranto {

class Tabla;

struct ColumnaTabla {
    std::string nombre;
    std::string tipo;  // declared type, "" when none
};

// A table or column name in lower case (ASCII, as SQLite compares names).
std::string Minusculas(const std::string& s);

// The "CREATE TABLE" statement of `nombre` with the given columns in that order.
std::string SentenciaCrearTabla(const std::string& nombre, const std::vector<ColumnaTabla>& columnas);

class BaseDatos {
public:
    explicit BaseDatos(std::string ruta = {});
    ~BaseDatos();
    BaseDatos(const BaseDatos&) = delete;
    BaseDatos& operator=(const BaseDatos&) = delete;

    void FijarRuta(std::string ruta);  // only while disconnected
    const std::string& Ruta() const { return ruta_; }
    // The next connections open the file read-only (it must exist); only
    // while disconnected.
    void FijarSoloLectura(bool soloLectura);
    bool SoloLectura() const { return soloLectura_; }

    void Conectar();
    void Desconectar();  // closes every table on it first
    bool Conectada() const { return con_ != nullptr; }
    Conexion& conexion();

    // Executes a statement with bound values, committed at once unless a
    // bulk scope is open. `tabla` names the table it changes ("" any table).
    void Ejecutar(const std::string& sql, const std::vector<Valor>& parametros = {}, const std::string& tabla = "");
    Valor Consultar(const std::string& sql, const std::vector<Valor>& parametros = {});

    [[nodiscard]] bool ExisteTabla(const std::string& nombre);
    std::vector<ColumnaTabla> Columnas(const std::string& tabla);  // throws when the table is missing
    void VaciarTabla(const std::string& tabla);                    // "DELETE FROM " and the name
    // Creates (or replaces) `nombre` with the given columns in that order.
    void CrearTabla(const std::string& nombre, const std::vector<ColumnaTabla>& columnas);

    // Change counter of a table: grows whenever a row of it is written.
    uint64_t Generacion(const std::string& tabla) const;
    void MarcarCambio(const std::string& tabla);

    // One transaction around a pass over a table; nested scopes join the
    // outermost one, which commits when it ends.
    class AmbitoMasivo {
    public:
        explicit AmbitoMasivo(BaseDatos& bd);
        ~AmbitoMasivo();
        AmbitoMasivo(const AmbitoMasivo&) = delete;
        AmbitoMasivo& operator=(const AmbitoMasivo&) = delete;

    private:
        BaseDatos& bd_;
    };

private:
    friend class Tabla;
    void Registrar(Tabla* t);
    void Retirar(Tabla* t);

    std::string ruta_;
    bool soloLectura_ = false;
    std::unique_ptr<Conexion> con_;
    mutable std::mutex mtx_;
    std::map<std::string, uint64_t> generaciones_;  // by lower-cased name
    uint64_t generacionGlobal_ = 0;
    std::vector<Tabla*> tablas_;
    int profundidadMasiva_ = 0;
};

}  // namespace medranto
