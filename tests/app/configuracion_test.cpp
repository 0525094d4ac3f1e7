/*
 * Exercises the two binary settings files: the program-wide MEDRANTO.CFG and the .CFG beside a
 * timetable, which is the first 110998 bytes of the same layout. The settings live in globals, so
 * a typical test moves them off their defaults with CambiarTodo, saves, calls Reiniciar to act as
 * a fresh start, reads and compares. Estado turns the globals into bytes through the writer
 * itself, which makes whole-state comparisons possible. Other tests patch, cut or replace the file
 * on disk between saving and reading, using fixed byte offsets, so a change of layout must be
 * followed here.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "app/archivos.h"
#include "app/configuracion.h"
#include "comun/puerto_estado_prueba.h"
#include "comun/sin_privilegios.h"
#include "generation/condiciones.h"
#include "app/estado_programa.h"
#include "comun/modelo_prueba.h"
#include "model/binario.h"
#include "model/guarda.h"
#include "model/horas_banda.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Returns the whole file, or an empty vector if it cannot be opened.
Bytes LeerBytes(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

void EscribirBytes(const fs::path& ruta, const Bytes& datos) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(datos.data()), static_cast<std::streamsize>(datos.size()));
}

// Every setting the files carry, away from its default.
void CambiarTodo() {
    for (int tipo = 1; tipo <= NumTiposHorario; ++tipo)
        for (int modelo = 0; modelo < NumModelosPorTipo; ++modelo) {
            TModeloCelda& m = ModeloCelda(tipo, modelo);
            // A number that differs for each model, from which the other values are derived: kind
            // 2 model 0 gives 20 and a width of 120, kind 6 model 4 gives 64 and a width of 164. A
            // record written to the wrong place therefore shows.
            const int k = tipo * 10 + modelo;
            m.NumLineas = 1 + k % 10;
            m.AnchoCelda = 100 + k;
            m.CodigosCelda[7].asignar(k % 2 ? "NAI" : "HorD");
            m.Rectangulos[7] = {k, k + 1, k + 2, k + 3};
            m.HoraHasta = 1 + k % 20;
            m.MargenDer = 0.5f * k;
            // k is also the index here, so the marked byte sits at a different place in each
            // model.
            m.Reservado[k] = static_cast<uint8_t>(k);
            m.DiaActual = k % 7;
            m.Fuentes[5]->Color = k;
            m.Fuentes[FuenteListados]->Tamano = k;
            m.Fuentes[PrimeraFuenteCabecera + 19]->Nombre.asignar(k % 2 ? "Courier" : "Verdana");
        }
    // A font with colour 0, which the round trip must bring back as a real value along with its
    // name, size and style.
    TFuente negra;
    negra.Color = 0;
    negra.Nombre.asignar("Georgia");
    negra.Tamano = 13;
    negra.Estilo = EstiloCursiva | EstiloSubrayado;
    ModeloCelda(3, 2).Fuentes[0] = negra;

    TModelo& m = M();
    m.nDias = 6;
    m.nHoras = 9;
    m.Corte = {2, 4, 7, 0, 0, 0};
    m.maxPrDia = 7;
    m.minPrDia = 1;
    // Indexed by kind minus one: kind 4 uses model 4 and kind 5 uses model 0. The file stores
    // these two the other way round.
    ModeloElegido = {1, 2, 3, 4, 0, 2};
    NombreRespaldo.asignar("copia");
    IntervaloRespaldo = 37.5;
    CarpetaDatos.asignar("C:\\horarios\\2026");
    RotulosImpresos[RotuloProfesor].asignar("DOCENTE");
    RotulosImpresos[RotuloHorario].asignar("CUADRO");
    NombreIdioma.asignar("Euskera");
    NombrePlantilla.asignar("ESO");
    NombresDias[2].asignar("MI\xC9RCOLES");
    HorasBanda[1][7].TEXTO.asignar("recreo");
    HorasBanda[0][3].HORA.asignar("08:15");
    // Minutes since midnight for 08:15: 8 * 60 + 15 = 495.
    HorasBanda[0][3].MinutoInicio = 495;
    HorasBanda[1][39].MinutosDuracion = 45;
    // The last of the 2 * 7 * 40 texts, at index 280 + 240 + 39 = 559, so the far end of the block
    // is covered too.
    TextosDiasHoras[1][6][39].asignar("fin");
    FuenteRejilla.Nombre.asignar("DejaVu Sans");
    FuenteRejilla.Tamano = 11;
    FuenteRejilla.Estilo = EstiloNegrita;
    ReorganizacionAutomatica = 0;
    AnchoPanelInfo = 420;
    AlturaPanelSol = 310;
    PanelReserva = 9;
    PosSplitNomAsgPl = 451;
    PosSplitCursosPl = 541;
    TCondicionesGeneracion& cg = CondicionesGeneracion();
    // These add up to 165 while the defaults add up to 135, so the two sets cannot be mistaken for
    // each other.
    cg.PesoHuecos = 60, cg.PesoProhib = 30, cg.PesoPrefer = 20, cg.PesoPonder = 15, cg.PesoAlter = 40;
    SincroActiva = 0;
    const char* recientes[] = {"/h/a.dat", "/h/b.dat", "/h/c.dat", "/h/d.dat", "/h/e.dat"};
    for (int i = 0; i < NumArchivosRecientes; ++i) ArchivosRecientes[i].asignar(recientes[i]);
    m.Correo.mensajeProfes.asignar("Adjunto su horario.");
    m.Correo.mensajeAdmin.asignar("Horarios del centro.");
    for (std::size_t i = 0; i < m.Correo.campos.size(); ++i) m.Correo.campos[i].asignar(("campo" + std::to_string(i)).c_str());
    // These bytes lie beyond the terminator of "campo6". They survive only if the field is saved
    // and read as a block of bytes and not as a string.
    std::memcpy(m.Correo.campos[6].data() + 80, "587", 3);  // port after the password
    m.Correo.campos[6][89] = '1';
    Estilo = 3;
}

// Gives each test a temporary folder of its own as the program folder, and globals in their
// starting state.
class PruebaAjustes : public PruebaModelo {
protected:
    fs::path carpeta;

    void SetUp() override {
        PruebaModelo::SetUp();
        // mkdtemp writes the final name over the X characters, so it needs this writable string
        // and not a literal.
        std::string plantilla = (fs::temp_directory_path() / "ajustesXXXXXX").string();
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        carpeta = plantilla;
        CarpetaPrograma.asignar(carpeta.c_str());
        Reiniciar();
    }
    void TearDown() override { fs::remove_all(carpeta); }

    // The state of a program just started, before any settings file.
    static void Reiniciar() {
        // The globals outlive a test and a read, so whatever a test expects to come from a file
        // has to be reset here first; otherwise an old value could pass for one that was read.
        ConstruirModelosCelda();
        AjustesProgramaPorDefecto();
        M().Correo = TAjustesCorreo{};
        Estilo = 14;
        NombrePlantilla.limpiar();
        FuenteRejilla = FuentePorDefecto();
        AlturaPanelSolPrevia = 0;
    }
    fs::path Programa() const { return carpeta / "MEDRANTO.CFG"; }
    std::string Horario() const { return (carpeta / "curso.dat").string(); }
    fs::path AjustesDelHorario() const { return carpeta / "curso.CFG"; }

    // The whole state as the program-wide file writes it; the file on disk stays as it was.
    Bytes Estado() {
        const bool habia = fs::exists(Programa());
        const Bytes previo = habia ? LeerBytes(Programa()) : Bytes{};
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(SalvarConfiguracion(AjustesPrograma));
        Bytes b = LeerBytes(Programa());
        // Saving has just overwritten the file, so its earlier bytes go back, or it is removed if
        // there was none. Tests can thus call this between saving and reading.
        if (habia) EscribirBytes(Programa(), previo);
        else fs::remove(Programa());
        return b;
    }
};

// The bytes the writer produces for one model, to be compared with its record in the file.
Bytes ImagenDiseno(const TModeloCelda& m) {
    Bytes b(TamanoDisenoArchivo);
    SalvarDiseno(m, std::span<uint8_t, TamanoDisenoArchivo>(b.data(), TamanoDisenoArchivo));
    return b;
}

TEST_F(PruebaAjustes, TamanosYPosicionesDelArchivo) {
    CambiarTodo();
    ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
    ASSERT_TRUE(SalvarConfiguracion(AjustesHorario, Horario()));
    const Bytes p = LeerBytes(Programa());
    const Bytes h = LeerBytes(AjustesDelHorario());
    ASSERT_EQ(p.size(), 116460u);
    ASSERT_EQ(h.size(), 110998u);
    // The version text takes 13 bytes and zeros fill the header up to 20.
    EXPECT_EQ(std::memcmp(p.data(), "QUILDA-VX.00E\0\0\0\0\0\0\0", 20), 0);
    EXPECT_TRUE(std::equal(h.begin(), h.end(), p.begin()));  // the timetable's file is the common part

    // Models: model-major, kinds 2, 5, 1, 4, 3, 6; each record followed by its 34 fonts.
    const int orden[] = {2, 5, 1, 4, 3, 6};
    for (int k = 0; k < 12; ++k) {
        // k runs over kinds first and then models: k = 7 is kind 5, model 1, at 20 + 7 * 3132 =
        // 21944.
        const Bytes esperado = ImagenDiseno(ModeloCelda(orden[k % 6], k / 6));
        EXPECT_TRUE(std::equal(esperado.begin(), esperado.end(), p.begin() + 20 + k * 3132)) << k;
    }
    const std::size_t fuentes = 20 + 956;  // first record's fonts: slots 32, 33, 34, 35, 0...
    // Slot 0 is the fifth font stored, hence 4 * 64. Its size lies 56 bytes into the 64-byte font
    // and still has the default 10, since CambiarTodo leaves that slot alone in this model.
    EXPECT_EQ(LeerLE<int32_t>(&p[fuentes + 4 * 64 + 56]), 10);
    EXPECT_EQ(LeerLE<int32_t>(&p[fuentes + 3 * 64 + 56]), 20);  // slot 35 size of kind 2 model 0
    EXPECT_EQ(LeerLE<int32_t>(&p[fuentes + 9 * 64]), 20);       // slot 5 colour
    EXPECT_EQ(LeerLE<int32_t>(&p[20 + 3132 + 956 + 9 * 64]), 50);  // slot 5 colour of kind 5 model 0

    // The 30 model records end at 20 + 30 * 3132 = 93980. The name takes 256 bytes, which puts the
    // interval at 94236.
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[93980]), "copia");
    EXPECT_DOUBLE_EQ(LeerLE<double>(&p[94236]), 37.5);
    EXPECT_EQ(LeerLE<int16_t>(&p[94244]), 6);
    EXPECT_EQ(LeerLE<int16_t>(&p[94252]), 7);  // Corte3
    EXPECT_EQ(LeerLE<int16_t>(&p[94262]), 1);  // minPrDia
    const int16_t elegidos[] = {1, 2, 3, 0, 4, 2};  // kinds 1, 2, 3, 5, 4, 6
    for (int i = 0; i < 6; ++i) EXPECT_EQ(LeerLE<int16_t>(&p[94264 + 2 * i]), elegidos[i]) << i;
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[94276]), "C:\\horarios\\2026");
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[94357]), "CUADRO");  // timetable, teacher, group, room
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[94357 + 21]), "DOCENTE");
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[94441]), "Euskera");
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[94482]), "ESO");
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[94523 + 2 * 21]), "MI\xC9RCOLES");
    // Hour records take 56 bytes and the first band comes first: band 0 row 3 is record 3, and
    // band 1 row 7 is record 40 + 7 = 47.
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[94670 + 3 * 56 + 26]), "08:15");
    EXPECT_EQ(LeerLE<int32_t>(&p[94670 + 3 * 56 + 48]), 495);
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[94670 + 47 * 56 + 4]), "recreo");
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[99150 + 559 * 21]), "fin");
    // The 560 day texts of 21 bytes end at 99150 + 11760 = 110910, where the grid font starts; its
    // name follows a 4-byte field.
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[110910 + 4]), "DejaVu Sans");
    EXPECT_EQ(LeerLE<int16_t>(&p[110976]), 420);
    EXPECT_EQ(LeerLE<int16_t>(&p[110994]), 40);  // PesoAlter
    EXPECT_EQ(LeerLE<int16_t>(&p[110996]), 0);
    // The common part ends here. What follows is found only in the program-wide file: recent files
    // in 260-byte slots, then the mail texts, the mail fields and the style.
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[110998]), "/h/a.dat");
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[110998 + 4 * 260]), "/h/e.dat");
    EXPECT_STREQ(reinterpret_cast<const char*>(&p[112558]), "Adjunto su horario.");
    // Seventh mail field of 100 bytes, at offset 80 inside it.
    EXPECT_EQ(std::memcmp(&p[115758 + 600 + 80], "587", 3), 0);
    EXPECT_EQ(LeerLE<int16_t>(&p[116458]), 3);
}

TEST_F(PruebaAjustes, ArchivoDelProgramaIdaYVuelta) {
    CambiarTodo();
    ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
    const Bytes antes = LeerBytes(Programa());
    Reiniciar();
    // Makes sure the reset really changed the state; without this, the equality after reading
    // would prove nothing.
    ASSERT_NE(Estado(), antes);
    ASSERT_TRUE(LeerConfiguracion(AjustesPrograma));
    EXPECT_EQ(Estado(), antes);  // every field came back

    EXPECT_EQ(M().nHoras, 9);
    EXPECT_EQ(M().Corte[2], 7);
    EXPECT_EQ(ModeloElegido[4], 0);
    EXPECT_EQ(ModeloElegido[3], 4);
    EXPECT_STREQ(CarpetaDatos.str(), "C:\\horarios\\2026");
    EXPECT_STREQ(NombreIdioma.str(), "Euskera");
    EXPECT_STREQ(RotulosImpresos[RotuloHorario].str(), "CUADRO");
    // Reading also copies the panel height into the previous height, which Reiniciar had set to 0.
    EXPECT_EQ(AlturaPanelSolPrevia, 310);
    EXPECT_STREQ(ArchivosRecientes[4].str(), "/h/e.dat");
    EXPECT_EQ(std::memcmp(M().Correo.campos[6].str() + 80, "587", 3), 0);
    EXPECT_EQ(M().Correo.campos[6][89], '1');
    EXPECT_EQ(Estilo, 3);
    const TFuente& negra = *ModeloCelda(3, 2).Fuentes[0];
    EXPECT_EQ(negra.Color, 0);
    EXPECT_STREQ(negra.Nombre.str(), "Georgia");
    EXPECT_EQ(negra.Tamano, 13);
    EXPECT_EQ(negra.Estilo, EstiloCursiva | EstiloSubrayado);
    EXPECT_EQ(ModeloCelda(2, 0).Recursos, TipoRecurso::Grup);  // references are not taken from the file
}

// The program-wide file holds the mail password: it is readable by its
// owner only from its first byte on, even where a killed write left its
// temporary file readable by all and the umask lets everything through.
// The timetable's own file holds no password and stays readable.
TEST_F(PruebaAjustes, SoloElArchivoDelProgramaEsPrivadoDesdeSuPrimerByte) {
    // The umask belongs to the whole process. The guard puts it back even when an ASSERT leaves
    // the test early.
    const mode_t mascara = umask(0);
    const auto volver = AlSalir([mascara] { umask(mascara); });
    struct Caso {
        int tipo;
        fs::path ruta;
        fs::perms permisos;
    } casos[] = {{AjustesPrograma, Programa(), fs::perms::owner_read | fs::perms::owner_write},
                 {AjustesHorario, AjustesDelHorario(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read}};
    for (const Caso& c : casos) {
        const std::string temporal = RutaTemporal(c.ruta.string());
        // The unnamed stream is closed at the end of this statement, so the leftover is complete
        // on disk before its permissions are opened up.
        std::ofstream(temporal) << "resto de una escritura cortada";
        fs::permissions(temporal, fs::perms::all);
        ASSERT_TRUE(SalvarConfiguracion(c.tipo, Horario()));
        // The modes are 0600 for the program's file and 0644 for the timetable's. With the umask
        // at 0 they come from the writer alone, and the leftover's wider mode must not carry over.
        EXPECT_EQ(fs::status(c.ruta).permissions(), c.permisos) << c.ruta;
        EXPECT_FALSE(fs::exists(temporal));
    }
}

TEST_F(PruebaAjustes, ArchivoDelHorarioNoTocaLoDelPrograma) {
    CambiarTodo();
    ASSERT_TRUE(SalvarConfiguracion(AjustesHorario, Horario()));
    const Bytes guardado = Estado();
    Reiniciar();
    // Values unlike both the defaults and the saved ones, so any overwriting by the timetable's
    // file would show.
    CarpetaDatos.asignar("/datos");
    NombreIdioma.asignar("Galego");
    ArchivosRecientes[0].asignar("/x/z.dat");
    M().Correo.mensajeAdmin.asignar("otro");
    Estilo = 5;
    ASSERT_TRUE(LeerConfiguracion(AjustesHorario, Horario()));
    EXPECT_STREQ(CarpetaDatos.str(), "/datos");
    EXPECT_STREQ(NombreIdioma.str(), "Galego");
    EXPECT_STREQ(ArchivosRecientes[0].str(), "/x/z.dat");
    EXPECT_TRUE(ArchivosRecientes[4].vacio());
    EXPECT_STREQ(M().Correo.mensajeAdmin.str(), "otro");
    EXPECT_EQ(Estilo, 5);
    // Everything else came from the file.
    EXPECT_EQ(M().nDias, 6);
    EXPECT_STREQ(NombrePlantilla.str(), "ESO");
    EXPECT_EQ(ModeloCelda(6, 4).AnchoCelda, 164);
    // The data folder and the language lie inside the common bytes but are not taken from a
    // timetable's file. They are set by hand to what was saved so that the remaining 110998 bytes
    // can be compared.
    CarpetaDatos.asignar("C:\\horarios\\2026");
    NombreIdioma.asignar("Euskera");
    const Bytes ahora = Estado();
    EXPECT_TRUE(std::equal(ahora.begin(), ahora.begin() + 110998, guardado.begin()));
}

// A missing timetable file returns false and keeps the settings in force, unlike a missing program
// file, which brings the defaults.
TEST_F(PruebaAjustes, SinArchivoDelHorarioNadaCambia) {
    CambiarTodo();
    const Bytes antes = Estado();
    EXPECT_FALSE(LeerConfiguracion(AjustesHorario, Horario()));
    EXPECT_EQ(Estado(), antes);
}

// The changed state must not survive: with no program file the read returns false and still puts
// the defaults in place.
TEST_F(PruebaAjustes, SinArchivoDelProgramaValoresPorDefecto) {
    CambiarTodo();
    EXPECT_FALSE(LeerConfiguracion(AjustesPrograma));
    EXPECT_EQ(M().nHoras, 6);
    EXPECT_STREQ(NombreRespaldo.str(), "RESPALDO");
    EXPECT_EQ(IntervaloRespaldo, 10.0);
    EXPECT_STREQ(NombreIdioma.str(), "Castellano");
    EXPECT_TRUE(ArchivosRecientes[0].vacio());
    EXPECT_EQ(ModeloElegido[1], 0);
    EXPECT_EQ(ModeloCelda(1, 3).Orientacion, 1);
    EXPECT_STREQ(RotulosImpresos[RotuloAula].str(), "AULA");
    EXPECT_STREQ(NombresDias[6].str(), "Domingo");
    const TCondicionesGeneracion& cg = CondicionesGeneracion();
    EXPECT_EQ(cg.PesoHuecos + cg.PesoProhib + cg.PesoPrefer + cg.PesoPonder + cg.PesoAlter, 135);
    const std::string carpetaActual = fs::current_path().string() + "/";
    EXPECT_EQ(std::string(CarpetaDatos.str()), carpetaActual);
}

// A header text and whether a file that starts with it is read.
struct CasoVersion {
    const char* inicio;
    bool aceptado;
};

// The ninth character decides: X, V, U, T and S are accepted whatever follows, W is not. The
// comparison is case-sensitive, and eight characters are too few.
constexpr CasoVersion kVersiones[] = {
    {"QUILDA-VX.00E", true}, {"QUILDA-VV", true},  {"QUILDA-VU.01", true}, {"QUILDA-VT", true},
    {"QUILDA-VS cualquier cosa", true}, {"QUILDA-VW.00E", false}, {"quilda-vx.00e", false},
    {"QUILDA-V", false},     {"", false},          {"MEDRANTO", false},
};

// A file whose header is not ours is not read, and kept: it is set aside
// under a free name beside it ("NAME.CFG.ajeno", then "NAME.CFG-2.ajeno")
// and the status line says so.
TEST_F(PruebaAjustes, PrefijosDeVersionAceptadosYLosDemasApartados) {
    PuertoEstadoGrabado estado;
    Puerto<PuertoEstado>::Instalar(&estado);
    // Declared after estado, so it runs first and the port is removed before the object it points
    // to is gone.
    const auto quitar = AlSalir([] { Puerto<PuertoEstado>::Instalar(nullptr); });
    for (const CasoVersion& caso : kVersiones) {
        for (int tipo : {AjustesPrograma, AjustesHorario}) {
            SCOPED_TRACE(std::string(caso.inicio) + (tipo == AjustesPrograma ? " programa" : " horario"));
            Reiniciar();
            CambiarTodo();
            ASSERT_TRUE(SalvarConfiguracion(tipo, Horario()));
            const fs::path ruta = tipo == AjustesPrograma ? Programa() : AjustesDelHorario();
            Bytes datos = LeerBytes(ruta);
            std::memset(datos.data(), 0, 20);
            std::memcpy(datos.data(), caso.inicio, std::min<std::size_t>(20, std::strlen(caso.inicio)));
            // Headers shorter than nine characters also shorten the file: "QUILDA-V" leaves 8
            // bytes and the empty text leaves an empty file.
            if (std::strlen(caso.inicio) < 9) datos.resize(std::strlen(caso.inicio));
            EscribirBytes(ruta, datos);
            Reiniciar();
            // Two marks that neither the file nor the defaults contain. They tell a state left
            // alone from one that was reset or read.
            ArchivosRecientes[2].asignar("/y/global.dat");
            ModeloCelda(4, 1).AnchoCelda = 999;
            const Bytes antes = Estado();
            const fs::path aparte = fs::path(ruta.string() + ".ajeno");
            fs::remove(aparte);
            // Occupies the second name, so the next foreign file has to skip to "-3".
            std::ofstream(ruta.string() + "-2.ajeno") << "otro apartado antes";
            estado.textos.clear();
            EXPECT_EQ(LeerConfiguracion(tipo, Horario()), caso.aceptado);
            EXPECT_EQ(fs::exists(ruta), caso.aceptado);
            EXPECT_EQ(fs::exists(aparte), !caso.aceptado);
            if (!caso.aceptado) {
                EXPECT_EQ(LeerBytes(aparte), datos);
                EXPECT_EQ(estado.textos, std::vector<std::string>{"0:Archivo de ajustes ajeno guardado como " +
                                                                  aparte.filename().string()});
                // A second foreign file takes the next free name.
                EscribirBytes(ruta, datos);
                EXPECT_FALSE(LeerConfiguracion(tipo, Horario()));
                EXPECT_EQ(LeerBytes(ruta.string() + "-3.ajeno"), datos);
                fs::remove(ruta.string() + "-3.ajeno");
            }
            fs::remove(aparte);
            fs::remove(ruta.string() + "-2.ajeno");
            if (caso.aceptado) {
                EXPECT_EQ(M().nHoras, 9);
            } else if (tipo == AjustesHorario) {
                EXPECT_EQ(Estado(), antes);  // a bad timetable file changes nothing global
            } else {
                // The file would have given 141 and the mark was 999, so 136 shows that the
                // defaults replaced both.
                EXPECT_EQ(ModeloCelda(4, 1).AnchoCelda, 136);  // defaults only
                EXPECT_TRUE(ArchivosRecientes[2].vacio());
            }
        }
    }
}

// The list as saved, the reserve entry saved with it, and the list expected after reading.
struct CasoRecientes {
    const char* entradas[5];
    const char* reserva;
    const char* esperado[5];
};

// Later repeats of an entry are blanked where they stand. A reserve entry goes in last and pushes
// the first one out; an entry that matches it in any letter case is blanked before the shift, so
// a, b, /h/c.dat, d, e becomes b, empty, d, e, /H/C.DAT.
const CasoRecientes kRecientes[] = {
    {{"a", "b", "c", "d", "e"}, "", {"a", "b", "c", "d", "e"}},
    {{"a", "b", "c", "d", "a"}, "", {"a", "b", "c", "d", ""}},
    {{"a", "b", "/h/c.dat", "d", "e"}, "/H/C.DAT", {"b", "", "d", "e", "/H/C.DAT"}},
    {{"", "", "", "a", "b"}, "c", {"", "", "a", "b", "c"}},
    {{"", "a", "", "a", "a"}, "", {"", "a", "", "", ""}},
};

TEST_F(PruebaAjustes, ListaDeRecientesAlLeer) {
    for (const CasoRecientes& caso : kRecientes) {
        SCOPED_TRACE(caso.reserva);
        Reiniciar();
        for (int i = 0; i < 5; ++i) ArchivosRecientes[i].asignar(caso.entradas[i]);
        ArchivoRecienteReserva.asignar(caso.reserva);
        ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
        Reiniciar();
        ASSERT_TRUE(LeerConfiguracion(AjustesPrograma));
        for (int i = 0; i < 5; ++i) EXPECT_STREQ(ArchivosRecientes[i].str(), caso.esperado[i]) << i;
        // Without a reserve entry, cleaning an already clean list must change nothing, or the list
        // would drift from start to start.
        if (!*caso.reserva) {  // and the same at every start
            ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
            ASSERT_TRUE(LeerConfiguracion(AjustesPrograma));
            for (int i = 0; i < 5; ++i) EXPECT_STREQ(ArchivosRecientes[i].str(), caso.esperado[i]) << i;
        }
    }
}

TEST_F(PruebaAjustes, IntervaloYNombreDeRespaldoCorregidos) {
    // The interval is held between 1 and 100000. NaN compares false with both limits, so it needs
    // a rule of its own and gives the default 10.
    const std::pair<double, double> casos[] = {{0.5, 1.0},      {250000.0, 100000.0}, {37.0, 37.0},
                                               {-4.0, 1.0},     {1.0, 1.0},           {100000.0, 100000.0},
                                               {std::numeric_limits<double>::quiet_NaN(), 10.0}};
    for (const auto& [guardado, leido] : casos) {
        SCOPED_TRACE(guardado);
        IntervaloRespaldo = guardado;
        // An empty stored name comes back as the default one.
        NombreRespaldo.limpiar();
        ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
        ASSERT_TRUE(LeerConfiguracion(AjustesPrograma));
        EXPECT_EQ(IntervaloRespaldo, leido);
        EXPECT_STREQ(NombreRespaldo.str(), "RESPALDO");
    }
    // A stored name that would put the backup in another folder is not kept.
    const std::pair<const char*, const char*> nombres[] = {
        {"COPIA", "COPIA"}, {"../../fuera", "RESPALDO"}, {"a/b", "RESPALDO"}, {"a\\b", "RESPALDO"}, {"..", "RESPALDO"}};
    for (const auto& [guardado, leido] : nombres) {
        SCOPED_TRACE(guardado);
        NombreRespaldo.asignar(guardado);
        ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
        ASSERT_TRUE(LeerConfiguracion(AjustesPrograma));
        EXPECT_STREQ(NombreRespaldo.str(), leido);
    }
}

TEST_F(PruebaAjustes, ArchivoCortoSeLeeHastaDondeLlega) {
    CambiarTodo();
    ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
    const Bytes completo = LeerBytes(Programa());
    // Cut inside: the version, the second model, the interval, the grid font, the recent files.
    const std::size_t cortes[] = {12, 20, 20 + 3132 + 100, PosIntervaloRespaldo + 4, 110910 + 10, 110998 + 300, 116459};
    for (std::size_t corte : cortes) {
        SCOPED_TRACE(corte);
        EscribirBytes(Programa(), Bytes(completo.begin(), completo.begin() + corte));
        Reiniciar();
        // Even 12 bytes count as a successful read, since they hold enough of the version to be
        // accepted.
        ASSERT_TRUE(LeerConfiguracion(AjustesPrograma));
        EXPECT_EQ(ModeloCelda(2, 0).AnchoCelda, corte > 20 ? 120 : 92);
        // A partly stored record is dropped as a whole, so kind 5 keeps its default width 92 until
        // its full 3132 bytes are there.
        EXPECT_EQ(ModeloCelda(5, 0).AnchoCelda, corte >= 20 + 2 * 3132 ? 150 : 92);
        // The interval is an 8-byte double; the cut four bytes into it must leave the default 10
        // and not a half-read number.
        EXPECT_EQ(IntervaloRespaldo, corte > PosIntervaloRespaldo + 8 ? 37.5 : 10.0);
        EXPECT_STREQ(FuenteRejilla.Nombre.str(), corte > 110974 ? "DejaVu Sans" : "Arial");
        // The first path needs its full 260 bytes, which end at 110998 + 260 = 111258.
        EXPECT_STREQ(ArchivosRecientes[0].str(), corte > 111258 ? "/h/a.dat" : "");
        // The style is the last two bytes of the file. Even the longest cut, 116459, leaves only
        // one of them, so the starting value stays in every case.
        EXPECT_EQ(Estilo, 14);
        EXPECT_EQ(AlturaPanelSolPrevia, corte > 110986 ? 310 : 0);
    }
}

TEST_F(PruebaAjustes, TextosSinTerminarQuedanAcotados) {
    ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
    Bytes b = LeerBytes(Programa());
    // Every byte from the backup name to the end, but the numeric fields, is 'A'.
    std::memset(&b[93980], 'A', 256);
    std::memset(&b[94276], 'A', 94670 - 94276);
    for (std::size_t f = 0; f < 80; ++f) {
        // Covers the text part of each 56-byte record and stops before the minute fields, which
        // start at byte 48.
        std::memset(&b[94670 + f * 56], 'A', 48);
        b[94670 + f * 56 + 25] = 200;  // lengths beyond the text
        b[94670 + f * 56 + 36] = 200;
    }
    std::memset(&b[99150], 'A', 11760);
    std::memset(&b[110910 + 4], 'A', 52);
    // Stops at 116458 so that the style number after the mail fields stays valid.
    std::memset(&b[110998], 'A', 116458 - 110998);
    for (int k = 0; k < 30; ++k) std::memset(&b[20 + k * 3132 + 20], 'A', 150);  // item codes
    EscribirBytes(Programa(), b);
    Reiniciar();
    ASSERT_TRUE(LeerConfiguracion(AjustesPrograma));
    // Each text is cut to one less than its field to leave room for the terminator: 256 bytes give
    // 255 characters and 81 give 80.
    EXPECT_EQ(NombreRespaldo.largo(), 255u);
    EXPECT_EQ(CarpetaDatos.largo(), 80u);
    EXPECT_EQ(NombreIdioma.largo(), 40u);
    EXPECT_EQ(NombrePlantilla.largo(), 40u);
    for (const auto& r : RotulosImpresos) EXPECT_EQ(r.largo(), 20u);
    for (const auto& d : NombresDias) EXPECT_EQ(d.largo(), 20u);
    for (const auto& banda : HorasBanda)
        for (const THoraBanda& f : banda) {
            EXPECT_EQ(f.N.largo(), 3u);
            EXPECT_EQ(f.HORA.largo(), 9u);
            // The stored length of 200 must be brought down to the real text, or code that trusts
            // it would go past the end.
            EXPECT_LE(f.LargoHORA, f.HORA.largo());
            EXPECT_LE(f.LargoDURA, f.DURA.largo());
        }
    EXPECT_EQ(TextosDiasHoras[1][6][39].largo(), 20u);
    EXPECT_EQ(FuenteRejilla.Nombre.largo(), 51u);
    // Only an upper bound, because the paths are now identical and repeated entries are blanked on
    // reading.
    for (const auto& r : ArchivosRecientes) EXPECT_LE(r.largo(), 260u);
    EXPECT_EQ(M().Correo.mensajeProfes.largo(), 1599u);
    for (const auto& c : M().Correo.campos) EXPECT_EQ(c.largo(), 99u);
    EXPECT_EQ(ModeloCelda(6, 4).CodigosCelda[9].largo(), 4u);
}

TEST_F(PruebaAjustes, ValoresFueraDeRangoConservanLosQueHabia) {
    ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
    Bytes b = LeerBytes(Programa());
    // Bad numbers are written straight into a valid file, because the point is what the reader
    // does with them one by one.
    EscribirLE<int16_t>(&b[94244], 25);   // nDias
    EscribirLE<int16_t>(&b[94246], 25);   // nHoras
    EscribirLE<int16_t>(&b[94248], -3);   // Corte1
    EscribirLE<int16_t>(&b[94260], 400);  // maxPrDia
    EscribirLE<int16_t>(&b[94264], 7);    // model of kind 1
    // The fourth stored number belongs to kind 5 and the fifth to kind 4, so these two lines reach
    // ModeloElegido[4] and ModeloElegido[3].
    EscribirLE<int16_t>(&b[94270], -1);   // model of kind 5
    EscribirLE<int16_t>(&b[94272], 4);    // model of kind 4: in range
    EscribirBytes(Programa(), b);
    Reiniciar();
    ASSERT_TRUE(LeerConfiguracion(AjustesPrograma));
    // Each rejected field keeps the value set by Reiniciar, while the valid one stored next to
    // them is still taken.
    EXPECT_EQ(M().nDias, 5);
    EXPECT_EQ(M().nHoras, 6);
    EXPECT_EQ(M().Corte[0], 0);
    EXPECT_EQ(M().maxPrDia, 5);
    EXPECT_EQ(ModeloElegido[0], 0);
    EXPECT_EQ(ModeloElegido[4], 0);
    EXPECT_EQ(ModeloElegido[3], 4);
    // The chosen number is used as an index, so whatever was read must select an existing model.
    for (int32_t elegido : ModeloElegido) EXPECT_NO_THROW(ModeloCelda(1, elegido));
}

TEST_F(PruebaAjustes, EscrituraPorArchivoTemporalYRenombrado) {
    ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
    const fs::path enlace = carpeta / "enlace";
    // A second name for the same file. Rewriting in place would change what is seen through it;
    // replacing by rename leaves it with the old bytes.
    fs::create_hard_link(Programa(), enlace);
    const Bytes viejo = LeerBytes(Programa());
    NombreIdioma.asignar("Catal\xE0");
    ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
    EXPECT_EQ(LeerBytes(enlace), viejo);  // the old file was replaced, not rewritten in place
    EXPECT_NE(LeerBytes(Programa()), viejo);
    int archivos = 0;
    for (const auto& e : fs::directory_iterator(carpeta)) archivos += e.is_regular_file();
    // The settings file and the link.
    EXPECT_EQ(archivos, 2);  // no temporary file left behind
}

TEST_F(PruebaAjustes, EscrituraFallidaDejaElDestinoIntacto) {
    // A directory that is not empty cannot be replaced by renaming a file over it, so the failure
    // comes at the last step of the save.
    fs::create_directories(Programa() / "dentro");  // the target cannot be replaced
    EXPECT_FALSE(SalvarConfiguracion(AjustesPrograma));
    EXPECT_TRUE(fs::is_directory(Programa() / "dentro"));
    int entradas = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(carpeta)) ++entradas;
    // Only the directory remains: the temporary file was removed after the failed rename.
    EXPECT_EQ(entradas, 1);

    CarpetaPrograma.asignar((carpeta / "no-existe").c_str());
    EXPECT_FALSE(SalvarConfiguracion(AjustesPrograma));
    // Without a timetable path there is no place for its file, and saving reports failure.
    EXPECT_FALSE(SalvarConfiguracion(AjustesHorario, ""));
}

TEST_F(PruebaAjustes, EscrituraEnCarpetaDeSoloLectura) {
    ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
    const Bytes viejo = LeerBytes(Programa());
    // Without write permission on the folder no temporary file can be created, although the old
    // settings file itself is still there.
    fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec);
    NombreIdioma.asignar("Otro");
    {
        SinPrivilegiosDeArchivos sinPrivilegios;  // root would write anyway
        EXPECT_FALSE(SalvarConfiguracion(AjustesPrograma));
    }
    // Restored outside the block, once the privileges are back. TearDown also needs a writable
    // folder to delete its contents.
    fs::permissions(carpeta, fs::perms::owner_all);
    EXPECT_EQ(LeerBytes(Programa()), viejo);
}

TEST(AjustesPaneles, TamanosQueNoCabenEnLaVentana) {
    struct Caso {
        int32_t ancho, alto, anchoVentana, altoVentana, anchoEsperado, altoEsperado;
    };
    // A size is kept if it is above 0 and below the window's. 0, -2 and a size equal to the window
    // give 700 by 400, while 5 in a window of 1201 by 801 stays.
    const Caso casos[] = {
        {420, 310, 1200, 800, 420, 310}, {0, -2, 1200, 800, 700, 400},
        {1200, 800, 1200, 800, 700, 400}, {5, 5, 1201, 801, 5, 5},
    };
    for (const Caso& c : casos) {
        AnchoPanelInfo = c.ancho;
        AlturaPanelSol = c.alto;
        // A value the function would not produce here, so the last check can tell whether the
        // previous height was written.
        AlturaPanelSolPrevia = -1;
        AjustarPaneles(c.anchoVentana, c.altoVentana);
        EXPECT_EQ(AnchoPanelInfo, c.anchoEsperado);
        EXPECT_EQ(AlturaPanelSol, c.altoEsperado);
        // The previous height follows only when the height itself was replaced; otherwise it keeps
        // the -1.
        EXPECT_EQ(AlturaPanelSolPrevia, c.alto == c.altoEsperado ? -1 : c.altoEsperado);
    }
}

TEST(AjustesRutas, ArchivoDelHorarioJuntoAlHorario) {
    // Only the last extension of the file name is replaced. With none, .CFG is added, and a dot in
    // a folder name does not count as one.
    EXPECT_EQ(RutaAjustesHorario("/home/ana/curso.dat"), "/home/ana/curso.CFG");
    EXPECT_EQ(RutaAjustesHorario("/home/ana/curso.2026.DAT"), "/home/ana/curso.2026.CFG");
    EXPECT_EQ(RutaAjustesHorario("/home/ana.d/curso"), "/home/ana.d/curso.CFG");
    CarpetaPrograma.asignar("/opt/medranto");
    EXPECT_EQ(RutaAjustesPrograma(), "/opt/medranto/MEDRANTO.CFG");
}

}  // namespace
}  // namespace medranto
