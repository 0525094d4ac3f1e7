/*
 * Moves sessions and free texts by taking them out of their cell and placing them again through
 * PonerSesionEditada. The marks in M().Edicion carry the choice from a cut to a later paste, and
 * the record from FichaSesion() carries it into the placing. Pasting and dropping evaluate the
 * solution and clear the change list before placing, and a refused drop is put back from values
 * kept before the removal.
 */
#include "editing/ordenes_rejilla.h"

#include <utility>
#include <vector>

#include "editing/deshacer.h"
#include "editing/ficha_sesion.h"
#include "generation/combinaciones.h"
#include "generation/medidas_solucion.h"
#include "model/anillos.h"

namespace medranto {

namespace {

TSesion& Ses(int s) { return M().Sesiones[static_cast<std::size_t>(s)]; }

// The free text at index t copied into the edit record.
void FichaDeTexto(int t) {
    if (TTextoCelda* texto = ObtenerTextoCelda(t)) FichaSesion().TextoFicha = *texto;
}

}  // namespace

void CortarCelda(const DestinoEdicion& destino, int dia, int media, int banda) {
    TMarcasEdicion& marcas = M().Edicion;
    marcas.SesionCopiada = SesionEnCelda(destino.recursos, destino.recurso, dia, media, banda);
    marcas.TextoCopiado = TextoLibreEnCelda(dia, media, destino.recursos, destino.recurso);
    if (marcas.SesionCopiada >= 0) {
        // Read before QuitarSesion, which takes the ring off this slot.
        const int antes = InicioDeBloque(marcas.SesionCopiada, Ses(marcas.SesionCopiada).hora);
        EmpezarPaso();
        QuitarSesion(destino.recursos, destino.recurso, dia, media, banda, marcas.SesionCopiada);
        SeleccionarSesion(marcas.SesionCopiada);
        AnotarMovimiento(destino.vista, {marcas.SesionCopiada, -1, antes, -1});
        CerrarPaso();
    } else if (marcas.TextoCopiado >= 0) {
        SeleccionarTextoLibre(marcas.TextoCopiado);
        AnotarMovimiento(destino.vista, {-1, marcas.TextoCopiado, dia * MediasPorDia() + media, -1});
        CerrarPaso();
    }
}

int PegarCopiada(const DestinoEdicion& destino, int dia, int media) {
    EvaluarSolucion();
    LimpiaCambios(1);
    const TMarcasEdicion& marcas = M().Edicion;
    TFichaSesion& ficha = FichaSesion();
    ficha.SesionFicha = marcas.SesionCopiada;
    FichaDeTexto(marcas.TextoCopiado);
    // Without a valid copied session the paste ends before an undo step is opened.
    if (!SesionValida(ficha.SesionFicha)) return 1;
    EmpezarPaso();
    TomarSesionesAlEmpezar();
    // The copied part need not be the first of its block. With 12 half-slots a day and a part
    // lying 2 after its start, day 1 and half 4 give slot 16, start 14, and half 2 is passed on.
    const int hora = InicioDeBloque(ficha.SesionFicha, dia * MediasPorDia() + media);
    return PonerSesionEditada(dia, hora - dia * MediasPorDia(), destino);
}

int SoltarArrastre(const OrigenArrastre& origen, int dia, int media, int banda, const DestinoEdicion& destino) {
    TModelo& m = M();
    EmpezarPaso();
    TomarSesionesAlEmpezar();
    EvaluarSolucion();
    LimpiaCambios(1);
    const int s = SesionValida(origen.sesion) ? origen.sesion : -1;
    int atras = 0, inicio = origen.dia * MediasPorDia() + origen.media;
    if (s >= 0) {
        inicio = InicioDeBloque(s, Ses(s).hora);
        // How far the dragged part lies behind the start of its block, taken while the ring is
        // still placed.
        atras = Ses(s).hora - inicio;
        AnadirCambio(BuscarUltimaDeAnillo(s), -1, inicio);
    }
    TMarcasEdicion& marcas = m.Edicion;
    marcas.TextoCopiado = marcas.TextoMostrado = TextoLibreEnCelda(origen.dia, origen.media, destino.recursos, origen.recurso);
    marcas.SesionCopiada = marcas.SesionMostrada = s;
    TFichaSesion& ficha = FichaSesion();
    ficha.SesionFicha = s;
    FichaDeTexto(marcas.TextoCopiado);
    // The chosen rooms, freed by the removal, come back with a refusal.
    std::vector<std::pair<int, int32_t>> aulas;
    RecorrerAnillo(s, [&aulas](int x) {
        aulas.emplace_back(x, Ses(x).aulaElegida);
        return true;
    });
    QuitarSesion(destino.recursos, origen.recurso, origen.dia, origen.media, banda, s);
    // Makes the dragged part land on the cell: with atras 2, a drop at half 8 starts the block at
    // 6. At half 1 the start would fall before the day, so the block begins at 1.
    if (atras > 0 && media - atras >= 0) media -= atras;
    const int r = PonerSesionEditada(dia, media, destino);
    if (r == PuertoCambiosManual::CambiosRechazados && s >= 0) {
        // The rooms go back first, so that the ring is placed again with them.
        for (auto [x, aula] : aulas) Ses(x).aulaElegida = aula;
        PonerAnilloContando(s, inicio);
        ficha.SesionFicha = -1;
        marcas.SesionCopiada = -1;
        SeleccionarSesion(-1);
    } else if (r == PuertoCambiosManual::CambiosRechazados && marcas.TextoCopiado >= 0) {
        // The text comes back from the copy taken before the removal, in a newly reserved entry
        // with its former slot.
        if (const int t = ReservarTextoLibre(); t >= 0) {
            m.TextosCelda[static_cast<std::size_t>(t)] = ficha.TextoFicha;
            m.TextosCelda[static_cast<std::size_t>(t)].hora = static_cast<int16_t>(inicio);
            SeleccionarTextoLibre(t);
        }
    }
    if (marcas.SesionCopiada >= 0) SeleccionarSesion(marcas.SesionCopiada);
    else if (marcas.TextoCopiado >= 0) SeleccionarTextoLibre(marcas.TextoCopiado);
    return r;
}

}  // namespace medranto
