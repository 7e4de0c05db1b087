// Commitment files: the commitments of the month and their annulments, each with its split by sub-element.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sqldespesa.h"

#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/data/sqlslots.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/query.h"

namespace sigfis::xml {

// The sub-elements of one commitment (or annulment) key, summed per court nature; an annulment's values positive.
// Only rows of the session's database: keys repeat across database numbers.
void GeradorXml::BlocoSubElementosEmpenho(const VarianteLista &variante, const QString &coluna)
{
    // The variant's flag decides both which rows are summed and the sign of the sum, so the
    // commitment and annulment files share this one path. It is copied by value into the lambda
    // below, which stays correct whenever it is run.
    const bool anulacao = variante.anulacao;
    // The last key argument, Campo(coluna), is read from the row the caller is writing at that
    // moment, so this call has to happen while that row is current. The caller names the column
    // that holds its own PKEMP: PKEMP itself for commitments, the alias NUMEROANULACAO for
    // annulments.
    LinhasPorChave::Linhas subElementos = LinhasDoRegistro(
        ConsultaDoRegistro::SubElementosEmpenho, anulacao,
        [this, anulacao] {
            // The same expression serves as the CATEC column and as the grouping below. If the two
            // differed, the database would reject the query or split the sums in another way.
            const QString natureza = sqldespesa::naturezaDespesa(QStringLiteral("CT"), QStringLiteral("DESPES"), false);
            ConsultaPorChave consulta;
            // Annulment rows hold negative values, so each is multiplied by -1 before the sum:
            // rows of -100 and -50 under one nature give 150. The annulment query turns the sign
            // of its total the same way, which keeps the total and its split comparable.
            consulta.colunas = QStringLiteral("%1 AS CATEC, SUM(DESPES.VADEM%2) AS VALOR")
                                   .arg(natureza, anulacao ? QStringLiteral(" * -1") : QString());
            // DESDIS is reached here through the foreign key on the row, not through FICHA and DB
            // as in the main queries. It has to be joined before TABCATEC, whose join condition is
            // built from both the expense row and its classification.
            consulta.origem = QStringLiteral(" FROM DESPES"
                                             " INNER JOIN DESDIS ON (DESDIS.PK_DESDIS = DESPES.FK_DESDIS)"
                                             " INNER JOIN TABCATEC CT ON %1")
                                  .arg(sqldespesa::juncaoClassificacao(QStringLiteral("CT"), QStringLiteral("DESPES")));
            consulta.chave = QStringList { QStringLiteral("DESPES.PKEMP") };
            consulta.parametros = QStringList { QStringLiteral("PKEMP") };
            consulta.tabelaDoBanco = QStringLiteral("DESPES");
            // Grouping by nature alone gives the split within one key, as the key column and its
            // parameter are set apart in chave and parametros. Two rows of 30 and 20 with the same
            // nature become one sub-element of 50.
            consulta.agrupamento = natureza;
            // An annulment's key is that of a row pointing to the annulled commitment.
            consulta.chavesDoPeriodo = ChavesDosEmpenhosDoPeriodo(anulacao);
            return consulta;
        },
        {}, { Campo(coluna) }, false);
    // The variant goes along because it carries the names of the list element and of the item
    // element, which differ between the two files.
    ListaSubElementos(variante, subElementos);
}

// Two lambdas do the work: the first returns the query text, the second writes one record from the
// current row. They are tied by the column aliases alone, so an alias renamed in the SELECT must
// also be renamed in the Campo calls, and in the column name given to BlocoSubElementosEmpenho.
void GeradorXml::RemessaEmpenho()
{
    EscreveRemessa(
        { QStringLiteral("RemessaEmpenho"), QStringLiteral("Empenhos"), QStringLiteral("Empenho"), true },
        [this] {
            // The text ends in "AND", so FiltroEmpresa must follow at once as a bare condition,
            // and the later pieces bring their own AND. The foreign slot has no comma after it:
            // its fragment must be empty or end in one. TABCATEC takes the classification of the
            // commitment first and that of the DESDIS row when it is null. The inner joins drop a
            // commitment with no matching creditor, unit, entity or action. VADEM > 0 leaves the
            // negative rows to the annulment file, and a zero row goes to neither.
            return core::fillSlots(
                       u"SELECT B.PKEMP, B.NEMPG AS NUMEROEMPENHO, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,"
                       " B.DATAE AS DATA, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV,"
                       " CASE WHEN B.TPEM = 'ES' THEN '1' WHEN B.TPEM = 'GL' THEN '2' ELSE '3' END AS TIPO,"
                       " {actionType} AS TIPO_PROJATIV, {nature} AS CATEC, C.FONTE_STN, C.ORGAO AS ORGAO2,"
                       " C.UNIDADE, {budgetUnit} AS UNIDADEORCAMENTARIA, C.PODER || C.ORGAO AS ORGAO,"
                       " SUBSTRING(B.PRODU FROM 1 FOR 255) AS HISTORICO, DESFOR.NOME AS NOMECREDOR,"
                       " DESFOR.INSMF AS CPFCREDOR, {creditorKind} AS TIPOPESSOA,{foreign}"
                       " C.COMPFR_STN AS COMPLEMENTOFONTE,"
                       " COALESCE(B.KAVOQZ_CONTRATO, 0) AS JUSTIFATOJURIDICOVINCULADO,"
                       " CASE WHEN C.ELEMENTO = '36' THEN 10 ELSE COALESCE(B.KAVOQZ_LICITACAO, 0) END"
                       " AS JUSTIFINSTRUMENTOPREVIOVINC,"
                       " ENT.CPF_ORDENA AS CPFORDENADOR, ENT.EMPRESA, B.VADEM AS VALOR"
                       " FROM DESPES B"
                       " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                       " INNER JOIN TABPROJATIV TP ON (TP.PROJATIV = C.PROJATIV AND TP.DB = C.DB)"
                       " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                       " INNER JOIN DESFOR ON (DESFOR.CODIF = B.CODIF AND DESFOR.DB = B.DB)"
                       " INNER JOIN TABCATEC CT ON (CT.PK_TABCATEC = COALESCE(B.FK_TABCATEC, C.FK_TABCATEC))"
                       " WHERE {period} AND",
                       { { u"actionType", sqldespesa::tipoProjativ(QStringLiteral("TP")) },
                           { u"nature", sqldespesa::naturezaDespesa(QStringLiteral("CT"), QStringLiteral("C"), true) },
                           { u"budgetUnit", sqldespesa::unidadeOrcamentaria() },
                           { u"creditorKind", sqldespesa::tipoPessoa(QStringLiteral("DESFOR"), !Leiaute2024()) },
                           { u"foreign", sqldespesa::estrangeiro(QStringLiteral("DESFOR"), !Leiaute2024()) },
                           { u"period", periodCondition(QStringLiteral("B.DATAE")) } })
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("B"), QStringLiteral("AND"))
                + QStringLiteral(" AND C.EXTRA = 'N' AND B.VADEM > 0");
        },
        [this] {
            // A justification is sent only when it is a code of 1 or more. The query turns a null
            // into 0, so a commitment without one gives a nil element, while element 36, forced to
            // 10 in the query, gives 10. The element is written in both cases, so the record keeps
            // its shape.
            const auto justificativa = [this](const QString &elemento, const QString &coluna) {
                const QString codigo = Campo(coluna);
                if (core::parseInteger(codigo) < 1)
                    ElementoNil(elemento);
                else
                    Elemento(elemento, codigo);
            };
            // Trimmed because it is compared with "2" below to choose the width of the creditor's
            // document; a padded value would fail that test and get the wrong width.
            const QString tipoPessoa = Campo(QStringLiteral("TIPOPESSOA")).trimmed();
            const QString ordenador = Campo(QStringLiteral("CPFORDENADOR"));

            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            // This helper takes the name of the column, not its value. The error text further down
            // uses the plain NUMEROEMPENHO from the row instead.
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("Data"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATA")), 10));
            // The query has already mapped the type: 'ES' becomes 1, 'GL' becomes 2, and anything
            // else, null included, becomes 3.
            Elemento(QStringLiteral("Tipo"), Campo(QStringLiteral("TIPO")));
            Elemento(QStringLiteral("CodigoFuncao"), Campo(QStringLiteral("FUNCAO")));
            Elemento(QStringLiteral("CodigoSubFuncao"), Campo(QStringLiteral("SUBFUNCAO")));
            Elemento(QStringLiteral("CodigoAcao"), Campo(QStringLiteral("PROJATIV")));
            Elemento(QStringLiteral("TipoAcao"), Campo(QStringLiteral("TIPO_PROJATIV")));
            Elemento(QStringLiteral("CodigoPrograma"), Campo(QStringLiteral("PROGRAMA")));
            Elemento(QStringLiteral("NaturezaDespesa"), Campo(QStringLiteral("CATEC")));
            Elemento(QStringLiteral("FonteRecurso"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("FONTE_STN")), 4));
            Elemento(QStringLiteral("CodigoAcompanhamentoExecucaoOrcamentaria"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("COMPLEMENTOFONTE")), 4));
            Elemento(
                QStringLiteral("ValorEmpenho"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR")), 16));
            // The query cuts the history to 255 characters, and line breaks are removed only
            // afterwards, so the text written is never taken from beyond that cut.
            Elemento(QStringLiteral("Historico"), core::RemoveQuebras(Campo(QStringLiteral("HISTORICO"))));
            Elemento(QStringLiteral("NomeCredor"), Campo(QStringLiteral("NOMECREDOR")));
            // Type "2" gets a width of 11, every other type 14. The type itself comes from the
            // query, where it depends on the layout in use.
            Elemento(QStringLiteral("CnpjCpfNifCredor"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CPFCREDOR")), tipoPessoa == u"2" ? 11 : 14));
            Elemento(QStringLiteral("TipoPessoa"), tipoPessoa);
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            justificativa(
                QStringLiteral("CodigoJustificativaAusenciaAtoJuridico"), QStringLiteral("JUSTIFATOJURIDICOVINCULADO"));
            justificativa(QStringLiteral("CodigoJustificativaAusenciaInstrumentoPrevio"),
                QStringLiteral("JUSTIFINSTRUMENTOPREVIOVINC"));
            // A missing authoriser does not stop the record: the element goes out as nil, the user
            // is told which entity and commitment to correct and on which screen, and the
            // sub-elements still follow.
            if (ordenador.trimmed().isEmpty()) {
                ElementoNil(QStringLiteral("CpfOrdenador"));
                AdicionaErro(1, QStringLiteral("VAZIO"),
                    QStringLiteral("Autorizador da Despesa não foi informado para a Entidade nº")
                        + Campo(QStringLiteral("EMPRESA")) + QStringLiteral(" do empenho nº ")
                        + Campo(QStringLiteral("NUMEROEMPENHO")) + QStringLiteral(", Verifique! "),
                    QStringLiteral(
                        "Módulo Contas >> Cadastros Auxiliares >> Entidades Contábeis >> Campo Autorizador de"
                        " Despesa. "));
                // The mark belongs to the generator, not to the row. Nothing in this callback sets
                // it back, so one commitment without an authoriser is enough to leave it at "2"
                // after later good rows.
                StatusXML = QStringLiteral("2");
            } else {
                Elemento(QStringLiteral("CpfOrdenador"), FormataCampo(QStringLiteral("SR"), ordenador, 11));
            }
            // Called inside the open record, so the split is nested in its commitment. PKEMP is
            // the key here because NEMPG is only the number shown to the user.
            BlocoSubElementosEmpenho(
                { QStringLiteral("SubElementos"), QStringLiteral("EmpenhoSubElemento") }, QStringLiteral("PKEMP"));
            // The condition must match the flag given to sqldespesa::estrangeiro in the query. If
            // only one of them changed, this would read a column that the query may not have
            // selected.
            if (!Leiaute2024())
                Elemento(QStringLiteral("FornecedorEstrangeiro"), Campo(QStringLiteral("ESTRANGEIRO")).trimmed());
        });
}

// An annulment is itself a row of DESPES, with a negative value and a pointer to another
// commitment. The record therefore draws on two rows: B, the annulment, and EMP_ORIG, the
// commitment it reduces.
void GeradorXml::RemessaAnulacaoDeEmpenho()
{
    EscreveRemessa(
        { QStringLiteral("RemessaAnulacaoDeEmpenho"), QStringLiteral("AnulacoesDeEmpenho"),
            QStringLiteral("AnulacaoDeEmpenho") },
        [this] {
            // The period tests the date of the annulment, while the year comes from the original:
            // a commitment of December 2023 annulled in February 2024 is reported in February with
            // AnoEmpenho 2023. EMP_ORIG is an inner join, so an annulment whose original is not
            // found is left out. A value of -250 is selected as 250. The user join must provide
            // the alias SENHA, since the SELECT reads the CPF from it. Both placeholders are
            // filled in one arg call, so a percent sign inside one fragment is not taken as a
            // placeholder for the other.
            return QStringLiteral(
                       "SELECT B.PKEMP AS NUMEROANULACAO, B.NEMPG AS NUMEROEMPENHOAN,"
                       " EMP_ORIG.NEMPG AS NUMEROEMPENHOORIGEM, EXTRACT(YEAR FROM EMP_ORIG.DATAE) AS ANOEMPENHO,"
                       " C.ORGAO AS ORGAO2, C.UNIDADE, %1 AS UNIDADEORCAMENTARIA, C.PODER || C.ORGAO AS ORGAO,"
                       " B.DATAE AS DATAANULACAO, SUBSTRING(B.PRODU FROM 1 FOR 255) AS JUSTIFICATIVA,"
                       " SENHA.CPF AS CPFRESPONSAVEL, B.VADEM * -1 AS VALOR"
                       " FROM DESPES B"
                       " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                       " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                       " INNER JOIN DESPES EMP_ORIG ON (%2)")
                       .arg(sqldespesa::unidadeOrcamentaria(),
                           core::primeiraLinhaEmpenho(
                               QStringLiteral("EMP_ORIG"), QStringLiteral("B.PKEMPA"), QStringLiteral("B.DB")))
                + sqldespesa::juncaoUsuario(QStringLiteral("B"))
                + QStringLiteral(" WHERE %1 AND").arg(periodCondition(QStringLiteral("B.DATAE"))) + FiltroEmpresa
                + core::databaseFilter(m_dm, QStringLiteral("B"), QStringLiteral("AND"))
                + QStringLiteral(" AND C.EXTRA = 'N' AND B.VADEM < 0 AND ")
                + sqldespesa::apontaOutroEmpenho(QStringLiteral("B"));
        },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            // This is the number of the original commitment, and with the year on the next line it
            // identifies what is being annulled.
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHOORIGEM")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            // The annulment is numbered by its own key, PKEMP, not by NEMPG. The sub-element block
            // below looks up its rows by the same value, so the alias has two uses.
            Elemento(QStringLiteral("NumeroAnulacao"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROANULACAO")));
            Elemento(QStringLiteral("DataAnulacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATAANULACAO")), 10));
            // Already positive here, as the query has turned the sign; negating it again would
            // send a negative annulment.
            Elemento(
                QStringLiteral("ValorAnulacao"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR")), 16));
            Elemento(
                QStringLiteral("JustificativaAnulacao"), core::RemoveQuebras(Campo(QStringLiteral("JUSTIFICATIVA"))));
            Elemento(QStringLiteral("CpfResponsavel"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CPFRESPONSAVEL")), 11));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            // The third field marks the variant as an annulment, which makes the block turn the
            // sign of the sums and take the keys of the period's annulments. Without it the values
            // would come out negative.
            BlocoSubElementosEmpenho(
                { QStringLiteral("SubElementos"), QStringLiteral("AnulacaoEmpenhoSubElemento"), true },
                QStringLiteral("NUMEROANULACAO"));
        });
}

} // namespace sigfis::xml
