/*
 * Checks how the generation settings are filled, read back and turned into text. Numeric values go
 * through AplicarValores, which limits them before storing them. Each family's choice goes through
 * AplicarOpcion, which turns an option index into one or two fields, and OpcionActual recovers the
 * index from those fields. AplicarCondiciones does both steps and builds the summary text. The
 * tests share the global settings, run state and timetable reached through c(), e() and m(), so
 * each one sets the fields its result depends on before calling.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comun/generacion_prueba.h"
#include "model/traduccion.h"

namespace medranto {
namespace {

using Condiciones = PruebaGeneracion;

TEST_F(Condiciones, ValoresIniciales) {
    EXPECT_EQ(c().TipoGeneracion, GenRapidaSinCond);
    EXPECT_EQ(c().Potencia, 6);
    EXPECT_EQ(c().TiempoSesion, 20);
    EXPECT_EQ(c().TiempoParada, 0);
    EXPECT_EQ(c().MaxCombi, 5);
    EXPECT_EQ(c().MaxCombiBusqueda, 5);
    EXPECT_EQ(c().NumCiclos, 5);
    EXPECT_EQ(c().UsarCombinaciones, 1);
    EXPECT_EQ(c().RespetarProhib, 0);
    EXPECT_EQ(c().ClasePonderacion, '?');
    EXPECT_EQ(c().MostrarCambios, 0);
    EXPECT_EQ(c().CambioEdifCortes, 1);
    EXPECT_EQ(c().MinSesProf, 0);
    EXPECT_EQ(c().ConfigElegida, -1);
    EXPECT_TRUE(c().TextoCondiciones.empty());
    // The five default weights differ by family except for gaps and alternation, which both start
    // at 50; a swap of those two would go unnoticed here.
    const std::vector<int> pesos{c().PesoHuecos, c().PesoProhib, c().PesoPrefer, c().PesoPonder, c().PesoAlter};
    EXPECT_EQ(pesos, (std::vector<int>{50, 20, 10, 5, 50}));
    const std::vector<int> niveles{c().NivelIniPrefer, c().NivelFinPrefer, c().NivelIniContig, c().NivelFinContig,
                                   c().NivelIniAlter,  c().NivelFinAlter,  c().NivelIniPonder, c().NivelFinPonder};
    // All four start and end level pairs begin at 0, which OpcionActual reads as option 0.
    EXPECT_EQ(niveles, std::vector<int>(8, 0));
    for (Familia f : OrdenAplicar) {
        // CambioEdifCortes is the exception: its field starts at 1, so its option is 1 while the
        // other families listed start at 0.
        const int esperada = f == Familia::CambioEdifCortes ? 1 : 0;
        EXPECT_EQ(OpcionActual(f), esperada) << ClaveFamilia(f);
    }
}

// The numeric part of the apply step: limits of combinations, times, cycles
// and the potency during a review pass.
TEST_F(Condiciones, NormalizacionDeLosValores) {
    // The braces of v fill type, potency, session time, pause time, combination limit and cycles,
    // in that order; the weights are left out and keep their initial values. The combination limit
    // is not a plain clamp: 0 becomes 200, 201 falls back to 5, and -3 stays. Session time is held
    // within 0..3659 and potency within 1..10, but a review pass other than 0 forces potency to 1.
    struct Caso {
        const char* nombre;
        TValoresCondiciones v;
        int pasada;
        int potencia, tiempoSesion, tiempoParada, maxCombi, numCiclos, tipo, usarCombinaciones;
    } casos[] = {
        {"por defecto", {1, 6, 20, 0, 5, 5}, 0, 6, 20, 0, 5, 5, 1, 1},
        {"maxcombi 0 da 200", {1, 6, 20, 0, 0, 5}, 0, 6, 20, 0, 200, 5, 1, 1},
        {"maxcombi 201 da 5", {1, 6, 20, 0, 201, 5}, 0, 6, 20, 0, 5, 5, 1, 1},
        {"maxcombi 200 queda", {1, 6, 20, 0, 200, 5}, 0, 6, 20, 0, 200, 5, 1, 1},
        {"maxcombi 1 queda", {1, 6, 20, 0, 1, 5}, 0, 6, 20, 0, 1, 5, 1, 1},
        {"maxcombi negativo queda", {1, 6, 20, 0, -3, 5}, 0, 6, 20, 0, -3, 5, 1, 1},
        {"tiempo sesion 5000", {4, 6, 5000, 0, 5, 5}, 0, 6, 3659, 0, 5, 5, 4, 0},
        {"tiempo sesion 3659 queda", {4, 6, 3659, 0, 5, 5}, 0, 6, 3659, 0, 5, 5, 4, 0},
        {"tiempo sesion -3", {4, 6, -3, 0, 5, 5}, 0, 6, 0, 0, 5, 5, 4, 0},
        {"parada -1", {4, 6, 20, -1, 5, 5}, 0, 6, 20, 0, 5, 5, 4, 0},
        {"parada 90 queda", {4, 6, 20, 90, 5, 5}, 0, 6, 20, 90, 5, 5, 4, 0},
        {"ciclos -1", {2, 6, 20, 0, 5, -1}, 0, 6, 20, 0, 5, 0, 2, 0},
        {"ciclos 0 queda", {3, 6, 20, 0, 5, 0}, 0, 6, 20, 0, 5, 0, 3, 0},
        {"potencia en repaso 1", {1, 8, 20, 0, 5, 5}, 1, 1, 20, 0, 5, 5, 1, 1},
        {"potencia en repaso 2", {1, 10, 20, 0, 5, 5}, 2, 1, 20, 0, 5, 5, 1, 1},
        {"potencia fuera de la escala", {1, 0, 20, 0, 5, 5}, 0, 1, 20, 0, 5, 5, 1, 1},
        {"potencia sobre la escala", {1, 300, 20, 0, 5, 5}, 0, 10, 20, 0, 5, 5, 1, 1},
        {"sin tipo marcado conserva el tipo", {0, 6, 20, 0, 5, 5}, 0, 6, 20, 0, 5, 5, 4, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A fresh settings object keeps one row's values from reaching the next.
        CondicionesGeneracion() = TCondicionesGeneracion{};
        // Seeding the conventional type gives the last row something to keep: its type 0 means
        // none was marked, so 4 must remain. UsarCombinaciones starts at 1 so that the zeros
        // expected for types 2, 3 and 4 have to be written by AplicarValores.
        c().TipoGeneracion = GenConvencional;
        c().UsarCombinaciones = 1;
        e().PasadaRepaso = k.pasada;
        AplicarValores(k.v);
        EXPECT_EQ(c().Potencia, k.potencia);
        EXPECT_EQ(c().TiempoSesion, k.tiempoSesion);
        EXPECT_EQ(c().TiempoParada, k.tiempoParada);
        EXPECT_EQ(c().MaxCombi, k.maxCombi);
        // The search works with its own copy of the combination limit, and that copy must receive
        // the limited value, not the raw one: an input of 0 gives 200 in both fields.
        EXPECT_EQ(c().MaxCombiBusqueda, k.maxCombi);
        EXPECT_EQ(c().NumCiclos, k.numCiclos);
        EXPECT_EQ(c().TipoGeneracion, k.tipo);
        EXPECT_EQ(c().UsarCombinaciones, k.usarCombinaciones);
    }
}

// Weights are stored as given, including the ends 0 and 100.
TEST_F(Condiciones, PesosYCiclos) {
    TValoresCondiciones v;
    v.pesoHuecos = 0;
    v.pesoProhib = 30;
    v.pesoPrefer = 100;
    v.pesoPonder = 70;
    v.pesoAlter = 10;
    v.numCiclos = 0;
    AplicarValores(v);
    EXPECT_EQ(ValoresActuales().pesoHuecos, 0);
    EXPECT_EQ(c().PesoProhib, 30);
    EXPECT_EQ(c().PesoPrefer, 100);
    EXPECT_EQ(c().PesoPonder, 70);
    EXPECT_EQ(c().PesoAlter, 10);
    // AplicarValores stores 0 cycles as 0; the meaning "no limit" is added only when
    // CiclosOptimizar reads it. Any code that reads NumCiclos directly sees the 0.
    EXPECT_EQ(CiclosOptimizar(), CiclosSinLimite);
    c().NumCiclos = 7;
    EXPECT_EQ(CiclosOptimizar(), 7);
    // The values shown are what the settings hold, not normalised again.
    c().MaxCombi = 0;
    // Writing the field directly skips AplicarValores, which would have made this 0 a 200.
    EXPECT_EQ(ValoresActuales().maxCombi, 0);
}

// Limits of the progress timer over the whole range of the settings.
TEST_F(Condiciones, LimitesDeTiempo) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    // One captured instant serves as the start of both session and generation, and the tested
    // times are offsets from it, so the results do not depend on how fast the test runs.
    const Reloj::time_point t0 = Ahora();
    e().InicioSesion = t0;
    e().InicioGeneracion = t0;
    // The limit must be exceeded, not just reached: with 20 seconds, exactly 20 s is still in time
    // and 20.001 s is not. A limit of 0 means none, even after 100000 s.
    const struct {
        int tiempoSesion;
        Reloj::duration transcurrido;
        bool agotado;
    } sesion[] = {{0, seconds(100000), false},          {20, seconds(20), false},
                  {20, seconds(20) + milliseconds(1), true}, {3630, seconds(3630), false},
                  {3630, seconds(3631), true},              {3659, seconds(3600), false}};
    for (const auto& k : sesion) {
        c().TiempoSesion = k.tiempoSesion;
        EXPECT_EQ(TiempoSesionAgotado(t0 + k.transcurrido), k.agotado) << k.tiempoSesion;
    }

    // A pause that began at offset 10 s and lasts 90 s ends at 100 s, so resuming is due at 101 s
    // but not at 100 s. A pause offset of zero means that no pause is running, and a nonzero
    // PararGeneracion blocks resuming. The pause time is used as it stands: 1 + 5000 s has not
    // passed at 4000 s, although a cap of 3659 would have made it due.
    const struct {
        int tiempoParada;
        Reloj::duration momento, transcurrido;
        int parar;
        bool debida;
    } parada[] = {
        {90, seconds(10), seconds(100), 0, false},  {90, seconds(10), seconds(101), 0, true},
        {90, seconds(10), seconds(500), 1, false},  {90, Reloj::duration::zero(), seconds(500), 0, false},
        {0, seconds(10), seconds(10) + milliseconds(1), 0, true}, {5000, seconds(1), seconds(4000), 0, false},
    };
    for (const auto& k : parada) {
        c().TiempoParada = k.tiempoParada;
        e().MomentoParada = k.momento;
        e().PararGeneracion = k.parar;
        EXPECT_EQ(ReanudacionDebida(t0 + k.transcurrido), k.debida) << k.tiempoParada;
    }
}

// The fields a family's options stand for, read straight from the settings.
std::pair<int, int> Campos(Familia f) {
    const TCondicionesGeneracion& c = CondicionesGeneracion();
    // Families held in a single field are paired with 0 so that they compare in the same way as
    // those with a start and an end level.
    switch (f) {
        case Familia::Prohibiciones: return {c.RespetarProhib, 0};
        case Familia::Preferencias: return {c.NivelIniPrefer, c.NivelFinPrefer};
        case Familia::Contiguidad: return {c.NivelIniContig, c.NivelFinContig};
        case Familia::Alternancia: return {c.NivelIniAlter, c.NivelFinAlter};
        case Familia::Ponderacion: return {c.NivelIniPonder, c.NivelFinPonder};
        case Familia::MostrarCambios: return {c.MostrarCambios, 0};
        case Familia::AsigPonderacionAlta: return {c.ClasePonderacion, 0};
        // This choice lives in the timetable, not in the generation settings, so replacing the
        // settings object does not reset it.
        case Familia::SesionesMitadHora: return {M().ponerEnterasEnMedias, 0};
        case Familia::CambioEdifCortes: return {c.CambioEdifCortes, 0};
        case Familia::MinSesProf: return {c.MinSesProf, 0};
    }
    // No row of the option table has this pair, so a family without a case above fails the
    // comparison instead of passing as "No".
    return {-1, -1};
}

// One row ties together the four forms of a choice: its index, the Spanish text, the saved code
// and the fields it writes.
struct CasoOpcion {
    Familia familia;
    int opcion;
    const char* texto;
    const char* codigo;
    std::pair<int, int> campos;
};

// For the level families the pair is start level, then end level. "Si" begins at the strict level
// and may end at 0, while "Obligatoria" keeps both equal, so the condition is not relaxed:
// contiguity gives {2, 0} against {2, 2}. The {2, 0} holds only outside the move modes, where the
// end level is 1 instead.
const CasoOpcion CasosOpcion[] = {
    {Familia::Prohibiciones, 0, "No", "N", {0, 0}},
    {Familia::Prohibiciones, 1, "Si", "S", {1, 0}},
    {Familia::Preferencias, 0, "No", "N", {0, 0}},
    {Familia::Preferencias, 1, "Si", "S", {1, 0}},
    {Familia::Preferencias, 2, "Obligatoria", "O", {1, 1}},
    {Familia::Contiguidad, 0, "No", "N", {0, 0}},
    {Familia::Contiguidad, 1, "Si", "S", {2, 0}},
    {Familia::Contiguidad, 2, "Obligatoria", "O", {2, 2}},
    {Familia::Alternancia, 0, "No", "N", {0, 0}},
    {Familia::Alternancia, 1, "Si", "S", {2, 0}},
    {Familia::Alternancia, 2, "Obligatoria", "O", {2, 2}},
    {Familia::Alternancia, 3, "Absoluta", "A", {3, 3}},
    {Familia::Ponderacion, 0, "No", "N", {0, 0}},
    {Familia::Ponderacion, 1, "Si", "S", {1, 0}},
    {Familia::Ponderacion, 2, "Obligatoria", "O", {1, 1}},
    {Familia::MostrarCambios, 0, "No", "0", {0, 0}},
    {Familia::MostrarCambios, 1, "Si", "1", {1, 0}},
    {Familia::AsigPonderacionAlta, 0, "?", "?", {'?', 0}},
    {Familia::AsigPonderacionAlta, 1, "Principio", "P", {'P', 0}},
    {Familia::AsigPonderacionAlta, 2, "Final", "F", {'F', 0}},
    {Familia::AsigPonderacionAlta, 3, "Alternas", "A", {'A', 0}},
    {Familia::SesionesMitadHora, 0, "No", "0", {0, 0}},
    {Familia::SesionesMitadHora, 1, "Si", "1", {1, 0}},
    {Familia::CambioEdifCortes, 0, "No", "0", {0, 0}},
    {Familia::CambioEdifCortes, 1, "Si", "1", {1, 0}},
    {Familia::MinSesProf, 0, "No", "0", {0, 0}},
    {Familia::MinSesProf, 1, "Si", "1", {1, 0}},
};

// Option -> fields -> option, and option -> saved code -> option, from a
// state where every other option of the family is in force.
TEST_F(Condiciones, OpcionCamposYCodigoEnAmbosSentidos) {
    // Without half hours the timetable refuses option 1 of SesionesMitadHora, and its second row
    // would fail.
    m().usarMediasHoras = 1;
    for (const auto& k : CasosOpcion) {
        SCOPED_TRACE(std::string(ClaveFamilia(k.familia)) + " " + k.texto);
        for (int otra = 0; otra < NumOpciones(k.familia); ++otra) {
            if (otra == k.opcion) continue;
            // Starting from each other option in turn shows that applying one writes both fields.
            // With alternation, going from "Absoluta" {3, 3} to "Si" must also bring the end level
            // down to 0.
            AplicarOpcion(k.familia, otra);
            EXPECT_EQ(AplicarOpcion(k.familia, k.opcion), k.opcion);
            EXPECT_EQ(Campos(k.familia), k.campos);
            EXPECT_EQ(OpcionActual(k.familia), k.opcion);
        }
        EXPECT_STREQ(TextoOpcion(k.familia, k.opcion), k.texto);
        EXPECT_STREQ(CodigoOpcion(k.familia, k.opcion), k.codigo);
        EXPECT_EQ(OpcionDeCodigo(k.familia, k.codigo), k.opcion);
        // Families saved as 0 or 1 count as numeric; those saved as letters or '?' do not, so the
        // first character of the code decides what is expected.
        EXPECT_EQ(CodigoNumerico(k.familia), k.codigo[0] == '0' || k.codigo[0] == '1');
    }
}

TEST_F(Condiciones, ClavesYColumnasDeLasFamilias) {
    // Keys hold accented letters as single bytes, and the lookup compares those bytes. A hex
    // escape in C++ runs on while hex digits follow, so it matters that each one here is followed
    // by a letter such as 'i' or 'n', not by a..f.
    const struct {
        Familia f;
        const char* clave;
        const char* columna;
        int opciones;
    } casos[] = {
        {Familia::Prohibiciones, "Prohibiciones", "GNPROHIB", 2},
        {Familia::Preferencias, "Preferencias", "GNPREFER", 3},
        {Familia::Contiguidad, "Contig\xFCidad", "GNCONTIG", 3},
        {Familia::Alternancia, "Alternancia", "GNALTER", 4},
        {Familia::Ponderacion, "Ponderaci\xF3n", "GNPONDER", 3},
        {Familia::MostrarCambios, "Mostrar Cambios", "MOSTRARCAMB", 2},
        {Familia::AsigPonderacionAlta, "Asig. con ponderaci\xF3n alta", "ASIGPONDALTA", 4},
        {Familia::SesionesMitadHora, "Sesiones en mitad de una hora", "SESIMEDHORA", 2},
        {Familia::CambioEdifCortes, "Cambio de edificio solo en cortes", "CAMBIOEDIFCORTES", 2},
        {Familia::MinSesProf, "M\xEDnimo de sesiones por profesor", "MINSESPROF", 2},
    };
    for (const auto& k : casos) {
        EXPECT_STREQ(ClaveFamilia(k.f), k.clave);
        EXPECT_STREQ(ColumnaFamilia(k.f), k.columna);
        EXPECT_EQ(NumOpciones(k.f), k.opciones) << k.clave;
        Familia leida = Familia::Prohibiciones;
        EXPECT_TRUE(FamiliaDeClave(k.clave, leida));
        EXPECT_EQ(leida, k.f);
    }
    // Starting from a family that neither failed lookup names lets the last check show that the
    // output argument is left untouched on failure. The plain "Contiguidad" fails because the real
    // key carries the dieresis.
    Familia leida = Familia::MinSesProf;
    EXPECT_FALSE(FamiliaDeClave("Contiguidad", leida));
    EXPECT_FALSE(FamiliaDeClave(nullptr, leida));
    EXPECT_EQ(leida, Familia::MinSesProf);
}

// In the four move modes "Si" ends at level 1 instead of 0, so OpcionActual must accept both {2,
// 0} and {2, 1} as option 1. The saved code is "S" either way and does not record the mode.
TEST_F(Condiciones, ContiguidadSiEnLosModosQueMueven) {
    const struct {
        Modo modo;
        int fin;
    } casos[] = {{Modo::MoverNoCondic, 1}, {Modo::MoverMarcadas, 1}, {Modo::MoverActual, 1},
                 {Modo::MoverEditada, 1},  {Modo::PonerTodas, 0},    {Modo::Optimizar, 0}};
    for (const auto& k : casos) {
        SCOPED_TRACE(TextoModo(k.modo));
        e().ModoGeneracion = k.modo;
        // Going back to {0, 0} first means that both levels seen below were written in the mode
        // under test.
        AplicarOpcion(Familia::Contiguidad, 0);
        EXPECT_EQ(AplicarOpcion(Familia::Contiguidad, 1), 1);
        EXPECT_EQ(Campos(Familia::Contiguidad), std::make_pair(2, k.fin));
        EXPECT_EQ(OpcionActual(Familia::Contiguidad), 1);
        EXPECT_STREQ(CodigoOpcion(Familia::Contiguidad, OpcionActual(Familia::Contiguidad)), "S");
        // "Obligatoria" is the same in every mode.
        AplicarOpcion(Familia::Contiguidad, 2);
        EXPECT_EQ(Campos(Familia::Contiguidad), std::make_pair(2, 2));
    }
}

TEST_F(Condiciones, MediasHorasSinMediasHorasQuedaEnNo) {
    m().usarMediasHoras = 0;
    // The field starts at 1 so that the refusal is visible: asking for "Si" without half hours
    // must actively write 0, and the returned option tells the caller what was really applied.
    m().ponerEnterasEnMedias = 1;
    EXPECT_EQ(AplicarOpcion(Familia::SesionesMitadHora, 1), 0);
    EXPECT_EQ(m().ponerEnterasEnMedias, 0);
    EXPECT_EQ(OpcionActual(Familia::SesionesMitadHora), 0);
    m().usarMediasHoras = 1;
    EXPECT_EQ(AplicarOpcion(Familia::SesionesMitadHora, 1), 1);
    EXPECT_EQ(m().ponerEnterasEnMedias, 1);
}

TEST_F(Condiciones, CodigosYOpcionesDesconocidosNoCambianNada) {
    // Nonzero levels make an unwanted reset visible after the two rejected options, 3 being one
    // past the last.
    c().NivelIniPrefer = 1;
    c().NivelFinPrefer = 1;
    EXPECT_EQ(AplicarOpcion(Familia::Preferencias, 3), -1);
    EXPECT_EQ(AplicarOpcion(Familia::Preferencias, -1), -1);
    EXPECT_EQ(Campos(Familia::Preferencias), std::make_pair(1, 1));
    EXPECT_EQ(CodigoOpcion(Familia::Alternancia, 4), nullptr);
    EXPECT_EQ(TextoOpcion(Familia::Prohibiciones, 2), nullptr);
    // Codes must match whole and in the same case, so "s" and "SS" are unknown, and a null code is
    // answered with -1.
    const struct {
        Familia f;
        const char* codigo;
        int opcion;
    } casos[] = {
        {Familia::Preferencias, "X", -1}, {Familia::Preferencias, "", -1},  {Familia::Preferencias, "s", -1},
        {Familia::Alternancia, "SS", -1}, {Familia::Ponderacion, "A", -1},  {Familia::AsigPonderacionAlta, "Z", -1},
        {Familia::MinSesProf, "2", -1},   {Familia::Contiguidad, nullptr, -1},
        // Every code but "N" respects the prohibitions.
        {Familia::Prohibiciones, "N", 0}, {Familia::Prohibiciones, "X", 1}, {Familia::Prohibiciones, "", 1},
    };
    for (const auto& k : casos)
        EXPECT_EQ(OpcionDeCodigo(k.f, k.codigo), k.opcion) << ClaveFamilia(k.f) << " " << (k.codigo ? k.codigo : "null");
    // Fields no option stands for read as none.
    c().NivelIniPrefer = 0;
    // Start 0 with end 1 is a pair that no option writes, so callers of OpcionActual must be ready
    // for -1.
    c().NivelFinPrefer = 1;
    EXPECT_EQ(OpcionActual(Familia::Preferencias), -1);
    c().ClasePonderacion = 'X';
    EXPECT_EQ(OpcionActual(Familia::AsigPonderacionAlta), -1);
}

// Every family at its last option, the timetable with half hours.
void TodoAlMaximo() {
    // Half hours have to be on before the loop, or SesionesMitadHora would fall back to option 0
    // instead of its last.
    M().usarMediasHoras = 1;
    for (Familia f : OrdenAplicar) AplicarOpcion(f, NumOpciones(f) - 1);
}

TEST_F(Condiciones, PruebasRapidasReinicianLasFamilias) {
    const struct {
        int tipo;
        int mostrado;
        int respetarProhib;
    } casos[] = {{GenRapidaSinCond, GenRapidaSinCond, 0}, {GenRapidaConProhib, GenRapidaConProhib, 1}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipo);
        TodoAlMaximo();
        // The quick types switch MostrarCambios off along with the rest, so the type comes back
        // unchanged even though that family was on before the call.
        EXPECT_EQ(PrepararTipoMostrado(k.tipo), k.mostrado);
        EXPECT_EQ(c().RespetarProhib, k.respetarProhib);
        for (Familia f : OrdenAplicar) {
            // Prohibitions depend on the quick type and are checked above. The other families go
            // to option 0, and that includes CambioEdifCortes, whose initial value is 1: this
            // reset is not a return to the defaults.
            if (f != Familia::Prohibiciones) {
                EXPECT_EQ(OpcionActual(f), 0) << ClaveFamilia(f);
            }
        }
        EXPECT_EQ(m().ponerEnterasEnMedias, 0);
    }
}

TEST_F(Condiciones, MostrarCambiosFuerzaLaGeneracionAvanzada) {
    TodoAlMaximo();
    // Cleared so that the 1 below can only come from the call. Showing changes turns the
    // conventional type into the advanced one, which works with combinations; once that family is
    // off, neither the type nor this field is altered.
    c().UsarCombinaciones = 0;
    EXPECT_EQ(PrepararTipoMostrado(GenConvencional), GenAvanzada);
    EXPECT_EQ(c().UsarCombinaciones, 1);
    EXPECT_EQ(OpcionActual(Familia::Alternancia), 3);  // the conventional type keeps the families
    AplicarOpcion(Familia::MostrarCambios, 0);
    c().UsarCombinaciones = 0;
    EXPECT_EQ(PrepararTipoMostrado(GenConvencional), GenConvencional);
    EXPECT_EQ(c().UsarCombinaciones, 0);
}

TEST_F(Condiciones, TextoDeCondicionesConYSinPesos) {
    m().usarMediasHoras = 1;
    // Positions follow the numeric values of Familia, so the third entry, 1, is contiguity "Si"
    // and the seventh, 2, is "Final".
    OpcionesMarcadas marcadas{1, 2, 1, 3, 0, 1, 2, 1, 0, 1};
    TValoresCondiciones v;
    v.tipo = GenAvanzada;
    AplicarCondiciones(v, marcadas, TodasLasFamilias());
    // The weight lines come first and only for the advanced type. Their order differs from that of
    // the fields, with alternation before weighting. Options are cut to three letters, as in Obl,
    // Abs and Fin, and the high weighting title has no space before its parenthesis.
    EXPECT_EQ(c().TextoCondiciones,
              "Huecos: 50\nProhibiciones: 20\nPreferencias: 10\nAlternancia: 50\nPonderaci\xF3n: 5\n"
              "Prohibiciones (Si)\nPreferencias (Obl)\nContig\xFCidad (Si)\nAlternancia (Abs)\n"
              "Ponderaci\xF3n (No)\nMostrar Cambios (Si)\nAsig. con ponderaci\xF3n alta(Fin)\n"
              "Sesiones en mitad de una hora (Si)\nCambio de edificio solo en cortes (No)\n"
              "M\xEDnimo de sesiones por profesor (Si)\n");

    // A family missing from this set gets no line, whatever its entry in marcadas says.
    FamiliasPresentes sinMostrar = TodasLasFamilias();
    sinMostrar.reset(static_cast<int>(Familia::MostrarCambios));
    sinMostrar.reset(static_cast<int>(Familia::MinSesProf));
    v.tipo = GenConvencional;
    AplicarCondiciones(v, marcadas, sinMostrar);
    EXPECT_EQ(c().TextoCondiciones,
              "Prohibiciones (Si)\nPreferencias (Obl)\nContig\xFCidad (Si)\nAlternancia (Abs)\n"
              "Ponderaci\xF3n (No)\nAsig. con ponderaci\xF3n alta(Fin)\n"
              "Sesiones en mitad de una hora (Si)\nCambio de edificio solo en cortes (No)\n");
}

TEST_F(Condiciones, AplicarCondicionesDevuelveLasOpcionesEnVigor) {
    m().usarMediasHoras = 0;
    c().NivelIniAlter = 3;
    c().NivelFinAlter = 3;
    c().MinSesProf = 1;
    // The array is both input and output: -1 means that no option was checked, and after the call
    // it holds the options in force. Alternation comes back as 3 because its levels were set to
    // {3, 3} above.
    OpcionesMarcadas marcadas{0, 0, 1, -1, 0, 0, 0, 1, 1, 0};
    FamiliasPresentes presentes = TodasLasFamilias();
    presentes.reset(static_cast<int>(Familia::MinSesProf));
    e().ModoGeneracion = Modo::MoverMarcadas;
    AplicarCondiciones(TValoresCondiciones{}, marcadas, presentes);
    EXPECT_EQ(marcadas[static_cast<int>(Familia::Alternancia)], 3);        // none checked: kept
    EXPECT_EQ(marcadas[static_cast<int>(Familia::SesionesMitadHora)], 0);  // no half hours: "No" again
    EXPECT_EQ(marcadas[static_cast<int>(Familia::Contiguidad)], 1);
    EXPECT_EQ(Campos(Familia::Contiguidad), std::make_pair(2, 1));
    EXPECT_EQ(c().MinSesProf, 1);  // not in the tree: not applied
    EXPECT_EQ(c().CambioEdifCortes, 1);
}

// Loads a language file for the test and restores the untranslated state afterwards. The process
// id in the file name keeps test processes running at the same time from sharing a file.
class CondicionesTraducidas : public PruebaGeneracion {
protected:
    std::filesystem::path ruta =
        std::filesystem::temp_directory_path() / ("condiciones_" + std::to_string(::getpid()) + ".IDI");
    void TearDown() override {
        // The language is global, so leaving it loaded would translate the titles that later tests
        // in this process expect in Spanish.
        ArchivoIdioma.reset();
        std::filesystem::remove(ruta);
        PruebaGeneracion::TearDown();
    }
};

TEST_F(CondicionesTraducidas, TitulosConElIdiomaCargado) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ArchivoIni opens it.
    std::ofstream(ruta, std::ios::binary)
        << "[Otros]\r\nSGenParContig=Contiguity\r\nSObl=Obligatory\r\nSSi=Yes\r\nSFinal=End\r\nSHuecos=Gaps\r\n";
    ArchivoIdioma = std::make_unique<ArchivoIni>(ruta.string());
    AplicarOpcion(Familia::Contiguidad, 2);
    // "Obl" is the cut form of both "Obligatory" and "Obligatoria", so it cannot show that the
    // option was translated; the "Yes" case below does.
    EXPECT_EQ(TituloFamilia(Familia::Contiguidad), "Contiguity (Obl)");
    AplicarOpcion(Familia::Contiguidad, 1);
    EXPECT_EQ(TituloFamilia(Familia::Contiguidad), "Contiguity (Yes)");
    AplicarOpcion(Familia::AsigPonderacionAlta, 2);
    // The file has no entry for this title, so the Spanish text stays while the option is still
    // translated: each piece falls back separately.
    EXPECT_EQ(TituloFamilia(Familia::AsigPonderacionAlta), "Asig. con ponderaci\xF3n alta(End)");
    AplicarOpcion(Familia::AsigPonderacionAlta, 0);
    EXPECT_EQ(TituloFamilia(Familia::AsigPonderacionAlta), "Asig. con ponderaci\xF3n alta(?)");
    c().NivelIniContig = 1;  // no option stands for it
    // When no option matches the fields, the title is given alone, without parentheses.
    EXPECT_EQ(TituloFamilia(Familia::Contiguidad), "Contiguity");
    c().TipoGeneracion = GenAvanzada;
    // An empty family set leaves only the weight lines of the advanced type. The first one, "Gaps:
    // 50" plus its newline, is exactly 9 characters.
    EXPECT_EQ(ConstruirTextoCondiciones(FamiliasPresentes()).substr(0, 9), "Gaps: 50\n");
}

}  // namespace
}  // namespace medranto
