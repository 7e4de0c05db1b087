/*
 * Drives two screens, the register of signatories and the one holding the path of a text viewer,
 * with simulated clicks and keys, and checks what the user would see and what was stored. The
 * fixture loads a small database and connects dm to it before a test body builds its screen.
 * Message boxes are collected by installation.dialogs instead of waiting for a user: texts() adds
 * up until clear(), while newTexts() gives those that came since it was last asked. Stored results
 * are read back past the screen, through ownerConnection() or from the INI file.
 */
#include "exercisedatabase.h"

#include "core/config/configuracao.h"
#include "core/config/visualizadortexto.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "relationships/gui/ucadresponsaveis.h"
#include "relationships/gui/ucaminhonotas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TelasCadastroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The company belongs to DB 2, the number refreshConnection gets below. It names an
        // accountant, and the register counts one record on opening although no INSERT written
        // here goes into RESPONSAVEIS.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(2, QStringLiteral("2026"))
            + QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, NOME_CONT, CARGO_CONTADOR)"
                             " VALUES (1, 2, 1, 'PREFEITURA', 'ANA', 'CONTADORA');\n"));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
    }

    // Members are destroyed in reverse order, so dm goes before the installation it is connected
    // to; keep this order.
    ExerciseInstallation installation;
    core::Tdm dm;
};

} // namespace

TEST_F(TelasCadastroTest, TheRegisterSeedsListsAndSavesANewPerson)
{
    relationships::TFrmCadResponsaveis tela(dm);
    tela.show();
    EXPECT_EQ(tela.LblRegistros->text(), QStringLiteral(".: 1 Registros encontrados."));
    EXPECT_FALSE(tela.BtnOk->isEnabled());
    // No row is open yet: changing does nothing.
    QTest::mouseClick(tela.BtnAlterar, Qt::LeftButton);
    EXPECT_FALSE(tela.BtnOk->isEnabled());

    QTest::mouseClick(tela.BtnInserir, Qt::LeftButton);
    // One record exists, so the new one is offered code 2, the key of the SELECT at the end.
    EXPECT_EQ(tela.EdtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(tela.BtnFechar->text(), QStringLiteral("Cancelar"));
    QTest::keyClicks(tela.EdtEmpresa, QStringLiteral("1"));
    QTest::keyClicks(tela.EdtNome, QStringLiteral("BRUNO"));
    QTest::keyClicks(tela.EdtCargo, QStringLiteral("TESOUREIRO"));
    // Only the type of signature is still open. The refused save keeps the insertion going, so
    // choosing the type and clicking again is enough.
    QTest::mouseClick(tela.BtnOk, Qt::LeftButton);
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { QStringLiteral("O Tipo de Assinatura precisa ser informado!") });
    tela.CbTipoRelat->setCurrentIndex(1);
    QTest::mouseClick(tela.BtnOk, Qt::LeftButton);
    // Still the one box of the refused save: a save that succeeds shows none.
    EXPECT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_EQ(tela.LblRegistros->text(), QStringLiteral(".: 2 Registros encontrados."));
    EXPECT_EQ(tela.BtnFechar->text(), QStringLiteral("Fechar"));
    // Column 1 is TIPO_RELAT: the combo's entry 1 is stored as the text CONFERIDO, not as its
    // index.
    EXPECT_EQ(installation.ownerConnection()
                  ->select(QStringLiteral("SELECT NOME, TIPO_RELAT FROM RESPONSAVEIS WHERE CODIGO = 2"))
                  .front()
                  .at(1)
                  .toString(),
        QStringLiteral("CONFERIDO"));
}

// The checks of a save and a deletion's success are plain boxes: no icon, the program's caption.
TEST_F(TelasCadastroTest, TheChecksAndADeletionAreToldInPlainBoxes)
{
    relationships::TFrmCadResponsaveis tela(dm);
    tela.show();
    QTest::mouseClick(tela.BtnInserir, Qt::LeftButton);
    // Pairs of a filling step and the message the next save must give. The steps add up, so their
    // order is that of the screen's checks: company, name, type, post. The first step fills
    // nothing and meets the first check.
    const std::pair<std::function<void()>, QString> passos[] {
        { [] {}, QStringLiteral("Código da Empresa do Responsável precisa ser Informado!") },
        { [&tela] { QTest::keyClicks(tela.EdtEmpresa, QStringLiteral("1")); },
            QStringLiteral("O Nome do Responsável precisa ser Informado!") },
        { [&tela] { QTest::keyClicks(tela.EdtNome, QStringLiteral("BRUNO")); },
            QStringLiteral("O Tipo de Assinatura precisa ser informado!") },
        { [&tela] { tela.CbTipoRelat->setCurrentIndex(1); }, QStringLiteral("O Cargo precisa ser informado!") },
    };
    for (const auto &[preenche, mensagem] : passos) {
        preenche();
        QTest::mouseClick(tela.BtnOk, Qt::LeftButton);
        EXPECT_EQ(installation.dialogs.newTexts(), QStringList { mensagem });
    }
    QTest::keyClicks(tela.EdtCargo, QStringLiteral("TESOUREIRO"));
    QTest::mouseClick(tela.BtnOk, Qt::LeftButton);
    EXPECT_TRUE(installation.dialogs.newTexts().isEmpty());

    QTest::mouseClick(tela.BtnUltimo, Qt::LeftButton);
    // Stops here if the last record is not the new one, as the click below would delete another
    // person.
    ASSERT_EQ(tela.EdtNome->text(), QStringLiteral("BRUNO"));
    QTest::mouseClick(tela.BtnExcluir, Qt::LeftButton);
    // The success message is the only new box, so the deletion asks no question first.
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Exclusão efetuada com Sucesso!") });
    EXPECT_EQ(installation.ownerConnection()->select(QStringLiteral("SELECT NOME FROM RESPONSAVEIS")).size(), 1u);
    // Four refused saves and one deletion make five; the save that went through added none.
    ASSERT_EQ(installation.dialogs.messages().size(), 5);
    for (const platform::ui::Message &caixa : installation.dialogs.messages()) {
        SCOPED_TRACE(caixa.text.toStdString());
        EXPECT_EQ(caixa.type, platform::ui::MessageType::Custom);
        EXPECT_EQ(caixa.caption, platform::ui::Dialogs::defaultCaption(platform::ui::MessageType::Custom));
    }
}

TEST_F(TelasCadastroTest, EnterAndTheArrowsMoveBetweenTheRecordsEdits)
{
    relationships::TFrmCadResponsaveis tela(dm);
    tela.show();
    // A widget only has the focus while its window is active, so without this the hasFocus()
    // checks would fail.
    QApplication::setActiveWindow(&tela);
    QTest::mouseClick(tela.BtnInserir, Qt::LeftButton);
    tela.EdtNome->setFocus();
    ASSERT_TRUE(tela.EdtNome->hasFocus());
    QTest::keyClick(tela.EdtNome, Qt::Key_Return);
    QWidget *seguinte = QApplication::focusWidget();
    EXPECT_NE(seguinte, tela.EdtNome);
    // The widget that follows is not named, only required to be another one; it must exist before
    // a key is sent to it.
    ASSERT_NE(seguinte, nullptr);
    QTest::keyClick(seguinte, Qt::Key_Up);
    EXPECT_TRUE(tela.EdtNome->hasFocus());
    // Down has to reach the same widget as Return did.
    QTest::keyClick(tela.EdtNome, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), seguinte);
}

TEST_F(TelasCadastroTest, TheViewerPathIsSavedAsTypedAndRunsOnlyAnExecutableWithTheFileAlone)
{
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("leitor"));
    const QString saida = pasta.filePath(QStringLiteral("argumentos"));
    writeFile(programa, QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n").arg(saida).toUtf8());
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    // The space and the semicolon would split this name if it went through a shell command line.
    // Passed as one argument it gives "1|" followed by the whole path.
    const QString texto = pasta.filePath(QStringLiteral("arq 1; rm -rf x.txt"));

    relationships::TfrmCaminhoNotas tela;
    EXPECT_TRUE(tela.EdtCaminho->text().isEmpty());
    // Saved without a check; the generator's double click starts nothing from it.
    tela.EdtCaminho->setText(pasta.filePath(QStringLiteral("nao_existe")));
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Parâmetro Salvo Com Sucesso!") });
    // A plain box: no icon, the program's caption.
    EXPECT_EQ(installation.dialogs.messages().front().type, platform::ui::MessageType::Custom);
    EXPECT_EQ(core::LeCaminhoVisualizador(), pasta.filePath(QStringLiteral("nao_existe")));
    EXPECT_FALSE(core::AbreNoVisualizador(texto));

    installation.dialogs.clear();
    tela.EdtCaminho->setText(programa);
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    // Saved twice on purpose: the second save must replace the BLOCO_NOTAS line, which the count
    // of 1 below confirms.
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList {
            QStringLiteral("Parâmetro Salvo Com Sucesso!"), QStringLiteral("Parâmetro Salvo Com Sucesso!") }));
    EXPECT_EQ(readFile(core::miruIniFileName()).count("BLOCO_NOTAS="), 1);

    ASSERT_TRUE(core::AbreNoVisualizador(texto));
    // The viewer runs as a process of its own, so its output is waited for, at most 100 times 50
    // ms, about 5 seconds.
    for (int tentativa = 0; tentativa < 100 && !QFile::exists(saida); ++tentativa)
        QThread::msleep(50);
    // The shell creates the file for the redirection before printf writes to it, so its existence
    // alone does not mean the text is there.
    QThread::msleep(50);
    EXPECT_EQ(QString::fromUtf8(readFile(saida)), QStringLiteral("1|") + texto);

    // A viewer that is no longer an executable is not started.
    QFile::remove(programa);
    EXPECT_FALSE(core::AbreNoVisualizador(texto));
}

// A record that cannot be opened while moving through the register says so.
TEST_F(TelasCadastroTest, ARecordThatCannotBeOpenedIsReported)
{
    relationships::TFrmCadResponsaveis tela(dm);
    tela.show();
    // The rights go only after the screen has opened, so that the failure falls on the move
    // between records. Closing the connection keeps the click from going on with the one opened
    // before the change.
    installation.load(QStringLiteral("REVOKE ALL ON RESPONSAVEIS FROM PUBLIC; COMMIT;"));
    dm.Conexao.close();
    installation.dialogs.clear();
    QTest::mouseClick(tela.BtnUltimo, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Erro ao Abrir o Registro!") });
}
