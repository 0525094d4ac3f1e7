// The session information panel beside a teacher's week of a generated
// school, driven by clicks on the timetable and on the panel's buttons:
// the session page and the unplaced list follow the clicked cell, the grid
// of the line is painted and chosen from, a session is found by its names,
// a block is split and joined again, free texts are written, copied and
// removed, the panel is translated, and both pages are saved as
// screenshots.
#include <QtTest>

#include <fstream>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>

#include "app/carpeta_programa.h"
#include "editing/almacen/catalogo_textos.h"
#include "app/modulo.h"
#include "app/rotulos.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/form_color.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "editing/edicion_manual.h"
#include "editing/ficha_sesion.h"
#include "editing/info_sesion.h"
#include "model/traduccion.h"
#include "platform/db/base_datos.h"
#include "platform/db/sqlite.h"
#include "platform/db/tabla.h"
#include "model/anillos.h"
#include "platform/ui/texto_qt.h"
#include "solution/editar_sesion_ventana.h"
#include "solution/marco_soluc.h"
#include "platform/grid/lista_busqueda.h"
#include "solution/panel_sesion.h"
#include "solution/rejilla_conex_panel.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

class PruebaPanelSesion : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    RejillaSoluc* rejilla() const { return marco()->rejilla(VistaProfe); }
    TFormInfoSesion* panel() const { return FormInfoSesion(); }
    QPoint Punto(int dia, int periodo) const {
        return {rejilla()->columnViewportPosition(dia) + 40, rejilla()->rowViewportPosition(periodo) + 6};
    }
    void Clic(int dia, int periodo) {
        QTest::mousePress(rejilla()->viewport(), Qt::LeftButton, {}, Punto(dia, periodo));
        QTest::mouseRelease(rejilla()->viewport(), Qt::LeftButton, {}, Punto(dia, periodo));
    }
    static int SesionEn(int dia, int periodo) {
        const int s = M().Profes[0].rejilla.celda(0, dia * 2 * M().nHoras + 2 * periodo);
        return SesionValida(s) ? s : -1;
    }
    // The cell of teacher 0 holding the first part of a block of `partes`
    // parts or more (1: any single session); false when none.
    static bool Buscar(int minimo, int& dia, int& periodo) {
        for (dia = 0; dia < M().nDias; ++dia)
            for (periodo = 0; periodo < M().nHoras; ++periodo)
                if (const int s = SesionEn(dia, periodo);
                    s >= 0 && M().Sesiones[s].parte == 0 && M().Sesiones[s].numPartes >= minimo &&
                    M().Sesiones[s].ncon == IdVacio && M().Sesiones[s].nconflex == IdVacio)
                    return true;
        return false;
    }
    // Replaces a line's text by typing, a key event per character (also for
    // those no keyboard map knows).
    static void Escribir(QComboBox* caja, const QString& texto) {
        caja->lineEdit()->selectAll();
        QTest::keyClick(caja->lineEdit(), Qt::Key_Delete);
        for (const QChar c : texto) {
            QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja->lineEdit(), &pulsar);
        }
    }
    void Foto(const QString& nombre) { Capturar(ventana_.get(), nombre); }
    void Pagina(int p) { ElegirPestana(panel()->paginas(), p); }
    // The free periods of teacher 0 in the week, as (day, period).
    static std::vector<std::pair<int, int>> Libres() {
        std::vector<std::pair<int, int>> libres;
        for (int d = 0; d < M().nDias; ++d)
            for (int p = 0; p < M().nHoras; ++p)
                if (SesionEn(d, p) < 0) libres.emplace_back(d, p);
        return libres;
    }
    static int TextoEn(int dia, int periodo) {
        return TextoLibreEnCelda(dia, 2 * periodo, TipoRecurso::Prof, 0);
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        ReorganizacionAutomatica = 0;
        modulo_ = std::make_unique<ModuloConPuertos>();
        ventana_ = std::make_unique<TMainForm>();
        ventana_->resize(1300, 850);
        ventana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/escuela.dat")).toStdString();
        QVERIFY(GenerarYSalvar(modulo_->dm, CentroEscolar(), ruta) && ventana_->AbrirArchivo(ruta));
        ventana_->Layout(3);
        QTest::mouseClick(marco()->paginas()->tabBar(), Qt::LeftButton, {}, marco()->paginas()->tabBar()->tabRect(0).center());
        QCOMPARE(marco()->recursoActual(), 0);
    }

    // An hour's insertion asks for the panel before anything showed it: it
    // is made with the main window as owner and stays hidden.
    void creadoSinMostrar() {
        QVERIFY(!FormInfoSesion());
        TFormInfoSesion& creado = CrearFormInfoSesion();
        QCOMPARE(FormInfoSesion(), &creado);
        QCOMPARE(creado.parentWidget(), static_cast<QWidget*>(ventana_.get()));
        QVERIFY(!creado.isVisible());
        QCOMPARE(&CrearFormInfoSesion(), &creado);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // A click on a session shows it: names, place, duration, its line's
    // grid, and the teacher's unplaced sessions in the list.
    void paginaSesionSigueLaCelda() {
        int dia = 0, periodo = 0;
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        const int s = M().Edicion.SesionMostrada;  // the frame's pick among the cell's sessions
        QVERIFY(SesionValida(s) && M().Sesiones[s].prof == 0);
        QVERIFY(panel() && panel()->isVisible());
        QCOMPARE(panel()->SesionPanel(), s);
        QCOMPARE(panel()->paginas()->currentIndex(), 0);
        QCOMPARE(panel()->etiqueta("labNomAsg")->text(),
                 QDesdeAnsi(M().NomAsigs[M().Sesiones[s].nomAsig].ABREV.str()));
        QCOMPARE(panel()->etiqueta("labdh")->text(), QDesdeAnsi(TextoDiaHoraPanel(s)));
        QCOMPARE(panel()->etiqueta("labses")->text(), QDesdeAnsi(TextoDuracionPanel(s)));
        QVERIFY(panel()->rejillaConex()->isVisible());
        QCOMPARE(panel()->sinColocar()->rowCount(), int(SesionesSinColocar(TipoRecurso::Prof, 0).size()));
        QVERIFY(panel()->boton("BEditar")->isVisible());

        // The counts of the teacher stand whole above the pages.
        QLabel* horas = panel()->etiqueta("labHoras");
        QVERIFY(horas->text().contains(QStringLiteral("Puestas")));
        QVERIFY(horas->height() >= horas->sizeHint().height());
        QVERIFY(horas->mapTo(panel(), QPoint(0, 0)).y() >= 0);
        QVERIFY(horas->geometry().bottom() < panel()->paginas()->geometry().top());
        Foto(QStringLiteral("panel_sesion"));

        // A click on an empty cell: no session, the grid hidden.
        for (int p = 0; p < M().nHoras; ++p)
            if (SesionEn(4, p) < 0) {
                Clic(4, p);
                QVERIFY(!panel()->rejillaConex()->isVisible());
                break;
            }
    }

    // The grid of a block's line: the block's first part joined over the
    // grid line to the next, the placed parts carrying the red top line; a
    // press on a column shows and stores that session, a double click
    // copies it.
    void rejillaDeLaLinea() {
        int dia = 0, periodo = 0;
        if (!Buscar(2, dia, periodo)) QSKIP("no block of two periods in the generated week");
        const int s = SesionEn(dia, periodo);
        Clic(dia, periodo);
        RejillaConexPanel* rejilla = panel()->rejillaConex();
        QVERIFY(rejilla->isVisible());
        QCOMPARE(rejilla->filas(), 1);
        int col = -1;
        for (int c = 0; c < rejilla->columnas() && col < 0; ++c)
            if (rejilla->Celda(0, c)->sesion == s) col = c;
        QVERIFY(col >= 0 && rejilla->Celda(0, col)->unida);
        const QImage imagen = rejilla->grab().toImage();
        const QRect r = rejilla->RectCelda(0, col);
        const QColor fondo = QColorDeValor(M().NomAsigs[M().Sesiones[s].nomAsig].COLORFONDO);
        QCOMPARE(imagen.pixelColor(r.left() + 4, r.top() + 1), QColor(255, 0, 0));
        QCOMPARE(imagen.pixelColor(r.left() + 4, r.top()), QColor(Qt::white));
        QCOMPARE(imagen.pixelColor(r.right() + 1, r.bottom() - 1), fondo);  // joined over the line
        const QRect siguiente = rejilla->RectCelda(0, col + 1);
        QCOMPARE(imagen.pixelColor(siguiente.right() + 1, siguiente.bottom() - 1), QColor(192, 192, 192));

        const int otra = rejilla->Celda(0, col + 1)->sesion;
        QTest::mouseClick(rejilla, Qt::LeftButton, {}, siguiente.center());
        QCOMPARE(M().Edicion.SesionMostrada, otra);
        QCOMPARE(M().Edicion.SesionCopiada, otra);
        QCOMPARE(panel()->SesionPanel(), otra);
        M().Edicion.SesionCopiada = -1;
        QTest::mouseDClick(rejilla, Qt::LeftButton, {}, siguiente.center());
        QCOMPARE(M().Edicion.SesionCopiada, otra);
        QVERIFY(!panel()->etiqueta("LSesEditada")->text().isEmpty());
    }

    // "&Disgregar" splits a placed block where it lies; the button then
    // reads "Agregar" and joins it again.
    void disgregarYAgregar() {
        int dia = 0, periodo = 0;
        if (!Buscar(2, dia, periodo)) QSKIP("no block of two periods in the generated week");
        const int s = SesionEn(dia, periodo);
        const int partes = M().Sesiones[s].numPartes;
        std::vector<TSesion> antes(M().Sesiones.begin() + s, M().Sesiones.begin() + s + partes);
        Clic(dia, periodo);
        QCOMPARE(M().Edicion.SesionMostrada, s);
        QPushButton* b = panel()->boton("BDisgregar");
        QVERIFY(b->isVisible() && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        for (int k = 0; k < partes; ++k) {
            QCOMPARE(M().Sesiones[s + k].siguiente, s + k);
            QCOMPARE(M().Sesiones[s + k].hora, antes[static_cast<std::size_t>(k)].hora);
        }
        QVERIFY(panel()->etiqueta("labses")->text().contains(QStringLiteral("disgregada")));
        QCOMPARE(b->text(), QStringLiteral("Agregar"));
        QTest::mouseClick(b, Qt::LeftButton);
        for (int k = 0; k < partes; ++k) QVERIFY(M().Sesiones[s + k] == antes[static_cast<std::size_t>(k)]);
    }

    // "&Quitar" takes the shown session's ring out; "&Poner" on a free cell
    // puts the stored session there; the undo button takes it back.
    void quitarYPoner() {
        int dia = 0, periodo = 0;
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        const int s = M().Edicion.SesionMostrada;
        QVERIFY(s >= 0);
        QTest::mouseClick(panel()->boton("BQuitar"), Qt::LeftButton);
        QVERIFY(!M().Sesiones[s].colocada());
        QCOMPARE(M().Edicion.SesionCopiada, s);
        QCOMPARE(panel()->etiqueta("labdh")->text(), QStringLiteral("Sin colocar"));
        QVERIFY(panel()->sinColocar()->findItems(QString::number(1), Qt::MatchExactly).size() >= 1);

        int libre = -1;
        for (int p = 0; p < M().nHoras && libre < 0; ++p)
            if (SesionEn(4, p) < 0 && (p + M().Sesiones[s].numPartes) <= M().nHoras) libre = p;
        QVERIFY(libre >= 0);
        Clic(4, libre);
        QVERIFY(panel()->boton("BPoner")->isEnabled());
        GuionModal guion;  // the changes dialog, when the move displaces others
        guion.Esperar("FormVerCambios", [](QWidget* w) { Pulsar(w, "BPoner"); });
        guion.Empezar();
        QTest::mouseClick(panel()->boton("BPoner"), Qt::LeftButton);
        guion.Terminar();
        QVERIFY(M().Sesiones[s].colocada());
        QCOMPARE(SesionEn(4, libre) >= 0, true);
    }

    // The teacher's tab shown again after another one keeps the clicked
    // session in the panel, as the grid keeps it framed: "&Quitar" then
    // takes out that session, not the teacher's last one.
    void quitarTrasVolverALaPestana() {
        int ultima = -1;
        for (int i = M().UltimaSesion; i >= 0 && ultima < 0; --i)
            if (M().Sesiones[i].prof == 0 && M().Sesiones[i].asignatura != IdVacio) ultima = i;
        int dia = 0, periodo = 0, s = -1;
        for (dia = 0; dia < M().nDias && s < 0; ++dia)
            for (periodo = 0; periodo < M().nHoras && s < 0; ++periodo)
                if (const int x = SesionEn(dia, periodo); x >= 0 && BuscarCabezaDeAnillo(x) != BuscarCabezaDeAnillo(ultima)) {
                    Clic(dia, periodo);
                    s = M().Edicion.SesionMostrada;
                }
        QVERIFY(s >= 0 && M().Sesiones[ultima].colocada());
        const int hora = M().Sesiones[s].hora;
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabSinColocar);
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfe);
        QCOMPARE(M().Edicion.SesionMostrada, s);
        QCOMPARE(panel()->SesionPanel(), s);
        QTest::mouseClick(panel()->boton("BQuitar"), Qt::LeftButton);
        QVERIFY(!M().Sesiones[s].colocada());
        QVERIFY(M().Sesiones[ultima].colocada());
        PonerAnilloContando(s, hora);
        marco()->RefrescaSoluc();
    }

    // A row of the unplaced list shows its session and the list keeps its
    // rows; the keys move to the next row the same way. Entering the teacher
    // reassignment box stores the shown session.
    void listaYEntradaEnReasignacion() {
        int dia = 0, periodo = 0;
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        const int quitada = M().Edicion.SesionMostrada;
        const int hora = M().Sesiones[quitada].hora;
        QTest::mouseClick(panel()->boton("BQuitar"), Qt::LeftButton);
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        const int colocada = M().Edicion.SesionMostrada;
        QTableWidget* lista = panel()->sinColocar();
        const std::vector<int32_t> sin = SesionesSinColocar(TipoRecurso::Prof, 0);
        QCOMPARE(lista->rowCount(), int(sin.size()));
        const int fila = int(std::find(sin.begin(), sin.end(), quitada) - sin.begin());
        QVERIFY(fila < lista->rowCount());
        const QRect celda = lista->visualRect(lista->model()->index(fila, 1));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(M().Edicion.SesionMostrada, quitada);
        QCOMPARE(panel()->etiqueta("labdh")->text(), QStringLiteral("Sin colocar"));
        QCOMPARE(lista->rowCount(), int(sin.size()));
        QCOMPARE(lista->currentRow(), fila);

        ventana_->activateWindow();  // focus moves only in the active window
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        Clic(dia, periodo);
        QCOMPARE(M().Edicion.SesionMostrada, colocada);
        M().Edicion.SesionCopiada = -1;
        QTest::mouseClick(panel()->reasignacion(TipoRecurso::Prof)->lineEdit(), Qt::LeftButton);
        QCOMPARE(M().Edicion.SesionCopiada, colocada);
        PonerAnilloContando(quitada, hora);
        marco()->RefrescaSoluc();
    }

    // A free text typed on the second page goes to the current cell of the
    // teacher; "&Poner" again on the same cell overwrites that entry.
    void textoLibreEnLaCeldaActual() {
        int libre = -1;
        for (int p = 0; p < M().nHoras && libre < 0; ++p)
            if (SesionEn(4, p) < 0) libre = p;
        QVERIFY(libre >= 0);
        Clic(4, libre);
        QTest::mouseClick(panel()->paginas()->tabBar(), Qt::LeftButton, {},
                          panel()->paginas()->tabBar()->tabRect(1).center());
        QComboBox* linea = panel()->lineaTexto(0);
        Escribir(linea, QStringLiteral("Reuni\u00F3n de departamento muy larga"));
        QCOMPARE(linea->currentText(), QStringLiteral("Reuni\u00F3n de departamento m"));  // no more than is kept
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        const int hora = 4 * 2 * M().nHoras + 2 * libre;
        int entrada = -1;
        for (int t = 0; t < MaxTextosCelda; ++t)
            if (M().TextosCelda[t].hora == hora && M().TextosCelda[t].prof == 0) entrada = t;
        QVERIFY(entrada >= 0);
        QCOMPARE(QByteArray(M().TextosCelda[entrada].textos[0].str()), QByteArray("Reuni\xF3n de departamento m"));
        Foto(QStringLiteral("panel_texto"));

        Escribir(linea, QStringLiteral("Guardia"));
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        QCOMPARE(QByteArray(M().TextosCelda[entrada].textos[0].str()), QByteArray("Guardia"));
        int iguales = 0;
        for (int t = 0; t < MaxTextosCelda; ++t) iguales += M().TextosCelda[t].hora == hora;
        QCOMPARE(iguales, 1);
    }

    // Each line shows what its free text keeps: 25 characters (the fifth
    // 24) and none that 8-bit text cannot hold, which typing refuses.
    void lineasMuestranLoQueSeGuarda() {
        const auto [dia, periodo] = Libres().back();
        Clic(dia, periodo);
        Pagina(1);
        const struct Caso {
            int linea;
            QString tecleado, queda;
        } casos[] = {
            {1, QStringLiteral("Aula de inform\u00E1tica del segundo piso"), QStringLiteral("Aula de inform\u00E1tica del s")},
            {4, QString(30, QLatin1Char('x')), QString(24, QLatin1Char('x'))},
            {2, QStringLiteral("F\u0151 utca \u20AC \U0001F600 \u0171"), QStringLiteral("F utca \u20AC  ")},
        };
        for (const Caso& c : casos) {
            Escribir(panel()->lineaTexto(c.linea), c.tecleado);
            QCOMPARE(panel()->lineaTexto(c.linea)->currentText(), c.queda);
        }
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        const int texto = TextoEn(dia, periodo);
        QVERIFY(texto >= 0);
        for (const Caso& c : casos)
            QCOMPARE(QDesdeAnsi(M().TextosCelda[texto].textos[static_cast<std::size_t>(c.linea)].str()), c.queda);
        QTest::mouseClick(panel()->boton("BQuitarTexto"), Qt::LeftButton);
        for (const Caso& c : casos) Escribir(panel()->lineaTexto(c.linea), QString());
    }

    // With every entry in use, "&Poner" on another cell says so.
    void limiteDeTextosLibres() {
        std::vector<int> llenadas;
        for (int t = 0; t < MaxTextosCelda; ++t)
            if (M().TextosCelda[t].hora < 0) {
                llenadas.push_back(t);
                M().TextosCelda[t].hora = 0;
                M().TextosCelda[t].textos[0].asignar("x");
                M().TextosCelda[t].aula = 999;
            }
        int dia = 0, periodo = 0;
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        QTest::mouseClick(panel()->paginas()->tabBar(), Qt::LeftButton, {},
                          panel()->paginas()->tabBar()->tabRect(1).center());
        modulo_->mensajes.mostrados.clear();
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        QVERIFY(!modulo_->mensajes.mostrados.empty());
        QCOMPARE(QByteArray(modulo_->mensajes.mostrados.back().texto.c_str()),
                 QByteArray("Se ha alcanzado el l\xEDmite de textos libres disponible (3000)"));
        for (int t : llenadas) M().TextosCelda[t] = TTextoCelda{};
    }

    // A stored text goes to another cell as a copy; "&Quitar" frees the
    // text of the current cell only. Typed lines join the catalogue that
    // every line's list offers.
    void textoCopiarYQuitar() {
        const std::vector<std::pair<int, int>> libres = Libres();
        QVERIFY(libres.size() >= 2);
        const auto [d1, primera] = libres[0];
        const auto [d2, segunda] = libres[1];
        Clic(d1, primera);
        Pagina(1);
        Escribir(panel()->lineaTexto(0), QStringLiteral("Tutor\u00EDa"));
        Escribir(panel()->lineaTexto(1), QStringLiteral("Patio"));
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        const int original = TextoEn(d1, primera);
        QVERIFY(original >= 0);
        QTest::mouseClick(panel()->boton("BCopiarTexto"), Qt::LeftButton);
        QCOMPARE(M().Edicion.TextoCopiado, original);
        const std::vector<std::string> catalogo = LineasDelCatalogo(DataMod->TablaTextoCelda);
        QVERIFY(std::count(catalogo.begin(), catalogo.end(), std::string("Tutor\xED" "a")) == 1);
        QVERIFY(std::count(catalogo.begin(), catalogo.end(), std::string("Patio")) == 1);
        QVERIFY(panel()->lineaTexto(3)->findText(QStringLiteral("Tutor\u00EDa")) >= 0);

        // Leaving a line writes it into the shown text and the catalogue.
        Escribir(panel()->lineaTexto(2), QStringLiteral("Recreo"));
        QTest::keyClick(panel()->lineaTexto(2)->lineEdit(), Qt::Key_Return);
        QCOMPARE(QByteArray(M().TextosCelda[original].textos[2].str()), QByteArray("Recreo"));
        const std::vector<std::string> conRecreo = LineasDelCatalogo(DataMod->TablaTextoCelda);
        QVERIFY(std::count(conRecreo.begin(), conRecreo.end(), std::string("Recreo")) == 1);

        Clic(d2, segunda);
        Pagina(1);
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        const int copia = TextoEn(d2, segunda);
        QVERIFY(copia >= 0 && copia != original);
        QCOMPARE(QByteArray(M().TextosCelda[copia].textos[1].str()), QByteArray("Patio"));
        QCOMPARE(TextoEn(d1, primera), original);

        Clic(d1, primera);
        Pagina(1);
        QVERIFY(panel()->boton("BQuitarTexto")->isEnabled());
        QTest::mouseClick(panel()->boton("BQuitarTexto"), Qt::LeftButton);
        QCOMPARE(TextoEn(d1, primera), -1);
        QCOMPARE(M().TextosCelda[original].hora, int16_t(-1));
        QCOMPARE(TextoEn(d2, segunda), copia);
        QCOMPARE(M().SolucionModificada, uint8_t(1));
    }

    // A line of a placed text edited in the panel reaches the file by
    // "Salvar horario" from the menu while the line still holds the focus
    // (a menu takes none), and, once left, makes a command that replaces
    // the timetable ask to save it.
    void unaLineaEditadaSeSalva() {
        const auto [dia, periodo] = Libres().front();
        Clic(dia, periodo);
        Pagina(1);
        Escribir(panel()->lineaTexto(0), QStringLiteral("Reunion"));
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        const int texto = TextoEn(dia, periodo);
        QVERIFY(texto >= 0);
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        QCOMPARE(M().SolucionModificada, uint8_t(0));
        const auto primeraLinea = [dh = M().TextosCelda[texto].hora] {
            BaseDatos bd(Horario().ArchivoActual);
            bd.Conectar();
            Sentencia s(bd.conexion().db(), ("SELECT texto FROM Textocel WHERE dh = " + std::to_string(dh)).c_str());
            return s.Paso() ? std::string(s.Columna(0).ComoTextoUtf8().c_str()) : std::string();
        };

        Clic(dia, periodo);
        Pagina(1);
        QTest::mouseClick(panel()->lineaTexto(0)->lineEdit(), Qt::LeftButton);
        Escribir(panel()->lineaTexto(0), QStringLiteral("Reunion dpto"));
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        QCOMPARE(primeraLinea(), std::string("Reunion dpto"));

        Escribir(panel()->lineaTexto(0), QStringLiteral("Claustro"));
        QTest::keyClick(panel()->lineaTexto(0)->lineEdit(), Qt::Key_Return);
        QCOMPARE(M().SolucionModificada, uint8_t(1));
        modulo_->mensajes.mostrados.clear();
        modulo_->mensajes.respuestas = {IdCancelar};
        ventana_->accion(QStringLiteral("MNuevosDatos"))->trigger();
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QCOMPARE(modulo_->mensajes.mostrados[0].texto, PreguntaArchivoModificado());
        QCOMPARE(QByteArray(M().TextosCelda[texto].textos[0].str()), QByteArray("Claustro"));
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
    }

    // "&Buscar" finds the first session of the typed subject and teacher and
    // opens that teacher's week; unknown names say so.
    void buscarSesion() {
        int objetivo = -1;
        for (int s = 0; s <= M().UltimaSesion && objetivo < 0; ++s)
            if (EsSesionReal(M().Sesiones[s]) && M().Sesiones[s].prof > 0 && M().Sesiones[s].prof < IdIndeterminado)
                objetivo = s;
        QVERIFY(objetivo >= 0);
        const TAsignatura& a = M().Asignaturas[M().Sesiones[objetivo].asignatura];
        const NombresBusqueda nombres{a.ASIG.str(), a.PROF.str(), "", "", ""};
        const int esperada = BuscarSesionPanel(nombres);
        Pagina(0);
        auto rellenar = [](const QString& asig, const QString& prof) {
            return [asig, prof](QWidget* w) {
                QTest::keyClicks(w->findChild<ComboBusqueda*>(QStringLiteral("wwDBLookupComboDlgNomAsg"))->editor(), asig);
                QTest::keyClicks(w->findChild<ComboBusqueda*>(QStringLiteral("wwDBLookupComboDlgProfes"))->editor(), prof);
                Pulsar(w, "BOK");
            };
        };
        GuionModal guion;
        guion.Esperar("FormBuscarSesion", rellenar(QDesdeAnsi(a.ASIG.str()), QDesdeAnsi(a.PROF.str())));
        guion.Esperar("FormBuscarSesion", rellenar(QStringLiteral("ZZZ"), QString()));
        guion.Empezar();
        QTest::mouseClick(panel()->boton("BBuscaSesion"), Qt::LeftButton);
        QCOMPARE(M().Edicion.SesionMostrada, esperada);
        QCOMPARE(M().Edicion.SesionCopiada, esperada);
        QCOMPARE(QByteArray(M().Profes[marco()->recursoActual()].ABREV.str()), QByteArray(a.PROF.str()));
        QCOMPARE(panel()->etiqueta("labNomAsg")->text(), QDesdeAnsi(M().NomAsigs[M().Sesiones[esperada].nomAsig].ABREV.str()));

        modulo_->mensajes.mostrados.clear();
        QTest::mouseClick(panel()->boton("BBuscaSesion"), Qt::LeftButton);
        guion.Terminar();
        QVERIFY(guion.inesperadas.isEmpty());
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QCOMPARE(QByteArray(modulo_->mensajes.mostrados[0].texto.c_str()), QByteArray("Sesi\xF3n desconocida"));
        QCOMPARE(M().Edicion.SesionMostrada, esperada);
        marco()->tablaNavegacion(TipoRecurso::Prof)->Localizar({"ABREV"}, {TextoAnsi(M().Profes[0].ABREV.str())});
        QCOMPARE(marco()->recursoActual(), 0);
    }

    // "&Editar" shows the stored session and opens the session editor on
    // it, also after another cell was clicked. The subject of its line is
    // painted in the subject's colours, and read in the grid's when those
    // are alike (black on black hid it).
    void editarEntregaLaSesion() {
        int dia = 0, periodo = 0;
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        const int s = M().Edicion.SesionMostrada;
        TNomAsig& nombre = M().NomAsigs[static_cast<std::size_t>(M().Sesiones[s].nomAsig)];
        const auto colores = std::pair(nombre.COLORFONDO, nombre.COLORFUENT);
        const auto restaurar = qScopeGuard([&] { std::tie(nombre.COLORFONDO, nombre.COLORFUENT) = colores; });
        nombre.COLORFONDO = nombre.COLORFUENT = 0;
        QTest::mouseClick(panel()->boton("BCopiar"), Qt::LeftButton);
        QCOMPARE(M().Edicion.SesionCopiada, s);
        Clic(dia, (periodo + 1) % M().nHoras);
        QPushButton* editar = panel()->boton("BEditar");
        QVERIFY(editar->isVisible() && editar->isEnabled());
        GuionModal guion;
        int abierta = -2;
        QTableWidgetItem asignatura(QString{});
        QString textoLibre;
        guion.Esperar("FormEditarSesion1", [&abierta, &asignatura, &textoLibre](QWidget* w) {
            auto* editor = static_cast<TFormEditarSesion1*>(w);
            abierta = editor->Sesion();
            asignatura = *editor->lineas()->item(editor->lineas()->currentRow(), 0);
            // A character that 8-bit text cannot hold is refused as it is typed.
            Escribir(editor->lineaTexto(0), QStringLiteral("F\u0151 \U0001F600 \u20AC"));
            textoLibre = editor->lineaTexto(0)->currentText();
            Escribir(editor->lineaTexto(0), QString());
            Pulsar(w, "BCerrar");
        });
        guion.Empezar();
        QTest::mouseClick(editar, Qt::LeftButton);
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QCOMPARE(abierta, s);
        QCOMPARE(textoLibre, QStringLiteral("F  \u20AC"));
        QCOMPARE(M().Edicion.SesionMostrada, s);
        QCOMPARE(panel()->SesionPanel(), s);
        QCOMPARE(asignatura.text(), QDesdeAnsi(nombre.ABREV.str()));
        const QBrush fondo = asignatura.background();  // none: the grid's white
        QVERIFY(fondo.style() == Qt::NoBrush || fondo.color() != asignatura.foreground().color());
    }

    // Shown again after being hidden, the panel takes its captions from the
    // language file: labels and pages by name, list titles and lookup
    // captions by key. Closing the windows only hides it.
    void traducido() {
        const std::string ruta = RutaArchivoIdioma();
        {
            std::ofstream f(ruta, std::ios::binary);
            f << "[InfoSesion]\r\nLAsig=Subject:\r\nTabTextoLibre=Free text\r\nBBuscaSesion=&Find\r\n"
                 "[Otros]\r\nSNum=No.\r\nSListaProf=Teachers\r\nSConex=Link\r\nSFlexible=flexible\r\n";
        }
        ArchivoIdioma = std::make_unique<ArchivoIni>(ruta);
        panel()->hide();
        int dia = 0, periodo = 0;
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        QVERIFY(panel()->isVisible());
        QCOMPARE(panel()->etiqueta("LAsig")->text(), QStringLiteral("Subject:"));
        QCOMPARE(panel()->paginas()->tabText(1), QStringLiteral("Free text"));
        QCOMPARE(panel()->boton("BBuscaSesion")->text(), QStringLiteral("&Find"));
        QCOMPARE(panel()->sinColocar()->horizontalHeaderItem(0)->text(), QStringLiteral("No."));
        QCOMPARE(panel()->sinColocar()->horizontalHeaderItem(8)->text(), QStringLiteral("Link\nflexible"));
        QCOMPARE(panel()->reasignacion(TipoRecurso::Prof)->toolTip(), QStringLiteral("Teachers"));
        ArchivoIdioma.reset();
        std::remove(ruta.c_str());

        TFormInfoSesion* antes = panel();
        ventana_->CerrarVentanas();
        QCOMPARE(FormInfoSesion(), antes);
        QVERIFY(!antes->isVisible());
    }
};

QTEST_MAIN(PruebaPanelSesion)
#include "prueba_panel_sesion.moc"
