#pragma once

#include "platform/sheet/newworkbook.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The bid spreadsheets' workbooks, built from their rows: the lot-item, quotation and participant layouts.
namespace sigfis::txt2019 {

// One item of a lot-item spreadsheet.
struct ItemPlanilhaXLS
{
    int item = 0;
    QDate dataReferencia; // homologation date of the process
    QString descricao;
    double quantidade = 0;
    QString unidadeKavo; // court unit of measure, empty when the unit is not related
    QString valorUnitario; // amount as decimal text with a dot ("12.50")
};

// One participant's price for an item in the quotation spreadsheet.
struct CotacaoPlanilhaXLS
{
    QString cnpj;
    QString valorUnitario; // decimal text with a dot
    QString situacao;
    QString lote; // empty when the item has no lot
    int item = 0;
};

// The index of the cell format of a kind: "D" date, "V" amount, "I" whole number, "T" text.
int RetornaFormatoXLS(const QString &tipo, platform::sheet::NewWorkbook &planilha);

// The lot-item layout; `semUnidade` tells whether some item lacks its court unit of measure.
platform::sheet::NewWorkbook planilhaLoteItemXLS(const QList<ItemPlanilhaXLS> &itens, bool *semUnidade = nullptr);
// The quotation layout; the lot columns follow the first row's lot. WorkbookError for a lot that is no whole number.
platform::sheet::NewWorkbook planilhaCotacaoXLS(const QList<CotacaoPlanilhaXLS> &linhas);
// The participants layout: nine text columns per row.
platform::sheet::NewWorkbook planilhaParticipantesXLS(const QList<QStringList> &linhas);

// The process number as part of a file or folder name: "/" and every other character a file name cannot hold
// become "_"; WorkbookError for an empty name, "." or "..".
QString processoNoNomeXLS(const QString &proclic);

} // namespace sigfis::txt2019
