/*
 * Checks how the funding source tables are filled, first through the writing primitives of
 * SeedingRun and then through a whole ATUALIZA_FONTES. A test loads the rows it needs with
 * base.load, makes an objeto for a state and an exercise, and hands it to a run or calls it
 * directly. Refused rows leave their text in the objeto's Erros(), while failures that stop
 * ATUALIZA_FONTES reach dialogs. The tables are then read back with plain SQL; where a run has
 * written and ended normally, fecha comes before that reading. Number 1 is the session's own
 * database, number 2 a foreign one.
 */
#include "semeadura.h"

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "testsupport.h"
#include "testthread.h"

#include "validation/seeding/seeding.h"
#include <chrono>
#include <thread>

using namespace validation;
using namespace validation::seeding;

namespace {

class Semeadura : public SeedingTest
{
};

// Another session's run of the sources update: it holds the client record of database number db until rolled back.
class ExecucaoDeOutraSessao
{
public:
    // The lock falls on the rows the query finds, so a CADCLI row with this DB must already be
    // there; with none, nothing would be held. The connection is a separate one because a lock
    // does not hold back the transaction that owns it.
    ExecucaoDeOutraSessao(const testsupport::TestDatabase &database, int db)
        : m_conexao(database.params())
        , m_transacao(m_conexao)
        , m_trava(m_conexao)
    {
        m_transacao.start();
        // Ties the select to m_transacao, so that the lock lasts as long as that transaction and
        // rollback() can end it.
        m_trava.setTransaction(&m_transacao);
        m_trava.prepare(QStringLiteral("SELECT PK_CADCLI FROM CADCLI WHERE DB = %1 WITH LOCK").arg(db));
        m_trava.execute();
    }
    // Tests call this after their checks, so that the other run is still in progress while
    // ATUALIZA_FONTES works.
    void rollback() { m_transacao.rollback(); }

private:
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The connection is there before the transaction and the statement that use it and
    // outlives both, and the statement goes before the transaction it points to.
    platform::db::Connection m_conexao;
    platform::db::Transaction m_transacao;
    platform::db::Statement m_trava;
};

} // namespace

// Number 1 starts with one row, 501. Of the five rows written, 500 is added and then updated by
// its second occurrence, 501 is updated, 502 is added and 599 is refused by the check constraint,
// which leaves three.
TEST_F(Semeadura, PrimitivesUpdateTheRowsTheBlockSeesAndAddTheOthers)
{
    // The other database's group 500 comes first: with its number filtered out it is neither seen nor changed.
    base.load(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (1, 2, '500', "
                             "'OUTRA BASE');\n"
                             "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (2, 1, '501', "
                             "'ALTERADA');\n"
                             "ALTER TABLE FONGRUPO ADD CONSTRAINT FONGRUPO_SEM_599 CHECK (FONGRUPO <> '599');\n"));
    auto objeto = base.objeto(QStringLiteral("XX"), QStringLiteral("2024"));
    SeedingRun run(*objeto);
    // The answer is false here, where number 1 already has a row, 501, in the result. The query
    // names no DB: the run adds that filter itself.
    EXPECT_FALSE(run.abre(QStringLiteral("SELECT * FROM FONGRUPO ")));
    run.escreve(Tabela::Fongrupo,
        { { QStringLiteral("500"), QString(), QStringLiteral("Primeira") },
            { QStringLiteral("501"), QStringLiteral("   "), QStringLiteral("Restaurada") },
            { QStringLiteral("502"), QStringLiteral(" X "), QStringLiteral("Tipo com espaços") },
            // The database refuses it: the row is dropped and reported.
            { QStringLiteral("599"), QString(), QStringLiteral("Recusada") },
            { QStringLiteral("500"), QString(), QStringLiteral("Segunda") } });
    run.fecha();

    EXPECT_EQ(
        valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE PK_FONGRUPO = 1")), QStringLiteral("OUTRA BASE"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1")), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '500'")),
        QStringLiteral("Segunda"));
    // Key 2 is the loaded one, so 501 was updated in place and not added again.
    EXPECT_EQ(valor(QStringLiteral("SELECT PK_FONGRUPO FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '501'")),
        QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '501'")),
        QStringLiteral("Restaurada"));
    // The two nulls are 500, written with a null string, and 501, written with three blanks. The
    // next check shows that a type with text in it keeps its outer spaces.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE FONTIPO IS NULL AND DB = 1")), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT '[' || FONTIPO || ']' FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '502'")),
        QStringLiteral("[ X ]"));
    // The loaded keys are positive, so a minimum below zero can only come from a row the run
    // added.
    EXPECT_LT(valor(QStringLiteral("SELECT MIN(PK_FONGRUPO) FROM FONGRUPO WHERE DB = 1")).toLongLong(), 0);
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral("Erro :"))) << objeto->Erros().toStdString();
    EXPECT_TRUE(objeto->Erros().contains(QStringLiteral("FONGRUPO_SEM_599"))) << objeto->Erros().toStdString();
}

// A lost connection must not pass for a refused row, after which the run goes on. Here 501 is
// already stored although fecha is never reached, 502 dies with its attachment and 503 is not
// tried.
TEST_F(Semeadura, TheFirstLostConnectionEndsTheRun)
{
    // While group 502 is written, the writer's attachment is killed from outside, as a server outage would end it.
    base.load(QStringLiteral("CREATE TABLE ESPERANDO (X INTEGER);\n"
                             "GRANT ALL ON ESPERANDO TO PUBLIC;\n"
                             "SET TERM ^ ;\n"
                             "CREATE TRIGGER ESPERA FOR FONGRUPO BEFORE INSERT AS\n"
                             "DECLARE FIM TIMESTAMP;\n"
                             "BEGIN\n"
                             "  IF (NEW.FONGRUPO = '502') THEN BEGIN\n"
                             "    IN AUTONOMOUS TRANSACTION DO INSERT INTO ESPERANDO VALUES (1);\n"
                             "    FIM = DATEADD(20 SECOND TO CAST('NOW' AS TIMESTAMP));\n"
                             "    WHILE (CAST('NOW' AS TIMESTAMP) < FIM) DO FIM = FIM;\n"
                             "  END\n"
                             "END^\n"
                             "SET TERM ; ^\n"));
    // Polls for up to 400 times 50 ms, 20 seconds, about as long as the trigger spins. The trigger
    // inserts its signal in an autonomous transaction, since otherwise no other connection could
    // see it before the writer commits. CAST('NOW') gives the current time at each turn of the
    // loop, so the trigger ends by itself if nothing cuts it.
    testsupport::TestThread corta([this] {
        platform::db::Connection conexao(base.database.params());
        for (int vez = 0; vez < 400; ++vez) {
            if (conexao.select(QStringLiteral("SELECT COUNT(*) FROM ESPERANDO")).at(0).at(0).toInt64() > 0) {
                // Deleting rows from this monitoring table is how Firebird closes attachments from
                // outside. The condition spares the thread's own.
                conexao.execute(
                    QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    auto objeto = base.objeto(QStringLiteral("XX"), QStringLiteral("2024"));
    SeedingRun run(*objeto);
    run.abre(QStringLiteral("SELECT * FROM FONGRUPO "));
    try {
        run.escreve(Tabela::Fongrupo,
            { { QStringLiteral("501"), QString(), QStringLiteral("Antes") },
                { QStringLiteral("502"), QString(), QStringLiteral("Derruba") },
                { QStringLiteral("503"), QString(), QStringLiteral("Depois") } });
        ADD_FAILURE() << "the run went on after the lost connection: " << objeto->Erros().toStdString();
    } catch (const platform::db::Error &erro) {
        EXPECT_TRUE(erro.isConnectionLost()) << erro.message().toStdString();
    }
    // The thread reaches base through this, so it has to end before the fixture goes.
    corta.join();
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(FONGRUPO) FROM FONGRUPO WHERE DB = 1")), QStringLiteral("501"));
}

// With this guard the query decides whether the block runs and also which rows it can match. The
// loaded '1' is outside the result for '9', so a second '1' is added beside it; with '9' itself
// that makes three rows.
TEST_F(Semeadura, MarkerBlockSeesOnlyTheRowsItAdds)
{
    base.load(QStringLiteral("INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO, DESCRICAO) VALUES (1, 1, '1', "
                             "'EXISTENTE');\n"));
    auto objeto = base.objeto(QStringLiteral("XX"), QStringLiteral("2024"));
    SeedingRun run(*objeto);
    run.bloco({ Tabela::Foninduso, Guarda::Marcador, QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '9'"),
        { { QStringLiteral("1"), QStringLiteral("Nova") }, { QStringLiteral("9"), QStringLiteral("Marcador") } } });
    // The marker now exists: the block does nothing.
    run.bloco({ Tabela::Foninduso, Guarda::Marcador, QStringLiteral("SELECT * FROM FONINDUSO WHERE FONINDUSO = '9'"),
        { { QStringLiteral("2"), QStringLiteral("Não escrita") } } });
    run.fecha();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONINDUSO WHERE DB = 1 AND FONINDUSO = '1'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONINDUSO WHERE DB = 1")), 3);
}

// The highest signed 32-bit number is 2147483647: 1001000000 fits, while 2190000000 is refused
// with a message and the row after it is still written. '0000' is read as a number and stored as
// 0.
TEST_F(Semeadura, ResourceOriginCodesAreThirtyTwoBitNumbers)
{
    auto objeto = base.objeto(QStringLiteral("XX"), QStringLiteral("2024"));
    SeedingRun run(*objeto);
    run.abre(QStringLiteral("SELECT * FROM FONRO "));
    run.escreve(Tabela::Fonro,
        { { QStringLiteral("1001000000"), QStringLiteral("Recursos Ordinários") },
            { QStringLiteral("2190000000"), QStringLiteral("Grande demais") },
            { QStringLiteral("0000"), QStringLiteral("Zero") } });
    run.fecha();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONRO WHERE DB = 1")), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 0")), QStringLiteral("Zero"));
    EXPECT_EQ(objeto->Erros(), QStringLiteral("Erro :'2190000000' não é um valor inteiro válido"));
}

// One row here feeds two tables, VINGRUPO and VINCODIGO. Without a code of its own, the group gets
// code 000, with the group's name as both name and detail. With one, as in 410 and 131, the code
// takes its own texts and no 000 is added.
TEST_F(Semeadura, ApplicationGroupWritesItsGroupAndItsCodeZero)
{
    base.load(QStringLiteral("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (1, 2, '001', "
                             "'OUTRA BASE');\n"));
    auto objeto = base.objeto(QStringLiteral("XX"), QStringLiteral("2024"));
    SeedingRun run(*objeto);
    // The values are group, group name, code name, code and detail. No abre comes first. '1' ends
    // up in the same group as '001', so the two rows leave one group and one code.
    run.escreve(Tabela::Vingrupo,
        { { QStringLiteral("001"), QStringLiteral("Recursos Ordinários") },
            { QStringLiteral("1"), QStringLiteral("Recursos Ordinários"), QString(), QString(), QString() },
            { QStringLiteral("410"), QStringLiteral("RPPS"), QStringLiteral("Executivo"), QStringLiteral("131"),
                QStringLiteral("Detalhe") },
            { QStringLiteral("ABC"), QStringLiteral("Não é número") } });
    run.fecha();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO WHERE DB = 1")), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE DB = 2")), QStringLiteral("OUTRA BASE"));
    EXPECT_EQ(valor(QStringLiteral("SELECT VINCODIGONOME || '|' || DETALHAMENTO || '|' || PADRAO || '|' || DB FROM "
                                   "VINCODIGO WHERE DB = 1 AND VINGRUPO = '001' AND VINCODIGO = '000'")),
        QStringLiteral("Recursos Ordinários|Recursos Ordinários|S|1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '001'")), 1);
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT VINCODIGONOME || '|' || DETALHAMENTO FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '410' "
                  "AND VINCODIGO = '131'")),
        QStringLiteral("Executivo|Detalhe"));
    // Both steps of the group that is not a number fail; the last message stays.
    EXPECT_EQ(objeto->Erros(), QStringLiteral("Erro :'ABC' não é um valor inteiro válido"));
    // The two codes are 001/000 and 410/131.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE DB = 1")), 2);
}

// Code 131 exists under 410, so that pair is renamed under its key 7, and 420/131 is added. A
// search by code alone would find the same row for both and never add the second.
TEST_F(Semeadura, ApplicationCodeIsLookedUpByItsPair)
{
    base.load(QStringLiteral("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (7, "
                             "1, '410', '131', 'ANTIGO');\n"));
    auto objeto = base.objeto(QStringLiteral("XX"), QStringLiteral("2024"));
    SeedingRun run(*objeto);
    run.abre(QStringLiteral("SELECT * FROM VINCODIGO "));
    run.escreve(Tabela::Vincodigo,
        { { QStringLiteral("410"), QStringLiteral("131"), QStringLiteral("Novo nome") },
            { QStringLiteral("420"), QStringLiteral("131"), QStringLiteral("Incluído") } });
    run.fecha();
    EXPECT_EQ(valor(QStringLiteral("SELECT VINCODIGONOME FROM VINCODIGO WHERE PK_VINCODIGO = 7")),
        QStringLiteral("Novo nome"));
    EXPECT_EQ(valor(QStringLiteral("SELECT VINCODIGONOME || '|' || DB FROM VINCODIGO WHERE VINGRUPO = '420'")),
        QStringLiteral("Incluído|1"));
}

// A query without WHERE gets one, a query with WHERE gets an AND, and a closing semicolon stays
// last. The spaces are compared too, so a change of spacing fails here even where the SQL means
// the same.
TEST_F(Semeadura, QueriesKeepToTheSessionsDatabaseNumber)
{
    auto objeto = base.objeto(QStringLiteral("XX"), QStringLiteral("2024"));
    SeedingRun run(*objeto);
    EXPECT_EQ(
        run.daSessao(QStringLiteral("SELECT * FROM FONRO ")), QStringLiteral("SELECT * FROM FONRO   WHERE DB = 1 "));
    EXPECT_EQ(run.daSessao(QStringLiteral("SELECT * FROM FONRO WHERE FONRO = 1 ")),
        QStringLiteral("SELECT * FROM FONRO WHERE FONRO = 1   AND DB = 1 "));
    EXPECT_EQ(run.daSessao(QStringLiteral("SELECT COUNT(0) Q FROM FONRO WHERE FONRO = 1; ")),
        QStringLiteral("SELECT COUNT(0) Q FROM FONRO WHERE FONRO = 1  AND DB = 1 ;"));
}

// For state XX in 2018 the seven tables stay empty for number 1, with no error text and no dialog.
TEST_F(Semeadura, StateWithoutSectionOnlySeedsTheTreasurySources)
{
    auto objeto = base.objeto(QStringLiteral("XX"), QStringLiteral("2018"));
    objeto->ATUALIZA_FONTES();
    EXPECT_TRUE(objeto->Erros().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    for (const char *tabela : { "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "FONTE_STN" })
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DB = 1").arg(QLatin1String(tabela))), 0)
            << tabela;
}

// State CE has rows to write, as the next test shows, so the zero counts mean that the lock is met
// before the first row is kept.
TEST_F(Semeadura, ASecondRunWhileAnotherHoldsTheTablesIsRefusedAtOnceAndWritesNothing)
{
    auto objeto = base.objeto(QStringLiteral("CE"), QStringLiteral("2018"));
    // Another session's run holds the marker: this one is refused at once and says so.
    ExecucaoDeOutraSessao emCurso(base.database, 1);

    objeto->ATUALIZA_FONTES();
    // ASSERT and not EXPECT, because front() on an empty list is undefined and the test must stop
    // here.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().type, platform::ui::MessageType::Error);
    // The engine's text is in the details only.
    EXPECT_EQ(dialogs.messages().front().text,
        QStringLiteral("Atualizando Fontes \rOutro usuário está atualizando as fontes desta base de dados. Tente "
                       "novamente quando a atualização dele terminar."));
    EXPECT_FALSE(dialogs.messages().front().detail.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONINDUSO WHERE DB = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO WHERE DB = 1")), 0);
    emCurso.rollback();
}

// The client record loaded for number 2 gives the other session something to lock. Number 1's run
// then writes its two use indicators as usual.
TEST_F(Semeadura, ARunOfAnotherDatabaseNumberDoesNotHoldThisOneBack)
{
    base.load(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, EST, MEXER) VALUES (20, 2, 'CE', '2018');\n"));
    auto objeto = base.objeto(QStringLiteral("CE"), QStringLiteral("2018"));
    // Database number 2's run holds its own client record.
    ExecucaoDeOutraSessao emCurso(base.database, 2);

    objeto->ATUALIZA_FONTES();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONINDUSO WHERE DB = 1")), 2);
    emCurso.rollback();
}

// With FONRO gone the section fails when it gets to that table. The 2 and 49 rows were written
// earlier and are not undone. Unlike a refused row, this failure also opens a dialog, with the
// same text as Erros().
TEST_F(Semeadura, SectionFailureIsShownAndTheRowsWrittenBeforeStay)
{
    base.load(QStringLiteral("DROP TABLE FONRO;\n"));
    auto objeto = base.objeto(QStringLiteral("CE"), QStringLiteral("2018"));
    objeto->ATUALIZA_FONTES();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().type, platform::ui::MessageType::Error);
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral("Atualizando Fontes \rErro: ")))
        << objeto->Erros().toStdString();
    EXPECT_EQ(dialogs.messages().front().text, objeto->Erros());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONINDUSO WHERE DB = 1")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO WHERE DB = 1")), 49);
}
