// National Treasury (STN) fund sources and complements by exercise, and their derivation from the state's
// fund-source parts.

#include "codeset.h"
#include "verificacoescadastro.h"

#include "core/helpers/general.h"

namespace validation {

namespace {

// Sources (three digits) with their details (four digits), 2019: list A.
const char *const TailsA = "001.0000, 090.0000, 111.0000, 112.0000, 113.0000, 114.0000, 115.0000, 116.0000, 116.0040, "
                           "116.0060, 117.0000, 117.0040, 117.0060, 120.0000, 121.0000, 122.0000, 123.0000, 124.0000, "
                           "125.0000, 130.0000, 140.0000, 150.0000, 151.0000, 152.0000, 190.0000, 211.0000, 212.0000, "
                           "213.0000, 214.0000, 215.0000, 220.0000, 230.0000, 240.0000, 250.0000, 290.0000, 311.0000, "
                           "312.0000, 390.0000, 410.0000, 410.0111, 410.0121, 410.0131, 410.0211, 410.0212, 410.0213, "
                           "410.0214, 410.0215, 410.0221, 410.0222, 410.0231, 410.0232, 410.0390, 410.0511, 410.0611, "
                           "410.0621, 420.0000, 420.0111, 420.0121, 420.0131, 420.0211, 420.0212, 420.0213, 420.0214, "
                           "420.0215, 420.0221, 420.0223, 420.0231, 420.0232, 420.0390, 420.0391, 420.0511, 420.0611, "
                           "420.0621, 430.0000, 450.0000, 510.0000, 520.0000, 530.0000, 540.0000, 610.0000, 620.0000, "
                           "630.0000, 910.0000, 920.0000, 930.0000, 940.0000, 950.0000, 971.0000, 972.0000, 979.0000, "
                           "980.0000, 990.0000";

// Sources of 2022: list B.
const char *const SourcesB = "500, 501, 540-544, 550-553, 569-576, 599-604, 621, 622, 631-636, 659-661, 665, 669, "
                             "700-711, 715-718, 749-761, 799-803, 860-862, 869, 880, 898, 899";

// Dropping the dots turns source and detail into one number, so 410.0111 is parsed as 4100111.
// Leading zeros vanish on the way (001.0000 becomes 10000), which is why the tail's width has to
// be given separately to withFirstDigits.
CodeSet dotted(const char *text)
{
    return CodeSet::parse(QString::fromLatin1(text).remove(u'.'));
}

// Every first digit with every tail: d followed by the tail of `tailDigits` digits.
CodeSet withFirstDigits(const CodeSet &firstDigits, const CodeSet &tails, int tailDigits)
{
    // Adding to a scaled digit, rather than joining text, keeps the place of tails that lost their
    // leading zeros: with seven digits, 1 * 10000000 + 10000 gives 10010000, the code 1.001.0000.
    qint64 scale = 1;
    for (int i = 0; i < tailDigits; ++i)
        scale *= 10;
    QStringList codes;
    for (qint64 digit : firstDigits.values()) {
        for (qint64 tail : tails.values())
            codes << QString::number(digit * scale + tail);
    }
    return CodeSet::parse(codes.join(u','));
}

// Sources and complements drive the validation, while lookUpSources feeds listaFonteStn, so a new
// source has to be considered for both lists.
struct TreasuryLists
{
    QList<YearRow<CodeSet>> sources;
    QList<YearRow<CodeSet>> complements;
    // The national list of the MSC look-up: one list from 2025 on, without the sources that validation accepts
    // later (762 in 2025, 863 from 2026).
    QList<YearRow<CodeSet>> lookUpSources;
};

const TreasuryLists &treasuryLists()
{
    // Built on the first call and kept for the life of the program. The callers hold pointers from
    // ruleForYear after this function has returned, so the tables must stay in place.
    static const TreasuryLists lists = [] {
        // Each set is derived from the one before it: a code added to an early year also reaches
        // the later sets of the same format, unless a subtraction takes it out.
        const CodeSet tails2019 = dotted(TailsA);
        // The ranges take out the details of 410 and 420 but leave the sources themselves: 4100111
        // falls within 4100001-4109999, while 4100000 (410.0000) stays.
        const CodeSet tails2020 = tails2019 - CodeSet::parse(QStringLiteral("4100001-4109999, 4200001-4209999"))
            + dotted("214.2100, 215.2100, 550.0000, 560.0000, 961.0000, 962.0000");
        const CodeSet tails2021 = tails2020 + dotted("118.0000, 119.0000, 129.0000, 129.0040, 129.0060, 460.0000");
        // From 2022 the tails have three digits and no detail, so nothing is carried over from the
        // set of 2021.
        const CodeSet sources2022 = SourcesB;
        const CodeSet sources2023 = sources2022 + "502, 605, 662, 712, 713, 714, 719";
        const CodeSet sources2024 = sources2023 + "503, 720, 721";
        const CodeSet lookUp2025 = sources2024 + "545, 546, 722, 747, 748, 804";
        const CodeSet sources2025 = lookUp2025 + "762";
        const CodeSet sources2026 = sources2025 + "863";
        // The first digit 9 joins in 2022: source 500 then gives 1500, 2500 and 9500.
        const CodeSet two = "1, 2";
        const CodeSet three = "1, 2, 9";

        const CodeSet compl2020 = "1111, 1121-1125, 1131, 1132, 1141, 1151, 2111, 2121-2125, 2131, 2132, 2141, "
                                  "2151, 3110, 3120";
        const CodeSet compl2022 = compl2020 + "1001, 1002, 1070";
        const CodeSet compl2023 = compl2022 + "3210, 3220";
        const CodeSet compl2024 = compl2023 + "1010, 3101, 3111, 3121, 3201, 3202, 3211, 3221";
        const CodeSet compl2025 = compl2024 + "2211, 2301-2309, 3130, 3140, 5001";
        const CodeSet compl2026 = compl2025 + "1071, 1072";

        TreasuryLists built;
        // The width passed with each set has to match its tails, seven digits up to 2021 and three
        // afterwards; otherwise the first digit would be added into the middle of the tail.
        built.sources = {
            { 2019, 2019, withFirstDigits(two, tails2019, 7) },
            { 2020, 2020, withFirstDigits(two, tails2020, 7) },
            { 2021, 2021, withFirstDigits(two, tails2021, 7) },
            { 2022, 2022, withFirstDigits(three, sources2022, 3) },
            { 2023, 2023, withFirstDigits(three, sources2023, 3) },
            { 2024, 2024, withFirstDigits(three, sources2024, 3) },
            { 2025, 2025, withFirstDigits(three, sources2025, 3) },
            { 2026, LastYear, withFirstDigits(three, sources2026, 3) },
        };
        // Rows 0 to 5 are the exercises 2019 to 2024. The count relies on one row per year above,
        // so a row inserted before 2025 needs another number here.
        built.lookUpSources = built.sources.mid(0, 6);
        built.lookUpSources.append({ 2025, LastYear, withFirstDigits(three, lookUp2025, 3) });
        // The first row is 2020, so in 2019 acceptedIn lets every complement through.
        built.complements = {
            { 2020, 2021, compl2020 },
            { 2022, 2022, compl2022 },
            { 2023, 2023, compl2023 },
            { 2024, 2024, compl2024 },
            { 2025, 2025, compl2025 },
            { 2026, LastYear, compl2026 },
        };
        return built;
    }();
    return lists;
}

// The digits of a code as a number; no digit at all reads as 0.
int codeNumber(const QString &code)
{
    const QString digits = core::SomenteNumeros(code);
    // Zero is in none of the lists, whose smallest codes have four digits, so an empty code is
    // refused in an exercise that has a list.
    return toInteger(digits.trimmed().isEmpty() ? QStringLiteral("0") : digits);
}

// Before the first exercise of a table every code is accepted.
bool acceptedIn(const QList<YearRow<CodeSet>> &rows, int year, int code)
{
    const CodeSet *list = ruleForYear(rows, year);
    return list == nullptr || list->contains(code);
}

} // namespace

// Returns the codes as quoted, comma-separated text, with the dots put back by position: 1500
// becomes '1.500' and 14100111 becomes '1.410.0111'. An exercise without a row gives an empty
// string, not a pair of quotes.
QString listaFonteStn(int exercicio)
{
    const CodeSet *list = ruleForYear(treasuryLists().lookUpSources, exercicio);
    if (list == nullptr)
        return {};
    QStringList quoted;
    for (qint64 code : list->values()) {
        const QString digits = QString::number(code);
        QString text = digits.left(1) + u'.' + digits.mid(1, 3);
        // Codes of up to 2021 have eight digits and end in a detail; the four-digit codes from
        // 2022 on stop after the source.
        if (digits.size() > 4)
            text += u'.' + digits.mid(4);
        quoted << u'\'' + text + u'\'';
    }
    return quoted.join(u',');
}

QString TVerificacoesCadastro::RETORNA_LISTA_FONTE_STN()
{
    return listaFonteStn(exercicio());
}

// Dots do not matter, as the comparison is between numbers: "1.500" and "1500" are the same code.
// From 2019 to 2021 the code must carry its four-digit detail, because the lists of those years
// hold eight-digit numbers.
bool TVerificacoesCadastro::VALIDA_FONTESTN(const QString &F)
{
    const int code = codeNumber(F);
    return acceptedIn(treasuryLists().sources, exercicio(), code);
}

bool TVerificacoesCadastro::VALIDA_COMPL_FONTESTN(const QString &F)
{
    const int code = codeNumber(F);
    return acceptedIn(treasuryLists().complements, exercicio(), code);
}

// Changes the code in 2019 alone: it adds the detail .0000 and returns the code as the table
// stores it, or an empty string when the table does not have it. In other exercises, and for a
// blank code, the argument comes back as it was, although the table is still opened.
QString TVerificacoesCadastro::RETORNA_FONTE_STN(const QString &FONTE_STN)
{
    QString result = FONTE_STN;
    auto &tabela = aux->dataset;
    const QString sql = QStringLiteral("SELECT * FROM FONTE_STN ") + FiltraDB(QString(), QStringLiteral("where"))
        + QStringLiteral(" ORDER BY FONTE_STN");
    // The scratch dataset is shared: another operation may have left it on another table.
    if (!tabela.active() || tabela.commandText() != sql) {
        tabela.close();
        tabela.setCommandText(sql);
        tabela.open();
        // The index is on the field that locate searches below.
        tabela.setIndexFieldNames(QStringLiteral("FONTE_STN"));
    }
    if (!FONTE_STN.trimmed().isEmpty() && exercicio() == 2019) {
        if (tabela.locate(QStringLiteral("FONTE_STN"), { FONTE_STN + QStringLiteral(".0000") }))
            result = tabela.fieldByName(QStringLiteral("FONTE_STN")).asString();
        else
            result.clear();
    }
    return result;
}

// Derives the source from the parts that the state uses for it and answers in three ways: the
// derived code when no STN source was given, a question for the user when the given one differs,
// and an empty string when there is nothing to say. A caller has to tell a code from a question by
// whether it passed FONTE_STN.
QString TVerificacoesCadastro::RETORNA_FONTE_STN_KAVO(const QString &FONIDUSO, const QString &FONGRUPO,
    const QString &FONCODIGO, const QString &FONRO, const QString &FONTE_STN)
{
    QString derivada;
    if (UF == u"MT" || UF == u"RO")
        derivada = FONGRUPO + u'.' + FONCODIGO;
    else if (UF == u"RS")
        derivada = FONGRUPO + u'.' + FONCODIGO.mid(1, 3);
    else if (UF == u"CE" || UF == u"PI" || UF == u"BA")
        derivada = QStringLiteral("1.") + FONGRUPO;
    else if (UF == u"SE" || UF == u"AL" || UF == u"PA")
        derivada = FONRO.left(1) + u'.' + FONRO.mid(1, 3);
    else
        derivada = FONIDUSO + u'.' + FONGRUPO;
    // A derived code outside the exercise's list ends the check, even when FONTE_STN was given, so
    // no question is raised from a derivation that is not itself valid.
    if (!VALIDA_FONTESTN(derivada))
        return {};
    if (FONTE_STN.isEmpty())
        return derivada;
    // This compares text, dots included, unlike the numeric check in VALIDA_FONTESTN: "1500" and
    // "1.500" count as different here.
    if (FONTE_STN != derivada)
        return QStringLiteral("Fonte STN (") + FONTE_STN + QStringLiteral(") incompatível com a Fonte de Recurso (")
            + derivada + QStringLiteral(") informada. Continuar mesmo assim ?");
    return {};
}

// Works like RETORNA_FONTE_STN_KAVO, but checks the derived complement against the list just when
// it is to be proposed. A complement already given is compared with the derived one whatever the
// list says.
QString TVerificacoesCadastro::RETORNA_COMPL_STN_KAVO(
    const QString &FONCODIGO, const QString &FONRO, const QString &COMPLEMENTO_STN)
{
    static const QStringList primeiros { "PI", "BA", "MG", "RO", "RS", "MT", "MA" };
    static const QStringList ultimos { "CE", "SE", "AL", "PA", "PE" };
    QString derivado;
    // The two groups of states keep the complement at opposite ends of FONRO: from "31111500" the
    // first group takes "3111" and the second "1500". The remaining states have it in FONCODIGO.
    if (primeiros.contains(UF))
        derivado = FONRO.left(4);
    else if (ultimos.contains(UF))
        derivado = FONRO.mid(4, 4);
    else
        derivado = FONCODIGO;
    if (COMPLEMENTO_STN.isEmpty())
        return VALIDA_COMPL_FONTESTN(derivado) ? derivado : QString();
    // The numbers are compared, so leading zeros make no difference here.
    if (toInteger(COMPLEMENTO_STN) != toInteger(derivado))
        return QStringLiteral("Complemento da Fonte STN (") + COMPLEMENTO_STN
            + QStringLiteral(") incompatível com o Complemento da Fonte de Recurso (") + derivado
            + QStringLiteral(") informado. Continuar mesmo assim ?");
    return {};
}

} // namespace validation
