#include "generation/modificar_estructura.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "generation/regenerar.h"
#include "model/anillos.h"
#include "model/asignaclav.h"
#include "model/cargas.h"
#include "model/copia_modelo.h"
#include "model/horas_banda.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

// A carried slot past every week: the regeneration takes the session out
// of the grids and lists it.
constexpr int32_t kPlazaPerdida = NumMediasHoras;

constexpr std::array<TipoRecurso, 3> kTipos{TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula};

// Where everything of the old structure goes in the new one.
struct Traslado {
    CambioEstructura cambio;
    int a;
    int dias, medias;              // before the change
    int diasNuevos, mediasNuevas;  // after it

    bool Horas() const { return cambio == CambioEstructura::InsertarHora || cambio == CambioEstructura::EliminarHora; }
    bool Inserta() const { return cambio == CambioEstructura::InsertarHora || cambio == CambioEstructura::InsertarDia; }

    // New index of index i among units of `ancho` (2 half-slots a period,
    // 1 a day); -1 for the unit that goes.
    int Indice(int i, int ancho) const {
        const int desde = a * ancho;
        if (i < desde) return i;
        if (Inserta()) return i + ancho;
        return i < desde + ancho ? -1 : i - ancho;
    }
    int Dia(int d) const { return Horas() ? d : Indice(d, 1); }
    // Half-slot of a map or a bell-schedule row.
    int Media(int h) const { return Horas() ? Indice(h, 2) : h; }
    // Half-slot of an item that starts there: only the first half-slot of a
    // deleted period is its place, a start on its second half moves on
    // with the later ones.
    int MediaInicio(int h) const {
        if (Horas() && !Inserta() && h == 2 * a + 1) return h - 2;
        return Media(h);
    }
    // New slot of an old slot; -1 when it has no place in the new structure.
    int Hora(int hora) const {
        if (hora < 0 || hora >= dias * medias) return -1;
        const int d = Dia(hora / medias), h = MediaInicio(hora % medias);
        if (d < 0 || h < 0 || d >= diasNuevos || h >= mediasNuevas) return -1;
        return d * mediasNuevas + h;
    }
};

Traslado CrearTraslado(CambioEstructura cambio, int a) {
    const TModelo& m = M();
    Traslado t{cambio, a, m.nDias, m.mediasDia(), m.nDias, m.mediasDia()};
    const int paso = t.Inserta() ? 1 : -1;
    if (t.Horas()) t.mediasNuevas += 2 * paso;
    else t.diasNuevos += paso;
    return t;
}

// Re-lays one value per half-slot of the week; `vacio` where nothing comes.
template <typename T>
void TrasladarSemana(T* datos, const Traslado& t, T vacio) {
    std::array<T, NumMediasHoras> copia;
    std::copy_n(datos, NumMediasHoras, copia.begin());
    std::fill_n(datos, NumMediasHoras, vacio);
    for (int d = 0; d < t.dias; ++d)
        for (int h = 0; h < t.medias; ++h) {
            const int nd = t.Dia(d), nh = t.Media(h);
            if (nd >= 0 && nh >= 0 && nd < t.diasNuevos && nh < t.mediasNuevas)
                datos[nd * t.mediasNuevas + nh] = copia[static_cast<std::size_t>(d * t.medias + h)];
        }
}

constexpr std::size_t kEntrada = 4;  // prefix (day or count), kind, start, end

// A half-slot bound of a condition entry after the change of periods: a
// bound within a deleted period goes where that period was, so an entry
// ending before it keeps its last period and one starting after it does
// not take the period before.
int TrasladarLimite(int x, bool inicio, const Traslado& t) {
    const int corte = 2 * t.a;
    if (t.Inserta()) return (inicio ? x >= corte : x > corte) ? x + 2 : x;
    return x <= corte ? x : std::max(corte, x - 2);
}

// One entry moved with its day and its periods; false when it goes with
// them (it named only a deleted day or deleted periods).
bool TrasladarEntrada(char* e, const Traslado& t) {
    if (e[0] == 'T') return true;  // the alternation names neither
    if (!t.Horas()) {
        if (e[0] < 'A' || e[0] >= 'A' + t.dias) return true;  // every day, or a count
        const int d = t.Dia(e[0] - 'A');
        e[0] = static_cast<char>('A' + d);
        return d >= 0;
    }
    if (e[1] == 'B') return true;  // a block entry names no half-slots
    const int desde = e[2] - '0', hasta = e[3] - '0';
    const int nuevoDesde = std::clamp(TrasladarLimite(desde, true, t), 0, t.mediasNuevas);
    const int nuevoHasta = std::clamp(TrasladarLimite(hasta, false, t), 0, t.mediasNuevas);
    e[2] = static_cast<char>('0' + nuevoDesde);
    e[3] = static_cast<char>('0' + nuevoHasta);
    return nuevoDesde < nuevoHasta || desde >= hasta;
}

// Every entry of a condition code follows the day and the periods it names:
// a teacher's "Lx(0,1),Vx(5,6)" keeps both items where they were. An entry
// that goes with its day or its periods is taken out, an interval with both
// of its spans.
void TrasladarCodigo(TCodigoPref& pref, const Traslado& t) {
    TCodigoPref nuevo{};
    std::size_t n = 0;
    for (std::size_t e = 0; e + kEntrada < pref.size();) {
        const bool intervalo = pref[e + 1] == 'I' && e + 2 * kEntrada < pref.size() && pref[e + kEntrada + 1] == 'i';
        const std::size_t largo = intervalo ? 2 * kEntrada : kEntrada;
        std::array<char, 2 * kEntrada> bytes{};
        std::copy_n(pref.begin() + static_cast<std::ptrdiff_t>(e), largo, bytes.begin());
        bool queda = pref[e] != 0;
        for (std::size_t k = 0; k < largo; k += kEntrada) queda = TrasladarEntrada(&bytes[k], t) && queda;
        if (queda) {
            std::copy_n(bytes.begin(), largo, nuevo.begin() + static_cast<std::ptrdiff_t>(n));
            n += largo;
        }
        e += largo;
    }
    pref = nuevo;
}

void TrasladarMapas(const Traslado& t) {
    TModelo& m = M();
    for (TipoRecurso tipo : kTipos)
        for (int i = 0; i < std::clamp(m.numRecursos(tipo), 0, MaxProfes); ++i) {
            TRecurso& r = m.recursos(tipo)[static_cast<std::size_t>(i)];
            if (r.id == IdVacio) continue;
            TrasladarSemana(r.CUAD.data(), t, '.');
            TrasladarCodigo(r.PREF, t);
        }
    for (int i = 0; i < std::clamp(m.NumAsig, 0, MaxAsig); ++i) {
        TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
        if (a.id == IdVacio) continue;
        TrasladarSemana(a.CUAD.data(), t, '.');
        TrasladarCodigo(a.PREF, t);
    }
}

// A cut after a period moves with that period. A deleted period that was a
// part of its own leaves no empty part behind: the cuts stay increasing and
// accumulated to the left.
void TrasladarCortes(const Traslado& t) {
    std::array<int32_t, 6>& cortes = M().Corte;
    std::vector<int32_t> quedan;
    for (int32_t c : cortes) {
        if (c <= 0) continue;
        const int32_t n = t.Inserta() ? (c >= t.a ? c + 1 : c) : (c > t.a ? c - 1 : c);
        if (n > 0 && (quedan.empty() || n != quedan.back())) quedan.push_back(std::min<int32_t>(n, MaxHoras));
    }
    cortes.fill(0);
    std::copy(quedan.begin(), quedan.end(), cortes.begin());
    CalcularIntervalosDia();
}

// The rows of a new period at half-slot `nueva`, with no texts: those of
// the period it displaced, every later period starting that much later; a
// period added after the last one follows it with its length (its own rows
// were not in use: they hold another timetable's times or the defaults).
void FilasPeriodoNuevo(TBandaHoras& filas, std::array<TTextosDia, MaxDias>& textos, int nueva, bool alFinal) {
    const auto fila = [&filas](int r) -> THoraBanda& { return filas[static_cast<std::size_t>(r)]; };
    const int fin = std::min(nueva + 2, MaxMediasDia);
    if (alFinal)
        for (int r = nueva; r < fin; ++r) {
            const auto rotulo = fila(r).N;
            fila(r) = fila(r - 2);
            fila(r).N = rotulo;
        }
    RetrasarFilas(filas, alFinal ? nueva : fin, DuracionFila(fila(alFinal ? nueva - 2 : nueva)));
    for (int r = nueva; r < fin; ++r) {
        fila(r).TEXTO.limpiar();
        for (auto& dia : textos) dia[static_cast<std::size_t>(r)].limpiar();
    }
}

// The rows of a bell schedule and their day texts move with their periods;
// the row labels stay by position.
void TrasladarFilas(TBandaHoras& filas, std::array<TTextosDia, MaxDias>& textos, const Traslado& t) {
    const TBandaHoras filasViejas = filas;
    const auto textosViejos = textos;
    for (int r = 0; r < MaxMediasDia; ++r) {
        if (t.Media(r) < 0 || t.Media(r) >= MaxMediasDia) continue;
        const auto nr = static_cast<std::size_t>(t.Media(r));
        filas[nr] = filasViejas[static_cast<std::size_t>(r)];
        filas[nr].N = filasViejas[nr].N;
        for (std::size_t d = 0; d < textos.size(); ++d) textos[d][nr] = textosViejos[d][static_cast<std::size_t>(r)];
    }
    const int nueva = 2 * t.a;
    if (t.Inserta() && nueva < MaxMediasDia) FilasPeriodoNuevo(filas, textos, nueva, nueva == t.medias && nueva >= 2);
}

// The texts of every day move with their day; a new day has none.
void TrasladarDias(std::array<TTextosDia, MaxDias>& textos, const Traslado& t) {
    const auto viejos = textos;
    for (int d = 0; d < MaxDias; ++d) {
        const int nd = t.Dia(d);
        if (nd >= 0 && nd < MaxDias) textos[static_cast<std::size_t>(nd)] = viejos[static_cast<std::size_t>(d)];
    }
    if (t.Inserta() && t.a < MaxDias)
        for (auto& texto : textos[static_cast<std::size_t>(t.a)]) texto.limpiar();
}

void TrasladarBandas(const Traslado& t) {
    for (std::size_t b = 0; b < HorasBanda.size(); ++b) {
        if (t.Horas()) TrasladarFilas(HorasBanda[b], TextosDiasHoras[b], t);
        else TrasladarDias(TextosDiasHoras[b], t);
    }
}

// Slots recorded in the connection cells by the session editor.
void TrasladarCeldasConex(const Traslado& t) {
    for (TConexion& c : M().Conexiones)
        for (TCeldaConex& celda : c.Matriz)
            if (celda.HoraSesion >= 0 && celda.Asignatura != IdVacio && celda.NumConex == IdVacio)
                celda.HoraSesion = t.Hora(celda.HoraSesion);
}

// True when the ring of `s` is placed with its parts no longer one after
// the other.
bool BloquePartido(int s) {
    const auto& ses = M().Sesiones;
    const TSesion& cabeza = ses[static_cast<std::size_t>(s)];
    if (!EsSesionReal(cabeza) || cabeza.hora < 0 || cabeza.separada || cabeza.numPartes < 2 || cabeza.parte > 0)
        return false;
    bool partido = false;
    RecorrerAnillo(s, [&](int x) {
        const TSesion& m = ses[static_cast<std::size_t>(x)];
        partido |= m.hora != cabeza.hora + m.parte * PasoMedias();
        return !partido;
    });
    return partido;
}

// A block that the new period cut in two is split into sessions of their
// own, so that its parts stay on both sides of the new period.
void SepararBloquesPartidos() {
    for (int s = 0; s <= UltimaSesionValida(); ++s)
        if (BloquePartido(s)) DisgregarSesion(s);
}

void TrasladarSesionesYTextos(const Traslado& t) {
    TModelo& m = M();
    for (int s = 0; s <= UltimaSesionValida(); ++s) {
        TSesion& x = m.Sesiones[static_cast<std::size_t>(s)];
        if (!EsSesionReal(x) || x.hora < 0) continue;
        const int nueva = t.Hora(x.hora);
        x.hora = nueva >= 0 ? nueva : kPlazaPerdida;
    }
    for (TTextoCelda& texto : m.TextosCelda)
        if (texto.hora >= 0) texto.hora = static_cast<int16_t>(t.Hora(texto.hora));
}

// The abbreviation of the teacher, group or room `id` of a free text, or "".
std::string AbrevTexto(TipoRecurso tipo, int32_t id) {
    TModelo& m = M();
    if (id < 0 || id >= std::min(m.numRecursos(tipo), MaxProfes)) return {};
    return m.recursos(tipo)[static_cast<std::size_t>(id)].ABREV.str();
}

// "Day period: teacher group room: lines" of a free cell text at a slot of
// the structure before the change.
std::string DescribirTexto(const TTextoCelda& x, const Traslado& t) {
    const int media = x.hora % t.medias;
    std::string linea = NombreDia(x.hora / t.medias) + " " + std::to_string(media / 2 + 1) + (media % 2 ? "\xBD" : "") + ":";
    for (const auto& [tipo, id] : {std::pair{TipoRecurso::Prof, x.prof}, std::pair{TipoRecurso::Grup, x.grupo},
                                   std::pair{TipoRecurso::Aula, x.aula}})
        if (const std::string abrev = AbrevTexto(tipo, id); !abrev.empty()) linea += " " + abrev;
    linea += ":";
    for (const auto& texto : x.textos) {
        std::string parte = texto.str();
        parte.erase(parte.find_last_not_of(' ') + 1);
        if (!parte.empty()) linea += " " + parte;
    }
    return linea;
}

// The free cell texts whose cell the change takes away, described before
// they lose it.
std::vector<std::string> TextosQuitados(const Traslado& t) {
    std::vector<std::string> lineas;
    for (const TTextoCelda& x : M().TextosCelda)
        if (x.hora >= 0 && x.hora < t.dias * t.medias && t.Hora(x.hora) < 0) lineas.push_back(DescribirTexto(x, t));
    return lineas;
}

// Names the free texts that went with their day or period (the sessions
// taken out are listed by the regeneration).
void AvisarTextosQuitados(const std::vector<std::string>& lineas) {
    constexpr std::size_t kNombrados = 20;
    if (lineas.empty()) return;
    std::string texto = FormatoTraducido("STextosQuitadosEstruct", "Textos libres quitados con sus celdas (%d):",
                                         static_cast<int>(lineas.size()));
    for (std::size_t i = 0; i < std::min(lineas.size(), kNombrados); ++i) texto += "\n" + lineas[i];
    if (lineas.size() > kNombrados)
        texto += "\n" + FormatoTraducido("STextosQuitadosMas", "... y %d m\xE1s.", static_cast<int>(lineas.size() - kNombrados));
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
}

bool Aplicable(const Traslado& t) {
    const int cuenta = t.Horas() ? t.medias / 2 : t.dias;
    if (t.a < 0) return false;
    if (t.Inserta()) return t.a <= cuenta && cuenta < (t.Horas() ? MaxHoras : MaxDias);
    return t.a < cuenta;
}

// Deleting the only period or day would leave no timetable.
bool UnicoRechazado(const Traslado& t) {
    if (t.Inserta() || (t.Horas() ? t.medias / 2 : t.dias) > 1) return false;
    const std::string texto = t.Horas() ? Traducir("SUnicaHora", "No se puede eliminar la \xFAnica hora del horario.")
                                        : Traducir("SUnicoDia", "No se puede eliminar el \xFAnico d\xED" "a del horario.");
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
    return true;
}

// What a failed rebuild puts back; the model kept as its records in use.
struct Previo {
    CopiaModelo modelo{M()};
    std::array<TBandaHoras, NumBandas> bandas = HorasBanda;
    std::array<std::array<TTextosDia, MaxDias>, NumBandas> textos = TextosDiasHoras;
    TIntervalosDia intervalos = IntervalosDia;
};

std::unique_ptr<Previo> Guardar() try {
    return std::make_unique<Previo>();
} catch (const std::bad_alloc&) {
    MostrarMensaje(Traducir("SMemInsufRegen", "Memoria insuficiente para regenerar.").c_str(), TituloAtencion.data(),
                   MsgError);
    return nullptr;
}

void Restaurar(const Previo& p) {
    p.modelo.Reponer(M());
    HorasBanda = p.bandas;
    TextosDiasHoras = p.textos;
    IntervalosDia = p.intervalos;
}

}  // namespace

void DisgregarSesion(int s) {
    if (!SesionValida(s)) return;
    auto& ses = M().Sesiones;
    if (ses[static_cast<std::size_t>(s)].ncon == IdVacio && ses[static_cast<std::size_t>(s)].nconflex == IdVacio) {
        std::vector<int> miembros;
        RecorrerAnillo(s, [&miembros](int x) {
            miembros.push_back(x);
            return true;
        });
        for (int x : miembros) {
            TSesion& m = ses[static_cast<std::size_t>(x)];
            m.parte = 0;
            m.numPartes = 1;
            m.desplazamiento = 0;
            m.separada = 1;
            m.siguiente = x;
        }
        VaciarRegistroDeshacer();  // the recorded steps name the block as one ring
    }
    M().SolucionModificada = 1;
}

ResultadoEstructura ModificarEstructura(CambioEstructura cambio, int posicion) {
    const Traslado t = CrearTraslado(cambio, posicion);
    if (!Aplicable(t)) return ResultadoEstructura::SinCambio;
    if (UnicoRechazado(t)) return ResultadoEstructura::Rechazado;
    const std::unique_ptr<Previo> previo = Guardar();
    if (!previo) return ResultadoEstructura::Fallido;
    const std::vector<std::string> textosQuitados = TextosQuitados(t);
    TrasladarMapas(t);
    TrasladarBandas(t);
    TrasladarCeldasConex(t);
    TrasladarSesionesYTextos(t);
    TModelo& m = M();
    m.nDias = t.diasNuevos;
    m.nHoras = t.mediasNuevas / 2;
    if (t.Horas()) TrasladarCortes(t);
    ClavesPendientes = 1;
    if (!m.HaySolucion) {  // no session table to rebuild
        AvisarTextosQuitados(textosQuitados);
        return ResultadoEstructura::Hecho;
    }
    if (Regenerar() == 1) {
        SepararBloquesPartidos();
        AvisarTextosQuitados(textosQuitados);
        return ResultadoEstructura::Hecho;
    }
    Restaurar(*previo);
    return ResultadoEstructura::Fallido;
}

}  // namespace medranto
