/*
 * Checks the list of codes offered for a year: the account plan, taken from the reference
 * database, or the revenue fund sources, taken from the client's. _Exercicio has to be set before
 * _CarregaPlano or _CarregaFonteRec is called, and the searches then narrow the plan that was
 * loaded. Pesquisa filters by the codigo and descricao fields, while PesquisaRegressiva takes a
 * code, shortens it until something matches and leaves the result in codigo. The rows are read
 * from cdsDados.
 */
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "relationships/listagensmsc.h"

#include <gtest/gtest.h>

using relationships::MscCodeList;

namespace {

class MscCodeListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2024")) + clientRecordSql(2, QStringLiteral("2024")));
        // Three of these rows belong in the plan of 2024. The other three each miss on one point:
        // 111000000 has TIPO S, 111110300 is of 2023 and 111110400 is of RJ.
        installation.addReferenceDatabase().load(
            QStringLiteral("INSERT INTO PLANO_KAVO (UF, ANO, CONTA, DESCR, ESPECIFIC, INDICADOR_SUP_FINAN, NATUR, TIPO)"
                           " VALUES ('ZZ', 2024, '111110100', 'CAIXA', 'P123X', 'F', 'D', 'A');\n"
                           "INSERT INTO PLANO_KAVO (UF, ANO, CONTA, DESCR, ESPECIFIC, INDICADOR_SUP_FINAN, NATUR, TIPO)"
                           " VALUES ('ZZ', 2024, '111110200', 'BANCOS CONTA MOVIMENTO', 'P', 'F', 'D', 'A');\n"
                           "INSERT INTO PLANO_KAVO (UF, ANO, CONTA, DESCR, ESPECIFIC, INDICADOR_SUP_FINAN, NATUR, TIPO)"
                           " VALUES ('ZZ', 2024, '113000000', 'CREDITOS', 'P', 'P', 'D', 'A');\n"
                           "INSERT INTO PLANO_KAVO (UF, ANO, CONTA, DESCR, ESPECIFIC, INDICADOR_SUP_FINAN, NATUR, TIPO)"
                           " VALUES ('ZZ', 2024, '111000000', 'SINTETICA', 'P', 'F', 'D', 'S');\n"
                           "INSERT INTO PLANO_KAVO (UF, ANO, CONTA, DESCR, ESPECIFIC, INDICADOR_SUP_FINAN, NATUR, TIPO)"
                           " VALUES ('ZZ', 2023, '111110300', 'ANO ANTERIOR', 'P', 'F', 'D', 'A');\n"
                           "INSERT INTO PLANO_KAVO (UF, ANO, CONTA, DESCR, ESPECIFIC, INDICADOR_SUP_FINAN, NATUR, TIPO)"
                           " VALUES ('RJ', 2024, '111110400', 'OUTRO ESTADO', 'P', 'F', 'D', 'A');\n"));
        dm.DataModuleCreate();
        // The session is on database 2, so fund sources stored under database 1 have to stay out
        // of the list.
        dm.CadCli->refreshConnection(2);
    }

    static QStringList codigos(MscCodeList &lista)
    {
        QStringList result;
        // An empty list is answered before cdsDados is touched, so the helper also serves searches
        // that find nothing.
        if (lista.vazia())
            return result;
        for (lista.cdsDados.first(); !lista.cdsDados.eof(); lista.cdsDados.next())
            result << lista.cdsDados.fieldByName(QStringLiteral("CODIGO")).asString();
        return result;
    }

    ExerciseInstallation installation { 2024 };
    core::Tdm dm;
};

} // namespace

TEST_F(MscCodeListTest, ThePlanOfTheYearNarrowedByCodeAndDescription)
{
    MscCodeList lista(dm);
    lista._Exercicio = QStringLiteral("2024");
    lista._CarregaPlano();
    EXPECT_EQ(codigos(lista),
        (QStringList { QStringLiteral("111110100"), QStringLiteral("111110200"), QStringLiteral("113000000") }));
    lista.cdsDados.first();
    // The final X of ESPECIFIC is dropped: P123X is listed as P123.
    EXPECT_EQ(lista.cdsDados.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("P123"));

    struct Caso
    {
        QString codigo, descricao;
        QStringList esperado;
    };
    // The blank in "1 3" stands in for the second digit of 113000000, and a code of just a dot and
    // a blank filters nothing. "bancos" finds BANCOS, so case doesn't count. The text with quotes
    // is compared as an ordinary description, and as no account starts with it the result is empty
    // instead of the whole plan.
    const QList<Caso> casos {
        { QStringLiteral("11111"), QString(), { QStringLiteral("111110100"), QStringLiteral("111110200") } },
        { QStringLiteral("1 3"), QString(), { QStringLiteral("113000000") } },
        { QString(), QStringLiteral("bancos"), { QStringLiteral("111110200") } },
        // A prefix match: a word in the middle of the description does not count.
        { QString(), QStringLiteral("MOVIMENTO"), {} },
        { QStringLiteral("1"), QStringLiteral("' OR ''='"), {} },
        { QStringLiteral(". "), QString(),
            { QStringLiteral("111110100"), QStringLiteral("111110200"), QStringLiteral("113000000") } },
    };
    // One list object runs the cases in turn, so a search must start from the whole plan and not
    // from the last result: the final case gets three codes right after two searches that found
    // none.
    for (const Caso &caso : casos) {
        lista.codigo = caso.codigo;
        lista.descricao = caso.descricao;
        lista.Pesquisa();
        EXPECT_EQ(codigos(lista), caso.esperado) << caso.codigo.toStdString() << '/' << caso.descricao.toStdString();
    }
}

TEST_F(MscCodeListTest, TheRegressiveSearchShortensTheCodeTwoCharactersAtATime)
{
    MscCodeList lista(dm);
    lista._Exercicio = QStringLiteral("2024");
    lista._CarregaPlano();
    // 1111109999 and then 11111099 match nothing; 111110 starts two accounts, so the shortening
    // stops there.
    lista.PesquisaRegressiva(QStringLiteral("1111109999"));
    EXPECT_EQ(lista.codigo, QStringLiteral("111110"));
    EXPECT_EQ(codigos(lista), (QStringList { QStringLiteral("111110100"), QStringLiteral("111110200") }));

    // A single character can't give up two, so the search ends without rows instead of reaching
    // the empty code that lists the whole plan.
    lista.PesquisaRegressiva(QStringLiteral("9"));
    EXPECT_TRUE(codigos(lista).isEmpty());

    // Shortened to nothing: the whole list.
    lista.PesquisaRegressiva(QStringLiteral("99"));
    EXPECT_EQ(codigos(lista).size(), 3);
}

TEST_F(MscCodeListTest, RevenueFundSourcesFromTheNationalListOfTheYear)
{
    // 1.500 is in both databases under different names, so the description checked below tells
    // which one was read. 1.503 is listed for 2024 but not for 2023, and 1.001.0000 for none of
    // the years tried.
    installation.load(QStringLiteral(
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (1, 1, '1.500', 'OUTRA BASE');\n"
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (2, 2, '1.500', 'RECURSOS LIVRES');\n"
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (3, 2, '1.503', 'NOVA EM 2024');\n"
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (4, 2, '1.001.0000', 'ANTIGA');\n"));
    MscCodeList lista(dm);
    lista._Exercicio = QStringLiteral("2024");
    lista._CarregaFonteRec();
    EXPECT_EQ(codigos(lista), (QStringList { QStringLiteral("1.500"), QStringLiteral("1.503") }));
    lista.cdsDados.first();
    EXPECT_EQ(lista.cdsDados.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("RECURSOS LIVRES"));
    EXPECT_EQ(lista.mascaraCodigo, QStringLiteral("9.999"));

    // The same object is loaded again for other years. A load has to replace the previous list,
    // and 2018, which has no sources here, must leave it empty and not with the row of 2023.
    lista._Exercicio = QStringLiteral("2023");
    lista._CarregaFonteRec();
    EXPECT_EQ(codigos(lista), QStringList { QStringLiteral("1.500") });
    lista._Exercicio = QStringLiteral("2018");
    lista._CarregaFonteRec();
    EXPECT_TRUE(codigos(lista).isEmpty());
}
