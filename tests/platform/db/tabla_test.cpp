/*
 * Exercises the Tabla cursor against a database file in a temporary folder. The fixture connects
 * and creates the Prof table; tests open a cursor, add rows through it, change its index, filter
 * or range, and compare the ABREV values in cursor order. Edits follow a fixed path: Editar,
 * Insertar or Anadir, then field assignments, then Grabar or Cancelar. Further tests attach events
 * and subscribers to that path, or put a second cursor or thread on the same connection to see
 * that changes arrive and positions hold.
 */
#include "platform/db/tabla.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <thread>

#include "comun/carpeta_temporal.h"

namespace medranto {
namespace {

class PruebaTabla : public ::testing::Test {
protected:
    // Declared before the connection because bd takes its path from it; destruction runs in
    // reverse, so bd goes before the folder.
    CarpetaTemporal carpeta;
    BaseDatos bd{carpeta.archivo("prueba.db")};

    void SetUp() override {
        bd.Conectar();
        bd.Ejecutar("CREATE TABLE Prof (N INTEGER, ABREV TEXT(10), NOMBRE TEXT(80), ID INTEGER)");
    }

    // Adds and posts one row, leaving the cursor on it. Without a nombre the column stays NULL,
    // which the filter tests tell apart from "". A failed ASSERT here leaves the helper but does
    // not stop the calling test.
    void Fila(Tabla& t, int n, const char* abrev, const char* nombre = nullptr) {
        ASSERT_TRUE(t.Anadir());
        t.Campo("N").Asignar(n);
        t.Campo("ABREV").AsignarTexto(abrev);
        if (nombre) t.Campo("NOMBRE").AsignarTexto(nombre);
        ASSERT_TRUE(t.Grabar());
    }

    // ABREV of every row in cursor order.
    static std::vector<std::string> Abrevs(Tabla& t) {
        std::vector<std::string> r;
        // The walk leaves the cursor at Eof, so a test that cares about position must move it
        // again afterwards.
        for (t.Primero(); !t.Eof(); t.Siguiente()) r.push_back(t.Campo("ABREV").ComoTexto());
        return r;
    }
    using V = std::vector<std::string>;
};

TEST_F(PruebaTabla, RecorreEnElOrdenDeSuIndice) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 30, "c");
    Fila(t, 10, "b");
    Fila(t, 20, "a");
    Fila(t, 20, "A");
    // The two rows with N 20 come out in the order they were posted, a before A.
    EXPECT_EQ(Abrevs(t), (V{"b", "a", "A", "c"}));
    t.FijarCamposIndice("ABREV");
    EXPECT_EQ(Abrevs(t), (V{"A", "a", "b", "c"}));
    t.FijarCamposIndice("N:D;ABREV");
    // D reverses N alone; within N 20, ABREV still ascends, giving A before a.
    EXPECT_EQ(Abrevs(t), (V{"c", "A", "a", "b"}));
    EXPECT_EQ(t.NumeroRegistros(), 4);

    // Eof/Bof at the ends, RecNo and MoveBy.
    t.Primero();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.NumRegistro(), 1);
    // From row 1 of 4 just three steps are possible: the result is the distance really moved, and
    // running short sets Eof.
    EXPECT_EQ(t.MoverPor(10), 3);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.NumRegistro(), 4);
    // At Eof the last row is still current, so one step back reaches row 3, "a", not row 4.
    t.Anterior();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.Campo("ABREV").ComoTexto(), "a");
}

// One field of every row shown, in the cursor's order (index, filter),
// with each row's bookmark, the cursor staying where it was; a row another
// statement wrote is seen.
TEST_F(PruebaTabla, LosValoresDeUnCampoSiguenElOrdenYElFiltro) {
    Tabla t(bd, "Prof", "N:D");
    t.Abrir();
    const std::pair<int, const char*> filas[] = {{10, "b"}, {30, "c"}, {20, "a"}};
    for (const auto& [n, abrev] : filas) Fila(t, n, abrev);
    // Written past the cursor's own edit path, with the table named in the last argument; IDs
    // become 11, 31 and 21.
    bd.Ejecutar("UPDATE Prof SET ID = N + 1", {}, "Prof");
    // Drops the row with N 30; descending order then leaves 20 and 10, whose IDs are 21 and 11.
    t.FijarFiltroTexto("N < 25");
    t.Filtrar(true);
    t.Ultimo();
    const int64_t actual = t.Marcador();
    // The lower-case name must find the column ID.
    const auto valores = t.ValoresCampo("id");
    ASSERT_EQ(valores.size(), 2u);
    EXPECT_EQ(valores[0].second.ComoEntero(), 21);
    EXPECT_EQ(valores[1].second.ComoEntero(), 11);
    // Bookmarks must agree with those asked for by position, so that a value can be traced to its
    // row.
    for (std::size_t i = 0; i < valores.size(); ++i) EXPECT_EQ(valores[i].first, t.MarcadorEn(static_cast<int>(i)));
    EXPECT_EQ(t.Marcador(), actual);
    EXPECT_EQ(t.Campo("ABREV").ComoTexto(), "b");
    EXPECT_THROW(t.ValoresCampo("NOHAY"), ErrorBaseDatos);
}

// Rows are read several at a time as a walk or a grid reaches them, within
// the room the cache is given: every row read is its own, in the cursor's
// order, and a row gone behind the cursor's back reads as empty.
TEST_F(PruebaTabla, LasFilasSeLeenPorBloquesSinMezclarse) {
    Tabla t(bd, "Prof", "N:D");
    t.Abrir();
    {
        BaseDatos::AmbitoMasivo masivo(bd);
        for (int n = 1; n <= 100; ++n) Fila(t, n, std::to_string(n).c_str());
    }
    // From room for a single row up to the full cache, the rows read must be the same.
    for (const std::size_t limite : {std::size_t{1}, std::size_t{5}, Tabla::MaxFilasCache}) {
        SCOPED_TRACE(limite);
        t.LimitarCache(limite);
        int esperado = 100;
        for (t.Primero(); !t.Eof(); t.Siguiente()) EXPECT_EQ(t.Campo("ABREV").ComoTexto(), std::to_string(esperado--));
        EXPECT_EQ(esperado, 0);
        // Positions start at 0 and N descends from 100, so position 17 holds 83. The jumps go back
        // and forth to reach rows outside the block last read; column 1 is ABREV.
        for (const int p : {99, 0, 50, 51, 17}) EXPECT_EQ(t.FilaEn(p)[1].ComoTextoUtf8(), std::to_string(100 - p));
    }
    t.LimitarCache(Tabla::MaxFilasCache);
    t.Cerrar();
    t.Abrir();
    bd.conexion().Ejecutar("DELETE FROM Prof WHERE N = 60");  // unseen by the cursor
    EXPECT_EQ(t.FilaEn(39)[1].ComoTextoUtf8(), "61");
    // Position 40 belonged to N 60. It stays in the order as an empty row, so position 41 still
    // gives 59 instead of shifting.
    EXPECT_TRUE(t.FilaEn(40)[1].nulo());
    EXPECT_EQ(t.FilaEn(41)[1].ComoTextoUtf8(), "59");
}

TEST_F(PruebaTabla, CambiarElIndiceConservaLaFilaActual) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 1, "z");
    Fila(t, 2, "m");
    Fila(t, 3, "a");
    t.Primero();
    t.Siguiente();
    // By N the rows read z, m, a and by ABREV a, m, z: row m is second in both, while its
    // neighbours change places.
    t.FijarCamposIndice("ABREV");
    EXPECT_EQ(t.Campo("ABREV").ComoTexto(), "m");
    EXPECT_EQ(t.NumRegistro(), 2);
    // An unknown field keeps the order in use.
    EXPECT_THROW(t.FijarCamposIndice("NOEXISTE"), ErrorBaseDatos);
    // The failed change must leave the former index both reported and in force.
    EXPECT_EQ(t.CamposIndice(), "ABREV");
    EXPECT_EQ(Abrevs(t), (V{"a", "m", "z"}));
}

// The index orders the rows as impar 1, 3, 5, then par 2, 4, then the row with N 7. Keys may give
// fewer values than the index has fields.
TEST_F(PruebaTabla, BuscarClaveCercanoYRangos) {
    Tabla t(bd, "Prof", "ABREV;N");
    t.Abrir();
    for (int i = 1; i <= 5; ++i) Fila(t, i, i % 2 ? "impar" : "par");
    Fila(t, 7, "\xF1u");  // "ñu"

    EXPECT_TRUE(t.BuscarClave({TextoAnsi("par"), Valor::Entero(4)}));
    EXPECT_EQ(t.Campo("N").ComoEntero(), 4);
    // A key with just the first field lands on the first row that matches it, N 1.
    EXPECT_TRUE(t.BuscarClave({TextoAnsi("impar")}));
    EXPECT_EQ(t.Campo("N").ComoEntero(), 1);
    EXPECT_TRUE(t.BuscarClave({TextoAnsi("\xF1u")}));
    EXPECT_EQ(t.Campo("N").ComoEntero(), 7);
    // A key given as text is read as the integer column reads it.
    EXPECT_TRUE(t.BuscarClave({TextoAnsi("par"), Valor::Texto("2")}));
    EXPECT_EQ(t.Campo("N").ComoEntero(), 2);
    // Not found: the row stays.
    EXPECT_FALSE(t.BuscarClave({TextoAnsi("par"), Valor::Entero(3)}));
    EXPECT_EQ(t.Campo("N").ComoEntero(), 2);

    // Goes to the first key not below the one sought. Here that is ñu; if ñ sorted as n, before p,
    // the search would run past the end and stop on par 4.
    t.BuscarCercano({TextoAnsi("paz")});
    EXPECT_EQ(t.Campo("N").ComoEntero(), 7);
    t.BuscarCercano({TextoAnsi("zzzzzzz")});  // beyond the last key: the last row
    EXPECT_EQ(t.Campo("N").ComoEntero(), 7);
    t.BuscarCercano({TextoAnsi("pa")});
    EXPECT_EQ(t.Campo("N").ComoEntero(), 2);

    // A partial key at both ends covers the rows that share it, here par 2 and par 4.
    t.FijarRango({TextoAnsi("par")}, {TextoAnsi("par")});
    EXPECT_EQ(t.NumeroRegistros(), 2);
    // Both ends are included, and the limits compare as whole keys: impar 3, impar 5 and par 2
    // qualify, though 5 is greater than 2.
    t.FijarRango({TextoAnsi("impar"), Valor::Entero(3)}, {TextoAnsi("par"), Valor::Entero(2)});
    EXPECT_EQ(Abrevs(t), (V{"impar", "impar", "par"}));
    t.CancelarRango();
    EXPECT_EQ(t.NumeroRegistros(), 6);
}

TEST_F(PruebaTabla, FiltrosConTextoVacioNuloYComillas) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 1, "a", "");
    Fila(t, 2, "b");  // NOMBRE null
    Fila(t, 3, "c", "Juan");
    Fila(t, 4, "d", "O'Neil");
    struct Caso {
        const char* filtro;
        V esperadas;
    };
    // An empty literal matches both "" and NULL, and <>'' excludes both. A quoted number is
    // compared as the integer column reads it, and NOT covers the whole comparison after it.
    const Caso casos[] = {
        {"NOMBRE=''", {"a", "b"}},
        {"NOMBRE<>''", {"c", "d"}},
        {"NOMBRE='O''Neil'", {"d"}},
        {"N='3' OR (N>=4 AND ABREV='d')", {"c", "d"}},
        {"NOT N<3", {"c", "d"}},
    };
    for (const Caso& c : casos) {
        t.FijarFiltroTexto(c.filtro);
        t.Filtrar(true);
        EXPECT_EQ(Abrevs(t), c.esperadas) << c.filtro;
        t.Filtrar(false);
        EXPECT_EQ(t.NumeroRegistros(), 4);
    }
    // Setting the text while the filter is off raises nothing; the unknown field is reported when
    // the filter is turned on.
    t.FijarFiltroTexto("NOEXISTE='1'");
    EXPECT_THROW(t.Filtrar(true), ErrorBaseDatos);
}

TEST_F(PruebaTabla, UnaFilaGrabadaQueYaNoPasaElFiltroSaleDelCursor) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 1, "a");
    Fila(t, 2, "a");
    Fila(t, 3, "b");
    // Rows 1 and 2 pass, row 3 does not.
    t.FijarFiltro(Filtro::Igual("ABREV", TextoAnsi("a")));
    t.Filtrar(true);
    t.Primero();
    t.Editar();
    t.Campo("ABREV").AsignarTexto("b");
    ASSERT_TRUE(t.Grabar());
    EXPECT_EQ(t.NumeroRegistros(), 1);
    // The edited row has left the cursor, so the row that followed it becomes current.
    EXPECT_EQ(t.Campo("N").ComoEntero(), 2);
    // A new row that passes the filter joins it in order.
    Fila(t, 0, "a");
    // N 0 sorts ahead of the remaining row 2, so the new row is number 1.
    EXPECT_EQ(t.NumRegistro(), 1);
    EXPECT_EQ(t.NumeroRegistros(), 2);
}

TEST_F(PruebaTabla, EditarInsertarCancelarYBorrarSeConfirmanAlMomento) {
    {
        // Lives in an inner block so that the cursor is gone before the connection closes.
        Tabla t(bd, "Prof", "N");
        t.Abrir();
        Fila(t, 2, "b");
        Fila(t, 1, "a");
        EXPECT_EQ(t.Campo("ABREV").ComoTexto(), "a");  // the posted row is current
        t.Editar();
        t.Campo("N").Asignar(5);
        t.Cancelar();
        // Cancelling restores the stored N, and with it the row's place.
        EXPECT_EQ(t.Campo("N").ComoEntero(), 1);
        t.Editar();
        t.Campo("N").Asignar(5);  // moves behind "b"
        ASSERT_TRUE(t.Grabar());
        EXPECT_EQ(t.NumRegistro(), 2);
        EXPECT_EQ(Abrevs(t), (V{"b", "a"}));
        ASSERT_TRUE(t.Insertar());
        t.Campo("ABREV").AsignarTexto("x");
        t.Cancelar();
        // The cancelled insertion never became a row.
        EXPECT_EQ(t.NumeroRegistros(), 2);
        // Leaving a modified row posts it.
        t.Primero();
        t.Editar();
        t.Campo("NOMBRE").AsignarTexto("Mar\xED" "a");
        // Moving away posts the pending change, and the state returns to Navegando.
        t.Siguiente();
        EXPECT_EQ(t.Estado(), EstadoTabla::Navegando);
        t.Primero();
        // Deletes "b", the first row by N, leaving "a" with N 5.
        ASSERT_TRUE(t.Borrar());
        EXPECT_EQ(t.NumeroRegistros(), 1);
        // Fields can be written only between starting an edit and ending it; the cursor is merely
        // navigating here.
        EXPECT_THROW(t.Campo("N").Asignar(1), ErrorBaseDatos);
    }
    // Closing the connection would roll back an open transaction: the rows
    // read back after reconnecting were committed by each post.
    bd.Desconectar();
    bd.Conectar();
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    EXPECT_EQ(Abrevs(t), (V{"a"}));
    // 61 is the code of "a": the text is stored without padding, although the column is declared
    // with length 10.
    EXPECT_EQ(bd.Consultar("SELECT hex(ABREV) FROM Prof").ComoTextoUtf8(), "61");
    t.Primero();
    t.Editar();
    t.Campo("NOMBRE").AsignarTexto("Mar\xED" "a");
    t.Grabar();
    // The file holds UTF-8, C3 AD, while the cursor field gives back the 8-bit \xED.
    EXPECT_EQ(bd.Consultar("SELECT NOMBRE FROM Prof").datos, "Mar\xC3\xAD" "a");
    EXPECT_EQ(t.Campo("NOMBRE").ComoTexto(), "Mar\xED" "a");
}

// Abortar inside an event makes the operation return false without an exception reaching the
// caller; another error does reach it. Either way the cursor must keep a definite state, with no
// half-made row left.
TEST_F(PruebaTabla, LosEventosDeRegistroRechazanEnSilencio) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 1, "a");

    // The refusal comes while the new row is being prepared, so that row must be dropped.
    t.AlNuevoRegistro = [](Tabla&) { Abortar(); };
    EXPECT_FALSE(t.Insertar());
    EXPECT_EQ(t.Estado(), EstadoTabla::Navegando);
    // Moving to the first row cancels the unchanged new row.
    t.AlNuevoRegistro = [](Tabla& x) { x.Primero(); };
    EXPECT_FALSE(t.Anadir());
    EXPECT_EQ(t.NumeroRegistros(), 1);
    // Defaults given and posted inside the event.
    t.AlNuevoRegistro = [](Tabla& x) {
        x.Campo("N").Asignar(9);
        x.Campo("ABREV").AsignarTexto("9");
        x.Grabar();
    };
    // The event has already posted the row, and Anadir still reports success with that row
    // current.
    EXPECT_TRUE(t.Anadir());
    EXPECT_EQ(t.NumeroRegistros(), 2);
    EXPECT_EQ(t.Campo("ABREV").ComoTexto(), "9");
    // Any other failure of the event leaves no half-made row behind.
    t.AlNuevoRegistro = [](Tabla& x) { x.Campo("NOEXISTE").Asignar(1); };
    EXPECT_THROW(t.Anadir(), ErrorBaseDatos);
    EXPECT_EQ(t.Estado(), EstadoTabla::Navegando);
    t.AlNuevoRegistro = nullptr;

    t.AntesDeGrabar = [](Tabla& x) {
        if (x.Campo("ABREV").ComoTexto() == "mal") Abortar();
    };
    t.Editar();
    t.Campo("ABREV").AsignarTexto("mal");
    EXPECT_FALSE(t.Grabar());
    // A refused post keeps the edit open, so the typed values can be corrected or cancelled.
    EXPECT_EQ(t.Estado(), EstadoTabla::Edicion);
    t.Cancelar();
    // Here the handler itself ends the edit: Grabar returns false and the stored "9" is back.
    t.AntesDeGrabar = [](Tabla& x) { x.Cancelar(); };
    t.Editar();
    t.Campo("ABREV").AsignarTexto("otra");
    EXPECT_FALSE(t.Grabar());
    EXPECT_EQ(t.Campo("ABREV").ComoTexto(), "9");
    t.AntesDeGrabar = nullptr;

    // Counts deletions carried out; the refused one must not reach DespuesDeBorrar.
    int despues = 0;
    t.AntesDeBorrar = [](Tabla&) { Abortar(); };
    t.DespuesDeBorrar = [&](Tabla&) { ++despues; };
    EXPECT_FALSE(t.Borrar());
    EXPECT_EQ(t.NumeroRegistros(), 2);
    t.AntesDeBorrar = nullptr;
    EXPECT_TRUE(t.Borrar());
    EXPECT_EQ(despues, 1);
}

TEST_F(PruebaTabla, UnAvisoQueGrabaNoRompeElRecorrido) {
    Tabla t(bd, "Prof", "N");
    Tabla otra(bd, "Prof", "N");
    t.Abrir();
    otra.Abrir();
    for (int i = 1; i <= 20; ++i) Fila(t, i, "x");
    // Each scroll posts the row on the same cursor and on a second cursor of
    // the same table; the iteration still visits every row once.
    int avisosCampo = 0;
    // Subscribed after the rows are added, so their postings are not counted. A campo of zero or
    // more reports a change to one field; a negative one concerns the row.
    t.Suscribir([&](Tabla& x, int campo) {
        if (campo >= 0) {
            ++avisosCampo;
            return;
        }
        // Keeps the handler from calling itself without end: its own Editar and Grabar raise
        // notices too, and those find the table in another state or the row already marked.
        if (x.Estado() != EstadoTabla::Navegando || x.Campo("NOMBRE").ComoTexto() == "visto") return;
        x.Editar();
        x.Campo("NOMBRE").AsignarTexto("visto");
        x.Grabar();
        // The second cursor has its own position, so it is brought to the same row by key before
        // editing.
        otra.BuscarClave({Valor::Entero(x.Campo("N").ComoEntero())});
        otra.Editar();
        otra.Campo("ID").Asignar(x.Campo("N").ComoEntero());
        otra.Grabar();
    });
    int visitas = 0;
    for (t.Primero(); !t.Eof(); t.Siguiente()) ++visitas;
    EXPECT_EQ(visitas, 20);
    // One per row: the first cursor assigns a single field, NOMBRE, on each.
    EXPECT_EQ(avisosCampo, 20);
    // The two cursors wrote different columns of the same row; finding both values shows that
    // neither post undid the other.
    EXPECT_EQ(bd.Consultar("SELECT count(*) FROM Prof WHERE NOMBRE='visto' AND ID=N").ComoEntero(), 20);
}

// Cancelling an edited row tells the watchers that its stored values are
// back, so that what copied the typed ones elsewhere can follow; a cancel
// that changed nothing, or of a new row, is a plain refresh.
TEST_F(PruebaTabla, CancelarUnaFilaEditadaAvisaQueVuelveASuValor) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 1, "a");
    std::vector<std::pair<int, std::string>> avisos;
    t.Suscribir([&](Tabla& x, int campo) { avisos.emplace_back(campo, x.Campo("ABREV").ComoTexto()); });
    struct Caso {
        const char* nombre;
        std::function<void()> editar;
        // The field argument the notice must carry: the reverted-row mark for a changed row, -1
        // for a plain refresh.
        int aviso;
    };
    const Caso casos[] = {
        {"editada", [&] { t.Editar(); t.Campo("ABREV").AsignarTexto("b"); }, Tabla::AvisoFilaRevertida},
        {"sin cambios", [&] { t.Editar(); }, -1},
        {"nueva", [&] { t.Insertar(); t.Campo("ABREV").AsignarTexto("c"); }, -1},
    };
    for (const Caso& c : casos) {
        c.editar();
        // Discards the notices raised by the edit itself, so that what remains comes from
        // Cancelar.
        avisos.clear();
        t.Cancelar();
        ASSERT_EQ(avisos.size(), 1u) << c.nombre;
        // The handler reads "a" in all three cases, so the notice arrives after the stored row is
        // current again, even when a new one was dropped.
        EXPECT_EQ(avisos[0], std::make_pair(c.aviso, std::string("a"))) << c.nombre;
        // Watchers can ask this of the notice they got: it is true for the reverted row and false
        // for -1.
        EXPECT_EQ(t.ValoresCambiados(avisos[0].first), c.aviso == Tabla::AvisoFilaRevertida) << c.nombre;
    }
}

TEST_F(PruebaTabla, ControlesDesactivadosAnidadosSilencianLosAvisos) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 1, "a");
    Fila(t, 2, "b");
    int avisos = 0;
    int id = t.Suscribir([&](Tabla&, int) { ++avisos; });
    t.DesactivarControles();
    // The calls nest, so two activations are needed to undo them.
    t.DesactivarControles();
    t.Primero();
    t.Siguiente();
    t.ActivarControles();
    t.Primero();
    // One level is still in force after the first activation, so the moves made so far remain
    // silent.
    EXPECT_EQ(avisos, 0);
    t.ActivarControles();
    // The last activation sends a single notice for the moves held back, not one for each.
    EXPECT_EQ(avisos, 1);
    t.Siguiente();
    EXPECT_EQ(avisos, 2);
    t.Desuscribir(id);
    t.Primero();
    EXPECT_EQ(avisos, 2);
}

TEST_F(PruebaTabla, OtroCursorVeLosCambiosYLosMarcadoresCaducan) {
    Tabla a(bd, "Prof", "N");
    Tabla b(bd, "Prof", "ABREV");
    a.Abrir();
    b.Abrir();
    Fila(a, 1, "a");
    Fila(a, 2, "b");
    // Cursor b was opened on an empty table; rows posted through a appear in it without reopening.
    EXPECT_EQ(b.NumeroRegistros(), 2);
    b.BuscarClave({TextoAnsi("b")});
    int64_t marca = b.Marcador();
    EXPECT_TRUE(b.MarcadorValido(marca));
    a.Ultimo();
    // Deletes the row on which b stands and whose bookmark was kept.
    a.Borrar();
    EXPECT_FALSE(b.MarcadorValido(marca));
    EXPECT_FALSE(b.IrAMarcador(marca));
    // With its row gone, b settles on the one that remains.
    EXPECT_EQ(b.Campo("ABREV").ComoTexto(), "a");
    bd.VaciarTabla("Prof");
    EXPECT_TRUE(b.Vacia());
    // On an empty cursor a field still reads, as null, instead of throwing.
    EXPECT_TRUE(b.Campo("ABREV").EsNulo());
}

TEST_F(PruebaTabla, LocalizarPorCamposCualesquiera) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 1, "a", "Ana");
    Fila(t, 2, "b", "Bego\xF1" "a");
    // The first option ignores case and the second accepts a leading part, so BEGO finds the name
    // that begins with Bego.
    EXPECT_TRUE(t.Localizar({"NOMBRE"}, {TextoAnsi("BEGO")}, {true, true}));
    EXPECT_EQ(t.Campo("N").ComoEntero(), 2);
    // Without options neither the different case nor the missing ending is forgiven.
    EXPECT_FALSE(t.Localizar({"NOMBRE"}, {TextoAnsi("BEGO")}));
    // Both fields must match in the same row; the text "1" is read as the integer column reads it.
    EXPECT_TRUE(t.Localizar({"N", "ABREV"}, {Valor::Texto("1"), TextoAnsi("a")}));
    EXPECT_EQ(t.NumRegistro(), 1);
}

// A leading part is sought in the decimal text of a number (the navigators'
// search dialogs over numeric columns); a whole value still as a number.
TEST_F(PruebaTabla, LocalizarParteDeUnNumero) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 5, "e");
    Fila(t, 12, "c");
    // 5 does not begin with 1 but 12 does, so the second row is found.
    EXPECT_TRUE(t.Localizar({"N"}, {Valor::Texto("1")}, {false, true}));
    EXPECT_EQ(t.Campo("ABREV").ComoTexto(), "c");
    EXPECT_FALSE(t.Localizar({"N"}, {Valor::Texto("1")}));
    // 12 contains a 2 but does not begin with it.
    EXPECT_FALSE(t.Localizar({"N"}, {Valor::Texto("2")}, {false, true}));
    EXPECT_TRUE(t.Localizar({"N"}, {Valor::Entero(5)}, {false, true}));
    EXPECT_EQ(t.Campo("ABREV").ComoTexto(), "e");
}

TEST_F(PruebaTabla, TablaCreadaConLosCamposDeOtra) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    Fila(t, 1, "a");
    bd.CrearTabla("ClipBoard", t.Columnas());
    Tabla c(bd, "ClipBoard");
    c.Abrir();
    // Stops here if the counts differ, since the loop indexes the columns of both tables.
    ASSERT_EQ(c.NumCampos(), t.NumCampos());
    for (int i = 0; i < c.NumCampos(); ++i) {
        EXPECT_EQ(c.Columna(i).nombre, t.Columna(i).nombre);
        EXPECT_EQ(c.Columna(i).tipo, t.Columna(i).tipo);
    }
    // The column definitions are copied, not the rows.
    EXPECT_TRUE(c.Vacia());
}

TEST_F(PruebaTabla, PasadaMasivaDeDiezMilFilas) {
    Tabla t(bd, "Prof", "N");
    t.Abrir();
    auto inicio = std::chrono::steady_clock::now();
    {
        BaseDatos::AmbitoMasivo masivo(bd);
        // A scope inside another must not end the outer one's work when it closes; the inner is
        // destroyed first.
        BaseDatos::AmbitoMasivo anidado(bd);
        // Counting down makes every new row sort ahead of those already there, so none is simply
        // appended.
        for (int i = 10000; i >= 1; --i) {
            t.Anadir();
            t.Campo("N").Asignar(i);
            t.Campo("ABREV").AsignarTexto(std::to_string(i));
            t.Grabar();
        }
    }
    {
        BaseDatos::AmbitoMasivo masivo(bd);
        int n = 0;
        for (t.Primero(); !t.Eof(); t.Siguiente()) {
            // Rows went in backwards yet come out as 1, 2, 3 and so on; editing ID does not move
            // them, as it is not part of the index.
            ASSERT_EQ(t.Campo("N").ComoEntero(), ++n);
            t.Editar();
            t.Campo("ID").Asignar(n);
            t.Grabar();
        }
        EXPECT_EQ(n, 10000);
    }
    // Covers both passes, the insertion and the edited walk.
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
#ifndef MEDRANTO_INSTRUMENTADO
    EXPECT_LT(s, 5.0);  // well under a second in an optimised build; generous for a loaded machine
#else
    (void)s;  // instrumented builds are too slow to time
#endif
    bd.Desconectar();
    bd.Conectar();
    // Read after reconnecting, so the rows must have reached the file when the scopes ended.
    EXPECT_EQ(bd.Consultar("SELECT count(*) FROM Prof WHERE ID=N").ComoEntero(), 10000);
}

TEST_F(PruebaTabla, LaConexionLlevaLosAjustesDeSesion) {
    struct Caso {
        const char* pragma;
        const char* valor;
    };
    const Caso casos[] = {{"PRAGMA cache_size", "10000"},      {"PRAGMA locking_mode", "exclusive"},
                          {"PRAGMA synchronous", "0"},          {"PRAGMA journal_mode", "delete"},
                          {"PRAGMA foreign_keys", "1"}};
    // Asks the open connection itself, so the test sees the settings in force after Conectar, as
    // text.
    for (const Caso& c : casos) EXPECT_EQ(bd.Consultar(c.pragma).ComoTextoUtf8(), c.valor) << c.pragma;
}

// Two threads post rows through one connection at once. Each uses its own Tabla on a different
// table, so the connection is what they share.
TEST_F(PruebaTabla, UnHiloAnadeIncidenciasMientrasLaInterfazUsaLaConexion) {
    bd.Ejecutar("CREATE TABLE Inciden (NASIG INTEGER, TEXTO TEXT)");
    Tabla errores(bd, "Prof", "N");
    errores.Abrir();
    // Atomic because the worker writes it while the main thread is running.
    std::atomic<bool> fallo{false};
    std::thread trabajador([&] {
        // An exception leaving a thread's function would end the whole program, so it is caught
        // and passed on as a flag.
        try {
            Tabla inciden(bd, "Inciden", "NASIG");
            inciden.Abrir();
            for (int i = 0; i < 500; ++i) {
                inciden.Anadir();
                inciden.Campo("NASIG").Asignar(i);
                inciden.Campo("TEXTO").AsignarTexto("Sesi\xF3n sin colocar");
                inciden.Grabar();
            }
        } catch (const std::exception&) {
            fallo = true;
        }
    });
    for (int i = 0; i < 200; ++i) Fila(errores, i, "x");
    for (errores.Primero(); !errores.Eof(); errores.Siguiente()) (void)errores.Campo("ABREV").ComoTexto();
    // Waits for the worker before the flag and its rows are checked; bd and fallo, captured by
    // reference, must outlive it.
    trabajador.join();
    EXPECT_FALSE(fallo);
    Tabla inciden(bd, "Inciden", "NASIG");
    inciden.Abrir();
    // The worker ignores the results of Anadir and Grabar, so this count is what reveals a lost
    // row.
    EXPECT_EQ(inciden.NumeroRegistros(), 500);
    inciden.Ultimo();
    // Numbers run from 0 to 499, so the last by NASIG is 499.
    EXPECT_EQ(inciden.Campo("NASIG").ComoEntero(), 499);
    EXPECT_EQ(errores.NumeroRegistros(), 200);
}

}  // namespace
}  // namespace medranto
