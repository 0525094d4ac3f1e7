#include "exchange/convertidores.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/carpeta_programa.h"
#include "comun/carpeta_temporal.h"
#include "comun/puertos_prueba.h"
#include "model/archivo_ini.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

// A program folder made current, as the program makes it at start, where
// fake outside programs (shell scripts) are put.
class Convertidores : public ::testing::Test {
protected:
    void SetUp() override {
        anterior_ = fs::current_path();
        fs::create_directories(CarpetaProgramaUsuario());
        fs::current_path(CarpetaProgramaUsuario());
    }
    void TearDown() override { fs::current_path(anterior_); }

    // Writes an executable script `nombre` into `carpeta` (the program folder by default).
    static void Script(const std::string& nombre, const std::string& cuerpo, fs::path carpeta = {}) {
        if (carpeta.empty()) carpeta = CarpetaProgramaUsuario();
        fs::create_directories(carpeta);
        const fs::path p = carpeta / nombre;
        std::ofstream(p) << "#!/bin/sh\n" << cuerpo << "\n";
        fs::permissions(p, fs::perms::owner_all);
    }
    static std::string Leer(const std::string& archivo) {
        std::ifstream f(archivo);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    CarpetaTemporal tmp_;
    fs::path anterior_;
};

// Writes the completion flag the way a converter does.
constexpr const char* FijarBandera = "printf '[Transformadores]\\r\\nTransformado=1\\r\\n' > medranto.ini";

}  // namespace

TEST_F(Convertidores, BanderaEnElIniDeLaCarpetaActual) {
    EXPECT_EQ(RutaIniTransformadores(), (fs::current_path() / "medranto.ini").string());
    EXPECT_EQ(LeerTransformado(), 0);  // no file yet
    EscribirTransformado(0);
    ASSERT_TRUE(fs::exists("medranto.ini"));
    EXPECT_EQ(ArchivoIni("medranto.ini").Leer("Transformadores", "Transformado", "?"), "0");
    EscribirTransformado(3);
    EXPECT_EQ(LeerTransformado(), 3);
    ArchivoIni("medranto.ini").Escribir("Transformadores", "Transformado", "basura");
    EXPECT_EQ(LeerTransformado(), 0);
}

// The program folder wins over the PATH; a name with ".exe" finds the
// program without it; a missing program is found nowhere.
TEST_F(Convertidores, ProgramaExternoEnLaCarpetaDelProgramaYLuegoEnElPath) {
    const fs::path enPath = tmp_.ruta() / "bin";
    Script("TransQuildaPrueba", "exit 0", enPath);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (enPath.string() + ":" + path).c_str(), 1);
    EXPECT_EQ(BuscarProgramaExterno("TransQuildaPrueba.exe"), (enPath / "TransQuildaPrueba").string());
    Script("TransQuildaPrueba", "exit 0");
    EXPECT_EQ(BuscarProgramaExterno("TransQuildaPrueba.exe"), EnCarpetaPrograma("TransQuildaPrueba"));
    EXPECT_EQ(BuscarProgramaExterno("TransQuildaNoHay.exe"), "");
    EXPECT_EQ(BuscarProgramaExterno("../TransQuildaPrueba"), "");
    ::setenv("PATH", path.c_str(), 1);
}

// A converter is started in the current folder with the word and the window
// handle; the wait ends when it sets the flag, and the converter is
// terminated even when it would run on.
TEST_F(Convertidores, ConvertidorQueTerminaFijaLaBandera) {
    Script("TransQuildaPrueba", "echo \"$@\" > argumentos.txt; pwd > carpeta.txt\n" + std::string(FijarBandera) +
                                    "\nsleep 30");
    EscribirTransformado(0);
    ProcesoExterno proceso;
    int ventana = 0;
    ASSERT_TRUE(proceso.Iniciar("TransQuildaPrueba.exe", {"importar", TextoManejador(&ventana)}));
    const bool parar = false;
    const auto antes = std::chrono::steady_clock::now();
    EXPECT_EQ(EsperarTransformador(proceso, [] {}, parar), FinEspera::Terminado);
    EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(10));  // not the 30 s of the sleep
    EXPECT_FALSE(proceso.Iniciado());
    EXPECT_EQ(Leer("argumentos.txt"), "importar " + TextoManejador(&ventana) + "\n");
    EXPECT_EQ(fs::path(Leer("carpeta.txt").substr(0, Leer("carpeta.txt").size() - 1)), fs::current_path());
    EXPECT_EQ(TextoManejador(&ventana).substr(0, 2), "0x");
}

// The other ends of a wait: a converter that ends without the flag, and a
// stop asked while the converter runs (it is terminated).
TEST_F(Convertidores, EsperaQueAcabaSinBanderaOParada) {
    Script("TransQuildaSeAcaba", "exit 0");
    Script("TransQuildaEterno", "echo $$ > pid.txt; sleep 30");
    EscribirTransformado(0);
    {
        ProcesoExterno proceso;
        ASSERT_TRUE(proceso.Iniciar("TransQuildaSeAcaba.exe", {"importar", "0x1"}));
        const bool parar = false;
        EXPECT_EQ(EsperarTransformador(proceso, [] {}, parar), FinEspera::SinTerminar);
    }
    ProcesoExterno proceso;
    ASSERT_TRUE(proceso.Iniciar("TransQuildaEterno", {}));
    bool parar = false;
    int pasadas = 0;
    EXPECT_EQ(EsperarTransformador(proceso, [&] { parar = fs::exists("pid.txt") && ++pasadas > 3; }, parar),
              FinEspera::Parado);
    EXPECT_FALSE(proceso.EnMarcha());
    const int pid = std::stoi(Leer("pid.txt"));
    EXPECT_NE(::kill(pid, 0), 0);  // gone
}

// A missing outside program is not started and is reported in a clear
// message; nothing waits for it.
TEST_F(Convertidores, ProgramaAusenteNoSeIniciaYSeAvisa) {
    PuertoMensajesGuion mensajes;
    Puerto<PuertoMensajes>::Instalacion instalacion(mensajes);
    ProcesoExterno proceso;
    EXPECT_FALSE(proceso.Iniciar("TransQuildaNoHay.exe", {"importar", "0x1"}));
    EXPECT_FALSE(proceso.Iniciado());
    EXPECT_FALSE(EjecutarSQLiteDBase(ModoSQLiteDBase::TrasPropia, "base.db", nullptr));
    AvisarProgramaAusente("TransQuildaNoHay.exe");
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_NE(mensajes.mostrados[0].texto.find("TransQuildaNoHay"), std::string::npos);
    EXPECT_EQ(mensajes.mostrados[0].texto.find(".exe"), std::string::npos);
}

// The database tool gets its mode, the database, "importar" and the handle,
// and the launcher returns only once it has ended.
TEST_F(Convertidores, HerramientaDeBasesSeEsperaHastaQueAcaba) {
    Script("SQLiteDBase", "sleep 0.3; echo \"$@\" > herramienta.txt");
    int ventana = 0;
    const std::string base = (tmp_.ruta() / "con espacio" / "quildaexim.db").string();
    ASSERT_TRUE(EjecutarSQLiteDBase(ModoSQLiteDBase::TrasGestion, base, &ventana));
    EXPECT_EQ(Leer("herramienta.txt"), "1 " + base + " importar " + TextoManejador(&ventana) + "\n");
}
