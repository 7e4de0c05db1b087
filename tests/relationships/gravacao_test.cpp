#include "firebirdserver.h"
#include "frozencommit.h"
#include "ownserver.h"
#include "testsupport.h"
#include "testthread.h"

#include "core/intercept/firedac.h"
#include "relationships/gravacao.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

QString descricao(platform::db::Connection &conexao)
{
    return conexao.select(QStringLiteral("SELECT FONCODIGODESC FROM FONCODIGO WHERE PK_FONCODIGO = 2"))
        .at(0)
        .at(0)
        .toString();
}

} // namespace

// The server froze after the rows were written and had the commit when it resumed, after the program had given up
// waiting for its answer: the user is told the save may have been stored, the rows are read again, and the next
// save is not refused as another user's change.
TEST(Gravacao, ASaveWhoseCommitTheServerAppliedOnThawMayHaveBeenStoredAndTheNextSaveGoesThrough)
{
    const testsupport::OwnServer servidor;
    if (!servidor)
        GTEST_SKIP() << servidor.whyNot();
    testsupport::TestDatabase base;
    base.load(QStringLiteral("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 2, '1500', "
                             "'LIVRES');\n"
                             "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (2, 2, '1501', "
                             "'EDUCACAO');\n"));
    const testsupport::ConnectionAccount conta = testsupport::testAccount();
    Intercept::FireDAC::TFDConnection conexao(QStringLiteral("Conexao"));
    conexao.Params.setValue(QStringLiteral("Database"), servidor->address() + u':' + base.path());
    conexao.Params.setValue(QStringLiteral("User_Name"), conta.user);
    conexao.Params.setValue(QStringLiteral("Password"), conta.password);
    // The program's bounds on a server's answer, a fifth as long (reconnections keep them): it gives up on the
    // commit after the answer check and the connect timeout (7 s).
    testsupport::reopenWithShortAnswerBounds(conexao);
    Intercept::FireDAC::TFDQuery fontes(QStringLiteral("FONCODIGO"));
    fontes.setConnection(&conexao);
    fontes.setCachedUpdates(true);
    fontes.setSql(QStringLiteral("SELECT PK_FONCODIGO, FONCODIGO, FONCODIGODESC FROM FONCODIGO ORDER BY PK_FONCODIGO"));
    fontes.open();
    fontes.setRecNo(2);
    fontes.edit();
    fontes.fieldByName(QStringLiteral("FONCODIGODESC")).setAsString(QStringLiteral("EDUCACAO BASICA"));
    fontes.post();

    {
        // Thawed and settled as the program, having given up on the commit, connects again to read the rows.
        testsupport::FrozenUntilReconnect congelado(*servidor, conexao);
        try {
            relationships::gravaAlteracoes(conexao, fontes, [&] { congelado.freeze(); });
            ADD_FAILURE() << "the unconfirmed save was reported as done";
        } catch (const relationships::GravacaoIncerta &erro) {
            EXPECT_TRUE(
                QString::fromUtf8(erro.what()).startsWith(QStringLiteral("A gravação pode ter sido armazenada")))
                << erro.what();
        }
        EXPECT_TRUE(congelado.frozen());
    }
    EXPECT_FALSE(fontes.updatesPending());

    platform::db::ConnectionParams outra = base.params();
    outra.database = servidor->address() + u':' + base.path();
    // The server resumed with the commit it had received, which it applied or, once it saw the program gone,
    // dropped before the program read the rows again: they show what it holds.
    platform::db::Connection leitura(outra);
    const QString armazenado = descricao(leitura);
    EXPECT_TRUE(armazenado == u"EDUCACAO BASICA" || armazenado == u"EDUCACAO") << armazenado.toStdString();

    // The row the user changed again is written.
    ASSERT_TRUE(fontes.active());
    fontes.setRecNo(2);
    EXPECT_EQ(fontes.fieldByName(QStringLiteral("FONCODIGODESC")).asString(), armazenado);
    fontes.edit();
    fontes.fieldByName(QStringLiteral("FONCODIGODESC")).setAsString(QStringLiteral("EDUCACAO INFANTIL"));
    fontes.post();
    EXPECT_TRUE(relationships::gravaAlteracoes(conexao, fontes).gravado());
    EXPECT_EQ(descricao(leitura), QStringLiteral("EDUCACAO INFANTIL"));
}

// The save's commit loses its answer, each outcome forced in its own case: told as possibly stored, the rows read
// again show what the database holds, and the next save is not refused as another user's change.
TEST(Gravacao, ASaveWhoseAnswerIsLostShowsWhatTheDatabaseHoldsAndTheNextSaveGoesThrough)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    for (const auto &[nome, resposta, guardada] :
        { std::tuple { "not stored", Answer::LostUnstored, QStringLiteral("EDUCACAO") },
            { "stored", Answer::StoredThenLost, QStringLiteral("EDUCACAO BASICA") } }) {
        SCOPED_TRACE(nome);
        testsupport::TestDatabase base;
        base.load(QStringLiteral(
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 2, '1500', 'LIVRES');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (2, 2, '1501', "
            "'EDUCACAO');\n"));
        Intercept::FireDAC::TFDConnection conexao(QStringLiteral("Conexao"));
        conexao.Params.setValue(QStringLiteral("Database"), base.params().database);
        conexao.Params.setValue(QStringLiteral("User_Name"), base.params().user);
        conexao.Params.setValue(QStringLiteral("Password"), base.params().password);
        Intercept::FireDAC::TFDQuery fontes(QStringLiteral("FONCODIGO"));
        fontes.setConnection(&conexao);
        fontes.setCachedUpdates(true);
        fontes.setSql(
            QStringLiteral("SELECT PK_FONCODIGO, FONCODIGO, FONCODIGODESC FROM FONCODIGO ORDER BY PK_FONCODIGO"));
        fontes.open();
        fontes.setRecNo(2);
        fontes.edit();
        fontes.fieldByName(QStringLiteral("FONCODIGODESC")).setAsString(QStringLiteral("EDUCACAO BASICA"));
        fontes.post();

        {
            testsupport::LostCommitAnswer perdida(resposta);
            try {
                relationships::gravaAlteracoes(conexao, fontes);
                ADD_FAILURE() << "the unconfirmed save was reported as done";
            } catch (const relationships::GravacaoIncerta &erro) {
                EXPECT_TRUE(
                    QString::fromUtf8(erro.what()).startsWith(QStringLiteral("A gravação pode ter sido armazenada")))
                    << erro.what();
            }
            EXPECT_EQ(perdida.commits(), 1);
        }
        EXPECT_FALSE(fontes.updatesPending());
        platform::db::Connection leitura(base.params());
        EXPECT_EQ(descricao(leitura), guardada);
        ASSERT_TRUE(fontes.active());
        fontes.setRecNo(2);
        EXPECT_EQ(fontes.fieldByName(QStringLiteral("FONCODIGODESC")).asString(), guardada);

        fontes.edit();
        fontes.fieldByName(QStringLiteral("FONCODIGODESC")).setAsString(QStringLiteral("EDUCACAO INFANTIL"));
        fontes.post();
        EXPECT_TRUE(relationships::gravaAlteracoes(conexao, fontes).gravado());
        EXPECT_EQ(descricao(leitura), QStringLiteral("EDUCACAO INFANTIL"));
    }
}
