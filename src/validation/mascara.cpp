/*
 * Rounds a decimal to the places its mask asks for, then builds the text from the digits of the
 * scaled integer, so the formatting itself uses no floating point.
 */
#include "mascara.h"

namespace validation {

QString formataMascara(platform::data::Decimal valor, const QString &mascara)
{
    const qsizetype ponto = mascara.indexOf(u'.');
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    const QString decimal = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    const int casas = int(decimal.count(u'0') + decimal.count(u'#'));
    const int digitosObrigatorios = int(inteira.count(u'0'));
    const bool agrupa = mascara.contains(u',');

    const platform::data::Decimal arredondado = valor.rescaled(casas);
    const bool negativo = arredondado.unscaled < 0;
    QString digitos = QString::number(negativo ? -arredondado.unscaled : arredondado.unscaled);
    // One digit more than the decimal places leaves an integer part to split off: 0.05 at two
    // places is 5, padded to 005, split into 0 and 05.
    digitos = digitos.rightJustified(casas + 1, u'0');
    QString parteInteira = digitos.left(digitos.size() - casas);
    const QString parteDecimal = digitos.right(casas);
    parteInteira.remove(0, parteInteira.size() - QString::number(parteInteira.toLongLong()).size());
    // Zero is dropped so that forced digits alone bring it back: 0.5 gives ,5 under "#.0" and 0,5
    // under "0.0".
    if (parteInteira == u"0")
        parteInteira.clear();
    parteInteira = parteInteira.rightJustified(digitosObrigatorios, u'0');
    if (agrupa) {
        // Going right to left keeps the remaining positions valid: 1234567 gets dots at 4, then 1.
        for (qsizetype posicao = parteInteira.size() - 3; posicao > 0; posicao -= 3)
            parteInteira.insert(posicao, u'.');
    }
    QString texto = parteInteira;
    if (casas > 0)
        texto += u',' + parteDecimal;
    if (negativo && (arredondado.unscaled != 0))
        texto.prepend(u'-');
    return texto;
}

} // namespace validation
