// Comments of the open timetable as the comments tab stores them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solution/almacen/comentarios.h"
#include "app/estado_horario.h"
#include "comun/modelo_prueba.h"
#include "comun/rejillas_prueba.h"

namespace medranto {
namespace {

class Comentarios : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        for (auto& c : m().Comentarios) c = TComentario{};
        m().TextoComentar.limpiar();
        Horario() = EstadoHorario{};
        int i = 0;
        for (const char* a : {"P1", "P2", "Q1", "PROFESOR10"}) CrearRecurso(TipoRecurso::Prof, i++, a);
        CrearRecurso(TipoRecurso::Grup, 0, "P1");
    }
    std::vector<std::string> Comentados() {
        std::vector<std::string> r;
        for (int e = 0; e < m().NumProfes; ++e)
            if (!ComentarioDe(TipoRecurso::Prof, e).empty()) r.push_back(m().Profes[e].ABREV.str());
        return r;
    }
};

// The pattern chooses the teachers that get the comment; groups with the
// same abbreviation are never touched.
TEST_F(Comentarios, PatronElige) {
    const struct {
        const char* patron;
        std::vector<std::string> comentados;
    } casos[] = {
        {"*", {"P1", "P2", "Q1", "PROFESOR10"}}, {"P*", {"P1", "P2", "PROFESOR10"}}, {"*1", {"P1", "Q1", "PROFESOR10"}},
        {"PROFESOR10", {"PROFESOR10"}},          {"p1", {}},                          {"PROFESOR10X", {"PROFESOR10"}},
        {"", {}},
    };
    for (const auto& c : casos) {
        for (auto& x : m().Comentarios) x = TComentario{};
        AplicarComentario(TipoRecurso::Prof, "Tutor", c.patron);
        EXPECT_EQ(Comentados(), c.comentados) << c.patron;
        EXPECT_EQ(ComentarioDe(TipoRecurso::Grup, 0), "") << c.patron;
    }
}

// The general comment keeps what the model holds, 1199 bytes (the box
// takes 1189, but one read from a file may be longer and must survive a
// visit to the tab), an individual one 299; a change marks the timetable as
// changed, the same text again does not; an empty text removes the
// comments it is applied to.
TEST_F(Comentarios, LimitesMarcasYVaciado) {
    EXPECT_TRUE(GuardarComentarioGeneral(std::string(1195, 'g')));
    EXPECT_EQ(std::string(m().TextoComentar.str()), std::string(1195, 'g'));
    EXPECT_TRUE(Horario().DatosModificados);
    Horario().DatosModificados = false;
    EXPECT_FALSE(GuardarComentarioGeneral(std::string(1195, 'g')));
    EXPECT_FALSE(Horario().DatosModificados);
    EXPECT_TRUE(GuardarComentarioGeneral(std::string(1500, 'g')));
    EXPECT_EQ(std::string(m().TextoComentar.str()), std::string(1199, 'g'));
    Horario().DatosModificados = false;

    EXPECT_TRUE(AplicarComentario(TipoRecurso::Prof, std::string(300, 'i'), "P1"));
    EXPECT_EQ(ComentarioDe(TipoRecurso::Prof, 0), std::string(299, 'i'));
    EXPECT_TRUE(Horario().DatosModificados);
    Horario().DatosModificados = false;
    EXPECT_FALSE(AplicarComentario(TipoRecurso::Prof, std::string(299, 'i'), "P1"));
    EXPECT_FALSE(Horario().DatosModificados);
    EXPECT_TRUE(AplicarComentario(TipoRecurso::Prof, "", "P1"));
    EXPECT_EQ(ComentarioDe(TipoRecurso::Prof, 0), "");
    EXPECT_TRUE(Horario().DatosModificados);
}

// A teacher's comment kept twice: the first record stays, the second is freed.
TEST_F(Comentarios, DuplicadoLiberado) {
    m().Comentarios[0] = {'P', 1, {}};
    m().Comentarios[0].texto.asignar("primero");
    m().Comentarios[2] = {'P', 1, {}};
    m().Comentarios[2].texto.asignar("segundo");
    NormalizarComentarios();
    EXPECT_EQ(ComentarioDe(TipoRecurso::Prof, 1), "primero");
    EXPECT_EQ(m().Comentarios[2].entidad, IdVacio);
}

}  // namespace
}  // namespace medranto
