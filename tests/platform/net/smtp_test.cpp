/*
 * Runs SMTP sessions against a test server on this machine and compares what the client reports
 * with what the server logged and received. A session is connected first, which also logs in, and
 * then sends any number of messages over that connection. The tests also cover encryption before
 * the login, failures reported as text, and a server that goes silent. Several sessions live in an
 * inner block, so that they are closed before the log or the clock is read.
 */
#include "platform/net/smtp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "comun/carpeta_temporal.h"
#include "comun/servidor_smtp_prueba.h"

namespace medranto {
namespace {

class PruebaSmtp : public ::testing::Test {
protected:
    // Must stay declared before the server, which takes its path from it; members are destroyed in
    // reverse order, so the server goes before its folder does.
    CarpetaTemporal carpeta_;
    ServidorSmtpPrueba servidor_{carpeta_.ruta() / "smtp", "jefatura", "clave-secreta"};

    CuentaSmtp Cuenta(const std::string& clave = "clave-secreta") {
        return {"127.0.0.1", servidor_.puerto(), "jefatura", clave, 10};
    }
    long Veces(const std::vector<std::string>& registro, const std::string& evento) {
        return std::count(registro.begin(), registro.end(), evento);
    }
};

TEST_F(PruebaSmtp, UnaConexionYUnaAutenticacionParaVariosMensajes) {
    ASSERT_GT(servidor_.puerto(), 0);
    {
        SesionSmtp s(Cuenta());
        ASSERT_TRUE(s.Conectar()) << s.Error();
        // In SMTP a line with a lone dot ends the message, so the sender has to double leading
        // dots and the receiver to undo it. This body holds such lines to prove that they neither
        // cut the message short nor arrive changed.
        EXPECT_TRUE(s.Enviar("centro@escuela.es", {"ana@escuela.es"}, "Subject: uno\r\n\r\nprimero\r\n.\r\n..\r\n"))
            << s.Error();
        EXPECT_TRUE(s.Enviar("centro@escuela.es", {"luis@escuela.es", "eva@escuela.es"}, "Subject: dos\r\n\r\nsegundo\r\n"))
            << s.Error();
    }
    const auto registro = servidor_.Registro();
    EXPECT_EQ(Veces(registro, "CONNECT"), 1) << ::testing::PrintToString(registro);
    EXPECT_EQ(Veces(registro, "AUTH ok"), 1);
    EXPECT_EQ(Veces(registro, "DATA"), 2);
    const auto r = servidor_.Recibidos();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].de, "<centro@escuela.es>");
    EXPECT_EQ(r[0].para, std::vector<std::string>{"<ana@escuela.es>"});
    EXPECT_EQ(r[0].datos, "Subject: uno\r\n\r\nprimero\r\n.\r\n..\r\n");  // dots come through
    EXPECT_EQ(r[1].para, (std::vector<std::string>{"<luis@escuela.es>", "<eva@escuela.es>"}));
    EXPECT_EQ(r[1].datos, "Subject: dos\r\n\r\nsegundo\r\n");
}

// A wrong account must show up at connecting, before there is any message to send, so the login
// cannot wait for the first one.
TEST_F(PruebaSmtp, ConectarAutenticaAunqueNoSigaNingunMensaje) {
    {
        SesionSmtp s(Cuenta());
        ASSERT_TRUE(s.Conectar()) << s.Error();
    }
    const auto registro = servidor_.Registro();
    EXPECT_EQ(Veces(registro, "CONNECT"), 1);
    EXPECT_EQ(Veces(registro, "AUTH ok"), 1);
    EXPECT_EQ(Veces(registro, "DATA"), 0);
}

// A certificate for 127.0.0.1 made by openssl, with its key, in `carpeta`.
bool Certificado(const std::filesystem::path& carpeta) {
    // The key is written without a passphrase, so the server can load it unattended. The address
    // is also given as subjectAltName because clients match an IP address against that entry. The
    // paths go in single quotes to survive spaces.
    const std::string orden = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                              "-addext subjectAltName=IP:127.0.0.1 -keyout '" + (carpeta / "llave.pem").string() +
                              "' -out '" + (carpeta / "cert.pem").string() + "' >/dev/null 2>&1";
    return std::system(orden.c_str()) == 0;
}

// Sets an environment variable while it lives.
class Entorno {
public:
    Entorno(const char* nombre, const std::string& valor) : nombre_(nombre) { ::setenv(nombre, valor.c_str(), 1); }
    ~Entorno() { ::unsetenv(nombre_); }
    // A copy would unset the variable when destroyed, while the first object still needs it.
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

private:
    const char* nombre_;
};

// A server that offers STARTTLS gets the account only over the encrypted
// connection; one whose certificate nobody vouches for gets no password at
// all, and the failure is reported.
TEST_F(PruebaSmtp, StarttlsAntesDeLaCuenta) {
    ASSERT_TRUE(Certificado(carpeta_.ruta()));
    const std::string cert = (carpeta_.ruta() / "cert.pem").string(), llave = (carpeta_.ruta() / "llave.pem").string();
    ServidorSmtpPrueba cifrado{carpeta_.ruta() / "tls", "jefatura", "clave-secreta", cert, llave};
    const CuentaSmtp cuenta{"127.0.0.1", cifrado.puerto(), "jefatura", "clave-secreta", 10};
    {
        // OpenSSL reads its trusted authorities from the file this variable names. It is declared
        // before the session, so it is set when the connection starts and is unset only after the
        // session has closed.
        const Entorno autoridad("SSL_CERT_FILE", cert);
        SesionSmtp s(cuenta);
        ASSERT_TRUE(s.Conectar()) << s.Error();
        EXPECT_TRUE(s.Enviar("centro@escuela.es", {"ana@escuela.es"}, "Subject: uno\r\n\r\ncifrado\r\n")) << s.Error();
    }
    // After STARTTLS the client must greet again, as what it learned in the clear no longer
    // counts; AUTH comes only after that second EHLO. CLOSE is in the list because the session has
    // already been destroyed.
    EXPECT_EQ(cifrado.Registro(), (std::vector<std::string>{"CONNECT", "EHLO", "STARTTLS", "EHLO", "AUTH ok", "NOOP", "DATA",
                                                            "CLOSE"}));
    ASSERT_EQ(cifrado.Recibidos().size(), 1u);
    EXPECT_EQ(cifrado.Recibidos()[0].datos, "Subject: uno\r\n\r\ncifrado\r\n");

    SesionSmtp s(cuenta);  // the system's authorities do not know the test's certificate
    EXPECT_FALSE(s.Conectar());
    EXPECT_FALSE(s.Error().empty());
    const auto registro = cifrado.Registro();
    // The log still holds the first session's login, which is the 1 expected here; the rejected
    // session must add no login attempt of any kind.
    EXPECT_EQ(Veces(registro, "AUTH ok") + Veces(registro, "AUTH mal") + Veces(registro, "AUTH sin TLS"), 1)
        << ::testing::PrintToString(registro);
    EXPECT_EQ(cifrado.Recibidos().size(), 1u);
}

TEST_F(PruebaSmtp, LosFallosVuelvenComoTextoSinLaClave) {
    // Only the first case reaches the fixture's server. 70000 is above the highest port, 65535,
    // and names under .invalid are reserved never to resolve.
    struct Caso {
        const char* nombre;
        CuentaSmtp cuenta;
    } casos[] = {
        {"clave mala", Cuenta("otra-clave")},
        {"puerto 0", {"127.0.0.1", 0, "jefatura", "clave-secreta", 10}},
        {"puerto fuera de rango", {"127.0.0.1", 70000, "jefatura", "clave-secreta", 10}},
        {"nadie escucha", {"127.0.0.1", 1, "jefatura", "clave-secreta", 10}},
        {"servidor desconocido", {"no-existe.invalid", 25, "jefatura", "clave-secreta", 5}},
    };
    for (const auto& c : casos) {
        SesionSmtp s(c.cuenta);
        EXPECT_FALSE(s.Conectar()) << c.nombre;
        EXPECT_FALSE(s.Error().empty()) << c.nombre;
        // Both passwords used, clave-secreta and otra-clave, contain this word, so one search
        // covers every case.
        EXPECT_EQ(s.Error().find("clave"), std::string::npos) << c.nombre << ": " << s.Error();
        EXPECT_FALSE(s.Enviar("a@b.es", {"c@d.es"}, "x\r\n")) << c.nombre;
    }
    EXPECT_TRUE(servidor_.Recibidos().empty());
    // Sending after the failed connection must not try the bad password a second time, or this
    // would be 2.
    EXPECT_EQ(Veces(servidor_.Registro(), "AUTH mal"), 1);
}

// A server that stops answering in the middle of a sending holds the
// program only for the session's time limit: the sending fails with its
// cause, and closing the session does not wait on the silent server again.
TEST_F(PruebaSmtp, UnServidorQueCallaNoRetieneMasQueElLimite) {
    // The time taken covers the connection, both sendings and the closing of the session, which
    // happens at the end of the block.
    const auto inicio = std::chrono::steady_clock::now();
    {
        SesionSmtp s({"127.0.0.1", servidor_.puerto(), "jefatura", "clave-secreta", 2});
        ASSERT_TRUE(s.Conectar()) << s.Error();
        EXPECT_TRUE(s.Enviar("centro@escuela.es", {"ana@escuela.es"}, "Subject: uno\r\n\r\nantes\r\n")) << s.Error();
        EXPECT_FALSE(s.Enviar("centro@escuela.es", {"callado@escuela.es"}, "Subject: dos\r\n\r\nsin respuesta\r\n"));
        EXPECT_FALSE(s.Error().empty());
    }
    const auto segundos =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio).count();
    // The limit was 2, so there is ample room for a slow machine. The cast drops fractions: 20.9
    // seconds still count as 20.
    EXPECT_LE(segundos, 20);  // not the two minutes libcurl waits by default
    EXPECT_EQ(servidor_.Recibidos().size(), 2u);  // the server got it, and never said so
}

}  // namespace
}  // namespace medranto
