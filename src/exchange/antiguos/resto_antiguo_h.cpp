// Old timetable files from version 'H': after the input data, the
// connections with their matrices, the general comments, the solution, the
// free cell texts and the comments; and the comments companion ".QOM".
#include <algorithm>
#include <cstring>
#include <new>
#include <span>

#include "app/carga_sesiones.h"
#include "app/estado_horario.h"
#include "app/leer_horario.h"
#include "exchange/antiguos/archivo_antiguo.h"
#include "exchange/antiguos/lectura_antigua.h"
#include "exchange/antiguos/registros_antiguos.h"
#include "model/matriz_conex.h"
#include "model/memoria.h"
#include "model/registros_binarios.h"
#include "model/utilidades.h"

namespace medranto::antiguo {

namespace {

constexpr std::size_t kConexion = 32;
constexpr std::size_t kComentarioGeneral = 1200;
constexpr std::size_t kTextoCelda = 148;
constexpr std::size_t kComentario = 308;
constexpr std::size_t kCabeceraQom = 14;
constexpr std::size_t kComentarioQom = 316;
static_assert(17 + 5 * 26 + 1 == kTextoCelda && 16 + 5 * 26 + 2 == kTextoCelda);
static_assert(TamanoCeldaConex == 24 && TamanoSesion == 104);

// Fallida: reported by the service that failed.
enum class Lectura { Hecha, Corta, SinMemoria, Fallida };

bool LeerConexiones(LectorAntiguo& l) {
    for (TConexion& c : M().Conexiones) {
        const uint8_t* p = l.Registro(kConexion);
        if (!p) return false;
        const RegistroAntiguo r{p};
        c = {};
        c.ColorFondo = r.I32(4);
        c.EstiloFondo = r.I32(8);
        c.ColorFuente = r.I32(12);
        c.Flex = r.I32(16);
        c.NFil = r.I32(24);
        c.NCol = r.I32(28);
    }
    return true;
}

// The rows of one connection's matrix: NFIL + 1 rows of NCOL + 1 cells.
// They are taken when the rows fit a connection and the columns are those
// of the week; otherwise they are passed over and key resolution builds
// the matrix again.
Lectura LeerMatriz(LectorAntiguo& l, TConexion& c) {
    const int64_t filas = c.NFil, columnas = c.NCol, semana = ColumnasConex();
    c.NFil = c.NCol = 0;
    // Each factor holds 32 bits, so the count of cells cannot overflow; the
    // bytes are counted only once the cells are known to fit what is left.
    const int64_t celdas = (filas + 1) * (columnas + 1);
    if (celdas < 0 || static_cast<uint64_t>(celdas) > l.Quedan() / TamanoCeldaConex) return Lectura::Corta;
    const int64_t bytes = celdas * static_cast<int64_t>(TamanoCeldaConex);
    const uint8_t* p = l.Registro(static_cast<std::size_t>(bytes));
    if (filas >= MaxMiembrosConex || columnas != semana) return Lectura::Hecha;
    try {
        c.Matriz.assign(static_cast<std::size_t>((filas + 1) * semana + 1), TCeldaConex{});
    } catch (const std::bad_alloc&) {
        c.Matriz = {};
        return Lectura::SinMemoria;
    }
    // Row r goes from cell r x S on: its extra last cell is overwritten by
    // the next row's first and the last row's lands in the spare cell.
    for (int64_t r = 0; r <= filas; ++r)
        for (int64_t k = 0; k <= columnas; ++k) {
            const uint8_t* celda = p + ((r * (columnas + 1) + k) * TamanoCeldaConex);
            c.Matriz[static_cast<std::size_t>(r * semana + k)] =
                DecodificarCeldaConex(std::span<const uint8_t, TamanoCeldaConex>(celda, TamanoCeldaConex));
        }
    c.NFil = static_cast<int32_t>(filas);
    c.NCol = static_cast<int32_t>(semana);
    return Lectura::Hecha;
}

Lectura LeerMatrices(LectorAntiguo& l, char letra) {
    for (TConexion& c : M().Conexiones) {
        if (letra < 'K' || c.NFil < 1 || c.NCol < 1) {
            c.NFil = c.NCol = 0;
            continue;
        }
        const Lectura hecha = LeerMatriz(l, c);
        if (hecha != Lectura::Hecha) return hecha;
    }
    return Lectura::Hecha;
}

template <std::size_t N>
bool LeerTexto(LectorAntiguo& l, Texto<N>& destino) {
    const uint8_t* p = l.Registro(kComentarioGeneral);
    if (!p) return false;
    RegistroAntiguo{p}.Texto(destino, 0, kComentarioGeneral);
    return true;
}

// Up to 'Q' a session record lacks its last four bytes (the band).
bool LeerSesiones(LectorAntiguo& l, char letra) {
    const std::size_t tamano = letra <= 'Q' ? 100 : TamanoSesion;
    TModelo& m = M();
    for (int i = 0; i <= m.UltimaSesion; ++i) {
        const uint8_t* p = l.Registro(tamano);
        if (!p) return false;
        std::array<uint8_t, TamanoSesion> bytes{};
        std::copy(p, p + tamano, bytes.begin());
        m.Sesiones[i] = DecodificarSesion(bytes);
        RepararSesionLeida(m.Sesiones[i]);
    }
    return true;
}

// 'H' names the teacher, group and room by abbreviation; later versions by id.
bool LeerTextosCelda(LectorAntiguo& l, char letra) {
    TModelo& m = M();
    for (int i = 0; i < m.NumTextosCelda; ++i) {
        const uint8_t* p = l.Registro(kTextoCelda);
        if (!p) return false;
        const RegistroAntiguo r{p};
        TTextoCelda& t = m.TextosCelda[i];
        t = {};
        t.hora = HoraTextoArchivo(r.I16(0));
        if (letra == 'H') {
            Texto<6> abrev;
            const TipoRecurso tipos[] = {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula};
            int32_t* ids[] = {&t.prof, &t.grupo, &t.aula};
            for (std::size_t k = 0; k < 3; ++k) {
                r.Texto(abrev, 2 + 5 * k, 5);
                *ids[k] = abrev.vacio() ? IdVacio : BuscarRecursoPorAbrev(tipos[k], abrev.str(), -1);
            }
        } else {
            t.prof = IdRecursoArchivo(r.I32(4));
            t.grupo = IdRecursoArchivo(r.I32(8));
            t.aula = IdRecursoArchivo(r.I32(12));
        }
        const std::size_t inicio = letra == 'H' ? 17 : 16;
        for (std::size_t k = 0; k < 5; ++k) r.Texto(t.textos[k], inicio + 26 * k, 26);
    }
    return true;
}

// The comment block; a file that ends right before it keeps the
// companion's comments.
Lectura LeerComentarios(LectorAntiguo& l) {
    TModelo& m = M();
    if (l.Quedan() == 0) return Lectura::Hecha;
    for (int i = 0; i < m.NumProfes + m.NumGrupos + m.NumAulas; ++i) {
        const uint8_t* p = l.Registro(kComentario);
        if (!p) return Lectura::Corta;
        const RegistroAntiguo r{p};
        TComentario& c = m.Comentarios[i];
        c.tipo = static_cast<char>(r.U8(0));
        c.entidad = IdRecursoArchivo(r.I32(4));
        r.Texto(c.texto, 8, 300);
    }
    return Lectura::Hecha;
}

Lectura LeerSolucionYTextos(LectorAntiguo& l, char letra, const std::string& ruta) {
    if (!LeerConexiones(l)) return Lectura::Corta;
    const Lectura matrices = LeerMatrices(l, letra);
    if (matrices != Lectura::Hecha) return matrices;
    if (!LeerTexto(l, M().TextoComentaf) || !LeerSesiones(l, letra)) return Lectura::Corta;
    if (!ResolverClaves()) return Lectura::Fallida;
    PrepararBandas();
    EstamparSesiones();
    if (!LeerTexto(l, M().TextoComentar) || !LeerTextosCelda(l, letra)) return Lectura::Corta;
    LeerComentariosQom(ruta);
    return LeerComentarios(l);
}

}  // namespace

bool LeerRestoH(LectorAntiguo& l, char letra, const std::string& ruta) {
    switch (LeerSolucionYTextos(l, letra, ruta)) {
        case Lectura::Hecha: return true;
        case Lectura::Corta: AvisoIncompatible(); return false;
        case Lectura::SinMemoria:
            MemoriaInsuficiente("EN ABREDAT");
            LiberarTrabajoAsig();
            return false;
        case Lectura::Fallida: return false;
    }
    return false;
}

void LeerComentariosQom(const std::string& ruta) {
    const PartesRuta partes = DividirRuta(ruta);
    LectorAntiguo l;
    if (!l.Cargar(ArchivoEnCualquierCaso(partes.carpeta + partes.nombre + ".QOM"))) return;
    l.Saltar(kCabeceraQom);
    TModelo& m = M();
    for (TComentario& c : m.Comentarios) {
        const uint8_t* p = l.Registro(kComentarioQom);
        if (!p) return;
        const RegistroAntiguo r{p};
        const uint8_t tag = r.U8(0);
        if (tag != 'P' && tag != 'G' && tag != 'A' && tag != 255) return;
        c.tipo = static_cast<char>(tag);
        Texto<6> abrev;
        r.Texto(abrev, 1, 5);
        const TipoRecurso tipo = tag == 'P' ? TipoRecurso::Prof : tag == 'G' ? TipoRecurso::Grup : TipoRecurso::Aula;
        c.entidad = tag == 255 ? IdVacio : BuscarRecursoPorAbrev(tipo, abrev.str(), -1);
        r.Texto(c.texto, 6, 310);
    }
}

}  // namespace medranto::antiguo
