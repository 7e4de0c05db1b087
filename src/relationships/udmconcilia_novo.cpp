/*
 * Lists, edits, generates and deletes the bank reconciliation items (CONCILIACAO_QZ) and their
 * regularizations (REGULARIZACAO_QZ) for a month or for the opening of the exercise. FazSQL turns
 * the selected month, entity and opening into the period and conditions kept in members, and
 * abreListas and both generators build their SQL from them, so it has to run after each change of
 * selection. Edits wait as cached updates until GravaDados applies both lists in one transaction,
 * while an explanatory note is stored as soon as its row is posted. The reconciliation is
 * generated before the regularization, which takes its item number and type from the items found.
 */
#include "udmconcilia_novo.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/databasenumber.h"
#include "core/data/generaldb.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/logdb.h"
#include "core/data/rotinas.h"
#include "core/data/transacaooperacao.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/helpers/submissiontext.h"
#include "core/permissions/dmpermissao.h"
#include "platform/db/error.h"
#include "platform/os/errormessage.h"
#include "platform/ui/dialogs.h"

#include <QDate>
#include <QRandomGenerator>

#include <map>

namespace relationships {

using platform::data::Dataset;
using platform::data::Decimal;
using platform::data::Value;
using platform::ui::Button;
using platform::ui::Buttons;
using platform::ui::MessageType;

namespace {

const QString erroGeracao = QStringLiteral("Erro ao Gravar os Dados da Conciliação. Contate o Suporte!");
const QString formatoValor = QStringLiteral("#,##0.00");

// Makes a negative key that lies between -linhas - 1 and -linhas - 1000. With 40 rows and a draw
// of 7 it is -40 - 7 - 1 = -48; with no rows it is still at most -1.
int chaveProvisoria(int linhas)
{
    return -linhas - int(QRandomGenerator::global()->bounded(1000)) - 1;
}

// Both generators pass their amounts through here, so VALOR is stored with two decimal places in
// either table.
Value arredondado(const Value &valor)
{
    return Value(core::ArredondaValor(valor.toDecimal(2), 2));
}

// The conciliation type of a procedure group.
QString tipoDoGrupo(const QString &coluna)
{
    // Group 1 stays type 1, 2 becomes 4, 4 becomes 2 and 3 becomes 5. Any other group, 0 and null
    // included, becomes type 3, the one whose amount GERA_CONCILIACAO_MES takes from the balance.
    // The cast lets a numeric group be compared with the text literals.
    return QStringLiteral("CASE CAST(%1 AS VARCHAR(10)) WHEN '1' THEN '1' WHEN '2' THEN '4' WHEN '4' THEN '2'"
                          " WHEN '3' THEN '5' ELSE '3' END")
        .arg(coluna);
}

// Turns 12.345-6 into 123456. A null column becomes an empty text, because a null part would make
// the whole concatenation in contaCorrente null.
QString semSeparadores(const QString &coluna)
{
    return QStringLiteral("REPLACE(REPLACE(COALESCE(%1, ''), '-', ''), '.', '')").arg(coluna);
}

} // namespace

TDmConcilia_Novo::TDmConcilia_Novo(core::Tdm &central)
    : m_dm(central)
{
    // The four queries share the central connection, so what they write falls under the
    // transactions opened on it.
    for (Intercept::FireDAC::TFDQuery *query : { &CdsConc, &CdsReg, &CdsConc1, &QryNotaExplicativa })
        query->setConnection(&m_dm.Conexao);
    CdsConc.setCachedUpdates(true);
    CdsConc.setUpdateTableName(QStringLiteral("CONCILIACAO_QZ"));
    CdsReg.setCachedUpdates(true);
    // CdsReg reads from a join, so the table that receives its updates has to be named.
    CdsReg.setUpdateTableName(QStringLiteral("REGULARIZACAO_QZ"));
    QryNotaExplicativa.setCachedUpdates(true);
    QryNotaExplicativa.setUpdateTableName(QStringLiteral("NOTA_EXPLICATIVA"));
    // The link list and the editable fields follow the regularization row chosen; each posted row keeps its note.
    CdsReg.events().afterScroll = [this](Dataset &) { VinculaConciliacao(); };
    // Posting a row stores its note at once, whereas the row itself stays pending until
    // GravaDados.
    CdsReg.events().afterPost = [this](Dataset &) { GravaNotaExplicativa(); };
}

// Zero stands for all entities: FazSQL then adds no entity condition, and defineRestricoes falls
// back to the entities the user may see.
int TDmConcilia_Novo::entidade() const
{
    return core::parseInteger(ComboEnt.trimmed());
}

// The year goes through an integer, so the text holds plain digits and can be placed directly into
// SQL and date parts.
QString TDmConcilia_Novo::exercicio() const
{
    return QString::number(core::parseInteger(m_dm.CadCli->Exercicio()));
}

// Returns pairs of label and code, such as "3 - NAME" with "3". Both forms of the query have to
// deliver EMPRESA and NOME, since the loop reads these two columns whichever was used.
QList<QPair<QString, QString>> TDmConcilia_Novo::PreencheComboEnt()
{
    core::TDmPermissao permissao(m_dm.QrAtualiza, m_dm.CdsAux);
    Intercept::FireDAC::TFDQuery consulta(QStringLiteral("QrEntidades"));
    consulta.setConnection(&m_dm.Conexao);
    if (permissao.Verifica_Permissao_Entidade())
        consulta.setSql(permissao.Get_Select_Entidade(QString()));
    else
        consulta.setSql(QStringLiteral("select empresa, nome from TABEMPRESA ")
            + core::databaseFilter(m_dm, QString(), QStringLiteral("WHERE")));
    consulta.open();
    QList<QPair<QString, QString>> itens;
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const QString empresa = consulta.fieldByName(QStringLiteral("EMPRESA")).asString();
        itens.append(
            { empresa + QStringLiteral(" - ") + consulta.fieldByName(QStringLiteral("NOME")).asString(), empresa });
    }
    return itens;
}

// Derives every period and entity member from the present selection and reopens the lists. For
// month 03 of 2024 the period runs from 2024-03-01 to 2024-03-31 and MesAno is 03.2024.
void TDmConcilia_Novo::FazSQL()
{
    const QString ano = exercicio();
    // The opening borrows January's period; what separates the two is FFiltroRemessa, set further
    // down.
    const QString mes = abertura() ? QStringLiteral("01") : mesCodigo();
    const int numeroMes = mes.toInt();
    EMPRESA = u'\'' + QString::number(entidade()) + u'\'';
    MES = abertura() ? mes : u'\'' + mes + u'\'';
    MesAno = mes + u'.' + ano;
    PerIni = QDate(ano.toInt(), numeroMes, 1);
    // The year is passed with the month because the length of February depends on it.
    PerFim = QDate(ano.toInt(), numeroMes, core::RetornaUltimoDiaMes(numeroMes, ano.toInt()));
    // The opening is kept on the exercise's first day, which is the first day of the opening's and of January's
    // period: it is bound as DTINI with the period.
    if (abertura())
        FFiltroRemessa = QStringLiteral("DATAREF = :DTINI");
    else if (mesCodigo() == u"01")
        FFiltroRemessa = QStringLiteral("DATAREF <> :DTINI");
    else
        FFiltroRemessa.clear();

    // The unit code found here is written into UNIDADE of each item generated later. Without a
    // matching entity it stays empty.
    Intercept::FireDAC::TFDQuery unidade(QStringLiteral("QrUnidade"));
    unidade.setConnection(&m_dm.Conexao);
    unidade.setSql(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :EMPRESA")
        + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")));
    unidade.paramByName(QStringLiteral("EMPRESA")).value = entidade();
    unidade.open();
    VarUNIDADE = unidade.isEmpty() ? QString() : unidade.fieldByName(QStringLiteral("CODAUDESP")).asString();
    // For entity 3 this is AND EMPRESA = '3'. It starts with AND because it is appended to
    // conditions already present.
    varWhere = entidade() == 0 ? QString() : QStringLiteral(" AND EMPRESA = %1").arg(EMPRESA);
    abreListas();
}

// Reads the three lists again with the members FazSQL left. It also serves as the reload after a
// save, a cancellation or an unconfirmed commit, so it must not depend on anything still held in
// the lists.
void TDmConcilia_Novo::abreListas()
{
    // The local text has the same name as the method and hides it, which is why the method is
    // called through this.
    const QString periodo = u' ' + this->periodo().between(QStringLiteral("DATAREF"))
        + (FFiltroRemessa.isEmpty() ? QString() : QStringLiteral(" AND ") + FFiltroRemessa);
    // SEQUENCIAL is read twice: the first column can be edited, while SEQ_ANT keeps the stored
    // number for comparison in GravaDados.
    CdsConc.close();
    CdsConc.setSql(QStringLiteral("SELECT SEQUENCIAL, SEQUENCIAL AS SEQ_ANT, EMPRESA, DATALANC, DATACONC, CONTA,"
                                  " CHEQN, UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO,"
                                  " PK_CONCILIACAO_QZ, DB, VALOR FROM CONCILIACAO_QZ WHERE")
        + periodo + varWhere + core::databaseFilter(m_dm, QString(), QStringLiteral("AND"))
        + QStringLiteral(" ORDER BY SEQUENCIAL, DATACONC, EMPRESA, DATALANC"));
    // The parameters come from the SQL text, so they are bound after setSql and before open.
    this->periodo().bind(CdsConc.params());
    CdsConc.open();
    // The former number is read only: it tells the save which regularizations follow a renumbered item.
    platform::data::Field &anterior = CdsConc.fieldByName(QStringLiteral("SEQ_ANT"));
    anterior.setReadOnly(true);
    // Without provider flags this column takes no part in the update, since SEQ_ANT is an alias
    // and not a column of the table.
    anterior.setProviderFlags({});
    CdsConc.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(formatoValor);

    // Both joined tables have an EMPRESA column, so the condition is tied to the regularization:
    // AND EMPRESA = '3' becomes AND A.EMPRESA = '3'.
    const QString regWhere = QString(varWhere).replace(QStringLiteral("EMPRESA"), QStringLiteral("A.EMPRESA"));
    CdsReg.close();
    // The left join keeps regularizations without an item; their SEQUENCIAL is null, which
    // VinculaConciliacao tests. Where an item exists, its date, account, type and current account
    // take precedence over the regularization's own. The opening filter is not applied, because
    // regularizations are generated on the period's last day in either case.
    CdsReg.setSql(
        QStringLiteral(
            "SELECT DISTINCT B.SEQUENCIAL, A.SEQ_CONCILIA, A.EMPRESA,"
            " COALESCE(B.DATALANC, A.DATALANC) AS DATACONCILIA,"
            " COALESCE(B.CONTA_CONTABIL, A.CONTA_CONTABIL) AS CD_CONTACONTABIL,"
            " COALESCE(B.TIPO, A.TIPO) AS TIPO, COALESCE(B.CONTA_CORRENTE, A.CONTA_CORRENTE) AS CONTA_CORRENTE,"
            " B.CONTA, A.CONTA AS CONTA_REG, A.COMPETREG, A.DATAREG AS DATAREGULARIZA, A.DESCRICAO AS NOME,"
            " A.CHEQN, A.NOTA_EXPLICATIVA, A.PK_REGULARIZACAO_QZ, A.DB, A.ORIGEM, A.REG_ORIGEM, A.VALOR"
            " FROM REGULARIZACAO_QZ A LEFT JOIN CONCILIACAO_QZ B ON B.SEQUENCIAL = A.SEQ_CONCILIA"
            " AND B.REG_ORIGEM = A.REG_ORIGEM AND B.EMPRESA = A.EMPRESA AND B.DB = A.DB"
            " WHERE ")
        + this->periodo().between(QStringLiteral("A.DATAREF")) + regWhere
        + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6"));
    this->periodo().bind(CdsReg.params());
    CdsReg.open();
    // Three columns can be edited. The others are read only and without provider flags, because
    // several of them belong to the joined item or are expressions and must stay out of the
    // update.
    for (int coluna = 0; coluna < CdsReg.fieldCount(); ++coluna) {
        platform::data::Field &campo = CdsReg.field(coluna);
        const bool editavel = campo.fieldName() == u"SEQ_CONCILIA" || campo.fieldName() == u"TIPO"
            || campo.fieldName() == u"NOTA_EXPLICATIVA";
        const bool chave = campo.fieldName() == u"PK_REGULARIZACAO_QZ";
        // The key is not shown; it stays writable for the provider, which finds the row by it.
        campo.setReadOnly(!editavel && !chave);
        if (!editavel && !chave)
            campo.setProviderFlags({});
    }
    // The key locates the row in the update but is not itself among the columns written.
    CdsReg.fieldByName(QStringLiteral("PK_REGULARIZACAO_QZ"))
        .setProviderFlags(
            platform::data::ProviderFlags(platform::data::ProviderFlag::InKey) | platform::data::ProviderFlag::InWhere);
    CdsReg.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(formatoValor);

    CdsConc1.close();
    // Neither the month nor the entity limits this list. The join above matches items without
    // looking at their date, so the item of a regularization may lie in an earlier month.
    CdsConc1.setSql(QStringLiteral("SELECT SEQUENCIAL, EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, UNIDADE,"
                                   " CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM"
                                   " FROM CONCILIACAO_QZ WHERE TIPO <> '3'")
        + core::databaseFilter(m_dm, QString(), QStringLiteral("AND"))
        + QStringLiteral(" ORDER BY EMPRESA, CONTA, DATALANC, DATACONC, SEQUENCIAL"));
    CdsConc1.open();
    CdsConc1.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(formatoValor);
    // Shows nothing until VinculaConciliacao sets the filter for a regularization row.
    CdsConc1.setFilterPredicate([](Dataset &) { return false; });
    CdsConc1.setFiltered(true);
    // The account text typed earlier is applied again to the freshly opened lists.
    FiltraDados();
}

// Removes the former filter from both lists before setting a new one, so clearing the text brings
// all rows back. Lists that are not open are passed over.
void TDmConcilia_Novo::FiltraDados()
{
    // A text of blanks counts as no filter; otherwise the search uses the text as typed.
    const QString texto = EdConta.trimmed();
    for (Intercept::FireDAC::TFDQuery *lista : { &CdsConc, &CdsReg }) {
        if (!lista->active())
            continue;
        lista->setFiltered(false);
        lista->setFilterPredicate({});
    }
    if (texto.isEmpty())
        return;
    const bool kavo = CbCampo == u"Conta Bancária KAVO";
    // Looks for the text anywhere in the column and with exact case, so 345 finds 12345-6. The
    // predicate holds its own copies of text and column name because it is evaluated after this
    // method has returned.
    const auto filtra = [texto = EdConta](Intercept::FireDAC::TFDQuery &lista, const QString &campo) {
        if (!lista.active() || lista.isEmpty())
            return;
        lista.setFilterPredicate(
            [texto, campo](Dataset &linha) { return linha.fieldByName(campo).asString().contains(texto); });
        lista.setFiltered(true);
    };
    filtra(CdsConc, kavo ? QStringLiteral("CONTA_CORRENTE") : QStringLiteral("CONTA"));
    // CONTA in this list comes from the joined item and is null without one, so the search uses
    // CONTA_REG, the regularization's own account.
    filtra(CdsReg, kavo ? QStringLiteral("CONTA_CORRENTE") : QStringLiteral("CONTA_REG"));
}

void TDmConcilia_Novo::OrdenaGridConcilia(const QString &AColuna)
{
    CdsConc.setIndexFieldNames(AColuna);
    CdsConc.first();
}

void TDmConcilia_Novo::OrdenaGridReg(const QString &AColuna)
{
    CdsReg.setIndexFieldNames(AColuna);
    CdsReg.first();
}

// Runs on each scroll of the regularizations and shows the item linked to the current row. True
// means that the row has no linked item; a closed list, an empty list and a linked row all give
// false.
bool TDmConcilia_Novo::VinculaConciliacao()
{
    if (!CdsReg.active())
        return false;
    // Both fields are locked before the row is examined, so that fields released for the previous
    // row do not stay open on this one.
    for (const QString &campo : { QStringLiteral("SEQ_CONCILIA"), QStringLiteral("TIPO") })
        CdsReg.fieldByName(campo).setReadOnly(true);
    if (CdsReg.isEmpty()) {
        CdsConc1.setFilterPredicate([](Dataset &) { return false; });
        return false;
    }
    // This number comes from the joined item. It is therefore empty when no item matches, even if
    // SEQ_CONCILIA holds a number.
    const QString sequencial = CdsReg.fieldByName(QStringLiteral("SEQUENCIAL")).asString().trimmed();
    if (sequencial.isEmpty()) {
        CdsConc1.setFilterPredicate([](Dataset &) { return false; });
        // Only a regularization without a linked item gets its number and type by hand.
        if (BtnConfirmaEnabled) {
            for (const QString &campo : { QStringLiteral("SEQ_CONCILIA"), QStringLiteral("TIPO") })
                CdsReg.fieldByName(campo).setReadOnly(false);
        }
        return true;
    }
    // The values are copied because the predicate outlives this call and must not follow the
    // cursor. The number alone would not identify the item: the generator gives every item without
    // a REG the number of the month, so several items of March can carry 3.
    const Value numero = CdsReg.fieldValue(QStringLiteral("SEQUENCIAL"));
    const Value origem = CdsReg.fieldValue(QStringLiteral("REG_ORIGEM"));
    const Value empresa = CdsReg.fieldValue(QStringLiteral("EMPRESA"));
    CdsConc1.setFilterPredicate([numero, origem, empresa](Dataset &linha) {
        return linha.fieldValue(QStringLiteral("SEQUENCIAL")) == numero
            && linha.fieldValue(QStringLiteral("REG_ORIGEM")) == origem
            && linha.fieldValue(QStringLiteral("EMPRESA")) == empresa;
    });
    CdsConc1.setFiltered(true);
    return false;
}

// Stores the current row's note, updating the record with the same ORIGEM and CHAVE or adding one.
// It runs after each post and once more at the end of GravaDados.
void TDmConcilia_Novo::GravaNotaExplicativa()
{
    if (!CdsReg.active() || CdsReg.isEmpty())
        return;
    const QString nota = CdsReg.fieldByName(QStringLiteral("NOTA_EXPLICATIVA")).asString();
    // A blank note writes nothing, so a note already stored remains as it is.
    if (nota.trimmed().isEmpty())
        return;
    QryNotaExplicativa.close();
    QryNotaExplicativa.setSql(QStringLiteral("SELECT * FROM NOTA_EXPLICATIVA WHERE ORIGEM = :ORIGEM AND CHAVE = :CHAVE")
        + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")));
    QryNotaExplicativa.paramByName(QStringLiteral("ORIGEM")).value = CdsReg.fieldValue(QStringLiteral("ORIGEM"));
    // CHAVE holds REG_ORIGEM as text. GERA_REGULARIZACAO_MES looks the note up by the same pair,
    // so the two must keep the same form.
    QryNotaExplicativa.paramByName(QStringLiteral("CHAVE")).value
        = CdsReg.fieldByName(QStringLiteral("REG_ORIGEM")).asString();
    QryNotaExplicativa.open();
    if (!QryNotaExplicativa.isEmpty()) {
        QryNotaExplicativa.edit();
    } else {
        // The query is empty on this branch, so the count is 0 and the provisional key lies
        // between -1 and -1000.
        const int linhas = QryNotaExplicativa.recordCount();
        QryNotaExplicativa.append();
        QryNotaExplicativa.fieldByName(QStringLiteral("NUMERO")).setAsInteger(0);
        QryNotaExplicativa.fieldByName(QStringLiteral("TIPO")).setAsInteger(0);
        QryNotaExplicativa.fieldByName(QStringLiteral("DB")).setAsInteger(m_dm.CadCli->GetDB());
        QryNotaExplicativa.fieldByName(QStringLiteral("PK_NOTA_EXPLICATIVA")).setAsLargeInt(chaveProvisoria(linhas));
        QryNotaExplicativa.fieldByName(QStringLiteral("CHAVE"))
            .setAsString(CdsReg.fieldByName(QStringLiteral("REG_ORIGEM")).asString());
        QryNotaExplicativa.fieldByName(QStringLiteral("ORIGEM")).setValue(CdsReg.fieldValue(QStringLiteral("ORIGEM")));
    }
    QryNotaExplicativa.fieldByName(QStringLiteral("DESCR_NOTA")).setAsString(nota);
    QryNotaExplicativa.post();
    core::TabelaForaDoLog fora(m_dm.Conexao, QStringLiteral("NOTA_EXPLICATIVA"));
    core::TransacaoDaOperacao transacao(m_dm.Conexao);
    // With -1 no number of errors stops the run, and the result counts the refused rows. A refusal
    // is thrown after the rollback; inside GravaDados this makes the whole save fail.
    if (QryNotaExplicativa.applyUpdates(-1) > 0) {
        transacao.rollback();
        throw platform::db::Error(QryNotaExplicativa.rowError());
    }
    try {
        transacao.commit();
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        // May have been stored: the note is taken as sent and read again where the server answers.
        core::avisaGravacaoIncerta(perdida, core::aceitaEReleConsultas({ &QryNotaExplicativa }));
        return;
    }
    // The change leaves the pending state only after the commit has succeeded.
    QryNotaExplicativa.commitUpdates();
}

// Saves both lists as a unit. It first notes which regularizations follow renumbered items, then
// applies the items, the regularizations, the new numbers and the note, and commits only if no row
// was refused.
void TDmConcilia_Novo::GravaDados()
{
    // Finishes a row still being edited, so that its changes are counted as pending below.
    for (Intercept::FireDAC::TFDQuery *lista : { &CdsConc, &CdsReg }) {
        if (lista->active())
            lista->checkBrowseMode();
    }
    const bool conciliacao = CdsConc.active() && CdsConc.updatesPending();
    const bool regularizacao = CdsReg.active() && CdsReg.updatesPending();
    if (!conciliacao && !regularizacao) {
        core::ExibeMensagem(QStringLiteral("Nenhum registro a ser salvo!"), MessageType::Information);
        return;
    }

    core::TransacaoDaOperacao transacao(m_dm.Conexao);
    Intercept::FireDAC::TFDQuery comando(QStringLiteral("QrRenumera"));
    comando.setConnection(&m_dm.Conexao);
    bool falhou = false;
    QString motivo;
    try {
        // The regularizations that follow each renumbered item, read before anything is written, so that two
        // items that swap numbers keep their own regularizations.
        std::map<qint64, int> novoNumero;
        // Maps the key of a regularization to its item's new number. If items 5 and 7 swap
        // numbers, those of 5 are noted for 7 and those of 7 for 5. Updating by the old number,
        // one item after the other, would move the first group to 7 and then carry both groups to
        // 5.
        if (conciliacao) {
            const bool filtrada = CdsConc.filtered();
            // Rows hidden by the account filter may have been renumbered too, so the filter is
            // lifted for the loop and then restored.
            CdsConc.setFiltered(false);
            for (CdsConc.first(); !CdsConc.eof(); CdsConc.next()) {
                const Value atual = CdsConc.fieldValue(QStringLiteral("SEQUENCIAL"));
                const Value anterior = CdsConc.fieldValue(QStringLiteral("SEQ_ANT"));
                // An item that kept its number has nothing to carry over, and one without a former
                // number has no regularizations to look for.
                if (atual == anterior || anterior.isNull())
                    continue;
                const platform::db::Rows linhas
                    = m_dm.Conexao.select(QStringLiteral("SELECT PK_REGULARIZACAO_QZ FROM REGULARIZACAO_QZ"
                                                         " WHERE SEQ_CONCILIA = :ANTERIOR AND EMPRESA = :EMPRESA")
                            + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")),
                        { { QStringLiteral("ANTERIOR"), anterior },
                            { QStringLiteral("EMPRESA"), CdsConc.fieldValue(QStringLiteral("EMPRESA")) } });
                for (const platform::db::Row &linha : linhas)
                    novoNumero[linha.front().toInt64()] = atual.toInt();
            }
            CdsConc.setFiltered(filtrada);
        }
        // Counts the refused rows of both lists; a single one is enough to undo everything.
        int erros = 0;
        if (conciliacao) {
            core::TabelaForaDoLog fora(m_dm.Conexao, QStringLiteral("CONCILIACAO_QZ"));
            erros += CdsConc.applyUpdates(-1);
        }
        if (regularizacao) {
            // The fields the user may change are written whatever row the grid stands on now.
            for (const QString &campo : { QStringLiteral("SEQ_CONCILIA"), QStringLiteral("TIPO") })
                CdsReg.fieldByName(campo).setReadOnly(false);
            core::TabelaForaDoLog fora(m_dm.Conexao, QStringLiteral("REGULARIZACAO_QZ"));
            const int recusadas = CdsReg.applyUpdates(-1);
            // The refusals are explained while the rows still carry their error texts.
            if (recusadas > 0)
                explicaRecusadas();
            erros += recusadas;
        }
        // Runs after the regularizations were applied, so the item's new number prevails over a
        // SEQ_CONCILIA written by that step. It is skipped after a refusal, since the transaction
        // will be rolled back anyway.
        if (erros == 0 && !novoNumero.empty()) {
            core::TabelaForaDoLog fora(m_dm.Conexao, QStringLiteral("REGULARIZACAO_QZ"));
            for (const auto &[chave, numero] : novoNumero) {
                // The values follow the order of the placeholders: the new number first, then the
                // key.
                comando.execSql(QStringLiteral("UPDATE REGULARIZACAO_QZ SET SEQ_CONCILIA = :SEQ"
                                               " WHERE PK_REGULARIZACAO_QZ = :CHAVE"),
                    { Value(numero), Value(chave) });
            }
        }
        // A refused note throws and is caught below, so it cancels the save like any other
        // refusal.
        if (erros == 0)
            GravaNotaExplicativa();
        falhou = erros > 0;
    } catch (const std::exception &erro) {
        falhou = true;
        motivo = platform::os::errorMessage(erro);
    }
    if (falhou) {
        // The return below comes before commitUpdates and abreListas, so the edits remain in the
        // lists and can be corrected and saved again.
        transacao.rollback();
        const QString quebra = core::RetornaQuebraLinha();
        // An exception's own words go to the details (the refused regularizations were told one by one).
        platform::ui::Dialogs::current().error(QString(),
            QStringLiteral("Erro ao Gravar o Registro!") + quebra + quebra
                + QStringLiteral("Obs.: Verifique a trava do Diário. Pode ser ela o bloqueio da gravação!"),
            motivo);
        return;
    }
    try {
        transacao.commit();
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        // May have been stored: the changes are taken as sent and the lists read again where the server answers.
        CdsConc.commitUpdates();
        CdsReg.commitUpdates();
        core::avisaGravacaoIncerta(perdida, core::releOndeResponde(m_dm.Conexao, [this] { abreListas(); }));
        return;
    }
    // The changes are accepted only now that the commit is confirmed. The reload then gives
    // SEQ_ANT the saved numbers, against which the next save compares.
    CdsConc.commitUpdates();
    CdsReg.commitUpdates();
    abreListas();
    core::ExibeMensagem(QStringLiteral("Salvo com sucesso!"), MessageType::Information);
}

// Each regularization row the database refused, explained with the database's own text.
void TDmConcilia_Novo::explicaRecusadas()
{
    // The record itself is remembered and not its row number, which changes when the filter is
    // lifted and restored.
    const platform::data::RecordPtr atual = CdsReg.currentRecordPtr();
    const bool filtrada = CdsReg.filtered();
    CdsReg.disableControls();
    // A refused row may be hidden by the account filter, so all rows are visited.
    CdsReg.setFiltered(false);
    for (CdsReg.first(); !CdsReg.eof(); CdsReg.next()) {
        if (const QString erro = CdsReg.rowError(); !erro.isEmpty())
            core::TrataErroBanco(erro);
    }
    CdsReg.setFiltered(filtrada);
    // Searches the visible rows for the remembered record. Rows are indexed from 0 but RecNo
    // counts from 1, hence the added 1. Without a current record at the start the loop does not
    // run.
    for (int linha = 0; atual && linha < CdsReg.recordCount(); ++linha) {
        if (CdsReg.visibleRecordPtr(linha) == atual)
            CdsReg.setRecNo(linha + 1);
    }
    CdsReg.enableControls();
}

// Discards the edits of both lists: first the row being edited, then the cached changes. A
// transaction still open on the connection is rolled back before the lists are read again.
void TDmConcilia_Novo::FechaDados()
{
    for (Intercept::FireDAC::TFDQuery *lista : { &CdsConc, &CdsReg }) {
        if (lista->active()) {
            lista->cancel();
            lista->cancelUpdates();
        }
    }
    if (m_dm.Conexao.Connected() && m_dm.Conexao.InTransaction())
        m_dm.Conexao.Rollback();
    abreListas();
}

// True means that the month is locked and the user has been told, so the caller has only to stop.
// The year checked is that of the exercise in use.
bool TDmConcilia_Novo::VerificaTravaDiario(const QString &AEmpresa, const QString &AMes)
{
    const QDate trava = m_dm.TravaDiarioEntidade(QString::number(core::parseInteger(AEmpresa)));
    if (!core::Tdm::MesTravadoNoDiario(trava, AMes.toInt(), exercicio().toInt()))
        return false;
    core::ExibeMensagem(QStringLiteral("Mês já fechado ou enviado ao KAVO!!!") + core::RetornaQuebraLinha()
            + QStringLiteral("Procedimento Bloqueado"),
        MessageType::Error);
    return true;
}

// Deletes the items and regularizations of the selected month and entity after checking the lock
// and asking the user. Both deletions share one transaction, and FazSQL then shows the emptied
// lists.
void TDmConcilia_Novo::LimparClick()
{
    if (VerificaTravaDiario(ComboEnt, mesCodigo()))
        return;
    // No is the preselected button, so confirming without reading does not delete anything.
    if (core::PerguntaUsuario(QStringLiteral("Deseja realmente excluir a sequência do mês e entidade selecionados?")
                + core::RetornaQuebraLinha() + QStringLiteral("Excluir Sequência?"),
            MessageType::Confirmation, Buttons(Button::Yes) | Button::No, Button::No)
        != Button::Yes)
        return;
    const QString ano = exercicio();
    const QString mes = abertura() ? QStringLiteral("01") : mesCodigo();
    const int numeroMes = mes.toInt();
    const int numeroAno = ano.toInt();
    // The opening and January are kept on one day each; the other months on any day of the month.
    const QDate dia = abertura() ? QDate(numeroAno, 1, 1) : numeroMes == 1 ? QDate(numeroAno, 1, 31) : QDate();
    // A default QDate is invalid and selects the second form. For 2024 the opening gives
    // 2024-01-01 and January 2024-01-31, the days on which the generator stores them, so deleting
    // one leaves the other's items in place.
    const QString conciliacao = dia.isValid()
        ? QStringLiteral("DATAREF = :DATAREF")
        : QStringLiteral("EXTRACT(MONTH FROM DATAREF) = :MES AND EXTRACT(YEAR FROM DATAREF) = :ANO");
    // The values must match the placeholders of the form chosen: one date, or the month followed
    // by the year.
    const QList<platform::data::Value> valoresConciliacao
        = dia.isValid() ? QList<platform::data::Value> { dia } : QList<platform::data::Value> { numeroMes, numeroAno };
    const QString empresa = QString::number(entidade());
    // Both deletions belong together: a failure leaves both tables as they were and is reported.
    core::TransacaoDaOperacao transacao(m_dm.Conexao);
    try {
        core::TabelaForaDoLog fora(m_dm.Conexao, QStringLiteral("CONCILIACAO_QZ;REGULARIZACAO_QZ"));
        Intercept::FireDAC::TFDQuery comando(QStringLiteral("QrExclui"));
        comando.setConnection(&m_dm.Conexao);
        comando.execSql(QStringLiteral("DELETE FROM CONCILIACAO_QZ WHERE EMPRESA = %1 AND ").arg(empresa) + conciliacao
                + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")),
            valoresConciliacao);
        // Regularizations have no separate opening day, so the opening and January both address
        // month 1 here.
        comando.execSql(QStringLiteral("DELETE FROM REGULARIZACAO_QZ WHERE EMPRESA = %1 AND EXTRACT(MONTH FROM "
                                       "DATAREF) = :MES AND EXTRACT(YEAR FROM DATAREF) = :ANO")
                            .arg(empresa)
                + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")),
            { numeroMes, numeroAno });
        // An unconfirmed commit has its own handler, because the general one tells the user that
        // nothing was deleted, which could not be claimed then.
        transacao.commit();
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        // May have been deleted: the month is read again where the server answers.
        core::avisaExclusaoIncerta(perdida, core::releOndeResponde(m_dm.Conexao, [this] { FazSQL(); }));
        return;
    } catch (const std::exception &erro) {
        transacao.rollback();
        platform::ui::Dialogs::current().error(QString(),
            QStringLiteral("Erro ao excluir os registros. Nada foi excluído."), platform::os::errorMessage(erro));
        return;
    }
    core::ExibeMensagem(QStringLiteral("Sequencial dos Registros Eliminados com Sucesso!") + core::RetornaQuebraLinha()
            + QStringLiteral("Gere novamente a Conciliação e Regularização para criar um novo sequencial."),
        MessageType::Warning);
    FazSQL();
}

void TDmConcilia_Novo::DestravaConciliacao()
{
    if (core::PerguntaUsuario(QStringLiteral("Deseja realmente destravar as contas bancárias?"),
            MessageType::Confirmation, Buttons(Button::Yes) | Button::No, Button::No)
        != Button::Yes)
        return;
    TdmTravaConciliacao trava(m_dm);
    // The progress bar is handed over before the call, so that the unlocking can use it.
    trava.FProgressoBar1 = FProgressoBar1;
    trava.DestravaConciliacao();
}

// Builds the list of entities for an IN condition, and needs defineRestricoes to have run first.
// For entity 3 it selects from TABEMPRESA where 1 = 1 AND ENT.EMPRESA = 3; the constant condition
// lets each further one begin with AND.
QString TDmConcilia_Novo::entidadesDaRestricao() const
{
    return QStringLiteral("(SELECT ENT.EMPRESA FROM TABEMPRESA ENT WHERE 1 = 1") + FILTRO_MENSAL_ENTIDADE
        + core::databaseFilter(m_dm, QStringLiteral("ENT"), QStringLiteral("AND")) + u')';
}

// Sets the two conditions that the generators append to their queries. They refer to the aliases
// ENT and CP, so a query that uses them has to define these. Both are rebuilt on every call, so
// nothing is left from an earlier generation.
void TDmConcilia_Novo::defineRestricoes(bool relaciona)
{
    if (entidade() != 0) {
        FILTRO_MENSAL_ENTIDADE = QStringLiteral(" AND ENT.EMPRESA = %1").arg(entidade());
    } else {
        // All entities means all the entities the user may see.
        FILTRO_MENSAL_ENTIDADE.clear();
        core::TDmPermissao permissao(m_dm.QrAtualiza, m_dm.CdsAux);
        if (permissao.Verifica_Permissao_Entidade()) {
            QStringList numeros;
            for (const QString &numero : m_dm.entidadesPermitidas())
                numeros << QString::number(core::parseInteger(numero));
            // Entities 1 and 4 give AND ENT.EMPRESA IN (1, 4). A user without entities gets a
            // condition that is never true, since an empty IN list is not valid SQL and no
            // condition at all would let every entity through.
            FILTRO_MENSAL_ENTIDADE = numeros.isEmpty()
                ? QStringLiteral(" AND 1 = 0")
                : QStringLiteral(" AND ENT.EMPRESA IN (%1)").arg(numeros.join(QStringLiteral(", ")));
        }
    }
    // When asked for, accounts whose plan account has no CODIGO_KAVO are left out.
    FILTRO_CONTA = relaciona ? QStringLiteral(" AND CP.CODIGO_KAVO IS NOT NULL AND CP.CODIGO_KAVO <> ''") : QString();
}

// Joins the detail with the lowest CONTAD, so that an account yields at most one detail number. If
// all were joined, an account with three details would produce three rows, each with the full
// amount.
QString TDmConcilia_Novo::primeiroDetalhe(const QString &alias, const QString &conta) const
{
    return QStringLiteral(" LEFT JOIN DESCON_DETALHE %1 ON %1.CONTA = %2.CONTA AND %1.DB = %2.DB AND %1.CONTAD ="
                          " (SELECT MIN(D2.CONTAD) FROM DESCON_DETALHE D2 WHERE D2.CONTA = %2.CONTA AND D2.DB = %2.DB)")
               .arg(alias, conta)
        + core::databaseFilter(m_dm, alias, QStringLiteral("AND"));
}

// Joins bank, agency, account, detail, source and database with underscores. Bank 001, agency
// 1234-5, account 12.345-6, detail 1, source 01 and database 2 give 001_12345_123456_1_01_2.
// Without a detail row the last three parts are empty and the text ends in three underscores.
QString TDmConcilia_Novo::contaCorrente(const QString &conta, const QString &detalhe) const
{
    return QStringLiteral("COALESCE(%1.BANCO, '') || '_' || %3 || '_' || %4 || '_' || COALESCE(%2.CONTAD, '') || '_'"
                          " || COALESCE(%2.FONCODIGO, '') || '_' || COALESCE(CAST(%2.DB AS VARCHAR(10)), '')")
        .arg(conta, detalhe, semSeparadores(conta + QStringLiteral(".AGENCIA")),
            semSeparadores(conta + QStringLiteral(".CONTA")));
}

// The callback is optional; without one the generation runs with no waiting notice.
void TDmConcilia_Novo::aguarde(bool mostra)
{
    if (MostraAguarde)
        MostraAguarde(mostra);
}

// The message says that nothing was recorded, so callers roll back before calling it.
void TDmConcilia_Novo::gerouComErro(const QString &motivo)
{
    platform::ui::Dialogs::current().error(
        QString(), erroGeracao + core::RetornaQuebraLinha() + QStringLiteral("Nada foi gravado."), motivo);
}

// Replaces the items of the month or of the opening: deletes the present ones, finds the next free
// number, runs CONCILIA_KAVO and inserts a row for each result. The whole is one transaction. The
// accounts met on the way are locked afterwards, and not for the opening.
void TDmConcilia_Novo::GERA_CONCILIACAO_MES()
{
    // Declared outside the block below because it gathers the accounts during the loop and is
    // still needed after the commit.
    TdmTravaConciliacao trava(m_dm);
    trava.CriaTravaConciliacao();
    defineRestricoes(ChRelaciona);
    const QString ano = exercicio();
    const int numeroMes = mesCodigo().toInt();

    // Set only after a confirmed commit; the inner block ends the transaction object before the
    // accounts are locked.
    bool gravou = false;
    {
        core::TransacaoDaOperacao transacao(m_dm.Conexao);
        core::TabelaForaDoLog fora(m_dm.Conexao, QStringLiteral("CONCILIACAO_QZ"));
        Intercept::FireDAC::TFDQuery comando(QStringLiteral("QrGeraConciliacao"));
        comando.setConnection(&m_dm.Conexao);
        try {
            // The same period and opening condition as the list on screen. Generating January
            // therefore leaves the opening's items alone, and generating the opening leaves
            // January's.
            comando.setSql(QStringLiteral("DELETE FROM CONCILIACAO_QZ WHERE ")
                + periodo().between(QStringLiteral("DATAREF"))
                + (FFiltroRemessa.isEmpty() ? QString() : QStringLiteral(" AND ") + FFiltroRemessa)
                + QStringLiteral(" AND EMPRESA IN ") + entidadesDaRestricao()
                + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")));
            periodo().bind(comando.params());
            comando.execSql();
        } catch (const std::exception &erro) {
            // Nothing is inserted over rows that could not be removed.
            transacao.rollback();
            gerouComErro(platform::os::errorMessage(erro));
            return;
        }

        // The numbers go on after the earlier months' items (the opening's apart).
        const QString anteriores
            = abertura() ? QString() : QStringLiteral(" AND DATAREF < :DTINI AND DATAREF <> :ABERTURA");
        // Parameters are supplied only when the text names them. For the opening there is no date
        // condition, so the maximum is taken over all remaining items of the entities.
        platform::db::Parameters antes;
        if (!abertura()) {
            antes.emplace_back(QStringLiteral("DTINI"), Value(PerIni));
            antes.emplace_back(QStringLiteral("ABERTURA"), Value(QDate(ano.toInt(), 1, 1)));
        }
        const platform::db::Rows maximo = m_dm.Conexao.select(
            QStringLiteral("SELECT MAX(SEQUENCIAL) FROM CONCILIACAO_QZ WHERE EMPRESA IN ") + entidadesDaRestricao()
                + anteriores + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")),
            antes);
        // MAX is null when there are no items, and numbering then starts at 1. If the highest
        // earlier number is 120, it goes on at 121.
        int proximo = maximo.empty() || maximo.front().front().isNull() ? 1 : maximo.front().front().toInt() + 1;

        // A month takes its own entries plus the rows of group 0 with a balance, whatever their
        // date. The opening takes January's entries, those of earlier years and the same balances.
        // The outer parentheses keep the OR parts together among the other conditions.
        const QString dataLancamento = abertura()
            ? QStringLiteral(" AND ((EXTRACT(MONTH FROM OC.DTLAN) = 1 AND EXTRACT(YEAR FROM OC.DTLAN) = %1)"
                             " OR EXTRACT(YEAR FROM OC.DTLAN) < %1 OR (OC.GRUPO = 0 AND COALESCE(OC.SALDO, 0) <> 0))")
                  .arg(ano)
            : QStringLiteral(" AND ((EXTRACT(MONTH FROM OC.DTLAN) = %1 AND EXTRACT(YEAR FROM OC.DTLAN) = %2)"
                             " OR (OC.GRUPO = 0 AND COALESCE(OC.SALDO, 0) <> 0))")
                  .arg(numeroMes)
                  .arg(ano);
        Intercept::FireDAC::TFDQuery procedimento(QStringLiteral("QrConcilia"));
        procedimento.setConnection(&m_dm.Conexao);
        // The fifteen columns before the sums are grouped by position, so a column added or moved
        // there requires the GROUP BY and ORDER BY lists to be changed as well. Groups from 5 on
        // are left out.
        procedimento.setSql(QStringLiteral("SELECT OC.GRUPO, OC.NOMEGRUPO, OC.ORIGEM_LANCAMENTO, OC.REG, ")
            + tipoDoGrupo(QStringLiteral("OC.GRUPO"))
            + QStringLiteral(" AS TIPO, OC.CONTA, CAST(OC.DTLAN AS DATE) AS DTLAN, OC.CHEQN, OC.NOME, DC.EMPRESA,"
                             " DC.RECUR, CP.BALCO AS CD_CONTACONTABIL, CP.CODIGO_KAVO, DC.FONCODIGO, ")
            + contaCorrente(QStringLiteral("DC"), QStringLiteral("DD"))
            + QStringLiteral(" AS CONTACORRENTE, SUM(COALESCE(OC.DEBIT, 0)) AS DEBIT, SUM(COALESCE(OC.CREDI, 0)) AS"
                             " CREDI, SUM(COALESCE(OC.SALDO, 0)) AS SALDO FROM CONCILIA_KAVO(:DATA) OC"
                             " INNER JOIN DESCON DC ON DC.CONTA = OC.CONTA AND DC.DB = OC.DB"
                             " INNER JOIN CONPLA_KAVO CP ON CP.BALCO = DC.BALCO_KAVO AND CP.DB = DC.DB"
                             " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = DC.EMPRESA AND ENT.DB = DC.DB")
            + primeiroDetalhe(QStringLiteral("DD"), QStringLiteral("DC"))
            + QStringLiteral(" WHERE DC.BALCO NOT LIKE '3111%' AND (DC.DATA_ENCERRA IS NULL"
                             " OR EXTRACT(MONTH FROM DC.DATA_ENCERRA) >= %1) AND OC.GRUPO < 5")
                  .arg(numeroMes)
            + FILTRO_CONTA + FILTRO_MENSAL_ENTIDADE + dataLancamento
            + core::databaseFilter(m_dm, QStringLiteral("OC"), QStringLiteral("AND"))
            + core::databaseFilter(m_dm, QStringLiteral("DC"), QStringLiteral("AND"))
            + core::databaseFilter(m_dm, QStringLiteral("CP"), QStringLiteral("AND"))
            + core::databaseFilter(m_dm, QStringLiteral("ENT"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15"
                             " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11"));
        // The opening reconciles the first day, a month its last.
        const QDate referencia = abertura() ? PerIni : PerFim;
        procedimento.paramByName(QStringLiteral("DATA")).value = referencia;
        procedimento.open();

        const int linhas = procedimento.recordCount();
        aguarde(true);
        int erros = 0;
        QString motivo;
        for (procedimento.first(); !procedimento.eof(); procedimento.next()) {
            const QString conta = procedimento.fieldByName(QStringLiteral("CONTA")).asString();
            // Every account in the result is gathered here, and the gathered accounts are locked
            // after the commit.
            trava.AdicionaItemTravaConciliacao(conta);
            const QString tipo = procedimento.fieldByName(QStringLiteral("TIPO")).asString();
            const Value debito = procedimento.fieldValue(QStringLiteral("DEBIT"));
            // Type 3 takes the balance. The others take the debit, or the credit when the debit is
            // zero: a debit of 0 and a credit of 150.25 give 150.25.
            const Value valor = arredondado(tipo == u"3" ? procedimento.fieldValue(QStringLiteral("SALDO"))
                    : !debito.toDecimal(2).isZero()      ? debito
                                                         : procedimento.fieldValue(QStringLiteral("CREDI")));
            const QString reg = procedimento.fieldByName(QStringLiteral("REG")).asString().trimmed();
            // A row whose REG is empty or 0 carries the month's number, 3 in March, and uses up
            // none of the sequence. The other rows are numbered consecutively from proximo.
            int sequencial = numeroMes;
            if (!reg.isEmpty() && reg != u"0")
                sequencial = proximo++;
            Value lancamento = procedimento.fieldValue(QStringLiteral("DTLAN"));
            // An opening balance may come without a date and is then entered on January 1 of the
            // exercise. In a month the missing date stays null.
            if (abertura() && lancamento.isNull())
                lancamento = Value(QDate(ano.toInt(), 1, 1));
            try {
                // The values are listed in the order of the placeholders. DATACONC has none,
                // because it is written as NULL, so the list passes directly from the entry date
                // to the account.
                comando.execSql(
                    QStringLiteral("INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, ORIGEM, REG_ORIGEM,"
                                   " EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, UNIDADE, CONTA_CONTABIL, TIPO,"
                                   " CONTA_CORRENTE, DESCRICAO, VALOR, DATAREF) VALUES (:PK, :DB, :SEQUENCIAL,"
                                   " :ORIGEM, :REG_ORIGEM, :EMPRESA, :DATALANC, NULL, :CONTA, :CHEQN, :UNIDADE,"
                                   " :CONTA_CONTABIL, :TIPO, :CONTA_CORRENTE, :DESCRICAO, :VALOR, :DATAREF)"),
                    { Value(qint64(chaveProvisoria(linhas))), Value(m_dm.CadCli->GetDB()), Value(sequencial),
                        procedimento.fieldValue(QStringLiteral("ORIGEM_LANCAMENTO")),
                        procedimento.fieldValue(QStringLiteral("REG")),
                        procedimento.fieldValue(QStringLiteral("EMPRESA")), lancamento, Value(conta),
                        procedimento.fieldValue(QStringLiteral("CHEQN")), Value(VarUNIDADE),
                        procedimento.fieldValue(QStringLiteral("CD_CONTACONTABIL")), Value(tipo),
                        procedimento.fieldValue(QStringLiteral("CONTACORRENTE")),
                        procedimento.fieldValue(QStringLiteral("NOME")), valor, Value(referencia) });
            } catch (const std::exception &erro) {
                // The loop goes on after a failed row, but one failure undoes the whole
                // generation. The reason shown is that of the last row that failed.
                ++erros;
                motivo = platform::os::errorMessage(erro);
            }
        }
        aguarde(false);
        if (erros > 0) {
            transacao.rollback();
            gerouComErro(motivo);
            return;
        }
        try {
            transacao.commit();
        } catch (const platform::db::UnconfirmedCommit &perdida) {
            // The month may have been generated: its lists are read again where the server answers, and its
            // accounts are not locked over a generation that may not be there.
            const bool relidos = core::releOndeResponde(m_dm.Conexao, [this] { abreListas(); });
            platform::ui::Dialogs::current().error(QString(),
                core::mensagemGravacaoIncerta(relidos) + core::RetornaQuebraLinha()
                    + QStringLiteral("As contas bancárias não foram travadas."),
                perdida.details());
            return;
        }
        gravou = true;
        core::ExibeMensagem(QStringLiteral("Dados da Conciliação Gerados com Sucesso!"), MessageType::Information);
    }
    // Locked only over a generation that was committed.
    if (gravou && !abertura())
        trava.TravaConciliacao(PerFim.toString(QStringLiteral("dd/MM/yyyy")));
}

// Replaces the regularizations of the period with the result of REGULARIZA_KAVO, in one
// transaction. The items have to be generated first, since each regularization takes its number
// and type from the item with the same REG and ORIGEM.
void TDmConcilia_Novo::GERA_REGULARIZACAO_MES()
{
    defineRestricoes(ChRelacionaReg);
    core::TransacaoDaOperacao transacao(m_dm.Conexao);
    core::TabelaForaDoLog fora(m_dm.Conexao, QStringLiteral("REGULARIZACAO_QZ"));
    Intercept::FireDAC::TFDQuery comando(QStringLiteral("QrGeraRegularizacao"));
    comando.setConnection(&m_dm.Conexao);
    try {
        // The period alone selects the rows: they are stored on the period's last day, so there is
        // no opening to spare.
        comando.setSql(QStringLiteral("DELETE FROM REGULARIZACAO_QZ WHERE ")
            + periodo().between(QStringLiteral("DATAREF")) + QStringLiteral(" AND EMPRESA IN ") + entidadesDaRestricao()
            + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")));
        periodo().bind(comando.params());
        comando.execSql();
    } catch (const std::exception &erro) {
        transacao.rollback();
        gerouComErro(platform::os::errorMessage(erro));
        return;
    }

    Intercept::FireDAC::TFDQuery procedimento(QStringLiteral("QrRegulariza"));
    procedimento.setConnection(&m_dm.Conexao);
    // The database filters placed right after each ON belong to that join; moved to the WHERE they
    // would drop the rows without a match. A regularization without an item thus stays in the
    // result with a null number and type, which the user can then enter by hand. The amount is
    // credit plus debit, with null as 0, so a credit of 100 without a debit gives 100.
    procedimento.setSql(
        QStringLiteral("SELECT A.ORIGEM, A.REG, B.TIPO, B.SEQUENCIAL AS CODORIG, A.CONTA, A.DATA, A.CHEQN, A.NOME,"
                       " A.DTREGULARIZA, C.EMPRESA, CP.BALCO AS CD_CONTACONTABIL, CP.CODIGO_KAVO, C.FONCODIGO,"
                       " C.RECUR, ")
        + contaCorrente(QStringLiteral("C"), QStringLiteral("DD"))
        + QStringLiteral(" AS CONTACORRENTE, SUM(COALESCE(A.CREDI, 0) + COALESCE(A.DEBIT, 0)) AS VALOR"
                         " FROM REGULARIZA_KAVO(:DTINI, :DTFIM) A"
                         " LEFT JOIN CONCILIACAO_QZ B ON B.REG_ORIGEM = A.REG AND B.ORIGEM = A.ORIGEM AND B.DB = A.DB")
        + core::databaseFilter(m_dm, QStringLiteral("B"), QStringLiteral("AND"))
        + QStringLiteral(" LEFT JOIN DESCON C ON C.CONTA = A.CONTA AND C.DB = A.DB")
        + core::databaseFilter(m_dm, QStringLiteral("C"), QStringLiteral("AND"))
        + primeiroDetalhe(QStringLiteral("DD"), QStringLiteral("C"))
        + QStringLiteral(" LEFT JOIN CONPLA_KAVO CP ON CP.BALCO = C.BALCO_KAVO AND CP.DB = C.DB")
        + core::databaseFilter(m_dm, QStringLiteral("CP"), QStringLiteral("AND"))
        + QStringLiteral(" LEFT JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB")
        + core::databaseFilter(m_dm, QStringLiteral("ENT"), QStringLiteral("AND"))
        + QStringLiteral(" WHERE (COALESCE(A.DEBIT, 0) <> 0 OR COALESCE(A.CREDI, 0) <> 0)") + FILTRO_CONTA
        + FILTRO_MENSAL_ENTIDADE + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15"));
    periodo().bind(procedimento.params());
    procedimento.open();

    const int linhas = procedimento.recordCount();
    aguarde(true);
    // Each row is dated on the period's last day, for example 2024-03-31, so the deletion above
    // finds it when the month is generated again.
    const QDate referencia = PerFim;
    int erros = 0;
    QString motivo;
    for (procedimento.first(); !procedimento.eof(); procedimento.next()) {
        // Notes are kept in their own table under ORIGEM and CHAVE, so a note typed earlier
        // returns to its regularization although the row itself was deleted and is inserted anew.
        const platform::db::Rows nota = m_dm.Conexao.select(
            QStringLiteral("SELECT DESCR_NOTA FROM NOTA_EXPLICATIVA WHERE ORIGEM = :ORIGEM AND CHAVE = :CHAVE")
                + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")),
            { { QStringLiteral("ORIGEM"), procedimento.fieldValue(QStringLiteral("ORIGEM")) },
                { QStringLiteral("CHAVE"), Value(procedimento.fieldByName(QStringLiteral("REG")).asString()) } });
        // COMPETREG receives this date as text, 05/03/2024 for March 5, or null when there is
        // none, while DATALANC receives the field's value unchanged.
        const QDate data = procedimento.fieldByName(QStringLiteral("DATA")).asDate();
        try {
            comando.execSql(
                QStringLiteral("INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, ORIGEM, REG_ORIGEM, EMPRESA,"
                               " CONTA, SEQ_CONCILIA, COMPETREG, DATAREG, DATALANC, DESCRICAO, CHEQN, VALOR, DATAREF,"
                               " CONTA_CONTABIL, TIPO, CONTA_CORRENTE, NOTA_EXPLICATIVA) VALUES (:PK, :DB, :ORIGEM,"
                               " :REG_ORIGEM, :EMPRESA, :CONTA, :SEQ_CONCILIA, :COMPETREG, :DATAREG, :DATALANC,"
                               " :DESCRICAO, :CHEQN, :VALOR, :DATAREF, :CONTA_CONTABIL, :TIPO, :CONTA_CORRENTE,"
                               " :NOTA_EXPLICATIVA)"),
                { Value(qint64(chaveProvisoria(linhas))), Value(m_dm.CadCli->GetDB()),
                    procedimento.fieldValue(QStringLiteral("ORIGEM")), procedimento.fieldValue(QStringLiteral("REG")),
                    procedimento.fieldValue(QStringLiteral("EMPRESA")),
                    procedimento.fieldValue(QStringLiteral("CONTA")),
                    procedimento.fieldValue(QStringLiteral("CODORIG")),
                    data.isValid() ? Value(data.toString(QStringLiteral("dd/MM/yyyy"))) : Value(),
                    procedimento.fieldValue(QStringLiteral("DTREGULARIZA")),
                    procedimento.fieldValue(QStringLiteral("DATA")), procedimento.fieldValue(QStringLiteral("NOME")),
                    procedimento.fieldValue(QStringLiteral("CHEQN")),
                    arredondado(procedimento.fieldValue(QStringLiteral("VALOR"))), Value(referencia),
                    procedimento.fieldValue(QStringLiteral("CD_CONTACONTABIL")),
                    procedimento.fieldValue(QStringLiteral("TIPO")),
                    procedimento.fieldValue(QStringLiteral("CONTACORRENTE")),
                    nota.empty() ? Value() : nota.front().front() });
        } catch (const std::exception &erro) {
            // As in the reconciliation, the remaining rows are still tried, and a single failure
            // leads to the rollback below.
            ++erros;
            motivo = platform::os::errorMessage(erro);
        }
    }
    aguarde(false);
    if (erros > 0) {
        transacao.rollback();
        gerouComErro(motivo);
        return;
    }
    try {
        transacao.commit();
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        core::avisaGravacaoIncerta(perdida, core::releOndeResponde(m_dm.Conexao, [this] { abreListas(); }));
        return;
    }
    core::ExibeMensagem(QStringLiteral("Dados da Regularização Gerados com Sucesso!"), MessageType::Information);
}

} // namespace relationships
