#include "instalacaogerador.h"

#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/cadcli.h"
#include "core/data/parametroskavo.h"
#include "core/data/xmlforfiles.h"
#include "platform/data/clientdataset.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

void InstalacaoGerador::SetUp()
{
    ASSERT_TRUE(instalacao.isValid());
    const QString raiz = instalacao.path() + u'/';
    m_dados = raiz + QStringLiteral("dados/");
    m_saida = raiz + QStringLiteral("saida/");
    QFile ini(raiz + QStringLiteral("MIRU.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Through the test server in the server pass.
    const QString ano = QString::number(exercicio());
    ini.write(QStringLiteral("[MIRU]\r\nAno=%1\r\nServidor=%2\r\nCaminho_Base_Dados=%3\r\nSO_Servidor=LINUX\r\n")
                  .arg(ano, testsupport::testServerAddress(), m_dados)
                  .toUtf8());
    if (!testsupport::testServerAddress().isEmpty())
        ini.write(QStringLiteral("Diretorio_Servidor=%1\r\nDiretorio_Servidor_TABDEF=%1\r\n").arg(m_dados).toUtf8());

    ini.close();
    QDir().mkpath(m_dados + QStringLiteral("ARQ") + ano);
    QDir().mkpath(tabdef());
    ASSERT_TRUE(QFile::copy(testsupport::fixturesDir() + QStringLiteral("/demo/TABDEF/PLANO_CONTAS_QZ_2013.XML"),
        tabdef() + QStringLiteral("PLANO_CONTAS_QZ_2013.XML")));
    ASSERT_TRUE(QFile::link(database.path(), m_dados + QStringLiteral("ARQ%1/MIRU%1.FDB").arg(ano)));

    core::HostEnvironment environment;
    environment.programFolder = raiz;
    environment.userConfigFolder = raiz;
    host.emplace(environment);
    dialogsInstalados.emplace(dialogs);
    encerramento.emplace([this](const QString &motivo) { encerramentos << motivo; });

    carregaSessao();
    contexto = std::make_unique<core::ApplicationContext>();
    contexto->create({ QStringLiteral("kavoqz") });
    ASSERT_TRUE(core::dm() && core::dm()->CadCli && core::DmFD()) << dialogs.texts().join(u'\n').toStdString();
    core::dm()->CadCli->refreshConnection(1);
}

void InstalacaoGerador::usaDemonstracaoInstalada(int anosAntes)
{
    // In place of the test's database, that the installation's folder links to.
    testsupport::copyInstalledDemoDatabase(database.path(), anosAntes);
}

void InstalacaoGerador::carregaSessao()
{
    // Database 2's client record and entity 1, of the same managing unit, which would show in the files in place of
    // this session's, first.
    carrega(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);"
                           "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, CGC, MEXER) VALUES (1, 2, 1, 'OUTRA "
                           "BASE', '98.765.432/0001-10', '2026');"
                           "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, CGC, MEXER) VALUES (2, 1, 1, "
                           "'PREFEITURA', '12.345.678/0001-95', '2026');"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (1, 2, 1, "
                           "'PREFEITURA DA OUTRA BASE', '1001');"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (2, 1, 1, "
                           "'PREFEITURA MUNICIPAL', '1001');"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (3, 1, 2, "
                           "'CAMARA MUNICIPAL', '1002');"
                           "COMMIT;"));
}

void InstalacaoGerador::TearDown()
{
    contexto.reset();
    // A message the test never read fails it, when the recorder goes.
}

void InstalacaoGerador::gravaParametros(std::initializer_list<Parametro> linhas)
{
    platform::data::ClientDataSet parametros(QStringLiteral("CdsParametros"));
    core::parametroskavo::defineCampos(parametros);
    for (const Parametro &linha : linhas)
        parametros.appendRecord({ linha.db, linha.empresa, linha.usaContaC });
    core::TdmdXmlForFiles(core::dm()).SaveXmlDb(parametros, core::parametroskavo::documento());
}

QString InstalacaoGerador::arquivo(const QString &nome) const
{
    QFile file(m_saida + nome);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the run wrote no " << nome.toStdString();
        return QStringLiteral("(no file %1)").arg(nome);
    }
    return QString::fromUtf8(file.readAll());
}

void InstalacaoGerador::usaEmpenhoComposto()
{
    QFile ini(instalacao.path() + QStringLiteral("/MIRU.INI"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[KAVOQZ]\r\nCNPJ_EMPENHO_COMPOSTO=12.345.678/0001-95\r\n");
}

QStringList InstalacaoGerador::elementos(const QString &nome, const QString &elemento) const
{
    QStringList textos;
    const QRegularExpression padrao(QStringLiteral("<%1>([^<]*)</%1>").arg(elemento));
    for (auto encontrado = padrao.globalMatch(arquivo(nome)); encontrado.hasNext();)
        textos << encontrado.next().captured(1);
    return textos;
}

bool InstalacaoGerador::existe(const QString &nome) const
{
    return QFile::exists(m_saida + nome);
}

QString linhas(std::initializer_list<const char *> texto)
{
    QString result;
    for (const char *linha : texto)
        result.append(QString::fromUtf8(linha)).append(u"\r\n"_qs);
    return result;
}

QStringList InstalacaoGerador::leiturasAbertas() const
{
    platform::db::Connection monitor(database.params());
    QStringList abertas;
    for (const platform::db::Row &linha :
        monitor.select(QStringLiteral("SELECT T.MON$ATTACHMENT_ID, T.MON$TRANSACTION_ID FROM MON$TRANSACTIONS T"
                                      " INNER JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID"
                                      " WHERE T.MON$READ_ONLY = 1 AND A.MON$SYSTEM_FLAG = 0"
                                      " AND T.MON$ATTACHMENT_ID <> CURRENT_CONNECTION ORDER BY 1")))
        abertas << QStringLiteral("%1:%2").arg(linha.at(0).toInt64()).arg(linha.at(1).toInt64());
    return abertas;
}

qint64 InstalacaoGerador::proximaTransacao() const
{
    return platform::db::Connection(database.params())
        .select(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"))
        .at(0)
        .at(0)
        .toInt64();
}
