/*
 * Runs the 2024 generator for the restos-a-pagar files (enrolments, cancellations, liquidations
 * with their documents, and annulments) and compares each file read back with its full expected
 * text. A test may first adjust rows through carrega or choose files in view.marcados; gera then
 * writes the files for a period, and arquivo reads them. Some tests also look at the messages in
 * erros or the entries in statusArquivos. Most of the values expected here come from rows that the
 * base fixtures load, so a change to those rows has to be followed in these literals. The
 * comparison is textual: element order, tabs and line ends count.
 */
#include "restosteste.h"

#include "gerador2024.h"

// The restos-a-pagar files of the 2024 layout over the rows of the later layout's tests.
class RestosPagar2024 : public Gerador2024<RestosPagarTeste>
{
};
// Shared by three tests, each of which marks its own files before calling gera. GoogleTest builds
// a new fixture object for each of them, so a value one test puts in view.marcados does not carry
// over to the next.
class LiquidacaoRestos2024 : public Gerador2024<LiquidacaoRestosTeste>
{
};
// Its test does not touch view.marcados, so the choice of the annulment file comes from the
// inherited setup. A change to that default would show up here as a missing file.
class AnulacaoLiquidacaoRestos2024 : public Gerador2024<AnulacaoLiquidacaoRestosTeste>
{
};

// The enrolments of the opening and of the closing and the month's cancellations with the liquidations they undo;
// the month writes no enrolment and the annulment of cancellations writes nothing at all.
TEST_F(RestosPagar2024, EnrolmentsAndCancellations)
{
    // One row per run. Competencia is the exercise followed by the period, so "00" gives 202600
    // and "13" gives 202613. DataInscricao is the last day of the commitment's own year:
    // 2023-12-31 for a 2023 commitment in the opening, 2026-12-31 for a 2026 one in the closing.
    // In the cancellation file the undone liquidations, 100.00 + 50.25, add up to the record's
    // 150.25, and both repeat the parent's Identificador 1. The second cancellation has none, so
    // its list is marked xsi:nil, which needs the xsi namespace declared on the root element.
    const struct
    {
        // Kept as a plain C string because it is also streamed into the failure message, which a
        // QString would not do directly.
        const char *periodo;
        // The name in mixed case, as the file is read back; the loop derives the upper-case name
        // used for marking from it, so the two cannot drift apart.
        QString arquivo;
        // The complete file, from root element to closing tag. Identificador starts again at 1 in
        // each file, so adding a record in the middle renumbers those after it.
        QString esperado;
    } casos[] = {
        { "00", QStringLiteral("RemessaInscricaoRestosPagar.xml"),
            linhas({
                "<RemessaInscricaoRestosPagar>",
                "\t<InscricoesRestosPagar>",
                "\t\t<InscricaoRestosPagar>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t\t<Exercicio>2026</Exercicio>",
                "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2023</AnoEmpenho>",
                "\t\t\t<DataInscricao>2023-12-31</DataInscricao>",
                "\t\t\t<Competencia>202600</Competencia>",
                "\t\t\t<ValorRestosPagarProcessado>500.00</ValorRestosPagarProcessado>",
                "\t\t\t<ValorRestosPagarNaoProcessado>1300.00</ValorRestosPagarNaoProcessado>",
                "\t\t\t<Justificativa>AQUISIÇÃO DE MATERIAL  EXPEDIENTE</Justificativa>",
                "\t\t</InscricaoRestosPagar>",
                "\t\t<InscricaoRestosPagar>",
                "\t\t\t<Identificador>2</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<CodigoOrgao>0299</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria></CodigoUnidadeOrcamentaria>",
                "\t\t\t<Exercicio>2026</Exercicio>",
                "\t\t\t<NumeroEmpenho>77</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
                "\t\t\t<DataInscricao>2024-12-31</DataInscricao>",
                "\t\t\t<Competencia>202600</Competencia>",
                "\t\t\t<ValorRestosPagarProcessado>0.00</ValorRestosPagarProcessado>",
                "\t\t\t<ValorRestosPagarNaoProcessado>800.00</ValorRestosPagarNaoProcessado>",
                "\t\t\t<Justificativa>LINHA UM",
                "LINHA DOIS "
                "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"
                "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"
                "XXXXXXXXXXXXXXXXXXXXXXXXX</Justificativa>",
                "\t\t</InscricaoRestosPagar>",
                "\t</InscricoesRestosPagar>",
                "</RemessaInscricaoRestosPagar>",
            }) },
        { "13", QStringLiteral("RemessaInscricaoRestosPagar.xml"),
            linhas({
                "<RemessaInscricaoRestosPagar>",
                "\t<InscricoesRestosPagar>",
                "\t\t<InscricaoRestosPagar>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<CodigoOrgao>0203</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>0300</CodigoUnidadeOrcamentaria>",
                "\t\t\t<Exercicio>2026</Exercicio>",
                "\t\t\t<NumeroEmpenho>5</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<DataInscricao>2026-12-31</DataInscricao>",
                "\t\t\t<Competencia>202613</Competencia>",
                "\t\t\t<ValorRestosPagarProcessado>0.00</ValorRestosPagarProcessado>",
                "\t\t\t<ValorRestosPagarNaoProcessado>1234.50</ValorRestosPagarNaoProcessado>",
                "\t\t\t<Justificativa>SERVIÇOS</Justificativa>",
                "\t\t</InscricaoRestosPagar>",
                "\t</InscricoesRestosPagar>",
                "</RemessaInscricaoRestosPagar>",
            }) },
        { "03", QStringLiteral("RemessaRestosPagarCancelamento.xml"),
            linhas({
                "<RemessaRestosPagarCancelamento xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
                "\t<RestosPagarCancelamentos>",
                "\t\t<RestosPagarCancelamento>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Competencia>202603</Competencia>",
                "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2023</AnoEmpenho>",
                "\t\t\t<Tipo>1</Tipo>",
                "\t\t\t<NumeroCancelamento>30</NumeroCancelamento>",
                "\t\t\t<DataCancelamento>2026-03-12</DataCancelamento>",
                "\t\t\t<AnoCancelamento>2026</AnoCancelamento>",
                "\t\t\t<Cpf>12345678909</Cpf>",
                "\t\t\t<Justificativa>CANCELAMENTO PORPRESCRIÇÃO</Justificativa>",
                "\t\t\t<Valor>150.25</Valor>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t\t<Liquidacoes>",
                "\t\t\t\t<LiquidacaoRestosPagar>",
                "\t\t\t\t\t<Identificador>1</Identificador>",
                "\t\t\t\t\t<NumeroNotaLiquidacao>3</NumeroNotaLiquidacao>",
                "\t\t\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
                "\t\t\t\t\t<Valor>100.00</Valor>",
                "\t\t\t\t</LiquidacaoRestosPagar>",
                "\t\t\t\t<LiquidacaoRestosPagar>",
                "\t\t\t\t\t<Identificador>1</Identificador>",
                "\t\t\t\t\t<NumeroNotaLiquidacao>4</NumeroNotaLiquidacao>",
                "\t\t\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
                "\t\t\t\t\t<Valor>50.25</Valor>",
                "\t\t\t\t</LiquidacaoRestosPagar>",
                "\t\t\t</Liquidacoes>",
                "\t\t</RestosPagarCancelamento>",
                "\t\t<RestosPagarCancelamento>",
                "\t\t\t<Identificador>2</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Competencia>202603</Competencia>",
                "\t\t\t<NumeroEmpenho>77</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
                "\t\t\t<Tipo>3</Tipo>",
                "\t\t\t<NumeroCancelamento>31</NumeroCancelamento>",
                "\t\t\t<DataCancelamento>2026-03-20</DataCancelamento>",
                "\t\t\t<AnoCancelamento>2026</AnoCancelamento>",
                "\t\t\t<Cpf>00000000000</Cpf>",
                "\t\t\t<Justificativa>BAIXA</Justificativa>",
                "\t\t\t<Valor>800.00</Valor>",
                "\t\t\t<CodigoOrgao>0299</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria></CodigoUnidadeOrcamentaria>",
                "\t\t\t<Liquidacoes xsi:nil=\"true\"></Liquidacoes>",
                "\t\t</RestosPagarCancelamento>",
                "\t</RestosPagarCancelamentos>",
                "</RemessaRestosPagarCancelamento>",
            }) },
    };
    // The checks are EXPECT and not ASSERT, so a failing case still reaches the removal of its
    // output and the remaining cases still run.
    for (const auto &caso : casos) {
        // Assigning a new list drops the previous case's mark, so each run is asked for one file
        // only.
        view.marcados = { caso.arquivo.toUpper() };
        gera(QString::fromLatin1(caso.periodo));
        // The period is printed on failure because two of the cases share the same file name and
        // could not be told apart by it.
        EXPECT_EQ(arquivo(caso.arquivo), caso.esperado) << caso.periodo;
        // The opening and the closing write the same file name, so a file left from "00" could be
        // read as the result of "13". The check for an empty folder after the loop depends on this
        // too: otherwise the cancellation file of period "03" would still be lying there.
        QDir(saida()).removeRecursively();
    }

    // Both marked files have nothing to write in period "03". The enrolment file is the one that
    // the loop has just seen written for "00" and "13", so its absence now is due to the period
    // and not to missing rows.
    view.marcados = { QStringLiteral("REMESSAINSCRICAORESTOSPAGAR.XML"),
        QStringLiteral("REMESSARESTOSPAGARCANCELAMENTOANULACAO.XML") };
    gera(QStringLiteral("03"));
    // No status entry may be reported either, so a marked file that yields nothing leaves no trace
    // in the list. If one appears, the joined entries are printed to show which file it was.
    EXPECT_TRUE(statusArquivos().isEmpty()) << statusArquivos().join(u'\n').toStdString();
    // Only plain files are counted, so an empty output folder passes, and so does a folder that
    // was not created again after the loop removed it, because QDir lists nothing for a missing
    // directory.
    EXPECT_TRUE(QDir(saida()).entryList(QDir::Files).isEmpty());
}

// One record for the annulment rows that differ only in their payroll link; no namespace and no nested lists, so
// no attester check either.
TEST_F(AnulacaoLiquidacaoRestos2024, AnnulmentsWithoutNestedLists)
{
    // Adds a further row dated 15 March with a payroll link of 3. Its -20 has to end up in the
    // single ESTORNO record of that day, whose expected 120.00 therefore includes 100.00 from rows
    // already loaded. A grouping that also took FOLHA_ID_LIQ into account would split that record
    // and move the third one to Identificador 4. Amounts are negative in the table and positive in
    // the file. The COMMIT belongs to the script and makes the row visible to other transactions.
    carrega(QStringLiteral(
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, LOGIN_NUMERO,"
        " FOLHA_ID_LIQ) VALUES (9, 1, 2, 11, 2, 1, '15.03.2026', -20, 'ESTORNO', 7, 3); COMMIT;"));
    gera(QStringLiteral("03"));

    // Three records, one for each of the commitments 145, 146 and 147. NUMSUB 2 and NUMSUBA 1 of
    // the row added above match NumeroDocumentoAnulacao 2 and NumeroLiquidacaoRestosPagar 1 in the
    // second. The last record has a CPFResponsavel made of blanks, not an empty element, so the
    // spaces in the literal are part of the expectation and must survive any reformatting.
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
    // The blank CPFResponsavel of the third record must not raise a message. In the general
    // liquidation file a blank CPF does raise one, so the two files are expected to behave
    // differently here.
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    // section keeps the first two space-separated parts of the entry, the file name and a number,
    // so whatever follows them is not compared. The 1 is expected beside three written records and
    // is therefore not a count of them. first() relies on the run having reported at least one
    // file.
    EXPECT_EQ(
        statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSALIQUIDACAORESTOSPAGARANULACAO.XML 1"));
}

// The withholding's creditor document is CNPJCredor, no creditor kind, and its type comes from the account alone:
// the revenue code of a tax on income (1113.03) does not make it type 6.
TEST_F(LiquidacaoRestos2024, GeneralFileWithTheLayoutsWithholdingList)
{
    // Removing the liquidations of commitments 11 and 12 leaves one record to compare, that of
    // commitment number 145. The UPDATE gives the row with FICHA 60 the account that the
    // withholding must show as ContaContabil, and from which its type 8 is expected. The second
    // literal begins with a space because adjacent literals are joined as they stand.
    carrega(QStringLiteral("DELETE FROM VIEWLIQ WHERE DB = 1 AND PKEMP IN (11, 12);"
                           " UPDATE RECDIS SET BALCO_KAVO = '218810101' WHERE DB = 1 AND FICHA = 60; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML") };
    gera(QStringLiteral("03"));

    // ValorLiquidacao and the sub-element both show 1000.00: the withholding of 30.05 is listed
    // beside the amount and not deducted from it. The nested lists do not number their own
    // entries; both Responsavel entries carry Identificador 1, the number of the record they
    // belong to. The second one has blanks for its CPF, which is the case reported in the message
    // checked below.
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
    // Comparing the whole list also fixes the number of messages: one attester without a CPF gives
    // exactly one. The problem is reported but does not hold back the file, which was compared
    // above with that attester still in it. The text has to match letter by letter, including the
    // bare carriage return before the supplier's number.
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
    // Changes CODIF for commitment 12 of database 1 only, so that the payroll creditor case
    // arises. This has to happen before gera, which works from the stored rows.
    carrega(QStringLiteral("UPDATE DESPES SET CODIF = 4 WHERE DB = 1 AND PKEMP = 12; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDOCUMENTODIVERSO.XML") };
    gera(QStringLiteral("03"));

    // NaturezaEmitente 2 goes with an eleven-digit document, the length of a CPF. With no attester
    // the Atestadores list is still written and holds one Atestador marked xsi:nil; the
    // cancellation file does it differently and marks the list element itself. A reader of both
    // files therefore has to look for the mark at different levels. The issue date and the
    // attestation date are both expected as 2026-03-20.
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

// The invoice (with its attesters), advance, per-diem and payroll files of the month.
TEST_F(LiquidacaoRestos2024, DocumentFiles)
{
    // The four files are marked together and written by a single run, so this also shows that they
    // can be produced side by side. The other tests of this fixture ask for one file at a time.
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARNOTAFISCAL.XML"),
        QStringLiteral("REMESSALIQUIDACAORESTOSPAGARADIANTAMENTO.XML"),
        QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDIARIA.XML"),
        QStringLiteral("REMESSALIQUIDACAORESTOSPAGARFOLHAPAGAMENTO.XML") };
    gera(QStringLiteral("03"));

    // Commitment 145 has two invoices, 600.00 and 400.00, which together make the 1000.00 that the
    // general file shows as its liquidated amount. Both attesters are repeated under each invoice,
    // with the invoice's Identificador: 1 under the first, 2 under the second. An attester without
    // a CPF appears here with eleven zeros, whereas the general file fills the same gap with
    // blanks. DANFE false goes together with an empty ChaveDANFE, which is written and not left
    // out.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarNotaFiscal.xml")),
        linhas({
            "<RemessaLiquidacaoRestosPagarNotaFiscal xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<LiquidacoesRestosPagarNotasFiscais>",
            "\t\t<LiquidacaoRestosPagarNotaFiscal>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<DANFE>false</DANFE>",
            "\t\t\t<ChaveDANFE></ChaveDANFE>",
            "\t\t\t<NumeroNF>123</NumeroNF>",
            "\t\t\t<Serie>1</Serie>",
            "\t\t\t<Data>2026-03-09</Data>",
            "\t\t\t<Valor>600.00</Valor>",
            "\t\t\t<Atestadores>",
            "\t\t\t\t<Atestador>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<NomeAtestador>JOSÉ ATESTADOR</NomeAtestador>",
            "\t\t\t\t\t<CPF>12345678909</CPF>",
            "\t\t\t\t</Atestador>",
            "\t\t\t\t<Atestador>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<NomeAtestador>SEM CPF</NomeAtestador>",
            "\t\t\t\t\t<CPF>00000000000</CPF>",
            "\t\t\t\t</Atestador>",
            "\t\t\t</Atestadores>",
            "\t\t\t<DataAtestacao>2026-03-12</DataAtestacao>",
            "\t\t\t<AnoLiquidacaoRestosPagar>2026</AnoLiquidacaoRestosPagar>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoRestosPagarNotaFiscal>",
            "\t\t<LiquidacaoRestosPagarNotaFiscal>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<DANFE>false</DANFE>",
            "\t\t\t<ChaveDANFE></ChaveDANFE>",
            "\t\t\t<NumeroNF>124</NumeroNF>",
            "\t\t\t<Serie>1</Serie>",
            "\t\t\t<Data>2026-03-09</Data>",
            "\t\t\t<Valor>400.00</Valor>",
            "\t\t\t<Atestadores>",
            "\t\t\t\t<Atestador>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<NomeAtestador>JOSÉ ATESTADOR</NomeAtestador>",
            "\t\t\t\t\t<CPF>12345678909</CPF>",
            "\t\t\t\t</Atestador>",
            "\t\t\t\t<Atestador>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<NomeAtestador>SEM CPF</NomeAtestador>",
            "\t\t\t\t\t<CPF>00000000000</CPF>",
            "\t\t\t\t</Atestador>",
            "\t\t\t</Atestadores>",
            "\t\t\t<DataAtestacao>2026-03-12</DataAtestacao>",
            "\t\t\t<AnoLiquidacaoRestosPagar>2026</AnoLiquidacaoRestosPagar>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoRestosPagarNotaFiscal>",
            "\t</LiquidacoesRestosPagarNotasFiscais>",
            "</RemessaLiquidacaoRestosPagarNotaFiscal>",
        }));
    // No nested list can occur in this file, so its root declares no xsi namespace; the same holds
    // for the two files after it. Competencia comes after NumeroLiquidacaoRestosPagar here but
    // before it in the invoice and payroll files. Since the comparison is textual, that order is
    // part of what is tested, and the expected blocks cannot be copied from one file to another.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarAdiantamento.xml")),
        linhas({
            "<RemessaLiquidacaoRestosPagarAdiantamento>",
            "\t<LiquidacoesRestosPagarAdiantamentos>",
            "\t\t<LiquidacaoRestosPagarAdiantamento>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>147</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CpfResponsavel>22233344455</CpfResponsavel>",
            "\t\t\t<CpfServidor>32165498700</CpfServidor>",
            "\t\t\t<NomeServidor>ANA PAULA</NomeServidor>",
            "\t\t\t<Valor>300.50</Valor>",
            "\t\t\t<DataConcessao>2026-03-20</DataConcessao>",
            "\t\t\t<DataLimite>2026-04-30</DataLimite>",
            "\t\t\t<Finalidade>VIAGEM</Finalidade>",
            "\t\t\t<AnoLiquidacaoRestosPagar>2026</AnoLiquidacaoRestosPagar>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<ProcessoAdministrativo>12/2025</ProcessoAdministrativo>",
            "\t\t</LiquidacaoRestosPagarAdiantamento>",
            "\t</LiquidacoesRestosPagarAdiantamentos>",
            "</RemessaLiquidacaoRestosPagarAdiantamento>",
        }));
    // The record has the same commitment 147 and the same 300.50 as the advance file, so one
    // liquidation is expected to feed both. QuantidadeDiarias is 3 although the trip runs from 1
    // to 6 March, so the quantity is not worked out from the two dates. This file places
    // AnoLiquidacaoRestosPagar directly after the liquidation number, while the other document
    // files have it near the end.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarDiaria.xml")),
        linhas({
            "<RemessaLiquidacaoRestosPagarDiaria>",
            "\t<LiquidacoesRestosPagarDiarias>",
            "\t\t<LiquidacaoRestosPagarDiaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>147</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<AnoLiquidacaoRestosPagar>2026</AnoLiquidacaoRestosPagar>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CPFServidor>11122233344</CPFServidor>",
            "\t\t\t<NumeroDiaria>50</NumeroDiaria>",
            "\t\t\t<Nome>SERVIDOR A</Nome>",
            "\t\t\t<Valor>300.50</Valor>",
            "\t\t\t<QuantidadeDiarias>3</QuantidadeDiarias>",
            "\t\t\t<DataSaida>2026-03-01</DataSaida>",
            "\t\t\t<DataRetorno>2026-03-06</DataRetorno>",
            "\t\t\t<IndicadorDestino>1</IndicadorDestino>",
            "\t\t\t<EstadoDestino>RJ</EstadoDestino>",
            "\t\t\t<CidadeDestino>RIO DE JANEIRO</CidadeDestino>",
            "\t\t\t<PaisDestino>BRASIL</PaisDestino>",
            "\t\t\t<ObjetoDiaria>NAO ESPECIFICADO</ObjetoDiaria>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoRestosPagarDiaria>",
            "\t</LiquidacoesRestosPagarDiarias>",
            "</RemessaLiquidacaoRestosPagarDiaria>",
        }));
    // AnoReferencia and MesReferencia are expected as 2026 and 03, in line with Competencia
    // 202603, although the description speaks of December: the reference month is not taken from
    // that text. MesReferencia keeps its leading zero. CodigoUnidadeGestoraResponsavel repeats the
    // managing unit of the run, 1001.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarFolhaPagamento.xml")),
        linhas({
            "<RemessaLiquidacaoRestosPagarFolhaPagamento>",
            "\t<LiquidacoesRestosPagarFolhasPagamentos>",
            "\t\t<LiquidacaoRestosPagarFolhaPagamento>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>146</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<NumeroFolhaPagamento>1</NumeroFolhaPagamento>",
            "\t\t\t<AnoReferencia>2026</AnoReferencia>",
            "\t\t\t<MesReferencia>03</MesReferencia>",
            "\t\t\t<Valor>2000.00</Valor>",
            "\t\t\t<Objeto>FOLHADE DEZEMBRO</Objeto>",
            "\t\t\t<AnoLiquidacaoRestosPagar>2026</AnoLiquidacaoRestosPagar>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<CodigoUnidadeGestoraResponsavel>1001</CodigoUnidadeGestoraResponsavel>",
            "\t\t\t<CodigoTipoFolhaPagamento>2</CodigoTipoFolhaPagamento>",
            "\t\t</LiquidacaoRestosPagarFolhaPagamento>",
            "\t</LiquidacoesRestosPagarFolhasPagamentos>",
            "</RemessaLiquidacaoRestosPagarFolhaPagamento>",
        }));
}
