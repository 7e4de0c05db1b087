/*
 * Loads a small stock ledger into a test database and checks what TdmModelo30_D277 makes of it,
 * either as one synthetic line or as an analytic line per product. The fixture's constructor
 * inserts the rows, modelo() configures a model and linhas() flattens its dataset into strings to
 * compare. Each Gera_ call fills cdsEstoque and also writes the XML file at PathARQ, so the tests
 * look at both outputs and at a write that fails halfway. Printing goes through Prepara, render
 * and fechaDados, or through Imprimir with a replaced print device, which is static state that
 * must be reset before the test ends.
 */
#include "modelos277_fixture.h"

#include "reports/d277/modelos21a33/udmmodelo30_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/errors/programerror.h"
#include "failingdevice.h"
#include "platform/data/clientdataset.h"
#include "platform/os/atomicfile.h"

#include <QFile>

using reports::d277::TdmModelo30_D277;

namespace {

// Paper and pens (consumption), a chair (permanent) and a service (neither) of the prefecture's stock in units
// "01" and "02", a pen of the chamber, a donation of paper and of the chair; database 2 holds a purchase of paper
// that would change every figure, and a donation request, item and cost centre of the same numbers.
class Estoque : public Modelos277
{
protected:
    Estoque()
    {
        // Movements dated before 2024 make the opening balance: paper 1000 in less 200 out gives
        // 800. In 2024 the TIPO decides the column: E counts in DARIDOR, TE joins the donations, S
        // goes to REQUISICAO_USO and TS to BAIXAS. The donation request reaches a unit only
        // through its cost centre, CC1 in unit 01. Changing any amount here moves the expected
        // strings of several tests and the stored file of the chamber.
        installation.load(QStringLiteral(R"(
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, BALCO_KAVO_SAIDA) VALUES (-1, 2, '001.001.001', 'OUTRA BASE', '331110100');
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-1, 2, 1, '001.001.001', '01', '2024-03-01', 'E', 5555);
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, BALCO_KAVO_SAIDA) VALUES (-2, 1, '001.001.001', 'PAPEL A4', '331110100');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, BALCO_KAVO_SAIDA) VALUES (-3, 1, '001.001.002', 'CANETA', '331210100');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, BALCO_KAVO_SAIDA) VALUES (-4, 1, '002.001.001', 'CADEIRA', '123110101');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, BALCO_KAVO_SAIDA) VALUES (-5, 1, '003.001.001', 'SERVICO', '339039000');
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-2, 1, 1, '001.001.001', '01', '2023-10-01', 'E', 1000);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-3, 1, 1, '001.001.001', '01', '2023-11-01', 'S', 200);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-4, 1, 1, '001.001.001', '01', '2024-03-01', 'E', 500.125);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-5, 1, 1, '001.001.001', '01', '2024-04-01', 'S', 300);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-6, 1, 1, '001.001.001', '02', '2024-05-01', 'TE', 50);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-7, 1, 1, '001.001.001', '02', '2024-06-01', 'TS', 20);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-8, 1, 1, '001.001.002', '02', '2024-02-01', 'E', 100);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-9, 1, 1, '002.001.001', '01', '2024-02-01', 'E', 800);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-10, 1, 1, '003.001.001', '01', '2024-02-01', 'E', 999);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-11, 1, 2, '001.001.002', '01', '2024-01-10', 'E', 70);
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO) VALUES (-2, 2, 'CC1', '01');
INSERT INTO REQUI (PK_REQUI, DB, ID_REQUI, TPREQUI, EMPRESA, DATAE) VALUES (-2, 2, 1, 'DOAÇÃO', 1, '2024-03-15');
INSERT INTO ICADREQ (PK_ICADREQ, DB, ID_REQUI, CADPRO, CODCCUSTO, VATO1) VALUES (-3, 2, 1, '001.001.001', 'CC1', 999);
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO) VALUES (-1, 1, 'CC1', '01');
INSERT INTO REQUI (PK_REQUI, DB, ID_REQUI, TPREQUI, EMPRESA, DATAE) VALUES (-1, 1, 1, 'DOAÇÃO', 1, '2024-03-15');
INSERT INTO ICADREQ (PK_ICADREQ, DB, ID_REQUI, CADPRO, CODCCUSTO, VATO1) VALUES (-1, 1, 1, '001.001.001', 'CC1', 40);
INSERT INTO ICADREQ (PK_ICADREQ, DB, ID_REQUI, CADPRO, CODCCUSTO, VATO1) VALUES (-2, 1, 1, '002.001.001', 'CC1', 100);
COMMIT;
)"));
    }

    // An empty destino leaves the units unfiltered and codEmp 0 takes the entities together. casas
    // is a selector rather than a number of decimals: 0 is the plain calculation and 1 the one
    // with two decimals. Every setting is in place before the caller generates anything.
    std::unique_ptr<TdmModelo30_D277> modelo(int codEmp, const QString &destino = {}, int casas = 0)
    {
        auto m = std::make_unique<TdmModelo30_D277>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        m->parametros = parametros(codEmp, 0);
        m->FiltroTelaEstoque.Destino = destino;
        m->CasaDecimal = casas;
        return m;
    }

    // "code saldo daridor doacoes requisicoes baixas estoque" per row.
    static QStringList linhas(platform::data::Dataset &cds)
    {
        // Rewinds the dataset and leaves it at the end, so a caller's position is lost. Three
        // fixed decimals keep 1930.125 distinct from a rounded 1930.130. The synthetic line has an
        // empty CODIGO, which is why its expected strings begin with a space.
        QStringList result;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList l { cds.fieldValue(u"CODIGO"_qs).toString() };
            for (const char *f :
                { "SALDO_ANTERIOR", "DARIDOR", "DOACOES", "REQUISICAO_USO", "BAIXAS", "VALORES_ESTOQUE" })
                l.append(QString::number(cds.fieldValue(QString::fromLatin1(f)).toDouble(), 'f', 3));
            result.append(l.join(u' '));
        }
        return result;
    }
};

} // namespace

TEST_F(Estoque, SyntheticLineSubtractsEveryDonationFromThePurchasesAndKeepsTheResultFile)
{
    auto m = modelo(1);
    // Purchases of 2024 are 500.125 + 100 + 800 = 1400.125, the service's 999 being left out. The
    // donations of 40 and 100 come off, giving 1260.125, and reappear with the 50 transferred in
    // as 190. The stock is then 800 + 1260.125 + 190 - 300 - 20 = 1930.125.
    m->Gera_Sintetico_2019();
    EXPECT_EQ(linhas(m->cdsEstoque), QStringList { u" 800.000 1260.125 190.000 300.000 20.000 1930.125"_qs });
    // The walk in linhas has already reached the end, so this read counts on the single row still
    // being current there. The numeral is compared only up to its first decimal, while the words
    // settle the cents: 1930.125 is spelt with thirteen.
    const QString declaracao = m->cdsEstoque.fieldValue(u"VALOREXTENSO"_qs).toString();
    EXPECT_TRUE(
        declaracao.startsWith(u"Declaro que o estoque em 31/12/2024 de Material Permanente, importa em R$ 1.930,1"_qs))
        << declaracao.toStdString();
    EXPECT_TRUE(declaracao.contains(u"( UM MIL, NOVECENTOS E TRINTA REAIS E TREZE CENTAVOS )"_qs))
        << declaracao.toStdString();
    // The result file: the same row in the data packet's XML form.
    EXPECT_TRUE(m->PathARQ.endsWith(u"/MODELO30_D277_QZ.XML"_qs));
    QFile arquivo(m->PathARQ);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml")) << bytes.left(60).toStdString();
    // Loading the bytes into a separate dataset shows that the file can be read back on its own,
    // with the same amounts and the entity number.
    platform::data::ClientDataSet lido;
    lido.loadFromXml(bytes);
    EXPECT_EQ(linhas(lido), linhas(m->cdsEstoque));
    EXPECT_EQ(lido.fieldValue(u"Empresa"_qs).toInt(), 1);

    // Two decimals: the rounding procedure, whose 32-character name a Firebird 3 database cannot hold.
    auto duas = modelo(1, {}, 1);
    // Looking at the statement before running it separates a wrong choice of procedure from a
    // failure to execute it. The generation below must then fail with the model's own message, and
    // the engine's text must survive in the details.
    EXPECT_TRUE(duas->sqlSaldo(true, false).contains(u" FROM BALANCETE_DARIDOR_ANALITICO_KAVO('1', "_qs));
    try {
        duas->Gera_Sintetico_2019();
        ADD_FAILURE() << "generated without the rounding procedure";
    } catch (const core::ProgramError &erro) {
        // Our words the message; the engine's refusal its details.
        EXPECT_EQ(erro.message(),
            u"O arredondamento alternativo precisa do procedimento BALANCETE_DARIDOR_ANALITICO_KAVO, que este banco "
            "de dados não possui."_qs);
        EXPECT_FALSE(erro.details().isEmpty());
    } catch (const std::exception &erro) {
        ADD_FAILURE() << erro.what();
    }
}

TEST_F(Estoque, AnalyticLinesSubtractDonationsOnlyFromConsumptionProducts)
{
    auto m = modelo(1);
    // Here the paper loses only its own donation: 500.125 - 40 = 460.125, with 40 + 50 = 90 as
    // donations. The chair keeps its full 800 and shows no donation, although 100 of it was
    // donated. The stock column still adds up to the synthetic total, 1030.125 + 100 + 800 =
    // 1930.125, because a donation is subtracted in one column and added back in the next.
    m->Gera_Analitico_2019();
    EXPECT_EQ(linhas(m->cdsEstoque),
        QStringList({ u"001.001.001 800.000 460.125 90.000 300.000 20.000 1030.125"_qs,
            u"001.001.002 0.000 100.000 0.000 0.000 0.000 100.000"_qs,
            u"002.001.001 0.000 800.000 0.000 0.000 0.000 800.000"_qs }));
    auto todas = modelo(0);
    todas->Gera_Analitico_2019();
    // With the entities taken together the row carries -1 in place of an entity number. The pen
    // then joins the prefecture's 100 and the chamber's 70 into 170.
    EXPECT_EQ(todas->cdsEstoque.fieldValue(u"Empresa"_qs).toInt(), -1);
    ASSERT_TRUE(todas->cdsEstoque.locate(u"CODIGO"_qs, { u"001.001.002"_qs }));
    EXPECT_EQ(todas->cdsEstoque.fieldValue(u"DARIDOR"_qs).toDouble(), 170.0);
}

TEST_F(Estoque, UnitFilterBindsEachCode)
{
    // The blanks around the code and the empty item after the comma must not matter. Unit 02 holds
    // the pen's 100, the 50 transferred in and the 20 transferred out, so 100 + 50 - 20 = 130; the
    // donations stay away because their cost centre belongs to unit 01.
    auto m = modelo(1, u" 02 ,"_qs);
    m->Gera_Sintetico_2019();
    EXPECT_EQ(linhas(m->cdsEstoque), QStringList { u" 0.000 100.000 50.000 0.000 20.000 130.000"_qs });
    auto duas = modelo(1, u"01,02"_qs);
    duas->Gera_Sintetico_2019();
    EXPECT_EQ(linhas(duas->cdsEstoque), QStringList { u" 800.000 1260.125 190.000 300.000 20.000 1930.125"_qs });
    // A code is a value: a quote in it cannot widen the filter.
    auto injetado = modelo(1, u"02') OR ('1'='1"_qs);
    // The text has no comma, so it remains one code and matches no unit. The synthetic form still
    // returns its single line, filled with zeros, instead of an empty dataset.
    injetado->Gera_Sintetico_2019();
    EXPECT_EQ(linhas(injetado->cdsEstoque), QStringList { u" 0.000 0.000 0.000 0.000 0.000 0.000"_qs });
}

TEST_F(Estoque, PrintsTheChosenReportWithTheFooterStampOfItsOwnModule)
{
    installation.load(u"UPDATE CADCLI SET DATAHORAREL = 'S' WHERE DB = 1;\nCOMMIT;\n"_qs);
    auto m = modelo(1, u"01"_qs);
    m->Sintetico = false;
    // Paper and chair remain in unit 01. Without this setting the count below could not tell a
    // hidden line from one that was never produced.
    m->OcultarZerados = true;
    m->Prepara();
    EXPECT_EQ(m->cdsEstoque.recordCount(), 2); // the pen has nothing in unit 01
    const platform::report::Document documento = m->relatorioAtual().relatorio->render();
    // The name is taken now because relatorioAtual() follows the Sintetico setting and will return
    // the other report once that changes.
    const QString analitico = m->relatorioAtual().relatorio->documentName();
    EXPECT_FALSE(textos(documento, u"ppRodapeSistema"_qs).isEmpty());
    const QString t = texto(documento);
    for (const char *s : { "DEMONSTRATIVO DA MOVIMENTAÇÃO DOS BENS EM ALMOXARIFADO NO EXERCÍCIO", "Unidade/Setor:",
             "PAPEL A4", "Mês de Dezembro de 2024", "Responsável Pelos Bens Almoxarifado", "Doações, Transf. e" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The data of the first form is closed before the form is switched, and Prepara runs again so
    // that the second report is rendered from its own rows.
    m->fechaDados();
    m->Sintetico = true;
    m->Prepara();
    const platform::report::Document sintetico = m->relatorioAtual().relatorio->render();
    EXPECT_FALSE(textos(sintetico, u"ppRodapeSistema"_qs).isEmpty());
    // The synthetic line's amounts with the currency symbol.
    EXPECT_EQ(textos(sintetico, u"dbVALORES_ESTOQUE"_qs), QStringList { u"R$ 1.800,13"_qs });
    EXPECT_EQ(textos(sintetico, u"dbSALDO_ANTERIOR"_qs), QStringList { u"R$ 800,00"_qs });
    // The two forms share the title; their PDFs are proposed under names of their own, with the model's number.
    const QString nomeSintetico = m->relatorioAtual().relatorio->documentName();
    EXPECT_TRUE(analitico.startsWith(
        u"DEMONSTRATIVO DA MOVIMENTAÇÃO DOS BENS EM ALMOXARIFADO NO EXERCÍCIO - MODELO 27 - Analítico - "_qs))
        << analitico.toStdString();
    EXPECT_TRUE(nomeSintetico.startsWith(
        u"DEMONSTRATIVO DA MOVIMENTAÇÃO DOS BENS EM ALMOXARIFADO NO EXERCÍCIO - MODELO 27 - Sintético - "_qs))
        << nomeSintetico.toStdString();
    m->fechaDados();
}

TEST_F(Estoque, AFailingBalanceProcedureStopsThePrint)
{
    // ALTER PROCEDURE replaces the whole declaration, so the parameters and returned columns are
    // restated with the new body. The exception comes before SUSPEND, hence the procedure fails
    // without returning a row. SET TERM lets the body contain semicolons without ending the
    // statement early.
    installation.load(QStringLiteral(R"(
CREATE EXCEPTION E_SALDO 'saldo indisponível';
GRANT USAGE ON EXCEPTION E_SALDO TO PUBLIC;
SET TERM ^ ;
ALTER PROCEDURE BALANCETE_DARIDOR_ANALITICO (EMPRESA VARCHAR(10), MASCARA VARCHAR(20), MASCARA2 VARCHAR(20),
    DATAINI VARCHAR(10), DATAFIM VARCHAR(10))
RETURNS (CADPRO VARCHAR(20), DESTINO VARCHAR(9), VALE_ANT NUMERIC(18,6), VTRANSFE_ANT NUMERIC(18,6),
    VALS_ANT NUMERIC(18,6), VTRANSFS_ANT NUMERIC(18,6), VALE_PER NUMERIC(18,6), VTRANSFE_PER NUMERIC(18,6),
    VALS_PER NUMERIC(18,6), VTRANSFS_PER NUMERIC(18,6))
AS
BEGIN
    EXCEPTION E_SALDO;
    SUSPEND;
END^
SET TERM ; ^
COMMIT;
)"));
    auto m = modelo(1);
    QStringList impressos;
    // The device records report names instead of printing, so an empty list proves that nothing
    // reached it. The lambda refers to a local list while the device outlives the test, which is
    // why it is cleared after the try block, whichever way that ended.
    reports::infra::TdmModelo::dispositivo = [&](platform::report::Report &r) { impressos.append(r.name()); };
    try {
        m->Imprimir();
        ADD_FAILURE() << "printed";
    } catch (const std::exception &erro) {
        EXPECT_TRUE(QString::fromUtf8(erro.what()).contains(u"saldo indisponível"_qs)) << erro.what();
    }
    reports::infra::TdmModelo::dispositivo = nullptr;
    EXPECT_TRUE(impressos.isEmpty());
    // The failed preparation must not leave its dataset open.
    EXPECT_FALSE(m->CDSEst.active());
}

TEST_F(Estoque, ResultFileOfTheChamber)
{
    auto m = modelo(2);
    m->Gera_Sintetico_2019();
    QFile arquivo(m->PathARQ);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so field order, number format and line ends count as much
    // as the amounts. The chamber has a single movement, the pen's 70. A deliberate change of the
    // XML layout needs this stored file to be updated as well.
    QFile esperado(QStringLiteral(KAVO_D277_ESPERADOS "/MODELO30_D277_QZ.XML"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), esperado.readAll());
}

// A disk that fills up during a generation: the file keeps the last complete result, and the error names the file
// and the reason in Portuguese.
TEST_F(Estoque, AFailedWriteKeepsTheLastResultFile)
{
    auto m = modelo(1);
    m->Gera_Analitico_2019();
    QFile arquivo(m->PathARQ);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray anterior = arquivo.readAll();
    arquivo.close();
    // The baseline must be the analytic result. It contains product codes, which the synthetic
    // line lacks, so a synthetic generation that replaced the file would show up in the comparison
    // below.
    ASSERT_TRUE(anterior.contains("002.001.001"));
    for (const bool analitico : { false, true }) {
        SCOPED_TRACE(analitico);
        // The simulated failure lasts for one pass of the loop and applies to the result file by
        // name. In the analytic pass a completed write could reproduce the same content, so there
        // the missing exception is what reveals it; a truncated file is caught by the comparison
        // in both passes.
        testsupport::ScopedWriteFailure cheio(100, u"MODELO30_D277_QZ.XML"_qs);
        try {
            analitico ? m->Gera_Analitico_2019() : m->Gera_Sintetico_2019();
            ADD_FAILURE() << "written";
        } catch (const platform::os::FileWriteError &erro) {
            EXPECT_TRUE(erro.message().startsWith(u"Não foi possível gravar o arquivo "_qs)) << erro.what();
            EXPECT_TRUE(erro.message().contains(u"MODELO30_D277_QZ.XML"_qs)) << erro.what();
        }
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll(), anterior);
        // Closing is needed before the next pass, since QFile refuses to open a file that is
        // already open.
        arquivo.close();
    }
}
