/*
 * Keeps an ini file in memory as its raw lines and parses them again on each read, so no second
 * structure has to stay in step with them. Reads find the header of a section and walk to the next
 * header or the end of the list. Writes change or add a line and then rewrite the whole file, so
 * comments, blank lines and unknown text stay in place. Changes made on disk after the last load
 * are seen once Recargar runs.
 */
#include "model/archivo_ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <strings.h>

namespace medranto {

namespace {

std::string Recortar(const std::string& s) {
    const char* blancos = " \t\r\n";
    std::size_t a = s.find_first_not_of(blancos);
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(blancos);
    return s.substr(a, b - a + 1);
}

bool Iguales(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Section name of a "[name]" line, or false when the line is not one.
bool NombreSeccion(const std::string& linea, std::string& nombre) {
    std::string t = Recortar(linea);
    if (t.size() < 2 || t.front() != '[') return false;
    std::size_t cierre = t.find(']');
    if (cierre == std::string::npos) return false;
    nombre = Recortar(t.substr(1, cierre - 1));
    return true;
}

// Key and value of a "key=value" line, or false for any other line.
bool ClaveValor(const std::string& linea, std::string& clave, std::string& valor) {
    std::string t = Recortar(linea);
    if (t.empty() || t[0] == ';') return false;
    // The split is at the first '=', so a value may hold more of them: "a = b=c" gives key "a" and
    // value "b=c".
    std::size_t igual = t.find('=');
    if (igual == std::string::npos) return false;
    clave = Recortar(t.substr(0, igual));
    valor = Recortar(t.substr(igual + 1));
    // Two characters are required so that a lone quote, first and last at once, stays as it is.
    // The pair comes off after the trim, so blanks inside the quotes survive.
    if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') && valor.back() == valor.front())
        valor = valor.substr(1, valor.size() - 2);
    return true;
}

// The value as its line holds it. One that reading would change (blanks at
// either end are dropped, matching quotes round it taken off) goes between
// double quotes, so that it reads back as it was written: the language
// editor writes back every text of a section, and "Nombre: " had become
// "Nombre:" by merely being shown.
std::string ValorEnLinea(const std::string& valor) {
    const std::string_view blancos = " \t\r\n";
    const bool extremos = !valor.empty() && (blancos.find(valor.front()) != std::string_view::npos ||
                                             blancos.find(valor.back()) != std::string_view::npos);
    const bool comillas =
        valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') && valor.back() == valor.front();
    // Reading takes off the outer pair alone, so a value with quotes of its own survives: 'a' goes
    // out as "'a'" and comes back as 'a'.
    return extremos || comillas ? "\"" + valor + "\"" : valor;
}

}  // namespace

ArchivoIni::ArchivoIni(std::string ruta, Acceso acceso) : ruta_(std::move(ruta)), acceso_(acceso) { Recargar(); }

void ArchivoIni::Recargar() {
    lineas_.clear();
    // A file that cannot be opened leaves the list empty: reads then give their defaults.
    std::ifstream f(ruta_, std::ios::binary);
    std::string linea;
    while (std::getline(f, linea)) {
        // Guardar ends each line with "\r\n"; a '\r' kept here would be doubled at the next save.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        lineas_.push_back(linea);
    }
}

long ArchivoIni::BuscarSeccion(const std::string& seccion) const {
    std::string nombre;
    for (std::size_t i = 0; i < lineas_.size(); ++i)
        if (NombreSeccion(lineas_[i], nombre) && Iguales(nombre, seccion)) return static_cast<long>(i);
    return -1;
}

// Exclusive end of the section: the index of the next header, or the list's size. `inicio` must be
// an index BuscarSeccion found, not its -1.
long ArchivoIni::FinSeccion(long inicio) const {
    std::string nombre;
    std::size_t i = static_cast<std::size_t>(inicio) + 1;
    while (i < lineas_.size() && !NombreSeccion(lineas_[i], nombre)) ++i;
    return static_cast<long>(i);
}

std::optional<std::string> ArchivoIni::Buscar(const std::string& seccion, const std::string& clave) const {
    for (const auto& [k, v] : LeerSeccion(seccion))
        if (Iguales(k, clave)) return v;
    return std::nullopt;
}

std::string ArchivoIni::Leer(const std::string& seccion, const std::string& clave, const std::string& defecto) const {
    return Buscar(seccion, clave).value_or(defecto);
}

std::vector<std::pair<std::string, std::string>> ArchivoIni::LeerSeccion(const std::string& seccion) const {
    std::vector<std::pair<std::string, std::string>> pares;
    long inicio = BuscarSeccion(seccion);
    if (inicio < 0) return pares;
    long fin = FinSeccion(inicio);
    std::string clave, valor;
    for (long i = inicio + 1; i < fin; ++i)
        if (ClaveValor(lineas_[static_cast<std::size_t>(i)], clave, valor)) pares.emplace_back(clave, valor);
    return pares;
}

std::vector<std::string> ArchivoIni::Secciones() const {
    std::vector<std::string> nombres;
    std::string nombre;
    for (const auto& l : lineas_)
        if (NombreSeccion(l, nombre)) nombres.push_back(nombre);
    return nombres;
}

bool ArchivoIni::Escribir(const std::string& seccion, const std::string& clave, const std::string& valor) {
    const std::string nueva = clave + "=" + ValorEnLinea(valor);
    long inicio = BuscarSeccion(seccion);
    if (inicio < 0) {
        lineas_.push_back("[" + seccion + "]");
        lineas_.push_back(nueva);
        return Guardar();
    }
    long fin = FinSeccion(inicio);
    std::string k, v;
    for (long i = inicio + 1; i < fin; ++i) {
        auto& l = lineas_[static_cast<std::size_t>(i)];
        if (ClaveValor(l, k, v) && Iguales(k, clave)) {
            l = nueva;
            return Guardar();
        }
    }
    // With the header at 3, keys at 4 and 5, a blank at 6 and the next header at 7, the place
    // moves from 7 to 6, so the blank still separates the sections.
    long insertar = fin;  // after the last non-blank line of the section
    while (insertar - 1 > inicio && Recortar(lineas_[static_cast<std::size_t>(insertar - 1)]).empty()) --insertar;
    lineas_.insert(lineas_.begin() + insertar, nueva);
    return Guardar();
}

bool ArchivoIni::CrearSeccion(const std::string& seccion) {
    if (BuscarSeccion(seccion) >= 0) return true;
    lineas_.push_back("[" + seccion + "]");
    return Guardar();
}

// The change is already in the list when this runs; after a failure it stays there, and the next
// successful save carries it to disk.
bool ArchivoIni::Guardar() const {
    const std::string temporal = ruta_ + ".tmp";
    // Made anew: a temporary file left by an earlier write keeps its mode through O_TRUNC.
    std::remove(temporal.c_str());
    const int fd = open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, acceso_ == Privado ? 0600 : 0644);
    if (fd < 0) return false;
    bool bien = true;
    std::string texto;
    for (const auto& l : lineas_) texto += l + "\r\n";
    for (std::size_t hecho = 0; bien && hecho < texto.size();) {
        const ssize_t n = write(fd, texto.data() + hecho, texto.size() - hecho);
        // write may take just part of the text, so the loop resumes at `hecho`; 0 or an error ends
        // it as a failure.
        bien = n > 0;
        if (bien) hecho += static_cast<std::size_t>(n);
    }
    // close stands first so that the descriptor is released even after a failed write; its own
    // error counts too.
    bien = close(fd) == 0 && bien;
    if (bien && std::rename(temporal.c_str(), ruta_.c_str()) == 0) return true;
    std::remove(temporal.c_str());
    return false;
}

}  // namespace medranto
