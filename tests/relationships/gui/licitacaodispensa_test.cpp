#include "licitacaodispensateste.h"

#include "cliquegrade.h"
#include "relationships/gui/ulicitacaodispensa.h"
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTest>

TEST(LicitacaoDispensaTest, TheBasisChosenOnTheScreenGoesToTheRowClicked)
{
    ExerciseInstallation installation;
    installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
        + QString::fromUtf8(licitacoes));
    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(2);

    relationships::TFrmLicitacaoDispensa tela(dm);
    tela.show();
    ASSERT_EQ(tela.Grid->model()->rowCount(), 3);
    clicaCelula(*tela.Grid, 1); // licitation 10
    tela.CbInciso->setCurrentIndex(3);
    Q_EMIT tela.CbInciso->activated(3);
    clicaCelula(*tela.Grid, 2); // licitation 6, then back to 10: the row stays chosen after the write
    clicaCelula(*tela.Grid, 1);
    EXPECT_EQ(tela.CbInciso->currentIndex(), 3);
    const platform::db::Rows gravados = installation.ownerConnection()->select(
        u"SELECT PK_CADLIC FROM CADLIC WHERE INCISO_KAVO IS NOT NULL ORDER BY PK_CADLIC"_qs);
    ASSERT_EQ(gravados.size(), 1u);
    EXPECT_EQ(gravados.front().front().toInt64(), 15);
}

// A click on a column title sorts the list ascending by it: by modality number the waiver of "INEXIGIBILIDADE"
// comes between the two of "DISPENSA".
TEST(LicitacaoDispensaTest, ATitleClickSortsByItsColumn)
{
    ExerciseInstallation installation;
    installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
        + QString::fromUtf8(licitacoes));
    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(2);

    relationships::TFrmLicitacaoDispensa tela(dm);
    tela.show();
    const int numero = colunaDoCampo(*tela.Grid, u"NUMPRO"_qs);
    ASSERT_GE(numero, 0);
    const auto numeros = [&tela, numero] {
        QStringList lista;
        for (int linha = 0; linha < tela.Grid->model()->rowCount(); ++linha)
            lista << tela.Grid->model()->index(linha, numero).data().toString();
        return lista;
    };
    EXPECT_EQ(numeros(), (QStringList { u"1"_qs, u"6"_qs, u"2"_qs }));
    QHeaderView &titulos = *tela.Grid->horizontalHeader();
    QTest::mouseClick(titulos.viewport(), Qt::LeftButton, {},
        QPoint(titulos.sectionViewportPosition(numero) + titulos.sectionSize(numero) / 2, titulos.height() / 2));
    EXPECT_EQ(numeros(), (QStringList { u"1"_qs, u"2"_qs, u"6"_qs }));
}

// The first column is painted apart from the others, odd and even records alike.
TEST(LicitacaoDispensaTest, TheFirstColumnIsPaintedApart)
{
    ExerciseInstallation installation;
    installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
        + QString::fromUtf8(licitacoes));
    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(2);
    relationships::TFrmLicitacaoDispensa tela(dm);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    QTableView &grade = *tela.Grid;
    ASSERT_EQ(grade.model()->rowCount(), 3);
    const QImage imagem = grade.viewport()->grab().toImage();
    const auto cor = [&](int linha, int posicao) {
        const QRect celula
            = grade.visualRect(grade.model()->index(linha, grade.horizontalHeader()->logicalIndex(posicao)));
        return imagem.pixelColor(celula.left() + 2, celula.top() + 2);
    };
    // Row 0 is the selected one; row 1 is the second record, row 2 the third.
    EXPECT_EQ(cor(1, 0), grade.palette().color(QPalette::Window));
    EXPECT_EQ(cor(2, 0), QColor(0xEA, 0xF4, 0xEA));
    EXPECT_EQ(cor(1, 1), QColor(0x98, 0xCB, 0xCB));
    EXPECT_EQ(cor(2, 1), QColor(0x6B, 0xB6, 0xB6));
    EXPECT_EQ(cor(0, 0), QColor(0xFF, 0xB6, 0x6C));
}
