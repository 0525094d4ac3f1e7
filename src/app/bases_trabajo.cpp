#include "app/bases_trabajo.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <strings.h>
#include <vector>

#include "app/archivos.h"
#include "app/carpeta_programa.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"

namespace medranto {

namespace {

// Every byte of `de` from where it stands to its end into `a`, by the
// kernel (no buffer of ours), then synced when `sincronizar`.
bool CopiarContenido(int de, int a, bool sincronizar) {
    ssize_t n;
    while ((n = ::sendfile(a, de, nullptr, 1 << 30)) > 0) {
    }
    return n == 0 && (!sincronizar || ::fsync(a) == 0);
}

// A file in place that may not be written: no write permission for us, or
// none for anyone (which its owner, or root, could still override).
bool SoloLectura(const std::string& ruta, const struct stat& st) {
    return ::access(ruta.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The copy of CopiarArchivo, with or without the syncs. A read-only file in
// place is left alone; a file replaced keeps its permissions.
int Copiar(const std::string& destino, const std::string& origen, bool sincronizar) {
    struct stat antes {};
    const bool habia = ::stat(destino.c_str(), &antes) == 0;
    if (habia && SoloLectura(destino, antes)) return 0;
    const int de = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    if (de < 0) return 0;
    const std::string temporal = RutaTemporal(destino);
    const int a = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (a < 0) {
        ::close(de);
        return 0;
    }
    bool ok = CopiarContenido(de, a, sincronizar);
    if (habia) ok = ::fchmod(a, antes.st_mode & 07777) == 0 && ok;
    ok = ::lseek(a, 0, SEEK_CUR) == ::lseek(de, 0, SEEK_CUR) && ok;  // the copy holds every byte read
    ::close(de);
    ok = ::close(a) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temporal, destino, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporal, ec);
        return 0;
    }
    if (sincronizar) SincronizarCarpeta(destino);
    return 1;
}

// The rows of a table that the model does not hold, kept across a renewal.
struct FilasConservadas {
    BaseDatos* base;
    std::string tabla;
    std::vector<std::string> columnas;
    std::vector<std::vector<Valor>> filas;
};

FilasConservadas LeerFilas(BaseDatos& bd, const std::string& tabla) {
    FilasConservadas f{&bd, tabla, {}, {}};
    bd.Conectar();
    if (!bd.ExisteTabla(tabla)) return f;
    Sentencia st(bd.conexion().db(), "SELECT * FROM " + Identificador(tabla));
    for (int i = 0; i < st.Columnas(); ++i) f.columnas.push_back(st.NombreColumna(i));
    while (st.Paso()) {
        std::vector<Valor>& fila = f.filas.emplace_back();
        for (int i = 0; i < st.Columnas(); ++i) fila.push_back(st.Columna(i));
    }
    return f;
}

// The rows back, by the columns the renewed table has.
void EscribirFilas(const FilasConservadas& f) {
    if (f.filas.empty()) return;
    std::vector<std::size_t> usadas;
    std::string nombres, marcas;
    for (const ColumnaTabla& c : f.base->Columnas(f.tabla))
        for (std::size_t i = 0; i < f.columnas.size(); ++i)
            if (strcasecmp(f.columnas[i].c_str(), c.nombre.c_str()) == 0) {
                usadas.push_back(i);
                nombres += (nombres.empty() ? "" : ",") + Identificador(c.nombre);
                marcas += marcas.empty() ? "?" : ",?";
                break;
            }
    if (usadas.empty()) return;
    BaseDatos::AmbitoMasivo masivo(*f.base);
    const std::string sql = "INSERT INTO " + Identificador(f.tabla) + " (" + nombres + ") VALUES (" + marcas + ")";
    for (const std::vector<Valor>& fila : f.filas) {
        std::vector<Valor> valores;
        for (std::size_t i : usadas) valores.push_back(fila[i]);
        f.base->Ejecutar(sql, valores, f.tabla);
    }
}

}  // namespace

int CopiarArchivo(const std::string& destino, const std::string& origen) { return Copiar(destino, origen, true); }

int CopiarArchivoTrabajo(const std::string& destino, const std::string& origen) {
    return Copiar(destino, origen, false);
}

int RenovarBasesTrabajo(TDataMod& dm) {
    dm.FDConnection.Desconectar();
    dm.FDConnectionTemp.Desconectar();
    dm.FDConnectionPlanti.Desconectar();
    dm.FDConnectionDep.Desconectar();
    const std::filesystem::path carpeta(dm.CarpetaPrograma);
    for (const char* base : {ArchivoBaseTrabajo, ArchivoBaseTemporal})
        if (!CopiarArchivoTrabajo((carpeta / base).string(), (carpeta / CarpetaReferencia / base).string())) return 0;
    dm.FDConnection.Conectar();
    dm.FDConnectionTemp.Conectar();
    dm.TablaErrores.Abrir();
    return 1;
}

int RehacerBasesTrabajo(TDataMod& dm) {
    const std::vector<FilasConservadas> conservadas = {LeerFilas(dm.FDConnection, "ConfGen"),
                                                       LeerFilas(dm.FDConnection, "Depart"),
                                                       LeerFilas(dm.FDConnectionTemp, "TextoCelda")};
    if (!RenovarBasesTrabajo(dm)) return 0;
    ModeloATablas(dm);
    for (const FilasConservadas& f : conservadas) EscribirFilas(f);
    return 1;
}

}  // namespace medranto
