#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "comun/puertos_prueba.h"
#include "model/archivo_ini.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/traduccion.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

class PruebaTraduccion : public ::testing::Test {
protected:
    fs::path ruta;
    void SetUp() override {
        ruta = fs::temp_directory_path() / ("idioma_" + std::to_string(::getpid()) + ".IDI");
    }
    void TearDown() override {
        ArchivoIdioma.reset();
        fs::remove(ruta);
    }
    void Abrir(const std::string& contenido) {
        std::ofstream(ruta, std::ios::binary) << contenido;
        ArchivoIdioma = std::make_unique<ArchivoIni>(ruta.string());
    }
};

TEST_F(PruebaTraduccion, SinArchivoOClaveVaciaDaElTextoPorDefecto) {
    EXPECT_EQ(Traducir("SNoHayAsig", "No hay asignaturas para colocar."), "No hay asignaturas para colocar.");
    EXPECT_STREQ(BufMensaje.data(), "No hay asignaturas para colocar.");
    Abrir("[Otros]\r\nSVacia=\r\nSOtra=Hola\r\n");
    EXPECT_EQ(Traducir("SVacia", "por defecto"), "por defecto");
    EXPECT_STREQ(BufMensaje.data(), "por defecto");
    EXPECT_EQ(Traducir("SFalta", "falta"), "falta");
    EXPECT_EQ(Traducir("sotra", "x"), "Hola");  // keys compare in any case
}

TEST_F(PruebaTraduccion, SaltosDeLineaSoloEnElBuffer) {
    Abrir("[Otros]\r\nSLinea=Uno\\nDos \\x\r\n");
    EXPECT_EQ(Traducir("SLinea", "d"), "Uno\\nDos \\x");
    EXPECT_STREQ(BufMensaje.data(), "Uno \nDos \\x");
}

TEST_F(PruebaTraduccion, ValorLargoSeCortaEnElBuffer) {
    const std::string largo(600, 'a');
    Abrir("[Otros]\r\nSLarga=" + largo + "\r\n");
    EXPECT_EQ(Traducir("SLarga", "d"), largo);
    EXPECT_EQ(std::string(BufMensaje.data()), largo.substr(0, 499));
    char titulo[TamTitulo];
    Traducir("SLarga", "d", titulo, sizeof titulo);
    EXPECT_EQ(std::string(titulo).size(), 49u);
}

TEST_F(PruebaTraduccion, TraduccionConOtrosFormatosNoSeUsa) {
    Abrir("[Otros]\r\nSBien=Fichero %s abierto\r\nSMal=Fichero %d abierto %s\r\nSPorc=100%% %s\r\n");
    EXPECT_EQ(Traducir("SBien", "Archivo %s abierto"), "Fichero %s abierto");
    EXPECT_EQ(Traducir("SMal", "Archivo %s abierto"), "Archivo %s abierto");
    EXPECT_EQ(Traducir("SPorc", "%s total"), "100%% %s");
}

// The buffer keeps what fits of a long translation: a cut that would leave a
// conversion of the format half there, or take one out, gives the default.
TEST_F(PruebaTraduccion, UnCorteQueCambiaElFormatoDaElTextoPorDefecto) {
    const std::string cortada = std::string(498, 'a') + "%s b";  // the buffer would end in "%"
    const std::string entera = "%s " + std::string(600, 'b');     // the cut keeps the "%s"
    Abrir("[Otros]\r\nSCortada=" + cortada + "\r\nSEntera=" + entera + "\r\n");
    EXPECT_EQ(Traducir("SCortada", "Archivo %s"), "Archivo %s");
    EXPECT_STREQ(BufMensaje.data(), "Archivo %s");
    EXPECT_EQ(Traducir("SEntera", "Archivo %s"), entera);
    EXPECT_EQ(std::string(BufMensaje.data()), entera.substr(0, 499));
    char titulo[TamTitulo];
    Traducir("SCortada", "Archivo %s", titulo, sizeof titulo);
    EXPECT_STREQ(titulo, "Archivo %s");
}

// Widths and precisions given as arguments take an int each: a translation
// may only use them where its default does.
TEST(FormatosDeTraduccion, ConversionesComparadasExactamente) {
    struct Caso {
        const char* traduccion;
        const char* defecto;
        bool iguales;
    };
    const Caso casos[] = {
        {"%5.2f y %ld", "%f o %ld", true},
        {"%-10s|%03d", "%s %d", true},
        {"%.3s", "%s", true},
        {"%*s %d", "%s %d", false},
        {"%.*s %d", "%s %d", false},
        {"%s %*d", "%s %d", false},
        {"%*.*s", "%*s", false},
        {"%*s", "%*s", true},
        {"%-*.*s", "%*.*s", true},
        {"%f", "%lf", false},
        {"%1$s", "%s", false},
        {"%s %d", "%d %s", false},
        {"100%% %s", "%s total", true},
        {"%s %", "%s", false},
        {"%n", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MismosFormatos(c.traduccion, c.defecto), c.iguales) << c.traduccion << " / " << c.defecto;
    // A NUL byte of a language file inside a conversion: the formatter would
    // stop at a dangling "%-".
    EXPECT_FALSE(MismosFormatos(std::string("%-\0d", 4), "%d"));
    EXPECT_FALSE(MismosFormatos(std::string("%l\0d", 4), "%ld"));
}

// A language file handed in whose message takes a width argument the
// default does not: refused, the Spanish default formats the values.
TEST_F(PruebaTraduccion, ArchivoConAnchoDeArgumentoUsaElTextoPorDefecto) {
    ArchivoIdioma = std::make_unique<ArchivoIni>(MEDRANTO_DATOS_PRUEBA "/formato_asterisco.IDI");
    ASSERT_EQ(ArchivoIdioma->Leer("Otros", "SNoCabeSes", ""), "%*s %d");
    const char* defecto = "No cabe la sesi\xF3n de %s horas de la asig. n\xBA %d";
    const std::string formato = Traducir("SNoCabeSes", defecto);
    ASSERT_EQ(formato, defecto);
    char texto[100];
    std::snprintf(texto, sizeof texto, formato.c_str(), "2", 7);
    EXPECT_STREQ(texto, "No cabe la sesi\xF3n de 2 horas de la asig. n\xBA 7");
}

TEST_F(PruebaTraduccion, SeccionPropiaYTitulos) {
    Abrir("[ConfCelda]\r\nBTurno=Shift\r\n[Otros]\r\nSAtencion=Attention\r\n");
    char b[30];
    EXPECT_EQ(TraducirEnSeccion("ConfCelda", "BTurno", "Turno", b, sizeof b), "Shift");
    EXPECT_EQ(TraducirEnSeccion("confcelda", "BOtro", "Otro", b, sizeof b), "Otro");
    TraducirTitulos();
    EXPECT_STREQ(TituloAtencion.data(), "Attention");
    EXPECT_STREQ(TituloAdvertencia.data(), "Advertencia");
    EXPECT_STREQ(TituloInformacion.data(), "Informaci\xF3n");
}

TEST_F(PruebaTraduccion, IniConservaBytesYEscribeAlMomento) {
    Abrir("; comentario\r\n[Otros]\r\n  SAcento =  \"Atenci\xF3n\"  \r\n");
    EXPECT_EQ(ArchivoIdioma->Leer("OTROS", "sacento", ""), "Atenci\xF3n");
    ASSERT_TRUE(ArchivoIdioma->Escribir("Otros", "SNueva", "C:\\datos\\\xBD"));
    ASSERT_TRUE(ArchivoIdioma->Escribir("Menu", "MArchivo", "&Archivos"));
    ASSERT_TRUE(ArchivoIdioma->Escribir("otros", "SAcento", "Cambiado"));
    ArchivoIni releido(ruta.string());
    EXPECT_EQ(releido.Leer("Otros", "SNueva", ""), "C:\\datos\\\xBD");
    EXPECT_EQ(releido.Leer("Otros", "SAcento", ""), "Cambiado");
    EXPECT_EQ(releido.Secciones(), (std::vector<std::string>{"Otros", "Menu"}));
    EXPECT_EQ(releido.LeerSeccion("Otros").size(), 2u);
}

TEST(Conversiones, AnsiDesdeInterfaz) {
    char d[40];
    ConvertirAAnsiN(d, u"abcdefghijklmnopqrstuvwxyz0123", 21);
    EXPECT_EQ(std::string(d), "abcdefghijklmnopqrst");
    ConvertirAAnsi(d, u"5\u20AC \u03B1 \u00BD");
    EXPECT_EQ(std::string(d), "5? ? \xBD");
    EXPECT_EQ(QuitarAcentos("Matem\xE1ticas 1\xBA (A/B)"), "Matematicas 1- -A-B-");
    EXPECT_EQ(QuitarAcentos("Espa\xF1ol_2.x \x80"), "Espanol_2.x -");
}

TEST(Conversiones, Utf8YWindows1252) {
    const std::string ansi = "Atenci\xF3n \x80 \xBD";
    const std::string utf8 = Utf8DesdeAnsi(ansi);
    EXPECT_EQ(utf8, "Atenci\xC3\xB3n \xE2\x82\xAC \xC2\xBD");
    EXPECT_EQ(AnsiDesdeUtf8(utf8), ansi);
    EXPECT_EQ(AnsiDesdeUtf8("\xCE\xB1 \xFF"), "? ?");  // Greek alpha and an invalid byte
}

// Byte sequences that are no UTF-8 character: an overlong form of '/', of
// 'A' and of a Windows-1252 letter, a surrogate, a code point past U+10FFFF
// and a cut sequence. Each byte reads as '?' and the text is not exact, so
// that a stored "P\xC0\xAF" never becomes a second "P/".
TEST(Conversiones, SecuenciasMalFormadasNoSeLeenComoCaracteres) {
    for (const std::string malo :
         {"\xC0\xAF", "\xE0\x81\x81", "\xE0\x83\xB3", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3"}) {
        SCOPED_TRACE(malo.size());
        bool exacto = true;
        EXPECT_EQ(AnsiDesdeUtf8("P" + malo, exacto), "P" + std::string(malo.size(), '?'));
        EXPECT_FALSE(exacto);
    }
}

TEST(Mensajes, PuertoConGuion) {
    PuertoMensajesGuion guion;
    Puerto<PuertoMensajes>::Instalar(&guion);
    guion.respuestas = {IdNo};
    EXPECT_EQ(MostrarMensaje("Seguro?", "Advertencia", MsgSiNo), IdNo);
    EXPECT_EQ(MostrarMensaje("Hecho", "Informaci\xF3n", MsgInfo), IdAceptar);
    EXPECT_EQ(MostrarMensaje("Salvar?", "Advertencia", MsgSiNoCancelar), IdSi);
    Puerto<PuertoMensajes>::Instalar(nullptr);
    ASSERT_EQ(guion.mostrados.size(), 3u);
    EXPECT_EQ(guion.mostrados[0].flags, 36);
    EXPECT_EQ(guion.mostrados[1].texto, "Hecho");
}

}  // namespace
}  // namespace medranto
