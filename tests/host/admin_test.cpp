#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <tuple>

#include <QDate>
#include <QTemporaryDir>

#include "host/admin/admincommand.h"
#include "host/schema/schema.h"
#include "tests/host/hostprocess.h"
#include "tests/support/recordingconnection.h"
#include "tests/support/testdatabase.h"

namespace {

using testsupport::Outcome;

// Every row the command may touch, one text per row, sorted; the log rows
// without their number and time.
QStringList snapshot(ado::Connection& c) {
    static const char* const queries[] = {
        "SELECT 'sala', Sj_Cve_Sala_Junta, Sj_Descripcion, Es_Cve_Estado FROM Sala_Junta",
        "SELECT 'cliente', Cl_Cve_Cliente, Cl_Razon_Social, Es_Cve_Estado FROM Cliente",
        "SELECT 'usuario', Us_Cve_Usuario, COALESCE(Us_Nombre, ''), Es_Cve_Estado FROM Usuario",
        "SELECT 'permiso', Us_Cve_Usuario, Pu_Modulo, Pu_Cve_Permiso, COALESCE(Pu_Descripcion, '') FROM Permiso_Usuario",
        "SELECT 'parametro', Pa_Cve_Parametro, Pa_Valor, COALESCE(Pa_Descripcion, '') FROM Parametro",
        "SELECT 'inhabil', CAST(Di_Fecha AS TEXT), COALESCE(Di_Descripcion, '') FROM Dia_Inhabil",
        "SELECT 'bitacora', Bm_Entidad, Bm_Clave, Bm_Operacion, Bm_Usuario FROM Bitacora_Movimiento",
    };
    QStringList out;
    for (const char* sql : queries) out << testsupport::rows(c, sql);
    out.sort();
    return out;
}

// What changed between two snapshots, sorted: "-row" gone, "+row" new.
QStringList changes(const QStringList& before, const QStringList& after) {
    QStringList gone, added;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    QStringList out;
    for (const QString& r : gone) out << "-" + r;
    for (const QString& r : added) out << "+" + r;
    out.sort();
    return out;
}

class AdminTest : public testsupport::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        schema::Schema::ensure(*conn);
        conn->Execute("INSERT INTO Usuario (Us_Cve_Usuario, Us_Nombre, Es_Cve_Estado) VALUES "
                      "('ADMIN', 'Administración', 'AC'), ('ANA', 'Ana Torres', 'AC'), ('EVA', NULL, 'BA')");
        conn->Execute("INSERT INTO Permiso_Usuario (Us_Cve_Usuario, Pu_Modulo, Pu_Cve_Permiso) VALUES "
                      "('ANA', 'RS501', 'CHFEFIN')");
        conn->Execute("INSERT INTO Sala_Junta (Sj_Cve_Sala_Junta, Sj_Descripcion) VALUES ('0000000001', 'Sala Juárez')");
        conn->Execute("INSERT INTO Cliente (Cl_Cve_Cliente, Cl_Razon_Social) VALUES ('0001', 'Abarrotes')");
        conn->Execute("INSERT INTO Parametro (Pa_Cve_Parametro, Pa_Valor) VALUES ('FTO_CLIENTE', '0000')");
        conn->Execute("INSERT INTO Dia_Inhabil (Di_Fecha, Di_Descripcion) VALUES (?, 'Navidad')", {QDate(2025, 12, 25)});
        // Room 1 has one reservation in force ahead (42); a cancelled one
        // that day and a past one hold nothing.
        for (const auto& [folio, day, state] : {std::tuple{"0000000042", kAhead, "AC"}, {"0000000043", kAhead, "CA"},
                                                {"0000000044", QDate::currentDate().addDays(-1), "AC"}})
            conn->Execute("INSERT INTO Reservacion_Sala_Junta (Rsj_Folio, Rsj_Fecha, Rsj_Inicio, Rsj_Fin, "
                          "Sj_Cve_Sala_Junta, Es_Cve_Estado) VALUES (?, ?, '10:00', '11:00', '0000000001', ?)",
                          {folio, day, state});
    }
    const QDate kAhead = QDate::currentDate().addDays(30);
    // Signed as ADMIN unless the arguments name another user.
    Outcome admin(const QStringList& arguments, ado::Connection* c = nullptr) {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int code = admin::AdminCommand::run(QStringList{"--user", "ADMIN"} + arguments, c ? *c : *conn, o, e);
        o.flush();
        e.flush();
        return {code, out, err};
    }
};

const QString kLog = "+bitacora|";
const QString kForce = "Son 1; para hacerlo de todos modos, repita la orden con --force:\n  folio 0000000042, %1 de 10:00 "
                       "a 11:00, sala 0000000001\n";
const QString kChfefin = "RS501|CHFEFIN|Permitir cambiar fecha de finalizacion.";

// Each case runs on what the cases before it left: a success prints exactly
// its line and makes exactly its changes, logged under ADMIN; a refusal says
// why on stderr and changes nothing.
TEST_P(AdminTest, EachVerbChangesItsRowOrRefusesAndChangesNothing) {
    struct Case {
        QStringList arguments;
        int code;
        QString text;  // stdout of a success, part of stderr of a refusal
        QStringList changes;
    };
    const QString ahead = kAhead.toString(Qt::ISODate), emoji = QString::fromUtf8("😀").repeated(20);
    const Case cases[] = {
        {{"rooms", "add", "7", "Sala Siete"}, 0, "Sala 0000000007 dada de alta.\n",
         {"+sala|0000000007|Sala Siete|AC", kLog + "SALA_JUNTA|0000000007|ALTA|ADMIN"}},
        {{"rooms", "add", "0000000007", "Otra"}, 64, "Ya existe la sala 0000000007.", {}},
        {{"rooms", "add", " sala-b", " Sala B "}, 0, "Sala SALA-B dada de alta.\n",
         {"+sala|SALA-B|Sala B|AC", kLog + "SALA_JUNTA|SALA-B|ALTA|ADMIN"}},
        {{"rooms", "retire", "1"}, 64, "de hoy en adelante, que ya no se podrían cambiar ni cancelar. " + kForce.arg(ahead), {}},
        {{"--force", "rooms", "retire", "1"}, 0, "Sala 0000000001 dada de baja.\n",
         {"-sala|0000000001|Sala Juárez|AC", "+sala|0000000001|Sala Juárez|BA", kLog + "SALA_JUNTA|0000000001|BAJA|ADMIN"}},
        {{"rooms", "retire", "1"}, 64, "La sala 0000000001 ya está dada de baja.", {}},
        {{"rooms", "add", "1", "Nueva"}, 64, "rs501 admin rooms reactivate 0000000001", {}},
        {{"rooms", "reactivate", "1"}, 0, "Sala 0000000001 reactivada.\n",
         {"-sala|0000000001|Sala Juárez|BA", "+sala|0000000001|Sala Juárez|AC",
          kLog + "SALA_JUNTA|0000000001|REACTIVACION|ADMIN"}},
        {{"rooms", "reactivate", "1"}, 64, "ya está activa", {}},
        {{"rooms", "retire", "99"}, 64, "No existe la sala 0000000099.", {}},
        {{"rooms", "add", QString(21, 'X'), "Larga"}, 64, "tiene 21 caracteres y admite hasta 20", {}},
        {{"rooms", "add", "8", QString(101, 'x')}, 64, "admite hasta 100", {}},
        {{"rooms", "add", "8", "  "}, 64, "Falta el nombre", {}},
        {{"rooms", "add", "8", "Sala\tOcho"}, 64, "caracteres de control", {}},
        {{"rooms", "add", "SALA\u200BB", "Sala B"}, 64, "La clave de sala tiene caracteres de control o invisibles", {}},
        {{"rooms", "add", emoji, "Emoji"}, 0, "Sala " + emoji + " dada de alta.\n",  // 20 characters, 40 UTF-16 units
         {"+sala|" + emoji + "|Emoji|AC", kLog + "SALA_JUNTA|" + emoji + "|ALTA|ADMIN"}},
        {{"rooms", "add", "8"}, 64, "Faltan valores para rooms add", {}},
        {{"rooms", "list", "8"}, 64, "Sobran valores", {}},
        {{"clients", "add", "12", "Constructora"}, 0, "Cliente 0012 dado de alta.\n",
         {"+cliente|0012|Constructora|AC", kLog + "CLIENTE|0012|ALTA|ADMIN"}},
        {{"clients", "retire", "0001"}, 0, "Cliente 0001 dado de baja.\n",
         {"-cliente|0001|Abarrotes|AC", "+cliente|0001|Abarrotes|BA", kLog + "CLIENTE|0001|BAJA|ADMIN"}},
        {{"clients", "retire", "1"}, 64, "El cliente 0001 ya está dado de baja.", {}},
        {{"users", "add", "luis"}, 0, "Usuario luis dado de alta.\n",
         {"+usuario|luis||AC", kLog + "USUARIO|luis|ALTA|ADMIN"}},
        {{"users", "add", "ANA", "Otra Ana"}, 64, "Ya existe el usuario ANA.", {}},
        {{"users", "add", QString(31, 'U')}, 64, "(tiene 31)", {}},
        {{"users", "add", "A\x01" "B"}, 64, "sin caracteres de control", {}},
        {{"users", "add", "AN\u00ADA"}, 64, "invisibles", {}},
        {{"users", "grant", "EVA", "CHFEFIN"}, 64, "El usuario EVA está dado de baja", {}},
        {{"users", "grant", "luis", "chfefin"}, 0, "Permiso CHFEFIN otorgado al usuario luis.\n",
         {"+permiso|luis|" + kChfefin, kLog + "PERMISO_USUARIO|luis|OTORGA CHFEFIN|ADMIN"}},
        {{"users", "grant", "ANA", "CHFEFIN"}, 64, "El usuario ANA ya tiene el permiso CHFEFIN.", {}},
        {{"users", "grant", "NADIE", "CHFEFIN"}, 64, "No existe el usuario NADIE.", {}},
        {{"users", "grant", "ANA", "BORRAR"}, 64, "No se conoce el permiso \"BORRAR\"", {}},
        {{"users", "revoke", "ANA", "CHFEFIN"}, 0, "Permiso CHFEFIN retirado al usuario ANA.\n",
         {"-permiso|ANA|RS501|CHFEFIN|", kLog + "PERMISO_USUARIO|ANA|RETIRA CHFEFIN|ADMIN"}},
        {{"users", "revoke", "ANA", "CHFEFIN"}, 64, "El usuario ANA no tiene el permiso CHFEFIN.", {}},
        {{"users", "grant", "luis"}, 64, "Faltan valores", {}},
        {{"users", "retire", "luis"}, 0, "Usuario luis dado de baja.\n",
         {"-usuario|luis||AC", "+usuario|luis||BA", kLog + "USUARIO|luis|BAJA|ADMIN"}},
        {{"users", "reactivate", "luis"}, 0, "Usuario luis reactivado.\n",
         {"-usuario|luis||BA", "+usuario|luis||AC", kLog + "USUARIO|luis|REACTIVACION|ADMIN"}},
        {{"parameters", "set", "rs_horario_reservaciones", "08:00,20:00"}, 0,
         "Parámetro RS_HORARIO_RESERVACIONES = \"08:00,20:00\".\n",
         {"+parametro|RS_HORARIO_RESERVACIONES|08:00,20:00|Horario diario de reservaciones: hh:mm,hh:mm.",
          kLog + "PARAMETRO|RS_HORARIO_RESERVACIONES|ALTA|ADMIN"}},
        {{"parameters", "set", "RS_HORARIO_RESERVACIONES", "7:00, 21:00"}, 0,
         "Parámetro RS_HORARIO_RESERVACIONES = \"7:00, 21:00\".\n",
         {"-parametro|RS_HORARIO_RESERVACIONES|08:00,20:00|Horario diario de reservaciones: hh:mm,hh:mm.",
          "+parametro|RS_HORARIO_RESERVACIONES|7:00, 21:00|Horario diario de reservaciones: hh:mm,hh:mm.",
          kLog + "PARAMETRO|RS_HORARIO_RESERVACIONES|CAMBIO|ADMIN"}},
        {{"parameters", "set", "RS_HORARIO_RESERVACIONES", "20:00,08:00"}, 64, "El horario \"20:00,08:00\" no es válido", {}},
        {{"parameters", "set", "RS_HORARIO_RESERVACIONES", "08:00"}, 64, "no es válido", {}},
        {{"parameters", "set", "RS_HORARIO_RESERVACIONES", "09:00,09:00"}, 64, "no es válido", {}},
        {{"parameters", "set", "RS_HORARIO_RESERVACIONES", "25:00,26:00"}, 64, "no es válido", {}},
        {{"parameters", "set", "DIAS_INHABILES_SEMANA", "6,8"}, 64, "del 1 (lunes) al 7 (domingo)", {}},
        {{"parameters", "set", "FTO_SALA_JUNTA", QString(21, '0')}, 64, "más largo que la clave (20 caracteres)", {}},
        {{"parameters", "set", "FTO_SALA_JUNTA", QString(20, '0'), "--force"}, 0,
         "Parámetro FTO_SALA_JUNTA = \"" + QString(20, '0') + "\".\n",
         {"+parametro|FTO_SALA_JUNTA|" + QString(20, '0') + "|Formato de la clave de sala: ceros para rellenar números.",
          kLog + "PARAMETRO|FTO_SALA_JUNTA|ALTA|ADMIN"}},
        {{"parameters", "set", "FTO_CLIENTE", "00A0"}, 64, "debe llevar solo ceros", {}},
        {{"parameters", "set", "FTO_CLIENTE", "000000"}, 64, "Hay claves de cliente de otro ancho que el formato \"000000\"; "
         "un número tecleado ya no las encontraría y se daría de alta otra clave junto a ellas. Son 2; para hacerlo de "
         "todos modos, repita la orden con --force:\n  0001\n  0012\n", {}},
        {{"--force", "parameters", "set", "FTO_CLIENTE", "000000"}, 0, "Parámetro FTO_CLIENTE = \"000000\".\n",
         {"-parametro|FTO_CLIENTE|0000|", "+parametro|FTO_CLIENTE|000000|", kLog + "PARAMETRO|FTO_CLIENTE|CAMBIO|ADMIN"}},
        {{"clients", "add", "7", "Hotelera"}, 0, "Cliente 000007 dado de alta.\n",
         {"+cliente|000007|Hotelera|AC", kLog + "CLIENTE|000007|ALTA|ADMIN"}},
        {{"parameters", "set", "SITIO", "Oficina Centro"}, 0, "Parámetro SITIO = \"Oficina Centro\".\n",
         {"+parametro|SITIO|Oficina Centro|", kLog + "PARAMETRO|SITIO|ALTA|ADMIN"}},
        {{"parameters", "set", QString(61, 'P'), "x"}, 64, "admite hasta 60", {}},
        {{"holidays", "add", "2026-01-01", "Año Nuevo"}, 0, "Día inhábil 2026-01-01 agregado.\n",
         {"+inhabil|2026-01-01|Año Nuevo", kLog + "DIA_INHABIL|2026-01-01|ALTA|ADMIN"}},
        {{"holidays", "add", "2025-12-25"}, 64, "El 2025-12-25 ya es día inhábil.", {}},
        {{"holidays", "add", ahead}, 64, "quedarían en gris y ya no se podrían abrir. " + kForce.arg(ahead), {}},
        {{"holidays", "add", ahead, "Asueto", "--force"}, 0, "Día inhábil " + ahead + " agregado.\n",
         {"+inhabil|" + ahead + "|Asueto", kLog + "DIA_INHABIL|" + ahead + "|ALTA|ADMIN"}},
        {{"holidays", "add", "2026-02-30"}, 64, "La fecha \"2026-02-30\" no es válida", {}},
        {{"holidays", "add", "2026-1-6"}, 64, "no es válida", {}},
        {{"holidays", "remove", "2025-12-25"}, 0, "Día inhábil 2025-12-25 quitado.\n",
         {"-inhabil|2025-12-25|Navidad", kLog + "DIA_INHABIL|2025-12-25|BAJA|ADMIN"}},
        {{"holidays", "remove", "2025-12-25"}, 64, "no es día inhábil registrado", {}},
        {{"holidays", "list", "2026-01-01"}, 64, "Indique las dos fechas", {}},
        {{"holidays", "list", "2026-02-01", "2026-01-01"}, 64, "termina (2026-01-01) antes de empezar", {}},
        {{"rooms", "frob"}, 64, "rooms no admite la acción \"frob\"", {}},
        {{"salas", "list"}, 64, "Área desconocida: \"salas\"", {}},
        {{"--bogus", "rooms", "list"}, 64, "Opción desconocida: --bogus", {}},
        {{}, 64, "Falta el área y la acción", {}},
        {{"--user", "EVA", "rooms", "list"}, 64, "El usuario EVA no existe en la base de datos o está dado de baja", {}},
        {{"rooms", "list"}, 0,
         "0000000001\tSala Juárez\tAC\n0000000007\tSala Siete\tAC\nSALA-B\tSala B\tAC\n" + emoji + "\tEmoji\tAC\n", {}},
        {{"users", "list"}, 0, "ADMIN\tAdministración\tAC\t\nANA\tAna Torres\tAC\t\nEVA\t\tBA\t\nluis\t\tAC\tCHFEFIN\n", {}},
        {{"holidays", "list", "2026-01-01", "2026-12-31"}, 0, "2026-01-01\tAño Nuevo\n", {}},
        {{"--", "clients", "list"}, 0, "000007\tHotelera\tAC\n0001\tAbarrotes\tBA\n0012\tConstructora\tAC\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QStringList before = snapshot(*conn);
        const Outcome run = admin(c.arguments);
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        if (c.code == 0) {
            EXPECT_EQ(run.out, c.text);
        } else {
            EXPECT_TRUE(run.err.contains(c.text)) << run.err.toStdString();
            EXPECT_EQ(run.out, "");
        }
        QStringList expected = c.changes;
        expected.sort();
        EXPECT_EQ(changes(before, snapshot(*conn)), expected);
    }
}

// A statement failing anywhere in a command, the commit and the log entry
// included, leaves everything as it was and says so with the database code.
TEST_P(AdminTest, ADatabaseFailureAnywhereInACommandChangesNothing) {
    const QStringList commands[] = {
        {"rooms", "add", "9", "Sala Nueve"}, {"rooms", "retire", "9"}, {"rooms", "reactivate", "9"},
        {"clients", "add", "12", "Constructora"}, {"clients", "retire", "12"}, {"clients", "reactivate", "12"},
        {"users", "retire", "ANA"}, {"users", "grant", "ADMIN", "CHFEFIN"}, {"users", "revoke", "ADMIN", "CHFEFIN"},
        {"parameters", "set", "RS_HORARIO_RESERVACIONES", "08:00,20:00"}, {"holidays", "remove", "2025-12-25"},
        {"holidays", "add", "2026-01-01", "Año Nuevo"},
    };
    testsupport::RecordingConnection recording(*conn);
    for (const QStringList& command : commands) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE((command.join(' ') + " failing at statement " + QString::number(n)).toStdString());
            const QStringList before = snapshot(*conn);
            recording.failAt(n);
            const Outcome run = admin(command, &recording);
            if (run.code == 0) break;  // past the last statement: it ran through
            EXPECT_EQ(run.code, 2) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains("no se modificó nada")) << run.err.toStdString();
            EXPECT_EQ(snapshot(*conn), before);
            ASSERT_LT(n, 20);
        }
    }
}

// Two administrators adding the same new parameter at once: the second
// waits for the first one's row and changes it, instead of failing on the
// duplicate key. (SQLite takes the write lock at BEGIN: no such race.)
TEST_P(AdminTest, AParameterAddedTwiceAtOnceIsAddedOnceAndChangedOnce) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "one writer at a time on SQLite";
    const auto first = db->open();
    first->BeginTrans();
    first->Execute("INSERT INTO Parametro (Pa_Cve_Parametro, Pa_Valor) VALUES ('SITIO', 'Norte')");
    auto second = std::async(std::launch::async, [&] { return admin({"parameters", "set", "SITIO", "Sur"}); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);  // waits on the row
    first->CommitTrans();
    const Outcome run = second.get();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(rows("SELECT Pa_Valor FROM Parametro WHERE Pa_Cve_Parametro = 'SITIO'"), QStringList{"Sur"});
    EXPECT_EQ(rows("SELECT Bm_Operacion FROM Bitacora_Movimiento WHERE Bm_Clave = 'SITIO'"), QStringList{"CAMBIO"});
}

RS_INSTANTIATE_BACKENDS(AdminTest);

// A backup taken while another connection keeps saving is one moment of the
// file: it opens, passes the full check and holds whole transactions only.
TEST(AdminBackup, CopiesAFileBeingWrittenAsOneMomentOfIt) {
    QTemporaryDir home;
    const QString file = home.filePath("vivo.sqlite");
    schema::Schema::ensure(*ado::open(file));
    std::atomic<int> saved{0};
    std::atomic<bool> done{false};
    auto writer = std::async(std::launch::async, [&] {
        auto c = ado::open(file);
        while (!done) {
            c->BeginTrans();
            for (int i = 0; i < 2; ++i)  // two rooms a transaction: a copy holds an even number
                c->Execute("INSERT INTO Sala_Junta (Sj_Cve_Sala_Junta, Sj_Descripcion) VALUES (?, ?)",
                           {QString::number(saved++), QString(90, 'x')});
            c->CommitTrans();
        }
    });
    const struct Stop {
        std::atomic<bool>& done;
        ~Stop() { done = true; }  // before the writer is waited for, however the test ends
    } stop{done};
    while (saved < 2000 && writer.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        std::this_thread::yield();
    long long last = 0;
    for (int i = 0; i < 4; ++i) {
        const QString copy = home.filePath(QString("copia%1.sqlite").arg(i));
        QString out, err;
        QTextStream o(&out), e(&err);
        ASSERT_EQ(admin::AdminCommand::main({"--db", file, "backup", copy}, o, e), 0) << err.toStdString();
        auto c = ado::open("sqlite:" + copy, ado::OpenMode::ExistingOnly);
        EXPECT_EQ(testsupport::rows(*c, "PRAGMA integrity_check"), QStringList{"ok"});
        const long long rooms = c->Execute("SELECT COUNT(*) FROM Sala_Junta").Fields(0).Value.toLongLong();
        EXPECT_EQ(rooms % 2, 0);
        EXPECT_GE(rooms, last);
        last = rooms;
    }
    done = true;
    writer.get();  // rethrows what stopped the writer
    EXPECT_GT(saved.load(), last);  // the writer went on during the copies
}

// The real executable, without a display: a room added by the command is
// one the editor accepts (it then asks for the responsible person); once
// retired the calendar refuses to open the editor on it.
TEST(AdminExecutable, SetsUpARoomTheApplicationThenUsesOrRefuses) {
    QTemporaryDir home;
    const QString file = home.filePath("sitio.sqlite");
    ado::open(file);  // the command works on a database that exists
    const QDate today = QDate::currentDate();
    const QString slot = today.addDays(-(today.dayOfWeek() % 7) + 2).toString("yyyy-MM-dd") + "T16:30";
    const QStringList editor = {"--db", file, "--unattended", "--sala", "7", "--editor", slot, "--accept",
                                "--screenshot", home.filePath("editor.png")};
    const QString copy = home.filePath("copia.sqlite");
    const QString server = "postgresql://ana:secreto@servidor/rs501";
    const QString version = QString("esquema de base de datos versión %1").arg(schema::Schema::kVersion);
    struct Step {
        QStringList arguments;
        int code;
        QString text;  // in what it printed
    } const steps[] = {
        {{"admin", "--db", file, "rooms", "add", "7", "Sala Siete"}, 0, "Sala 0000000007 dada de alta.\n"},
        {editor, 0, "ERR-ID:7500003"},  // the room passed; the responsible person is missing
        {{"admin", "--db", file, "rooms", "retire", "7"}, 0, "Sala 0000000007 dada de baja.\n"},
        {editor, 1, "ERR-ID:7500013"},  // the calendar no longer knows the room: no editor, no picture
        {{"admin", "--db", file, "rooms", "list"}, 0, "0000000007\tSala Siete\tBA\n"},
        {{"admin", "--db", file, "rooms", "add", "7"}, 64, ""},
        {{"admin", "--db", home.filePath("no/hay/carpeta.sqlite"), "rooms", "list"}, 2, ""},
        {{"--version"}, 0, version},
        {{"admin", "--help"}, 0, version},
        {{"admin", "--db", file, "backup", copy}, 0, "guardada en " + copy + " y comprobada"},
        {{"admin", "--db", file, "backup", copy}, 64, "Ya existe " + copy},
        {{"admin", "--db", copy, "rooms", "list"}, 0, "0000000007\tSala Siete\tBA\n"},
        {{"admin", "--db", copy, "check"}, 0, "íntegra"},
        {{"admin", "--db", server, "backup", copy}, 64,
         "pg_dump --format=custom --file='" + copy + "' --dbname='postgresql://ana@servidor/rs501'"},
        {{"admin", "--db", server, "check"}, 64, "pg_amcheck --dbname='postgresql://ana@servidor/rs501'"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.arguments.join(' ').toStdString());
        const Outcome run = testsupport::runExecutable(s.arguments, home.path());
        EXPECT_EQ(run.code, s.code) << run.err.toStdString();
        EXPECT_TRUE((run.out + run.err).contains(s.text)) << run.err.toStdString();
        EXPECT_FALSE((run.out + run.err).contains("secreto"));
    }
}

}  // namespace
