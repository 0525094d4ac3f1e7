/*
 * Prepares and sends the timetable mails. The settings are unpacked from the model's fixed blocks
 * into named texts and packed back. For a sending, the recipients are prepared first, which makes
 * their PDF files through a callback; the list then goes either into the mail file or straight
 * through one SMTP session. Windows-1252 texts become UTF-8 for file names, the server and the
 * message, while paths go the other way when they enter the mail file or an error text. Failures
 * are returned as text or as false for the caller to show.
 */
#include "exchange/correo_horarios.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include "app/carpeta_programa.h"
#include "app/nombres_archivo.h"
#include "model/archivo_ini.h"
#include "model/codificacion.h"
#include "model/traduccion.h"
#include "platform/net/mensaje_correo.h"
#include "platform/net/smtp.h"

namespace medranto {

namespace fs = std::filesystem;

namespace {

// Fields of the seven 100-byte blocks.
enum CampoEmail : std::size_t { TituloProfes, TituloAdmin, DireccionAdmin, DireccionCentro, Smtp, Usuario, Password };
// Places inside the last block, which the password shares with other settings: password in bytes 0
// to 78, port in 80 to 87, flags in 89 and 90. Bytes 79 and 88 are left between them for the ends
// of the texts.
constexpr std::size_t kPosPuerto = 80, kPosGmail = 89, kPosAutSegura = 90;
constexpr int kLineasArchivo = 20;

std::string Acotado(const std::string& s, std::size_t largo) { return s.substr(0, largo); }

bool Existe(const std::string& ruta) {
    std::error_code e;
    return fs::is_regular_file(ruta, e);
}

// The file made afresh: one left by an earlier sending never goes instead.
// False, with a line in `faltas`, when it was not made.
bool HacerPdfNuevo(const HacerPdf& pdf, int tipo, const std::string& abrev, const std::string& ruta,
                   std::string& faltas) {
    std::error_code e;
    // The callback returns nothing, so success is judged by the file being there afterwards; that
    // is why the old one has to go first.
    fs::remove(ruta, e);
    pdf(tipo, abrev, ruta);
    if (Existe(ruta)) return true;
    faltas += "No se pudo hacer el archivo " + AnsiDesdeUtf8(ruta) + "\n";
    return false;
}

bool EscribirConfig(ArchivoIni& ini, DestinoCorreo destino, const CorreoSaliente& c) {
    // The destination decides only the names of the subject and body keys; sender, server and
    // login go under the same keys for both.
    const bool profes = destino == DestinoCorreo::Profesores;
    const std::pair<const char*, std::string> claves[] = {
        {"EmailCentro", c.remitente},
        {"SMTP", c.smtp},
        {"Usuario", c.usuario},
        {"Password", c.password},
        {profes ? "AsuntoProfes" : "AsuntoAdmin", c.asunto},
        {"PuertoSMTP", c.puerto},
    };
    for (const auto& [clave, valor] : claves)
        if (!ini.Escribir("CONFIG", clave, valor)) return false;
    const std::string texto = profes ? "TextoProfes" : "TextoAdmin";
    // All 20 line keys are written whatever the length of the text: 3 lines fill TextoProfes0 to
    // TextoProfes2 and leave 3 to 19 empty. Lines beyond the twentieth do not go into the file.
    for (int i = 0; i < kLineasArchivo; ++i) {
        const std::string linea = i < static_cast<int>(c.lineas.size()) ? c.lineas[i] : std::string();
        if (!ini.Escribir("CONFIG", texto + std::to_string(i), linea)) return false;
    }
    return true;
}

bool EscribirDestinatario(ArchivoIni& ini, const std::string& seccion, const DestinatarioCorreo& d) {
    return ini.Escribir(seccion, "Email", d.email) && ini.Escribir(seccion, "Archi1", AnsiDesdeUtf8(d.archi1)) &&
           ini.Escribir(seccion, "Archi2", AnsiDesdeUtf8(d.archi2));
}

bool LeerArchivo(const std::string& ruta, std::string& bytes) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return false;
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

// The message of one recipient, or the error of an attachment that cannot be read.
std::string Mensaje(const CorreoSaliente& c, const DestinatarioCorreo& d, std::string& mensaje) {
    // The return value is the error text, empty on success, and `mensaje` is filled only in that
    // case.
    MensajeCorreo m;
    m.de = Utf8DesdeAnsi(c.remitente);
    m.para = {Utf8DesdeAnsi(d.email)};
    m.asunto = Utf8DesdeAnsi(c.asunto);
    for (const auto& l : c.lineas) m.lineas.push_back(Utf8DesdeAnsi(l));
    for (const std::string* ruta : {&d.archi1, &d.archi2}) {
        if (ruta->empty()) continue;
        // The recipient sees the bare file name; the folder on this machine is left out.
        AdjuntoCorreo a{fs::path(*ruta).filename().string(), "application/pdf", {}};
        if (!LeerArchivo(*ruta, a.contenido)) return "No se puede leer el archivo adjunto " + AnsiDesdeUtf8(*ruta);
        m.adjuntos.push_back(std::move(a));
    }
    mensaje = ComponerMensaje(m, FechaCorreo());
    return {};
}

std::string Direcciones(const std::vector<std::string>& direcciones) {
    std::string s;
    for (const auto& d : direcciones) s += (s.empty() ? "" : ", ") + d;
    return s;
}

// After a failure of the server: who got the message and who did not.
std::string QuienRecibio(const std::vector<std::string>& enviados, std::span<const DestinatarioCorreo> pendientes) {
    std::string texto = enviados.empty()
                            ? Traducir("SNingunCorreoEnviado", "No se ha enviado ning\xFAn correo.") + "\n"
                            : Traducir("SCorreosEnviados", "Enviados: ") + Direcciones(enviados) + "\n";
    std::vector<std::string> sinEnviar;
    for (const auto& d : pendientes) sinEnviar.push_back(d.email);
    if (!sinEnviar.empty()) texto += Traducir("SCorreosSinEnviar", "Sin enviar: ") + Direcciones(sinEnviar) + "\n";
    return texto;
}

}  // namespace

AjustesEmail LeerAjustesEmail(const TAjustesCorreo& c) {
    AjustesEmail a;
    a.textoProfes = c.mensajeProfes.str();
    a.textoAdmin = c.mensajeAdmin.str();
    const auto campo = [&c](CampoEmail i) { return std::string(c.campos[i].str()); };
    a.tituloProfes = campo(TituloProfes);
    a.tituloAdmin = campo(TituloAdmin);
    a.direccionAdmin = campo(DireccionAdmin);
    a.direccionCentro = campo(DireccionCentro);
    a.smtp = campo(Smtp);
    a.usuario = campo(Usuario);
    const auto& bloque = c.campos[Password];
    // The lengths are bounded because a password of the full 79 characters could otherwise run on
    // into the port, and a port of 8 into the flags.
    a.password = std::string(bloque.str(), strnlen(bloque.str(), MaxPasswordEmail));
    a.puerto = std::string(bloque.str() + kPosPuerto, strnlen(bloque.str() + kPosPuerto, MaxPuertoEmail));
    a.gmail = bloque[kPosGmail] == '1';
    a.autSegura = bloque[kPosAutSegura] == '1';
    return a;
}

void GuardarAjustesEmail(const AjustesEmail& a, TAjustesCorreo& c) {
    // The dialog's boxes take MaxTextoEmail bytes, but show a longer text of
    // the settings file whole: it is kept as far as its field holds it.
    c.mensajeProfes.asignar(a.textoProfes.c_str());
    c.mensajeAdmin.asignar(a.textoAdmin.c_str());
    // Cut to 99 bytes, a text leaves room for its terminator in the 100-byte block.
    const auto campo = [&c](CampoEmail i, const std::string& s) { c.campos[i].asignar(Acotado(s, MaxCampoEmail).c_str()); };
    campo(TituloProfes, a.tituloProfes);
    campo(TituloAdmin, a.tituloAdmin);
    campo(DireccionAdmin, a.direccionAdmin);
    campo(DireccionCentro, a.direccionCentro);
    campo(Smtp, a.smtp);
    campo(Usuario, a.usuario);
    auto& bloque = c.campos[Password];
    // The password must be stored first, as it is assigned to the block as a whole; port and flags
    // are then put in behind it. The port is copied without a terminator, so one shorter than 8
    // characters ends only if the bytes after it are already zero.
    bloque.asignar(Acotado(a.password, MaxPasswordEmail).c_str());
    const std::string puerto = Acotado(a.puerto, MaxPuertoEmail);
    std::memcpy(bloque.data() + kPosPuerto, puerto.data(), puerto.size());
    bloque[kPosGmail] = a.gmail ? '1' : '0';
    bloque[kPosAutSegura] = a.autSegura ? '1' : '0';
}

bool EsLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool EmailValido(std::string_view d) {
    if (d.empty() || !EsLetra(d.front())) return false;
    const auto arroba = d.rfind('@');
    const auto punto = d.rfind('.');
    return arroba != std::string_view::npos && punto != std::string_view::npos && punto > arroba &&
           punto + 1 < d.size();
}

int PuertoSmtp(std::string_view texto) {
    // The number sticks at one above the highest port, so a long row of digits cannot overflow and
    // still shows as out of range: "25x" gives 25, "99999" gives 65536.
    constexpr int kFueraDeRango = 65536;
    int n = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') break;
        n = std::min(n * 10 + (c - '0'), kFueraDeRango);
    }
    return n;
}

std::string CarpetaCorreo() {
    const fs::path carpeta = fs::path(CarpetaProgramaUsuario()) / "QTEMP";
    std::error_code e;
    // A folder that cannot be made is not reported here; the path is returned all the same, and
    // the failure shows when a file is to be written in it.
    fs::create_directories(carpeta, e);
    return carpeta.string();
}

std::string RutaArchivoCorreo() { return (fs::path(CarpetaCorreo()) / "CorreoGmail.ini").string(); }

int GrupoTutorado(std::string_view abrev) {
    const TModelo& m = M();
    for (int g = 0; g < m.NumGrupos; ++g)
        if (abrev == m.Grupos[g].TUTOR.str()) return g;
    return -1;
}

std::vector<DestinatarioCorreo> PrepararProfesores(const std::vector<FilaProfesor>& filas, const HacerPdf& pdf,
                                                   std::string& faltas) {
    std::vector<DestinatarioCorreo> destinatarios;
    NombresEnCarpeta nombres(CarpetaCorreo());
    std::string sinDireccion;  // marked, and nothing can be sent to them
    for (const auto& f : filas) {
        if (!f.marcado) continue;
        // The address is checked before any PDF is made, so no file is produced for a teacher who
        // cannot receive it.
        if (!EmailValido(f.email)) {
            sinDireccion += (sinDireccion.empty() ? "" : ", ") + (f.nombre.empty() ? f.abrev : f.nombre);
            continue;
        }
        DestinatarioCorreo d{f.email, nombres.Ruta(Utf8DesdeAnsi(f.abrev), ".pdf"), {}};
        // Without the teacher's own timetable the whole row is dropped, whereas a group timetable
        // that fails only empties the second attachment. Either way the line in `faltas` remains.
        if (!HacerPdfNuevo(pdf, 1, f.abrev, d.archi1, faltas)) continue;
        if (const int g = GrupoTutorado(f.abrev); g >= 0) {
            const std::string grupo = M().Grupos[g].ABREV.str();
            d.archi2 = nombres.Ruta(Utf8DesdeAnsi(grupo), ".pdf");
            if (!HacerPdfNuevo(pdf, 2, grupo, d.archi2, faltas)) d.archi2.clear();
        }
        destinatarios.push_back(std::move(d));
    }
    // The literal is split after the last escape because the "a" that follows is a hexadecimal
    // digit and would be read as part of it.
    if (!sinDireccion.empty())
        faltas += Traducir("SProfesSinEmail", "Sin una direcci\xF3n de correo v\xE1lida, no se env\xED" "a nada a: ") +
                  sinDireccion + "\n";
    return destinatarios;
}

DestinatarioCorreo PrepararAdministracion(const std::string& direccion, const HacerPdf& pdf, std::string& faltas) {
    NombresEnCarpeta nombres(CarpetaCorreo());
    DestinatarioCorreo d{direccion, nombres.Ruta("Prof", ".pdf"), nombres.Ruta("Grup", ".pdf")};
    // The empty abbreviation asks for all timetables of the kind. The recipient is returned even
    // when both files fail, then with two empty paths.
    if (!HacerPdfNuevo(pdf, 1, "", d.archi1, faltas)) d.archi1.clear();
    if (!HacerPdfNuevo(pdf, 2, "", d.archi2, faltas)) d.archi2.clear();
    return d;
}

bool EscribirArchivoCorreo(const std::string& ruta, DestinoCorreo destino, const CorreoSaliente& correo,
                           const std::vector<DestinatarioCorreo>& destinatarios) {
    std::error_code e;
    // Removing the old file keeps sections of a longer earlier list from staying behind, such as
    // PROF3 when only two teachers are written now.
    fs::remove(ruta, e);
    ArchivoIni ini(ruta, ArchivoIni::Privado);
    if (!EscribirConfig(ini, destino, correo)) return false;
    const bool admin = destino == DestinoCorreo::Administracion;
    for (std::size_t i = 0; i < destinatarios.size(); ++i) {
        // Teachers are numbered from 1 in list order. For the administration the section name is
        // fixed, so a second recipient would write over the first: its list should hold one.
        const std::string seccion = admin ? "ADMINISTRACION" : "PROF" + std::to_string(i + 1);
        if (!EscribirDestinatario(ini, seccion, destinatarios[i])) return false;
    }
    return true;
}

std::string EnviarPorSmtp(const CorreoSaliente& correo, const std::vector<DestinatarioCorreo>& destinatarios) {
    SesionSmtp sesion({Utf8DesdeAnsi(correo.smtp), PuertoSmtp(correo.puerto), Utf8DesdeAnsi(correo.usuario),
                       Utf8DesdeAnsi(correo.password)});
    // Without a connection nobody was reached, so the whole list is reported as unsent.
    if (!sesion.Conectar()) return AnsiDesdeUtf8(sesion.Error()) + "\n" + QuienRecibio({}, destinatarios);
    std::string errores;
    std::vector<std::string> enviados;
    for (auto d = destinatarios.begin(); d != destinatarios.end(); ++d) {
        std::string mensaje;
        // An unreadable attachment is found before anything is sent for this recipient, so the
        // session is unaffected and the loop can go on with the next one.
        if (std::string error = Mensaje(correo, *d, mensaje); !error.empty()) {
            errores += error + " (" + d->email + ")\n";
            continue;
        }
        // The unsent list starts at the recipient that failed: with A, B and C and a failure at B,
        // A is named as sent, B and C as unsent. Recipients skipped earlier for an attachment
        // appear only in `errores`.
        if (!sesion.Enviar(Utf8DesdeAnsi(correo.remitente), {Utf8DesdeAnsi(d->email)}, mensaje))
            return errores + AnsiDesdeUtf8(sesion.Error()) + " (" + d->email + ")\n" +
                   QuienRecibio(enviados, {d, destinatarios.end()});
        enviados.push_back(d->email);
    }
    return errores;
}

}  // namespace medranto
