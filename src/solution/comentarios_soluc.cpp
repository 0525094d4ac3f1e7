/*
 * Builds the comments tab and moves its texts between the model and the boxes. Mostrar fills the
 * boxes and remembers the kind of resource; Guardar writes them back, giving the individual
 * comment to the entities chosen by the pattern. Guardar runs when the focus leaves the page and,
 * through Entregar, when the window is closing while the page is visible. Lines end in LF inside
 * the boxes and in CR LF in the stored form.
 */
#include "solution/comentarios_soluc.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "solution/almacen/comentarios.h"
#include "platform/ui/limite_texto.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setStyleSheet(QStringLiteral("color: blue;"));
    return l;
}

// A stored text (lines ended by CR LF) as the box shows it, without a last
// empty line.
QString ParaMostrar(const std::string& ansi) {
    QString t = QDesdeAnsi(ansi);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Just one line end goes: a stored text ending in two still shows one empty line.
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t;
}

std::string ParaGuardar(QString t) {
    // Each line end grows to two characters, so "a", a line end and "b" are stored as 4 bytes.
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return AnsiDesdeQ(t);
}

std::string ParaGuardar(const QPlainTextEdit* memo) { return ParaGuardar(memo->toPlainText()); }

// A comment box that takes no more than its stored form can hold.
QPlainTextEdit* Memo(QWidget* padre, const char* nombre, std::size_t limite) {
    auto* m = new QPlainTextEdit(padre);
    m->setObjectName(QString::fromLatin1(nombre));
    m->setTabChangesFocus(false);
    // The limit is measured on the stored form, because the text in the box is shorter by one
    // character per line end.
    new LimiteTexto(m, limite, [](const QString& t) { return ParaGuardar(t).size(); });
    return m;
}

}  // namespace

ComentariosSoluc::ComentariosSoluc(QWidget* pagina) : QObject(pagina), pagina_(pagina) {
    auto* caja = new QScrollArea(pagina);
    caja->setWidgetResizable(true);
    auto* dentro = new QWidget(caja);
    MemoComent = Memo(dentro, "MemoComent", LargoComentarioGeneral);
    MemoComentIndiv = Memo(dentro, "MemoComentIndiv", LargoComentarioIndividual);
    EdAplicar = new QLineEdit(dentro);
    EdAplicar->setObjectName(QStringLiteral("EdAplicar"));
    EdAplicar->setMaxLength(static_cast<int>(LargoPatronComentario));
    auto* aplicar = Etiqueta(dentro, "LAplicar", QStringLiteral("Aplicar a:"));
    // A new style sheet replaces the one set by Etiqueta, so the blue has to be repeated with the
    // bold.
    aplicar->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    aplicar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* fila = new QHBoxLayout;
    fila->addWidget(aplicar);
    fila->addWidget(EdAplicar);
    fila->addStretch(1);
    auto* capa = new QVBoxLayout(dentro);
    capa->addWidget(Etiqueta(dentro, "LComentSoluc", QStringLiteral("Comentarios privados a toda la soluci\u00F3n")));
    capa->addWidget(MemoComent, 2);
    capa->addWidget(Etiqueta(dentro, "LComentHor",
                             QStringLiteral("Comentarios individuales a un horario (pueden aparecer al imprimir)")));
    capa->addWidget(MemoComentIndiv, 1);
    capa->addLayout(fila);
    caja->setWidget(dentro);
    auto* exterior = new QVBoxLayout(pagina);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->addWidget(caja);
    // This signal reports focus changes in the whole application; FocoCambiado picks out those
    // that leave the page.
    connect(qApp, &QApplication::focusChanged, this, &ComentariosSoluc::FocoCambiado);
}

void ComentariosSoluc::Mostrar(TipoRecurso tipo, int e) {
    NormalizarComentarios();
    MemoComent->setPlainText(ParaMostrar(M().TextoComentar.str()));
    // An index outside the list, -1 included, empties the individual comment and the pattern.
    // Otherwise the pattern starts as the entity's own abbreviation.
    const bool hay = e >= 0 && e < std::min(M().numRecursos(tipo), MaxProfes);
    MemoComentIndiv->setPlainText(hay ? ParaMostrar(ComentarioDe(tipo, e)) : QString());
    EdAplicar->setText(hay ? QDesdeAnsi(M().recursos(tipo)[static_cast<std::size_t>(e)].ABREV.str()) : QString());
    tipo_ = tipo;
    mostrado_ = true;
    // Closing the window also leaves the tab: the text is stored before the
    // window asks whether to save the changed timetable.
    pagina_->window()->installEventFilter(this);
}

bool ComentariosSoluc::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::Close && objeto == pagina_->window()) Entregar();
    return QObject::eventFilter(objeto, e);
}

void ComentariosSoluc::Entregar() {
    if (pagina_->isVisible()) Guardar();
}

void ComentariosSoluc::Guardar() {
    // Before the first Mostrar the boxes hold nothing from the model, and storing them would
    // overwrite its comments with empty text.
    if (!mostrado_) return;
    GuardarComentarioGeneral(ParaGuardar(MemoComent));
    // The entity shown is not passed on: the kind and the pattern alone decide who gets the
    // comment.
    AplicarComentario(tipo_, ParaGuardar(MemoComentIndiv), AnsiDesdeQ(EdAplicar->text()));
}

void ComentariosSoluc::FocoCambiado(QWidget* antes, QWidget* ahora) {
    // Moving between boxes of the page stores nothing. A null new widget, as when the application
    // loses the focus, counts as leaving.
    if (antes && pagina_->isAncestorOf(antes) && !(ahora && pagina_->isAncestorOf(ahora))) Guardar();
}

}  // namespace medranto
