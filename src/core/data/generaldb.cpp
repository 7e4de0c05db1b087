/*
 * Runs helper statements on the connection of the central data module, the largest being the
 * import of the chart of accounts into the matrix table. The import selects the accounts with
 * entries, decides by year, state and parameter whether four account groups take part, and writes
 * row by row inside one transaction. The helpers differ in how they fail: one returns false, one
 * lets the error through and the import tells the user.
 */
#include "generaldb.h"

#include "basedados.h"
#include "gravacaoincerta.h"
#include "logdb.h"
#include "sharedmodules.h"
#include "transacaooperacao.h"

#include "core/helpers/conversion.h"
#include "core/helpers/messages.h"
#include "core/intercept/tfdquery.h"

#include <stdexcept>

namespace core {

using platform::data::Value;

namespace {

// Turns a missing data module into an exception, so that each helper reports it in the same way as
// its database errors.
Tdm &central()
{
    Tdm *central = dm();
    if (!central)
        throw std::logic_error("The central data module does not exist");
    return *central;
}

// The accounts of the groups 795, 895, 796 and 896 go to the matrix from 2023 on, except in MT, and before that
// when the Treasury parameters say so.
bool incluiGruposMsc89(Tdm &central, Intercept::TFDQuery::TFDQuery &consulta)
{
    // The query is the caller's, borrowed for the parameter lookup: its SQL is replaced and it is
    // closed again before returning, so the caller must set its own SQL afterwards.
    TCadCli &cadCli = *central.CadCli;
    const QString exercicio = cadCli.Exercicio().trimmed();
    // An empty year counts as 2023 or later. 2022 always goes on to the parameter; 2023 does so
    // only for MT and otherwise returns true at once.
    const bool antesDe2023 = !exercicio.isEmpty() && parseInteger(exercicio) < 2023;
    if (!antesDe2023 && cadCli.Estado().toUpper() != QStringLiteral("MT"))
        return true;
    consulta.close();
    consulta.setSql(QStringLiteral("select coalesce(msc89,'N') parametro from paramstn")
        + cadCli.FiltraDB(QString(), QStringLiteral("WHERE")));
    consulta.open();
    // A null parameter was already turned into 'N' by the query, so the groups need an explicit
    // 'S'.
    const bool inclui = consulta.fieldByName(QStringLiteral("PARAMETRO")).value().toString() == QStringLiteral("S");
    consulta.close();
    return inclui;
}

} // namespace

// Opening the connection is part of the attempt, so an unreachable server also gives false. The
// result does not say which error occurred.
bool ExecutaSQL(const QString &Comando)
{
    try {
        Tdm &modulo = central();
        modulo.Conexao.ensureOpen();
        Intercept::FireDAC::TFDQuery query(QStringLiteral("QrExecutaSQL"));
        query.setConnection(&modulo.Conexao);
        query.execSql(Comando);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool VerificaNovoAdiantamento()
{
    Tdm &modulo = central();
    Intercept::FireDAC::TFDQuery query(QStringLiteral("QrNovoAdiantamento"));
    query.setConnection(&modulo.Conexao);
    query.setSql(QStringLiteral("SELECT VALOR FROM GETNOVOADIANTAMENTO "));
    query.open();
    // The comparison is exact: a value other than a capital "S" means no.
    return query.fieldByName(QStringLiteral("VALOR")).value().toString() == QStringLiteral("S");
}

void ImportaPlanoContasMatriz()
{
    try {
        Tdm &modulo = central();
        TCadCli &cadCli = *modulo.CadCli;
        // The two guards end in reverse order, the log exclusion before the transaction. Both are
        // gone before a handler below runs, so no message is shown while the transaction is still
        // open.
        TransacaoDaOperacao transacao(modulo.Conexao);
        TabelaForaDoLog exclusao(modulo.Conexao, QStringLiteral("CONPLA_KAVO_MATRIZ"));

        Intercept::TFDQuery::TFDQuery contas(QStringLiteral("QrContas"));
        Intercept::TFDQuery::TFDQuery gravacao(QStringLiteral("QrMatriz"));
        for (Intercept::TFDQuery::TFDQuery *query : { &contas, &gravacao }) {
            query->setConnection(&modulo.Conexao);
            query->setCachedUpdates(true);
        }

        // EXISTS keeps an account once however many entries it has. COALESCE lets accounts without
        // a type through, because a null compared with 'S' would drop them. The first database
        // filter belongs inside the subquery and the second to the outer query.
        QString sql = QStringLiteral("SELECT P.BALCO, P.TITCO, P.D_C, P.IDENTIFICADOR_SUP_FINAN AS ISF, P.TIPO, "
                                     "P.TIPO_MATRIZ FROM CONPLA_KAVO P "
                                     "WHERE EXISTS (SELECT 1 FROM CONDIA_KAVO D WHERE D.BALCO = P.BALCO%1) AND "
                                     "COALESCE(P.TIPO, '') <> 'S'")
                          .arg(cadCli.FiltraDB(QStringLiteral("D"), QStringLiteral("AND")))
            + cadCli.FiltraDB(QStringLiteral("P"), QStringLiteral("AND"));
        // Must come before contas receives its own SQL, since the check uses the same query
        // object.
        if (!incluiGruposMsc89(modulo, contas)) {
            sql += QStringLiteral(" AND P.BALCO NOT LIKE '795%' AND P.BALCO NOT LIKE '895%' "
                                  "AND P.BALCO NOT LIKE '796%' AND P.BALCO NOT LIKE '896%'");
        }
        contas.setSql(sql);
        contas.open();

        // In the multi-database layout the rows are the session's number's.
        const bool multiBase = cadCli.DB() >= 0;
        const QString colunasDb = multiBase ? QStringLiteral(", DB") : QString();
        const QString valorDb = multiBase ? QStringLiteral(", :DB") : QString();
        for (contas.first(); !contas.eof(); contas.next()) {
            const QString tipoMatriz = contas.fieldByName(QStringLiteral("TIPO_MATRIZ")).value().toString();
            const bool comTipoMatriz = !tipoMatriz.isEmpty();
            // Built for each row because TIPO_MATRIZ is named only when the source has one;
            // otherwise an update leaves the value already in the matrix alone. With both options
            // the columns end in "TIPO, DB, TIPO_MATRIZ", the values in ":TIPO, :DB,
            // :TIPO_MATRIZ", and the key is (BALCO, DB). Rows of accounts no longer selected are
            // not deleted.
            gravacao.setSql(
                QStringLiteral("update or insert into CONPLA_KAVO_MATRIZ (BALCO, TITCO, D_C, ISF, TIPO%1%2) "
                               "values (:BALCO, :TITCO, :D_C, :ISF, :TIPO%3%4) matching (BALCO%1)")
                    .arg(colunasDb, comTipoMatriz ? QStringLiteral(", TIPO_MATRIZ") : QString(), valorDb,
                        comTipoMatriz ? QStringLiteral(", :TIPO_MATRIZ") : QString()));
            gravacao.paramByName(QStringLiteral("BALCO")).value = contas.fieldByName(QStringLiteral("BALCO")).value();
            // Apostrophes are dropped from the title, so "CAIXA D'AGUA" is stored as "CAIXA
            // DAGUA"; a null title stays null.
            const Value titco = contas.fieldByName(QStringLiteral("TITCO")).value();
            gravacao.paramByName(QStringLiteral("TITCO")).value
                = titco.isNull() ? titco : Value(titco.toString().remove(u'\''));
            gravacao.paramByName(QStringLiteral("D_C")).value = contas.fieldByName(QStringLiteral("D_C")).value();
            gravacao.paramByName(QStringLiteral("ISF")).value = contas.fieldByName(QStringLiteral("ISF")).value();
            gravacao.paramByName(QStringLiteral("TIPO")).value = contas.fieldByName(QStringLiteral("TIPO")).value();
            if (comTipoMatriz)
                gravacao.paramByName(QStringLiteral("TIPO_MATRIZ")).value = tipoMatriz;
            if (multiBase)
                gravacao.paramByName(QStringLiteral("DB")).value = cadCli.DB();
            gravacao.execSql();
        }
        contas.close();
        // Nothing is kept unless this line is reached. A lost answer has a handler of its own
        // ahead of the general one, since the general message would claim a failure that may not
        // have happened.
        transacao.commit();
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        // The import may have been stored: the caller reads the plan as the database holds it.
        avisaGravacaoIncerta(perdida, false);
    } catch (const std::exception &) {
        ExibeMensagemBotoes(QStringLiteral("Erro ao importar plano de contas para a matriz."),
            platform::ui::MessageType::Error, platform::ui::Button::Ok);
    }
}

} // namespace core
