// The program folder: the per-user folder $XDG_DATA_HOME/medranto (by
// default ~/.local/share/medranto) holding the working databases, the empty
// templates of "dbrefer", the curriculum templates and the departments
// database.
#pragma once

#include <string>

namespace medranto {

// File names below the program folder.
inline constexpr const char* ArchivoBaseTrabajo = "quilda.db";
inline constexpr const char* ArchivoBaseTemporal = "quildatemp.db";
inline constexpr const char* CarpetaPlantillas = "plantillas";
inline constexpr const char* ArchivoPlantilla = "plantillas/quildapl.db";
inline constexpr const char* CarpetaDepartamentos = "Departamentos";
inline constexpr const char* ArchivoDepartamentos = "Departamentos/quildadep.db";
inline constexpr const char* CarpetaReferencia = "dbrefer";

// The per-user program folder, or the private folder of this process while
// a `CarpetaProgramaPrivada` lives.
std::string CarpetaProgramaUsuario();
// The program folder followed by a relative path.
std::string EnCarpetaPrograma(const std::string& relativa);

// Creates the program folder when missing and seeds what is missing of it:
// the empty templates "dbrefer/quilda.db", "dbrefer/quildatemp.db",
// "dbrefer/quildadep.db" and "dbrefer/QuildaPl.db", the curriculum-template
// database and the departments database. Existing files are left as they are.
void PrepararCarpetaPrograma();

// Copies into the program folder every file of the installed resources
// (styles, language files) that it does not hold yet.
void SembrarRecursos(const std::string& carpetaRecursos);

// A program folder of this process alone, for the tools that run beside the
// program: a fresh temporary folder becomes the program folder while the
// object lives, and is removed with everything in it when it goes. The
// user's program folder and its working databases are never touched.
class CarpetaProgramaPrivada {
public:
    CarpetaProgramaPrivada();
    ~CarpetaProgramaPrivada();
    CarpetaProgramaPrivada(const CarpetaProgramaPrivada&) = delete;
    CarpetaProgramaPrivada& operator=(const CarpetaProgramaPrivada&) = delete;
    // Empty when the temporary folder could not be made.
    const std::string& ruta() const { return ruta_; }

private:
    std::string ruta_;
    std::string anterior_;  // the program folder before this one
};

}  // namespace medranto
