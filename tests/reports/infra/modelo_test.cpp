/*
 * Checks the common base of the report models, TdmModelo, along with the SQL and text helpers, the
 * signature regions and the account and entity lookups. The first tests need no database; those on
 * ModeloBase load two entities under two database numbers and print through a hook that keeps the
 * rendered document. ModeloTeste is a small model with two reports, and its TipoQuadro decides
 * which one prints. Rows of the other database number carry different values, so a query that
 * forgot to filter by the session's number would show up as a wrong result.
 */
#include "exercisedatabase.h"

#include "reports/infra/lookups.h"
#include "reports/infra/modelo.h"
#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "platform/data/dataset.h"
#include "platform/report/layoutformat.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <stdexcept>

using namespace reports::infra;
using platform::report::Layout;

TEST(ModeloPadrao, SqlHelpersDeclarationAndTexts)
{
    // The date goes into SQL text, so the slashes become dots, with the day still first.
    EXPECT_EQ(dataSQL(QStringLiteral("01/02/2024")), QStringLiteral("01.02.2024"));
    // Entity 0 stands for no restriction and adds nothing. Any other number gives a complete AND
    // clause with a blank at each end, ready to be put behind an existing condition.
    EXPECT_EQ(filtroEntidade(QStringLiteral("ENT"), 0), QString());
    EXPECT_EQ(filtroEntidade(QStringLiteral("ENT"), 12), QStringLiteral(" AND (ENT.EMPRESA = 12) "));
    const QString guarda = QStringLiteral(
        "Declaro que os valores acima descritos guardam paridade com o constante nos registros contábeis.");
    const QString naoGuarda
        = QStringLiteral("Declaro que os valores acima descrito não guardam paridade com o constante "
                         "nos registros contábeis, conforme apontado em Notas Explicativas.");
    // Of the values tried, 1 alone gives the negative declaration; 0, -1 and 2 all fall back to
    // the positive one.
    EXPECT_EQ(textoDeclaracao(1), naoGuarda);
    for (int outro : { 0, -1, 2 })
        EXPECT_EQ(textoDeclaracao(outro), guarda) << outro;
    EXPECT_EQ(textoPeriodo(QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024")),
        QStringLiteral("Período: 01/01/2024 até 31/12/2024"));
    EXPECT_EQ(textoDataRef(QStringLiteral("C"), QStringLiteral("QZ"), QDate(2024, 12, 31)),
        QStringLiteral("C/QZ, 31 de dezembro de 2024."));
    // A single-digit day is padded, 5 to "05", and the month is written out in Portuguese whatever
    // the language of the machine running the test.
    EXPECT_EQ(textoDataRef(QStringLiteral("C"), QStringLiteral("QZ"), QDate(2025, 3, 5)),
        QStringLiteral("C/QZ, 05 de março de 2025."));
}

TEST(ModeloPadrao, ThePeriodOfTheOptionFormsReachesTheStatementsAsDates)
{
    // The forms hand over "dd/mm/yyyy", some the dotted form; either is the same day.
    EXPECT_EQ(dataDoTexto(QStringLiteral("05/03/2026")), QDate(2026, 3, 5));
    // Blanks around the date are ignored as well.
    EXPECT_EQ(dataDoTexto(QStringLiteral(" 05.03.2026 ")), QDate(2026, 3, 5));
    // A blank date edit or a day the calendar lacks is refused, never sent as no date.
    for (const QString &texto : { QString(), QStringLiteral("  /  /    "), QStringLiteral("31/02/2026") }) {
        // Written out instead of using EXPECT_THROW because the message is checked too.
        // ADD_FAILURE() is reached only if no exception came.
        try {
            dataDoTexto(texto);
            ADD_FAILURE() << texto.toStdString();
        } catch (const std::invalid_argument &erro) {
            // The message quotes the text exactly as given, blanks included.
            EXPECT_EQ(QString::fromStdString(erro.what()), QStringLiteral("'%1' não é uma data válida").arg(texto));
        }
    }

    // The parameters keep the dates as text; periodo() converts them and offers the same two
    // parameter names to both the SQL fragment and the binding.
    ParametrosModelo p;
    p.DtInicio = QStringLiteral("01/02/2026");
    p.DtFim = QStringLiteral("28/02/2026");
    EXPECT_EQ(p.periodo().between(QStringLiteral("A.DATAE")), QStringLiteral("A.DATAE BETWEEN :DTINI AND :DTFIM"));
    platform::data::Params params;
    p.periodo().bind(params);
    // Reads the day first: "01/02/2026" is the 1st of February, not the 2nd of January.
    EXPECT_EQ(params.byName(QStringLiteral("DTINI")).value.toDate(), QDate(2026, 2, 1));
    EXPECT_EQ(params.byName(QStringLiteral("DTFIM")).value.toDate(), QDate(2026, 2, 28));
}

// Runs a table of modes and flags against a new signature block and compares which of its four
// regions are visible afterwards.
TEST(ModeloPadrao, SignatureBlockByModeAndFlags)
{
    struct Case
    {
        int modo;
        bool esq, cen, dir, soCentroDireita;
        // Visibility of the fixed block, left, centre and right regions afterwards.
        bool fixo, vEsq, vCen, vDir;
    };
    // In mode 0 the fixed block shows and the flags count for nothing, as the first row has all
    // three set and no region visible. In modes 1 and 2 the block is hidden and each region
    // follows its flag. With soCentroDireita the left region stays visible even in mode 0, where
    // centre and right are hidden.
    const Case cases[] {
        { 0, true, true, true, false, true, false, false, false },
        { 1, false, false, false, false, false, false, false, false },
        { 1, true, false, true, false, false, true, false, true },
        { 2, false, true, false, false, false, false, true, false },
        // Models that leave the left region as the layout has it (hidden here, shown in the layout).
        { 1, true, true, true, true, false, true, true, true },
        { 0, true, true, true, true, true, true, false, false },
    };
    for (const Case &c : cases) {
        // Built anew for each case: the call changes visibility in place, and one of the variants
        // leaves the left region alone, so an earlier case would show through.
        platform::report::Layout layout;
        QList<platform::report::Component> componentes;
        layout::blocoAssinaturas(componentes, 0, 270);
        layout.summary.components = componentes;
        aplicaAssinaturas(layout, c.modo, c.esq, c.cen, c.dir, c.soCentroDireita);
        // Dereferences the result directly, which holds because the block just added contains all
        // four names.
        const auto visivel
            = [&layout](const char *nome) { return layout.component(QString::fromLatin1(nome))->visible; };
        SCOPED_TRACE(testing::Message() << "mode " << c.modo << " flags " << c.esq << c.cen << c.dir);
        EXPECT_EQ(visivel("ppRgAssinaturas"), c.fixo);
        EXPECT_EQ(visivel("ppRegionESQ2"), c.vEsq);
        EXPECT_EQ(visivel("ppRegionCEN2"), c.vCen);
        EXPECT_EQ(visivel("ppRegionDIR2"), c.vDir);
    }
    // A stored layout without the regions is left as it is.
    platform::report::Layout vazio;
    // Nothing to compare: the call only has to get through a layout where none of the regions can
    // be found.
    aplicaAssinaturas(vazio, 1, true, true, true);
}

namespace {

// The text in lblQuadro identifies the layout once printed. The label ends at 5 and the signature
// block starts at 6, so the summary's height is 6 plus the height that blocoAssinaturas() returns
// after appending its components.
Layout layoutCom(const QString &texto)
{
    Layout l;
    l.page.size = { 297, 210 };
    l.pageHeader.height = 30;
    l.pageHeader.components = layout::cabecalhoPadrao(280);
    l.summary.components.append(layout::rotulo(QStringLiteral("lblQuadro"), texto, { 0, 0, 80, 5 }));
    l.summary.height = 6 + layout::blocoAssinaturas(l.summary.components, 6, 280);
    return l;
}

// A model with a main quadro and a Quadro I under their own keys, handing "0" to the signature data and leaving
// the left signature as its layout has it.
class ModeloTeste : public TdmModelo
{
public:
    ModeloTeste()
        : TdmModelo(*core::dm(), dmAssinatura_KAVOQZ(), QStringLiteral("dmTeste_Q0"), layoutCom(QStringLiteral("Q0")))
    {
        // Becomes the second entry of relatorios(), after the main report handed to the base
        // constructor; relatorioAtual() relies on this order.
        adicionaRelatorio(QStringLiteral("RelQuadroI"), QStringLiteral("dmTeste_Q1"), layoutCom(QStringLiteral("Q1")));
        soCentroDireita = true;
    }
    // Read at each print, so changing TipoQuadro switches the report of an existing model. Any
    // value other than "Q1" means the main one.
    RelatorioModelo relatorioAtual() const override { return relatorios().at(TipoQuadro == u"Q1" ? 1 : 0); }

    QString TipoQuadro = QStringLiteral("Q0");

protected:
    QString titulo() const override { return QStringLiteral("TÍTULO"); }
    QString codigoAssinatura() const override { return QStringLiteral("0"); }
    void abreDados() override { }
    void fechaDadosModelo() override { }
};

// Loads the data, opens the context and catches the print, in that order, because core::dm() is
// used only once the context has been created.
class ModeloBase : public ::testing::Test
{
protected:
    ModeloBase()
    {
        // Entity 2 is loaded before entity 1, so code that took the first client row it met would
        // get the wrong entity.
        QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(2, QStringLiteral("2026")) + clientRecordSql(1, QStringLiteral("2026"));
        // Both records come with the key -1. The one of entity 2 is moved to -2, so the two
        // inserts do not clash.
        sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
        // Entity 1 is the town hall with an accountant's number, entity 2 the chamber without one.
        // The logo rows disagree: database 2 shows its logo, database 1 does not.
        installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO, CRC_CONT) VALUES (-2, 1, 1, 'PREFEITURA', 'T', 1, 'QZ-123');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-3, 1, 2, 'CAMARA', 'N', 2);
INSERT INTO LOGO (PK_LOGO, DB, EMPRESA, MOSTRA) VALUES (-1, 2, 1, 'S');
INSERT INTO LOGO (PK_LOGO, DB, EMPRESA, MOSTRA) VALUES (-2, 1, 1, 'N');
)"));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
        // Takes the place of the output device: renders the report at once and keeps both the
        // document and the address of the report.
        TdmModelo::dispositivo = [this](platform::report::Report &relatorio) {
            impresso = &relatorio;
            documento = relatorio.render();
        };
    }
    // The hook is static and captures this fixture, so it must be gone before the fixture is.
    ~ModeloBase() override { TdmModelo::dispositivo = nullptr; }

    // Prints for entity 2 with signature mode 1, in which the regions follow their flags. When it
    // returns, impresso and documento hold the result of this print.
    void imprime(ModeloTeste &modelo)
    {
        modelo.parametros.CodEmp = 2;
        modelo.parametros.DtInicio = QStringLiteral("01/01/2024");
        modelo.parametros.DtFim = QStringLiteral("31/12/2024");
        modelo.parametros.RgAssinaturas = 1;
        modelo.Imprimir();
    }

    // Declared before the context, so it is destroyed after it and the database outlasts the
    // program's use of it.
    ExerciseInstallation installation;
    core::ApplicationContext context;
    // Points into the model that printed, so it is valid only as long as that model lives.
    platform::report::Report *impresso = nullptr;
    platform::report::Document documento;
};

} // namespace

TEST_F(ModeloBase, EachQuadroPrintsItsOwnReportUnderItsOwnKeyWithTheSharedHeaderAndSignatures)
{
    // A default stored for Quadro I's key and report name only.
    Layout armazenado = layoutCom(QStringLiteral("Q1 DA CASA"));
    // The keys are in upper case here and in mixed case in the model, yet the second print below
    // finds this layout.
    TabelaLayouts(core::dm()->Conexao, QStringLiteral("DMTESTE_Q1"), QStringLiteral("RELQUADROI"))
        .importar(QStringLiteral("CASA"), platform::report::writeLayout(armazenado));

    ModeloTeste modelo;
    imprime(modelo);
    // Compares addresses: the main report itself was printed, not another one with the same
    // content.
    ASSERT_EQ(impresso, &modelo.Relatorio);
    EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("lblQuadro")), QStringList { u"Q0"_qs });
    // The print date above the page number; the other database's logo row does not show the logo.
    EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("ppSystemVariable2")),
        QStringList { QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) });
    EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("ppSystemVariable1")), QStringList { u"Página 1 de 1"_qs });
    EXPECT_FALSE(modelo.Relatorio.layout().component(QStringLiteral("ppDBImage1"))->visible);
    // "0" goes to the signature data: the accountant of the first main entity, not the chamber's empty one.
    EXPECT_EQ(modelo.assinaturas.CdsAlteraLayout.fieldValue(QStringLiteral("CRC_CONT")).toString(), u"QZ-123");
    // Left region as the layout has it, the others by their flags.
    EXPECT_TRUE(modelo.Relatorio.layout().component(QStringLiteral("ppRegionESQ2"))->visible);
    EXPECT_FALSE(modelo.Relatorio.layout().component(QStringLiteral("ppRegionCEN2"))->visible);

    // The same model prints again with only the quadro changed, so what the first print left
    // behind is part of the test.
    modelo.TipoQuadro = QStringLiteral("Q1");
    EXPECT_EQ(modelo.chaveLayout(), u"dmTeste_Q1");
    imprime(modelo);
    ASSERT_EQ(impresso->name(), u"RelQuadroI");
    EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("lblQuadro")), QStringList { u"Q1 DA CASA"_qs });
    // The stored layout gets the model's title as well; a layout from the database does not escape
    // the shared header.
    EXPECT_EQ(impresso->layout().text(QStringLiteral("lblTit")), u"TÍTULO");
    EXPECT_EQ(modelo.Relatorio.layout().text(QStringLiteral("lblQuadro")), u"Q0");
}

namespace {

// Size and colour tell the logos apart. PNG keeps pixels exactly, so the colour can be compared
// for equality after printing.
QByteArray png(QSize tamanho, Qt::GlobalColor cor)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

// The pictures that the logo component placed on the first page.
std::vector<QImage> logosImpressos(const platform::report::Document &documento)
{
    std::vector<QImage> logos;
    for (const platform::report::PageItem &item : documento.pages.at(0).items)
        if (item.kind == platform::report::PageItem::Kind::Image && item.component == u"ppDBImage1")
            logos.push_back(item.image);
    return logos;
}

} // namespace

// The row of database 2 says to show its logo throughout, so the first print stays empty only if
// the session's own row decides.
TEST_F(ModeloBase, TheLogoPrintsWhereTheSessionsDatabaseRowSaysSo)
{
    // Each database number has its own logo; the other database's row, shown there, comes first.
    core::dm()->Conexao.ExecSQL(QStringLiteral("UPDATE LOGO SET LOGO = :LOGO WHERE DB = 2"),
        { { QStringLiteral("LOGO"), png({ 5, 5 }, Qt::red) } });
    core::dm()->Conexao.ExecSQL(QStringLiteral("UPDATE LOGO SET LOGO = :LOGO WHERE DB = 1"),
        { { QStringLiteral("LOGO"), png({ 3, 2 }, Qt::blue) } });
    {
        // A model of its own for the first print; the second print uses another, which reads the
        // changed row from the start.
        ModeloTeste modelo;
        imprime(modelo);
        EXPECT_TRUE(logosImpressos(documento).empty());
    }
    // Only the flag of database 1 changes, so the logo that now appears is due to that row.
    core::dm()->Conexao.ExecSQL(QStringLiteral("UPDATE LOGO SET MOSTRA = 'S' WHERE DB = 1"));
    ModeloTeste modelo;
    imprime(modelo);
    const std::vector<QImage> logos = logosImpressos(documento);
    ASSERT_EQ(logos.size(), 1u);
    // The blue 3 by 2 picture belongs to database 1; the red 5 by 5 one would mean the other row
    // was read.
    EXPECT_EQ(logos.front().size(), QSize(3, 2));
    EXPECT_EQ(logos.front().pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ModeloBase, TheOptionFormsLookUpAccountsAndEntitiesOfTheSessionsDatabase)
{
    // The same numbers in the other database first, with other values.
    core::dm()->Conexao.ExecSQL(QStringLiteral(R"(
EXECUTE BLOCK AS BEGIN
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, RECUR) VALUES (-1, 2, 9, '101', '00101-9', 'OUTRA');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, RECUR) VALUES (-2, 1, 2, '101', '00101-1', '01');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, RECUR) VALUES (-3, 1, 1, '202', '00202-1', '02');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, RECUR) VALUES (-4, 1, 1, '303', '00202-1', '03');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-4, 2, 2, 'OUTRA CAMARA', 'N', 2);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-5, 2, 7, 'OUTRA PREFEITURA', 'N', 1);
END)"));
    core::Tdm &dm = *core::dm();
    // The last argument chooses the number searched: false compares the short CONTA, true the full
    // CONTAC.
    const QList<AccountNumber> curta = accountsNumbered(dm, QStringLiteral("101"), false);
    ASSERT_EQ(curta.size(), 1);
    // Account 101 exists in both databases; the ending "-1" and entity 2 mark the session's row,
    // against "-9" and entity 9 in the other.
    EXPECT_EQ(curta.front().contac, u"00101-1");
    EXPECT_EQ(curta.front().empresa, 2);
    EXPECT_EQ(accountsNumbered(dm, QStringLiteral("00101-1"), true).size(), 1);
    // Two accounts under one full number: the form asks which.
    EXPECT_EQ(accountsNumbered(dm, QStringLiteral("00202-1"), true).size(), 2);
    // A full number searched as a short one finds nothing, so the two columns are not mixed.
    EXPECT_TRUE(accountsNumbered(dm, QStringLiteral("00101-1"), false).isEmpty());

    // The other database has "OUTRA" as the resource of the same account. An unknown account gives
    // an empty text, not an error.
    EXPECT_EQ(accountResource(dm, QStringLiteral("101")), u"01");
    EXPECT_EQ(accountResource(dm, QStringLiteral("999")), QString());
    EXPECT_EQ(entityName(dm, 2), u"CAMARA");
    EXPECT_EQ(entityName(dm, 7), QString()); // only the other database has an entity 7
}
