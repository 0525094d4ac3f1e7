// Reader and writer of 8-bit ini files with the usual profile semantics:
// section and key names compare case-insensitively, blanks around keys and
// values are dropped, a value between matching quotes loses them, the first
// occurrence wins, lines starting with ';' are comments. Bytes are kept as
// they are (no text conversion, no escape processing). Writes go to disk at once.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace medranto {

class ArchivoIni {
public:
    // A private file (it holds a password) is readable by its owner only
    // from its first byte on: every write goes through a temporary file
    // created with mode 600 and renamed over it.
    enum Acceso { Comun, Privado };
    explicit ArchivoIni(std::string ruta, Acceso acceso = Comun);

    const std::string& ruta() const { return ruta_; }
    std::string Leer(const std::string& seccion, const std::string& clave, const std::string& defecto) const;
    // The value, or nothing when the key is missing (an empty value is a value).
    std::optional<std::string> Buscar(const std::string& seccion, const std::string& clave) const;
    // Writes the value and the whole file; false when the file cannot be
    // written. A value that reading would change (blanks at either end,
    // matching quotes round it) is written between double quotes.
    bool Escribir(const std::string& seccion, const std::string& clave, const std::string& valor);
    // Adds an empty section when it is missing; false when the file cannot be written.
    bool CrearSeccion(const std::string& seccion);
    std::vector<std::string> Secciones() const;
    std::vector<std::pair<std::string, std::string>> LeerSeccion(const std::string& seccion) const;
    void Recargar();

private:
    std::string ruta_;
    Acceso acceso_;
    std::vector<std::string> lineas_;

    long BuscarSeccion(const std::string& seccion) const;
    long FinSeccion(long inicio) const;
    bool Guardar() const;
};

}  // namespace medranto
