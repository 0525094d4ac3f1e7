// The list reports from the print command (tool button and menu item) on a
// generated school: the print set-up dialog, the listing of the data
// tables, the session lists and the per-resource reports of the solution
// frame, the preview and the PDF file.
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/ventanas/fuente_rejilla.h"
#include "app/ventanas/main_form.h"
#include "app/ventanas/rutas_ordenes.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/teclado_marco.h"
#include "comun/ventana_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_recurso.h"
#include "generation/ventanas/inciden.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/db/tabla.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/quitadas.h"
#include "dataentry/pagina_pga.h"
#include "dataentry/resumen_pref.h"
#include "model/cuadro_pga.h"

using namespace medranto;

namespace {

// Answers the print set-up: the paper and orientation radio buttons
// clicked as asked, then OK or Cancel.
void Configurar(GuionModal& guion, bool aceptar, bool a3 = false, bool horizontal = false) {
    guion.Esperar("FormConfImp", [=](QWidget* w) {
        auto elegir = [w](const char* nombre) {
            auto* r = w->findChild<QRadioButton*>(QString::fromLatin1(nombre));
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));  // on its round mark
        };
        if (a3) elegir("A3");
        if (horizontal) elegir("Horizontal");
        Pulsar(w, aceptar ? "BOK" : "BitBtn1");
    });
}

// A teacher's name of 78 letters, capitals with accents: nearly as long as
// its field takes.
QString NombreLargo() {
    return QString::fromUtf8(
        "MAR\u00CDA DE LOS \u00C1NGELES FERN\u00C1NDEZ-VILLAVERDE ORTIZ DE Z\u00C1RATE Y G\u00D3MEZ DEL CASTILLO");
}

int AnchoCaracter() { return MedirTexto(FuenteRejillaActual(), QStringLiteral("O")).width() + 1; }

}  // namespace

class PruebaListas : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    QTemporaryDir temporal_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;
    VistaPreviaGrabada vista_;
    std::unique_ptr<Puerto<PuertoVistaPrevia>::Instalacion> instalada_;

    TMarcoDatos& Datos() { return *ventana_->marcoDatos(); }
    QToolButton* BotonImprimir() { return ventana_->paneles().botones.value(QStringLiteral("SpeedButton9")); }

    // The data frame on a tab, with the focus (its tool panel shown).
    void PestanaDatos(int pestana) {
        ventana_->Layout(1);
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        QTabBar* barra = Datos().paginas()->tabBar();
        barra->setFocus(Qt::MouseFocusReason);  // the data frame becomes the one in use
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pestana).center());
        QCOMPARE(Datos().PaginaActiva(), pestana);
        QVERIFY(ventana_->paneles().datos.visible());
    }
    void PestanaSoluc(int pestana) {
        ventana_->Layout(3);
        // The window is in front before the user picks the tab: the focus
        // it hands back when it returns to the front enters no frame.
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        QApplication::processEvents();
        ElegirPestana(ventana_->marcoSoluc()->paginas(), pestana);
        ventana_->marcoSoluc()->paginas()->tabBar()->setFocus(Qt::MouseFocusReason);  // the frame becomes current
        QApplication::processEvents();
        QVERIFY(!ventana_->paneles().datos.visible());
    }
    // The print command with the script of its dialogs; the views it gave.
    std::size_t Imprimir(GuionModal& guion, bool porMenu = false) {
        const std::size_t antes = vista_.vistas.size();
        guion.Empezar();
        if (porMenu) ventana_->accion(QStringLiteral("MImprimir"))->trigger();
        else QTest::mouseClick(BotonImprimir(), Qt::LeftButton);
        guion.Terminar();
        return vista_.vistas.size() - antes;
    }

    // The structure list of the teachers ("Yes" to the subject lists) on
    // A4, portrait or landscape: the texts of its entities' headings and
    // lines; one that does not fit its box or the sheet comes again after
    // "cortado: ".
    QStringList TextosDeEstructura(bool horizontal) {
        modulo_->mensajes.respuestas = {IdSi};
        GuionModal guion;
        Configurar(guion, true, false, horizontal);
        QStringList textos;
        if (Imprimir(guion) != 1) return textos;
        const auto& v = vista_.ultima();
        for (const PaginaColocada& p : v.paginas)
            for (const ElementoColocado* e : Elementos(p, false)) {
                if (MedirTexto(e->fuente, e->texto).width() > e->caja.width() || e->caja.right() >= 38 + v.hoja.AnchoImprimible())
                    textos << QStringLiteral("cortado: ") + e->texto;
                textos << e->texto;
            }
        return textos;
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_));
        instalada_ = std::make_unique<Puerto<PuertoVistaPrevia>::Instalacion>(vista_);
    }
    void cleanupTestCase() {
        instalada_.reset();
        ventana_.reset();
        modulo_.reset();
    }
    void init() {
        vista_.pdf.clear();
        vista_.abrir = false;
        modulo_->mensajes.respuestas.clear();
        modulo_->mensajes.mostrados.clear();
    }

    // The teachers' tab, "No" to the subject lists: the plain listing of
    // the teachers, portrait A4, its header and one line per teacher in
    // the table's order; the PDF file is written.
    void listaDeProfesores() {
        PestanaDatos(TMarcoDatos::TabProfes);
        QVERIFY(BotonImprimir()->isEnabled());
        Tabla& prof = modulo_->dm.TablaProf;
        prof.Primero();
        prof.MoverPor(3);
        const int64_t fila = prof.Marcador();
        modulo_->mensajes.respuestas = {IdNo};
        vista_.pdf = temporal_.filePath(QStringLiteral("profesores.pdf"));
        GuionModal guion;
        Configurar(guion, true);
        QCOMPARE(Imprimir(guion), std::size_t{1});
        QVERIFY(guion.inesperadas.isEmpty());
        QCOMPARE(QString::fromLatin1(modulo_->mensajes.mostrados.at(0).texto.c_str()),
                 QString::fromLatin1("\xBFIncluir lista de asignaturas?"));
        const auto& v = vista_.ultima();
        QCOMPARE(v.titulo, QStringLiteral("Lista de profesores"));
        GuardarCaptura(QPixmap::fromImage(v.primera), "lista_profesores");
        QVERIFY(v.hoja.papel == informe::Papel::A4 && v.hoja.orientacion == informe::Orientacion::Vertical);
        QVERIFY(v.pdfEscrito);
        QVERIFY(PdfValido(vista_.pdf));
        // Read back: every teacher's abbreviation and name.
        const QString texto = TextoPdf(vista_.pdf);
        for (int i = 0; i < M().NumProfes; ++i)
            for (const char* t : {M().Profes[static_cast<std::size_t>(i)].ABREV.str(), M().Profes[static_cast<std::size_t>(i)].NOMBRE.str()})
                QVERIFY2(texto.contains(QString::fromLatin1(t)), t);
        QCOMPARE(v.paginas.size(), std::size_t{1});
        const PaginaColocada& p = v.paginas[0];
        const QStringList titulos = TitulosDeColumna(p, 38 + 60);
        QCOMPARE(titulos.mid(0, 4), (QStringList{"Abrev", "Nombre", "MaxHDia", "MinHDia"}));
        // Columns wider together than the portrait sheet go on in further
        // lines of the title row and of every teacher's lines: each one
        // whole inside the printable width.
        std::set<int> lineasTitulo;
        for (const auto* e : Elementos(p, true))
            if (e->caja.top() >= 38 + 60 && !e->texto.isEmpty()) {
                QVERIFY2(e->caja.right() < 38 + v.hoja.AnchoImprimible(), qPrintable(e->texto));
                lineasTitulo.insert(e->caja.top());
            }
        QVERIFY(titulos.contains(QStringLiteral("EMAIL")));
        QVERIFY(lineasTitulo.size() > 1);
        QVERIFY(!titulos.contains(QStringLiteral("ID")) && !titulos.contains(QStringLiteral("CUAD")));
        // Columns from x 5 on, each w x (AnchoCaracter - 2) wide; the title
        // row stands at the foot of the 99-pixel header.
        const auto cabecera = Elementos(p, true);
        const auto abrev = std::find_if(cabecera.begin(), cabecera.end(), [](auto* e) { return e->texto == "Abrev"; });
        QCOMPARE((*abrev)->caja.left(), 38 + 5);
        QCOMPARE((*abrev)->caja.width(), 12 * (AnchoCaracter() - 2));
        QVERIFY((*abrev)->caja.bottom() <= 38 + 99 - 2);
        // After the preview the table is back on its row, its grid following it.
        QVERIFY(!prof.ControlesDesactivados());
        QCOMPARE(prof.Marcador(), fila);
        const auto lineas = Lineas(p);
        QCOMPARE(lineas.size(), prof.NumeroRegistros() * lineasTitulo.size());
        prof.Primero();
        QCOMPARE(lineas[0].at(0), QString::fromStdString(prof.Campo("ABREV").ComoUtf8()));
        QCOMPARE(lineas[0].at(1), QString::fromStdString(prof.Campo("NOMBRE").ComoUtf8()));
        // The header: title, product label, a line along its foot.
        QVERIFY(std::any_of(cabecera.begin(), cabecera.end(), [](auto* e) { return e->texto == "Medranto Plus V1"; }));
    }

    // A teacher's name typed as long as its box takes prints whole in the
    // teachers' listing: a column is as wide as its widest text, whatever
    // width the grid gives it, and still inside the sheet.
    void listaDeProfesoresConNombreLargo() {
        PestanaDatos(TMarcoDatos::TabProfes);
        modulo_->dm.TablaProf.Primero();
        auto* nombre = qobject_cast<QLineEdit*>(Datos().paginaRecurso(TipoRecurso::Prof).caja("NOMBRE"));
        QVERIFY(nombre);
        const QString antes = nombre->text();
        const QString largo = NombreLargo();
        auto escribir = [nombre](const QString& texto) {
            nombre->setFocus();
            nombre->selectAll();
            Teclear(nombre, texto);
        };
        escribir(largo);
        QCOMPARE(nombre->text(), largo);
        modulo_->mensajes.respuestas = {IdNo};
        GuionModal guion;
        Configurar(guion, true);
        QCOMPARE(Imprimir(guion), std::size_t{1});
        const auto& v = vista_.ultima();
        bool impreso = false;
        for (const PaginaColocada& p : v.paginas)
            for (const ElementoColocado* e : Elementos(p, false)) {
                QVERIFY2(MedirTexto(e->fuente, e->texto).width() <= e->caja.width(), qPrintable(e->texto));
                QVERIFY2(e->caja.right() < 38 + v.hoja.AnchoImprimible(), qPrintable(e->texto));
                impreso = impreso || e->texto == largo;
            }
        QVERIFY(impreso);
        escribir(antes);
    }

    // The teachers', groups' and rooms' listings print no field the data
    // frame never shows (N2, and the band where its box is hidden); a
    // teacher's or a group's band prints as "Marco" while the timetable
    // uses bands.
    void listasDeRecursosSinCamposInternos() {
        const uint8_t antes = M().usarBandas;
        const struct {
            int pestana;
            uint8_t bandas;
            bool marco;
        } casos[] = {{TMarcoDatos::TabProfes, 0, false}, {TMarcoDatos::TabProfes, 1, true},
                     {TMarcoDatos::TabGrupos, 0, false}, {TMarcoDatos::TabGrupos, 1, true},
                     {TMarcoDatos::TabAulas, 0, false},  {TMarcoDatos::TabAulas, 1, false}};
        for (const auto& c : casos) {
            M().usarBandas = c.bandas;
            PestanaDatos(c.pestana);
            modulo_->mensajes.respuestas = {IdNo};
            GuionModal guion;
            Configurar(guion, true, false, true);
            QCOMPARE(Imprimir(guion), std::size_t{1});
            const QStringList titulos = TitulosDeColumna(vista_.ultima().paginas[0], 38 + 60);
            QVERIFY2(titulos.contains(QStringLiteral("Abrev")), qPrintable(titulos.join(' ')));
            QVERIFY2(!titulos.contains(QStringLiteral("N2")) && !titulos.contains(QStringLiteral("BANDAH")),
                     qPrintable(titulos.join(' ')));
            QCOMPARE(titulos.contains(QStringLiteral("Marco")), c.marco);
        }
        M().usarBandas = antes;
    }

    // Cancel, or the dialog closed by Escape: nothing is previewed.
    void cancelarNoPrevisualiza() {
        PestanaDatos(TMarcoDatos::TabNomAsg);
        for (bool escape : {false, true}) {
            GuionModal guion;
            if (escape) guion.Esperar("FormConfImp", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
            else Configurar(guion, false, true, true);
            QCOMPARE(Imprimir(guion, true), std::size_t{0});
            QVERIFY(guion.inesperadas.isEmpty());
            QVERIFY(!modulo_->dm.TablaNomAsg.ControlesDesactivados());
        }
    }

    // Landscape A3 is applied; the next print opens on portrait A4 again.
    void horizontalA3YVueltaAVerticalA4() {
        PestanaDatos(TMarcoDatos::TabNomAsg);
        GuionModal guion;
        Configurar(guion, true, true, true);
        QCOMPARE(Imprimir(guion), std::size_t{1});
        const auto& v = vista_.ultima();
        QCOMPARE(v.titulo, QStringLiteral("Lista de nombres de asignaturas"));
        QVERIFY(v.hoja.papel == informe::Papel::A3 && v.hoja.orientacion == informe::Orientacion::Horizontal);
        QCOMPARE(v.hoja.AnchoImprimible(), 1512);
        QCOMPARE(Lineas(v.paginas[0]).size(), static_cast<std::size_t>(modulo_->dm.TablaNomAsg.NumeroRegistros()));
        GuionModal otra;
        bool inicial = false;
        otra.Esperar("FormConfImp", [&](QWidget* w) {
            inicial = w->findChild<QRadioButton*>(QStringLiteral("A4"))->isChecked() &&
                      w->findChild<QRadioButton*>(QStringLiteral("Vertical"))->isChecked();
            Pulsar(w, "BOK");
        });
        QCOMPARE(Imprimir(otra), std::size_t{1});
        QVERIFY(inicial);
        QVERIFY(vista_.ultima().hoja.papel == informe::Papel::A4);
    }

    // Without alternative rooms the subject lines print one room column,
    // "Aula1"; with them five.
    void lineasDeAsignaturaYAulasAlternativas() {
        PestanaDatos(TMarcoDatos::TabAsig);
        const uint8_t antes = M().usarAulasAlter;
        for (uint8_t alternativas : {0, 1}) {
            M().usarAulasAlter = alternativas;
            GuionModal guion;
            Configurar(guion, true, false, true);
            QCOMPARE(Imprimir(guion), std::size_t{1});
            const QStringList t = TitulosDeColumna(vista_.ultima().paginas[0], 38 + 60);
            QVERIFY(t.contains(QStringLiteral("Aula1")));
            QCOMPARE(t.contains(QStringLiteral("Aula5")), alternativas == 1);
            QVERIFY(!t.contains(QStringLiteral("CUAD")) && !t.contains(QStringLiteral("PREF")));
        }
        M().usarAulasAlter = antes;
    }

    // A larger grid font gives wider columns in the next list (a narrow
    // one: a column never grows past the sheet's width).
    void laFuenteDeLasRejillasDaLosAnchos() {
        PestanaDatos(TMarcoDatos::TabNomAsg);
        const TFuente antes = FuenteRejilla;
        std::vector<int> anchos;
        for (int tamano : {8, 16}) {
            FuenteRejilla.Tamano = tamano;
            GuionModal guion;
            Configurar(guion, true);
            QCOMPARE(Imprimir(guion), std::size_t{1});
            const auto cabecera = Elementos(vista_.ultima().paginas[0], true);
            const auto nombre = std::find_if(cabecera.begin(), cabecera.end(), [](auto* e) { return e->texto.startsWith(QLatin1String("Abrev")); });
            QVERIFY(nombre != cabecera.end());
            anchos.push_back((*nombre)->caja.width());
            QCOMPARE((*nombre)->fuente.pointSize(), tamano);
        }
        FuenteRejilla = antes;
        QVERIFY(anchos[1] > anchos[0] * 3 / 2);
    }

    // A print from the incidences window lists the incidences, whatever
    // the data frame shows.
    void incidencias() {
        PestanaDatos(TMarcoDatos::TabProfes);
        Tabla& t = modulo_->dm.TablaIncidencias;
        modulo_->dm.FDConnectionTemp.VaciarTabla("Inciden");
        t.Abrir();
        for (int i = 0; i < 3; ++i) {
            t.Anadir();
            t.Campo("NASIG").Asignar(i);
            t.Campo("TEXTO").AsignarTexto(("Incidencia " + std::to_string(i)).c_str());
            t.Grabar();
        }
        t.Cerrar();
        GuionModal guion;
        guion.Esperar("FormIncidencias", [](QWidget* w) { Pulsar(w, "BImprimir"); });
        Configurar(guion, true);
        guion.Esperar("FormIncidencias", [](QWidget* w) { Pulsar(w, "BCerrar"); });
        guion.Empezar();
        const std::size_t antes = vista_.vistas.size();
        QVERIFY(MostrarIncidencias(*ventana_));
        guion.Terminar();
        QVERIFY(guion.inesperadas.isEmpty());
        QCOMPARE(vista_.vistas.size(), antes + 1);
        const auto& v = vista_.ultima();
        QCOMPARE(v.titulo, QStringLiteral("Lista de incidencias"));
        QCOMPARE(TitulosDeColumna(v.paginas[0], 38 + 60), QStringList{QStringLiteral("Advertencias")});
        const auto lineas = Lineas(v.paginas[0]);
        QCOMPARE(lineas.size(), std::size_t{3});
        QCOMPARE(lineas[2], QStringList{QStringLiteral("Incidencia 2")});
    }

    // The unplaced and the placed sessions: fourteen fixed columns, one
    // line per row of the report table.
    void listasDeSesiones() {
        PestanaSoluc(TMarcoSoluc::TabColocadas);
        vista_.pdf = temporal_.filePath(QStringLiteral("colocadas.pdf"));
        GuionModal guion;
        Configurar(guion, true, false, true);
        QCOMPARE(Imprimir(guion), std::size_t{1});
        const auto& v = vista_.ultima();
        QCOMPARE(v.titulo, QStringLiteral("Sesiones colocadas"));
        GuardarCaptura(QPixmap::fromImage(v.primera), "lista_colocadas");
        QVERIFY(PdfValido(vista_.pdf));
        const QStringList t = TitulosDeColumna(v.paginas[0], 38 + 70);
        QCOMPARE(t.size(), 14);
        QVERIFY(t.contains(QStringLiteral("Prof.\nReasig")));
        QVERIFY(t.contains(QStringLiteral("ConFlex")));
        QVERIFY(t.contains(QStringLiteral("Dia (Hora)")));
        int lineas = 0;
        for (const PaginaColocada& p : v.paginas) lineas += static_cast<int>(Lineas(p).size());
        Tabla& coloc = modulo_->dm.TablaColocadas;
        QCOMPARE(lineas, coloc.NumeroRegistros());
        QVERIFY(lineas > 0);
        QCOMPARE(Lineas(v.paginas[0])[0].size(), 14);
    }

    // Nothing of a session list or of the teachers' information is cut:
    // each column title and each text of the lines (a teacher's long name
    // too) fits its box, also with a larger grid font; the titles of the
    // subject-line list fit theirs too.
    void listasSinTextosCortados() {
        const TFuente antes = FuenteRejilla;
        TRecurso& profe = M().Profes[0];
        const auto nombre = profe.NOMBRE;
        const QString largo = QStringLiteral("Maria de los Angeles Villaverde Ortiz");
        profe.NOMBRE.asignar(largo.toLatin1().constData());
        enum Lista { Sesiones, LineasAsig, InfoProf };
        const struct {
            Lista lista;
            int tamano;
        } casos[] = {{Sesiones, 8}, {Sesiones, 12}, {LineasAsig, 8}, {InfoProf, 8}};
        for (const auto& c : casos) {
            FuenteRejilla.Tamano = c.tamano;
            if (c.lista == LineasAsig) {
                PestanaDatos(TMarcoDatos::TabAsig);
            } else {
                PestanaSoluc(c.lista == Sesiones ? TMarcoSoluc::TabColocadas : TMarcoSoluc::TabOtros);
                if (c.lista == InfoProf) ElegirPestana(ventana_->marcoSoluc()->informes()->otros(), PaginasInformes::TabInfHorProf);
            }
            GuionModal guion;
            Configurar(guion, true, false, c.lista != LineasAsig);
            QCOMPARE(Imprimir(guion), std::size_t{1});
            const PaginaColocada& p = vista_.ultima().paginas[0];
            std::vector<const ElementoColocado*> textos;
            for (const ElementoColocado* e : Elementos(p, true))
                if (e->caja.top() >= 38 + 70) textos.push_back(e);
            if (c.lista != LineasAsig) {
                const auto lineas = Elementos(p, false);
                textos.insert(textos.end(), lineas.begin(), lineas.end());
            }
            QVERIFY(textos.size() > 14);
            if (c.lista == InfoProf)
                QVERIFY(std::any_of(textos.begin(), textos.end(), [&](const ElementoColocado* e) { return e->texto == largo; }));
            for (const ElementoColocado* e : textos)
                for (const QString& linea : e->texto.split(QLatin1Char('\n')))
                    QVERIFY2(MedirTexto(e->fuente, linea).width() <= e->caja.width(), qPrintable(linea));
        }
        profe.NOMBRE = nombre;
        FuenteRejilla = antes;
    }

    // Free periods of teachers: number, abbreviation, name, then one column
    // per day and period in use (5 x 6), the day's name over its first.
    void disponibilidadDeProfesores() {
        PestanaSoluc(TMarcoSoluc::TabOtros);
        QTabWidget* otros = ventana_->marcoSoluc()->informes()->otros();
        ElegirPestana(otros, PaginasInformes::TabProfDisp);
        GuionModal guion;
        Configurar(guion, true, false, true);
        QCOMPARE(Imprimir(guion), std::size_t{1});
        const auto& v = vista_.ultima();
        QCOMPARE(v.titulo, QStringLiteral("Disponibilidad de horas de profesores"));
        GuardarCaptura(QPixmap::fromImage(v.primera), "lista_prof_disp");
        const QStringList t = TitulosDeColumna(v.paginas[0], 38 + 60);
        QCOMPARE(t.size(), 3 + M().nDias * M().nHoras);
        QVERIFY(t.contains(QStringLiteral("Nombre")));
        QVERIFY(t.contains(QString::fromLatin1(NombresDias[0].str()) + QStringLiteral("\r\n1")));
        QVERIFY(!t.contains(QString::fromLatin1(NombresDias[5].str()) + QStringLiteral("\r\n1")));
        QCOMPARE(static_cast<int>(Lineas(v.paginas[0]).size()), modulo_->dm.TablaProfDisp.NumeroRegistros());
    }

    // "Yes" to the subject lists: a page per entity with its heading and
    // column titles, then its subject lines; a room gets only the lines
    // whose first room it is.
    void estructuraDeProfesoresYAulas() {
        for (int pestana : {TMarcoDatos::TabProfes, TMarcoDatos::TabAulas}) {
            PestanaDatos(pestana);
            const bool aulas = pestana == TMarcoDatos::TabAulas;
            Tabla& entidades = aulas ? modulo_->dm.TablaAula : modulo_->dm.TablaProf;
            modulo_->mensajes.respuestas = {IdSi};
            GuionModal guion;
            Configurar(guion, true, false, true);
            QCOMPARE(Imprimir(guion), std::size_t{1});
            const auto& v = vista_.ultima();
            QCOMPARE(v.titulo, aulas ? QStringLiteral("Lista de aulas") : QStringLiteral("Lista de profesores"));
            GuardarCaptura(QPixmap::fromImage(v.primera), aulas ? "estructura_aulas" : "estructura_profesores");
            QCOMPARE(static_cast<int>(v.paginas.size()), entidades.NumeroRegistros());
            entidades.Primero();
            for (const PaginaColocada& p : v.paginas) {
                const auto lineas = Lineas(p);
                const QString abrev = QString::fromStdString(entidades.Campo("ABREV").ComoUtf8());
                QVERIFY(lineas.at(0).contains(abrev));
                QVERIFY(lineas.at(1).contains(QStringLiteral("NivCon")) && lineas.at(1).contains(QStringLiteral("ConFlex")));
                const Valor n = modulo_->dm.FDConnection.Consultar(
                    aulas ? "SELECT COUNT(*) FROM Asig WHERE AULA0 = ?" : "SELECT COUNT(*) FROM Asig WHERE PROF = ?",
                    {entidades.Campo("ABREV").valor()});
                QCOMPARE(static_cast<int64_t>(lineas.size()) - 2, n.ComoEntero());
                entidades.Siguiente();
            }
        }
    }

    // On a portrait sheet the structure list still prints every column of
    // every line inside the printable width; each line shows its number
    // and its subject's abbreviation, then the subject's name when there is
    // one.
    void estructuraEnHojaVertical() {
        PestanaDatos(TMarcoDatos::TabProfes);
        // Each teacher's lines as they stand when the list is printed.
        std::map<QString, std::set<std::pair<QString, QString>>> esperadas;
        {
            Tabla asig(modulo_->dm.FDConnection, "Asig", "PROF");
            Tabla nombres(modulo_->dm.FDConnection, "NomAsg", "ABREV");
            asig.Abrir();
            nombres.Abrir();
            for (asig.Primero(); !asig.Eof(); asig.Siguiente()) {
                const QString abrev = QString::fromStdString(asig.Campo("ASIG").ComoUtf8());
                const QString nombre = nombres.BuscarClave({asig.Campo("ASIG").valor()})
                                           ? QString::fromStdString(nombres.Campo("NOMBRE").ComoUtf8())
                                           : QString();
                esperadas[QString::fromStdString(asig.Campo("PROF").ComoUtf8())].insert(
                    {QString::fromStdString(asig.Campo("N").ComoUtf8()),
                     nombre.isEmpty() ? abrev : abrev + QStringLiteral("  ") + nombre});
            }
        }
        modulo_->mensajes.respuestas = {IdSi};
        GuionModal guion;
        Configurar(guion, true);
        QCOMPARE(Imprimir(guion), std::size_t{1});
        const auto& v = vista_.ultima();
        const int derecha = 38 + v.hoja.AnchoImprimible();
        for (const PaginaColocada& p : v.paginas) {
            for (const ElementoColocado& e : p)
                if (!e.cabecera) QVERIFY2(e.caja.right() < derecha, qPrintable(e.texto));
            const auto lineas = Lineas(p);
            std::set<std::pair<QString, QString>> impresas;
            for (std::size_t k = 2; k < lineas.size(); ++k) impresas.insert({lineas[k].at(0), lineas[k].at(1)});
            QCOMPARE(impresas, esperadas[lineas.at(0).at(1)]);
        }
    }

    // Long names typed by the user print whole in the structure list, as do
    // the column titles ("NALUM" and "TIPO" had printed as "NAL" and "TI"
    // and a subject's name was cut at its fixed column): every text of an
    // entity's heading and of its lines fits its box and the sheet, on a
    // portrait sheet (drawn smaller) as on a landscape one.
    void estructuraSinTextosCortados() {
        PestanaDatos(TMarcoDatos::TabNomAsg);
        Mecanografo teclado(Datos());
        RejillaDatos& nombres = *Datos().rejilla(TMarcoDatos::TabNomAsg);
        const QString asignatura = QString::fromUtf8(
            "Tecnolog\u00EDa de la Informaci\u00F3n y la Comunicaci\u00F3n: proyectos de programaci\u00F3n");
        teclado.Celda(nombres, 0, "NOMBRE", asignatura);
        const QString abrev = nombres.modelo().index(0, nombres.modelo().ColumnaDeCampo("ABREV")).data().toString();
        PestanaDatos(TMarcoDatos::TabProfes);
        QTest::mouseClick(Datos().paginaRecurso(TipoRecurso::Prof).navegador->boton(BotonNavegador::Primero), Qt::LeftButton);
        teclado.Caja(TipoRecurso::Prof, "NOMBRE", NombreLargo());
        QTest::mouseClick(Datos().paginaRecurso(TipoRecurso::Prof).navegador->boton(BotonNavegador::Grabar), Qt::LeftButton);
        for (bool horizontal : {false, true}) {
            const QStringList textos = TextosDeEstructura(horizontal);
            QVERIFY2(textos.filter(QStringLiteral("cortado: ")).isEmpty(), qPrintable(textos.filter(QStringLiteral("cortado: ")).join('|')));
            for (const QString& t : {abrev + QStringLiteral("  ") + asignatura, NombreLargo(), QStringLiteral("NALUM"), QStringLiteral("TIPO")})
                QVERIFY2(textos.contains(t), qPrintable(t));
        }
    }

    // A name typed into a teacher's box and not yet stored prints in the
    // structure list, which reads the tables afresh (it printed the name the
    // row had before); the row is stored as the print begins.
    void estructuraConLoTecleado() {
        PestanaDatos(TMarcoDatos::TabProfes);
        Mecanografo teclado(Datos());
        QTest::mouseClick(Datos().paginaRecurso(TipoRecurso::Prof).navegador->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        const QString nombre = QStringLiteral("Profesora recien tecleada");
        teclado.Caja(TipoRecurso::Prof, "NOMBRE", nombre);
        QVERIFY(TextosDeEstructura(false).contains(nombre));
        QVERIFY(!modulo_->dm.TablaProf.EnEdicion());
        QCOMPARE(QString::fromStdString(modulo_->dm.TablaProf.Campo("NOMBRE").ComoUtf8()), nombre);
    }

    // The connections: a heading per connection with its number, the column
    // titles and its subject lines; a flexible one lists the lines that
    // name it as their flexible connection. Every title and text fits its
    // box ("NALUM" and "TIPO" had been cut to "NAL" and "TI"); the
    // connection's sessions are titled as such, not "Sesiones" twice.
    void conexiones() {
        PestanaDatos(TMarcoDatos::TabConex);
        for (int flexible : {0, 1}) {
            M().Conexiones[1].Flex = flexible;
            GuionModal guion;
            Configurar(guion, true);
            QCOMPARE(Imprimir(guion), std::size_t{1});
            const auto& v = vista_.ultima();
            QCOMPARE(v.titulo, QString::fromUtf8("Conexi\u00F3nes"));
            GuardarCaptura(QPixmap::fromImage(v.primera), "conexiones");
            const auto lineas = Lineas(v.paginas.at(0));
            const QString encabezado = flexible ? QString::fromUtf8("Conexi\u00F3n flexible n\u00BA:")
                                                : QString::fromUtf8("Conexi\u00F3n n\u00BA:");
            QCOMPARE(lineas.at(0), (QStringList{encabezado, QStringLiteral("1")}));
            QCOMPARE(lineas.at(1).at(5), QStringLiteral("NALUM"));
            QCOMPARE(lineas.at(1).at(8), QStringLiteral("TIPO"));
            QCOMPARE(lineas.at(1).at(7), QStringLiteral("Sesiones"));
            QCOMPARE(lineas.at(1).last(), QStringLiteral("SesionesCon"));  // the connection's, not the line's
            for (const PaginaColocada& p : v.paginas)
                for (const ElementoColocado* e : Elementos(p, false)) {
                    QVERIFY2(MedirTexto(e->fuente, e->texto).width() <= e->caja.width(), qPrintable(e->texto));
                    QVERIFY2(e->caja.right() < 38 + v.hoja.AnchoImprimible(), qPrintable(e->texto));
                }
            const Valor n = modulo_->dm.FDConnection.Consultar(
                flexible ? "SELECT COUNT(*) FROM Asig WHERE NCONFLEX = '001'" : "SELECT COUNT(*) FROM Asig WHERE NCON = '001'");
            QCOMPARE(n.ComoEntero() > 0, flexible == 0);
            int filas = 0;
            while (2 + filas < static_cast<int>(lineas.size()) && lineas[static_cast<std::size_t>(2 + filas)].size() > 2) ++filas;
            QCOMPARE(filas, static_cast<int>(n.ComoEntero()));
        }
        M().Conexiones[1].Flex = 0;
    }

    // The preference summary as the grid shows it: a column per grid
    // column shown (without half hours the second half of each day is
    // hidden, and not printed either), the head row as titles, a line per
    // further row with the texts of the columns shown, each whole in its box.
    void resumenDePreferencias() {
        PestanaDatos(TMarcoDatos::TabResPref);
        const uint8_t medias = M().usarMediasHoras;
        for (uint8_t conMedias : {0, 1}) {
            M().usarMediasHoras = conMedias;
            QTest::mouseClick(Datos().paginaResumenPref().botones->button(2), Qt::LeftButton);
            const QTableWidget& g = *Datos().paginaResumenPref().rejilla;
            QCOMPARE(g.columnCount(), 2 * M().nDias + 1);
            std::vector<int> vistas;
            for (int c = 0; c < g.columnCount(); ++c)
                if (!g.isColumnHidden(c)) vistas.push_back(c);
            QCOMPARE(static_cast<int>(vistas.size()), conMedias ? g.columnCount() : M().nDias + 1);
            GuionModal guion;
            Configurar(guion, true);
            QCOMPARE(Imprimir(guion), std::size_t{1});
            const auto& v = vista_.ultima();
            QCOMPARE(v.titulo, QStringLiteral("Recuento de preferencias"));
            GuardarCaptura(QPixmap::fromImage(v.primera), "recuento_preferencias");
            QCOMPARE(TitulosDeColumna(v.paginas[0], 38 + 60).size(), static_cast<qsizetype>(vistas.size()));
            const auto lineas = Lineas(v.paginas[0]);
            QCOMPARE(static_cast<int>(lineas.size()), M().nHoras + 2);
            for (std::size_t f = 0; f < lineas.size(); ++f) {
                QStringList esperada;
                for (int c : vistas) esperada << g.item(static_cast<int>(f) + 1, c)->text();
                QCOMPARE(lineas[f], esperada);
            }
            for (const ElementoColocado* e : Elementos(v.paginas[0], false))
                QVERIFY2(MedirTexto(e->fuente, e->texto).width() <= e->caja.width(), qPrintable(e->texto));
        }
        M().usarMediasHoras = medias;
    }

    // The cross table, teachers by groups: one line per teacher, one column
    // per group, the subject of each crossing.
    void cuadroProfesoresPorGrupos() {
        M().usarPrGrAs = 1;
        Datos().VerPestana(TMarcoDatos::TabPGA, true);
        PestanaDatos(TMarcoDatos::TabPGA);
        const CuadroPGA& c = Datos().paginaPGA()->cuadro();
        GuionModal guion;
        Configurar(guion, true, false, true);
        QCOMPARE(Imprimir(guion), std::size_t{1});
        const auto& v = vista_.ultima();
        QCOMPARE(v.titulo, QStringLiteral("Cuadro de asignaturas por profesor y grupo"));
        GuardarCaptura(QPixmap::fromImage(v.primera), "cuadro_profesores_grupos");
        QCOMPARE(TitulosDeColumna(v.paginas[0], 38 + 60).size(), c.Columnas());
        std::vector<QStringList> lineas;
        for (const PaginaColocada& p : v.paginas)
            for (const QStringList& l : Lineas(p)) lineas.push_back(l);
        QCOMPARE(static_cast<int>(lineas.size()), c.Filas());
        for (int r = 1; r <= c.Filas(); ++r)
            for (int k = 1; k <= c.Columnas(); ++k)
                QCOMPARE(lineas[static_cast<std::size_t>(r - 1)].at(k), QString::fromStdString(c.TextoCelda(r, k)));
    }

    // The removed sessions: numbered, in two columns, at most 100 lines,
    // previewed even when the set-up is cancelled.
    void sesionesQuitadas() {
        TFormQuitadas ventana(ventana_.get());
        std::vector<std::string> lineas;
        for (int i = 0; i < 150; ++i) lineas.push_back("Sesion " + std::to_string(i + 1));
        lineas.push_back("");
        ventana.Anadir(lineas);
        GuionModal guion;
        guion.Esperar("FormQuitadas", [](QWidget* w) { Pulsar(w, "BImprimir"); });
        Configurar(guion, false);
        guion.Empezar();
        const std::size_t antes = vista_.vistas.size();
        ventana.exec();
        guion.Terminar();
        QVERIFY(guion.inesperadas.isEmpty());
        QCOMPARE(vista_.vistas.size(), antes + 1);
        const auto& v = vista_.ultima();
        QCOMPARE(v.titulo, QStringLiteral("Lista de sesiones quitadas"));
        GuardarCaptura(QPixmap::fromImage(v.primera), "sesiones_quitadas");
        QVERIFY(v.hoja.columnas == 2);
        std::vector<const ElementoColocado*> todas;
        for (const PaginaColocada& p : v.paginas)
            for (const ElementoColocado* e : Elementos(p, false)) todas.push_back(e);
        QCOMPARE(todas.size(), std::size_t{100});
        QCOMPARE(todas[0]->texto, QStringLiteral("1 - Sesion 1"));
        QCOMPARE(todas[99]->texto, QStringLiteral("100 - Sesion 100"));
        const auto segunda = std::find_if(todas.begin(), todas.end(), [](auto* e) { return e->caja.left() > 38 + 300; });
        QVERIFY(segunda != todas.end());
        QCOMPARE((*segunda)->caja.left(), 38 + 359 + 5);
        QVERIFY((*segunda)->caja.right() < 38 + 718);
    }

    // The logo of the program folder at the header's top left corner,
    // stretched into its box: the JPEG file before the bitmap; none
    // without either file.
    void logo() {
        PestanaDatos(TMarcoDatos::TabNomAsg);
        const QString jpg = QString::fromStdString(EnCarpetaPrograma("logozp.jpg"));
        const QString bmp = QString::fromStdString(EnCarpetaPrograma("logozp.bmp"));
        QImage rojo(30, 20, QImage::Format_RGB32), azul(40, 40, QImage::Format_RGB32);
        rojo.fill(Qt::red);
        azul.fill(Qt::blue);
        QVERIFY(rojo.save(jpg, "JPG") && azul.save(bmp, "BMP"));
        auto imagenes = [this] {
            GuionModal guion;
            Configurar(guion, true);
            std::vector<const ElementoColocado*> r;
            if (Imprimir(guion) != 1) return r;
            for (const ElementoColocado& e : vista_.ultima().paginas[0])
                if (e.tipo == TipoElemento::Imagen) r.push_back(&e);
            return r;
        };
        auto conJpg = imagenes();
        QCOMPARE(conJpg.size(), std::size_t{1});
        QCOMPARE(conJpg[0]->imagen.size(), QSize(30, 20));
        QCOMPARE(conJpg[0]->caja, QRect(38, 38, 65, 71));
        QFile::remove(jpg);
        auto conBmp = imagenes();
        QCOMPARE(conBmp.size(), std::size_t{1});
        QCOMPARE(conBmp[0]->imagen.pixelColor(5, 5), QColor(Qt::blue));
        QFile::remove(bmp);
        QVERIFY(imagenes().empty());
    }

    // The real preview opens on the list; its photograph shows a page.
    void vistaPrevia() {
        PestanaDatos(TMarcoDatos::TabAsig);
        vista_.abrir = true;
        GuionModal guion;
        Configurar(guion, true, false, true);
        QPixmap foto;
        guion.Esperar("VistaPrevia", [&](QWidget* w) {
            QTest::qWait(200);
            foto = w->grab();
            QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        });
        QCOMPARE(Imprimir(guion), std::size_t{1});
        QVERIFY(guion.inesperadas.isEmpty());
        QVERIFY(!foto.isNull());
        GuardarCaptura(foto, "lista_asignaturas");
        QVERIFY(foto.width() > 300);
    }

    // The cross table keeps its headings and cells whole however long the
    // abbreviations typed: a teacher's and a group's of ten characters are
    // printed whole, and every column title and text of the lines fits its
    // box.
    void cuadroSinTextosCortados() {
        M().usarPrGrAs = 1;
        Datos().VerPestana(TMarcoDatos::TabPGA, true);
        Mecanografo teclas(Datos());
        PestanaDatos(TMarcoDatos::TabProfes);
        teclas.Caja(TipoRecurso::Prof, "ABREV", QStringLiteral("PROFESORA1"));
        PestanaDatos(TMarcoDatos::TabGrupos);
        teclas.Caja(TipoRecurso::Grup, "ABREV", QStringLiteral("1BACH-CCSS"));
        PestanaDatos(TMarcoDatos::TabPGA);
        GuionModal guion;
        Configurar(guion, true);
        QCOMPARE(Imprimir(guion), std::size_t{1});
        QStringList textos;
        for (const PaginaColocada& p : vista_.ultima().paginas) {
            std::vector<const ElementoColocado*> elementos = Elementos(p, false);
            for (const ElementoColocado* e : Elementos(p, true))
                if (e->caja.top() >= 38 + 60) elementos.push_back(e);
            for (const ElementoColocado* e : elementos) {
                QVERIFY2(MedirTexto(e->fuente, e->texto).width() <= e->caja.width(), qPrintable(e->texto));
                textos << e->texto;
            }
        }
        GuardarCaptura(QPixmap::fromImage(vista_.ultima().primera), "cuadro_abreviaturas_largas");
        QVERIFY(textos.contains(QStringLiteral("PROFESORA1")));
        QVERIFY(textos.contains(QStringLiteral("1BACH-CCSS")));
    }
};

QTEST_MAIN(PruebaListas)
#include "prueba_listas.moc"
