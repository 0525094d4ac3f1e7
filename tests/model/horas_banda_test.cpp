/*
 * Checks the default rows and labels that BandasPorDefecto writes into the global tables
 * HorasBanda and TextosDiasHoras, and how InicioFila turns a row's time text into minutes.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/horas_banda.h"

namespace medranto {
namespace {

TEST(BandasPorDefecto, FilasYTextosDeUnHorarioNuevo) {
    // Dirty one row first, so that the vacio() check below proves the defaults erase earlier text.
    HorasBanda[0][5].TEXTO.asignar("recreo");
    BandasPorDefecto();
    const auto& b1 = HorasBanda[0];
    const auto& b2 = HorasBanda[1];
    EXPECT_EQ(std::string(b1[0].HORA.str()), "00:00");
    EXPECT_EQ(std::string(b1[1].HORA.str()), "00:30");
    EXPECT_EQ(std::string(b1[2].HORA.str()), "01:00");
    EXPECT_EQ(std::string(b1[0].N.str()), "1");
    EXPECT_EQ(std::string(b1[1].N.str()), "1\xBD");
    // Two rows make one period: row 39 is period 39 / 2 + 1 = 20, second half. The half sign is
    // the single byte \xBD, not UTF-8.
    EXPECT_EQ(std::string(b1[39].N.str()), "20\xBD");
    EXPECT_EQ(std::string(b2[0].HORA.str()), "00:30");
    EXPECT_EQ(std::string(b2[1].HORA.str()), "00:45");
    EXPECT_EQ(std::string(b2[2].HORA.str()), "01:30");
    EXPECT_EQ(std::string(b2[39].HORA.str()), "19:45");
    EXPECT_EQ(std::string(b1[0].DURA.str()), "60");
    EXPECT_EQ(std::string(b2[1].DURA.str()), "30");
    EXPECT_TRUE(b1[5].TEXTO.vacio());
    EXPECT_EQ(b1[0].LargoHORA, 5);
    EXPECT_EQ(b1[1].LargoDURA, 2);
    // Indexes are band, day and row, and the label counts from 1: row 38 of day 6 is period 20 of
    // day 7.
    EXPECT_EQ(std::string(TextosDiasHoras[0][1][3].str()), "2-2\xBD");
    EXPECT_EQ(std::string(TextosDiasHoras[1][6][38].str()), "7-20");
}

// Start times as the bell grid takes them: two-digit and one-digit hours,
// a blank for a leading zero.
TEST(HorasBanda, InicioDeUnaHoraConUnoODosDigitos) {
    const struct {
        const char* hora;
        int minuto;
    } casos[] = {{"08:30", 510}, {"8:30", 510}, {" 8:30", 510}, {"9:05", 545}, {"14:25", 865}, {"0:00", 0}};
    for (const auto& c : casos) {
        THoraBanda fila;
        fila.HORA.asignar(c.hora);
        EXPECT_EQ(InicioFila(fila), c.minuto) << c.hora;
    }
}

}  // namespace
}  // namespace medranto
