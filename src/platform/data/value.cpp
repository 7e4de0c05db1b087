#include "value.h"

#include "brazilian.h"
#include "invalidinteger.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::data {

void throwInvalidInteger(const QString &text)
{
    throw std::invalid_argument(QStringLiteral("'%1' não é um valor inteiro válido").arg(text).toStdString());
}

namespace {

[[noreturn]] void throwInvalidNumber(const QString &text)
{
    throw std::invalid_argument(QStringLiteral("'%1' não é um número válido").arg(text).toStdString());
}

// Whether a number's text has a digit other than zero after its decimal separator.
bool hasFraction(const QString &text)
{
    const QString plain = brazil::withoutThousandsSeparators(text);
    const qsizetype separator = std::max(plain.lastIndexOf(u'.'), plain.lastIndexOf(u','));
    if (separator < 0)
        return false;
    return std::any_of(plain.begin() + separator + 1, plain.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

const QString isoDateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

} // namespace

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Null:
        return false;
    case Kind::Boolean:
        return std::get<bool>(m_data);
    case Kind::Text: {
        const QString text = std::get<QString>(m_data).trimmed().toUpper();
        return text == u"TRUE" || text == u"T" || text == u"S" || text == u"Y" || text == u"1";
    }
    default:
        return toInt64() != 0;
    }
}

qint64 Value::toInt64() const
{
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Boolean:
        return std::get<bool>(m_data) ? 1 : 0;
    case Kind::Integer:
        return std::get<qint64>(m_data);
    case Kind::Decimal:
        return std::get<Decimal>(m_data).rescaled(0).unscaled;
    case Kind::Float:
        return qint64(std::llround(std::get<double>(m_data)));
    case Kind::Text: {
        const QString &text = std::get<QString>(m_data);
        bool ok = false;
        const Decimal parsed = Decimal::parse(text, 0, &ok);
        // A fraction is no whole number: refused, never rounded.
        if (!ok || hasFraction(text))
            throwInvalidInteger(text);
        return parsed.unscaled;
    }
    default:
        throw std::invalid_argument("o valor não pode ser lido como número inteiro");
    }
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Float:
        return std::get<double>(m_data);
    case Kind::Decimal:
        return std::get<Decimal>(m_data).toDouble();
    case Kind::Text: {
        bool ok = false;
        const double value
            = brazil::withoutThousandsSeparators(std::get<QString>(m_data)).trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throwInvalidNumber(std::get<QString>(m_data));
        return value;
    }
    case Kind::DateTime:
    case Kind::Date:
    case Kind::Time:
        throw std::invalid_argument("uma data não pode ser lida como número");
    default:
        return double(toInt64());
    }
}

Decimal Value::toDecimal(int scale) const
{
    switch (kind()) {
    case Kind::Decimal:
        return std::get<Decimal>(m_data).rescaled(scale);
    case Kind::Float:
        return Decimal::fromDouble(std::get<double>(m_data), scale);
    case Kind::Text: {
        bool ok = false;
        const Decimal value = Decimal::parse(std::get<QString>(m_data), scale, &ok);
        if (!ok)
            throwInvalidNumber(std::get<QString>(m_data));
        return value;
    }
    default:
        return Decimal { toInt64(), 0 }.rescaled(scale);
    }
}

QString Value::toString() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Boolean:
        return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer:
        return QString::number(std::get<qint64>(m_data));
    case Kind::Decimal:
        return std::get<Decimal>(m_data).toShortString();
    case Kind::Float:
        return QString::number(std::get<double>(m_data), 'g', 15);
    case Kind::Text:
        return std::get<QString>(m_data);
    case Kind::Bytes:
        return QString::fromLatin1(std::get<QByteArray>(m_data));
    case Kind::Date:
        return std::get<QDate>(m_data).toString(Qt::ISODate);
    case Kind::Time:
        return std::get<QTime>(m_data).toString(QStringLiteral("HH:mm:ss.zzz"));
    case Kind::DateTime:
        return std::get<QDateTime>(m_data).toString(isoDateTimeFormat);
    }
    return {};
}

QByteArray Value::toBytes() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Bytes:
        return std::get<QByteArray>(m_data);
    default:
        return toString().toUtf8();
    }
}

QDate Value::toDate() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Date:
        return std::get<QDate>(m_data);
    case Kind::DateTime:
        return std::get<QDateTime>(m_data).date();
    case Kind::Text: {
        const QString &text = std::get<QString>(m_data);
        QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (!date.isValid())
            date = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid())
            throw std::invalid_argument(QStringLiteral("'%1' não é uma data válida").arg(text).toStdString());
        return date;
    }
    default:
        throw std::invalid_argument("o valor não pode ser lido como data");
    }
}

QTime Value::toTime() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Time:
        return std::get<QTime>(m_data);
    case Kind::DateTime:
        return std::get<QDateTime>(m_data).time();
    case Kind::Date:
        return QTime(0, 0);
    default:
        throw std::invalid_argument("o valor não pode ser lido como hora");
    }
}

QDateTime Value::toDateTime() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::DateTime:
        return std::get<QDateTime>(m_data);
    case Kind::Date:
        return QDateTime(std::get<QDate>(m_data), QTime(0, 0));
    case Kind::Time:
        return QDateTime(QDate(1899, 12, 30), std::get<QTime>(m_data));
    case Kind::Text: {
        const QString &text = std::get<QString>(m_data);
        QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!value.isValid())
            value = QDateTime(toDate(), QTime(0, 0));
        return value;
    }
    default:
        throw std::invalid_argument("o valor não pode ser lido como data e hora");
    }
}

bool operator==(const Value &a, const Value &b)
{
    if (a.kind() != b.kind())
        return false;
    return a.m_data == b.m_data;
}

int Value::compare(const Value &a, const Value &b, bool caseInsensitive)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    auto isNumeric = [](Kind kind) {
        return kind == Kind::Boolean || kind == Kind::Integer || kind == Kind::Decimal || kind == Kind::Float;
    };
    if (isNumeric(a.kind()) && isNumeric(b.kind())) {
        if (a.kind() == Kind::Float || b.kind() == Kind::Float) {
            const double left = a.toDouble();
            const double right = b.toDouble();
            return left < right ? -1 : (left > right ? 1 : 0);
        }
        const auto order = a.toDecimal(a.kind() == Kind::Decimal ? std::get<Decimal>(a.m_data).scale : 0)
            <=> b.toDecimal(b.kind() == Kind::Decimal ? std::get<Decimal>(b.m_data).scale : 0);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    const bool aTemporal = a.kind() == Kind::Date || a.kind() == Kind::DateTime;
    const bool bTemporal = b.kind() == Kind::Date || b.kind() == Kind::DateTime;
    if (aTemporal && bTemporal) {
        const QDateTime left = a.toDateTime();
        const QDateTime right = b.toDateTime();
        return left < right ? -1 : (left > right ? 1 : 0);
    }
    if (a.kind() == Kind::Time && b.kind() == Kind::Time) {
        const QTime left = a.toTime();
        const QTime right = b.toTime();
        return left < right ? -1 : (left > right ? 1 : 0);
    }
    if (a.kind() == Kind::Bytes && b.kind() == Kind::Bytes) {
        const int order = std::get<QByteArray>(a.m_data).compare(std::get<QByteArray>(b.m_data));
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    const int order
        = QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace platform::data
