#include "udmunidademedida.h"

#include "relationships/gravacao.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/rotinas.h"
#include "core/helpers/messages.h"
#include "platform/db/error.h"
#include "platform/os/errormessage.h"
#include "platform/ui/dialogs.h"

namespace relationships {

using platform::data::ProviderFlag;
using platform::ui::MessageType;

RelacionamentoUnidadeMedida::RelacionamentoUnidadeMedida(core::Tdm &central, Tabela tabela)
    : m_dm(central)
    , m_tabela(std::move(tabela))
{
    cdsUnidade.setConnection(&m_dm.Conexao);
    cdsUnidade.setCachedUpdates(true);
    cdsUnidade.setUpdateMode(m_tabela.modo);
    cdsUnidade.setUpdateTableName(m_tabela.nome);
    cdsUnidade.events().afterOpen = [this](platform::data::Dataset &) { marcaCampos(); };
    recusaInclusao(cdsUnidade);
}

void RelacionamentoUnidadeMedida::marcaCampos()
{
    for (int indice = 0; indice < cdsUnidade.fieldCount(); ++indice) {
        platform::data::Field &campo = cdsUnidade.field(indice);
        platform::data::ProviderFlags flags = ProviderFlag::InWhere;
        if (campo.fieldName() == u"SIGLA_KAVO")
            flags |= ProviderFlag::InUpdate;
        if (campo.fieldName() == m_tabela.chave)
            flags |= ProviderFlag::InKey;
        campo.setProviderFlags(flags);
    }
}

void RelacionamentoUnidadeMedida::IniciaFormUnidade()
{
    cdsUnidade.close();
    // Kept to the session's database number: the other numbers' units are theirs to relate.
    cdsUnidade.setSql(QStringLiteral("select * from ") + m_tabela.nome
        + m_dm.CadCli->FiltraDB(m_tabela.nome, QStringLiteral("WHERE")));
    cdsUnidade.open();
    cdsUnidade.first();
}

bool RelacionamentoUnidadeMedida::grava()
{
    const Gravacao gravacao = gravaAlteracoes(m_dm.Conexao, cdsUnidade);
    for (const QString &recusa : gravacao.recusas)
        core::TrataErroBanco(recusa);
    return gravacao.gravado();
}

TDmUnidadeMedidaPPA::TDmUnidadeMedidaPPA(core::Tdm &central)
    : RelacionamentoUnidadeMedida(central,
        { QStringLiteral("PPA_CADUNIMEDIDA"), QStringLiteral("PK_PPA_CADUNIMEDIDA"),
            platform::data::UpdateMode::WhereKeyOnly })
{
}

QStringList TDmUnidadeMedidaPPA::opcoesKavo()
{
    return { QStringLiteral("01 - km "), QStringLiteral("02 - kw "), QStringLiteral("03 - m² "),
        QStringLiteral("04 - m³ "), QStringLiteral("05 - m³/s "), QStringLiteral("06 - pop "),
        QStringLiteral("07 - ton "), QStringLiteral("08 - ton/dia "), QStringLiteral("09 - ton/km "),
        QStringLiteral("10 - unid "), QStringLiteral("11 - m "), QStringLiteral("12 - kg "),
        QStringLiteral("13 - dia "), QStringLiteral("14 - mês "), QStringLiteral("15 - h "),
        QStringLiteral("16 - m²/mês "), QStringLiteral("17 - m²/km "), QStringLiteral("18 - m³/mês "),
        QStringLiteral("19 - Ha "), QStringLiteral("20 - unid/mês "), QStringLiteral("21 - unid/km "),
        QStringLiteral("22 - ton/m "), QStringLiteral("23 - unid/m "), QStringLiteral("24 - TR "),
        QStringLiteral("25 - UR "), QStringLiteral("26 - cp "), QStringLiteral("27 - ml "), QStringLiteral("28 - mg "),
        QStringLiteral("29 - Outros "), QStringLiteral("30 - cm/col "), QStringLiteral("31 - L "),
        QStringLiteral("32 - cm/col "), QStringLiteral("33 - cx "), QStringLiteral("34 - pct "),
        QStringLiteral("37 - serv "), QStringLiteral("38 - rolo "), QStringLiteral("39 - Desc "),
        QStringLiteral("40 - Duzia "), QStringLiteral("41 - Capsula "), QStringLiteral("42 - Frasco "),
        QStringLiteral("43 - Ampola "), QStringLiteral("44 - Tubo "), QStringLiteral("45 - Jogo "),
        QStringLiteral("46 - Pares "), QStringLiteral("50 - Serv/mês "), QStringLiteral("51 - min "),
        QStringLiteral("52 - maço "), QStringLiteral("53 - g"), QStringLiteral("54 - Envelope"),
        QStringLiteral("55 - Frasco/ampola"), QStringLiteral("56 - Frasco/bolsa"), QStringLiteral("57 - Bisnaga"),
        QStringLiteral("58 - Bolsa"), QStringLiteral("59 - Sachê"), QStringLiteral("60 - Peça"),
        QStringLiteral("61 - Vidro"), QStringLiteral("62 - Bloco"), QStringLiteral("63 - Lata"),
        QStringLiteral("64 - m/mês"), QStringLiteral("65 - CHP (Custo Hora Parada)"), QStringLiteral("66 - Bombona"),
        QStringLiteral("67 - Gb"), QStringLiteral("68 - Cvh"), QStringLiteral("69 - semana"),
        QStringLiteral("70 - Pontos de Função (PF)"), QStringLiteral("71 - Em (embalagem)"),
        QStringLiteral("72 - Almotolia") };
}

void TDmUnidadeMedidaPPA::GravaDados(QString &AMensagem, QString *ADetalhe)
{
    AMensagem.clear();
    try {
        if (grava())
            AMensagem = QStringLiteral("Informações Salvas com Sucesso!");
    } catch (const std::exception &erro) {
        platform::db::rethrowIfConnectionLost(erro);
        AMensagem = QStringLiteral("Não Foi Possivel Salvar o Relacionamento.");
        if (ADetalhe)
            *ADetalhe = platform::os::errorMessage(erro);
    }
}

TDmUnidadeMedida::TDmUnidadeMedida(core::Tdm &central)
    : RelacionamentoUnidadeMedida(central,
        { QStringLiteral("CADUNIMEDIDA"), QStringLiteral("PK_CADUNIMEDIDA"), platform::data::UpdateMode::WhereAll })
{
}

QStringList TDmUnidadeMedida::opcoesKavo()
{
    return { QStringLiteral("Ampola"), QStringLiteral("Capsula"), QStringLiteral("cm/col"), QStringLiteral("cp"),
        QStringLiteral("cx"), QStringLiteral("Desc"), QStringLiteral("dia"), QStringLiteral("Duzia"),
        QStringLiteral("Frasco"), QStringLiteral("h"), QStringLiteral("Ha"), QStringLiteral("Jogo"),
        QStringLiteral("kg"), QStringLiteral("kit"), QStringLiteral("km"), QStringLiteral("kw"), QStringLiteral("l"),
        QStringLiteral("m"), QStringLiteral("m²"), QStringLiteral("m²/km"), QStringLiteral("m²/mês"),
        QStringLiteral("m³"), QStringLiteral("m³/mês"), QStringLiteral("m³/s"), QStringLiteral("mês"),
        QStringLiteral("mg"), QStringLiteral("ml"), QStringLiteral("pares"), QStringLiteral("pct"),
        QStringLiteral("pop"), QStringLiteral("rolo"), QStringLiteral("serv"), QStringLiteral("Serv/mês"),
        QStringLiteral("ton"), QStringLiteral("ton/dia"), QStringLiteral("ton/km"), QStringLiteral("ton/m"),
        QStringLiteral("TR"), QStringLiteral("Tubo"), QStringLiteral("unid"), QStringLiteral("unid/km"),
        QStringLiteral("unid/m"), QStringLiteral("unid/mês"), QStringLiteral("UR") };
}

void TDmUnidadeMedida::GravaDados()
{
    try {
        if (grava())
            core::ExibeMensagem(QStringLiteral("Informações Salvas com Sucesso!"), MessageType::Warning);
    } catch (const std::exception &erro) {
        platform::db::rethrowIfConnectionLost(erro);
        platform::ui::Message aviso;
        aviso.type = MessageType::Warning;
        aviso.text = QStringLiteral("Não Foi Possivel Salvar o Relacionamento.");
        aviso.detail = platform::os::errorMessage(erro);
        platform::ui::Dialogs::current().show(aviso);
    }
}

} // namespace relationships
