/*
 * Prints the timetables of the single teacher, group or room on show. The active tab gives a kind,
 * and the kind selects one shared cell layout that fills the dialog and takes its values back on
 * acceptance. PrepararHorario is handed only the owner, the kind and the bands, so the other
 * choices travel in shared variables, which must be set before it is called.
 */
#include "printing/imprimir_horario.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/rotulos.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/traduccion_ventanas.h"
#include "printing/horario.h"
#include "printing/selec_imprimir.h"
#include "solution/marco_soluc.h"

namespace medranto {

namespace {

// Zero marks a tab without individual timetables and makes ImprimirHorario return at once. The
// other kinds serve as an index after subtracting one, so they have to start at 1.
int TipoDePestana(TMarcoSoluc::Pestana p) {
    switch (p) {
        case TMarcoSoluc::TabProfe: return HorarioProfe;
        case TMarcoSoluc::TabGrupo: return HorarioGrupo;
        case TMarcoSoluc::TabAula: return HorarioAula;
        default: return 0;
    }
}

QString PalabraTipo(int vista) {
    switch (vista) {
        case HorarioGrupo:
        case HorarioGrupos: return QDesdeAnsi(Traducir("SGrupos", "Grupos"));
        case HorarioAula:
        case HorarioAulas: return QDesdeAnsi(Traducir("SAulas", "Aulas"));
        default: return QDesdeAnsi(Traducir("SProfes", "Profesores"));
    }
}

void LlenarPapel(TFormSelecImprimir& d, const TModeloCelda& m) {
    d.FijarOrientacion(m.Orientacion);
    d.EditAncho->setText(TextoDecimal(m.AnchoPapel));
    d.EditAlto->setText(TextoDecimal(m.AltoPapel));
    d.EditColumnas->setText(QString::number(m.Columnas));
    d.EditMargenIzq->setText(TextoDecimal(m.MargenIzq));
    d.EditMargenSup->setText(TextoDecimal(m.MargenSup));
    d.EditMargenDer->setText(TextoDecimal(m.MargenDer));
    d.EditMargenInf->setText(TextoDecimal(m.MargenInf));
}

// A text that LeerDecimal cannot read leaves the layout's former value in place.
float Decimal(const QLineEdit* e, float anterior) {
    const auto v = LeerDecimal(e->text());
    return v ? static_cast<float>(*v) : anterior;
}

// A typed text without trailing blanks.
std::string Recortado(const QString& texto) {
    // Only spaces at the end are removed, so a text made of spaces alone becomes empty.
    std::string t = AnsiDesdeQ(texto);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// The layout is updated in place: each Decimal call receives the field's own old value as its
// fallback.
void LeerDialogo(const TFormSelecImprimir& d, TModeloCelda& m, int tipo) {
    // Colour comes from the layout, not from a control of the dialog. Only the bit of value 2
    // counts: 2 or 3 prints in colour, 1 does not.
    ImprimirEnColor = (m.EnColor & 2) != 0;
    m.Orientacion = d.Orientacion();
    m.AnchoPapel = Decimal(d.EditAncho, m.AnchoPapel);
    m.AltoPapel = Decimal(d.EditAlto, m.AltoPapel);
    // The count passes through a decimal and loses its fraction, so 2.7 gives 2 columns.
    m.Columnas = static_cast<int32_t>(Decimal(d.EditColumnas, static_cast<float>(m.Columnas)));
    m.MargenIzq = Decimal(d.EditMargenIzq, m.MargenIzq);
    m.MargenSup = Decimal(d.EditMargenSup, m.MargenSup);
    m.MargenDer = Decimal(d.EditMargenDer, m.MargenDer);
    m.MargenInf = Decimal(d.EditMargenInf, m.MargenInf);
    SoloHorarioActual = d.CBHorActual->isChecked();
    HorarioDesde = EnteroInicial(d.EdDesde->text());
    HorarioHasta = EnteroInicial(d.EdHasta->text());
    ListaAbrevImprimir = ListaEnmarcada(AnsiDesdeQ(d.EdAbrevHorarios->text()));
    // For groups and rooms the department kept from an earlier teachers' printing stays as it was.
    if (tipo == HorarioProfe) DepartamentoImprimir = Recortado(d.EdDepart->currentText());
}

}  // namespace

void ImprimirHorario(QWidget* duenio, TMarcoSoluc& marco) {
    const int tipo = TipoDePestana(marco.PestanaActiva());
    if (tipo == 0) return;
    // This comes before the dialog, so the old selection is gone even when the user cancels.
    BorrarSeleccionHorarios();
    TModeloCelda& modelo = ModeloCelda(tipo, ModeloElegido[static_cast<std::size_t>(tipo - 1)]);
    ModeloImpresion = &modelo;
    {
        TFormSelecImprimir dialogo(duenio, tipo);
        LlenarPapel(dialogo, modelo);
        TraducirVentana(&dialogo, RutaArchivoIdioma());
        // The kind is appended after the translation, which could otherwise replace the window
        // title and lose it.
        dialogo.setWindowTitle(dialogo.windowTitle() + QLatin1Char(' ') + PalabraTipo(marco.tipoVista()));
        char texto[100];
        TraducirEnSeccion("SelecImprimir", "LModeloCelda", "Modelo de celda", texto, sizeof texto);
        // The chosen layout is stored counting from 0 and shown counting from 1.
        dialogo.LModeloCelda->setText(QDesdeAnsi(texto) + QStringLiteral(": ") +
                                      QString::number(ModeloElegido[static_cast<std::size_t>(tipo - 1)] + 1));
        if (dialogo.exec() != QDialog::Accepted) return;
        LeerDialogo(dialogo, modelo, tipo);
    }
    QApplication::processEvents();
    const TipoRecurso recursos = tipo == HorarioGrupo ? TipoRecurso::Grup : tipo == HorarioAula ? TipoRecurso::Aula : TipoRecurso::Prof;
    // The first two bands start switched on, and a band without a check box in the frame keeps its
    // starting value.
    std::array<bool, NumBandas> bandas{true, true};
    for (int b = 0; b < NumBandas; ++b)
        if (QCheckBox* caja = marco.cajaBanda(recursos, b)) bandas[b] = caja->isChecked();
    Tabla* actual = marco.tablaNavegacion(recursos);
    // With no table, or with the table past its last row, the current abbreviation is left empty.
    AbrevActual = actual && !actual->Eof() ? actual->Campo("ABREV").ComoTexto() : std::string();
    auto informe = PrepararHorario(duenio, tipo, bandas);
    informe->Previsualizar(duenio);
}

}  // namespace medranto
