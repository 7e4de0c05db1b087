/*
 * Checks the life of a TVerificacoesCadastro object: which client record it takes, what its
 * database sessions carry, and how it behaves when the record is missing, the owner already has an
 * object or the connections were closed. The tests look at the sessions from outside, through a
 * separate connection to the same database, because the context variables belong to the object's
 * own sessions. Scopes and resets matter here, since an owner accepts a second object only after
 * the first is destroyed.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using validation::TVerificacoesCadastro;

namespace {

// Context variables of the object's sessions, as the database owner sees them.
QString contextoDasSessoes(const ValidationDatabase &base, const QString &variavel)
{
    // A new connection on each call gives a fresh view, as Firebird keeps the monitoring tables
    // unchanged within a transaction. The query leaves out this connection's own attachment.
    platform::db::Connection connection(base.database.params());
    QStringList values;
    for (const auto &row : connection.select(
             QStringLiteral("SELECT MON$VARIABLE_VALUE FROM MON$CONTEXT_VARIABLES WHERE MON$VARIABLE_NAME = :NOME "
                            "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"),
             { { QStringLiteral("NOME"), variavel } }))
        values << row.front().toString();
    // One value per session, so a plain "0" also proves that just one session has the variable;
    // two would give "0,0". No session gives an empty string.
    return values.join(u',');
}

// Returns the text of a standard exception, or an empty string when the operation succeeds.
QString mensagem(const std::function<void()> &operacao)
{
    try {
        operacao();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

TEST(VerificacoesCadastro, ReadsTheClientRecordOfItsDatabaseNumber)
{
    ValidationDatabase base;
    base.load(QStringLiteral("DELETE FROM CADCLI;\n"
                             "INSERT INTO CADCLI (PK_CADCLI, DB, CGC, EST, MEXER) VALUES (1, 1, '1', 'RJ', '2023');\n"
                             "INSERT INTO CADCLI (PK_CADCLI, DB, CGC, EST, MEXER, CORR_EXTRA, PCASP) "
                             "VALUES (2, 0, '2', 'sp', '2025', 'C', 'S');\n"));
    // The last argument is the database number. 0 is a real number here and selects the second
    // record, not the first; its state sp is read back in capitals.
    TVerificacoesCadastro objeto(base.owner, QStringLiteral("1"), base.database.path(), QString(), false, 0);
    EXPECT_EQ(objeto.estado(), QStringLiteral("SP"));
    EXPECT_EQ(objeto.exercicioTexto(), QStringLiteral("2025"));
    EXPECT_EQ(contextoDasSessoes(base, QStringLiteral("_DB")), QStringLiteral("0"));
    EXPECT_EQ(contextoDasSessoes(base, QStringLiteral("SESSION_LOG")), QStringLiteral("N"));
}

TEST(VerificacoesCadastro, SingleDatabaseLayoutNeedsOneClient)
{
    ValidationDatabase base;
    // The second client has no CGC, so it does not count and -1 is accepted. Filling in the CGC
    // further down makes two clients, and the choice becomes ambiguous.
    base.load(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, CGC, EST, MEXER) VALUES (2, 2, NULL, 'RJ', '2023');"));
    {
        TVerificacoesCadastro objeto(base.owner, QString(), base.database.path(), QString(), false, -1);
        EXPECT_EQ(contextoDasSessoes(base, QStringLiteral("_DB")), QStringLiteral("-1"));
    }
    base.load(QStringLiteral("UPDATE CADCLI SET CGC = '2' WHERE DB = 2;"));
    EXPECT_EQ(
        mensagem([&] { TVerificacoesCadastro(base.owner, QString(), base.database.path(), QString(), false, -1); }),
        QStringLiteral("Necessário informar o DB no construtor da classe “TVerificacoesCadastro” do Projeto!"));
    // What the failed construction had built is gone: the owner takes a new object.
    EXPECT_NO_THROW(TVerificacoesCadastro(base.owner, QString(), base.database.path(), QString(), false, 1));
}

TEST(VerificacoesCadastro, MissingClientRecordFailsOnlyWhereTheExerciseIsRead)
{
    ValidationDatabase base;
    // No record has number 7. Construction still succeeds with an empty state, and the failure
    // appears when a check needs the exercise as a number.
    TVerificacoesCadastro objeto(base.owner, QString(), base.database.path(), QString(), false, 7);
    EXPECT_EQ(objeto.estado(), QString());
    EXPECT_TRUE(objeto.VALIDA_IDUSO_FR(QStringLiteral("X")));
    EXPECT_THROW(objeto.VALIDA_FONTESTN(QStringLiteral("1.500")), std::invalid_argument);
}

TEST(VerificacoesCadastro, OneObjectPerOwnerAtATime)
{
    ValidationDatabase base;
    const auto criar = [&] {
        return std::make_unique<TVerificacoesCadastro>(
            base.owner, QString(), base.database.path(), QString(), false, 1);
    };
    auto primeiro = criar();
    EXPECT_EQ(mensagem([&] { criar(); }), QStringLiteral("A component named QRXGRAVA_TEMP already exists"));
    // Destroying the object frees the component name; the owner itself stays the same.
    primeiro.reset();
    EXPECT_NO_THROW(criar());
    QObject outroDono;
    EXPECT_NO_THROW(TVerificacoesCadastro(outroDono, QString(), base.database.path(), QString(), false, 1));
}

TEST(VerificacoesCadastro, ReconnectsWithItsContextAfterTheConnectionsWereClosed)
{
    ValidationDatabase base;
    base.load(QStringLiteral("UPDATE CADCLI SET EST = 'SP', MEXER = '2021';"));
    auto objeto = base.objetoAtual();
    objeto->FechaConexoes();
    // Empty means that no session is left, not that the variable was cleared in an open one.
    EXPECT_EQ(contextoDasSessoes(base, QStringLiteral("_DB")), QString());
    EXPECT_FALSE(objeto->Obriga_fonte_extra_kavo()); // reads the parameter, so connects
    EXPECT_EQ(contextoDasSessoes(base, QStringLiteral("_DB")), QStringLiteral("1"));
    EXPECT_EQ(contextoDasSessoes(base, QStringLiteral("SESSION_LOG")), QStringLiteral("N"));
    objeto->FechaConexoes();
    EXPECT_NO_THROW(objeto.reset()); // switches the log on through a fresh connection
    // The connection opened during destruction must be closed again, otherwise its value would be
    // listed here.
    EXPECT_EQ(contextoDasSessoes(base, QStringLiteral("_DB")), QString());
}
