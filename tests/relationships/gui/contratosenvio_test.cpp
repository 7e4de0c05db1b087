#include "contratosenvioteste.h"

#include "cliquegrade.h"
#include "relationships/gui/ucontratosenvio.h"
#include <QCheckBox>
#include <QTabWidget>
#include <QTableView>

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
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSAPOSTILAMENTO")), QStringList { QStringLiteral("10|S") });
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSADITAMENTO")),
        (QStringList { QStringLiteral("1|N"), QStringLiteral("10|"), QStringLiteral("11|N") }));

    clicaCelula(contratos, primeiro, codigo);
    EXPECT_EQ(tela.GridAditamentos->model()->rowCount(), 2);
    EXPECT_EQ(contratos.currentIndex().row(), primeiro);
}
