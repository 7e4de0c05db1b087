#include "cadastroresponsaveis.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/transacaooperacao.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/db/error.h"
#include "platform/os/errormessage.h"
#include "platform/os/inifile.h"
#include "platform/ui/dialogs.h"

#include <array>

namespace relationships {

using platform::data::DatasetState;
using platform::data::Value;
using platform::ui::MessageType;

namespace {

// The responsible columns of an entity, by group: role, then the columns of name, office, identity card, issuer,
// tax number, address, district, town, state, postal code, telephone, parents, mandate start and end, e-mail.
struct GrupoEntidade
{
    const char16_t *papel;
    const char16_t *sufixo;
    const char16_t *cargo;
    const char16_t *mandato;
};

constexpr std::array<GrupoEntidade, 6> gruposEntidade { {
    { u"CONTADOR", u"CONT", u"cargo_contador", u"CONTADOR" },
    { u"TESOUREIRO", u"TESOU", u"CARGO_TESOU", u"TESOUREIRO" },
    { u"ORDENADOR DE DESPESA", u"ORDENA", u"CARGO_ORDENA", u"ORDENADOR" },
    { u"SECRETÁRIO DE FINANÇAS", u"FINAN", u"CARGO_FINAN", u"FINANCAS" },
    { u"AUTORIDADE MAIOR", u"AUTORID", u"CARGO_AUTORID", u"AUTORIDADE" },
    { u"AUTORIDADE MAIOR", u"GESTOR", u"CARGO_GESTOR", u"GESTOR" },
} };

// The keys of the old configuration section, by slot: name, office, registration (none for the last two).
struct SlotIni
{
    const char16_t *nome;
    const char16_t *cargo;
    const char16_t *matricula;
    const char16_t *papel;
    const char16_t *assinatura;
};

constexpr std::array<SlotIni, 7> slotsIni { {
    { u"CONT_RESP", u"CONT_CARGO", u"CONT_MATRI", u"CONTADOR", u"ELABORADO" },
    { u"TESO_NOMECONF", u"TESO_CARGOCONF", u"TESO_MATRICONF", u"TESOUREIRO", u"CONFERIDO" },
    { u"ALMOX_RESP", u"ALMOX_CARGO", u"ALMOX_MATRI", u"RESP. PELOS BENS ALMOXARIFADO", u"ELABORADO" },
    { u"ALMOX_NOMECONF", u"ALMOX_CARGOCONF", u"ALMOX_MATRICONF", u"COORD. GERAL ALMOXARIFADO", u"CONFERIDO" },
    { u"ALMOX_NOMEVISTO", u"ALMOX_CARGOVISTO", u"ALMOX_MATRIVISTO", u"SECRETÁRIO DE ADMINISTRAÇÃO", u"VISTO" },
    { u"ELABORADOR", u"ELE_MAT", nullptr, u"RESPONSÁVEL PELOS BENS", u"ELABORADO" },
    { u"CONFERIDOR", u"CON_MAT", nullptr, u"COORDENADOR GERAL PATRIMÔNIO", u"CONFERIDO" },
} };

const QString secaoIni = QStringLiteral("KAVOQZ");

QString texto(const char16_t *literal)
{
    return QString::fromUtf16(literal);
}

} // namespace

ResponsiblePersons::ResponsiblePersons(core::Tdm &central)
    : m_dm(central)
{
    CdsLista.setConnection(&m_dm.Conexao);
}

const QStringList &ResponsiblePersons::tiposResponsabilidade()
{
    static const QStringList tipos { QStringLiteral("AUTORIDADE MAIOR"), QStringLiteral("CONTADOR"),
        QStringLiteral("TESOUREIRO"), QStringLiteral("ORDENADOR DA DESPESA"), QStringLiteral("SECRETÁRIO DE FINANÇAS"),
        QStringLiteral("COORD. GERAL ALMOXARIFADO"), QStringLiteral("COORDENADOR GERAL PATRIMÔNIO"),
        QStringLiteral("PREFEITO MUNICIPAL"), QStringLiteral("RESPONSÁVEL PELA CONTABILIDADE"),
        QStringLiteral("RESPONSÁVEL PELOS CHEQUES"), QStringLiteral("RESPONSÁVEL PELOS BENS"),
        QStringLiteral("RESP. PELOS BENS ALMOXARIFADO"), QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO") };
    return tipos;
}

const QStringList &ResponsiblePersons::tiposAssinatura()
{
    static const QStringList tipos { QStringLiteral("ELABORADO"), QStringLiteral("CONFERIDO"),
        QStringLiteral("VISTO") };
    return tipos;
}

int ResponsiblePersons::RetornaProximoCodigo()
{
    // Read in the caller's transaction when there is one, so that a save numbers after every committed row.
    m_dm.Conexao.Open();
    const platform::db::Rows maximo = m_dm.Conexao.select(QStringLiteral("SELECT MAX(CODIGO) FROM RESPONSAVEIS"));
    return maximo.empty() || maximo.front().front().isNull() ? 1 : maximo.front().front().toInt() + 1;
}

void ResponsiblePersons::CarregaLista(const QString &ATexto)
{
    CdsLista.close();
    CdsLista.setSql(QStringLiteral("SELECT * FROM RESPONSAVEIS R WHERE (R.CODIGO CONTAINING :TEXTO OR R.NOME"
                                   " CONTAINING :TEXTO)")
        + m_dm.CadCli->FiltraDB(QStringLiteral("R"), QStringLiteral("AND"))
        + QStringLiteral(" ORDER BY R.EMPRESA, R.CODIGO"));
    CdsLista.paramByName(QStringLiteral("TEXTO")).value = ATexto.trimmed();
    CdsLista.open();
}

bool ResponsiblePersons::releAposConfirmacaoPerdida()
{
    // The changes sent are no longer pending (the save took them): the register and the list are read again
    // where the server answers.
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    return core::releOndeResponde(m_dm.Conexao, [&] {
        const int codigo = registro.active() ? registro.fieldByName(QStringLiteral("CODIGO")).asInteger() : 0;
        reabreRegistro(codigo);
        if (CdsLista.active())
            CarregaLista();
    });
}

void ResponsiblePersons::reabreRegistro(int codigo)
{
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    registro.close();
    registro.params().setValue(QStringLiteral("CODIGO"), Value(codigo));
    if (registro.params().byName(QStringLiteral("EMPRESA")).value.isNull())
        registro.params().setValue(QStringLiteral("EMPRESA"), Value(0));
    registro.open();
}

void ResponsiblePersons::abreRegistro(int empresa, int codigo)
{
    m_dm.CdsResponsavel.params().setValue(QStringLiteral("EMPRESA"), Value(empresa));
    reabreRegistro(codigo);
}

void ResponsiblePersons::Inserir()
{
    reabreRegistro(0);
    m_dm.CdsResponsavel.append();
    m_dm.CdsResponsavel.fieldByName(QStringLiteral("CODIGO")).setAsInteger(RetornaProximoCodigo());
}

bool ResponsiblePersons::Alterar()
{
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    if (!registro.active() || registro.isEmpty())
        return false;
    registro.edit();
    return true;
}

bool ResponsiblePersons::aplica()
{
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    core::TransacaoDaOperacao transacao(m_dm.Conexao);
    if (registro.state() == DatasetState::Insert)
        registro.fieldByName(QStringLiteral("CODIGO")).setAsInteger(RetornaProximoCodigo());
    registro.checkBrowseMode();
    if (registro.updatesPending() && registro.applyUpdates(-1) > 0) {
        transacao.rollback();
        return false;
    }
    transacao.commit();
    return true;
}

ResponsiblePersons::Campo ResponsiblePersons::Gravar()
{
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    const auto vazio = [&registro](const char *campo) {
        return registro.fieldByName(QString::fromLatin1(campo)).asString().trimmed().isEmpty();
    };
    struct Verificacao
    {
        const char *campo;
        Campo foco;
        QString mensagem;
    };
    const Verificacao verificacoes[] {
        { "EMPRESA", Campo::Empresa, QStringLiteral("Código da Empresa do Responsável precisa ser Informado!") },
        { "NOME", Campo::Nome, QStringLiteral("O Nome do Responsável precisa ser Informado!") },
        { "TIPO_RELAT", Campo::TipoRelat, QStringLiteral("O Tipo de Assinatura precisa ser informado!") },
        { "CARGO", Campo::Cargo, QStringLiteral("O Cargo precisa ser informado!") },
    };
    for (const Verificacao &verificacao : verificacoes) {
        if (vazio(verificacao.campo)) {
            platform::ui::Dialogs::current().show(MessageType::Custom, QString(), verificacao.mensagem);
            return verificacao.foco;
        }
    }
    try {
        if (aplica())
            return Campo::Nenhum;
        core::ExibeMensagem(QStringLiteral("Erro ao Gravar o Registro!") + core::RetornaQuebraLinha()
                + QStringLiteral("O registro não foi salvo."),
            MessageType::Error);
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        const bool relidos = releAposConfirmacaoPerdida();
        platform::ui::Dialogs::current().error(QString(), core::mensagemGravacaoIncerta(relidos), perdida.details());
    } catch (const std::exception &erro) {
        platform::db::rethrowIfConnectionLost(erro);
        platform::ui::Dialogs::current().error(
            QString(), QStringLiteral("Erro ao Gravar o Registro!"), platform::os::errorMessage(erro));
    }
    return Campo::Nenhum;
}

void ResponsiblePersons::Cancelar()
{
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    if (!registro.active())
        return;
    registro.cancel();
    registro.cancelUpdates();
}

bool ResponsiblePersons::Excluir()
{
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    if (!registro.active() || registro.isEmpty())
        return false;
    try {
        registro.remove();
        if (aplica()) {
            platform::ui::Dialogs::current().show(
                MessageType::Custom, QString(), QStringLiteral("Exclusão efetuada com Sucesso!"));
            return true;
        }
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        const bool relidos = releAposConfirmacaoPerdida();
        platform::ui::Dialogs::current().error(QString(), core::mensagemExclusaoIncerta(relidos), perdida.details());
        return false;
    } catch (const std::exception &) {
        registro.cancelUpdates();
    }
    core::ExibeMensagem(QStringLiteral("Erro ao Excluir o Registro!") + core::RetornaQuebraLinha()
            + QStringLiteral("Nenhum registro foi excluído."),
        MessageType::Error);
    return false;
}

void ResponsiblePersons::NavegaRegistro(const QString &ADirecao)
{
    if (!CdsLista.active())
        CarregaLista();
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    if (registro.active() && !registro.isEmpty())
        CdsLista.locate(QStringLiteral("CODIGO"), { registro.fieldValue(QStringLiteral("CODIGO")) });
    if (ADirecao == u"<<")
        CdsLista.first();
    else if (ADirecao == u"<")
        CdsLista.prior();
    else if (ADirecao == u">")
        CdsLista.next();
    else if (ADirecao == u">>")
        CdsLista.last();
    if (CdsLista.isEmpty())
        return;
    abreRegistro(CdsLista.fieldByName(QStringLiteral("EMPRESA")).asInteger(),
        CdsLista.fieldByName(QStringLiteral("CODIGO")).asInteger());
}

QString ResponsiblePersons::nomeEntidade(const QString &empresa)
{
    return relationships::nomeEntidade(m_dm, empresa);
}

QString nomeEntidade(core::Tdm &central, const QString &empresa)
{
    bool numero = false;
    const int valor = empresa.trimmed().toInt(&numero);
    if (!numero)
        return {};
    const platform::db::Rows linhas
        = central.Conexao.select(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA")
                + central.CadCli->FiltraDB(QString(), QStringLiteral("AND")),
            { { QStringLiteral("EMPRESA"), Value(valor) } });
    return linhas.empty() ? QString() : linhas.front().front().toString();
}

void ResponsiblePersons::defineTexto(const QString &campo, const QString &texto)
{
    platform::data::Field &destino = m_dm.CdsResponsavel.fieldByName(campo);
    // Cut to the column's width.
    destino.setAsString(destino.size() > 0 ? texto.left(destino.size()) : texto);
}

void ResponsiblePersons::ImportaResponsaveisEntidades()
{
    const QString db = m_dm.CadCli->FiltraDB(QString(), QStringLiteral("WHERE"));
    m_dm.Conexao.Open();
    if (!m_dm.Conexao.select(QStringLiteral("SELECT FIRST 1 1 FROM RESPONSAVEIS") + db).empty())
        return;
    Intercept::FireDAC::TFDQuery entidades(QStringLiteral("QrEntidades"));
    entidades.setConnection(&m_dm.Conexao);
    entidades.setSql(QStringLiteral("Select * From TabEmpresa ") + db);
    entidades.open();
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    try {
        // All of it in one transaction: a failure leaves the register empty, so the import runs again.
        core::TransacaoDaOperacao transacao(m_dm.Conexao);
        reabreRegistro(0);
        int codigo = RetornaProximoCodigo();
        for (entidades.first(); !entidades.eof(); entidades.next()) {
            for (const GrupoEntidade &grupo : gruposEntidade) {
                const QString sufixo = texto(grupo.sufixo);
                const auto coluna = [&entidades, &sufixo](const QString &prefixo) {
                    return entidades.fieldByName(prefixo + sufixo).asString();
                };
                const QString nome = coluna(QStringLiteral("NOME_"));
                if (core::EstaEmBranco(nome))
                    continue;
                registro.append();
                registro.fieldByName(QStringLiteral("EMPRESA"))
                    .setValue(entidades.fieldValue(QStringLiteral("EMPRESA")));
                registro.fieldByName(QStringLiteral("CODIGO")).setAsInteger(codigo++);
                defineTexto(QStringLiteral("NOME"), nome);
                defineTexto(QStringLiteral("CARGO"), entidades.fieldByName(texto(grupo.cargo)).asString());
                defineTexto(QStringLiteral("RG"), coluna(QStringLiteral("RG_")));
                defineTexto(QStringLiteral("ORGAO_EXP"), coluna(QStringLiteral("RG_EMISSOR_")));
                defineTexto(QStringLiteral("CPF"), coluna(QStringLiteral("CPF_")));
                const QString endereco = coluna(QStringLiteral("END_"));
                defineTexto(QStringLiteral("ENDERECO"), endereco);
                defineTexto(QStringLiteral("NUMERO"), core::CopiaDireita(core::ExtraiDigitos(endereco), 4));
                defineTexto(QStringLiteral("BAIRRO"), coluna(QStringLiteral("BAIRRO_")));
                defineTexto(QStringLiteral("MUNICIPIO"), coluna(QStringLiteral("CIDADE_")));
                defineTexto(QStringLiteral("ESTADO"), coluna(QStringLiteral("UF_")));
                defineTexto(QStringLiteral("CEP"), coluna(QStringLiteral("CEP_")));
                const QString fone = core::ExtraiDigitos(coluna(QStringLiteral("FONE_")));
                defineTexto(QStringLiteral("DDDFONE"), fone.left(2));
                defineTexto(QStringLiteral("FONE"), fone.mid(2, 10));
                defineTexto(QStringLiteral("FILIACAO"), coluna(QStringLiteral("FILIACAO_")));
                const QString mandato = texto(grupo.mandato);
                registro.fieldByName(QStringLiteral("DATA_INICIO"))
                    .setValue(entidades.fieldValue(QStringLiteral("INIMANDATO_") + mandato));
                registro.fieldByName(QStringLiteral("DATA_FIM"))
                    .setValue(entidades.fieldValue(QStringLiteral("FIMMANDATO_") + mandato));
                defineTexto(QStringLiteral("EMAIL"), coluna(QStringLiteral("EMAIL_")));
                if (sufixo == u"CONT") {
                    defineTexto(QStringLiteral("CRC"), entidades.fieldByName(QStringLiteral("CRC_CONT")).asString());
                    defineTexto(
                        QStringLiteral("UF_CRC"), entidades.fieldByName(QStringLiteral("UF_CRC_CONT")).asString());
                }
                defineTexto(QStringLiteral("TIPO_RESP"), texto(grupo.papel));
                registro.post();
            }
        }
        if (registro.updatesPending() && registro.applyUpdates(-1) > 0) {
            transacao.rollback();
            registro.cancelUpdates();
        } else {
            transacao.commit();
        }
    } catch (const std::exception &) {
        // The import ends quietly; the register stays as it was.
        registro.cancel();
        registro.cancelUpdates();
    }
    registro.close();
}

void ResponsiblePersons::ImportaResponsaveisIni()
{
    platform::os::IniFile ini = core::openMiruIni();
    if (!ini.sectionExists(secaoIni))
        return;
    m_dm.Conexao.Open();
    const platform::db::Rows cliente = m_dm.Conexao.select(
        QStringLiteral("select EMPRESA from cadcli  ") + m_dm.CadCli->FiltraDB(QString(), QStringLiteral("WHERE")));
    const Value empresa = cliente.empty() ? Value() : cliente.front().front();

    const auto le
        = [&ini](const char16_t *chave) { return chave ? ini.readString(secaoIni, texto(chave)) : QString(); };
    bool algum = false;
    for (const SlotIni &slot : slotsIni)
        algum = algum || !core::EstaEmBranco(le(slot.nome));

    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    if (algum) {
        try {
            // Every slot in one transaction; the keys go only after it was committed.
            core::TransacaoDaOperacao transacao(m_dm.Conexao);
            reabreRegistro(0);
            int codigo = RetornaProximoCodigo();
            for (const SlotIni &slot : slotsIni) {
                if (core::EstaEmBranco(le(slot.nome)))
                    continue;
                registro.append();
                registro.fieldByName(QStringLiteral("EMPRESA")).setValue(empresa);
                registro.fieldByName(QStringLiteral("CODIGO")).setAsInteger(codigo++);
                defineTexto(QStringLiteral("NOME"), le(slot.nome));
                defineTexto(QStringLiteral("MATRICULA"), le(slot.matricula));
                defineTexto(QStringLiteral("CARGO"), le(slot.cargo));
                defineTexto(QStringLiteral("TIPO_RESP"), texto(slot.papel));
                defineTexto(QStringLiteral("TIPO_RELAT"), texto(slot.assinatura));
                registro.post();
            }
            if (registro.applyUpdates(-1) > 0) {
                transacao.rollback();
                registro.cancelUpdates();
                registro.close();
                return;
            }
            transacao.commit();
        } catch (const std::exception &) {
            registro.cancel();
            registro.cancelUpdates();
            registro.close();
            return;
        }
    }
    try {
        for (const SlotIni &slot : slotsIni) {
            for (const char16_t *chave : { slot.nome, slot.cargo, slot.matricula }) {
                if (chave)
                    ini.deleteKey(secaoIni, texto(chave));
            }
        }
    } catch (const std::exception &) {
        // Keys that could not be removed are read again next time.
    }
    registro.close();
}

} // namespace relationships
