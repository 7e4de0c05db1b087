/*
 * Keeps a list of budget revenues open so that their court code and export mark can be edited, and
 * proposes court codes by comparing code prefixes. Opening loads the court's table and the
 * consolidated list; choosing an entity reopens the same query with one more condition. Edits
 * collect in cached updates until a save, which marking all rows triggers by itself. The automatic
 * matching runs on a separate query with the same write rules, so the open list shows its results
 * only after being reopened.
 */
#include "relacionamentoreceita.h"

#include "relationships/gravacao.h"
#include "relationships/tabelaskavo.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/rotinas.h"
#include "core/helpers/general.h"
#include "platform/ui/dialogs.h"

#include <QFileInfo>

namespace relationships {

using platform::data::Dataset;
using platform::data::ProviderFlag;
using platform::data::ProviderFlags;
using platform::data::Value;

namespace {

const QString atencao = QStringLiteral("Atenção");
const QString consolidado = QStringLiteral("<CONSOLIDADO>");

QString texto(const Dataset &dataset, const char *campo)
{
    return dataset.fieldByName(QString::fromLatin1(campo)).asString();
}

// The budget revenues with their names, by FICHA; the caller adds the entity condition.
QString sqlReceitas(core::TCadCli &sessao)
{
    return QStringLiteral("SELECT R.COD_KAVO, R.FICHA, R.CODRE, T.NOMRE, R.BALCO, R.EXP_KAVO, R.DB FROM RECDIS R"
                          " INNER JOIN RECTAB T ON T.CODRE = R.CODRE AND T.DB = R.DB WHERE R.EXTRA = 'N'")
        + sessao.FiltraDB(QStringLiteral("R"), QStringLiteral("AND"));
}

void preparaReceitas(Intercept::FireDAC::TFDQuery &receitas, core::Tdm &central)
{
    receitas.setConnection(&central.Conexao);
    receitas.setCachedUpdates(true);
    receitas.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
    receitas.setUpdateTableName(QStringLiteral("RECDIS"));
    // Set as an event because the list is reopened with different statements and the flags are
    // needed after each open. FICHA and DB identify the row, and only COD_KAVO and EXP_KAVO are
    // written; NOMRE comes from RECTAB, so it must stay out of an update of RECDIS.
    receitas.events().afterOpen = [](Dataset &lista) {
        for (int indice = 0; indice < lista.fieldCount(); ++indice) {
            platform::data::Field &campo = lista.field(indice);
            const QString nome = campo.fieldName();
            campo.setProviderFlags(nome == u"FICHA" || nome == u"DB" ? ProviderFlags(ProviderFlag::InKey)
                    : nome == u"COD_KAVO" || nome == u"EXP_KAVO"     ? ProviderFlags(ProviderFlag::InUpdate)
                                                                     : ProviderFlags());
        }
    };
    recusaInclusao(receitas);
}

} // namespace

QString casaReceita(const QString &codre, const QStringList &codigos)
{
    struct Passo
    {
        int tamanho;
        const char *complemento;
    };
    static const Passo passos[] = { { 12, "" }, { 10, ".00" }, { 8, ".00.00" }, { 7, ".0.00.00" }, { 6, ".0.0.00.00" },
        { 4, ".00.0.0.00.00" }, { 3, "0.00.0.0.00.00" }, { 2, "00.00.0.0.00.00" }, { 1, "000.00.0.0.00.00" } };
    // Example: "1.1.1.2.04.1.0.00" has the digits "1112041000". Against "111204310000" and
    // "111205000000" the prefixes of 12, 10, 8 and 7 digits match nothing; the first six,
    // "111204", match only the first code, which is returned.
    const QString digitos = QString(codre).remove(u'.');
    // The steps must run from the longest prefix to the shortest, so that the closest match wins.
    // Two different codes under one prefix also fall under each shorter one, so such a revenue
    // ends without a proposal.
    for (const Passo &passo : passos) {
        const QString prefixo = digitos.left(passo.tamanho);
        const QString alvo = prefixo + QString::fromLatin1(passo.complemento);
        QStringList candidatos;
        for (const QString &codigo : codigos) {
            if (codigo.startsWith(prefixo))
                candidatos << codigo;
        }
        if (candidatos.size() == 1)
            return candidatos.front();
        if (candidatos.size() > 1 && candidatos.count(alvo) == candidatos.size())
            return alvo;
    }
    return {};
}

RevenueRelationship::RevenueRelationship(core::Tdm &central)
    : m_dm(central)
{
    preparaReceitas(QRRECDIS, m_dm);
}

void RevenueRelationship::abre()
{
    if (tabelaskavo::abre(cdsXML, m_dm.ArqEspRecXML, m_dm.DMExercicio)) {
        cdsXML.setIndexFieldNames(QStringLiteral("CODIGO"));
    } else {
        platform::ui::Dialogs::current().show(platform::ui::MessageType::Custom, QString(),
            QStringLiteral("Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\r"
                           "O seguinte erro ocorreu: Arquivo XML não Encontrado"));
    }
    // Opened even when the court's table is missing: the revenues can still be viewed, and the
    // code lookups answer without the table.
    abreLista(0);
}

QStringList RevenueRelationship::entidades()
{
    Intercept::FireDAC::TFDQuery lista;
    lista.setConnection(&m_dm.Conexao);
    lista.setSql(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE 1 = 1")
        + m_dm.CadCli->FiltraDB(QString(), QStringLiteral("AND")) + QStringLiteral(" ORDER BY NOME"));
    lista.open();
    QStringList itens { consolidado };
    // Aplicar reads the entity's number back from this text, so the number has to come first and
    // be followed by " - ".
    for (lista.first(); !lista.eof(); lista.next())
        itens << texto(lista, "EMPRESA").left(2) + QStringLiteral(" - ") + texto(lista, "NOME").left(80);
    return itens;
}

void RevenueRelationship::abreLista(int entidade)
{
    QRRECDIS.close();
    QRRECDIS.setSql(sqlReceitas(*m_dm.CadCli) + (entidade > 0 ? QStringLiteral(" AND R.EMPRESA = :EMPRESA") : QString())
        + QStringLiteral(" ORDER BY R.FICHA"));
    // The parameter exists only when the condition was added to the statement above, so both tests
    // must stay the same.
    if (entidade > 0)
        QRRECDIS.paramByName(QStringLiteral("EMPRESA")).value = entidade;
    QRRECDIS.open();
    QRRECDIS.first();
}

void RevenueRelationship::Aplicar(const QString &escolha)
{
    if (escolha == consolidado) {
        abreLista(0);
        return;
    }
    if (escolha.isEmpty()) {
        platform::ui::Dialogs::current().information(
            QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma Entidade ..."));
        return;
    }
    // Takes the part before the first " - ": "3 - SAUDE" gives 3. Text that does not start with a
    // number gives 0, which opens the consolidated list.
    abreLista(escolha.section(QStringLiteral(" - "), 0, 0).trimmed().toInt());
}

bool RevenueRelationship::codigoMarcado(const QString &codigo)
{
    if (codigo.isEmpty())
        return true;
    // While the court's table is closed, a filled code is not marked, because there is nothing to
    // check it against.
    return cdsXML.active() && !cdsXML.locate(QStringLiteral("CODIGO"), { Value(core::SomenteNumeros(codigo)) });
}

QString RevenueRelationship::descricao(const QString &codigo)
{
    if (!cdsXML.active() || !cdsXML.locate(QStringLiteral("CODIGO"), { Value(codigo) }))
        return {};
    return QString(17, u' ') + codigo + QStringLiteral("  ") + texto(cdsXML, "DESCRICAO");
}

void RevenueRelationship::aplicaCodigo(const QString &codigo)
{
    if (!QRRECDIS.active() || QRRECDIS.isEmpty() || codigo.isEmpty())
        return;
    // A row already in edit is not put into edit again; its other pending changes are posted
    // together with the code.
    if (QRRECDIS.state() == platform::data::DatasetState::Browse)
        QRRECDIS.edit();
    QRRECDIS.fieldByName(QStringLiteral("COD_KAVO")).setAsString(codigo);
    QRRECDIS.post();
}

void RevenueRelationship::marcaTodos(bool exporta)
{
    if (!QRRECDIS.active())
        return;
    const QString marca = exporta ? QStringLiteral("S") : QStringLiteral("N");
    // Covers only the rows of the open list, so with an entity chosen the other entities keep
    // their marks.
    for (QRRECDIS.first(); !QRRECDIS.eof(); QRRECDIS.next()) {
        QRRECDIS.edit();
        QRRECDIS.fieldByName(QStringLiteral("EXP_KAVO")).setAsString(marca);
        QRRECDIS.post();
    }
    QRRECDIS.first();
    // Saves at once, which also writes any code edits still waiting in the cached updates.
    Salva();
}

void RevenueRelationship::Salva()
{
    if (!QRRECDIS.active())
        return;
    const Gravacao gravacao = gravaAlteracoes(m_dm.Conexao, QRRECDIS);
    if (gravacao.gravado())
        platform::ui::Dialogs::current().information(atencao, QStringLiteral("Informações Salvas Com Sucesso!"));
    else
        platform::ui::Dialogs::current().error(
            QString(), QStringLiteral("Erro ao tentar salvar"), gravacao.recusas.join(u'\n'));
}

void RevenueRelationship::Automatico()
{
    Intercept::FireDAC::TFDQuery receitas(QStringLiteral("CDSRelacAutomatico"));
    preparaReceitas(receitas, m_dm);
    receitas.setSql(sqlReceitas(*m_dm.CadCli) + QStringLiteral(" ORDER BY R.FICHA"));
    // The wait window is shown before the query runs, when the number of rows is still unknown,
    // and is started again with the real count afterwards.
    aguarde.inicia(0);
    receitas.open();
    aguarde.inicia(receitas.recordCount());
    // Without the court file the file error ends the matching.
    platform::data::ClientDataSet &tabela = m_dm.CdsXML;
    tabela.close();
    tabela.loadFromFile(tabelaskavo::caminho(m_dm.ArqEspRecXML));
    QStringList codigos;
    for (tabela.first(); !tabela.eof(); tabela.next()) {
        // The file is read whole, so the rows of other years are left out here; otherwise their
        // codes would count as extra candidates and spoil single matches.
        if (texto(tabela, "ANO") == m_dm.DMExercicio)
            codigos << texto(tabela, "CODIGO");
    }
    for (receitas.first(); !receitas.eof(); receitas.next()) {
        aguarde.move(receitas.recNo());
        const QString codigo = casaReceita(texto(receitas, "CODRE"), codigos);
        // A row is skipped if nothing matched, if it already has a code and overwriting is off, or
        // if the code would not change. Blanks alone do not count as an existing code.
        if (codigo.isEmpty() || (!CkSobrescrever && !texto(receitas, "COD_KAVO").trimmed().isEmpty())
            || codigo == texto(receitas, "COD_KAVO"))
            continue;
        receitas.edit();
        receitas.fieldByName(QStringLiteral("COD_KAVO")).setAsString(codigo);
        receitas.post();
    }
    const Gravacao gravacao = gravaAlteracoes(m_dm.Conexao, receitas);
    aguarde.termina();
    // Each refused row is reported separately, before the one message that closes the operation.
    for (const QString &recusa : gravacao.recusas)
        core::TrataErroBanco(recusa);
    if (gravacao.gravado())
        platform::ui::Dialogs::current().information(
            atencao, QStringLiteral("Correlação Efetuada com Sucesso. O Sistema irá fechar a janela!"));
    else
        platform::ui::Dialogs::current().error(atencao, QStringLiteral("Ocorreu erro ao gravar na base de dados!"));
}

} // namespace relationships
