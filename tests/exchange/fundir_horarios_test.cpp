#include "exchange/fundir_horarios.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "app/abrir_horario.h"
#include "comun/filas_archivo_prueba.h"
#include "comun/horario_prueba.h"
#include "comun/fusion_prueba.h"
#include "model/codificacion.h"
#include "model/codigos.h"
#include "model/errores_entrada.h"
#include "model/horas_banda.h"
#include "model/registros_binarios.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

void Sql(const std::string& ruta, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

int64_t Entero(const std::string& ruta, const std::string& sql) {
    BaseDatos bd(ruta);
    bd.Conectar();
    return bd.Consultar(sql).ComoEntero();
}

std::set<int64_t> Enteros(const std::string& ruta, const std::string& sql) {
    std::set<int64_t> r;
    BaseDatos bd(ruta);
    bd.Conectar();
    for (const Valor& v : referencias::Columna(bd, sql)) r.insert(v.ComoEntero());
    return r;
}

TSesion SesionDe(const std::string& ruta, int64_t top) {
    BaseDatos bd(ruta);
    bd.Conectar();
    const std::string blob = bd.Consultar("SELECT sesion FROM SOL WHERE top=?", {Valor::Entero(top)}).datos;
    EXPECT_GE(blob.size(), TamanoSesion);
    if (blob.size() < TamanoSesion) return {};
    return DecodificarSesion(std::span<const uint8_t, TamanoSesion>(reinterpret_cast<const uint8_t*>(blob.data()), TamanoSesion));
}

// How many sessions each subject line has, in ascending order.
std::vector<int> SesionesPorLinea(const std::string& ruta) {
    std::map<int32_t, int> porLinea;
    for (int64_t top = 0; top < Entero(ruta, "SELECT count(*) FROM SOL"); ++top) ++porLinea[SesionDe(ruta, top).asignatura];
    std::vector<int> cuentas;
    for (const auto& [linea, n] : porLinea) cuentas.push_back(n);
    std::sort(cuentas.begin(), cuentas.end());
    return cuentas;
}

void GuardarSesion(const std::string& ruta, int64_t top, const TSesion& s) {
    std::array<uint8_t, TamanoSesion> bytes{};
    CodificarSesion(s, bytes);
    BaseDatos bd(ruta);
    bd.Conectar();
    bd.Ejecutar("UPDATE SOL SET sesion=? WHERE top=?",
                {Valor::Blob(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())), Valor::Entero(top)});
}

void Separar(const std::string& ruta) { ASSERT_TRUE(SepararAbreviaturas(ruta)); }

// Sessions 3 and 4, of the lines of connection 1, name it.
void ConexionEnSesiones(const std::string& ruta) {
    for (int64_t top : {3, 4}) {
        TSesion s = SesionDe(ruta, top);
        s.ncon = 1;
        GuardarSesion(ruta, top, s);
    }
}

// The timetable of the fixture (5 days of 6 periods) saved as "a.dat";
// each case merges a copy of it with another copy it changes.
class PruebaFusion : public PruebaHorario {
protected:
    std::string a, uno, dos;

    void SetUp() override {
        PruebaHorario::SetUp();
        a = Archivo("a.dat");
        GuardarHorario(a);
        uno = Archivo("uno.dat");
        dos = Archivo("dos.dat");
        fs::copy_file(a, uno);
        fs::copy_file(a, dos);
    }

    InformeFusion Fundir(TiemposFusion t = {6, 6, 1, 7, 12}) {
        BaseDatos b1(uno), b2(dos);
        b1.Conectar();
        b2.Conectar();
        EXPECT_EQ(ComprobarBaseHorario(b1), 1);
        EXPECT_EQ(ComprobarBaseHorario(b2), 1);
        return FundirHorarios(b1, b2, t);
    }

    int64_t Filas(const std::string& tabla) const {
        return Entero(uno, "SELECT count(*) FROM " + tabla + " WHERE " +
                               (tabla == "CONEX" || tabla == "SOL" ? "1" : "ID<>29998"));
    }
};

struct Caso {
    const char* nombre;
    std::function<void(const std::string& segunda)> preparar;
    int nombres, grupos, profes, aulas, lineas, conexiones;
};

// A: 3 subject names, 2 groups, 3 teachers, 2 rooms, 4 subject lines,
// connection 1, 6 sessions.
const Caso kCasos[] = {
    // The second's lines, though of the same subjects, groups and teachers,
    // are lines of their own with their own sessions; its connection 1 is
    // renumbered 2, in its lines and sessions alike.
    {"el mismo horario dos veces", [](const std::string& b) { ConexionEnSesiones(b); }, 3, 2, 3, 2, 8, 2},
    {"centros disjuntos", Separar, 6, 4, 6, 4, 8, 2},
    {"profesor y aula compartidos por nombre",
     [](const std::string& b) {
         Separar(b);
         Sql(b, "UPDATE PROF SET ABREV='P1' WHERE ABREV='P1b'; UPDATE AULA SET ABREV='A2' WHERE ABREV='A2b';"
                "UPDATE ASIG SET PROF='P1' WHERE PROF='P1b'; UPDATE ASIG SET AULA0='A2' WHERE AULA0='A2b';");
     },
     6, 4, 5, 3, 8, 2},
};

TEST_F(PruebaFusion, TablaDeCasosDejaUnHorarioValidoSinReferenciasRotas) {
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nombre);
        fs::copy_file(a, uno, fs::copy_options::overwrite_existing);
        fs::copy_file(a, dos, fs::copy_options::overwrite_existing);
        caso.preparar(dos);
        const int64_t sesiones = Filas("SOL");
        std::vector<int> porLinea = SesionesPorLinea(uno);
        for (int n : SesionesPorLinea(dos)) porLinea.push_back(n);
        std::sort(porLinea.begin(), porLinea.end());
        const InformeFusion informe = Fundir();
        ASSERT_TRUE(informe.hecha) << informe.tablaLlena;
        EXPECT_EQ(Filas("NOMASG"), caso.nombres);
        EXPECT_EQ(Filas("GRUP"), caso.grupos);
        EXPECT_EQ(Filas("PROF"), caso.profes);
        EXPECT_EQ(Filas("AULA"), caso.aulas);
        EXPECT_EQ(Filas("ASIG"), caso.lineas);
        EXPECT_EQ(Filas("CONEX"), caso.conexiones);
        EXPECT_EQ(Filas("SOL"), 2 * sesiones);
        EXPECT_EQ(SesionesPorLinea(uno), porLinea);  // every line keeps its own sessions, no more
        EXPECT_EQ(Filas("ASIGPROF"), 2 * Entero(a, "SELECT count(*) FROM ASIGPROF"));
        EXPECT_EQ(ReferenciasRotas(uno), std::vector<std::string>{});
        EXPECT_EQ(Entero(uno, "SELECT nHoras FROM CONFIG"), 12);
        EXPECT_EQ(Entero(uno, "SELECT nDias FROM CONFIG"), 5);

        // The opening takes the merged file as it takes any timetable.
        mensajes.mostrados.clear();
        ASSERT_EQ(AbrirHorario(*dm, uno), 1);
        EXPECT_TRUE(mensajes.mostrados.empty());
        EXPECT_EQ(m().nHoras, 12);
        EXPECT_EQ(m().NumAsig, caso.lineas);
        EXPECT_EQ(m().UltimaSesion + 1, 2 * sesiones);
    }
}

TEST_F(PruebaFusion, LoDelSegundoSeMueveASusHorasYSusIdsSeTraducen) {
    Separar(dos);
    const int64_t n1 = Filas("SOL");
    const TSesion antes = SesionDe(dos, 2);  // line LEN/G2/P2, fixed at slot 12 (day 1, first period)
    ASSERT_EQ(antes.hora, 12);
    ASSERT_TRUE(Fundir().hecha);

    const TSesion primera = SesionDe(uno, 2), segunda = SesionDe(uno, n1 + 2);
    EXPECT_EQ(primera.hora, 24);        // day 1 of 12 periods, period 1
    EXPECT_EQ(segunda.hora, 24 + 12);   // the same day, period 7
    EXPECT_TRUE(segunda.fija());
    const int64_t g2b = Entero(uno, "SELECT ID FROM GRUP WHERE ABREV='G2b'");
    const int64_t p2b = Entero(uno, "SELECT ID FROM PROF WHERE ABREV='P2b'");
    const int64_t len = Entero(uno, "SELECT ID FROM ASIG WHERE ASIG='LENb' AND GRUP='G2b' AND PROF='P2b'");
    EXPECT_EQ(segunda.grupo, g2b);
    EXPECT_EQ(segunda.prof, p2b);
    EXPECT_EQ(segunda.asignatura, len);
    EXPECT_EQ(segunda.nomAsig, Entero(uno, "SELECT ID FROM NOMASG WHERE ABREV='LENb'"));
    EXPECT_GE(g2b, 2);  // appended after the first's groups

    // The ring of sessions 0 and 1 follows its members.
    EXPECT_EQ(SesionDe(uno, n1).siguiente, n1 + 1);
    EXPECT_EQ(SesionDe(uno, n1 + 1).siguiente, n1);

    // Maps and condition codes of rows only in the second move to its
    // periods 7 to 12; the first's stay where they were.
    BaseDatos bd(uno);
    bd.Conectar();
    const std::string a2 = bd.Consultar("SELECT CUAD FROM AULA WHERE ABREV='A2'").ComoTextoUtf8();
    const std::string a2b = bd.Consultar("SELECT CUAD FROM AULA WHERE ABREV='A2b'").ComoTextoUtf8();
    ASSERT_EQ(a2.size(), 280u);
    EXPECT_EQ(a2[24 + 2], 'p');  // day 1, half-slot 2 of the 6-period day
    EXPECT_EQ(a2b[24 + 2 + 12], 'p');
    EXPECT_EQ(std::count(a2b.begin(), a2b.end(), '.'), 279);
    TCodigoPref propio{}, movido{};
    m().nHoras = 12;
    ConvertirTextoAPref(propio, bd.Consultar("SELECT PREF FROM PROF WHERE ABREV='P1'").ComoTextoUtf8().c_str());
    ConvertirTextoAPref(movido, bd.Consultar("SELECT PREF FROM PROF WHERE ABREV='P1b'").ComoTextoUtf8().c_str());
    ASSERT_NE(propio[1], 0);
    for (std::size_t e = 0; e < 8; e += 4) {
        EXPECT_EQ(movido[e + 1], propio[e + 1]);
        EXPECT_EQ(movido[e + 2], propio[e + 2] + 12);
        EXPECT_EQ(movido[e + 3], propio[e + 3] + 12);
    }
}

// The merged settings: the larger week, the second's cuts moved by its
// start, half hours only when both use them, a switch when either sets it.
TEST_F(PruebaFusion, LosAjustesSeCombinanClavePorClave) {
    Sql(uno, "UPDATE CONFIG SET usarMediasHoras=0, usarBandas=0, maxPrDia=4, minPrDia=2, Corte2=4");
    Sql(dos, "UPDATE CONFIG SET nDias=6, usarMediasHoras=1, usarBandas=1, maxPrDia=6, minPrDia=1, Corte2=0");
    ASSERT_TRUE(Fundir().hecha);
    BaseDatos bd(uno);
    bd.Conectar();
    Sentencia st(bd.conexion().db(), "SELECT nDias, nHoras, Corte1, Corte2, usarMediasHoras, usarBandas, maxPrDia, "
                                     "minPrDia, version FROM CONFIG");
    ASSERT_TRUE(st.Paso());
    const std::vector<std::string> esperado = {"6", "12", "9", "4", "0", "1", "6", "1", "QUILDA-VX.00E"};
    for (int i = 0; i < static_cast<int>(esperado.size()); ++i)
        EXPECT_EQ(st.Texto(i), esperado[static_cast<std::size_t>(i)]) << st.NombreColumna(i);
}

// Schedule 1 of a timetable: period p starts at `hora` + p hours, lasts 55
// minutes, and carries its own label, text and Monday text.
void Jornada(const std::string& ruta, int hora, const std::string& marca) {
    std::string sql = "DELETE FROM Horat1; DELETE FROM DiasHoras1;";
    for (int p = 0; p < 6; ++p) {
        char inicio[8];
        std::snprintf(inicio, sizeof inicio, "%02d:00", hora + p);
        const std::string n = marca + std::to_string(p + 1);
        sql += "INSERT INTO Horat1 (N,TEXTO,HORA,DURA) VALUES ('" + n + "','" + marca + " texto','" + inicio + "','55');";
        sql += "INSERT INTO DiasHoras1 (N,LUNES) VALUES ('" + n + "','L" + n + "');";
    }
    Sql(ruta, sql);
}

// Each timetable's periods keep their own label, text and times in the
// combined day; a timetable whose own times would overlap the periods in
// front of it follows them, its breaks kept; a period neither occupies
// follows the one before it. The opening then finds no overlap.
TEST_F(PruebaFusion, CadaHorarioConservaSusHorasYRotulos) {
    struct Jornadas {
        const char* nombre;
        int horaSegunda, comienzoSegunda;
        std::vector<std::array<const char*, 4>> filas;  // rows 5 to 9 of the combined day: N, TEXTO, HORA, LUNES
    };
    const Jornadas casos[] = {
        {"una tarde desde las 15:00", 15, 7,
         {{"M6", "M texto", "13:00", "LM6"}, {"T1", "T texto", "15:00", "LT1"}, {"T2", "T texto", "16:00", "LT2"},
          {"T3", "T texto", "17:00", "LT3"}, {"T4", "T texto", "18:00", "LT4"}}},
        {"dos copias de un centro", 8, 7,
         {{"M6", "M texto", "13:00", "LM6"}, {"T1", "T texto", "13:55", "LT1"}, {"T2", "T texto", "14:55", "LT2"},
          {"T3", "T texto", "15:55", "LT3"}, {"T4", "T texto", "16:55", "LT4"}}},
        {"dos periodos libres en medio", 15, 9,
         {{"M6", "M texto", "13:00", "LM6"}, {"7", "", "13:55", "1-7"}, {"8", "", "14:27", "1-8"},
          {"T1", "T texto", "15:00", "LT1"}, {"T2", "T texto", "16:00", "LT2"}}},
    };
    for (const Jornadas& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        fs::copy_file(a, uno, fs::copy_options::overwrite_existing);
        fs::copy_file(a, dos, fs::copy_options::overwrite_existing);
        Sql(uno, "UPDATE CONFIG SET usarBandas=0");
        Separar(dos);
        Jornada(uno, 8, "M");
        Jornada(dos, caso.horaSegunda, "T");
        const int final = caso.comienzoSegunda + 5;
        ASSERT_TRUE(Fundir({6, 6, 1, caso.comienzoSegunda, final}).hecha);
        BaseDatos bd(uno);
        bd.Conectar();
        EXPECT_EQ(bd.Consultar("SELECT count(*) FROM Horat1").ComoEntero(), final);
        EXPECT_EQ(bd.Consultar("SELECT count(*) FROM DiasHoras2").ComoEntero(), final);
        Sentencia st(bd.conexion().db(), "SELECT h.N, h.TEXTO, h.HORA, d.LUNES FROM Horat1 h JOIN DiasHoras1 d "
                                         "ON d.rowid = h.rowid ORDER BY h.rowid LIMIT 5 OFFSET 5");
        for (const auto& fila : caso.filas) {
            ASSERT_TRUE(st.Paso());
            for (int i = 0; i < 4; ++i) EXPECT_EQ(st.Texto(i), fila[static_cast<std::size_t>(i)]);
        }

        ASSERT_EQ(AbrirHorario(*dm, uno), 1);
        NormalizarHorasBanda();
        MarcarBandasEnUso();
        ComprobarMarcosHorarios();
        EXPECT_EQ(ErroresEncontrados, 0);
        EXPECT_STREQ(HorasBanda[0][0].N.str(), "M1");
        EXPECT_STREQ(HorasBanda[0][2 * (caso.comienzoSegunda - 1)].N.str(), "T1");
    }
}

TEST_F(PruebaFusion, ConexionesRepetidasSeRenumeranYLasLineasYSesionesLasSiguen) {
    // The first uses 1 to 3, the second 1, 2 and 7.
    Sql(uno, "INSERT INTO CONEX (ABREV,NFIL,NCOL,FLEX,COLORFUENT,COLORFONDO,ESTILOFOND,MATSES) "
             "SELECT 2,NFIL,NCOL,FLEX,COLORFUENT,COLORFONDO,ESTILOFOND,MATSES FROM CONEX WHERE ABREV=1;"
             "INSERT INTO CONEX (ABREV,NFIL,NCOL,FLEX,COLORFUENT,COLORFONDO,ESTILOFOND,MATSES) "
             "SELECT 3,NFIL,NCOL,FLEX,COLORFUENT,COLORFONDO,ESTILOFOND,MATSES FROM CONEX WHERE ABREV=1;");
    Separar(dos);
    Sql(dos, "INSERT INTO CONEX (ABREV,NFIL,NCOL,FLEX,COLORFUENT,COLORFONDO,ESTILOFOND,MATSES) "
             "SELECT 2,NFIL,NCOL,FLEX,COLORFUENT,COLORFONDO,ESTILOFOND,MATSES FROM CONEX WHERE ABREV=1;"
             "INSERT INTO CONEX (ABREV,NFIL,NCOL,FLEX,COLORFUENT,COLORFONDO,ESTILOFOND,MATSES) "
             "SELECT 7,NFIL,NCOL,FLEX,COLORFUENT,COLORFONDO,ESTILOFOND,MATSES FROM CONEX WHERE ABREV=1;"
             "UPDATE ASIG SET NCON='7' WHERE ASIG='MATb';");
    // The second's sessions of the connection (3 and 4) name their lines' 1 and 7.
    for (const auto& [top, n] : {std::pair{3, 1}, std::pair{4, 7}}) {
        TSesion s = SesionDe(dos, top);
        s.ncon = static_cast<int16_t>(n);
        GuardarSesion(dos, top, s);
    }
    const int64_t sesionConex = 3;
    const int64_t n1 = Filas("SOL");
    ASSERT_TRUE(Fundir().hecha);

    EXPECT_EQ(Enteros(uno, "SELECT ABREV FROM CONEX"), (std::set<int64_t>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(Enteros(uno, "SELECT NCON FROM ASIG WHERE ASIG LIKE '%b' AND NCON<>''"), (std::set<int64_t>{4, 7}));
    EXPECT_EQ(SesionDe(uno, n1 + sesionConex).ncon, 4);  // its 1 became 4, its 2 became 5
    EXPECT_EQ(SesionDe(uno, n1 + sesionConex + 1).ncon, 7);
    EXPECT_EQ(Enteros(uno, "SELECT NCON FROM ASIG WHERE ASIG NOT LIKE '%b' AND NCON<>''"), (std::set<int64_t>{1}));
    EXPECT_EQ(ReferenciasRotas(uno), std::vector<std::string>{});
}

TEST_F(PruebaFusion, UnDiaCombinadoDeMasDeVeintePeriodosPierdeLoQueQuedaFueraYLoCuenta) {
    Separar(dos);
    TSesion tarde = SesionDe(dos, 2);
    tarde.hora = 12 + 10;  // day 1, period 6 of the second: period 21 of the combined day
    GuardarSesion(dos, 2, tarde);
    Sql(dos, "UPDATE CONFIG SET Corte2=6; UPDATE GRUP SET CUAD='..........xx'||substr(CUAD,13) WHERE ABREV='G1b'");
    const int64_t n1 = Filas("SOL");
    const InformeFusion informe = Fundir({6, 6, 1, 16, 21});
    ASSERT_TRUE(informe.hecha);
    EXPECT_EQ(Entero(uno, "SELECT nHoras FROM CONFIG"), 20);
    EXPECT_EQ(Entero(uno, "SELECT Corte2 FROM CONFIG"), 20);  // 6 + 15 falls past the day: its end
    EXPECT_EQ(informe.perdidas.cortes, 1);
    EXPECT_EQ(SesionDe(uno, n1 + 2).hora, SinColocar);
    EXPECT_EQ(informe.perdidas.sesionesSinColocar, 1);
    EXPECT_EQ(SesionDe(uno, n1 + 3).hora, 2 * 40 + 30);  // day 2, period 1 -> period 16 stays placed
    EXPECT_EQ(informe.perdidas.mediasHoras, 2);          // period 6 of day 0 in the map of G1b
    EXPECT_EQ(ReferenciasRotas(uno), std::vector<std::string>{});
    ASSERT_EQ(AbrirHorario(*dm, uno), 1);
}

// A teacher, group or room that both timetables have keeps what each said
// of its own periods: the second's availability map and condition code
// join the first's in the second's periods of the combined day (a morning
// and an afternoon timetable of the same staff).
TEST_F(PruebaFusion, UnRecursoDeAmbosConservaElMapaYLasCondicionesDeCadaUno) {
    const std::string resto(60 - 4, '.');
    Sql(uno, "UPDATE PROF SET CUAD='xx..'||'" + resto + "', PREF='Lx(0,1)' WHERE ABREV='P1';"
             "UPDATE GRUP SET CUAD='..', PREF='' WHERE ABREV='G1'; UPDATE AULA SET PREF='Jx(0,1)' WHERE ABREV='A2';");
    Sql(dos, "UPDATE PROF SET CUAD='..zz'||'" + resto + "', PREF='Mp(2,3)' WHERE ABREV='P1';"
             "UPDATE GRUP SET CUAD='p'||'" + resto + "', PREF='Vx(0,1)' WHERE ABREV='G1';"
             "UPDATE AULA SET PREF='Lx(0,1),Alt,Mx(0,1)' WHERE ABREV='A2';");
    const InformeFusion informe = Fundir();
    ASSERT_TRUE(informe.hecha);
    EXPECT_EQ(Filas("PROF"), Entero(a, "SELECT count(*) FROM PROF WHERE ID<>29998"));

    BaseDatos bd(uno);
    bd.Conectar();
    const std::string p1 = bd.Consultar("SELECT CUAD FROM PROF WHERE ABREV='P1'").ComoTextoUtf8();
    ASSERT_EQ(p1.size(), 280u);
    EXPECT_EQ(p1.substr(0, 4), "xx..");      // the first's period 1
    EXPECT_EQ(p1.substr(12, 4), "..zz");     // the second's period 2, now period 8
    const std::string g1 = bd.Consultar("SELECT CUAD FROM GRUP WHERE ABREV='G1'").ComoTextoUtf8();
    EXPECT_EQ(g1[12], 'p');
    m().nHoras = 12;
    TCodigoPref codigo{}, esperado{};
    ConvertirTextoAPref(codigo, bd.Consultar("SELECT PREF FROM PROF WHERE ABREV='P1'").ComoTextoUtf8().c_str());
    ConvertirTextoAPref(esperado, "Lx(0,1),Mp(8,9)");
    EXPECT_EQ(codigo, esperado);
    ConvertirTextoAPref(codigo, bd.Consultar("SELECT PREF FROM GRUP WHERE ABREV='G1'").ComoTextoUtf8().c_str());
    ConvertirTextoAPref(esperado, "Vx(6,7)");
    EXPECT_EQ(codigo, esperado);

    // A code with alternatives is not joined to another: the first's stays, and the loss is told.
    EXPECT_EQ(informe.perdidas.condiciones, 1);
    EXPECT_EQ(bd.Consultar("SELECT PREF FROM AULA WHERE ABREV='A2'").ComoTextoUtf8(), "Jx(0,1)");
    EXPECT_EQ(ReferenciasRotas(uno), std::vector<std::string>{});
    ASSERT_EQ(AbrirHorario(*dm, uno), 1);
}

// Free cell texts stay on their day and period of each timetable: the
// first's move with the longer combined day, the second's to its own
// periods and onto its teachers and groups in the merged tables.
TEST_F(PruebaFusion, LosTextosLibresDeAmbosQuedanEnSuDiaYSuHora) {
    Separar(dos);
    const std::string p0 = "SELECT ABREV FROM PROF WHERE ID=0", g1 = "SELECT ABREV FROM GRUP WHERE ID=1";
    BaseDatos original(a);
    original.Conectar();
    const std::string profe = original.Consultar(p0).ComoTextoUtf8(), grupo = original.Consultar(g1).ComoTextoUtf8();
    ASSERT_TRUE(Fundir().hecha);
    ASSERT_EQ(AbrirHorario(*dm, uno), 1);

    std::multiset<std::tuple<int, std::string, std::string, std::string>> textos;
    for (int i = 0; i < m().NumTextosCelda; ++i) {
        const TTextoCelda& t = m().TextosCelda[i];
        const auto abrev = [](const auto& tabla, int32_t id) {
            return id >= 0 && id < IdIndeterminado ? std::string(tabla[static_cast<std::size_t>(id)].ABREV.str()) : "";
        };
        textos.insert({t.hora, abrev(m().Profes, t.prof), abrev(m().Grupos, t.grupo),
                       std::string(t.textos[0].str()) + t.textos[1].str()});
    }
    // Slot 8 (day 0, period 5) and 30 (day 2, period 4) of the 6-period day.
    const decltype(textos) esperado = {{8, profe, "", "REUNI\xD3N"},
                                       {8 + 12, profe + "b", "", "REUNI\xD3N"},
                                       {2 * 24 + 6, "", grupo, "Excursi\xF3n"},
                                       {2 * 24 + 6 + 12, "", grupo + "b", "Excursi\xF3n"}};
    EXPECT_EQ(textos, esperado);
}

TEST_F(PruebaFusion, UnHorarioCombinadoQueNoCabeSeRechazaSinTocarElPrimero) {
    Separar(dos);
    Sql(dos, "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i+1 FROM n WHERE i<3999) "
             "INSERT INTO NOMASG (ID,ABREV,NOMBRE) SELECT i,'X'||i,'' FROM n;");
    const auto antes = FilasDelArchivo(uno);
    const InformeFusion informe = Fundir();
    EXPECT_FALSE(informe.hecha);
    EXPECT_EQ(informe.tablaLlena, "NOMASG");
    EXPECT_EQ(informe.capacidad, MaxNomAsig);
    EXPECT_EQ(FilasDelArchivo(uno), antes);
}

// Rows of the second that the merge cannot take are counted for the list of
// what was lost. The reserved ID of the undetermined teachers and rooms
// leaves out only the row the program writes for them (abbreviation "*"):
// a teacher or room of the file that carries it had gone without a word.
TEST_F(PruebaFusion, LasFilasDelSegundoQueNoSeTomanSeCuentan) {
    const struct {
        const char* nombre;
        const char* sql;
        int omitidas;
    } casos[] = {
        {"filas propias del indeterminado",
         "INSERT INTO PROF (ID,ABREV,NOMBRE) VALUES (29998,'*','');"
         "INSERT INTO AULA (ID,ABREV,NOMBRE) VALUES (29998,'*','');",
         0},
        {"profesor fuera de la capacidad", "UPDATE PROF SET ID=5000 WHERE ABREV='P2b';", 1},
        {"profesor y aula con el id del indeterminado",
         "UPDATE PROF SET ID=29998 WHERE ABREV='P2b'; UPDATE AULA SET ID=29998 WHERE ABREV='A2b';", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::copy_file(a, uno, fs::copy_options::overwrite_existing);
        fs::copy_file(a, dos, fs::copy_options::overwrite_existing);
        Separar(dos);
        Sql(dos, c.sql);
        const InformeFusion informe = Fundir();
        ASSERT_TRUE(informe.hecha) << informe.tablaLlena;
        EXPECT_EQ(informe.perdidas.filasOmitidas, c.omitidas);
    }
}

TEST_F(PruebaFusion, UnaTablaRotaDelSegundoSeRechazaComoAlAbrirlo) {
    Sql(dos, "UPDATE CONFIG SET nHoras=0");
    BaseDatos b2(dos);
    b2.Conectar();
    EXPECT_EQ(ComprobarBaseHorario(b2), 0);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto, "Archivo incompatible.");
}

}  // namespace
}  // namespace medranto
