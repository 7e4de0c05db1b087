#include "cliquegrade.h"
#include "relacionamentoteste.h"

#include "core/gui/mainwindow/registrotelas.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/uparametros.h"
#include "relationships/gui/useletores.h"
#include "relationships/listacontaskavo.h"
#include "relationships/relacionamentoreceita.h"
#include "relationships/tabelaskavo.h"

#include "platform/report/document.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using platform::data::Value;
using relationships::casaReceita;
using relationships::RevenueRelationship;
namespace tabelaskavo = relationships::tabelaskavo;

TEST(CasamentoReceita, TakesTheFirstPrefixWithOneAnswer)
{
    const QStringList codigos { QStringLiteral("111250010001"), QStringLiteral("1112500200.00"),
        QStringLiteral("1112500200.00"), QStringLiteral("17180000.00.00"), QStringLiteral("17180000.00.01") };
    const QList<std::pair<QString, QString>> casos {
        { QStringLiteral("1.1.1.2.50.0.1.0001"), QStringLiteral("111250010001") },
        // One code held in two rows, the ten-digit step's complete code.
        { QStringLiteral("1112.50.02.00"), QStringLiteral("1112500200.00") },
        // Several codes at every length, none of them the step's code.
        { QStringLiteral("1718.00.00"), QString() },
        { QStringLiteral("9"), QString() },
    };
    for (const auto &[codre, esperado] : casos)
        EXPECT_EQ(casaReceita(codre, codigos), esperado) << codre.toStdString();
}

namespace {

class ReceitaTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        // Database 1's revenue comes first: it would be matched and written if the list read every number.
        inicia(QStringLiteral(
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 2, 1, 'PREFEITURA');\n"
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 12, 'CAMARA');\n"
            "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (1, 1, '1.1.1.2.50.0.1.0001', 'IPTU');\n"
            "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (2, 2, '1.1.1.2.50.0.1.0001', 'IPTU');\n"
            "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (3, 2, '1112.50.02.00', 'ITBI');\n"
            "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (4, 2, '1718.00.00', 'FPM');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES"
            " (1, 1, 1, 1, '1.1.1.2.50.0.1.0001', 'N');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES"
            " (2, 2, 1, 1, '1.1.1.2.50.0.1.0001', 'N');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA, COD_KAVO) VALUES"
            " (3, 2, 2, 12, '1112.50.02.00', 'N', 'OLD');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA, COD_KAVO) VALUES"
            " (4, 2, 3, 1, '1718.00.00', 'N', 'X');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES"
            " (5, 2, 4, 1, '1.1.1.2.50.0.1.0001', 'S');\n"));
        platform::data::ClientDataSet tabela;
        tabelaskavo::cria(tabela, tabelaskavo::camposEspecificacao());
        const auto linha = [&](const char *ano, const char *codigo) {
            tabela.appendRecord({ Value(QString::fromLatin1(ano)), Value(QString::fromLatin1(codigo)),
                Value(QStringLiteral("RECEITA ") + QString::fromLatin1(codigo)), Value(QStringLiteral("1")) });
        };
        // The 2025 row would make the first revenue ambiguous if the year were not looked at.
        linha("2025", "111250010009");
        for (const char *codigo :
            { "111250010001", "1112500200.00", "1112500200.00", "17180000.00.00", "17180000.00.01" })
            linha("2026", codigo);
        QDir().mkpath(installation.tabdefFolder());
        tabelaskavo::grava(tabela, core::dm()->ArqEspRecXML);
    }

    QStringList gravados() const
    {
        return valores(QStringLiteral("SELECT DB || ':' || FICHA || ':' || COALESCE(COD_KAVO, '') || ':' ||"
                                      " COALESCE(EXP_KAVO, '') FROM RECDIS ORDER BY PK_RECDIS"));
    }

    static QStringList fichas(RevenueRelationship &modulo)
    {
        QStringList result;
        for (modulo.QRRECDIS.first(); !modulo.QRRECDIS.eof(); modulo.QRRECDIS.next())
            result << modulo.QRRECDIS.fieldByName(QStringLiteral("FICHA")).asString();
        return result;
    }
};

} // namespace

TEST_F(ReceitaTest, AutomaticMatchingKeepsFilledCodesUnlessAskedToOverwrite)
{
    RevenueRelationship modulo(*core::dm());
    modulo.abre();
    modulo.Automatico();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Correlação Efetuada com Sucesso. O Sistema irá fechar a janela!") });
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1::"), QStringLiteral("2:1:111250010001:"), QStringLiteral("2:2:OLD:"),
            QStringLiteral("2:3:X:"), QStringLiteral("2:4::") }));

    RevenueRelationship sobrescreve(*core::dm());
    sobrescreve.CkSobrescrever = true;
    sobrescreve.Automatico();
    // Replaced where there is a match, kept where there is none.
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1::"), QStringLiteral("2:1:111250010001:"),
            QStringLiteral("2:2:1112500200.00:"), QStringLiteral("2:3:X:"), QStringLiteral("2:4::") }));
}

TEST_F(ReceitaTest, EntityChoiceMarkingAndCodeChecks)
{
    RevenueRelationship modulo(*core::dm());
    modulo.abre();
    EXPECT_EQ(modulo.entidades(),
        (QStringList {
            QStringLiteral("<CONSOLIDADO>"), QStringLiteral("12 - CAMARA"), QStringLiteral("1 - PREFEITURA") }));
    EXPECT_EQ(fichas(modulo), (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") }));
    modulo.Aplicar(QStringLiteral("12 - CAMARA"));
    EXPECT_EQ(fichas(modulo), QStringList { QStringLiteral("2") });
    modulo.Aplicar(QString());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Selecione uma Entidade ...") });
    modulo.Aplicar(QStringLiteral("<CONSOLIDADO>"));
    EXPECT_EQ(fichas(modulo).size(), 3);

    installation.dialogs.clear();
    modulo.marcaTodos(true);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Informações Salvas Com Sucesso!") });
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1::"), QStringLiteral("2:1::S"), QStringLiteral("2:2:OLD:S"),
            QStringLiteral("2:3:X:S"), QStringLiteral("2:4::") }));

    const QList<std::pair<QString, bool>> casos { { QString(), true },
        { QStringLiteral("1.1.1.2.5.0.0.1.0.0.0.1"), false }, { QStringLiteral("111250010009"), true } };
    for (const auto &[codigo, marcado] : casos)
        EXPECT_EQ(modulo.codigoMarcado(codigo), marcado) << codigo.toStdString();
    EXPECT_EQ(modulo.descricao(QStringLiteral("111250010001")),
        QString(17, u' ') + QStringLiteral("111250010001  RECEITA 111250010001"));

    // Without the file only empty codes are marked.
    QFile::remove(tabelaskavo::caminho(core::dm()->ArqEspRecXML));
    installation.dialogs.clear();
    RevenueRelationship semArquivo(*core::dm());
    semArquivo.abre();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(QStringLiteral("Tabdef está desatualizado!")));
    EXPECT_FALSE(semArquivo.codigoMarcado(QStringLiteral("X")));
    EXPECT_TRUE(semArquivo.codigoMarcado(QString()));
}

TEST_F(ReceitaTest, ThePickerFiltersByCodeAndDescriptionAndPrintsItsList)
{
    relationships::TFLReceita seletor(*core::dm(), 1, QStringLiteral("1112"), true);
    EXPECT_EQ(seletor.lista().cdsXML.recordCount(), 3);
    seletor.EdDescr->setText(QStringLiteral("' or 'a' = 'a"));
    EXPECT_EQ(seletor.lista().cdsXML.recordCount(), 0);
    seletor.EdDescr->clear();
    seletor.edPesquisa->setText(QStringLiteral("0200"));
    EXPECT_EQ(seletor.lista().codigoAtual(), QStringLiteral("1112500200.00"));
    seletor.preparaImpressao();
    const platform::report::Document documento = seletor.relatorio().render();
    ASSERT_EQ(documento.pageCount(), 1);
    EXPECT_EQ(documento.pages[0].texts().mid(0, 5),
        (QStringList { QStringLiteral("TABELA DA ESPECIFICAÇÃO DA RECEITA  -  KAVO - QZ"),
            QStringLiteral("Página 1 de 1"), QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"),
            QStringLiteral("LANÇ.") }));
    EXPECT_EQ(documento.pages[0].texts().count(QStringLiteral("1112500200.00")), 2);

    // An expense picker without its file ends in the platform's error.
    EXPECT_ANY_THROW({ relationships::TFLReceita despesa(*core::dm(), 2); });
}

TEST_F(ReceitaTest, TheMainWindowsPickerOpensByItsNameAndReadsTheRowClicked)
{
    relationships::instalaTelasRelacionamento();
    std::unique_ptr<QWidget> tela = core::criaTela(QStringLiteral("TFLReceita"));
    auto *seletor = dynamic_cast<relationships::TFLReceita *>(tela.get());
    ASSERT_NE(seletor, nullptr);
    seletor->setProperty("Tag", 1);
    seletor->show();
    ASSERT_GE(seletor->DBGrid1->model()->rowCount(), 2);
    const int codigo = colunaDoCampo(*seletor->DBGrid1, QStringLiteral("CODIGO"));
    clicaCelula(*seletor->DBGrid1, 1, codigo);
    EXPECT_EQ(seletor->lista().codigoAtual(), seletor->DBGrid1->model()->index(1, codigo).data().toString());
}
