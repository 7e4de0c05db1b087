/*
 * Checks how a generation run behaves as a whole: which months it covers, how the diary lock or a
 * stop ends it, what it leaves in the error and status lists, and what remains on disk when
 * writing fails. Tests on the shared fixture load only the rows they need, call geraTxt and then
 * inspect the module, the recorded screen calls and the output folder. Several run the generator
 * twice in one test, because what the second run resets or keeps is the point. The last two tests
 * cover the code and title look-ups.
 */
#include "txtteste.h"

#include "failingdevice.h"

#include "platform/os/atomicfile.h"

#include <QDir>
#include <QFileInfo>

using sigfis::txt2019::TdmGeral_2019;

namespace {

// Two organs of entity 1 in database 1; database 2's entity 1 has an organ of its own and no diary lock.
const char *const orgaos = R"(
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 2, '02', '09', 'ÓRGÃO DA OUTRA BASE');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (2, 1, '02', '01', 'SECRETARIA DE ADMINISTRAÇÃO');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (3, 1, '02', '02', 'SAÚDE');
INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, DOTAC)
VALUES (1, 2, 1, 1, '02', '09', '020900', '0001', '2001', '04', '122', 10);
INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, DOTAC)
VALUES (2, 1, 1, 1, '02', '01', '020100', '0001', '2001', '04', '122', 10);
UPDATE TABEMPRESA SET TRAVADIARIO = '03' WHERE EMPRESA = 1 AND DB = 1;
-- The legislative organ has budget rows of entity 1 in database 2 only.
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (4, 1, '01', '01', 'CÂMARA MUNICIPAL');
INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, DOTAC)
VALUES (3, 2, 2, 1, '01', '01', '010100', '0001', '2001', '01', '031', 10);
COMMIT;
)";

// A fund code without court relationship, used by the budget of every month.
const char *const fonteSemRelacao = R"(
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 1, '0100', 'RECURSOS ORDINÁRIOS');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONCODIGO, TOTOR, EXTRA) VALUES (1, 1, 1, 1, '1112', '0100', 100, 'N');
COMMIT;
)";

// Builds one expected Orgao.txt record without its line end. The name must be given as the export
// writes it, in capitals without accents, since it is only padded here; leftJustified does not cut
// a name longer than 50, so such a name would shift the fields after it.
QString linhaOrgao(const char *orgao, const char *nome)
{
    return QStringLiteral("20261001") + QString::fromLatin1(orgao) + QString::fromUtf8(nome).leftJustified(50)
        + QStringLiteral("000000") + QStringLiteral("12345678909") + QStringLiteral("1") + QStringLiteral("01012025")
        + QStringLiteral("1");
}

} // namespace

// The lock month 03 is itself still generated, and April is the first one refused. Database 2's
// entity 1 has no lock, so reading its row instead would let the run go past March. The expected
// records also pin the choice of organs: 0202 is listed without a budget row of its own, while
// 0101, whose only budget row is in database 2, is left out.
TEST_F(TxtTeste, EveryMonthStopsAtTheDiaryLock)
{
    carrega(QString::fromUtf8(orgaos));
    geraTxt(QStringLiteral("13 - Até o mês finalizado"), { QStringLiteral("ORGAO.TXT") });

    EXPECT_EQ(txt2019->MesesGerados,
        (QStringList {
            QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março") }));
    EXPECT_EQ(txt2019->MesTravado, QStringLiteral("04 - Abril"));
    const QString esperado
        = registros({ linhaOrgao("0201", "SECRETARIA DE ADMINISTRACAO"), linhaOrgao("0202", "SAUDE") });
    EXPECT_EQ(txt(QStringLiteral("03 - Março"), QStringLiteral("Orgao.txt")), esperado);
    EXPECT_TRUE(existeTxt(QStringLiteral("01 - Janeiro"), QStringLiteral("Orgao.txt")));
    EXPECT_FALSE(QDir(saida() + QStringLiteral("MENSAL (04 - Abril)")).exists());
    // Three months ran, yet the file has one status line, and its count is the 2 records of a
    // month, not the 6 of the run.
    EXPECT_EQ(statusTxt(), QStringList { QStringLiteral("Orgao.txt 1 2") });
}

// When one month is asked for, MesTravado names that month itself, not the first locked one
// (April), and DataTrava holds the last day of the lock month.
TEST_F(TxtTeste, SingleMonthAfterTheLockIsNotGenerated)
{
    carrega(QString::fromUtf8(orgaos));
    geraTxt(QStringLiteral("05 - Maio"), { QStringLiteral("ORGAO.TXT") });

    EXPECT_TRUE(txt2019->MesesGerados.isEmpty());
    EXPECT_EQ(txt2019->MesTravado, QStringLiteral("05 - Maio"));
    EXPECT_EQ(txt2019->DataTrava, QDate(2026, 3, 31));
    EXPECT_FALSE(QDir(saida() + QStringLiteral("MENSAL (05 - Maio)")).exists());
}

// A stop asked for in January ends the whole run: January's file is finished, no later month is started.
TEST_F(TxtTeste, AStopEndsTheEveryMonthRun)
{
    carrega(QString::fromUtf8(orgaos));
    // The progress callback runs inside the generation, so the stop arrives in the middle of
    // January without a second thread. It must be set before geraTxt.
    vista.aoProgresso = [this] { txt2019->_Parar = true; };
    geraTxt(QStringLiteral("13 - Até o mês finalizado"), { QStringLiteral("ORGAO.TXT"), QStringLiteral("FONTE.TXT") });

    EXPECT_EQ(txt2019->MesesGerados, QStringList { QStringLiteral("01 - Janeiro") });
    // The flag is still set when the run ends, so it is the next run that has to clear it, as
    // checked below; otherwise February would stop too.
    EXPECT_TRUE(txt2019->_Parar);
    EXPECT_TRUE(existeTxt(QStringLiteral("01 - Janeiro"), QStringLiteral("Orgao.txt")));
    EXPECT_FALSE(QDir(saida() + QStringLiteral("MENSAL (02 - Fevereiro)")).exists());
    EXPECT_TRUE(vista.chamadas.endsWith(QStringLiteral("Parar:Fechar")));

    // The next run starts afresh.
    vista.aoProgresso = nullptr;
    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("ORGAO.TXT") });
    EXPECT_FALSE(txt2019->_Parar);
    EXPECT_TRUE(existeTxt(QStringLiteral("02 - Fevereiro"), QStringLiteral("Orgao.txt")));
}

TEST_F(TxtTeste, EveryMonthKeepsTheErrorsOfEachMonth)
{
    // Loaded here for its diary lock: without TRAVADIARIO 03 the run would not end at March and
    // the number of errors would differ.
    carrega(QString::fromUtf8(orgaos));
    carrega(QString::fromUtf8(fonteSemRelacao));
    geraTxt(QStringLiteral("13 - Até o mês finalizado"), { QStringLiteral("FONTE.TXT") });

    const QString erro
        = QStringLiteral("Não existe Relacionamento entre codigos do \"MIRU\" com o \"SIGFIS\" (Código: \"0100\")");
    EXPECT_EQ(errosTxt(),
        (QStringList { QStringLiteral("32 | Fonte.txt (01 - Janeiro) | 0100 | ") + erro,
            QStringLiteral("32 | Fonte.txt (02 - Fevereiro) | 0100 | ") + erro,
            QStringLiteral("32 | Fonte.txt (03 - Março) | 0100 | ") + erro }));
    EXPECT_TRUE(txt2019->ComErro);
    EXPECT_EQ(vista.contador, QStringLiteral("3 Erros Encontrados."));
    // The status line counts one month's record and error, while the counter on the screen adds up
    // all 3 entries.
    EXPECT_EQ(statusTxt(), QStringList { QStringLiteral("Fonte.txt 2 1 1 REGISTROS COM ERROS!") });

    // A single month names its entries by the file alone.
    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("FONTE.TXT") });
    EXPECT_EQ(errosTxt(), QStringList { QStringLiteral("32 | Fonte.txt | 0100 | ") + erro });
    EXPECT_EQ(vista.contador, QStringLiteral("1 Erro Encontrado."));

    // A month refused by the diary lock generates nothing and leaves the previous run's errors as they were.
    geraTxt(QStringLiteral("05 - Maio"), { QStringLiteral("FONTE.TXT") });
    // The list of months is emptied even by a refused run, but errors, ComErro and status lines
    // survive it. Clearing those has to wait until the lock has been checked.
    EXPECT_TRUE(txt2019->MesesGerados.isEmpty());
    EXPECT_EQ(errosTxt(), QStringList { QStringLiteral("32 | Fonte.txt | 0100 | ") + erro });
    EXPECT_TRUE(txt2019->ComErro);
    EXPECT_EQ(statusTxt(), QStringList { QStringLiteral("Fonte.txt 2 1 1 REGISTROS COM ERROS!") });
}

// Opening the screen (which makes the module) writes no error file; a run writes it empty at its start.
TEST_F(TxtTeste, TheErrorFileIsWrittenByARunNotByTheModule)
{
    const QString log = tabdef() + QStringLiteral("LOG_ERROS.XML");
    EXPECT_FALSE(QFileInfo::exists(log));
    // The field definitions exist in memory before any file does, so code that reads the error
    // list needs no earlier run.
    EXPECT_EQ(txt2019->cdsXML_Erros().fieldDefs().size(), 6);

    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("ORGAO.TXT") });
    EXPECT_TRUE(QFileInfo::exists(log));
}

TEST_F(TxtTeste, FileWithoutRowsIsListedAsNotGenerated)
{
    // No organ rows are loaded, so Orgao.txt has nothing to write. The payroll file is asked for
    // as well but gets no status line.
    geraTxt(
        QStringLiteral("02 - Fevereiro"), { QStringLiteral("ORGAO.TXT"), QStringLiteral("CARGO.TXT (FOLHA PAGTO)") });
    EXPECT_EQ(statusTxt(), QStringList { QStringLiteral("Orgao.txt 3") });
    EXPECT_FALSE(existeTxt(QStringLiteral("02 - Fevereiro"), QStringLiteral("Orgao.txt")));

    // With this option a file without rows is not listed at all. The empty list also shows that
    // the earlier run's status line was dropped.
    txt2019->_FiltrosTela._ChCheio = true;
    txt2019->GERAR_ARQUIVOS();
    EXPECT_TRUE(statusTxt().isEmpty());
}

// The first run leaves a complete file and the second one fails while writing. The new content
// therefore has to go to a separate name and may replace the old file only once it is complete.
TEST_F(TxtTeste, AFullDiskAfterACompleteRunKeepsTheCompleteFileUnderItsName)
{
    carrega(QString::fromUtf8(orgaos));
    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("ORGAO.TXT") });
    const QString pasta = saida() + QStringLiteral("MENSAL (02 - Fevereiro)/");
    QFile completo(pasta + QStringLiteral("Orgao.txt"));
    ASSERT_TRUE(completo.open(QIODevice::ReadOnly));
    const QByteArray bytes = completo.readAll();
    completo.close();
    ASSERT_TRUE(bytes.startsWith("202610010201SECRETARIA"));

    // Set up only after the first run, which must succeed so that there are complete bytes to
    // compare with.
    testsupport::ScopedWriteFailure falha(100, QStringLiteral("Orgao.txt"));
    EXPECT_THROW(
        geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("ORGAO.TXT") }), platform::os::FileWriteError);

    ASSERT_TRUE(completo.open(QIODevice::ReadOnly));
    EXPECT_EQ(completo.readAll(), bytes);
    QFile incompleto(pasta + QStringLiteral("Orgao.txt.incompleto"));
    ASSERT_TRUE(incompleto.open(QIODevice::ReadOnly));
    EXPECT_TRUE(incompleto.readAll().startsWith("202610010201SECRETARIA"));
    // Fatal on purpose, as is the check on the errors: first() on an empty QStringList is not
    // allowed.
    ASSERT_EQ(statusTxt().size(), 1);
    EXPECT_TRUE(statusTxt().first().startsWith(QStringLiteral("Orgao.txt 4")));
    ASSERT_EQ(errosTxt().size(), 1);
    EXPECT_TRUE(errosTxt().first().contains(QStringLiteral("Arquivo não gerado")));
    // The screen calls end as after a normal run, although the exception has left the generator.
    EXPECT_TRUE(vista.chamadas.endsWith(QStringLiteral("Parar:Fechar")));
}

// The code is stripped of its points and looked up for the exercise 2026; while nothing is found,
// its digits are zeroed from the right. 3390300100 exists only for 2025, so it goes on to
// 3390300000, which is analytic and is returned. 3390390100 reaches 3390390000, whose TIPO is 0,
// and comes back unchanged.
TEST_F(TxtTeste, CourtCodeLookUp)
{
    gravaTabela(QStringLiteral("ESP_DESPESA_QZ_2013.XML"),
        {
            { "2025", "3390300100", "1" }, // another exercise
            { "2026", "3390300000", "1" },
            { "2026", "3390390000", "0" },
            { "2026", "99999999", "1" },
            { "2026", "33903900", "1" },
            { "2026", "3000000000", "1" },
        });
    // The module already exists when the table is written, so the table has to be loaded
    // explicitly before the look-ups.
    txt2019->CarregaTabelaXML(QStringLiteral("ESPDES"));
    const struct
    {
        const char *codigo;
        const char *esperado;
    } casos[] = {
        { "3.3.90.30.01.00", "3390300000" }, // the first code found by zeroing, of an analytic row
        { "3.3.90.39.01.00", "3390390100" }, // found, but a synthetic row (TIPO 0): the code itself
        { "99999900", "99999999" }, { "33903901", "33903900" }, // zeroing starts at the code's own last digit
        { "4490510000", "4490510000" }, // nothing found down to the third digit
        { "3100000001", "3100000001" }, // found only at the second digit: the code itself
    };
    for (const auto &caso : casos)
        EXPECT_EQ(txt2019->LocalizaCodigoTabela(QString::fromLatin1(caso.codigo)), QString::fromLatin1(caso.esperado))
            << caso.codigo;
}

// These are static functions, so a plain TEST does without the database fixture. Titles are found
// whatever the case of the file name, and an unknown waiver code or file gives an empty string.
// The final count has to be changed together with the ordered list of files.
TEST(Geral2019, WaiverCodesAndTitles)
{
    EXPECT_EQ(TdmGeral_2019::RetornaFundamentoDispensa(QStringLiteral("42")), QStringLiteral("141"));
    EXPECT_EQ(TdmGeral_2019::RetornaFundamentoDispensa(QStringLiteral("02")), QStringLiteral("24II"));
    EXPECT_EQ(TdmGeral_2019::RetornaFundamentoDispensa(QStringLiteral("25")), QString());
    EXPECT_EQ(TdmGeral_2019::PegaTituloARQ(QStringLiteral("Dispensa.TXT")),
        QStringLiteral("08. Informes/Dispensas-Inexigibilidades"));
    EXPECT_EQ(TdmGeral_2019::PegaTituloARQ(QStringLiteral("bolsa.txt")), QStringLiteral("31. Informes/Bolsa-Estágio"));
    EXPECT_EQ(TdmGeral_2019::PegaTituloARQ(QStringLiteral("OUTRO.TXT")), QString());
    EXPECT_EQ(TdmGeral_2019::ArquivosNaOrdem().size(), 55);
}
