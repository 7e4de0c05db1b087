#include "semeadura.h"

#include "validation/seeding/ods.h"

using namespace validation;

namespace {

class SemeaduraOds : public SeedingTest
{
};

} // namespace

TEST(SemeaduraOdsListas, SeventeenGoalsWithTheirTargets)
{
    const QList<int> porObjetivo { 7, 8, 13, 10, 9, 8, 5, 12, 8, 10, 10, 11, 5, 10, 12, 12, 19 };
    ASSERT_EQ(seeding::objetivosOds().size(), 17u);
    ASSERT_EQ(seeding::metasOds().size(), 169u);
    QList<int> contagem(17, 0);
    int anterior = 1;
    for (const seeding::MetaOds &meta : seeding::metasOds()) {
        EXPECT_GE(meta.objetivo, anterior);
        anterior = meta.objetivo;
        ++contagem[meta.objetivo - 1];
    }
    EXPECT_EQ(contagem, porObjetivo);
}

TEST_F(SemeaduraOds, EmptyTablesGetEveryGoalAndTargetLinkedToTheStoredGoal)
{
    // Another database number's goal 1 comes first: its key must not reach this number's targets.
    base.load(QStringLiteral("INSERT INTO OBJETIVO_ODS (PK_OBJETIVO_ODS, DB, OBJETIVOODS, OBJETIVOODSNOME) VALUES (-5, "
                             "2, '1', 'OUTRA');\n"));
    auto objeto = base.objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    objeto->ATUALIZA_OBJETIVO_META_ODS();
    EXPECT_EQ(linhas("OBJETIVO_ODS"), 17);
    EXPECT_EQ(linhas("META_ODS"), 169);
    EXPECT_EQ(valor(QStringLiteral("SELECT OBJETIVOODSNOME FROM OBJETIVO_ODS WHERE DB = 1 AND OBJETIVOODS = '1'")),
        QStringLiteral("Acabar com a pobreza em todas as suas formas, em todos os lugares"));
    EXPECT_EQ(valor(QStringLiteral("SELECT METAODSNOME FROM META_ODS WHERE DB = 1 AND METAODS = '101'")),
        QStringLiteral("Até 2030, erradicar a pobreza extrema para todas as pessoas em todos os lugares, atualmente "
                       "medida como pessoas vivendo com menos de US$ 1,25 por dia"));
    // Every target points at the key its goal was stored under.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM META_ODS M JOIN OBJETIVO_ODS O ON O.PK_OBJETIVO_ODS = "
                                   "M.FK_OBJETIVO_ODS AND O.DB = 1")),
        169);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM META_ODS M JOIN OBJETIVO_ODS O ON O.PK_OBJETIVO_ODS = "
                                   "M.FK_OBJETIVO_ODS WHERE O.OBJETIVOODS = '17'")),
        19);
    EXPECT_EQ(valor(QStringLiteral("SELECT OBJETIVOODSNOME FROM OBJETIVO_ODS WHERE DB = 2 ORDER BY PK_OBJETIVO_ODS")),
        QStringLiteral("OUTRA"));
    EXPECT_TRUE(objeto->Erros().isEmpty());

    // Again: nothing added, the texts written again.
    base.load(QStringLiteral("UPDATE META_ODS SET METAODSNOME = 'ALTERADA' WHERE METAODS = '269' AND DB = 1;\n"));
    objeto->ATUALIZA_OBJETIVO_META_ODS();
    EXPECT_EQ(linhas("META_ODS"), 169);
    EXPECT_NE(valor(QStringLiteral("SELECT METAODSNOME FROM META_ODS WHERE DB = 1 AND METAODS = '269'")),
        QStringLiteral("ALTERADA"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SemeaduraOds, MissingTargetTableIsShownOnce)
{
    base.load(QStringLiteral("DROP TABLE META_ODS;\n"));
    auto objeto = base.objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    objeto->ATUALIZA_OBJETIVO_META_ODS();
    EXPECT_EQ(linhas("OBJETIVO_ODS"), 17);
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral("Atualizando Objetivos e Metas ODS \rErro: ")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().type, platform::ui::MessageType::Error);
}
