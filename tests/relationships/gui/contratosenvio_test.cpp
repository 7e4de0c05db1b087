#include "contratosenvioteste.h"

#include "aguardesvistos.h"
#include "cliquegrade.h"
#include "core/app/applicationcontext.h"
#include "core/gui/lookups/localiza.h"
#include "relationships/gui/ucontratosenvio.h"
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

TEST_F(ContratosEnvioTest, ThePanesAndThePerContractBoxFollowTheContractClicked)
{
    relationships::TFrmContratosEnvio tela(dm);
    tela.show();
    QTableView &contratos = *tela.GridContratos;
    ASSERT_EQ(contratos.model()->rowCount(), 2);
    const int codigo = colunaDoCampo(contratos, QStringLiteral("CODIGO"));
    // The contracts are listed newest first: 0002/26 is not the first row when the other is chosen after it.
    const int segundo = contratos.model()->index(0, codigo).data().toString() == u"0002/26" ? 0 : 1;
    const int primeiro = 1 - segundo;
    clicaCelula(contratos, primeiro, codigo);
    clicaCelula(contratos, segundo, codigo);
    EXPECT_EQ(tela.GridAditamentos->model()->rowCount(), 0);
    EXPECT_EQ(tela.GridApostilamentos->model()->rowCount(), 1);

    tela.Paginas->setCurrentIndex(1);
    tela.ChDoContratoApostilamentos->click();
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSAPOSTILAMENTO")),
        (QStringList { QStringLiteral("5|N"), QStringLiteral("10|S") }));
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSADITAMENTO")),
        (QStringList { QStringLiteral("1|N"), QStringLiteral("10|"), QStringLiteral("11|N") }));

    clicaCelula(contratos, primeiro, codigo);
    EXPECT_EQ(tela.GridAditamentos->model()->rowCount(), 2);
    EXPECT_EQ(contratos.currentIndex().row(), primeiro);
}

// "Enviado?" is a picture: one for "S", another for "N", empty and no value alike.
TEST_F(ContratosEnvioTest, TheFlagIsDrawnAsTheSentOrNotSentPicture)
{
    relationships::TFrmContratosEnvio tela(dm);
    tela.show();
    QTableView &contratos = *tela.GridContratos;
    const int codigo = colunaDoCampo(contratos, QStringLiteral("CODIGO"));
    clicaCelula(contratos, contratos.model()->index(0, codigo).data().toString() == u"0001/26" ? 0 : 1, codigo);
    QTableView &aditamentos = *tela.GridAditamentos;
    ASSERT_EQ(aditamentos.model()->rowCount(), 2);
    const int enviado = colunaDoCampo(aditamentos, QStringLiteral("ENVIOU_KAVO"));
    ASSERT_GE(enviado, 0);
    const auto desenho = [&](const QModelIndex &celula) {
        QImage imagem(40, 24, QImage::Format_ARGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        QStyleOptionViewItem opcao;
        opcao.initFrom(&aditamentos);
        opcao.rect = imagem.rect();
        aditamentos.itemDelegateForIndex(celula)->paint(&pintor, opcao, celula);
        return imagem;
    };
    QImage vazio(40, 24, QImage::Format_ARGB32);
    vazio.fill(Qt::white);
    QList<std::pair<QString, QImage>> celulas;
    for (int linha = 0; linha < aditamentos.model()->rowCount(); ++linha) {
        const QModelIndex celula = aditamentos.model()->index(linha, enviado);
        celulas.append({ celula.data(Qt::EditRole).toString(), desenho(celula) });
        EXPECT_NE(celulas.last().second, vazio) << "row " << linha << " has no picture";
    }
    // 0001/26's amendments: one "N", one without a value; both not sent, the same picture. A click sends one.
    EXPECT_NE(celulas.at(0).first, celulas.at(1).first);
    EXPECT_EQ(celulas.at(0).second, celulas.at(1).second);
    clicaCelula(aditamentos, 1, enviado);
    ASSERT_EQ(aditamentos.model()->index(1, enviado).data(Qt::EditRole).toString(), QStringLiteral("S"));
    const QImage enviadoDesenho = desenho(aditamentos.model()->index(1, enviado));
    EXPECT_NE(enviadoDesenho, celulas.at(0).second);
    EXPECT_NE(enviadoDesenho, vazio);
}

// The description boxes show the amendment and the apostille clicked, not the first of the list.
TEST_F(ContratosEnvioTest, TheDescriptionBoxesFollowTheRowClicked)
{
    installation.load(QStringLiteral(
        "UPDATE CONTRATOSADITAMENTO SET DESCRICAO = 'TERMO ' || TERMO || ' DO ADITAMENTO' WHERE DB = 2;"
        "INSERT INTO CONTRATOSAPOSTILAMENTO (PK_CONTRATOSAPOSTILAMENTO, DB, CONTRATO, TERMO, DESCRICAO) VALUES"
        " (11, 2, '0001/26', '7', 'SETIMO APOSTILAMENTO');"
        "INSERT INTO CONTRATOSAPOSTILAMENTO (PK_CONTRATOSAPOSTILAMENTO, DB, CONTRATO, TERMO, DESCRICAO) VALUES"
        " (12, 2, '0001/26', '8', 'OITAVO APOSTILAMENTO');"
        "COMMIT;"));
    relationships::TFrmContratosEnvio tela(dm);
    tela.show();
    QTableView &contratos = *tela.GridContratos;
    const int codigo = colunaDoCampo(contratos, QStringLiteral("CODIGO"));
    clicaCelula(contratos, contratos.model()->index(0, codigo).data().toString() == u"0001/26" ? 0 : 1, codigo);

    for (QTableView *grade : { tela.GridAditamentos, tela.GridApostilamentos }) {
        tela.Paginas->setCurrentIndex(grade == tela.GridAditamentos ? 0 : 1);
        ASSERT_EQ(grade->model()->rowCount(), 2);
        const int termo = colunaDoCampo(*grade, QStringLiteral("TERMO"));
        clicaCelula(*grade, 1, termo);
        const QString clicado = grade->model()->index(1, termo).data().toString();
        const QString esperado = grade == tela.GridAditamentos
            ? QStringLiteral("TERMO %1 DO ADITAMENTO").arg(clicado)
            : (clicado == u"7" ? QStringLiteral("SETIMO APOSTILAMENTO") : QStringLiteral("OITAVO APOSTILAMENTO"));
        const QPlainTextEdit *memo = grade == tela.GridAditamentos ? tela.MemoAditamento : tela.MemoApostilamento;
        EXPECT_EQ(memo->toPlainText(), esperado);
    }
}

// Marking every listed contract shows the wait window while it runs.
TEST_F(ContratosEnvioTest, MarkingEveryContractShowsTheWaitWindow)
{
    relationships::TFrmContratosEnvio tela(dm);
    tela.show();
    AguardesVistos aguardes;
    installation.dialogs.queueAnswer(Button::Yes);
    tela.ChContratos->click();
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().at(0).caption, QStringLiteral("Deseja Continuar?"));
    EXPECT_EQ(aguardes.mostrados, 1);
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOS")),
        (QStringList {
            QStringLiteral("1|S"), QStringLiteral("10|S"), QStringLiteral("11|S"), QStringLiteral("12|N") }));
}

// Leaving "Entidade" with a number no entity has opens the entity search, and its choice fills the field.
TEST_F(ContratosEnvioTest, LeavingTheEntityWithAnUnknownNumberOpensTheSearch)
{
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);"
                                     "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 1, 9, "
                                     "'OUTRA BASE');"
                                     "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 1, "
                                     "'PREFEITURA');"
                                     "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (3, 2, 2, "
                                     "'CAMARA');"
                                     "COMMIT;"));
    // The entity search reads the program's own data module, as in the program.
    core::ApplicationContext contexto;
    contexto.create({ QStringLiteral("kavoqz") });
    ASSERT_NE(core::dm(), nullptr) << installation.dialogs.texts().join(u'\n').toStdString();
    core::dm()->CadCli->refreshConnection(2);
    relationships::TFrmContratosEnvio tela(*core::dm());
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    for (const auto &[numero, abre] : { std::pair { "2", false }, { "9", true } }) {
        SCOPED_TRACE(numero);
        bool aberta = false;
        QTimer::singleShot(0, &tela, [&aberta] {
            if (auto *pesquisa = qobject_cast<core::TFrmPesquisaEmpresa *>(QApplication::activeModalWidget())) {
                aberta = true;
                pesquisa->reject();
            }
        });
        tela.EdEntidade->setFocus();
        tela.EdEntidade->clear();
        QTest::keyClicks(tela.EdEntidade, QString::fromLatin1(numero));
        tela.EdCodigo->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(aberta, abre);
    }
}
