/*
 * Follows the licitation waiver screen from its first listing, through the month and number
 * filters, to the basis text written for one row. Databases 1 and 2 both have a licitation 5 and
 * the session is on 2, so the save must reach only the second.
 */
#include "licitacaodispensateste.h"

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
    // Of database 2, 7 has COMP 1 in a March date, 8 is of 2027 and 9 is a CON4, which leaves
    // these three.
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
    // The listing ran to the end of the rows, so the cursor goes back to licitation 5 before the
    // basis is set.
    tela.cds.first();
    // The index counts from zero: 3 picks the item numbered 04.
    EXPECT_TRUE(tela.defineInciso(3));
    const platform::db::Rows gravado
        = installation.ownerConnection()->select(u"SELECT DB, INCISO_KAVO FROM CADLIC WHERE NUMLIC = 5 ORDER BY DB"_qs);
    ASSERT_EQ(gravado.size(), 2u);
    EXPECT_TRUE(gravado.at(0).at(1).isNull());
    EXPECT_EQ(gravado.at(1).at(1).toString(), u"04 - DISPENSAVEL, ART. 24, INCISO IV, LEI 8.666/93\t\t"_qs);
}
