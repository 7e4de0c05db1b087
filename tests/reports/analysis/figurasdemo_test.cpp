#include "demoprint.h"
#include "exercisedatabase.h"
#include "paginasimpressas.h"
#include "peimage.h"

#include "reports/analysis/comparativos/udmcompdespesaagrupada.h"
#include "reports/analysis/comparativos/udmlocalizapcasp.h"
#include "reports/analysis/comparativos/udmpassivofonte.h"
#include "reports/analysis/restos/udmemprestos.h"
#include "reports/d277/anexos277.h"
#include "reports/d277/udmd200.h"
#include "reports/d277/udmmodelo20_d277.h"
#include "reports/d277/udmmodelocancrestos_d277.h"
#include "reports/d285/anexos285.h"
#include "reports/d285/udmmodelo09_d285.h"
#include "reports/d285/udmmodelo10_d285.h"
#include "reports/d285/udmmodelocancrestos_d285.h"
#include "reports/d285/udmmodelodispfinanceiras_d285_2023.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/gui/mainwindow/frmprincipalqz.h"
#include "platform/report/painter.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using demoprint::centavos;
using namespace Qt::StringLiterals;

namespace {

// The demo installation of this year as the program leaves it after its first start: its database as
// scripts/lib/demo.sh makes it, the companion programs at the versions the main window requires, the master user handed
// over as the launching system does; the main window shown once (its first show moves the court codes) and closed.
class FigurasDemo : public ::testing::Test
{
protected:
    FigurasDemo()
    {
        testsupport::copyInstalledDemoDatabase(installation.database().path());
        for (const auto &[programa, versao] :
            { std::pair { "TabelasAuxiliares.exe", std::array<quint16, 4> { 8, 0, 0, 183 } },
                std::pair { "Diario.exe", std::array<quint16, 4> { 8, 2, 116, 445 } } }) {
            QFile arquivo(core::hostEnvironment().programFolder + QString::fromLatin1(programa));
            EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(tools::peImageWithVersion(versao));
        }
        AmbientePrincipal ambiente;
        for (const auto &[variavel, valor] :
            { std::pair { u"KAVOQZ_USUARIO_CODIGO"_s, u"1"_s }, std::pair { u"KAVOQZ_USUARIO_LOGIN"_s, u"MASTER"_s },
                std::pair { u"KAVOQZ_USUARIO_NOME"_s, u"MASTER"_s }, std::pair { u"KAVOQZ_USUARIO_NIVEL"_s, u"1"_s },
                std::pair { u"KAVOQZ_DB"_s, u"1"_s } })
            ambiente.variaveis.insert(variavel, valor);
        ambiente.pastaPrograma = core::hostEnvironment().programFolder;
        ambiente.registro = [arquivo = registro.filePath(u"MIRU8.ini"_s)] {
            return std::make_unique<QSettings>(arquivo, QSettings::IniFormat);
        };
        context.create({ u"kavoqz"_s }, core::janelaPrincipal(ambiente));
        TFrmPrincipalQZ &janela = *core::FrmPrincipalQZ(context);
        janela.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(janela.encerradoNaAbertura());
        EXPECT_TRUE(janela.windowTitle().endsWith(u"SIGFIS VERSÃO "_s + ano)) << janela.windowTitle().toStdString();
        janela.close();
        QCoreApplication::processEvents();
        core::dm()->CadCli->refreshConnection(1);
    }
    ~FigurasDemo() override { core::UsuarioNome.clear(); }

    // The sum of a component's printed amounts over the pages; with KAVO_DEMO_PDF set, the pages are written there.
    static qint64 soma(const platform::report::Document &documento, const QString &componente)
    {
        qint64 total = 0;
        for (const platform::report::Page &pagina : documento.pages)
            for (const QString &valor : pagina.textsOf(componente))
                total += centavos(valor);
        return total;
    }
    // A component's printed texts over the pages.
    static QStringList textosDe(const platform::report::Document &documento, const QString &componente)
    {
        QStringList textos;
        for (const platform::report::Page &pagina : documento.pages)
            textos += pagina.textsOf(componente);
        return textos;
    }
    static platform::report::Document guarda(platform::report::Document documento, const QString &nome)
    {
        const QString pasta = testsupport::demoPdfFolder();
        if (!pasta.isEmpty())
            platform::report::writePdf(documento, pasta + u'/' + nome + u".pdf"_s);
        return documento;
    }

    // A Deliberation-285 or -277 model of the entity (the consolidated body unless given) over the period, the
    // exercise unless given.
    // The launcher's deliberation, when its row gives one, as the launcher hands it over.
    platform::report::Document modelo(reports::infra::TdmModelo &m, const QString &nome, int codEmp = 0,
        QDate inicio = {}, QDate fim = {}, const QString &delib = {})
    {
        if (!inicio.isValid())
            inicio = QDate(QDate::currentDate().year(), 1, 1);
        if (!fim.isValid())
            fim = QDate(QDate::currentDate().year(), 12, 31);
        auto &p = m.parametros;
        p.CodEmp = codEmp;
        p.DtInicio = inicio.toString(u"dd/MM/yyyy"_s);
        p.DtFim = fim.toString(u"dd/MM/yyyy"_s);
        p.DtInicioPontos = inicio.toString(u"dd.MM.yyyy"_s);
        p.DtFimPontos = fim.toString(u"dd.MM.yyyy"_s);
        p.DataRef = u"SÃO JOSÉ DO VALE/RJ, "_s
            + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(fim, u"d 'de' MMMM 'de' yyyy"_s) + u'.';
        p.RegiaoESQ = p.RegiaoCEN = p.RegiaoDIR = true;
        p.Delib = delib;
        // The launcher's period, which the models read their period-end balances at.
        core::DataInicialSQL = inicio.toString(u"dd.MM.yyyy"_s);
        core::DataFinalSQL = fim.toString(u"dd.MM.yyyy"_s);
        m.Prepara();
        platform::report::Document documento = m.relatorioAtual().relatorio->render();
        m.fechaDados();
        return guarda(std::move(documento), nome);
    }

    // Every cash and ledger figure of the period, as each report that prints it prints it, alike.
    void confereCaixaERazao(QDate inicio, QDate fim);

    // The Deliberation-285 launcher's row of the exercise that opens the screen (for the Modelo 5 quadros, the one
    // of the area).
    reports::d285::LinhaAnexo285 linha285(const QString &tela, int area = -1) const
    {
        for (const reports::d285::LinhaAnexo285 &linha : reports::d285::linhasAnexos285(exercicio, ano))
            if (linha.tela == tela && (area < 0 || (linha.tipo == area && linha.TipoQuadro == u"Q0")))
                return linha;
        ADD_FAILURE() << "the launcher lists no " << tela.toStdString() << ' ' << area;
        return {};
    }
    // The Deliberation-277 launcher's row of the model, on the exercise's list or among "Outros Relatórios".
    reports::d277::LinhaAnexo277 linha277(const QString &modelo) const
    {
        for (const reports::d277::LinhaAnexo277 &linha :
            reports::d277::linhasAnexos277(exercicio) + reports::d277::linhasOutros277())
            if (linha.MODELO == modelo)
                return linha;
        ADD_FAILURE() << "the launcher lists no " << modelo.toStdString();
        return {};
    }
    // The report's first page prints the title its launcher row gives it: the model and the row's description.
    static void confereTitulo(
        const platform::report::Document &documento, const QString &modelo, const QString &descricao)
    {
        const QString titulo = modelo.section(u' ', 0, 1) + u" - "_s + descricao;
        QStringList textos;
        if (!documento.pages.empty())
            for (const platform::report::PageItem &item : documento.pages.front().items)
                textos << item.text;
        EXPECT_TRUE(std::any_of(textos.cbegin(), textos.cend(),
            [&](const QString &texto) { return texto.trimmed().toUpper() == titulo.toUpper(); }))
            << titulo.toStdString() << " among: " << textos.join(u" | "_s).toStdString();
    }

    const int exercicio = QDate::currentDate().year();
    const QString ano = QString::number(exercicio);
    ExerciseInstallation installation { QDate::currentDate().year() };
    QTemporaryDir registro;
    core::ApplicationContext context;
};

} // namespace

// Each figure of the consolidated body at the end of the exercise, as every report that prints it prints it.
TEST_F(FigurasDemo, EveryReportPrintsTheSameCommitmentFigures)
{
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();

    // Each report by the title its launcher, or its own printed title, gives it.
    const reports::d285::LinhaAnexo285 lancador1 = linha285(u"TFrmModelo09_D285"_s);
    const reports::d285::LinhaAnexo285 lancador2 = linha285(u"TFrmModeloCancRestos_D285"_s);
    const reports::d277::LinhaAnexo277 lancador39 = linha277(u"MODELO 39"_s);
    const reports::d277::LinhaAnexo277 lancadorIX = linha277(u"ANEXO IX"_s);

    // Modelo 1: the obligations of each kind, over the fund sources' pages.
    reports::d285::TdmModelo09_D285 modelo1(*core::dm(), assinaturas);
    QMap<QString, qint64> obrigacoes;
    const platform::report::Document d1 = modelo(modelo1, u"modelo1"_s, 0, {}, {}, lancador1.Delib);
    confereTitulo(d1, lancador1.MODELO, lancador1.DESCRICAO);
    for (const platform::report::Page &pagina : d1.pages) {
        const QStringList nomes = pagina.textsOf(u"dbTipoNome"_s);
        const QStringList totais = pagina.textsOf(u"vTotTipo"_s);
        ASSERT_EQ(nomes.size(), totais.size());
        for (int i = 0; i < nomes.size(); ++i)
            obrigacoes[nomes[i]] += centavos(totais[i]);
        // Each obligation with its account code, where the first start left it.
        const QStringList contas = pagina.textsOf(u"dbBalcoPassivo"_s);
        EXPECT_EQ(contas.size(), pagina.textsOf(u"dbPassivo"_s).size());
        for (const QString &conta : contas)
            EXPECT_FALSE(conta.trimmed().isEmpty()) << pagina.textsOf(u"dbFonte"_s).value(0).toStdString();
    }

    // The restos analysis, one row per commitment: the exercise's commitments (no balance at 1 January) with their
    // unliquidated and liquidated unpaid parts, the restos of earlier exercises with their balance at the end.
    reports::analysis::TdmEmpRestos restos(*core::dm());
    restos.filtro.tipo = reports::analysis::TipoRelatorio::ListagemSimples;
    restos.filtro.evdata = u"31/12/"_s + ano;
    platform::report::Report *relRestos = restos.Prepara();
    ASSERT_NE(relRestos, nullptr);
    const QString tituloRestos = relRestos->title();
    // The allocation of each commitment of the exercise, by its number.
    QMap<QString, QString> fichaDoEmpenho;
    for (const platform::db::Row &linha : installation.ownerConnection()->select(
             u"SELECT NEMPG, FICHA FROM DESPES WHERE DB = 1 AND PKEMPA IS NULL AND DATAE >= '01.01.%1'"_s.arg(ano)))
        fichaDoEmpenho.insert(linha.at(0).toString().trimmed(), linha.at(1).toString());
    qint64 restosNaoLiquidado = 0, restosLiquidado = 0, restosSaldo = 0, restosPagos = 0;
    QMap<QString, std::pair<qint64, qint64>> restosPorFicha; // unliquidated, liquidated unpaid
    for (const platform::report::Page &pagina : guarda(relRestos->render(), u"restos"_s).pages) {
        const QStringList anterior = pagina.textsOf(u"dbSALDOANT"_s);
        for (int i = 0; i < anterior.size(); ++i) {
            if (centavos(anterior[i]) == 0) {
                const qint64 naoLiquidado = centavos(pagina.textsOf(u"dbNPROCESSADO"_s).value(i));
                const qint64 liquidadoAPagar = centavos(pagina.textsOf(u"dbPROCESSADO"_s).value(i));
                restosNaoLiquidado += naoLiquidado;
                restosLiquidado += liquidadoAPagar;
                const QString numero = pagina.textsOf(u"dbNEMPG"_s).value(i).trimmed();
                EXPECT_TRUE(fichaDoEmpenho.contains(numero)) << numero.toStdString();
                auto &porFicha = restosPorFicha[fichaDoEmpenho.value(numero)];
                porFicha.first += naoLiquidado;
                porFicha.second += liquidadoAPagar;
            } else {
                restosSaldo += centavos(pagina.textsOf(u"dbSALDO"_s).value(i));
                restosPagos += centavos(pagina.textsOf(u"dbPAGOP"_s).value(i))
                    + centavos(pagina.textsOf(u"dbPAGONP"_s).value(i));
            }
        }
    }

    // The expenditure comparison of the budget lines over the exercise: committed, liquidated and paid.
    reports::analysis::TDmCompDespesaAgrupada despesa(*core::dm());
    despesa.DataInicial = u"01/01/"_s + ano;
    despesa.DataFinal = u"31/12/"_s + ano;
    despesa.List_Destino = { u"Ficha"_s };
    despesa.Orc = true;
    despesa.REntidade = 0;
    ASSERT_TRUE(despesa.Prepara());
    const platform::report::Document comparativo = guarda(despesa.Relatorio.render(), u"comparativo"_s);
    const QString tituloComparativo = despesa.Relatorio.title();
    const qint64 empenhado = soma(comparativo, u"vTotEMPATUAL"_s);
    const qint64 liquidado = soma(comparativo, u"vTotLIQATUAL"_s);
    const qint64 pago = soma(comparativo, u"vTotPAGOATUAL"_s);
    QMap<QString, std::pair<qint64, qint64>> comparativoPorFicha; // unliquidated, liquidated unpaid
    for (const platform::report::Page &pagina : comparativo.pages) {
        const QStringList fichas = pagina.textsOf(u"ppDBText1"_s);
        for (int i = 0; i < fichas.size(); ++i) {
            const auto valor = [&](const char16_t *coluna) {
                return centavos(pagina.textsOf(u"ppDB"_s + QString::fromUtf16(coluna)).value(i));
            };
            if (valor(u"EMPATUAL") != 0)
                comparativoPorFicha.insert(fichas[i].trimmed(),
                    { valor(u"EMPATUAL") - valor(u"LIQATUAL"), valor(u"LIQATUAL") - valor(u"PAGOATUAL") });
        }
    }

    // The processed restos cancelled in the exercise, in the models of both deliberations.
    reports::d285::TDmModeloCancRestos_D285 modelo2(*core::dm(), assinaturas);
    const platform::report::Document d2 = modelo(modelo2, u"modelo2_285"_s, 0, {}, {}, lancador2.Delib);
    confereTitulo(d2, lancador2.MODELO, lancador2.DESCRICAO);
    const qint64 cancelados285 = soma(d2, u"vTotProc"_s);
    reports::d277::ContextoAnexos277 lancador;
    lancador.AnoATUAL = ano;
    lancador.DtInicioTexto = u"01/01/"_s + ano;
    lancador.DtFimTexto = u"31/12/"_s + ano;
    lancador.DataJan = u"01.01."_s + ano;
    lancador.DataDez = u"31.12."_s + ano;
    lancador.CODEMP = 0;
    reports::d277::TDmModeloCancRestos_D277 modelo39(*core::dm(), assinaturas);
    modelo39.FiltroTela = reports::d277::parametrosDoLancador(lancador);
    modelo39.Prepara();
    const platform::report::Document d39 = guarda(modelo39.relatorioAtual().relatorio->render(), u"modelo39_277"_s);
    modelo39.fechaDados();
    confereTitulo(d39, lancador39.MODELO, lancador39.DESCRICAO);
    const qint64 cancelados277 = soma(d39, u"dbValorCanc"_s);

    // Anexo IX: the payments of the budget lines made in the exercise, the same basis as the comparison's paid.
    core::DataInicialRel = lancador.DataJan;
    core::DataFinalRel = lancador.DataDez;
    reports::d277::TdmD200_AnexoIX anexoIX(*core::dm(), assinaturas, lancador);
    anexoIX.montaConsulta({}, {}, false, true, {}, {}, {});
    anexoIX.Prepara();
    const platform::report::Document dIX = guarda(anexoIX.relatorioAtual().relatorio->render(), u"anexoIX"_s);
    anexoIX.fechaDados();
    confereTitulo(dIX, lancadorIX.MODELO, lancadorIX.DESCRICAO);
    const qint64 pagosAnexoIX = soma(dIX, u"vTotVAPAG"_s);
    // And the payments of the extra-budget lines: the restos, as the restos analysis prints them by commitment, and
    // the consignments and the transfer between accounts paid out.
    reports::d277::TdmD200_AnexoIX anexoIXExtra(*core::dm(), assinaturas, lancador);
    anexoIXExtra.montaConsulta({}, {}, true, false, {}, {}, {});
    anexoIXExtra.Prepara();
    const platform::report::Document dIXExtra
        = guarda(anexoIXExtra.relatorioAtual().relatorio->render(), u"anexoIX_extra"_s);
    anexoIXExtra.fechaDados();
    const qint64 extraPagosAnexoIX = soma(dIXExtra, u"vTotVAPAG"_s);

    struct Figura
    {
        const char *figura;
        QList<std::pair<const char *, qint64>> impressos;
    };
    const Figura figuras[] {
        { "unliquidated commitments of the exercise 193.050,40",
            { { "expected", 19305040 }, { "Modelo 1", obrigacoes.value(u"EMPENHOS DO EXERCÍCIO NÃO LIQUIDADOS"_s) },
                { "restos analysis", restosNaoLiquidado }, { "expenditure comparison", empenhado - liquidado } } },
        { "liquidated unpaid commitments of the exercise 86.000,00",
            { { "expected", 8600000 }, { "Modelo 1", obrigacoes.value(u"EMPENHOS DO EXERCÍCIO LIQUIDADOS"_s) },
                { "restos analysis", restosLiquidado }, { "expenditure comparison", liquidado - pago } } },
        { "restos a pagar of earlier exercises at the end 47.450,00",
            { { "expected", 4745000 },
                { "Modelo 1",
                    obrigacoes.value(u"RESTOS A PAGAR NÃO PROCESSADOS"_s)
                        + obrigacoes.value(u"RESTOS A PAGAR PROCESSADOS"_s) },
                { "restos analysis", restosSaldo } } },
        // January's payments with the general payroll of February to December, 11 x 98.000,00, the SUS medicines
        // of every month, 12 x 225.000,00, and the health fund's payroll of every month, 12 x 15.000,00.
        { "payments of the budget lines in the exercise 7.265.920,00",
            { { "expected", 726592000 }, { "expenditure comparison", pago }, { "Anexo IX", pagosAnexoIX } } },
        // The extra-budget side: the restos paid and the INSS of the previous exercise's December to November paid
        // over (12 x 18.640,22); the transfer between accounts is no payment.
        { "extra-budget payments in the exercise 231.082,64",
            { { "expected", 23108264 }, { "restos analysis and the INSS paid over", restosPagos + 12 * 1864022 },
                { "Anexo IX", extraPagosAnexoIX } } },
        // The school renovation's 2.000,00 in January, 1.200,00 and 350,00 in February.
        { "processed restos a pagar cancelled 3.550,00",
            { { "expected", 355000 }, { "Modelo 2 (285)", cancelados285 }, { "Modelo 39 (277)", cancelados277 } } },
    };
    for (const Figura &f : figuras) {
        for (const auto &[relatorio, valor] : f.impressos)
            EXPECT_EQ(valor, f.impressos.first().second) << f.figura << ": " << relatorio;
    }

    // Per allocation of the budget, the unliquidated and the liquidated unpaid parts of its commitments: in the
    // expenditure comparison's row and in the restos analysis' rows of those commitments. A commitment fully paid
    // has no row there; its allocation's row in the comparison shows nothing unpaid.
    for (auto it = restosPorFicha.cbegin(); it != restosPorFicha.cend(); ++it) {
        if (it->first != 0 || it->second != 0) {
            EXPECT_TRUE(comparativoPorFicha.contains(it.key())) << "allocation " << it.key().toStdString();
        }
    }
    for (auto it = comparativoPorFicha.cbegin(); it != comparativoPorFicha.cend(); ++it) {
        const auto restosDaFicha = restosPorFicha.value(it.key(), { 0, 0 });
        EXPECT_EQ(it->first, restosDaFicha.first)
            << "allocation " << it.key().toStdString() << " unliquidated: expenditure comparison, restos analysis";
        EXPECT_EQ(it->second, restosDaFicha.second)
            << "allocation " << it.key().toStdString() << " liquidated unpaid: expenditure comparison, restos analysis";
    }
    EXPECT_GE(comparativoPorFicha.size(), 13);
}

// At the end of February, the exercise's commitments not yet liquidated and those liquidated and not paid, as
// Modelo 1, the restos analysis (one row per commitment, the teachers' payroll among them) and the expenditure
// comparison print them.
TEST_F(FigurasDemo, AtTheEndOfFebruaryTheUnpaidCommitmentsAreTheSameInEveryReport)
{
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    const QDate inicio(QDate::currentDate().year(), 1, 1), fim(QDate::currentDate().year(), 2, 28);
    reports::d285::TdmModelo09_D285 modelo1(*core::dm(), assinaturas);
    QMap<QString, qint64> obrigacoes;
    const reports::d285::LinhaAnexo285 lancador1 = linha285(u"TFrmModelo09_D285"_s);
    const platform::report::Document d1 = modelo(modelo1, u"modelo1_fevereiro"_s, 0, inicio, fim, lancador1.Delib);
    confereTitulo(d1, lancador1.MODELO, lancador1.DESCRICAO);
    for (const platform::report::Page &pagina : d1.pages) {
        const QStringList nomes = pagina.textsOf(u"dbTipoNome"_s);
        const QStringList totais = pagina.textsOf(u"vTotTipo"_s);
        ASSERT_EQ(nomes.size(), totais.size());
        for (int i = 0; i < nomes.size(); ++i)
            obrigacoes[nomes[i]] += centavos(totais[i]);
    }

    reports::analysis::TdmEmpRestos restos(*core::dm());
    restos.filtro.tipo = reports::analysis::TipoRelatorio::ListagemSimples;
    restos.filtro.evdata = fim.toString(u"dd/MM/yyyy"_s);
    platform::report::Report *relRestos = restos.Prepara();
    ASSERT_NE(relRestos, nullptr);
    qint64 naoLiquidado = 0, liquidadoAPagar = 0;
    QStringList folha;
    for (const platform::report::Page &pagina : guarda(relRestos->render(), u"restos_fevereiro"_s).pages) {
        const QStringList anterior = pagina.textsOf(u"dbSALDOANT"_s);
        for (int i = 0; i < anterior.size(); ++i) {
            if (centavos(anterior[i]) != 0)
                continue;
            naoLiquidado += centavos(pagina.textsOf(u"dbNPROCESSADO"_s).value(i));
            liquidadoAPagar += centavos(pagina.textsOf(u"dbPROCESSADO"_s).value(i));
            folha << pagina.textsOf(u"dbNEMPG"_s).value(i).trimmed();
        }
    }
    EXPECT_TRUE(folha.contains(u"9125"_s)) << folha.join(u' ').toStdString();

    reports::analysis::TDmCompDespesaAgrupada despesa(*core::dm());
    despesa.DataInicial = inicio.toString(u"dd/MM/yyyy"_s);
    despesa.DataFinal = fim.toString(u"dd/MM/yyyy"_s);
    despesa.List_Destino = { u"Ficha"_s };
    despesa.Orc = true;
    despesa.REntidade = 0;
    ASSERT_TRUE(despesa.Prepara());
    const platform::report::Document comparativo = guarda(despesa.Relatorio.render(), u"comparativo_fevereiro"_s);
    const qint64 empenhado = soma(comparativo, u"vTotEMPATUAL"_s);
    const qint64 liquidado = soma(comparativo, u"vTotLIQATUAL"_s);
    const qint64 pago = soma(comparativo, u"vTotPAGOATUAL"_s);

    EXPECT_EQ(obrigacoes.value(u"EMPENHOS DO EXERCÍCIO NÃO LIQUIDADOS"_s), naoLiquidado) << "Modelo 1, restos analysis";
    EXPECT_EQ(empenhado - liquidado, naoLiquidado) << "expenditure comparison, restos analysis";
    EXPECT_EQ(obrigacoes.value(u"EMPENHOS DO EXERCÍCIO LIQUIDADOS"_s), liquidadoAPagar) << "Modelo 1, restos analysis";
    EXPECT_EQ(liquidado - pago, liquidadoAPagar) << "expenditure comparison, restos analysis";
}

// The figures of the bank accounts, the obligations, the revenue collected and the financial position of each entity
// at the end of February (the year so far) and at the end of the exercise, after the court-code
// move of the main window's first show, each read from every report that prints it (Modelos 1, 3 and 5, Passivo por
// Fonte, the chart look-up of the ledger, which gives the exercise's balances): all equal.
TEST_F(FigurasDemo, TheCashAndLedgerFiguresAreTheSameInEveryReportThatPrintsThem)
{
    const int exercicio = QDate::currentDate().year();
    struct Periodo
    {
        const char *nome;
        QDate inicio, fim;
    };
    for (const Periodo &periodo : { Periodo { "exercise", QDate(exercicio, 1, 1), QDate(exercicio, 12, 31) },
             Periodo { "January and February", QDate(exercicio, 1, 1), QDate(exercicio, 2, 28) } }) {
        SCOPED_TRACE(periodo.nome);
        confereCaixaERazao(periodo.inicio, periodo.fim);
    }
}

void FigurasDemo::confereCaixaERazao(QDate inicio, QDate fim)
{
    auto &assinaturas = reports::infra::dmAssinatura_KAVOQZ();
    const bool exercicioInteiro = inicio.month() == 1 && fim.month() == 12;
    const QString sufixo = u"_"_s + inicio.toString(u"MMdd"_s) + fim.toString(u"MMdd"_s);
    // figure -> report -> amount in cents
    QMap<QString, QMap<QString, qint64>> quadro;
    const auto anota
        = [&](const QString &figura, const QString &relatorio, qint64 valor) { quadro[figura][relatorio] += valor; };
    const QStringList tiposProcessados { QStringLiteral("EMPENHOS DO EXERCÍCIO LIQUIDADOS"),
        QStringLiteral("RESTOS A PAGAR PROCESSADOS"), QStringLiteral("CONSIGNAÇÕES") };
    for (const int entidade : { 1, 2 }) {
        const QString e = QStringLiteral("entidade %1: ").arg(entidade);
        // Modelo 1: the bank accounts by court account, the obligations by kind and account, the totals.
        reports::d285::TdmModelo09_D285 modelo1(*core::dm(), assinaturas);
        const reports::d285::LinhaAnexo285 lancador1 = linha285(u"TFrmModelo09_D285"_s);
        const platform::report::Document d1 = modelo(
            modelo1, u"modelo1_entidade%1%2"_s.arg(entidade).arg(sufixo), entidade, inicio, fim, lancador1.Delib);
        confereTitulo(d1, lancador1.MODELO, lancador1.DESCRICAO);
        for (const platform::report::Page &pagina : d1.pages) {
            QString tipo, balcoAtivo, balcoPassivo;
            for (const platform::report::PageItem &item : pagina.items) {
                if (item.component == u"dbTipoNome")
                    tipo = item.text;
                else if (item.component == u"dbBalcoAtivo")
                    balcoAtivo = item.text;
                else if (item.component == u"dbAtivo")
                    anota(e + QStringLiteral("banco ") + balcoAtivo, QStringLiteral("Modelo 1"), centavos(item.text));
                else if (item.component == u"dbBalcoPassivo")
                    balcoPassivo = item.text;
                else if (item.component == u"dbPassivo" && tiposProcessados.contains(tipo))
                    anota(
                        e + QStringLiteral("passivo ") + balcoPassivo, QStringLiteral("Modelo 1"), centavos(item.text));
                else if (item.component == u"vTotTipo" && tipo == u"RESTOS A PAGAR NÃO PROCESSADOS")
                    anota(e + QStringLiteral("restos não processados a liquidar"), QStringLiteral("Modelo 1"),
                        centavos(item.text));
                else if (item.component == u"vTotTipo" && tipo == u"EMPENHOS DO EXERCÍCIO NÃO LIQUIDADOS")
                    anota(e + QStringLiteral("empenhos do exercício não liquidados"), QStringLiteral("Modelo 1"),
                        centavos(item.text));
                if (item.component == u"vTotTipo")
                    anota(e + QStringLiteral("passivo financeiro"), QStringLiteral("Modelo 1"), centavos(item.text));
                else if (item.component == u"dbTotalAtivo")
                    anota(e + QStringLiteral("ativo financeiro"), QStringLiteral("Modelo 1"), centavos(item.text));
            }
        }

        // Modelo 5 of every area (the Cessão Onerosa's is the prefecture's): each bank account's ledger balance, on
        // its court account.
        for (int area = 0; area <= (entidade == 1 ? 5 : 4); ++area) {
            reports::d285::TdmModeloDispFinanceiras_D285_2023 modelo5(*core::dm(), assinaturas);
            modelo5.RegiaoESQ = modelo5.RegiaoCEN = modelo5.RegiaoDIR = true;
            modelo5.rgTipoRelatorio = area;
            const platform::report::Document d5 = paginasImpressas(
                [&] { modelo5.Imprimir(entidade, 0, fim.toString(u"dd/MM/yyyy"_s), QString(), true); });
            guarda(d5, u"modelo5_entidade%1_area%2%3"_s.arg(entidade).arg(area).arg(sufixo));
            const reports::d285::LinhaAnexo285 lancador5 = linha285(u"TFrmDispFinanceiras_D285_2023"_s, area);
            confereTitulo(d5, lancador5.MODELO, lancador5.DESCRICAO);
            const QStringList contas = textosDe(d5, QStringLiteral("dbCONTAC"));
            const QStringList saldos = textosDe(d5, QStringLiteral("dbCONTAB"));
            for (int i = 0; i < contas.size(); ++i) {
                const auto balco = core::dm()->Conexao.select(
                    QStringLiteral("SELECT DISTINCT D.BALCO_KAVO FROM DESCON_DETALHE D JOIN DESCON C ON C.PK_DESCON = "
                                   "D.FK_DESCON WHERE C.DB = 1 AND C.CONTAC = :CONTAC"),
                    { { QStringLiteral("CONTAC"), contas[i] } });
                // The account's details by fund source are all on its court account.
                ASSERT_EQ(balco.size(), 1u) << contas[i].toStdString();
                // An account shows in each area whose money it holds, with the same balance.
                quadro[e + QStringLiteral("banco ") + balco.front().front().toString()]
                      [QStringLiteral("Modelo 5 (área %1)").arg(area)]
                    = centavos(saldos[i]);
            }
        }

        // The chart look-up of the ledger (the exercise's balances): debit balances positive, credit balances
        // negative.
        if (exercicioInteiro) {
            reports::analysis::TDmLocalizaPCASP localiza(*core::dm());
            localiza.CALCULA_SALDOS(QString::number(entidade));
            localiza.abreLista();
            for (localiza.Query1.first(); !localiza.Query1.eof(); localiza.Query1.next()) {
                const QString balco = localiza.Query1.fieldValue(QStringLiteral("BALCO")).toString();
                const platform::data::Value saldo = localiza.Query1.fieldValue(QStringLiteral("SALDO"));
                const qint64 valor = saldo.isNull() ? 0 : centavos(saldo.toDecimal(2).toString().replace(u'.', u','));
                // An account whose movements leave nothing is on no report's list of balances.
                if (valor == 0)
                    continue;
                if (balco.startsWith(u"1111"))
                    anota(e + QStringLiteral("banco ") + balco, QStringLiteral("9.133"), valor);
                else if (balco.startsWith(u'2'))
                    anota(e + QStringLiteral("passivo ") + balco, QStringLiteral("9.133"), -valor);
                else if (balco == u"631100000")
                    anota(e + QStringLiteral("restos não processados a liquidar"), QStringLiteral("9.133"), -valor);
                else if (balco == u"631710000")
                    anota(e + QStringLiteral("empenhos do exercício não liquidados"), QStringLiteral("9.133"), -valor);
                else if (balco == u"621200000")
                    anota(e + QStringLiteral("receita arrecadada"), QStringLiteral("9.133"), -valor);
            }
        }

        // Passivo por Fonte: the financial liabilities by account.
        reports::analysis::TDmPassivoFonte passivo(*core::dm());
        passivo.Tela.DataFim = fim;
        passivo.Tela.REntidade = 1;
        passivo.Tela.Empresa = QString::number(entidade);
        ASSERT_TRUE(passivo.Prepara());
        const platform::report::Document dp
            = guarda(passivo.Relatorio.render(), u"passivofonte_entidade%1%2"_s.arg(entidade).arg(sufixo));
        for (const platform::report::Page &pagina : dp.pages) {
            QString balco;
            for (const platform::report::PageItem &item : pagina.items) {
                if (item.component == u"txtBalco")
                    balco = item.text;
                else if (item.component == u"vSomaBalco")
                    anota(e + QStringLiteral("passivo ") + balco, QStringLiteral("Passivo por Fonte"),
                        centavos(item.text));
            }
        }
    }

    // Modelo 3 of the consolidated body: each entity's financial assets and liabilities.
    reports::d285::TdmModelo10_D285 modelo3(*core::dm(), assinaturas);
    const reports::d285::LinhaAnexo285 lancador3 = linha285(u"TFrmModelo10_D285"_s);
    const platform::report::Document d3 = modelo(modelo3, u"modelo3"_s + sufixo, 0, inicio, fim, lancador3.Delib);
    confereTitulo(d3, lancador3.MODELO, lancador3.DESCRICAO);
    for (const platform::report::Page &pagina : d3.pages) {
        QString nome;
        for (const platform::report::PageItem &item : pagina.items) {
            if (item.component == u"dbNome")
                nome = item.text;
            const int entidade = nome.startsWith(u"PREFEITURA") ? 1 : nome.startsWith(u"FUNDO") ? 2 : 0;
            const QString e = QStringLiteral("entidade %1: ").arg(entidade);
            if (item.component == u"dbATIVO")
                anota(e + QStringLiteral("ativo financeiro"), QStringLiteral("Modelo 3"), centavos(item.text));
            else if (item.component == u"dbPASSIVO")
                anota(e + QStringLiteral("passivo financeiro"), QStringLiteral("Modelo 3"), centavos(item.text));
            else if (item.component == u"dbRECEITA")
                anota(e + QStringLiteral("receita arrecadada"), QStringLiteral("Modelo 3"), centavos(item.text));
        }
    }

    QStringList linhas;
    bool iguais = true;
    for (auto figura = quadro.cbegin(); figura != quadro.cend(); ++figura) {
        QStringList valores;
        for (auto relatorio = figura->cbegin(); relatorio != figura->cend(); ++relatorio) {
            valores << relatorio.key() + u'=' + QString::number(relatorio.value());
            iguais = iguais && relatorio.value() == figura->cbegin().value();
        }
        linhas << figura.key() + QStringLiteral(": ") + valores.join(QStringLiteral(", "));
        // Over the exercise every figure is printed by two reports at least (the look-up gives the exercise's
        // balances only).
        if (exercicioInteiro) {
            EXPECT_GE(figura->size(), 2) << linhas.last().toStdString();
        }
    }
    std::cout << inicio.toString(u"dd/MM"_s).toStdString() << " - " << fim.toString(u"dd/MM"_s).toStdString() << ":\n"
              << linhas.join(u'\n').toStdString() << std::endl;
    EXPECT_TRUE(iguais) << linhas.join(u'\n').toStdString();
}
