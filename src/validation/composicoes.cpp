// Fund-source compositions admitted in MA from 2018 (use indicator, group, code and detail).

#include "codeset.h"
#include "verificacoescadastro.h"

namespace validation {

namespace {

// Holds the fund-source compositions accepted for MA, one list per year, and checks entries
// against them. The 2019 list is built from the 2018 one and the 2020 list from the 2019 one, so a
// change to an earlier year can reach the later ones. Each list is a function-local static, built
// on first use and then handed out by reference. Composicoes picks the list by state and year, and
// both the searchable text and the yes-or-no check read it from there.
const QStringList &composicoes2018()
{
    static const QStringList lista {
        "0.1.00.000000",
        "0.1.01.000000",
        "0.1.02.000000",
        "0.1.05.000015",
        "0.1.05.000016",
        "0.1.14.000008",
        "0.1.14.000009",
        "0.1.14.000010",
        "0.1.14.000011",
        "0.1.14.000012",
        "0.1.14.000013",
        "0.1.14.000014",
        "0.1.15.000049",
        "0.1.15.000050",
        "0.1.15.000051",
        "0.1.15.000052",
        "0.1.15.000053",
        "0.1.16.000000",
        "0.1.17.000000",
        "0.1.18.000000",
        "0.1.19.000000",
        "0.1.22.000054",
        "0.1.22.000055",
        "0.1.22.000056",
        "0.1.22.000057",
        "0.1.23.000054",
        "0.1.23.000055",
        "0.1.23.000056",
        "0.1.23.000057",
        "0.1.24.000054",
        "0.1.24.000055",
        "0.1.24.000056",
        "0.1.24.000057",
        "0.1.25.000054",
        "0.1.25.000055",
        "0.1.25.000056",
        "0.1.25.000057",
        "0.1.29.000000",
        "0.1.30.000000",
        "0.1.31.000000",
        "0.1.40.000000",
        "0.1.90.000021",
        "0.1.90.000022",
        "0.1.90.000023",
        "0.1.90.000024",
        "0.1.91.000025",
        "0.1.91.000026",
        "0.1.91.000027",
        "0.1.91.000028",
        "0.1.92.000000",
        "0.1.93.000000",
        "0.2.03.000000",
        "0.2.12.000000",
        "0.2.13.000000",
        "0.2.92.000000",
        "0.2.93.000000",
    };
    return lista;
}

QStringList ordenada(QStringList lista)
{
    lista.sort();
    return lista;
}

const QStringList &composicoes2019()
{
    static const QStringList lista = [] {
        // Works on a copy, so the removals and additions leave the 2018 list as it is.
        QStringList resultado = composicoes2018();
        // removeOne drops only the first match, which is enough because each of these seven occurs
        // once in the 2018 list.
        for (const char *removida : { "0.1.14.000008", "0.1.14.000009", "0.1.14.000010", "0.1.14.000011",
                 "0.1.14.000012", "0.1.14.000013", "0.1.14.000014" })
            resultado.removeOne(QString::fromLatin1(removida));
        resultado << "0.1.14.000001"
                  << "0.1.14.000002"
                  << "0.1.32.000000"
                  << "0.1.35.000000"
                  << "0.1.35.000001"
                  << "0.1.35.000099"
                  << "0.2.00.000000"
                  << "0.2.04.000000";
        // The additions sit at the end until this sort; the parts have fixed widths, so text order
        // is also numeric order.
        return ordenada(resultado);
    }();
    return lista;
}

// From 2020 the detail has nine digits: group, code and the six-digit detail.
const QStringList &composicoes2020()
{
    static const QStringList lista = [] {
        QStringList seisDigitos = composicoes2019();
        seisDigitos << "0.1.14.000003"
                    << "0.1.14.000004"
                    << "0.1.15.000054"
                    << "0.1.15.000055"
                    << "0.1.15.000056"
                    << "0.1.15.000057"
                    << "0.1.15.000058"
                    << "0.1.15.000059"
                    << "0.1.29.000001"
                    << "0.1.32.000001"
                    << "0.1.33.000000"
                    << "0.1.34.000000"
                    << "0.1.36.000002"
                    << "0.1.37.000000"
                    << "0.2.24.000054"
                    << "0.2.24.000055";
        QStringList resultado;
        for (const QString &composicao : seisDigitos) {
            // "0.1.14.000003" keeps its first seven characters, "0.1.14.", and gains "1" + "14" +
            // "000003", giving "0.1.14.114000003". left(7) relies on one-digit first and second
            // parts and a two-digit code.
            const QStringList partes = composicao.split(u'.');
            resultado << composicao.left(7) + partes[1] + partes[2] + partes[3];
        }
        return ordenada(resultado);
    }();
    return lista;
}

QString comZeros(const QString &texto, int largura)
{
    // Text already longer than the width comes back uncut; "5" at width 2 becomes "05", and an
    // empty text becomes "00".
    return texto.rightJustified(largura, u'0');
}

} // namespace

QStringList TVerificacoesCadastro::Composicoes(const QString &UF)
{
    if (UF != u"MA")
        return {};
    const int ano = exercicio();
    if (ano < 2018)
        return {};
    if (ano == 2018)
        return composicoes2018();
    // Years after 2020 also get the 2020 list here, although Composicao_valida accepts those years
    // without consulting it.
    return ano == 2019 ? composicoes2019() : composicoes2020();
}

QString TVerificacoesCadastro::Composicao_valida_string(const QString &Desdobro)
{
    QString resultado;
    int contador = 0;
    for (const QString &composicao : Composicoes(UF)) {
        // The search text may match anywhere: "14" finds the code in "0.1.14.000001" and also the
        // detail in "0.1.90.000014"-like endings.
        if (Desdobro.isEmpty() || composicao.contains(Desdobro)) {
            // Without a filter this gives rows of five: the sixth composition meets a counter of
            // 5, starts a new row and leaves the counter at 1 after the increment.
            if (contador > 4) {
                resultado += u'\r' + composicao + QStringLiteral("  ");
                contador = 0;
            } else {
                resultado += composicao + QStringLiteral("  ");
            }
        }
        ++contador;
    }
    return resultado;
}

bool TVerificacoesCadastro::Composicao_valida(QString &Foniduso, QString &FONGRUPO, QString &Foncodigo, QString &FONRO)
{
    if (UF != u"MA")
        return true;
    const int ano = exercicio();
    if (ano < 2018 || ano > 2020)
        return true;
    // The padded parts are written back to the caller's variables, even when the check then fails.
    // In 2020, "0", "1", "5" and "105000015" become "0.1.05.105000015", which is listed; the
    // six-digit "000015" would be padded to "000000015" and refused.
    Foniduso = comZeros(Foniduso, 1);
    FONGRUPO = comZeros(FONGRUPO, 1);
    Foncodigo = comZeros(Foncodigo, 2);
    FONRO = comZeros(FONRO, ano == 2020 ? 9 : 6);
    return Composicoes(UF).contains(Foniduso + u'.' + FONGRUPO + u'.' + Foncodigo + u'.' + FONRO);
}

bool TVerificacoesCadastro::VALIDA_VINGRUPO(const QString &VINGRUPO)
{
    // A blank group is refused before VERIFICA_GRUPO_VINCULO is asked.
    if (VINGRUPO.trimmed().isEmpty())
        return false;
    return VERIFICA_GRUPO_VINCULO(VINGRUPO);
}

} // namespace validation
