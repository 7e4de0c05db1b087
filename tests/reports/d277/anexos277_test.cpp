#include "exercisedatabase.h"
#include "failingdevice.h"
#include "launcherindexcheck.h"

#include "reports/d277/anexos277.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "platform/data/clientdataset.h"
#include "platform/os/atomicfile.h"
#include "platform/sheet/newworkbook.h"
#include "platform/sheet/templateworkbook.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace reports::d277;
using platform::sheet::CellValue;

namespace {

void grava(const QString &arquivo, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ModelosEscritorio : public ::testing::Test
{
protected:
    ModelosEscritorio()
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2025")) + QStringLiteral("COMMIT;"));
        context.create({ QStringLiteral("kavoqz") });
        td = installation.tabdefFolder();
    }

    ExerciseInstallation installation { 2025 };
    core::ApplicationContext context;
    QString td;
};

} // namespace

TEST_F(ModelosEscritorio, TheTemplateIsCopiedOnceIntoTheEntitysFolderAndNeverReplaced)
{
    // The template lies in the folder under another letter case.
    grava(td + QStringLiteral("qz/Delib_277_2019/modelo01_2019.XLSX"), "v1");
    QString copia;
    ASSERT_EQ(modelos::preparaCopia(QStringLiteral("MODELO01_2019.xlsx"), 2, copia), modelos::Preparo::Pronta);
    EXPECT_EQ(copia, td + QStringLiteral("qz/Delib_277_2019_ENT02 /MODELO01_2019.xlsx"));
    EXPECT_EQ(le(copia), "v1");

    // The user's edits survive a new template version.
    grava(copia, "editada");
    grava(td + QStringLiteral("qz/Delib_277_2019/modelo01_2019.XLSX"), "v2");
    ASSERT_EQ(modelos::preparaCopia(QStringLiteral("MODELO01_2019.xlsx"), 2, copia), modelos::Preparo::Pronta);
    EXPECT_EQ(le(copia), "editada");

    // The consolidated body has its folder "00 ".
    ASSERT_EQ(modelos::preparaCopia(QStringLiteral("MODELO01_2019.xlsx"), 0, copia), modelos::Preparo::Pronta);
    EXPECT_EQ(copia, td + QStringLiteral("qz/Delib_277_2019_ENT00 /MODELO01_2019.xlsx"));
    EXPECT_EQ(le(copia), "v2");
}

TEST_F(ModelosEscritorio, AMissingTemplateCreatesNothingAndAFolderThatCannotBeMadeLeavesNoCopy)
{
    // An older copy of a template the folder no longer has.
    grava(td + QStringLiteral("qz/Delib_277_2019_ENT03 /MODELO07_2019.xlsx"), "antiga");
    QString copia;
    EXPECT_EQ(modelos::preparaCopia(QStringLiteral("MODELO07_2019.xlsx"), 3, copia), modelos::Preparo::SemModelo);
    EXPECT_EQ(modelos::preparaCopia(QStringLiteral("MODELO07_2019.xlsx"), 4, copia), modelos::Preparo::SemModelo);
    EXPECT_FALSE(QFileInfo::exists(td + QStringLiteral("qz/Delib_277_2019_ENT04 ")));
    EXPECT_EQ(modelos::mensagemSemModelo(),
        QStringLiteral("Arquivo Não encontrado, Efetue uma Atualização do Módulo: \"MIRU - Auxiliares (Tabdef)\"!"));

    // A file where the entity's folder should be: the copy cannot be made.
    grava(td + QStringLiteral("qz/Delib_277_2019/MODELO07_2019.xlsx"), "v1");
    grava(td + QStringLiteral("qz/Delib_277_2019_ENT05 "), "não é pasta");
    QString motivo;
    EXPECT_EQ(
        modelos::preparaCopia(QStringLiteral("MODELO07_2019.xlsx"), 5, copia, &motivo), modelos::Preparo::SemCopia);
    EXPECT_EQ(motivo, QStringLiteral("o caminho não é uma pasta"));
}

TEST_F(ModelosEscritorio, ACopyThatCannotBeWrittenIsToldWithItsReasonAndLeavesNothing)
{
    grava(td + QStringLiteral("qz/Delib_277_2019/MODELO07_2019.xlsx"), "v1");
    QString copia;
    QString motivo;
    {
        testsupport::ScopedWriteFailure cheio(0);
        EXPECT_EQ(
            modelos::preparaCopia(QStringLiteral("MODELO07_2019.xlsx"), 6, copia, &motivo), modelos::Preparo::SemCopia);
    }
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_EQ(modelos::mensagemSemCopia(copia, motivo),
        QStringLiteral("Não foi possível copiar o modelo para a pasta da entidade: %1\r\rMotivo: disco cheio.")
            .arg(copia));

    // A folder under the copy's name.
    QDir().mkpath(copia);
    EXPECT_EQ(
        modelos::preparaCopia(QStringLiteral("MODELO07_2019.xlsx"), 6, copia, &motivo), modelos::Preparo::SemCopia);
    EXPECT_EQ(motivo, QStringLiteral("há uma pasta com o nome da cópia"));
}

TEST_F(ModelosEscritorio, TheTransferTermGetsTheKeeperAndTheAccountantOfTheirPositions)
{
    platform::sheet::NewWorkbook nova;
    for (int linha = 34; linha <= 42; ++linha)
        nova.setText(linha, 1, QStringLiteral("Linha %1").arg(linha));
    nova.setText(1, 2, QStringLiteral("TERMO DE TRANSFERÊNCIA"));
    const QString copia = td + QStringLiteral("MODELO19_2019.xlsx");
    nova.save(copia);

    reports::infra::DefinicaoAssinatura d;
    d[0] = { true, QStringLiteral("ANA GUARDA"), QStringLiteral("ALMOXARIFE"), {}, QStringLiteral("501"), 6 };
    // The centre holds another role: its rows stay.
    d[1] = { true, QStringLiteral("BRUNO"), {}, {}, QStringLiteral("502"), 3 };
    d[2] = { true, QStringLiteral("CARLA CONTADORA"), {}, {}, QStringLiteral("503"), 2 };
    modelos::preencheModelo19(copia, d);

    platform::sheet::TemplateWorkbook lida(copia);
    const auto texto = [&lida](int linha) { return lida.value(linha, 1).content(); };
    EXPECT_EQ(texto(35), QStringLiteral("Nome: ANA GUARDA"));
    EXPECT_EQ(texto(36), QStringLiteral("Matrícula: 501"));
    EXPECT_EQ(texto(37), QStringLiteral("Linha 37"));
    EXPECT_EQ(texto(38), QStringLiteral("Linha 38"));
    EXPECT_EQ(texto(39), QStringLiteral("Linha 39"));
    EXPECT_EQ(texto(40), QStringLiteral("Nome: CARLA CONTADORA"));
    EXPECT_EQ(texto(41), QStringLiteral("Matrícula: 503"));
    EXPECT_EQ(texto(34), QStringLiteral("Linha 34"));
    EXPECT_EQ(lida.value(1, 2).content(), QStringLiteral("TERMO DE TRANSFERÊNCIA"));

    // A position switched off leaves its cells; without a definition the workbook is saved as it is.
    d[0].FAZ = false;
    d[2].NOME = QStringLiteral("OUTRA");
    modelos::preencheModelo19(copia, d);
    platform::sheet::TemplateWorkbook relida(copia);
    EXPECT_EQ(relida.value(35, 1).content(), QStringLiteral("Nome: ANA GUARDA"));
    EXPECT_EQ(relida.value(40, 1).content(), QStringLiteral("Nome: OUTRA"));
    EXPECT_NO_THROW(modelos::preencheModelo19(copia, std::nullopt));
}

TEST(ListasAnexos277, RowsOfEachTabTheirTemplatesAndSignatureRows)
{
    const QList<LinhaAnexo277> l2025 = linhasAnexos277(2025);
    const QList<LinhaAnexo277> l2024 = linhasAnexos277(2024);
    ASSERT_EQ(l2025.size(), 59);
    ASSERT_EQ(l2024.size(), 53);
    EXPECT_EQ(l2025[4].arquivo, QStringLiteral("MODELO03A_2025.docx"));
    EXPECT_EQ(l2024[4].arquivo, QStringLiteral("MODELO03A_2019.doc"));
    EXPECT_EQ(l2024[11].MODELO, QStringLiteral("MODELO 6"));
    EXPECT_EQ(l2024[11].imagem, ImagemDocumento);
    EXPECT_EQ(l2024[11].acao, AcaoAnexo277::ModeloPadrao);
    EXPECT_EQ(l2025[22].MODELO, QStringLiteral("MODELO 14 "));
    EXPECT_EQ(l2025[55].tela, QStringLiteral("TFrmModeloCancRestos_D277"));
    EXPECT_EQ(l2025[55].Delib, QStringLiteral("277_2023"));
    EXPECT_EQ(l2024[52].MODELO, QStringLiteral("MODELO 39"));
    EXPECT_EQ(l2025[27].acao, AcaoAnexo277::ModeloExcelAssinado);

    const auto assinaturas = [](const QList<LinhaAnexo277> &linhas) {
        QList<int> posicoes;
        for (int i = 0; i < linhas.size(); ++i) {
            if (linhas[i].linhaAssinatura())
                posicoes.append(i);
        }
        return posicoes;
    };
    EXPECT_EQ(assinaturas(l2025),
        QList<int>({ 1, 2, 3, 24, 27, 29, 30, 31, 32, 33, 35, 36, 37, 39, 40, 43, 45, 46, 49, 55 }));
    EXPECT_EQ(assinaturas(l2024),
        QList<int>({ 1, 2, 3, 21, 24, 26, 27, 28, 29, 30, 32, 33, 34, 36, 37, 40, 42, 43, 46, 52 }));
}

TEST_F(ModelosEscritorio, TheModelListFileHoldsEveryRowWithItsIcon)
{
    const QString arquivo = td + QStringLiteral("277_17.XML");
    grava(arquivo, "antigo");
    gravaListaXML(linhasAnexos277(2024), arquivo);
    platform::data::ClientDataSet lida;
    lida.loadFromFile(arquivo);
    EXPECT_EQ(lida.recordCount(), 53);
    lida.first();
    EXPECT_EQ(lida.fieldValue(QStringLiteral("MODELO")).toString(), QStringLiteral("MODELO 1"));
    EXPECT_EQ(lida.fieldValue(QStringLiteral("ICONE")).toString(), QStringLiteral("E"));
    lida.next();
    EXPECT_EQ(lida.fieldValue(QStringLiteral("ICONE")).toString(), QStringLiteral("N"));
    lida.next();
    lida.next();
    lida.next();
    EXPECT_EQ(lida.fieldValue(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_EQ(lida.fieldValue(QStringLiteral("ICONE")).toString(), QStringLiteral("W"));
}

TEST_F(ModelosEscritorio, AModelListThatCannotBeWrittenKeepsTheFileBefore)
{
    const QString arquivo = td + QStringLiteral("277_17.XML");
    gravaListaXML(linhasAnexos277(2024).mid(0, 2), arquivo);
    QFile antigo(arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    const QByteArray anterior = antigo.readAll();
    antigo.close();
    {
        testsupport::ScopedWriteFailure cheio(100, QStringLiteral("277_17.XML"));
        EXPECT_THROW(gravaListaXML(linhasAnexos277(2024), arquivo), platform::os::FileWriteError);
    }
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), anterior);
}

// The launchers' index names each report row's screen under the row's model, and every screen of the index opens
// from a row of the models list or of "Outros Relatórios".
TEST(ListasAnexos277, TheIndexHoldsTheScreenOfEveryReportRow)
{
    const QList<LinhaAnexo277> linhas = linhasAnexos277(2024) + linhasAnexos277(2025) + linhasOutros277();
    EXPECT_EQ(launcherIndexMismatches(launcherIndex277(), linhas), QStringList());
    EXPECT_EQ(launcherIndex277().size(), 18);
}
