/*
 * Defines the table layouts of the three exchange databases and creates their files in the program
 * folder. Two of them, the own and the management one, have an empty template:
 * SembrarPlantillasIntercambio builds it when it is absent, and PrepararBaseIntercambio then
 * replaces the working file with a copy of it. Seeding therefore has to come before preparing. The
 * old one has a layout but no template, so preparing it just removes the previous file.
 */
#include "exchange/bd_intercambio.h"

#include <strings.h>

#include <filesystem>
#include <system_error>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "platform/db/base_datos.h"

namespace medranto {

namespace fs = std::filesystem;

namespace {

// The columns of a table of the timetable file, found by name in any case.
std::vector<ColumnaTabla> ColumnasTrabajo(const char* tabla) {
    // The columns come from the schema of the timetable file itself, so a change there also
    // reaches the exchange tables built from it.
    for (const TablaEsquema& t : Esquema(BaseEsquema::Trabajo))
        if (::strcasecmp(t.nombre.c_str(), tabla) == 0) return t.columnas;
    // An unknown name gives no columns and no error, so a misspelt table would show up only as an
    // empty layout.
    return {};
}

std::vector<ColumnaTabla> ColumnasMarcos() {
    return ColumnasDe({"HORA TEXT(10)", "INICIO TEXT(10)", "MINUTOS INTEGER", "MARCO INTEGER"});
}

// Session rows; the management layout adds the activity and concert type.
std::vector<ColumnaTabla> ColumnasSesiones(bool gestion) {
    // The order of the columns is kept by building the list in three parts: the two management
    // columns go between AULA and DIA, giving 15 columns instead of 13.
    std::vector<ColumnaTabla> r = ColumnasDe({"ASIG TEXT(10)", "PROF TEXT(10)", "CODGRUPO TEXT(10)", "TURNO TEXT(1)",
                                              "NIVEL TEXT(5)", "CURSO TEXT(3)", "GRUPO TEXT(1)", "AULA TEXT(10)"});
    if (gestion) {
        const auto extra = ColumnasDe({"TAREA TEXT(10)", "CCONCIERTO TEXT(20)"});
        r.insert(r.end(), extra.begin(), extra.end());
    }
    const auto resto = ColumnasDe({"DIA INTEGER", "HORA FLOAT", "SESIONES FLOAT", "NALUM INTEGER", "MARCO TEXT(1)"});
    r.insert(r.end(), resto.begin(), resto.end());
    return r;
}

// Five tables take their columns from the timetable file; only the time frames and the sessions
// are described here.
std::vector<TablaEsquema> EsquemaPropio() {
    return {
        {"NOMASG", ColumnasTrabajo("NomAsg")}, {"ASIG", ColumnasTrabajo("Asig")},
        {"GRUP", ColumnasTrabajo("Grup")},     {"PROF", ColumnasTrabajo("Prof")},
        {"AULA", ColumnasTrabajo("Aula")},     {"MARCOS", ColumnasMarcos()},
        {"SOLUC", ColumnasSesiones(false)},
    };
}

std::vector<TablaEsquema> EsquemaGestion() {
    return {
        {"AsigNomt", ColumnasDe({"COD TEXT(10)", "NOMBRE TEXT(80)", "CODLARGO TEXT(10)", "DENIVEL TEXT(5)",
                                 "DECURSO TEXT(3)", "ESTAREA INTEGER"})},
        {"GRUPOST", ColumnasDe({"ABREV TEXT(10)", "TURNO TEXT(1)", "NIVEL TEXT(5)", "CURSO TEXT(3)", "GRUPO TEXT(1)",
                                "MARCO INTEGER", "MAXALUM INTEGER", "DESCRIP TEXT(80)", "TUTOR TEXT(10)"})},
        {"proft", ColumnasDe({"ABREV TEXT(10)", "NOMBRE TEXT(80)", "DEPART TEXT(40)", "EMAIL TEXT(100)"})},
        {"aulat", ColumnasDe({"ABREV TEXT(10)", "NOMBRE TEXT(80)", "EDIFICIO TEXT(1)", "MAXALUM INTEGER"})},
        {"Soluc", ColumnasSesiones(true)},
        {"MARCOS", ColumnasMarcos()},
        {"DiasHorast", ColumnasDe({"DIA TEXT(2)", "HORA TEXT(3)", "DIHO TEXT(5)", "TEXTODIA TEXT(20)",
                                   "TEXTOHOR TEXT(20)", "HORADESDE TEXT(10)", "HORAHASTA TEXT(10)", "MINUTOS TEXT(11)",
                                   "MARCO TEXT(1)"})},
        {"ASIGT", ColumnasDe({"CASIG TEXT(10)", "CPROF TEXT(10)", "CGRUP TEXT(10)", "CAULA TEXT(10)", "HORAS FLOAT",
                              "SESIONES TEXT(28)", "CTAREA TEXT(10)", "NCONEX TEXT(3)", "CORIGEN TEXT(20)"})},
        {"ORIGENES_C", ColumnasDe({"C_ORIHOR TEXT(20)", "D_ORIHOR TEXT(80)"})},
        {"TIPGRUP", ColumnasDe({"TNCG TEXT(10)", "TNC TEXT(10)", "ASIG1..20 TEXT(10)", "CON1..20 TEXT(10)",
                                "DIV1..20 TEXT(10)"})},
        {"CONEX", ColumnasDe({"TNCCON TEXT(20)", "NCON INTEGER"})},
        {"ASIGCURT", ColumnasDe({"NIVEL TEXT(5)", "CURSO TEXT(3)", "ASIG TEXT(10)", "HORAS FLOAT"})},
    };
}

std::vector<TablaEsquema> EsquemaAntiguo() {
    const auto mapa = ColumnasDe({"PREF TEXT(80)", "CUAD TEXT(400)"});
    // Takes the list by value and returns it with the two map columns at the end: the 12 columns
    // of ASIG become 14. NOMASG is the one table of this layout that goes without them.
    auto conMapa = [&mapa](std::vector<ColumnaTabla> c) {
        c.insert(c.end(), mapa.begin(), mapa.end());
        return c;
    };
    return {
        {"ASIG", conMapa(ColumnasDe({"ASIG TEXT(10)", "PROF TEXT(10)", "GRUP TEXT(10)", "AULA0 TEXT(10)",
                                     "NHORAS FLOAT", "SESI TEXT(28)", "TIPO TEXT(1)", "NCON TEXT(3)",
                                     "SESICON TEXT(28)", "EDIFICIO TEXT(1)", "NCONFLEX TEXT(3)",
                                     "CORIGEN TEXT(20)"}))},
        {"NOMASG", ColumnasDe({"NOMBRE TEXT(80)", "ABREV TEXT(10)", "ABREV8 TEXT(10)"})},
        {"GRUP", conMapa(ColumnasDe({"ABREV TEXT(10)", "TURNO TEXT(1)", "NIVEL TEXT(5)", "CURSO TEXT(3)",
                                     "GRUPO TEXT(1)", "MAXALUM INTEGER", "DESCRIP TEXT(80)"}))},
        {"PROF", conMapa(ColumnasDe({"ABREV TEXT(10)", "NOMBRE TEXT(80)", "DEPART TEXT(40)", "MAXHDIA INTEGER",
                                     "MINHDIA INTEGER"}))},
        {"AULA", conMapa(ColumnasDe({"ABREV TEXT(10)", "NOMBRE TEXT(80)", "EDIFICIO TEXT(1)", "MAXALUM INTEGER"}))},
    };
}

const char* Relativa(BaseIntercambio base) {
    switch (base) {
        case BaseIntercambio::Propia: return ArchivoIntercambioPropio;
        case BaseIntercambio::Gestion: return ArchivoIntercambioGestion;
        // Leaves the switch for the return below it, which gives the function a value on every
        // path.
        case BaseIntercambio::Antigua: break;
    }
    return ArchivoIntercambioAntiguo;
}

}  // namespace

const std::vector<TablaEsquema>& EsquemaIntercambio(BaseIntercambio base) {
    // The three layouts are built together on the first call and live until the program ends, so
    // the returned reference stays valid for callers.
    static const std::vector<TablaEsquema> propio = EsquemaPropio();
    static const std::vector<TablaEsquema> gestion = EsquemaGestion();
    static const std::vector<TablaEsquema> antiguo = EsquemaAntiguo();
    switch (base) {
        case BaseIntercambio::Propia: return propio;
        case BaseIntercambio::Gestion: return gestion;
        case BaseIntercambio::Antigua: break;
    }
    return antiguo;
}

std::string RutaIntercambio(BaseIntercambio base) { return EnCarpetaPrograma(Relativa(base)); }

std::string RutaPlantillaIntercambio(BaseIntercambio base) {
    // The empty path tells callers that there is no template; PrepararBaseIntercambio tests for it
    // before copying.
    if (base == BaseIntercambio::Antigua) return {};
    // Only the file name of the relative path is kept, so sub/x.db would become x.db directly
    // inside the reference folder.
    return (fs::path(CarpetaProgramaUsuario()) / CarpetaReferencia / fs::path(Relativa(base)).filename()).string();
}

void CrearBaseIntercambio(const std::string& ruta, BaseIntercambio base) {
    // A missing file is no error here, but one that cannot be removed throws, so the tables are
    // not created over old contents.
    std::filesystem::remove(ruta);
    BaseDatos bd(ruta);
    bd.Conectar();
    // Declared after `bd` and thus destroyed before it, so the bulk scope closes while the
    // database object still exists.
    BaseDatos::AmbitoMasivo masivo(bd);
    for (const TablaEsquema& t : EsquemaIntercambio(base)) bd.CrearTabla(t.nombre, t.columnas);
}

void SembrarPlantillasIntercambio() {
    for (BaseIntercambio base : {BaseIntercambio::Propia, BaseIntercambio::Gestion}) {
        const std::string ruta = RutaPlantillaIntercambio(base);
        // An existing template is left as it is; after a change of layout it has to be deleted for
        // the new tables to appear.
        if (fs::exists(ruta)) continue;
        fs::create_directories(fs::path(ruta).parent_path());
        // Built under another name and renamed when complete, so an interrupted run leaves no
        // half-made template that the test above would accept. A leftover temporary is removed by
        // CrearBaseIntercambio.
        const std::string temporal = ruta + ".nuevo";
        CrearBaseIntercambio(temporal, base);
        fs::rename(temporal, ruta);
    }
}

// Gives the caller a fresh, empty working file, or false when there is none to use. The file
// system calls made here directly take an error code and do not throw on a failure; the tests of
// existence decide instead.
bool PrepararBaseIntercambio(BaseIntercambio base) {
    const std::string destino = RutaIntercambio(base), plantilla = RutaPlantillaIntercambio(base);
    std::error_code ec;
    fs::create_directories(fs::path(destino).parent_path(), ec);
    fs::remove(destino, ec);
    if (fs::exists(destino, ec)) return false;  // an old file left in place is never taken for a fresh one
    if (!plantilla.empty() && fs::exists(plantilla, ec)) (void)CopiarArchivo(destino, plantilla);
    // The result of the copy is ignored above because this test answers for it, and also for a
    // missing template: the old file is gone by now, so whatever exists came from the copy.
    return fs::exists(destino, ec);
}

}  // namespace medranto
