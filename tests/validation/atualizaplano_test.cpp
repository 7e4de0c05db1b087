/*
 * Checks when VERIFICA_SE_ATUALIZA_PLANO asks for a new chart of accounts, which depends on the
 * state, the exercise, the standard-chart flag and the accounts loaded. conta() writes the INSERT
 * statements, a ValidationDatabase loads them, and the object it hands out gives the answer. The
 * second test covers an empty chart, a bad exercise and repeated calls.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace validation;

namespace {

// One account of the chart: code, kind, nature, financial-surplus indicator and the other columns as needed.
QString conta(int chave, const char *balco, const char *tipo, const char *extra = "")
{
    // extra adds one column as NAME=value, split at the first equals sign, and the value brings
    // its own quotes. GRUPO=' ' puts ", GRUPO" after TIPO and ", ' '" after the kind; an empty
    // extra leaves both places blank.
    return QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TIPO%4) VALUES (%1, 1, '%2', '%3'%5);\n")
        .arg(chave)
        .arg(QString::fromLatin1(balco), QString::fromLatin1(tipo),
            *extra ? QStringLiteral(", ") + QString::fromLatin1(extra).section(u'=', 0, 0) : QString(),
            *extra ? QStringLiteral(", ") + QString::fromLatin1(extra).section(u'=', 1) : QString());
}

} // namespace

TEST(AtualizaPlano, SentinelsByStateAndExercise)
{
    struct Case
    {
        const char *uf;
        const char *mexer;
        QString contas;
        bool planoPadrao;
        bool expected;
    };
    const QString comum = conta(1, "111", "A");
    // Neighbouring rows mostly change one thing, so a failure points at its cause. PA in 2019
    // turns true when 218810101 is present, RS in 2019 turns false when 464010100000000 is, and PE
    // reacts to a blank indicator on 237 but not on 2371.
    const QList<Case> cases {
        { "CE", "2024", comum, false, false },
        { "CE", "2023", comum + conta(2, "2371", "A"), false, true }, // an analytical 23 without indicator
        { "CE", "2024", comum + conta(2, "2371", "A"), false, false },
        { "GO", "2023", comum + conta(2, "49992000100", "A"), false, true },
        { "SP", "2023", comum, false, true }, // the current chart's account is missing
        { "SP", "2023", comum + conta(2, "113510801", "A", "IDENTIFICADOR_SUP_FINAN='F'"), false, false },
        { "AC", "2021", comum, false, false },
        { "AC", "2021", comum, true, true }, // the standard chart lacks its 2021 account
        { "RS", "2018", comum, false, false },
        { "RS", "2019", comum, false, true },
        { "RS", "2019", comum + conta(2, "464010100000000", "A"), false, false },
        { "PB", "2024", comum + conta(2, "222", "A", "GRUPO=' '"), false, true },
        { "PB", "2024", conta(1, "111", "A", "GRUPO='1'"), false, false },
        { "PA", "2019", comum + conta(2, "218810101", "A"), false, true },
        { "PA", "2019", comum, false, false },
        { "PA", "2020", comum + conta(2, "2379", "A", "IDENTIFICADOR_SUP_FINAN='F'"), false, true },
        { "PR", "2015", comum + conta(2, "2188101010101000000", "A") + conta(3, "23581", "S"), false, true },
        { "PR", "2015", comum + conta(3, "23581", "S"), false, false },
        { "PR", "2014", comum, false, true },
        { "PE", "2024", conta(1, "237", "A", "IDENTIFICADOR_SUP_FINAN=' '"), false, true },
        { "PE", "2024", conta(1, "2371", "A", "IDENTIFICADOR_SUP_FINAN=' '"), false, false },
        { "MT", "2024", comum, false, true }, // 21111010401 missing from 2017 on
        { "BA", "2024", comum + conta(2, "6221100000000", "A"), false, false },
        { "BA", "2024", comum + conta(2, "6221100000000", "S"), false, true },
    };
    for (const Case &c : cases) {
        // Cases reuse keys 1 and 2, and an account left from one state could decide the next, so
        // the database is made anew inside the loop.
        ValidationDatabase base;
        base.load(c.contas);
        auto objeto = base.objeto(QString::fromLatin1(c.uf), QString::fromLatin1(c.mexer), c.planoPadrao);
        EXPECT_EQ(objeto->VERIFICA_SE_ATUALIZA_PLANO(), c.expected)
            << c.uf << " " << c.mexer << " " << c.contas.toStdString();
    }
}

TEST(AtualizaPlano, EmptyChartAndNonNumericExercise)
{
    ValidationDatabase base;
    auto vazio = base.objeto(QStringLiteral("SP"), QStringLiteral("XXXX"));
    // An empty chart answers true before the exercise is converted, so XXXX does no harm yet.
    EXPECT_TRUE(vazio->VERIFICA_SE_ATUALIZA_PLANO());
    base.load(conta(1, "111", "A"));
    // The same object now finds an account, gets as far as converting XXXX and throws.
    EXPECT_THROW(vazio->VERIFICA_SE_ATUALIZA_PLANO(), std::invalid_argument);
    // The connections were closed on the way out; the next check reconnects.
    auto atual = base.objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    EXPECT_FALSE(atual->VERIFICA_SE_ATUALIZA_PLANO());
    EXPECT_FALSE(atual->VERIFICA_SE_ATUALIZA_PLANO());
}
