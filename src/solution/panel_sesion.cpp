#include "solution/panel_sesion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ventanas/main_form.h"
#include "editing/edicion_manual.h"
#include "editing/ficha_sesion.h"
#include "editing/info_sesion.h"
#include "editing/ordenes_panel.h"
#include "editing/textos_edicion.h"
#include "model/anillos.h"
#include "model/mensajes.h"
#include "model/utilidades.h"
#include "platform/ui/texto_qt.h"
#include "solution/edicion_soluc.h"
#include "solution/marco_soluc.h"

namespace medranto {

namespace {

TFormInfoSesion* gPanel = nullptr;

QString T(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

bool Real(int32_t id) { return id >= 0 && id < IdIndeterminado; }

QString Abrev(TipoRecurso tipo, int32_t id) { return Real(id) ? QDesdeAnsi(AbrevRecurso(tipo, id)) : QString(); }

QString Asignado(TipoRecurso tipo, int32_t asignado, int32_t elegido) {
    if (Real(asignado)) return Abrev(tipo, asignado);
    return asignado == IdIndeterminado ? Abrev(tipo, elegido) : QString();
}

void Poner(QComboBox* caja, const QString& texto) { caja->setCurrentText(texto); }

constexpr const char* kColumnas[] = {"N\xBA", "Asig.", "Prof.", "Grup.", "Aula", "Sesiones", "Tipo",
                                     "Conexi\xF3n", "Conex\nFlexible", "Nivel\nConexion"};

}  // namespace

TFormInfoSesion* FormInfoSesion() { return gPanel; }

TFormInfoSesion& CrearFormInfoSesion(QWidget* dueno) {
    if (!gPanel) gPanel = new TFormInfoSesion(dueno);
    return *gPanel;
}

void ConectarPanelSesion(TMainForm& principal, TMarcoSoluc* marco) {
    QObject::connect(marco, &TMarcoSoluc::sesionMostrada, &principal, [&principal, marco](int, int) {
        TFormInfoSesion& panel = CrearFormInfoSesion(&principal);
        principal.MostrarEnPanelInfo(&panel);
        panel.show();
        panel.FijarMarco(marco);
        panel.MostrarSesion();
    });
    QObject::connect(marco, &TMarcoSoluc::pestanaElegida, &principal, [](bool, bool comentarios) {
        if (comentarios && gPanel) gPanel->hide();
    });
}

TFormInfoSesion::TFormInfoSesion(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FormInfoSesion"));
    auto* capa = new QVBoxLayout(this);
    labHoras_ = Valor("labHoras");
    capa->addWidget(labHoras_);
    paginas_ = new QTabWidget(this);
    paginas_->addTab(ConstruirPaginaSesion(), T("SSesion", "Sesi\xF3n"));
    paginas_->addTab(ConstruirPaginaTexto(), T("STextoLibre", "Texto libre"));
    capa->addWidget(paginas_, 1);
    capa->addWidget(new QLabel(T("SSesAlmacenada", "Sesi\xF3n almacenada"), this));
    sesEditada_ = Valor("LSesEditada");
    capa->addWidget(sesEditada_);
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int p) {
        if (ocupado_) return;
        if (p == 0) MostrarPaginaSesion();
        else MostrarPaginaTexto();
    });
    if (gPanel == nullptr) gPanel = this;
    connect(this, &QObject::destroyed, [this] {
        if (gPanel == this) gPanel = nullptr;
    });
}

QLabel* TFormInfoSesion::Valor(const char* nombre) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(nombre));
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return l;
}

QPushButton* TFormInfoSesion::Boton(const char* nombre, const char* texto, const char* ayuda,
                                    void (TFormInfoSesion::*accion)()) {
    auto* b = new QPushButton(QDesdeAnsi(texto), this);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(QDesdeAnsi(ayuda));
    connect(b, &QPushButton::clicked, this, accion);
    return b;
}

QLabel* TFormInfoSesion::etiqueta(const char* nombre) const { return findChild<QLabel*>(QLatin1String(nombre)); }
QPushButton* TFormInfoSesion::boton(const char* nombre) const { return findChild<QPushButton*>(QLatin1String(nombre)); }

QWidget* TFormInfoSesion::ConstruirPaginaSesion() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabSesion"));
    auto* g = new QGridLayout(p);
    int fila = 0;
    for (auto [titulo, valor] : {std::pair{"Asig:", "labNomAsg"}, {"Prof:", "labProf"}, {"Grupo:", "labGrup"},
                                 {"Aula:", "labAula"}, {"Conex:", "labConex"}, {"Conex. flex:", "labConexFlex"}}) {
        g->addWidget(new QLabel(QLatin1String(titulo), p), fila, 0);
        g->addWidget(Valor(valor), fila++, 1);
    }
    g->addWidget(Valor("labProfVar"), 1, 2);
    g->addWidget(Valor("labAulaVar"), 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Reasignar a:"), p), fila++, 0);
    const char* nombres[] = {"wwDBLookupComboDlgProfesLib", "wwDBLookupComboDlgGruposLib", "wwDBLookupComboDlgAulasLib"};
    for (int k = 0; k < 3; ++k) {
        reasig_[k] = new QComboBox(p);
        reasig_[k]->setObjectName(QLatin1String(nombres[k]));
        reasig_[k]->setEditable(true);
        g->addWidget(reasig_[k], fila++, 0, 1, 3);
    }
    marcoBanda_ = new QComboBox(p);
    marcoBanda_->setObjectName(QStringLiteral("wwDBComboBoxMarco"));
    marcoBanda_->addItems({QStringLiteral("0"), QStringLiteral("1")});
    g->addWidget(new QLabel(QStringLiteral("Marco:"), p), fila, 0);
    g->addWidget(marcoBanda_, fila++, 1);
    marcoBanda_->setVisible(M().usarBandas);
    g->addWidget(Valor("labses"), fila++, 0, 1, 3);
    g->addWidget(Valor("labdh"), fila++, 0, 1, 3);
    lSinColocar_ = new QLabel(QStringLiteral("Sesiones sin colocar"), p);
    g->addWidget(lSinColocar_, fila++, 0, 1, 3);
    sinColocar_ = new QTableWidget(0, 10, p);
    sinColocar_->setObjectName(QStringLiteral("DBGridSinColocar"));
    sinColocar_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sinColocar_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sinColocar_->setAlternatingRowColors(true);
    QStringList titulos;
    for (const char* c : kColumnas) titulos << QDesdeAnsi(c);
    sinColocar_->setHorizontalHeaderLabels(titulos);
    connect(sinColocar_, &QTableWidget::cellClicked, this, [this](int f, int) { FilaSinColocarElegida(f); });
    g->addWidget(sinColocar_, fila++, 0, 1, 3);
    g->addWidget(Boton("BLimpiar", "&Limpiar", "Limpiar  sesiones actual y editada", &TFormInfoSesion::BLimpiarClick), fila, 0);
    g->addWidget(Boton("BDisgregar", "&Disgregar", "Disgregar sesi\xF3n  m\xFAltiple", &TFormInfoSesion::BDisgregarClick), fila, 1);
    g->addWidget(Boton("BCopiar", "&Copiar", "Copiar sesi\xF3n", &TFormInfoSesion::BCopiarClick), fila++, 2);
    g->addWidget(Boton("BQuitar", "&Quitar", "Quitar/Cortar sesi\xF3n actual", &TFormInfoSesion::BQuitarClick), fila, 0);
    g->addWidget(Boton("BPoner", "&Poner", "Poner/Pegar sesi\xF3n actual", &TFormInfoSesion::BPonerClick), fila++, 1);
    g->addWidget(new QLabel(QStringLiteral("Distribuci\u00F3n de las sesiones"), p), fila++, 0, 1, 3);
    conex_ = new QTableWidget(p);
    conex_->setObjectName(QStringLiteral("DGConex"));
    conex_->horizontalHeader()->hide();
    conex_->verticalHeader()->hide();
    conex_->horizontalHeader()->setDefaultSectionSize(16);
    conex_->verticalHeader()->setDefaultSectionSize(16);
    conex_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->addWidget(conex_, fila++, 0, 1, 3);
    return p;
}

QWidget* TFormInfoSesion::ConstruirPaginaTexto() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabTextoLibre"));
    auto* g = new QGridLayout(p);
    for (int i = 0; i < 5; ++i) {
        g->addWidget(new QLabel(QString::number(i + 1), p), i, 0);
        lineas_[i] = new QComboBox(p);
        lineas_[i]->setObjectName(QStringLiteral("DBLookupComboDlgTexto%1").arg(i + 1));
        lineas_[i]->setEditable(true);
        g->addWidget(lineas_[i], i, 1, 1, 2);
    }
    g->addWidget(new QLabel(QStringLiteral("Poner estos textos en:"), p), 5, 0, 1, 3);
    const char* titulos[] = {"Profesor:", "Grupo:", "Aula:"};
    const char* nombres[] = {"wwDBLookupComboDlgProfesTexto", "wwDBLookupComboDlgGruposTexto", "wwDBLookupComboDlgAulasTexto"};
    for (int k = 0; k < 3; ++k) {
        g->addWidget(new QLabel(QLatin1String(titulos[k]), p), 6 + k, 0);
        textoRecurso_[k] = new QComboBox(p);
        textoRecurso_[k]->setObjectName(QLatin1String(nombres[k]));
        textoRecurso_[k]->setEditable(true);
        g->addWidget(textoRecurso_[k], 6 + k, 1, 1, 2);
    }
    marcoTexto_ = new QComboBox(p);
    marcoTexto_->setObjectName(QStringLiteral("wwDBComboBoxMarcoTexto"));
    marcoTexto_->addItems({QStringLiteral("0"), QStringLiteral("1")});
    marcoTexto_->setVisible(M().usarBandas);
    g->addWidget(marcoTexto_, 9, 1);
    g->addWidget(Boton("BLimpiarTexto", "&Limpiar", "Limpiar textos actual y editado", &TFormInfoSesion::BLimpiarTextoClick), 10, 0);
    g->addWidget(Boton("BPonerTexto", "&Poner", "Poner/Pegar texto", &TFormInfoSesion::BPonerTextoClick), 10, 1);
    g->setRowStretch(11, 1);
    return p;
}

void TFormInfoSesion::FijarMarco(TMarcoSoluc* marco) {
    marco_ = marco;
    refrescarSinColocar_ = true;
    if (marco) labHoras_->setText(QDesdeAnsi(marco->textoHoras()));
}

TipoRecurso TFormInfoSesion::Recursos() const { return marco_ ? marco_->recursos() : TipoRecurso::Prof; }
int TFormInfoSesion::Recurso() const { return marco_ ? marco_->recursoActual() : -1; }
bool TFormInfoSesion::EnHorario() const { return marco_ && marco_->PestanaActiva() <= TMarcoSoluc::TabAulas; }

void TFormInfoSesion::MostrarSesion() {
    const TMarcasEdicion& e = M().Edicion;
    sesionPanel_ = e.SesionMostrada >= 0 ? e.SesionMostrada
                   : (e.SesionCopiada >= 0 && e.TextoMostrado < 0) ? e.SesionCopiada : -1;
    ocupado_ = true;
    if (sesionPanel_ >= 0) {
        paginas_->setCurrentIndex(0);
        MostrarPaginaSesion();
    } else if (e.TextoMostrado >= 0 || e.TextoCopiado >= 0) {
        paginas_->setCurrentIndex(1);
        MostrarPaginaTexto();
    }
    ocupado_ = false;
    LlenarRejillaConex(e.SesionMostrada);
    if (!refrescarSinColocar_) return;
    sinColocar_->setVisible(EnHorario());
    lSinColocar_->setVisible(EnHorario());
    if (EnHorario()) LlenarSinColocar();
}

void TFormInfoSesion::MostrarPaginaSesion() {
    const TMarcasEdicion& e = M().Edicion;
    SeleccionarSesion(e.SesionCopiada >= 0 ? e.SesionCopiada : -1);
    sesEditada_->setText(QDesdeAnsi(DescripcionPanelFicha()));
    for (const char* n : {"labNomAsg", "labProf", "labGrup", "labAula", "labConex", "labConexFlex", "labses", "labdh",
                          "labProfVar", "labAulaVar"})
        etiqueta(n)->clear();
    for (QComboBox* c : reasig_) c->setCurrentText(QString());
    for (const char* n : {"BLimpiar", "BDisgregar", "BCopiar", "BQuitar", "BPoner"}) boton(n)->setEnabled(false);
    const int s = e.SesionMostrada;
    if (SesionValida(s) && EsSesionReal(M().Sesiones[s])) {
        const TSesion& q = M().Sesiones[s];
        const TAsignatura& a = M().Asignaturas[q.asignatura];
        if (q.nomAsig >= 0 && q.nomAsig < MaxNomAsig) etiqueta("labNomAsg")->setText(QDesdeAnsi(M().NomAsigs[q.nomAsig].ABREV.str()));
        etiqueta("labProf")->setText(Asignado(TipoRecurso::Prof, q.prof, q.profElegido));
        etiqueta("labGrup")->setText(Abrev(TipoRecurso::Grup, q.grupo));
        etiqueta("labAula")->setText(Asignado(TipoRecurso::Aula, q.aula, q.aulaElegida));
        etiqueta("labConex")->setText(q.ncon == IdVacio ? QString() : QString::number(q.ncon));
        etiqueta("labConexFlex")->setText(q.nconflex == IdVacio ? QString() : QString::number(q.nconflex));
        marcoBanda_->setCurrentIndex(q.banda ? 1 : 0);
        marcoBanda_->setEnabled(!Real(q.grupo) && !Real(q.grupoReasig));
        Poner(reasig_[0], Abrev(TipoRecurso::Prof, q.profReasig));
        Poner(reasig_[1], Abrev(TipoRecurso::Grup, q.grupoReasig));
        LlenarAulas(s);
        Poner(reasig_[2], Abrev(TipoRecurso::Aula, q.aulaReasig));
        etiqueta("labdh")->setText(QDesdeAnsi(TextoDiaHoraPanel(s)));
        etiqueta("labses")->setText(QDesdeAnsi(TextoDuracionPanel(s)));
        etiqueta("labProfVar")->setText(q.prof == IdIndeterminado ? QStringLiteral("*") : QString());
        if (q.aula == IdIndeterminado) {
            QString aulas;
            for (const auto& x : a.AULA) aulas += QDesdeAnsi(x.str()) + QLatin1Char(' ');
            etiqueta("labAulaVar")->setText(aulas);
        }
        boton("BLimpiar")->setEnabled(true);
        boton("BCopiar")->setEnabled(true);
        boton("BPoner")->setEnabled(EnHorario());
        boton("BQuitar")->setEnabled(EnHorario() && q.colocada());
        QPushButton* d = boton("BDisgregar");
        const bool conex = q.ncon != IdVacio || q.nconflex != IdVacio;
        const bool agregar = q.separada && !conex;
        d->setEnabled(EnHorario());
        d->setText(agregar ? T("SAgregar", "Agregar") : T("SDisgregar", "Disgregar"));
        d->setProperty("Tag", agregar ? 1 : 0);
        d->setVisible(!conex && (agregar || q.numPartes > 1));
    }
    if (e.SesionCopiada >= 0) {
        boton("BLimpiar")->setEnabled(true);
        boton("BPoner")->setEnabled(EnHorario());
    }
    paginas_->widget(1)->setEnabled(EnHorario());
}

void TFormInfoSesion::MostrarPaginaTexto() {
    TMarcasEdicion& e = M().Edicion;
    SeleccionarTextoLibre(e.TextoCopiado >= 0 ? e.TextoCopiado : -1);
    for (QComboBox* c : lineas_) c->setCurrentText(QString());
    for (QComboBox* c : textoRecurso_) c->setCurrentText(QString());
    const int r = Recurso();
    if (r >= 0) Poner(textoRecurso_[static_cast<int>(Recursos())], Abrev(Recursos(), r));
    if (e.TextoMostrado < 0 && e.TextoCopiado < 0) {
        e.TextoMostrado = ReservarTextoLibre();
        if (e.TextoMostrado >= 0) M().TextosCelda[static_cast<std::size_t>(e.TextoMostrado)].textos[0].asignar(" ");
    }
    if (e.TextoMostrado < 0 && e.TextoCopiado < 0) {
        MostrarMensaje(FormatoTraducido("SLimTextLib", "Se ha alcanzado el l\xEDmite de textos libres disponible (%d)",
                                        MaxTextosCelda).c_str(),
                       Traducir("SAtencion", "Atenci\xF3n").c_str(), MsgError);
        return;
    }
    if (e.TextoMostrado < 0) return;
    const TTextoCelda& t = M().TextosCelda[static_cast<std::size_t>(e.TextoMostrado)];
    for (int i = 0; i < 5; ++i) lineas_[i]->setCurrentText(QDesdeAnsi(t.textos[static_cast<std::size_t>(i)].str()));
    marcoTexto_->setCurrentIndex(t.textos[4].str()[25] == 1 ? 1 : 0);
    Poner(textoRecurso_[0], Abrev(TipoRecurso::Prof, t.prof));
    Poner(textoRecurso_[1], Abrev(TipoRecurso::Grup, t.grupo));
    Poner(textoRecurso_[2], Abrev(TipoRecurso::Aula, t.aula));
    if (r >= 0) Poner(textoRecurso_[static_cast<int>(Recursos())], Abrev(Recursos(), r));
    if (Recursos() == TipoRecurso::Grup && r >= 0) {
        marcoTexto_->setCurrentIndex(M().Grupos[static_cast<std::size_t>(r)].BANDAH == 1 ? 1 : 0);
        marcoTexto_->setEnabled(false);
    } else {
        marcoTexto_->setEnabled(true);
    }
}

// The rooms offered for the reassignment: free ones over the session's
// span first; busy ones marked "X".
void TFormInfoSesion::LlenarAulas(int s) {
    QComboBox* c = reasig_[2];
    c->clear();
    int dia = 0, media = 0, entidad = 0;
    const int actual = marco_ && marco_->edicion()->CeldaActual(dia, media, entidad) ? dia * MediasPorDia() + media : 0;
    for (const AulaOcupada& a : FilasAulasPanel(s, actual)) {
        c->addItem(Abrev(TipoRecurso::Aula, a.id), a.ocupada ? QStringLiteral("X") : QString());
        c->setItemData(c->count() - 1, a.ocupada ? QStringLiteral("X") : QString(), Qt::ToolTipRole);
        if (a.ocupada) c->setItemData(c->count() - 1, QColor(Qt::gray), Qt::ForegroundRole);
    }
}

ReasignacionTecleada TFormInfoSesion::Tecleada() const {
    return {AnsiDesdeQ(reasig_[0]->currentText()), AnsiDesdeQ(reasig_[1]->currentText()),
            AnsiDesdeQ(reasig_[2]->currentText()), marcoBanda_->currentIndex()};
}

void TFormInfoSesion::LlenarSinColocar() {
    sinColocar_->setRowCount(0);
    const int r = Recurso();
    if (r < 0) return;
    const std::vector<int32_t> lista = SesionesSinColocar(Recursos(), r);
    sinColocar_->setRowCount(static_cast<int>(lista.size()));
    for (int j = 0; j < static_cast<int>(lista.size()); ++j) {
        const FilaSinColocar f = FilaSinColocarDe(lista[static_cast<std::size_t>(j)], j);
        const std::string* celdas[] = {&f.asig, &f.prof, &f.grup, &f.aula, &f.sesion, &f.tipo, &f.con, &f.conflex, &f.nivelcon};
        auto* num = new QTableWidgetItem(QString::number(f.num));
        num->setData(Qt::UserRole, f.posicion);
        sinColocar_->setItem(j, 0, num);
        for (int c = 0; c < 9; ++c) sinColocar_->setItem(j, c + 1, new QTableWidgetItem(QDesdeAnsi(*celdas[c])));
    }
}

void TFormInfoSesion::LlenarRejillaConex(int s) {
    const FormaRejillaConex forma = PrepararRejillaConex(s);
    conex_->setVisible(s >= 0 && forma.visible);
    if (!conex_->isVisibleTo(this)) return;
    conex_->clear();
    conex_->setRowCount(forma.filas);
    conex_->setColumnCount(forma.columnas);
    auto celda = [this](int f, int c, int32_t linea, int32_t sesion, bool unida) {
        const TAsignatura* a = linea >= 0 && linea < MaxAsig ? &M().Asignaturas[static_cast<std::size_t>(linea)] : nullptr;
        if (!a || a->IdNomAsig < 0 || a->IdNomAsig >= MaxNomAsig) return;
        auto* item = new QTableWidgetItem(QDesdeAnsi(std::string(M().NomAsigs[static_cast<std::size_t>(a->IdNomAsig)].ABREV.str()).substr(0, 2)));
        item->setData(Qt::UserRole, sesion);
        item->setData(Qt::UserRole + 1, unida);
        if (SesionValida(sesion) && M().Sesiones[static_cast<std::size_t>(sesion)].colocada()) item->setForeground(Qt::red);
        conex_->setItem(f, c, item);
    };
    if (forma.conex == IdVacio) {
        const std::vector<int32_t> linea = SesionesDeLinea(M().Sesiones[static_cast<std::size_t>(s)].asignatura);
        for (int c = 0; c < forma.columnas && c < static_cast<int>(linea.size()); ++c) {
            const TSesion& q = M().Sesiones[static_cast<std::size_t>(linea[static_cast<std::size_t>(c)])];
            celda(0, c, q.asignatura, linea[static_cast<std::size_t>(c)], q.parte < q.numPartes - 1);
        }
        return;
    }
    for (int f = 1; f < forma.filas; ++f)
        for (int c = 0; c < forma.columnas; ++c)
            if (const TCeldaConex* x = ObtenerCeldaConex(forma.conex, f - 1, c))
                celda(f, c, x->Asignatura, x->Sesion, x->Parte < x->NumPartes - 1);
}

void TFormInfoSesion::Refrescar() {
    if (marco_) {
        marco_->RefrescaSoluc();
        labHoras_->setText(QDesdeAnsi(marco_->textoHoras()));
    }
}

void TFormInfoSesion::FilaSinColocarElegida(int fila) {
    const QTableWidgetItem* item = sinColocar_->item(fila, 0);
    if (!item) return;
    refrescarSinColocar_ = false;
    M().Edicion.SesionMostrada = item->data(Qt::UserRole).toInt();
    MostrarSesion();
    refrescarSinColocar_ = true;
}

void TFormInfoSesion::BLimpiarClick() {
    TMarcasEdicion& e = M().Edicion;
    FichaSesion().SesionFicha = -1;
    sesionPanel_ = e.SesionCopiada = e.SesionMostrada = -1;
    TFichaSesion& f = FichaSesion();
    for (auto* t : {&f.TextoAsig, &f.TextoProf, &f.TextoGrup, &f.TextoAula, &f.TextoProfIndet, &f.TextoAulaIndet})
        t->limpiar();
    MostrarPaginaSesion();
    conex_->hide();
}

void TFormInfoSesion::BCopiarClick() {
    TMarcasEdicion& e = M().Edicion;
    e.SesionCopiada = sesionPanel_ = e.SesionMostrada;
    if (sesionPanel_ >= 0) AplicarReasignacion(sesionPanel_, Tecleada());
    if (FichaSesion().TextoDuracion.str()[0] == '.') FichaSesion().TextoDuracion.limpiar();
    MostrarSesion();
}

void TFormInfoSesion::BDisgregarClick() {
    const int tag = boton("BDisgregar")->property("Tag").toInt();
    const int s = M().Edicion.SesionMostrada;
    if (s < 0 || (tag != 0 && tag != 1)) return;
    sesionPanel_ = s;
    if (tag == 0) DisgregarSesion(s);
    else AgregarSesion(s);
    Refrescar();
    M().Edicion.SesionMostrada = sesionPanel_ = s;
    refrescarSinColocar_ = true;
    MostrarSesion();
}

void TFormInfoSesion::BQuitarClick() {
    TMarcasEdicion& e = M().Edicion;
    if (!marco_) return;
    if (e.SesionMostrada < 0) return marco_->edicion()->MQuitarClick();
    e.SesionCopiada = e.SesionMostrada;
    QuitarSesionMostrada(e.SesionCopiada, marco_->tipoVista());
    Refrescar();
    emit marco_->editado();
    e.SesionMostrada = e.SesionCopiada;
    MostrarSesion();
}

void TFormInfoSesion::BPonerClick() {
    TMarcasEdicion& e = M().Edicion;
    int dia = 0, media = 0, entidad = 0;
    if (!marco_ || !marco_->edicion()->CeldaActual(dia, media, entidad)) return;
    if (e.SesionMostrada < 0 && e.SesionCopiada >= 0) {
        e.SesionMostrada = e.SesionCopiada;
        MostrarSesion();
    }
    const int s = e.SesionMostrada;
    if (!SesionValida(s)) return;
    ReasignacionTecleada r = Tecleada();
    if (Recursos() == TipoRecurso::Grup && Recurso() >= 0) r.banda = M().Grupos[static_cast<std::size_t>(Recurso())].BANDAH;
    const TSesion& q = M().Sesiones[s];
    auto id = [](TipoRecurso t, const std::string& a) { return a.empty() ? IdVacio : BuscarRecursoPorAbrev(t, a.c_str(), -1); };
    if (q.profReasig == id(TipoRecurso::Prof, r.prof) && q.grupoReasig == id(TipoRecurso::Grup, r.grup) &&
        q.aulaReasig == id(TipoRecurso::Aula, r.aula) && q.banda == r.banda) {
        sesionPanel_ = s;
        AplicarReasignacion(s, r);
        marco_->edicion()->MPonerClick();
    } else if (q.colocada()) {
        const int respuesta = ReponerReasignada(s, r, dia, media, {Recursos(), entidad, marco_->tipoVista()});
        if (respuesta == PuertoCambiosManual::CambiosRechazados) return MostrarPaginaSesion();
        if (respuesta == CambiosGenerar) emit marco_->generar(QStringLiteral("PonerDesplazadas"));
        emit marco_->editado();
    } else {
        return;
    }
    Refrescar();
    e.SesionMostrada = s;
    MostrarSesion();
}

void TFormInfoSesion::BLimpiarTextoClick() {
    for (QComboBox* c : lineas_) c->setCurrentText(QString());
    M().Edicion.TextoCopiado = M().Edicion.TextoMostrado = -1;
    MostrarPaginaTexto();
}

void TFormInfoSesion::BPonerTextoClick() {
    TMarcasEdicion& e = M().Edicion;
    int dia = 0, media = 0, entidad = 0;
    if (!marco_ || !marco_->edicion()->CeldaActual(dia, media, entidad)) return;
    const int p = dia * MediasPorDia() + media;
    if (p < 0 || p >= NumMediasHoras) return;
    if (e.TextoMostrado < 0 && e.TextoCopiado >= 0) e.TextoMostrado = e.TextoCopiado;
    if (e.TextoMostrado < 0 || M().TextosCelda[static_cast<std::size_t>(e.TextoMostrado)].hora != p)
        e.TextoMostrado = ReservarTextoLibre();
    if (e.TextoMostrado < 0) {
        MostrarMensaje(FormatoTraducido("SLimTextLib", "Se ha alcanzado el l\xEDmite de textos libres disponible (%d)",
                                        MaxTextosCelda).c_str(),
                       Traducir("SAtencion", "Atenci\xF3n").c_str(), MsgError);
        return;
    }
    e.TextoCopiado = e.TextoMostrado;
    int32_t ids[3];
    const char* desconocido[] = {"Profesor desconocido", "Grupo desconocido", "Aula desconocido"};
    const char* claves[] = {"SProfDesc", "SGrupDesc", "SAulaDesc"};
    bool alguno = false;
    for (int k = 0; k < 3; ++k) {
        const std::string abrev = AnsiDesdeQ(textoRecurso_[k]->currentText().trimmed());
        ids[k] = abrev.empty() ? IdVacio : BuscarRecursoPorAbrev(static_cast<TipoRecurso>(k), abrev.c_str(), -1);
        alguno |= !abrev.empty();
        if (!abrev.empty() && ids[k] == IdVacio) {
            MostrarMensaje(Traducir(claves[k], desconocido[k]).c_str(), Traducir("SAtencion", "Atenci\xF3n").c_str(), MsgError);
            return;
        }
    }
    TTextoCelda& x = M().TextosCelda[static_cast<std::size_t>(e.TextoMostrado)];
    if (!alguno) {
        x = TTextoCelda{};
    } else {
        x.hora = static_cast<int16_t>(p);
        for (int i = 0; i < 5; ++i) EscribirLineaTexto(x, i, AnsiDesdeQ(lineas_[i]->currentText()).c_str());
        x.prof = ids[0];
        x.grupo = ids[1];
        x.aula = ids[2];
        const int r = Recurso();
        const int banda = Recursos() == TipoRecurso::Grup && r >= 0 ? M().Grupos[static_cast<std::size_t>(r)].BANDAH
                                                                     : marcoTexto_->currentIndex();
        x.textos[4].data()[25] = static_cast<char>(banda == 1 ? 1 : 0);
    }
    M().SolucionModificada = 1;
    MostrarPaginaTexto();
    Refrescar();
}

}  // namespace medranto
