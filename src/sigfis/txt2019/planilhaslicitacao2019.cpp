// The bid spreadsheets of a month: per purchasing process homologated in the month, the items (per lot or whole),
// and for licitations the participants and the prices each one offered per item.

#include "sigfis/txt2019/planilhasxls.h"
#include "sigfis/txt2019/udmgeral2019.h"

#include "sigfis/frame/logerros.h"

#include "core/data/databasenumber.h"
#include "core/helpers/conversion.h"
#include "platform/data/columntext.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace sigfis::txt2019 {

using platform::data::Value;
using platform::sheet::NewWorkbook;
using platform::sheet::WorkbookError;

namespace {

// Compared with DISCR7 as whole text after trimming, so a different case, accent or spacing means
// that the process is not written by lot.
const QStringList criteriosGlobais { QStringLiteral("Menor Preco Global"), QStringLiteral("Melhor Tecnica Global"),
    QStringLiteral("Tecnica e Preco Global"), QStringLiteral("Maior Desconto Global"),
    QStringLiteral("Menor Acrescimo Global"), QStringLiteral("Maior Preco Global"),
    QStringLiteral("Maior Acrescimo Global") };

// The process key as bound: "-1" stands for an empty key.
Value numlicXLS(const QString &Numlic)
{
    const QString chave = Numlic.trimmed();
    return Value(chave.isEmpty() ? -1 : core::parseInteger(chave));
}

// An exact amount as decimal text ("12.5"); a missing one is 0.
QString decimalXLS(const platform::data::Field &campo)
{
    return campo.isNull() ? QStringLiteral("0") : campo.value().toDecimal(4).toShortString();
}

// A lot text as a whole number.
int loteXLS(const QString &lote)
{
    // Both "1" and " 01 " give 1, while an empty text, "A" or "1,5" throws. The WorkbookError is
    // not caught per process: it ends the run through the handler in GeraArquivosXLS.
    bool inteiro = false;
    const int numero = lote.trimmed().toInt(&inteiro);
    if (!inteiro)
        throw WorkbookError(QStringLiteral("Lote \"%1\" não é um número inteiro.").arg(lote));
    return numero;
}

// A tax number without its punctuation.
QString semPontuacao(const QString &coluna)
{
    // The result is an SQL expression, not a value. A NULL column stays NULL, because REPLACE
    // passes it on.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1, '.', ''), '/', ''), '-', '')").arg(coluna);
}

// Gives an SQL expression that reads NULL, empty and blank text as the default and trims anything
// else. With the default 'A', both NULL and '  ' compare equal to 'A'. The default is set between
// quotes as it stands, so it must not contain one itself.
QString textoOuPadrao(const QString &coluna, const QString &padrao)
{
    return QStringLiteral("COALESCE(NULLIF(TRIM(%1), ''), '%2')").arg(coluna, padrao);
}

// The supplier of the row was accepted and qualified in the stage ULT_SESSAO of the row (empties as those values).
QString habilitadoNaSessao(const QString &alias)
{
    // The alias has to name a table with NUMLIC, ULT_SESSAO, CODIF and DB in the query around it.
    // The text begins with AND, so it can only follow another condition.
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM PROLICS PH WHERE PH.NUMLIC = %1.NUMLIC"
                          " AND PH.SESSAO = %1.ULT_SESSAO AND PH.CODIF = %1.CODIF AND PH.DB = %1.DB AND ")
               .arg(alias)
        + textoOuPadrao(QStringLiteral("PH.STATUS"), QStringLiteral("A")) + QStringLiteral(" = 'A' AND ")
        + textoOuPadrao(QStringLiteral("PH.HABILITADO"), QStringLiteral("S")) + QStringLiteral(" = 'S' AND ")
        + textoOuPadrao(QStringLiteral("PH.INABILITADO"), QStringLiteral("N")) + QStringLiteral(" = 'N')");
}

// Makes a single level, since mkdir does not create missing parents; the folder above must exist
// already. An existing folder is accepted, and failure stops the run.
void criaPasta(const QString &pasta)
{
    if (!QDir(pasta).exists() && !QDir().mkdir(pasta))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta).toStdString());
}

} // namespace

// Prepares the period, counters and error list of a run and then writes the licitation
// spreadsheets before those of the waivers. The queries below read the period and the entity from
// members set here, so this preparation has to come first. The screen is optional, so each use of
// m_view is guarded.
void TdmGeral_2019::GeraArquivosXLS()
{
    LeCliente();
    QString mes = _FiltrosTela._CboMes.left(2);
    // A thirteenth month has no calendar dates, so December's are used. m_mesItem still keeps the
    // full choice from the screen.
    if (mes == u"13")
        mes = QStringLiteral("12");
    m_todosOsMeses = false;
    m_mesItem = _FiltrosTela._CboMes;
    m_inicio = QDate(core::parseInteger(DMExercicio), core::parseInteger(mes), 1);
    // One month ahead and one day back gives the last day whatever the month's length: 01.02.2019
    // goes to 01.03.2019 and then to 28.02.2019.
    m_fim = m_inicio.addMonths(1).addDays(-1);
    // In a Qt date format two single quotes stand for one literal quote, so the text carries its
    // own quotes, as in '01.02.2019', ready to be placed in SQL.
    SDtIni = m_inicio.toString(QStringLiteral("''dd.MM.yyyy''"));
    SDtFim = m_fim.toString(QStringLiteral("''dd.MM.yyyy''"));
    if (m_view) {
        m_view->limpaSql();
        m_view->legendaParar(QStringLiteral("Cancelar"));
    }
    criaListaErros(*m_erros, 256);
    m_chavesErros.clear();
    _GTodosMaximum = 1;
    _GtodosPosition = 0;
    _GPartesPosition = 0;
    _GPartesMaximum = 0;
    ComErro = false;
    _Parar = false;
    QtdErros = 0;
    ErrosGeral = 0;
    VarUNIDADE = _FiltrosTela._EdUnidade;
    if (m_view) {
        m_view->GravaINI();
        m_view->mostraAguarde(QStringLiteral("Gerando..."));
    }
    m_arquivos->emptyDataset();
    if (m_view)
        m_view->desabilitaBotoes();
    // Has to be cleared before both passes, because the waiver pass builds on the value left by
    // the licitation pass.
    TemDados = 0;
    try {
        GeraLicitacoesXLS();
        GeraDispensasXLS();
    } catch (...) {
        // Whatever was thrown, the waiting window is closed and the button label restored before
        // the exception goes on to the caller.
        if (m_view) {
            m_view->fechaAguarde();
            m_view->legendaParar(QStringLiteral("Fechar"));
        }
        // The inner throw raises the current exception again so that its type can be tested. A
        // WorkbookError leaves as a runtime_error with the same message; other types match no
        // handler here and leave unchanged.
        try {
            throw;
        } catch (const WorkbookError &erro) {
            throw std::runtime_error(erro.message().toStdString());
        }
    }
    if (m_view) {
        m_view->fechaAguarde();
        m_view->legendaParar(QStringLiteral("Fechar"));
    }
    // Reached only when nothing was thrown; moves both progress bars to their end.
    _GPartesPosition = _GPartesMaximum;
    _GtodosPosition = _GTodosMaximum;
}

void TdmGeral_2019::GeraLicitacoesXLS()
{
    GeraProcessosXLS(false);
}

void TdmGeral_2019::GeraDispensasXLS()
{
    GeraProcessosXLS(true);
}

// The processes of the entity (and destination unit) homologated in the month, adjudicated, of a waiver modality or
// of any other; each gets its folder and its spreadsheets.
void TdmGeral_2019::GeraProcessosXLS(bool dispensas)
{
    // Names the listing step while the processes are being selected; each spreadsheet later puts
    // its own file name into NomeARQ.
    const QString cadastro = dispensas ? QStringLiteral("DisLoteItemXLSCad") : QStringLiteral("LicLoteItemXLSCad");
    NomeARQ = cadastro;
    // DISTINCT brings the CADPRO rows of a process down to one. The join to CENTROCUSTO is a LEFT
    // JOIN, but the test on C.EMPRESA rejects rows without a match. The month is tested against
    // DTHOM, whereas DTADJ only has to be filled.
    AbreConsulta(QStringLiteral("SELECT DISTINCT P.NUMLIC, L.PROCLIC, C.EMPRESA, L.DISCR7 FROM CADPRO P"
                                " INNER JOIN CADLIC L ON (L.NUMLIC = P.NUMLIC AND L.DB = P.DB)"
                                " LEFT JOIN CENTROCUSTO C ON (C.CODCCUSTO = P.CODCCUSTO AND C.DB = P.DB)"
                                " WHERE L.MODLIC %1 ('DIS1', 'INE9') AND L.DTADJ IS NOT NULL AND C.EMPRESA = :EMPRESA")
                     .arg(dispensas ? QStringLiteral("IN") : QStringLiteral("NOT IN"))
        + FiltroDestino() + core::databaseFilter(m_dm, QStringLiteral("P"), QStringLiteral("AND"))
        + QStringLiteral(" AND ") + periodo().between(QStringLiteral("L.DTHOM")));
    // Returning here leaves TemDados as it was, so an empty waiver pass does not erase the 1 set
    // by the licitations.
    if (m_CdsAux->isEmpty())
        return;
    // Ends as 0 for no process, 1 for licitations only, 2 for waivers only and 3 for both. The 3
    // depends on the order of the passes: the second finds the 1 left by the first.
    TemDados = dispensas ? (TemDados == 1 ? 3 : 2) : 1;
    IniciaContagem();
    // m_CdsAux stays open through the whole loop, so the methods called here work on other data
    // sets. Using m_CdsAux in one of them would lose the place in the list of processes.
    while (!m_CdsAux->eof()) {
        const QString numlic = Campo(QStringLiteral("NUMLIC"));
        const QString proclic = Campo(QStringLiteral("PROCLIC"));
        // Set again on each pass, because the spreadsheets of the previous process left their own
        // file name here.
        NomeARQ = cadastro;
        const bool porLote = ModoLoteXLS(numlic, Campo(QStringLiteral("DISCR7")));
        const QString pasta = PastaProcessoXLS(Campo(QStringLiteral("EMPRESA")), proclic);
        const LoteItemXLS tipo = dispensas ? LoteItemDispensa() : LoteItemLicitacao();
        if (porLote)
            GeraLoteItemPorLoteXLS(tipo, numlic, proclic, pasta);
        else
            GeraLoteItemXLS(tipo, numlic, proclic, pasta);
        // Waivers get the item spreadsheet alone, without participants or offered prices.
        if (!dispensas) {
            GeraLicParticipantesXLS(numlic, proclic, pasta);
            GeraLicCotacaoXLS(numlic, proclic, pasta);
        }
        ProximoRegistro();
    }
}

// Lot mode: judged by one of the global criteria and no item without a lot.
bool TdmGeral_2019::ModoLoteXLS(const QString &Numlic, const QString &Discr7)
{
    // Decided before any query is run; a process judged per item never needs the check for lots.
    if (!criteriosGlobais.contains(Discr7.trimmed()))
        return false;
    // A single item with a NULL lot is enough to refuse lot mode, hence FIRST 1. Only NULL counts
    // here: an empty text passes as a lot and is dealt with in GeraLoteItemPorLoteXLS.
    AbreSemEco(QStringLiteral("SELECT FIRST 1 CADPROLIC.NUMLIC FROM CADPROLIC CADPROLIC"
                              " WHERE CADPROLIC.NUMLIC = :NUMLIC AND CADPROLIC.LOTELIC IS NULL")
            + core::databaseFilter(m_dm, QStringLiteral("CADPROLIC"), QStringLiteral("AND")),
        *m_CdsAuxiliar4, { { QStringLiteral("NUMLIC"), numlicXLS(Numlic) } });
    const bool semLote = !m_CdsAuxiliar4->isEmpty();
    m_CdsAuxiliar4->close();
    return !semLote;
}

// "<output>Entidade_<entity>/Licitacao_<process>/", made one level at a time.
QString TdmGeral_2019::PastaProcessoXLS(const QString &Empresa, const QString &Proclic) const
{
    // The output path is joined without a separator, so _EdCaminho has to end with one. Both names
    // go through processoNoNomeXLS before they become folder names, and the returned path ends
    // with a slash so that callers can append the file name directly.
    const QString entidade = _FiltrosTela._EdCaminho + QStringLiteral("Entidade_") + processoNoNomeXLS(Empresa) + u'/';
    criaPasta(entidade);
    const QString processo = entidade + QStringLiteral("Licitacao_") + processoNoNomeXLS(Proclic) + u'/';
    criaPasta(processo);
    return processo;
}

// The flag makes an empty lot text count as lot 1. The last member is a plain pointer to a data
// set this object goes on owning, and it is used when the whole process goes into one spreadsheet.
TdmGeral_2019::LoteItemXLS TdmGeral_2019::LoteItemLicitacao()
{
    return { QStringLiteral("LicLoteItem_"), true, m_CdsCotacaoItemXLS.get() };
}

// Differs from the licitations in prefix and data set, and takes the lot text as it is. An empty
// lot text therefore fails in loteXLS instead of counting as lot 1.
TdmGeral_2019::LoteItemXLS TdmGeral_2019::LoteItemDispensa()
{
    return { QStringLiteral("DisLoteItem_"), false, m_CdsAuxiliar3.get() };
}

void TdmGeral_2019::GeraLicLoteItemPorLoteXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta)
{
    GeraLoteItemPorLoteXLS(LoteItemLicitacao(), Numlic, Proclic, Pasta);
}

void TdmGeral_2019::GeraDisLoteItemPorLoteXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta)
{
    GeraLoteItemPorLoteXLS(LoteItemDispensa(), Numlic, Proclic, Pasta);
}

void TdmGeral_2019::GeraLicLoteItemXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta)
{
    GeraLoteItemXLS(LoteItemLicitacao(), Numlic, Proclic, Pasta);
}

void TdmGeral_2019::GeraDisLoteItemXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta)
{
    GeraLoteItemXLS(LoteItemDispensa(), Numlic, Proclic, Pasta);
}

// The condition is either empty or starts with AND, and the order comes without the ORDER BY
// words. Items without a CADEST row are dropped, while those whose unit has no CADUNIMEDIDA row
// stay with a NULL SIGLA_KAVO, which EscreveItensXLS needs in order to report them.
QString TdmGeral_2019::SqlItensXLS(const QString &colunas, const QString &condicao, const QString &ordem) const
{
    return QStringLiteral("SELECT ") + colunas
        + QStringLiteral(" FROM CADLIC C INNER JOIN CADPROLIC CPL ON (CPL.NUMLIC = C.NUMLIC AND CPL.DB = C.DB)"
                         " INNER JOIN CADEST E ON (E.CADPRO = CPL.CADPRO AND E.DB = CPL.DB)"
                         " LEFT JOIN CADUNIMEDIDA U ON (U.SIGLA = E.UNID1 AND U.DB = E.DB)"
                         " WHERE C.NUMLIC = :NUMLIC")
        + condicao + core::databaseFilter(m_dm, QStringLiteral("C"), QStringLiteral("AND"))
        + QStringLiteral(" ORDER BY ") + ordem;
}

namespace {
// These are the columns EscreveItensXLS reads by name, so one removed or renamed here has to
// change there too. Lot mode appends two more, used for order only.
const QString colunasItens = QStringLiteral("CPL.ITEM, C.DTHOM, E.DISC1, CPL.QUAN1, U.SIGLA_KAVO, CPL.VAMED1");
}

// One spreadsheet per lot number: "<prefix><process>_Lote_<n>.xlsx". Lot texts that read as the same number ("1",
// "01") share one spreadsheet.
void TdmGeral_2019::GeraLoteItemPorLoteXLS(
    const LoteItemXLS &tipo, const QString &Numlic, const QString &Proclic, const QString &Pasta)
{
    // The same expression lists the lots and later filters the items. A NULL or blank lot of a
    // licitation is listed as '1' and is found again by the value '1'.
    const QString lote = tipo.loteVazioComoUm ? textoOuPadrao(QStringLiteral("CPL.LOTELIC"), QStringLiteral("1"))
                                              : QStringLiteral("CPL.LOTELIC");
    const ParametrosSql processo { { QStringLiteral("NUMLIC"), numlicXLS(Numlic) } };
    // The lots come in text order, where '10' precedes '2', and the spreadsheets are written in
    // the order in which each number first appears.
    AbreConsultaDataSet(
        SqlItensXLS(QStringLiteral("DISTINCT ") + lote + QStringLiteral(" AS LOTE"), QString(), QStringLiteral("1")),
        *m_CdsAuxiliar, processo);
    if (m_CdsAuxiliar->isEmpty()) {
        // Reported under the process's own spreadsheet name: a shared name would leave a second process's row
        // "being filled".
        PathTXT = Pasta;
        NomeARQ = tipo.prefixo + processoNoNomeXLS(Proclic) + QStringLiteral(".xlsx");
        // The first call opens the status row and the second closes it as not generated. When the
        // first reports that the run was stopped, the second is left out.
        if (AtualizaStatusXLS(QStringLiteral("0")))
            AtualizaStatusXLS(QStringLiteral("3"));
        return;
    }
    QList<std::pair<int, QStringList>> lotes;
    for (m_CdsAuxiliar->first(); !m_CdsAuxiliar->eof(); m_CdsAuxiliar->next()) {
        const QString texto = platform::data::columnText(m_CdsAuxiliar->fieldByName(QStringLiteral("LOTE")));
        const int numero = loteXLS(texto);
        // A linear search keeps the order of first appearance, which a sorted map would not. The
        // texts '01', '1' and '2' become lot 1 with two texts and lot 2 with one.
        auto grupo = std::find_if(lotes.begin(), lotes.end(), [numero](const auto &l) { return l.first == numero; });
        if (grupo == lotes.end())
            lotes.append({ numero, { texto } });
        else
            grupo->second << texto;
    }
    // The lots have been copied into the list, so the loop below no longer depends on this data
    // set.
    m_CdsAuxiliar->close();
    for (const auto &[numero, textos] : lotes) {
        // A stopped run leaves the remaining lots unwritten; spreadsheets saved for earlier lots
        // stay in the folder.
        if (!IniciaPlanilhaXLS(Pasta,
                tipo.prefixo + processoNoNomeXLS(Proclic) + QStringLiteral("_Lote_") + QString::number(numero)
                    + QStringLiteral(".xlsx")))
            return;
        // A fresh copy for each lot, so the lot parameters of the previous one do not carry over.
        ParametrosSql parametros = processo;
        QStringList marcadores;
        for (const QString &texto : textos) {
            // Numbered by the markers made so far: the texts '01' and '1' give IN (:LOTE0,
            // :LOTE1). The original texts are bound rather than the number, since the column is
            // compared as text and 1 alone would miss '01'.
            const QString nome = QStringLiteral("LOTE%1").arg(marcadores.size());
            marcadores << u':' + nome;
            parametros.insert(nome, Value(texto));
        }
        AbreConsultaDataSet(
            SqlItensXLS(colunasItens + QStringLiteral(", CPL.ITEM_LOTE, CPL.LOTELIC"),
                QStringLiteral(" AND ") + lote + QStringLiteral(" IN (") + marcadores.join(QStringLiteral(", ")) + u')',
                QStringLiteral("CPL.LOTELIC, CPL.ITEM_LOTE, CPL.ITEM")),
            *m_CdsAuxiliar3, parametros);
        // Saves under the name that IniciaPlanilhaXLS set at the top of this pass and closes the
        // data set, which the next lot opens again.
        EscreveItensXLS(*m_CdsAuxiliar3, Proclic);
    }
}

// One spreadsheet of every item of the process: "<prefix><process>.xlsx".
void TdmGeral_2019::GeraLoteItemXLS(
    const LoteItemXLS &tipo, const QString &Numlic, const QString &Proclic, const QString &Pasta)
{
    if (!IniciaPlanilhaXLS(Pasta, tipo.prefixo + processoNoNomeXLS(Proclic) + QStringLiteral(".xlsx")))
        return;
    // The data set depends on the type. It is closed again in EscreveItensXLS, so
    // GeraLicCotacaoXLS can use the licitation one afterwards.
    AbreConsultaDataSet(SqlItensXLS(colunasItens, QString(), QStringLiteral("CPL.ITEM")), *tipo.itens,
        { { QStringLiteral("NUMLIC"), numlicXLS(Numlic) } });
    EscreveItensXLS(*tipo.itens, Proclic);
}

// Begins the status row of a spreadsheet of the process folder, after a file of that name was deleted; False when
// the run was stopped.
bool TdmGeral_2019::IniciaPlanilhaXLS(const QString &Pasta, const QString &Arquivo)
{
    // Folder and name are shared state: SalvaPlanilhaXLS takes the path from them, so no other
    // spreadsheet may be begun before this one is saved.
    PathTXT = Pasta;
    NomeARQ = Arquivo;
    if (!AtualizaStatusXLS(QStringLiteral("0")))
        return false;
    // Comes after the stop check, so a stopped run keeps the earlier file. Deleting first also
    // means that a process that now has no rows is not left with an old spreadsheet. The result is
    // ignored because the file is often simply absent.
    QFile::remove(Pasta + Arquivo);
    return true;
}

// Saves before the status is updated, so a failed save never reaches the final status. The row
// count has to be in m_registros before that update as well.
void TdmGeral_2019::SalvaPlanilhaXLS(const NewWorkbook &planilha, int linhas)
{
    planilha.save(PathTXT + NomeARQ);
    m_registros = linhas;
    AtualizaStatusXLS(StatusXLS);
}

// The items of the open data set as a lot-item spreadsheet; an item whose unit of measure has no court code keeps
// its row and makes one error entry. No item: not generated.
void TdmGeral_2019::EscreveItensXLS(platform::db::Query &itens, const QString &Proclic)
{
    QList<ItemPlanilhaXLS> linhas;
    for (itens.first(); !itens.eof(); itens.next()) {
        // The order of the values follows the members of ItemPlanilhaXLS. The price travels as
        // decimal text, while the quantity is a floating-point number.
        linhas.append({ itens.fieldByName(QStringLiteral("ITEM")).asInteger(),
            itens.fieldByName(QStringLiteral("DTHOM")).asDate(),
            platform::data::columnText(itens.fieldByName(QStringLiteral("DISC1"))),
            itens.fieldByName(QStringLiteral("QUAN1")).asFloat(),
            platform::data::columnText(itens.fieldByName(QStringLiteral("SIGLA_KAVO"))).trimmed(),
            decimalXLS(itens.fieldByName(QStringLiteral("VAMED1"))) });
    }
    itens.close();
    if (linhas.isEmpty()) {
        AtualizaStatusXLS(QStringLiteral("3"));
        return;
    }
    bool semUnidade = false;
    const NewWorkbook planilha = planilhaLoteItemXLS(linhas, &semUnidade);
    // One flag covers the whole spreadsheet, so ten items without a unit code still make a single
    // entry for the process.
    if (semUnidade) {
        AdicionaErro(32, Proclic,
            QStringLiteral("Não existe Relacionamento entre Unidade de Medida do \"MIRU\" com o \"SIGFIS\" (Processo "
                           "Licitatório: \"%1\")")
                .arg(Proclic),
            QStringLiteral("Menu Relacionamento > Unidade de Medida"));
        // Has to be set before SalvaPlanilhaXLS, which hands StatusXLS on as the final status. The
        // spreadsheet is written in spite of the error.
        StatusXLS = QStringLiteral("2");
    }
    SalvaPlanilhaXLS(planilha, int(linhas.size()));
}

// Every item status row of the process's last stage with each participant of that stage that bid or proposed for
// the item: its price, the kind of the price and whether it won.
QString TdmGeral_2019::MontaSQLCotacaoXLS(const QString &Numlic) const
{
    // The process number is not placed in the text: the query has a :NUMLIC parameter, which
    // GeraLicCotacaoXLS binds. The fragments below begin at FROM, so each can serve both in an
    // EXISTS and in a subquery for a price. They refer to CS and F, the status row and the
    // participant of the surrounding query.
    Q_UNUSED(Numlic)
    const QString lanceValido
        = QStringLiteral("FROM CADPRO_LANCE LA WHERE LA.NUMLIC = CS.NUMLIC AND LA.SESSAO = CS.SESSAO"
                         " AND LA.ITEMP = CS.ITEMP AND LA.CODIF = F.CODIF AND LA.RODADA > 0 AND ")
        + textoOuPadrao(QStringLiteral("LA.LVALIDO"), QStringLiteral("S"))
        + QStringLiteral(" = 'S' AND LA.STATUS IN ('L', 'F', 'N')")
        + core::databaseFilter(m_dm, QStringLiteral("LA"), QStringLiteral("AND"));
    const QString proposta
        = QStringLiteral("FROM CADPRO_PROPOSTA PP WHERE PP.NUMLIC = CS.NUMLIC AND PP.SESSAO = CS.SESSAO"
                         " AND PP.CODIF = F.CODIF AND PP.ITEMP = CS.ITEMP")
        + core::databaseFilter(m_dm, QStringLiteral("PP"), QStringLiteral("AND"));
    // Tests one result table for a row where the participant won the item in this stage:
    // classified, ranked first in SUBEM and qualified according to habilitadoNaSessao. An empty
    // status counts as 'C'.
    const auto vencedor = [&](const QString &tabela, const QString &alias) {
        return QStringLiteral("EXISTS (SELECT 1 FROM %1 %2 WHERE %2.NUMLIC = CS.NUMLIC AND %2.ULT_SESSAO = CS.SESSAO"
                              " AND %2.CODIF = F.CODIF AND %2.ITEMP = CS.ITEMP AND ")
                   .arg(tabela, alias)
            + textoOuPadrao(alias + QStringLiteral(".STATUS"), QStringLiteral("C"))
            + QStringLiteral(" = 'C' AND %1.SUBEM = 1").arg(alias) + habilitadoNaSessao(alias)
            + core::databaseFilter(m_dm, alias, QStringLiteral("AND")) + u')';
    };
    // Looks at the process as a whole, not at the item: one CADPRO row for any item is enough to
    // put CADPRO_FINAL out of use.
    const QString semCadpro = QStringLiteral("NOT EXISTS (SELECT 1 FROM CADPRO CP WHERE CP.NUMLIC = CS.NUMLIC")
        + core::databaseFilter(m_dm, QStringLiteral("CP"), QStringLiteral("AND")) + u')';
    // The first matching branch wins, so the order matters: a participant with a valid bid and a
    // classified proposal is '1-LANCE'. Proposals count only with a price other than zero, so one
    // of 0 without any bid falls through to '4-NÃO COTOU'.
    const QString tipoPreco = QStringLiteral("CASE WHEN EXISTS (SELECT 1 ") + lanceValido
        + QStringLiteral(") THEN '1-LANCE'"
                         " WHEN EXISTS (SELECT 1 ")
        + proposta
        + QStringLiteral(" AND COALESCE(PP.VAUN1, 0) <> 0 AND PP.STATUS = 'C' AND PP.ITEMLANCE = 'S')"
                         " THEN '2-PROPOSTA' WHEN EXISTS (SELECT 1 ")
        + proposta
        + QStringLiteral(" AND COALESCE(PP.VAUN1, 0) <> 0 AND PP.STATUS = 'C' AND COALESCE(PP.ITEMLANCE, '') <> 'S')"
                         " THEN '3-CLASSIFICADO' WHEN EXISTS (SELECT 1 ")
        + proposta
        + QStringLiteral(" AND COALESCE(PP.VAUN1, 0) <> 0 AND PP.STATUS = 'D') THEN '5-DESCLASSIFICADO'"
                         " ELSE '4-NÃO COTOU' END");
    // The bid of the highest round comes first, then the proposal, then 0. With 10.00 in round 1
    // and 9.50 in round 2 the price is 9.50.
    const QString valor = QStringLiteral("COALESCE((SELECT FIRST 1 LA.VAUNL ") + lanceValido
        + QStringLiteral(" ORDER BY LA.RODADA DESC), (SELECT FIRST 1 PP.VAUN1 ") + proposta + QStringLiteral("), 0)");
    // The brackets tie the absence of CADPRO rows to the CADPRO_FINAL test alone; a winner found
    // in CADPRO counts without it.
    const QString venceu = QStringLiteral("CASE WHEN (")
        + vencedor(QStringLiteral("CADPRO_FINAL"), QStringLiteral("CF")) + QStringLiteral(" AND ") + semCadpro
        + QStringLiteral(") OR ") + vencedor(QStringLiteral("CADPRO"), QStringLiteral("CV"))
        + QStringLiteral(" THEN 'VENCEU' ELSE 'PERDEU' END");
    // The outer SELECT exists so that SITUACAO can test the computed columns by name: '3' for a
    // winner, '1' for a price that took part, '2' for a disqualified or missing one. Joining
    // PROLICS by stage pairs each item with each participant, and the closing EXISTS tests keep
    // only pairs with a bid or proposal. Only the highest SESSAO of the process is read.
    return QStringLiteral("SELECT X.*, CASE WHEN X.VENCEU = 'VENCEU' THEN '3'"
                          " WHEN X.TIPO_PRECO IN ('1-LANCE', '2-PROPOSTA', '3-CLASSIFICADO') THEN '1' ELSE '2' END"
                          " AS SITUACAO FROM (SELECT CS.ITEMP AS ITEM, CS.LOTELIC AS LOTE, ")
        + semPontuacao(QStringLiteral("D.INSMF")) + QStringLiteral(" AS CNPJ, ") + valor + QStringLiteral(" AS VALOR, ")
        + tipoPreco + QStringLiteral(" AS TIPO_PRECO, ") + venceu
        + QStringLiteral(
            " AS VENCEU, CPL.QUAN1, U.SIGLA_KAVO, L.DTHOM, LT.DESCR AS DESCRICAO_LOTE"
            " FROM CADPRO_STATUS CS"
            " LEFT JOIN PROLICS F ON (F.NUMLIC = CS.NUMLIC AND F.SESSAO = CS.SESSAO AND F.DB = CS.DB)"
            " LEFT JOIN CADLIC L ON (L.NUMLIC = CS.NUMLIC AND L.DB = CS.DB)"
            " LEFT JOIN CADPROLIC CPL ON (CPL.NUMLIC = CS.NUMLIC AND CPL.ITEM = CS.ITEMP AND CPL.DB = CS.DB)"
            " LEFT JOIN CADEST E ON (E.CADPRO = CPL.CADPRO AND E.DB = CPL.DB)"
            " LEFT JOIN CADLOTELIC LT ON (LT.NUMLIC = CS.NUMLIC AND LT.LOTELIC = CS.LOTELIC AND LT.DB = CS.DB)"
            " LEFT JOIN DESFOR D ON (D.CODIF = F.CODIF AND D.DB = F.DB)"
            " LEFT JOIN CADUNIMEDIDA U ON (U.SIGLA = E.UNID1 AND U.DB = E.DB)"
            " WHERE CS.NUMLIC = :NUMLIC"
            " AND CS.SESSAO = (SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = CS.NUMLIC")
        + core::databaseFilter(m_dm, QStringLiteral("S"), QStringLiteral("AND")) + QStringLiteral(") AND ")
        + textoOuPadrao(QStringLiteral("F.STATUS"), QStringLiteral("A")) + QStringLiteral(" = 'A'")
        + QStringLiteral(" AND (EXISTS (SELECT 1 ") + lanceValido + QStringLiteral(") OR EXISTS (SELECT 1 ") + proposta
        + QStringLiteral("))") + core::databaseFilter(m_dm, QStringLiteral("CS"), QStringLiteral("AND"))
        + QStringLiteral(") X ORDER BY X.ITEM, X.VALOR DESC, X.QUAN1, X.SIGLA_KAVO");
}

// Writes the offered prices of a licitation, one line per item and participant in the order of the
// query: by item, then from the highest price down.
void TdmGeral_2019::GeraLicCotacaoXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta)
{
    if (!IniciaPlanilhaXLS(Pasta, QStringLiteral("LicCotacao_") + processoNoNomeXLS(Proclic) + QStringLiteral(".xlsx")))
        return;
    platform::db::Query &cotacao = *m_CdsCotacaoItemXLS;
    AbreConsultaDataSet(MontaSQLCotacaoXLS(Numlic), cotacao, { { QStringLiteral("NUMLIC"), numlicXLS(Numlic) } });
    QList<CotacaoPlanilhaXLS> linhas;
    for (cotacao.first(); !cotacao.eof(); cotacao.next()) {
        // TIPO_PRECO and VENCEU are not copied, since their outcome is already contained in
        // SITUACAO.
        linhas.append({ platform::data::columnText(cotacao.fieldByName(QStringLiteral("CNPJ"))).trimmed(),
            decimalXLS(cotacao.fieldByName(QStringLiteral("VALOR"))),
            platform::data::columnText(cotacao.fieldByName(QStringLiteral("SITUACAO"))),
            platform::data::columnText(cotacao.fieldByName(QStringLiteral("LOTE"))).trimmed(),
            cotacao.fieldByName(QStringLiteral("ITEM")).asInteger() });
    }
    cotacao.close();
    // The status row was opened before the query ran, so it still has to be closed, here as not
    // generated.
    if (linhas.isEmpty()) {
        AtualizaStatusXLS(QStringLiteral("3"));
        return;
    }
    SalvaPlanilhaXLS(planilhaCotacaoXLS(linhas), int(linhas.size()));
}

// The participants with a final result in their stage, one row per distinct combination.
void TdmGeral_2019::GeraLicParticipantesXLS(const QString &Numlic, const QString &Proclic, const QString &Pasta)
{
    if (!IniciaPlanilhaXLS(
            Pasta, QStringLiteral("LicParticipantes_") + processoNoNomeXLS(Proclic) + QStringLiteral(".xlsx")))
        return;
    const QString cnpj = QStringLiteral("TRIM(") + semPontuacao(QStringLiteral("F.INSMF")) + u')';
    // Fourteen digits mark a company, as a CNPJ has 14 and a CPF 11. The representative and his
    // CPF are filled only for companies and are empty text for others.
    const QString pessoaJuridica = QStringLiteral("CHAR_LENGTH(") + cnpj + QStringLiteral(") = 14");
    // CADPRO_FINAL supplies no column; it demands a result in the participant's own stage and
    // repeats the participant for each matching row. Grouping by all nine columns undoes that: a
    // participant with five equal rows appears once.
    AbreConsultaDataSet(
        QStringLiteral("SELECT CASE WHEN COALESCE(TRIM(F.ESTRANGEIRO_DOC), '') <> '' THEN '1' ELSE '0' END"
                       " AS ESTRANGEIRO, ")
            + cnpj + QStringLiteral(" AS CNPJ, F.ESTRANGEIRO_DOC, F.NOME AS FORNECEDOR, CASE WHEN ") + pessoaJuridica
            + QStringLiteral(" THEN P.REPRESENTANTE ELSE '' END AS REPRESENTANTE, CASE WHEN ") + pessoaJuridica
            + QStringLiteral(" THEN REPLACE(REPLACE(P.CPF, '.', ''), '-', '') ELSE '' END AS CPF_REPRESENTANTE,"
                             " 'Participante Comum' AS TIPO_PARTICIPANTE,"
                             " CASE WHEN P.STATUS = 'A' THEN 'Sim' ELSE 'Não' END AS HABILITADO,"
                             " CASE WHEN P.STATUS = 'A' THEN '' ELSE P.OBS END AS MOTIVO_HABILITACAO"
                             " FROM CADLIC C INNER JOIN PROLICS P ON (P.NUMLIC = C.NUMLIC AND P.DB = C.DB)"
                             " INNER JOIN DESFOR F ON (F.CODIF = P.CODIF AND F.DB = P.DB)"
                             " INNER JOIN CADPRO_FINAL CF ON (CF.NUMLIC = C.NUMLIC AND CF.CODIF = P.CODIF"
                             " AND CF.ULT_SESSAO = P.SESSAO AND CF.DB = C.DB)"
                             " WHERE C.NUMLIC = :NUMLIC")
            + core::databaseFilter(m_dm, QStringLiteral("C"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9"),
        *m_CdsAuxiliar3, { { QStringLiteral("NUMLIC"), numlicXLS(Numlic) } });
    // The order matters, because each row is handed on as plain texts without column names. A
    // change here has to match what planilhaParticipantesXLS expects.
    static const QStringList colunas { QStringLiteral("ESTRANGEIRO"), QStringLiteral("CNPJ"),
        QStringLiteral("ESTRANGEIRO_DOC"), QStringLiteral("FORNECEDOR"), QStringLiteral("REPRESENTANTE"),
        QStringLiteral("CPF_REPRESENTANTE"), QStringLiteral("TIPO_PARTICIPANTE"), QStringLiteral("HABILITADO"),
        QStringLiteral("MOTIVO_HABILITACAO") };
    QList<QStringList> linhas;
    for (m_CdsAuxiliar3->first(); !m_CdsAuxiliar3->eof(); m_CdsAuxiliar3->next()) {
        QStringList linha;
        // Each text is trimmed after it is read, so padding from the database does not reach the
        // spreadsheet.
        for (const QString &coluna : colunas)
            linha << platform::data::columnText(m_CdsAuxiliar3->fieldByName(coluna)).trimmed();
        linhas << linha;
    }
    m_CdsAuxiliar3->close();
    // A licitation without any CADPRO_FINAL match ends here with status 3 and no file.
    if (linhas.isEmpty()) {
        AtualizaStatusXLS(QStringLiteral("3"));
        return;
    }
    SalvaPlanilhaXLS(planilhaParticipantesXLS(linhas), int(linhas.size()));
}

} // namespace sigfis::txt2019
