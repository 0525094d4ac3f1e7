#include "solution/almacen/comentarios.h"

#include <algorithm>

#include "app/estado_horario.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

char Letra(TipoRecurso t) { return t == TipoRecurso::Prof ? 'P' : t == TipoRecurso::Grup ? 'G' : 'A'; }

int Entradas(TipoRecurso tipo) { return std::clamp(M().numRecursos(tipo), 0, MaxProfes); }

bool Marcar(bool cambiado) {
    if (cambiado) Horario().DatosModificados = true;
    return cambiado;
}

// Removes the comment of one entity; true when it had one.
bool Quitar(TipoRecurso tipo, int e) {
    bool habia = false;
    for (TComentario& c : M().Comentarios)
        if (c.entidad == e && c.tipo == Letra(tipo)) {
            c = TComentario{};
            habia = true;
        }
    return habia;
}

}  // namespace

void NormalizarComentarios() {
    for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
        for (int e = 0; e < Entradas(tipo); ++e) LeerComentario(tipo, e);
}

std::string ComentarioDe(TipoRecurso tipo, int e) {
    LeerComentario(tipo, e);
    return M().BufComentario.str();
}

bool GuardarComentarioGeneral(const std::string& texto) {
    // The box takes no more than LargoComentarioGeneral bytes, but shows a
    // longer text read from a file whole: it is kept as the model holds it.
    Texto<1200> nuevo;
    nuevo.asignar(texto.c_str());
    const bool cambiado = !(nuevo == M().TextoComentar);
    M().TextoComentar = nuevo;
    return Marcar(cambiado);
}

bool AplicarComentario(TipoRecurso tipo, const std::string& texto, const std::string& patron) {
    const std::string p = patron.substr(0, LargoPatronComentario);
    if (p.empty()) return false;  // no pattern: no entity
    Texto<300> nuevo;
    nuevo.asignar(texto.c_str(), LargoComentarioIndividual);
    bool cambiado = false;
    for (int e = 0; e < Entradas(tipo); ++e) {
        const TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(e)];
        if (r.id == IdVacio || !CompararComodin(p.c_str(), r.ABREV.str(), false)) continue;
        if (nuevo.vacio()) {
            cambiado |= Quitar(tipo, e);
            continue;
        }
        if (ComentarioDe(tipo, e) == nuevo.str()) continue;
        M().BufComentario = nuevo;
        GuardarComentario(tipo, e);
        cambiado |= ComentarioDe(tipo, e) == nuevo.str();
    }
    return Marcar(cambiado);
}

}  // namespace medranto
