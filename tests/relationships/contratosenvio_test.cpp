/*
 * Runs the contract search and the sent-flag updates of ContractSubmissionFlags against a real
 * test database seeded by the fixture. Each test opens the list with abre, then either sets filter
 * members and calls Pesquisar, or marks rows, and checks the outcome through the listed codes or
 * the ENVIOU_KAVO values stored in the tables. The bulk marking operations ask for confirmation,
 * so an answer is queued before they are called. Rows of database 1 and of other exercises are
 * there to show that an operation stays within its scope.
 */
#include "contratosenvioteste.h"
#include "sessionuser.h"

TEST_F(ContratosEnvioTest, TheSearchListsTheExercisesContractsOfTheSession)
{
    ContractSubmissionFlags flags(dm);
    flags.abre();
    // Contract 0003/25 is missing because it belongs to 2025, and the two contracts of 2026 come
    // with the later one first.
    EXPECT_EQ(listados(flags), (QStringList { QStringLiteral("0002/26"), QStringLiteral("0001/26") }));

    struct Caso
    {
        QString fornecedor, objeto, codigo;
        QStringList esperado;
    };
    // Supplier 12, BETA CONSORCIO, is only a consortium member of 0002/26, whose own supplier is
    // 11, so the name filter has to look at members too. The apostrophe in the third case must
    // reach the query as text. In the code mask blanks count as not filled in: "0002/  " matches
    // on the number alone, and a wholly blank mask filters nothing.
    const QList<Caso> casos {
        { QStringLiteral("beta"), {}, {}, { QStringLiteral("0002/26") } },
        { QStringLiteral("alfa;ltda"), {}, {}, { QStringLiteral("0001/26") } },
        { {}, QStringLiteral("d'agua"), {}, { QStringLiteral("0001/26") } },
        { {}, {}, QStringLiteral("0002/  "), { QStringLiteral("0002/26") } },
        { {}, {}, QStringLiteral("    /  "), { QStringLiteral("0002/26"), QStringLiteral("0001/26") } },
    };
    // Each case assigns all three filters, so nothing carries over from the case before.
    for (const Caso &caso : casos) {
        flags.NomeFornecedor = caso.fornecedor;
        flags.Objeto = caso.objeto;
        flags.Codigo = caso.codigo;
        flags.Pesquisar();
        EXPECT_EQ(listados(flags), caso.esperado) << caso.fornecedor.toStdString() << caso.objeto.toStdString();
    }
}

TEST_F(ContratosEnvioTest, AClickTogglesBetweenSentAndNotSent)
{
    ContractSubmissionFlags flags(dm);
    flags.abre();
    // The list opens with 0002/26 on top, so the cursor has to be moved to 0001/26 before the
    // toggle.
    ASSERT_TRUE(
        flags.cdsContratos.locate(QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("0001/26")) }));
    EXPECT_TRUE(flags.alternaEnviado(flags.cdsContratos));
    // Row 10 goes to S while row 1, the same contract code in database 1, and the neighbouring
    // rows keep their seeded values.
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOS")),
        (QStringList {
            QStringLiteral("1|S"), QStringLiteral("10|S"), QStringLiteral("11|S"), QStringLiteral("12|N") }));
    // There is no new locate here: the second toggle relies on the cursor still standing on
    // 0001/26 after the first one.
    EXPECT_TRUE(flags.alternaEnviado(flags.cdsContratos));
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOS")).at(1), QStringLiteral("10|N"));
}

TEST_F(ContratosEnvioTest, ListWideOperationsAskAndKeepToTheListedRows)
{
    ContractSubmissionFlags flags(dm);
    flags.abre();
    installation.dialogs.queueAnswer(Button::No);
    EXPECT_FALSE(flags.marcaContratos(false));
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Deseja Marcar/Desmarcar todos os contratos listados?") });
    // Row 11 is the listed contract seeded with S, so it is the one that would show an unmarking
    // done despite the answer No.
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOS")).at(2), QStringLiteral("11|S"));

    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_TRUE(flags.marcaContratos(false));
    // Row 1 keeps its S because it lies in database 1. Row 12 was N from the start, so its value
    // here says nothing about the scope.
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOS")),
        (QStringList {
            QStringLiteral("1|S"), QStringLiteral("10|N"), QStringLiteral("11|N"), QStringLiteral("12|N") }));

    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_TRUE(flags.marcaAditamentosListados(true));
    // Both amendments of 0001/26 change, including row 10, which was seeded with NULL; row 1
    // belongs to database 1 and stays N.
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSADITAMENTO")),
        (QStringList { QStringLiteral("1|N"), QStringLiteral("10|S"), QStringLiteral("11|S") }));
}

TEST_F(ContratosEnvioTest, ARefusedApostilleIsReported)
{
    // The trigger makes every update of the table fail, while the rows the fixture inserted
    // earlier are unaffected. SET TERM is needed because the trigger body itself contains
    // semicolons.
    installation.load(QStringLiteral("CREATE EXCEPTION E_APOST 'apostilamento bloqueado';\n"
                                     "GRANT USAGE ON EXCEPTION E_APOST TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER APOST_BU FOR CONTRATOSAPOSTILAMENTO BEFORE UPDATE AS"
                                     " BEGIN EXCEPTION E_APOST; END^\n"
                                     "SET TERM ; ^\n"));
    ContractSubmissionFlags flags(dm);
    flags.abre();
    // The first listed contract is 0002/26, the one with an apostille in database 2. The cursor
    // must be on it before abreFilhos loads the child rows.
    flags.cdsContratos.first();
    flags.abreFilhos();
    ASSERT_EQ(flags.cdsApostilamento.recordCount(), 1);
    flags.marcaDoContrato(flags.cdsApostilamento, true);
    ASSERT_FALSE(installation.dialogs.texts().isEmpty());
    EXPECT_TRUE(installation.dialogs.texts().join(u'\n').contains(QStringLiteral("apostilamento bloqueado")))
        << installation.dialogs.texts().join(u'\n').toStdString();
    // The refused update must leave the stored flag at N, besides showing the database's message
    // in a dialog.
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSAPOSTILAMENTO")),
        (QStringList { QStringLiteral("5|N"), QStringLiteral("10|N") }));
}

TEST_F(ContratosEnvioTest, AUserLimitedToSomeEntitiesMarksOnlyTheirContracts)
{
    const SessionUser usuario({ .codigo = u"5"_qs });
    // Contract 0004/26 is of the session's database and exercise and differs from the listed ones
    // in belonging to EMPRESA 2, so only the entity limit can keep it out.
    installation.load(u"INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 2, 1, 'PREFEITURA');\n"
                      "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 2, 2, 'CAMARA');\n"
                      "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, ENVIOU_KAVO)"
                      " VALUES (13, 2, 2, '0004/26', 11, '2026-05-01', 2026, 'N');\n"_qs);
    // The permission row holds the user code in encrypted form, so the value is computed here and
    // bound as a parameter instead of being written into the SQL.
    installation.ownerConnection()->execute(
        u"INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, 2, :CODIGO, 'CONTAS_ENT', '1')"_qs,
        { { u"CODIGO"_qs, platform::data::Value(TAkCriptografa().TextToCriptoBin(core::UsuarioCodigo)) } });
    ContractSubmissionFlags flags(dm);
    flags.abre();
    EXPECT_EQ(listados(flags), (QStringList { u"0002/26"_qs, u"0001/26"_qs }));
    installation.dialogs.queueAnswer(Button::Yes);
    flags.marcaContratos(true);
    // Rows come ordered by key, so the last one is contract 13, which must stay N because it was
    // never listed.
    EXPECT_EQ(enviados(u"CONTRATOS"_qs).last(), u"13|N"_qs);
}

// Every filter and join of the search keeps to the session's database: database 1's look-alike procurement,
// consortium members, supplier names, amendments and apostilles of the same contract codes match nothing.
TEST_F(ContratosEnvioTest, TheFiltersMeetOnlyTheSessionsDatabase)
{
    // The UPDATE has no DB condition and gives both contracts coded 0001/26 the same NUMLIC, 5,
    // which exists in both databases with different PROCLIC values.
    installation.load(QStringLiteral(R"SQL(
INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, NLICITACAO, PROCLIC) VALUES (1, 1, 5, 'OUTRA BASE');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, NLICITACAO, PROCLIC) VALUES (10, 2, 5, '12/2026');
UPDATE CONTRATOS SET NUMLIC = 5 WHERE CODIGO = '0001/26';
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (2, 1, 11, 'BETA OUTRA BASE');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (3, 1, 12, 'BETA OUTRA BASE');
INSERT INTO CONTRATOS_CONSORCIADOS (PK_CONTRATOS_CONSORCIADOS, DB, CONTRATO, CODIF) VALUES (1, 1, '0001/26', 12);
INSERT INTO CONTRATOS_CONSORCIADOS (PK_CONTRATOS_CONSORCIADOS, DB, CONTRATO, CODIF) VALUES (11, 2, '0001/26', 11);
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO) VALUES (13, 2, 1, '0004/26', 10, '2026-04-01', 2026, 'SEM TERMOS');
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO) VALUES (2, 1, '0004/26', '1');
INSERT INTO CONTRATOSAPOSTILAMENTO (PK_CONTRATOSAPOSTILAMENTO, DB, CONTRATO, TERMO) VALUES (1, 1, '0004/26', '1');
COMMIT;
)SQL"));
    ContractSubmissionFlags flags(dm);
    flags.abre();
    // Without filters 0004/26 is listed, so its absence in the cases below comes from the filters.
    EXPECT_EQ(listados(flags),
        (QStringList { QStringLiteral("0004/26"), QStringLiteral("0002/26"), QStringLiteral("0001/26") }));
    ASSERT_TRUE(
        flags.cdsContratos.locate(QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("0001/26")) }));
    // A join on the number alone could bring 'OUTRA BASE' from database 1 instead.
    EXPECT_EQ(flags.cdsContratos.fieldByName(QStringLiteral("PROCLIC")).asString(), QStringLiteral("12/2026"));

    struct Caso
    {
        QString codFornecedor, nomeFornecedor;
        bool comAditamentos;
        QStringList esperado;
    };
    // In the last case 0002/26 qualifies through its apostille, as it has no amendment, and
    // 0004/26 drops out because its terms exist only in database 1.
    const QList<Caso> casos {
        // Supplier 12 is a consortium member of 0002/26 here, of 0001/26 only in database 1.
        { QStringLiteral("12"), {}, false, { QStringLiteral("0002/26") } },
        // "BETA" is supplier 12 here; supplier 11, member of 0001/26, has that name only in database 1.
        { {}, QStringLiteral("beta"), false, { QStringLiteral("0002/26") } },
        { {}, {}, true, { QStringLiteral("0002/26"), QStringLiteral("0001/26") } },
    };
    for (const Caso &caso : casos) {
        flags.CodFornecedor = caso.codFornecedor;
        flags.NomeFornecedor = caso.nomeFornecedor;
        flags.SomenteComAditamentos = caso.comAditamentos;
        SCOPED_TRACE(caso.codFornecedor.toStdString() + "|" + caso.nomeFornecedor.toStdString() + "|"
            + (caso.comAditamentos ? "aditamentos" : ""));
        flags.Pesquisar();
        EXPECT_EQ(listados(flags), caso.esperado);
        // Opening again and marking the listed contracts or their amendments read the list again, filters kept.
        flags.abre();
        EXPECT_EQ(listados(flags), caso.esperado);
        installation.dialogs.queueAnswer(Button::Yes);
        ASSERT_TRUE(flags.marcaContratos(false));
        EXPECT_EQ(listados(flags), caso.esperado);
        installation.dialogs.queueAnswer(Button::Yes);
        // This must succeed even when the filters leave only 0002/26, which has no amendment to
        // update.
        ASSERT_TRUE(flags.marcaAditamentosListados(false));
        EXPECT_EQ(listados(flags), caso.esperado);
    }
}
