/*
 * Holds one SQLite connection per object and counts table changes so that cursors can tell when
 * their data is stale. A statement passes through Ejecutar to the connection, and MarcarCambio
 * then raises a counter that Generacion reports. The path and the read-only mode are read only by
 * Conectar, so they must be set before it. One mutex guards the counters, the list of tables and
 * the bulk depth.
 */
#include "platform/db/base_datos.h"

#include <algorithm>
#include <cctype>

#include "platform/db/tabla.h"

namespace medranto {

// The unsigned char cast is needed because std::tolower is undefined for negative values. The
// result is also the key of generaciones_, so "Aulas" and "AULAS" share one counter.
std::string Minusculas(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Names are quoted but types are copied verbatim: T with columns A INTEGER and untyped B gives
// CREATE TABLE "T" ("A" INTEGER, "B").
std::string SentenciaCrearTabla(const std::string& nombre, const std::vector<ColumnaTabla>& columnas) {
    std::string sql = "CREATE TABLE " + Identificador(nombre) + " (";
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        if (i) sql += ", ";
        sql += Identificador(columnas[i].nombre);
        if (!columnas[i].tipo.empty()) sql += " " + columnas[i].tipo;
    }
    return sql + ")";
}

BaseDatos::BaseDatos(std::string ruta) : ruta_(std::move(ruta)) {}

BaseDatos::~BaseDatos() { Desconectar(); }

void BaseDatos::FijarRuta(std::string ruta) {
    if (Conectada()) throw ErrorBaseDatos("No se puede cambiar la ruta de una base conectada: " + ruta_);
    ruta_ = std::move(ruta);
}

void BaseDatos::FijarSoloLectura(bool soloLectura) {
    if (Conectada()) throw ErrorBaseDatos("No se puede cambiar el modo de una base conectada: " + ruta_);
    soloLectura_ = soloLectura;
}

void BaseDatos::Conectar() {
    if (Conectada()) return;
    con_ = std::make_unique<Conexion>(ruta_, soloLectura_);
    std::lock_guard<std::mutex> l(mtx_);
    // The file may have changed while it was closed, so the global counter makes every table look
    // changed.
    ++generacionGlobal_;
}

void BaseDatos::Desconectar() {
    std::vector<Tabla*> abiertas;
    {
        // The list is copied because Retirar locks the same non-recursive mutex and edits tablas_;
        // closing tables under the lock could deadlock.
        std::lock_guard<std::mutex> l(mtx_);
        abiertas = tablas_;
    }
    for (Tabla* t : abiertas) t->Cerrar();
    std::lock_guard<std::mutex> l(mtx_);
    if (con_ && profundidadMasiva_ > 0) {
        try {
            con_->Ejecutar("COMMIT");
        } catch (const ErrorBaseDatos&) {
        }
    }
    // With the depth at zero, scopes that are still alive end without a second COMMIT.
    profundidadMasiva_ = 0;
    con_.reset();
}

Conexion& BaseDatos::conexion() {
    if (!con_) throw ErrorBaseDatos("Base de datos no conectada: " + ruta_);
    return *con_;
}

void BaseDatos::Ejecutar(const std::string& sql, const std::vector<Valor>& parametros, const std::string& tabla) {
    conexion().Ejecutar(sql, parametros);
    // Reached only when the statement succeeded; a throw leaves the counters as they were.
    MarcarCambio(tabla);
}

Valor BaseDatos::Consultar(const std::string& sql, const std::vector<Valor>& parametros) {
    return conexion().Consultar(sql, parametros);
}

bool BaseDatos::ExisteTabla(const std::string& nombre) {
    return !Consultar("SELECT name FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE",
                      {Valor::Texto(nombre)})
                .nulo();
}

std::vector<ColumnaTabla> BaseDatos::Columnas(const std::string& tabla) {
    Sentencia s(conexion().db(), "SELECT name, type FROM pragma_table_info(?)");
    s.Vincular(1, Valor::Texto(tabla));
    std::vector<ColumnaTabla> r;
    while (s.Paso()) r.push_back({s.Texto(0), s.Texto(1)});
    if (r.empty()) throw ErrorBaseDatos("No existe la tabla " + tabla + " en " + ruta_);
    return r;
}

void BaseDatos::VaciarTabla(const std::string& tabla) { Ejecutar("DELETE FROM " + Identificador(tabla), {}, tabla); }

void BaseDatos::CrearTabla(const std::string& nombre, const std::vector<ColumnaTabla>& columnas) {
    if (ExisteTabla(nombre)) Ejecutar("DROP TABLE " + Identificador(nombre), {}, nombre);
    Ejecutar(SentenciaCrearTabla(nombre, columnas), {}, nombre);
}

uint64_t BaseDatos::Generacion(const std::string& tabla) const {
    std::lock_guard<std::mutex> l(mtx_);
    auto it = generaciones_.find(Minusculas(tabla));
    // With a global count of 3 and a table count of 2 the result is 5, so a rise in either one
    // shows.
    return generacionGlobal_ + (it == generaciones_.end() ? 0 : it->second);
}

void BaseDatos::MarcarCambio(const std::string& tabla) {
    std::lock_guard<std::mutex> l(mtx_);
    if (tabla.empty())
        ++generacionGlobal_;
    else
        ++generaciones_[Minusculas(tabla)];
}

void BaseDatos::Registrar(Tabla* t) {
    std::lock_guard<std::mutex> l(mtx_);
    tablas_.push_back(t);
}

void BaseDatos::Retirar(Tabla* t) {
    std::lock_guard<std::mutex> l(mtx_);
    std::erase(tablas_, t);
}

BaseDatos::AmbitoMasivo::AmbitoMasivo(BaseDatos& bd) : bd_(bd) {
    std::lock_guard<std::mutex> l(bd_.mtx_);
    // This goes straight to Conexion, since BaseDatos::Ejecutar would lock mtx_ again through
    // MarcarCambio.
    if (bd_.profundidadMasiva_++ == 0) bd_.conexion().Ejecutar("BEGIN");
}

BaseDatos::AmbitoMasivo::~AmbitoMasivo() {
    std::lock_guard<std::mutex> l(bd_.mtx_);
    // Of two nested scopes, the inner one lowers the depth from 2 to 1 and returns; the outer one
    // reaches 0 and commits.
    if (bd_.profundidadMasiva_ == 0 || --bd_.profundidadMasiva_ > 0 || !bd_.con_) return;
    try {
        bd_.con_->Ejecutar("COMMIT");
    } catch (const ErrorBaseDatos&) {
    }
}

}  // namespace medranto
