#include "platform/grid/editores_campo.h"

#include <QKeyEvent>
#include <QValidator>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/db/tabla.h"
#include "platform/db/valor_tecleado.h"
#include "platform/ui/validador_ansi.h"

namespace medranto {

namespace {

// Digits only, read as a number: a leading zero gives way to the digits
// typed after it ("0" then "28" shows "28"), the cursor staying after them.
// A digit that would take the number past what the field holds is refused,
// so the box never shows a number other than the one stored.
class ValidadorNumero : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& pos) const override {
        for (QChar c : texto)
            if (!c.isDigit() || c.unicode() > '9') return Invalid;
        qsizetype ceros = 0;
        while (ceros + 1 < texto.size() && texto[ceros] == QLatin1Char('0')) ++ceros;
        const qsizetype cifras = texto.size() - ceros;
        if (cifras > 10 || texto.mid(ceros).toLongLong() > std::numeric_limits<int32_t>::max()) return Invalid;
        texto.remove(0, ceros);
        pos = std::max(0, pos - static_cast<int>(ceros));
        return Acceptable;
    }
};

// Escape on a row in edit cancels it. True when it did.
bool CancelarConEscape(Tabla& tabla, const QKeyEvent& e) {
    if (e.key() != Qt::Key_Escape || e.modifiers() != Qt::NoModifier || !tabla.EnEdicion()) return false;
    tabla.Cancelar();
    return true;
}

}  // namespace

QString TextoCampo(Tabla& tabla, const std::string& campo) {
    if (!tabla.Activa() || !tabla.TieneCampo(campo)) return {};
    if (tabla.Estado() == EstadoTabla::Navegando && tabla.NumRegistro() == 0) return {};
    return QString::fromStdString(tabla.Campo(campo).ComoUtf8());
}

void AsignarCampo(Tabla& tabla, const std::string& campo, const QString& texto) {
    if (!tabla.Activa() || !tabla.TieneCampo(campo)) return;
    tabla.Editar();  // on an empty cursor this starts a new row, which its event may post at once
    if (tabla.Estado() == EstadoTabla::Navegando && tabla.NumRegistro() > 0) tabla.Editar();
    if (tabla.Estado() == EstadoTabla::Navegando) return;  // the new row was refused
    CampoTabla c = tabla.Campo(campo);
    if (const std::optional<Valor> v = ValorTecleado(c.TipoDeclarado(), texto.toStdString())) c.AsignarValor(*v);
}

void AjustarEdicionAlCampo(QLineEdit& edicion, Tabla& tabla, const std::string& campo) {
    if (!tabla.Activa() || !tabla.TieneCampo(campo)) return;
    const std::string& tipo = tabla.Campo(campo).TipoDeclarado();
    if (const int largo = LargoDeclarado(tipo)) edicion.setMaxLength(largo);
    if (edicion.validator()) return;
    if (AfinidadDe(tipo) == Afinidad::Entero) edicion.setValidator(new ValidadorNumero(&edicion));
    if (AfinidadDe(tipo) == Afinidad::Texto) edicion.setValidator(new ValidadorAnsi(&edicion));
}

EditorCampo::EditorCampo(Tabla& tabla, std::string campo, QWidget* padre)
    : QLineEdit(padre), tabla_(tabla), campo_(std::move(campo)) {
    aviso_ = tabla_.Suscribir([this](Tabla&, int) { Mostrar(); });
    connect(this, &QLineEdit::textEdited, this, &EditorCampo::Escrito);
    Mostrar();
}

EditorCampo::~EditorCampo() { tabla_.Desuscribir(aviso_); }

void EditorCampo::keyPressEvent(QKeyEvent* e) {
    if (CancelarConEscape(tabla_, *e)) return e->accept();
    QLineEdit::keyPressEvent(e);
}

void EditorCampo::Mostrar() {
    AjustarEdicionAlCampo(*this, tabla_, campo_);
    const QString texto = TextoCampo(tabla_, campo_);
    if (texto != text()) setText(texto);
}

void EditorCampo::Escrito(const QString& texto) { AsignarCampo(tabla_, campo_, texto); }

ComboCampo::ComboCampo(Tabla& tabla, std::string campo, QWidget* padre)
    : QComboBox(padre), tabla_(tabla), campo_(std::move(campo)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    aviso_ = tabla_.Suscribir([this](Tabla&, int) { Mostrar(); });
    connect(this, &QComboBox::currentTextChanged, this, &ComboCampo::Escrito);
    Mostrar();
}

ComboCampo::~ComboCampo() { tabla_.Desuscribir(aviso_); }

void ComboCampo::keyPressEvent(QKeyEvent* e) {
    if (CancelarConEscape(tabla_, *e)) return e->accept();
    QComboBox::keyPressEvent(e);
}

void ComboCampo::FijarElementos(const QStringList& elementos) {
    mostrando_ = true;
    clear();
    addItems(elementos);
    mostrando_ = false;
    Mostrar();
}

// The list's current element is the field's too (none when the field holds
// a text of its own): the element the user then chooses, by the list or the
// arrow keys, is a change of the field whatever the row shown before held.
void ComboCampo::Mostrar() {
    AjustarEdicionAlCampo(*lineEdit(), tabla_, campo_);
    const QString texto = TextoCampo(tabla_, campo_);
    const int elemento = findText(texto);
    if (texto == currentText() && elemento == currentIndex()) return;
    mostrando_ = true;
    setCurrentIndex(elemento);
    if (elemento < 0) setEditText(texto);
    mostrando_ = false;
}

void ComboCampo::Escrito(const QString& texto) {
    if (!mostrando_ && texto != TextoCampo(tabla_, campo_)) AsignarCampo(tabla_, campo_, texto);
}

}  // namespace medranto
