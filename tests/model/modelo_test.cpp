/*
 * Checks the timetable model held in memory and the byte images of its records. The fixture tests
 * dirty entries of the model reached through m(), call one operation and look at what was reset
 * and what was kept. Capacity, counts and the empty value of a field are separate ideas here:
 * records exist up to a fixed capacity whatever the counters say, and an empty field may hold
 * IdVacio, -1, 255 or 0. The record tests work on loose sessions and cells, and compare both the
 * round trip and the offsets of single fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "comun/modelo_prueba.h"
#include "comun/puertos_prueba.h"
#include "model/binario.h"
#include "model/registros_binarios.h"

namespace medranto {
namespace {

using PruebaModeloVida = PruebaModelo;

// Whether `p` starts a large page (2 MiB).
bool EnPaginaGrande(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % (std::uintptr_t{2} << 20) == 0; }

TEST_F(PruebaModeloVida, RecienCreadoVacioYConAjustesPorDefecto) {
    EXPECT_EQ(m().NumNomAsig + m().NumProfes + m().NumGrupos + m().NumAulas + m().NumAsig, 0);
    EXPECT_EQ(m().NumAsigProf + m().NumAsigDepart + m().NumConciertos + m().NumTextosCelda, 0);
    // UltimaSesion is the index of the last session, not a count, so 0 stands both for an empty
    // model and for one whose only session is record 0.
    EXPECT_EQ(m().UltimaSesion, 0);
    EXPECT_EQ(m().nDias, 5);
    EXPECT_EQ(m().nHoras, 6);
    EXPECT_EQ(m().maxPrDia, 5);
    EXPECT_EQ(m().minPrDia, 2);
    EXPECT_EQ(m().usarMediasHoras + m().usarBandas + m().usarConexFlex, 0);
    EXPECT_EQ(m().PreguntarComprobaciones, 1);
    EXPECT_EQ(m().Comentarios.size(), 3002u);
}

// A model made anew starts on a large-page boundary (none of it in small
// pages) and, though its memory is not zeroed twice, holds free grids and
// empty records.
TEST(CrearModelo, AlineadoConLasRejillasLibresYLosRegistrosVacios) {
    // A model left by an earlier test goes first, so that CrearModelo has to build a new one.
    LiberarModelo();
    ASSERT_EQ(CrearModelo(), 1);
    EXPECT_TRUE(EnPaginaGrande(&M()));
    // Cells hold session indices and 0 is a real index, so a free cell is compared with CeldaLibre
    // and not with zero.
    const auto libre = [](int32_t c) { return c == CeldaLibre; };
    EXPECT_TRUE(std::all_of(M().celdasProfes.begin(), M().celdasProfes.end(), libre));
    EXPECT_TRUE(std::all_of(M().celdasAulas.begin(), M().celdasAulas.end(), libre));
    // The arrays have spare records past the capacity that the accessors enforce. Index 20004 is
    // one of them, and it must start out as empty as the others.
    EXPECT_EQ(M().Sesiones[MaxSesiones + 4], TSesion{});
    EXPECT_EQ(M().Asignaturas[MaxAsig + 4].CUAD[279], '.');
    // Each teacher's grid is a view into the shared celdasProfes block, one run of NumBandas *
    // NumMediasHoras cells per teacher. With 2 bands of 280 half-slots, teacher 999 starts at cell
    // 999 * 560 = 559440.
    EXPECT_EQ(M().Profes[999].rejilla.celdas, M().celdasProfes.data() + 999 * NumBandas * NumMediasHoras);
}

// The model has no records in use here, yet the last slot of each kind is handed out: these
// accessors check the capacity and not the counters, so a caller that wants live records must
// check those itself.
TEST_F(PruebaModeloVida, AccesoresRechazanIndicesFueraDeCapacidad) {
    EXPECT_NE(ObtenerSesion(19999), nullptr);
    EXPECT_EQ(ObtenerSesion(20000), nullptr);
    EXPECT_EQ(ObtenerSesion(-1), nullptr);
    EXPECT_NE(ObtenerAsig(9999), nullptr);
    EXPECT_EQ(ObtenerAsig(10000), nullptr);
    EXPECT_EQ(ObtenerTextoCelda(3000), nullptr);
    EXPECT_NE(ObtenerTextoCelda(2999), nullptr);
    EXPECT_EQ(ObtenerTrabajoAsig(0), nullptr);  // absent until key resolution builds it
    AsegurarTrabajoAsig();
    EXPECT_NE(ObtenerTrabajoAsig(9999), nullptr);
    EXPECT_EQ(ObtenerTrabajoAsig(10000), nullptr);
    LiberarTrabajoAsig();
    EXPECT_EQ(ObtenerTrabajoAsig(0), nullptr);
}

// The work table of key resolution lives in large pages of its own, and a
// copy of the model's header copies it into another such block.
TEST_F(PruebaModeloVida, LaTablaDeTrabajoSeCopiaEnSuPropiaMemoria) {
    AsegurarTrabajoAsig();
    auto* tabla = m().TrabajosAsig.get();
    EXPECT_TRUE(EnPaginaGrande(tabla));
    EXPECT_EQ((*tabla)[MaxAsig + 4].LineaPlan, IdVacio);  // value-initialised
    (*tabla)[7].Orden = 3;
    AsegurarTrabajoAsig();  // there is one already
    EXPECT_EQ(m().TrabajosAsig.get(), tabla);
    // Copying into the base type takes only the header part of the model. The table is copied in
    // depth, so a later change to either one does not reach the other.
    TCabeceraModelo copia = m();
    ASSERT_TRUE(copia.TrabajosAsig);
    EXPECT_NE(copia.TrabajosAsig.get(), tabla);
    EXPECT_TRUE(EnPaginaGrande(copia.TrabajosAsig.get()));
    EXPECT_EQ((*copia.TrabajosAsig)[7].Orden, 3);
    (*tabla)[7].Orden = 5;
    // The cast selects the header's assignment. The value 5 goes back to 3 while the address
    // stays, so pointers to the table taken earlier remain usable after an assignment like this
    // one.
    static_cast<TCabeceraModelo&>(m()) = copia;  // assigned back into the block there is
    EXPECT_EQ(m().TrabajosAsig.get(), tabla);
    EXPECT_EQ((*tabla)[7].Orden, 3);
    LiberarTrabajoAsig();
    // Assigning from a header without a table drops the table of the target too, instead of
    // leaving its old contents.
    copia = m();
    EXPECT_FALSE(copia.TrabajosAsig);
}

TEST_F(PruebaModeloVida, CeldaConexSoloDentroDeLaMatriz) {
    TConexion& c = m().Conexiones[7];
    c.NFil = 2;
    c.NCol = 30;
    // Two rows, the block row and one extra cell: (2 + 1) * 30 + 1 = 91 cells.
    c.Matriz.assign((c.NFil + 1) * c.NCol + 1, TCeldaConex{});
    EXPECT_NE(ObtenerCeldaConex(7, 2, 29), nullptr);  // the block row is accepted
    // Row 3, column 0 would be offset 90, which does exist in the vector. It is refused because
    // the limits come from NFil and NCol, not from the size of the storage.
    EXPECT_EQ(ObtenerCeldaConex(7, 3, 0), nullptr);
    // Without a column check this would give offset 30, which is the cell of row 1, column 0.
    EXPECT_EQ(ObtenerCeldaConex(7, 0, 30), nullptr);
    EXPECT_EQ(ObtenerCeldaConex(7, -1, 0), nullptr);
    EXPECT_EQ(ObtenerCeldaConex(0, 0, 0), nullptr);
    EXPECT_EQ(ObtenerCeldaConex(1000, 0, 0), nullptr);
    EXPECT_EQ(ObtenerCeldaConex(8, 0, 0), nullptr);  // no matrix
    // Cells are stored row by row, so row 1, column 3 is offset 33.
    EXPECT_EQ(ObtenerCeldaConex(7, 1, 3), &c.Matriz[1 * 30 + 3]);
}

// Number 23 takes the colour of 0 again, although the palette has an entry 23 with a value of its
// own. ColorConex and a direct read of PaletaConex therefore differ from there on.
TEST_F(PruebaModeloVida, ColoresDeConexion) {
    EXPECT_EQ(ColorConex(23), ColorConex(0));
    EXPECT_EQ(ColorConex(22), 0xFF80FF);
    EXPECT_EQ(ColorConex(0), 0xFF2020);
    EXPECT_EQ(m().Conexiones[22].ColorFondo, 0xFF80FF);
    EXPECT_EQ(m().Conexiones[5].EstiloFondo, 5);
    EXPECT_EQ(m().PaletaConex[23], 0xFFC0FF);
}

// One entry of each kind is dirtied, many of them far beyond the counters, because clearing has to
// reach the whole capacity and not just the records in use. The day count and the band switch are
// settings and survive.
TEST_F(PruebaModeloVida, VaciarModeloDejaRecursosLibresYConservaAjustes) {
    m().nDias = 6;
    m().usarBandas = 1;
    m().Profes[3].id = 3;
    m().Profes[3].BANDAH = 1;
    // For a teacher the first index of celda is the band; for a room, as with celda(9, 279) below,
    // it is the layer.
    m().Profes[3].rejilla.celda(1, 279) = 42;
    m().Grupos[2].BANDAH = 1;
    m().Asignaturas[9].NCON = 4;
    m().Conexiones[4].Miembros = {9};
    m().NumProfes = 4;
    m().Aulas[999].rejilla.celda(9, 279) = 7;  // the solution goes too
    m().UltimaSesion = 7;
    m().Sesiones[7].asignatura = 9;
    m().TextosCelda[2].hora = 14;
    VaciarModelo();
    EXPECT_EQ(m().Aulas[999].rejilla.celda(9, 279), CeldaLibre);
    EXPECT_EQ(m().UltimaSesion, 0);
    EXPECT_EQ(m().Sesiones[7].asignatura, IdVacio);
    EXPECT_EQ(m().TextosCelda[2].hora, TTextoCelda{}.hora);
    EXPECT_EQ(m().Profes[3].id, IdVacio);
    // The empty BANDAH is not the same everywhere: -1 for teachers and rooms, 0 for groups, 255
    // for subject lines. One shared reset value would break some of them.
    EXPECT_EQ(m().Profes[3].BANDAH, -1);
    EXPECT_EQ(m().Grupos[2].BANDAH, 0);
    EXPECT_EQ(m().Aulas[999].BANDAH, -1);
    EXPECT_EQ(m().Profes[3].rejilla.celda(1, 279), CeldaLibre);
    // CUAD has one character per half-slot, and the explicit length of 280 avoids relying on a
    // terminator.
    EXPECT_EQ(std::string(m().Grupos[0].CUAD.data(), 280), std::string(280, '.'));
    EXPECT_EQ(std::string(m().Asignaturas[9999].CUAD.data(), 280), std::string(280, '.'));
    EXPECT_EQ(m().Asignaturas[9].NCON, IdVacio);
    EXPECT_EQ(m().Asignaturas[9].BANDAH, 255);
    EXPECT_TRUE(m().Conexiones[4].Miembros.empty());
    EXPECT_EQ(m().NumProfes, 0);
    EXPECT_EQ(m().nDias, 6);
    EXPECT_EQ(m().usarBandas, 1);
}

TEST_F(PruebaModeloVida, VaciarModeloAvisaDelRegistroDeshacerVaciado) {
    DeshacerContado deshacer;
    {
        // The port is installed only until the closing brace, so the first clearing is counted and
        // the one after the block is not.
        Puerto<PuertoDeshacer>::Instalacion instalado(deshacer);
        m().NumPasos = 3;
        m().RegistroDeshacer[0].paso = 0;
        VaciarModelo();
    }
    VaciarModelo();  // with the port put back, nobody is told
    EXPECT_EQ(deshacer.desactivado, 1);
    EXPECT_EQ(m().NumPasos, 0);
    EXPECT_EQ(m().RegistroDeshacer[0].paso, -1);
}

// The argument decides about the cell texts: 0 removes the placed sessions and keeps the texts, 1
// removes both.
TEST_F(PruebaModeloVida, BorrarSolucionYTextosDeCelda) {
    TTextoCelda& t = m().TextosCelda[5];
    t.hora = 14;
    t.textos[0].asignar("Guardia");
    m().UltimaSesion = 30;
    m().Sesiones[30].asignatura = 4;
    m().Grupos[1].rejilla.celda(0, 3) = 30;
    m().AsigProfs[2].asignados[4] = 3;
    // A copied session is remembered by its index, which would point at an emptied record after
    // the clearing, so it has to go back to -1.
    m().Edicion.SesionCopiada = 12;
    BorrarSolucion(0);
    EXPECT_EQ(t.hora, 14);
    EXPECT_TRUE(t.textos[0] == "Guardia");
    EXPECT_EQ(m().UltimaSesion, 0);
    EXPECT_EQ(m().Sesiones[30].asignatura, IdVacio);
    EXPECT_EQ(m().Grupos[1].rejilla.celda(0, 3), CeldaLibre);
    EXPECT_EQ(m().AsigProfs[2].asignados[4], 0);
    EXPECT_EQ(m().Edicion.SesionCopiada, -1);
    BorrarSolucion(1);
    EXPECT_EQ(t.hora, -1);
    EXPECT_TRUE(t.textos[0].vacio());
}

// The image of a cleared session: the twelve ids IdVacio, NCON, NCONFLEX
// and NIVELCON IdVacio, row and column 255, count 1, block IdVacio.
std::array<uint8_t, TamanoSesion> ImagenSesionVacia() {
    // Bytes not written below stay zero and are compared as well. The hour, at offset 60, is one
    // of them: a cleared session has hour 0, so the hour alone does not tell whether a session is
    // placed.
    std::array<uint8_t, TamanoSesion> b{};
    for (int off = 0; off <= 44; off += 4) EscribirLE<int32_t>(b.data() + off, IdVacio);
    EscribirLE<int16_t>(b.data() + 78, 1);
    EscribirLE<int16_t>(b.data() + 80, IdVacio);
    for (int off : {84, 86, 88}) EscribirLE<int16_t>(b.data() + off, IdVacio);
    b[91] = 255;
    b[92] = 255;
    return b;
}

TEST_F(PruebaModeloVida, SesionBorradaSeCodificaComoLaImagenVacia) {
    // Dirties the record first, so that the image proves the clearing and not just the initial
    // state.
    m().Sesiones[0].hora = 77;
    BorrarSolucion(1);
    std::array<uint8_t, TamanoSesion> b{};
    CodificarSesion(m().Sesiones[0], b);
    EXPECT_EQ(b, ImagenSesionVacia());
    EXPECT_EQ(m().Sesiones[0].parte, 0);
    EXPECT_EQ(m().Sesiones[0].numPartes, 1);
}

// Neighbouring ids get different values so that two swapped fields fail the comparison, and the
// negative ones (-30, -2, -123456) fail if a sign is lost when reading back.
TEST(RegistrosBinarios, SesionCompletaIdaYVuelta) {
    TSesion s;
    s.asignatura = 9876; s.nomAsig = 3999; s.grupo = 999; s.prof = IdIndeterminado;
    s.profElegido = 17; s.profElegidoGuardado = 18; s.aula = 600; s.aulaElegida = 601;
    s.aulaElegidaGuardada = 602; s.grupoReasig = 3; s.profReasig = 4; s.aulaReasig = 5;
    s.lineaPlan = 77; s.siguiente = 19999; s.flags = SesionFija | SesionMarcada | SesionRetenida;
    s.hora = 279; s.duracion = 6; s.nalum = -30; s.tipo = 'B'; s.desplazamiento = -2;
    s.parte = 2; s.numPartes = 3; s.bloque = 1234; s.edificio = 'C'; s.ncon = 999;
    s.nconflex = 998; s.nivelcon = 20; s.separada = 1; s.filaConex = 199; s.columnaConex = 254;
    s.marcaRegenerar = -123456; s.banda = 1;
    std::array<uint8_t, TamanoSesion> b{};
    CodificarSesion(s, b);
    EXPECT_EQ(DecodificarSesion(b), s);
    // A few fields at their stored offsets, little-endian.
    EXPECT_EQ(LeerLE<int32_t>(b.data() + 60), 279);
    // The three flags set above combine to 7.
    EXPECT_EQ(b[56], 7);
    EXPECT_EQ(b[64], 6);
    EXPECT_EQ(b[72], 'B');
    EXPECT_EQ(LeerLE<int16_t>(b.data() + 84), 999);
    EXPECT_EQ(b[100], 1);
    // 9876 is 0x2694, so the low byte 0x94 comes first and 0x26 second.
    EXPECT_EQ(b[0], 9876 & 0xFF);
    EXPECT_EQ(b[1], 9876 >> 8);
    // The gaps between fields must stay empty. The buffer starts at zero, so a value written too
    // wide shows up here.
    for (int pad : {57, 58, 59, 65, 66, 67, 73, 83, 93, 94, 95, 101, 102, 103}) EXPECT_EQ(b[pad], 0) << pad;
}

// Matrix positions are ints in memory and one byte in the record (255 none):
// a position the byte cannot hold is stored as none, never as another position.
TEST(RegistrosBinarios, PosicionesDeConexionEnUnByte) {
    // Plain truncation would turn 265 into 9 and 279 into 23, both believable positions. They are
    // stored as 255 instead, which makes 254 the highest position that survives a round trip.
    const struct {
        int32_t memoria, guardado, leido;
    } casos[] = {{0, 0, 0}, {254, 254, 254}, {-1, 255, -1}, {255, 255, -1}, {265, 255, -1}, {279, 255, -1}};
    for (const auto& c : casos) {
        TSesion s;
        s.filaConex = c.memoria;
        s.columnaConex = c.memoria;
        std::array<uint8_t, TamanoSesion> b{};
        CodificarSesion(s, b);
        EXPECT_EQ(b[91], c.guardado) << c.memoria;
        EXPECT_EQ(b[92], c.guardado) << c.memoria;
        EXPECT_EQ(b[93], 0) << c.memoria;  // the padding stays zero
        const TSesion leida = DecodificarSesion(b);
        EXPECT_EQ(leida.filaConex, c.leido) << c.memoria;
        EXPECT_EQ(leida.columnaConex, c.leido) << c.memoria;
    }
    EXPECT_EQ(TSesion{}.columnaConex, -1);
}

TEST(RegistrosBinarios, CeldaConexIdaYVueltaYDesplazamientos) {
    TCeldaConex c;
    c.Asignatura = 4321; c.Paso = 2; c.Parte = 1; c.NumPartes = 3; c.Desplazamiento = 4;
    c.NumConex = 12; c.GrupoCeldas = 7; c.HoraSesion = 33; c.Sesion = 15000;
    std::array<uint8_t, TamanoCeldaConex> b{};
    CodificarCeldaConex(c, b);
    EXPECT_EQ(DecodificarCeldaConex(b), c);
    EXPECT_EQ(b[4], 2);
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(LeerLE<int16_t>(b.data() + 12), 12);
    EXPECT_EQ(LeerLE<int32_t>(b.data() + 20), 15000);
    TCeldaConex vacia;
    // The same buffer is used again, so these checks also show that an empty cell overwrites what
    // the earlier one left.
    CodificarCeldaConex(vacia, b);
    EXPECT_EQ(LeerLE<int32_t>(b.data()), IdVacio);
    EXPECT_EQ(b[4], 255);
    EXPECT_EQ(LeerLE<int16_t>(b.data() + 6), -1);
    EXPECT_EQ(LeerLE<int32_t>(b.data() + 16), -1);
}

// Clearing stops at the counter, so code that raises NumAulas afterwards would find old cells in
// the rooms it takes in. Layer 9 is dirtied to show that a room in use is cleared down to its last
// layer.
TEST_F(PruebaModeloVida, LimpiarRejillasSoloRecursosEnUso) {
    m().NumAulas = 2;
    m().Aulas[0].id = 0;
    m().Aulas[1].id = 1;
    m().Aulas[1].rejilla.celda(9, 100) = 5;
    m().Aulas[5].rejilla.celda(0, 0) = 6;  // beyond the count: untouched
    LimpiarRejillas();
    EXPECT_EQ(m().Aulas[1].rejilla.celda(9, 100), CeldaLibre);
    EXPECT_EQ(m().Aulas[5].rejilla.celda(0, 0), 6);
}

}  // namespace
}  // namespace medranto
