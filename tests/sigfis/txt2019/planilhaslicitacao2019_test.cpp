/*
 * Generates the spreadsheets of licitations and waivers for a month and checks which files are
 * written, in which folder, with which cells and formats, and what the run reports. The fixture
 * loads the processes; geraXls fills the screen filters and starts the run, and planilhas and
 * folha read the result from the output folder. Several tests first change a few rows to reach a
 * case the loaded data lacks, such as an item without lot or a lot that is no number. The last
 * test replaces the view to stop the run halfway. Files stay in the output folder between runs of
 * the same test.
 */
#include "leiturasheet.h"
#include "txtteste.h"

#include "platform/sheet/workbook.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

using testsheet::linha;

namespace {

// March 2026, entity 1 of database 1: licitation 012/2026 judged by global price with lots 1 and 2 (two stages,
// oral bids and proposals), licitation 013/2026 judged per item whose product has no court unit and no
// participant, waiver 014:2026. January has a licitation only, February a waiver only. Database 2 has look-alike
// rows first: a process, an item without lot, a later stage, a participant and a related unit; in 012/2026's
// last stage an item status, a proposal and a won item that would give participant 10 a second row on item 1 and
// item 2 as classified or won. Last, participant 40 of 012/2026, accepted but not qualified in database 1 (qualified,
// with a final result, in database 2), first on item 2; lot 1 of 012/2026 described; and database 2's look-alikes of
// 012/2026's item 1 with its lot, of the unit UN, and of the cost centre of 020/2026 as entity 1's; then an item of
// 012/2026 in lot 3 of database 2's and one of database 1 in lot 4 whose product is database 2's only, and the waivers
// that database 2 holds alone or whose cost centre is entity 1's in database 2 only (022/2026 is entity 3's).
const char *const processos = R"(
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (1, 2, 'CC1', '01', 1);
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (2, 1, 'CC1', '01', 1);
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (3, 1, 'CC3', '02', 2);
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (4, 1, 'CC4', '03', 2);
INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO, SIGLA_KAVO) VALUES (1, 2, 'CX', 'CAIXA', '99 - OUTRA');
INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO, SIGLA_KAVO) VALUES (2, 1, 'UN', 'UNIDADE', '05 - UNIDADE');
INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO, SIGLA_KAVO) VALUES (3, 1, 'CX', 'CAIXA', NULL);
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, UNID1) VALUES (1, 2, 'P1', 'Outra', 'UN');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, UNID1) VALUES (2, 1, 'P1', 'Papel A4', 'UN');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, UNID1) VALUES (3, 1, 'P2', 'Caneta', 'CX');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 2, 10, 'OUTRA BASE', '99.999.999/0001-99');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 1, 10, 'ALFA LTDA', '11.222.333/0001-81');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (3, 1, 20, 'BETA ME', '123.456.789-09');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, ESTRANGEIRO_DOC) VALUES (4, 1, 30, 'GAMMA INC', NULL, 'NIF-77');

INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (1, 2, 1, '999/2026', 'PP01', 'Menor Preco Global', '01.03.2026', '10.03.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (2, 1, 1, '012/2026', 'PP01', 'Menor Preco Global ', '01.03.2026', '10.03.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (3, 1, 2, '013/2026', 'PP01', 'Menor Preco Unitario', '01.03.2026', '31.03.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (4, 1, 3, '014:2026', 'DIS1', NULL, '01.03.2026', '01.03.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (5, 1, 4, '015/2026', 'INE9', NULL, '01.02.2026', '02.02.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (6, 1, 5, '016/2026', 'CC01', NULL, '01.01.2026', '02.01.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (7, 1, 6, '020/2026', 'CC01', NULL, '01.03.2026', '02.03.2026', 2);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (8, 1, 7, '021/2026', 'CC01', NULL, '01.03.2026', '02.03.2026', 2);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (9, 1, 8, '017/2026', 'PP01', NULL, NULL, '02.03.2026', 1);

INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (1, 2, 1, 'P1', 10, 1, 1, 'C', 'CC1', 3);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (11, 2, 1, 'P1', 10, 2, 1, 'C', 'CC1', 2);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (2, 1, 1, 'P1', 10, 1, 1, 'C', 'CC1', 2);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (3, 1, 1, 'P1', 20, 2, 1, NULL, 'CC1', 2);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (4, 1, 2, 'P2', 10, 1, 1, 'C', 'CC1', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (5, 1, 3, 'P1', 10, 1, 1, 'C', 'CC1', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (6, 1, 4, 'P1', 10, 1, 1, 'C', 'CC1', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (7, 1, 5, 'P1', 10, 1, 1, 'C', 'CC1', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (8, 1, 6, 'P1', 10, 1, 1, 'C', 'CC3', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (9, 1, 7, 'P1', 10, 1, 1, 'C', 'CC4', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (10, 1, 8, 'P1', 10, 1, 1, 'C', 'CC1', 1);

INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (1, 2, 1, 9, 'P1', 1, 1, NULL, NULL);
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (2, 1, 1, 1, 'P1', 10, 22.9, '1', 1);
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (3, 1, 1, 2, 'P1', 2.5, 12.3456, '2', 2);
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (4, 1, 1, 3, 'P1', 4, 3, '2', 1);
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (5, 1, 2, 2, 'P2', 1, 1.5, NULL, NULL);
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (6, 1, 2, 1, 'P2', 3, NULL, NULL, NULL);
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (7, 1, 3, 1, 'P1', 1, 380, NULL, NULL);

INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (1, 2, 1, 3);
INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (2, 1, 1, 1);
INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (3, 1, 1, 2);
INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (4, 1, 2, 1);
INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (1, 2, 1, 3, 1, '1');
INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (6, 2, 1, 2, 1, '1');
INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (2, 1, 1, 1, 3, '2');
INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (3, 1, 1, 2, 1, '1');
INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (4, 1, 1, 2, 2, '2');
INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (5, 1, 2, 1, 1, NULL);

INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, INABILITADO, REPRESENTANTE, CPF, OBS) VALUES (1, 2, 1, 2, 10, 'A', 'S', 'N', 'OUTRO', '000', NULL);
INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, INABILITADO, REPRESENTANTE, CPF, OBS) VALUES (2, 1, 1, 2, 10, 'A', 'S', 'N', 'JOSÉ', '111.444.777-35', NULL);
INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, INABILITADO, REPRESENTANTE, CPF, OBS) VALUES (3, 1, 1, 2, 20, NULL, NULL, NULL, 'ANA', '222', NULL);
INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, INABILITADO, REPRESENTANTE, CPF, OBS) VALUES (4, 1, 1, 2, 30, 'I', 'N', 'S', NULL, NULL, 'Sem certidão');
INSERT INTO CADPRO_LANCE (PK_CADPRO_LANCE, DB, NUMLIC, SESSAO, ITEMP, CODIF, RODADA, LVALIDO, STATUS, VAUNL) VALUES (1, 2, 1, 2, 1, 20, 5, 'S', 'L', 1);
INSERT INTO CADPRO_LANCE (PK_CADPRO_LANCE, DB, NUMLIC, SESSAO, ITEMP, CODIF, RODADA, LVALIDO, STATUS, VAUNL) VALUES (2, 1, 1, 2, 1, 10, 1, 'S', 'L', 9);
INSERT INTO CADPRO_LANCE (PK_CADPRO_LANCE, DB, NUMLIC, SESSAO, ITEMP, CODIF, RODADA, LVALIDO, STATUS, VAUNL) VALUES (3, 1, 1, 2, 1, 10, 2, NULL, 'F', 8.5);
INSERT INTO CADPRO_LANCE (PK_CADPRO_LANCE, DB, NUMLIC, SESSAO, ITEMP, CODIF, RODADA, LVALIDO, STATUS, VAUNL) VALUES (4, 1, 1, 2, 1, 10, 3, 'N', 'L', 7);
INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, SESSAO, CODIF, ITEMP, VAUN1, STATUS, ITEMLANCE) VALUES (1, 1, 1, 2, 10, 1, 11, 'C', 'S');
INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, SESSAO, CODIF, ITEMP, VAUN1, STATUS, ITEMLANCE) VALUES (2, 1, 1, 2, 20, 1, 10, 'C', 'S');
INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, SESSAO, CODIF, ITEMP, VAUN1, STATUS, ITEMLANCE) VALUES (3, 1, 1, 2, 10, 2, 5.25, 'D', 'N');
INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, SESSAO, CODIF, ITEMP, VAUN1, STATUS, ITEMLANCE) VALUES (4, 1, 1, 2, 20, 2, 4, 'C', 'N');
INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, SESSAO, CODIF, ITEMP, VAUN1, STATUS, ITEMLANCE) VALUES (5, 1, 1, 2, 30, 2, 3, 'C', 'N');
INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, SESSAO, CODIF, ITEMP, VAUN1, STATUS, ITEMLANCE) VALUES (6, 2, 1, 2, 10, 2, 77, 'C', 'S');
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ULT_SESSAO, CODIF, ITEMP) VALUES (1, 2, 1, 2, 10, 1);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ULT_SESSAO, CODIF, ITEMP) VALUES (2, 1, 1, 2, 10, 1);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ULT_SESSAO, CODIF, ITEMP) VALUES (3, 1, 1, 2, 20, 2);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ULT_SESSAO, CODIF, ITEMP) VALUES (4, 1, 1, 2, 30, 1);

INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (11, 2, 'CC3', '01', 1);
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (11, 2, 1, 1, 'P1', 1, 1, '1', 1);
INSERT INTO CADLOTELIC (PK_CADLOTELIC, DB, NUMLIC, LOTELIC, DESCR) VALUES (11, 2, 1, '1', 'OUTRA BASE');
INSERT INTO CADLOTELIC (PK_CADLOTELIC, DB, NUMLIC, LOTELIC, DESCR) VALUES (12, 1, 1, '1', 'PAPEL');
INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO, SIGLA_KAVO) VALUES (11, 2, 'UN', 'UNIDADE', '99 - OUTRA');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (11, 1, 40, 'DELTA SA', '22.333.444/0001-05');
INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, INABILITADO) VALUES (11, 2, 1, 2, 40, 'A', 'S', 'N');
INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, SESSAO, CODIF, STATUS, HABILITADO, INABILITADO) VALUES (12, 1, 1, 2, 40, 'A', 'N', 'N');
INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, SESSAO, CODIF, ITEMP, VAUN1, STATUS, ITEMLANCE) VALUES (11, 1, 1, 2, 40, 2, 6, 'C', 'N');
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (41, 1, 1, 'P1', 40, 2, 1, 'C', 'CC1', 2);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ULT_SESSAO, CODIF, ITEMP) VALUES (11, 2, 1, 2, 40, 2);
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (12, 2, 1, 5, 'P1', 1, 1, '3', 1);
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, UNID1) VALUES (11, 2, 'P9', 'Outra', 'UN');
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, ITEM, CADPRO, QUAN1, VAMED1, LOTELIC, ITEM_LOTE) VALUES (13, 1, 1, 4, 'P9', 1, 1, '4', 1);
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (12, 2, 'CC5', '01', 1);
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (13, 1, 'CC5', '01', 3);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DTADJ, DTHOM, EMPRESA) VALUES (11, 2, 8, '098/2026', 'DIS1', '01.03.2026', '05.03.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DTADJ, DTHOM, EMPRESA) VALUES (12, 2, 10, '099/2026', 'DIS1', '01.03.2026', '05.03.2026', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (12, 2, 10, 'P1', 10, 1, 1, 'C', 'CC1', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DTADJ, DTHOM, EMPRESA) VALUES (13, 1, 9, '022/2026', 'DIS1', '01.03.2026', '05.03.2026', 3);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES (13, 1, 9, 'P1', 10, 1, 1, 'C', 'CC5', 1);
COMMIT;
)";

} // namespace

// Holds the loaded processes and the ways to run the generation and look at its output. The
// helpers work on the real output folder, so a test that runs more than once sees the files of its
// earlier runs too.
class PlanilhasLicitacao2019 : public TxtTeste
{
protected:
    void SetUp() override
    {
        TxtTeste::SetUp();
        // GoogleTest does not leave this function when an assertion fails in the base one, so the
        // failure has to be asked for before the rows are loaded.
        if (HasFatalFailure())
            return;
        // Product, supplier and judgement texts are UTF-8 in the literal. Tests that change rows
        // do so after this point and before they call geraXls.
        carrega(QString::fromUtf8(processos));
    }

    // Runs the generation as the screen would, with the filters given. By default it is entity 1
    // with no destination unit typed. Errors thrown by the generation pass through to the test,
    // which one of them relies on.
    void geraXls(const QString &mes, const QString &empresa = QStringLiteral("1"), const QString &destino = {})
    {
        // A reference, so that the values reach the generator itself and not a copy. The four
        // filters are set on each call, and nothing typed for an earlier run carries over to the
        // next.
        sigfis::txt2019::TFiltroTela &filtro = txt2019->_FiltrosTela;
        filtro._Empresa = empresa;
        filtro._EdDestino = destino;
        filtro._CboMes = mes;
        filtro._EdCaminho = saida();
        txt2019->GeraArquivosXLS();
    }

    // The spreadsheets under the output folder, as paths relative to it.
    QStringList planilhas() const
    {
        // Walks exactly two levels, entity folder and process folder, so a file placed directly in
        // an entity folder would not be listed. A process folder without files does not show up
        // either.
        QStringList arquivos;
        const QDir base(saida());
        for (const QString &entidade : base.entryList({ QStringLiteral("Entidade_*") }, QDir::Dirs))
            for (const QString &processo : QDir(base.filePath(entidade)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                for (const QString &arquivo : QDir(base.filePath(entidade + u'/' + processo)).entryList(QDir::Files))
                    arquivos << entidade + u'/' + processo + u'/' + arquivo;
        // Sorted as whole paths, so that the comparisons depend neither on the order of the file
        // system nor on the order in which the files were written.
        arquivos.sort();
        return arquivos;
    }

    // Takes a path as planilhas returns it and appends it to the output folder, whose name
    // therefore has to end in a separator. Only the first sheet of the workbook is read.
    platform::sheet::Worksheet folha(const QString &relativo) const
    {
        return platform::sheet::readWorkbook(saida() + relativo).value(0);
    }
};

// The full run of a month with two licitations and a waiver: it checks the files, the status
// lines, the errors and then the contents of the spreadsheets one by one. Process 012/2026 is
// split by lot, 013/2026 goes in one spreadsheet, and 014:2026 gives only its items.
TEST_F(PlanilhasLicitacao2019, MarchWritesEachProcessInItsFolder)
{
    // A stale quotation of the process without participants goes.
    QDir().mkpath(saida() + QStringLiteral("Entidade_1/Licitacao_013_2026"));
    // An empty file is enough, since only its name matters. Process 013/2026 writes no quotation
    // in this run, so nothing would overwrite the file, and it can vanish from the list below only
    // if the run deletes it.
    QFile antigo(saida() + QStringLiteral("Entidade_1/Licitacao_013_2026/LicCotacao_013_2026.xlsx"));
    // Fatal, because without the old file the check of its removal would pass for nothing.
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // Closed before the run, as an open handle can keep a file from being deleted on Windows.
    antigo.close();

    geraXls(QStringLiteral("03 - Março"));

    // The value adds 1 when the month has licitations and 2 when it has waivers, and March has
    // both.
    EXPECT_EQ(txt2019->TemDados, 3);
    // Slash and colon in the process number both become underscores, and the waiver too goes in a
    // Licitacao_ folder. What is missing counts as well: 012/2026 has no lot 3, which is database
    // 2's, and no lot 4, whose only item has a product unknown to database 1; 017/2026, which has
    // no DTADJ, has no folder.
    EXPECT_EQ(planilhas(),
        QStringList({ QStringLiteral("Entidade_1/Licitacao_012_2026/LicCotacao_012_2026.xlsx"),
            QStringLiteral("Entidade_1/Licitacao_012_2026/LicLoteItem_012_2026_Lote_1.xlsx"),
            QStringLiteral("Entidade_1/Licitacao_012_2026/LicLoteItem_012_2026_Lote_2.xlsx"),
            QStringLiteral("Entidade_1/Licitacao_012_2026/LicParticipantes_012_2026.xlsx"),
            QStringLiteral("Entidade_1/Licitacao_013_2026/LicLoteItem_013_2026.xlsx"),
            QStringLiteral("Entidade_1/Licitacao_014_2026/DisLoteItem_014_2026.xlsx") }));
    // Compared unsorted, so this is also the order of the work: the lots of a process, then
    // participants, then quotation, then the next process. After the name, 1 means written, 2
    // written with errors and 3 not written; a count of rows follows where there is a file.
    EXPECT_EQ(statusTxt(),
        QStringList({ QStringLiteral("LicLoteItem_012_2026_Lote_1.xlsx 1 1"),
            QStringLiteral("LicLoteItem_012_2026_Lote_2.xlsx 1 2"),
            QStringLiteral("LicParticipantes_012_2026.xlsx 1 3"), QStringLiteral("LicCotacao_012_2026.xlsx 1 5"),
            QStringLiteral("LicLoteItem_013_2026.xlsx 2 2 1 REGISTROS COM ERROS!"),
            QStringLiteral("LicParticipantes_013_2026.xlsx 3"), QStringLiteral("LicCotacao_013_2026.xlsx 3"),
            QStringLiteral("DisLoteItem_014_2026.xlsx 1 1") }));
    // Two items without court unit in one spreadsheet: one entry.
    EXPECT_EQ(errosTxt(),
        QStringList({ QStringLiteral("32 | LicLoteItem_013_2026.xlsx | 013/2026 | Não existe Relacionamento entre "
                                     "Unidade de Medida do \"MIRU\" com o \"SIGFIS\" (Processo Licitatório: "
                                     "\"013/2026\")") }));

    // Lot 2: by item within the lot.
    const platform::sheet::Worksheet lote2
        = folha(QStringLiteral("Entidade_1/Licitacao_012_2026/LicLoteItem_012_2026_Lote_2.xlsx"));
    // A header and two items. The third item of lot 2 would be one taken from another lot or from
    // database 2.
    EXPECT_EQ(lote2.rowCount(), 3);
    // Item 3 comes first because its place in the lot is 1, while item 2 has place 2. The date is
    // the one from DTHOM, and the unit is the one that database 1 gives for UN, not database 2's
    // '99 - OUTRA'.
    EXPECT_EQ(linha(lote2, 2, 8),
        (QStringList { QStringLiteral("3"), QString(), QString(), QStringLiteral("10/03/2026"),
            QStringLiteral("Papel A4"), QStringLiteral("4"), QStringLiteral("05 - UNIDADE"), QStringLiteral("3") }));
    // Decimals use a comma, and the price keeps its four places, 12,3456, even though the cell is
    // formatted with two.
    EXPECT_EQ(linha(lote2, 3, 8),
        (QStringList { QStringLiteral("2"), QString(), QString(), QStringLiteral("10/03/2026"),
            QStringLiteral("Papel A4"), QStringLiteral("2,5"), QStringLiteral("05 - UNIDADE"),
            QStringLiteral("12,3456") }));
    // In a process without lots the items go by their number: item 2 was inserted before item 1
    // but comes after it. A null price becomes 0. The unit stays blank because CX has no court
    // unit in database 1, and database 2's must not fill it.
    const platform::sheet::Worksheet unico
        = folha(QStringLiteral("Entidade_1/Licitacao_013_2026/LicLoteItem_013_2026.xlsx"));
    EXPECT_EQ(linha(unico, 2, 8),
        (QStringList { QStringLiteral("1"), QString(), QString(), QStringLiteral("31/03/2026"),
            QStringLiteral("Caneta"), QStringLiteral("3"), QString(), QStringLiteral("0") }));
    // Only the number is compared here, which is enough to show that the second item follows the
    // first.
    EXPECT_EQ(linha(unico, 3, 1), QStringList { QStringLiteral("2") });

    // Item, then price from the highest valid round or else the proposal, highest first; a participant first on an
    // item but not qualified in the stage has not won it.
    const platform::sheet::Worksheet cotacao
        = folha(QStringLiteral("Entidade_1/Licitacao_012_2026/LicCotacao_012_2026.xlsx"));
    // The header and five quotations. Participant 30, entered with status 'I' in the stage, has a
    // proposal of 3 for item 2 and no row here.
    EXPECT_EQ(cotacao.rowCount(), 6);
    // On item 1, participant 10 bid 9, 8.5 and 7 in rounds 1 to 3. Round 3 is marked 'N' and round
    // 2 has no mark, which counts as valid, so the price is 8,5. Participant 20 has no bid in
    // database 1 and shows the proposal of 10. The situation is 3 for the one with the final
    // result, 2 for a proposal with status 'D' and 1 for the rest, including participant 40 with 6
    // on item 2.
    const QList<QStringList> esperadas {
        { QStringLiteral("Participante"), QStringLiteral("PrecoUnitario"), QStringLiteral("Situacao"),
            QStringLiteral("Número Lote"), QStringLiteral("Número Item") },
        { QStringLiteral("12345678909"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"),
            QStringLiteral("1") },
        { QStringLiteral("11222333000181"), QStringLiteral("8,5"), QStringLiteral("3"), QStringLiteral("1"),
            QStringLiteral("1") },
        { QStringLiteral("22333444000105"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("2") },
        { QStringLiteral("11222333000181"), QStringLiteral("5,25"), QStringLiteral("2"), QStringLiteral("2"),
            QStringLiteral("2") },
        { QStringLiteral("12345678909"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"),
            QStringLiteral("2") },
    };
    // Sheet rows are numbered from 1 and the list from 0. Row 1 is the header, so the column
    // titles are checked too, and a mismatch names its row.
    for (int numero = 1; numero <= esperadas.size(); ++numero)
        EXPECT_EQ(linha(cotacao, numero, 5), esperadas.at(numero - 1)) << numero;

    // Participant 40 has a row in the quotation but none here, which agrees with the count of 3 in
    // the status lines.
    const platform::sheet::Worksheet participantes
        = folha(QStringLiteral("Entidade_1/Licitacao_012_2026/LicParticipantes_012_2026.xlsx"));
    QList<QStringList> linhasParticipantes;
    // Starts at row 2 to pass over the header.
    for (int numero = 2; numero <= participantes.rowCount(); ++numero)
        linhasParticipantes << linha(participantes, numero, 9);
    // The test does not fix the order of participants, so the rows are sorted before they are
    // compared. Lists of strings compare column by column: the two rows with 0 in the first column
    // come first, then the foreign participant with 1.
    std::sort(linhasParticipantes.begin(), linhasParticipantes.end());
    // A CNPJ or CPF goes in the second column without punctuation. Participant 30 has none, so the
    // foreign document NIF-77 goes in the third and the first column is 1. Participant 20 has null
    // in HABILITADO and is written as 'Não'; its representative and CPF stay blank although the
    // stage row holds ANA and 222.
    EXPECT_EQ(linhasParticipantes,
        (QList<QStringList> { { QStringLiteral("0"), QStringLiteral("11222333000181"), QString(),
                                  QStringLiteral("ALFA LTDA"), QStringLiteral("JOSÉ"), QStringLiteral("11144477735"),
                                  QStringLiteral("Participante Comum"), QStringLiteral("Sim"), QString() },
            { QStringLiteral("0"), QStringLiteral("12345678909"), QString(), QStringLiteral("BETA ME"), QString(),
                QString(), QStringLiteral("Participante Comum"), QStringLiteral("Não"), QString() },
            { QStringLiteral("1"), QString(), QStringLiteral("NIF-77"), QStringLiteral("GAMMA INC"), QString(),
                QString(), QStringLiteral("Participante Comum"), QStringLiteral("Não"),
                QStringLiteral("Sem certidão") } }));
}

// Checks the number format stored in the cells, which comparing their text does not show.
TEST_F(PlanilhasLicitacao2019, LotItemCellFormats)
{
    // Lot 1 of 012/2026 is enough for this check: it has one item, so row 1 is the header and row
    // 2 the only item.
    geraXls(QStringLiteral("03 - Março"));
    const QHash<QString, QString> formatos = testsheet::formatosDasCelulas(
        saida() + QStringLiteral("Entidade_1/Licitacao_012_2026/LicLoteItem_012_2026_Lote_1.xlsx"));
    // One format for each column from A to H. The sign @ marks text, which keeps a spreadsheet
    // program from turning what is typed there into a number or a date.
    const QStringList porColuna { QStringLiteral("0"), QStringLiteral("@"), QStringLiteral("@"),
        QStringLiteral("dd/mm/yyyy"), QStringLiteral("@"), QStringLiteral("0.00"), QStringLiteral("@"),
        QStringLiteral("0.00") };
    // Header and item rows must have the same format. Adding the index to the letter A gives the
    // column name, which works up to column Z. A cell that is not in the map gives an empty string
    // and so fails.
    for (int coluna = 0; coluna < porColuna.size(); ++coluna)
        for (const QString &linhaFolha : { QStringLiteral("1"), QStringLiteral("2") })
            EXPECT_EQ(formatos.value(QChar(u'A' + coluna) + linhaFolha), porColuna.at(coluna))
                << coluna << linhaFolha.toStdString();
}

// One item without lot is enough to give up the split of the whole process, even though its other
// items still have lots.
TEST_F(PlanilhasLicitacao2019, AnItemWithoutLotGivesOneSpreadsheet)
{
    // Item 3 shared lot 2 with item 2. The change touches database 1 only, and it has to come
    // before the run.
    carrega(QStringLiteral("UPDATE CADPROLIC SET LOTELIC = NULL WHERE DB = 1 AND NUMLIC = 1 AND ITEM = 3; COMMIT;"));
    geraXls(QStringLiteral("03 - Março"));
    const platform::sheet::Worksheet todos
        = folha(QStringLiteral("Entidade_1/Licitacao_012_2026/LicLoteItem_012_2026.xlsx"));
    // The header and items 1, 2 and 3. Item 4 is left out here too, since its product exists only
    // in database 2.
    EXPECT_EQ(todos.rowCount(), 4);
    EXPECT_FALSE(
        QFile::exists(saida() + QStringLiteral("Entidade_1/Licitacao_012_2026/LicLoteItem_012_2026_Lote_1.xlsx")));
}

// Two processes are needed: with one alone, a spreadsheet name left over from the first process
// and reported again for the second would go unnoticed. The CADPRO rows tie each process to CC1, a
// cost centre of entity 1, but they are not items of CADPROLIC.
TEST_F(PlanilhasLicitacao2019, EachLotProcessWithoutItemsReportsItsOwnSpreadsheetNotWritten)
{
    // Two April processes judged globally with no item at all: lot mode, no lot.
    carrega(QStringLiteral(
        "INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (20, 1, 30, "
        "'030/2026', 'PP01', 'Menor Preco Global', '01.04.2026', '02.04.2026', 1);\n"
        "INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DTADJ, DTHOM, EMPRESA) VALUES (21, 1, 31, "
        "'031/2026', 'PP01', 'Menor Preco Global', '01.04.2026', '03.04.2026', 1);\n"
        "INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES "
        "(20, 1, 30, 'P1', 10, 1, 1, 'C', 'CC1', 1);\n"
        "INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, CODCCUSTO, ULT_SESSAO) VALUES "
        "(21, 1, 31, 'P1', 10, 1, 1, 'C', 'CC1', 1);\nCOMMIT;\n"));

    // April holds nothing but the two processes just added, so all status lines of this run are
    // theirs.
    geraXls(QStringLiteral("04 - Abril"));

    // Neither an empty spreadsheet nor one with only a header may be left behind.
    EXPECT_EQ(planilhas(), QStringList());
    QStringList status = statusTxt();
    // Sorted because the order of the two processes is not what this test is about.
    status.sort();
    // Three lines for each process, each ending in 3. The item spreadsheet is reported without a
    // lot number, as there is no lot to name.
    EXPECT_EQ(status,
        QStringList({ QStringLiteral("LicCotacao_030_2026.xlsx 3"), QStringLiteral("LicCotacao_031_2026.xlsx 3"),
            QStringLiteral("LicLoteItem_030_2026.xlsx 3"), QStringLiteral("LicLoteItem_031_2026.xlsx 3"),
            QStringLiteral("LicParticipantes_030_2026.xlsx 3"), QStringLiteral("LicParticipantes_031_2026.xlsx 3") }));
}

// Checks the value the run leaves in TemDados, month by month, and then the filter by destination
// unit.
TEST_F(PlanilhasLicitacao2019, WhatTheMonthHeldAndTheDestinationAsTyped)
{
    // January has the licitation 016/2026, February the waiver 015/2026, March both kinds and
    // April none. April comes after March on purpose: a value left from the previous run would
    // show as 3 instead of 0.
    const QList<std::pair<QString, int>> meses { { QStringLiteral("01 - Janeiro"), 1 },
        { QStringLiteral("02 - Fevereiro"), 2 }, { QStringLiteral("03 - Março"), 3 },
        { QStringLiteral("04 - Abril"), 0 } };
    // All runs write to the same output folder, but only TemDados is checked here, so the files of
    // earlier months do no harm.
    for (const auto &[mes, temDados] : meses) {
        geraXls(mes);
        EXPECT_EQ(txt2019->TemDados, temDados) << mes.toStdString();
    }

    // Entity 2: only the cost centres of the destination unit; a typed quote is a value, not SQL.
    QDir(saida() + QStringLiteral("Entidade_2")).removeRecursively();
    // Placed between quotes in the SQL text, this value would make the condition read '' OR '' <
    // 'x', which is true, and the run would find the processes of entity 2. As a plain value it
    // matches no destination, hence the 0.
    geraXls(QStringLiteral("03 - Março"), QStringLiteral("2"), QStringLiteral("'OR''<'x"));
    EXPECT_EQ(txt2019->TemDados, 0);
    // Of entity 2's cost centres, CC4 has destination 03 and CC3 has 02. So 021/2026 is found and
    // 020/2026 is not, and the result is 1, as both are licitations.
    geraXls(QStringLiteral("03 - Março"), QStringLiteral("2"), QStringLiteral("03"));
    EXPECT_EQ(txt2019->TemDados, 1);
    EXPECT_TRUE(QDir(saida() + QStringLiteral("Entidade_2/Licitacao_021_2026")).exists());
    // This also covers database 2, where CC3 is a cost centre with another entity and destination.
    EXPECT_FALSE(QDir(saida() + QStringLiteral("Entidade_2/Licitacao_020_2026")).exists());
}

// A failure in the last process must neither be hidden nor undo the spreadsheets already saved for
// the others.
TEST_F(PlanilhasLicitacao2019, ALotThatIsNoNumberEndsTheRunAndKeepsWhatWasSaved)
{
    // Process 3 is 014:2026, the one the March run handles last. Judging it by global price makes
    // the run split it by lot, and so its lot 'A' has to be read as a number.
    carrega(QStringLiteral("UPDATE CADLIC SET DISCR7 = 'Menor Preco Global' WHERE DB = 1 AND NUMLIC = 3;"
                           "UPDATE CADPROLIC SET LOTELIC = 'A' WHERE DB = 1 AND NUMLIC = 3; COMMIT;"));
    try {
        geraXls(QStringLiteral("03 - Março"));
        // Reached only when geraXls returns normally. Without this line the test would pass if the
        // error were no longer thrown.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &erro) {
        // The message is compared as UTF-8 bytes, accents included, and it must name the lot as it
        // stands in the row.
        EXPECT_STREQ(erro.what(), "Lote \"A\" não é um número inteiro.");
    }
    // These are the six files of a full March run without that of 014:2026.
    EXPECT_EQ(planilhas().size(), 5);
}

namespace {

// Presses the stop button when the run reaches the given status call.
class VistaQueParaXls : public VistaTxt
{
public:
    // Counts the status calls and raises the stop flag at the chosen one, from inside the run
    // itself. This places the stop at an exact point without a second thread or a timer.
    void tituloArquivo(const QString &) override
    {
        // The count goes up before the comparison, so the first call is number 1 and a pararNa of
        // 0 never stops the run.
        if (++contagem == pararNa)
            gerador->_Parar = true;
    }
    // Not owned. It has to be set before the run, because it is dereferenced when the chosen call
    // arrives.
    sigfis::txt2019::TdmGeral_2019 *gerador = nullptr;
    int pararNa = 0;
    int contagem = 0;
};

} // namespace

// A stop asked for when a spreadsheet begins must keep that one from being written, while the one
// before it stays.
TEST_F(PlanilhasLicitacao2019, StopEndsTheRunAtTheNextSpreadsheet)
{
    // The view lives on the stack of this test, while the generator belongs to the fixture and
    // outlives it.
    VistaQueParaXls parada;
    parada.gerador = txt2019.get();
    parada.pararNa = 3; // the begin of the second spreadsheet
    // Set after the view has its generator and its stop point, and before the run that calls it.
    txt2019->setView(&parada);
    geraXls(QStringLiteral("03 - Março"));
    // Puts the fixture's view back before parada is destroyed, so that the generator does not keep
    // a pointer to a dead object.
    txt2019->setView(&vista);
    // The run had already announced the lot 2 spreadsheet when the flag was raised, yet no file of
    // it is left.
    EXPECT_EQ(
        planilhas(), QStringList { QStringLiteral("Entidade_1/Licitacao_012_2026/LicLoteItem_012_2026_Lote_1.xlsx") });
    // The interrupted spreadsheet has no status line, not even one ending in 3, and neither do the
    // ones that would have followed it.
    EXPECT_EQ(statusTxt(), QStringList { QStringLiteral("LicLoteItem_012_2026_Lote_1.xlsx 1 1") });
}
