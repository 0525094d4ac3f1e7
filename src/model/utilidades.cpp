/*
 * Helpers for trimming, upper-casing and wildcard comparison of 8-bit text, sorting through
 * callbacks, finding records by abbreviation, detecting half-hours, keeping comments and drawing
 * random numbers. The lookups and the comment functions work on the global model returned by M()
 * and cap its counts before indexing. LeerComentario and GuardarComentario exchange text through
 * the model's single BufComentario, so a read replaces whatever was waiting there to be saved. The
 * random functions share one generator.
 */
#include "model/utilidades.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "model/codigos.h"

namespace medranto {

namespace {

// Starts from a fixed seed, so the sequence repeats from run to run until SembrarAzar or
// IniciarAzar is called.
std::mt19937 gAzar{1};

bool EsBlanco(char c) { return c == ' '; }

char LetraTipo(TipoRecurso t) { return t == TipoRecurso::Prof ? 'P' : t == TipoRecurso::Grup ? 'G' : 'A'; }

// Abbreviation of a record in use, or nullptr when the id is not a real record.
const char* AbrevDe(TipoRecurso tipo, int32_t id) {
    TModelo& m = M();
    if (id < 0 || id >= m.numRecursos(tipo) || id >= 1000) return nullptr;
    return m.recursos(tipo)[id].ABREV.str();
}

// A comment of a teacher, group or room the timetable has.
bool DeEntidadEnUso(const TComentario& c) {
    for (TipoRecurso t : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
        if (c.tipo == LetraTipo(t)) return AbrevDe(t, c.entidad) && M().recursos(t)[c.entidad].id != IdVacio;
    return false;
}

bool CoincideCampo(int32_t id, const char* abrevRecord, const char* abrev) {
    // An empty field matches only an empty text, and an id without a usable record matches
    // nothing.
    if (id == IdVacio) return abrev[0] == 0;
    return abrevRecord && std::strcmp(abrevRecord, abrev) == 0;
}

bool CoincideAsig(const TAsignatura& a, const char* asig, const char* grup, const char* prof) {
    TModelo& m = M();
    const char* nombre = (a.IdNomAsig >= 0 && a.IdNomAsig < std::min(m.NumNomAsig, MaxNomAsig))
                             ? m.NomAsigs[a.IdNomAsig].ABREV.str() : nullptr;
    // A line with an undetermined teacher accepts whatever prof is given; subject and group still
    // have to agree exactly.
    return CoincideCampo(a.IdNomAsig, nombre, asig) &&
           CoincideCampo(a.IdGrupo, AbrevDe(TipoRecurso::Grup, a.IdGrupo), grup) &&
           (a.IdProf == IdIndeterminado || CoincideCampo(a.IdProf, AbrevDe(TipoRecurso::Prof, a.IdProf), prof));
}

}  // namespace

void RecortarDerecha(char* texto) {
    std::size_t n = std::strlen(texto);
    while (n > 0 && EsBlanco(texto[n - 1])) texto[--n] = 0;
}

void RecortarIzquierda(char* texto) {
    std::size_t i = 0;
    while (EsBlanco(texto[i])) ++i;
    // The ranges overlap, hence memmove; the + 1 carries the terminator along.
    if (i) std::memmove(texto, texto + i, std::strlen(texto + i) + 1);
}

std::string SinBlancos(std::string_view s, std::string_view blancos) {
    const std::size_t desde = s.find_first_not_of(blancos);
    if (desde == std::string_view::npos) return {};
    // A last non-blank exists because a first one was found. For "  ab " the length is 3 - 2 + 1 =
    // 2.
    return std::string(s.substr(desde, s.find_last_not_of(blancos) - desde + 1));
}

void CopiarEnPosicion(char* buffer, const char* texto, int posicion) {
    // Writes no terminator, so the text around the inserted part survives. The buffer must have
    // room for posicion plus the length of the text.
    std::memcpy(buffer + posicion, texto, std::strlen(texto));
}

char MayusculaAnsi(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    // Accented letters sit 32 above their capitals, as 0xE9 does above 0xC9. 0xF7 is the division
    // sign and stays as it is.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
    switch (u) {
        case 0x9A: return static_cast<char>(0x8A);  // s caron
        case 0x9C: return static_cast<char>(0x8C);  // oe
        case 0x9E: return static_cast<char>(0x8E);  // z caron
        case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
        default: return c;
    }
}

void PasarAMayusculas(char* texto) {
    for (; *texto; ++texto) *texto = MayusculaAnsi(*texto);
}

int CompararComodin(const char* patron, const char* texto, bool mayusculas) {
    // Only the first 127 characters of each text take part, and a null argument is read as empty
    // by CopiarAcotado.
    char p[128], t[128];
    CopiarAcotado(p, sizeof p, patron);
    CopiarAcotado(t, sizeof t, texto);
    if (mayusculas) {
        PasarAMayusculas(p);
        PasarAMayusculas(t);
    }
    if (std::strcmp(p, t) == 0) return 1;
    if (std::strcmp(p, "*") == 0) return 1;
    const char* ultimo = std::strrchr(p, '*');
    if (!ultimo) return 0;
    const std::size_t lp = std::strlen(p);
    // Star at the end: "MA*" compares two characters and accepts "MAT". An earlier star in such a
    // pattern is compared literally.
    if (ultimo == p + lp - 1) return std::strncmp(t, p, lp - 1) == 0 ? 1 : 0;
    // A single star in front looks for the rest anywhere in the text, so "*AT" accepts "MATE" too.
    if (ultimo == p && std::strchr(p + 1, '*') == nullptr) return std::strstr(t, p + 1) ? 1 : 0;
    // A star in the middle, as in "A*B", matches only a text identical to the pattern.
    return 0;
}

// Shell sort over positions 0 to n - 1 that reaches the elements only through the callbacks. A
// positive result from comparar means the first position belongs after the second, and
// intercambiar must take effect at once because the moved element is compared again. For n = 10
// the gaps are 5, 2 and 1. Equal elements may change their relative order.
void OrdenarShell(int n, const std::function<int(int, int)>& comparar, const std::function<void(int, int)>& intercambiar) {
    for (int salto = n / 2; salto > 0; salto /= 2) {
        for (int i = 1; i <= n - salto; ++i) {
            for (int b = i; b > 0 && comparar(b - 1, b - 1 + salto) > 0; b -= salto) intercambiar(b - 1, b - 1 + salto);
        }
    }
}

int32_t ColorDeTexto(std::string_view texto, int32_t anterior) {
    while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    int32_t valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // The whole text has to be one number in range: " 12 " gives 12, while "12x" or an empty text
    // keeps anterior.
    return texto.empty() || error != std::errc() || fin != texto.data() + texto.size() ? anterior : valor;
}

int32_t BuscarRecursoPorAbrev(TipoRecurso tipo, const char* abrev, int saltar) {
    if (!abrev || !abrev[0]) return IdVacio;
    TModelo& m = M();
    auto& recursos = m.recursos(tipo);
    const int n = std::min(m.numRecursos(tipo), 1000);
    // An exact abbreviation wins. Only when none is found is the text tried as a pattern, and a
    // match then gives IdIndeterminado instead of a particular record.
    for (int i = 0; i < n; ++i)
        if (i != saltar && recursos[i].ABREV == abrev) return recursos[i].id;
    for (int i = 0; i < n; ++i)
        if (CompararComodin(abrev, recursos[i].ABREV.str(), false)) return IdIndeterminado;
    return IdVacio;
}

int32_t BuscarNomAsigPorAbrev(const char* abrev, int saltar) {
    if (!abrev || !abrev[0]) return IdVacio;
    TModelo& m = M();
    const int n = std::min(m.NumNomAsig, MaxNomAsig);
    // Exact matches only; a pattern is not resolved here as it is for resources.
    for (int i = 0; i < n; ++i)
        if (i != saltar && m.NomAsigs[i].ABREV == abrev) return m.NomAsigs[i].id;
    return IdVacio;
}

int32_t BuscarAsig(const char* asig, const char* grup, const char* prof) {
    const int n = std::min(M().NumAsig, MaxAsig);
    // The result is the position of the first matching line, not its id field.
    for (int i = 0; i < n; ++i)
        if (CoincideAsig(M().Asignaturas[i], asig, grup, prof)) return i;
    return IdVacio;
}

int32_t BuscarAsigConConex(const char* asig, const char* grup, const char* prof, int ncon) {
    const int n = std::min(M().NumAsig, MaxAsig);
    for (int i = 0; i < n; ++i) {
        const TAsignatura& a = M().Asignaturas[i];
        if (a.NCON == ncon && CoincideAsig(a, asig, grup, prof)) return i;
    }
    // No such line in that connection, so the first match in any connection is accepted.
    return BuscarAsig(asig, grup, prof);
}

// Tells where the first half-hour turned up: 1 in the texts of a subject line, 2 in a placed
// session, 3 in a cell text, 0 nowhere. Sessions and cell texts are examined only when there is a
// solution.
int DetectarMediasHoras() {
    TModelo& m = M();
    const char media = static_cast<char>(MediaHora);
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i) {
        const TAsignatura& a = m.Asignaturas[i];
        if (std::strchr(a.NHORAS.str(), media) || std::strchr(a.SESI.str(), media) || std::strchr(a.SESICON.str(), media)) return 1;
    }
    if (!m.HaySolucion) return 0;
    const int medias = 2 * std::max(m.nHoras, 1);
    for (int i = 0; i <= m.UltimaSesion && i < MaxSesiones; ++i) {
        const TSesion& s = m.Sesiones[i];
        // hora counts half-slots. With 8 periods a day medias is 16, and hora 19 gives 3, an odd
        // position, so the session starts in the second half of a period.
        if (s.asignatura != IdVacio && s.hora >= 0 && (s.hora % medias) % 2) return 2;
    }
    for (const TTextoCelda& t : m.TextosCelda)
        if (t.hora >= 0 && (t.hora % medias) % 2) return 3;
    return 0;
}

int LimiteComentarios() {
    const TModelo& m = M();
    const int entidades = std::clamp(m.NumProfes + m.NumGrupos + m.NumAulas, 0, NumComentarios);
    // Searches down from the last slot, so the limit covers every used entry. With 30 entities and
    // the last used entry at index 49 the result is 50; with none used beyond the first 30 it is
    // 30.
    for (int i = NumComentarios; i > entidades; --i)
        if (m.Comentarios[static_cast<std::size_t>(i - 1)].entidad != IdVacio) return i;
    return entidades;
}

// Puts the first comment of the entity in BufComentario and returns 1, or leaves the buffer empty
// and returns 0. Reading also tidies the store, since vacant entries are reset on the way.
int LeerComentario(TipoRecurso tipo, int indice) {
    TModelo& m = M();
    m.BufComentario.limpiar();
    const char letra = LetraTipo(tipo);
    const int limite = LimiteComentarios();
    int encontrado = -1;
    for (int i = 0; i < limite; ++i) {
        TComentario& c = m.Comentarios[i];
        if (c.entidad == IdVacio) {
            c = TComentario{};
        } else if (c.tipo == letra && c.entidad == indice) {
            if (encontrado < 0) {
                encontrado = i;
                m.BufComentario.asignar(c.texto);
            } else {
                c = TComentario{};  // duplicates are dropped
            }
        }
    }
    return encontrado >= 0 ? 1 : 0;
}

void GuardarComentario(TipoRecurso tipo, int indice) {
    TModelo& m = M();
    // An empty buffer leaves a stored comment untouched.
    if (m.BufComentario.vacio()) return;
    const char letra = LetraTipo(tipo);
    const int limite = LimiteComentarios();
    int destino = -1;
    // The entity's own entry is sought before a vacant one; otherwise a second comment for the
    // same entity could be created.
    for (int i = 0; i < limite && destino < 0; ++i)
        if (m.Comentarios[i].tipo == letra && m.Comentarios[i].entidad == indice) destino = i;
    for (int i = 0; i < NumComentarios && destino < 0; ++i)
        if (m.Comentarios[i].entidad == IdVacio) destino = i;
    // With every entry taken, one of an entity the timetable no longer has.
    for (int i = 0; i < NumComentarios && destino < 0; ++i)
        if (!DeEntidadEnUso(m.Comentarios[i])) destino = i;
    // Every entry belongs to an entity in use, so the text is not stored and the caller gets no
    // sign of it.
    if (destino < 0) return;
    TComentario& c = m.Comentarios[destino];
    c.tipo = letra;
    c.entidad = indice;
    c.texto.asignar(m.BufComentario);
}

void IniciarAzar() {
    // Whole seconds, so two calls within the same second restart the same sequence.
    SembrarAzar(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count()));
}

void SembrarAzar(uint32_t semilla) { gAzar.seed(semilla); }

int NumeroAzar(int n) {
    // Returns without drawing, so the sequence does not advance; otherwise the result lies between
    // 0 and n - 1.
    if (n <= 0) return 0;
    return static_cast<int>(gAzar() % static_cast<uint32_t>(n));
}

}  // namespace medranto
