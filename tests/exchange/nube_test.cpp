// The cloud store without windows: the listing reply, the names timetables
// are stored under, the request paths, the centre's code, and the zip
// archive of a timetable, including archives a server could send to harm.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "comun/carpeta_temporal.h"
#include "exchange/nube.h"
#include "exchange/servidor.h"
#include "model/archivo_ini.h"
#include "platform/registry/registro.h"

namespace medranto::nube {
namespace {

namespace fs = std::filesystem;

// LeerLista finds where a record ends by its "<br", so a record built without this tail gives no
// entry.
std::string Registro(const std::string& fecha, const std::string& ruta) { return fecha + " --- " + ruta + "<br />"; }

// The text starts with the heading and its four blanks, as every listing with records in these
// tests does, and stays open: a case that wants the closing tag adds it itself.
std::string Listado(int n) {
    std::string r = "<html>    ";
    // The remainder keeps the day at one digit, so every date has the same 19 characters. Record
    // 10 gets "2024-01-00 10:00:00", and dates repeat from record 11 on, so only the names h1, h2
    // and so on tell the records apart.
    for (int i = 1; i <= n; ++i) r += Registro("2024-01-0" + std::to_string(i % 10) + " 10:00:00", "/x/h" + std::to_string(i) + ".zip");
    return r;
}

TEST(ListaNube, RegistrosHastaVeinteYCuentaDeLaLista) {
    struct Caso {
        const char* nombre;
        std::string respuesta;
        std::size_t entradas;
        // In every row this is the entries kept plus one. It stops at 21, because with 25 records
        // stored only 20 entries are kept.
        int cuenta;
        // Set only when a record has its "<br" but is too short to hold a date, separator and
        // path. Text that ends before any "<br" just ends the list.
        bool malformada;
    };
    const Caso casos[] = {
        {"empty reply", "", 0, 1, false},
        {"heading only", "<html>    </html>", 0, 1, false},
        {"19 stored", Listado(19), 19, 20, false},
        {"20 stored", Listado(20), 20, 21, false},
        {"25 stored, 20 shown", Listado(25), 20, 21, false},
        {"byte from 128 up ends the list", "<html>    \xE9" + Registro("2024-01-01 10:00:00", "/a.zip"), 0, 1, false},
        {"record without <br", "<html>    2024-01-01 10:00:00 --- /a.zip", 0, 1, false},
        {"record too short", "<html>    2024-01-01<br />", 0, 1, true},
        {"cut inside the date", "<html>    2024-01", 0, 1, false},
        {"closing text", Listado(2) + "</html>", 2, 3, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Lista l = LeerLista(c.respuesta);
        EXPECT_EQ(l.entradas.size(), c.entradas);
        EXPECT_EQ(l.cuenta, c.cuenta);
        EXPECT_EQ(l.malformada, c.malformada);
    }
    // With more records than fit, the first twenty are kept in the order of the reply: index 0 is
    // h1 and index 19 is h20.
    const Lista l = LeerLista(Listado(25));
    EXPECT_EQ(l.entradas[0].nombre, "h1");
    EXPECT_EQ(l.entradas[0].fecha, "2024-01-01 10:00:00");
    EXPECT_EQ(l.entradas[19].nombre, "h20");
}

TEST(ListaNube, NombreSinCarpetaNiExtension) {
    // Only the text after the last dot is cut as the extension, so "curso.2024.zip" keeps its
    // inner dot. The second record has neither folder nor extension and must come through whole.
    const Lista l = LeerLista("<html>    " + Registro("2024-05-06 07:08:09", "/nube/centro 7/curso.2024.zip") +
                              Registro("2024-05-06 07:08:10", "sin_carpeta") + "</html>");
    ASSERT_EQ(l.entradas.size(), 2u);
    EXPECT_EQ(l.entradas[0].nombre, "curso.2024");
    EXPECT_EQ(l.entradas[1].nombre, "sin_carpeta");
}

TEST(NombresNube, ComoSeGuardaYComoSeElige) {
    struct Caso {
        const char* tecleado;
        const char* guardar;  // "" refused
        const char* elegido;
    };
    // Saving cleans the typed name: "c:\datos\Curso 2024.dat" loses its folder and extension, then
    // becomes lower case with '_' for the blank. What cannot be cleaned, such as the byte DF, is
    // refused. That literal is split in two because the 'e' would otherwise be read as part of the
    // hex escape.
    const Caso casos[] = {
        {"Mi Horario.DAT", "mi_horario", "Mi Horario"},  // a blank is refused when picked
        {"c:\\datos\\Curso 2024.dat", "curso_2024", ""},
        {"/home/u/Cl\xE1sico", "-home-u-clasico", ""},  // the accents' pass makes '/' a '-'
        {"semana&x", "semana-x", ""},
        {"", "", ""},
        {"..", "", ""},
        {".oculto", "", ""},
        {"ma\xDF" "e", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        std::string error;
        EXPECT_EQ(NombreParaGuardar(c.tecleado, error), c.guardar);
        // An error text must be there exactly when the name is refused; a name that is accepted
        // must leave the string empty.
        EXPECT_EQ(error.empty(), *c.guardar != 0);
    }
    std::string error;
    EXPECT_EQ(NombreElegido("mi_horario", error), "mi_horario");
    // Picking does no cleaning. The blank that saving would turn into '_' makes the name fail
    // here, while "mi_horario", already in stored form, passes unchanged.
    EXPECT_EQ(NombreElegido("Mi Horario", error), "");
    EXPECT_EQ(NombreParaGuardar(std::string(MaxNombre + 1, 'a'), error), "");
    // The message has to name the length as the reason, since the letters themselves are all
    // allowed.
    EXPECT_NE(error.find("largo"), std::string::npos);
}

TEST(PeticionesNube, RutasConValoresEscapados) {
    // An empty code still sends its parameter, and without a file name the path has no "fichero"
    // at all.
    EXPECT_EQ(RutaPeticion(ScriptLista, ""), "/ctq21/nube/lista_nube.php?cod_centro=");
    // Unescaped, the code "C 1&x=2" would end at the '&' and add a parameter x of its own. The
    // blank becomes %20, '&' becomes %26 and '=' becomes %3D.
    EXPECT_EQ(RutaPeticion(ScriptSube, "C 1&x=2", "mi_horario.zip"),
              "/ctq21/nube/sube.php?cod_centro=C%201%26x%3D2&fichero=mi_horario.zip");
    EXPECT_EQ(RutaPeticion(ScriptBorra, "12", "a.zip"), "/ctq21/nube/borra.php?cod_centro=12&fichero=a.zip");
}

class PruebaNube : public ::testing::Test {
protected:
    CarpetaTemporal temporal;
    // Built from the member above, so the two must stay declared in this order.
    std::string carpeta = temporal.archivo("nube");
    // A file stream does not create folders, so the store's folder has to exist before a test
    // writes into it.
    void SetUp() override { fs::create_directories(carpeta); }

    void Escribir(const std::string& ruta, const std::string& texto) const {
        std::ofstream(ruta, std::ios::binary) << texto;
    }
    // A missing file reads as an empty string, so a check against some text also proves that the
    // file exists.
    static std::string Leer(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    // An archive of the given entries, as bytes.
    std::string Zip(const std::vector<std::pair<std::string, std::string>>& entradas) const {
        const std::string ruta = temporal.archivo("hecho.zip");
        // ZIP_CREATE opens an archive that is already there, so entries from an earlier call in
        // the same test would stay in the new one.
        fs::remove(ruta);
        zip_t* z = zip_open(ruta.c_str(), ZIP_CREATE, nullptr);
        for (const auto& [nombre, datos] : entradas) {
            // With a last argument of 0 libzip neither copies nor frees the data. The strings must
            // live until zip_close, which is when they are read and compressed.
            zip_source_t* s = zip_source_buffer(z, datos.data(), datos.size(), 0);
            zip_file_add(z, nombre.c_str(), s, ZIP_FL_OVERWRITE);
        }
        zip_close(z);
        return Leer(ruta);
    }
};

TEST_F(PruebaNube, ArchivoDeHorarioYAjustesIdaYVuelta) {
    // The explicit length carries the text past its zero byte: 15 characters, the zero and three
    // more bytes make 19.
    const std::string horario("SQLite format 3\0\x01\x02\xFF", 19);
    Escribir(RutaHorario(carpeta, "curso"), horario);
    Escribir(RutaAjustes(carpeta, "curso"), std::string(5000, '\x07'));
    std::string error;
    ASSERT_TRUE(CrearZip(carpeta, "curso", error)) << error;
    const std::string bytes = Leer(RutaZip(carpeta, "curso"));
    // With both originals gone, what is read back can only have come out of the archive.
    fs::remove(RutaHorario(carpeta, "curso"));
    fs::remove(RutaAjustes(carpeta, "curso"));
    ASSERT_TRUE(ExtraerZip(bytes, carpeta, "curso", error)) << error;
    EXPECT_EQ(Leer(RutaHorario(carpeta, "curso")), horario);
    EXPECT_EQ(Leer(RutaAjustes(carpeta, "curso")), std::string(5000, '\x07'));
    // The entries carry the names of the store, deflated.
    zip_error_t ze;
    zip_error_init(&ze);
    // The archive is read straight from `bytes`, which must outlive it because the source does not
    // own the memory.
    zip_t* z = zip_open_from_source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze), ZIP_RDONLY, &ze);
    ASSERT_NE(z, nullptr);
    EXPECT_STREQ(zip_get_name(z, 0, 0), "curso.dat");
    EXPECT_STREQ(zip_get_name(z, 1, 0), "curso.cfg");
    zip_stat_t st;
    zip_stat_index(z, 1, 0, &st);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    zip_discard(z);
}

TEST_F(PruebaNube, SoloSeExtraenLosDosArchivosDelHorarioPedido) {
    // Entries are matched by their whole name, ignoring case. A name with a folder is skipped, not
    // cut down to its last part, so the wrong entries hold "x" and only "CURSO.DAT" holds "bueno".
    // The archive has no settings, and that alone is no failure.
    const std::string bytes = Zip({{"../fuera.dat", "x"},
                                   {"../../curso.dat", "x"},
                                   {"sub/curso.dat", "x"},
                                   {"/tmp/curso.cfg", "x"},
                                   {"otro.dat", "x"},
                                   {"CURSO.DAT", "bueno"}});
    std::string error;
    ASSERT_TRUE(ExtraerZip(bytes, carpeta, "curso", error)) << error;
    EXPECT_EQ(Leer(RutaHorario(carpeta, "curso")), "bueno");
    std::vector<std::string> hay;
    // The walk starts above the store's folder, so a file written one level up, as "../fuera.dat"
    // would be, shows in the list.
    for (const auto& e : fs::recursive_directory_iterator(temporal.ruta())) hay.push_back(e.path().filename().string());
    // Directory iteration has no fixed order.
    std::sort(hay.begin(), hay.end());
    EXPECT_EQ(hay, (std::vector<std::string>{"curso.dat", "hecho.zip", "nube"}));
}

// Nothing of a refused archive reaches the store's folder: the local
// timetable and its settings stay as they were, also when only the second
// entry is damaged.
TEST_F(PruebaNube, ArchivosDanadosOSinHorarioSeRechazan) {
    Escribir(RutaHorario(carpeta, "curso"), "anterior");
    Escribir(RutaAjustes(carpeta, "curso"), "ajustes anteriores");
    const std::string bueno = Zip({{"curso.dat", std::string(4000, 'a')}});
    // A zip archive keeps its directory of entries at the end, so the first half alone has lost
    // it.
    std::string cortado = bueno.substr(0, bueno.size() / 2);
    std::string alterado = bueno;
    alterado[40] = static_cast<char>(alterado[40] ^ 0x55);  // inside the compressed data
    std::string ajustesAlterados = Zip({{"curso.dat", std::string(4000, 'b')}, {"curso.cfg", std::string(4000, 'c')}});
    // The search starts at 4 to pass the first entry's own signature at 0 and find the second
    // entry's header. That header takes 30 bytes and "curso.cfg" 9 more, so offset 40 falls in the
    // compressed settings.
    const std::size_t segunda = ajustesAlterados.find("PK\x03\x04", 4);
    ajustesAlterados[segunda + 40] = static_cast<char>(ajustesAlterados[segunda + 40] ^ 0x55);
    const std::pair<const char*, std::string> casos[] = {
        {"not an archive", "<html>404</html>"},
        {"empty", ""},
        {"cut", cortado},
        {"without the timetable", Zip({{"curso.cfg", "x"}, {"otro.dat", "y"}})},
        {"damaged data", alterado},
        {"timetable whole, settings damaged", ajustesAlterados},
    };
    for (const auto& [nombre, bytes] : casos) {
        SCOPED_TRACE(nombre);
        std::string error;
        EXPECT_FALSE(ExtraerZip(bytes, carpeta, "curso", error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Leer(RutaHorario(carpeta, "curso")), "anterior");
        EXPECT_EQ(Leer(RutaAjustes(carpeta, "curso")), "ajustes anteriores");
        // The half-written copies must be gone too, whichever entry caused the refusal.
        EXPECT_FALSE(fs::exists(RutaHorario(carpeta, "curso") + ".parcial"));
        EXPECT_FALSE(fs::exists(RutaAjustes(carpeta, "curso") + ".parcial"));
    }
}

// The steps build on one another in the same registry file, so their order matters: no key, the
// 32-bit key alone, the plain key without a value, then the plain key with one.
TEST(CentroNube, CodigoDelRegistro) {
    CarpetaTemporal temporal;
    EXPECT_EQ(IdCentro(), "");  // neither key
    fs::create_directories(fs::path(registro::RutaRegistro()).parent_path());
    ArchivoIni ini(registro::RutaRegistro());
    ASSERT_TRUE(ini.Escribir(registro::ClaveFabricante32, "IdCentro", "32"));
    EXPECT_EQ(IdCentro(), "32");
    // Creating the section without a value shows that the key's existence decides which one is
    // read: the "32" still stored under the other key is not used as a fallback.
    ASSERT_TRUE(ini.CrearSeccion(registro::ClaveFabricante));
    EXPECT_EQ(IdCentro(), "");  // the plain key wins, even without the value
    ASSERT_TRUE(ini.Escribir(registro::ClaveFabricante, "IdCentro", "C-7"));
    EXPECT_EQ(IdCentro(), "C-7");
}

}  // namespace
}  // namespace medranto::nube
