#include "app/leer_horario.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <strings.h>

#include "app/carga_sesiones.h"
#include "app/configuracion.h"
#include "app/esquema.h"
#include "app/parametros_generales.h"
#include "app/estado_horario.h"
#include "app/formato_horario.h"
#include "app/historia.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "app/revision_filas.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "model/asignaclav.h"
#include "model/cargas.h"
#include "model/codificacion.h"
#include "model/enteros.h"
#include "model/errores_entrada.h"
#include "model/horas_banda.h"
#include "model/matriz_conex.h"
#include "model/memoria.h"
#include "model/puerto_estado.h"
#include "model/registros_binarios.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

// The rows of one query, with their columns found by name in any case; a
// column the query lacks reads as null.
class Filas {
public:
    Filas(BaseDatos& bd, const std::string& sql) : st_(bd.conexion().db(), sql) {
        for (int i = 0; i < st_.Columnas(); ++i) {
            std::string nombre = st_.NombreColumna(i);
            for (char& c : nombre) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            columnas_.emplace(nombre, i);
        }
    }
    bool Siguiente() {
        ++fila_;
        return st_.Paso();
    }
    Valor Columna(std::string nombre) const {
        for (char& c : nombre) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto it = columnas_.find(nombre);
        return it == columnas_.end() ? Valor::Nulo() : st_.Columna(it->second);
    }
    int32_t Entero(const std::string& nombre) const { return Acotado<int32_t>(Columna(nombre).ComoEntero()); }
    // A number for a model field that takes `minimo`..`maximo`; one out of
    // that range is reported as of the current row of `tabla`.
    int32_t Entero(const char* tabla, const std::string& nombre, int32_t minimo, int32_t maximo) const {
        return static_cast<int32_t>(NumeroParaModelo(Columna(nombre).ComoEntero(), minimo, maximo, {tabla, fila_, nombre}));
    }
    std::string Texto(const std::string& nombre) const { return AnsiDesdeUtf8(Columna(nombre).ComoTextoUtf8()); }
    // A text for a model field; one that does not fit is reported as of
    // the current row of `tabla`.
    template <std::size_t N>
    void LeerTexto(medranto::Texto<N>& destino, const char* tabla, const std::string& nombre) const {
        destino.asignar(TextoParaModelo(Columna(nombre).ComoTextoUtf8(), N - 1, {tabla, fila_, nombre}).c_str());
    }

private:
    Sentencia st_;
    int fila_ = 0;
    std::map<std::string, int> columnas_;
};

// Days, periods and cuts were checked before the load; every other key is
// brought into its range.
void LeerConfig(BaseDatos& bd) {
    Filas f(bd, "SELECT * FROM CONFIG LIMIT 1");
    if (!f.Siguiente()) return;
    VersionArchivo.asignar(f.Texto("version").c_str());
    for (int k = 0; k < NumClavesConfig; ++k) {
        const char* clave = NombreClaveConfig(k);
        const std::optional<RangoClave> rango = RangoClaveConfig(k);
        ValorClaveConfig(M(), k) = rango ? f.Entero("CONFIG", clave, rango->minimo, rango->maximo) : f.Entero(clave);
    }
}

void AnotarFilasSinSitio(const char* tabla, int sobran, int caben) {
    const std::string texto = FormatoTraducido(
        "SFilasDiaSinSitio", "Tabla %s: %d filas pasan de las %d que caben en un d\xED" "a; no se han le\xED" "do.", tabla,
        sobran, caben);
    std::string mayusculas = tabla;
    for (char& c : mayusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    AnotarError(texto.c_str(), mayusculas.c_str(), caben, -1);
}

// Rows of a table by half-slot of the day: every row with half hours, else
// every second one. The model has no place for rows past the day's 40
// half-slots: they are counted and listed as a fault, not read.
template <typename Leer>
void LeerPorMedias(BaseDatos& bd, const char* tabla, Leer leer) {
    Filas f(bd, std::string("SELECT * FROM ") + tabla);
    const int paso = M().usarMediasHoras == 1 ? 1 : 2;
    int r = 0;
    for (; r < MaxMediasDia && f.Siguiente(); r += paso) leer(f, r);
    int sobran = 0;
    if (r >= MaxMediasDia)
        while (f.Siguiente()) ++sobran;
    if (sobran > 0) AnotarFilasSinSitio(tabla, sobran, MaxMediasDia / paso);
}

void LeerBandas(BaseDatos& bd) {
    for (int b = 0; b < NumBandas; ++b) {
        const char* horat = b == 0 ? "Horat1" : "Horat2";
        LeerPorMedias(bd, horat, [b, horat](Filas& f, int r) {
            THoraBanda& fila = HorasBanda[b][r];
            if (b == 0) f.LeerTexto(fila.N, horat, "N");
            f.LeerTexto(fila.TEXTO, horat, "TEXTO");
            f.LeerTexto(fila.HORA, horat, "HORA");
            f.LeerTexto(fila.DURA, horat, "DURA");
        });
        const char* dias = b == 0 ? "DiasHoras1" : "DiasHoras2";
        LeerPorMedias(bd, dias, [b, dias](Filas& f, int r) {
            for (int d = 0; d < MaxDias; ++d) f.LeerTexto(TextosDiasHoras[b][d][r], dias, kColumnasDias[static_cast<std::size_t>(d)]);
        });
    }
}

void LeerComentarios(BaseDatos& bd) {
    TModelo& m = M();
    for (auto [tabla, texto] : {std::pair{"comentar", &m.TextoComentar}, std::pair{"comentaf", &m.TextoComentaf}}) {
        Filas f(bd, std::string("SELECT texto FROM ") + tabla + " LIMIT 1");
        texto->limpiar();
        if (f.Siguiente()) f.LeerTexto(*texto, tabla, "texto");
    }
    Filas f(bd, "SELECT * FROM comentPGA");
    for (int i = 0; i < NumComentarios && f.Siguiente(); ++i) {
        TComentario& c = m.Comentarios[i];
        c.entidad = f.Entero("id");
        c.tipo = static_cast<char>(Acotado<uint8_t>(f.Entero("PGA")));
        f.LeerTexto(c.texto, "comentPGA", "texto");
    }
}

void AnotarValorTextoCelda(int fila, const char* columna, int64_t valor) {
    const std::string texto = FormatoTraducido(
        "STextoCeldaNoValido", "Tabla Textocel, fila %d, columna %s: el valor %lld no es v\xE1lido; se ha quitado.",
        fila, columna, static_cast<long long>(valor));
    AnotarError(texto.c_str(), "TEXTOCEL", fila - 1, -1);
}

// A free text's slot in the week, or -1 (the text is not kept) with a fault row.
int16_t HoraTextoLeida(const Filas& f, int fila) {
    const int64_t hora = f.Entero("dh");
    if (hora >= 0 && hora < M().mediasSemana()) return static_cast<int16_t>(hora);
    AnotarValorTextoCelda(fila, "dh", hora);
    return -1;
}

// A free text's teacher, group or room: IdVacio when it names none (also
// null, which is no record 0); any other value no record can have is
// reported.
int32_t IdTextoLeido(const Filas& f, int fila, const char* columna) {
    if (f.Columna(columna).nulo()) return IdVacio;
    const int64_t id = f.Entero(columna);
    if (id == IdVacio || (id >= 0 && id < MaxProfes)) return static_cast<int32_t>(id);
    AnotarValorTextoCelda(fila, columna, id);
    return IdVacio;
}

void LeerTextosCelda(BaseDatos& bd) {
    TModelo& m = M();
    Filas f(bd, "SELECT * FROM TextoCel");
    int n = 0;
    for (; n < MaxTextosCelda && f.Siguiente(); ++n) {
        TTextoCelda& t = m.TextosCelda[n];
        t.hora = HoraTextoLeida(f, n + 1);
        t.prof = IdTextoLeido(f, n + 1, "profid");
        t.grupo = IdTextoLeido(f, n + 1, "grupid");
        t.aula = IdTextoLeido(f, n + 1, "aulaid");
        DecodificarTextosCelda(f.Columna("texto").datos, t);
    }
    m.NumTextosCelda = n;
}

}  // namespace

// The distinct free texts offered by the cell-text editor.
void ListarTextosCelda(BaseDatos& temp) {
    std::set<std::string> hay;
    for (Filas f(temp, "SELECT TEXTO FROM TextoCelda"); f.Siguiente();) hay.insert(f.Texto("TEXTO"));
    BaseDatos::AmbitoMasivo masivo(temp);
    for (int i = 0; i < M().NumTextosCelda; ++i) {
        const TTextoCelda& t = M().TextosCelda[i];
        if (t.hora == -1) continue;
        for (const auto& texto : t.textos)
            if (!texto.vacio() && hay.insert(texto.str()).second)
                temp.Ejecutar("INSERT INTO TextoCelda (TEXTO) VALUES (?)", {TextoAnsi(texto.str())}, "TextoCelda");
    }
}

namespace {

// False when a table holds a row the model cannot take (reported).
bool LeerTablasEntrada(TDataMod& dm) {
    ReemplazarAbreviaturasSinSitio(dm);
    if (!TablaAModeloNomAsg(dm) || !TablaAModeloConcierto(dm) || !TablaAModeloProf(dm)) return false;
    ModeloATablaProf(dm);
    if (!TablaAModeloGrup(dm) || !TablaAModeloAula(dm) || !TablaAModeloAsig(dm)) return false;
    for (int i = 0; i < MaxAsig; ++i) M().Asignaturas[i].BandaCambiada = 0;
    return TablaAModeloAsigProf(dm) && TablaAModeloAsigDepart(dm);
}

void LimpiarMapasAulas() {
    TModelo& m = M();
    const int n = std::min(m.mediasSemana(), NumMediasHoras);
    for (int i = 0; i < std::min(m.NumAulas, MaxAulas); ++i)
        for (int h = 0; h < n; ++h) {
            char& c = m.Aulas[i].CUAD[h];
            if (!std::strchr(".pxzoad0123456789", c) || c == 0) c = '.';
        }
}

}  // namespace

void RellenarDepartamentos(TDataMod& dm) {
    TModelo& m = M();
    dm.VaciarTabla(dm.TablaDepart);
    std::set<std::string> hay;
    BaseDatos::AmbitoMasivo masivo(dm.FDConnection);
    auto anadir = [&](const std::string& dep) {
        if (hay.insert(dep).second)
            dm.FDConnection.Ejecutar("INSERT INTO Depart (DEP) VALUES (?)", {TextoAnsi(dep)}, "Depart");
    };
    for (int i = 0; i < std::min(m.NumProfes, MaxProfes); ++i) {
        TRecurso& p = m.Profes[i];
        if (p.id == IdVacio) continue;
        if (p.DEPART.str()[std::strspn(p.DEPART.str(), " ")] == 0) p.DEPART.asignar("-");
        anadir(p.DEPART.str());
    }
    if (hay.empty()) anadir("-");
}

namespace {

bool TienePref(const TCodigoPref& pref) { return pref[0] != 0; }

bool HayPref() {
    TModelo& m = M();
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i)
        if (m.Asignaturas[i].id != IdVacio && TienePref(m.Asignaturas[i].PREF)) return true;
    for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
        for (int i = 0; i < std::min(m.numRecursos(tipo), 1000); ++i)
            if (m.recursos(tipo)[i].id != IdVacio && TienePref(m.recursos(tipo)[i].PREF)) return true;
    return false;
}

}  // namespace

// Room ids and the switches the data need. A line without subject is kept
// as it was typed: its teacher, group and hours stay, and the check of the
// line lists it as a fault until a subject is given.
void RevisarLineas() {
    TModelo& m = M();
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i) {
        TAsignatura& a = m.Asignaturas[i];
        if (a.id == IdVacio) continue;
        int aulas = 0;
        for (const auto& x : a.AULA) aulas += x.vacio() ? 0 : 1;
        a.IdAula = aulas >= 2 ? IdIndeterminado : BuscarRecursoPorAbrev(TipoRecurso::Aula, a.AULA[0].str(), -1);
        if (aulas >= 2) m.usarAulasAlter = 1;
        if (a.IdAula == IdIndeterminado) m.usarAulaIndet = 1;
        if (a.IdProf == IdIndeterminado) m.usarProfIndet = 1;
        if (a.NCONFLEX < IdIndeterminado) m.usarConexFlex = 1;
    }
    if (DetectarMediasHoras()) m.usarMediasHoras = 1;
    if (HayPref()) m.UsarMacrosPref = 1;
}

namespace {

template <typename Lineas, typename Vacia>
int32_t PurgarLineas(Lineas& lineas, int capacidad, Vacia vacia) {
    int32_t cuenta = 0;
    for (int i = 0; i < capacidad; ++i) {
        if (lineas[i].id == IdVacio) continue;
        if (vacia(i, lineas[i])) {
            lineas[i] = {};
            lineas[i].profs.fill(IdVacio);
        } else {
            cuenta = i + 1;
        }
    }
    return cuenta;
}

}  // namespace

void RevisarPlanes() {
    TModelo& m = M();
    m.NumAsigProf = PurgarLineas(m.AsigProfs, MaxAsigProf, [](int i, const TAsigProf& l) { return l.id != i; });
    m.NumAsigDepart = PurgarLineas(m.AsigDeparts, MaxAsigDepart, [](int, const TAsigDepart& l) { return l.DEPART.vacio(); });
}

namespace {

// A solution row that names no session of the table, or holds too few bytes,
// is left out and listed: its session is rebuilt unplaced.
void AnotarSesionDescartada(int fila, int64_t top) {
    const std::string texto = FormatoTraducido(
        "SSesionDescartada", "Tabla SOL, fila %d: la sesi\xF3n %lld no es v\xE1lida; no se ha le\xED" "do.", fila,
        static_cast<long long>(top));
    AnotarError(texto.c_str(), "SOL", fila - 1, -1);
}

void LeerSesiones(BaseDatos& bd) {
    TModelo& m = M();
    int fila = 0;
    for (Filas f(bd, "SELECT top, sesion FROM SOL ORDER BY top"); f.Siguiente();) {
        ++fila;
        const int64_t top = f.Entero("top");
        const Valor blob = f.Columna("sesion");
        if (top < 0 || top >= MaxSesiones || blob.datos.size() < TamanoSesion) {
            AnotarSesionDescartada(fila, top);
            continue;
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(blob.datos.data());
        m.Sesiones[top] = DecodificarSesion(std::span<const uint8_t, TamanoSesion>(bytes, TamanoSesion));
        RepararSesionLeida(m.Sesiones[top]);
        m.UltimaSesion = std::max<int32_t>(m.UltimaSesion, static_cast<int32_t>(top));
    }
}

// A matrix is taken only when its rows fit a connection and its columns
// are those of the week in use; otherwise the connection keeps none and
// key resolution builds it again.
bool LeerMatriz(const Filas& f, TConexion& c) {
    const int64_t filas = f.Entero("NFIL"), columnas = f.Entero("NCOL");
    if (filas < 1 || filas >= MaxMiembrosConex || columnas != ColumnasConex() || columnas == 0) return true;
    try {
        c.Matriz.assign(static_cast<std::size_t>(filas + 1) * columnas + 1, TCeldaConex{});
    } catch (const std::bad_alloc&) {
        c.Matriz = {};
        return false;
    }
    c.NFil = static_cast<int32_t>(filas);
    c.NCol = static_cast<int32_t>(columnas);
    DecodificarMatriz(f.Columna("MATSES").datos, c);
    return true;
}

bool LeerConexiones(BaseDatos& bd) {
    for (Filas f(bd, "SELECT * FROM CONEX ORDER BY ABREV"); f.Siguiente();) {
        const int64_t n = f.Entero("ABREV");
        if (!EsConexion(static_cast<int>(std::clamp<int64_t>(n, -1, MaxConex)))) continue;
        TConexion& c = M().Conexiones[n];
        c.ColorFondo = f.Entero("COLORFONDO");
        c.ColorFuente = f.Entero("COLORFUENT");
        c.EstiloFondo = f.Entero("ESTILOFOND");
        c.Flex = f.Entero("FLEX");
        if (!LeerMatriz(f, c)) {
            MemoriaInsuficiente("EN ABREDAT");
            LiberarTrabajoAsig();
            return false;
        }
    }
    return true;
}

}  // namespace

// The band overlaps as the rows just read give them, for the room layers.
void PrepararBandas() {
    if (!M().usarBandas) return;
    NormalizarHorasBanda();
    MarcarBandasEnUso();
    ConstruirSolapeBandas();
}

void MarcarCargado() {
    TModelo& m = M();
    Horario().HorarioCargado = true;
    m.HaySolucion = 1;
    m.SolucionModificada = 0;
    Horario().SesionesAlDia = 0;
    Horario().DatosModificados = false;
    Horario().AjustesModificados = false;
    ClavesPendientes = 1;
    MostrarEstado(1, "");
    MostrarEstado(0, "");
}

int LeerHorario(TDataMod& dm, const std::string& archivo) {
    ReponerModelosDelPrograma();  // the layouts of the timetable open before go with it
    const bool ajustesPropios = LeerConfiguracion(AjustesHorario, archivo);
    VaciarModelo();
    ActualizarHistoria(archivo);
    M().usarMediasHoras = 0;
    dm.FDConnection.Conectar();
    dm.FDConnectionTemp.Conectar();
    LeerConfig(dm.FDConnection);
    if (!ajustesPropios) HorasDeModelosCelda();
    LeerBandas(dm.FDConnection);
    LeerComentarios(dm.FDConnection);
    LeerTextosCelda(dm.FDConnection);
    ListarTextosCelda(dm.FDConnectionTemp);
    if (!LeerTablasEntrada(dm)) return 0;
    CalcularIntervalosDia();
    MostrarEstado(0, (Traducir("STrabajando", " - Trabajando . . .") + ": " + AnsiDesdeUtf8(archivo)).c_str());
    const CursorOcupadoEnAmbito ocupado;
    LimpiarMapasAulas();
    RellenarDepartamentos(dm);
    RevisarLineas();
    RevisarPlanes();
    LeerSesiones(dm.FDConnection);
    if (!LeerConexiones(dm.FDConnection)) return 0;
    PrepararBandas();
    EstamparSesiones();
    MarcarCargado();
    return 1;
}

}  // namespace medranto
