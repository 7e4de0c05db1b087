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

QString data(const QString &texto)
{
    return core::FormataData(QDate::fromString(texto.trimmed().left(10), QStringLiteral("dd/MM/yyyy")));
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
