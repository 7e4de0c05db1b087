#include "relacionamentosequencia.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/intercept/firedac.h"
#include "platform/os/abort.h"

#include <QDir>
#include <QFileInfo>

namespace relationships {

using platform::data::Dataset;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Value;
using platform::ui::MessageType;

namespace {

QString texto(const Dataset &dataset, const char *campo)
{
    return dataset.fieldByName(QString::fromLatin1(campo)).asString();
}

// The pairs of one source table, with the account title and fund description.
QString paresDe(const QString &tabela, const QString &alias, const QString &juncao, const QString &condicao,
    const QString &filtroBase)
{
    return QStringLiteral(
               "SELECT DISTINCT %2.BALCO_KAVO AS BALCO, %2.FONCODIGO, PLA.TITCO, FC.FONCODIGODESC FROM %1 %2")
               .arg(tabela, alias)
        + juncao
        + QStringLiteral(" LEFT JOIN FONCODIGO FC ON FC.FONCODIGO = %1.FONCODIGO AND FC.DB = %1.DB"
                         " LEFT JOIN CONPLA_KAVO PLA ON PLA.BALCO = %1.BALCO_KAVO AND PLA.DB = %1.DB WHERE ")
              .arg(alias)
        + condicao + QStringLiteral("(%1.BALCO_KAVO IS NOT NULL)").arg(alias) + filtroBase;
}

} // namespace

FundSequenceRelationship::FundSequenceRelationship(core::Tdm &central)
    : _dmdXml(&central)
    , m_dm(central)
{
    cdsXMLCache.events().beforeInsert = [this](Dataset &) {
        if (!m_construindo)
            throw platform::Abort();
    };
}

QString FundSequenceRelationship::caminhoCache() const
{
    return core::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("CONFIG_FONCODIGO_BALCO_SEQUENCIA.XML");
}

void FundSequenceRelationship::CriaCacheFontes()
{
    cdsXMLCache.close();
    cdsXMLCache.fieldDefs() = { FieldDef { QStringLiteral("BALCO"), FieldType::String, 30 },
        FieldDef { QStringLiteral("FONCODIGO"), FieldType::String, 10 },
        FieldDef { QStringLiteral("TITCO"), FieldType::String, 120 },
        FieldDef { QStringLiteral("FONCODIGODESC"), FieldType::String, 255 },
        FieldDef { QStringLiteral("CODIGO_KAVO"), FieldType::String, 255 } };
    cdsXMLCache.createDataset();
    _dmdXml.SaveXmlDbVazio(cdsXMLCache, caminhoCache());
}

void FundSequenceRelationship::carregaCache()
{
    // A cache no longer stored (cleared) leaves no rows behind that a save would store again.
    if (!_dmdXml.XmlDbExiste(caminhoCache())) {
        if (cdsXMLCache.active())
            cdsXMLCache.emptyDataset();
        return;
    }
    _dmdXml.LoadXmlDb(cdsXMLCache, caminhoCache());
    if (cdsXMLCache.active())
        cdsXMLCache.setIndexFieldNames(QStringLiteral("BALCO;FONCODIGO"));
}

void FundSequenceRelationship::CarregaRelacionamentoFontes()
{
    core::TCadCli &sessao = *m_dm.CadCli;
    Intercept::FireDAC::TFDQuery pares;
    pares.setConnection(&m_dm.Conexao);
    // A pair of the revenue or expense items that also has an open bank-account detail comes twice.
    pares.setSql(paresDe(QStringLiteral("RECDIS"), QStringLiteral("RF"), QString(), QString(),
                     sessao.FiltraDB(QStringLiteral("RF"), QStringLiteral("AND")))
        + QStringLiteral(" UNION ")
        + paresDe(QStringLiteral("DESDIS"), QStringLiteral("DF"), QString(), QString(),
            sessao.FiltraDB(QStringLiteral("DF"), QStringLiteral("AND")))
        + QStringLiteral(" UNION ALL ")
        + paresDe(QStringLiteral("DESCON_DETALHE"), QStringLiteral("DD"),
            QStringLiteral(" INNER JOIN DESCON CC ON CC.CONTA = DD.CONTA AND CC.DB = DD.DB"),
            QStringLiteral("DD.DATA_ENCERRA IS NULL AND "),
            sessao.FiltraDB(QStringLiteral("DD"), QStringLiteral("AND"))));
    pares.open();
    if (!pares.isEmpty()) {
        if (!_dmdXml.XmlDbExiste(caminhoCache()))
            CriaCacheFontes();
        carregaCache();
        m_construindo = true;
        aguarde.inicia(pares.recordCount());
        for (pares.first(); !pares.eof(); pares.next()) {
            aguarde.move(pares.recNo());
            const QString balco = texto(pares, "BALCO");
            const QString fonte = texto(pares, "FONCODIGO");
            const QString titulo = texto(pares, "TITCO");
            const QString nomeFonte = texto(pares, "FONCODIGODESC");
            if (cdsXMLCache.locate(QStringLiteral("BALCO;FONCODIGO"), { Value(balco), Value(fonte) })) {
                if (texto(cdsXMLCache, "TITCO") != titulo || texto(cdsXMLCache, "FONCODIGODESC") != nomeFonte) {
                    cdsXMLCache.edit();
                    cdsXMLCache.fieldByName(QStringLiteral("TITCO")).setAsString(titulo);
                    cdsXMLCache.fieldByName(QStringLiteral("FONCODIGODESC")).setAsString(nomeFonte);
                    cdsXMLCache.post();
                }
            } else {
                cdsXMLCache.appendRecord({ Value(balco), Value(fonte), Value(titulo), Value(nomeFonte), Value() });
            }
        }
        m_construindo = false;
        _dmdXml.SaveXmlDb(cdsXMLCache, caminhoCache());
    }
    carregaCache();
    aguarde.termina();
    if (cdsXMLCache.active())
        cdsXMLCache.first();
}

void FundSequenceRelationship::AplicaFiltroFontes()
{
    // What others stored is read again only when nothing here is pending: a filter never drops a change.
    if (cdsXMLCache.active())
        cdsXMLCache.checkBrowseMode();
    if (!cdsXMLCache.active() || !cdsXMLCache.updatesPending())
        carregaCache();
    if (!cdsXMLCache.active())
        return;
    const bool semRelacao = CheckSemParam;
    const QString pesquisa = CampoPesquisa.trimmed().isEmpty() ? QString() : CampoPesquisa.toUpper();
    cdsXMLCache.setFiltered(false);
    cdsXMLCache.setFilterPredicate([=](Dataset &linha) {
        const QString sequencia = texto(linha, "CODIGO_KAVO");
        if (semRelacao && !sequencia.isEmpty())
            return false;
        return pesquisa.isEmpty() || sequencia.contains(pesquisa) || texto(linha, "BALCO").startsWith(pesquisa);
    });
    cdsXMLCache.setFiltered(true);
    cdsXMLCache.first();
}

void FundSequenceRelationship::aplicaSequencia(int sequencia)
{
    if (!cdsXMLCache.active() || cdsXMLCache.isEmpty())
        return;
    if (cdsXMLCache.state() == platform::data::DatasetState::Browse)
        cdsXMLCache.edit();
    cdsXMLCache.fieldByName(QStringLiteral("CODIGO_KAVO")).setAsString(QString::number(sequencia));
}

void FundSequenceRelationship::Salva()
{
    if (!cdsXMLCache.active())
        return;
    aguarde.inicia(0);
    cdsXMLCache.checkBrowseMode();
    const bool gravado = _dmdXml.SaveXmlDb(cdsXMLCache, caminhoCache());
    aguarde.termina();
    if (gravado)
        core::ExibeMensagem(QStringLiteral("Alteração Salva Com Sucesso!"), MessageType::Information);
    else
        core::ExibeMensagem(QStringLiteral("A lista está vazia: nada foi salvo."), MessageType::Information);
    cdsXMLCache.first();
}

void FundSequenceRelationship::Exporta(const QString &arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).absoluteDir().exists() || !cdsXMLCache.active())
        return;
    platform::data::ClientDataSet troca;
    troca.fieldDefs() = { FieldDef { QStringLiteral("BALCO"), FieldType::String, 30 },
        FieldDef { QStringLiteral("FONCODIGO"), FieldType::String, 30 },
        FieldDef { QStringLiteral("SIGFIS"), FieldType::String, 30 } };
    troca.createDataset();
    cdsXMLCache.checkBrowseMode();
    for (cdsXMLCache.first(); !cdsXMLCache.eof(); cdsXMLCache.next()) {
        const QString sequencia = texto(cdsXMLCache, "CODIGO_KAVO");
        if (!sequencia.trimmed().isEmpty())
            troca.appendRecord(
                { Value(texto(cdsXMLCache, "BALCO")), Value(texto(cdsXMLCache, "FONCODIGO")), Value(sequencia) });
    }
    troca.mergeChangeLog();
    troca.saveToFile(arquivo);
    const QString quebra = core::RetornaQuebraLinha();
    core::ExibeMensagem(QStringLiteral("Arquivo:") + quebra + arquivo + quebra + QStringLiteral("Salvo com Sucesso!"),
        MessageType::Information);
    cdsXMLCache.first();
}

void FundSequenceRelationship::Importa(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo) || !cdsXMLCache.active())
        return;
    platform::data::ClientDataSet troca;
    troca.loadFromFile(arquivo);
    for (const char *campo : { "BALCO", "FONCODIGO", "SIGFIS" }) {
        if (!troca.findField(QString::fromLatin1(campo))) {
            core::ExibeMensagem(QStringLiteral("O arquivo escolhido não é um relacionamento de fontes e sequências."),
                MessageType::Error);
            return;
        }
    }
    if (!cdsXMLCache.isEmpty()) {
        for (troca.first(); !troca.eof(); troca.next()) {
            if (!cdsXMLCache.locate(QStringLiteral("BALCO;FONCODIGO"),
                    { Value(texto(troca, "BALCO")), Value(texto(troca, "FONCODIGO")) }))
                continue;
            cdsXMLCache.edit();
            cdsXMLCache.fieldByName(QStringLiteral("CODIGO_KAVO")).setAsString(texto(troca, "SIGFIS"));
            cdsXMLCache.post();
        }
    }
    core::ExibeMensagem(QStringLiteral("Operação Concluída com Sucesso!"), MessageType::Information);
    cdsXMLCache.first();
}

void FundSequenceRelationship::Limpa()
{
    // The list is rebuilt empty even when nothing was stored yet: what was typed on the screen goes too.
    if (_dmdXml.XmlDbExiste(caminhoCache()))
        _dmdXml.XmlDbDelete(caminhoCache());
    CarregaRelacionamentoFontes();
}

} // namespace relationships
