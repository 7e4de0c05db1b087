// Legal acts and prior instruments behind the commitments of the month.
#include "core/data/databasenumber.h"
#include "geradorxml.h"

#include "sqldespesa.h"

#include "platform/db/query.h"

namespace sigfis::xml {

namespace {

// Elements of groups 1, 2, 5 and 6 that the court takes without a legal act or prior instrument.
const QString elementosExcluidos = QStringLiteral(
    " AND NOT (C.GRUPO IN ('1', '2', '5', '6') AND C.ELEMENTO IN ('01', '03', '04', '06', '07', '08', '10', '11',"
    " '12', '13', '14', '15', '16', '17', '18', '19', '20', '21', '22', '23', '24', '25', '26', '27', '28', '29', '31',"
    " '41', '42', '43', '45', '46', '47', '48', '49', '53', '54', '55', '56', '57', '58', '59', '65', '70', '71', '72',"
    " '73', '74', '75', '76', '77', '81', '86', '91', '93', '94', '95', '96', '97', '98'))");

// Left joins, so a commitment with only an agreement, only a contract or neither keeps its row,
// with nulls in the missing part. The expressions that read CADCONV or CTR have to allow for those
// nulls. Both queries of this file append this text, so its aliases must not clash with the joins
// they add themselves.
const QString juncoesConvenioContrato
    = QStringLiteral(" LEFT JOIN CADCONV ON (CADCONV.PK_CADCONV = B.FK_CADCONV)"
                     " LEFT JOIN CONTRATOS CTR ON (CTR.PK_CONTRATOS = B.FK_CONTRATOS)");

// An agreement whose row exists with a type (each of its three kinds).
const QString comConvenio = QStringLiteral("B.CONVENIO IS NOT NULL AND CADCONV.TIPO IS NOT NULL");

// Trimmed and put in upper case, so ' Dispensa ' counts as 'DISPENSA' wherever the SQL compares
// it. A null stays null and matches neither of the two words.
const QString fundamentoLegal = QStringLiteral("UPPER(TRIM(B.FUNDLEGAL))");

} // namespace

// Builds the query shared by the two files below, which differ only in these four fragments. Each
// must fit its place: colunas has no comma at either end, juncoes starts with a space, filtro has
// no leading AND, and aposExclusao is empty or starts with " AND". A filter containing OR must
// come in its own parentheses, because it is joined to the other conditions with AND and would
// otherwise let rows escape them.
QString GeradorXml::SqlEmpenhoDocumento(
    const QString &colunas, const QString &juncoes, const QString &filtro, const QString &aposExclusao) const
{
    // The caller's joins come after the fixed ones and so may refer to B, C, TP, U and ENT. Its
    // columns go in through the same arg call as the budget unit, so they are not scanned for
    // placeholders again; a caller must fill its own first. Only positive values are kept, which
    // leaves annulments out of both files.
    return QStringLiteral("SELECT B.PKEMP, B.NEMPG AS NUMEROEMPENHO, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,"
                          " C.ORGAO AS ORGAO2, C.UNIDADE, %1 AS UNIDADEORCAMENTARIA, C.PODER || C.ORGAO AS ORGAO, %2"
                          " FROM DESPES B"
                          " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                          " INNER JOIN TABPROJATIV TP ON (TP.PROJATIV = C.PROJATIV AND TP.DB = C.DB)"
                          " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                          " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)")
               .arg(sqldespesa::unidadeOrcamentaria(), colunas)
        + juncoes + QStringLiteral(" WHERE %1 AND").arg(periodCondition(QStringLiteral("B.DATAE"))) + FiltroEmpresa
        + core::databaseFilter(m_dm, QStringLiteral("B"), QStringLiteral("AND")) + QStringLiteral(" AND ") + filtro
        + elementosExcluidos + aposExclusao + QStringLiteral(" AND C.EXTRA = 'N' AND B.VADEM > 0");
}

// Lists the commitments that rest on an agreement or a contract, with the kind, number and
// managing unit of that act. The query settles all three, so the second lambda only writes them
// and reports a missing number.
void GeradorXml::RemessaEmpenhoAtoJuridico()
{
    EscreveRemessa(
        { QStringLiteral("RemessaEmpenhoAtoJuridico"), QStringLiteral("EmpenhosAtosJuridicos"),
            QStringLiteral("EmpenhoAtoJuridico") },
        [this] {
            // Used as %2 in the columns below, with comConvenio as %1. The order of the two
            // arguments matters, since swapping them would give contracts the numbers of
            // agreements and the reverse.
            const QString contrato = QStringLiteral("B.CONTRATO IS NOT NULL");
            // The first matching branch wins, so an agreement comes before a contract: TIPO 3
            // gives '6' even if a contract of TIPOCO '43' is also present. An agreement without a
            // type makes its three tests null and falls through to the contract branches, and
            // comConvenio then sends the number and the unit the same way. A contract with none of
            // the listed kinds gives '1', unless the element is '85', which gives '8'. If nothing
            // matches, the kind is '-1' and the unit is that of the commitment's own entity.
            return SqlEmpenhoDocumento(
                QStringLiteral(
                    "B.CONVENIO, B.CONTRATO,"
                    " CASE WHEN B.CONVENIO IS NOT NULL AND CADCONV.TIPO NOT IN (1, 2, 3, 8, 9, 10) THEN '2'"
                    " WHEN B.CONVENIO IS NOT NULL AND CADCONV.TIPO IN (1, 2, 3, 8) THEN '6'"
                    " WHEN B.CONVENIO IS NOT NULL AND CADCONV.TIPO IN (9, 10) THEN '9'"
                    " WHEN %2 AND CTR.TIPOCO IN ('42', '43', '44', '45') THEN '3'"
                    " WHEN %2 AND CTR.TIPOCO = '56' THEN '5'"
                    " WHEN %2 AND CTR.TIPOCO IN ('33', '34', '35') THEN '7'"
                    " WHEN (%2 AND CTR.TIPOCO IN ('48', '49', '50')) OR C.ELEMENTO = '85' THEN '8'"
                    " WHEN %2 THEN '1' ELSE '-1' END AS TIPOATOJURIDICOKAVO,"
                    " CASE WHEN %1 THEN CADCONV.NUMCONV_PADRAOKAVO WHEN %2 OR C.ELEMENTO = '85' THEN CTR.SACOP"
                    " ELSE '' END AS ATOJURIDICOKAVO,"
                    " CASE WHEN %1 THEN ENT_CONV.CODAUDESP WHEN %2 OR C.ELEMENTO = '85' THEN ENT_CTR.CODAUDESP"
                    " ELSE ENT.CODAUDESP END AS CODIGOUNIDADEGESTORAATOJURIDICO")
                    .arg(comConvenio, contrato),
                juncoesConvenioContrato
                    + QStringLiteral(
                        " LEFT JOIN TABEMPRESA ENT_CTR ON (ENT_CTR.EMPRESA = CTR.EMPRESA AND ENT_CTR.DB = CTR.DB)"
                        " LEFT JOIN TABEMPRESA ENT_CONV ON (ENT_CONV.EMPRESA = CADCONV.EMPRESA"
                        " AND ENT_CONV.DB = CADCONV.DB)"),
                QStringLiteral("(B.CONVENIO IS NOT NULL OR COALESCE(B.CONTRATO, '') <> '')"), QString());
        },
        [this] {
            const QString tipo = Campo(QStringLiteral("TIPOATOJURIDICOKAVO"));
            // Kept as stored for the messages, so that the user sees the number from the query and
            // not the form written to the file.
            const QString numero = Campo(QStringLiteral("NUMEROEMPENHO"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroAtoJuridicoTCE"), Campo(QStringLiteral("ATOJURIDICOKAVO")));
            Elemento(QStringLiteral("CodigoUnidadeGestoraAtoJuridico"),
                Campo(QStringLiteral("CODIGOUNIDADEGESTORAATOJURIDICO")));
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoTipoAtoJuridico"), tipo);

            // The test comes after the last element, so the record is complete whether or not the
            // number is there. From here on there is only error reporting, and a row with a number
            // leaves without touching the status.
            if (!Campo(QStringLiteral("ATOJURIDICOKAVO")).trimmed().isEmpty())
                return;
            // These are the three kinds the query gives to agreements, so the message can name the
            // agreement and the screen where it is kept.
            if (tipo == u"2" || tipo == u"6" || tipo == u"9") {
                AdicionaErro(1, QStringLiteral("VAZIO"),
                    QStringLiteral("Nº Ato Jurídico KAVO do Convênio não pode ser vazio. Convênio Código: ")
                        + Campo(QStringLiteral("CONVENIO")) + QStringLiteral(" Empenho Número: ") + numero
                        + QStringLiteral(" , Verifique! "),
                    QStringLiteral("Módulo Contas >> Convênios/Termos"));
            } else if (tipo == u"1") {
                // Kind 1 is the general contract, the branch taken when no special TIPOCO and no
                // element '85' applies.
                AdicionaErro(1, QStringLiteral("VAZIO"),
                    QStringLiteral("Nº Ato Jurídico KAVO do Contrato não pode ser vazio. Contrato Código: ")
                        + Campo(QStringLiteral("CONTRATO")) + QStringLiteral(" Empenho Número: ") + numero
                        + QStringLiteral(" , Verifique! "),
                    QStringLiteral("Módulo Contas >> Contratos"));
            }
            // Outside the branches on purpose of its reach: an empty number sets the status for
            // every kind, also for those that add no message, such as '3' or '-1'.
            StatusXML = QStringLiteral("2");
        });
}

// Lists the commitments with a bidding process number or with one of the two legal grounds for
// buying without bidding. Element 36 is left out here; the commitment file gives those rows the
// justification code 10 for having no prior instrument.
void GeradorXml::RemessaEmpenhoInstrumentoPrevio()
{
    EscreveRemessa(
        { QStringLiteral("RemessaEmpenhoInstrumentoPrevio"), QStringLiteral("EmpenhosInstrumentosPrevios"),
            QStringLiteral("EmpenhoInstrumentoPrevio") },
        [this] {
            // NULLIF turns an empty code into null so that COALESCE moves on: for a DISPENSA with
            // nothing in B and '123' in LI, the number is '123'. INEXIGIBILIDADE reads the
            // commitment's own field alone, and other grounds skip that field. In the type, CARONA
            // = 'S' is tested first and gives '4' even when MODLIC is 'DIS1'. A ground of DISPENSA
            // gives '2' before 'INE9' is looked at. With no LI2 row and neither ground, the type
            // is empty. The unit falls back to the commitment's entity when the bidding has none.
            return SqlEmpenhoDocumento(
                QStringLiteral("COALESCE(B.PROCLIC, LI2.PROCLIC) AS PROCLIC, C.EMPRESA, B.FUNDLEGAL,"
                               " CASE WHEN %1 = 'INEXIGIBILIDADE' THEN B.LICITACAO_KAVO"
                               " WHEN %1 = 'DISPENSA' THEN COALESCE(NULLIF(B.LICITACAO_KAVO, ''),"
                               " NULLIF(LI.CODKAVO, ''), LI2.CODKAVO)"
                               " ELSE COALESCE(NULLIF(LI.CODKAVO, ''), LI2.CODKAVO) END AS ATOJURIDICOKAVO,"
                               " COALESCE(ENT_LIC.CODAUDESP, ENT.CODAUDESP) AS CODIGOUNIDADEGESTORAATOJURIDICO,"
                               " CASE WHEN LI2.CARONA = 'S' THEN '4'"
                               " WHEN LI2.MODLIC = 'DIS1' OR %1 = 'DISPENSA' THEN '2'"
                               " WHEN LI2.MODLIC = 'INE9' OR %1 = 'INEXIGIBILIDADE' THEN '3'"
                               " WHEN LI2.MODLIC NOT IN ('DIS1', 'INE9') THEN '1' ELSE '' END AS TIPOINSTRUMENTOPREVIO")
                    .arg(fundamentoLegal),
                QStringLiteral(
                    " LEFT JOIN CADLICITACAO LI ON (LI.PK_CADLICITACAO = B.FK_CADLICITACAO)"
                    " LEFT JOIN CADLIC LI2 ON (LI2.PK_CADLIC = LI.FK_CADLIC)"
                    " LEFT JOIN TABEMPRESA ENT_LIC ON (ENT_LIC.EMPRESA = LI2.EMPRESA AND ENT_LIC.DB = LI2.DB)")
                    + juncoesConvenioContrato,
                QStringLiteral("(COALESCE(B.PROCLIC, '') <> '' OR %1 IN ('INEXIGIBILIDADE', 'DISPENSA'))")
                    .arg(fundamentoLegal),
                QStringLiteral(" AND C.ELEMENTO <> '36'"));
        },
        [this] {
            const QString numero = Campo(QStringLiteral("NUMEROEMPENHO"));
            // The entity is read from the allotment row C, selected in this file's own columns for
            // use in the messages; it is not written to the record.
            const QString empresa = Campo(QStringLiteral("EMPRESA"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            Elemento(QStringLiteral("NumeroAtoJuridicoTCE"), Campo(QStringLiteral("ATOJURIDICOKAVO")));
            // This unit may differ from the one declaring the commitment, as the query prefers the
            // entity that owns the bidding.
            Elemento(QStringLiteral("CodigoUnidadeGestoraAtoJuridico"),
                Campo(QStringLiteral("CODIGOUNIDADEGESTORAATOJURIDICO")));
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("CodigoTipoInstrumentoPrevio"), Campo(QStringLiteral("TIPOINSTRUMENTOPREVIO")));

            // As in the legal acts file, the record is already written in full at this point, and
            // only a row without a number goes on to the messages.
            if (!Campo(QStringLiteral("ATOJURIDICOKAVO")).trimmed().isEmpty())
                return;
            const QString fundamento = Campo(QStringLiteral("FUNDLEGAL"));
            // The ground decides where the user has to make the correction: in the commitment
            // itself for these two, in the bidding register for the rest.
            if (fundamento == u"INEXIGIBILIDADE" || fundamento == u"DISPENSA") {
                AdicionaErro(1, QStringLiteral("VAZIO"),
                    QStringLiteral("Nº Ato Jurídico KAVO do empenho de inexigibilidade/dispensa não pode ser vazio."
                                   " INEXIGIBILIDADE ou DISPENSA Empenho Número: ")
                        + numero + QStringLiteral(" Entidade Número: ") + empresa + QStringLiteral(" , Verifique! "),
                    QStringLiteral("Módulo Contas >> Cad. Empenho da Despesa"));
            } else {
                // The process number shown is that of the commitment, or that of the bidding when
                // the commitment's is null.
                AdicionaErro(1, QStringLiteral("VAZIO"),
                    QStringLiteral("Nº Ato Jurídico KAVO da licitação não pode ser vazio. Licitação Número: ")
                        + Campo(QStringLiteral("PROCLIC")) + QStringLiteral(", Empenho Número: ") + numero
                        + QStringLiteral(", Entidade Número: ") + empresa + QStringLiteral(", Verifique! "),
                    QStringLiteral("Módulo Daridor >> Cad. Licitação"));
            }
            // Both branches add a message, and the status is set once after them.
            StatusXML = QStringLiteral("2");
        });
}

} // namespace sigfis::xml
