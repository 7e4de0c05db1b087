/*
 * Builds the wording of an amount by cutting its digits into groups of three, naming each group
 * and joining the names with commas or " e ". GetExtensoFmt does the cutting and joining, and
 * GrupoExtenso names a single group; both are static and work from their arguments alone. The
 * object keeps an amount and four currency names, and its setters run GetExtenso again so that the
 * stored text follows them.
 */
#include "akextenso.h"

using platform::data::Currency;

namespace {

// Words of a digit as units, tens, hundreds, and of 1 followed by it (11 to 19); digit 0 has none.
struct DigitWords
{
    const char16_t *unit;
    const char16_t *ten;
    const char16_t *hundred;
    const char16_t *teen;
};
constexpr DigitWords digitWords[10] = {
    { u"", u"", u"", u"" },
    { u"um", u"dez", u"cento", u"onze" },
    { u"dois", u"vinte", u"duzentos", u"doze" },
    { u"três", u"trinta", u"trezentos", u"treze" },
    { u"quatro", u"quarenta", u"quatrocentos", u"quatorze" },
    { u"cinco", u"cinquenta", u"quinhentos", u"quinze" },
    { u"seis", u"sessenta", u"seiscentos", u"dezesseis" },
    { u"sete", u"setenta", u"setecentos", u"dezessete" },
    { u"oito", u"oitenta", u"oitocentos", u"dezoito" },
    { u"nove", u"noventa", u"novecentos", u"dezenove" },
};

int digitAt(const QString &group, int index)
{
    return group.at(index).unicode() - u'0';
}

// Chooses the joint before a closing group: 200 and 45 give true and take " e ", while 234 gives
// false and takes a comma.
bool isRoundHundredOrBelow(int number)
{
    return number < 100 || number % 100 == 0;
}

const Currency trillion = Currency::fromUnits(qint64(1'000'000'000'000) * 10'000);

} // namespace

TAkExtenso::TAkExtenso(QObject *AOwner)
    : QObject(AOwner)
    , m_currency(
          { QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"), QStringLiteral("centavos") })
{
}

void TAkExtenso::setCurrency(const QStringList &value)
{
    // Lines are overwritten in place, so the list keeps the four entries that GetExtenso reads by
    // index.
    for (qsizetype line = 0; line < std::min<qsizetype>(value.size(), 4); ++line)
        m_currency[line] = value.at(line);
    m_text = GetExtenso(m_value);
}

void TAkExtenso::setValue(platform::data::Currency value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_text = GetExtenso(value);
}

QString TAkExtenso::GetExtenso(platform::data::Currency AValue) const
{
    return GetExtensoFmt(AValue, m_currency.at(0), m_currency.at(1), m_currency.at(2), m_currency.at(3));
}

QString TAkExtenso::GrupoExtenso(const QString &Grupo, const QString &Singular, const QString &Plural)
{
    const int number = Grupo.toInt();
    // A zero group yields nothing, not even its scale word; the caller takes the empty text as an
    // absent group.
    if (number == 0)
        return {};
    const int first = digitAt(Grupo, 0);
    const int second = digitAt(Grupo, 1);
    const int third = digitAt(Grupo, 2);

    QStringList words;
    // Exactly 100 is "cem"; 101 to 199 start with "cento" from the table.
    words.append(number == 100 ? QStringLiteral("cem") : QString::fromUtf16(digitWords[first].hundred));
    if (second == 1 && third != 0) {
        words.append(QString::fromUtf16(digitWords[third].teen));
    } else {
        words.append(QString::fromUtf16(digitWords[second].ten));
        words.append(QString::fromUtf16(digitWords[third].unit));
    }
    // Digit 0 leaves empty words that would double the joints: 205 gives "duzentos", "" and
    // "cinco", then "duzentos e cinco".
    words.removeAll(QString());
    return words.join(QStringLiteral(" e ")) + (number <= 1 ? Singular : Plural);
}

QString TAkExtenso::GetExtensoFmt(platform::data::Currency AValue, const QString &AUnit, const QString &AUnits,
    const QString &AFrac, const QString &AFracs)
{
    // Amounts below zero are outside the words' range as well.
    if (AValue.units() <= 0 || AValue >= trillion)
        return {};

    // Twelve integer digits and two decimals, the amount rounded to cents.
    const QString fixed = (QStringLiteral("000000000000") + AValue.rounded(2).toString()).right(15);
    // 1234.56 is padded to 000000001234.56 and gives the groups 000, 000, 001 and 234. Position 12
    // is the separator, and the cents get a leading 0 to make the three-digit group 056.
    const QString billionsGroup = fixed.mid(0, 3);
    const QString millionsGroup = fixed.mid(3, 3);
    const QString thousandsGroup = fixed.mid(6, 3);
    const QString unitsGroup = fixed.mid(9, 3);
    const QString centsGroup = u'0' + fixed.mid(13, 2);
    const int millions = millionsGroup.toInt();
    const int thousands = thousandsGroup.toInt();
    const int unitsNumber = unitsGroup.toInt();

    const QString billionsWords = GrupoExtenso(billionsGroup, QStringLiteral(" bilhão"), QStringLiteral(" bilhões"));
    const QString millionsWords = GrupoExtenso(millionsGroup, QStringLiteral(" milhão"), QStringLiteral(" milhões"));
    const QString thousandsWords = GrupoExtenso(thousandsGroup, QStringLiteral(" mil"), QStringLiteral(" mil"));
    const QString unitsWords = GrupoExtenso(unitsGroup, QString(), QString());
    const QString centsWords = GrupoExtenso(centsGroup, u' ' + AFrac, u' ' + AFracs);

    QString result = billionsWords;
    if (!result.isEmpty() && !millionsWords.isEmpty()) {
        if (!isRoundHundredOrBelow(millions) || !thousandsWords.isEmpty() || !unitsWords.isEmpty())
            result += QStringLiteral(", ");
        else
            result += QStringLiteral(" e ");
    }
    result += millionsWords;

    if (!result.isEmpty()) {
        // An amount that ends in its millions or billions takes " de" before the currency, as in
        // "um milhão de reais". When only the units group follows, nothing is added here, because
        // the joint before unitsWords comes further down.
        if (thousandsWords.isEmpty() && unitsWords.isEmpty())
            result += QStringLiteral(" de");
        else if (thousands != 0 && unitsNumber != 0)
            result += QStringLiteral(", ");
        else if (!thousandsWords.isEmpty())
            result += isRoundHundredOrBelow(thousands) ? QStringLiteral(" e ") : QStringLiteral(", ");
    }
    result += thousandsWords;

    if (!result.isEmpty() && !unitsWords.isEmpty())
        result += isRoundHundredOrBelow(unitsNumber) ? QStringLiteral(" e ") : QStringLiteral(", ");
    result += unitsWords;

    // Amounts count in ten-thousandths, so these bounds are 2.00 and 1.00. Below 1.00 no unit is
    // named: 0.50 gives just "cinquenta centavos".
    if (AValue >= Currency::fromUnits(20'000))
        result += u' ' + AUnits;
    else if (AValue >= Currency::fromUnits(10'000))
        result += u' ' + AUnit;

    if (!result.isEmpty() && !centsWords.isEmpty())
        result += QStringLiteral(" e ");
    result += centsWords;
    return result;
}
