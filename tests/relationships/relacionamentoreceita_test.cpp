#include "relacionamentoreceitateste.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

TEST(CasamentoReceita, TakesTheFirstPrefixWithOneAnswer)
{
    const QStringList codigos { QStringLiteral("111250010001"), QStringLiteral("1112500200.00"),
        QStringLiteral("1112500200.00"), QStringLiteral("17180000.00.00"), QStringLiteral("17180000.00.01") };
    const QList<std::pair<QString, QString>> casos {
        { QStringLiteral("1.1.1.2.50.0.1.0001"), QStringLiteral("111250010001") },
        // One code held in two rows, the ten-digit step's complete code.
        { QStringLiteral("1112.50.02.00"), QStringLiteral("1112500200.00") },
        // Several codes at every length, none of them the step's code.
        { QStringLiteral("1718.00.00"), QString() },
        { QStringLiteral("9"), QString() },
    };
    for (const auto &[codre, esperado] : casos)
        EXPECT_EQ(casaReceita(codre, codigos), esperado) << codre.toStdString();
}

TEST_F(ReceitaTest, AutomaticMatchingKeepsFilledCodesUnlessAskedToOverwrite)
{
    RevenueRelationship modulo(*core::dm());
    modulo.abre();
    modulo.Automatico();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Correlação Efetuada com Sucesso. O Sistema irá fechar a janela!") });
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1::"), QStringLiteral("2:1:111250010001:"), QStringLiteral("2:2:OLD:"),
            QStringLiteral("2:3:X:"), QStringLiteral("2:4::") }));

    RevenueRelationship sobrescreve(*core::dm());
    sobrescreve.CkSobrescrever = true;
    installation.dialogs.clear();
    sobrescreve.Automatico();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Correlação Efetuada com Sucesso. O Sistema irá fechar a janela!") });
    // Replaced where there is a match, kept where there is none.
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1::"), QStringLiteral("2:1:111250010001:"),
            QStringLiteral("2:2:1112500200.00:"), QStringLiteral("2:3:X:"), QStringLiteral("2:4::") }));
}

TEST_F(ReceitaTest, EntityChoiceMarkingAndCodeChecks)
{
    // Database 1's entity is not offered.
    installation.load(QStringLiteral(
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (3, 1, 5, 'OUTRA BASE');\nCOMMIT;\n"));
    RevenueRelationship modulo(*core::dm());
    modulo.abre();
    EXPECT_EQ(modulo.entidades(),
        (QStringList {
            QStringLiteral("<CONSOLIDADO>"), QStringLiteral("12 - CAMARA"), QStringLiteral("1 - PREFEITURA") }));
    EXPECT_EQ(fichas(modulo), (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") }));
    modulo.Aplicar(QStringLiteral("12 - CAMARA"));
    EXPECT_EQ(fichas(modulo), QStringList { QStringLiteral("2") });
    modulo.Aplicar(QString());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Selecione uma Entidade ...") });
    modulo.Aplicar(QStringLiteral("<CONSOLIDADO>"));
    EXPECT_EQ(fichas(modulo).size(), 3);

    installation.dialogs.clear();
    modulo.marcaTodos(true);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Informações Salvas Com Sucesso!") });
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1::"), QStringLiteral("2:1::S"), QStringLiteral("2:2:OLD:S"),
            QStringLiteral("2:3:X:S"), QStringLiteral("2:4::") }));

    const QList<std::pair<QString, bool>> casos { { QString(), true },
        { QStringLiteral("1.1.1.2.5.0.0.1.0.0.0.1"), false }, { QStringLiteral("111250010009"), true } };
    for (const auto &[codigo, marcado] : casos)
        EXPECT_EQ(modulo.codigoMarcado(codigo), marcado) << codigo.toStdString();
    EXPECT_EQ(modulo.descricao(QStringLiteral("111250010001")),
        QString(17, u' ') + QStringLiteral("111250010001  RECEITA 111250010001"));

    // Without the file only empty codes are marked.
    QFile::remove(tabelaskavo::caminho(core::dm()->ArqEspRecXML));
    installation.dialogs.clear();
    RevenueRelationship semArquivo(*core::dm());
    semArquivo.abre();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(QStringLiteral("Tabdef está desatualizado!")));
    EXPECT_FALSE(semArquivo.codigoMarcado(QStringLiteral("X")));
    EXPECT_TRUE(semArquivo.codigoMarcado(QString()));
}

TEST_F(ReceitaTest, ARowAnotherUserChangedMeanwhileIsRefusedAndNothingIsSaved)
{
    RevenueRelationship modulo(*core::dm());
    modulo.abre();
    installation.ownerConnection()->execute(QStringLiteral("UPDATE RECDIS SET COD_KAVO = 'B' WHERE PK_RECDIS = 3"));
    for (const int ficha : { 1, 2 }) {
        ASSERT_TRUE(modulo.QRRECDIS.locate(QStringLiteral("FICHA"), { Value(ficha) }));
        modulo.aplicaCodigo(QStringLiteral("111250010001"));
    }
    modulo.Salva();
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().front().text, QStringLiteral("Erro ao tentar salvar"));
    EXPECT_EQ(installation.dialogs.messages().front().detail, QStringLiteral("Registro alterado por outro usuário"));
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1::"), QStringLiteral("2:1::"), QStringLiteral("2:2:B:"),
            QStringLiteral("2:3:X:"), QStringLiteral("2:4::") }));
}

TEST_F(ReceitaTest, ARowHeldByAnotherUsersOpenSaveSaysSo)
{
    // The session waits a second for the row held, not the program's half minute.
    Intercept::FireDAC::TFDConnection &sessao = core::dm()->Conexao;
    platform::db::ConnectionParams esperaCurta = sessao.connectionParams();
    esperaCurta.lockTimeoutSeconds = 1;
    sessao.Close();
    sessao.open(esperaCurta);
    core::dm()->CadCli->refreshConnection(2);
    RevenueRelationship modulo(*core::dm());
    modulo.abre();
    auto outra = installation.ownerConnection();
    platform::db::Transaction aberta(*outra);
    aberta.start();
    platform::db::Statement segura(*outra);
    segura.setTransaction(&aberta);
    segura.prepare(QStringLiteral("UPDATE RECDIS SET COD_KAVO = 'B' WHERE PK_RECDIS = 3"));
    segura.execute();

    ASSERT_TRUE(modulo.QRRECDIS.locate(QStringLiteral("FICHA"), { Value(2) }));
    modulo.aplicaCodigo(QStringLiteral("111250010001"));
    modulo.Salva();
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().front().text, QStringLiteral("Erro ao tentar salvar"));
    const QString detalhe = installation.dialogs.messages().front().detail;
    EXPECT_TRUE(detalhe.startsWith(QStringLiteral("Registro em uso por outro usuário"))) << detalhe.toStdString();
    EXPECT_TRUE(detalhe.contains(QStringLiteral("update conflicts with concurrent update"))) << detalhe.toStdString();
    aberta.rollback();
    EXPECT_EQ(gravados().at(2), QStringLiteral("2:2:OLD:"));
}
