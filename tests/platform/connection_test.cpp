#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ado/transaction.h"
#include "platform/core/error.h"
#include "tests/support/recordingconnection.h"
#include "tests/support/testdatabase.h"

namespace {

using testsupport::BackendTest;

// One table of notes on each engine.
class ConnectionTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        conn->Execute("CREATE TABLE nota (id INTEGER PRIMARY KEY, texto VARCHAR(40), dia DATE)");
    }
    long long count() { return conn->Execute("SELECT COUNT(*) AS n FROM nota").Fields("n").Value.toLongLong(); }
    void insert(int id) { conn->Execute("INSERT INTO nota (id) VALUES (?)", {id}); }
    void seed() { conn->Execute("INSERT INTO nota (id, texto) VALUES (1, 'uno'), (2, 'dos'), (3, 'tres')"); }
};

ado::Transaction begun(ado::Connection& c, int id) {
    ado::Transaction tx(c);
    c.Execute("INSERT INTO nota (id) VALUES (?)", {id});
    return tx;  // the caller's guard owns it now
}

// Values are bound, never pasted: a "?" or a quote in a value, or a "?"
// inside quoted text in the statement, is no placeholder. Columns match
// case-blind; past the end or an unknown column is an error.
TEST_P(ConnectionTest, BoundValuesRoundTripUnchangedAndColumnsMatchCaseBlind) {
    const QStringList values = {"O'Brien", "a\\b", "ñandú €", "?"};
    int id = 0;
    for (const QString& v : values) conn->Execute("INSERT INTO nota (id, texto) VALUES (?, ?)", {++id, v});
    QStringList stored;
    ado::Recordset rs = conn->Execute("SELECT Id, Texto, dia FROM nota ORDER BY id");
    for (; !rs.Eof(); rs.MoveNext()) stored << rs.Fields("texto").Value.toString();
    EXPECT_EQ(stored, values);
    EXPECT_THROW(rs.Fields("texto"), core::Error);
    conn->Execute("INSERT INTO nota (id, texto, dia) VALUES (?, '?', ?)", {99, QDate(2028, 2, 29)});
    ado::Recordset one = conn->Execute("SELECT texto, dia FROM nota WHERE id = ? AND texto = '?'", {99});
    EXPECT_EQ(one.Fields("DIA").Value.toString(), "2028-02-29");
    EXPECT_THROW(one.Fields("no_such_column"), core::Error);
    EXPECT_TRUE(conn->Execute("SELECT dia FROM nota WHERE id = 1").Fields(0).Value.isNull());
}

// A control character in a value, a date that is none, a second statement
// in one call and a statement the engine rejects are refused with the reason; nothing is written.
TEST_P(ConnectionTest, RefusedStatementsSayWhyAndWriteNothing) {
    const std::pair<QString, QVariantList> cases[] = {
        {"INSERT INTO nota (id, texto) VALUES (?, ?)", {1, QString("a") + QChar(0) + "b"}},
        {"INSERT INTO nota (id, texto) VALUES (1, 'a'); DELETE FROM nota", {}},
        {"INSERT INTO nota (id, texto) SELECT id, texto FROM tabla_que_no_existe", {}},
        {"INSERT INTO nota (id, texto, dia) VALUES (?, 'a', ?)", {2, QDate(2026, 2, 30)}},
        {"INSERT INTO nota (id, texto, dia) VALUES (?, 'a', ?)", {3, QDate()}},
    };
    for (const auto& [sql, params] : cases) EXPECT_THROW(conn->Execute(sql, params), core::Error) << sql.toStdString();
    EXPECT_EQ(count(), 0);
    try {
        conn->Execute(cases[2].first);
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().contains("tabla_que_no_existe")) << e.what();
        EXPECT_TRUE(e.statement().contains("tabla_que_no_existe"));
    }
}

// A guard rolls back unless committed, does not nest, and a second
// connection sees only what was committed.
TEST_P(ConnectionTest, GuardRollsBackUnlessCommittedAndOthersSeeOnlyCommittedWrites) {
    auto other = db->open();
    const auto seen = [&] { return other->Execute("SELECT COUNT(*) FROM nota").Fields(0).Value.toLongLong(); };
    for (const bool commit : {false, true}) {
        ado::Transaction tx(*conn);
        EXPECT_THROW(conn->BeginTrans(), core::Error);
        conn->Execute("INSERT INTO nota (id, texto) VALUES (?, 'a')", {int(commit)});
        EXPECT_EQ(seen(), 0);
        if (commit) tx.commit();
    }
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(seen(), 1);
    EXPECT_EQ(conn->Execute("SELECT id FROM nota").Fields(0).Value.toInt(), 1);
}

TEST_P(ConnectionTest, CommitAfterAFailedStatementStoresNothingAndSaysSo) {
    conn->BeginTrans();
    conn->Execute("INSERT INTO nota (id, texto) VALUES (1, 'a')");
    EXPECT_THROW(conn->Execute("INSERT INTO nota (id, texto) VALUES (1, 'b')"), core::Error);
    // PostgreSQL would answer COMMIT with a silent rollback; SQLite keeps the
    // statements before the failing one, and the caller decides.
    if (GetParam() == "postgresql")
        EXPECT_THROW(conn->CommitTrans(), core::Error);
    else
        conn->RollbackTrans();
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(conn->InTransaction());
}

TEST_P(ConnectionTest, AMovedGuardOwnsTheTransactionAndRollbackIsExplicit) {
    {
        ado::Transaction tx = begun(*conn, 1);
        EXPECT_TRUE(conn->InTransaction());
        tx.commit();
        EXPECT_FALSE(tx.open());
    }
    EXPECT_EQ(count(), 1);
    {
        ado::Transaction outer(*conn);
        insert(2);
        ado::Transaction inner(std::move(outer));
        EXPECT_FALSE(outer.open());
        inner.rollback();
        EXPECT_FALSE(conn->InTransaction());
        EXPECT_THROW(inner.commit(), core::Error);  // nothing left to commit
    }
    EXPECT_EQ(count(), 1);
    {
        ado::Transaction tx = begun(*conn, 3);  // returned, never committed
        EXPECT_TRUE(tx.open());
    }
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(count(), 1);
}

TEST_P(ConnectionTest, ARefusedCommitLeavesTheGuardArmed) {
    testsupport::RecordingConnection rec(*conn);
    {
        ado::Transaction tx(rec);
        insert(5);
        rec.failAt(1);  // the COMMIT
        EXPECT_THROW(tx.commit(), core::Error);
        EXPECT_TRUE(tx.open());
        EXPECT_TRUE(conn->InTransaction());
    }
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(count(), 0);
}

TEST_P(ConnectionTest, ExecuteManyAnswersComeBackInTheOrderAsked) {
    seed();
    QStringList answers;
    for (auto& a : conn->ExecuteMany("SELECT texto FROM nota WHERE id = ?", {{3}, {99}, {1}, {3}}))
        answers << (a.Eof() ? "none" : a.Fields(0).Value.toString());
    EXPECT_EQ(answers, QStringList({"tres", "none", "uno", "tres"}));
    EXPECT_TRUE(conn->ExecuteMany("SELECT texto FROM nota WHERE id = ?", {}).empty());

    // More than one batch's worth: still every answer, in order.
    std::vector<QVariantList> many;
    for (int i = 0; i < 2500; ++i) many.push_back({QString::number(i)});
    const auto echoed = conn->ExecuteMany("SELECT ? AS n", many);
    ASSERT_EQ(echoed.size(), many.size());
    for (std::size_t i = 0; i < many.size(); i += 499) EXPECT_EQ(echoed[i].Fields(0).Value.toString(), many[i][0]);
}

TEST_P(ConnectionTest, ExecuteManyFailureIsRaisedAndTheConnectionGoesOn) {
    seed();
    EXPECT_THROW(conn->ExecuteMany("INSERT INTO nota (id, texto) VALUES (?, 'x')", {{4}, {1}, {5}}), core::Error);
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(conn->Execute("SELECT texto FROM nota WHERE id = 2").Fields(0).Value.toString(), "dos");
    conn->Execute("DELETE FROM nota WHERE id > 3");  // what ran before the failure depends on the engine
    {
        ado::Transaction tx(*conn);
        EXPECT_THROW(conn->ExecuteMany("INSERT INTO nota (id, texto) VALUES (?, 'x')", {{6}, {2}}), core::Error);
    }
    EXPECT_EQ(count(), 3);  // the guard took back what did run
    ado::Transaction tx(*conn);
    conn->ExecuteMany("INSERT INTO nota (id, texto) VALUES (?, ?)", {{7, "siete"}, {8, QVariant()}});
    tx.commit();
    EXPECT_EQ(count(), 5);
    EXPECT_TRUE(conn->Execute("SELECT texto FROM nota WHERE id = 8").Fields(0).Value.isNull());
}

RS_INSTANTIATE_BACKENDS(ConnectionTest);

// Why opening fails, or "opened".
QString whyNotOpened(const QString& text) {
    try {
        ado::open(text);
        return "opened";
    } catch (const core::Error& e) {
        return e.description();
    }
}

// Only a new database is switched to WAL: an existing file of another
// application keeps its journal.
TEST(SqliteOpen, UnopenablePathsGiveAClearMessageAndOnlyNewFilesUseWriteAheadLog) {
    QTemporaryDir dir;
    const QString notADatabase = dir.filePath("texto.sqlite");
    QFile f(notADatabase);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    for (const QString& path : {dir.filePath("no/existe/base.sqlite"), notADatabase}) {
        const QString why = whyNotOpened(path);
        EXPECT_TRUE(why.startsWith("No se pudo abrir la base de datos") && why.contains(path)) << why.toStdString();
    }
    EXPECT_NE(whyNotOpened("  "), "opened");
    const auto journal = [&](const char* file) {
        return ado::open("sqlite:" + dir.filePath(file))->Execute("PRAGMA journal_mode").Fields(0).Value.toString();
    };
    EXPECT_EQ(journal("wal.sqlite"), "wal");
    {
        auto other = ado::open(dir.filePath("otra.sqlite"));
        other->Execute("PRAGMA journal_mode=DELETE");
        other->Execute("CREATE TABLE facturas (id INTEGER)");
    }
    EXPECT_EQ(journal("otra.sqlite"), "delete");
}

// A sound header over a broken page: the file is refused at opening, and
// left byte for byte as it was.
TEST(SqliteOpen, ADamagedFileIsRefusedBeforeAnythingIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("rota.sqlite");
    {
        auto c = ado::open(path);
        c->Execute("PRAGMA journal_mode=DELETE");  // everything in the one file
        c->Execute("CREATE TABLE nota (id INTEGER PRIMARY KEY, texto TEXT)");
        ado::Transaction tx(*c);
        for (int i = 0; i < 2000; ++i) c->Execute("INSERT INTO nota (texto) VALUES (?)", {QString(100, 'n')});
        tx.commit();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 pages = file.size() / 4096;
    ASSERT_GT(pages, 10);
    file.seek(pages / 2 * 4096);
    file.write(QByteArray(4096, '\xA5'));
    file.close();
    const auto bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    const QString why = whyNotOpened(path);
    EXPECT_TRUE((why.contains("dañado") || why.contains("malformed")) && why.contains(path)) << why.toStdString();
    EXPECT_EQ(bytes(), before);
}

// Even where the server's default is the old escaping, a backslash in
// quoted text stays a backslash.
TEST(PostgresOpen, SessionHasStandardStringsAndUtf8) {
    if (!testsupport::TestDatabase::available("postgresql")) GTEST_SKIP() << "no PostgreSQL server";
    const QString url = qEnvironmentVariable("RS501_TEST_PG");
    auto c = ado::open(url + (url.contains('?') ? "&" : "?") + "options=-cstandard_conforming_strings%3Doff");
    EXPECT_EQ(c->Execute("SHOW client_encoding").Fields(0).Value.toString(), "UTF8");
    EXPECT_EQ(c->Execute("SELECT 'a\\b' AS t").Fields(0).Value.toString(), "a\\b");
}

TEST(PostgresOpen, RefusedConnectionGivesTheReasonWithoutPassword) {
    for (const char* url : {"postgresql://nadie:secreto@127.0.0.1:1/nada?connect_timeout=2",
                            "postgresql://nadie:secreto@127.0.0.1:1/nada?opcion_mala=1",
                            "postgresql://nadie:secreto@[127.0.0.1/nada"}) {
        const QString why = whyNotOpened(url);
        EXPECT_TRUE(why.startsWith("No se pudo conectar") && !why.contains("secreto")) << why.toStdString();
    }
}

// A server that takes the connection and never answers: start-up ends with
// an error on its own, no URL option needed.
TEST(PostgresOpen, AServerThatNeverAnswersTimesOut) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(listen(listener, 4), 0);  // the kernel accepts; nobody answers
    socklen_t size = sizeof at;
    getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size);
    QElapsedTimer clock;
    clock.start();
    EXPECT_NE(whyNotOpened(QString("postgresql://nadie@127.0.0.1:%1/nada").arg(ntohs(at.sin_port))), "opened");
    EXPECT_LT(clock.elapsed(), 15000);
    close(listener);
}

}  // namespace
