#include <gtest/gtest.h>

#include <vector>

#include "comun/modelo_prueba.h"
#include "comun/rejillas_prueba.h"
#include "model/anillos.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

class Anillos : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        for (int i = 0; i < 3; ++i) {
            CrearRecurso(TipoRecurso::Grup, i);
            CrearRecurso(TipoRecurso::Prof, i);
            CrearRecurso(TipoRecurso::Aula, i);
        }
    }
    int Visitas(int s) {
        int n = 0;
        RecorrerAnillo(s, [&](int) { return ++n, true; });
        return n;
    }
};

TEST_F(Anillos, PertenenciaYCabeza) {
    CrearLinea(0, 0, 0, 0);
    const int solo = CrearSesion(0, 2);
    const int a = CrearAnillo(0, 3, 2);
    EXPECT_EQ(EstaEnAnillo(solo, solo), 1);
    EXPECT_EQ(EstaEnAnillo(a, solo), 0);
    EXPECT_EQ(EstaEnAnillo(solo, a), 0);
    EXPECT_EQ(EstaEnAnillo(a, a + 2), 1);
    EXPECT_EQ(EstaEnAnillo(a + 2, a + 1), 1);
    EXPECT_EQ(EstaEnAnillo(-1, a), 0);
    EXPECT_EQ(EstaEnAnillo(a, -1), 0);
    EXPECT_EQ(BuscarCabezaDeAnillo(solo), solo);
    EXPECT_EQ(BuscarCabezaDeAnillo(a + 2), a);
    EXPECT_EQ(BuscarCabezaDeAnillo(-1), -1);
    EXPECT_EQ(BuscarCabezaDeAnillo(a + 3), -1);  // past the last session
    // The last real member met walking from a member: a -> a+2 -> a+1.
    EXPECT_EQ(BuscarUltimaDeAnillo(a), a + 1);
    EXPECT_EQ(BuscarUltimaDeAnillo(a + 1), a + 2);
    EXPECT_EQ(BuscarUltimaDeAnillo(-1), -1);
    const int relleno = CrearSesion(IdVacio, 2);
    EXPECT_EQ(BuscarUltimaDeAnillo(relleno), relleno);
    EXPECT_EQ(BuscarCabezaDeAnillo(relleno), relleno);
}

// A corrupted next link never makes a walk loop or leave the table.
TEST_F(Anillos, RecorridosAcotadosConEnlacesCorruptos) {
    CrearLinea(0, 0, 0, 0);
    for (int i = 0; i < 6; ++i) CrearSesion(0, 2, 0, i);
    auto& ses = m().Sesiones;
    struct Caso {
        const char* nombre;
        int enlaces[6];
    } casos[] = {
        {"fuera de rango", {1, 2, 50000, 4, 5, 0}},
        {"negativo", {1, 2, -7, 4, 5, 0}},
        {"ciclo que evita el inicio", {1, 2, 3, 1, 5, 0}},
        {"a si misma", {1, 1, 3, 4, 5, 0}},
    };
    for (const auto& c : casos) {
        for (int i = 0; i < 6; ++i) ses[i].siguiente = c.enlaces[i];
        EXPECT_LE(Visitas(0), m().UltimaSesion + 1) << c.nombre;
        EXPECT_EQ(EstaEnAnillo(0, 5), 0) << c.nombre;
        EXPECT_EQ(BuscarCabezaDeAnillo(0), 0) << c.nombre;
        PonerAnillo(0, 0);
        QuitarAnillo(0);
        for (int h = 0; h < m().mediasSemana(); ++h) ASSERT_EQ(m().Grupos[0].rejilla.celda(0, h), CeldaLibre) << c.nombre;
    }
    for (int i = 0; i < 6; ++i) ses[i].siguiente = (i + 1) % 6;  // a sound ring again
    EXPECT_EQ(Visitas(0), 6);
    // A link into the range beyond UltimaSesion ends the walk.
    m().UltimaSesion = 3;
    EXPECT_EQ(Visitas(0), 4);
}

// What a run keeps ready answers as the walks do: the members met from
// every session and their order, membership, a member with a room of its
// own or without a teacher, and a ring written at a start and taken out
// again leaves the same grids (parts at their offsets, a member of another
// line one hour later).
TEST_F(Anillos, LoListoRespondeComoLosRecorridos) {
    CrearLinea(0, 0, 0, IdIndeterminado);
    CrearLinea(1, 1, 1, 1);
    CrearLinea(2, 2, 2, IdVacio);
    const int solo = CrearSesion(0, 2);
    const int partes = CrearAnillo(0, 3, 2);
    const int mixto = CrearSesion(0, 2);
    CrearSesion(1, 2, 1);
    CrearSesion(IdVacio, 2);
    CrearSesion(2, 4);
    Enlazar(mixto, mixto + 3);
    const int cola = CrearSesion(2, 2);  // its link leads into the ring above: no closed ring of its own
    m().Sesiones[cola].siguiente = mixto;
    m().Sesiones[static_cast<std::size_t>(mixto + 1)].prof = IdIndeterminado;
    const int ultima = m().UltimaSesion;

    struct Respuestas {
        std::vector<std::vector<int>> visitas, reales;
        std::vector<int> pertenencia, grids;
        bool operator==(const Respuestas&) const = default;
    };
    auto responder = [&] {
        Respuestas r;
        for (int s = 0; s <= ultima; ++s) {
            r.visitas.emplace_back();
            RecorrerAnillo(s, [&](int x) { return r.visitas.back().push_back(x), true; });
            r.reales.emplace_back();
            RecorrerReales(s, [&](int x) { return r.reales.back().push_back(x), true; });
            const DelAnillo delAnillo(s);
            for (int x = -1; x <= ultima + 1; ++x) r.pertenencia.push_back(delAnillo(x) ? 1 : 0);
        }
        for (int s : {solo, partes, mixto, cola}) {
            PonerAnillo(s, m().mediasDia() + 2);
            for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula})
                for (int id = 0; id < 3; ++id)
                    for (int h = 0; h < m().mediasSemana(); ++h) r.grids.push_back(m().recursos(tipo)[id].rejilla.celda(0, h));
            QuitarAnillo(s);
            for (int h = 0; h < m().mediasSemana(); ++h)
                for (int id = 0; id < 3; ++id) EXPECT_EQ(m().Grupos[id].rejilla.celda(0, h), CeldaLibre) << s;
        }
        return r;
    };
    const Respuestas porRecorrido = responder();
    for (int s = 0; s <= ultima; ++s) {  // only a walk tells
        EXPECT_TRUE(PuedeTenerAulaPropia(s)) << s;
        EXPECT_TRUE(PuedeTenerProfIndeterminado(s)) << s;
    }
    PrepararAnillos();
    const Respuestas listas = responder();
    EXPECT_FALSE(PuedeTenerAulaPropia(solo));
    EXPECT_FALSE(PuedeTenerAulaPropia(partes + 1));
    EXPECT_TRUE(PuedeTenerAulaPropia(mixto + 2));
    EXPECT_TRUE(PuedeTenerAulaPropia(cola));
    // A member without a teacher of its own is met from every member of its ring and from the tail.
    EXPECT_FALSE(PuedeTenerProfIndeterminado(solo));
    EXPECT_FALSE(PuedeTenerProfIndeterminado(partes + 1));
    EXPECT_TRUE(PuedeTenerProfIndeterminado(mixto + 3));
    EXPECT_TRUE(PuedeTenerProfIndeterminado(cola));
    OlvidarAnillos();
    EXPECT_TRUE(porRecorrido == listas);
    EXPECT_EQ(porRecorrido.visitas[static_cast<std::size_t>(mixto + 2)], (std::vector<int>{mixto + 2, mixto + 1, mixto, mixto + 3}));
    // The real members are met in the walk's order from every member, the filler skipped.
    EXPECT_EQ(listas.reales[static_cast<std::size_t>(mixto + 2)], (std::vector<int>{mixto + 1, mixto, mixto + 3}));
    EXPECT_EQ(listas.reales[static_cast<std::size_t>(mixto + 3)], (std::vector<int>{mixto + 3, mixto + 1, mixto}));
    // From the tail the bounded walk goes round the ring it leads into.
    EXPECT_EQ(porRecorrido.visitas[static_cast<std::size_t>(cola)].size(), static_cast<std::size_t>(ultima + 1));
}

TEST_F(Anillos, CompararAsignaturasDeDosAnillos) {
    for (int i = 0; i < 3; ++i) CrearLinea(i, i, i, IdVacio);
    // Ring a: lines 0, 1, 2 in one column; ring b: lines 0 and 1.
    const int a = CrearSesion(0, 2);
    CrearSesion(1, 2);
    CrearSesion(2, 2);
    Enlazar(a, a + 2);
    const int b = CrearSesion(1, 2);
    CrearSesion(0, 2);
    Enlazar(b, b + 1);
    PonerAnillo(a, 0);
    PonerAnillo(b, 12);
    EXPECT_EQ(CompararAsigDeAnillos(a, b, 0, 12), 0);
    QuitarAnillo(a);
    m().Sesiones[a + 2].asignatura = IdVacio;  // now a filler
    PonerAnillo(a, 0);
    EXPECT_EQ(CompararAsigDeAnillos(a, b, 0, 12), 1);
    EXPECT_EQ(CompararAsigDeAnillos(a, b, 0, 14), 0);  // nobody of b there
    EXPECT_EQ(CompararAsigDeAnillos(a, -1, 0, 12), 0);
}

TEST_F(Anillos, CompararCeldasConYSinAula) {
    CrearLinea(0, 0, 0, 0);
    const int a = CrearSesion(0, 2), b = CrearSesion(0, 2);
    m().Sesiones[b].aulaReasig = 1;  // the same lesson in another room
    PonerAnillo(a, 0);
    PonerAnillo(b, 12);
    EXPECT_EQ(CompararCeldas(a, b, 0, 12, TipoRecurso::Prof, 0), 0);
    EXPECT_EQ(CompararCeldasSinAula(a, b, 0, 12, TipoRecurso::Prof, 0), 1);
    EXPECT_EQ(CompararCeldasSinAula(a, b, 0, 12, TipoRecurso::Grup, 0), 1);
    EXPECT_EQ(CompararCeldasSinAula(a, b, 0, 12, TipoRecurso::Prof, 1), 1);  // neither concerns teacher 1
    m().Sesiones[b].aulaReasig = IdVacio;
    EXPECT_EQ(CompararCeldas(a, b, 0, 12, TipoRecurso::Aula, 0), 1);
    m().Sesiones[b].profReasig = 2;
    EXPECT_EQ(CompararCeldas(a, b, 0, 12, TipoRecurso::Aula, 0), 0);  // another effective teacher
    EXPECT_EQ(CompararCeldas(a, b, 0, 12, TipoRecurso::Prof, 2), 0);  // only b concerns teacher 2
    EXPECT_EQ(CompararCeldas(a, b, -1, 12, TipoRecurso::Aula, 0), 0);
}

TEST_F(Anillos, RecursosEfectivos) {
    TSesion s;
    s.grupo = 1;
    s.grupoReasig = 2;
    s.prof = IdIndeterminado;
    s.profElegido = 1;
    s.aula = 0;
    s.aulaReasig = IdVacio;
    EXPECT_EQ(GrupEfectivo(s), 2);
    EXPECT_EQ(ProfEfectivo(s), 1);
    EXPECT_EQ(AulaEfectiva(s), 0);
    m().Grupos[2].id = IdVacio;  // a free record is never used
    EXPECT_EQ(GrupEfectivo(s), 1);
    s.grupo = 5000;
    EXPECT_EQ(GrupEfectivo(s), IdVacio);
}

// Band 0 half-slot 2 overlaps band 1 half-slot 3; the table is not symmetric
// (band 1 half-slot 3 contains band 0 half-slot 2).
class Solapes : public Anillos {
protected:
    void SetUp() override {
        Anillos::SetUp();
        m().usarBandas = 1;
        m().SolapeBandas.fill(0);
        m().SolapeBandas[0 * 3200 + 1 * 1600 + 2 * 40 + 3] = 1;
        CrearLinea(0, 0, IdVacio, IdVacio);
        CrearLinea(1, 1, IdVacio, IdVacio);
        x = CrearSesion(0, 2);
        y = CrearSesion(1, 2);
        m().Sesiones[y].banda = 1;
        m().Sesiones[x].hora = 2;
        m().Sesiones[y].hora = 3;
    }
    int x = 0, y = 0;
};

TEST_F(Solapes, EnAmbosOrdenes) {
    EXPECT_EQ(SolapanSesiones(x, y), 1);
    EXPECT_EQ(SolapanSesiones(y, x), 0);
    EXPECT_EQ(SolapaSesionHora(x, y, 2), 1);
    EXPECT_EQ(SolapaSesionHora(x, y, 2 + 12), 1);  // the day is not compared
    EXPECT_EQ(SolapaSesionHora(y, x, 3), 0);
    EXPECT_EQ(SolapanHoras(0, 2, 1, 3), 1);
    EXPECT_EQ(SolapanHoras(1, 3, 0, 2), 0);
    m().Sesiones[y].hora = 3 + 12;  // another day
    EXPECT_EQ(SolapanSesiones(x, y), 0);
}

TEST_F(Solapes, MismaBandaOSinBandasComparaLaHora) {
    m().Sesiones[y].banda = 0;
    EXPECT_EQ(SolapanSesiones(x, y), 0);
    m().Sesiones[y].hora = 2;
    EXPECT_EQ(SolapanSesiones(x, y), 1);
    m().Sesiones[y].hora = 2 + 24;
    EXPECT_EQ(SolapaSesionHora(x, y, 2), 1);  // same time of day, another day
    EXPECT_EQ(SolapanHoras(0, 5, 0, 5), 1);
    m().usarBandas = 0;
    EXPECT_EQ(SolapanHoras(0, 2, 1, 3), 0);
    EXPECT_EQ(SolapanHoras(0, 2, 1, 2), 1);
}

TEST_F(Solapes, FueraDeRangoNoSolapa) {
    m().Sesiones[y].hora = SinColocar;
    EXPECT_EQ(SolapanSesiones(x, y), 0);
    EXPECT_EQ(SolapaSesionHora(x, y, 2), 0);
    EXPECT_EQ(SolapanSesiones(x, 50000), 0);
    EXPECT_EQ(SolapanHoras(0, 40, 1, 3), 0);
    EXPECT_EQ(SolapanHoras(0, -1, 1, 3), 0);
    EXPECT_EQ(SolapanHoras(2, 2, 1, 3), 0);
}

// Line 0 has an undetermined teacher; the plan line 1 matches its subject
// name, level and course.
class Plan : public Anillos {
protected:
    void SetUp() override {
        Anillos::SetUp();
        TRecurso& g = m().Grupos[0];
        g.NIVEL.asignar("ESO");
        g.CURSO.asignar("1");
        TAsignatura& l = CrearLinea(0, 0, IdIndeterminado, IdVacio);
        l.PROF.asignar("*");
        l.IdNomAsig = 7;
        m().NumAsigProf = 2;
        m().AsigProfs[1].nomAsig = 7;
        m().AsigProfs[1].NIVEL.asignar("ESO");
        m().AsigProfs[1].CURSO.asignar("1");
        m().AsigProfs[1].profs = {2, 1, IdVacio, IdVacio, IdVacio, IdVacio, IdVacio, IdVacio, IdVacio, IdVacio};
    }
    int Sesion(int32_t elegido, int hora) {
        const int s = CrearSesion(0, 2);
        m().Sesiones[s].profElegido = elegido;
        m().Sesiones[s].hora = hora;
        m().Sesiones[s].lineaPlan = IdVacio;
        return s;
    }
};

TEST_F(Plan, RepararPlanSesion) {
    const int a = Sesion(1, 0), b = Sesion(1, 2), sinColocar = Sesion(1, SinColocar);
    RepararPlanSesion(a);
    EXPECT_EQ(m().Sesiones[a].lineaPlan, 1);
    EXPECT_EQ(m().AsigProfs[1].asignados[1], 1);
    EXPECT_EQ(m().AsigProfs[1].asignados[0], 0);
    m().Sesiones[a].lineaPlan = 0;  // an earlier session of the same teacher gives its line
    RepararPlanSesion(b);
    EXPECT_EQ(m().Sesiones[b].lineaPlan, 0);
    EXPECT_EQ(m().AsigProfs[1].asignados[1], 1);
    RepararPlanSesion(sinColocar);
    EXPECT_EQ(m().Sesiones[sinColocar].lineaPlan, IdVacio);
    RepararPlanSesion(-1);
    RepararPlanSesion(50000);
}

TEST_F(Plan, SinProfesorIndeterminadoNoCambia) {
    const int a = Sesion(1, 0);
    m().Sesiones[a].prof = 2;
    RepararPlanSesion(a);
    EXPECT_EQ(m().Sesiones[a].lineaPlan, IdVacio);
    m().Sesiones[a].prof = IdIndeterminado;
    m().Grupos[0].CURSO.asignar("2");  // no plan line for this course
    RepararPlanSesion(a);
    EXPECT_EQ(m().Sesiones[a].lineaPlan, IdVacio);
}

}  // namespace
}  // namespace medranto
