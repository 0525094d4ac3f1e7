/*
 * Builds the widgets of the connections page and hands them back in a PaginaConex, connecting no
 * signals and filling in no number. The navigator moves over TablaConex while the grid below shows
 * TablaAsigEstruct, so the link between both tables lies outside this function. Qt parents own the
 * widgets: the struct holds plain pointers that are valid as long as the page lives.
 */
#include "dataentry/pagina_conex.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/modulo.h"
#include "dataentry/columnas_marco.h"
#include "model/traduccion.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QString Texto(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// The tool button belongs to `padre`, and its object name lets findChild reach it.
QToolButton* Boton(const char* nombre, const QString& texto, const QString& pista, QWidget* padre) {
    auto* boton = new QToolButton(padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setText(texto);
    boton->setToolTip(pista);
    return boton;
}

}  // namespace

PaginaConex ConstruirPaginaConex(TDataMod& dm, QWidget* padre) {
    PaginaConex p;
    p.pagina = new QWidget(padre);
    auto* capa = new QVBoxLayout(p.pagina);
    capa->setContentsMargins(2, 2, 2, 2);
    auto* panel = new QWidget(p.pagina);
    panel->setObjectName(QStringLiteral("Panel7"));
    auto* barra = new QHBoxLayout(panel);
    barra->setContentsMargins(0, 0, 0, 0);
    // The navigator gets moving and searching buttons, none that edits.
    p.navegador = new NavegadorDatos(dm.TablaConex,
                                     {BotonNavegador::Primero, BotonNavegador::Menos10, BotonNavegador::Anterior,
                                      BotonNavegador::Siguiente, BotonNavegador::Mas10, BotonNavegador::Ultimo,
                                      BotonNavegador::Buscar},
                                     panel);
    p.navegador->setObjectName(QStringLiteral("wwDBNavigatorConex"));
    p.navegador->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The buttons named here repeat the list given to the navigator above, because the loop asks
    // the navigator for each of them and uses the result without a null test. A button dropped
    // there must be dropped here too. The \x escapes are 8-bit text, which Texto turns into a
    // QString.
    const std::pair<BotonNavegador, QString> pistas[] = {
        {BotonNavegador::Primero, Texto("SPrimeraConex", "Primera conexi\xF3n")},
        {BotonNavegador::Menos10, Texto("SRetroceder10Conex", "Retroceder 10 conexiones")},
        {BotonNavegador::Anterior, Texto("SConexAnterior", "Conexi\xF3n anterior")},
        {BotonNavegador::Siguiente, Texto("SConexSiguiente", "Conexi\xF3n siguiente")},
        {BotonNavegador::Mas10, Texto("SAvanzar10Conex", "Avanzar 10 conexiones")},
        {BotonNavegador::Ultimo, Texto("SUltimaConex", "\xDAltima conexi\xF3n")},
        {BotonNavegador::Buscar, Texto("SBuscarConex", "Buscar conexi\xF3n")}};
    for (const auto& [boton, pista] : pistas) p.navegador->boton(boton)->setToolTip(pista);
    barra->addWidget(p.navegador);
    p.marcar = Boton("BMarcarConex", QStringLiteral("\u2691"), Texto("SMarcarConex", "Marcar conexi\xF3n actual"), panel);
    p.irAMarca = Boton("BIrAMarcaConex", QStringLiteral("\u21B5"), Texto("SIrAMarcaConex", "Ir a conexi\xF3n marcada"), panel);
    barra->addWidget(p.marcar);
    barra->addWidget(p.irAMarca);
    auto* etiqueta = new QLabel(Texto("SNConexion", "N\xBA de Conexi\xF3n:"), panel);
    etiqueta->setObjectName(QStringLiteral("LNConexion"));
    p.numero = new QLabel(panel);
    p.numero->setObjectName(QStringLiteral("DBTextConex"));
    p.flex = new QLabel(QStringLiteral("Flex"), panel);
    p.flex->setObjectName(QStringLiteral("LFlex"));
    // An explicit hide() lasts when the page is shown, so the label appears after a later call
    // that shows it.
    p.flex->hide();
    barra->addSpacing(12);
    barra->addWidget(etiqueta);
    barra->addWidget(p.numero);
    barra->addWidget(p.flex);
    barra->addStretch();
    capa->addWidget(panel);
    p.rejilla = new RejillaDatos(dm.TablaAsigEstruct, ColumnasAsig(false), p.pagina);
    p.rejilla->setObjectName(QStringLiteral("DBGridConex"));
    p.rejilla->FijarSeleccionActiva(false);
    // Stretch 1 gives the grid the spare height, and the bar keeps its own.
    capa->addWidget(p.rejilla, 1);
    return p;
}

}  // namespace medranto
