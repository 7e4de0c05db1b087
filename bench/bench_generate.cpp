// Cost of the 2026 generator's runs beside their database work. A large budget (30,000 budget lines, 2,000
// programs and actions, 5,000 revenue items) is generated for the period "OR"; every query that the run executed
// on the generator's connection is traced with its parameter values, then executed and fetched again on its own,
// each text prepared once and run again with each traced set of values, as the run's per-record look-ups are, all
// in one read-only transaction: the database's own cost of the reads. A
// large month (20,000 commitments, 30,000 liquidations with their attesting persons and sub-elements, 20,000
// payments with 40,000 withholdings) is generated for March the same way: monthly_generate_ratio=<run/queries>, and
// monthly_run_transactions=<transactions the database started during the March run, reads and writes>. Then a
// large trial balance (50,000 accounts with a daily row in each of 13 periods) is added and the closing period "13"
// (restos enrolment and balance file) is measured the same way: balance_generate_ratio=<run/queries>. The March run of
// the 2024 layout over the same month: generate2024_ratio=<run/queries>. Last line: generate_ratio=<run/queries> of the
// budget run.
//
// Then the TXT files of the 2019 layout for March over the same database, trial balance included and every account
// related to the court's chart, traced on the central connection the same way: txt_generate_ratio=<run/queries>
// (alone, after the data, with the argument "--txt").
//
// The database holds a whole exercise: March is one twelfth of it (every other month holds events of March's size),
// with the twelve months of the previous exercise beside it.
//
// Every job (budget, monthly, monthly2024, balance, txt) runs on a database of a quarter of the sizes and again on one
// of the full sizes, in the same run: <job>_ms=<run at full size> <job>_statements=<its statements>
// <job>_quarter_ms=... <job>_quarter_statements=..., <job>_fetches=<pages the engine fetched for the run>, and
// <job>_growth, <job>_fetch_growth=<cost per row at full size / cost per row at a quarter>, from times and from page
// fetches: 1 when the cost grows with the rows. <job>_limit_ratio and <job>_limit_fetch_ratio set the run against
// the bare reads of the rows that job's files need, each table read once by its own conditions. A third database of
// the full sizes holds the exercise's other months twice over (March fixed): <job>_year_growth=<pages fetched there
// / at full size>, <job>_year_growth_ms the same from times. <job>_peak_memory_mb=<peak of the process's resident
// memory during the run, over what it held when the run started>. Then the March run once more on a database of
// the full sizes reached through a Firebird server of this machine (the test suite's, started for the run):
// monthly_server_ratio=<run through the server / the same run embedded>.
//
// An optional argument scales the sizes for quick trials ("bench_generate 0.1"); the figures that count are those
// of the full sizes. "--saida FOLDER" keeps the files each job wrote, TXT folders included, in
// FOLDER/<full|quarter|year|server>/<job>/, to compare the files of two builds. "--por-consulta" prints, for the
// March runs, each statement's pages at full size and with the year doubled (<job>_statement growth=...).
// "--mes" measures the March run alone, at the size asked: monthly_generate_ratio.
//
// Each <run/queries> is measured beside each other. The memory's speed swings with other processes' traffic, from
// second to second, by more than the figures' margins (the same reads took from 11.5 to 15.2 s in one process, a
// fixed copy from 117 to 213 ms on one core; a whole run against its queries timed after it gave 0.88 to 1.25 in
// one process), so each query the run executes is run again at once on its own, timed, and the run's time leaves
// those pauses out: both are timed in the same seconds. The query alone comes after the run's, from caches as
// warm as the run left them, and the run goes on with caches the query used: neither favours the run. A first run
// warms up and is not counted; the times printed are the means of 5 rounds for the 2026 March run, 3 for the budget
// and 2 for the other jobs'. The counts, pages and peak memory are of one more run, without pauses.

#include "firebirdserver.h"
#include "instalacaobench.h"
#include "sigfis/txt2019/udmgeral2019.h"
#include "sigfis/xml2024/udmgeraxml2024.h"
#include "sigfis/xml2026/udmgeraxml2026.h"
#include "testsupport.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/cadcli.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/statement.h"
#include "platform/ui/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace {

double scale = 1.0;
// The benchmark's database, for the counter of transactions.
platform::db::ConnectionParams benchDatabase;

int scaled(int size)
{
    return std::max(1, int(size * scale));
}

const int budgetLines = 30000;
const int programs = 2000;
const int revenueItems = 5000;
constexpr int rounds = 3;
const int commitments = 20000;
const int liquidations = 30000;
const int payments = 20000;
constexpr int monthlyRounds = 5;
// The March run of the 2024 layout, the closing period and the TXT files.
constexpr int otherRounds = 2;
const int balanceAccounts = 50000;
constexpr int balancePeriods = 13;

// Every file checked; nothing shown.
class BenchView : public sigfis::xml::IGeraArquivoXmlView
{
public:
    bool arquivoMarcado(const QString &) const override { return true; }
    void GravaINI() override { }
    void limpaSql() override { sql.clear(); }
    void adicionaLinhaSql(const QString &linha) override { sql << linha; }
    // As on a user's screen, whose SQL view is hidden.
    bool mostraSql() const override { return false; }
    void legendaParar(const QString &) override { }
    void reiniciaPainelProgresso() override { }
    void desabilitaBotoes() override { }
    void habilitaGeracao() override { }
    void adicionaArquivoComErro(const QString &) override { }
    void contadorErros(const QString &) override { }
    void mostraAguarde() override { }
    void fechaAguarde() override { }
    void progresso() override { }
    void processaMensagens() override { }

    QStringList sql;
};

void fill(platform::db::Connection &connection)
{
    QStringList scripts;
    const QDir schema(QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/schema"));
    for (const QString &name : schema.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
        scripts << schema.filePath(name);
    platform::db::runScriptFiles(connection, scripts);
    platform::db::Script(connection).run(QStringLiteral(R"(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, CGC, MEXER) VALUES (1, 1, 1, 'PREFEITURA', '12.345.678/0001-95', '2026');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (1, 1, 1, 'PREFEITURA MUNICIPAL', '1001');
INSERT INTO PLA_CICLOPPA (PK_PLA_CICLOPPA, DB, ANO1, ANO2, ANO3, ANO4) VALUES (1, 1, 2026, 2027, 2028, 2029);
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, DESCRICAO, SIGLA_KAVO) VALUES (1, 1, 'UNIDADE', '05 - UNIDADE');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) SELECT 1, 1, '3.3.90.30.00', 'MATERIAL DE CONSUMO', '33903001' FROM RDB$DATABASE;
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (2, 1, '3.1.90.11.00', 'VENCIMENTOS', NULL);
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (3, 1, '4.4.90.51.00', 'OBRAS', '44905101');
COMMIT;
)"));
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO BEGIN "
        "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (:I, 1, '02', LPAD(:I, 2, '0'),"
        " 'SECRETARIA MUNICIPAL ' || :I);"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (:I, 1, '02' || LPAD(:I, 2, '0') || "
        "'00',"
        " '02' || LPAD(:I, 3, '0'), 'DEPARTAMENTO ' || :I);"
        "INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO) VALUES (:I, 1, LPAD(:I, 2, '0'));"
        "INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO) VALUES (:I, 1, LPAD(100 + :I, 3, '0'));"
        "I = I + 1; END END"));
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (:I, 1, LPAD(:I, 4, '0'),"
        " 'PROGRAMA DE GOVERNO ' || :I, 'Objetivo do programa ' || :I || ' para a população do município');"
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (:I, 1, LPAD(:I, 4, '0'),"
        " 'AÇÃO DE GOVERNO ' || :I, MOD(:I, 4) + 1);"
        "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA, VLR1_ATU, VLR2_ATU, VLR3_ATU, VLR4_ATU)"
        " VALUES (:I, 1, :I, :I * 100.5, :I * 110, :I * 120, :I * 130);"
        "INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA)"
        " VALUES (:I, 1, 'INDICADOR ' || :I, 1);"
        "INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, DB, FK_PLA_PPACADINDICADOR, FK_PLA_PPAPROG, INDICE1_ALT,"
        " INDICE1_ATU) VALUES (:I, 1, :I, :I, :I * 0.5, :I * 0.75);"
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO,"
        " FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (:I, 1, 1, :I, MOD(:I, 20) + 1, MOD(:I, 20) + 1, :I, :I);"
        "I = I + 1; END END")
                           .arg(scaled(programs)));
    // Each action belongs to one program, function and subfunction; its lines spread over organs, units,
    // natures and sources.
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE A INTEGER; DECLARE O INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
        "A = MOD(I, %2) + 1; O = MOD(I, 20) + 1;"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,"
        " CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA) VALUES (:I, 1, :I, 1, '02', LPAD(:O, 2, '0'),"
        " '02' || LPAD(:O, 2, '0') || '00', LPAD(MOD(:A, 20) + 1, 2, '0'), LPAD(100 + MOD(:A, 20) + 1, 3, '0'),"
        " LPAD(:A, 4, '0'), LPAD(:A, 4, '0'), '3.3.90.30.00', MOD(:I, 3) + 1, '1.5' || MOD(:I, 10) || '0.0000',"
        " 1000 + MOD(:I, 977) * 13.57, '15.12.2025', 'N');"
        "I = I + 1; END END")
                           .arg(scaled(budgetLines))
                           .arg(scaled(programs)));
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (:I, 1, :I, 1,"
        " '1' || LPAD(:I, 7, '0') || '.00', '1.500.0000', 5000 + :I * 3.25, 'N');"
        "IF (MOD(I, 10) = 0) THEN INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, VALOR)"
        " VALUES (:I, 1, :I, '1' || LPAD(:I, 7, '0') || '.00', 100 + :I);"
        "I = I + 1; END END")
                           .arg(scaled(revenueItems)));
}

// The rows every month's events share: the authoriser, the creditors, the withholdings' revenue lines and the bank
// account.
void fillMonthSetup(platform::db::Connection &connection)
{
    platform::db::Script(connection).run(QStringLiteral(R"(
UPDATE TABEMPRESA SET CPF_ORDENA = '529.982.247-25';
UPDATE DESDIS SET UNIDADE = '00', CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90', ELEMENTO = '30', DESDOBRO = '00';
UPDATE TABCATEC SET CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90', ELEMENTO = '30', DESDOBRO = '00' WHERE PK_TABCATEC = 1;
INSERT INTO ORDENPER (PK_ORDENPER, DB, CODPER, NOME, CPF) VALUES (1, 1, 1, 'SECRETÁRIO', '529.982.247-25');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA, BALCO_KAVO) VALUES (90001, 1, 90001, 1, '1113.03.1.1.00', '1.500.0000', 0, 'S', '218810108');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA, BALCO_KAVO) VALUES (90002, 1, 90002, 1, '1112.50.0.1.00', '1.500.0000', 0, 'N', '218810110');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (1, 1, '0001', '1');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, AGENCIA, CONTA, CONTAC, TIPOCONTABANCARIA_MA) VALUES (1, 1, 1, '001', '0745-1', '0001', '58012-3', '1');
COMMIT;
)"));
    connection.execute(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                       "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP, ESTRANGEIRO) VALUES (:I, 1, :I,"
                       " 'FORNECEDOR ' || :I, LPAD(:I, 11, '0'), '02', 'N');"
                       "I = I + 1; END END"));
}

// One month's events: commitments on the budget lines, liquidations of them (a third with a second liquidation),
// each attested by one creditor, and payments with their withholdings. Every key and number of the month is
// `offset` past the ones of the month of offset 0, so months never share a commitment.
void fillMonthEvents(platform::db::Connection &connection, int offset, int year, int month)
{
    const auto dia = [&](int day) {
        return QStringLiteral("'%1.%2.%3'").arg(day, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0')).arg(year);
    };
    const QString o = QString::number(offset);
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE F INTEGER; DECLARE K INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
        "F = MOD(I, %2) + 1; K = %3 + I;"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC,"
        " CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, KAVOQZ_LICITACAO) VALUES (:K, 1, :K, :K, :F, :F,"
        " MOD(:I, 1000) + 1, %4, 'OR', 1000 + MOD(:I, 97) * 7.5, 'Empenho ' || :K, '3.3.90.30.00', '3', '3',"
        " '90', '30', '00', 1);"
        "I = I + 1; END END")
                           .arg(scaled(commitments))
                           .arg(scaled(budgetLines))
                           .arg(o, dia(2)));
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE E INTEGER; DECLARE N INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
        "E = %3 + MOD(I - 1, %2) + 1; N = (I - 1) / %2 + 1;"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (%3 + :I, 1,"
        " :E, :E, :N, %4, 100 + MOD(:I, 53), 'NOTA FISCAL', 1);"
        "INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (%3 + :I, 1, :E,"
        " :N, MOD(:I, 1000) + 1);"
        "I = I + 1; END END")
                           .arg(scaled(liquidations))
                           .arg(scaled(commitments))
                           .arg(o, dia(10)));
    // Each payment pays the first liquidation of its commitment from one bank account through its order, and keeps
    // back two withholdings: one credited to an extra-budget item, one converted into revenue.
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
        "K = %2 + I;"
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR,"
        " CONTA, CONTAD) VALUES (:K, 1, 1, :K, 2, :K, :K, %3, 100 + MOD(:I, 53), '0001', '1');"
        "INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, LOGIN_NUMERO) VALUES (:K, 1, :K, :K, %3, 1);"
        "INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, DTPAG) VALUES (:K, 1, :K, :K, 2, 1,"
        " %3);"
        "INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (:K, 1, :K, 2, :K, :K,"
        " :K);"
        "INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (%2 + 2 * :I"
        " - 1, 1, :K, 90001, :K, 2, 90001, 5);"
        "INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (%2 + 2 * :I,"
        " 1, :K, 90002, :K, 2, 90002, 3);"
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR,"
        " CHEQN, FICHAREC, CONTA, CONTAD) VALUES (%2 + %1 + 2 * :I - 1, 1, 1, :K, 2, :K, :K, %3, 5, 'DESCONTO',"
        " 90001, '0001', '1');"
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR,"
        " CHEQN, FICHAREC, CONTA, CONTAD) VALUES (%2 + %1 + 2 * :I, 1, 1, :K, 2, :K, :K, %3, 3, 'DESCONTO',"
        " 90002, '0001', '1');"
        "I = I + 1; END END")
                           .arg(scaled(payments))
                           .arg(o, dia(20)));
}

// The exercise's months, each of March's size (`copies` times it when the year is doubled, March fixed), and the
// twelve months of the previous exercise: the month is one twelfth of the exercise.
void fillYear(platform::db::Connection &connection, int copies)
{
    fillMonthSetup(connection);
    constexpr int monthKeys = 1000000;
    int slot = 0;
    fillMonthEvents(connection, 0, 2026, 3);
    for (int month = 1; month <= 12; ++month) {
        for (int copy = 0; copy < (month == 3 ? 0 : copies); ++copy)
            fillMonthEvents(connection, ++slot * monthKeys, 2026, month);
    }
    for (int month = 1; month <= 12; ++month)
        fillMonthEvents(connection, ++slot * monthKeys, 2025, month);
    connection.execute(QStringLiteral("UPDATE DESPES SET FK_DESFOR = CODIF"));
}

// The trial balance: accounts of every MSC type, each with a row in the opening and in every month (debits on
// even accounts, credits on odd ones).
void fillBalance(platform::db::Connection &connection)
{
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE P INTEGER; DECLARE T VARCHAR(2); BEGIN WHILE (I <= %1) DO "
        "BEGIN "
        "T = LPAD(MOD(I, 9) + 1, 2, '0');"
        "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES (:I, 1,"
        " LPAD(:I, 9, '0'), IIF(MOD(:I, 2) = 0, 'D', 'C'), IIF(MOD(:I, 3) = 0, 'P', 'F'));"
        "INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TIPO_MATRIZ, CONTA_MATRIZ)"
        " VALUES (:I, 1, LPAD(:I, 9, '0'), :T, LPAD(:I + 100000000, 9, '0'));"
        "P = 0; WHILE (P < %2) DO BEGIN "
        "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, COMPFR_STN,"
        " CDCATEC, CDFUNCAO, CDSUBFUNCAO, ANO_DOC, CODRE, DEBIT, CREDI) VALUES ((:I - 1) * %2 + :P + 1, 1,"
        " LPAD(:I, 9, '0'), 1, DATEADD(IIF(:P = 0, 0, :P - 1) MONTH TO DATE '2026-01-01') + IIF(:P = 0, 0, 9),"
        " IIF(:P = 0, 0, 1), '02', '01', '1.500.0000', IIF(MOD(:I, 4) = 0, NULL, '1001'), '3.3.90.30.00', '04',"
        " '122', IIF(:T = '09', 2025, NULL), '1.1.1.2.50.0.1.00', IIF(MOD(:I, 2) = 0, 10 + :P, 0),"
        " IIF(MOD(:I, 2) = 0, 0, 10 + :P));"
        "P = P + 1; END "
        "I = I + 1; END END")
                           .arg(scaled(balanceAccounts))
                           .arg(balancePeriods));
}

// The queries a run executed on a connection, with their values.
class Trace
{
public:
    explicit Trace(platform::db::Connection &connection)
        : m_connection(connection)
    {
        m_connection.setStatementObserver([this](platform::db::Statement &statement) {
            if (statement.type() != platform::db::StatementType::Select)
                return;
            platform::db::Parameters values;
            for (const QString &name : statement.parameterNames())
                values.emplace_back(name, statement.parameter(name));
            m_queries.push_back({ statement.sql(), std::move(values) });
        });
    }
    ~Trace() { m_connection.setStatementObserver({}); }
    Trace(const Trace &) = delete;
    Trace &operator=(const Trace &) = delete;

    struct TracedQuery
    {
        QString sql;
        platform::db::Parameters values;
    };
    std::vector<TracedQuery> take() { return std::exchange(m_queries, {}); }

private:
    platform::db::Connection &m_connection;
    std::vector<TracedQuery> m_queries;
};

// The indexes' selectivity as a maintained database has it (Firebird keeps the figure of the empty tables that
// the indexes were created on until it is recomputed).
void updateStatistics(platform::db::Connection &connection)
{
    connection.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE NAME VARCHAR(63); BEGIN"
                                      " FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"
                                      " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NAME"
                                      " DO EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || NAME || '\"'; END"));
}

qint64 timeRun(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed();
}

// The traced queries again, on their own: opened and fetched, each text prepared once, in one read-only
// transaction.
qint64 timeQueries(platform::db::Connection &connection, const std::vector<Trace::TracedQuery> &queries)
{
    platform::db::Query query;
    query.setConnection(&connection);
    query.setPreparedStatements(16);
    QElapsedTimer timer;
    timer.start();
    const platform::db::ReadTransactionScope reads(connection);
    for (const Trace::TracedQuery &traced : queries) {
        query.close();
        query.setSql(traced.sql);
        for (const auto &[name, value] : traced.values)
            query.paramByName(name).value = value;
        query.open();
    }
    return timer.nsecsElapsed();
}

// The number the database gives its next transaction, read on an attachment of its own.
qint64 nextTransaction()
{
    platform::db::Connection counter(benchDatabase);
    return counter.select(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).at(0).at(0).toInt64();
}

// The pages the database engine has fetched so far, every attachment's (the counter's own reads are a few pages).
qint64 pageFetches()
{
    platform::db::Connection counter(benchDatabase);
    return counter.select(QStringLiteral("SELECT MON$PAGE_FETCHES FROM MON$IO_STATS WHERE MON$STAT_GROUP = 0"))
        .at(0)
        .at(0)
        .toInt64();
}

// The process's resident memory, current and peak, in bytes; resetPeakMemory starts a new peak from here.
qint64 memoryLine(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').at(0).toLongLong() * 1024;
    }
    return 0;
}

void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A run and its queries alone, each the mean of the rounds (see measure); the number of queries and of the
// transactions that the database started during the run (every attachment, the counter's own excluded) of the
// run without pauses.
struct Measure
{
    qint64 run = std::numeric_limits<qint64>::max();
    qint64 queries = std::numeric_limits<qint64>::max();
    qsizetype statements = 0;
    qint64 transactions = 0;
    // Pages the engine fetched for the run and for its queries alone (the run without pauses), and the peak of the
    // process's resident memory during the run over its memory when the run started.
    qint64 fetches = 0;
    qint64 queryFetches = 0;
    qint64 peakMemory = 0;
    // The bare reads of the rows the job's files need: mean time of a few rounds and pages fetched.
    qint64 limit = std::numeric_limits<qint64>::max();
    qint64 limitFetches = 0;
    // With "--por-consulta": the pages each statement text fetched on its own, every traced execution of it.
    std::vector<std::pair<QString, qint64>> statementFetches;
};

bool porConsulta = false;

// The pages each statement text fetched, its executions run one by one in the order traced.
std::vector<std::pair<QString, qint64>> fetchesPerStatement(
    platform::db::Connection &connection, const std::vector<Trace::TracedQuery> &queries)
{
    std::vector<std::pair<QString, qint64>> fetches;
    for (const Trace::TracedQuery &traced : queries) {
        const qint64 fetched = pageFetches();
        timeQueries(connection, { traced });
        const qint64 pages = pageFetches() - fetched;
        const auto same = std::find_if(
            fetches.begin(), fetches.end(), [&](const auto &statement) { return statement.first == traced.sql; });
        if (same == fetches.end())
            fetches.emplace_back(traced.sql, pages);
        else
            same->second += pages;
    }
    return fetches;
}

// The run's time and its queries' bare time in one stretch: each query the run executes is run again at once, timed,
// on an attachment of its own with the same parameters, in one read-only transaction, each text prepared once;
// the run's time is its own, those pauses left out.
std::pair<qint64, qint64> timeRunBesideQueries(const std::function<void()> &run, platform::db::Connection &connection)
{
    platform::db::Connection bare(connection.params());
    platform::db::Query query;
    query.setConnection(&bare);
    query.setPreparedStatements(16);
    qint64 paused = 0;
    qint64 queries = 0;
    qint64 total = 0;
    {
        const platform::db::ReadTransactionScope reads(bare);
        connection.setStatementObserver([&](platform::db::Statement &statement) {
            if (statement.type() != platform::db::StatementType::Select)
                return;
            QElapsedTimer pause;
            pause.start();
            query.close();
            query.setSql(statement.sql());
            for (const QString &name : statement.parameterNames())
                query.paramByName(name).value = statement.parameter(name);
            QElapsedTimer timer;
            timer.start();
            query.open();
            query.close();
            queries += timer.nsecsElapsed();
            paused += pause.nsecsElapsed();
        });
        total = timeRun(run);
        connection.setStatementObserver({});
    }
    return { total - paused, queries };
}

// A run that warms up (the engine's metadata and page caches, the process's heap), then `times` rounds of the run
// beside its queries (the mean of each), then one more run, traced, for its counts, its pages and its peak memory,
// and its queries alone for theirs.
Measure measure(const std::function<void()> &run, platform::db::Connection &connection, int times)
{
    Measure measured;
    run();
    qint64 runs = 0;
    qint64 queried = 0;
    for (int round = 0; round < times; ++round) {
        const auto [runTime, queriesTime] = timeRunBesideQueries(run, connection);
        runs += runTime;
        queried += queriesTime;
    }
    measured.run = runs / times;
    measured.queries = queried / times;

    std::vector<Trace::TracedQuery> queries;
    {
        Trace trace(connection);
        const qint64 fetched = pageFetches();
        const qint64 first = nextTransaction();
        resetPeakMemory();
        const qint64 memory = memoryLine("VmRSS");
        run();
        measured.peakMemory = memoryLine("VmHWM") - memory;
        measured.transactions = nextTransaction() - first - 1;
        measured.fetches = pageFetches() - fetched;
        queries = trace.take();
    }
    measured.statements = qsizetype(queries.size());
    const qint64 fetched = pageFetches();
    timeQueries(connection, queries);
    measured.queryFetches = pageFetches() - fetched;
    if (porConsulta)
        measured.statementFetches = fetchesPerStatement(connection, queries);
    return measured;
}

// The rows a job's files need, each table read once by its own conditions (the month's by their dates, the indexes
// the accounting database has where it has them).
const QString marco = QStringLiteral(" BETWEEN DATE '2026-03-01' AND DATE '2026-03-31'");

QStringList limiteMes()
{
    return { QStringLiteral("SELECT D.*, B.*, F.* FROM DESPES D INNER JOIN DESDIS B ON (B.PK_DESDIS = D.FK_DESDIS)"
                            " INNER JOIN DESFOR F ON (F.PK_DESFOR = D.FK_DESFOR) WHERE D.DATAE")
            + marco,
        QStringLiteral("SELECT L.*, A.* FROM VIEWLIQ L INNER JOIN VIEWLIQ_ATESTADORES A ON (A.PKEMP = L.PKEMP"
                       " AND A.NUMLIQ = L.NUMSUB) WHERE L.DATAE")
            + marco,
        QStringLiteral("SELECT S.*, O.*, P.*, C.* FROM DESSUB S INNER JOIN SUBORD O ON (O.FK_DESSUB = S.PK_DESSUB)"
                       " INNER JOIN ORDPAG P ON (P.PK_ORDPAG = O.FK_ORDPAG) INNER JOIN DESCSUB C"
                       " ON (C.FK_DESSUB = S.PK_DESSUB) WHERE S.DTPAG")
            + marco,
        QStringLiteral("SELECT R.* FROM RATEIO_PAGAMENTO R WHERE R.DTLAN") + marco };
}

QStringList limiteOrcamento()
{
    QStringList sql;
    for (const char *tabela : { "DESDIS", "TABPROGRAMA", "TABPROJATIV", "PLA_PPAPROG", "PLA_PPAACOES",
             "PLA_PPAINDICADOR", "RECDIS", "RECORC_DEDUCOES" })
        sql << QStringLiteral("SELECT * FROM ") + QLatin1String(tabela);
    return sql;
}

QStringList limiteBalancete()
{
    return { QStringLiteral("SELECT * FROM CONDIA_KAVO"), QStringLiteral("SELECT * FROM CONPLA_KAVO"),
        QStringLiteral("SELECT * FROM CONPLA_KAVO_MATRIZ") };
}

void measureLimit(Measure &measure, platform::db::Connection &connection, const QStringList &sql, int times)
{
    std::vector<Trace::TracedQuery> queries;
    for (const QString &text : sql)
        queries.push_back({ text, {} });
    qint64 total = 0;
    for (int round = 0; round < times; ++round) {
        const qint64 fetched = pageFetches();
        total += timeQueries(connection, queries);
        measure.limitFetches = pageFetches() - fetched;
    }
    measure.limit = total / times;
}

Measure measure(sigfis::xml::GeradorXml &gerador, platform::db::Connection &connection, int times)
{
    return measure([&gerador] { gerador.GeraArquivosXML(); }, connection, times);
}

// The TXT generator's screen: every file checked, nothing shown.
class BenchTxtView : public sigfis::txt2019::IGeraArquivoTxtView
{
public:
    bool arquivoMarcado(const QString &) const override { return true; }
    void GravaINI() override { }
    void limpaSql() override { }
    void adicionaLinhaSql(const QString &) override { }
    void legendaParar(const QString &) override { }
    void tituloArquivo(const QString &) override { }
    void adicionaArquivoComErro(const QString &) override { }
    void contadorErros(const QString &) override { }
    void mostraAguarde(const QString &) override { }
    void fechaAguarde() override { }
    void desabilitaBotoes() override { }
    void progresso() override { }
};

// The files a job left in the output folder, kept apart for a comparison.
void guardaSaida(const QString &saida, const QString &copias, const QString &job)
{
    if (copias.isEmpty())
        return;
    const QString destino = copias + u'/' + job + u'/';
    QDir().mkpath(destino);
    for (const QFileInfo &file : QDir(saida).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (file.isDir()) {
            guardaSaida(file.filePath(), destino, file.fileName());
            continue;
        }
        QFile::remove(destino + file.fileName());
        QFile::copy(file.filePath(), destino + file.fileName());
    }
}

// What one installation measured.
struct Jobs
{
    Measure budget;
    Measure month;
    Measure month2024;
    Measure balance;
    Measure txt;
    qint64 bytes = 0;
    qint64 balanceBytes = 0;
};

enum class Escopo { Todos, SomenteTxt, SomenteMes };

// A fresh installation in its own folder at the current scale, its exercise's other months `meses` times March's
// size, filled and measured; through the server when one is given.
Jobs executa(Escopo escopo, const QString &servidor, const ContaBench &conta, const QString &copias, int meses = 1)
{
    QTemporaryDir folder;
    const QString root = folder.path() + u'/';
    InstalacaoBench instalacao(root, servidor, conta);
    const QString &dados = instalacao.dados;
    QDir().mkpath(dados + QStringLiteral("TABDEF"));
    QFile::copy(QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/demo/TABDEF/PLANO_CONTAS_QZ_2013.XML"),
        dados + QStringLiteral("TABDEF/PLANO_CONTAS_QZ_2013.XML"));
    const platform::db::ConnectionParams &params = instalacao.base;
    platform::ui::RecordingDialogs &dialogs = instalacao.dialogs;
    benchDatabase = params;
    {
        platform::db::Connection owner(params);
        fill(owner);
        fillYear(owner, meses);
        updateStatistics(owner);
    }

    core::ApplicationContext context;
    context.create({ QStringLiteral("kavoqz") });
    if (!core::dm() || !core::dm()->CadCli || !core::DmFD())
        qFatal("the data modules did not start: %s", qPrintable(dialogs.texts().join(u' ')));
    core::dm()->CadCli->refreshConnection(1);

    const QString saida = root + QStringLiteral("saida/");
    const bool gera = escopo != Escopo::SomenteTxt;
    Jobs jobs;
    BenchView view;
    sigfis::xml2026::TDmGeraXML_2026 gerador(view, *core::dm(), *core::DmFD());
    gerador._FiltroTela._CboMes = QStringLiteral("OR - Orçamento");
    gerador._FiltroTela._EdCaminho = saida;
    gerador._FiltroTela._EdUnidade = QStringLiteral("1001");

    platform::db::Connection &connection = core::DmFD()->FDCnx;
    if (escopo == Escopo::Todos) {
        jobs.budget = measure(gerador, connection, rounds);
        measureLimit(jobs.budget, connection, limiteOrcamento(), rounds);
        guardaSaida(saida, copias, QStringLiteral("budget"));
    }

    gerador._FiltroTela._CboMes = QStringLiteral("03 - Março");
    if (gera) {
        jobs.month = measure(gerador, connection, monthlyRounds);
        measureLimit(jobs.month, connection, limiteMes(), monthlyRounds);
        guardaSaida(saida, copias, QStringLiteral("monthly"));
    }
    if (escopo == Escopo::SomenteMes)
        return jobs;

    // The same month in the 2024 layout.
    sigfis::xml2024::TDmGeraXML_2024 gerador2024(view, *core::dm(), *core::DmFD());
    gerador2024._FiltroTela = gerador._FiltroTela;
    if (gera) {
        jobs.month2024 = measure(gerador2024, connection, otherRounds);
        measureLimit(jobs.month2024, connection, limiteMes(), otherRounds);
        guardaSaida(saida, copias, QStringLiteral("monthly2024"));
    }

    {
        platform::db::Connection owner(params);
        fillBalance(owner);
        updateStatistics(owner);
    }
    gerador._FiltroTela._CboMes = QStringLiteral("13 - Até o mês finalizado");
    if (gera) {
        jobs.balance = measure(gerador, connection, otherRounds);
        measureLimit(jobs.balance, connection, limiteBalancete(), otherRounds);
        jobs.balanceBytes = QFileInfo(saida + QStringLiteral("RemessaBalancete.xml")).size();
        guardaSaida(saida, copias, QStringLiteral("balance"));
    }

    // The TXT files of March, every account related to the court's chart.
    {
        platform::db::Connection owner(params);
        owner.execute(QStringLiteral("UPDATE CONPLA_KAVO SET CODIGO_KAVO = BALCO"));
    }
    QDir().mkpath(saida);
    BenchTxtView txtView;
    sigfis::txt2019::TdmGeral_2019 txt(*core::dm());
    txt.setView(&txtView);
    txt._FiltrosTela._Empresa = QStringLiteral("1");
    txt._FiltrosTela._CboMes = QStringLiteral("03 - Março");
    txt._FiltrosTela._EdCaminho = saida;
    txt._FiltrosTela._EdUnidade = QStringLiteral("1001");
    jobs.txt = measure([&txt] { txt.GERAR_ARQUIVOS(); }, core::dm()->Conexao, otherRounds);
    measureLimit(jobs.txt, core::dm()->Conexao, limiteMes() + limiteBalancete(), otherRounds);
    guardaSaida(saida, copias, QStringLiteral("txt"));

    for (const QFileInfo &file : QDir(saida).entryInfoList(QDir::Files))
        jobs.bytes += file.size();
    return jobs;
}

// The rows each job reads at the current scale.
double linhasOrcamento()
{
    return scaled(budgetLines) + scaled(programs) + scaled(revenueItems);
}

double linhasMes()
{
    return scaled(commitments) + scaled(liquidations) + 3.0 * scaled(payments);
}

double linhasBalancete()
{
    return double(scaled(balanceAccounts)) * balancePeriods;
}

struct Linhas
{
    double budget = 0;
    double month = 0;
    double balance = 0;
};

Linhas linhas()
{
    return { linhasOrcamento(), linhasMes(), linhasBalancete() };
}

// A job's figures: at full size and a quarter, against its bare reads, and with the year doubled (March fixed).
void imprimeJob(const char *job, const Measure &full, double fullRows, const Measure &quarter, double quarterRows,
    const Measure &year)
{
    std::printf("%s_ms=%.1f %s_statements=%lld %s_quarter_ms=%.1f %s_quarter_statements=%lld\n", job, full.run / 1e6,
        job, qlonglong(full.statements), job, quarter.run / 1e6, job, qlonglong(quarter.statements));
    std::printf("%s_fetches=%lld %s_quarter_fetches=%lld %s_queries_fetches=%lld\n", job, qlonglong(full.fetches), job,
        qlonglong(quarter.fetches), job, qlonglong(full.queryFetches));
    std::printf("%s_growth=%.3f %s_fetch_growth=%.3f\n", job,
        (double(full.run) / fullRows) / (double(quarter.run) / quarterRows), job,
        (double(full.fetches) / fullRows) / (double(quarter.fetches) / quarterRows));
    std::printf("%s_limit_ms=%.1f %s_limit_fetches=%lld %s_limit_ratio=%.3f %s_limit_fetch_ratio=%.3f\n", job,
        full.limit / 1e6, job, qlonglong(full.limitFetches), job, double(full.run) / double(full.limit), job,
        double(full.fetches) / double(full.limitFetches));
    std::printf("%s_year_ms=%.1f %s_year_fetches=%lld %s_year_growth=%.3f %s_year_growth_ms=%.3f\n", job,
        year.run / 1e6, job, qlonglong(year.fetches), job, double(year.fetches) / double(full.fetches), job,
        double(year.run) / double(full.run));
    std::printf("%s_peak_memory_mb=%.1f\n", job, full.peakMemory / 1048576.0);
}

// Each statement's pages at full size and with the year doubled, the growth first.
void imprimeConsultas(const char *job, const Measure &full, const Measure &year)
{
    for (const auto &[sql, pages] : full.statementFetches) {
        const auto same = std::find_if(year.statementFetches.begin(), year.statementFetches.end(),
            [&](const auto &statement) { return statement.first == sql; });
        const qint64 yearPages = same == year.statementFetches.end() ? -1 : same->second;
        std::printf("%s_statement growth=%.3f fetches=%lld year_fetches=%lld %s\n", job,
            pages > 0 ? double(yearPages) / double(pages) : 0.0, qlonglong(pages), qlonglong(yearPages),
            qPrintable(sql.simplified()));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    bool somenteTxt = false;
    bool somenteMes = false;
    QString copias;
    for (int argument = 1; argument < argc; ++argument) {
        const QString texto = QString::fromLocal8Bit(argv[argument]);
        if (texto == u"--txt")
            somenteTxt = true;
        else if (texto == u"--por-consulta")
            porConsulta = true;
        else if (texto == u"--mes")
            somenteMes = true;
        else if (texto == u"--saida" && argument + 1 < argc)
            copias = QDir(QString::fromLocal8Bit(argv[++argument])).absolutePath();
        else
            scale = std::clamp(texto.toDouble(), 0.001, 1.0);
    }
    const Escopo escopo = somenteTxt ? Escopo::SomenteTxt : Escopo::Todos;
    if (somenteMes) {
        const Jobs mes = executa(Escopo::SomenteMes, {}, {}, copias);
        std::printf("monthly_run_ms=%.1f monthly_queries_ms=%.1f\n", mes.month.run / 1e6, mes.month.queries / 1e6);
        std::printf("monthly_generate_ratio=%.3f\n", double(mes.month.run) / double(mes.month.queries));
        return 0;
    }
    const double full = scale;
    scale = full / 4;
    const Linhas quarterRows = linhas();
    const Jobs quarter = executa(escopo, {}, {}, copias.isEmpty() ? copias : copias + QStringLiteral("/quarter"));
    scale = full;
    const Linhas fullRows = linhas();
    const Jobs jobs = executa(escopo, {}, {}, copias.isEmpty() ? copias : copias + QStringLiteral("/full"));
    const Jobs year = executa(escopo, {}, {}, copias.isEmpty() ? copias : copias + QStringLiteral("/year"), 2);

    const auto imprimeTxt = [&] {
        std::printf("txt_statements=%lld txt_run_ms=%.1f txt_queries_ms=%.1f\n", qlonglong(jobs.txt.statements),
            jobs.txt.run / 1e6, jobs.txt.queries / 1e6);
        imprimeJob("txt", jobs.txt, fullRows.month + fullRows.balance, quarter.txt,
            quarterRows.month + quarterRows.balance, year.txt);
        std::printf("txt_generate_ratio=%.3f\n", double(jobs.txt.run) / double(jobs.txt.queries));
    };
    if (somenteTxt) {
        imprimeTxt();
        return 0;
    }

    // The March run through a server of this machine.
    double servidorRatio = 0;
    Measure servidorMes;
    if (testsupport::FirebirdServer::available()) {
        QTemporaryDir pasta;
        const testsupport::FirebirdServer server
            = testsupport::FirebirdServer::start(pasta.path() + QStringLiteral("/servidor"));
        const testsupport::StopOnExit stop(server);
        const testsupport::ConnectionAccount account = testsupport::testAccount();
        servidorMes = executa(Escopo::SomenteMes, server.address(), { account.user, account.password },
            copias.isEmpty() ? copias : copias + QStringLiteral("/server"))
                          .month;
        servidorRatio = double(servidorMes.run) / double(jobs.month.run);
    }

    std::printf("statements=%lld files_bytes=%lld\n", qlonglong(jobs.budget.statements), qlonglong(jobs.bytes));
    std::printf("run_ms=%.1f queries_ms=%.1f\n", jobs.budget.run / 1e6, jobs.budget.queries / 1e6);
    std::printf("monthly_statements=%lld monthly_run_ms=%.1f monthly_queries_ms=%.1f\n",
        qlonglong(jobs.month.statements), jobs.month.run / 1e6, jobs.month.queries / 1e6);
    std::printf("monthly_generate_ratio=%.3f\n", double(jobs.month.run) / double(jobs.month.queries));
    std::printf("monthly_run_transactions=%lld\n", qlonglong(jobs.month.transactions));
    std::printf("balance_statements=%lld balance_bytes=%lld balance_run_ms=%.1f balance_queries_ms=%.1f\n",
        qlonglong(jobs.balance.statements), qlonglong(jobs.balanceBytes), jobs.balance.run / 1e6,
        jobs.balance.queries / 1e6);
    std::printf("balance_generate_ratio=%.3f\n", double(jobs.balance.run) / double(jobs.balance.queries));
    std::printf("generate2024_ratio=%.3f\n", double(jobs.month2024.run) / double(jobs.month2024.queries));
    imprimeTxt();
    imprimeJob("budget", jobs.budget, fullRows.budget, quarter.budget, quarterRows.budget, year.budget);
    imprimeJob("monthly", jobs.month, fullRows.month, quarter.month, quarterRows.month, year.month);
    imprimeJob("monthly2024", jobs.month2024, fullRows.month, quarter.month2024, quarterRows.month, year.month2024);
    imprimeConsultas("monthly", jobs.month, year.month);
    imprimeConsultas("monthly2024", jobs.month2024, year.month2024);
    imprimeJob("balance", jobs.balance, fullRows.balance, quarter.balance, quarterRows.balance, year.balance);
    if (servidorRatio > 0) {
        std::printf("monthly_server_ms=%.1f monthly_server_statements=%lld\n", servidorMes.run / 1e6,
            qlonglong(servidorMes.statements));
        std::printf("monthly_server_ratio=%.3f\n", servidorRatio);
    } else {
        std::printf("monthly_server_ratio: no Firebird server installed\n");
    }
    std::printf("generate_ratio=%.3f\n", double(jobs.budget.run) / double(jobs.budget.queries));
    return 0;
}
