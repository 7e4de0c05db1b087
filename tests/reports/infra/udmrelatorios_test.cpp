#include "failingdevice.h"
#include "installation.h"
#include "storedlayoutsfixture.h"

#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "platform/report/layoutformat.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace reports::infra;
using namespace platform::report;

namespace {

class StoredLayouts : public StoredLayoutsFixture
{
protected:
    StoredLayouts()
    {
        TdmRelatorios::escolheLayout = [this](const QList<LayoutArmazenado> &opcoes) {
            offered.clear();
            for (const LayoutArmazenado &opcao : opcoes)
                offered.append(opcao.NOME);
            return choice;
        };
    }
    ~StoredLayouts() override { TdmRelatorios::escolheLayout = {}; }

    QByteArray storedLayout(int codigo)
    {
        return dmRelatorios().tabela(formKey, QStringLiteral("Relatorio")).layout(codigo);
    }

    QString printedTitle(const QList<Report *> &form = {})
    {
        Report report(QStringLiteral("Relatorio"), layoutWithTitle(QStringLiteral("EMBUTIDO")));
        dmRelatorios().CarregarLayoutPadrao(
            form.isEmpty() ? QList<Report *> { &report } : form, QStringLiteral("dmModelo10_D285"), report);
        return report.layout().text(QStringLiteral("ppTitulo"));
    }

    QStringList offered;
    int choice = 0;
};

} // namespace

TEST_F(StoredLayouts, NoDefaultKeepsTheBuiltInLayoutAndOneDefaultIsLoadedByItsUpperCaseKey)
{
    EXPECT_EQ(printedTitle(), u"EMBUTIDO");
    storeRow(1, QStringLiteral("Outro formulário"), writeLayout(layoutWithTitle(QStringLiteral("OUTRO"))),
        QStringLiteral("S"), QStringLiteral("DMOUTRO"));
    storeRow(2, QStringLiteral("Não padrão"), writeLayout(layoutWithTitle(QStringLiteral("NAO"))), QStringLiteral("N"));
    EXPECT_EQ(printedTitle(), u"EMBUTIDO");
    storeRow(3, QStringLiteral("Meu"), writeLayout(layoutWithTitle(QStringLiteral("ARMAZENADO"))), QStringLiteral("S"));
    EXPECT_EQ(printedTitle(), u"ARMAZENADO");
    EXPECT_TRUE(offered.isEmpty());
}

TEST_F(StoredLayouts, SeveralDefaultsAreOfferedByNameAndTheChosenRowIsLoadedByItsKey)
{
    storeRow(1, QStringLiteral("B"), writeLayout(layoutWithTitle(QStringLiteral("B"))), QStringLiteral("S"));
    storeRow(2, QStringLiteral("A"), writeLayout(layoutWithTitle(QStringLiteral("A primeiro"))), QStringLiteral("S"));
    storeRow(3, QStringLiteral("A"), writeLayout(layoutWithTitle(QStringLiteral("A segundo"))), QStringLiteral("S"));
    choice = 2;
    EXPECT_EQ(printedTitle(), u"B");
    EXPECT_EQ(offered, QStringList({ QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B") }));
    // Two rows of one name: the one chosen, not the first of that name.
    choice = 1;
    EXPECT_EQ(printedTitle(), u"A segundo");
}

TEST_F(StoredLayouts, UnknownFormatAndDamagedLayoutsPrintTheBuiltInOneAndStayAsTheyAre)
{
    const QByteArray foreign("\x01\x02\x03\x04 outro layout", 17);
    storeRow(1, QStringLiteral("Antigo"), foreign, QStringLiteral("S"));
    EXPECT_EQ(printedTitle(), u"EMBUTIDO");
    // The print says once that it fell back to the built-in layout.
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages()[0].text, u"layout em outro formato: impresso o layout padrão do sistema");
    EXPECT_EQ(storedLayout(1), foreign);
    installation.dialogs.clear();
    const QList<LayoutArmazenado> rows = dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).todos();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].formato, StoredFormat::Foreign);

    installation.ownerConnection()->execute(QStringLiteral("DELETE FROM RB_RELATORIOS"));
    const QByteArray good = writeLayout(layoutWithTitle(QStringLiteral("X")));
    storeRow(2, QStringLiteral("Truncado"), good.left(good.size() - 40), QStringLiteral("S"));
    EXPECT_EQ(printedTitle(), u"EMBUTIDO");
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(installation.dialogs.messages()[0].text.startsWith(
        u"O layout \"Truncado\" não pôde ser lido e o relatório será impresso com o layout original."));
}

TEST_F(StoredLayouts, TheFooterStampIsAddedOnceToEveryReportOfTheOwner)
{
    Report first(QStringLiteral("Relatorio"), layoutWithTitle(QStringLiteral("1")));
    Report second(QStringLiteral("Relatorio2"), layoutWithTitle(QStringLiteral("2")));
    auto footerOf = [](Report &report) { return report.layout().pageFooter; };

    installation.load(QStringLiteral("UPDATE CADCLI SET DATAHORAREL = 'N';"));
    core::dm()->cdscliente.close();
    dmRelatorios().CarregarLayoutPadrao({ &first, &second }, formKey, first);
    EXPECT_EQ(footerOf(first).height, 6);
    EXPECT_TRUE(footerOf(first).components.isEmpty());

    installation.load(QStringLiteral("UPDATE CADCLI SET DATAHORAREL = 'S';"));
    core::dm()->cdscliente.close();
    for (int print = 0; print < 2; ++print)
        dmRelatorios().CarregarLayoutPadrao({ &first, &second }, formKey, first);
    for (Report *report : { &first, &second }) {
        const Band footer = footerOf(*report);
        EXPECT_EQ(footer.height, 10);
        ASSERT_EQ(footer.components.size(), 3);
        EXPECT_EQ(footer.components[0].rect.top(), 7);
        EXPECT_EQ(footer.components[1].rect.top(), 10);
        EXPECT_EQ(footer.components[2].rect.topLeft(), QPointF(140, 10));
        EXPECT_TRUE(footer.components[0].text.endsWith(QStringLiteral(" - 9123)")));
        EXPECT_EQ(footer.components[2].text, u"Usuário: ");
        EXPECT_EQ(footer.components[0].font.family, u"Roman 20cpi");
    }
}

TEST_F(StoredLayouts, RowsAreRenamedDeletedAndMarkedByTheirKey)
{
    storeRow(1, QStringLiteral("Igual"), writeLayout(layoutWithTitle(QStringLiteral("1"))), QStringLiteral("N"));
    storeRow(2, QStringLiteral("Igual"), writeLayout(layoutWithTitle(QStringLiteral("2"))), QStringLiteral("N"));
    storeRow(3, QStringLiteral("Terceiro"), writeLayout(layoutWithTitle(QStringLiteral("3"))), QStringLiteral("N"));
    TabelaLayouts layouts = dmRelatorios().tabela(QStringLiteral("dmModelo10_D285"), QStringLiteral("Relatorio"));
    EXPECT_TRUE(layouts.renomear(2, QStringLiteral("Novo nome")));
    EXPECT_TRUE(layouts.marcarPadrao(3));
    EXPECT_TRUE(layouts.excluir(1));
    QStringList rows;
    for (const LayoutArmazenado &row : layouts.todos())
        rows.append(QStringLiteral("%1 %2 %3").arg(row.CODIGO).arg(row.NOME, row.PADRAO));
    EXPECT_EQ(rows, QStringList({ QStringLiteral("2 Novo nome N"), QStringLiteral("3 Terceiro S") }));

    EXPECT_TRUE(layouts.incluir(QStringLiteral("Incluído"), writeLayout(layoutWithTitle(QStringLiteral("4")))));
    const QList<LayoutArmazenado> all = layouts.todos();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].NOME, u"Incluído");
    EXPECT_GT(all[0].CODIGO, 3); // the database numbers the row
    EXPECT_LT(qAbs(all[0].MODIFICADO.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_TRUE(layouts.limparPadroes());
    EXPECT_TRUE(layouts.padroes().isEmpty());
}

TEST_F(StoredLayouts, ImportMakesTheFileTheOnlyDefaultAndRenamesItAfterTheCommit)
{
    storeRow(
        1, QStringLiteral("Antigo padrão"), writeLayout(layoutWithTitle(QStringLiteral("1"))), QStringLiteral("S"));
    const QString folder = core::RetornaCaminho(QStringLiteral("D"));
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("MODELO10.RTM"), writeLayout(layoutWithTitle(QStringLiteral("IMPORTADO"))));
    Report report(QStringLiteral("Relatorio"), layoutWithTitle(QStringLiteral("EMBUTIDO")));
    dmRelatorios().ImportarArquivoLayout(formKey, QStringLiteral("MODELO10.RTM"), report);
    EXPECT_EQ(printedTitle(), u"IMPORTADO");
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("MODELO10.RTM")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("_IMPORTADO_MODELO10.RTM")));

    // The file is found whatever the case of its name on disk.
    writeFile(folder + QStringLiteral("modelo20.rtm"), writeLayout(layoutWithTitle(QStringLiteral("MINUSCULO"))));
    dmRelatorios().ImportarArquivoLayout(formKey, QStringLiteral("MODELO20.RTM"), report);
    EXPECT_EQ(printedTitle(), u"MINUSCULO");
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("modelo20.rtm")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("_IMPORTADO_MODELO20.RTM")));

    // A name the table refuses: the defaults stay as they were and the file keeps its name for another try.
    const QString longName = QStringLiteral("X").repeated(70) + QStringLiteral(".RTM");
    writeFile(folder + longName, writeLayout(layoutWithTitle(QStringLiteral("LONGO"))));
    dmRelatorios().ImportarArquivoLayout(formKey, longName, report);
    EXPECT_EQ(printedTitle(), u"MINUSCULO");
    EXPECT_TRUE(QFile::exists(folder + longName));
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(u"Ocorreram Problemas..."))
        << installation.dialogs.texts().front().toStdString();

    // A file in another format than the layouts this program writes is not imported.
    installation.dialogs.clear();
    writeFile(folder + QStringLiteral("VELHO.RTM"), QByteArray("\x01\x02\x03\x04 bytes", 10));
    dmRelatorios().ImportarArquivoLayout(formKey, QStringLiteral("VELHO.RTM"), report);
    EXPECT_EQ(printedTitle(), u"MINUSCULO");
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("VELHO.RTM")));
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(installation.dialogs.messages()[0].text.contains(u"outro formato"));
}

TEST_F(StoredLayouts, TheManagerOpensForTheUpperCaseKeyAndAGivenFileCopiesTheLayoutFirst)
{
    QString shownFor;
    QString originalTitle;
    TdmRelatorios::gerenciador = [&](TdmRelatorios &, const QString &formulario, Report &relatorio, Report &original) {
        shownFor = formulario + u'/' + relatorio.name();
        originalTitle = original.layout().text(QStringLiteral("ppTitulo"));
        relatorio.setTemplateFileName(QStringLiteral("aberto.RTM"));
    };
    Report report(QStringLiteral("Relatorio"), layoutWithTitle(QStringLiteral("ATUAL")));
    Report original(QStringLiteral("Relatorio"), layoutWithTitle(QStringLiteral("ANTIGO")));
    dmRelatorios().AbrirGerenciadorLayout(
        QStringLiteral("dmModelo10_D285"), QStringLiteral("M10.RTM"), report, original);
    TdmRelatorios::gerenciador = {};
    EXPECT_EQ(shownFor, u"DMMODELO10_D285/Relatorio");
    EXPECT_EQ(originalTitle, u"ATUAL");
    EXPECT_TRUE(report.templateFileName().isEmpty());
    EXPECT_EQ(readFile(core::RetornaCaminho(QStringLiteral("RTM")) + QStringLiteral("TMP/RELTMP_M10.RTM")),
        writeLayout(layoutWithTitle(QStringLiteral("ATUAL"))));

    // A copy the disk does not take whole stops the opening with the reason; no broken copy stays.
    shownFor.clear();
    TdmRelatorios::gerenciador
        = [&](TdmRelatorios &, const QString &formulario, Report &, Report &) { shownFor = formulario; };
    {
        testsupport::ScopedWriteFailure cheio(100, QStringLiteral("RELTMP_M10.RTM"));
        EXPECT_THROW(dmRelatorios().AbrirGerenciadorLayout(
                         QStringLiteral("dmModelo10_D285"), QStringLiteral("M10.RTM"), report, original),
            platform::os::FileWriteError);
    }
    TdmRelatorios::gerenciador = {};
    EXPECT_TRUE(shownFor.isEmpty());
    EXPECT_FALSE(QFile::exists(core::RetornaCaminho(QStringLiteral("RTM")) + QStringLiteral("TMP/RELTMP_M10.RTM")));
}
