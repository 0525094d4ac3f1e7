/*
 * Wraps the SQLite C interface in owning types and reproduces in memory how SQLite orders and
 * converts values. Conexion opens and configures a handle, and each of its calls prepares a
 * Sentencia, binds the values, steps it and finalizes it on leaving. Valor carries data in both
 * directions. Failures become ErrorBaseDatos, with the message taken from the handle before
 * another call can replace it.
 */
#include "platform/db/sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "model/enteros.h"

namespace medranto {

namespace {

// SQLite's order between kinds of value: NULL first, then numbers, texts and blobs. Integers and
// reals share a rank so that they compare by value.
int Rango(const Valor& v) {
    switch (v.tipo) {
        case Valor::Tipo::Nulo: return 0;
        case Valor::Tipo::Entero:
        case Valor::Tipo::Real: return 1;
        case Valor::Tipo::Texto: return 2;
        case Valor::Tipo::Blob: return 3;
    }
    return 0;
}

int CompararNumeros(const Valor& a, const Valor& b) {
    // Two integers are compared without going through double, which cannot tell 9007199254740993
    // from 9007199254740992.
    if (a.tipo == Valor::Tipo::Entero && b.tipo == Valor::Tipo::Entero)
        return a.entero < b.entero ? -1 : a.entero > b.entero ? 1 : 0;
    double x = a.ComoReal(), y = b.ComoReal();
    return x < y ? -1 : x > y ? 1 : 0;
}

int CompararBytes(const std::string& a, const std::string& b, bool sinMayusculas) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Only ASCII letters are folded; the bytes of accented UTF-8 letters compare as they are,
        // as unsigned values, and so sort after ASCII.
        if (sinMayusculas && x < 128 && y < 128) {
            x = static_cast<unsigned char>(std::tolower(x));
            y = static_cast<unsigned char>(std::tolower(y));
        }
        if (x != y) return x < y ? -1 : 1;
    }
    // With equal beginnings the shorter one goes first: "ab" before "abc".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// A text that is wholly a number (blanks around allowed), as SQLite's numeric
// affinity accepts it.
bool TextoNumerico(const std::string& s, Valor& salida) {
    std::size_t i = s.find_first_not_of(' '), f = s.find_last_not_of(' ');
    if (i == std::string::npos) return false;
    const char* ini = s.data() + i;
    const char* fin = s.data() + f + 1;
    int64_t entero = 0;
    auto [p, ec] = std::from_chars(ini, fin, entero);
    // The whole text must be consumed: "12" is an integer, while "12.0" stops at the point and
    // goes on to strtod. An integer too large for 64 bits also ends there, as a real.
    if (ec == std::errc() && p == fin) {
        salida = Valor::Entero(entero);
        return true;
    }
    // strtod needs a terminated string, and this copy also leaves out the trailing blanks.
    std::string copia(ini, fin);
    char* resto = nullptr;
    double d = std::strtod(copia.c_str(), &resto);
    if (resto && *resto == 0 && !copia.empty()) {
        salida = Valor::Real(d);
        return true;
    }
    return false;
}

std::string Mayusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

int64_t Valor::ComoEntero() const {
    switch (tipo) {
        case Tipo::Entero: return entero;
        case Tipo::Real: return EnteroDeReal(real);
        case Tipo::Texto: return EnteroDeTexto(datos);
        default: return 0;
    }
}

double Valor::ComoReal() const {
    switch (tipo) {
        case Tipo::Entero: return static_cast<double>(entero);
        case Tipo::Real: return real;
        // Reads the leading number and ignores the rest: "12abc" gives 12 and "abc" gives 0.
        case Tipo::Texto: return std::strtod(datos.c_str(), nullptr);
        default: return 0;
    }
}

std::string Valor::ComoTextoUtf8() const {
    switch (tipo) {
        case Tipo::Entero: return std::to_string(entero);
        case Tipo::Real: {
            char b[40];
            // Fifteen significant digits hide binary rounding, so 0.1 prints as 0.1; a whole real
            // loses its point, 2.0 giving "2".
            std::snprintf(b, sizeof b, "%.15g", real);
            return b;
        }
        case Tipo::Texto:
        case Tipo::Blob: return datos;
        default: return {};
    }
}

// Stricter than CompararValores: the integer 1 and the real 1.0 differ here but compare as 0
// there.
bool Valor::operator==(const Valor& o) const {
    if (tipo != o.tipo) return false;
    switch (tipo) {
        case Tipo::Nulo: return true;
        case Tipo::Entero: return entero == o.entero;
        case Tipo::Real: return real == o.real;
        default: return datos == o.datos;
    }
}

int CompararValores(const Valor& a, const Valor& b, bool sinMayusculas) {
    int ra = Rango(a), rb = Rango(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 0) return 0;
    if (ra == 1) return CompararNumeros(a, b);
    return CompararBytes(a.datos, b.datos, sinMayusculas && ra == 2);
}

// The order of the tests decides when several parts match: POINT contains INT and gives Entero.
// VARCHAR(10) gives Texto, an empty type Blob, and DATE, which matches nothing, Numerica.
Afinidad AfinidadDe(std::string_view tipoDeclarado) {
    const std::string t = Mayusculas(tipoDeclarado);
    const auto tiene = [&t](const char* parte) { return t.find(parte) != std::string::npos; };
    if (tiene("INT")) return Afinidad::Entero;
    if (tiene("CHAR") || tiene("CLOB") || tiene("TEXT")) return Afinidad::Texto;
    if (t.empty() || tiene("BLOB")) return Afinidad::Blob;
    if (tiene("REAL") || tiene("FLOA") || tiene("DOUB")) return Afinidad::Real;
    return Afinidad::Numerica;
}

Valor AplicarAfinidad(const Valor& v, std::string_view tipoDeclarado) {
    const Afinidad a = AfinidadDe(tipoDeclarado);
    if (a == Afinidad::Texto) return v.numerico() ? Valor::Texto(v.ComoTextoUtf8()) : v;
    if (a == Afinidad::Blob) return v;
    Valor n;
    // Only texts that are wholly numeric are converted; "abc" stays a text even in an integer
    // column.
    if (v.tipo != Valor::Tipo::Texto || !TextoNumerico(v.datos, n)) return v;
    int64_t exacto = 0;
    // In an integer column "3.0" is first read as a real and becomes the integer 3 if RealEntero
    // accepts it as exact.
    if (n.tipo == Valor::Tipo::Real && a == Afinidad::Entero && RealEntero(n.real, exacto)) return Valor::Entero(exacto);
    return n;
}

[[noreturn]] void LanzarErrorSqlite(sqlite3* db, std::string_view contexto) {
    std::string msg(contexto);
    msg += ": ";
    msg += db ? sqlite3_errmsg(db) : "sin conexión";
    throw ErrorBaseDatos(msg);
}

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
std::string Identificador(std::string_view nombre) {
    std::string r = "\"";
    for (char c : nombre) {
        if (c == '"') r += '"';
        r += c;
    }
    r += '"';
    return r;
}

// ---- Sentencia ----

Sentencia::Sentencia(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed because a string_view need not be terminated. No tail pointer is
    // requested, so only the first statement of `sql` is compiled.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        LanzarErrorSqlite(db, std::string("Preparar ") + std::string(sql));
    }
}

Sentencia::~Sentencia() { sqlite3_finalize(stmt_); }

// The source is left null so that its destructor finalizes nothing; otherwise both objects would
// finalize the same statement.
Sentencia::Sentencia(Sentencia&& o) noexcept : db_(o.db_), stmt_(o.stmt_) { o.stmt_ = nullptr; }

Sentencia& Sentencia::operator=(Sentencia&& o) noexcept {
    if (this != &o) {
        sqlite3_finalize(stmt_);
        db_ = o.db_;
        stmt_ = o.stmt_;
        o.stmt_ = nullptr;
    }
    return *this;
}

// Positions start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so `v` may be destroyed
// before the statement runs. A statement already stepped must be reset first, or SQLite refuses
// the binding and this throws.
void Sentencia::Vincular(int i, const Valor& v) {
    int rc = SQLITE_OK;
    switch (v.tipo) {
        case Valor::Tipo::Nulo: rc = sqlite3_bind_null(stmt_, i); break;
        case Valor::Tipo::Entero: rc = sqlite3_bind_int64(stmt_, i, v.entero); break;
        case Valor::Tipo::Real: rc = sqlite3_bind_double(stmt_, i, v.real); break;
        case Valor::Tipo::Texto:
            rc = sqlite3_bind_text(stmt_, i, v.datos.data(), static_cast<int>(v.datos.size()), SQLITE_TRANSIENT);
            break;
        case Valor::Tipo::Blob:
            rc = sqlite3_bind_blob(stmt_, i, v.datos.data(), static_cast<int>(v.datos.size()), SQLITE_TRANSIENT);
            break;
    }
    if (rc != SQLITE_OK) LanzarErrorSqlite(db_, "Vincular");
}

void Sentencia::Vincular(const char* nombre, const Valor& v) {
    int i = sqlite3_bind_parameter_index(stmt_, nombre);
    // SQLite numbers parameters from 1, so index 0 means the name is not in the statement. The
    // name includes its prefix, as in ":id".
    if (i == 0) throw ErrorBaseDatos(std::string("Parámetro desconocido: ") + nombre);
    Vincular(i, v);
}

// Extra values throw, while parameters beyond the last value keep their binding, which is NULL on
// a new statement.
void Sentencia::VincularTodos(const std::vector<Valor>& valores) {
    for (std::size_t i = 0; i < valores.size(); ++i) Vincular(static_cast<int>(i + 1), valores[i]);
}

bool Sentencia::Paso() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message is copied before the reset, which may change it; the reset leaves the statement
    // usable after the throw.
    std::string msg = std::string("Paso: ") + sqlite3_errmsg(db_);
    sqlite3_reset(stmt_);
    throw ErrorBaseDatos(msg);
}

void Sentencia::Reiniciar() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bound values, so they are cleared apart; parameters not bound again
    // are NULL.
    sqlite3_clear_bindings(stmt_);
}

int Sentencia::Columnas() const { return sqlite3_column_count(stmt_); }

Valor Sentencia::Columna(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER: return Valor::Entero(sqlite3_column_int64(stmt_, i));
        case SQLITE_FLOAT: return Valor::Real(sqlite3_column_double(stmt_, i));
        case SQLITE_TEXT: {
            auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            return Valor::Texto(std::string_view(p, sqlite3_column_bytes(stmt_, i)));
        }
        case SQLITE_BLOB: {
            auto p = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
            int n = sqlite3_column_bytes(stmt_, i);
            // SQLite returns a null pointer for a blob of length zero; it becomes an empty blob,
            // distinct from Nulo.
            return Valor::Blob(p ? std::string_view(p, n) : std::string_view());
        }
        default: return Valor::Nulo();
    }
}

int64_t Sentencia::Entero(int i) const { return sqlite3_column_int64(stmt_, i); }

std::string Sentencia::Texto(int i) const {
    // The text is requested before its length because this call may convert a number to text, and
    // the byte count must be that of the converted form. NULL gives an empty string.
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? std::string(p, sqlite3_column_bytes(stmt_, i)) : std::string();
}

std::string Sentencia::NombreColumna(int i) const {
    const char* n = sqlite3_column_name(stmt_, i);
    return n ? n : "";
}

// ---- Conexion ----

namespace {

// minusculas(text): the text in lower case, for the letters of Western
// European texts (A-Z and the accented capitals from U+00C0 to U+00DE).
void Minusculas(sqlite3_context* contexto, int, sqlite3_value** valores) {
    if (sqlite3_value_type(valores[0]) == SQLITE_NULL) return sqlite3_result_null(contexto);
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(valores[0]));
    std::string s(texto ? texto : "", static_cast<std::size_t>(sqlite3_value_bytes(valores[0])));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z') {
            s[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < s.size()) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            // C3 97 is the multiplication sign, which has no lower case.
            if (d >= 0x80 && d <= 0x9E && d != 0x97) s[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    sqlite3_result_text(contexto, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

}  // namespace

Conexion::Conexion(const std::string& ruta, bool soloLectura) {
    int flags = (soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                SQLITE_OPEN_SHAREDCACHE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(ruta.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string msg = "Abrir " + ruta + ": " + (db_ ? sqlite3_errmsg(db_) : "sin memoria");
        // A failed open can still hand back a handle that has to be closed, and its message is
        // lost with it, so `msg` is built first.
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErrorBaseDatos(msg);
    }
    // A busy file is retried for up to 5000 ms before a statement fails.
    sqlite3_busy_timeout(db_, 5000);
    // SQL functions belong to one connection, so each handle registers its own; FiltroASql writes
    // calls to it for comparisons in any case.
    sqlite3_create_function_v2(db_, "minusculas", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Minusculas, nullptr,
                               nullptr, nullptr);
    try {
        Ejecutar("PRAGMA cache_size = 10000");
        // Locks are kept once taken, instead of being released after each transaction, until the
        // connection closes.
        Ejecutar("PRAGMA locking_mode = EXCLUSIVE");
        Ejecutar("PRAGMA synchronous = OFF");
        Consultar("PRAGMA journal_mode = DELETE");
        // SQLite sets this per connection and ignores it inside a transaction, so it has to
        // precede any BEGIN.
        Ejecutar("PRAGMA foreign_keys = ON");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// The v2 form accepts statements not yet finalized and frees the handle after the last of them.
Conexion::~Conexion() { sqlite3_close_v2(db_); }

void Conexion::Ejecutar(std::string_view sql, const std::vector<Valor>& parametros) {
    Sentencia s(db_, sql);
    s.VincularTodos(parametros);
    while (s.Paso()) {
    }
}

Valor Conexion::Consultar(std::string_view sql, const std::vector<Valor>& parametros) {
    Sentencia s(db_, sql);
    s.VincularTodos(parametros);
    // Only the first column of the first row is read; no row and a NULL in that column give the
    // same Nulo.
    return s.Paso() ? s.Columna(0) : Valor::Nulo();
}

}  // namespace medranto
