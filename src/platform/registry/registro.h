// Per-user registry of the program: an ini file under
// $XDG_CONFIG_HOME/medranto/ with one section per key path
// ("\SOFTWARE\Brenk21"). Keys are opened, never created, by the program;
// the first start creates the empty vendor key as an installer would.
#pragma once

#include <optional>
#include <string>

namespace medranto::registro {

constexpr const char* ClaveFabricante = "\\SOFTWARE\\Brenk21";
constexpr const char* ClaveFabricante32 = "\\SOFTWARE\\Wow6432Node\\Brenk21";

// Path of the registry file ($XDG_CONFIG_HOME/medranto/registro.ini).
std::string RutaRegistro();

// Creates the empty vendor key when the registry has none (first start).
void InstalarClaveInicial();

bool ExisteClave(const std::string& clave);
// The key that holds the language and the style: the 32-bit branch when it
// exists, else the plain one, else none.
std::optional<std::string> ClaveIdiomaEstilo();
// The value, or nothing when the key or the value is missing.
std::optional<std::string> LeerValor(const std::string& clave, const std::string& nombre);
// Writes into an existing key only; false when the key is missing or the file cannot be written.
bool EscribirValor(const std::string& clave, const std::string& nombre, const std::string& valor);

}  // namespace medranto::registro
