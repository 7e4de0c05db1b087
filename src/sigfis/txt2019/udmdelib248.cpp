/*
 * Fills a spreadsheet template with the figures of one inciso (I, IV, V or VI), read from the
 * database for one entity and exercise. Each public Planilha method just describes its columns;
 * preencheInciso does the work, opening the workbook, running the statement from sqlInciso,
 * writing one row per record from row 2 and saving. CaminhoPlanilha and Empresa must be set before
 * the call, and CaminhoPlanilha changes when an old binary workbook is converted. Errors end in a
 * message to the user, while cells that cannot be written are counted and reported with the
 * success.
 */
#include "udmdelib248.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/empenho.h"
#include "core/data/sqlslots.h"
#include "core/helpers/conversion.h"
#include "core/helpers/messages.h"
#include "platform/os/errormessage.h"
#include "platform/sheet/conversion.h"
#include "platform/ui/dialogs.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::sheet::CellValue;
using platform::ui::MessageType;

namespace sigfis::txt2019 {

namespace {

const QString mensagemErro = u"Erro ao preencher a Planilha, contate o suporte do Sistema!\r\rErro: \"%1\"."_s;

// Kind of bank account by the ledger account: 3111... "1", 3114... "3", any other "2".
const char16_t *const sqlIncisoI
    = u"SELECT DD.FONTE_STN,"
      " CASE WHEN DD.BALCO_MIRU LIKE '3111%' THEN '1' WHEN DD.BALCO_MIRU LIKE '3114%' THEN '3' ELSE '2' END"
      " AS TIPO_CONTA,"
      " SUM(CAST(O.CREDI - O.DEBIT AS DOUBLE PRECISION)) AS SALDO"
      " FROM ORDCAI O"
      " INNER JOIN DESCON_DETALHE DD ON DD.PK_DESCON_DETALHE = O.FK_DESCON_DETALHE"
      " INNER JOIN DESCON ON DESCON.PK_DESCON = DD.FK_DESCON"
      " WHERE O.DTLAN <= :FIM_EXERCICIO AND DESCON.EMPRESA = :EMPRESA%1"
      " GROUP BY DD.FONTE_STN,"
      " CASE WHEN DD.BALCO_MIRU LIKE '3111%' THEN '1' WHEN DD.BALCO_MIRU LIKE '3114%' THEN '3' ELSE '2' END"
      " HAVING SUM(CAST(O.CREDI AS NUMERIC(14,2)) - CAST(O.DEBIT AS NUMERIC(14,2))) <> 0";

// Deposit and guarantee accounts of the court's trial balance and their kinds.
const QList<std::pair<QStringList, QString>> tiposContaIncisoIV {
    { { u"2188_01%"_s, u"2288_01%"_s }, u"1"_s },
    { { u"2188_03%"_s, u"2288_03%"_s }, u"2"_s },
    { { u"2188_0401%"_s, u"2288_0401%"_s }, u"3"_s },
    { { u"2188_0402%"_s, u"2288_0402%"_s }, u"4"_s },
    { { u"2188_0403%"_s, u"2288_0403%"_s }, u"5"_s },
    { { u"2188_0405%"_s, u"2288_0405%"_s }, u"6"_s },
    { { u"2188_0499%"_s, u"2288_0499%"_s }, u"7"_s },
    { { u"2189_0105%"_s }, u"8"_s },
    { { u"2189_0106%"_s }, u"9"_s },
};

// Builds the balance statement from the table above, so a new kind of account needs a new entry
// there and nothing here. The underscore in a pattern stands for any one character: "218810402"
// meets "2188_0402%" and gets kind "4". The patterns do not overlap, so their order in the CASE
// has no effect.
QString sqlIncisoIV(const QString &filtroDb)
{
    QStringList casos, padroes;
    for (const auto &[lista, tipo] : tiposContaIncisoIV) {
        QStringList condicoes;
        for (const QString &padrao : lista) {
            condicoes << u"LAN.BALCO LIKE '%1'"_s.arg(padrao);
            // The same conditions also go into the WHERE clause. Accounts outside the list are
            // thus left out and the CASE, which has no ELSE, cannot yield a null kind.
            padroes << condicoes.last();
        }
        casos << u" WHEN %1 THEN '%2'"_s.arg(condicoes.join(u" OR "_s), tipo);
    }
    const QString tipoConta = u"CASE"_s + casos.join(QString()) + u" END"_s;
    // The CASE text is reused unchanged in GROUP BY, which must repeat the selected expression.
    // This statement has no closing date parameter, which is why preencheInciso looks for
    // FIM_EXERCICIO before binding it.
    return u"SELECT LAN.FONTE_STN, "_s + tipoConta
        + u" AS TIPO_CONTA, SUM(LAN.CREDI) - SUM(LAN.DEBIT) AS SALDO"
          " FROM CONDIA_KAVO LAN"
          " INNER JOIN CONPLA_KAVO PLA ON PLA.BALCO = LAN.BALCO AND PLA.DB = LAN.DB"
          " WHERE LAN.UG = :EMPRESA AND ("_s
        + padroes.join(u" OR "_s) + u")"_s + filtroDb + u" GROUP BY LAN.FONTE_STN, "_s + tipoConta;
}

// The commitment's own ANO_RESTO and source come first; the year of its date and the source of the
// budget line fill in when they are null. The GROUP BY must repeat both COALESCE expressions as
// selected.
const char16_t *const sqlIncisoV = u"SELECT COALESCE(DESPES.ANO_RESTO, EXTRACT(YEAR FROM DESPES.DATAE)) AS ANO_RESTO,"
                                   " COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) AS FONTE_STN,"
                                   " SUM(A.PROCESSADO) AS PROCESSADO, SUM(A.NPROCESSADO) AS NPROCESSADO"
                                   " FROM CALCULA_APAGAR(:FIM_EXERCICIO) A"
                                   " INNER JOIN DESPES ON DESPES.PK_DESPES = A.PK_DESPES"
                                   " INNER JOIN DESDIS ON DESDIS.PK_DESDIS = DESPES.FK_DESDIS"
                                   " WHERE DESDIS.EXTRA = 'S' AND DESDIS.BALCO LIKE '3211%'"
                                   " AND DESDIS.EMPRESA = :EMPRESA%1"
                                   " GROUP BY COALESCE(DESPES.ANO_RESTO, EXTRACT(YEAR FROM DESPES.DATAE)),"
                                   " COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN)";

// One selection of inciso VI: the situation procedure, the commitments it keeps and how their amounts add up. The
// procedure's rows of a commitment meet its first DESPES row only, which decides the commitment's kind and columns.
QString selecaoIncisoVI(
    const QString &procedimento, const QString &tipos, const QString &somas, const QString &filtroDb)
{
    // Lists the non-aggregated columns of the SELECT below without their aliases. A column added
    // to one must be added to the other, or the database refuses the statement.
    const QString grupo
        = u"A.NEMPG, DESDIS.ORGAO, DESDIS.UNIDADE, COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN),"
          " ENT.CODAUDESP, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 3 FOR 4)),"
          " CASE WHEN COALESCE(CT.COD_KAVO, '') <> '' THEN CT.COD_KAVO ELSE REPLACE(DESPES.CATEC, '.', '') END,"
          " DESFOR.NOME, REPLACE(REPLACE(REPLACE(DESFOR.INSMF, '.', ''), '/', ''), '-', ''), DESPES.DATAE,"
          " SUBSTRING(DESPES.PRODU FROM 1 FOR 255)"_s;
    return core::fillSlots(
        u"SELECT A.NEMPG, DESDIS.ORGAO, DESDIS.UNIDADE, COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) AS FONTE_STN,"
        " ENT.CODAUDESP AS UNIDADE_GESTORA,"
        " COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 3 FOR 4)) AS UNIDADEORCAMENTARIA,"
        " CASE WHEN COALESCE(CT.COD_KAVO, '') <> '' THEN CT.COD_KAVO ELSE REPLACE(DESPES.CATEC, '.', '') END"
        " AS CATEC,"
        " DESFOR.NOME AS NomeCredor, REPLACE(REPLACE(REPLACE(DESFOR.INSMF, '.', ''), '/', ''), '-', '')"
        " AS CpfCredor, DESPES.DATAE, SUBSTRING(DESPES.PRODU FROM 1 FOR 255) AS PRODU, {somas}"
        " FROM {procedimento}(:FIM_EXERCICIO) A"
        " INNER JOIN DESPES ON {primeiraLinha}"
        " INNER JOIN DESDIS ON DESDIS.PK_DESDIS = DESPES.FK_DESDIS"
        " INNER JOIN TABUNIDADE U ON U.CODLO = DESDIS.CODLO AND U.DB = DESDIS.DB"
        " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESDIS.EMPRESA AND ENT.DB = DESDIS.DB"
        " INNER JOIN TABCATEC CT ON CT.PK_TABCATEC = COALESCE(DESPES.FK_TABCATEC, DESDIS.FK_TABCATEC)"
        " INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF AND DESFOR.DB = DESPES.DB"
        " WHERE DESDIS.EXTRA = 'N' AND {tipos} AND DESDIS.EMPRESA = :EMPRESA AND DESPES.VADEM <> 0{filtroDb}"
        " GROUP BY {grupo}",
        { { u"somas", somas }, { u"procedimento", procedimento },
            { u"primeiraLinha", core::primeiraLinhaEmpenho(u"DESPES"_s, u"A"_s) }, { u"tipos", tipos },
            { u"filtroDb", filtroDb }, { u"grupo", grupo } });
}

} // namespace

TDmDelib248::TDmDelib248(core::Tdm &dm)
    : m_dm(dm)
{
    qrQuery.setConnection(&m_dm.Conexao);
    qrQuery.setCachedUpdates(true);
    qryConsulta.setConnection(&m_dm.Conexao);
}

TDmDelib248::~TDmDelib248() = default;

QDate TDmDelib248::fimDoExercicio() const
{
    return QDate(core::parseInteger(m_dm.CadCli->Exercicio()), 12, 31);
}

// Returns the statement for an inciso; any name other than I, IV or V gets that of VI. Each
// database filter uses the alias of its own statement and is trimmed and given one leading space,
// because it is glued directly to the preceding condition.
QString TDmDelib248::sqlInciso(const QString &inciso) const
{
    // Only the session's database: the other databases' entities share the entity codes.
    if (inciso == u"I")
        return QString::fromUtf16(sqlIncisoI).arg(m_dm.CadCli->FiltraDB(u"O"_s, u"AND"_s).trimmed().prepend(u' '));
    if (inciso == u"IV")
        return sqlIncisoIV(m_dm.CadCli->FiltraDB(u"LAN"_s, u"AND"_s).trimmed().prepend(u' '));
    if (inciso == u"V")
        return QString::fromUtf16(sqlIncisoV).arg(m_dm.CadCli->FiltraDB(u"DESPES"_s, u"AND"_s).trimmed().prepend(u' '));
    const QString filtroDb = m_dm.CadCli->FiltraDB(u"DESPES"_s, u"AND"_s).trimmed().prepend(u' ');
    // The first selection adds the cancelled amounts to each total and leaves out the types AD and
    // DA; the second takes AD alone, from the procedure without those columns. DA is therefore in
    // neither. Both selections must keep the same columns in the same order, and ORDER BY 1 sorts
    // the joined result by commitment number.
    return selecaoIncisoVI(u"CALCULA_SITUACAO_COM_ANULACAO"_s, u"DESPES.TPEM <> 'AD' AND DESPES.TPEM <> 'DA'"_s,
               u"SUM(A.VADEM + A.VADEMANULA) AS VADEM, SUM(A.VALIQ + A.VALIQANULA) AS VALIQ,"
               " SUM(A.VAPAG + A.VAPAGANULA) AS VAPAG"_s,
               filtroDb)
        // Each selection's groups are distinct already; an ordinary commitment and an advance alike in every column
        // are two lines all the same.
        + u" UNION ALL "_s
        + selecaoIncisoVI(u"CALCULA_SITUACAO"_s, u"DESPES.TPEM = 'AD'"_s,
            u"SUM(A.VADEM) AS VADEM, SUM(A.VALIQ) AS VALIQ, SUM(A.VAPAG) AS VAPAG"_s, filtroDb)
        + u" ORDER BY 1"_s;
}

void TDmDelib248::PlanilhaIncisoI()
{
    preencheInciso(u"I"_s,
        { { u"A"_s, u"FONTE_STN"_s, Forma::Fonte }, { u"B"_s, u"TIPO_CONTA"_s, Forma::Texto },
            { u"C"_s, u"SALDO"_s, Forma::Valor } });
}

// The kind comes before the source here, the reverse of inciso I. The letters are the template's
// columns, so their order matters more than that of the SELECT.
void TDmDelib248::PlanilhaIncisoIV()
{
    preencheInciso(u"IV"_s,
        { { u"A"_s, u"TIPO_CONTA"_s, Forma::Texto }, { u"B"_s, u"FONTE_STN"_s, Forma::Fonte },
            { u"C"_s, u"SALDO"_s, Forma::Valor } });
}

void TDmDelib248::PlanilhaIncisoV()
{
    preencheInciso(u"V"_s,
        { { u"A"_s, u"ANO_RESTO"_s, Forma::Texto }, { u"B"_s, u"FONTE_STN"_s, Forma::Fonte },
            { u"C"_s, u"PROCESSADO"_s, Forma::Valor }, { u"D"_s, u"NPROCESSADO"_s, Forma::Valor } });
}

// The field names must exist in both selections of the statement. ORGAO and UNIDADE are selected
// there as well but have no column in the sheet.
void TDmDelib248::PlanilhaIncisoVI()
{
    preencheInciso(u"VI"_s,
        { { u"A"_s, u"NEMPG"_s, Forma::Texto }, { u"B"_s, u"UNIDADE_GESTORA"_s, Forma::Texto },
            { u"C"_s, u"UNIDADEORCAMENTARIA"_s, Forma::Texto }, { u"D"_s, u"FONTE_STN"_s, Forma::Fonte },
            { u"E"_s, u"CATEC"_s, Forma::Texto }, { u"F"_s, u"CPFCREDOR"_s, Forma::Texto },
            { u"G"_s, u"NOMECREDOR"_s, Forma::Texto }, { u"H"_s, u"DATAE"_s, Forma::Data },
            { u"I"_s, u"PRODU"_s, Forma::Texto }, { u"J"_s, u"VADEM"_s, Forma::Valor },
            { u"K"_s, u"VALIQ"_s, Forma::Valor }, { u"L"_s, u"VAPAG"_s, Forma::Valor } });
}

// Converts column letters to a number counted from 1, in base 26 without a zero digit: "A" is 1,
// "Z" is 26 and "AA" is 27. Upper and lower case are equal. An empty name, more than three
// characters or anything outside A to Z throws.
int TDmDelib248::RetornaNumeroColuna(const QString &Coluna)
{
    if (Coluna.size() < 1 || Coluna.size() > 3)
        throw std::runtime_error("O nome da coluna deve ter entre 1 e 3 caracteres.");
    int numero = 0;
    for (const QChar letra : Coluna.toUpper()) {
        if (letra < u'A' || letra > u'Z')
            throw std::runtime_error("Nome de coluna inválido. Use apenas letras de A a Z.");
        // "ABC" runs 1, then 1 * 26 + 2 = 28, then 28 * 26 + 3 = 731.
        numero = numero * 26 + (letra.unicode() - u'A' + 1);
    }
    return numero;
}

// The letters are converted before the guarded call, so a bad column name is not counted as an
// unwritten cell; its exception reaches preencheInciso and ends the filling.
bool TDmDelib248::AtribuiCelula(const QString &Coluna, int Linha, const CellValue &Valor)
{
    return AtribuiCelulaIndice(RetornaNumeroColuna(Coluna), Linha, Valor);
}

// Returns false when no workbook is open or the cell was not written. A WorkbookError is absorbed
// here so that one protected cell does not stop the rest of the sheet. Note that setValue takes
// the row before the column.
bool TDmDelib248::AtribuiCelulaIndice(int Coluna, int Linha, const CellValue &Valor)
{
    try {
        return ArquivoXLS && ArquivoXLS->setValue(Linha, Coluna, Valor);
    } catch (const platform::sheet::WorkbookError &) {
        // The filling goes on; the count is reported with the outcome.
        ++m_celulasNaoGravadas;
        return false;
    }
}

// Turns a field of the current row into a cell value. A null becomes an empty CellValue whatever
// the form, so it is not shown as zero or as a date.
CellValue TDmDelib248::valorDoCampo(const ColunaPlanilha &coluna)
{
    const platform::data::Value valor = qryConsulta.fieldByName(coluna.campo).value();
    if (valor.isNull())
        return {};
    switch (coluna.forma) {
    case Forma::Texto:
        return CellValue::text(qryConsulta.fieldByName(coluna.campo).asString());
    case Forma::Fonte:
        // Source codes lose their dots and stay text: "1.500" becomes "1500", and a leading zero
        // survives.
        return CellValue::text(qryConsulta.fieldByName(coluna.campo).asString().remove(u'.'));
    case Forma::Valor:
        // Amounts are brought to two decimals and passed as numbers, so the sheet can calculate
        // with them; dates below go in as text.
        return CellValue::number(valor.toDecimal(2).toShortString());
    case Forma::Data:
        return CellValue::text(valor.toDate().toString(u"dd/MM/yyyy"_s));
    }
    return {};
}

void TDmDelib248::abreArquivo()
{
    // An old binary workbook is converted once; the .xlsx beside it is filled from then on.
    if (platform::sheet::isBinaryWorkbook(CaminhoPlanilha)) {
        const QFileInfo antiga(CaminhoPlanilha);
        // completeBaseName removes just the last suffix, so "anexo.2019.xls" gives
        // "anexo.2019.xlsx". If that file already exists it is opened as it is and not converted
        // again, which keeps what earlier runs filled in.
        const QString nova = antiga.absolutePath() + u'/' + antiga.completeBaseName() + u".xlsx"_s;
        if (!QFileInfo::exists(nova))
            platform::sheet::convertToXlsx(CaminhoPlanilha, nova);
        CaminhoPlanilha = nova;
    }
    ArquivoXLS = std::make_unique<platform::sheet::TemplateWorkbook>(CaminhoPlanilha);
}

// Shared run of the four incisos. The workbook is opened before the query, so a missing file or
// converter is reported without waiting for the database. A failure before save skips the writing
// to disk, and the messages are shown after both the query and the workbook have been released.
void TDmDelib248::preencheInciso(const QString &inciso, const QList<ColunaPlanilha> &colunas)
{
    // Kept because abreArquivo may replace CaminhoPlanilha; the difference later tells that a
    // conversion took place.
    const QString escolhida = CaminhoPlanilha;
    m_celulasNaoGravadas = 0;
    QString erro;
    QString detalhe;
    MessageType tipo = MessageType::Information;
    try {
        abreArquivo();
        qryConsulta.close();
        qryConsulta.setSql(sqlInciso(inciso));
        // The entity is bound as a number. Text that is not a number becomes 0, since toLongLong
        // reports no error here.
        qryConsulta.paramByName(u"EMPRESA"_s).value = platform::data::Value(Empresa.trimmed().toLongLong());
        // The exercise's last day, bound where the inciso's statement reads balances up to it.
        if (platform::data::Param *fim = qryConsulta.params().find(u"FIM_EXERCICIO"_s))
            fim->value = platform::data::Value(fimDoExercicio());
        qryConsulta.open();
        // Row 1 belongs to the template's headings. An empty result writes no cell, yet the
        // workbook is saved and success is reported.
        int linha = 2;
        for (qryConsulta.first(); !qryConsulta.eof(); qryConsulta.next(), ++linha) {
            for (const ColunaPlanilha &coluna : colunas)
                AtribuiCelula(coluna.coluna, linha, valorDoCampo(coluna));
        }
        qryConsulta.close();
        // The success message comes only after the file was written.
        ArquivoXLS->save();
    } catch (const platform::sheet::ConverterMissing &falha) {
        erro = falha.message();
        tipo = MessageType::Warning;
    } catch (const platform::sheet::WorkbookError &falha) {
        erro = mensagemErro.arg(falha.message());
    } catch (const std::exception &falha) {
        // The database's words are the details.
        erro = mensagemErro.arg(QStringLiteral("a planilha não foi gravada"));
        detalhe = platform::os::errorMessage(falha);
    }
    // Closes the query again for the paths that left the try block early. The workbook is released
    // before any message and before abrePlanilha, so this object no longer holds it when the
    // spreadsheet program opens the file.
    qryConsulta.close();
    ArquivoXLS.reset();
    if (!erro.isEmpty()) {
        platform::ui::Message mensagem;
        mensagem.type = tipo;
        mensagem.text = erro;
        mensagem.detail = detalhe;
        platform::ui::Dialogs::current().show(mensagem);
        return;
    }

    QString sucesso = u"Planilha preenchida com Sucesso!"_s;
    if (CaminhoPlanilha != escolhida)
        sucesso += u"\r\rA planilha no formato antigo .xls foi convertida e preenchida em: %1"_s.arg(CaminhoPlanilha);
    // Cells that failed do not turn the run into an error: the file is saved, and the count is
    // added to the success text.
    if (m_celulasNaoGravadas > 0)
        sucesso += u"\r\rAtenção: %1 célula(s) não puderam ser preenchidas (fórmulas do modelo) e ficaram como "
                   "estavam."_s.arg(m_celulasNaoGravadas);
    core::ExibeMensagem(sucesso, MessageType::Information);
    // The filling succeeded: only the opening failed.
    if (!abrePlanilha || !abrePlanilha(CaminhoPlanilha))
        core::ExibeMensagem(
            u"A planilha foi gravada em: %1\r\rNão foi possível abri-la no programa de planilhas."_s.arg(
                CaminhoPlanilha),
            MessageType::Information);
}

} // namespace sigfis::txt2019
