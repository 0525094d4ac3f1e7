#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/preparacion_prueba.h"
#include "model/anillos.h"

namespace medranto {
namespace {

class PruebaApila : public PruebaPreparacion {
protected:
    const TSesion& S(int i) { return m().Sesiones[i]; }

    // Records first .. first + n - 1 form one ring of n members, each linked
    // to the one before and the first to the last.
    void ComprobarAnillo(int primero, int n) {
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE("registro " + std::to_string(primero + k));
            EXPECT_EQ(S(primero + k).siguiente, k == 0 ? primero + n - 1 : primero + k - 1);
            EXPECT_EQ(MiembrosDeAnillo(primero + k), n);
        }
    }
    // Puts the priority list in the given order of lines.
    void OrdenarLista(const std::vector<int>& lineas) {
        for (std::size_t k = 0; k < lineas.size(); ++k) ListaPrioridad[k].IndiceAsig = lineas[k];
    }
};

struct CasoPartes {
    const char* sesi;
    int medias;
    int registros;
    int duracion;
};

TEST_F(PruebaApila, UnaSesionSeParteEnRegistrosDeUnAnillo) {
    const CasoPartes casos[] = {
        {"3", 0, 3, 2},    // three periods
        {"3", 1, 6, 1},    // the same with half hours
        {"1", 0, 1, 2},    // one part links to itself
        {"1\xBD", 0, 2, 2},  // an odd length without half hours still closes its ring
    };
    for (const CasoPartes& c : casos) {
        SCOPED_TRACE(std::string("SESI ") + c.sesi + " medias " + std::to_string(c.medias));
        SetUp();
        NomAsig("MAT");
        m().usarMediasHoras = c.medias;
        const int l = LineaHoras(c.sesi, "3");
        m().Asignaturas[l].NALUM = 25;
        m().Asignaturas[l].TIPO = 'N';
        ASSERT_EQ(Preparar(), 1);
        ASSERT_EQ(m().UltimaSesion, c.registros - 1);
        EXPECT_EQ(m().HaySolucion, 1);
        ComprobarAnillo(0, c.registros);
        for (int k = 0; k < c.registros; ++k) {
            SCOPED_TRACE("parte " + std::to_string(k));
            EXPECT_EQ(S(k).asignatura, l);
            EXPECT_EQ(S(k).parte, k);
            EXPECT_EQ(S(k).numPartes, c.registros);
            EXPECT_EQ(S(k).duracion, c.duracion);
            EXPECT_EQ(S(k).hora, SinColocar);
            EXPECT_EQ(S(k).columnaConex, k);
            EXPECT_EQ(S(k).filaConex, 0);
            EXPECT_EQ(S(k).nalum, 25);
            EXPECT_EQ(S(k).tipo, 'N');
            EXPECT_EQ(S(k).ncon, IdVacio);
            EXPECT_EQ(S(k).bloque, c.registros > 1 ? S(0).bloque : IdVacio);
        }
        if (c.registros > 1) {
            EXPECT_NE(S(0).bloque, IdVacio);
        }
        TearDown();
    }
}

TEST_F(PruebaApila, CadaSesionDeUnaLineaEsSuAnillo) {
    NomAsig("MAT");
    Prof("P1");
    Aula("A1");
    m().Aulas[0].EDIFICIO.asignar("Norte");
    const int l = LineaHoras("21", "3", {.prof = "P1", .aula = "A1"});
    ASSERT_EQ(Preparar(), 1);
    ASSERT_EQ(m().UltimaSesion, 2);
    ComprobarAnillo(0, 2);
    ComprobarAnillo(2, 1);
    EXPECT_NE(S(0).bloque, IdVacio);
    EXPECT_EQ(S(2).bloque, IdVacio);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(S(k).columnaConex, k);  // running number of the line's records
        EXPECT_EQ(S(k).prof, 0);
        EXPECT_EQ(S(k).aula, 0);
        EXPECT_EQ(S(k).edificio, 'N');
        EXPECT_EQ(S(k).asignatura, l);
    }
}

TEST_F(PruebaApila, DosLineasDeUnaConexionDanUnBloqueConRelleno) {
    NomAsig("MAT");
    Prof("P1");
    Prof("P2");
    const int a = LineaHoras("2", "2", {.prof = "P1", .ncon = 5, .sesicon = "2"});
    const int b = LineaHoras("11", "2", {.prof = "P2", .ncon = 5, .sesicon = "1"});
    const int suelta = LineaHoras("1", "1");
    ASSERT_EQ(Numerar(), 1);
    OrdenarLista({b, suelta, a});
    ASSERT_EQ(Apila(), 1);
    // Block of columns 0 and 1 when b comes up: a's two-hour session over
    // both columns, b's one-hour session and a filler under it; then b's
    // session outside the connection, then the loose line; a adds nothing.
    ASSERT_EQ(m().UltimaSesion, 5);
    ComprobarAnillo(0, 4);
    const int esperadas[] = {a, b, a, IdVacio, b, suelta};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(S(k).asignatura, esperadas[k]) << "registro " << k;
    EXPECT_EQ(S(0).parte, 0);
    EXPECT_EQ(S(2).parte, 1);
    EXPECT_EQ(S(0).numPartes, 2);
    EXPECT_EQ(S(1).ncon, 5);
    EXPECT_EQ(S(3).ncon, 5);  // the filler takes the connection of the last real record
    EXPECT_EQ(S(3).prof, IdVacio);
    EXPECT_EQ(S(3).hora, SinColocar);
    EXPECT_EQ(S(3).filaConex, 1);
    EXPECT_EQ(S(3).columnaConex, 1);
    EXPECT_EQ(S(1).filaConex, 1);
    EXPECT_EQ(S(1).columnaConex, 0);
    ComprobarAnillo(4, 1);
    ComprobarAnillo(5, 1);
    EXPECT_EQ(S(4).ncon, IdVacio);
    EXPECT_EQ(T(a).Duraciones[0], '*');
    EXPECT_EQ(T(b).Duraciones[0], '*');
    EXPECT_EQ(T(b).Duraciones[1], 2);
}

TEST_F(PruebaApila, SinSesionesLaUltimaEsMenosUno) {
    NomAsig("MAT");
    LineaHoras("", "");
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(m().UltimaSesion, -1);
    EXPECT_EQ(UltimaSesionValida(), -1);
    EXPECT_EQ(m().HaySolucion, 1);
}

TEST_F(PruebaApila, UnaLineaQueLaConexionNoSostieneGuardaSusSesiones) {
    NomAsig("MAT");
    m().nDias = 1;
    m().nHoras = 2;  // two columns: the third connected session does not fit
    const int l = LineaHoras("111", "3", {.ncon = 3, .sesicon = "111"});
    ASSERT_EQ(Numerar(), 1);
    EXPECT_EQ(SesionesPatronConex(l), 3);
    EXPECT_EQ(SesionesEnConexion(l), 2);
    ASSERT_EQ(Apila(), 1);
    ASSERT_EQ(m().UltimaSesion, 2);
    EXPECT_EQ(S(0).ncon, 3);
    EXPECT_EQ(S(1).ncon, 3);
    EXPECT_EQ(S(2).ncon, IdVacio);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(S(k).asignatura, l);
        ComprobarAnillo(k, 1);
    }
}

TEST_F(PruebaApila, UnMiembroSobranteDeUnNivelGuardaSusSesiones) {
    NomAsig("MAT");
    std::vector<int> lineas;
    for (int k = 0; k <= MaxMiembrosNivel; ++k) {
        const int l = LineaFlex(9, 1, ("P" + std::to_string(k)).c_str());
        m().Asignaturas[l].NHORAS.asignar("1");
        lineas.push_back(l);
    }
    ASSERT_EQ(Numerar(), 1);
    EXPECT_EQ(SesionesEnConexion(lineas.back()), 0);
    EXPECT_EQ(SesionesEnConexion(lineas.front()), 1);
    ASSERT_EQ(Apila(), 1);
    // Twenty members fill the first twenty columns, each column one block
    // of one record; the 21st keeps its session as its own.
    ASSERT_EQ(m().UltimaSesion, MaxMiembrosNivel);
    int propias = 0;
    for (int k = 0; k <= MaxMiembrosNivel; ++k) {
        ComprobarAnillo(k, 1);
        if (S(k).nconflex == IdVacio) {
            ++propias;
            EXPECT_EQ(S(k).asignatura, lineas.back());
        }
    }
    EXPECT_EQ(propias, 1);
}

TEST_F(PruebaApila, UnaTablaQueNoCabeSeRechazaEntera) {
    NomAsig("MAT");
    // 160 lines of 14 sessions of 9 hours: 160 x 14 x 9 = 20160 records.
    for (int k = 0; k < 160; ++k) LineaHoras("99999999999999", "9");
    m().Sesiones[0].asignatura = 77;
    ASSERT_EQ(Numerar(), 1);
    EXPECT_EQ(Apila(), 0);
    EXPECT_EQ(m().HaySolucion, 0);
    EXPECT_EQ(m().Sesiones[0].asignatura, 77);
    ASSERT_FALSE(mensajes.mostrados.empty());
    EXPECT_EQ(mensajes.mostrados.back().texto, "MEMORIA INSUFICIENTE EN APILA");
    EXPECT_TRUE(ListaPrioridad.empty());
}

TEST_F(PruebaApila, TablaALaCapacidadCompleta) {
    // 7 days x 20 periods with half hours (280 columns, one record per
    // half-slot): a connected line of 14 sessions of 9.5 hours reaching
    // column 265, 493 lines of 40 half-slots and one of 14: 20000 records.
    NomAsig("MAT");
    m().nDias = MaxDias;
    m().nHoras = MaxHoras;
    m().usarMediasHoras = 1;
    std::string largo;
    for (int k = 0; k < 14; ++k) largo += "9\xBD";
    const int conectada = LineaHoras(largo.c_str(), "99", {.ncon = 1, .sesicon = largo.c_str()});
    for (int k = 0; k < 493; ++k) LineaHoras("9911", "20");
    LineaHoras("7", "7");
    ASSERT_EQ(Preparar(), 1);
    ASSERT_EQ(m().UltimaSesion, MaxSesiones - 1);
    int conexion = 0;
    for (int s = 0; s < MaxSesiones; ++s) {
        ASSERT_GT(MiembrosDeAnillo(s), 0) << "registro " << s;
        if (S(s).asignatura != conectada) continue;
        const int columna = conexion++;
        EXPECT_EQ(S(s).columnaConex, columna) << "registro " << s;  // past a byte's reach too
    }
    EXPECT_EQ(conexion, 14 * 19);
}

TEST_F(PruebaApila, SinListaDePrioridadNoConstruye) {
    NomAsig("MAT");
    LineaHoras("1", "1");
    ASSERT_EQ(AsignaClav(), 1);
    ListaPrioridad.clear();
    EXPECT_EQ(Apila(), 0);
    EXPECT_EQ(m().HaySolucion, 0);
}

TEST_F(PruebaApila, LosTextosDeEstadoSiguenLasFases) {
    NomAsig("MAT");
    LineaHoras("1", "1");
    ASSERT_EQ(Preparar(), 1);
    std::vector<std::string> fases;
    for (const auto& t : estado.textos)
        if (t.find("organizando") != std::string::npos) fases.push_back(t);
    const std::vector<std::string> esperadas = {"0:-Un momento... organizando 1", "0:-Un momento... organizando 2",
                                                "0:-Un momento... organizando 3"};
    EXPECT_EQ(fases, esperadas);
    EXPECT_EQ(estado.textos.back(), "0:");
    ASSERT_FALSE(estado.cursores.empty());
    EXPECT_FALSE(estado.cursores.back());
}

TEST_F(PruebaApila, LasRejillasQuedanLibres) {
    NomAsig("MAT");
    Grupo("G1");
    LineaHoras("1", "1", {.grup = "G1"});
    m().Grupos[0].rejilla.celda(0, 5) = 3;
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(m().Grupos[0].rejilla.celda(0, 5), CeldaLibre);
    EXPECT_EQ(S(0).grupo, 0);
}

}  // namespace
}  // namespace medranto
