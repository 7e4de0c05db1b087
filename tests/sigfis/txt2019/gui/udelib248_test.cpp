/*
 * Drives the Deliberação 248 screen through its widgets, as a user would, and checks the texts,
 * messages and workbook that result. The fixture builds the screen over the test installation and
 * replaces its company look-up and its spreadsheet opener with functions that only record the
 * call. The tests set the fields, click a button and compare those records and the dialogs' texts.
 * The last test needs no screen and checks the registration alone.
 */
#include "sigfis/txt2019/gui/udelib248.h"

#include "instalacaogerador.h"
#include "xlsxfixture.h"

#include "core/gui/mainwindow/registrotelas.h"
#include "platform/data/dataset.h"
#include "platform/sheet/templateworkbook.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using sigfis::txt2019::TFrmDelib248;

namespace {

class TelaDelib248 : public InstalacaoGerador
{
protected:
    void SetUp() override
    {
        InstalacaoGerador::SetUp();
        tela = std::make_unique<TFrmDelib248>(*core::dm());
        // Returning false stands for a look-up that ended without a choice; the dataset reference
        // stays as it came.
        tela->localizaEmpresa = [this](platform::data::Dataset *&) {
            ++pesquisas;
            return false;
        };
        tela->abrePlanilha = [this](const QString &caminho) {
            abertas << caminho;
            return true;
        };
        tela->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The screen was built on what core::dm() gives, so it goes before the base fixture is
        // taken down.
        tela.reset();
        InstalacaoGerador::TearDown();
    }

    std::unique_ptr<TFrmDelib248> tela;
    int pesquisas = 0;
    QStringList abertas;
};

} // namespace

TEST_F(TelaDelib248, TitleEntityAndTheMessagesBeforeFilling)
{
    EXPECT_EQ(tela->PnTitulo->text(), u"Preencher Planilhas Deliberação 248 - 2026"_s);

    // The entity of this database, not its look-alike in database 2; an unknown code opens the look-up.
    tela->edEmpresa->setText(u"1"_s);
    tela->edEmpresaExit();
    EXPECT_EQ(tela->lblNome->text(), u"PREFEITURA MUNICIPAL"_s);
    tela->edEmpresa->setText(u"9"_s);
    tela->edEmpresaExit();
    EXPECT_EQ(tela->edEmpresa->text(), QString());
    EXPECT_EQ(tela->lblNome->text(), QString());
    EXPECT_EQ(pesquisas, 1);

    const QString modelo = instalacao.filePath(u"Inciso I.xlsx"_s);
    // The file must exist, or the third case below would stop at the missing-file message.
    writeXlsx(modelo, { { { u"Fonte"_s } } });
    struct Caso
    {
        QString caminho;
        QString empresa;
        QString mensagem;
    };
    // Each case has a single thing wrong, so the one message expected can come from that check
    // alone.
    const QList<Caso> casos {
        { u"  "_s, u"1"_s, u"Selecione o arquivo para preenchimento!"_s },
        { instalacao.filePath(u"nao-existe.xlsx"_s), u"1"_s, u"O arquivo selecionado não existe na pasta!"_s },
        { modelo, u" "_s, u"Selecione a entidade!"_s },
    };
    for (const Caso &caso : casos) {
        dialogs.clear();
        tela->EdtLocal->setText(caso.caminho);
        tela->edEmpresa->setText(caso.empresa);
        QTest::mouseClick(tela->BtnInciso1, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList { caso.mensagem });
    }
    EXPECT_EQ(abertas, QStringList());
}

TEST_F(TelaDelib248, AnIncisoButtonFillsTheChosenFileAndOpensIt)
{
    const QString modelo = instalacao.filePath(u"Inciso IV.xlsx"_s);
    writeXlsx(modelo, { { { u"Tipo"_s, u"Fonte"_s, u"Saldo"_s } } });
    // FONTE_STN '2.700' loses its dot on the way to the sheet: row 2, the first under the
    // headings, gets 2700 in column 2, Fonte.
    carrega(u"INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO) VALUES (1, 1, '228800101');"
            "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
            "(1, 1, '228800101', 1, '2.700', 10, 0);"
            "COMMIT;"_s);
    tela->escolheArquivo = [&modelo] { return modelo; };
    QTest::mouseClick(tela->spArquivo, Qt::LeftButton);
    EXPECT_EQ(tela->EdtLocal->text(), modelo);
    tela->edEmpresa->setText(u"1"_s);
    QTest::mouseClick(tela->BtnInciso4, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList { u"Planilha preenchida com Sucesso!"_s });
    EXPECT_EQ(abertas, QStringList { modelo });
    EXPECT_EQ(platform::sheet::TemplateWorkbook(modelo).value(2, 2), platform::sheet::CellValue::text(u"2700"_s));
}

TEST(Delib248Registro, TheScreenIsRegisteredForTheMainWindow)
{
    sigfis::txt2019::registerScreensDelib248();
    EXPECT_TRUE(core::telaRegistrada(u"TFrmDelib248"_s));
    // The registry outlives this test, so it is emptied for the tests that follow.
    core::limpaRegistroTelas();
}
