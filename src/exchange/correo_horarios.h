// E-mail of timetables without windows: the e-mail settings by name, the
// address check, the recipients (each marked teacher with his timetable and
// that of the group he tutors; the administration with every timetable),
// the mail file read by the outside sender and the sending over SMTP.
// Texts are 8-bit (Windows-1252) as the model keeps them; paths are file
// names (UTF-8).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/modelo.h"

namespace medranto {

// Longest texts the settings file holds; the messages' boxes take at most
// MaxTextoEmail bytes, but a longer message of the file (up to its field's
// 1599) is kept.
constexpr std::size_t MaxTextoEmail = 1589;
constexpr std::size_t MaxCampoEmail = 99;
constexpr std::size_t MaxPasswordEmail = 79;
constexpr std::size_t MaxPuertoEmail = 8;

struct AjustesEmail {
    std::string textoProfes, textoAdmin;
    std::string tituloProfes, tituloAdmin, direccionAdmin, direccionCentro, smtp, usuario, password, puerto;
    bool gmail = false, autSegura = false;
};

AjustesEmail LeerAjustesEmail(const TAjustesCorreo& c);
// Every field bounded to its longest text and terminated.
void GuardarAjustesEmail(const AjustesEmail& a, TAjustesCorreo& c);

// 'a' to 'z' and 'A' to 'Z' only.
bool EsLetra(char c);
// Begins with a letter, has an '@' and, after the last one, a '.' that is
// not the last character.
bool EmailValido(std::string_view direccion);
// The leading decimal number of the port text, 0 when there is none.
int PuertoSmtp(std::string_view texto);

// The folder of the PDF files and the mail file ("QTEMP" in the program
// folder), created when missing; the mail file in it.
std::string CarpetaCorreo();
std::string RutaArchivoCorreo();

struct DestinatarioCorreo {
    std::string email;
    std::string archi1, archi2;  // attachments (paths), "archi2" possibly empty
};

struct FilaProfesor {
    std::string abrev, email;
    bool marcado = false;
    std::string nombre{};  // as the teacher is listed to the user; empty: the abbreviation
};

// Writes the timetable of a kind (1 teachers, 2 groups) of the entity with
// that abbreviation exactly (empty: every one of the kind) into a PDF file.
using HacerPdf = std::function<void(int tipo, const std::string& abrev, const std::string& ruta)>;

// The first group (in index order) whose tutor is that abbreviation
// exactly; -1 when none.
int GrupoTutorado(std::string_view abrev);

// The teachers that receive a message, in row order: marked, with a valid
// address and whose timetable file was made; with the timetable of the
// group each tutors as second attachment when it was made. The files are
// named after the abbreviations through NombresEnCarpeta, in the mail
// folder; every file not made adds a line to `faltas`, and one more line
// names the marked teachers left out for want of a valid address (by name,
// else by abbreviation).
std::vector<DestinatarioCorreo> PrepararProfesores(const std::vector<FilaProfesor>& filas, const HacerPdf& pdf,
                                                   std::string& faltas);
// The administration: every teacher's and every group's timetable (an
// attachment not made is left out, with its line in `faltas`).
DestinatarioCorreo PrepararAdministracion(const std::string& direccion, const HacerPdf& pdf, std::string& faltas);

enum class DestinoCorreo { Profesores, Administracion };

// What one sending takes from the dialog.
struct CorreoSaliente {
    std::string remitente, smtp, usuario, password, puerto;
    std::string asunto;
    std::vector<std::string> lineas;
};

// The mail file made afresh, readable by its owner only from its first
// byte on: section "CONFIG"
// and one section per recipient. False when it cannot be written.
bool EscribirArchivoCorreo(const std::string& ruta, DestinoCorreo destino, const CorreoSaliente& correo,
                           const std::vector<DestinatarioCorreo>& destinatarios);

// Connects and authenticates once, then sends one message per recipient
// with its attachments. Empty when every message went, else the errors: a
// recipient whose attachment cannot be read is named and left out, and the
// next ones still get theirs; a failure of the server ends the sending
// (the messages before it stay sent): its cause, the address it failed
// on, the addresses that got their message and those that did not.
std::string EnviarPorSmtp(const CorreoSaliente& correo, const std::vector<DestinatarioCorreo>& destinatarios);

}  // namespace medranto
