// The individual timetables on paper, on a generated school: the lessons of
// a teacher in the cells of their day and hour, which timetables print
// (list, range, current one, department, "*"), the comment and subject list
// under the grid, the page and column breaks, the corrections of the shown
// periods, and the PDF file written without any dialog.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/modelo_celda.h"
#include "app/modulo.h"
#include "app/ventanas/form_color.h"
#include "app/ventanas/main_form.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_recurso.h"
#include "comun/colores_pagina.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/teclado_marco.h"
#include "comun/trama_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "model/anillos.h"
#include "model/horas_banda.h"
#include "model/modelo.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"
#include "printing/horario.h"
#include "printing/selec_imprimir.h"
#include "solution/marco_soluc.h"

using namespace medranto;

namespace {

// The numbers ("Nº n") of the timetables laid out on the pages.
std::vector<int> NumerosImpresos(const std::vector<PaginaColocada>& paginas) {
    std::vector<int> r;
    for (const PaginaColocada& p : paginas)
        for (const ElementoColocado& e : p)
            if (e.tipo == TipoElemento::Texto && e.texto.startsWith(QStringLiteral("N\u00BA ")))
                r.push_back(e.texto.mid(3).toInt());
    return r;
}

// The abbreviations of a kind's table in the order the report reads them.
std::vector<std::string> AbrevsEnOrden(Tabla& t) {
    std::vector<std::string> r;
    for (t.Primero(); !t.Eof(); t.Siguiente()) r.push_back(t.Campo("ABREV").ComoTexto());
    return r;
}

std::vector<int> Numeros(const std::vector<std::string>& abrevs, const std::vector<std::string>& buscadas) {
    std::vector<int> r;
    for (std::size_t i = 0; i < abrevs.size(); ++i)
        if (std::find(buscadas.begin(), buscadas.end(), abrevs[i]) != buscadas.end()) r.push_back(static_cast<int>(i) + 1);
    return r;
}

std::vector<int> Rango(int desde, int hasta) {
    std::vector<int> r;
    for (int i = desde; i <= hasta; ++i) r.push_back(i);
    return r;
}

// The frames of the cells laid out in the day column that starts at `x`.
std::vector<QRect> CeldasDeColumna(const PaginaColocada& p, int x) {
    std::vector<QRect> r;
    for (const ElementoColocado& e : p)
        if (e.tipo == TipoElemento::Rectangulo && e.trazo != Qt::NoPen && e.caja.left() == x) r.push_back(e.caja);
    std::sort(r.begin(), r.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    return r;
}

// The texts laid out inside a box.
QStringList TextosEn(const PaginaColocada& p, const QRect& caja) {
    std::vector<const ElementoColocado*> r;
    for (const ElementoColocado& e : p)
        if (e.tipo == TipoElemento::Texto && !e.texto.isEmpty() && caja.contains(e.caja.topLeft())) r.push_back(&e);
    std::stable_sort(r.begin(), r.end(), [](auto* a, auto* b) {
        return a->caja.top() != b->caja.top() ? a->caja.top() < b->caja.top() : a->caja.left() < b->caja.left();
    });
    QStringList t;
    for (auto* e : r) t << e->texto;
    return t;
}

const ElementoColocado* BuscarTexto(const PaginaColocada& p, const QString& texto) {
    for (const ElementoColocado& e : p)
        if (e.tipo == TipoElemento::Texto && e.texto == texto) return &e;
    return nullptr;
}

bool ContieneTexto(const PaginaColocada& p, const QString& texto) {
    return std::any_of(p.begin(), p.end(), [&](const ElementoColocado& e) { return e.tipo == TipoElemento::Texto && e.texto == texto; });
}

}  // namespace

class PruebaHorario : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    QTemporaryDir temporal_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;
    TModeloCelda guardado_[3];

    TModeloCelda& Modelo(int tipo) { return ModeloCelda(tipo, ModeloElegido[static_cast<std::size_t>(tipo - 1)]); }

    std::vector<PaginaColocada> Paginas(int tipo) {
        auto f = PrepararHorario(nullptr, tipo, {true, true});
        f->QR.Preparar();
        return f->QR.paginas();
    }

    // The solution frame on a tab of one entity, current; the print button
    // with the script of the selection dialog; the views it gave.
    void PestanaSoluc(int pestana) {
        ventana_->Layout(3);
        ElegirPestana(ventana_->marcoSoluc()->paginas(), pestana);
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        ventana_->marcoSoluc()->paginas()->tabBar()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    std::size_t Imprimir(GuionModal& guion) {
        const std::size_t antes = vista_.vistas.size();
        guion.Empezar();
        QTest::mouseClick(ventana_->paneles().botones.value(QStringLiteral("SpeedButton9")), Qt::LeftButton);
        guion.Terminar();
        return vista_.vistas.size() - antes;
    }

    VistaPreviaGrabada vista_;
    std::unique_ptr<Puerto<PuertoVistaPrevia>::Instalacion> instalada_;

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
        BorrarSeleccionHorarios();
        ImprimirEnColor = false;
        for (int t = 1; t <= 3; ++t) {
            TModeloCelda& m = Modelo(t);
            guardado_[t - 1] = m;
            m.UnoPorHoja = m.Comentarios = m.ListaProf = m.RepetirEnCadaCelda = m.OcultarColumnaHoras = 0;
            m.Columnas = 1;
        }
    }
    void cleanup() {
        for (int t = 1; t <= 3; ++t) Modelo(t) = guardado_[t - 1];
    }

    // Every lesson of a teacher prints in the cell of its day and hour: down
    // each day column, the subject and group texts follow the teacher's
    // grid from the first period to the last.
    void leccionesDelProfesorEnSusCeldas() {
        TModelo& m = M();
        Modelo(1).RepetirEnCadaCelda = 1;
        const std::vector<std::string> abrevs = AbrevsEnOrden(modulo_->dm.TablaProf);
        const int32_t profe = BuscarRecursoPorAbrev(TipoRecurso::Prof, abrevs[0].c_str(), -1);
        ListaAbrevImprimir = "," + abrevs[0] + ",";
        auto f = PrepararHorario(nullptr, 1, {true, true});
        f->QR.Preparar();
        QCOMPARE(NumerosImpresos(f->QR.paginas()), std::vector<int>{1});
        const PaginaColocada& p = f->QR.paginas()[0];
        const int margen = static_cast<int>(std::lround(informe::Pixeles(f->QR.hoja.margenIzq)));
        const int rejilla = static_cast<int>(std::lround(informe::Pixeles(f->QR.hoja.margenSup) + f->Modelo.AltoCabecera + f->AltoFila0));
        int lecciones = 0;
        for (int d = 0; d < m.nDias; ++d) {
            const int izquierda = margen + static_cast<int>(d * f->AnchoCeldaImpresa + f->AnchoColumnaHoras + 2);
            QStringList esperado, impreso;
            for (int w = 0; w < 2 * m.nHoras; w += 2) {
                const int s = m.Profes[static_cast<std::size_t>(profe)].rejilla.celda(0, d * 2 * m.nHoras + w);
                if (s < 0) continue;
                const TSesion& x = m.Sesiones[static_cast<std::size_t>(s)];
                esperado << QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(x.nomAsig)].ABREV.str())
                         << QDesdeAnsi(m.Grupos[static_cast<std::size_t>(GrupEfectivo(x))].ABREV.str());
                ++lecciones;
            }
            std::vector<const ElementoColocado*> textos;
            for (const ElementoColocado& e : p)
                if (e.tipo == TipoElemento::Texto && !e.texto.isEmpty() && e.caja.left() >= izquierda &&
                    e.caja.left() < izquierda + f->AnchoCeldaImpresa - 3 && e.caja.top() > rejilla)
                    textos.push_back(&e);
            std::stable_sort(textos.begin(), textos.end(), [](auto* a, auto* b) {
                return a->caja.top() != b->caja.top() ? a->caja.top() < b->caja.top() : a->caja.left() < b->caja.left();
            });
            for (auto* e : textos) impreso << e->texto;
            QCOMPARE(impreso, esperado);
        }
        QVERIFY(lecciones > 3);
    }

    // A layout whose stored cell size cannot be laid out (a record of
    // zeros, a negative or huge size) prints with the size a new timetable
    // gives it, measure by measure: the same pages as that size typed in.
    void medidaInutilComoLaDeUnHorarioNuevo() {
        TModeloCelda& m = Modelo(1);
        const TModeloCelda antes = m;
        CeldaPorDefecto(1, ModeloElegido[0], ParteCelda);
        const int32_t alto = m.AltoCelda, ancho = m.AnchoCelda;
        m = antes;
        m.AltoCelda = alto;
        m.AnchoCelda = ancho;
        ListaAbrevImprimir = "," + AbrevsEnOrden(modulo_->dm.TablaProf)[0] + ",";
        const QStringList esperada = Disposicion(Paginas(1));
        QVERIFY(!esperada.isEmpty());
        QVERIFY(esperada.join(QLatin1Char('\n')).contains(QStringLiteral("<fecha>")));  // the time of printing, which moves on
        const struct {
            int32_t alto, ancho;
        } casos[] = {{0, 0}, {-1, 1 << 20}, {0, ancho}, {alto, 3}};
        for (const auto& c : casos) {
            m.AltoCelda = c.alto;
            m.AnchoCelda = c.ancho;
            auto f = PrepararHorario(nullptr, 1, {true, true});
            f->QR.Preparar();
            QCOMPARE(f->AnchoCeldaImpresa, ancho + 4.0);
            QCOMPARE(Disposicion(f->QR.paginas()), esperada);
        }
    }

    // Which timetables print, by the numbers of the records of the table:
    // "*" never; the current one alone wins over range and list; the range
    // wins over the list; a list prints exactly its abbreviations (P1, not
    // P10); a department matches whatever its case, for teachers only.
    void seleccion() {
        const std::vector<std::string> profes = AbrevsEnOrden(modulo_->dm.TablaProf);
        QVERIFY(profes.size() >= 11);
        const int todos = static_cast<int>(profes.size());
        struct Caso {
            const char* nombre;
            bool solo;
            int desde, hasta;
            std::string lista;
            std::vector<int> esperado;
        };
        const Caso casos[] = {
            {"todos", false, 0, 0, "", Rango(1, todos)},
            {"lista", false, 0, 0, ",P1,", Numeros(profes, {"P1"})},
            {"lista de dos", false, 0, 0, ",P3,P10,", Numeros(profes, {"P3", "P10"})},
            {"rango gana a la lista", false, 2, 3, ",P1,", {2, 3}},
            {"solo el actual", true, 2, 3, ",P1,", Numeros(profes, {"P5"})},
            {"desde sin hasta", false, 2, 0, "", Rango(1, todos)},
            {"ninguno", false, 0, 0, ",NADA,", {}},
        };
        for (const Caso& c : casos) {
            BorrarSeleccionHorarios();
            SoloHorarioActual = c.solo;
            AbrevActual = "P5";
            HorarioDesde = c.desde;
            HorarioHasta = c.hasta;
            ListaAbrevImprimir = c.lista;
            QVERIFY2(NumerosImpresos(Paginas(1)) == c.esperado, c.nombre);
        }

        // A group whose abbreviation begins with "*" counts but never prints.
        const std::vector<std::string> grupos = AbrevsEnOrden(modulo_->dm.TablaGrup);
        modulo_->dm.FDConnection.Ejecutar("UPDATE GRUP SET ABREV='*G2' WHERE ABREV='G2'");
        const std::vector<std::string> conEstrella = AbrevsEnOrden(modulo_->dm.TablaGrup);
        BorrarSeleccionHorarios();
        const std::vector<int> impresos = NumerosImpresos(Paginas(2));
        modulo_->dm.FDConnection.Ejecutar("UPDATE GRUP SET ABREV='G2' WHERE ABREV='*G2'");
        std::vector<std::string> sinEstrella = conEstrella;
        sinEstrella.erase(std::find(sinEstrella.begin(), sinEstrella.end(), "*G2"));
        QCOMPARE(impresos, Numeros(conEstrella, sinEstrella));
        QCOMPARE(impresos.size(), grupos.size() - 1);

        // Department: teachers whose DEPART matches ignoring case (accented
        // capitals too; the table holds UTF-8); groups ignore it.
        modulo_->dm.FDConnection.Ejecutar("UPDATE PROF SET DEPART='MATEM\xC3\x81TICAS' WHERE ABREV IN ('P1','P4')");
        BorrarSeleccionHorarios();
        DepartamentoImprimir = "matem\xE1ticas";
        const std::vector<int> deDepartamento = NumerosImpresos(Paginas(1));
        const std::vector<int> grupoSinFiltro = NumerosImpresos(Paginas(2));
        modulo_->dm.FDConnection.Ejecutar("UPDATE PROF SET DEPART='' WHERE ABREV IN ('P1','P4')");
        QCOMPARE(deDepartamento, Numeros(profes, {"P1", "P4"}));
        QCOMPARE(static_cast<int>(grupoSinFiltro.size()), static_cast<int>(grupos.size()));
    }

    // Printed in colour, a subject name whose two colours are alike prints
    // black on white, as the grids show it (not black on black); one with
    // colours of its own prints in them.
    void coloresIgualesImprimenEnBlancoYNegro() {
        Modelo(1).Borrador = 0;
        ImprimirEnColor = true;
        ListaAbrevImprimir = ",P1,";
        const QColor verde = QColorDeValor(0x00FF00);
        {
            const ColoresDeAsignaturas iguales(0, 0);
            const PaginaColocada p = Paginas(1)[0];
            QCOMPARE(RellenosDeColor(p, Qt::black), 0);
            QVERIFY(std::none_of(p.begin(), p.end(), [](const ElementoColocado& e) { return e.tinta != Qt::black && !e.texto.isEmpty(); }));
        }
        const ColoresDeAsignaturas propios(0x00FF00, 0x0000FF);
        QVERIFY(RellenosDeColor(Paginas(1)[0], verde) > 0);
    }

    // A subject name's hatching prints the way the colour dialog names it:
    // "Diagonal" rising to the right, "Diagonal inversa" falling.
    void tramasDiagonalesImpresas() {
        Modelo(1).Borrador = 0;
        ImprimirEnColor = true;
        ListaAbrevImprimir = ",P1,";
        const ColoresDeAsignaturas propios(0x00FF00, 0x0000FF);
        for (const auto& [estilo, inclinacion] : {std::pair{4, 1}, std::pair{5, -1}}) {
            for (int i = 0; i < M().NumNomAsig; ++i) M().NomAsigs[static_cast<std::size_t>(i)].ESTILOFOND = estilo;
            auto f = PrepararHorario(nullptr, 1, {true, true});
            f->QR.Preparar();
            QImage hoja(f->QR.hoja.Ancho(), f->QR.hoja.Alto(), QImage::Format_RGB32);
            hoja.fill(Qt::white);
            QPainter pintor(&hoja);
            f->QR.PintarPagina(pintor, 0);
            pintor.end();
            QCOMPARE(Inclinacion(hoja, QColorDeValor(0x00FF00)), inclinacion);
        }
    }

    // Under the grid: the entity's comment, a blank line when it has none,
    // then one row per subject line it teaches.
    void comentarioYListaDeAsignaturas() {
        TModelo& m = M();
        TModeloCelda& modelo = Modelo(1);
        modelo.Comentarios = 1;
        modelo.ListaProf = 1;
        const int32_t p1 = BuscarRecursoPorAbrev(TipoRecurso::Prof, "P1", -1);
        TComentario& c = m.Comentarios[static_cast<std::size_t>(m.NumProfes + m.NumGrupos + m.NumAulas)];
        const TComentario antes = c;
        c.tipo = 'P';
        c.entidad = p1;
        c.texto.asignar("Tutor de guardia los lunes   ");
        ImprimirEnColor = true;
        for (const char* abrev : {"P1", "P2"}) {
            ListaAbrevImprimir = std::string(",") + abrev + ",";
            if (!qgetenv("MEDRANTO_CAPTURAS").isEmpty()) {
                auto f = PrepararHorario(nullptr, 1, {true, true});
                f->QR.Preparar();
                QImage hoja(f->QR.hoja.Ancho(), f->QR.hoja.Alto(), QImage::Format_RGB32);
                hoja.fill(Qt::white);
                QPainter pintor(&hoja);
                f->QR.PintarPagina(pintor, 0);
                pintor.end();
                hoja.save(QString::fromLocal8Bit(qgetenv("MEDRANTO_CAPTURAS")) + QStringLiteral("/horario_%1.png").arg(abrev));
            }
            const PaginaColocada p = Paginas(1)[0];
            QVERIFY(ContieneTexto(p, std::string(abrev) == "P1" ? QStringLiteral("Tutor de guardia los lunes") : QStringLiteral(" ")));
            const int32_t profe = BuscarRecursoPorAbrev(TipoRecurso::Prof, abrev, -1);
            std::vector<int32_t> lineas;
            for (int s = 0; s <= m.UltimaSesion; ++s)
                if (m.Sesiones[static_cast<std::size_t>(s)].asignatura < m.NumAsig && ProfEfectivo(m.Sesiones[static_cast<std::size_t>(s)]) == profe &&
                    std::find(lineas.begin(), lineas.end(), m.Sesiones[static_cast<std::size_t>(s)].asignatura) == lineas.end())
                    lineas.push_back(m.Sesiones[static_cast<std::size_t>(s)].asignatura);
            QVERIFY(!lineas.empty());
            for (int32_t l : lineas) {
                const TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(l)];
                QVERIFY(ContieneTexto(p, QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(a.IdNomAsig)].NOMBRE.str()).left(40)));
            }
        }
        c = antes;
    }

    // One timetable per sheet: as many pages as timetables; with two
    // columns each timetable starts a column, two per page.
    void saltosDePaginaYDeColumna() {
        const int grupos = modulo_->dm.TablaGrup.NumeroRegistros();
        Modelo(2).UnoPorHoja = 1;
        QCOMPARE(static_cast<int>(Paginas(2).size()), grupos);
        Modelo(2).Columnas = 2;
        Modelo(2).AnchoPapel = 420;
        Modelo(2).AltoPapel = 297;
        const std::vector<PaginaColocada> paginas = Paginas(2);
        QCOMPARE(static_cast<int>(paginas.size()), (grupos + 1) / 2);
        QCOMPARE(NumerosImpresos({paginas[0]}), (std::vector<int>{1, 2}));
    }

    // The shown periods are brought into the timetable's and written back
    // into the layout; with the hour column hidden no hour text prints.
    void periodosCorregidosYColumnaDeHorasOculta() {
        TModeloCelda& modelo = Modelo(3);
        modelo.HoraDesde = 0;
        modelo.HoraHasta = 40;
        ListaAbrevImprimir = ",";
        ListaAbrevImprimir += M().Aulas[0].ABREV.str();
        ListaAbrevImprimir += ",";
        auto f = PrepararHorario(nullptr, 3, {true, true});
        QCOMPARE(modelo.HoraDesde, 1);
        QCOMPARE(modelo.HoraHasta, M().nHoras);
        f->QR.Preparar();
        const bool conHoras = std::any_of(f->QR.paginas()[0].begin(), f->QR.paginas()[0].end(),
                                          [](const ElementoColocado& e) { return e.texto.contains(QLatin1Char('-')) && e.texto.contains(QLatin1Char(':')); });
        QVERIFY(conHoras);
        modelo.OcultarColumnaHoras = 1;
        auto g = PrepararHorario(nullptr, 3, {true, true});
        QCOMPARE(g->AnchoColumnaHoras, 0.0);
        g->QR.Preparar();
        const bool sinHoras = std::none_of(g->QR.paginas()[0].begin(), g->QR.paginas()[0].end(),
                                           [](const ElementoColocado& e) { return e.texto.contains(QLatin1Char('-')) && e.texto.contains(QLatin1Char(':')); });
        QVERIFY(sinHoras);
    }

    // The PDF file of one group, of every group, and none for another kind;
    // each reads back as the timetable it prints.
    void horarioAPdf() {
        const QString uno = temporal_.filePath(QStringLiteral("g1.pdf"));
        const QString todos = temporal_.filePath(QStringLiteral("grupos.pdf"));
        const QString ninguno = temporal_.filePath(QStringLiteral("ninguno.pdf"));
        HorarioAPdf(2, ",G1,", uno.toStdString());
        HorarioAPdf(2, "", todos.toStdString());
        HorarioAPdf(4, "", ninguno.toStdString());
        QVERIFY(PdfValido(uno));
        QVERIFY(PdfValido(todos));
        // Read back: the group, the subjects of its lessons, every period.
        const int32_t g1 = BuscarRecursoPorAbrev(TipoRecurso::Grup, "G1", -1);
        const QStringList asignaturas = AsignaturasColocadas(TipoRecurso::Grup, g1);
        QVERIFY(!asignaturas.isEmpty());
        QCOMPARE(FaltanEnTextoPdf(TextoPdf(uno), QStringList{QStringLiteral("G1")} + asignaturas, 1), QStringList{});
        QStringList grupos;
        for (int g = 0; g < M().NumGrupos; ++g) grupos << QString::fromLatin1(M().Grupos[static_cast<std::size_t>(g)].ABREV.str());
        QCOMPARE(FaltanEnTextoPdf(TextoPdf(todos), grupos + AsignaturasColocadas(TipoRecurso::Grup, IdVacio), M().NumGrupos),
                 QStringList{});
        QVERIFY(QFileInfo(todos).size() > QFileInfo(uno).size());
        QVERIFY(!QFileInfo::exists(ninguno));
        QCOMPARE(ListaAbrevImprimir, std::string());  // another kind leaves the selection as it was
    }

private:
    // The first teacher's timetable alone, laid out, with the left edge of
    // day `dia`'s column on the page.
    struct Hoja1 {
        std::unique_ptr<TFormHorario> f;
        PaginaColocada p;
        int Columna(int dia) const {
            return static_cast<int>(std::lround(informe::Pixeles(f->QR.hoja.margenIzq))) +
                   static_cast<int>(dia * f->AnchoCeldaImpresa + f->AnchoColumnaHoras + 2);
        }
    };
    Hoja1 HorarioDe(const char* abrev) {
        ListaAbrevImprimir = std::string(",") + abrev + ",";
        Hoja1 h{PrepararHorario(nullptr, 1, {true, true}), {}};
        h.f->QR.Preparar();
        h.p = h.f->QR.paginas().at(0);
        return h;
    }
    // A lesson of teacher P1 at (dia, fila) whose next period is free.
    bool LeccionConHuecoDetras(int& dia, int& fila, int& sesion) {
        const TModelo& m = M();
        const TRecurso& p = m.Profes[static_cast<std::size_t>(BuscarRecursoPorAbrev(TipoRecurso::Prof, "P1", -1))];
        for (dia = 0; dia < m.nDias; ++dia)
            for (fila = 0; fila + 2 < 2 * m.nHoras; fila += 2) {
                sesion = p.rejilla.celda(0, dia * 2 * m.nHoras + fila);
                if (sesion >= 0 && p.rejilla.celda(0, dia * 2 * m.nHoras + fila + 2) < 0 &&
                    m.Sesiones[static_cast<std::size_t>(sesion)].duracion == 2)
                    return true;
            }
        return false;
    }

private slots:
    // A lesson two periods long prints one cell two rows high, once; with
    // a cell for every period, two cells each showing it.
    void bloqueDeDosPeriodos() {
        TModelo& m = M();
        int dia = 0, fila = 0, s = 0;
        QVERIFY(LeccionConHuecoDetras(dia, fila, s));
        TRecurso& p = m.Profes[static_cast<std::size_t>(BuscarRecursoPorAbrev(TipoRecurso::Prof, "P1", -1))];
        const int base = dia * 2 * m.nHoras;
        p.rejilla.celda(0, base + fila + 2) = p.rejilla.celda(0, base + fila + 3) = s;
        m.Sesiones[static_cast<std::size_t>(s)].duracion = 4;
        const QString asig = QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(m.Sesiones[static_cast<std::size_t>(s)].nomAsig)].ABREV.str());
        std::map<int, std::pair<int, int>> resultado;  // repeat -> (tall cells, times the subject shows in them)
        for (int repetir : {0, 1}) {
            Modelo(1).RepetirEnCadaCelda = static_cast<uint8_t>(repetir);
            const Hoja1 h = HorarioDe("P1");
            const std::vector<QRect> celdas = CeldasDeColumna(h.p, h.Columna(dia));
            const int bajo = std::min_element(celdas.begin(), celdas.end(), [](auto& a, auto& b) { return a.height() < b.height(); })->height();
            int altas = 0, veces = 0;
            for (const QRect& c : celdas) {
                altas += c.height() > bajo + 10 ? 1 : 0;
                veces += static_cast<int>(TextosEn(h.p, c).count(asig));
            }
            resultado[repetir] = {altas, veces};
        }
        p.rejilla.celda(0, base + fila + 2) = p.rejilla.celda(0, base + fila + 3) = CeldaLibre;
        m.Sesiones[static_cast<std::size_t>(s)].duracion = 2;
        QCOMPARE(resultado[0].first, 1);
        QCOMPARE(resultado[1].first, 0);
        QCOMPARE(resultado[1].second - resultado[0].second, 1);
    }

    // An empty cell shows only the condition character, on its first line,
    // in the "Pref" element; a free cell text fills the lines after the
    // lesson, text by text; fitted cells are as high as what they hold.
    void celdaVaciaTextoLibreYAltoAjustado() {
        TModelo& m = M();
        int dia = 0, fila = 0, s = 0;
        QVERIFY(LeccionConHuecoDetras(dia, fila, s));
        const int32_t p1 = BuscarRecursoPorAbrev(TipoRecurso::Prof, "P1", -1);
        TRecurso& p = m.Profes[static_cast<std::size_t>(p1)];
        const int hueco = dia * 2 * m.nHoras + fila + 2;
        const char antes = p.CUAD[static_cast<std::size_t>(hueco)];
        p.CUAD[static_cast<std::size_t>(hueco)] = 'z';
        TModeloCelda& modelo = Modelo(1);
        modelo.CodigosCelda[2].asignar("Pref");
        modelo.Rectangulos[2] = {70, 4, 88, 20};
        modelo.NumLineas = 4;
        TTextoCelda& libre = m.TextosCelda[MaxTextosCelda - 1];
        const TTextoCelda libreAntes = libre;
        libre.hora = static_cast<int16_t>(dia * 2 * m.nHoras + fila);
        libre.prof = p.id;
        libre.textos[0].asignar("uno");
        libre.textos[1].asignar("dos");
        libre.textos[2].asignar("tres");
        Hoja1 h = HorarioDe("P1");
        std::vector<QRect> celdas = CeldasDeColumna(h.p, h.Columna(dia));
        const int n = fila / 2;  // rows from the first period, one cell each
        QCOMPARE(static_cast<int>(celdas.size()), m.nHoras);
        const QString asig = QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(m.Sesiones[static_cast<std::size_t>(s)].nomAsig)].ABREV.str());
        const QStringList llena = TextosEn(h.p, celdas[static_cast<std::size_t>(n)]);
        QCOMPARE(llena.mid(llena.size() - 3), (QStringList{"uno", "dos", "tres"}));
        QVERIFY(llena.contains(asig));
        const ElementoColocado* uno = BuscarTexto(h.p, QStringLiteral("uno"));
        const ElementoColocado* tres = BuscarTexto(h.p, QStringLiteral("tres"));
        QCOMPARE(uno->caja.top() - celdas[static_cast<std::size_t>(n)].top(), 2 + modelo.AltoCelda);
        QCOMPARE(tres->caja.top() - uno->caja.top(), 2 * modelo.AltoCelda);
        QCOMPARE(TextosEn(h.p, celdas[static_cast<std::size_t>(n) + 1]), QStringList{"z"});

        // Fitted: the row holding the lesson and three texts keeps four
        // lines; a row of one lesson gets one line.
        modelo.AjustarCeldas = 1;
        h = HorarioDe("P1");
        celdas = CeldasDeColumna(h.p, h.Columna(dia));
        QCOMPARE(celdas[static_cast<std::size_t>(n)].height(), 4 * modelo.AltoCelda + 3);
        QCOMPARE(std::min_element(celdas.begin(), celdas.end(), [](auto& a, auto& b) { return a.height() < b.height(); })->height(),
                 modelo.AltoCelda + 3);

        libre = libreAntes;
        p.CUAD[static_cast<std::size_t>(hueco)] = antes;
    }

    // Two lessons of one group at one time: as many lines as the cell has;
    // a teacher's timetable that gathers the groups prints them on one
    // line, the pupils added.
    void leccionesPorCeldaYGruposAcumulados() {
        TModelo& m = M();
        int a = -1, b = -1;
        for (int s = 0; s <= m.UltimaSesion && b < 0; ++s) {
            const TSesion& x = m.Sesiones[static_cast<std::size_t>(s)];
            if (x.asignatura >= m.NumAsig || !x.colocada() || x.hora % 2 != 0) continue;
            RecorrerAnillo(s, [&](int y) {
                if (y != s && GrupEfectivo(m.Sesiones[static_cast<std::size_t>(y)]) != GrupEfectivo(x)) b = y;
                return b < 0;
            });
            if (b >= 0) a = s;
        }
        QVERIFY(a >= 0);
        TSesion& sa = m.Sesiones[static_cast<std::size_t>(a)];
        TSesion& sb = m.Sesiones[static_cast<std::size_t>(b)];
        const TSesion antes = sb;
        TAsignatura& la = m.Asignaturas[static_cast<std::size_t>(sa.asignatura)];
        TAsignatura& lb = m.Asignaturas[static_cast<std::size_t>(sb.asignatura)];
        const int16_t alumnosA = la.NALUM, alumnosB = lb.NALUM;
        la.NALUM = 10;
        lb.NALUM = 15;
        sb.grupoReasig = GrupEfectivo(sa);
        sb.prof = sa.prof;
        sb.profReasig = IdVacio;
        const int dia = sa.hora / (2 * m.nHoras), fila = (sa.hora % (2 * m.nHoras)) / 2;
        const std::string grupo = m.Grupos[static_cast<std::size_t>(GrupEfectivo(sa))].ABREV.str();
        const std::string profe = m.Profes[static_cast<std::size_t>(ProfEfectivo(sa))].ABREV.str();
        const QString asigA = QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(sa.nomAsig)].ABREV.str());
        const QString asigB = QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(sb.nomAsig)].ABREV.str());
        auto textos = [&](int tipo, const std::string& abrev) {
            Modelo(tipo).RepetirEnCadaCelda = 1;
            ListaAbrevImprimir = "," + abrev + ",";
            auto f = PrepararHorario(nullptr, tipo, {true, true});
            f->QR.Preparar();
            const PaginaColocada& p = f->QR.paginas().at(0);
            const int x = static_cast<int>(std::lround(informe::Pixeles(f->QR.hoja.margenIzq))) +
                          static_cast<int>(dia * f->AnchoCeldaImpresa + f->AnchoColumnaHoras + 2);
            return TextosEn(p, CeldasDeColumna(p, x).at(static_cast<std::size_t>(fila)));
        };
        std::map<int, QStringList> porLineas;
        for (int lineas : {1, 2}) {
            Modelo(2).NumLineas = lineas;
            porLineas[lineas] = textos(2, grupo);
        }
        Modelo(1).NumLineas = 2;
        Modelo(1).AcumularGrupos = 1;
        Modelo(1).CodigosCelda[5].asignar("NAI");
        Modelo(1).Rectangulos[5] = {70, 4, 88, 20};
        const QStringList acumulado = textos(1, profe);
        sb = antes;
        la.NALUM = alumnosA;
        lb.NALUM = alumnosB;
        QCOMPARE(porLineas[1].size(), 2);  // one lesson: subject and teacher
        QCOMPARE(porLineas[2].size(), 4);
        QVERIFY(porLineas[2].contains(asigA) && porLineas[2].contains(asigB));
        QVERIFY(acumulado.contains(QStringLiteral("25")));
        QCOMPARE(acumulado.size(), 3);  // subject, group and pupils on one line
    }

    // Rows by clock time: a lunch break of 2 h 20 min prints as 20 min; a
    // row shorter than a cell line is drawn a line high and pushes the
    // later rows down.
    void filasPorHoraDelReloj() {
        const auto guardadas = HorasBanda;
        auto fijar = [](int fila, int inicio, int dura) {
            HorasBanda[0][static_cast<std::size_t>(fila)].TEXTO.asignar("");
            HorasBanda[0][static_cast<std::size_t>(fila)].MinutoInicio = inicio;
            HorasBanda[0][static_cast<std::size_t>(fila)].MinutosDuracion = dura;
        };
        fijar(0, 8 * 60, 10);  // 08:00-08:10
        fijar(2, 9 * 60, 60);  // 09:00-10:00
        fijar(4, 10 * 60, 60);  // 10:00-11:00
        fijar(6, 13 * 60 + 20, 60);  // 13:20-14:20, after 2 h 20 min
        fijar(8, 14 * 60 + 20, 60);
        fijar(10, 15 * 60 + 20, 60);
        const Hoja1 h = HorarioDe("P1");
        HorasBanda = guardadas;
        auto arriba = [&](const char* texto) {
            const ElementoColocado* e = BuscarTexto(h.p, QString::fromLatin1(texto));
            return e ? e->caja.top() : -1000;
        };
        const double escala = h.f->AltoCeldaImpresa / 60.0;
        const int linea = Modelo(1).AltoCelda;
        QCOMPARE(arriba("09:00-10:00") - arriba("08:00-08:10"), static_cast<int>(60 * escala + (linea - 10 * escala)));
        QVERIFY(std::abs(arriba("13:20-14:20") - arriba("10:00-11:00") - (80 * escala + (140 * escala - 2 * static_cast<int>(60 * escala)) - 20 * escala)) <= 1);
        QVERIFY(std::abs(arriba("14:20-15:20") - arriba("13:20-14:20") - 60 * escala) <= 1);
    }

    // The header without the program's element still prints the program's
    // name at its own place; a missing "logo2.jpg" is taken from
    // "logo2.bmp", in the box the header gives it.
    void cabeceraSinNombreDelProgramaYLogo() {
        TModeloCelda& modelo = Modelo(1);
        for (auto& c : modelo.CodigosCabecera) c.asignar(".");
        modelo.CodigosCabecera[12].asignar("Log2");
        modelo.Rectangulos[PrimerRectanguloCabecera + 12] = {300, 0, 340, 30};
        const QString bmp = QString::fromStdString(EnCarpetaPrograma("logo2.bmp"));
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(bmp, "BMP"));
        const Hoja1 h = HorarioDe("P1");
        QFile::remove(bmp);
        QVERIFY(BuscarTexto(h.p, QStringLiteral("Medranto Plus V1")));
        QVERIFY(!BuscarTexto(h.p, QStringLiteral("P1")));  // no abbreviation element placed
        const auto imagen = std::find_if(h.p.begin(), h.p.end(), [](const ElementoColocado& e) { return e.tipo == TipoElemento::Imagen; });
        QVERIFY(imagen != h.p.end());
        QCOMPARE(imagen->caja.size(), QSize(40, 30));
        QCOMPARE(imagen->imagen.pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(std::count_if(h.p.begin(), h.p.end(), [](const ElementoColocado& e) { return e.tipo == TipoElemento::Imagen; }), 1);
    }

    // A typed list of abbreviations framed by commas, each without the
    // blanks around it; a long one is kept whole.
    void listaEnmarcada() {
        const std::string larga = std::string(60, 'A') + "," + std::string(30, 'B') + "," + std::string(20, 'C');
        const struct {
            std::string texto, esperado;
        } casos[] = {{"", ""}, {"   ", ""}, {" , ,", ""}, {"P1", ",P1,"}, {"P1,P10  ", ",P1,P10,"},
                     {"P5, P7,P9", ",P5,P7,P9,"}, {" P1 ,\tP 2 ,, P3", ",P1,P 2,P3,"},
                     {larga, "," + larga + ","}};
        for (const auto& c : casos) QCOMPARE(ListaEnmarcada(c.texto), c.esperado);
    }

    // A timetable wider than its column of the sheet, or taller than the
    // sheet, is drawn smaller: every day and period of it inside its own
    // column, none lost past an edge or drawn over the timetable beside it.
    void horarioDentroDeSuColumna() {
        PestanaSoluc(TMarcoSoluc::TabProfe);
        const std::vector<std::string> profes = AbrevsEnOrden(modulo_->dm.TablaProf);
        const struct {
            int papel, orientacion;
            const char* columnas;
        } casos[] = {{7, 0, "2"}, {9, 1, "1"}, {40, 0, "2"}};  // A4, A6 lying, Letter
        for (const auto& c : casos) {
            GuionModal guion;
            guion.Esperar("FormSelecImprimir", [&](QWidget* w) {
                auto* d = qobject_cast<TFormSelecImprimir*>(w);
                QRadioButton* orientacion = d->RBOrienta[static_cast<std::size_t>(c.orientacion)];
                QTest::mouseClick(orientacion, Qt::LeftButton, {}, QPoint(8, orientacion->height() / 2));
                d->CBTamPapel->setFocus();
                QTest::keyClick(d->CBTamPapel, Qt::Key_Home);
                for (int i = 0; i < c.papel; ++i) QTest::keyClick(d->CBTamPapel, Qt::Key_Down);
                for (auto [caja, texto] : {std::pair{d->EditColumnas, QString::fromLatin1(c.columnas)},
                                           std::pair{d->EdAbrevHorarios, QString::fromStdString(profes[0] + "," + profes[1])}}) {
                    caja->selectAll();
                    QTest::keyClick(caja, Qt::Key_Delete);
                    QTest::keyClicks(caja, texto);
                }
                Pulsar(w, "BOK");
            });
            QCOMPARE(Imprimir(guion), std::size_t{1});
            const auto& v = vista_.ultima();
            const int izquierda = static_cast<int>(std::lround(informe::Pixeles(v.hoja.margenIzq)));
            const int ancho = v.hoja.AnchoColumna();
            const int paso = ancho + static_cast<int>(std::lround(informe::Pixeles(v.hoja.espacioColumnas)));
            const int abajo = static_cast<int>(std::lround(informe::Pixeles(v.hoja.margenSup))) + v.hoja.AltoImprimible();
            std::map<QString, int> veces;
            for (const PaginaColocada& p : v.paginas)
                for (const ElementoColocado& e : p) {
                    const int columna = (e.caja.left() - izquierda) / paso;
                    QVERIFY2(e.caja.left() >= izquierda && e.caja.right() < izquierda + columna * paso + ancho,
                             qPrintable(e.texto));
                    QVERIFY2(e.caja.bottom() < abajo, qPrintable(e.texto));
                    ++veces[e.texto.left(4)];
                }
            QCOMPARE(NumerosImpresos(v.paginas).size(), std::size_t{2});
            for (int d = 0; d < M().nDias; ++d)
                QCOMPARE(veces[QLatin1Char(' ') + QString::fromLatin1(NombresDias[static_cast<std::size_t>(d)].str()).left(3)], 2);
        }
    }

    // The print button on the one-teacher tab: the selection dialog, typed
    // into and confirmed, gives the preview of the teachers it names (range
    // first), written to a PDF file; the paper typed is kept in the layout.
    // Cancelled, nothing prints and the layout keeps its paper.
    void imprimirDesdeElMarcoDeSoluciones() {
        PestanaSoluc(TMarcoSoluc::TabProfe);
        const std::vector<std::string> profes = AbrevsEnOrden(modulo_->dm.TablaProf);
        vista_.pdf = temporal_.filePath(QStringLiteral("profesores.pdf"));
        struct Caso {
            const char* desde;
            const char* hasta;
            const char* lista;
            std::vector<int> esperado;
        };
        const Caso casos[] = {{"", "", "P3,P10", Numeros(profes, {"P3", "P10"})},
                              {"", "", "P3, P10 ,P11", Numeros(profes, {"P3", "P10", "P11"})},
                              {"2", "3 ", "P3", {2, 3}}};
        for (const Caso& c : casos) {
            GuionModal guion;
            guion.Esperar("FormSelecImprimir", [&](QWidget* w) {
                auto escribir = [w](const char* nombre, const char* texto) {
                    auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(nombre));
                    e->selectAll();
                    QTest::keyClick(e, Qt::Key_Delete);
                    QTest::keyClicks(e, QString::fromLatin1(texto));
                };
                escribir("EdDesde", c.desde);
                escribir("EdHasta", c.hasta);
                escribir("EdAbrevHorarios", c.lista);
                escribir("EditAncho", "250");
                Pulsar(w, "BOK");
            });
            QCOMPARE(Imprimir(guion), std::size_t{1});
            QVERIFY(guion.inesperadas.isEmpty());
            QCOMPARE(NumerosImpresos(vista_.ultima().paginas), c.esperado);
            QVERIFY(vista_.ultima().pdfEscrito);
            QVERIFY(PdfValido(vista_.pdf));
            QCOMPARE(Modelo(1).AnchoPapel, 250.0f);
            QCOMPARE(vista_.ultima().hoja.Ancho(), static_cast<int>(std::lround(informe::Pixeles(250))));
        }

        // The real preview opens maximised on the report's first page.
        vista_.abrir = true;
        GuionModal vista;
        vista.Esperar("FormSelecImprimir", [](QWidget* w) { Pulsar(w, "BOK"); });
        vista.Esperar("VistaPrevia", [](QWidget* w) {
            QVERIFY(w->windowState() & Qt::WindowMaximized);
            if (!qgetenv("MEDRANTO_CAPTURAS").isEmpty()) {
                w->setWindowState(Qt::WindowNoState);
                w->resize(900, 1000);
                QTest::qWait(200);
                Capturar(w, QStringLiteral("horario_vista_previa"));
            }
            w->close();
        });
        QCOMPARE(Imprimir(vista), std::size_t{1});
        QVERIFY(vista.inesperadas.isEmpty());
        vista_.abrir = false;

        const float ancho = Modelo(1).AnchoPapel;
        GuionModal guion;
        guion.Esperar("FormSelecImprimir", [&](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EditAncho")), QStringLiteral("9"));
            w->close();
        });
        QCOMPARE(Imprimir(guion), std::size_t{0});
        QCOMPARE(Modelo(1).AnchoPapel, ancho);
        vista_.pdf.clear();
    }

    // The default page design prints a group's header whole: an
    // abbreviation of ten characters and its tutor's full name, typed into
    // the data frame, each in a box as wide as its text.
    void cabeceraPorDefectoEntera() {
        TMarcoDatos& marco = *ventana_->marcoDatos();
        auto texto = [&marco](TipoRecurso t, const char* campo) {
            auto* c = marco.paginaRecurso(t).caja(campo);
            auto* combo = qobject_cast<QComboBox*>(c);
            return combo ? combo->currentText() : qobject_cast<QLineEdit*>(c)->text();
        };
        const QString nombre = QStringLiteral("Francisco Javier Rodr\u00EDguez de la Fuente");
        const QString abrev = QStringLiteral("1BACH-CT-A");
        Mecanografo m(marco);
        m.Pestana(TMarcoDatos::TabProfes);
        const QString tutor = texto(TipoRecurso::Prof, "ABREV"), nombreAntes = texto(TipoRecurso::Prof, "NOMBRE");
        m.Caja(TipoRecurso::Prof, "NOMBRE", nombre);
        m.Pestana(TMarcoDatos::TabGrupos);
        const QString abrevAntes = texto(TipoRecurso::Grup, "ABREV"), tutorAntes = texto(TipoRecurso::Grup, "TUTOR");
        m.Caja(TipoRecurso::Grup, "ABREV", abrev);
        m.Caja(TipoRecurso::Grup, "TUTOR", tutor);
        m.Pestana(TMarcoDatos::TabAulas);
        const auto reponer = qScopeGuard([&] {
            m.Pestana(TMarcoDatos::TabGrupos);
            m.Caja(TipoRecurso::Grup, "ABREV", abrevAntes);
            m.Caja(TipoRecurso::Grup, "TUTOR", tutorAntes);
            m.Pestana(TMarcoDatos::TabProfes);
            m.Caja(TipoRecurso::Prof, "NOMBRE", nombreAntes);
            m.Pestana(TMarcoDatos::TabAulas);
        });

        PestanaSoluc(TMarcoSoluc::TabGrupo);
        GuionModal guion;
        guion.Esperar("FormSelecImprimir", [&abrev](QWidget* w) {
            auto* d = qobject_cast<TFormSelecImprimir*>(w);
            QTest::mouseClick(d->BDefecto, Qt::LeftButton);
            QTest::keyClicks(d->EdAbrevHorarios, abrev);
            Pulsar(w, "BOK");
        });
        QCOMPARE(Imprimir(guion), std::size_t{1});
        QVERIFY(guion.inesperadas.isEmpty());
        const PaginaColocada& p = vista_.ultima().paginas.at(0);
        for (const QString& t : {abrev, QStringLiteral("Tutor: ") + nombre}) {
            const ElementoColocado* e = BuscarTexto(p, t);
            QVERIFY2(e, qPrintable(t));
            QVERIFY2(MedirTexto(e->fuente, t).width() <= e->caja.width(), qPrintable(t));
        }
    }
};

QTEST_MAIN(PruebaHorario)
#include "prueba_horario.moc"
