/*
 * Generates the March 2026 files on liquidations of restos a pagar from fixture data and checks
 * their XML, the error entries and how much of the database was read. A test may first change the
 * data with carrega, then puts the wanted files in view.marcados and runs the month; only after
 * that can arquivo, elementos and erros be asked for results. The tests share base data in which
 * PKEMP 10, 11 and 12 are the commitments 145, 146 and 147, so a change to one of these rows shows
 * up in the record of that commitment. Some tests add rows of another database, or thousands of
 * rows outside the wanted set, to prove that the statements leave them out.
 */
#include "courtschema.h"
#include "restosteste.h"

using RemessaLiquidacaoRestosPagar = LiquidacaoRestosTeste;

// Three records of the month, each nested Identificador that of its record; the attesters (one without tax number),
// the authoriser in place of attesters, and the payroll liquidation without either; the natures by the court code
// or the former nature's digits; the withholdings of key -1 only.
TEST_F(RemessaLiquidacaoRestosPagar, GeneralFileWithItsNestedLists)
{
    // The assignment replaces the whole selection, so only this file is asked for. The selection
    // takes the name in capitals, while arquivo below takes it in the mixed case of the written
    // file.
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML") };
    // The month goes in as two digits and comes out as the Competencia 202603. The run reads the
    // selection, so view.marcados has to be set before it.
    gera(QStringLiteral("03"));

    // The whole text is compared, so the order of records, the order of elements and the tabs all
    // count. The two attesters of 145 both carry Identificador 1 because it repeats their record's
    // number and does not count them. A missing tax number is eleven blanks here, and NomeCredor
    // is cut to 20 characters: PAPELARIA CENTRAL DO VALE LTDA becomes PAPELARIA CENTRAL DO.
    // Absence has two forms: without an attester a nil Responsavel stands inside its list, whereas
    // without withholdings the list element itself is nil.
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
            "\t\t\t\t\t<ContaContabil>218810199</ContaContabil>",
            "\t\t\t\t\t<TipoConsignacaoRetencao>5</TipoConsignacaoRetencao>",
            "\t\t\t\t\t<CodigoFonteRecurso>1500</CodigoFonteRecurso>",
            "\t\t\t\t\t<CpfCnpjCredor>11222333000181</CpfCnpjCredor>",
            "\t\t\t\t\t<NaturezaCredor>1</NaturezaCredor>",
            "\t\t\t\t\t<NomeCredor>PAPELARIA CENTRAL DO</NomeCredor>",
            "\t\t\t\t\t<Valor>30.05</Valor>",
            "\t\t\t\t</ConsignacaoRetencao>",
            "\t\t\t</ConsignacoesRetencoes>",
            "\t\t</LiquidacaoRestosPagar>",
            "\t\t<LiquidacaoRestosPagar>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>146</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<NumeroNotaLiquidacao>1</NumeroNotaLiquidacao>",
            "\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t<DataLiquidacao>2026-03-15</DataLiquidacao>",
            "\t\t\t<ValorLiquidacao>2000.00</ValorLiquidacao>",
            "\t\t\t<ResponsaveisLiquidacao>",
            "\t\t\t\t<Responsavel xsi:nil=\"true\"></Responsavel>",
            "\t\t\t</ResponsaveisLiquidacao>",
            "\t\t\t<TipoDocumento>2</TipoDocumento>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<SubElementos>",
            "\t\t\t\t<LiquidacaoRestosPagarSubelemento>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<Valor>2000.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>31901100</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoRestosPagarSubelemento>",
            "\t\t\t</SubElementos>",
            "\t\t\t<ConsignacoesRetencoes xsi:nil=\"true\"></ConsignacoesRetencoes>",
            "\t\t</LiquidacaoRestosPagar>",
            "\t\t<LiquidacaoRestosPagar>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>147</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<NumeroNotaLiquidacao>1</NumeroNotaLiquidacao>",
            "\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t<DataLiquidacao>2026-03-20</DataLiquidacao>",
            "\t\t\t<ValorLiquidacao>300.50</ValorLiquidacao>",
            "\t\t\t<ResponsaveisLiquidacao>",
            "\t\t\t\t<Responsavel>",
            "\t\t\t\t\t<Identificador>3</Identificador>",
            "\t\t\t\t\t<CPFResponsavel>22233344455</CPFResponsavel>",
            "\t\t\t\t</Responsavel>",
            "\t\t\t</ResponsaveisLiquidacao>",
            "\t\t\t<TipoDocumento>3</TipoDocumento>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<SubElementos>",
            "\t\t\t\t<LiquidacaoRestosPagarSubelemento>",
            "\t\t\t\t\t<Identificador>3</Identificador>",
            "\t\t\t\t\t<Valor>300.50</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33901401</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoRestosPagarSubelemento>",
            "\t\t\t</SubElementos>",
            "\t\t\t<ConsignacoesRetencoes xsi:nil=\"true\"></ConsignacoesRetencoes>",
            "\t\t</LiquidacaoRestosPagar>",
            "\t</LiquidacoesRestosPagar>",
            "</RemessaLiquidacaoRestosPagar>",
        }));
    // The attester without tax number; the payroll liquidation adds no missing-attester entry but the missing
    // authoriser.
    EXPECT_EQ(erros(),
        (QStringList {
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML | VAZIO | CPF do Responsável pelo Atesto não foi "
                           "informado no cadastro de fornecedores. \rFornececor nº 3, Nome Fornececor SEM CPF, "
                           "Liquidação nº 1, Empenho nº 145, Verifique! "),
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML | VAZIO | CPF do Autorizador de Despesa não cadastrado. "
                           "(Ordenador por Período ou Entidades Contábeis)."),
        }));
    // Taking sections 0 to 1 split at blanks keeps the file name and the number after it and drops
    // the rest of the status line. The 2 agrees with the two error entries just checked, not with
    // the three records written.
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML 2"));
}

// Without attesters, authoriser and payroll, the missing attester is reported with the commitment type.
TEST_F(RemessaLiquidacaoRestosPagar, MissingAttesterOutsidePayroll)
{
    // Clearing FOLHA_CTRL_ID of PKEMP 11 takes commitment 146 out of the payroll case, which is
    // what kept its missing attester out of the errors in the general test. The key is paired with
    // DB = 1 because another database may use the same PKEMP. The script ends with its own COMMIT,
    // so the run finds the change whichever transaction it reads in.
    carrega(QStringLiteral("UPDATE DESPES SET FOLHA_CTRL_ID = NULL WHERE DB = 1 AND PKEMP = 11; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML") };
    gera(QStringLiteral("03"));

    // Only this one entry is looked for, so other entries of the run do not matter. On failure the
    // full list is printed, which shows whether the entry is absent or merely worded differently;
    // blanks and quotes count, as in nº1 and 'GL'.
    EXPECT_TRUE(erros().contains(QStringLiteral(
        "REMESSALIQUIDACAORESTOSPAGAR.XML | VAZIO | Responsável pelo Atesto não foi informado na liquidação nº1 do "
        "empenho orçamentário nº 146 Tipo de Empenho 'GL' , Verifique! ")))
        << erros().join(u'\n').toStdString();
}

// One record per invoice of value (the null invoice left out), each with the liquidation's attesters; the receipt
// without invoice goes to the other-documents file with a nil attester; the invoice's liquidation, whose DOC names
// no receipt, is not there.
TEST_F(RemessaLiquidacaoRestosPagar, InvoiceAndOtherDocumentFiles)
{
    // Both files come from a single run. The order of this list does not decide the order of
    // writing: the invoice file is named first here, yet its error entry is expected second below.
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARNOTAFISCAL.XML"),
        QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDOCUMENTODIVERSO.XML") };
    gera(QStringLiteral("03"));

    // Builds the expected record of one invoice of liquidation 145/1, as the two records differ
    // only in number, value and Identificador. The Identificador is worked out from the invoice
    // number, 1 for 123 and 2 for anything else, and is repeated in both attesters because nested
    // entries carry the number of their record. A third invoice would therefore need a new rule
    // here. The attester without tax number is written as eleven zeros in this file, not as the
    // blanks of the general file.
    const auto notaFiscal = [](const char *nota, const char *valor) {
        return QStringList {
            QStringLiteral("\t\t<LiquidacaoRestosPagarNotaFiscal>"),
            QStringLiteral("\t\t\t<Identificador>%1</Identificador>").arg(QLatin1String(nota) == u"123" ? 1 : 2),
            QStringLiteral("\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>"),
            QStringLiteral("\t\t\t<NumeroEmpenho>145</NumeroEmpenho>"),
            QStringLiteral("\t\t\t<AnoEmpenho>2025</AnoEmpenho>"),
            QStringLiteral("\t\t\t<Competencia>202603</Competencia>"),
            QStringLiteral("\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>"),
            QStringLiteral("\t\t\t<DANFE>false</DANFE>"),
            QStringLiteral("\t\t\t<ChaveDANFE></ChaveDANFE>"),
            QStringLiteral("\t\t\t<NumeroNF>%1</NumeroNF>").arg(QLatin1String(nota)),
            QStringLiteral("\t\t\t<Serie>1</Serie>"),
            QStringLiteral("\t\t\t<Data>2026-03-09</Data>"),
            QStringLiteral("\t\t\t<Valor>%1</Valor>").arg(QLatin1String(valor)),
            QStringLiteral("\t\t\t<Atestadores>"),
            QStringLiteral("\t\t\t\t<Atestador>"),
            QStringLiteral("\t\t\t\t\t<Identificador>%1</Identificador>").arg(QLatin1String(nota) == u"123" ? 1 : 2),
            QStringLiteral("\t\t\t\t\t<NomeAtestador>JOSÉ ATESTADOR</NomeAtestador>"),
            QStringLiteral("\t\t\t\t\t<CPF>12345678909</CPF>"),
            QStringLiteral("\t\t\t\t</Atestador>"),
            QStringLiteral("\t\t\t\t<Atestador>"),
            QStringLiteral("\t\t\t\t\t<Identificador>%1</Identificador>").arg(QLatin1String(nota) == u"123" ? 1 : 2),
            QStringLiteral("\t\t\t\t\t<NomeAtestador>SEM CPF</NomeAtestador>"),
            QStringLiteral("\t\t\t\t\t<CPF>00000000000</CPF>"),
            QStringLiteral("\t\t\t\t</Atestador>"),
            QStringLiteral("\t\t\t</Atestadores>"),
            QStringLiteral("\t\t\t<DataAtestacao>2026-03-12</DataAtestacao>"),
            QStringLiteral("\t\t\t<AnoLiquidacaoRestosPagar>2026</AnoLiquidacaoRestosPagar>"),
            QStringLiteral("\t\t\t<CodigoOrgao>0201</CodigoOrgao>"),
            QStringLiteral("\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>"),
            QStringLiteral("\t\t</LiquidacaoRestosPagarNotaFiscal>"),
        };
    };
    // The expected text is gathered in a list because the record lambda returns a QStringList,
    // which can be appended as it is. The root declares the xsi namespace here although no element
    // of this file is nil.
    QStringList notas { QStringLiteral("<RemessaLiquidacaoRestosPagarNotaFiscal "
                                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"),
        QStringLiteral("\t<LiquidacoesRestosPagarNotasFiscais>") };
    // The records must come in the order 123, 124 to match the Identificador values 1 and 2 that
    // the lambda gives them. Their values, 600.00 and 400.00, add up to the 1000.00 of the
    // liquidation in the general file.
    notas << notaFiscal("123", "600.00") << notaFiscal("124", "400.00")
          << QStringLiteral("\t</LiquidacoesRestosPagarNotasFiscais>")
          << QStringLiteral("</RemessaLiquidacaoRestosPagarNotaFiscal>");
    // The join puts a line end only between lines, so the one after the closing root tag has to be
    // added by hand. The files use carriage return plus line feed.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarNotaFiscal.xml")),
        notas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // Only liquidation 147/1 appears, as it is the receipt without an invoice. The emitter's name
    // is written in full here, unlike the 20 characters of NomeCredor in the general file. With no
    // attester to give a date, the expected DataAtestacao is 2026-03-20, the same day as the
    // liquidation, whereas the invoices of 145 show 2026-03-12 for a liquidation of 2026-03-10.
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
            "\t\t\t<CpfCnpjNifEmitente>11222333000181</CpfCnpjNifEmitente>",
            "\t\t\t<NaturezaEmitente>1</NaturezaEmitente>",
            "\t\t\t<Nome>PAPELARIA CENTRAL DO VALE LTDA</Nome>",
            "\t\t\t<Atestadores>",
            "\t\t\t\t<Atestador xsi:nil=\"true\"></Atestador>",
            "\t\t\t</Atestadores>",
            "\t\t\t<DataAtestacao>2026-03-20</DataAtestacao>",
            "\t\t\t<AnoLiquidacaoRestosPagar>2026</AnoLiquidacaoRestosPagar>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<FornecedorEstrangeiro>Nao</FornecedorEstrangeiro>",
            "\t\t</LiquidacaoRestosPagarDocumentoDiverso>",
            "\t</LiquidacoesRestosPagarDocumentosDiversos>",
            "</RemessaLiquidacaoRestosPagarDocumentoDiverso>",
        }));
    // The run writes the other-documents file first.
    EXPECT_EQ(erros(),
        (QStringList {
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDOCUMENTODIVERSO.XML | VAZIO | Responsável pelo Atesto não foi "
                           "informado na liquidação nº1 do empenho nº 147 Tipo de Empenho \"RESTOS A PAGAR\", "
                           "Verifique! "),
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGARNOTAFISCAL.XML | VAZIO | CPF do Responsável pelo Atesto não "
                           "foi informado no cadastro de fornecedores. \rFornececor nº 3, Nome Fornececor SEM CPF, "
                           "Liquidação nº 1, Empenho nº 145, Verifique! "),
        }));
}

// The advance of the month with its accountability date and the latest user record of its login; the per-diem
// request with its first member, the days of its lines, its first and last legs; the payroll liquidation of
// personnel expenditure with the payroll credit account.
TEST_F(RemessaLiquidacaoRestosPagar, AdvancePerDiemAndPayrollFiles)
{
    // Three files in one run share two liquidations: 147 feeds both the advance and the per-diem
    // file, and 146 feeds the payroll file. A change to the fixture row of 147 therefore affects
    // two of the three expectations below.
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARADIANTAMENTO.XML"),
        QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDIARIA.XML"),
        QStringLiteral("REMESSALIQUIDACAORESTOSPAGARFOLHAPAGAMENTO.XML") };
    gera(QStringLiteral("03"));

    // The root carries no xsi namespace here, since nothing in the file is nil. Two people are
    // kept apart: CpfResponsavel is the number that the general file shows as the responsible
    // person of 147, while CpfServidor and NomeServidor belong to the person who received the
    // advance.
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
    // QuantidadeDiarias is the sum over the expense lines of the request and is not derived from
    // the dates: 2026-03-01 to 2026-03-06 spans more than the 3 days written. The departure is
    // taken from the first leg, and the return date and the destination from the last one, so the
    // order in which legs are read matters.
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
    // Commitment 146 is the only one of the three linked to a payroll, so the file holds one
    // record even though 145 and 147 were liquidated in the same month. MesReferencia keeps its
    // leading zero.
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
    // No entry is expected, although the general file reports a missing authoriser over this same
    // data. That check belongs to the general file and must not leak into these three.
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// A request without legs, lines and members: empty dates and destination, indicator 1, no days.
TEST_F(RemessaLiquidacaoRestosPagar, PerDiemRequestWithoutLegs)
{
    // Neither DELETE has a condition, so every request loses its legs and its expense lines while
    // the request itself stays. The run must still write its record, with defaults in place of the
    // values it would have read.
    carrega(QStringLiteral("DELETE FROM ADIANT_SOLIC_VIAGEM; DELETE FROM ADIANT_SOLIC_DESPESA; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDIARIA.XML") };
    gera(QStringLiteral("03"));

    // The lines must follow one another exactly as listed, since they are searched for as one
    // piece of text. With no lines to add up the sum is written as 0 and not left empty. The state
    // is an empty element here and not nil, because nil is kept for a destination abroad.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarDiaria.xml"))
                    .contains(linhas({
                        "\t\t\t<QuantidadeDiarias>0</QuantidadeDiarias>",
                        "\t\t\t<DataSaida></DataSaida>",
                        "\t\t\t<DataRetorno></DataRetorno>",
                        "\t\t\t<IndicadorDestino>1</IndicadorDestino>",
                        "\t\t\t<EstadoDestino></EstadoDestino>",
                        "\t\t\t<CidadeDestino></CidadeDestino>",
                        "\t\t\t<PaisDestino></PaisDestino>",
                    })));
}

// A last leg abroad: indicator 0, the state nil (the root declares the namespace); a fraction of a day with the
// decimal point. The court's schema accepts the file.
TEST_F(RemessaLiquidacaoRestosPagar, PerDiemAbroadWithAFractionOfADay)
{
    carrega(QStringLiteral("UPDATE ADIANT_SOLIC_VIAGEM SET DESTINO_EXTERIOR = 'S', UFDESTINO = NULL,"
                           " DESTINO = 'MONTEVIDÉU', PAIS_DESTINO = 'URUGUAI' WHERE PK_ADIANT_SOLIC_VIAGEM = 2;"
                           "UPDATE ADIANT_SOLIC_DESPESA SET QUANT = 0.5 WHERE PK_ADIANT_SOLIC_DESPESA = 2;"
                           "COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDIARIA.XML") };
    gera(QStringLiteral("03"));

    const QString texto = arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarDiaria.xml"));
    // In the base data the root of this file has no namespace. It is declared here because one
    // element is nil: xsi:nil without the declaration would leave the prefix unbound, and the XML
    // could not be read with namespaces.
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "<RemessaLiquidacaoRestosPagarDiaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n")));
    // The 2.5 is written with a point whatever the decimal sign of the locale. The state is nil
    // while the city and the country are filled, which sets a destination abroad apart from a
    // request without legs, where all three are empty elements and the indicator is 1.
    EXPECT_TRUE(texto.contains(linhas({
        "\t\t\t<QuantidadeDiarias>2.5</QuantidadeDiarias>",
        "\t\t\t<DataSaida>2026-03-01</DataSaida>",
        "\t\t\t<DataRetorno>2026-03-06</DataRetorno>",
        "\t\t\t<IndicadorDestino>0</IndicadorDestino>",
        "\t\t\t<EstadoDestino xsi:nil=\"true\"></EstadoDestino>",
        "\t\t\t<CidadeDestino>MONTEVIDÉU</CidadeDestino>",
        "\t\t\t<PaisDestino>URUGUAI</PaisDestino>",
    }))) << texto.toStdString();
    // The text checks above cannot tell whether the schema admits a nil state or a fraction of a
    // day, so the written file is validated as well. The validator returns its messages as a list,
    // and an empty list means the file was accepted. The path is built by plain joining, so
    // saida() has to end with a separator. The schema is named without the Remessa prefix.
    EXPECT_EQ(testsupport::validateAgainstSchema(saida() + QStringLiteral("RemessaLiquidacaoRestosPagarDiaria.xml"),
                  testsupport::courtSchema(QStringLiteral("v2026"), QStringLiteral("LiquidacaoRestosPagarDiaria"))),
        QStringList());
}

// A receipt naming a per diem is of kind 4 in the general file; a payroll creditor of CODTIP '02' is an emitter of
// nature 4 with a 14-character tax number.
TEST_F(RemessaLiquidacaoRestosPagar, PerDiemDocumentAndPayrollEmitter)
{
    // The first UPDATE touches only liquidation 147/1, whose document is of kind 3 in the base
    // data. The second changes the creditor 1 of database 1, giving it the type and the payroll
    // mark together, as the emitter of 147 is that creditor. Both statements are limited to DB = 1
    // because PKEMP and CODIF may repeat in another database.
    carrega(QStringLiteral("UPDATE VIEWLIQ SET DOC = 'RECIBO DE DIÁRIA' WHERE DB = 1 AND PKEMP = 12;"
                           "UPDATE DESFOR SET CODTIP = '02', FOLHA_PAGAMENTO_KAVO = 'S' WHERE DB = 1 AND CODIF = 1;"
                           "COMMIT;"));
    // Two files are needed because each change shows in a different one: the kind of document in
    // the general file, the nature of the emitter in the other-documents file.
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML"),
        QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDOCUMENTODIVERSO.XML") };
    gera(QStringLiteral("03"));

    // Exactly one is expected because the other two records keep kinds 1 and 2. A higher count
    // would mean that the per-diem wording was matched on documents that do not name one.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagar.xml"))
                  .count(QStringLiteral("<TipoDocumento>4</TipoDocumento>")),
        1);
    // The nature turns from 1 into 4 while the number stays at 14 characters, so the payroll
    // nature must not shorten the number to the 11 characters of a CPF. Both lines are searched
    // for together to tie them to the same record.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarDocumentoDiverso.xml"))
                    .contains(linhas({
                        "\t\t\t<CpfCnpjNifEmitente>11222333000181</CpfCnpjNifEmitente>",
                        "\t\t\t<NaturezaEmitente>4</NaturezaEmitente>",
                    })));
}

// The per diem's commitment names a creditor that only database 2 holds: no creditor of this database, no record.
TEST_F(RemessaLiquidacaoRestosPagar, PerDiemOfACreditorOnlyAnotherDatabaseHolds)
{
    // Creditor 9 exists only under DB 2, while the commitment that points to it is in database 1.
    // A join on CODIF alone would find CREDOR SO DA OUTRA BASE and write a record with its name;
    // joined on DB as well, it finds nothing and the record drops out.
    carrega(QStringLiteral("UPDATE DESPES SET CODIF = 9 WHERE PK_DESPES = 3;"
                           "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES"
                           " (109, 2, 9, 'CREDOR SO DA OUTRA BASE', '88.888.888/0001-88', '01');"
                           "COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDIARIA.XML") };
    gera(QStringLiteral("03"));
    // Two outcomes are accepted: no file at all, or a file without a record. The existence check
    // comes first so that arquivo is not called for a file that was not written. The searched tag
    // includes its opening bracket, so the root, whose name ends in the same words, does not
    // match.
    EXPECT_FALSE(existe(QStringLiteral("RemessaLiquidacaoRestosPagarDiaria.xml"))
        && arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarDiaria.xml"))
               .contains(QStringLiteral("<LiquidacaoRestosPagarDiaria>")));
}

// The withholding of key -1 held by database 2's look-alike liquidation 145/1 is not this liquidation's.
TEST_F(RemessaLiquidacaoRestosPagar, WithholdingOfAnotherDatabase)
{
    // The row of key -1 in database 1 is deleted first, which frees the key for the new row of
    // database 2. The new DESSUB row repeats PKEMP 10, NUMSUB 1 and NUMLIQ 1, so it matches
    // liquidation 145/1 in everything but the database. If a join left out DB, record 1 would show
    // a withholding of 99.
    carrega(QStringLiteral(
        "DELETE FROM DESCSUB WHERE PK_DESCSUB = -1;"
        "INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ) VALUES (100, 2, 100, 10, 1, 1);"
        "INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (-1, 2, 100, 60, 99); COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML") };
    gera(QStringLiteral("03"));

    const QString texto = arquivo(QStringLiteral("RemessaLiquidacaoRestosPagar.xml"));
    // The closing bracket in the searched tag keeps LiquidacaoRestosPagarSubelemento out of the
    // count. Checking the number of records first makes sure the next count is not reached by
    // having extra or missing records.
    EXPECT_EQ(texto.count(QStringLiteral("<LiquidacaoRestosPagar>")), 3);
    // In the base data only records 2 and 3 have a nil list. Now the first has none either, as its
    // own withholding was deleted and the one of database 2 must not replace it.
    EXPECT_EQ(texto.count(QStringLiteral("<ConsignacoesRetencoes xsi:nil=\"true\"></ConsignacoesRetencoes>")), 3);
}

// The sub-elements and withholdings of the restos liquidations are read for the period's liquidations by their own
// dates: no statement of the run runs a file's statement again inside itself.
TEST_F(RemessaLiquidacaoRestosPagar, TheListsReadThePeriodWithoutRunningTheFilesStatementAgain)
{
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML") };
    // This call runs the month itself and returns the statements that were executed, so no
    // separate gera is needed. The selection still has to be set before it.
    const QStringList consultas = consultasDaGeracao(QStringLiteral("03"));

    // An empty or nearly empty capture would pass the next check without proving anything, so a
    // minimum number of statements is asked for first.
    EXPECT_GE(consultas.size(), 4);
    EXPECT_EQ(consultasQueRepetemOutra(consultas), QStringList());
}

// The year's other restos liquidations (three on each advance, on receipts with an invoice) are neither joined to their
// commitments nor looked up for their invoices: the advance and sundry-document files start from the month's
// liquidations.
TEST_F(RemessaLiquidacaoRestosPagar, AdvancesAndSundryDocumentsAreReadFromTheMonth)
{
    // Loads eight advance commitments for each row of the system table RDB$TYPES, and three
    // liquidations with an invoice for each of them. For N = 1 this is commitment 1001 of
    // 2025-01-06, with liquidations 10011 to 10013 dated 2026-04-02. The offsets are at most 299
    // and 199 days, so the liquidations fall between April and October 2026 and never in March.
    // Keys above 1000 and 10000 keep the new rows clear of the base data and let the later
    // statements select only them.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, TPEM_RESTO, VADEM, CATEC_ANT, CODLO_ANT)
SELECT 1000 + T.N, 1, 1000 + T.N, 1000 + T.N, 1, 1, 1, DATE '2025-01-05' + MOD(T.N, 300), 'OR', 'AD', 10, '3.3.90.30.00', '020100'
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER)
SELECT 10 * D.PK_DESPES + L.N, 1, D.PK_DESPES, D.PKEMP, L.N, DATE '2026-04-01' + MOD(D.PK_DESPES, 200), 10, 'RECIBO', 1
FROM DESPES D CROSS JOIN (SELECT FIRST 3 ROW_NUMBER() OVER () AS N FROM RDB$TYPES) L WHERE D.PK_DESPES > 1000;
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR)
SELECT PK_VIEWLIQ, 1, PKEMP, NUMSUB, '1', '1', DATE '2026-04-01', 10 FROM VIEWLIQ WHERE PK_VIEWLIQ > 10000;
COMMIT;
)"));
    // Firebird does not refresh index selectivity on insert, and its optimizer picks plans from
    // those figures. They are recalculated after the load and before the measured run, so that the
    // plan fits the grown tables.
    recalculaEstatisticas();
    view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARADIANTAMENTO.XML"),
        QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDOCUMENTODIVERSO.XML") };
    // The read counts are taken as running totals, so the figure before the run is kept and
    // subtracted afterwards. Taken any earlier, it would charge the reads of the load to the run.
    // Both NOTA readings pass the same flag, as only like totals can be subtracted.
    const qint64 empenhos = leituras(QStringLiteral("DESPES"));
    const qint64 notas = leituras(QStringLiteral("NOTA"), true);
    gera(QStringLiteral("03"));

    // The limit leaves room for the few rows of the month but not for a pass over the loaded ones,
    // which number in the thousands. If it fails, the statement has begun from the year's
    // commitments or invoices and not from the month's liquidations.
    EXPECT_LT(leituras(QStringLiteral("DESPES")) - empenhos, 100);
    EXPECT_LT(leituras(QStringLiteral("NOTA"), true) - notas, 100);
    // A low read count alone could come from reading nothing, so the content is checked too. The
    // loaded advances are liquidated after March, which leaves 147 as the only one in the file.
    EXPECT_EQ(
        elementos(QStringLiteral("RemessaLiquidacaoRestosPagarAdiantamento.xml"), QStringLiteral("NumeroEmpenho")),
        QStringList({ QStringLiteral("147") }));
    EXPECT_EQ(elementos(QStringLiteral("RemessaLiquidacaoRestosPagarDocumentoDiverso.xml"),
                  QStringLiteral("NumeroLiquidacaoRestosPagar")),
        QStringList({ QStringLiteral("1") }));
}

// The restos files and their nested lists start from the restos lines: a year of liquidations of ordinary
// commitments is not read, and the files stay as they were without it.
TEST_F(RemessaLiquidacaoRestosPagar, TheFilesAndTheirListsReadNoLiquidationOfOrdinaryCommitments)
{
    // The names are kept once, in the case of the written files: arquivo uses them as they stand
    // and the loop below turns them into capitals for the selection. The general file has to stay
    // first, because it is read later by position.
    const QStringList nomes = { QStringLiteral("RemessaLiquidacaoRestosPagar.xml"),
        QStringLiteral("RemessaLiquidacaoRestosPagarNotaFiscal.xml"),
        QStringLiteral("RemessaLiquidacaoRestosPagarDocumentoDiverso.xml"),
        QStringLiteral("RemessaLiquidacaoRestosPagarAdiantamento.xml"),
        QStringLiteral("RemessaLiquidacaoRestosPagarFolhaPagamento.xml") };
    for (const QString &nome : nomes)
        view.marcados << nome.toUpper();
    // The annulments' statement runs too; this month has none.
    view.marcados << QStringLiteral("REMESSALIQUIDACAORESTOSPAGARANULACAO.XML");
    // Reads the files anew at each call and returns their texts in the order of nomes. The same
    // lambda serves before and after the second run, so both lists line up entry by entry.
    const auto arquivos = [&] {
        QStringList textos;
        for (const QString &nome : nomes)
            textos << arquivo(nome);
        return textos;
    };
    gera(QStringLiteral("03"));
    // The texts are copied now because the second run writes files of the same names, after which
    // the first version could no longer be read.
    const QStringList antes = arquivos();
    // Stops the test if the first run wrote no record in the general file, since two empty results
    // would also be equal and the comparison at the end would prove nothing.
    ASSERT_FALSE(elementos(nomes.at(0), QStringLiteral("NumeroEmpenho")).isEmpty());

    // The new commitments have no TPEM_RESTO and no former codes, which makes them ordinary ones.
    // Unlike the load of the previous test, these dates do reach March: N = 60 gives commitment
    // 1060 of 2026-03-06, liquidated on 03-09 and given a second row of value -1, pointing to the
    // first, on 03-11. A filter by month alone would thus let them through. Their document names
    // both a receipt and a payroll, to tempt those two files. Adding 100000 keeps the keys of the
    // second rows apart from the first.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC)
SELECT 1000 + T.N, 1, 1000 + T.N, 1000 + T.N, 2, 2, 1, DATE '2026-01-05' + MOD(T.N, 300), 'OR', 10, '3.3.90.30.00'
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER)
SELECT PK_DESPES, 1, PK_DESPES, PKEMP, 1, DATAE + 3, 10, 'RECIBO FOLHA', 1 FROM DESPES WHERE PK_DESPES > 1000;
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC)
SELECT 100000 + PK_DESPES, 1, PK_DESPES, PKEMP, 2, 1, DATAE + 5, -1, 'RECIBO' FROM DESPES WHERE PK_DESPES > 1000;
COMMIT;
)"));
    recalculaEstatisticas();
    // The count is taken after the first run and the load, so that only the reads of the second
    // run are measured.
    const qint64 lidas = leituras(QStringLiteral("VIEWLIQ"));
    gera(QStringLiteral("03"));

    // With two new rows in VIEWLIQ for each commitment, even one pass over the liquidations of
    // March would exceed the limit. Staying under it requires reaching VIEWLIQ from the restos
    // commitments.
    EXPECT_LT(leituras(QStringLiteral("VIEWLIQ")) - lidas, 100);
    // Full texts are compared, so a single extra record, a shifted Identificador or a changed
    // nested list would show.
    EXPECT_EQ(arquivos(), antes);
}
