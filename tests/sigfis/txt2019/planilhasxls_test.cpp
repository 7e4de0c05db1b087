/*
 * Saves the built sheets to an .xlsx file and reads them back, so the expectations cover what ends
 * up in the file as well as what the builders put in memory. The tests build rows from literals,
 * pass the workbook through one save-and-read helper and compare whole rows as text, headings in
 * row 1 and data from row 2. Rejected input is checked on the builder call alone, without saving.
 * The last test covers the text rule that makes a process number usable in a file name.
 */
#include "leiturasheet.h"
#include "platform/sheet/workbook.h"
#include "sigfis/txt2019/planilhasxls.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sigfis::txt2019;
using platform::sheet::Worksheet;
using testsheet::linha;

namespace {

// The temporary folder is deleted when this function returns, so the sheet has to be read in full
// before then and handed back by value. If nothing was read, value(0) gives a default-constructed
// sheet and the row comparison fails instead of an index running out of range.
Worksheet salvaELe(const platform::sheet::NewWorkbook &planilha)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("p.xlsx"));
    planilha.save(arquivo);
    return platform::sheet::readWorkbook(arquivo).value(0);
}

} // namespace

TEST(PlanilhasXLS, LoteItemHeadersItemsAndTheMissingCourtUnit)
{
    // Starts as true so that the later EXPECT_FALSE proves the builder cleared it.
    bool semUnidade = true;
    const Worksheet folha = salvaELe(planilhaLoteItemXLS({ { 1, QDate(2019, 3, 15), QStringLiteral("PAPEL A4"), 10.5,
                                                             QStringLiteral("RESMA"), QStringLiteral("22.90") } },
        &semUnidade));
    EXPECT_FALSE(semUnidade);
    EXPECT_EQ(linha(folha, 1, 8),
        (QStringList { QStringLiteral("Número Item"), QStringLiteral("Fonte de Referência"),
            QStringLiteral("Código de Referência"), QStringLiteral("Data de Referencia"), QStringLiteral("Descrição"),
            QStringLiteral("Quantidade"), QStringLiteral("Unidade de Medida"), QStringLiteral("Valor Unitário") }));
    // The two reference columns stay empty but keep their places. The quantity 10.5 and the text
    // 22.90 read back as 10,5 and 22,9: decimal comma, no trailing zero.
    EXPECT_EQ(linha(folha, 2, 8),
        (QStringList { QStringLiteral("1"), QString(), QString(), QStringLiteral("15/03/2019"),
            QStringLiteral("PAPEL A4"), QStringLiteral("10,5"), QStringLiteral("RESMA"), QStringLiteral("22,9") }));

    // One item without a unit among two is enough to raise the flag. It was false after the first
    // call, so the true comes from this one; the returned workbook is not needed.
    planilhaLoteItemXLS({ { 1, QDate(2019, 3, 15), QStringLiteral("A"), 1, QStringLiteral("UN"), QStringLiteral("1") },
                            { 2, QDate(2019, 3, 15), QStringLiteral("B"), 1, QString(), QStringLiteral("1") } },
        &semUnidade);
    EXPECT_TRUE(semUnidade);
}

TEST(PlanilhasXLS, QuotationColumnsFollowTheFirstRowsLot)
{
    // The first row has lot 2, which brings in the lot heading for the whole sheet. The second row
    // has neither price nor lot.
    const Worksheet comLote = salvaELe(planilhaCotacaoXLS(
        { { QStringLiteral("12345678000195"), QStringLiteral("10.50"), QStringLiteral("3"), QStringLiteral("2"), 4 },
            { QStringLiteral("98765432000198"), QString(), QStringLiteral("2"), QString(), 5 } }));
    EXPECT_EQ(linha(comLote, 1, 5),
        (QStringList { QStringLiteral("Participante"), QStringLiteral("PrecoUnitario"), QStringLiteral("Situacao"),
            QStringLiteral("Número Lote"), QStringLiteral("Número Item") }));
    EXPECT_EQ(linha(comLote, 2, 5),
        (QStringList { QStringLiteral("12345678000195"), QStringLiteral("10,5"), QStringLiteral("3"),
            QStringLiteral("2"), QStringLiteral("4") }));
    // An empty price is written as 0. A row without a lot writes its item straight after the
    // situation, so 5 stands in the fourth column and the fifth is empty.
    EXPECT_EQ(linha(comLote, 3, 5),
        (QStringList { QStringLiteral("98765432000198"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5"),
            QString() }));

    // With no lot in the first row there are four headings, and the item number moves up to the
    // fourth column.
    const Worksheet semLote = salvaELe(
        planilhaCotacaoXLS({ { QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QString(), 7 } }));
    EXPECT_EQ(linha(semLote, 1, 5),
        (QStringList { QStringLiteral("Participante"), QStringLiteral("PrecoUnitario"), QStringLiteral("Situacao"),
            QStringLiteral("Número Item"), QString() }));
    // A lot that is not a number is refused while the sheet is being built, before any save.
    EXPECT_THROW(planilhaCotacaoXLS(
                     { { QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("A"), 7 } }),
        platform::sheet::WorkbookError);
}

TEST(PlanilhasXLS, ParticipantsAsNineTextColumns)
{
    // The values are in heading order, and the same list is both input and expected row. The empty
    // third value must stay, or those after it would shift one column to the left.
    const QStringList participante { QStringLiteral("0"), QStringLiteral("12345678000195"), QString(),
        QStringLiteral("PAPELARIA LTDA"), QStringLiteral("JOSÉ"), QStringLiteral("12345678909"),
        QStringLiteral("Participante Comum"), QStringLiteral("Não"), QStringLiteral("Sem certidão") };
    const Worksheet folha = salvaELe(planilhaParticipantesXLS({ participante }));
    EXPECT_EQ(linha(folha, 1, 9),
        (QStringList { QStringLiteral("Estrangeiro"), QStringLiteral("CPF / CNPJ"), QStringLiteral("NIF"),
            QStringLiteral("Nome / Razão Social"), QStringLiteral("Nome Representante Empresa"),
            QStringLiteral("CPF Representante Empresa"), QStringLiteral("Tipo Participante"),
            QStringLiteral("Habilitado"), QStringLiteral("Motivo Inabilitação") }));
    EXPECT_EQ(linha(folha, 2, 9), participante);
}

TEST(PlanilhasXLS, ProcessNumberInAFileName)
{
    // Each forbidden character becomes its own underscore, with no merging: the six after the 5
    // give six underscores. Blanks and dots are kept.
    const QList<std::pair<QString, QString>> casos { { QStringLiteral("012/2019"), QStringLiteral("012_2019") },
        { QStringLiteral("1/2/3:4*5?\"<>|\\"), QStringLiteral("1_2_3_4_5______") },
        { QStringLiteral("PP 7.2019"), QStringLiteral("PP 7.2019") } };
    for (const auto &[numero, nome] : casos)
        EXPECT_EQ(processoNoNomeXLS(numero), nome) << numero.toStdString();
    // An empty name, one dot or two dots cannot name a file, since the dots mean the current and
    // parent folders, so they throw instead of being altered.
    for (const QString &numero : { QString(), QStringLiteral("."), QStringLiteral("..") })
        EXPECT_THROW(processoNoNomeXLS(numero), platform::sheet::WorkbookError) << numero.toStdString();
}
