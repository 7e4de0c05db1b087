// Budget functions and subfunctions, application-code groups and the OCA areas.

#include "tabelas.h"
#include "verificacoescadastro.h"

#include "core/helpers/general.h"

namespace validation {

namespace {

// Short names for the open ends of the tables, so that the first row of a state reaches back to
// the first year and the last one reaches forward to the last.
constexpr int F = FirstYear;
constexpr int L = LastYear;

using tabelas::RuleRows;
using tabelas::StateTable;

// Keeps the rows below short. An empty value is not asked for as valid unless the row passes true,
// as those of PI, RR and SP do in the application-code groups.
CodeRule v(const CodeSet &values, bool emptyValid = false)
{
    return valuesIn(values, emptyValid);
}

// The base from which the later general sets and most state rows are computed; a change here
// reaches F14, F25 and the state rows built on any of the three.
const CodeSet &F0()
{
    static const CodeSet set = "31, 32, 61, 62, 91, 92, 121-131, 151-153, 181-183, 211, 212, 241-244, 271-274, "
                               "301-306, 331-334, 361-368, 391, 392, 421-423, 451-453, 481, 482, 511, 512, 541-545, "
                               "571-573, 601-609, 631, 632, 661-665, 691-695, 721, 722, 751-754, 781-785, 811-813, "
                               "841-847, 997, 999";
    return set;
}

const CodeSet &F14()
{
    // 605 to 609 stay; the subtraction takes out 601 to 604 and nothing else.
    static const CodeSet set = F0() - "601-604";
    return set;
}

const CodeSet &F25()
{
    static const CodeSet set = F14() + "245, 246";
    return set;
}

// The three rows join without a gap from F to L. VALIDA_SUBFUNCAO uses the row it finds without
// testing for null, so a year left uncovered would break it.
const RuleRows &subfuncoesGerais()
{
    static const RuleRows rows { { F, 2013, v(F0()) }, { 2014, 2024, v(F14()) }, { 2025, L, v(F25()) } };
    return rows;
}

// States with subfunction rows of their own; RR from 2014 with the standard chart accepts every code.
const StateTable &subfuncoes()
{
    // A state listed here takes nothing from the general rows, so its own must cover every year
    // from F to L. Sets are combined from left to right: MG in 2025 is F25 without 368, which
    // accepts 245 and refuses both 368 and 601. In SP, 604 outlasts 601 to 603 by two years, as
    // F25 drops it in 2025.
    static const StateTable table {
        { "CE", { { F, 2024, v(F14()) }, { 2025, L, v(F25()) } } },
        { "GO", { { F, 2024, v(F0()) }, { 2025, L, v(F0() + "245, 246") } } },
        { "MG", { { F, 2019, v(F0()) }, { 2020, 2024, v(F14() - "368") }, { 2025, L, v(F25() - "368") } } },
        { "MS",
            { { F, 2019, v(F0() - "603, 604") }, { 2020, 2024, v(F14()) },
                { 2025, L, v(F0() + "245, 246" - "603, 604") } } },
        { "MT",
            { { F, 2015, v(F0() + "779" - "608, 609, 847") }, { 2016, 2024, v(F0() + "779" - "368, 847") },
                { 2025, L, v(F0() + "245, 246, 779" - "368, 847") } } },
        { "PA", { { F, 2017, v(F0() - "847, 997") }, { 2018, 2024, v(F14()) }, { 2025, L, v(F25()) } } },
        { "PE",
            { { F, 2013, v(F0() - "608, 609, 847") }, { 2014, 2024, v(F14() - "847") },
                { 2025, L, v(F25() - "847") } } },
        { "PI", { { F, 2013, v(F0() - "602, 603") }, { 2014, 2024, v(F14()) }, { 2025, L, v(F25()) } } },
        { "QZ", { { F, 2014, v(F0() - "847") }, { 2015, 2024, v(F14() - "847") }, { 2025, L, v(F25() - "847") } } },
        { "RR", { { F, 2013, v(F0()) }, { 2014, 2024, v(F14() - "847") }, { 2025, L, v(F25() - "847") } } },
        { "SP", { { F, 2022, v(F0()) }, { 2023, 2024, v(F0() - "601-603") }, { 2025, L, v(F25()) } } },
    };
    return table;
}

// Application-code groups; GO admits every group of 500 or more besides the rows' groups below 500.
const StateTable &gruposVinculo()
{
    // The SP sets are chained year by year, so an edit to one of them also changes the following
    // years until a subtraction undoes it.
    static const CodeSet sp2014 = "0, 100, 110, 111, 120, 121, 130, 131, 200, 210, 211, 220, 221, 230, 231, 240, 241, "
                                  "250-253, 260-265, 300, 310, 311, 320, 330, 340, 400, 410, 411, 420, 430, 440, 450, "
                                  "460, 470, 500, 510, 511, 600, 610-612, 620";
    static const CodeSet sp2015 = sp2014 + "140, 141";
    static const CodeSet sp2016 = sp2015 + "212, 213";
    static const CodeSet sp2017 = sp2016 + "266-269, 271-274, 601, 602, 613-618, 621, 622";
    // Group 0 leaves in 2018 and is not added again by any later set.
    static const CodeSet sp2018 = sp2017 - "0" + "301-309, 350, 351, 360, 361";
    // The subtraction comes last because 306 entered with 301-309 in the 2018 set; here it is
    // taken out for 2019 and after.
    static const CodeSet sp2019 = sp2018 + "201-207, 232, 233, 242, 243, 275-277, 280-288, 291-299, 700" - "306";
    static const CodeSet sp2020 = sp2019 + "312, 603-606, 800, 900";
    static const CodeSet sp2021 = sp2020 + "190";
    // 275 to 277 were added for 2019, so they are valid from 2019 to 2021.
    static const CodeSet sp2022 = sp2021 + "112, 313" - "275-277";
    // Of the groups in the six hundreds, 600 to 606 remain and 690 enters.
    static const CodeSet sp2023 = sp2022 + "370, 690, 801, 901" - "610-618, 620-622";
    static const CodeSet sp2025 = sp2023 + "113, 802, 803";
    // The rows for 2020 to 2022 each add their whole range to this set instead of building on the
    // year before. Group 90 is skipped in 2022 (81-89, 91-95) and enters with 71-95 in 2023.
    static const CodeSet go2019 = "0, 2-17, 19-21, 23-25, 27-29, 31, 32, 36, 37, 49-53, 56-65, 71-80";
    // Shared by PI and by RR from 2014 to 2021, so a change made for one state also reaches the
    // other. PI drops 250 in 2016 and has it back in 2017.
    static const CodeSet pi2014 = "0, 100, 110, 120, 130, 131, 200, 210, 220, 230, 240, 250, 260, 270, 280, 300, 310, "
                                  "320, 330, 340, 400, 410, 420, 500, 510, 520, 530";
    // Used for 2019 and, with 961 and 962 added, for 2020; RN accepts any group in the other
    // years.
    static const CodeSet rn2019
        = "1, 90, 111-117, 120-125, 130, 140, 150-152, 190, 211-215, 220, 230, 240, 250, 290, "
          "311, 312, 390, 410, 420, 430, 510, 520, 530, 540, 610, 620, 630, 910, 920, 930, 940, "
          "950, 971, 972, 979, 980, 990";
    // A state that is absent accepts every group, as VERIFICA_GRUPO_VINCULO returns before looking
    // for a row. One that is present needs rows from F to L without a gap, with anyValue()
    // standing in for the years that have no restriction, because the row found is used without a
    // null test.
    static const StateTable table {
        { "ES",
            { { F, L,
                v("1, 90, 111-125, 130, 140, 150-152, 190, 211-215, 220, 230, 240, 250, 290, 311, 312, 390, 410, "
                  "420, 430, 460, 510, 520, 530, 540, 550, 560, 610, 620, 630, 708, 709, 711, 761, 910, 920, 930, "
                  "940, 950, 961, 962, 971, 972, 979, 990") } } },
        { "GO",
            { { F, 2019, v(go2019) }, { 2020, 2020, v(go2019 + "81") }, { 2021, 2021, v(go2019 + "81-84") },
                { 2022, 2022, v(go2019 + "81-89, 91-95") },
                { 2023, L, v("0, 2-17, 19-21, 23-25, 27-29, 31-34, 36, 37, 49-65, 71-95, 97") } } },
        { "MG",
            { { F, 2019, v("0-3, 12, 13, 16-19, 22-24, 29, 42-58, 60, 88-93") },
                { 2020, 2020, v("0-3, 5-8, 12, 13, 16-19, 22-24, 29, 42-47, 53-62, 88-93") },
                { 2021, 2021, v("0-3, 5-8, 12, 13, 16-19, 22-24, 29, 30, 42-47, 53-68, 88-93") },
                { 2022, 2022, v("0-8, 12, 13, 16-24, 29-36, 42-47, 53-93") }, { 2023, L, anyValue() } } },
        { "MS",
            { { F, 2013, anyValue() },
                { 2014, 2018,
                    v("0, 2-17, 19-21, 23-25, 27-29, 31, 32, 36, 37, 49-53, 56, 57, 61, 71-74, 501-505, 515") },
                { 2019, 2019,
                    v("0, 2-17, 19-21, 23-25, 27-29, 31, 32, 36-38, 49-53, 56, 57, 71, 72, 74-76, 501-505, 515") },
                { 2020, 2020,
                    v("0, 2-17, 19-21, 23-25, 27-29, 31, 32, 36-38, 49-53, 56, 57, 71, 72, 74-76, 83-87, 111, "
                      "121, 211, 212, 310-312, 331-339, 501, 502, 515") },
                { 2021, 2022,
                    v("0, 2-7, 18, 19, 21, 23-25, 27-29, 31, 32, 36-53, 56, 71, 72, 74-76, 83-87, 111, 121, 211, "
                      "212, 310-312, 334-341, 501, 502, 515") },
                { 2023, L, anyValue() } } },
        { "PI",
            { { F, 2013, anyValue() }, { 2014, 2015, v(pi2014, true) }, { 2016, 2016, v(pi2014 - "250", true) },
                { 2017, 2017, v(pi2014, true) },
                { 2018, 2018,
                    v("0, 100, 110, 115, 120, 130, 135, 140, 150, 160, 170, 200, 210, 215, 220, 230, 240, 270, "
                      "280, 300, 310, 315, 340, 345, 400, 410, 540, 550, 560",
                        true) },
                { 2019, 2021,
                    v("0, 100, 110, 115, 116, 118-120, 129, 130, 135, 140, 150, 160, 170, 200, 210, 215, 220, 230, "
                      "240, 270, 280, 300, 310, 315, 340, 345, 400, 540, 550, 560",
                        true) },
                { 2022, 2025, v("0, 120, 150, 200, 215, 220, 230, 300, 315, 999", true) },
                { 2026, L, v("0, 120, 150, 200, 215, 220, 230-232, 300, 315, 999", true) } } },
        { "RN",
            { { F, 2018, anyValue() }, { 2019, 2019, v(rn2019) }, { 2020, 2020, v(rn2019 + "961, 962") },
                { 2021, L, anyValue() } } },
        { "RR",
            { { F, 2013, anyValue() }, { 2014, 2021, v(pi2014, true) },
                { 2022, L,
                    v("100, 110, 115-120, 130, 131, 135, 140, 150, 160, 170, 200, 210, 215, 220, 230, 240, 250, "
                      "260, 270, 280, 300, 310, 315, 320, 330, 340, 345, 400, 410, 420, 500, 510, 520, 530, 540, "
                      "550, 560",
                        true) } } },
        { "RS", { { F, L, v("0-9") } } },
        { "SP",
            { { F, 2014, v(sp2014, true) }, { 2015, 2015, v(sp2015, true) }, { 2016, 2016, v(sp2016, true) },
                { 2017, 2017, v(sp2017, true) }, { 2018, 2018, v(sp2018, true) }, { 2019, 2019, v(sp2019, true) },
                { 2020, 2020, v(sp2020, true) }, { 2021, 2021, v(sp2021, true) }, { 2022, 2022, v(sp2022, true) },
                { 2023, 2024, v(sp2023, true) }, { 2025, 2025, v(sp2025, true) },
                { 2026, L, v(sp2025 + "804, 902, 903", true) } } },
    };
    return table;
}

// One entry ties a function and its subfunctions to the areas offered for them. Several entries
// may match the same pair, and their descriptions are then all offered.
struct AreaOCA
{
    // Compared as text, so the leading zero counts: "4" does not match "04".
    const char *funcao;
    QStringList subfuncoes; // empty: any subfunction
    QStringList descricoes; // "value - text"
};

const QList<AreaOCA> &areasOCA()
{
    // The order of the entries is the order in the combo. Function 12 with subfunction 361 matches
    // three of them and yields 2.2, 2.8 and 2.9, in that order; functions 04 and 27 yield their
    // area with any subfunction that is filled in.
    static const QList<AreaOCA> areas {
        { "04", {}, { "1.10 - Atividades Administrativas" } },
        { "08", { "243" }, { "3.2 - Exploração Sexual", "3.3 - Trabalho Infantil" } },
        { "08", { "243", "244", "234" }, { "3.4 - Assistência Social" } },
        { "08", { "845" }, { "3.5 - Transferência de Renda às Famílias" } },
        { "08", { "571", "572", "573" }, { "3.6 - Pesquisas" } },
        { "10", { "301", "302", "306" }, { "1.1 - Combate à Mortalidade na Infância e Materna" } },
        { "10", { "301", "302", "306" }, { "1.2 - Promoção da Saúde" } },
        { "10", { "301", "302", "306" }, { "1.3 - Desnutrição" } },
        { "10", { "303" }, { "1.6 - Suporte Profilático/Terapêutico" } },
        { "10", { "302", "303" }, { "1.7 - Combate a Doenças e Agravos" } },
        { "10", { "304", "305" }, { "1.8 - Combate ao HIV/AIDS" } },
        { "10", { "304", "571", "572", "573" }, { "1.9 - Pesquisas" } },
        { "12", { "365", "243" }, { "2.1 - Educação Infantil" } },
        { "12", { "361" }, { "2.2 - Ensino Fundamental" } },
        { "12", { "362" }, { "2.3 - Ensino Médio" } },
        { "12", { "366" }, { "2.4 - Alfabetização de Jovens e Adultos" } },
        { "12", { "363", "367" }, { "2.6 - Ações de Impossível Desagregação" } },
        { "12", { "306", "845" }, { "2.7 - Alimentação Escolar" } },
        { "12", { "361", "362" }, { "2.8 - Combate a Evasão Escolar" } },
        { "12", { "361", "362", "785" }, { "2.9 - Material Didático e Transporte Escolar" } },
        { "12", { "128" }, { "2.10 - Capacitação e Qualificação de Professores" } },
        { "12", { "571", "572", "573" }, { "2.13 - Pesquisas" } },
        { "13", { "392" }, { "2.11 - Difusão Cultural" } },
        { "14", { "421", "422", "243", "846" }, { "3.1 - Sistema de Garantias de Direitos" } },
        { "14", { "571", "572", "573" }, { "3.6 - Pesquisas" } },
        { "16", { "481", "482" }, { "1.5 - Habitação" } },
        { "17", { "511", "512" }, { "1.4 - Saneamento" } },
        { "27", {}, { "2.12 - Desporto e Lazer" } },
    };
    return areas;
}

// The key is the number that stands before " - " in the area's description, the same text that
// CarregaComboarea_OCA returns for kind "V". An area that has no entry, such as 1.1, has no
// subareas.
const QList<std::pair<QString, QStringList>> &subareasOCA()
{
    static const QList<std::pair<QString, QStringList>> subareas {
        { "1.4",
            { "1.4.1 - Abastecimento de Água", "1.4.2 - Esgotamento Sanitário", "1.4.3 - Coleta de Lixo",
                "1.4.4 - Saneamento" } },
        { "2.1", { "2.1.1 - Creche", "2.1.2 - Educação Pré-Escolar" } },
        { "2.2", { "2.2.1 - Ensino Fundamental", "2.2.2 - FUNDEF" } },
        { "3.1",
            { "3.1.1 - Defesa dos Direitos das Crianças e Adolescentes",
                "3.1.2 - Criança/Adolescente em Conflito com a Lei", "3.1.3 - Conselhos Tutelares" } },
        { "3.3",
            { "3.3.1 - Erradicação do Trabalho Infantil", "3.3.2 - Qualificação e Capacitação Profissional",
                "3.3.3 - Educação Profissional" } },
        { "3.4",
            { "3.4.1 - Assistência à Criança e ao Adolescente", "3.4.2 - Assistência Comunitária",
                "3.4.3 - Geração de Renda" } },
    };
    return subareas;
}

// Descriptions ("D") as they are, values ("V") as the number before " - "; nothing for another kind.
void adicionaEntradas(QStringList &lista, const QStringList &descricoes, const QString &Tp)
{
    // For the same descriptions both kinds give lists of equal length and order, so the value at
    // one position belongs to the description at the same position. The separator includes its
    // spaces: "2.1.2 - Educação Pré-Escolar" gives "2.1.2", and the hyphen inside the word plays
    // no part.
    for (const QString &descricao : descricoes) {
        if (Tp == u"D")
            lista << descricao;
        else if (Tp == u"V")
            lista << descricao.section(QStringLiteral(" - "), 0, 0);
    }
}

} // namespace

// Tests the number left after other characters are dropped, so "04" counts as 4. Text without a
// digit is refused before the exemption of RR is looked at.
bool TVerificacoesCadastro::VALIDA_FUNCAO(const QString &X)
{
    const QString digitos = core::SomenteNumeros(X).trimmed();
    if (digitos.isEmpty())
        return false;
    if (UF == u"RR" && (VUtilizaPlanoPadrao || exercicio() <= 2013))
        return true;
    const int valor = toInteger(digitos);
    // 1 to 28 and 99 hold for every state that gets here; 77 is accepted in MT alone.
    return (valor >= 1 && valor <= 28) || valor == 99 || (UF == u"MT" && valor == 77);
}

// ANO lets a caller test a year other than the session's; when it is empty the exercise applies.
// The state's own rows are taken if it has them, otherwise the general ones.
bool TVerificacoesCadastro::VALIDA_SUBFUNCAO(const QString &X, const QString &ANO)
{
    const QString digitos = core::SomenteNumeros(X).trimmed();
    if (digitos.isEmpty())
        return false;
    const int ano = ANO.isEmpty() ? exercicio() : toInteger(ANO);
    // Uses the year being tested, not the session's, so the same code in RR can be checked against
    // the rows for 2013 and accepted freely for 2014.
    if (UF == u"RR" && ano >= 2014 && VUtilizaPlanoPadrao)
        return true;
    const auto linhas = subfuncoes().constFind(UF);
    // The result is used at once: the row tables guarantee a rule for each year from F to L, and a
    // year outside that range has none.
    const CodeRule *regra = ruleForYear(linhas == subfuncoes().constEnd() ? subfuncoesGerais() : *linhas, ano);
    return regra->accepts(digitos);
}

// Any combination of function and subfunction passes; each of the two is tested by its own method
// above.
bool TVerificacoesCadastro::VALIDA_FUNCAOSUBFUNCAO(const QString &, const QString &)
{
    return true;
}

// The exemptions come first, and a state without rows accepts everything. What remains is decided
// by the row of the exercise, with X passed on as received and not reduced to digits as in
// VALIDA_SUBFUNCAO.
bool TVerificacoesCadastro::VERIFICA_GRUPO_VINCULO(const QString &X)
{
    if (UF == u"MG" && Verifica_CamaraEspecialMG())
        return true;
    if (UF == u"RR" && VUtilizaPlanoPadrao)
        return true;
    const auto linhas = gruposVinculo().constFind(UF);
    if (linhas == gruposVinculo().constEnd())
        return true;
    const CodeRule *regra = ruleForYear(*linhas, exercicio());
    // The blank test stands before the conversion, so a blank group goes on to the row's rule. In
    // GO, 512 is accepted here in any exercise, while 90 goes on to the rows and is refused in
    // 2022 but accepted from 2023.
    if (UF == u"GO" && !X.trimmed().isEmpty() && toInteger(X) >= 500)
        return true;
    return regra->accepts(X);
}

// Tp chooses what is listed, descriptions or values, and any other kind gives an empty list. The
// last parameter is not used.
QStringList TVerificacoesCadastro::CarregaComboarea_OCA(
    const QString &Funcao, const QString &SubFuncao, const QString &Tp, bool)
{
    QStringList lista;
    // Both parts are required, even for the areas open to any subfunction: function 04 with a
    // blank subfunction offers nothing.
    if (Funcao.trimmed().isEmpty() || SubFuncao.trimmed().isEmpty())
        return lista;
    for (const AreaOCA &area : areasOCA()) {
        if (Funcao == QLatin1String(area.funcao) && (area.subfuncoes.isEmpty() || area.subfuncoes.contains(SubFuncao)))
            adicionaEntradas(lista, area.descricoes, Tp);
    }
    return lista;
}

// Area is the bare number, such as "3.4"; passing the full description matches no key and gives an
// empty list.
QStringList TVerificacoesCadastro::CarregaComboSubArea_OCA(const QString &Area, const QString &Tp, bool)
{
    QStringList lista;
    if (Area.trimmed().isEmpty())
        return lista;
    for (const auto &[area, descricoes] : subareasOCA()) {
        if (Area == area)
            adicionaEntradas(lista, descricoes, Tp);
    }
    return lista;
}

} // namespace validation
