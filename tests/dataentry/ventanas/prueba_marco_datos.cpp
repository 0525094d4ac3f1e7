/*
 * Tests the data-entry frame against a live in-memory model and the SQL working tables behind it.
 * One data module, set up once, is shared by all the tests, while tables, model and settings are
 * renewed before each. A test seeds the model or the tables, builds a frame whose direction
 * argument decides which side is copied to the other, then drives it by calls, clicks or focus.
 * Results are read back with plain SQL or from the model, so they do not depend on what the frame
 * displays.
 */
#include <QtTest>

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/comprobaciones_almacen.h"
#include "app/estado_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/puertos_prueba.h"
#include "dataentry/marco_datos.h"
#include "model/destino_errores.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/grid/editores_campo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

namespace {

// Gives the first column of each row as UTF-8 text, numbers included, so a count is compared with
// "0". It reads through the global DataMod, which must be set first.
std::vector<std::string> Columna(const char* sql) {
    std::vector<std::string> valores;
    Sentencia s(DataMod->FDConnection.conexion().db(), sql);
    while (s.Paso()) valores.push_back(s.Columna(0).ComoTextoUtf8());
    return valores;
}

// Writes straight to the connection, past any open cursor: a table already open may need Refrescar
// before it shows the row.
void Fila(const char* sql, const char* tabla) { DataMod->FDConnection.Ejecutar(sql, {}, tabla); }

// Fills the slot whose index is the id itself and returns it so that the caller can set further
// fields. Ids may leave gaps: 0 and then 2 give a count of 3 with slot 1 still empty.
TRecurso& Recurso(TipoRecurso tipo, int id, const char* abrev, int n) {
    TModelo& m = M();
    TRecurso& r = m.recursos(tipo)[static_cast<std::size_t>(id)];
    r.id = id;
    r.N = n;
    r.ABREV.asignar(abrev);
    int32_t& cuenta = tipo == TipoRecurso::Prof ? m.NumProfes : tipo == TipoRecurso::Grup ? m.NumGrupos : m.NumAulas;
    // The count is one past the highest id, not the number of resources, and a lower id added
    // later must not shrink it.
    cuenta = std::max(cuenta, id + 1);
    return r;
}

}  // namespace

class PruebaMarcoDatos : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    PuertoMensajesGuion guion_;
    std::unique_ptr<TDataMod> dm_;
    // Built over dm_->TablaErrores, so it can only be created once dm_ exists.
    std::unique_ptr<DestinoErroresTabla> errores_;

    // Shows a frame and waits until it is active, since focus checks mean nothing in an inactive
    // window. Direction 0 copies the model to the tables, 1 the tables to the model, and 2 copies
    // neither. Null means that the window never became active; QVERIFY cannot be used here because
    // it returns no value, so each caller verifies the pointer.
    std::unique_ptr<TMarcoDatos> Marco(int direccion) {
        auto marco = std::make_unique<TMarcoDatos>(nullptr, direccion);
        marco->resize(1000, 600);
        marco->show();
        marco->activateWindow();
        if (!QTest::qWaitForWindowActive(marco.get())) return nullptr;
        return marco;
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        QVERIFY(CrearModelo() == 1);
        dm_ = std::make_unique<TDataMod>();
        DataMod = dm_.get();
        errores_ = std::make_unique<DestinoErroresTabla>(dm_->TablaErrores);
        Puerto<DestinoErrores>::Instalar(errores_.get());
        Puerto<PuertoMensajes>::Instalar(&guion_);
    }
    // Qt Test runs this before each test, which is why the tests can expect exact row counts and
    // message lists.
    void init() {
        QCOMPARE(RenovarBasesTrabajo(*dm_), 1);
        AjustesPorDefecto();
        VaciarModelo();
        Horario() = EstadoHorario{};
        guion_.mostrados.clear();
    }
    // Both ports and the global pointer are cleared before the data module they lead to is
    // destroyed.
    void cleanupTestCase() {
        Puerto<PuertoMensajes>::Instalar(nullptr);
        Puerto<DestinoErrores>::Instalar(nullptr);
        DataMod = nullptr;
        dm_.reset();
    }

    void sinSincronizacionNoAbreNiCambiaNada() {
        // These values are set before the frame is built and compared after it is destroyed, so
        // neither its constructor nor its destructor may touch them. The 7 is merely a value that
        // a reset or an increment would alter.
        dm_->RellenandoTablas = 1;
        CambiosPestana = 7;
        Horario().DatosModificados = false;
        Recurso(TipoRecurso::Prof, 0, "P1", 1);
        {
            TMarcoDatos marco(nullptr, 2);
            QCOMPARE(marco.paginas()->count(), int(TMarcoDatos::NumPaginas));
            for (Tabla* t : {&dm_->TablaNomAsg, &dm_->TablaProf, &dm_->TablaGrup, &dm_->TablaAula, &dm_->TablaAsig,
                             &dm_->TablaAsigEstruct, &dm_->TablaDepart, &dm_->TablaConcierto})
                QVERIFY(!t->Activa());
            // A frame that synchronises does register itself in this port, as the next test
            // checks; this one must not.
            QVERIFY(Puerto<PuertoMarcoDatos>::SiInstalado() == nullptr);
        }
        QCOMPARE(dm_->RellenandoTablas, 1);
        QCOMPARE(CambiosPestana, 7);
        QVERIFY(!Horario().DatosModificados);
        // The model holds P1, yet no row was written for it.
        QCOMPARE(Columna("SELECT count(*) FROM Prof"), std::vector<std::string>{"0"});
        // The flag belongs to the data module that the later tests share.
        dm_->RellenandoTablas = 0;
    }

    void delModeloALasTablasYDeVuelta() {
        TModelo& m = M();
        // Slot 0 is left empty on purpose: the count says 2, but only the name with id 1 may
        // become a row.
        m.NumNomAsig = 2;
        m.NomAsigs[1].id = 1;
        // The model keeps one byte per accented letter, whereas the tables keep UTF-8: \xDA here
        // is read back below as \xC3\x9A.
        m.NomAsigs[1].ABREV.asignar("M\xDAS");
        m.NomAsigs[1].NOMBRE.asignar("M\xFAsica");
        m.NomAsigs[1].POND = 2;
        // The literal is split because "a" is a hexadecimal digit and would otherwise be taken
        // into the \xF1 escape.
        Recurso(TipoRecurso::Prof, 0, "ANA", 10).NOMBRE.asignar("Ana Pe\xF1" "a");
        Recurso(TipoRecurso::Prof, 2, "LUIS", 30).DEPART.asignar("LETRAS");
        Recurso(TipoRecurso::Grup, 0, "1A", 10).NIVEL.asignar("ESO");
        Recurso(TipoRecurso::Aula, 0, "LAB", 10).NOMBRE.asignar("Laboratorio");
        auto marco = Marco(0);
        QVERIFY(marco);
        QCOMPARE(Columna("SELECT ABREV || '/' || NOMBRE || '/' || ID FROM NomAsg"),
                 std::vector<std::string>{"M\xC3\x9AS/M\xC3\xBAsica/1"});
        QCOMPARE(Columna("SELECT ABREV || '/' || N || '/' || ID FROM Prof ORDER BY ID"),
                 (std::vector<std::string>{"ANA/10/0", "LUIS/30/2"}));
        QCOMPARE(Columna("SELECT ABREV || '/' || NIVEL FROM Grup"), std::vector<std::string>{"1A/ESO"});
        QCOMPARE(Columna("SELECT ABREV || '/' || NOMBRE FROM Aula"), std::vector<std::string>{"LAB/Laboratorio"});
        QCOMPARE(marco->paginas()->currentIndex(), int(TMarcoDatos::TabNomAsg));
        QVERIFY(marco->GridActual == marco->rejilla(TMarcoDatos::TabNomAsg));
        QVERIFY(Puerto<PuertoMarcoDatos>::SiInstalado() == marco.get());
        // The tables read back give the same model.
        VaciarModelo();
        // The model was emptied just before, so the values checked below can only come from the
        // tables. The ID column takes each row back to its slot: LUIS returns to 2, with the gap
        // at 1 kept.
        TablaAModeloNomAsg(*dm_);
        TablaAModeloProf(*dm_);
        TablaAModeloGrup(*dm_);
        TablaAModeloAula(*dm_);
        QCOMPARE(QByteArray(m.NomAsigs[1].NOMBRE.str()), QByteArray("M\xFAsica"));
        QCOMPARE(m.NomAsigs[1].POND, uint8_t(2));
        QCOMPARE(QByteArray(m.Profes[0].NOMBRE.str()), QByteArray("Ana Pe\xF1" "a"));
        QCOMPARE(m.Profes[2].N, 30);
        QCOMPARE(QByteArray(m.Profes[2].DEPART.str()), QByteArray("LETRAS"));
        QCOMPARE(QByteArray(m.Grupos[0].NIVEL.str()), QByteArray("ESO"));
        QCOMPARE(QByteArray(m.Aulas[0].NOMBRE.str()), QByteArray("Laboratorio"));
    }

    void deLasTablasAlModeloConDepartamentos() {
        // The blank department of P1 must come out as "-", and the two teachers of LETRAS must
        // yield a single row in Depart.
        Fila("INSERT INTO Prof (ID, N, ABREV, DEPART) VALUES (0, 1, 'P1', '  '), (1, 2, 'P2', 'LETRAS'), "
             "(2, 3, 'P3', 'LETRAS')",
             "Prof");
        Fila("INSERT INTO NomAsg (ID, N, ABREV, NOMBRE) VALUES (0, 1, 'LEN', 'Lengua')", "NomAsg");
        auto marco = Marco(1);
        QVERIFY(marco);
        QCOMPARE(M().NumProfes, 3);
        QCOMPARE(QByteArray(M().Profes[0].DEPART.str()), QByteArray("-"));
        QCOMPARE(Columna("SELECT DEP FROM Depart ORDER BY DEP"), (std::vector<std::string>{"-", "LETRAS"}));
        QCOMPARE(QByteArray(M().NomAsigs[0].NOMBRE.str()), QByteArray("Lengua"));
        QCOMPARE(dm_->FDConnectionTemp.Consultar("SELECT count(*) FROM Errores").ComoEntero(), 0);  // load faults discarded
    }

    void renumerarSigueElOrdenYElFiltro() {
        auto marco = Marco(0);
        QVERIFY(marco);
        Fila("DELETE FROM NomAsg", "NomAsg");
        Fila("INSERT INTO NomAsg (ID, N, ABREV) VALUES (0, 7, 'C'), (1, 3, 'A'), (2, 9, 'B'), (3, 9, 'B')", "NomAsg");
        Tabla& nombres = dm_->TablaNomAsg;
        // The rows were replaced by SQL, so the cursor has to read them again.
        nombres.Refrescar();
        nombres.FijarCamposIndice("ABREV");
        marco->TablaActual = &nombres;
        // Numbers follow the index in force, here ABREV: A, B, B, C become 1 to 4 whatever their
        // old N. The table is then left sorted by N.
        marco->RenumerarTablaActual();
        QCOMPARE(nombres.CamposIndice(), std::string("N"));
        QCOMPARE(Columna("SELECT ABREV || N FROM NomAsg ORDER BY N"), (std::vector<std::string>{"A1", "B2", "B3", "C4"}));
        // Only the rows the filter lets through, in the places they held.
        nombres.FijarCamposIndice("ID");
        nombres.FijarFiltroTexto("ABREV <> 'B'");
        nombres.Filtrar(true);
        // By ID the visible rows are C (N 4) and A (N 1). They share out the places they already
        // held, 1 and 4, in that order: C takes 1 and A takes 4, while the hidden B rows keep 2
        // and 3.
        marco->RenumerarTablaActual();
        nombres.Filtrar(false);
        QCOMPARE(Columna("SELECT ABREV || N FROM NomAsg ORDER BY N"), (std::vector<std::string>{"C1", "B2", "B3", "A4"}));
        // Through a second cursor: a teacher's lines only; the other
        // teacher's line stays between them.
        Fila("INSERT INTO Asig (ID, N, ASIG, PROF) VALUES (0, 5, 'Z', 'P1'), (1, 8, 'Y', 'P1'), (2, 6, 'X', 'P2')", "Asig");
        Tabla& detalle = dm_->TablaAsigEstruct;
        detalle.Abrir();
        detalle.FijarCamposIndice("ASIG");
        detalle.FijarFiltroTexto("PROF = 'P1'");
        detalle.Filtrar(true);
        // By N the lines stand Z5, X6, Y8, so those of P1 hold places 1 and 3. In ASIG order Y
        // takes 1 and Z takes 3; X, though filtered out, closes up from 6 to 2.
        marco->RenumerarTabla(detalle);
        QCOMPARE(Columna("SELECT ASIG || N FROM Asig ORDER BY N"), (std::vector<std::string>{"Y1", "X2", "Z3"}));
        QVERIFY(detalle.Activa());
        QCOMPARE(detalle.NumeroRegistros(), 2);
    }

    // Focus entering an empty detail grid starts a line for the current teacher, with "." as its
    // subject, and leaves the cursor on EDIFICIO. FocoEnDetalle follows the focus in and out of
    // that grid.
    void detalleVacioEmpiezaUnaLineaDelProfesor() {
        Recurso(TipoRecurso::Prof, 0, "ANA", 10);
        Recurso(TipoRecurso::Prof, 1, "LUIS", 20);
        auto marco = Marco(0);
        QVERIFY(marco);
        marco->MostrarPagina(TMarcoDatos::TabProfes);
        const PaginaRecurso& p = marco->paginaRecurso(TipoRecurso::Prof);
        QVERIFY(marco->GridActual == p.detalle);
        QCOMPARE(dm_->TablaProf.Campo("ABREV").ComoUtf8(), std::string("ANA"));
        p.detalle->setFocus();  // entered from the keyboard
        QCOMPARE(Columna("SELECT PROF || '/' || ASIG FROM Asig"), std::vector<std::string>{"ANA/."});
        QCOMPARE(dm_->TablaAsigEstruct.NumeroRegistros(), 1);
        QCOMPARE(p.detalle->CampoActivo(), std::string("EDIFICIO"));
        QCOMPARE(FocoEnDetalle, 1);
        // The next teacher lists none of them.
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QCOMPARE(dm_->TablaProf.Campo("ABREV").ComoUtf8(), std::string("LUIS"));
        // The line started for ANA still exists; the detail just lists the current teacher's
        // lines.
        QCOMPARE(dm_->TablaAsigEstruct.NumeroRegistros(), 0);
        QCOMPARE(FocoEnDetalle, 0);
        QCOMPARE(QApplication::focusWidget(), p.caja("ABREV"));  // a move focuses the abbreviation
    }

    // With new names locked, the Insert button must leave the table browsing and both the rows and
    // the model's count as they were.
    void insercionRehusadaNoTocaNada() {
        Recurso(TipoRecurso::Prof, 0, "ANA", 10);
        auto marco = Marco(0);
        QVERIFY(marco);
        marco->MostrarPagina(TMarcoDatos::TabProfes);
        M().NoNuevosNomasgProfGrupAula = 1;
        const PaginaRecurso& p = marco->paginaRecurso(TipoRecurso::Prof);
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Insertar), Qt::LeftButton);
        QCOMPARE(dm_->TablaProf.Estado(), EstadoTabla::Navegando);
        QCOMPARE(Columna("SELECT ABREV || N FROM Prof"), std::vector<std::string>{"ANA10"});
        QCOMPARE(M().NumProfes, 1);
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Primero), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), p.caja("N"));  // names locked: the number box
        M().NoNuevosNomasgProfGrupAula = 0;
    }

    // A room is inserted by SQL after the frame has loaded, so the model learns of it only when
    // the add button is used, even though the dialog is cancelled.
    void botonAnadirRecargaElModelo() {
        auto marco = Marco(0);
        QVERIFY(marco);
        marco->MostrarPagina(TMarcoDatos::TabAulas);
        Fila("INSERT INTO Aula (ID, N, ABREV, NOMBRE) VALUES (4, 10, 'GIM', 'Gimnasio')", "Aula");
        // The dialog shows the row typed behind the frame's back; Cancel writes nothing.
        GuionModal guion;
        // Stays at -1 if the dialog never opens, so that case cannot pass for an empty grid.
        int filas = -1;
        // The steps are scripted before the click because the dialog is modal and must be answered
        // while it is open.
        guion.Esperar("FormAnadirAulas", [&filas](QWidget* w) {
            filas = w->findChild<RejillaDatos*>(QStringLiteral("DBGridAulas"))->modelo().rowCount();
            Pulsar(w, "BCancelar");
        });
        guion.Empezar();
        QTest::mouseClick(marco->paginaRecurso(TipoRecurso::Aula).anadir, Qt::LeftButton);
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QCOMPARE(filas, 1);
        QVERIFY(guion_.mostrados.empty());
        // Id 4 makes the count 5, though the table has a single room.
        QCOMPARE(M().NumAulas, 5);
        QCOMPARE(QByteArray(M().Aulas[4].NOMBRE.str()), QByteArray("Gimnasio"));
        QVERIFY(Horario().DatosModificados);
        QCOMPARE(dm_->TablaAula.NumeroRegistros(), 1);
    }
};

// The test class is declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(PruebaMarcoDatos)
#include "prueba_marco_datos.moc"
