#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/edicion_prueba.h"
#include "editing/editar_sesion.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

class EditarSesionPrueba : public PruebaEdicion {
protected:
    static TSesion& S(int s) { return M().Sesiones[s]; }

    // Connection 5 of lines 0 and 1 whose one two-period session spans
    // matrix columns 0 and 1, laid out as the session table lays it out
    // (each column's rows one after another) and placed at `hora`.
    int ConexionDeDosColumnas(int hora) {
        LineaCompleta(0);
        LineaCompleta(1);
        TConexion& c = M().Conexiones[5];
        c.NFil = 2;
        c.NCol = 2;
        c.Matriz.assign(6, TCeldaConex{});
        const int primera = SiguienteSesion();
        for (int col = 0; col < 2; ++col)
            for (int fila = 0; fila < 2; ++fila) {
                const int s = Sesion(fila);
                TSesion& q = S(s);
                q.ncon = 5;
                q.filaConex = static_cast<uint8_t>(fila);
                q.columnaConex = static_cast<uint8_t>(col);
                q.parte = static_cast<int16_t>(col);
                q.numPartes = 2;
                q.bloque = 3;
                TCeldaConex* celda = ObtenerCeldaConex(5, fila, col);
                celda->Asignatura = fila;
                celda->Parte = static_cast<int16_t>(col);
                celda->NumPartes = 2;
            }
        Enlazar(primera, primera + 3);
        PonerAnillo(primera, hora);
        return primera;
    }
    static std::vector<int> AnilloDe(int s) {
        std::vector<int> v;
        RecorrerAnillo(s, [&](int x) {
            v.push_back(x);
            return true;
        });
        return v;
    }
};

// Splitting a connection session makes each matrix column a ring of its
// own (one session of each member line), the cells show one part, and
// every session stays where it was placed.
TEST_F(EditarSesionPrueba, DisgregarConexionPorColumnas) {
    const int p = ConexionDeDosColumnas(14);
    const std::vector<int> horas = {S(p).hora, S(p + 1).hora, S(p + 2).hora, S(p + 3).hora};
    ASSERT_EQ(horas, (std::vector<int>{14, 14, 16, 16}));
    EXPECT_TRUE(DisgregarEnEditor(p + 3));
    EXPECT_EQ(AnilloDe(p), (std::vector<int>{p, p + 1}));
    EXPECT_EQ(AnilloDe(p + 1), (std::vector<int>{p + 1, p}));
    EXPECT_EQ(AnilloDe(p + 2), (std::vector<int>{p + 2, p + 3}));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(S(p + k).hora, horas[static_cast<std::size_t>(k)]);
        EXPECT_EQ(S(p + k).parte, 0);
        EXPECT_EQ(S(p + k).numPartes, 1);
        EXPECT_EQ(S(p + k).separada, 1);
        EXPECT_EQ(ObtenerCeldaConex(5, k % 2, k / 2)->NumPartes, 1);
    }
    EXPECT_EQ(M().Profes[0].rejilla.celda(0, 16), p + 2);
    EXPECT_EQ(M().SolucionModificada, 1);
}

// A connection whose sessions do not stand column by column in the table
// is not relinked (a walk would not come back): a warning, nothing
// changes. A flexible connection alone is not split either.
TEST_F(EditarSesionPrueba, DisgregarConexionDesordenadaNoCambia) {
    const int p = ConexionDeDosColumnas(14);
    std::swap(S(p + 2).filaConex, S(p + 3).filaConex);
    const std::vector<TSesion> antes(M().Sesiones.begin() + p, M().Sesiones.begin() + p + 4);
    EXPECT_FALSE(DisgregarEnEditor(p));
    EXPECT_EQ(std::vector<TSesion>(M().Sesiones.begin() + p, M().Sesiones.begin() + p + 4), antes);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);

    for (int k = 0; k < 4; ++k) {
        S(p + k).ncon = IdVacio;
        S(p + k).nconflex = 9;
    }
    EXPECT_FALSE(DisgregarEnEditor(p));
    EXPECT_EQ(AnilloDe(p).size(), 4u);
}

// A block without connection: each part its own ring at its own slot.
TEST_F(EditarSesionPrueba, DisgregarBloqueSinConexion) {
    LineaCompleta(0);
    const int b = CrearAnillo(0, 3, 2);
    PonerAnillo(b, 2);
    EXPECT_TRUE(DisgregarEnEditor(b));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(AnilloDe(b + k), (std::vector<int>{b + k}));
        EXPECT_EQ(S(b + k).hora, 2 + 2 * k);
    }
}

// The free text of the cell: stored bounded with the band kept, removed
// when no resource is named, refused with its message for an unknown
// abbreviation or with every entry in use.
TEST_F(EditarSesionPrueba, TextoLibreDeLaCelda) {
    LineaCompleta(0);
    const std::string largo(30, 'x');
    int j = GuardarTextoLibre(-1, 7, {largo, "b", "", "", largo}, {"P0", "", "A0"});
    ASSERT_GE(j, 0);
    TTextoCelda& t = M().TextosCelda[j];
    EXPECT_EQ(t.hora, 7);
    EXPECT_EQ(std::string(t.textos[0].str()), std::string(25, 'x'));
    EXPECT_EQ(std::string(t.textos[4].str()), std::string(24, 'x'));
    EXPECT_EQ(t.prof, 0);
    EXPECT_EQ(t.grupo, IdVacio);
    EXPECT_EQ(t.aula, 0);

    t.textos[4].data()[25] = 1;
    EXPECT_EQ(GuardarTextoLibre(j, 7, {"c", "", "", "", "e"}, {"", "G0", ""}), j);
    EXPECT_STREQ(t.textos[0].str(), "c");
    EXPECT_EQ(t.textos[4].data()[25], 1);

    const struct {
        const char* nombre;
        std::array<std::string, 3> recursos;
        const char* mensaje;
    } desconocidos[] = {
        {"teacher", {"PX", "", ""}, "Profesor desconocido"},
        {"group", {"", "GX", ""}, "Grupo desconocido"},
        {"room", {"P0", "", "AX"}, "Aula desconocido"},
    };
    for (const auto& c : desconocidos) {
        SCOPED_TRACE(c.nombre);
        mensajes.mostrados.clear();
        EXPECT_EQ(GuardarTextoLibre(j, 9, {"z", "", "", "", ""}, c.recursos), -1);
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(mensajes.mostrados[0].texto, c.mensaje);
        EXPECT_EQ(t.hora, 7);
        EXPECT_STREQ(t.textos[0].str(), "c");
    }

    EXPECT_EQ(GuardarTextoLibre(j, 7, {"c", "", "", "", ""}, {"", "", ""}), j);
    EXPECT_EQ(t.hora, -1);
    EXPECT_TRUE(t.textos[0].vacio());

    for (TTextoCelda& x : M().TextosCelda) {
        x.hora = 1;
        x.textos[0].asignar("ocupado");
    }
    mensajes.mostrados.clear();
    EXPECT_EQ(GuardarTextoLibre(-1, 7, {"a", "", "", "", ""}, {"P0", "", ""}), -1);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto, "Se ha alcanzado el l\xEDmite de textos libres disponible (3000)");
}

// The teacher reassignment of an unplaced part reaches every part of its
// block and no connection partner; a placed session keeps its
// reassignments; empty boxes clear them without a question.
TEST_F(EditarSesionPrueba, ReasignacionDelEditor) {
    LineaCompleta(0);
    LineaCompleta(1);
    LineaCompleta(2);
    const int b = CrearAnillo(0, 2, 2);
    const int socio = Sesion(2);
    Enlazar(b, socio);
    S(b).bloque = S(b + 1).bloque = 4;
    S(socio).bloque = 5;
    ReasignarEnEditor(b + 1, "P1", "G0", "A0", "N   x");
    EXPECT_EQ(S(b).profReasig, 1);
    EXPECT_EQ(S(b + 1).profReasig, 1);
    EXPECT_EQ(S(socio).profReasig, IdVacio);
    EXPECT_EQ(S(b).grupoReasig, IdVacio);
    EXPECT_STREQ(FichaSesion().TextoTipo.str(), "N");
    EXPECT_TRUE(mensajes.mostrados.empty());

    ReasignarEnEditor(b + 1, "", "", "", "");
    EXPECT_EQ(S(b + 1).profReasig, IdVacio);
    EXPECT_EQ(M().SolucionModificada, 1);

    const int colocada = Colocada(1, 4);
    S(colocada).profReasig = 2;
    ReasignarEnEditor(colocada, "P0", "", "", "");
    EXPECT_EQ(S(colocada).profReasig, 2);
}

// The lines listed for a session: its connection's, else its own; a listed
// line stands for its first unplaced session.
TEST_F(EditarSesionPrueba, LineasYSesionDeLinea) {
    const int p = ConexionDeDosColumnas(14);
    LineaCompleta(2, "FIS");
    M().Asignaturas[0].NCON = M().Asignaturas[1].NCON = 5;
    int32_t conex = 0;
    EXPECT_EQ(LineasDeSesion(p, conex), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(conex, 5);
    const int sola = Colocada(2, 30);
    const int libre = Sesion(2);
    EXPECT_EQ(LineasDeSesion(sola, conex), (std::vector<int32_t>{2}));
    EXPECT_EQ(conex, IdVacio);
    M().Asignaturas[2].ASIG.asignar("FIS");
    M().Asignaturas[2].GRUP.asignar("G2");
    M().Asignaturas[2].PROF.asignar("P2");
    M().Asignaturas[2].SESI.asignar("1");
    EXPECT_EQ(SesionDeLinea(2), libre);
}

}  // namespace
}  // namespace medranto
