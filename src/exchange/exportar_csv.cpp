/*
 * Writes the tables of the own exchange database as CSV files into the export folder, one file per
 * table. The export goes through a fixed list and stops at the first failure, so files written
 * before it stay on disk; `fallo` then tells the database path, the table or the file concerned.
 */
#include "exchange/exportar_csv.h"

#include <cstdint>
#include <filesystem>
#include <span>

#include "app/archivos.h"
#include "app/carpeta_programa.h"
#include "model/codificacion.h"
#include "exchange/bd_intercambio.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"

namespace medranto {

namespace {

struct ArchivoCSV {
    const char* tabla;
    const char* archivo;
};

constexpr ArchivoCSV ArchivosCSV[] = {
    {"NomAsg", "NomAsg.csv"}, {"Prof", "Prof.csv"},     {"Grup", "Grup.csv"},   {"Aula", "Aula.csv"},
    {"Asig", "Asig.csv"},     {"Marcos", "Marcos.csv"}, {"Soluc", "soluc.csv"},
};

std::string Campo(const std::string& valor) {
    // Only a value holding a separator, quote or line break is quoted, with inner quotes doubled:
    // a;"b" becomes "a;""b""".
    if (valor.find_first_of(";\"\r\n") == std::string::npos) return valor;
    std::string r = "\"";
    for (char c : valor) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

}  // namespace

std::string LineaCSV(const std::vector<std::string>& valores) {
    std::string linea;
    // The separator also follows the last value, so two values give "x;y;".
    for (const std::string& v : valores) linea += Campo(v) + ";";
    return linea;
}

bool EscribirCSV(BaseDatos& bd, const std::string& tabla, const std::string& ruta) {
    Tabla t(bd, tabla);
    t.Abrir();
    std::vector<std::string> valores;
    for (const ColumnaTabla& c : t.Columnas()) valores.push_back(AnsiDesdeUtf8(c.nombre));
    std::string texto = LineaCSV(valores) + "\r\n";
    for (t.Primero(); !t.Eof(); t.Siguiente()) {
        valores.clear();
        for (int i = 0; i < t.NumCampos(); ++i) valores.push_back(t.Campo(i).ComoTexto());
        texto += LineaCSV(valores) + "\r\n";
    }
    t.Cerrar();
    // The file is written only after the whole table has been read into memory; an error while
    // reading leaves the target as it was.
    const auto* bytes = reinterpret_cast<const uint8_t*>(texto.data());
    return EscribirArchivoSeguro(ruta, std::span<const uint8_t>(bytes, texto.size()));
}

ResultadoCSV ExportarCSV(std::string& fallo) {
    const std::string ruta = RutaIntercambio(BaseIntercambio::Propia);
    std::error_code ec;
    if (!std::filesystem::exists(ruta, ec)) {
        fallo = ruta;
        return ResultadoCSV::SinBase;
    }
    BaseDatos bd(ruta);
    for (const ArchivoCSV& a : ArchivosCSV) {
        const std::string archivo = EnCarpetaPrograma(std::string(CarpetaExportacion) + "/" + a.archivo);
        try {
            // Connecting inside the try block means that a database that cannot be opened is
            // reported as ErrorTabla with the first table of the list.
            if (!bd.Conectada()) bd.Conectar();
            if (!bd.ExisteTabla(a.tabla)) throw ErrorBaseDatos(std::string("no existe la tabla ") + a.tabla);
            if (!EscribirCSV(bd, a.tabla, archivo)) {
                fallo = archivo;
                return ResultadoCSV::ErrorArchivo;
            }
        } catch (const ErrorBaseDatos&) {
            fallo = a.tabla;
            return ResultadoCSV::ErrorTabla;
        }
    }
    return ResultadoCSV::Escrito;
}

}  // namespace medranto
