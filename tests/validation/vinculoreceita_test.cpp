/*
 * Checks which source values a revenue code is linked to, by state and exercise, and how those
 * links become a list, a yes or no answer and an SQL condition. The links sit in a second
 * database, whose path goes to the object, while the state and exercise come from the client
 * record in the first. A test asks the fixture for an object, which rewrites that record, so it
 * finishes with one object before asking for the next.
 */
#include "fixture.h"

#include <gtest/gtest.h>

using namespace validation;

namespace {

// The reference database: a second fixture database with the links of the test.
struct ReferenceDatabase
{
    ReferenceDatabase()
    {
        base.load(
            QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TIPO) VALUES (1, 1, '111', 'A');"));
        // After the code come the exercise, the state, a flag and the values read as FRG, FRC and
        // VINGRUPO. For GO in 2022 only rows 1 and 2 count: row 3 is flagged S, row 4 is of 2021
        // and the rest belong to MG.
        referencia.load(QStringLiteral(
            "INSERT INTO TABRECEITA_FONTE VALUES (1, '1.1.1.2.50.0.1', '2022', 'GO', 'N', '1500', '01', '100');\n"
            "INSERT INTO TABRECEITA_FONTE VALUES (2, '1.1.1.2.50.0.2', '2022', 'GO', 'N', '1501', '02', '200');\n"
            "INSERT INTO TABRECEITA_FONTE VALUES (3, '1.1.1.2.50.0.3', '2022', 'GO', 'S', '1600', '03', '300');\n"
            "INSERT INTO TABRECEITA_FONTE VALUES (4, '1.1.1.2.50.0.4', '2021', 'GO', 'N', '1700', '04', '400');\n"
            "INSERT INTO TABRECEITA_FONTE VALUES (5, '1.1.1.2.50.0.5', '2022', 'MG', 'N', '1800', '05', '500');\n"
            "INSERT INTO TABRECEITA_FONTE VALUES (6, '9.1.7.2.50.1.1.01', '2022', 'MG', 'N', '1900', '06', '600');\n"
            "INSERT INTO TABRECEITA_FONTE VALUES (7, '9.1.7.2.50.1.2.01', '2022', 'MG', 'N', '2000', '07', '700');\n"));
    }

    std::unique_ptr<TVerificacoesCadastro> objeto(const char *uf, const char *mexer)
    {
        // There is no WHERE, so the change also reaches the record that objects made earlier were
        // built on.
        base.load(QStringLiteral("UPDATE CADCLI SET EST = '%1', MEXER = '%2';").arg(uf, mexer));
        // An owner takes one object at a time, so each object gets a new one. Holding them by
        // pointer keeps the references valid when the vector grows.
        owners.push_back(std::make_unique<QObject>());
        return std::make_unique<TVerificacoesCadastro>(
            *owners.back(), QStringLiteral("1"), base.database.path(), referencia.path(), false, 1);
    }

    ValidationDatabase base;
    testsupport::TestDatabase referencia;
    std::vector<std::unique_ptr<QObject>> owners;
};

} // namespace

TEST(VinculoReceita, LinkedValuesOfTheRevenueCodesPrefix)
{
    ReferenceDatabase bases;
    auto go = bases.objeto("GO", "2022");
    EXPECT_TRUE(go->UtilizaVinculoReceitaFonte());
    // Seven digits: every linked code of 1112500, the "S" rows and other exercises left out.
    EXPECT_EQ(go->RetornaFiltroVincReceita(
                  QStringLiteral("1.1.1.2.50.0.0"), QStringLiteral("frg"), QStringLiteral("FRG"), nullptr),
        QStringLiteral("1500, 1501"));
    // FRG=1501 leaves only row 2, whose FRC is 02. The other two entries must not narrow the
    // result: applied as a condition, 99 would match no row.
    const QStringList filtros { "FRG=1501", "frc=99", "FRC= " };
    EXPECT_EQ(go->RetornaFiltroVincReceita(
                  QStringLiteral("1.1.1.2.50.0.0"), QStringLiteral("FRG, FRC"), QStringLiteral("FRC"), &filtros),
        QStringLiteral("02"));
    // The value only has to begin with a linked one, so 15009 passes through 1500. 1600 fails
    // because its only row is flagged S.
    EXPECT_TRUE(go->ValidaVinculoReceitaFonte(
        QStringLiteral("1112500"), QStringLiteral("15009"), QStringLiteral("FRG"), nullptr));
    EXPECT_FALSE(go->ValidaVinculoReceitaFonte(
        QStringLiteral("1112500"), QStringLiteral("1600"), QStringLiteral("FRG"), nullptr));
    // The same 1600 is accepted for this field although the linked groups are 100 and 200, so the
    // field is not enforced. The condition built for it below is empty for the same reason.
    EXPECT_TRUE(go->ValidaVinculoReceitaFonte(
        QStringLiteral("1112500"), QStringLiteral("1600"), QStringLiteral("vingrupo"), nullptr));
    // No loaded link begins with 4112500, and a code without links does not restrict the value.
    EXPECT_TRUE(go->ValidaVinculoReceitaFonte(
        QStringLiteral("4112500"), QStringLiteral("1600"), QStringLiteral("FRG"), nullptr));
    EXPECT_EQ(go->MontaFiltroVinculoReceitaFonte(
                  QStringLiteral("F.FONTE"), QStringLiteral("1.1.1.2.50.0.0"), QStringLiteral("FRG"), nullptr),
        QStringLiteral(" AND ((F.FONTE LIKE '1500%') OR (F.FONTE LIKE '1501%')) "));
    EXPECT_EQ(go->MontaFiltroVinculoReceitaFonte(
                  QStringLiteral("F.FONTE"), QStringLiteral("1.1.1.2.50.0.0"), QStringLiteral("VinGrupo"), nullptr),
        QString());

    auto mg = bases.objeto("MG", "2022");
    // Ten digits for a 9 that is not 999; eight otherwise.
    EXPECT_EQ(mg->RetornaFiltroVincReceita(
                  QStringLiteral("9.1.7.2.50.1.1.01"), QStringLiteral("FRG"), QStringLiteral("FRG"), nullptr),
        QStringLiteral("1900"));
    // The first eight digits, 11125005, match row 5, so the final 99 plays no part.
    EXPECT_EQ(mg->RetornaFiltroVincReceita(
                  QStringLiteral("1.1.1.2.50.0.5.99"), QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPO"), nullptr),
        QStringLiteral("500"));
}

TEST(VinculoReceita, OtherStatesAndTheColumnList)
{
    ReferenceDatabase bases;
    auto sp = bases.objeto("SP", "2022");
    EXPECT_FALSE(sp->UtilizaVinculoReceitaFonte());
    // SP does not use the links, so the result is empty and the malformed column list is not even
    // refused. For GO a similar list raises an exception.
    EXPECT_EQ(sp->RetornaFiltroVincReceita(
                  QStringLiteral("1.1.1.2"), QStringLiteral("X; DROP"), QStringLiteral("X"), nullptr),
        QString());
    EXPECT_TRUE(
        sp->ValidaVinculoReceitaFonte(QStringLiteral("1.1.1.2"), QStringLiteral("1"), QStringLiteral("FRG"), nullptr));
    auto go = bases.objeto("GO", "2022");
    EXPECT_THROW(go->RetornaFiltroVincReceita(QStringLiteral("1.1.1.2.50.0.0"),
                     QStringLiteral("FRG FROM RDB$DATABASE --"), QStringLiteral("FRG"), nullptr),
        std::invalid_argument);
    // After the query (or its refusal) every connection is closed and the general query is back on the exercise.
    EXPECT_EQ(go->RetornaFiltroVincReceita(
                  QStringLiteral("1.1.1.2.50.0.0"), QStringLiteral("FRG"), QStringLiteral("FRG"), nullptr),
        QStringLiteral("1500, 1501"));
    EXPECT_FALSE(go->VERIFICA_SE_ATUALIZA_PLANO());
    // Each state has its own last exercise with links: 2022 for MG and 2023 for GO. The pairs test
    // both sides of each limit.
    const QList<std::tuple<const char *, const char *, bool>> usa { { "MG", "2022", true }, { "MG", "2023", false },
        { "GO", "2023", true }, { "GO", "2024", false } };
    for (const auto &[uf, mexer, esperado] : usa)
        EXPECT_EQ(bases.objeto(uf, mexer)->UtilizaVinculoReceitaFonte(), esperado) << uf << " " << mexer;
}
