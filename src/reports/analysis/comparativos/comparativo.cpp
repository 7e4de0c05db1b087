#include "comparativo.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/messages.h"
#include "platform/ui/dialogs.h"
#include "reports/infra/databasenumber.h"

#include <algorithm>

namespace reports::analysis {

using platform::data::Value;
using platform::ui::MessageType;

namespace {

void aviso(const QString &texto)
{
    core::ExibeMensagem(texto, MessageType::Warning);
}

QDate data(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QStringList tiposDeFicha(core::Tdm &dm, const QString &tabela)
{
    QStringList tipos;
    const QString base = infra::databaseFilter(dm, QString(), QStringLiteral("WHERE"));
    for (const platform::db::Row &linha : dm.Conexao.select(
             QStringLiteral("select distinct TIPO from %1").arg(tabela) + base + QStringLiteral(" order by 1")))
        tipos << linha.at(0).toString();
    return tipos;
}

bool existeVinculoGrupo(core::Tdm &dm, const QString &grupo)
{
    const QString base = infra::databaseFilter(dm);
    return !dm.Conexao
                .select(QStringLiteral("SELECT FIRST 1 1 FROM VINGRUPO WHERE VINGRUPO STARTING WITH :GRUPO") + base,
                    { { QStringLiteral("GRUPO"), platform::data::Value(grupo) } })
                .empty();
}

bool existeVinculoCodigo(core::Tdm &dm, const QString &grupo, const QString &codigo)
{
    const QString base = infra::databaseFilter(dm);
    return !dm.Conexao
                .select(QStringLiteral("SELECT FIRST 1 1 FROM VINCODIGO WHERE VINGRUPO STARTING WITH :GRUPO "
                                       "AND VINCODIGO STARTING WITH :CODIGO")
                        + base,
                    { { QStringLiteral("GRUPO"), platform::data::Value(grupo) },
                        { QStringLiteral("CODIGO"), platform::data::Value(codigo) } })
                .empty();
}

QString mensagemSemVinculoGrupo(const QString &grupo)
{
    return QStringLiteral("Não existem vinculos iniciando com ") + grupo;
}

QString mensagemSemVinculoCodigo(const QString &grupo, const QString &codigo)
{
    return QStringLiteral("Não existem vinculos iniciando com grupo \"%1\" and subgrupo iniciando com \"%2\"")
        .arg(grupo, codigo);
}

TDmComparativoAgrupado::TDmComparativoAgrupado(
    core::Tdm &dm, QString chaveLayout, platform::report::Layout layoutEmbutido)
    : RelatorioAnalitico(dm, std::move(chaveLayout), std::move(layoutEmbutido))
{
    sqlRel.setConnection(&dm.Conexao);
    dspRel.setAllowCommandText(true);
    cdsRel.setProvider(&dspRel);
    Relatorio.pipelines().add(QStringLiteral("DBPipeline1"), CdsRelatorio);
}

const CampoAgrupamento *TDmComparativoAgrupado::campoDaLegenda(const QString &legenda) const
{
    for (const CampoAgrupamento &c : camposAgrupamento()) {
        if (c.legenda == legenda)
            return &c;
    }
    return nullptr;
}

QString TDmComparativoAgrupado::RetornaNomeLogicoCampo(const QString &legenda) const
{
    const CampoAgrupamento *c = campoDaLegenda(legenda);
    return c ? c->coluna : QString();
}

QString TDmComparativoAgrupado::RetornaCampoDesc(const QString &legenda) const
{
    const CampoAgrupamento *c = campoDaLegenda(legenda);
    return c ? c->descricao : QString();
}

QString TDmComparativoAgrupado::RetornaInnerDesc(const QString &legenda) const
{
    const CampoAgrupamento *c = campoDaLegenda(legenda);
    return c ? c->juncao : QString();
}

QStringList TDmComparativoAgrupado::legendas() const
{
    QStringList todas;
    for (const CampoAgrupamento &c : camposAgrupamento())
        todas << c.legenda;
    std::sort(
        todas.begin(), todas.end(), [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    return todas;
}

QDate TDmComparativoAgrupado::inicio() const
{
    return data(DataInicial);
}

QDate TDmComparativoAgrupado::fim() const
{
    return data(DataFinal);
}

void TDmComparativoAgrupado::parametro(Comando &comando, const QString &nome, const Value &valor)
{
    comando.parametros.append({ nome, valor });
}

bool TDmComparativoAgrupado::condicaoEntidade(QStringList &condicoes, Comando &comando)
{
    if (REntidade != 1)
        return true;
    bool ok = false;
    const int empresa = EditEmpresa.trimmed().toInt(&ok);
    if (!ok) {
        aviso(QStringLiteral("Empresa deve ser informada!"));
        return false;
    }
    condicoes << QStringLiteral("B.EMPRESA = :EMPRESA");
    parametro(comando, QStringLiteral("EMPRESA"), empresa);
    return true;
}

void TDmComparativoAgrupado::condicaoFicha(QStringList &condicoes, Comando &comando, const QString &alias)
{
    bool ok = false;
    const int da = DaFicha.trimmed().toInt(&ok);
    if (ok) {
        condicoes << alias + QStringLiteral(".ficha >= :DAFICHA");
        parametro(comando, QStringLiteral("DAFICHA"), da);
    }
    const int ate = AteFicha.trimmed().toInt(&ok);
    if (ok) {
        condicoes << alias + QStringLiteral(".ficha <= :ATEFICHA");
        parametro(comando, QStringLiteral("ATEFICHA"), ate);
    }
}

void TDmComparativoAgrupado::condicaoVinculo(QStringList &condicoes, Comando &comando, const QString &alias)
{
    if (!EdVingrupo.trimmed().isEmpty()) {
        condicoes << alias + QStringLiteral(".VINGRUPO STARTING WITH :VINGRUPO");
        parametro(comando, QStringLiteral("VINGRUPO"), EdVingrupo.trimmed());
    }
    if (!EdVincodigo.trimmed().isEmpty()) {
        condicoes << alias + QStringLiteral(".VINCODIGO STARTING WITH :VINCODIGO");
        parametro(comando, QStringLiteral("VINCODIGO"), EdVincodigo.trimmed());
    }
}

void TDmComparativoAgrupado::condicaoFontes(QStringList &condicoes, Comando &comando)
{
    bool ok = false;
    const int induso = EdIduso.trimmed().toInt(&ok);
    if (ok) {
        condicoes << QStringLiteral("b.FONINDUSO = :FONINDUSO");
        parametro(comando, QStringLiteral("FONINDUSO"), induso);
    }
    if (!EdFRG.trimmed().isEmpty()) {
        condicoes << QStringLiteral("b.FONGRUPO = :FONGRUPO");
        parametro(comando, QStringLiteral("FONGRUPO"), EdFRG.trimmed());
    }
    if (!EdFRC.trimmed().isEmpty()) {
        condicoes << QStringLiteral("b.FONCODIGO = :FONCODIGO");
        parametro(comando, QStringLiteral("FONCODIGO"), EdFRC.trimmed());
    }
}

std::optional<Comando> TDmComparativoAgrupado::montaComando()
{
    QStringList expressoes;
    for (const QString &legenda : std::as_const(List_Destino)) {
        if (const CampoAgrupamento *c = campoDaLegenda(legenda))
            expressoes << c->expressao;
    }
    const QString ultima = List_Destino.isEmpty() ? QString() : List_Destino.last();
    const QString grupo = expressoes.join(QStringLiteral("||'-'||"));
    const QString descricao = RetornaCampoDesc(ultima);
    const QString juncao = RetornaInnerDesc(ultima);

    Comando comando;
    QStringList lista;
    if (!condicoes(lista, comando))
        return std::nullopt;
    if (REntidade == 2 && !EdGrupo.trimmed().isEmpty()) {
        if (dm.MontaFiltroGrupo(QString(), EdGrupo).isEmpty())
            aviso(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"));
        else
            lista << dm.MontaFiltroGrupo(QStringLiteral("B."), EdGrupo);
    }
    condicoesFinais(lista, comando);
    // The session's allocations only: the procedures sum every database number.
    const QString base = infra::databaseFilter(dm, QStringLiteral("B"), QString()).trimmed();
    if (!base.isEmpty())
        lista << base;
    const QString where = lista.isEmpty() ? QString() : QStringLiteral(" WHERE ") + lista.join(QStringLiteral(" AND "));
    parametro(comando, QStringLiteral("DTINI"), inicio());
    parametro(comando, QStringLiteral("DTFIM"), fim());
    comando.sql = montaSelect(grupo, descricao, juncao, where);
    return comando;
}

bool TDmComparativoAgrupado::validaPeriodo()
{
    if (!inicio().isValid() || !fim().isValid()) {
        aviso(QStringLiteral("Informe a Data do Período!"));
        return false;
    }
    if (inicio() > fim()) {
        aviso(QStringLiteral("Data Inicial deve ser menor ou igual à Data Final!"));
        return false;
    }
    return true;
}

bool TDmComparativoAgrupado::Prepara()
{
    if (List_Destino.isEmpty()) {
        platform::ui::Dialogs::current().show(MessageType::Information, QStringLiteral("Atenção"),
            QStringLiteral("Necessário informar pelo menos um campo para o agrupamento!"));
        return false;
    }
    if (!validaPeriodo())
        return false;
    const platform::db::ReadTransactionScope leituras(dm.Conexao); // the print reads in one transaction
    ajustaLayoutEmbutido(List_Destino.last());
    carregaLayoutPadrao();
    Relatorio.layout().setText(QStringLiteral("ppDesc"), List_Destino.join(QStringLiteral(" + ")));
    const std::optional<Comando> comando = montaComando();
    if (!comando)
        return false;
    Criar_CdsRelatorio();
    cdsRel.close();
    cdsRel.setCommandText(comando->sql);
    cdsRel.params().clear();
    for (const auto &[nome, valor] : comando->parametros)
        cdsRel.params().add(nome).value = valor;
    cdsRel.open();
    for (cdsRel.first(); !cdsRel.eof(); cdsRel.next())
        copiaLinha();
    cdsRel.close();
    CdsRelatorio.setIndexFieldNames(QStringLiteral("GRUPO"));
    CdsRelatorio.first();
    const int entidade = REntidade == 1 ? EditEmpresa.trimmed().toInt() : 0;
    preencheCabecalho(entidade, EdTit);
    // The header prints the user's title; the preview is the comparison's.
    nomeia(tituloPreview(), entidade, DataInicial, DataFinal);
    return true;
}

void TDmComparativoAgrupado::Imprimir()
{
    if (Prepara())
        envia();
}

} // namespace reports::analysis
