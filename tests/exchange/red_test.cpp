// The HTTP and FTP clients against the stand-in servers: what a request
// sends, which replies count as failures, bounded replies and downloads,
// time limits, and the file transfers of the account.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comun/carpeta_temporal.h"
#include "comun/servidores_red.h"
#include "platform/net/ftp.h"
#include "platform/net/http.h"

namespace medranto::red {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string, so two missing files would compare equal. The tests
// therefore assert that a transfer succeeded before comparing its contents.
std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class PruebaRed : public ::testing::Test {
protected:
    CarpetaTemporal carpeta;
    // Declared after the folder it works in, so it is built after it and destroyed before it.
    prueba::ServidoresPrueba servidores{carpeta.ruta().string() + "/servidor"};

    // The last value is the time limit for the request, which the slow server's case lowers to 1
    // second.
    Servidor Web(long segundos = 10) const { return {servidores.web(), "usuario", "secreto", 5, segundos}; }
    ServidorFtp Ftp() const {
        ServidorFtp s;
        s.direccion = servidores.ftp();
        s.usuario = "cuenta";
        s.clave = "secreto";
        return s;
    }
    std::string Local(const char* nombre) const { return (carpeta.ruta() / nombre).string(); }
};

TEST_F(PruebaRed, PostSinCuerpoConSuCabeceraYRespuestaEntera) {
    servidores.Responder("vqactiv", std::string(25000, 'x'));  // several blocks
    ClienteHttp c(Web());
    ASSERT_TRUE(c.Abrir());
    ASSERT_TRUE(c.Enviar("/ctq21/vqactiv.php?idcentrozp=7")) << c.Error();
    EXPECT_EQ(c.Respuesta(), std::string(25000, 'x'));
    // Sent without a second Abrir, so an opened client must be able to serve several requests in
    // turn.
    ASSERT_TRUE(c.Enviar("/ctq21/nube/sube.php?cod_centro=7&fichero=a.zip"));  // the same client again
    // Each entry holds the path with its query, the content type and a 0 for the empty body, in
    // the order the requests arrived.
    EXPECT_EQ(servidores.Peticiones(),
              (std::vector<std::string>{"/ctq21/vqactiv.php?idcentrozp=7 application/x-www-form-urlencoded 0",
                                        "/ctq21/nube/sube.php?cod_centro=7&fichero=a.zip application/x-www-form-urlencoded 0"}));
}

// A server that asks for an account answers the first request with the
// 401 challenge; the client answers it with its account, once per request,
// and a wrong account is a failure that names the status, not the password.
TEST_F(PruebaRed, ElDesafio401SeContestaConLaCuenta) {
    servidores.PedirCuenta("usuario:secreto");
    servidores.Responder("vqactiv", "42");
    {
        ClienteHttp c(Web());
        ASSERT_TRUE(c.Abrir());
        ASSERT_TRUE(c.Enviar("/ctq21/vqactiv.php?idcentrozp=7")) << c.Error();
        EXPECT_EQ(c.Respuesta(), "42");
    }
    // The first try carries no account and is logged as "401 -"; the second, with the account, is
    // logged like any other request. One Enviar therefore leaves two entries.
    EXPECT_EQ(servidores.Peticiones(),
              (std::vector<std::string>{"401 -", "/ctq21/vqactiv.php?idcentrozp=7 application/x-www-form-urlencoded 0"}));
    Servidor otra = Web();
    otra.clave = "otra-clave";
    ClienteHttp c(otra);
    ASSERT_TRUE(c.Abrir());
    EXPECT_FALSE(c.Enviar("/ctq21/vqactiv.php?idcentrozp=7"));
    EXPECT_NE(c.Error().find("401"), std::string::npos) << c.Error();
    EXPECT_EQ(c.Error().find("otra-clave"), std::string::npos);
    EXPECT_TRUE(c.Respuesta().empty());
    const auto peticiones = servidores.Peticiones();
    // The log still holds the two entries of the first client, so a third proves that the second
    // client reached the server. The exact number of its tries is left open, and the assertion
    // also guards the call to back().
    ASSERT_GE(peticiones.size(), 3u);
    EXPECT_EQ(peticiones.back(), "401 usuario");
}

TEST_F(PruebaRed, LasRespuestasFallidasNoSonRespuestas) {
    struct Caso {
        const char* nombre;
        // Run inside the loop, not while the table is built, so each case sets up the server just
        // before its own request.
        std::function<void()> preparar;
        std::size_t maximo;
        long segundos;
        // A piece of the message that tells this failure from the others, so a case cannot pass by
        // failing for another reason.
        const char* error;
    };
    const Caso casos[] = {
        {"error page", [&] {
             // The status alone must make the request fail: the page sent with it is well under
             // the limit and would otherwise pass as a reply.
             servidores.Estado("vqactiv", 500);
             servidores.Responder("vqactiv", "<html>fallo</html>");
         },
         1000, 10, "error 500"},
        {"reply over the limit", [&] { servidores.Responder("vqactiv", std::string(5000, 'y')); }, 4096, 10,
         "demasiado larga"},
        {"server too slow", [&] { servidores.Esperar(3); }, 1000, 1, "No se puede conectar"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // What an earlier case left would spoil the next one: the status 500 of the first would
        // hide the length error of the second. Removing a path that does not exist is no error, so
        // the first pass needs no check. The delay set by Esperar is not undone here, so that case
        // has to stay last.
        fs::remove_all(carpeta.ruta() / "servidor" / "respuesta_vqactiv");
        fs::remove_all(carpeta.ruta() / "servidor" / "estado_vqactiv");
        caso.preparar();
        ClienteHttp c(Web(caso.segundos), caso.maximo);
        ASSERT_TRUE(c.Abrir());
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_FALSE(c.Enviar("/ctq21/vqactiv.php?idcentrozp="));
        // The slow server waits 3 seconds and the client may wait only 1, so finishing sooner
        // shows that the client's own limit ended the request.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(3));
        // Neither the error page nor the part of an overlong reply that had already arrived may be
        // left for the caller to take as an answer.
        EXPECT_TRUE(c.Respuesta().empty());
        EXPECT_NE(c.Error().find(caso.error), std::string::npos) << c.Error();
        EXPECT_EQ(c.Error().find("secreto"), std::string::npos);
    }
}

TEST_F(PruebaRed, ServidorAusenteODireccionNoValida) {
    ClienteHttp ausente({"http://127.0.0.1:1", "u", "c", 2, 2});
    // Opening does not contact the server, so it succeeds even with nobody listening at the
    // address; the failure only shows when sending.
    ASSERT_TRUE(ausente.Abrir());
    EXPECT_FALSE(ausente.Enviar("/x"));
    EXPECT_FALSE(ausente.Error().empty());
    // The scheme is checked on opening: this client takes no ftp address.
    ClienteHttp otra({"ftp://127.0.0.1:1", "u", "c", 2, 2});
    EXPECT_FALSE(otra.Abrir());
    EXPECT_FALSE(otra.Enviar("/x"));  // a closed client sends nothing
}

TEST_F(PruebaRed, SubirBajarYBorrarEnLaCuenta) {
    // The 13 bytes are the 12 written here and the literal's closing zero, so the file has zero
    // bytes in the middle and at the end that a transfer treating it as text would lose.
    std::ofstream(Local("origen.zip"), std::ios::binary) << std::string("PK\x03\x04 datos\0\xFF", 13);
    // The second upload runs only if the first fails, to get its error text for the message.
    ASSERT_TRUE(SubirFtp(Ftp(), "", "copia.zip", Local("origen.zip"))) << SubirFtp(Ftp(), "", "copia.zip", Local("origen.zip")).error;
    // The blank in the name must reach the server as it is, and the file must land inside the
    // folder, not in the root of the account.
    ASSERT_TRUE(SubirFtp(Ftp(), "html", "en html.xml", Local("origen.zip")));
    EXPECT_EQ(Leer(fs::path(servidores.areaFtp()) / "copia.zip"), Leer(Local("origen.zip")));
    EXPECT_EQ(Leer(fs::path(servidores.areaFtp()) / "html" / "en html.xml"), Leer(Local("origen.zip")));
    ASSERT_TRUE(BajarFtp(Ftp(), "copia.zip", Local("bajado.zip"), 1000));
    EXPECT_EQ(Leer(Local("bajado.zip")), Leer(Local("origen.zip")));
    ASSERT_TRUE(BorrarFtp(Ftp(), "copia.zip"));
    EXPECT_FALSE(fs::exists(fs::path(servidores.areaFtp()) / "copia.zip"));
    // The commands logged by the server must not show the password either.
    for (const std::string& orden : servidores.OrdenesFtp()) EXPECT_EQ(orden.find("secreto"), std::string::npos);
}

TEST_F(PruebaRed, LasTransferenciasFallidasLoDicenYNoTocanElArchivoLocal) {
    // The 3000 bytes are what puts the download with a limit of 1000 over it, while the limit of
    // 10000 in the other downloads would leave room.
    std::ofstream(Local("origen.zip")) << std::string(3000, 'z');
    std::ofstream(Local("previo.zip")) << "previo";
    // The file has to be on the server before the cases run: one downloads it, and the check after
    // the loop looks for it again.
    ASSERT_TRUE(SubirFtp(Ftp(), "", "grande.zip", Local("origen.zip")));
    struct Caso {
        const char* nombre;
        std::function<Resultado()> hacer;
    };
    // The cases capture this copy by reference, so it must stay alive until the loop has run them.
    ServidorFtp ausente = Ftp();
    ausente.direccion = "ftp://127.0.0.1:1";
    const Caso casos[] = {
        {"missing on the server", [&] { return BajarFtp(Ftp(), "falta.zip", Local("previo.zip"), 10000); }},
        {"over the limit", [&] { return BajarFtp(Ftp(), "grande.zip", Local("previo.zip"), 1000); }},
        {"server absent", [&] { return BajarFtp(ausente, "grande.zip", Local("previo.zip"), 10000); }},
        {"missing folder", [&] { return SubirFtp(Ftp(), "falta", "a.zip", Local("origen.zip")); }},
        {"missing local file", [&] { return SubirFtp(Ftp(), "", "a.zip", Local("falta.zip")); }},
        {"delete of a missing file", [&] { return BorrarFtp(Ftp(), "falta.zip"); }},
        {"command in a name", [&] { return BorrarFtp(Ftp(), "a.zip\r\nDELE grande.zip"); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Resultado r = caso.hacer();
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
        // The failed downloads all aim at this file, which must keep its old text: new data may
        // replace it only once it has arrived whole. The partial copy beside it must be gone as
        // well.
        EXPECT_EQ(Leer(Local("previo.zip")), "previo");
        EXPECT_FALSE(fs::exists(Local("previo.zip.parcial")));
    }
    // Sent as written, the name with a line break would reach the server as two commands, the
    // second deleting this file. That it is still there shows the second was never carried out.
    EXPECT_TRUE(fs::exists(fs::path(servidores.areaFtp()) / "grande.zip"));
}

}  // namespace
}  // namespace medranto::red
