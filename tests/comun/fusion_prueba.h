// Test tools for the merge of timetables: the abbreviations of a timetable
// file made its own, and an independent check of a timetable file's
// references. Every id
// a session names is a row of its table (or empty, or undetermined), every
// ring link is a session of the file and every ring closes, every
// connection number a subject line or session names is a connection row,
// every abbreviation a subject line names is a row, and ids are unique and
// within the model's capacities. The faults found, one text each.
#pragma once

#include <sqlite3.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "model/enteros.h"
#include "model/modelo.h"
#include "model/registros_binarios.h"
#include "platform/db/base_datos.h"

namespace medranto {

namespace referencias {

inline std::vector<Valor> Columna(BaseDatos& bd, const std::string& sql) {
    std::vector<Valor> r;
    Sentencia st(bd.conexion().db(), sql);
    while (st.Paso()) r.push_back(st.Columna(0));
    return r;
}

inline std::set<int64_t> Ids(BaseDatos& bd, const std::string& tabla, int capacidad, std::vector<std::string>& faltas) {
    std::set<int64_t> ids;
    for (const Valor& v : Columna(bd, "SELECT ID FROM " + tabla)) {
        const int64_t id = v.ComoEntero();
        if (id == IdIndeterminado) continue;
        if (id < 0 || id >= capacidad) faltas.push_back(tabla + ": id fuera de capacidad " + std::to_string(id));
        if (!ids.insert(id).second) faltas.push_back(tabla + ": id repetido " + std::to_string(id));
    }
    return ids;
}

inline std::set<std::string> Abrevs(BaseDatos& bd, const std::string& tabla) {
    std::set<std::string> r;
    for (const Valor& v : Columna(bd, "SELECT ABREV FROM " + tabla)) r.insert(v.ComoTextoUtf8());
    return r;
}

}  // namespace referencias

// Every abbreviation of the timetable file at `ruta` gets a "b" at its end,
// in its rows and in the subject lines that name them, so that it shares
// none with the file it was copied from. False when the file was not changed.
inline bool SepararAbreviaturas(const std::string& ruta) {
    sqlite3* db = nullptr;
    const bool abierta = sqlite3_open(ruta.c_str(), &db) == SQLITE_OK;
    const bool hecho = abierta && sqlite3_exec(db,
                                               "UPDATE NOMASG SET ABREV=ABREV||'b';"
                                               "UPDATE GRUP SET ABREV=ABREV||'b';"
                                               "UPDATE PROF SET ABREV=ABREV||'b' WHERE ID<>29998;"
                                               "UPDATE AULA SET ABREV=ABREV||'b' WHERE ID<>29998;"
                                               "UPDATE ASIG SET ASIG=ASIG||'b', GRUP=GRUP||'b', PROF=PROF||'b';"
                                               "UPDATE ASIG SET AULA0=AULA0||'b' WHERE AULA0<>'';"
                                               "UPDATE ASIG SET AULA1=AULA1||'b' WHERE AULA1<>'';"
                                               "UPDATE ASIG SET AULA2=AULA2||'b' WHERE AULA2<>'';"
                                               "UPDATE ASIG SET AULA3=AULA3||'b' WHERE AULA3<>'';"
                                               "UPDATE ASIG SET AULA4=AULA4||'b' WHERE AULA4<>'';",
                                               nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return hecho;
}

inline std::vector<std::string> ReferenciasRotas(const std::string& ruta) {
    using namespace referencias;
    BaseDatos bd(ruta);
    bd.Conectar();
    std::vector<std::string> faltas;
    const std::set<int64_t> nombres = Ids(bd, "NOMASG", MaxNomAsig, faltas), grupos = Ids(bd, "GRUP", MaxGrupos, faltas),
                            profes = Ids(bd, "PROF", MaxProfes, faltas), aulas = Ids(bd, "AULA", MaxAulas, faltas),
                            lineas = Ids(bd, "ASIG", MaxAsig, faltas);
    Ids(bd, "ASIGPROF", MaxAsigProf, faltas);
    Ids(bd, "ASIGDEPART", MaxAsigDepart, faltas);
    std::set<int64_t> conexiones;
    for (const Valor& v : Columna(bd, "SELECT ABREV FROM CONEX"))
        if (!conexiones.insert(v.ComoEntero()).second) faltas.push_back("CONEX: numero repetido " + v.ComoTextoUtf8());

    const std::set<std::string> abNombres = Abrevs(bd, "NOMASG"), abGrupos = Abrevs(bd, "GRUP"),
                                abProfes = Abrevs(bd, "PROF");
    std::map<int64_t, std::set<int64_t>> conexLinea;  // the connections each line names
    Sentencia lin(bd.conexion().db(), "SELECT ID, ASIG, GRUP, PROF, NCON, NCONFLEX FROM ASIG");
    while (lin.Paso()) {
        const std::string donde = "ASIG " + lin.Texto(0);
        if (!abNombres.count(lin.Texto(1))) faltas.push_back(donde + ": asignatura " + lin.Texto(1));
        if (!lin.Texto(2).empty() && !abGrupos.count(lin.Texto(2))) faltas.push_back(donde + ": grupo " + lin.Texto(2));
        if (!lin.Texto(3).empty() && !abProfes.count(lin.Texto(3))) faltas.push_back(donde + ": profesor " + lin.Texto(3));
        for (int c : {4, 5})
            if (!lin.Texto(c).empty()) conexLinea[lin.Entero(0)].insert(EnteroDeTexto(lin.Texto(c)));
    }
    // A connection is made by its member lines; a session names one of its line's.
    auto conexion = [&](const std::string& donde, int64_t n, int32_t linea) {
        if (n != IdVacio && !conexLinea[linea].count(n)) faltas.push_back(donde + ": conexion " + std::to_string(n));
    };

    std::map<int64_t, TSesion> sesiones;
    Sentencia sol(bd.conexion().db(), "SELECT top, sesion FROM SOL");
    while (sol.Paso()) {
        const Valor blob = sol.Columna(1);
        if (blob.datos.size() < TamanoSesion) {
            faltas.push_back("SOL " + sol.Texto(0) + ": registro corto");
            continue;
        }
        sesiones[sol.Entero(0)] = DecodificarSesion(
            std::span<const uint8_t, TamanoSesion>(reinterpret_cast<const uint8_t*>(blob.datos.data()), TamanoSesion));
    }
    for (const auto& [top, s] : sesiones) {
        const std::string donde = "SOL " + std::to_string(top);
        auto id = [&](const char* campo, int32_t v, const std::set<int64_t>& ids, bool indeterminado) {
            if (v == IdVacio || (indeterminado && v == IdIndeterminado) || ids.count(v)) return;
            faltas.push_back(donde + ": " + campo + " " + std::to_string(v));
        };
        id("nomAsig", s.nomAsig, nombres, false);
        id("asignatura", s.asignatura, lineas, false);
        id("grupo", s.grupo, grupos, false);
        id("grupoReasig", s.grupoReasig, grupos, false);
        for (int32_t p : {s.prof, s.profReasig, s.profElegido}) id("prof", p, profes, true);
        for (int32_t a : {s.aula, s.aulaReasig, s.aulaElegida}) id("aula", a, aulas, true);
        conexion(donde, s.ncon, s.asignatura);
        conexion(donde, s.nconflex, s.asignatura);
        int64_t paso = s.siguiente, vueltas = 0;
        while (paso != top && sesiones.count(paso) && ++vueltas <= static_cast<int64_t>(sesiones.size()))
            paso = sesiones.at(paso).siguiente;
        if (paso != top) faltas.push_back(donde + ": anillo abierto");
    }
    return faltas;
}

}  // namespace medranto
