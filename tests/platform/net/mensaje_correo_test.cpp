/*
 * Checks the text of a composed mail, from single header values up to a whole message with
 * attachments. The helpers undo the encoding, so the tests compare what a reader would get back
 * with what went in, and separately check the form on the wire: word and line lengths, CRLF breaks
 * and ASCII bytes. Date and boundary are passed in, which makes the composed headers predictable.
 */
#include "platform/net/mensaje_correo.h"

#include <gtest/gtest.h>

#include "comun/mime_prueba.h"

namespace medranto {
namespace {

using mime_prueba::Decodificar64;
using mime_prueba::Partes;

const std::string kFrontera = "=_frontera_de_prueba";

// Every encoded word of a header value, decoded and joined; checks each word's size.
std::string LeerCabecera(const std::string& valor) {
    std::string texto;
    std::size_t i = 0;
    // The prefix is 10 characters long, so i + 10 is where the Base64 begins, and fin + 2 - i
    // measures the word with both its marks, which RFC 2047 limits to 75.
    while ((i = valor.find("=?UTF-8?B?", i)) != std::string::npos) {
        const auto fin = valor.find("?=", i + 10);
        EXPECT_LE(fin + 2 - i, 75u) << valor;
        texto += Decodificar64(valor.substr(i + 10, fin - i - 10));
        i = fin + 2;
    }
    return texto;
}

// Takes the length of each character from its lead byte and requires that many bytes, the rest of
// the form 10xxxxxx. 0xC3 announces two bytes; a text starting with 0xB1, the second half of an ñ,
// gets n = 0 and fails.
bool Utf8Valido(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

TEST(CabeceraCorreo, ElAsciiQuedaYLoDemasVaEnPalabrasQueNoPartenCaracteres) {
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows: \xB1a would be read as one number. The run of two-byte letters gives a cut between
    // words many chances to fall inside a character.
    const std::string largo = "Horario del curso 2026/27 \xC2\xB7 Jefatura de estudios: se\xC3\xB1ora Pe\xC3\xB1" "a, "
                              "a\xC3\xB1o acad\xC3\xA9mico, \xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1"
                              "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1 \xE2\x82\xAC";
    struct Caso {
        std::string texto;
        bool codificado;
    } casos[] = {
        {"Horario de 1A", false},
        {"", false},
        {"Horario de Mu\xC3\xB1oz", true},
        {"caf\xC3\xA9", true},
        {"l\xC3\xADnea\tcon tabulador", true},
        {largo, true},
    };
    for (const auto& c : casos) {
        const std::string valor = CabeceraCodificada(c.texto);
        if (!c.codificado) {
            EXPECT_EQ(valor, c.texto);
            continue;
        }
        EXPECT_EQ(valor.find_first_of("\xC3\xE2"), std::string::npos) << valor;
        EXPECT_EQ(LeerCabecera(valor), c.texto);
        // Each word is decoded by itself here, since LeerCabecera joins the bytes and would hide a
        // character split between two words. The step of 10 moves past the prefix just found, so
        // the search goes on to the next word.
        for (std::size_t i = 0; (i = valor.find("=?UTF-8?B?", i)) != std::string::npos; i += 10) {
            const auto fin = valor.find("?=", i + 10);
            EXPECT_TRUE(Utf8Valido(Decodificar64(valor.substr(i + 10, fin - i - 10)))) << "palabra partida: " << valor;
        }
    }
    EXPECT_NE(CabeceraCodificada(largo).find("\r\n "), std::string::npos);  // several words, folded
}

TEST(MensajeCorreo, CuerpoYAdjuntosPdfVanEnPartesQueSeLeenIgual) {
    std::string pdf = "%PDF-1.4\n";
    for (int b = 0; b < 256; ++b) pdf += static_cast<char>(b);  // every byte value
    // These 5009 bytes become 6680 Base64 characters, far more than one line holds, so the line
    // limit below is tested on a long attachment too.
    const std::string pdfGrupo = "%PDF-1.4\n" + std::string(5000, '\xFF');
    MensajeCorreo m{"centro@escuela.es",
                    {"ana@escuela.es"},
                    "Su horario, se\xC3\xB1ora Mu\xC3\xB1oz",
                    {"Buenos d\xC3\xAD" "as:", "", ".", "Adjuntamos el horario de 2\xC2\xBA" "B."},
                    {{"MU\xC3\x91.pdf", "application/pdf", pdf}, {"2B.pdf", "application/pdf", pdfGrupo}}};
    const std::string s = ComponerMensaje(m, "Sun, 13 Dec 2026 03:15:31 +0000", kFrontera);

    const auto cabecera = mime_prueba::Dividir(s);
    EXPECT_EQ(cabecera.Cabecera("From"), "centro@escuela.es");
    EXPECT_EQ(cabecera.Cabecera("To"), "ana@escuela.es");
    EXPECT_EQ(LeerCabecera(cabecera.Cabecera("Subject")), m.asunto);
    EXPECT_EQ(cabecera.Cabecera("Date"), "Sun, 13 Dec 2026 03:15:31 +0000");
    EXPECT_EQ(cabecera.Cabecera("MIME-Version"), "1.0");
    EXPECT_EQ(cabecera.Cabecera("Content-Type"), "multipart/mixed; boundary=\"" + kFrontera + "\"");

    const auto partes = Partes(s, kFrontera);
    ASSERT_EQ(partes.size(), 3u);
    EXPECT_EQ(partes[0].Cabecera("Content-Type"), "text/plain; charset=UTF-8");
    // Body lines are joined by CRLF with none after the last, and the empty line and the lone dot
    // come back unchanged.
    EXPECT_EQ(partes[0].Decodificado(), "Buenos d\xC3\xAD" "as:\r\n\r\n.\r\nAdjuntamos el horario de 2\xC2\xBA" "B.");
    // A name with a character outside ASCII takes the extended form, its UTF-8 bytes
    // percent-encoded: Ñ is C3 91, hence %C3%91. The plain name 2B.pdf keeps the quoted form.
    EXPECT_EQ(partes[1].Cabecera("Content-Type"), "application/pdf; name*=UTF-8''MU%C3%91.pdf");
    EXPECT_EQ(partes[1].Cabecera("Content-Disposition"), "attachment; filename*=UTF-8''MU%C3%91.pdf");
    EXPECT_EQ(partes[1].Decodificado(), pdf);
    EXPECT_EQ(partes[2].Cabecera("Content-Disposition"), "attachment; filename=\"2B.pdf\"");
    EXPECT_EQ(partes[2].Decodificado(), pdfGrupo);
    EXPECT_NE(s.find("--" + kFrontera + "--\r\n"), std::string::npos);

    // Lines within the limit of the protocol, only CRLF breaks, nothing but ASCII.
    std::size_t inicio = 0;
    // The 78 characters do not count the CRLF itself, as fin points at its first byte.
    for (auto fin = s.find("\r\n"); fin != std::string::npos; inicio = fin + 2, fin = s.find("\r\n", inicio))
        EXPECT_LE(fin - inicio, 78u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_TRUE(static_cast<unsigned char>(s[i]) < 0x80) << "byte " << i;
        if (s[i] == '\n') {
            EXPECT_EQ(s[i - 1], '\r') << "byte " << i;
        }
    }
}

TEST(MensajeCorreo, SinAdjuntosEsUnaSolaParteDeTexto) {
    // No boundary is given, since without attachments there are no parts to separate.
    const std::string s = ComponerMensaje({"a@b.es", {"c@d.es", "e@f.es"}, "Aviso", {"l\xC3\xADnea"}, {}}, "fecha");
    const auto m = mime_prueba::Dividir(s);
    EXPECT_EQ(m.Cabecera("To"), "c@d.es, e@f.es");
    EXPECT_EQ(m.Cabecera("Subject"), "Aviso");
    EXPECT_EQ(m.Cabecera("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(m.Decodificado(), "l\xC3\xADnea");
    EXPECT_EQ(s.find("multipart"), std::string::npos);
}

TEST(MensajeCorreo, Base64EnLineasDe76) {
    // One leftover byte is padded with two equals signs and two bytes with one; empty input gives
    // no line at all, not even a break.
    struct Caso {
        std::string bytes, esperado;
    } casos[] = {{"", ""}, {"M", "TQ==\r\n"}, {"Ma", "TWE=\r\n"}, {"Man", "TWFu\r\n"}};
    for (const auto& c : casos) EXPECT_EQ(Base64EnLineas(c.bytes), c.esperado);
    const std::string largo = Base64EnLineas(std::string(100, 'x'));
    // 100 bytes encode to 136 characters, so the first line is full at 76 and the other 60 go on a
    // second one.
    EXPECT_EQ(largo.find("\r\n"), 76u);
    EXPECT_EQ(Decodificar64(largo), std::string(100, 'x'));
}

}  // namespace
}  // namespace medranto
