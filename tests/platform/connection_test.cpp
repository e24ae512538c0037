#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ado/transaction.h"
#include "platform/core/error.h"
#include "tests/support/testdatabase.h"

namespace {

using testsupport::BackendTest;

class ConnectionTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        conn->Execute("CREATE TABLE nota (id INTEGER PRIMARY KEY, texto VARCHAR(40) NOT NULL, dia DATE)");
    }
    long long count() { return conn->Execute("SELECT COUNT(*) AS n FROM nota").Fields("n").Value.toLongLong(); }
};

TEST_P(ConnectionTest, RecordsetWalksRowsAndMatchesColumnsCaseBlind) {
    conn->Execute("INSERT INTO nota (id, texto) VALUES (1, 'uno')");
    conn->Execute("INSERT INTO nota (id, texto) VALUES (2, 'dos')");
    ado::Recordset rs = conn->Execute("SELECT Id, Texto, dia FROM nota ORDER BY id");
    QStringList seen;
    for (; !rs.Eof(); rs.MoveNext())
        seen << rs.Fields("ID").Value.toString() + rs.Fields("texto").Value.toString();
    EXPECT_EQ(seen, QStringList({"1uno", "2dos"}));
    EXPECT_THROW(rs.Fields("texto"), core::Error);  // past the end
    ado::Recordset one = conn->Execute("SELECT texto, dia FROM nota WHERE id = 1");
    EXPECT_TRUE(one.Fields("dia").Value.isNull());
    EXPECT_THROW(one.Fields("no_such_column"), core::Error);
}

// Values are bound, never pasted: a "?" or a quote in a value, or a "?"
// inside quoted text in the statement, is no placeholder.
TEST_P(ConnectionTest, BoundValuesRoundTripUnchanged) {
    const QStringList values = {"O'Brien", "a\\b", "ñandú €", "?"};
    int id = 0;
    for (const QString& v : values) conn->Execute("INSERT INTO nota (id, texto) VALUES (?, ?)", {++id, v});
    QStringList stored;
    for (ado::Recordset rs = conn->Execute("SELECT texto FROM nota ORDER BY id"); !rs.Eof(); rs.MoveNext())
        stored << rs.Fields(0).Value.toString();
    EXPECT_EQ(stored, values);
    conn->Execute("INSERT INTO nota (id, texto, dia) VALUES (?, '?', ?)", {99, QDate(2028, 2, 29)});
    ado::Recordset rs = conn->Execute("SELECT texto, dia FROM nota WHERE id = ? AND texto = '?'", {99});
    EXPECT_EQ(rs.Fields(1).Value.toString(), "2028-02-29");
}

TEST_P(ConnectionTest, ControlCharacterInBoundValueIsRefusedAndNothingWritten) {
    EXPECT_THROW(conn->Execute("INSERT INTO nota (id, texto) VALUES (?, ?)", {1, QString("a") + QChar(0) + "b"}),
                 core::Error);
    EXPECT_EQ(count(), 0);
}

TEST_P(ConnectionTest, SecondStatementInOneCallIsRefused) {
    EXPECT_THROW(conn->Execute("INSERT INTO nota (id, texto) VALUES (1, 'a'); DELETE FROM nota"), core::Error);
    EXPECT_EQ(count(), 0);
}

TEST_P(ConnectionTest, StatementErrorCarriesTheEnginesMessage) {
    try {
        conn->Execute("SELECT * FROM tabla_que_no_existe");
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().contains("tabla_que_no_existe")) << e.what();
        EXPECT_TRUE(e.statement().contains("tabla_que_no_existe"));
    }
}

TEST_P(ConnectionTest, GuardRollsBackUnlessCommitted) {
    {
        ado::Transaction tx(*conn);
        conn->Execute("INSERT INTO nota (id, texto) VALUES (1, 'a')");
        conn->Execute("INSERT INTO nota (id, texto) VALUES (2, 'b')");
    }
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(count(), 0);
    try {
        ado::Transaction tx(*conn);
        conn->Execute("INSERT INTO nota (id, texto) VALUES (1, 'a')");
        conn->Execute("INSERT INTO nota (id, texto) VALUES (1, 'duplicada')");
        tx.commit();
    } catch (const core::Error&) {
    }
    EXPECT_EQ(count(), 0);
    {
        ado::Transaction tx(*conn);
        conn->Execute("INSERT INTO nota (id, texto) VALUES (3, 'c')");
        tx.commit();
    }
    EXPECT_EQ(count(), 1);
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

TEST_P(ConnectionTest, WritesAreSeenByASecondConnectionOnlyAfterCommit) {
    auto other = db->open();
    ado::Transaction tx(*conn);
    EXPECT_THROW(conn->BeginTrans(), core::Error);  // no nesting
    conn->Execute("INSERT INTO nota (id, texto) VALUES (1, 'a')");
    EXPECT_EQ(other->Execute("SELECT COUNT(*) FROM nota").Fields(0).Value.toLongLong(), 0);
    tx.commit();
    EXPECT_EQ(other->Execute("SELECT COUNT(*) FROM nota").Fields(0).Value.toLongLong(), 1);
}

RS_INSTANTIATE_BACKENDS(ConnectionTest);

TEST(SqliteOpen, UnopenablePathsGiveAClearMessage) {
    QTemporaryDir dir;
    const QString notADatabase = dir.filePath("texto.sqlite");
    QFile f(notADatabase);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    for (const QString& path : {dir.filePath("no/existe/base.sqlite"), notADatabase}) {
        try {
            ado::open(path);
            FAIL() << "opened " << path.toStdString();
        } catch (const core::Error& e) {
            EXPECT_TRUE(e.description().startsWith("No se pudo abrir la base de datos")) << e.what();
            EXPECT_TRUE(e.description().contains(path)) << e.what();
        }
    }
    EXPECT_THROW(ado::open("  "), core::Error);
}

TEST(SqliteOpen, UsesWriteAheadLog) {
    QTemporaryDir dir;
    auto c = ado::open("sqlite:" + dir.filePath("wal.sqlite"));
    EXPECT_EQ(c->Execute("PRAGMA journal_mode").Fields(0).Value.toString(), "wal");
}

TEST(PostgresOpen, SessionHasStandardStringsAndUtf8) {
    if (!testsupport::TestDatabase::available("postgresql")) GTEST_SKIP() << "no PostgreSQL server";
    auto c = ado::open(qEnvironmentVariable("RS501_TEST_PG"));
    EXPECT_EQ(c->Execute("SHOW standard_conforming_strings").Fields(0).Value.toString(), "on");
    EXPECT_EQ(c->Execute("SHOW client_encoding").Fields(0).Value.toString(), "UTF8");
    EXPECT_EQ(c->Execute("SELECT 'a\\b' AS t").Fields(0).Value.toString(), "a\\b");
}

TEST(PostgresOpen, RefusedConnectionGivesTheServersReasonWithoutPassword) {
    try {
        ado::open("postgresql://nadie:secreto@127.0.0.1:1/nada?connect_timeout=2");
        FAIL() << "connected";
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().startsWith("No se pudo conectar")) << e.what();
        EXPECT_FALSE(e.description().contains("secreto")) << e.what();
    }
}

}  // namespace
