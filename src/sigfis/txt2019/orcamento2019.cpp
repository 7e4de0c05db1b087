// Budget classification, forecast and allocation files.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"

namespace sigfis::txt2019 {

using enum TipoCampo;

namespace {

// Shared by the error 28 messages of GeraEspRec and GeraPrevRec, so both send the user to the same
// menu.
const QString solucaoReceita = QStringLiteral("Menu Relacionamento > Receita Orçamentária");

} // namespace

// Pairs each budget revenue code with its COD_KAVO counterpart. A missing or unknown counterpart
// is reported and sets STATUS_TXT to "2", but the record is still written.
void TdmGeral_2019::GeraEspRec()
{
    const auto sql = [this] {
        // DISTINCT covers the code, its name and COD_KAVO together, so a code stored with two
        // different COD_KAVO values gives two records.
        return QStringLiteral("SELECT DISTINCT A.CODRE AS CD_ITEMRECEITAGESTOR, B.NOMRE, A.COD_KAVO AS CD_ITEMRECEITA"
                              " FROM RECDIS A INNER JOIN RECTAB B ON (B.CODRE = A.CODRE AND B.DB = A.DB)"
                              " WHERE A.EXTRA = 'N'")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" AND A.EMPRESA = :EMPRESA");
    };
    const auto linha = [this] {
        const QString gestor = Campo(QStringLiteral("CD_ITEMRECEITAGESTOR"));
        const QString codigo = Campo(QStringLiteral("CD_ITEMRECEITA"));
        // The relation is "1" unless the counterpart is blank, which makes it "2". A counterpart
        // that is present but fails the lookup is reported and still goes out with "1".
        QString relacao = QStringLiteral("1");
        if (core::EstaEmBranco(codigo)) {
            relacao = QStringLiteral("2");
            AdicionaErro(28, gestor, QStringLiteral("O Código não foi parametrizado."), solucaoReceita);
            STATUS_TXT = QStringLiteral("2");
        } else if (!gestor.startsWith(u"95") && !ExisteCodigo(codigo.left(13))) {
            // Reached when a filled code isn't found by its first 13 characters, the width of its
            // field at position 68. Codes whose own number starts with 95 skip the lookup and are
            // never reported here.
            AdicionaErro(
                28, codigo, QStringLiteral("Código inválido (Item da Receita MIRU: ") + gestor + u')', solucaoReceita);
            STATUS_TXT = QStringLiteral("2");
        }
        Registro(85,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 13, Numero, gestor },
                { 18, 50, Texto, Campo(QStringLiteral("NOMRE")) },
                { 68, 13, Bruto, codigo },
                { 81, 4, Numero, AnoPeriodo() },
                { 85, 1, Bruto, relacao },
            });
    };
    // The table load is handed over as a function, not run here, so EscreveArquivo decides when it
    // happens.
    EscreveArquivo(
        { QStringLiteral("EspRec.txt"), sql, [this] { CarregaTabelaXML(QStringLiteral("ESPREC")); }, linha });
}

// Writes one record per distinct expense category used in the budget, with the code
// LocalizaCodigoTabela finds for it. A code that fails the check is reported, and the record is
// written all the same.
void TdmGeral_2019::GeraEspDesp()
{
    const auto sql = [this] {
        return QStringLiteral("SELECT DISTINCT A.CATEC, B.NOME FROM DESDIS A"
                              " INNER JOIN TABCATEC B ON (B.CATEC = A.CATEC AND B.DB = A.DB)"
                              " WHERE A.EMPRESA = :EMPRESA")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        const QString catec = Campo(QStringLiteral("CATEC"));
        const QString codigo = LocalizaCodigoTabela(catec);
        // The check uses the digits among the first eight characters of the located code, not
        // CATEC itself. The error names CATEC, the value the user can find on the screens listed
        // in the message.
        if (!ExisteCodigo(core::ExtraiDigitos(codigo.left(8)))) {
            AdicionaErro(27, catec, QStringLiteral("CODIGO INVALIDO (") + catec + u')',
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - \"MANUTENCAO DAS "
                               "FICHAS\", ORCAMENTARIO"));
            STATUS_TXT = QStringLiteral("2");
        }
        Registro(125,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 8, Numero, core::ExtraiDigitos(catec).left(8) },
                { 13, 8, Bruto, codigo },
                { 21, 100, Texto, Campo(QStringLiteral("NOME")) },
                { 121, 4, Numero, AnoPeriodo() },
                { 125, 1, Constante, QStringLiteral("1") },
            });
    };
    EscreveArquivo(
        { QStringLiteral("EspDesp.txt"), sql, [this] { CarregaTabelaXML(QStringLiteral("ESPDES")); }, linha });
}

// Collects the funding sources in use from four places: budget revenue, budget expense, account
// details not yet closed, and commitments. UNION also removes duplicates, so a source found in
// several of them with the same description is written once.
void TdmGeral_2019::GeraFonte()
{
    const auto sql = [this] {
        // %1 is the source expression, %2 the tables, %3 the alias whose DB must match and %4 the
        // extra conditions, which must start with AND. The LEFT JOIN keeps sources that have no
        // FONCODIGO row, so that the row function can report them; blank sources are dropped by
        // the WHERE.
        const QString parte = QStringLiteral("SELECT %1 AS FONCODIGO, FC.FONCODIGOKAVO, FC.FONCODIGODESC FROM %2"
                                             " LEFT JOIN FONCODIGO FC ON (FC.FONCODIGO = %1 AND FC.DB = %3.DB)"
                                             " WHERE TRIM(COALESCE(%1, '')) <> ''%4");
        // All four values go into one arg call, which fills the markers in a single pass and
        // leaves inserted text unscanned. In the last part a commitment's own FRC wins, and the
        // budget line's source is used only when FRC is null.
        return parte.arg(QStringLiteral("RF.FONCODIGO"), QStringLiteral("RECDIS RF"), QStringLiteral("RF"),
                   QStringLiteral(" AND RF.EXTRA = 'N' AND RF.EMPRESA = :EMPRESA")
                       + core::databaseFilter(m_dm, QStringLiteral("RF"), QStringLiteral("AND")))
            + QStringLiteral(" UNION ")
            + parte.arg(QStringLiteral("DF.FONCODIGO"), QStringLiteral("DESDIS DF"), QStringLiteral("DF"),
                QStringLiteral(" AND DF.EXTRA = 'N' AND DF.EMPRESA = :EMPRESA")
                    + core::databaseFilter(m_dm, QStringLiteral("DF"), QStringLiteral("AND")))
            + QStringLiteral(" UNION ")
            + parte.arg(QStringLiteral("DD.FONCODIGO"),
                QStringLiteral("DESCON_DETALHE DD INNER JOIN DESCON CC ON (CC.CONTA = DD.CONTA AND CC.DB = DD.DB)"),
                QStringLiteral("DD"),
                QStringLiteral(" AND DD.DATA_ENCERRA IS NULL AND CC.EMPRESA = :EMPRESA")
                    + core::databaseFilter(m_dm, QStringLiteral("DD"), QStringLiteral("AND")))
            // Every commitment is read: the budget line's "FICHA + 0" has the engine read the budget lines once and
            // join them by hash, instead of looking one up by its index for each commitment.
            + QStringLiteral(" UNION ")
            + parte.arg(QStringLiteral("COALESCE(EP.FRC, F.FONCODIGO)"),
                QStringLiteral("DESPES EP INNER JOIN DESDIS F ON (F.FICHA + 0 = EP.FICHA AND F.DB = EP.DB)"),
                QStringLiteral("EP"),
                QStringLiteral(" AND F.EMPRESA = :EMPRESA")
                    + core::databaseFilter(m_dm, QStringLiteral("EP"), QStringLiteral("AND")));
    };
    const auto linha = [this] {
        const QString fonte = Campo(QStringLiteral("FONCODIGO"));
        const QString corte = Campo(QStringLiteral("FONCODIGOKAVO"));
        // A missing counterpart, whether null or empty, is reported as error 32, and the record
        // still goes out with that field unfilled.
        if (corte.isEmpty()) {
            AdicionaErro(32, fonte,
                QStringLiteral("Não existe Relacionamento entre codigos do \"MIRU\" com o \"SIGFIS\" (Código: \"")
                    + fonte + QStringLiteral("\")"),
                QStringLiteral("Menu Relacionamento > Fontes de Recursos"));
            STATUS_TXT = QStringLiteral("2");
        }
        // Before 2019 the codes went on four positions at the front; from 2019 on, on eight at the end.
        const bool layout2019 = core::parseInteger(DMExercicio) >= 2019;
        // Both layouts keep the 112 positions, and the pair of fields not in use receives an empty
        // value. For 2018 the codes go to positions 5 and 9; for 2019 they go to 97 and 105.
        Registro(112,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, layout2019 ? QString() : corte },
                { 9, 4, Numero, layout2019 ? QString() : fonte },
                { 13, 80, Texto, Campo(QStringLiteral("FONCODIGODESC")) },
                { 93, 4, Numero, AnoPeriodo() },
                { 97, 8, Numero, layout2019 ? corte : QString() },
                { 105, 8, Numero, layout2019 ? fonte : QString() },
            });
    };
    EscreveArquivo({ QStringLiteral("Fonte.txt"), sql, {}, linha });
}

// Writes the forecast total of each revenue code, with amounts always positive.
void TdmGeral_2019::GeraPrevRec()
{
    const auto sql = [this] {
        // The template serves two halves: totals above zero as they are, and totals below zero
        // times -1, so a sum of -1500.00 is written as 1500.00. A zero or null sum meets neither
        // HAVING and gives no record. The test is on the sum, so a code falls in one half at most,
        // even when its lines have mixed signs.
        const QString parte
            = QStringLiteral("SELECT B.EMPRESA, B.CODRE AS CD_ITEMRECEITAGESTOR, SUM(B.TOTOR)%1 AS TOTOR"
                             " FROM RECDIS B WHERE B.EMPRESA = :EMPRESA AND B.EXTRA = 'N'%2"
                             " GROUP BY B.EMPRESA, B.CODRE HAVING SUM(B.TOTOR) %3 0");
        const QString db = core::databaseFilter(m_dm, QStringLiteral("B"), QStringLiteral("AND"));
        return parte.arg(QString(), db, QStringLiteral(">")) + QStringLiteral(" UNION ")
            + parte.arg(QStringLiteral(" * -1"), db, QStringLiteral("<"));
    };
    const auto linha = [this] {
        const QString gestor = Campo(QStringLiteral("CD_ITEMRECEITAGESTOR"));
        // Unlike GeraEspRec, this returns before Registro, so a total without a code is reported
        // but left out of the file.
        if (core::EstaEmBranco(gestor)) {
            AdicionaErro(28, gestor, QStringLiteral("O Código não foi parametrizado."), solucaoReceita);
            STATUS_TXT = QStringLiteral("2");
            return;
        }
        Registro(37,
            {
                { 1, 4, Numero, AnoPeriodo() },
                { 5, 4, Numero, VarUNIDADE },
                { 9, 13, Bruto, core::ExtraiDigitos(gestor) },
                { 22, 16, Valor, Campo(QStringLiteral("TOTOR")) },
            });
    };
    EscreveArquivo(
        { QStringLiteral("PrevRec.txt"), sql, [this] { CarregaTabelaXML(QStringLiteral("ESPREC")); }, linha });
}

// Writes the budget allocations, summed by classification. It looks up no codes and raises no
// errors of its own.
void TdmGeral_2019::GeraDotacao()
{
    const auto sql = [this] {
        // January carries the whole initial budget; a later month only what was inserted in it.
        const QString insercao = m_inicio.month() == 1
            ? QStringLiteral(" AND (A.DT_INSERIR <= :DTFIM OR A.DT_INSERIR IS NULL)")
            : QStringLiteral(" AND ") + periodo().between(QStringLiteral("A.DT_INSERIR"));
        // GROUP BY counts columns by position: 1 to 11 are those before the SUM, so a column added
        // or moved here must be matched there. The unit falls back to the first four characters of
        // CODLO when CODAUDESP is null. A TIPO other than 1, 2 or 3, null included, becomes 3.
        // Both joins are inner, so a line without its unit or project row is left out.
        return QStringLiteral(
                   "SELECT A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV,"
                   " CAST(CASE WHEN TP.TIPO IN ('1', '2', '3') THEN TP.TIPO ELSE '3' END AS VARCHAR(1)) AS TIPO,"
                   " A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, A.PODER || A.ORGAO AS ORGAO,"
                   " COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS CD_UNIDADEORCAMENTARIA,"
                   " SUM(A.DOTAC) AS DOTAC FROM DESDIS A"
                   " INNER JOIN TABUNIDADE U ON (U.CODLO = A.CODLO AND U.DB = A.DB)"
                   " INNER JOIN TABPROJATIV TP ON (TP.PROJATIV = A.PROJATIV AND TP.DB = A.DB)"
                   " WHERE A.EMPRESA = :EMPRESA AND A.EXTRA = 'N'")
            + insercao + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11");
    };
    const auto linha = [this] {
        // Grouping uses the full CATEC and CODLO, while the record holds eight digits of the first
        // and just the unit taken from the second. Lines that differ only beyond that stay
        // separate records with the same key fields; they are not added together.
        Registro(80,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 8, Numero, core::ExtraiDigitos(Campo(QStringLiteral("CATEC"))).left(8) },
                { 13, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 17, 4, Bruto, AnoPeriodo() },
                { 21, 1, Bruto, Campo(QStringLiteral("TIPO")) },
                { 22, 4, Numero, Campo(QStringLiteral("PROJATIV")) },
                { 26, 4, Branco },
                { 30, 2, Numero, Campo(QStringLiteral("FUNCAO")) },
                { 32, 4, Numero, Campo(QStringLiteral("SUBFUNCAO")) },
                { 36, 4, Numero, Campo(QStringLiteral("PROGRAMA")) },
                { 40, 16, Valor, Campo(QStringLiteral("DOTAC")) },
                { 56, 1, Constante, QStringLiteral("1") },
                { 57, 6, Constante, QStringLiteral("000000") },
                { 63, 6, Constante, QStringLiteral("000000") },
                { 69, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 73, 8, Numero, Campo(QStringLiteral("FONCODIGO")) },
            });
    };
    EscreveArquivo({ QStringLiteral("Dotacao.txt"), sql, {}, linha });
}

} // namespace sigfis::txt2019
