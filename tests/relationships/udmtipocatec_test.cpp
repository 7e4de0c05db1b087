/*
 * Checks how TDmTipoCatec relates expense natures to the codes of the court's list. CarregaXML
 * reads that list first, and abreRelacionamentos then opens in CdsCatec the natures used by the
 * session's database, marking those the list lacks. PesquisaDados applies the filter fields, and
 * posting a row stores its code at once, with no separate save. Listed rows read nature|code|mark,
 * so 3.3.90.30.02||N is a nature without a code that is not in the court's list.
 */
#include "tipocatecteste.h"

TEST_F(TipoCatecTest, NaturesInUseOfTheSessionMarkedAgainstTheCourtList)
{
    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    modulo.abreRelacionamentos();
    // 3.1.90.11.00 is used only by database 1; 4.4.90.51.00 by nobody.
    EXPECT_EQ(linhas(modulo), (QStringList { QStringLiteral("3.3.90.30.01||"), QStringLiteral("3.3.90.30.02||N") }));

    // The field has no effect until PesquisaDados runs; then only the rows marked N remain.
    modulo.CkInvalidas = true;
    modulo.PesquisaDados();
    EXPECT_EQ(linhas(modulo), QStringList { QStringLiteral("3.3.90.30.02||N") });
    // Relating the nature does not hide it: the filter concerns the nature itself.
    modulo.CdsCatec.first();
    modulo.CdsCatec.edit();
    modulo.CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).setAsString(QStringLiteral("33903099"));
    modulo.CdsCatec.post();
    EXPECT_EQ(linhas(modulo), QStringList { QStringLiteral("3.3.90.30.02|33903099|N") });
    // Key 11 is 3.3.90.30.02. The table has the code right after post(), since nothing else was
    // called to save it.
    EXPECT_EQ(gravado(11), QStringLiteral("33903099"));
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

TEST_F(TipoCatecTest, FiltersTakeTheUsersTextAsText)
{
    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    modulo.abreRelacionamentos();
    struct Caso
    {
        QString categoria, descricao;
        QStringList esperado;
    };
    // The blank at the end of the first mask is an unfilled position and matches both 01 and 02.
    // The empty mask sets no condition on the nature, which leaves the description to decide. The
    // last text would match every row if it were pasted into the statement; as a description it
    // matches none.
    const QList<Caso> casos {
        { QStringLiteral("3.3.90.30.0 "), QString(),
            { QStringLiteral("3.3.90.30.01||"), QStringLiteral("3.3.90.30.02||N") } },
        { QStringLiteral("3.3.90.30.02"), QString(), { QStringLiteral("3.3.90.30.02||N") } },
        { TDmTipoCatec::mascaraVazia(), QStringLiteral("consumo"), { QStringLiteral("3.3.90.30.01||") } },
        { TDmTipoCatec::mascaraVazia(), QStringLiteral("' OR 'A' = 'A"), {} },
    };
    for (const Caso &caso : casos) {
        modulo.EdCategoria = caso.categoria;
        modulo.EdDescricao = caso.descricao;
        modulo.PesquisaDados();
        EXPECT_EQ(linhas(modulo), caso.esperado) << caso.categoria.toStdString() << caso.descricao.toStdString();
    }
}

TEST_F(TipoCatecTest, ACodeOutsideTheListIsWarnedAndStored)
{
    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    modulo.abreRelacionamentos();
    modulo.CdsCatec.first();
    modulo.CdsCatec.edit();
    modulo.CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).setAsString(QStringLiteral("12345678"));
    modulo.CdsCatec.post();
    // The warning does not stop the post: the code is stored all the same.
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Este número de Despesa não existe no Plano de Despesa do KAVO.") });
    EXPECT_EQ(gravado(10), QStringLiteral("12345678"));
    // The row with key 1 is not in the list, and a write limited to the edited row leaves its code
    // alone.
    EXPECT_EQ(gravado(1), QStringLiteral("99999999"));
}

TEST_F(TipoCatecTest, ACodeAnotherUserChangedMeanwhileIsRefusedAndKept)
{
    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    modulo.abreRelacionamentos();
    // Made after the list was read, so the post starts from a code that the table no longer holds.
    installation.ownerConnection()->execute(
        QStringLiteral("UPDATE TABCATEC SET COD_KAVO = '33903001' WHERE PK_TABCATEC = 10"));
    modulo.CdsCatec.first();
    modulo.CdsCatec.edit();
    modulo.CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).setAsString(QStringLiteral("33903099"));
    modulo.CdsCatec.post();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().contains(QStringLiteral("Registro alterado por outro usuário")));
    EXPECT_EQ(gravado(10), QStringLiteral("33903001"));
}

TEST_F(TipoCatecTest, ExportAndImportKeepToTheDatabaseNumber)
{
    const QString arquivo = installation.dataFolder() + QStringLiteral("relac.xml");
    {
        // This module lives only in the inner block, so the import further down starts from a new
        // one that reads the table as it is then.
        TDmTipoCatec modulo(dm);
        modulo.CarregaXML();
        modulo.abreRelacionamentos();
        modulo.CdsCatec.first();
        modulo.CdsCatec.edit();
        modulo.CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).setAsString(QStringLiteral("33903001"));
        modulo.CdsCatec.post();
        modulo.ExportaRelac(arquivo);
        EXPECT_EQ(installation.dialogs.texts(),
            QStringList { QStringLiteral("Arquivo: ") + arquivo + QStringLiteral("Salvo com Sucesso!") });
    }
    // Clears the exported code, so that finding 33903001 again can only be the work of the import.
    installation.load(QStringLiteral("UPDATE TABCATEC SET COD_KAVO = NULL WHERE PK_TABCATEC = 10;"));
    installation.dialogs.clear();

    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    modulo.abreRelacionamentos();
    modulo.ImportaRelac(arquivo);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Operação Concluída com Sucesso!") });
    EXPECT_EQ(gravado(10), QStringLiteral("33903001"));

    // A file of another database number matches nothing, and the message still shows.
    dm.CadCli->refreshConnection(1);
    installation.dialogs.clear();
    // Built after the switch to database 1, because modulo was opened under number 2.
    TDmTipoCatec outro(dm);
    outro.CarregaXML();
    outro.abreRelacionamentos();
    outro.ImportaRelac(arquivo);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Operação Concluída com Sucesso!") });
    EXPECT_EQ(gravado(1), QStringLiteral("99999999"));

    // A folder that does not exist: nothing happens.
    installation.dialogs.clear();
    outro.ExportaRelac(installation.dataFolder() + QStringLiteral("nada/relac.xml"));
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

TEST_F(TipoCatecTest, WithoutTheCourtListNothingIsChecked)
{
    // Must come before CarregaXML, which looks for the file.
    QFile::remove(tabelaskavo::caminho(tabelaskavo::DespesaNivelada));
    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(QStringLiteral("Arquivo XML não encontrado")));
    modulo.abreRelacionamentos();
    // 3.3.90.30.02 loses its N: without the list no nature is marked, where comparing with an
    // empty list would mark both.
    EXPECT_EQ(linhas(modulo), (QStringList { QStringLiteral("3.3.90.30.01||"), QStringLiteral("3.3.90.30.02||") }));
}
