// The timetable of one subject name on a generated school: the menu item
// opens the dialog, a subject name typed and "OK" write the table
// "horarioasig" and preview the report (and its PDF file); a cell holding
// two sessions; the rows with and without half hours; an unknown
// abbreviation does nothing.
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>
#include <set>

#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "app/estado_programa.h"
#include "model/codificacion.h"
#include "model/modelo.h"
#include "platform/db/sqlite.h"
#include "printing/horario_asig.h"

using namespace medranto;

namespace {

struct FilaAsig {
    int n;
    int hora;
    std::array<QString, DiasHorarioAsig> dias;
};

std::vector<FilaAsig> Filas(TDataMod& dm) {
    std::vector<FilaAsig> r;
    Sentencia s(dm.FDConnectionTemp.conexion().db(),
                "SELECT N, Hora, Dia1, Dia2, Dia3, Dia4, Dia5, Dia6, Dia7 FROM horarioasig ORDER BY N");
    while (s.Paso()) {
        FilaAsig f{static_cast<int>(s.Entero(0)), static_cast<int>(s.Entero(1)), {}};
        for (int d = 0; d < DiasHorarioAsig; ++d) f.dias[static_cast<std::size_t>(d)] = QString::fromStdString(s.Texto(d + 2));
        r.push_back(f);
    }
    return r;
}

QString Abrev(int nomAsig) { return QString::fromStdString(Utf8DesdeAnsi(M().NomAsigs[static_cast<std::size_t>(nomAsig)].ABREV.str())); }

// The subject name with the most placed sessions.
int AsignaturaMasColocada() {
    std::vector<int> cuenta(static_cast<std::size_t>(M().NumNomAsig), 0);
    for (int i = 0; i <= M().UltimaSesion; ++i) {
        const TSesion& s = M().Sesiones[static_cast<std::size_t>(i)];
        if (s.colocada() && s.nomAsig >= 0 && s.nomAsig < M().NumNomAsig) ++cuenta[static_cast<std::size_t>(s.nomAsig)];
    }
    return static_cast<int>(std::max_element(cuenta.begin(), cuenta.end()) - cuenta.begin());
}

// Every text of the rows shows whole in its box: no line of a cell, nor
// the period number, is cut by the row's bottom.
void TextosEnteros(const PaginaColocada& pagina) {
    int vistos = 0;
    for (const ElementoColocado* e : Elementos(pagina, false)) {
        if (e->tipo != TipoElemento::Texto || e->texto.isEmpty()) continue;
        QString texto = QString(e->texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);  // each line ends with a break
        const QRect necesaria = QFontMetrics(FuenteEnPixeles(e->fuente)).boundingRect(e->caja, static_cast<int>(e->alineacion), texto);
        QVERIFY2(necesaria.height() <= e->caja.height(),
                 qPrintable(QStringLiteral("\"%1\" needs %2 pixels, its row has %3").arg(texto).arg(necesaria.height()).arg(e->caja.height())));
        ++vistos;
    }
    QVERIFY(vistos > 0);
}

}  // namespace

class PruebaHorarioAsig : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;
    VistaPreviaGrabada vista_;

    // The menu item, the abbreviation typed into the dialog, "OK".
    void Imprimir(const QString& abrev) {
        ventana_->activateWindow();
        QAction* menu = ventana_->accion(QStringLiteral("MHorarioAsignat"));
        QVERIFY(menu);
        QVERIFY(menu->isEnabled());
        GuionModal guion;
        guion.Esperar("FormSelecAsig", [&](QWidget* w) {
            auto* d = static_cast<TFormSelecAsig*>(w);
            QCOMPARE(d->windowTitle(), QStringLiteral("Imprimir horario de asignatura"));
            QLineEdit* texto = d->wwDBLookupComboDlgNomAsg->lineEdit();
            texto->setFocus();
            QTest::keyClicks(texto, abrev);
            Capturar(d, QStringLiteral("selec_asig"));
            QTest::mouseClick(d->BOK, Qt::LeftButton);
        });
        guion.Empezar();
        menu->trigger();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_));
        Puerto<PuertoVistaPrevia>::Instalar(&vista_);
    }
    void cleanupTestCase() {
        Puerto<PuertoVistaPrevia>::Instalar(nullptr);
        ventana_.reset();
        modulo_.reset();
    }
    void init() { vista_.vistas.clear(); }

    // Every placed session of the subject name is in the row and day where
    // it starts, and nowhere else; the report shows the rows and is written
    // to a PDF file.
    void menuTablaEInforme() {
        const int asig = AsignaturaMasColocada();
        vista_.pdf = entorno_.carpetaPrograma() + QStringLiteral("/asig.pdf");
        Imprimir(Abrev(asig));
        vista_.pdf.clear();
        const TModelo& m = M();
        const std::vector<FilaAsig> filas = Filas(modulo_->dm);
        QCOMPARE(static_cast<int>(filas.size()), m.nHoras);
        std::map<std::pair<int, int>, QString> esperado;
        for (int i = 0; i <= m.UltimaSesion; ++i) {
            const TSesion& s = m.Sesiones[static_cast<std::size_t>(i)];
            if (s.nomAsig != asig || !s.colocada() || s.hora % 2) continue;
            esperado[{s.hora / m.mediasDia(), s.hora % m.mediasDia()}] +=
                QString::fromStdString(Utf8DesdeAnsi(LineaSesionAsig(i))) + QStringLiteral("\r\n");
        }
        QVERIFY(!esperado.empty());
        int lineasMax = 0;
        for (std::size_t f = 0; f < filas.size(); ++f) {
            QCOMPARE(filas[f].n, static_cast<int>(f) * 2);
            QCOMPARE(filas[f].hora, static_cast<int>(f) + 1);
            for (int d = 0; d < DiasHorarioAsig; ++d) {
                const auto it = esperado.find({d, filas[f].n});
                const QString texto = filas[f].dias[static_cast<std::size_t>(d)];
                QCOMPARE(texto, it == esperado.end() ? QString() : it->second);
                lineasMax = std::max(lineasMax, static_cast<int>(texto.count(QStringLiteral("\r\n"))));
            }
        }
        QCOMPARE(vista_.vistas.size(), std::size_t{1});
        const auto& v = vista_.ultima();
        QVERIFY(v.pdfEscrito);
        QVERIFY(QFileInfo(entorno_.carpetaPrograma() + QStringLiteral("/asig.pdf")).size() > 0);
        QCOMPARE(v.hoja.orientacion, informe::Orientacion::Horizontal);
        QStringList cabecera;
        for (const ElementoColocado* e : Elementos(v.paginas[0], true)) cabecera << e->texto;
        QVERIFY(cabecera.contains(QStringLiteral("HORARIO - ") + Abrev(asig) + QLatin1Char(' ') +
                                  QString::fromStdString(Utf8DesdeAnsi(M().NomAsigs[static_cast<std::size_t>(asig)].NOMBRE.str()))));
        for (int d : {0, 4})
            QVERIFY2(cabecera.contains(QString::fromStdString(Utf8DesdeAnsi(NombresDias[static_cast<std::size_t>(d)].str()))),
                     qPrintable(cabecera.join(QLatin1Char('|'))));
        // One band per row: the period numbers 1..nHoras, each row at least
        // ten pixels a line of the fullest cell, and tall enough for its texts.
        QStringList horas;
        for (const ElementoColocado* e : Elementos(v.paginas[0], false))
            if (e->caja.left() < 70 && !e->texto.isEmpty()) {
                horas << e->texto;
                QVERIFY(e->caja.height() >= 10 * lineasMax);
            }
        TextosEnteros(v.paginas[0]);
        QCOMPARE(horas.size(), m.nHoras);
        QCOMPARE(horas.front(), QStringLiteral("1"));
        v.primera.save(QString::fromLocal8Bit(qgetenv("MEDRANTO_CAPTURAS")) + QStringLiteral("/horario_asig.png"));
    }

    // Two sessions starting in one cell: one line each, in session order;
    // a second session is only in the row where it starts, an unplaced one
    // nowhere; the rows are all alike, tall enough for both lines.
    void dosSesionesEnUnaCelda() {
        TModelo& m = M();
        const auto sesiones = m.Sesiones;
        const auto profes = m.Profes;
        const auto grupos = m.Grupos;
        const auto aulas = m.Aulas;
        const auto restaurar = qScopeGuard([&] {
            m.Sesiones = sesiones;
            m.Profes = profes;
            m.Grupos = grupos;
            m.Aulas = aulas;
        });
        const int asig = AsignaturaMasColocada();
        std::vector<int> suyas;
        for (int i = 0; i <= m.UltimaSesion; ++i)
            if (m.Sesiones[static_cast<std::size_t>(i)].nomAsig == asig) suyas.push_back(i);
        QVERIFY(suyas.size() >= 3);
        for (int i : suyas) m.Sesiones[static_cast<std::size_t>(i)].hora = SinColocar;
        TSesion& a = m.Sesiones[static_cast<std::size_t>(suyas[0])];
        TSesion& l = m.Sesiones[static_cast<std::size_t>(suyas[1])];
        QVERIFY(m.NumProfes >= 2 && m.NumGrupos >= 2);
        l.prof = (a.prof + 1) % m.NumProfes;
        l.grupo = (a.grupo + 1) % m.NumGrupos;
        for (TSesion* s : {&a, &l}) {
            s->hora = 2;  // first day, period 2
            s->profReasig = s->grupoReasig = s->aulaReasig = IdVacio;
        }
        l.aula = l.aulaElegida = IdVacio;
        a.duracion = 4;  // two periods: printed where it starts only
        QVERIFY(a.prof >= 0 && a.prof < m.NumProfes && l.prof >= 0 && l.prof < m.NumProfes && a.prof != l.prof);
        m.Profes[static_cast<std::size_t>(a.prof)].NOMBRE.asignar("Ana");
        m.Profes[static_cast<std::size_t>(l.prof)].NOMBRE.asignar("Luis");
        m.Grupos[static_cast<std::size_t>(a.grupo)].ABREV.asignar("1A");
        m.Grupos[static_cast<std::size_t>(l.grupo)].ABREV.asignar("1B");
        QVERIFY(a.aula >= 0 && a.aula < m.NumAulas);
        m.Aulas[static_cast<std::size_t>(a.aula)].ABREV.asignar("A12");

        Imprimir(Abrev(asig));
        const std::vector<FilaAsig> filas = Filas(modulo_->dm);
        for (const FilaAsig& f : filas)
            for (int d = 0; d < DiasHorarioAsig; ++d)
                QCOMPARE(f.dias[static_cast<std::size_t>(d)],
                         f.hora == 2 && d == 0 ? QStringLiteral("Ana (1A-A12)\r\nLuis (1B)\r\n") : QString());
        QCOMPARE(vista_.vistas.size(), std::size_t{1});
        std::set<int> altos;
        int filasImpresas = 0;
        for (const ElementoColocado& e : vista_.ultima().paginas[0])
            if (e.tipo == TipoElemento::Rectangulo && !e.cabecera && e.caja.left() < 70) {
                QVERIFY(e.caja.height() >= 21);
                altos.insert(e.caja.height());
                ++filasImpresas;
            }
        QCOMPARE(filasImpresas, m.nHoras);
        QCOMPARE(altos.size(), std::size_t{1});
        TextosEnteros(vista_.ultima().paginas[0]);
    }

    // One row per possible start: every second half-slot without half
    // hours, every half-slot with them.
    void filasConYSinMediasHoras_data() {
        QTest::addColumn<int>("medias");
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("paso");
        QTest::newRow("sin medias horas") << 0 << M().nHoras << 2;
        QTest::newRow("con medias horas") << 1 << 2 * M().nHoras << 1;
    }
    void filasConYSinMediasHoras() {
        QFETCH(int, medias);
        QFETCH(int, filas);
        QFETCH(int, paso);
        const int antes = M().usarMediasHoras;
        const auto restaurar = qScopeGuard([antes] { M().usarMediasHoras = antes; });
        M().usarMediasHoras = medias;
        EscribirHorarioAsig(modulo_->dm, AsignaturaMasColocada());
        const std::vector<FilaAsig> r = Filas(modulo_->dm);
        QCOMPARE(static_cast<int>(r.size()), filas);
        for (std::size_t i = 0; i < r.size(); ++i) {
            QCOMPARE(r[i].n, static_cast<int>(i) * paso);
            QCOMPARE(r[i].hora, static_cast<int>(i) + 1);
        }
    }

    // An unknown abbreviation: the dialog closes, the table stays as it
    // was, no report.
    void abreviaturaDesconocida() {
        EscribirHorarioAsig(modulo_->dm, AsignaturaMasColocada());
        const auto antes = Filas(modulo_->dm);
        Imprimir(QStringLiteral("NOEXISTE"));
        QVERIFY(vista_.vistas.empty());
        QCOMPARE(Filas(modulo_->dm).size(), antes.size());
        QCOMPARE(Filas(modulo_->dm).front().dias, antes.front().dias);
    }
};

QTEST_MAIN(PruebaHorarioAsig)
#include "prueba_horario_asig.moc"
