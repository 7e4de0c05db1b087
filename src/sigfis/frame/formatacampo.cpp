#include "formatacampo.h"

#include "core/helpers/submissiontext.h"
#include "platform/data/decimal.h"
#include "platform/os/atomicfile.h"
#include "platform/os/fileerror.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <cstring>
#include <iterator>

namespace sigfis {

namespace {

QString withoutCodePunctuation(const QString &value)
{
    QString text = value;
    text.remove(QStringLiteral("  "));
    for (const QChar removed : { u' ', u'.', u'/', u'x', u'X', u'-' })
        text.remove(removed);
    return text;
}

QString plainLetters(const QString &value)
{
    static const QString accented = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü");
    static const QString plain = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu");
    QString text = value;
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == u'&') {
            c = u' ';
        } else if (c == u'\\') {
            c = u'/';
        } else {
            const qsizetype position = accented.indexOf(c);
            if (position >= 0)
                c = plain.at(position);
        }
    }
    return text;
}

// The date of "dd/mm/yyyy" as "yyyy-mm-dd" when the text is just that, with a four-digit year (the form every date
// column gives); an invalid QDate otherwise.
QDate plainShortDate(const QString &value)
{
    if (value.size() != 10 || value.at(2) != u'/' || value.at(5) != u'/')
        return {};
    int digits[8];
    int count = 0;
    for (const qsizetype position : { 0, 1, 3, 4, 6, 7, 8, 9 }) {
        const char16_t c = value.at(position).unicode();
        if (c < u'0' || c > u'9')
            return {};
        digits[count++] = c - u'0';
    }
    const int year = digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7];
    if (year < 1000)
        return {};
    return QDate(year, digits[2] * 10 + digits[3], digits[0] * 10 + digits[1]);
}

QString isoDate(const QString &value)
{
    if (const QDate date = plainShortDate(value); date.isValid()) {
        const int year = date.year();
        const int month = date.month();
        const int day = date.day();
        const char16_t text[] = { char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
            char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10), u'-', char16_t(u'0' + month / 10),
            char16_t(u'0' + month % 10), u'-', char16_t(u'0' + day / 10), char16_t(u'0' + day % 10) };
        return QString(reinterpret_cast<const QChar *>(text), std::size(text));
    }
    static const QRegularExpression shortDate(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch match = shortDate.match(value);
    const QDate date = match.hasMatch()
        ? QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt())
        : QDate();
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(value));
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// "1,5E-6" (the form floating-point columns take for very small or large values) as plain "0,0000015";
// text without an exponent is returned as it is. An exponent that is not a whole number leaves the text
// unchanged, to be refused by the number parse.
QString withoutExponent(const QString &value)
{
    const qsizetype e = value.indexOf(u'E', 0, Qt::CaseInsensitive);
    if (e < 0)
        return value;
    bool ok = false;
    const int exponent = value.mid(e + 1).toInt(&ok);
    // Beyond 40 places the value is no amount: far below a cent, or too large for any column.
    if (!ok || exponent > 40)
        return value;
    QString mantissa = value.left(e).trimmed();
    QString sign;
    if (mantissa.startsWith(u'-') || mantissa.startsWith(u'+')) {
        if (mantissa.front() == u'-')
            sign = QStringLiteral("-");
        mantissa.remove(0, 1);
    }
    if (exponent < -40)
        return sign + QStringLiteral("0");
    const qsizetype comma = mantissa.indexOf(u',');
    const QString integerPart = comma < 0 ? mantissa : mantissa.left(comma);
    const QString digits = comma < 0 ? mantissa : integerPart + mantissa.mid(comma + 1);
    const qsizetype point = integerPart.size() + exponent;
    if (point <= 0)
        return sign + QStringLiteral("0,") + QString(-point, u'0') + digits;
    if (point >= digits.size())
        return sign + digits + QString(point - digits.size(), u'0');
    return sign + digits.left(point) + u',' + digits.mid(point);
}

// Through four decimals, 1,23499 reads 1,2350 and gives 1.24. A value too large for four decimals in 64 bits
// carries none that count.
platform::data::Decimal roundedThroughFourPlaces(const QString &text, bool *ok)
{
    const platform::data::Decimal four = platform::data::Decimal::parse(text, 4, ok);
    return *ok ? four.rescaled(2) : platform::data::Decimal::parse(text, 2, ok);
}

QString twoDecimals(const QString &value, ValueRounding rounding)
{
    QString text = value.isEmpty() ? QStringLiteral("0") : value;
    text.remove(u'.'); // thousands separators; what remains has the decimal comma
    text = withoutExponent(text);
    bool ok = false;
    // Half away from zero.
    const platform::data::Decimal amount = rounding == ValueRounding::throughFourPlaces
        ? roundedThroughFourPlaces(text, &ok)
        : platform::data::Decimal::parse(text, 2, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um número válido").arg(value));
    return amount.toString();
}

QString fiveDecimals(const QString &value)
{
    QString text = value;
    text.replace(u',', u'.');
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && point < text.size() - 1)
        return text.left(point).rightJustified(10, u'0') + u'.' + text.mid(point + 1).left(5);
    return text.rightJustified(10, u'0', true) + QStringLiteral(".00000");
}

} // namespace

QString FormataCampo(const QString &Tipo, const QString &Valor, int Tamanho, ValueRounding rounding)
{
    if (Tipo == u"I" || Tipo == u"N")
        return core::CompletaZerosEsquerda(withoutCodePunctuation(Valor), Tamanho);
    if (Tipo == u"SR")
        return withoutCodePunctuation(Valor).left(Tamanho).leftJustified(Tamanho, u' ');
    if (Tipo == u"S")
        return Valor.leftJustified(Tamanho, u' ', true);
    if (Tipo == u"C")
        return core::CompletaBrancosDireita(plainLetters(Valor), Tamanho).left(Tamanho);
    if (Tipo == u"NDIR") {
        QString text = QString(Valor).remove(u'.').remove(u',');
        while (text.trimmed().size() < Tamanho)
            text.append(u'0');
        return text;
    }
    if (Tipo == u"D")
        return Valor.trimmed().isEmpty() ? QString() : isoDate(Valor);
    if (Tipo == u"V")
        return twoDecimals(Valor, rounding);
    if (Tipo == u"V5")
        return fiveDecimals(Valor);
    return Valor;
}

QByteArray withoutFirstLine(QByteArray content)
{
    SemPrimeiraLinha filtro;
    QByteArray result = filtro.parte(content);
    result += filtro.fim();
    return result;
}

namespace {

// The number of line breaks of the bytes when every one is a CR LF pair, none cut at the end (the text is already
// written as the lines after the first are); -1 otherwise.
qsizetype paresCrLf(const char *data, qsizetype size)
{
    if (size > 0 && data[size - 1] == '\r')
        return -1;
    const char *const end = data + size;
    qsizetype pares = 0;
    for (const char *p = data; (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)))); ++p) {
        if (p == data || p[-1] != '\r')
            return -1;
        ++pares;
    }
    qsizetype crs = 0;
    for (const char *p = data; (p = static_cast<const char *>(std::memchr(p, '\r', std::size_t(end - p)))); ++p)
        ++crs;
    return crs == pares ? pares : -1;
}

} // namespace

// Every line break (CR LF, CR or LF) ends a line; the lines after the first are written each with CR LF.
QByteArray SemPrimeiraLinha::parte(const QByteArray &bytes)
{
    const char *const data = bytes.constData();
    const qsizetype size = bytes.size();
    if (!m_primeiraLinha && !m_aposCr && size > 0) {
        if (const qsizetype pares = paresCrLf(data, size); pares >= 0) {
            // As the loop below would copy it: every line as it is, the last one open when it has no break.
            m_quebras += pares;
            m_linhaAberta = data[size - 1] != '\n';
            return bytes;
        }
    }
    QByteArray result;
    if (!m_primeiraLinha)
        result.reserve(size + 64);
    qsizetype start = 0;
    for (qsizetype at = 0; at < size; ++at) {
        const char c = data[at];
        if (c != '\r' && c != '\n')
            continue;
        if (!m_primeiraLinha)
            result.append(data + start, at - start);
        start = at + 1;
        if (c == '\n' && m_aposCr && at == 0) {
            m_aposCr = false;
            continue;
        }
        m_aposCr = false;
        if (c == '\r') {
            if (at + 1 < size && data[at + 1] == '\n') {
                ++at;
                start = at + 1;
            } else if (at + 1 == size) {
                m_aposCr = true;
            }
        }
        if (!m_primeiraLinha) {
            result.append("\r\n");
            ++m_quebras;
        } else {
            // The rest of the piece as a piece of its own, after the first line.
            m_primeiraLinha = false;
            m_linhaAberta = false;
            if (start < size)
                return parte(bytes.sliced(start));
            return result;
        }
        m_linhaAberta = false;
    }
    if (start < size) {
        m_aposCr = false;
        m_linhaAberta = true;
        if (!m_primeiraLinha)
            result.append(data + start, size - start);
    }
    return result;
}

QByteArray SemPrimeiraLinha::fim()
{
    if (!m_linhaAberta || m_primeiraLinha)
        return {};
    ++m_quebras;
    return QByteArrayLiteral("\r\n");
}

void RemovePrimeiraLinha(const QString &Arquivo)
{
    QFile source(Arquivo);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                     .arg(Arquivo, platform::os::fileErrorText(source))
                                     .toStdString());
    QByteArray content = source.readAll();
    source.close();
    platform::os::writeAtomically(Arquivo, withoutFirstLine(std::move(content)));
}

} // namespace sigfis
