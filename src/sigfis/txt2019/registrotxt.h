#pragma once

#include "platform/data/decimal.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

// Fixed-width records of the 2019 layout: each file gives its record as a table of fields (first position, width,
// kind, value) and the record is the fields' texts one after the other, without separators. In text, constant and
// raw fields CR and LF become blanks before the cut, so that a record never spans two lines.
namespace sigfis::txt2019 {

enum class TipoCampo {
    Texto, // cleaned (LimpaTexto), cut and blank-filled on the right
    Numero, // the digits, the first ones kept, right-aligned with blanks on the left
    Valor, // two decimals without separator, zero-filled on the left; a negative keeps "-" in front
    Data, // "ddmmyyyy" from a date as read ("dd/mm/yyyy"); blanks for an empty date
    Constante, // the value as it is, blank-filled on the right
    Bruto, // the value as it is, cut and blank-filled on the right
    Branco, // the width in blanks
};

struct CampoTxt
{
    int de; // first position, counted from 1
    int largura;
    TipoCampo tipo;
    QString valor = {};
};

// An amount as read ("1234,5", "-50", empty for zero) with two decimals; `valido` false, and zero, for a text that
// is no number.
platform::data::Decimal decimalDoTexto(const QString &texto, bool *valido = nullptr);

// One field's text, exactly `largura` characters. An amount that is no number is written as zero and
// `valido` becomes false.
QString formataCampoTxt(const CampoTxt &campo, bool *valido = nullptr);

struct RegistroTxt
{
    QString texto;
    QStringList valoresInvalidos; // "<position>: <value>" of each amount that is no number
};

// The record of `tamanho` characters. A field whose position does not follow the one before, or a total width
// other than `tamanho`, is a fault of the table: std::logic_error.
RegistroTxt montaRegistro(int tamanho, std::initializer_list<CampoTxt> campos);

} // namespace sigfis::txt2019
