// Whether the court's chart of accounts of the database (CONPLA_KAVO) must be loaded again: sentinel accounts that
// only an outdated chart has, or only a current one has, by state and exercise.

#include "codeset.h"
#include "verificacoescadastro.h"

#include "core/helpers/general.h"

namespace validation {

namespace {

enum class Dispara {
    ComLinha, // fires when the query finds a row
    SemLinha, // fires when it finds none
    PrimeiraVazia, // fires when it finds a row whose first column is empty after trimming
};

// One check of the chart: a complete query, sent as it stands with no parameters, and the states
// and exercises for which it counts. aplicaA decides whether it is run, dispara what its answer
// means.
struct Sentinela
{
    QStringList estados; // empty: any state
    int de;
    int ate;
    const char *sql;
    Dispara dispara;
};

constexpr int F = FirstYear;
constexpr int L = LastYear;

// First table consulted. No state has two rows for the same exercise here, so at most one query is
// sent. RO in 2017, for instance, asks for a new load unless account 452230100000000 with D_C
// equal to C exists.
const QList<Sentinela> &porEstado()
{
    static const QList<Sentinela> tabela {
        { { "GO" }, 2023, 2023, "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '49992000%' AND TIPO = 'A' ",
            Dispara::ComLinha },
        { { "AL" }, 2022, 2022,
            "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '23%' AND TIPO = 'A' AND "
            "COALESCE(IDENTIFICADOR_SUP_FINAN,'X') <> 'P' ",
            Dispara::ComLinha },
        { { "PA" }, 2022, 2022, "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '21881010200%' AND TIPO = 'A' ",
            Dispara::ComLinha },
        { { "SP", "QZ", "AP", "RN" }, 2022, 2022,
            "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '35245000%' AND TIPO = 'A' ", Dispara::ComLinha },
        { { "SP", "QZ", "AP", "RN" }, 2023, 2023,
            "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '113510801%' AND TIPO = 'A' AND IDENTIFICADOR_SUP_FINAN = "
            "'F' ",
            Dispara::SemLinha },
        { { "TO" }, 2022, 2022, "SELECT BALCO FROM CONPLA_KAVO WHERE FILTRO_KAVO IS NOT NULL  AND BALCO LIKE '7211%'  ",
            Dispara::SemLinha },
        { { "RO" }, 2021, 2021,
            "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '113110199000000%' AND ESPECIFIC = '6' ",
            Dispara::ComLinha },
        { { "RO" }, 2020, 2020, "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '2371101%' AND D_C ='D' AND TIPO='A' ",
            Dispara::ComLinha },
        { { "RO" }, 2019, 2019, "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '2371101%' AND D_C ='X' AND TIPO='A' ",
            Dispara::SemLinha },
        { { "RO" }, 2016, 2018, "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO = '452230100000000' AND D_C = 'C'",
            Dispara::SemLinha },
    };
    return tabela;
}

const QList<Sentinela> &planoPadrao()
{
    // No row names a state, so the exercise alone selects. 2017, 2018 and 2019 have two rows each,
    // and either one is enough to fire. In the second row for 2018 an account whose
    // identificador_sup_finan is NULL does not count, since NOT IN yields unknown for NULL; the
    // general query in VERIFICA_SE_ATUALIZA_PLANO tests for NULL separately.
    static const QList<Sentinela> tabela {
        { {}, 2021, 2021, "select balco from conpla_kavo where balco like '4112199%' AND D_C = 'C' ",
            Dispara::SemLinha },
        { {}, 2020, 2020,
            "select balco from conpla_kavo where balco like '114111603%' and IDENTIFICADOR_SUP_FINAN = 'F' ",
            Dispara::SemLinha },
        { {}, 2019, 2019, "select balco from conpla_kavo where balco like '812311101%' AND DETALHA_ABERTURA = 'S' ",
            Dispara::SemLinha },
        { {}, 2019, 2019, "select balco from conpla_kavo where balco like '1237501%' AND TIPO = 'A' ",
            Dispara::SemLinha },
        { {}, 2018, 2018,
            "select balco from conpla_kavo where balco like '812311010%' AND TIPO = 'A' AND DETALHA_14 = 'S' ",
            Dispara::SemLinha },
        { {}, 2018, 2018,
            "select balco from conpla_kavo where balco like '23%' and tipo = 'A' and identificador_sup_finan not in "
            "('P','X') ",
            Dispara::ComLinha },
        { {}, 2017, 2017, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '431919700%' ", Dispara::SemLinha },
        { {}, 2017, 2017, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '211110500%' AND TIPO = 'S' ",
            Dispara::SemLinha },
    };
    return tabela;
}

const QList<Sentinela> &demaisEstados()
{
    // Rows may overlap here, and any that fires is enough: MT in 2020 is checked by its open-ended
    // row from 2017 and by the one for 2020. MS in 2020 and 2021 passes only if an account
    // starting with 113510801 has TIPO A and no row has a NULL N2. The first row for PE sorts
    // ascending so that an empty identifier comes ahead of a filled one, as PrimeiraVazia reads
    // just the first row.
    static const QList<Sentinela> tabela {
        { { "RR" }, 2017, 2018, "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO like '821120100%' AND TIPO = 'A' ",
            Dispara::SemLinha },
        { { "RR" }, 2016, 2016,
            "SELECT FIRST 1 balco FROM CONPLA_KAVO WHERE BALCO like '622130100%' and especific like '%(9) Emissão de "
            "empenho e   (7)%'",
            Dispara::ComLinha },
        { { "RR" }, 2015, 2015, "SELECT FIRST 1 balco FROM CONPLA_KAVO WHERE BALCO like '115611%'", Dispara::ComLinha },
        { { "AM" }, 2015, 2015, "SELECT balco FROM CONPLA_KAVO WHERE BALCO = '622920101' ", Dispara::SemLinha },
        { { "AM" }, 2016, 2016, "SELECT balco FROM CONPLA_KAVO WHERE BALCO = '638000000' ", Dispara::ComLinha },
        { { "MT" }, 2016, 2016, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '211110152%' ", Dispara::SemLinha },
        { { "MT" }, 2017, L, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '21111010401%' ", Dispara::SemLinha },
        { { "MT" }, 2017, 2017,
            "select first 1 balco, identificador_sup_finan from conpla_kavo where tipo = 'A' and balco like '237%' "
            "order by identificador_sup_finan asc ",
            Dispara::SemLinha },
        { { "MT" }, 2020, 2020,
            "select first 1 balco from conpla_kavo where tipo = 'A' and balco like '73211%' and especific like "
            "'%(58)%' ",
            Dispara::SemLinha },
        { { "MG" }, 2019, 2019, "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO like '312110200%' ", Dispara::ComLinha },
        { { "MG" }, 2018, 2018, "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO like '2189198%' ", Dispara::SemLinha },
        { { "MG" }, 2017, 2017, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '2112206%' AND TIPO = 'A' ",
            Dispara::SemLinha },
        { { "MS" }, 2020, 2021, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '113510801%' AND TIPO = 'A' ",
            Dispara::SemLinha },
        { { "MS" }, 2020, 2021, "SELECT balco FROM CONPLA_KAVO WHERE (N2 IS NULL) ", Dispara::ComLinha },
        { { "TO" }, 2023, 2023, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '72113040001000000%' AND TIPO = 'A' ",
            Dispara::ComLinha },
        { { "PI" }, 2015, 2015, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '5211%' and TIPO = 'A' AND ENCERRA=13",
            Dispara::SemLinha },
        { { "PI" }, 2016, 2016, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '112110100' ", Dispara::SemLinha },
        { { "PI" }, 2016, 2016, "SELECT A.BALCO FROM CONPLA_KAVO A WHERE A.BALCO LIKE '7123109%' ", Dispara::SemLinha },
        { { "PI" }, 2019, 2019,
            "SELECT BALCO FROM CONPLA_KAVO WHERE BALCO like '113620101%' AND IDENTIFICADOR_SUP_FINAN = 'X' ",
            Dispara::SemLinha },
        { { "PI" }, 2020, 2020,
            "SELECT FIRST 1 BALCO FROM CONPLA_KAVO WHERE BALCO like '23%' AND TIPO = 'A' AND IDENTIFICADOR_SUP_FINAN "
            "IS "
            "NULL ",
            Dispara::ComLinha },
        { { "PE" }, F, L,
            "SELECT FIRST 1 IDENTIFICADOR_SUP_FINAN FROM CONPLA_KAVO WHERE TIPO = 'A' AND BALCO LIKE '237' ORDER BY "
            "IDENTIFICADOR_SUP_FINAN ASCENDING",
            Dispara::PrimeiraVazia },
        { { "PE" }, 2016, 2016, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '1211503000%' and TIPO = 'A'",
            Dispara::ComLinha },
    };
    return tabela;
}

// Rows that set the result (True when the query finds no row, or with ComLinha when it finds one); the last that
// runs for the state and exercise decides.
const QList<Sentinela> &resultadoPorEstado()
{
    // At present each state has at most one row for an exercise. Should two overlap, a later false
    // would replace an earlier true, so their order would matter, unlike in the other tables. RS
    // in 2017 has no row and keeps the default false.
    static const QList<Sentinela> tabela {
        { { "RS" }, F, 2015, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '111111912000000' and tipo = 'S' ",
            Dispara::SemLinha },
        { { "RS" }, 2016, 2016, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '111110200000000' and tipo = 'S' ",
            Dispara::SemLinha },
        { { "RS" }, 2019, 2019, "SELECT balco FROM CONPLA_KAVO WHERE BALCO = '464010100000000' ", Dispara::SemLinha },
        { { "RS" }, 2020, 2020, "SELECT balco FROM CONPLA_KAVO WHERE BALCO = '832310101090000' ", Dispara::SemLinha },
        { { "RS" }, 2021, 2023, "SELECT balco FROM CONPLA_KAVO WHERE BALCO like '6211%' AND D_C = 'X' ",
            Dispara::SemLinha },
        { { "BA" }, F, 2015, "SELECT balco FROM CONPLA_KAVO WHERE BALCO LIKE '451120200%' AND TIPO = 'S'",
            Dispara::SemLinha },
        { { "BA" }, 2018, 2018,
            "SELECT balco FROM CONPLA_KAVO WHERE TITCO LIKE 'DDR- DISP. DEST. RECURSO UTILIZADA%' AND BALCO = "
            "'8211402000000' ",
            Dispara::SemLinha },
        { { "BA" }, 2016, 2017, "SELECT balco FROM CONPLA_KAVO WHERE BALCO = '6221100000000' AND TIPO = 'S'",
            Dispara::SemLinha },
        { { "BA" }, 2019, 2022, "SELECT balco FROM CONPLA_KAVO WHERE BALCO = '6221100000000' AND TIPO = 'S'",
            Dispara::SemLinha },
        { { "BA" }, 2023, L, "SELECT balco FROM CONPLA_KAVO WHERE BALCO = '6221100000000' AND TIPO = 'A'",
            Dispara::SemLinha },
        { { "PA" }, 2018, 2018, "SELECT FIRST 1 BALCO FROM CONPLA_KAVO WHERE TIPO = 'A' AND BALCO LIKE '8211201%'",
            Dispara::SemLinha },
        { { "PA" }, 2019, 2019, "SELECT FIRST 1 BALCO FROM CONPLA_KAVO WHERE TIPO = 'A' AND BALCO LIKE '218810101%'",
            Dispara::ComLinha },
        { { "PR" }, 2016, L,
            "SELECT balco FROM CONPLA_KAVO WHERE TIPO = 'S' AND BALCO LIKE '33231%' ORDER BY BALCO ASCENDING",
            Dispara::ComLinha },
    };
    return tabela;
}

bool aplicaA(const Sentinela &sentinela, const QString &uf, int ano)
{
    return (sentinela.estados.isEmpty() || sentinela.estados.contains(uf)) && ano >= sentinela.de
        && ano <= sentinela.ate;
}

} // namespace

// Answers true when the chart has to be loaded again. The steps down to demaisEstados can only end
// the method with true, each returning at once; what follows sets a result that starts as false
// and that the blocks for PB and PR may overwrite. Queries go through qrxEncontra and their fields
// are read from Qrx afterwards, so a field must be read before the next query is sent.
bool TVerificacoesCadastro::VERIFICA_SE_ATUALIZA_PLANO()
{
    // Closes the connections on every way out, including an exception from a query. The object
    // needs a name: a temporary would be destroyed, and FechaConexoes called, before the first
    // query.
    struct Fecha
    {
        TVerificacoesCadastro &objeto;
        ~Fecha() { objeto.FechaConexoes(); }
    } fecha { *this };

    const auto dispara = [this](const Sentinela &sentinela) {
        // The query texts are read as UTF-8, which matters for the accented word in the 2016 row
        // for RR.
        const bool encontrou = qrxEncontra(QString::fromUtf8(sentinela.sql));
        switch (sentinela.dispara) {
        case Dispara::ComLinha:
            return encontrou;
        case Dispara::SemLinha:
            return !encontrou;
        case Dispara::PrimeiraVazia:
            // The test of encontrou comes first so that no field is read when the query has no
            // row.
            return encontrou && Qrx->field(0).asString().trimmed().isEmpty();
        }
        return false;
    };
    // Stops at the first row that fires. aplicaA is tested first, so queries for other states and
    // exercises are never sent.
    const auto algumaDispara = [&](const QList<Sentinela> &tabela, int ano) {
        for (const Sentinela &sentinela : tabela) {
            if (aplicaA(sentinela, UF, ano) && dispara(sentinela))
                return true;
        }
        return false;
    };

    // An empty table has to be caught before the sentinels, because a ComLinha row finds nothing
    // in it and would pass it as current, as the row for MG in 2019 would.
    if (!qrxEncontra(QStringLiteral("SELECT FIRST 1 BALCO FROM CONPLA_KAVO")))
        return true;
    const int ano = exercicio();
    // Applies to every state: one account under 23 of TIPO A, with both USUARIO and
    // IDENTIFICADOR_SUP_FINAN NULL, is enough for a new load.
    if (ano >= 2013 && ano <= 2023
        && qrxEncontra(QStringLiteral("SELECT FIRST 1 BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '23%' AND USUARIO IS "
                                      "NULL AND TIPO = 'A' AND IDENTIFICADOR_SUP_FINAN IS NULL ")))
        return true;
    if (algumaDispara(porEstado(), ano))
        return true;
    if (VUtilizaPlanoPadrao && algumaDispara(planoPadrao(), ano))
        return true;
    if (algumaDispara(demaisEstados(), ano))
        return true;

    bool resultado = false;
    for (const Sentinela &sentinela : resultadoPorEstado()) {
        if (aplicaA(sentinela, UF, ano))
            resultado = dispara(sentinela);
    }
    // COALESCE turns a NULL identifier into X, which differs from P and so counts. Compared
    // directly, NULL <> 'P' would be unknown and the row would be dropped. PA has no row for 2020
    // in resultadoPorEstado, so without a hit here the result stays false.
    if (UF == u"PA" && ano == 2020
        && qrxEncontra(QStringLiteral("SELECT balco FROM CONPLA_KAVO WHERE BALCO LIKE '237%' AND TIPO = 'A' AND "
                                      "COALESCE(IDENTIFICADOR_SUP_FINAN,'X') <> 'P'  ")))
        return true;
    // PB has no row in resultadoPorEstado, so resultado is still false here and only this block
    // can change it. No account of TIPO A, or an empty GRUPO in the one returned, asks for a new
    // load in any exercise; account 121210601 is looked for only up to 2015.
    if (UF == u"PB") {
        const bool encontrou = qrxEncontra(QStringLiteral("SELECT FIRST 1 GRUPO FROM CONPLA_KAVO WHERE TIPO = 'A'"));
        if (!encontrou || Qrx->field(0).asString().trimmed().isEmpty())
            resultado = true;
        else if (ano <= 2015)
            resultado = !qrxEncontra(
                QStringLiteral("SELECT balco FROM CONPLA_KAVO WHERE balco like '121210601' and especific like '(5)' "));
    }
    // A COUNT without grouping returns one row even when nothing matches, so the answer of
    // qrxEncontra says nothing and EXISTE is read instead. The row for PR in resultadoPorEstado
    // starts in 2016, so in these years resultado comes from this block alone.
    if (UF == u"PR" && ano <= 2015) {
        qrxEncontra(QStringLiteral("SELECT COUNT(A.BALCO) AS EXISTE FROM CONPLA_KAVO A WHERE A.tipo = 'A'  AND "
                                   "COALESCE(A.especific, '') = ''  AND A.BALCO IN "
                                   "('2188101010101000000','1111102000000000000') "));
        // One matching account with an empty especific is enough. Otherwise the sentinel is 23581
        // in 2015 and 85315 before it, and its absence asks for a new load.
        if (Qrx->fieldByName(QStringLiteral("EXISTE")).asLargeInt() >= 1)
            resultado = true;
        else if (ano == 2015)
            resultado = !qrxEncontra(QStringLiteral("SELECT BALCO FROM CONPLA_KAVO WHERE BALCO LIKE '23581%' "));
        else
            resultado = !qrxEncontra(
                QStringLiteral("SELECT balco FROM CONPLA_KAVO WHERE BALCO LIKE '85315%' ORDER BY BALCO ASCENDING"));
    }
    return resultado;
}

} // namespace validation
