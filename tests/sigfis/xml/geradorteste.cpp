#include "geradorteste.h"

#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "platform/data/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

bool RecordingView::arquivoMarcado(const QString &nome) const
{
    return marcados.isEmpty() || marcados.contains(nome.toUpper());
}

void GeradorTeste::SetUp()
{
    InstalacaoGerador::SetUp();
    if (!HasFatalFailure())
        gerador = criaGerador();
}

void GeradorTeste::TearDown()
{
    gerador.reset();
    InstalacaoGerador::TearDown();
}

std::unique_ptr<sigfis::xml::GeradorXml> GeradorTeste::criaGerador()
{
    return criaGeradorPadrao(view);
}

void GeradorTeste::gera(const QString &periodo, const QString &unidade)
{
    gerador->_FiltroTela._CboMes = periodo + QStringLiteral(" - Período");
    gerador->_FiltroTela._EdCaminho = saida();
    gerador->_FiltroTela._EdUnidade = unidade;
    const qsizetype antes = dialogs.unseen().size();
    gerador->GeraArquivosXML();
    // A run that ends as it should says so, and only that: any other message is the test's to look at.
    const QList<platform::ui::Message> novas = dialogs.unseen().mid(antes);
    if (antes == 0 && novas.size() == 1 && novas.front().text == QStringLiteral("Geração concluída!"))
        (void)dialogs.messages().last();
}

QStringList GeradorTeste::consultasDaGeracao(const QString &periodo)
{
    QStringList textos;
    platform::db::Connection &conexao = core::DmFD()->FDCnx;
    conexao.setStatementObserver([&textos](platform::db::Statement &statement) {
        if (statement.type() == platform::db::StatementType::Select && !textos.contains(statement.sql()))
            textos << statement.sql();
    });
    gera(periodo);
    conexao.setStatementObserver({});
    return textos;
}

QStringList GeradorTeste::consultasQueRepetemOutra(const QStringList &consultas)
{
    QStringList repetem;
    for (const QString &consulta : consultas) {
        for (const QString &outra : consultas) {
            if (&outra != &consulta && consulta.contains(outra)) {
                repetem << consulta;
                break;
            }
        }
    }
    return repetem;
}

qint64 GeradorTeste::leituras(const QString &tabela, bool porIndice)
{
    platform::db::Connection monitor(database.params());
    const auto linhas = monitor.select(
        QStringLiteral("SELECT COALESCE(SUM(R.%1), 0) FROM MON$TABLE_STATS T"
                       " INNER JOIN MON$RECORD_STATS R ON (R.MON$STAT_ID = T.MON$RECORD_STAT_ID)"
                       " WHERE T.MON$STAT_GROUP = 0 AND T.MON$TABLE_NAME = '%2'")
            .arg(porIndice ? QStringLiteral("MON$RECORD_IDX_READS") : QStringLiteral("MON$RECORD_SEQ_READS"), tabela));
    return linhas.at(0).at(0).toInt64();
}

void GeradorTeste::recalculaEstatisticas()
{
    platform::db::Connection owner(database.params());
    owner.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE NAME VARCHAR(63); BEGIN"
                                 " FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"
                                 " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NAME"
                                 " DO EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || NAME || '\"'; END"));
}

QStringList GeradorTeste::statusArquivos()
{
    QStringList rows;
    platform::data::Dataset &grid = gerador->mtbGerando();
    for (grid.first(); !grid.eof(); grid.next()) {
        rows << QStringLiteral("%1 %2 %3")
                    .arg(grid.fieldByName(QStringLiteral("Nome")).asString(),
                        grid.fieldByName(QStringLiteral("Icon")).asString(),
                        grid.fieldByName(QStringLiteral("Linhas")).asString());
    }
    return rows;
}

QStringList GeradorTeste::erros()
{
    QStringList rows;
    platform::data::Dataset &log = gerador->cdsXMLErros();
    for (log.first(); !log.eof(); log.next()) {
        rows << QStringLiteral("%1 | %2 | %3")
                    .arg(log.fieldByName(QStringLiteral("TIPO")).asString(),
                        log.fieldByName(QStringLiteral("ID")).asString(),
                        log.fieldByName(QStringLiteral("ERRO")).asString());
    }
    return rows;
}

// Budget rows of entity 1 whose period "OR" writes six files.
const char *const orcamentoMinimo = R"(
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 1, '02', '01', 'ADMINISTRAÇÃO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 1, '020100', '02001', 'GABINETE');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (1, 1, '0001', 'GESTÃO');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (1, 1, '2001', 'MANUTENÇÃO', '2');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (2, 1, '2002', 'LIMPEZA', '2');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO) VALUES (1, 1, '04');
INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO) VALUES (1, 1, '122');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, COD_KAVO) VALUES (1, 1, '3.3.90.30.00', '33903001');
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (1, 1, 1);
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, DESCRICAO, SIGLA_KAVO) VALUES (1, 1, 'UNIDADE', '05');
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, DESCRICAO, SIGLA_KAVO) VALUES (2, 1, 'SEM CÓDIGO', 'XX');
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (1, 1, 'META', 1);
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (2, 1, 'META RUIM', 2);
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (2, 1, 1, 2, 1, 1, 1, 2);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (1, 1, 1, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.500.0000', 1000, '15.12.2025', 'N');
COMMIT;
)";

QStringList GeradorTeste::saldosBancariosQueNaoFecham(const QString &unidade, const QDate &fim, int &contas)
{
    platform::db::Connection conexao(database.params());
    const auto centavos = [&](const QString &sql, const QString &conta) {
        const platform::data::Value valor = conexao
                                                .select(sql,
                                                    { { QStringLiteral("DATA"), platform::data::Value(fim) },
                                                        { QStringLiteral("CONTA"), platform::data::Value(conta) } })
                                                .at(0)
                                                .at(0);
        return valor.isNull() ? 0 : qRound64(valor.toDouble() * 100);
    };
    const QString nome = QStringLiteral("RemessaContaBancaria.xml");
    const QStringList numeros = elementos(nome, QStringLiteral("NumeroContaBancaria"));
    const QStringList saldos = elementos(nome, QStringLiteral("SaldoFinalContaBancaria"));
    if (numeros.size() != saldos.size())
        return { QStringLiteral("%1 %2: %3 accounts, %4 final balances")
                     .arg(unidade)
                     .arg(fim.month())
                     .arg(numeros.size())
                     .arg(saldos.size()) };
    QStringList diferencas;
    for (qsizetype i = 0; i < numeros.size(); ++i) {
        const QString &conta = numeros.at(i);
        const qint64 arquivo = qRound64(saldos.at(i).toDouble() * 100);
        const qint64 extrato
            = centavos(QStringLiteral("SELECT SUM(VALOR) FROM CONCILIACAO_QZ WHERE DB = 1 AND TIPO = '3'"
                                      " AND DATAREF = :DATA AND CONTA = :CONTA"),
                conta);
        // Deposits not credited and debits not booked (1, 3) stand between statement and ledger one way, payments
        // not debited and credits not booked (2, 4) the other.
        const qint64 emAberto = centavos(
            QStringLiteral("SELECT SUM(IIF(GRUPO IN (1, 3), 1, -1) * (COALESCE(CREDI, 0) + COALESCE(DEBIT, 0)))"
                           " FROM CONCILIA_KAVO(:DATA) WHERE DB = 1 AND CONTA = :CONTA"
                           " AND GRUPO BETWEEN 1 AND 4"),
            conta);
        const qint64 razao = centavos(QStringLiteral("SELECT SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI"
                                                     " WHERE DB = 1 AND CONTA = :CONTA AND DTLAN <= :DATA"),
            conta);
        ++contas;
        if (arquivo != extrato || arquivo + emAberto != razao)
            diferencas << QStringLiteral("%1 %2 %3: file %4, statement %5, open %6, ledger %7")
                              .arg(unidade)
                              .arg(fim.month())
                              .arg(conta)
                              .arg(arquivo)
                              .arg(extrato)
                              .arg(emAberto)
                              .arg(razao);
    }
    return diferencas;
}
