#include "generation/regenerar.h"

#include <algorithm>
#include <array>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generation/colisiones_regen.h"
#include "generation/emparejar_regen.h"
#include "generation/medias_regen.h"
#include "generation/medidas_solucion.h"
#include "generation/modos_generacion.h"
#include "generation/puerto_regeneracion.h"
#include "model/anillos.h"
#include "model/apila.h"
#include "model/codigos.h"
#include "model/colocacion.h"
#include "model/copia_modelo.h"
#include "model/guarda.h"
#include "model/matriz_conex.h"
#include "model/mensajes.h"
#include "model/numerar.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

constexpr char kLetraRegenerada = 'K';  // the letter after 'J'

template <class Tabla>
using Recorte = std::optional<typename RecorteDe<Tabla>::tipo>;

// What a failed rebuild puts back. The grids and the lines' work are kept
// trimmed: a school fills their first records, the rest are free cells and
// empty records, and copying all of them (16 MB of fresh memory) took most
// of a rebuild of a small school.
struct Previo {
    std::vector<TSesion> sesiones;  // the old table, records 0 .. UltimaSesion
    int32_t ultimaSesion = 0;
    Recorte<decltype(TModelo::celdasProfes)> profes;
    Recorte<decltype(TModelo::celdasGrupos)> grupos;
    Recorte<decltype(TModelo::celdasAulas)> aulas;
    std::vector<std::array<uint8_t, 10>> asignados;
    Recorte<decltype(TModelo::TrabajosAsig)::element_type> trabajos;
    TMarcasEdicion edicion;
    uint8_t haySolucion = 0, preguntar = 1;
    int32_t contadorBloques = 0;
};

bool Guardar(Previo& p) try {
    const TModelo& m = M();
    p.ultimaSesion = m.UltimaSesion;
    p.sesiones.assign(m.Sesiones.begin(), m.Sesiones.begin() + UltimaSesionValida() + 1);
    p.profes.emplace(m.celdasProfes);
    p.grupos.emplace(m.celdasGrupos);
    p.aulas.emplace(m.celdasAulas);
    for (const TAsigProf& l : m.AsigProfs) p.asignados.push_back(l.asignados);
    if (m.TrabajosAsig) p.trabajos.emplace(*m.TrabajosAsig);
    p.edicion = m.Edicion;
    p.haySolucion = m.HaySolucion;
    p.preguntar = m.PreguntarComprobaciones;
    p.contadorBloques = m.ContadorBloques;
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

void Restaurar(const Previo& p) {
    TModelo& m = M();
    for (auto& s : m.Sesiones) s = TSesion{};
    std::copy(p.sesiones.begin(), p.sesiones.end(), m.Sesiones.begin());
    m.UltimaSesion = p.ultimaSesion;
    p.profes->Reponer(m.celdasProfes);
    p.grupos->Reponer(m.celdasGrupos);
    p.aulas->Reponer(m.celdasAulas);
    for (std::size_t i = 0; i < p.asignados.size(); ++i) m.AsigProfs[i].asignados = p.asignados[i];
    if (p.trabajos) {
        AsegurarTrabajoAsig();
        p.trabajos->Reponer(*m.TrabajosAsig);
    } else {
        LiberarTrabajoAsig();
    }
    m.Edicion = p.edicion;
    m.HaySolucion = p.haySolucion;
    m.PreguntarComprobaciones = p.preguntar;
    m.ContadorBloques = p.contadorBloques;
}

// The session copied (or cut) by hand and the session shown name their
// sessions in the new table, none when a session was not matched; the
// free texts keep their places in the table, and so their marks.
void SeguirMarcasEdicion(const TMarcasEdicion& antes, const std::vector<int32_t>& nuevaDe) {
    TMarcasEdicion& e = M().Edicion;
    e = antes;
    e.SesionCopiada = Emparejada(antes.SesionCopiada, nuevaDe);
    e.SesionMostrada = Emparejada(antes.SesionMostrada, nuevaDe);
}

void Fase(const char* fase) {
    MostrarEstado(0, (Traducir("STrabajando", " - Trabajando . . .") + fase).c_str());
}

// The meter in panel 1, in percent of the old table, on even values.
class Medidor {
public:
    void Mostrar(int posicion, int total) {
        const int pct = total > 0 ? posicion * 100 / total : 100;
        if (pct % 2 != 0 || pct == ultimo_) return;
        ultimo_ = pct;
        MostrarEstado(1, std::to_string(pct).c_str());
    }

private:
    int ultimo_ = -1;
};

// A room layer at cell c for member n during the carrying over; false when
// the room has no layer left for it (its ring is then taken out).
bool OcuparAulaRegen(TRejilla& r, int c, int n, int capacidad, int banda) {
    const TModelo& m = M();
    const int h = c % MediasPorDia();
    if (!m.usarBandas) {
        if (capacidad == 1) r.celda(0, c) = n;
        if (capacidad <= 1) return true;
        for (int k = 0; k < std::min(capacidad, NumCapasAula); ++k) {
            int32_t& z = r.celda(k, c);
            if (z != CeldaLibre && EstaEnAnillo(z, n)) return true;
            if (z == CeldaLibre) {
                z = n;
                return true;
            }
        }
        return false;
    }
    if (!SolapanHoras(0, h, 1, h)) {
        std::array<int, NumBandas> usadas{};
        for (int k = 0; k < NumCapasAula; ++k) {
            const int32_t z = r.celda(k, c);
            if (SesionValida(z)) ++usadas[std::min<int>(m.Sesiones[z].banda, NumBandas - 1)];
        }
        for (int k = 0; k < NumCapasAula; ++k) {
            int32_t& z = r.celda(k, c);
            if ((z != CeldaLibre && EstaEnAnillo(z, n)) || (z == CeldaLibre && usadas[banda] < capacidad)) {
                z = n;
                return true;
            }
        }
        return false;
    }
    for (int k = 0; k < std::min(capacidad, NumCapasAula); ++k) {
        int32_t& z = r.celda(k, c);
        if (z == CeldaLibre) {
            z = n;
            return true;
        }
        if (EstaEnAnillo(z, n) || !SolapaSesionHora(n, z, c)) return true;
    }
    return false;
}

// Writes member n at its slot into the grids of its group, teacher and
// room; false when it does not fit (past the end of its day, or no room
// layer).
bool EstamparMiembro(int n) {
    TModelo& m = M();
    const TSesion& s = m.Sesiones[n];
    const int medias = MediasPorDia(), dia = s.hora / medias;
    const int banda = s.banda < NumBandas ? s.banda : 0;
    const int32_t g = GrupEfectivo(s), p = ProfEfectivo(s), a = AulaEfectiva(s);
    int capacidad = 0;
    if (a != IdVacio) {
        const TCuadrante& cuad = m.Aulas[a].CUAD;
        capacidad = cuad[s.hora] == 'z' ? 1 : CapacidadAula(cuad, s.hora, s.duracion);
    }
    for (int l = 0; l < s.duracion; ++l) {
        const int c = s.hora + l;
        if (c >= MediasUsadas() || c / medias != dia) return false;
        if (g != IdVacio) m.Grupos[g].rejilla.celda(std::min(banda, m.Grupos[g].rejilla.capas - 1), c) = n;
        if (p != IdVacio) m.Profes[p].rejilla.celda(std::min(banda, m.Profes[p].rejilla.capas - 1), c) = n;
        if (a != IdVacio && !OcuparAulaRegen(m.Aulas[a].rejilla, c, n, capacidad, banda)) return false;
    }
    return true;
}

// The place and choices of old record v go to new real record s.
void CopiarColocacion(TSesion& s, const TSesion& v, bool moderna) {
    s.hora = v.hora;
    s.banda = v.banda;
    s.flags = v.flags;
    s.profElegido = v.profElegido;
    s.profElegidoGuardado = v.profElegidoGuardado;
    s.aulaElegida = v.aulaElegida;
    s.aulaElegidaGuardada = v.aulaElegidaGuardada;
    s.grupoReasig = v.grupoReasig;
    s.profReasig = v.profReasig;
    s.aulaReasig = v.aulaReasig;
    if (!moderna) {
        // The old record held the whole session: each part moves on, and
        // a part that would leave the old slot's day has no place.
        const int medias = MediasPorDia();
        if (v.duracion > PasoMedias() && s.hora >= 0) s.hora += s.parte * PasoMedias();
        if (s.hora >= 0 && s.hora / medias != v.hora / medias) s.hora = SinColocar;
        return;
    }
    if (v.bloque != BloqueDeLaTablaNueva) s.bloque = v.bloque;
    s.parte = v.parte;
    s.numPartes = v.numPartes;
    s.separada = v.separada;
    s.desplazamiento = v.desplazamiento;
    if (TCeldaConex* celda = EsConexion(s.ncon) ? ObtenerCeldaConex(s.ncon, s.filaConex, s.columnaConex) : nullptr) {
        celda->Parte = s.parte;
        celda->NumPartes = s.numPartes;
    }
}

// Carries the old places of one matched ring over. A member that does not
// fit takes its ring out, and the ring's later members stay unplaced.
void Trasladar(const ParesRegen& pares, std::vector<TSesion>& viejas, int pasada, bool moderna,
               OrigenColocacion& origen, std::vector<int32_t>& nuevaDe) {
    auto& ses = M().Sesiones;
    for (const auto& [n, o] : pares) nuevaDe[static_cast<std::size_t>(o)] = n;
    for (const auto& [n, o] : pares) {
        TSesion& s = ses[n];
        TSesion& v = viejas[o];
        if (EsSesionReal(s)) {
            CopiarColocacion(s, v, moderna);
            if (s.hora < 0 || s.hora >= MediasUsadas()) {
                s.hora = SinColocar;
                // A ring never stays placed in part; a place that no longer
                // lies in the week is lost and listed.
                if (v.hora >= 0) {
                    origen[n] = static_cast<uint8_t>(pasada);
                    QuitarAnillo(n);
                    return;
                }
                continue;
            }
        } else {
            s.separada = v.separada;
        }
        if (pasada == 1) s.marcaRegenerar = 1;
        v.marcaRegenerar = 1;
        if (!EsSesionReal(s)) continue;
        origen[n] = static_cast<uint8_t>(pasada);
        if (!EstamparMiembro(n)) {
            QuitarAnillo(n);
            return;
        }
    }
}

// The ring of new record `nueva` matched a ring split by hand of fewer
// members, for the line's pattern still makes the block that was split:
// it is split the same way, each matrix column of a connection (outside
// one, each member) a ring of its own, so that every part keeps the place
// it had apart.
void SepararComoLaVieja(int nueva, int miembrosViejos) {
    if (MedirAnillo(nueva).miembros <= miembrosViejos) return;
    auto& ses = M().Sesiones;
    std::map<int, std::vector<int>> trozos;
    RecorrerAnillo(nueva, [&](int x) {
        trozos[EsConexion(ses[x].ncon) ? ses[x].columnaConex : -1 - x].push_back(x);
        return true;
    });
    for (auto& [columna, miembros] : trozos) {
        std::sort(miembros.begin(), miembros.end());
        for (std::size_t k = 0; k < miembros.size(); ++k) {
            TSesion& s = ses[miembros[k]];
            s.siguiente = miembros[k == 0 ? miembros.size() - 1 : k - 1];
            s.parte = 0;
            s.numPartes = 1;
            s.desplazamiento = 0;
            s.separada = 1;
            if (TCeldaConex* celda = EsConexion(s.ncon) ? ObtenerCeldaConex(s.ncon, s.filaConex, s.columnaConex) : nullptr) {
                celda->Parte = 0;
                celda->NumPartes = 1;
            }
        }
    }
}

void Pasada(EmparejadorRegen& e, std::vector<TSesion>& viejas, int pasada, OrigenColocacion& origen,
            std::vector<int32_t>& nuevaDe) {
    const int ultima = static_cast<int>(viejas.size()) - 1;
    Medidor medidor;
    ParesRegen pares;
    for (int h = 0; h <= ultima;) {
        medidor.Mostrar(h, ultima);
        if (viejas[h].marcaRegenerar == 1) {
            ++h;
            continue;
        }
        int n = viejas[h].siguiente - h + 1;
        if (n < 1 || h + n - 1 > ultima) n = 1;
        int tam = n;
        const int v = e.EmparejarAnillo(h, tam, pasada, pares);
        if (pasada == 1 ? v == TodoIgual : v != 0) {
            if (viejas[h].separada && !pares.empty()) SepararComoLaVieja(pares.front().first, n);
            Trasladar(pares, viejas, pasada, e.Moderna(), origen, nuevaDe);
        }
        h += n;
    }
}

int SinColocarReales(const TSesion* desde, const TSesion* hasta, bool& hayReales) {
    int n = 0;
    hayReales = false;
    for (const TSesion* s = desde; s != hasta; ++s) {
        if (!EsSesionReal(*s)) continue;
        hayReales = true;
        n += s->hora < 0 ? 1 : 0;
    }
    return n;
}

// Old places of each line and subject name that no new session holds: the
// ring of a placed old session found no match (a line joined or left its
// connection, or was deleted), or its match lost the place again.
std::map<std::pair<int32_t, int32_t>, int> PlazasPerdidas(const std::vector<TSesion>& viejas,
                                                          const std::vector<int32_t>& nuevaDe) {
    std::map<std::pair<int32_t, int32_t>, int> perdidas;
    for (std::size_t k = 0; k < viejas.size(); ++k) {
        const TSesion& v = viejas[k];
        if (!EsSesionReal(v) || v.hora < 0) continue;
        if (nuevaDe[k] >= 0 && M().Sesiones[nuevaDe[k]].hora >= 0) continue;
        ++perdidas[{v.asignatura, v.nomAsig}];
    }
    return perdidas;
}

// Description lines of the unplaced sessions that stand for a lost place:
// a place carried over and taken out again, or the lost place of an old
// session of the same line and subject name. Sessions that only add to a
// line, and the sessions of a new line, are not listed.
std::vector<std::string> Quitadas(const std::vector<TSesion>& viejas, const std::vector<int32_t>& nuevaDe,
                                  const OrigenColocacion& origen) {
    auto perdidas = PlazasPerdidas(viejas, nuevaDe);
    std::vector<std::string> lineas;
    const auto& ses = M().Sesiones;
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
        if (!EsSesionReal(ses[i]) || ses[i].hora >= 0) continue;
        const auto perdida = perdidas.find({ses[i].asignatura, ses[i].nomAsig});
        if (origen[i] == 0 && (perdida == perdidas.end() || perdida->second == 0)) continue;
        if (perdida != perdidas.end() && perdida->second > 0) --perdida->second;
        char linea[TamDescripcion];
        lineas.emplace_back(DescribirSesion(i, linea));
    }
    return lineas;
}

void AvisarQuitadas(const std::vector<TSesion>& viejas, const std::vector<int32_t>& nuevaDe,
                    const OrigenColocacion& origen) {
    const auto& ses = M().Sesiones;
    bool viejasReales = false, nuevasReales = false;
    const int antes = SinColocarReales(viejas.data(), viejas.data() + viejas.size(), viejasReales);
    const int ahora = SinColocarReales(ses.data(), ses.data() + UltimaSesionValida() + 1, nuevasReales);
    if (!viejasReales || !nuevasReales || ahora <= antes) return;
    const std::vector<std::string> lineas = Quitadas(viejas, nuevaDe, origen);
    if (lineas.empty()) return;
    PuertoRegeneracion& puerto = Puerto<PuertoRegeneracion>::Actual();
    std::string texto = Traducir("SQuitadoSes", "Se han quitado algunas sesiones debido a los cambios efectuados "
                                                "en los datos.\n\n");
    if (puerto.ReorganizacionAutomatica())
        texto += Traducir("STengaEnCuenta", "Tenga en cuenta que est\xE1 activada la reorganizaci\xF3n autom\xE1tica.");
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
    puerto.MostrarQuitadas(lineas);
}

void Terminar() {
    TModelo& m = M();
    for (int i = 0; i <= UltimaSesionValida(); ++i)
        if (m.Sesiones[i].hora < 0) m.Sesiones[i].hora = SinColocar;
    for (TAsigProf& l : m.AsigProfs) l.asignados.fill(0);
    for (int i = 0; i <= UltimaSesionValida(); ++i) RepararPlanSesion(i);
}

}  // namespace

int Regenerar() {
    TModelo& m = M();
    PuertoRegeneracion& puerto = Puerto<PuertoRegeneracion>::Actual();
    Previo previo;
    if (!Guardar(previo)) {
        MostrarMensaje(Traducir("SMemInsufRegen", "Memoria insuficiente para regenerar.").c_str(),
                       TituloAtencion.data(), MsgError);
        return 0;
    }
    VaciarRegistroDeshacer();  // the recorded moves name sessions of the old table

    m.PreguntarComprobaciones = 0;
    BorrarSolucion(0);
    if (!Numerar() || !Apila()) {
        Restaurar(previo);
        return 0;
    }
    m.PreguntarComprobaciones = 1;

    std::vector<TSesion>& viejas = previo.sesiones;
    OrigenColocacion origen(static_cast<std::size_t>(UltimaSesionValida() + 1), 0);
    std::vector<int32_t> nuevaDe;  // the new index of each old session matched, -1 for none
    const char letra = puerto.LetraVersion();
    // A table solved by whole periods is matched in halves once half hours
    // are on, as the new table holds its records.
    std::vector<TSesion> partidas;
    std::vector<int32_t> deVieja;
    const bool enMedias = letra >= 'E' && PartirEnMedias(viejas, partidas, deVieja);
    std::vector<TSesion>& comparadas = enMedias ? partidas : viejas;
    std::vector<int32_t> nuevaDeComparada(comparadas.size(), -1);
    {
        const CursorOcupadoEnAmbito ocupado;
        const AlSalir fin([] {
            MostrarEstado(1, "0");
            MostrarEstado(0, "");
        });
        Fase(" 1/4");
        for (int i = 0; i <= UltimaSesionValida(); ++i) m.Sesiones[i].marcaRegenerar = 0;
        for (TSesion& v : comparadas) v.marcaRegenerar = 0;
        {
            EmparejadorRegen emparejador(comparadas, letra);
            Pasada(emparejador, comparadas, 1, origen, nuevaDeComparada);
            Fase(" 2/4");
            // A ring of a line whose teacher, room or subject name changed
            // first takes back the line's own ring, before an unplaced ring of
            // another line of its group or teacher could take its place.
            emparejador.SoloMismaLinea(true);
            Pasada(emparejador, comparadas, 2, origen, nuevaDeComparada);
            emparejador.SoloMismaLinea(false);
            Pasada(emparejador, comparadas, 2, origen, nuevaDeComparada);
        }
        nuevaDe = enMedias ? NuevasDeViejas(nuevaDeComparada, deVieja, viejas.size()) : nuevaDeComparada;
        for (int i = 0; i < std::clamp(m.NumAsig, 0, MaxAsig); ++i) m.Asignaturas[i].BandaCambiada = 0;
        CortarAnillosRotos();

        Fase(" 3/4");
        for (int i = 0; i <= UltimaSesionValida(); ++i) m.Sesiones[i].marcaRegenerar = 0;
        QuitarColisiones(origen);
        Fase(" 4/4");
        MostrarEstado(1, "0");
        QuitarAulasRepetidas();
        EstamparRejillas();
    }
    Terminar();
    RenumerarDesplazadas(viejas, nuevaDe);  // the sessions a manual move left out, for the run that places them
    SeguirMarcasEdicion(previo.edicion, nuevaDe);
    AvisarQuitadas(viejas, nuevaDe, origen);

    if (letra < kLetraRegenerada) puerto.FijarLetraVersion(kLetraRegenerada);
    puerto.TablaAlDia();
    return 1;
}

}  // namespace medranto
