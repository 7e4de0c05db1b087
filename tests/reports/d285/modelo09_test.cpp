/*
 * Checks the balancete that TdmModelo09_D285 builds from a seeded database, first as datasets and
 * then as rendered pages and PDF text. The rows of linhas go to the base fixture together with a
 * year; a test may load further rows, then calls prepara, which builds a model, sets its
 * parameters and runs Prepara. Datasets, layout and report are read after that, from the one model
 * the fixture holds, which the next prepara replaces. The seed mixes rows that must count with
 * rows that must not, and the expected lists are exact, so a stray row fails a test just as a
 * missing one does.
 */
#include "balancetesfixture.h"

#include "reports/d285/udmmodelo09_d285.h"
#include "reports/infra/udmdefineassina.h"

#include "core/data/basedados.h"

using namespace reports::d285;

namespace {

// Bank balances (a movement on the period's last day), commitments (one of two rows; the restos commitment reaches
// its allocation by FK_DESDIS alone), restos a pagar and a consignment of two sources (a receipt after the period
// too), whose allocation names its account by key beside a credits account of the same number (36) that no
// allocation names; a source known only from the accounting entries; look-alike rows of database 2 first, the
// consignment's included.
const QString linhas = QStringLiteral(R"(
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-1, 1, '111110601', 'F');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-2, 1, '111110602', 'F');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-3, 1, '211110100', 'F');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC) VALUES (1, 2, 1, '0001', '99999-9');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (11, 1, 1, '0001', '11111-1', '001', '0745', 'ED');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (12, 1, 2, '0002', '22222-2', '104', '1523', 'SD');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FK_DESCON, FONTE_STN, FONCODIGO, BALCO_KAVO) VALUES (1, 2, '0001', '1', 1, '1.500.0000', '0500', '111110601');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FK_DESCON, FONTE_STN, FONCODIGO, BALCO_KAVO) VALUES (11, 1, '0001', '1', 11, '1.500.0000', '0500', '111110601');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FK_DESCON, FONTE_STN, FONCODIGO, BALCO_KAVO) VALUES (12, 1, '0002', '1', 12, '1.600.0000', '0600', '111110602');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) VALUES (1, 2, '0001', '1', 1, '2024-01-01', '2024-01-01', 9999, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) VALUES (11, 1, '0001', '1', 11, '2024-01-01', '2024-01-01', 1000, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) VALUES (12, 1, '0001', '1', 11, '2024-05-01', '2024-05-01', 0, 300);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) VALUES (13, 1, '0001', '1', 11, '2025-01-02', '2025-01-02', 50, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) VALUES (14, 1, '0002', '1', 12, '2024-02-01', '2024-02-01', 100, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) VALUES (15, 1, '0002', '1', 12, '2024-02-02', '2024-02-02', 0, 100);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) VALUES (16, 1, '0002', '1', 12, '2024-12-31', '2024-12-31', 40, 0);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, FONCODIGO) VALUES (20, 2, 10, 1, 'N', '1.500.0000', '0500');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, DATAE, VADEM) VALUES (20, 2, 1, 10, 20, '2024-03-01', 7777);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, FONCODIGO) VALUES (21, 1, 10, 1, 'N', '1.500.0000', '0500');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, DATAE, VADEM, BALCO_CREDITO) VALUES (21, 1, 1, 10, 21, '2024-03-01', 500, '111110101');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, DATAE, VADEM) VALUES (23, 1, 1, 10, 21, '2024-03-01', 100);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (21, 1, 1, 1, '2024-04-01', 200);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FONTE_STN, FONCODIGO, BALCO_KAVO) VALUES (22, 1, 11, 2, 'S', '32110000', '1.600.0000', '0600', '531100000');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FK_DESDIS, DATAE, VADEM) VALUES (22, 1, 2, 22, '2024-01-01', 80);
INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO, FONTE_STN, FONCODIGO) VALUES (30, 2, 1, 50, '218810101', '1.500.0000', '0500');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FK_EXTRA) VALUES (30, 2, 50, 1, 'S', 50, 30);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (30, 2, 60, 1, 'S', 50);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (30, 2, 60, '2024-02-01', 9000);
INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO, FONTE_STN, FONCODIGO) VALUES (31, 1, 1, 50, '218810101', '1.500.0000', '0500');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FK_EXTRA) VALUES (31, 1, 50, 1, 'S', 50, 31);
INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO, FONTE_STN, FONCODIGO) VALUES (36, 1, 1, 50, '113810101', '1.500.0000', '0500');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (31, 1, 60, 1, 'S', 50);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (31, 1, 60, '2024-02-01', 120);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (32, 1, 60, '2025-01-02', 5000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, DATAE, VADEM) VALUES (32, 1, 3, 50, 31, '2024-03-01', 20);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, FONTE_STN, FONCODIGO, ISF, CONTA, CONTAD, CREDI, DEBIT) VALUES (41, 1, '211110100', 1, '2024-06-01', 10, '1.800.0000', '0800', 'F', NULL, NULL, 10, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, FONTE_STN, FONCODIGO, ISF, CONTA, CONTAD, CREDI, DEBIT) VALUES (42, 1, '111110601', 1, '2024-06-01', 10, '1.500.0000', '0500', 'F', '0001', '1', 0, 10);
/* Database 2's plan entry of the bank account and an entry of its own on it; an entry of this database without
   identifier on an account that this database's plan keeps permanent and database 2's plan financial. */
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-4, 2, '111110601', 'F');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, FONTE_STN, FONCODIGO, ISF, CONTA, CONTAD, CREDI, DEBIT) VALUES (43, 2, '111110601', 1, '2024-06-01', 10, '1.700.0000', '0700', 'F', '0001', '1', 0, 10);
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-5, 1, '111110603', 'P');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-6, 2, '111110603', 'F');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, FONTE_STN, FONCODIGO, ISF, CONTA, CONTAD, CREDI, DEBIT) VALUES (44, 1, '111110603', 1, '2024-06-01', 10, '1.900.0000', '0900', NULL, NULL, NULL, 0, 10);
/* A cash entry of credit order 7: a receipt of the consignment's revenue line 62 into bank account 0001; database 2
   has the same order, line (of its own source) and entry. */
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-8, 2, '218810101', 'F');
INSERT INTO ORDCRE (PK_ORDCRE, DB, ORDCRE, EMPRESA, DTLAN) VALUES (2, 2, 7, 1, '2024-02-01');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONTE_STN, FONCODIGO) VALUES (33, 2, 62, 1, 'S', 50, '1.999.0000', '0999');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, FK_ORDCRE, DTREC, VAREC) VALUES (34, 2, 62, 2, '2024-02-01', 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, ORDCRE, DATA, DTLAN, CREDI, DEBIT) VALUES (18, 2, '0001', '1', 7, '2024-02-01', '2024-02-01', 0, 0);
/* Database 2 also keeps an extra-budget record 50 under its entity 2. */
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-4, 2, 2, 'FUNDO DA OUTRA BASE', 'N', 2);
INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO, FONTE_STN, FONCODIGO) VALUES (37, 2, 2, 50, '218810101', '1.500.0000', '0500');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-7, 1, '218810101', 'F');
INSERT INTO ORDCRE (PK_ORDCRE, DB, ORDCRE, EMPRESA, DTLAN) VALUES (1, 1, 7, 1, '2024-02-01');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONTE_STN, FONCODIGO) VALUES (32, 1, 62, 1, 'S', 50, '1.500.0000', '0500');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, FK_ORDCRE, DTREC, VAREC) VALUES (33, 1, 62, 1, '2024-02-01', 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, ORDCRE, DATA, DTLAN, CREDI, DEBIT) VALUES (17, 1, '0001', '1', 7, '2024-02-01', '2024-02-01', 0, 0);
/* An authority (entity 3) that only database 2 keeps: this database's bank account 0003 of it, the authority's
   consignment 51 received on it by credit order 8, and an entry of the authority on that account; and a bank account
   0004 of the city hall on a plan account that only database 2's plan has, whose receipt (of the consignment 52 by
   credit order 9, on another account of that plan) and payment of the period net to nothing. */
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-5, 2, 3, 'AUTARQUIA DA OUTRA BASE', 'N', 2);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (13, 1, 3, '0003', '33333-3', '001', '0745', 'ED');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FK_DESCON, FONTE_STN, FONCODIGO, BALCO_KAVO) VALUES (13, 1, '0003', '1', 13, '1.850.0000', '0850', '111110601');
INSERT INTO ORDCRE (PK_ORDCRE, DB, ORDCRE, EMPRESA, DTLAN) VALUES (3, 1, 8, 3, '2024-03-01');
INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO, FONTE_STN, FONCODIGO) VALUES (38, 1, 3, 51, '218810101', '1.850.0000', '0850');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONTE_STN, FONCODIGO) VALUES (34, 1, 63, 3, 'S', 51, '1.850.0000', '0850');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, FK_ORDCRE, DTREC, VAREC) VALUES (35, 1, 63, 3, '2024-03-01', 25);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, ORDCRE, DATA, DTLAN, CREDI, DEBIT) VALUES (19, 1, '0003', '1', 13, 8, '2024-03-01', '2024-03-01', 25, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, FONTE_STN, FONCODIGO, ISF, CONTA, CONTAD, CREDI, DEBIT) VALUES (45, 1, '111110601', 3, '2024-03-01', 10, '1.850.0000', '0850', 'F', '0003', '1', 0, 25);
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-9, 2, '111110604', 'F');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, AGENCIA, TIPO) VALUES (14, 1, 1, '0004', '44444-4', '001', '0745', 'ED');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FK_DESCON, FONTE_STN, FONCODIGO, BALCO_KAVO) VALUES (14, 1, '0004', '1', 14, '1.500.0000', '0500', '111110604');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-10, 2, '218820101', 'F');
INSERT INTO ORDCRE (PK_ORDCRE, DB, ORDCRE, EMPRESA, DTLAN) VALUES (4, 1, 9, 1, '2024-04-01');
INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO, FONTE_STN, FONCODIGO) VALUES (39, 1, 1, 52, '218820101', '1.500.0000', '0500');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONTE_STN, FONCODIGO) VALUES (35, 1, 64, 1, 'S', 52, '1.500.0000', '0500');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, FK_ORDCRE, DTREC, VAREC) VALUES (36, 1, 64, 4, '2024-04-01', 30);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, ORDCRE, DATA, DTLAN, CREDI, DEBIT) VALUES (20, 1, '0004', '1', 14, 9, '2024-04-01', '2024-04-01', 30, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, FK_DESCON_DETALHE, DATA, DTLAN, CREDI, DEBIT) VALUES (21, 1, '0004', '1', 14, '2024-04-02', '2024-04-02', 0, 30);
)");

// Rows of a dataset as "field field ...".
QStringList linhasDe(platform::data::Dataset &cds, const QStringList &campos)
{
    // The list keeps the dataset's own order and is not sorted, so the expectations fix the order
    // of the rows as well as their content. An empty dataset gives an empty list.
    QStringList result;
    // Rows that a filter would hide are listed too. The filter is not put back and the cursor is
    // left at the end, so code that relies on either after this call has to set it again.
    cds.setFiltered(false);
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList linha;
        for (const QString &campo : campos) {
            const platform::data::Value v = cds.fieldValue(campo);
            // Numbers held as decimal or floating values are brought to two places, so an amount
            // of 700 reads "700.00" whatever scale the dataset gives it. QString::number writes a
            // point in any locale, unlike the printed pages, which show "700,00". Other kinds,
            // such as the source or the account, keep their own text.
            linha.append(
                v.kind() == platform::data::Value::Kind::Decimal || v.kind() == platform::data::Value::Kind::Float
                    ? QString::number(v.toDouble(), 'f', 2)
                    : v.toString());
        }
        // Fields are joined by a plain blank and not quoted, so a name of several words runs on
        // into the next field: "1.500.0000 3 211110101 EMPENHOS DO EXERCÍCIO NÃO LIQUIDADOS
        // 400.00" is five fields.
        result.append(linha.join(u' '));
    }
    return result;
}

// Fixture of the tests that follow: it hands the rows to the base class and keeps the model under
// test. Loading further rows has to come before prepara, because the datasets are filled there and
// a row added afterwards would not be in them.
class Modelo1 : public BalancetesFixture
{
protected:
    // TEST_F builds its fixture without arguments, so a test body cannot choose the year. It has
    // to come from a constructor: the default serves the tests of this class, and a derived
    // fixture passes another one.
    explicit Modelo1(int ano = 2024)
        : BalancetesFixture(ano, linhas)
    {
    }

    void prepara(int codEmp, int assinaturas = 1, const QString &delib = QStringLiteral("285_2022"))
    {
        // The new model is built before the assignment destroys the one held so far, so for a
        // moment both exist. References taken from the old model, its datasets included, are
        // invalid after this line.
        modelo = std::make_unique<TdmModelo09_D285>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        auto &p = modelo->parametros;
        // An entity number of 0 asks for the consolidated body, and any other for that entity
        // alone: with 0 the tests below find sources of entities 1 and 2, with 2 just the source
        // 1.600.0000.
        p.CodEmp = codEmp;
        // The period is the same for each fixture, whatever year it was built with. Both ends
        // matter to the figures: a movement of 31/12/2024 counts, while those of 02/01/2025 in the
        // seed do not.
        p.DtInicio = QStringLiteral("01/01/2024");
        p.DtFim = QStringLiteral("31/12/2024");
        p.Delib = delib;
        p.DataRef = QStringLiteral("CIDADE 1/RJ, 31 de dezembro de 2024.");
        p.RgAssinaturas = assinaturas;
        // All three signature regions are asked for, so a signature that does not show in the
        // print was left out by the report and not by a parameter that nobody set.
        p.RegiaoESQ = p.RegiaoCEN = p.RegiaoDIR = true;
        // Prepara comes last because it works from the parameters above; one changed after this
        // call would not be reflected in the datasets already filled.
        modelo->Prepara();
    }

    // Owned here and empty until the first prepara, so a test must call that before it touches the
    // model. As a member of the derived class it is destroyed before the base fixture's own
    // members are.
    std::unique_ptr<TdmModelo09_D285> modelo;
};

// The same rows and period under a base fixture built for 2023, which isolates the effect of the
// year: whatever differs from the tests of Modelo1 comes from it.
class Modelo1Em2023 : public Modelo1
{
protected:
    Modelo1Em2023()
        : Modelo1(2023)
    {
    }
};

} // namespace

// Traces the seed through the four datasets. For source 1.500.0000 the obligations are the
// consignment, 120 received less 20 paid = 100; the commitment, 500 + 100 less 200 liquidated =
// 400; and the liquidated 200 itself. The receipt of 5000 dated 2025 and the larger amounts of
// database 2 (7777 and 9000) would show at once if they were let in.
TEST_F(Modelo1, FourDatasetsOfTheSessionsDatabaseBySource)
{
    prepara(0);
    // Account 0001 gives 1000 - 300 = 700, without the 50 of 2025 and the 9999 of database 2.
    // Account 0002 gives 100 - 100 + 40 = 40, so its whole balance rests on the movement of the
    // last day. Account 0004, with 30 in and 30 out, leaves no row, nor does account 0003 of
    // entity 3, which this database does not register.
    EXPECT_EQ(linhasDe(modelo->CdsAtivo, { u"FONTE"_qs, u"BALCO"_qs, u"ATIVO"_qs }),
        QStringList({ u"1.500.0000 111110601 700.00"_qs, u"1.600.0000 111110602 40.00"_qs }));
    // The commitment (two rows) read once, its unliquidated and liquidated parts each under its kind; a
    // commitment account beginning with "1" reported under 211110101.
    EXPECT_EQ(linhasDe(modelo->CdsPassivo, { u"FONTE"_qs, u"TIPO"_qs, u"BALCO"_qs, u"TIPONOME"_qs, u"PASSIVO"_qs }),
        QStringList({ u"1.500.0000 1 218810101 CONSIGNAÇÕES 100.00"_qs,
            u"1.500.0000 3 211110101 EMPENHOS DO EXERCÍCIO NÃO LIQUIDADOS 400.00"_qs,
            u"1.500.0000 4 211110101 EMPENHOS DO EXERCÍCIO LIQUIDADOS 200.00"_qs,
            u"1.600.0000 5 531100000 RESTOS A PAGAR NÃO PROCESSADOS 80.00"_qs }));
    // Source 1.800.0000 has neither a bank balance nor an obligation and still gets a row of
    // zeros, because an accounting entry of this database carries it. Sources 1.700.0000 (an entry
    // of database 2), 1.900.0000 (an entry without identifier on an account of type P) and
    // 1.850.0000 (entity 3) must stay out.
    EXPECT_EQ(linhasDe(modelo->CdsSuperavit, { u"FONTE"_qs, u"ATIVO"_qs, u"PASSIVO"_qs, u"SUPERAVIT"_qs }),
        QStringList({ u"1.500.0000 700.00 700.00 0.00"_qs, u"1.600.0000 40.00 40.00 -40.00"_qs,
            u"1.800.0000 0.00 0.00 0.00"_qs }));
    // A source without a bank account is given the text NÃO DEFINIDO in place of numbers. The
    // number 44444-4 of account 0004 is not listed beside 11111-1, although its detail row carries
    // the same source.
    EXPECT_EQ(linhasDe(modelo->CdsRel, { u"FONTE"_qs, u"CONTAS"_qs }),
        QStringList({ u"1.500.0000 11111-1"_qs, u"1.600.0000 22222-2"_qs, u"1.800.0000 NÃO DEFINIDO"_qs }));
    modelo->fechaDados();

    // With one entity the sources narrow as well: entity 2 owns account 0002 and the restos a
    // pagar of 80. Source 1.800.0000 disappears, since the entry that makes it known was booked
    // under unit 1.
    prepara(2);
    EXPECT_EQ(linhasDe(modelo->CdsAtivo, { u"FONTE"_qs }), QStringList { u"1.600.0000"_qs });
    EXPECT_EQ(linhasDe(modelo->CdsPassivo, { u"FONTE"_qs, u"PASSIVO"_qs }), QStringList({ u"1.600.0000 80.00"_qs }));
    EXPECT_EQ(linhasDe(modelo->CdsRel, { u"FONTE"_qs, u"CONTAS"_qs }), QStringList({ u"1.600.0000 22222-2"_qs }));
}

// An allocation whose account key names database 2's consignment account adds nothing: the join keeps to one
// database as well as to the key.
TEST_F(Modelo1, AnAllocationNamingAnotherDatabasesAccountAddsNothing)
{
    // The allocation is a row of database 1, but its FK_EXTRA 30 is the key of database 2's
    // record; this database's own consignment 50 has the key 31. Another connection sees the row
    // once it is committed, hence the COMMIT, and the load has to precede prepara.
    installation.load(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FK_EXTRA) "
                                     "VALUES (33, 1, 52, 1, 'S', 50, 30);\nCOMMIT;\n"));
    prepara(0);
    // Both records numbered 50 have the same account and source, so a join by key alone would not
    // bring a new row: it would disturb the first one, whose 100.00 is what this list protects.
    EXPECT_EQ(linhasDe(modelo->CdsPassivo, { u"FONTE"_qs, u"TIPO"_qs, u"PASSIVO"_qs }),
        QStringList({ u"1.500.0000 1 100.00"_qs, u"1.500.0000 3 400.00"_qs, u"1.500.0000 4 200.00"_qs,
            u"1.600.0000 5 80.00"_qs }));
    // Nor does it lower any source's surplus.
    EXPECT_EQ(linhasDe(modelo->CdsSuperavit, { u"FONTE"_qs, u"SUPERAVIT"_qs }),
        QStringList({ u"1.500.0000 0.00"_qs, u"1.600.0000 -40.00"_qs, u"1.800.0000 0.00"_qs }));
}

// A source whose obligations run onto a further page is named and headed there too.
TEST_F(Modelo1, ASourceThatRunsOntoAnotherPageIsHeadedThereToo)
{
    // Seventy consignments of 10 each, enough rows to overflow a page. Each gets an account of its
    // own, from 218800000 to 218800069, so that they cannot be merged into one row. Keys from 1000
    // and revenue lines from 3000 stay clear of those in the seed.
    QString consignacoes;
    for (int i = 0; i < 70; ++i)
        consignacoes += QStringLiteral(
            "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, BALCO_KAVO, FONTE_STN) VALUES (%1, 1, 1, %1, '2188%2', "
            "'1.500.0000');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FK_EXTRA) VALUES (%1, 1, %1, 1, "
            "'S', %1, %1);\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (%1, 1, %3, 1, 'S', %1);\n"
            "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (%1, 1, %3, '2024-02-01', 10);\n")
                            .arg(1000 + i)
                            .arg(i, 5, 10, QLatin1Char('0'))
                            .arg(3000 + i);
    installation.load(consignacoes + QStringLiteral("COMMIT;\n"));
    prepara(1);
    const platform::report::Document documento = modelo->Relatorio.render();
    int paginasDaFonte = 0;
    for (const platform::report::Page &pagina : documento.pages) {
        // Each page, whether it starts a source or continues one, has to name exactly one source.
        // The size is asserted and not just expected, because first() below needs an element.
        const QStringList fonte = pagina.textsOf(QStringLiteral("dbFonte"));
        ASSERT_EQ(fonte.size(), 1);
        EXPECT_EQ(pagina.textsOf(QStringLiteral("lblFonteRot")), QStringList { u"Fonte de Recursos:"_qs });
        EXPECT_EQ(pagina.textsOf(QStringLiteral("lblPassivoFin")), QStringList { u"PASSIVO FINANCEIRO"_qs });
        // The comparison adds 1 for a page of the source under test and 0 for another, such as the
        // page of a source that follows it.
        paginasDaFonte += fonte.first() == u"1.500.0000";
    }
    // A lower bound and not an exact count, so the test does not depend on how many rows fit on a
    // page. Without it the checks in the loop would also pass if everything fitted on one page and
    // nothing ran on.
    EXPECT_GE(paginasDaFonte, 2);
    modelo->fechaDados();
}

// For a year before 2024 the rows are grouped by the code in FONCODIGO, such as 0500, where the
// 2024 tests show the value of FONTE_STN, 1.500.0000. The seed fills both columns, so the same
// rows serve both cases.
TEST_F(Modelo1Em2023, BeforeTwoThousandTwentyFourTheSourceIsTheSourceCode)
{
    prepara(0);
    // The balances equal those of the 2024 test, the payment of May 2024 included: the period
    // still comes from the parameters, and the year changes the grouping, not the sums.
    EXPECT_EQ(
        linhasDe(modelo->CdsAtivo, { u"FONTE"_qs, u"ATIVO"_qs }), QStringList({ u"0500 700.00"_qs, u"0600 40.00"_qs }));
    EXPECT_EQ(linhasDe(modelo->CdsRel, { u"FONTE"_qs }), QStringList({ u"0500"_qs, u"0600"_qs, u"0800"_qs }));
    // The date in the title follows the year of the fixture: it reads 31/12/2023 although prepara
    // passes 31/12/2024 as the end of the period.
    EXPECT_EQ(modelo->Relatorio.layout().text(u"lblTit"_qs),
        u"MODELO 1 - BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/2023"_qs);
}

// Follows the same figures onto paper: one page per source, in the order of the sources, each with
// its own lists and totals. An amount of another source on a page would lengthen the text lists,
// which are compared whole.
TEST_F(Modelo1, OnePagePerSourceWithItsOwnListsAndTotals)
{
    prepara(0);
    const platform::report::Document documento = modelo->Relatorio.render();
    // Asserted because pages 0 to 2 are indexed below; with fewer pages those accesses would be
    // out of range.
    ASSERT_EQ(documento.pages.size(), 3u);
    EXPECT_EQ(textos(documento, u"dbFonte"_qs), QStringList({ u"1.500.0000"_qs, u"1.600.0000"_qs, u"1.800.0000"_qs }));
    const platform::report::Page &primeira = documento.pages[0];
    EXPECT_EQ(primeira.textsOf(u"lblTit"_qs),
        QStringList { u"MODELO 1 - BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/2024"_qs });
    // The ATIVO / PASSIVO headings print above the source and its accounts.
    const auto topo = [&primeira](const QString &componente) {
        // The first item of the component decides, and a component that is not on the page gives
        // -1, a value above any real position.
        for (const platform::report::PageItem &item : primeira.items)
            if (item.component == componente)
                return item.rect.top();
        return -1.0;
    };
    // This check must accompany the next one: a heading that is missing would give -1 and so pass
    // as printed above the source label.
    EXPECT_GT(topo(u"lblAtivoFin"_qs), 0);
    EXPECT_LT(topo(u"lblAtivoFin"_qs), topo(u"lblFonteRot"_qs));
    EXPECT_LT(topo(u"lblDisponib"_qs), topo(u"lblContasRot"_qs));
    EXPECT_EQ(primeira.textsOf(u"dbAtivo"_qs), QStringList { u"700,00"_qs });
    EXPECT_EQ(primeira.textsOf(u"dbTipoNome"_qs),
        QStringList({ u"CONSIGNAÇÕES"_qs, u"EMPENHOS DO EXERCÍCIO NÃO LIQUIDADOS"_qs,
            u"EMPENHOS DO EXERCÍCIO LIQUIDADOS"_qs }));
    // Each kind has a single account on this page, so its total equals its one amount; the three
    // totals add up to 100 + 400 + 200 = 700, the liabilities total checked below.
    EXPECT_EQ(primeira.textsOf(u"vTotTipo"_qs), QStringList({ u"100,00"_qs, u"400,00"_qs, u"200,00"_qs }));
    EXPECT_EQ(primeira.textsOf(u"dbTotalAtivo"_qs), QStringList { u"700,00"_qs });
    EXPECT_EQ(primeira.textsOf(u"dbTotalPassivo"_qs), QStringList { u"700,00"_qs });
    EXPECT_EQ(primeira.textsOf(u"dbSuperavit"_qs), QStringList { u"0,00"_qs });
    EXPECT_EQ(primeira.textsOf(u"DtFinal2"_qs), QStringList { u"CIDADE 1/RJ, 31 de dezembro de 2024."_qs });
    // The second source: the balance of the period's last day, its restos a pagar, a deficit.
    const platform::report::Page &segunda = documento.pages[1];
    EXPECT_EQ(segunda.textsOf(u"dbAtivo"_qs), QStringList { u"40,00"_qs });
    EXPECT_EQ(segunda.textsOf(u"dbPassivo"_qs), QStringList { u"80,00"_qs });
    EXPECT_EQ(segunda.textsOf(u"dbSuperavit"_qs), QStringList { u"-40,00"_qs });
    // The source known from an accounting entry alone still gets a page, with the placeholder for
    // its accounts and a zero total, so no source of the datasets is dropped from the print.
    EXPECT_EQ(documento.pages[2].textsOf(u"dbContas"_qs), QStringList { u"NÃO DEFINIDO"_qs });
    EXPECT_EQ(documento.pages[2].textsOf(u"dbTotalAtivo"_qs), QStringList { u"0,00"_qs });

    // Dynamic signatures: the centre and right ones, never the left; the header of the client record for the
    // consolidated body.
    const QString texto = textoPdf(modelo->Relatorio);
    EXPECT_TRUE(texto.contains(u"Conferido por"_qs));
    EXPECT_TRUE(texto.contains(u"Elaborado por"_qs));
    EXPECT_FALSE(texto.contains(u"Visto por"_qs));
    EXPECT_TRUE(texto.contains(u"CLIENTE 1"_qs));
    EXPECT_TRUE(texto.contains(u"Declaro que os valores acima descritos guardam paridade"_qs));
}

// Changes the revision and the signature mode together. The title is then the older wording, which
// carries no date, and the signatures come as the fixed block.
TEST_F(Modelo1, TitleByRevisionAndExerciseAndTheFixedSignatureBlock)
{
    // The second argument, 0, selects the fixed block. The regions are still switched on by
    // prepara, so the missing "Elaborado por" at the end shows that they have no effect in this
    // mode.
    prepara(1, 0, QStringLiteral("285_2018"));
    EXPECT_EQ(modelo->Relatorio.layout().text(u"lblTit"_qs), u"QUADRO B - MODELO 9 - BALANCETE CONTÁBIL"_qs);
    const QString texto = textoPdf(modelo->Relatorio);
    // Printed for entity 1 alone, the page carries the entity's name, whereas the consolidated
    // print is headed by the client record.
    EXPECT_TRUE(texto.contains(u"PREFEITURA"_qs));
    EXPECT_TRUE(texto.contains(u"Responsável pelo Setor Contábil:"_qs));
    EXPECT_FALSE(texto.contains(u"Elaborado por"_qs));
}
