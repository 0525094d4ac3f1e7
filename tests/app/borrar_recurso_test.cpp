// A teacher, group or room deleted from a solved timetable: the sessions
// lose it and keep their places, and so does the session table built again
// from the lines that lost it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/eventos_modulo.h"
#include "comun/coherencia_horario.h"
#include "comun/preparacion_prueba.h"
#include "comun/puertos_prueba.h"
#include "generation/medidas_solucion.h"
#include "generation/puerto_regeneracion.h"
#include "generation/regenerar.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

// Connection 5 joins MAT of G1 with P1 in A1 and LEN of G2 with P2 in A2
// (two one-hour sessions); FIS of G3 with P1 in A1 is a two-hour block;
// LEN of G3 with P2 in A2 and MAT of G2 with P2 and no room name none of
// P1, G1 and A1. Every ring placed.
class PruebaBorrarRecurso : public PruebaPreparacion {
protected:
    RegeneracionEnMemoria puerto;
    int conexion1 = 0, conexion2 = 0, bloque = 0, ajena = 0, propia = 0;

    void SetUp() override {
        PruebaPreparacion::SetUp();
        puerto = RegeneracionEnMemoria{};
        Puerto<PuertoRegeneracion>::Instalar(&puerto);
        for (const char* n : {"MAT", "LEN", "FIS"}) NomAsig(n);
        for (const char* g : {"G1", "G2", "G3"}) Grupo(g);
        Prof("P1");
        Prof("P2");
        for (const char* a : {"A1", "A2"}) m().Aulas[Aula(a)].CUAD.fill('.');
        FilasRecursos();
        conexion1 = LineaHoras("11", "2", {.asig = "MAT", .grup = "G1", .prof = "P1", .ncon = 5, .sesicon = "11", .aula = "A1"});
        conexion2 = LineaHoras("11", "2", {.asig = "LEN", .grup = "G2", .prof = "P2", .ncon = 5, .sesicon = "11", .aula = "A2"});
        bloque = LineaHoras("2", "2", {.asig = "FIS", .grup = "G3", .prof = "P1", .aula = "A1"});
        ajena = LineaHoras("1", "1", {.asig = "LEN", .grup = "G3", .prof = "P2", .aula = "A2"});
        propia = LineaHoras("1", "1", {.asig = "MAT", .grup = "G2", .prof = "P2"});
        ASSERT_EQ(Preparar(), 1);
        m().PreguntarComprobaciones = 1;
        Colocar(conexion1, {0, 12});
        PonerAnillo(SesionesDe(bloque)[0], 4);  // both parts of the block
        const std::vector<int> partes = Horas(bloque);
        ASSERT_EQ(partes.size(), 2u);
        ASSERT_EQ(std::count(partes.begin(), partes.end(), SinColocar), 0);
        Colocar(ajena, {14});
        Colocar(propia, {2});
        ASSERT_EQ(Horas(conexion2), (std::vector<int>{0, 12}));
        ASSERT_EQ(FaltasDeOcupacion(), std::vector<std::string>{});
        mensajes.mostrados.clear();
    }
    void TearDown() override {
        Puerto<PuertoRegeneracion>::Instalar(nullptr);
        PruebaPreparacion::TearDown();
    }

    void Colocar(int linea, const std::vector<int>& horas) {
        const std::vector<int> s = SesionesDe(linea);
        ASSERT_EQ(s.size(), horas.size());
        for (std::size_t k = 0; k < horas.size(); ++k) {
            PonerAnillo(s[k], horas[k]);
            ASSERT_EQ(M().Sesiones[s[k]].hora, horas[k]);
        }
    }
    std::vector<std::vector<int>> TodasLasHoras() const {
        return {Horas(conexion1), Horas(conexion2), Horas(bloque), Horas(ajena), Horas(propia)};
    }
    std::vector<int32_t> Celdas(TipoRecurso tipo, int id) const {
        const TRejilla& r = M().recursos(tipo)[id].rejilla;
        return std::vector<int32_t>(r.celdas, r.celdas + r.capas * NumMediasHoras);
    }

    // What the deletion of a used row does to the model: the record freed,
    // the lines and the sessions without it.
    void Borrar(TipoRecurso tipo, int id) {
        LiberarRecurso(tipo, id);
        for (int i = 0; i < m().NumAsig; ++i) {
            TAsignatura& a = m().Asignaturas[i];
            if (tipo == TipoRecurso::Prof && a.IdProf == id) a.PROF.limpiar(), a.IdProf = IdVacio;
            if (tipo == TipoRecurso::Grup && a.IdGrupo == id) a.GRUP.limpiar(), a.IdGrupo = IdVacio;
            if (tipo == TipoRecurso::Aula && a.IdAula == id) a.AULA[0].limpiar(), a.IdAula = IdVacio;
        }
        QuitarRecursoDeSesiones(tipo, id);
    }
    void ComprobarSinRecurso(TipoRecurso tipo, int id) {
        EXPECT_EQ(FaltasDeOcupacion(), std::vector<std::string>{});
        for (int s = 0; s <= M().UltimaSesion; ++s) EXPECT_NE(RecursoEfectivo(M().Sesiones[s], tipo), id) << s;
        for (int32_t celda : Celdas(tipo, id)) ASSERT_EQ(celda, CeldaLibre);
    }
};

TEST_F(PruebaBorrarRecurso, LasSesionesConservanSusPlazasAlBorrarYAlReconstruir) {
    struct Caso {
        const char* nombre;
        TipoRecurso tipo;
    };
    // P1, G1 and A1 are each the first of their kind.
    const Caso casos[] = {{"profesor", TipoRecurso::Prof}, {"grupo", TipoRecurso::Grup}, {"aula", TipoRecurso::Aula}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        const auto horas = TodasLasHoras();
        const TipoRecurso otro = c.tipo == TipoRecurso::Grup ? TipoRecurso::Prof : TipoRecurso::Grup;
        const auto celdasOtro = Celdas(otro, 1);
        const auto celdasMismoTipo = Celdas(c.tipo, 1);
        Borrar(c.tipo, 0);
        EXPECT_EQ(TodasLasHoras(), horas);
        ComprobarSinRecurso(c.tipo, 0);
        EXPECT_EQ(Celdas(otro, 1), celdasOtro);
        EXPECT_EQ(Celdas(c.tipo, 1), celdasMismoTipo);

        ClavesPendientes = 1;
        ASSERT_EQ(Regenerar(), 1);
        EXPECT_EQ(TodasLasHoras(), horas);
        ComprobarSinRecurso(c.tipo, 0);
        EXPECT_EQ(Celdas(c.tipo, 1), celdasMismoTipo);
        EXPECT_TRUE(mensajes.mostrados.empty());
        EXPECT_TRUE(puerto.listas.empty());
    }
}

// A session of P2's line handed to P1 by hand goes back to P2 when P1 is
// deleted. Where P2 is free it takes P2's cells at once; where P2 teaches
// another ring then, the rebuild takes one of the two out and names it.
TEST_F(PruebaBorrarRecurso, LaSesionReasignadaVuelveASuProfesor) {
    struct Caso {
        const char* nombre;
        int hora;
        bool choca;
    };
    const Caso casos[] = {{"libre", 16, false}, {"ocupado", 2, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        const int s = SesionesDe(ajena)[0];
        QuitarAnillo(s);
        m().Sesiones[s].profReasig = 0;
        PonerAnillo(s, c.hora);
        ASSERT_EQ(m().Sesiones[s].hora, c.hora);
        ASSERT_EQ(FaltasDeOcupacion(), std::vector<std::string>{});
        Borrar(TipoRecurso::Prof, 0);
        EXPECT_EQ(m().Sesiones[s].profReasig, IdVacio);
        EXPECT_EQ(m().Sesiones[s].hora, c.hora);
        EXPECT_EQ(m().Profes[1].rejilla.celda(0, c.hora), c.choca ? SesionesDe(propia)[0] : s);
        if (!c.choca) {
            EXPECT_EQ(FaltasDeOcupacion(), std::vector<std::string>{});
        }

        ClavesPendientes = 1;
        ASSERT_EQ(Regenerar(), 1);
        EXPECT_EQ(FaltasDeOcupacion(), std::vector<std::string>{});
        std::vector<std::string> fuera;
        for (int linea : {ajena, propia})
            if (const int x = SesionesDe(linea)[0]; M().Sesiones[x].hora == SinColocar) {
                char texto[TamDescripcion];
                fuera.emplace_back(DescribirSesion(x, texto));
            }
        EXPECT_EQ(fuera.size(), c.choca ? 1u : 0u);
        EXPECT_EQ(mensajes.mostrados.size(), c.choca ? 1u : 0u);
        EXPECT_EQ(puerto.listas, c.choca ? std::vector<std::vector<std::string>>{fuera}
                                         : std::vector<std::vector<std::string>>{});
    }
}

}  // namespace
}  // namespace medranto
