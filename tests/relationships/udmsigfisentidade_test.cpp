/*
 * Checks how TDmSIGFISEntidade saves the codes and CPFs of the entities in TABEMPRESA.
 * IniciaFormEntidade loads the rows of the session's database into qryEntidade, the tests edit
 * them there, and GravaDados writes all the pending edits or none, giving its result in the
 * message argument. Stored rows read database:entity:code:CPF, so 2:2:102: is entity 2 of database
 * 2 with a code and no CPF.
 */
#include "sigfisentidadeteste.h"

TEST_F(EntidadeTest, SavesTheSessionsEntitiesWithOneAuditEntryPerRow)
{
    // Database 1's look-alike of entity 2, as it is stored in the session's number.
    installation.load(QStringLiteral(
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (4, 1, 2, 'CAMARA');\nCOMMIT;\n"));
    TDmSIGFISEntidade modulo(*core::dm(), *core::DmFD());
    modulo.IniciaFormEntidade();
    // Database 1 also has entities 1 and 2, so a count of 2 shows that its rows were left out.
    ASSERT_EQ(modulo.qryEntidade.recordCount(), 2);
    EXPECT_EQ(modulo.qryEntidade.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("PREFEITURA"));

    QString mensagem;
    // Saving without edits still reports success, but must leave no audit entry.
    modulo.GravaDados(mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_TRUE(auditoria().isEmpty());

    altera(modulo, 1, QStringLiteral("101"), QStringLiteral("123.456.789-01"));
    altera(modulo, 2, QStringLiteral("102"), QString());
    modulo.GravaDados(mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Alteração Salva Com Sucesso!"));
    // The CPF is kept as typed through the mask, punctuation included.
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1:7:"), QStringLiteral("2:1:101:123.456.789-01"), QStringLiteral("2:2:102:"),
            QStringLiteral("1:2::") }));
    EXPECT_EQ(
        auditoria(), (QStringList { QStringLiteral("ALTEROU TABEMPRESA"), QStringLiteral("ALTEROU TABEMPRESA") }));
    EXPECT_FALSE(modulo.qryEntidade.updatesPending());
}

TEST_F(EntidadeTest, ARefusedRowIsShownAndNothingIsSaved)
{
    // Only the code 999 is refused. The first row's 101 is acceptable by itself, so its absence
    // from the table shows that the whole save was undone.
    recusaAtualizacao(QStringLiteral("TABEMPRESA"), QStringLiteral("NEW.CODAUDESP = '999'"));
    TDmSIGFISEntidade modulo(*core::dm(), *core::DmFD());
    modulo.IniciaFormEntidade();
    altera(modulo, 1, QStringLiteral("101"), QString());
    altera(modulo, 2, QStringLiteral("999"), QString());
    QString mensagem;
    QString detalhe;
    modulo.GravaDados(mensagem, &detalhe);
    // The database's words are the details.
    EXPECT_EQ(mensagem, QStringLiteral("Problemas ao salvar o Arquivo! Nada foi gravado."));
    EXPECT_TRUE(detalhe.contains(QStringLiteral("linha recusada"))) << detalhe.toStdString();
    EXPECT_EQ(gravados(), (QStringList { QStringLiteral("1:1:7:"), QStringLiteral("2:1::"), QStringLiteral("2:2::") }));
    EXPECT_TRUE(auditoria().isEmpty());

    // The changes are still pending: corrected, the next save writes both.
    altera(modulo, 2, QStringLiteral("102"), QString());
    // Only the second row was edited again; the 101 stored for the first comes from the edit made
    // before the refusal.
    modulo.GravaDados(mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(
        gravados(), (QStringList { QStringLiteral("1:1:7:"), QStringLiteral("2:1:101:"), QStringLiteral("2:2:102:") }));
}

TEST_F(EntidadeTest, RowsCannotBeAdded)
{
    TDmSIGFISEntidade modulo(*core::dm(), *core::DmFD());
    modulo.IniciaFormEntidade();
    EXPECT_ANY_THROW(modulo.qryEntidade.append());
    // The refused append must not leave a half-made row in the list.
    EXPECT_EQ(modulo.qryEntidade.recordCount(), 2);
}
