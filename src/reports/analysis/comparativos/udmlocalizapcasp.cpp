/*
 * Lists and searches the accounts of CONPLA_KAVO and shows a balance beside each one. The balances
 * come from a separate statement over CONDIA_KAVO: CALCULA_SALDOS loads them into the map
 * m_saldos, and the calculated field SALDO of Query1 looks them up by BALCO. Balances therefore
 * have to be loaded before the list opens, which abreQuery1 ensures for both the full list and a
 * search. The comando methods just build SQL with its parameters, and abre runs it on a dataset.
 */
#include "udmlocalizapcasp.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/general.h"
#include "reports/infra/databasenumber.h"

namespace reports::analysis {

using platform::data::FieldDef;
using platform::data::FieldKind;
using platform::data::FieldType;
using platform::data::Value;

namespace {

// Shared by the list and the search, so both fill the same Query1; each column has a field of that
// name in the constructor.
const QString colunas = QStringLiteral("BALCO,TIPO,TITCO,D_C,GRUPO,ESPECIFIC,USUARIO,FUNCAO, IDENTIFICADOR_SUP_FINAN");

} // namespace

TDmLocalizaPCASP::TDmLocalizaPCASP(core::Tdm &dm)
    : dm(dm)
{
    // Both datasets are wired connection, provider, client dataset. Command text is allowed on the
    // providers because abre sets a new statement on the dataset each time.
    SQL_query1.setConnection(&dm.Conexao);
    DSP_query1.setAllowCommandText(true);
    Query1.setProvider(&DSP_query1);
    SQL_SALDO.setConnection(&dm.Conexao);
    DSP_SALDO.setAllowCommandText(true);
    QSALDO.setProvider(&DSP_SALDO);
    // In the order the list shows them.
    const QList<std::pair<QString, int>> campos { { QStringLiteral("BALCO"), 20 }, { QStringLiteral("TIPO"), 1 },
        { QStringLiteral("TITCO"), 200 }, { QStringLiteral("D_C"), 1 },
        { QStringLiteral("IDENTIFICADOR_SUP_FINAN"), 1 }, { QStringLiteral("GRUPO"), 20 },
        { QStringLiteral("ESPECIFIC"), 200 }, { QStringLiteral("FUNCAO"), 1024 }, { QStringLiteral("USUARIO"), 30 } };
    for (const auto &[nome, tamanho] : campos)
        Query1.addField(FieldDef { nome, FieldType::String, tamanho });
    // Calculated, hence absent from colunas: its value is set in onCalcFields.
    FieldDef saldo { QStringLiteral("SALDO"), FieldType::Currency };
    saldo.kind = FieldKind::Calculated;
    saldo.displayFormat = QStringLiteral("#,##0.00");
    Query1.addField(saldo);
    // The balance of the account's row in QSALDO; none for an account without movements.
    Query1.events().onCalcFields = [this](platform::data::Dataset &dados) {
        const auto encontrado = m_saldos.constFind(dados.fieldByName(QStringLiteral("BALCO")).asString());
        if (encontrado != m_saldos.constEnd())
            dados.fieldByName(QStringLiteral("SALDO")).setValue(Value(*encontrado));
    };
}

Comando TDmLocalizaPCASP::comandoLista() const
{
    // FiltroGeral_where is a bare condition without the keyword. The first condition present
    // brings WHERE and the next one AND, so either, both or neither may be empty.
    QString where = FiltroGeral_where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + FiltroGeral_where;
    const QString base = infra::databaseFilter(dm, QString(), QString()).trimmed();
    if (!base.isEmpty())
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + base;
    return { QStringLiteral("select ") + colunas + QStringLiteral(" from CONPLA_KAVO") + where
            + QStringLiteral(" ORDER BY BALCO"),
        {} };
}

Comando TDmLocalizaPCASP::comandoBusca(const Busca &busca) const
{
    Comando comando;
    QStringList condicoes;
    // Blank criteria add nothing, and those filled in must all hold. Accounts with no group are
    // found under whatever system is chosen.
    if (!busca.sistema.trimmed().isEmpty()) {
        condicoes << QStringLiteral("(GRUPO IS NULL OR GRUPO = '' OR GRUPO = :GRUPO)");
        comando.parametros.append({ QStringLiteral("GRUPO"), busca.sistema.trimmed() });
    }
    if (!busca.descricao.trimmed().isEmpty()) {
        // The condition and its parameters come as a pair and must both be carried over.
        const core::SqlFilter nome = core::MontaFiltroLike(QStringLiteral("TITCO"), busca.descricao.trimmed());
        condicoes << nome.sql;
        for (const auto &[parametro, valor] : nome.parameters)
            comando.parametros.append({ parametro, valor });
    }
    if (!busca.codigo.trimmed().isEmpty()) {
        // Matches by prefix, so "111" finds that account and those whose codes begin with it.
        condicoes << QStringLiteral("BALCO STARTING WITH :BALCO");
        comando.parametros.append({ QStringLiteral("BALCO"), core::ExtraiDigitos(busca.codigo.trimmed()) });
    }
    if (!FiltroGeral_where.isEmpty())
        condicoes << FiltroGeral_where;
    const QString base = infra::databaseFilter(dm, QString(), QString()).trimmed();
    if (!base.isEmpty())
        condicoes << base;
    comando.sql = QStringLiteral("select ") + colunas + QStringLiteral(" from CONPLA_KAVO  ")
        + (condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")))
        + QStringLiteral(" ORDER BY BALCO");
    return comando;
}

Comando TDmLocalizaPCASP::comandoSaldos(const QString &entidade)
{
    Comando comando;
    QStringList condicoes;
    if (!entidade.trimmed().isEmpty()) {
        condicoes << QStringLiteral("UG = :UG");
        comando.parametros.append({ QStringLiteral("UG"), entidade.trimmed().toInt() });
    }
    // Only the entities the user may see count, also when no entity is given.
    if (!dm.permissaoConsolidado()) {
        // Entities "001" and "003" give UG IN (1,3); converting to numbers drops the leading
        // zeros. With none permitted, 1 = 0 yields no rows, as an empty IN list is not valid SQL.
        // This adds to the UG condition above, so a chosen entity outside the list gives no
        // balances.
        QStringList permitidas;
        for (const QString &codigo : dm.entidadesPermitidas())
            permitidas << QString::number(codigo.toInt());
        condicoes << (permitidas.isEmpty() ? QStringLiteral("1 = 0")
                                           : QStringLiteral("UG IN (") + permitidas.join(u',') + u')');
    }
    const QString base = infra::databaseFilter(dm, QString(), QString()).trimmed();
    if (!base.isEmpty())
        condicoes << base;
    // Debit less credit: 500 against 800 gives -300.00. COALESCE is needed because a sum over
    // nothing but nulls is null. GROUP BY 1 refers to BALCO.
    comando.sql = QStringLiteral("SELECT BALCO, CAST(COALESCE(SUM(DEBIT),0)-COALESCE(SUM(CREDI),0) AS NUMERIC(14,2)) "
                                 "SALDO FROM CONDIA_KAVO ")
        + (condicoes.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")))
        + QStringLiteral(" GROUP BY  1 ");
    return comando;
}

void TDmLocalizaPCASP::abre(Intercept::Tclientdataset::TClientDataSet &dataset, const Comando &comando)
{
    dataset.close();
    dataset.setCommandText(comando.sql);
    // Parameters of the previous statement must go, as the new one may have others.
    dataset.params().clear();
    for (const auto &[nome, valor] : comando.parametros)
        dataset.params().add(nome).value = valor;
    dataset.open();
}

void TDmLocalizaPCASP::abreQuery1(const Comando &comando)
{
    // Loads the balances on first use, for the entity last given. This runs before the read scope
    // below, since CALCULA_SALDOS opens one of its own.
    if (!QSALDO.active())
        CALCULA_SALDOS(m_entidadeSaldos);
    const platform::db::ReadTransactionScope leituras(dm.Conexao);
    abre(Query1, comando);
}

void TDmLocalizaPCASP::abreLista()
{
    abreQuery1(comandoLista());
}

void TDmLocalizaPCASP::Procura(const Busca &busca)
{
    abreQuery1(comandoBusca(busca));
}

void TDmLocalizaPCASP::CALCULA_SALDOS(const QString &entidade)
{
    m_entidadeSaldos = entidade;
    {
        const platform::db::ReadTransactionScope leituras(dm.Conexao);
        abre(QSALDO, comandoSaldos(entidade));
    }
    // Entries are cleared first, so an account missing from the new result does not keep its old
    // balance. The statement groups by BALCO, giving one entry per account.
    m_saldos.clear();
    for (QSALDO.first(); !QSALDO.eof(); QSALDO.next())
        m_saldos.insert(QSALDO.fieldByName(QStringLiteral("BALCO")).asString(),
            QSALDO.fieldValue(QStringLiteral("SALDO")).toDecimal(2));
    // The list shows the new balances.
    if (Query1.active()) {
        // Reopening makes the calculated field run again for the rows, with the statement already
        // set.
        Query1.close();
        Query1.open();
    }
}

void TDmLocalizaPCASP::filtraUsuario(bool somenteUsuario)
{
    // Filters the rows of Query1 and leaves its SQL as it is; the text and the switch are set
    // together.
    Query1.setFilterText(somenteUsuario ? QStringLiteral("usuario is not null") : QString());
    Query1.setFiltered(somenteUsuario);
}

QStringList TDmLocalizaPCASP::sistemas()
{
    QStringList grupos;
    // A WHERE is already present, so databaseFilter is given AND as its lead-in here.
    for (const platform::db::Row &linha :
        dm.Conexao.select(QStringLiteral("select distinct grupo from CONPLA_kavo where grupo is not null")
            + infra::databaseFilter(dm, QString(), QStringLiteral("AND"))))
        grupos << linha.at(0).toString();
    return grupos;
}

} // namespace reports::analysis
