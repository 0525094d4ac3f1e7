/*
 * Prints the weekly timetable of one subject, chosen by its abbreviation in a dialog. On OK the
 * abbreviation is looked up in the model, the subject's placed sessions are gathered by day and
 * half-hour slot, and the result is written to a work table on the temporary connection, one
 * record per printed row and one text field per day. The report is then built from the dialog and
 * that table, so the title, the line count and the records have to be ready before it.
 */
#include "printing/horario_asig.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/modulo.h"
#include "model/anillos.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"
#include "printing/horario_asig_informe.h"

namespace medranto {

namespace {

constexpr const char* kTabla = "horarioasig";

std::string AbrevDe(TipoRecurso tipo, int32_t id) {
    return id == IdVacio ? std::string() : std::string(M().recursos(tipo)[static_cast<std::size_t>(id)].ABREV.str());
}

// A subject name's list: abbreviations, their names in a second column of
// the drop-down list.
QStandardItemModel* ListaNomAsig(QObject* padre) {
    // Sorting makes a row number differ from the subject's index in NomAsigs, so a choice has to
    // be resolved by its abbreviation, not by its row.
    const TModelo& m = M();
    auto* lista = new QStandardItemModel(0, 2, padre);
    for (int i = 0; i < m.NumNomAsig; ++i) {
        const TNomAsig& n = m.NomAsigs[static_cast<std::size_t>(i)];
        lista->appendRow({new QStandardItem(QDesdeAnsi(n.ABREV.str())), new QStandardItem(QDesdeAnsi(n.NOMBRE.str()))});
    }
    lista->sort(0);
    return lista;
}

}  // namespace

// The teacher's name is followed by the group and room in brackets, as in "Name (G-R)"; with only
// one of them it is "Name (G)", and with neither the brackets go too.
std::string LineaSesionAsig(int sesion) {
    const TSesion& s = M().Sesiones[static_cast<std::size_t>(sesion)];
    const int32_t prof = ProfEfectivo(s);
    std::string linea = prof == IdVacio ? std::string() : M().Profes[static_cast<std::size_t>(prof)].NOMBRE.str();
    const std::string g = AbrevDe(TipoRecurso::Grup, GrupEfectivo(s));
    const std::string a = AbrevDe(TipoRecurso::Aula, AulaEfectiva(s));
    if (!g.empty() && !a.empty()) return linea + " (" + g + "-" + a + ")";
    // One of the two is empty here, so joining them gives the other without a dash.
    if (!g.empty() || !a.empty()) return linea + " (" + g + a + ")";
    return linea;
}

// Returns the largest number of sessions sharing one cell, 0 when none is placed.
int EscribirHorarioAsig(TDataMod& dm, int nomAsig) {
    const TModelo& m = M();
    // Bounded by the size of the local arrays, which are indexed with it below.
    const int medias = std::clamp(m.mediasDia(), 0, MediasHorarioAsig);
    const int paso = m.usarMediasHoras ? 1 : 2;
    std::array<std::array<std::string, MediasHorarioAsig>, DiasHorarioAsig> textos{};
    std::array<std::array<int, MediasHorarioAsig>, DiasHorarioAsig> lineas{};
    const int ultima = std::min(m.UltimaSesion, MaxSesiones - 1);
    for (int i = 0; i <= ultima; ++i) {
        const TSesion& s = m.Sesiones[static_cast<std::size_t>(i)];
        // The test for an empty day comes before the divisions by mediasDia().
        if (s.nomAsig != nomAsig || !s.colocada() || m.mediasDia() <= 0) continue;
        // Divides by the model's own day length, not the clamped one, which could shift the days:
        // with 24 halves a day, hora 53 is day 2, half 5, and that odd half has a row only when
        // paso is 1.
        const int media = s.hora % m.mediasDia(), dia = s.hora / m.mediasDia();
        // Starts that have no row (a second half without half hours) and
        // slots outside the week are left out.
        if (s.hora < 0 || dia >= DiasHorarioAsig || media >= medias || media % paso != 0) continue;
        const auto d = static_cast<std::size_t>(dia), h = static_cast<std::size_t>(media);
        ++lineas[d][h];
        textos[d][h] += LineaSesionAsig(i) + "\r\n";
    }

    Tabla tabla(dm.FDConnectionTemp, kTabla, "N");
    dm.VaciarTabla(tabla);
    tabla.Abrir();
    // N keeps the half-hour index and Hora numbers the rows from 1: with paso 2, N runs 0, 2, 4
    // while Hora runs 1, 2, 3.
    for (int n = 0, hora = 1; n < medias; n += paso, ++hora) {
        tabla.Anadir();
        tabla.Campo("N").Asignar(n);
        tabla.Campo("Hora").Asignar(hora);
        for (int d = 0; d < DiasHorarioAsig; ++d)
            tabla.Campo("Dia" + std::to_string(d + 1))
                .AsignarTexto(textos[static_cast<std::size_t>(d)][static_cast<std::size_t>(n)]);
        tabla.Grabar();
    }
    tabla.Cerrar();
    int maximo = 0;
    for (const auto& dia : lineas) maximo = std::max(maximo, *std::max_element(dia.begin(), dia.end()));
    return maximo;
}

TFormSelecAsig::TFormSelecAsig(QWidget* propietario) : QDialog(propietario) {
    setObjectName(QStringLiteral("FormSelecAsig"));
    setWindowTitle(QStringLiteral("Imprimir horario de asignatura"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setProperty("ContextoAyuda", 6003);
    LSelecAsig = new QLabel(QStringLiteral("Seleccionar una asignatura para imprimir su horario:"), this);
    LSelecAsig->setObjectName(QStringLiteral("LSelecAsig"));
    LSelecAsig->setWordWrap(true);
    QFont grande = LSelecAsig->font();
    grande.setPixelSize(16);
    LSelecAsig->setFont(grande);

    wwDBLookupComboDlgNomAsg = new QComboBox(this);
    wwDBLookupComboDlgNomAsg->setObjectName(QStringLiteral("wwDBLookupComboDlgNomAsg"));
    wwDBLookupComboDlgNomAsg->setEditable(true);
    // Text typed by hand stays in the edit field and is not added to the list.
    wwDBLookupComboDlgNomAsg->setInsertPolicy(QComboBox::NoInsert);
    auto* vista = new QTableView(wwDBLookupComboDlgNomAsg);
    vista->horizontalHeader()->hide();
    vista->verticalHeader()->hide();
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setMinimumWidth(360);
    vista->setMaximumHeight(250);
    wwDBLookupComboDlgNomAsg->setModel(ListaNomAsig(wwDBLookupComboDlgNomAsg));
    wwDBLookupComboDlgNomAsg->setView(vista);
    vista->resizeColumnsToContents();
    // Setting the model can select its first row, so the choice is cleared; OK pressed at once
    // then finds an empty text.
    wwDBLookupComboDlgNomAsg->setCurrentIndex(-1);
    wwDBLookupComboDlgNomAsg->setEditText(QString());

    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    BCancel->setObjectName(QStringLiteral("BCancel"));
    connect(BOK, &QPushButton::clicked, this, &TFormSelecAsig::BOKClick);
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BOK);
    botones->addWidget(BCancel);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(LSelecAsig);
    todo->addWidget(wwDBLookupComboDlgNomAsg);
    todo->addStretch(1);
    todo->addLayout(botones);
    resize(327, 224);
}

// An empty or unknown abbreviation closes the dialog and does nothing more.
void TFormSelecAsig::BOKClick() {
    const std::string abrev = AnsiDesdeQ(wwDBLookupComboDlgNomAsg->currentText());
    const int32_t nomAsig = abrev.empty() ? IdVacio : BuscarNomAsigPorAbrev(abrev.c_str(), -1);
    if (nomAsig >= 0 && nomAsig < M().NumNomAsig && DataMod) {
        const TNomAsig& n = M().NomAsigs[static_cast<std::size_t>(nomAsig)];
        TextoTitulo = QDesdeAnsi(n.ABREV.str()) + QStringLiteral(" ") + QDesdeAnsi(n.NOMBRE.str());
        MaxLineas = EscribirHorarioAsig(*DataMod, nomAsig);
        Tabla tabla(DataMod->FDConnectionTemp, kTabla, "N");
        // Declared after the table it refers to, so it is destroyed first.
        TFormHorarioPorAsig informe(*this, tabla);
        informe.Previsualizar(this, true);
    }
    accept();
}

}  // namespace medranto
