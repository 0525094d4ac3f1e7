#include "app/carpeta_programa.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/archivos.h"
#include "app/candado_carpeta.h"
#include "comun/carpeta_temporal.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

// Whether another process can take the folder's lock now.
bool OtroProcesoLoToma(const std::string& carpeta) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        CandadoCarpeta candado;
        ::_exit(candado.Tomar(carpeta) ? 0 : 1);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// Whether process `pid` runs the program `nombre`, waiting up to ten
// seconds for it to get there (a busy machine may take a while to start it).
bool LlegaAEjecutar(pid_t pid, const std::string& nombre) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        std::string comm;
        std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), comm);
        if (comm == nombre) return true;
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Whether another process can take the folder's lock within five seconds.
// A program just started from a holder of the lock closes its copy of it
// while the program starts, a moment after its name changes.
bool OtroProcesoLoTomaEnSeguida(const std::string& carpeta) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!OtroProcesoLoToma(carpeta)) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

TEST(CandadoCarpeta, UnProcesoALaVezYSeSueltaAlAcabar) {
    CarpetaTemporal tmp;
    const std::string carpeta = (tmp.ruta() / "programa").string();  // made by the lock when missing
    EXPECT_TRUE(OtroProcesoLoToma(carpeta));  // and released when that process ended
    {
        CandadoCarpeta candado;
        ASSERT_TRUE(candado.Tomar(carpeta));
        EXPECT_TRUE(fs::exists(fs::path(carpeta) / ArchivoCandado));
        EXPECT_FALSE(OtroProcesoLoToma(carpeta));
        CandadoCarpeta segundo;  // a second holder in this same process is refused too
        EXPECT_FALSE(segundo.Tomar(carpeta));
        EXPECT_FALSE(segundo.tomado());
        candado.Soltar();
        EXPECT_TRUE(OtroProcesoLoToma(carpeta));
        ASSERT_TRUE(candado.Tomar(carpeta));
    }
    EXPECT_TRUE(OtroProcesoLoToma(carpeta));
}

TEST(CandadoCarpeta, UnProgramaArrancadoDesdeAquiNoSeQuedaConElCandado) {
    CarpetaTemporal tmp;
    const std::string carpeta = tmp.ruta().string();
    CandadoCarpeta candado;
    ASSERT_TRUE(candado.Tomar(carpeta));
    const pid_t hijo = ::fork();
    if (hijo == 0) {  // a program started from here, running on after the lock was let go
        ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    candado.Soltar();
    const bool arrancado = LlegaAEjecutar(hijo, "sleep");
    const bool libre = arrancado && OtroProcesoLoTomaEnSeguida(carpeta);  // while that program runs
    ::kill(hijo, SIGTERM);
    ::waitpid(hijo, nullptr, 0);
    EXPECT_TRUE(arrancado);
    EXPECT_TRUE(libre);
}

TEST(CarpetaProgramaPrivada, ElProgramaDeLaHerramientaNoEsElDelUsuarioYSeBorraAlAcabar) {
    CarpetaTemporal tmp;
    const std::string delUsuario = CarpetaProgramaUsuario();
    std::string privada;
    {
        const CarpetaProgramaPrivada carpeta;
        ASSERT_FALSE(carpeta.ruta().empty());
        privada = carpeta.ruta();
        EXPECT_EQ(CarpetaProgramaUsuario(), privada);
        EXPECT_NE(privada, delUsuario);
        PrepararCarpetaPrograma();
        EXPECT_TRUE(fs::exists(EnCarpetaPrograma("dbrefer/quilda.db")));
        {
            const CarpetaProgramaPrivada otra;  // never the same folder twice
            EXPECT_NE(otra.ruta(), privada);
        }
        EXPECT_EQ(CarpetaProgramaUsuario(), privada);
    }
    EXPECT_FALSE(fs::exists(privada));
    EXPECT_EQ(CarpetaProgramaUsuario(), delUsuario);
    EXPECT_FALSE(fs::exists(delUsuario));
}

TEST(Sincronizar, UnArchivoYLaCarpetaQueLoTieneSoloSiExisten) {
    CarpetaTemporal tmp;
    const std::string archivo = tmp.archivo("a.db"), fuera = (tmp.ruta() / "no" / "a.db").string();
    std::ofstream(archivo) << "datos";
    EXPECT_TRUE(SincronizarArchivo(archivo));
    EXPECT_TRUE(SincronizarCarpeta(archivo));
    EXPECT_FALSE(SincronizarArchivo(tmp.archivo("b.db")));
    EXPECT_FALSE(SincronizarCarpeta(fuera));
}

TEST(NombreArchivoSimple, SoloNombresQueSeQuedanEnSuCarpeta) {
    const struct {
        std::string nombre;
        bool valido;
    } casos[] = {
        {"RESPALDO", true}, {"copia 2 \xBD", true}, {"a.b.DAT", true},  {"", false},       {"..", false},
        {"../../fuera", false}, {"a/b", false},     {"/tmp/x", false},  {"a\\b", false},   {"x..y", false},
        {"tab\tulado", false},
    };
    for (const auto& c : casos) EXPECT_EQ(NombreArchivoSimple(c.nombre), c.valido) << c.nombre;
}
