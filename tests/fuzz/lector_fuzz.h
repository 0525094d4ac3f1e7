// Reading a fuzz input as a list of changes: bytes, numbers and SQLite values
// of every kind (null, integer, real, text, blob).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/esquema.h"
#include "platform/db/sqlite.h"

namespace medranto {

class Lector {
public:
    Lector(const uint8_t* datos, std::size_t largo) : p_(datos), fin_(datos + largo) {}
    bool Queda(std::size_t n) const { return static_cast<std::size_t>(fin_ - p_) >= n; }
    uint8_t Byte() { return Queda(1) ? *p_++ : 0; }
    template <typename T>
    T Numero() {
        T v{};
        if (Queda(sizeof v)) std::memcpy(&v, p_, sizeof v);
        p_ += std::min(sizeof v, static_cast<std::size_t>(fin_ - p_));
        return v;
    }
    std::string Bytes() {
        const std::size_t n = std::min<std::size_t>(Byte(), static_cast<std::size_t>(fin_ - p_));
        std::string s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return s;
    }

private:
    const uint8_t* p_;
    const uint8_t* fin_;
};

inline Valor LeerValor(Lector& l, uint8_t tipo) {
    switch (tipo % 5) {
        case 0: return Valor::Nulo();
        case 1: return Valor::Entero(l.Numero<int64_t>());
        case 2: return Valor::Real(l.Numero<double>());
        case 3: return Valor::Texto(l.Bytes());
        default: return Valor::Blob(l.Bytes());
    }
}

// Reads one change of a row of `tabla`: the row, the column (by index into
// `columnas`), the kind and the value; applies it as an update of that row,
// as a new row (kind 0x80), or, when `borrar` allows it, by dropping the
// table (kind 0xC0).
inline void CambiarTabla(Conexion& c, const std::string& nombre, const std::vector<std::string>& columnas, Lector& l,
                         bool borrar = false) {
    const int64_t fila = l.Byte();
    const std::string columna = Identificador(columnas[l.Byte() % columnas.size()]);
    const uint8_t tipo = l.Byte();
    const Valor v = LeerValor(l, tipo);
    const std::string tabla = Identificador(nombre);
    if (borrar && (tipo & 0xC0) == 0xC0)
        c.Ejecutar("DROP TABLE IF EXISTS " + tabla);
    else if (tipo & 0x80)
        c.Ejecutar("INSERT INTO " + tabla + " (" + columna + ") VALUES (?)", {v});
    else
        c.Ejecutar("UPDATE " + tabla + " SET " + columna + " = ? WHERE rowid = (SELECT rowid FROM " + tabla +
                       " LIMIT 1 OFFSET ?)",
                   {v, Valor::Entero(fila)});
}

// One change of a table of `tablas` (the first byte picks it), as above.
inline void CambiarEsquema(Conexion& c, const std::vector<TablaEsquema>& tablas, Lector& l, bool borrar = false) {
    const TablaEsquema& t = tablas[l.Byte() % tablas.size()];
    std::vector<std::string> columnas;
    for (const ColumnaTabla& col : t.columnas) columnas.push_back(col.nombre);
    CambiarTabla(c, t.nombre, columnas, l, borrar);
}

}  // namespace medranto
