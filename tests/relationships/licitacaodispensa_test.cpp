#include "cliquegrade.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "relationships/gui/ulicitacaodispensa.h"
#include "relationships/licitacaodispensa.h"

#include <QComboBox>
#include <QTableView>

#include <gtest/gtest.h>

using relationships::LicitacaoDispensa;

namespace {

// Database 1's licitation 5 comes first: located by its number alone it would take the basis as well.
const char *const licitacoes = R"SQL(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (1, 1, 5, '000005/26', 'DIS1', 3, '2026-03-10', '1', '2026');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (10, 2, 5, '000005/26', 'DIS1', 3, '2026-03-10', '1', '2026');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (11, 2, 6, '000006/25', 'INE9', 3, '2025-03-20', '2', '2025');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (12, 2, 7, '000007/26', 'DIS1', 1, '2026-03-10', '3', '2026');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (13, 2, 8, '000008/27', 'DIS1', 3, '2027-01-10', '4', '2027');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (14, 2, 9, '000009/26', 'CON4', 3, '2026-03-10', '5', '2026');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (15, 2, 10, '000010/26', 'DIS1', 3, '2026-04-10', '6', '2026');
)SQL";

} // namespace

TEST(LicitacaoDispensaTest, HomologatedWaiversUpToTheExerciseGetTheWholeBasisText)
{
    ExerciseInstallation installation;
    installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
        + QString::fromUtf8(licitacoes));
    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(2);

    LicitacaoDispensa tela(dm);
    tela.abre();
    const auto listadas = [&tela] {
        QStringList result;
        for (tela.cds.first(); !tela.cds.eof(); tela.cds.next())
            result << tela.cds.fieldByName(QStringLiteral("NUMLIC")).asString() + u'|'
                    + tela.cds.fieldByName(QStringLiteral("MODALIDADE")).asString();
        return result;
    };
    EXPECT_EQ(listadas(), (QStringList { u"5|DISPENSA"_qs, u"10|DISPENSA"_qs, u"6|INEXIGIBILIDADE"_qs }));

    tela.Mes = u"03"_qs;
    tela.Pesquisar();
    EXPECT_EQ(listadas(), (QStringList { u"5|DISPENSA"_qs, u"6|INEXIGIBILIDADE"_qs }));
    tela.Mes.clear();
    tela.NumLicitacao = u"000006/25"_qs;
    tela.Pesquisar();
    EXPECT_EQ(listadas(), QStringList { u"6|INEXIGIBILIDADE"_qs });

    tela.NumLicitacao.clear();
    tela.Pesquisar();
    tela.cds.first();
    EXPECT_TRUE(tela.defineInciso(3));
    const platform::db::Rows gravado
        = installation.ownerConnection()->select(u"SELECT DB, INCISO_KAVO FROM CADLIC WHERE NUMLIC = 5 ORDER BY DB"_qs);
    ASSERT_EQ(gravado.size(), 2u);
    EXPECT_TRUE(gravado.at(0).at(1).isNull());
    EXPECT_EQ(gravado.at(1).at(1).toString(), u"04 - DISPENSAVEL, ART. 24, INCISO IV, LEI 8.666/93\t\t"_qs);
}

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
