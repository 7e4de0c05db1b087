/*
 * Builds an exercise database in which two databases share the same tables and often the same
 * codes, then opens a session on database 1, so that a query which forgets to restrict the
 * database shows up as wrong figures or names. The constructor loads the rows, creates the
 * application context and signs a user in, in that order. A test then takes a data module from
 * novo, adjusts its filter, calls Prepara or Imprime, and compares the rows that linhas turns into
 * text. Changing an amount or date here shifts the expected figures of many tests at once.
 */
#pragma once

#include "exercisedatabase.h"
#include "sessionuser.h"

#include "reports/analysis/restos/udmemprestos.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"

#include <gtest/gtest.h>

#include <memory>

// The restos analysis fixture, shared by the data module's tests and the screen's.
namespace restostest {

using namespace reports::analysis;
using namespace Qt::StringLiterals;

// Exercise 2026 of database 1, two entities; look-alike rows of database 2 come first. Position date 30/06/2026.
// 900: unprocessed resto of entity 1 (fund group 1, nature 3.3.90.30.00), liquidated once before the exercise and
//      twice in it, paid 200 in March (the payment has a sub-commitment row, the commitment has no
//      sub-commitments) and 50 after the position date, 100 cancelled in April.
// 910: processed resto of entity 2 (fund group 2, the same application code) with sub-commitments and a
//      reinforcement row of the exercise: 300 paid in February on a sub-commitment liquidated before the
//      exercise, 40 in March (on account 0001) on one liquidated in it, 25 on 31 December.
// 10:  budget commitment of March, 500 of 800 liquidated.
// 20:  commitment of February on a restos line of the budget (both of the exercise's parts), 50 cancelled in May.
class RestosPagar : public ::testing::Test
{
protected:
    // GoogleTest constructs the fixture anew for each test, so this whole set-up runs every time,
    // and rows a test loads afterwards come on top of it.
    RestosPagar()
    {
        // The client record of database 2 goes in ahead of the session's, so code that simply
        // takes the first record finds the wrong one.
        QString sql = u"INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);"_s + clientRecordSql(2, u"2026"_s)
            + clientRecordSql(1, u"2026"_s);
        // Gives the client record of database 2 the key -2, apart from the session's record. This
        // must happen before the rows below are appended: they contain the same text, and
        // replacing it there would, for example, turn the TABEMPRESA row of database 2 into a
        // second row with key -2.
        sql.replace(u"VALUES (-1, 2,"_s, u"VALUES (-2, 2,"_s);
        // A cancellation is a DESPES row of its own with a negative amount, tied to its commitment
        // by PKEMPA: 901 takes 100 off 900. At 30/06/2026 the balance of 900 is 1000 - 200 - 100 =
        // 700, and that of 910 is 500 - 300 - 40 = 160; the reinforcement of 100 on 910 does not
        // enter its carried balance of 500. Several rows of database 2 carry amounts such as 9999,
        // 8888 or 7777, which would stand out in any total they leaked into. New rows need keys
        // not yet used in their table.
        installation.load(sql
            + uR"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-1, 2, 1, 'OUTRA BASE', 'T');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-2, 1, 1, 'PREFEITURA', 'T');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-3, 1, 2, 'FUNDO DE SAUDE', 'T');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (-1, 2, '3.3.90.30.00', 'OUTRA BASE');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (-2, 1, '3.3.90.30.00', 'MATERIAL DE CONSUMO');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (-1, 2, '1', 'OUTRA BASE');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (-2, 1, '1', 'ORDINARIOS');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-1, 2, '1', '100', 'OUTRA BASE');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-2, 1, '1', '100', 'GERAL');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-1, 1, '1', 'CORRENTE');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-2, 1, '2', 'ANTERIORES');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (-1, 2, 1, 'OUTRA BASE');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (-2, 1, 1, 'CREDOR A');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (-3, 1, 2, 'CREDOR B');
INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (-1, 1, '0001');
INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (-2, 1, '0002');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (-1, 1, '0001', 1);
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (-2, 1, '0002', 1);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONGRUPO) VALUES (-1, 2, 40, 1, 'S', '321100000', 'N', '1');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONGRUPO) VALUES (-2, 1, 40, 1, 'S', '321100000', 'N', '1');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONGRUPO) VALUES (-3, 1, 41, 2, 'S', '321100000', 'S', '2');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (-4, 1, 10, 1, 'N', '1', '1', '100');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (-5, 1, 11, 1, 'N', '321100000', 'N', '1', '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, SUBEM, VINGRUPO, VINCODIGO) VALUES (-1, 2, 900, '312', 40, 1, '2025-09-14', 9999, 9999, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, SUBEM, VINGRUPO, VINCODIGO, CATEC) VALUES (-2, 1, 900, '312', 40, 1, '2025-09-14', 1000, 200, 0, '1', '100', '3.3.90.30.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-3, 1, 901, 900, '312', 40, 1, '2026-04-15', -100, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, SUBEM, VINGRUPO, VINCODIGO) VALUES (-4, 1, 910, '318', 41, 2, '2025-05-01', 500, 300, 1, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (8, 1, 910, '318', 41, 2, '2026-01-10', 100, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-5, 1, 10, '10', 10, 1, '2026-03-03', 800, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-6, 1, 20, '20', 11, 2, '2026-02-02', 400, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-7, 1, 21, 20, '20', 11, 2, '2026-05-05', -50, 0, '1', '100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-1, 1, 900, 1, '2025-11-20', 400);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-2, 1, 900, 2, '2026-02-10', 300);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-3, 1, 900, 3, '2026-03-05', 100);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-4, 1, 910, 1, '2025-06-01', 500);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-7, 1, 910, 2, '2026-03-01', 40);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-5, 1, 10, 1, '2026-03-20', 500);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-6, 1, 20, 1, '2026-02-10', 100);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-1, 1, 900, 1, 2);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-2, 1, 910, 1, 1);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-3, 1, 910, 2, 2);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-1, 2, 900, 1, '2026-03-10', 7777, '0001', 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-2, 1, 900, 1, '2026-03-10', 200, '0001', 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-3, 1, 900, 2, '2026-08-01', 50, '0001', 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-4, 1, 910, 1, '2026-02-20', 300, '0002', 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-5, 1, 910, 2, '2026-03-12', 40, '0001', 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-6, 1, 910, 1, '2026-12-31', 25, '0002', 1);
)"_s
            // More of database 2 beside the session's: its logo shown and its client record of another exercise,
            // the bank accounts, 900 liquidated in the exercise, 910's sub-commitment 2 liquidated before it, the
            // budget line and commitment 10.
            + uR"(
INSERT INTO LOGO (PK_LOGO, DB, EMPRESA, MOSTRA) VALUES (-1, 2, 1, 'S');
UPDATE CADCLI SET MEXER = '2025' WHERE DB = 2;
INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (-3, 2, '0001');
INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (-4, 2, '0002');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (-3, 2, '0001', 1);
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (-4, 2, '0002', 1);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-8, 2, 900, 2, '2026-02-10', 9999);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-4, 2, 910, 2, 2);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-9, 2, 910, 2, '2025-06-01', 40);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (-6, 2, 10, 1, 'N', '1', '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-8, 2, 10, '10', 10, 1, '2026-03-03', 8888, 0, '1', '100');
COMMIT;
)"_s);
        // The rows are in place before the context exists, and core::dm() is used only after this
        // call.
        context.create({ u"kavoqz"_s });
        // The session works on database 1, the one whose rows the tests expect.
        core::dm()->CadCli->refreshConnection(1);
        // MASTER may print the consolidated body and any of the entities used here; a test of
        // refused access signs in another user for its own scope.
        usuario.emplace(SessionUser::Fields { .nome = u"MASTER"_s });
    }

    // Returns a module that is not prepared yet, so the caller can still change the filter. The
    // report that Prepara returns is a plain pointer which the tests use while they hold the
    // module.
    std::unique_ptr<TdmEmpRestos> novo(TipoRelatorio tipo)
    {
        auto m = std::make_unique<TdmEmpRestos>(*core::dm());
        m->filtro.tipo = tipo;
        // This date leaves out two payments of the data: 50 on 900 of 1 August and 25 on 910 of 31
        // December. A test that moves it to 31/12/2026 sees the processed payments of 910 grow
        // from 300 to 325.
        m->filtro.evdata = u"30/06/2026"_s;
        return m;
    }

public:
    // "PKEMP NEMPG SALDOANT PROCESSADO NPROCESSADO PAGOP PAGONP ANULADO SALDO" per row, in print order.
    static QStringList linhas(TdmEmpRestos &m, const QStringList &mais = {})
    {
        // Uses nothing of the fixture's state, being static and public, so tests built on another
        // fixture can call it with their own module.
        QStringList r;
        auto &cds = m.cdsDados;
        // Goes back to the first row, so the result does not depend on where the cursor was, and
        // leaves the cursor past the last one. An empty data set gives an empty list.
        for (cds.first(); !cds.eof(); cds.next()) {
            // The key comes first and as it is, without decimals; tests pick out rows by this
            // leading number.
            QStringList l { cds.fieldValue(u"PKEMP"_s).toString() };
            // The seven fixed amounts follow the key directly, then the fields in mais in the
            // order given. Counting from 0, PAGOP is section 4, SALDO section 7 and the first
            // extra field section 8; tests cut the text by these positions, so a field inserted
            // here would shift them. Amounts have two decimals and a point, as in 1000.00, unlike
            // the printed 1.000,00.
            for (const QString &f : QStringList { u"SALDOANT"_s, u"PROCESSADO"_s, u"NPROCESSADO"_s, u"PAGOP"_s,
                                        u"PAGONP"_s, u"ANULADO"_s, u"SALDO"_s }
                    + mais)
                l.append(cds.fieldValue(f).toDecimal(2).toString());
            // A single space separates the values, which is what lets the tests split a row with
            // section.
            r.append(l.join(u' '));
        }
        return r;
    }

protected:
    // The order of these members matters: they are destroyed in reverse, so the user goes first,
    // then the context, and the installation beneath both goes last.
    ExerciseInstallation installation;
    core::ApplicationContext context;
    // Optional because members are initialised before the constructor's body runs, while the user
    // is to be created after the context.
    std::optional<SessionUser> usuario;
};

} // namespace restostest
