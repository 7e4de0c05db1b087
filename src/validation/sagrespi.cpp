// Combinations that the auxiliary table of the SAGRES system of PI admits: fund-source groups by source complement,
// and application groups by fund-source group.

#include "codeset.h"
#include "verificacoescadastro.h"

#include <optional>

namespace validation {

namespace {

// What a rule admits and the list text its refusal shows (with its quotes, when it has one).
struct Regra
{
    enum class Tipo { Somente, Qualquer, TodosMenos, Recusado, PorTipoEntidade };
    // A rule nobody fills in refuses: aplica has no case for this value and leaves its result
    // false.
    Tipo tipo = Tipo::Recusado;
    CodeSet numeros;
    QString texto;
};

QString entreAspas(const QString &texto)
{
    return u'"' + texto + u'"';
}

// "only": the text, when not given, is the admitted list itself.
Regra somente(const char *numeros, const char *texto = nullptr)
{
    // The text is shown to the user and never parsed, so a list and its own wording have to be
    // changed together. It is given where the display differs from the numbers compared, as with 1
    // and 90 shown as 001 and 090.
    const CodeSet conjunto = numeros;
    return { Regra::Tipo::Somente, conjunto, entreAspas(texto ? QString::fromUtf8(texto) : conjunto.joined()) };
}

Regra todosMenos(const char *numeros, const char *texto)
{
    return { Regra::Tipo::TodosMenos, numeros, entreAspas(QString::fromUtf8(texto)) };
}

// Carries neither numbers nor text, because this rule cannot refuse and so its text is never asked
// for.
Regra qualquer()
{
    return { Regra::Tipo::Qualquer, {}, {} };
}

// A marker without a list: the numbers depend on the entity type, known only at the time of the
// check, so aplica builds the real rule.
Regra porTipo()
{
    return { Regra::Tipo::PorTipoEntidade, {}, {} };
}

// Whether the rule admits the number; on a refusal `texto` gets the rule's list text.
bool aplica(const Regra &regra, int numero, const QString &tipoEntidade, QString &texto)
{
    // Works on a copy because the rule belongs to a shared static table, and a rule that depends
    // on the entity type is replaced below before it is evaluated.
    Regra efetiva = regra;
    if (regra.tipo == Regra::Tipo::PorTipoEntidade) {
        // Source 800 shows the difference: entity type 8 may use it, as it is not among that
        // type's exceptions, while for the other types it is one of the two sources refused.
        const bool tipo8 = toInteger(tipoEntidade.trimmed()) == 8;
        const char *excecoes = tipo8 ? "500, 501, 749, 755, 756, 799, 899" : "800, 801";
        efetiva = { Regra::Tipo::TodosMenos, excecoes,
            QStringLiteral("Todas as fontes, exceto: ") + entreAspas(CodeSet(excecoes).joined()) };
    }
    bool admitido = false;
    switch (efetiva.tipo) {
    case Regra::Tipo::Somente:
        admitido = efetiva.numeros.contains(numero);
        break;
    case Regra::Tipo::Qualquer:
        admitido = true;
        break;
    case Regra::Tipo::TodosMenos:
        admitido = !efetiva.numeros.contains(numero);
        break;
    default:
        break;
    }
    // An admitted number leaves the caller's string untouched, so callers read it only after a
    // refusal.
    if (!admitido)
        texto = efetiva.texto;
    return admitido;
}

// One row holds complements that share the same rules, with those rules split by span of years. A
// year outside the spans is a refusal: 2100, for example, has a rule for 2021 alone.
struct Complemento
{
    CodeSet complementos;
    QList<YearRow<Regra>> anos;
};

// End of the spans still in force. When a rule changes, its open span is closed at the last year
// it held and a new one ending in this value is added.
constexpr int L = LastYear;

const QList<Complemento> &complementos()
{
    // Built once, on the first call, and kept until the program ends, so the caller may hold
    // pointers to its rules. The search stops at the first row containing the complement, even if
    // that row has nothing for the year, so a complement must appear in a single row with all its
    // spans together.
    static const QList<Complemento> tabela {
        { "0", { { 2020, L, qualquer() } } },
        { "1010", { { 2026, L, porTipo() } } },
        { "1111, 1121",
            { { 2020, 2021, somente("1, 90, 410, 930, 940, 990", "001, 090, 410, 930, 940, 990") },
                { 2022, L, somente("500, 501, 749, 755, 756, 799, 800, 899") } } },
        { "2100", { { 2021, 2021, somente("214, 215") } } },
        { "2111, 2121",
            { { 2020, 2021, somente("1, 90, 420, 930, 940, 990", "001, 090, 420, 930, 940, 990") },
                { 2022, L, somente("500, 501, 749, 755, 756, 799, 801, 899") } } },
        { "3101, 3130, 3140, 3201, 3202", { { 2025, L, porTipo() } } },
        { "3111",
            { { 2020, 2021, somente("214, 215, 220, 221, 290") },
                { 2022, 2022, somente("600-604, 631, 659", "600, 601, 602, 603, 631 ou 659") },
                { 2025, L, somente("569, 570, 599-604, 631, 659, 660, 665, 669, 700, 706, 749, 799, 899") } } },
        { "3112",
            { { 2020, 2021, somente("124, 125, 190, 311, 312, 390, 510, 550, 940, 990") },
                { 2022, 2022,
                    somente("569, 570, 599, 660, 665, 669, 700, 706, 749, 799, 899",
                        "569, 570, 599, 660, 665, 669, 700, 706, 749, 799 ou 899") } } },
        { "3120",
            { { 2020, 2021, somente("124, 125, 190, 214, 215, 220, 221, 290, 311, 312, 390, 510, 940, 990") },
                { 2022, 2022,
                    somente("569, 570, 599-604, 631, 659, 660, 665, 669, 700, 749, 799, 899",
                        "569, 570, 599, 600, 601, 602, 603, 631, 659,660, 665, 669, 700, 749, 799, 899") },
                { 2023, 2024,
                    somente("569, 570, 599-604, 631, 659, 660, 665, 669, 700, 749, 799, 899",
                        "569, 570, 599, 600, 601, 602, 603, 604, 631, 659,660, 665, 669, 700, 749, 799, 899") },
                { 2025, L, somente("569, 570, 599-604, 631, 659, 660, 665, 669, 700, 749, 799, 899") } } },
        { "3121", { { 2025, L, somente("569, 570, 599-604, 631, 659, 660, 665, 669, 700, 749, 799, 899") } } },
        { "3211", { { 2025, L, somente("571, 576, 599, 621, 632, 659, 661, 665, 669, 701, 710, 749, 799, 899") } } },
        { "3220", { { 2023, L, somente("571, 576, 599, 621, 632, 659, 661, 665, 669, 701, 749, 799, 899") } } },
        { "3221", { { 2025, L, somente("571, 576, 599, 621, 632, 659, 661, 665, 669, 701, 749, 799, 899") } } },
        { "5001", { { 2025, L, somente("500, 501, 502, 751, 752, 753, 760, 761") } } },
        { "7000", { { 2023, L, somente("600-604, 631, 659") } } },
        { "7001", { { 2023, L, somente("569, 570, 599, 660, 665, 669, 700, 706, 749, 799, 899") } } },
        { "7002", { { 2023, L, somente("571, 576, 599, 621, 632, 659, 701, 710, 749, 799, 899") } } },
        { "7003", { { 2023, L, somente("661, 665, 669, 701, 710, 749, 799, 899") } } },
        { "7004", { { 2023, L, somente("753") } } },
        { "7005", { { 2025, L, somente("544, 545") } } },
        { "9110", { { 2020, 2021, somente("190") } } },
        { "9120",
            { { 2020, 2021, somente("990") }, { 2022, 2022, somente("704, 899") }, { 2023, 2023, somente("704") },
                { 2024, L, somente("704, 705") } } },
        { "9130", { { 2020, 2021, somente("940") } } },
        { "9999",
            { { 2020, 2021, todosMenos("410, 420", "410,420") }, { 2022, 2022, todosMenos("800, 801", "800 e 801") },
                { 2023, L, qualquer() } } },
    };
    return tabela;
}

// Application groups admitted for each fund-source group of an exercise; the first row naming the group holds.
struct Linha
{
    CodeSet fontes;
    Regra regra;
};
using Tabela = QList<Linha>;

// Takes the table by value, so the static table passed in keeps its rows. A row that loses all its
// sources stays in the list but matches nothing, as happens to the row of 550 when 2019 is
// derived.
Tabela sem(Tabela tabela, const CodeSet &fontes)
{
    for (Linha &linha : tabela)
        linha.fontes = linha.fontes - fontes;
    return tabela;
}

// Puts overriding rows in front. Nothing is removed from the second table; its rows for the same
// sources are just no longer reached, because the search takes the first match.
Tabela antes(const Tabela &primeiras, const Tabela &tabela)
{
    return primeiras + tabela;
}

// Also the base for 2020, and through it for 2019. An edit here reaches both years unless the
// source is removed or overridden on the way, so a change meant for 2021 alone needs a counterpart
// in those derivations.
const Tabela &vinculos2021()
{
    static const Tabela tabela {
        { "1",
            somente("100, 110, 115, 120, 135, 140, 150, 160, 170, 200, 210, 215, 220, 300, 310, 315, 340, 345, 400") },
        { "90", somente("100, 110, 115, 120, 135, 140, 150, 160, 170, 210, 310, 400") },
        { "112, 114, 118", somente("230, 270", "230, 270") },
        { "113, 115, 119", somente("215, 220, 240, 280", "215,220,240,280") },
        { "116, 117, 129", somente("215, 220, 230, 240, 270, 280") },
        { "120-124, 130, 140, 190, 212-215, 221, 230, 240, 290, 610, 920, 940, 961, 962", somente("115") },
        { "125, 220, 312, 510, 520", somente("110") },
        { "311, 390", somente("400") },
        { "410", somente("135, 150, 550", "135,150,550") },
        { "420", somente("560") },
        { "430", somente("540") },
        { "530", somente("100, 115, 120", "100,115,120") },
        { "550", somente("100") },
        { "620, 630, 950, 990", somente("115, 120", "115,120") },
        { "910", somente("100, 200, 215, 220, 300, 315, 340, 345, 400") },
        { "930", somente("130, 135, 150, 160, 170, 540, 550, 560") },
        { "971, 972, 979, 980", somente("0", "000") },
    };
    return tabela;
}

// Base for 2022 to 2025 as well, each year being derived from the one after it. A source added
// here appears in all of them until a sem call takes it out, and a changed rule spreads backwards
// in the same way.
const Tabela &vinculos2026()
{
    static const Tabela tabela {
        { "500, 502", somente("120, 150, 200, 215, 220, 300, 315, 999") },
        { "501", somente("120, 150, 999") },
        { "540", somente("215, 220, 230, 231, 232, 999") },
        { "541, 542", somente("215, 220, 230, 999") },
        { "543, 546", somente("215, 220, 999") },
        { "718", somente("200, 215, 220, 999") },
        { "750-753, 759-761, 799, 899", somente("120, 999") },
        { "755, 756, 800", somente("150, 999") },
        { "880", somente("200, 215, 220, 300, 315, 999") },
        { "860-863, 869, 898", qualquer() },
        { "503, 544, 545, 550-553, 569-576, 599-605, 621, 622, 631-636, 659-662, 665, 669, 700-717, 719-722, 747-749, "
          "754, 757, 758, 762, 801-804",
            somente("999") },
    };
    return tabela;
}

const QList<YearRow<Tabela>> &vinculosPorAno()
{
    // The lambda runs once, on first use. Later years are built before the earlier ones derived
    // from them, so the order of these declarations matters. The finished spans must run without a
    // gap from FirstYear to L, because VALIDA_VINGRUPO_SAGRES_PI uses the table it finds without a
    // null test.
    static const QList<YearRow<Tabela>> anos = [] {
        // This table and the one for 2018 stand alone: they are not derived from another year, and
        // no other year takes rows from them.
        const Tabela ate2017 {
            { "1, 901", somente("100, 120, 130, 131, 200, 300, 340, 400, 500", "100,120,130,131,200,300,340,400,500") },
            { "2, 5, 902, 905", somente("110") },
            { "3, 903", somente("110, 400, 410", "110,400,410") },
            { "4, 6, 904, 906", somente("100") },
            { "7, 907", somente("100, 200, 300", "100,200,300") },
            { "8", somente("200, 210, 220, 230, 240", "200,210,220,230,240") },
            { "908", somente("200, 210, 220", "200,210,220") },
            { "9, 909", somente("230, 240, 250, 260, 270, 280", "230,240,250,260,270,280") },
            { "10, 910", somente("300, 310, 320, 330, 340", "300,310,320,330,340") },
            { "11, 911", somente("500, 510, 520, 530", "500,510,520,530") },
        };
        const Tabela a2018 {
            { "1", somente("100, 120, 135, 140, 150, 160, 170, 200, 215, 220, 300, 315, 340, 345, 400") },
            { "110, 114", somente("230, 240, 270, 280", "230, 240, 270 , 280") },
            { "112", somente("230, 270") },
            { "113", somente("240, 280", "240,280") },
            { "115-119, 130, 140", somente("200") },
            { "120", somente("210") },
            { "190", somente("200, 230, 240") },
            { "210, 221, 230, 240, 290", somente("300") },
            { "220", somente("310") },
            { "311, 390", somente("400") },
            { "312", somente("410") },
            { "410", somente("135, 150, 540, 550", "135,150,540,550") },
            { "420", somente("540, 560", "540,560") },
            { "910", somente("100, 200, 300, 340, 400") },
            { "920", somente("100, 115, 400", "100,115,400") },
            { "930", somente("130, 135, 150, 160, 170, 550, 560") },
            { "940", somente("110, 115", "110,115") },
            { "950, 960, 990", somente("115, 120", "115,120") },
            { "970, 980", somente("0", "000") },
        };
        // Removal works per source and not per row: the row "112, 114, 118" keeps 112 and 114 with
        // their rule, and only 118 becomes unknown in 2020.
        const Tabela a2020 = sem(vinculos2021(), "118, 119, 129");
        // The front rows both add and replace. Source 110 is new compared with 2020, while 190 now
        // admits 115 and 116 where the row behind it admits 115 alone. The row for 90 admits the
        // same groups as in 2020 and is there for its own display text.
        const Tabela a2019 = antes(
            {
                { "110, 114", somente("215, 220, 230, 240, 270, 280") },
                { "190, 214, 215, 290, 940", somente("115, 116", "115,116") },
                { "311, 390", somente("116, 400", "116,400") },
                { "990", somente("115, 116, 120", "115,116,120") },
                { "970, 980", somente("0", "000") },
                { "90",
                    somente("100, 110, 115, 120, 135, 140, 150, 160, 170, 210, 310, 400",
                        "100, 110, 115, 120, 135, 140, 150, 160, 170, 210,  310, 400") },
            },
            sem(a2020, "115, 116, 117, 550, 961, 962, 971, 972, 979"));
        // In 2025 source 540 loses groups 231 and 232, and 546 gains 230, compared with 2026. The
        // override has to stay in front, since the rows for both sources are still present behind
        // it.
        Tabela a2025 = antes({ { "540, 546", somente("215, 220, 230, 999") } }, sem(vinculos2026(), "722, 863"));
        // The override row of 2025 passes through sem too, so 546 disappears from it as well as
        // from the base row, while 540 keeps its 2025 rule.
        const Tabela a2024 = sem(a2025, "503, 545, 546, 747, 748, 762, 804");
        // Source 804 was just taken out for 2024, so 2023 has to add it back as a row of its own;
        // the derivation of 2022 removes it again.
        const Tabela a2023 = antes({ { "804", somente("999") } }, sem(a2024, "720, 721"));
        // Only the row for 500 changes what is admitted: 150 leaves and 1501 enters. The other
        // front rows admit the same groups as the rows they hide and exist for the wording of the
        // refusal, such as "215, 220 ou 999".
        const Tabela a2022 = antes(
            {
                { "500", somente("120, 200, 215, 220, 300, 315, 999, 1501", "120, 1501, 200, 215, 220, 300, 315,999") },
                { "542", somente("215, 220, 230, 999", "215, 220, 230 ou 999") },
                { "543", somente("215, 220, 999", "215, 220 ou 999") },
                { "750-753, 759, 761, 799, 899", somente("120, 999", "120,999") },
                { "755, 756, 800", somente("150, 999", "150,999") },
                { "880", somente("200, 215, 220, 300, 315, 999", "200, 215, 220, 300, 315 ou 999") },
            },
            sem(a2023, "502, 605, 662, 712, 713, 714, 719, 760, 803, 804"));
        return QList<YearRow<Tabela>> { { FirstYear, 2017, ate2017 }, { 2018, 2018, a2018 }, { 2019, 2019, a2019 },
            { 2020, 2020, a2020 }, { 2021, 2021, vinculos2021() }, { 2022, 2022, a2022 }, { 2023, 2023, a2023 },
            { 2024, 2024, a2024 }, { 2025, 2025, a2025 }, { 2026, L, vinculos2026() } };
    }();
    return anos;
}

} // namespace

// Finds the complement's row, then that row's rule for the exercise, and lets aplica judge the
// source group. MSG is empty on success and holds the full refusal text otherwise.
bool TVerificacoesCadastro::VALIDA_COMPL_FONTE_SAGRES_PI(
    const QString &FONGRUPO, const QString &FONRO, QString &MSG, const QString &TIPO_ENTIDADE)
{
    MSG.clear();
    QString texto;
    QString complemento = FONRO;
    bool resultado = false;
    const int ano = exercicio();
    // The table has no span before 2020, so earlier exercises skip the search and end refused,
    // with a message that lists no sources.
    if (ano >= 2020) {
        // A blank complement counts as 0, whose row admits any source from 2020 on. The copy is
        // changed because FONRO is const, and the message quotes this copy.
        if (complemento.trimmed().isEmpty())
            complemento = QStringLiteral("0000");
        const int numero = toInteger(complemento.trimmed());
        const Regra *regra = nullptr;
        for (const Complemento &linha : complementos()) {
            if (linha.complementos.contains(numero)) {
                regra = ruleForYear(linha.anos, ano);
                break;
            }
        }
        // An unknown complement, or one without a rule for the year, leaves the pointer null: the
        // result stays false and the source list in the message stays empty.
        if (regra != nullptr)
            resultado = aplica(*regra, toInteger(FONGRUPO.trimmed()), TIPO_ENTIDADE, texto);
    }
    if (!resultado)
        MSG = QStringLiteral("Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para o complemento "
                             "de fonte \"")
            + complemento + QStringLiteral("\" seriam apenas as Fontes ") + texto;
    return resultado;
}

bool TVerificacoesCadastro::VALIDA_VINGRUPO_SAGRES_PI(const QString &FONGRUPO, const QString &VINGRUPO, QString &MSG)
{
    MSG.clear();
    // A blank application group is refused before any lookup, with a message about the source and
    // without a list of admitted groups.
    if (VINGRUPO.trimmed().isEmpty()) {
        MSG = QStringLiteral("Fonte de recurso \"") + FONGRUPO + QStringLiteral("\" inválido para o SAGRES!");
        return false;
    }
    const Tabela *tabela = ruleForYear(vinculosPorAno(), exercicio());
    const int fonte = toInteger(FONGRUPO.trimmed());
    QString texto;
    bool resultado = false;
    // Stopping at the first match is what makes the rows placed by antes take precedence: in 2019,
    // source 990 with group 116 is admitted by the front row, though the later row for 990 lists
    // only 115 and 120.
    for (const Linha &linha : *tabela) {
        if (linha.fontes.contains(fonte)) {
            // The entity type can be left empty because none of the application group tables holds
            // a rule made by porTipo.
            resultado = aplica(linha.regra, toInteger(VINGRUPO.trimmed()), QString(), texto);
            break;
        }
    }
    // A source found in no row also arrives here, with the list at the end of the message empty.
    if (!resultado)
        MSG = QStringLiteral("Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para a Fonte \"")
            + FONGRUPO + QStringLiteral("\" seriam apenas os grupos de código de aplicação ") + texto;
    return resultado;
}

} // namespace validation
