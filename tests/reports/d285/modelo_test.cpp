/*
 * Checks the plain functions behind the D285 models: the texts put into SQL, the wording of
 * declarations and dates, the signature regions of a layout and the list of annexes offered for an
 * exercise. The tests call them on values built on the spot, open no database of their own and
 * share no state, so they can run in any order. Only the signature test changes an object, a
 * layout made anew for each case.
 */
#include "reports/d285/anexos285.h"
#include "reports/d285/modelo.h"

#include <gtest/gtest.h>

using namespace reports::d285;

TEST(ModeloPadrao, SqlHelpersDeclarationAndTexts)
{
    EXPECT_EQ(dataSQL(QStringLiteral("01/02/2024")), QStringLiteral("01.02.2024"));
    // Entity 0 yields an empty filter, so the query it is added to covers all entities. Any real
    // code yields a condition that begins with AND and therefore has to follow an existing WHERE
    // clause.
    EXPECT_EQ(filtroEntidade(QStringLiteral("ENT"), 0), QString());
    EXPECT_EQ(filtroEntidade(QStringLiteral("ENT"), 12), QStringLiteral(" AND (ENT.EMPRESA = 12) "));
    const QString guarda = QStringLiteral(
        "Declaro que os valores acima descritos guardam paridade com o constante nos registros contábeis.");
    const QString naoGuarda
        = QStringLiteral("Declaro que os valores acima descrito não guardam paridade com o constante "
                         "nos registros contábeis, conforme apontado em Notas Explicativas.");
    // Of the values tried, 1 alone gives the wording that the figures disagree; 0 and the
    // out-of-range -1 and 2 fall back to the statement that they agree.
    EXPECT_EQ(textoDeclaracao(1), naoGuarda);
    for (int outro : { 0, -1, 2 })
        EXPECT_EQ(textoDeclaracao(outro), guarda) << outro;
    EXPECT_EQ(textoPeriodo(QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024")),
        QStringLiteral("Período: 01/01/2024 até 31/12/2024"));
    EXPECT_EQ(textoDataRef(QStringLiteral("C"), QStringLiteral("QZ"), QDate(2024, 12, 31)),
        QStringLiteral("C/QZ, 31 de dezembro de 2024."));
    // A one-digit day is padded to two places: 5 March prints as 05 de março.
    EXPECT_EQ(textoDataRef(QStringLiteral("C"), QStringLiteral("QZ"), QDate(2025, 3, 5)),
        QStringLiteral("C/QZ, 05 de março de 2025."));
}

TEST(ModeloPadrao, SignatureBlockByModeAndFlags)
{
    struct Case
    {
        int modo;
        bool esq, cen, dir, soCentroDireita;
        // Visibility of the fixed block, left, centre and right regions afterwards.
        bool fixo, vEsq, vCen, vDir;
    };
    const Case cases[] {
        { 0, true, true, true, false, true, false, false, false },
        { 1, false, false, false, false, false, false, false, false },
        { 1, true, false, true, false, false, true, false, true },
        { 2, false, true, false, false, false, false, true, false },
        // Models that leave the left region as the layout has it (hidden here, shown in the layout).
        { 1, true, true, true, true, false, true, true, true },
        { 0, true, true, true, true, true, true, false, false },
    };
    for (const Case &c : cases) {
        // A new layout for each case, because aplicaAssinaturas changes it in place and with
        // soCentroDireita leaves the left region as found; a reused layout would carry over the
        // previous case's visibility.
        platform::report::Layout layout;
        QList<platform::report::Component> componentes;
        layout::blocoAssinaturas(componentes, 0, 270);
        layout.summary.components = componentes;
        aplicaAssinaturas(layout, c.modo, c.esq, c.cen, c.dir, c.soCentroDireita);
        const auto visivel
            = [&layout](const char *nome) { return layout.component(QString::fromLatin1(nome))->visible; };
        SCOPED_TRACE(testing::Message() << "mode " << c.modo << " flags " << c.esq << c.cen << c.dir);
        EXPECT_EQ(visivel("ppRgAssinaturas"), c.fixo);
        EXPECT_EQ(visivel("ppRegionESQ2"), c.vEsq);
        EXPECT_EQ(visivel("ppRegionCEN2"), c.vCen);
        EXPECT_EQ(visivel("ppRegionDIR2"), c.vDir);
    }
    // A stored layout without the regions is left as it is.
    platform::report::Layout vazio;
    // Nothing is compared afterwards: the call only has to return when the components it looks for
    // do not exist.
    aplicaAssinaturas(vazio, 1, true, true, true);
}

TEST(Anexos285, ListOfTheExerciseAndEntityItems)
{
    const auto modelos = [](int exercicio) {
        QStringList lista;
        for (const LinhaAnexo285 &l : linhasAnexos285(exercicio, QString::number(exercicio)))
            lista.append(l.MODELO);
        return lista;
    };
    const QStringList de2024 = modelos(2024);
    EXPECT_EQ(de2024.size(), 21);
    EXPECT_TRUE(de2024.contains(QStringLiteral("MODELO 4 - SIMPLIFICADO")));
    EXPECT_FALSE(de2024.contains(QStringLiteral("MODELO 11")));
    for (int exercicio : { 2023, 2025, 2026 }) {
        const QStringList outra = modelos(exercicio);
        // The count cannot tell the exercises apart, since 2024 has 21 entries too, so the names
        // are checked as well.
        EXPECT_EQ(outra.size(), 21) << exercicio;
        EXPECT_FALSE(outra.contains(QStringLiteral("MODELO 4 - SIMPLIFICADO"))) << exercicio;
        EXPECT_EQ(outra.last(), QStringLiteral("MODELO 11")) << exercicio;
    }

    const QList<LinhaAnexo285> linhas = linhasAnexos285(2025, QStringLiteral("2025"));
    const LinhaAnexo285 &modelo3 = linhas.at(2);
    // The screen name carries 10 while the title says 03; neither can be derived from the other.
    EXPECT_EQ(modelo3.tela, QStringLiteral("TFrmModelo10_D285"));
    EXPECT_EQ(modelo3.titulo, QStringLiteral("MODELO 03"));
    EXPECT_EQ(modelo3.Delib, QStringLiteral("285_2022"));
    EXPECT_TRUE(modelo3.precisaContas);
    // The trial-balance rows carry the exercise; model 5's first quadro shows its type choice, the others hide it.
    for (int i : { 0, 3, 4, 5, 6, 7, 8 })
        EXPECT_EQ(linhas.at(i).DESCRICAO, QStringLiteral("BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/2025")) << i;
    EXPECT_TRUE(linhas.at(15).tipoVisivel);
    EXPECT_EQ(linhas.at(15).TipoQuadro, QStringLiteral("Q1"));
    EXPECT_FALSE(linhas.at(9).tipoVisivel);
    EXPECT_EQ(
        linhasAnexos285(2024, QStringLiteral("2024")).at(19).tela, QStringLiteral("TFrmModeloCessaoOnerosa_D285_2024"));

    EXPECT_EQ(codEmpDoItem(QStringLiteral("00 - CONSOLIDADO")), 0);
    EXPECT_EQ(codEmpDoItem(QStringLiteral("03 - CAMARA - ANEXO")), 3);
    // A code of five digits keeps its last four, so 12345 gives 2345. In the entry above, the
    // second dash belongs to the name and does not disturb the code 3.
    EXPECT_EQ(codEmpDoItem(QStringLiteral("12345 - X")), 2345);
}
