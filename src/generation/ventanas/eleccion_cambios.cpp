/*
 * Shows proposed lists of session moves and turns the user's button into an answer number.
 * Preparar selects the kind of dialog and the starting list, and Actualiza then redraws everything
 * from Lista(): the figures and the table of moves through MostrarCombinacion, and small
 * timetables of the teachers, groups and rooms touched. Navegar changes combinacion_, the index
 * Lista() uses, and refreshes again. Kind 2 browses several combinations; other kinds show the
 * list at ListaActual with the report's messages. Mostrar runs the dialog and needs Preparar
 * first.
 */
#include "generation/ventanas/eleccion_cambios.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "editing/analisis_colocacion.h"
#include "editing/ficha_sesion.h"
#include "generation/combinaciones.h"
#include "model/anillos.h"
#include "model/horas_banda.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

constexpr int kMaxAfectados = 100;
// One more than the rows of the table: it is built with 49, and MostrarCombinacion stops filling
// at that number.
constexpr int kFilasCambios = 50;
constexpr int kAnchoColumna = 32;
// Translation key and default title, in the order of the ten texts of a row. The titles are
// single-byte ANSI text, hence QDesdeAnsi where they are shown; kAnchos runs parallel to this
// array.
const char* const kColumnas[][2] = {{"SNum", "N\xBA"},   {"SAsig", "Asig"},  {"SGrup", "Grup"},   {"SProf", "Prof"},
                                    {"SAula", "Aula"},    {"SSes", "Ses"},    {"STip", "Tip"},     {"SConex", "Conex"},
                                    {"SOrigen", "Origen"}, {"SDestino", "Destino"}};
const int kAnchos[] = {30, 63, 60, 59, 53, 25, 26, 25, 92, 87};

const TSesion& Ses(int s) { return M().Sesiones[static_cast<std::size_t>(s)]; }

QString Abrev(TipoRecurso tipo, int32_t id) {
    return RecursoEnUso(tipo, id) ? QDesdeAnsi(M().recursos(tipo)[static_cast<std::size_t>(id)].ABREV.str()) : QString();
}

// The moves of a list that move rings, in order.
template <class Hacer>
void Movimientos(const TListaCambios& l, Hacer&& hacer) {
    // The stored count is clamped to the array. A negative ring ends the list early, while a
    // free-text move or an invalid session is passed over and the walk goes on.
    for (int k = 0; k < std::clamp<int>(l.numCambios, 0, MaxCambios); ++k) {
        const TCambio& c = l.cambios[static_cast<std::size_t>(k)];
        if (c.anillo < 0) return;
        if (c.anillo != AnilloTextoLibre && SesionValida(c.anillo)) hacer(c);
    }
}

// Whether member m belongs to the entity as the small timetables reckon it.
bool DeEntidad(const TSesion& m, TipoRecurso tipo, int32_t id) {
    switch (tipo) {
        case TipoRecurso::Prof: return m.prof == id || m.profElegido == id;
        case TipoRecurso::Grup: return m.grupo == id;
        case TipoRecurso::Aula: return m.aula == id || m.aulaElegida == id;
    }
    return false;
}

// Whether a member of the ring moved from (to) slot s of the entity covers half-slot h.
bool Cubre(int anillo, int32_t s, TipoRecurso tipo, int32_t id, int h) {
    if (s < 0) return false;
    const int paso = PasoMedias();
    bool cubre = false;
    // cubre is overwritten for each member visited, so the callback returns false at the first hit
    // to end the walk there.
    RecorrerAnillo(anillo, [&](int x) {
        const TSesion& m = Ses(x);
        // Both ends count. With a step of 2, s = 10 and offset 1, part 0 covers half-slot 12 alone
        // and part 1 covers 12 to 14.
        cubre = DeEntidad(m, tipo, id) && s + m.desplazamiento * paso <= h && h <= s + (m.desplazamiento + m.parte) * paso;
        return !cubre;
    });
    return cubre;
}

QString Lugar(int32_t hora) {
    if (hora < 0) return {};
    const int medias = MediasPorDia();
    // Position within the day in hours from 1: with 24 half-slots a day, slot 51 is day 2 counted
    // from 0 with remainder 3, shown as (2.5); slot 48 shows (1.0).
    return QDesdeAnsi(NombreDia(hora / medias)) + QStringLiteral("(%1)").arg((hora % medias + 2) / 2.0, 0, 'f', 1);
}

// One small timetable of an entity the moves touch.
class RejillaAfectada : public QWidget {
public:
    RejillaAfectada(QWidget* padre, TipoRecurso tipo, int32_t id, const TListaCambios& lista)
        : QWidget(padre), tipo_(tipo), id_(id), lista_(lista) {
        const TModelo& m = M();
        alto_ = m.usarMediasHoras ? 24 : 12;
        // Leaves a margin beyond the cells of Rect: 5 days and 6 hours give 188 by 99 pixels for
        // cells ending at 178 and 88; with half hours the height is 171 for cells ending at 160.
        setFixedSize(std::clamp(m.nDias, 1, MaxDias) * kAnchoColumna + 28,
                     13 * std::clamp(m.nHoras, 1, MaxHoras) + 21 + (m.usarMediasHoras ? 12 * m.nHoras : 0));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(9);
        p.setFont(f);
        p.fillRect(rect(), Qt::white);
        const TModelo& m = M();
        for (int c = 0; c <= std::clamp(m.nDias, 1, MaxDias); ++c)
            for (int r = 0; r <= std::clamp(m.nHoras, 1, MaxHoras); ++r) Celda(p, c, r);
    }

private:
    // Column 0 and row 0 are headings with sizes of their own. With whole hours, column 2 and row
    // 3 start at x = 18 + 32 = 50 and y = 16 + 24 = 40.
    QRect Rect(int c, int r) const {
        const int x = c == 0 ? 0 : 18 + (c - 1) * kAnchoColumna, y = r == 0 ? 0 : 16 + (r - 1) * alto_;
        return QRect(x, y, c == 0 ? 18 : kAnchoColumna, r == 0 ? 16 : alto_);
    }
    // The occupant of half-slot h once the moves are made; -1 none.
    int Ocupante(int h) const {
        const TRejilla& rej = M().recursos(tipo_)[static_cast<std::size_t>(id_)].rejilla;
        int s = -1;
        for (int capa = 0; capa < std::min<int>(2, rej.capas) && s < 0; ++capa)
            if (SesionValida(rej.celda(capa, h))) s = rej.celda(capa, h);
        // Movimientos cannot be left early, so hecho makes the remaining moves do nothing: the
        // first ring to arrive keeps the slot.
        bool hecho = false;
        Movimientos(lista_, [&](const TCambio& c) {
            if (hecho) return;
            // Departure is tested before arrival, so a ring moved within its own span still ends
            // up as the occupant. The value set is the ring's session c.anillo, not the entity's
            // own member, which Texto looks up.
            if (Cubre(c.anillo, c.horaVieja, tipo_, id_, h)) s = -1;
            if (Cubre(c.anillo, c.horaNueva, tipo_, id_, h)) s = c.anillo, hecho = true;
        });
        return s;
    }
    QColor Fondo(int h) const {
        // Gathered over the whole list, since one ring may leave the half-slot and another arrive
        // in it; both together give yellow.
        bool sale = false, entra = false;
        Movimientos(lista_, [&](const TCambio& c) {
            sale |= Cubre(c.anillo, c.horaVieja, tipo_, id_, h);
            entra |= Cubre(c.anillo, c.horaNueva, tipo_, id_, h);
        });
        return sale && entra ? QColor(Qt::yellow) : sale ? QColor(Qt::green) : entra ? QColor(Qt::cyan) : QColor(Qt::white);
    }
    QString Texto(int h, int s) const {
        if (s < 0) {
            const int t = TextoLibreEnCelda(h / MediasPorDia(), h % MediasPorDia(), tipo_, id_);
            return t < 0 ? QString() : QDesdeAnsi(M().TextosCelda[static_cast<std::size_t>(t)].textos[0].str()).left(4);
        }
        // The occupant may be a ring member of another entity, so the first member that belongs to
        // this one supplies the subject; if none does, s itself is used.
        int elegido = s;
        RecorrerAnillo(s, [&](int x) {
            if (!DeEntidad(Ses(x), tipo_, id_)) return true;
            elegido = x;
            return false;
        });
        const int32_t n = Ses(elegido).nomAsig;
        return n >= 0 && n < M().NumNomAsig ? QDesdeAnsi(M().NomAsigs[static_cast<std::size_t>(n)].ABREV.str()) : QString();
    }
    void Mitad(QPainter& p, const QRect& r, int h, bool texto) {
        p.fillRect(r.adjusted(1, 1, 0, 0), Fondo(h));
        p.setPen(Qt::black);
        const char cuad = M().recursos(tipo_)[static_cast<std::size_t>(id_)].CUAD[static_cast<std::size_t>(h)];
        p.drawText(QRect(r.left() + 2, r.top(), 6, r.height()), Qt::AlignLeft | Qt::AlignVCenter, QString(QLatin1Char(cuad ? cuad : ' ')));
        if (texto) p.drawText(r.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Texto(h, Ocupante(h)));
    }
    void Celda(QPainter& p, int c, int r) {
        const QRect rc = Rect(c, r);
        p.setPen(Qt::gray);
        p.drawRect(rc);
        p.setPen(Qt::black);
        if (c == 0 && r == 0) return;
        if (r == 0) {
            p.drawText(rc.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QDesdeAnsi(NombreDia(c - 1)).left(4));
        } else if (c == 0) {
            p.drawText(rc.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QDesdeAnsi(HorasBanda[0][static_cast<std::size_t>((r - 1) * 2)].N.str()));
        } else {
            // First half-slot of the cell: with 24 a day, column 2 and row 3 give 24 + 4 = 28, and
            // the lower half is 29. With whole hours the even one alone stands for the cell.
            const int f = (c - 1) * MediasPorDia() + (r - 1) * 2;
            if (!M().usarMediasHoras) return Mitad(p, rc, f, true);
            const QRect arriba(rc.left(), rc.top(), rc.width(), rc.height() / 2), abajo(rc.left(), rc.top() + rc.height() / 2, rc.width(), rc.height() / 2);
            Mitad(p, arriba, f, true);
            const int a = Ocupante(f), b = Ocupante(f + 1);
            // The halves differ when at least one is occupied and the other is empty or
            // CompararAsigDeAnillos does not match them. Halves that agree are named once, in the
            // upper one, and get no dividing line.
            const bool distinto = (a >= 0 || b >= 0) && (a < 0 || b < 0 || !CompararAsigDeAnillos(a, b, f, f + 1));
            Mitad(p, abajo, f + 1, distinto || TextoLibreEnCelda(c - 1, (r - 1) * 2 + 1, tipo_, id_) >= 0);
            if (b >= 0 && distinto) p.drawLine(rc.left(), abajo.top(), rc.right(), abajo.top());
        }
    }

    TipoRecurso tipo_;
    int32_t id_;
    // A reference into the model and not a copy, so a repaint reads the list as it stands then;
    // the list has to outlive the widget.
    const TListaCambios& lista_;
    int alto_;
};

QString Formato(float valor, int decimales) { return QString::number(static_cast<double>(valor), 'f', decimales); }

}  // namespace

// Builds the widgets without data. Their object names matter: Preparar and MostrarCombinacion find
// several of them by name, so a name changed here must be changed there.
TFormVerCambios::TFormVerCambios(QWidget* padre, std::function<void()> salvarEstado)
    : QDialog(padre), salvarEstado_(std::move(salvarEstado)) {
    setObjectName(QStringLiteral("FormVerCambios"));
    setWindowTitle(QStringLiteral("Cambios"));
    resize(1226, 548);
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    auto* botones = new QGridLayout;
    // Result -1 means the button does not close the dialog, so the state can be saved while the
    // choice is still open.
    QPushButton* salvar = Boton("BSalvarEstado", "Salvar &estado actual", -1);
    connect(salvar, &QPushButton::clicked, this, [this] {
        if (salvarEstado_) salvarEstado_();
    });
    botones->addWidget(salvar, 0, 0);
    botones->addWidget(Boton("BPoner", "&Poner", 1), 0, 1);
    botones->addWidget(Boton("BNoPoner", "&No poner", 2), 0, 2);
    botones->addWidget(Boton("BAlto", "&Alto", 3), 0, 3);
    botones->addWidget(Boton("BPonerDesplazadas", "Poner desplazadas (&Generar)", 6), 0, 4);
    const char* const navegacion[][2] = {{"BPrimera", "&Primera"}, {"BAnterior", "&Anterior"}, {"BSiguiente", "&Siguiente"}, {"BUltima", "&\xDAltima"}};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = Boton(navegacion[i][0], navegacion[i][1], -1);
        connect(b, &QPushButton::clicked, this, [this, i] {
            // Worked out at the click, from the combination then shown. Previous on the first
            // gives -1 and next on the last gives num_, both of which Navegar refuses.
            const int destinos[] = {0, combinacion_ - 1, combinacion_ + 1, num_ - 1};
            Navegar(destinos[i]);
        });
        botones->addWidget(b, 1, i);
    }
    botones->addWidget(Etiqueta("LCombinaciones", "Combinaciones: "), 2, 0, 1, 2);
    botones->addWidget(Etiqueta("LActual", "Actual: "), 2, 2, 1, 2);
    arriba->addLayout(botones);
    auto* leyenda = new QGridLayout;
    const struct {
        const char* nombre;
        const char* texto;
        QColor color;
    } colores[] = {{"LDestino", "Destino", Qt::cyan}, {"LOrigen", "Origen", Qt::green}, {"LOrigenyDestino", "Origen y destino", Qt::yellow}};
    for (int i = 0; i < 3; ++i) {
        auto* muestra = new QLabel(this);
        muestra->setFixedSize(14, 14);
        muestra->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;").arg(colores[i].color.name()));
        leyenda->addWidget(muestra, i, 0);
        leyenda->addWidget(Etiqueta(colores[i].nombre, colores[i].texto), i, 1);
    }
    arriba->addLayout(leyenda);
    auto* valores = new QGridLayout;
    const char* const cabeceras[][2] = {{"LHuecos", "Huecos en Profesores"}, {"LTotal", "Total"}, {"LMedia", "Media"},
                                        {"LOtras", "Otras condiciones no respetadas"}, {"label4", "'x'"}, {"label5", "'p'"},
                                        {"LAlternas", "Alternas:"}, {"LPonderacion", "Ponderaci\xF3n:"}, {"LValoracion", "Valoraci\xF3n "}};
    // The headings break between their words, so the window fits a screen 1280 pixels wide.
    for (int i = 0; i < 9; ++i) {
        QLabel* cabecera = Etiqueta(cabeceras[i][0], cabeceras[i][1]);
        cabecera->setWordWrap(true);
        valores->addWidget(cabecera, 0, i + 1);
    }
    // Names of the figure labels: the plain name holds the proposal and the name with 0 appended
    // the present state. Columns 1 and 4 stay empty below their group headings.
    const char* const sufijos[] = {"labHuecosp", "labHuecospm", "labxp", "labpp", "labAlter", "labPonder", "labValor"};
    const int columnas[] = {2, 3, 5, 6, 7, 8, 9};
    valores->addWidget(Etiqueta("LEstadoActual", "Estado actual"), 1, 0);
    valores->addWidget(Etiqueta("LPropuesta", "Propuesta"), 2, 0);
    for (int i = 0; i < 7; ++i) {
        valores->addWidget(Etiqueta((std::string(sufijos[i]) + "0").c_str(), ""), 1, columnas[i]);
        valores->addWidget(Etiqueta(sufijos[i], ""), 2, columnas[i]);
    }
    arriba->addLayout(valores, 1);
    capa->addLayout(arriba);
    auto* abajo = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    tablaCambios_ = new QTableWidget(kFilasCambios - 1, 10, this);
    tablaCambios_->setObjectName(QStringLiteral("StringGridCambios"));
    tablaCambios_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablaCambios_->verticalHeader()->hide();
    listBox_ = new QListWidget(this);
    listBox_->setObjectName(QStringLiteral("ListBox"));
    izquierda->addWidget(tablaCambios_);
    izquierda->addWidget(listBox_);
    auto* panel = new QWidget(this);
    panel->setLayout(izquierda);
    panel->setFixedWidth(554);
    abajo->addWidget(panel);
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    // The page order is that of TipoRecurso, since Actualiza uses one index for cajas_ and for the
    // kind.
    const char* const pestanas[][3] = {{"TabProfes", "Profesores", "ScrollBoxProfes"},
                                       {"TabGrupos", "Grupos", "ScrollBoxGrupos"},
                                       {"TabAulas", "Aulas", "ScrollBoxAulas"}};
    for (int i = 0; i < 3; ++i) {
        auto* scroll = new QScrollArea(paginas_);
        scroll->setObjectName(QString::fromLatin1(pestanas[i][0]));
        auto* caja = new QWidget(scroll);
        caja->setObjectName(QString::fromLatin1(pestanas[i][2]));
        scroll->setWidget(caja);
        scroll->setWidgetResizable(true);
        cajas_[static_cast<std::size_t>(i)] = caja;
        paginas_->addTab(scroll, QDesdeAnsi(pestanas[i][1]));
    }
    abajo->addWidget(paginas_, 1);
    capa->addLayout(abajo, 1);
}

QPushButton* TFormVerCambios::Boton(const char* nombre, const char* texto, int resultado) {
    auto* b = new QPushButton(QDesdeAnsi(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    // Without this, Enter in the dialog could press one of these buttons, because Qt makes push
    // buttons in a dialog auto-default.
    b->setAutoDefault(false);
    if (resultado >= 0) connect(b, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
    return b;
}

QLabel* TFormVerCambios::Etiqueta(const char* nombre, const char* texto) {
    auto* l = new QLabel(QDesdeAnsi(texto), this);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

const TListaCambios& TFormVerCambios::Lista() const {
    return M().ListasCambios[static_cast<std::size_t>(std::clamp(combinacion_, 0, ListaActual))];
}

// Call it once for each dialog, after translation: it takes the label captions as bases, and a
// second call would take the numbers appended by the first into them.
void TFormVerCambios::Preparar(int tipo, const TInformeCambios* informe, int num) {
    tipo_ = tipo;
    num_ = std::clamp(num, 0, MaxCambios);
    combinacion_ = 0;
    // The flag is the visibility itself: false hides the named widgets, true shows them; names not
    // found are passed over.
    auto ocultar = [this](std::initializer_list<const char*> nombres, bool ver) {
        for (const char* n : nombres)
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(ver);
    };
    auto* combinaciones = findChild<QLabel*>(QStringLiteral("LCombinaciones"));
    auto* actual = findChild<QLabel*>(QStringLiteral("LActual"));
    textoCombinaciones_ = combinaciones->text();
    textoActual_ = actual->text();
    if (tipo == 2) {
        combinaciones->setText(textoCombinaciones_ + QLatin1Char(' ') + QString::number(num_));
        QStringList titulos;
        for (const auto& c : kColumnas) titulos << QDesdeAnsi(Traducir(c[0], c[1]));
        tablaCambios_->setHorizontalHeaderLabels(titulos);
        listBox_->hide();
        ocultar({"BPonerDesplazadas"}, false);
    } else {
        ocultar({"LPropuesta", "labHuecosp", "labHuecospm", "labxp", "labpp", "labAlter", "labPonder", "labValor"}, false);
        tablaCambios_->hide();
        listBox_->clear();
        if (informe)
            for (int i = 0; i < std::clamp(informe->NumMensajes, 0, MaxMensajesCambios); ++i)
                listBox_->addItem(QDesdeAnsi(informe->Mensajes[static_cast<std::size_t>(i)].str()));
        const bool imposible = informe && informe->Imposible;
        combinacion_ = ListaActual;
        ocultar({"BAlto", "BAnterior", "BSiguiente", "BPrimera", "BUltima", "LCombinaciones", "LActual"}, false);
        // Placing the displaced sessions is offered only for a possible
        // proposal that displaces some.
        ocultar({"BPoner"}, !imposible);
        ocultar({"BPonerDesplazadas"}, !imposible && M().listaActual().numCambios > 2);
    }
    Actualiza();
}

int TFormVerCambios::Mostrar() {
    const int r = exec();
    // For kind 2, accepting gives the combination's index negated (0 for the first, -3 for the
    // fourth), so it cannot be mistaken for 2 or 3. Otherwise accepting gives combinacion_, which
    // Preparar set to ListaActual. Closing the window without a button falls to 2 in both cases.
    if (tipo_ == 2) return r == 1 ? -combinacion_ : r == 3 ? 3 : 2;
    return r == 1 ? combinacion_ : r == 6 ? 6 : 2;
}

void TFormVerCambios::Navegar(int combinacion) {
    // Rejects anything outside 0 to num_ - 1, which lets the navigation buttons stay enabled at
    // both ends.
    if (tipo_ != 2 || combinacion < 0 || combinacion >= num_) return;
    combinacion_ = combinacion;
    Actualiza();
}

void TFormVerCambios::MostrarCombinacion() {
    // Empties the cells but keeps the column titles, so rows of a longer combination do not remain
    // below a shorter one.
    tablaCambios_->clearContents();
    if (auto* actual = findChild<QLabel*>(QStringLiteral("LActual"))) actual->setText(textoActual_ + QLatin1Char(' ') + QString::number(combinacion_ + 1));
    const TModelo& m = M();
    const auto& propuesta = Lista().estadisticas;
    const auto& estado = M().listaEstadoActual().estadisticas;
    // At least 1, so the mean never divides by zero. A gap figure of 12 with 8 teachers shows as
    // 12.0 in total and 1.50 on average.
    const float profes = static_cast<float>(std::max(1, m.NumProfes));
    const struct {
        const char* nombre;
        int indice;
        int decimales;
        bool media;
    } valores[] = {{"labHuecosp", EstHuecos, 1, false}, {"labHuecospm", EstHuecos, 2, true}, {"labxp", EstProhibidas, 1, false},
                   {"labpp", EstNoDeseadas, 1, false}, {"labAlter", EstAlternancia, 1, false}, {"labPonder", EstPonderacion, 1, false},
                   {"labValor", EstValoracion, 1, false}};
    for (const auto& v : valores) {
        const float p = propuesta[static_cast<std::size_t>(v.indice)], e = estado[static_cast<std::size_t>(v.indice)];
        findChild<QLabel*>(QString::fromLatin1(v.nombre))->setText(Formato(v.media ? p / profes : p, v.decimales));
        findChild<QLabel*>(QString::fromLatin1(v.nombre) + QLatin1Char('0'))->setText(Formato(v.media ? e / profes : e, v.decimales));
    }
    int fila = 0;
    const int paso = PasoMedias();
    Movimientos(Lista(), [&](const TCambio& c) {
        RecorrerAnillo(c.anillo, [&](int x) {
            const TSesion& s = Ses(x);
            // One row for each member with a subject, a split block counted at its first part.
            // Returning true moves on to the next member, also once the table is full.
            if (s.asignatura == IdVacio || s.parte > 0 || fila >= kFilasCambios - 1) return true;
            // Length in half-slots: a duration longer than a step is taken as it is, else the
            // parts still to come are counted. With a step of 2, duration 2 and 2 parts, part 0
            // gives 4, shown as 2.0 hours.
            const int medias = s.duracion > paso ? s.duracion : (s.numPartes - s.parte) * paso;
            const TAsignatura* linea = s.asignatura >= 0 && s.asignatura < MaxAsig ? &m.Asignaturas[static_cast<std::size_t>(s.asignatura)] : nullptr;
            const QString textos[10] = {
                QStringLiteral("%1").arg(fila + 1, 3),
                s.nomAsig >= 0 && s.nomAsig < m.NumNomAsig ? QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(s.nomAsig)].ABREV.str()) : QString(),
                Abrev(TipoRecurso::Grup, s.grupoReasig < IdIndeterminado ? s.grupoReasig : s.grupo),
                Abrev(TipoRecurso::Prof, ProfEfectivo(s)),
                Abrev(TipoRecurso::Aula, AulaEfectiva(s)),
                medias > 0 ? QString::number(medias / 2.0, 'f', 1) : QString(),
                s.tipo ? QString(QLatin1Char(s.tipo)) : QString(),
                linea && linea->NCON != IdVacio ? QString::number(linea->NCON) : QString(),
                Lugar(c.horaVieja),
                Lugar(c.horaNueva)};
            for (int k = 0; k < 10; ++k) tablaCambios_->setItem(fila, k, new QTableWidgetItem(textos[k]));
            ++fila;
            return true;
        });
    });
    AnchoColumnas();
}

// Each column at least as wide as its title and its values, never narrower than its own width.
void TFormVerCambios::AnchoColumnas() {
    // Seen through the base class because sizeHintForColumn is public there and protected in
    // QTableView.
    const QAbstractItemView* vista = tablaCambios_;
    for (int c = 0; c < tablaCambios_->columnCount(); ++c)
        tablaCambios_->setColumnWidth(c, std::max({kAnchos[c], vista->sizeHintForColumn(c), tablaCambios_->horizontalHeader()->sectionSizeHint(c)}));
}

void TFormVerCambios::Actualiza() {
    MostrarCombinacion();
    // Direct children alone are listed, as deleting one also destroys what it contains; the list
    // is a copy, so the deletions do not disturb the loop.
    for (QWidget* caja : cajas_)
        for (QWidget* w : caja->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
    // Marking first and listing afterwards gives an entity touched by several moves one timetable,
    // and puts them in order of id.
    std::array<std::vector<bool>, 3> marcados{std::vector<bool>(MaxProfes), std::vector<bool>(MaxGrupos), std::vector<bool>(MaxAulas)};
    Movimientos(Lista(), [&](const TCambio& c) {
        RecorrerAnillo(c.anillo, [&](int x) {
            const TSesion& s = Ses(x);
            const int32_t ids[3] = {ProfEfectivo(s), s.grupoReasig < IdIndeterminado ? s.grupoReasig : s.grupo, AulaEfectiva(s)};
            for (int k = 0; k < 3; ++k)
                if (ids[k] >= 0 && ids[k] < 1000) marcados[static_cast<std::size_t>(k)][static_cast<std::size_t>(ids[k])] = true;
            return true;
        });
    });
    for (int k = 0; k < 3; ++k) {
        const TipoRecurso tipo = static_cast<TipoRecurso>(k);
        auto& lista = afectados_[static_cast<std::size_t>(k)];
        lista.clear();
        for (int32_t id = 0; id < 1000 && static_cast<int>(lista.size()) < kMaxAfectados; ++id)
            if (marcados[static_cast<std::size_t>(k)][static_cast<std::size_t>(id)] && RecursoEnUso(tipo, id)) lista.push_back(id);
        QWidget* caja = cajas_[static_cast<std::size_t>(k)];
        for (int32_t id : lista) {
            const TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(id)];
            const QString titulo = tipo == TipoRecurso::Prof ? QStringLiteral(" (%1)-%2").arg(QDesdeAnsi(r.ABREV.str()), QDesdeAnsi(r.NOMBRE.str()))
                                                             : QLatin1Char(' ') + QDesdeAnsi(r.ABREV.str());
            // The label must be created just before its grid: ColocarRejillas takes the children
            // of the box in pairs, in order of creation.
            auto* etiqueta = new QLabel(titulo, caja);
            etiqueta->setStyleSheet(QStringLiteral("color: rgb(0,0,255); font: 8pt \"Arial\"; border: 1px inset gray;"));
            auto* rejilla = new RejillaAfectada(caja, tipo, id, Lista());
            rejilla->setObjectName(QStringLiteral("Rejilla%1").arg((k + 1) * 1000 + id));
            etiqueta->setFixedSize(rejilla->width(), 16);
        }
    }
    ColocarRejillas();
}

void TFormVerCambios::ColocarRejillas() {
    for (QWidget* caja : cajas_) {
        const auto hijos = caja->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        int g = 0, alto = 0;
        for (int i = 0; i + 1 < hijos.size(); i += 2, ++g) {
            QWidget* etiqueta = hijos[i];
            QWidget* rejilla = hijos[i + 1];
            // With pages 640 wide and grids 188 wide, 620 / 198 gives 3 to a row; the grid with g
            // = 4 goes to row 1, column 1, at x = 198. A page too narrow still takes one.
            const int porFila = std::max(1, (paginas_->width() - 20) / (rejilla->width() + 10));
            const int fila = g / porFila, col = g % porFila;
            const int x = col * (rejilla->width() + 5) + 5, y = fila * (rejilla->height() + 20);
            etiqueta->move(x, y + 2);
            rejilla->move(x, y + 20);
            // Widgets added to a parent already on screen stay hidden until shown, as happens
            // after a change of combination.
            etiqueta->show();
            rejilla->show();
            alto = std::max(alto, y + 20 + rejilla->height());
        }
        // The height is what makes the scroll area scroll, since it resizes the box to the view
        // but not below its minimum.
        caja->setMinimumHeight(alto + 5);
    }
}

void TFormVerCambios::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    ColocarRejillas();
}

int ElegirCambioEnVentana(QWidget* padre, int num, const std::function<void(QWidget*)>& traducir,
                          const std::function<void()>& salvarEstado) {
    TFormVerCambios dialogo(padre, salvarEstado);
    // Before Preparar, which stores the translated captions and appends numbers to them.
    if (traducir) traducir(&dialogo);
    dialogo.Preparar(2, nullptr, std::max(1, num));
    return dialogo.Mostrar();
}

}  // namespace medranto
