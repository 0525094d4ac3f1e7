/*
 * Copies one table of an exchange database into memory as raw SQLite values and converts single
 * cells when a caller asks for them. The constructor finds the table, checks its row count and
 * columns, and only then reads the rows, so a finished object no longer needs the connection. The
 * typed readers fetch a cell through Dato, convert and check it, and report a bad one through
 * Fallo. Messages are put together in the program's 8-bit code page and become UTF-8 only in
 * Lanzar, through which the faults raised here leave.
 */
#include "exchange/lectura_intercambio.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <strings.h>

#include "app/esquema.h"
#include "model/codificacion.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

constexpr std::size_t LargoMostrado = 40;  // of a faulty value inside a message

[[noreturn]] void Lanzar(const std::string& ansi) { throw ErrorIntercambio(Utf8DesdeAnsi(ansi)); }

// The sizes are compared first, so strncasecmp gets equal lengths and the views need no
// terminating zero.
bool MismoNombre(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The value as a message shows it (8-bit, cut for display only).
std::string Mostrado(const Valor& v) {
    std::string s = AnsiDesdeUtf8(v.ComoTextoUtf8());
    // Cutting after the conversion to 8-bit text means that no UTF-8 sequence is split: a value of
    // 45 characters shows its first 40 and "...".
    if (s.size() > LargoMostrado) s = s.substr(0, LargoMostrado) + "...";
    return s;
}

// The exact name of a table of the file, matched without regard to case.
std::string BuscarTabla(Conexion& c, const char* nombre) {
    // The type condition leaves views out, and the bound name needs no quoting.
    Sentencia s(c.db(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    s.Vincular(1, Valor::Texto(nombre));
    if (!s.Paso()) Lanzar(FormatoTraducido("SImpSinTabla", "El archivo de intercambio no tiene la tabla %s.", nombre));
    return s.Texto(0);
}

}  // namespace

std::size_t AnchoColumna(const char* tabla, const char* columna) {
    for (const TablaEsquema& t : Esquema(BaseEsquema::Trabajo)) {
        if (!MismoNombre(t.nombre, tabla)) continue;
        // "TEXT(" has five characters, so atoi starts at the digits and stops at the bracket:
        // "TEXT(30)" gives 30.
        for (const ColumnaTabla& c : t.columnas)
            if (MismoNombre(c.nombre, columna) && c.tipo.rfind("TEXT(", 0) == 0)
                return static_cast<std::size_t>(std::atoi(c.tipo.c_str() + 5));
    }
    // With this width the length check in Texto cannot fail.
    return std::numeric_limits<std::size_t>::max();
}

TablaIntercambio::TablaIntercambio(Conexion& c, const char* nombre, const std::vector<const char*>& requeridas,
                                   int maxFilas, const char* orden)
    : nombre_(nombre) {
    // The SQL uses the spelling found in the file, while nombre_ keeps the caller's spelling for
    // messages.
    const std::string real = BuscarTabla(c, nombre);
    const int64_t cuenta = c.Consultar("SELECT COUNT(*) FROM " + Identificador(real)).ComoEntero();
    // Checked before any row is read, so a table over the limit is never loaded.
    // ComprobarCapacidad only needs Nombre(), which is already set here; the count is clamped
    // because it is narrowed to int.
    if (cuenta > maxFilas) ComprobarCapacidad(*this, static_cast<int>(std::min<int64_t>(cuenta, INT32_MAX)), maxFilas);
    std::string sql = "SELECT * FROM " + Identificador(real);
    // A statement limited to no rows still gives the column names, so missing columns are found
    // even in an empty table.
    Sentencia s(c.db(), sql + " LIMIT 0");
    for (int i = 0; i < s.Columnas(); ++i) columnas_.push_back(s.NombreColumna(i));
    std::vector<const char*> necesarias = requeridas;
    // The order column becomes a required one, so Indice cannot return -1 when ORDER BY is built
    // below.
    if (orden) necesarias.push_back(orden);
    for (const char* r : necesarias)
        if (!Tiene(r))
            Lanzar(FormatoTraducido("SImpSinColumna", "La tabla %s del archivo de intercambio no tiene la columna %s.",
                                    nombre, r));
    // The rowid settles ties: rows with the same key keep a fixed order among themselves.
    if (orden) sql += " ORDER BY " + Identificador(columnas_[static_cast<std::size_t>(Indice(orden))]) + ", rowid";
    sql += " LIMIT " + std::to_string(maxFilas);
    Sentencia filas(c.db(), sql);
    while (filas.Paso()) {
        std::vector<Valor> fila;
        // Both statements select * from the same table, so position i here is the column named by
        // columnas_[i]; Dato relies on that.
        for (int i = 0; i < filas.Columnas(); ++i) fila.push_back(filas.Columna(i));
        filas_.push_back(std::move(fila));
    }
}

int TablaIntercambio::Indice(const char* columna) const {
    for (std::size_t i = 0; i < columnas_.size(); ++i)
        if (MismoNombre(columnas_[i], columna)) return static_cast<int>(i);
    return -1;
}

const Valor& TablaIntercambio::Dato(int fila, const char* columna) const {
    // Static because a reference is returned. The typed readers treat this null like an empty
    // cell, so an optional column that is absent reads as "" or 0.
    static const Valor nulo;
    const int i = Indice(columna);
    if (i < 0 || fila < 0 || fila >= Filas()) return nulo;
    return filas_[static_cast<std::size_t>(fila)][static_cast<std::size_t>(i)];
}

void TablaIntercambio::Fallo(int fila, const char* columna, const std::string& motivo) const {
    // Rows count from 0 in memory and from 1 in the message. The reason is expected in 8-bit text,
    // as Lanzar converts the whole message.
    Lanzar(FormatoTraducido("SImpValor", "Tabla %s del archivo de intercambio, fila %d, columna %s: %s", nombre_.c_str(),
                            fila + 1, columna, motivo.c_str()));
}

std::string TablaIntercambio::Texto(int fila, const char* columna, std::size_t ancho) const {
    const Valor& v = Dato(fila, columna);
    if (v.tipo == Valor::Tipo::Blob)
        Fallo(fila, columna, Traducir("SImpBinario", "un dato binario donde se espera un texto o un n\xFAmero."));
    bool exacto = true;
    std::string ansi = AnsiDesdeUtf8(v.ComoTextoUtf8(), exacto);
    if (!exacto)
        Fallo(fila, columna,
              FormatoTraducido("SImpCaracteres", "el texto \"%s\" tiene caracteres que el programa no puede guardar.",
                               Mostrado(v).c_str()));
    // Measured after the conversion, when one byte is one character; in UTF-8 an accented letter
    // would count twice.
    if (ansi.size() > ancho)
        Fallo(fila, columna,
              FormatoTraducido("SImpTextoLargo", "el texto \"%s\" tiene m\xE1s de %d caracteres.", Mostrado(v).c_str(),
                               static_cast<int>(ancho)));
    return ansi;
}

double TablaIntercambio::Real(int fila, const char* columna, double minimo, double maximo) const {
    const Valor& v = Dato(fila, columna);
    // Null and blank text keep this 0, which still has to pass the range check: with a minimum of
    // 1 an empty cell is refused.
    double r = 0;
    bool leido = true;
    if (v.numerico()) {
        r = v.tipo == Valor::Tipo::Entero ? static_cast<double>(v.entero) : v.real;
    } else if (v.tipo == Valor::Tipo::Texto) {
        const std::string t = SinBlancos(v.datos);
        if (!t.empty()) {
            // from_chars ignores the locale and must consume the whole text: "3.5" is read, while
            // "3,5" stops at the comma and is refused.
            const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), r);
            leido = ec == std::errc() && fin == t.data() + t.size();
        }
    } else if (!v.nulo()) {
        leido = false;
    }
    // from_chars also accepts "inf" and "nan". A NaN has to be stopped here, because both range
    // comparisons below would be false for it.
    if (!leido || !std::isfinite(r))
        Fallo(fila, columna,
              FormatoTraducido("SImpNoNumero", "\"%s\" no es un n\xFAmero.", Mostrado(v).c_str()));
    if (r < minimo || r > maximo)
        Fallo(fila, columna,
              FormatoTraducido("SImpFueraRango", "el valor %s est\xE1 fuera del intervalo de %g a %g.",
                               Mostrado(v).c_str(), minimo, maximo));
    return r;
}

int64_t TablaIntercambio::Entero(int fila, const char* columna, int64_t minimo, int64_t maximo) const {
    const Valor& v = Dato(fila, columna);
    // A real without fraction passes (3.0) and 3.5 does not; an infinity equals its own floor and
    // is left for Real to refuse.
    if (v.tipo == Valor::Tipo::Real && v.real != std::floor(v.real))
        Fallo(fila, columna,
              FormatoTraducido("SImpNoEntero", "\"%s\" no es un n\xFAmero entero.", Mostrado(v).c_str()));
    if (v.tipo == Valor::Tipo::Texto) {
        const std::string t = SinBlancos(v.datos);
        int64_t e = 0;
        // Text is parsed as an integer first because Real alone would accept "3.5" or "1e2". Blank
        // text skips the fault and becomes 0 in Real.
        const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), e);
        if (!t.empty() && (ec != std::errc() || fin != t.data() + t.size()))
            Fallo(fila, columna,
                  FormatoTraducido("SImpNoEntero", "\"%s\" no es un n\xFAmero entero.", Mostrado(v).c_str()));
    }
    // Real repeats the conversion and applies the range. The value passes through a double, which
    // holds whole numbers exactly up to 2^53.
    const double r = Real(fila, columna, static_cast<double>(minimo), static_cast<double>(maximo));
    return static_cast<int64_t>(r);
}

// Reached from LeerIntercambio for database errors other than ErrorIntercambio, whose messages
// already name the table and pass unchanged.
void ArchivoIlegible(const std::string& ruta, const ErrorBaseDatos& e) {
    Lanzar(FormatoTraducido("SImpIlegible",
                            "No se puede leer el archivo de intercambio %s: no es una base de datos o est\xE1 da\xF1"
                            "ado.\n(%s)",
                            AnsiDesdeUtf8(ruta).c_str(), AnsiDesdeUtf8(e.what()).c_str()));
}

void ComprobarCapacidad(const TablaIntercambio& tabla, int filas, int capacidad) {
    // Reaching the capacity exactly is allowed; one row more throws.
    if (filas <= capacidad) return;
    Lanzar(FormatoTraducido("SImpDemasiadasFilas",
                            "La tabla %s del archivo de intercambio da %d filas; el programa admite %d como m\xE1ximo.",
                            tabla.Nombre().c_str(), filas, capacidad));
}

}  // namespace medranto
