#include "conciliacaoteste.h"

#include <QDate>

namespace {

// The reconciliation the database holds, the key aside (a generation numbers its rows anew); with `desde`, only
// the items and regularizations of launches from that day on or of none.
QStringList sequencias(const ExerciseInstallation &installation, const QDate &desde = {})
{
    const QString filtro = desde.isValid()
        ? QStringLiteral(" WHERE DATALANC IS NULL OR DATALANC >= '%1'").arg(desde.toString(Qt::ISODate))
        : QString();
    QStringList result;
    const auto le = [&](const QString &sql) { result << linhasDoBanco(installation, sql); };
    le(QStringLiteral("SELECT 'C', DB, EMPRESA, DATAREF, SEQUENCIAL, TIPO, ORIGEM, REG_ORIGEM, CONTA, DATALANC,"
                      " DATACONC, CHEQN, UNIDADE, CONTA_CONTABIL, CONTA_CORRENTE, DESCRICAO, VALOR FROM CONCILIACAO_QZ")
        + filtro + QStringLiteral(" ORDER BY 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 17"));
    le(QStringLiteral("SELECT 'R', DB, EMPRESA, DATAREF, ORIGEM, REG_ORIGEM, CONTA, SEQ_CONCILIA, TIPO, COMPETREG,"
                      " DATAREG, DATALANC, DESCRICAO, CHEQN, VALOR, CONTA_CONTABIL, CONTA_CORRENTE, NOTA_EXPLICATIVA"
                      " FROM REGULARIZACAO_QZ")
        + filtro + QStringLiteral(" ORDER BY 2, 3, 4, 5, 6, 7, 8, 12, 13, 15"));
    return result;
}

} // namespace

// The installed demo's reconciliation is what the conciliation screen generates from its books: each entity's
// opening and months in order, then each month's regularizations, as the accounting department does them. The
// items carried from the previous exercise, whose launches this database does not hold, are typed at the opening
// and left out: a generation of the opening replaces them.
TEST(DemoConciliacao, TheInstalledSequencesAreTheOnesTheScreenGeneratesEveryMonth)
{
    const int ano = QDate::currentDate().year();
    ExerciseInstallation installation { ano };
    testsupport::copyInstalledDemoDatabase(installation.database().path());
    const QStringList instaladas = sequencias(installation, QDate(ano, 1, 1));
    ASSERT_FALSE(instaladas.isEmpty());

    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(1);
    QStringList mensagens;
    const platform::db::Rows entidades = installation.ownerConnection()->select(
        QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE DB = 1 ORDER BY EMPRESA"));
    ASSERT_FALSE(entidades.empty());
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
            || texto == u"Conciliação Travada com Sucesso!" || texto == u"Dados da Regularização Gerados com Sucesso!")
            << texto.toStdString();
    const QStringList geradas = sequencias(installation);
    EXPECT_EQ(geradas, instaladas) << "generated:\n"
                                   << geradas.join(u'\n').toStdString() << "\ninstalled:\n"
                                   << instaladas.join(u'\n').toStdString();
}
