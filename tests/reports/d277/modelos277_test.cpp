/*
 * Builds annex reports from one seeded installation and compares the rows of their datasets and
 * the texts of their printed pages with literal expectations. A typical test fills a launcher or a
 * filter, constructs a report module on the shared data module, prepares it, reads its dataset,
 * renders its report and closes its data. Modules that print through their own entry point are
 * caught by a device hook, which receives the report in place of a printer. The seed serves all
 * the tests, so a row added for one report can change the numbers of another.
 */
#include "exercisedatabase.h"

#include "reports/d277/udmd200.h"
#include "reports/d277/udmmodelo20_d277.h"
#include "reports/d277/udmmodelo2_d277.h"
#include "reports/d277/udmmodelocancrestos_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"

#include <QMap>

#include <functional>

#include <gtest/gtest.h>

using namespace reports::d277;

namespace {

// Two entities of the session's database 1 (the second headed by the client record) and look-alike rows of
// database 2 before them.
class Modelos277 : public ::testing::Test
{
protected:
    // The seed goes in before the context is created, and the client record is refreshed last,
    // because core::dm() is used here only once the context exists.
    Modelos277()
    {
        QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(2, QStringLiteral("2024")) + clientRecordSql(1, QStringLiteral("2024"));
        // Both client records come from one function; the one of database 2 is moved from key -1
        // to -2 so that they do not share a key. The pattern includes the database number after
        // the key, which keeps the record of database 1 out of the replacement.
        sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
        // Rows of database 2 repeat numbers of database 1 (ficha 60, commitment 300, account 0001)
        // with amounts such as 9999 or the name OUTRA BASE, so a query that forgets the DB column
        // shows up as a wrong sum or name. Other rows sit just outside a rule: a later year, or a
        // type or account class that a report leaves out. Keys are unique within a table across
        // both databases, so a test that loads more rows has to pick free ones.
        installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-1, 2, 1, 'OUTRA BASE', 'T', 1);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME, TIPO, CRC_CONT) VALUES (-2, 1, 1, 'PREFEITURA', 'RUA A', '11.111.111/0001-11', 'T', 1, 'QZ-123');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-3, 1, 2, 'CAMARA', 'N', 2);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (100, 2, 9, 'OUTRA BASE', '9');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (101, 1, 9, 'MINISTERIO DA SAUDE', '00.394.544/0001-85');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (102, 1, 10, 'GOVERNO DO ESTADO', '42.498.600/0001-71');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (-1, 2, 50, 1, 'S', '321110000', 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (-2, 1, 50, 1, 'S', '321110000', 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (-3, 1, 51, 2, 'S', '321120000', 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (-4, 1, 52, 1, 'S', '321110000', 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, FK_DESFOR) VALUES (-1, 2, 100, '45', 1, '2023-05-10', 5555, 100);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, FK_DESFOR) VALUES (-2, 1, 100, '45', 1, '2023-05-10', 1000, 101);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, FK_DESFOR) VALUES (99, 1, 100, '45', 1, '2023-06-10', 200, 102);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, FK_DESFOR) VALUES (-3, 1, 110, '46', 1, '2022-07-01', 300, 102);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, PRODU) VALUES (-4, 2, 201, 100, '7', 50, '2024-03-01', -999, 'Prescrição');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, PRODU) VALUES (-5, 1, 201, 100, '7', 50, '2024-03-01', -100, 'Prescrição');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, PRODU) VALUES (-6, 1, 202, 100, '7', 50, '2024-03-01', -50, 'Prescrição');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, PRODU) VALUES (-7, 1, 203, 110, '8', 51, '2024-04-01', -30, 'Baixa');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, PRODU) VALUES (-8, 1, 204, 100, '9', 50, '2025-01-02', -5, 'Fora');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, PRODU) VALUES (-9, 1, 205, 100, '10', 52, '2024-03-01', -7, 'Não processado');
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CODIF_CONC, TIPO, LEGISLACAOTIPO, DATA, VALOR) VALUES (-1, 2, 1, 9, 5, '1', '2024-02-01', 999);
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CODIF_CONC, TIPO, LEGISLACAOTIPO, DATA, VALOR) VALUES (-2, 1, 1, 9, 5, '1', '2024-02-01', 100);
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CODIF_CONC, TIPO, LEGISLACAOTIPO, DATA, VALOR) VALUES (-3, 1, 1, 9, 5, '4', '2024-02-01', 50);
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CODIF_CONC, TIPO, LEGISLACAOTIPO, DATA, VALOR) VALUES (-4, 1, 1, 9, 4, '9', '2024-03-01', 20);
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CODIF_CONC, TIPO, LEGISLACAOTIPO, DATA, VALOR) VALUES (-5, 1, 2, 10, 6, '5', '2024-04-01', 70);
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CODIF_CONC, TIPO, LEGISLACAOTIPO, DATA, VALOR) VALUES (-6, 1, 1, 10, 1, '3', '2024-04-01', 5);
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CODIF_CONC, TIPO, LEGISLACAOTIPO, DATA, VALOR) VALUES (-7, 1, 1, 10, 7, '3', '2024-05-01', 8);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FUNCAO, TIPO, PROGRAMA, FONGRUPO, FONCODIGO, DOTAC) VALUES (-10, 2, 60, 1, 'N', '12', 'FM', '0001', '01', '100', 99999);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FUNCAO, TIPO, PROGRAMA, FONGRUPO, FONCODIGO, DOTAC) VALUES (-11, 1, 60, 1, 'N', '12', 'fm', '0001', '01', '100', 1000);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FUNCAO) VALUES (-12, 1, 61, 2, 'S', '04');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FUNCAO, DOTAC, CREDITO, FONGRUPO) VALUES (-13, 1, 62, 1, 'N', '12', 0, 'ES', '02');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FUNCAO, DOTAC, CREDITO) VALUES (-14, 1, 63, 1, 'N', '10', 0, 'EX');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO, EVGRUPO) VALUES (-20, 2, 300, '30', 60, 9, '2024-02-01', 500, 'Outra', '001', '002', '010');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO, EVGRUPO) VALUES (-21, 1, 300, '30', 60, 9, '2024-02-01', 500, 'Merenda escolar', '001', '002', '010');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO, EVGRUPO) VALUES (21, 1, 300, '30', 60, 9, '2024-02-05', 80, 'Reforço', '001', '002', '010');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU) VALUES (-22, 1, 301, '31', 61, 10, '2024-03-01', 200, 'Retenção');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, VALOR) VALUES (-1, 2, 1, 300, 2, 1, '2024-02-10', 9999);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, VALOR) VALUES (-2, 1, 1, 300, 2, 1, '2024-02-10', 100);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-1, 2, 300, 2, 1);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (-1, 2, -1, 90, 999);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-2, 1, 300, 2, 1);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (-2, 1, -2, 90, 12.5);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (-3, 1, -2, 91, 2.5);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-3, 1, 300, 3, 1);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (-4, 1, -3, 90, 7);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, ORDPG, DTLAN, VALOR) VALUES (-3, 1, 1, 300, 2, '2024-02-10', 150);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, ORDPG, DTLAN, VALOR) VALUES (-4, 1, 2, 301, 3, '2024-03-05', 200);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, ORDPG, DTLAN, VALOR) VALUES (-5, 1, 2, 301, 4, '2025-01-05', 1);
INSERT INTO CHEQORD (PK_CHEQORD, DB, ORDPG, CHEQN, CONTA) VALUES (1, 2, 1, '999999', '9999');
INSERT INTO CHEQORD (PK_CHEQORD, DB, ORDPG, CHEQN, CONTA) VALUES (2, 1, 1, '000123', '0001');
INSERT INTO CHEQORD (PK_CHEQORD, DB, ORDPG, CHEQN, CONTA) VALUES (3, 1, 1, '000124', '0002');
INSERT INTO CHEQORD (PK_CHEQORD, DB, ORDPG, CHEQN, CONTA) VALUES (4, 1, 2, '000125', '0002');
INSERT INTO CHEQORD (PK_CHEQORD, DB, ORDPG, CHEQN, CONTA) VALUES (5, 1, 3, '000126-TED-0001-2024-BB-CAIXA1', '0001');
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, PRODU) VALUES (-1, 1, 1, 1, 'Primeira parcela');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, LEI, DATAPUB) VALUES (-1, 2, 1, '001/2024', '9.999', '2024-02-01');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, LEI, DATAPUB) VALUES (-2, 1, 1, '001/2024', '1.845', '2024-02-01');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, LEI, DATAPUB) VALUES (-3, 1, 2, '002/2024', '1.845', '2024-02-15');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, LEI, DATAPUB) VALUES (-4, 1, 3, '090/2023', '1.845', '2023-12-01');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (-1, 2, 60, 1, '2024-02-02', 3, 9999);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (-2, 1, 60, 1, '2024-02-02', 3, 300);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (-3, 1, 62, 1, '2024-02-02', 2, 400);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (-4, 1, 60, 1, '2024-02-03', 1, 50);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (-5, 1, 63, 1, '2024-02-03', 4, 70);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (-6, 1, 60, 2, '2024-05-01', 2, 10);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (-7, 1, 60, 3, '2024-02-02', 3, 5);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (-8, 1, 60, 1, '2024-02-02', 5, 11);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, CONTA, CONTAC, BALCO) VALUES (-1, 2, 1, '999', '0001', '9999', '111110601');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, CONTA, CONTAC, BALCO) VALUES (-2, 1, 1, '001', '0001', '0745-1', '111110601');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, CONTA, CONTAC, BALCO, DATA_ENCERRA) VALUES (-3, 1, 2, '104', '0002', '2222-2', '111110602', '2024-06-30');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, CONTA, CONTAC, BALCO) VALUES (-4, 1, 1, '001', '0003', '3333', '311100000');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, CONTA, CONTAC, BALCO) VALUES (-5, 1, 1, '237', '0004', '4444', '111110603');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (-1, 2, '0001', '2024-03-01', 0, 99999, '2024-03-02', NULL);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (-2, 1, '0001', '2024-03-01', 0, 1000, '2024-03-02', NULL);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (-3, 1, '0001', '2023-12-20', 0, 15, NULL, NULL);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (-4, 1, '0001', '2024-05-01', 0, 70, NULL, '2025-01-10');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (-5, 1, '0001', '2024-06-01', 25, 0, NULL, '2025-01-05');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (-6, 1, '0002', '2024-02-01', 0, 500, '2024-02-02', NULL);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (-7, 1, '0003', '2024-02-01', 0, 10, '2024-02-02', NULL);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (-8, 1, '0004', '2024-02-01', 0, 0, '2024-02-02', NULL);
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-1, 2, '1', '0001', '2024-01-10', '2024-01-31', 999, 'P', 1, '1', 'OUTRA BASE');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-2, 1, '1', '0001', '2023-12-28', '2024-01-01', 4200, 'P', 9871, '850321', 'CHEQUE A');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-3, 1, '5', '0001', '2024-03-10', '2024-03-31', 100, 'B', 2, 'T1', 'TARIFA');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-6, 1, '5', '0001', '2024-03-10', '2024-03-31', 100, 'B', 6, 'T1', 'TARIFA');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-4, 1, '2', '0002', '2024-04-01', '2024-04-30', 55, 'P', 3, 'D1', 'DEPÓSITO');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-5, 1, '1', '0001', '2025-01-02', '2025-01-31', 7, 'P', 4, 'X', 'DEPOIS');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, DATAREG, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO, NOTA_EXPLICATIVA, VALOR) VALUES (-1, 1, '1', '0001', '2023-12-28', '2024-01-31', '2024-01-08', 'P', 9871, '850321', 'COMPENSAÇÃO', 'Compensado', 4200);
INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, CARGO, NOME, MATRICULA) VALUES (-1, 1, 1, 1, 'TESOUREIRO', 'TESOUREIRO', 'JOSE TESOUREIRO', 'T-777');
INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, CARGO, NOME, MATRICULA) VALUES (-2, 1, 1, 2, 'CONTADOR', 'CONTADOR', 'ANA CONTADORA', 'C-555');
INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, CARGO, NOME, MATRICULA) VALUES (-3, 1, 1, 3, 'PREFEITO', 'PREFEITO', 'PEDRO PREFEITO', 'P-111');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, DATAREG, ORIGEM, REG_ORIGEM, CHEQN, DESCRICAO, NOTA_EXPLICATIVA, VALOR) VALUES (-2, 1, '5', '0001', '2024-03-10', '2025-02-28', '2025-02-01', 'B', 2, 'T1', 'TARIFA PAGA', 'Depois', 100);
COMMIT;
)"));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
    }

    // Turns a dataset into comparable text: a row becomes its fields joined with bars, and the
    // rows are sorted, so an expectation fixes the content but not the order of the dataset. The
    // walk starts at the first row by itself and leaves the cursor at the end.
    static QStringList linhas(platform::data::Dataset &cds, const QStringList &campos)
    {
        QStringList result;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList row;
            for (const QString &campo : campos) {
                const platform::data::Value v = cds.fieldValue(campo);
                // Amounts are brought to two decimals, so 150 reads 150.00 whichever of the two
                // numeric kinds the column has.
                if (v.kind() == platform::data::Value::Kind::Decimal || v.kind() == platform::data::Value::Kind::Float)
                    row.append(v.toDecimal(2).toString());
                else if (v.kind() == platform::data::Value::Kind::DateTime)
                    row.append(v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
                else
                    row.append(v.toString());
            }
            result.append(row.join(u'|'));
        }
        // The sort goes by character code, and expected rows have to be written in that order: a
        // row with "Ex|" comes before one with "E|", because x is below the bar.
        result.sort();
        return result;
    }

    // Every text of the printed pages, in print order.
    static QStringList textos(platform::report::Report &relatorio)
    {
        QStringList result;
        // The report is rendered on each call, so the module's data must still be open: the
        // callers take the texts before fechaDados.
        const platform::report::Document documento = relatorio.render();
        for (const platform::report::Page &page : documento.pages) {
            for (const platform::report::PageItem &item : page.items) {
                // The list has one entry per printed item, and contains or count on it compares
                // whole items. An amount inside a longer text is therefore not found, and a text
                // wrapped over several items is found only in pieces.
                if (!item.text.isEmpty())
                    result.append(item.text);
            }
        }
        return result;
    }

    // Prints through the model's own entry point: `leitura` reads the report and its data as the printer gets them.
    static void imprime(
        const std::function<void()> &imprimir, const std::function<void(platform::report::Report &)> &leitura)
    {
        // Stays false when the entry point returns without handing over a report. The expectations
        // inside leitura would then not run at all, and the test would pass without having checked
        // anything.
        bool impresso = false;
        // The hook is a static member, so it is shared by the models, and this lambda captures
        // local variables by reference. It has to be cleared again before the function returns, or
        // a later print would reach variables that no longer exist.
        reports::infra::TdmModelo::dispositivo = [&](platform::report::Report &r) {
            impresso = true;
            leitura(r);
        };
        imprimir();
        reports::infra::TdmModelo::dispositivo = nullptr;
        EXPECT_TRUE(impresso);
    }

    // Declared before the context, so it is built first and destroyed last: the context is torn
    // down while the installation still exists.
    ExerciseInstallation installation { 2024 };
    core::ApplicationContext context;
};

} // namespace

// Of the five cancellations of database 1, three count. One is dated in the following year,
// outside the period, and one is on ficha 52, whose RPROC is N. Cancellation 7 has two entries,
// 100 and 50, which become one row of 150; cancellation 8 gives 30. The stored amounts are
// negative and the report shows them as positive.
TEST_F(Modelos277, Modelo39ListsTheCancellationsOfTheSessionsDatabaseInThePeriod)
{
    const QStringList campos { QStringLiteral("NUMEROCANCELAMENTO"), QStringLiteral("NUMEROEMPENHO"),
        QStringLiteral("JUSTIFICATIVA"), QStringLiteral("VALOR_ORIG"), QStringLiteral("FORNECEDORNOME"),
        QStringLiteral("VALOR_CANCELADO") };
    // Entity 0 stands for all entities. Entity 2 keeps only cancellation 8, whose ficha 51 belongs
    // to it. The original value and the supplier come from one entry of the cancelled commitment:
    // commitment 100 also has a later entry of 200 with another supplier, which changes neither
    // the 1000.00 nor the name.
    for (const auto &[codEmp, esperado] :
        { std::pair { 0,
              QStringList { QStringLiteral("7|45/2023|Prescrição|1000.00|MINISTERIO DA SAUDE|150.00"),
                  QStringLiteral("8|46/2022|Baixa|300.00|GOVERNO DO ESTADO|30.00") } },
            std::pair { 2, QStringList { QStringLiteral("8|46/2022|Baixa|300.00|GOVERNO DO ESTADO|30.00") } } }) {
        SCOPED_TRACE(codEmp);
        // A new module for each entity, so that no filter and no open data carry over from the
        // previous round.
        TDmModeloCancRestos_D277 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        auto &p = modelo.FiltroTela;
        p.CodEmp = codEmp;
        p.DtInicio = QStringLiteral("01/01/2024");
        p.DtFim = QStringLiteral("31/12/2024");
        p.Delib = QStringLiteral("277_2023");
        // 0 and 1 select different declarations, and the branches below look for the matching
        // text: the plain statement for 0 and textoDeclaracao(1) for 1.
        p.rgParidade = codEmp == 0 ? 0 : 1;
        // In mode 1 the signatures are those of the regions switched on. Only the right one is, so
        // "Elaborado por" is expected on the page and "Visto por" is not.
        p.RgAssinaturas = 1;
        p.RegiaoDIR = true;
        modelo.Prepara();
        EXPECT_EQ(linhas(modelo.CdsCanc, campos), esperado);
        const QStringList impresso = textos(modelo.Relatorio);
        EXPECT_TRUE(impresso.contains(
            QStringLiteral("MODELO 39 - RELAÇÃO DOS RESTOS A PAGAR PROCESSADOS CANCELADOS NO EXERCÍCIO")));
        EXPECT_TRUE(impresso.contains(QStringLiteral("Período: 01/01/2024 até 31/12/2024")));
        EXPECT_TRUE(impresso.contains(QStringLiteral("Elaborado por")));
        EXPECT_FALSE(impresso.contains(QStringLiteral("Visto por")));
        if (codEmp == 0) {
            EXPECT_TRUE(impresso.contains(QStringLiteral("CLIENTE 1")));
            // The printed total, 150 + 30. The -999 that database 2 holds for the same
            // cancellation number would change it.
            EXPECT_TRUE(impresso.contains(QStringLiteral("180,00")));
            EXPECT_TRUE(impresso.contains(
                QStringLiteral("Declaro que as informações acima prestadas são verdadeiras e fidedignas.")));
        } else {
            EXPECT_TRUE(impresso.contains(reports::infra::textoDeclaracao(1)));
        }
        modelo.fechaDados();
    }
}

// Receipts that agree in all fields but the amount are added up. The federal grant of 150 is 100 +
// 50 from two receipts of one day with LEGISLACAOTIPO 1 and 4, so both codes count as Federal.
// Type codes 4 and 7 both print as Auxílio, and the receipt of 5 with type 1 is left out.
TEST_F(Modelos277, Modelo16SumsTheReceiptsOfABodyTypeSphereAndDayWithoutAnAppliedValue)
{
    ContextoAnexos277 lancador;
    lancador.AnoATUAL = QStringLiteral("2024");
    lancador.DtInicioTexto = QStringLiteral("01/01/2024");
    lancador.DtFimTexto = QStringLiteral("30/06/2024");
    lancador.DataRef = QStringLiteral("CIDADE 1/RJ, 30 de junho de 2024.");
    lancador.ModoAssinaturas = 0;
    const QStringList campos { QStringLiteral("CONCNOME"), QStringLiteral("CNPJ_CONC"), QStringLiteral("TIPO"),
        QStringLiteral("ESFERA"), QStringLiteral("DATARECEBIMENTO"), QStringLiteral("VALORRECEBIDO") };
    // LEGISLACAOTIPO 9 has no sphere, hence the two bars in a row for the receipt of 20; code 3
    // gives Municipal and code 5 Estadual. Entity 2 sees its single receipt of 70. The 999 of
    // database 2 falls on the same body, type and day as the grant of 150 and would swell it.
    for (const auto &[codEmp, esperado] :
        { std::pair { 0,
              QStringList { QStringLiteral("GOVERNO DO ESTADO|42.498.600/0001-71|Auxílio|"
                                           "Municipal|01/05/2024|8.00"),
                  QStringLiteral("GOVERNO DO ESTADO|42.498.600/0001-71|"
                                 "Contribuição|Estadual|01/04/2024|70.00"),
                  QStringLiteral("MINISTERIO DA SAUDE|00.394.544/0001-85|Auxílio||"
                                 "01/03/2024|20.00"),
                  QStringLiteral("MINISTERIO DA SAUDE|00.394.544/0001-85|"
                                 "Subvenção|Federal|01/02/2024|150.00") } },
            std::pair { 2,
                QStringList { QStringLiteral(
                    "GOVERNO DO ESTADO|42.498.600/0001-71|Contribuição|Estadual|01/04/2024|70.00") } } }) {
        SCOPED_TRACE(codEmp);
        // The entity is written to the launcher before the module is built from it, so it is right
        // whether the module reads it at once or later.
        lancador.CODEMP = codEmp;
        TdmModelo20_D277 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        // DELIB decides the number in the printed caption: 277_2018 gives Modelo 16 and an empty
        // value gives Modelo 20. It has to be set before Prepara.
        modelo.DELIB = codEmp == 0 ? QStringLiteral("277_2018") : QString();
        modelo.Prepara();
        EXPECT_EQ(linhas(modelo.CDSCONV, campos), esperado);
        const QStringList impresso = textos(modelo.Relatorio);
        EXPECT_TRUE(impresso.contains(QStringLiteral("DEMONSTRATIVO DAS SUBVENÇÕES E AUXÍLIOS")));
        EXPECT_TRUE(impresso.contains(QStringLiteral("01/01/2024 até 30/06/2024")));
        EXPECT_TRUE(impresso.contains(QStringLiteral("CIDADE 1")));
        EXPECT_TRUE(impresso.contains(QStringLiteral("Exercício: 2024")));
        EXPECT_TRUE(impresso.contains(QStringLiteral("Valor Aplicado (R$)")));
        // The fixed block of mode 0, no region.
        EXPECT_TRUE(impresso.contains(QStringLiteral("Responsável pela Elaboração")));
        EXPECT_FALSE(impresso.contains(QStringLiteral("Elaborado por")));
        if (codEmp == 0) {
            EXPECT_TRUE(impresso.contains(QStringLiteral("Modelo 16 da Deliberação KAVO-QZ nº 277/17")));
            EXPECT_TRUE(impresso.contains(QStringLiteral("CLIENTE 1")));
            // The received amount prints once: no applied value is made of it.
            EXPECT_EQ(impresso.count(QStringLiteral("150,00")), 1);
        } else {
            EXPECT_TRUE(impresso.contains(QStringLiteral("Modelo 20 da Deliberação KAVO-QZ nº 277/17")));
            // An entity whose registry does not say "T" is headed by the client record.
            EXPECT_TRUE(impresso.contains(QStringLiteral("CLIENTE 1")));
        }
        modelo.fechaDados();
    }
}

// Shows where a report heading takes its data. Entity 1 has MNOME T and answers with its own name
// and registry number; entity 2 has N and entity 0 is no single entity, so both fall back to the
// client record.
TEST_F(Modelos277, TheHeaderOfTheLauncherAddsTheClientsCity)
{
    EXPECT_EQ(retornaEntidade277(*core::dm(), QStringLiteral("NOME"), 1), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(retornaEntidade277(*core::dm(), QStringLiteral("CNPJ"), 1), QStringLiteral("11.111.111/0001-11"));
    EXPECT_EQ(retornaEntidade277(*core::dm(), QStringLiteral("NOME"), 2), QStringLiteral("CLIENTE 1"));
    EXPECT_EQ(retornaEntidade277(*core::dm(), QStringLiteral("ENDERECO"), 0), QStringLiteral("RUA 1"));
    // The city is that of the client record even for entity 1, whose own row supplies the name and
    // the registry number.
    EXPECT_EQ(retornaEntidade277(*core::dm(), QStringLiteral("CIDADE"), 1), QStringLiteral("CIDADE 1"));
    EXPECT_EQ(retornaEntidade277(*core::dm(), QStringLiteral("CIDADE"), 0), QStringLiteral("CIDADE 1"));
    // UF gives an empty string even for an entity with its own header, so a caller must not count
    // on a state here.
    EXPECT_EQ(retornaEntidade277(*core::dm(), QStringLiteral("UF"), 1), QString());
}

// The discounts of a payment are the withholdings of the instalments its order pays: order 1 pays instalment 2 of
// commitment 300 (12,50 and 2,50 kept back); instalment 3, which no order pays, and database 2's look-alike add none.
// A document number of the column's 30 characters prints whole, wrapped in its column.
TEST_F(Modelos277, AnexoIXListsThePaymentsWithTheFirstChequeUnderTheFiltersBound)
{
    ContextoAnexos277 lancador;
    // This module takes its period from the session variables and not from the launcher. They are
    // written with dots and printed with slashes, as the check on the period line shows.
    core::DataInicialRel = QStringLiteral("01.01.2024");
    core::DataFinalRel = QStringLiteral("31.12.2024");
    const QStringList campos { QStringLiteral("EMPRESA"), QStringLiteral("NEMPG"), QStringLiteral("VAPAG"),
        QStringLiteral("DESCO"), QStringLiteral("CONTA"), QStringLiteral("NROCHEQUE"), QStringLiteral("NOME") };
    // Order 1 has two cheques, 000123 on account 0001 and 000124 on account 0002. Only the first
    // is shown, and the account in the row is that of the same cheque. Order 2 has a single
    // cheque, on account 0002.
    const QString r100 = QStringLiteral("1|30|100.00|15.00|0001|000123|MINISTERIO DA SAUDE");
    const QString r150 = QStringLiteral("1|30|150.00|0.00|0002|000125|MINISTERIO DA SAUDE");
    // Commitment 301 has a second payment, of 1, dated in the following year; it is outside the
    // period and has no row in the expectations.
    const QString r200 = QStringLiteral("2|31|200.00|0.00|0001|000126-TED-0001-2024-BB-CAIXA1|GOVERNO DO ESTADO");
    // One run of the report: the entity and the filters that go in, the rows expected from them,
    // and the texts in which the module describes its filter and its expense type. An empty text
    // here means that the module's text must be empty too.
    struct Caso
    {
        int codEmp;
        QString grupo, conta;
        bool orca, extra;
        QStringList linhas;
        QString filtro, tipo;
    };
    // A blank application group keeps only the payments whose commitment has one: commitment 301 has none.
    const Caso semGrupo { 0, {}, {}, true, true, { r100, r150 }, {}, {} };
    // These cases need the group 002 that commitment 301 receives further down; without it r200
    // would be missing from the runs with a blank group. Group 001 leaves r200 out again, and
    // account 0001 drops the payment whose cheque is on 0002. The two type flags split the list by
    // the EXTRA mark of the ficha, which is N on ficha 60 and S on ficha 61.
    const QList<Caso> casos {
        { 0, {}, {}, true, true, { r100, r150, r200 }, {}, {} },
        { 0, QStringLiteral("001"), {}, true, true, { r100, r150 }, QStringLiteral("VINGRUPO = 001 VINCODIGO = "), {} },
        { 0, {}, QStringLiteral("0001"), true, true, { r100, r200 }, QStringLiteral(" - CONTA BANCÁRIA: 0001 -"), {} },
        // The account is a value, never a condition of its own.
        { 0, {}, QStringLiteral("0001' OR '1' = '1"), true, true, {},
            QStringLiteral(" - CONTA BANCÁRIA: 0001' OR '1' = '1 -"), {} },
        { 0, {}, {}, true, false, { r100, r150 }, {}, QStringLiteral("ORÇAMENTÁRIA") },
        { 0, {}, {}, false, true, { r200 }, {}, QStringLiteral("EXTRA ORÇAMENTÁRIA") },
        // Neither box: every payment and no type line.
        { 0, {}, {}, false, false, { r100, r150, r200 }, {}, {} },
        { 2, {}, {}, true, true, { r200 }, {}, {} },
    };
    // Runs one case: it sets the entity in the shared launcher, prints through the module's entry
    // point, and compares rows and pages while the hook holds the report. The two description
    // texts are compared afterwards, since the filters reach the module only through Imprime.
    const auto confere = [&](const Caso &c) {
        SCOPED_TRACE((c.grupo + u'/' + c.conta).toStdString());
        lancador.CODEMP = c.codEmp;
        TdmD200_AnexoIX modulo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        // Imprime takes the extra-budget flag before the budget flag, the reverse of their order
        // in Caso. Both are bool, so a swap would compile and merely exchange the results of two
        // cases. The false before them asks for the list without the discrimination.
        imprime([&] { modulo.Imprime(c.grupo, {}, false, c.extra, c.orca, {}, {}, c.conta); },
            [&](platform::report::Report &r) {
                EXPECT_EQ(linhas(modulo.CdsEmpEmi, campos), c.linhas);
                const QStringList impresso = textos(r);
                EXPECT_TRUE(impresso.contains(QStringLiteral("Período: 01/01/2024 até 31/12/2024")));
                EXPECT_TRUE(impresso.contains(QStringLiteral("CLIENTE 1")));
                EXPECT_FALSE(impresso.contains(QStringLiteral("Orçamentário")));
                // A document number that wraps prints as several items, and joining the items
                // without a separator puts it together again. The check works in both directions:
                // the number must be there when r200 is expected and absent when it is not.
                EXPECT_EQ(
                    impresso.join(QString()).contains(u"000126-TED-0001-2024-BB-CAIXA1"), c.linhas.contains(r200));
            });
        EXPECT_EQ(modulo.textoFiltro, c.filtro);
        EXPECT_EQ(modulo.textoTipo, c.tipo);
    };
    // Has to run before the update that follows, because it depends on commitment 301 having no
    // application group.
    confere(semGrupo);
    installation.load(QStringLiteral("UPDATE DESPES SET VINGRUPO = '002' WHERE PKEMP = 301 AND DB = 1;\nCOMMIT;\n"));
    for (const Caso &c : casos)
        confere(c);
    // With the discrimination: the payment order's description in its own column; database 2's order of the same
    // number describes nothing here.
    installation.load(QStringLiteral("INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, PRODU) VALUES (-2, 2, 2, 1, "
                                     "'PARCELA DA OUTRA BASE');\nCOMMIT;\n"));
    lancador.CODEMP = 1;
    // Entity 1 leaves orders 1 and 2. In database 1 only order 1 has a description, so order 2
    // could show a text only through a join that ignores the database.
    TdmD200_AnexoIX discriminado(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    // The third argument switches the discrimination on, and the module then hands over the report
    // named RelatorioDiscriminacao. The empty filters and both type flags keep the rows of entity
    // 1 unrestricted.
    imprime([&] { discriminado.Imprime({}, {}, true, true, true, {}, {}, {}); },
        [&](platform::report::Report &r) {
            const QStringList impresso = textos(r);
            EXPECT_EQ(r.name(), QStringLiteral("RelatorioDiscriminacao"));
            EXPECT_TRUE(impresso.contains(QStringLiteral("Discriminação")));
            EXPECT_TRUE(impresso.contains(QStringLiteral("Primeira parcela")));
            EXPECT_FALSE(impresso.contains(QStringLiteral("PARCELA DA OUTRA BASE")));
        });
}

// Payments of one commitment on one day become a single line: the orders of 100 and 150 give 250.
// Commitment 300 has two entries, and the line carries the text of the first, "Merenda escolar";
// the later "Reforço" does not add a second line.
TEST_F(Modelos277, TheEducationListSumsTheDaysPaymentsOfACommitment)
{
    // The names of the line's program, fund source and application come from this database; database 2's rows of
    // the same codes come first.
    installation.load(QStringLiteral(R"(
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (-1, 2, '0001', 'OUTRA BASE');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (-2, 1, '0001', 'ENSINO');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-1, 2, '01', 'OUTRA BASE');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-2, 1, '01', 'TESOURO');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (-1, 2, '100', 'OUTRA BASE');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (-2, 1, '100', 'PROPRIOS');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-1, 2, '001', '002', 'OUTRA BASE');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-2, 1, '001', '002', 'MERENDA');
COMMIT;
)"));
    ContextoAnexos277 lancador;
    // The period is again read from the session variables. The test sets them itself, so it does
    // not depend on another test having run before it.
    core::DataInicialRel = QStringLiteral("01.01.2024");
    core::DataFinalRel = QStringLiteral("31.12.2024");
    const QStringList campos { QStringLiteral("NEMPG"), QStringLiteral("NOME"), QStringLiteral("PRODU"),
        QStringLiteral("VADEM"), QStringLiteral("VAPAG") };
    TdmD200_Quadro modulo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    // All four options are on. The filter text names the types FM and FO in capitals while ficha
    // 60 stores "fm", so the match must not depend on case.
    imprime([&] { modulo.Imprime(true, true, true, true); },
        [&](platform::report::Report &r) {
            EXPECT_EQ(linhas(modulo.cdsPagamentos, campos),
                QStringList { QStringLiteral("30|MINISTERIO DA SAUDE|Merenda escolar|1000.00|250.00") });
            // Still a single row: the namesakes in database 2 neither replace the four names nor
            // double the line, which a lookup by code alone would do. The dataset can be read
            // twice because linhas goes back to the first row.
            EXPECT_EQ(linhas(modulo.cdsPagamentos,
                          { QStringLiteral("PROGRAMA_NOME"), QStringLiteral("FONGRUPODESC"),
                              QStringLiteral("FONCODIGODESC"), QStringLiteral("VINCODIGONOME") }),
                QStringList { QStringLiteral("ENSINO|TESOURO|PROPRIOS|MERENDA") });
            const QStringList impresso = textos(r);
            EXPECT_TRUE(impresso.contains(QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS")));
            EXPECT_TRUE(impresso.contains(QStringLiteral("250,00")));
        });
    EXPECT_EQ(modulo.textoFiltro, QStringLiteral("Função = 12  - Tipo = \"FM\",\"FO\""));

    // Set before the second module is built. With an entity chosen, its number becomes part of the
    // filter text checked below.
    lancador.CODEMP = 2;
    TdmD200_Quadro entidade(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    imprime([&] { entidade.Imprime(false, false, true, false); },
        [&](platform::report::Report &) {
            // Of the two payments of commitment 301 the one of 1 is dated in the following year,
            // so the line shows 200.00 and not 201.00.
            EXPECT_EQ(linhas(entidade.cdsPagamentos, campos),
                QStringList { QStringLiteral("31|GOVERNO DO ESTADO|Retenção|200.00|200.00") });
        });
    EXPECT_EQ(entidade.textoFiltro, QStringLiteral("Função = 12  - Empresa = 2"));
    EXPECT_EQ(entidade.textoTipo, QStringLiteral("EXTRA ORÇAMENTÁRIA"));
}

// The seed puts decrees on both sides of the period: decree 2 is published in February but has its
// movement in May, and decree 3 has a movement in February but was published the year before.
// Neither is in the list of decrees, yet the movement of decree 3 does count in the budget
// summary. Database 2 repeats decree 1 with another law and 9999.
TEST_F(Modelos277, QuadroAGivesTheDecreesByCreditTypeAndTheBudgetSummary)
{
    ContextoAnexos277 lancador;
    lancador.AnoATUAL = QStringLiteral("2024");
    TdmD200_QuadroA modulo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    // The end is an empty date mask, so it is derived from the month and year: month 2 of 2024, a
    // leap year, ends on the 29th. An end that is filled in wins over the month, as the call with
    // 06/03 shows, and without dates and with month 0 the start is an invalid date.
    const auto [inicio, fim]
        = TdmD200_QuadroA::periodo(QStringLiteral("01/02/2024"), QStringLiteral("  /  /    "), 2, 2024);
    EXPECT_EQ(inicio, QDate(2024, 2, 1));
    EXPECT_EQ(fim, QDate(2024, 2, 29));
    EXPECT_FALSE(TdmD200_QuadroA::periodo({}, {}, 0, 2024).first.isValid());
    EXPECT_EQ(TdmD200_QuadroA::periodo(QStringLiteral("05/01/2024"), QStringLiteral("06/03/2024"), 2, 2024).second,
        QDate(2024, 3, 6));

    // definePeriodo takes the end first and the start second. Both are QDate, so a call in the
    // other order would compile.
    modulo.definePeriodo(fim, inicio);
    modulo.Prepara();
    // The movements of a decree are split into rows by the credit mark of the ficha (none gives S,
    // ES gives E, EX gives Ex) and into columns by IE. On ficha 60, 300 + 11 = 311 goes to
    // SUPERAVIT and the 50 of IE 1 to ANULACAO. Ficha 62 gives the 400 of IE 2, and ficha 63 the
    // 70 of IE 4.
    EXPECT_EQ(linhas(modulo.cdsDECRETO,
                  { QStringLiteral("LEI"), QStringLiteral("DECRETO"), QStringLiteral("TIPO"),
                      QStringLiteral("SUPERAVIT"), QStringLiteral("EXCESSO_CONVENIOS"),
                      QStringLiteral("EXCESSO_OUTROS"), QStringLiteral("ANULACAO"), QStringLiteral("OP_CREDITO") }),
        QStringList({ QStringLiteral("1.845|1|Ex|0.00|0.00|0.00|0.00|70.00"),
            QStringLiteral("1.845|1|E|0.00|400.00|0.00|0.00|0.00"),
            QStringLiteral("1.845|1|S|311.00|0.00|0.00|50.00|0.00") })); // kinds 3 and 5
    QStringList resumo;
    // Read without linhas, because the order of the summary lines is checked too. The
    // supplementary credits are 300 + 11 + 50 + 5 = 366: the annulled 50 is counted here and
    // deducted on its own line, and the 5 of decree 3 counts by the date of its movement. The line
    // "(B) Alterações" is a heading and has no amount.
    for (modulo.cdsRESUMO.first(); !modulo.cdsRESUMO.eof(); modulo.cdsRESUMO.next())
        resumo.append(modulo.cdsRESUMO.fieldValue(QStringLiteral("DESCRICAO")).toString() + u'|'
            + modulo.cdsRESUMO.fieldValue(QStringLiteral("VALOR")).toString());
    EXPECT_EQ(resumo,
        QStringList({ QStringLiteral("(A) Orçamento Inicial - LOA|1000"), QStringLiteral("(B) Alterações|"),
            QStringLiteral("        Créditos Extraordinários|70"), QStringLiteral("        Créditos Suplementares|366"),
            QStringLiteral("        Créditos Especiais|400"),
            QStringLiteral("(C) Anulação de Dotação (deduzir)|-50") }));
    const QStringList impresso = textos(modulo.Relatorio);
    EXPECT_TRUE(impresso.contains(QStringLiteral("REFERÊNTE AO PERÍODO DE 01/02/2024 ATÉ 29/02/2024")));
    // The final budget of the summary: 1000 + 70 + 366 + 400 - 50 = 1786.
    EXPECT_TRUE(impresso.contains(QStringLiteral("1.786,00")));
    // The eight spaces that indent a summary line are part of the data and have to survive the
    // printing.
    EXPECT_TRUE(impresso.contains(QStringLiteral("Créditos Especiais").prepend(QStringLiteral("        "))));
    EXPECT_TRUE(impresso.contains(QStringLiteral("CLIENTE 1")));
    EXPECT_FALSE(impresso.contains(TdmD200_QuadroA::mensagemSemDecretos()));
    // "EXCESSO DE ARRECADAÇÃO" spans the headings of its two columns, above them.
    const platform::report::Page pagina = modulo.Relatorio.render().pages[0];
    // Finds the first item of a component that has text and gives that text with its rectangle. A
    // component missing from the page gives an empty text, so the text checks below fail even if
    // the empty rectangle happens to satisfy the position checks.
    const auto rect = [&pagina](const QString &componente) {
        for (const platform::report::PageItem &item : pagina.items) {
            if (item.component == componente && !item.text.isEmpty())
                return std::pair { item.text, item.rect };
        }
        return std::pair { QString(), QRectF() };
    };
    const auto [excesso, rExcesso] = rect(QStringLiteral("lblExcesso"));
    const auto [convenios, rConvenios] = rect(QStringLiteral("lblColEXCESSO_CONVENIOS"));
    const auto [outros, rOutros] = rect(QStringLiteral("lblColEXCESSO_OUTROS"));
    EXPECT_EQ(excesso, QStringLiteral("EXCESSO DE ARRECADAÇÃO"));
    EXPECT_EQ(convenios, QStringLiteral("CONVÊNIOS"));
    EXPECT_EQ(outros, QStringLiteral("OUTROS"));
    EXPECT_LE(rExcesso.left(), rConvenios.left());
    EXPECT_GE(rExcesso.right(), rOutros.right());
    // Vertical positions grow down the page. The bottom of the spanning heading may touch the top
    // of the higher of the two column headings, but not pass it.
    EXPECT_LE(rExcesso.bottom(), qMin(rConvenios.top(), rOutros.top()));
    modulo.fechaDados();

    // Decrees over two pages: the signatures print once, below the budget summary.
    QString decretos;
    // Fifty decrees, each with one movement of 1 on ficha 60, carry the list past the first page.
    // The arg call fills each place marked %1 with the same number, so the keys, the decree and
    // its printed number agree. They start at 100 to stay clear of the seeded decrees and to be
    // easy to delete again.
    for (int i = 100; i < 150; ++i)
        decretos += QStringLiteral("INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, LEI, DATAPUB) "
                                   "VALUES (-%1, 1, %1, '%1/2024', '1.900', '2024-02-10');\n"
                                   "INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR) "
                                   "VALUES (-%1, 1, 60, %1, '2024-02-10', 3, 1);\n")
                        .arg(i);
    installation.load(decretos + QStringLiteral("COMMIT;\n"));
    // A copy with the three signature regions on. The original launcher stays without them and
    // serves the last part of the test.
    ContextoAnexos277 comAssinaturas = lancador;
    comAssinaturas.RegiaoESQ = comAssinaturas.RegiaoCEN = comAssinaturas.RegiaoDIR = true;
    TdmD200_QuadroA longo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), comAssinaturas);
    longo.definePeriodo(fim, inicio);
    longo.Prepara();
    const platform::report::Document paginas = longo.Relatorio.render();
    // Stops the test when everything fits on one page, since the loop below would then have no
    // page to look at.
    ASSERT_GE(paginas.pageCount(), 2);
    // The last page is left out of the loop: the pages before it must not carry a signature title.
    for (int i = 0; i + 1 < paginas.pageCount(); ++i)
        EXPECT_TRUE(paginas.pages[i].textsOf(QStringLiteral("ppRegionESQ2Tit")).isEmpty()) << i;
    const platform::report::Page &ultima = paginas.pages.back();
    EXPECT_EQ(ultima.textsOf(QStringLiteral("ppRegionESQ2Tit")), QStringList { QStringLiteral("Elaborado por") });
    // -1 marks a component that was not found. The assertion after the loop rejects a missing
    // summary before the two positions are compared, and a missing signature stays at -1 and fails
    // the comparison.
    double fimResumo = -1;
    double assinaturas = -1;
    for (const platform::report::PageItem &item : ultima.items) {
        if (item.component == u"vOrcamentoFinal")
            fimResumo = item.rect.bottom();
        if (item.component == u"ppRegionESQ2Tit")
            assinaturas = item.rect.top();
    }
    ASSERT_GT(fimResumo, 0);
    EXPECT_GT(assinaturas, fimResumo);
    longo.fechaDados();
    // Takes the fifty movements out again; the decrees themselves stay in their table.
    installation.load(QStringLiteral("DELETE FROM DESALD WHERE DECRETO >= 100;\nCOMMIT;\n"));

    // A period without decrees: the message, then the blank report with the budget summary.
    TdmD200_QuadroA vazio(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    // The seed has no movement in June, so the list of decrees is empty. The end comes first here
    // too.
    vazio.definePeriodo(QDate(2024, 6, 30), QDate(2024, 6, 1));
    vazio.Prepara();
    EXPECT_TRUE(vazio.cdsDECRETO.isEmpty());
    const platform::report::Document documento = vazio.Relatorio.render();
    // The message, the headings and the total all have to fit on this one page.
    ASSERT_EQ(documento.pageCount(), 1);
    EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("lblSemDecretos")),
        QStringList { TdmD200_QuadroA::mensagemSemDecretos() });
    EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("lblExcesso")),
        QStringList { QStringLiteral("EXCESSO DE ARRECADAÇÃO") });
    EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("lblTotal")), QStringList { QStringLiteral("TOTAL") });
    vazio.fechaDados();
}

// Account 0001 shows how the columns tie together. EXTR is 1000 + 70 - 25 = 1045 and CONTAB is
// 1000 + 15 = 1015, and the other four columns bridge the two: 1045 + 15 - 0 + 25 - 70 = 1015. The
// 70 and the 25 have a DTCONTABILIZADO in the following year; the 15 is of the year before and has
// no reconciliation date.
TEST_F(Modelos277, Modelo2ReconcilesEachAccountOfTheSessionsDatabase)
{
    ContextoAnexos277 lancador;
    lancador.AnoATUAL = QStringLiteral("2024");
    lancador.DataDez = QStringLiteral("31.12.2024");
    const QStringList campos { QStringLiteral("BANCO"), QStringLiteral("CONTA"), QStringLiteral("EXTR"),
        QStringLiteral("CONTAB"), QStringLiteral("DEBIT_ANT"), QStringLiteral("CREDI_ANT"), QStringLiteral("DEBIT"),
        QStringLiteral("CREDI") };
    const QString c1 = QStringLiteral("001|0001|1045.00|1015.00|15.00|0.00|25.00|70.00");
    const QString c2 = QStringLiteral("104|0002|500.00|500.00|0.00|0.00|0.00|0.00");
    // Account 0004 has a movement of zero and is listed unless the flag for zero accounts is on.
    // Account 0003 has a movement of 10 but is in none of the expected lists: its BALCO starts
    // with 3111, where those of the listed accounts start with 1111.
    const QString c4 = QStringLiteral("237|0004|0.00|0.00|0.00|0.00|0.00|0.00");
    // todas chooses between all accounts and the single one in conta. zeradas and encerradas leave
    // accounts out when they are true, they do not ask for them.
    struct Caso
    {
        int codEmp;
        bool todas;
        QString conta;
        bool zeradas, encerradas;
        QStringList linhas;
    };
    // With both flags on, 0004 goes for its zero balance and 0002 for its closing date in June,
    // which leaves 0001 alone. Entity 1 has no 0002 because that account belongs to entity 2.
    for (const Caso &c : { Caso { 0, true, {}, false, false, { c1, c2, c4 } }, Caso { 0, true, {}, true, true, { c1 } },
             Caso { 0, false, QStringLiteral("0002"), false, false, { c2 } },
             Caso { 1, true, {}, false, false, { c1, c4 } } }) {
        SCOPED_TRACE(c.codEmp);
        TdmModelo2_D277 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        // Both flags are in place before montaPrincipal and Prepara, so they are found set
        // whichever of the two reads them.
        modelo.CkContasZeradas = c.zeradas;
        modelo.CkContasEncerradas = c.encerradas;
        modelo.montaPrincipal(c.codEmp, c.todas, c.conta, QStringLiteral("31/12/2024"));
        // The entity goes in twice, as an argument of montaPrincipal and in parametros, and the
        // two have to agree.
        modelo.parametros.CodEmp = c.codEmp;
        modelo.Prepara();
        EXPECT_EQ(linhas(modelo.cdsContas, campos), c.linhas);
        modelo.fechaDados();
    }

    // Printed with the fixed block: the treasurer and the declaration inside the block.
    lancador.ModoAssinaturas = 0;
    TdmModelo2_D277 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    modelo.montaPrincipal(1, true, {}, QStringLiteral("31/12/2024"));
    modelo.parametros.CodEmp = 1;
    // Mode 0 is given in the parameters as well as in the launcher, and rgParidade 1 goes with the
    // declaration looked for below.
    modelo.parametros.RgAssinaturas = 0;
    modelo.parametros.rgParidade = 1;
    modelo.Prepara();
    const QStringList impresso = textos(modelo.Relatorio);
    for (const QString &texto : { QStringLiteral("MODELO 2 - QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS"),
             QStringLiteral("PREFEITURA"), QStringLiteral("CIDADE 1"), QStringLiteral("Tesoureiro"),
             QStringLiteral("1.045,00"), QStringLiteral("Total em Espécie em 31/12 (II)"),
             QStringLiteral("Modelo 2 da Deliberação KAVO-QZ nº 277/17"), reports::infra::textoDeclaracao(1) })
        EXPECT_TRUE(impresso.contains(texto)) << texto.toStdString();
    // Exactly one: the fixed block carries the declaration itself, so it must not be repeated
    // outside it.
    EXPECT_EQ(impresso.count(reports::infra::textoDeclaracao(1)), 1);
    EXPECT_FALSE(impresso.contains(QStringLiteral("Conferido por")));
    modelo.fechaDados();
}

// Pending items and regularizations are kept in two tables and meet in one list. A regularized
// item shows the description, note and date of its regularization and no amount; a pending one
// shows its own description and its amount.
TEST_F(Modelos277, Modelo2QuadrosListThePendingItemsAndTheRegularizationsOfThePeriod)
{
    // Account 0002 has a look-alike of database 2 as well, and a regularized credit of the period.
    installation.load(QStringLiteral(
        "INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, CONTA, CONTAC, BALCO) VALUES (-6, 2, 1, '999', '0002', "
        "'9999', '111110602');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, DATAREG, ORIGEM, "
        "REG_ORIGEM, CHEQN, DESCRICAO, NOTA_EXPLICATIVA, VALOR) VALUES (-5, 1, '4', '0002', '2024-02-15', "
        "'2024-05-31', '2024-05-20', 'P', 77, 'D9', 'CRÉDITO', 'Estornado', 30);\nCOMMIT;\n"));
    ContextoAnexos277 lancador;
    lancador.AnoATUAL = QStringLiteral("2024");
    lancador.RegiaoDIR = true;
    const QStringList campos { QStringLiteral("GRUPO"), QStringLiteral("BANCO"), QStringLiteral("CONTAC"),
        QStringLiteral("DATACONCILIA"), QStringLiteral("CHEQN"), QStringLiteral("DESCRICAO"),
        QStringLiteral("NOTA_EXPLICATIVA"), QStringLiteral("VALOR"), QStringLiteral("DATAREGULARIZA") };
    // What is kept of one printing. The module lives only inside the lambda below, so the rows,
    // the texts and the report's name are copied out of it.
    struct Impresso
    {
        QStringList linhas, textos;
        QString nome;
    };
    // The Quadro as it prints, through its own entry point, with its items as the printer gets them.
    const auto quadro = [&](const QString &q, int codEmp, const QString &delib) {
        TdmModelo2_D277 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        // 277_2018 selects the report RelQuadroI_2018 for the first Quadro; with an empty value
        // the second one comes as RelQuadroII.
        modelo.DELIB = delib;
        Impresso impresso;
        imprime(
            [&] {
                if (q == u"Q1")
                    modelo.IMPRIMIR_QUADROI(
                        codEmp, 0, true, {}, QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"));
                else
                    modelo.IMPRIMIR_QUADROII(
                        codEmp, 0, true, {}, QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"));
            },
            [&](platform::report::Report &r) {
                platform::data::Dataset &cds = q == u"Q1" ? modelo.CdsQuadroI : modelo.CdsQuadroII;
                // The rows are read here and not through linhas, because linhas sorts them and the
                // order is part of the expectation. The dates also arrive as plain dates, which
                // linhas does not format.
                for (cds.first(); !cds.eof(); cds.next()) {
                    QStringList row;
                    for (const QString &campo : campos) {
                        const platform::data::Value v = cds.fieldValue(campo);
                        row.append(v.kind() == platform::data::Value::Kind::Decimal
                                    || v.kind() == platform::data::Value::Kind::Float
                                ? v.toDecimal(2).toString()
                                : v.kind() == platform::data::Value::Kind::Date
                                ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                : v.toString());
                    }
                    impresso.linhas.append(row.join(u'|'));
                }
                impresso.textos = textos(r);
                impresso.nome = r.name();
            });
        return impresso;
    };
    // Type codes 1 and 5 belong to Quadro I. One of the two fees does have a regularization, but
    // it is dated in the following year, so at the end of this period the item is still pending
    // and keeps its amount. The group follows the date of the entry itself: the cheque of December
    // counts as ANT although its reference date is in 2024.
    const Impresso q1 = quadro(QStringLiteral("Q1"), 0, QStringLiteral("277_2018"));
    // In the order of the current numbering: full account, group, bank, date; two identical items both print.
    // Database 2's account of the same number, its pending item and its regularization add no line.
    EXPECT_EQ(q1.linhas,
        QStringList({ QStringLiteral("ANT|001|0745-1|28/12/2023|850321|COMPENSAÇÃO|Compensado||08/01/2024"),
            QStringLiteral("ATU|001|0745-1|10/03/2024|T1|TARIFA||100.00|"),
            QStringLiteral("ATU|001|0745-1|10/03/2024|T1|TARIFA||100.00|") }));
    for (const QString &texto :
        { QStringLiteral("MODELO 2 - QUADRO I - DÉBITOS"), QStringLiteral("Anteriores ao Exercício de Referência"),
            QStringLiteral("Relativos ao Exercício de Referência"),
            QStringLiteral("Quadro I - Modelo 2 da Deliberação KAVO-QZ nº 277/17 - Portaria 05/2018"),
            QStringLiteral("Elaborado por") })
        EXPECT_TRUE(q1.textos.contains(texto)) << texto.toStdString();
    EXPECT_EQ(q1.nome, QStringLiteral("RelQuadroI_2018"));

    // Type codes 2 and 4 belong to Quadro II. The credit D9 exists only as a regularization,
    // without a row among the pending items, and still gives a line.
    const Impresso q2 = quadro(QStringLiteral("Q2"), 0, QString());
    EXPECT_EQ(q2.linhas,
        QStringList({ QStringLiteral("ATU|104|2222-2|15/02/2024|D9|CRÉDITO|Estornado||20/05/2024"),
            QStringLiteral("ATU|104|2222-2|01/04/2024|D1|DEPÓSITO||55.00|") }));
    EXPECT_EQ(q2.nome, QStringLiteral("RelQuadroII"));
    EXPECT_TRUE(q2.textos.contains(QStringLiteral("Quadro II - Modelo 2 da Deliberação KAVO-QZ nº 277/17")));
    EXPECT_FALSE(q2.textos.contains(TdmModelo2_D277::mensagemSemItens(2)));
    EXPECT_TRUE(quadro(QStringLiteral("Q1"), 2, QStringLiteral("277_2018")).linhas.isEmpty());

    // The earlier numbering without items: the message page, then the blank report.
    for (const QString &q : { QStringLiteral("Q1"), QStringLiteral("Q2") }) {
        // Nothing was pending on the first day of 2000.
        auto vazio = std::make_unique<TdmModelo2_D277>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        // montaQuadro builds the Quadro without printing it, so the test sets the end date in
        // parametros and calls Prepara itself. The date goes in with dots as an argument and with
        // slashes in parametros.
        vazio->montaQuadro(q, 0, true, {}, QStringLiteral("01.01.2000"), QStringLiteral("01.01.2000"));
        vazio->parametros.DtFim = QStringLiteral("01/01/2000");
        vazio->Prepara();
        // Stops here if items turn up, because the checks on the page below suppose an empty
        // Quadro.
        ASSERT_TRUE((q == u"Q1" ? vazio->CdsQuadroI : vazio->CdsQuadroII).isEmpty()) << q.toStdString();
        // relatorioAtual gives the report of the Quadro just built, so the same lines serve both
        // rounds of the loop.
        const platform::report::Document documento = vazio->relatorioAtual().relatorio->render();
        ASSERT_EQ(documento.pageCount(), 1);
        EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("lblSemItens")),
            QStringList { TdmModelo2_D277::mensagemSemItens(q == u"Q1" ? 1 : 2) });
        EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("lblTotal")), QStringList { QStringLiteral("Total") });
        vazio->fechaDados();
    }
}

// Each group of a Quadro sums its own items: the subtotal starts again at the second group. Database 2's
// regularization of an item's origin does not regularize it here.
TEST_F(Modelos277, Modelo2QuadrosSubtotalEachGroupOnItsOwn)
{
    installation.load(QStringLiteral(
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, "
        "REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-7, 1, '1', '0001', '2023-11-20', '2023-11-30', 30, 'P', 9900, "
        "'850400', 'CHEQUE B');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, DATAREG, ORIGEM, "
        "REG_ORIGEM, CHEQN, DESCRICAO, VALOR) VALUES (-3, 2, '5', '0001', '2024-03-10', '2024-03-31', '2024-06-01', "
        "'B', 6, 'T1', 'OUTRA BASE', 100);\n"
        // Credits: two of earlier exercises and a second one of this exercise beside the deposit of 55.
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, "
        "REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-8, 1, '4', '0002', '2023-12-15', '2023-12-31', 40, 'P', 9901, "
        "'D0', 'CREDITO A');\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, "
        "REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-9, 1, '2', '0002', '2023-10-02', '2023-10-31', 12.5, 'P', 9902, "
        "'D00', 'CREDITO B');\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, VALOR, ORIGEM, "
        "REG_ORIGEM, CHEQN, DESCRICAO) VALUES (-10, 1, '4', '0002', '2024-05-02', '2024-05-31', 20, 'P', 9903, "
        "'D2', 'CREDITO C');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, TIPO, CONTA, DATALANC, DATAREF, DATAREG, ORIGEM, "
        "REG_ORIGEM, CHEQN, DESCRICAO, VALOR) VALUES (-4, 2, '2', '0002', '2024-04-01', '2024-04-30', '2024-06-01', "
        "'P', 3, 'D1', 'OUTRA BASE', 55);\nCOMMIT;\n"));
    ContextoAnexos277 lancador;
    lancador.AnoATUAL = QStringLiteral("2024");
    // The sums are expected as printed, with a decimal comma, so the format of the amounts is
    // checked together with their values.
    const struct
    {
        const char *quadro;
        QStringList subtotais;
        QString total;
    } casos[] {
        // Earlier exercises: the cheque of 30 (the regularized item has no amount); this one: two fees of 100.
        { "Q1", { QStringLiteral("30,00"), QStringLiteral("200,00") }, QStringLiteral("230,00") },
        // Earlier exercises: 40 and 12,50; this one: the deposit of 55 and 20.
        { "Q2", { QStringLiteral("52,50"), QStringLiteral("75,00") }, QStringLiteral("127,50") },
    };
    // Both values of DELIB run with the same expectations: the choice changes the report that
    // prints, not its sums.
    for (const auto &caso : casos)
        for (const QString &delib : { QStringLiteral("277_2018"), QString() }) {
            SCOPED_TRACE(std::string(caso.quadro) + " " + delib.toStdString());
            TdmModelo2_D277 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
            modelo.DELIB = delib;
            QStringList subtotais;
            QStringList total;
            imprime(
                [&] {
                    const QString ini = QStringLiteral("01.01.2024");
                    const QString fim = QStringLiteral("31.12.2024");
                    if (QString::fromLatin1(caso.quadro) == u"Q1")
                        modelo.IMPRIMIR_QUADROI(0, 0, true, {}, ini, fim);
                    else
                        modelo.IMPRIMIR_QUADROII(0, 0, true, {}, ini, fim);
                },
                [&](platform::report::Report &r) {
                    // The components are gathered over all pages in print order, so the earlier
                    // exercises come first. A subtotal that ran on into the second group would
                    // give 230,00 in Q1 where 200,00 is expected.
                    for (const platform::report::Page &p : r.render().pages) {
                        subtotais += p.textsOf(QStringLiteral("vSubtotal"));
                        total += p.textsOf(QStringLiteral("vTotal"));
                    }
                });
            EXPECT_EQ(subtotais, caso.subtotais);
            // Comparing with a list of one entry also proves that the total prints a single time.
            EXPECT_EQ(total, QStringList { caso.total });
        }
}

namespace {

// The launcher of entity 1 for 2024 in the fixed signature mode.
ContextoAnexos277 lancadorAssinaturaFixa()
{
    ContextoAnexos277 lancador;
    lancador.CODEMP = 1;
    lancador.AnoATUAL = QStringLiteral("2024");
    // The last day of the year is given in two notations, with dots here and with slashes in
    // DtFimTexto.
    lancador.DataDez = QStringLiteral("31.12.2024");
    lancador.DtInicioTexto = QStringLiteral("01/01/2024");
    lancador.DtFimTexto = QStringLiteral("31/12/2024");
    // The region flags are not touched, so mode 0 gives the fixed block and not the signatures by
    // region.
    lancador.ModoAssinaturas = 0;
    return lancador;
}

} // namespace

// Prints three models that each have a fixed block of their own and checks who signs in it.
// Captions expected in one model are expected to be absent in another, so one block used for all
// three would fail.
TEST_F(Modelos277, EachFixedSignatureBlockPrintsItsOwnSignatories)
{
    const ContextoAnexos277 lancador = lancadorAssinaturaFixa();
    // Compared as one whole item, so the spacing has to stay as it is, including the comma
    // directly followed by the next word.
    const QString declaracao16
        = QStringLiteral("Declaro que os valores acima descritos guardam paridade com o constante nos registros "
                         "contábeis OU não guardam paridade com o constante nos registros contábeis,conforme "
                         "apontado em Notas Explicativas.");
    // Reduces a model to a function that returns its printed texts, so that one loop can check
    // models that are prepared in different ways.
    struct Caso
    {
        const char *modelo;
        std::function<QStringList()> imprime;
        QStringList impressos;
        QStringList ausentes;
        // How often the caption "Assinatura:" prints, which is the number of signatories in the
        // block.
        int assinaturas;
    };
    // The seed does have a mayor among the RESPONSAVEIS of entity 1, so these texts are absent
    // because the block leaves that office out and not for want of data.
    const QStringList nenhumPrefeito { QStringLiteral("Prefeito Municipal:"), QStringLiteral("PEDRO PREFEITO"),
        QStringLiteral("Cargo:") };
    const Caso casos[] {
        { "16",
            [&] {
                TdmModelo20_D277 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
                modelo.DELIB = QStringLiteral("277_2018");
                modelo.Prepara();
                // The texts are copied out before fechaDados, because the report is rendered from
                // the module's open data.
                const QStringList impresso = textos(modelo.Relatorio);
                modelo.fechaDados();
                return impresso;
            },
            { QStringLiteral("Responsável pela Elaboração"), QStringLiteral("__/__/____"),
                QStringLiteral("Responsável pelo Setor Contábil"), QStringLiteral("ANA CONTADORA"),
                QStringLiteral("C-555"), QStringLiteral("QZ-123"), QStringLiteral("31/12/2024"), declaracao16 },
            nenhumPrefeito, 2 },
        { "39",
            [&] {
                // This model takes no launcher: the entity, the period and the signature mode go
                // into FiltroTela. The end of the period is also the date expected in the block.
                TDmModeloCancRestos_D277 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
                modelo.FiltroTela.CodEmp = 1;
                modelo.FiltroTela.DtInicio = QStringLiteral("01/01/2024");
                modelo.FiltroTela.DtFim = QStringLiteral("31/12/2024");
                modelo.FiltroTela.RgAssinaturas = 0;
                modelo.Prepara();
                const QStringList impresso = textos(modelo.Relatorio);
                modelo.fechaDados();
                return impresso;
            },
            { QStringLiteral("Responsável pela Elaboração:"), QStringLiteral("Matrícula:"), QStringLiteral("Data:"),
                QStringLiteral("31/12/2024") },
            nenhumPrefeito
                + QStringList { QStringLiteral("Responsável pelo Setor Contábil"),
                    QStringLiteral("Responsável pelo Setor Contábil:"), QStringLiteral("ANA CONTADORA") },
            1 },
        { "2",
            [&] {
                // The treasurer and the accountant come from RESPONSAVEIS, while QZ-123 is the
                // CRC_CONT of entity 1's own row. The block therefore needs the entity in
                // parametros as well as in the call that builds the accounts.
                TdmModelo2_D277 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
                modelo.montaPrincipal(1, true, {}, QStringLiteral("31/12/2024"));
                modelo.parametros.CodEmp = 1;
                modelo.parametros.DtFim = QStringLiteral("31/12/2024");
                modelo.parametros.RgAssinaturas = 0;
                modelo.Prepara();
                const QStringList impresso = textos(modelo.Relatorio);
                modelo.fechaDados();
                return impresso;
            },
            { QStringLiteral("Tesoureiro"), QStringLiteral("JOSE TESOUREIRO"), QStringLiteral("T-777"),
                QStringLiteral("Responsável pelo Setor Contábil"), QStringLiteral("ANA CONTADORA"),
                QStringLiteral("C-555"), QStringLiteral("QZ-123"), QStringLiteral("31/12/2024") },
            nenhumPrefeito + QStringList { QStringLiteral("Responsável pela Elaboração") }, 2 },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        const QStringList impresso = c.imprime();
        for (const QString &texto : c.impressos)
            EXPECT_TRUE(impresso.contains(texto)) << texto.toStdString();
        // Absence is tested on whole items too, which is why model 39 lists the caption of the
        // accounting sector both with and without its colon.
        for (const QString &texto : c.ausentes)
            EXPECT_FALSE(impresso.contains(texto)) << texto.toStdString();
        // Two signatories in models 16 and 2 and one in 39. An extra column would show here even
        // if its texts were in neither list.
        EXPECT_EQ(impresso.count(QStringLiteral("Assinatura:")), c.assinaturas);
    }
}

// The columns of a fixed signature block sign on one line: their signature lines and captions stand at one height,
// whatever the number of lines above them.
TEST_F(Modelos277, TheColumnsOfAFixedSignatureBlockSignOnOneLine)
{
    const ContextoAnexos277 lancador = lancadorAssinaturaFixa();
    TdmModelo20_D277 modelo16(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    modelo16.DELIB = QStringLiteral("277_2018");
    modelo16.Prepara();
    // Rendered while the data is open; the finished document is still read after fechaDados has
    // closed it.
    const platform::report::Document d16 = modelo16.Relatorio.render();
    modelo16.fechaDados();
    TdmModelo2_D277 modelo2(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    modelo2.montaPrincipal(1, true, {}, QStringLiteral("31/12/2024"));
    modelo2.parametros.CodEmp = 1;
    modelo2.parametros.DtFim = QStringLiteral("31/12/2024");
    modelo2.parametros.RgAssinaturas = 0;
    modelo2.Prepara();
    const platform::report::Document d2 = modelo2.Relatorio.render();
    modelo2.fechaDados();
    // The pairs hold pointers, so neither document is copied for the loop.
    for (const auto &[nome, documento] : { std::pair { "16", &d16 }, std::pair { "2", &d2 } }) {
        SCOPED_TRACE(nome);
        // Tops by component name. insert replaces an earlier entry, so if a component appears on
        // more than one page the last page counts.
        QMap<QString, double> topos;
        for (const platform::report::Page &pagina : documento->pages) {
            for (const platform::report::PageItem &item : pagina.items) {
                // Lets through names such as ppFixo1Tit and ppFixo1Linha, with the column's number
                // in the middle; the texts above the signature are free to stand at different
                // heights.
                if (item.component.startsWith(u"ppFixo")
                    && (item.component.endsWith(u"Tit") || item.component.endsWith(u"Linha")))
                    topos.insert(item.component, item.rect.top());
            }
        }
        // value gives 0 for a key that is not in the map, so two missing captions would compare as
        // equal. The assertion rules that out and, when it fails, prints the components that were
        // found.
        ASSERT_TRUE(topos.contains(QStringLiteral("ppFixo1Tit")) && topos.contains(QStringLiteral("ppFixo2Tit")))
            << QStringList(topos.keys()).join(u' ').toStdString();
        EXPECT_DOUBLE_EQ(topos.value(QStringLiteral("ppFixo1Tit")), topos.value(QStringLiteral("ppFixo2Tit")));
        EXPECT_DOUBLE_EQ(topos.value(QStringLiteral("ppFixo1Linha")), topos.value(QStringLiteral("ppFixo2Linha")));
    }
}
