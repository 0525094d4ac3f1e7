/*
 * Keeps a matrix of subject line indices and edits the model's lines through it. FijarLista comes
 * first and records the position of each entity; Disponer then sizes the cells from the lists of
 * the two axis kinds, and Llenar places the lines by their ids. A cell holds an index and no data
 * of its own, so the texts, colours and panel are read from the model at each call. Several lines
 * can share a cell, which shows one of them while OtraAsig steps to the next. An edit changes the
 * line and its cell together, without a new layout.
 */
#include "model/cuadro_pga.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "model/utilidades.h"

namespace medranto {

namespace {

// Anything but 'P' or 'G' counts as 'A', here and in the helpers below. FijarLista and the axis
// choosers turn other letters away with TipoValido.
int Indice(char tipo) { return tipo == 'P' ? 0 : tipo == 'G' ? 1 : 2; }
bool TipoValido(char tipo) { return tipo == 'P' || tipo == 'G' || tipo == 'A'; }

int Capacidad(char tipo) { return tipo == 'P' ? MaxProfes : tipo == 'G' ? MaxGrupos : MaxNomAsig; }

int32_t IdDeLinea(const TAsignatura& a, char tipo) {
    return tipo == 'P' ? a.IdProf : tipo == 'G' ? a.IdGrupo : a.IdNomAsig;
}

int32_t& IdDeLinea(TAsignatura& a, char tipo) { return tipo == 'P' ? a.IdProf : tipo == 'G' ? a.IdGrupo : a.IdNomAsig; }

const std::string& TextoDeTipo(const PanelPGA& p, char tipo) {
    return tipo == 'P' ? p.prof : tipo == 'G' ? p.grup : p.asig;
}

// The decimal value of a box (0 when empty or not a number).
int Decimal(const std::string& texto) {
    int valor = 0;
    const char* inicio = texto.data();
    while (inicio < texto.data() + texto.size() && *inicio == ' ') ++inicio;
    // Reading stops at the first character that is no digit, so " 12a" gives 12. With no number in
    // front, or one too large for an int, valor keeps its 0.
    std::from_chars(inicio, texto.data() + texto.size(), valor);
    return valor;
}

// A connection number or level: 29999 when 0 or less.
int16_t NumeroConex(const std::string& texto) {
    const int v = Decimal(texto);
    // Values from IdIndeterminado up are reserved marks, so typing one counts as no number too.
    return static_cast<int16_t>(v <= 0 || v >= IdIndeterminado ? IdVacio : v);
}

// Reserved marks show as an empty box, which NumeroConex reads back as IdVacio, so confirming an
// untouched panel adds no connection.
std::string TextoConexion(int16_t n) { return n > IdIndeterminado - 1 ? std::string() : std::to_string(n); }

// Makes no bounds check: the index must have passed EsLinea or come from a loop kept within
// MaxAsig.
TAsignatura& Linea(int32_t i) { return M().Asignaturas[static_cast<std::size_t>(i)]; }

bool EsLinea(int32_t v) { return v >= 0 && v < MaxAsig; }

}  // namespace

Texto<11>& AbrevDeLinea(TAsignatura& a, char tipo) { return tipo == 'P' ? a.PROF : tipo == 'G' ? a.GRUP : a.ASIG; }

const Texto<11>& AbrevDeLinea(const TAsignatura& a, char tipo) {
    return tipo == 'P' ? a.PROF : tipo == 'G' ? a.GRUP : a.ASIG;
}

// An id outside the kind's table gives an empty text, so the result of IdEntidad can be passed on
// without a check.
std::string AbrevDeEntidad(char tipo, int32_t id) {
    if (id < 0 || id >= Capacidad(tipo)) return {};
    const TModelo& m = M();
    if (tipo == 'A') return m.NomAsigs[static_cast<std::size_t>(id)].ABREV.str();
    return (tipo == 'P' ? m.Profes : m.Grupos)[static_cast<std::size_t>(id)].ABREV.str();
}

void LiberarLinea(TAsignatura& a) {
    // The empty ASIG and the id that is no line are what LineaLibre looks for. On the clipboard
    // the empty ASIG also makes HayCopia false.
    a = TAsignatura{};
    a.BANDAH = 0;
    a.CUAD.fill('.');  // a line later made at this index starts with a free map, as a new row does
}

// ---- Layout ----

void CuadroPGA::FijarLista(char tipo, std::vector<ClavePGA> lista) {
    if (!TipoValido(tipo)) return;
    if (lista.size() > static_cast<std::size_t>(Capacidad(tipo))) lista.resize(static_cast<std::size_t>(Capacidad(tipo)));
    std::vector<int32_t>& posiciones = posiciones_[static_cast<std::size_t>(Indice(tipo))];
    // The inverse of the list, from id to position, lets Llenar find a row or column without a
    // search. An id the list lacks stays at -1.
    posiciones.assign(static_cast<std::size_t>(Capacidad(tipo)), -1);
    for (std::size_t p = 0; p < lista.size(); ++p) {
        const int32_t id = lista[p].id;
        // An id listed twice keeps its first position: with the ids 7, 3, 7, entity 7 is at 0 and
        // 3 at 1, and Llenar puts no line at position 2.
        if (id >= 0 && id < Capacidad(tipo) && posiciones[static_cast<std::size_t>(id)] < 0)
            posiciones[static_cast<std::size_t>(id)] = static_cast<int32_t>(p);
    }
    // The cells and their counts still belong to the former list until Disponer runs, so a new
    // list for an axis must be followed by a layout.
    listas_[static_cast<std::size_t>(Indice(tipo))] = std::move(lista);
}

const std::vector<ClavePGA>& CuadroPGA::Lista(char tipo) const { return listas_[static_cast<std::size_t>(Indice(tipo))]; }

bool CuadroPGA::ElegirFilas(char tipo) {
    // The axes must differ, or no single third kind would remain for the cells to show. From
    // teachers by groups, the rows can turn to 'A' at once, but to 'G' only after the columns have
    // left it.
    if (!TipoValido(tipo) || tipo == tipoColumnas_ || tipo == tipoFilas_) return false;
    tipoFilas_ = tipo;
    Disponer();
    return true;
}

bool CuadroPGA::ElegirColumnas(char tipo) {
    if (!TipoValido(tipo) || tipo == tipoFilas_ || tipo == tipoColumnas_) return false;
    tipoColumnas_ = tipo;
    Disponer();
    return true;
}

void CuadroPGA::Reiniciar() {
    tipoFilas_ = 'P';
    tipoColumnas_ = 'G';
    Disponer();
}

// The loop always finds a kind, since the axes rule out at most two of the three.
char CuadroPGA::TipoTercero() const {
    for (char t : {'P', 'G', 'A'})
        if (t != tipoFilas_ && t != tipoColumnas_) return t;
    return 'A';
}

void CuadroPGA::Disponer() {
    filas_ = static_cast<int>(ListaFilas().size());
    columnas_ = static_cast<int>(ListaColumnas().size());
    // Resizes and empties in one step, so no index of the former layout stays behind.
    celdas_.assign(static_cast<std::size_t>(filas_) * static_cast<std::size_t>(columnas_), static_cast<int16_t>(IdVacio));
    Llenar();
}

// Each line goes to the cell of its row and column entity; a line whose
// entity of an axis kind is missing or not in that axis's list is not
// shown. Where several lines meet, the highest index stays.
void CuadroPGA::Llenar() {
    const int n = std::clamp(M().NumAsig, 0, MaxAsig);
    for (int i = 0; i < n; ++i) {
        const TAsignatura& a = Linea(i);
        // A line set free below NumAsig needs no test of its own: its ids are IdVacio, for which
        // Posicion gives -1. Positions count from 0 and cells from 1, hence the + 1 below.
        const int fila = Posicion(tipoFilas_, IdDeLinea(a, tipoFilas_));
        const int columna = Posicion(tipoColumnas_, IdDeLinea(a, tipoColumnas_));
        if (fila >= 0 && columna >= 0) Escribir(i, fila + 1, columna + 1);
    }
}

int CuadroPGA::Posicion(char tipo, int32_t id) const {
    const std::vector<int32_t>& posiciones = posiciones_[static_cast<std::size_t>(Indice(tipo))];
    // A kind whose list was never set has an empty table here, so every id of it gives -1.
    if (id < 0 || static_cast<std::size_t>(id) >= posiciones.size()) return -1;
    return posiciones[static_cast<std::size_t>(id)];
}

int32_t CuadroPGA::IdEntidad(char tipo, int posicion) const {
    const std::vector<ClavePGA>& lista = Lista(tipo);
    // Callers pass r - 1 or c - 1, so a heading arrives as -1 and gets IdVacio.
    if (posicion < 0 || static_cast<std::size_t>(posicion) >= lista.size()) return IdVacio;
    return lista[static_cast<std::size_t>(posicion)].id;
}

int32_t CuadroPGA::Leer(int r, int c) const {
    if (!EnCuadro(r, c)) return IdVacio;
    // Stored row by row without the headings: with 5 columns, cell (2, 3) lies at 1 * 5 + 2 = 7.
    return celdas_[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(columnas_) + static_cast<std::size_t>(c - 1)];
}

void CuadroPGA::Escribir(int32_t v, int r, int c) {
    if (!EnCuadro(r, c)) return;
    // Whatever is no line index is stored as IdVacio, so a cell read back holds one or the other.
    celdas_[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(columnas_) + static_cast<std::size_t>(c - 1)] =
        static_cast<int16_t>(EsLinea(v) ? v : IdVacio);
}

// ---- What the table shows ----

std::string CuadroPGA::TituloColumna(int c) const { return AbrevDeEntidad(tipoColumnas_, IdEntidad(tipoColumnas_, c - 1)); }

std::string CuadroPGA::TituloFila(int r) const {
    if (r < 1 || r > filas_) return {};
    return ListaFilas()[static_cast<std::size_t>(r - 1)].abrev.str();
}

std::string CuadroPGA::TextoCelda(int r, int c) const {
    const int32_t v = Leer(r, c);
    if (!EsLinea(v)) return {};
    const char tercero = TipoTercero();
    // Looked up by id in the key list of the third kind. An entity left out of that list shows an
    // empty text although the cell does hold a line.
    const int p = Posicion(tercero, IdDeLinea(Linea(v), tercero));
    return p < 0 ? std::string() : std::string(Lista(tercero)[static_cast<std::size_t>(p)].abrev.str());
}

std::string CuadroPGA::AbrevEntidadFila(int r) const { return AbrevDeEntidad(tipoFilas_, IdEntidad(tipoFilas_, r - 1)); }

std::string CuadroPGA::AbrevEntidadColumna(int c) const {
    return AbrevDeEntidad(tipoColumnas_, IdEntidad(tipoColumnas_, c - 1));
}

bool CuadroPGA::Coincide(const TAsignatura& a, const char* abrevFila, const char* abrevColumna) const {
    // Matches by abbreviation, while Llenar places by id; PonerEjes sets both so that the two ways
    // agree after an edit.
    return std::strcmp(AbrevDeLinea(a, tipoFilas_).str(), abrevFila) == 0 &&
           std::strcmp(AbrevDeLinea(a, tipoColumnas_).str(), abrevColumna) == 0;
}

int CuadroPGA::LineasDeCelda(int r, int c) const {
    if (!EnCuadro(r, c)) return 0;
    const std::string fila = AbrevEntidadFila(r), columna = AbrevEntidadColumna(c);
    // Counts over the lines of the model, since a cell names only one even where several meet.
    const int n = std::clamp(M().NumAsig, 0, MaxAsig);
    int cuenta = 0;
    for (int i = 0; i < n; ++i)
        if (Coincide(Linea(i), fila.c_str(), columna.c_str())) ++cuenta;
    return cuenta;
}

// The order of the cases decides: first the lines of the active line's connection, then the active
// line itself, then the connection's own colours, then those of the subject name. The mark of the
// active cell comes last and overrides them all.
ColoresPGA CuadroPGA::Colores(int r, int c, int ra, int ca) const {
    ColoresPGA colores{ColorFondoPGA, ColorNegro};
    const int32_t v = Leer(r, c);
    if (EsLinea(v)) {
        const TAsignatura& l = Linea(v);
        const int32_t activa = Leer(ra, ca);
        // A line without a connection carries a number outside this range, so two unconnected
        // lines are not taken for partners and Conexiones is not read with it.
        const bool conexion = l.NCON >= 1 && l.NCON <= MaxConex - 1;
        if (conexion && EsLinea(activa) && Linea(activa).NCON == l.NCON) {
            colores = {ColorNegro, ColorBlanco};
        } else if (v == activa) {
            // Reached by the active line when it has no connection; with one, the case above has
            // already taken it.
            colores = {ColorNegro, ColorBlanco};
        } else if (conexion) {
            const TConexion& con = M().Conexiones[static_cast<std::size_t>(l.NCON)];
            colores = {con.ColorFondo, con.ColorFuente};
        } else {
            // When the search gives no usable index, the black on ivory set at the start stays.
            const int32_t nombre = BuscarNomAsigPorAbrev(l.ASIG.str(), -1);
            if (nombre >= 0 && nombre < MaxNomAsig) {
                // Letters the colour of their background (black on black in
                // imported data) would hide the subject: black on white.
                const ColoresNombre propios = ColoresDeNombre(M().NomAsigs[static_cast<std::size_t>(nombre)]);
                colores = {propios.fondo, propios.letra};
            }
        }
    }
    if (r == ra && c == ca) {
        const int lineas = LineasDeCelda(r, c);
        // Marks a cell with several lines, or an empty one that still has a line of its pair.
        // Borrar on a cell of two lines leads to the second case: the cell is emptied and one line
        // remains in the model.
        if (lineas > 1 || (lineas == 1 && !EsLinea(v))) colores = {ColorMarcaPGA, ColorLetraMarcaPGA};
    }
    return colores;
}

// ---- Editing ----

void CuadroPGA::OtraAsig(int r, int c) {
    if (!EnCuadro(r, c)) return;
    const int32_t a = Leer(r, c);
    std::string fila = AbrevEntidadFila(r), columna = AbrevEntidadColumna(c);
    // A line in the cell gives the pair from its own fields; an empty cell falls back on the
    // entities of its row and column.
    if (EsLinea(a)) {
        fila = AbrevDeLinea(Linea(a), tipoFilas_).str();
        columna = AbrevDeLinea(Linea(a), tipoColumnas_).str();
    }
    const int n = std::clamp(M().NumAsig, 0, MaxAsig);
    int32_t siguiente = IdVacio;
    for (int k = 1; k <= n && siguiente == IdVacio; ++k) {
        // One round starting after a: with n = 5 and a = 3 it tries 4, 0, 1, 2 and 3, the last
        // being skipped as the line itself. From an empty cell the start is IdVacio modulo n, and
        // each index is still tried once. With n = 0 the loop does not run, so there is no
        // division by zero.
        const int32_t i = static_cast<int32_t>((static_cast<int64_t>(a) + k) % n);
        if (i != a && Coincide(Linea(i), fila.c_str(), columna.c_str())) siguiente = i;
    }
    // A lone line therefore leaves the cell while its record stays, and a further call can find it
    // again from the row and column entities.
    Escribir(siguiente, r, c);
}

PanelPGA CuadroPGA::PanelDeCelda(int r, int c) const {
    PanelPGA p;
    const int32_t v = Leer(r, c);
    if (!EsLinea(v)) {
        if (!EnCuadro(r, c)) return p;
        const std::string columna = AbrevEntidadColumna(c), fila = AbrevEntidadFila(r);
        // Only the boxes of the two axis kinds are filled. The third stays empty, which
        // ConfirmarPanel takes as no line wanted if nothing is typed there.
        for (auto [tipo, texto] : {std::pair{tipoColumnas_, &columna}, std::pair{tipoFilas_, &fila}})
            (tipo == 'P' ? p.prof : tipo == 'G' ? p.grup : p.asig) = *texto;
        return p;
    }
    const TAsignatura& a = Linea(v);
    p.asig = a.ASIG.str();
    p.prof = a.PROF.str();
    p.grup = a.GRUP.str();
    p.aula = a.AULA[0].str();
    p.activ = a.ACTIV.str();
    p.nalum = std::to_string(a.NALUM);
    p.nhoras = a.NHORAS.str();
    p.sesion = a.SESI.str();
    // A zero character means no value and must give an empty box, not a text holding a zero.
    // ConfirmarPanel turns the empty box back into 0.
    p.edificio = a.EDIFICIO ? std::string(1, a.EDIFICIO) : std::string();
    p.tipo = a.TIPO ? std::string(1, a.TIPO) : std::string();
    p.ncon = TextoConexion(a.NCON);
    p.nconflex = TextoConexion(a.NCONFLEX);
    p.nivelcon = TextoConexion(a.NIVELCON);
    p.sesicon = a.SESICON.str();
    return p;
}

// A line whose subject was emptied in the panel is still in use (it keeps
// its id, its cell and the rest of its data): only a line set free is
// taken again.
int CuadroPGA::LineaLibre() const {
    for (int i = 0; i < MaxAsig; ++i)
        if (Linea(i).ASIG.vacio() && !EsLinea(Linea(i).id)) return i;
    return -1;
}

// The line's abbreviations and ids of the column and row kinds become
// those of the entities of cell (r, c), so that a new layout keeps the
// line in that cell.
void CuadroPGA::PonerEjes(TAsignatura& a, int r, int c) const {
    // Abbreviation and id have to change together: Coincide goes by the first and Llenar by the
    // second.
    AbrevDeLinea(a, tipoColumnas_).asignar(AbrevEntidadColumna(c).c_str());
    AbrevDeLinea(a, tipoFilas_).asignar(AbrevEntidadFila(r).c_str());
    IdDeLinea(a, tipoColumnas_) = IdEntidad(tipoColumnas_, c - 1);
    IdDeLinea(a, tipoFilas_) = IdEntidad(tipoFilas_, r - 1);
}

// Works in two stages: an empty cell first gets a line with the entities of its row and column,
// then the panel is written into the line, new or old. The panel's boxes of the two axis kinds are
// not read, so a line cannot leave its cell this way.
bool CuadroPGA::ConfirmarPanel(int r, int c, const PanelPGA& panel) {
    if (!EnCuadro(r, c)) return false;
    const char tercero = TipoTercero();
    int32_t v = Leer(r, c);
    if (!EsLinea(v)) {
        // Both refusals come before the first write, so a false result leaves model and table as
        // they were.
        if (TextoDeTipo(panel, tercero).empty()) return false;
        v = LineaLibre();
        if (v < 0) return false;
        TModelo& m = M();
        // Llenar, OtraAsig and LineasDeCelda stop at NumAsig and would miss a line beyond it.
        m.NumAsig = std::max(m.NumAsig, v + 1);
        TAsignatura& a = Linea(v);
        a.id = v;
        PonerEjes(a, r, c);
        Escribir(v, r, c);
    }
    TAsignatura& a = Linea(v);
    AbrevDeLinea(a, tercero).asignar(TextoDeTipo(panel, tercero).c_str());
    // Has to follow the writing of the abbreviation above: when the subject is the third kind,
    // ASIG has only now received the typed text.
    a.IdNomAsig = BuscarNomAsigPorAbrev(a.ASIG.str(), -1);
    if (tercero != 'A') {
        int32_t& id = tercero == 'P' ? a.IdProf : a.IdGrupo;
        id = BuscarRecursoPorAbrev(tercero == 'P' ? TipoRecurso::Prof : TipoRecurso::Grup, AbrevDeLinea(a, tercero).str(), -1);
    }
    a.AULA[0].asignar(panel.aula.c_str());
    a.ACTIV.asignar(panel.activ.c_str());
    // Kept within the 16-bit field: 40000 becomes 32767 and -5 becomes 0.
    a.NALUM = static_cast<int16_t>(std::clamp(Decimal(panel.nalum), 0, 32767));
    a.NHORAS.asignar(panel.nhoras.c_str());
    a.SESI.asignar(panel.sesion.c_str());
    a.TIPO = panel.tipo.empty() ? 0 : panel.tipo[0];
    a.EDIFICIO = panel.edificio.empty() ? 0 : panel.edificio[0];
    a.NCON = NumeroConex(panel.ncon);
    a.NCONFLEX = NumeroConex(panel.nconflex);
    a.NIVELCON = NumeroConex(panel.nivelcon);
    a.SESICON.asignar(panel.sesicon.c_str());
    a.IdAula = BuscarRecursoPorAbrev(TipoRecurso::Aula, a.AULA[0].str(), -1);
    return true;
}

bool CuadroPGA::Mover(int r0, int c0, int r1, int c1) {
    if ((r0 == r1 && c0 == c1) || !EnCuadro(r1, c1)) return false;
    const int32_t origen = Leer(r0, c0);
    if (!EsLinea(origen)) return false;
    // A copy, not a reference: the record is cleared on the next line and the target would
    // otherwise receive an empty line.
    const TAsignatura movida = Linea(origen);
    LiberarLinea(Linea(origen));
    Escribir(IdVacio, r0, c0);
    // Comes after the cell is emptied, so that the pair is taken from the row and column and not
    // from the cleared line. Another line of that pair then fills the origin.
    OtraAsig(r0, c0);
    // The line can come back at a lower index than it had, as the lowest free one is taken. A line
    // already in the target stays in the model and is only no longer the one shown.
    ColocarCopia(movida, LineaLibre(), r1, c1);  // never none: the origin's line was freed
    return true;
}

void CuadroPGA::ColocarCopia(const TAsignatura& linea, int i, int r, int c) {
    TModelo& m = M();
    m.NumAsig = std::max(m.NumAsig, i + 1);
    TAsignatura& a = Linea(i);
    a = linea;
    // The copy brings the id of the line it was taken from, so id and axis entities are set after
    // it.
    a.id = i;
    PonerEjes(a, r, c);
    Escribir(i, r, c);
}

// ---- Clipboard ----

bool CuadroPGA::Copiar(int r, int c) {
    if (r < 1 || c < 1) return false;
    // Emptied before the cell is read, so copying an empty cell leaves nothing to paste. A heading
    // returns earlier and keeps the former copy.
    LiberarLinea(copiada_);
    const int32_t v = Leer(r, c);
    if (!EsLinea(v)) return false;
    copiada_ = Linea(v);
    return true;
}

bool CuadroPGA::Cortar(int r, int c) {
    if (!Copiar(r, c)) return false;
    // Copiar leaves the cell alone, so it still gives the index of the line to free.
    LiberarLinea(Linea(Leer(r, c)));
    Escribir(IdVacio, r, c);
    OtraAsig(r, c);
    return true;
}

bool CuadroPGA::Pegar(int r, int c) {
    if (!HayCopia() || !EnCuadro(r, c)) return false;
    const int i = LineaLibre();
    if (i < 0) return false;
    // The clipboard keeps its line, so it can be pasted again; each paste takes a record of its
    // own.
    ColocarCopia(copiada_, i, r, c);
    return true;
}

void CuadroPGA::Borrar(int r, int c) {
    if (r < 1 || c < 1) return;
    // The clipboard is emptied as well, even when the cell holds no line. Unlike Cortar, no other
    // line of the pair is brought into the cell afterwards.
    LiberarLinea(copiada_);
    const int32_t v = Leer(r, c);
    if (!EsLinea(v)) return;
    LiberarLinea(Linea(v));
    Escribir(IdVacio, r, c);
}

}  // namespace medranto
