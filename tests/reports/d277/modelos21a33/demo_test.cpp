#include "demoprint.h"
#include "exercisedatabase.h"
#include "sessionuser.h"

#include "reports/d277/modelos21a33/udmmodelo25_d277.h"
#include "reports/d277/modelos21a33/udmmodelo26_d277.h"
#include "reports/d277/modelos21a33/udmmodelo29_d277.h"
#include "reports/d277/modelos21a33/udmmodelo30_d277.h"
#include "reports/d277/modelos21a33/udmmodelo31_d277.h"
#include "reports/d277/modelos21a33/udmmodelo33_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "platform/report/painter.h"
#include "testsupport.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

using namespace reports::d277;
using demoprint::centavos;

namespace {

// The demo installation's database (the exercise of the current year, or of the given years back): every model
// prints for one entity and for the consolidated body. KAVO_DEMO_PDF keeps the printed PDFs there for a look.
class Demo : public ::testing::Test
{
protected:
    explicit Demo(int anosAntes = 0)
        : exercicio(QDate::currentDate().year() - anosAntes)
        , installation(exercicio)
    {
        testsupport::copyInstalledDemoDatabase(installation.database().path(), anosAntes);
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
        usuario.emplace(SessionUser::Fields { .login = QStringLiteral("MASTER") });
    }

    reports::infra::ParametrosModelo parametros(int codEmp) const
    {
        const QString ano = QString::number(exercicio);
        reports::infra::ParametrosModelo p;
        p.CodEmp = codEmp;
        p.DtInicio = QStringLiteral("01/01/") + ano;
        p.DtFim = QStringLiteral("31/12/") + ano;
        p.DtInicioPontos = QStringLiteral("01.01.") + ano;
        p.DtFimPontos = QStringLiteral("31.12.") + ano;
        p.DataRef = QStringLiteral("SÃO JOSÉ DO VALE/RJ, 31 de dezembro de ") + ano + u'.';
        p.Delib = QStringLiteral("277_2018");
        p.RgAssinaturas = codEmp == 0 ? 1 : 0;
        p.RegiaoDIR = true;
        return p;
    }

    // Prints the model and returns its text.
    QString imprime(reports::infra::TdmModelo &modelo, const QString &nome) { return texto(documento(modelo), nome); }

    // Prints the model: its pages.
    static platform::report::Document documento(reports::infra::TdmModelo &modelo)
    {
        modelo.Prepara();
        platform::report::Document paginas = modelo.relatorioAtual().relatorio->render();
        modelo.fechaDados();
        return paginas;
    }

    // Writes the pages to a PDF named so (in KAVO_DEMO_PDF when set) and returns its text.
    static QString texto(const platform::report::Document &documento, const QString &nome)
    {
        QTemporaryDir temporaria;
        const QString pasta = testsupport::demoPdfFolder(temporaria.path());
        const QString pdf = pasta + u'/' + nome + QStringLiteral(".pdf");
        platform::report::writePdf(documento, pdf);
        QProcess processo;
        processo.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        processo.waitForFinished(30000);
        return QString::fromUtf8(processo.readAllStandardOutput());
    }

    // The opening and the closing each line of the assets' Modelo 26 (by class) and of the stock's Modelo 27 (by
    // product) prints for each entity, by entity and line; a negative figure with its sign.
    QMap<QString, QString> aberturaEFechamento()
    {
        QMap<QString, QString> linhas;
        auto &dm = *core::dm();
        auto &ass = reports::infra::dmAssinatura_KAVOQZ();
        const auto comSinal = [](const QString &valor) {
            return valor.startsWith(u'(') && valor.endsWith(u')') ? u'-' + valor.mid(1, valor.size() - 2) : valor;
        };
        for (const int codEmp : { 1, 2 }) {
            TdmModelo29_D277 bens(dm, ass);
            bens.ckTipoRelatorio = 1;
            TdmModelo30_D277 estoque(dm, ass);
            estoque.Sintetico = false;
            for (const auto &[modelo, chave, abertura, fechamento] :
                { std::tuple<reports::infra::TdmModelo *, const char *, const char *, const char *> {
                      &bens, "dbBalco", "dbSALDO_ANTERIOR", "dbSALDO_ATUAL" },
                    { &estoque, "dbCodigo", "dbSALDO_ANTERIOR", "dbVALORES_ESTOQUE" } }) {
                modelo->parametros = parametros(codEmp);
                const platform::report::Document d = documento(*modelo);
                demoprint::confereLinhas(texto(d,
                    QStringLiteral("%1_%2_%3")
                        .arg(modelo == &bens ? u"modelo26"_qs : u"modelo27"_qs)
                        .arg(codEmp)
                        .arg(exercicio)));
                for (const platform::report::Page &pagina : d.pages) {
                    const QStringList chaves = pagina.textsOf(QLatin1String(chave));
                    const QStringList aberturas = pagina.textsOf(QLatin1String(abertura));
                    const QStringList fechamentos = pagina.textsOf(QLatin1String(fechamento));
                    EXPECT_EQ(chaves.size(), aberturas.size());
                    EXPECT_EQ(chaves.size(), fechamentos.size());
                    for (qsizetype i = 0; i < chaves.size() && i < aberturas.size() && i < fechamentos.size(); ++i)
                        linhas.insert(QStringLiteral("%1/%2").arg(codEmp).arg(chaves.at(i)),
                            comSinal(aberturas.at(i)) + u' ' + comSinal(fechamentos.at(i)));
                }
            }
        }
        return linhas;
    }

    const int exercicio;
    ExerciseInstallation installation;
    core::ApplicationContext context;
    std::optional<SessionUser> usuario;
};

// The previous exercise of the demo installation.
class DemoAnterior : public Demo
{
protected:
    DemoAnterior()
        : Demo(1)
    {
    }
};

} // namespace

TEST_F(Demo, EveryModelPrintsForAnEntityAndForTheConsolidatedBody)
{
    auto &ass = reports::infra::dmAssinatura_KAVOQZ();
    auto &dm = *core::dm();
    struct Caso
    {
        QString nome;
        std::function<std::unique_ptr<reports::infra::TdmModelo>()> cria;
        QString entidade1;
        QString consolidado;
    };
    const auto m25 = [&](const QString &quadro) {
        return [&, quadro] {
            auto m = std::make_unique<TdmModelo25_D277>(dm, ass);
            m->DELIB = QStringLiteral("277_2018");
            m->TIPO_QUADRO = quadro;
            m->CheckTodas = true;
            m->DATAFim = QStringLiteral("31/01/") + QString::number(QDate::currentDate().year());
            return std::unique_ptr<reports::infra::TdmModelo>(std::move(m));
        };
    };
    const auto m29 = [&](int tipo) {
        return [&, tipo] {
            auto m = std::make_unique<TdmModelo29_D277>(dm, ass);
            m->ckTipoRelatorio = tipo;
            return std::unique_ptr<reports::infra::TdmModelo>(std::move(m));
        };
    };
    const auto m30 = [&](bool sintetico) {
        return [&, sintetico] {
            auto m = std::make_unique<TdmModelo30_D277>(dm, ass);
            m->Sintetico = sintetico;
            return std::unique_ptr<reports::infra::TdmModelo>(std::move(m));
        };
    };
    const auto simples = [&]<typename T>(T *) {
        return [&] { return std::unique_ptr<reports::infra::TdmModelo>(std::make_unique<T>(dm, ass)); };
    };
    const auto inventario = [&]<typename T>(T *) {
        return [&] {
            auto m = std::make_unique<T>(dm, ass);
            m->RadioGroup1 = 1;
            return std::unique_ptr<reports::infra::TdmModelo>(std::move(m));
        };
    };
    const QList<Caso> casos {
        { u"modelo21"_qs, m25(u"Q0"_qs), u"58012-3"_qs, u"00612-7"_qs },
        { u"modelo21_q1"_qs, m25(u"Q1"_qs), u"MODELO 21 - QUADRO I - DÉBITOS"_qs, u"Subtotal"_qs },
        { u"modelo21_q2"_qs, m25(u"Q2"_qs), u"MODELO 21 - QUADRO II - CRÉDITOS"_qs, u"Subtotal"_qs },
        { u"modelo23"_qs, inventario(static_cast<TdmModelo26_D277 *>(nullptr)), u"MESA DE ESCRITÓRIO"_qs,
            u"CADEIRA GIRATÓRIA"_qs },
        { u"modelo24"_qs, inventario(static_cast<TdmModelo27_D277 *>(nullptr)), u"PRÉDIO SEDE DA PREFEITURA"_qs,
            u"PRÉDIO DA UBS CENTRO"_qs },
        { u"modelo26_analitico"_qs, m29(1), u"MÓVEIS E UTENSÍLIOS"_qs, u"EDIFÍCIOS"_qs },
        { u"modelo26_sintetico"_qs, m29(0), u"Bens Móveis"_qs, u"Bens Imóveis"_qs },
        { u"modelo27_sintetico"_qs, m30(true), u"Bens em Estoque"_qs, u"Bens em Estoque"_qs },
        { u"modelo27_analitico"_qs, m30(false), u"PAPEL SULFITE A4"_qs, u"CADEIRA PLÁSTICA"_qs },
        { u"modelo28"_qs, simples(static_cast<TdmModelo31_D277 *>(nullptr)), u"COMPUTADOR DESKTOP"_qs,
            u"ARMÁRIO DE AÇO"_qs },
        { u"modelo30"_qs, simples(static_cast<TdmModelo33_D277 *>(nullptr)), u"AMIGOS DA MÚSICA"_qs,
            u"BEATRIZ SOARES NUNES"_qs },
        { u"modelo30_q1"_qs, simples(static_cast<TdmModelo33_QI_D277 *>(nullptr)), u"16.000,00"_qs,
            u"Data Prevista para o Repasse"_qs },
        { u"modelo30_q4"_qs, simples(static_cast<TdmModelo33_QIV_D277 *>(nullptr)), u"Aditamento nº 1"_qs,
            u"12.000,00"_qs },
        { u"modelo33"_qs, simples(static_cast<TdmModelo35_D277 *>(nullptr)), u"MARCOS ANTÔNIO RIBEIRO"_qs,
            u"INSTITUTO SAÚDE NO BAIRRO"_qs },
        { u"modelo33_q1"_qs, simples(static_cast<TdmModelo35_QI_D277 *>(nullptr)), u"QUADRO I - MODELO 33"_qs,
            u"45.000,00"_qs },
        { u"modelo33_q4"_qs, simples(static_cast<TdmModelo35_QIV_D277 *>(nullptr)), u"QUADRO IV - MODELO 33"_qs,
            u"90.000,00"_qs },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        const int entidade = c.nome.startsWith(u"modelo33") ? 2 : 1;
        auto umaEntidade = c.cria();
        umaEntidade->parametros = parametros(entidade);
        const QString t1 = imprime(*umaEntidade, c.nome + QStringLiteral("_entidade"));
        demoprint::confereLinhas(t1);
        EXPECT_TRUE(t1.contains(c.entidade1)) << c.entidade1.toStdString() << "\n" << t1.toStdString();
        auto consolidado = c.cria();
        consolidado->parametros = parametros(0);
        const QString t0 = imprime(*consolidado, c.nome + QStringLiteral("_consolidado"));
        demoprint::confereLinhas(t0);
        EXPECT_TRUE(t0.contains(c.consolidado)) << c.consolidado.toStdString() << "\n" << t0.toStdString();
    }
}

TEST_F(Demo, Modelo21ReconcilesEachAccountWithTheItemsOfItsQuadros)
{
    const QString fim = u"31/12/"_qs + QString::number(QDate::currentDate().year());
    for (const int codEmp : { 1, 0 }) {
        SCOPED_TRACE(codEmp);
        // Per account (one page each): the statement balance, the debits and credits, the adjusted balance.
        QMap<QString, qint64> debitos, creditos;
        const auto imprimeQuadro = [&](const QString &quadro) {
            TdmModelo25_D277 m(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
            m.DELIB = u"277_2018"_qs;
            m.TIPO_QUADRO = quadro;
            m.CheckTodas = true;
            m.DATAFim = fim;
            m.parametros = parametros(codEmp);
            m.Prepara();
            platform::report::Document documento = m.relatorioAtual().relatorio->render();
            m.fechaDados();
            return documento;
        };
        const platform::report::Document resumo = imprimeQuadro(u"Q0"_qs);
        ASSERT_GE(resumo.pageCount(), 2);
        QMap<QString, QString> ajustado;
        for (const platform::report::Page &pagina : resumo.pages) {
            const QString conta = pagina.textsOf(u"dbContac"_qs).value(0);
            const auto valor
                = [&](const char *campo) { return centavos(pagina.textsOf(QLatin1String(campo)).value(0)); };
            EXPECT_EQ(valor("dbSaldoAnt") + valor("dbDebito") - valor("dbCredito"), valor("dbSaldo"))
                << conta.toStdString();
            debitos[conta] = valor("dbDebito");
            creditos[conta] = valor("dbCredito");
            EXPECT_FALSE(ajustado.contains(conta)) << conta.toStdString();
            ajustado[conta] = pagina.textsOf(u"dbSaldo"_qs).value(0);
            // The Cessão Onerosa account is kept invested, the others are current accounts.
            const QStringList marca { u"X"_qs };
            const bool aplicacao = conta == u"58031-0"_qs;
            EXPECT_EQ(pagina.textsOf(u"lblXAplicacao"_qs), aplicacao ? marca : QStringList()) << conta.toStdString();
            EXPECT_EQ(pagina.textsOf(u"lblXMovimento"_qs), aplicacao ? QStringList() : marca) << conta.toStdString();
        }
        // The general account has the ledger balance the balance sheets of Deliberation 285 print for it, its
        // January items cleared in February.
        EXPECT_EQ(ajustado.value(u"58012-3"_qs), u"14.826.004,62"_qs);
        // Each quadro lists the items that make its account's debits and credits.
        for (const auto &[quadro, esperados] : { std::pair { u"Q1"_qs, debitos }, std::pair { u"Q2"_qs, creditos } }) {
            SCOPED_TRACE(quadro.toStdString());
            for (const platform::report::Page &pagina : imprimeQuadro(quadro).pages) {
                const QString conta = pagina.textsOf(u"dbContac"_qs).value(0);
                EXPECT_EQ(centavos(pagina.textsOf(u"vTotal"_qs).value(0)), esperados.value(conta))
                    << conta.toStdString();
            }
        }
    }
}

// The music workshops' agreement (commitment 600) prints in Modelo 30 what its rows, liquidation and payment lines
// record: committed, paid, annulled, and the rest authorised for the next exercise, which is its unpaid balance.
TEST_F(Demo, Modelo30PrintsTheAgreementsCommitmentAsItsPaymentLinesAndBalancesRecordIt)
{
    auto m = std::make_unique<TdmModelo33_D277>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    m->parametros = parametros(1);
    const QString texto = imprime(*m, QStringLiteral("modelo30_600"));
    const QString fim = QStringLiteral("31.12.") + QString::number(QDate::currentDate().year());
    const platform::db::Row fatos
        = core::dm()
              ->Conexao
              .select(QStringLiteral(
                  "SELECT (SELECT SUM(VADEM) FROM DESPES WHERE DB = 1 AND PKEMP = 600), "
                  "(SELECT -SUM(VADEM) FROM DESPES WHERE DB = 1 AND PKEMPA = 600), "
                  "(SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO WHERE DB = 1 AND PKEMP = 600), "
                  "(SELECT SUM(PROCESSADO + NPROCESSADO) FROM CALCULA_APAGAR('%1') WHERE DB = 1 AND PKEMP = 600) "
                  "FROM RDB$DATABASE")
                          .arg(fim))
              .at(0);
    const auto valor = [](const platform::data::Value &v) { return v.toDecimal(2).toString(); };
    EXPECT_EQ(QStringList({ valor(fatos[0]), valor(fatos[1]), valor(fatos[2]), valor(fatos[3]) }),
        QStringList({ u"48000.00"_qs, u"4000.00"_qs, u"32000.00"_qs, u"12000.00"_qs }));
    const auto linha = [&texto](const QString &inicio) {
        for (const QString &l : texto.split(u'\n'))
            if (l.trimmed().startsWith(inicio))
                return centavos(l.trimmed().section(u' ', -1));
        return qint64(-1);
    };
    EXPECT_EQ(linha(u"(A)"_qs), centavos(u"48.000,00"_qs));
    EXPECT_EQ(linha(u"(B)"_qs), centavos(u"32.000,00"_qs));
    EXPECT_EQ(linha(u"(D)"_qs), centavos(u"4.000,00"_qs));
    EXPECT_EQ(linha(u"(E)"_qs), centavos(u"12.000,00"_qs));
}

// The previous exercise's Modelos 30 and 33 print its own partnerships: the music term of collaboration, extended
// to the school year's end and what its workshops not held left annulled, and the health covenant, each paid in
// full within the year, so that neither leaves anything for the next exercise.
TEST_F(DemoAnterior, ThePartnershipModelsPrintTheExercisesOwnTerms)
{
    auto &ass = reports::infra::dmAssinatura_KAVOQZ();
    auto &dm = *core::dm();
    const auto modelo = [&]<typename T>(T *) {
        return [&] { return std::unique_ptr<reports::infra::TdmModelo>(std::make_unique<T>(dm, ass)); };
    };
    struct Caso
    {
        QString nome;
        std::function<std::unique_ptr<reports::infra::TdmModelo>()> cria;
        QStringList linhas;
    };
    const QString ano = QString::number(exercicio);
    const QList<Caso> casos {
        { u"modelo30"_qs, modelo(static_cast<TdmModelo33_D277 *>(nullptr)),
            { u"(A) Total de Recursos Disponíveis no Exercício 40.000,00"_qs,
                u"(B) Despesas Pagas no Exercício 37.500,00"_qs, u"(D) Valor Devolvido ao Órgão Público 2.500,00"_qs,
                u"(E) Valor Autorizado para Aplicação no Exercício Seguinte (C - D) 0,00"_qs } },
        { u"modelo30_q1"_qs, modelo(static_cast<TdmModelo33_QI_D277 *>(nullptr)),
            { u"10/03/%1 12.500,00 12/03/%1 1 12.500,00"_qs.arg(ano),
                u"02/06/%1 12.500,00 05/06/%1 2 12.500,00"_qs.arg(ano),
                u"01/09/%1 12.500,00 03/09/%1 3 12.500,00"_qs.arg(ano) } },
        { u"modelo30_q4"_qs, modelo(static_cast<TdmModelo33_QIV_D277 *>(nullptr)),
            { u"nº 004/%1 04/02/%1 30/11/%1 40.000,00"_qs.arg(ano),
                u"Aditamento nº 1 03/11/%1 19/12/%1 0,00"_qs.arg(ano) } },
        { u"modelo33"_qs, modelo(static_cast<TdmModelo35_D277 *>(nullptr)),
            { u"(A) Total de Recursos Disponíveis no Exercício 78.000,00"_qs,
                u"(B) Despesas Pagas no Exercício 78.000,00"_qs,
                u"(E) Valor Autorizado para Aplicação no Exercício Seguinte (C - D) 0,00"_qs } },
        { u"modelo33_q1"_qs, modelo(static_cast<TdmModelo35_QI_D277 *>(nullptr)),
            { u"07/04/%1 39.000,00 10/04/%1 1 39.000,00"_qs.arg(ano),
                u"04/08/%1 39.000,00 06/08/%1 2 39.000,00"_qs.arg(ano) } },
        { u"modelo33_q4"_qs, modelo(static_cast<TdmModelo35_QIV_D277 *>(nullptr)),
            { u"nº 001/%1 14/03/%1 31/12/%1 78.000,00"_qs.arg(ano) } },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        auto m = c.cria();
        m->parametros = parametros(c.nome.startsWith(u"modelo33") ? 2 : 1);
        const QString texto = imprime(*m, c.nome + QStringLiteral("_anterior"));
        demoprint::confereLinhas(texto);
        for (const QString &linha : c.linhas)
            EXPECT_TRUE(texto.simplified().contains(linha)) << linha.toStdString() << "\n" << texto.toStdString();
    }
}

// What the previous exercise closes, and this one opens, with, by entity and line of Modelos 26 and 27: the
// prefecture's desk (1.200,00) and its depreciation at that exercise's end (120,00), the health fund's swivel chair
// (800,00) and building (450.000,00); the prefecture's paper, 2.000,00 bought and 500,00 used.
const QMap<QString, QString> passagemDoExercicio { { u"1/123110101"_qs, u"1.200,00"_qs },
    { u"1/123810101"_qs, u"-120,00"_qs }, { u"2/123110101"_qs, u"800,00"_qs }, { u"2/123210101"_qs, u"450.000,00"_qs },
    { u"1/001.001.001"_qs, u"1.500,00"_qs } };

// This exercise's own lines, which the previous exercise closes at nothing: the prefecture's computer and its
// stock of other products, the health fund's stock; the land (123210104) and buildings (123210201) given to both
// entities by donation in this exercise, each opened at nothing and closed at its donation (the land with its
// revaluation).
const QMap<QString, QString> doExercicio { { u"1/123110201"_qs, QString() }, { u"1/001.001.002"_qs, QString() },
    { u"1/002.001.001"_qs, QString() }, { u"2/001.001.001"_qs, QString() },
    { u"1/123210104"_qs, u"0,00 375.000,00"_qs }, { u"1/123210201"_qs, u"0,00 1.250.000,00"_qs },
    { u"2/123210201"_qs, u"0,00 480.000,00"_qs } };

// The movable assets, the health unit's building and the stock close the previous exercise with what this one opens
// with, in Modelos 26 and 27; that exercise opened with none of them, and holds none of this one's.
TEST_F(DemoAnterior, TheAssetsAndStockModelsCloseWithWhatTheNextExerciseOpens)
{
    const QMap<QString, QString> linhas = aberturaEFechamento();
    for (auto it = passagemDoExercicio.cbegin(); it != passagemDoExercicio.cend(); ++it)
        EXPECT_EQ(linhas.value(it.key()), u"0,00 "_qs + it.value()) << it.key().toStdString();
    for (auto it = doExercicio.cbegin(); it != doExercicio.cend(); ++it)
        EXPECT_FALSE(linhas.contains(it.key()))
            << it.key().toStdString() << " " << linhas.value(it.key()).toStdString();
}

TEST_F(Demo, TheAssetsAndStockModelsOpenWithWhatThePreviousExerciseClosed)
{
    const QMap<QString, QString> linhas = aberturaEFechamento();
    for (auto it = passagemDoExercicio.cbegin(); it != passagemDoExercicio.cend(); ++it)
        EXPECT_EQ(linhas.value(it.key()).section(u' ', 0, 0), it.value()) << it.key().toStdString();
    for (auto it = doExercicio.cbegin(); it != doExercicio.cend(); ++it) {
        if (!it.value().isEmpty()) {
            EXPECT_EQ(linhas.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}
