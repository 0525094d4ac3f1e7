/*
 * Builds the table lists of four databases from short column strings and writes an empty SQLite
 * file from any one of them. Each database has its own builder function, which puts its tables
 * together with Cols, the parser of the strings, and Unir, which joins runs of columns that
 * several tables share. Esquema builds the four lists together on its first call and then hands
 * out references to them. CrearBaseDesdeEsquema walks one list and runs one create statement per
 * table, so tables and columns are created in the order written here.
 */
#include "app/esquema.h"

#include <filesystem>

namespace medranto {

namespace {

// Column definitions "NAME TYPE"; "PR1..10 TEXT(10)" stands for PR1 to PR10
// and "L1..20 TEXT(1)" for L1 to L20.
std::vector<ColumnaTabla> Cols(std::initializer_list<std::string> defs) {
    std::vector<ColumnaTabla> r;
    for (const std::string& d : defs) {
        // The split is at the first space, so a type may contain spaces; a definition without a
        // space is all name and gets an empty type.
        std::size_t esp = d.find(' ');
        std::string nombre = d.substr(0, esp), tipo = esp == std::string::npos ? "" : d.substr(esp + 1);
        std::size_t serie = nombre.find("..");
        if (serie == std::string::npos) {
            r.push_back({nombre, tipo});
            continue;
        }
        // The prefix ends at the first digit, so a series name can hold no other digits, and its
        // first number must stand before the dots. "AULA0..4 TEXT(10)" has its digit at 4 and its
        // dots at 5: prefix "AULA", from 0 to 4, five columns AULA0 to AULA4.
        std::size_t dig = nombre.find_first_of("0123456789");
        std::string prefijo = nombre.substr(0, dig);
        int desde = std::stoi(nombre.substr(dig, serie - dig)), hasta = std::stoi(nombre.substr(serie + 2));
        // Both ends are included and numbers are not padded (PR1, PR10); a series whose end is
        // below its start adds nothing.
        for (int i = desde; i <= hasta; ++i) r.push_back({prefijo + std::to_string(i), tipo});
    }
    return r;
}

// Takes `a` by value, so the shared list a caller passes stays unchanged and only the copy grows.
// Repeated names are not looked for, and SQLite refuses a table that has the same column twice.
std::vector<ColumnaTabla> Unir(std::vector<ColumnaTabla> a, const std::vector<ColumnaTabla>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shared by "Asig" in the working database and "ClipBoard" in the temporary one, so a change here
// reaches both. The 26 definitions give 30 columns, as AULA0..4 counts for five.
std::vector<ColumnaTabla> ColumnasAsig() {
    return Cols({"N INTEGER", "MARCA INTEGER", "ASIG TEXT(10)", "NOMASIG TEXT(80)", "GRUP TEXT(10)", "PROF TEXT(10)",
                 "AULA0..4 TEXT(10)", "ACTIV TEXT(10)", "EDIFICIO TEXT(1)", "NALUM TEXT(4)", "NHORAS TEXT(3)",
                 "SESI TEXT(28)", "TIPO TEXT(1)", "NCON TEXT(3)", "SESICON TEXT(28)", "NCONFLEX TEXT(3)",
                 "NIVELCON TEXT(2)", "CCONCIERTO TEXT(20)", "BANDAH TEXT(1)", "N2 INTEGER", "ID INTEGER",
                 "PREF TEXT(80)", "PROFN INTEGER", "GRUPN INTEGER", "AULAN INTEGER", "CUAD TEXT(400)"});
}

// The middle part of both "Grup" and "GrupTemp"; each adds its own number columns before it and
// PREF and CUAD at the end.
std::vector<ColumnaTabla> ColumnasGrupo() {
    return Cols({"ABREV TEXT(10)", "TURNO TEXT(1)", "NIVEL TEXT(5)", "CURSO TEXT(3)", "GRUPO TEXT(1)", "TUTOR TEXT(10)",
                 "MAXALUM INTEGER", "DESCRIP TEXT(80)"});
}

std::vector<TablaEsquema> EsquemaTrabajo() {
    // Closes "Prof", "Grup" and "Aula". "Asig" has the same two columns, but from ColumnasAsig,
    // where they are not adjacent.
    const auto mapa = Cols({"PREF TEXT(80)", "CUAD TEXT(400)"});
    const auto numeros = Cols({"N INTEGER", "N2 INTEGER", "ID INTEGER"});
    const auto horat = Cols({"N TEXT(4)", "TEXTO TEXT(20)", "HORA TEXT(10)", "DURA TEXT(11)"});
    // The seven day names must stay equal to kColumnasDias in the header, which gives the day
    // columns of these tables to other code.
    const auto diasHoras = Cols({"N TEXT(4)", "LUNES TEXT(20)", "MARTES TEXT(20)", "MIERCOLES TEXT(20)",
                                 "JUEVES TEXT(20)", "VIERNES TEXT(20)", "SABADO TEXT(20)", "DOMINGO TEXT(20)"});
    // A series is expanded in full before the next one starts: "AsigDepart" has 14 plain columns,
    // then PR1 to PR10, NGR1 to NGR10 and GR1 to GR10, 44 in all, not interleaved by number.
    // SQLite does not enforce the length in a type such as TEXT(10), so the widths here do not cut
    // or reject longer text.
    return {
        {"CONFIG", Cols({"version TEXT(20)", "nDias INTEGER", "nHoras INTEGER", "Corte1..6 INTEGER", "maxPrDia INTEGER",
                         "minPrDia INTEGER", "usarMediasHoras INTEGER", "ponerEnterasEnMedias INTEGER",
                         "usarPrGrAs INTEGER", "usarProfIndet INTEGER", "usarAulaIndet INTEGER",
                         "usarConexFlex INTEGER", "UsarMacrosPref INTEGER", "NoNuevosNomasgProfGrupAula INTEGER",
                         "usarAulasAlter INTEGER", "usarBandas INTEGER", "usarNombresAsig INTEGER",
                         "usarConcierto INTEGER"})},
        {"SOL", Cols({"top INTEGER", "sesion BLOB"})},
        {"CONEX", Cols({"ABREV INTEGER", "NFIL INTEGER", "NCOL INTEGER", "FLEX INTEGER", "COLORFUENT INTEGER",
                        "COLORFONDO INTEGER", "ESTILOFOND INTEGER", "MATSES BLOB"})},
        {"Horat1", horat},
        {"Horat2", horat},
        {"DiasHoras1", diasHoras},
        {"DiasHoras2", diasHoras},
        {"comentar", Cols({"texto TEXT(1199)"})},
        {"comentaf", Cols({"texto TEXT(1199)"})},
        {"comentPGA", Cols({"id INTEGER", "PGA INTEGER", "texto TEXT(299)"})},
        {"Textocel", Cols({"dh INTEGER", "profid INTEGER", "grupid INTEGER", "aulaid INTEGER", "texto BLOB"})},
        {"NomAsg", Cols({"ABREV TEXT(10)", "NOMBRE TEXT(80)", "ABREV8 TEXT(10)", "N INTEGER", "N2 INTEGER",
                         "ID INTEGER", "POND INTEGER", "ACTIV INTEGER", "DENIVEL TEXT(5)", "DECURSO TEXT(3)",
                         "COLORFUENT TEXT(10)", "COLORFONDO TEXT(10)", "ESTILOFOND FLOAT"})},
        {"Prof", Unir(Unir(numeros, Cols({"ABREV TEXT(10)", "NOMBRE TEXT(80)", "DEPART TEXT(40)", "EMAIL TEXT(100)",
                                          "MAXHDIA INTEGER", "MINHDIA INTEGER", "BANDAH TEXT(1)"})),
                      mapa)},
        {"Grup", Unir(Unir(Unir(numeros, ColumnasGrupo()), Cols({"BANDAH TEXT(1)"})), mapa)},
        {"Aula", Unir(Unir(numeros, Cols({"ABREV TEXT(10)", "NOMBRE TEXT(80)", "EDIFICIO TEXT(1)", "MAXALUM INTEGER",
                                          "BANDAH TEXT(1)"})),
                      mapa)},
        {"Asig", ColumnasAsig()},
        {"AsigProf", Cols({"N INTEGER", "ID INTEGER", "ASIG TEXT(10)", "NIVEL TEXT(5)", "CURSO TEXT(6)",
                           "PR1..10 TEXT(10)", "NGR1..10 INTEGER"})},
        {"AsigDepart", Cols({"N INTEGER", "ID INTEGER", "DEPART TEXT(42)", "MARCA INTEGER", "ASIG TEXT(10)",
                             "NIVEL TEXT(5)", "CURSO TEXT(3)", "NHORAS TEXT(3)", "SESI TEXT(28)", "TIPO TEXT(1)",
                             "NGRUPOS INTEGER", "THORAS INTEGER", "GRUPOS TEXT(40)", "PROFINDET INTEGER",
                             "PR1..10 TEXT(10)", "NGR1..10 INTEGER", "GR1..10 TEXT(20)"})},
        {"Concierto", Cols({"N INTEGER", "ID INTEGER", "CODCONC TEXT(10)", "DESCONC TEXT(52)"})},
        {"Depart", Cols({"DEP TEXT(40)"})},
        {"ConfGen", Cols({"N INTEGER", "DESCRIP TEXT(80)", "TIPOGEN INTEGER", "HUECOS INTEGER", "PROHIB INTEGER",
                          "PREFER INTEGER", "ALTER INTEGER", "PONDER INTEGER", "POTENCIA INTEGER",
                          "MOSTRARCAMB INTEGER", "TIEMPOSESION INTEGER", "TIEMPOPARADA INTEGER", "MAXCOMBI INTEGER",
                          "NUMCICLOS INTEGER", "ASIGPONDALTA TEXT(1)", "SESIMEDHORA INTEGER",
                          "CAMBIOEDIFCORTES INTEGER", "MINSESPROF INTEGER", "GNPROHIB TEXT(1)", "GNPREFER TEXT(1)",
                          "GNPONDER TEXT(1)", "GNCONTIG TEXT(1)", "GNALTER TEXT(1)"})},
    };
}

std::vector<TablaEsquema> EsquemaTemporal() {
    const auto informe = Cols({"NUM INTEGER", "POSICION INTEGER", "ASIG TEXT(10)", "ASIGL TEXT(10)", "PROF TEXT(10)",
                               "PROFR TEXT(10)", "GRUP TEXT(10)", "GRUPR TEXT(10)", "AULA TEXT(10)", "AULAR TEXT(10)",
                               "SESION TEXT(5)", "TIPO TEXT(1)", "CON TEXT(5)", "CONFLEX TEXT(5)", "NIVELCON TEXT(5)",
                               "DIAHORA TEXT(27)"});
    // Seven series of 20, so 140 columns, one day after another; with their three leading columns
    // "ProfDisp" and "AulasDisp" have 143 each. A period above 20 has no column.
    const auto dias = Cols({"L1..20 TEXT(1)", "M1..20 TEXT(1)", "X1..20 TEXT(1)", "J1..20 TEXT(1)", "V1..20 TEXT(1)",
                            "S1..20 TEXT(1)", "D1..20 TEXT(1)"});
    // Same columns as the list of this name in EsquemaTrabajo, but a separate copy: a change in
    // one does not reach the other.
    const auto mapa = Cols({"PREF TEXT(80)", "CUAD TEXT(400)"});
    std::vector<TablaEsquema> r = {
        {"Errores", Cols({"TABLA TEXT(20)", "LINEA INTEGER", "ITEM INTEGER", "TEXTO TEXT(250)"})},
        {"Inciden", Cols({"NASIG INTEGER", "TEXTO TEXT(250)"})},
        {"ClipBoard", ColumnasAsig()},
        {"NivCur", Cols({"N INTEGER", "NIVEL TEXT(5)", "CURSO TEXT(3)"})},
    };
    // These eight tables have identical columns and differ only in name, so a column added to
    // `informe` appears in all of them.
    for (const char* t : {"SinColoc", "Coloc", "Fijas", "Marcadas", "Reasig", "NoPrefer", "NoProhib", "NoAlter"})
        r.push_back({t, informe});
    r.push_back({"InfoProf", Cols({"NUM INTEGER", "PROF TEXT(10)", "NOMPROF TEXT(80)", "PUESTAS FLOAT", "SINPONER FLOAT",
                                   "HUECOS FLOAT", "PERMANEN FLOAT", "HDISPEXT FLOAT", "MAXMIN TEXT(20)"})});
    r.push_back({"ProfDisp", Unir(Cols({"NUM INTEGER", "PROF TEXT(10)", "NOMPROF TEXT(80)"}), dias)});
    r.push_back({"AulasDisp", Unir(Cols({"NUM INTEGER", "AULA TEXT(10)", "NOMAULA TEXT(80)"}), dias)});
    r.push_back({"StOcup", Cols({"ABREV TEXT(10)", "NOMBRE TEXT(80)", "OCUP TEXT(1)"})});
    r.push_back({"TextoCelda", Cols({"TEXTO TEXT(25)"})});
    // "Prof" without N2, ID, EMAIL and BANDAH. Positions therefore differ between the two, and
    // rows carried from one to the other have to be matched by column name.
    r.push_back({"ProfTemp", Unir(Cols({"N INTEGER", "ABREV TEXT(10)", "NOMBRE TEXT(80)", "DEPART TEXT(40)",
                                        "MAXHDIA INTEGER", "MINHDIA INTEGER"}),
                                  mapa)});
    r.push_back({"GrupTemp", Unir(Unir(Cols({"N INTEGER"}), ColumnasGrupo()), mapa)});
    r.push_back({"AulaTemp", Unir(Cols({"N INTEGER", "ABREV TEXT(10)", "NOMBRE TEXT(80)", "EDIFICIO TEXT(1)",
                                        "MAXALUM INTEGER"}),
                                  mapa)});
    // Fifteen of the columns of ColumnasAsig, with the same types but only the first AULA column,
    // and with EDIFICIO moved towards the end.
    r.push_back({"AsigTemp", Cols({"N INTEGER", "ASIG TEXT(10)", "GRUP TEXT(10)", "PROF TEXT(10)", "AULA0 TEXT(10)",
                                   "NALUM TEXT(4)", "NHORAS TEXT(3)", "SESI TEXT(28)", "TIPO TEXT(1)", "NCON TEXT(3)",
                                   "SESICON TEXT(28)", "NCONFLEX TEXT(3)", "NIVELCON TEXT(2)", "EDIFICIO TEXT(1)",
                                   "PREF TEXT(80)"})});
    r.push_back({"horarioasig", Cols({"N INTEGER", "Hora INTEGER", "Dia1..7 TEXT"})});
    return r;
}

std::vector<TablaEsquema> EsquemaPlantilla() {
    return {
        {"NomAsgPl", Cols({"N INTEGER", "ABREV TEXT(10)", "ABREV8 TEXT(10)", "NOMBRE TEXT(80)", "POND INTEGER",
                           "COLORFONDO TEXT(10)", "ESTILOFOND FLOAT", "COLORFUENT TEXT(10)"})},
        {"NivCurPl", Cols({"NIVCUR TEXT(8)", "NIVEL TEXT(5)", "CURSO TEXT(3)"})},
        {"AsigCurPl", Cols({"N INTEGER", "NIVCUR TEXT(8)", "ABREV TEXT(10)", "BLOQUE TEXT(1)", "NHORAS TEXT(3)",
                            "SESIONES TEXT(28)"})},
    };
}

// "Depart" and "AsigDepart" also exist in the working database with other columns: THORAS, for
// instance, is REAL here and INTEGER there. A table name alone does not tell which layout applies.
std::vector<TablaEsquema> EsquemaDepartamentos() {
    return {
        {"Depart", Cols({"DEPART TEXT(40)", "NDIAS INTEGER", "NHORAS INTEGER", "USARMH INTEGER", "HORA1..20 TEXT(21)"})},
        {"AsigDepart", Cols({"ASIG TEXT(10)", "NIVEL TEXT(5)", "CURSO TEXT(3)", "ASIGTEXT TEXT", "NGRUPOS INTEGER",
                             "NHORAS REAL", "NGRUPOSUSADOS INTEGER", "THORAS REAL"})},
        {"Profe", Cols({"NOMBRE TEXT(80)", "ABREV TEXT(10)", "THORAS REAL", "DEPART TEXT(40)", "CUAD TEXT(400)"})},
        {"AsigDeProf", Cols({"PROF TEXT(10)", "ASIG TEXT(10)", "NIVEL TEXT(5)", "CURSO TEXT(3)", "ASIGTEXT TEXT",
                             "NGRUPOSPROF INTEGER", "NGRUPOSSIN INTEGER", "THORASPROF REAL"})},
    };
}

}  // namespace

const std::vector<TablaEsquema>& Esquema(BaseEsquema base) {
    // Built once, on the first call and for all four databases whichever is asked for; the
    // language makes this safe between threads. The references stay valid while the program runs.
    static const std::vector<TablaEsquema> trabajo = EsquemaTrabajo(), temporal = EsquemaTemporal(),
                                           plantilla = EsquemaPlantilla(), departamentos = EsquemaDepartamentos();
    switch (base) {
        case BaseEsquema::Trabajo: return trabajo;
        case BaseEsquema::Temporal: return temporal;
        case BaseEsquema::Plantilla: return plantilla;
        // Leaves the switch so that the function ends in a return for any value. Without a default
        // label, compilers can warn when a new enumerator has no case; until it gets one it would
        // receive the departments list.
        case BaseEsquema::Departamentos: break;
    }
    return departamentos;
}

std::vector<ColumnaTabla> ColumnasDe(std::initializer_list<std::string> defs) { return Cols(defs); }

void CrearBaseDesdeEsquema(const std::string& ruta, BaseEsquema base) {
    // A missing file is no error here. An old one has to go, since its tables would clash with the
    // create statements.
    std::filesystem::remove(ruta);
    BaseDatos bd(ruta);
    bd.Conectar();
    // Has to come before the transaction below: SQLite does not change the journal mode inside
    // one.
    bd.Consultar("PRAGMA journal_mode = OFF");  // the file is new: a failure leaves nothing to roll back to
    // Declared after `bd`, so it is destroyed first, while the connection object still exists,
    // also when a statement throws.
    BaseDatos::AmbitoMasivo masivo(bd);
    for (const TablaEsquema& t : Esquema(base)) bd.Ejecutar(SentenciaCrearTabla(t.nombre, t.columnas), {}, t.nombre);
}

}  // namespace medranto
