// Commitment, reversal and liquidation files.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/data/decimal.h"

namespace sigfis::txt2019 {

using platform::data::Decimal;
using enum TipoCampo;

namespace {

// Maps the commitment type stored in DESPES to the one-digit code written at position 361 of
// Empenho.txt. The comparison is exact, so only the upper-case codes below are told apart.
QString tipoEmpenho(const QString &tpem)
{
    if (tpem == u"OR")
        return QStringLiteral("3");
    if (tpem == u"GL")
        return QStringLiteral("2");
    // Every other value, including an empty one, falls through to 1, so the field never stays
    // blank.
    return QStringLiteral("1");
}

// Only the letters a-z upper-cased: "Licitação" stays apart from "LICITAÇÃO".
QString maiusculasAscii(QString texto)
{
    // The text arrives by value, so the caller's string stays as it was. For "Licitação" the i
    // (105) becomes 105 - 97 + 65 = 73, an I, while ç and ã lie outside a-z and stay, giving
    // "LICITAçãO". A full Unicode upper-casing would make that equal to "LICITAÇÃO" and change
    // which commitments GeraEmpenho treats as tendered.
    for (QChar &c : texto) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return texto;
}

} // namespace

// Leaves out the rows whose supplier C has no tax number, when the screen asks for it.
QString TdmGeral_2019::FiltroFornecedor() const
{
    return _FiltrosTela._ChCNPJ ? QStringLiteral(" AND (NOT C.INSMF IS NULL OR C.INSMF <> '')") : QString();
}

// Whether the secondary query finds a row for the statement with its one parameter :VALOR.
bool TdmGeral_2019::ExisteRegistro(const QString &Sql, const QString &Valor)
{
    // m_qrQuery is shared, so whatever result it still held is dropped here. Don't call this
    // method while reading rows from that query.
    m_qrQuery->close();
    m_qrQuery->setSql(Sql);
    // The statement has to be set before its parameter can be looked up. Binding the value keeps
    // quotes in a contract or tender number from becoming part of the SQL.
    m_qrQuery->paramByName(QStringLiteral("VALOR")).value = platform::data::Value(Valor);
    m_qrQuery->open();
    // The answer is taken before the query closes, because closing gives up the rows it depends
    // on.
    const bool existe = !m_qrQuery->isEmpty();
    m_qrQuery->close();
    return existe;
}

// Writes one record per DESPES row whose amount is zero or more; GeraEstorEmp takes the negative
// ones from the same table. The method prepares one lambda for the query text and one for the row,
// then hands both to EscreveArquivo.
void TdmGeral_2019::GeraEmpenho()
{
    const auto sql = [this] {
        // Only the exact setting PROCESSO selects that column; anything else uses PROCLIC. The
        // tender check in the row lambda searches PROCLIC columns, so it runs for the PROCLIC
        // setting alone.
        const QString licitacao
            = _FiltrosTela._CampoLicit == u"PROCESSO" ? QStringLiteral("L.PROCESSO") : QStringLiteral("L.PROCLIC");
        // With N the row carries the contract number from the joined CONTRATOS, otherwise the code
        // held in DESPES. The existence check further down must pick its column by the same test.
        const QString contrato
            = _FiltrosTela._CampoContrato == u"N" ? QStringLiteral("CT.CONTRATONUM") : QStringLiteral("A.CONTRATO");
        // The inner joins drop a commitment that lacks its budget line, supplier, unit or project
        // row, while the left joins keep it with nulls for agreement, tender, contract and
        // VINCODIGO. A TIPO outside 1 to 3, or null, becomes 3, and a missing VINCODIGO row yields
        // COVID 0. ORGAO has PODER in front, ORGAO2 does not; the row lambda needs both. The
        // parentheses around the EMPRESA test keep its OR from bypassing the conditions that
        // follow.
        return QStringLiteral("SELECT B.EMPRESA, ") + UnidadeOrcamentaria() + QStringLiteral(", A.NEMPG, ") + licitacao
            + QStringLiteral(" AS NUMLIC, B.PROJATIV, A.FUNDLEGAL,"
                             " CAST(CASE WHEN TP.TIPO IN ('1', '2', '3') THEN TP.TIPO ELSE '3' END AS VARCHAR(1))"
                             " AS TIPO_PROJATIV, B.FONCODIGO, B.CATEC, A.VADEM,"
                             " SUBSTRING(A.PRODU FROM 1 FOR 250) AS PRODU, A.TPEM, A.DATAE, ")
            + contrato + QStringLiteral(" AS CONTRATO, A.PROC AS DISPENSA, C.NOME, ")
            + AnoMesDe(QStringLiteral("A.DATAE"))
            + QStringLiteral(", C.INSMF, B.PODER || B.ORGAO AS ORGAO, B.ORGAO AS ORGAO2, B.UNIDADE, B.FUNCAO,"
                             " B.SUBFUNCAO, B.PROGRAMA, C.CODIF, D.NUMCONV AS NU_CONVENIO,"
                             " CAST('' AS VARCHAR(1)) AS NU_TERMOPARCERIA, A.KAVOQZ_LICITACAO,"
                             " A.KAVOQZ_DESC_LICITACAO, A.KAVOQZ_CONTRATO, A.KAVOQZ_DESC_CONTRATO,"
                             " CAST(CASE WHEN POSITION('COVID19' IN TRIM(COALESCE(VC.FILTROPADRAO, ''))) > 0"
                             " THEN '1' ELSE '0' END AS VARCHAR(1)) AS COVID"
                             " FROM DESPES A"
                             " INNER JOIN DESDIS B ON (B.FICHA = A.FICHA AND B.DB = A.DB)"
                             " INNER JOIN DESFOR C ON (C.CODIF = A.CODIF AND C.DB = A.DB)"
                             " INNER JOIN TABUNIDADE U ON (U.CODLO = B.CODLO AND U.DB = B.DB)"
                             " INNER JOIN TABPROJATIV TP ON (TP.PROJATIV = B.PROJATIV AND TP.DB = B.DB)"
                             " LEFT JOIN CADCONV D ON (D.CONVENIO = A.CONVENIO AND D.DB = A.DB)"
                             " LEFT JOIN CADLICITACAO L ON (L.NLICITACAO = A.NUMLIC AND L.DB = A.DB)"
                             " LEFT JOIN CONTRATOS CT ON (CT.CODIGO = A.CONTRATO AND CT.DB = A.DB)"
                             " LEFT JOIN VINCODIGO VC ON (VC.VINGRUPO = A.VINGRUPO AND VC.VINCODIGO = A.VINCODIGO"
                             " AND VC.DB = A.DB)"
                             " WHERE (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL) AND A.VADEM >= 0 AND B.EXTRA = 'N'"
                             " AND ")
            + periodo().between(QStringLiteral("A.DATAE"))
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND")) + FiltroFornecedor()
            + QStringLiteral(" ORDER BY A.NEMPG");
    };
    // The checks only record an error and set STATUS_TXT to 2. None of them returns early, so the
    // record is written even when a check fails.
    const auto linha = [this] {
        const QString nempg = Campo(QStringLiteral("NEMPG"));
        const QString codif = Campo(QStringLiteral("CODIF"));
        const QString insmf = Campo(QStringLiteral("INSMF"));
        const QString contrato = Campo(QStringLiteral("CONTRATO"));
        const QString numlic = Campo(QStringLiteral("NUMLIC"));
        // Trimmed because the tests below compare the whole text or its first eight characters,
        // and stray blanks would defeat them.
        const QString fundamento = Campo(QStringLiteral("FUNDLEGAL")).trimmed();
        // False when the row has no contract or when the screen option _ChContrato is set. It then
        // skips the contract check, blanks position 370 and lets the KAVOQZ_CONTRATO pair at 541
        // and 543 through instead.
        const bool comContrato = !contrato.isEmpty() && !_FiltrosTela._ChContrato;
        const bool semLicitacao = maiusculasAscii(fundamento) != QStringLiteral("LICITAÇÃO");
        // Eight characters are enough to recognise both words and allow trailing text: "DISPENSA
        // ART. 24" and "INEXIGIBILIDADE" match. The case must match too, since maiusculasAscii is
        // not applied here. For any other legal basis the process number stays empty.
        const QString dispensa = fundamento.left(8) == u"DISPENSA" || fundamento.left(8) == u"INEXIGIB"
            ? FormataNumeroProcesso(Campo(QStringLiteral("DISPENSA")))
            : QString();

        if (!core::ValidaCPFCNPJ(insmf)) {
            AdicionaErro(26, codif, QStringLiteral("CPF/CNPJ INVALIDO (COD. ") + codif + u')',
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "));
            STATUS_TXT = QStringLiteral("2");
        }
        if (comContrato) {
            // Mirrors the column choice made in the query, so that a number is looked up among
            // numbers and a code among codes.
            const QString coluna
                = _FiltrosTela._CampoContrato == u"N" ? QStringLiteral("CONTRATONUM") : QStringLiteral("CODIGO");
            if (!ExisteRegistro(QStringLiteral("SELECT 1 FROM CONTRATOS WHERE ") + coluna + QStringLiteral(" = :VALOR"),
                    contrato)) {
                // Names both the contract and the commitment, for example "COD. 15 - EMP. 320", so
                // the user can find the row that refers to the contract.
                const QString id = QStringLiteral("COD. ") + contrato + QStringLiteral(" - EMP. ") + nempg;
                AdicionaErro(26, id, QStringLiteral("NUMERO DO CONTRATO NAO ENCONTRADO (") + id + u')',
                    QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\" "));
                STATUS_TXT = QStringLiteral("2");
            }
        }
        // The cheap tests come first, so no lookup runs when the option is off or the number is
        // empty. CADLICITACAO is queried only if CADLIC has no match, and the error needs both to
        // fail.
        if (_FiltrosTela._CampoLicit == u"PROCLIC" && !_FiltrosTela._ChLicitacao && !numlic.isEmpty()
            && !ExisteRegistro(QStringLiteral("SELECT 1 FROM CADLIC WHERE PROCLIC = :VALOR"), numlic)
            && !ExisteRegistro(QStringLiteral("SELECT 1 FROM CADLICITACAO WHERE PROCLIC = :VALOR"), numlic)) {
            const QString id = QStringLiteral("COD. ") + numlic + QStringLiteral(" - EMP. ") + nempg;
            AdicionaErro(26, id, QStringLiteral("NUMERO DA LICITACAO NAO ENCONTRADO (") + id + u')',
                QStringLiteral("INFORME NO MODULO DARIDOR MENU \"LICITACOES\""));
            STATUS_TXT = QStringLiteral("2");
        }

        // Each entry gives start, width, kind and value, with positions counted from 1. Every
        // start equals the previous start plus its width, as in 19 + 36 = 55, and the last field
        // ends at 1063, the length passed first. Changing a width means moving all later starts
        // and that total. The description is cut to 250 characters although its field has 255.
        Registro(1063,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 9, 10, Numero,
                    MontaNumeroEmpenho(Campo(QStringLiteral("ORGAO2")), Campo(QStringLiteral("UNIDADE")), nempg) },
                { 19, 36, Bruto, _FiltrosTela._ChLicitacao ? QString() : numlic },
                { 55, 4, Numero, Campo(QStringLiteral("ANO")) },
                { 59, 1, Numero, Campo(QStringLiteral("TIPO_PROJATIV")) },
                { 60, 4, Numero, Campo(QStringLiteral("PROJATIV")) },
                { 64, 4, Branco },
                { 68, 14, Branco },
                { 82, 8, Numero, Campo(QStringLiteral("CATEC")) },
                { 90, 16, Valor, Campo(QStringLiteral("VADEM")) },
                { 106, 255, Bruto, core::LimpaTexto(core::RemoveQuebras(Campo(QStringLiteral("PRODU")))).left(250) },
                { 361, 1, Bruto, tipoEmpenho(Campo(QStringLiteral("TPEM"))) },
                { 362, 8, Data, Campo(QStringLiteral("DATAE")) },
                { 370, 16, Bruto, comContrato ? contrato : QString() },
                { 386, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 436, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 442, 14, Bruto, core::RetiraNaoNumericos(insmf) },
                { 456, 1, Bruto, core::RetornaTipoPessoa(insmf, QStringLiteral("1"), QStringLiteral("2")) },
                { 457, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 461, 16, Bruto, dispensa },
                { 477, 1, Constante, QStringLiteral("0") },
                { 478, 2, Numero, Campo(QStringLiteral("FUNCAO")) },
                { 480, 4, Numero, Campo(QStringLiteral("SUBFUNCAO")) },
                { 484, 4, Numero, Campo(QStringLiteral("PROGRAMA")) },
                { 488, 2, Branco },
                { 490, 16, Texto, Campo(QStringLiteral("NU_CONVENIO")) },
                { 506, 16, Texto, Campo(QStringLiteral("NU_TERMOPARCERIA")) },
                { 522, 2, Branco },
                { 524, 16, Branco },
                { 540, 1, Branco },
                { 541, 2, Bruto, comContrato ? QString() : Campo(QStringLiteral("KAVOQZ_CONTRATO")) },
                { 543, 255, Bruto, comContrato ? QString() : Campo(QStringLiteral("KAVOQZ_DESC_CONTRATO")) },
                { 798, 2, Bruto, semLicitacao ? Campo(QStringLiteral("KAVOQZ_LICITACAO")) : QString() },
                { 800, 255, Bruto, semLicitacao ? Campo(QStringLiteral("KAVOQZ_DESC_LICITACAO")) : QString() },
                { 1055, 8, Numero, Campo(QStringLiteral("FONCODIGO")) },
                { 1063, 1, Bruto, Campo(QStringLiteral("COVID")) },
            });
    };
    EscreveArquivo({ QStringLiteral("Empenho.txt"), sql, {}, linha });
}

// Writes the reversals, which are the DESPES rows with a negative amount. Each has its own key,
// PKEMP, written as the reversal number, and points through PKEMPA to the commitment it reverses.
void TdmGeral_2019::GeraEstorEmp()
{
    // The subquery fetches the number of the original commitment, and FIRST 1 keeps it to the
    // single row a scalar subquery may return. No column of DESFOR is selected, but its join must
    // stay because FiltroFornecedor adds a condition on alias C. That fragment opens with AND, so
    // it has to follow an existing condition.
    const auto sql = [this] {
        return QStringLiteral("SELECT B.EMPRESA, ") + UnidadeOrcamentaria()
            + QStringLiteral(", (SELECT FIRST 1 E.NEMPG FROM DESPES E WHERE E.PKEMP = A.PKEMPA AND E.DB = A.DB) AS"
                             " NEMPG, ")
            + AnoMesDe(QStringLiteral("A.DATAE"))
            + QStringLiteral(", A.PKEMP AS NUMEST, A.DATAE, SUBSTRING(A.PRODU FROM 1 FOR 120) AS PRODU, A.VADEM,"
                             " A.DTLIQ, B.PODER || B.ORGAO AS ORGAO, B.ORGAO AS ORGAO2, B.UNIDADE"
                             " FROM DESPES A"
                             " INNER JOIN DESDIS B ON (B.FICHA = A.FICHA AND B.DB = A.DB)"
                             " INNER JOIN DESFOR C ON (C.CODIF = A.CODIF AND C.DB = A.DB)"
                             " INNER JOIN TABUNIDADE U ON (U.CODLO = B.CODLO AND U.DB = B.DB)"
                             " WHERE (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL) AND A.VADEM < 0 AND B.EXTRA = 'N'")
            + FiltroFornecedor() + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" AND ") + periodo().between(QStringLiteral("A.DATAE"));
    };
    const auto linha = [this] {
        // Reduces the liquidation date to a flag: 1 at position 173 when ValidaData accepts DTLIQ,
        // 2 otherwise.
        const bool liquidado = core::ValidaData(m_CdsAux->fieldByName(QStringLiteral("DTLIQ")).asDate());
        // The query lets only negative amounts in, so the sign is turned round and -150.25 is
        // written as 150.25. The last field starts at 184 and is 10 wide, which ends the record at
        // 193.
        Registro(193,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 9, 10, Numero, NumeroEmpenhoLinha() },
                { 19, 4, Numero, Campo(QStringLiteral("ANO")) },
                { 23, 6, Numero, Campo(QStringLiteral("NUMEST")) },
                { 29, 8, Data, Campo(QStringLiteral("DATAE")) },
                { 37, 120, Texto, core::RemoveQuebras(Campo(QStringLiteral("PRODU"))) },
                { 157, 16, Valor, (-decimalDoTexto(Campo(QStringLiteral("VADEM")))).toString() },
                { 173, 1, Bruto, liquidado ? QStringLiteral("1") : QStringLiteral("2") },
                { 174, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 180, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 184, 10, Numero, QStringLiteral("0") },
            });
    };
    EscreveArquivo({ QStringLiteral("EstorEmp.txt"), sql, {}, linha });
}

// Writes liquidations summed per commitment and date, rather than one record per movement.
void TdmGeral_2019::GeraLiqEmp()
{
    // Two movements of 100 and 50 for one commitment on the same day become a single line of 150.
    // The period applies to the movement's date in VIEWLIQ, while budget line and supplier are
    // reached through the commitment E. GROUP BY counts positions: the ten columns before SUM,
    // with year and month as the last two. A column added or removed ahead of the sum requires
    // changing that list.
    const auto sql = [this] {
        return QStringLiteral("SELECT ") + UnidadeOrcamentaria()
            + QStringLiteral(", E.NEMPG, B.EMPRESA, B.PODER, B.ORGAO AS ORGAO2, A.DATAE, B.UNIDADE,"
                             " B.PODER || B.ORGAO AS ORGAO, ")
            + AnoMesDe(QStringLiteral("A.DATAE"))
            + QStringLiteral(", SUM(A.VADEM) AS VADEM"
                             " FROM VIEWLIQ A"
                             " INNER JOIN DESPES E ON (")
            + core::primeiraLinhaDoMovimento(QStringLiteral("E"), QStringLiteral("A"))
            + QStringLiteral(")"
                             " INNER JOIN DESDIS B ON (B.FICHA = E.FICHA AND B.DB = E.DB)"
                             " INNER JOIN DESFOR C ON (C.CODIF = E.CODIF AND C.DB = E.DB)"
                             " INNER JOIN TABUNIDADE U ON (U.CODLO = B.CODLO AND U.DB = B.DB)"
                             " WHERE (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL) AND ")
            + periodo().between(QStringLiteral("A.DATAE")) + QStringLiteral(" AND B.EXTRA = 'N'") + FiltroFornecedor()
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
    };
    const auto linha = [this] {
        // The order differs from the other two files: the budget unit code comes first and
        // VarUNIDADE only at position 15. The closing field covers 57 to 66, matching the length
        // given.
        Registro(66,
            {
                { 1, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 5, 10, Numero, NumeroEmpenhoLinha() },
                { 15, 4, Numero, VarUNIDADE },
                { 19, 8, Data, Campo(QStringLiteral("DATAE")) },
                { 27, 16, Valor, Campo(QStringLiteral("VADEM")) },
                { 43, 4, Numero, Campo(QStringLiteral("ANO")) },
                { 47, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 53, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 57, 10, Numero, QStringLiteral("0") },
            });
    };
    EscreveArquivo({ QStringLiteral("LiqEmp.txt"), sql, {}, linha });
}

} // namespace sigfis::txt2019
