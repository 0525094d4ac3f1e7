// The CSV files of the own exchange layout: one file per table in the folder
// "Export" of the program folder, fields ended by ";", the first line the
// column names, lines ended by CR LF, text in Windows-1252 without a byte
// order mark. A value holding ";", a double quote or a line break is put
// between double quotes (its quotes doubled), so every line keeps the
// fields of its header; every other value is written as it stands.
#pragma once

#include <string>
#include <vector>

namespace medranto {

class BaseDatos;

// The line of values, each followed by ";" (8-bit text, no line end).
std::string LineaCSV(const std::vector<std::string>& valores);

// Writes table `tabla` of `bd` into the file `ruta` (replaced whole). False
// when the file cannot be written (the old one is then left as it was);
// throws ErrorBaseDatos when the table is missing.
[[nodiscard]] bool EscribirCSV(BaseDatos& bd, const std::string& tabla, const std::string& ruta);

enum class ResultadoCSV { Escrito, SinBase, ErrorTabla, ErrorArchivo };

// Writes the seven files from "Export/quildaexim.db", in order NomAsg,
// Prof, Grup, Aula, Asig, Marcos, soluc; stops at the first failure (the
// files written until then stay). `fallo` receives the table or file that
// failed.
ResultadoCSV ExportarCSV(std::string& fallo);

}  // namespace medranto
