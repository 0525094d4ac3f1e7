#include "platform/net/smtp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "comun/carpeta_temporal.h"
#include "comun/servidor_smtp_prueba.h"

namespace medranto {
namespace {

class PruebaSmtp : public ::testing::Test {
protected:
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

TEST_F(PruebaSmtp, LosFallosVuelvenComoTextoSinLaClave) {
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
        EXPECT_EQ(s.Error().find("clave"), std::string::npos) << c.nombre << ": " << s.Error();
        EXPECT_FALSE(s.Enviar("a@b.es", {"c@d.es"}, "x\r\n")) << c.nombre;
    }
    EXPECT_TRUE(servidor_.Recibidos().empty());
    EXPECT_EQ(Veces(servidor_.Registro(), "AUTH mal"), 1);
}

}  // namespace
}  // namespace medranto
