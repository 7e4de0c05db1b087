/*
 * Checks the table of D285 report rows built for a given exercise, then the parsing of an entity
 * code from a combo-style text such as "03 - CAMARA - ANEXO".
 */
#include "reports/d285/anexos285.h"

#include <gtest/gtest.h>

using namespace reports::d285;

TEST(Anexos285, ListOfTheExerciseAndEntityItems)
{
    // Keeps the row order, which the check on the last entry below relies on.
    const auto modelos = [](int exercicio) {
        QStringList lista;
        for (const LinhaAnexo285 &l : linhasAnexos285(exercicio, QString::number(exercicio)))
            lista.append(l.MODELO);
        return lista;
    };
    const QStringList de2024 = modelos(2024);
    // Both variants of the list have 21 rows, so the size alone cannot tell 2024 from the other
    // years; the two model names do.
    EXPECT_EQ(de2024.size(), 21);
    EXPECT_TRUE(de2024.contains(QStringLiteral("MODELO 4 - SIMPLIFICADO")));
    EXPECT_FALSE(de2024.contains(QStringLiteral("MODELO 11")));
    for (int exercicio : { 2023, 2025, 2026 }) {
        const QStringList outra = modelos(exercicio);
        EXPECT_EQ(outra.size(), 21) << exercicio;
        EXPECT_FALSE(outra.contains(QStringLiteral("MODELO 4 - SIMPLIFICADO"))) << exercicio;
        EXPECT_EQ(outra.last(), QStringLiteral("MODELO 11")) << exercicio;
    }

    const QList<LinhaAnexo285> linhas = linhasAnexos285(2025, QStringLiteral("2025"));
    // Rows are picked by zero-based position, so inserting or reordering one shifts the indexes
    // used from here on. Index 2 is model 3, yet its screen name carries the number 10.
    const LinhaAnexo285 &modelo3 = linhas.at(2);
    EXPECT_EQ(modelo3.tela, QStringLiteral("TFrmModelo10_D285"));
    EXPECT_EQ(modelo3.titulo, QStringLiteral("MODELO 03"));
    EXPECT_EQ(modelo3.Delib, QStringLiteral("285_2022"));
    // Only Modelos 1 to 3 need a module right, the accounting module's.
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas.at(i).modulo, i < 3 ? u"CONTAS"_qs : QString()) << linhas.at(i).MODELO.toStdString();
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
    // Only the last four digits of the leading number count: 12345 gives 2345.
    EXPECT_EQ(codEmpDoItem(QStringLiteral("12345 - X")), 2345);
}
