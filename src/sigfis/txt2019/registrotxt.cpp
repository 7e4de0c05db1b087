#include "registrotxt.h"

#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/data/decimal.h"

#include <QDate>

#include <stdexcept>

namespace sigfis::txt2019 {

namespace {

QString valor(const QString &texto, int largura, bool *valido)
{
    return core::AlinhaEsquerda(
        largura, core::FormataNumeroSinal(core::FormataDecimal(decimalDoTexto(texto, valido), 2), largura));
}

// A line break inside a field would split its record over two lines: CR and LF become blanks.
QString semQuebras(const QString &texto)
{
    QString resultado = texto;
    for (QChar &c : resultado) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return resultado;
}

// The date of a "dd/MM/yyyy" text (the form every date column gives) as "ddMMyyyy"; the digits are read in place,
// other texts go through the date parse.
QString data(const QString &texto)
{
    const QString dia = texto.trimmed().left(10);
    if (dia.size() == 10 && dia.at(2) == u'/' && dia.at(5) == u'/') {
        int digitos[8];
        int quantos = 0;
        for (const qsizetype posicao : { 0, 1, 3, 4, 6, 7, 8, 9 }) {
            const char16_t c = dia.at(posicao).unicode();
            if (c < u'0' || c > u'9')
                break;
            digitos[quantos++] = c - u'0';
        }
        const int ano = quantos == 8 ? digitos[4] * 1000 + digitos[5] * 100 + digitos[6] * 10 + digitos[7] : 0;
        if (ano >= 1000) {
            const QDate lida(ano, digitos[2] * 10 + digitos[3], digitos[0] * 10 + digitos[1]);
            if (!core::ValidaData(lida))
                return {};
            const QChar ddMMyyyy[]
                = { dia.at(0), dia.at(1), dia.at(3), dia.at(4), dia.at(6), dia.at(7), dia.at(8), dia.at(9) };
            return QString(ddMMyyyy, 8);
        }
    }
    return core::FormataData(QDate::fromString(dia, QStringLiteral("dd/MM/yyyy")));
}

} // namespace

platform::data::Decimal decimalDoTexto(const QString &texto, bool *valido)
{
    const QString limpo = texto.trimmed();
    bool ok = true;
    const platform::data::Decimal numero
        = limpo.isEmpty() ? platform::data::Decimal { 0, 2 } : platform::data::Decimal::parse(limpo, 2, &ok);
    if (valido)
        *valido = ok;
    return ok ? numero : platform::data::Decimal { 0, 2 };
}

QString formataCampoTxt(const CampoTxt &campo, bool *valido)
{
    if (valido)
        *valido = true;
    const int n = campo.largura;
    switch (campo.tipo) {
    case TipoCampo::Texto:
        return core::AlinhaEsquerda(n, core::LimpaTexto(semQuebras(campo.valor)));
    case TipoCampo::Numero:
        return core::AlinhaEsquerda(n, core::AlinhaNumeroDireita(campo.valor, n));
    case TipoCampo::Valor:
        return valor(campo.valor, n, valido);
    case TipoCampo::Data:
        return core::AlinhaEsquerda(n, data(campo.valor));
    case TipoCampo::Constante:
    case TipoCampo::Bruto:
        return core::AlinhaEsquerda(n, semQuebras(campo.valor));
    case TipoCampo::Branco:
        return QString(n, u' ');
    }
    return QString(n, u' ');
}

RegistroTxt montaRegistro(int tamanho, std::initializer_list<CampoTxt> campos)
{
    RegistroTxt registro;
    registro.texto.reserve(tamanho);
    for (const CampoTxt &campo : campos) {
        if (campo.de != registro.texto.size() + 1)
            throw std::logic_error(QStringLiteral("Campo na posição %1 fora de ordem (esperada %2)")
                                       .arg(campo.de)
                                       .arg(registro.texto.size() + 1)
                                       .toStdString());
        bool valido = true;
        registro.texto += formataCampoTxt(campo, &valido);
        if (!valido)
            registro.valoresInvalidos << QStringLiteral("%1: %2").arg(campo.de).arg(campo.valor);
    }
    if (registro.texto.size() != tamanho)
        throw std::logic_error(QStringLiteral("Registro de %1 caracteres (esperados %2)")
                                   .arg(registro.texto.size())
                                   .arg(tamanho)
                                   .toStdString());
    return registro;
}

} // namespace sigfis::txt2019
