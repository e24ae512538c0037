#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "host/schema/schema.h"
#include "platform/ado/connection.h"
#include "platform/core/error.h"
#include "tests/host/hostprocess.h"
#include "tests/support/testdatabase.h"

namespace {

using testsupport::runExecutable;

int mode(const QString& path) {
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? static_cast<int>(s.st_mode & 0777) : -1;
}

// Every form a connection text takes, each with a password that starts
// "Zq7": no output may show it or a piece of it, whether the server is not
// there (port 1), the start succeeds (the status bar shows the description)
// or the admin command runs.
TEST(ConnectionTexts, NoFormShowsItsPasswordAnywhere) {
    QTemporaryDir home;
    const QUrl server(qEnvironmentVariable("RS501_TEST_PG"));
    std::unique_ptr<testsupport::TestDatabase> db;
    QString schema;
    if (!server.isEmpty()) {
        db = std::make_unique<testsupport::TestDatabase>("postgresql");
        schema = QRegularExpression("search_path%3D(\\w+)").match(db->connectionText()).captured(1);
        schema::Schema::ensure(*ado::open(db->connectionText()), false, "POSTGRES");  // as schema create leaves it
    }
    QFile services(home.filePath("pg_service.conf"));
    ASSERT_TRUE(services.open(QIODevice::WriteOnly));
    services.write(QStringLiteral("[rs501]\nhost=%1\nport=%2\ndbname=postgres\nuser=postgres\npassword=Zq7secreto\n"
                                  "options=-csearch_path=%3\n[caido]\nhost=127.0.0.1\nport=1\npassword=Zq7secreto\n")
                       .arg(server.host())
                       .arg(server.port())
                       .arg(schema)
                       .toUtf8());
    services.close();
    qputenv("PGSERVICEFILE", services.fileName().toUtf8());
    const QString path = "options=-csearch_path%3D{S}";
    struct Form {
        QString text;  // {H} host, {P} port, {S} schema
        bool warned;   // the password is on the command line
        bool ambiguous;  // refused before connecting
    } const forms[] = {
        {"postgresql://postgres:Zq7secreto@{H}:{P}/postgres?" + path, true, false},
        {"postgres://postgres@{H}:{P}/postgres?password=Zq7secreto&" + path, true, false},
        {"postgresql://postgres:Zq7#secreto@{H}:{P}/postgres?" + path, true, false},
        {"postgresql://postgres:Zq7%40secreto@{H}:{P}/postgres?" + path, true, false},
        {"postgresql://postgres:Zq7@secreto@{H}:{P}/postgres?" + path, true, true},
        {"host={H} port={P} user=postgres password=Zq7secreto dbname=postgres options='-csearch_path={S}'", true, false},
        {"host={H} port={P} user=postgres password='Zq7 secreto' dbname=postgres options='-csearch_path={S}'", true, false},
        {"service=rs501", false, false},
    };
    for (const Form& f : forms) {
        for (const bool up : {false, true}) {
            if (up && server.isEmpty()) continue;
            QString text = f.text;
            text.replace("{H}", up ? server.host() : "127.0.0.1").replace("{P}", up ? QString::number(server.port()) : "1");
            text.replace("{S}", schema).replace("service=rs501", up ? "service=rs501" : "service=caido");
            SCOPED_TRACE(text.toStdString());
            const int expected = up && !f.ambiguous ? 0 : 2;
            for (const QStringList& arguments :
                 {QStringList{"--db", text, "--unattended", "--screenshot", home.filePath("v.png")},
                  QStringList{"admin", "--db", text, "rooms", "list"}}) {
                const auto run = runExecutable(arguments, home.path());
                EXPECT_EQ(run.code, expected) << run.err.toStdString();
                EXPECT_FALSE((run.out + run.err).contains("Zq7")) << run.err.toStdString();
                EXPECT_FALSE((run.out + run.err).contains("secreto")) << run.err.toStdString();
                EXPECT_EQ(run.err.contains("lista de procesos"), f.warned) << run.err.toStdString();
                EXPECT_FALSE(QFileInfo::exists(text));  // never taken for a SQLite file
            }
            if (up && !f.ambiguous) {
                const QString shown = ado::open(text)->description();  // what the status bar shows
                EXPECT_TRUE(shown.startsWith("postgresql://") && !shown.contains("Zq7")) << shown.toStdString();
            }
        }
    }
    qunsetenv("PGSERVICEFILE");
}

// Nothing the program writes lands on the database, however either is
// spelled; the admin command opens only a database that is there; a new
// database and its folder are private.
TEST(HostilePaths, NeitherTheScreenshotNorTheAdminCommandTouchTheDatabase) {
    QTemporaryDir home;
    const QString base = home.filePath("base/rs.sqlite");
    ASSERT_TRUE(QDir(home.path()).mkdir("base"));
    schema::Schema::ensure(*ado::open(base));
    ASSERT_TRUE(QFile::link(base, home.filePath("enlace.png")));
    ASSERT_EQ(::link(QFile::encodeName(base).constData(), QFile::encodeName(home.filePath("duro.png")).constData()), 0);
    const QString overwrite = "escribiría la imagen sobre la base de datos";
    struct Case {
        QStringList arguments;
        int code;
        QString said;  // in stderr
    } const cases[] = {
        {{"--db", "sqlite:" + base, "--screenshot", base}, 64, overwrite},
        {{"--db", base, "--screenshot", home.filePath("base/../base/./rs.sqlite")}, 64, overwrite},
        {{"--db", "sqlite:" + home.filePath("x/../base/rs.sqlite"), "--screenshot", home.filePath("enlace.png")}, 64, overwrite},
        {{"--db", home.filePath("enlace.png"), "--screenshot", base + "-wal"}, 64, overwrite},
        {{"--db", base, "--screenshot", home.filePath("duro.png")}, 64, overwrite},
        {{"--db", base, "--screenshot", base + "-journal"}, 64, overwrite},
        {{"admin", "--db", home.filePath("base/nuevo.sqlite"), "rooms", "list"}, 2, "No existe el archivo"},
        {{"admin", "--db", "sqlite:" + home.filePath("no/hay.sqlite"), "rooms", "list"}, 2, "No existe el archivo"},
        {{"admin", "rooms", "list"}, 2, "No existe el archivo"},  // the default file, never made by the command
        {{"--unattended", "--screenshot", home.filePath("v.png")}, 0, ""},  // makes the default file
        {{"--db", home.filePath("nueva.sqlite"), "--screenshot", home.filePath("v.png")}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto run = runExecutable(c.arguments, home.path());
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_EQ(schema::Schema::storedVersion(*ado::open(base, ado::OpenMode::ExistingOnly)), schema::Schema::kVersion);
    }
    EXPECT_FALSE(QFileInfo::exists(home.filePath("base/nuevo.sqlite")));
    EXPECT_EQ(mode(home.filePath("RS501")), 0700);
    EXPECT_EQ(mode(home.filePath("RS501/rs501.sqlite")), 0600);
    EXPECT_EQ(mode(home.filePath("nueva.sqlite")), 0600);
    QProcess full;  // a script must not take a cut listing for a whole one
    full.setStandardOutputFile("/dev/full");
    full.start(RS501_EXECUTABLE, {"admin", "--db", base, "--help"});
    EXPECT_TRUE(full.waitForFinished(60000));
    EXPECT_EQ(full.exitCode(), 74);
}

// Another program holds the file's write lock: a save waits a few seconds,
// says why in the user's words and stores nothing; once the lock is gone
// the same save goes through.
TEST(BusySqlite, ASaveWaitingOnAnotherProgramsLockSaysSoAndLosesNothing) {
    QTemporaryDir dir;
    const auto mine = ado::open(dir.filePath("rs.sqlite")), other = ado::open(dir.filePath("rs.sqlite"));
    schema::Schema::ensure(*mine);
    const QString add = "INSERT INTO Sala_Junta (Sj_Cve_Sala_Junta, Sj_Descripcion) VALUES (?, 'Sala')";
    other->BeginTrans();
    QElapsedTimer waited;
    waited.start();
    try {
        mine->BeginTrans();
        ADD_FAILURE() << "the lock was not in the way";
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().startsWith("la base de datos está ocupada")) << e.what();
    }
    EXPECT_LT(waited.elapsed(), 8000);
    other->Execute(add, {"OTRA"});
    other->CommitTrans();
    mine->BeginTrans();
    mine->Execute(add, {"MIA"});
    mine->CommitTrans();
    EXPECT_EQ(testsupport::rows(*mine, "SELECT Sj_Cve_Sala_Junta FROM Sala_Junta ORDER BY 1"), QStringList({"MIA", "OTRA"}));
}

// A start on a current schema only reads, so another program's write lock
// does not stop it (a start that wrote would wait and then fail busy).
TEST(BusySqlite, AStartOnACurrentSchemaNeedsNoWriteLock) {
    QTemporaryDir home;
    const QString base = home.filePath("rs.sqlite"), shot = home.filePath("w.png");
    ASSERT_EQ(runExecutable({"--db", base, "--unattended", "--screenshot", home.filePath("first.png")}, home.path()).code, 0);
    const auto other = ado::open(base);
    other->BeginTrans();
    QElapsedTimer waited;
    waited.start();
    const auto start = runExecutable({"--db", base, "--unattended", "--screenshot", shot}, home.path());
    EXPECT_EQ(start.code, 0) << start.err.toStdString();
    EXPECT_TRUE(QFile::exists(shot));
    EXPECT_LT(waited.elapsed(), 4000);  // under the busy wait: it never waited on the lock
    other->RollbackTrans();
}

}  // namespace
