#include "demoprint.h"
#include "exercisedatabase.h"
#include "paginasimpressas.h"
#include "sessionuser.h"

#include "reports/d285/anexos285.h"
#include "reports/d285/cessaoonerosa.h"
#include "reports/d285/udmmodelo04_d285_2023.h"
#include "reports/d285/udmmodelo09_d285.h"
#include "reports/d285/udmmodelo10_d285.h"
#include "reports/d285/udmmodelobenspatrimoniaisimoveis_d285_2024.h"
#include "reports/d285/udmmodelocancrestos_d285.h"
#include "reports/d285/udmmodelocessaoonerosa_d285.h"
#include "reports/d285/udmmodelodispfinanceiras_d285_2023.h"
#include "reports/d285/udmmodelorepassesconsorcios_d285_2025.h"
#include "reports/d285/udmmodeloroyaltiespresal_d285_2023.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/app/principalregras.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "platform/report/painter.h"
#include "testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reports::d285;
using demoprint::centavos;
using demoprint::confereLinhas;

namespace {

// The demo installation of this year: its database as scripts/lib/demo.sh makes it.
class Demo285 : public ::testing::Test
{
protected:
    // Of the exercise the given years back, as scripts/demo makes it.
    explicit Demo285(int anosAtras = 0)
        : exercicio(QDate::currentDate().year() - anosAtras)
        , installation(exercicio)
    {
        testsupport::copyInstalledDemoDatabase(installation.database().path(), anosAtras);
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
        // The launcher's period: the exercise.
        core::DataInicialSQL = QStringLiteral("01.01.") + QString::number(exercicio);
        core::DataFinalSQL = QStringLiteral("31.12.") + QString::number(exercicio);
    }

    // Prints the model for the entity and returns the PDF's text.
    QString imprime(reports::infra::TdmModelo &modelo, int codEmp) { return texto(documento(modelo, codEmp)); }

    // Prints the model for the entity: its pages.
    // Over the exercise up to the given day (31 December unless given).
    platform::report::Document documento(reports::infra::TdmModelo &modelo, int codEmp, QDate fim = {})
    {
        const QString ano = QString::number(exercicio);
        if (!fim.isValid())
            fim = QDate(exercicio, 12, 31);
        auto &p = modelo.parametros;
        p.CodEmp = codEmp;
        p.DtInicio = QStringLiteral("01/01/") + ano;
        p.DtFim = fim.toString(QStringLiteral("dd/MM/yyyy"));
        p.DtInicioPontos = QStringLiteral("01.01.") + ano;
        p.DtFimPontos = fim.toString(QStringLiteral("dd.MM.yyyy"));
        p.DataRef = QStringLiteral("SÃO JOSÉ DO VALE/RJ, 31 de dezembro de ") + ano + u'.';
        p.RgAssinaturas = 0;
        p.Delib = QStringLiteral("285_2022");
        p.RegiaoESQ = p.RegiaoCEN = p.RegiaoDIR = true;
        modelo.Prepara();
        // The preview and its PDF are named after the printed title, not after the report component.
        const platform::report::Report &relatorio = *modelo.relatorioAtual().relatorio;
        EXPECT_FALSE(relatorio.title().isEmpty()) << relatorio.name().toStdString();
        EXPECT_NE(relatorio.title(), relatorio.name());
        platform::report::Document paginas = modelo.relatorioAtual().relatorio->render();
        modelo.fechaDados();
        return paginas;
    }

    // Writes the pages to a PDF (in KAVO_DEMO_PDF when set) and returns its text as pdftotext lays it out.
    QString texto(const platform::report::Document &documento)
    {
        const QString pdf = testsupport::demoPdfFolder(pasta.path())
            + QStringLiteral("/modelo285_%1.pdf").arg(++impressos, 2, 10, QLatin1Char('0'));
        platform::report::writePdf(documento, pdf);
        QProcess processo;
        processo.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        EXPECT_TRUE(processo.waitForFinished(30000));
        return QString::fromUtf8(processo.readAllStandardOutput());
    }

    const int exercicio;
    ExerciseInstallation installation;
    core::ApplicationContext context;
    QTemporaryDir pasta;
    int impressos = 0;
};

// The previous exercise of the demo installation, whose models follow the 2024 layout.
class Demo285Anterior : public Demo285
{
protected:
    Demo285Anterior()
        : Demo285(1)
    {
    }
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
            // The health royalties received (152.300,00) are the health fund's: the consolidated body's only.
            { QStringLiteral("64.000,00") },
            { QStringLiteral("152.300,00"), QStringLiteral("38.500,00"), QStringLiteral("51.250,40") } },
        { [&] { return std::make_unique<TdmModeloBensPatrimoniaisImoveis_D285_2024>(*core::dm(), assinaturas); },
            { QStringLiteral("PRAÇA DA MATRIZ"), QStringLiteral("375.000,00"), QStringLiteral("1.250.000,00") },
            { QStringLiteral("PRAÇA DA MATRIZ"), QStringLiteral("ESC 77/2019"), QStringLiteral("480.000,00") } },
        { [&] { return std::make_unique<TdmModeloRepassesConsorcios_D285_2025>(*core::dm(), assinaturas); },
            { QStringLiteral("01/RAT"), QStringLiteral("270.000,00"), QStringLiteral("120.000,00") },
            { QStringLiteral("01/RAT"), QStringLiteral("02/RAT"), QStringLiteral("60.000,00") } },
        { [&] { return std::make_unique<TdmCessaoOnerosa_D285_2025>(*core::dm(), assinaturas); },
            { QStringLiteral("185.000,00"), QStringLiteral("412.350,75"), QStringLiteral("Previdência") },
            { QStringLiteral("185.000,00"), QStringLiteral("96.000,00") } },
    };
    for (const Caso &caso : casos) {
        for (const int codEmp : { 1, 0 }) {
            auto modelo = caso.cria();
            const QString texto = imprime(*modelo, codEmp);
            confereLinhas(texto);
            for (const QString &esperado : codEmp == 1 ? caso.entidade1 : caso.consolidado)
                EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Prefeito Municipal:"))) << texto.toStdString();
        }
    }
}

namespace {

qint64 soma(const QStringList &valores)
{
    qint64 total = 0;
    for (const QString &v : valores)
        total += centavos(v);
    return total;
}

QStringList textosDe(const platform::report::Document &documento, const QString &componente)
{
    QStringList textos;
    for (const platform::report::Page &pagina : documento.pages)
        textos += pagina.textsOf(componente);
    return textos;
}

} // namespace

// The ledger balance of the general account (58012-3) at the end of the exercise, its statement balance too:
// January's bank charge, 84,90, booked and January's cheque, 720,00, cleared in February; with the school-meals
// transfer's eleven receipts of 15.000,00 (165.000,00) on it, and every month's payroll paid net of its INSS and
// income tax (98.000,00 - 18.640,22 - 3.215,40), the INSS of the previous exercise's December paid over in
// January (18.640,22) and the health fund's payroll money transferred to it in January (180.000,00).
const QString saldoContaGeral = QStringLiteral("14.826.004,62");
// Its ordinary money (source 1.500), what the reports by fund source print: the balance less the grants kept on its
// detail of source 1.700, 120.000,00 and 45.000,00, and the school-meals money on its detail of source 1.550,
// 165.000,00 received less the 12.000,00 of February's meals paid from it.
const QString saldoContaGeralOrdinario = QStringLiteral("14.508.004,62");

TEST_F(Demo285, TheTrialBalancesAndAvailabilitiesAgreeOnEveryBankAccount)
{
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    const QString ano = QString::number(QDate::currentDate().year());
    static const QRegularExpression notacaoFonte(QStringLiteral("^\\d\\.\\d{3}\\.\\d{4}$"));
    for (const int codEmp : { 1, 0 }) {
        SCOPED_TRACE(codEmp);
        // Modelo 1: one page per fund source in one notation; each page's assets and obligations add up, and
        // every obligation has its account.
        TdmModelo09_D285 modelo1(*core::dm(), assinaturas);
        const platform::report::Document d1 = documento(modelo1, codEmp);
        const QString t1 = texto(d1);
        confereLinhas(t1);
        for (const platform::report::Page &pagina : d1.pages) {
            const QStringList fonte = pagina.textsOf(QStringLiteral("dbFonte"));
            ASSERT_EQ(fonte.size(), 1);
            EXPECT_TRUE(notacaoFonte.match(fonte.first()).hasMatch()) << fonte.first().toStdString();
            const qint64 ativo = centavos(pagina.textsOf(QStringLiteral("dbTotalAtivo")).value(0));
            EXPECT_EQ(soma(pagina.textsOf(QStringLiteral("dbAtivo"))), ativo) << fonte.first().toStdString();
            EXPECT_EQ(
                soma(pagina.textsOf(QStringLiteral("dbPassivo"))), soma(pagina.textsOf(QStringLiteral("vTotTipo"))));
            EXPECT_EQ(ativo - soma(pagina.textsOf(QStringLiteral("vTotTipo"))),
                centavos(pagina.textsOf(QStringLiteral("dbSuperavit")).value(0)))
                << fonte.first().toStdString();
            EXPECT_EQ(pagina.textsOf(QStringLiteral("dbBalcoPassivo"))
                          .filter(QRegularExpression(QStringLiteral("^\\d{9}$")))
                          .size(),
                pagina.textsOf(QStringLiteral("dbPassivo")).size())
                << fonte.first().toStdString();
        }
        EXPECT_TRUE(t1.contains(saldoContaGeralOrdinario));

        // Modelos 2 and 3.
        TDmModeloCancRestos_D285 modelo2(*core::dm(), assinaturas);
        const QString t2 = imprime(modelo2, codEmp);
        confereLinhas(t2);
        EXPECT_TRUE(t2.contains(QStringLiteral("MANUTENÇÃO PREDIAL DAS ESCOLAS MUNICIPAIS")));
        TdmModelo10_D285 modelo3(*core::dm(), assinaturas);
        confereLinhas(imprime(modelo3, codEmp));

        // Modelo 4, simplified and for each area: the general account with its ledger balance under MDE; the
        // assets equal the obligations plus the surplus less the deficit.
        TdmModelo04_D285_2023 modelo4(*core::dm(), assinaturas);
        const QString t4 = imprime(modelo4, codEmp);
        confereLinhas(t4);
        EXPECT_TRUE(t4.contains(saldoContaGeralOrdinario));
        for (int area = 0; area <= 5; ++area) {
            SCOPED_TRACE(area);
            TdmModelo04_Detalhe_D285_2023 detalhe(*core::dm(), assinaturas);
            detalhe.parametros.rgTipoRelatorio = area;
            const QString t = imprime(detalhe, codEmp);
            confereLinhas(t);
            if (area == AreaMDE) {
                EXPECT_TRUE(t.contains(saldoContaGeralOrdinario));
            }
        }

        // Modelo 5 for each area: per account the statement balance plus the debits less the credits is the
        // ledger balance, and the ledger balances add up to the total.
        for (int area = 0; area <= 5; ++area) {
            SCOPED_TRACE(area);
            TdmModeloDispFinanceiras_D285_2023 modelo5(*core::dm(), assinaturas);
            modelo5.RegiaoESQ = modelo5.RegiaoCEN = modelo5.RegiaoDIR = true;
            modelo5.rgTipoRelatorio = area;
            const platform::report::Document d5 = paginasImpressas(
                [&] { modelo5.Imprimir(codEmp, 0, QStringLiteral("31/12/") + ano, QString(), true); });
            const QString t5 = texto(d5);
            confereLinhas(t5);
            const QStringList extrato = textosDe(d5, QStringLiteral("dbEXTR"));
            const QStringList contabil = textosDe(d5, QStringLiteral("dbCONTAB"));
            ASSERT_EQ(extrato.size(), contabil.size());
            for (int i = 0; i < extrato.size(); ++i) {
                const auto valor
                    = [&](const char *campo) { return centavos(textosDe(d5, QLatin1String(campo)).value(i)); };
                EXPECT_EQ(
                    valor("dbEXTR") + valor("dbDEBIT_ANT") + valor("dbDEBIT") - valor("dbCREDI_ANT") - valor("dbCREDI"),
                    valor("dbCONTAB"))
                    << textosDe(d5, QStringLiteral("dbCONTAC")).value(i).toStdString();
            }
            EXPECT_EQ(soma(contabil), centavos(textosDe(d5, QStringLiteral("vTotDisp")).value(0)));
            if (area == AreaMDE) {
                EXPECT_TRUE(contabil.contains(saldoContaGeral)) << t5.toStdString();
            }

            // Quadros I and II list the pending items behind the debits and the credits.
            for (const bool debitos : { true, false }) {
                TdmModeloDispFinanceiras_D285_2023 quadro(*core::dm(), assinaturas);
                quadro.RegiaoESQ = quadro.RegiaoCEN = quadro.RegiaoDIR = true;
                quadro.rgTipoRelatorio = area;
                const QString inicio = QStringLiteral("01.01.") + ano, fim = QStringLiteral("31.12.") + ano;
                const platform::report::Document dq = paginasImpressas([&] {
                    if (debitos)
                        quadro.IMPRIMIR_QUADROI(codEmp, 0, fim, inicio, QString(), true);
                    else
                        quadro.IMPRIMIR_QUADROII(codEmp, 0, fim, inicio, QString(), true);
                });
                confereLinhas(texto(dq));
                const QString sufixo = debitos ? QStringLiteral("_Q1") : QStringLiteral("_Q2");
                const qint64 resumo = debitos
                    ? soma(textosDe(d5, QStringLiteral("dbDEBIT_ANT"))) + soma(textosDe(d5, QStringLiteral("dbDEBIT")))
                    : soma(textosDe(d5, QStringLiteral("dbCREDI_ANT"))) + soma(textosDe(d5, QStringLiteral("dbCREDI")));
                EXPECT_EQ(soma(textosDe(dq, QStringLiteral("dbVALOR") + sufixo)), resumo) << debitos;
            }
        }
    }
}

// One commitment, the same figures in every model: the education royalties work (7303) and the Cessão Onerosa work
// (7304) of the city hall print committed, liquidated and paid in Modelos 6 and 7, and their unpaid balances
// (liquidated less paid, committed less liquidated) as obligations in Modelo 1 and in Modelo 4 of their area.
TEST_F(Demo285, ACommitmentShowsTheSameFiguresInModelos1467)
{
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    // The amounts of the first printed line holding the text, after it.
    const auto valoresApos = [](const QString &texto, const QString &rotulo) {
        static const QRegularExpression valor(QStringLiteral("\\d{1,3}(\\.\\d{3})*,\\d{2}"));
        QList<qint64> valores;
        for (const QString &linha : texto.split(u'\n')) {
            if (!linha.contains(rotulo))
                continue;
            for (auto it = valor.globalMatch(linha, linha.indexOf(rotulo) + rotulo.size()); it.hasNext();)
                valores.append(centavos(it.next().captured()));
            break;
        }
        return valores;
    };
    struct Caso
    {
        QString fonte;
        int area;
        QList<qint64> executado; // committed, liquidated, paid
    };
    TdmRecursosRoyaltiesPreSal_D285_2023 modelo6(*core::dm(), assinaturas);
    TdmCessaoOnerosa_D285_2025 modelo7(*core::dm(), assinaturas);
    // Modelo 7 prints six exercises of each figure, the current one last.
    const QList<qint64> investimentos = valoresApos(imprime(modelo7, 1), QStringLiteral("Investimentos"));
    // Modelo 6: the other expenses of the education part.
    const QString t6 = imprime(modelo6, 1);
    const QList<Caso> casos {
        { QStringLiteral("1.573.0000"), AreaEducacao12858,
            valoresApos(t6.mid(t6.indexOf(QStringLiteral("na Educação"))), QStringLiteral("Outras")) },
        { QStringLiteral("1.718.0000"), AreaCessaoOnerosa,
            { investimentos.value(5), investimentos.value(11), investimentos.value(17) } },
    };
    EXPECT_EQ(casos[0].executado, QList<qint64>({ 6400000, 4000000, 2500000 }));
    EXPECT_EQ(casos[1].executado, QList<qint64>({ 9600000, 6000000, 4800000 }));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.fonte.toStdString());
        ASSERT_EQ(caso.executado.size(), 3);
        const qint64 naoProcessado = caso.executado[0] - caso.executado[1];
        const qint64 processado = caso.executado[1] - caso.executado[2];
        TdmModelo09_D285 modelo1(*core::dm(), assinaturas);
        QList<qint64> passivo;
        for (const platform::report::Page &pagina : documento(modelo1, 1).pages)
            if (pagina.textsOf(QStringLiteral("dbFonte")).value(0) == caso.fonte)
                for (const QString &v : pagina.textsOf(QStringLiteral("dbPassivo")))
                    passivo.append(centavos(v));
        EXPECT_EQ(passivo, QList<qint64>({ naoProcessado, processado }));
        TdmModelo04_Detalhe_D285_2023 modelo4(*core::dm(), assinaturas);
        modelo4.parametros.rgTipoRelatorio = caso.area;
        const QString t4 = imprime(modelo4, 1);
        EXPECT_EQ(valoresApos(t4, QStringLiteral("RESTOS A PAGAR PROCESSADOS DO EXERCÍCIO")).value(0), processado);
        EXPECT_EQ(
            valoresApos(t4, QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS DO EXERCÍCIO")).value(0), naoProcessado);
    }
}

// Each fund's surplus at the end of the exercise, in the Modelo 1 page of its source and in the Modelo 4 of the area
// that holds exactly that money: the health fund's tax share (source 500, complement 1002), the royalties of
// education (573) and of health (635), the Cessão Onerosa (718). The 1.500,00 left of restos 233 after its partial
// cancellation is still owed by the health fund at the end of the year and lowers its surplus.
TEST_F(Demo285, EachFundsSurplusIsTheSameInModelos1And4)
{
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    struct Caso
    {
        int entidade;
        QString fonte;
        int area;
        QString superavit;
    };
    const QList<Caso> casos {
        // The bank accounts' balances less what the fund's commitments still owe: 0003's detail of source 1.500
        // 270.700,00 less 49.150,00 (45.000,00 liquidated on allocation 61, the restos' 1.500,00 and 2.650,00); 0004
        // 65.000,00 less 7303's 39.000,00; 0005 113.800,00 less 7302's 12.750,40; 0006 549.350,75 less 7304's
        // 48.000,00.
        { 2, u"1.500.0000"_qs, AreaSaude, u"221.550,00"_qs },
        { 1, u"1.573.0000"_qs, AreaEducacao12858, u"26.000,00"_qs },
        { 2, u"1.635.0000"_qs, AreaSaude12858, u"101.049,60"_qs },
        { 1, u"1.718.0000"_qs, AreaCessaoOnerosa, u"501.350,75"_qs },
    };
    static const QRegularExpression superavit(QStringLiteral("SUPERÁVIT:\\s+(-?[\\d.]+,\\d{2})"));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.fonte.toStdString());
        TdmModelo09_D285 modelo1(*core::dm(), assinaturas);
        QStringList superavit1;
        for (const platform::report::Page &pagina : documento(modelo1, caso.entidade).pages)
            if (pagina.textsOf(QStringLiteral("dbFonte")).value(0) == caso.fonte)
                superavit1 += pagina.textsOf(QStringLiteral("dbSuperavit"));
        TdmModelo04_Detalhe_D285_2023 modelo4(*core::dm(), assinaturas);
        modelo4.parametros.rgTipoRelatorio = caso.area;
        const QString t4 = imprime(modelo4, caso.entidade);
        EXPECT_EQ(superavit1, QStringList { superavit.match(t4).captured(1) }) << t4.toStdString();
        EXPECT_EQ(superavit1, QStringList { caso.superavit });
    }
}

// The health fund's money in Modelo 1 by the source it came on: the SUS transfers (240.000,00 on the 16th of every
// month, the federal aid of 5 March, 78.500,00) less the hospital supplies paid from them on 12 February (3.500,00)
// on 1.600; the opening balance (318.900,00) less the payments of the health share of the taxes (restos 9101's
// 3.200,00 on 12 February, 602's 45.000,00 in April) on 1.500. The prefecture's school-meals money on 1.550: the
// federal transfer of 15.000,00 received on the 10th of each month from February less February's meals, 12.000,00.
TEST_F(Demo285, TheSusAndSchoolMealsMoneyIsOnItsSourceInModelo1)
{
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    const int ano = QDate::currentDate().year();
    const QDate fevereiro(ano, 2, QDate(ano, 2, 1).daysInMonth()), dezembro(ano, 12, 31);
    struct Caso
    {
        int codEmp;
        QDate dia;
        QMap<QString, QStringList> banco; // source -> bank lines
    };
    const QList<Caso> casos {
        // The SUS money less the medicines bought with it, 225.000,00 each month (and February's 3.500,00).
        // The health share transferred for the payroll, 180.000,00, less its payrolls, 15.000,00 each month.
        { 2, fevereiro,
            { { u"1.500.0000"_qs, { u"315.700,00"_qs } }, { u"1.500.1002"_qs, { u"150.000,00"_qs } },
                { u"1.600.0000"_qs, { u"26.500,00"_qs } } } },
        { 2, dezembro,
            { { u"1.500.0000"_qs, { u"270.700,00"_qs } }, { u"1.500.1002"_qs, {} },
                { u"1.600.0000"_qs, { u"255.000,00"_qs } } } },
        // 15.000,00 less 12.000,00; eleven receipts, 165.000,00, less 12.000,00.
        { 1, fevereiro, { { u"1.550.0000"_qs, { u"3.000,00"_qs } } } },
        { 1, dezembro, { { u"1.550.0000"_qs, { u"153.000,00"_qs } } } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codEmp);
        SCOPED_TRACE(caso.dia.toString(Qt::ISODate).toStdString());
        TdmModelo09_D285 modelo1(*core::dm(), assinaturas);
        QMap<QString, QStringList> banco;
        for (const platform::report::Page &pagina : documento(modelo1, caso.codEmp, caso.dia).pages) {
            const QString fonte = pagina.textsOf(QStringLiteral("dbFonte")).value(0);
            if (caso.banco.contains(fonte))
                banco[fonte] += pagina.textsOf(QStringLiteral("dbAtivo"));
        }
        EXPECT_EQ(banco, caso.banco);
    }
}

// At the end of February, with this year's commitments partly liquidated, each entity's financial position is the
// same in Modelo 1 (the bank balances and the obligations at the day) and in Modelo 3 (the ledger up to the day):
// the ledger carries the unliquidated part of this year's commitments at every date, not only from 31 December.
TEST_F(Demo285, TheFinancialPositionOfFebruaryIsTheSameInModelos1And3)
{
    const SessionUser usuario({ .nome = QStringLiteral("MASTER") });
    core::MoveCodigosKavo(*core::dm());
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    const int ano = QDate::currentDate().year();
    const QDate fevereiro(ano, 2, QDate(ano, 2, 1).daysInMonth());
    QMap<int, std::pair<qint64, qint64>> modelo1; // entity -> assets, liabilities
    for (const int entidade : { 1, 2 }) {
        TdmModelo09_D285 m1(*core::dm(), assinaturas);
        for (const platform::report::Page &pagina : documento(m1, entidade, fevereiro).pages) {
            modelo1[entidade].first += soma(pagina.textsOf(QStringLiteral("dbTotalAtivo")));
            modelo1[entidade].second += soma(pagina.textsOf(QStringLiteral("vTotTipo")));
        }
    }
    QMap<int, std::pair<qint64, qint64>> modelo3;
    TdmModelo10_D285 m3(*core::dm(), assinaturas);
    for (const platform::report::Page &pagina : documento(m3, 0, fevereiro).pages) {
        QString nome;
        for (const platform::report::PageItem &item : pagina.items) {
            if (item.component == u"dbNome")
                nome = item.text;
            const int entidade = nome.startsWith(u"PREFEITURA") ? 1 : nome.startsWith(u"FUNDO") ? 2 : 0;
            if (item.component == u"dbATIVO")
                modelo3[entidade].first += centavos(item.text);
            else if (item.component == u"dbPASSIVO")
                modelo3[entidade].second += centavos(item.text);
        }
    }
    for (const int entidade : { 1, 2 }) {
        SCOPED_TRACE(entidade);
        EXPECT_EQ(modelo3.value(entidade).first, modelo1.value(entidade).first) << "ativo financeiro";
        EXPECT_EQ(modelo3.value(entidade).second, modelo1.value(entidade).second) << "passivo financeiro";
    }
}

TEST_F(Demo285, CessaoOnerosaLoadsTheDemosExpenditureOfTheExerciseAndOfTheYearBefore)
{
    // The previous exercise as scripts/demo makes it.
    const int ano = QDate::currentDate().year();
    testsupport::TestDatabase &anterior = installation.addExercise(ano - 1);
    for (const QString &sql : testsupport::demoScripts(1))
        anterior.load(sql);

    TCadastroCessaoOnerosa cadastro(*core::dm(), 2025);
    cadastro.setEntidade(QStringLiteral("1"));
    cadastro.DtInicioPontos = QStringLiteral("01.01.%1").arg(ano);
    cadastro.DtFimPontos = QStringLiteral("31.12.%1").arg(ano);
    cadastro.CarregarCadastro();
    cadastro.CarregarDespesas();
    ASSERT_TRUE(cadastro.vinculoPreenchido());
    auto &d = cadastro.CdsDespesas;
    const auto valor = [&d](const char *campo) { return d.fieldValue(QLatin1String(campo)).toDecimal(2).toString(); };
    const auto leLinhas = [&] {
        QStringList linhas;
        for (d.first(); !d.eof(); d.next())
            linhas.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                              .arg(d.fieldValue(QStringLiteral("GRUPO")).toInt())
                              .arg(valor("EMP_ANO_ATUAL"), valor("LIQ_ANO_ATUAL"), valor("PAGO_ANO_ATUAL"),
                                  valor("EMP_ANO_ANT"), valor("LIQ_ANO_ANT"), valor("PAGO_ANO_ANT")));
        return linhas;
    };
    const QStringList gravadas = leLinhas();
    cadastro.CarregarDespesasAnos();
    const QStringList linhas = leLinhas();
    // The demo's stored registration is what loading computes: loading and saving changes nothing.
    EXPECT_EQ(gravadas, linhas);
    // The work of the Cessão Onerosa code, an investment: this exercise's paving, and the previous exercise's first
    // stretch as that exercise's database records it.
    EXPECT_EQ(linhas,
        QStringList({ QStringLiteral("30 96000.00 60000.00 48000.00 72000.00 72000.00 72000.00"),
            QStringLiteral("31 0.00 0.00 0.00 0.00 0.00 0.00"),
            QStringLiteral("32 96000.00 60000.00 48000.00 72000.00 72000.00 72000.00") }));

    // The registration of the 2024 layout holds the same years: this exercise's and the four before, as the 2025
    // registration holds them.
    TCadastroCessaoOnerosa cadastro2024(*core::dm(), 2024);
    cadastro2024.setEntidade(QStringLiteral("1"));
    cadastro2024.CarregarCadastro();
    cadastro2024.CarregarDespesas();
    auto &d2024 = cadastro2024.CdsDespesas;
    for (d.first(), d2024.first(); !d.eof() && !d2024.eof(); d.next(), d2024.next()) {
        SCOPED_TRACE(d.fieldValue(QStringLiteral("GRUPO")).toInt());
        EXPECT_EQ(d2024.fieldValue(QStringLiteral("GRUPO")).toInt(), d.fieldValue(QStringLiteral("GRUPO")).toInt());
        for (const char *bloco : { "EMP", "LIQ", "PAGO" })
            for (const char *ano : { "ANO_ATUAL", "ANO_ANT", "ANO_ANT2", "ANO_ANT3", "ANO_ANT4" }) {
                const QString campo = QStringLiteral("%1_%2").arg(QLatin1String(bloco), QLatin1String(ano));
                EXPECT_EQ(d2024.fieldValue(campo).toDecimal(2).toString(), d.fieldValue(campo).toDecimal(2).toString())
                    << campo.toStdString();
            }
    }
    EXPECT_TRUE(d.eof() && d2024.eof());
}

// This exercise's restos a pagar are the previous exercise's commitments left unpaid at its end, and only they: each
// with its number, committed in that exercise on a budget allocation of it, with the same amounts to liquidate and
// to pay there as here.
TEST_F(Demo285, ThisExercisesRestosAreThePreviousExercisesCommitments)
{
    const int ano = QDate::currentDate().year();
    testsupport::TestDatabase &anterior = installation.addExercise(ano - 1);
    for (const QString &sql : testsupport::demoScripts(1))
        anterior.load(sql);
    const QString saldos
        = QStringLiteral("SELECT C.PKEMP, C.NEMPG, C.PROCESSADO, C.NPROCESSADO, EXTRACT(YEAR FROM E.DATAE), D.EXTRA "
                         "FROM CALCULA_APAGAR('31.12.%1') C JOIN DESPES E ON E.DB = C.DB AND E.PK_DESPES = C.PK_DESPES "
                         "JOIN DESDIS D ON D.DB = E.DB AND D.FICHA = E.FICHA WHERE C.DB = 1 ORDER BY C.PKEMP")
              .arg(ano - 1);
    const auto linhas = [](const platform::db::Rows &rows) {
        QMap<int, QString> porEmpenho;
        for (const platform::db::Row &r : rows)
            porEmpenho.insert(r.at(0).toInt(),
                QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(r.at(1).toString().trimmed(), r.at(2).toDecimal(2).toString(), r.at(3).toDecimal(2).toString(),
                        r.at(4).toString(), r.at(5).toString()));
        return porEmpenho;
    };
    const QMap<int, QString> restos = linhas(installation.ownerConnection()->select(saldos));
    platform::db::Connection conexaoAnterior(anterior.params());
    const QMap<int, QString> doAnterior = linhas(conexaoAnterior.select(saldos));
    // The school renovation, the per diem, the December payroll, the schools' maintenance, the medicines, the road
    // maintenance, the hospital material and the primary-care material.
    EXPECT_EQ(restos.keys(), QList<int>({ 900, 910, 920, 930, 940, 8110, 8112, 9101 }));
    EXPECT_EQ(doAnterior.keys(), restos.keys());
    for (auto it = restos.cbegin(); it != restos.cend(); ++it) {
        SCOPED_TRACE(it.key());
        // Here on its restos allocation, there on its budget allocation.
        EXPECT_EQ(doAnterior.value(it.key()), it->chopped(1) + u'N');
        EXPECT_TRUE(it->endsWith(u'S'));
    }
}

// The previous exercise's Modelo 5 at its end, of every area, prints each bank account of the consolidated body with
// the ledger balance this exercise opens it with: the general account, the FUNDEB account, the INSS account, the
// Cessão Onerosa account, the health fund's account and its agreement's account, that the exercise spent as it
// received. The statement balances differ by the items this exercise opens with: the general account's cheque
// 850321 of 4.200,00 not yet debited, the FUNDEB account's bank charge of 35,90 not yet booked.
TEST_F(Demo285Anterior, Modelo5ClosesEveryBankAccountWithThisExercisesOpening)
{
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    QMap<QString, QString> saldos; // account -> statement and ledger balances
    for (int area = 0; area <= 5; ++area) {
        SCOPED_TRACE(area);
        TdmModeloDispFinanceiras_D285_2023 modelo5(*core::dm(), assinaturas);
        modelo5.RegiaoESQ = modelo5.RegiaoCEN = modelo5.RegiaoDIR = true;
        modelo5.rgTipoRelatorio = area;
        const platform::report::Document d5 = paginasImpressas(
            [&] { modelo5.Imprimir(0, 0, QStringLiteral("31/12/%1").arg(exercicio), QString(), true); });
        confereLinhas(texto(d5));
        const QStringList contas = textosDe(d5, QStringLiteral("dbCONTAC"));
        const QStringList extrato = textosDe(d5, QStringLiteral("dbEXTR"));
        const QStringList contabil = textosDe(d5, QStringLiteral("dbCONTAB"));
        ASSERT_EQ(contas.size(), contabil.size());
        ASSERT_EQ(contas.size(), extrato.size());
        for (int i = 0; i < contas.size(); ++i)
            saldos.insert(contas.at(i), extrato.at(i) + u' ' + contabil.at(i));
    }
    const QMap<QString, QString> abertura { { QStringLiteral("58012-3"), QStringLiteral("1.289.630,17 1.285.430,17") },
        { QStringLiteral("58013-1"), QStringLiteral("402.082,74 402.118,64") },
        { QStringLiteral("58020-4"), QStringLiteral("90.000,00 90.000,00") },
        { QStringLiteral("58031-0"), QStringLiteral("185.000,00 185.000,00") },
        { QStringLiteral("00612-7"), QStringLiteral("318.900,00 318.900,00") },
        { QStringLiteral("00640-2"), QStringLiteral("0,00 0,00") } };
    EXPECT_EQ(saldos, abertura);
}

// The previous exercise's Modelos 6 and 10 print its own events: its royalties committed, received and paid; none of
// the next exercise's donated land and buildings.
TEST_F(Demo285Anterior, TheRoyaltiesAndAssetsModelsPrintTheExercisesOwnEvents)
{
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    const QString ano = QString::number(exercicio);
    // The education royalties' school enlargement, its balance annulled and its liquidation paid at the year's end;
    // the health royalties' payroll, received, committed and paid in full (the health fund's), its material annulled.
    const QString educacao = QStringLiteral("Educação Pessoal 0,00 0,00 0,00 Outras 36.000,00 36.000,00 36.000,00 "
                                            "Total 36.000,00 36.000,00 36.000,00");
    for (const auto &[codEmp, esperados] : { std::pair { 1,
                                                 QStringList { QStringLiteral("EM %1 Valor R$ 0,00").arg(ano),
                                                     QStringLiteral("Saúde Pessoal 0,00 0,00 0,00"), educacao } },
             std::pair { 0,
                 QStringList { QStringLiteral("EM %1 Valor R$ 36.800,00").arg(ano),
                     QStringLiteral("Saúde Pessoal 36.800,00 36.800,00 36.800,00 Outras 0,00 0,00 0,00"),
                     educacao } } }) {
        SCOPED_TRACE(codEmp);
        TdmRecursosRoyaltiesPreSal_D285_2023 modelo6(*core::dm(), assinaturas);
        const QString texto = imprime(modelo6, codEmp);
        confereLinhas(texto);
        for (const QString &esperado : esperados)
            EXPECT_TRUE(texto.simplified().contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    }
    // The land and buildings of the next exercise's donations are not this exercise's: Modelo 10 lists none of them,
    // only the health fund's building incorporated at the exercise's first day.
    const QString predioDaUbs = QStringLiteral("0,00 450.000,00 01/01/%1").arg(ano);
    for (const int codEmp : { 1, 0 }) {
        SCOPED_TRACE(codEmp);
        TdmModeloBensPatrimoniaisImoveis_D285_2024 modelo10(*core::dm(), assinaturas);
        const QString texto = imprime(modelo10, codEmp).simplified();
        for (const QString &doSeguinte : { u"RGI 4.512"_qs, u"RUA DAS ACÁCIAS"_qs, u"ESC 77/2019"_qs })
            EXPECT_FALSE(texto.contains(doSeguinte)) << doSeguinte.toStdString() << "\n" << texto.toStdString();
        EXPECT_EQ(texto.contains(predioDaUbs), codEmp == 0) << texto.toStdString();
    }
}

// The previous exercise's registration of the 2024 model opens with its expense rows: the exercise's first stretch
// of the paving as loading computes it, and Modelo 7 of that layout prints them.
TEST_F(Demo285Anterior, CessaoOnerosa2024OpensWithTheExercisesExpenditure)
{
    TCadastroCessaoOnerosa cadastro(*core::dm(), 2024);
    cadastro.setEntidade(QStringLiteral("1"));
    cadastro.DtInicioPontos = QStringLiteral("01.01.%1").arg(exercicio);
    cadastro.DtFimPontos = QStringLiteral("31.12.%1").arg(exercicio);
    cadastro.CarregarCadastro();
    cadastro.CarregarDespesas();
    ASSERT_TRUE(cadastro.vinculoPreenchido());
    auto &d = cadastro.CdsDespesas;
    const auto leLinhas = [&d] {
        QStringList linhas;
        for (d.first(); !d.eof(); d.next()) {
            QString linha = QString::number(d.fieldValue(QStringLiteral("GRUPO")).toInt());
            for (const char *bloco : { "EMP", "LIQ", "PAGO" })
                for (const char *ano : { "ANO_ATUAL", "ANO_ANT", "ANO_ANT2", "ANO_ANT3", "ANO_ANT4" })
                    linha += u' '
                        + d.fieldValue(QStringLiteral("%1_%2").arg(QLatin1String(bloco), QLatin1String(ano)))
                              .toDecimal(2)
                              .toString();
            linhas.append(linha);
        }
        return linhas;
    };
    const QStringList gravadas = leLinhas();
    EXPECT_EQ(gravadas,
        QStringList({ QStringLiteral("30 72000.00 40000.00 30000.00 24000.00 20000.00 72000.00 36000.00 27000.00 "
                                     "21600.00 18000.00 72000.00 32000.00 24000.00 19200.00 16000.00"),
            QStringLiteral("31 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"),
            QStringLiteral("32 72000.00 40000.00 30000.00 24000.00 20000.00 72000.00 36000.00 27000.00 "
                           "21600.00 18000.00 72000.00 32000.00 24000.00 19200.00 16000.00") }));
    // No earlier exercise is installed: loading computes the exercise's figures and keeps the years before.
    cadastro.CarregarDespesasAnos();
    EXPECT_EQ(leLinhas(), gravadas);

    // Modelo 7 prints each block from the oldest year to the exercise.
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    for (const int codEmp : { 1, 0 }) {
        SCOPED_TRACE(codEmp);
        TdmCessaoOnerosa_D285_2024 modelo7(*core::dm(), assinaturas);
        const QString texto = imprime(modelo7, codEmp);
        confereLinhas(texto);
        for (const QString &rotulo : { QStringLiteral("Investimentos"), QStringLiteral("Total") }) {
            const QString linha = texto.mid(texto.indexOf(rotulo)).section(u'\n', 0, 0).simplified();
            EXPECT_TRUE(linha.contains(QStringLiteral("20.000,00 24.000,00 30.000,00 40.000,00 72.000,00 "
                                                      "18.000,00 21.600,00 27.000,00 36.000,00 72.000,00 "
                                                      "16.000,00 19.200,00 24.000,00 32.000,00 72.000,00")))
                << linha.toStdString();
        }
        EXPECT_TRUE(texto.contains(QStringLiteral("185.000,00"))) << texto.toStdString();
    }
}

// After the program's first start (its court-code move finds the allocations' codes and changes nothing), Modelo 1
// of the consolidated body prints every obligation with its account and the commitments' unpaid balances.
TEST_F(Demo285, AfterTheFirstStartModelo1PrintsTheCommitmentBalancesWithTheirAccounts)
{
    core::MoveCodigosKavo(*core::dm());
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    // Modelo 1: the obligations of each kind summed over the fund sources' pages.
    TdmModelo09_D285 modelo1(*core::dm(), assinaturas);
    QMap<QString, qint64> modelo1Tipos;
    for (const platform::report::Page &pagina : documento(modelo1, 0).pages) {
        const QStringList nomes = pagina.textsOf(QStringLiteral("dbTipoNome"));
        const QStringList totais = pagina.textsOf(QStringLiteral("vTotTipo"));
        ASSERT_EQ(nomes.size(), totais.size());
        for (int i = 0; i < nomes.size(); ++i)
            modelo1Tipos[nomes[i]] += centavos(totais[i]);
        EXPECT_EQ(pagina.textsOf(QStringLiteral("dbBalcoPassivo"))
                      .filter(QRegularExpression(QStringLiteral("^\\d{9}$")))
                      .size(),
            pagina.textsOf(QStringLiteral("dbPassivo")).size())
            << pagina.textsOf(QStringLiteral("dbFonte")).value(0).toStdString();
    }
    // The same balances the restos analysis prints per commitment at the end of the exercise: 193.050,40 not
    // liquidated (the consortium's 120.000,00 among them), 86.000,00 liquidated and unpaid, 47.450,00 of restos of
    // earlier exercises (455 and 233 with their balance after the March cancellations).
    EXPECT_EQ(modelo1Tipos.value(u"EMPENHOS DO EXERCÍCIO NÃO LIQUIDADOS"_qs), 19305040);
    EXPECT_EQ(modelo1Tipos.value(u"EMPENHOS DO EXERCÍCIO LIQUIDADOS"_qs), 8600000);
    EXPECT_EQ(
        modelo1Tipos.value(u"RESTOS A PAGAR NÃO PROCESSADOS"_qs) + modelo1Tipos.value(u"RESTOS A PAGAR PROCESSADOS"_qs),
        4745000);
}

// The demo tests above print every row of the exercise's launcher list: each option form with each area and quadro
// it is opened with.
TEST(Demo285Launcher, EveryRowIsOneOfThePrintedModels)
{
    const int ano = QDate::currentDate().year();
    const QSet<QString> impressos { QStringLiteral("TFrmModelo09_D285"), QStringLiteral("TFrmModeloCancRestos_D285"),
        QStringLiteral("TFrmModelo10_D285"), QStringLiteral("TFrmModelo04_D285_2023"),
        QStringLiteral("TFrmModelo04_Detalhe_D285_2023"), QStringLiteral("TFrmDispFinanceiras_D285_2023"),
        QStringLiteral("TFrmRecursosRoyaltiesPreSal_D285_2023"), QStringLiteral("TFrmModeloCessaoOnerosa_D285_2025"),
        QStringLiteral("TFrmModeloBensPatrimoniaisImoveis_D285_2024"),
        QStringLiteral("TFrmModeloRepassesConsorcios_D285_2025") };
    for (const LinhaAnexo285 &linha : linhasAnexos285(ano, QString::number(ano))) {
        SCOPED_TRACE(linha.MODELO.toStdString());
        EXPECT_TRUE(impressos.contains(linha.tela)) << linha.tela.toStdString();
        EXPECT_LE(linha.tipo, int(AreaCessaoOnerosa)); // areas 0 to 5 are printed
        EXPECT_TRUE(
            linha.TipoQuadro.isEmpty() || QStringList({ u"Q0"_qs, u"Q1"_qs, u"Q2"_qs }).contains(linha.TipoQuadro));
    }
}
