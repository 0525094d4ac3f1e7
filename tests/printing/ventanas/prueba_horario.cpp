// The individual timetables on paper, on a generated school: the lessons of
// a teacher in the cells of their day and hour, which timetables print
// (list, range, current one, department, "*"), the comment and subject list
// under the grid, the page and column breaks, the corrections of the shown
// periods, and the PDF file written without any dialog.
#include <QtTest>

#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>

#include "app/modelo_celda.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "model/anillos.h"
#include "model/modelo.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"
#include "printing/horario.h"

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

private slots:
    void initTestCase() { QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_)); }
    void cleanupTestCase() {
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
        for (const char* abrev : {"P1", "P2"}) {
            ListaAbrevImprimir = std::string(",") + abrev + ",";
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

    // The PDF file of one group, of every group, and none for another kind.
    void horarioAPdf() {
        const QString uno = temporal_.filePath(QStringLiteral("g1.pdf"));
        const QString todos = temporal_.filePath(QStringLiteral("grupos.pdf"));
        const QString ninguno = temporal_.filePath(QStringLiteral("ninguno.pdf"));
        HorarioAPdf(2, ",G1,", uno.toStdString());
        HorarioAPdf(2, "", todos.toStdString());
        HorarioAPdf(4, "", ninguno.toStdString());
        QVERIFY(PdfValido(uno));
        QVERIFY(PdfValido(todos));
        QVERIFY(QFileInfo(todos).size() > QFileInfo(uno).size());
        QVERIFY(!QFileInfo::exists(ninguno));
        QCOMPARE(ListaAbrevImprimir, std::string());  // another kind leaves the selection as it was
    }
};

QTEST_MAIN(PruebaHorario)
#include "prueba_horario.moc"
