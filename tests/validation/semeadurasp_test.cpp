/*
 * Runs ATUALIZA_FONTES for SP against a test database and checks the rows it leaves in FONGRUPO,
 * VINGRUPO and VINCODIGO, as well as the messages it shows. Tests load starting rows through base,
 * call semeia for a year and then read the tables back. Several of them run it again over the same
 * database, because the rows left by the first run decide whether the next one writes. The last
 * test leaves semeia aside and starts two runs on separate threads, which share only the database
 * and a locked message recorder.
 */
#include "recordingdialogs.h"
#include "semeadura.h"
#include "testthread.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace validation;

namespace {

class SemeaduraSP : public SeedingTest
{
protected:
    // Builds a new object on each call but works on the one database in base, so a second call in
    // a test is a rerun over the rows left by the first. The object is returned so that the caller
    // can still read Erros().
    std::unique_ptr<TVerificacoesCadastro> semeia(int ano)
    {
        auto objeto = base.objeto(QStringLiteral("SP"), QString::number(ano));
        objeto->ATUALIZA_FONTES();
        return objeto;
    }
    // Name, detail and default flag of an application code of database 1.
    QString codigo(const char *grupo, const char *codigo) const
    {
        // The three columns are joined by SQL concatenation, so a NULL in one of them makes the
        // whole value NULL and the comparison fails.
        return valor(QStringLiteral("SELECT VINCODIGONOME || ' | ' || DETALHAMENTO || ' | ' || PADRAO FROM VINCODIGO "
                                    "WHERE DB = 1 AND VINGRUPO = '%1' AND VINCODIGO = '%2'")
                         .arg(QLatin1String(grupo), QLatin1String(codigo)));
    }
    QString nomeGrupo(const char *grupo) const
    {
        // A group that is absent is expected to read as QString(). QString treats null and empty
        // as equal, so the row counts in the tests are what back up a claim that a group was not
        // written.
        return valor(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE DB = 1 AND VINGRUPO = '%1'")
                         .arg(QLatin1String(grupo)));
    }
    QString lista(const char *sql) const { return valor(QString::fromUtf8(sql)); }
};

// The inner ORDER BY fixes the order of the list. The codes sort as text, so 7001 to 7003 come
// before 701: the third character, 0 against 1, decides.
const char *const codigosDe260
    = "SELECT LIST(VINCODIGO, ',') FROM (SELECT VINCODIGO FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '260' "
      "ORDER BY VINCODIGO)";

} // namespace

TEST_F(SemeaduraSP, From2023WritesTheGroupsAndTheApplicationCodesOnce)
{
    // Rows that exist before: a group without a previous name, and another database's look-alike of it.
    base.load(QStringLiteral(
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (1, 2, '110', 'DE OUTRA BASE');\n"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (2, 1, '110', 'ANTIGO');\n"));
    auto objeto = semeia(2024);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(linhas("FONGRUPO"), 17);
    // COALESCE turns a NULL type into visible text; without it the joined entry would itself be
    // NULL and drop out of the list.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(FONGRUPO || '=' || COALESCE(FONTIPO, 'NULL'), ',') FROM "
                                   "(SELECT FONGRUPO, FONTIPO FROM FONGRUPO WHERE DB = 1 AND FONGRUPO IN ('01', '08', "
                                   "'92', '98') ORDER BY FONGRUPO)")),
        QStringLiteral("01=1,08=NULL,92=92,98=NULL"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '08'")),
        QStringLiteral("EMENDAS PARL. INDIVIDUAIS/LEGIS.MUNIC."));
    // 113 only from 2025; 800 and 801 with their agreement names, no 802 or 803.
    EXPECT_EQ(linhas("VINGRUPO"), 113);
    // The loaded 110 row of database 1 is updated in place and the one of database 2 is not
    // counted: the two-thread test, which loads no rows, reaches the same 113 groups and 137
    // codes.
    EXPECT_EQ(linhas("VINCODIGO"), 137);
    EXPECT_EQ(nomeGrupo("113"), QString());
    EXPECT_EQ(nomeGrupo("802"), QString());
    EXPECT_EQ(codigo("800", "000"),
        QStringLiteral("TRANSF.UNIÃO DEC. EMENDA PARL.IND-Convênios/entidades/fundos | TRANSF.UNIÃO DEC. EMENDA "
                       "PARL.IND-Convênios/entidades/fundos | S"));
    EXPECT_EQ(lista(codigosDe260), QStringLiteral("000,701,702,703"));
    EXPECT_EQ(codigo("260", "703"),
        QStringLiteral("FUNDEB-Complementação da União-VAAR | FUNDEB-Complementação da União-VAAR | S"));
    EXPECT_EQ(codigo("261", "002"),
        QStringLiteral("FUNDEB-Complem.da União-VAAT-Prof.Educação | FUNDEB-Complem.da União-VAAT-Prof.Educação | S"));
    // The code takes the name stored for its group, while the detail is a longer text of its own.
    // The expected value is therefore built from nomeGrupo.
    EXPECT_EQ(codigo("302", "000"),
        nomeGrupo("302")
            + QStringLiteral(" | ATENÇÃO DE MÉDIA E ALTA COMPLEXIDADE AMBULATORIAL E HOSPITALAR - "
                             "Convênios/Entidades/Fundos | S"));
    EXPECT_EQ(codigo("190", "000"),
        QStringLiteral("MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS DETALHADA | MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS DETALHADA | S"));
    EXPECT_EQ(nomeGrupo("511"), QStringLiteral("REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS"));
    // The group kept its previous name; the other database's row is left as it was.
    EXPECT_EQ(valor(QStringLiteral("SELECT VINGRUPONOME || ' < ' || NOME_ANT FROM VINGRUPO WHERE PK_VINGRUPO = 2")),
        QStringLiteral("GERAL < ANTIGO"));
    // Database 2 has the same group number, so a history update without a filter on DB would have
    // filled NOME_ANT here.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(NOME_ANT, 'NULL') FROM VINGRUPO WHERE PK_VINGRUPO = 1")),
        QStringLiteral("NULL"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE DB <> 1 AND PK_VINCODIGO < 900000")), 0);

    // Again: 690 and 601 exist, nothing is written.
    base.load(QStringLiteral("UPDATE VINGRUPO SET VINGRUPONOME = 'ALTERADO' WHERE VINGRUPO = '200' AND DB = 1;\nUPDATE "
                             "FONGRUPO SET FONGRUPODESC = 'ALTERADO' WHERE FONGRUPO = '01' AND DB = 1;\n"));
    // ALTERADO acts as a probe: a run that wrote again would put the standard names back over it.
    semeia(2024);
    EXPECT_EQ(nomeGrupo("200"), QStringLiteral("ALTERADO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '01'")),
        QStringLiteral("ALTERADO"));
    EXPECT_EQ(objeto->Erros(), QString());
}

TEST_F(SemeaduraSP, From2025AddsTheNewCodesAndStopsAtItsMarkers)
{
    auto objeto = semeia(2025);
    // Three more groups and three more codes than for 2024: 113 + 3 = 116 and 137 + 3 = 140.
    EXPECT_EQ(linhas("VINGRUPO"), 116);
    EXPECT_EQ(linhas("VINCODIGO"), 140);
    EXPECT_EQ(nomeGrupo("113"), QStringLiteral("CESSÃO DE DIREITOS CREDITÓRIOS-Convênios/Entidades/Fundos"));
    EXPECT_EQ(valor(QStringLiteral("SELECT VINCODIGONOME FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '801'")),
        QStringLiteral("TRANSF.ESTADO DEC. EMENDA PARL.IND-FINALIDADE DEFINIDA-Convênios/entidades/fundos"));
    EXPECT_EQ(codigo("803", "000"),
        QStringLiteral(
            "TRANSF.ESTADO DEC. EMENDA PARL.IND-TRANSF INDIVIDUAL-Convênios/entidades/fundos | TRANSF.ESTADO "
            "DEC. EMENDA PARL.IND-TRANSF INDIVIDUAL-Convênios/entidades/fundos | S"));
    EXPECT_EQ(nomeGrupo("802"), QStringLiteral("TRANSF.UNIÃO DECORRENTES EMENDA PARL.IND"));

    base.load(QStringLiteral("UPDATE VINGRUPO SET VINGRUPONOME = 'ALTERADO' WHERE VINGRUPO = '200' AND DB = 1;\n"));
    // Groups 113 and 803 now have codes, which is what stops a 2025 run; GuardsOfBothBlocks shows
    // that 113 alone does not.
    semeia(2025);
    EXPECT_EQ(nomeGrupo("200"), QStringLiteral("ALTERADO"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SemeaduraSP, TheFundebComplementsFollowTheCodesOfTheDatabase)
{
    // Another database's 7001 does not count; this database's does.
    base.load(QStringLiteral("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (1, 2, '260', "
                             "'7001');\n"));
    // With no four-digit code in database 1, the complements get the three-digit codes.
    semeia(2023);
    EXPECT_EQ(lista(codigosDe260), QStringLiteral("000,701,702,703"));

    // 601 is gone: the block runs again, now with the four-digit codes; 701 to 703 stay.
    base.load(QStringLiteral("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (2, 1, '999', "
                             "'7002');\nDELETE FROM VINCODIGO WHERE VINGRUPO = '601' AND DB = 1;\n"));
    // The loaded 7002 sits in group 999, not 260, and still switches the run to four digits: the
    // choice looks at the codes of the whole database, not of one group. Deleting 601 is needed as
    // well, since with 690 and 601 both present the run would write nothing.
    semeia(2023);
    EXPECT_EQ(lista(codigosDe260), QStringLiteral("000,7001,7002,7003,701,702,703"));
    EXPECT_EQ(codigo("260", "7001"),
        QStringLiteral("FUNDEB-Complementação da União-VAAF | FUNDEB-Complementação da União-VAAF | S"));
}

// Checks when a run writes at all. For 2023 and 2024 either marker alone, 690 or 601, does not
// stop it, only both together. For 2025 the pair is 113 and 803, and 690 with 601 has no effect.
// Years 2019 and 2020 write nothing even into empty tables.
TEST_F(SemeaduraSP, GuardsOfBothBlocks)
{
    struct Caso
    {
        int ano;
        const char *existentes; // groups of VINCODIGO present before the run
        // Whether the run is expected to leave rows in FONGRUPO.
        bool escreve;
    };
    const Caso casos[] {
        { 2023, "690", true },
        { 2023, "690,601", false },
        { 2024, "601", true },
        { 2025, "113", true },
        { 2025, "113,803", false },
        { 2025, "690,601", true },
        { 2020, "", false },
        { 2019, "", false },
    };
    // Grows across all cases and is never reset, so the loaded keys stay distinct; the first one
    // used is 101.
    int chave = 100;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(caso.ano).arg(QLatin1String(caso.existentes)).toStdString());
        // Clears what the previous case wrote. Leftover codes would act as markers, and leftover
        // source groups would make the check below pass without a write.
        base.load(QStringLiteral("DELETE FROM VINCODIGO WHERE DB = 1;\nDELETE FROM VINGRUPO WHERE DB = 1;\nDELETE FROM "
                                 "FONGRUPO WHERE DB = 1;\n"));
        // SkipEmptyParts makes an empty text give no groups; without it one row with an empty
        // group would be loaded.
        for (const QString &grupo : QString::fromLatin1(caso.existentes).split(u',', Qt::SkipEmptyParts))
            base.load(QStringLiteral("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (%1, 1, "
                                     "'%2', '000');\n")
                          .arg(++chave)
                          .arg(grupo));
        semeia(caso.ano);
        // FONGRUPO is empty before the run and no case loads it, so any row there proves that a
        // block ran.
        EXPECT_EQ(linhas("FONGRUPO") > 0, caso.escreve);
    }
}

TEST_F(SemeaduraSP, UpTo2022TheOlderFormOnlyAddsSourceGroups)
{
    base.load(QStringLiteral(
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONTIPO, FONGRUPODESC) VALUES (1, 1, '01', 'X', 'MEU');\n"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME, NOME_ANT) VALUES (1, 1, '100', 'ATUAL', "
        "'PRIMEIRO');\n"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (2, 1, '200', 'ANTIGO');\n"));
    // Group 100 already has a previous name and group 200 has none, so the two loaded rows cover
    // both branches of the name history.
    auto objeto = semeia(2021);
    // The count includes the 01 row loaded above, which keeps its own type and description.
    EXPECT_EQ(linhas("FONGRUPO"), 17);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONTIPO || FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '01'")),
        QStringLiteral("XMEU"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '08'")),
        QStringLiteral("EMENDAS PARLAMENTARES INDIVIDUAIS"));
    // Both loaded groups are renamed in place and are part of this count. PRIMEIRO survives as the
    // previous name because NOME_ANT is filled only where it was empty; group 200 gets ANTIGO.
    EXPECT_EQ(linhas("VINGRUPO"), 117);
    EXPECT_EQ(linhas("VINCODIGO"), 133);
    EXPECT_EQ(valor(QStringLiteral("SELECT VINGRUPONOME || ' < ' || NOME_ANT FROM VINGRUPO WHERE PK_VINGRUPO = 1")),
        QStringLiteral("GERAL TOTAL < PRIMEIRO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT VINGRUPONOME || ' < ' || NOME_ANT FROM VINGRUPO WHERE PK_VINGRUPO = 2")),
        QStringLiteral("EDUCAÇÃO < ANTIGO"));
    // The older form has no 703, unlike the runs from 2023.
    EXPECT_EQ(lista(codigosDe260), QStringLiteral("000,701,702"));
    EXPECT_EQ(codigo("260", "702"),
        QStringLiteral("FUNDEB-Complementação da União-VAAT | FUNDEB-Complementação da União-VAAT | S"));
    EXPECT_EQ(codigo("800", "000"),
        QStringLiteral("TRANSF.UNIÃO DECORRENTES EMENDA PARL.IND | TRANSFERÊNCIAS DA UNIÃO DECORRENTES DE EMENDAS "
                       "PARLAMENTARES INDIVIDUAIS - Convênios/Entidades/Fundos | S"));
    EXPECT_EQ(nomeGrupo("900"), QStringLiteral("TRANSF.UNIÃO DECORRENTES EMENDA PARL.BAN"));
    EXPECT_EQ(nomeGrupo("190"), QStringLiteral("MOVIMENTAÇÕES EXTRAORÇAMENTÁRIA"));
    EXPECT_EQ(nomeGrupo("299"), QStringLiteral("OUTROS REC.ESTINADOS DUC.ENSINO FUNDAMENTAL"));
    EXPECT_EQ(codigo("600", "000"),
        QStringLiteral("RPPS--Convênios/entidades/fundos | RPPS--Convênios/entidades/fundos | S"));
    EXPECT_EQ(nomeGrupo("622"), QStringLiteral("RPPS-COMPENSAÇÃO PREVID.-PLANO PREVIDENCIÁRIO"));

    // Again: 260/701 names VAAF and 800/000 names PARL.IND, nothing is written.
    base.load(QStringLiteral("UPDATE VINGRUPO SET VINGRUPONOME = 'ALTERADO' WHERE VINGRUPO = '200' AND DB = 1;\n"));
    // The rerun is for 2022 over rows written for 2021: the codes found in the tables stop it, not
    // the year of the earlier run.
    semeia(2022);
    EXPECT_EQ(nomeGrupo("200"), QStringLiteral("ALTERADO"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(objeto->Erros(), QString());
}

TEST_F(SemeaduraSP, AFailedBlockShowsItsMessageAndKeepsItsRows)
{
    // The name-history update fails: the source groups written before it stay, no application code is written.
    base.load(QStringLiteral("ALTER TABLE VINCODIGO DROP NOME_ANT;\n"));
    auto objeto = semeia(2024);
    // Comparing whole lists demands exactly one new message, with the same text as Erros().
    ASSERT_EQ(dialogs.newTexts(), QStringList { objeto->Erros() });
    EXPECT_TRUE(objeto->Erros().startsWith(
        QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de "
                       "acordo com o AUDESP 2024! \r\rERRO:")))
        << objeto->Erros().toStdString();
    // The block is not undone as a whole: its 17 source groups outlive the later failure.
    EXPECT_EQ(linhas("FONGRUPO"), 17);
    EXPECT_EQ(linhas("VINCODIGO"), 0);

    // The older block has a handler of its own too.
    objeto = semeia(2022);
    // The dropped column is still missing, so this run fails too. Only its own message may appear
    // here, not the one from 2024 again.
    ASSERT_EQ(dialogs.newTexts(), QStringList { objeto->Erros() });
    EXPECT_TRUE(objeto->Erros().contains(QStringLiteral("AUDESP 2022! \r\rERRO:")));
}

namespace {

// The messages of runs on several threads, recorded one at a time.
class SharedDialogs : public testsupport::RecordingDialogs
{
protected:
    platform::ui::Button present(const platform::ui::Message &message) override
    {
        // Both threads may report through this one object, so the lock covers the whole recording
        // in the base class.
        std::lock_guard<std::mutex> guard(m_mutex);
        return RecordingDialogs::present(message);
    }

private:
    std::mutex m_mutex;
};

} // namespace

TEST_F(SemeaduraSP, TwoRunsStartedTogetherWriteEachCodeOnceAndTheSecondIsTold)
{
    base.objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    SharedDialogs compartilhado;
    // Declared after the recorder, so it is destroyed first and dialogs never point to a recorder
    // that is gone.
    platform::ui::ScopedDialogs escopo { compartilhado };
    // Each run on a connection (and owner) of its own, as two users at two workstations; both start at once.
    std::atomic<int> prontos = 0;
    // Captures by reference, which holds because both threads are joined before the locals of the
    // test end.
    const auto corre = [&] {
        QObject dono;
        validation::TVerificacoesCadastro objeto(
            dono, QStringLiteral("1"), base.database.path(), base.database.path(), false, 1);
        // Counted only after the object is built, so the slower construction does not give the
        // other run a head start. Both wait until the count is 2 and then call ATUALIZA_FONTES at
        // nearly the same moment.
        ++prontos;
        while (prontos < 2)
            std::this_thread::yield();
        objeto.ATUALIZA_FONTES();
    };
    testsupport::TestThread primeira(corre);
    testsupport::TestThread segunda(corre);
    // Both joins must come before the checks: the tables are final only then, and the messages are
    // read without the lock.
    primeira.join();
    segunda.join();

    // Counts the column combinations that occur more than once, so 0 means no duplicates. With
    // "VINGRUPO, VINCODIGO" the pair must be unique, and code 000 may appear in many groups.
    const auto repetidos = [this](const char *tabela, const char *colunas) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM (SELECT %2 FROM %1 WHERE DB = 1 GROUP BY %2 HAVING "
                                    "COUNT(*) > 1)")
                         .arg(QLatin1String(tabela), QLatin1String(colunas)));
    };
    EXPECT_EQ(repetidos("FONGRUPO", "FONGRUPO"), 0);
    EXPECT_EQ(repetidos("VINGRUPO", "VINGRUPO"), 0);
    EXPECT_EQ(repetidos("VINCODIGO", "VINGRUPO, VINCODIGO"), 0);
    EXPECT_EQ(repetidos("FONTE_STN", "FONTE_STN"), 0);
    // The same totals as a single 2024 run, so the run that was turned away added nothing and the
    // other one finished.
    EXPECT_EQ(linhas("FONGRUPO"), 17);
    EXPECT_EQ(linhas("VINGRUPO"), 113);
    EXPECT_EQ(linhas("VINCODIGO"), 137);
    // Exactly one of the two runs reports; which one is left open, since either thread may get
    // there first. ASSERT stops the test here because front() needs a message to exist.
    ASSERT_EQ(compartilhado.messages().size(), 1) << compartilhado.texts().join(u'\n').toStdString();
    EXPECT_TRUE(compartilhado.messages().front().text.contains(
        QStringLiteral("Outro usuário está atualizando as fontes desta base de dados.")))
        << compartilhado.messages().front().text.toStdString();
}
