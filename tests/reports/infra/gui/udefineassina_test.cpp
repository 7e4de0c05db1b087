#include "exercisedatabase.h"

#include "reports/infra/gui/udefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace reports::infra;

namespace {

// Entity 1 of the session's database with its signatories, database 2's look-alike rows first.
class DefinicaoTela : public ::testing::Test
{
protected:
    DefinicaoTela()
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, NOME_CONT, CARGO_CONTADOR, CPF_CONT) VALUES (-1, 2, 1, 'OUTRA BASE', 'OUTRO', 'OUTRO', '000');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, NOME_CONT, CARGO_CONTADOR, CPF_CONT) VALUES (-2, 1, 1, 'PREFEITURA', 'ANA', 'CONTADORA', '222');
INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, NOME, CARGO, CPF) VALUES (-1, 2, 1, 1, 'PREFEITO MUNICIPAL', 'OUTRO', 'OUTRO', '000');
INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, NOME, CARGO, CPF) VALUES (-2, 1, 1, 2, 'SECRETÁRIO DE ADMINISTRAÇÃO', 'RUI', 'SECRETÁRIO', '333');
COMMIT;
)"));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
    }

    std::unique_ptr<TFDefineAssina> abre(const QString &entidade)
    {
        auto tela = std::make_unique<TFDefineAssina>(*core::dm(), dmAssinatura_KAVOQZ());
        tela->VarCodEMP = entidade;
        tela->show();
        return tela;
    }

    void escolhe(TFDefineAssina &tela, int posicao, const QString &papel)
    {
        QComboBox *lista = tela.ComboTipo[posicao];
        lista->setCurrentIndex(lista->findText(papel));
        Q_EMIT lista->activated(lista->currentIndex());
    }

    ExerciseInstallation installation;
    core::ApplicationContext context;
};

} // namespace

TEST_F(DefinicaoTela, EntityWithoutRowIsLabelledConsolidatedAndKeptUnderItsNumber)
{
    auto tela = abre(QStringLiteral("0012"));
    EXPECT_EQ(tela->LabEMP->text(), QStringLiteral(" Empresa: 12 - Consolidado. "));
    EXPECT_TRUE(tela->Check[1]->isChecked());
    EXPECT_TRUE(tela->EdtNome[1]->text().isEmpty());
    tela->EdtNome[0]->setText(QStringLiteral("PRIMEIRO"));
    tela->Check[2]->setChecked(false);
    tela->BtnConfirmaClick();
    tela->EdtNome[0]->setText(QStringLiteral("SEGUNDO"));
    tela->BtnConfirmaClick();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList({ QStringLiteral("Salvo com Sucesso!"), QStringLiteral("Salvo com Sucesso!") }));
    tela.reset();

    platform::data::ClientDataSet arquivo;
    arquivo.loadFromFile(TdmAssinatura_KAVOQZ::Arquivo());
    ASSERT_EQ(arquivo.recordCount(), 1);
    EXPECT_EQ(arquivo.fieldValue(QStringLiteral("COD_EMPRESA")).toString(), u"12");
    EXPECT_EQ(arquivo.fieldValue(QStringLiteral("NOME_ESQUERDA")).toString(), u"SEGUNDO");
    EXPECT_FALSE(arquivo.fieldValue(QStringLiteral("FAZ_DIREITA")).toBool());

    // Shown again, the screen holds what was saved.
    tela = abre(QStringLiteral("12"));
    EXPECT_EQ(tela->EdtNome[0]->text(), u"SEGUNDO");
    EXPECT_FALSE(tela->Check[2]->isChecked());
}

TEST_F(DefinicaoTela, RolesFillNameOfficeAndCpfOrRestoreThePositionFromTheFile)
{
    auto tela = abre(QStringLiteral("1"));
    EXPECT_EQ(tela->LabEMP->text(), QStringLiteral(" Empresa: 1 - PREFEITURA"));
    tela->EdtNome[1]->setText(QStringLiteral("GRAVADO"));
    tela->EdMatricula[1]->setText(QStringLiteral("77"));
    tela->BtnConfirmaClick();
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Salvo com Sucesso!") });

    escolhe(*tela, 1, QStringLiteral("CONTADOR"));
    EXPECT_EQ(tela->EdtNome[1]->text(), u"ANA");
    EXPECT_EQ(tela->EdtCargo[1]->text(), u"CONTADORA");
    EXPECT_EQ(tela->EdtCpf[1]->text(), u"222");
    EXPECT_EQ(tela->EdMatricula[1]->text(), u"77");

    escolhe(*tela, 2, QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO"));
    EXPECT_EQ(tela->EdtNome[2]->text(), u"RUI");
    EXPECT_EQ(tela->EdtCpf[2]->text(), u"333");

    // No such responsible person of this database: the centre comes back from the file, as does the empty role.
    escolhe(*tela, 1, QStringLiteral("PREFEITO MUNICIPAL"));
    EXPECT_EQ(tela->EdtNome[1]->text(), u"GRAVADO");
    escolhe(*tela, 1, QStringLiteral("CONTADOR"));
    escolhe(*tela, 1, QString());
    EXPECT_EQ(tela->EdtNome[1]->text(), u"GRAVADO");
    EXPECT_EQ(tela->ComboTipo[1]->currentIndex(), 0);

    // The role index is what the file keeps.
    escolhe(*tela, 1, QStringLiteral("CONTADOR"));
    tela->BtnConfirmaClick();
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Salvo com Sucesso!") });
    tela.reset();
    tela = abre(QStringLiteral("1"));
    EXPECT_EQ(tela->ComboTipo[1]->currentText(), u"CONTADOR");
    EXPECT_EQ(tela->EdtNome[1]->text(), u"ANA");
}
