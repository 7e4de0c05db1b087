#include "cliquegrade.h"
#include "relacionamentoteste.h"

#include "core/helpers/general.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/ufontes.h"
#include "relationships/relacionamentofonte.h"
#include "relationships/relacionamentosequencia.h"
#include "relationships/tabelaskavo.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using platform::data::Value;
using relationships::FundRelationship;
using relationships::FundSequenceRelationship;
namespace tabelaskavo = relationships::tabelaskavo;

namespace {

class FonteTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        // Database 1's fund code comes first, with a court code that would be listed and written otherwise.
        inicia(QStringLiteral(
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOKAVO) VALUES"
            " (1, 1, '1500', 'OUTRA BASE', '1', '999');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, TIPO) VALUES"
            " (2, 2, '1500', 'RECURSOS LIVRES', '1');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOKAVO) VALUES"
            " (3, 2, '1501', 'EDUCACAO', '1', '15.01');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOKAVO) VALUES"
            " (4, 2, '1600', 'SAUDE', '1', '777');\n"));
        platform::data::ClientDataSet fontes;
        tabelaskavo::cria(fontes, tabelaskavo::camposFonteRecurso());
        // The 2025 row would make 777 known if the year filter were missing.
        for (const auto &[ano, codigo] : { std::pair { "2025", "777" }, { "2026", "1500" }, { "2026", "1501" } })
            fontes.appendRecord({ Value(QString::fromLatin1(ano)), Value(QString::fromLatin1(codigo)),
                Value(QStringLiteral("FONTE ") + QString::fromLatin1(codigo)) });
        QDir().mkpath(installation.tabdefFolder());
        tabelaskavo::grava(fontes, core::dm()->ArqFontRecXML);
    }

    QStringList gravados() const
    {
        return valores(QStringLiteral("SELECT DB || ':' || FONCODIGO || ':' || COALESCE(FONCODIGOKAVO, '') || ':' ||"
                                      " COALESCE(SEQUENCIAKAVO, '') FROM FONCODIGO ORDER BY PK_FONCODIGO"));
    }
};

} // namespace

TEST_F(FonteTest, CodesAreLookedUpByTheirDigitsInTheExercisesFile)
{
    FundRelationship modulo(*core::dm());
    modulo.abre();
    ASSERT_EQ(modulo.FONCODIGO.recordCount(), 3);
    const QList<std::pair<QString, bool>> casos { { QString(), true }, { QStringLiteral("15.01"), false },
        { QStringLiteral("15 00"), false }, { QStringLiteral("777"), true } };
    for (const auto &[codigo, marcado] : casos)
        EXPECT_EQ(modulo.codigoMarcado(codigo), marcado) << codigo.toStdString();
    EXPECT_EQ(modulo.descricao(QStringLiteral("15.01")), QString(17, u' ') + QStringLiteral("FONTE 1501"));
    EXPECT_EQ(modulo.descricao(QStringLiteral("777")), QString());

    // Without the court file only empty codes are marked and nothing is described.
    QFile::remove(tabelaskavo::caminho(core::dm()->ArqFontRecXML));
    FundRelationship semArquivo(*core::dm());
    semArquivo.abre();
    EXPECT_TRUE(semArquivo.codigoMarcado(QString()));
    EXPECT_FALSE(semArquivo.codigoMarcado(QStringLiteral("777")));
    EXPECT_EQ(semArquivo.descricao(QStringLiteral("15.01")), QString());
}

TEST_F(FonteTest, PickedSourceAndSequenceAreSaved)
{
    FundRelationship modulo(*core::dm());
    modulo.abre();
    modulo.aplicaFonte(QStringLiteral("1500"));
    modulo.aplicaSequencia(3);
    EXPECT_EQ(modulo.FONCODIGO.state(), platform::data::DatasetState::Edit);
    modulo.Salva();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1500:999:"), QStringLiteral("2:1500:1500:3"), QStringLiteral("2:1501:15.01:"),
            QStringLiteral("2:1600:777:") }));
}

TEST_F(FonteTest, AChangeMadeMeanwhileByAnotherUserRefusesTheSave)
{
    FundRelationship modulo(*core::dm());
    modulo.abre();
    modulo.aplicaFonte(QStringLiteral("1500"));
    modulo.FONCODIGO.next();
    modulo.aplicaFonte(QStringLiteral("1500"));
    installation.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGOKAVO = '1502' WHERE PK_FONCODIGO = 3;"));
    modulo.Salva();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(QStringLiteral("Ocorreu erro ao tentar salvar.")));
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1500:999:"), QStringLiteral("2:1500::"), QStringLiteral("2:1501:1502:"),
            QStringLiteral("2:1600:777:") }));
    EXPECT_TRUE(modulo.FONCODIGO.updatesPending());
}

namespace {

class SequenciaTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        // Database 1's pair comes first; a closed bank-account detail is not listed; the open detail repeats the
        // revenue item's pair.
        inicia(QStringLiteral(
            "INSERT INTO RECDIS (PK_RECDIS, DB, BALCO_KAVO, FONCODIGO) VALUES (1, 1, '999', '1500');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, BALCO_KAVO, FONCODIGO) VALUES (2, 2, '111', '1500');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, BALCO_KAVO, FONCODIGO) VALUES (2, 2, '222', '1500');\n"
            "INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (1, 2, '55');\n"
            "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, BALCO_KAVO, FONCODIGO) VALUES"
            " (1, 2, '55', '111', '1500');\n"
            "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, BALCO_KAVO, FONCODIGO, DATA_ENCERRA) VALUES"
            " (2, 2, '55', '333', '1600', '2025-12-31');\n"
            "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO) VALUES (1, 2, '111', 'RECEITA', 'A');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (2, 2, '1500', 'LIVRES');\n"));
    }

    static QStringList lista(FundSequenceRelationship &modulo)
    {
        QStringList linhas;
        platform::data::Dataset &cache = modulo.cdsXMLCache;
        for (cache.first(); !cache.eof(); cache.next())
            linhas << QStringList { cache.fieldByName(QStringLiteral("BALCO")).asString(),
                cache.fieldByName(QStringLiteral("FONCODIGO")).asString(),
                cache.fieldByName(QStringLiteral("TITCO")).asString(),
                cache.fieldByName(QStringLiteral("FONCODIGODESC")).asString(),
                cache.fieldByName(QStringLiteral("CODIGO_KAVO")).asString() }
                          .join(u'|');
        return linhas;
    }
};

} // namespace

TEST_F(SequenciaTest, PairsOfTheSessionKeepTheirSequences)
{
    FundSequenceRelationship modulo(*core::dm());
    modulo.CarregaRelacionamentoFontes();
    EXPECT_EQ(lista(modulo),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|"), QStringLiteral("222|1500||LIVRES|") }));
    modulo.cdsXMLCache.first();
    modulo.aplicaSequencia(5);
    modulo.Salva();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });

    // A pair no longer used stays with its sequence.
    installation.load(QStringLiteral("DELETE FROM RECDIS WHERE PK_RECDIS = 2; DELETE FROM DESCON_DETALHE;"));
    FundSequenceRelationship outro(*core::dm());
    outro.CarregaRelacionamentoFontes();
    EXPECT_EQ(lista(outro),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|5"), QStringLiteral("222|1500||LIVRES|") }));

    // Without a sequence and matching the search: only the account prefix can match an empty sequence.
    outro.CheckSemParam = true;
    outro.CampoPesquisa = QStringLiteral("1");
    outro.AplicaFiltroFontes();
    EXPECT_TRUE(lista(outro).isEmpty());
    outro.CampoPesquisa = QStringLiteral("2");
    outro.AplicaFiltroFontes();
    EXPECT_EQ(lista(outro), QStringList { QStringLiteral("222|1500||LIVRES|") });

    // Saving an empty view stores nothing and still says it saved.
    installation.dialogs.clear();
    outro.CheckSemParam = false;
    outro.CampoPesquisa = QStringLiteral("9");
    outro.AplicaFiltroFontes();
    outro.Salva();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
}

TEST_F(SequenciaTest, ExportClearAndImportBringTheSequencesBack)
{
    const QString arquivo = installation.dataFolder() + QStringLiteral("sequencias.xml");
    FundSequenceRelationship modulo(*core::dm());
    modulo.CarregaRelacionamentoFontes();
    modulo.aplicaSequencia(7);
    modulo.Limpa(); // never stored: what was typed goes all the same
    EXPECT_EQ(lista(modulo),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|"), QStringLiteral("222|1500||LIVRES|") }));
    modulo.cdsXMLCache.first();
    modulo.aplicaSequencia(7);
    modulo.Salva();
    modulo.Exporta(arquivo);
    modulo.Limpa();
    EXPECT_EQ(lista(modulo),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|"), QStringLiteral("222|1500||LIVRES|") }));
    installation.dialogs.clear();
    modulo.Importa(arquivo);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Operação Concluída com Sucesso!") });
    EXPECT_EQ(lista(modulo).front(), QStringLiteral("111|1500|RECEITA|LIVRES|7"));
}

TEST_F(SequenciaTest, ASequenceTypedInTheGridGoesToThePairClicked)
{
    relationships::TFrmFonteSequencia tela(*core::dm());
    tela.show();
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("CODIGO_KAVO"), QStringLiteral("8")));
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 1);
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    FundSequenceRelationship leitor(*core::dm());
    leitor.CarregaRelacionamentoFontes();
    EXPECT_EQ(lista(leitor),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|"), QStringLiteral("222|1500||LIVRES|8") }));
}
