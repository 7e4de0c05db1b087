#include "exercisedatabase.h"

#include "reports/d285/cessaoonerosa.h"
#include "reports/d285/udmmodelobenspatrimoniaisimoveis_d285_2024.h"
#include "reports/d285/udmmodelocessaoonerosa_d285.h"
#include "reports/d285/udmmodelorepassesconsorcios_d285_2025.h"
#include "reports/d285/udmmodeloroyaltiespresal_d285_2023.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "platform/report/painter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reports::d285;

namespace {

// The demo installation of this year: the fixture schema with the demo rows.
class Demo285 : public ::testing::Test
{
protected:
    Demo285()
        : installation(QDate::currentDate().year())
    {
        const QDir demo(QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/demo"));
        for (const QString &arquivo : demo.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name)) {
            QFile f(demo.filePath(arquivo));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            installation.load(QString::fromUtf8(f.readAll()));
        }
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
    }

    // Prints the model for the entity and returns the PDF's text.
    QString imprime(reports::infra::TdmModelo &modelo, int codEmp)
    {
        const QString ano = QString::number(QDate::currentDate().year());
        auto &p = modelo.parametros;
        p.CodEmp = codEmp;
        p.DtInicio = QStringLiteral("01/01/") + ano;
        p.DtFim = QStringLiteral("31/12/") + ano;
        p.DtInicioPontos = QStringLiteral("01.01.") + ano;
        p.DtFimPontos = QStringLiteral("31.12.") + ano;
        p.DataRef = QStringLiteral("SÃO JOSÉ DO VALE/RJ, 31 de dezembro de ") + ano + u'.';
        p.RgAssinaturas = 0;
        modelo.Prepara();
        const platform::report::Document documento = modelo.relatorioAtual().relatorio->render();
        modelo.fechaDados();
        const QString pdf = pasta.filePath(QStringLiteral("modelo_%1.pdf").arg(++impressos));
        platform::report::writePdf(documento, pdf);
        QProcess processo;
        processo.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        EXPECT_TRUE(processo.waitForFinished(30000));
        return QString::fromUtf8(processo.readAllStandardOutput());
    }

    ExerciseInstallation installation;
    core::ApplicationContext context;
    QTemporaryDir pasta;
    int impressos = 0;
};

} // namespace

TEST_F(Demo285, EveryModelPrintsForOneEntityAndForTheConsolidatedBody)
{
    struct Caso
    {
        std::function<std::unique_ptr<reports::infra::TdmModelo>()> cria;
        QStringList entidade1;
        QStringList consolidado;
    };
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    const QList<Caso> casos {
        { [&] { return std::make_unique<TdmRecursosRoyaltiesPreSal_D285_2023>(*core::dm(), assinaturas); },
            { QStringLiteral("152.300,00"), QStringLiteral("64.000,00") },
            { QStringLiteral("152.300,00"), QStringLiteral("38.500,00"), QStringLiteral("51.250,40") } },
        { [&] { return std::make_unique<TdmModeloBensPatrimoniaisImoveis_D285_2024>(*core::dm(), assinaturas); },
            { QStringLiteral("PRAÇA DA MATRIZ"), QStringLiteral("375.000,00"), QStringLiteral("1.250.000,00") },
            { QStringLiteral("PRAÇA DA MATRIZ"), QStringLiteral("ESC 77/2019"), QStringLiteral("480.000,00") } },
        { [&] { return std::make_unique<TdmModeloRepassesConsorcios_D285_2025>(*core::dm(), assinaturas); },
            { QStringLiteral("01/RAT"), QStringLiteral("270.000,00"), QStringLiteral("120.000,00") },
            { QStringLiteral("01/RAT"), QStringLiteral("02/RAT"), QStringLiteral("60.000,00") } },
        { [&] { return std::make_unique<TdmCessaoOnerosa_D285_2025>(*core::dm(), assinaturas); },
            { QStringLiteral("185.000,00"), QStringLiteral("412.350,75"), QStringLiteral("Previdência") },
            { QStringLiteral("185.000,00"), QStringLiteral("210.000,00") } },
    };
    for (const Caso &caso : casos) {
        for (const int codEmp : { 1, 0 }) {
            auto modelo = caso.cria();
            const QString texto = imprime(*modelo, codEmp);
            for (const QString &esperado : codEmp == 1 ? caso.entidade1 : caso.consolidado)
                EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Prefeito Municipal:"))) << texto.toStdString();
        }
    }
}
