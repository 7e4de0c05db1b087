/*
 * Checks the figures, labels and refusals of models 2, 4 and 5. A fixture for each model hands
 * BalancetesFixture the exercise 2024 and its own rows, among them look-alikes in database 2 that
 * must not be picked up. Models 2 and 4 take their settings through parametros, run Prepara and
 * are then read through their datasets or the rendered Relatorio. Model 5 prints from its own
 * methods, whose pages paginasImpressas collects, and its balances follow the global period dates
 * that SetUp assigns. In the Cessão Onerosa area models 4 and 5 need a registration document saved
 * beforehand, otherwise they throw before opening their data.
 */
#include "balancetesfixture.h"
#include "paginasimpressas.h"

#include "reports/d285/udmmodelo04_d285_2023.h"
#include "reports/d285/udmmodelocancrestos_d285.h"
#include "reports/d285/udmmodelodispfinanceiras_d285_2023.h"
#include "reports/infra/udmdefineassina.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/data/xmlforfiles.h"
#include "platform/data/clientdataset.h"

using namespace reports::d285;
using platform::data::FieldDef;
using platform::data::FieldType;

namespace {

// Walks the dataset from the first record and leaves its cursor at the end. Each record becomes
// one text with the fields in the order asked for, separated by single spaces, so an empty value
// shows up as two spaces in a row.
QStringList linhasDe(platform::data::Dataset &cds, const QStringList &campos)
{
    QStringList result;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList linha;
        for (const QString &campo : campos) {
            const platform::data::Value v = cds.fieldValue(campo);
            // Decimal and floating-point values are brought to the same form with two places and a
            // point, so an expected text does not depend on which of the two types the field has.
            if (v.kind() == platform::data::Value::Kind::Decimal || v.kind() == platform::data::Value::Kind::Float)
                linha.append(QString::number(v.toDouble(), 'f', 2));
            else if (v.kind() == platform::data::Value::Kind::Date || v.kind() == platform::data::Value::Kind::DateTime)
                linha.append(v.toDate().toString(u"dd/MM/yyyy"_qs));
            else
                linha.append(v.toString());
        }
        result.append(linha.join(u' '));
    }
    return result;
}

// A template because the models have no common type here; it only needs a constructor with these
// two arguments and a member parametros with these fields. The period is the whole of 2024 and all
// three signature regions are on, so a test names just what differs: entity, area and signature
// choice.
template <typename Modelo> std::unique_ptr<Modelo> criaModelo(int codEmp, int area = 0, int assinaturas = 1)
{
    auto modelo = std::make_unique<Modelo>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    auto &p = modelo->parametros;
    // Entity 0 means all entities together; the tests use 1 and 2 to narrow the rows.
    p.CodEmp = codEmp;
    p.DtInicio = u"01/01/2024"_qs;
    p.DtFim = u"31/12/2024"_qs;
    p.DataRef = u"CIDADE 1/RJ, 31 de dezembro de 2024."_qs;
    p.Delib = u"285_2022"_qs;
    p.rgTipoRelatorio = area;
    p.RgAssinaturas = assinaturas;
    p.RegiaoESQ = p.RegiaoCEN = p.RegiaoDIR = true;
    return modelo;
}

// Processed restos a pagar of two entities cancelled in parts, in and out of the period (commitment 10 of two rows),
// a commitment whose cancellation was undone, unprocessed restos; commitment number 9 sorts before 10; look-alikes
// of database 2 first (commitment 10's creditor too).
const QString linhasRestos = QStringLiteral(R"(
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (51, 2, 5, 'OUTRA BASE');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (53, 1, 5, 'LIMPA BEM LTDA');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONCODIGO) VALUES (51, 2, 70, 1, 'S', '32110000', 'S', '0500');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM) VALUES (51, 2, 10, '10', 5, 70, '2024-01-01', 900);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (52, 2, 11, 10, 70, '2024-05-01', -900);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONCODIGO) VALUES (53, 1, 70, 1, 'S', '32110000', 'S', '0500');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, ANO_RESTO, CFPRO_ANT, CATEC_ANT, PRODU) VALUES (53, 1, 10, '10', 5, 70, '2024-01-02', 1000, 2022, '12.361.0001', '3.3.90.39.00', 'SERVIÇOS DE LIMPEZA');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, ANO_RESTO, CFPRO_ANT, CATEC_ANT, PRODU) VALUES (64, 1, 10, '10', 70, '2024-01-03', 200, 2022, '12.361.0001', '3.3.90.30.00', 'REFORCO');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (54, 1, 12, 10, 70, '2024-03-01', -100);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (55, 1, 13, 10, 70, '2024-04-01', -50);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (56, 1, 14, 10, 70, '2023-12-15', -30);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONCODIGO) VALUES (57, 1, 71, 2, 'S', '32110000', 'S', '0600');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, FRC, ANO_RESTO, CFPRO_ANT, CATEC_ANT, PRODU) VALUES (57, 1, 20, '20', 71, '2024-01-02', 400, '0700', 2023, '10.301.0002', '3.3.90.30.00', 'MEDICAMENTOS');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (58, 1, 21, 20, 71, '2024-06-01', -40);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (59, 1, 22, 20, 71, '2024-07-01', 40);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, FRC, ANO_RESTO, CFPRO_ANT, CATEC_ANT, PRODU) VALUES (60, 1, 30, '9', 71, '2024-01-02', 300, '0700', 2023, '10.302.0003', '3.3.90.36.00', 'CONSULTAS');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (61, 1, 31, 30, 71, '2024-08-01', -60);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (62, 1, 72, 1, 'S', '32110000', 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (62, 1, 40, '40', 72, '2024-01-02', 500);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (63, 1, 41, 40, 72, '2024-08-01', -70);
)");

// Passes the exercise and the rows of linhasRestos to the base fixture, so each test starts from
// the same cancellations.
class Modelo2 : public BalancetesFixture
{
protected:
    Modelo2()
        : BalancetesFixture(2024, linhasRestos)
    {
    }
};

} // namespace

// Commitment 10 was cancelled by 100 and 50 in the period, 150 in all; the 30 of December 2023 is
// too early. Commitment 9 was cancelled by 60. Commitment 20 was cancelled by 40 and restored by
// 40, so it nets to zero and gets no line. Commitment 40 lies on a budget line with RPROC 'N', so
// its 70 does not count.
TEST_F(Modelo2, OneLinePerProcessedCommitmentWithItsCancellationsOfThePeriod)
{
    auto modelo = criaModelo<TDmModeloCancRestos_D285>(0);
    modelo->Prepara();
    // FUNCAO and SUBFUNCAO are cut out of CFPRO_ANT (12.361.0001 gives 12 and 361) and ELEMENTO
    // out of CATEC_ANT (3.3.90.39.00 gives 39). FONTE is the commitment's own FRC where it has
    // one, 0700 for commitment 9, although its budget line says 0600; commitment 10 has none and
    // shows the line's 0500.
    const QStringList campos { u"NEMPG"_qs, u"ANO_RESTO"_qs, u"FUNCAO"_qs, u"SUBFUNCAO"_qs, u"FONTE"_qs, u"ELEMENTO"_qs,
        u"PRODU"_qs, u"ANULA_NAOPROC"_qs, u"ANULA_PROC"_qs };
    EXPECT_EQ(linhasDe(modelo->CdsCanc, campos),
        QStringList({ u"9 2023 10 302 0700 36 CONSULTAS 0.00 60.00"_qs,
            u"10 2022 12 361 0500 39 SERVIÇOS DE LIMPEZA 0.00 150.00"_qs }));
    const platform::report::Document documento = modelo->Relatorio.render();
    // 60 + 150 = 210. The second row of commitment 10, REFORCO, neither adds a line nor doubles
    // its cancellations.
    EXPECT_EQ(textos(documento, u"vTotProc"_qs), QStringList { u"210,00"_qs });
    EXPECT_EQ(textos(documento, u"LblTit"_qs),
        QStringList { u"MODELO 2 - RELAÇÃO DE CANCELAMENTO DE RESTOS A PAGAR PROCESSADOS"_qs });
    EXPECT_TRUE(textos(documento, u"ppDtFinal2"_qs).isEmpty());
    modelo->fechaDados();

    // The new model is complete before the assignment destroys the old one, so for a moment both
    // exist; the old one's data was closed just above.
    modelo = criaModelo<TDmModeloCancRestos_D285>(2, 0, 0);
    // Set on FiltroTela, separately from the 285_2022 that criaModelo put into parametros. The
    // title expected below is the same as for the other value.
    modelo->FiltroTela.Delib = u"285_2018"_qs;
    modelo->Prepara();
    // Entity 2 has commitments 20 and 30, and the first nets to zero, so only number 9 remains.
    EXPECT_EQ(linhasDe(modelo->CdsCanc, { u"NEMPG"_qs, u"ANULA_PROC"_qs }), QStringList { u"9 60.00"_qs });
    // Reads the report as the text of a PDF and not by component, so these checks say that the
    // words are printed but not where.
    const QString texto = textoPdf(modelo->Relatorio);
    EXPECT_TRUE(texto.contains(u"MODELO 2 - RELAÇÃO DE CANCELAMENTO DE RESTOS A PAGAR PROCESSADOS"_qs));
    EXPECT_TRUE(texto.contains(u"FUNDO DE SAUDE"_qs) == false); // headed by the client record
    EXPECT_TRUE(texto.contains(u"CLIENTE 1"_qs));
    EXPECT_TRUE(texto.contains(u"Responsável pelo Setor Contábil:"_qs));
    EXPECT_TRUE(texto.contains(u"Total dos restos a pagar processados"_qs));
}

// A commitment number with other characters than digits prints as it is, after the numbers; the headings print
// whole, "Ano Empenho" on two lines.
TEST_F(Modelo2, ACommitmentNumberOfOtherCharactersPrintsAndTheHeadingsAreWhole)
{
    // Adds to the rows the fixture already loaded, so the keys continue after them: 65 and 66 as
    // primary keys, 50 and 51 as commitment keys. The COMMIT makes the rows visible outside the
    // transaction that inserted them.
    installation.load(QStringLiteral(
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, ANO_RESTO, CFPRO_ANT, CATEC_ANT, PRODU) "
        "VALUES (65, 1, 50, '7-A', 70, '2024-01-02', 100, 2021, '04.122.0001', '3.3.90.39.00', 'LOCAÇÃO');\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) "
        "VALUES (66, 1, 51, 50, 70, '2024-09-01', -25);\nCOMMIT;\n"));
    auto modelo = criaModelo<TDmModeloCancRestos_D285>(0);
    modelo->Prepara();
    // Numbers come first, in numeric order. A plain text sort would give 10, 7-A, 9 instead.
    EXPECT_EQ(linhasDe(modelo->CdsCanc, { u"NEMPG"_qs, u"ANULA_PROC"_qs }),
        QStringList({ u"9 60.00"_qs, u"10 150.00"_qs, u"7-A 25.00"_qs }));
    const platform::report::Document documento = modelo->Relatorio.render();
    EXPECT_EQ(textos(documento, u"dbNEMPG"_qs), QStringList({ u"9"_qs, u"10"_qs, u"7-A"_qs }));
    // The 25 cancelled on 7-A joins the earlier total: 210 + 25 = 235.
    EXPECT_EQ(textos(documento, u"vTotProc"_qs), QStringList { u"235,00"_qs });
    // A wrapped heading comes back as one text per printed line, so this also fixes the place of
    // the break; the longer heading below is joined and only has to be complete.
    EXPECT_EQ(textos(documento, u"lblCol2"_qs), QStringList({ u"Ano"_qs, u"Empenho"_qs }));
    EXPECT_EQ(modelo->Relatorio.title(), u"MODELO 2 - RELAÇÃO DE CANCELAMENTO DE RESTOS A PAGAR PROCESSADOS"_qs);
    EXPECT_EQ(textos(documento, u"lblCol7"_qs).join(u' '), u"Detalhar o Motivo do Cancelamento (Outras Situações)"_qs);
    modelo->fechaDados();
}

// The rows of linhasRestos are loaded here too, so an empty dataset shows that abreDesenho leaves
// them out, not that there was nothing to find. The fields still have to exist, because a designer
// binds components to them by name.
TEST_F(Modelo2, TheLayoutDesignerSeesTheFieldsWithoutRows)
{
    auto modelo = criaModelo<TDmModeloCancRestos_D285>(0);
    modelo->abreDesenho();
    EXPECT_TRUE(modelo->CdsCanc.isEmpty());
    EXPECT_NE(modelo->CdsCanc.findField(u"ANULA_PROC"_qs), nullptr);
}

namespace {

// Bank accounts, consignments and commitments (one of two rows) of several areas; look-alikes of database 2 first.
const QString linhasAreas = QStringLiteral(R"(
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (60, 2, 1, '0010', '99-9', '001', '0745', 'ED');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN, COMPFR_STN) VALUES (60, 2, '0010', '1', '1.500.0000', '1001');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, DATA, DTLAN, CREDI, DEBIT) VALUES (60, 2, '0010', '1', '2024-01-01', '2024-01-01', 7777, 0);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (61, 1, 1, '0010', '10-1', '001', '0745', 'ED');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN, COMPFR_STN) VALUES (61, 1, '0010', '1', '1.500.0000', '1001');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, DATA, DTLAN, CREDI, DEBIT) VALUES (61, 1, '0010', '1', '2024-01-01', '2024-01-01', 5000, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, DATA, DTLAN, CREDI, DEBIT) VALUES (62, 1, '0010', '1', '2025-01-02', '2025-01-02', 800, 0);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (62, 1, 1, '0012', '12-1', '001', '0745', 'OU');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN, COMPFR_STN) VALUES (62, 1, '0012', '1', '1.500.0000', '1001');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, DATA, DTLAN, CREDI, DEBIT) VALUES (63, 1, '0012', '1', '2024-01-01', '2024-01-01', 111, 0);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (63, 1, 2, '0013', '13-1', '104', '1523', 'OU');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN) VALUES (63, 1, '0013', '1', '1.573.0000');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, DATA, DTLAN, CREDI, DEBIT) VALUES (64, 1, '0013', '1', '2024-01-01', '2024-01-01', 200, 0);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (64, 1, 1, '0014', '14-1', '001', '0745', 'OU');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN, VINGRUPO, VINCODIGO) VALUES (64, 1, '0014', '1', '1.706.0000', '001', '002');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, DATA, DTLAN, CREDI, DEBIT) VALUES (65, 1, '0014', '1', '2024-01-01', '2024-01-01', 900, 0);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (65, 1, 1, '0015', '15-1', '001', '0745', 'OU');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN) VALUES (65, 1, '0015', '1', '1.721.0000');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, DATA, DTLAN, CREDI, DEBIT) VALUES (66, 1, '0015', '1', '2024-01-01', '2024-01-01', 50, 0);
INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO) VALUES (70, 2, 1, 80, '218810101');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FK_EXTRA, FONTE_STN, COMPFR_STN, BALCO_KAVO) VALUES (70, 2, 80, 1, 'S', 80, 70, '1.500.0000', '1001', '218810101');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (70, 2, 90, 1, 'S', 80);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (70, 2, 90, '2024-02-01', 7000);
INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO) VALUES (71, 1, 1, 80, '218810101');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FK_EXTRA, FONTE_STN, COMPFR_STN, BALCO_KAVO) VALUES (71, 1, 80, 1, 'S', 80, 71, '1.500.0000', '1001', '218810101');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (71, 1, 90, 1, 'S', 80);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (71, 1, 90, '2024-02-01', 100);
INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO) VALUES (72, 1, 1, 81, '218820101');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FK_EXTRA, FONTE_STN, COMPFR_STN, BALCO_KAVO) VALUES (72, 1, 81, 1, 'S', 81, 72, '1.500.0000', '1001', '218820101');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (72, 1, 91, 1, 'S', 81);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (72, 1, 91, '2024-02-01', 40);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, COMPFR_STN) VALUES (75, 2, 100, 1, 'N', '1.500.0000', '1001');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (75, 2, 50, 100, '2024-02-01', 9999);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, COMPFR_STN) VALUES (73, 1, 100, 1, 'N', '1.500.0000', '1001');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (73, 1, 50, 100, '2024-02-01', 1000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (77, 1, 50, 100, '2024-02-01', 100);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (73, 1, 50, 1, '2024-03-01', 600);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FONTE_STN, COMPFR_STN) VALUES (74, 1, 101, 1, 'S', '32110000', '1.500.0000', '1001');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (74, 1, 51, 101, '2024-01-01', 250);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN) VALUES (76, 1, 102, 2, 'N', '1.635.0000');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (76, 1, 52, 102, '2024-02-01', 500);
)");

// Passes the exercise and the rows of linhasAreas to the base fixture. The registration document
// is not part of them: a test that needs it calls registraCessaoOnerosa itself, which lets it see
// the state before and after.
class Modelo4 : public BalancetesFixture
{
protected:
    Modelo4()
        : BalancetesFixture(2024, linhasAreas)
    {
    }

    // The Cessão Onerosa receipts document: a row of database 2 first, the prefecture's code, the consolidated
    // body without one.
    void registraCessaoOnerosa()
    {
        platform::data::ClientDataSet cadastro(u"CdsCadCessaoOnerosa"_qs);
        cadastro.fieldDefs() = { FieldDef { u"DB"_qs, FieldType::Integer },
            FieldDef { u"EMPRESA"_qs, FieldType::Integer }, FieldDef { u"SALDO_2019"_qs, FieldType::Float },
            FieldDef { u"VALOR_RECEBIDO_ANO_ATUAL"_qs, FieldType::Float },
            FieldDef { u"VINGRUPO"_qs, FieldType::String, 3 }, FieldDef { u"VINCODIGO"_qs, FieldType::String, 4 },
            FieldDef { u"VINCODIGONOME"_qs, FieldType::String, 80 } };
        // The dataset is created from the field definitions, so they have to be complete before
        // this call, and records can be added only after it. Each record lists its values by
        // position, in the order of the definitions.
        cadastro.createDataset();
        // Same entity number as the next record but another database: a lookup by entity alone
        // would stop here and take code 009-009.
        cadastro.appendRecord({ 2, 1, 0.0, 0.0, u"009"_qs, u"009"_qs, u"OUTRA"_qs });
        cadastro.appendRecord({ 1, 1, 0.0, 0.0, u"001"_qs, u"002"_qs, u"CESSÃO ONEROSA"_qs });
        // Entity 0 is registered but has no codes, which is a different failure from having no
        // document at all and has its own message.
        cadastro.appendRecord({ 1, 0, 0.0, 0.0, QString(), QString(), QString() });
        // Writes the document to disk, where the models look for it. It stays there for the rest
        // of the test, so a check of the missing document has to come before this call.
        core::TdmdXmlForFiles(core::dm())
            .SaveXmlDb(cadastro, core::RetornaCaminho(u"D"_qs) + arquivoCadastroCessaoOnerosa());
    }

    // "GRUPO VALOR" of the obligations.
    static QStringList passivo(TdmModelo04_D285_2023 &modelo)
    {
        return linhasDe(modelo.CdsPassivo, { u"GRUPO"_qs, u"GRUPONOME"_qs, u"VALOR"_qs });
    }
};

} // namespace

// Area MDE for all entities. On the asset side only account 10-1 counts: 12-1 has the same source
// but kind OU instead of ED, the other accounts have other sources, and the 800 credited in
// January 2025 lies after the period.
TEST_F(Modelo4, TheAreasAssetsAgainstItsObligationsEveryConsignmentAccountCounted)
{
    auto modelo = criaModelo<TdmModelo04_D285_2023>(0, AreaMDE);
    modelo->Prepara();
    EXPECT_EQ(
        linhasDe(modelo->CdsAtivo, { u"BANCO"_qs, u"CONTAC"_qs, u"ATIVO"_qs }), QStringList { u"001 10-1 5000.00"_qs });
    // Group 1 is the commitment of 250 on the extra-budget line. Group 2 adds the receipts of both
    // consignment accounts, 100 + 40. Commitment 50 has two rows, 1000 + 100, of which 600 is
    // liquidated; group 3 takes the 600 and group 4 the remaining 500. Group 5 is listed although
    // it is zero.
    EXPECT_EQ(passivo(*modelo),
        QStringList({ u"1 RESTOS A PAGAR DE EXERCÍCIOS ANTERIORES 250.00"_qs, u"2 CONSIGNAÇÕES 140.00"_qs,
            u"3 RESTOS A PAGAR PROCESSADOS DO EXERCÍCIO 600.00"_qs,
            u"4 RESTOS A PAGAR NÃO PROCESSADOS DO EXERCÍCIO 500.00"_qs, u"5 OUTRAS OBRIGAÇÕES 0.00"_qs }));
    const platform::report::Document documento = modelo->Relatorio.render();
    // A reference into documento, which therefore has to stay alive while the page is read.
    const platform::report::Page &pagina = documento.pages.front();
    EXPECT_EQ(pagina.textsOf(u"lblMDE"_qs), QStringList { u"( X ) Educação MDE"_qs });
    EXPECT_EQ(pagina.textsOf(u"lblFUNDEB"_qs), QStringList { u"(   ) Fundeb"_qs });
    EXPECT_EQ(pagina.textsOf(u"lblTit"_qs),
        QStringList { u"MODELO 04 - BALANCETE CONTÁBIL BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/2024"_qs });
    // The obligations are 250 + 140 + 600 + 500 = 1490, and 5000 - 1490 = 3510. The surplus is
    // added to the side of the obligations, so both column totals print 5.000,00.
    EXPECT_EQ(textos(documento, u"varSuperavit"_qs), QStringList { u"3.510,00"_qs });
    EXPECT_EQ(textos(documento, u"varDeficit"_qs), QStringList { u"0,00"_qs });
    EXPECT_EQ(textos(documento, u"varAtivo"_qs), QStringList { u"5.000,00"_qs });
    EXPECT_EQ(textos(documento, u"varPassivo"_qs), QStringList { u"5.000,00"_qs });
    // One printed amount for each of the five groups, the zero one included.
    EXPECT_EQ(textos(documento, u"dbValor"_qs).size(), 5);
}

// Entity 2 has no account with source 635 but a commitment of 500 with that source, so the whole
// amount is a deficit. The second half looks at source 573, whose account 13-1 is of kind OU: it
// has to appear, though kind OU kept account 12-1 out of the MDE.
TEST_F(Modelo4, ADeficitPrintsUnderTheAssetsAndTheRoyaltyAreasDoNotRestrictTheAccountKind)
{
    auto modelo = criaModelo<TdmModelo04_Detalhe_D285_2023>(2, AreaSaude12858);
    modelo->Prepara();
    EXPECT_TRUE(linhasDe(modelo->CdsAtivo, { u"CONTAC"_qs }).isEmpty());
    const platform::report::Document documento = modelo->Relatorio.render();
    EXPECT_EQ(textos(documento, u"varDeficit"_qs), QStringList { u"500,00"_qs });
    EXPECT_EQ(textos(documento, u"varSuperavit"_qs), QStringList { u"0,00"_qs });
    // The deficit fills up the asset side: 0 + 500 equals the obligations of 500, the mirror image
    // of the surplus case.
    EXPECT_EQ(textos(documento, u"varAtivo"_qs), QStringList { u"500,00"_qs });
    EXPECT_EQ(textos(documento, u"varPassivo"_qs), QStringList { u"500,00"_qs });
    EXPECT_TRUE(textos(documento, u"lblTitulo"_qs).join(u' ').contains(u"Fontes 635: Royalties"_qs));
    modelo->fechaDados();

    modelo = criaModelo<TdmModelo04_Detalhe_D285_2023>(0, AreaEducacao12858);
    modelo->Prepara();
    // The account belongs to entity 2 and is found because entity 0 takes in all of them.
    EXPECT_EQ(linhasDe(modelo->CdsAtivo, { u"CONTAC"_qs, u"ATIVO"_qs }), QStringList { u"13-1 200.00"_qs });
}

TEST_F(Modelo4, CessaoOnerosaNeedsTheEntitysRegisteredCode)
{
    // Without the document, and for an entity without a code: the messages, nothing opened.
    auto modelo = criaModelo<TdmModelo04_D285_2023>(1, AreaCessaoOnerosa);
    // Written as try and catch, not as EXPECT_THROW, because the message is compared too.
    // ADD_FAILURE marks the test as failed when nothing is thrown and lets it go on.
    try {
        modelo->Prepara();
        ADD_FAILURE() << "printed without the registration";
    } catch (const CadastroCessaoOnerosaIncompleto &e) {
        EXPECT_EQ(e.mensagem(), u"Cadastro de Aplicação de Recursos de Cessão Onerosa Incompleto!"_qs);
    }
    // The registration is checked before any query runs, so after the exception the dataset is
    // still closed. fechaDados is called all the same and has to cope with a model that never
    // opened.
    EXPECT_FALSE(modelo->CdsAtivo.active());
    modelo->fechaDados();
    // From here on the document exists, so the next failure comes from the empty codes of entity 0
    // and not from a missing file.
    registraCessaoOnerosa();
    modelo = criaModelo<TdmModelo04_D285_2023>(0, AreaCessaoOnerosa);
    try {
        modelo->Prepara();
        ADD_FAILURE() << "printed without a code";
    } catch (const CadastroCessaoOnerosaIncompleto &e) {
        // The longer message has a carriage return between its two sentences, and the comparison
        // includes it.
        EXPECT_EQ(e.mensagem(),
            u"Cadastro de Aplicação de Recursos de Cessão Onerosa Incompleto!\rDigite o Vínculo Grupo e Vínculo Código."_qs);
    }
    modelo->fechaDados();

    // The simplified variant takes the registered code only, the detailed one also source 721.
    modelo = criaModelo<TdmModelo04_D285_2023>(1, AreaCessaoOnerosa);
    modelo->Prepara();
    // Account 14-1 carries the registered code 001-002 under source 706. Account 15-1 has source
    // 721 but no code, so this variant passes it over.
    EXPECT_EQ(linhasDe(modelo->CdsAtivo, { u"CONTAC"_qs, u"ATIVO"_qs }), QStringList { u"14-1 900.00"_qs });
    modelo->fechaDados();
    auto detalhe = criaModelo<TdmModelo04_Detalhe_D285_2023>(1, AreaCessaoOnerosa);
    detalhe->Prepara();
    EXPECT_EQ(linhasDe(detalhe->CdsAtivo, { u"CONTAC"_qs, u"ATIVO"_qs }),
        QStringList({ u"14-1 900.00"_qs, u"15-1 50.00"_qs }));
    // Read from the layout after Prepara, without rendering. The title names both ways an account
    // can qualify, source 721 and the code 001-002 taken from the registration.
    EXPECT_EQ(detalhe->Relatorio.layout().text(u"lblTitulo"_qs),
        u"Balancete Recursos da Lei 13.885/2019 \rFontes 721 e 001-002: Bônus de Subscrição oriundos de contratos da "
        "Cessão Onerosa"_qs);
}

namespace {

// Two bank accounts of the MDE (one of class 3111), their conciliation at the end of the year and the pending
// items and regularizations of the conciliation screens; look-alikes of database 2 first: among them the
// regularization of the tariff and the detail that would give account 0032 (with a pending item of its own) the
// registered application code.
const QString linhasConciliacao = QStringLiteral(R"(
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, DATAREG, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO, NOTA_EXPLICATIVA) VALUES (89, 2, '0010', '5', '2024-03-01', '2024-06-30', '2024-06-10', 25, 'P', 2, '102', 'OUTRA BASE', 'OUTRA BASE');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN, VINGRUPO, VINCODIGO) VALUES (86, 2, '0032', '1', '1.706.0000', '001', '002');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (80, 2, 1, '0010', '99-9', '001', 'ED', '1111106');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (80, 2, '0010', '2024-01-01', 7777, 0, '2024-01-01');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (81, 1, 1, '0010', '10-1', '001', 'ED', '1111106');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (82, 1, 1, '0011', '11-1', '001', 'ED', '3111000');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (83, 1, 2, '0020', '20-1', '104', 'ED', '1111107');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (81, 1, '0010', '2024-01-01', 5000, 0, '2024-01-01');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONTABILIZADO) VALUES (82, 1, '0010', '2023-12-20', 0, 80, '2025-01-10');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONTABILIZADO) VALUES (83, 1, '0010', '2024-06-10', 30, 0, '2025-01-05');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (84, 1, '0011', '2024-01-01', 300, 0, '2024-01-01');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (85, 1, '0020', '2024-01-01', 0, 0, '2024-01-01');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (90, 2, '0010', '1', '2023-11-05', '2024-01-31', 999, 'P', 1, '9', 'OUTRA BASE');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (91, 1, '0010', '1', '2023-11-05', '2024-01-31', 80, 'P', 1, '101', 'CHEQUE NÃO COMPENSADO');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (92, 1, '0010', '5', '2024-03-01', '2024-03-31', 25, 'P', 2, '102', 'TARIFA');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (93, 1, '0010', '1', '2024-02-01', '2024-02-29', 15, 'P', 3, '103', 'DEPÓSITO');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (94, 1, '0010', '2', '2024-02-01', '2024-02-29', 44, 'P', 4, '104', 'CRÉDITO');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, DATAREG, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO, NOTA_EXPLICATIVA) VALUES (95, 1, '0010', '1', '2024-02-01', '2024-05-31', '2024-05-10', 15, 'P', 3, '103', 'DEPÓSITO', 'DEPOSITADO EM MAIO');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (84, 1, 1, '0030', '30-1', '001', 'OU', '1111109');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN, VINGRUPO, VINCODIGO) VALUES (84, 1, '0030', '1', '1.706.0000', '001', '002');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (85, 1, 1, '0031', '31-1', '001', 'OU', '1111110');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN) VALUES (85, 1, '0031', '1', '1.721.0000');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (86, 1, '0030', '2024-01-01', 900, 0, '2024-01-01');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (87, 1, '0031', '2024-01-01', 50, 0, '2024-01-01');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (96, 1, '0030', '1', '2024-03-01', '2024-03-31', 12, 'P', 6, '106', 'DO VÍNCULO');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (97, 1, '0031', '1', '2024-03-01', '2024-03-31', 13, 'P', 7, '107', 'DA FONTE 721');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (86, 1, 1, '0032', '32-1', '001', 'OU', '1111111');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN, VINGRUPO, VINCODIGO) VALUES (87, 1, '0032', '1', '1.500.0000', '001', '001');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (88, 1, '0032', '2024-01-01', 40, 0, '2024-01-01');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, CONTA, TIPO, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (98, 1, '0032', '1', '2024-03-01', '2024-03-31', 14, 'P', 8, '108', 'DE OUTRO VÍNCULO');
)");

// Passes the exercise and the rows of linhasConciliacao to the base fixture and supplies the
// period and ready-made models for the tests.
class Modelo5 : public BalancetesFixture
{
protected:
    Modelo5()
        : BalancetesFixture(2024, linhasConciliacao)
    {
    }

    // The launcher's period: the exercise.
    void SetUp() override
    {
        // The base goes first, so the period set below is the one in force when the test starts,
        // whatever the base set up or a previous test left in these globals.
        BalancetesFixture::SetUp();
        core::DataInicialSQL = u"01.01.2024"_qs;
        core::DataFinalSQL = u"31.12.2024"_qs;
    }

    std::unique_ptr<TdmModeloDispFinanceiras_D285_2023> modelo()
    {
        // Returns a new model for each print, so the area, signature choice and hidden accounts
        // chosen for one print do not reach the next. The three regions are switched on here; the
        // rest keeps the model's defaults.
        auto m
            = std::make_unique<TdmModeloDispFinanceiras_D285_2023>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        m->RegiaoESQ = m->RegiaoCEN = m->RegiaoDIR = true;
        return m;
    }
};

} // namespace

// Account 10-1 has a credit of 5000, a debit of 80 from December 2023 and a credit of 30 from June
// 2024, the last two with DTCONTABILIZADO in 2025. The statement balance takes all three, 5000 -
// 80 + 30 = 4950. The ledger balance takes the pending items back out, 4950 + 80 - 30 = 5000. The
// 80 appears among the debits of earlier exercises because of its date.
TEST_F(Modelo5, EachAccountsStatementAndLedgerBalancesWithThePendingItemsByExercise)
{
    auto m = modelo();
    // Imprimir prints by itself, so the call is wrapped and its pages are collected. Its second
    // argument chooses the declaration: with 1 the figures do not agree, with 0, further down,
    // they do.
    const platform::report::Document documento
        = paginasImpressas([&] { m->Imprimir(0, 1, u"31/12/2024"_qs, QString(), true); });
    // Account 11-1 is left out although it has 300 and kind ED, because its BALCO begins with
    // 3111. Account 20-1 is all zeros and still prints, since zero accounts are not hidden here.
    // The accounts of kind OU are not part of the MDE.
    EXPECT_EQ(textos(documento, u"dbCONTAC"_qs), QStringList({ u"10-1"_qs, u"20-1"_qs }));
    EXPECT_EQ(textos(documento, u"dbEXTR"_qs), QStringList({ u"4.950,00"_qs, u"0,00"_qs }));
    EXPECT_EQ(textos(documento, u"dbCONTAB"_qs), QStringList({ u"5.000,00"_qs, u"0,00"_qs }));
    EXPECT_EQ(textos(documento, u"dbDEBIT_ANT"_qs), QStringList({ u"80,00"_qs, u"0,00"_qs }));
    EXPECT_EQ(textos(documento, u"dbCREDI"_qs), QStringList({ u"30,00"_qs, u"0,00"_qs }));
    EXPECT_EQ(textos(documento, u"vTotDisp"_qs), QStringList { u"5.000,00"_qs });
    EXPECT_EQ(textos(documento, u"DtFinal"_qs), QStringList { u"31/12/2024"_qs });
    EXPECT_EQ(textos(documento, u"ppEntidade"_qs), QStringList { u"CLIENTE 1"_qs });
    EXPECT_EQ(textos(documento, u"ppCidade1"_qs), QStringList { u"CIDADE 1"_qs });
    EXPECT_EQ(textos(documento, u"ppANO"_qs), QStringList { u"2024"_qs });
    EXPECT_TRUE(textos(documento, u"ppMemo1"_qs).join(u' ').contains(u"NÃO guardam"_qs) == false);
    EXPECT_TRUE(textos(documento, u"ppMemo1"_qs).join(u' ').contains(u"não guardam paridade"_qs));
    EXPECT_TRUE(textos(documento, u"lblTitulo"_qs).join(u' ').contains(u"Quadro referente à MDE"_qs));
    EXPECT_TRUE(textos(documento, u"ppRegionESQ"_qs + u"Tit"_qs).isEmpty());

    // The balances are the launcher's period end's; the typed date is only the date printed and signed: the
    // credit of 10 June is pending at 31 December, not at 31 May.
    const struct
    {
        // Period end in the dotted SQL form, typed date with slashes, and the credit expected for
        // account 10-1. Each case swaps the two dates of the other, so a model that took its
        // balances from the typed date would fail both.
        QString fimPeriodo, digitada, credito;
    } datas[]
        = { { u"31.12.2024"_qs, u"31/05/2024"_qs, u"30,00"_qs }, { u"31.05.2024"_qs, u"31/12/2024"_qs, u"0,00"_qs } };
    for (const auto &d : datas) {
        // Assigned before the new model is made and printed, so the whole run sees this period
        // end.
        core::DataFinalSQL = d.fimPeriodo;
        m = modelo();
        const platform::report::Document impresso
            = paginasImpressas([&] { m->Imprimir(0, 1, d.digitada, QString(), true); });
        // The second amount is that of account 20-1, which has no pending items at either date.
        EXPECT_EQ(textos(impresso, u"dbCREDI"_qs), QStringList({ d.credito, u"0,00"_qs }))
            << d.fimPeriodo.toStdString();
        EXPECT_EQ(textos(impresso, u"DtFinal"_qs), QStringList { d.digitada });
    }
    // The global still holds 31.05.2024 from the last case; the prints below expect the full
    // exercise again.
    core::DataFinalSQL = u"31.12.2024"_qs;

    // One account of one entity, the zero accounts hidden, the fixed block with its own declaration.
    m = modelo();
    // Set to true, this hides the zero accounts: in the last print of this test, which covers all
    // entities, account 20-1 is gone.
    m->CkContasZeradas = true;
    // With the fixed block the declaration moves to ppMemo6 and ppMemo1 prints nothing, so both
    // are checked.
    m->RgAssinaturas = 0;
    // The account number counts because the last argument is false; the prints of all accounts
    // pass an empty number and true.
    const platform::report::Document conta
        = paginasImpressas([&] { m->Imprimir(1, 0, u"31/12/2024"_qs, u"0010"_qs, false); });
    // Database 2 also has an account 0010, shown as 99-9, so the number alone does not identify
    // the row.
    EXPECT_EQ(textos(conta, u"dbCONTAC"_qs), QStringList { u"10-1"_qs });
    EXPECT_EQ(textos(conta, u"ppEntidade"_qs), QStringList { u"PREFEITURA"_qs });
    EXPECT_TRUE(textos(conta, u"ppMemo1"_qs).isEmpty());
    EXPECT_TRUE(textos(conta, u"ppMemo6"_qs).join(u' ').contains(u"guardam paridade"_qs));
    EXPECT_EQ(textos(conta, u"ppRgAssinaturasTes"_qs), QStringList { u"Tesoureiro"_qs });
    m = modelo();
    m->CkContasZeradas = true;
    EXPECT_EQ(textos(paginasImpressas([&] { m->Imprimir(0, 0, u"31/12/2024"_qs, QString(), true); }), u"dbCONTAC"_qs),
        QStringList { u"10-1"_qs });
}

// The quadros split the pending items by kind: the debits listed have TIPO 1 and 5, the one credit
// has TIPO 2. Whether an item belongs to an earlier exercise follows from DATALANC: the cheque of
// 05/11/2023 goes to the first group although its DATAREF is in January 2024.
TEST_F(Modelo5, QuadrosListThePendingItemsAndTheRegularizationsOfThePeriod)
{
    auto m = modelo();
    // The end of the period comes before its start in the argument list. Both are strings in the
    // same form, so swapping them would still compile.
    const platform::report::Document debitos
        = paginasImpressas([&] { m->IMPRIMIR_QUADROI(0, 0, u"31.12.2024"_qs, u"01.01.2024"_qs, u"0010"_qs, false); });
    EXPECT_EQ(textos(debitos, u"dbDESCRICAO_Q1"_qs),
        QStringList({ u"CHEQUE NÃO COMPENSADO"_qs, u"DEPÓSITO"_qs, u"TARIFA"_qs }));
    EXPECT_EQ(textos(debitos, u"LblGrupo3"_qs),
        QStringList({ u"Anteriores ao Exercício de Referência"_qs, u"Relativos ao Exercício de Referência"_qs }));
    // The second group lists DEPÓSITO (15) and TARIFA (25) but adds up to 25, because an item
    // regularized within the period is shown and no longer counted as pending. The total is 80 +
    // 25 = 105.
    EXPECT_EQ(textos(debitos, u"vSubtotal_Q1"_qs), QStringList({ u"80,00"_qs, u"25,00"_qs }));
    EXPECT_EQ(textos(debitos, u"vTotal_Q1"_qs), QStringList { u"105,00"_qs });
    // Only DEPÓSITO has a regularization in this database; that of TARIFA is in database 2. The
    // fields of the other items are blank, hence the join and the trim before comparing.
    EXPECT_EQ(textos(debitos, u"dbDATAREGULARIZA_Q1"_qs).join(u' ').trimmed(), u"10/05/2024"_qs);
    EXPECT_EQ(textos(debitos, u"dbNOTA_EXPLICATIVA_Q1"_qs).join(u' ').trimmed(), u"DEPOSITADO EM MAIO"_qs);
    EXPECT_EQ(textos(debitos, u"lblMDE_Q1"_qs), QStringList { u"( X ) Educação MDE"_qs });

    m = modelo();
    // No account in the rows belongs to this area, so the quadro comes out without items while its
    // header still marks Fundeb.
    m->rgTipoRelatorio = AreaFundeb;
    const platform::report::Document creditos
        = paginasImpressas([&] { m->IMPRIMIR_QUADROII(0, 0, u"31.12.2024"_qs, u"01.01.2024"_qs, QString(), true); });
    EXPECT_TRUE(textos(creditos, u"dbDESCRICAO_Q2"_qs).isEmpty());
    EXPECT_EQ(textos(creditos, u"lblFUNDEB_Q2"_qs), QStringList { u"( X ) Fundeb"_qs });
    m = modelo();
    const platform::report::Document mde
        = paginasImpressas([&] { m->IMPRIMIR_QUADROII(0, 0, u"31.12.2024"_qs, u"01.01.2024"_qs, QString(), true); });
    EXPECT_EQ(textos(mde, u"dbDESCRICAO_Q2"_qs), QStringList { u"CRÉDITO"_qs });
}

TEST_F(Modelo5, TheCessaoOnerosaQuadroTakesSource721QuadrosIAndIIOnlyTheRegisteredCode)
{
    auto m = modelo();
    m->rgTipoRelatorio = AreaCessaoOnerosa;
    // No document has been saved yet, so the print is refused, and the check below shows that it
    // was refused before the accounts were opened.
    EXPECT_THROW(m->Imprimir(1, 0, u"31/12/2024"_qs, QString(), true), CadastroCessaoOnerosaIncompleto);
    EXPECT_FALSE(m->cdsContas.active());

    // A smaller document than the one for model 4: without the balances and the name of the code,
    // these four fields are enough for model 5 to find the entity's code.
    platform::data::ClientDataSet cadastro(u"CdsCadCessaoOnerosa"_qs);
    cadastro.fieldDefs() = { FieldDef { u"DB"_qs, FieldType::Integer }, FieldDef { u"EMPRESA"_qs, FieldType::Integer },
        FieldDef { u"VINGRUPO"_qs, FieldType::String, 3 }, FieldDef { u"VINCODIGO"_qs, FieldType::String, 4 } };
    cadastro.createDataset();
    // Database 1, entity 1, code 001-002, given in the order of the field definitions; the prints
    // below ask for entity 1.
    cadastro.appendRecord({ 1, 1, u"001"_qs, u"002"_qs });
    core::TdmdXmlForFiles(core::dm())
        .SaveXmlDb(cadastro, core::RetornaCaminho(u"D"_qs) + arquivoCadastroCessaoOnerosa());
    m = modelo();
    m->rgTipoRelatorio = AreaCessaoOnerosa;
    const platform::report::Document principal
        = paginasImpressas([&] { m->Imprimir(1, 0, u"31/12/2024"_qs, QString(), true); });
    // Account 30-1 comes in through its code and 31-1 through source 721. Account 32-1 has code
    // 001-001 and stays out, although database 2 holds a detail that gives the same account number
    // the registered code.
    EXPECT_EQ(textos(principal, u"dbCONTAC"_qs), QStringList({ u"30-1"_qs, u"31-1"_qs }));
    EXPECT_TRUE(textos(principal, u"lblTitulo"_qs).join(u' ').contains(u"Fonte 001-002: Bônus de Subscrição"_qs));
    m = modelo();
    m->rgTipoRelatorio = AreaCessaoOnerosa;
    const platform::report::Document debitos
        = paginasImpressas([&] { m->IMPRIMIR_QUADROI(1, 0, u"31.12.2024"_qs, u"01.01.2024"_qs, QString(), true); });
    // Each of the three accounts has one pending item of TIPO 1, so the list shows exactly which
    // account was let in: the 12 of account 0030, not the 13 of the account with source 721 or the
    // 14 of the one with the other code.
    EXPECT_EQ(textos(debitos, u"dbDESCRICAO_Q1"_qs), QStringList { u"DO VÍNCULO"_qs });
    EXPECT_EQ(textos(debitos, u"lbl13885_Q1"_qs), QStringList { u"( X ) Lei 13.885/19"_qs });
}
