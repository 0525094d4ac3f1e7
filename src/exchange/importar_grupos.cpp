/*
 * Makes subject lines from an organiser's file by matching its group types with its groups, and
 * replaces the working tables with them and with the names, groups, teachers and rooms read by
 * LeerNomasgProfGrupAula. Organizador loads the tables and numbers the connections in memory, then
 * Lineas and Linea produce the rows of Asig, looking up hours and connection numbers.
 * LeerOrganizador writes the new numbers back into the organiser's file only after all lines are
 * built. The working tables come last, through EscribirTablas.
 */
#include "exchange/importar_grupos.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <strings.h>

#include "exchange/importar_datos.h"
#include "exchange/lectura_intercambio.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"

namespace medranto {

namespace {

constexpr int MaxFilasGrupos = 100000;  // of the organiser's own tables
constexpr int MaxPosiciones = 20;       // subjects of a group type
constexpr int MaxSesionesPatron = 14;
constexpr int MaxHorasSemana = 999;

// Orders the keys without regard to letter case, so two keys that differ only in case count as one
// in the set.
struct SinMayusculas {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

std::string Columna(const char* prefijo, int n) { return prefijo + std::to_string(n); }

// The connection rows in key order, numbered: a key other than "@" takes the
// next number, "@" the number of the row before it; from number 1000 on the
// rows keep what they hold. Returns the number of each key (first row of a
// key) and the rows to write back (rowid, number).
struct Conexiones {
    std::map<std::string, int64_t> numeros;
    std::vector<std::pair<int64_t, int64_t>> cambios;
};

Conexiones NumerarConexiones(Conexion& c) {
    const TablaIntercambio conex(c, "CONEX", {"TNCCON", "NCON"}, MaxFilasGrupos, "TNCCON");
    Conexiones r;
    // The rowids come from a second query that advances together with conex, so both must list the
    // rows in the same order; otherwise a number would be written to another row.
    Sentencia ids(c.db(), "SELECT rowid FROM " + Identificador("CONEX") + " ORDER BY " + Identificador("TNCCON") +
                              ", rowid LIMIT " + std::to_string(MaxFilasGrupos));
    int64_t contador = 0;
    bool parado = false;
    for (int p = 0; p < conex.Filas() && ids.Paso(); ++p) {
        const std::string clave = conex.Texto(p, "TNCCON", SIZE_MAX);
        // Keys "1A", "1A", "@", "B1" get 1, 2, 2, 3: a repeated key still takes a new number. An
        // "@" before any other key gets 0.
        if (clave != "@") ++contador;
        parado = parado || contador >= MaxConex;
        // Once the counter reaches MaxConex the row's own NCON is used. It still enters the map
        // for lookups, but not the list of rows to write back.
        const int64_t numero = parado ? conex.Entero(p, "NCON", 0, MaxConex - 1) : contador;
        if (!parado) r.cambios.emplace_back(ids.Entero(0), numero);
        // emplace ignores a key already present, which is what keeps the number of its first row.
        r.numeros.emplace(clave, numero);
    }
    return r;
}

// NHORAS as the real number of hours, checked against its field.
Valor TextoHoras(const TablaIntercambio& t, int p, double horas) {
    char texto[32];
    // "%g" drops needless decimals: 3.0 is written as "3" and 2.5 as "2.5".
    std::snprintf(texto, sizeof texto, "%g", horas);
    const std::size_t ancho = AnchoColumna("Asig", "NHORAS");
    if (std::string_view(texto).size() > ancho)
        t.Fallo(p, "HORAS",
                FormatoTraducido("SImpTextoLargo", "el texto \"%s\" tiene m\xE1s de %d caracteres.", texto,
                                 static_cast<int>(ancho)));
    return Valor::Texto(texto);
}

// Keeps the tables and the numbered connections for the whole run. claves and asig grow from one
// Linea call to the next, so duplicates are caught across all types and groups.
struct Organizador {
    TablaIntercambio tipos, grupos, horas;
    Conexiones conexiones;
    std::set<std::string, SinMayusculas> claves;
    TablaNueva asig{"Asig", {}};

    explicit Organizador(Conexion& c)
        : tipos(c, "TIPGRUP", ColumnasTipos(), MaxFilasGrupos),
          grupos(c, "GRUPOST", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}, MaxGrupos),
          horas(c, "ASIGCURT", {"NIVEL", "CURSO", "ASIG", "HORAS"}, MaxFilasGrupos),
          conexiones(NumerarConexiones(c)) {}

    static std::vector<const char*> ColumnasTipos() {
        // Static because the returned pointers refer to these strings, which must outlive the
        // call. There are 62 names: two keys and three prefixes with 20 positions each.
        static const std::vector<std::string> nombres = [] {
            std::vector<std::string> r{"TNCG", "TNC"};
            for (const char* prefijo : {"ASIG", "CON", "DIV"})
                for (int n = 1; n <= MaxPosiciones; ++n) r.push_back(Columna(prefijo, n));
            return r;
        }();
        std::vector<const char*> r;
        for (const std::string& n : nombres) r.push_back(n.c_str());
        return r;
    }

    std::string TextoGrupo(int g, const char* c) const { return grupos.Texto(g, c, SIZE_MAX); }

    // The first hours row of the group's level and course for the subject, -1 when none.
    int FilaHoras(int g, const std::string& materia) const {
        // Compares level, course and subject exactly, letter case included; the first match wins.
        for (int h = 0; h < horas.Filas(); ++h)
            if (horas.Texto(h, "NIVEL", SIZE_MAX) == TextoGrupo(g, "NIVEL") &&
                horas.Texto(h, "CURSO", SIZE_MAX) == TextoGrupo(g, "CURSO") &&
                horas.Texto(h, "ASIG", SIZE_MAX) == materia)
                return h;
        return -1;
    }

    void Linea(int tipo, int g, int n) {
        const std::string materia = tipos.Texto(tipo, Columna("ASIG", n).c_str(), AnchoColumna("Asig", "ASIG"));
        const std::string conexion = tipos.Texto(tipo, Columna("CON", n).c_str(), SIZE_MAX);
        const std::string division = tipos.Texto(tipo, Columna("DIV", n).c_str(), SIZE_MAX);
        // The group is not part of the key. A subject repeated under the same TNCG and division
        // yields one line, while divisions "1" and "2" yield two.
        const std::string clave = tipos.Texto(tipo, "TNCG", SIZE_MAX) + materia + division;
        // The blank test comes first, so empty positions never enter the set; insert both looks
        // for the key and records it.
        if (materia.empty() || !claves.insert(clave).second) return;
        const int t = static_cast<int>(asig.filas.size());
        ComprobarCapacidad(tipos, t + 1, MaxAsig);
        FilaNueva f{{"N", Valor::Entero(t + 1)}, {"ID", Valor::Entero(t)}, {"ASIG", TextoAnsi(materia)},
                    {"PROF", Valor::Texto("")}, {"GRUP", TextoAnsi(grupos.Texto(g, "ABREV", AnchoColumna("Asig", "GRUP")))},
                    {"AULA0", Valor::Texto("")}, {"NALUM", Valor::Texto("0")}};
        const int h = FilaHoras(g, materia);
        // Without an hours row the line is still added, but with no hours, pattern or connection.
        if (h >= 0) {
            const double semanales = horas.Real(h, "HORAS", 0, MaxHorasSemana);
            const std::string patron = PatronSesiones(semanales, M().nDias);
            f.emplace_back("NHORAS", TextoHoras(horas, h, semanales));
            f.emplace_back("SESI", Valor::Texto(patron));
            // Connections are looked up by the type's TNC followed by the position's CON text.
            // With a blank CON or an unknown key the line gets no NCON or SESICON.
            const auto numero = conexiones.numeros.find(tipos.Texto(tipo, "TNC", SIZE_MAX) + conexion);
            if (!conexion.empty() && numero != conexiones.numeros.end()) {
                f.emplace_back("NCON", Valor::Texto(std::to_string(numero->second)));
                f.emplace_back("SESICON", Valor::Texto(patron));
            }
        }
        asig.filas.push_back(std::move(f));
    }

    void Lineas() {
        for (int tipo = 0; tipo < tipos.Filas(); ++tipo) {
            const std::string tncg = tipos.Texto(tipo, "TNCG", SIZE_MAX);
            for (int g = 0; g < grupos.Filas(); ++g) {
                // A group belongs to a type when its four fields joined equal TNCG: "D", "E", "1"
                // and "A" match "DE1A".
                const std::string clave =
                    TextoGrupo(g, "TURNO") + TextoGrupo(g, "NIVEL") + TextoGrupo(g, "CURSO") + TextoGrupo(g, "GRUPO");
                if (clave != tncg) continue;
                for (int n = 1; n <= MaxPosiciones; ++n) Linea(tipo, g, n);
            }
        }
    }
};

// The tables of the organiser's file; its connections are renumbered in the file.
std::vector<TablaNueva> LeerOrganizador(Conexion& c) {
    std::vector<TablaNueva> tablas = LeerNomasgProfGrupAula(c);
    Organizador o(c);
    o.Lineas();
    tablas.push_back(std::move(o.asig));
    // Comes after Lineas, so an exception while building the lines leaves the file's connection
    // numbers unchanged.
    c.Ejecutar("BEGIN");
    for (const auto& [fila, numero] : o.conexiones.cambios)
        c.Ejecutar("UPDATE " + Identificador("CONEX") + " SET " + Identificador("NCON") + " = ? WHERE rowid = ?",
                   {Valor::Entero(numero), Valor::Entero(fila)});
    c.Ejecutar("COMMIT");
    return tablas;
}

}  // namespace

// Gives single sessions when the hours fit one per day, otherwise doubles plus a single for an odd
// hour. With 5 days, 4 hours give "1111" and 7 give "2221". The comparison uses the uncut hours,
// so 5.5 gives "221".
std::string PatronSesiones(double horas, int dias) {
    const int w = static_cast<int>(std::trunc(horas));
    if (w <= 0) return {};
    if (horas <= dias) return std::string(static_cast<std::size_t>(std::min(w, MaxSesionesPatron)), '1');
    const int dobles = std::min(w / 2, MaxSesionesPatron);
    std::string patron(static_cast<std::size_t>(dobles), '2');
    // The single is added only while there is room: 27 hours give 13 doubles and a "1", but 29
    // give 14 doubles and nothing more.
    if (w % 2 == 1 && dobles < MaxSesionesPatron) patron += '1';
    return patron;
}

int ImportarDatosGrupos(BaseDatos& trabajo, const std::string& ruta) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ruta, ec)) return 0;
    // The whole file is read before the working tables are touched, and the pattern of each line
    // depends on the model's number of days at this moment.
    const std::vector<TablaNueva> tablas = LeerIntercambio(ruta, false, LeerOrganizador);
    EscribirTablas(trabajo, tablas);
    M().usarMediasHoras = 0;
    return 1;
}

}  // namespace medranto
