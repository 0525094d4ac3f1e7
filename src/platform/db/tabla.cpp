/*
 * Keeps a cursor over one table as a list of rowids taken by a single query, filtered, limited to
 * a range and sorted by the index fields; whole rows are read into a cache only when asked for.
 * Abrir must come before any reading or moving. Changes go to a row buffer, and leaving the row
 * saves or drops it before the cursor moves. The database's generation number for the table tells
 * whether the list is still current: when it is, a save or deletion only adjusts the list,
 * otherwise the query runs again. Subscribers are told of moves and edits through Avisar.
 */
#include "platform/db/tabla.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "model/codificacion.h"

namespace medranto {

namespace {

// Compares byte by byte, without regard to case. The casts to unsigned char are needed because
// tolower is undefined for negative char values, which accented bytes can give.
bool MismoNombre(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Only spaces are cut, not tabs. A string of nothing but spaces gives an empty one, which
// AnalizarIndice takes as a part to skip.
std::string Recortar(std::string_view s) {
    std::size_t i = s.find_first_not_of(' '), f = s.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(i, f - i + 1));
}

// Text equality for Locate: whole or leading part, with or without case.
// A leading part is sought in a number's decimal text too.
bool CoincideLocalizar(const Valor& fila, const Valor& buscado, OpcionesLocalizar o) {
    const bool numero = fila.tipo == Valor::Tipo::Entero || fila.tipo == Valor::Tipo::Real;
    // Any other pair of types falls through to the typed comparison below, so a number sought
    // without the partial option is compared as a number.
    const bool comoTexto = buscado.tipo == Valor::Tipo::Texto && (fila.tipo == Valor::Tipo::Texto || (o.parcial && numero));
    if (!comoTexto) return CompararValores(fila, buscado) == 0;
    std::string a = numero ? fila.ComoTextoUtf8() : fila.datos;
    // The row's text is cut to the length sought, in bytes: a stored 1234 becomes "12" when "12"
    // is sought and matches. A shorter row text is left alone and so cannot match, while an empty
    // sought text matches any text.
    if (o.parcial && a.size() > buscado.datos.size()) a.resize(buscado.datos.size());
    return CompararValores(Valor::Texto(a), buscado, o.sinMayusculas) == 0;
}

}  // namespace

// For the event handlers: the table catches this exception around them and turns it into a quiet
// refusal, while other exceptions pass on to the caller.
void Abortar() { throw AbortoSilencioso{}; }

Valor TextoAnsi(std::string_view ansi) { return Valor::Texto(Utf8DesdeAnsi(ansi)); }

// ---- CampoTabla ----

const Valor& CampoTabla::valor() const { return t_->FilaActual()[i_]; }
const std::string& CampoTabla::Nombre() const { return t_->columnas_[i_].nombre; }
// Values are held in UTF-8, so the ANSI side is converted on the way out here and on the way in by
// AsignarTexto.
std::string CampoTabla::ComoTexto() const { return AnsiDesdeUtf8(ComoUtf8()); }
// Like the other assignments, it ends in Tabla::AsignarCampo, which throws unless the table is
// editing or inserting.
void CampoTabla::Asignar(int64_t v) { t_->AsignarCampo(i_, Valor::Entero(v)); }
void CampoTabla::AsignarReal(double v) { t_->AsignarCampo(i_, Valor::Real(v)); }
void CampoTabla::AsignarTexto(std::string_view ansi) { t_->AsignarCampo(i_, TextoAnsi(ansi)); }
void CampoTabla::AsignarUtf8(std::string_view utf8) { t_->AsignarCampo(i_, Valor::Texto(utf8)); }
void CampoTabla::AsignarBlob(std::string_view bytes) { t_->AsignarCampo(i_, Valor::Blob(bytes)); }
void CampoTabla::AsignarNulo() { t_->AsignarCampo(i_, Valor::Nulo()); }
void CampoTabla::AsignarValor(const Valor& v) { t_->AsignarCampo(i_, v); }

const std::string& CampoTabla::TipoDeclarado() const { return t_->Columna(i_).tipo; }

// ---- Tabla: set-up ----

Tabla::Tabla(BaseDatos& bd, std::string tabla, std::string camposIndice)
    : bd_(&bd), tabla_(std::move(tabla)), camposIndice_(std::move(camposIndice)) {
    // The database keeps this object's address until the destructor withdraws it, so the database
    // must outlive the table.
    bd_->Registrar(this);
}

Tabla::~Tabla() {
    Cerrar();
    bd_->Retirar(this);
}

void Tabla::FijarNombreTabla(std::string tabla) {
    // The columns, rowids and cached statements of an open table all belong to the old name, hence
    // the refusal.
    if (Activa()) throw ErrorBaseDatos("No se puede cambiar el nombre de una tabla abierta: " + tabla_);
    tabla_ = std::move(tabla);
}

void Tabla::ComprobarActiva() const {
    if (!Activa()) throw ErrorBaseDatos("La tabla " + tabla_ + " no está abierta");
}

// Parses fields separated by semicolons, each with optional letters after a colon: D for
// descending, N for ignoring case. "NOMBRE:N; FECHA:D" gives two fields, the first without case
// and the second descending; other letters are ignored. The result is built apart, so an unknown
// field throws with the old index still in place. The columns must be loaded first.
void Tabla::AnalizarIndice() {
    std::vector<CampoIndice> indice;
    std::size_t i = 0;
    // The test includes the end position so that an empty last part is still handled; the step to
    // f + 1 then ends the loop. An empty text yields no fields, and the order falls back to the
    // rowid.
    while (i <= camposIndice_.size()) {
        std::size_t f = camposIndice_.find(';', i);
        if (f == std::string::npos) f = camposIndice_.size();
        std::string parte = Recortar(std::string_view(camposIndice_).substr(i, f - i));
        i = f + 1;
        if (parte.empty()) continue;
        CampoIndice c{-1, false, false};
        std::size_t dos = parte.find(':');
        if (dos != std::string::npos) {
            for (char o : parte.substr(dos + 1)) {
                char u = static_cast<char>(std::toupper(static_cast<unsigned char>(o)));
                c.descendente = c.descendente || u == 'D';
                c.sinMayusculas = c.sinMayusculas || u == 'N';
            }
            parte = Recortar(parte.substr(0, dos));
        }
        c.columna = IndiceCampo(parte);
        if (c.columna < 0) throw ErrorBaseDatos("Campo de índice no encontrado: " + parte + " en " + tabla_);
        indice.push_back(c);
    }
    indice_ = std::move(indice);
}

void Tabla::FijarCamposIndice(const std::string& campos) {
    // On a closed table the text is only stored; the fields are checked when Abrir parses it.
    if (!Activa()) {
        camposIndice_ = campos;
        return;
    }
    if (!SalirDeEdicion()) return;
    // The text is swapped before parsing because AnalizarIndice reads the member, and put back if
    // a field is unknown, so text and parsed index stay in step.
    std::string anterior = std::exchange(camposIndice_, campos);
    try {
        AnalizarIndice();
    } catch (...) {
        camposIndice_ = anterior;
        throw;
    }
    // The rows are sorted anew but the cursor stays on the same rowid.
    TomarInstantanea(IdFila());
    Avisar(-1);
}

void Tabla::FijarFiltro(Filtro f) {
    filtro_ = std::move(f);
    // A filter set while filtering is off is just kept; Filtrar(true) brings it into force.
    if (Activa() && filtrado_) {
        SalirDeEdicion();
        TomarInstantanea(0);
        Primero();
    }
}

void Tabla::FijarFiltroTexto(std::string_view ansi) { FijarFiltro(AnalizarFiltro(ansi)); }

void Tabla::Filtrar(bool activo) {
    if (filtrado_ == activo) return;
    filtrado_ = activo;
    if (Activa()) {
        SalirDeEdicion();
        TomarInstantanea(0);
        Primero();
    }
}

void Tabla::Abrir() {
    if (Activa()) return;
    // The columns come first because the index is resolved against them. A failure in either call
    // leaves the table inactive, since the state changes only afterwards.
    columnas_ = bd_->Columnas(tabla_);
    AnalizarIndice();
    estado_ = EstadoTabla::Navegando;
    try {
        TomarInstantanea(0);
    } catch (...) {
        estado_ = EstadoTabla::Inactiva;
        throw;
    }
    pos_ = filas_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = filas_.empty();
    Avisar(-1);
}

// An edit in progress is dropped, not saved. The filter, range and index text are kept and apply
// again at the next Abrir.
void Tabla::Cerrar() {
    if (!Activa()) return;
    estado_ = EstadoTabla::Inactiva;
    filas_.clear();
    cache_.clear();
    sentencias_.clear();
    buffer_.clear();
    modificado_ = false;
    pos_ = -1;
    eof_ = bof_ = true;
}

void Tabla::Refrescar() {
    ComprobarActiva();
    if (!SalirDeEdicion()) return;
    // Queries again even when the generation has not changed, keeping the current row if it is
    // still in the list.
    TomarInstantanea(IdFila());
    Avisar(-1);
}

// ---- Fields ----

int Tabla::IndiceCampo(std::string_view nombre) const {
    for (std::size_t i = 0; i < columnas_.size(); ++i)
        if (MismoNombre(columnas_[i].nombre, nombre)) return static_cast<int>(i);
    return -1;
}

std::string Tabla::TituloCampo(const std::string& nombre) const {
    const auto t = titulos_.find(nombre);
    return t == titulos_.end() ? std::string() : t->second;
}

// The object returned holds the column's index and no value, so it reads whichever row is current
// at the time it is asked.
CampoTabla Tabla::Campo(std::string_view nombre) {
    int i = IndiceCampo(nombre);
    if (i < 0) throw ErrorBaseDatos("Campo no encontrado: " + std::string(nombre) + " en " + tabla_);
    return CampoTabla(*this, i);
}

CampoTabla Tabla::Campo(int i) {
    if (i < 0 || i >= NumCampos()) throw ErrorBaseDatos("Campo fuera de rango en " + tabla_);
    return CampoTabla(*this, i);
}

const std::vector<Valor>& Tabla::FilaActual() {
    ComprobarActiva();
    // While editing, readers see the buffer with the values assigned so far, not the stored row.
    if (EnEdicion()) return buffer_;
    AsegurarVigente();
    if (pos_ < 0) {
        // With no current row the caller still gets one null per column, so fields can be read
        // without a test. The vector is shared by the tables of the thread and rewritten by the
        // next such call.
        static thread_local std::vector<Valor> vacia;
        vacia.assign(columnas_.size(), Valor::Nulo());
        return vacia;
    }
    return FilaEnPosicion(pos_);
}

// Gives the stored row even for the one being edited. The reference points into the cache, which
// may be emptied by a later read, so copy what must last.
const std::vector<Valor>& Tabla::FilaEn(int posicion) {
    ComprobarActiva();
    AsegurarVigente();
    if (posicion < 0 || posicion >= static_cast<int>(filas_.size()))
        throw ErrorBaseDatos("Fila fuera de rango en " + tabla_);
    return FilaEnPosicion(posicion);
}

std::vector<std::pair<int64_t, Valor>> Tabla::ValoresCampo(std::string_view campo) {
    ComprobarActiva();
    AsegurarVigente();
    const std::string columna = ColumnaSql(std::string(campo));
    std::vector<std::pair<int64_t, Valor>> valores;
    valores.reserve(filas_.size());
    // Maps each rowid to its place in the list, so the values come back in the cursor's order
    // although the query below has none.
    std::unordered_map<int64_t, std::size_t> posiciones(filas_.size());
    for (int64_t rowid : filas_) {
        posiciones.emplace(rowid, valores.size());
        valores.emplace_back(rowid, Valor::Nulo());
    }
    // One pass over the whole table replaces a read per row. Rows outside the filter or range are
    // not in the map and are skipped; a listed row that has since gone keeps its null.
    Sentencia s(bd_->conexion().db(), "SELECT rowid, " + columna + " FROM " + Identificador(tabla_));
    while (s.Paso()) {
        const auto p = posiciones.find(s.Entero(0));
        if (p != posiciones.end()) valores[p->second].second = s.Columna(1);
    }
    return valores;
}

const std::vector<Valor>& Tabla::FilaEnPosicion(int posicion) {
    const int64_t rowid = filas_[static_cast<std::size_t>(posicion)];
    // LeerDesde also brings in the following rows, which suits reading in order. If the row no
    // longer exists it is not cached there, and FilaDe then supplies nulls.
    if (!cache_.count(rowid)) LeerDesde(posicion);
    return FilaDe(rowid);
}

// The row at `desde` and those after it that the cache lacks, as many as
// FilasPorLectura and the room in the cache allow, by one statement; the
// list of rowids is filled up by repeating the first.
void Tabla::LeerDesde(int desde) {
    // A full cache is emptied whole, which invalidates references to rows handed out before.
    if (cache_.size() >= limiteCache_) cache_.clear();
    const std::size_t sitio = std::min(FilasPorLectura, limiteCache_ - cache_.size());
    std::vector<Valor> rowids;
    for (std::size_t p = static_cast<std::size_t>(desde); p < filas_.size() && rowids.size() < sitio; ++p)
        if (!cache_.count(filas_[p])) rowids.push_back(Valor::Entero(filas_[p]));
    // front() relies on the row at `desde` not being cached, which FilaEnPosicion has checked. The
    // fixed number of values keeps the SQL text the same, so one prepared statement serves every
    // block; a repeated rowid inside IN returns its row once.
    rowids.resize(FilasPorLectura, rowids.front());
    std::string marcas = "?";
    for (std::size_t i = 1; i < FilasPorLectura; ++i) marcas += ",?";
    Sentencia& s = SentenciaCache("SELECT rowid, * FROM " + Identificador(tabla_) + " WHERE rowid IN (" + marcas + ")");
    s.VincularTodos(rowids);
    while (s.Paso()) {
        std::vector<Valor> fila(columnas_.size());
        // Result column 0 is the rowid, so field i - 1 is in column i.
        for (int i = 1; i < s.Columnas() && i <= static_cast<int>(fila.size()); ++i) fila[i - 1] = s.Columna(i);
        cache_.emplace(s.Entero(0), std::move(fila));
    }
    s.Reiniciar();
}

// Reads a single row, for searches that jump about the list. A rowid that no longer exists is
// cached as a row of nulls rather than reported.
const std::vector<Valor>& Tabla::FilaDe(int64_t rowid) {
    auto it = cache_.find(rowid);
    if (it != cache_.end()) return it->second;
    if (cache_.size() >= limiteCache_) cache_.clear();
    Sentencia& s = SentenciaCache("SELECT * FROM " + Identificador(tabla_) + " WHERE rowid = ?");
    s.Vincular(1, Valor::Entero(rowid));
    std::vector<Valor> fila(columnas_.size());
    if (s.Paso())
        for (int i = 0; i < s.Columnas() && i < static_cast<int>(fila.size()); ++i) fila[i] = s.Columna(i);
    s.Reiniciar();
    return cache_.emplace(rowid, std::move(fila)).first->second;
}

// Statements are kept by their exact SQL text until Cerrar. Callers share them, so each resets the
// statement when done.
Sentencia& Tabla::SentenciaCache(const std::string& sql) {
    auto it = sentencias_.find(sql);
    if (it == sentencias_.end()) it = sentencias_.emplace(sql, Sentencia(bd_->conexion().db(), sql)).first;
    return it->second;
}

// ---- Snapshot ----

std::string Tabla::ColumnaSql(const std::string& nombre) const {
    // The name has to be a known column before it reaches any SQL, and goes in quoted with its
    // declared spelling.
    int i = IndiceCampo(nombre);
    if (i < 0) throw ErrorBaseDatos("Campo no encontrado: " + nombre + " en " + tabla_);
    return Identificador(columnas_[i].nombre);
}

namespace {

// Lexicographic bound over the first fields of an index: rows at or after
// (inferior) or at or before the given key in index order.
struct CotaIndice {
    const std::vector<ColumnaTabla>& columnas;
    std::vector<std::pair<int, std::pair<bool, bool>>> campos;  // column, (descending, nocase)

    // Builds the bound recursively, one field at a time. With index A, B descending and the key
    // (5, 7), the lower bound is ("A" > ? OR ("A" IS ? AND "B" <= ?)) with the values 5, 5, 7.
    // Values are pushed in the order of their marks. The key must have at least one value and no
    // more than the index has fields.
    std::string Sql(std::size_t i, const std::vector<Valor>& v, bool inferior, std::vector<Valor>& p) const {
        std::string col = Identificador(columnas[campos[i].first].nombre);
        if (campos[i].second.second) col += " COLLATE NOCASE";
        // A descending field turns the comparison round: the rows after a key in index order are
        // those with smaller values.
        bool mayor = inferior != campos[i].second.first;
        p.push_back(v[i]);
        if (i + 1 == v.size()) return col + (mayor ? " >= ?" : " <= ?");
        // IS is used instead of = because a null key value must match null rows, which = would not
        // do.
        std::string s = "(" + col + (mayor ? " > ?" : " < ?") + " OR (" + col + " IS ?";
        p.push_back(v[i]);
        return s + " AND " + Sql(i + 1, v, inferior, p) + "))";
    }
};

}  // namespace

// Appends its values after those already in `parametros`, so the caller must place this text after
// its own marks. Brackets around each part keep an OR inside one from taking in the next, and "1"
// gives a valid condition when nothing restricts the rows.
std::string Tabla::CondicionSql(std::vector<Valor>& parametros) const {
    std::vector<std::string> partes;
    if (filtrado_ && !filtro_.vacio())
        partes.push_back(FiltroASql(filtro_, parametros, [this](const std::string& n) { return ColumnaSql(n); }));
    if (hayRango_) {
        CotaIndice cota{columnas_, {}};
        for (const CampoIndice& c : indice_) cota.campos.push_back({c.columna, {c.descendente, c.sinMayusculas}});
        if (!rangoDesde_.empty()) partes.push_back(cota.Sql(0, rangoDesde_, true, parametros));
        if (!rangoHasta_.empty()) partes.push_back(cota.Sql(0, rangoHasta_, false, parametros));
    }
    if (partes.empty()) return "1";
    std::string s;
    for (std::size_t i = 0; i < partes.size(); ++i) s += (i ? " AND (" : "(") + partes[i] + ")";
    return s;
}

// The closing rowid makes the order total: rows with equal keys have a fixed place, and
// PosicionOrdenada breaks ties the same way. It must stay ascending, also after descending fields.
std::string Tabla::OrdenSql() const {
    std::string s;
    for (const CampoIndice& c : indice_) {
        s += Identificador(columnas_[c.columna].nombre);
        if (c.sinMayusculas) s += " COLLATE NOCASE";
        if (c.descendente) s += " DESC";
        s += ", ";
    }
    return s + "rowid";
}

void Tabla::TomarInstantanea(int64_t mantener) {
    // Read before the query, so a change marked while the rows are being fetched leaves the list
    // outdated and the next check takes it again.
    uint64_t generacion = bd_->Generacion(tabla_);
    std::vector<Valor> p;
    std::string sql = "SELECT rowid FROM " + Identificador(tabla_) + " WHERE " + CondicionSql(p) + " ORDER BY " + OrdenSql();
    Sentencia s(bd_->conexion().db(), sql);
    s.VincularTodos(p);
    // The old list is dropped only once the new query has been prepared and bound, so an error in
    // its SQL leaves the previous one usable.
    filas_.clear();
    while (s.Paso()) filas_.push_back(s.Entero(0));
    generacion_ = generacion;
    cache_.clear();
    int n = static_cast<int>(filas_.size());
    auto it = mantener ? std::find(filas_.begin(), filas_.end(), mantener) : filas_.end();
    // If the row to keep is not found, or `mantener` is 0, the old position is held within the
    // list: position 7 with 5 rows left becomes 4, and with no rows it becomes -1.
    if (it != filas_.end())
        pos_ = static_cast<int>(it - filas_.begin());
    else
        pos_ = std::min(std::max(pos_, 0), n - 1);
    if (n == 0) eof_ = bof_ = true;
}

void Tabla::AsegurarVigente() {
    // Not done while editing or inserting, because pos_ must go on pointing at the row being
    // changed.
    if (estado_ == EstadoTabla::Navegando && generacion_ != bd_->Generacion(tabla_)) TomarInstantanea(IdFila());
}

// Compares only the first n index fields, so a short key equals every row that shares them. The
// sign is reversed for descending fields, so that a negative result means earlier in the list.
int Tabla::CompararClave(const std::vector<Valor>& fila, const std::vector<Valor>& clave, std::size_t n) const {
    for (std::size_t i = 0; i < n && i < indice_.size(); ++i) {
        const CampoIndice& c = indice_[i];
        int r = CompararValores(fila[c.columna], clave[i], c.sinMayusculas);
        if (r) return c.descendente ? -r : r;
    }
    return 0;
}

// Finds where a saved row belongs by the same order as OrdenSql. The list must be sorted and must
// not contain the row itself.
int Tabla::PosicionOrdenada(const std::vector<Valor>& clave, int64_t rowid) {
    auto antes = [&](int64_t otra) {
        int r = CompararClave(FilaDe(otra), clave, indice_.size());
        return r < 0 || (r == 0 && otra < rowid);
    };
    int lo = 0, hi = static_cast<int>(filas_.size());
    // A row that sorts last, as new ones often do, is settled by reading one other row instead of
    // a full binary search.
    if (hi > 0 && antes(filas_[hi - 1])) return hi;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (antes(filas_[mid]))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Lets SQLite judge the row by the same condition as the list's query, so both agree on which rows
// belong. The rowid goes first among the values because its mark does.
bool Tabla::PasaFiltroYRango(int64_t rowid) {
    if (!(filtrado_ && !filtro_.vacio()) && !hayRango_) return true;
    std::vector<Valor> p{Valor::Entero(rowid)};
    std::string sql = "SELECT 1 FROM " + Identificador(tabla_) + " WHERE rowid = ? AND " + CondicionSql(p);
    return !bd_->Consultar(sql, p).nulo();
}

// ---- Navigation ----

void Tabla::Colocar(int posicion) {
    // Moves without telling subscribers; the caller calls Avisar once the flags are final.
    pos_ = posicion;
    eof_ = bof_ = false;
}

void Tabla::Primero() {
    ComprobarActiva();
    // Saving comes before the check for a current list, since a save can itself change the list.
    // When a handler refuses the save, the cursor stays where it is.
    if (!SalirDeEdicion()) return;
    AsegurarVigente();
    pos_ = filas_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = filas_.empty();
    Avisar(-1);
}

void Tabla::Ultimo() {
    ComprobarActiva();
    if (!SalirDeEdicion()) return;
    AsegurarVigente();
    pos_ = static_cast<int>(filas_.size()) - 1;
    eof_ = true;
    bof_ = filas_.empty();
    Avisar(-1);
}

void Tabla::Siguiente() { MoverPor(1); }
void Tabla::Anterior() { MoverPor(-1); }

// Returns the rows really moved, with sign. From position 8 of 10 rows, a move of 5 stops at 9,
// returns 1 and sets eof_. Reaching the last row exactly does not set it; only trying to go beyond
// does.
int Tabla::MoverPor(int n) {
    ComprobarActiva();
    if (!SalirDeEdicion()) return 0;
    AsegurarVigente();
    int total = static_cast<int>(filas_.size());
    int destino = std::clamp(pos_ + n, 0, std::max(total - 1, 0));
    int movidas = total ? destino - pos_ : 0;
    // Must come before the flags are set, because Colocar clears both.
    if (movidas) Colocar(destino);
    if (n > 0 && movidas < n) eof_ = true;
    if (n < 0 && movidas > n) bof_ = true;
    if (movidas) Avisar(-1);
    return movidas;
}

int Tabla::NumeroRegistros() {
    ComprobarActiva();
    AsegurarVigente();
    return static_cast<int>(filas_.size());
}

int Tabla::NumRegistro() const { return pos_ + 1; }

int64_t Tabla::IdFila() const {
    // 0 stands for no row, and TomarInstantanea and the bookmark methods read it that way.
    return pos_ >= 0 && pos_ < static_cast<int>(filas_.size()) ? filas_[pos_] : 0;
}

// Cuts the key to the index's fields and converts each value as its column would store it. Numbers
// sort before text, so "12" sought in an integer column would match nothing unless turned into 12.
std::vector<Valor> Tabla::ClaveConAfinidad(const std::vector<Valor>& clave) const {
    if (indice_.empty() || clave.empty()) throw ErrorBaseDatos("Búsqueda sin índice en " + tabla_);
    std::vector<Valor> k;
    for (std::size_t i = 0; i < clave.size() && i < indice_.size(); ++i)
        k.push_back(AplicarAfinidad(clave[i], columnas_[indice_[i].columna].tipo));
    return k;
}

// Binary search for the first row not before the key, or the list's size if there is none. With
// 10, 20, 20, 30 and the key 20 it tests positions 2, 1 and 0 and returns 1, the first of the
// equal rows.
int Tabla::CotaInferior(const std::vector<Valor>& k) {
    int lo = 0, hi = static_cast<int>(filas_.size());
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (CompararClave(FilaDe(filas_[mid]), k, k.size()) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool Tabla::BuscarClave(const std::vector<Valor>& clave) {
    ComprobarActiva();
    std::vector<Valor> k = ClaveConAfinidad(clave);
    if (!SalirDeEdicion()) return false;
    AsegurarVigente();
    int p = CotaInferior(k);
    // The bound only says where the key would be, so the row there still has to be compared.
    // Without a match the cursor does not move.
    bool hallada = p < static_cast<int>(filas_.size()) && CompararClave(FilaDe(filas_[p]), k, k.size()) == 0;
    if (hallada) {
        Colocar(p);
        Avisar(-1);
    }
    return hallada;
}

void Tabla::BuscarCercano(const std::vector<Valor>& clave) {
    ComprobarActiva();
    std::vector<Valor> k = ClaveConAfinidad(clave);
    if (!SalirDeEdicion()) return;
    AsegurarVigente();
    if (filas_.empty()) return;
    // A key beyond the last row gives the list's size, which is brought back to the last row.
    Colocar(std::min(CotaInferior(k), static_cast<int>(filas_.size()) - 1));
    Avisar(-1);
}

// Goes through the list in order and stops at the first match, so it needs no index but may read
// every row. Fields without a matching value are ignored, and the cursor stays put when nothing is
// found.
bool Tabla::Localizar(const std::vector<std::string>& campos, const std::vector<Valor>& valores,
                      OpcionesLocalizar opciones) {
    ComprobarActiva();
    if (!SalirDeEdicion()) return false;
    AsegurarVigente();
    std::vector<int> cols;
    std::vector<Valor> buscados;
    for (std::size_t i = 0; i < campos.size() && i < valores.size(); ++i) {
        int c = IndiceCampo(campos[i]);
        if (c < 0) throw ErrorBaseDatos("Campo no encontrado: " + campos[i] + " en " + tabla_);
        cols.push_back(c);
        // Leading characters stay characters, whatever the column holds.
        const bool caracteres = opciones.parcial && valores[i].tipo == Valor::Tipo::Texto;
        buscados.push_back(caracteres ? valores[i] : AplicarAfinidad(valores[i], columnas_[c].tipo));
    }
    for (int p = 0; p < static_cast<int>(filas_.size()); ++p) {
        const std::vector<Valor>& fila = FilaDe(filas_[p]);
        bool ok = true;
        for (std::size_t i = 0; ok && i < cols.size(); ++i) ok = CoincideLocalizar(fila[cols[i]], buscados[i], opciones);
        if (ok) {
            Colocar(p);
            Avisar(-1);
            return true;
        }
    }
    return false;
}

// Both bounds are inclusive and apply to the leading index fields; an empty one leaves that side
// open. A short upper key takes in every row that shares its values, whatever the remaining fields
// hold. The range lasts until CancelarRango, even across Cerrar.
void Tabla::FijarRango(const std::vector<Valor>& desde, const std::vector<Valor>& hasta) {
    ComprobarActiva();
    if (!SalirDeEdicion()) return;
    rangoDesde_.clear();
    rangoHasta_.clear();
    for (std::size_t i = 0; i < desde.size() && i < indice_.size(); ++i)
        rangoDesde_.push_back(AplicarAfinidad(desde[i], columnas_[indice_[i].columna].tipo));
    for (std::size_t i = 0; i < hasta.size() && i < indice_.size(); ++i)
        rangoHasta_.push_back(AplicarAfinidad(hasta[i], columnas_[indice_[i].columna].tipo));
    hayRango_ = true;
    TomarInstantanea(0);
    Primero();
}

void Tabla::CancelarRango() {
    if (!hayRango_) return;
    hayRango_ = false;
    rangoDesde_.clear();
    rangoHasta_.clear();
    if (!Activa() || !SalirDeEdicion()) return;
    TomarInstantanea(0);
    Primero();
}

// A bookmark is a rowid, so it survives a new sort order but counts as invalid while the filter or
// range hides its row.
bool Tabla::MarcadorValido(int64_t marcador) {
    ComprobarActiva();
    AsegurarVigente();
    return marcador != 0 && std::find(filas_.begin(), filas_.end(), marcador) != filas_.end();
}

int64_t Tabla::MarcadorEn(int posicion) {
    ComprobarActiva();
    AsegurarVigente();
    return posicion >= 0 && posicion < static_cast<int>(filas_.size()) ? filas_[static_cast<std::size_t>(posicion)] : 0;
}

int Tabla::PosicionDeMarcador(int64_t marcador) {
    ComprobarActiva();
    AsegurarVigente();
    auto it = std::find(filas_.begin(), filas_.end(), marcador);
    return marcador == 0 || it == filas_.end() ? -1 : static_cast<int>(it - filas_.begin());
}

bool Tabla::IrAMarcador(int64_t marcador) {
    ComprobarActiva();
    if (!SalirDeEdicion()) return false;
    AsegurarVigente();
    auto it = std::find(filas_.begin(), filas_.end(), marcador);
    if (marcador == 0 || it == filas_.end()) return false;
    Colocar(static_cast<int>(it - filas_.begin()));
    Avisar(-1);
    return true;
}

// ---- Editing ----

void Tabla::Editar() {
    ComprobarActiva();
    if (EnEdicion()) return;
    AsegurarVigente();
    if (pos_ < 0) {
        (void)Anadir();  // a refusal leaves the cursor as it was
        return;
    }
    // Working on a copy lets Cancelar undo the edit by dropping the buffer. asignados_ records
    // which columns were written, and only those reach the UPDATE.
    buffer_ = FilaDe(filas_[pos_]);
    asignados_.assign(columnas_.size(), false);
    estado_ = EstadoTabla::Edicion;
    modificado_ = false;
}

bool Tabla::Insertar() { return ComenzarNuevo(false); }
bool Tabla::Anadir() { return ComenzarNuevo(true); }

bool Tabla::ComenzarNuevo(bool alFinal) {
    ComprobarActiva();
    if (!SalirDeEdicion()) return false;
    AsegurarVigente();
    // Where Cancelar returns to: after a dropped Anadir the cursor lands on the last row, after a
    // dropped Insertar on the row it came from.
    posAntesDeNuevo_ = alFinal ? static_cast<int>(filas_.size()) - 1 : pos_;
    nuevoAlFinal_ = alFinal;
    buffer_.assign(columnas_.size(), Valor::Nulo());
    asignados_.assign(columnas_.size(), false);
    estado_ = EstadoTabla::Insercion;
    modificado_ = false;
    eof_ = bof_ = false;
    // The handler may save or cancel the new row itself. The counter tells the two apart
    // afterwards: a saved row counts as success.
    uint64_t antes = insercionesGrabadas_;
    if (AlNuevoRegistro) {
        try {
            AlNuevoRegistro(*this);
        } catch (const AbortoSilencioso&) {
            // The handler may have ended the insertion before aborting, so only one still open is
            // cancelled.
            if (estado_ == EstadoTabla::Insercion) Cancelar();
            return false;
        } catch (...) {
            if (estado_ == EstadoTabla::Insercion) Cancelar();
            throw;
        }
    }
    if (estado_ != EstadoTabla::Insercion) return insercionesGrabadas_ != antes;
    // Values set by the handler do not count as a change, so a new row the user leaves untouched
    // is dropped instead of saved. They stay marked in asignados_ and are written if the row is
    // saved.
    modificado_ = false;
    Avisar(-1);
    return true;
}

void Tabla::AsignarCampo(int i, Valor v) {
    if (estado_ != EstadoTabla::Edicion && estado_ != EstadoTabla::Insercion)
        throw ErrorBaseDatos("La tabla " + tabla_ + " no está en edición");
    buffer_[i] = std::move(v);
    asignados_[i] = true;
    modificado_ = true;
    // Passes the column's index, while -1 tells subscribers that the row or the whole list may
    // have changed.
    Avisar(i);
}

// Names only the assigned columns, so SQLite fills the others with their defaults. With A and C
// assigned, the text is INSERT INTO "T" ("A", "C") VALUES (?, ?) RETURNING rowid; with none,
// DEFAULT VALUES is used.
int64_t Tabla::GrabarInsercion() {
    std::string cols, marcas;
    std::vector<Valor> p;
    for (std::size_t i = 0; i < columnas_.size(); ++i) {
        if (!asignados_[i]) continue;
        cols += (p.empty() ? "" : ", ") + Identificador(columnas_[i].nombre);
        marcas += p.empty() ? "?" : ", ?";
        p.push_back(buffer_[i]);
    }
    std::string sql = "INSERT INTO " + Identificador(tabla_) +
                      (p.empty() ? " DEFAULT VALUES" : " (" + cols + ") VALUES (" + marcas + ")") + " RETURNING rowid";
    Sentencia& s = SentenciaCache(sql);
    s.VincularTodos(p);
    int64_t id = 0;
    try {
        if (s.Paso()) id = s.Entero(0);
        // Stepping on until no row is left lets the INSERT finish before the statement is reset.
        while (s.Paso()) {
        }
    } catch (...) {
        s.Reiniciar();
        throw;
    }
    s.Reiniciar();
    return id;
}

// Updates the assigned columns alone, leaving the others as stored. Returns whether the row may
// now belong elsewhere in the list: an index field was assigned, or a filter or range is on, which
// any column could affect.
bool Tabla::GrabarEdicion(int64_t rowid) {
    std::string sets;
    std::vector<Valor> p;
    bool mover = filtrado_ || hayRango_;
    bool clave = false;
    for (std::size_t i = 0; i < columnas_.size(); ++i) {
        if (!asignados_[i]) continue;
        sets += (p.empty() ? "" : ", ") + Identificador(columnas_[i].nombre) + " = ?";
        p.push_back(buffer_[i]);
        for (const CampoIndice& c : indice_) clave = clave || c.columna == static_cast<int>(i);
    }
    if (p.empty()) return false;
    p.push_back(Valor::Entero(rowid));
    Sentencia& s = SentenciaCache("UPDATE " + Identificador(tabla_) + " SET " + sets + " WHERE rowid = ?");
    s.VincularTodos(p);
    try {
        while (s.Paso()) {
        }
    } catch (...) {
        s.Reiniciar();
        throw;
    }
    s.Reiniciar();
    return mover || clave;
}

// Returns false only when AntesDeGrabar aborts or ends the edit itself. An SQLite error is thrown
// before the state changes, so the buffer is still there to correct and save again.
bool Tabla::Grabar() {
    ComprobarActiva();
    if (estado_ != EstadoTabla::Edicion && estado_ != EstadoTabla::Insercion) return true;
    if (AntesDeGrabar) {
        try {
            AntesDeGrabar(*this);
        } catch (const AbortoSilencioso&) {
            return false;
        }
        if (estado_ != EstadoTabla::Edicion && estado_ != EstadoTabla::Insercion) return false;
    }
    // Taken before writing, because MarcarCambio concerns this very change. The new generation may
    // be adopted only if the list was current beforehand; otherwise changes from elsewhere would
    // be missed.
    bool vigente = generacion_ == bd_->Generacion(tabla_);
    bool insercion = estado_ == EstadoTabla::Insercion;
    int64_t id = insercion ? GrabarInsercion() : IdFila();
    bool mover = insercion || GrabarEdicion(id);
    bd_->MarcarCambio(tabla_);
    if (vigente) generacion_ = bd_->Generacion(tabla_);
    if (insercion) ++insercionesGrabadas_;
    estado_ = EstadoTabla::Navegando;
    modificado_ = false;
    buffer_.clear();
    // The cached copy holds the values from before the save.
    cache_.erase(id);
    if (!vigente)
        TomarInstantanea(id);
    else if (mover)
        RecolocarTrasGrabar(id, insercion);
    Avisar(-1);
    return true;
}

void Tabla::RecolocarTrasGrabar(int64_t rowid, bool insercion) {
    int anterior = insercion ? posAntesDeNuevo_ : pos_;
    // The old entry goes first, since its new values may no longer fit its place and the binary
    // search needs a sorted list.
    if (!insercion && pos_ >= 0) filas_.erase(filas_.begin() + pos_);
    if (PasaFiltroYRango(rowid)) {
        std::vector<Valor> clave;
        const std::vector<Valor>& fila = FilaDe(rowid);
        // The key is copied because PosicionOrdenada reads other rows, which may empty the cache
        // that `fila` points into.
        for (const CampoIndice& c : indice_) clave.push_back(fila[c.columna]);
        int p = PosicionOrdenada(clave, rowid);
        filas_.insert(filas_.begin() + p, rowid);
        Colocar(p);
        return;
    }
    int n = static_cast<int>(filas_.size());
    // The saved row fails the filter or range, so the cursor takes the row now in its place. If
    // the last of 5 was edited out, position 4 becomes 3.
    pos_ = std::min(std::max(anterior, 0), n - 1);
    eof_ = bof_ = n == 0;
}

// Does nothing while browsing, so Borrar can call it without a test. Subscribers get
// AvisoFilaRevertida only when an edit with assigned values is undone.
void Tabla::Cancelar() {
    if (estado_ == EstadoTabla::Insercion) {
        int n = static_cast<int>(filas_.size());
        pos_ = std::min(std::max(posAntesDeNuevo_, 0), n - 1);
        eof_ = bof_ = n == 0;
    }
    if (EnEdicion()) {
        const bool revertida = estado_ == EstadoTabla::Edicion && modificado_;
        estado_ = EstadoTabla::Navegando;
        buffer_.clear();
        modificado_ = false;
        Avisar(revertida ? AvisoFilaRevertida : -1);
    }
}

// The place to show the unsaved row: after the last for Anadir, at the cursor for Insertar. Its
// final place comes from the index order when it is saved.
int Tabla::FilaInsercion() const {
    if (estado_ != EstadoTabla::Insercion) return -1;
    const int n = static_cast<int>(filas_.size());
    return nuevoAlFinal_ ? n : std::clamp(pos_, 0, n);
}

// Called before the cursor moves. A changed row is saved, an untouched one dropped; false means
// that the save was refused and the caller must stop.
bool Tabla::SalirDeEdicion() {
    if (estado_ != EstadoTabla::Edicion && estado_ != EstadoTabla::Insercion) return true;
    if (modificado_) return Grabar();
    Cancelar();
    return true;
}

bool Tabla::Borrar() {
    ComprobarActiva();
    if (estado_ == EstadoTabla::Insercion) {
        Cancelar();
        return true;
    }
    // Assigned values are discarded rather than saved, as the row is about to go.
    Cancelar();
    AsegurarVigente();
    if (pos_ < 0) return false;
    if (AntesDeBorrar) {
        try {
            AntesDeBorrar(*this);
        } catch (const AbortoSilencioso&) {
            return false;
        }
        // The handler may have changed the table, so the list and the position are checked again
        // before a row is chosen.
        AsegurarVigente();
        if (pos_ < 0) return false;
    }
    bool vigente = generacion_ == bd_->Generacion(tabla_);
    int64_t id = filas_[pos_];
    bd_->conexion().Ejecutar("DELETE FROM " + Identificador(tabla_) + " WHERE rowid = ?", {Valor::Entero(id)});
    bd_->MarcarCambio(tabla_);
    if (vigente) generacion_ = bd_->Generacion(tabla_);
    filas_.erase(filas_.begin() + pos_);
    cache_.erase(id);
    int n = static_cast<int>(filas_.size());
    // The position stays, so the next row becomes current; after deleting the last of 3, position
    // 2 becomes 1, and an empty list gives -1.
    pos_ = std::min(pos_, n - 1);
    eof_ = bof_ = n == 0;
    if (!vigente) TomarInstantanea(0);
    if (DespuesDeBorrar) {
        // The row is already gone, so an abort from this handler is ignored and the deletion still
        // counts.
        try {
            DespuesDeBorrar(*this);
        } catch (const AbortoSilencioso&) {
        }
    }
    Avisar(-1);
    return true;
}

// ---- Notifications ----

int Tabla::Suscribir(AvisoCambio aviso) {
    // Numbers only go up, so an old one passed to Desuscribir does not remove a later subscriber.
    int id = siguienteAviso_++;
    avisos_[id] = std::move(aviso);
    return id;
}

void Tabla::Desuscribir(int id) { avisos_.erase(id); }

void Tabla::ActivarControles() {
    // Calls nest, and only the one that brings the count to zero sends a notice, which makes up
    // for those held back meanwhile. A surplus call is ignored.
    if (controlesDesactivados_ == 0) return;
    if (--controlesDesactivados_ == 0 && Activa()) Avisar(-1);
}

void Tabla::Avisar(int campo) {
    if (controlesDesactivados_ > 0 || avisos_.empty()) return;
    // Works on a copy because a subscriber may add or remove others while being called. One
    // removed during the round is skipped by the test below, and one added waits for the next
    // notice.
    std::vector<std::pair<int, AvisoCambio>> copia(avisos_.begin(), avisos_.end());
    for (auto& [id, aviso] : copia)
        if (avisos_.count(id)) aviso(*this, campo);
}

}  // namespace medranto
