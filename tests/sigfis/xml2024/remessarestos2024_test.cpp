#include "restosteste.h"

#include "gerador2024.h"

// The restos-a-pagar files of the 2024 layout over the rows of the later layout's tests.
class RestosPagar2024 : public Gerador2024<RestosPagarTeste>
{
};
class LiquidacaoRestos2024 : public Gerador2024<LiquidacaoRestosTeste>
{
};
class AnulacaoLiquidacaoRestos2024 : public Gerador2024<AnulacaoLiquidacaoRestosTeste>
{
};

// The enrolments of the opening and of the closing and the month's cancellations are the later layout's files;
// the month writes no enrolment and the annulment of cancellations writes nothing at all.
TEST_F(RestosPagar2024, EnrolmentsAndCancellationsAsInTheLaterLayout)
{
    const struct
    {
        const char *periodo;
        QString arquivo;
    } casos[] = {
        { "00", QStringLiteral("RemessaInscricaoRestosPagar.xml") },
        { "13", QStringLiteral("RemessaInscricaoRestosPagar.xml") },
        { "03", QStringLiteral("RemessaRestosPagarCancelamento.xml") },
    };
    for (const auto &caso : casos) {
        const auto textos = textosDosDoisLeiautes(QString::fromLatin1(caso.periodo), { caso.arquivo });
        EXPECT_FALSE(textos[caso.arquivo].first.isEmpty()) << caso.periodo;
        EXPECT_EQ(textos[caso.arquivo].first, textos[caso.arquivo].second) << caso.periodo;
        gerador = criaGerador();
        QDir(saida()).removeRecursively();
    }

    view.marcados = { QStringLiteral("REMESSAINSCRICAORESTOSPAGAR.XML"),
        QStringLiteral("REMESSARESTOSPAGARCANCELAMENTOANULACAO.XML") };
    gera(QStringLiteral("03"));
    EXPECT_TRUE(statusArquivos().isEmpty()) << statusArquivos().join(u'\n').toStdString();
    EXPECT_TRUE(QDir(saida()).entryList(QDir::Files).isEmpty());
}

// One record for the annulment rows that differ only in their payroll link; no namespace and no nested lists, so
// no attester check either.
TEST_F(AnulacaoLiquidacaoRestos2024, AnnulmentsWithoutNestedLists)
{
    carrega(QStringLiteral(
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, LOGIN_NUMERO,"
        " FOLHA_ID_LIQ) VALUES (9, 1, 2, 11, 2, 1, '15.03.2026', -20, 'ESTORNO', 7, 3); COMMIT;"));
    gera(QStringLiteral("03"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarAnulacao.xml")),
        linhas({
            "<RemessaLiquidacaoRestosPagarAnulacao>",
            "\t<LiquidacoesRestosPagarAnulacoes>",
            "\t\t<LiquidacaoRestosPagarAnulacao>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<AnoLiquidacao>2024</AnoLiquidacao>",
            "\t\t\t<NumeroDocumentoAnulacao>2</NumeroDocumentoAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<DataAnulacao>2026-03-10</DataAnulacao>",
            "\t\t\t<CPFResponsavel>39053344705</CPFResponsavel>",
            "\t\t\t<Justificativa>DEVOLUÇÃOPARCIAL  DEFINITIVA</Justificativa>",
            "\t\t\t<Valor>300.50</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoRestosPagarAnulacao>",
            "\t\t<LiquidacaoRestosPagarAnulacao>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>146</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<AnoLiquidacao>2024</AnoLiquidacao>",
            "\t\t\t<NumeroDocumentoAnulacao>2</NumeroDocumentoAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<DataAnulacao>2026-03-15</DataAnulacao>",
            "\t\t\t<CPFResponsavel>39053344705</CPFResponsavel>",
            "\t\t\t<Justificativa>ESTORNO</Justificativa>",
            "\t\t\t<Valor>120.00</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoRestosPagarAnulacao>",
            "\t\t<LiquidacaoRestosPagarAnulacao>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>147</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<AnoLiquidacao>2024</AnoLiquidacao>",
            "\t\t\t<NumeroDocumentoAnulacao>2</NumeroDocumentoAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<DataAnulacao>2026-03-16</DataAnulacao>",
            "\t\t\t<CPFResponsavel>           </CPFResponsavel>",
            "\t\t\t<Justificativa>FOLHA</Justificativa>",
            "\t\t\t<Valor>50.00</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoRestosPagarAnulacao>",
            "\t</LiquidacoesRestosPagarAnulacoes>",
            "</RemessaLiquidacaoRestosPagarAnulacao>",
        }));
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    EXPECT_EQ(
        statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSALIQUIDACAORESTOSPAGARANULACAO.XML 1"));
}

// The withholding's creditor document is CNPJCredor, no creditor kind, and its type comes from the account alone:
// the revenue code of a tax on income (1113.03) does not make it type 6.
TEST_F(LiquidacaoRestos2024, GeneralFileWithTheLayoutsWithholdingList)
{
    carrega(QStringLiteral("DELETE FROM VIEWLIQ WHERE DB = 1 AND PKEMP IN (11, 12);"
                           " UPDATE RECDIS SET BALCO_KAVO = '218810101' WHERE DB = 1 AND FICHA = 60; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML") };
    gera(QStringLiteral("03"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagar.xml")),
        linhas({
            "<RemessaLiquidacaoRestosPagar xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<LiquidacoesRestosPagar>",
            "\t\t<LiquidacaoRestosPagar>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<NumeroNotaLiquidacao>1</NumeroNotaLiquidacao>",
            "\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t<DataLiquidacao>2026-03-10</DataLiquidacao>",
            "\t\t\t<ValorLiquidacao>1000.00</ValorLiquidacao>",
            "\t\t\t<ResponsaveisLiquidacao>",
            "\t\t\t\t<Responsavel>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<CPFResponsavel>12345678909</CPFResponsavel>",
            "\t\t\t\t</Responsavel>",
            "\t\t\t\t<Responsavel>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<CPFResponsavel>           </CPFResponsavel>",
            "\t\t\t\t</Responsavel>",
            "\t\t\t</ResponsaveisLiquidacao>",
            "\t\t\t<TipoDocumento>1</TipoDocumento>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<SubElementos>",
            "\t\t\t\t<LiquidacaoRestosPagarSubelemento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Valor>1000.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoRestosPagarSubelemento>",
            "\t\t\t</SubElementos>",
            "\t\t\t<ConsignacoesRetencoes>",
            "\t\t\t\t<ConsignacaoRetencao>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<ContaContabil>218810101</ContaContabil>",
            "\t\t\t\t\t<TipoConsignacaoRetencao>8</TipoConsignacaoRetencao>",
            "\t\t\t\t\t<CodigoFonteRecurso>1500</CodigoFonteRecurso>",
            "\t\t\t\t\t<CNPJCredor>11222333000181</CNPJCredor>",
            "\t\t\t\t\t<NomeCredor>PAPELARIA CENTRAL DO</NomeCredor>",
            "\t\t\t\t\t<Valor>30.05</Valor>",
            "\t\t\t\t</ConsignacaoRetencao>",
            "\t\t\t</ConsignacoesRetencoes>",
            "\t\t</LiquidacaoRestosPagar>",
            "\t</LiquidacoesRestosPagar>",
            "</RemessaLiquidacaoRestosPagar>",
        }));
    EXPECT_EQ(erros(),
        QStringList { QStringLiteral(
            "REMESSALIQUIDACAORESTOSPAGAR.XML | VAZIO | CPF do Responsável pelo Atesto não foi informado no cadastro "
            "de fornecedores. \rFornececor nº 3, Nome Fornececor SEM CPF, Liquidação nº 1, Empenho nº 145, "
            "Verifique! ") });
}

// The issuer's document is CpfCnpjEmitente, a payroll creditor is the person it is registered as, and there is no
// foreign-supplier element.
TEST_F(LiquidacaoRestos2024, OtherDocumentFileWithoutTheLaterLayoutsElements)
{
    carrega(QStringLiteral("UPDATE DESPES SET CODIF = 4 WHERE DB = 1 AND PKEMP = 12; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDOCUMENTODIVERSO.XML") };
    gera(QStringLiteral("03"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarDocumentoDiverso.xml")),
        linhas({
            "<RemessaLiquidacaoRestosPagarDocumentoDiverso xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<LiquidacoesRestosPagarDocumentosDiversos>",
            "\t\t<LiquidacaoRestosPagarDocumentoDiverso>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>147</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<NumeroDocumento>1</NumeroDocumento>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<DataEmissao>2026-03-20</DataEmissao>",
            "\t\t\t<Valor>300.50</Valor>",
            "\t\t\t<CpfCnpjEmitente>98765432100</CpfCnpjEmitente>",
            "\t\t\t<NaturezaEmitente>2</NaturezaEmitente>",
            "\t\t\t<Nome>FOLHA DOS SERVIDORES</Nome>",
            "\t\t\t<Atestadores>",
            "\t\t\t\t<Atestador xsi:nil=\"true\"></Atestador>",
            "\t\t\t</Atestadores>",
            "\t\t\t<DataAtestacao>2026-03-20</DataAtestacao>",
            "\t\t\t<AnoLiquidacaoRestosPagar>2026</AnoLiquidacaoRestosPagar>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoRestosPagarDocumentoDiverso>",
            "\t</LiquidacoesRestosPagarDocumentosDiversos>",
            "</RemessaLiquidacaoRestosPagarDocumentoDiverso>",
        }));
}

// The invoice, advance, per-diem and payroll files are the later layout's.
TEST_F(LiquidacaoRestos2024, DocumentFilesAsInTheLaterLayout)
{
    const QStringList arquivos = { QStringLiteral("RemessaLiquidacaoRestosPagarNotaFiscal.xml"),
        QStringLiteral("RemessaLiquidacaoRestosPagarAdiantamento.xml"),
        QStringLiteral("RemessaLiquidacaoRestosPagarDiaria.xml"),
        QStringLiteral("RemessaLiquidacaoRestosPagarFolhaPagamento.xml") };
    const auto textos = textosDosDoisLeiautes(QStringLiteral("03"), arquivos);
    for (const QString &nome : arquivos) {
        EXPECT_FALSE(textos[nome].first.isEmpty()) << nome.toStdString();
        EXPECT_EQ(textos[nome].first, textos[nome].second) << nome.toStdString();
    }
}
