#include "dispensainexig.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/databasenumber.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/transacaooperacao.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/os/errormessage.h"
#include "platform/ui/dialogs.h"
#include "relationships/gravacao.h"

namespace relationships {

using platform::data::DatasetState;
using platform::data::Value;
using platform::ui::Button;
using platform::ui::Buttons;
using platform::ui::MessageType;

namespace {

void configura(Intercept::FireDAC::TFDQuery &query, core::Tdm &central, const QString &tabela)
{
    query.setConnection(&central.Conexao);
    query.setCachedUpdates(true);
    query.setUpdateTableName(tabela);
    query.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
}

} // namespace

const QStringList &ProcurementWaivers::modalidades()
{
    static const QStringList lista { QStringLiteral("05 - Dispensa"), QStringLiteral("06 - Inexigibilidade") };
    return lista;
}

const QStringList &ProcurementWaivers::tiposFundamento()
{
    static const QStringList lista { QStringLiteral("01 - DECRETO"), QStringLiteral("02 - EDITAL"),
        QStringLiteral("03 - LEI"), QStringLiteral("04 - PORTARIA"), QStringLiteral("05 - RESOLUÇÃO"),
        QStringLiteral("09 - OUTROS") };
    return lista;
}

const QStringList &ProcurementWaivers::basesLegais()
{
    static const QStringList lista {
        QStringLiteral("01 - DISPENSAVEL, ART. 24, INCISO I, LEI 8.666/93"),
        QStringLiteral("02 - DISPENSAVEL, ART. 24, INCISO II, LEI 8.666/93\t"),
        QStringLiteral("03 - DISPENSAVEL, ART. 24, INCISO III, LEI 8.666/93\t"),
        QStringLiteral("04 - DISPENSAVEL, ART. 24, INCISO IV, LEI 8.666/93\t\t"),
        QStringLiteral("05 - DISPENSAVEL, ART. 24, INCISO V, LEI 8.666/93\t"),
        QStringLiteral("06 - DISPENSAVEL, ART. 24, INCISO VI, LEI 8.666/93\t"),
        QStringLiteral("07 - DISPENSAVEL, ART. 24, INCISO VII, LEI 8.666/93\t"),
        QStringLiteral("08 - DISPENSAVEL, ART. 24, INCISO VIII, LEI 8.666/93\t"),
        QStringLiteral("09 - DISPENSAVEL, ART. 24, INCISO IX, LEI 8.666/93\t\t"),
        QStringLiteral("10 - DISPENSAVEL, ART. 24, INCISO X, LEI 8.666/93\t"),
        QStringLiteral("11 - DISPENSAVEL, ART. 24, INCISO XI, LEI 8.666/93\t"),
        QStringLiteral("12 - DISPENSAVEL, ART. 24, INCISO XII, LEI 8.666/93\t"),
        QStringLiteral("13 - DISPENSAVEL, ART. 24, INCISO XIII, LEI 8.666/93\t"),
        QStringLiteral("14 - DISPENSAVEL, ART. 24, INCISO XIV, LEI 8.666/93\t"),
        QStringLiteral("15 - DISPENSAVEL, ART. 24, INCISO XV, LEI 8.666/93\t"),
        QStringLiteral("16 - DISPENSAVEL, ART. 24, INCISO XVI, LEI 8.666/93\t"),
        QStringLiteral("17 - DISPENSAVEL, ART. 24, INCISO XVII, LEI 8.666/93\t"),
        QStringLiteral("18 - DISPENSAVEL, ART. 24, INCISO XVIII, LEI 8.666/93\t"),
        QStringLiteral("19 - DISPENSAVEL, ART. 24, INCISO XIX, LEI 8.666/93\t"),
        QStringLiteral("20 - DISPENSAVEL, ART. 24, INCISO XX, LEI 8.666/93\t"),
        QStringLiteral("21 - DISPENSAVEL, ART. 24, INCISO XXI, LEI 8.666/93\t"),
        QStringLiteral("22 - DISPENSAVEL, ART. 24, INCISO XXII, LEI 8.666/93\t"),
        QStringLiteral("23 - DISPENSAVEL, ART. 24, INCISO XXIII, LEI 8.666/93\t"),
        QStringLiteral("24 - DISPENSAVEL, ART. 24, INCISO XXIV, LEI 8.666/93\t"),
        QStringLiteral("26 - DISPENSAVEL, ART. 17, PARAGRAFO 2º, LEI 8.666/93\t"),
        QStringLiteral("27 - DISPENSAVEL, ART. 17, PARAGRAFO 4º, LEI 8.666/93\t"),
        QStringLiteral("28 - INEXIGIVEL, ART. 25, CAPUT LEI 8.666/93\t"),
        QStringLiteral("29 - INEXIGIVEL, ART. 25, INCISO I, LEI 8.666/93\t"),
        QStringLiteral("30 - INEXIGIVEL, ART. 25, INCISO II, LEI 8.666/93\t\t"),
        QStringLiteral("31 - INEXIGIVEL, ART. 25, INCISO III, LEI 8.666/93\t"),
        QStringLiteral("32 - DISPENSADO\t2000\t"),
        QStringLiteral("33 - CONCORRENCIA, ART.22, INCISO I, LEI 8.666/93\t\t"),
        QStringLiteral("34 - TOMADA PREÇOS, ART.22 INCISO II, LEI 8.666/93\t"),
        QStringLiteral("35 - CONVITE, ART. 22 INCISO III LEI 8.666/93\t"),
        QStringLiteral("36 - ART.42 PARAGRAFO 5º, LEI 8.666/93\t"),
        QStringLiteral("37 - ART.116 PARAGAFO 1º LEI 8.666/93"),
        QStringLiteral("38 - PREGÃO - LEI 10520 de 17.07.2002"),
        QStringLiteral("39 - DISPENSAVEL, ART. 24, INCISO XXV, LEI 8.666/93"),
        QStringLiteral("40 - DISPENSAVEL, ART. 24, INCISO XXVI, LEI 8.666/93"),
        QStringLiteral("41 - DISPENSAVEL, ART. 24, INCISO XXVII, LEI 8.666/93"),
        QStringLiteral("42 - DACAO EM PAGAMENTO, ARTIGO 14, LEI 5666/05\t"),
    };
    return lista;
}

const QStringList &ProcurementWaivers::tiposCertidao()
{
    static const QStringList lista { QStringLiteral("01 - INSS"), QStringLiteral("02 - Fazenda Federal"),
        QStringLiteral("03 - Fazenda Estadual"), QStringLiteral("04 - Fazenda Municipal"), QStringLiteral("05 - FGTS"),
        QStringLiteral("99 - Outras") };
    return lista;
}

int ProcurementWaivers::indiceDoCodigo(const QStringList &lista, const QString &valor)
{
    const QString codigo = valor.left(2);
    if (codigo.trimmed().isEmpty())
        return -1;
    for (int indice = 0; indice < lista.size(); ++indice) {
        if (lista.at(indice).left(2) == codigo)
            return indice;
    }
    return -1;
}

ProcurementWaivers::ProcurementWaivers(core::Tdm &central)
    : m_dm(central)
{
    configura(CdsDisp, central, QStringLiteral("DISPINEX"));
    configura(CdsPart, central, QStringLiteral("PARTDISP"));
    configura(CdsCert, central, QStringLiteral("CERTDISP"));
}

QList<std::pair<int, QString>> ProcurementWaivers::entidades() const
{
    QList<std::pair<int, QString>> lista;
    const platform::db::Rows linhas = m_dm.Conexao.select(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA")
        + core::databaseFilter(m_dm, QString(), QStringLiteral("WHERE")) + QStringLiteral(" ORDER BY NOME ASCENDING"));
    for (const platform::db::Row &linha : linhas)
        lista.append({ linha.at(0).toInt(), linha.at(1).toString() });
    return lista;
}

void ProcurementWaivers::abre()
{
    CdsDisp.close();
    CdsDisp.setSql(QStringLiteral("SELECT * FROM DISPINEX")
        + core::databaseFilter(m_dm, QString(), QStringLiteral("WHERE"))
        + QStringLiteral(" ORDER BY CODIGO ASCENDING"));
    CdsDisp.open();
    CdsDisp.first();
    abreFilhos();
}

void ProcurementWaivers::abreFilhos()
{
    const Value codigo = CdsDisp.active() && !CdsDisp.isEmpty() && CdsDisp.state() != DatasetState::Insert
        ? CdsDisp.fieldValue(QStringLiteral("CODIGO"))
        : Value(0);
    for (auto [lista, tabela] :
        { std::pair { &CdsPart, QStringLiteral("PARTDISP") }, std::pair { &CdsCert, QStringLiteral("CERTDISP") } }) {
        lista->close();
        lista->setSql(QStringLiteral("SELECT * FROM %1 WHERE CODIGO = :CODIGO").arg(tabela)
            + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")));
        lista->paramByName(QStringLiteral("CODIGO")).value = codigo;
        lista->open();
    }
}

bool ProcurementWaivers::editando() const
{
    return CdsDisp.state() == DatasetState::Edit || CdsDisp.state() == DatasetState::Insert;
}

void ProcurementWaivers::Incluir()
{
    CdsDisp.append();
    CdsDisp.fieldByName(QStringLiteral("DB")).setAsInteger(m_dm.CadCli->GetDB());
    abreFilhos();
}

void ProcurementWaivers::Alterar()
{
    // An empty list starts a new waiver.
    if (CdsDisp.isEmpty()) {
        Incluir();
        return;
    }
    CdsDisp.edit();
    abreFilhos();
}

void ProcurementWaivers::defineModalidade(int indice)
{
    if (indice >= 0 && indice < modalidades().size())
        CdsDisp.fieldByName(QStringLiteral("MODALIDADE")).setAsString(modalidades().at(indice).left(2));
}

void ProcurementWaivers::defineTipoFundamento(int indice)
{
    if (indice >= 0 && indice < tiposFundamento().size())
        CdsDisp.fieldByName(QStringLiteral("TIPO_FUNDAM")).setAsString(tiposFundamento().at(indice));
}

void ProcurementWaivers::defineBaseLegal(int indice)
{
    if (indice >= 0 && indice < basesLegais().size())
        CdsDisp.fieldByName(QStringLiteral("BALSE_LEGAL")).setAsString(basesLegais().at(indice).left(35));
}

int ProcurementWaivers::proximoCodigo()
{
    const platform::db::Rows maximo
        = m_dm.Conexao.select(QStringLiteral("SELECT COALESCE(MAX(CODIGO),0) AS CODIGO FROM DISPINEX ")
            + core::databaseFilter(m_dm, QString(), QStringLiteral("WHERE")));
    return maximo.front().front().toInt() + 1;
}

ProcurementWaivers::Campo ProcurementWaivers::Confirmar()
{
    const auto texto = [this](const char *campo) { return CdsDisp.fieldByName(QString::fromLatin1(campo)).asString(); };
    struct Verificacao
    {
        bool falha;
        Campo foco;
        QString mensagem;
    };
    const Verificacao verificacoes[] {
        { QString(texto("NUMDISP")).remove(u' ').isEmpty() || QString(texto("NUMDISP")).remove(u' ') == u"/",
            Campo::Numero, QStringLiteral("Campo Número da Dispensa/Inexigibilidade Inválido!") },
        { indiceDoCodigo(modalidades(), texto("MODALIDADE")) < 0, Campo::Modalidade,
            QStringLiteral("Campo Modalidade Inválido!") },
        { indiceDoCodigo(tiposFundamento(), texto("TIPO_FUNDAM")) < 0, Campo::TipoFundamento,
            QStringLiteral("Campo Tipo de Fundamento Inválido!") },
        { indiceDoCodigo(basesLegais(), texto("BALSE_LEGAL")) < 0, Campo::BaseLegal,
            QStringLiteral("Campo Base Legal Inválido!") },
        { texto("OBJETO").trimmed().isEmpty(), Campo::Objeto, QStringLiteral("Campo Objeto Inválido!") },
        { CdsDisp.fieldByName(QStringLiteral("VALOR")).isNull(), Campo::Valor,
            QStringLiteral("Campo Valor Previsto Inválido!") },
        { !CdsDisp.fieldByName(QStringLiteral("DT_INICIO")).asDate().isValid(), Campo::Data,
            QStringLiteral("Campo Data Dispensa Inválida!") },
    };
    for (const Verificacao &verificacao : verificacoes) {
        if (verificacao.falha) {
            core::ExibeMensagem(verificacao.mensagem, MessageType::Warning);
            return verificacao.foco;
        }
    }

    core::TransacaoDaOperacao transacao(m_dm.Conexao);
    int erros = 0;
    QStringList recusas;
    try {
        const bool novo = CdsDisp.state() == DatasetState::Insert
            || (!editando() && CdsDisp.updateStatus() == platform::data::UpdateStatus::Inserted);
        if (novo) {
            if (!editando())
                CdsDisp.edit();
            CdsDisp.fieldByName(QStringLiteral("CODIGO")).setAsInteger(proximoCodigo());
        }
        if (editando())
            CdsDisp.post();
        const Value codigo = CdsDisp.fieldValue(QStringLiteral("CODIGO"));
        for (Intercept::FireDAC::TFDQuery *filhos : { &CdsPart, &CdsCert }) {
            filhos->checkBrowseMode();
            // The waiver's code on every row, new rows included (they start with 0).
            for (filhos->first(); !filhos->eof(); filhos->next()) {
                if (filhos->fieldValue(QStringLiteral("CODIGO")) == codigo
                    && !filhos->fieldByName(QStringLiteral("DB")).isNull())
                    continue;
                filhos->edit();
                filhos->fieldByName(QStringLiteral("CODIGO")).setValue(codigo);
                filhos->fieldByName(QStringLiteral("DB")).setAsInteger(m_dm.CadCli->GetDB());
                filhos->post();
            }
        }
        for (Intercept::FireDAC::TFDQuery *lista : { &CdsDisp, &CdsPart, &CdsCert }) {
            if (lista->applyUpdates(-1) > 0) {
                ++erros;
                recusas << recusasDasLinhas(*lista);
            }
        }
    } catch (const std::exception &) {
        erros = 1;
    }
    if (erros > 0) {
        transacao.rollback();
        platform::ui::Dialogs::current().error(
            QString(), QStringLiteral("Erro ao Gravar os Dados!"), recusas.join(u'\n'));
        return Campo::Gravacao;
    }
    try {
        transacao.commit();
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        // May have been stored: the changes are taken as sent, not kept for a save that would see them refused
        // as another user's, and the waivers are read again where the server answers.
        for (Intercept::FireDAC::TFDQuery *lista : { &CdsDisp, &CdsPart, &CdsCert })
            lista->commitUpdates();
        const bool relidos = releAposConfirmacaoPerdida();
        platform::ui::Dialogs::current().error(QString(), core::mensagemGravacaoIncerta(relidos), perdida.details());
        return Campo::Nenhum;
    }
    for (Intercept::FireDAC::TFDQuery *lista : { &CdsDisp, &CdsPart, &CdsCert })
        lista->commitUpdates();
    abre();
    return Campo::Nenhum;
}

bool ProcurementWaivers::releAposConfirmacaoPerdida()
{
    return core::releOndeResponde(m_dm.Conexao, [this] { abre(); });
}

void ProcurementWaivers::Cancelar()
{
    for (Intercept::FireDAC::TFDQuery *lista : { &CdsDisp, &CdsPart, &CdsCert }) {
        if (lista->active()) {
            lista->cancel();
            lista->cancelUpdates();
        }
    }
    abre();
}

bool ProcurementWaivers::Excluir()
{
    if (!CdsDisp.active() || CdsDisp.isEmpty()) {
        platform::ui::Dialogs::current().show(
            MessageType::Warning, QStringLiteral("Atenção"), QStringLiteral("Não existem registros para excluir!"));
        return false;
    }
    if (platform::ui::Dialogs::current().show(MessageType::Confirmation, QStringLiteral("Atenção"),
            QStringLiteral("Deseja realmente excluir o Registro?"), Buttons(Button::Yes) | Button::No, Button::No)
        != Button::Yes)
        return false;
    const Value codigo = CdsDisp.fieldValue(QStringLiteral("CODIGO"));
    // The waiver goes with its rows or not at all.
    core::TransacaoDaOperacao transacao(m_dm.Conexao);
    try {
        Intercept::FireDAC::TFDQuery comando(QStringLiteral("QrExcluiDispensa"));
        comando.setConnection(&m_dm.Conexao);
        for (const char *tabela : { "PARTDISP", "CERTDISP", "DISPINEX" })
            comando.execSql(QStringLiteral("DELETE FROM %1 WHERE CODIGO = :CODIGO").arg(QString::fromLatin1(tabela))
                    + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")),
                { codigo });
        transacao.commit();
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        const bool relidos = releAposConfirmacaoPerdida();
        platform::ui::Dialogs::current().error(QString(), core::mensagemExclusaoIncerta(relidos), perdida.details());
        return false;
    } catch (const std::exception &erro) {
        transacao.rollback();
        platform::ui::Dialogs::current().error(QString(),
            QStringLiteral("Erro ao excluir o registro. Nada foi excluído."), platform::os::errorMessage(erro));
        return false;
    }
    platform::ui::Dialogs::current().show(
        MessageType::Information, QStringLiteral("OK"), QStringLiteral("Registro Excuído com Sucesso!"));
    abre();
    return true;
}

WaiverPicker::WaiverPicker(core::Tdm &central, Tipo tipo)
    : m_dm(central)
    , m_tipo(tipo)
{
    lista.setConnection(&central.Conexao);
}

void WaiverPicker::pesquisa(const QString &texto)
{
    struct Tabela
    {
        const char *tabela, *codigo, *segunda, *nome, *ordem;
    };
    static const Tabela tabelas[] { { "DESFOR", "CODIF", "INSMF", "NOME", "NOME" },
        { "CADEST", "CADPRO", "UNID1", "DISC1", "DISC1" }, { "CADCONV", "CONVENIO", "NUMCONV", "NOME", "CONVENIO" } };
    const Tabela &tabela = tabelas[int(m_tipo)];
    const QString procurado = texto.trimmed().toUpper();
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE 1 = 1").arg(QString::fromLatin1(tabela.tabela))
        + core::databaseFilter(m_dm, QString(), QStringLiteral("AND"));
    if (!procurado.isEmpty())
        sql += QStringLiteral(" AND (POSITION(:TEXTO IN CAST(%1 AS VARCHAR(30))) > 0 OR POSITION(:TEXTO IN %2) > 0"
                              " OR POSITION(:TEXTO IN UPPER(%3)) > 0)")
                   .arg(QString::fromLatin1(tabela.codigo), QString::fromLatin1(tabela.segunda),
                       QString::fromLatin1(tabela.nome));
    sql += QStringLiteral(" ORDER BY %1 ASCENDING").arg(QString::fromLatin1(tabela.ordem));
    lista.close();
    lista.setSql(sql);
    if (!procurado.isEmpty())
        lista.paramByName(QStringLiteral("TEXTO")).value = procurado;
    lista.open();
}

bool ProcurementWaivers::convenioExiste(const QString &numero) const
{
    bool inteiro = false;
    const qint64 convenio = numero.trimmed().toLongLong(&inteiro);
    return inteiro
        && !m_dm.Conexao
                .select(QStringLiteral("SELECT CONVENIO FROM CADCONV WHERE CONVENIO = :CONVENIO")
                        + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")),
                    { { QStringLiteral("CONVENIO"), Value(convenio) } })
                .empty();
}

QString WaiverPicker::valor() const
{
    static const char *const campos[] { "CODIF", "CADPRO", "CONVENIO" };
    if (!lista.active() || lista.isEmpty())
        return {};
    return lista.fieldByName(QString::fromLatin1(campos[int(m_tipo)])).asString();
}

} // namespace relationships
