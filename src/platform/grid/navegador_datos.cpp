/*
 * Shows a row of buttons that act on a cursor and keeps them enabled or greyed to match it. A
 * click goes through Pulsar, which runs the cursor operation, refreshes the buttons and only then
 * calls AlPulsar. Notices from the cursor and showing the widget lead to the same refresh,
 * Actualizar. The cursor must outlive the navigator, whose destructor still uses it to
 * unsubscribe.
 */
#include "platform/grid/navegador_datos.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/db/tabla.h"
#include "platform/grid/textos_dialogos.h"

namespace medranto {

namespace {

struct DatosBoton {
    const char* nombre;
    const char* texto;  // UTF-8
    bool repite;
};

// Indexed by the value of BotonNavegador, so the entries must keep the order of that enum.
constexpr std::array<DatosBoton, NumBotonesNavegador> kBotones = {{
    {"BPrimero", "|\u25C0", true},
    {"BMenos10", "\u25C0\u25C0", true},
    {"BAnterior", "\u25C0", true},
    {"BSiguiente", "\u25B6", true},
    {"BMas10", "\u25B6\u25B6", true},
    {"BUltimo", "\u25B6|", true},
    {"BInsertar", "+", false},
    {"BBorrar", "\u2212", false},
    {"BGrabar", "\u2713", false},
    {"BCancelar", "\u2717", false},
    {"BBuscar", "\u2315", false},
}};

}  // namespace

NavegadorDatos::NavegadorDatos(Tabla& tabla, std::initializer_list<BotonNavegador> botones, QWidget* padre)
    : QWidget(padre), tabla_(tabla) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(1);
    for (BotonNavegador b : botones) {
        const DatosBoton& d = kBotones[static_cast<std::size_t>(b)];
        auto* boton = new QToolButton(this);
        boton->setObjectName(QString::fromLatin1(d.nombre));
        boton->setText(QString::fromUtf8(d.texto));
        boton->setFocusPolicy(Qt::StrongFocus);  // a click first ends the edit of a field box
        // While held, a repeating button clicks again after 500 ms and then every 100 ms, and each
        // click runs Pulsar; the others act once per press.
        boton->setAutoRepeat(d.repite);
        boton->setAutoRepeatDelay(500);
        boton->setAutoRepeatInterval(100);
        connect(boton, &QToolButton::clicked, this, [this, b] { Pulsar(b); });
        capa->addWidget(boton);
        // Buttons not asked for stay null here, which is why Actualizar tests the pointer.
        botones_[static_cast<std::size_t>(b)] = boton;
    }
    capa->addStretch();
    aviso_ = tabla_.Suscribir([this](Tabla&, int) { Actualizar(); });
    Actualizar();
}

// The subscribed callback holds this, so it must not outlive the widget.
NavegadorDatos::~NavegadorDatos() { tabla_.Desuscribir(aviso_); }

void NavegadorDatos::Pulsar(BotonNavegador b) {
    // With the cursor closed nothing runs, not even AlPulsar; a deletion the user declines ends
    // the same way.
    if (!tabla_.Activa()) return;
    switch (b) {
        case BotonNavegador::Primero: tabla_.Primero(); break;
        case BotonNavegador::Menos10: tabla_.MoverPor(-10); break;
        case BotonNavegador::Anterior: tabla_.Anterior(); break;
        case BotonNavegador::Siguiente: tabla_.Siguiente(); break;
        case BotonNavegador::Mas10: tabla_.MoverPor(10); break;
        case BotonNavegador::Ultimo: tabla_.Ultimo(); break;
        case BotonNavegador::Insertar: AnadirAlFinal ? tabla_.Anadir() : tabla_.Insertar(); break;
        case BotonNavegador::Borrar:
            // A new row not yet posted goes without a question.
            if (tabla_.Estado() != EstadoTabla::Insercion && !ConfirmarBorrado()) return;
            tabla_.Borrar();
            break;
        case BotonNavegador::Grabar: tabla_.Grabar(); break;
        case BotonNavegador::Cancelar: tabla_.Cancelar(); break;
        case BotonNavegador::Buscar:
            if (AlBuscar) AlBuscar();
            break;
    }
    Actualizar();
    if (AlPulsar) AlPulsar(b);
}

void NavegadorDatos::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    Actualizar();
}

void NavegadorDatos::Actualizar() {
    const bool activa = tabla_.Activa();
    const bool edicion = tabla_.EnEdicion();
    const int fila = activa ? tabla_.NumRegistro() : 0;
    const int filas = activa ? tabla_.NumeroRegistros() : 0;
    const bool nueva = activa && tabla_.Estado() == EstadoTabla::Insercion;  // a move posts it first
    // On record 1 of 5 back is off (1 > 1 fails) and forward is on (1 < 5); closed, both numbers
    // are 0 and both are off. A new row can be left either way as soon as there are rows.
    const bool atras = nueva ? filas > 0 : fila > 1, adelante = nueva ? filas > 0 : fila < filas;
    auto habilitar = [this](BotonNavegador b, bool si) {
        if (QToolButton* boton = botones_[static_cast<std::size_t>(b)]) boton->setEnabled(si);
    };
    for (BotonNavegador b : {BotonNavegador::Primero, BotonNavegador::Menos10, BotonNavegador::Anterior}) habilitar(b, atras);
    for (BotonNavegador b : {BotonNavegador::Siguiente, BotonNavegador::Mas10, BotonNavegador::Ultimo}) habilitar(b, adelante);
    habilitar(BotonNavegador::Insertar, activa);
    // The edit state counts too, so a new row can be dropped even when the row count is 0.
    habilitar(BotonNavegador::Borrar, activa && (edicion || filas > 0));
    habilitar(BotonNavegador::Grabar, edicion);
    habilitar(BotonNavegador::Cancelar, edicion);
}

}  // namespace medranto
