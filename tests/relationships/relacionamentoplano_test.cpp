#include "relacionamentoplanoteste.h"

TEST(CorrelacaoConta, TakesTheFirstLevelWithOneAnswer)
{
    const QStringList analiticas { QStringLiteral("1.1.1.1.1.01.01"), QStringLiteral("1.1.1.1.1.01.02"),
        QStringLiteral("1.1.1.1.1.02.00"), QStringLiteral("1.1.1.1.1.02.00"), QStringLiteral("2.1.1.1.1.05.03") };
    EXPECT_EQ(FormataContaNiveis(QStringLiteral("11111010100")), QStringLiteral("1.1.1.1.1.01.01.00"));
    EXPECT_EQ(FormataContaNiveis(QStringLiteral("1111101")), QStringLiteral("1.1.1.1.1.01.."));
    const QList<std::pair<QString, QString>> casos {
        { QStringLiteral("11111010100"), QStringLiteral("1.1.1.1.1.01.01") },
        // Two codes under 1.1.1.1.1.01 and four rows under 1.1.1.1.1: nothing is sure.
        { QStringLiteral("11111010000"), QString() },
        { QStringLiteral("1111101"), QString() },
        // One court account in two rows, the level's complete code.
        { QStringLiteral("11111020000"), QStringLiteral("1.1.1.1.1.02.00") },
        // The only analytic account under the first five levels, whatever its deeper groups.
        { QStringLiteral("21111000000"), QStringLiteral("2.1.1.1.1.05.03") },
        { QStringLiteral("3"), QString() },
    };
    for (const auto &[conta, esperado] : casos)
        EXPECT_EQ(correlacionaConta(conta, analiticas), esperado) << conta.toStdString();
}

TEST_F(PlanoContasTest, BuildsTheCacheFromTheSessionsAccounts)
{
    AccountRelationship modulo(*core::dm());
    ASSERT_TRUE(modulo.planoExiste());
    modulo.CarregaRelacionamento();
    // 795... is left out from 2019; 1.1.1.1.1.03.00 is a synthetic court account, 8.8.8 is not in the chart.
    EXPECT_EQ(cache(modulo),
        (QStringList { QStringLiteral("11111010100||1|-"), QStringLiteral("11111010200|1.1.1.1.1.03.00|1|E"),
            QStringLiteral("11111020000||0|-"), QStringLiteral("22222|8.8.8|1|E") }));
    EXPECT_FALSE(modulo.ErroCodKAVO(QStringLiteral("  ")));
    EXPECT_TRUE(modulo.ErroCodKAVO(QStringLiteral("2.2.2")));
    EXPECT_EQ(modulo.tituloKavo(QStringLiteral("1.1.1.1.1.01.01")),
        QString(17, u' ') + QStringLiteral("1.1.1.1.1.01.01  CONTA 1.1.1.1.1.01.01"));
    EXPECT_ANY_THROW(modulo.cdsXMLCache.append());

    // A cache of an earlier layout (no ERRO) is discarded and rebuilt from the accounts.
    platform::data::ClientDataSet antigo;
    antigo.fieldDefs() = { platform::data::FieldDef { QStringLiteral("BALCO"), platform::data::FieldType::String, 30 },
        platform::data::FieldDef { QStringLiteral("CODIGO_KAVO"), platform::data::FieldType::String, 255 } };
    antigo.createDataset();
    antigo.appendRecord({ Value(QStringLiteral("55555")), Value(QStringLiteral("1.1.1.1.1.01.01")) });
    modulo.dmdXml.SaveXmlDb(antigo, modulo.caminhoCache());
    AccountRelationship outro(*core::dm());
    outro.CarregaRelacionamento();
    EXPECT_EQ(cache(outro).size(), 4);
    EXPECT_FALSE(outro.cdsXMLCache.locate(QStringLiteral("BALCO"), { Value(QStringLiteral("55555")) }));
}

TEST_F(PlanoContasTest, AChartWithoutTheTypeColumnHoldsAnalyticAccounts)
{
    platform::data::ClientDataSet plano;
    plano.fieldDefs() = { platform::data::FieldDef { QStringLiteral("ANO"), platform::data::FieldType::String, 4 },
        platform::data::FieldDef { QStringLiteral("CODIGO"), platform::data::FieldType::String, 30 },
        platform::data::FieldDef { QStringLiteral("DESCRICAO"), platform::data::FieldType::String, 255 } };
    plano.createDataset();
    plano.appendRecord(
        { Value(QStringLiteral("2026")), Value(QStringLiteral("1.1.1.1.1.01.02")), Value(QStringLiteral("BANCOS")) });
    tabelaskavo::grava(plano, core::dm()->ArqPlanoXML);
    AccountRelationship modulo(*core::dm());
    EXPECT_FALSE(modulo.ErroCodKAVO(QStringLiteral("1.1.1.1.1.01.02")));
    EXPECT_TRUE(modulo.ErroCodKAVO(QStringLiteral("1.1.1.1.1.01.03")));
}

TEST_F(PlanoContasTest, ViewFiltersCombineAsTheListsFilterDoes)
{
    AccountRelationship modulo(*core::dm());
    modulo.CarregaRelacionamento();
    struct Caso
    {
        bool invalida, analitica, semParam;
        QString pesquisa;
        QStringList esperado;
    };
    const QList<Caso> casos {
        { false, false, false, QString(), { "11111010100", "11111010200", "11111020000", "22222" } },
        { false, true, false, QString(), { "11111010100", "11111010200", "22222" } },
        { false, true, true, QString(), { "11111010100" } },
        { true, false, false, QString(), { "11111010200", "22222" } },
        { true, false, false, QStringLiteral("8.8"), { "22222" } },
        { false, false, false, QStringLiteral("1111102"), { "11111020000" } },
        // Without a code only the account prefix can match; both kinds checked keep every row without a code.
        { true, false, true, QStringLiteral("22"), { "11111010100", "11111020000", "22222" } },
        { false, false, false, QStringLiteral("' OR 'A' = 'A"), {} },
    };
    for (const Caso &caso : casos) {
        modulo.CheckInvalida = caso.invalida;
        modulo.CheckAnalitica = caso.analitica;
        modulo.CheckSemParam = caso.semParam;
        modulo.CampoPesquisa = caso.pesquisa;
        modulo.AplicaFiltroLista();
        QStringList contas;
        for (const QString &linha : cache(modulo))
            contas << linha.section(u'|', 0, 0);
        EXPECT_EQ(contas, caso.esperado) << caso.invalida << caso.analitica << caso.semParam
                                         << caso.pesquisa.toStdString();
    }
}

TEST_F(PlanoContasTest, SaveWritesOnlyCodesOfTheChart)
{
    AccountRelationship modulo(*core::dm());
    modulo.CarregaRelacionamento();
    relaciona(modulo, QStringLiteral("11111010100"), QStringLiteral("1.1.1.1.1.01.01"));
    relaciona(modulo, QStringLiteral("22222"), QStringLiteral("7.7.7"));
    relaciona(modulo, QStringLiteral("11111010200"), QString());
    modulo.Salva();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    // A code missing from the chart is not written, nor is a cleared one.
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:11111010100:1.1.1.1.1.01.02"), QStringLiteral("1:99999:"),
            QStringLiteral("2:11111010100:1.1.1.1.1.01.01"), QStringLiteral("2:11111010200:1.1.1.1.1.03.00"),
            QStringLiteral("2:11111020000:"), QStringLiteral("2:22222:8.8.8"), QStringLiteral("2:79500000000:") }));

    // At the next opening the database's codes win over the cache's.
    AccountRelationship outro(*core::dm());
    outro.CarregaRelacionamento();
    EXPECT_EQ(cache(outro),
        (QStringList { QStringLiteral("11111010100|1.1.1.1.1.01.01|1|-"),
            QStringLiteral("11111010200|1.1.1.1.1.03.00|1|E"), QStringLiteral("11111020000||0|-"),
            QStringLiteral("22222|8.8.8|1|E") }));
}

TEST_F(PlanoContasTest, ARefusedAccountSavesNothing)
{
    recusaAtualizacao(QStringLiteral("CONPLA_KAVO"), QStringLiteral("NEW.CODIGO_KAVO = '1.1.1.1.1.01.02'"));
    AccountRelationship modulo(*core::dm());
    modulo.CarregaRelacionamento();
    relaciona(modulo, QStringLiteral("11111010100"), QStringLiteral("1.1.1.1.1.01.01"));
    relaciona(modulo, QStringLiteral("22222"), QStringLiteral("1.1.1.1.1.01.02"));
    modulo.Salva();
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    EXPECT_TRUE(installation.dialogs.texts().at(0).contains(QStringLiteral("linha recusada")));
    EXPECT_TRUE(installation.dialogs.texts().at(1).startsWith(QStringLiteral("Ocorreu erro ao tentar salvar.")));
    EXPECT_EQ(valores(QStringLiteral("SELECT COALESCE(CODIGO_KAVO, '') FROM CONPLA_KAVO WHERE DB = 2"
                                     " ORDER BY PK_CONPLA_KAVO")),
        (QStringList { QString(), QStringLiteral("1.1.1.1.1.03.00"), QString(), QStringLiteral("8.8.8"), QString() }));
}

TEST_F(PlanoContasTest, AnAccountAnotherUserChangedMeanwhileRefusesTheSave)
{
    AccountRelationship modulo(*core::dm());
    modulo.CarregaRelacionamento();
    installation.ownerConnection()->execute(QStringLiteral(
        "UPDATE CONPLA_KAVO SET CODIGO_KAVO = '1.1.1.1.1.03.00' WHERE DB = 2 AND BALCO = '11111010100'"));
    relaciona(modulo, QStringLiteral("22222"), QStringLiteral("1.1.1.1.1.01.02"));
    relaciona(modulo, QStringLiteral("11111010100"), QStringLiteral("1.1.1.1.1.01.01"));
    modulo.Salva();
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(
        installation.dialogs.messages().front().text.startsWith(QStringLiteral("Ocorreu erro ao tentar salvar.")));
    EXPECT_EQ(installation.dialogs.messages().front().detail, QStringLiteral("Registro alterado por outro usuário"));
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:11111010100:1.1.1.1.1.01.02"), QStringLiteral("1:99999:"),
            QStringLiteral("2:11111010100:1.1.1.1.1.03.00"), QStringLiteral("2:11111010200:1.1.1.1.1.03.00"),
            QStringLiteral("2:11111020000:"), QStringLiteral("2:22222:8.8.8"), QStringLiteral("2:79500000000:") }));
}

TEST_F(PlanoContasTest, AutomaticCorrelationWritesTheSureMatches)
{
    AccountRelationship modulo(*core::dm());
    modulo.Automatico();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Correlação Efetuada com Sucesso. O Sistema irá fechar a janela!") });
    // 11111010200 gets its one match in place of its synthetic code; the synthetic account 11111020000 is not
    // processed although 1.1.1.1.1.02.00 would match it; 22222 has no match and keeps its invalid code.
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:11111010100:1.1.1.1.1.01.02"), QStringLiteral("1:99999:"),
            QStringLiteral("2:11111010100:1.1.1.1.1.01.01"), QStringLiteral("2:11111010200:1.1.1.1.1.01.02"),
            QStringLiteral("2:11111020000:"), QStringLiteral("2:22222:8.8.8"), QStringLiteral("2:79500000000:") }));
}

TEST_F(PlanoContasTest, AnAccountHeldTwiceByTheDatabaseNumberSavesBothRows)
{
    installation.load(QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO, CODIGO_KAVO) "
                                     "VALUES (15, 2, '11111010100', 'CAIXA', 'A', NULL);\n"));
    const QString caixas = QStringLiteral("SELECT PK_CONPLA_KAVO || ':' || COALESCE(CODIGO_KAVO, '') FROM CONPLA_KAVO "
                                          "WHERE BALCO = '11111010100' ORDER BY PK_CONPLA_KAVO");
    AccountRelationship modulo(*core::dm());
    modulo.CarregaRelacionamento();
    relaciona(modulo, QStringLiteral("11111010100"), QStringLiteral("1.1.1.1.1.01.01"));
    modulo.Salva();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    EXPECT_EQ(valores(caixas),
        (QStringList { QStringLiteral("1:1.1.1.1.1.01.02"), QStringLiteral("10:1.1.1.1.1.01.01"),
            QStringLiteral("15:1.1.1.1.1.01.01") }));

    // The automatic correlation writes both rows as well.
    installation.load(QStringLiteral("UPDATE CONPLA_KAVO SET CODIGO_KAVO = NULL WHERE DB = 2 AND BALCO = "
                                     "'11111010100';\n"));
    installation.dialogs.clear();
    AccountRelationship outro(*core::dm());
    outro.Automatico();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Correlação Efetuada com Sucesso. O Sistema irá fechar a janela!") });
    EXPECT_EQ(valores(caixas),
        (QStringList { QStringLiteral("1:1.1.1.1.1.01.02"), QStringLiteral("10:1.1.1.1.1.01.01"),
            QStringLiteral("15:1.1.1.1.1.01.01") }));
}

TEST_F(PlanoContasTest, TheSequencePickerListsEveryRowWithAFundCode)
{
    platform::data::ClientDataSet plano;
    tabelaskavo::cria(plano, tabelaskavo::camposPlanoContas());
    const auto linha = [&](int seq, const char *fonte1, const char *fonte2) {
        plano.appendRecord(
            { Value(QStringLiteral("2026")), Value(QStringLiteral("1.1.1.1.1.01.01")), Value(QStringLiteral("CAIXA")),
                Value(seq), Value(1), Value(QString::fromLatin1(fonte1)), Value(QString::fromLatin1(fonte2)),
                Value(QStringLiteral("CONTA ") + QString::number(seq)), Value(QStringLiteral("1")), Value(false) });
    };
    linha(1, "15", "00");
    linha(2, "", "01");
    linha(3, "17", "");
    linha(4, "", "");
    tabelaskavo::grava(plano, core::dm()->ArqPlanoXML);

    relationships::CourtSequenceList sequencias(*core::dm());
    ASSERT_TRUE(sequencias.carrega());
    QStringList linhas;
    for (sequencias.cdsXML.first(); !sequencias.cdsXML.eof(); sequencias.cdsXML.next())
        linhas << sequencias.cdsXML.fieldByName(QStringLiteral("SEQ")).asString() + u'|'
                + sequencias.cdsXML.fieldByName(QStringLiteral("FONTE")).asString();
    // One account in three rows with a fund code; the court-account picker lists it once.
    EXPECT_EQ(linhas, (QStringList { QStringLiteral("2|01"), QStringLiteral("1|15.00"), QStringLiteral("3|") }));
    relationships::CourtAccountList contas(*core::dm());
    ASSERT_TRUE(contas.carrega());
    EXPECT_EQ(contas.cdsXML.recordCount(), 1);
    sequencias.edPesquisa = QStringLiteral("15");
    sequencias.AplicaFiltroSequencias();
    EXPECT_EQ(sequencias.sequenciaAtual(), 1);

    // A year without rows is said.
    core::dm()->DMExercicio = QStringLiteral("2030");
    EXPECT_FALSE(sequencias.carrega());
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(QStringLiteral("Plano de Contas não encontrado!!")));
    core::dm()->DMExercicio = QStringLiteral("2026");
}

TEST_F(PlanoContasTest, TheLongOperationsDriveTheWaitWindowAndCloseItBeforeTheirMessage)
{
    AccountRelationship modulo(*core::dm());
    QStringList passos;
    modulo.aguarde.mostra = [&](int maximo) { passos << QStringLiteral("mostra %1").arg(maximo); };
    modulo.aguarde.avanca = [&](int posicao) {
        if (!passos.last().startsWith(u"avanca"))
            passos << QStringLiteral("avanca");
        EXPECT_GE(posicao, 1);
    };
    modulo.aguarde.fecha
        = [&] { passos << QStringLiteral("fecha, mensagens: %1").arg(installation.dialogs.texts().size()); };
    modulo.CarregaRelacionamento();
    modulo.Automatico();
    EXPECT_EQ(passos,
        (QStringList { QStringLiteral("mostra 4"), QStringLiteral("avanca"), QStringLiteral("fecha, mensagens: 0"),
            QStringLiteral("mostra 4"), QStringLiteral("avanca"), QStringLiteral("fecha, mensagens: 0") }));
    // The automatic matching's result, after the window.
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Correlação Efetuada com Sucesso. O Sistema irá fechar a janela!") });
}
