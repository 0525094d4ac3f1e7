// The collective timetables laid out on pages, on a small timetable built
// in code: columns at the clock times of the bell schedule, folded breaks,
// days apart, sections when the week is wider than the page, the heading
// rows, the rows chosen by range, abbreviations and department, merged
// cells of split sessions, and the lines and texts of each cell.
#include <QtTest>

#include <algorithm>
#include <set>

#include "app/estado_programa.h"
#include "app/modelo_celda.h"
#include "app/ventanas/form_color.h"
#include "comun/colores_pagina.h"
#include "comun/rejillas_prueba.h"
#include "model/colocacion.h"
#include "model/horas_banda.h"
#include "model/modelo.h"
#include "printing/horarios.h"

using namespace medranto;

namespace {

namespace sc = seleccion_colectiva;

// Period p of band b: start time and minutes.
void Periodo(int b, int p, const char* hora, int minutos) {
    THoraBanda& f = HorasBanda[static_cast<std::size_t>(b)][static_cast<std::size_t>(2 * p)];
    f.HORA.asignar(hora);
    f.DURA.asignar(std::to_string(minutos).c_str());
}

// Six periods of an hour: 8, 9, 10; a 50-minute break; 11:50, 12:50; a
// break of 2 hours 5 minutes; 15:55.
void HorarioConDescansos() {
    const std::pair<const char*, int> filas[] = {{"08:00", 60}, {"09:00", 60}, {"10:00", 60},
                                                 {"11:50", 60}, {"12:50", 60}, {"15:55", 60}};
    for (int b = 0; b < NumBandas; ++b)
        for (int p = 0; p < 6; ++p) Periodo(b, p, filas[p].first, filas[p].second);
    (void)NormalizarHorasBanda();
}

std::vector<const ElementoColocado*> Visibles(const PaginaColocada& p, TipoElemento tipo, bool cabecera) {
    std::vector<const ElementoColocado*> r;
    for (const ElementoColocado& e : p)
        if (e.tipo == tipo && e.cabecera == cabecera) r.push_back(&e);
    std::stable_sort(r.begin(), r.end(), [](auto* a, auto* b) {
        return a->caja.top() != b->caja.top() ? a->caja.top() < b->caja.top() : a->caja.left() < b->caja.left();
    });
    return r;
}

// The names of the rows of a page, top to bottom.
QStringList NombresFilas(const PaginaColocada& p, int anchoNombre) {
    QStringList r;
    for (const ElementoColocado* e : Visibles(p, TipoElemento::Texto, false))
        if (e->caja.left() < anchoNombre && !e->texto.isEmpty()) r << e->texto;
    return r;
}

// The elements of the row named `nombre` (its band from the name's top).
struct Fila {
    std::vector<const ElementoColocado*> textos, marcos;
    int arriba = -1;
    // The frame of the cell that starts at x (page x); null when none.
    QRect Marco(int x) const {
        for (const ElementoColocado* e : marcos)
            if (e->caja.left() == x) return e->caja;
        return {};
    }
    // The non-empty texts in a cell that starts at x (page x).
    QStringList EnCelda(int x) const {
        QStringList r;
        for (const ElementoColocado* e : textos)
            if (e->caja.left() >= x && e->caja.left() < x + 58 && !e->texto.isEmpty()) r << e->texto;
        return r;
    }
};
Fila FilaDe(const PaginaColocada& p, const QString& nombre, int alto, int anchoNombre) {
    Fila f;
    for (const ElementoColocado* e : Visibles(p, TipoElemento::Texto, false))
        if (e->texto == nombre && e->caja.left() < anchoNombre) f.arriba = e->caja.top() - 3;
    if (f.arriba < 0) return f;
    auto dentro = [&](const ElementoColocado* e) {
        return e->caja.top() >= f.arriba && e->caja.top() < f.arriba + alto && e->caja.left() >= anchoNombre;
    };
    for (const ElementoColocado* e : Visibles(p, TipoElemento::Texto, false))
        if (dentro(e)) f.textos.push_back(e);
    for (const ElementoColocado* e : Visibles(p, TipoElemento::Rectangulo, false))
        if (dentro(e) && e->trazo != Qt::NoPen) f.marcos.push_back(e);
    return f;
}

}  // namespace

class PruebaHorariosPaginas : public QObject {
    Q_OBJECT

    TModeloCelda& Modelo() { return ModeloCelda(HorarioGrupos, 0); }

    // Three groups B1, B12 and C1; teachers T1 (MAT) and T2 (LEN); a room.
    // B1: a two-part session of subject MA with T1 on day 0 at periods 1-2
    // and a one-part session of LE with T2 on day 1 at period 3.
    void Escuela() {
        TModelo& m = M();
        m.nDias = 2;
        m.nHoras = 6;
        m.usarBandas = 0;
        m.usarMediasHoras = 0;
        MarcarBandasEnUso();
        HorarioConDescansos();
        CrearRecurso(TipoRecurso::Grup, 0, "B1");
        CrearRecurso(TipoRecurso::Grup, 1, "B12");
        CrearRecurso(TipoRecurso::Grup, 2, "C1");
        CrearRecurso(TipoRecurso::Prof, 0, "T1").DEPART.asignar("MAT");
        CrearRecurso(TipoRecurso::Prof, 1, "T2").DEPART.asignar("LEN");
        m.Profes[0].NOMBRE.asignar("Teresa Uno");
        m.Profes[1].NOMBRE.asignar("Tomas Dos");
        CrearRecurso(TipoRecurso::Aula, 0, "A1");
        const char* asignaturas[] = {"MA", "LE"};
        for (int i = 0; i < 2; ++i) {
            m.NomAsigs[static_cast<std::size_t>(i)].id = i;
            m.NomAsigs[static_cast<std::size_t>(i)].ABREV.asignar(asignaturas[i]);
        }
        m.NumNomAsig = 2;
        CrearLinea(0, 0, 0, 0);
        CrearLinea(1, 0, 1, 0);
        PonerAnillo(CrearAnillo(0, 2, 2), 2);           // day 0, periods 2 and 3
        PonerAnillo(CrearAnillo(1, 1, 2), 12 + 4);      // day 1, period 3
        NombresDias[0].asignar("Lunes");
        NombresDias[1].asignar("Martes");
    }

    // Two lines a cell: the subject name's and the teacher's abbreviations.
    void ModeloDePrueba(float anchoPapel) {
        CeldaPorDefecto(HorarioGrupos, 0, ParteTodo);
        TModeloCelda& mc = Modelo();
        mc.NumLineas = 2;
        mc.AltoCelda = 20;
        mc.AnchoCelda = 56;  // 60 pixels a column: one pixel a minute
        for (auto& c : mc.CodigosCelda) c.asignar(".");
        mc.CodigosCelda[0].asignar("As4");
        mc.CodigosCelda[1].asignar("Pr4");
        mc.Rectangulos[0] = {2, 0, 26, 16};
        mc.Rectangulos[1] = {28, 0, 54, 16};
        mc.HoraDesde = 1;
        mc.HoraHasta = 6;
        mc.AnchoPapel = anchoPapel;
        mc.AltoPapel = 210;
        mc.MargenSup = mc.MargenIzq = mc.MargenInf = mc.MargenDer = 10;
        mc.RepetirEnCadaCelda = 0;
        mc.DibujarLineas = 1;
        mc.Borrador = 0;
    }

    VistaColectiva Vista(TipoRecurso t) {
        VistaColectiva v;
        v.recursos = t;
        for (int e = 0; e < M().numRecursos(t); ++e) v.entidades.push_back(e);
        return v;
    }
    VistaColectiva Grupos() { return Vista(TipoRecurso::Grup); }

    // A lesson given at once to groups B12 and C1 by a third teacher T3 in
    // room A1: one ring of two sessions, on day 1 at period 5.
    void AnilloDeDosGrupos() {
        CrearRecurso(TipoRecurso::Prof, 2, "T3").NOMBRE.asignar("Tercero");
        CrearLinea(2, 1, 2, 0);
        CrearLinea(3, 2, 2, 0);
        M().Asignaturas[2].IdNomAsig = M().Asignaturas[3].IdNomAsig = 1;
        M().Asignaturas[2].NALUM = 20;
        M().Asignaturas[3].NALUM = 15;
        M().Grupos[1].GRUPO.asignar("1");
        M().Grupos[2].GRUPO.asignar("2");
        const int a = CrearSesion(2, 2), b = CrearSesion(3, 2);
        Enlazar(a, b);
        PonerAnillo(a, 12 + 8);
        // The room keeps one layer per ring; a second layer naming the
        // ring's other member, as a file may hold it.
        TRejilla& aula = M().Aulas[0].rejilla;
        aula.celda(1, 20) = aula.celda(0, 20) == a ? b : a;
    }

    // The rows' pages prepared.
    const std::vector<PaginaColocada>& Paginas(TFormHorarios& f) {
        f.PrepararPagina();
        f.QR.Preparar();
        return f.QR.paginas();
    }

private slots:
    void init() {
        if (!ModeloCreado()) QCOMPARE(CrearModelo(), 1);
        AjustesPorDefecto();
        VaciarModelo();
        BorrarSolucion(1);
        ConstruirModelosCelda();
        FijarSeleccionColectiva(0, 0, {}, {}, false);
        Escuela();
        ModeloDePrueba(297);
    }

    // Columns keep the clock distances of the bell schedule: a 50-minute
    // break stays, one of 2 hours 5 minutes prints 5 minutes wide, and the
    // next day starts 10 minutes after the previous one ends.
    void columnasAHoraDeReloj() {
        GeometriaHorarios g;
        CalcularGeometria(g, 1, 6, 60, 2000);
        const int esperadas[] = {0, 60, 120, 230, 290, 355, 425, 485, 545, 655, 715, 780};
        for (int k = 0; k < 12; ++k) {
            QCOMPARE(g.XColumna[0][static_cast<std::size_t>(2 * k)], esperadas[k]);
            QCOMPARE(g.AnchoColumna[0][static_cast<std::size_t>(2 * k)], 60);
            QCOMPARE(g.XColumna[0][static_cast<std::size_t>(2 * k + 1)], -1);  // no column at the half rows
        }
        QCOMPARE(g.XColumna[1][0], -1);  // the second schedule is not in use
        QCOMPARE(g.NumSecciones, 1);
    }

    // With half hours every half row is a column and 30 minutes take one
    // cell's width.
    void mediasHorasDoblanLaEscala() {
        M().usarMediasHoras = 1;
        for (int r = 0; r < 12; ++r) {
            char hora[8];
            std::snprintf(hora, sizeof hora, "%02d:%02d", 8 + r / 2, r % 2 ? 30 : 0);
            HorasBanda[0][static_cast<std::size_t>(r)].HORA.asignar(hora);
            HorasBanda[0][static_cast<std::size_t>(r)].DURA.asignar("30");
        }
        (void)NormalizarHorasBanda();
        GeometriaHorarios g;
        CalcularGeometria(g, 1, 6, 60, 2000);
        for (int s = 0; s < 12; ++s) {
            QCOMPARE(g.XColumna[0][static_cast<std::size_t>(s)], 60 * s);
            QCOMPARE(g.AnchoColumna[0][static_cast<std::size_t>(s)], 60);
        }
    }

    // A week wider than the page is cut where a column would pass the
    // page's width; the page start of each section follows the last
    // column the previous section showed.
    void seccionesYComienzoDePagina() {
        GeometriaHorarios g;
        CalcularGeometria(g, 1, 6, 60, 450);
        QCOMPARE(g.NumSecciones, 2);
        QCOMPARE(g.InicioSecciones[0], (std::vector<int>{0, 12}));
        QCOMPARE(g.ColumnasPorPagina, 7);
        const InicioPagina primera = CalcularInicioPagina(g, {0, 0});
        QCOMPARE(primera.columna, 0);
        QCOMPARE(primera.x, 0);
        const InicioPagina segunda = CalcularInicioPagina(g, {10, 0});
        QCOMPARE(segunda.columna, 12);
        QCOMPARE(segunda.x, 425);
        QCOMPARE(CalcularInicioPagina(g, {22, 0}).x, -1);  // nothing left
    }

    // The shown periods are brought inside the timetable and stay so.
    void periodosMostradosAcotados() {
        Modelo().HoraDesde = 0;
        Modelo().HoraHasta = 9;
        TFormHorarios f(Grupos(), Modelo());
        f.PrepararPagina();
        QCOMPARE(Modelo().HoraDesde, 1);
        QCOMPARE(Modelo().HoraHasta, 6);
        QCOMPARE(f.geometria().periodosMostrados, 6);
    }

    // One page: title, two heading rows (days over periods, one per
    // column), a row per group in the list's order with its abbreviation;
    // the split session is one cell two columns wide, with its texts once.
    void paginaDeGrupos() {
        RotulosImpresos[RotuloHorario].asignar("Horario");
        RotulosImpresos[RotuloGrupo].asignar("Grupo");
        Modelo().CodigosCabecera[0].asignar("Tit");
        Modelo().Rectangulos[PrimerRectanguloCabecera] = {10, 5, 200, 25};
        TFormHorarios f(Grupos(), Modelo());
        f.PrepararPagina();
        f.QR.Preparar();
        QCOMPARE(f.QR.paginas().size(), std::size_t{1});
        const PaginaColocada& p = f.QR.paginas()[0];
        const int x0 = 38 + f.AnchoCabeceraFila();  // the rows start at the left margin of 10 mm
        QStringList cabecera;
        for (const ElementoColocado* e : Visibles(p, TipoElemento::Texto, true)) cabecera << e->texto;
        QVERIFY(cabecera.contains(QStringLiteral("Horario x Grupo")));
        QCOMPARE(cabecera.count(QStringLiteral(" Lunes")), 6);
        QCOMPARE(cabecera.count(QStringLiteral(" Martes")), 6);
        QVERIFY(cabecera.contains(QStringLiteral("08:00-09:00")));
        QVERIFY(cabecera.contains(QStringLiteral("15:55-16:55")));
        QCOMPARE(NombresFilas(p, x0), (QStringList{"B1", "B12", "C1"}));

        const Fila b1 = FilaDe(p, QStringLiteral("B1"), f.DetailBand().alto, x0);
        // Every column framed, empty ones too, but the split session's two
        // columns make one cell.
        QCOMPARE(b1.marcos.size(), std::size_t{11});
        QCOMPARE(b1.Marco(x0 + 60).width(), 59 + 60);
        QVERIFY(b1.Marco(x0 + 120).isNull());
        QCOMPARE(b1.Marco(x0).width(), 59);
        QCOMPARE(b1.EnCelda(x0 + 60), (QStringList{"MA", "T1"}));
        QCOMPARE(b1.EnCelda(x0 + 120), QStringList());
        QCOMPARE(b1.EnCelda(x0 + 545), (QStringList{"LE", "T2"}));
        QCOMPARE(b1.Marco(x0 + 545).width(), 59);
    }

    // A page narrower than the week: the first section ends with Monday,
    // the second shows Tuesday; each prints every group again on a page of
    // its own, and no empty page follows.
    void seccionesEnPaginasPropias() {
        ModeloDePrueba(150);
        TFormHorarios f(Grupos(), Modelo());
        const auto& paginas = Paginas(f);
        QCOMPARE(f.geometria().NumSecciones, 2);
        QCOMPARE(paginas.size(), std::size_t{2});
        const int x0 = 38 + f.AnchoCabeceraFila();
        for (std::size_t n = 0; n < 2; ++n) {
            QStringList cabecera;
            for (const ElementoColocado* e : Visibles(paginas[n], TipoElemento::Texto, true)) cabecera << e->texto;
            QCOMPARE(cabecera.count(QStringLiteral(" Lunes")), n == 0 ? 6 : 0);
            QCOMPARE(cabecera.count(QStringLiteral(" Martes")), n == 0 ? 0 : 6);
            QCOMPARE(NombresFilas(paginas[n], x0), (QStringList{"B1", "B12", "C1"}));
        }
        const Fila b1 = FilaDe(paginas[1], QStringLiteral("B1"), f.DetailBand().alto, x0);
        QCOMPARE(b1.EnCelda(x0 + 545 - 425), (QStringList{"LE", "T2"}));
    }

    // The rows printed by range, abbreviation list and department, in this
    // order of precedence; the range counts positions in the list.
    void filasElegidas() {
        const struct {
            int desde, hasta;
            const char *lista, *departamento;
            TipoRecurso tipo;
            QStringList filas;
        } casos[] = {
            {2, 3, "C1", "", TipoRecurso::Grup, {"B12", "C1"}},
            {2, 0, "B1", "", TipoRecurso::Grup, {"B1"}},  // one bound only: the list decides
            {0, 0, "B1 ", "", TipoRecurso::Grup, {"B1"}},  // not B12
            {0, 0, "B1,C1", "", TipoRecurso::Grup, {"B1", "C1"}},
            {0, 0, "B1, C1", "", TipoRecurso::Grup, {"B1", "C1"}},  // blanks after a comma
            {0, 3, "", "", TipoRecurso::Grup, {"B1", "B12", "C1"}},
            {0, 0, "", "mat", TipoRecurso::Prof, {"Teresa Uno"}},
            {0, 0, "", "mat", TipoRecurso::Grup, {"B1", "B12", "C1"}},  // teachers only
        };
        for (const auto& c : casos) {
            FijarSeleccionColectiva(c.desde, c.hasta, c.lista, c.departamento, false);
            TFormHorarios f(Vista(c.tipo), Modelo());
            const auto& paginas = Paginas(f);
            QCOMPARE(NombresFilas(paginas[0], 38 + f.AnchoCabeceraFila()), c.filas);
        }
        FijarSeleccionColectiva(0, 0, std::string(150, 'B'), "", false);
        QCOMPARE(sc::ListaAbreviaturas.size(), std::size_t{152});  // a long list is kept whole
    }

    // An empty cell shows its frame and the entity's availability mark;
    // a cell with a lesson shows its texts and the mark of its half-slot.
    void marcaDeDisponibilidad() {
        TModeloCelda& mc = Modelo();
        mc.CodigosCelda[2].asignar("Pref");
        mc.Rectangulos[1] = {24, 0, 42, 16};
        mc.Rectangulos[2] = {44, 0, 54, 16};
        TRecurso& b1 = M().Grupos[0];
        b1.CUAD.fill('0');
        b1.CUAD[0] = 'x';
        TFormHorarios f(Grupos(), mc);
        const auto& paginas = Paginas(f);
        const int x0 = 38 + f.AnchoCabeceraFila();
        const Fila fila = FilaDe(paginas[0], QStringLiteral("B1"), f.DetailBand().alto, x0);
        QCOMPARE(fila.EnCelda(x0), QStringList{"x"});
        QCOMPARE(fila.EnCelda(x0 + 60), (QStringList{"MA", "T1", "0"}));
        QCOMPARE(fila.EnCelda(x0 + 230), QStringList{"0"});
    }

    // Printed in colour, a subject name whose two colours are alike prints
    // black on white, as the grids show it (not black on black); one with
    // colours of its own prints in them.
    void coloresIgualesImprimenEnBlancoYNegro() {
        TModeloCelda& mc = Modelo();
        mc.Borrador = 0;
        FijarSeleccionColectiva(0, 0, {}, {}, true);
        {
            const ColoresDeAsignaturas iguales(0, 0);
            TFormHorarios f(Grupos(), mc);
            QCOMPARE(RellenosDeColor(Paginas(f)[0], Qt::black), 0);
        }
        const ColoresDeAsignaturas propios(0x00FF00, 0x0000FF);
        TFormHorarios f(Grupos(), mc);
        QVERIFY(RellenosDeColor(Paginas(f)[0], QColorDeValor(0x00FF00)) > 0);
    }

    // A free cell text of three lines under the lesson of a four-line cell.
    void textoLibreBajoLaSesion() {
        Modelo().NumLineas = 4;
        TTextoCelda& t = M().TextosCelda[0];
        t.hora = 2;
        t.grupo = 0;
        t.textos[0].asignar("uno");
        t.textos[1].asignar("dos");
        t.textos[2].asignar("tres");
        M().NumTextosCelda = 1;
        TFormHorarios f(Grupos(), Modelo());
        const auto& paginas = Paginas(f);
        const int x0 = 38 + f.AnchoCabeceraFila();
        const Fila fila = FilaDe(paginas[0], QStringLiteral("B1"), f.DetailBand().alto, x0);
        QCOMPARE(fila.EnCelda(x0 + 60), (QStringList{"MA", "T1", "uno", "dos", "tres"}));
        std::vector<int> arriba;
        for (const ElementoColocado* e : fila.textos)
            if (e->texto == "uno" || e->texto == "dos" || e->texto == "tres") arriba.push_back(e->caja.top() - fila.arriba);
        QCOMPARE(arriba, (std::vector<int>{20 + 2, 40 + 2, 60 + 2}));  // line g at 20 g + 2
    }

    // Two groups of one ring in one room: the room's cell lists each
    // lesson once, though two of its layers hold the ring; the teacher
    // gets two lines, or one reading both groups with their pupils added
    // when groups are gathered.
    void anilloDeDosGrupos() {
        AnilloDeDosGrupos();
        TModeloCelda& mc = ModeloCelda(HorarioAulas, 0);
        const TModeloCelda base = Modelo();
        mc = base;
        mc.NumLineas = 4;
        mc.CodigosCelda[1].asignar("Gr");
        {
            TFormHorarios f(Vista(TipoRecurso::Aula), mc);
            const auto& paginas = Paginas(f);
            const int x0 = 38 + f.AnchoCabeceraFila();
            const Fila a1 = FilaDe(paginas[0], QStringLiteral("A1"), f.DetailBand().alto, x0);
            QCOMPARE(a1.EnCelda(x0 + 715), (QStringList{"LE", "B12", "LE", "C1"}));
        }
        TModeloCelda& mp = ModeloCelda(HorarioProfes, 0);
        mp = base;
        mp.CodigosCelda[1].asignar("Gru");
        mp.CodigosCelda[2].asignar("NAI");
        mp.Rectangulos[1] = {24, 0, 38, 16};
        mp.Rectangulos[2] = {40, 0, 54, 16};
        for (const bool acumular : {false, true}) {
            mp.AcumularGrupos = acumular;
            TFormHorarios f(Vista(TipoRecurso::Prof), mp);
            const auto& paginas = Paginas(f);
            const int x0 = 38 + f.AnchoCabeceraFila();
            const Fila t3 = FilaDe(paginas[0], QStringLiteral("Tercero"), f.DetailBand().alto, x0);
            QCOMPARE(t3.EnCelda(x0 + 715),
                     acumular ? (QStringList{"LE", "1,2", "35"}) : (QStringList{"LE", "1", "20", "LE", "2", "15"}));
        }
    }

    // A layout whose stored cell size cannot be laid out (a record of
    // zeros, a negative or huge size) prints with the size a new timetable
    // gives it, measure by measure: the same pages as that size typed in,
    // each lesson in a cell of two lines of 24 pixels.
    void medidaInutilComoLaDeUnHorarioNuevo() {
        Modelo().AltoCelda = 24;  // the groups' first layout of a new timetable: 24 x 92
        Modelo().AnchoCelda = 92;
        QStringList esperada;
        {
            TFormHorarios f(Grupos(), Modelo());
            esperada = Disposicion(Paginas(f));
            const int x0 = 38 + f.AnchoCabeceraFila();
            const Fila b1 = FilaDe(f.QR.paginas()[0], QStringLiteral("B1"), f.DetailBand().alto, x0);
            QCOMPARE(b1.EnCelda(x0 + 96), (QStringList{"MA", "T1"}));  // the second hour: 96 pixels an hour
            QCOMPARE(b1.Marco(x0 + 96).height(), 2 * 24 + 4);
        }
        const struct {
            int32_t alto, ancho;
        } casos[] = {{0, 0}, {-24, 1 << 20}, {0, 92}, {24, -1}};
        for (const auto& c : casos) {
            Modelo().AltoCelda = c.alto;
            Modelo().AnchoCelda = c.ancho;
            TFormHorarios f(Grupos(), Modelo());
            QCOMPARE(Disposicion(Paginas(f)), esperada);
        }
    }

    // With more lessons than lines the first ones fill the cell.
    void masSesionesQueLineas() {
        AnilloDeDosGrupos();
        TModeloCelda& mc = ModeloCelda(HorarioAulas, 0);
        mc = Modelo();
        mc.NumLineas = 1;
        TFormHorarios f(Vista(TipoRecurso::Aula), mc);
        const auto& paginas = Paginas(f);
        const int x0 = 38 + f.AnchoCabeceraFila();
        const Fila a1 = FilaDe(paginas[0], QStringLiteral("A1"), f.DetailBand().alto, x0);
        QCOMPARE(a1.EnCelda(x0 + 715), (QStringList{"LE", "T3"}));
    }

    // Two bell schedules in use (C1 follows the second, half an hour
    // later): three heading rows, days over band 0 over band 1; the
    // teacher's band-1 lesson is framed in dark red and left out when its
    // band is not shown.
    void dosHorariosDeTimbres() {
        TModelo& m = M();
        m.usarBandas = 1;
        m.Grupos[2].BANDAH = 1;
        m.Grupos[0].BANDAH = 0;
        m.Grupos[1].BANDAH = 0;
        MarcarBandasEnUso();
        const char* horas[] = {"08:30", "09:30", "10:30", "12:20", "13:20", "16:25"};
        for (int p = 0; p < 6; ++p) Periodo(1, p, horas[p], 60);
        (void)NormalizarHorasBanda();
        ConstruirSolapeBandas();
        CrearLinea(2, 2, 1, 0);
        M().Asignaturas[2].IdNomAsig = 1;
        const int s = CrearAnillo(2, 1, 2);
        M().Sesiones[static_cast<std::size_t>(s)].banda = 1;
        PonerAnillo(s, 0);  // day 0, first period of band 1
        QCOMPARE(M().Sesiones[static_cast<std::size_t>(s)].hora, 0);
        TModeloCelda& mp = ModeloCelda(HorarioProfes, 0);
        mp = Modelo();
        for (const bool ver : {true, false}) {
            VistaColectiva v = Vista(TipoRecurso::Prof);
            v.marcosProf[1] = ver;
            TFormHorarios f(v, mp);
            const auto& paginas = Paginas(f);
            const int x0 = 38 + f.AnchoCabeceraFila();
            const Fila t2 = FilaDe(paginas[0], QStringLiteral("Tomas Dos"), f.DetailBand().alto, x0);
            QCOMPARE(t2.EnCelda(x0 + 30), ver ? (QStringList{"LE", "T2"}) : QStringList());
            QCOMPARE(!t2.Marco(x0 + 30).isNull(), ver);
            for (const ElementoColocado* e : t2.marcos)
                QCOMPARE(e->tinta, e->caja.left() == x0 + 30 ? QColor(128, 0, 0) : QColor(Qt::black));
            // Monday's first band-0 cell lies under the band-1 lesson: no frame there.
            QCOMPARE(t2.Marco(x0).isNull(), ver);
        }
        TFormHorarios f(Grupos(), Modelo());
        const auto& paginas = Paginas(f);
        std::set<int> filas;
        for (const ElementoColocado* e : Visibles(paginas[0], TipoElemento::Texto, true))
            if (e->texto.startsWith(QLatin1Char(' ')) || e->texto.contains(QLatin1Char('-'))) filas.insert(e->caja.top());
        QCOMPARE(filas.size(), std::size_t{3});
    }

    // Two bell schedules (band 0 an hour a period from 8:00): band 1's
    // periods drifting apart from band 0's (45 minutes each from 8:00), or
    // an afternoon shift (from 15:00). On every width of paper each of
    // C1's band-1 lessons prints once: also one whose band-0 column of the
    // same period lies past the page's edge while its own ends before it,
    // one left before the page start, and those past the pages that
    // either schedule's columns alone would need.
    void dosHorariosEnCadaAnchoDePapel() {
        TModelo& m = M();
        m.usarBandas = 1;
        m.Grupos[2].BANDAH = 1;
        MarcarBandasEnUso();
        CrearRecurso(TipoRecurso::Prof, 2, "T3");
        CrearLinea(2, 2, 2, IdVacio).IdNomAsig = 1;
        for (int hora = 0; hora < 24; hora += 2) {
            const int s = CrearAnillo(2, 1, 2);
            M().Sesiones[static_cast<std::size_t>(s)].banda = 1;
            PonerAnillo(s, hora);
        }
        const struct {
            int inicio, minutos;  // band 1: start of its first period, length of each
        } casos[] = {{8 * 60, 45}, {15 * 60, 60}};
        for (const auto& c : casos) {
            for (int p = 0; p < 6; ++p) {
                char hora[16];
                std::snprintf(hora, sizeof hora, "%02d:00", 8 + p);
                Periodo(0, p, hora, 60);
                const int minuto = c.inicio + c.minutos * p;
                std::snprintf(hora, sizeof hora, "%02d:%02d", minuto / 60, minuto % 60);
                Periodo(1, p, hora, c.minutos);
            }
            (void)NormalizarHorasBanda();
            ConstruirSolapeBandas();
            for (int ancho = 90; ancho <= 200; ancho += 2) {
                ModeloDePrueba(static_cast<float>(ancho));
                TFormHorarios f(Grupos(), Modelo());
                int lecciones = 0;
                for (const PaginaColocada& p : Paginas(f)) {
                    const int x0 = 38 + f.AnchoCabeceraFila();
                    const Fila c1 = FilaDe(p, QStringLiteral("C1"), f.DetailBand().alto, x0);
                    for (const ElementoColocado* e : c1.textos) lecciones += e->texto == QStringLiteral("LE");
                    // No cell lies over another: a break is folded only where neither schedule has a period.
                    for (std::size_t k = 1; k < c1.marcos.size(); ++k)
                        QVERIFY(c1.marcos[k]->caja.left() > c1.marcos[k - 1]->caja.right());
                }
                QVERIFY2(lecciones == 12, qPrintable(QStringLiteral("from %1, %2 mm: %3 of 12").arg(c.inicio).arg(ancho).arg(lecciones)));
            }
        }
    }
};

QTEST_MAIN(PruebaHorariosPaginas)
#include "prueba_horarios_paginas.moc"
