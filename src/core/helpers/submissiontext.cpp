#include "submissiontext.h"

#include "conversion.h"
#include "general.h"

#include "platform/data/brazilian.h"

#include <stdexcept>

namespace core {
namespace {

// The zero date (30/12/1899), which empty date columns read as.
const QDate zeroDate(1899, 12, 30);

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

QString AlinhaEsquerda(int Tamanho, const QString &Texto)
{
    return Tamanho > 0 ? Texto.left(Tamanho).leftJustified(Tamanho, u' ') : QString();
}

QString AlinhaDireita(int Tamanho, const QString &Texto)
{
    return Tamanho > 0 ? Texto.left(Tamanho).rightJustified(Tamanho, u' ') : QString();
}

QString AlinhaNumeroDireita(const QString &Texto, int Tamanho)
{
    return AlinhaDireita(Tamanho, RetiraNaoNumericos(Texto));
}

QString CompletaBrancosDireita(const QString &Texto, int Tamanho)
{
    return Texto.leftJustified(Tamanho, u' ');
}

QString CompletaZerosEsquerda(const QString &Texto, int Tamanho)
{
    return Tamanho > 0 ? Texto.left(Tamanho).rightJustified(Tamanho, u'0') : QString();
}

QString FormataNumeroSinal(const QString &Texto, int Tamanho)
{
    QString number = Texto;
    number.remove(u'.').remove(u',').remove(u' ');
    if (number.startsWith(u'-'))
        return u'-' + CompletaZeros(number.mid(1), Tamanho - 1);
    return CompletaZeros(number, Tamanho);
}

QString RetiraNaoNumericos(const QString &Texto)
{
    return SomenteNumeros(Texto);
}

QString RemoveQuebras(const QString &Texto)
{
    return QString(Texto).remove(u'\r').remove(u'\n');
}

QString LimpaTexto(const QString &Texto)
{
    QString text = Texto;
    for (const QChar removed : { u'\'', u'"', u'\\', u'/', u'\r', u'-' })
        text.remove(removed);
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return trimBlanks(ConverteMaiusculas(RemoveAcentos(text)));
}

QString FormataData(const QDate &Data)
{
    if (!Data.isValid() || Data == zeroDate)
        return {};
    return Data.toString(QStringLiteral("ddMMyyyy"));
}

bool ValidaData(const QDate &Data)
{
    return Data.isValid() && Data != zeroDate;
}

int RetornaUltimoDiaMes(int Mes, int Ano)
{
    const QDate first(Ano, Mes, 1);
    if (!first.isValid())
        throw std::invalid_argument("Invalid argument to date encode");
    return first.daysInMonth();
}

QString RetornaNomeMes(const QString &Mes)
{
    const QString name = platform::data::brazil::monthName(parseInteger(Mes));
    return name.isEmpty() ? name : name.front().toUpper() + name.mid(1);
}

QString RetornaVersaoSistema()
{
    return RetornaVersaoExe();
}

bool ValidaCPFCNPJ(const QString &Documento)
{
    const QString digits = RetiraNaoNumericos(Documento);
    switch (digits.size()) {
    case 10:
    case 11:
        return ValidaCPF(digits);
    case 13:
    case 14:
        return ValidaCNPJ(digits);
    default:
        return false;
    }
}

} // namespace core
