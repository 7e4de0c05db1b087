/*
 * Filters and pads text, formats numbers and codes, checks tax numbers, builds SQL conditions,
 * copies dataset records and queries files and the system. The functions keep no state beyond
 * constant tables, so they need no order of calls, but several rest on one another. Zero filling
 * combines the digit filter, RepeteCaractere and CopiaDireita, and relies on how these treat zero
 * and negative counts. SQL text is either quoted through sqlLiteralBody or, in MontaFiltroLike,
 * handed back as parameters to bind.
 */
#include "general.h"

#include "conversion.h"
#include "platform/os/fileerror.h"
#include "platform/os/fileversion.h"
#include "platform/os/osinfo.h"
#include "platform/os/pathlookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <stdexcept>

#ifndef KAVOQZ_VERSION
// Fallback for a build that defines no version. A value defined by the build must be a string
// literal, because RetornaVersaoExe passes it to QStringLiteral.
#define KAVOQZ_VERSION "0.0.0.0"
#endif

using namespace Qt::StringLiterals;

namespace core {
namespace {

// Compares against the ASCII range because QChar::isDigit also accepts the decimal digits of other
// scripts.
bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

// Doubles the quotes only (O'B becomes O''B); the caller adds the enclosing quotes. The parameter
// is a copy, so replacing in place leaves the caller's text alone.
QString sqlLiteralBody(QString text)
{
    return text.replace(u'\'', QStringLiteral("''"));
}

// The digit at a 0-based index, converted as a one-character text to an integer.
int digitAt(const QString &digits, qsizetype index)
{
    // Past the end of the text mid() gives an empty string, which parseInteger rejects, so a
    // number that is too short throws here.
    return parseInteger(digits.mid(index, 1));
}

// 11 - sum mod 11, or 0 when the remainder is below 2.
int checkDigit(int sum)
{
    const int remainder = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, so mapping them to 0 keeps the result a single
    // digit. A sum of 162 leaves 8 and gives 3.
    return remainder < 2 ? 0 : 11 - remainder;
}

// Compares as text: both computed digits are between 0 and 9, so they form exactly two characters,
// and a text that ends too early simply does not match.
bool matchesCheckDigits(const QString &digits, qsizetype position, int first, int second)
{
    return digits.mid(position, 2) == QString::number(first) + QString::number(second);
}

} // namespace

QString literalSql(const QString &texto)
{
    return u'\'' + sqlLiteralBody(texto) + u'\'';
}

QString SomenteNumeros(const QString &Texto)
{
    QString digits;
    for (const QChar character : Texto) {
        if (isDigit(character))
            digits.append(character);
    }
    return digits;
}

QString ApenasNumeros(const QString &Texto)
{
    return SomenteNumeros(Texto);
}

QString ExtraiDigitos(const QString &Texto)
{
    return SomenteNumeros(Texto);
}

bool EhDigito(const QString &Caractere)
{
    // The empty text needs its own test because contains() finds an empty string in any text.
    return !Caractere.isEmpty() && QStringLiteral("0123456789").contains(Caractere);
}

QString RemoveEspacos(const QString &Texto)
{
    return QString(Texto).remove(u' ');
}

QString SubstituiEspacos(const QString &Texto)
{
    return QString(Texto).replace(u' ', u'_');
}

QString RemoveAcentos(const QString &Texto)
{
    static const QString accented = QStringLiteral("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ");
    static const QString plain = QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY");
    // The two tables are paired by index, so a letter added to one needs its counterpart at the
    // same place in the other. The assertion catches a difference in length, not a wrong order.
    static_assert(sizeof(u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ")
        == sizeof(u"aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"));
    QString result = Texto;
    for (QChar &character : result) {
        const qsizetype position = accented.indexOf(character);
        if (position >= 0)
            character = plain.at(position);
    }
    return result;
}

QString ConverteMaiusculas(const QString &Texto)
{
    QString result = Texto;
    for (QChar &character : result) {
        if (character >= u'a' && character <= u'z')
            character = QChar(char16_t(character.unicode() - (u'a' - u'A')));
    }
    return result;
}

// An empty text counts as blank; a tab or line break does not.
bool EstaEmBranco(const QString &Texto)
{
    for (const QChar character : Texto) {
        if (character != u' ')
            return false;
    }
    return true;
}

QString Espacos(int Quantidade)
{
    return RepeteCaractere(Quantidade, u' ');
}

QString RepeteCaractere(int Quantidade, QChar Caractere)
{
    // A zero or negative count gives an empty text. The filling functions depend on this when the
    // text is already wider than the field.
    return Quantidade > 0 ? QString(Quantidade, Caractere) : QString();
}

QString CopiaDireita(const QString &Texto, int Quantidade)
{
    if (Texto.size() <= Quantidade)
        return Texto;
    // The guard matters for negative counts, for which QString::right returns the entire string.
    return Quantidade > 0 ? Texto.right(Quantidade) : QString();
}

// Fills first and then cuts, so both cases share one expression: "12/3" with size 5 becomes
// "00123", and "123456" with size 4 gets no zeros and is cut to "3456".
QString CompletaZeros(const QString &Texto, int Tamanho)
{
    const QString digits = ExtraiDigitos(Texto);
    return CopiaDireita(RepeteCaractere(Tamanho - int(digits.size()), u'0') + digits, Tamanho);
}

QString CompletaZerosInt(int Valor, int Tamanho)
{
    const QString text = QString::number(Valor);
    return CopiaDireita(RepeteCaractere(Tamanho - int(text.size()), u'0') + text, Tamanho);
}

QString CompletaBrancosEsquerda(const QString &Texto, int Tamanho)
{
    return CopiaDireita(Espacos(Tamanho - int(Texto.size())) + Texto, Tamanho);
}

QString RetornaQuebraLinha()
{
    return QStringLiteral("\r");
}

// As with any function call, both alternatives are evaluated before the condition is looked at,
// unlike with the ?: operator; the same holds for IIFStr.
platform::data::Value IIFVar(
    bool Condicao, const platform::data::Value &SeVerdadeiro, const platform::data::Value &SeFalso)
{
    return Condicao ? SeVerdadeiro : SeFalso;
}

QString IIFStr(bool Condicao, const QString &SeVerdadeiro, const QString &SeFalso)
{
    return Condicao ? SeVerdadeiro : SeFalso;
}

bool VerificaDataVazia(const QString &Texto)
{
    // 30 December 1899 is day zero of the OLE date count, listed here in both day and month
    // orders. The comparison follows trimming, so an unfilled mask "  /  /    " matches as "/  /".
    static const QStringList emptyDates = {
        QString(),
        QStringLiteral("/  /"),
        QStringLiteral("//"),
        QStringLiteral("30.12.1899"),
        QStringLiteral("12.30.1899"),
        QStringLiteral("30/12/1899"),
        QStringLiteral("12/30/1899"),
        QStringLiteral("30121899"),
        QStringLiteral("12301899"),
        QStringLiteral("00/00/0000"),
        QStringLiteral("00.00.0000"),
        QStringLiteral("00000000"),
    };
    return emptyDates.contains(Texto.trimmed());
}

double ArredondaValor(double Valor, int Casas)
{
    // Rounds by printing and reading back, so the stored binary value decides: 1.005 is held
    // slightly below that and gives 1.0 with two places. A negative Casas counts as 0.
    return QString::number(Valor, 'f', std::max(Casas, 0)).toDouble();
}

platform::data::Decimal ArredondaValor(platform::data::Decimal Valor, int Casas)
{
    return Valor.rescaled(std::max(Casas, 0));
}

QString FormataDecimal(double Valor, int Casas)
{
    // With two places, -0.004 prints as "-0.00". The test below recognises it because everything
    // after the sign is zeros apart from the point, which exists only when Casas is above 0.
    QString text = QString::number(Valor, 'f', std::max(Casas, 0));
    // A value that rounds to zero carries no sign.
    if (text.startsWith(u'-') && QStringView(text).sliced(1).count(u'0') == text.size() - 1 - (Casas > 0 ? 1 : 0))
        text.remove(0, 1);
    return text.replace(u'.', u',');
}

QString FormataDecimal(platform::data::Decimal Valor, int Casas)
{
    return ArredondaValor(Valor, Casas).toString().replace(u'.', u',');
}

QString FormataCodigoReceita(const QString &Codigo, int Ano)
{
    // Dots are dropped so that an already formatted code can be regrouped, while blanks become
    // underscores and keep their positions. The digits 1112500100 give 1112.50.0.1.00 for 2018 and
    // 1112.50.01.00 for 2017. A short code still receives all the dots.
    QString code = SubstituiEspacos(Codigo).remove(u'.');
    const QChar dot = u'.';
    if (Ano > 2017)
        return code.mid(0, 4) + dot + code.mid(4, 2) + dot + code.mid(6, 1) + dot + code.mid(7, 1) + dot
            + code.mid(8, 2);
    return code.mid(0, 4) + dot + code.mid(4, 2) + dot + code.mid(6, 2) + dot + code.mid(8, 2);
}

// Expects bare digits without punctuation. The first nine are weighted 10 down to 2 for the first
// check digit and 11 down to 3 for the second, which also takes in the first with weight 2. For
// 111444777 the sums are 162 and 198 + 3 * 2 = 204, giving 3 and 5.
bool ValidaCPF(const QString &Digitos)
{
    int firstSum = 0;
    int secondSum = 0;
    for (int index = 0; index < 9; ++index) {
        const int digit = digitAt(Digitos, index);
        firstSum += digit * (10 - index);
        secondSum += digit * (11 - index);
    }
    const int first = checkDigit(firstSum);
    const int second = checkDigit(secondSum + first * 2);
    return matchesCheckDigits(Digitos, 9, first, second);
}

bool ValidaCNPJ(const QString &Digitos)
{
    static constexpr int firstWeights[] = { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    // One entry longer than the first table: the last weight, 2, applies to the first check digit,
    // which is added after the loop.
    static constexpr int secondWeights[] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    int firstSum = 0;
    int secondSum = 0;
    for (int index = 0; index < 12; ++index) {
        const int digit = digitAt(Digitos, index);
        firstSum += digit * firstWeights[index];
        secondSum += digit * secondWeights[index];
    }
    const int first = checkDigit(firstSum);
    const int second = checkDigit(secondSum + first * secondWeights[12]);
    return matchesCheckDigits(Digitos, 12, first, second);
}

QString RetornaTipoPessoa(const QString &Documento, const QString &SeCPF, const QString &SeCNPJ)
{
    // Only a count of exactly 14 digits selects SeCNPJ; any other count, including none, gives
    // SeCPF.
    return SomenteNumeros(Documento).size() == 14 ? SeCNPJ : SeCPF;
}

QString RetornaTipoConta(const QString &Tabela, const QString &Conta)
{
    const auto startsWithAny = [&Conta](const QStringList &prefixes) {
        for (const QString &prefix : prefixes) {
            if (Conta.startsWith(prefix))
                return true;
        }
        return false;
    };
    // Must come before the next test, whose prefix 11111 also covers these accounts.
    if (Conta.startsWith(u"1111101"_s))
        return QStringLiteral("4");
    // These prefixes count only for this table; with another table the account matches none of the
    // later lists and ends as "9".
    if (startsWithAny({ u"11111"_s, u"11112"_s, u"114"_s, u"1135"_s, u"1113"_s }) && Tabela == u"DESCON_DETALHE"_s)
        return QStringLiteral("1");
    if (startsWithAny({ u"5221"_s, u"7532"_s, u"8532"_s, u"3322"_s, u"1198"_s }))
        return QStringLiteral("2");
    if (startsWithAny({ u"5211"_s, u"6211"_s, u"6212"_s, u"5212"_s }))
        return QStringLiteral("3");
    return QStringLiteral("9");
}

QString MontaFiltroIn(const QString &Campo, const QString &Tipo, const QString &Lista)
{
    const QString type = Tipo.trimmed().toUpper();
    QString condition;
    if (type == u"I"_s) {
        // The list enters the statement as it stands, so it must never carry text typed by a user.
        condition = Campo + u" IN ("_s + Lista + u')';
    } else if (type == u"S"_s) {
        // Every comma separates, so an item cannot contain one, and blanks around items stay part
        // of the literal. The list a,O'B gives IN ('a','O''B').
        QStringList items = Lista.split(u',');
        for (QString &item : items)
            item = sqlLiteralBody(item);
        condition = Campo + u" IN ('"_s + items.join(QStringLiteral("','")) + u"')"_s;
    }
    return condition.isEmpty() ? condition : u'(' + condition + u')';
}

QString MontaFiltroCheckList(const QStringList &ItensMarcados, const QString &Campo)
{
    constexpr int maxItems = 15;
    QStringList conditions;
    // The minimum is needed because first(n) requires n to be no larger than the list.
    for (const QString &item : ItensMarcados.first(std::min<qsizetype>(ItensMarcados.size(), maxItems))) {
        conditions.append(item.isEmpty() ? Campo + u" IS NULL"_s : Campo + u" = '"_s + sqlLiteralBody(item) + u'\'');
    }
    return conditions.isEmpty() ? QString() : u'(' + conditions.join(QStringLiteral(" or ")) + u')';
}

SqlFilter MontaFiltroLike(const QString &Campo, const QString &Texto, const QString &Parametro)
{
    // split() returns at least one term even for an empty text, which then yields the single
    // pattern "%".
    QStringList terms = Texto.split(u';');
    // Stops before the last term, which stays as typed, so its blanks take part in the match.
    for (qsizetype index = 0; index + 1 < terms.size(); ++index)
        terms[index] = terms[index].trimmed();

    SqlFilter filter;
    QStringList conditions;
    for (qsizetype index = 0; index < terms.size(); ++index) {
        const QString term = terms[index].toUpper();
        const QString name = Parametro + u'_' + QString::number(index + 1);
        conditions.append(u" (Upper("_s + Campo + u") like :"_s + name + u')');
        // For "ana;silva" the bound patterns are "ANA%" and "%SILVA%". The name must equal the
        // placeholder just written into the condition.
        filter.parameters.append({ name, index == 0 ? term + u'%' : u'%' + term + u'%' });
    }
    filter.sql = conditions.join(QStringLiteral(" AND "));
    return filter;
}

void CopiaRegistros(platform::data::Dataset &Origem, platform::data::Dataset &Destino)
{
    // Columns are matched once, before the loop; the pointers are then reused for every record, so
    // both datasets must keep their fields until the copy ends.
    QList<std::pair<platform::data::Field *, platform::data::Field *>> pairs;
    for (const platform::data::FieldDef &source : Origem.fieldDefs()) {
        for (const platform::data::FieldDef &target : Destino.fieldDefs()) {
            if (source.name.toUpper() == target.name.toUpper())
                pairs.append(std::make_pair(&Origem.fieldByName(source.name), &Destino.fieldByName(target.name)));
        }
    }
    Destino.first();
    // Origem is not rewound first and is left at its end, so a caller who wants all its records
    // must position it beforehand.
    while (!Origem.eof()) {
        Destino.append();
        for (const auto &[source, target] : pairs) {
            // A skipped column is not assigned at all and keeps whatever the appended record
            // starts with.
            if (!source->isNull() && !source->asString().isEmpty())
                target->setValue(source->value());
        }
        Origem.next();
        Destino.post();
    }
}

int ContaLinhasArquivo(const QString &Arquivo)
{
    QFile file(platform::os::resolveExistingPath(Arquivo));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                     .arg(Arquivo, platform::os::fileErrorText(file))
                                     .toStdString());
    }
    const QByteArray content = file.readAll();
    // Lines end with CR LF, LF or CR; the count is of the lines that follow the first one: every break but one that
    // ends the text.
    const char *const begin = content.constData();
    const char *const end = begin + content.size();
    qsizetype breaks = 0;
    // After a hit p moves one past it; at the end of the data the remaining length is 0 and memchr
    // returns null, which ends the loop. Testing p == begin first avoids reading before the
    // buffer.
    for (const char *p = begin; (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)))); ++p) {
        if (p == begin || p[-1] != '\r')
            ++breaks; // CR LF is counted at its CR
    }
    for (const char *p = begin; (p = static_cast<const char *>(std::memchr(p, '\r', std::size_t(end - p)))); ++p)
        ++breaks;
    const bool endsWithBreak = content.endsWith('\n') || content.endsWith('\r');
    // "a\r\nb\nc\r" has three breaks, the last of which ends the text, so the result is 2. An
    // empty file gives 0.
    return int(breaks - (endsWithBreak ? 1 : 0));
}

void ApagaArquivos(const QString &Mascara)
{
    const QString mask = platform::os::toLocalSeparators(Mascara);
    const QFileInfo maskInfo(mask);
    QString pattern = maskInfo.fileName();
    // "*.*" stands for every file, also those without an extension.
    if (pattern == u"*.*"_s)
        pattern = QStringLiteral("*");
    // A mask without a folder has the path ".", the current folder.
    QDir folder(platform::os::resolveExistingPath(maskInfo.path()));
    folder.setNameFilters({ pattern });
    // Folders are not listed, so subfolders and their contents stay; hidden files are included and
    // get deleted too.
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString &name : folder.entryList())
        QFile::remove(folder.filePath(name));
}

QString RetornaVersaoExe(const QString &Prefixo)
{
    QStringList numbers = QStringLiteral(KAVOQZ_VERSION).split(u'.');
    while (numbers.size() < 4)
        numbers.append(QStringLiteral("0"));
    const QString version = numbers.first(4).join(u'.');
    return Prefixo.trimmed().isEmpty() ? version : Prefixo + u" ("_s + version + u')';
}

QString RetornaVersaoArquivo(const QString &Arquivo)
{
    const auto version = platform::os::readFileVersion(Arquivo);
    if (!version)
        return QStringLiteral("0");
    QString digits;
    // The numbers are joined without separators or padding, so the result cannot be split back
    // into its four parts.
    for (const quint16 number : *version)
        digits += QString::number(number);
    return digits;
}

QString RetornaSerialVolume(const QString &Unidade)
{
    return platform::os::volumeSerialNumber(Unidade);
}

QString RetornaPastaWindows()
{
    return QDir::rootPath();
}

QString RetornaUsuarioWindows()
{
    return platform::os::currentUserName();
}

} // namespace core
