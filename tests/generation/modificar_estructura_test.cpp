#include "generation/modificar_estructura.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "comun/preparacion_prueba.h"
#include "generation/puerto_regeneracion.h"
#include "model/anillos.h"
#include "model/cargas.h"
#include "model/codigos.h"
#include "model/colocacion.h"
#include "model/horas_banda.h"

namespace medranto {
namespace {

// Three lines on 5 days x 6 periods: MAT of G1 with P1 in A1 (two one-hour
// sessions), LEN of G2 with P2 in A2 (one) and a two-hour block of FIS of
// G3 with P3 in A3 (two parts).
class PruebaEstructura : public PruebaPreparacion {
protected:
    RegeneracionEnMemoria puerto;
    int mat = 0, len = 0, fis = 0, p1 = 0;

    void SetUp() override {
        PruebaPreparacion::SetUp();
        puerto = RegeneracionEnMemoria{};
        Puerto<PuertoRegeneracion>::Instalar(&puerto);
        for (const char* a : {"MAT", "LEN", "FIS"}) NomAsig(a);
        for (const char* g : {"G1", "G2", "G3"}) Grupo(g);
        p1 = Prof("P1");
        Prof("P2");
        Prof("P3");
        for (const char* a : {"A1", "A2", "A3"}) m().Aulas[Aula(a)].CUAD.fill('.');
        FilasRecursos();
        mat = LineaHoras("11", "2", {.asig = "MAT", .grup = "G1", .prof = "P1", .aula = "A1"});
        len = LineaHoras("1", "1", {.asig = "LEN", .grup = "G2", .prof = "P2", .aula = "A2"});
        fis = LineaHoras("2", "2", {.asig = "FIS", .grup = "G3", .prof = "P3", .aula = "A3"});
        BandasPorDefecto();
        ASSERT_EQ(Preparar(), 1);
        m().PreguntarComprobaciones = 1;
        m().HaySolucion = 1;
    }
    void TearDown() override {
        Puerto<PuertoRegeneracion>::Instalar(nullptr);
        PruebaPreparacion::TearDown();
    }

    // Places the ring of the line's first session at `hora`.
    void Colocar(int linea, int hora) { PonerAnillo(SesionesDe(linea)[0], hora); }
    void ColocarCada(int linea, std::vector<int> horas) {
        const std::vector<int> s = SesionesDe(linea);
        for (std::size_t k = 0; k < horas.size(); ++k) PonerAnillo(s[k], horas[k]);
    }
    static int Hora(int dia, int periodo) { return dia * M().mediasDia() + 2 * (periodo - 1); }
    // A fresh fixture for the next case of a table.
    void Reiniciar() {
        TearDown();
        SetUp();
    }
    int ListadasEnRegeneracion() const {
        int n = 0;
        for (const auto& lista : puerto.listas) n += static_cast<int>(lista.size());
        return n;
    }

    // Every grid cell names a placed session of that resource covering it,
    // inside the week and inside the session's own day.
    void ComprobarRejillas() {
        const auto& ses = M().Sesiones;
        for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
            for (int id = 0; id < m().numRecursos(tipo); ++id) {
                const TRejilla& r = m().recursos(tipo)[id].rejilla;
                for (int capa = 0; capa < r.capas; ++capa)
                    for (int h = 0; h < NumMediasHoras; ++h) {
                        const int z = r.celda(capa, h);
                        if (z == CeldaLibre) continue;
                        ASSERT_LT(h, MediasUsadas());
                        ASSERT_TRUE(SesionValida(z));
                        EXPECT_TRUE(ses[z].hora >= 0 && ses[z].hora <= h && h < ses[z].hora + ses[z].duracion);
                        EXPECT_EQ(ses[z].hora / MediasPorDia(), h / MediasPorDia());
                    }
            }
    }
};

TEST_F(PruebaEstructura, InsertarHoraDesplazaSesionesCortesYCondiciones) {
    struct Caso {
        const char* nombre;
        int a;
        std::vector<int> horasMat, horasLen;
        std::array<int32_t, 6> cortes;
        int limite1;  // first boundary of the parts of the day
    };
    // MAT on Monday periods 1 and 3, LEN on Friday period 6; cuts 2 and 4.
    const std::vector<Caso> casos = {
        {"antes de la primera", 0, {2, 6}, {4 * 14 + 12}, {3, 5, 0, 0, 0, 0}, 6},
        {"en la tercera", 2, {0, 6}, {4 * 14 + 12}, {3, 5, 0, 0, 0, 0}, 6},
        {"al final", 6, {0, 4}, {4 * 14 + 10}, {2, 4, 0, 0, 0, 0}, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (&c != &casos.front()) Reiniciar();
        m().Corte = {2, 4, 0, 0, 0, 0};
        CalcularIntervalosDia();
        ColocarCada(mat, {0, 4});
        Colocar(len, 4 * 12 + 10);
        EXPECT_EQ(InsertarHora(c.a), ResultadoEstructura::Hecho);
        EXPECT_EQ(m().nHoras, 7);
        EXPECT_EQ(Horas(mat), c.horasMat);
        EXPECT_EQ(Horas(len), c.horasLen);
        EXPECT_EQ(m().Corte, c.cortes);
        EXPECT_EQ(IntervalosDia.limites[1], c.limite1);
        EXPECT_EQ(ListadasEnRegeneracion(), 0);
        ComprobarRejillas();
    }
}

TEST_F(PruebaEstructura, SinSitioParaOtraHoraODiaNadaCambia) {
    m().nHoras = 20;
    m().nDias = 7;
    Colocar(len, 30);
    const std::vector<int> antes = Horas(len);
    for (CambioEstructura c : {CambioEstructura::InsertarHora, CambioEstructura::InsertarDia})
        EXPECT_EQ(ModificarEstructura(c, 0), ResultadoEstructura::SinCambio);
    for (CambioEstructura c : {CambioEstructura::EliminarHora, CambioEstructura::InsertarHora})
        EXPECT_EQ(ModificarEstructura(c, -1), ResultadoEstructura::SinCambio);
    EXPECT_EQ(EliminarHora(20), ResultadoEstructura::SinCambio);
    EXPECT_EQ(EliminarDia(7), ResultadoEstructura::SinCambio);
    EXPECT_EQ(m().nHoras, 20);
    EXPECT_EQ(m().nDias, 7);
    EXPECT_EQ(Horas(len), antes);
    EXPECT_TRUE(mensajes.mostrados.empty());
}

TEST_F(PruebaEstructura, LaUnicaHoraOElUnicoDiaNoSeEliminan) {
    struct Caso {
        CambioEstructura cambio;
        int dias, horas;
        const char* mensaje;
    };
    const Caso casos[] = {
        {CambioEstructura::EliminarHora, 5, 1, "No se puede eliminar la \xFAnica hora del horario."},
        {CambioEstructura::EliminarDia, 1, 6, "No se puede eliminar el \xFAnico d\xED" "a del horario."},
    };
    for (const Caso& c : casos) {
        mensajes.mostrados.clear();
        m().nDias = c.dias;
        m().nHoras = c.horas;
        Colocar(len, 0);
        EXPECT_EQ(ModificarEstructura(c.cambio, 0), ResultadoEstructura::Rechazado);
        EXPECT_EQ(m().nDias, c.dias);
        EXPECT_EQ(m().nHoras, c.horas);
        EXPECT_EQ(Horas(len), std::vector<int>{0});
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(mensajes.mostrados[0].texto, c.mensaje);
        QuitarAnillo(SesionesDe(len)[0]);
    }
}

TEST_F(PruebaEstructura, EliminarHoraQuitaYListaLasDeEsaHora) {
    // MAT at Monday periods 3 and 4, LEN at Tuesday period 3, FIS at Monday 5-6.
    ColocarCada(mat, {Hora(0, 3), Hora(0, 4)});
    Colocar(len, Hora(1, 3));
    Colocar(fis, Hora(0, 5));
    m().TextosCelda[0].hora = static_cast<int16_t>(Hora(2, 3));
    m().TextosCelda[1].hora = static_cast<int16_t>(Hora(2, 6));
    EXPECT_EQ(EliminarHora(2), ResultadoEstructura::Hecho);
    ASSERT_EQ(m().nHoras, 5);
    std::vector<int> horasMat = Horas(mat);  // the two sessions of MAT are alike: either may keep the place
    std::sort(horasMat.begin(), horasMat.end());
    EXPECT_EQ(horasMat, (std::vector<int>{SinColocar, Hora(0, 3)}));
    EXPECT_EQ(Horas(len), std::vector<int>{SinColocar});
    EXPECT_EQ(Horas(fis), (std::vector<int>{Hora(0, 4), Hora(0, 5)}));
    EXPECT_EQ(m().TextosCelda[0].hora, -1);
    EXPECT_EQ(m().TextosCelda[1].hora, Hora(2, 5));
    EXPECT_EQ(ListadasEnRegeneracion(), 2);
    ComprobarRejillas();
}

TEST_F(PruebaEstructura, EliminarDiaQuitaSusSesionesYTextosYAdelantaLosSiguientes) {
    Colocar(len, Hora(1, 2));  // Tuesday
    ColocarCada(mat, {Hora(2, 1), Hora(4, 6)});
    m().TextosCelda[0].hora = static_cast<int16_t>(Hora(1, 4));
    m().TextosCelda[1].hora = static_cast<int16_t>(Hora(3, 1));
    TextosDiasHoras[0][2][0].asignar("miercoles");
    EXPECT_EQ(EliminarDia(1), ResultadoEstructura::Hecho);
    ASSERT_EQ(m().nDias, 4);
    EXPECT_EQ(Horas(len), std::vector<int>{SinColocar});
    EXPECT_EQ(Horas(mat), (std::vector<int>{Hora(1, 1), Hora(3, 6)}));
    EXPECT_EQ(m().TextosCelda[0].hora, -1);
    EXPECT_EQ(m().TextosCelda[1].hora, Hora(2, 1));
    EXPECT_STREQ(TextosDiasHoras[0][1][0].str(), "miercoles");
    EXPECT_EQ(ListadasEnRegeneracion(), 1);
    ComprobarRejillas();
}

// A free cell text on the day or the period that goes is named in a message
// after the change (its day, period, teacher, group, room and lines), with a
// solution or without one; a text that keeps its cell is not, and a change
// that takes no text's cell says nothing of texts.
TEST_F(PruebaEstructura, LosTextosLibresQuitadosSeNombran) {
    struct Caso {
        CambioEstructura cambio;
        int posicion;
        bool solucion;
        const char* mensaje;  // "" for none
    };
    const Caso casos[] = {
        {CambioEstructura::EliminarHora, 2, true, "Textos libres quitados con sus celdas (1):\nMi\xE9rcoles 3: P1 G1: Guardia patio"},
        {CambioEstructura::EliminarDia, 2, true, "Textos libres quitados con sus celdas (1):\nMi\xE9rcoles 3: P1 G1: Guardia patio"},
        {CambioEstructura::EliminarDia, 2, false, "Textos libres quitados con sus celdas (1):\nMi\xE9rcoles 3: P1 G1: Guardia patio"},
        {CambioEstructura::EliminarHora, 0, true, ""},
        {CambioEstructura::InsertarDia, 2, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(&c - casos));
        Reiniciar();
        m().HaySolucion = c.solucion ? 1 : 0;
        TTextoCelda& quitado = m().TextosCelda[0];
        quitado.hora = static_cast<int16_t>(Hora(2, 3));
        quitado.prof = p1;
        quitado.grupo = 0;
        quitado.textos[0].asignar("Guardia");
        quitado.textos[2].asignar("patio   ");
        m().TextosCelda[1].hora = static_cast<int16_t>(Hora(3, 5));  // stays, on Thursday period 5 or its follower
        m().TextosCelda[1].textos[0].asignar("Reunion");
        m().NumTextosCelda = 2;
        mensajes.mostrados.clear();
        EXPECT_EQ(ModificarEstructura(c.cambio, c.posicion), ResultadoEstructura::Hecho);
        const auto nombrado = std::find_if(mensajes.mostrados.begin(), mensajes.mostrados.end(),
                                           [](const auto& x) { return x.texto.find("Textos libres") != std::string::npos; });
        if (*c.mensaje == 0) {
            EXPECT_TRUE(nombrado == mensajes.mostrados.end());
            continue;
        }
        ASSERT_TRUE(nombrado != mensajes.mostrados.end());
        EXPECT_EQ(nombrado->texto, c.mensaje);
        EXPECT_EQ(nombrado - mensajes.mostrados.begin(), static_cast<std::ptrdiff_t>(mensajes.mostrados.size()) - 1);
        EXPECT_EQ(m().TextosCelda[0].hora, -1);
        EXPECT_GE(m().TextosCelda[1].hora, 0);
    }
}

// Every item of a teacher's and of a subject line's condition code stays on
// the period and the day it names when period 1 or day 1 is inserted or
// deleted: items before it stay whole, items across it shrink or grow, and
// an item (an interval with both spans) that names only the deleted period
// or day goes with it; items of every day or of a count keep their day.
TEST_F(PruebaEstructura, LasCondicionesSiguenASusPeriodosYDias) {
    struct Caso {
        const char* cambio;
        ResultadoEstructura (*hacer)(int);
        const char *prof, *linea;
    };
    const std::vector<Caso> casos = {
        {"insertar hora", InsertarHora, "Lx(4,5),Vx(6,7),2x(0,7)", "Mz(5,7),Lx(0,1),Jx(2,4)\r\nMI(2,3)M(4,5)"},
        {"eliminar hora", EliminarHora, "Lx(2,3),Vx(4,5),2x(0,5)", "Mz(3,5),Lx(0,1),Jx(1,2)"},
        {"insertar dia", InsertarDia, "Lx(3,4),Sx(5,6),2x(0,6)", "Xz(4,6),Lx(0,1),Vx(1,3)\r\nXI(1,2)X(3,4)"},
        {"eliminar dia", EliminarDia, "Lx(3,4),Jx(5,6),2x(0,6)", "Lx(0,1),Xx(1,3)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cambio);
        if (&c != &casos.front()) Reiniciar();
        ConvertirTextoAPref(m().Profes[p1].PREF, "Lx(3,4),Vx(5,6),2x(0,6)");
        ConvertirTextoAPref(m().Asignaturas[len].PREF, "Mz(4,6),Lx(0,1),Jx(1,3),MI(1,2)M(3,4)");
        ASSERT_EQ(c.hacer(1), ResultadoEstructura::Hecho);
        EXPECT_EQ(ConvertirPrefATexto(m().Profes[p1].PREF), c.prof);
        EXPECT_EQ(ConvertirPrefATexto(m().Asignaturas[len].PREF), c.linea);
    }
}

TEST_F(PruebaEstructura, LasMarcasDeMapasYHorariosSiguenEnSuDiaYHora) {
    struct Caso {
        int a;
        int periodoDespues;  // where Tuesday period 2 is afterwards
    };
    const std::vector<Caso> casos = {{3, 2}, {0, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.a);
        if (&c != &casos.front()) Reiniciar();
        const int martes2 = Hora(1, 2);
        m().Profes[p1].CUAD.fill('.');
        m().Profes[p1].CUAD[martes2] = 'x';
        m().Asignaturas[len].CUAD.fill('.');
        m().Asignaturas[len].CUAD[martes2 + 1] = 'p';
        HorasBanda[0][2].TEXTO.asignar("recreo");
        TextosDiasHoras[1][1][2].asignar("martes 2");
        ASSERT_EQ(InsertarHora(c.a), ResultadoEstructura::Hecho);
        const int despues = Hora(1, c.periodoDespues);
        EXPECT_EQ(m().Profes[p1].CUAD[despues], 'x');
        EXPECT_EQ(std::count(m().Profes[p1].CUAD.begin(), m().Profes[p1].CUAD.end(), 'x'), 1);
        EXPECT_EQ(m().Asignaturas[len].CUAD[despues + 1], 'p');
        const int fila = 2 * (c.periodoDespues - 1);
        EXPECT_STREQ(HorasBanda[0][fila].TEXTO.str(), "recreo");
        EXPECT_STREQ(HorasBanda[0][fila].N.str(), std::to_string(c.periodoDespues).c_str());
        EXPECT_STREQ(TextosDiasHoras[1][1][fila].str(), "martes 2");
        for (int p = 0; p < m().nHoras; ++p) {  // the periods still follow each other, an hour each
            char hora[16];
            std::snprintf(hora, sizeof hora, "%02d:00", p);
            EXPECT_STREQ(HorasBanda[0][2 * p].HORA.str(), hora) << p;
            EXPECT_STREQ(HorasBanda[0][2 * p].DURA.str(), "60") << p;
        }
    }
}

// A period added after the last one starts when the last one ends and
// lasts as long, in each bell schedule; its rows held times of no use (of
// the timetable open before, or the defaults) that it does not keep.
TEST_F(PruebaEstructura, LaHoraAnadidaAlFinalSigueALaUltima) {
    struct Caso {
        int banda;
        int inicio;  // minute the first period starts
        const char* duracion;
        const char* horaNueva;
        const char* horaMediaNueva;
    };
    const Caso casos[] = {{0, 9 * 60, "60", "15:00", "15:30"}, {1, 8 * 60 + 15, "55", "13:45", "14:15"}};
    for (const Caso& c : casos) {
        TBandaHoras& filas = HorasBanda[static_cast<std::size_t>(c.banda)];
        const int minutos = std::atoi(c.duracion);
        for (int r = 0; r < 2 * m().nHoras; ++r) {
            const int inicio = c.inicio + r / 2 * minutos + (r % 2) * 30;
            char hora[16];
            std::snprintf(hora, sizeof hora, "%02d:%02d", inicio / 60, inicio % 60);
            filas[r].HORA.asignar(hora);
            filas[r].DURA.asignar(r % 2 ? "30" : c.duracion);
        }
        filas[12].HORA.asignar("07:00");  // left by another timetable
        filas[12].TEXTO.asignar("otro");
    }
    ASSERT_EQ(InsertarHora(m().nHoras), ResultadoEstructura::Hecho);
    ASSERT_EQ(m().nHoras, 7);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banda);
        const TBandaHoras& filas = HorasBanda[static_cast<std::size_t>(c.banda)];
        EXPECT_STREQ(filas[12].HORA.str(), c.horaNueva);
        EXPECT_STREQ(filas[12].DURA.str(), c.duracion);
        EXPECT_STREQ(filas[13].HORA.str(), c.horaMediaNueva);
        EXPECT_STREQ(filas[12].TEXTO.str(), "");
        EXPECT_STREQ(filas[12].N.str(), "7");
        EXPECT_STREQ(filas[10].DURA.str(), c.duracion);  // the last period before stays as it was
    }
}

TEST_F(PruebaEstructura, UnBloqueCortadoPorLaNuevaHoraSeParte) {
    Colocar(fis, Hora(0, 3));  // periods 3 and 4: the second part starts at period 4
    const std::vector<int> partes = SesionesDe(fis);
    ASSERT_EQ(Horas(fis), (std::vector<int>{Hora(0, 3), Hora(0, 4)}));
    EXPECT_EQ(InsertarHora(3), ResultadoEstructura::Hecho);
    EXPECT_EQ(Horas(fis), (std::vector<int>{Hora(0, 3), Hora(0, 5)}));
    for (int s : SesionesDe(fis)) {
        EXPECT_EQ(m().Sesiones[s].separada, 1);
        EXPECT_EQ(MiembrosDeAnillo(s), 1);
    }
    EXPECT_EQ(ListadasEnRegeneracion(), 0);
    ComprobarRejillas();
}

TEST_F(PruebaEstructura, SiLaTablaNoSePuedeRehacerElHorarioQuedaComoEstaba) {
    ColocarCada(mat, {Hora(0, 3), Hora(1, 4)});
    m().Profes[p1].CUAD.fill('.');
    m().Profes[p1].CUAD[Hora(1, 2)] = 'x';
    m().Corte = {3, 0, 0, 0, 0, 0};
    HorasBanda[0][4].TEXTO.asignar("tercera");
    comprobaciones.fallosEntrada = true;  // the input checks find faults: no new table
    for (CambioEstructura c : {CambioEstructura::InsertarHora, CambioEstructura::EliminarHora,
                               CambioEstructura::InsertarDia, CambioEstructura::EliminarDia}) {
        EXPECT_EQ(ModificarEstructura(c, 0), ResultadoEstructura::Fallido);
        EXPECT_EQ(m().nHoras, 6);
        EXPECT_EQ(m().nDias, 5);
        EXPECT_EQ(Horas(mat), (std::vector<int>{Hora(0, 3), Hora(1, 4)}));
        EXPECT_EQ(m().Profes[p1].CUAD[Hora(1, 2)], 'x');
        EXPECT_EQ(m().Corte[0], 3);
        EXPECT_STREQ(HorasBanda[0][4].TEXTO.str(), "tercera");
        EXPECT_EQ(m().Profes[p1].rejilla.celda(0, Hora(0, 3)), SesionesDe(mat)[0]);
    }
}

TEST_F(PruebaEstructura, LosCortesSiguenASusHorasAlEliminar) {
    struct Caso {
        std::array<int32_t, 6> antes;
        int a;
        std::array<int32_t, 6> despues;
    };
    const Caso casos[] = {
        {{3, 0, 0, 0, 0, 0}, 3, {3, 0, 0, 0, 0, 0}},  // the period after the cut goes: the morning keeps 3
        {{3, 0, 0, 0, 0, 0}, 0, {2, 0, 0, 0, 0, 0}},
        {{1, 3, 0, 0, 0, 0}, 0, {2, 0, 0, 0, 0, 0}},  // a part of one period goes with it
        {{2, 3, 0, 0, 0, 0}, 2, {2, 0, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        m().nHoras = 6;
        m().Corte = c.antes;
        ASSERT_EQ(EliminarHora(c.a), ResultadoEstructura::Hecho);
        EXPECT_EQ(m().Corte, c.despues) << c.a;
    }
}

}  // namespace
}  // namespace medranto
