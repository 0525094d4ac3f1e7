// Test tool: the rows of the tables of a timetable file, each as one text
// of its columns and values, sorted, to compare two files table by table.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/db/base_datos.h"

namespace medranto {

// Every input table, the tables the model does not hold and the solution.
inline const std::vector<std::string>& TablasDelHorario() {
    static const std::vector<std::string> tablas = {"NomAsg",    "Prof",    "Grup",  "Aula",  "Asig",
                                                    "AsigProf",  "AsigDepart", "Concierto", "ConfGen",
                                                    "Depart",    "SOL"};
    return tablas;
}

// The rows of undetermined teachers and rooms are the program's own, written
// from the settings whenever the tables are rebuilt from the model: left out.
inline std::vector<std::string> FilasDeTabla(BaseDatos& bd, const std::string& tabla) {
    std::vector<std::string> filas;
    Sentencia st(bd.conexion().db(), "SELECT * FROM " + tabla);
    while (st.Paso()) {
        std::string fila;
        for (int i = 0; i < st.Columnas(); ++i) {
            const Valor v = st.Columna(i);
            fila += st.NombreColumna(i) + "=" + std::to_string(static_cast<int>(v.tipo)) + ":" +
                    (v.tipo == Valor::Tipo::Blob ? v.datos : v.ComoTextoUtf8()) + "|";
        }
        if (fila.find("|ID=1:29998|") == std::string::npos) filas.push_back(fila);
    }
    std::sort(filas.begin(), filas.end());
    return filas;
}

// The rows of each table of `TablasDelHorario` in the file at `ruta`.
inline std::map<std::string, std::vector<std::string>> FilasDelArchivo(const std::string& ruta) {
    BaseDatos bd(ruta);
    bd.Conectar();
    std::map<std::string, std::vector<std::string>> tablas;
    for (const std::string& t : TablasDelHorario()) tablas[t] = FilasDeTabla(bd, t);
    return tablas;
}

}  // namespace medranto
