#include "conciliacaoteste.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The reconciliation the database holds, the key and the sequential numbers aside (a generation numbers its rows
// anew, after the entity's items already generated).
QStringList sequencias(const ExerciseInstallation &installation)
{
    QStringList result;
    const auto le = [&](const QString &sql) { result << linhasDoBanco(installation, sql); };
    le(QStringLiteral("SELECT 'C', DB, EMPRESA, DATAREF, TIPO, ORIGEM, REG_ORIGEM, CONTA, DATALANC, DATACONC, CHEQN,"
                      " UNIDADE, CONTA_CONTABIL, CONTA_CORRENTE, DESCRICAO, VALOR FROM CONCILIACAO_QZ"
                      " ORDER BY 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 16"));
    le(QStringLiteral("SELECT 'R', DB, EMPRESA, DATAREF, ORIGEM, REG_ORIGEM, CONTA, TIPO, COMPETREG, DATAREG, DATALANC,"
                      " DESCRICAO, CHEQN, VALOR, CONTA_CONTABIL, CONTA_CORRENTE, NOTA_EXPLICATIVA FROM REGULARIZACAO_QZ"
                      " ORDER BY 2, 3, 4, 5, 6, 7, 8, 11, 12, 14"));
    return result;
}

QByteArray conteudo(const QString &path)
{
    QFile arquivo(path);
    return arquivo.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Sha1)
                                             : QByteArray();
}

} // namespace

// The installed demo's reconciliation of each exercise is what the conciliation screen generates from its books:
// each entity's opening and months in order, then each month's regularizations, as the accounting department does
// them. A generation again changes no row, so no month is missing; the opening's items carried from the previous
// exercise come from the cash movements that exercise left open, as every other item does.
TEST(DemoConciliacao, TheInstalledSequencesAreTheOnesTheScreenGeneratesEveryMonth)
{
    for (const int anosAntes : { 0, 1 }) {
        SCOPED_TRACE(anosAntes);
        const int ano = QDate::currentDate().year() - anosAntes;
        ExerciseInstallation installation { ano };
        testsupport::copyInstalledDemoDatabase(installation.database().path(), anosAntes);
        const QStringList instaladas = sequencias(installation);
        ASSERT_FALSE(instaladas.isEmpty());

        core::Tdm dm;
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(1);
        const platform::db::Rows entidades = installation.ownerConnection()->select(
            QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE DB = 1 ORDER BY EMPRESA"));
        ASSERT_EQ(entidades.size(), 2u);
        for (const platform::db::Row &entidade : entidades) {
            TDmConcilia_Novo modulo(dm);
            modulo.ComboEnt = entidade.front().toString();
            for (int mes = 0; mes <= 12; ++mes) {
                modulo.ComboMes = QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0'));
                modulo.FazSQL();
                modulo.GERA_CONCILIACAO_MES();
            }
            for (int mes = 1; mes <= 12; ++mes) {
                modulo.ComboMes = QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0'));
                modulo.FazSQL();
                modulo.GERA_REGULARIZACAO_MES();
            }
        }
        // Every generation said it was done.
        for (const QString &texto : installation.dialogs.texts())
            EXPECT_TRUE(texto == u"Dados da Conciliação Gerados com Sucesso!"
                || texto == u"Conciliação Travada com Sucesso!"
                || texto == u"Dados da Regularização Gerados com Sucesso!")
                << texto.toStdString();
        const QStringList geradas = sequencias(installation);
        EXPECT_EQ(geradas, instaladas) << "generated:\n"
                                       << geradas.join(u'\n').toStdString() << "\ninstalled:\n"
                                       << instaladas.join(u'\n').toStdString();
    }
}

// The demo is made again only when its rows changed: a second preparation leaves both exercises' databases as the
// first made them, generation and all.
TEST(DemoConciliacao, ASecondPreparationChangesNoRow)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    testsupport::prepareDemoDatabases(pasta.path());
    const int ano = QDate::currentDate().year();
    const auto bancos = [&] {
        QList<QByteArray> resumos;
        for (const int exercicio : { ano, ano - 1 })
            resumos << conteudo(pasta.filePath(QStringLiteral("ARQ%1/MIRU%1.FDB").arg(exercicio)));
        return resumos;
    };
    const QList<QByteArray> primeira = bancos();
    ASSERT_FALSE(primeira.contains(QByteArray()));
    testsupport::prepareDemoDatabases(pasta.path());
    EXPECT_EQ(bancos(), primeira);
}
