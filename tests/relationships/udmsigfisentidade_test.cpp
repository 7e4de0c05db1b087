#include "cliquegrade.h"
#include "relacionamentoteste.h"

#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/usigfisentidade.h"
#include "relationships/udmsigfisentidade.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using relationships::TDmSIGFISEntidade;

namespace {

class EntidadeTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        // Database 1's entity 1 comes first: its name would show if the list read another number's rows.
        inicia(
            QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (1, 1, 1, "
                           "'OUTRA BASE', '7');\n"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 1, 'PREFEITURA');\n"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (3, 2, 2, 'CAMARA');\n"));
    }

    void altera(TDmSIGFISEntidade &modulo, int linha, const QString &codigo, const QString &cpf)
    {
        modulo.qryEntidade.setRecNo(linha);
        modulo.qryEntidade.edit();
        modulo.qryEntidade.fieldByName(QStringLiteral("CODAUDESP")).setAsString(codigo);
        modulo.qryEntidade.fieldByName(QStringLiteral("CPF_AUTORID")).setAsString(cpf);
        modulo.qryEntidade.post();
    }

    QStringList gravados() const
    {
        return valores(QStringLiteral("SELECT DB || ':' || EMPRESA || ':' || COALESCE(CODAUDESP, '') || ':' ||"
                                      " COALESCE(CPF_AUTORID, '') FROM TABEMPRESA ORDER BY PK_TABEMPRESA"));
    }

    QStringList auditoria() const
    {
        return valores(QStringLiteral("SELECT ACAO || ' ' || TABELA FROM LOG_DB ORDER BY PK_LOG_DB"));
    }
};

} // namespace

TEST_F(EntidadeTest, SavesTheSessionsEntitiesWithOneAuditEntryPerRow)
{
    TDmSIGFISEntidade modulo(*core::dm(), *core::DmFD());
    modulo.IniciaFormEntidade();
    ASSERT_EQ(modulo.qryEntidade.recordCount(), 2);
    EXPECT_EQ(modulo.qryEntidade.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("PREFEITURA"));

    QString mensagem;
    modulo.GravaDados(mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_TRUE(auditoria().isEmpty());

    altera(modulo, 1, QStringLiteral("101"), QStringLiteral("123.456.789-01"));
    altera(modulo, 2, QStringLiteral("102"), QString());
    modulo.GravaDados(mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Alteração Salva Com Sucesso!"));
    // The CPF is kept as typed through the mask, punctuation included.
    EXPECT_EQ(gravados(),
        (QStringList {
            QStringLiteral("1:1:7:"), QStringLiteral("2:1:101:123.456.789-01"), QStringLiteral("2:2:102:") }));
    EXPECT_EQ(
        auditoria(), (QStringList { QStringLiteral("ALTEROU TABEMPRESA"), QStringLiteral("ALTEROU TABEMPRESA") }));
    EXPECT_FALSE(modulo.qryEntidade.updatesPending());
}

TEST_F(EntidadeTest, ARefusedRowIsShownAndNothingIsSaved)
{
    recusaAtualizacao(QStringLiteral("TABEMPRESA"), QStringLiteral("NEW.CODAUDESP = '999'"));
    TDmSIGFISEntidade modulo(*core::dm(), *core::DmFD());
    modulo.IniciaFormEntidade();
    altera(modulo, 1, QStringLiteral("101"), QString());
    altera(modulo, 2, QStringLiteral("999"), QString());
    QString mensagem;
    modulo.GravaDados(mensagem);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Problemas ao salvar o Arquivo! O seguinte erro ocorreu: \"")));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("linha recusada")));
    EXPECT_EQ(gravados(), (QStringList { QStringLiteral("1:1:7:"), QStringLiteral("2:1::"), QStringLiteral("2:2::") }));
    EXPECT_TRUE(auditoria().isEmpty());

    // The changes are still pending: corrected, the next save writes both.
    altera(modulo, 2, QStringLiteral("102"), QString());
    modulo.GravaDados(mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(
        gravados(), (QStringList { QStringLiteral("1:1:7:"), QStringLiteral("2:1:101:"), QStringLiteral("2:2:102:") }));
}

TEST_F(EntidadeTest, RowsCannotBeAdded)
{
    TDmSIGFISEntidade modulo(*core::dm(), *core::DmFD());
    modulo.IniciaFormEntidade();
    EXPECT_ANY_THROW(modulo.qryEntidade.append());
    EXPECT_EQ(modulo.qryEntidade.recordCount(), 2);
}

TEST_F(EntidadeTest, TheScreensEditsGoToTheEntityClickedOneAfterTheOther)
{
    relationships::TFSIGFISEntidade tela(*core::dm(), *core::DmFD());
    tela.show();
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("CODAUDESP"), QStringLiteral("202")));
    // The next edit goes to the row edited, not to the first one.
    ASSERT_TRUE(digitaNaCelula(
        *tela.DBGrid1, tela.DBGrid1->currentIndex().row(), QStringLiteral("NOME_AUTORID"), QStringLiteral("ANA")));
    QTest::mouseClick(tela.BtnOK, Qt::LeftButton);
    EXPECT_EQ(valores(QStringLiteral("SELECT DB || ':' || EMPRESA || ':' || COALESCE(CODAUDESP, '') || ':' ||"
                                     " COALESCE(NOME_AUTORID, '') FROM TABEMPRESA ORDER BY PK_TABEMPRESA")),
        (QStringList { QStringLiteral("1:1:7:"), QStringLiteral("2:1::"), QStringLiteral("2:2:202:ANA") }));
}

TEST_F(EntidadeTest, TheMandateStartIsTypedThroughTheDateMask)
{
    relationships::TFSIGFISEntidade tela(*core::dm(), *core::DmFD());
    tela.show();
    relationships::GradeRelacionamento &grade = *tela.DBGrid1;
    const int coluna = grade.coluna(QStringLiteral("INIMANDATO_AUTORIDADE"));
    ASSERT_GE(coluna, 0);
    // The second entity, not the first.
    const QRect celula = grade.visualRect(grade.model()->index(1, coluna));
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
    auto *editor = grade.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->inputMask(), QStringLiteral("99/99/9999;_"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("01022025"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text on its next turn of the event loop.
    QCoreApplication::processEvents();
    QTest::mouseClick(tela.BtnOK, Qt::LeftButton);
    EXPECT_EQ(valores(QStringLiteral("SELECT PK_TABEMPRESA || ':' || COALESCE(CAST(INIMANDATO_AUTORIDADE AS "
                                     "VARCHAR(10)), '') FROM TABEMPRESA ORDER BY PK_TABEMPRESA")),
        (QStringList { QStringLiteral("1:"), QStringLiteral("2:"), QStringLiteral("3:2025-02-01") }));
}
