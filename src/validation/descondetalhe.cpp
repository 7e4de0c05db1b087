// Fund-source coding of the allocations, extra-budget accounts and bank-account details: fills from linked rows,
// the FONRO alignment and the list of what is missing or diverges, with advice where to correct it.

#include "verificacoescadastro.h"

#include "platform/data/columntext.h"

namespace validation {

namespace {

// Completes and checks the fund-source data of extra accounts, allocations and bank-account
// details, and returns the findings as lines of text. VERIFICACOES_DESCON_DETALHE runs the steps
// in order: empty parts of extra accounts are filled from linked allocations first, so that later
// comparisons see the filled values. It is therefore not a read-only check, since it updates EXTRA
// and, where FONRO is aligned, RECDIS and DESDIS. The steps share Qrx as the current result set,
// so each one must finish with its rows before the next query replaces them; the advice on
// divergences uses the separate aux query.
QString texto(const platform::data::Dataset &dados, const QString &campo)
{
    return platform::data::columnText(dados.fieldByName(campo));
}

const QString CrLf = QStringLiteral("\r\n");

// Reads the current row, so a query paired with this formatter must select both FICHA and EMPRESA.
QString linhaDaFicha(platform::data::Dataset &d)
{
    return QStringLiteral("Ficha n.º ") + texto(d, QStringLiteral("FICHA")) + QStringLiteral(" --- Entidade: ")
        + texto(d, QStringLiteral("EMPRESA"));
}

} // namespace

// Runs a write without touching Qrx, which lets callers update from inside a loop over its rows.
void TVerificacoesCadastro::executa(const QString &sql, const platform::db::Parameters &parametros)
{
    Conexao.Open();
    Conexao.execute(sql, parametros);
}

QStringList TVerificacoesCadastro::VERIFICACOES_DESCON_DETALHE()
{
    // Read without the cache, so a change to the parameter counts from the next run.
    const QString habilFonro = lePametroSemCache(QStringLiteral("CONTAS"), QStringLiteral("HABIL_FONRO"));
    struct Fecha
    {
        TVerificacoesCadastro &objeto;
        // The destructor closes the connections on every way out, including an exception thrown by
        // one of the steps.
        ~Fecha() { objeto.FechaConexoes(); }
    } fecha { *this };
    QStringList lista;

    // 1. Empty parts of extra accounts from their linked allocations (the expense side only with the revenue side).
    if (qrxEncontra(extrasWithEmptySource(QStringLiteral("RECDIS"), QStringLiteral("B"), QStringLiteral("REC_")))) {
        // Walks the rows the query above has just left in Qrx, so nothing may run between the two.
        // An account whose three tested parts are all filled here no longer matches the expense
        // query that follows.
        fillExtrasSources(QStringLiteral("REC_"));
        if (qrxEncontra(extrasWithEmptySource(QStringLiteral("DESDIS"), QStringLiteral("C"), QStringLiteral("DES_"))))
            fillExtrasSources(QStringLiteral("DES_"));
    }

    // 2 and 3. Allocations of revenue, then of expense.
    const bool alinhaFonro = UF == u"RO" || habilFonro == u"S";
    // Both passes use the same code, and each aligns FONRO for its own table before comparing with
    // EXTRA.
    for (const bool receita : { true, false })
        checkAllocations(lista, receita, alinhaFonro);

    // 4. Treasury sources.
    if (exercicio() >= 2019)
        listEmptyTreasurySources(lista);

    // 5. Financial-surplus indicator "P" on bank-account details, refused from 2023.
    if (UF != u"MT" && UF != u"MG" && exercicio() >= 2023)
        listFound(lista,
            QStringLiteral("SELECT DD.*,CASE WHEN (CT.IDENTIFICADOR_SUP_FINAN = 'P') THEN 'PLANO' ELSE 'DET' END AS "
                           "ERRADO FROM DESCON_DETALHE DD INNER JOIN DESCON D ON D.PK_DESCON = DD.FK_DESCON INNER "
                           "JOIN CONPLA_KAVO CT ON CT.BALCO = DD.BALCO_KAVO AND CT.DB = DD.DB WHERE ((DD.ISF = 'P') "
                           "OR (CT.IDENTIFICADOR_SUP_FINAN = 'P')) AND DD.BALCO_MIRU LIKE '3114%' ")
                + FiltraDB(QStringLiteral("DD"), QStringLiteral("AND")),
            { QStringLiteral("ERRO: Existe Detalhamento de Aplicação Financeira (Conta Bancária) ou sua Conta Contábil "
                             "com \"Identificador Superávit Financeiro\" igual a \"P\" "),
                QStringLiteral("A partir de 2023 não é mais permitido!") },
            [](platform::data::Dataset &d) {
                return QStringLiteral("Conta Bancária n.º ") + texto(d, QStringLiteral("CONTA"))
                    + QStringLiteral(" --- Detalhamento Número: ") + texto(d, QStringLiteral("CONTADNUM"));
            });
    return lista;
}

// Runs the query and adds the heading only if rows were found, then one line per row. The
// formatter gets Qrx itself, positioned on the row, so it may read fields but must not move it or
// run another query through it.
void TVerificacoesCadastro::listFound(QStringList &lista, const QString &sql, const QStringList &cabecalho,
    const std::function<QString(platform::data::Dataset &)> &linha)
{
    if (!qrxEncontra(sql))
        return;
    lista << cabecalho;
    for (Qrx->first(); !Qrx->eof(); Qrx->next())
        lista << linha(*Qrx);
}

QString TVerificacoesCadastro::extrasWithEmptySource(
    const QString &tabela, const QString &alias, const QString &prefixo) const
{
    // An account is chosen when its FONINDUSO, FONGRUPO or FONCODIGO is empty and the linked
    // allocation has at least one of them; a missing FONRO alone does not select it. The second
    // condition also drops accounts with no allocation, despite the LEFT JOIN. The prefix keeps
    // the two sets of columns apart: with alias B and prefix REC_, the allocation's group is read
    // as REC_FONGRUPO.
    return QStringLiteral("SELECT A.EMPRESA, A.EXTRA, A.FONINDUSO, A.FONGRUPO, A.FONCODIGO, A.FONRO,    "
                          "%2.FONINDUSO AS %3FONINDUSO, %2.FONGRUPO AS %3FONGRUPO, %2.FONCODIGO AS %3FONCODIGO, "
                          "%2.FONRO AS %3FONRO FROM EXTRA A LEFT JOIN %1 %2 ON %2.EMPRESA = A.EMPRESA AND "
                          "%2.FICHA_EXTRA = A.EXTRA AND A.DB=%2.DB WHERE ((A.FONINDUSO IS NULL) OR "
                          "(TRIM(A.FONGRUPO) = '' OR A.FONGRUPO IS NULL) OR (TRIM(A.FONCODIGO) = '' OR A.FONCODIGO "
                          "IS NULL))  AND ((%2.FONINDUSO IS NOT NULL) OR (TRIM(%2.FONGRUPO) <> '' AND %2.FONGRUPO IS "
                          "NOT NULL) OR (TRIM(%2.FONCODIGO) <> '' AND %2.FONCODIGO IS NOT NULL)) ")
               .arg(tabela, alias, prefixo)
        + FiltraDB(QStringLiteral("A"), QStringLiteral("AND"));
}

void TVerificacoesCadastro::fillExtrasSources(const QString &prefixo)
{
    // No alias here, because the UPDATE below names its table without one.
    const QString filtroEscrita = FiltraDB(QString(), QStringLiteral("AND"));
    for (Qrx->first(); !Qrx->eof(); Qrx->next()) {
        for (const char *coluna : { "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO" }) {
            const QString c = QString::fromLatin1(coluna);
            const platform::data::Value vinculado = Qrx->fieldValue(prefixo + c);
            // Works column by column: a part the account already has is kept, and an empty linked
            // part is not copied. An account lacking only FONCODIGO thus gets just that one, while
            // an empty FONRO is filled along with the others when the row was selected.
            if (!texto(*Qrx, c).isEmpty() || platform::data::columnText(vinculado).isEmpty())
                continue;
            // A column name cannot be a bound parameter, so it is inserted from the fixed list
            // above. The value is bound as it was read, its text form serving only for the
            // emptiness test.
            executa(QStringLiteral("UPDATE EXTRA SET %1 = :VALOR WHERE EMPRESA = :EMPRESA AND EXTRA = :EXTRA ").arg(c)
                    + filtroEscrita,
                { { QStringLiteral("VALOR"), vinculado },
                    { QStringLiteral("EMPRESA"), Qrx->fieldValue(QStringLiteral("EMPRESA")) },
                    { QStringLiteral("EXTRA"), Qrx->fieldValue(QStringLiteral("EXTRA")) } });
        }
    }
}

void TVerificacoesCadastro::checkAllocations(QStringList &lista, bool receita, bool alinhaFonro)
{
    const QString filtroA = FiltraDB(QStringLiteral("A"), QStringLiteral("AND"));
    const QString tabela = receita ? QStringLiteral("RECDIS") : QStringLiteral("DESDIS");
    const QString tipo = receita ? QStringLiteral("receita") : QStringLiteral("despesa");
    // Limits the checks to allocations that are not extra or are numbered from 9000. It holds an
    // OR, so it needs its own parentheses when appended to other conditions.
    const QString orcamentarias = QStringLiteral(" AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ");
    // The condition is followed by further AND terms, so one that contains OR must come in
    // parentheses, as the calls below do.
    const auto vazio = [&](const QString &condicao, const QString &parte) {
        listFound(lista,
            QStringLiteral("SELECT A.EMPRESA, A.FICHA FROM %1 A WHERE %2").arg(tabela, condicao) + orcamentarias
                + filtroA,
            { QStringLiteral("As seguintes fichas de %1 estão com a %2 !!!").arg(tipo, parte) }, linhaDaFicha);
    };
    vazio(QStringLiteral("A.FONINDUSO IS NULL"), QStringLiteral("fonte iduso vazio"));
    vazio(QStringLiteral("(TRIM(A.FONGRUPO) = '' OR A.FONGRUPO IS NULL)"), QStringLiteral("fonte grupo vazio"));
    vazio(QStringLiteral("(TRIM(A.FONCODIGO) = '' OR A.FONCODIGO IS NULL)"), QStringLiteral("fonte código vazio"));
    // Must stay ahead of the FONRO check below: an allocation that receives its value from the
    // extra account is then not listed as empty. For RO the flag is always set.
    if (alinhaFonro)
        alignAllocationsFonro(tabela, receita);
    // Only RO gets a list of missing FONRO; in other states the HABIL_FONRO parameter turns on the
    // alignment alone.
    if (UF == u"RO")
        vazio(QStringLiteral("A.FONRO IS NULL"), QStringLiteral("fonte detalhada vazia"));
    vazio(QStringLiteral("(TRIM(A.VINGRUPO) = '' OR A.VINGRUPO IS NULL)"), QStringLiteral("vínculo grupo vazio"));
    vazio(QStringLiteral("(TRIM(A.VINCODIGO) = '' OR A.VINCODIGO IS NULL)"), QStringLiteral("vínculo código vazio"));
    // This check leaves out the condition on EXTRA and FICHA used above, so it covers extra
    // allocations below 9000 as well.
    if (UF == u"SP")
        listFound(lista,
            QStringLiteral("SELECT A.EMPRESA, A.FICHA FROM %1 A WHERE (TRIM(A.VINGRUPO) = '001' AND "
                           "TRIM(A.VINCODIGO) = '001') ")
                    .arg(tabela)
                + filtroA,
            { QStringLiteral("As seguintes fichas de %1 estão com a vínculo 001 001. Este vínculo é inválido para o "
                             "AUDESP !!!")
                    .arg(tipo) },
            linhaDaFicha);
    // Comes last so that it compares the FONRO values left by the alignment.
    listDivergencesFromExtras(lista, tabela, receita);
}

// The detailed source (FONRO) of an extra account and of its allocation: the one that has it gives it to the other.
void TVerificacoesCadastro::alignAllocationsFonro(const QString &tabela, bool receita)
{
    // Both tables have a FONRO column, so the allocation's one is selected under this name and
    // read back by it below.
    const QString prefixo = receita ? QStringLiteral("REC_FONRO") : QStringLiteral("DES_FONRO");
    const QString filtroEscrita = FiltraDB(QString(), QStringLiteral("AND"));
    // Selects pairs where exactly one side is NULL. The condition on B also removes accounts
    // without an allocation, whose B columns are all NULL. The return value is not needed, because
    // the loop ends at once when there are no rows.
    qrxEncontra(QStringLiteral("SELECT A.EMPRESA, A.EXTRA, A.FONRO, B.FONRO AS %2 FROM EXTRA A LEFT JOIN %1 B ON "
                               "B.EMPRESA = A.EMPRESA AND B.FICHA_EXTRA = A.EXTRA AND B.DB=A.DB WHERE "
                               "((A.FONRO IS NULL AND B.FONRO IS NOT NULL) OR (A.FONRO IS NOT NULL AND B.FONRO "
                               "IS NULL))  AND (B.EXTRA = 'N' OR B.FICHA >= 9000) ")
                    .arg(tabela, prefixo)
        + FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
    for (Qrx->first(); !Qrx->eof(); Qrx->next()) {
        const platform::data::Value empresa = Qrx->fieldValue(QStringLiteral("EMPRESA"));
        const platform::data::Value extra = Qrx->fieldValue(QStringLiteral("EXTRA"));
        const platform::data::Value daExtra = Qrx->fieldValue(QStringLiteral("FONRO"));
        const platform::data::Value daFicha = Qrx->fieldValue(prefixo);
        // At most one of the two updates runs for a row, since one needs the account's value empty
        // and the other needs it filled. With no value on the account and 15 on the allocation,
        // EXTRA receives 15. If neither side has any text, nothing is written.
        if (platform::data::columnText(daExtra).isEmpty() && !platform::data::columnText(daFicha).isEmpty())
            executa(QStringLiteral("UPDATE EXTRA SET FONRO = :VALOR WHERE EMPRESA = :EMPRESA AND EXTRA = :EXTRA ")
                    + filtroEscrita,
                { { QStringLiteral("VALOR"), daFicha }, { QStringLiteral("EMPRESA"), empresa },
                    { QStringLiteral("EXTRA"), extra } });
        // The key is the extra account rather than the allocation number, so the value goes to the
        // allocations of that entity linked to the account.
        if (!platform::data::columnText(daExtra).isEmpty() && platform::data::columnText(daFicha).isEmpty())
            executa(QStringLiteral("UPDATE %1 SET FONRO = :VALOR WHERE EMPRESA = :EMPRESA AND FICHA_EXTRA = "
                                   ":EXTRA ")
                        .arg(tabela)
                    + filtroEscrita,
                { { QStringLiteral("VALOR"), daExtra }, { QStringLiteral("EMPRESA"), empresa },
                    { QStringLiteral("EXTRA"), extra } });
    }
}

// Allocations of extra accounts whose links or sources differ from their extra account's, each with its advice.
void TVerificacoesCadastro::listDivergencesFromExtras(QStringList &lista, const QString &tabela, bool receita)
{
    const QString tipo = receita ? QStringLiteral("receita") : QStringLiteral("despesa");
    const QString rotulo = receita ? QStringLiteral("Ficha Rec. n.º ") : QStringLiteral("Ficha Desp. n.º ");
    // The rows first, then their advice: the advice runs queries of its own.
    qrxEncontra(QStringLiteral("SELECT A.EMPRESA, A.FICHA, A.FICHA_EXTRA FROM %1 A INNER JOIN EXTRA B ON B.EMPRESA "
                               "= A.EMPRESA AND B.EXTRA = A.FICHA_EXTRA AND B.DB=A.DB WHERE ((A.VINGRUPO <> "
                               "B.VINGRUPO)     OR (A.VINCODIGO <> B.VINCODIGO)     OR (COALESCE(A.FONINDUSO,-1) <> "
                               "COALESCE(B.FONINDUSO,-1))     OR (A.FONGRUPO <> B.FONGRUPO)     OR (A.FONCODIGO <> "
                               "B.FONCODIGO)     OR (A.FONTE_STN <> B.FONTE_STN)     OR (COALESCE(A.FONRO,-1) <> "
                               "COALESCE(B.FONRO,-1))) AND (A.FICHA >= 9000) ")
                    .arg(tabela)
        + FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
    // The COALESCE to -1 in the query makes a missing FONINDUSO or FONRO count as different from a
    // filled one, NULL against 0 being compared as -1 against 0, while two missing values count as
    // equal.
    QList<std::tuple<QString, QString, QString>> divergentes;
    for (Qrx->first(); !Qrx->eof(); Qrx->next())
        divergentes.append({ texto(*Qrx, QStringLiteral("FICHA")), texto(*Qrx, QStringLiteral("FICHA_EXTRA")),
            texto(*Qrx, QStringLiteral("EMPRESA")) });
    if (!divergentes.isEmpty())
        lista << QStringLiteral("Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas "
                                "de %1 !!!")
                     .arg(tipo);
    // Each divergence is a single list entry: the line naming the allocation, a line break, and
    // then the advice, which may itself span several lines.
    for (const auto &[ficha, fichaExtra, empresa] : divergentes)
        lista << rotulo + ficha + QStringLiteral(" --- Ficha Extra: ") + fichaExtra + QStringLiteral(" --- Entidade: ")
                + empresa + QStringLiteral("  ") + CrLf + orientacaoDivergencia(ficha, fichaExtra);
}

void TVerificacoesCadastro::listEmptyTreasurySources(QStringList &lista)
{
    // The filter is built for alias A and shared by the four queries, so the table being checked
    // must carry that alias in each of them.
    const QString filtroA = FiltraDB(QStringLiteral("A"), QStringLiteral("AND"));
    listFound(lista,
        QStringLiteral("SELECT A.EMPRESA, A.EXTRA FROM EXTRA A WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS "
                       "NULL) AND (SUBSTRING(A.BALCO FROM 1 FOR 4) NOT IN ('3211')) ")
            + filtroA,
        { QStringLiteral("As seguintes Fichas Extras estão com a Fonte STN vazia!!! ") },
        [](platform::data::Dataset &d) {
            return QStringLiteral("Extra n.º ") + texto(d, QStringLiteral("EXTRA")) + QStringLiteral(" --- Entidade: ")
                + texto(d, QStringLiteral("EMPRESA"));
        });
    listFound(lista,
        QStringLiteral("SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS "
                       "NULL) ")
            + filtroA,
        { QStringLiteral("As seguintes Fichas Extras de Receitas estão com a Fonte STN vazia!!! ") }, linhaDaFicha);
    // Only allocations marked as extra are checked, and those whose BALCO starts with 3211 are
    // left out, as in the query on EXTRA.
    listFound(lista,
        QStringLiteral("SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS "
                       "NULL) AND (A.EXTRA = 'S' AND SUBSTRING(A.BALCO FROM 1 FOR 4) NOT IN ('3211')) ")
            + filtroA,
        { QStringLiteral("As seguintes Fichas Extras de Despesas estão com a Fonte STN vazia!!! ") }, linhaDaFicha);
    // A missing source is recorded per detail but reported per account: DISTINCT lists an account
    // once for an entity even if several of its details lack it. The entity comes from the parent
    // DESCON row.
    listFound(lista,
        QStringLiteral("SELECT DISTINCT B.EMPRESA, A.CONTA FROM DESCON_DETALHE A INNER JOIN DESCON B ON "
                       "B.PK_DESCON = A.FK_DESCON WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS NULL)")
            + filtroA,
        { QStringLiteral("Detalhamentos de Contas Bancárias estão com a Fonte STN vazia!!! "),
            QStringLiteral("Solução: Informe a Fonte STN para o Detalhamento da Conta através do cadastro de Conta "
                           "Bancária.") },
        [](platform::data::Dataset &d) {
            return QStringLiteral("Conta n.º ") + texto(d, QStringLiteral("CONTA")) + QStringLiteral(" --- Entidade: ")
                + texto(d, QStringLiteral("EMPRESA"));
        });
}

// Compares one column at a time between allocation, extra account and lookup table, and adds at
// most one sentence for each.
QString TVerificacoesCadastro::orientacaoDivergencia(const QString &ficha, const QString &fichaExtra)
{
    QString orientacao;
    auto &consulta = aux->query;
    for (const char *coluna : { "VINGRUPO", "VINCODIGO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONTE_STN", "FONRO" }) {
        const QString x = QString::fromLatin1(coluna);
        // VINGRUPO uses inner joins, so it yields a row only if the extra account and the lookup
        // row both exist. For the other columns the left joins keep the row with B or C NULL,
        // which lets the branches below tell what is missing.
        const bool grupo = x == u"VINGRUPO";
        const QString juncao = grupo ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT JOIN");
        // A VINCODIGO is looked up within its VINGRUPO, so a code that exists only under another
        // group counts as missing.
        const QString codigo = x == u"VINCODIGO" ? QStringLiteral(" AND v.VINGRUPO = a.VINGRUPO") : QString();
        consulta.close();
        // The column name is also the name of its lookup table: for FONGRUPO the last join reads
        // FONGRUPO v ON v.FONGRUPO = a.FONGRUPO. The filter's capital A still refers to alias a,
        // because unquoted SQL names ignore case.
        consulta.setSql(QStringLiteral("SELECT %1 a.FICHA, a.%2 AS A, b.%2 AS B, v.%2 AS C FROM DESDIS a %3 EXTRA b ON "
                                       "b.EMPRESA = a.EMPRESA AND b.EXTRA = a.FICHA_EXTRA AND b.DB = a.DB %3 %2 v ON "
                                       "v.%2 = a.%2%4 AND v.DB = a.DB WHERE (a.FICHA = :FICHA OR b.EXTRA = :EXTRA) ")
                            .arg(grupo ? QString() : QStringLiteral("DISTINCT"), x, juncao, codigo)
            + FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
        // The numbers arrive as display text and are turned back into integers for the comparison.
        consulta.paramByName(QStringLiteral("FICHA")).value = ficha.toLongLong();
        consulta.paramByName(QStringLiteral("EXTRA")).value = fichaExtra.toLongLong();
        consulta.open();
        if (consulta.isEmpty())
            continue;
        consulta.first();
        const QString a = texto(consulta, QStringLiteral("A"));
        const QString b = texto(consulta, QStringLiteral("B"));
        const QString c = texto(consulta, QStringLiteral("C"));
        // Added at the first column that returns a row, whether or not that column produces
        // advice.
        if (orientacao.isEmpty())
            orientacao = QStringLiteral("Solução Ficha Desp. n° ") + ficha + QStringLiteral(" - ");
        // The order of the branches matters, because a value missing on one side would also pass
        // as a difference. With A = "01" and B empty the user is told to fill in the extra
        // account, not that the two disagree; if both are empty only the allocation is mentioned.
        // Equal values found in the lookup table add nothing.
        if (a.isEmpty())
            orientacao += QStringLiteral("Informe o ") + x
                + QStringLiteral(" nos dados da Ficha, em: menu Despesa -> 5 - Fichas de Despesa -> 1 - Manutenção de "
                                 "Ficha ")
                + CrLf;
        else if (b.isEmpty())
            orientacao += QStringLiteral("Informe o ") + x
                + QStringLiteral(
                    " nos dados da Ficha Extra, em: menu Despesa -> 5 - Fichas de Despesa -> 3 - Ficha Extra "
                    "- Manutenção")
                + CrLf;
        else if (c.isEmpty())
            orientacao += QStringLiteral("O ") + x
                + QStringLiteral(
                    " informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - Vínculos (Código de "
                    "Aplicação)")
                + CrLf;
        else if (a != b)
            orientacao += QStringLiteral("Verrifique, os dados do ") + x
                + QStringLiteral(" da Ficha e da Ficha Extra, os mesmo estão em desacordo. ") + x
                + QStringLiteral(" Ficha: ") + a + QStringLiteral(", Ficha Extra: ") + b + CrLf;
    }
    // The query object belongs to aux and outlives this call, so the last result is closed here.
    consulta.close();
    return orientacao;
}

} // namespace validation
