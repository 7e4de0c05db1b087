#include "exercisedatabase.h"

#include "reports/d277/anexos277.h"
#include "reports/d277/udmd200.h"
#include "reports/d277/udmmodelo20_d277.h"
#include "reports/d277/udmmodelo2_d277.h"
#include "reports/d277/udmmodelocancrestos_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "platform/report/painter.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reports::d277;

namespace {

// The demo installation's database: each model prints for one entity and for the consolidated body.
class Demo277 : public ::testing::Test
{
protected:
    Demo277()
    {
        testsupport::copyInstalledDemoDatabase(installation.database().path());
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
        lancador.AnoATUAL = ano;
        lancador.DtInicioTexto = QStringLiteral("01/01/") + ano;
        lancador.DtFimTexto = QStringLiteral("31/12/") + ano;
        lancador.DataJan = QStringLiteral("01.01.") + ano;
        lancador.DataDez = QStringLiteral("31.12.") + ano;
        lancador.DataRef = QStringLiteral("SÃO JOSÉ DO VALE/RJ, 31 de dezembro de ") + ano + u'.';
        lancador.RegiaoCEN = true;
        lancador.RegiaoDIR = true;
        core::DataInicialRel = lancador.DataJan;
        core::DataFinalRel = lancador.DataDez;
        core::DataInicialSQL = lancador.DataJan;
        core::DataFinalSQL = lancador.DataDez;
    }

    // Prints the prepared model to a PDF (kept in KAVO_DEMO_PDF when set) and returns the texts of its pages.
    QStringList imprime(reports::infra::TdmModelo &modelo, const QString &nome)
    {
        modelo.Prepara();
        platform::report::Report &relatorio = *modelo.relatorioAtual().relatorio;
        const platform::report::Document documento = relatorio.render();
        const QString pasta = testsupport::demoPdfFolder(pdfs.path());
        platform::report::writePdf(documento, pasta + u'/' + nome + QStringLiteral(".pdf"));
        QStringList textos;
        for (const platform::report::Page &page : documento.pages) {
            for (const platform::report::PageItem &item : page.items)
                textos.append(item.text);
        }
        modelo.fechaDados();
        return textos;
    }

    const QString ano = QString::number(QDate::currentDate().year());
    ExerciseInstallation installation { QDate::currentDate().year() };
    core::ApplicationContext context;
    ContextoAnexos277 lancador;
    QTemporaryDir pdfs;
};

} // namespace

TEST_F(Demo277, EveryModelPrintsForAnEntityAndTheConsolidatedBody)
{
    for (int codEmp : { 0, 1, 2 }) {
        SCOPED_TRACE(codEmp);
        const QString sufixo = QString::number(codEmp);
        lancador.CODEMP = codEmp;

        TDmModeloCancRestos_D277 modelo39(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        modelo39.FiltroTela = reports::d277::parametrosDoLancador(lancador);
        const QStringList t39 = imprime(modelo39, QStringLiteral("modelo39_") + sufixo);
        // The processed restos cancelled in January and February, each with the number of its cancellation: the
        // school renovation's 2.000,00 (312) and 1.200,00 (931) of the prefecture, 350,00 (941) of the health fund.
        EXPECT_TRUE(t39.contains(codEmp == 2 ? QStringLiteral("350,00") : QStringLiteral("1.200,00")));
        EXPECT_TRUE(t39.contains(codEmp == 2 ? QStringLiteral("941") : QStringLiteral("931")));
        EXPECT_EQ(t39.contains(QStringLiteral("2.000,00")), codEmp != 2);
        EXPECT_EQ(t39.contains(QStringLiteral("3.200,00")), codEmp == 1);
        EXPECT_EQ(t39.contains(QStringLiteral("3.550,00")), codEmp == 0);

        TdmModelo20_D277 modelo16(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        modelo16.DELIB = QStringLiteral("277_2018");
        const QStringList t16 = imprime(modelo16, QStringLiteral("modelo16_") + sufixo);
        EXPECT_TRUE(t16.contains(codEmp == 2 ? QStringLiteral("78.500,00") : QStringLiteral("120.000,00")));

        TdmD200_AnexoIX anexo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        anexo.montaConsulta({}, {}, true, true, {}, {}, {});
        const QStringList tIX = imprime(anexo, QStringLiteral("anexoIX_") + sufixo);
        EXPECT_TRUE(tIX.contains(codEmp == 2 ? QStringLiteral("3.500,00") : QStringLiteral("12.000,00")));

        if (codEmp != 2) {
            TdmD200_Quadro educacao(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
            educacao.montaConsulta(true, false, true, true);
            const QStringList t12 = imprime(educacao, QStringLiteral("educacao_") + sufixo);
            EXPECT_TRUE(t12.contains(QStringLiteral("12.000,00")));
            // Each payment under the fund code of its allocation's source: the school meals, the teachers' FUNDEB
            // payroll, the school expansion of the education royalties, the agreement of ordinary resources.
            for (const QString &fonte :
                { QStringLiteral("0550"), QStringLiteral("0540"), QStringLiteral("0573"), QStringLiteral("0100") })
                EXPECT_TRUE(t12.contains(fonte)) << fonte.toStdString();
        }

        TdmModelo2_D277 modelo2(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        modelo2.montaPrincipal(codEmp, true, {}, lancador.DtFimTexto);
        modelo2.parametros.CodEmp = codEmp;
        const QStringList t2 = imprime(modelo2, QStringLiteral("modelo2_") + sufixo);
        EXPECT_TRUE(t2.contains(codEmp == 2 ? QStringLiteral("104") : QStringLiteral("001")));
        // The general account at the end of the year: January's bank charge booked and its cheque cleared in
        // February, its statement and its ledger both print the balance Modelo 21 and the balance sheets of
        // Deliberation 285 print (the school-meals transfer's 165.000,00 among its receipts), nothing pending between
        // them.
        if (codEmp != 2) {
            EXPECT_EQ(t2.count(QStringLiteral("14.826.004,62")), 2) << t2.join(u'|').toStdString();
            for (const QString &valor : { QStringLiteral("84,90"), QStringLiteral("720,00") })
                EXPECT_FALSE(t2.contains(valor)) << valor.toStdString() << "\n" << t2.join(u'|').toStdString();
        }
        TdmModelo2_D277 quadroI(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        quadroI.DELIB = QStringLiteral("277_2018");
        quadroI.montaQuadro(QStringLiteral("Q1"), codEmp, true, {}, lancador.DataJan, lancador.DataDez);
        quadroI.parametros.CodEmp = codEmp;
        const QStringList tQ1 = imprime(quadroI, QStringLiteral("modelo2_quadroI_") + sufixo);
        EXPECT_TRUE(tQ1.contains(QStringLiteral("MODELO 2 - QUADRO I - DÉBITOS")));
        // The FUNDEB account's charge still pending; the general account's booked in February.
        if (codEmp != 2) {
            EXPECT_TRUE(tQ1.contains(QStringLiteral("TARIFA BANCÁRIA")));
            EXPECT_TRUE(tQ1.contains(QStringLiteral("35,90")));
            EXPECT_FALSE(tQ1.contains(QStringLiteral("84,90")));
        }
        // The cheque of the opening cleared in January and January's per diems' cheque in February, payments
        // not debited.
        TdmModelo2_D277 quadroII(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        quadroII.DELIB = QStringLiteral("277_2018");
        quadroII.montaQuadro(QStringLiteral("Q2"), codEmp, true, {}, lancador.DataJan, lancador.DataDez);
        quadroII.parametros.CodEmp = codEmp;
        const QStringList tQ2 = imprime(quadroII, QStringLiteral("modelo2_quadroII_") + sufixo);
        EXPECT_TRUE(tQ2.contains(QStringLiteral("MODELO 2 - QUADRO II - CRÉDITOS")));
        if (codEmp != 2) {
            EXPECT_TRUE(tQ2.contains(QStringLiteral("ORDEM DE PAGAMENTO 9871")));
            EXPECT_TRUE(tQ2.contains(QStringLiteral("ORDEM DE PAGAMENTO 21")));
            EXPECT_FALSE(tQ2.contains(QStringLiteral("720,00")));
        }
    }

    lancador.CODEMP = 0;
    TdmD200_QuadroA quadroA(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    quadroA.definePeriodo(QDate(ano.toInt(), 2, QDate(ano.toInt(), 2, 1).daysInMonth()), QDate(ano.toInt(), 2, 1));
    EXPECT_TRUE(imprime(quadroA, QStringLiteral("quadroA_0")).contains(QStringLiteral("60.000,00")));
    // March's reinforcement: the services' supplementary credit, funded by cancelling as much elsewhere.
    TdmD200_QuadroA quadroMarco(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
    quadroMarco.definePeriodo(QDate(ano.toInt(), 3, 31), QDate(ano.toInt(), 3, 1));
    const QStringList tMarco = imprime(quadroMarco, QStringLiteral("quadroA_marco_0"));
    for (const QString &valor :
        { QStringLiteral("10/03/") + ano, QStringLiteral("25.000,00"), QStringLiteral("-25.000,00") })
        EXPECT_TRUE(tMarco.contains(valor)) << valor.toStdString() << "\n" << tMarco.join(u'|').toStdString();
}

// The demo tests print every report row of the exercise's launcher lists (the others copy the court's templates):
// the models above and those of the models library's demo test.
TEST(Demo277Launcher, EveryReportRowIsOneOfThePrintedModels)
{
    const QSet<QString> impressos { QStringLiteral("TFrmModelo2_D277"), QStringLiteral("TdmModelo20_D277"),
        QStringLiteral("TFrmModelo25_D277"), QStringLiteral("TFrmModelo26_D277"), QStringLiteral("TFrmModelo27_D277"),
        QStringLiteral("TFrmModelo29_D277"), QStringLiteral("TFrmModelo30_D277"), QStringLiteral("TdmModelo31_D277"),
        QStringLiteral("TdmModelo33_D277"), QStringLiteral("TdmModelo33_QI_D277"),
        QStringLiteral("TdmModelo33_QIV_D277"), QStringLiteral("TdmModelo35_D277"),
        QStringLiteral("TdmModelo35_QI_D277"), QStringLiteral("TdmModelo35_QIV_D277"),
        QStringLiteral("TFrmModeloCancRestos_D277"), QStringLiteral("TFAnexo_IX"), QStringLiteral("TFAnexo_Pagamentos"),
        QStringLiteral("TFRelD200_QuadroA") };
    int relatorios = 0;
    for (const LinhaAnexo277 &linha : linhasAnexos277(QDate::currentDate().year()) + linhasOutros277()) {
        SCOPED_TRACE(linha.MODELO.toStdString());
        if (linha.acao != AcaoAnexo277::Modelo || !linha.arquivo.isEmpty())
            continue;
        EXPECT_TRUE(impressos.contains(linha.tela)) << linha.tela.toStdString();
        ++relatorios;
    }
    EXPECT_EQ(relatorios, 22); // 19 models and 3 other reports
}
