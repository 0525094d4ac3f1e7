// The teacher/group/subject cross table, driven through real clicks and
// keys: the kinds of rows and columns, the current cell's colours and
// "&Otra Asig.", the panel creating a line on an empty cell, connection
// colours, dragging a line to another cell, the edit commands on a cell,
// the preference panel fed from the current cell, and a picture of a
// school of 30 teachers and 12 groups.
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <functional>

#include "app/ventanas/form_color.h"
#include "comun/centro_marco_prueba.h"
#include "comun/guion_modal.h"
#include "comun/teclado_marco.h"
#include "dataentry/pagina_pga.h"
#include "editors/prefer.h"
#include "model/asignaclav.h"
#include "platform/grid/lista_busqueda.h"

using namespace medranto;

class PruebaCuadroPGA : public QObject, BancoCentro {
    Q_OBJECT

    // The small school (rows ANA, LUIS; columns 1A, 1B), changed by
    // `cambiar`, with the frame shown on the cross table.
    bool Abrir(const std::function<void()>& cambiar = {}) {
        if (!Preparar()) return false;
        M().usarPrGrAs = 1;
        if (cambiar) cambiar();
        ClavesPendientes = 1;
        AsignaClav();
        marco_ = MarcoMostrado();
        if (!marco_) return false;
        comandos_.clear();
        marco_->EstadoComandos = [this](const char* c, bool activo) { comandos_[c] = activo; };
        Pestana(TMarcoDatos::TabPGA);
        return marco_->PaginaActiva() == TMarcoDatos::TabPGA;
    }
    PaginaPGA& Pga() { return *marco_->paginaPGA(); }
    QTableView& Tabla() { return *Pga().tabla(); }
    QPoint EnCelda(int r, int c) { return Tabla().visualRect(Tabla().model()->index(r - 1, c - 1)).center(); }
    void Clic(int r, int c) {
        QTest::mouseClick(Tabla().viewport(), Qt::LeftButton, {}, EnCelda(r, c));
        QApplication::processEvents();
    }
    void Arrastrar(int r0, int c0, QPoint destino) {
        QTest::mousePress(Tabla().viewport(), Qt::LeftButton, {}, EnCelda(r0, c0));
        QTest::mouseMove(Tabla().viewport(), destino);
        QTest::mouseRelease(Tabla().viewport(), Qt::LeftButton, {}, destino);
        QApplication::processEvents();
    }
    QVariant Dato(int r, int c, int rol) { return Tabla().model()->index(r - 1, c - 1).data(rol); }
    QString Texto(int r, int c) { return Dato(r, c, Qt::DisplayRole).toString(); }
    QColor Fondo(int r, int c) { return Dato(r, c, Qt::BackgroundRole).value<QColor>(); }
    QColor Letra(int r, int c) { return Dato(r, c, Qt::ForegroundRole).value<QColor>(); }
    template <typename W>
    W& Control(const char* nombre) {
        W* w = Pga().findChild<W*>(QString::fromLatin1(nombre));
        if (!w) qFatal("no control %s", nombre);
        return *w;
    }
    QLineEdit& Busqueda(const char* nombre) { return *Control<ComboBusqueda>(nombre).editor(); }
    // The text typed over the box's own, the focus left in it.
    void Teclear(QLineEdit& e, const char* texto) {
        e.setFocus();
        e.selectAll();
        QTest::keyClick(&e, Qt::Key_Backspace);
        QTest::keyClicks(&e, QString::fromLatin1(texto));
    }
    void Escribir(QLineEdit& e, const char* texto) {
        Teclear(e, texto);
        QTest::keyClick(&e, Qt::Key_Tab);
        QApplication::processEvents();
    }
    int64_t FilasAsig(const char* donde) {
        return modulo_->dm.FDConnection.Consultar(std::string("SELECT COUNT(*) FROM Asig WHERE ") + donde, {}).ComoEntero();
    }
    void PulsarBoton(const char* nombre) {
        QTest::mouseClick(&Control<QAbstractButton>(nombre), Qt::LeftButton);
        QApplication::processEvents();
    }
    QString Titulo(Qt::Orientation o, int i) { return Tabla().model()->headerData(i - 1, o).toString(); }

private slots:
    void initTestCase() { QVERIFY(Iniciar()); }
    void cleanup() { marco_.reset(); }
    void cleanupTestCase() { modulo_.reset(); }

    // Teachers in rows and groups in columns; asking for groups in rows
    // while they are the columns changes nothing; subjects in columns do.
    void abreConProfesoresEnFilasYGruposEnColumnas() {
        QVERIFY(Abrir());
        QCOMPARE(Tabla().model()->rowCount(), 2);
        QCOMPARE(Tabla().model()->columnCount(), 2);
        QCOMPARE(Titulo(Qt::Vertical, 1), QStringLiteral("ANA"));
        QCOMPARE(Titulo(Qt::Vertical, 2), QStringLiteral("LUIS"));
        QCOMPARE(Titulo(Qt::Horizontal, 1), QStringLiteral("1A"));
        QCOMPARE(Titulo(Qt::Horizontal, 2), QStringLiteral("1B"));
        QCOMPARE(Texto(1, 1), QStringLiteral("MAT"));
        QCOMPARE(Texto(2, 2), QStringLiteral("LEN"));
        QVERIFY(Control<QAbstractButton>("BProfFilas").isChecked());
        QVERIFY(Control<QAbstractButton>("BGrupColum").isChecked());
        QVERIFY(!Control<ComboBusqueda>("wwDBLookupComboDlgProf2").isEnabled());
        QVERIFY(Control<ComboBusqueda>("wwDBLookupComboDlgAsig2").isEnabled());
        PulsarBoton("BGrupFilas");
        QCOMPARE(Pga().cuadro().TipoFilas(), 'P');
        QVERIFY(Control<QAbstractButton>("BProfFilas").isChecked());
        QVERIFY(!Control<QAbstractButton>("BGrupFilas").isChecked());
        QCOMPARE(Titulo(Qt::Vertical, 1), QStringLiteral("ANA"));
        PulsarBoton("BAsigColum");
        QCOMPARE(Pga().cuadro().TipoColumnas(), 'A');
        QCOMPARE(Titulo(Qt::Horizontal, 1), QStringLiteral("LEN"));  // the subject names' order
        QCOMPARE(Titulo(Qt::Horizontal, 2), QStringLiteral("MAT"));
        QCOMPARE(Texto(1, 1), QString());
        QCOMPARE(Texto(1, 2), QStringLiteral("1B"));  // ANA's MAT lines: the higher index shows its group
        QVERIFY(Control<ComboBusqueda>("wwDBLookupComboDlgGrup2").isEnabled());
        QVERIFY(!Control<ComboBusqueda>("wwDBLookupComboDlgAsig2").isEnabled());
    }

    // Two lines of ANA in 1A: the cell shows the higher index, the current
    // cell on it is grey with yellow text, "&Otra Asig." shows the other
    // and then the first again.
    void otraAsigRecorreLasLineasDeLaCelda() {
        QVERIFY(Abrir([] {
            marco_prueba::Linea(4, "LEN", "1A", "ANA", "", "2", "11");
            M().NomAsigs[1].COLORFONDO = 0xC0C0C0;
        }));
        QCOMPARE(Texto(1, 1), QStringLiteral("LEN"));
        Clic(2, 2);
        QCOMPARE(Fondo(1, 1), QColorDeValor(0xC0C0C0));  // not current: the subject's colour
        Clic(1, 1);
        QCOMPARE(Fondo(1, 1), QColor(0x80, 0x80, 0x80));
        QCOMPARE(Letra(1, 1), QColor(Qt::yellow));
        QCOMPARE(Control<QLineEdit>("EdNHoras").text(), QStringLiteral("2"));
        for (const char* esperado : {"MAT", "LEN", "MAT"}) {
            PulsarBoton("BOtraAsig");
            QCOMPARE(Texto(1, 1), QString::fromLatin1(esperado));
        }
        QCOMPARE(Busqueda("wwDBLookupComboDlgAsig2").text(), QStringLiteral("MAT"));
        QCOMPARE(Pga().LeerCelda(1, 1), 0);
        QCOMPARE(Pga().LeerCelda(0, 1), IdVacio);
        QCOMPARE(Pga().LeerCelda(1, 0), IdVacio);
    }

    // An empty cell: hours typed first store nothing; choosing the third
    // entity creates the line at the lowest free index with the panel's
    // values, and leaving the tab writes it into table Asig.
    void elPanelCreaUnaLineaEnUnaCeldaVacia() {
        QVERIFY(Abrir([] { M().Asignaturas[2] = TAsignatura{}; }));  // index 2 free, ANA/1B empty
        QCOMPARE(Texto(1, 2), QString());
        Clic(1, 2);
        QCOMPARE(Busqueda("wwDBLookupComboDlgProf2").text(), QStringLiteral("ANA"));
        QCOMPARE(Busqueda("wwDBLookupComboDlgGrup2").text(), QStringLiteral("1B"));
        const int antes = M().NumAsig;
        Escribir(Control<QLineEdit>("EdNHoras"), "3");
        QCOMPARE(Pga().LeerCelda(1, 2), IdVacio);
        QVERIFY(M().Asignaturas[2].ASIG.vacio());
        Escribir(Busqueda("wwDBLookupComboDlgAsig2"), "LEN");
        QCOMPARE(Pga().LeerCelda(1, 2), 2);
        const TAsignatura& a = M().Asignaturas[2];
        QCOMPARE(QByteArray(a.ASIG.str()), QByteArray("LEN"));
        QCOMPARE(QByteArray(a.GRUP.str()), QByteArray("1B"));
        QCOMPARE(QByteArray(a.PROF.str()), QByteArray("ANA"));
        QCOMPARE(QByteArray(a.NHORAS.str()), QByteArray("3"));
        QCOMPARE(M().NumAsig, antes);
        QCOMPARE(Texto(1, 2), QStringLiteral("LEN"));
        Escribir(Control<QLineEdit>("EdNAlum"), "25");
        QCOMPARE(int(a.NALUM), 25);
        QVERIFY(Horario().DatosModificados);
        Pestana(TMarcoDatos::TabAsig);
        const int64_t filas = modulo_->dm.FDConnection
                                  .Consultar("SELECT COUNT(*) FROM Asig WHERE ID = 2 AND ASIG = 'LEN' AND GRUP = '1B' "
                                             "AND PROF = 'ANA' AND NALUM = '25'",
                                             {})
                                  .ComoEntero();
        QCOMPARE(filas, int64_t(1));
    }

    // A line whose subject is emptied in the panel stays the line of its
    // cell, with the rest of its data: a line created next in an empty cell
    // takes a free index, never that one.
    void unaLineaSinAsignaturaSigueEnSuCelda() {
        QVERIFY(Abrir([] { M().Asignaturas[2] = TAsignatura{}; }));  // index 2 free, ANA/1B empty
        Clic(1, 1);
        Escribir(Busqueda("wwDBLookupComboDlgAsig2"), "");
        QCOMPARE(Pga().LeerCelda(1, 1), 0);
        Clic(1, 2);
        Escribir(Busqueda("wwDBLookupComboDlgAsig2"), "LEN");
        QCOMPARE(Pga().LeerCelda(1, 2), 2);
        QCOMPARE(Pga().LeerCelda(1, 1), 0);
        QCOMPARE(Texto(1, 1), QString());
        const TAsignatura& vaciada = M().Asignaturas[0];
        QCOMPARE(QByteArray(vaciada.GRUP.str()), QByteArray("1A"));
        QCOMPARE(QByteArray(vaciada.AULA[0].str()), QByteArray("LAB"));
        Pestana(TMarcoDatos::TabAsig);
        QCOMPARE(FilasAsig("ASIG = '' AND GRUP = '1A' AND PROF = 'ANA' AND AULA0 = 'LAB'"), int64_t(1));
        QCOMPARE(FilasAsig("ASIG = 'LEN' AND GRUP = '1B' AND PROF = 'ANA'"), int64_t(1));
        QCOMPARE(FilasAsig("1"), int64_t(4));
    }

    // A line made where a line was deleted on the tab starts with a free
    // time map, as every new line does: it reached table Asig as zero bytes,
    // which the file kept as an empty text.
    void unaLineaNuevaTieneElMapaLibre() {
        QVERIFY(Abrir());
        Clic(1, 2);
        Pga().menu()->findChild<QAction*>(QStringLiteral("MBorrar0"))->trigger();
        QCOMPARE(Pga().LeerCelda(1, 2), IdVacio);
        Escribir(Busqueda("wwDBLookupComboDlgAsig2"), "LEN");
        QCOMPARE(Pga().LeerCelda(1, 2), 2);
        Pestana(TMarcoDatos::TabAsig);
        QCOMPARE(FilasAsig("ID = 2 AND ASIG = 'LEN' AND CUAD = (SELECT CUAD FROM Asig WHERE ID = 1)"), int64_t(1));
    }

    // An edit command from a tool button takes no focus: what a box of the
    // panel holds reaches the current line first, so that the copy carries
    // it and a paste over the cell does not wipe it.
    void loTecleadoLlegaAntesDeLasOrdenes() {
        for (auto orden : {&TMarcoDatos::Copiar, &TMarcoDatos::Cortar}) {
            QVERIFY(Abrir());
            Clic(2, 1);
            Teclear(Control<QLineEdit>("EdNHoras"), "6");
            (marco_.get()->*orden)();
            Clic(1, 2);
            marco_->Pegar();
            const int32_t pegada = Pga().LeerCelda(1, 2);
            QVERIFY(pegada != 2);
            QCOMPARE(QByteArray(M().Asignaturas[static_cast<std::size_t>(pegada)].NHORAS.str()), QByteArray("6"));
        }
        Clic(2, 2);
        Teclear(Control<QLineEdit>("EdNHoras"), "5");
        marco_->Pegar();
        QVERIFY(Pga().LeerCelda(2, 2) != 3);
        QCOMPARE(QByteArray(M().Asignaturas[3].NHORAS.str()), QByteArray("5"));
    }

    // A character the file's 8-bit text cannot hold is refused as it is
    // typed into a text box of the panel, as the grids refuse it: it was
    // stored as '?' with no word to the user ("LE?N" for a subject).
    void elPanelRechazaLoQueElArchivoNoGuarda() {
        QVERIFY(Abrir());
        Clic(2, 1);
        const QString o(QChar(0x0151));  // a Hungarian o with double acute
        const struct {
            QLineEdit* caja;
            QString teclas;
        } casos[] = {{&Busqueda("wwDBLookupComboDlgAsig2"), QStringLiteral("LE") + o + QStringLiteral("N")},
                     {&Control<QLineEdit>("EdSesion"), QStringLiteral("2") + o + QStringLiteral("2")},
                     {&Control<QLineEdit>("EdSesicon"), QStringLiteral("2") + o},
                     {&Control<QLineEdit>("EdEdificio"), o + QStringLiteral("B")},
                     {&Control<QLineEdit>("EdNHoras"), o + QStringLiteral("4")}};
        for (const auto& c : casos) {
            Teclear(*c.caja, "");
            medranto::Teclear(c.caja, c.teclas);
            QTest::keyClick(c.caja, Qt::Key_Tab);
            QApplication::processEvents();
        }
        const TAsignatura& a = M().Asignaturas[1];
        QCOMPARE(QByteArray(a.ASIG.str()), QByteArray("LEN"));
        QCOMPARE(QByteArray(a.SESI.str()), QByteArray("22"));
        QCOMPARE(QByteArray(a.SESICON.str()), QByteArray("2"));
        QCOMPARE(a.EDIFICIO, 'B');
        QCOMPARE(QByteArray(a.NHORAS.str()), QByteArray("4"));
    }

    // A commit of the panel writes back what the line held in the boxes it
    // did not touch, however long: abbreviations of ten characters, session
    // patterns of 28, a level the list lacks, a type 'F'.
    void elPanelNoCortaLoQueLaLineaGuarda() {
        QVERIFY(Abrir([] {
            marco_prueba::Nombre(2, "MATEMATICA", "Matem\xE1ticas");
            TAsignatura& a = marco_prueba::Linea(4, "MATEMATICA", "1B", "LUIS", "LABORATORI", "3", "1111111111111111111111111111");
            a.SESICON.asignar("2222222222222222222222222222");
            a.NIVELCON = 12;
            a.TIPO = 'F';
            a.NALUM = 1234;
        }));
        Clic(2, 2);
        QCOMPARE(Pga().LeerCelda(2, 2), 4);
        Escribir(Control<QLineEdit>("EdNHoras"), "4");
        const TAsignatura& a = M().Asignaturas[4];
        QCOMPARE(QByteArray(a.NHORAS.str()), QByteArray("4"));
        QCOMPARE(QByteArray(a.ASIG.str()), QByteArray("MATEMATICA"));
        QCOMPARE(QByteArray(a.AULA[0].str()), QByteArray("LABORATORI"));
        QCOMPARE(QByteArray(a.SESI.str()), QByteArray("1111111111111111111111111111"));
        QCOMPARE(QByteArray(a.SESICON.str()), QByteArray("2222222222222222222222222222"));
        QCOMPARE(int(a.NIVELCON), 12);
        QCOMPARE(a.TIPO, 'F');
        QCOMPARE(int(a.NALUM), 1234);
    }

    // N. Con. 12 colours the cell with connection 12's colours; while a
    // line of connection 12 is active every cell of it is black on white.
    // Emptied or 0, the number is stored as 29999 and shows empty.
    void laConexionColoreaSusCeldas() {
        QVERIFY(Abrir([] {
            M().Conexiones[12].ColorFondo = 0x00FF00;
            M().Conexiones[12].ColorFuente = 0x0000FF;
            M().Asignaturas[3].NCON = 12;
            M().NomAsigs[1].COLORFONDO = 0xC0C0C0;
        }));
        Clic(1, 1);
        Escribir(Control<QLineEdit>("EdNCon"), "12");
        QCOMPARE(int(M().Asignaturas[0].NCON), 12);
        for (auto [r, c] : {std::pair{1, 1}, {2, 2}}) {
            QCOMPARE(Fondo(r, c), QColor(Qt::black));
            QCOMPARE(Letra(r, c), QColor(Qt::white));
        }
        QCOMPARE(Fondo(2, 1), QColorDeValor(M().NomAsigs[1].COLORFONDO));  // LEN without connection
        Clic(1, 2);
        QCOMPARE(Fondo(1, 1), QColorDeValor(0x00FF00));
        QCOMPARE(Letra(1, 1), QColorDeValor(0x0000FF));
        QCOMPARE(Fondo(2, 2), QColorDeValor(0x00FF00));
        for (const char* texto : {"0", ""}) {
            Clic(1, 1);
            Escribir(Control<QLineEdit>("EdNCon"), texto);
            QCOMPARE(int(M().Asignaturas[0].NCON), int(IdVacio));
            Clic(2, 2);
            Clic(1, 1);
            QCOMPARE(Control<QLineEdit>("EdNCon").text(), QString());
        }
    }

    // A line dragged to another group's column moves there; dropping on
    // the origin or on a heading does nothing, nor does the first press
    // after an editor of the panel had the focus.
    void arrastrarMueveLaLinea() {
        QVERIFY(Abrir());
        QCOMPARE(Pga().LeerCelda(2, 1), 1);
        Clic(2, 1);  // the first press after the tab is shown starts no drag
        Arrastrar(2, 1, EnCelda(2, 1));
        QCOMPARE(Pga().LeerCelda(2, 1), 1);
        const QHeaderView* titulos = Tabla().horizontalHeader();
        Arrastrar(2, 1, Tabla().viewport()->mapFromGlobal(titulos->mapToGlobal(titulos->rect().center())));
        QCOMPARE(Pga().LeerCelda(2, 1), 1);
        QCOMPARE(QByteArray(M().Asignaturas[1].GRUP.str()), QByteArray("1A"));
        Control<QLineEdit>("EdNHoras").setFocus();
        QApplication::processEvents();
        Arrastrar(2, 1, EnCelda(2, 2));
        QCOMPARE(Pga().LeerCelda(2, 1), 1);  // the press only ended the editing
        Horario().DatosModificados = false;
        Arrastrar(2, 1, EnCelda(2, 2));
        QCOMPARE(Pga().LeerCelda(2, 1), IdVacio);
        QCOMPARE(Pga().LeerCelda(2, 2), 1);
        QCOMPARE(QByteArray(M().Asignaturas[1].GRUP.str()), QByteArray("1B"));
        QCOMPARE(QByteArray(M().Asignaturas[1].PROF.str()), QByteArray("LUIS"));
        QCOMPARE(QByteArray(M().Asignaturas[1].ASIG.str()), QByteArray("LEN"));
        QCOMPARE(Texto(2, 2), QStringLiteral("LEN"));
        QVERIFY(Horario().DatosModificados);
        QCOMPARE(Pga().FilaActual(), 2);
        QCOMPARE(Pga().ColumnaActual(), 2);
    }

    // Cut, copy, paste and delete on cells, from the table's own menu and
    // the frame's routines (those of the main window's Edit menu).
    void ordenesDeEdicionSobreCeldas() {
        QVERIFY(Abrir());
        Clic(1, 1);
        QVERIFY(comandos_["MCortar"]);
        QAction* cortar = Pga().menu()->findChild<QAction*>(QStringLiteral("MCortar0"));
        QVERIFY(cortar);
        cortar->trigger();
        QCOMPARE(Pga().LeerCelda(1, 1), IdVacio);
        QVERIFY(M().Asignaturas[0].ASIG.vacio());
        QVERIFY(comandos_["MPegar"]);
        QVERIFY(!comandos_["MCortar"]);  // an empty cell offers no cut
        Clic(2, 1);
        marco_->Pegar();
        QCOMPARE(Pga().LeerCelda(2, 1), 0);
        QCOMPARE(QByteArray(M().Asignaturas[0].PROF.str()), QByteArray("LUIS"));
        QCOMPARE(QByteArray(M().Asignaturas[0].ASIG.str()), QByteArray("MAT"));
        Clic(1, 2);
        marco_->Copiar();
        marco_->Borrar();
        QCOMPARE(Pga().LeerCelda(1, 2), IdVacio);
        QVERIFY(M().Asignaturas[2].ASIG.vacio());
        Clic(1, 1);
        marco_->Pegar();
        QCOMPARE(Pga().LeerCelda(1, 1), IdVacio);  // delete emptied the copy
    }

    // "Enviar selección a Departamentos" sends the current cell's line.
    void enviarADepartamentosLaLineaDeLaCelda() {
        QVERIFY(Abrir());
        medranto::Tabla& departamentos = modulo_->dm.TablaDepart;
        {
            const Rellenando rellenando(modulo_->dm);
            departamentos.Abrir();
            departamentos.Anadir();
            departamentos.Campo("DEP").AsignarTexto("Ciencias");
            departamentos.Grabar();
        }
        Clic(2, 2);
        QVERIFY(comandos_["MEnviaraDepart"]);
        GuionModal guion;
        guion.Esperar("wwSearchDialogDepart", [](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EditCaracteres")), QStringLiteral("Cie"));
            QTest::mouseClick(Boton(w, "BAceptar"), Qt::LeftButton);
        });
        guion.Empezar();
        marco_->MEnviaraDepartClick();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QCOMPARE(M().NumAsigDepart, 1);
        const TAsigDepart& enviada = M().AsigDeparts[0];
        QCOMPARE(QByteArray(enviada.DEPART.str()), QByteArray("Ciencias"));
        QCOMPARE(QByteArray(enviada.ASIG.str()), QByteArray("LEN"));
        QCOMPARE(QByteArray(enviada.PR[0].str()), QByteArray("LUIS"));
    }

    // The preference panel gets the current cell's line with its group,
    // teacher and room; an empty cell passes nothing.
    void elPanelDePreferenciasSigueALaCelda() {
        QVERIFY(Abrir([] { M().Asignaturas[2] = TAsignatura{}; }));
        Clic(1, 1);
        TFormPref* pref = marco_->panelPref();
        QVERIFY(pref);
        QCOMPARE(pref->entrada[TFormPref::Asig].abrev, std::string("MAT"));
        QCOMPARE(pref->AsigPref, &M().Asignaturas[0]);
        QCOMPARE(pref->entrada[TFormPref::Prof].abrev, std::string("ANA"));
        QCOMPARE(pref->entrada[TFormPref::Grup].abrev, std::string("1A"));
        QCOMPARE(pref->entrada[TFormPref::Aula].abrev, std::string("LAB"));
        Clic(1, 2);
        for (auto mapa : {TFormPref::Asig, TFormPref::Prof, TFormPref::Grup, TFormPref::Aula})
            QVERIFY(pref->entrada[mapa].abrev.empty());
        QVERIFY(!pref->AsigPref);
    }

    // A school of 30 teachers and 12 groups, left as a picture.
    void cuadroDeTreintaProfesores() {
        QVERIFY(Abrir([] {
            const std::array<const char*, 8> asig = {"MAT", "LEN", "ING", "HIS", "BIO", "FIS", "EF", "MUS"};
            for (int i = 0; i < 8; ++i) {
                marco_prueba::Nombre(i, asig[static_cast<std::size_t>(i)], asig[static_cast<std::size_t>(i)]);
                M().NomAsigs[static_cast<std::size_t>(i)].COLORFONDO = 0xE0F0FF - i * 0x101000;
            }
            for (int p = 0; p < 30; ++p)
                marco_prueba::Recurso(TipoRecurso::Prof, p, QStringLiteral("PR%1").arg(p + 1, 2, 10, QLatin1Char('0')).toLatin1().constData());
            for (int g = 0; g < 12; ++g)
                marco_prueba::Recurso(TipoRecurso::Grup, g, QStringLiteral("%1%2").arg(g / 4 + 1).arg(QChar('A' + g % 4)).toLatin1().constData());
            int l = 0;
            for (int g = 0; g < 12; ++g)
                for (int s = 0; s < 8; ++s) {
                    const int p = (g * 8 + s * 7) % 30;
                    const QByteArray grupo = QStringLiteral("%1%2").arg(g / 4 + 1).arg(QChar('A' + g % 4)).toLatin1();
                    const QByteArray prof = QStringLiteral("PR%1").arg(p + 1, 2, 10, QLatin1Char('0')).toLatin1();
                    marco_prueba::Linea(l++, asig[static_cast<std::size_t>(s)], grupo.constData(), prof.constData(), "", "3", "111");
                }
            M().Asignaturas[5].NCON = 12;
            M().Asignaturas[13].NCON = 12;
            M().Conexiones[12].ColorFondo = 0x80C0FF;
        }));
        QCOMPARE(Tabla().model()->rowCount(), 30);
        QCOMPARE(Tabla().model()->columnCount(), 12);
        int llenas = 0;
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c <= 12; ++c) llenas += Pga().LeerCelda(r, c) != IdVacio;
        QVERIFY(llenas > 60);
        marco_->resize(1300, 760);
        Clic(6, 1);  // a line of connection 12: both of its cells black
        QCOMPARE(Fondo(14, 2), QColor(Qt::black));
        Capturar(*marco_, "cuadro_pga_30x12");
    }
};

QTEST_MAIN(PruebaCuadroPGA)
#include "prueba_cuadro_pga.moc"
