// Budget-change and revenue-execution files.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/data/decimal.h"

namespace sigfis::txt2019 {

using platform::data::Decimal;
using enum TipoCampo;

namespace {

// Gives the amount without its sign, so -150.00 and 150.00 both come out as 150.00. Callers must
// record the direction elsewhere: GeraAltOrc chooses the alteration code by it, and GeraRecLanc
// writes a separate "1" or "2".
QString semSinal(const Decimal &valor)
{
    return (valor < Decimal { 0, 2 } ? -valor : valor).toString();
}

// The alteration-type code of a decree line: an allocation opened by a special credit without initial allocation
// has codes of its own.
QString tipoAlteracao(const QString &ie, bool especialSemDotacao, bool positivo)
{
    // The special-credit table is separate from the ordinary one below: ie "2" gives "7" here but
    // "9" there. The tables are static, so they are built on the first call and reused for later
    // lines.
    if (especialSemDotacao) {
        static const QHash<QString, QString> especiais = {
            { QStringLiteral("2"), QStringLiteral("7") },
            { QStringLiteral("3"), QStringLiteral("10") },
            { QStringLiteral("4"), QStringLiteral("13") },
            { QStringLiteral("5"), QStringLiteral("12") },
        };
        // Only ie "1" depends on the sign of the amount: above zero it gives "4", and zero or less
        // gives "19".
        if (ie == u"1")
            return positivo ? QStringLiteral("4") : QStringLiteral("19");
        // There is no default code here, so an ie outside "1" to "5" gives an empty string, unlike
        // the "20" of the ordinary branch.
        return especiais.value(ie);
    }
    static const QHash<QString, QString> codigos = {
        { QStringLiteral("2"), QStringLiteral("9") },
        { QStringLiteral("3"), QStringLiteral("12") },
        { QStringLiteral("4"), QStringLiteral("15") },
        { QStringLiteral("5"), QStringLiteral("12") },
    };
    // Outside the special branch ie "9" is treated as "1". A zero amount is not positive and takes
    // "19" as well.
    if (ie == u"1" || ie == u"9")
        return positivo ? QStringLiteral("6") : QStringLiteral("19");
    return codigos.value(ie, QStringLiteral("20"));
}

} // namespace

// Builds AltOrc.txt by handing EscreveArquivo a query and a line builder. The empty third argument
// stands where GeraRecLanc loads a code table, which this file does not need.
void TdmGeral_2019::GeraAltOrc()
{
    const auto sql = [this] {
        // The GROUP BY counts positions: the first 21 columns are keys and the last two are the
        // sums. A column added before VALOR must extend that list. The inner joins drop entries
        // without a matching decree, unit or project. A project type other than 1, 2 or 3 is sent
        // as 3, and a blank credit as OR.
        return QStringLiteral(
                   "SELECT C.EMPRESA, C.PROJATIV,"
                   " CAST(CASE WHEN TP.TIPO IN ('1', '2', '3') THEN TP.TIPO ELSE '3' END AS VARCHAR(1)) AS TIPO, B.IE,"
                   " D.DECRETONUM AS DECRETO, C.CATEC, C.FONCODIGO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, B.DTLAN AS ALT,"
                   " D.DTLAN, D.HISTORICO, D.LEI, D.DTLEI, D.DATAPUB AS PUBLICACAO, C.PODER || C.ORGAO AS ORGAO,"
                   " COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS CD_UNIDADEORCAMENTARIA,"
                   " CAST(EXTRACT(YEAR FROM B.DTLAN) AS VARCHAR(4)) AS ANO, CAST(EXTRACT(MONTH FROM B.DTLAN) AS "
                   "INTEGER)"
                   " AS MES, CAST(CASE WHEN TRIM(COALESCE(C.CREDITO, '')) = '' THEN 'OR' ELSE C.CREDITO END AS"
                   " VARCHAR(10)) AS CREDITO, SUM(B.VALOR) AS VALOR, SUM(C.DOTAC) AS DOTAC"
                   " FROM DESDIS C INNER JOIN DESALD B ON (B.FICHA = C.FICHA AND B.DB = C.DB)"
                   " INNER JOIN CADDECRETO D ON (D.DECRETO = B.DECRETO AND D.DB = B.DB)"
                   " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                   " INNER JOIN TABPROJATIV TP ON (TP.PROJATIV = C.PROJATIV AND TP.DB = C.DB)"
                   " WHERE C.EMPRESA = :EMPRESA AND ")
            + periodo().between(QStringLiteral("B.DTLAN"))
            + core::databaseFilter(m_dm, QStringLiteral("C"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21");
    };
    const auto linha = [this] {
        const Decimal valor = decimalDoTexto(Campo(QStringLiteral("VALOR")));
        // Both conditions are needed: a zero DOTAC alone, or credit "ES" alone, keeps the ordinary
        // codes. DOTAC is added once for each joined DESALD row, which does no harm because it is
        // only compared with zero here.
        const bool especialSemDotacao
            = decimalDoTexto(Campo(QStringLiteral("DOTAC"))).isZero() && Campo(QStringLiteral("CREDITO")) == u"ES";
        // The code is chosen from the signed amount, before semSinal removes the sign in the
        // record below. An ordinary line with IE "1" and -500.00 gets code "19" and the amount
        // 500.00.
        const QString codigo = tipoAlteracao(Campo(QStringLiteral("IE")), especialSemDotacao, valor > Decimal { 0, 2 });
        // Each entry gives start, width, kind and value, and starts where the one before it ends:
        // start 67 with width 16 leads to 83. The last one, 227 with width 8, ends at 234, the
        // record length passed first. Changing a width therefore moves the later starts and the
        // length.
        Registro(234,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("PROJATIV")) },
                { 9, 1, Numero, Campo(QStringLiteral("TIPO")) },
                { 10, 1, Numero, QStringLiteral("1") },
                { 11, 2, Numero, codigo },
                { 13, 16, Numero, Campo(QStringLiteral("DECRETO")) },
                { 29, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 33, 8, Numero, core::ExtraiDigitos(Campo(QStringLiteral("CATEC"))).left(8) },
                { 41, 4, Branco },
                { 45, 2, Numero, Campo(QStringLiteral("FUNCAO")) },
                { 47, 4, Numero, Campo(QStringLiteral("ANO")) },
                { 51, 4, Numero, Campo(QStringLiteral("SUBFUNCAO")) },
                { 55, 4, Numero, Campo(QStringLiteral("PROGRAMA")) },
                { 59, 8, Data, Campo(QStringLiteral("ALT")) },
                { 67, 16, Valor, semSinal(valor) },
                { 83, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 89, 8, Data, Campo(QStringLiteral("DTLAN")) },
                { 97, 100, Texto, core::RemoveQuebras(Campo(QStringLiteral("HISTORICO"))) },
                { 197, 10, Texto, Campo(QStringLiteral("LEI")) },
                { 207, 8, Data, Campo(QStringLiteral("DTLEI")) },
                { 215, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 219, 8, Data, Campo(QStringLiteral("PUBLICACAO")) },
                { 227, 8, Numero, Campo(QStringLiteral("FONCODIGO")) },
            });
    };
    EscreveArquivo({ QStringLiteral("AltOrc.txt"), sql, {}, linha });
}

// Builds RecLanc.txt from one query template used twice and joined by UNION: ordinary revenue
// keeps its sum, while codes starting with 9 have theirs negated. The line builder then turns the
// sign into a flag.
void TdmGeral_2019::GeraRecLanc()
{
    const auto sql = [this] {
        // Marker %1 changes the sign of the sum, %2 takes the database filter and %3 the code
        // condition. The HAVING clause leaves out codes whose total for the period is zero.
        const QString parte = QStringLiteral("SELECT B.CODRE AS CD_ITEMRECEITAGESTOR, SUM(A.MES)%1 AS DOTAC"
                                             " FROM RECEITA_NIVEL(:DTINI, :DTFIM) A"
                                             " INNER JOIN RECDIS B ON (B.FICHA = A.FICHA AND B.DB = A.DB)"
                                             " WHERE B.EMPRESA = :EMPRESA%2%3 GROUP BY B.CODRE HAVING SUM(A.MES) <> 0");
        const QString db = core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
        // This form of arg fills the three markers in one pass, so a percent sign inside an
        // inserted text is not taken for a marker. The two halves test CODRE for opposite cases,
        // so UNION has no common rows to merge. A row whose COD_KAVO starts with 9 but whose CODRE
        // does not falls in neither half.
        return parte.arg(QString(), db,
                   QStringLiteral(" AND B.COD_KAVO NOT STARTING WITH '9' AND B.CODRE NOT STARTING WITH '9'"))
            + QStringLiteral(" UNION ")
            + parte.arg(QStringLiteral(" * -1"), db, QStringLiteral(" AND B.CODRE STARTING WITH '9'"));
    };
    const auto linha = [this] {
        const QString gestor = Campo(QStringLiteral("CD_ITEMRECEITAGESTOR"));
        const Decimal valor = decimalDoTexto(Campo(QStringLiteral("DOTAC")));
        const QString codigo = core::ExtraiDigitos(LocalizaCodigoTabela(gestor).left(13));
        // An error is raised only for a code the table knows with a type other than "1"; a code it
        // does not know passes without one. The record below is written in both cases, and
        // STATUS_TXT marks the problem.
        if (ExisteCodigo(codigo) && TipoDoCodigo(codigo) != u"1") {
            AdicionaErro(56, gestor, QStringLiteral("CODIGO INVALIDO (") + gestor + u')',
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - \"MANUTENCAO DAS "
                               "FICHAS\", ORCAMENTARIO"));
            STATUS_TXT = QStringLiteral("2");
        }
        // The sign goes to position 5 and the bare amount to position 25. A code starting with 9
        // that sums to 500.00 arrives as -500.00 and is written as "2" with 500.00.
        Registro(40,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 1, Bruto, valor > Decimal { 0, 2 } ? QStringLiteral("1") : QStringLiteral("2") },
                { 6, 13, Bruto, core::ExtraiDigitos(gestor).left(13) },
                { 19, 6, Numero, AnoMesPeriodo() },
                { 25, 16, Valor, semSinal(valor) },
            });
    };
    // The line builder looks codes up in a table, so this file also passes a step that loads
    // ESPREC.
    EscreveArquivo(
        { QStringLiteral("RecLanc.txt"), sql, [this] { CarregaTabelaXML(QStringLiteral("ESPREC")); }, linha });
}

// Builds APrevRec.txt from the changes to the revenue forecast in the period. Revenue records
// without an entity are taken along with those of the chosen one.
void TdmGeral_2019::GeraAPrevRec()
{
    // DTLAN is one of the grouping keys, so the sums are per entry date and not per month. Entries
    // for one code on 3 and 17 March give two lines, both carrying March as their month.
    const auto sql = [this] {
        return QStringLiteral("SELECT A.DTLAN, B.EMPRESA, B.COD_KAVO AS CD_ITEMRECEITA,"
                              " CAST(EXTRACT(YEAR FROM A.DTLAN) AS VARCHAR(4)) AS ANO,"
                              " CAST(EXTRACT(MONTH FROM A.DTLAN) AS INTEGER) AS MES, SUM(A.VALOR) AS VALOR"
                              " FROM RECALP A INNER JOIN RECDIS B ON (B.FICHA = A.FICHA AND B.DB = A.DB)"
                              " WHERE (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL) AND ")
            + periodo().between(QStringLiteral("A.DTLAN"))
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5");
    };
    const auto linha = [this] {
        const QString valor = Campo(QStringLiteral("VALOR"));
        Registro(44,
            {
                { 1, 4, Numero, AnoPeriodo() },
                { 5, 4, Numero, VarUNIDADE },
                { 9, 13, Bruto, core::ExtraiDigitos(Campo(QStringLiteral("CD_ITEMRECEITA"))).left(13) },
                { 22, 1, Bruto, decimalDoTexto(valor) > Decimal { 0, 2 } ? QStringLiteral("1") : QStringLiteral("2") },
                { 23, 16, Valor, valor },
                { 39, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
            });
    };
    EscreveArquivo({ QStringLiteral("APrevRec.txt"), sql, {}, linha });
}

} // namespace sigfis::txt2019
