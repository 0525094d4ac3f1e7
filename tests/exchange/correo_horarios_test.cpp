/*
 * Follows timetable mail from the choice of recipients to delivery. Rows of teachers become
 * recipients with up to two PDF paths each, and those recipients go either into an ini file or out
 * through a local SMTP server that records what it receives. The fixture supplies groups with
 * tutors, a temporary program folder and a fake PDF maker that logs its requests, so the tests can
 * check both the files and the order in which they were asked for. The mail settings are tested
 * apart, by a round trip through the settings file and fixed-size fields. Model text is in a
 * single-byte encoding, while file names and sent bodies are expected in UTF-8.
 */
#include "exchange/correo_horarios.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "app/configuracion.h"
#include "app/estado_programa.h"
#include "comun/carpeta_temporal.h"
#include "comun/mime_prueba.h"
#include "comun/modelo_prueba.h"
#include "comun/servidor_smtp_prueba.h"
#include "model/archivo_ini.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

TEST(DireccionCorreo, SoloLasQueEmpiezanPorLetraYTienenPuntoTrasLaUltimaArroba) {
    struct Caso {
        const char* direccion;
        bool valida;
    } casos[] = {
        {"a@b.cd", true},
        {"ana.garcia@escuela.edu.es", true},
        {"ana@escuela", false},          // no '.' after the '@'
        {"1ana@escuela.es", false},      // begins with a digit
        {"ana.garcia@escuela", false},   // the only '.' before the '@'
        {"ana@escuela.", false},         // ends in '.'
        {"ana", false},
        {"", false},
        {"\xE1ngel@escuela.es", false},  // an accented letter is not a letter here
        {"ana@x@escuela.es", true},      // the last '@' counts
        {"ana@escuela.es@x", false},
    };
    for (const auto& c : casos) EXPECT_EQ(EmailValido(c.direccion), c.valida) << c.direccion;
}

// Digits are read from the first character and reading stops at the first other one, so "25
// (smtp)" gives 25, while " 25" gives 0 because not even a space is skipped. A number too large is
// held at 65536, one above the highest port, so it stays recognisable as out of range instead of
// wrapping round to a usable port.
TEST(DireccionCorreo, PuertoEsElNumeroDelPrincipio) {
    struct Caso {
        const char* texto;
        int puerto;
    } casos[] = {{"587", 587}, {"25 (smtp)", 25}, {"", 0}, {"smtp", 0}, {" 25", 0}, {"99999999", 65536}};
    for (const auto& c : casos) EXPECT_EQ(PuertoSmtp(c.texto), c.puerto) << c.texto;
}

// Shared ground for the mail tests: four groups with their tutors and a PDF maker under the test's
// control. ANA tutors two groups, which lets a test see which of them is chosen, and one tutor has
// a non-ASCII abbreviation.
class PruebaCorreo : public PruebaModelo {
protected:
    CarpetaTemporal carpeta_;
    std::vector<std::pair<int, std::string>> pedidos_;  // kind and abbreviation of each PDF asked for
    // The empty string is a possible entry too: it stands for the request that covers everybody.
    std::set<std::string> sinArchivo_;                   // abbreviations for which no file is made

    void SetUp() override {
        PruebaModelo::SetUp();
        // The mail folder must lie inside the temporary folder, so the program folder is set
        // before a test asks for any path.
        CarpetaPrograma.asignar(carpeta_.ruta().c_str());
        const char* grupos[][2] = {{"1A", "PEP"}, {"1B", "ANA"}, {"2A", "ANA"}, {"2B", "MU\xD1"}};
        for (const auto& [abrev, tutor] : grupos) {
            // The count is raised in the same expression that picks the slot, so the groups take
            // consecutive positions in the order listed, and later additions by a test go after
            // them.
            TRecurso& g = m().Grupos[m().NumGrupos++];
            g.ABREV.asignar(abrev);
            g.TUTOR.asignar(tutor);
        }
    }

    // The returned function captures the fixture, so it must not outlive the test. It logs the
    // request before deciding whether to make the file; a PDF that fails therefore still shows up
    // in pedidos_.
    HacerPdf Pdf() {
        return [this](int tipo, const std::string& abrev, const std::string& ruta) {
            pedidos_.emplace_back(tipo, abrev);
            // The content repeats the kind and the abbreviation, so a test that decodes an
            // attachment can tell which request it came from, such as "%PDF-1.4 2:1B" for group
            // 1B.
            if (!sinArchivo_.count(abrev)) std::ofstream(ruta, std::ios::binary) << "%PDF-1.4 " << tipo << ":" << abrev;
        };
    }
    std::string Qtemp(const std::string& nombre) { return (fs::path(CarpetaCorreo()) / nombre).string(); }
};

// Goes through one row for each reason to send, skip or report. Eight rows go in and four
// recipients come out: PEP is unmarked and passes in silence, BEA and EVA lack a valid address,
// and LUZ has no file. The last three are named in faltas.
TEST_F(PruebaCorreo, CadaProfesorMarcadoConDireccionYHorarioConElDeSuPrimerGrupoTutorado) {
    sinArchivo_ = {"LUZ"};
    // Left over from an earlier sending. If it were not discarded, LUZ would be sent an old
    // timetable as if it were the new one.
    std::ofstream(Qtemp("LUZ.pdf")) << "%PDF de un envio anterior";
    const std::vector<FilaProfesor> filas = {
        {"ANA", "ana@escuela.es", true},    // tutors 1B and 2A: only 1B
        {"BEA", "sin-arroba", true},        // invalid address
        {"MU\xD1", "m@escuela.es", true},   // tutors 2B
        {"PEP", "pep@escuela.es", false},   // not marked
        {"LUZ", "luz@escuela.es", true},    // its file is not made (the old one does not count)
        {"EVA", "", true, "Eva Ruiz"},      // no address (named as the user sees her)
        {"TOM", "tom@escuela.es", true},    // tutors nobody
        {"ana", "otra@escuela.es", true},   // tutor abbreviations compare exactly
    };
    std::string faltas;
    const auto d = PrepararProfesores(filas, Pdf(), faltas);
    // The literal is split after \xED because a hexadecimal escape takes in every hex digit that
    // follows, and the "a" of the next word is one.
    EXPECT_EQ(faltas, "No se pudo hacer el archivo " + Qtemp("LUZ.pdf") +
                          "\nSin una direcci\xF3n de correo v\xE1lida, no se env\xED" "a nada a: BEA, Eva Ruiz\n");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].email, "ana@escuela.es");
    EXPECT_EQ(d[0].archi1, Qtemp("ANA.pdf"));
    EXPECT_EQ(d[0].archi2, Qtemp("1B.pdf"));
    EXPECT_EQ(d[1].email, "m@escuela.es");
    // The abbreviation holds the single byte D1, and the file name holds the same letter as the
    // UTF-8 pair C3 91.
    EXPECT_EQ(d[1].archi1, Qtemp("MU\xC3\x91.pdf"));
    EXPECT_EQ(d[1].archi2, Qtemp("2B.pdf"));
    EXPECT_EQ(d[2].email, "tom@escuela.es");
    EXPECT_EQ(d[2].archi2, "");
    EXPECT_EQ(d[3].archi2, "");
    // Requests come in row order, each teacher before the tutored group. Rows without a valid
    // address ask for nothing, and neither does the unmarked one.
    const std::vector<std::pair<int, std::string>> pedidos = {
        {1, "ANA"}, {2, "1B"}, {1, "MU\xD1"}, {2, "2B"}, {1, "LUZ"}, {1, "TOM"}, {1, "ana"}};
    EXPECT_EQ(pedidos_, pedidos);
    // The result is a position in the group list, counted from zero: 1B is the first group with
    // ANA as tutor and stands at 1. An empty abbreviation matches nobody, even if a group has no
    // tutor.
    EXPECT_EQ(GrupoTutorado("ANA"), 1);
    EXPECT_EQ(GrupoTutorado(""), -1);
}

// Abbreviations are text, never paths: each PDF file is a new file of the
// mail folder, whatever the abbreviation holds, and none is named twice
// (the teacher "1A" and the group "1A" he tutors get two files).
TEST_F(PruebaCorreo, LasAbreviaturasNombranArchivosDeLaCarpetaDelCorreo) {
    const char* grupos[][2] = {{"1/A", "A/B"}, {"1A", "1A"}, {"..", "/x"}};
    for (const auto& [abrev, tutor] : grupos) {
        TRecurso& g = m().Grupos[m().NumGrupos++];
        g.ABREV.asignar(abrev);
        g.TUTOR.asignar(tutor);
    }
    // Sits directly in the program folder, where an abbreviation with "../" in it might lead. Its
    // content is compared at the end to show that no PDF was written over it.
    const fs::path fuera = carpeta_.ruta() / "x.pdf";
    std::ofstream(fuera) << "de otro";
    const std::vector<FilaProfesor> filas = {
        {"../../x", "a@escuela.es", true}, {"/x", "b@escuela.es", true},   {"A/B", "c@escuela.es", true},
        {".oculto", "d@escuela.es", true}, {"1A", "e@escuela.es", true},   {"a\x01b", "f@escuela.es", true},
        {"1a", "g@escuela.es", true},
    };
    std::string faltas;
    const auto d = PrepararProfesores(filas, Pdf(), faltas);
    EXPECT_EQ(faltas, "");
    ASSERT_EQ(d.size(), filas.size());  // nobody dropped
    std::set<std::string> nombres;
    for (const DestinatarioCorreo& r : d)
        for (const std::string& ruta : {r.archi1, r.archi2}) {
            if (ruta.empty()) continue;
            // Four things are asked of each path: it lies directly in the mail folder, is not a
            // hidden name, exists as a regular file, and has not been used before. The set's
            // insert returns false for a repeated name.
            EXPECT_EQ(fs::path(ruta).parent_path(), fs::path(CarpetaCorreo())) << ruta;
            EXPECT_NE(fs::path(ruta).filename().string().front(), '.') << ruta;
            EXPECT_TRUE(fs::is_regular_file(ruta)) << ruta;
            EXPECT_TRUE(nombres.insert(fs::path(ruta).filename().string()).second) << ruta;
        }
    EXPECT_EQ(d[2].archi2, Qtemp("1_A.pdf"));  // the tutor group "1/A" is attached
    EXPECT_EQ(d[4].archi1, Qtemp("1A.pdf"));
    // Teacher and group share the abbreviation "1A", so the second file gets a number.
    EXPECT_EQ(d[4].archi2, Qtemp("1A-2.pdf"));
    // Case is ignored when looking for a free name, so "1a" clashes with 1A.pdf. The number 2 is
    // taken by 1A-2.pdf, which leaves 3. The two would otherwise be one file on a file system that
    // does not tell case apart.
    EXPECT_EQ(d[6].archi1, Qtemp("1a-3.pdf"));
    std::ifstream f(fuera);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "de otro");
}

// An empty abbreviation asks for everybody: kind 1 for all teachers and kind 2 for all groups.
// When neither can be made, the recipient is still returned with its address but with empty paths,
// and each failure adds a line to faltas.
TEST_F(PruebaCorreo, LaAdministracionRecibeTodosLosProfesoresYTodosLosGrupos) {
    sinArchivo_ = {""};
    std::ofstream(Qtemp("Prof.pdf")) << "%PDF de un envio anterior";
    std::string faltas;
    const auto d = PrepararAdministracion("direccion@escuela.es", Pdf(), faltas);
    EXPECT_EQ(d.email, "direccion@escuela.es");
    EXPECT_EQ(d.archi1, "");  // not made this time: an old file never goes instead
    EXPECT_EQ(d.archi2, "");
    EXPECT_EQ(pedidos_, (std::vector<std::pair<int, std::string>>{{1, ""}, {2, ""}}));
    EXPECT_FALSE(fs::exists(Qtemp("Prof.pdf")));
    EXPECT_EQ(faltas, "No se pudo hacer el archivo " + Qtemp("Prof.pdf") + "\nNo se pudo hacer el archivo " +
                          Qtemp("Grup.pdf") + "\n");
}

// Builds an outgoing message with a chosen number of numbered lines, so that tests can go below or
// above the twenty the mail file holds. The address is the local machine, so nothing leaves it.
CorreoSaliente Saliente(int lineas, const std::string& puerto = "587") {
    CorreoSaliente c{"centro@escuela.es", "127.0.0.1", "jefatura", "clave-secreta", puerto,
                     "Horario de se\xF1or\xEDo", {}};
    for (int i = 0; i < lineas; ++i) c.lineas.push_back("L\xED" "nea " + std::to_string(i));
    return c;
}

// The lines of a file, and its keys in the order written.
std::vector<std::string> Lineas(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::vector<std::string> l;
    for (std::string s; std::getline(f, s);) {
        // The files may end lines in CR LF, and getline removes only the LF.
        if (!s.empty() && s.back() == '\r') s.pop_back();
        l.push_back(s);
    }
    return l;
}

// Covers the exact key order of the CONFIG section and then the recipient sections, which are
// numbered from 1. Twenty-five lines are supplied, but the file has keys 0 to 19 only.
TEST_F(PruebaCorreo, ArchivoDeCorreoDeProfesoresConVeinteLineasYUnaSeccionPorProfesor) {
    const std::string ruta = RutaArchivoCorreo();
    // An existing section shows that the file is written anew: VIEJO must be gone from the list of
    // sections afterwards.
    std::ofstream(ruta) << "[VIEJO]\nX=1\n";
    const std::vector<DestinatarioCorreo> d = {{"ana@escuela.es", Qtemp("ANA.pdf"), Qtemp("1B.pdf")},
                                               {"tom@escuela.es", Qtemp("TOM.pdf"), ""}};
    ASSERT_TRUE(EscribirArchivoCorreo(ruta, DestinoCorreo::Profesores, Saliente(25), d));

    std::vector<std::string> esperado = {"[CONFIG]",
                                         "EmailCentro=centro@escuela.es",
                                         "SMTP=127.0.0.1",
                                         "Usuario=jefatura",
                                         "Password=clave-secreta",
                                         "AsuntoProfes=Horario de se\xF1or\xEDo",
                                         "PuertoSMTP=587"};
    for (int i = 0; i < 20; ++i) esperado.push_back("TextoProfes" + std::to_string(i) + "=L\xED" "nea " + std::to_string(i));
    std::vector<std::string> leidas = Lineas(ruta);
    // Blank lines are dropped so that the comparison depends on the keys and their order, not on
    // the spacing between sections.
    leidas.erase(std::remove(leidas.begin(), leidas.end(), std::string()), leidas.end());
    // Guards the range built in the next statement, which would run past the end of a shorter
    // file.
    ASSERT_GE(leidas.size(), esperado.size());
    EXPECT_EQ(std::vector<std::string>(leidas.begin(), leidas.begin() + esperado.size()), esperado);

    ArchivoIni ini(ruta);
    EXPECT_EQ(ini.Secciones(), (std::vector<std::string>{"CONFIG", "PROF1", "PROF2"}));
    EXPECT_EQ(ini.Leer("PROF1", "Email", "no"), "ana@escuela.es");
    EXPECT_EQ(ini.Leer("PROF1", "Archi1", "no"), Qtemp("ANA.pdf"));
    EXPECT_EQ(ini.Leer("PROF1", "Archi2", "no"), Qtemp("1B.pdf"));
    // The default "no" tells a missing key from an empty one. The second PDF is absent, but its
    // key is still written.
    EXPECT_EQ(ini.Leer("PROF2", "Archi2", "no"), "");
    EXPECT_FALSE(ini.Buscar("CONFIG", "TextoProfes20"));
    struct stat st {};
    ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // it holds the password
}

// The mail file is readable by its owner only from its first byte on: a
// write that fails half-way (here the file size limit stops it after the
// password is in) leaves no copy others may read, even under umask 0 and
// with a temporary file left readable by all by an earlier write.
TEST_F(PruebaCorreo, ElArchivoDeCorreoEsPrivadoAunqueSuEscrituraFalle) {
    const std::string ruta = RutaArchivoCorreo();
    std::ofstream(ruta + ".tmp") << "resto";
    fs::permissions(ruta + ".tmp", fs::perms::all);
    // With a mask of zero the process takes no permission bits away, so the privacy of the file
    // has to come from the mode it is created with.
    const mode_t mascara = umask(0);
    // Going over the file size limit raises this signal, which would end the test program. When it
    // is ignored, the write returns an error instead, and that is the failure wanted here.
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{}, corto{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
    corto = limite;
    // The password line ends within the first hundred bytes or so, and twenty text lines go well
    // past 200. The write therefore stops after the secret is stored but before the file is
    // complete.
    corto.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &corto), 0);
    const bool escrito = EscribirArchivoCorreo(ruta, DestinoCorreo::Profesores, Saliente(20), {});
    // The limit, signal and mask belong to the whole process, so they are put back before the
    // checks and before other tests write files.
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, senal);
    umask(mascara);
    EXPECT_FALSE(escrito);
    for (const std::string& archivo : {ruta, ruta + ".tmp"}) {
        struct stat st {};
        // Either of the two files may be absent after the failure; only those that exist have to
        // be private.
        if (::stat(archivo.c_str(), &st) != 0) continue;
        EXPECT_EQ(st.st_mode & 0077, 0u) << archivo;
    }
    ASSERT_TRUE(fs::exists(ruta));
    EXPECT_EQ(ArchivoIni(ruta).Leer("CONFIG", "Password", ""), "clave-secreta");  // the password was in
}

// Two lines are given, and keys 2 to 19 are still written, but empty. Buscar is used for them
// because its optional result separates an empty value from an absent key, which TextoAdmin2 and
// AsuntoProfes show in turn.
TEST_F(PruebaCorreo, ArchivoDeCorreoDeLaAdministracionConLineasVaciasYSinProfesores) {
    const std::string ruta = RutaArchivoCorreo();
    const DestinatarioCorreo d{"direccion@escuela.es", Qtemp("Prof.pdf"), Qtemp("Grup.pdf")};
    ASSERT_TRUE(EscribirArchivoCorreo(ruta, DestinoCorreo::Administracion, Saliente(2), {d}));
    ArchivoIni ini(ruta);
    EXPECT_EQ(ini.Secciones(), (std::vector<std::string>{"CONFIG", "ADMINISTRACION"}));
    EXPECT_EQ(ini.Leer("CONFIG", "AsuntoAdmin", "no"), "Horario de se\xF1or\xEDo");
    EXPECT_EQ(ini.Leer("CONFIG", "TextoAdmin1", "no"), "L\xED" "nea 1");
    EXPECT_EQ(ini.Buscar("CONFIG", "TextoAdmin2"), std::optional<std::string>(""));
    EXPECT_EQ(ini.Buscar("CONFIG", "TextoAdmin19"), std::optional<std::string>(""));
    EXPECT_FALSE(ini.Buscar("CONFIG", "AsuntoProfes"));
    EXPECT_EQ(ini.Leer("ADMINISTRACION", "Archi2", "no"), Qtemp("Grup.pdf"));

    // With no recipients the write succeeds and leaves CONFIG alone. It also clears the
    // ADMINISTRACION section written above.
    ASSERT_TRUE(EscribirArchivoCorreo(ruta, DestinoCorreo::Profesores, Saliente(0), {}));
    EXPECT_EQ(ArchivoIni(ruta).Secciones(), std::vector<std::string>{"CONFIG"});
    // The parent folder does not exist and is not created, so the write reports failure.
    EXPECT_FALSE(EscribirArchivoCorreo((carpeta_.ruta() / "no" / "hay.ini").string(), DestinoCorreo::Profesores,
                                       Saliente(0), {}));
}

// Saves the settings to fixed-size fields, writes them to disk, empties the model and loads them
// again, so the second half of the test can only see what the file held. Several values are too
// long on purpose, to show that each is cut at its own limit without spilling into its neighbour.
TEST_F(PruebaCorreo, AjustesDeCorreoIdaYVueltaPorElArchivoDeAjustes) {
    AjustesEmail a;
    a.textoProfes = "Estimado profesor:\r\nle env\xED" "o su horario.\r\n";
    a.textoAdmin = std::string(2000, 'x');  // beyond the field: bounded
    a.tituloProfes = "Horario del a\xF1o";
    a.tituloAdmin = std::string(150, 'T');
    a.direccionAdmin = "direccion@escuela.es";
    a.direccionCentro = "centro@escuela.es";
    a.smtp = "smtp.escuela.es";
    a.usuario = "jefatura";
    a.password = std::string(90, 'p');
    a.puerto = "5870000000";
    a.gmail = true;
    a.autSegura = false;
    GuardarAjustesEmail(a, m().Correo);
    ASSERT_TRUE(SalvarConfiguracion(AjustesPrograma));
    m().Correo = TAjustesCorreo{};
    ASSERT_TRUE(LeerConfiguracion(AjustesPrograma));
    const AjustesEmail b = LeerAjustesEmail(m().Correo);
    EXPECT_EQ(b.textoProfes, a.textoProfes);
    // One position of the field is kept for the terminating null, so a text of 2000 characters
    // comes back as capacity minus one.
    EXPECT_EQ(b.textoAdmin, std::string(decltype(TAjustesCorreo::mensajeAdmin)::capacidad - 1, 'x'));
    EXPECT_EQ(b.tituloProfes, a.tituloProfes);
    EXPECT_EQ(b.tituloAdmin, std::string(MaxCampoEmail, 'T'));
    EXPECT_EQ(b.direccionAdmin, a.direccionAdmin);
    EXPECT_EQ(b.direccionCentro, a.direccionCentro);
    EXPECT_EQ(b.smtp, a.smtp);
    EXPECT_EQ(b.usuario, a.usuario);
    EXPECT_EQ(b.password, std::string(MaxPasswordEmail, 'p'));  // never runs into the port
    // Ten characters were given and the first eight are kept.
    EXPECT_EQ(b.puerto, "58700000");
    EXPECT_TRUE(b.gmail);
    EXPECT_FALSE(b.autSegura);
    // The password, port and both switches share this block at fixed positions. Byte 79 must be
    // null even after an overlong password, and with gmail set and autSegura clear, bytes 89 and
    // 90 hold '1' and '0'.
    const auto& bloque = m().Correo.campos[6];
    EXPECT_EQ(bloque[79], '\0');
    EXPECT_EQ(bloque[89], '1');
    EXPECT_EQ(bloque[90], '0');

    // Saves shorter values over the long ones. The port must read "25" and not "25700000", so
    // nothing of the earlier text may show through.
    a.gmail = false;
    a.autSegura = true;
    a.puerto = "25";
    a.password = "corta";
    GuardarAjustesEmail(a, m().Correo);
    const AjustesEmail c = LeerAjustesEmail(m().Correo);
    EXPECT_EQ(c.puerto, "25");
    EXPECT_EQ(c.password, "corta");
    EXPECT_FALSE(c.gmail);
    EXPECT_TRUE(c.autSegura);
}

// Blank fields must read as empty text and cleared switches, even though no '0' or '1' was ever
// stored for them.
TEST_F(PruebaCorreo, AjustesVaciosDeUnProgramaRecienEmpezado) {
    const AjustesEmail a = LeerAjustesEmail(TAjustesCorreo{});
    EXPECT_EQ(a.password, "");
    EXPECT_EQ(a.puerto, "");
    EXPECT_FALSE(a.gmail);
    EXPECT_FALSE(a.autSegura);
}

// Adds a live test server to the mail fixture. Its account matches the user and password that
// Saliente fills in, so a message is accepted unless a test changes one of them.
class PruebaCorreoSmtp : public PruebaCorreo {
protected:
    // Uses carpeta_ from the base class, which is already constructed when this member is
    // initialised.
    ServidorSmtpPrueba servidor_{carpeta_.ruta() / "smtp", "jefatura", "clave-secreta"};
    CorreoSaliente Correo(int lineas) { return Saliente(lineas, std::to_string(servidor_.puerto())); }
};

// The direct route is not bound by the twenty lines of the mail file: all 25 arrive in the body.
// ANA gets a body and two PDFs, three parts in all, while TOM tutors no group and gets two parts.
TEST_F(PruebaCorreoSmtp, UnMensajePorProfesorConTodasLasLineasYSusPdf) {
    const std::vector<FilaProfesor> filas = {{"ANA", "ana@escuela.es", true}, {"TOM", "tom@escuela.es", true}};
    std::string faltas;
    const auto d = PrepararProfesores(filas, Pdf(), faltas);
    EXPECT_EQ(EnviarPorSmtp(Correo(25), d), "");
    const auto r = servidor_.Recibidos();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].para, std::vector<std::string>{"<ana@escuela.es>"});
    EXPECT_EQ(r[0].de, "<centro@escuela.es>");
    const auto partes = mime_prueba::Partes(r[0].datos, "=_Parte_de_horarios_0");
    ASSERT_EQ(partes.size(), 3u);
    const std::string cuerpo = partes[0].Decodificado();
    // Twenty-five lines joined by line breaks, with none after the last, make 24.
    EXPECT_EQ(std::count(cuerpo.begin(), cuerpo.end(), '\n'), 24);  // all 25 lines, not the file's 20
    EXPECT_NE(cuerpo.find("L\xC3\xADnea 24"), std::string::npos);
    EXPECT_EQ(partes[1].Decodificado(), "%PDF-1.4 1:ANA");
    EXPECT_EQ(partes[2].Decodificado(), "%PDF-1.4 2:1B");
    EXPECT_EQ(mime_prueba::Partes(r[1].datos, "=_Parte_de_horarios_0").size(), 2u);  // no group
    // The subject has accented letters, which a mail header cannot carry as they are, so it
    // travels as a Base64 encoded word.
    EXPECT_NE(r[0].datos.find("Subject: =?UTF-8?B?"), std::string::npos);
}

// An empty list still opens the session and logs in, so a wrong account would show even without
// anyone to write to.
TEST_F(PruebaCorreoSmtp, SinDestinatariosConectaYAutenticaYNoEnviaNada) {
    EXPECT_EQ(EnviarPorSmtp(Correo(1), {}), "");
    const auto registro = servidor_.Registro();
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "AUTH ok"), 1);
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "DATA"), 0);
}

// A failure of the server ends the sending, and says on which address and
// who got his message and who did not; an attachment that cannot be read
// leaves out only its recipient, named in the error, and the next ones
// still get their mail.
TEST_F(PruebaCorreoSmtp, UnFalloDelServidorDetieneElEnvioYUnAdjuntoQueFaltaSoloASuDestinatario) {
    const std::string puerto = std::to_string(servidor_.puerto());
    struct Caso {
        const char* nombre;
        std::string puerto, clave, segundo;
        bool adjuntoQueFalta;
        std::size_t enviados;
        std::vector<std::string> dice;
    } casos[] = {
        {"sin puerto", "", "clave-secreta", "tom@escuela.es", false, 0,
         {"No se ha enviado ning\xFAn correo.\nSin enviar: ana@escuela.es, tom@escuela.es, eva@escuela.es\n"}},
        {"cuenta mala", puerto, "otra", "tom@escuela.es", false, 0,
         {"No se ha enviado ning\xFAn correo.\nSin enviar: ana@escuela.es, tom@escuela.es, eva@escuela.es\n"}},
        {"destinatario rechazado", puerto, "clave-secreta", "rechazado@escuela.es", false, 1,
         {"550", "(rechazado@escuela.es)\nEnviados: ana@escuela.es\nSin enviar: rechazado@escuela.es, eva@escuela.es\n"}},
        {"adjunto que no se puede leer", puerto, "clave-secreta", "tom@escuela.es", true, 2,
         {"FALTA.pdf (tom@escuela.es)\n"}},
    };
    for (const auto& c : casos) {
        // The server keeps its messages from one case to the next, so each case counts only those
        // added since this point.
        const std::size_t antes = servidor_.Recibidos().size();
        CorreoSaliente correo = Saliente(1, c.puerto);
        correo.password = c.clave;
        std::vector<DestinatarioCorreo> d = {{"ana@escuela.es", Qtemp("ANA.pdf"), ""},
                                             {c.segundo, Qtemp("FALTA.pdf"), ""},
                                             {"eva@escuela.es", Qtemp("ANA.pdf"), ""}};
        std::ofstream(d[0].archi1) << "%PDF";
        // The cases that do not test attachments give the second recipient a file that exists, so
        // the failure can only come from the port, the account or the address.
        if (!c.adjuntoQueFalta) d[1].archi1 = d[0].archi1;
        const std::string error = EnviarPorSmtp(correo, d);
        EXPECT_FALSE(error.empty()) << c.nombre;
        // The error text is meant for the user to read, so the password must not appear in it, not
        // even when the login is what failed.
        EXPECT_EQ(error.find(correo.password), std::string::npos) << c.nombre;
        // In the rejected case only the first of three gets the message, since the third is not
        // tried after the refusal. With the unreadable attachment two do, the first and the third.
        EXPECT_EQ(servidor_.Recibidos().size() - antes, c.enviados) << c.nombre;
        for (const auto& texto : c.dice) EXPECT_NE(error.find(texto), std::string::npos) << c.nombre << ": " << error;
    }
}

}  // namespace
}  // namespace medranto
