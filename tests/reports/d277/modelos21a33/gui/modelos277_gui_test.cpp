#include "modelos277_fixture.h"

#include "reports/d277/gui/screens277.h"
#include "reports/d277/gui/uqz_anexos.h"
#include "reports/d277/modelos21a33/gui/umodelo25_d277.h"
#include "reports/d277/modelos21a33/gui/umodelo30_d277.h"
#include "reports/d277/modelos21a33/udmmodelo30_d277.h"

#include "core/gui/mainwindow/registrotelas.h"
#include "dateedit.h"
#include "failingdevice.h"
#include "numedit.h"
#include "platform/report/report.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace reports::d277;

namespace {

// The forms as the launcher opens them: created by class name, the launcher's values set, shown; what they print
// is kept instead of previewed.
class Formularios : public Modelos277
{
protected:
    Formularios()
    {
        installation.load(QStringLiteral(R"(
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) VALUES (-1, 1, '001', 'BANCO DO BRASIL');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BANCO, CONTA, CONTAC) VALUES (-1, 1, 1, '111110601', '001', '0001', '12345-6');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BANCO, CONTA, CONTAC) VALUES (-2, 1, 2, '111110601', '001', '0002', '7777-0');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (-1, 1, '0002', '2024-01-01', 300, 0, '2024-01-01');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, BALCO_KAVO_SAIDA) VALUES (-1, 1, '001.001.001', 'PAPEL A4', '331110100');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, BALCO_KAVO_SAIDA) VALUES (-2, 1, '001.001.002', 'CANETA', '331110100');
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-1, 1, 1, '001.001.001', '01', '2024-03-01', 'E', 250);
INSERT INTO MOVEST (PK_MOVEST, DB, EMPRESA, CADPRO, DESTINO, DATA, TIPO, VALOR) VALUES (-2, 1, 1, '001.001.002', '01', '2024-03-01', 'E', 0);
COMMIT;
)"));
        core::limpaRegistroTelas();
        registerScreens277();
        reports::infra::TdmModelo::dispositivo = [this](platform::report::Report &relatorio) {
            impressos.append(relatorio.name());
            documento = relatorio.render();
        };
    }
    ~Formularios() override
    {
        reports::infra::TdmModelo::dispositivo = nullptr;
        core::limpaRegistroTelas();
    }

    // A registered form with the launcher's values for the entity.
    template <typename Form = reports::infra::TFrmModelo>
    std::unique_ptr<QWidget> abre(const QString &classe, int codEmp, Form **form)
    {
        std::unique_ptr<QWidget> tela = core::criaTela(classe);
        *form = dynamic_cast<Form *>(tela.get());
        if (!*form)
            return tela;
        static_cast<reports::infra::ParametrosModelo &>(**form) = parametros(codEmp);
        return tela;
    }

    // KAVO_DEMO_PDF keeps a picture of the screen there for a look.
    static void guardaTela(QWidget *tela, const QString &nome)
    {
        const QString pasta = testsupport::demoPdfFolder();
        if (!pasta.isEmpty())
            tela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
    }

    QStringList impressos;
    platform::report::Document documento;
};

} // namespace

TEST_F(Formularios, EveryModelIsRegisteredUnderItsLaunchersClassName)
{
    for (const char *classe : { "TFrmModelo25_D277", "TFrmModelo26_D277", "TFrmModelo27_D277", "TFrmModelo29_D277",
             "TFrmModelo30_D277", "TdmModelo31_D277", "TdmModelo33_D277", "TdmModelo33_QI_D277", "TdmModelo33_QIV_D277",
             "TdmModelo35_D277", "TdmModelo35_QI_D277", "TdmModelo35_QIV_D277" })
        EXPECT_TRUE(core::telaRegistrada(QString::fromLatin1(classe))) << classe;
    // A row that prints at once: running the form prints and shows nothing.
    reports::infra::TFrmModelo *form = nullptr;
    const auto tela = abre(u"TdmModelo31_D277"_qs, 0, &form);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->exec(), QDialog::Accepted);
    EXPECT_EQ(impressos, QStringList { u"Relatorio"_qs });
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Formularios, ReconciliationAsksForTheAccountAndPrintsTheTypedOne)
{
    TFrmModelo25_D277 *form = nullptr;
    const auto tela = abre(u"TFrmModelo25_D277"_qs, 0, &form);
    ASSERT_TRUE(form);
    form->Delib = u"277_2018"_qs;
    form->TipoQuadro = u"Q0"_qs;
    form->show();
    EXPECT_TRUE(form->DataFIM->isVisible());
    guardaTela(form, u"tela_modelo25"_qs);
    QTest::mouseClick(form->BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Conta precisa ser Informada. Pesquise uma Conta!"_qs });
    EXPECT_TRUE(impressos.isEmpty());
    form->edConta->setFocus();
    QTest::keyClicks(form->edConta, u"0002"_qs);
    form->edContaC->setFocus(); // leaving the account looks it up
    form->edContaExit();
    EXPECT_EQ(form->lblEmpresa->text(), u"Cód. Entidade: 2"_qs);
    EXPECT_EQ(form->edContaC->text(), u"7777-0"_qs);
    QTest::mouseClick(form->BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(impressos, QStringList { u"relatorioNovo"_qs });
    const QStringList contas = textos(documento, u"dbContac"_qs);
    EXPECT_EQ(contas, QStringList { u"7777-0"_qs });
    EXPECT_EQ(textos(documento, u"dbSaldoAnt"_qs), QStringList { u"300,00"_qs });
}

TEST_F(Formularios, WarehouseScreenShowsTheSyntheticLineAndPrintsTheAnalyticOne)
{
    TFrmModelo30_D277 *form = nullptr;
    const auto tela = abre(u"TFrmModelo30_D277"_qs, 1, &form);
    ASSERT_TRUE(form);
    form->show();
    EXPECT_EQ(form->ValorEstoque->Value().toDouble(), 250.0);
    guardaTela(form, u"tela_modelo30"_qs);
    EXPECT_FALSE(form->ChOcultar->isVisible());
    // The kind changes what shows, not the window's size under the mouse.
    const QSize tamanho = form->size();
    QTest::mouseClick(form->RbAnalitico, Qt::LeftButton);
    EXPECT_TRUE(form->ChOcultar->isVisible());
    EXPECT_FALSE(form->Panel3->isVisible());
    EXPECT_EQ(form->size(), tamanho);
    QTest::mouseClick(form->ChOcultar, Qt::LeftButton);
    QTest::mouseClick(form->BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(impressos, QStringList { u"Analitico"_qs });
    EXPECT_EQ(textos(documento, u"dbDescricao"_qs), QStringList { u"PAPEL A4"_qs }); // the pen has no value
    // Afterwards the panel shows the synthetic line again.
    EXPECT_EQ(form->dmEstoque().cdsEstoque.recordCount(), 1);
    EXPECT_EQ(form->ValorEstoque->Value().toDouble(), 250.0);
}

TEST_F(Formularios, WarehouseSaveThatFailsSaysWhyAndKeepsTheFile)
{
    TFrmModelo30_D277 *form = nullptr;
    const auto tela = abre(u"TFrmModelo30_D277"_qs, 1, &form);
    ASSERT_TRUE(form);
    form->show();
    QFile arquivo(form->dmEstoque().PathARQ);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray anterior = arquivo.readAll();
    arquivo.close();
    installation.dialogs.clear();
    {
        testsupport::ScopedWriteFailure cheio(100, u"MODELO30_D277_QZ.XML"_qs);
        form->GravarClick();
    }
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    const platform::ui::Message &mensagem = installation.dialogs.messages().first();
    EXPECT_EQ(mensagem.text, u"Ocorreu um erro na gravação. Tente Novamente!"_qs);
    EXPECT_EQ(mensagem.caption, u"Atenção"_qs);
    EXPECT_TRUE(mensagem.detail.startsWith(u"Não foi possível gravar o arquivo "_qs)) << mensagem.detail.toStdString();
    EXPECT_TRUE(mensagem.detail.contains(u"MODELO30_D277_QZ.XML"_qs)) << mensagem.detail.toStdString();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), anterior);
}

TEST_F(Formularios, InventoryOptionsNameTheCutOffsAndPrintTheChosenOne)
{
    installation.load(QStringLiteral(R"(
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, CODIGO_PAT, DISCR_PAT, CODIGO_CPL_PAT, DATAE_PAT, EMPRESA_PAT) VALUES (-1, 1, 1, 'PREDIO', '123210101', '2024-02-01', 1);
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DEPRECIACAO_MOV, EMPRESA_MOV) VALUES (-1, 1, 1, 1, 'A', 9000, '2024-02-01', 'N', 1);
UPDATE PT_MOVBEM M SET FK_PT_CADPAT = (SELECT P.PK_PT_CADPAT FROM PT_CADPAT P WHERE P.CODIGO_PAT = M.CODIGO_PAT_MOV);
COMMIT;
)"));
    reports::infra::TFrmModelo *form = nullptr;
    const auto tela = abre(u"TFrmModelo27_D277"_qs, 1, &form);
    ASSERT_TRUE(form);
    form->show();
    auto *opcoes = form->findChild<controls::RadioGroup *>(u"RadioGroup1"_qs);
    ASSERT_TRUE(opcoes);
    EXPECT_EQ(opcoes->button(0)->text(), u"Imprimir Arrolamento de Bens Imóveis em 31/12/2023"_qs);
    EXPECT_EQ(opcoes->button(2)->text(), u"Imprimir Arrolamento de Bens Imóveis de 01/01/2024 até 31/12/2024"_qs);
    guardaTela(form, u"tela_modelo24"_qs);
    QTest::mouseClick(form->BtnImprimir, Qt::LeftButton);
    EXPECT_TRUE(textos(documento, u"dbDiscr"_qs).isEmpty()); // at 31/12/2023 the building was not there
    QTest::mouseClick(opcoes->button(1), Qt::LeftButton);
    QTest::mouseClick(form->BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(textos(documento, u"dbDiscr"_qs), QStringList { u"PREDIO"_qs });

    reports::infra::TFrmModelo *movimento = nullptr;
    const auto tela29 = abre(u"TFrmModelo29_D277"_qs, 0, &movimento);
    ASSERT_TRUE(movimento);
    movimento->show();
    guardaTela(movimento, u"tela_modelo26"_qs);
    QTest::mouseClick(movimento->BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(impressos.last(), u"RelatorioResumo"_qs);
}

TEST_F(Formularios, WarehouseScreenClosesForAUserWithoutItsModules)
{
    usuarioComModulos(u"SNN"_qs);
    TFrmModelo30_D277 *form = nullptr;
    const auto tela = abre(u"TFrmModelo30_D277"_qs, 1, &form);
    ASSERT_TRUE(form);
    form->show();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { u"Usuário não tem permissão nos módulos Patrimônio ou Daridor"_qs });
    EXPECT_FALSE(form->dmEstoque().cdsEstoque.active());
    QTRY_VERIFY(!form->isVisible());
}
