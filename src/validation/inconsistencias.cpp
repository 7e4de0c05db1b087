// The list of inconsistencies of the exercise's database, with the one-off correction of the allocations of
// extra-budget commitments carried over from the previous exercise.

#include "codeset.h"
#include "mascara.h"
#include "verificacoescadastro.h"

#include "core/data/gravacaoincerta.h"

#include "platform/data/columntext.h"

#include <QDate>

namespace validation {

namespace {

// Frames the blocks that need attention first: the negative allocations and the withholdings open
// and close with it.
const QString Urgente = QStringLiteral("  ********************    URGENTE ***************************");

QString texto(const platform::data::Dataset &dados, const char *campo)
{
    return platform::data::columnText(dados.fieldByName(QString::fromLatin1(campo)));
}

// The amount goes through a decimal before the mask is applied, and the mask passed by each check
// decides how it is printed.
QString valor(const platform::data::Dataset &dados, const char *campo, const char *mascara)
{
    return formataMascara(
        dados.fieldByName(QString::fromLatin1(campo)).value().toDecimal(4), QString::fromLatin1(mascara));
}

// A whole-number column as the integer format prints it: a null is 0, not a conversion error that would lose the
// whole list.
int inteiro(const platform::data::Dataset &dados, const char *campo)
{
    const auto &campoDados = dados.fieldByName(QString::fromLatin1(campo));
    return campoDados.isNull() ? 0 : toInteger(platform::data::columnText(campoDados));
}

// Adds the header lines and one line per row when the dataset has rows; whether it had.
bool adicionaBloco(QStringList &lista, platform::data::Dataset &dados, const QStringList &cabecalho,
    const std::function<QString(platform::data::Dataset &)> &linha)
{
    // Leaving before the header is added keeps a title without rows out of the list. Callers also
    // use the result to decide on spacing after the block.
    if (dados.isEmpty())
        return false;
    lista << cabecalho;
    // Starts from the first row whatever position the cursor was left in, so the same dataset can
    // be walked again under another filter.
    for (dados.first(); !dados.eof(); dados.next())
        lista << linha(dados);
    return true;
}

} // namespace

// Inside the initialisers and the body the bare names mean the parameters, which hide the members
// of the same name.
TVerificacoesCadastro::ScratchChain::ScratchChain(QObject &owner, const QString &queryName, const QString &providerName,
    const QString &datasetName, Intercept::FireDAC::TFDConnection &connection)
    : queryName(owner, queryName)
    , providerName(owner, providerName)
    , datasetName(owner, datasetName)
    , query(queryName)
    , dataset(datasetName)
{
    query.setConnection(&connection);
    // The SQL is set on the dataset by abre, not on the query, and the provider has to be told to
    // accept command text coming from there.
    provider.setAllowCommandText(true);
    dataset.setProvider(&provider);
}

// Opens a reused dataset as if it were new. A filter or index left by an earlier check would hide
// rows of the next one or name a column that its result lacks, and old parameters would stay
// beside the new ones, so all three are cleared while the dataset is closed.
void TVerificacoesCadastro::abre(
    platform::data::ClientDataSet &dados, const QString &sql, const platform::db::Parameters &parametros)
{
    dados.close();
    dados.setFiltered(false);
    dados.setIndexFieldNames(QString());
    dados.setCommandText(sql);
    dados.params().clear();
    for (const auto &[nome, valor] : parametros)
        dados.params().add(nome).value = valor;
    dados.open();
}

// Runs the checks one after another, each adding its own lines to the same list, and returns the
// list. An empty list means that no check had anything to report. Besides reading, the call may
// rewrite commitments through corrigeEmpenhosExtras.
QStringList TVerificacoesCadastro::VERIFICACOES_COM_ERRO()
{
    // The destructor closes the connections on a normal return and also when a check throws. It is
    // declared before the scratch chain and so runs after it, when the chain's dataset is already
    // gone.
    struct Fecha
    {
        TVerificacoesCadastro &objeto;
        ~Fecha() { objeto.FechaConexoes(); }
    } fecha { *this };
    ScratchChain proprio(_Owner, QStringLiteral("QRY_AUX_VERIFICA"), QStringLiteral("DSP_AUX_VERIFICA"),
        QStringLiteral("CDS_AUX_VERIFICA"), Conexao);
    // One dataset serves the eight checks that receive it; each opens it anew, so no check may
    // count on rows left by the one before.
    auto &dados = proprio.dataset;
    QStringList lista;

    // The order shapes the text: the spacing added by lancamentosForaDoExercicio and
    // retencoesSemParcela depends on whether earlier checks have already written something.
    dotacoesNegativas(lista, dados);
    empenhosComSaldosInconsistentes(lista, dados);
    lancamentosForaDoExercicio(lista, dados);
    empenhosExtraComFichaOrcamentaria(lista, dados);
    ordensPagasSemEmpenhos(lista, dados);
    variacaoReceitaDivergente(lista, dados);
    categoriaInvalidaAudesp(lista, dados);
    retencoesSemParcela(lista, dados);
    corrigeEmpenhosExtras(lista);
    // This comes after the correction and borrows the aux dataset that the correction also uses,
    // so the two must not overlap.
    if (UF == u"RR" && exercicio() >= 2018)
        divergenciasModulosRR(lista);
    return lista;
}

// Expense allocations with a negative balance.
void TVerificacoesCadastro::dotacoesNegativas(QStringList &lista, platform::data::ClientDataSet &dados)
{
    // The cast to two decimals keeps rounding residue out: a balance of -0.001 becomes 0.00 and is
    // not listed. Extra-budget allocations are left out by EXTRA = 'N'.
    abre(dados,
        QStringLiteral("SELECT A.EMPRESA, A.FICHA, A.SATUA FROM DESDIS A WHERE CAST(SATUA AS NUMERIC(14,2))<0 AND "
                       "(A.EXTRA = 'N') ")
            + FiltraDB(QString(), QStringLiteral("AND")));
    adicionaBloco(lista, dados,
        { Urgente, QStringLiteral("  As seguintes fichas de despesa estão com SALDOS DE DOTAÇÃO NEGATIVOS!!!"),
            QStringLiteral(
                "  Providencie a correção da dotação através de decretos de suplementação ou com anulação de "
                "empenhos!!!"),
            QStringLiteral("  Esse erro só ocorre em casos que o banco de dados esta com problemas estruturais e com "
                           "triggers de verificação de saldos desligadas ou com mal funcionamento!!!"),
            QStringLiteral(
                "  O banco deve ser enviado ao suporte técnico ou Representação para correção e inspeção para "
                "verificar possível correção do problema!!!"),
            QStringLiteral("  Após corrigir os saldos o script 8943 deve ser executado novamente até que o banco possa "
                           "ser enviado para correção !!!"),
            Urgente },
        [](platform::data::Dataset &d) {
            return QStringLiteral("Ficha n.º ") + texto(d, "FICHA") + QStringLiteral(" --- Entidade: ")
                + texto(d, "EMPRESA") + QStringLiteral(" --SALDO DE DOTAÇÃO ") + valor(d, "SATUA", "#.0,00");
        });
}

// Commitments at year end whose amounts do not add up: to pay, processed to pay and liquidated beyond the commitment.
void TVerificacoesCadastro::empenhosComSaldosInconsistentes(QStringList &lista, platform::data::ClientDataSet &dados)
{
    // The situation is taken at 31 December of the year in Mexer, passed as text in the form
    // day.month.year.
    platform::db::Parameters situacao { { QStringLiteral("DATA"), QStringLiteral("31.12.") + Mexer } };
    QString entidade;
    // The condition and its parameter are added together; either one without the other would leave
    // the statement and its parameters out of step.
    if (!Empresa.isEmpty()) {
        entidade = QStringLiteral(" AND DD.EMPRESA = :EMPRESA ");
        situacao.push_back({ QStringLiteral("EMPRESA"), toInteger(Empresa) });
    }
    // Missing amounts count as 0, since a single null in a later subtraction would make the whole
    // result null and the comparison with 0 would not select the row.
    const auto soma
        = [](const char *x) { return QStringLiteral("SUM(COALESCE(CS.%1, 0))").arg(QString::fromLatin1(x)); };
    const auto numerico = [](const QString &x) { return QStringLiteral("CAST(%1 AS NUMERIC(15,2))").arg(x); };
    // A adds up each commitment and derives its balances, and B marks the negative ones. With 100
    // committed, 80 liquidated and 30 paid, 70 is to pay, split into 50 processed and 20 not
    // processed, and 20 is to liquidate. With 120 liquidated the last two become -20, so the
    // commitment is marked in both C_APAGAR and C_ALIQUIDAR. Extra-budget commitments enter when
    // their BALCO begins with 3211.
    abre(dados,
        QStringLiteral("WITH A AS (SELECT CS.PKEMP, CS.NEMPG, CS.TPEM, DD.EMPRESA, ") + numerico(soma("VADEM"))
            + QStringLiteral(" AS VADEM, ") + numerico(soma("VALIQ")) + QStringLiteral(" AS VALIQ, ")
            + numerico(soma("VAPAG")) + QStringLiteral(" AS VAPAG, ") + numerico(soma("VALIQ") + u'-' + soma("VAPAG"))
            + QStringLiteral(" AS APROCESSAR, ") + numerico(soma("VADEM") + u'-' + soma("VAPAG"))
            + QStringLiteral(" AS APAGAR, ") + numerico(soma("VADEM") + u'-' + soma("VALIQ"))
            + QStringLiteral(" AS ALIQUIDAR, ")
            + numerico(u'(' + soma("VADEM") + u'-' + soma("VAPAG") + QStringLiteral(") - (") + soma("VADEM") + u'-'
                + soma("VALIQ") + u')')
            + QStringLiteral(" AS PROCESSADO, ")
            + numerico(u'(' + soma("VADEM") + u'-' + soma("VAPAG") + QStringLiteral(") - (") + soma("VALIQ") + u'-'
                + soma("VAPAG") + u')')
            + QStringLiteral(" AS NPROCESSADO FROM CALCULA_SITUACAO(:DATA) CS INNER JOIN DESDIS DD ON DD.FICHA = "
                             "CS.FICHA AND DD.DB = CS.DB WHERE (DD.EXTRA = 'N' OR (DD.EXTRA = 'S' AND DD.BALCO LIKE "
                             "'3211%')) ")
            + entidade + FiltraDB(QStringLiteral("DD"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY CS.PKEMP, CS.NEMPG, CS.TPEM, DD.EMPRESA), "
                             "B AS (SELECT A.*, CASE WHEN A.APAGAR < 0 OR A.PROCESSADO < 0 OR A.NPROCESSADO < 0 THEN 1 "
                             "ELSE 0 END AS C_APAGAR, CASE WHEN A.APROCESSAR < 0 THEN 1 ELSE 0 END AS C_APROCESSAR, "
                             "CASE WHEN A.ALIQUIDAR < 0 THEN 1 ELSE 0 END AS C_ALIQUIDAR FROM A) "
                             "SELECT * FROM B WHERE C_APAGAR >= 1 OR C_APROCESSAR >= 1 OR C_ALIQUIDAR >= 1"),
        situacao);
    const QString cr = QStringLiteral("\r");
    // Each entry pairs a flag of the query with the header and the line format for the rows that
    // carry it.
    const struct
    {
        const char *filtro;
        QString cabecalho;
        std::function<QString(platform::data::Dataset &)> linha;
    } blocos[] = {
        { "C_APAGAR >= 1",
            QStringLiteral("Inconsistência encontrada com o valor a pagar dos seguintes empenhos! Tire a situação do "
                           "empenho e verifique a possível solução!"),
            [](platform::data::Dataset &d) {
                return QStringLiteral("EMPENHO:") + texto(d, "NEMPG") + QStringLiteral(" A PAGAR:")
                    + valor(d, "APAGAR", "#,##0.00") + QStringLiteral(" A PAGAR PROCESSADO:")
                    + valor(d, "PROCESSADO", "#,##0.00") + QStringLiteral(" A PAGAR NÃO PROCESSADO: ")
                    + valor(d, "NPROCESSADO", "#,##0.00");
            } },
        { "C_APROCESSAR >= 1",
            QStringLiteral("Inconsistência encontrada com o valor a pagar processado dos seguintes empenhos! Tire a "
                           "situação do empenho e verifique a possível solução!"),
            [](platform::data::Dataset &d) {
                // The flag tests APROCESSAR but the line prints PROCESSADO. The two are the same
                // amount: (VADEM - VAPAG) - (VADEM - VALIQ) leaves VALIQ - VAPAG.
                return QStringLiteral("ENTIDADE:") + texto(d, "EMPRESA") + QStringLiteral("->   EMPENHO:")
                    + texto(d, "NEMPG") + QStringLiteral("     VALOR A PAGAR PROCESSADO ESTÁ NEGATIVO:")
                    + valor(d, "PROCESSADO", "#,##0.00");
            } },
        { "C_ALIQUIDAR >= 1",
            QStringLiteral("Inconsistência encontrada com o valor Liquidado maior que o empenhado dos seguintes "
                           "empenhos! Tire a situação do empenho e verifique a possível solução!"),
            [cr](platform::data::Dataset &d) {
                // One entry of the list spans several lines here, separated by carriage returns
                // and followed by an empty one.
                return QStringLiteral("ENTIDADE:") + texto(d, "EMPRESA") + QStringLiteral("->   EMPENHO:")
                    + formataMascara(
                        platform::data::Decimal { toInteger(texto(d, "NEMPG")), 0 }, QStringLiteral("000000"))
                    + u'/' + texto(d, "TPEM") + cr + QStringLiteral("     EMPENHADO:") + valor(d, "VADEM", "#,##0.00")
                    + cr + QStringLiteral("     LIQUIDADO:") + valor(d, "VALIQ", "#,##0.00") + cr + cr;
            } },
    };
    // The query runs once and its rows are filtered three times, so a commitment with more than
    // one flag appears under each matching header.
    for (const auto &bloco : blocos) {
        dados.setFilterText(QString::fromLatin1(bloco.filtro));
        dados.setFiltered(true);
        adicionaBloco(lista, dados, { bloco.cabecalho }, bloco.linha);
    }
    dados.setFiltered(false);
}

// Revenues and commitments dated outside the exercise; the block ends the first part of the list.
void TVerificacoesCadastro::lancamentosForaDoExercicio(QStringList &lista, platform::data::ClientDataSet &dados)
{
    // Both statements below share these limits. 1 January and 31 December belong to the exercise,
    // as the comparisons are strict, and a row without a date satisfies neither comparison and is
    // not listed.
    const platform::db::Parameters periodo { { QStringLiteral("INICIO"), QDate(exercicio(), 1, 1) },
        { QStringLiteral("FIM"), QDate(exercicio(), 12, 31) } };
    abre(dados,
        QStringLiteral("SELECT NLANC, FICHA, DTLAN FROM RECEIT WHERE (DTLAN < :INICIO OR DTLAN > :FIM) ")
            + FiltraDB(QString(), QStringLiteral("AND")),
        periodo);
    // An empty header is passed because each line carries its own explanation.
    adicionaBloco(lista, dados, {}, [](platform::data::Dataset &d) {
        return QStringLiteral("Receita Numero ") + texto(d, "NLANC") + QStringLiteral(" no dia ") + texto(d, "DTLAN")
            + QStringLiteral(
                "! Não podem haver receitas efetuadas fora do exercício! Altere a data ou zere a receita!");
    });

    abre(dados,
        QStringLiteral("SELECT DESPES.NEMPG,despes.TPEM,despes.DATAE,despes.VADEM FROM DESPES INNER JOIN DESDIS ON "
                       "DESDIS.FICHA=DESPES.FICHA AND DESDIS.DB=DESPES.DB WHERE EXTRA='N' AND (DATAE<:INICIO OR "
                       "DATAE>:FIM) ")
            + FiltraDB(QStringLiteral("DESDIS"), QStringLiteral("AND")),
        periodo);
    // The blank line closes this block alone and is added when at least one commitment was listed.
    if (adicionaBloco(lista, dados,
            { QString(), QStringLiteral("ERRO:EXISTEM EMPENHOS COM DATA FORA DO EXERCÍCIO!"),
                QStringLiteral(
                    "SOLUÇÃO: Altere a data dos empenhos abaixo para o data correta ou zere o valor do empenho!") },
            [](platform::data::Dataset &d) {
                return QStringLiteral("Empenho Numero ") + texto(d, "NEMPG") + u'-' + texto(d, "TPEM")
                    + QStringLiteral(" no valor de ") + valor(d, "VADEM", "#,0.00") + QStringLiteral(" !");
            }))
        lista << QString();
    // This looks at the whole list, not at this check: three blank lines follow if any of the
    // checks so far has written something.
    if (!lista.isEmpty())
        lista << QString() << QString() << QString();
}

// Extra-budget commitments on budget allocations.
void TVerificacoesCadastro::empenhosExtraComFichaOrcamentaria(QStringList &lista, platform::data::ClientDataSet &dados)
{
    // The type 'EX' marks the commitment as extra-budget while EXTRA = 'N' marks its allocation as
    // budget, and the two together are the contradiction reported. The allocation is joined on
    // number and database, since the number alone may repeat across databases.
    abre(dados,
        QStringLiteral("select a.*, b.empresa from despes a inner join desdis b on b.ficha = a.ficha and b.db=a.db "
                       "where b.extra ='N' and a.tpem = 'EX' ")
            + FiltraDB(QStringLiteral("b"), QStringLiteral("AND")) + QStringLiteral("order by b.ficha, a.nempg"));
    adicionaBloco(lista, dados,
        { QStringLiteral("Os seguintes empenhos estão classificadas com fichas Orçamentárias e com o Tipo do Empenho "
                         "Extra-Orçamentário!!! "),
            QStringLiteral("Entre na tela de empenho e efetue a alteração ou reincorpore!!! ") },
        [](platform::data::Dataset &d) {
            return QStringLiteral("Empenho n.º ") + texto(d, "NEMPG") + QStringLiteral(" - Entidade: ")
                + texto(d, "EMPRESA");
        });
}

// Paid payment orders without their commitments.
void TVerificacoesCadastro::ordensPagasSemEmpenhos(QStringList &lista, platform::data::ClientDataSet &dados)
{
    // NOT EXISTS finds the orders that have no row at all in SUBORD under the same number and
    // database; an order with a single commitment there is not listed.
    abre(dados,
        QStringLiteral("select a.* from ordpag a where a.comp = 'S' ")
            + FiltraDB(QStringLiteral("a"), QStringLiteral("AND"))
            + QStringLiteral("and not exists (select b.ordpg from subord b where b.ordpg = a.ordpg and b.db=a.db)"));
    adicionaBloco(lista, dados,
        { QStringLiteral("As seguintes Ordens de Pagamento estão pagas e não constam os empenhos!!! "),
            QStringLiteral("Entre na Ordem de Pagamento (tecla F10) e efetue a correção!!! ") },
        [](platform::data::Dataset &d) {
            return QStringLiteral("Ordem de Pagamento n.º ") + texto(d, "ORDPGSEQ") + QStringLiteral(" - Entidade: ")
                + texto(d, "EMPRESA");
        });
}

// Revenue allocations whose variation control differs from the budget's (accrual plan only).
void TVerificacoesCadastro::variacaoReceitaDivergente(QStringList &lista, platform::data::ClientDataSet &dados)
{
    if (PCASP == u"S") {
        // A null control counts as '0': null against '0' is no divergence, while null against '1'
        // is. Without the COALESCE the comparison with null would not be true and the second case
        // would go unnoticed.
        abre(dados,
            QStringLiteral("SELECT A.FICHA, B.CODRE, C.NOMRE, a.empresa FROM RECDIS A INNER JOIN RECORC B ON B.FICHA = "
                           "A.FICHA and  B.DB=A.DB INNER JOIN RECTAB C ON C.CODRE = A.CODRE AND C.DB=A.DB WHERE "
                           "COALESCE(A.CONTR_VARIACAO,'0') <> COALESCE(B.CONTR_VARIACAO,'0') ")
                + FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
        adicionaBloco(lista, dados,
            { QStringLiteral("As seguintes Fichas de Receita estão com o Controle de Variação divergente do Orçamento "
                             "com o Contas!!! ") },
            [](platform::data::Dataset &d) {
                return QStringLiteral("Ficha n.º ") + texto(d, "FICHA") + u'-' + texto(d, "CODRE")
                    + QStringLiteral(" --- Entidade: ") + texto(d, "EMPRESA");
            });
    }
}

// Commitments of an excluded economic category (São Paulo, 2020).
void TVerificacoesCadastro::categoriaInvalidaAudesp(QStringList &lista, platform::data::ClientDataSet &dados)
{
    if (UF == u"SP" && Mexer == u"2020") {
        platform::db::Parameters parametros;
        QString porEntidade;
        if (!Empresa.isEmpty()) {
            porEntidade = QStringLiteral(" AND C.EMPRESA = :EMPRESA ");
            parametros.push_back({ QStringLiteral("EMPRESA"), toInteger(Empresa) });
        }
        // The commitment is matched to its category by all five parts and the database number. A
        // category whose EXCLUIDO is null counts as still in use.
        abre(dados,
            QStringLiteral("SELECT A.NEMPG, A.FICHA, A.CATEC FROM DESPES A INNER JOIN TABCATEC B ON B.CATEGORIA = "
                           "A.CATEGORIA AND B.GRUPO = A.GRUPO AND B.MODALIDADE = A.MODALIDADE AND B.ELEMENTO = "
                           "A.ELEMENTO AND B.DESDOBRO = A.DESDOBRO AND A.DB=B.DB INNER JOIN DESDIS C ON C.FICHA = "
                           "A.FICHA AND C.DB=A.DB WHERE COALESCE(B.EXCLUIDO,'N') = 'S' ")
                + porEntidade + FiltraDB(QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" ORDER BY A.NEMPG "),
            parametros);
        adicionaBloco(lista, dados,
            { QStringLiteral("Os Empenhos abaixo estão com Categoria Econômica inválida para o AUDESP!!! ") },
            [](platform::data::Dataset &d) {
                return QStringLiteral("Empenho n.º ") + texto(d, "NEMPG") + QStringLiteral("- Ficha: ")
                    + texto(d, "FICHA") + QStringLiteral(" --- Categoria: ") + texto(d, "CATEC");
            });
    }
}

// Liquidation withholdings not carried to the instalment.
void TVerificacoesCadastro::retencoesSemParcela(QStringList &lista, platform::data::ClientDataSet &dados)
{
    // The left join keeps each withholding, and the test for null then leaves those that no
    // DESCSUB row refers to. Zero withholdings and entities marked as incorporated are left out;
    // an entity without that mark is kept.
    abre(dados,
        QStringLiteral("select     desdis.empresa, despes.nempg, despes.tpem, viewliq.numsub, dessub.numsub parcela, "
                       "dessub.desco from dessub inner join viewliq on viewliq.pk_viewliq=dessub.fk_viewliq inner join "
                       "despes on despes.pk_despes=viewliq.fk_despes inner join desdis on "
                       "desdis.pk_desdis=despes.fk_desdis inner join tabempresa E on E.empresa = DESDIS.empresa "
                       "AND E.DB = DESDIS.DB left join descsub on dessub.pk_dessub=descsub.fk_dessub where "
                       "dessub.desco>0 and "
                       "descsub.fk_dessub is null and coalesce(E.Incorporado,'')<>'S' ")
            + FiltraDB(QStringLiteral("dessub"), QStringLiteral("AND")) + QStringLiteral("order by 1,2 "));
    // The test is made here, before adicionaBloco, because the separating blank line and the
    // closing frame belong to the block and must not appear without rows.
    if (!dados.isEmpty()) {
        if (!lista.isEmpty())
            lista << QString();
        adicionaBloco(lista, dados,
            { Urgente,
                QStringLiteral(
                    "      As Liquidações e Parcelas listadas abaixo apresentam divergências nas retenções "),
                QStringLiteral("  a princípio informadas na liquidação e que NÃO foram transportadas para a Parcela. "),
                QStringLiteral("  Favor revisar as mesmas e fazer os ajustes na(s) Parcela(s) incluindo a(s) "
                               "retenção(ões) "),
                QStringLiteral("  necessária(s). Essa divergência afeta a Ordem de Pagamento, Baixa Empenho e Borderô "
                               "também.") },
            [](platform::data::Dataset &d) {
                // Each arg call fills the lowest numbers still open, so the calls have to stay in
                // the order %1 to %6; the two-text call fills %2 and %3 together.
                return QStringLiteral("  - Entidade: %1 Liquidação %2 %3/%4 Parc. %5, valor descontos não encontrados "
                                      "na parcela R$ %6 ")
                    .arg(inteiro(d, "EMPRESA"))
                    .arg(texto(d, "TPEM"), texto(d, "NEMPG"))
                    .arg(inteiro(d, "NUMSUB"))
                    .arg(inteiro(d, "PARCELA"))
                    .arg(valor(d, "DESCO", "0.00"));
            });
        lista << Urgente;
    }
}

// Moves the extra-budget commitments carried over from the previous exercise to the allocation
// that now corresponds to their old one. CORR_EXTRA in CADCLI records the progress: 'V' while it
// runs, 'C' once stored, null when it may run again. An ordinary failure is undone and adds one
// line to the list instead of stopping the other checks.
void TVerificacoesCadastro::corrigeEmpenhosExtras(QStringList &lista)
{
    const QString erro = QStringLiteral("*** ERRO ao efetuar a conferência dos empenhos extras ***");
    // The text begins with AND, so each statement that takes it must already have a WHERE; that is
    // the purpose of the "WHERE 1 = 1" further down. A negative FDB means no restriction by
    // database.
    const QString filtroCadcli = FDB < 0 ? QString() : QStringLiteral(" AND DB = %1").arg(FDB);
    bool alterou = false;
    int falhas = 0;
    try {
        // 'C' means already corrected and 'V' already under way, so both leave without touching
        // the database.
        if (exercicio() < 2012 || CORR_EXTRA == u"C" || CORR_EXTRA == u"V")
            return;
        bool aberta = false;
        try {
            // The previous database is found by replacing the year in the current name, wherever
            // it occurs: a name with 2024 in it becomes the same name with 2023.
            QString anterior = Conexao.Params.value(QStringLiteral("DataBase"));
            anterior.replace(Mexer, QString::number(exercicio() - 1));
            // The connection is closed before its parameters change, as it may still be open on
            // another database.
            ConexaoAnt.Close();
            ConexaoAnt.Params.setValue(QStringLiteral("DataBase"), anterior);
            ConexaoAnt.Open();
            // The previous database is given the same database number in its session context
            // before anything is read from it.
            ConexaoAnt.execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', :DB);"),
                { { QStringLiteral("DB"), QString::number(FDB).trimmed() } });
            aberta = true;
        } catch (const std::exception &) {
            // A previous exercise that cannot be opened is not an error: nothing is corrected, no
            // line is added and the branch for no changes below clears the marker.
            aberta = false;
        }
        if (aberta) {
            Conexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET CORR_EXTRA = 'V' WHERE COALESCE(CORR_EXTRA, '') <> 'V'")
                + filtroCadcli);
            // A transaction that is already open is used as it is, and the commit or rollback
            // below ends it.
            if (!Conexao.InTransaction())
                Conexao.StartTransaction();
            // The correction follows a chain across the three: PKEMPE of the current commitment
            // leads to PKEMP of the previous one, its extra number leads to EXTRA_ANT of a current
            // allocation, and that row gives the new FICHA. For example, PKEMPE 50 finds
            // commitment 50 with extra 7, and the allocation with EXTRA_ANT 7 is 900, so the
            // commitment moves to 900.
            auto &atuais = verifica->dataset;
            auto &anteriores = ant->dataset;
            auto &fichas = aux->dataset;
            // DB is read so that the change applied to each row keeps to that row's database number.
            abre(atuais,
                QStringLiteral("SELECT PKEMP, PKEMPE, FICHA, DB FROM DESPES WHERE PKEMPE IS NOT NULL ")
                    + FiltraDB(QString(), QStringLiteral("AND")));
            // The column named ficha holds the extra number of the previous exercise, not an
            // allocation number. Commitments with nothing left open are skipped: 100 less 60 paid
            // and 40 cancelled is 0, while 100 less 60 and 10 leaves 30 and is read.
            abre(anteriores,
                QStringLiteral("select a.pkemp, a.nempg, a.tpem, c.extra as ficha from despes a inner join desdis b on "
                               "b.ficha = a.ficha and b.db=a.db inner join extra c on c.extra = b.ficha_extra and "
                               "c.empresa=b.empresa and c.db=b.db where b.extra = 'S' and substring(b.balco from 1 for "
                               "4) not in ('3237', '3211') and a.vadem > 0 and cast(a.vadem as numeric(14,2)) - "
                               "(cast(a.vapag as numeric(14,2)) + cast(a.anula as numeric(14,2))) <> 0 ")
                    + FiltraDB(QStringLiteral("b"), QStringLiteral("AND")) + QStringLiteral("order by a.pkemp "));
            anteriores.setIndexFieldNames(QStringLiteral("PKEMP"));
            abre(fichas,
                QStringLiteral("select a.ficha, b.extra_ant from desdis a inner join extra b on b.extra = "
                               "a.ficha_extra and b.empresa=a.empresa and a.db=b.db ")
                    + FiltraDB(QStringLiteral("a"), QStringLiteral("where")));
            fichas.setIndexFieldNames(QStringLiteral("EXTRA_ANT"));
            for (atuais.first(); !atuais.eof(); atuais.next()) {
                // A commitment without a counterpart in the previous exercise, or whose old extra
                // number has no allocation now, keeps the allocation it has.
                if (!anteriores.locate(QStringLiteral("PKEMP"), { atuais.fieldValue(QStringLiteral("PKEMPE")) }))
                    continue;
                if (!fichas.locate(QStringLiteral("EXTRA_ANT"), { anteriores.fieldValue(QStringLiteral("FICHA")) }))
                    continue;
                const int ficha = fichas.fieldByName(QStringLiteral("FICHA")).asInteger();
                // Rows that are already right are not written, so a run that finds all of them in
                // order counts as having changed nothing.
                if (ficha == atuais.fieldByName(QStringLiteral("FICHA")).asInteger())
                    continue;
                atuais.edit();
                atuais.fieldByName(QStringLiteral("FICHA")).setValue(ficha);
                atuais.post();
                // With -1 there is no limit on errors: the call does not stop at a refused update
                // but returns how many were refused, and the sum is judged after the loop.
                falhas += atuais.applyUpdates(-1);
                // Set even when the update was refused; otherwise a run in which every update
                // failed would take the branch for nothing to do and report no error.
                alterou = true;
            }
        }
        // With nothing changed the marker goes back to null, so the check is made again on a later
        // run. The rollback comes first, so that clearing the marker is not undone with it.
        if (!alterou) {
            Conexao.Rollback();
            Conexao.ExecSQL(
                QStringLiteral("UPDATE CADCLI SET CORR_EXTRA = NULL WHERE CORR_EXTRA IS NOT NULL") + filtroCadcli);
            verifica->dataset.close();
            ant->dataset.close();
            aux->dataset.close();
            ConexaoAnt.Close();
        } else if (falhas == 0) {
            // Marker and corrected rows go into the same commit, so they are stored together or
            // not at all. desfechoDaCorrecaoIncerta depends on this.
            Conexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET CORR_EXTRA = 'C' WHERE COALESCE(CORR_EXTRA, '') <> 'C'")
                + filtroCadcli);
            Conexao.Commit();
        } else {
            // A partial correction is not kept: everything goes back and the marker lets the next run try again.
            throw std::runtime_error("correção incompleta");
        }
    } catch (const platform::db::UnconfirmedCommit &) {
        // This handler stands before the general one because a lost confirmation must not be
        // treated as a failure: the rows may already be stored, and clearing the marker blindly
        // would deny that. The marker on the server decides what is reported, and a stored
        // correction adds no line.
        switch (desfechoDaCorrecaoIncerta(filtroCadcli)) {
        case Desfecho::Gravada:
            break;
        case Desfecho::NaoGravada:
            lista << erro;
            break;
        case Desfecho::Incerto:
            lista << QStringLiteral("*** A correção dos empenhos extras pode ter sido gravada: o servidor deixou de "
                                    "responder antes de confirmá-la. Confira-a quando ele voltar a responder. ***");
            break;
        }
    } catch (const std::exception &) {
        // An exception between edit and post leaves the row in edit state, so the pending change
        // is dropped before the rollback.
        if (verifica->dataset.active() && verifica->dataset.state() != platform::data::DatasetState::Browse)
            verifica->dataset.cancel();
        // The marker is cleared after the rollback and outside the work that was undone; cleared
        // before it, the change would be lost with the rest.
        Conexao.Rollback();
        Conexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET CORR_EXTRA = NULL WHERE 1 = 1") + filtroCadcli);
        lista << erro;
    }
}

TVerificacoesCadastro::Desfecho TVerificacoesCadastro::desfechoDaCorrecaoIncerta(const QString &filtroCadcli)
{
    // The correction and its marker were committed together: the marker the server holds says whether it stored
    // them. One it did not store is cleared so that the next run tries again; while the server does not answer,
    // or still holds the lost commit, nothing can be told.
    Desfecho desfecho = Desfecho::Incerto;
    // The outcome starts as uncertain and changes only inside this callback, so it stays uncertain
    // if the callback never gets to its end.
    core::releOndeResponde(Conexao, [&] {
        const platform::db::Rows marca
            = Conexao.select(QStringLiteral("SELECT COALESCE(CORR_EXTRA, '') FROM CADCLI WHERE 1 = 1") + filtroCadcli);
        // The first row speaks for all the rows selected, since the correction marks them in one
        // statement. No row at all is taken as not stored.
        if (!marca.empty() && marca.front().front().toString() == u"C") {
            desfecho = Desfecho::Gravada;
            // This leaves the callback, not the method; the outcome is returned below.
            return;
        }
        Conexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET CORR_EXTRA = NULL WHERE 1 = 1") + filtroCadcli);
        // Set after the marker has been cleared, so this outcome is not claimed if the statement
        // throws.
        desfecho = Desfecho::NaoGravada;
    });
    return desfecho;
}

// Compares, for each allocation, the source and application-code fields of the accounts tables
// with those of the budget tables, and writes one line per allocation naming the fields that
// differ. Expenses and revenues are read by one query and listed in separate blocks.
void TVerificacoesCadastro::divergenciasModulosRR(QStringList &lista)
{
    static const char *const colunas[] = { "FONINDUSO", "FONCODIGO", "FONGRUPO", "FONRO", "VINGRUPO", "VINCODIGO" };
    // Builds one half of the union. Each column gives a flag, 'S' or 'N', and the same comparisons
    // joined by OR select the rows, so a selected row has at least one 'S'. A null on either side
    // makes the comparison not true and counts as equal.
    const auto consulta = [this](const QString &tipo, const QString &contas, const QString &orcamento) {
        QStringList diferentes, algum;
        for (const char *coluna : colunas) {
            const QString c = QString::fromLatin1(coluna);
            diferentes << QStringLiteral("CASE WHEN a.%1 <> b.%1 THEN 'S' ELSE 'N' END AS %1_Diferente").arg(c);
            algum << QStringLiteral("a.%1 <> b.%1").arg(c);
        }
        // Both sides of the same database number, and the session's only.
        return QStringLiteral("SELECT '%1' AS TIPO, a.FICHA, %2 FROM %3 a INNER JOIN %4 b ON b.FICHA = a.FICHA AND "
                              "b.DB = a.DB WHERE (%5) ")
                   .arg(tipo, diferentes.join(QStringLiteral(", ")), contas, orcamento,
                       algum.join(QStringLiteral(" OR ")))
            + FiltraDB(QStringLiteral("a"), QStringLiteral("AND"));
    };
    // The dataset is shared with RETORNA_FONTE_STN, which reopens it when it finds another command
    // text.
    auto &dados = aux->dataset;
    // Both halves come from the same builder and so have the same columns in the same order, as
    // the union requires. The result is sorted by type and then by allocation.
    abre(dados,
        consulta(QStringLiteral("RECEITA"), QStringLiteral("RECDIS"), QStringLiteral("RECORC"))
            + QStringLiteral(" UNION ALL ")
            + consulta(QStringLiteral("DESPESA"), QStringLiteral("DESDIS"), QStringLiteral("DESORC"))
            + QStringLiteral(" ORDER BY 1, 2"));
    // The column names are the aliases built in the query. The order here is the order in the
    // sentence, and each piece brings its own closing punctuation.
    static const struct
    {
        const char *coluna;
        const char *rotulo;
        const char *resto;
    } pecas[] = {
        { "FONINDUSO_DIFERENTE", "Identificador de Uso", " da Fonte de Recurso (IDUSO)," },
        { "FONCODIGO_DIFERENTE", "Código", " da Fonte de Recurso," },
        { "FONGRUPO_DIFERENTE", "Grupo", " da Fonte de Recurso," },
        { "FONRO_DIFERENTE", "Detalhamento", " da Fonte de Recurso (FONRO)," },
        { "VINGRUPO_DIFERENTE", "Grupo", " do Código de Aplicação," },
        { "VINCODIGO_DIFERENTE", "Código", " do Código de Aplicação." },
    };
    // Expenses are listed first although the query sorts them with the revenues; the order of the
    // blocks comes from this array.
    const std::pair<const char *, QString> tipos[] = {
        { "tipo = 'DESPESA' ",
            QStringLiteral("As seguintes Fichas da Despesa estão com informações divergentes no módulo contas e no "
                           "módulo orçamento:") },
        { "tipo = 'RECEITA' ",
            QStringLiteral("As seguintes Fichas da Receita estão com informações divergentes no módulo contas e no "
                           "módulo orçamento:") },
    };
    for (const auto &[filtro, cabecalho] : tipos) {
        // As in empenhosComSaldosInconsistentes, the same result is filtered once per block
        // instead of being queried again.
        dados.setFilterText(QString::fromLatin1(filtro));
        dados.setFiltered(true);
        if (dados.isEmpty())
            continue;
        // A blank line separates the block from whatever was listed before, including the block of
        // the other type.
        if (!lista.isEmpty())
            lista << QString();
        lista << cabecalho;
        for (dados.first(); !dados.eof(); dados.next()) {
            // Grows by one piece per differing field. For allocation 12 with group and detail
            // different it reads: Ficha 12: "Grupo" da Fonte de Recurso, "Detalhamento" da Fonte
            // de Recurso (FONRO).
            QString linha = QStringLiteral("Ficha ") + texto(dados, "FICHA") + u':';
            for (const auto &peca : pecas) {
                if (texto(dados, peca.coluna).trimmed() == u"S")
                    linha += QStringLiteral(" \"") + QString::fromUtf8(peca.rotulo) + u'"'
                        + QString::fromUtf8(peca.resto);
            }
            // The last of the six pieces already ends in a period; when another one closes the
            // sentence, its comma is turned into one.
            if (linha.endsWith(u','))
                linha.replace(linha.size() - 1, 1, u'.');
            lista << linha;
        }
    }
    // The filter must not outlive this method: RETORNA_FONTE_STN uses the same dataset and does
    // not reset the filter, and the skipped blocks above also leave it on.
    dados.setFiltered(false);
}

} // namespace validation
