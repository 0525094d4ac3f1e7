#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/escuela_completa_prueba.h"
#include "comun/ficha_profesor_prueba.h"
#include "comun/mime_prueba.h"
#include "comun/puertos_prueba.h"
#include "comun/servidor_smtp_prueba.h"
#include "comun/sin_raton.h"
#include "comun/ventana_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "exchange/correo_horarios.h"
#include "exchange/ventanas/enviar_email.h"
#include "model/archivo_ini.h"
#include "model/mensajes.h"
#include "model/utilidades.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

void Pagina(QWidget* w, int indice) {
    auto* paginas = Hijo<QTabWidget>(w, "PageControl");
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(indice).center());
    QCOMPARE(paginas->currentIndex(), indice);
}

// Replaces a box's text by typing.
void Teclear(QWidget* w, const char* caja, const QString& texto) {
    QWidget* e = Hijo<QWidget>(w, caja);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar c : texto) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(e, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(e, c.toLatin1());
        else  // a key of a Spanish keyboard
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void MarcarFila(QWidget* w, int fila) {
    auto* rejilla = Hijo<QTableWidget>(w, "wwDBGridProfes");
    const QRect celda = rejilla->visualRect(rejilla->model()->index(fila, 1));
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, celda.center());
}

// The grid's row of the teacher with that address.
int FilaDe(QWidget* w, const char* email) {
    auto* rejilla = Hijo<QTableWidget>(w, "wwDBGridProfes");
    for (int f = 0; f < rejilla->rowCount(); ++f)
        if (rejilla->item(f, 4)->text() == QLatin1String(email)) return f;
    qFatal("falta %s", email);
}

bool Marcada(QWidget* w, int fila) {
    return Hijo<QTableWidget>(w, "wwDBGridProfes")->item(fila, 1)->checkState() == Qt::Checked;
}

std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

class PruebaEnviarEmail : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    PuertoMensajesGuion guion_;
    std::unique_ptr<TDataMod> dm_;
    std::unique_ptr<ServidorSmtpPrueba> servidor_;
    std::string centro_;
    std::vector<std::string> abrevs_;  // teachers in the order of the grid

    void AbrirCentro(TMainForm& ventana) {
        ventana.resize(1200, 800);
        ventana.show();
        QVERIFY(ventana.AbrirArchivo(centro_));
        guion_.mostrados.clear();
    }

    // The account of the local server typed into the settings page.
    void Configurar(QWidget* d, bool gmail) {
        Pagina(d, 2);
        Teclear(d, "EdDireccionEmailCentro", QStringLiteral("jefatura@escuela.es"));
        Teclear(d, "EdSMTPEmailCentro", QStringLiteral("127.0.0.1"));
        Teclear(d, "EdPuertoSMTPEmailCentro", QString::number(servidor_->puerto()));
        Teclear(d, "EdUsuarioEmailCentro", QStringLiteral("jefatura"));
        Teclear(d, "EdPasswordEmailCentro", QStringLiteral("clave-secreta"));
        auto* gm = Hijo<QCheckBox>(d, "CBGMail");
        if (gm->isChecked() != gmail) QTest::mouseClick(gm, Qt::LeftButton, {}, QPoint(5, gm->height() / 2));
        QCOMPARE(gm->isChecked(), gmail);
        QVERIFY(!Hijo<QCheckBox>(d, "CBAutSegura")->isVisible());
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        dm_ = std::make_unique<TDataMod>();
        DataMod = dm_.get();
        Puerto<PuertoMensajes>::Instalar(&guion_);
        const std::string datos = (entorno_.carpetaPrograma() + QStringLiteral("/datos")).toStdString();
        fs::create_directories(datos);
        centro_ = datos + "/Centro.dat";
        QCOMPARE(RenovarBasesTrabajo(*dm_), 1);
        QVERIFY(CrearModelo() == 1);
        AjustesProgramaPorDefecto();  // as at start: the saved layouts have a page
        QVERIFY(GuardarEscuelaCompleta(*dm_, centro_));
        // Three teachers with addresses (the second one wrong); the first tutors two groups.
        TModelo& m = M();
        QVERIFY(m.NumProfes >= 3 && m.NumGrupos >= 2);
        m.Profes[0].EMAIL.asignar("primero@escuela.es");
        m.Profes[1].EMAIL.asignar("segundo-sin-arroba.es");
        m.Profes[1].NOMBRE.asignar("Segundo P\xE9rez");
        m.Profes[2].EMAIL.asignar("tercero@escuela.es");
        // The third one's abbreviation holds a comma between the other two's.
        const std::string coma = std::string(m.Profes[0].ABREV.str()) + "," + m.Profes[1].ABREV.str();
        m.Profes[2].ABREV.asignar(coma.c_str());
        m.Grupos[0].TUTOR.asignar(m.Profes[0].ABREV);
        m.Grupos[1].TUTOR.asignar(m.Profes[0].ABREV);
        EscribirTablasEntrada(*dm_);
        QCOMPARE(SalvarHorario(*dm_, centro_), 1);
        LiberarModelo();
        servidor_ = std::make_unique<ServidorSmtpPrueba>(fs::path(entorno_.carpetaPrograma().toStdString()) / "smtp",
                                                         "jefatura", "clave-secreta");
        QVERIFY(servidor_->puerto() > 0);
    }
    void cleanupTestCase() {
        servidor_.reset();
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
        dm_.reset();
    }

    // From the menu: settings typed, all unmarked then the first three
    // marked by clicks, sent; the server gets the first and the third
    // teacher with their timetables, the first also his first group's, and
    // the user is told that the second, marked, got nothing.
    void delMenuAlServidorSmtp() {
        TMainForm ventana;
        AbrirCentro(ventana);
        QVERIFY(ventana.accion("MEnviarEmail")->isEnabled());
        const std::string p0 = M().Profes[0].ABREV.str();
        const std::string g0 = M().Grupos[0].ABREV.str();
        bool visto = false, primeroAntes = false;
        EnModal<TFormEnviarEmail>([&](TFormEnviarEmail* d) {
            visto = true;
            primeroAntes = FilaDe(d, "primero@escuela.es") < FilaDe(d, "tercero@escuela.es");
            QCOMPARE(d->windowTitle(), QStringLiteral("Enviar emails"));
            auto* rejilla = Hijo<QTableWidget>(d, "wwDBGridProfes");
            QCOMPARE(rejilla->rowCount(), M().NumProfes);
            QCOMPARE(rejilla->horizontalHeaderItem(1)->text(), QStringLiteral("Marca"));
            QCOMPARE(rejilla->item(0, 0)->text(), QStringLiteral("1"));
            for (int f = 0; f < rejilla->rowCount(); ++f) QVERIFY(Marcada(d, f));  // every teacher starts marked
            Configurar(d, false);
            Pagina(d, 0);
            Clic(d, "BDesmarcaTodos");
            for (int f = 0; f < rejilla->rowCount(); ++f) QVERIFY(!Marcada(d, f));
            const int filas[] = {FilaDe(d, "primero@escuela.es"), FilaDe(d, "segundo-sin-arroba.es"),
                                 FilaDe(d, "tercero@escuela.es")};
            QCOMPARE(rejilla->item(filas[1], 2)->text(), QString::fromUtf8("Segundo Pérez"));
            int otra = 0;
            while (std::count(std::begin(filas), std::end(filas), otra)) ++otra;
            for (int f : filas) MarcarFila(d, f);
            MarcarFila(d, otra);
            MarcarFila(d, otra);  // a second click takes the mark off again
            for (int f : filas) QVERIFY(Marcada(d, f));
            QVERIFY(!Marcada(d, otra));
            Teclear(d, "EdTituloEmailProfes", QString::fromUtf8("Horario del año"));
            Teclear(d, "MemoTextoEmailProfes", QString::fromUtf8("Buenos días,\nsu horario.\n"));
            Capturar(d, "correo_profesores");
            Pagina(d, 2);
            Capturar(d, "correo_configuracion");
            Pagina(d, 0);
            Clic(d, "BEnviarProfes");
        });
        ventana.accion("MEnviarEmail")->trigger();
        QVERIFY(visto);
        QCOMPARE(guion_.mostrados.size(), std::size_t(1));
        QCOMPARE(guion_.mostrados[0].texto,
                 std::string("Sin una direcci\xF3n de correo v\xE1lida, no se env\xED" "a nada a: Segundo P\xE9rez\n"));
        QCOMPARE(guion_.mostrados[0].flags, int(MsgAviso));

        auto r = servidor_->Recibidos();
        QCOMPARE(r.size(), std::size_t(2));
        if (!primeroAntes) std::swap(r[0], r[1]);  // sent in the grid's order
        QCOMPARE(r[0].para, std::vector<std::string>{"<primero@escuela.es>"});
        QCOMPARE(r[1].para, std::vector<std::string>{"<tercero@escuela.es>"});
        QCOMPARE(r[0].de, std::string("<jefatura@escuela.es>"));
        const auto partes = mime_prueba::Partes(r[0].datos, "=_Parte_de_horarios_0");
        QCOMPARE(partes.size(), std::size_t(3));
        QCOMPARE(partes[0].Decodificado(), std::string("Buenos d\xC3\xAD" "as,\r\nsu horario.\r\n"));
        // The timetables themselves, as written into the mail folder.
        const fs::path carpeta = CarpetaCorreo();
        QVERIFY(partes[1].Decodificado().rfind("%PDF-", 0) == 0);
        // Read back: each file is the timetable of its teacher or group.
        for (const auto& [tipo, abrev] : {std::pair{TipoRecurso::Prof, p0}, std::pair{TipoRecurso::Grup, g0}}) {
            const QString texto = TextoPdf(QString::fromStdString((carpeta / (abrev + ".pdf")).string()));
            const QStringList asignaturas = AsignaturasColocadas(tipo, 0);
            QVERIFY(!asignaturas.isEmpty());
            QCOMPARE(FaltanEnTextoPdf(texto, QStringList{QString::fromStdString(abrev)} + asignaturas, 1), QStringList{});
        }
        QCOMPARE(partes[1].Decodificado(), Leer(carpeta / (p0 + ".pdf")));
        QCOMPARE(partes[2].Decodificado(), Leer(carpeta / (g0 + ".pdf")));
        QVERIFY(!fs::exists(carpeta / (std::string(M().Grupos[1].ABREV.str()) + ".pdf")));  // only the first group
        QVERIFY(partes[1].Cabecera("Content-Disposition").find(p0 + ".pdf") != std::string::npos);
        QVERIFY(partes[2].Cabecera("Content-Disposition").find(g0 + ".pdf") != std::string::npos);
        const auto tercero = mime_prueba::Partes(r[1].datos, "=_Parte_de_horarios_0");
        QCOMPARE(tercero.size(), std::size_t(2));
        // His abbreviation names the other two, but his file is his timetable alone.
        const std::string pdfTercero = (carpeta / "tercero.pdf").string();
        std::ofstream(pdfTercero, std::ios::binary) << tercero[1].Decodificado();
        const QString textoTercero = TextoPdf(QString::fromStdString(pdfTercero));
        QVERIFY(textoTercero.contains(QString::fromLatin1(M().Profes[2].ABREV.str())));
        QVERIFY2(!textoTercero.contains(QString::fromUtf8("Segundo Pérez")), qPrintable(textoTercero));

        // The mail file lists who was sent, the settings go into the settings file.
        ArchivoIni correo(RutaArchivoCorreo());
        QCOMPARE(correo.Secciones(), (std::vector<std::string>{"CONFIG", "PROF1", "PROF2"}));
        QCOMPARE(correo.Leer("CONFIG", "TextoProfes2", "no"), std::string());
        QCOMPARE(correo.Leer("CONFIG", "Password", "no"), std::string());  // sent from here: no password on the disk
        QVERIFY(SalvarConfiguracion(AjustesPrograma));
        M().Correo = TAjustesCorreo{};
        QVERIFY(LeerConfiguracion(AjustesPrograma));
        const AjustesEmail a = LeerAjustesEmail(M().Correo);
        QCOMPARE(a.tituloProfes, std::string("Horario del a\xF1o"));
        QCOMPARE(a.textoProfes, std::string("Buenos d\xED" "as,\r\nsu horario.\r\n\r\n"));
        QCOMPARE(a.smtp, std::string("127.0.0.1"));
        QCOMPARE(a.password, std::string("clave-secreta"));
        QCOMPARE(a.puerto, std::to_string(servidor_->puerto()));
        QVERIFY(!a.gmail);
    }

    // Without a mouse: Tab reaches the list of teachers, Down one, Space
    // takes his mark off and puts it back; a click was the only way.
    // Escape closes the dialog sending nothing.
    void lasMarcasConElTeclado() {
        TMainForm ventana;
        AbrirCentro(ventana);
        const std::size_t recibidos = servidor_->Recibidos().size();
        bool alcanzada = false;
        std::vector<bool> marcas;
        EnModal<TFormEnviarEmail>([&](TFormEnviarEmail* d) {
            auto* rejilla = Hijo<QTableWidget>(d, "wwDBGridProfes");
            alcanzada = TabularHasta(rejilla);
            QTest::keyClick(rejilla, Qt::Key_Home);
            QTest::keyClick(rejilla, Qt::Key_Down);
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(rejilla, Qt::Key_Space);
                marcas.insert(marcas.end(), {Marcada(d, 0), Marcada(d, 1)});
            }
            QTest::keyClick(rejilla, Qt::Key_Escape);
        });
        ventana.accion("MEnviarEmail")->trigger();
        QVERIFY(alcanzada);
        QCOMPARE(marcas, (std::vector<bool>{true, false, true, true}));
        QCOMPARE(servidor_->Recibidos().size(), recibidos);
    }

    // Through the outside sender: the mail file of the administration is
    // written and "EnviarGmail importar <window>" started in the current folder.
    void administracionPorElEnviadorDeGmail() {
        TMainForm ventana;
        AbrirCentro(ventana);
        const fs::path programa = CarpetaProgramaUsuario();
        const fs::path enviador = programa / "EnviarGmail";
        std::ofstream(enviador) << "#!/bin/sh\n"
                                   "cp \"$(dirname \"$0\")/QTEMP/CorreoGmail.ini\" \"$(dirname \"$0\")/copia.ini\"\n"
                                   "echo \"$1 $2 $(pwd)\" > \"$(dirname \"$0\")/argumentos.tmp\"\n"
                                   "mv \"$(dirname \"$0\")/argumentos.tmp\" \"$(dirname \"$0\")/argumentos.txt\"\n";
        fs::permissions(enviador, fs::perms::owner_all);
        const std::size_t antes = servidor_->Recibidos().size();
        EnModal<TFormEnviarEmail>([&](TFormEnviarEmail* d) {
            Configurar(d, true);
            Pagina(d, 1);
            Teclear(d, "EdDireccionEmailAdmin", QStringLiteral("direccion@escuela.es"));
            Teclear(d, "EdTituloEmailAdmin", QString::fromUtf8("Horarios del centro"));
            Teclear(d, "MemoTextoEmailAdmin", QString::fromUtf8("Todos los horarios.\nUn saludo."));
            Clic(d, "BEnviarAdmin");
        });
        ventana.accion("MEnviarEmail")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(programa / "argumentos.txt"), 10000);
        const std::string argumentos = Leer(programa / "argumentos.txt");
        QVERIFY2(argumentos.rfind("importar 0x", 0) == 0, argumentos.c_str());
        QVERIFY(argumentos.find(" " + fs::current_path().string()) != std::string::npos);
        ArchivoIni copia((programa / "copia.ini").string());
        QCOMPARE(copia.Secciones(), (std::vector<std::string>{"CONFIG", "ADMINISTRACION"}));
        QCOMPARE(copia.Leer("CONFIG", "Password", ""), std::string("clave-secreta"));
        QCOMPARE(copia.Leer("CONFIG", "AsuntoAdmin", ""), std::string("Horarios del centro"));
        QCOMPARE(copia.Leer("CONFIG", "TextoAdmin1", ""), std::string("Un saludo."));
        QCOMPARE(copia.Leer("ADMINISTRACION", "Email", ""), std::string("direccion@escuela.es"));
        QCOMPARE(copia.Leer("ADMINISTRACION", "Archi1", ""), (fs::path(CarpetaCorreo()) / "Prof.pdf").string());
        QCOMPARE(copia.Leer("ADMINISTRACION", "Archi2", ""), (fs::path(CarpetaCorreo()) / "Grup.pdf").string());
        // Every teacher's and every group's timetable, read back.
        for (const auto& [tipo, archivo] : {std::pair{TipoRecurso::Prof, "Prof.pdf"}, std::pair{TipoRecurso::Grup, "Grup.pdf"}}) {
            QStringList palabras = AsignaturasColocadas(tipo, IdVacio);
            for (int i = 0; i < M().numRecursos(tipo); ++i)
                palabras << QString::fromLatin1(M().recursos(tipo)[static_cast<std::size_t>(i)].ABREV.str());
            const QString texto = TextoPdf(QString::fromStdString((fs::path(CarpetaCorreo()) / archivo).string()));
            QCOMPARE(FaltanEnTextoPdf(texto, palabras, M().numRecursos(tipo)), QStringList{});
        }
        QCOMPARE(servidor_->Recibidos().size(), antes);  // nothing went by SMTP
        QVERIFY(guion_.mostrados.empty());
        QVERIFY(LeerAjustesEmail(M().Correo).gmail);
    }

    // A port with no digits fails with the "SMTP Error" box; a wrong
    // administration address ends the command without a word; the stored
    // text shows again without a blank last line.
    void fallosYTextoGuardado() {
        TMainForm ventana;
        AbrirCentro(ventana);
        EnModal<TFormEnviarEmail>([&](TFormEnviarEmail* d) {
            Configurar(d, false);
            Teclear(d, "EdPuertoSMTPEmailCentro", QStringLiteral("smtp"));
            Pagina(d, 1);
            Teclear(d, "EdDireccionEmailAdmin", QStringLiteral("direccion@escuela.es"));
            Clic(d, "BEnviarAdmin");
        });
        ventana.accion("MEnviarEmail")->trigger();
        QCOMPARE(guion_.mostrados.size(), std::size_t(1));
        QCOMPARE(guion_.mostrados[0].titulo, std::string("SMTP Error"));
        QCOMPARE(guion_.mostrados[0].flags, int(MsgError));
        QVERIFY(guion_.mostrados[0].texto.find("clave-secreta") == std::string::npos);

        guion_.mostrados.clear();
        const std::size_t antes = servidor_->Recibidos().size();
        EnModal<TFormEnviarEmail>([&](TFormEnviarEmail* d) {
            QCOMPARE(Hijo<QPlainTextEdit>(d, "MemoTextoEmailAdmin")->toPlainText(),
                     QStringLiteral("Todos los horarios.\nUn saludo."));
            QCOMPARE(Hijo<QPlainTextEdit>(d, "MemoTextoEmailProfes")->toPlainText(),
                     QString::fromUtf8("Buenos días,\nsu horario.\n"));
            Configurar(d, false);
            Pagina(d, 1);
            Teclear(d, "EdDireccionEmailAdmin", QStringLiteral("1direccion@escuela.es"));
            Clic(d, "BEnviarAdmin");
        });
        ventana.accion("MEnviarEmail")->trigger();
        QVERIFY(guion_.mostrados.empty());
        QCOMPARE(servidor_->Recibidos().size(), antes);
        QCOMPARE(LeerAjustesEmail(M().Correo).direccionAdmin, std::string("1direccion@escuela.es"));
    }

    // A subject or a message typed with a character 8-bit text cannot hold:
    // the box refuses it as it is typed, as the data boxes do, so the mail
    // and the settings keep what the box shows (it went out as '?').
    void asuntoSinCaracteresAjenos() {
        TMainForm ventana;
        AbrirCentro(ventana);
        QString visto, mensaje;
        EnModal<TFormEnviarEmail>([&](TFormEnviarEmail* d) {
            Pagina(d, 1);
            Teclear(d, "EdTituloEmailAdmin", QString::fromUtf8("Órarend ő € 😀"));
            visto = Hijo<QLineEdit>(d, "EdTituloEmailAdmin")->text();
            Teclear(d, "MemoTextoEmailAdmin", QString::fromUtf8("Dezső € 😀"));
            mensaje = Hijo<QPlainTextEdit>(d, "MemoTextoEmailAdmin")->toPlainText();
            Clic(d, "BCancelarAdmin");
        });
        ventana.accion("MEnviarEmail")->trigger();
        QCOMPARE(visto, QString::fromUtf8("Órarend  € "));
        QCOMPARE(LeerAjustesEmail(M().Correo).tituloAdmin, std::string("\xD3rarend  \x80 "));
        QCOMPARE(mensaje, QString::fromUtf8("Dezs € "));
        QCOMPARE(std::string(M().Correo.mensajeAdmin.str()), std::string("Dezs \x80 \r\n"));
    }

    // A message of the settings file longer than its box takes is shown
    // whole and kept; a paste into a box keeps what its field holds (each
    // line stored with CR LF) and the box shows just that.
    void mensajesLargosSeMuestranYGuardanEnteros() {
        TMainForm ventana;
        AbrirCentro(ventana);
        const std::string largo = std::string(1593, 'l') + "\r\n";
        M().Correo.mensajeProfes.asignar(largo.c_str());
        QString visto, pegado;
        EnModal<TFormEnviarEmail>([&](TFormEnviarEmail* d) {
            visto = Hijo<QPlainTextEdit>(d, "MemoTextoEmailProfes")->toPlainText();
            Pagina(d, 1);
            Teclear(d, "MemoTextoEmailAdmin", QString());
            QApplication::clipboard()->setText(QString(2000, QLatin1Char('x')));
            auto* admin = Hijo<QPlainTextEdit>(d, "MemoTextoEmailAdmin");
            QTest::keyClick(admin, Qt::Key_V, Qt::ControlModifier);
            pegado = admin->toPlainText();
            Clic(d, "BCancelarAdmin");
        });
        ventana.accion("MEnviarEmail")->trigger();
        QCOMPARE(visto, QString(1593, QLatin1Char('l')));
        QCOMPARE(pegado, QString(1587, QLatin1Char('x')));
        QCOMPARE(std::string(M().Correo.mensajeProfes.str()), largo);
        QCOMPARE(std::string(M().Correo.mensajeAdmin.str()), std::string(1587, 'x') + "\r\n");
    }

    // An address typed into the first teacher's record of the data frame,
    // the user going to the menu without leaving the record: the dialog
    // lists it and the mail goes there, not to the address it replaced.
    void laDireccionRecienTecleada() {
        TMainForm ventana;
        AbrirCentro(ventana);
        const std::string abrev = TeclearEnPrimerProfesor(ventana, "wwDBEditemailProf", QStringLiteral("nueva@escuela.es"));
        QVERIFY(!abrev.empty());
        const std::size_t antes = servidor_->Recibidos().size();
        QString listada;
        EnModal<TFormEnviarEmail>([&](TFormEnviarEmail* d) {
            Configurar(d, false);
            Pagina(d, 0);
            Clic(d, "BDesmarcaTodos");
            auto* rejilla = Hijo<QTableWidget>(d, "wwDBGridProfes");
            listada = rejilla->item(0, 4)->text();
            MarcarFila(d, 0);
            Clic(d, "BEnviarProfes");
        });
        ventana.accion("MEnviarEmail")->trigger();
        QCOMPARE(listada, QStringLiteral("nueva@escuela.es"));
        const auto r = servidor_->Recibidos();
        QCOMPARE(r.size(), antes + 1);
        QCOMPARE(r.back().para, std::vector<std::string>{"<nueva@escuela.es>"});
        QCOMPARE(std::string(M().Profes[BuscarRecursoPorAbrev(TipoRecurso::Prof, abrev.c_str(), -1)].EMAIL.str()),
                 std::string("nueva@escuela.es"));
    }
};

QTEST_MAIN(PruebaEnviarEmail)
#include "prueba_enviar_email.moc"
