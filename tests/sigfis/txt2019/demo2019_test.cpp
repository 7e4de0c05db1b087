#include "txtteste.h"

#include "sigfis/txt2019/regrasgerador2019.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <utility>

// The demo installation's database: a January run writes the files that read its data, and logs nothing to mend.
class DemoTxt : public TxtTeste
{
protected:
    void carregaSessao() override { usaDemonstracaoInstalada(); }
};

TEST_F(DemoTxt, JanuaryWritesTheFiles)
{
    for (const QString &tabela :
        QDir(testsupport::fixturesDir() + QStringLiteral("/demo/TABDEF")).entryList(QDir::Files)) {
        QFile::remove(tabdef() + tabela);
        QFile::copy(testsupport::fixturesDir() + QStringLiteral("/demo/TABDEF/") + tabela, tabdef() + tabela);
    }
    txt2019->_FiltrosTela._EdDestino = QStringLiteral("000000001");
    geraTxt(QStringLiteral("01 - Janeiro"));
    QStringList escritos;
    for (const QString &linha : statusTxt()) {
        const QString estado = linha.section(u' ', 1, 1);
        if (estado == u"1" || estado == u"2")
            escritos << linha.section(u' ', 0, 0);
    }
    // Every file that reads data, in the run's order.
    EXPECT_EQ(escritos,
        QStringList({ QStringLiteral("ContaCont.txt"), QStringLiteral("Programappa.txt"), QStringLiteral("IndProg.txt"),
            QStringLiteral("Orgao.txt"), QStringLiteral("UnidOrca.txt"), QStringLiteral("Programa.txt"),
            QStringLiteral("ProjAtv.txt"), QStringLiteral("EspRec.txt"), QStringLiteral("EspDesp.txt"),
            QStringLiteral("Fonte.txt"), QStringLiteral("PrevRec.txt"), QStringLiteral("Dotacao.txt"),
            QStringLiteral("Licitaca.txt"), QStringLiteral("ConvLict.txt"), QStringLiteral("PubLic.txt"),
            QStringLiteral("ItemLic.txt"), QStringLiteral("PartLic.txt"), QStringLiteral("Cotacao.txt"),
            QStringLiteral("Dispensa.TXT"), QStringLiteral("AltOrc.txt"), QStringLiteral("RecLanc.txt"),
            QStringLiteral("APrevRec.txt"), QStringLiteral("MovConta.txt"), QStringLiteral("Concilia.txt"),
            QStringLiteral("Empenho.txt"), QStringLiteral("EstorEmp.txt"), QStringLiteral("LiqEmp.txt"),
            QStringLiteral("PagEmp.txt"), QStringLiteral("Retencao.txt"), QStringLiteral("NotaFiscal.txt"),
            QStringLiteral("FolhaPgt.txt"), QStringLiteral("Diaria.txt"), QStringLiteral("DocDiver.txt"),
            QStringLiteral("Processo.txt"), QStringLiteral("Contrato.txt"), QStringLiteral("AdCont.txt"),
            QStringLiteral("Convenio.txt"), QStringLiteral("Fiscal.txt"), QStringLiteral("Obra.txt"),
            QStringLiteral("ObraFis.txt"), QStringLiteral("ObraMed.txt"), QStringLiteral("ObraContrato.txt"),
            QStringLiteral("Regulariza.txt"), QStringLiteral("Restosap.txt") }));
    EXPECT_EQ(errosTxt(), QStringList());
}

TEST_F(DemoTxt, JanuaryWritesTheBidSpreadsheets)
{
    sigfis::txt2019::TFiltroTela &filtro = txt2019->_FiltrosTela;
    filtro._Empresa = QStringLiteral("1");
    filtro._CboMes = QStringLiteral("01 - Janeiro");
    filtro._EdCaminho = saida();
    txt2019->GeraArquivosXLS();
    const QString processo = QStringLiteral("001_%1").arg(QDate::currentDate().year());
    EXPECT_EQ(statusTxt(),
        QStringList({ QStringLiteral("LicLoteItem_%1.xlsx 1 1").arg(processo),
            QStringLiteral("LicParticipantes_%1.xlsx 1 1").arg(processo),
            QStringLiteral("LicCotacao_%1.xlsx 1 2").arg(processo) }));
    EXPECT_TRUE(QFile::exists(saida() + QStringLiteral("Entidade_1/Licitacao_%1/LicCotacao_%1.xlsx").arg(processo)));
}

// The demo installation's database as scripts/lib/demo.sh installs it, with its court tables (there before the
// program starts, which makes its working copy of the chart from them).
class DemoTxtInstalada : public TxtTeste
{
protected:
    void carregaSessao() override
    {
        usaDemonstracaoInstalada(anosAntes());
        testsupport::installDemoCourtTables(tabdef());
    }
    // The installation's exercise that many years before the current one.
    virtual int anosAntes() const { return 0; }
    // The entity's files of the month, as the screen's fields give them.
    void geraMes(const QString &empresa, const QString &unidade, const QString &mes)
    {
        sigfis::txt2019::TFiltroTela &filtro = txt2019->_FiltrosTela;
        filtro._Empresa = empresa;
        filtro._CboMes = mes;
        filtro._EdCaminho = saida();
        filtro._EdUnidade = unidade;
        filtro._EdCPF = QStringLiteral("123.456.789-09");
        filtro._EvDtInicio = QStringLiteral("01/01/2025");
        txt2019->GERAR_ARQUIVOS();
    }

    // Every month of the exercise, for both entities, logs no error and asks for no conciliation: each month's is
    // generated. The regularization file is left out with its warning only in a month whose launches clear no
    // earlier item of the entity's accounts.
    void cadaMesSemErroComConciliacao()
    {
        const QString semRegularizacao = QStringLiteral("É necessário gerar as sequências de Regularização.");
        // Whether a launch of the month clears an item conciliated before it, on one of the entity's accounts.
        platform::db::Connection conexao(database.params());
        const auto regularizaAlgo = [&](const QString &empresa, const QString &mes) {
            const QDate inicio(exercicio(), mes.left(2).toInt(), 1);
            return conexao
                       .select(QStringLiteral("SELECT COUNT(*) FROM REGULARIZA_KAVO(:DTINI, :DTFIM) A"
                                              " JOIN DESCON C ON C.CONTA = A.CONTA AND C.DB = A.DB"
                                              " WHERE A.DB = 1 AND C.EMPRESA = :EMPRESA"),
                           { { QStringLiteral("DTINI"), platform::data::Value(inicio) },
                               { QStringLiteral("DTFIM"), platform::data::Value(inicio.addMonths(1).addDays(-1)) },
                               { QStringLiteral("EMPRESA"), platform::data::Value(empresa.toInt()) } })
                       .at(0)
                       .at(0)
                       .toInt64()
                > 0;
        };
        QStringList achados;
        const QStringList meses = sigfis::txt2019::MesesGerador2019().mid(0, 12);
        for (const auto &[empresa, unidade] : { std::pair { u"1"_qs, u"1001"_qs }, std::pair { u"2"_qs, u"1002"_qs } })
            for (const QString &mes : meses) {
                geraMes(empresa, unidade, mes);
                for (const QString &erro : errosTxt())
                    achados << empresa + u' ' + mes + QStringLiteral(": ") + erro;
                for (const QString &aviso : dialogs.newTexts())
                    if (!aviso.startsWith(semRegularizacao) || regularizaAlgo(empresa, mes))
                        achados << empresa + u' ' + mes + QStringLiteral(": ") + aviso;
                QDir(saida()).removeRecursively();
                QDir().mkpath(saida());
            }
        EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
    }
};

TEST_F(DemoTxtInstalada, EveryMonthLogsNoErrorAndFindsItsConciliation)
{
    cadaMesSemErroComConciliacao();
}

// The previous exercise of the installation, which the TXT launcher offers as well.
class DemoTxtInstaladaAnterior : public DemoTxtInstalada
{
protected:
    int anosAntes() const override { return 1; }
    int exercicio() const override { return QDate::currentDate().year() - 1; }
};

TEST_F(DemoTxtInstaladaAnterior, EveryMonthLogsNoErrorAndFindsItsConciliation)
{
    cadaMesSemErroComConciliacao();
}

namespace {

// The sum of the amount (in cents, signed) of `largura` characters at `posicao` (1-based) of every record of the
// file.
qint64 somaTxt(const QString &texto, int posicao, int largura)
{
    qint64 total = 0;
    for (const QString &registro : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        total += registro.mid(posicao - 1, largura).trimmed().toLongLong();
    return total;
}

} // namespace

// Each month's commitments (net of their annulments), liquidations and payments (withholdings included) of the
// budget, as both entities' TXT files deliver them, are the month's figures of the accounting database's levelled
// expenditure, as the court files of both XML layouts deliver them.
TEST_F(DemoTxtInstalada, EachMonthsFilesCarryTheMonthsExecution)
{
    platform::db::Connection conexao(database.params());
    QStringList diferencas;
    const QStringList meses = sigfis::txt2019::MesesGerador2019().mid(0, 12);
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate inicio(exercicio(), mes, 1);
        const platform::db::Row despesa
            = conexao
                  .select(QStringLiteral("SELECT SUM(N.EMPMES), SUM(N.LIQMES), SUM(N.PAGOMES)"
                                         " FROM DESPESA_NIVEL(:DTINI, :DTFIM) N JOIN DESDIS D ON D.DB = N.DB"
                                         " AND D.FICHA = N.FICHA WHERE N.DB = 1 AND D.EXTRA = 'N'"),
                      { { QStringLiteral("DTINI"), platform::data::Value(inicio) },
                          { QStringLiteral("DTFIM"), platform::data::Value(inicio.addMonths(1).addDays(-1)) } })
                  .front();
        qint64 empenhos = 0, liquidacoes = 0, pagamentos = 0;
        const QString &nomeMes = meses.at(mes - 1);
        for (const auto &[empresa, unidade] :
            { std::pair { u"1"_qs, u"1001"_qs }, std::pair { u"2"_qs, u"1002"_qs } }) {
            vista.marcados = { QStringLiteral("EMPENHO.TXT"), QStringLiteral("ESTOREMP.TXT"),
                QStringLiteral("LIQEMP.TXT"), QStringLiteral("PAGEMP.TXT"), QStringLiteral("RETENCAO.TXT") };
            geraMes(empresa, unidade, nomeMes);
            const auto arquivo
                = [&](const QString &nome) { return existeTxt(nomeMes, nome) ? txt(nomeMes, nome) : QString(); };
            empenhos += somaTxt(arquivo(u"Empenho.txt"_qs), 90, 16) - somaTxt(arquivo(u"EstorEmp.txt"_qs), 157, 16);
            liquidacoes += somaTxt(arquivo(u"LiqEmp.txt"_qs), 27, 16);
            pagamentos += somaTxt(arquivo(u"PagEmp.txt"_qs), 31, 16) + somaTxt(arquivo(u"Retencao.txt"_qs), 69, 16);
            dialogs.clear();
            QDir(saida()).removeRecursively();
            QDir().mkpath(saida());
        }
        const auto centavos
            = [](const platform::data::Value &v) { return v.isNull() ? 0 : qRound64(v.toDouble() * 100); };
        const std::pair<const char *, std::pair<qint64, qint64>> figuras[] {
            { "commitments", { empenhos, centavos(despesa.at(0)) } },
            { "liquidations", { liquidacoes, centavos(despesa.at(1)) } },
            { "payments", { pagamentos, centavos(despesa.at(2)) } },
        };
        EXPECT_NE(empenhos, 0) << mes;
        for (const auto &[figura, valores] : figuras)
            if (valores.first != valores.second)
                diferencas << QStringLiteral("%1 %2: files %3, levelled expenditure %4")
                                  .arg(mes)
                                  .arg(QLatin1String(figura))
                                  .arg(valores.first)
                                  .arg(valores.second);
    }
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(u'\n').toStdString();
}
