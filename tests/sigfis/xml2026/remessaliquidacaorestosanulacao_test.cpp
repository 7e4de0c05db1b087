/*
 * Runs the file generator for March and compares the annulment file of restos a pagar with an
 * exact expected text, then checks what was reported along the way. The alias gives the shared
 * fixture the suite name under which both tests run. Each test calls gera once and afterwards
 * reads results through the fixture: file text, error list and file status. The first test takes
 * the fixture's data as it stands; the second changes one row before the run, so that an annulment
 * loses the responsible person it had. The data itself comes from the fixture, so a change there
 * shifts the numbers expected here.
 */
#include "restosteste.h"

using RemessaLiquidacaoRestosPagarAnulacao = AnulacaoLiquidacaoRestosTeste;

// The three annulments cover three degrees of completeness. Empenho 145 has two attesters, one
// without tax number, and a withholding. Empenho 146 has one responsible person and no
// withholding. Empenho 147, the payroll one, has no responsible person, nature or withholding. The
// file must hold all three, so missing details leave blank or empty elements and never drop the
// annulment itself.
TEST_F(RemessaLiquidacaoRestosPagarAnulacao, AnnulmentsWithTheirResponsiblePersonsNaturesAndWithholdings)
{
    // The argument selects the month: every expected annulment is dated in March 2026 and carries
    // Competencia 202603.
    gera(QStringLiteral("03"));

    // The comparison is of the whole text, so order, tabs and spaces count. Identificador numbers
    // the annulments 1, 2, 3, and nested records repeat their parent's number instead of counting
    // on: both attesters of the first carry 1. A missing CPF is written as eleven blanks, the
    // width of a real one. Emptiness has three forms that must not be mixed: an absent list of
    // withholdings has xsi:nil on the list, absent responsible persons have it on one child inside
    // the list, and absent natures give a self-closed list without xsi:nil.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarAnulacao.xml")),
        linhas({
            "<RemessaLiquidacaoRestosPagarAnulacao xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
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
            "\t\t\t<LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<CPFResponsavel>12345678909</CPFResponsavel>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<CPFResponsavel>           </CPFResponsavel>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesSubElementos>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoSubElemento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Valor>300.50</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoSubElemento>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesSubElementos>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoConsignacaoRetencao>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<ContaContabil>218810101</ContaContabil>",
            "\t\t\t\t\t<TipoConsignacaoRetencao>3</TipoConsignacaoRetencao>",
            "\t\t\t\t\t<CodigoFonteRecurso>1500</CodigoFonteRecurso>",
            "\t\t\t\t\t<CpfCnpjCredor>11222333000181</CpfCnpjCredor>",
            "\t\t\t\t\t<NaturezaCredor>1</NaturezaCredor>",
            "\t\t\t\t\t<NomeCredor>PAPELARIA CENTRAL DO</NomeCredor>",
            "\t\t\t\t\t<Valor>30.05</Valor>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoConsignacaoRetencao>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes>",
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
            "\t\t\t<Valor>100.00</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<CPFResponsavel>39053344705</CPFResponsavel>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesSubElementos>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoSubElemento>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<Valor>100.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903999</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoSubElemento>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesSubElementos>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes "
            "xsi:nil=\"true\"></LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes>",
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
            "\t\t\t<LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoResponsavel "
            "xsi:nil=\"true\"></LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesSubElementos/>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes "
            "xsi:nil=\"true\"></LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes>",
            "\t\t</LiquidacaoRestosPagarAnulacao>",
            "\t</LiquidacoesRestosPagarAnulacoes>",
            "</RemessaLiquidacaoRestosPagarAnulacao>",
        }));
    // One entry for the attester without tax number; the payroll annulment without responsible adds none but
    // marks the file.
    EXPECT_EQ(erros(),
        QStringList { QStringLiteral(
            "REMESSALIQUIDACAORESTOSPAGARANULACAO.XML | VAZIO | CPF do Responsável pelo Atesto não foi informado no "
            "cadastro de fornecedores. \rFornececor nº 3, Nome Fornececor SEM CPF, Liquidação nº 2, Empenho nº 145, "
            "Verifique! ") });
    // The status text holds the name, a status digit and a line count, separated by spaces.
    // Section 0 to 1 keeps the first two, so the check does not depend on the length of the file.
    // Digit 2 is the status of a file that was written but had something to report.
    EXPECT_EQ(
        statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSALIQUIDACAORESTOSPAGARANULACAO.XML 2"));
}

// Without attesters and without the user's tax number, an annulment that is not of payroll is reported.
TEST_F(RemessaLiquidacaoRestosPagarAnulacao, MissingResponsibleIsReportedWithTheCommitmentType)
{
    // The script must run before gera, which reads the table, and COMMIT makes the change
    // permanent before that read. The expected message ties PKEMP 11 to empenho 146. In the
    // unchanged data that annulment shows 39053344705 both in its header and as its sole
    // responsible person; with the login changed to 8 no number is left to fill in.
    carrega(QStringLiteral("UPDATE VIEWLIQ SET LOGIN_NUMERO = 8 WHERE DB = 1 AND PKEMP = 11; COMMIT;"));
    // Same month as in the first test, so the changed login is the one difference between the two
    // runs.
    gera(QStringLiteral("03"));

    // The message is searched for in the list, since the entry for empenho 145 is there too. Its
    // text must match exactly, including the blank before the comma and the one at the end. On
    // failure the whole list is printed, one entry per line, which shows a changed wording at
    // once.
    EXPECT_TRUE(erros().contains(QStringLiteral(
        "REMESSALIQUIDACAORESTOSPAGARANULACAO.XML | VAZIO | Responsável pelo Atesto não foi informado na liquidação "
        "nº2 do empenho de restos a pagar nº 146 Tipo de Empenho 'OR' , Verifique! ")))
        << erros().join(u'\n').toStdString();
    // Two entries are the one of the first test, for the attester of empenho 145 without tax
    // number, plus the new one for 146. The payroll annulment 147 still adds none, although it has
    // no responsible person either.
    EXPECT_EQ(erros().size(), 2);
}
