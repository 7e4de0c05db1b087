#include "txtteste.h"

#include "core/data/basedados.h"
#include "platform/data/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/os/win1252.h"

#include <QDir>
#include <QFile>

void TxtTeste::SetUp()
{
    InstalacaoGerador::SetUp();
    if (HasFatalFailure())
        return;
    QDir().mkpath(saida());
    txt2019 = std::make_unique<sigfis::txt2019::TdmGeral_2019>(*core::dm());
    txt2019->setView(&vista);
}

void TxtTeste::TearDown()
{
    txt2019.reset();
    InstalacaoGerador::TearDown();
}

void TxtTeste::geraTxt(const QString &mes, const QStringList &marcados)
{
    vista.marcados = marcados;
    sigfis::txt2019::TFiltroTela &filtro = txt2019->_FiltrosTela;
    filtro._Empresa = QStringLiteral("1");
    filtro._CboMes = mes;
    filtro._EdCaminho = saida();
    filtro._EdUnidade = QStringLiteral("1001");
    filtro._EdCPF = QStringLiteral("123.456.789-09");
    filtro._EvDtInicio = QStringLiteral("01/01/2025");
    txt2019->GERAR_ARQUIVOS();
}

void TxtTeste::atualizaEstatisticas()
{
    platform::db::Connection owner(database.params());
    owner.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE NAME VARCHAR(63); BEGIN"
                                 " FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"
                                 " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NAME"
                                 " DO EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || NAME || '\"'; END"));
}

namespace {

qint64 leiturasDaTabela(const platform::db::ConnectionParams &base, const QString &coluna, const QString &tabela)
{
    platform::db::Connection monitor(base);
    const platform::db::Rows linhas
        = monitor.select(QStringLiteral("SELECT COALESCE(SUM(R.%1), 0) FROM MON$TABLE_STATS T"
                                        " INNER JOIN MON$RECORD_STATS R ON (R.MON$STAT_ID = T.MON$RECORD_STAT_ID)"
                                        " WHERE T.MON$STAT_GROUP = 0 AND T.MON$TABLE_NAME = :TABELA")
                             .arg(coluna),
            { { QStringLiteral("TABELA"), platform::data::Value(tabela) } });
    return linhas.at(0).at(0).toInt64();
}

} // namespace

qint64 TxtTeste::leiturasSequenciais(const QString &tabela)
{
    return leiturasDaTabela(database.params(), QStringLiteral("MON$RECORD_SEQ_READS"), tabela);
}

qint64 TxtTeste::leiturasPorIndice(const QString &tabela)
{
    return leiturasDaTabela(database.params(), QStringLiteral("MON$RECORD_IDX_READS"), tabela);
}

QString TxtTeste::txt(const QString &mes, const QString &nome) const
{
    QFile file(saida() + QStringLiteral("MENSAL (") + mes + QStringLiteral(")/") + nome);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the run wrote no " << nome.toStdString();
        return QStringLiteral("(no file %1)").arg(nome);
    }
    return platform::os::win1252::decode(file.readAll());
}

bool TxtTeste::existeTxt(const QString &mes, const QString &nome) const
{
    return QFile::exists(saida() + QStringLiteral("MENSAL (") + mes + QStringLiteral(")/") + nome);
}

void TxtTeste::gravaTabela(const QString &arquivo, std::initializer_list<LinhaTabelaCorte> linhas)
{
    using platform::data::FieldDef;
    using platform::data::FieldType;
    platform::data::ClientDataSet tabela(QStringLiteral("CdsXML"));
    tabela.fieldDefs() = {
        FieldDef { QStringLiteral("ANO"), FieldType::String, 4 },
        FieldDef { QStringLiteral("CODIGO"), FieldType::String, 30 },
        FieldDef { QStringLiteral("TIPO"), FieldType::String, 1 },
        FieldDef { QStringLiteral("SEQ"), FieldType::Integer },
        FieldDef { QStringLiteral("FONCODIGO2"), FieldType::String, 5 },
    };
    tabela.createDataset();
    for (const LinhaTabelaCorte &linha : linhas) {
        tabela.appendRecord({ QString::fromUtf8(linha.ano), QString::fromUtf8(linha.codigo),
            QString::fromUtf8(linha.tipo), linha.seq, QString::fromUtf8(linha.fonte) });
    }
    QFile::remove(tabdef() + arquivo);
    tabela.saveToFile(tabdef() + arquivo);
}

QStringList TxtTeste::statusTxt()
{
    QStringList rows;
    platform::data::Dataset &lista = txt2019->mtbArquivos();
    for (lista.first(); !lista.eof(); lista.next()) {
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(lista.fieldByName(QStringLiteral("Arquivo")).asString(),
                        lista.fieldByName(QStringLiteral("Icone")).asString(),
                        lista.fieldByName(QStringLiteral("Registros")).asString(),
                        lista.fieldByName(QStringLiteral("Status")).asString())
                    .trimmed();
    }
    return rows;
}

QStringList TxtTeste::errosTxt()
{
    QStringList rows;
    platform::data::Dataset &log = txt2019->cdsXML_Erros();
    for (log.first(); !log.eof(); log.next()) {
        rows << QStringLiteral("%1 | %2 | %3 | %4")
                    .arg(log.fieldByName(QStringLiteral("SEQ")).asString(),
                        log.fieldByName(QStringLiteral("TIPO")).asString(),
                        log.fieldByName(QStringLiteral("ID")).asString(),
                        log.fieldByName(QStringLiteral("ERRO")).asString());
    }
    return rows;
}

QString registros(std::initializer_list<QString> linhas)
{
    QString texto;
    for (const QString &linha : linhas)
        texto += linha + QStringLiteral("\r\n");
    return texto;
}
