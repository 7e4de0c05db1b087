// Application codes (group VINGRUPO and code VINCODIGO) admitted by the courts of SP, ES, RN and RR.

#include "tabelas.h"
#include "verificacoescadastro.h"

namespace validation {

namespace tabelas {

// Each year's set is built from the one before, so a change to one year carries into all later
// ones. The rows must go on covering every exercise from FirstYear to LastYear without a gap,
// because VALIDA_APLICACAO uses the row found here without testing for nullptr.
const QList<YearRow<CodeSet>> &gruposAplicacaoSP()
{
    static const QList<YearRow<CodeSet>> rows = [] {
        const CodeSet ate2017 = "100, 110, 111, 120, 121, 130, 131, 140, 141, 200, 210-213, 220, 221, 230, 231, 240, "
                                "241, 250-253, 260-269, 271-274, 300, 310, 311, 320, 330, 340, 400, 410, 411, 420, "
                                "430, 440, 450, 460, 470, 500, 510, 511, 600-602, 610-618, 620-622";
        const CodeSet a2018 = ate2017 + "301-309, 350, 351, 360, 361";
        // Operators run left to right: 306 leaves first, then the new groups come in. As 306
        // entered with 301-309 in a2018, it is admitted in 2018 alone.
        const CodeSet a2019 = a2018 - "306" + "201-207, 232, 233, 242, 243, 275-277, 280-288, 291-299, 700";
        const CodeSet a2020 = a2019 + "312, 603-606, 800, 900";
        const CodeSet a2021 = a2020 + "190";
        const CodeSet a2022 = a2021 - "275-277" + "112, 313";
        const CodeSet a2023 = a2022 - "610-618, 620-622" + "370, 690, 801, 901";
        const CodeSet a2025 = a2023 + "113, 802, 803";
        return QList<YearRow<CodeSet>> { { FirstYear, 2017, ate2017 }, { 2018, 2018, a2018 }, { 2019, 2019, a2019 },
            { 2020, 2020, a2020 }, { 2021, 2021, a2021 }, { 2022, 2022, a2022 }, { 2023, 2024, a2023 },
            { 2025, 2025, a2025 }, { 2026, LastYear, a2025 + "804, 902, 903" } };
    }();
    return rows;
}

// Groups that take a code other than zero with no check on its number. The list is narrower than
// gruposAplicacaoSP: group 110 is admitted there but absent here, so it passes only with 000 or
// 0000.
const QList<YearRow<CodeSet>> &gruposComCodigoSP()
{
    static const QList<YearRow<CodeSet>> rows = [] {
        const CodeSet ate2017 = "100, 130, 200, 210, 212, 213, 220, 230, 240, 260, 264-269, 300, 400, 500, 600";
        const CodeSet a2018 = ate2017 + "301-309";
        const CodeSet a2019 = a2018 - "306" + "201-207, 232, 233, 242, 243, 280-285, 287, 288, 291-299";
        const CodeSet a2020 = a2019 + "312, 800, 900";
        const CodeSet a2021 = a2020 + "190, 286";
        const CodeSet a2022 = a2021 + "112";
        const CodeSet a2023 = a2022 - "600" + "370, 801, 901";
        const CodeSet a2025 = a2023 + "113, 802, 803";
        return QList<YearRow<CodeSet>> { { FirstYear, 2017, ate2017 }, { 2018, 2018, a2018 }, { 2019, 2019, a2019 },
            { 2020, 2020, a2020 }, { 2021, 2021, a2021 }, { 2022, 2022, a2022 }, { 2023, 2024, a2023 },
            { 2025, 2025, a2025 }, { 2026, LastYear, a2025 + "804, 902, 903" } };
    }();
    return rows;
}

} // namespace tabelas

namespace {

// SP from 2021: groups whose codes are counted, with the code numbers admitted.
struct GrupoContado
{
    int de;
    int ate;
    QStringList grupos;
    const char *codigos;
};

// None of these groups is in gruposComCodigoSP, so a row here is their only way to a code other
// than zero. The limits part in 2025: from then on 261 passes with code 4, while 271 does not.
const QList<GrupoContado> &gruposContadosSP()
{
    static const QList<GrupoContado> grupos {
        { 2021, 2022, { "261", "262", "263", "271", "272", "273", "274" }, "1, 2" },
        { 2023, 2024, { "261", "262", "263", "271", "272", "273", "274" }, "1, 2, 3" },
        { 2025, LastYear, { "261", "262", "263" }, "1-4" },
        { 2025, LastYear, { "271", "272", "273", "274" }, "1-3" },
    };
    return grupos;
}

// Only three or four zeros count as the zero code; a plain 0 goes on to the tests for other codes,
// where group 100 takes it and group 110 does not.
bool codigoZero(const QString &vincodigo)
{
    const QString codigo = vincodigo.trimmed();
    return codigo == u"000" || codigo == u"0000";
}

// ES: which codes each admitted group takes (code 0 included or not).
bool aplicacaoES(int grupo, int codigo)
{
    static const CodeSet admitidos = "1, 111-115, 118, 119, 125, 151, 152, 211, 214, 215, 220, 312, 390, 510, 520, 920";
    struct Regra
    {
        const char *grupos;
        const char *codigos; // nullptr: any code other than 0
        bool zero;
    };
    // Restrictions on some of the admitted groups; a group without a row, such as 111, takes any
    // whole number, 0 included. Group 151 passes with 30 or 70 and fails with 0 or 40.
    static const Regra regras[] = {
        { "151, 152", "30, 70", false },
        { "214, 215", "210", false },
        { "390", "10, 90", false },
        { "920", "10, 20", false },
        { "125, 220, 312, 510, 520", nullptr, false },
    };
    if (!admitidos.contains(grupo))
        return false;
    for (const Regra &regra : regras) {
        if (CodeSet(regra.grupos).contains(grupo)) {
            if (codigo == 0)
                return regra.zero;
            return regra.codigos == nullptr || CodeSet(regra.codigos).contains(codigo);
        }
    }
    return true;
}

} // namespace

bool TVerificacoesCadastro::VALIDA_APLICACAO(
    const QString &VINGRUPO, const QString &VINCODIGO, bool INVALIDAVINCODIGOZERO)
{
    // Worked out before any conversion, since toInteger raises an error on text that is not a
    // number. States without a branch below ignore it and accept blanks.
    const bool vazio = VINGRUPO.trimmed().isEmpty() || VINCODIGO.trimmed().isEmpty();
    if (UF == u"SP") {
        if (vazio)
            return false;
        const int ano = exercicio();
        const int grupo = toInteger(ano <= 2018 ? VINGRUPO.trimmed() : VINGRUPO);
        if (!ruleForYear(tabelas::gruposAplicacaoSP(), ano)->contains(grupo))
            return false;
        // A zero code suits every admitted group, save that from 2026 the flag
        // INVALIDAVINCODIGOZERO refuses it for 800-804 and 900-903. The flag has no effect
        // elsewhere in the method.
        if (codigoZero(VINCODIGO))
            return !(ano >= 2026 && INVALIDAVINCODIGOZERO && CodeSet("800-804, 900-903").contains(grupo));
        if (ano >= 2021) {
            for (const GrupoContado &contado : gruposContadosSP()) {
                if (ano >= contado.de && ano <= contado.ate && contado.grupos.contains(VINGRUPO)
                    && CodeSet(contado.codigos).contains(toInteger(VINCODIGO)))
                    return true;
            }
        }
        return ruleForYear(tabelas::gruposComCodigoSP(), ano)->contains(toInteger(VINGRUPO.trimmed()));
    }
    if (UF == u"ES") {
        if (vazio)
            return false;
        return aplicacaoES(toInteger(VINGRUPO.trimmed()), toInteger(VINCODIGO.trimmed()));
    }
    if (UF == u"RN") {
        static const CodeSet grupos2019 = "1, 90, 111-117, 120-125, 130, 140, 150-152, 190, 211-215, 220, 230, 240, "
                                          "250, 290, 311, 312, 390, 410, 420, 430, 510, 520, 530, 540, 610, 620, 630, "
                                          "910, 920, 930, 940, 950, 971, 972, 979, 980, 990";
        static const QList<YearRow<std::pair<CodeSet, CodeSet>>> regras {
            { 2019, 2019, { grupos2019, "116, 117, 410, 420" } },
            { 2020, 2020, { grupos2019 + "560, 961, 962", "0, 40, 60" } },
        };
        if (vazio)
            return false;
        const int ano = exercicio();
        const auto *regra = ruleForYear(regras, ano);
        // Exercises outside 2019 and 2020 have no row and accept any pair that is not blank.
        if (regra == nullptr)
            return true;
        if (!regra->first.contains(toInteger(VINGRUPO.trimmed())))
            return false;
        // In 2019 the text 000 passes through the first test alone, since 0 is not in that year's
        // codes; 0000 is then refused. In 2020 the set holds 0, so both pass.
        return VINCODIGO.trimmed() == u"000" || regra->second.contains(toInteger(VINCODIGO.trimmed()));
    }
    if (UF == u"RR") {
        static const CodeSet grupos2022 = "100, 110, 115-120, 130, 131, 135, 140, 150, 160, 170, 200, 210, 215, 220, "
                                          "230, 240, 250, 260, 270, 280, 300, 310, 315, 320, 330, 340, 345, 400, 410, "
                                          "420, 500, 510, 520, 530, 540, 550, 560";
        // Only exercise 2022 can pass, and the code merely has to be filled. Testing vazio first
        // keeps blank text away from toInteger.
        return exercicio() == 2022 && !vazio && grupos2022.contains(toInteger(VINGRUPO.trimmed()));
    }
    return true;
}

} // namespace validation
