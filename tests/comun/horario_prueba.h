// Test fixture for timetable files: a temporary program folder with its
// databases, the data module, recorded message and status ports, and a
// builder of a small timetable in the model (teachers, groups, rooms,
// subject lines, a connection with its matrix, placed sessions with a ring,
// free cell texts, comments and two bell schedules) that writes its input
// tables and saves it as a file through the save of the program.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "comun/carpeta_temporal.h"
#include "comun/modelo_prueba.h"
#include "comun/puerto_estado_prueba.h"
#include "comun/puertos_prueba.h"
#include "comun/rejillas_prueba.h"
#include "comun/tablas_entrada_prueba.h"
#include "model/asignaclav.h"
#include "model/codigos.h"
#include "model/colocacion.h"
#include "model/destino_errores.h"
#include "model/horas_banda.h"
#include "model/mensajes.h"

namespace medranto {

inline std::string LeerBytes(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PruebaHorario : public PruebaModelo {
protected:
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;
    PuertoMensajesGuion mensajes;
    PuertoEstadoGrabado estado;

    void SetUp() override {
        PruebaModelo::SetUp();
        LiberarTrabajoAsig();
        Horario() = EstadoHorario{};
        Puerto<PuertoMensajes>::Instalar(&mensajes);
        Puerto<PuertoEstado>::Instalar(&estado);
        PrepararCarpetaPrograma();
        // The program works in its own folder, which is this test's own:
        // files it writes beside it (medranto.ini) are never shared with
        // tests running at the same time.
        carpetaAnterior_ = std::filesystem::current_path();
        std::filesystem::current_path(CarpetaProgramaUsuario());
        dm = std::make_unique<TDataMod>();
        ASSERT_EQ(RenovarBasesTrabajo(*dm), 1);
    }
    void TearDown() override {
        dm.reset();
        if (!carpetaAnterior_.empty()) std::filesystem::current_path(carpetaAnterior_);
        LiberarTrabajoAsig();
        Puerto<PuertoMensajes>::Instalar(nullptr);
        Puerto<PuertoEstado>::Instalar(nullptr);
    }

    std::string Archivo(const std::string& nombre) const { return carpeta.archivo(nombre); }

private:
    std::filesystem::path carpetaAnterior_;

protected:

    // Row r of band b starts at 08:00 (band 1 at 08:15) plus r half hours.
    static void HorasDeBandas() {
        BandasPorDefecto();
        for (int b = 0; b < NumBandas; ++b)
            for (int r = 0; r < MaxMediasDia; ++r) {
                char hora[8];
                std::snprintf(hora, sizeof hora, "%02d:%02d", 8 + r / 2, (r % 2) * 30 + b * 15);
                HorasBanda[b][r].HORA.asignar(hora);
                HorasBanda[b][r].DURA.asignar("30");
            }
        HorasBanda[1][0].TEXTO.asignar("Recreo");
        TextosDiasHoras[1][2][3].asignar("X-2\xBD");
    }

    TRecurso& Recurso(TipoRecurso tipo, int i, const char* abrev, const char* nombre) {
        TRecurso& r = CrearRecurso(tipo, i, abrev);
        r.N = i + 1;
        r.NOMBRE.asignar(nombre);
        r.CUAD.fill('.');
        return r;
    }

    int NomAsig(int i, const char* abrev, const char* nombre) {
        TNomAsig& n = m().NomAsigs[i];
        n.id = i;
        n.ABREV.asignar(abrev);
        n.NOMBRE.asignar(nombre);
        n.POND = 1;
        n.COLORFONDO = 0x00FF00 + i;
        n.ESTILOFOND = 4;
        m().NumNomAsig = i + 1;
        return i;
    }

    TAsignatura& Linea(int i, const char* asig, const char* grup, const char* prof, const char* aula) {
        TAsignatura& a = m().Asignaturas[i];
        a.id = i;
        a.ASIG.asignar(asig);
        a.GRUP.asignar(grup);
        a.PROF.asignar(prof);
        a.AULA[0].asignar(aula);
        a.SESI.asignar("2");
        a.NHORAS.asignar("2");
        a.CUAD.fill('.');
        m().NumAsig = i + 1;
        return a;
    }

    // A session of line l (its resources from the line) alone in its ring.
    int Sesion(int l, int largo, int parte = 0) {
        const int s = CrearSesion(l, largo, 0, parte);
        TSesion& x = m().Sesiones[s];
        const TAsignatura& a = m().Asignaturas[l];
        x.nomAsig = a.IdNomAsig;
        x.grupo = a.IdGrupo;
        x.prof = a.IdProf;
        x.aula = a.IdAula;
        x.banda = static_cast<uint8_t>(a.IdGrupo >= 0 && a.IdGrupo < MaxGrupos ? m().Grupos[a.IdGrupo].BANDAH : 0);
        return s;
    }

    // The timetable of the fixture, keys resolved and sessions placed.
    void ConstruirHorario() {
        TModelo& mo = m();
        mo.nDias = 5;
        mo.nHoras = 6;
        mo.Corte = {3, 0, 0, 0, 0, 0};
        mo.usarBandas = 1;
        mo.usarNombresAsig = 1;
        mo.UsarMacrosPref = 1;  // the codes below use day letters
        HorasDeBandas();
        NomAsig(0, "MAT", "Matem\xE1ticas");
        NomAsig(1, "LEN", "Lengua");
        NomAsig(2, "FIS", "F\xEDsica");
        TRecurso& p1 = Recurso(TipoRecurso::Prof, 0, "P1", "Pilar");
        p1.DEPART.asignar("CIENCIAS");
        p1.MAXHDIA = 5;
        p1.MINHDIA = 1;
        ConvertirTextoAPref(p1.PREF, "LI(1,3),Mx(0,2)");
        p1.CUAD[3] = 'x';
        Recurso(TipoRecurso::Prof, 1, "P2", "Pablo").DEPART.asignar("LETRAS");
        Recurso(TipoRecurso::Prof, 2, "P3", "Pedro").DEPART.asignar("CIENCIAS");
        TRecurso& g1 = Recurso(TipoRecurso::Grup, 0, "G1", "");
        g1.NIVEL.asignar("1ESO");
        g1.CURSO.asignar("A");
        g1.BANDAH = 0;
        Recurso(TipoRecurso::Grup, 1, "G2", "").BANDAH = 1;
        Recurso(TipoRecurso::Aula, 0, "A1", "Aula uno").MAXALUM() = 30;
        Recurso(TipoRecurso::Aula, 1, "A2", "Aula dos").CUAD[14] = 'p';
        ConvertirTextoAPref(Linea(0, "MAT", "G1", "P1", "A1").PREF, "Lx(0,2)");
        Linea(1, "LEN", "G2", "P2", "A2").NALUM = 25;
        Linea(2, "FIS", "G1", "P3", "").NCON = 1;
        Linea(3, "MAT", "G2", "P2", "").NCON = 1;
        for (int l : {2, 3}) mo.Asignaturas[l].SESICON.asignar("2");
        ClavesPendientes = 1;
        ASSERT_EQ(AsignaClav(), 1);
        ASSERT_FALSE(mo.Conexiones[1].Matriz.empty());

        const int anillo = Sesion(0, 2, 0);  // one lesson in two parts: a ring
        Sesion(0, 2, 1);
        mo.Sesiones[anillo].numPartes = mo.Sesiones[anillo + 1].numPartes = 2;
        Enlazar(anillo, anillo + 1);
        const int len = Sesion(1, 2);
        const int conex = Sesion(2, 2);
        Sesion(3, 2);
        Enlazar(conex, conex + 1);
        Sesion(1, 2);  // left unplaced
        PonerAnillo(anillo, 0);
        PonerAnillo(len, 12);
        PonerAnillo(conex, 24);
        mo.Sesiones[len].flags = SesionFija;
        ASSERT_EQ(mo.Sesiones[anillo + 1].hora, 2);

        TTextoCelda& t0 = mo.TextosCelda[0];
        t0.hora = 8;
        t0.prof = 0;
        t0.textos[0].asignar("REUNI\xD3N");
        t0.textos[4].asignar("Sala");
        TTextoCelda& t1 = mo.TextosCelda[1];
        t1.hora = 30;
        t1.grupo = 1;
        t1.textos[1].asignar("Excursi\xF3n");
        mo.NumTextosCelda = 2;
        mo.TextoComentar.asignar("Comentario general");
        mo.TextoComentaf.asignar("Comentario final");
        mo.Comentarios[0] = {'P', 0, {}};
        mo.Comentarios[0].texto.asignar("Tutora de 1\xBA");
        mo.Comentarios[4] = {'G', 1, {}};
        mo.Comentarios[4].texto.asignar("Grupo de tarde");
        mo.SolucionModificada = 1;
    }

    // Builds the timetable, writes its input tables and saves it at `ruta`.
    void GuardarHorario(const std::string& ruta) {
        ConstruirHorario();
        EscribirTablasEntrada(*dm);
        Horario().ArchivoActual = ruta;
        ASSERT_EQ(SalvarHorario(*dm, ruta), 1);
    }
};

// A working database whose fault rows are kept in memory, for the readers
// that report what they repaired.
class PruebaHorarioConFaltas : public PruebaHorario {
protected:
    DestinoErroresMemoria errores;

    void SetUp() override {
        PruebaHorario::SetUp();
        Puerto<DestinoErrores>::Instalar(&errores);
    }
    void TearDown() override {
        Puerto<DestinoErrores>::Instalar(nullptr);
        PruebaHorario::TearDown();
    }
};

}  // namespace medranto
