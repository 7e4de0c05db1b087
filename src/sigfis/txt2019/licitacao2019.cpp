// Bid files.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"

namespace sigfis::txt2019 {

using enum TipoCampo;

namespace {

QString codigoModalidade(const QString &modalidade)
{
    static const QHash<QString, QString> codigos = {
        { QStringLiteral("CCO2"), QStringLiteral("23") },
        { QStringLiteral("CCO5"), QStringLiteral("23") },
        { QStringLiteral("TOM3"), QStringLiteral("24") },
        { QStringLiteral("TOM6"), QStringLiteral("24") },
        { QStringLiteral("CON4"), QStringLiteral("22") },
        { QStringLiteral("CON7"), QStringLiteral("22") },
        { QStringLiteral("PP01"), QStringLiteral("14") },
        { QStringLiteral("PE01"), QStringLiteral("15") },
    };
    return codigos.value(modalidade);
}

QString codigoCriterio(const QString &criterio)
{
    static const QHash<QString, QString> codigos = {
        { QStringLiteral("Menor Preco Unitario"), QStringLiteral("3") },
        { QStringLiteral("Menor Preco Global"), QStringLiteral("2") },
        { QStringLiteral("Melhor Tecnica"), QStringLiteral("4") },
        { QStringLiteral("Tecnica e Preco"), QStringLiteral("7") },
    };
    return codigos.value(criterio);
}

QString codigoRegime(const QString &regime)
{
    static const QHash<QString, QString> codigos = {
        { QStringLiteral("Empreitada Integral"), QStringLiteral("2") },
        { QStringLiteral("Empreitada por Preço Global"), QStringLiteral("4") },
        { QStringLiteral("Empreitada por Preço Unitário"), QStringLiteral("5") },
        { QStringLiteral("Tarefa"), QStringLiteral("6") },
        { QStringLiteral("Contratação Integrada (RDC)"), QStringLiteral("10") },
    };
    return codigos.value(regime, QStringLiteral("9"));
}

const QString solucaoFornecedor
    = QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES");

} // namespace

void TdmGeral_2019::GeraLicitaca()
{
    const auto sql = [this] {
        return QStringLiteral("WITH T AS (SELECT DISTINCT ") + NumeroLicitacao(QStringLiteral("A"))
            + QStringLiteral(" AS NUMLIC, A.MODLIC, A.DISCR7, A.DTENC,"
                             " CAST(CASE WHEN EXISTS (SELECT 1 FROM PARECERLIC Z WHERE Z.NUMLIC = A.NUMLIC"
                             " AND Z.DB = A.DB AND Z.PARECER IN ('E', 'J', 'O')")
            + core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND"))
            + QStringLiteral(
                ") THEN '1' ELSE '2' END AS VARCHAR(1)) AS PARECERPREVIO,"
                " (SELECT FIRST 1 Z.TIPOEXECUCAO FROM CADPROLIC Z WHERE Z.NUMLIC = A.NUMLIC AND Z.DB = A.DB"
                " AND Z.TIPOEXECUCAO IS NOT NULL")
            + core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND"))
            + QStringLiteral(" ORDER BY Z.PK_CADPROLIC) AS TIPOEXECUCAO,"
                             " (SELECT FIRST 1 P.DTPUB FROM PUBLICLIC P WHERE P.NUMLIC = A.NUMLIC AND P.DB = A.DB")
            + core::databaseFilter(m_dm, QStringLiteral("P"), QStringLiteral("AND"))
            + QStringLiteral(" ORDER BY P.PK_PUBLICLIC) AS DTPUBL,"
                             " (SELECT FIRST 1 SUBSTRING(F.NOMFOR_FANT FROM 1 FOR 50) FROM PUBLICLIC P"
                             " INNER JOIN DESFOR F ON (F.CODIF = P.CODIF AND F.DB = P.DB)"
                             " WHERE P.NUMLIC = A.NUMLIC AND P.DB = A.DB")
            + core::databaseFilter(m_dm, QStringLiteral("P"), QStringLiteral("AND"))
            + QStringLiteral(" ORDER BY P.PK_PUBLICLIC) AS IMPRENSA, A.NROPUBL, A.DISCR, A.NUMPRO, A.MASCMOD, ")
            + AnoMesDe(QStringLiteral("A.DTENC"))
            + QStringLiteral(
                ", A.DTHOM, A.DATAE, A.DTREAL,"
                " CAST(CASE WHEN A.COMP = 4 THEN '2' WHEN A.COMP = 5 THEN '3' ELSE '1' END AS VARCHAR(1))"
                " AS TIPO_HOMOLOGACAO,"
                " COALESCE((SELECT SUM(IC.VALTOT) FROM ICADORC_COT IC"
                " INNER JOIN ICADORC I ON (I.ID_CADORC = IC.ID_CADORC AND I.ITEM = IC.ITEM AND I.DB = IC.DB)"
                " INNER JOIN CADORC O ON (O.ID_CADORC = IC.ID_CADORC AND O.DB = IC.DB)"
                " WHERE (IC.FLG_ACEITO = 'S' OR IC.FLG_ACEITO IS NULL) AND I.CODCCUSTO = B.CODCCUSTO"
                " AND O.NUMLIC = A.NUMLIC AND O.LIBERADO_TELA = 'L'")
            + core::databaseFilter(m_dm, QStringLiteral("IC"), QStringLiteral("AND"))
            + QStringLiteral("), 0) AS VALOR"
                             " FROM CADPRO B INNER JOIN CADLIC A ON (A.NUMLIC = B.NUMLIC AND A.DB = B.DB)"
                             " LEFT JOIN CENTROCUSTO C ON (C.CODCCUSTO = B.CODCCUSTO AND C.DB = B.DB)"
                             " WHERE A.MODLIC NOT IN ('DIS1', 'INE9') AND A.DTADJ IS NOT NULL AND C.EMPRESA = :EMPRESA")
            + FiltroDestino() + core::databaseFilter(m_dm, QStringLiteral("B"), QStringLiteral("AND"))
            + QStringLiteral(" AND ") + periodo().between(QStringLiteral("A.DTHOM"))
            + QStringLiteral(
                ")"
                " SELECT NUMLIC, MODLIC, DISCR7, DTENC, PARECERPREVIO, TIPOEXECUCAO, DTPUBL, IMPRENSA, NROPUBL,"
                " DISCR, NUMPRO, MASCMOD, ANO, MES, DTHOM, DATAE, DTREAL, TIPO_HOMOLOGACAO, SUM(VALOR) AS VALOR"
                " FROM T GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18");
    };
    const auto linha = [this] {
        const QString numero = Campo(QStringLiteral("NUMLIC"));
        // A modality or criterion without court code is written blank and reported, never with another bid's code.
        const QString modalidade = codigoModalidade(Campo(QStringLiteral("MODLIC")));
        if (modalidade.isEmpty()) {
            AdicionaErro(0, numero,
                QStringLiteral("MODALIDADE SEM CODIGO DO SIGFIS (") + Campo(QStringLiteral("MODLIC")) + u')',
                QStringLiteral("INFORME A MODALIDADE DA LICITACAO NO MODULO DE COMPRAS"));
            STATUS_TXT = QStringLiteral("2");
        }
        const QString criterio = codigoCriterio(Campo(QStringLiteral("DISCR7")));
        if (criterio.isEmpty()) {
            AdicionaErro(0, numero,
                QStringLiteral("CRITERIO DE JULGAMENTO SEM CODIGO DO SIGFIS (") + Campo(QStringLiteral("DISCR7"))
                    + u')',
                QStringLiteral("INFORME O CRITERIO DE JULGAMENTO DA LICITACAO NO MODULO DE COMPRAS"));
            STATUS_TXT = QStringLiteral("2");
        }
        Registro(606,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 36, Bruto, numero },
                { 41, 8, Data, Campo(QStringLiteral("DTPUBL")) },
                { 49, 8, Branco },
                { 57, 40, Bruto, Campo(QStringLiteral("IMPRENSA")) },
                { 97, 50, Branco },
                { 147, 300, Bruto, core::RemoveQuebras(Campo(QStringLiteral("DISCR"))) },
                { 447, 16, Branco },
                { 463, 2, Numero, modalidade },
                { 465, 18, Branco },
                { 483, 16, Bruto, Campo(QStringLiteral("MASCMOD")) },
                { 499, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 505, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 521, 1, Bruto, criterio },
                { 522, 1, Bruto, codigoRegime(Campo(QStringLiteral("TIPOEXECUCAO"))) },
                { 523, 1, Bruto, Campo(QStringLiteral("PARECERPREVIO")) },
                { 524, 16, Branco },
                { 540, 8, Data, Campo(QStringLiteral("DTHOM")) },
                { 548, 50, Branco },
                { 598, 8, Data, Campo(QStringLiteral("DTREAL")) },
                { 606, 1, Numero, Campo(QStringLiteral("TIPO_HOMOLOGACAO")) },
            });
    };
    EscreveArquivo({ QStringLiteral("Licitaca.txt"), sql, {}, linha });
}

// The condition of the files of bids closed in the month: adjudicated, closed within the period.
QString TdmGeral_2019::FiltroLicitacaoEncerrada(const QString &alias) const
{
    return QStringLiteral(" AND %1.DTADJ IS NOT NULL AND ").arg(alias)
        + periodo().between(alias + QStringLiteral(".DTENC"));
}

void TdmGeral_2019::GeraConvLict()
{
    const auto sql = [this] {
        return QStringLiteral("SELECT DISTINCT ") + NumeroLicitacao(QStringLiteral("CADLIC"))
            + QStringLiteral(" AS NUMLIC, DESFOR.INSMF, DESFOR.NOME,"
                             " (SELECT FIRST 1 P.DTPUB FROM PUBLICLIC P WHERE P.NUMLIC = CADLIC.NUMLIC"
                             " AND P.DB = CADLIC.DB")
            + core::databaseFilter(m_dm, QStringLiteral("P"), QStringLiteral("AND"))
            + QStringLiteral(" ORDER BY P.PK_PUBLICLIC) AS DTPUB, DESDIS.EMPRESA, ")
            + AnoMesDe(QStringLiteral("CADLIC.DATAE"))
            + QStringLiteral(", DESFOR.CODIF FROM CADPRO"
                             " INNER JOIN CADEST ON (CADEST.CADPRO = CADPRO.CADPRO AND CADEST.DB = CADPRO.DB)"
                             " INNER JOIN DESFOR ON (DESFOR.CODIF = CADPRO.CODIF AND DESFOR.DB = CADPRO.DB)"
                             " INNER JOIN CADLIC ON (CADLIC.NUMLIC = CADPRO.NUMLIC AND CADLIC.DB = CADPRO.DB)"
                             " LEFT JOIN DESDIS ON (DESDIS.FICHA = CADPRO.FICHA AND DESDIS.DB = CADPRO.DB)"
                             " LEFT JOIN CENTROCUSTO C ON (C.CODCCUSTO = CADPRO.CODCCUSTO AND C.DB = CADPRO.DB)"
                             " WHERE (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL)")
            + FiltroDestino() + core::databaseFilter(m_dm, QStringLiteral("CADPRO"), QStringLiteral("AND"))
            + FiltroLicitacaoEncerrada(QStringLiteral("CADLIC")) + QStringLiteral(" ORDER BY 1, 8");
    };
    const auto linha = [this] {
        const QString documento = Campo(QStringLiteral("INSMF"));
        if (!core::ValidaCPFCNPJ(documento)) {
            AdicionaErro(19, Campo(QStringLiteral("CODIF")),
                QStringLiteral("CPF/CNPJ INVALIDO (COD. ") + Campo(QStringLiteral("CODIF")) + u')', solucaoFornecedor);
            STATUS_TXT = QStringLiteral("2");
        }
        Registro(119,
            {
                { 1, 36, Bruto, Campo(QStringLiteral("NUMLIC")) },
                { 37, 4, Numero, VarUNIDADE },
                { 41, 1, Numero, core::RetornaTipoPessoa(documento, QStringLiteral("1"), QStringLiteral("2")) },
                { 42, 14, Bruto, core::RetiraNaoNumericos(documento) },
                { 56, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 106, 8, Data, Campo(QStringLiteral("DTPUB")) },
                { 114, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
            });
    };
    EscreveArquivo({ QStringLiteral("ConvLict.txt"), sql, {}, linha });
}

void TdmGeral_2019::GeraPubLic()
{
    const auto sql = [this] {
        return QStringLiteral("SELECT DISTINCT ") + NumeroLicitacao(QStringLiteral("A"))
            + QStringLiteral(" AS NUMLIC, P.DTPUB, P.TIPOPUBL, ") + AnoMesDe(QStringLiteral("P.DTPUB"))
            + QStringLiteral(" FROM PUBLICLIC P INNER JOIN CADLIC A ON (A.NUMLIC = P.NUMLIC AND A.DB = P.DB)"
                             " LEFT JOIN CADPRO B ON (B.NUMLIC = P.NUMLIC AND B.DB = P.DB)"
                             " LEFT JOIN CENTROCUSTO C ON (C.CODCCUSTO = B.CODCCUSTO AND C.DB = B.DB)"
                             " WHERE P.DTPUB IS NOT NULL AND ")
            + periodo().between(QStringLiteral("P.DTPUB")) + QStringLiteral(" AND C.EMPRESA = :EMPRESA")
            + FiltroDestino() + core::databaseFilter(m_dm, QStringLiteral("P"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        Registro(110,
            {
                { 1, 36, Bruto, Campo(QStringLiteral("NUMLIC")) },
                { 37, 4, Numero, VarUNIDADE },
                { 41, 8, Data, Campo(QStringLiteral("DTPUB")) },
                { 49, 6, Numero, QString::number(m_registros + 1) },
                { 55, 50, Texto, Campo(QStringLiteral("TIPOPUBL")) },
                { 105, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
            });
    };
    EscreveArquivo({ QStringLiteral("PubLic.txt"), sql, {}, linha });
}

void TdmGeral_2019::GeraItemLic()
{
    const auto sql = [this] {
        const QString parte = QStringLiteral("SELECT ") + NumeroLicitacao(QStringLiteral("L"))
            + QStringLiteral(" AS NUMLIC, A.ITEMP AS ITEM, %1 AS DISC1, L.DTENC, ")
            + AnoMesDe(QStringLiteral("L.DTENC"))
            + QStringLiteral(", %2 AS UNID1, %3 AS QUAN1 FROM CADPRO A"
                             " INNER JOIN CADEST E ON (E.CADPRO = A.CADPRO AND E.DB = A.DB)"
                             " INNER JOIN CADLIC L ON (L.NUMLIC = A.NUMLIC AND L.DB = A.DB)"
                             " LEFT JOIN DESDIS D ON (D.FICHA = A.FICHA AND D.DB = A.DB)"
                             " LEFT JOIN CENTROCUSTO C ON (C.CODCCUSTO = A.CODCCUSTO AND C.DB = A.DB)%4"
                             " WHERE (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL)")
            + FiltroDestino() + QStringLiteral(" AND L.DTENC IS NOT NULL AND ")
            + periodo().between(QStringLiteral("L.DTENC")) + QStringLiteral(" AND A.SUBEM = 1")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" AND %5 GROUP BY 1, 2, 3, 4, 5, 6, 7");
        const QString global = QStringLiteral("UPPER(TRIM(COALESCE(L.DISCR7, ''))) CONTAINING 'GLOBAL'");
        // Descriptions and units longer than the union's columns are cut, never refused by the cast.
        return parte.arg(QStringLiteral("CAST(SUBSTRING(COALESCE(LT.DESCR, 'LOTE ' || A.ITEMP) FROM 1 FOR 200)"
                                        " AS VARCHAR(200))"),
                   QStringLiteral("CAST('' AS VARCHAR(10))"), QStringLiteral("CAST(1 AS NUMERIC(18, 2))"),
                   QStringLiteral(" LEFT JOIN CADLOTELIC LT ON (LT.NUMLIC = A.NUMLIC AND LT.DB = A.DB"
                                  " AND LT.LOTELIC = LPAD(A.ITEMP, 8, '0'))"),
                   global)
            + QStringLiteral(" UNION ALL ")
            + parte.arg(QStringLiteral("CAST(SUBSTRING(E.DISC1 FROM 1 FOR 200) AS VARCHAR(200))"),
                QStringLiteral("CAST(SUBSTRING(E.UNID1 FROM 1 FOR 10) AS VARCHAR(10))"),
                QStringLiteral("CAST(SUM(A.QUAN1) AS NUMERIC(18, 2))"), QString(), QStringLiteral("NOT ") + global);
    };
    const auto linha = [this] {
        Registro(139,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 36, Bruto, Campo(QStringLiteral("NUMLIC")) },
                { 41, 6, Numero, Campo(QStringLiteral("ITEM")) },
                { 47, 60, Texto, Campo(QStringLiteral("DISC1")) },
                { 107, 8, Data, Campo(QStringLiteral("DTENC")) },
                { 115, 16, Valor, Campo(QStringLiteral("QUAN1")) },
                { 131, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 137, 3, Texto, Campo(QStringLiteral("UNID1")) },
            });
    };
    EscreveArquivo({ QStringLiteral("ItemLic.txt"), sql, {}, linha });
}

void TdmGeral_2019::GeraPartLic()
{
    const auto sql = [this] {
        return QStringLiteral("SELECT DISTINCT ") + NumeroLicitacao(QStringLiteral("CADLIC"))
            + QStringLiteral(" AS NUMLIC, DESFOR.INSMF, CAST('3' AS VARCHAR(1)) AS PARTC, PROLIC.NOME, ")
            + AnoMesDe(QStringLiteral("CADLIC.DATAE"))
            + QStringLiteral(", PROLIC.STATUS, DESFOR.CODIF FROM PROLIC"
                             " INNER JOIN CADLIC ON (CADLIC.NUMLIC = PROLIC.NUMLIC AND CADLIC.DB = PROLIC.DB)"
                             " INNER JOIN DESFOR ON (DESFOR.CODIF = PROLIC.CODIF AND DESFOR.DB = PROLIC.DB)"
                             " INNER JOIN CADPRO D ON (D.NUMLIC = PROLIC.NUMLIC AND D.DB = PROLIC.DB)"
                             " LEFT JOIN CENTROCUSTO C ON (C.CODCCUSTO = D.CODCCUSTO AND C.DB = D.DB)"
                             " WHERE CADLIC.DTENC IS NOT NULL AND ")
            + periodo().between(QStringLiteral("CADLIC.DTENC")) + QStringLiteral(" AND C.EMPRESA = :EMPRESA")
            + FiltroDestino() + core::databaseFilter(m_dm, QStringLiteral("PROLIC"), QStringLiteral("AND"))
            + QStringLiteral(" ORDER BY 1, 8");
    };
    const auto linha = [this] {
        const QString documento = Campo(QStringLiteral("INSMF"));
        // Reported, but the file keeps its status: the participant's record is complete without it.
        if (!core::ValidaCPFCNPJ(documento)) {
            AdicionaErro(45, Campo(QStringLiteral("CODIF")),
                QStringLiteral("CPF/CNPJ INVALIDO (COD. ") + Campo(QStringLiteral("CODIF")) + u')',
                solucaoFornecedor + QStringLiteral("\" "));
        }
        Registro(127,
            {
                { 1, 36, Bruto, Campo(QStringLiteral("NUMLIC")) },
                { 37, 4, Numero, VarUNIDADE },
                { 41, 1, Numero, core::RetornaTipoPessoa(documento, QStringLiteral("1"), QStringLiteral("2")) },
                { 42, 14, Bruto, core::RetiraNaoNumericos(documento) },
                { 56, 1, Numero, Campo(QStringLiteral("PARTC")) },
                { 57, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 107, 14, Branco },
                { 121, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 127, 1, Bruto, Campo(QStringLiteral("STATUS")) == u"A" ? QStringLiteral("S") : QStringLiteral("N") },
            });
    };
    EscreveArquivo({ QStringLiteral("PartLic.txt"), sql, {}, linha });
}

void TdmGeral_2019::GeraCotacao()
{
    const auto sql = [this] {
        const QString final
            = QStringLiteral("FROM CADPRO_FINAL F WHERE F.NUMLIC = CADPRO.NUMLIC AND F.ULT_SESSAO = CADPRO.ULT_SESSAO"
                             " AND F.CODIF = CADPRO.CODIF AND F.ITEMP = CADPRO.ITEMP AND F.DB = CADPRO.DB");
        return QStringLiteral("SELECT DISTINCT ") + NumeroLicitacao(QStringLiteral("CADLIC"))
            + QStringLiteral(" AS NUMLIC, DESFOR.INSMF, CAST(CASE"
                             " WHEN CADPRO.SUBEM = 1 AND COALESCE(CADPRO.STATUS, 'C') = 'C' THEN '1'"
                             " WHEN CADPRO.SUBEM > 1 AND COALESCE(CADPRO.STATUS, 'C') = 'C' THEN '2'"
                             " WHEN CADPRO.VATO1 > 0 AND CADPRO.STATUS = 'D' THEN '4' ELSE '6' END AS VARCHAR(1))"
                             " AS STATUS, COALESCE((SELECT FIRST 1 F.ITEMP ")
            + final + QStringLiteral("), 0) AS ITEM, COALESCE(CADPRO.SUBEM, 0) AS SUBEM, ")
            + AnoMesDe(QStringLiteral("CADLIC.DATAE")) + QStringLiteral(", COALESCE((SELECT SUM(COALESCE(F.VAUNF, 0)) ")
            + final
            + QStringLiteral("), 0) AS VAUN1 FROM CADPRO"
                             " INNER JOIN CADLIC ON (CADLIC.NUMLIC = CADPRO.NUMLIC AND CADLIC.DB = CADPRO.DB)"
                             " INNER JOIN CADEST ON (CADEST.CADPRO = CADPRO.CADPRO AND CADEST.DB = CADPRO.DB)"
                             " INNER JOIN DESFOR ON (DESFOR.CODIF = CADPRO.CODIF AND DESFOR.DB = CADPRO.DB)"
                             " LEFT JOIN DESDIS ON (DESDIS.FICHA = CADPRO.FICHA AND DESDIS.DB = CADPRO.DB)"
                             " LEFT JOIN CENTROCUSTO C ON (C.CODCCUSTO = CADPRO.CODCCUSTO AND C.DB = CADPRO.DB)"
                             " WHERE (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL)")
            + FiltroDestino() + core::databaseFilter(m_dm, QStringLiteral("CADPRO"), QStringLiteral("AND"))
            + FiltroLicitacaoEncerrada(QStringLiteral("CADLIC")) + QStringLiteral(" ORDER BY 1, 2, 3, 4");
    };
    const auto linha = [this] {
        Registro(115,
            {
                { 1, 36, Bruto, Campo(QStringLiteral("NUMLIC")) },
                { 37, 4, Numero, VarUNIDADE },
                { 41, 14, Bruto, core::RetiraNaoNumericos(Campo(QStringLiteral("INSMF"))) },
                { 55, 6, Numero, Campo(QStringLiteral("ITEM")) },
                { 61, 32, Branco },
                { 93, 1, Bruto, Campo(QStringLiteral("STATUS")) },
                { 94, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 100, 16, Valor, Campo(QStringLiteral("VAUN1")) },
            });
    };
    EscreveArquivo({ QStringLiteral("Cotacao.txt"), sql, {}, linha });
}

} // namespace sigfis::txt2019
