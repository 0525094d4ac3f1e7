#include "dataentry/form_buscar.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <set>

#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/db/valor_tecleado.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QLineEdit* Caja(QGridLayout* rejilla, int fila, const char* etiqueta, const char* nombre, const char* nombreCaja) {
    auto* l = new QLabel(QString::fromUtf8(etiqueta));
    l->setObjectName(QString::fromLatin1(nombre));
    auto* caja = new QLineEdit;
    caja->setObjectName(QString::fromLatin1(nombreCaja));
    rejilla->addWidget(l, fila, 0);
    rejilla->addWidget(caja, fila, 1);
    return caja;
}

QPushButton* Boton(const char* texto, const char* nombre) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace

TFormBuscar::TFormBuscar(QWidget* padre, std::function<RejillaDatos*()> rejilla)
    : QDialog(padre, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      rejilla_(std::move(rejilla)) {
    setObjectName(QStringLiteral("FormBuscar"));
    setWindowTitle(QStringLiteral("Buscar"));
    setModal(false);
    auto* cajas = new QGridLayout;
    textoBuscar_ = Caja(cajas, 0, "Buscar:", "LBuscar", "TextoBuscar");
    textoReemplazar_ = Caja(cajas, 1, "Reemplazar:", "LReemplazar", "TextoReemplazar");
    mayoMin_ = new QCheckBox(QStringLiteral("May\u00FAsculas o min\u00FAsculas"));
    mayoMin_->setObjectName(QStringLiteral("CBMayoMin"));
    mayoMin_->setChecked(true);
    palabraCompleta_ = new QCheckBox(QStringLiteral("Palabra completa"));
    palabraCompleta_->setObjectName(QStringLiteral("CBPalabraCompleta"));
    auto* direccion = new QGroupBox(QStringLiteral("Direcci\u00F3n"));
    direccion->setObjectName(QStringLiteral("RBDireccion"));
    haciaFinal_ = new QRadioButton(QStringLiteral("\u2191\u2191"));
    haciaInicio_ = new QRadioButton(QStringLiteral("\u2193\u2193"));
    haciaFinal_->setChecked(true);
    auto* columnas = new QHBoxLayout(direccion);
    columnas->addWidget(haciaFinal_);
    columnas->addWidget(haciaInicio_);
    QPushButton* busca = Boton("&Buscar", "BBusca");
    busca->setDefault(true);
    connect(busca, &QPushButton::clicked, this, &TFormBuscar::BBuscaClick);
    auto* botones = new QHBoxLayout;
    botones->addWidget(busca);
    QPushButton* reemplazar = Boton("&Reemplazar", "BReemplazar");
    connect(reemplazar, &QPushButton::clicked, this, &TFormBuscar::BReemplazarClick);
    QPushButton* todo = Boton("Reemplazar &todo", "BReemplazaTodo");
    connect(todo, &QPushButton::clicked, this, &TFormBuscar::ReemplazaTodo0Click);
    botones->addWidget(reemplazar);
    botones->addWidget(todo);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cajas);
    capa->addWidget(mayoMin_);
    capa->addWidget(palabraCompleta_);
    capa->addWidget(direccion);
    capa->addLayout(botones);
}

// With "Mayúsculas o minúsculas" ticked the case makes no difference; with
// "Palabra completa" the whole field must equal the text.
bool TFormBuscar::Coincide(const QString& campo, const QString& buscado) const {
    const Qt::CaseSensitivity caso = mayoMin_->isChecked() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (palabraCompleta_->isChecked()) return campo.compare(buscado, caso) == 0;
    return campo.contains(buscado, caso);
}

RejillaDatos* TFormBuscar::Rejilla() const { return rejilla_ ? rejilla_() : nullptr; }

// A row changed by a replacement is posted before the walk goes on, and
// may then leave a filtered view or move in a sorted one: the walk goes on
// from the row that followed it before, so that no row is skipped.
int64_t TFormBuscar::PosteriorTrasGrabar(Tabla& t, int paso, bool& fin) {
    const bool editada = t.Estado() == EstadoTabla::Edicion;
    const int64_t siguiente = editada ? t.MarcadorEn(t.NumRegistro() - 1 + paso) : 0;
    fin = !t.Grabar() || (editada && siguiente == 0);
    return siguiente;
}

bool TFormBuscar::BuscarSiguiente() {
    RejillaDatos* r = Rejilla();
    const QString buscado = textoBuscar_->text();
    if (!r || buscado.isEmpty()) return false;
    const std::string campo = r->CampoActivo();
    Tabla& t = r->tabla();
    if (campo.empty() || !t.Activa() || t.Vacia()) return false;
    const int64_t origen = t.Marcador();
    const int paso = haciaFinal_->isChecked() ? 1 : -1;
    bool fin = false;
    const int64_t siguiente = PosteriorTrasGrabar(t, paso, fin);
    t.DesactivarControles();
    auto coincide = [&] { return Coincide(QDesdeAnsi(t.Campo(campo).ComoTexto()), buscado); };
    bool hallado = !fin && siguiente && t.IrAMarcador(siguiente) && coincide();
    while (!fin && !hallado && t.MoverPor(paso) != 0) hallado = coincide();
    if (!hallado) t.IrAMarcador(origen);
    t.ActivarControles();
    return hallado;
}

void TFormBuscar::BBuscaClick() {
    if (BuscarSiguiente()) return;
    const std::string texto = Traducir("SFinalLista", "Se ha llegado al final de la lista");
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), 0);
}

// The fixed columns (the number of a row) and the read-only ones take no
// typing, and a field takes what could be typed into it: digits in a
// number, no more characters than a text holds.
std::optional<Valor> TFormBuscar::Reemplazo(RejillaDatos& r) const {
    const std::string campo = r.CampoActivo();
    Tabla& t = r.tabla();
    if (campo.empty() || !t.Activa() || t.Vacia()) return std::nullopt;
    std::string texto;
    if (!r.CampoActivoEditable()) {
        texto = Traducir("SColumnaSoloLectura", "Esta columna no se puede cambiar.");
    } else if (auto v = ValorTecleado(t.Campo(campo).TipoDeclarado(), textoReemplazar_->text().toStdString())) {
        return v;
    } else {
        texto = Traducir("SReemplazoNoValido", "El texto de Reemplazar no es un valor de esta columna.");
    }
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
    return std::nullopt;
}

void TFormBuscar::Reemplazar(RejillaDatos& r, const Valor& v) {
    Tabla& t = r.tabla();
    t.Editar();
    t.Campo(r.CampoActivo()).AsignarValor(v);
}

void TFormBuscar::BReemplazarClick() {
    RejillaDatos* r = Rejilla();
    if (!r) return;
    if (const std::optional<Valor> v = Reemplazo(*r)) Reemplazar(*r, *v);
}

// A replacement that still matches, in a table ordered by the searched
// field, could bring a row back ahead of the cursor: each row is replaced
// once and passed over when met again, so the walk ends.
void TFormBuscar::ReemplazaTodo0Click() {
    RejillaDatos* r = Rejilla();
    if (!r) return;
    const std::optional<Valor> v = Reemplazo(*r);
    if (!v) return;
    std::set<int64_t> hechas;
    while (BuscarSiguiente())
        if (hechas.insert(r->tabla().Marcador()).second) Reemplazar(*r, *v);
    if (r->tabla().Activa() && r->tabla().Estado() != EstadoTabla::Navegando) (void)r->tabla().Grabar();
}

}  // namespace medranto
