// Public-works files: inspectors, works, their inspectors, measurements and contracts. Every file but the
// inspectors' lists the works registered in the month, with what belongs to them.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/data/decimal.h"

namespace sigfis::txt2019 {

using enum TipoCampo;

namespace {

// The work type from the first two characters of TIPO ("25" to "31" give 1 to 7; anything else 8).
QString tipoObra(const QString &tipo)
{
    bool numero = false;
    // Only the first two characters count, so "27-Ponte" gives 27 and the result "3". When they
    // don't form an integer, toInt clears numero and the result is "8", the same as for an empty
    // TIPO or for codes just outside the range such as "24" and "32".
    const int codigo = tipo.left(2).toInt(&numero);
    return numero && codigo >= 25 && codigo <= 31 ? QString::number(codigo - 24) : QStringLiteral("8");
}

// The unit of measure: the first two characters of UNIDADE as an integer; blanks when they are no number.
QString unidadeMedida(const QString &unidade)
{
    bool numero = false;
    // The trim lets a one-digit code followed by a space through. The number is read in base ten
    // and rebuilt, so "05" becomes "5" with no leading zero, while "M2" fails the conversion and
    // gives an empty string.
    const int codigo = unidade.left(2).trimmed().toInt(&numero);
    return numero ? QString::number(codigo) : QString();
}

// The quantity with three decimals and no separator, zero-filled ("-" first when negative); blanks when empty or
// no number.
QString quantidade(const QString &texto)
{
    // Blank text leaves here, before the parse, so a missing quantity yields an empty string and
    // never a zero-filled number.
    if (texto.trimmed().isEmpty())
        return {};
    bool valido = false;
    const platform::data::Decimal valor = platform::data::Decimal::parse(texto, 3, &valido);
    // The width of 16 matches the field at position 748 of Obra.txt, the only place this text
    // goes. Changing one means changing the other.
    return valido ? core::FormataNumeroSinal(core::FormataDecimal(valor, 3), 16) : QString();
}

// The status digit: the first character after leading blanks, kept only when it is a digit. "
// 3-Parada" gives "3", while "A1" and empty text give an empty string.
QString situacao(const QString &texto)
{
    const QString primeiro = texto.trimmed().left(1);
    return !primeiro.isEmpty() && primeiro.at(0).isDigit() ? primeiro : QString();
}

// The works of the entity registered in the month (alias A).
QString obrasDoMes(const core::PeriodFilter &periodo)
{
    // The text opens with a space and has no trailing AND, so it must directly follow a WHERE, and
    // further filters must bring their own AND. It also needs CADOBRA to carry the alias A in the
    // calling query.
    return QStringLiteral(" A.EMPRESA = :EMPRESA AND ") + periodo.between(QStringLiteral("A.DATA"));
}

} // namespace

// Writes the whole inspector register at each run, with neither a month nor an EMPRESA condition.
// The database filter is the sole restriction, which is why it is asked to open with WHERE here
// and with AND in the other queries.
void TdmGeral_2019::GeraFiscal()
{
    const auto sql = [this] {
        return QStringLiteral("SELECT * FROM CADFISCAL CADFISCAL")
            + core::databaseFilter(m_dm, QStringLiteral("CADFISCAL"), QStringLiteral("WHERE"));
    };
    const auto linha = [this] {
        // Each entry gives start position, width, kind and value. The entries must follow one
        // another without gaps and end at the record length: the last one starts at 81 and takes
        // 20, ending at 100.
        Registro(100,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 10, Texto, Campo(QStringLiteral("CODIGO")) },
                { 15, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 65, 16, Texto, Campo(QStringLiteral("CREA")) },
                { 81, 20, Bruto, core::RetiraNaoNumericos(Campo(QStringLiteral("CPF"))) },
            });
    };
    EscreveArquivo({ QStringLiteral("Fiscal.txt"), sql, {}, linha });
}

// Writes one record for each work whose DATA falls in the period. DATA alone selects the work; the
// start, status and receipt dates are just copied out.
void TdmGeral_2019::GeraObra()
{
    const auto sql = [this] {
        return QStringLiteral("SELECT A.* FROM CADOBRA A WHERE") + obrasDoMes(periodo())
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        // Read once because the same start date fills two neighbouring fields, at positions 300
        // and 308.
        const QString dataInicio = Campo(QStringLiteral("DATAINI"));
        // The description and justification lose their line breaks because a break inside a value
        // would split the fixed-position record in two. Blank fields at 333 and 365 hold their
        // place so that later positions don't shift; the last field, 16 wide from 748, closes the
        // record at 763.
        Registro(763,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 10, Texto, Campo(QStringLiteral("NUMERO")) },
                { 15, 8, Data, Campo(QStringLiteral("DATA")) },
                { 23, 255, Texto, core::RemoveQuebras(Campo(QStringLiteral("DESCRICAO"))) },
                { 278, 6, Numero, Campo(QStringLiteral("PRAZO")) },
                { 284, 8, Data, Campo(QStringLiteral("DTSITU")) },
                { 292, 8, Data, Campo(QStringLiteral("DATAREC")) },
                { 300, 8, Data, dataInicio },
                { 308, 8, Data, dataInicio },
                { 316, 1, Numero, situacao(Campo(QStringLiteral("SITUACAO"))) },
                { 317, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 333, 16, Branco },
                { 349, 16, Texto, Campo(QStringLiteral("NUMLIC")) },
                { 365, 9, Branco },
                { 374, 255, Texto, core::RemoveQuebras(Campo(QStringLiteral("JUSTIFICATIVA"))) },
                { 629, 1, Constante, QStringLiteral("N") },
                { 630, 1, Texto, Campo(QStringLiteral("CONTRATO")).left(1) },
                { 631, 50, Texto, Campo(QStringLiteral("LOCALIZACAO")) },
                { 681, 8, Texto, Campo(QStringLiteral("CEP")) },
                { 689, 50, Texto, Campo(QStringLiteral("BAIRRO")) },
                { 739, 6, Texto, Campo(QStringLiteral("FUNCAO")).left(5) },
                { 745, 1, Bruto, tipoObra(Campo(QStringLiteral("TIPO"))) },
                { 746, 2, Numero, unidadeMedida(Campo(QStringLiteral("UNIDADE"))) },
                { 748, 16, Bruto, quantidade(Campo(QStringLiteral("QUANT"))) },
            });
    };
    EscreveArquivo({ QStringLiteral("Obra.txt"), sql, {}, linha });
}

// Writes one record per pairing of a work with an inspector. The inner join drops works without an
// inspector, and a work with three inspectors gives three records.
void TdmGeral_2019::GeraObraFis()
{
    const auto sql = [this] {
        // AnoMesDe supplies the ANO and MES columns that the row function reads. They come from
        // the work's DATA, so the year and month at position 25 are those of the registration, not
        // of the inspector's DTINI. Matching DB in the join keeps equal work numbers from
        // different databases apart.
        return QStringLiteral("SELECT A.EMPRESA, A.NUMERO, B.NUMFISCAL, B.DTINI, B.DTFIM, ")
            + AnoMesDe(QStringLiteral("A.DATA"))
            + QStringLiteral(" FROM CADOBRA A INNER JOIN CADOBRAFISCAL B ON (B.NUMOBRA = A.NUMERO AND B.DB = A.DB)"
                             " WHERE")
            + obrasDoMes(periodo()) + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        Registro(46,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 10, Texto, Campo(QStringLiteral("NUMERO")) },
                { 15, 10, Texto, Campo(QStringLiteral("NUMFISCAL")) },
                { 25, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 31, 8, Data, Campo(QStringLiteral("DTINI")) },
                { 39, 8, Data, Campo(QStringLiteral("DTFIM")) },
            });
    };
    EscreveArquivo({ QStringLiteral("ObraFis.txt"), sql, {}, linha });
}

void TdmGeral_2019::GeraObraMed()
{
    // By the work's registration month: a measurement goes with its work's files, whatever its own date.
    const auto sql = [this] {
        // MEDICAO is renamed NUMMED, the name the row function asks for. A work with no
        // measurement yields no row.
        return QStringLiteral("SELECT A.EMPRESA, A.NUMERO, B.MEDICAO AS NUMMED, ") + AnoMesDe(QStringLiteral("A.DATA"))
            + QStringLiteral(", B.DTINI, B.DTFIM, B.DTMED, B.VALOR, B.NOTA, B.DTNOTA, B.NUMFISCAL1, B.NUMFISCAL2,"
                             " B.CPF, B.NOME"
                             " FROM CADOBRA A INNER JOIN CADOBRAMEDICAO B ON (B.NUMOBRA = A.NUMERO AND B.DB = A.DB)"
                             " WHERE")
            + obrasDoMes(periodo()) + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        Registro(229,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 10, Texto, Campo(QStringLiteral("NUMERO")) },
                { 15, 10, Texto, Campo(QStringLiteral("NUMMED")) },
                { 25, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 31, 8, Data, Campo(QStringLiteral("DTINI")) },
                { 39, 8, Data, Campo(QStringLiteral("DTFIM")) },
                { 47, 8, Data, Campo(QStringLiteral("DTMED")) },
                { 55, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 71, 20, Texto, Campo(QStringLiteral("NOTA")) },
                { 91, 8, Data, Campo(QStringLiteral("DTNOTA")) },
                { 99, 10, Texto, Campo(QStringLiteral("NUMFISCAL1")) },
                { 109, 10, Texto, Campo(QStringLiteral("NUMFISCAL2")) },
                { 119, 11, Texto, Campo(QStringLiteral("CPF")) },
                { 130, 100, Texto, Campo(QStringLiteral("NOME")) },
            });
    };
    EscreveArquivo({ QStringLiteral("ObraMed.txt"), sql, {}, linha });
}

// Writes one record per link between a work and a contract, for works registered in the period.
void TdmGeral_2019::GeraObraContrato()
{
    const auto sql = [this] {
        // The screen option decides which contract identifier is written: CONTRATONUM for "N",
        // CODIGO for any other value. Both come out under the alias CODIGO, so the row function
        // needs no case of its own. The join to CONTRATOS uses B.CODIGO either way.
        const QString codigo
            = _FiltrosTela._CampoContrato == u"N" ? QStringLiteral("B.CONTRATONUM") : QStringLiteral("B.CODIGO");
        // Links point to the work by SEQUENCIAL, unlike inspectors and measurements, which use
        // NUMERO. The database filter sits on CO, and the joins carry it to the other two tables
        // through their equal DB columns.
        return QStringLiteral("SELECT A.EMPRESA, A.NUMERO, ") + codigo + QStringLiteral(" AS CODIGO, ")
            + AnoMesDe(QStringLiteral("A.DATA"))
            + QStringLiteral(" FROM CONTRATOS_OBRA CO"
                             " INNER JOIN CADOBRA A ON (A.SEQUENCIAL = CO.CODOBRA AND A.DB = CO.DB)"
                             " INNER JOIN CONTRATOS B ON (B.CODIGO = CO.CONTRATO AND B.DB = CO.DB)"
                             " WHERE")
            + obrasDoMes(periodo()) + core::databaseFilter(m_dm, QStringLiteral("CO"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        Registro(36,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 10, Texto, Campo(QStringLiteral("NUMERO")) },
                { 15, 16, Texto, Campo(QStringLiteral("CODIGO")) },
                { 31, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
            });
    };
    EscreveArquivo({ QStringLiteral("ObraContrato.txt"), sql, {}, linha });
}

// Runs no query and builds no record; it just hands the file name to ArquivoNaoGerado.
void TdmGeral_2019::GeraContratamdo()
{
    ArquivoNaoGerado(QStringLiteral("Contratamdo.txt"));
}

} // namespace sigfis::txt2019
