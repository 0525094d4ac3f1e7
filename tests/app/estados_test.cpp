/*
 * Tests the numbered states saved beside a timetable, where Centro.dat gives Centro.Q01 and so on,
 * along with the automatic saving clock and the backup path. Listing, numbering and deletion are
 * tried on files holding a single "x", since names are enough for them. Two other tests save
 * through SalvarEstadoActual, one successfully and one in a folder that cannot be listed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/estados.h"
#include "comun/horario_prueba.h"
#include "comun/sin_privilegios.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

class PruebaEstados : public PruebaHorario {
protected:
    std::string centro;
    void SetUp() override {
        PruebaHorario::SetUp();
        centro = Archivo("Centro.dat");
    }
    void Tocar(const std::string& nombre) { std::ofstream(Archivo(nombre)) << "x"; }
    // Sorted so that the expectations do not depend on the order in which the folder is listed.
    std::vector<int> Numeros() {
        std::vector<int> n;
        for (const auto& e : EstadosGuardados(centro)) n.push_back(e.numero);
        std::sort(n.begin(), n.end());
        return n;
    }
};

TEST_F(PruebaEstados, SiguienteNumeroLibreYLimite) {
    // The first gap wins: 1, 2 and 4 are taken, and the Q03 belongs to another timetable, so 3 is
    // free.
    for (const char* f : {"Centro.Q01", "Centro.Q02", "Centro.Q04", "Centro.QOM", "Otro.Q03"}) Tocar(f);
    EXPECT_EQ(SiguienteEstado(centro), 3);
    EXPECT_EQ(RutaEstado(centro, 3), Archivo("Centro.Q03"));
    // Tocar wants a bare name, so the full path is split and rejoined without its folder. With 1
    // to 99 taken, 0 means that no number is left.
    for (int n = 1; n <= 99; ++n) Tocar(DividirRuta(RutaEstado(centro, n)).nombre + DividirRuta(RutaEstado(centro, n)).extension);
    EXPECT_EQ(SiguienteEstado(centro), 0);
}

TEST_F(PruebaEstados, ListaEnCualquierCasoSinElCompanero) {
    for (const char* f : {"centro.q07", "Centro.Q02", "Centro.QOM", "Centro.Q1"}) Tocar(f);
    EXPECT_EQ(Numeros(), (std::vector<int>{2, 7}));
    EstadoGuardado e{3, "", 0};
    std::tm t{};
    // Years count from 1900 and months from 0, so 124 and 4 mean May 2024. With tm_isdst at -1,
    // mktime works out summer time itself and the hour reads back as 17 in any time zone.
    t.tm_year = 124, t.tm_mon = 4, t.tm_mday = 6, t.tm_hour = 17, t.tm_min = 42, t.tm_sec = 10, t.tm_isdst = -1;
    e.fecha = std::mktime(&t);
    EXPECT_EQ(LineaEstado(e), "03   2024-05-06  17:42:10");
}

TEST_F(PruebaEstados, BorrarUnoOTodosRespetaElCompanero) {
    for (const char* f : {"Centro.Q01", "Centro.Q05", "Centro.QOM"}) Tocar(f);
    BorrarEstados(centro, 5);
    EXPECT_EQ(Numeros(), std::vector<int>{1});
    BorrarEstados(centro, -1);
    EXPECT_TRUE(Numeros().empty());
    EXPECT_TRUE(fs::exists(Archivo("Centro.QOM")));
    BorrarEstados(centro, -7);  // nothing
}

TEST_F(PruebaEstados, UnEstadoEsUnHorarioCompletoYNoBorraLasMarcas) {
    GuardarHorario(centro);
    Horario().ArchivoActual = centro;
    Horario().DatosModificados = true;
    M().SolucionModificada = 1;
    ASSERT_EQ(SalvarEstadoActual(*dm), 1);
    EXPECT_TRUE(fs::exists(Archivo("Centro.Q01")));
    // The SQLite header is 16 bytes long; the last is a zero, left out here.
    EXPECT_EQ(LeerBytes(Archivo("Centro.Q01")).substr(0, 15), "SQLite format 3");
    EXPECT_TRUE(Horario().DatosModificados);  // the timetable itself was not written
    EXPECT_EQ(M().SolucionModificada, 1);
    EXPECT_EQ(Horario().ArchivoActual, centro);
}

TEST(RelojAutoSalvar, UnaVezPorSegundoYSoloConHorarioCargado) {
    RelojAutoSalvar reloj(1000);
    // The interval is in minutes: 10 gives 600 seconds, and 1600 - 1000 does not exceed them. The
    // refusal at 1700 leaves the clock running, so 1701 is due; counting restarts there, and 2302
    // is 601 seconds later.
    EXPECT_FALSE(reloj.Debido(1000, true, 10));   // same second
    EXPECT_FALSE(reloj.Debido(1600, true, 10));   // exactly the interval: not more
    EXPECT_FALSE(reloj.Debido(1700, false, 10));  // nothing loaded
    EXPECT_TRUE(reloj.Debido(1701, true, 10));
    EXPECT_FALSE(reloj.Debido(1702, true, 10));   // the clock restarted
    EXPECT_TRUE(reloj.Debido(2302, true, 10));
}

TEST(RutaRespaldo, CarpetaActualYNombreDelRespaldo) {
    NombreRespaldo.asignar("RESPALDO");
    EXPECT_EQ(RutaRespaldo(), (fs::current_path() / "RESPALDO.DAT").string());
}

// A folder whose listing cannot be read hides which numbers are taken:
// the state is not written (it would have gone over Centro.Q01), and the
// message says so.
TEST_F(PruebaEstados, SinListarLaCarpetaNoSeEscribeNingunEstado) {
    const std::string cerrada = Archivo("cerrada");
    fs::create_directories(cerrada);
    const std::string archivo = cerrada + "/Centro.dat";
    GuardarHorario(archivo);
    std::ofstream(cerrada + "/Centro.Q01") << "estado uno";
    Horario().ArchivoActual = archivo;
    // Write and execute without read: files can still be opened or created by name, but the folder
    // cannot be listed.
    fs::permissions(cerrada, fs::perms::owner_write | fs::perms::owner_exec);
    int hecho;
    {
        // Permission bits do not stop a privileged user such as root, so the call runs under this
        // guard, which ends with the block, before the permissions are restored.
        SinPrivilegiosDeArchivos sin;
        hecho = SalvarEstadoActual(*dm);
    }
    fs::permissions(cerrada, fs::perms::owner_all);
    EXPECT_EQ(hecho, 0);
    EXPECT_EQ(LeerBytes(cerrada + "/Centro.Q01"), "estado uno");
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_NE(mensajes.mostrados[0].texto.find("cerrada"), std::string::npos);
    EXPECT_EQ(mensajes.mostrados[0].flags, MsgError);
}

}  // namespace
}  // namespace medranto
